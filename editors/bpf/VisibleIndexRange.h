#pragma once
// The points a break-point function read by index draws: from the last point before the visible
// domain to the first one after it. Times do not decrease along a function, so binary searches find
// what scans from the first point would; a time that is not finite is passed over.
#include "framework/VopaUtilities.h"

namespace VisibleIndexRange
{
/** The smallest index in [from, to) whose time is finite and passes the test, to when there is none;
    a probe on a time that is not finite looks at the first finite one after it. */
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

/** The first index drawn: the one before the first of 0 .. count - 2 at or after tMin, or 0 when
    none is. */
template <typename TimeAt>
int first (int count, double tMin, TimeAt&& timeAt)
{
    if (count < 2)
        return 0;
    const int i = firstFiniteTimeWhere (0, count - 1, timeAt, [tMin] (double t) { return t >= tMin; });
    if (i == count - 1)
        return 0;
    return i > 0 ? i - 1 : i;
}

/** The last index drawn: the one after the first of 0 .. count - 2 past tMax, or the last point when
    none is. */
template <typename TimeAt>
int last (int count, double tMax, TimeAt&& timeAt)
{
    if (count < 2)
        return count - 1;
    const int i = firstFiniteTimeWhere (0, count - 1, timeAt, [tMax] (double t) { return t > tMax; });
    if (i == count - 1)
        return count - 1;
    return i + 1;
}
} // namespace VisibleIndexRange
