// The traces view's selection and edits: presses on and off the traces' bands, the selection's edges
// dragged, clamped and snapped, and the moves of values, colours and thicknesses checked in the object,
// in uniform frames (a ring among them), frames with times and both orientations.
#include "editors/frames/TracesFixture.h"

#include <cmath>
#include <string>

using tracestest::TracesView;

namespace
{
// 100 by 60 pixels, values 0 to 6 (V(v) = 60 - 10 v), four frames of 25 pixels, each a band of
// thickness 1 with colour 0.5: at 2 (rows 35 to 44), 3, 2 and 4.
const std::vector<const char*> bands { "1", "values", "2", "0.5", "1", "3", "0.5", "1",
                                       "2", "0.5", "1", "4", "0.5", "1" };

std::vector<float> values (TracesView& v, int column = 0)
{
    std::vector<float> out;
    for (int f = 0; f < 4; ++f)
        out.push_back (v.element (f, 0, column));
    return out;
}

void move (TracesEditor& e, int x, int y, int dx, int dy)
{
    e.startDragging (x, y, 0, 0, false, false);
    ASSERT_TRUE (e.isMovingSelection());
    e.dragSelection (x, y, dx, dy, false, false);
    e.endMovingSelection();
}
} // namespace

TEST (TracesEditingTest, APressOffTheTracesStartsASelectionWhoseEndWaitsForTheDrag)
{
    TracesView v (bands);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (55, 5, 0, 0, false, false);
    EXPECT_TRUE (e.isSelecting());
    // No range until the drag: reported empty, as the other frame views report a press.
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_EQ (e.getSelectionBounds().getX(), 2.2);

    e.setSelectionRect (55, 5, 20, 0);
    e.endSelecting();
    EXPECT_FALSE (e.isSelecting());
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2, 3 }));
    EXPECT_GT (v.container.refreshCalls, 0);
}

TEST (TracesEditingTest, TheMovedEdgeStaysWithinTheFrames)
{
    TracesView v (bands);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (55, 5, 0, 0, false, false);
    e.setSelectionRect (55, 5, 200, 0);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (2.2, 0.0, 3.0 - 2.2, 0.0));

    e.startDragging (55, 5, 0, 0, false, false);
    e.setSelectionRect (55, 5, -200, 0);
    e.setSelectionRect (55, 5, -201, 0);
    EXPECT_EQ (e.getSelectionBounds().getX(), 0.0);

    // With times the end stops at the object's length.
    TracesView timed ({ "1", "timed", "frames", "4" });
    timed.showFourUnitsBySix();
    timed.editor->startDragging (55, 5, 0, 0, false, false);
    timed.editor->setSelectionRect (55, 5, 200, 0);
    EXPECT_DOUBLE_EQ (timed.editor->getSelectionBounds().getRight(), 4.0);
}

TEST (TracesEditingTest, ASelectionPressedPastTheDataOfAShorterObjectStaysWithinIt)
{
    // The view runs to 8, the object to 4: uniform frames end at frame 3, frames with times at 4.
    struct Case
    {
        std::vector<const char*> words;
        double end;
    };
    for (const auto& c : { Case { bands, 3.0 }, Case { { "1", "timed", "frames", "4" }, 4.0 } })
    {
        TracesView v (c.words);
        v.showDomain (0.0, 8.0);
        v.setValueBounds (0.0, 6.0);
        auto& e = *v.editor;
        for (const int drag : { 10, -10, -60 })
        {
            e.startDragging (80, 5, 0, 0, false, false);
            e.setSelectionRect (80, 5, drag, 0);
            const auto bounds = e.getSelectionBounds();
            EXPECT_GE (bounds.getWidth(), 0.0) << c.end << " " << drag;
            EXPECT_LE (bounds.getRight(), c.end) << c.end << " " << drag;
            e.endSelecting();
        }
    }
}

TEST (TracesEditingTest, ADragBackOverThePressSwapsTheMovingEdge)
{
    TracesView v (bands);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (55, 5, 0, 0, false, false);
    for (int d : { 20, 0, -10 })
        e.setSelectionRect (55, 5, d, 0);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.8, 0.0, 2.2 - 1.8, 0.0));

    // Shift on an existing selection moves its nearer end.
    e.startDragging (90, 5, 0, 0, true, false);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.8, 0.0, 3.6 - 1.8, 0.0));
}

TEST (TracesEditingTest, FramesWithTimesSnapOutwardsToTheFramesThatHoldTheEnds)
{
    TracesView v ({ "1", "timed", "frames", "4" });
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (30, 5, 0, 0, false, false);
    e.setSelectionRect (30, 5, 30, 0);
    e.endSelecting();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.0, 0.0, 2.0, 0.0));

    // Ends already on frame boundaries stay.
    e.startDragging (25, 5, 0, 0, false, false);
    e.setSelectionRect (25, 5, 50, 0);
    e.endSelecting();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.0, 0.0, 2.0, 0.0));
}

