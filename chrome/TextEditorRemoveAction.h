#pragma once
// The undoable removal of a range of a text field's text; it keeps copies of the removed sections,
// with their fonts and colours, to put back.
#include "chrome/UniformTextSection.h"

class EditorTextField;

class TextEditorRemoveAction : public juce::UndoableAction
{
public:
    TextEditorRemoveAction (EditorTextField& owner, int startIndex, int endIndex, int oldCaretPosition,
                            int newCaretPosition, TextSectionList removedSections);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    EditorTextField& owner;
    const int startIndex, endIndex, oldCaretPosition, newCaretPosition;
    const TextSectionList removedSections;

    JUCE_DECLARE_NON_COPYABLE (TextEditorRemoveAction)
};
