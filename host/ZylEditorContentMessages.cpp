// The content messages. Their halves on the delivering thread check the atoms, choose each object's
// interface and take the view's reference, which waits among the pending references until the
// main-thread half takes it over; the main-thread halves build the views and keep the content list
// in step with them, and give back every reference they do not keep.
//
// The content list, the views and the interface names change on the main thread only: "interfaces"
// and "clear", which act at once, are handed to the main thread when they arrive on another, and
// the delivering thread reads the views' interfaces from the list the main thread publishes.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"

#include "ext_systhread.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr long maxDeferredAtoms = SHRT_MAX;

bool onMainThread()
{
    return systhread_ismainthread() != 0;
}

t_symbol* symbolOf (const t_atom& a)
{
    return a.a_type == A_SYM ? a.a_w.w_sym : nullptr;
}

qor_gui_interface_header* contentRecordOf (qor_object* object, t_symbol* name)
{
    return static_cast<qor_gui_interface_header*> (qor_class_gui_interface_get (object->cls, name));
}

/** "append" and "insert": the record named by the atom after the object, else the default one. */
qor_gui_interface_header* chooseRecord (qor_object* object, const t_atom* nameAtom)
{
    qor_gui_interface_header* record = nullptr;
    if (nameAtom != nullptr && nameAtom->a_type == A_SYM)
        record = contentRecordOf (object, zyleditor_read_interface_name (nameAtom->a_w.w_sym));
    return record != nullptr ? record : zyleditor_get_default_interface (object);
}

/** Takes the view's reference on an accepted object; it waits for the main-thread half. */
void holdForView (zyleditor* x, qor_object* object)
{
    zyleditor_retain_object (object);
    x->container->pendingReferences.add (object);
}

/** "append" and "insert": an object whose class offers the named or a default interface goes to the
    main-thread half with the record's name, after the index when there is one; any other is dropped. */
void deferOneView (zyleditor* x, method delayed, const t_atom* index, qor_object* object, const t_atom* nameAtom)
{
    if (x->container == nullptr || object == nullptr)
        return;
    qor_gui_interface_header* record = chooseRecord (object, nameAtom);
    if (record == nullptr)
        return;
    holdForView (x, object);
    t_atom a[3];
    int n = 0;
    if (index != nullptr)
        a[n++] = *index;
    qor_atom_setobject (&a[n++], object);
    atom_setsym (&a[n++], gensym (record->name));
    defer_low (x, delayed, nullptr, (short) n, a);
}

/** The main-thread half takes over the reference its message half took; false when there is none. */
bool takeOver (zyleditor* x, qor_object* object)
{
    return object != nullptr && x->container != nullptr && x->container->pendingReferences.take (object);
}

bool roomForOneView (zyleditor* x, const char* selector)
{
    if (x->container->getContainer()->getNumViews() < zyleditor_max_views)
        return true;
    object_error (&x->header.box.b_ob, "%s: at most %d views", selector, (int) zyleditor_max_views);
    return false;
}

/** Reports the foremost view, unless the container did since the count was taken. */
void reportForemost (zyleditor* x, int reportsBefore)
{
    if (x->container->foremostReports == reportsBefore)
        x->container->outputProperty (-1, "foremost");
}

/** The domain and cursor a box holds before it first shows data: restored with it from the patch,
    or set by messages since. Building the first views fits the domain to the data and takes the
    cursor away, so they are held across it and applied to the views. */
struct StateBeforeData
{
    bool waiting;
    double lower, upper, cursor;
};

StateBeforeData holdStateBeforeData (zyleditor* x)
{
    const bool waiting = x->awaiting_data != 0 && x->container->getContainer()->getNumViews() == 0;
    return { waiting, std::min (x->domain_bounds[0], x->domain_bounds[1]),
             std::max (x->domain_bounds[0], x->domain_bounds[1]), x->cursor_position };
}

/** Once views show data, what the box held before applies to them: the domain where it does not reach
    past the data's end (else the views show all of it), and the cursor. */
void applyStateBeforeData (zyleditor* x, const StateBeforeData& held)
{
    EditorContainer& container = *x->container->getContainer();
    if (container.getNumViews() == 0)
        return;
    x->awaiting_data = 0;
    if (! held.waiting)
        return;
    const juce::MessageManagerLock lock;
    if (held.lower != held.upper && held.upper <= container.getRangeMax())
        container.setDomainBounds (held.lower, held.upper);
    container.moveCursor (held.cursor);
}

