// A view changes its interface: asked by the toolbar's interface icons, the "view_interface"
// attribute or the message "view" with "interface". The request names the view and its object by
// address and may have waited while anything ran, so both are looked up among the current views
// before they are used.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"

void zyleditor_change_interface_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container == nullptr || argc != 5 || argv[0].a_type != QOR_ATOM_POINTER
        || argv[1].a_type != QOR_ATOM_POINTER || argv[2].a_type != QOR_ATOM_POINTER || argv[3].a_type != A_SYM
        || argv[4].a_type != A_SYM)
        return;
    VopaEditorContainer& vc = *x->container;
    VopaEditor* view = vc.findEditor (static_cast<juce::Component*> (static_cast<void*> (argv[0].a_w.w_obj)));
    void* object = argv[1].a_w.w_obj;
    // A view that is gone, or now shows another object, asks for nothing any more.
    if (view == nullptr || view->getObject() != object || object == nullptr)
        return;
    t_symbol* newName = argv[3].a_w.w_sym;
    t_symbol* currentName = argv[4].a_w.w_sym;
    auto* data = static_cast<qor_object*> (object);
    if (qor_class_gui_interface_get (data->cls, newName) == nullptr)
    {
        maxext_error (x, "%s object doesn't supports %s interface!", data->cls->name->s_name, newName->s_name);
        return;
    }
    // Asking for the interface a view already has changes nothing.
    if (newName == currentName)
        return;
    const int index = vc.getContainer()->getIndexOfView (view);
    if (! vc.changeEditorInterfaceDelayed (view, object, view->getClient(), zylatoms::text (newName),
                                           zylatoms::text (currentName)))
        return;
    vc.outputProperty (index, "interface");
    qelem_set (x->repaint_qelem);
    object_notify (x, gensym ("interface"), newName);
}
