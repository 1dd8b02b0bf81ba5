#include "host/BoxPicture.h"

#include "framework/WholePixelRenderer.h"

BoxPicture::BoxPicture (juce::Component& ownerToCache) : owner (ownerToCache)
{
}

const juce::Image& BoxPicture::render()
{
    const auto bounds = owner.getLocalBounds();
    // A new picture comes cleared.
    bool cleared = false;
    if (image.isNull() || image.getBounds() != bounds)
    {
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
        validArea.clear();
        cleared = true;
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
}
