// The multi-function view's pointer editing: the band under the pointer, the hit test of each shape,
// presses, moves held inside their band, adding, the time range and the selection, and their reports.
#include "MultibpfFixture.h"

#include <string>

namespace
{
using Functions = MultibpfFixture::Functions;

} // namespace

// The ends of the value axis are treated differently. One pixel below the view, y = 90, still
// gives the last band, while a point above the view gives -1.
TEST (MultibpfPointer, TheBandUnderThePointerNamesItsFunction)
{
    struct Case
    {
        const char* what;
        bool vertical, superposed;
        // Functions to show, in band order. An empty list skips setVisibleIndexes, so the view
        // keeps its three bands. With { 2, 0 } the view has two bands of 45 pixels, so y = 10
        // falls in function 2 and y = 80 in function 0.
        juce::Array<int> visible;
        int x, y, function;
    };
    // Three bands 30 pixels across the 90 pixels of the value axis.
    const Case cases[] = {
        { "top band", false, false, {}, 10, 10, 0 },
        { "middle band", false, false, {}, 10, 45, 1 },
        { "bottom row", false, false, {}, 10, 89, 2 },
        { "just below the view", false, false, {}, 10, 90, 2 },
        { "vertical: the right edge holds the first band", true, false, {}, 89, 10, 0 },
        { "vertical: the middle band", true, false, {}, 45, 10, 1 },
        { "vertical: the column x = 0 counts as the last band", true, false, {}, 0, 10, 2 },
        { "a list: its first entry", false, false, { 2, 0 }, 10, 10, 2 },
        { "a list: its second entry", false, false, { 2, 0 }, 10, 80, 0 },
        { "superposed: no band", false, true, {}, 10, 10, -1 },
        { "above the view", false, false, {}, 10, -40, -1 },
    };
    for (const auto& c : cases)
    {
        MultibpfFixture f (true, MultibpfFixture::threeFunctions(), c.vertical);
        if (c.superposed)
            f.editor->setViewLayout ("superposed");
        if (! c.visible.isEmpty())
            f.editor->setVisibleIndexes (false, c.visible);
        EXPECT_EQ (f.editor->getFunctionAtPoint (c.x, c.y), c.function) << c.what;
    }

    // With no height there is no band to hit, so even y = 0 has to give -1 rather than a band of
    // zero size.
    MultibpfFixture empty (true, MultibpfFixture::threeFunctions());
    empty.setSize (200, 0);
    EXPECT_EQ (empty.editor->getFunctionAtPoint (10, 0), -1);
}

TEST (MultibpfPointer, EachShapeHasItsOwnZoneAroundAPoint)
{
    // Function 1's point 1 (time 50, value 1) lies at (100, 30), its band's zero line at 45.
    struct Case
    {
        const char* shape;
        int x, y;
        bool dense, hit;
    };
    // For bpf, 4 pixels off still hits and 5 misses; with dense drawing 1 pixel hits and 2 misses.
    // A peak is caught along its stem: 2 pixels to either side, from above the point to y = 46,
    // one past the zero line. A step is caught from its point to just before the next one at pixel
    // 200, and down to y = 44, one short of the zero line.
    const Case cases[] = {
        { "bpf", 104, 34, false, true },   { "bpf", 105, 30, false, false }, { "bpf", 102, 30, true, false },
        { "bpf", 101, 31, true, true },    { "lines", 96, 26, false, true }, { "envelope", 100, 35, false, false },
        { "peaks", 102, 28, false, true }, { "peaks", 98, 46, false, true }, { "peaks", 102, 47, false, false },
        { "peaks", 103, 40, false, false }, { "steps", 150, 44, false, true }, { "steps", 150, 45, false, false },
        { "steps", 199, 30, false, true }, { "steps", 99, 40, false, false },
    };
    for (const auto& c : cases)
    {
        // A new view for each case keeps the shape and the dense flag of one row from reaching the
        // next.
        MultibpfFixture f;
        f.editor->setShape (c.shape);
        f.editor->denseDrawing = c.dense;
        // Both start at a value that no hit on this point can give, so a write on a miss would
        // show.
        double t = -1.0, v = -1.0;
        const int index = f.editor->multibpfGetPointAt (&f.data, 1, c.x, c.y, nullptr, &t, &v);
        EXPECT_EQ (index, c.hit ? 1 : -1) << c.shape << " at " << c.x << " " << c.y;
        if (c.hit)
        {
            EXPECT_DOUBLE_EQ (t, 50.0);
            EXPECT_DOUBLE_EQ (v, 1.0);
        }
        else
        {
            EXPECT_DOUBLE_EQ (t, -1.0); // no hit leaves the outputs alone
        }
    }
}

