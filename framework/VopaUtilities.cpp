/*
 * Turns numbers, times and colours into short texts, reads colour texts back and picks ruler
 * steps. numberToString is the common root: colour texts and times in seconds or milliseconds are
 * built on it, and since it writes in the classic locale, formatDecimalString and getNumOfDigits
 * can look for '.' and count characters in its output. A time in seconds or milliseconds is
 * written first, given a decimal count, then cut. No state is kept between calls.
 */
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// Times may come from a patch, so out-of-range values must not reach an integer conversion.
juce::int64 truncateToInt64 (double v)
{
    // NaN fails both range comparisons below, so it needs its own test before the cast.
    if (std::isnan (v))
        return 0;
    // The bound sits a little under 2^63 (about 9.223e18), so whatever passes both tests fits the
    // cast.
    if (v >= 9.2e18)
        return std::numeric_limits<juce::int64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<juce::int64>::min();
    return (juce::int64) v;
}

bool isDecimalDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

// Components of a colour text are trimmed before they are read.
int readInt (const juce::String& text, int start, int end)
{
    // A negative end means the component runs to the end of the text.
    auto part = end < 0 ? text.substring (start) : text.substring (start, end);
    return part.trim().getIntValue();
}
} // namespace

juce::String VopaUtilities::colourToString (juce::Colour c)
{
    return juce::String (c.getRed()) + " " + juce::String (c.getGreen()) + " " + juce::String (c.getBlue()) + " "
           + numberToString (c.getFloatAlpha());
}

juce::String VopaUtilities::numberToString (double value, int significant)
{
    std::ostringstream out;
    // With the global locale the point could come out as a comma, which the searches for '.' would
    // miss.
    out.imbue (std::locale::classic());
    out.precision (significant);
    out << value;
    return juce::String (out.str());
}

double VopaUtilities::findBestTimeStepWithUnit (double spanMs, VopaTypes::time_unit_type unit)
{
    double u = 1.0;
    if (unit == VopaTypes::time_unit_min)
        u = 60000.0;
    else if (unit == VopaTypes::time_unit_sec)
        u = 1000.0;

    const double x = spanMs / u;
    // Written as a negated test so that NaN, which fails every comparison, also leaves here
    // instead of reaching the loops.
    if (! (x > 0.0))
        return u;

    if (x > 1.0)
    {
        // Finds the largest power of ten below x, then divides it by five if fewer than five such
        // steps would fit. For x = 250, b stops at 1000 and goes back to 100; 250 / 100 is 2.5, so
        // the step is 20. For x = 700 the ratio is 7 and the step stays 100.
        double b = 10.0;
        while (x / b > 1.0)
            b *= 10.0;
        b /= 10.0;
        if (x / b < 5.0)
            b /= 5.0;
        return b * u;
    }

    // The tenth is the single-precision one: its rounding shows in the steps below one unit.
    const double tenth = (double) 0.1f;
    double b = tenth;
    // Shrinks the step until at least one fits in the span: x = 0.25 keeps about 0.1, x = 0.05
    // goes on to about 0.01.
    while (x / b < 1.0)
        b *= tenth;
    return b * u;
}

int VopaUtilities::significantDigitsForStep (double from, double to, double step)
{
    constexpr int fewest = 6, most = 17;
    const double magnitude = std::max (std::abs (from), std::abs (to));
    step = std::abs (step);
    if (! std::isfinite (magnitude) || ! std::isfinite (step) || ! (magnitude > 0.0) || ! (step > 0.0))
        return fewest;
    // Digits from the largest value's first down to the step's; a step a hair above a power of ten
    // (the rulers' tenths are single-precision) still counts as that power.
    const double first = std::floor (std::log10 (magnitude));
    // Example: up to 123456.78 in steps of 0.01, first is 5 and last is -2, which gives 8 digits.
    const double last = std::floor (std::log10 (step) + 1.0e-6);
    return (int) juce::jlimit ((double) fewest, (double) most, first - last + 1.0);
}

juce::String VopaUtilities::getFormattedTimeString (double ms, VopaTypes::time_unit_type unit, int digits,
                                                    int significant)
{
    if (unit == VopaTypes::time_unit_min)
    {
        // Past a 64-bit count of milliseconds the parts would saturate; the minutes read as a number.
        if (std::abs (ms) >= 9.2e18)
            return numberToString (ms / 60000.0, significant);
        juce::String text (truncateToInt64 (ms / 60000.0));
        // Seconds and milliseconds both come from this one whole count, so they agree with each
        // other. 125500 ms gives 2 minutes and r = 5500, hence s = 5 and f = 500: "2:05:500".
        const juce::int64 t = truncateToInt64 (ms);
        const juce::int64 r = t % 60000;
        const juce::int64 s = truncateToInt64 ((double) r / 1000.0);
        const juce::int64 f = r % 1000;

        if (s > 0)
            text << (s < 10 ? ":0" : ":") << s;

        // With no seconds the milliseconds follow the minutes directly (2:500).
        if (f > 0)
            text << (f < 10 ? ":00" : (f < 100 ? ":0" : ":")) << f;

        return text;
    }

    const double v = unit == VopaTypes::time_unit_sec ? ms / 1000.0 : ms;
    // Returned before the cut, which would take away the very digits asked for.
    if (significant > 6)
        return numberToString (v, significant);
    return formatDecimalString (numberToString (v), digits < 0 ? getNumOfDigits (v) : digits, false);
}

