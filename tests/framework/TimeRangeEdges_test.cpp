// The edge machine of a time-range drag, with times equal to pixels: a plain drag keeps the press
// point at one end on either side of it; an extending drag moves the nearer end and, carried past
// the other end, turns that end into its start.
#include "framework/TimeRangeEdges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct Drag
{
    TimeRangeEdges edges;
    double start = 0.0, end = 0.0;
    double pressTime = 0.0;

    std::pair<double, double> to (int distance)
    {
        edges.drag (distance, pressTime, pressTime + distance, start, end);
        return { start, end };
    }
};

using Range = std::pair<double, double>;
} // namespace

TEST (TimeRangeEdges, APlainDragKeepsThePressPointAtOneEnd)
{
    Drag drag;
    drag.pressTime = 50.0;
    EXPECT_TRUE (drag.edges.press (50.0, false, drag.start, drag.end));
    EXPECT_EQ (drag.edges.edgeState, 2);
    EXPECT_EQ (drag.edges.lastDragDistance, 0);
    EXPECT_EQ (drag.to (10), Range (50, 60));
    EXPECT_EQ (drag.to (20), Range (50, 70));
    EXPECT_EQ (drag.to (5), Range (50, 55)); // turning back
    EXPECT_EQ (drag.to (0), Range (50, 50));
    EXPECT_EQ (drag.to (-10), Range (40, 50)); // across the press point
    EXPECT_EQ (drag.to (-30), Range (20, 50));
    EXPECT_EQ (drag.to (-5), Range (45, 50));
    EXPECT_EQ (drag.to (0), Range (50, 50));
    EXPECT_EQ (drag.to (3), Range (50, 53)); // back across: the start edge turns into the end at once
    EXPECT_EQ (drag.to (8), Range (50, 58));
    drag.edges.release();
    EXPECT_EQ (drag.edges.lastDragDistance, -1);
}

TEST (TimeRangeEdges, AShiftPressExtendsByTheNearerEnd)
{
    struct Case
    {
        double at;
        Range range;
        int edge;
    };
    // Distances in whole units; a tie moves the end.
    const Case cases[] = { { 10, { 10, 60 }, 0 }, { 30, { 30, 60 }, 0 }, { 40, { 20, 40 }, 2 },
                           { 50, { 20, 50 }, 2 }, { 80, { 20, 80 }, 2 } };
    for (const auto& c : cases)
    {
        TimeRangeEdges edges;
        double start = 20.0, end = 60.0;
        EXPECT_TRUE (edges.press (c.at, true, start, end));
        EXPECT_TRUE (edges.extendingSelection);
        EXPECT_EQ (Range (start, end), c.range) << c.at;
        EXPECT_EQ (edges.edgeState, c.edge) << c.at;
    }

    TimeRangeEdges edges;
    double start = 5.0, end = 5.0;
    EXPECT_FALSE (edges.press (30.0, true, start, end)); // no range: one starts, no paste cursor
    EXPECT_EQ (Range (start, end), Range (30, 30));
    EXPECT_EQ (edges.edgeState, 0);
    EXPECT_FALSE (edges.extendingSelection);
}

TEST (TimeRangeEdges, AnExtendingDragCarriedPastTheOtherEndTurnsIt)
{
    Drag drag;
    drag.start = 20.0;
    drag.end = 60.0;
    drag.pressTime = 50.0;
    drag.edges.press (50.0, true, drag.start, drag.end); // moves the end
    EXPECT_EQ (drag.to (-10), Range (20, 40));
    EXPECT_EQ (drag.to (-40), Range (10, 20)); // past the start: the old start is the end now
    EXPECT_EQ (drag.edges.edgeState, 1);

    Drag early;
    early.start = 20.0;
    early.end = 60.0;
    early.pressTime = 25.0;
    early.edges.press (25.0, true, early.start, early.end); // moves the start
    EXPECT_EQ (early.to (10), Range (35, 60));
    EXPECT_EQ (early.to (50), Range (60, 75)); // past the end
    EXPECT_EQ (early.edges.edgeState, 2);
}

TEST (TimeRangeEdges, WithOneTransitionPerStepADragThatJumpsAcrossThePressPointFirstEmptiesTheRange)
{
    // Left of the press, then at once right of it, without a step coming back in between.
    for (const bool single : { false, true })
    {
        Drag drag;
        drag.edges.singleTransition = single;
        drag.pressTime = 50.0;
        drag.edges.press (50.0, false, drag.start, drag.end);
        EXPECT_EQ (drag.to (-10), Range (40, 50));
        if (single)
        {
            EXPECT_EQ (drag.to (10), Range (50, 50)); // the start edge comes back to the press point
            EXPECT_EQ (drag.edges.edgeState, 0);
            EXPECT_EQ (drag.to (20), Range (50, 70)); // and the end edge follows from the next step
        }
        else
        {
            EXPECT_EQ (drag.to (10), Range (40, 60)); // the start edge turns into the end in one step
            EXPECT_EQ (drag.edges.edgeState, 2);
        }
    }
}

TEST (TimeRangeEdges, APlainDragSelectsFromThePressPointEitherWayWhetherOrNotThePressLeavesTheEndUnset)
{
    struct Case
    {
        int distance;
        Range range;
    };
    const Case cases[] = { { -10, { 40, 50 } }, { 10, { 50, 60 } }, { -1, { 49, 50 } } };
    for (const bool unset : { false, true })
        for (const auto& c : cases)
        {
            Drag drag;
            drag.edges.endsMayBeUnset = unset;
            drag.edges.singleTransition = unset;
            drag.pressTime = 50.0;
            drag.edges.press (50.0, false, drag.start, drag.end);
            EXPECT_EQ (drag.to (c.distance), c.range) << c.distance << (unset ? " unset" : "");
        }
}
