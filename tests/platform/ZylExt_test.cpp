// The Max layer of the zyl stand-in, driven through the Max stand-in as the patcher drives it.
#include "maxhost.h"
#include "zyl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Registers a small external class whose handlers do nothing but log, has the host create one
// instance per test, and checks what passes through it. Input goes in by typedmess and ends in the
// global received list; output comes back through two host sinks into the fixture's sent and
// posted lists. The class is registered once and shared by the tests, while the lists start empty
// for each one. An instance needs maxext_init_raw, then maxext_init_finalize, and at the end
// maxext_delete before its memory is freed.
struct TestRecord {
    // Has to stay the first member: the tests cast a record's address to t_object* and hand the
    // same address to the library calls.
    zylext z;
    long extra;
};

// One logged handler call; via names the handler that ran, which the selector alone would not
// tell.
struct Received {
    void* record;
    std::string selector;
    long argc;
    std::string via;
};
// Global because the handlers are plain functions that get no pointer to the fixture; SetUp
// empties it before the instance is made.
std::vector<Received> received;

// Serves both "hello" and "reset", so either one is logged as "varargs". A null selector is logged
// as an empty string.
void hostVarargs(void* record, t_symbol* s, long argc, t_atom*)
{
    received.push_back({record, s ? s->s_name : "", argc, "varargs"});
}

void hostNumber(void* record, t_symbol* s, long argc, t_atom*)
{
    received.push_back({record, s ? s->s_name : "", argc, "number"});
}

void hostDefault(void* record, t_symbol* s, long argc, t_atom*)
{
    received.push_back({record, s ? s->s_name : "", argc, "default"});
}

// Leaves no trace in received, so a message sent here instead of to its host method would show up
// as a missing entry. Its address is also compared with the one the class stored.
void libraryHello(void*, long, t_atom*) {}

void* testNew(t_symbol*, long argc, t_atom* argv)
{
    zylext_class* cls = zylext_class_get_by_name(gensym("zyltest.ext"));
    auto* x = static_cast<TestRecord*>(object_alloc(maxext_class_get_maxclass(cls)));
    // The patcher is read from the s_thing of the #P symbol, so it is known only if the host has
    // bound that symbol when the box is created. InstanceHeaderIsSetUp relies on this when it
    // compares the record's patcher with the host's.
    maxext_init_raw(x, cls, maxext_sym_hash_P->s_thing, nullptr);
    maxext_init_finalize(x, argc, argv);
    return x;
}

// Releases the library's part only; the record's memory belongs to whoever frees the object.
void testFree(TestRecord* x)
{
    maxext_delete(x);
}

// The static initialiser runs on the first call, and later calls return the same pointer. That
// lets SetUp and the tests call this freely without registering the name twice.
zylext_class* testClass()
{
    static zylext_class* cls = [] {
        zyllib_init();
        // The size is that of the whole record, not of zylext, because object_alloc reserves what
        // the class states.
        zylext_class* c = maxext_class_init(gensym("zyltest.ext"), sizeof(TestRecord),
                                            reinterpret_cast<method>(testNew), reinterpret_cast<method>(testFree));
        zylext_class_descr(c, "Test external", "An external of the tests.");
        maxext_class_message(c, "hello", zylext_pseudoclass_varargs, libraryHello, hostVarargs, "say hello");
        maxext_class_message(c, "count", qor_number_class, nullptr, hostNumber, "count");
        maxext_class_message(c, "reset", qor_void_class, nullptr, hostVarargs, "reset");
        // A selector without a declaration of its own reaches hostDefault only through this
        // branch. ArgumentClassesTypeInlets asserts the equality, and MessagesReachTheHostMethods
        // needs it for "somethingelse".
        if (zylext_pseudoclass_varargs == zylext_pseudoclass_anything)
            maxext_class_set_default_method(c, hostDefault);
        zylext_class_inlet(c, 0, zylext_pseudoclass_varargs, "");
        zylext_class_outlet(c, 0, nullptr, "test outlet");
        maxext_class_init_finalize(c, maxext_class_get_maxclass(c));
        return c;
    }();
    return cls;
}

// One message seen at an outlet. The atoms are copied, so they can be checked after the sender's
// array has changed or gone.
struct Sent {
    t_object* owner;
    long outlet;
    std::string selector;
    std::vector<t_atom> atoms;
};

