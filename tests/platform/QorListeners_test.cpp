// Change listeners of zyl data objects: who hears, on which thread, outside which lock.
#include "LockProbe.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks which listeners a change to a bpf object reaches, on which thread, and how removal
// behaves while calls are running. The fixture makes one object and changes it through the script
// class's edit; the listeners then append what they were told to a shared list, which the tests
// read back. That list is filled from whichever thread made the change, so writes go through
// heardMutex, and tests join their threads before reading it. Client addresses tell the listeners
// apart.
struct Heard {
    qor_object* object = nullptr;
    void* client = nullptr;
    t_symbol* selector = nullptr;
    long argc = -1;
    std::string change;
    std::thread::id thread;
    bool lockFreeElsewhere = false;
};

std::mutex heardMutex;
std::vector<Heard> heard;

// Keeps the change word only when exactly one symbol came along; otherwise change stays empty and
// a test comparing it fails.
void record(qor_object* object, void* client, t_symbol* selector, long argc, t_atom* argv)
{
    Heard h;
    h.object = object;
    h.client = client;
    h.selector = selector;
    h.argc = argc;
    if (argc == 1 && argv[0].a_type == A_SYM)
        h.change = argv[0].a_w.w_sym->s_name;
    h.thread = std::this_thread::get_id();
    // Asked before heardMutex is taken, so the probe of the object's lock doesn't run while other
    // recording threads are kept waiting.
    h.lockFreeElsewhere = lockFreeForOtherThreads(object);
    std::lock_guard<std::mutex> lock(heardMutex);
    heard.push_back(h);
}

void recordOther(qor_object* object, void* client, t_symbol* selector, long argc, t_atom* argv)
{
    record(object, client, selector, argc, argv);
    // record has let go of the mutex by now; std::mutex can't be taken twice by one thread. back()
    // is the entry just pushed only while one thread edits, as in the test that uses this
    // listener.
    std::lock_guard<std::mutex> lock(heardMutex);
    heard.back().change += "!";
}

class QorListenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zyllib_init();
        heard.clear();
        object = qor_object_create(bpf_class, 0, nullptr);
        // The one reference the fixture holds; TearDown gives it back, which ends the object.
        qor_object_retain(object);
    }
    void TearDown() override { qor_object_release(object); }

    // Changes the object as the script's "edit" does.
    void edit(const char* change)
    {
        t_atom a;
        atom_setsym(&a, gensym(change));
        std::string error;
        // ASSERT_TRUE returns from edit only, so after a refused edit the calling test still runs
        // on.
        ASSERT_TRUE(zyl_script_find_class("bpf")->edit(reinterpret_cast<t_object*>(object), "changed", 1, &a, error)) << error;
    }

    qor_object* object = nullptr;
    // Only the addresses of these two matter: they serve as client keys, and their values are not
    // read.
    int clientA = 0;
    int clientB = 0;
};

TEST_F(QorListenersTest, ListenerHearsTheChangeOnTheChangingThreadOutsideTheLock)
{
    qor_object_add_listener(object, &clientA, record);
    for (const char* change : {"append", "add", "remove", "replace", "other"})
        edit(change);
    ASSERT_EQ(heard.size(), 5u);
    const char* expected[] = {"append", "add", "remove", "replace", "other"};
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].object, object);
        EXPECT_EQ(heard[i].client, &clientA);
        EXPECT_EQ(heard[i].selector, qor_s_changed);
        EXPECT_EQ(heard[i].argc, 1);
        EXPECT_EQ(heard[i].change, expected[i]);
        EXPECT_EQ(heard[i].thread, std::this_thread::get_id());
        EXPECT_TRUE(heard[i].lockFreeElsewhere);
    }
    EXPECT_EQ(gensym(heard[0].change.c_str()), qor_s_append);
}

TEST_F(QorListenersTest, ChangeFromASchedulerThreadIsHeardOnThatThread)
{
    qor_object_add_listener(object, &clientA, record);
    // Written by the thread and read after join, which makes the write visible here without an
    // atomic.
    std::thread::id scheduler;
    std::thread t([&] {
        scheduler = std::this_thread::get_id();
        edit("add");
    });
    t.join();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].thread, scheduler);
    EXPECT_NE(heard[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(heard[0].lockFreeElsewhere);
}

TEST_F(QorListenersTest, OneListenerPerClientAndRemovalPerClient)
{
    qor_object_add_listener(object, &clientA, record);
    qor_object_add_listener(object, &clientA, recordOther);  // replaces, does not add
    qor_object_add_listener(object, &clientB, record);
    // Two and not three: the second registration for clientA took over the first. It also kept its
    // place, so clientA is still heard before clientB, and "add!" shows that the newer function
    // ran.
    EXPECT_EQ(qor_object_listener_count(object), 2);
    edit("add");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].client, &clientA);
    EXPECT_EQ(heard[0].change, "add!");
    EXPECT_EQ(heard[1].client, &clientB);

    heard.clear();
    qor_object_remove_listener(object, &clientA);
    qor_object_remove_listener(object, &clientA);  // a second removal does nothing
    edit("remove");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].client, &clientB);

    heard.clear();
    qor_object_remove_listener(object, &clientB);
    edit("remove");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(qor_object_listener_count(object), 0);
}

std::atomic<bool> slowEntered{false};
std::atomic<bool> slowFinished{false};

void slowListener(qor_object*, void*, t_symbol*, long, t_atom*)
{
    // The flag goes up before the pause, so the test can start its removal while this call is
    // still running.
    slowEntered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    slowFinished = true;
}

TEST_F(QorListenersTest, RemovalWaitsForACallRunningOnAnotherThread)
{
    slowEntered = false;
    slowFinished = false;
    qor_object_add_listener(object, &clientA, slowListener);
    std::thread scheduler([&] { edit("add"); });
    // Without this wait the removal could come before the call and would have nothing to wait for.
    while (!slowEntered)
        std::this_thread::yield();
    qor_object_remove_listener(object, &clientA);
    EXPECT_TRUE(slowFinished);  // the client may go away now: nothing calls it any more
    scheduler.join();
}

int selfRemovingCalls = 0;

void removesItself(qor_object* object, void* client, t_symbol*, long, t_atom*)
{
    ++selfRemovingCalls;
    // The removal runs inside the call it would otherwise wait for, so it must not wait for its
    // own thread, or it would hang.
    qor_object_remove_listener(object, client);
}

TEST_F(QorListenersTest, ListenerMayRemoveItselfWhileCalled)
{
    selfRemovingCalls = 0;
    qor_object_add_listener(object, &clientA, removesItself);
    qor_object_add_listener(object, &clientB, record);
    edit("add");
    edit("add");
    EXPECT_EQ(selfRemovingCalls, 1);
    // The first edit reaches both listeners, the second only clientB: one self-removing call and
    // two records.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(QorListenersTest, ListenersOfDifferentThreadsAllHearTheirChanges)
{
    std::atomic<int> calls{0};
    // A lambda with captures can't become a plain function pointer; a static can be used without
    // capturing it.
    static std::atomic<int>* counter;
    counter = &calls;
    qor_object_add_listener(object, &clientA, [](qor_object*, void*, t_symbol*, long, t_atom*) { ++*counter; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                edit("add");
        });
    // Adds and removes clientB while the four threads edit, so the listener list changes under
    // running calls. clientA must still miss none: 4 threads times 500 edits make 2000.
    for (int i = 0; i < 200; ++i) {
        qor_object_add_listener(object, &clientB, record);
        qor_object_remove_listener(object, &clientB);
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(calls, 2000);
}

}  // namespace
