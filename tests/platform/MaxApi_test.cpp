// The Max API stand-in: what externals rely on beyond what zylhost scripts can show.
#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "maxhost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
// The object header comes first, so a Thing pointer also serves as a t_object pointer. Instances
// come from object_alloc as plain memory of sizeof(Thing), with no C++ constructors run, which is
// why the log is a pointer to a vector the test owns. The tests count on the other fields starting
// at zero.
struct Thing {
    t_object ob;
    t_atom_long a;
    t_atom_long b;
    double colour[4];
    long calls;
    std::vector<std::string>* log;
};

t_class* thingClass()
{
    // Registers the class once per program, on first use; later tests share it. Tests that need
    // methods or attributes of their own register a class under another name instead.
    static t_class* c = [] {
        t_class* k = class_new("maxapi.thing", nullptr, nullptr, sizeof(Thing), nullptr, 0, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Thing* newThing(std::vector<std::string>* log = nullptr)
{
    auto* x = static_cast<Thing*>(object_alloc(thingClass()));
    // The log is borrowed: the vector must live until the object is freed or its last callback has
    // run.
    x->log = log;
    return x;
}

std::string attrAttrText(t_object* x, const char* attr, const char* name)
{
    long ac = 0;
    // Starting from null makes the getter allocate the atoms, so they are freed here, as is the
    // text, once it has been copied into s.
    t_atom* av = nullptr;
    if (object_attr_attr_getvalueof(x, gensym(attr), gensym(name), &ac, &av) != MAX_ERR_NONE)
        return "<none>";
    char* t = maxhost_atoms_text(ac, av);
    std::string s = t;
    sysmem_freeptr(t);
    sysmem_freeptr(av);
    return s;
}

// The host's state outlives a single test, so each test starts by draining the queue: a call
// deferred earlier must not land in the next test's log. It also means that the order of the tests
// matters where one closes the view or moves the clock to its end.
class MaxApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        maxhost_init();
        maxhost_patcher();  // as the host starts: the patcher, its view and the help object's class
        maxhost_drain();
        common_symbols_init();  // as an external's ext_main does first
    }
};
}  // namespace

TEST_F(MaxApi, CommonSymbolsAreTheSymbolsOfTheirNames)
{
    const std::pair<t_symbol*, const char*> cases[] = {
        {_sym_nothing, ""}, {_sym_anything, "anything"}, {_sym_atom, "atom"},
        {_sym_attr_modified, "attr_modified"}, {_sym_bang, "bang"}, {_sym_box, "box"},
        {_sym_category, "category"}, {_sym_char, "char"}, {_sym_default, "default"}, {_sym_float, "float"},
        {_sym_float32, "float32"}, {_sym_float64, "float64"}, {_sym_free, "free"}, {_sym_getname, "getname"},
        {_sym_int, "int"}, {_sym_label, "label"}, {_sym_list, "list"}, {_sym_long, "long"},
        {_sym_nobox, "nobox"}, {_sym_object, "object"}, {_sym_paint, "paint"},
        {_sym_patching_rect, "patching_rect"}, {_sym_presentation_rect, "presentation_rect"},
        {_sym_rect, "rect"}, {_sym_save, "save"}, {_sym_sticky_attr, "sticky_attr"}, {_sym_style, "style"},
        {_sym_symbol, "symbol"}};
    // Symbols are interned, so this compares pointers: equal text alone would not pass.
    for (const auto& c : cases)
        EXPECT_EQ(c.first, gensym(c.second)) << c.second;
    EXPECT_EQ(common_symbols_gettable(), zyl_max_common_symbols);
}

TEST_F(MaxApi, AtomsPrintAsTheConsoleDoes)
{
    struct Case {
        t_atom atom;
        const char* text;
    };
    // Small makers for the three atom types, so that a case can hold its atom by value.
    auto l = [](t_atom_long v) { t_atom a; atom_setlong(&a, v); return a; };
    auto f = [](double v) { t_atom a; atom_setfloat(&a, v); return a; };
    auto s = [](const char* v) { t_atom a; atom_setsym(&a, gensym(v)); return a; };
    // A whole float keeps its point ("5."), which tells it from an integer. Others are cut to six
    // significant digits, so 4/7 = 0.5714285... gives 0.571429, and a symbol with a space is
    // quoted so that it still reads as one atom.
    const Case cases[] = {
        {l(-12), "-12"}, {f(5), "5."}, {f(4.0 / 7.0), "0.571429"}, {f(98.0392157), "98.0392"},
        {f(-0.25), "-0.25"}, {f(1e20), "1e+20"}, {s("a b"), "\"a b\""}, {s("ab"), "ab"},
    };
    for (const Case& c : cases) {
        char* t = maxhost_atoms_text(1, &c.atom);
        EXPECT_STREQ(t, c.text);
        sysmem_freeptr(t);
    }
}