TEST (TracesEditingTest, APressOnATraceSelectsItsFrameOrKeepsASelectionThatHoldsIt)
{
    TracesView v (bands);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (10, 40, 0, 0, false, false);
    EXPECT_TRUE (e.isMovingSelection());
    EXPECT_FALSE (e.isSelecting());
    EXPECT_EQ (e.getSelectionBounds().getX(), 0.0);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 0 }));
    e.endMovingSelection();

    // Shift widens the selection to the frame on the side where it lies outside.
    e.setSelection ({ 0, 1 }, true);
    e.startDragging (60, 40, 0, 0, true, false);
    e.endMovingSelection();
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 2 }));

    // A press inside keeps it, and the drag moves every selected trace by the same pixels.
    move (e, 35, 30, 0, -5);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 2 }));
    EXPECT_EQ (values (v), (std::vector<float> { 2.5f, 3.5f, 2.5f, 4.0f }));
    EXPECT_TRUE (e.isBackgroundDirty());
    // A press on a trace outside the selection selects that frame alone.
    move (e, 85, 20, 0, 10);
    EXPECT_EQ (e.getSelectionBounds().getX(), 3.0);
    EXPECT_EQ (values (v), (std::vector<float> { 2.5f, 3.5f, 2.5f, 3.0f }));
}

TEST (TracesEditingTest, TheColourStepFollowsTheDepthsSpan)
{
    struct Case
    {
        double hi;
        float step;
    };
    for (const auto& c : { Case { 1.0, 0.01f }, Case { 50.0, 0.1f }, Case { 500.0, 1.0f }, Case { 5000.0, 10.0f } })
    {
        TracesView v (bands);
        v.showFourUnitsBySix();
        v.editor->setDepth ({ 0.0, c.hi });
        // Command, Alt and Shift on a trace: the pointer two pixels up raises the colour two steps.
        v.editor->commandAltInteraction (10, 40, true);
        v.editor->dragSelection (10, 40, 0, -2, false, false);
        v.editor->endMovingSelection();
        EXPECT_EQ (v.element (0, 0, 1), (float) (0.5f + 2.0 * (double) c.step)) << c.hi;
        EXPECT_EQ (v.element (0, 0, 0), 2.0f);
    }
}

TEST (TracesEditingTest, AThicknessEditWidensTheBandByTwiceTheDistanceAndKeepsTheValue)
{
    TracesView v (bands);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.commandAltInteraction (10, 40, false);
    e.dragSelection (10, 40, 0, -5, false, false);
    e.endMovingSelection();
    EXPECT_EQ (v.element (0, 0, 2), 2.0f);
    EXPECT_EQ (v.element (0, 0, 0), 2.0f);

    // After Command and Alt on empty space, a plain drag of a trace edits values again.
    e.commandAltInteraction (10, 5, false);
    EXPECT_TRUE (e.isSelecting());
    e.endSelecting();
    move (e, 10, 40, 0, -10);
    EXPECT_EQ (v.element (0, 0, 0), 3.0f);
    EXPECT_EQ (v.element (0, 0, 2), 2.0f);
}

TEST (TracesEditingTest, ABandOfNoThicknessAndAColumnThatCannotBeReadAreNeverEdited)
{
    TracesView v ({ "1", "values", "2", "0.5", "0", "3", "0.5", "0" });
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    e.startDragging (10, 40, 0, 0, false, false);
    EXPECT_TRUE (e.isSelecting());
    e.endSelecting();

    TracesView bad (bands);
    bad.showFourUnitsBySix();
    bad.editor->setParameterColumnNames ({ "-", "color", "thickness" }, { 50 });
    bad.editor->setSelection ({ 0, 3 }, true);
    bad.editor->startDragging (10, 40, 0, 0, false, false);
    EXPECT_FALSE (bad.editor->isMovingSelection());
    bad.editor->endSelecting();
    // Moves write nothing while the value column cannot be read.
    bad.editor->setSelection ({ 0, 3 }, true);
    bad.editor->dragSelection (10, 40, 0, -10, false, false);
    EXPECT_EQ (values (bad), (std::vector<float> { 2.0f, 3.0f, 2.0f, 4.0f }));
    EXPECT_EQ (bad.editor->getParameterColumnIndexes()[0], 50);

    // Without a colour column a colour edit changes nothing.
    TracesView plain ({ "1", "columns", "value", "thickness", "values", "2", "1", "3", "1" });
    plain.showFourUnitsBySix();
    plain.editor->commandAltInteraction (10, 40, true);
    ASSERT_TRUE (plain.editor->isMovingSelection());
    plain.editor->dragSelection (10, 40, 0, -10, false, false);
    EXPECT_EQ (plain.element (0, 0, 0), 2.0f);
    EXPECT_EQ (plain.element (0, 0, 1), 1.0f);
}

