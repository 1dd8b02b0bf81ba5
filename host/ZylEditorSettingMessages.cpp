// The box's setting messages. Each has a library-side method (the record and its atoms) and a
// host-side one, which first turns symbols that name data objects into references, or, for a number
// or void message, first checks its argument and the inlet. A message either acts at once on the
// thread that delivers it, or checks its atoms at once and leaves the rest to a "_delayed" half on
// the main thread. The property keywords are read by the setters the attributes share.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace
{
using namespace zylatoms;

/** A keyword and what follows it. */
bool keywordAndValue (long argc, const t_atom* argv)
{
    // The count is tested first, so an empty list is never read. "visible 1" passes; a lone
    // "visible" does not.
    return argc >= 2 && isWord (argv[0]);
}

/** Copies the atoms and runs the half later on the main thread. */
void deferHalf (zyleditor* x, void (*half) (zyleditor*, t_symbol*, short, t_atom*), long argc, t_atom* argv)
{
    // The count is a short here, so it is clamped: a list beyond 32767 atoms loses its tail
    // instead of wrapping to a wrong length. The symbol passed is null, so a half must find its
    // keyword in the atoms.
    defer_low (x, (method) half, nullptr, (short) std::min<long> (argc, SHRT_MAX), argv);
}

// Looks at the first atom alone; atoms after it are neither checked nor reported. The word serves
// only to name the message in the error.
bool numberFirst (zyleditor* x, const char* word, long argc, const t_atom* argv)
{
    if (argc >= 1 && isNumber (argv[0]))
        return true;
    maxext_error (x, "%s: number argument required", word);
    return false;
}

/** The number and void messages are understood at the first inlet only. */
bool atFirstInlet (zyleditor* x, const char* word)
{
    // The inlet is known only while the message is being delivered, so this must be asked before
    // anything is deferred, not in a delayed half.
    const long inlet = proxy_getinlet ((t_object*) x);
    if (inlet != 0)
        maxext_error (x, "inlet %ld: doesn't understand message '%s'", inlet, word);
    return inlet == 0;
}

/** "cursor" and "region": a symbol followed by more names the property; otherwise the atoms are the
    bare value. */
void splitKeyword (long& argc, t_atom*& argv, t_symbol*& keyword)
{
    // The keyword is set on every path, to the empty symbol for bare atoms. "begin 10" gives
    // "begin" and one atom; "10 20" gives the empty symbol and both atoms. A lone "begin" is no
    // keyword: it stays in the list as a bare value, which the setters then refuse because it is
    // not a number.
    keyword = gensym ("");
    if (keywordAndValue (argc, argv))
    {
        keyword = argv[0].a_w.w_sym;
        --argc;
        ++argv;
    }
}

// The name depends on the address alone and gensym returns the same symbol for the same text, so
// unbinding can find again what "state" bound without the record keeping the symbols.
t_symbol* stateSymbol (const void* p)
{
    char text[64];
    std::snprintf (text, sizeof (text), "_ZYL_%p", p);
    return gensym (text);
}
} // namespace

