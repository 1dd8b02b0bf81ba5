// The text field's input: the key table, word steps, clicks and drags, double, triple and fourth
// clicks, the wheel, and focus.
#include "TextFieldDoubles.h"
#include "framework/TextClipboard.h"

#include <gtest/gtest.h>

using namespace chrometest;

using TextInputFixture = FieldFixture;

TEST_F (TextInputFixture, SingleLineKeyTable)
{
    struct Case
    {
        const char* name;
        // The loop turns these into the start and length that setHighlightedRegion takes; equal
        // values mean a plain caret.
        int selectionStart, selectionEnd;   // the caret at the end
        juce::KeyPress pressed;
        bool consumed;
        const char* expectedText;
        int expectedStart, expectedEnd;
        const char* notified;
    };

    const int none = 0;
    // Ctrl and Alt step by words, between 11, 6 and 0 in this text, while Command with an arrow
    // moves one character. On a single line, up and down act as left and right. Backspace at 0 and
    // delete at the end change no text but are still consumed and post "changed". Rows with false
    // expect the key to be refused and to leave text, selection and notifications untouched.
    const Case cases[] = {
        { "left", 11, 11, key (juce::KeyPress::leftKey), true, "hello world", 10, 10, "" },
        { "ctrl left", 11, 11, key (juce::KeyPress::leftKey, ctrl), true, "hello world", 6, 6, "" },
        { "alt left", 11, 11, key (juce::KeyPress::leftKey, alt), true, "hello world", 6, 6, "" },
        { "shift left", 11, 11, key (juce::KeyPress::leftKey, shift), true, "hello world", 10, 11, "" },
        { "command left", 11, 11, key (juce::KeyPress::leftKey, command), true, "hello world", 10, 10, "" },
        { "up", 11, 11, key (juce::KeyPress::upKey), true, "hello world", 10, 10, "" },
        { "right", 0, 0, key (juce::KeyPress::rightKey), true, "hello world", 1, 1, "" },
        { "ctrl right", 0, 0, key (juce::KeyPress::rightKey, ctrl), true, "hello world", 6, 6, "" },
        { "shift down", 0, 0, key (juce::KeyPress::downKey, shift), true, "hello world", 0, 1, "" },
        { "home", 3, 3, key (juce::KeyPress::homeKey), true, "hello world", 0, 0, "" },
        { "end", 3, 3, key (juce::KeyPress::endKey), true, "hello world", 11, 11, "" },
        { "shift end", 3, 3, key (juce::KeyPress::endKey, shift), true, "hello world", 3, 11, "" },
        { "page down", 3, 3, key (juce::KeyPress::pageDownKey), false, "hello world", 3, 3, "" },
        { "backspace", 5, 5, key (juce::KeyPress::backspaceKey), true, "hell world", 4, 4, "changed" },
        { "backspace at 0", 0, 0, key (juce::KeyPress::backspaceKey), true, "hello world", 0, 0, "changed" },
        { "backspace selection", 0, 5, key (juce::KeyPress::backspaceKey), true, " world", 0, 0, "changed" },
        { "ctrl backspace", 11, 11, key (juce::KeyPress::backspaceKey, ctrl), true, "hello ", 6, 6, "changed" },
        { "delete", 0, 0, key (juce::KeyPress::deleteKey), true, "ello world", 0, 0, "changed" },
        { "delete at end", 11, 11, key (juce::KeyPress::deleteKey), true, "hello world", 11, 11, "changed" },
        { "select all", 4, 4, key ('a', command, 'a'), true, "hello world", 0, 11, "" },
        { "typed", 5, 5, typed ('x'), true, "hellox world", 6, 6, "changed" },
        { "typed over selection", 0, 5, typed ('x'), true, "x world", 1, 1, "changed" },
        { "tab", 5, 5, key (juce::KeyPress::tabKey, none, '\t'), false, "hello world", 5, 5, "" },
        { "control character", 5, 5, key ('a', ctrl, 1), false, "hello world", 5, 5, "" },
        { "F1", 5, 5, key (juce::KeyPress::F1Key), false, "hello world", 5, 5, "" },
        { "escape", 0, 5, key (juce::KeyPress::escapeKey, shift), true, "hello world", 5, 5, "escape" },
        { "return", 5, 5, key (juce::KeyPress::returnKey), true, "hello world", 5, 5, "return" },
        { "shift return", 5, 5, key (juce::KeyPress::returnKey, shift), false, "hello world", 5, 5, "" },
    };

    for (const auto& c : cases)
    {
        // A new field for each row keeps the edits of one case out of the next.
        make (300, 24, "hello world");
        field->setHighlightedRegion (c.selectionStart, c.selectionEnd - c.selectionStart);
        EXPECT_EQ (pressKey (c.pressed), c.consumed) << c.name;
        EXPECT_EQ (field->getText(), c.expectedText) << c.name;
        EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (c.expectedStart, c.expectedEnd)) << c.name;
        // The recorder belongs to the fixture and outlives each field, so it has to be emptied in
        // every row or its events would show up in the next one.
        const auto notes = delivered();
        // Joining the events also checks their number: two changes would read "changed changed",
        // and an empty string means none was posted.
        EXPECT_EQ (notes.joinIntoString (" "), c.notified) << c.name;
        // Key state changes are claimed in every row, including those whose key press was refused.
        EXPECT_TRUE (field->keyStateChanged (true));
    }
}

