#pragma once
// The colour modes of views that draw several curves or channels at once: one colour per channel
// chosen by a mode word. Each family passes its own constants (the rainbow's alpha, the shades'
// floor and span) and says which channels count.
#include <juce_graphics/juce_graphics.h>

struct ColourModes
{
    enum Mode : int
    {
        rainbow = 0,
        fgcolor = 1,
        pattern = 2,
        foreshades = 3,
        gradient = 4
    };

    /** The mode a word names: "all_colors" or "rainbow", "fore_color" or "fgcolor", "pattern",
        "foreshades", "gradient" (exact). False for any other word. */
    static bool fromWord (const juce::String& word, int& mode);

    /** A view's colour-mode setter: the first word of the list sets the mode when it names one; an
        empty list or another word keeps it. */
    static void setFromWords (const juce::StringArray& words, int& mode)
    {
        if (! words.isEmpty())
            fromWord (words[0], mode);
    }

    /** "rainbow", "pattern", "foreshades", "gradient", or "fgcolor" for any other value. */
    static juce::String toWord (int mode);

    struct Palette
    {
        juce::Colour foreground { juce::Colours::black };
        juce::Colour gradientStart { juce::Colours::black };
        juce::Colour gradientEnd { juce::Colours::white };
        juce::Array<juce::Colour> pattern;
        juce::Array<double> weights;
        float rainbowAlpha = 0.9f;
        /** Weighted shades never fall below this alpha. */
        float shadeFloor = 0.03f;
        /** Unweighted shades lose this much of the alpha from the first shown channel to past the last. */
        float shadeSpan = 0.9f;
    };

    /** The colour of channel `index` of `count` channels (rainbow, gradient). `shadePosition` and
        `shadeCount` place it among the shown channels for unweighted shades (-1: not shown). */
    static juce::Colour colourFor (int mode, const Palette& palette, int index, int count, int shadePosition,
                                   int shadeCount);

    ColourModes() = delete;
};
