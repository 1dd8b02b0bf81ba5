// The sonogram view's time selection: the press, the edge table of the drag, the snapping at the
// release, and the selection as the host reads and sets it, over a matrix and over a track. A view
// 100 pixels wide over the domain 0 to 10: time t lies at pixel 10 t.
#include "FrameFakes.h"

using namespace frametest;

namespace
{
struct SonogramSelection : FrameFixture
{
    SonogramSelection()
    {
        data.fill (10, 2, [] (int r, int) { return r; });
        showDomain (10.0);
        editor = makeSonogram (100, 20);
    }

    using Range = std::pair<double, double>;
    Range range() const { return { editor->getSelectionStart(), editor->getSelectionEnd() }; }

    /** A press at pixel x, then drag steps to the given distances from it. */
    Range drag (int x, std::initializer_list<int> distances, bool shift = false)
    {
        editor->startDragging (x, 5, 0, 0, shift, false);
        for (int d : distances)
            editor->setSelectionRect (x, 5, d, 0);
        return range();
    }

    std::unique_ptr<SonogramEditor> editor;
};
} // namespace

TEST_F (SonogramSelection, APlainPressLeavesAnEmptySelectionAndThePasteCursorThere)
{
    editor->startDragging (42, 5, 0, 0, false, false);
    EXPECT_TRUE (editor->isSelecting());
    EXPECT_EQ (range(), Range (4.2, 4.2));
    EXPECT_EQ (editor->getPasteCursorTime(), 4.2);
    editor->endSelecting();
    EXPECT_FALSE (editor->isSelecting());
    EXPECT_TRUE (editor->getSelection().isEmpty());
}

TEST_F (SonogramSelection, AShiftPressMovesTheNearerEnd)
{
    editor->setSelection ({ 2, 10 }, true);
    editor->startDragging (70, 5, 0, 0, true, false);
    EXPECT_EQ (range(), Range (2.0, 7.0));

    // Without a selection a Shift-press starts one and hides the paste cursor.
    editor->editorDeselectAll();
    editor->startDragging (30, 5, 0, 0, true, false);
    EXPECT_EQ (range(), Range (3.0, 3.0));
    EXPECT_EQ (editor->getPasteCursorTime(), -1.0);
}

TEST_F (SonogramSelection, ADragTurningBackAcrossThePressKeepsThePressAtOneEnd)
{
    EXPECT_EQ (drag (50, { 10, 4, 0, -5 }), Range (4.5, 5.0));
    EXPECT_EQ (editor->getPasteCursorTime(), -1.0);
    // A jump from 4 straight to -5 leaves the end where the 4 put it.
    EXPECT_EQ (drag (50, { 10, 4, -5 }), Range (4.5, 5.4));
}

TEST_F (SonogramSelection, TheReleaseSnapsOutwardsToFrames)
{
    const int refreshes = container.refreshCalls;
    drag (23, { 33 });
    editor->endSelecting();
    EXPECT_EQ (range(), Range (2.0, 6.0));
    EXPECT_EQ (editor->getSelection(), juce::Array<int> ({ 2, 6 }));
    EXPECT_EQ (container.refreshCalls - refreshes, 2) << "after the drag step and after the release";

    // At the last frame the end has no next frame to snap to.
    drag (85, { 10 });
    editor->endSelecting();
    EXPECT_EQ (range(), Range (8.0, 9.5));
}

TEST_F (SonogramSelection, TheHostSetsAndReadsFramesWhateverTheStepAndOffset)
{
    editor->setStep (2.0);
    editor->setOffset (1.0);
    editor->setSelectionBounds (10.0, 5.0);
    EXPECT_EQ (editor->getSelection(), juce::Array<int> ({ 4, 7 }));
    EXPECT_EQ (editor->getSelectionBounds(), juce::Rectangle<double> (9.0, 0.0, 6.0, 0.0));

    editor->setSelection ({ 1, 3 }, true);
    EXPECT_EQ (range(), Range (3.0, 7.0));
    editor->setSelection ({ 5, 0, 2 }, false);
    EXPECT_EQ (editor->getSelection(), juce::Array<int> ({ 5, 2 }));

    editor->editorSelectAll();
    EXPECT_EQ (editor->getSelection(), juce::Array<int> ({ 0, 10 }));
    editor->editorDeselectAll();
    EXPECT_TRUE (editor->getSelection().isEmpty());
}

TEST_F (SonogramSelection, OverATrackTheSelectionSnapsToEventsAndReadsAsTheirRange)
{
    data.matrix = false;
    data.length = 40.0;
    data.events = { { 0.0, 1, 1, { 0.0f } }, { 10.0, 1, 1, { 1.0f } }, { 20.0, 1, 1, { 2.0f } }, { 30.0, 1, 1, { 3.0f } } };
    showDomain (40.0);
    editor = makeSonogram (100, 20);

    drag (30, { 10 }); // 12 to 16
    editor->endSelecting();
    EXPECT_EQ (range(), Range (10.0, 20.0));
    EXPECT_EQ (editor->getSelection(), juce::Array<int> ({ 1, 1 }));
    EXPECT_EQ (editor->getSelectionBounds(), juce::Rectangle<double> (10.0, 0.0, 10.0, 0.0));

    // Past the last event the end snaps to the track's end.
    drag (80, { 5 }); // 32 to 34
    editor->endSelecting();
    EXPECT_EQ (range(), Range (30.0, 40.0));
}

TEST_F (SonogramSelection, AnEmptyTrackSelectionReadsThePasteCursorUnlessHidden)
{
    data.matrix = false;
    data.length = 10.0;
    editor->startDragging (30, 5, 0, 0, false, false);
    EXPECT_EQ (editor->getSelectionBounds(), juce::Rectangle<double> (3.0, 0.0, 0.0, 0.0));
    editor->hidePasteCursor();
    EXPECT_EQ (editor->getSelectionBounds(), juce::Rectangle<double>());
    editor->doubleClick (30, 5, false, false);
    EXPECT_EQ (editor->getSelectionBounds(), juce::Rectangle<double> (-1.0, 0.0, 0.0, 0.0));
}
