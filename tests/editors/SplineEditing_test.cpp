// Editing a spline view: the hit tests and their order, adding a point with its control points placed
// among its neighbours', moving points with the neighbour and edge clips, moving control points in the
// four modes, the time-range drag, deleting, the keys, and what each writes and reports.
#include "SplineFixture.h"
#include "kit/ViewStateSeam.h"

namespace
{
using Point = SplineFixture::Point;
using Points = SplineFixture::Points;
using Pairs = std::vector<std::pair<double, double>>;

// The gap is the distance in time from a point to each of its control points. A point at 25 with
// the default 10 gets its first one at 35 and its second at 15, both at the point's own value; the
// move tests build their expected points on that.
Points pointsAt (const Pairs& pairs, double gap = 10.0)
{
    return testkit::FakeSplineObject::withControls (pairs, gap);
}

/** A point at value 0 with its controls' times (values +0.5 and -0.5). */
Point knot (double t, double first, double second)
{
    // The two values differ from the point's, so a press on the point's own row misses its
    // controls unless a test moves them there.
    return { t, 0.0, first, 0.5, second, -0.5 };
}

// Raw juce::ModifierKeys bits, combined with | in the key tests, where a bare 4 adds Alt. The
// value 8 is JUCE's command bit on macOS.
constexpr int command = 8, shiftFlag = 1;


/** Points equal up to the rounding of a pixel mapped back. */
void expectNear (const Point& a, const Point& b, const std::string& what)
{
    // One pixel is 0.5 in time and 0.02 in value in these views, so this tolerance absorbs
    // floating-point rounding and still fails on a result that is one pixel off.
    const double tolerance = 1e-9;
    EXPECT_NEAR (a.time, b.time, tolerance) << what;
    EXPECT_NEAR (a.value, b.value, tolerance) << what;
    EXPECT_NEAR (a.firstTime, b.firstTime, tolerance) << what;
    EXPECT_NEAR (a.firstValue, b.firstValue, tolerance) << what;
    EXPECT_NEAR (a.secondTime, b.secondTime, tolerance) << what;
    EXPECT_NEAR (a.secondValue, b.secondValue, tolerance) << what;
}

juce::KeyPress key (int code, int mods = 0)
{
    // The text character is left at 0, so the editor has to recognise a key by its code and
    // modifiers.
    return juce::KeyPress (code, juce::ModifierKeys (mods), 0);
}
} // namespace

//==================================================================================================
// Hit tests.

TEST (SplineEditing, APointIsHitWithinItsDiameterOnEitherAxisAndTheHighestIndexWins)
{
    // At 2 pixels a time unit and 50 a value unit the points lie at pixels (50, 50), (52, 50) and
    // (150, 25). The first two are close enough for their hit areas to overlap.
    SplineFixture fx (pointsAt ({ { 25.0, 0.0 }, { 26.0, 0.0 }, { 75.0, 0.5 } }));
    ASSERT_EQ (fx.at (25.0, 0.0), juce::Point<int> (50, 50));
    struct Case
    {
        int x, y, index;
    };
    // The limit is 5 pixels on each axis, inclusive: x 45 hits the point at 50 and x 44 does not,
    // and (57, 55) still hits the corner of point 1's area. At (51, 50) points 0 and 1 both match
    // and index 1 is returned.
    const Case cases[] = { { 45, 45, 0 }, { 44, 50, -1 }, { 50, 56, -1 }, { 51, 50, 1 }, { 57, 55, 1 },
                           { 58, 50, -1 }, { 150, 25, 2 } };
    for (const auto& c : cases)
    {
        // Start values that no point has, so that a hit has to overwrite the time for the check
        // below to pass.
        double t = -1.0, v = -1.0;
        EXPECT_EQ (fx.editor->splineGetPointAt (c.x, c.y, &t, &v), c.index) << c.x << " " << c.y;
        if (c.index >= 0)
        {
            EXPECT_EQ (t, fx.data.points[(size_t) c.index].time);
        }
    }

    // Drawn dense, the points are hit only within a pixel.
    fx.editor->denseDrawing = true;
    // Two pixels from point 0 is already a miss here, while (49, 51) is one pixel off on both axes
    // and hits. Null is accepted for both outputs when only the index is wanted.
    EXPECT_EQ (fx.editor->splineGetPointAt (48, 50, nullptr, nullptr), -1);
    EXPECT_EQ (fx.editor->splineGetPointAt (49, 51, nullptr, nullptr), 0);
    fx.expectCleanRecordUse();
}

