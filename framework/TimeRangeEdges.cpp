/*
 * Turns a press and the drag steps after it into the start and end of a time range, and reads or
 * sets that range as a start and a length. A press picks the edge to move and resets the drag;
 * each step then updates edgeState from the pointer's direction. States 0 and 1 move start, 2 and
 * 3 move end. Steps must come in order, as each is compared with the last distance.
 */
#include "framework/TimeRangeEdges.h"

juce::Rectangle<double> TimeRangeEdges::bounds (double start, double end, double pasteCursor)
{
    if (start != end)
        return { start, 0.0, end - start, 0.0 };
    return { pasteCursor > noPasteCursor ? pasteCursor : 0.0, 0.0, 0.0, 0.0 };
}

bool TimeRangeEdges::setBounds (double start, double length, double& rangeStart, double& rangeEnd, double& pasteCursor)
{
    rangeStart = start;
    rangeEnd = start + length;
    if (length > 0.0)
        return true;
    // Without a positive length there is no selection, and start becomes the paste cursor.
    pasteCursor = start;
    return false;
}

bool TimeRangeEdges::press (double t, bool shift, double& start, double& end)
{
    extendingSelection = false;
    lastDragDistance = 0;

    if (! shift)
    {
        start = t;
        end = endsMayBeUnset ? unsetEnd : t;
        edgeState = 2;
        return true;
    }

    const bool hasRange = endsMayBeUnset ? start != unsetEnd && end != unsetEnd : start != end;
    // The fractions are cut before comparing and a tie moves end: in a range 10 to 11, a press at
    // 10.2 compares 0 with 0 and moves end.
    if (hasRange)
    {
        extendingSelection = true;
        // Distances in whole domain units.
        if (t < start || (t <= end && (int) (t - start) < (int) (end - t)))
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

    start = end = t;
    edgeState = 0;
    return false;
}

void TimeRangeEdges::drag (int distance, double pressTime, double dragTime, double& start, double& end)
{
    // An end left unset by the press is the press point once the drag moves, so that a drag either
    // way selects from there.
    if (endsMayBeUnset && end == unsetEnd && start != unsetEnd)
        end = start;
    const int previous = lastDragDistance;
    lastDragDistance = distance;
    const bool ext = extendingSelection;
    const bool leftward = distance < 0;

    // The rules run in turn, so that one step may pass through two states (1, then 0, then 2),
    // unless a step takes one transition only: then a rule holds for the state the step began in.
    const int before = edgeState;
    const auto in = [&] (int state) { return edgeState == state && (! singleTransition || before == state); };
    if (! leftward)
    {
        if (distance > 0 && previous <= distance) // growing
        {
            if (in (3))
                edgeState = 2;
            if (in (1))
                edgeState = 0;
            if (in (0))
            {
                if (! ext)
                {
                    edgeState = 2;
                }
                else if (dragTime > end)
                {
                    // The moving start has passed end, so the old end becomes the fixed edge: with
                    // 12 to 20, dragging start to 25 gives 20 to 25.
                    start = end;
                    edgeState = 2;
                }
            }
        }
        else
        {
            if (in (0))
                edgeState = 1;
            if (in (2))
                edgeState = 3;
            if (in (3) && ext && start > dragTime)
            {
                end = start;
                edgeState = 1;
            }
        }
    }
    else if (distance > previous) // coming back towards the press point
    {
        if (edgeState == 0 && ext && dragTime > end)
        {
            start = end;
            edgeState = 2;
        }
        if (edgeState == 1)
            edgeState = 0;
    }
    else if (edgeState == 0 && ext)
    {
        edgeState = 1;
    }
    else
    {
        if (edgeState == 2 && ext)
            edgeState = 3;
        // A plain press at 10 dragged left to 7 must move start, giving 7 to 10.
        if (start == end)
        {
            edgeState = 1;
        }
        else if (edgeState == 3)
        {
            if (! ext)
            {
                edgeState = 1;
            }
            else if (start > dragTime)
            {
                end = start;
                edgeState = 1;
            }
        }
    }

    // When extending, either choice below comes to dragTime; otherwise start takes low and end
    // takes high.
    const double low = leftward ? dragTime : pressTime;
    const double high = leftward ? pressTime : dragTime;
    if (edgeState == 0 || edgeState == 1)
        start = (! ext || leftward) ? low : high;
    else if (edgeState == 2 || edgeState == 3)
        end = (ext && leftward) ? low : high;
}