/** The content list takes the kept pairs, one reference on each object. */
void fillContent (zyleditor* x, int n, const t_atom* pairs)
{
    for (int i = 0; i + 1 < n; i += 2)
        zyleditor_append_content_pair (x, qor_atom_getobject (&pairs[i]), symbolOf (pairs[i + 1]));
}

//==================================================================================================
// "interfaces".

/** A new empty object for an interface name, or null when the name makes none. Its count is 0. */
qor_object* createObjectFor (t_symbol* name)
{
    if (name == qor_s_bpf)
        return qor_object_create (bpf_class, 0, nullptr);
    if (name == qor_s_fvec || name == qor_s_wave)
        return qor_object_create (fvec_class, 0, nullptr);
    if (name == qor_s_matrix || name == qor_s_sonogram || name == qor_s_multibpf)
        return qor_object_create (fmat_class, 0, nullptr);
    if (name == qor_s_score || name == qor_s_markers)
    {
        t_atom element;
        atom_setsym (&element, qor_s_scoob);
        qor_object* track = qor_object_create (track_class, 1, &element);
        if (track == nullptr || name == qor_s_score)
            return track;
        // The markers the track holds are shown; the track goes with them.
        qor_object* markers = track->held_object;
        if (markers == nullptr)
            qor_object_destroy (track);
        return markers;
    }
    return nullptr;
}

void runInterfaces (zyleditor* x, long argc, t_atom* argv)
{
    if (argc == 1 && (symbolOf (argv[0]) == qor_s_clear || symbolOf (argv[0]) == qor_s_current))
    {
        x->header.interfaces_mode = symbolOf (argv[0]) == qor_s_clear ? 0 : 1;
        return;
    }
    if (argv[0].a_type == A_LONG)
    {
        x->header.interfaces_mode = (int) std::clamp<t_atom_long> (atom_getlong (&argv[0]), INT_MIN, INT_MAX);
        x->header.interfaces_start = 1;
        ++argv;
        --argc;
    }
    else
        x->header.interfaces_mode = 1;

    VopaEditorContainer& vc = *x->container;
    EditorContainer& c = *vc.getContainer();
    const int views = c.getNumViews();

    // Every name a shown object keeps is checked before anything changes.
    for (long i = 0; i < argc && i < views; ++i)
        if (t_symbol* name = symbolOf (argv[i]))
            if (contentRecordOf (static_cast<qor_object*> (c.getEditorObject ((int) i)), zyleditor_read_interface_name (name))
                == nullptr)
            {
                maxext_error (x, "Given interfaces are not compatible with current data!\n Clear editor before set "
                                 "interfaces again.");
                return;
            }

    t_atom pairs[zyleditor_content_size];
    int n = 0;
    for (long i = 0; i < argc; ++i)
    {
        t_symbol* name = symbolOf (argv[i]);
        if (name == nullptr)
            continue;
        if (n == zyleditor_content_size)
        {
            object_error (&x->header.box.b_ob, "interfaces: at most %d views", (int) zyleditor_max_views);
            break;
        }
        name = zyleditor_read_interface_name (name);
        auto* object = i < views ? static_cast<qor_object*> (c.getEditorObject ((int) i)) : createObjectFor (name);
        if (object == nullptr)
            continue;
        zyleditor_retain_object (object);
        qor_atom_setobject (&pairs[n], object);
        atom_setsym (&pairs[n + 1], name);
        n += 2;
    }
    if (n == 0)
        return;

    // The old views go before the content list gives its references back.
    vc.clearViews();
    zyleditor_release_content (x);
    fillContent (x, vc.createMultiEditor (n, pairs), pairs);
    qelem_set (x->repaint_qelem);
    qelem_set (x->inspector_qelem);
}

void interfacesDelayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container != nullptr && argc > 0)
        runInterfaces (x, argc, argv);
}

void clearDelayed (zyleditor* x, t_symbol*, short, t_atom*)
{
    zyleditor_clear_content (x);
}
} // namespace

//==================================================================================================
// "set".