TEST_F(MaxApi, AtomGetLongTruncatesTowardZeroAndSaturates)
{
    t_atom a;
    atom_setfloat(&a, 2.7);
    EXPECT_EQ(atom_getlong(&a), 2);
    atom_setfloat(&a, -2.7);
    EXPECT_EQ(atom_getlong(&a), -2);
    // 1e300 is far beyond a 64-bit integer, where a plain C++ cast is undefined; the result must
    // be the largest value instead. A symbol has no number and gives 0.
    atom_setfloat(&a, 1e300);
    EXPECT_EQ(atom_getlong(&a), INT64_MAX);
    atom_setsym(&a, gensym("x"));
    EXPECT_EQ(atom_getlong(&a), 0);
}

namespace {
// Mixes integer, floating and pointer arguments, so that a dispatcher which passes one in the
// wrong place or type shows up in the logged line.
void* mixed(Thing* x, t_atom_long n, double d, t_symbol* s, double e)
{
    x->log->push_back(std::to_string(n) + " " + std::to_string(d) + " " + s->s_name + " " + std::to_string(e));
    return nullptr;
}

// Logs the selector as well as the count, since as the "anything" method it receives messages of
// other names.
void* gimme(Thing* x, t_symbol* s, long argc, t_atom*)
{
    x->log->push_back(std::string(s->s_name) + " " + std::to_string(argc));
    return nullptr;
}

// Notes whether the pointer it got is the object itself, and returns 7 as a marker by which the
// caller can tell that the result came back.
void* cant(Thing* x, void* p, t_atom_long n)
{
    x->log->push_back("cant " + std::to_string(n) + (p == x ? " self" : ""));
    return reinterpret_cast<void*>(7);
}
}  // namespace

TEST_F(MaxApi, TypedMethodsGetTheirArgumentsConverted)
{
    t_class* c = class_new("maxapi.typed", nullptr, nullptr, sizeof(Thing), nullptr, 0, 0);
    class_addmethod(c, reinterpret_cast<method>(mixed), "mixed", A_LONG, A_FLOAT, A_SYM, A_DEFFLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(gimme), "anything", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(cant), "cant", A_CANT, 0);
    class_register(CLASS_NOBOX, c);
    std::vector<std::string> log;
    auto* x = static_cast<Thing*>(object_alloc(c));
    x->log = &log;
    // The atoms are a float, an integer and a symbol for a method declared long, float, symbol,
    // float. So 3.9 becomes 3, 2 becomes 2.0, and the absent fourth argument takes the default 0.
    t_atom av[3];
    atom_setfloat(av, 3.9);  // a float to a long argument is truncated
    atom_setlong(av + 1, 2);
    atom_setsym(av + 2, gensym("s"));
    typedmess(x, gensym("mixed"), 3, av);
    typedmess(x, gensym("cant"), 0, nullptr);  // private: the default method gets it
    // A direct call does reach the private method, with its arguments passed on unconverted; the
    // cast gives 5 the full width that the method reads.
    EXPECT_EQ(object_method(x, gensym("cant"), x, (t_atom_long)5), reinterpret_cast<void*>(7));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "3 2.000000 s 0.000000");
    EXPECT_EQ(log[1], "cant 0");
    EXPECT_EQ(log[2], "cant 5 self");
    object_free(x);
}

