// The text field's edits and undo: grouping into transactions by the clock and by events, what an
// undo restores, the actions' sizes and the history's limits.
#include "TextFieldDoubles.h"
#include "chrome/TextEditorInsertAction.h"
#include "chrome/TextEditorRemoveAction.h"
#include "framework/TextClipboard.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
struct UndoFixture : FieldFixture
{
    // The clock moves before every key, so the first character also comes msBetween after whatever
    // happened last; "ab" at the default 50 takes 100 ms.
    void type (const juce::String& text, int msBetween = 50)
    {
        for (auto c : text)
        {
            field->now += (juce::uint32) msBetween;
            pressKey (typed (c));
        }
    }

    /** The caret rests: a blink tick comes after the given time. */
    void rest (int ms)
    {
        // The clock must move before the tick, because the tick compares the time it finds with
        // the last edit; no real time passes.
        field->now += (juce::uint32) ms;
        field->timerCallbackInt();
    }

    // The result says whether the key was consumed, not whether anything was undone; ask canUndo()
    // for that.
    bool undo() { return pressKey (key ('z', command, 'z')); }
    bool redo() { return pressKey (key ('y', command, 'y')); }
};
} // namespace

TEST_F (UndoFixture, QuickTypingIsUndoneAsOneStep)
{
    make (300, 24);
    type ("ab");
    rest (150);               // a blink within 200 ms of the last character keeps the step open
    type ("c");
    // Drops what the typing posted, so that the check after the undo sees the undo's single
    // notification alone.
    delivered();
    EXPECT_TRUE (undo());
    EXPECT_EQ (field->getText(), "");
    EXPECT_EQ (delivered(), juce::StringArray ({ "changed" }));
}

TEST_F (UndoFixture, PausesOfABlinkPeriodSeparateTheSteps)
{
    make (300, 24);
    // Each tick comes 380 ms after its letter, well over 200 ms, so it closes that letter's step
    // and three undos are needed.
    for (auto c : { "a", "b", "c" })
    {
        type (c);
        rest (380);
    }

    for (auto expected : { "ab", "a", "" })
    {
        undo();
        EXPECT_EQ (field->getText(), expected);
    }
    EXPECT_FALSE (field->canUndo());
}

TEST_F (UndoFixture, DeletionsJoinTheTypingButCaretKeysAndTheMouseCloseIt)
{
    make (300, 24);
    type ("abc");
    // No tick comes between the typing and the backspace, so both share a step and a single undo
    // goes past "abc" to the empty field.
    pressKey (key (juce::KeyPress::backspaceKey));
    EXPECT_EQ (field->getText(), "ab");
    undo();
    EXPECT_EQ (field->getText(), "");

    type ("ab");
    // The left key closes the step that typed "ab" and puts the caret at 1, so the undo takes back
    // the "x" alone.
    pressKey (key (juce::KeyPress::leftKey));
    type ("x");
    EXPECT_EQ (field->getText(), "axb");
    undo();
    EXPECT_EQ (field->getText(), "ab");

    // A press in the top left corner puts the caret before the "a", which is why "y" lands in
    // front.
    field->mouseDown (press (*field, 1, 1));
    field->mouseUp (press (*field, 1, 1));
    type ("y");
    // Losing and regaining the focus separates "y" from "z" although only 50 ms lie between them:
    // the first undo removes "z", the second "y".
    field->focusLost (juce::Component::focusChangedDirectly);
    field->focusGained (juce::Component::focusChangedDirectly);
    type ("z");
    EXPECT_EQ (field->getText(), "yzab");
    undo();
    EXPECT_EQ (field->getText(), "yab");
    undo();
    EXPECT_EQ (field->getText(), "ab");
}

TEST_F (UndoFixture, TypingOverASelectionUndoesToTheOldTextFontsAndCaret)
{
    make (300, 24, "hello ");
    field->setCaretPosition (6);
    // The colour applies to text inserted from now on; the "hello " already there stays black,
    // which gives the field two sections.
    field->setColour (EditorTextField::textColourId, juce::Colours::red);
    field->insertTextAtCursor ("world");
    // Without this the undo below could also take back "world", which was inserted without any
    // pause.
    field->newTransaction();
    field->setColour (EditorTextField::textColourId, juce::Colours::black);
    field->setHighlightedRegion (3, 5);          // "lo wo", across both sections; the caret at 8

    // Removing the selection and inserting the "X" form one step, so one undo reverses both.
    type ("X");
    EXPECT_EQ (field->getText(), "helXrld");
    undo();
    EXPECT_EQ (field->getText(), "hello world");
    EXPECT_EQ (field->getCaretPosition(), 8);
    // The caret returns to 8, but the selection itself does not come back.
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (8, 8));
    // The removal cut "lo " from the black section and "wo" from the red one; the undo has to join
    // them to "hel" and "rld" again, leaving two sections of 6 and 5 characters, not four.
    ASSERT_EQ (field->getNumSections(), 2);
    EXPECT_EQ (field->getSection (0)->colour, juce::Colours::black);
    EXPECT_EQ (field->getSection (1)->colour, juce::Colours::red);
    EXPECT_EQ (field->getSection (1)->getTotalLength(), 5);
}

