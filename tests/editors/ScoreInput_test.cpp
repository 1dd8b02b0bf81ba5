// The score view's mouse gestures and keys in both storages: presses, rubber bands, the axis a move
// drag keeps, the duration gesture, the key table and the arrow-key navigation.
#include "ScoreFixture.h"

#include "chrome/HostModifiers.h"

using namespace scoretest;

namespace
{
constexpr int shift = HostModifiers::shift, alt = HostModifiers::alt, command = HostModifiers::command;

// Ten notes, each 50 long, every 100 from 0, pitches 60 to 69.
std::vector<double> tenNotes()
{
    std::vector<double> triples;
    for (int i = 0; i < 10; ++i)
        triples.insert (triples.end(), { 100.0 * i, 60.0 + i, 50.0 });
    return triples;
}
} // namespace

using ScoreGestures = ScoreTest;

TEST_P (ScoreGestures, PressesSelectOrStartARubberBand)
{
    auto& e = makeEditor (indexed(), tenNotes());
    // On a note: it alone is selected and a move starts; the box reaches 2 pixels around the bar.
    e.startDragging (252, rowOf (62) + 2, 0, 0, false, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2 }));
    EXPECT_TRUE (e.isMovingSelection());
    e.endMovingSelection();

    // Beside every note: without Shift the selection empties and a rubber band starts.
    e.startDragging (260, rowOf (62) + 3, 0, 0, false, false);
    EXPECT_TRUE (e.isSelecting());
    EXPECT_TRUE (e.getSelection().isEmpty());
    // Dragged up and left over notes 1 and 2 (a negative size is turned round).
    e.setSelectionRect (260, rowOf (60), -160, -(rowOf (60) - rowOf (63)));
    EXPECT_EQ (e.selectionRect, juce::Rectangle<int> (100, rowOf (63), 160, rowOf (60) - rowOf (63)));
    e.endSelecting();
    EXPECT_FALSE (e.isSelecting());
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2 }));

    // With Shift the selection stays and the band's notes are added to it.
    e.startDragging (780, 10, 0, 0, true, false);
    e.setSelectionRect (780, 10, 110, rowOf (60));
    e.endSelecting();
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 8 }));

    // Shift on a selected note takes it out, and the drag that follows moves nothing.
    e.startDragging (120, rowOf (61), 0, 0, true, false);
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 2, 8 }));
    EXPECT_FALSE (e.isMovingSelection());
    EXPECT_FALSE (e.isSelecting());
}

TEST_P (ScoreGestures, TheFirstDragStepFixesTheAxis)
{
    auto& e = makeEditor (indexed(), tenNotes());
    struct Case
    {
        int firstDx, firstDy, laterDx, laterDy, deltaX, deltaY;
    };
    // Equal distances choose y; later steps keep the first step's axis.
    const Case cases[] = { { 3, 3, 30, 6, 0, 6 }, { 4, 3, 2, 30, 2, 0 }, { -4, 3, -2, 0, -2, 0 }, { 0, 0, 9, -3, 0, -3 } };
    for (const auto& c : cases)
    {
        const int y = rowOf (pitches()[1]);
        e.startDragging (120, y, 0, 0, false, false);
        ASSERT_TRUE (e.isMovingSelection());
        e.dragSelection (120, y, c.firstDx, c.firstDy, false, false);
        e.dragSelection (120, y, c.laterDx, c.laterDy, false, false);
        EXPECT_EQ (e.dragDeltaX, c.deltaX) << c.firstDx << " " << c.firstDy;
        EXPECT_EQ (e.dragDeltaY, c.deltaY) << c.firstDx << " " << c.firstDy;
        e.endMovingSelection();
        EXPECT_EQ (e.dragDeltaX, 0);
        EXPECT_FALSE (e.dragAxisChosen);
    }
    // Down two semitones, right and back in time, up one.
    EXPECT_EQ (notes()[1], (Note { 100, 60, 50 }));
    EXPECT_EQ (lastReport(), "set pitch 1 60");
    EXPECT_EQ (LockWatch::writesWithoutLock, 0);
    EXPECT_EQ (LockWatch::depth, 0);
}

