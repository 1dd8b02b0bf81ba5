#pragma once
// The component a text field's viewport scrolls: it paints the field's text and selection, and its
// timer is the field's caret blink.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorTextField;

class TextHolderComponent : public juce::Component,
                            public juce::Timer
{
public:
    explicit TextHolderComponent (EditorTextField& owner);

    /** The next blink comes a full period from now. */
    void restartTimer();

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    EditorTextField& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextHolderComponent)
};