TEST_F(MaxApi, StickyCategoriesAndAttributeSettings)
{
    t_class* c = class_new("maxapi.attrs", nullptr, nullptr, sizeof(Thing), nullptr, 0, 0);
    // From here until class_sticky_clear, each attribute declared gets this category. That is why
    // "a" reports 01-First while "b", declared after the clear, has none.
    class_sticky(c, gensym("sticky_attr"), gensym("category"), attribute_new_parse("category", nullptr, 0, "01-First"));
    CLASS_ATTR_LONG(c, "a", 0, Thing, a);
    CLASS_ATTR_LABEL(c, "a", 0, "The A");
    // The quotes keep "Half way" together as one of three names, and the setting must come back
    // with them.
    CLASS_ATTR_ENUMINDEX(c, "a", 0, "Off On \"Half way\"");
    class_sticky_clear(c, gensym("sticky_attr"), gensym("category"));
    CLASS_ATTR_LONG(c, "b", 0, Thing, b);
    CLASS_ATTR_LONG(c, "b", 0, Thing, b);  // declared twice: one attribute
    class_register(CLASS_NOBOX, c);
    auto* x = static_cast<t_object*>(object_alloc(c));
    EXPECT_EQ(attrAttrText(x, "a", "category"), "01-First");
    EXPECT_EQ(attrAttrText(x, "a", "label"), "The A");
    EXPECT_EQ(attrAttrText(x, "a", "style"), "enumindex");
    EXPECT_EQ(attrAttrText(x, "a", "enumvals"), "Off On \"Half way\"");
    EXPECT_EQ(attrAttrText(x, "b", "category"), "<none>");
    // per-instance choices and the disabled flag do not touch the class
    object_attr_addattr_parse(x, "a", "enumvals", gensym("atom"), 0, "X Y");
    EXPECT_EQ(attrAttrText(x, "a", "enumvals"), "X Y");
    // Made after the first instance got its own names, so it shows that the class still hands out
    // the old ones.
    auto* other = static_cast<t_object*>(object_alloc(c));
    EXPECT_EQ(attrAttrText(other, "a", "enumvals"), "Off On \"Half way\"");
    object_attr_setdisabled(x, gensym("a"), 1);
    EXPECT_EQ(object_attr_getdisabled(x, gensym("a")), 1);
    EXPECT_EQ(object_attr_getdisabled(other, gensym("a")), 0);
    object_free(x);
    object_free(other);
}

namespace {
// Takes the place of the default setter, so the field itself is not written and only the log shows
// the call. The attribute is asked for its name, which lets one function serve both "a" and "b";
// -1 would mark a call without atoms.
t_max_err logSetter(Thing* x, t_object* attr, long argc, t_atom* argv)
{
    t_symbol* name = static_cast<t_symbol*>(object_method(attr, gensym("getname")));
    x->log->push_back(std::string(name->s_name) + " " + std::to_string(argc) + " "
                      + std::to_string(argc ? atom_getlong(argv) : -1));
    return MAX_ERR_NONE;
}
}  // namespace

// The class declares a, colour, b, while the dictionary holds b, unknown, a, colour. The expected
// log, b before a, can only come from walking the dictionary. The key "unknown" matches no
// attribute and is passed over.
TEST_F(MaxApi, SavedAttributesReachTheSettersInDictionaryOrder)
{
    t_class* c = class_new("maxapi.restore", nullptr, nullptr, sizeof(Thing), nullptr, 0, 0);
    CLASS_ATTR_LONG(c, "a", 0, Thing, a);
    CLASS_ATTR_ACCESSORS(c, "a", nullptr, logSetter);
    CLASS_ATTR_RGBA(c, "colour", 0, Thing, colour);
    CLASS_ATTR_LONG(c, "b", 0, Thing, b);
    CLASS_ATTR_ACCESSORS(c, "b", nullptr, logSetter);
    class_register(CLASS_NOBOX, c);
    std::vector<std::string> log;
    auto* x = static_cast<Thing*>(object_alloc(c));
    x->log = &log;
    t_dictionary* d = dictionary_new();
    t_atom v[4];
    atom_setlong(v, 5);
    dictionary_appendatoms(d, gensym("b"), 1, v);
    dictionary_appendlong(d, gensym("unknown"), 1);
    dictionary_appendlong(d, gensym("a"), 6);
    // Fills v with 0, 0.25, 0.5 and 2.0. This overwrites the 5 appended for "b", so the log also
    // shows that the dictionary took a copy of the atoms.
    for (int i = 0; i < 4; ++i)
        atom_setfloat(v + i, i == 3 ? 2.0 : 0.25 * i);
    dictionary_appendatoms(d, gensym("colour"), 4, v);
    attr_dictionary_process(x, d);
    EXPECT_EQ(log, (std::vector<std::string>{"b 1 5", "a 1 6"}));
    // the colour setter keeps components in 0..1
    EXPECT_DOUBLE_EQ(x->colour[1], 0.25);
    EXPECT_DOUBLE_EQ(x->colour[3], 1.0);
    object_free(d);
    object_free(x);
}

