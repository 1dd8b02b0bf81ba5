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

/** Set beside the kind in a record once a change came that the view did not write itself: taken
    with the kind at once, so that a kind taken without it came only from the view's own writes. */
constexpr int unwritten = 1 << 16;
/** A record's kind, without the mark. */
constexpr int kindOf (int recorded) { return recorded & ~unwritten; }

/** The rows the pending changes wrote, merged the same way: none recorded yet, the span from the
    first row any of them wrote to the last, or every row, once one of them told no rows. A change's
    rows are recorded before its kind, so that a kind taken has its rows taken with it or after. */
constexpr unsigned long long noRows = 0, everyRow = ~0ULL;
/** Rows first .. last; a first below 0 (no rows told) records every row. */
void recordRows (std::atomic<unsigned long long>& pending, long first, long last);
/** The span recorded; false for none recorded or every row. */
bool rowSpan (unsigned long long recorded, int& first, int& last);
} // namespace PendingChange
