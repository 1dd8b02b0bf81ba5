// The one change a view is told for the changes its object had since the last poll.
#include "host/PendingChange.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST (PendingChange, TheKindAskingForTheMostWorkWinsInEitherOrder)
{
    // From weakest to strongest, the cases below give the order none, append, other, move, add,
    // remove, replace.
    constexpr int none = 0, append = VopaTypes::change_append, add = VopaTypes::change_add,
                  remove = VopaTypes::change_remove, replace = VopaTypes::change_replace,
                  other = VopaTypes::change_other, move = VopaTypes::change_move;
    struct Case
    {
        int first, second, told;
    };
    const Case cases[] = {
        { none, append, append },     { append, append, append }, { append, other, other },
        { append, add, add },         { append, remove, remove }, { other, add, add },
        { other, remove, remove },    { add, remove, remove },    { append, replace, replace },
        { other, replace, replace },  { add, replace, replace },  { remove, replace, replace },
        { append, move, move },       { other, move, move },      { move, add, add },
        { move, remove, remove },     { move, replace, replace },
    };
    for (const auto& c : cases)
    {
        // Merging has to be symmetric, since the order in which changes arrive must not alter what
        // the view is told.
        EXPECT_EQ (PendingChange::merged (c.first, c.second), c.told) << c.first << " then " << c.second;
        EXPECT_EQ (PendingChange::merged (c.second, c.first), c.told) << c.second << " then " << c.first;
    }
}

TEST (PendingChange, ChangesFromTwoThreadsKeepTheStrongest)
{
    // Many short rounds give the two threads different interleavings.
    for (int round = 0; round < 200; ++round)
    {
        std::atomic<int> pending { 0 };
        std::thread appender ([&] {
            for (int i = 0; i < 50; ++i)
                PendingChange::record (pending, VopaTypes::change_append);
        });
        PendingChange::record (pending, VopaTypes::change_other);
        PendingChange::record (pending, VopaTypes::change_replace);
        // A weaker change recorded after the replace must not lower the pending one, and neither
        // may an append racing with it.
        PendingChange::record (pending, VopaTypes::change_other);
        // The join makes sure all appends are recorded before the result is read, and that the
        // thread has ended before the atomic it uses goes away.
        appender.join();
        EXPECT_EQ (pending.exchange (0), VopaTypes::change_replace);
    }
}

TEST (PendingChange, RowsWrittenMergeIntoOneSpanUntilAChangeTellsNone)
{
    struct Case
    {
        std::vector<std::pair<long, long>> told; // first -1: no rows told
        bool span;
        int first, last;
    };
    // The span covers everything between the rows told: 5 to 9 and 2 to 3 give 2 to 9, including
    // row 4, which nobody named. One change without rows cancels the span whether it comes first
    // or last, and a reversed pair such as 9 to 5 does the same.
    const Case cases[] = {
        { {}, false, 0, 0 },
        { { { 0, 0 } }, true, 0, 0 },
        { { { 5, 9 }, { 2, 3 } }, true, 2, 9 },
        { { { 2, 3 }, { 7, 2147483646 } }, true, 2, 2147483646 },
        { { { 5, 9 }, { -1, -1 } }, false, 0, 0 },
        { { { -1, -1 }, { 5, 9 } }, false, 0, 0 },
        { { { 9, 5 } }, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // Starts from the marker for no rows recorded yet, and the exchange below puts it back as
        // it takes the value.
        std::atomic<unsigned long long> pending { PendingChange::noRows };
        for (const auto& [first, last] : c.told)
            PendingChange::recordRows (pending, first, last);
        // Without a span both values must still be 0 afterwards.
        int first = 0, last = 0;
        EXPECT_EQ (PendingChange::rowSpan (pending.exchange (PendingChange::noRows), first, last), c.span)
            << c.told.size();
        EXPECT_EQ (first, c.first);
        EXPECT_EQ (last, c.last);
    }
}
