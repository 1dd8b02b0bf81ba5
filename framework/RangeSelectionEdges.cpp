/*
 * Turns a mouse press and the drag steps after it into the start and end of an index selection. A
 * press picks the edge to move and seeds lastExtent; each drag step compares its distance with
 * that value to tell the direction, switches the edge state, and only then writes the edge that
 * state names. State is passed by value but holds references, so results land in the owner's
 * fields, which must persist between steps.
 */
#include "framework/RangeSelectionEdges.h"

#include "framework/PixelConversion.h"

#include <limits>

namespace
{
// The index under a pixel, truncated toward zero; far-away or non-finite indexes saturate.
int indexFrom (double v)
{
    return PixelConversion::toPixel (v);
}
} // namespace

int RangeSelectionEdges::press (State s, int k, int anchor, bool extend)
{
    s.extending = false;
    s.lastExtent = anchor;

    if (! extend)
    {
        s.start = s.end = k;
        s.edge = endClamped;
        return k;
    }

    // An empty selection has no nearer edge to choose, so it restarts at k with extending left
    // false, and the drag follows the rules of a plain one.
    if (s.start == s.end)
    {
        s.start = s.end = k;
        s.edge = startFree;
        return -1;
    }

    // The nearer edge jumps to the press; a tie goes to the end.
    s.extending = true;
    // With start 10 and end 20, a press at 12 moves the start (8 > 2), one at 15 the end (5 > 5
    // fails), and one at 25 the end, since 20 - 25 is negative.
    if (k < s.start || s.end - k > k - s.start)
    {
        s.start = k;
        s.edge = startFree;
    }
    else
    {
        s.end = k;
        s.edge = endClamped;
    }
    return k;
}

void RangeSelectionEdges::drag (State s, int anchor, int extent, int size, const std::function<double (int)>& indexAt)
{
    const int e = extent, p = s.lastExtent;
    const bool x = s.extending;
    // Widened before the clamp, because anchor + e may overflow an int.
    const long long pointerPixel = (long long) anchor + e;
    const int pointer = pointerPixel > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                        : pointerPixel < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                          : (int) pointerPixel;
    // Kept fractional and unclamped for the crossing tests; a NaN fails each of them, so no edge
    // is handed over.
    const double v = indexAt (pointer);
    const bool empty = s.start == s.end;
    int& edge = s.edge;

    // Right of the anchor and not moving back. Without extension, startClamped takes two such
    // steps to reach the end: first startFree, then endClamped.
    if (e > 0 && p <= e)
    {
        switch (edge)
        {
            case startFree:
                if (! x)
                    edge = endClamped;
                else if (v > s.end)
                {
                    // With start 12, end 20 and the pointer at index 23, the start becomes 20 here
                    // and the last switch sets the end to 23, provided size is above 23.
                    s.start = s.end;
                    edge = endClamped;
                }
                break;
            case startClamped: edge = startFree; break;
            case endFree: edge = endClamped; break;
            default: break;
        }
    }
    else if (e == 0 || e > 0)
    {
        switch (edge)
        {
            case startFree: edge = startClamped; break;
            case endClamped: edge = endFree; break;
            case endFree:
                if (x && v < s.start)
                {
                    s.end = s.start;
                    edge = startClamped;
                }
                break;
            default: break;
        }
    }
    else if (e > p)
    {
        switch (edge)
        {
            case startFree:
                if (x && v > s.end)
                {
                    s.start = s.end;
                    edge = endClamped;
                }
                break;
            case startClamped: edge = startFree; break;
            default: break;
        }
    }
    else
    {
        // Left of the anchor, moving further left or standing still.
        switch (edge)
        {
            case startFree:
                if (x || empty)
                    edge = startClamped;
                break;
            case endClamped:
                if (empty)
                    edge = startClamped;
                else if (x)
                {
                    if (v < s.start)
                    {
                        s.end = s.start;
                        edge = startClamped;
                    }
                    else
                    {
                        edge = endFree;
                    }
                }
                break;
            case endFree:
                if (empty)
                    edge = startClamped;
                else if (! x)
                    edge = startClamped;
                else if (v < s.start)
                {
                    s.end = s.start;
                    edge = startClamped;
                }
                break;
            case none:
                if (empty)
                    edge = startClamped;
                break;
            default: break;
        }
    }
    s.lastExtent = e;

    // Without extension the start follows the left side of the dragged span and the end its right
    // side; with extension the moving edge follows the pointer.
    const int p0 = (x || e < 0) ? pointer : anchor;
    const int p1 = (x || e >= 0) ? pointer : anchor;
    switch (edge)
    {
        case startFree: s.start = indexFrom (indexAt (p0)); break;
        case startClamped:
        {
            const int k = indexFrom (indexAt (p0));
            s.start = k > 0 ? k : 0;
            break;
        }
        case endClamped:
        {
            const int k = indexFrom (indexAt (p1));
            s.end = k >= size ? size - 1 : k;
            break;
        }
        case endFree: s.end = indexFrom (indexAt (p1)); break;
        default: break;
    }
}
