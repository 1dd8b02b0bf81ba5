#pragma once
// The software renderer the box's picture and the views' pictures are painted through. JUCE blends
// every pixel of an image it draws, even where the image is opaque or empty: drawing the views'
// pictures and the chrome's caches, mostly one or the other, cost more than a millisecond a view, and
// a layer of scattered points drawn into a view's picture as much again. On whole pixels, with the
// full opacity and a clip of rectangles, this one copies an opaque pixel and leaves an empty one,
// which gives the bytes that blending them gives, and blends the others as JUCE does; anything else
// it leaves to JUCE.
#include <juce_graphics/juce_graphics.h>

class WholePixelRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit WholePixelRenderer (const juce::Image& target);

    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;

private:
    /** False, having drawn nothing, where the fast way does not apply. */
    bool drawOnWholePixels (const juce::Image& image, const juce::AffineTransform& transform);
};