// Three targets share one pixel, and the test takes them away one at a time. What each press grabs
// therefore shows which target comes next in the order.
TEST (SplineEditing, AFirstControlPointIsGrabbedBeforeASecondOneAndEitherBeforeAPoint)
{
    // At pixel (60, 50): point 1, the first control point of point 0 and the second one of point 1.
    SplineFixture fx ({ knot (20.0, 30.0, 10.0), knot (30.0, 40.0, 30.0), knot (60.0, 70.0, 50.0) });
    // Both control points are already at time 30; bringing their values to 0 puts them on top of
    // point 1. The points are changed directly in the fake, and the next press sees the change.
    fx.data.points[0].firstValue = fx.data.points[1].secondValue = 0.0;
    fx.editor->setMode ("cubic");
    ASSERT_EQ (fx.at (30.0, 0.0), juce::Point<int> (60, 50));
    EXPECT_TRUE (fx.editor->clickOnData (60, 50));
    EXPECT_FALSE (fx.editor->clickOnData (60, 80));

    fx.editor->startDragging (60, 50, 0, 0, false, false);
    EXPECT_EQ (fx.editor->controlPointOwner, 0);
    EXPECT_TRUE (fx.editor->movingFirstControl);
    EXPECT_FALSE (fx.editor->movingSecondControl);
    // Dragging a control point counts as moving the selection although no point is selected, so
    // code that asks for a running move cannot assume a non-empty selection.
    EXPECT_TRUE (fx.editor->isMovingSelection());
    EXPECT_TRUE (fx.editor->getSelection().isEmpty());
    fx.editor->endMovingSelection();

    // Raises the first control point to pixel (60, 25), out of reach of the press, so the second
    // one of point 1 is next.
    fx.data.points[0].firstValue = 0.5;
    fx.editor->startDragging (60, 50, 0, 0, false, false);
    EXPECT_EQ (fx.editor->controlPointOwner, 1);
    EXPECT_TRUE (fx.editor->movingSecondControl);
    fx.editor->endMovingSelection();

    // The first control point of the last point shapes no segment and is not grabbed.
    fx.data.points[1].secondValue = 0.5;
    // Puts the last point's first control point on the pixel, where it would win over point 1 if
    // it could be grabbed.
    fx.data.points[2].firstTime = 30.0;
    fx.data.points[2].firstValue = 0.0;
    // Starts from an empty selection, so that the index found afterwards can only come from this
    // press.
    fx.editor->editorDeselectAll();
    fx.editor->startDragging (60, 50, 0, 0, false, false);
    EXPECT_EQ (fx.editor->controlPointOwner, -1);
    // With no control point left to take, the press falls through to the point under it and
    // selects it.
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> { 1 });
    fx.expectCleanRecordUse();
}

//==================================================================================================
// Adding.

TEST (SplineEditing, AnAddedPointPlacesItsControlsAndItsNeighboursControls)
{
    // Both lists hold the whole spline, so a case also proves which neighbours are left alone.
    struct Case
    {
        const char* what;
        Points before;
        double t;
        Points after;
    };
    // Controls of existing points keep their values (+0.5, -0.5); the new point's sit at its value.
    auto added = [] (double t, double first, double second) { return Point { t, 0.0, first, 0.0, second, 0.0 }; };
    // Controls are placed half a gap away. Adding 14 between 10 and 20 halves the gaps to 2 and 3:
    // the new controls go to 12 and 16, the previous point's to 8 and 12, the next one's to 17 and
    // 23. A next point whose controls are already nearer than that keeps them. An outermost point
    // keeps its outward control. If the next point is the last, its second control goes to the new
    // point's first one: 6, not 7, when 4 is added between 0 and 10.
    const Case cases[] = {
        { "between the two points", { knot (0, 5, -5), knot (10, 15, 5) }, 4.0,
          { knot (0, 2, -5), added (4, 6, 2), knot (10, 15, 6) } },
        { "after the first, the next one's controls far", { knot (0, 5, -5), knot (10, 15, 5), knot (20, 25, 15) }, 4.0,
          { knot (0, 2, -5), added (4, 6, 2), knot (10, 13, 7), knot (20, 25, 15) } },
        { "after the first, the next one's controls near", { knot (0, 5, -5), knot (10, 12, 8), knot (20, 25, 15) }, 4.0,
          { knot (0, 2, -5), added (4, 6, 2), knot (10, 12, 8), knot (20, 25, 15) } },
        { "further in", { knot (0, 5, -5), knot (10, 11, 2), knot (20, 25, 15), knot (30, 35, 25) }, 14.0,
          { knot (0, 5, -5), knot (10, 12, 8), added (14, 16, 12), knot (20, 23, 17), knot (30, 35, 25) } },
        { "before the first of two", { knot (10, 15, 5), knot (20, 25, 15) }, 4.0,
          { added (4, 7, 1), knot (10, 13, 7), knot (20, 25, 15) } },
        { "before the only one", { knot (10, 15, 5) }, 4.0, { added (4, 7, 1), knot (10, 15, 7) } },
        { "after the last of two", { knot (0, 5, -5), knot (10, 12, 3) }, 20.0,
          { knot (0, 5, -5), knot (10, 15, 5), added (20, 25, 15) } },
        { "after the only one", { knot (10, 12, 5) }, 20.0, { knot (10, 15, 5), added (20, 25, 15) } },
        { "into an empty spline", {}, 4.0, { added (4, 4, 4) } },
    };

    for (const auto& c : cases)
    {
        SplineFixture fx (c.before);
        // The editor takes pixels. Each time in the table falls on a whole pixel (4 on 8, 14 on
        // 28), so mapping it back gives the same number and the points can be compared exactly.
        fx.editor->addToLocation (fx.editor->domainPixel (c.t), fx.editor->valuePixel (0.0), false);
        EXPECT_EQ (fx.data.points, c.after) << c.what;
        EXPECT_EQ (fx.lastReport(), "add " + n (c.t) + " " + n (0.0)) << c.what;

        // The new point is selected and a drag moves it.
        int index = 0;
        // Finds the new point's index by its exact time, which no other point of the case has.
        while (fx.data.points[(size_t) index].time != c.t)
            ++index;
        EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> { index }) << c.what;
        EXPECT_TRUE (fx.editor->isMovingSelection());
        // An add ends in the state of a press on the new point, so the same mouse gesture can go
        // on as a drag.
        EXPECT_EQ (fx.editor->movingPointIndex, index);
        fx.expectCleanRecordUse();
    }
}

