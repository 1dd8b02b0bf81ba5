#pragma once
// A small label that names what is under the pointer: white text on black. Its owner sets its text,
// bounds and visibility; turned, it reads downwards as texts do in the vertical orientation.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorTooltip : public juce::Component
{
public:
    EditorTooltip();

    void paint (juce::Graphics& g) override;

    juce::String text;
    juce::Colour backgroundColour { juce::Colours::black };
    juce::Colour textColour { juce::Colours::white };
    juce::Font font { 15.0f, juce::Font::plain };
    /** The text is turned a quarter clockwise. */
    bool vertical = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTooltip)
};
