#pragma once
// The cursor tool: the container's cursor follows presses and drags, and moves too when the cursor
// follows the mouse; a double click hides it.
#include "container/EditorTool.h"

class CursorTool : public EditorTool
{
public:
    CursorTool (VopaContainer* container, EditorToolListener* listener);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    /** Moves the cursor to the point, redraws and reports it as "cursor". */
    void place (DomainPoint at, VopaTypes::mouse_interaction kind);
    void hover (const juce::MouseEvent& e, VopaTypes::mouse_interaction kind);
};
