#pragma once
// The draw tool: a press grabs the data under it or adds a point there, a drag draws, moves show
// where the next point would go.
#include "container/EditorTool.h"

class DrawTool : public EditorTool
{
public:
    DrawTool (VopaContainer* container, EditorToolListener* listener);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    void hover (const juce::MouseEvent& e, bool inside, VopaTypes::mouse_interaction kind);
};
