#pragma once
// How a table fits its texts into columns: cell texts shortened to a column's width, numbers by
// cutting decimals (an exponent kept), other texts by cutting characters and adding "...", and
// column names cut to a header's width with "..".
//
// The texts are measured as whole strings, as they are drawn, but the longest prefix that fits is
// found by halving the range of lengths: measurements grow with the logarithm of a text's length,
// not with the length itself, so long texts in narrow columns stay cheap. The width of a prefix
// and its ending grows with the prefix, which is what makes the halving find the same prefix as
// trying every length from the longest down.
#include <juce_graphics/juce_graphics.h>

namespace MatrixTextFitting
{
/** The text if it is not wider than width in the font. A number is then cut to 3, 2, 1 and 0
    decimals, the first that fits; any other text to its longest prefix that fits followed by "...",
    or "..." alone. A number that still does not fit becomes its first three characters followed by
    "...". */
juce::String fitText (const juce::String& text, bool isNumber, int width, const juce::Font& font);

/** The name if it fits within width - 8; otherwise its longest prefix that fits followed by "..",
    or ".." alone. */
juce::String shortColumnName (const juce::String& name, int width, const juce::Font& font);

/** The largest k in [low, high] for which fits (k) holds, low - 1 when none; fits must hold for every
    k below one for which it holds. */
int largestFitting (int low, int high, const std::function<bool (int)>& fits);
} // namespace MatrixTextFitting
