#pragma once
// Base of the rulers, the domain scrollbar, the toolbar and the index chooser. needsRedraw is set by a
// widget whose picture changed under the pointer, so the container's hover routing can tell the host
// to redraw.
#include <juce_gui_basics/juce_gui_basics.h>

class VopaComponent : public juce::Component
{
public:
    VopaComponent() = default;
    explicit VopaComponent (const juce::String& componentName) : juce::Component (componentName) {}

    bool needsRedraw = false;
};
