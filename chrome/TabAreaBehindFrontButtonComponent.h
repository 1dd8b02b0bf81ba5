#pragma once
// The shadow that the front tab casts on the tabs behind it.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorTabbedButtonBar;

class TabAreaBehindFrontButtonComponent : public juce::Component
{
public:
    explicit TabAreaBehindFrontButtonComponent (EditorTabbedButtonBar& bar);

    void paint (juce::Graphics& g) override;
    void enablementChanged() override;

private:
    EditorTabbedButtonBar& bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabAreaBehindFrontButtonComponent)
};
