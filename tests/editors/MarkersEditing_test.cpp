// Selecting and editing markers with the mouse, as the tools drive a markers view: presses, range
// drags, adds, moves, stretches, deletion, and the reports each edit sends, in both storages.
#include "MarkersTestFixture.h"
#include "kit/ViewStateSeam.h"

#include <algorithm>

using namespace markerstest;

namespace
{
// The default view lays out 100 pixels per time unit, so x 200 is time 2.0 and a drag of 10 pixels
// is 0.1. The expected times below all follow from that scale.
class MarkersEditing : public MarkersTest
{
protected:
    // A press, a drag of the selected markers and the release, as the edit tool makes them.
    void dragMarkers (int x, int dx, bool shift = false)
    {
        // A press must come first, since it settles which markers are selected and opens the move.
        // The editor has to exist already, so a test calls makeEditor before this helper.
        editor->startDragging (x, 50, 0, 0, shift, false);
        // A failed ASSERT leaves this helper and not the calling test, which then goes on with its
        // own checks.
        ASSERT_TRUE (editor->isMovingSelection());
        // dx is the whole distance from the press at x, not a step from the previous drag.
        editor->dragSelection (x, 50, dx, 0, shift, false);
        editor->endMovingSelection();
    }
};

// Bool() runs each TEST_P of this suite twice, once per storage. Where the two differ, a test
// branches on rows().
INSTANTIATE_TEST_SUITE_P (Storage, MarkersEditing, ::testing::Bool(), storageName);

TEST_P (MarkersEditing, APressSelectsTheMarkerOrKeepsTheSelectionItBelongsTo)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& view = makeEditor();
    view.startDragging (200, 50, 0, 0, false, false);
    EXPECT_EQ (selection(), std::vector<int> { 1 });
    EXPECT_TRUE (view.isMovingSelection());
    view.endMovingSelection();

    view.startDragging (300, 50, 0, 0, true, false); // Shift adds
    view.endMovingSelection();
    view.startDragging (200, 50, 0, 0, false, false); // a selected marker keeps the whole selection
    EXPECT_EQ (selection(), (std::vector<int> { 1, 2 }));
    view.endMovingSelection();

    view.startDragging (300, 50, 0, 0, true, false); // Shift on a selected marker removes it
    EXPECT_EQ (selection(), std::vector<int> { 1 });
    // A press that deselects opens no move, which is why no endMovingSelection follows it.
    EXPECT_FALSE (view.isMovingSelection());

    view.startDragging (100, 50, 0, 0, false, false); // an unselected marker becomes the only one
    EXPECT_EQ (selection(), std::vector<int> { 0 });
}

TEST_P (MarkersEditing, APressOffTheMarkersStartsARangeThatKeepsThePressTime)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& view = makeEditor();
    view.setSelection ({ 0 }, false);
    view.startDragging (550, 50, 0, 0, false, false);
    // An unshifted press off the markers drops the earlier selection at once, before any drag.
    EXPECT_TRUE (selection().empty());
    EXPECT_TRUE (view.isSelecting());
    EXPECT_DOUBLE_EQ (view.pasteCursorTime, 5.5);

    // The rectangle is the press point plus a signed width: 550 - 150 is pixel 400, so the range
    // runs from 4.0 to the press at 5.5.
    view.setSelectionRect (550, 50, -150, 0); // to the left of the press
    EXPECT_DOUBLE_EQ (view.selectionBoundsStart, 4.0);
    EXPECT_DOUBLE_EQ (view.selectionBoundsEnd, 5.5);
    // The cursor that the press set to 5.5 is hidden as soon as the drag gives the range a width.
    EXPECT_EQ (view.pasteCursorTime, MarkersEditor::hiddenPasteCursor);
    view.setSelectionRect (550, 50, 0, 0); // back to the press, and across it
    view.setSelectionRect (550, 50, 300, 0);
    EXPECT_DOUBLE_EQ (view.selectionBoundsStart, 5.5);
    EXPECT_DOUBLE_EQ (view.selectionBoundsEnd, 8.5);

    view.setSelectionRect (550, 50, -100, 0); // across the press again: the range shrinks to it first
    // 550 - 400 is pixel 150, so the range ends as 1.5 to 5.5. It takes in the markers at 2.0 and
    // 3.0 and leaves out the one at 1.0.
    view.setSelectionRect (550, 50, -400, 0);
    view.endSelecting();
    EXPECT_FALSE (view.isSelecting());
    EXPECT_EQ (selection(), (std::vector<int> { 1, 2 }));
    // A Rectangle holds a position and a width, so the third number is the length 5.5 - 1.5 = 4.0
    // and not the end time.
    EXPECT_EQ (view.getSelectionBounds(), juce::Rectangle<double> (1.5, 0.0, 4.0, 0.0));
    // Selecting changes no marker, so it must send no report.
    EXPECT_TRUE (listener.reports.empty());
}