TEST_P (ScoreGestures, CommandAltPullsTheEndOfANewNoteOrOfTheSelection)
{
    auto& e = makeEditor (indexed(), { 0, 60, 50 });
    // On empty space: a note of duration 100, whose end the drag pulls 20 pixels further.
    e.commandAltInteraction (400, rowOf (64), false);
    EXPECT_EQ (notes().back(), (Note { 400, 64, 100 }));
    EXPECT_EQ (lastReport(), "add 1 400 64");
    ASSERT_TRUE (e.isMovingSelection());
    e.dragSelection (400, rowOf (64), 20, 15, false, false);
    EXPECT_EQ (e.dragDeltaX, 20) << "a duration drag runs along the time axis";
    e.endMovingSelection();
    EXPECT_EQ (notes().back().duration, 120.0);
    EXPECT_EQ (lastReport(), "set duration 1 120");
    EXPECT_FALSE (e.changingDuration);

    // On a note: the selection's ends move; pulled before the onset the duration is 1.
    e.commandAltInteraction (20, rowOf (60), false);
    e.dragSelection (20, rowOf (60), -300, 0, false, false);
    e.endMovingSelection();
    EXPECT_EQ (notes()[0].duration, 1.0);

    // A Shift press that deselects the note starts no drag, and the next press moves again.
    e.setSelection ({ 1 }, false);
    e.commandAltInteraction (410, rowOf (64), true);
    EXPECT_FALSE (e.isMovingSelection());
    EXPECT_FALSE (e.changingDuration);
    e.startDragging (410, rowOf (64), 0, 0, false, false);
    e.dragSelection (410, rowOf (64), 10, 0, false, false);
    e.endMovingSelection();
    EXPECT_EQ (notes().back(), (Note { 410, 64, 120 }));
}

TEST_P (ScoreGestures, ArrowsNavigate)
{
    auto& e = makeEditor (indexed(), tenNotes());
    struct Case
    {
        juce::Array<int> before;
        int key, modifiers;
        juce::Array<int> after;
    };
    const Case cases[] = {
        { { 3 }, juce::KeyPress::rightKey, 0, { 4 } },
        { { 3 }, juce::KeyPress::rightKey, shift, { 3, 4 } },
        { { 9 }, juce::KeyPress::rightKey, 0, { 9 } },
        { { 9 }, juce::KeyPress::rightKey, shift, { 9 } },
        { { 0 }, juce::KeyPress::leftKey, 0, { 0 } },
        { { 3, 5 }, juce::KeyPress::leftKey, shift, { 2, 3, 5 } },
        { { 3, 5 }, juce::KeyPress::leftKey, 0, { 2 } },
        { { 3, 5 }, juce::KeyPress::rightKey, 0, { 6 } },
        { { 3 }, juce::KeyPress::upKey, 0, { 3 } },
    };
    for (const auto& c : cases)
    {
        e.setSelection (c.before, false);
        EXPECT_TRUE (e.keyPressed (key (c.key, c.modifiers)));
        EXPECT_EQ (e.getSelection(), c.after) << c.key << " " << c.modifiers << " from " << c.before[0];
    }

    // Down the view in the vertical orientation.
    container.vertical = true;
    e.setSelection ({ 3 }, false);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 4 }));
    e.keyPressed (key (juce::KeyPress::upKey, shift));
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 3, 4 }));
}

