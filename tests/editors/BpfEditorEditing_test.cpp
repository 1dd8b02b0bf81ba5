// Editing a break-point function with the mouse, as the edit and draw tools drive the view: the hit
// test, clicks, rubber-band range selections, moves with their clipping and axis lock, adds and
// deletes; each checked in the object's data and in the reported "add", "set" and "delete" lists, in
// both orientations and both storages.
#include "BpfFixture.h"
#include "kit/ViewStateSeam.h"

#include <cmath>

namespace
{
using Points = testkit::FakeBpfObject::Points;


class BpfEditing : public ::testing::TestWithParam<BpfLayout>
{
protected:
    BpfFixture make (Points points) { return BpfFixture (GetParam().byIndex, std::move (points), GetParam().vertical); }

    // A screen displacement of so many pixels along the domain and towards larger values.
    static juce::Point<int> delta (BpfFixture& f, int domainPixels, int pixelsUp)
    {
        return f.editor->screenDelta (domainPixels, f.editor->isVerticalOrientation() ? pixelsUp : -pixelsUp);
    }

    // A press on a point (or a place), as the edit tool makes it.
    static void press (BpfFixture& f, juce::Point<int> p, bool shift = false, bool alt = false)
    {
        f.editor->startDragging (p.x, p.y, 0, 0, shift, alt);
    }
};

} // namespace

TEST_P (BpfEditing, AClickSelectsThePointAndPrepareItsMove)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    press (f, f.at (30.0, 0.5) + juce::Point<int> (3, -3)); // 3 pixels off: inside the tolerance
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    EXPECT_TRUE (e.isMovingSelection());
    EXPECT_EQ (e.movingPointIndex, 1);
    EXPECT_DOUBLE_EQ (e.pasteCursor, 30.0);
    EXPECT_DOUBLE_EQ (e.selectionStart, 30.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 30.0);
    e.endMovingSelection(); // a release without a drag writes and reports nothing
    EXPECT_FALSE (e.isMovingSelection());
    EXPECT_TRUE (f.listener.reports.empty());
    EXPECT_TRUE (f.data.writes.empty());

    press (f, f.at (70.0, 0.2)); // another point alone
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 3 });
    e.endMovingSelection();
    press (f, f.at (10.0, 0.0), true); // Shift adds every point between
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3 }));
    e.endMovingSelection();
    press (f, f.at (30.0, 0.5), true); // Shift on a selected point drops it
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 2, 3 }));
    EXPECT_FALSE (e.isMovingSelection());
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, HitTolerance)
{
    // Two points 3 pixels apart: the squares overlap and the higher index wins.
    auto f = make ({ { 40.0, 0.0 }, { 41.5, 0.0 } });
    auto& e = *f.editor;
    EXPECT_EQ (e.bpfGetPointAt (f.at (40.0, 0.0).x, f.at (40.0, 0.0).y, nullptr, nullptr), 1);

    const auto p = f.at (40.0, 0.0) + delta (f, -4, 4);
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), 0); // 4 pixels: inclusive
    const auto q = f.at (40.0, 0.0) + delta (f, -5, 0);
    EXPECT_EQ (e.bpfGetPointAt (q.x, q.y, nullptr, nullptr), -1);

    e.denseDrawing = true;
    const auto r = f.at (40.0, 0.0) + delta (f, -2, 0);
    EXPECT_EQ (e.bpfGetPointAt (r.x, r.y, nullptr, nullptr), -1);
    double t = 0.0, v = 0.0;
    EXPECT_EQ (e.bpfGetPointAt (f.at (40.0, 0.0).x - (GetParam().vertical ? 0 : 1),
                                f.at (40.0, 0.0).y - (GetParam().vertical ? 1 : 0), &t, &v),
               0);
    EXPECT_DOUBLE_EQ (t, 40.0);
}

TEST_P (BpfEditing, PeaksAndStepsAreHitOnTheirBarsAndBlocks)
{
    auto f = make ({ { 20.0, 0.5 }, { 60.0, -0.5 } });
    auto& e = *f.editor;
    e.setShape ("peaks");
    auto p = f.at (20.0, 0.25); // on the bar, between the zero line and the value
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), 0);
    p = f.at (20.0, -0.25); // on the other side of the zero line
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), -1);

    e.setShape ("steps");
    p = f.at (40.0, 0.25); // within the first step's block
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), 0);
    p = f.at (95.0, -0.25); // right of the last point, between the zero line and its value
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), 1);
    p = f.at (95.0, 0.25);
    EXPECT_EQ (e.bpfGetPointAt (p.x, p.y, nullptr, nullptr), -1);
}

