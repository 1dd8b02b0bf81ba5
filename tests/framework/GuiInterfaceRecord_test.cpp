// The record header as the library lays it out, and the fake records later framework tests drive
// editors with: their lock must behave like the library's (re-entrant, exclusive across threads).
#include "framework/VopaGuiInterface.h"
#include "kit/FakeDataObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
// A kind's words follow the header directly.
struct KindRecord
{
    // The header must stay the first member: the offset of the word after it is what the assertion
    // below checks.
    _vopa_guiInterface header;
    void* firstKindWord;
};
static_assert (offsetof (KindRecord, firstKindWord) == 80, "kind words start at byte 80");

// Only the address matters: the calls pass it as the client pointer, and the value is never read
// here.
int client = 0;

TEST (GuiInterfaceRecord, FakeHeaderAnswersForObjectAndBuffers)
{
    testkit::FakeDataObject object ("track");
    object.addBuffer ({ 1.0, 2.0 });
    // The object becomes its own buffer at index 1, after the one added above, so getBuffer must
    // return the object itself there.
    object.addSelfAsBuffer();
    object.currentBufferIndex = 1;
    object.configString = "interface, bpf";
    object.addInterface ("bpf", "Break-points");
    object.addInterface ("matrix", "Matrix");

    testkit::FakeGuiRecord record ("bpf");
    auto* r = record.get();

    EXPECT_STREQ (r->name, "bpf");
    EXPECT_EQ (r->getBufferCount (&object, &client), 2);
    EXPECT_EQ (r->getCurrentBufferIndex (&object, &client), 1);
    EXPECT_EQ (r->getBuffer (&object, &client, 1), &object);
    EXPECT_EQ (r->getBuffer (&object, &client, 2), nullptr);
    EXPECT_EQ (r->getBuffer (&object, &client, -1), nullptr);
    EXPECT_STREQ (r->getConfigString (&object, &client), "interface, bpf");
    // The flag takes precedence over the text set earlier, so the same call now answers null.
    object.configStringIsNull = true;
    EXPECT_EQ (r->getConfigString (&object, &client), nullptr);
    EXPECT_EQ (object.lastClient.load(), &client);

    int count = 0;
    // Starting all entries at null makes one that the call leaves unfilled fail the comparison
    // instead of being read as a stray pointer.
    const char* names[256] = {};
    const char* labels[256] = {};
    r->listInterfaces (&object, &client, &count, names, labels);
    ASSERT_EQ (count, 2);
    EXPECT_STREQ (names[1], "matrix");
    EXPECT_STREQ (labels[0], "Break-points");
}

TEST (GuiInterfaceRecord, FakeLockIsReentrantAndSharedByTheFamily)
{
    testkit::FakeDataObject object;
    auto& buffer = object.addBuffer();
    testkit::FakeGuiRecord record ("wave");
    auto* r = record.get();

    r->lock (&object, &client, 0);
    // The buffer has to use its owner's lock: this second call raises the object's depth to 2 and
    // leaves its flag, 1, as the last one seen. With a lock of its own, the object's depth would
    // stay at 1.
    r->lock (&buffer, &client, 1); // painting a buffer inside the object's bracket
    EXPECT_EQ (object.getLock().depth(), 2);
    EXPECT_EQ (object.getLock().lastFlag.load(), 1);
    EXPECT_TRUE (buffer.getLock().isHeldByCurrentThread());
    r->unlock (&buffer, &client);
    r->unlock (&object, &client);

    EXPECT_EQ (object.getLock().depth(), 0);
    EXPECT_EQ (object.getLock().lockCalls.load(), 2);
    EXPECT_EQ (object.getLock().unlockCalls.load(), 2);
    EXPECT_EQ (object.getLock().unbalancedUnlocks.load(), 0);
}

TEST (GuiInterfaceRecord, FakeLockExcludesOtherThreads)
{
    testkit::FakeDataObject object;
    testkit::FakeGuiRecord record ("scatterplot");
    auto* r = record.get();
    std::atomic<bool> otherGotIt { false };

    r->lock (&object, &client, 0);
    // The second lock by the same thread makes the first unlock below insufficient: depth goes
    // from 2 to 1, and the other thread must still wait.
    r->lock (&object, &client, 0);

    std::thread other ([&] {
        r->lock (&object, &client, 0);
        otherGotIt = true;
        r->unlock (&object, &client);
    });

    // The pause gives the other thread time to reach its lock call. The checks up to the join use
    // EXPECT because an early return would destroy a joinable thread, which terminates the
    // program.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (otherGotIt.load());
    r->unlock (&object, &client);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_FALSE (otherGotIt.load()) << "released after only one of two unlocks";
    r->unlock (&object, &client);

    // Joining must follow the second unlock, or it would wait forever. After it the other thread
    // has also unlocked, so the depth of 0 is final.
    other.join();
    EXPECT_TRUE (otherGotIt.load());
    EXPECT_EQ (object.getLock().depth(), 0);
}

TEST (GuiInterfaceRecord, FakeLockReportsUnbalancedUnlock)
{
    testkit::FakeDataObject object;
    testkit::FakeGuiRecord record ("bpf");

    // Unlocking without a prior lock is counted as unbalanced and must leave the depth at 0, not
    // take it to -1.
    record.get()->unlock (&object, &client);

    EXPECT_EQ (object.getLock().unbalancedUnlocks.load(), 1);
    EXPECT_EQ (object.getLock().depth(), 0);
}
} // namespace