void zyleditor_set (zyleditor* x, long argc, t_atom* argv)
{
    if (x->container == nullptr || argc < 1 || qor_atom_getobject (&argv[0]) == nullptr)
        return;
    t_atom pairs[zyleditor_content_size];
    int n = 0;
    for (long d = 0; d < argc;)
    {
        qor_object* object = qor_atom_getobject (&argv[d]);
        if (object == nullptr)
        {
            ++d;
            continue;
        }
        if (n == zyleditor_content_size)
        {
            object_error (&x->header.box.b_ob, "set: at most %d views", (int) zyleditor_max_views);
            break;
        }
        const char* className = object->cls->name->s_name;
        qor_gui_interface_header* record = nullptr;
        if (t_symbol* name = d + 1 < argc ? symbolOf (argv[d + 1]) : nullptr)
        {
            name = zyleditor_read_interface_name (name);
            record = contentRecordOf (object, name);
            if (record == nullptr)
            {
                object_warn (&x->header.box.b_ob,
                             "class %s doesen't support gui interface %s, so should be displayed with default "
                             "interface",
                             className, name->s_name);
                record = zyleditor_get_default_interface (object);
            }
            d += 2;
        }
        else
        {
            record = zyleditor_get_default_interface (object);
            if (record == nullptr)
                object_warn (&x->header.box.b_ob, "doesen't support class %s", className);
            d += 1;
        }
        if (record == nullptr)
            continue;
        holdForView (x, object);
        qor_atom_setobject (&pairs[n], object);
        atom_setsym (&pairs[n + 1], gensym (record->name));
        n += 2;
    }
    if (n == 0)
        return;
    ++x->set_pending;
    defer_low (x, (method) zyleditor_set_delayed, nullptr, (short) n, pairs);
}

void _zyleditor_set_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_set);
}

void zyleditor_set_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container == nullptr)
        return;
    const int reportsBefore = x->container->foremostReports;
    std::vector<t_atom> pairs;
    for (long i = 0; i + 1 < argc; i += 2)
        if (takeOver (x, qor_atom_getobject (&argv[i])))
            pairs.insert (pairs.end(), { argv[i], argv[i + 1] });

    // The old views go before the content list gives its references back.
    VopaEditorContainer& vc = *x->container;
    const auto held = holdStateBeforeData (x);
    vc.clearViews();
    zyleditor_release_content (x);
    fillContent (x, vc.createMultiEditor ((int) pairs.size(), pairs.data()), pairs.data());
    applyStateBeforeData (x, held);

    if (x->autoupdate == 0 || x->autoupdate > 120)
        qelem_set (x->repaint_qelem);
    else
    {
        x->refresh_pending = 1;
        x->data_changed = 1;
    }
    if (x->domain_bounds[0] != x->domain_bounds[1] && x->domain_bounds[1] > vc.getContainer()->getRangeMax())
        x->domain_bounds[0] = x->domain_bounds[1] = 0.0;
    qelem_set (x->inspector_qelem);
    reportForemost (x, reportsBefore);
    --x->set_pending;
}

//==================================================================================================
// "replace".

void zyleditor_replace (zyleditor* x, long argc, t_atom* argv)
{
    if (x->container == nullptr)
        return;
    if (argc < 1)
    {
        maxext_error (x, "Not all atoms in list are objects!");
        return;
    }
    const std::vector<t_symbol*> interfaces = x->container->getPublishedInterfaces();
    if (interfaces.empty() && x->set_pending == 0)
    {
        zyleditor_set (x, argc, argv);
        return;
    }

    std::vector<qor_object*> objects;
    for (long i = 0; i < argc && objects.size() < (size_t) zyleditor_content_size; ++i)
        if (qor_object* object = qor_atom_getobject (&argv[i]))
            objects.push_back (object);

    t_atom places[zyleditor_content_size] {};
    const size_t n = std::min (objects.size(), interfaces.size());
    for (size_t j = 0; j < n; ++j)
    {
        t_symbol* name = interfaces[j] != nullptr ? zyleditor_read_interface_name (interfaces[j]) : qor_s_empty_string;
        if (contentRecordOf (objects[j], name) != nullptr)
        {
            holdForView (x, objects[j]);
            qor_atom_setobject (&places[j], objects[j]);
        }
        else
            object_warn (&x->header.box.b_ob,
                         "zyl.editor: can't replace %d-th object because it doesn't implement interface %s!", (int) j,
                         name->s_name);
    }
    defer_low (x, (method) zyleditor_replace_delayed, nullptr, (short) n, places);
}

void _zyleditor_replace_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_replace);
}