struct Posted {
    t_object* source;
    int kind;
    std::string text;
};

// Holds one host-made instance and collects what it sends and posts.
class ZylExtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        maxhost_init();
        testClass();
        received.clear();
        // The sinks are lambdas without captures, so they can pass as plain function pointers; the
        // fixture travels as the context argument instead. Both are set before the instance
        // exists, so output during its creation would be recorded too.
        maxhost_set_outlet_sink(
            [](void* ctx, t_object* owner, long outlet, t_symbol* s, long argc, const t_atom* argv) {
                static_cast<ZylExtTest*>(ctx)->sent.push_back({owner, outlet, s->s_name, {argv, argv + argc}});
            },
            this);
        maxhost_set_console_sink(
            [](void* ctx, t_object* source, int kind, const char* text) {
                static_cast<ZylExtTest*>(ctx)->posted.push_back({source, kind, text});
            },
            this);
        record = reinterpret_cast<TestRecord*>(maxhost_new_object(gensym("zyltest.ext"), 0, nullptr, nullptr));
        ASSERT_NE(record, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp failed, and then record is null.
        if (record)
            maxhost_free_object(reinterpret_cast<t_object*>(record));
        // The host would otherwise keep a pointer to a fixture that is about to be destroyed.
        maxhost_set_outlet_sink(nullptr, nullptr);
        maxhost_set_console_sink(nullptr, nullptr);
    }

    TestRecord* record = nullptr;
    std::vector<Sent> sent;
    std::vector<Posted> posted;
};

TEST_F(ZylExtTest, ClassKeepsWhatItDeclares)
{
    zylext_class* cls = testClass();
    EXPECT_EQ(zylext_class_get_by_name(gensym("zyltest.ext")), cls);
    EXPECT_EQ(zylext_class_get_by_name(gensym("zyltest.unknown")), nullptr);
    EXPECT_EQ(class_findbyname(CLASS_BOX, gensym("zyltest.ext")), maxext_class_get_maxclass(cls));
    EXPECT_STREQ(zylext_class_get_description(cls, 0), "Test external");
    EXPECT_STREQ(zylext_class_get_description(cls, 1), "An external of the tests.");
    EXPECT_EQ(cls->inlet_count, 1);
    EXPECT_EQ(cls->inlets[0].cls, zylext_pseudoclass_varargs);
    EXPECT_EQ(cls->list_mode, 0);
    EXPECT_EQ(cls->outlet_count, 1);

    const zylext_message* hello = zylext_class_get_message(cls, gensym("hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->argument_class, zylext_pseudoclass_varargs);
    EXPECT_EQ(hello->method, libraryHello);
    EXPECT_EQ(hello->host_method, hostVarargs);
    EXPECT_STREQ(hello->description, "say hello");
    EXPECT_EQ(zylext_class_get_message(cls, gensym("count"))->argument_class, qor_number_class);
    EXPECT_EQ(zylext_class_get_message(cls, gensym("reset"))->argument_class, qor_void_class);
    EXPECT_EQ(zylext_class_get_message(cls, gensym("goodbye")), nullptr);
}

TEST_F(ZylExtTest, ArgumentClassesTypeInlets)
{
    EXPECT_EQ(zylext_pseudoclass_varargs, zylext_pseudoclass_anything);
    EXPECT_EQ(zylext_pseudoclass_varargs->inlet_kind, QOR_KIND_VARARGS);
    EXPECT_EQ(qor_number_class->inlet_kind, QOR_KIND_NUMBER);
    EXPECT_EQ(qor_void_class->inlet_kind, QOR_KIND_VOID);
    EXPECT_EQ(bpf_class->inlet_kind, QOR_KIND_OBJECT);
    EXPECT_GT(bpf_class->inlet_kind, 8);
    EXPECT_STREQ(zyl_str_obj, "zylobject");
}

TEST_F(ZylExtTest, InstanceHeaderIsSetUp)
{
    EXPECT_NE(record->z.resolve_symbols, 0);
    EXPECT_EQ(record->z.descr, testClass());
    EXPECT_EQ(record->z.inlet_count, 1);
    EXPECT_EQ(record->z.persistence, 0);
    EXPECT_EQ(record->z.interfaces_mode, 0);
    EXPECT_EQ(record->z.interfaces_start, 0);
    EXPECT_EQ(maxext_get_patcher(record), maxhost_patcher());
}

TEST_F(ZylExtTest, MessagesReachTheHostMethods)
{
    t_atom two[2];
    atom_setlong(two, 1);
    atom_setsym(two + 1, gensym("x"));
    typedmess(record, gensym("hello"), 2, two);
    // The array is reused with a count of 1, so only its leading integer is sent.
    typedmess(record, gensym("count"), 1, two);
    typedmess(record, gensym("reset"), 0, nullptr);
    typedmess(record, gensym("somethingelse"), 1, two);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].record, record);
    EXPECT_EQ(received[0].selector, "hello");
    EXPECT_EQ(received[0].argc, 2);
    EXPECT_EQ(received[0].via, "varargs");
    EXPECT_EQ(received[1].via, "number");
    EXPECT_EQ(received[2].selector, "reset");
    EXPECT_EQ(received[2].argc, 0);
    EXPECT_EQ(received[3].selector, "somethingelse");
    EXPECT_EQ(received[3].via, "default");
}