// Indices are positions in time order. The point at 30 takes index 2 and pushes the selected point
// at 40 from 2 to 3; without the shift the selection would silently name another point.
TEST (SplineEditing, AddingWithTheSelectionKeptShiftsTheSelectedIndicesAfterIt)
{
    SplineFixture fx (pointsAt ({ { 0.0, 0.0 }, { 20.0, 0.0 }, { 40.0, 0.0 } }));
    fx.editor->setSelection ({ 0, 2 }, false);
    fx.editor->addToLocation (fx.editor->domainPixel (30.0), 50, true);
    // The new index 2 joins the two that were kept, and the selected time range still runs from
    // the first to the last of them, 0 to 40.
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 0, 2, 3 }));
    EXPECT_DOUBLE_EQ (fx.editor->selectionStart, 0.0);
    EXPECT_DOUBLE_EQ (fx.editor->selectionEnd, 40.0);
}

TEST (SplineEditing, AnAddThatAddsNothingReportsNothingAndStartsNoMove)
{
    SplineFixture fx (pointsAt ({ { 0.0, 0.0 }, { 20.0, 0.0 } }));
    // The fake now takes the add call without storing a point, so the editor has to notice by
    // itself that nothing was added.
    fx.data.refuseAdds = true;
    fx.editor->setSelection ({ 1 }, false);
    fx.editor->addToLocation (40, 50, false);
    EXPECT_EQ (fx.data.points.size(), 2u);
    EXPECT_TRUE (fx.listener.reports.empty());
    EXPECT_FALSE (fx.editor->isMovingSelection());
    EXPECT_EQ (fx.editor->movingPointIndex, -1);
    // The old selection is dropped even though the add fails, because the last argument asks not
    // to keep it.
    EXPECT_TRUE (fx.editor->getSelection().isEmpty());
    // The neighbours' controls must stay untouched as well: making room for a point that is not
    // there would change the curve.
    EXPECT_TRUE (fx.data.writes.empty());
    fx.expectCleanRecordUse();
}

TEST (SplineEditing, AddingAfterTheLastPointGrowsTheContent)
{
    SplineFixture fx (pointsAt ({ { 0.0, 0.0 }, { 50.0, 0.0 } }));
    fx.container.rangeMax = 50.0;
    // The content and the container's range both end at the last point before the add, so the 80
    // found later can only come from growing them.
    testkit::setContentLength (*fx.editor, 50.0);
    fx.editor->addToLocation (fx.editor->domainPixel (80.0), 50, false);
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 80.0);
    EXPECT_DOUBLE_EQ (fx.container.rangeMax, 80.0);
    // 80 units at 2 pixels each: after the content has grown the scale is that of the other tests.
    EXPECT_EQ (fx.editor->domainPixel (80.0), 160);
}

//==================================================================================================
// Moving points.

TEST (SplineEditing, AMovedPointStopsAtItsUnselectedNeighbourAndAtTheViewsEdge)
{
    // Point 0 at pixel (50, 8); point 1 12 pixels to its right.
    SplineFixture fx (pointsAt ({ { 25.0, 0.84 }, { 31.0, 0.0 }, { 90.0, 0.0 } }, 20.0));
    ASSERT_EQ (fx.at (25.0, 0.84), juce::Point<int> (50, 8));
    // The gap of 20 keeps the control points away from the pressed pixel. They are tested before
    // points, and one lying there would be grabbed in place of point 0.
    fx.editor->startDragging (50, 8, 0, 0, false, false);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> { 0 });
    EXPECT_DOUBLE_EQ (fx.editor->pasteCursor, 25.0);

    // Point 1 is at pixel 62, so a drag of 30 from pixel 50 is cut to 12.
    fx.editor->dragSelection (50, 8, 30, 0, false, false);
    EXPECT_EQ (fx.editor->move.pendingDeltaX, 12);
    // Distances count from the press, not from the last call: with 0 along x the earlier 12 is
    // gone. Upwards only 8 pixels are left before the view's top edge.
    fx.editor->dragSelection (50, 8, 0, -30, false, false);
    EXPECT_EQ (juce::Point<int> (fx.editor->move.pendingDeltaX, fx.editor->move.pendingDeltaY), juce::Point<int> (0, -8));
    // The last drag before the release is the one that gets written, here cut to (12, -8).
    fx.editor->dragSelection (50, 8, 30, -30, false, false);
    EXPECT_TRUE (fx.data.writes.empty()); // nothing written while dragging
    fx.editor->endMovingSelection();

    const auto& p = fx.data.points[0];
    // The clip lets a point reach its neighbour's time but not pass it, so two points may share a
    // time while their order in the spline holds.
    EXPECT_EQ (p.time, 31.0);
    EXPECT_NEAR (p.value, 1.0, 1e-12);
    EXPECT_EQ (p.firstTime, 45.0); // the controls stay in the quadratic mode
    EXPECT_EQ (fx.lastReport(), "set 0 " + n (p.time) + " " + n (p.value));
    EXPECT_FALSE (fx.editor->isMovingSelection());
    // The pending distance goes back to 0 once written; left over, it would be applied again on
    // top of the new position.
    EXPECT_EQ (fx.editor->move.pendingDeltaX, 0);
    EXPECT_DOUBLE_EQ (fx.editor->selectionStart, 31.0);
    fx.expectCleanRecordUse();
}