TEST_F(MaxApi, CriticalTryEnterNeverWaits)
{
    t_critical c = nullptr;
    critical_new(&c);
    critical_enter(c);
    EXPECT_EQ(critical_tryenter(c), MAX_ERR_NONE);  // re-entrant on the holding thread
    critical_exit(c);
    t_max_err other = MAX_ERR_NONE;
    // The lock is still held by the main thread, so the attempt must fail at once; if it waited,
    // join would never return.
    std::thread([&] { other = critical_tryenter(c); }).join();
    EXPECT_NE(other, MAX_ERR_NONE);
    // Gives back the first enter. Both entries have to be undone before another thread can
    // succeed.
    critical_exit(c);
    // The new thread must release what it took itself, since the lock belongs to the thread that
    // holds it.
    std::thread([&] {
        other = critical_tryenter(c);
        if (other == MAX_ERR_NONE)
            critical_exit(c);
    }).join();
    EXPECT_EQ(other, MAX_ERR_NONE);
    critical_free(c);
}

namespace {
void onQelem(Thing* x)
{
    x->log->push_back("qelem");
}

// Without atoms the text is empty, so the logged line ends in a space, as in "second ".
void onDeferred(Thing* x, t_symbol* s, long argc, t_atom* argv)
{
    char* t = maxhost_atoms_text(argc, argv);
    x->log->push_back(std::string(s->s_name) + " " + t);
    sysmem_freeptr(t);
}

// Field a tells the clocks of different objects apart in a shared log; the time is the host's
// virtual time in whole milliseconds.
void onClock(Thing* x)
{
    x->log->push_back("clock " + std::to_string(x->a) + " at " + std::to_string(gettime()));
}
}  // namespace

