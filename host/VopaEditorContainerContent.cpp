// The views built from the box's content: made, appended, inserted, given another object or another
// interface, removed and cleared, with the listeners and the view references that go with them, and
// the list of the views' objects and interfaces published for other threads.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/PendingChange.h"

#include <algorithm>

namespace
{
/** The deferred half of removeView: the view is looked up again, since anything may have run since. */
void removeViewDelayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container != nullptr && argc == 1 && argv[0].a_type == QOR_ATOM_POINTER)
        x->container->removeViewNow (static_cast<juce::Component*> (static_cast<void*> (argv[0].a_w.w_obj)));
}
} // namespace

void VopaEditorContainer::clear()
{
    if (container == nullptr)
        return;
    clearViews();
    const juce::MessageManagerLock lock;
    container->removeDomainScrollbar();
}

void VopaEditorContainer::clearViews()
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
}

//==================================================================================================
// Views made from the content.

namespace
{
_vopa_guiInterface* recordOf (qor_object* object, t_symbol* interface)
{
    return interface != nullptr ? static_cast<_vopa_guiInterface*> (qor_class_gui_interface_get (object->cls, interface))
                                : nullptr;
}
} // namespace

void VopaEditorContainer::listenTo (qor_object* object)
{
    // Also while autoupdate is off: an edit must not land on what moved unheard.
    qor_object_add_listener (object, owner, editor_callback);
}

void VopaEditorContainer::stopListeningUnlessShown (qor_object* object)
{
    // Another view may show the same object and still needs to hear of its changes.
    if (findViewOfObject (object) < 0)
        qor_object_remove_listener (object, owner);
}

int VopaEditorContainer::createMultiEditor (int n, t_atom* pairs)
{
    interfaceSymbols.clear();
    juce::Array<VopaEditor*> editors;
    int kept = 0;
    for (int i = 0; i + 1 < n; i += 2)
    {
        qor_object* object = qor_atom_getobject (&pairs[i]);
        if (object == nullptr)
            continue;
        t_symbol* interface = pairs[i + 1].a_type == A_SYM ? pairs[i + 1].a_w.w_sym : nullptr;
        VopaEditor* editor = container->createEditor (object, owner, recordOf (object, interface));
        if (editor == nullptr)
        {
            // No view, so no view reference: the content and the views stay in step.
            zyleditor_release_object (object);
            continue;
        }
        nameAfterNewObject (*editor, object);
        listenTo (object);
        interfaceSymbols.add (interface);
        editors.add (editor);
        pairs[kept] = pairs[i];
        pairs[kept + 1] = pairs[i + 1];
        kept += 2;
    }
    container->createMultiEditor (editors);
    publishViewObjects();
    return kept;
}

bool VopaEditorContainer::appendEditor (qor_object* object, t_symbol* interface)
{
    VopaEditor* editor = container->createEditor (object, owner, recordOf (object, interface));
    if (editor == nullptr)
        return false;
    nameAfterNewObject (*editor, object);
    interfaceSymbols.add (interface);
    if (container->hasEditors())
        container->appendEditor (editor, true);
    else
        container->createMultiEditor ({ editor });
    listenTo (object);
    publishViewObjects();
    return true;
}

void VopaEditorContainer::insertEditor (qor_object* object, int index, t_symbol* interface, juce::Component* view)
{
    auto* editor = dynamic_cast<VopaEditor*> (view);
    if (editor == nullptr)
        return;
    nameAfterNewObject (*editor, object);
    // An index outside the views appends, as the content list does.
    const int position = index < 0 || index > interfaceSymbols.size() ? interfaceSymbols.size() : index;
    interfaceSymbols.insert (position, interface);
    if (container->hasEditors())
        container->insertEditor (position, editor);
    else
        container->createMultiEditor ({ editor });
    listenTo (object);
    publishViewObjects();
}