TEST_P (BpfEditing, ARubberBandSelectsThePointsInItsTimeRange)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    const auto start = f.at (20.0, 0.9);
    press (f, start);
    EXPECT_TRUE (e.isSelecting());
    EXPECT_DOUBLE_EQ (e.pasteCursor, 20.0);
    for (int d : { 20, 60, 100 }) // 10, 30 and 50 time units on
    {
        const auto step = delta (f, d, 30);
        e.setSelectionRect (start.x, start.y, step.x, step.y);
    }
    EXPECT_EQ (e.pasteCursor, BpfEditor::noPasteCursor);
    EXPECT_DOUBLE_EQ (e.selectionStart, 20.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 70.0);
    e.endSelecting();
    EXPECT_FALSE (e.isSelecting());
    EXPECT_EQ (e.rangeEdges.lastDragDistance, -1);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 3 }));

    // Dragged back past the press point, the band follows on the other side.
    press (f, start);
    for (int d : { 10, 0, -10, -20 })
    {
        const auto step = delta (f, d, 0);
        e.setSelectionRect (start.x, start.y, step.x, step.y);
    }
    EXPECT_DOUBLE_EQ (e.selectionStart, 10.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 20.0);
    e.endSelecting();
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, AShiftPressExtendsTheRangeByItsNearerEnd)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setSelectionBounds (20.0, 40.0); // 20 .. 60: points 1 and 2
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2 }));

    press (f, f.at (25.0, 0.9), true); // nearer the start
    EXPECT_TRUE (e.rangeEdges.extendingSelection);
    EXPECT_EQ (e.rangeEdges.edgeState, 0);
    EXPECT_DOUBLE_EQ (e.selectionStart, 25.0);
    e.endSelecting();

    press (f, f.at (42.5, 0.9), true); // exactly in the middle: the end moves
    EXPECT_EQ (e.rangeEdges.edgeState, 2);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 42.5);
    const auto start = f.at (42.5, 0.9);
    const auto step = delta (f, 60, 0); // to 72.5
    e.setSelectionRect (start.x, start.y, step.x, step.y);
    e.endSelecting();
    EXPECT_DOUBLE_EQ (e.selectionStart, 25.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 72.5);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 3 }));

    // A Shift-press with no range starts one and places no paste cursor.
    e.editorDeselectAll();
    press (f, f.at (85.0, 0.9), true);
    EXPECT_EQ (e.pasteCursor, BpfEditor::noPasteCursor);
    EXPECT_EQ (e.rangeEdges.edgeState, 0);
}

TEST_P (BpfEditing, AMoveWritesThePointsAtTheReleaseAndReportsThem)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    press (f, f.at (50.0, -0.5));
    const auto step = delta (f, 10, 25); // 5 time units on, 0.5 up
    e.dragSelection (0, 0, step.x, step.y, false, false);
    EXPECT_TRUE (f.data.writes.empty()); // nothing written while dragging
    EXPECT_EQ (juce::Point<int> (e.move.pendingDeltaX, e.move.pendingDeltaY), step);
    e.endMovingSelection();

    ASSERT_EQ (f.data.getPoints()[2], std::make_pair (55.0, 0.0));
    EXPECT_EQ (f.lastReport(), "set 2 55 0");
    EXPECT_EQ (f.listener.reports.back().view, 0);
    EXPECT_EQ (f.listener.reports.back().atoms[1].type, EditorAtom::type_integer);
    EXPECT_EQ (f.listener.reports.back().atoms[2].type, EditorAtom::type_float);
    EXPECT_DOUBLE_EQ (e.selectionStart, 55.0);
    EXPECT_FALSE (e.isMovingSelection());
    EXPECT_EQ (e.move.pendingDeltaX, 0);
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, AMoveStopsAtTheUnselectedNeighboursAndTheViewsEdges)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    press (f, f.at (50.0, -0.5));
    const auto far = delta (f, -100, -100); // past point 1 (40 pixels back) and the view's edge
    e.dragSelection (0, 0, far.x, far.y, false, false);
    const auto along = e.axisDelta (e.move.pendingDeltaX, e.move.pendingDeltaY);
    EXPECT_EQ (along.x, -40);
    EXPECT_EQ (e.valuePixel (-0.5) + along.y, GetParam().vertical ? 0 : 100); // the low edge
    e.endMovingSelection();
    EXPECT_EQ (f.data.getPoints()[2], std::make_pair (30.0, -1.0)); // at the neighbour's time, no further
}

