#pragma once
// The time range a press and drag off the data selects, shared by the views that select a range of
// times (break-point, spline, multi-function, markers): which edge of the range the drag moves,
// whether it extends a range that existed at the press, and how the edge changes as the drag grows,
// turns back and crosses the press point; and the range, or the paste cursor, as the host reads and
// sets it for copy and paste. The view keeps the range's two ends and passes them in.
// (The signal views select indices by a machine of their own, RangeSelectionEdges.)
#include <juce_graphics/juce_graphics.h>

class TimeRangeEdges
{
public:
    /** Any time not above it: no paste cursor. */
    static constexpr double noPasteCursor = -2147483647.0;

    /** The range as the host's copy and paste read it: from start over its length; without a range,
        the paste cursor's time (0 when there is none) with no length. */
    static juce::Rectangle<double> bounds (double start, double end, double pasteCursor);

    /** The range the host sets, from start over length. Answers whether it has a length, so that the
        view selects what lies in it; without one the paste cursor moves to start. */
    static bool setBounds (double start, double length, double& rangeStart, double& rangeEnd, double& pasteCursor);

    /** 0 the start edge, 1 the start edge while the drag turns back, 2 the end edge, 3 the end edge
        while the drag turns back, 4 no range drag yet. Kept between drags. */
    int edgeState = 4;
    /** The drag extends the range that existed at the press (Shift). */
    bool extendingSelection = false;
    /** The drag distance along the domain axis at the previous step: 0 at a press, -1 after a drag. */
    int lastDragDistance = -1;
    /** A drag step moving away from, or turning back towards, the press takes one transition of the
        edge only (the spline view's rule); otherwise the transitions of a step follow on from each
        other (1, then 0, then 2). */
    bool singleTransition = false;
    /** An end may be unset (-1): a range exists while neither end is unset, not while it has a length,
        and a press without Shift starts the range at its time with the end still unset until the first
        drag step (the traces view's rule). */
    bool endsMayBeUnset = false;
    static constexpr double unsetEnd = -1.0;

    /** A press off the data at domain value t. Without Shift the range collapses to t (the view
        empties its selection first; with endsMayBeUnset only the start moves there); with Shift an
        existing range is extended by its nearer end (a tie moves the end), and with no range one
        starts at t. Answers whether the press places the paste cursor: not for a Shift-press without
        a range. */
    bool press (double t, bool shift, double& start, double& end);

    /** One step of the drag: distance pixels from the press along the domain axis, pressTime the
        domain value at the press point and dragTime the one at the pointer. */
    void drag (int distance, double pressTime, double dragTime, double& start, double& end);

    /** The drag has ended. */
    void release() { lastDragDistance = -1; }
};
