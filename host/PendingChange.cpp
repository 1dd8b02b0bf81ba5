/*
 * Folds changes into atomics with compare-and-exchange loops, so that several threads can record
 * without a lock and none loses another's change. Kinds are ranked by weight and the heavier
 * stays, while row spans grow to cover both.
 */
#include "host/PendingChange.h"

#include <algorithm>
#include <climits>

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
} // namespace

int PendingChange::merged (int recorded, int incoming)
{
    // On equal weights the recorded kind stays; an unknown kind weighs 0 and so displaces nothing.
    return weightOf (incoming) > weightOf (recorded) ? incoming : recorded;
}

void PendingChange::record (std::atomic<int>& pending, int kind)
{
    int recorded = pending.load();
    // A failed exchange reloads recorded, so the merge is worked out again from the newer value;
    // the mark, once set, survives the merges.
    while (! pending.compare_exchange_weak (recorded, merged (kindOf (recorded), kindOf (kind))
                                                          | ((recorded | kind) & unwritten)))
    {
    }
}

// A span is kept as its first and last rows, each plus 1, in the high and the low half, so that 0
// is left for none.
void PendingChange::recordRows (std::atomic<unsigned long long>& pending, long first, long last)
{
    const bool span = first >= 0 && first <= last && last < INT_MAX;
    unsigned long long recorded = pending.load(), merged = everyRow;
    do
    {
        merged = everyRow;
        if (span && recorded != everyRow)
        {
            // Rows 3 to 5 are kept as 4 and 6; merging rows 10 to 12 gives 4 and 13, read back by
            // rowSpan as 3 to 12.
            unsigned long long low = (unsigned long long) first + 1, high = (unsigned long long) last + 1;
            if (recorded != noRows)
            {
                low = std::min (low, recorded >> 32);
                high = std::max (high, recorded & 0xffffffffULL);
            }
            merged = (low << 32) | high;
        }
    } while (! pending.compare_exchange_weak (recorded, merged));
}

bool PendingChange::rowSpan (unsigned long long recorded, int& first, int& last)
{
    if (recorded == noRows || recorded == everyRow)
        return false;
    first = (int) (recorded >> 32) - 1;
    last = (int) (recorded & 0xffffffffULL) - 1;
    return true;
}
