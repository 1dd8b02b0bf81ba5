// A test external for the simulated patcher: a box that echoes what it gets on its outlet,
// with attributes in categories, a clock, a queue element, deferred calls and a painted
// rectangle.
#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"
#include "jgraphics.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {
// Registers a box class and a plain class whose methods report nearly everything that reaches
// them, so a test can read the host's behaviour from an outlet or the console. Messages, mouse and
// key events come in through the methods bound in echotest_main, and most leave through out(),
// which puts a selector word before the atoms. Clock, queue element, timer and deferred call are
// armed by one message and report later from their own callbacks. The attributes live directly in
// the instance record, which echoNew fills with defaults before the saved dictionary is applied.
// The class pointers set at registration are what the constructors allocate from, so registration
// must come first.
struct Echo;
// A JUCE timer that fires once, in real time, as the product's own timers run.
struct OneShot : juce::Timer {
    explicit OneShot(Echo* owner) : x(owner) {}
    void timerCallback() override;
    Echo* x;
};

// The t_jbox must stay the first member, since the host uses a pointer to this record as a pointer
// to its box. The CLASS_ATTR_ macros reach the attribute fields by offset, so a field's type and
// array size must agree with its registration.
struct Echo {
    t_jbox box;
    void* outlet;
    void* clock;
    void* qelem;
    // Counts runs of the queue element, not sets, so a test can see how many sets were merged.
    long qelemRuns;
    t_atom_long count;
    double gain;
    float level;
    t_symbol* label;
    double color[4];
    long mode;
    t_symbol* flavour;
    long hidden;
    // How many entries of points are in use, at most 8.
    long pointsCount;
    t_atom_long points[8];
    OneShot* timer;
};

t_class* s_class = nullptr;

void out(Echo* x, const char* selector, long argc, t_atom* argv)
{
    outlet_anything(x->outlet, gensym(selector), static_cast<short>(argc), argv);
}

void outLongs(Echo* x, const char* selector, std::initializer_list<t_atom_long> values)
{
    // Room for eight values; a caller with a longer list needs a larger array here.
    t_atom a[8];
    long n = 0;
    for (t_atom_long v : values)
        atom_setlong(a + n++, v);
    out(x, selector, n, a);
}

void onClock(Echo* x)
{
    outLongs(x, "tick", {gettime()});
}

void OneShot::timerCallback()
{
    // A juce::Timer repeats until stopped, so this makes it fire once. Stopping before the output
    // matters: a "timer" message sent back by whatever the outlet reaches can start it again
    // without being cancelled here.
    stopTimer();
    out(x, "timer", 0, nullptr);
}

void onQelem(Echo* x)
{
    // The increment comes first, so the first run reports 1.
    outLongs(x, "qelem", {++x->qelemRuns});
}

void onDeferred(Echo* x, t_symbol* s, short argc, t_atom* argv)
{
    // The deferred half runs on the main thread, with its own copy of the atoms.
    t_atom a[16];
    // The thread word and the selector take two of the sixteen places, so at most 14 of the
    // deferred atoms are passed on and the rest are dropped.
    long n = 0;
    atom_setsym(a + n++, gensym(systhread_ismainthread() ? "main" : "other"));
    atom_setsym(a + n++, s);
    for (long i = 0; i < argc && n < 16; ++i)
        a[n++] = argv[i];
    out(x, "deferred", n, a);
}

void echoInt(Echo* x, t_atom_long n)
{
    outlet_int(x->outlet, n);
}

void echoFloat(Echo* x, double f)
{
    outlet_float(x->outlet, f);
}

void echoList(Echo* x, t_symbol* s, long argc, t_atom* argv)
{
    outlet_list(x->outlet, s, static_cast<short>(argc), argv);
}

void echoBang(Echo* x)
{
    outlet_bang(x->outlet);
}

void echoAnything(Echo* x, t_symbol* s, long argc, t_atom* argv)
{
    out(x, s->s_name, argc, argv);
}

