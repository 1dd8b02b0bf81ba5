// The property messages: "view" sets a property of one view or of every view, later on the main
// thread; "get", "getview" and the other queries answer at once on the delivering thread. Each has a
// library-side method and a host-side one that first resolves the words naming data objects.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace zylatoms;

namespace
{
/** The view's interface change at once: the view, its object and client, the new and present names. */
void changeInterface (zyleditor* x, VopaEditor& view, t_symbol* name)
{
    // The view may have no interface record, or one without a name; the present name is then sent
    // as an empty symbol, so the message keeps its five atoms.
    auto* record = view.getInterface();
    t_atom a[5];
    // Converted to juce::Component before it becomes an untyped pointer, so the receiver must cast
    // it back to that same type; a base class may lie at another address than the view.
    qor_atom_setpointer (&a[0], static_cast<juce::Component*> (&view));
    qor_atom_setpointer (&a[1], view.getObject());
    qor_atom_setpointer (&a[2], view.getClient());
    atom_setsym (&a[3], name);
    atom_setsym (&a[4], gensym (record != nullptr && record->name != nullptr ? record->name : ""));
    // Called directly, because this code already runs in the deferred call that zyleditor_view
    // queued.
    zyleditor_change_interface_delayed (x, nullptr, 5, a);
}

// Runs later than the message that asked for it, so the container is tested here, at the time of
// use, and not in zyleditor_view.
void zyleditor_set_view_property_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (x->container == nullptr)
        return;
    // Stays -1 when no number leads the message. "view 2 interface foo" gives index 2, while "view
    // interface foo" keeps -1 and changes every view.
    int index = -1;
    if (argc > 0 && isNumber (argv[0]))
    {
        index = toInt (argv[0]);
        ++argv;
        --argc;
    }
    if (argc < 1 || ! isWord (argv[0]))
        return;
    t_symbol* keyword = argv[0].a_w.w_sym;
    if (keyword != gensym ("interface"))
    {
        x->container->setViewProperty (index, keyword, (int) argc - 1, argv + 1);
        // Setting the queue element asks for one repaint on the main thread; several properties
        // set before it runs share that repaint.
        qelem_set (x->repaint_qelem);
        return;
    }

    EditorContainer* c = x->container->getContainer();
    // Exactly one word must follow "interface", and an index past the last view is refused.
    // Negative indices pass, since they stand for all views in the branch below.
    if (argc != 2 || ! isWord (argv[1]) || c == nullptr || ! c->hasEditors() || index >= c->getNumViews())
        return;
    t_symbol* name = zyleditor_read_interface_name (argv[1].a_w.w_sym);
    if (index >= 0)
        changeInterface (x, *c->getView (index), name);
    else
        for (int i = 0; i < c->getNumViews(); ++i)
            changeInterface (x, *c->getView (i), name);
}

// Needs a keyword and at least one value. The count is capped because defer_low takes a short:
// 40000 would wrap to -25536. defer_low copies the atoms, so the caller's array may go before the
// deferred call runs.
void zyleditor_view (zyleditor* x, long argc, t_atom* argv)
{
    if (argc >= 2)
        defer_low (x, (method) zyleditor_set_view_property_delayed, gensym ("view"),
                   (short) std::min<long> (argc, SHRT_MAX), argv);
}

// The first atom names the property and the rest are its arguments. A message that does not begin
// with a word gets no answer.
void zyleditor_get (zyleditor* x, long argc, t_atom* argv)
{
    if (x->container != nullptr && argc >= 1 && isWord (argv[0]))
        x->container->outputProperty (argv[0].a_w.w_sym, (int) argc - 1, argv + 1);
}

// Does for a fixed property what zyleditor_get does for a named one; here all the atoms are
// arguments, because none of them is the property's name.
void query (void* record, const char* property, long argc, t_atom* argv)
{
    auto* x = static_cast<zyleditor*> (record);
    if (x->container != nullptr)
        x->container->outputProperty (gensym (property), (int) argc, argv);
}