// Nine calls give seven messages, since the last two must send nothing.
TEST_F(ZylExtTest, OutletCallsBecomeOutletMessages)
{
    qor_object* object = qor_object_create(bpf_class, 0, nullptr);
    t_atom atoms[3];
    atom_setsym(atoms, gensym("mouse"));
    atom_setfloat(atoms + 1, 2.5);
    atom_setlong(atoms + 2, 7);

    zylext_outlet_message(record, 0, gensym("view"), 3, atoms);
    // The leading symbol becomes the selector and leaves the atom list: three atoms go in, and
    // "mouse" comes out with 2.5 and 7. That is why sent[1] starts with a float.
    zylext_outlet_varargs(record, 0, 3, atoms);      // led by a symbol: that message
    zylext_outlet_varargs(record, 0, 2, atoms + 1);  // numbers: a list
    zylext_outlet_varargs(record, 0, 1, atoms + 2);  // one number
    t_atom objectAtom;
    qor_atom_setobject(&objectAtom, object);
    zylext_outlet_any(record, 0, &objectAtom);
    // Unlike the varargs call, a symbol sent this way stays an atom, under the selector "symbol".
    zylext_outlet_any(record, 0, atoms);
    zylext_outlet_any(record, 0, atoms + 1);
    zylext_outlet_message(record, 1, gensym("view"), 0, nullptr);  // no such outlet
    zylext_outlet_varargs(record, 0, 0, nullptr);                 // nothing to send

    struct Expected {
        const char* selector;
        size_t count;
    };
    const std::vector<Expected> expected = {{"view", 3}, {"mouse", 2}, {"list", 2}, {"int", 1},
                                            {"zylobject", 1}, {"symbol", 1}, {"float", 1}};
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].owner, reinterpret_cast<t_object*>(record));
        EXPECT_EQ(sent[i].outlet, 0);
        EXPECT_EQ(sent[i].selector, expected[i].selector) << i;
        EXPECT_EQ(sent[i].atoms.size(), expected[i].count) << i;
    }
    EXPECT_EQ(sent[1].atoms[0].a_type, A_FLOAT);
    EXPECT_EQ(sent[4].atoms[0].a_type, QOR_ATOM_OBJECT);
    EXPECT_EQ(qor_atom_getobject(&sent[4].atoms[0]), object);

    sent.clear();
    // The record is not cleared here, so TearDown still frees the box and testFree calls
    // maxext_delete a second time; the test depends on that repeat being harmless.
    maxext_delete(record);  // the library's part goes first when a box is freed
    zylext_outlet_message(record, 0, gensym("view"), 3, atoms);
    zylext_outlet_any(record, 0, atoms);
    EXPECT_TRUE(sent.empty());
    qor_object_destroy(object);
}

// The first text shows the printf-style arguments filled in, the second that a line break stays
// inside a single post. The count of two also means that creating the instance posted nothing.
TEST_F(ZylExtTest, ErrorsArePostedWithTheRecordAsSource)
{
    maxext_error(record, "inlet %d: doesn't understand %s (%s required)", 0, "symbol", "number");
    maxext_error(record, "Given interfaces are not compatible with current data!\n Clear editor before set interfaces again.");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].source, reinterpret_cast<t_object*>(record));
    EXPECT_EQ(posted[0].kind, MAXHOST_ERROR);
    EXPECT_EQ(posted[0].text, "inlet 0: doesn't understand symbol (number required)");
    EXPECT_EQ(posted[1].text, "Given interfaces are not compatible with current data!\n Clear editor before set interfaces again.");
}

