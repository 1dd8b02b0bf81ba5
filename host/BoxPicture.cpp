#include "host/BoxPicture.h"

#include "framework/LargePicturePages.h"
#include "framework/WholePixelRenderer.h"

namespace
{
/** Pixels kept beyond the picture's own size are no more than the largest picture a box renders. */
constexpr double maxKeptPixels = 4096.0 * 4096.0;
} // namespace

BoxPicture::BoxPicture (juce::Component& ownerToCache) : owner (ownerToCache)
{
}

const juce::Image& BoxPicture::render()
{
    const auto bounds = owner.getLocalBounds();
    // A new picture comes cleared; a corner of the kept pixels is cleared below as a stale area.
    bool cleared = false;
    const int width = juce::jmax (1, bounds.getWidth()), height = juce::jmax (1, bounds.getHeight());
    if (image.isNull() || image.getWidth() != width || image.getHeight() != height)
    {
        if (store.getWidth() < width || store.getHeight() < height)
        {
            int storeWidth = juce::jmax (width, store.getWidth()), storeHeight = juce::jmax (height, store.getHeight());
            if ((double) storeWidth * (double) storeHeight > juce::jmax (maxKeptPixels, (double) width * (double) height))
                storeWidth = width, storeHeight = height;
            image = {};
            store = {};
            store = juce::Image (juce::Image::ARGB, storeWidth, storeHeight, true);
            LargePicturePages::advise (store);
            cleared = true;
        }
        image = store.getClippedImage ({ width, height });
        validArea.clear();
    }
    if (! validArea.containsRectangle (bounds))
    {
        // As JUCE's own cache paints a component: the stale area cleared, unless the owner is opaque
        // and so paints every pixel of it, then painted over; the areas still valid are left as they are.
        WholePixelRenderer context (image);
        juce::Graphics g (context);
        for (const auto& area : validArea)
            context.excludeClipRectangle (area);
        if (! cleared && ! owner.isOpaque())
        {
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }
        owner.paintEntireComponent (g, true);
    }
    validArea = bounds;
    return image;
}

void BoxPicture::paint (juce::Graphics& g)
{
    render();
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageAt (image, 0, 0);
}

bool BoxPicture::invalidateAll()
{
    validArea.clear();
    return true;
}

bool BoxPicture::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void BoxPicture::releaseResources()
{
    image = {};
    store = {};
}