struct PropertyMessage
{
    const char* selector;
    // A plain function pointer, so the lambdas in the table can convert to it only while they
    // capture nothing.
    zylext_method method;
};

// The library-side methods get no selector, so each query names its property itself ("getruler"
// asks for "domainruler", "getscrollbar" for "domainscrollbar").
const PropertyMessage propertyMessages[] = {
    { "view", [] (void* x, long ac, t_atom* av) { zyleditor_view (static_cast<zyleditor*> (x), ac, av); } },
    { "get", [] (void* x, long ac, t_atom* av) { zyleditor_get (static_cast<zyleditor*> (x), ac, av); } },
    { "getbgcolor", [] (void* x, long ac, t_atom* av) { query (x, "bgcolor", ac, av); } },
    { "getdomain", [] (void* x, long ac, t_atom* av) { query (x, "domain", ac, av); } },
    { "getforemost", [] (void* x, long ac, t_atom* av) { query (x, "foremost", ac, av); } },
    { "getlayout", [] (void* x, long ac, t_atom* av) { query (x, "layout", ac, av); } },
    { "getopacity", [] (void* x, long ac, t_atom* av) { query (x, "opacity", ac, av); } },
    { "getorientation", [] (void* x, long ac, t_atom* av) { query (x, "orientation", ac, av); } },
    { "getcursor", [] (void* x, long ac, t_atom* av) { query (x, "cursor", ac, av); } },
    { "getview", [] (void* x, long ac, t_atom* av) { query (x, "view", ac, av); } },
    { "getrangeruler", [] (void* x, long ac, t_atom* av) { query (x, "rangeruler", ac, av); } },
    { "getruler", [] (void* x, long ac, t_atom* av) { query (x, "domainruler", ac, av); } },
    { "getdomainruler", [] (void* x, long ac, t_atom* av) { query (x, "domainruler", ac, av); } },
    { "getscrollbar", [] (void* x, long ac, t_atom* av) { query (x, "domainscrollbar", ac, av); } },
    { "getdomainscrollbar", [] (void* x, long ac, t_atom* av) { query (x, "domainscrollbar", ac, av); } },
    { "gettabs", [] (void* x, long ac, t_atom* av) { query (x, "tabs", ac, av); } },
    { "getregion", [] (void* x, long ac, t_atom* av) { query (x, "region", ac, av); } },
    { "gettoolbar", [] (void* x, long ac, t_atom* av) { query (x, "toolbar", ac, av); } },
};

// Compares the text, since the table holds C strings and not symbols. Null means that the selector
// is no property message, which both callers test before using the row.
const PropertyMessage* findPropertyMessage (const char* selector)
{
    for (const PropertyMessage& m : propertyMessages)
        if (std::strcmp (m.selector, selector) == 0)
            return &m;
    return nullptr;
}

/** The host-side method of every property message: the atoms resolved, then its library-side work. */
void hostPropertyMessage (void* record, t_symbol* selector, long argc, t_atom* argv)
{
    auto* x = static_cast<zyleditor*> (record);
    // One function serves the whole table, so the row is found again from the selector Max
    // delivered. An unknown or null selector ends the call without effect.
    const PropertyMessage* m = selector != nullptr ? findPropertyMessage (selector->s_name) : nullptr;
    if (m == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    // The vector owns the resolved atoms until the method returns. The original count is passed
    // along with them, so the resolver has to give back one atom for each it receives.
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    m->method (x, argc, atoms.data());
}
} // namespace

// Fills both outputs for a known selector and returns true. For any other it returns false without
// writing to them, and zyleditor_register_messages relies on this to keep the pair it already has.
bool zyleditor_property_message_handlers (const char* selector, zylext_method* method, zylext_host_method* hostMethod)
{
    const PropertyMessage* m = findPropertyMessage (selector);
    if (m == nullptr)
        return false;
    *method = m->method;
    *hostMethod = hostPropertyMessage;
    return true;
}