void tick(Echo* x, t_atom_long ms)
{
    // Setting a clock that is already waiting moves its time, so two quick "tick" messages give
    // one output.
    clock_fdelay(x->clock, static_cast<double>(ms));
}

void stop(Echo* x)
{
    clock_unset(x->clock);
}

void timer(Echo* x, t_atom_long ms)
{
    // Clamps before narrowing to int, so a large value cannot wrap: 0 becomes 1 ms and 2000000
    // becomes 1000000 ms. Starting a running timer restarts its countdown.
    x->timer->startTimer(static_cast<int>(std::clamp<t_atom_long>(ms, 1, 1000000)));
}

// Sets coalesce until the element runs, so more than a few sets show nothing new: at most 1000.
void poke(Echo* x, t_atom_long times)
{
    // A bare "poke" arrives as 0, by way of A_DEFLONG, and sets nothing.
    for (t_atom_long i = 0; i < times && i < 1000; ++i)
        qelem_set(x->qelem);
}

void later(Echo* x, t_symbol* s, long argc, t_atom* argv)
{
    // defer_low queues the call even when already on the main thread, so there "queued" leaves the
    // outlet before "deferred". It keeps its own copy of the atoms, which lets argv go once this
    // returns.
    defer_low(x, reinterpret_cast<method>(onDeferred), s, static_cast<short>(argc), argv);
    t_atom where;
    atom_setsym(&where, gensym(systhread_ismainthread() ? "main" : "other"));
    out(x, "queued", 1, &where);
}

void say(Echo* x, t_symbol* s, long argc, t_atom* argv)
{
    char* text = nullptr;
    long size = 0;
    // With a null pointer and zero size passed in, atom_gettext allocates the text itself, and
    // this method has to free it at the end.
    atom_gettext(argc, argv, &size, &text, 0);
    const char* t = text ? text : "";
    // One method serves four messages, and the selector picks the console call; "plainpost"
    // matches none of the tests and reaches the last branch. The text is passed through "%s" so
    // that a percent sign in it is printed and not read as a format.
    if (s == gensym("error"))
        object_error(&x->box.b_ob, "%s", t);
    else if (s == gensym("warn"))
        object_warn(&x->box.b_ob, "%s", t);
    else if (s == gensym("post"))
        object_post(&x->box.b_ob, "%s", t);
    else
        post("%s", t);
    sysmem_freeptr(text);
}

void tell(Echo* x, t_symbol* msg)
{
    // The symbol serves as both the message and its data, so whatever is attached to this box
    // receives it twice.
    object_notify(x, msg, msg);
}

void self(Echo* x)
{
    t_atom a[2];
    atom_setobj(a, x);
    atom_setobj(a + 1, x->clock);
    out(x, "self", 2, a);
}

void resolve(Echo* x, t_symbol* name)
{
    t_atom a;
    // s_thing is whatever object is bound to the symbol, and null when nothing is; either way it
    // is sent on as an object atom.
    atom_setobj(&a, name->s_thing);
    out(x, "resolved", 1, &a);
}

// Takes JUCE's message-thread lock, as a handler that touches components would.
void mmlock(Echo* x)
{
    // The lock lasts until the method returns, so the output below is also sent while holding it.
    // On the message thread it is gained at once; on another thread the constructor waits for the
    // message thread.
    juce::MessageManagerLock lock;
    t_atom a[2];
    atom_setsym(a, gensym(systhread_ismainthread() ? "main" : "other"));
    atom_setlong(a + 1, lock.lockWasGained() ? 1 : 0);
    out(x, "mmlock", 2, a);
}

void dragdelta(Echo* x, t_atom_long on)
{
    jbox_set_mousedragdelta(&x->box.b_ob, on);
}

