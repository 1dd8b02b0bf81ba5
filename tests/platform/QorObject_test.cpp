// Data objects of the zyl stand-in: creation, reference counts, names, locks, buffers.
#include "LockProbe.h"
#include "qor_ext.h"
#include "zyl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Exercises the life of data objects: creation from atoms, reference counting, name binding,
// locking, buffers and the small accessors around them. A new object starts with no reference, and
// whoever brings the count back below one destroys it, which the tests observe through a liveness
// query and a class whose free method counts. The count of frees runs on across tests, so each
// test compares it with a value read at its own start. Several tests repeat the same steps from
// many threads to show that counts and locks hold under contention.
std::atomic<int> countedFrees{0};

// The class is made on the first call and shared by later ones, so its name is registered once.
// Its free method is the only place countedFrees grows.
qor_class* countedClass()
{
    QorClassMethods methods;
    methods.free = [](qor_object*) { ++countedFrees; };
    static qor_class* cls = qor_class_new("qortest_counted", methods);
    return cls;
}

t_atom symbolAtom(const char* text)
{
    t_atom a;
    atom_setsym(&a, gensym(text));
    return a;
}

t_atom longAtom(long value)
{
    t_atom a;
    atom_setlong(&a, value);
    return a;
}

// Gives back one reference the way the host does.
void giveBack(qor_object* object)
{
    // OSAtomicAdd32Barrier returns the new value: from 2 it gives 1 and the object stays, from 1
    // it gives 0 and this caller destroys it. Since the step is atomic, only one of several
    // callers can see the 0.
    if (OSAtomicAdd32Barrier(-1, &object->refcount) < 1)
        qor_object_destroy(object);
}

class QorObjectTest : public ::testing::Test {
protected:
    void SetUp() override { zyllib_init(); }
};

TEST_F(QorObjectTest, EveryClassMakesAnEmptyObjectWithNoReference)
{
    for (qor_class* cls : {bpf_class, dict_class, fmat_class, fvec_class, marker_class, mat_class,
                           scoob_class, sequence_class, track_class}) {
        ASSERT_NE(cls, nullptr);
        qor_object* o = qor_object_create(cls, 0, nullptr);
        ASSERT_NE(o, nullptr) << cls->name->s_name;
        EXPECT_EQ(o->cls, cls);
        EXPECT_EQ(o->refcount, 0);
        EXPECT_EQ(o->name, nullptr);
        // rfind with position 0 can match only at the start, so this checks that the id begins
        // with the class name and a hyphen, as in "bpf-".
        EXPECT_EQ(std::string(qor_object_get_id(o)).rfind(std::string(cls->name->s_name) + "-", 0), 0u);
        EXPECT_EQ(qor_class_get_by_name(cls->name), cls);
        qor_object_destroy(o);
        // The address is only looked up here: the object is already gone and its fields must not
        // be read.
        EXPECT_FALSE(qor_object_is_live(o));
    }
}

TEST_F(QorObjectTest, IdsDifferPerObject)
{
    qor_object* a = qor_object_create(bpf_class, 0, nullptr);
    qor_object* b = qor_object_create(bpf_class, 0, nullptr);
    EXPECT_STRNE(qor_object_get_id(a), qor_object_get_id(b));
    qor_object_destroy(a);
    qor_object_destroy(b);
}

TEST_F(QorObjectTest, ClassFieldsComeFromTheCreationAtoms)
{
    qor_object* oneColumn = qor_object_create(fmat_class, 0, nullptr);
    EXPECT_EQ(oneColumn->column_count, 1);
    t_atom two = longAtom(2);
    qor_object* twoColumns = qor_object_create(fmat_class, 1, &two);
    EXPECT_EQ(twoColumns->column_count, 2);

    // A track's atom names the class of its own elements, while the sequence it makes for its
    // markers has marker_class as element class.
    t_atom scoob = symbolAtom("scoob");
    qor_object* track = qor_object_create(track_class, 1, &scoob);
    EXPECT_EQ(track->element_class, scoob_class);
    ASSERT_NE(track->held_object, nullptr);
    EXPECT_EQ(track->held_object->cls, sequence_class);
    EXPECT_EQ(track->held_object->element_class, marker_class);

    // number can be an element class, though it can't be made as an object itself, as the last
    // case of the next test shows. A sequence of its own holds no further object.
    t_atom number = symbolAtom("number");
    qor_object* sequence = qor_object_create(sequence_class, 1, &number);
    EXPECT_EQ(sequence->element_class, qor_number_class);
    EXPECT_EQ(sequence->held_object, nullptr);

    for (qor_object* o : {oneColumn, twoColumns, track, sequence})
        qor_object_destroy(o);
}