TEST_F(MaxApi, QueueElementsCoalesceAndDeferredCallsKeepTheirOrderAndAtoms)
{
    std::vector<std::string> log;
    Thing* x = newThing(&log);
    void* q = qelem_new(x, reinterpret_cast<method>(onQelem));
    t_atom a;
    atom_setlong(&a, 1);
    defer_low(x, reinterpret_cast<method>(onDeferred), gensym("first"), 1, &a);
    atom_setlong(&a, 99);  // the call has its own copy
    qelem_set(q);
    qelem_set(q);
    // The thread is joined before anything drains, so the queue order is fixed. Its qelem_set
    // meets an element that is already pending and adds nothing, while its deferred call goes to
    // the back: three sets give one "qelem", between "first" and "second ".
    std::thread([&] { qelem_set(q); defer_low(x, reinterpret_cast<method>(onDeferred), gensym("second"), 0, nullptr); }).join();
    EXPECT_TRUE(log.empty());  // always later, never at once
    maxhost_drain();
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "qelem", "second "}));
    log.clear();
    qelem_set(q);
    // Cancels the pending element; the deferred call is left for object_free to drop. Both ways
    // must leave nothing to run, so the drain returns 0.
    qelem_unset(q);
    defer_low(x, reinterpret_cast<method>(onDeferred), gensym("dropped"), 0, nullptr);
    qelem_free(q);
    object_free(x);  // its deferred calls go with it
    EXPECT_EQ(maxhost_drain(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(MaxApi, ClocksFireInVirtualTimeOrder)
{
    std::vector<std::string> log;
    Thing* x = newThing(&log);
    Thing* y = newThing(&log);
    x->a = 1;
    y->a = 2;
    void* cx = clock_new(x, reinterpret_cast<method>(onClock));
    void* cy = clock_new(y, reinterpret_cast<method>(onClock));
    // Expected times are relative to this, as earlier tests may already have moved the clock.
    double start = maxhost_now();
    clock_fdelay(cx, 30);
    clock_fdelay(cy, 10);
    clock_fdelay(cx, 20);  // replaces the pending firing
    // Passes +10, where cy fires, and stops short of +20, where cx is due after being moved from
    // +30.
    maxhost_advance(15);
    // This would be due at +115, exactly where the next advance ends, so only the unset keeps cy
    // from a second line in the log.
    clock_delay(cy, 100);
    clock_unset(cy);
    maxhost_advance(100);
    long t = static_cast<long>(start);
    EXPECT_EQ(log, (std::vector<std::string>{"clock 2 at " + std::to_string(t + 10),
                                             "clock 1 at " + std::to_string(t + 20)}));
    // The clocks hold pointers to x and y, so they go first.
    freeobject(static_cast<t_object*>(cx));
    freeobject(static_cast<t_object*>(cy));
    object_free(x);
    object_free(y);
}

TEST_F(MaxApi, ListsAndDictionaries)
{
    t_linklist* l = linklist_new();
    Thing* a = newThing();
    Thing* b = newThing();
    linklist_append(l, a);
    linklist_append(l, b);
    EXPECT_EQ(linklist_getsize(l), 2);
    EXPECT_EQ(linklist_chuckobject(l, a), MAX_ERR_NONE);  // taken out, not freed
    EXPECT_EQ(linklist_getindex(l, 0), b);
    EXPECT_EQ(linklist_getindex(l, 5), nullptr);
    // Frees the list but not its members, so b must be freed by hand just like a, which had
    // already been taken out.
    linklist_chuck(l);
    object_free(a);
    object_free(b);

    t_dictionary* d = dictionary_new();
    dictionary_appendlong(d, gensym("k"), 1);
    dictionary_appendsym(d, gensym("s"), gensym("v"));
    dictionary_appendlong(d, gensym("k"), 2);  // replaces in place
    long n = 0;
    t_symbol** keys = nullptr;
    dictionary_getkeys(d, &n, &keys);
    // Three appends leave two keys, and "k" is still first, so setting a key again keeps its
    // place.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(keys[0], gensym("k"));
    // The key array was allocated by dictionary_getkeys and is released by its partner call; the
    // symbols in it are shared and stay.
    dictionary_freekeys(d, n, keys);
    t_atom_long v = 0;
    dictionary_getlong(d, gensym("k"), &v);
    EXPECT_EQ(v, 2);
    object_free(d);
}

TEST_F(MaxApi, SurfacesWrapTheCallersPixelsAndDrawUnscaledWithinBounds)
{
    // The surface refers to this memory, so the vector must neither grow nor go away before src is
    // destroyed. The stride of 16 passed below is 4 pixels of 4 bytes.
    std::vector<uint32_t> pixels(4 * 3, 0xffff0000u);  // opaque red, 4 x 3
    t_jsurface* src = jgraphics_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                              JGRAPHICS_FORMAT_ARGB32, 4, 3, 16, nullptr, nullptr);
    ASSERT_NE(src, nullptr);
    pixels[0] = 0xff0000ffu;  // no copy: the change shows
    t_jsurface* dst = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 10, 10);
    t_jgraphics* g = jgraphics_create(dst);
    // a source rectangle larger than the surface is cut to it
    jgraphics_image_surface_draw(g, src, t_rect{0, 0, 8, 8}, t_rect{1, 1, 8, 8});
    // A null source draws nothing: its target covers (1, 1), which must keep the blue drawn
    // before.
    jgraphics_image_surface_draw(g, nullptr, t_rect{0, 0, 8, 8}, t_rect{0, 0, 8, 8});
    t_jrgba p;
    jgraphics_image_surface_get_pixel(dst, 1, 1, &p);
    EXPECT_DOUBLE_EQ(p.blue, 1.0);
    // The 4 x 3 pixels land at (1, 1) at their own size, so they cover x 1 to 4 and y 1 to 3.
    // Pixel (4, 3) is the last one; (5, 3) and (4, 4) lie just outside, although the target
    // rectangle of 8 x 8 includes them.
    jgraphics_image_surface_get_pixel(dst, 4, 3, &p);
    EXPECT_DOUBLE_EQ(p.red, 1.0);
    jgraphics_image_surface_get_pixel(dst, 5, 3, &p);
    EXPECT_DOUBLE_EQ(p.alpha, 0.0);
    jgraphics_image_surface_get_pixel(dst, 4, 4, &p);
    EXPECT_DOUBLE_EQ(p.alpha, 0.0);
    // a one-pixel border lies on the outer ring, crisp
    t_jrgba grey{0.5, 0.5, 0.5, 1};
    jgraphics_set_source_jrgba(g, &grey);
    jgraphics_rectangle(g, 0, 0, 10, 10);
    jgraphics_stroke(g);
    // The right edge of the path is at x = 10, so the line must lie wholly in column 9, at full
    // opacity, and leave column 8 untouched.
    jgraphics_image_surface_get_pixel(dst, 9, 5, &p);
    // Half of 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(p.red * 255, 128, 1);
    EXPECT_DOUBLE_EQ(p.alpha, 1.0);
    jgraphics_image_surface_get_pixel(dst, 8, 5, &p);
    EXPECT_DOUBLE_EQ(p.alpha, 0.0);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(dst);
    jgraphics_surface_destroy(src);
}