TEST_F (TextInputFixture, ReturnOnAnEmptyFieldAndTabAsACharacter)
{
    make (300, 24, "");
    // Return notifies even when there is no text to confirm.
    pressKey (key (juce::KeyPress::returnKey));
    EXPECT_EQ (delivered(), juce::StringArray ({ "return" }));

    // The same Tab press is refused in the key table; with this setting it is consumed and
    // inserted.
    field->setTabKeyUsedAsCharacter (true);
    EXPECT_TRUE (pressKey (key (juce::KeyPress::tabKey, 0, '\t')));
    EXPECT_EQ (field->getText(), "\t");
}

TEST_F (TextInputFixture, MultiLineKeysMoveByLinesAndPages)
{
    // Lines "ab", "cd" and "ef": indices 0-2, 3-5, 6-8.
    struct Case { const char* name; int caret; juce::KeyPress pressed; int expectedCaret; };
    // Caret 4 lies between "c" and "d", one character into its line, so up gives 1 and down gives
    // 7. Home and end stay within the line, 3 to 5, unless Ctrl or Alt takes them to the ends of
    // the text, 0 and 8. Where no line is left above or below, the caret goes to the start or end
    // of the text, as it does for the page keys here.
    const Case cases[] = {
        { "home", 4, key (juce::KeyPress::homeKey), 3 },
        { "end", 4, key (juce::KeyPress::endKey), 5 },
        { "ctrl home", 4, key (juce::KeyPress::homeKey, ctrl), 0 },
        { "alt end", 4, key (juce::KeyPress::endKey, alt), 8 },
        { "up", 4, key (juce::KeyPress::upKey), 1 },
        { "down", 4, key (juce::KeyPress::downKey), 7 },
        { "up from the first line", 1, key (juce::KeyPress::upKey), 0 },
        { "down from the last line", 7, key (juce::KeyPress::downKey), 8 },
        { "page down", 1, key (juce::KeyPress::pageDownKey), 8 },
        { "page up", 7, key (juce::KeyPress::pageUpKey), 0 },
    };

    for (const auto& c : cases)
    {
        // Only multi-line is switched on; word wrap keeps its default of false, so the line breaks
        // in the text alone make the lines.
        make (200, 60, "ab\ncd\nef", true);
        field->setCaretPosition (c.caret);
        EXPECT_TRUE (pressKey (c.pressed)) << c.name;
        EXPECT_EQ (field->getCaretPosition(), c.expectedCaret) << c.name;
    }

    make (200, 60, "ab", true);
    field->setCaretPosition (1);
    pressKey (key (juce::KeyPress::returnKey));       // Return only notifies until it starts a line
    EXPECT_EQ (delivered(), juce::StringArray ({ "return" }));
    // From here on Return edits instead of notifying: the caret at 1 splits "ab", and "changed" is
    // posted without a "return".
    field->setReturnKeyStartsNewLine (true);
    pressKey (key (juce::KeyPress::returnKey));
    EXPECT_EQ (field->getText(), "a\nb");
    EXPECT_EQ (delivered(), juce::StringArray ({ "changed" }));
}