void zyleditor_replace_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container == nullptr)
        return;
    const int reportsBefore = x->container->foremostReports;
    VopaEditorContainer& vc = *x->container;
    for (long i = 0; i < argc; ++i)
    {
        qor_object* object = qor_atom_getobject (&argv[i]);
        if (! takeOver (x, object))
            continue;
        // The views may have changed since the message came: a place that no longer takes the
        // object gives its reference back.
        if (i < vc.interfaceSymbols.size() && vc.replaceObjectInEditor (object, vc.interfaceSymbols[(int) i], (int) i))
            zyleditor_set_content_object (x, (int) i, object);
        else
            zyleditor_release_object (object);
    }
    {
        const juce::MessageManagerLock lock;
        vc.getContainer()->updateContainer (false, false);
    }
    qelem_set (x->inspector_qelem);
    reportForemost (x, reportsBefore);
    x->refresh_pending = 1;
    x->data_changed = 1;
}

//==================================================================================================
// "append" and "insert".

void zyleditor_append (zyleditor* x, long argc, t_atom* argv)
{
    qor_object* object = argc >= 1 ? qor_atom_getobject (&argv[0]) : nullptr;
    deferOneView (x, (method) zyleditor_append_delayed, nullptr, object, argc >= 2 ? &argv[1] : nullptr);
}

void _zyleditor_append_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_append);
}

void zyleditor_append_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    qor_object* object = argc == 2 ? qor_atom_getobject (&argv[0]) : nullptr;
    if (! takeOver (x, object))
        return;
    const int reportsBefore = x->container->foremostReports;
    t_symbol* name = symbolOf (argv[1]);
    const auto held = holdStateBeforeData (x);
    if (! roomForOneView (x, "append") || ! x->container->appendEditor (object, name))
    {
        zyleditor_release_object (object);
        return;
    }
    applyStateBeforeData (x, held);
    zyleditor_append_content_pair (x, object, name);
    qelem_set (x->repaint_qelem);
    qelem_set (x->inspector_qelem);
    reportForemost (x, reportsBefore);
}

void zyleditor_insert (zyleditor* x, long argc, t_atom* argv)
{
    qor_object* object = argc >= 2 && argv[0].a_type == A_LONG ? qor_atom_getobject (&argv[1]) : nullptr;
    deferOneView (x, (method) zyleditor_insert_delayed, argv, object, argc >= 3 ? &argv[2] : nullptr);
}

void _zyleditor_insert_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_insert);
}

void zyleditor_insert_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    qor_object* object = argc == 3 ? qor_atom_getobject (&argv[1]) : nullptr;
    if (! takeOver (x, object))
        return;
    const int reportsBefore = x->container->foremostReports;
    // Any index outside the views appends, the largest ones included.
    const t_atom_long given = atom_getlong (&argv[0]);
    const int index = given < 0 || given > INT_MAX ? -1 : (int) given;
    t_symbol* name = symbolOf (argv[2]);
    const auto held = holdStateBeforeData (x);
    VopaEditor* editor = roomForOneView (x, "insert")
                             ? x->container->getContainer()->createEditor (
                                 object, x, static_cast<_vopa_guiInterface*> (qor_class_gui_interface_get (object->cls, name)))
                             : nullptr;
    if (editor == nullptr)
    {
        zyleditor_release_object (object);
        return;
    }
    x->container->insertEditor (object, index, name, editor);
    applyStateBeforeData (x, held);
    zyleditor_insert_content_pair (x, index, object, name);
    zyleditor_update_offscreen (x);
    qelem_set (x->inspector_qelem);
    qelem_set (x->repaint_qelem);
    reportForemost (x, reportsBefore);
}

//==================================================================================================
// "interfaces" and "clear": at once on the main thread, handed to it from any other.

void zyleditor_interfaces (zyleditor* x, long argc, t_atom* argv)
{
    if (x->container == nullptr || argc < 1)
        return;
    if (onMainThread())
        runInterfaces (x, argc, argv);
    else
        defer_low (x, (method) interfacesDelayed, nullptr, (short) std::min (argc, maxDeferredAtoms), argv);
}

void _zyleditor_interfaces_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_interfaces);
}

void zyleditor_clear (zyleditor* x, long, t_atom*)
{
    if (x->container == nullptr)
        return;
    if (onMainThread())
        zyleditor_clear_content (x);
    else
        defer_low (x, (method) clearDelayed, nullptr, 0, nullptr);
}

void _zyleditor_clear_void (zyleditor* x, t_symbol* s, long, t_atom*)
{
    const long inlet = proxy_getinlet (&x->header.box.b_ob);
    if (inlet != 0)
        maxext_error (x, "inlet %ld: doesn't understand message '%s'", inlet, s->s_name);
    else
        zyleditor_clear (x, 0, nullptr);
}
