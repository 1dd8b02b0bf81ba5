// The box's content list: one (object, interface name) pair per view, with one reference on each
// object it holds.
#include "host/VopaEditorContainer.h"

#include <algorithm>

void zyleditor_retain_object (qor_object* object)
{
    OSAtomicAdd32Barrier (1, &object->refcount);
}

void zyleditor_release_object (qor_object* object)
{
    if (OSAtomicAdd32Barrier (-1, &object->refcount) < 1)
        qor_object_destroy (object);
}

void zyleditor_release_content (zyleditor* x)
{
    const int count = std::clamp (x->content_count, 0, (int) zyleditor_content_size);
    x->content_count = 0;
    for (int i = 0; i < count; ++i)
    {
        if (qor_object* object = qor_atom_getobject (&x->content[i]))
            zyleditor_release_object (object);
        x->content[i] = t_atom {};
    }
}

void zyleditor_remove_content_pair (zyleditor* x, int pair)
{
    const int count = std::clamp (x->content_count, 0, (int) zyleditor_content_size);
    const int first = 2 * pair;
    if (pair < 0 || first + 1 >= count)
        return;
    qor_object* object = qor_atom_getobject (&x->content[first]);
    std::copy (x->content + first + 2, x->content + count, x->content + first);
    x->content[count - 2] = t_atom {};
    x->content[count - 1] = t_atom {};
    x->content_count = count - 2;
    if (object != nullptr)
        zyleditor_release_object (object);
}

void zyleditor_clear_content (zyleditor* x)
{
    if (x->container == nullptr)
        return;
    // The views go before the content list gives its references back.
    x->container->clear();
    zyleditor_release_content (x);
    x->header.interfaces_mode = 0;
    qelem_set (x->repaint_qelem);
    qelem_set (x->inspector_qelem);
}

void zyleditor_change_interface_delayed (zyleditor*, t_symbol*, long, t_atom*)
{
    // Replacing a view's editor by one of another interface comes with the content handling.
}
