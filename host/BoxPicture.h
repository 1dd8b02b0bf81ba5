#pragma once
// The editor container's cached image, kept as the box's picture. JUCE paints into it only what was
// invalidated since the last render, as its own cache does, and the box draws these pixels as they
// are: a picture of the box's own, cleared and composited from the cache at every render, would copy
// every pixel once more for the same bytes (the cache drawn over transparent pixels is the cache).
// Its pixels are kept from size to size, grown only: a box made larger would otherwise fault in the
// fresh pages of a picture of the new size at each step; a box made larger once keeps its largest
// picture's pixels while it lives (64 MB at 4096 x 4096, the largest it renders).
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
    /** The pixels kept; image is its corner of the owner's size. */
    juce::Image store;
    juce::Image image;
    juce::RectangleList<int> validArea;
};
