/*
 * Edits and shows text held in sections, each with a font and colour, inside a viewport whose
 * viewed component holds the text. An insertion passes through insertTextAtCursor, which filters
 * it, replaces the selection under the undo manager and ends in textChanged, while setText
 * replaces everything and clears the undo history. Caret moves end in moveCaret, which has the
 * cached caret coordinates recomputed and the view scrolled; painting reads those cached values.
 * Listeners are called later, through posted command messages, and a timer callback drives the
 * blinking and the undo transactions.
 */
#include "chrome/EditorTextField.h"

#include "chrome/EditorTextFieldViewport.h"
#include "chrome/TextHolderComponent.h"
#include "framework/EditorTextFieldListener.h"
#include "framework/TextClipboard.h"
#include "framework/VopaEditorListener.h"

#include <cmath>

namespace
{
/** To the nearest integer, halves to even. */
int rounded (float v)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return (int) std::nearbyint (v);
}
} // namespace

EditorTextField::EditorTextField (VopaEditorListener* listenerToUse, const juce::String& name)
    : juce::Component (name),
      hostListener (listenerToUse)
{
    // An empty function selects the default clock, so timerCallbackInt has something to call from
    // the start.
    setMillisecondCounter ({});
    setOpaque (true);

    viewport = std::make_unique<TextEditorViewport> (*this);
    addAndMakeVisible (*viewport);
    textHolder = new TextHolderComponent (*this);
    // The second argument makes the viewport the owner of the text holder; textHolder merely
    // refers to it.
    viewport->setViewedComponent (textHolder, true);
    viewport->setWantsKeyboardFocus (false);
    viewport->setScrollBarsShown (false, false);

    setMouseCursor (juce::MouseCursor::IBeamCursor);
    setWantsKeyboardFocus (true);
}

EditorTextField::~EditorTextField()
{
    // The timer stops before the next call makes the viewport delete the text holder.
    textHolder->stopTimer();
    viewport->setViewedComponent (nullptr, true);
    textHolder = nullptr;
    viewport.reset();
}

//==============================================================================
void EditorTextField::setMultiLine (bool shouldBeMultiLine, bool shouldWordWrap)
{
    multiLine = shouldBeMultiLine;
    // Wrapping counts only together with multiple lines, so a single-line field drops the request.
    wordWrap = shouldWordWrap && shouldBeMultiLine;
    viewport->setScrollBarsShown (scrollbarsWanted && multiLine, scrollbarsWanted && multiLine);
    viewport->setViewPosition (0, 0);
    resized();
    scrollToMakeSureCursorIsVisible();
}

void EditorTextField::setScrollbarsShown (bool shown)
{
    // The wish is kept apart from what is shown, so setMultiLine can apply it when the field
    // becomes multi-line later.
    scrollbarsWanted = shown;
    viewport->setScrollBarsShown (scrollbarsWanted && multiLine, scrollbarsWanted && multiLine);
}

void EditorTextField::setReturnKeyStartsNewLine (bool startsNewLine)
{
    returnKeyStartsNewLine = startsNewLine;
}

void EditorTextField::setTabKeyUsedAsCharacter (bool usedAsCharacter)
{
    tabKeyUsedAsCharacter = usedAsCharacter;
}

void EditorTextField::setSelectAllWhenFocused (bool selectAll)
{
    selectAllWhenFocused = selectAll;
}

void EditorTextField::setScrollToShowCursor (bool keepOnScreen)
{
    keepCaretOnScreen = keepOnScreen;
}

void EditorTextField::setCaretVisible (bool visible)
{
    caretVisible = visible;
    if (visible)
        restartBlinkTimer();

    const auto cursor = visible ? juce::MouseCursor::IBeamCursor : juce::MouseCursor::NormalCursor;
    setMouseCursor (cursor);
    setHostCursor (cursor);
}

void EditorTextField::setScrollBarThickness (int thickness)
{
    viewport->setScrollBarThickness (thickness);
}

void EditorTextField::setFont (const juce::Font& font)
{
    // Text already present keeps its font; the new one serves the caret height and later
    // insertions. applyFontToAllText changes the existing sections too.
    currentFont = font;
    scrollToMakeSureCursorIsVisible();
}

void EditorTextField::applyFontToAllText (const juce::Font& font)
{
    currentFont = font;
    const auto textColour = colour (textColourId);
    for (auto& section : sections)
    {
        section->setFont (font);
        section->colour = textColour;
    }

    coalesceSimilarSections();
    // The holder gets its new size before scrolling, because the scroll position is limited by the
    // holder's width.
    updateTextHolderSize();
    scrollToMakeSureCursorIsVisible();
    repaint();
}