TEST (SplineEditing, OnlyTheCubicLockedModeMovesAPointsControlsWithIt)
{
    for (const char* mode : { "quadratic", "cubic", "quadraticlocked", "cubiclocked" })
    {
        SplineFixture fx (pointsAt ({ { 25.0, 0.0 }, { 75.0, 0.0 } }));
        fx.editor->setMode (mode);
        fx.editor->startDragging (50, 50, 0, 0, false, false);
        fx.editor->dragSelection (50, 50, 10, -10, false, false);
        fx.editor->endMovingSelection();
        const auto& p = fx.data.points[0];
        const bool carried = juce::String (mode) == "cubiclocked";
        // 10 pixels right and 10 up are +5 in time and +0.2 in value. Carried controls go from
        // (35, 0) and (15, 0) to (40, 0.2) and (20, 0.2); otherwise they stay where they were.
        expectNear (p, carried ? Point { 30.0, 0.2, 40.0, 0.2, 20.0, 0.2 } : Point { 30.0, 0.2, 35.0, 0.0, 15.0, 0.0 }, mode);
        EXPECT_EQ (fx.lastReport(), "set 0 " + n (p.time) + " " + n (p.value)) << mode;
    }
}

TEST (SplineEditing, AShiftAltDragMovesAlongItsFirstLongerAxisUntilTheyAreReleased)
{
    SplineFixture fx (pointsAt ({ { 25.0, 0.0 }, { 75.0, 0.0 } }));
    // The two flags at the end are Shift and Alt. Shift on a press also changes the selection, but
    // with nothing selected it just selects the point, so the move can start.
    fx.editor->startDragging (50, 50, 0, 0, true, true);
    fx.editor->dragSelection (50, 50, 10, 3, true, true);
    EXPECT_EQ (juce::Point<int> (fx.editor->move.pendingDeltaX, fx.editor->move.pendingDeltaY), juce::Point<int> (10, 0));
    // The vertical distance is now the longer one, yet the axis chosen by the first drag holds.
    // Choosing again on each call would make the point jump between axes.
    fx.editor->dragSelection (50, 50, 10, 20, true, true);
    EXPECT_EQ (fx.editor->move.pendingDeltaY, 0);
    fx.editor->dragSelection (50, 50, 10, 20, false, true); // free again
    EXPECT_EQ (juce::Point<int> (fx.editor->move.pendingDeltaX, fx.editor->move.pendingDeltaY), juce::Point<int> (10, 20));
    // Releasing Shift in the call before forgot the axis, so this call picks one from its own
    // distances: 20 beats 2 and x is held at 0.
    fx.editor->dragSelection (50, 50, 2, 20, true, true); // chosen anew
    EXPECT_EQ (juce::Point<int> (fx.editor->move.pendingDeltaX, fx.editor->move.pendingDeltaY), juce::Point<int> (0, 20));
}

TEST (SplineEditing, AShiftPressTogglesAPointOrJoinsEveryPointUpToIt)
{
    SplineFixture fx (pointsAt ({ { 10.0, 0.0 }, { 30.0, 0.0 }, { 50.0, 0.0 }, { 70.0, 0.0 } }, 5.0));
    fx.editor->setSelection ({ 0 }, false);
    // Point 2 is not selected yet, so Shift joins everything from the selected point 0 up to it,
    // point 1 included.
    fx.editor->startDragging (fx.editor->domainPixel (50.0), 50, 0, 0, true, false);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 0, 1, 2 }));
    EXPECT_TRUE (fx.editor->isMovingSelection());
    fx.editor->endMovingSelection();

    // Point 1 is selected already, so the same press takes it out. No move starts, since the point
    // under the pointer no longer belongs to the selection.
    fx.editor->startDragging (fx.editor->domainPixel (30.0), 50, 0, 0, true, false);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 0, 2 }));
    EXPECT_FALSE (fx.editor->isMovingSelection());
}

//==================================================================================================
// Moving control points.