TEST_P (BpfEditing, ShiftAltLocksTheMoveToTheLongerFirstStep)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    press (f, f.at (50.0, -0.5), true, true);
    EXPECT_TRUE (e.move.axisLock);
    e.dragSelection (0, 0, 6, 6, true, true); // a tie: vertical
    e.dragSelection (0, 0, 20, 8, true, true); // the axis stays
    EXPECT_EQ (e.move.pendingDeltaX, 0);
    EXPECT_EQ (e.move.pendingDeltaY, 8);
    e.dragSelection (0, 0, 20, 8, false, false); // let go: free again
    EXPECT_EQ (e.move.pendingDeltaX, 20);
    EXPECT_FALSE (e.move.axisLock);
    e.endMovingSelection();
    EXPECT_FALSE (e.move.axisChosen);
}

TEST_P (BpfEditing, MovesReportInTheOrderTheyWrite)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 1, 2 }, false);
    e.bpfSetMovingSelection (true, 1);
    auto step = delta (f, 4, 0);
    e.dragSelection (0, 0, step.x, step.y, false, false);
    e.endMovingSelection();
    EXPECT_EQ (f.lastReport(), "set 2 52 -0.5 1 32 0.5"); // later first
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "set 2", "set 1" }));

    e.bpfSetMovingSelection (true, 1);
    step = delta (f, -4, 0);
    e.dragSelection (0, 0, step.x, step.y, false, false);
    e.endMovingSelection();
    EXPECT_EQ (f.lastReport(), "set 1 30 0.5 2 50 -0.5"); // earlier first
}

TEST_P (BpfEditing, ALargeMoveReportsItsFirst340Points)
{
    Points many;
    for (int i = 0; i < 400; ++i)
        many.emplace_back (10.0 + i * 0.1, 0.0);
    auto f = make (many);
    auto& e = *f.editor;
    e.editorSelectAll();
    EXPECT_EQ (e.getSelection().size(), 400);
    e.bpfSetMovingSelection (true, 0);
    const auto step = delta (f, 0, 10);
    e.dragSelection (0, 0, step.x, step.y, false, false);
    e.endMovingSelection();
    ASSERT_EQ (f.listener.reports.back().atoms.size(), 1u + 340u * 3u);
    EXPECT_EQ (f.data.writes.size(), 400u); // all are moved
    EXPECT_DOUBLE_EQ (f.data.getPoints()[399].second, 0.2);
}

TEST_P (BpfEditing, MovingTheLastPointKeepsTheVisibleDomain)
{
    auto f = make ({ { 10.0, 0.0 }, { 80.0, 0.5 } });
    auto& e = *f.editor;
    f.container.rangeMax = 80.0;
    testkit::setContentLength (e, 80.0);
    press (f, f.at (80.0, 0.5));
    const auto step = delta (f, 30, 0);
    e.dragSelection (0, 0, step.x, step.y, false, false);
    e.endMovingSelection();
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].first, 95.0);
    EXPECT_DOUBLE_EQ (e.getContentLength(), 95.0);
    EXPECT_DOUBLE_EQ (f.container.rangeMax, 95.0);
    EXPECT_EQ (f.container.updateContainerCalls, 1);
    EXPECT_EQ (e.domainPixel (95.0), 190); // where it was dropped
}

TEST_P (BpfEditing, TheDrawToolAddsAPointSelectsItAndReportsIt)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 0 }, false);
    const auto p = f.at (40.0, 0.5);
    EXPECT_FALSE (e.clickOnData (p.x, p.y));
    e.addToLocation (p.x, p.y, false);
    EXPECT_EQ (f.data.size(), 6);
    EXPECT_EQ (f.data.getPoints()[2], std::make_pair (40.0, 0.5));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    EXPECT_TRUE (e.isMovingSelection());
    EXPECT_EQ (e.movingPointIndex, 2);
    EXPECT_EQ (f.lastReport(), "add 40 0.5");
    EXPECT_TRUE (e.clickOnData (p.x, p.y));

    // Keeping the selection, the selected indices from the new point on move up.
    e.endMovingSelection();
    e.setSelection ({ 1, 3 }, false);
    const auto q = f.at (20.0, 0.0);
    e.addToLocation (q.x, q.y, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 4 }));
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, AddingAfterTheLastPointKeepsTheVisibleDomain)
{
    auto f = make ({ { 0.0, 0.0 }, { 50.0, 0.5 } });
    auto& e = *f.editor;
    f.container.rangeMax = 50.0;
    f.container.domainMax = 100.0;
    testkit::setContentLength (e, 50.0);
    const auto p = f.at (75.0, 0.0);
    e.addToLocation (p.x, p.y, false);
    EXPECT_DOUBLE_EQ (f.container.rangeMax, 75.0);
    EXPECT_EQ (e.domainPixel (75.0), e.axisDelta (p.x, p.y).x); // drawn where it was added
    EXPECT_DOUBLE_EQ (f.container.domainMax, 100.0);
}