void paint(Echo* x, t_object* view)
{
    object_attach_byptr(x, view);  // to hear of the view's changes and its closing
    auto* g = reinterpret_cast<t_jgraphics*>(patcherview_get_jgraphics(view));
    t_rect r;
    jbox_get_rect_for_view(&x->box.b_ob, view, &r);
    t_jrgba fill{x->color[0], x->color[1], x->color[2], x->color[3]};
    jgraphics_set_source_jrgba(g, &fill);
    // The origin is 0, 0 because drawing is relative to the box; only the size is taken from the
    // view's rectangle.
    jgraphics_rectangle(g, 0, 0, r.width, r.height);
    jgraphics_fill(g);
    t_jrgba border{0.5, 0.5, 0.5, 1};
    jgraphics_set_source_jrgba(g, &border);
    // Filling uses up the path, so the rectangle is laid down again for the stroke.
    jgraphics_rectangle(g, 0, 0, r.width, r.height);
    jgraphics_stroke(g);
}

void mouseReport(Echo* x, const char* kind, t_pt pt, long modifiers)
{
    t_atom a[4];
    atom_setsym(a, gensym(kind));
    atom_setfloat(a + 1, pt.x);
    atom_setfloat(a + 2, pt.y);
    atom_setlong(a + 3, modifiers);
    out(x, "mouse", 4, a);
}

// Each use makes one handler with the signature the host expects for mouse events, differing only
// in the word it reports.
#define ECHO_MOUSE(name, kind) \
    void name(Echo* x, t_object*, t_pt pt, long modifiers) { mouseReport(x, kind, pt, modifiers); }
ECHO_MOUSE(mouseDown, "down")
ECHO_MOUSE(mouseDrag, "drag")
ECHO_MOUSE(mouseUp, "up")
ECHO_MOUSE(mouseMove, "move")
ECHO_MOUSE(mouseEnter, "enter")
ECHO_MOUSE(mouseLeave, "leave")
ECHO_MOUSE(mouseDouble, "dblclick")
ECHO_MOUSE(mouseDragDelta, "dragdelta")

void mouseWheel(Echo* x, t_object*, t_pt pt, long modifiers, double dx, double dy)
{
    t_atom a[5];
    atom_setfloat(a, pt.x);
    atom_setfloat(a + 1, pt.y);
    atom_setfloat(a + 2, dx);
    atom_setfloat(a + 3, dy);
    atom_setlong(a + 4, modifiers);
    out(x, "wheel", 5, a);
}

long key(Echo* x, t_object*, long keycode, long modifiers, long textcharacter)
{
    outLongs(x, "key", {keycode, modifiers, textcharacter});
    // Nonzero tells the host that the key was handled here.
    return 1;
}

t_max_err notify(Echo* x, t_symbol* s, t_symbol* msg, void* sender, void* data)
{
    // Notifications from the box itself are not echoed, only those from objects it is attached to,
    // such as the views attached in paint. Both sorts still go on to jbox_notify below.
    if (sender != x) {
        t_atom a[3];
        long n = 0;
        atom_setsym(a + n++, object_classname(sender));
        atom_setsym(a + n++, msg);
        // For this message the data is the attribute object, so its name can be asked for and
        // becomes a third atom.
        if (msg == gensym("attr_modified"))
            atom_setsym(a + n++, static_cast<t_symbol*>(object_method(data, gensym("getname"))));
        out(x, "heard", n, a);
    }
    return jbox_notify(&x->box, s, msg, sender, data);
}

long stdargs(t_dictionary* d, t_symbol*, long argc, t_atom* argv)
{
    // The rectangle is taken whole or not at all: "10 20 40 30" becomes the patching_rect, while a
    // symbol among the first four arguments leaves the dictionary untouched.
    if (d && argc >= 4) {
        for (int i = 0; i < 4; ++i)
            if (argv[i].a_type != A_LONG && argv[i].a_type != A_FLOAT)
                return 0;
        dictionary_appendatoms(d, gensym("patching_rect"), 4, argv);
    }
    return 0;
}

// A custom setter that keeps the gain within 0..10 and says so.
t_max_err setGain(Echo* x, t_object*, long argc, t_atom* argv)
{
    if (argc < 1)
        return MAX_ERR_GENERIC;
    double g = atom_getfloat(argv);
    // For example -2 is stored as 0, 3.5 as 3.5 and 12 as 10.
    x->gain = g < 0 ? 0 : g > 10 ? 10 : g;
    object_post(&x->box.b_ob, "gain %g", x->gain);
    return MAX_ERR_NONE;
}

