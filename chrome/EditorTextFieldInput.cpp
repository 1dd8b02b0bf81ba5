// How the text field answers keys, the mouse and focus changes. The keys are one fixed table; word
// steps are Ctrl or Alt, and the command combinations use the host's command bit.
#include "chrome/EditorTextField.h"

#include "chrome/EditorTextFieldViewport.h"
#include "chrome/HostModifiers.h"
#include "chrome/TextHolderComponent.h"
#include "framework/VopaEditorListener.h"

namespace
{
bool isWordStep (const juce::ModifierKeys& mods)
{
    return HostModifiers::anyHeld (mods, HostModifiers::ctrl | HostModifiers::alt);
}

bool isShift (const juce::ModifierKeys& mods)
{
    return HostModifiers::anyHeld (mods, HostModifiers::shift);
}

bool isCommandLetter (const juce::KeyPress& key, char letter)
{
    // KeyPress compares the modifiers exactly, so an added Shift or Alt prevents a match. The text
    // character 0 matches whatever character the key event carries, and letter case is ignored.
    return key == juce::KeyPress (letter, juce::ModifierKeys (HostModifiers::command), 0);
}

bool isInsertWith (const juce::KeyPress& key, int modifier)
{
    return key == juce::KeyPress (juce::KeyPress::insertKey, juce::ModifierKeys (modifier), 0);
}

/** Letters and digits, whitespace, and everything else: the kinds that word steps stop between. */
int characterKind (juce::juce_wchar c)
{
    if (juce::CharacterFunctions::isLetterOrDigit (c))
        return 2;
    return juce::CharacterFunctions::isWhitespace (c) ? 0 : 1;
}
} // namespace