void EditorTextField::setInputRestrictions (int maxLength, const juce::String& allowed)
{
    // 0 means no limit, and negative values become 0. insertTextAtCursor applies both
    // restrictions; setText does not consult them.
    maxTextLength = std::max (0, maxLength);
    allowedCharacters = allowed;
}

void EditorTextField::setTextToShowWhenEmpty (const juce::String& prompt, const juce::Colour& promptColour)
{
    textToShowWhenEmpty = prompt;
    colourForTextWhenEmpty = promptColour;
}

void EditorTextField::setIndents (int left, int top)
{
    leftIndent = left;
    topIndent = top;
}

void EditorTextField::setBorder (const juce::BorderSize<int>& newBorder)
{
    border = newBorder;
    resized();
}

void EditorTextField::setMillisecondCounter (std::function<juce::uint32()> counter)
{
    if (counter)
        millisecondCounter = std::move (counter);
    else
        millisecondCounter = [] { return juce::Time::getApproximateMillisecondCounter(); };
}

//==============================================================================
void EditorTextField::setText (const juce::String& newText, bool sendTextChangeMessage)
{
    // Comparing lengths first spares building the whole string in most cases. Equal text posts no
    // change message, even if one was asked for, but still clears the undo history.
    if (newText.length() == getTotalNumChars() && getText() == newText)
    {
        updateTextHolderSize();
        scrollToMakeSureCursorIsVisible();
        undoManager.clearUndoHistory();
        return;
    }

    // Saved because clearing the text moves the caret.
    int oldCaret = caretPosition;
    const bool caretWasAtEnd = oldCaret >= getTotalNumChars();
    clearInternal (nullptr);
    insert (newText, 0, currentFont, colour (textColourId), nullptr, caretPosition);

    // A caret at the end of a single line stays at the end: with "abc" replaced by "abcdef" it
    // goes from 3 to 6. In a multi-line field it stays at 3.
    if (caretWasAtEnd && ! multiLine)
        oldCaret = getTotalNumChars();
    moveCursorTo (oldCaret, false);

    if (sendTextChangeMessage)
        textChanged();

    repaint();
    updateTextHolderSize();
    scrollToMakeSureCursorIsVisible();
    undoManager.clearUndoHistory();
}

void EditorTextField::clear()
{
    clearInternal (nullptr);
    updateTextHolderSize();
    undoManager.clearUndoHistory();
}

void EditorTextField::insertTextAtCursor (juce::String text)
{
    // Filtering comes before the line breaks are converted, so a break that is not allowed
    // vanishes instead of turning into a space.
    if (allowedCharacters.isNotEmpty())
        text = text.retainCharacters (allowedCharacters);

    // A single line maps each break character to a space, so "a\r\nb" gets two spaces between the
    // letters.
    if (multiLine)
        text = text.replace ("\r\n", "\n");
    else
        text = text.replaceCharacters ("\r\n", "  ");

    // Read before remove, which may change the selection.
    const int insertIndex = selectionStart;
    const int newCaretPosition = insertIndex + text.length();

    remove (selectionStart, selectionEnd, &undoManager, newCaretPosition);

    // Measured after the selection is gone, so its characters make room. With a limit of 10 and 3
    // of 8 characters selected, 5 remain and 5 more fit. If no room is left, substring returns an
    // empty string.
    if (maxTextLength > 0)
        text = text.substring (0, maxTextLength - getTotalNumChars());

    insert (text, insertIndex, currentFont, colour (textColourId), &undoManager, newCaretPosition);
    textChanged();
}

void EditorTextField::copy()
{
    // Without a selection the clipboard is left as it was.
    if (selectionEnd > selectionStart)
        TextClipboard::copyText (getHighlightedText());
}

void EditorTextField::cut()
{
    // Inserting an empty string deletes the selection. Nothing is copied here, so a caller that
    // wants the text on the clipboard calls copy first. moveCaret, unlike moveCursorTo, leaves the
    // selection in place.
    moveCaret (selectionEnd);
    insertTextAtCursor (juce::String());
}

void EditorTextField::paste()
{
    const auto text = TextClipboard::getText();
    // An empty insertion would delete the selection, so an empty clipboard must not get that far.
    if (text.isNotEmpty())
        insertTextAtCursor (text);
}

juce::String EditorTextField::getHighlightedText() const
{
    return getTextSubstring (selectionStart, selectionEnd);
}