// A custom getter that reports the level doubled.
t_max_err getLevel(Echo* x, t_object*, long* argc, t_atom** argv)
{
    // A null *argv asks the getter to allocate, and the caller then owns the atom; otherwise the
    // caller's own memory is filled.
    if (!*argv)
        *argv = reinterpret_cast<t_atom*>(sysmem_newptr(sizeof(t_atom)));
    *argc = 1;
    // Only the reported value is doubled: a stored 0.25 reads as 0.5. The setter is the standard
    // one, so setting back a value just read doubles the field.
    atom_setfloat(*argv, x->level * 2.0);
    return MAX_ERR_NONE;
}

void* echoNew(t_symbol*, long argc, t_atom* argv)
{
    t_dictionary* d = object_dictionaryarg(argc, argv);
    auto* x = static_cast<Echo*>(object_alloc(s_class));
    if (!x)
        return nullptr;
    jbox_new(&x->box, 0, argc, argv);
    x->box.b_firstin = &x->box.b_ob;
    x->outlet = outlet_new(x, nullptr);
    x->clock = clock_new(x, reinterpret_cast<method>(onClock));
    x->qelem = qelem_new(x, reinterpret_cast<method>(onQelem));
    x->timer = new OneShot(x);
    // Defaults go in before attr_dictionary_process, so that values saved with the patcher replace
    // them. The gain passes through setGain there, which clamps and posts it.
    x->gain = 1;
    x->label = gensym("none");
    x->flavour = gensym("sweet");
    x->color[0] = 0;
    x->color[1] = 0;
    x->color[2] = 1;
    x->color[3] = 1;
    attr_dictionary_process(x, d);
    // Comes last, when the outlet, callbacks and attributes are in place, because the box may be
    // drawn from here on.
    jbox_ready(&x->box);
    return x;
}

void echoFree(Echo* x)
{
    // The timer, clock and queue element all hold a pointer to x, so they go before the box itself
    // is torn down.
    delete x->timer;
    clock_unset(x->clock);
    freeobject(static_cast<t_object*>(x->clock));
    qelem_free(x->qelem);
    jbox_free(&x->box);
}
// A plain object (no box) that posts its creation arguments and answers "bang" only.
struct Plain {
    t_object ob;
    void* outlet;
};

t_class* s_plain = nullptr;

void* plainNew(t_symbol* s, long argc, t_atom* argv)
{
    auto* x = static_cast<Plain*>(object_alloc(s_plain));
    x->outlet = outlet_new(x, nullptr);
    char* text = nullptr;
    long size = 0;
    atom_gettext(argc, argv, &size, &text, 0);
    // The creating symbol is printed first, then the argument count and the arguments as one text.
    object_post(&x->ob, "%s made with %ld args: %s", s->s_name, argc, text ? text : "");
    sysmem_freeptr(text);
    return x;
}

void plainFree(Plain* x)
{
    object_post(&x->ob, "freed");
}

void plainBang(Plain* x)
{
    outlet_bang(x->outlet);
}
}  // namespace

