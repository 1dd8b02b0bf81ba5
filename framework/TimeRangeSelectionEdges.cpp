#include "framework/TimeRangeSelectionEdges.h"

#include <cmath>

bool TimeRangeSelectionEdges::press (double t, bool shift, double& start, double& end)
{
    extendingSelection = false;
    lastDragDistance = 0;

    if (! shift)
    {
        start = end = t;
        edgeState = 2;
        return true;
    }

    if (start == end)
    {
        start = end = t;
        edgeState = 0;
        return false;
    }

    extendingSelection = true;
    // Inside the range the end nearer in whole domain units moves; a tie moves the end.
    const bool moveStart = t < start
                           || (t <= end && std::trunc (end - t) > std::trunc (t - start));
    if (moveStart)
    {
        start = t;
        edgeState = 0;
    }
    else
    {
        end = t;
        edgeState = 2;
    }
    return true;
}

void TimeRangeSelectionEdges::drag (int distance, double pressTime, double dragTime, double& start, double& end)
{
    const int previous = lastDragDistance;
    lastDragDistance = distance;
    const bool extending = extendingSelection;
    const bool leftward = distance < 0;

    // One change of edge a step, except where a leftward drag passes the press point or a range end.
    if (! leftward && distance > 0 && previous <= distance) // growing
    {
        if (edgeState == 3)
            edgeState = 2;
        else if (edgeState == 1)
            edgeState = 0;
        else if (edgeState == 0 && ! extending)
            edgeState = 2;
        else if (edgeState == 0 && dragTime > end)
        {
            start = end;
            edgeState = 2;
        }
    }
    else if (! leftward) // turning back
    {
        if (edgeState == 0)
            edgeState = 1;
        else if (edgeState == 2)
            edgeState = 3;
        else if (edgeState == 3 && extending && start > dragTime)
        {
            end = start;
            edgeState = 1;
        }
    }
    else if (distance > previous) // leftward, coming back towards the press point
    {
        if (edgeState == 0 && extending && dragTime > end)
        {
            start = end;
            edgeState = 2;
        }
        else if (edgeState == 1)
        {
            edgeState = 0;
        }
    }
    else if (edgeState == 0 && extending)
    {
        edgeState = 1;
    }
    else
    {
        if (edgeState == 2 && extending)
            edgeState = 3;
        if (start == end)
        {
            edgeState = 1;
        }
        else if (edgeState == 3 && (! extending || start > dragTime))
        {
            if (extending)
                end = start;
            edgeState = 1;
        }
    }

    // The press point is the range's low end while the drag runs forward, its high end leftward.
    const double low = leftward ? dragTime : pressTime;
    const double high = leftward ? pressTime : dragTime;
    if (edgeState == 0 || edgeState == 1)
        start = (! extending || leftward) ? low : high;
    else if (edgeState == 2 || edgeState == 3)
        end = (extending && leftward) ? low : high;
}
