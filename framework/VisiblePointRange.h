#pragma once
// The points of a function in time order that a view reads to draw its visible part, shared by the
// point views read by index (break-point, spline): from the point before the first one at or after the
// visible start to the point after the first one beyond the visible end. Times do not decrease along
// a function, so a binary search finds what a scan from the first point would, reading few points; a
// time that is not finite is passed over.
#include "framework/VopaUtilities.h"

namespace VisiblePointRange
{
/** The smallest index in [from, to) whose time is finite and passes the test, to when there is none.
    A probe on a time that is not finite looks at the first finite one after it. */
template <typename TimeAt, typename Passes>
int firstFiniteTimeWhere (int from, int to, TimeAt&& timeAt, Passes&& passes)
{
    int low = from, high = to, found = to;
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        int probe = middle;
        double t = timeAt (probe);
        while (! VopaUtilities::isFiniteAsFloat (t) && ++probe < high)
            t = timeAt (probe);
        if (probe >= high)
            high = middle;
        else if (passes (t))
        {
            found = probe;
            high = middle;
        }
        else
            low = probe + 1;
    }
    return found;
}

/** The first point drawn: one before the first of points 0 to count - 2 whose time is at least start;
    0 when there is none. */
template <typename TimeAt>
int firstIndex (int count, double start, TimeAt&& timeAt)
{
    if (count < 2)
        return 0;
    const int first = firstFiniteTimeWhere (0, count - 1, timeAt, [start] (double t) { return t >= start; });
    if (first == count - 1)
        return 0;
    return first > 0 ? first - 1 : first;
}

/** The last point drawn: one after the first of points 0 to count - 2 whose time lies beyond end;
    the last point when there is none. */
template <typename TimeAt>
int lastIndex (int count, double end, TimeAt&& timeAt)
{
    if (count < 2)
        return count - 1;
    const int last = firstFiniteTimeWhere (0, count - 1, timeAt, [end] (double t) { return t > end; });
    return last == count - 1 ? count - 1 : last + 1;
}
} // namespace VisiblePointRange