TEST_F (UndoFixture, RedoOfARemovalPutsTheCaretWhereTheRemovalLeftIt)
{
    make (300, 24, "abcdefg");
    // The arguments are a start and a length: 2 to 5, "cde", with the caret at 5. The undo returns
    // the caret there, the redo to 2.
    field->setHighlightedRegion (2, 3);
    pressKey (key (juce::KeyPress::backspaceKey));
    EXPECT_EQ (field->getText(), "abfg");
    EXPECT_EQ (field->getCaretPosition(), 2);

    undo();
    EXPECT_EQ (field->getText(), "abcdefg");
    EXPECT_EQ (field->getCaretPosition(), 5);
    delivered();
    EXPECT_TRUE (redo());
    EXPECT_EQ (field->getText(), "abfg");
    EXPECT_EQ (field->getCaretPosition(), 2);
    EXPECT_EQ (delivered(), juce::StringArray ({ "changed" }));

    EXPECT_TRUE (redo());                        // nothing more to redo: consumed, nothing posted
    EXPECT_TRUE (delivered().isEmpty());
}

TEST_F (UndoFixture, TextOfOneFontAndColourStaysOneSectionAndWordsOneAtom)
{
    make (300, 24);
    type ("ab");
    // The pause makes "cd" a step of its own, yet steps do not divide the text: it still joins the
    // section and the word before it.
    rest (400);
    type ("cd");
    ASSERT_EQ (field->getNumSections(), 1);
    EXPECT_EQ (field->getSection (0)->getNumAtoms(), 1);
    EXPECT_EQ (field->getSection (0)->getAtom (0)->atomText, "abcd");
}

TEST_F (UndoFixture, ActionSizesCountTheirCharacters)
{
    make (300, 24, "abc");
    // 16 units for the action itself plus one for each of the 5 characters. The action is only
    // measured here, never performed.
    TextEditorInsertAction insert (*field, "hello", 0, 0, 5, juce::Font (14.0f), juce::Colours::black);
    EXPECT_EQ (insert.getSizeInUnits(), 21);

    TextSectionList removed;
    removed.push_back (std::make_unique<UniformTextSection> ("ab c", juce::Font (14.0f), juce::Colours::black));
    // The line break pair counts as one character, so this section adds 2 units and the removed
    // range 0 to 6 matches 4 + 2.
    removed.push_back (std::make_unique<UniformTextSection> ("\r\nd", juce::Font (14.0f), juce::Colours::red));
    TextEditorRemoveAction remove (*field, 0, 6, 0, 0, std::move (removed));
    EXPECT_EQ (remove.getSizeInUnits(), 16 + 4 + 2);
}

TEST_F (UndoFixture, HistoryKeepsAtLeastThirtyStepsWithinItsUnits)
{
    make (300, 24);
    TextClipboard::copyText (juce::String::repeatedString ("ab ", 333) + "c");   // 1000 characters
    // Neither the clock nor a tick separates the pastes, yet each one becomes its own step.
    for (int i = 0; i < 40; ++i)
        pressKey (key ('v', command, 'v'));            // 40 steps of 1016 units
    ASSERT_EQ (field->getTotalNumChars(), 40000);

    int steps = 0;
    // The bound of 100 ends the loop even if canUndo() never turned false.
    while (field->canUndo() && steps < 100)
    {
        undo();
        ++steps;
    }
    // 40 steps make 40640 units, so the oldest are dropped, but only down to 30, even though those
    // still hold 30480. The text of the 10 dropped pastes can no longer be undone and stays: 10 x
    // 1000 characters.
    EXPECT_EQ (steps, 30);
    EXPECT_EQ (field->getTotalNumChars(), 10000);

    // Twenty steps of 1016 units exceed 30000 too, but fewer than 30 are all kept.
    make (300, 24);
    // The field is new and has no history, while the clipboard is shared and still holds the 1000
    // characters.
    for (int i = 0; i < 20; ++i)
        pressKey (key ('v', command, 'v'));
    steps = 0;
    while (field->canUndo() && steps < 100)
    {
        undo();
        ++steps;
    }
    // These steps come to 20 x 1016 = 20320 units, and every one can be undone.
    EXPECT_EQ (steps, 20);
}

TEST_F (UndoFixture, ReplacingOrClearingTheTextForgetsTheHistory)
{
    make (300, 24);
    type ("abc");
    // The history goes even though the content does not change.
    field->setText ("abc", false);     // the same text
    EXPECT_FALSE (field->canUndo());

    type ("d");
    field->setText ("new", true);
    delivered();
    // With nothing to undo the key is still consumed, but the text stays and nothing is posted.
    EXPECT_TRUE (undo());
    EXPECT_EQ (field->getText(), "new");
    EXPECT_TRUE (delivered().isEmpty());

    type ("e");
    field->clear();
    EXPECT_EQ (field->getText(), "");
    EXPECT_EQ (field->getCaretPosition(), 0);
    EXPECT_FALSE (field->canUndo());
    EXPECT_TRUE (delivered().contains ("changed"));   // the typing's, not the clearing's
}