TEST_P (MarkersEditing, AShiftPressExtendsTheRangeByItsNearerEnd)
{
    add ({ 1.0, 2.0, 3.0, 8.0 });
    auto& view = makeEditor();
    view.setSelectionBounds (2.0, 4.0);
    // Time 7.0 lies 5.0 from the start at 2.0 and closer than that to the end, so the start stays
    // and the end follows the pointer.
    view.startDragging (700, 50, 0, 0, true, false); // nearer the end
    view.setSelectionRect (700, 50, 150, 0);
    view.endSelecting();
    EXPECT_DOUBLE_EQ (view.selectionBoundsStart, 2.0);
    EXPECT_DOUBLE_EQ (view.selectionBoundsEnd, 8.5);
    // The marker at 2.0 lies exactly on the start of the range and still counts as inside it.
    EXPECT_EQ (selection(), (std::vector<int> { 1, 2, 3 }));
}

TEST_P (MarkersEditing, MovingTwoMarkersReportsTheirIndexesAndNewTimes)
{
    // The times are close on purpose: 2.0 moves to 2.1, past the 2.05 of its neighbour. Moving the
    // smaller index first would swap the two places halfway through the edit.
    add ({ 1.0, 2.0, 2.05, 5.0 });
    auto& view = makeEditor();
    view.setSelection ({ 1, 2 }, false);
    dragMarkers (200, 10);
    EXPECT_EQ (times(), (std::vector<double> { 1.0, 2.1, 2.15, 5.0 }));
    ASSERT_EQ (listener.reports.size(), 1u);
    // The larger index first, each as it was just before its move, as "view N set" reads the pairs;
    // the rows are selected again in that order.
    EXPECT_EQ (listener.reports[0], "set 2 2.15 1 2.1");
    EXPECT_EQ (selection(), (std::vector<int> { rows() ? 2 : 1, rows() ? 1 : 2 }));
    EXPECT_FALSE (view.isMovingSelection());
    // The bounds start at the marker selected first, not at the earliest one, so the order of
    // reselection shows here: rows begin with index 2 at 2.15.
    EXPECT_DOUBLE_EQ (view.selectionBoundsStart, rows() ? 2.15 : 2.1);
}

TEST_P (MarkersEditing, AMovePastOtherMarkersFollowsTheMarkers)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& view = makeEditor();
    view.setSelection ({ 0 }, false);
    // 250 pixels are 2.5, so the marker goes from 1.0 to 3.5 and passes both others.
    dragMarkers (100, 250);
    EXPECT_EQ (times(), (std::vector<double> { 2.0, 3.0, 3.5 }));
    // The report names the index from before the move, while the selection below holds the place
    // the marker has after it.
    EXPECT_EQ (listener.reports[0], "set 0 3.5");
    EXPECT_EQ (selection(), std::vector<int> { 2 });
}

// The release compares nothing visible to the user as an edit: a zero offset must neither write a
// time nor send a report.
TEST_P (MarkersEditing, ADragThatEndsWhereItStartedWritesNothing)
{
    add ({ 1.0 });
    makeEditor();
    dragMarkers (100, 0);
    EXPECT_TRUE (listener.reports.empty());
    EXPECT_EQ (times(), std::vector<double> { 1.0 });
}

