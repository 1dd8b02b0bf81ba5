/*
 * Shortens cell texts and column names to a pixel width by measuring candidates in the given font.
 * Texts and names are cut at the longest prefix that fits, found by binary search, while numbers
 * first lose decimals.
 */
#include "editors/matrix/MatrixTextFitting.h"

#include "framework/VopaUtilities.h"

namespace MatrixTextFitting
{
// Needs fits to hold up to some value and fail beyond it. For 0 to 7 with 4 the largest fit, it
// tries 3, 5 and 4; when nothing fits it returns low - 1.
int largestFitting (int low, int high, const std::function<bool (int)>& fits)
{
    int found = low - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        if (fits (middle))
        {
            found = middle;
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }
    return found;
}

juce::String fitText (const juce::String& text, bool isNumber, int width, const juce::Font& font)
{
    auto fitsIn = [&] (const juce::String& candidate) { return font.getStringWidth (candidate) <= width; };
    if (fitsIn (text))
        return text;

    if (isNumber)
    {
        auto result = text;
        for (int decimals = 3; decimals >= 0; --decimals)
        {
            // Each pass reformats the previous result, from three decimals down to none.
            result = VopaUtilities::formatDecimalString (result, decimals, true);
            if (fitsIn (result))
                return result;
        }
        // Not measured again, so it may still be too wide: 1234567 becomes "123...".
        return result.substring (0, 3) + "...";
    }

    auto cut = [&] (int k) { return text.substring (0, k) + "..."; };
    const int k = largestFitting (0, text.length() - 1, [&] (int n) { return fitsIn (cut (n)); });
    // Nothing fits: the shortest form, which the column clips.
    return cut (juce::jmax (0, k));
}

juce::String shortColumnName (const juce::String& name, int width, const juce::Font& font)
{
    const int limit = width - 8;
    if (font.getStringWidth (name) <= limit)
        return name;

    auto cut = [&] (int k) { return name.substring (0, k) + ".."; };
    // The search starts at one character, so when none fits k is 0 and just ".." remains.
    const int k = largestFitting (1, name.length() - 1, [&] (int n) { return font.getStringWidth (cut (n)) <= limit; });
    return cut (juce::jmax (0, k));
}
} // namespace MatrixTextFitting
