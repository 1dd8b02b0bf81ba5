#include "framework/WholePixelRenderer.h"

#include <cmath>

namespace
{
using RectangleListRegion
    = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;

/** A translation JUCE takes as whole pixels is taken here only when it is exactly that, well within
    the range its own rounding works in. */
bool wholePixels (float offset)
{
    return offset == std::floor (offset) && std::abs (offset) < (float) (1 << 20);
}

/** JUCE's blend of a premultiplied source over every pixel, whose result is the source where it is
    opaque and the destination where the source is all zeros. */
void blendRow (juce::PixelARGB* dest, const juce::PixelARGB* src, int width)
{
    for (int i = 0; i < width; ++i)
    {
        if (src[i].getAlpha() == 0xff)
            dest[i] = src[i];
        else if (src[i].getNativeARGB() != 0)
            dest[i].blend (src[i]);
    }
}
} // namespace

WholePixelRenderer::WholePixelRenderer (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target)
{
}

void WholePixelRenderer::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    if (! drawOnWholePixels (image, transform))
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, transform);
}

bool WholePixelRenderer::drawOnWholePixels (const juce::Image& image, const juce::AffineTransform& transform)
{
    auto& state = *stack;
    const auto* clip = dynamic_cast<const RectangleListRegion*> (state.clip.get());
    if (clip == nullptr || ! state.fillType.isColour()
        || state.fillType.colour.getAlpha() != 0xff || image.getFormat() != juce::Image::ARGB
        || state.image.getFormat() != juce::Image::ARGB)
        return false;
    const auto placed = state.transform.getTransformWith (transform);
    if (! placed.isOnlyTranslation() || ! wholePixels (placed.getTranslationX()) || ! wholePixels (placed.getTranslationY()))
        return false;

    const int x = (int) placed.getTranslationX(), y = (int) placed.getTranslationY();
    const auto area = juce::Rectangle<int> (x, y, image.getWidth(), image.getHeight()).getIntersection (state.image.getBounds());
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    for (const auto& rectangle : clip->clip)
    {
        const auto part = rectangle.getIntersection (area);
        for (int row = part.getY(); row < part.getBottom(); ++row)
            blendRow (reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (part.getX(), row)),
                      reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX() - x, row - y)),
                      part.getWidth());
    }
    return true;
}