// One host-side method per varargs message: the library-side method with symbols resolved.
#define ZYL_HOST_VARARGS(name)                                                                                 \
    void _zyleditor_##name##_varargs (zyleditor* x, t_symbol*, long argc, t_atom* argv)                      \
    {                                                                                                          \
        zyleditor_with_resolved_symbols (x, argc, argv, zyleditor_##name);                                     \
    }

//==================================================================================================
// Acting at once.

void zyleditor_persistence (zyleditor* x, long argc, t_atom* argv)
{
    // Only an integer atom counts: a float or a word leaves the flag as it was, without an error.
    // Any non-zero integer is stored as 1.
    if (argc >= 1 && argv[0].a_type == A_LONG)
        x->header.persistence = argv[0].a_w.w_long != 0;
}
// Defines _zyleditor_persistence_varargs, the name the handler table at the end builds for this
// message; a message listed there as varargs does not compile without such a line.
ZYL_HOST_VARARGS (persistence)

void zyleditor_layout (zyleditor* x, long argc, t_atom* argv)
{
    // The index found below is cast to ZylEditorLayoutE, so these names must stay in the order of
    // the enum's values.
    static const char* const layouts[] = { "superposed", "juxtaposed", "mixedjuxtaposed", "mixedsuperposed" };
    if (argc < 1 || ! isWord (argv[0]))
        return;
    // Symbols are unique per text, so comparing pointers compares names. "juxtaposed a b" sets
    // layout 1 and hands the setter the two atoms after the name; an unknown name matches nothing
    // and changes nothing.
    for (int i = 0; i < 4; ++i)
        if (argv[0].a_w.w_sym == gensym (layouts[i]))
            zyleditor_set_layout (x, (ZylEditorLayoutE) i, argc - 1, argv + 1);
}
ZYL_HOST_VARARGS (layout)

void zyleditor_orientation (zyleditor* x, long argc, t_atom* argv)
{
    // Any single word gets through here; the setter itself ignores all but "horizontal" and
    // "vertical".
    if (argc == 1 && isWord (argv[0]))
        zyleditor_set_orientation (x, argv[0].a_w.w_sym);
}
ZYL_HOST_VARARGS (orientation)

void zyleditor_region (zyleditor* x, long argc, t_atom* argv)
{
    t_symbol* keyword;
    // After this, argc and argv describe only the values. "region 20 10" reaches the setter with
    // the empty keyword, which orders the pair into 10 and 20; "region begin 5" moves one edge and
    // keeps the other.
    splitKeyword (argc, argv, keyword);
    zyleditor_set_region_property (x, keyword, argc, argv);
}
ZYL_HOST_VARARGS (region)

void zyleditor_opacity (zyleditor* x, long argc, t_atom* argv)
{
    if (oneNumber (argc, argv))
        zyleditor_set_opacity (x, atom_getfloat (&argv[0]));
}
ZYL_HOST_VARARGS (opacity)

void zyleditor_autoupdate (zyleditor* x, long argc, t_atom* argv)
{
    // The setter stops the polling clock for 0 and raises shorter periods to 40 ms, so "autoupdate
    // 10" polls every 40 ms. A value equal to the stored period leaves the clock untouched.
    if (oneNumber (argc, argv))
        zyleditor_set_autoupdate (x, atom_getfloat (&argv[0]));
}
ZYL_HOST_VARARGS (autoupdate)

void zyleditor_autoviewbounds (zyleditor* x, long argc, t_atom* argv)
{
    // A number is taken as the mode itself, a word is looked up by name, and both end in the same
    // setter. That setter writes nothing to the record, so without a container the message has no
    // effect.
    if (argc != 1)
        return;
    if (isNumber (argv[0]))
        zyleditor_set_autoviewbounds (x, toInt (atom_getlong (&argv[0])));
    else if (isWord (argv[0]))
        zyleditor_set_autoviewbounds (x, VopaTypes::getAutoBoundsMode (text (argv[0].a_w.w_sym)));
}
ZYL_HOST_VARARGS (autoviewbounds)

void zyleditor_tool (zyleditor* x, long argc, t_atom* argv)
{
    // The container is tested here because this message calls it directly instead of going through
    // a setter. Without one the word is dropped, not kept for later.
    if (argc != 1 || ! isWord (argv[0]) || x->container == nullptr)
        return;
    x->container->setTool (argv[0].a_w.w_sym);
    qelem_set (x->repaint_qelem);
}
ZYL_HOST_VARARGS (tool)

//==================================================================================================
// Checked at once, done on the main thread.

// A chrome property message: a keyword and its value, for the property setter on the main thread.
#define ZYL_PROPERTY_MESSAGE(name, setter)                                                                     \
    void zyleditor_##name##_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)                       \
    {                                                                                                          \
        setter (x, argv[0].a_w.w_sym, argc - 1, argv + 1);                                                     \
    }                                                                                                          \
    void zyleditor_##name (zyleditor* x, long argc, t_atom* argv)                                             \
    {                                                                                                          \
        if (keywordAndValue (argc, argv))                                                                      \
            deferHalf (x, zyleditor_##name##_delayed, argc, argv);                                             \
    }                                                                                                          \
    ZYL_HOST_VARARGS (name)

// A second name of a message.
#define ZYL_ALIAS(name, of)                                                                                    \
    void zyleditor_##name (zyleditor* x, long argc, t_atom* argv)                                             \
    {                                                                                                          \
        zyleditor_##of (x, argc, argv);                                                                        \
    }                                                                                                          \
    ZYL_HOST_VARARGS (name)

ZYL_PROPERTY_MESSAGE (rangeruler, zyleditor_set_rangeruler_property)
ZYL_ALIAS (infopanel, rangeruler)
ZYL_PROPERTY_MESSAGE (domainruler, zyleditor_set_domainruler_property)
ZYL_ALIAS (ruler, domainruler)
ZYL_PROPERTY_MESSAGE (domainscrollbar, zyleditor_set_domainscrollbar_property)
ZYL_ALIAS (dscroll, domainscrollbar)
ZYL_PROPERTY_MESSAGE (tabs, zyleditor_set_tabs_property)

void zyleditor_toolbar_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    // Reading the first atom unchecked relies on zyleditor_toolbar, which defers only lists that
    // hold a keyword and at least one value.
    t_symbol* keyword = argv[0].a_w.w_sym;
    const int result = zyleditor_set_toolbar_property (x, keyword, argc - 1, argv + 1);
    // A negative result means the value had the wrong form: "size foo" gives -1, since size needs
    // a number. An unknown keyword gives 0.
    if (result < 0)
        object_error ((t_object*) x, "invalid arguments for toolbar property '%s'", keyword->s_name);
    else if (result == 0)
        object_error ((t_object*) x, "undefined toolbar property '%s'", keyword->s_name);
}

// Unlike the messages made by ZYL_PROPERTY_MESSAGE, which drop a list without keyword and value
// silently, this one reports it, and does so at once on the delivering thread.
void zyleditor_toolbar (zyleditor* x, long argc, t_atom* argv)
{
    if (keywordAndValue (argc, argv))
        deferHalf (x, zyleditor_toolbar_delayed, argc, argv);
    else
        object_error ((t_object*) x, "invalid arguments for toolbar");
}
ZYL_HOST_VARARGS (toolbar)

void zyleditor_split_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    // "visible 1" goes to the setter as keyword and value; "0.3 0.7" goes whole under the empty
    // keyword, which the setter takes as the split itself. The second test may read argv[0]
    // because zyleditor_split never defers an empty list.
    if (keywordAndValue (argc, argv))
        zyleditor_set_split_property (x, argv[0].a_w.w_sym, argc - 1, argv + 1);
    else if (isNumber (argv[0]))
        zyleditor_set_split_property (x, gensym (""), argc, argv);
    else
    {
        object_error ((t_object*) x, "undefined split property '%s'", "");
        return;
    }
    // The setter usually asks for a repaint as well. Setting a qelem again before it has run does
    // not queue a second run, so the repeat costs nothing.
    qelem_set (x->repaint_qelem);
}