namespace {
// The box header comes first, so the host can treat the object as a t_jbox; the log is borrowed
// from the running test.
struct Box {
    t_jbox box;
    std::vector<std::string>* log;
};

// Logs one line per notification. For attr_modified, data is the attribute that changed and is
// asked for its name; for other messages it is not touched. " self" marks what the box sent
// itself, which tells it from what the view sent.
t_max_err boxNotify(Box* x, t_symbol*, t_symbol* msg, void* sender, void* data)
{
    std::string line = msg->s_name;
    if (msg == gensym("attr_modified"))
        line += std::string(" ") + static_cast<t_symbol*>(object_method(data, gensym("getname")))->s_name;
    if (sender == x)
        line += " self";
    x->log->push_back(line);
    return MAX_ERR_NONE;
}

// Coordinates are cut to integers, so the tests use whole ones.
void boxMouse(Box* x, const char* kind, t_pt pt)
{
    x->log->push_back(std::string(kind) + " " + std::to_string(int(pt.x)) + " " + std::to_string(int(pt.y)));
}

void boxDrag(Box* x, t_object*, t_pt pt, long)
{
    boxMouse(x, "drag", pt);
}

// Registered beside boxDrag under its own message: which of the two is called shows whether the
// host is sending deltas or positions.
void boxDragDelta(Box* x, t_object*, t_pt pt, long)
{
    boxMouse(x, "dragdelta", pt);
}

void* boxNew(t_symbol*, long argc, t_atom* argv);
t_class* s_boxClass = nullptr;
// Read when a box is made. Each test must point it at its own vector first, or a new box would log
// into one that no longer exists.
std::vector<std::string>* s_boxLog = nullptr;
long s_boxFlags = 0;  // what the next box gives jbox_new

void* boxNew(t_symbol*, long argc, t_atom* argv)
{
    auto* x = static_cast<Box*>(object_alloc(s_boxClass));
    jbox_new(&x->box, s_boxFlags, argc, argv);
    // boxNotify and the mouse handlers write through the log without a null check, so it must be
    // set before the first of them is called.
    x->log = s_boxLog;
    jbox_ready(&x->box);
    return x;
}

void boxFree(Box* x)
{
    jbox_free(&x->box);
}

t_class* boxClass()
{
    // The class is built once and kept in s_boxClass, which boxNew needs for its allocation. Tests
    // must therefore call this before asking the host for a "maxapi.box" by name.
    if (!s_boxClass) {
        s_boxClass = class_new("maxapi.box", reinterpret_cast<method>(boxNew), reinterpret_cast<method>(boxFree),
                               sizeof(Box), nullptr, A_GIMME, 0);
        s_boxClass->c_flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(s_boxClass, 0);
        class_addmethod(s_boxClass, reinterpret_cast<method>(boxNotify), "notify", A_CANT, 0);
        class_addmethod(s_boxClass, reinterpret_cast<method>(boxDrag), "mousedrag", A_CANT, 0);
        class_addmethod(s_boxClass, reinterpret_cast<method>(boxDragDelta), "mousedragdelta", A_CANT, 0);
        // Gives a box created without arguments its size; the rectangle test checks the width of
        // 256.
        CLASS_ATTR_DEFAULT(s_boxClass, "patching_rect", 0, "0. 0. 256. 128.");
        class_register(CLASS_BOX, s_boxClass);
    }
    return s_boxClass;
}
}  // namespace

// Before the test that closes the view: mouse events reach boxes only through it.
TEST_F(MaxApi, TheDragDeltaFlagHidesThePointerAndTurnsDragsIntoDeltasUntilSwitchedOff)
{
    std::vector<std::string> log;
    s_boxLog = &log;
    boxClass();
    s_boxFlags = JBOX_MOUSEDRAGDELTA;
    t_object* b = maxhost_new_object(gensym("maxapi.box"), 0, nullptr, nullptr);
    // Put back at once, so that later boxes start without the flag.
    s_boxFlags = 0;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(maxhost_box_flags(b), JBOX_MOUSEDRAGDELTA);

    // Plays a whole press, drag and release, and returns whether the pointer was hidden during the
    // drag. That is read before the release, which must show the pointer again in either mode.
    auto press = [&](double x, double y, double toX, double toY) {
        maxhost_box_mouse(b, "down", x, y, 0);
        maxhost_box_mouse(b, "drag", toX, toY, 0);
        const bool hidden = maxhost_view_pointer_hidden() != 0;
        maxhost_box_mouse(b, "up", toX, toY, 0);
        EXPECT_FALSE(maxhost_view_pointer_hidden());
        return hidden;
    };
    EXPECT_TRUE(press(10, 10, 15, 7));
    jbox_set_mousedragdelta(b, 0);
    EXPECT_FALSE(press(10, 10, 15, 7));
    jbox_set_mousedragdelta(b, 1);
    EXPECT_TRUE(press(20, 20, 18, 26));
    maxhost_free_object(b);
    // In delta mode the drag from (10, 10) to (15, 7) arrives as 5 and -3; with the flag off the
    // same drag arrives as the position 15 7. Switched on again, (20, 20) to (18, 26) gives -2 and
    // 6. Freeing the box adds no line, as it was never attached to anything.
    EXPECT_EQ(log, (std::vector<std::string>{"dragdelta 5 -3", "drag 15 7", "dragdelta -2 6"}));
}