TEST (MultibpfPointer, APressGrabsThePointAndADragStaysInsideItsBand)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    const auto p = f.at (1, 50.0, 1.0); // (100, 30): the top edge of band 1
    // The press is 4 pixels below the point, the furthest that still hits. The grab must take the
    // point's own time, 50, and not depend on an exact press.
    e.startDragging (p.x, p.y + 4, 0, 0, false, false);
    EXPECT_EQ (e.getViewForemost(), 1);
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    EXPECT_TRUE (e.isMovingSelection());
    EXPECT_EQ (e.movingPointIndex, 1);
    EXPECT_DOUBLE_EQ (e.pasteCursor, 50.0);
    EXPECT_DOUBLE_EQ (e.move.minValuePix, 0.0);
    EXPECT_DOUBLE_EQ (e.move.maxValuePix, 0.0);
    // The gaps are in pixels: the neighbours at times 0 and 100 lie at pixels 0 and 200, each 100
    // away from the point at pixel 100.
    EXPECT_DOUBLE_EQ (e.move.gapAfter, 100.0);
    EXPECT_DOUBLE_EQ (e.move.gapBefore, 100.0);

    // Up stops at the band's top edge, down at its bottom; along the domain at the neighbours.
    e.dragSelection (p.x, p.y, 0, -20, false, false);
    EXPECT_EQ (e.move.pendingDeltaY, 0);
    // Both offsets are cut: 130 to the 100 pixels before the next point, 50 to the 30 pixels of
    // the band's height. The point can therefore neither pass its neighbour nor leave its band.
    e.dragSelection (p.x, p.y, 130, 50, false, false);
    EXPECT_EQ (e.move.pendingDeltaX, 100);
    EXPECT_EQ (e.move.pendingDeltaY, 30);
    EXPECT_EQ (f.data.getFunction (1)[1], std::make_pair (50.0, 1.0)); // nothing written while dragging

    // Offsets count from the press, not from the previous drag. At 2 pixels per time unit and 15
    // per value unit, -20 and 15 give 50 - 10 = 40 and 1 - 1 = 0, whatever the earlier drags asked
    // for.
    e.dragSelection (p.x, p.y, -20, 15, false, false);
    e.endMovingSelection();
    EXPECT_EQ (f.data.getFunction (1)[1], std::make_pair (40.0, 0.0));
    // The report holds the function, the point's index, then its new time and value.
    EXPECT_EQ (text (f.lastReport()), "set 1 1 40 0");
    EXPECT_FALSE (e.isMovingSelection());
    EXPECT_EQ (e.move.pendingDeltaX, 0);
    // The selection's start follows the moved point from 50 to 40.
    EXPECT_DOUBLE_EQ (e.selectionStart, 40.0);
    EXPECT_EQ (f.data.getFunction (0)[1], std::make_pair (50.0, 0.5)); // the other functions stay
    f.expectCleanRecordUse();
}