TEST (TracesEditingTest, ABandWhoseThicknessIsNotFiniteIsAPlainTraceThatCannotBeHit)
{
    // Trace 0 at 2 and 3 with a thickness that is not finite; trace 1 at 4, a band of 1 (rows 15 to 24).
    for (const char* width : { "inf", "nan" })
    {
        TracesView v ({ "2", "values", "2", "0.5", width, "4", "0.5", "1", "3", "0.5", width, "4", "0.5", "1" });
        v.showFourUnitsBySix();
        auto& e = *v.editor;
        for (const int y : { 5, 40 })
        {
            e.startDragging (10, y, 0, 0, false, false);
            EXPECT_TRUE (e.isSelecting()) << width << " " << y;
            e.endSelecting();
        }

        // A thickness edit of both frames, pressed on trace 1, widens trace 1 and leaves trace 0's
        // thickness as it was: not a number, or infinite.
        e.setSelection ({ 0, 1 }, true);
        e.commandAltInteraction (10, 20, false);
        ASSERT_TRUE (e.isMovingSelection()) << width;
        e.dragSelection (10, 20, 0, -5, false, false);
        e.endMovingSelection();
        const bool isNan = std::string (width) == "nan";
        for (const int frame : { 0, 1 })
        {
            EXPECT_EQ (std::isnan (v.element (frame, 0, 2)), isNan) << width;
            EXPECT_FALSE (std::isfinite (v.element (frame, 0, 2))) << width;
        }
        EXPECT_EQ (v.element (0, 1, 2), 2.0f) << width;
    }
}

TEST (TracesEditingTest, ARingBufferedObjectIsEditedInTheRowsItShows)
{
    // Stored rows at 1, 2, 3 and 4; the ring starts at row 2, so frame 0 shows 3 (rows 25 to 34).
    TracesView v ({ "1", "values", "1", "0", "1", "2", "0", "1", "3", "0", "1", "4", "0", "1", "ring", "2" });
    v.showFourUnitsBySix();
    move (*v.editor, 10, 30, 0, -10);
    EXPECT_EQ (v.element (0, 0, 0), 4.0f);
    std::string text;
    for (const auto& line : zyl_script_find_class ("traces")->print (reinterpret_cast<t_object*> (v.data.object)))
        text += line + "\n";
    EXPECT_NE (text.find ("frame 0 4."), std::string::npos) << text;
}

TEST (TracesEditingTest, FramesWithTimesAreEditedThroughTheirSegmentsUpToTheLastFrame)
{
    TracesView v ({ "1", "timed", "values", "0", "1", "2", "0.5", "1", "1", "2", "3", "0.5", "1", "2", "4", "2",
                    "0.5", "1" });
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    // The last frame, [2, 4).
    move (e, 80, 40, 0, -10);
    EXPECT_EQ (v.segment (2, 0), (std::vector<double> { 3.0, 0.5, 1.0 }));
    EXPECT_EQ (v.segment (1, 0), (std::vector<double> { 3.0, 0.5, 1.0 }));
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (2.0, 0.0, 2.0, 0.0));

    // A selection over the first two frames moves both.
    e.setSelection ({ 0, 2 }, true);
    move (e, 10, 40, 0, 10);
    EXPECT_EQ (v.segment (0, 0)[0], 1.0);
    EXPECT_EQ (v.segment (1, 0)[0], 2.0);
    EXPECT_EQ (v.segment (2, 0)[0], 3.0);
}

TEST (TracesEditingTest, TheVerticalOrientationTakesValuesAcrossAndTheDomainDown)
{
    TracesView v (bands, 100, 60, true);
    v.showFourUnitsBySix();
    auto& e = *v.editor;
    // Frame 1 down from row 25, its band across from 25 to 34; the pointer 10 pixels to the right.
    move (e, 30, 35, 10, 0);
    EXPECT_EQ (values (v), (std::vector<float> { 2.0f, 4.0f, 2.0f, 4.0f }));
    e.startDragging (5, 55, 0, 0, false, false);
    e.setSelectionRect (5, 55, 0, 20);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2, 3 }));
}

TEST (TracesEditingTest, SelectionBoundsAreFramesPlacedByStepAndOffset)
{
    TracesView v (bands);
    auto& e = *v.editor;
    e.setStep (2.0);
    e.setOffset (1.0);
    e.setSelectionBounds (10.0, 5.0);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 4, 7 }));
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (9.0, 0.0, 6.0, 0.0));
    e.editorDeselectAll();
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_TRUE (e.selectionAsRange());
}