juce::String VopaUtilities::formatDecimalString (const juce::String& number, int decimals, bool dropTrailingZeros)
{
    const int point = number.indexOfChar ('.');
    if (point < 0)
        return number;

    // An exponent must survive the cut, or 1.23457e+06 would read 1.23.
    int exponent = number.indexOfAnyOf ("eE", point);
    if (exponent < 0)
        exponent = number.length();
    const auto suffix = number.substring (exponent);

    // With no decimals the point goes too: "12.7" becomes "12".
    if (decimals < 1)
        return number.substring (0, point) + suffix;

    // The smaller bound keeps the cut out of the exponent: "1.5e+07" at three decimals stays
    // whole, where point + 1 + 3 would reach into "e+07" and repeat part of it.
    const int end = juce::jmin (exponent, point + 1 + decimals);
    auto text = number.substring (0, end);

    if (dropTrailingZeros)
        while (text.length() > point + 1 && text.getLastCharacter() == '0')
            text = text.dropLastCharacters (1);

    return text + suffix;
}

int VopaUtilities::getNumOfDigits (double x)
{
    const auto text = numberToString (x - std::trunc (x));

    // Looks for the last nonzero character among the first four decimals, which start at index 2
    // after "0.". For 0.25, index 3 holds the 5, so the answer is 2; a whole number gives "0" and
    // falls through to 0.
    for (int position = 5; position >= 2; --position)
        if (position < text.length() && text[position] != '0')
            return position - 1;

    return 0;
}

juce::Colour VopaUtilities::parseColor (const juce::String& text, int* endPosition)
{
    int end = -1;
    int red = 255, green = 255, blue = 255;
    float alpha = 1.0f;

    const int p1 = text.indexOfChar (' ');
    // Without a space after a first component nothing is read: the colour stays opaque white, and
    // end is -1, or 0 for a leading space.
    if (p1 <= 0)
    {
        end = p1;
    }
    else
    {
        red = readInt (text, 0, p1);
        const int p2 = text.indexOfChar (p1 + 1, ' ');
        if (p2 >= 0)
        {
            green = readInt (text, p1 + 1, p2);
            const int p3 = text.indexOfChar (p2 + 1, ' ');
            if (p3 < 0)
            {
                blue = readInt (text, p2 + 1, -1);
            }
            else
            {
                blue = readInt (text, p2 + 1, p3);
                const int p4 = text.indexOfChar (p3 + 1, ' ');
                auto alphaText = p4 < 0 ? text.substring (p3 + 1) : text.substring (p3 + 1, p4);
                alpha = alphaText.trim().getFloatValue();
                // Lets a caller go on from the space after alpha: "1 2 3 0.5 next" gives 9. When
                // alpha ends the text, p4 is already -1.
                end = p4;
            }
        }
    }

    if (endPosition != nullptr)
        *endPosition = end;

    alpha = alpha >= 0.0f ? juce::jmin (alpha, 1.0f) : 0.0f; // NaN reads as transparent
    // The mask wraps instead of clamping: 300 becomes 44.
    return juce::Colour ((juce::uint8) (red & 0xff), (juce::uint8) (green & 0xff),
                         (juce::uint8) (blue & 0xff), alpha);
}

// A digit or '-' first, then digits (and points, when allowed).
static bool isNumberText (const juce::String& text, bool allowPoint)
{
    if (text.isEmpty())
        return false;

    auto p = text.getCharPointer();
    const auto first = p.getAndAdvance();
    if (! isDecimalDigit (first) && first != '-')
        return false;

    while (! p.isEmpty())
    {
        const auto c = p.getAndAdvance();
        // Exponents are refused, so a text such as "1e+06", which numberToString can write, does
        // not pass as a float.
        if (! isDecimalDigit (c) && ! (allowPoint && c == '.'))
            return false;
    }

    return true;
}

bool VopaUtilities::stringIsInt (const juce::String& text)
{
    return isNumberText (text, false);
}

bool VopaUtilities::stringIsFloat (const juce::String& text)
{
    return isNumberText (text, true);
}

float VopaUtilities::toSingle (double value)
{
    // NaN is let through by name because isFiniteAsFloat rejects it; otherwise it would come out
    // below as negative infinity.
    if (std::isnan (value) || isFiniteAsFloat (value))
        return (float) value;
    return value > 0.0 ? HUGE_VALF : -HUGE_VALF;
}

juce::Font::FontStyleFlags VopaUtilities::fontStyleOf (int bits)
{
    // Other bits are dropped: 13 becomes 5, bold and underlined.
    return (juce::Font::FontStyleFlags) (bits & (juce::Font::bold | juce::Font::italic | juce::Font::underlined));
}

juce::TextLayout VopaUtilities::makeTextLayout (const juce::String& text, const juce::Font& font, juce::Colour colour,
                                                float maxWidth)
{
    juce::AttributedString attributed;
    attributed.append (text, font, colour);
    juce::TextLayout layout;
    layout.createLayout (attributed, maxWidth);
    return layout;
}
