#pragma once
// The editor container's cached image, kept as the box's picture. JUCE paints into it only what was
// invalidated since the last render, as its own cache does, and the box draws these pixels as they
// are: a picture of the box's own, cleared and composited from the cache at every render, would copy
// every pixel once more for the same bytes (the cache drawn over transparent pixels is the cache).
#include <juce_gui_basics/juce_gui_basics.h>

class BoxPicture : public juce::CachedComponentImage
{
public:
    explicit BoxPicture (juce::Component& owner);

    /** The owner's picture at its size (ARGB), painted again where it was invalidated. */
    const juce::Image& render();

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
};