// One atom is enough here, since a single bare number is a valid form; the half sorts out the
// rest.
void zyleditor_split (zyleditor* x, long argc, t_atom* argv)
{
    if (argc >= 1)
        deferHalf (x, zyleditor_split_delayed, argc, argv);
}
ZYL_HOST_VARARGS (split)

void zyleditor_bgcolor_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    if (! zyleditor_set_bgcolor (x, nullptr, argc, argv))
        object_error ((t_object*) x, "invalid arguments for bgcolor");
}

void zyleditor_bgcolor (zyleditor* x, long argc, t_atom* argv)
{
    // Nothing is checked before deferring, not even an empty list: the setter knows the accepted
    // forms, and its refusal is what the half reports.
    deferHalf (x, zyleditor_bgcolor_delayed, argc, argv);
}
ZYL_HOST_VARARGS (bgcolor)

void zyleditor_foremost_delayed (zyleditor* x, t_symbol*, short, t_atom* argv)
{
    // The container is looked up when the half runs, not when the message arrives, because it may
    // have come or gone in between.
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->setForemost (toInt (atom_getlong (&argv[0])));
    }
    qelem_set (x->repaint_qelem);
}

void zyleditor_foremost (zyleditor* x, long argc, t_atom* argv)
{
    // Only the first atom is passed on, so "foremost 2 5" acts as "foremost 2". A float is
    // truncated in the half: 2.7 becomes 2.
    if (argc >= 1 && isNumber (argv[0]))
        deferHalf (x, zyleditor_foremost_delayed, 1, argv);
}
ZYL_HOST_VARARGS (foremost)

void zyleditor_domain_delayed (zyleditor* x, t_symbol*, short argc, t_atom* argv)
{
    zyleditor_set_domain (x, argv[0].a_w.w_sym, argc - 1, argv + 1);
}

void zyleditor_domain (zyleditor* x, long argc, t_atom* argv)
{
    // A word alone is enough, because "reset" takes no value; the half then passes the setter a
    // count of 0. This is why the keyword-and-value test of the other property messages is not
    // used.
    if (argc >= 1 && isWord (argv[0]))
        deferHalf (x, zyleditor_domain_delayed, argc, argv);
}
ZYL_HOST_VARARGS (domain)