TEST_P (BpfEditing, ARefusedAddStillReportsAndLeavesNoSelection)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    f.data.refuseAdds = true;
    const auto p = f.at (40.0, 0.5);
    e.addToLocation (p.x, p.y, false);
    EXPECT_EQ (f.data.size(), 5);
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_EQ (f.lastReport(), "add 40 0.5");
    EXPECT_EQ (e.movingPointIndex, -1);
    EXPECT_TRUE (e.getDraggingCoordinatesString().isEmpty()); // no point to read
    e.dragSelection (0, 0, 5, 5, false, false);
    e.endMovingSelection();
    EXPECT_EQ (f.lastReport(), "add 40 0.5"); // a move of nothing reports nothing
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, DeletingRemovesFromTheHighestIndexAndReportsThatOrder)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 3, 0, 1 }, false);
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (f.data.getPoints(), (Points { { 50.0, -0.5 }, { 90.0, 0.0 } }));
    EXPECT_EQ (f.lastReport(), "delete 3 1 0");
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "remove 3 1", "remove 1 1", "remove 0 1" }));
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, TheSelectionHoldsOnlyPointsOnce)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 4, 2, 2, -1, 99, 0 }, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 2, 4 }));
    e.setSelection ({ 3, 100, 1, 2, -5, 0, 7 }, true); // pairs cut to the points; 7 is no pair
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3, 4 }));
    e.setSelection ({ 2, 3, 0, 2, 1, 1, 0, 2147483647 }, true); // overlapping pairs: their union
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3, 4 }));
    e.setSelection ({ 2, 3, 0, 2, 1, 1 }, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3 }));
    e.setSelection ({ 3, 1 }, true);
    EXPECT_TRUE (e.getSelection().isEmpty());

    e.bpfSelectPoint (2);
    e.bpfSelectPoint (2);
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    e.setSelection ({ 1, 2 }, false);
    e.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (f.lastReport(), "delete 2 1");
    f.expectCleanRecordUse();
}

TEST_P (BpfEditing, SelectAllCoversTheContentFromItsStart)
{
    auto f = make ({ { -20.0, 0.0 }, { -10.0, 0.0 }, { 0.0, 0.0 }, { 90.0, 0.0 }, { 95.0, 0.0 } });
    auto& e = *f.editor;
    testkit::setContentDomain (e, -10.0, 100.0);
    e.editorSelectAll();
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 3 }));
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (-10.0, 0.0, 100.0, 0.0));
    e.editorDeselectAll();
    e.setSelectionBounds (42.0, 0.0); // no length: a paste cursor
    EXPECT_DOUBLE_EQ (e.pasteCursor, 42.0);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (42.0, 0.0, 0.0, 0.0));
    e.doubleClick (0, 0, false, false);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (0.0, 0.0, 0.0, 0.0));
}

TEST_P (BpfEditing, AStepsRangeAlsoSelectsTheStepUnderItsStart)
{
    auto f = make (fivePoints);
    auto& e = *f.editor;
    e.setShape ("steps");
    e.setSelectionBounds (40.0, 20.0);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2 }));
}

INSTANTIATE_TEST_SUITE_P (Layouts, BpfEditing,
                          allBpfLayouts(), bpfLayoutName);

TEST (BpfDeleting, AHugeDeletionReports1022Indices)
{
    testkit::FakeBpfObject::Points many;
    for (int i = 0; i < 1500; ++i)
        many.emplace_back (i * 0.05, 0.0);
    BpfFixture f (true, many);
    f.editor->setSelection ({ 0, 1499 }, true);
    f.editor->deleteViewSelection();
    EXPECT_EQ (f.data.size(), 0);
    ASSERT_EQ (f.listener.reports.back().atoms.size(), 1023u);
    EXPECT_EQ (f.listener.reports.back().atoms[1].integer, 1499);
}

TEST (BpfDeleting, AChangeFromOutsideDropsTheIndicesItRemovedAndEmptyEditsReportNothing)
{
    BpfFixture f (true, fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 3, 4 }, false);

    // Before the change is told, a move and a deletion of points that are gone change and report nothing.
    f.data.remove (2, 3);
    e.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys (8), 0)); // Command-Right: a move
    e.deleteViewSelection();
    EXPECT_TRUE (f.listener.reports.empty());
    EXPECT_EQ (f.data.size(), 2);

    // When the change is told, the indices past the points go and the others stay.
    e.selection = { 1, 3, 4 };
    e.objectChanged (VopaTypes::change_remove);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1 }));
    EXPECT_DOUBLE_EQ (e.selectionStart, 30.0); // the selected range follows what is left
}