TEST (MultibpfPointer, AShiftAltDragMovesAlongItsFirstLongerAxisOnly)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    const auto p = f.at (0, 50.0, 0.5);
    e.startDragging (p.x, p.y, 0, 0, true, true);
    // The first offset is longer along the domain, 6 against 2, which fixes the axis.
    e.dragSelection (p.x, p.y, 6, 2, true, true);
    EXPECT_EQ (e.move.pendingDeltaY, 0);
    // Now the value offset is the longer one, but the axis chosen before holds as long as the keys
    // are down.
    e.dragSelection (p.x, p.y, 6, 9, true, true);
    EXPECT_EQ (e.move.pendingDeltaX, 6);
    EXPECT_EQ (e.move.pendingDeltaY, 0);
    e.dragSelection (p.x, p.y, 6, 9, false, false); // released keys free the move
    EXPECT_EQ (e.move.pendingDeltaY, 9);
}

TEST (MultibpfPointer, InTheSuperposedLayoutAPressOnAnotherFunctionMakesItForemost)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setViewLayout ("superposed");
    const auto p = e.screenPoint (e.domainPixel (100.0), e.getBpfBounds (2).pixel (0.75));
    e.startDragging (p.x, p.y, 0, 0, false, false);
    EXPECT_EQ (e.getViewForemost(), 2);
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    EXPECT_TRUE (e.isMovingSelection());
    e.endMovingSelection();
    EXPECT_TRUE (f.listener.reports.empty()); // a press without a move writes nothing
}

TEST (MultibpfPointer, ShiftPressesTakeAPointOutOrSelectTheRangeUpToIt)
{
    // One function fills the whole view, so the points lie 40 pixels apart on the zero line and
    // their hit zones don't meet.
    MultibpfFixture f (true, { { { 0.0, 0.0 }, { 20.0, 0.0 }, { 40.0, 0.0 }, { 60.0, 0.0 }, { 80.0, 0.0 } } });
    auto& e = *f.editor;
    const auto at = [&] (double t) { return f.at (0, t, 0.0); };
    // This plain press selects point 1 and puts the paste cursor at 20, the end from which the
    // shift-press at 60 then takes the range.
    e.startDragging (at (20.0).x, at (20.0).y, 0, 0, false, false);
    e.endMovingSelection();
    e.startDragging (at (60.0).x, at (60.0).y, 0, 0, true, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 3 }));
    EXPECT_DOUBLE_EQ (e.pasteCursor, 20.0); // not moved by a shift-press
    e.endMovingSelection();

    // Point 2 is already selected, so shift takes it out and leaves a gap in the selection. No
    // move begins, as the pressed point is no longer part of it.
    e.startDragging (at (40.0).x, at (40.0).y, 0, 0, true, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 3 }));
    EXPECT_FALSE (e.isMovingSelection());
}

TEST (MultibpfPointer, APressOffThePointsStartsATimeRange)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setSelection ({ 0 }, false);
    e.startDragging (60, 80, 0, 0, false, false); // t = 30, far from every point
    EXPECT_TRUE (e.isSelecting());
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_DOUBLE_EQ (e.selectionStart, 30.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 30.0);
    EXPECT_DOUBLE_EQ (e.pasteCursor, 30.0);
    EXPECT_EQ (e.rangeEdges.edgeState, 2);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (30.0, 0.0, 0.0, 0.0));

    // Left of the press and back onto it: the range grows leftwards, then is empty again.
    e.setSelectionRect (60, 80, -20, 0);
    EXPECT_DOUBLE_EQ (e.selectionStart, 20.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 30.0);
    EXPECT_EQ (e.pasteCursor, MultibpfEditor::noPasteCursor);
    e.setSelectionRect (60, 80, 0, 0);
    EXPECT_DOUBLE_EQ (e.selectionStart, e.selectionEnd);

    // Pixel 60 + 60 = 120 is t = 60. Of the times 0, 50 and 100, 50 alone lies between 30 and 60,
    // so point 1 is selected.
    e.setSelectionRect (60, 80, 60, 0); // to t = 60
    e.endSelecting();
    EXPECT_FALSE (e.isSelecting());
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (30.0, 0.0, 30.0, 0.0));

    // The step that covers the range's start is selected too.
    e.setShape ("steps");
    // The arguments are a start and a length, so the range is 60 to 80 and holds no point. Step 1
    // runs from 50 to 100 and covers the start, which is why steps select it and the bpf shape
    // selects nothing.
    e.setSelectionBounds (60.0, 20.0);
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    e.setShape ("bpf");
    e.setSelectionBounds (60.0, 20.0);
    EXPECT_TRUE (e.getSelection().isEmpty());
}