bool VopaEditorContainer::replaceObjectInEditor (qor_object* object, t_symbol* interface, int index)
{
    _vopa_guiInterface* record = recordOf (object, interface);
    if (record == nullptr || index < 0 || index >= container->getNumViews())
        return false;
    VopaEditor* view = container->getView (index);
    auto* old = static_cast<qor_object*> (view->getObject());
    {
        const juce::MessageManagerLock lock;
        view->replaceObject (object, record);
        // The editors in reserve follow the object, each through the new class's record under its
        // own interface; one whose interface the new class lacks could not read the object and goes.
        for (int i = view->getNumReplacements(); --i >= 0;)
        {
            auto* reserve = dynamic_cast<VopaEditor*> (view->getReplacement (i));
            _vopa_guiInterface* own = reserve != nullptr ? reserve->getInterface() : nullptr;
            _vopa_guiInterface* next = own != nullptr && own->name != nullptr ? recordOf (object, gensym (own->name))
                                                                                : nullptr;
            if (next != nullptr)
                reserve->replaceObject (object, next);
            else
                view->deleteReplacement (i);
        }
    }
    nameAfterObject (index, object);
    publishViewObjects();
    if (object != old)
    {
        listenTo (object);
        if (old != nullptr)
            stopListeningUnlessShown (old);
    }
    // The view no longer uses the old object.
    if (old != nullptr)
        zyleditor_release_object (old);
    return true;
}

void VopaEditorContainer::nameAfterNewObject (VopaEditor& view, qor_object* object)
{
    view.setTypeName (zyleditor_view_name (object));
    view.setViewName (view.getTypeName());
}

bool VopaEditorContainer::nameAfterObject (int index, qor_object* object)
{
    VopaEditor* view = container->getView (index);
    const juce::String name = zyleditor_view_name (object);
    if (view == nullptr || view->getTypeName() == name)
        return false;
    // A name the patch gave the view stays; one taken from the object follows the object.
    if (view->getViewName() == view->getTypeName())
        container->changeViewName (index, name);
    else
        view->setTypeName (name);
    return true;
}

