/*
 * Inserts a run of text on perform and removes the same range on undo, each time giving the field
 * the caret position that belongs to that state.
 */
#include "chrome/TextEditorInsertAction.h"

#include "chrome/EditorTextField.h"

TextEditorInsertAction::TextEditorInsertAction (EditorTextField& field, const juce::String& newText, int index,
                                                int oldCaret, int newCaret, const juce::Font& newFont,
                                                juce::Colour newColour)
    : owner (field),
      text (newText),
      insertIndex (index),
      oldCaretPosition (oldCaret),
      newCaretPosition (newCaret),
      font (newFont),
      colour (newColour)
{
}

bool TextEditorInsertAction::perform()
{
    owner.insert (text, insertIndex, font, colour, nullptr, newCaretPosition);
    return true;
}

bool TextEditorInsertAction::undo()
{
    // Three characters inserted at 5 are removed as the range 5 to 8.
    owner.remove (insertIndex, insertIndex + text.length(), nullptr, oldCaretPosition);
    return true;
}

int TextEditorInsertAction::getSizeInUnits()
{
    // The fixed 16 gives even an empty text a size.
    return text.length() + 16;
}
