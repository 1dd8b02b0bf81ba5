#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"

namespace
{
/** The deferred half of removeView: the view is looked up again, since anything may have run since. */
void removeViewDelayed (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    if (x->container != nullptr && argc == 1 && argv[0].a_type == QOR_ATOM_POINTER)
        x->container->removeViewNow (static_cast<juce::Component*> (static_cast<void*> (argv[0].a_w.w_obj)));
}
} // namespace

void VopaEditorContainer::clear()
{
    if (container == nullptr)
        return;
    // The listeners come off first; the references go back only once the views that used the
    // objects are gone.
    juce::Array<qor_object*> objects;
    for (int i = container->getNumViews(); --i >= 0;)
        if (auto* object = static_cast<qor_object*> (container->getEditorObject (i)))
        {
            qor_object_remove_listener (object, owner);
            objects.add (object);
        }
    container->clearEditors (false);
    interfaceSymbols.clear();
    publishViewObjects();
    for (auto* object : objects)
        zyleditor_release_object (object);
    const juce::MessageManagerLock lock;
    container->removeDomainScrollbar();
}

//==================================================================================================
// Removing one view.

void VopaEditorContainer::removeView (int index)
{
    if (container == nullptr)
        return;
    // The container passes a tab's index; in the mixed layouts a tab is not a view's index.
    juce::Component* view = container->getView (index);
    if (auto* tabs = container->getTabbedContainer(); tabs != nullptr && ! container->isLayoutJuxtaposed())
        view = container->getIndexOfView (tabs->getTabContentComponent (index)) >= 0
                   ? tabs->getTabContentComponent (index)
                   : nullptr;
    if (view == nullptr)
        return;
    // Later, on the main thread: the tab button that asked may still be handling its click.
    t_atom a;
    qor_atom_setpointer (&a, view);
    defer_low (owner, (method) removeViewDelayed, nullptr, 1, &a);
}

void VopaEditorContainer::removeViewNow (juce::Component* view)
{
    const int index = container->getIndexOfView (view);
    if (index < 0)
        return;
    auto* editor = container->getView (index);
    auto* object = static_cast<qor_object*> (editor->object);
    interfaceSymbols.remove (index);
    zyleditor_remove_content_pair (owner, index);
    container->removeEditor (editor, true);
    delete editor;
    publishViewObjects();
    if (object != nullptr)
    {
        // Another view may show the same object and still needs to hear of its changes.
        if (findViewOfObject (object) < 0)
            qor_object_remove_listener (object, owner);
        zyleditor_release_object (object);
    }
    qelem_set (owner->inspector_qelem);
    qelem_set (owner->repaint_qelem);
}

//==================================================================================================
// Interface change.

void VopaEditorContainer::changeEditorInterface (juce::Component* view, void* object, void* client,
                                                 const juce::String& newName, const juce::String& oldName)
{
    // The change replaces the editor that reports it, so it runs later on the main thread.
    t_atom a[5];
    qor_atom_setpointer (&a[0], view);
    qor_atom_setpointer (&a[1], object);
    qor_atom_setpointer (&a[2], client);
    atom_setsym (&a[3], getSymbolFromString (newName));
    atom_setsym (&a[4], getSymbolFromString (oldName));
    defer_low (owner, (method) zyleditor_change_interface_delayed, nullptr, 5, a);
}

//==================================================================================================
// The views' objects for the data listener.

void VopaEditorContainer::publishViewObjects()
{
    auto list = std::make_shared<std::vector<ViewObjects>>();
    if (container != nullptr)
        for (int i = 0; i < container->getNumViews(); ++i)
        {
            auto* view = container->getView (i);
            auto* inner = view->getInnerEditor();
            list->push_back ({ view->object, inner != nullptr ? inner->object : nullptr });
        }
    const std::lock_guard<std::mutex> lock (viewObjectsMutex);
    viewObjects = std::move (list);
}

std::shared_ptr<const std::vector<VopaEditorContainer::ViewObjects>> VopaEditorContainer::getViewObjects() const
{
    const std::lock_guard<std::mutex> lock (viewObjectsMutex);
    return viewObjects;
}

int VopaEditorContainer::getPublishedViewCount() const
{
    auto list = getViewObjects();
    return list != nullptr ? (int) list->size() : 0;
}

int VopaEditorContainer::findViewOfObject (const void* object) const
{
    auto list = getViewObjects();
    int found = -1;
    if (list != nullptr)
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].object == object || ((*list)[i].innerObject != nullptr && (*list)[i].innerObject == object))
                found = (int) i;
    return found;
}
