#pragma once
// The words of the six shapes the break-point views draw a function in: "bpf" 0, "lines" 1, "peaks" 2,
// "steps" 3, "envelope" 4, "envelopebpf" 5.
#include <juce_core/juce_core.h>

#include <iterator>

namespace BreakPointShapes
{
inline const char* const words[] = { "bpf", "lines", "peaks", "steps", "envelope", "envelopebpf" };

/** The shape a word names (compared exactly), -1 for any other word. */
inline int fromWord (const juce::String& word)
{
    for (int i = 0; i < (int) std::size (words); ++i)
        if (word == words[i])
            return i;
    return -1;
}

/** The word of a shape: "bpf" for 0 and for any value that names no shape. */
inline const char* toWord (int shape)
{
    return shape >= 0 && shape < (int) std::size (words) ? words[shape] : words[0];
}

/** Sets shape from a word; answers whether it changed (a word that names no shape keeps it). */
inline bool set (int& shape, const juce::String& word)
{
    const int named = fromWord (word);
    if (named < 0)
        return false;
    const bool changed = named != shape;
    shape = named;
    return changed;
}
} // namespace BreakPointShapes
