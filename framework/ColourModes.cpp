/*
 * Translates mode words to numbers and back, and works out one channel's colour from a mode and a
 * palette. Nothing is kept between calls: the caller holds both. An unknown word leaves the
 * caller's mode untouched, which setFromWords relies on; an unknown number counts as fgcolor.
 */
#include "framework/ColourModes.h"

#include <cmath>

bool ColourModes::fromWord (const juce::String& word, int& mode)
{
    if (word == "all_colors" || word == "rainbow")
        mode = rainbow;
    else if (word == "pattern")
        mode = pattern;
    else if (word == "gradient")
        mode = gradient;
    else if (word == "fore_color" || word == "fgcolor")
        mode = fgcolor;
    else if (word == "foreshades")
        mode = foreshades;
    else
        return false;
    return true;
}

juce::String ColourModes::toWord (int mode)
{
    switch (mode)
    {
        case rainbow: return "rainbow";
        case pattern: return "pattern";
        case foreshades: return "foreshades";
        case gradient: return "gradient";
        default: return "fgcolor";
    }
}

juce::Colour ColourModes::colourFor (int mode, const Palette& palette, int index, int count, int shadePosition,
                                     int shadeCount)
{
    // With no channel to count, each channel is the only one.
    const double share = 1.0 / (count > 0 ? count : 1);

    switch (mode)
    {
        case rainbow:
            // Hue 1 is the same red as 0; four channels get 1, 0.75, 0.5 and 0.25.
            return juce::Colour ((float) (1.0 - index * share), 1.0f, 1.0f, palette.rainbowAlpha);

        case pattern:
        {
            const int c = palette.pattern.size();
            if (c < 1)
                return palette.foreground;
            // Index 5 of three colours takes entry 2; a negative index would leave a negative
            // remainder, so it gets transparent black.
            return index < 0 ? juce::Colour() : palette.pattern[index % c];
        }

        case foreshades:
        {
            const auto& fg = palette.foreground;
            const int c = palette.weights.size();
            if (c >= 1)
            {
                // A channel without a weight counts as 0 and so ends at shadeFloor.
                double weight = index >= 0 && index < c ? palette.weights[index] : 0.0;
                if (! std::isfinite (weight))
                    weight = 0.0;
                return fg.withAlpha (juce::jlimit (palette.shadeFloor, 1.0f, (float) (fg.getFloatAlpha() * weight)));
            }
            // A span of 0.9 over three shades gives factors 1, 0.7 and 0.4; position -1 gives 1.3,
            // hence the clamp.
            const float factor = 1.0f + (float) shadePosition * (-palette.shadeSpan / (float) (shadeCount > 0 ? shadeCount : 1));
            return fg.withAlpha (juce::jlimit (0.0f, 1.0f, fg.getFloatAlpha() * factor));
        }

        case gradient:
            // The last channel stops short of gradientEnd: index 3 of 4 lands at 0.75.
            return palette.gradientStart.interpolatedWith (palette.gradientEnd, (float) (index * (float) share));

        default:
            return palette.foreground;
    }
}
