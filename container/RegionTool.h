#pragma once
// The region tool: a drag selects an interval of the domain, reported as "region" on every step.
#include "container/EditorTool.h"

class RegionTool : public EditorTool
{
public:
    RegionTool (VopaContainer* container, EditorToolListener* listener);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    void hover (const juce::MouseEvent& e, VopaTypes::mouse_interaction kind);
};
