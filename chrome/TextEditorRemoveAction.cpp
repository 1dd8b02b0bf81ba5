/*
 * Removes a range of the field's text on perform; on undo it puts the kept sections back at the
 * start of that range and the caret where it was.
 */
#include "chrome/TextEditorRemoveAction.h"

#include "chrome/EditorTextField.h"

TextEditorRemoveAction::TextEditorRemoveAction (EditorTextField& field, int start, int end, int oldCaret,
                                                int newCaret, TextSectionList removed)
    : owner (field),
      startIndex (start),
      endIndex (end),
      oldCaretPosition (oldCaret),
      newCaretPosition (newCaret),
      removedSections (std::move (removed))
{
}

bool TextEditorRemoveAction::perform()
{
    owner.remove (startIndex, endIndex, nullptr, newCaretPosition);
    return true;
}

bool TextEditorRemoveAction::undo()
{
    // The kept sections are const and stay with the action, so it can be undone again after a
    // redo.
    owner.reinsert (startIndex, removedSections);
    owner.moveCursorTo (oldCaretPosition, false);
    return true;
}

int TextEditorRemoveAction::getSizeInUnits()
{
    int size = 16;
    for (const auto& section : removedSections)
        size += section->getTotalLength();
    return size;
}