//==============================================================================
bool EditorTextField::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool wordStep = isWordStep (mods);
    const bool shift = isShift (mods);
    const int viewHeight = viewport->getViewHeight();

    // In a single-line field Up acts as Left, and Down as Right below. With several lines, Up
    // looks up the point one pixel above the caret's line at the same x, which falls on the line
    // before. The plain step gives -1 at the start of the text and is not clamped here.
    if (key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::upKey))
    {
        newTransaction();
        int target;
        if (multiLine && key.isKeyCode (juce::KeyPress::upKey))
            target = indexAtPosition (caretX, caretY - 1.0f);
        else if (wordStep)
            target = findWordBreakBefore (caretPosition);
        else
            target = caretPosition - 1;
        moveCursorTo (target, shift);
    }
    else if (key.isKeyCode (juce::KeyPress::rightKey) || key.isKeyCode (juce::KeyPress::downKey))
    {
        // Down aims one pixel below the bottom of the caret's line, hence the added caretHeight.
        newTransaction();
        int target;
        if (multiLine && key.isKeyCode (juce::KeyPress::downKey))
            target = indexAtPosition (caretX, caretY + caretHeight + 1.0f);
        else if (wordStep)
            target = findWordBreakAfter (caretPosition);
        else
            target = caretPosition + 1;
        moveCursorTo (target, shift);
    }
    else if (multiLine && key.isKeyCode (juce::KeyPress::pageDownKey))
    {
        newTransaction();
        // Measured from the bottom of the caret's line, while Page Up measures from its top. With
        // caretY 100, a caret height of 16 and a view of 200, the targets are 316 and -100.
        moveCursorTo (indexAtPosition (caretX, caretY + caretHeight + (float) viewHeight), shift);
    }
    else if (multiLine && key.isKeyCode (juce::KeyPress::pageUpKey))
    {
        newTransaction();
        moveCursorTo (indexAtPosition (caretX, caretY - (float) viewHeight), shift);
    }
    else if (key.isKeyCode (juce::KeyPress::homeKey))
    {
        newTransaction();
        // With several lines and no word step, Home looks up x 0 on the caret's own line, and End
        // looks up the full text width on it.
        moveCursorTo (! multiLine || wordStep ? 0 : indexAtPosition (0.0f, caretY), shift);
    }
    else if (key.isKeyCode (juce::KeyPress::endKey))
    {
        newTransaction();
        moveCursorTo (! multiLine || wordStep ? getTotalNumChars() : indexAtPosition ((float) getTextWidth(), caretY), shift);
    }
    else if (key.isKeyCode (juce::KeyPress::backspaceKey))
    {
        // Every case first makes a selection and then leaves the removal to cut. A word step
        // extends the selection back to the break, while a plain Backspace widens an empty one by
        // a character; an existing selection is left as it is. At index 0 there is nothing to
        // widen.
        if (wordStep)
            moveCursorTo (findWordBreakBefore (caretPosition), true);
        else if (selectionStart == selectionEnd && selectionStart > 0)
            --selectionStart;
        cut();
    }
    else if (key.isKeyCode (juce::KeyPress::deleteKey))
    {
        // The copy comes before the widening, so Shift+Delete with no selection does not copy the
        // character it is about to remove.
        if (shift)
            copy();
        if (selectionStart == selectionEnd && selectionStart < getTotalNumChars())
            selectionEnd = selectionStart + 1;
        cut();
    }
    else if (isCommandLetter (key, 'c') || isInsertWith (key, HostModifiers::ctrl))
    {
        newTransaction();
        copy();
    }
    else if (isCommandLetter (key, 'x'))
    {
        newTransaction();
        // Copy has to run first, while the selected text is still there.
        copy();
        cut();
    }
    else if (isCommandLetter (key, 'v') || isInsertWith (key, HostModifiers::shift))
    {
        newTransaction();
        paste();
    }
    else if (isCommandLetter (key, 'z'))
    {
        newTransaction();
        doUndoRedo (false);
    }
    else if (isCommandLetter (key, 'y'))
    {
        newTransaction();
        doUndoRedo (true);
    }
    else if (isCommandLetter (key, 'a'))
    {
        newTransaction();
        // Anchors the selection at the end and extends it back, which leaves the caret at the
        // start of the text. focusGained selects in the opposite direction.
        moveCursorTo (getTotalNumChars(), false);
        moveCursorTo (0, true);
    }
    else if (key == juce::KeyPress (juce::KeyPress::returnKey))
    {
        // The match above requires Return without modifiers; with one held, the key goes on to the
        // later branches.
        newTransaction();
        if (returnKeyStartsNewLine)
            insertTextAtCursor ("\n");
        else
            returnPressed();
    }
    else if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        newTransaction();
        // Collapses the selection at the caret before escapePressed runs.
        moveCursorTo (caretPosition, false);
        escapePressed();
    }
    else
    {
        // Keys without text carry the character 0 and fail this test along with the control
        // characters. Returning false leaves them for other components to handle.
        const auto c = key.getTextCharacter();
        if (c < ' ' && ! (tabKeyUsedAsCharacter && c == '\t'))
            return false;

        insertTextAtCursor (juce::String::charToString (c));
        // Typing calls no newTransaction here but only renews the time, so that characters typed
        // in quick succession can share an undo step.
        lastTransactionTime = millisecondCounter();
    }

    return true;
}

bool EditorTextField::keyStateChanged (bool)
{
    // Claims every key change, so none is passed on to parent components.
    return true;
}

// Skips whitespace backwards, then one run of a single kind. In "foo bar" a step from 7 gives 4,
// and the next gives 0.
int EditorTextField::findWordBreakBefore (int position) const
{
    if (position <= 0)
        return 0;

    // Only the 512 characters before the position are read, so a longer run is crossed in several
    // steps.
    const int bufferStart = std::max (0, position - 512);
    const auto buffer = getTextSubstring (bufferStart, position);
    // The UTF-32 pointer allows direct indexing but points into memory owned by buffer, which must
    // therefore outlive it.
    const auto text = buffer.toUTF32();
    int i = (int) text.length();

    while (i > 0 && juce::CharacterFunctions::isWhitespace (text[i - 1]))
        --i;

    if (i > 0)
    {
        const int kind = characterKind (text[i - 1]);
        while (i > 0 && characterKind (text[i - 1]) == kind)
            --i;
    }

    return bufferStart + i;
}

// Also skips the whitespace after the run, so that the step lands on the start of the next word:
// from 0 in "foo bar" it gives 4, not 3. At the end of the text the buffer is empty and the
// position comes back unchanged.
int EditorTextField::findWordBreakAfter (int position) const
{
    const auto buffer = getTextSubstring (position, position + 512);
    const auto text = buffer.toUTF32();
    const int length = (int) text.length();
    int i = 0;

    while (i < length && juce::CharacterFunctions::isWhitespace (text[i]))
        ++i;

    if (i < length)
    {
        const int kind = characterKind (text[i]);
        while (i < length && characterKind (text[i]) == kind)
            ++i;
    }

    while (i < length && juce::CharacterFunctions::isWhitespace (text[i]))
        ++i;

    return position + i;
}

