#pragma once
// Colour::brighter by one amount, for views that brighten tens of thousands of colours a picture, each
// a different one: brighter moves each of red, green and blue towards white by its own value alone and
// keeps the alpha, so the 256 channel values it gives, found once through brighter itself, give its
// very colours by looking each channel up.
#include <juce_graphics/juce_graphics.h>

#include <array>

class BrighterColours
{
public:
    explicit BrighterColours (float amount)
    {
        for (int v = 0; v < 256; ++v)
            channels[(size_t) v] = juce::Colour ((juce::uint8) v, 0, 0).brighter (amount).getRed();
    }

    /** c.brighter (amount). */
    juce::Colour of (juce::Colour c) const
    {
        return juce::Colour (channels[c.getRed()], channels[c.getGreen()], channels[c.getBlue()], c.getAlpha());
    }

private:
    std::array<juce::uint8, 256> channels {};
};