void EditorTextField::setHighlightedRegion (int start, int numChars)
{
    // The first call collapses the selection to an anchor and the second stretches it. Start 2
    // with 3 characters gives 2 to 5; start 5 with -3 also gives 2 to 5.
    moveCursorTo (start, false);
    moveCursorTo (start + numChars, true);
}

void EditorTextField::setCaretPosition (int index)
{
    moveCursorTo (index, false);
}

void EditorTextField::moveCursorTo (int index, bool selecting)
{
    if (! selecting)
    {
        dragMode = DragMode::none;
        if (selectionEnd > selectionStart)
            repaintText (selectionStart, selectionEnd);
        moveCaret (index);
        // Takes caretPosition and not index, because moveCaret has limited it to the text.
        selectionStart = selectionEnd = caretPosition;
        return;
    }

    moveCaret (index);
    const int oldStart = selectionStart, oldEnd = selectionEnd;

    // A new drag takes hold of the end nearer to the caret, and a tie takes the later end. With 2
    // to 8 selected and the caret going to 4, the start moves and 4 to 8 remains.
    if (dragMode == DragMode::none)
        dragMode = std::abs (caretPosition - selectionStart) < std::abs (caretPosition - selectionEnd) ? DragMode::movingStart
                                                                                                      : DragMode::movingEnd;

    if (dragMode == DragMode::movingStart)
    {
        // When the caret passes the fixed end, the roles swap. Dragging the start of 4 to 8 up to
        // 10 gives 8 to 10, and from then on the end moves.
        if (caretPosition >= selectionEnd)
            dragMode = DragMode::movingEnd;
        selectionStart = std::min (caretPosition, oldEnd);
        selectionEnd = std::max (caretPosition, oldEnd);
    }
    else
    {
        if (caretPosition < selectionStart)
            dragMode = DragMode::movingStart;
        selectionStart = std::min (caretPosition, oldStart);
        selectionEnd = std::max (caretPosition, oldStart);
    }

    // Covers the old and the new range together, so characters that leave the selection lose their
    // highlight too.
    repaintText (std::min (oldStart, selectionStart), std::max (oldEnd, selectionEnd));
}

void EditorTextField::moveCaret (int index)
{
    index = juce::jlimit (0, getTotalNumChars(), index);
    if (index == caretPosition)
        return;

    // Must come before the scroll call below, which overwrites the cached coordinates; this clears
    // the caret at its old place, and the last call draws it at the new one.
    repaintCaret();
    caretFlashState = true;
    caretPosition = index;
    restartBlinkTimer();
    scrollToMakeSureCursorIsVisible();
    repaintCaret();
}

int EditorTextField::getTextIndexAt (int x, int y)
{
    // Adds the scroll offset and takes off the indent: x 50 in a view scrolled by 120 with a left
    // indent of 4 becomes 166 in the text.
    return indexAtPosition ((float) (x + viewport->getViewPositionX() - leftIndent),
                            (float) (y + viewport->getViewPositionY() - topIndent));
}

int EditorTextField::getTextWidth() const
{
    return textHolder->getWidth();
}

int EditorTextField::getTextHeight() const
{
    return textHolder->getHeight();
}

const UniformTextSection* EditorTextField::getSection (int index) const
{
    // The field keeps ownership, so the pointer is good only while the section stays in the list.
    return index >= 0 && index < (int) sections.size() ? sections[(size_t) index].get() : nullptr;
}