void zyleditor_cursor_delayed (zyleditor* x, t_symbol*, short count, t_atom* argv)
{
    // splitKeyword changes the count through a reference to long, which the short parameter cannot
    // bind to. Moving argv shifts only this function's own pointer.
    long argc = count;
    t_symbol* keyword;
    splitKeyword (argc, argv, keyword);
    // The setter answers a negative number when it refuses the atoms, and then no refresh is
    // marked. "cursor 500" gives 1; "cursor visible" without a value gives -1, as the word arrives
    // as a bare value that is not a number.
    if (zyleditor_set_cursor_property (x, keyword, argc, argv) > 0)
        x->refresh_pending = 1;
}

void zyleditor_cursor (zyleditor* x, long argc, t_atom* argv)
{
    if (argc >= 1)
        deferHalf (x, zyleditor_cursor_delayed, argc, argv);
}
ZYL_HOST_VARARGS (cursor)

void zyleditor_alignviewbounds_delayed (zyleditor* x, t_symbol*, short, t_atom* argv)
{
    zyleditor_set_alignviewbounds (x, atom_getlong (&argv[0]));
}

void zyleditor_alignviewbounds (zyleditor* x, long argc, t_atom* argv)
{
    // The half reads argv[0] without a check of its own, so this test must stay ahead of the
    // deferral.
    if (oneNumber (argc, argv))
        deferHalf (x, zyleditor_alignviewbounds_delayed, argc, argv);
}
ZYL_HOST_VARARGS (alignviewbounds)

//==================================================================================================
// Number and void messages.

namespace
{
void resizeWithWindow (zyleditor* x, const t_atom& value)
{
    zyleditor_resize_with_window (x, toInt (atom_getlong (&value)));
}

void outputValues (zyleditor* x, const t_atom& value)
{
    // Stored as an integer, so a float is truncated: 0.9 becomes 0, which is the same as sending
    // 0.
    x->outputvalues = atom_getlong (&value);
    qelem_set (x->repaint_qelem);
}

void outputMouse (zyleditor* x, const t_atom& value)
{
    x->outputmouse = atom_getlong (&value);
}
} // namespace

// The library-side method checks the number; the host-side one also checks the inlet.
#define ZYL_NUMBER_MESSAGE(name, word, action)                                                                 \
    void zyleditor_##name (zyleditor* x, long argc, t_atom* argv)                                            \
    {                                                                                                          \
        if (numberFirst (x, word, argc, argv))                                                                 \
            action (x, argv[0]);                                                                               \
    }                                                                                                          \
    void _zyleditor_##name##_number (zyleditor* x, t_symbol*, long argc, t_atom* argv)                       \
    {                                                                                                          \
        if (numberFirst (x, word, argc, argv) && atFirstInlet (x, word))                                      \
            action (x, argv[0]);                                                                               \
    }

// The host-side method repeats the number check rather than calling the library-side one. The
// number is tested first, so a missing number at another inlet gives only the number error, and
// the inlet error appears only for an otherwise good message.
ZYL_NUMBER_MESSAGE (resizewithwindow, "resizewithwindow", resizeWithWindow)
ZYL_NUMBER_MESSAGE (outputvalues, "outputvalues", outputValues)
ZYL_NUMBER_MESSAGE (outputmouse, "outputmouse", outputMouse)

void zyleditor_forceredraw_delayed (zyleditor* x, t_symbol*, short, t_atom*)
{
    if (EditorContainer* c = zyleditor_container (x))
    {
        // A view that heard no change of its data since it was last told of one need not read it.
        const juce::MessageManagerLock lock;
        // The predicate may use x->container because zyleditor_container returns null whenever
        // that pointer is null, so this branch is reached only with both present.
        c->redrawViews ([x] (int view) { return x->container->heardChange (view); });
    }
    qelem_set (x->repaint_qelem);
}

void zyleditor_forceredraw (zyleditor* x, long, t_atom*)
{
    deferHalf (x, zyleditor_forceredraw_delayed, 0, nullptr);
}

void _zyleditor_forceredraw_void (zyleditor* x, t_symbol*, long, t_atom*)
{
    // The inlet is tested before zyleditor_forceredraw defers, while the delivery that it belongs
    // to is still going on.
    if (atFirstInlet (x, "forceredraw"))
        zyleditor_forceredraw (x, 0, nullptr);
}

