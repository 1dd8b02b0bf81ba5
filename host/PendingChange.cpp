#include "host/PendingChange.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
int weightOf (int kind)
{
    switch (kind)
    {
        case VopaTypes::change_append: return 1;
        case VopaTypes::change_other: return 2;
        case VopaTypes::change_move: return 3;
        case VopaTypes::change_add: return 4;
        case VopaTypes::change_remove: return 5;
        case VopaTypes::change_replace: return 6;
        default: return 0;
    }
}

long long pack (int first, int last)
{
    return (long long) ((uint64_t) (uint32_t) first << 32 | (uint32_t) last);
}

int firstOf (long long rows) { return (int) (rows >> 32); }
int lastOf (long long rows) { return (int) (uint32_t) rows; }
} // namespace

int PendingChange::merged (int recorded, int incoming)
{
    return weightOf (incoming) > weightOf (recorded) ? incoming : recorded;
}

void PendingChange::record (std::atomic<int>& pending, int kind)
{
    int recorded = pending.load();
    while (! pending.compare_exchange_weak (recorded, merged (recorded, kind)))
    {
    }
}

void PendingChange::recordRows (std::atomic<long long>& pending, int first, int last)
{
    // The whole object is -1 to INT_MAX: a union with it stays it.
    if (first > last || first < 0)
    {
        first = -1;
        last = INT_MAX;
    }
    long long recorded = pending.load();
    while (! pending.compare_exchange_weak (
        recorded, pack (std::min (first, firstOf (recorded)), std::max (last, lastOf (recorded)))))
    {
    }
}

bool PendingChange::takeRows (std::atomic<long long>& pending, int& first, int& last)
{
    const long long rows = pending.exchange (noRows);
    first = firstOf (rows);
    last = lastOf (rows);
    return first >= 0 && first <= last;
}
