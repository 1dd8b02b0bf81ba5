// The one change a view is told for the changes its object had since the last poll.
#include "host/PendingChange.h"

#include <gtest/gtest.h>

#include <thread>

TEST (PendingChange, TheKindAskingForTheMostWorkWinsInEitherOrder)
{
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
        EXPECT_EQ (PendingChange::merged (c.first, c.second), c.told) << c.first << " then " << c.second;
        EXPECT_EQ (PendingChange::merged (c.second, c.first), c.told) << c.second << " then " << c.first;
    }
}

TEST (PendingChange, ChangesFromTwoThreadsKeepTheStrongest)
{
    for (int round = 0; round < 200; ++round)
    {
        std::atomic<int> pending { 0 };
        std::thread appender ([&] {
            for (int i = 0; i < 50; ++i)
                PendingChange::record (pending, VopaTypes::change_append);
        });
        PendingChange::record (pending, VopaTypes::change_other);
        PendingChange::record (pending, VopaTypes::change_replace);
        PendingChange::record (pending, VopaTypes::change_other);
        appender.join();
        EXPECT_EQ (pending.exchange (0), VopaTypes::change_replace);
    }
}