TEST_P (MarkersEditing, DurationsNeverGoBelowZeroOffsetsMayBeNegative)
{
    add ({ Marker { 2.0, 0.5 }, Marker { 5.0 } });
    // Marker 0 starts with an offset of 0.25, so the later drag of -60 pixels, or -0.6, takes it
    // to -0.35.
    standIn().setMarkerOffset (sequence, nullptr, nullptr, 0, 1, 0.25);
    auto& view = makeEditor();

    view.commandAltInteraction (200, 50, false); // duration
    // -100 pixels ask for 0.5 - 1.0 = -0.5, which is held at 0.
    view.dragSelection (200, 50, -100, 0, false, true);
    view.endMovingSelection();
    EXPECT_EQ (marker (0).duration, 0.0);
    EXPECT_EQ (listener.reports.back(), "set duration 0 0");

    view.editorDeselectAll(); // with Shift the press toggles the marker's selection
    view.commandAltInteraction (200, 50, true); // Shift: the offset
    view.dragSelection (200, 50, -60, 0, true, true);
    view.endMovingSelection();
    // 0.25 - 0.6 need not give exactly the double nearest -0.35, hence the tolerance.
    EXPECT_NEAR (marker (0).offset, -0.35, 1e-12);
    EXPECT_EQ (listener.reports.back(), "set offset 0 -0.35");
    EXPECT_FALSE (view.changingOffset);
}

TEST_P (MarkersEditing, CommandAltOffTheMarkersAddsOneAndTheDragSetsItsDuration)
{
    add ({ 1.0, 9.0 });
    auto& view = makeEditor();
    // The press alone adds the marker and reports it. It lands at index 1, between 1.0 and 9.0,
    // and stays open for a duration drag.
    view.commandAltInteraction (420, 50, false);
    const auto added = marker (1);
    EXPECT_DOUBLE_EQ (added.time, 4.2);
    EXPECT_EQ (added.duration, 0.0);
    EXPECT_EQ (added.offset, 0.0);
    EXPECT_EQ (added.cue, -1.0);
    EXPECT_EQ (added.cue2, -1.0);
    ASSERT_EQ (listener.reports.size(), 1u);
    EXPECT_EQ (listener.reports[0], "add 4.2");
    EXPECT_TRUE (view.changingDuration);

    // 80 pixels give a duration of 0.8, sent on its own as a second report after the add.
    view.dragSelection (420, 50, 80, 0, false, true);
    view.endMovingSelection();
    EXPECT_DOUBLE_EQ (marker (1).duration, 0.8);
    EXPECT_EQ (listener.reports[1], "set duration 1 0.8");
}

TEST_P (MarkersEditing, CommandAltOnASelectedMarkerWithShiftStartsNoStretch)
{
    add ({ 1.0, 3.0 });
    auto& view = makeEditor();
    view.setSelection ({ 0 }, false);
    // With Shift the press toggles the selected marker off, which leaves nothing to stretch, so
    // the offset mode must not stay on for the next drag.
    view.commandAltInteraction (100, 50, true);
    EXPECT_TRUE (selection().empty());
    EXPECT_FALSE (view.changingOffset);
    // The next plain drag moves.
    dragMarkers (300, 10);
    EXPECT_EQ (listener.reports.back(), rows() ? "set 1 3.1" : "set 1 3.1");
}

