// The score view's selection and edits in both storages, checked in the score and in the reports:
// moves in time and pitch with their clamps, duration drags and steps, adds with the domain's growth,
// deletion, bounded reports, and selections that outlive notes removed from outside.
#include "ScoreFixture.h"

using namespace scoretest;

TEST_P (ScoreTest, PitchMovesFollowTheFirstNoteAndKeepTheIntervals)
{
    auto& e = makeEditor (indexed(), { 0, 60, 10, 100, 64, 10, 200, 120, 10, 300, 124, 10 });
    e.setSelection ({ 0, 1 }, false);
    // The first note reads 70 where it is dragged; the second keeps its third above it.
    locked ([&] { e.scoreMoveSelection (0, rowOf (70) - rowOf (60)); });
    EXPECT_EQ (pitches(), (std::vector<double> { 70, 74, 120, 124 }));
    EXPECT_EQ (lastReport(), "set pitch 0 70 1 74");

    // Up by ten: the first is held by the view's top, the second by the MIDI range.
    e.setSelection ({ 2, 3 }, false);
    locked ([&] { e.scoreMoveSelection (0, -30); });
    EXPECT_EQ (pitches(), (std::vector<double> { 70, 74, 127, 127 }));
    EXPECT_EQ (lastReport(), "set pitch 2 127 3 127");
    EXPECT_EQ (LockWatch::writesWithoutLock, 0);
}

TEST_P (ScoreTest, TimeMovesGoByPixelsAndReportWhereTheNotesLanded)
{
    auto& e = makeEditor (indexed(), { 100, 60, 10, 200, 62, 10, 300, 64, 10 });
    e.setSelection ({ 0, 1 }, false);
    locked ([&] { e.scoreMoveSelection (250, 0); });
    EXPECT_EQ (notes(), (std::vector<Note> { { 300, 64, 10 }, { 350, 60, 10 }, { 450, 62, 10 } }));
    // Indexes are visited from the last and named as they were; events first to last, each named
    // where it landed (the first went past the others).
    EXPECT_EQ (lastReport(), indexed() ? "set 1 450 0 350" : "set 2 350 2 450");

    // No move at all: nothing happens and nothing is reported.
    const int reports = listener.reports.size();
    locked ([&] { e.scoreMoveSelection (0, 0); });
    EXPECT_EQ (listener.reports.size(), reports);
}

TEST_P (ScoreTest, DurationsFromDragsAndSteps)
{
    auto& e = makeEditor (indexed(), { 100, 60, 50, 200, 62, 12 });
    e.setSelection ({ 0 }, false);
    locked ([&] { e.scoreChangeDurationForSelection (25); });
    EXPECT_EQ (notes()[0].duration, 75.0);
    // Pulling the end before the onset leaves 1.
    locked ([&] { e.scoreChangeDurationForSelection (-200); });
    EXPECT_EQ (notes()[0].duration, 1.0);
    EXPECT_EQ (lastReport(), "set duration 0 1");

    // A step of -5 pixels at 1 pixel a unit: 12 becomes 10, not 7.
    e.setSelection ({ 1 }, false);
    locked ([&] { e.scoreIncrementDurationInSelection (-5); });
    EXPECT_EQ (notes()[1].duration, 10.0);
    locked ([&] { e.scoreIncrementDurationInSelection (7); });
    EXPECT_EQ (notes()[1].duration, 17.0);
    EXPECT_EQ (lastReport(), "set duration 1 17");
}

TEST_P (ScoreTest, PitchStepsStayWithinTheViewsBounds)
{
    auto& e = makeEditor (indexed(), { 0, 127, 10, 100, 60, 10 });
    e.setSelection ({ 0, 1 }, false);
    locked ([&] { e.scoreIncrementPitchInSelection (1); });
    EXPECT_EQ (pitches(), (std::vector<double> { 127, 61 }));
    EXPECT_EQ (lastReport(), "set pitch 0 127 1 61");
    e.setViewBounds (55.0, 127.0);
    locked ([&] { e.scoreIncrementPitchInSelection (-10); });
    EXPECT_EQ (pitches(), (std::vector<double> { 117, 55 }));
}

TEST_P (ScoreTest, DeletionRemovesEachSelectedNoteOnce)
{
    std::vector<double> triples;
    for (int i = 0; i < 10; ++i)
        triples.insert (triples.end(), { 100.0 * i, 60.0 + i, 10.0 });
    auto& e = makeEditor (indexed(), triples);
    if (indexed())
        e.selectedIndexes = { 2, 7, 4, 7 };
    else
        e.selectedEvents = { eventAt (2), eventAt (7), eventAt (4), eventAt (7) };
    locked ([&] { e.deleteViewSelection(); });
    EXPECT_EQ (pitches(), (std::vector<double> { 60, 61, 63, 65, 66, 68, 69 }));
    // From the highest index down; events in selection order, by the places they had.
    EXPECT_EQ (lastReport(), indexed() ? "delete 7 4 2" : "delete 2 7 4");
    EXPECT_TRUE (e.getSelection().isEmpty());

    // Nothing left to delete: nothing reported.
    const int reports = listener.reports.size();
    locked ([&] { e.deleteViewSelection(); });
    EXPECT_EQ (listener.reports.size(), reports);
    EXPECT_EQ (LockWatch::writesWithoutLock, 0);
}

