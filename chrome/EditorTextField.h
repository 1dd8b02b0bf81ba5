#pragma once
// The box's editable text field, single- or multi-line with optional word wrap: text in sections of
// one font and colour, a caret, a selection, copy and paste, undo and redo. It is never on a native
// window: the container hands it mouse and key calls, its owner calls focusGained and focusLost, and
// each caret blink asks the host to repaint the box. Listeners hear of changes later, through posted
// command messages, from the highest listener pointer down.
//
// Its text layout lives in EditorTextFieldLayout.cpp, its edits and undo in EditorTextFieldEdits.cpp,
// its keys, mouse and focus handling in EditorTextFieldInput.cpp.
#include "chrome/UniformTextSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class EditorTextFieldListener;
class TextHolderComponent;
class VopaEditorListener;

class EditorTextField : public juce::Component
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x1000200,
        textColourId = 0x1000201,
        highlightColourId = 0x1000202,
        highlightedTextColourId = 0x1000203,
        caretColourId = 0x1000204,
        outlineColourId = 0x1000206,
        shadowColourId = 0x1000207
    };

    enum CommandIds
    {
        textChangeMessageId = 0x10003001,
        returnKeyMessageId = 0x10003002,
        escapeKeyMessageId = 0x10003003,
        focusLossMessageId = 0x10003004
    };

    static constexpr int caretBlinkInterval = 380;

    /** The host listener receives cursor changes and refresh requests; it may be null. */
    EditorTextField (VopaEditorListener* hostListener, const juce::String& name);
    ~EditorTextField() override;

    //==============================================================================================
    // Settings.

    void setMultiLine (bool multiLine, bool wordWrap);
    bool isMultiLine() const { return multiLine; }
    void setScrollbarsShown (bool shown);
    void setReturnKeyStartsNewLine (bool startsNewLine);
    void setTabKeyUsedAsCharacter (bool usedAsCharacter);
    void setSelectAllWhenFocused (bool selectAll);
    void setScrollToShowCursor (bool keepCaretOnScreen);
    void setCaretVisible (bool visible);
    void setScrollBarThickness (int thickness);
    /** The font of text inserted from now on; the text there keeps its fonts. */
    void setFont (const juce::Font& font);
    juce::Font getFont() const { return currentFont; }
    /** Gives every section the font and the text colour. */
    void applyFontToAllText (const juce::Font& font);
    /** Both apply to insertTextAtCursor only; a maximum of 0 means no limit. */
    void setInputRestrictions (int maxLength, const juce::String& allowedCharacters);
    void setTextToShowWhenEmpty (const juce::String& prompt, const juce::Colour& colour);
    void setIndents (int left, int top);
    void setBorder (const juce::BorderSize<int>& border);
    juce::BorderSize<int> getBorder() const { return border; }

    /** Tests replace the millisecond counter that groups typing into undo steps; an empty one
        restores JUCE's approximate counter. */
    void setMillisecondCounter (std::function<juce::uint32()> counter);

    //==============================================================================================
    // Text, caret and selection.

    /** Replaces the text without undo and clears the undo history. */
    void setText (const juce::String& text, bool sendTextChangeMessage);
    juce::String getText() const;
    juce::String getTextSubstring (int start, int end) const;
    int getTotalNumChars() const;
    bool isEmpty() const { return getTotalNumChars() == 0; }
    void clear();
    /** Replaces the selection by the text, undoably, and posts a text-changed message. */
    void insertTextAtCursor (juce::String text);
    void copy();
    void cut();
    void paste();
    juce::String getHighlightedText() const;
    void setHighlightedRegion (int start, int numChars);
    juce::Range<int> getHighlightedRegion() const { return { selectionStart, selectionEnd }; }
    int getCaretPosition() const { return caretPosition; }
    void setCaretPosition (int index);
    void moveCursorTo (int index, bool selecting);
    /** The character index at a point of the field. */
    int getTextIndexAt (int x, int y);
    int getTextWidth() const;
    int getTextHeight() const;
    /** The caret's rectangle in text coordinates. */
    juce::Rectangle<float> getCaretRectangle() const { return { caretX, caretY, 2.0f, caretHeight }; }
    bool isCaretFlashOn() const { return caretFlashState; }
    bool canUndo() const { return undoManager.canUndo(); }

    int getNumSections() const { return (int) sections.size(); }
    const UniformTextSection* getSection (int index) const;

    void addListener (EditorTextFieldListener* listener);
    void removeListener (EditorTextFieldListener* listener);

    //==============================================================================================
    // Layout (EditorTextFieldLayout.cpp), in text coordinates: the origin lies at the indents.

    float getWordWrapWidth() const;
    void getCharPosition (int index, float& x, float& y, float& lineHeight) const;
    int indexAtPosition (float x, float y) const;
    void updateTextHolderSize();
    void repaintText (int start, int end);
    void drawContent (juce::Graphics& g);

    /** The caret blink, run by the text holder's timer. */
    void timerCallbackInt();

    //==============================================================================================
    // Input (EditorTextFieldInput.cpp).

    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;
    void enablementChanged() override;
    int findWordBreakBefore (int position) const;
    int findWordBreakAfter (int position) const;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void colourChanged() override;

    virtual void returnPressed();
    virtual void escapePressed();

