// The time range a press and a drag off the data select: which end follows the pointer as the drag
// grows, turns back and crosses the press point, with and without a range to extend.
#include "framework/TimeRangeSelectionEdges.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One pixel is one time unit: the press at 50, each step a distance from it.
struct Drag
{
    double start, end; // the range before the press
    bool shift;
    std::vector<int> steps;
    double expectedStart, expectedEnd;
    int expectedEdge;
};

TEST (TimeRangeSelectionEdges, DragsFromAPress)
{
    const std::vector<Drag> drags = {
        // Without Shift the press time stays at one end, on either side.
        { 0, 0, false, { 10, 20 }, 50, 70, 2 },
        { 0, 0, false, { -10, -30 }, 20, 50, 1 },
        { 0, 0, false, { 20, 10 }, 50, 60, 3 },
        { 0, 0, false, { -10, -30, 10, 30 }, 50, 80, 2 },
        { 0, 0, false, { 20, -5, -30 }, 20, 50, 1 },
        // With Shift the nearer end of the range moves (a press at 50 in 10..60 moves the end).
        { 10, 60, true, { 5, 15 }, 10, 65, 2 },
        { 45, 100, true, { 5, 15 }, 65, 100, 0 },
        { 45, 100, true, { -10 }, 40, 100, 1 },
        { 20, 40, true, { -15 }, 20, 35, 3 },
        { 10, 60, true, { 20, -30, -45 }, 5, 10, 1 },
    };
    for (size_t i = 0; i < drags.size(); ++i)
    {
        const auto& d = drags[i];
        TimeRangeSelectionEdges edges;
        double start = d.start, end = d.end;
        edges.press (50.0, d.shift, start, end);
        for (int step : d.steps)
            edges.drag (step, 50.0, 50.0 + step, start, end);
        EXPECT_EQ (start, d.expectedStart) << "drag " << i;
        EXPECT_EQ (end, d.expectedEnd) << "drag " << i;
        EXPECT_EQ (edges.edgeState, d.expectedEdge) << "drag " << i;
    }
}

TEST (TimeRangeSelectionEdges, PressesPlaceThePasteCursorUnlessShiftStartsARange)
{
    TimeRangeSelectionEdges edges;
    EXPECT_EQ (edges.edgeState, 4);
    double start = 3, end = 9;
    EXPECT_TRUE (edges.press (5.0, false, start, end));
    EXPECT_EQ (start, 5.0);
    EXPECT_EQ (end, 5.0);
    EXPECT_EQ (edges.lastDragDistance, 0);
    EXPECT_FALSE (edges.extendingSelection);
    EXPECT_FALSE (edges.press (7.0, true, start, end)); // no range yet
    EXPECT_EQ (edges.edgeState, 0);
    EXPECT_EQ (start, 7.0);

    // Inside a range the distances count in whole units (5.8 and 5.6 are both 5); a tie moves the end.
    start = 0.0, end = 11.4;
    EXPECT_TRUE (edges.press (5.6, true, start, end));
    EXPECT_EQ (start, 0.0);
    EXPECT_EQ (end, 5.6);
    EXPECT_TRUE (edges.extendingSelection);
    start = 0.0, end = 10.0;
    edges.press (4.2, true, start, end);
    EXPECT_EQ (start, 4.2);
    edges.release();
    EXPECT_EQ (edges.lastDragDistance, -1);
}
} // namespace