TEST_F(QorObjectTest, WrongCreationAtomsMakeNoObject)
{
    struct Case {
        qor_class** cls;
        std::vector<t_atom> atoms;
        const char* error;
    };
    // Each case breaks one rule: a lone value is half a pair, a symbol stands where a time
    // belongs, -1 is below the range, and two atoms are one too many for fmat.
    const std::vector<Case> cases = {
        {&bpf_class, {longAtom(1)}, "bpf takes time and value pairs"},
        {&bpf_class, {symbolAtom("x"), longAtom(1)}, "bpf takes time and value pairs"},
        {&fmat_class, {longAtom(-1)}, "fmat takes one column count from 0 to 1048576"},
        {&fmat_class, {symbolAtom("x")}, "fmat takes one column count from 0 to 1048576"},
        {&fmat_class, {longAtom(1), longAtom(2)}, "fmat takes one column count from 0 to 1048576"},
        {&track_class, {symbolAtom("nosuchclass")}, "no class nosuchclass"},
        {&sequence_class, {longAtom(3)}, "sequence takes one element class name"},
        {&qor_number_class, {}, "number is no data class"},
    };
    for (const Case& c : cases) {
        // The case is const and the create functions take atoms they could write to, so each case
        // works on a copy.
        std::vector<t_atom> atoms = c.atoms;
        std::string error;
        EXPECT_EQ(qor_object_create_checked(*c.cls, long(atoms.size()), atoms.data(), error), nullptr);
        EXPECT_EQ(error, c.error);
        // The unchecked form refuses the same atoms but gives no reason.
        EXPECT_EQ(qor_object_create(*c.cls, long(atoms.size()), atoms.data()), nullptr);
    }
    EXPECT_EQ(qor_object_create(nullptr, 0, nullptr), nullptr);
}

TEST_F(QorObjectTest, DestroyedWhenTheCountFallsBelowOne)
{
    const int before = countedFrees;
    qor_object* o = qor_object_create(countedClass(), 0, nullptr);
    // Two raw increments bring the count from 0 to 2, so the first return leaves 1 and the second
    // destroys the object.
    OSAtomicAdd32Barrier(1, &o->refcount);
    OSAtomicAdd32Barrier(1, &o->refcount);
    giveBack(o);
    EXPECT_TRUE(qor_object_is_live(o));
    EXPECT_EQ(o->refcount, 1);
    giveBack(o);
    EXPECT_FALSE(qor_object_is_live(o));
    EXPECT_EQ(countedFrees, before + 1);

    qor_object* p = qor_object_create(countedClass(), 0, nullptr);
    // retain and release follow the same rule as the bare atomic steps: 0 to 1, then back to 0 and
    // gone.
    qor_object_retain(p);
    qor_object_release(p);
    EXPECT_FALSE(qor_object_is_live(p));
    EXPECT_EQ(countedFrees, before + 2);
}