TEST_P (ScoreGestures, CommandArrowsEditTheSelection)
{
    auto& e = makeEditor (indexed(), { 100, 60, 50, 300, 64, 50 });
    e.setSelection ({ 0, 1 }, false);
    struct Case
    {
        bool vertical;
        int key, modifiers;
        const char* report;
    };
    const Case cases[] = {
        { false, juce::KeyPress::upKey, command, "set pitch 0 61 1 65" },
        { false, juce::KeyPress::upKey, command | shift, "set pitch 0 63 1 67" },
        { false, juce::KeyPress::downKey, command, "set pitch 0 62 1 66" },
        { false, juce::KeyPress::rightKey, command, "set 1 301 0 101" },
        { false, juce::KeyPress::rightKey, command | shift, "set 1 306 0 106" },
        { false, juce::KeyPress::leftKey, command | alt, "set duration 0 49 1 49" },
        { false, juce::KeyPress::rightKey, command | alt | shift, "set duration 0 54 1 54" },
        { true, juce::KeyPress::rightKey, command, "set pitch 0 63 1 67" },
        { true, juce::KeyPress::leftKey, command | shift, "set pitch 0 61 1 65" },
        { true, juce::KeyPress::upKey, command, "set 1 305 0 105" },
        { true, juce::KeyPress::downKey, command | alt, "set duration 0 55 1 55" },
    };
    for (const auto& c : cases)
    {
        container.vertical = c.vertical;
        e.setSize (c.vertical ? 400 : 1000, c.vertical ? 1000 : 400);
        EXPECT_TRUE (e.keyPressed (key (c.key, c.modifiers)));
        // Events are moved first to last, indexes last first.
        auto expected = juce::String (c.report);
        if (! indexed() && expected.startsWith ("set 1 "))
        {
            const auto words = juce::StringArray::fromTokens (expected, " ", "");
            expected = "set 0 " + words[4] + " 1 " + words[2];
        }
        EXPECT_EQ (lastReport(), expected) << c.key << " " << c.modifiers << (c.vertical ? " vertical" : "");
    }
    EXPECT_EQ (LockWatch::writesWithoutLock, 0);
}

TEST_P (ScoreGestures, TheOtherKeys)
{
    auto& e = makeEditor (indexed(), tenNotes());
    // An arrow with nothing selected is used but changes and refreshes nothing.
    const int refreshes = container.refreshCalls;
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::rightKey, command)));
    EXPECT_EQ (container.refreshCalls, refreshes);
    EXPECT_TRUE (listener.reports.isEmpty());
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (listener.reports.isEmpty());

    EXPECT_TRUE (e.keyPressed (key ('a')));
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_FALSE (e.keyPressed (key ('q', command)));
    EXPECT_TRUE (e.keyPressed (key ('a', command)));
    EXPECT_EQ (e.getSelection().size(), 10);
    EXPECT_EQ (listener.actions, juce::StringArray ("refresh"));

    e.setSelection ({ 2, 4 }, false);
    for (int letter : { 'c', 'x', 'v', 'b', 't' })
        EXPECT_TRUE (e.keyPressed (key (letter, command | alt | shift)));
    EXPECT_TRUE (e.keyPressed (key ('b', alt)));
    EXPECT_EQ (listener.requests,
               juce::StringArray ({ "copy 0 200 200", "cut 0 200 200", "paste 0 200 200 1", "pasteAddBuffer", "pasteAddTrack" }));

    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (lastReport(), indexed() ? "delete 4 2" : "delete 2 4");
    EXPECT_EQ (notes().size(), 8u);
    EXPECT_FALSE (e.keyStateChanged (true));
}

TEST_P (ScoreGestures, ANoteRemovedFromOutsideIsNeverUsed)
{
    auto& e = makeEditor (indexed(), tenNotes());
    e.setSelection ({ 9 }, false);
    locked ([&] { realRecord (score)->removeNote (score, nullptr, nullptr, 9); });
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::upKey, command)));
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::leftKey)));
    EXPECT_TRUE (listener.reports.isEmpty());
    EXPECT_EQ (notes().size(), 9u);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double>());
}

INSTANTIATE_TEST_SUITE_P (Storages, ScoreGestures, ::testing::Bool(), storageName);