bool VopaEditorContainer::followObjectNames()
{
    if (container == nullptr)
        return false;
    bool renamed = false;
    for (int i = 0; i < container->getNumViews(); ++i)
        if (auto* object = static_cast<qor_object*> (container->getView (i)->getObject()))
            renamed = nameAfterObject (i, object) || renamed;
    return renamed;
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
    auto* object = static_cast<qor_object*> (editor->getObject());
    interfaceSymbols.remove (index);
    zyleditor_remove_content_pair (owner, index);
    container->removeEditor (editor, true);
    editor->deleteReplacements();
    delete editor;
    publishViewObjects();
    if (object != nullptr)
    {
        stopListeningUnlessShown (object);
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

VopaEditor* VopaEditorContainer::findEditor (juce::Component* component)
{
    if (container == nullptr || component == nullptr)
        return nullptr;
    for (int i = 0; i < container->getNumViews(); ++i)
        for (VopaEditor* editor = container->getView (i); editor != nullptr; editor = editor->getInnerEditor())
            if (editor == component)
                return editor;
    return nullptr;
}

bool VopaEditorContainer::changeEditorInterfaceDelayed (juce::Component* view, void* object, void* client,
                                                        juce::String newName, juce::String oldName)
{
    auto* old = dynamic_cast<VopaEditor*> (view);
    if (old == nullptr || container == nullptr)
        return false;
    const int index = container->getIndexOfView (old);
    const juce::String oldViewName = old->getViewName();
    t_symbol* interface = getSymbolFromString (newName);

    const int kept = old->indexOfReplacement (newName);
    auto* editor = kept >= 0 ? dynamic_cast<VopaEditor*> (old->getReplacement (kept)) : nullptr;
    std::unique_ptr<VopaEditor> made;
    if (editor == nullptr)
    {
        made.reset (container->createEditor (object, client, recordOf (static_cast<qor_object*> (object), interface)));
        editor = made.get();
        if (editor == nullptr)
            return false;
    }

    if (index < 0)
    {
        // An inner editor: its parent puts the new one in its place, if it takes it.
        VopaEditor* parent = old->getParentEditor();
        if (parent == nullptr)
            return false;
        parent->replaceInnerEditor (old, editor);
        if (parent->getInnerEditor() != editor)
            return false;
        made.release();
        old->handReplacementsTo (*editor, oldName);
    }
    else
    {
        made.release();
        old->handReplacementsTo (*editor, oldName);
        editor->setTypeName (zyleditor_view_name (static_cast<qor_object*> (object)));
        interfaceSymbols.set (index, interface);
        container->replaceEditor (index, old, editor);
        // A name the patch gave the view stays; one taken from the object follows the object, which
        // may have been renamed since the old view last looked.
        if (oldViewName.isNotEmpty())
            container->setViewName (index, oldViewName != old->getTypeName() ? oldViewName : editor->getTypeName());
        VopaEditor* innermost = old->getInnermostEditor();
        container->setViewForegroundColor (index, innermost->getDrawnForegroundColour());
        container->setViewBackgroundColor (index, innermost->getDrawnBackgroundColour());
        container->setViewSelection (index, old->getSelection(), old->selectionAsRange());
        qelem_set (owner->inspector_qelem);
    }
    publishViewObjects();
    qelem_set (owner->repaint_qelem);
    return true;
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
            list->push_back ({ view->getObject(), inner != nullptr ? inner->getObject() : nullptr, interfaceSymbols[i],
                               view, view->getNestedEditor() });
        }
    listenToInnerObjects (*list);
    const std::lock_guard<std::mutex> lock (viewObjectsMutex);
    viewObjects = std::move (list);
}

void VopaEditorContainer::listenToInnerObjects (const std::vector<ViewObjects>& shown)
{
    const auto isViewObject = [&] (const void* object)
    { return std::any_of (shown.begin(), shown.end(), [object] (const ViewObjects& v) { return v.object == object; }); };
    const auto isInnerObject = [&] (const void* object)
    { return std::any_of (shown.begin(), shown.end(), [object] (const ViewObjects& v) { return v.innerObject == object; }); };

    // The reference held keeps an object that its table gave back alive until its listener is off.
    for (auto it = innerObjectsHeard.begin(); it != innerObjectsHeard.end();)
    {
        if (isInnerObject (*it))
        {
            ++it;
            continue;
        }
        if (! isViewObject (*it))
            qor_object_remove_listener (*it, owner);
        zyleditor_release_object (*it);
        it = innerObjectsHeard.erase (it);
    }
    for (const auto& view : shown)
    {
        auto* inner = static_cast<qor_object*> (const_cast<void*> (view.innerObject));
        if (inner == nullptr || isViewObject (inner)
            || std::find (innerObjectsHeard.begin(), innerObjectsHeard.end(), inner) != innerObjectsHeard.end())
            continue;
        zyleditor_retain_object (inner);
        qor_object_add_listener (inner, owner, editor_callback);
        innerObjectsHeard.push_back (inner);
    }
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

bool VopaEditorContainer::ViewObjects::shows (const void* shown) const
{
    return object == shown || (innerObject != nullptr && innerObject == shown);
}

int VopaEditorContainer::findViewOfObject (const void* object) const
{
    auto list = getViewObjects();
    int found = -1;
    if (list != nullptr)
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].shows (object))
                found = (int) i;
    return found;
}

void VopaEditorContainer::recordChange (const void* object, int kind, const VopaEditor* writer, long firstRow,
                                        long lastRow, const VopaEditor* holder)
{
    auto list = getViewObjects();
    if (list == nullptr)
        return;
    const size_t count = std::min (list->size(), (size_t) zyleditor_change_kinds);
    for (size_t i = 0; i < count; ++i)
    {
        const auto& view = (*list)[i];
        if (! view.shows (object))
            continue;
        PendingChange::recordRows (owner->change_rows[i], firstRow, lastRow);
        PendingChange::record (owner->change_kind[i],
                               holder != nullptr && holder == view.editor ? kind : kind | PendingChange::unwritten);
        if (writer == nullptr || writer != view.editor)
            PendingChange::record (owner->others_change_kind[i], kind);
        if (writer == nullptr || writer != view.nested)
            PendingChange::record (owner->nested_others_change_kind[i], kind);
    }
}

bool VopaEditorContainer::heardChange (int view) const
{
    auto list = getViewObjects();
    if (list == nullptr || view < 0 || view >= std::min ((int) list->size(), (int) zyleditor_change_kinds)
        || container == nullptr || view >= container->getNumViews() || (*list)[(size_t) view].editor != container->getView (view))
        return true;
    return owner->change_kind[view].load() != 0;
}

std::vector<t_symbol*> VopaEditorContainer::getPublishedInterfaces() const
{
    std::vector<t_symbol*> names;
    if (auto list = getViewObjects())
        for (const auto& entry : *list)
            names.push_back (entry.interfaceName);
    return names;
}
