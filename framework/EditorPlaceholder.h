#pragma once
// The bar that stands in for a view hidden in a juxtaposed layout: a small bevelled strip with the
// view's interface name. A double click shows the view again.
#include "framework/VopaEditor.h"

class VopaEditor::EditorPlaceholder : public juce::Component
{
public:
    EditorPlaceholder (VopaEditor* editor, VopaContainer* container);

    /** Takes the colours from the innermost editor of the view's inner-editor chain. */
    void updateColors();

    void paint (juce::Graphics& g) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    VopaEditor* editor = nullptr;
    VopaContainer* container = nullptr;
    juce::Font font;
    juce::Colour faceColour, textColour, lightColour, darkColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPlaceholder)
};