// Integers and floats share one number class, while an atom holding an object answers with that
// object's own class.
TEST_F(ZylExtTest, AtomsAreTypedByTheClassOfTheirValue)
{
    qor_object* track = qor_object_create(track_class, 0, nullptr);
    t_atom a;
    atom_setlong(&a, 3);
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_number_class);
    atom_setfloat(&a, 0.5);
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_number_class);
    atom_setsym(&a, gensym("word"));
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_symbol_class);
    qor_atom_setobject(&a, track);
    EXPECT_EQ(zylrte_atom_get_class(&a), track_class);
    EXPECT_STREQ(zylrte_atom_get_class(&a)->name->s_name, "track");
    int something = 0;
    qor_atom_setpointer(&a, &something);
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_pointer_class);
    a.a_type = A_NOTHING;
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_void_class);
    EXPECT_EQ(zylrte_atom_get_class(nullptr), qor_void_class);
    qor_object_destroy(track);
    // The atom is given the address after the object was destroyed, so the lookup must notice that
    // the object is gone instead of reading a class through it.
    qor_atom_setobject(&a, track);
    EXPECT_EQ(zylrte_atom_get_class(&a), qor_void_class);  // a stale reference is no object
}

TEST_F(ZylExtTest, BoxPersistenceArgumentSurvivesTheHostsReset)
{
    // With 0 the key is left out of the dictionary, which covers the default; 2 shows that a
    // nonzero value is stored as 1.
    for (long given : {0L, 1L, 2L}) {
        t_dictionary* d = dictionary_new();
        if (given)
            dictionary_appendlong(d, gensym("persistence"), given);
        auto* x = static_cast<TestRecord*>(object_alloc(maxext_class_get_maxclass(testClass())));
        maxext_init_raw(x, testClass(), maxhost_patcher(), d);
        x->z.persistence = 0;  // the host clears the library's integers while it sets up
        // This call gets no dictionary, so the setting must be carried over from maxext_init_raw
        // for it to return after the reset above.
        maxext_init_finalize(x, 0, nullptr);
        EXPECT_EQ(x->z.persistence, given ? 1 : 0) << given;
        object_free(x);
        object_free(d);
    }
}

TEST_F(ZylExtTest, SeveralInletsAndOutlets)
{
    // Registered without new and free methods, so the test allocates the record itself and has to
    // call maxext_delete before object_free.
    static zylext_class* wide = [] {
        zylext_class* c = maxext_class_init(gensym("zyltest.wide"), sizeof(TestRecord), nullptr, nullptr);
        zylext_class_inlet(c, 0, qor_number_class, "left");
        // Inlet 1 is skipped on purpose: the count follows the highest index, 2 + 1 = 3, and the
        // gap keeps a null class.
        zylext_class_inlet(c, 2, bpf_class, "right");
        zylext_class_outlet(c, 0, nullptr, "left");
        zylext_class_outlet(c, 1, nullptr, "right");
        maxext_class_init_finalize(c, maxext_class_get_maxclass(c));
        return c;
    }();
    EXPECT_EQ(wide->inlet_count, 3);
    EXPECT_EQ(wide->inlets[1].cls, nullptr);
    EXPECT_EQ(wide->inlets[2].cls, bpf_class);
    EXPECT_STREQ(wide->inlets[2].description, "right");
    auto* x = static_cast<TestRecord*>(object_alloc(maxext_class_get_maxclass(wide)));
    maxext_init_raw(x, wide, maxhost_patcher(), nullptr);
    EXPECT_EQ(x->z.inlet_count, 3);
    t_atom a;
    atom_setlong(&a, 5);
    // The outlets are used in reverse order, so the recorded indices 1 and 0 prove that each
    // message kept its own outlet and that the order of sending was kept.
    zylext_outlet_any(x, 1, &a);
    zylext_outlet_any(x, 0, &a);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].outlet, 1);
    EXPECT_EQ(sent[1].outlet, 0);
    maxext_delete(x);
    maxext_delete(x);  // a second release does nothing
    object_free(x);
}

}  // namespace
