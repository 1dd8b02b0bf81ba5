// The box's content list: one (object, interface name) pair per view, with one reference on each
// object it holds.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>

namespace
{
// The stored count is held within 0 and the array's size, so the list functions below never index
// outside content even if the field is out of range.
int contentAtoms (const zyleditor* x)
{
    return std::clamp (x->content_count, 0, (int) zyleditor_content_size);
}

/** Whether the pair lies in a list of count atoms; compared by pairs, so no index is ever doubled
    past the list. */
bool holdsPair (int count, int pair)
{
    return pair >= 0 && pair < count / 2;
}
} // namespace

void zyleditor_retain_object (qor_object* object)
{
    OSAtomicAdd32Barrier (1, &object->refcount);
}

// The atomic add returns the new count, so the call that takes it from 1 to 0 destroys the object.
// The caller must not use the object afterwards unless it holds another reference.
void zyleditor_release_object (qor_object* object)
{
    if (OSAtomicAdd32Barrier (-1, &object->refcount) < 1)
        qor_object_destroy (object);
}

void zyleditor_release_content (zyleditor* x)
{
    const int count = contentAtoms (x);
    // The count drops to 0 before the first release, so a read of the list while an object is
    // being destroyed finds it empty.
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
    const int count = contentAtoms (x);
    if (! holdsPair (count, pair))
        return;
    const int first = 2 * pair;
    qor_object* object = qor_atom_getobject (&x->content[first]);
    // With 6 atoms and pair 1, first is 2: atoms 4 and 5 move to 2 and 3, the last two are blanked
    // and the count becomes 4.
    std::copy (x->content + first + 2, x->content + count, x->content + first);
    x->content[count - 2] = t_atom {};
    x->content[count - 1] = t_atom {};
    x->content_count = count - 2;
    // Released last, since this may destroy the object and the list must no longer name it by
    // then.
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

void zyleditor_append_content_pair (zyleditor* x, qor_object* object, t_symbol* name)
{
    zyleditor_insert_content_pair (x, -1, object, name);
}

// A full list is left as it is and takes no reference, and the caller is not told.
void zyleditor_insert_content_pair (zyleditor* x, int pair, qor_object* object, t_symbol* name)
{
    const int count = contentAtoms (x);
    if (count + 2 > zyleditor_content_size)
        return;
    // Any pair outside the list appends, the largest index included.
    const int first = holdsPair (count, pair) ? 2 * pair : count;
    // Copied from the back because the ranges overlap: with 4 atoms and pair 1, atoms 2 and 3 move
    // to 4 and 5, freeing 2 and 3.
    std::copy_backward (x->content + first, x->content + count, x->content + count + 2);
    qor_atom_setobject (&x->content[first], object);
    atom_setsym (&x->content[first + 1], name);
    x->content_count = count + 2;
    zyleditor_retain_object (object);
}

void zyleditor_set_content_object (zyleditor* x, int pair, qor_object* object)
{
    if (! holdsPair (contentAtoms (x), pair))
        return;
    qor_object* old = qor_atom_getobject (&x->content[2 * pair]);
    // Retained before the old one is released, so putting the same object in its own place cannot
    // bring its count to 0. The object must not be null; the pair's name stays unchanged.
    zyleditor_retain_object (object);
    qor_atom_setobject (&x->content[2 * pair], object);
    if (old != nullptr)
        zyleditor_release_object (old);
}

//==================================================================================================
// Interfaces.

qor_gui_interface_header* zyleditor_get_default_interface (qor_object* object)
{
    const qor_class* cls = object->cls;
    const char* name = nullptr;
    if (cls == bpf_class)
        name = "bpf";
    else if (cls == track_class || cls == sequence_class)
    {
        // For tracks and sequences the element class decides. Markers count only in a sequence; a
        // track of them falls through to "matrix".
        const qor_class* element = object->element_class;
        if (element == fmat_class)
            name = "sonogram";
        else if (element == qor_number_class)
            name = "bpf";
        else if (element == scoob_class)
            name = "score";
        else if (element == marker_class && cls == sequence_class)
            name = "markers";
        else
            name = "matrix";
    }
    else if (cls == fvec_class)
        name = "wave";
    else if (cls == fmat_class)
        name = object->column_count == 1 ? "wave" : "matrix";
    else if (cls == mat_class || cls == dict_class)
        name = "matrix";
    // Null tells callers that the class has no default view.
    if (name == nullptr)
        return nullptr;
    return static_cast<qor_gui_interface_header*> (qor_class_gui_interface_get (object->cls, gensym (name)));
}

// Symbols are unique per text, so comparing pointers is enough; other names, null included, pass
// through unchanged.
t_symbol* zyleditor_read_interface_name (t_symbol* name)
{
    return name == qor_s_spectrogram ? qor_s_sonogram : name;
}

juce::String zyleditor_view_name (qor_object* object)
{
    if (object->name == nullptr)
        return zylatoms::text (qor_object_get_id (object));
    return zylatoms::text (object->cls->name) + ":" + zylatoms::text (object->name);
}