TEST (MultibpfPointer, AShiftPressInsideARangeMovesItsNearerEndATieTheEnd)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // The range is set directly, without a press, so that the two ends are equally far from the
    // press at 30.
    e.selectionStart = 20.0;
    e.selectionEnd = 40.0;
    e.startDragging (60, 80, 0, 0, true, false); // t = 30: half-way
    EXPECT_DOUBLE_EQ (e.selectionStart, 20.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 30.0);
    EXPECT_TRUE (e.rangeEdges.extendingSelection);
}

TEST (MultibpfPointer, AnAddPutsThePointInTheBandUnderThePointerAndTheDragMovesIt)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.addToLocation (150, 75, false); // band 2, t = 75, value 0
    EXPECT_EQ (e.getViewForemost(), 2);
    EXPECT_EQ (text (f.lastReport()), "add 2 75 0");
    ASSERT_EQ (f.data.size(), 4);
    // Time 75 sorts between 50 and 100, so the new point takes index 2 and the old last point
    // moves to 3. The selection and the later set report have to use the new index.
    EXPECT_EQ (f.data.getFunction (2)[2], std::make_pair (75.0, 0.0));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    EXPECT_TRUE (e.isMovingSelection()); // grabbed by the press that follows
    // Nine pixels up at 15 pixels per value unit is 0.6, the value in the report below.
    e.dragSelection (150, 75, 0, -9, false, false);
    e.endMovingSelection();
    EXPECT_EQ (text (f.lastReport()), "set 2 2 75 0.6");

    // With shift the selection stays and follows the points that moved up.
    e.setSelection ({ 3 }, false);
    // Pixel 20 is t = 10, so the point goes in at index 1 and the selected point at time 100 moves
    // from index 3 to 4. An unshifted index would select its neighbour.
    e.addToLocation (20, 75, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 4 }));
    f.expectCleanRecordUse();
}

TEST (MultibpfPointer, AnAddThatAddsNothingIsNotReported)
{
    MultibpfFixture f;
    f.data.refuseAdds = true;
    f.editor->addToLocation (150, 75, false);
    EXPECT_TRUE (f.listener.reports.empty());
    EXPECT_EQ (f.data.size(), 3);
    EXPECT_TRUE (f.editor->getSelection().isEmpty());

    // Without functions there is no band to add to, and the press must pass without a report.
    MultibpfFixture none (true, {});
    none.editor->addToLocation (150, 75, false);
    EXPECT_TRUE (none.listener.reports.empty());
    none.expectCleanRecordUse();
}

TEST (MultibpfPointer, MovingOrAddingTheLastPointKeepsTheVisibleDomain)
{
    MultibpfFixture f (true, { { { 0.0, 0.0 }, { 40.0, 0.0 }, { 80.0, 0.5 } } });
    auto& e = *f.editor;
    const auto p = f.at (0, 80.0, 0.5);
    e.startDragging (p.x, p.y, 0, 0, false, false);
    // Twenty pixels are 10 time units, so the last point moves from 80 to 90 and the content
    // length follows it, while the visible domain must stay 0 to 100.
    e.dragSelection (p.x, p.y, 20, 0, false, false);
    e.endMovingSelection();
    EXPECT_DOUBLE_EQ (f.data.getFunction (0)[2].first, 90.0);
    EXPECT_DOUBLE_EQ (e.getContentLength(), 90.0);
    EXPECT_DOUBLE_EQ (f.container.domainMin, 0.0);
    EXPECT_DOUBLE_EQ (f.container.domainMax, 100.0);

    // Past the range's end: the range grows, the zoom keeps the added point at its pixel.
    f.container.rangeMax = 90.0;
    f.container.domainMax = 120.0;
    // The 200 pixels now show 120 time units, so pixel 190 is 190 * 0.6 = 114, past the range's
    // end at 90. If the visible domain stretched along with the range, the point would jump away
    // from the pointer.
    e.addToLocation (190, 15, false); // t = 114
    EXPECT_NEAR (f.container.rangeMax, 114.0, 1e-9);
    EXPECT_EQ (e.domainPixel (114.0), 190);
}

