#pragma once
// The layout words of the multi-channel views (the multi-function and the multi-wave view): the
// channels juxtaposed in one band each across the value axis (0), or superposed over the whole
// view (1).
#include <juce_core/juce_core.h>

namespace ChannelLayout
{
/** The layout a word names; any other word leaves it as it was. */
inline void setFromWord (const juce::String& word, int& layout)
{
    if (word == "juxtaposed")
        layout = 0;
    else if (word == "superposed")
        layout = 1;
}

inline juce::String toWord (int layout)
{
    return layout == 1 ? "superposed" : "juxtaposed";
}

/** Where juxtaposed band k of bandSize starts across the value axis of extent: the first band at the
    top, or at the right edge when vertical. */
inline double bandStart (int k, double bandSize, double extent, bool vertical)
{
    return vertical ? extent - (k + 1) * bandSize : k * bandSize;
}
} // namespace ChannelLayout