void EditorTextField::addListener (EditorTextFieldListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void EditorTextField::removeListener (EditorTextFieldListener* listener)
{
    listeners.removeValue (listener);
}

//==============================================================================
void EditorTextField::repaintCaret()
{
    if (colour (caretColourId).isTransparent())
        return;

    // The holder's position carries the scroll offset. The area reaches one pixel left of the
    // 2-pixel caret and one right of it, to allow for the rounding.
    repaint (border.getLeft() + textHolder->getX() + leftIndent + rounded (caretX) - 1,
             border.getTop() + textHolder->getY() + topIndent + rounded (caretY) - 1,
             4, rounded (caretHeight) + 2);
}

void EditorTextField::restartBlinkTimer()
{
    textHolder->restartTimer();
}

void EditorTextField::setHostCursor (juce::MouseCursor::StandardCursorType type)
{
    if (hostListener != nullptr)
        hostListener->cursorChanged (type);
}

void EditorTextField::timerCallbackInt()
{
    // Flips on each tick, except that the caret can only go off while another component is modal.
    const bool newState = ! caretFlashState && ! isCurrentlyBlockedByAnotherModalComponent();

    if (newState != caretFlashState)
    {
        caretFlashState = newState;
        if (caretFlashState)
            wasFocused = true;

        if (caretVisible)
        {
            repaintCaret();
            if (hostListener != nullptr)
                hostListener->doAction ("refresh");
        }
    }

    // Once more than 200 ms have passed since lastTransactionTime, a new undo transaction begins,
    // so later edits are undone separately.
    if (millisecondCounter() > lastTransactionTime + 200)
        newTransaction();
}

void EditorTextField::updateCaretPosition()
{
    caretHeight = currentFont.getHeight();
    getCharPosition (caretPosition, caretX, caretY, caretHeight);
}

void EditorTextField::scrollToMakeSureCursorIsVisible()
{
    // Runs even when scrolling is turned off, because moveCaret and the painting depend on fresh
    // coordinates.
    updateCaretPosition();

    if (! keepCaretOnScreen)
        return;

    int x = viewport->getViewPositionX();
    int y = viewport->getViewPositionY();
    const int visibleWidth = viewport->getMaximumVisibleWidth();
    const int cx = rounded (caretX);
    const int relativeX = cx - x;

    // In a field 200 wide, a caret less than 10 pixels from the left edge is brought to 40 from
    // it. On the right, a single line with 200 visible keeps 10 pixels free: caret 295 in a view
    // at 100 moves the view to 105.
    if (relativeX < std::max (1, proportionOfWidth (0.05f)))
        x = cx - proportionOfWidth (0.2f);
    else if (relativeX > std::max (0, visibleWidth - (wordWrap ? 2 : 10)))
        x = cx + (multiLine ? proportionOfWidth (0.2f) : 10) - visibleWidth;

    // Allows 8 pixels beyond the text for a caret at its end. Text narrower than the view gives a
    // limit of 0, so it does not scroll sideways.
    x = juce::jlimit (0, std::max (0, textHolder->getWidth() + 8 - visibleWidth), x);

    if (! multiLine)
    {
        // Centres the line vertically.
        y = (getHeight() - textHolder->getHeight() - topIndent) / -2;
    }
    else
    {
        const int cy = rounded (caretY);
        const int ch = rounded (caretHeight);
        const int visibleHeight = viewport->getMaximumVisibleHeight();

        // A caret above the view becomes its top. With 100 visible, top indent 4, line height 16
        // and the view at 0, a caret at 90 exceeds 80 and moves the view to 12.
        if (cy - y < 0)
            y = std::max (0, cy);
        else if (cy - y > std::max (0, visibleHeight - topIndent - ch))
            y = cy + ch + topIndent + 2 - visibleHeight;
    }

    // Leaves early so that a caret move without scrolling does not repaint the whole field.
    if (viewport->getViewPosition() == juce::Point<int> (x, y))
        return;
    viewport->setViewPosition (x, y);
    // Off screen, JUCE repaints nothing for a scroll: the text would stay drawn where it was.
    repaint();
}

//==============================================================================
void EditorTextField::resized()
{
    viewport->setBounds (border.subtractedFrom (getLocalBounds()));
    viewport->setSingleStepSizes (16, rounded (currentFont.getHeight()));
    // Follows setBounds, so the holder is sized against the viewport's new bounds.
    updateTextHolderSize();

    // A multi-line field keeps its scroll position when resized; only the caret's coordinates are
    // renewed.
    if (multiLine)
        updateCaretPosition();
    else
        scrollToMakeSureCursorIsVisible();
}

void EditorTextField::colourChanged()
{
    // JUCE does not paint what lies behind an opaque component, so the flag has to follow the
    // background's alpha.
    setOpaque (colour (backgroundColourId).isOpaque());
    repaint();
}

void EditorTextField::paint (juce::Graphics& g)
{
    g.fillAll (colour (backgroundColourId));
}

void EditorTextField::paintOverChildren (juce::Graphics& g)
{
    // Drawn here and not in paint, because the viewport is a child and would cover the caret.
    if (caretFlashState && caretVisible)
    {
        g.setColour (colour (caretColourId));
        g.fillRect (juce::Rectangle<float> ((float) (border.getLeft() + textHolder->getX() + leftIndent) + caretX,
                                            (float) (border.getTop() + textHolder->getY() + topIndent) + caretY,
                                            2.0f, caretHeight));
    }

    if (textToShowWhenEmpty.isNotEmpty() && getTotalNumChars() == 0)
    {
        g.setColour (colourForTextWhenEmpty);
        g.setFont (currentFont);

        if (multiLine)
            g.drawText (textToShowWhenEmpty, getLocalBounds(), juce::Justification::centred, true);
        else
            g.drawText (textToShowWhenEmpty,
                        juce::Rectangle<int> (leftIndent, topIndent, viewport->getWidth() - leftIndent,
                                              viewport->getHeight() - topIndent),
                        juce::Justification::centredLeft, true);
    }

    drawTextEditorOutline (g, getWidth(), getHeight());
}

void EditorTextField::drawTextEditorOutline (juce::Graphics& g, int width, int height)
{
    if (! isEnabled())
        return;

    g.setColour (colour (outlineColourId));
    g.drawRect (0, 0, width, height, 2);
    g.setOpacity (1.0f);

    const auto shadow = colour (shadowColourId).withMultipliedAlpha (0.75f);
    // The extra 2 pixels of height push the two strongest bottom rows out of the field, leaving
    // those at 0.5 and 0.25 of the shadow; the other sides show all four.
    drawBevel (g, 0, 0, width, height + 2, 4, shadow, shadow, true, true);
}

void EditorTextField::drawBevel (juce::Graphics& g, int x, int y, int w, int h, int thickness, juce::Colour topLeft,
                                 juce::Colour bottomRight, bool useGradient, bool sharpEdgeOnOutside)
{
    if (! g.clipRegionIntersects (juce::Rectangle<int> (x, y, w, h)))
        return;

    juce::Graphics::ScopedSaveState state (g);

    for (int i = thickness; --i >= 0;)
    {
        // With thickness 4 and the sharp edge outside, the rings from the outside in get 1, 0.75,
        // 0.5 and 0.25.
        const float op = useGradient ? (float) (sharpEdgeOnOutside ? thickness - i : i) / (float) thickness : 1.0f;

        g.setColour (topLeft.withMultipliedAlpha (op));
        g.fillRect (x + i, y + i, w - i * 2, 1);
        g.setColour (topLeft.withMultipliedAlpha (op * 0.75f));
        // Starts one pixel lower and is 2 shorter than the ring, so translucent corners are not
        // painted twice.
        g.fillRect (x + i, y + i + 1, 1, h - i * 2 - 2);
        g.setColour (bottomRight.withMultipliedAlpha (op));
        g.fillRect (x + i, y + h - i - 1, w - i * 2, 1);
        g.setColour (bottomRight.withMultipliedAlpha (op * 0.75f));
        g.fillRect (x + w - i - 1, y + i + 1, 1, h - i * 2 - 2);
    }
}

//==============================================================================
void EditorTextField::returnPressed()
{
    // Posted and not called, so listeners run later, from the message loop.
    postCommandMessage (returnKeyMessageId);
}

void EditorTextField::escapePressed()
{
    postCommandMessage (escapeKeyMessageId);
}

void EditorTextField::textChanged()
{
    updateTextHolderSize();
    // The caret moved while the text holder still had its old width, which held the scroll short.
    scrollToMakeSureCursorIsVisible();
    postCommandMessage (textChangeMessageId);
}

void EditorTextField::handleCommandMessage (int commandId)
{
    // Each known id picks one listener method, so a single loop below serves all four events.
    void (EditorTextFieldListener::*call) (EditorTextField&) = nullptr;
    switch (commandId)
    {
        case textChangeMessageId: call = &EditorTextFieldListener::textEditorTextChanged; break;
        case returnKeyMessageId: call = &EditorTextFieldListener::textEditorReturnKeyPressed; break;
        case escapeKeyMessageId: call = &EditorTextFieldListener::textEditorEscapeKeyPressed; break;
        case focusLossMessageId: call = &EditorTextFieldListener::textEditorFocusLost; break;
        default: return;
    }

    // From the highest pointer down; a listener may remove listeners, or delete the field.
    juce::Component::BailOutChecker checker (this);
    for (int i = listeners.size(); --i >= 0;)
    {
        // Listeners may have been removed during the last call. If five shrink to two while i is
        // 3, the next step has i at 2 and limits it to 1; an empty list gives -1 and ends the
        // loop.
        i = std::min (i, listeners.size() - 1);
        if (i < 0)
            break;

        if (auto* listener = listeners.getUnchecked (i))
        {
            (listener->*call) (*this);
            // If the listener deleted the field, the list is gone as well, so the loop must not go
            // round again. At 0 it ends without touching the list, and no check is needed.
            if (i > 0 && checker.shouldBailOut())
                return;
        }
    }
}
