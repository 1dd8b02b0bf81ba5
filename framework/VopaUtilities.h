#pragma once
// Stateless helpers shared by the rulers and the editors: ruler time steps, time and decimal texts,
// colour texts, number tests and text layouts. Safe to call from any thread.
#include "framework/VopaTypes.h"

#include <juce_graphics/juce_graphics.h>

#include <cfloat>
#include <cmath>

struct VopaUtilities
{
    /** A ruler tick step in milliseconds for a span of spanMs, chosen in the given unit. A span that is
        not positive (NaN included) gives one unit. */
    static double findBestTimeStepWithUnit (double spanMs, VopaTypes::time_unit_type unit);

    /** The text of a time: "m:ss:mmm" with the zero parts left out in minutes, otherwise the number in
        seconds or milliseconds cut to `digits` decimals (a negative count picks the count itself).
        Given more than six significant digits, the number in seconds or milliseconds is written with
        that many and not cut. Minutes beyond a 64-bit count of milliseconds are written as a number of
        minutes. */
    static juce::String getFormattedTimeString (double ms, VopaTypes::time_unit_type unit, int digits,
                                                int significant = 6);

    /** The significant digits (6 to 17) that write every multiple of step between from and to apart,
        all in one unit. */
    static int significantDigitsForStep (double from, double to, double step);

    /** Cuts a number text to at most `decimals` decimals (never rounds), optionally dropping trailing
        zeros; the point stays. A text without a point is returned unchanged. */
    static juce::String formatDecimalString (const juce::String& number, int decimals, bool dropTrailingZeros);

    /** How many decimals (0 to 4) the fractional part of x shows. */
    static int getNumOfDigits (double x);

    /** Reads "red green blue [alpha]" separated by single spaces. Red, green and blue keep their low
        8 bits; alpha (0 to 1) is clamped. endPosition receives the position where reading stopped
        (the space after alpha), or -1 when the text ended; may be null. */
    static juce::Colour parseColor (const juce::String& text, int* endPosition);

    /** Not empty, a digit or '-' first, digits after. */
    static bool stringIsInt (const juce::String& text);

    /** Not empty, a digit or '-' first, digits or '.' after. */
    static bool stringIsFloat (const juce::String& text);

    /** The text of a double or float wherever one is shown or written: six significant digits, as
        printf's %g gives (0.25, 1.23457e+06), unless asked for more. */
    static juce::String numberToString (double value, int significant = 6);

    /** A colour as a configuration text writes it: red, green and blue from 0 to 255, then the alpha
        from 0 to 1 ("200 200 200 1"). */
    static juce::String colourToString (juce::Colour colour);

    /** Whether the value stays finite once narrowed to single precision (NaN does not), tested
        without the narrowing itself, which is undefined out of float range. Inline: a crowded picture
        tests every segment's values. */
    static bool isFiniteAsFloat (double value)
    {
        // Values up to half an ulp above the largest float still round to it.
        return std::isfinite (value) && std::abs (value) < (double) FLT_MAX + std::ldexp (1.0, 103);
    }

    /** One text in one font and colour, laid out for at most that width. */
    static juce::TextLayout makeTextLayout (const juce::String& text, const juce::Font& font, juce::Colour colour,
                                            float maxWidth);

    /** The value at single precision, as data kept in floats takes it: beyond the float range an
        infinity of its sign, with no undefined narrowing. */
    static float toSingle (double value);
    /** The font style of a number: the bits a font knows (bold, italic, underlined) and no other, so
        that the enumeration always holds one of its own values. */
    static juce::Font::FontStyleFlags fontStyleOf (int bits);

    VopaUtilities() = delete;
};