TEST (BpfMoving, AMoveAddsItsDistanceKeepsWhatItDidNotMoveAndStaysBetweenTheNeighbours)
{
    BpfFixture f (true, { { 10.0, 0.0 }, { 30.3, 0.5 }, { 50.0, -0.5 } });
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    {
        f.data.getLock().lock (0);
        e.bpfMoveSelection (0, 1); // a value move keeps the time, off its pixel as it is
        EXPECT_EQ (f.data.getPoints()[1].first, 30.3);
        EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 0.48);
        e.bpfMoveSelection (3, -1); // and its reverse restores the value
        EXPECT_DOUBLE_EQ (f.data.getPoints()[1].first, 31.8);
        EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 0.5);
        e.bpfMoveSelection (-3, 0);
        EXPECT_DOUBLE_EQ (f.data.getPoints()[1].first, 30.3);
        f.data.getLock().unlock();
    }

    double low = 0.0, high = 0.0;
    EXPECT_DOUBLE_EQ (e.findSelectionConstrainedTimeBounds (low, high), 40.0);
    e.setSelection ({ 0 }, false);
    e.findSelectionConstrainedTimeBounds (low, high);
    EXPECT_EQ (low, -std::numeric_limits<double>::max()); // nothing before the first point
    f.data.getLock().lock (0);
    e.bpfMoveSelection (-30, 0); // keys move past the view's start
    e.setSelection ({ 2 }, false);
    e.bpfMoveSelection (-100, 0); // stops at the neighbour
    f.data.getLock().unlock();
    EXPECT_DOUBLE_EQ (f.data.getPoints()[0].first, -5.0);
    EXPECT_EQ (f.data.getPoints()[2].first, 30.3);
}

TEST (BpfMoving, AValueThatIsNotFiniteStaysUnlessTheMoveHasAValuePart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BpfFixture f (true, { { 10.0, 0.0 }, { 30.0, nan }, { 50.0, -0.5 } });
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    f.data.getLock().lock (0);
    e.bpfMoveSelection (4, 0);
    EXPECT_TRUE (std::isnan (f.data.getPoints()[1].second));
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].first, 32.0);
    e.bpfMoveSelection (0, -10); // taken from the middle, where it is drawn
    f.data.getLock().unlock();
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 0.2);
}

TEST (BpfHitting, AValueThatIsNotFiniteIsHitWhereItIsDrawn)
{
    BpfFixture f (true, { { 20.0, 0.5 }, { 50.0, std::numeric_limits<double>::quiet_NaN() }, { 80.0, 0.5 } });
    EXPECT_EQ (f.editor->bpfGetPointAt (100, 50, nullptr, nullptr), 1); // the middle of the value axis
    EXPECT_EQ (f.editor->bpfGetPointAt (100, 0, nullptr, nullptr), -1);
}

TEST (BpfDomain, AViewWithoutSizeAddsWithoutChangingTheZoom)
{
    BpfFixture f (true, { { 0.0, 0.0 }, { 50.0, 0.5 } });
    f.editor->setSize (0, 0);
    f.container.zoom = 1.0;
    f.editor->addToLocation (0, 0, false);
    EXPECT_DOUBLE_EQ (f.container.zoom, 1.0);
    f.expectCleanRecordUse();
}

namespace
{
// A host whose paste empties the function, as a paste of nothing over everything would.
class EmptyingListener : public testkit::RecordingEditorListener
{
public:
    explicit EmptyingListener (testkit::FakeBpfObject& d) : data (d) {}
    void pasteToView (int, double, double, bool) override { data.setPoints ({}); }
    testkit::FakeBpfObject& data;
};
} // namespace

TEST (BpfKeysPaste, APasteThatEmptiesTheFunctionLeavesTheDomainAlone)
{
    BpfFixture f (true, { { 0.0, 0.0 }, { 50.0, 0.5 } });
    EmptyingListener host (f.data);
    f.container.vopaListener = &host;
    f.make();
    EXPECT_TRUE (f.editor->keyPressed (juce::KeyPress ('v', juce::ModifierKeys (8), 'v')));
    EXPECT_EQ (f.data.size(), 0);
    EXPECT_EQ (f.container.updateContainerCalls, 0);
    f.expectCleanRecordUse();
}