TEST (SplineEditing, AControlPointMovesFreelyOrBetweenItsPointsInTheLockedModes)
{
    // Point 1 at pixel (120, 50), its first control point at (140, 25), point 2 at x 180.
    const Points points { { 20.0, 0.0, 30.0, 0.5, 10.0, -0.5 }, { 60.0, 0.0, 70.0, 0.5, 50.0, -0.5 },
                          { 90.0, 0.5, 95.0, 0.5, 85.0, 0.5 } };
    // The drag is 10 pixels down in each case, 0.2 in value, which takes the control from 0.5 to
    // 0.3. Only the mode and the horizontal distance vary.
    struct Case
    {
        const char* mode;
        int dx;
        Point expected;
    };
    // A drag of 60 from pixel 140 ends at 200, time 100; locked, it stops at point 2's pixel 180,
    // time 90. In the cubic locked mode the offset from point 1, (30, 0.3), is then turned round
    // for the second control: (60 - 30, 0 - 0.3).
    const Case cases[] = {
        { "quadratic", 60, { 60.0, 0.0, 100.0, 0.3, 50.0, -0.5 } },
        { "cubic", 60, { 60.0, 0.0, 100.0, 0.3, 50.0, -0.5 } },
        { "quadraticlocked", 60, { 60.0, 0.0, 90.0, 0.3, 50.0, -0.5 } },       // stops at point 2
        { "cubiclocked", 60, { 60.0, 0.0, 90.0, 0.3, 30.0, -0.3 } },           // and the second mirrors it
        { "quadratic", -40, { 60.0, 0.0, 50.0, 0.3, 50.0, -0.5 } },
        { "quadraticlocked", -40, { 60.0, 0.0, 60.0, 0.3, 50.0, -0.5 } },      // stops at its point
    };
    for (const auto& c : cases)
    {
        SplineFixture fx (points);
        fx.editor->setMode (c.mode);
        fx.editor->startDragging (140, 25, 0, 0, false, false);
        // Guards the rest of the case: had the press missed the control point, the comparison
        // below would say nothing about the clip.
        ASSERT_EQ (fx.editor->controlPointOwner, 1) << c.mode;
        fx.editor->dragSelection (140, 25, c.dx, 10, false, false);
        fx.editor->endMovingSelection();
        expectNear (fx.data.points[1], c.expected, c.mode + std::string (" ") + std::to_string (c.dx));
        EXPECT_EQ (fx.data.points[0], points[0]) << c.mode;
        EXPECT_TRUE (fx.listener.reports.empty()) << c.mode; // control point moves are not reported
        EXPECT_EQ (fx.editor->controlPointOwner, -1);
        // A completed move lets the control point go, unlike a press without a move, which leaves
        // it grabbed.
        EXPECT_FALSE (fx.editor->isControlGrabbed());
        fx.expectCleanRecordUse();
    }
}

TEST (SplineEditing, ASecondControlPointStaysBetweenThePreviousPointAndItsOwn)
{
    // Point 1's second control point at pixel (100, 75), point 0 at x 40.
    SplineFixture fx ({ { 20.0, 0.0, 30.0, 0.5, 10.0, -0.5 }, { 60.0, 0.0, 70.0, 0.5, 50.0, -0.5 } });
    fx.editor->setMode ("cubiclocked");
    fx.editor->startDragging (100, 75, 0, 0, false, false);
    EXPECT_TRUE (fx.editor->movingSecondControl);
    // Point 0 is at pixel 40, so of the 90 pixels to the left only 60 are allowed, and the control
    // ends at time 20.
    fx.editor->dragSelection (100, 75, -90, 0, false, false);
    EXPECT_EQ (fx.editor->move.pendingDeltaX, -60);
    fx.editor->endMovingSelection();
    // The clipped offset is what gets mirrored: (-40, -0.5) from the point becomes (+40, +0.5), so
    // the first control goes to (100, 0.5).
    expectNear (fx.data.points[1], { 60.0, 0.0, 100.0, 0.5, 20.0, -0.5 }, "mirrored first control point");
}

TEST (SplineEditing, InTheVerticalOrientationALockedControlPointFollowsTheDragAlongTheDomain)
{
    // The domain runs down: point 1 at pixel (50, 120), its first control point at (75, 140), point 2 at y 180.
    SplineFixture fx ({ { 20.0, 0.0, 30.0, 0.5, 10.0, -0.5 }, { 60.0, 0.0, 70.0, 0.5, 50.0, -0.5 },
                        { 90.0, 0.5, 95.0, 0.5, 85.0, 0.5 } },
                      true);
    // Here the value runs across, 50 + 0.5 * 50 = 75, and the time runs down, 70 * 2 = 140.
    ASSERT_EQ (fx.at (70.0, 0.5), juce::Point<int> (75, 140));
    fx.editor->setMode ("quadraticlocked");
    fx.editor->startDragging (75, 140, 0, 0, false, false);
    fx.editor->dragSelection (75, 140, 10, 60, false, false);
    // The neighbour's limit applies to y, the domain axis, and cuts 60 to 180 - 140 = 40. Across,
    // the 10 pixels pass whole and add 0.2 to the value.
    EXPECT_EQ (juce::Point<int> (fx.editor->move.pendingDeltaX, fx.editor->move.pendingDeltaY), juce::Point<int> (10, 40));
    fx.editor->endMovingSelection();
    EXPECT_NEAR (fx.data.points[1].firstTime, 90.0, 1e-12);
    EXPECT_NEAR (fx.data.points[1].firstValue, 0.7, 1e-12);
}

