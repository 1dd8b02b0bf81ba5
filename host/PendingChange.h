#pragma once

#include "framework/VopaTypes.h"

#include <atomic>

/** The change a view is told at the next poll. Several changes of its object may come before it, on
    any thread; the view hears one, so the record keeps the kind that asks it for the most work,
    whatever the order they came in. 0 is "nothing recorded". */
namespace PendingChange
{
/** The kind that covers both: a replace (measure everything again) over rows removed or added
    (nothing stays where it stood) over elements moved with their count kept over values changed
    (measure all the values again) over rows appended (measure the new rows only); a removal
    outweighs an addition. */
int merged (int recorded, int incoming);

/** Merges the kind into the record, as a listener on another thread may be doing at the same time. */
void record (std::atomic<int>& pending, int kind);

/** The rows written by the values changes recorded since the last poll, packed as the first and the
    last row: their union, or the whole object once a change came without rows. */
constexpr long long noRows = (long long) 0x7fffffff << 32 | 0x80000000LL;

/** Merges rows first..last into the record; first > last or a negative first stand for the whole
    object. Record the rows before the kind, so that a poll that takes the kind finds them. */
void recordRows (std::atomic<long long>& pending, int first, int last);

/** Takes the recorded rows, leaving none: false when they are not known (none recorded, or the whole
    object), then the change is measured whole. */
bool takeRows (std::atomic<long long>& pending, int& first, int& last);
} // namespace PendingChange
