// Ruler steps, time and decimal texts, colour texts and number tests: the tables below are the cases
// the rulers, the bounds overlays and the configuration text depend on.
#include "framework/VopaUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using VT = VopaTypes;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double singleTenth = 0.10000000149011612; // 0.1f as a double

struct StepCase
{
    double spanMs;
    VT::time_unit_type unit;
    double expected;
};

TEST (VopaUtilities, TimeStepTable)
{
    const StepCase cases[] = {
        { 3000, VT::time_unit_sec, 200 },  // 3 s: b = 1, 3 < 5, so 0.2 s
        { 7000, VT::time_unit_sec, 1000 }, // 7 s: not below 5, 1 s
        { 50, VT::time_unit_ms, 10 },
        { 20, VT::time_unit_ms, 2 },
        { 20, VT::time_unit_none, 2 },     // none steps like ms
        { 10, VT::time_unit_ms, 1 },       // exactly a power of ten
        { 12345, VT::time_unit_ms, 2000 },
        { 180000, VT::time_unit_min, 12000 },
        { 300000, VT::time_unit_min, 60000 },
        // Up to one unit the steps are powers of the single-precision tenth.
        { 1, VT::time_unit_ms, singleTenth },
        { 0.05, VT::time_unit_ms, 0.010000000298023226 },
        { 500, VT::time_unit_sec, 100.00000149011612 },
        { 600, VT::time_unit_min, 60.00000268220905 }, // 0.01 min sits just below the float hundredth
        // A span that is not positive gives one unit.
        { 0, VT::time_unit_min, 60000 },
        { 0, VT::time_unit_sec, 1000 },
        { 0, VT::time_unit_ms, 1 },
        { 0, VT::time_unit_none, 1 },
        { -2500, VT::time_unit_sec, 1000 },
        { -1, VT::time_unit_ms, 1 },
        { nan, VT::time_unit_min, 60000 },
        { nan, VT::time_unit_sec, 1000 },
        { nan, VT::time_unit_ms, 1 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (VopaUtilities::findBestTimeStepWithUnit (c.spanMs, c.unit), c.expected)
            << c.spanMs << " ms in unit " << c.unit;
}

TEST (VopaUtilities, TimeStepSearchEndsForExtremeSpans)
{
    EXPECT_GT (VopaUtilities::findBestTimeStepWithUnit (1.0e300, VT::time_unit_ms), 1.0e298);
    EXPECT_GE (VopaUtilities::findBestTimeStepWithUnit (1.0e-320, VT::time_unit_ms), 0.0);
    EXPECT_GT (VopaUtilities::findBestTimeStepWithUnit (std::numeric_limits<double>::infinity(), VT::time_unit_sec), 0.0);
}

struct TimeTextCase
{
    double ms;
    VT::time_unit_type unit;
    int digits;
    const char* expected;
};

TEST (VopaUtilities, TimeTextTable)
{
    const TimeTextCase cases[] = {
        { 125500, VT::time_unit_min, 0, "2:05:500" },
        { 125000, VT::time_unit_min, 0, "2:05" },
        { 120000, VT::time_unit_min, 0, "2" },
        { 61000, VT::time_unit_min, 0, "1:01" },
        { 659999, VT::time_unit_min, 0, "10:59:999" },
        { 121500, VT::time_unit_min, 0, "2:01:500" },
        { 120500, VT::time_unit_min, 0, "2:500" }, // no seconds: milliseconds follow the minutes
        { 60005, VT::time_unit_min, 0, "1:005" },
        { 60050, VT::time_unit_min, 0, "1:050" },
        { 0, VT::time_unit_min, 3, "0" },
        { -61000, VT::time_unit_min, 0, "-1" },
        { 3000001500.0, VT::time_unit_min, 0, "50000:01:500" }, // beyond 32-bit milliseconds
        { nan, VT::time_unit_min, 0, "0" },

        { 1500, VT::time_unit_sec, -1, "1.5" },
        { 1500, VT::time_unit_sec, 3, "1.5" }, // never padded
        { 1234, VT::time_unit_sec, 2, "1.23" },
        { 1239, VT::time_unit_sec, 2, "1.23" }, // cut, not rounded
        { 2000, VT::time_unit_sec, 2, "2" },
        { 250, VT::time_unit_sec, 0, "0" },
        { 1234.5678, VT::time_unit_ms, 2, "1234.57" }, // six significant digits first
        { 1234.5678, VT::time_unit_ms, -1, "1234.57" },
        { 0.25, VT::time_unit_none, -1, "0.25" },
        { 1234567, VT::time_unit_ms, 2, "1.23e+06" },
        { 0.015, VT::time_unit_sec, -1, "1.5e-05" },
        // Past a 64-bit count of milliseconds the minutes read as a number, never saturated parts.
        { 1.0e38, VT::time_unit_min, -1, "1.66667e+33" },
        { -1.0e38, VT::time_unit_min, -1, "-1.66667e+33" },
        { 9.0e18, VT::time_unit_min, -1, "150000000000000" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::getFormattedTimeString (c.ms, c.unit, c.digits), juce::String (c.expected))
            << c.ms << " ms in unit " << c.unit << " with " << c.digits << " digits";
}

TEST (VopaUtilities, TimeTextWithMoreSignificantDigits)
{
    // Ticks a twentieth of a millisecond apart deep in a long wave read apart; six digits write as
    // they did.
    struct Case
    {
        double ms;
        VT::time_unit_type unit;
        int significant;
        const char* expected;
    };
    const Case cases[] = {
        { 113378.05, VT::time_unit_ms, 8, "113378.05" },
        { 113378.1, VT::time_unit_ms, 8, "113378.1" },
        { 113378.1, VT::time_unit_ms, 6, "113378" },
        { 113378100.0, VT::time_unit_sec, 9, "113378.1" },
        { 1.0e38, VT::time_unit_min, 8, "1.6666667e+33" },
        { 125500, VT::time_unit_min, 9, "2:05:500" }, // minutes within range keep their parts
    };
    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::getFormattedTimeString (c.ms, c.unit, -1, c.significant), juce::String (c.expected))
            << c.ms << " with " << c.significant << " significant digits";
}

TEST (VopaUtilities, SignificantDigitsTellStepsApart)
{
    struct Case
    {
        double from, to, step;
        int expected;
    };
    const Case cases[] = {
        { 113378.0, 113378.5, (double) 0.1f * 0.1f * 5.0, 8 }, // steps of 0.05 from 113378: down to hundredths
        { 113378.0, 113378.5, (double) 0.1f, 7 },
        { 0.0, 1000.0, 100.0, 6 },        // six are enough
        { 1.0e6, 2.0e6, 2.0e5, 6 },
        { -226757.0, -226756.0, 0.2, 7 }, // the sign changes nothing
        { 1.0e300, 1.0e300, 1.0e-300, 17 },
        { 0.0, 0.0, 1.0, 6 },             // no magnitude, no step, nothing finite: six
        { 5.0, 6.0, 0.0, 6 },
        { 5.0, std::numeric_limits<double>::infinity(), 1.0, 6 },
        { 5.0, 6.0, nan, 6 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::significantDigitsForStep (c.from, c.to, c.step), c.expected)
            << c.from << " to " << c.to << " by " << c.step;
}

struct DecimalCase
{
    const char* number;
    int decimals;
    bool dropZeros;
    const char* expected;
};

TEST (VopaUtilities, DecimalTextTable)
{
    const DecimalCase cases[] = {
        { "3.14159", 2, false, "3.14" },
        { "3.14159", 0, false, "3" },
        { "3.14159", -3, false, "3" },
        { "3.19", 1, false, "3.1" },
        { "3.1", 5, false, "3.1" },
        { "2.500", 3, true, "2.5" },
        { "2.500", 3, false, "2.500" },
        { "2.000", 3, true, "2." }, // the point stays
        { "10.0500", 3, true, "10.05" },
        { "-0.25", 1, false, "-0.2" },
        { "42", 2, true, "42" },
        { "1e-05", 2, false, "1e-05" },
        { "", 2, false, "" },
        { "1.23457e+06", 2, false, "1.23e+06" }, // the exponent survives the cut
        { "1.23457e+06", 0, false, "1e+06" },
        { "1.50000e+06", 3, true, "1.5e+06" },
        { "1.5e-05", 3, false, "1.5e-05" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::formatDecimalString (c.number, c.decimals, c.dropZeros), juce::String (c.expected))
            << c.number << " to " << c.decimals << (c.dropZeros ? " dropping zeros" : "");
}

TEST (VopaUtilities, NumOfDigitsTable)
{
    const std::pair<double, int> cases[] = {
        { 0.25, 2 }, { 0.5, 1 }, { 0.10000, 1 }, { 0.123456, 4 }, { 7.75, 2 }, { 12.5, 1 },
        { 3.0, 0 }, { 0.0, 0 }, { 0.001, 3 }, { 0.0001, 4 }, { 0.00001, 3 }, // 1e-05 is read as text
        { -0.25, 3 }, // the sign takes a position
    };

    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::getNumOfDigits (c.first), c.second) << c.first;
}

TEST (VopaUtilities, NumberTextHasSixSignificantDigits)
{
    const std::pair<double, const char*> cases[] = {
        { 0.25, "0.25" }, { 1234567, "1.23457e+06" }, { 123456, "123456" }, { 100, "100" },
        { -2.5, "-2.5" }, { 0.00001, "1e-05" }, { 0.1 + 0.2, "0.3" }, { 0, "0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VopaUtilities::numberToString (c.first), juce::String (c.second));
}

struct ColourCase
{
    const char* text;
    int red, green, blue, alpha;
    int end;
};

TEST (VopaUtilities, ColourTextTable)
{
    const ColourCase cases[] = {
        { "10 20 30", 10, 20, 30, 255, -1 },
        { "10 20", 10, 255, 255, 255, -1 },
        { "10 20 30 0.5 x", 10, 20, 30, 128, 12 }, // stops at the space before the x
        { "10 20 30 0.5", 10, 20, 30, 128, -1 },
        { "255", 255, 255, 255, 255, -1 },
        { " 10 20 30", 255, 255, 255, 255, 0 }, // leading space: white, position 0
        { "", 255, 255, 255, 255, -1 },
        { "256 -1 511", 0, 255, 255, 255, -1 }, // low 8 bits, no clamping
        { "-2147483648 2147483648 4294967297", 0, 0, 1, 255, -1 }, // beyond an int: still the low 8 bits
        { "-256 +5 12abc", 0, 5, 12, 255, -1 },                    // as far as the digits go
        { "10 20 30 2", 10, 20, 30, 255, -1 },  // alpha clamped
        { "10 20 30 -0.5", 10, 20, 30, 0, -1 },
        { "10 20 30 0", 10, 20, 30, 0, -1 },
        { "10\t 20 30", 10, 20, 30, 255, -1 }, // components are trimmed
        { "x y z", 0, 0, 0, 255, -1 },
    };

    for (const auto& c : cases)
    {
        int end = 99;
        const auto colour = VopaUtilities::parseColor (c.text, &end);
        EXPECT_EQ (colour.getRed(), c.red) << c.text;
        EXPECT_EQ (colour.getGreen(), c.green) << c.text;
        EXPECT_EQ (colour.getBlue(), c.blue) << c.text;
        EXPECT_EQ (colour.getAlpha(), c.alpha) << c.text;
        EXPECT_EQ (end, c.end) << c.text;
    }
}

TEST (VopaUtilities, TwoColoursReadInARow)
{
    const juce::String text ("1 2 3 1 4 5 6 0.5");
    int end = 0;
    const auto first = VopaUtilities::parseColor (text, &end);
    ASSERT_EQ (end, 7);
    const auto second = VopaUtilities::parseColor (text.substring (end + 1), &end);

    EXPECT_EQ (first, juce::Colour (1, 2, 3));
    EXPECT_EQ (second, juce::Colour ((juce::uint8) 4, 5, 6, (juce::uint8) 128));
    EXPECT_EQ (end, -1);
}

TEST (VopaUtilities, ColourTextWithoutEndPosition)
{
    EXPECT_EQ (VopaUtilities::parseColor ("10 20 30 1", nullptr), juce::Colour (10, 20, 30));
}

TEST (VopaUtilities, NumberTestsTable)
{
    struct Case
    {
        const char* text;
        bool isInt, isFloat;
    };
    const Case cases[] = {
        { "123", true, true },   { "0", true, true },      { "-12", true, true },
        { "-", true, true },     { "", false, false },     { "1.2", false, true },
        { "1.2.3", false, true }, { "3.", false, true },   { ".5", false, false },
        { "1e5", false, false }, { "+1", false, false },   { " 1", false, false },
        { "12a", false, false }, { "1-2", false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (VopaUtilities::stringIsInt (c.text), c.isInt) << '"' << c.text << '"';
        EXPECT_EQ (VopaUtilities::stringIsFloat (c.text), c.isFloat) << '"' << c.text << '"';
    }
}
} // namespace