TEST_F (TextInputFixture, ClipboardKeys)
{
    struct Case { const char* name; juce::KeyPress pressed; const char* expectedText; const char* expectedClipboard; };
    // Each command has two key combinations, which must give the same text and clipboard.
    const Case cases[] = {
        { "command c", key ('c', command, 'c'), "hello world", "world" },
        { "ctrl insert", key (juce::KeyPress::insertKey, ctrl), "hello world", "world" },
        { "command x", key ('x', command, 'x'), "hello ", "world" },
        { "shift delete", key (juce::KeyPress::deleteKey, shift), "hello ", "world" },
        { "command v", key ('v', command, 'v'), "hello pasted", "pasted" },
        { "shift insert", key (juce::KeyPress::insertKey, shift), "hello pasted", "pasted" },
    };

    for (const auto& c : cases)
    {
        make (300, 24, "hello world");
        // The clipboard outlives the field, so it is set again for every row. A copy or cut has to
        // replace "pasted" with "world", and a paste has to leave it as it is.
        TextClipboard::copyText ("pasted");
        // Start 6 and length 5 select "world", the text that is copied, cut or pasted over.
        field->setHighlightedRegion (6, 5);
        EXPECT_TRUE (pressKey (c.pressed)) << c.name;
        EXPECT_EQ (field->getText(), c.expectedText) << c.name;
        EXPECT_EQ (TextClipboard::getText(), c.expectedClipboard) << c.name;
    }

    // Command with a letter needs exactly Command: Command with Shift types nothing.
    make (300, 24, "hello world");
    TextClipboard::copyText ("pasted");
    pressKey (key ('v', command | shift, 'V'));
    // The clipboard text is not pasted; the key's character "V" goes in at the caret, which make()
    // left at 0.
    EXPECT_EQ (field->getText(), "Vhello world");
}

TEST_F (TextInputFixture, WordBreaksStopBetweenKindsOfCharacters)
{
    auto& f = make (400, 24, "hello, world  foo.bar");

    // A step passes one run of letters or of punctuation and then the spaces after it: from 5 over
    // the comma and the space to 7, from 7 over "world" and both spaces to 14. From 14 it stops at
    // 17, because the dot is another kind and no space follows. At the end of the text it stays
    // put.
    const std::pair<int, int> after[] = { { 0, 5 }, { 5, 7 }, { 7, 14 }, { 14, 17 }, { 17, 18 }, { 18, 21 }, { 21, 21 } };
    for (auto [from, expected] : after)
        EXPECT_EQ (f.findWordBreakAfter (from), expected) << from;

    // Backwards the spaces come first and then one run, so the stops are the same: from 14 over
    // both spaces and "world" to 7. An index below 0 gives 0.
    const std::pair<int, int> before[] = { { 21, 18 }, { 18, 17 }, { 17, 14 }, { 14, 7 }, { 7, 5 }, { 5, 0 }, { 0, 0 }, { -3, 0 } };
    for (auto [from, expected] : before)
        EXPECT_EQ (f.findWordBreakBefore (from), expected) << from;

    f.setText ("   ", false);
    // With spaces alone there is no word to stop at, so both directions run to the end of the
    // text.
    EXPECT_EQ (f.findWordBreakBefore (3), 0);
    EXPECT_EQ (f.findWordBreakAfter (0), 3);
}

TEST_F (TextInputFixture, PressPlacesTheCaretShiftExtendsAndDragSelects)
{
    auto& f = make (300, 24, "one two three");
    // Turns a character index into a mouse position when it is called, so each event uses the
    // layout and scroll position of that moment.
    auto at = [&f] (int index) { return f.pointBefore (index); };

    f.mouseDown (mouseEvent (f, at (4), at (4)));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (4, 4));
    f.mouseUp (mouseEvent (f, at (4), at (4)));

    // With Shift the press keeps the earlier caret at 4 as the fixed end and moves the other end
    // to 7.
    f.mouseDown (mouseEvent (f, at (7), at (7), shift));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (4, 7));
    f.mouseUp (mouseEvent (f, at (7), at (7), shift));

    // A press without Shift drops the selection and makes 9 the new fixed end.
    f.mouseDown (mouseEvent (f, at (9), at (9)));
    // The first point is where the mouse is now, the second where it was pressed.
    f.mouseDrag (mouseEvent (f, at (2), at (9)));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (2, 9));
    f.mouseUp (mouseEvent (f, at (2), at (9)));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (2, 9));   // the release keeps the selection
    // The caret follows the moving end, so after a drag to the left it stands at the start of the
    // selection.
    EXPECT_EQ (f.getCaretPosition(), 2);
}