extern "C" void echotest_main(void*)
{
    common_symbols_init();
    s_plain = class_new("echoplain", reinterpret_cast<method>(plainNew), reinterpret_cast<method>(plainFree),
                        sizeof(Plain), nullptr, A_GIMME, 0);
    class_addmethod(s_plain, reinterpret_cast<method>(plainBang), "bang", 0);
    // CLASS_NOBOX registers it apart from the box classes, so it is created by name from code and
    // not typed into a patcher.
    class_register(CLASS_NOBOX, s_plain);

    t_class* c = class_new("echotest", reinterpret_cast<method>(echoNew), reinterpret_cast<method>(echoFree),
                           sizeof(Echo), nullptr, A_GIMME, 0);
    // Asks the host to pass the box's dictionary at creation, which echoNew picks up with
    // object_dictionaryarg.
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, reinterpret_cast<method>(paint), "paint", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(stdargs), "stdargs", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(notify), "notify", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseDown), "mousedown", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseDrag), "mousedrag", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseUp), "mouseup", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseMove), "mousemove", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseEnter), "mouseenter", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseLeave), "mouseleave", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseDouble), "mousedoubleclick", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseDragDelta), "mousedragdelta", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(mouseWheel), "mousewheel", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(key), "key", A_CANT, 0);

    class_addmethod(c, reinterpret_cast<method>(echoInt), "int", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(echoFloat), "float", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(echoList), "list", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(echoBang), "bang", 0);
    class_addmethod(c, reinterpret_cast<method>(echoAnything), "anything", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(tick), "tick", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(stop), "stop", 0);
    class_addmethod(c, reinterpret_cast<method>(timer), "timer", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(poke), "poke", A_DEFLONG, 0);
    class_addmethod(c, reinterpret_cast<method>(later), "later", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(say), "error", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(say), "warn", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(say), "post", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(say), "plainpost", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(tell), "tell", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(self), "self", 0);
    class_addmethod(c, reinterpret_cast<method>(resolve), "resolve", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(dragdelta), "dragdelta", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(mmlock), "mmlock", 0);
    // The same function as "self", but A_CANT keeps this name from being sent by a patcher
    // message.
    class_addmethod(c, reinterpret_cast<method>(self), "private", A_CANT, 0);

    CLASS_ATTR_DEFAULT(c, "patching_rect", 0, "0. 0. 40. 30.");

    // Applies to each attribute defined until the matching clear, here count, gain, level and
    // label.
    CLASS_STICKY_CATEGORY(c, 0, "Basics");
    CLASS_ATTR_LONG(c, "count", 0, Echo, count);
    CLASS_ATTR_LABEL(c, "count", 0, "Count");
    CLASS_ATTR_SAVE(c, "count", 0);
    CLASS_ATTR_DOUBLE(c, "gain", 0, Echo, gain);
    // A null accessor keeps the standard one, so gain has a custom setter only and level a custom
    // getter only.
    CLASS_ATTR_ACCESSORS(c, "gain", nullptr, setGain);
    CLASS_ATTR_SAVE(c, "gain", 0);
    CLASS_ATTR_FLOAT(c, "level", 0, Echo, level);
    CLASS_ATTR_ACCESSORS(c, "level", getLevel, nullptr);
    CLASS_ATTR_SYM(c, "label", 0, Echo, label);
    CLASS_ATTR_SAVE(c, "label", 0);
    CLASS_STICKY_CATEGORY_CLEAR(c);

    CLASS_STICKY_CATEGORY(c, 0, "Look");
    CLASS_ATTR_RGBA(c, "color", 0, Echo, color);
    CLASS_ATTR_SAVE(c, "color", 0);
    CLASS_ATTR_LONG(c, "mode", 0, Echo, mode);
    // Stores the index of the choice, 0 for Off and 1 for On, whereas flavour below stores the
    // symbol itself.
    CLASS_ATTR_ENUMINDEX(c, "mode", 0, "Off On");
    CLASS_ATTR_SAVE(c, "mode", 0);
    CLASS_ATTR_SYM(c, "flavour", 0, Echo, flavour);
    // The inner quotes keep "very bitter" together, which makes three choices.
    CLASS_ATTR_ENUM(c, "flavour", 0, "sweet sour \"very bitter\"");
    CLASS_ATTR_LONG_VARSIZE(c, "points", 0, Echo, points, pointsCount, 8);
    CLASS_ATTR_SAVE(c, "points", 0);
    CLASS_STICKY_CATEGORY_CLEAR(c);

    CLASS_ATTR_LONG(c, "hidden", ATTR_SET_OPAQUE_USER | ATTR_GET_OPAQUE_USER, Echo, hidden);
    CLASS_ATTR_INVISIBLE(c, "hidden", 0);

    class_register(CLASS_BOX, c);
    s_class = c;
}
