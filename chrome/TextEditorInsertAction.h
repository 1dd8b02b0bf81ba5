#pragma once
// The undoable insertion of a run of text in one font and colour into a text field.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorTextField;

class TextEditorInsertAction : public juce::UndoableAction
{
public:
    TextEditorInsertAction (EditorTextField& owner, const juce::String& text, int insertIndex, int oldCaretPosition,
                            int newCaretPosition, const juce::Font& font, juce::Colour colour);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    EditorTextField& owner;
    const juce::String text;
    const int insertIndex, oldCaretPosition, newCaretPosition;
    const juce::Font font;
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE (TextEditorInsertAction)
};