TEST (SplineEditing, AControlPointPressedWithoutAMoveStaysGrabbedAndDeleteRemovesItsPoint)
{
    SplineFixture fx ({ { 20.0, 0.0, 30.0, 0.5, 10.0, -0.5 }, { 60.0, 0.0, 70.0, 0.5, 50.0, -0.5 },
                        { 90.0, 0.5, 95.0, 0.5, 85.0, 0.5 } });
    fx.editor->startDragging (140, 25, 0, 0, false, false);
    // Ends the gesture without a single drag call, which is what keeps the control point grabbed
    // for the Delete key.
    fx.editor->endMovingSelection();
    EXPECT_EQ (fx.editor->controlPointOwner, 1);
    EXPECT_TRUE (fx.editor->movingFirstControl);
    EXPECT_TRUE (fx.data.writes.empty());

    // No point is selected, so the key acts on the owner of the grabbed control point. The point
    // at 90 then moves down to index 1.
    EXPECT_TRUE (fx.editor->keyPressed (key (juce::KeyPress::deleteKey)));
    ASSERT_EQ (fx.data.points.size(), 2u);
    EXPECT_EQ (fx.data.points[1].time, 90.0);
    EXPECT_EQ (fx.lastReport(), "delete 1");
    // The grab has to go with its point, or a second Delete would remove whichever point took over
    // index 1.
    EXPECT_EQ (fx.editor->controlPointOwner, -1);
    EXPECT_FALSE (fx.editor->isControlGrabbed());

    // Nothing selected and nothing grabbed: the key is taken and does nothing.
    const auto reports = fx.listener.reports.size();
    EXPECT_TRUE (fx.editor->keyPressed (key (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (fx.listener.reports.size(), reports);
    fx.expectCleanRecordUse();
}

//==================================================================================================
// The time range.

TEST (SplineEditing, APressOffTheDataStartsARangeWhoseFirstDragMovesOneEnd)
{
    // One drag to the right and one to the left: the end opposite to the drag stays at the pressed
    // time, so the start never exceeds the end.
    for (const int distance : { 60, -20 })
    {
        SplineFixture fx (pointsAt ({ { 5.0, 0.0 }, { 20.0, 0.0 }, { 35.0, 0.0 }, { 60.0, 0.0 } }, 1.0));
        fx.editor->setSelection ({ 3 }, false);
        // Pixel 20 is time 10, and y 90 is well below the points and their controls, so nothing is
        // hit. The press clears the selection and leaves a paste cursor at 10.
        fx.editor->startDragging (20, 90, 0, 0, false, false);
        EXPECT_TRUE (fx.editor->isSelecting());
        EXPECT_TRUE (fx.editor->getSelection().isEmpty());
        EXPECT_DOUBLE_EQ (fx.editor->pasteCursor, 10.0);
        // The first drag turns the single time into a range and removes the paste cursor. 60
        // pixels right end at pixel 80, time 40, and take in the points at 20 and 35; 20 pixels
        // left reach time 0 and take in the point at 5.
        fx.editor->setSelectionRect (20, 90, distance, 0);
        EXPECT_EQ (fx.editor->pasteCursor, SplineEditor::noPasteCursor);
        fx.editor->endSelecting();
        EXPECT_FALSE (fx.editor->isSelecting());
        // -1 marks that no range drag is under way, so the next one chooses its end afresh.
        EXPECT_EQ (fx.editor->rangeEdges.lastDragDistance, -1);
        if (distance > 0)
        {
            EXPECT_DOUBLE_EQ (fx.editor->selectionStart, 10.0);
            EXPECT_DOUBLE_EQ (fx.editor->selectionEnd, 40.0);
            EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 1, 2 }));
        }
        else
        {
            EXPECT_DOUBLE_EQ (fx.editor->selectionStart, 0.0);
            EXPECT_DOUBLE_EQ (fx.editor->selectionEnd, 10.0);
            EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> { 0 });
        }
        // The rectangle carries times, not pixels: x is the start and the width is the length,
        // with y and height left at 0.
        EXPECT_EQ (fx.editor->getSelectionBounds(),
                   juce::Rectangle<double> (fx.editor->selectionStart, 0.0, fx.editor->selectionEnd - fx.editor->selectionStart, 0.0));
        EXPECT_TRUE (fx.data.writes.empty());
    }
}

