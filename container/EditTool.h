#pragma once
// The edit tool, the default one: a press selects or grabs (the cursor too), Command adds, Alt starts
// a region selection; drags stretch the selection rectangle or the region or move the selection.
#include "container/EditorTool.h"

class EditTool : public EditorTool
{
public:
    EditTool (VopaContainer* container, EditorToolListener* listener);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** From a press on the container's cursor to the release or a double click on it. */
    bool cursorGrabbed = false;

private:
    /** Whether a point of the view lies on the cursor. */
    bool onCursor (VopaEditor& view, int x, int y);
    void reportSelection (VopaEditor& view);
};