// Other objects of the process reach the box and its container through the two symbols.
void zyleditor_state (zyleditor* x, long, t_atom*)
{
    // Without a container nothing is bound and nothing is sent out: the two symbols exist only as
    // a pair.
    EditorContainer* c = zyleditor_container (x);
    if (c == nullptr)
        return;
    t_atom symbols[2];
    atom_setsym (&symbols[0], stateSymbol (x));
    atom_setsym (&symbols[1], stateSymbol (c));
    // Both symbols are bound before they leave the outlet, so a receiver that looks them up
    // straight away finds the objects. They hold plain pointers that own nothing, so
    // zyleditor_unbind_state has to run before either object is destroyed; otherwise the symbols
    // would lead to freed memory.
    symbols[0].a_w.w_sym->s_thing = (t_object*) x;
    symbols[1].a_w.w_sym->s_thing = (t_object*) c;
    x->state_bound = 1;
    zylext_outlet_varargs (x, 0, 2, symbols);
}

void _zyleditor_state_void (zyleditor* x, t_symbol*, long, t_atom*)
{
    if (atFirstInlet (x, "state"))
        zyleditor_state (x, 0, nullptr);
}

// Call this while the container still exists: its symbol's name is made from its address, and with
// no container the function returns without unbinding anything.
void zyleditor_unbind_state (zyleditor* x)
{
    EditorContainer* c = zyleditor_container (x);
    if (! x->state_bound || c == nullptr)
        return;
    for (const void* bound : { (const void*) x, (const void*) c })
    {
        t_symbol* s = stateSymbol (bound);
        // Cleared only if it still points to this object; a symbol that something else has bound
        // in the meantime is left alone.
        if (s->s_thing == bound)
            s->s_thing = nullptr;
    }
    // A further call then returns early, until "state" binds the symbols again.
    x->state_bound = 0;
}

//==================================================================================================

namespace
{
// Builds both function names from one: opacity with varargs gives zyleditor_opacity and
// _zyleditor_opacity_varargs. A wrong kind names a function that does not exist and fails to
// compile, but the casts hide the signatures, so a changed parameter list would compile and then
// be called wrongly.
#define ZYL_HANDLERS(selector, name, kind)                                                                     \
    {                                                                                                          \
        selector, (zylext_method) zyleditor_##name, (zylext_host_method) _zyleditor_##name##_##kind           \
    }

// The selector is separate from the method's name: "windresize" leads to
// zyleditor_resizewithwindow. Second names such as "infopanel" need entries of their own, as the
// lookup knows nothing of aliases. Selectors are distinct, so the order does not matter.
const zyleditor_message_handlers handlers[] = {
    ZYL_HANDLERS ("persistence", persistence, varargs),
    ZYL_HANDLERS ("infopanel", infopanel, varargs),
    ZYL_HANDLERS ("rangeruler", rangeruler, varargs),
    ZYL_HANDLERS ("ruler", ruler, varargs),
    ZYL_HANDLERS ("domainruler", domainruler, varargs),
    ZYL_HANDLERS ("layout", layout, varargs),
    ZYL_HANDLERS ("split", split, varargs),
    ZYL_HANDLERS ("orientation", orientation, varargs),
    ZYL_HANDLERS ("bgcolor", bgcolor, varargs),
    ZYL_HANDLERS ("foremost", foremost, varargs),
    ZYL_HANDLERS ("domain", domain, varargs),
    ZYL_HANDLERS ("cursor", cursor, varargs),
    ZYL_HANDLERS ("region", region, varargs),
    ZYL_HANDLERS ("dscroll", dscroll, varargs),
    ZYL_HANDLERS ("domainscrollbar", domainscrollbar, varargs),
    ZYL_HANDLERS ("opacity", opacity, varargs),
    ZYL_HANDLERS ("autoupdate", autoupdate, varargs),
    ZYL_HANDLERS ("alignviewbounds", alignviewbounds, varargs),
    ZYL_HANDLERS ("autoviewbounds", autoviewbounds, varargs),
    ZYL_HANDLERS ("tabs", tabs, varargs),
    ZYL_HANDLERS ("tool", tool, varargs),
    ZYL_HANDLERS ("toolbar", toolbar, varargs),
    ZYL_HANDLERS ("windresize", resizewithwindow, number),
    ZYL_HANDLERS ("outputvalues", outputvalues, number),
    ZYL_HANDLERS ("outputmouse", outputmouse, number),
    ZYL_HANDLERS ("forceredraw", forceredraw, void),
    ZYL_HANDLERS ("state", state, void),
};
} // namespace

// Compares text, so the selector need not be an interned symbol's name, but it must not be null.
// The result points into the constant table, stays valid for as long as the code is loaded and
// must not be freed; an unknown selector gives null, which the caller has to test.
const zyleditor_message_handlers* zyleditor_find_setting_handlers (const char* selector)
{
    for (const auto& h : handlers)
        if (std::strcmp (h.selector, selector) == 0)
            return &h;
    return nullptr;
}