TEST (SplineEditing, SelectionBoundsSelectTheirPointsOrPlaceThePasteCursor)
{
    SplineFixture fx (pointsAt ({ { -10.0, 0.0 }, { 20.0, 0.0 }, { 50.0, 0.0 }, { 90.0, 0.0 } }));
    // The second argument is a length, not an end: 15 to 55 takes in the points at 20 and 50,
    // whereas an end of 40 would miss the second.
    fx.editor->setSelectionBounds (15.0, 40.0);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 1, 2 }));
    // A length of 0 selects no point and sets the paste cursor, which the bounds then report as a
    // range of no width.
    fx.editor->setSelectionBounds (70.0, 0.0);
    EXPECT_DOUBLE_EQ (fx.editor->pasteCursor, 70.0);
    EXPECT_EQ (fx.editor->getSelectionBounds(), juce::Rectangle<double> (70.0, 0.0, 0.0, 0.0));

    // All: from the content's start over its length.
    fx.editor->editorSelectAll();
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 0, 1, 2 }));

    // Clears the selection and the paste cursor together, and with neither of them the bounds are
    // an empty rectangle.
    fx.editor->doubleClick (0, 0, false, false);
    EXPECT_TRUE (fx.editor->getSelection().isEmpty());
    EXPECT_EQ (fx.editor->pasteCursor, SplineEditor::noPasteCursor);
    EXPECT_EQ (fx.editor->getSelectionBounds(), juce::Rectangle<double>());
}

TEST (SplineEditing, ASelectionHoldsEachPointOnceAndOnlyPointsThatExist)
{
    SplineFixture fx (pointsAt ({ { 0.0, 0.0 }, { 10.0, 0.0 }, { 20.0, 0.0 }, { 30.0, 0.0 } }));
    // Duplicates and the indices 9 and -1 are dropped and the rest is sorted, so other code can
    // walk the selection in order.
    fx.editor->setSelection ({ 2, 2, 0, 9, -1, 2 }, false);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 0, 2 }));
    // With true the list is filtered in the same way, and index 0 from the selection before is not
    // kept.
    fx.editor->setSelection ({ 2, 8, 1, 2, 3 }, true);
    EXPECT_EQ (fx.editor->getSelection(), juce::Array<int> ({ 1, 2, 3 }));

    // So Delete removes exactly those points.
    fx.editor->setSelection ({ 1, 1, 3 }, false);
    fx.editor->keyPressed (key (juce::KeyPress::deleteKey));
    ASSERT_EQ (fx.data.points.size(), 2u);
    EXPECT_EQ (fx.data.points[1].time, 20.0);
    // Points are deleted from the highest index down. Removing 1 first would turn 3 into 2 and the
    // next removal would hit the wrong point.
    EXPECT_EQ (fx.lastReport(), "delete 3 1");
    EXPECT_TRUE (fx.editor->getSelection().isEmpty());
    fx.expectCleanRecordUse();
}

//==================================================================================================
// Long reports.

TEST (SplineEditing, ReportsListWhatFitsInOneMessageAndTheEditsGoOnBeyondIt)
{
    Pairs many;
    for (int i = 0; i < 1500; ++i)
        many.emplace_back (i * 0.05, 0.0);
    SplineFixture fx (pointsAt (many, 0.01));

    // Point 399 is at 19.95 and point 400 at 20, so a length of 19.96 ends between them.
    fx.editor->setSelectionBounds (0.0, 19.96); // points 0 to 399
    ASSERT_EQ (fx.editor->getSelection().size(), 400);
    EXPECT_TRUE (fx.editor->keyPressed (key (juce::KeyPress::downKey, command)));
    const auto& set = fx.listener.reports.back().atoms;
    // A message holds at most 1023 atoms. After its name 340 triples of index, time and value fit,
    // 1021 atoms in all; one more triple would make 1024.
    EXPECT_EQ (set.size(), 1u + 3u * 340u);
    EXPECT_EQ (set[1].integer, 399); // moved down: the last first
    EXPECT_NEAR (fx.data.points[0].value, -0.02, 1e-12);
    // The report stops after 340 points but the edit does not: both ends of the selection have
    // moved by one pixel, 0.02.
    EXPECT_NEAR (fx.data.points[399].value, -0.02, 1e-12);
    EXPECT_EQ (fx.data.points[400].value, 0.0);

    fx.editor->editorSelectAll();
    fx.editor->setSelectionBounds (-1.0, 100.0);
    ASSERT_EQ (fx.editor->getSelection().size(), 1500);
    fx.editor->keyPressed (key (juce::KeyPress::deleteKey));
    EXPECT_TRUE (fx.data.points.empty());
    const auto& removed = fx.listener.reports.back().atoms;
    // Here an entry is a single index, so 1022 of them fit after the name: 1499 down to 1499 -
    // 1021 = 478. All 1500 points are deleted all the same.
    ASSERT_EQ (removed.size(), 1023u);
    EXPECT_EQ (removed[1].integer, 1499);
    EXPECT_EQ (removed.back().integer, 478);
    fx.expectCleanRecordUse();
}

//==================================================================================================
// Keys.