TEST_P (ScoreTest, SelectionsAreSetAsListsOrRangesAndReadBackAsPositions)
{
    std::vector<double> triples;
    for (int i = 0; i < 10; ++i)
        triples.insert (triples.end(), { 10.0 * i, 60.0, 5.0 });
    auto& e = makeEditor (indexed(), triples);

    e.setSelection ({ 2, 4, 7, 9 }, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2, 3, 4, 7, 8, 9 }));
    e.setSelection ({ 7, 2, 2, -1, 10, 1 << 30, 5 }, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2, 5, 7 })) << "positions with no note are left out";
    e.setSelection ({ 8, 3, 0, 1000000000, 4 }, true);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    e.editorDeselectAll();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double>());
    e.editorSelectAll();
    EXPECT_EQ (e.getSelection().size(), 10);
}

TEST_P (ScoreTest, SelectionBoundsSpanTheFirstAndLastSelected)
{
    auto& e = makeEditor (indexed(), { 10, 60, 5, 20, 60, 5, 30, 60, 5, 40, 60, 5, 50, 60, 5, 60, 60, 5 });
    if (indexed())
        e.selectedIndexes = { 5, 2 };
    else
        e.selectedEvents = { eventAt (5), eventAt (2) };
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (60.0, 0.0, 30.0, 0.0));
    e.setSelection ({ 3 }, false);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (40.0, 0.0, 0.0, 0.0));
}

TEST_P (ScoreTest, AddingPastTheEndGrowsTheDomain)
{
    auto& e = makeEditor (indexed(), { 0, 60, 1000 });
    const int updates = container.updateContainerCalls;
    e.addToLocation (950, rowOf (64), false);
    EXPECT_EQ (notes().back(), (Note { 950, 64, 100 }));
    EXPECT_EQ (lastReport(), "add 1 950 64");
    EXPECT_EQ (listener.counts.back(), 4);
    EXPECT_EQ (e.getContentLength(), 1050.0);
    EXPECT_EQ (container.updateContainerCalls, updates + 1);
    EXPECT_DOUBLE_EQ (container.zoom, 1.0);
    EXPECT_TRUE (e.isMovingSelection()) << "the drag that follows moves the new note";
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1 }));

    // With Shift the selection is kept; an index then names whatever note took its place.
    e.addToLocation (500, rowOf (70), true);
    EXPECT_EQ (e.getSelection(), (indexed() ? juce::Array<int> { 1 } : juce::Array<int> { 1, 2 }));
    EXPECT_EQ (lastReport(), "add 1 500 70");
    EXPECT_EQ (LockWatch::writesWithoutLock, 0);
}

TEST_P (ScoreTest, AddingAtTheDomainsStartKeepsAUsableZoom)
{
    auto& e = makeEditor (indexed(), {});
    container.zoom = 2.0;
    e.addToLocation (0, rowOf (60), false);
    EXPECT_EQ (notes(), (std::vector<Note> { { 0, 60, 100 } }));
    EXPECT_EQ (container.zoom, 2.0);
}

TEST_P (ScoreTest, LargeReportsAreSplitIntoWholeMessages)
{
    std::vector<double> triples;
    for (int i = 0; i < 600; ++i)
        triples.insert (triples.end(), { (double) i, 60.0, 1.0 });
    auto& e = makeEditor (indexed(), triples);
    e.editorSelectAll();
    locked ([&] { e.scoreIncrementPitchInSelection (1); });

    ASSERT_EQ (listener.counts.size(), 2u);
    EXPECT_EQ (listener.counts[0], 2 + 2 * 510);
    EXPECT_EQ (listener.counts[1], 2 + 2 * 90);
    EXPECT_TRUE (listener.reports[1].startsWith ("set pitch 510 61 511 61"));
    EXPECT_TRUE (listener.reports[1].endsWith ("599 61"));
    for (double p : pitches())
        ASSERT_EQ (p, 61.0);
}

TEST_P (ScoreTest, NotesRemovedFromOutsideLeaveTheSelection)
{
    auto& e = makeEditor (indexed(), { 0, 60, 10, 100, 62, 10, 200, 64, 10 });
    e.editorSelectAll();
    // Another object removes the last two notes.
    locked ([&] {
        realRecord (score)->removeNote (score, nullptr, nullptr, 2);
        realRecord (score)->removeNote (score, nullptr, nullptr, 1);
    });
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0 }));
    locked ([&] { e.scoreIncrementPitchInSelection (1); });
    EXPECT_EQ (lastReport(), "set pitch 0 61");
    locked ([&] { e.deleteViewSelection(); });
    EXPECT_EQ (lastReport(), "delete 0");
    EXPECT_TRUE (notes().empty());
}

INSTANTIATE_TEST_SUITE_P (Storages, ScoreTest, ::testing::Bool(), storageName);