TEST_P (MarkersEditing, DeletionReportsEachIndexAsItWasRemoved)
{
    add ({ 0.0, 1.0, 2.0, 3.0, 4.0, 5.0 });
    auto& view = makeEditor();
    // Selecting 5 before 2 makes both storages delete in the same order, so one expected report
    // serves both. Removing 5 first also leaves index 2 unchanged.
    view.startDragging (500, 50, 0, 0, false, false);
    view.endMovingSelection();
    view.startDragging (200, 50, 0, 0, true, false);
    view.endMovingSelection();
    EXPECT_TRUE (view.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_EQ (times(), (std::vector<double> { 0.0, 1.0, 3.0, 4.0 }));
    // Rows from the largest down; events in the order selected, each at its place when removed.
    EXPECT_EQ (listener.reports[0], "delete 5 2");
    EXPECT_TRUE (selection().empty());
    EXPECT_EQ (view.getSelectionBounds(), juce::Rectangle<double>());
}

// As the inlet's delete reads them: sent back, the report removes these markers and no others.
TEST_P (MarkersEditing, DeletingEventsReportsThePlacesTheyHadBeforeTheFirstWent)
{
    // Rows are deleted from the largest index down, so the ascending report below belongs to
    // events; the run for rows ends here without a check.
    if (rows())
        return;
    add ({ 0.0, 1.0, 2.0 });
    auto& view = makeEditor();
    view.setSelection ({ 0, 2 }, false);
    view.keyPressed (key (juce::KeyPress::backspaceKey));
    // Once marker 0 is gone, the marker from place 2 sits at place 1, yet the report still calls
    // it 2.
    EXPECT_EQ (listener.reports[0], "delete 0 2");
    EXPECT_EQ (times(), std::vector<double> { 1.0 });
}

TEST_P (MarkersEditing, SelectionBoundsAndSetSelection)
{
    add ({ 1.0, 2.0, 3.0, 4.0, 5.0 });
    auto& view = makeEditor();
    view.setSelectionBounds (2.0, 0.0);
    // A range without length selects nothing, even though a marker lies at 2.0.
    EXPECT_TRUE (selection().empty());
    EXPECT_EQ (view.getSelectionBounds(), juce::Rectangle<double> (2.0, 0.0, 0.0, 0.0));

    // Without the range flag the numbers are single indexes; they come out in ascending order and
    // the repeated 3 counts once.
    view.setSelection ({ 3, 1, 3 }, false);
    EXPECT_EQ (selection(), (std::vector<int> { 1, 3 }));
    // With the flag they are read in pairs as first and last index, and a pair that runs backwards
    // selects nothing.
    view.setSelection ({ 4, 2 }, true);
    EXPECT_TRUE (selection().empty());
    // -4 to 1 becomes 0 to 1, and 3 to 9 becomes 3 to 4. The last 7 has no partner and adds
    // nothing.
    view.setSelection ({ -4, 1, 3, 9, 7 }, true); // ranges cut to the markers
    EXPECT_EQ (selection(), (std::vector<int> { 0, 1, 3, 4 }));
    // Single indexes outside the markers are dropped, not cut to the nearest one.
    view.setSelection ({ 9, -1, 2 }, false);
    EXPECT_EQ (selection(), std::vector<int> { 2 });

    view.editorSelectAll(); // adds the others
    // Marker 2 was already selected, so the order after selecting all is not fixed here; sorting
    // compares the members alone.
    auto all = selection();
    std::sort (all.begin(), all.end());
    EXPECT_EQ (all, (std::vector<int> { 0, 1, 2, 3, 4 }));
    view.editorDeselectAll();
    EXPECT_TRUE (selection().empty());
    EXPECT_EQ (view.selectionBoundsStart, 0.0);
}

TEST_P (MarkersEditing, TheRangeRunsFromTheFirstSelectedMarkerToTheLast)
{
    add ({ Marker { 1.0, 0.0, -0.5 }, Marker { 3.0, 2.0 }, Marker { 6.0, 1.0 } });
    auto& view = makeEditor();
    view.markerIndexSelect (0);
    view.markersSelect (view.getEventByIndex (sequence, 0));
    view.markerIndexSelect (1);
    view.markersSelect (view.getEventByIndex (sequence, 1));
    // The start is time plus offset, 1.0 - 0.5, and the end below is time plus duration, 3.0 +
    // 2.0. The unselected marker at 6.0 has no say.
    EXPECT_DOUBLE_EQ (view.selectionBoundsStart, 0.5);
    EXPECT_DOUBLE_EQ (view.selectionBoundsEnd, 5.0);
}

TEST_P (MarkersEditing, DoubleClickSelectsTheMarkerAndShowsTheInspector)
{
    add ({ 1.0, 2.0 });
    auto& view = makeEditor (1000, 200);
    // No marker lies at 5.0, so this double click must not open the inspector.
    view.doubleClick (500, 50, false, false);
    EXPECT_FALSE (view.inspectorVisible);
    view.doubleClick (200, 50, false, false);
    EXPECT_EQ (selection(), std::vector<int> { 1 });
    ASSERT_TRUE (view.inspectorVisible);
    EXPECT_EQ (container.made->selection, juce::Array<int> { 1 });
    EXPECT_EQ (view.markersInspector->getBounds(), juce::Rectangle<int> (0, 100, 1000, 100));
    EXPECT_EQ (view.pasteCursorTime, MarkersEditor::hiddenPasteCursor);
}

TEST_P (MarkersEditing, LongEditsGoOutInReportsOfAtMost1023Atoms)
{
    // 600 index and time pairs after the word "set" make 1201 atoms, more than one report may
    // hold, so the move has to be split.
    for (int i = 0; i < 600; ++i)
        add ({ i * 0.01 });
    auto& view = makeEditor();
    view.editorSelectAll();
    ASSERT_EQ (view.markersGetSelectionSize(), 600);
    view.keyPressed (key (juce::KeyPress::rightKey, 8)); // Command-Right: one pixel later
    int pairs = 0;
    for (size_t i = 0; i < listener.reports.size(); ++i)
    {
        EXPECT_LE (listener.reportSizes[i], 1023);
        EXPECT_EQ (listener.reports[i].rfind ("set ", 0), 0u);
        // One atom of each report is the word "set"; the rest are pairs. The sum shows that
        // splitting lost or repeated none.
        pairs += (listener.reportSizes[i] - 1) / 2;
    }
    EXPECT_EQ (pairs, 600);
    EXPECT_NEAR (times().back(), 6.0, 1e-9);

    listener.reports.clear();
    view.keyPressed (key (juce::KeyPress::deleteKey));
    // A deletion needs one atom per marker, 601 with its word, so it fits in a single report.
    EXPECT_EQ (listener.reports.size(), 1u);
    EXPECT_TRUE (times().empty());
}

TEST_P (MarkersEditing, AChangePositionShowsTheTimeUnderThePointer)
{
    auto& view = makeEditor();
    EXPECT_TRUE (view.changePosition (250, 10, true));
    EXPECT_TRUE (view.isChangingPosition());
    EXPECT_EQ (view.getMovingCoordinatesString(), "2.5");
}

TEST_P (MarkersEditing, AnAddAfterTheLastMarkerKeepsItsEndUnderThePointer)
{
    add ({ 1.0, 5.0 });
    auto& view = makeEditor();
    // Both the container's range and the view's content end at the last marker, so adding at 8.0
    // has to lengthen both.
    container.rangeMax = 5.0;
    testkit::setContentLength (view, 5.0);
    view.addToLocation (800, 50, false);
    EXPECT_EQ (listener.reports[0], "add 8");
    EXPECT_EQ (view.getContentLength(), 8.0);
    EXPECT_EQ (container.rangeMax, 8.0);
    // zoom = range max x pixel / ((transposition + end) x width): the end stays at pixel 800.
    EXPECT_DOUBLE_EQ (container.zoom, 8.0 * 800 / (8.0 * 1000));
    EXPECT_EQ (container.updateContainerCalls, 1);
    // The added marker is already held for moving, so a drag can follow the same press.
    EXPECT_TRUE (view.isMovingSelection());
}

TEST_P (MarkersEditing, MarkersWhoseTimeIsNotFiniteAreNeverMoved)
{
    add ({ 1.0 });
    add (Marker { INFINITY });
    auto& view = makeEditor();
    view.editorSelectAll();
    view.setSelection ({ 0, 1 }, false);
    view.keyPressed (key (juce::KeyPress::rightKey, 8));
    // Infinity equals itself, so the vectors can be compared directly; the finite marker still
    // moves by one pixel, 0.01.
    EXPECT_EQ (times(), (std::vector<double> { 1.01, INFINITY }));
    EXPECT_EQ (listener.reports[0], "set 0 1.01");
    picture(); // and none is drawn at a pixel
}
TEST_P (MarkersEditing, AMarkerTheObjectRefusesIsNeitherSelectedNorReported)
{
    // A sequence of other elements holds no markers and takes none.
    t_atom element;
    atom_setsym (&element, gensym ("number"));
    qor_object* numbers = qor_object_create (sequence_class, 1, &element);
    // This reference keeps the sequence alive for the view; the inner block ends the view before
    // the release.
    qor_object_retain (numbers);
    {
        MarkersEditor view (numbers, nullptr, &record, &container, &listener);
        view.setSize (1000, 100);
        view.commandAltInteraction (300, 50, false);
        EXPECT_FALSE (view.isMovingSelection());
        EXPECT_FALSE (view.changingDuration);
        EXPECT_TRUE (view.getSelection().isEmpty());
        EXPECT_TRUE (listener.reports.empty());
    }
    qor_object_release (numbers);
}
} // namespace