TEST (SplineEditing, ArrowsWalkTheSelectionAndWithCommandMoveIt)
{
    // The value 0.96 puts point 2 at y 2, which leaves it only 2 pixels of room for the upward
    // moves further down.
    SplineFixture fx (pointsAt ({ { 10.0, 0.0 }, { 30.0, 0.0 }, { 50.0, 0.96 }, { 70.0, 0.0 } }));
    auto& e = *fx.editor;

    // Nothing selected: the keys are taken and change nothing.
    for (const int code : { juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::upKey, juce::KeyPress::downKey })
    {
        EXPECT_TRUE (e.keyPressed (key (code)));
        EXPECT_TRUE (e.keyPressed (key (code, command)));
    }
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_TRUE (fx.data.writes.empty());

    e.setSelection ({ 1 }, false);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    // Shift keeps the selection and adds the point before it, where the plain arrow replaces the
    // selection.
    e.keyPressed (key (juce::KeyPress::leftKey, shiftFlag));
    EXPECT_EQ (e.getSelection(), juce::Array<int> ({ 1, 2 }));
    e.keyPressed (key (juce::KeyPress::rightKey, shiftFlag));
    e.keyPressed (key (juce::KeyPress::rightKey, shiftFlag)); // already the last
    EXPECT_EQ (e.getSelection(), juce::Array<int> ({ 1, 2, 3 }));
    EXPECT_DOUBLE_EQ (e.selectionEnd, 70.0);
    // A plain arrow folds a multiple selection into one point. The step starts from its last
    // index, 3, and stays there because no point follows.
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 3 });
    e.setSelection ({ 0 }, false);
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });

    // Command moves by a pixel, five with Shift; along the value axis no further than the view.
    e.setSelection ({ 1, 2 }, false);
    e.keyPressed (key (juce::KeyPress::rightKey, command | shiftFlag));
    // References into the fake's points, so the checks after each key read the current values
    // through them.
    const auto& p1 = fx.data.points[1];
    const auto& p2 = fx.data.points[2];
    EXPECT_EQ (p1.time, 32.5);
    EXPECT_EQ (p2.time, 52.5);
    EXPECT_EQ (fx.lastReport(), "set 2 " + n (p2.time) + " " + n (p2.value) + " 1 " + n (p1.time) + " " + n (p1.value));
    // The group moves as a whole: point 2 can rise only 2 of the 5 pixels, so point 1 also rises
    // by just 2, to 0.04, and their distance is kept.
    e.keyPressed (key (juce::KeyPress::upKey, command | shiftFlag)); // point 2 lies 2 pixels below the top
    EXPECT_NEAR (p2.value, 1.0, 1e-12);
    EXPECT_NEAR (p1.value, 0.04, 1e-12);
    const auto reports = fx.listener.reports.size();
    e.keyPressed (key (juce::KeyPress::upKey, command));
    EXPECT_NEAR (p2.value, 1.0, 1e-12);
    // A move cut down to nothing is not an edit, so the host hears nothing about it.
    EXPECT_EQ (fx.listener.reports.size(), reports);
    fx.expectCleanRecordUse();
}

TEST (SplineEditing, TheLetterKeysAskTheHostAndEveryListedKeyIsTaken)
{
    SplineFixture fx (pointsAt ({ { 10.0, 0.0 }, { 30.0, 0.0 } }));
    auto& e = *fx.editor;
    // Start 5 and length 10, the two numbers the copy requests must hand on unchanged.
    e.setSelectionBounds (5.0, 10.0);

    EXPECT_TRUE (e.keyPressed (key ('C', command)));
    EXPECT_TRUE (e.keyPressed (key ('X', command)));
    EXPECT_TRUE (e.keyPressed (key ('V', command | shiftFlag)));
    EXPECT_TRUE (e.keyPressed (key ('B', command | 4)));
    EXPECT_TRUE (e.keyPressed (key ('T', command | 4)));
    EXPECT_TRUE (e.keyPressed (key ('B', command))); // without Alt: taken, nothing asked
    ASSERT_EQ (fx.listener.copies.size(), 2u);
    EXPECT_EQ (fx.listener.copies[0].start, 5.0);
    EXPECT_EQ (fx.listener.copies[0].length, 10.0);
    // Copy and cut arrive at the host through the same call, and the flag is what tells them
    // apart: false for C, true for X.
    EXPECT_FALSE (fx.listener.copies[0].flag);
    EXPECT_TRUE (fx.listener.copies[1].flag);
    ASSERT_EQ (fx.listener.pastes.size(), 1u);
    // For a paste the flag reflects the Shift key held with V.
    EXPECT_TRUE (fx.listener.pastes[0].flag);
    EXPECT_EQ (fx.listener.pasteAddBufferCalls, 1);
    EXPECT_EQ (fx.listener.pasteAddTrackCalls, 1);

    EXPECT_TRUE (e.keyPressed (key ('A', command)));
    EXPECT_EQ (e.getSelection(), juce::Array<int> ({ 0, 1 }));
    EXPECT_TRUE (fx.listener.actions.contains ("refresh"));

    // A key that is not handled must return false, because JUCE then offers it to the parent
    // components; returning true would swallow it.
    EXPECT_FALSE (e.keyPressed (key ('Q', command)));
    EXPECT_FALSE (e.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_FALSE (e.keyStateChanged (true));
}