//==============================================================================
void EditorTextField::mouseDown (const juce::MouseEvent& e)
{
    // Repeats mouseDrag every 100 ms while the button is held, so the selection keeps following
    // even when the pointer rests.
    beginDragAutoRepeat (100);
    newTransaction();

    // With select-all on focus, the click that brings the focus must not collapse the selection
    // focusGained has just made. Such clicks are ignored until mouseUp sets wasFocused.
    if (clicksMayMoveCaret())
        moveCursorTo (getTextIndexAt (e.x, e.y), isShift (e.mods));
}

void EditorTextField::mouseDrag (const juce::MouseEvent& e)
{
    if (clicksMayMoveCaret())
        moveCursorTo (getTextIndexAt (e.x, e.y), true);
}

void EditorTextField::mouseUp (const juce::MouseEvent& e)
{
    newTransaction();
    restartBlinkTimer();

    if (clicksMayMoveCaret())
        moveCaret (getTextIndexAt (e.x, e.y));

    // Set only after the test above, so the release of that first click leaves the caret alone
    // too.
    wasFocused = true;
}

// Two clicks select a word, three its line and more than three everything. In "one two\nthree" a
// double click at index 5 selects 4 to 7, and a third click widens that to 0 to 7.
void EditorTextField::mouseDoubleClick (const juce::MouseEvent& e)
{
    int end = getTextIndexAt (e.x, e.y);
    int start = 0;

    if (e.getNumberOfClicks() > 3)
    {
        end = getTotalNumChars();
    }
    else
    {
        const auto whole = getText();
        const auto text = whole.toUTF32();
        const int length = (int) text.length();
        auto isWordCharacter = [] (juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit (c); };
        auto isLineEnd = [] (juce::juce_wchar c) { return c == '\r' || c == '\n'; };

        // Keeps the index within the text before the loops read characters at it.
        end = std::min (end, length);
        while (end < length && isWordCharacter (text[end]))
            ++end;

        // Scanning back from the word's end covers the letters on both sides of the click. A click
        // just after a word selects that word too.
        start = end;
        while (start > 0 && isWordCharacter (text[start - 1]))
            --start;

        if (e.getNumberOfClicks() > 2)
        {
            // Stops in front of the line break, which stays outside the selection.
            while (end < length && ! isLineEnd (text[end]))
                ++end;
            while (start > 0 && ! isLineEnd (text[start - 1]))
                --start;
        }
    }

    moveCursorTo (end, false);
    moveCursorTo (start, true);
}

void EditorTextField::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel move the viewport has no use for goes to the base class, which passes it on to the
    // parent.
    if (! viewport->useMouseWheelMoveIfNeeded (e, wheel))
        juce::Component::mouseWheelMove (e, wheel);
}

void EditorTextField::mouseEnter (const juce::MouseEvent&)
{
    // Both cursors are set because the field is not on a native window, so its own JUCE cursor
    // alone would not reach the host.
    setMouseCursor (juce::MouseCursor::IBeamCursor);
    setHostCursor (juce::MouseCursor::IBeamCursor);
}

void EditorTextField::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    setHostCursor (juce::MouseCursor::NormalCursor);
}

//==============================================================================
void EditorTextField::focusGained (juce::Component::FocusChangeType)
{
    newTransaction();
    // Starts with the caret shown instead of waiting for the next blink.
    caretFlashState = true;

    if (selectAllWhenFocused)
    {
        moveCursorTo (0, false);
        moveCursorTo (getTotalNumChars(), true);
    }

    repaint();

    if (caretVisible)
        restartBlinkTimer();
}

void EditorTextField::focusLost (juce::Component::FocusChangeType)
{
    newTransaction();
    wasFocused = false;
    // The blink runs on the text holder's timer; left running, it would go on blinking the caret
    // in a field without focus.
    textHolder->stopTimer();
    caretFlashState = false;
    repaint();
}

void EditorTextField::enablementChanged()
{
    setMouseCursor (juce::MouseCursor::IBeamCursor);
    setHostCursor (juce::MouseCursor::IBeamCursor);
    repaint();
}