TEST_F(MaxApi, BoxesHearOfTheirRectanglesAndTheViewClosing)
{
    std::vector<std::string> log;
    s_boxLog = &log;
    boxClass();

    t_object* b = maxhost_new_object(gensym("maxapi.box"), 0, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    t_rect r;
    jbox_get_patching_rect(b, &r);
    EXPECT_EQ(r.width, 256);
    // A new box starts with a redraw requested. Passing 1 also clears the request, so asking again
    // gives false; the 0 used further down only looks.
    EXPECT_TRUE(maxhost_box_redraw_requested(b, 1));
    EXPECT_FALSE(maxhost_box_redraw_requested(b, 1));
    t_object* view = jpatcher_get_firstview(maxhost_patcher());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(object_classname(view), gensym("patcherview"));
    // Attached to itself and to the view, the box hears of both through boxNotify.
    object_attach_byptr_register(b, b, CLASS_BOX);
    object_attach_byptr(b, view);
    r.width = 100;
    jbox_set_patching_rect(b, &r);
    EXPECT_TRUE(maxhost_box_redraw_requested(b, 0));
    jbox_set_presentation_rect(b, &r);
    // the view keeps the last cursor a box set
    jmouse_setcursor(view, b, JMOUSE_CURSOR_RESIZE_LEFTRIGHT);
    EXPECT_EQ(maxhost_view_cursor(), JMOUSE_CURSOR_RESIZE_LEFTRIGHT);
    // Changes the view's rect attribute, which reaches the box as "attr_modified rect" without "
    // self".
    maxhost_view_set_rect(0, 0, 300, 200);
    long ac = 0;
    t_atom* av = nullptr;
    object_attr_getvalueof(view, gensym("rect"), &ac, &av);
    ASSERT_EQ(ac, 4);
    EXPECT_EQ(atom_getlong(av + 2), 300);
    sysmem_freeptr(av);
    maxhost_view_close();
    EXPECT_EQ(jpatcher_get_firstview(maxhost_patcher()), nullptr);
    maxhost_free_object(b);
    // The first two lines come from the box's own rectangles and the third from the view's. Then
    // "free" is the view closing and "free self" the box, so the view must close while the box
    // still exists.
    EXPECT_EQ(log, (std::vector<std::string>{"attr_modified patching_rect self", "attr_modified presentation_rect self",
                                             "attr_modified rect", "free", "free self"}));
}

namespace {
// Arms its own clock again with no delay from inside the callback, so virtual time alone would
// never get past this moment. The callback receives only the object, so field b carries the clock
// pointer as an integer.
void rearmAtOnce(Thing* x)
{
    ++x->calls;
    clock_fdelay(reinterpret_cast<void*>(x->b), 0);
}
}  // namespace

TEST_F(MaxApi, AClockThatKeepsRearmingItselfAtOnceCannotHangTheHost)
{
    Thing* x = newThing();
    void* c = clock_new(x, reinterpret_cast<method>(rearmAtOnce));
    // Has to be set before the clock first fires, since the callback uses it unchecked.
    x->b = reinterpret_cast<t_atom_long>(c);
    double start = maxhost_now();
    clock_fdelay(c, 5);
    maxhost_advance(10);
    // The clock first fires at +5 and then again and again at that time. The bounds leave the
    // host's exact limit open: it must allow many firings, yet give up and still bring the time to
    // +10.
    EXPECT_GT(x->calls, 1000);
    EXPECT_LE(x->calls, 100000);
    EXPECT_EQ(maxhost_now(), start + 10);
    long before = x->calls;
    maxhost_advance(0);  // still pending: it fires again on the next advance
    EXPECT_GT(x->calls, before);
    // The clock is pending once more, so it is stopped before it and its object are freed.
    clock_unset(c);
    freeobject(static_cast<t_object*>(c));
    object_free(x);
}

namespace {
std::vector<std::string>* s_quitLog = nullptr;

void quitTask(void* arg)
{
    s_quitLog->push_back(static_cast<const char*>(arg));
}

std::vector<std::string>* s_purgeLog = nullptr;

// Receives a dropped call in place of its method; the selector and atom count are enough to
// recognise it.
void purgeHook(void*, method, t_symbol* s, long argc, t_atom*)
{
    s_purgeLog->push_back(std::string(s->s_name) + " " + std::to_string(argc));
}
}  // namespace

TEST_F(MaxApi, HostServicesAreRecorded)
{
    // a help request goes through a "pcontrol" instance
    t_object* pc = static_cast<t_object*>(newinstance(gensym("pcontrol"), 0, nullptr));
    ASSERT_NE(pc, nullptr);
    t_atom a;
    atom_setsym(&a, gensym("zyl.editor"));
    typedmess(pc, gensym("help"), 1, &a);
    ASSERT_NE(maxhost_last_help(), nullptr);
    EXPECT_STREQ(maxhost_last_help(), "zyl.editor");
    freeobject(pc);

    // deferred calls dropped with their object reach the purge hook, with their atoms
    std::vector<std::string> purged;
    s_purgeLog = &purged;
    maxhost_set_defer_purge_hook(purgeHook);
    Thing* x = newThing();
    t_atom two[2];
    atom_setlong(two, 1);
    atom_setlong(two + 1, 2);
    defer_low(x, reinterpret_cast<method>(onDeferred), gensym("late"), 2, two);
    object_free(x);
    // The hook writes to a vector local to this test, so it must not stay installed.
    maxhost_set_defer_purge_hook(nullptr);
    EXPECT_EQ(purged, (std::vector<std::string>{"late 2"}));
    EXPECT_EQ(maxhost_drain(), 0);

    // quit tasks run once, in installation order
    std::vector<std::string> quits;
    s_quitLog = &quits;
    quittask_install(reinterpret_cast<method>(quitTask), const_cast<char*>("first"));
    quittask_install(reinterpret_cast<method>(quitTask), const_cast<char*>("second"));
    maxhost_quit();
    // The second quit finds no tasks left, so each name appears once.
    maxhost_quit();
    EXPECT_EQ(quits, (std::vector<std::string>{"first", "second"}));
}

// Last: it takes the virtual clock to its end.
TEST_F(MaxApi, NoNumberReachesABoxOrTheClockUndefined)
{
    // a side below 1 or not a number is 1, a corner that is not finite is 0
    std::vector<std::string> log;
    s_boxLog = &log;
    boxClass();
    t_object* b = maxhost_new_object(gensym("maxapi.box"), 0, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    // One bad value of each kind: both corners become 0, and both sides, not a number and
    // negative, become 1.
    t_rect r{NAN, -INFINITY, NAN, -5};
    jbox_set_patching_rect(b, &r);
    jbox_get_patching_rect(b, &r);
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}), (std::vector<double>{0, 0, 1, 1}));
    maxhost_free_object(b);

    // a time that is not a number is the start; time stops at its end, which gettime still holds
    Thing* x = newThing(&log);
    void* c = clock_new(x, reinterpret_cast<method>(onClock));
    long now = gettime();
    clock_fset(c, NAN);
    // The start of time is already past, so the clock fires straight away and logs the present
    // time, not 0. The second argument limits the firings, and the result is how many took place.
    EXPECT_EQ(maxhost_advance_to(maxhost_now(), 10), 1);
    clock_fdelay(c, INFINITY);
    // 1e300 lies past the end of time, so the time stops there; the clock is due at that point but
    // may not fire.
    EXPECT_EQ(maxhost_advance_to(1e300, 0), 0);  // no firing left: the clock waits, the time moves on
    EXPECT_EQ(maxhost_now(), MAXHOST_END_OF_TIME);
    EXPECT_EQ(maxhost_advance_to(INFINITY, 10), 1);
    // The last time is 2^63 - 1024, the largest double below 2^63, so it still fits a signed
    // 64-bit integer.
    EXPECT_EQ(log, (std::vector<std::string>{"clock 0 at " + std::to_string(now),
                                             "clock 0 at 9223372036854774784"}));
    freeobject(static_cast<t_object*>(c));
    object_free(x);
}