protected:
    void textChanged();
    void newTransaction();
    void doUndoRedo (bool isRedo);
    void scrollToMakeSureCursorIsVisible();
    void moveCaret (int index);

private:
    class TextEditorViewport;
    friend class TextEditorInsertAction;
    friend class TextEditorRemoveAction;

    enum class DragMode { none, movingStart, movingEnd };

    // Edits (EditorTextFieldEdits.cpp).
    void insert (const juce::String& text, int index, const juce::Font& font, const juce::Colour& colour,
                 juce::UndoManager* um, int caretPositionToMoveTo);
    void remove (int start, int end, juce::UndoManager* um, int caretPositionToMoveTo);
    void reinsert (int index, const TextSectionList& sectionsToInsert);
    void splitSection (int sectionIndex, int charIndex);
    void coalesceSimilarSections();
    void clearInternal (juce::UndoManager* um);
    /** Places the new sections at the text index: before the section starting there, or between the
        two parts of the section it falls into, or after the last one. */
    void insertSectionsAt (int index, TextSectionList newSections);

    void repaintCaret();
    void updateCaretPosition();
    void restartBlinkTimer();
    void setHostCursor (juce::MouseCursor::StandardCursorType type);
    void drawTextEditorOutline (juce::Graphics& g, int width, int height);
    static void drawBevel (juce::Graphics& g, int x, int y, int w, int h, int thickness, juce::Colour topLeft,
                           juce::Colour bottomRight, bool useGradient, bool sharpEdgeOnOutside);
    bool clicksMayMoveCaret() const { return wasFocused || ! selectAllWhenFocused; }
    juce::Colour colour (int colourId) const { return findColour (colourId, false); }

    std::unique_ptr<TextEditorViewport> viewport;
    TextHolderComponent* textHolder = nullptr;
    juce::BorderSize<int> border { 1, 1, 1, 3 };
    VopaEditorListener* hostListener;

    bool multiLine = false;
    bool wordWrap = false;
    bool returnKeyStartsNewLine = false;
    bool caretVisible = true;
    bool selectAllWhenFocused = false;
    bool scrollbarsWanted = true;
    bool wasFocused = false;
    bool caretFlashState = true;
    bool keepCaretOnScreen = true;
    bool tabKeyUsedAsCharacter = false;

    juce::UndoManager undoManager { 30000, 30 };
    float caretX = 0.0f, caretY = 0.0f, caretHeight = 0.0f;
    int maxTextLength = 0;
    int selectionStart = 0, selectionEnd = 0;
    int leftIndent = 4, topIndent = 4;
    juce::uint32 lastTransactionTime = 0;
    juce::Font currentFont { 14.0f };
    mutable int totalNumChars = 0;
    int caretPosition = 0;
    TextSectionList sections;
    juce::String textToShowWhenEmpty;
    juce::Colour colourForTextWhenEmpty;
    DragMode dragMode = DragMode::none;
    juce::String allowedCharacters;
    juce::SortedSet<EditorTextFieldListener*> listeners;
    std::function<juce::uint32()> millisecondCounter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTextField)
};