TEST (MultibpfPointer, ASetReportListsAtMost340MovedPoints)
{
    MultibpfFixture::Functions functions (1);
    for (int i = 0; i < 400; ++i)
        functions[0].emplace_back (i * 0.1, 0.0);
    // This last point is left out of the selection below, so 400 of the 401 points move.
    functions[0].emplace_back (100.0, 0.0);
    MultibpfFixture f (true, functions);
    auto& e = *f.editor;
    juce::Array<int> all;
    for (int i = 0; i < 400; ++i)
        all.add (i);
    e.setSelection (all, false);
    // The move is called directly here, without a drag, so the test takes the data's lock around
    // it itself.
    f.data.getLock().lock (0);
    // One band of 90 pixels spans the values -1 to 1, so 9 pixels are 9 / 45 = 0.2.
    const auto atoms = e.bpfMoveSelection (0, 0, -9); // values up by 0.2
    f.data.getLock().unlock();
    // Two leading atoms and three for each of 340 points make 2 + 1020 = 1022.
    EXPECT_EQ (atoms.size(), 1022u);
    EXPECT_EQ (atoms[2].integer, 399); // later first: the highest index leads
    // The limit applies to the report and not to the move: the 60 points it leaves out must have
    // moved as well.
    for (int i = 0; i < 400; ++i)
        EXPECT_NEAR (f.data.getFunction (0)[(size_t) i].second, 0.2, 1e-9) << i;
}

TEST (MultibpfPointer, SelectionsHoldEachExistingPointOnce)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // The doubled 2 is taken once, 7 and -1 name no point and are dropped, and the result is in
    // ascending order.
    e.setSelection ({ 2, 0, 2, 7, -1 }, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 2 }));
    // With true the indexes join the current selection { 0, 2 } instead of replacing it: 1 is new,
    // 0 is already there and 5 doesn't exist.
    e.setSelection ({ 1, 5, 0, 0 }, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2 }));

    e.editorSelectAll();
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2 }));
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (0.0, 0.0, 100.0, 0.0));
    e.editorDeselectAll();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double>());
    // A length of zero leaves just the paste cursor, at 25, and the bounds then report its
    // position with no width. Hiding the cursor brings back the default rectangle, which equals
    // that of a cursor at time 0.
    e.setSelectionBounds (25.0, 0.0);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (25.0, 0.0, 0.0, 0.0));
    e.hidePasteCursor();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double>());
}

TEST (MultibpfPointer, ReadoutsGiveTheTimeAndValueUnderThePointerOrOfTheMovedPoint)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // Pixel 50 is t = 25, and y = 45 is the middle of band 1, so the value is read on that band's
    // own scale as 0.
    EXPECT_TRUE (e.changePosition (50, 45, true));
    EXPECT_TRUE (e.isChangingPosition());
    EXPECT_EQ (text (e.getMovingCoordinatesString()), "25 - 0");

    const auto p = f.at (0, 50.0, 0.5);
    e.startDragging (p.x, p.y, 0, 0, false, false);
    e.dragSelection (p.x, p.y, 10, 0, false, false);
    // Ten pixels add 5 to the time of 50. The readout includes the pending offset before the move
    // is written. The value part is left open, because 0.5 lies at 7.5 pixels, between two whole
    // ones.
    EXPECT_TRUE (e.getDraggingCoordinatesString().startsWith ("55 - "));
    e.endMovingSelection();
}