TEST_F (TextInputFixture, RepeatedClicksSelectWordLineAndAll)
{
    // Lines "one two" and "three four"; "two" spans 4 to 7.
    struct Case { int index, clicks; int expectedStart, expectedEnd; };
    // The click count decides what is selected: 2 the word, 3 the line, 4 or more the whole text.
    // Index 7 is the line break and index 3 a space, yet both select the word before them. The
    // first line ends at 7 and the second runs from 8 to 18, so three clicks at 5 leave out the
    // break.
    const Case cases[] = {
        { 5, 2, 4, 7 },
        { 7, 2, 4, 7 },      // right after the word's last letter
        { 3, 2, 0, 3 },      // on the space after a word: that word
        { 10, 3, 8, 18 },    // the line, without its break
        { 5, 3, 0, 7 },
        { 5, 4, 0, 18 },
        { 5, 6, 0, 18 },
    };

    for (const auto& c : cases)
    {
        auto& f = make (300, 60, "one two\nthree four", true);
        const auto p = f.pointBefore (c.index);
        // The handler reads the count from the event, so a single call stands for the whole series
        // of clicks.
        f.mouseDoubleClick (mouseEvent (f, p, p, 0, c.clicks));
        EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (c.expectedStart, c.expectedEnd))
            << c.index << " x" << c.clicks;
    }
}

TEST_F (TextInputFixture, SelectAllWhenFocusedHoldsUntilAReleaseOrTheSecondBlink)
{
    auto& f = make (300, 24, "one two three");
    f.setSelectAllWhenFocused (true);
    const auto p = f.pointBefore (4);

    // Gaining the focus selects all 13 characters. The click that gave the focus would normally
    // undo this at once by placing the caret, so presses and drags are ignored for a while.
    f.focusGained (juce::Component::focusChangedDirectly);
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (0, 13));
    f.timerCallbackInt();                       // the caret blinks off
    // One tick is not enough: neither this press nor the drag may move the caret to 4.
    f.mouseDown (mouseEvent (f, p, p));
    f.mouseDrag (mouseEvent (f, p, p));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (0, 13));
    f.timerCallbackInt();                       // and on: the field counts as focused now
    // After the second tick a press acts normally again and replaces the selection with the caret.
    f.mouseDown (mouseEvent (f, p, p));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (4, 4));

    // A new focus change selects everything and starts the waiting again, this time without any
    // tick.
    f.focusLost (juce::Component::focusChangedDirectly);
    f.focusGained (juce::Component::focusChangedDirectly);
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (0, 13));
    // The release ends the waiting but does not touch the selection; only the next press places
    // the caret.
    f.mouseUp (mouseEvent (f, p, p));           // a release counts too
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (0, 13));
    f.mouseDown (mouseEvent (f, p, p));
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (4, 4));
}

TEST_F (TextInputFixture, WheelScrollsAMultiLineFieldAndIsPassedOnOtherwise)
{
    // Counts the wheel events that the field does not use itself and hands to its parent.
    struct Parent : juce::Component
    {
        int wheels = 0;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    } parent;

    // Nine lines do not fit into a height of 40, so there is something to scroll.
    auto& f = make (100, 40, "1\n2\n3\n4\n5\n6\n7\n8\n9", true);
    // make() switches the scrollbars off, so they are switched on again for this case.
    f.setScrollbarsShown (true);
    parent.addAndMakeVisible (f);
    // A negative vertical delta scrolls towards the end of the text, so the view's y position
    // grows.
    const juce::MouseWheelDetails down { 0.0f, -0.5f, false, false, false };
    f.mouseWheelMove (press (f, 20, 20), down);
    EXPECT_GT (f.getViewY(), 0);
    EXPECT_EQ (parent.wheels, 0);

    // make() destroys the previous field, so f must not be used from here on.
    auto& single = make (100, 24, "short");
    parent.addAndMakeVisible (single);
    single.mouseWheelMove (press (single, 20, 10), down);
    EXPECT_EQ (parent.wheels, 1);
    // The field belongs to the fixture and outlives this local parent, so it is detached before
    // the parent goes; this does not delete it.
    parent.removeAllChildren();
}