TEST_F(QorObjectTest, ConcurrentTakingAndGivingBackKeepsTheCount)
{
    const int before = countedFrees;
    qor_object* o = qor_object_create(countedClass(), 0, nullptr);
    // This reference stays for the whole run, so the count can't fall below 1 while the eight
    // threads take and return theirs. Without it a passing 0 would destroy the object under the
    // other threads.
    qor_object_retain(o);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([o] {
            for (int i = 0; i < 20000; ++i) {
                OSAtomicAdd32Barrier(1, &o->refcount);
                giveBack(o);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(qor_object_is_live(o));
    // After 160000 pairs of steps only the first reference is left; a lost update would show as
    // another number or an early free.
    EXPECT_EQ(o->refcount, 1);
    EXPECT_EQ(countedFrees, before);
    giveBack(o);
    EXPECT_EQ(countedFrees, before + 1);
}

TEST_F(QorObjectTest, ConcurrentLastReleasesDestroyExactlyOnce)
{
    for (int round = 0; round < 50; ++round) {
        const int before = countedFrees;
        qor_object* o = qor_object_create(countedClass(), 0, nullptr);
        const int holders = 8;
        // One reference per thread, all taken before any thread starts, so the count runs from 8
        // down to 0 and exactly one thread gets the 0.
        for (int i = 0; i < holders; ++i)
            qor_object_retain(o);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < holders; ++t)
            threads.emplace_back([&] {
                // Holds the threads back until all of them exist, so that their returns fall as
                // close together as possible.
                while (!go) {
                }
                giveBack(o);
            });
        go = true;
        for (auto& t : threads)
            t.join();
        ASSERT_EQ(countedFrees, before + 1);
        ASSERT_FALSE(qor_object_is_live(o));
    }
}

TEST_F(QorObjectTest, HeldMarkersGoWithTheirTrack)
{
    // A track made only to reach its markers: the markers keep it until they are given back.
    t_atom scoob = symbolAtom("scoob");
    qor_object* track = qor_object_create(track_class, 1, &scoob);
    qor_object* markers = track->held_object;
    // The track itself has no reference. The first return takes the markers from 2 to 1 and the
    // track stays; the second ends the markers and the track with them.
    qor_object_retain(markers);
    qor_object_retain(markers);
    giveBack(markers);
    EXPECT_TRUE(qor_object_is_live(track));
    giveBack(markers);
    EXPECT_FALSE(qor_object_is_live(markers));
    EXPECT_FALSE(qor_object_is_live(track));

    // A held track keeps its markers when they are given back.
    qor_object* kept = qor_object_create(track_class, 1, &scoob);
    qor_object_retain(kept);
    qor_object* keptMarkers = kept->held_object;
    qor_object_retain(keptMarkers);
    // The markers' count falls to 0 here, yet they stay, because the track has a reference of its
    // own and still holds them.
    giveBack(keptMarkers);
    EXPECT_TRUE(qor_object_is_live(keptMarkers));
    EXPECT_EQ(kept->held_object, keptMarkers);

    // Markers still held outlive their track.
    qor_object_retain(keptMarkers);
    giveBack(kept);
    // The track's count went from 1 to 0, but the markers have one reference left, so they live on
    // until that is returned.
    EXPECT_FALSE(qor_object_is_live(kept));
    EXPECT_TRUE(qor_object_is_live(keptMarkers));
    giveBack(keptMarkers);
    EXPECT_FALSE(qor_object_is_live(keptMarkers));
}

TEST_F(QorObjectTest, SymbolsFindTheirBoundLiveObjectOnly)
{
    qor_object* o = qor_object_create(bpf_class, 0, nullptr);
    t_symbol* name = gensym("qortest_bound_bpf");
    qor_object_bind_name(o, name);
    EXPECT_EQ(qor_object_get_from_symbol(name), o);
    EXPECT_STREQ(o->name, "qortest_bound_bpf");
    EXPECT_EQ(o->refcount, 1);  // the name holds the object

    EXPECT_EQ(qor_object_get_from_symbol(gensym("qortest_never_bound")), nullptr);
    EXPECT_EQ(qor_object_get_from_symbol(nullptr), nullptr);

    // A symbol may point to something that is no data object. The lookup has to find that out
    // without reading the target as an object, since this is a mere int.
    static int notAnObject = 0;
    t_symbol* other = gensym("qortest_bound_elsewhere");
    other->s_thing = reinterpret_cast<t_object*>(&notAnObject);
    EXPECT_EQ(qor_object_get_from_symbol(other), nullptr);
    // Symbols are shared by the whole process, so the foreign pointer is taken off again.
    other->s_thing = nullptr;

    // Binding the name to another object gives the first one back.
    qor_object* successor = qor_object_create(bpf_class, 0, nullptr);
    qor_object_bind_name(successor, name);
    // The name held the only reference to o, so moving the name to successor destroys o.
    EXPECT_FALSE(qor_object_is_live(o));
    EXPECT_EQ(qor_object_get_from_symbol(name), successor);

    // A destroyed object no longer answers to its name.
    giveBack(successor);
    EXPECT_FALSE(qor_object_is_live(successor));
    // The returned reference was the name's own, and destruction also clears the symbol, so no
    // dangling pointer stays behind.
    EXPECT_EQ(name->s_thing, nullptr);
    EXPECT_EQ(qor_object_get_from_symbol(name), nullptr);
}

TEST_F(QorObjectTest, RebindingMovesTheNameAndKeepsOneReference)
{
    qor_object* o = qor_object_create(bpf_class, 0, nullptr);
    t_symbol* first = gensym("qortest_first_name");
    t_symbol* second = gensym("qortest_second_name");
    qor_object_bind_name(o, first);
    qor_object_bind_name(o, second);
    // The second binding gives up the first name's reference and takes a new one, which leaves 1,
    // not 2.
    EXPECT_EQ(o->refcount, 1);
    EXPECT_STREQ(o->name, "qortest_second_name");
    EXPECT_EQ(qor_object_get_from_symbol(first), nullptr);
    EXPECT_EQ(qor_object_get_from_symbol(second), o);
    // Binding the same name again must neither add a reference nor drop the count to 0 on the way,
    // which would destroy the object.
    qor_object_bind_name(o, second);
    EXPECT_EQ(o->refcount, 1);
    giveBack(o);
    EXPECT_EQ(qor_object_get_from_symbol(second), nullptr);
}

bool lockedElsewhere(qor_object* o)
{
    return !lockFreeForOtherThreads(o);
}

TEST_F(QorObjectTest, LockIsReentrantForItsThreadAndExclusiveForOthers)
{
    qor_object* o = qor_object_create(bpf_class, 0, nullptr);
    qor_object_lock(o);
    qor_object_lock(o);
    // A successful try counts as a third hold, so three unlocks are needed: after two the lock is
    // still kept from others, after the third it is free.
    EXPECT_TRUE(qor_object_trylock(o));
    EXPECT_TRUE(lockedElsewhere(o));
    qor_object_unlock(o);
    qor_object_unlock(o);
    EXPECT_TRUE(lockedElsewhere(o));
    qor_object_unlock(o);
    EXPECT_FALSE(lockedElsewhere(o));
    qor_object_destroy(o);
}

// Threads that find the lock held wait for it and are let in one at a time, whether they take it
// once, again inside it or by trying; none is left waiting once the others are done.
TEST_F(QorObjectTest, ContendedLockLetsInOneThreadAtATime)
{
    qor_object* o = qor_object_create(bpf_class, 0, nullptr);
    std::atomic<int> inside{0}, overlaps{0};
    // Deliberately no atomic: if two threads were ever inside together, updates could be lost and
    // the sum would fall short.
    long long total = 0;  // guarded by the object's lock alone
    const int threads = 6, rounds = 3000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < rounds; ++i) {
                // Adding t staggers the threads, so trying and waiting for the lock mix: thread 0
                // tries in rounds 0, 3 and 6, thread 1 in rounds 2, 5 and 8.
                if ((i + t) % 3 == 0) {
                    while (!qor_object_trylock(o))
                        std::this_thread::yield();
                } else {
                    qor_object_lock(o);
                }
                // fetch_add returns the value before the step, so anything but 0 means another
                // thread is inside.
                if (inside.fetch_add(1) != 0)
                    ++overlaps;
                if (i % 2 == 0) {
                    qor_object_lock(o);
                    ++total;
                    // Undoes the inner hold only. If it freed the lock altogether, another thread
                    // could enter before the fetch_sub below and be counted as an overlap.
                    qor_object_unlock(o);
                } else {
                    ++total;
                }
                // Has to come before the last unlock; otherwise the next thread could enter while
                // inside is still 1 and report an overlap that didn't happen.
                inside.fetch_sub(1);
                qor_object_unlock(o);
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(overlaps, 0);
    // 6 threads times 3000 rounds make 18000, one step per round on either branch.
    EXPECT_EQ(total, (long long)threads * rounds);
    EXPECT_FALSE(lockedElsewhere(o));
    qor_object_destroy(o);
}

TEST_F(QorObjectTest, ObjectAndItsBuffersShareOneLock)
{
    qor_object* owner = qor_object_create(fmat_class, 0, nullptr);
    qor_object* buffer = qor_object_create(fmat_class, 0, nullptr);
    qor_object* unrelated = qor_object_create(fmat_class, 0, nullptr);
    qor_object_add_buffer(owner, owner);
    qor_object_add_buffer(owner, buffer);
    // Locking through the buffer must shut others out of the owner too. The unrelated object shows
    // that this is not one lock for all objects.
    qor_object_lock(buffer);
    EXPECT_TRUE(lockedElsewhere(owner));
    EXPECT_FALSE(lockedElsewhere(unrelated));
    qor_object_unlock(buffer);

    t_atom scoob = symbolAtom("scoob");
    qor_object* track = qor_object_create(track_class, 1, &scoob);
    // A track and the markers it holds share a lock in the same way as an owner and its buffers.
    qor_object_lock(track->held_object);
    EXPECT_TRUE(lockedElsewhere(track));
    qor_object_unlock(track->held_object);

    qor_object_destroy(owner);
    EXPECT_FALSE(qor_object_is_live(buffer));  // the owner held the buffer's only reference
    qor_object_destroy(unrelated);
    qor_object_destroy(track);
}

TEST_F(QorObjectTest, BuffersDefaultToTheObjectItself)
{
    qor_object* o = qor_object_create(fvec_class, 0, nullptr);
    EXPECT_EQ(qor_object_get_buffer_count(o), 1);
    EXPECT_EQ(qor_object_get_buffer(o, 0), o);
    EXPECT_EQ(qor_object_get_buffer(o, 1), nullptr);
    EXPECT_EQ(qor_object_get_buffer(o, -1), nullptr);
    EXPECT_EQ(qor_object_get_current_buffer_index(o), 0);

    qor_object* a = qor_object_create(fvec_class, 0, nullptr);
    qor_object_add_buffer(o, a);
    qor_object_add_buffer(o, o);
    EXPECT_EQ(a->refcount, 1);
    EXPECT_EQ(o->refcount, 0);  // being its own buffer takes no reference
    EXPECT_EQ(qor_object_get_buffer_count(o), 2);
    EXPECT_EQ(qor_object_get_buffer(o, 0), a);
    EXPECT_EQ(qor_object_get_buffer(o, 1), o);
    qor_object_set_current_buffer_index(o, 1);
    EXPECT_EQ(qor_object_get_current_buffer_index(o), 1);
    // With two buffers only 0 and 1 are valid; 9 is ignored and the index stays at 1, neither
    // clamped nor reset.
    qor_object_set_current_buffer_index(o, 9);
    EXPECT_EQ(qor_object_get_current_buffer_index(o), 1);
    qor_object_destroy(o);
    // The owner's reference was the only one to a, so it goes with the owner.
    EXPECT_FALSE(qor_object_is_live(a));
}

TEST_F(QorObjectTest, ConfigStringIsKeptAndNeverNull)
{
    qor_object* o = qor_object_create(mat_class, 0, nullptr);
    EXPECT_STREQ(qor_object_get_config_string(o), "");
    qor_object_set_config_string(o, "bounds 0 1, bgcolor 1 1 1 1");
    EXPECT_STREQ(qor_object_get_config_string(o), "bounds 0 1, bgcolor 1 1 1 1");
    // Null clears the text, and the getter still returns a string that can be read.
    qor_object_set_config_string(o, nullptr);
    EXPECT_STREQ(qor_object_get_config_string(o), "");
    qor_object_destroy(o);
}

TEST_F(QorObjectTest, ObjectAtomsCarryTheLibrarysType)
{
    qor_object* o = qor_object_create(bpf_class, 0, nullptr);
    t_atom a;
    qor_atom_setobject(&a, o);
    EXPECT_EQ(a.a_type, 75);
    EXPECT_EQ(qor_atom_getobject(&a), o);
    int something = 0;
    qor_atom_setpointer(&a, &something);
    EXPECT_EQ(a.a_type, 76);
    // The type is checked before the value is used, so a plain pointer or a number gives null
    // instead of being taken for an object.
    EXPECT_EQ(qor_atom_getobject(&a), nullptr);
    t_atom number = longAtom(4);
    EXPECT_EQ(qor_atom_getobject(&number), nullptr);
    qor_object_destroy(o);
}

TEST_F(QorObjectTest, PreparedSymbolsHoldTheirWord)
{
    EXPECT_STREQ(qor_s_append->s_name, "append");
    EXPECT_STREQ(qor_s_add->s_name, "add");
    EXPECT_STREQ(qor_s_remove->s_name, "remove");
    EXPECT_STREQ(qor_s_replace->s_name, "replace");
    EXPECT_STREQ(qor_s_bpf->s_name, "bpf");
    EXPECT_STREQ(qor_s_void->s_name, "void");
    EXPECT_EQ(qor_s_empty_string, gensym(""));
    EXPECT_EQ(qor_s_sonogram, gensym("sonogram"));
}

}  // namespace
