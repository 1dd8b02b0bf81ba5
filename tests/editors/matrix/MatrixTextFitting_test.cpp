// How cell texts and column names are fitted into their widths; the widths are taken from the font,
// so no glyph metric is assumed.
#include "editors/matrix/MatrixCellInput.h"
#include "editors/matrix/MatrixTextFitting.h"

#include <gtest/gtest.h>

namespace
{
// Made afresh, never kept in a static: a font holds its typeface, which must be gone before JUCE
// shuts down.
juce::Font cellFont()
{
    return { 12.0f, juce::Font::plain };
}

// Room is stated as the width of a given string, so a case holds whatever typeface the platform
// supplies: the string just fits and anything wider does not.
int widthOf (const juce::String& text)
{
    return cellFont().getStringWidth (text);
}

TEST (MatrixTextFitting, NumbersLoseDecimalsUntilTheyFitKeepingAnExponent)
{
    struct Case
    {
        const char* text;
        // Never compared with the result: only its measured width reaches fitText, as the room
        // available.
        const char* widthOfText;
        const char* expected;
    };
    // The decimals go one at a time, and zeros left at the end go too: 2.500001 in the room of
    // "2.50" becomes "2.5", although "2.50" would fit. With an exponent only the digits before the
    // e are shortened, since losing any of "e+10" would show a different magnitude.
    for (auto c : { Case { "3.141593", "3.141593", "3.141593" }, Case { "3.141593", "3.141", "3.141" },
                    Case { "3.141593", "3.14", "3.14" }, Case { "3.141593", "3.1", "3.1" },
                    Case { "3.141593", "3", "3" }, Case { "2.500001", "2.50", "2.5" },
                    Case { "1.234568e+10", "1.23e+10", "1.23e+10" }, Case { "1.234568e+10", "1e+10", "1e+10" },
                    Case { "12345678", "123", "123..." } })
        EXPECT_EQ (MatrixTextFitting::fitText (c.text, true, widthOf (c.widthOfText), cellFont()), c.expected)
            << c.text << " in the width of " << c.widthOfText;
}

TEST (MatrixTextFitting, OtherTextsKeepTheirLongestPrefixThatFitsWithDots)
{
    EXPECT_EQ (MatrixTextFitting::fitText ("abcdef", false, widthOf ("abcdef"), cellFont()), "abcdef");
    // The dots count towards the width, so the room of "abc..." keeps three letters, not as many
    // as would fit without dots.
    EXPECT_EQ (MatrixTextFitting::fitText ("abcdef", false, widthOf ("abc..."), cellFont()), "abc...");
    // An integer too wide is cut like text: leading digits.
    EXPECT_EQ (MatrixTextFitting::fitText ("123456789", false, widthOf ("1234..."), cellFont()), "1234...");
    // Nothing fits: the shortest form, which the column clips.
    EXPECT_EQ (MatrixTextFitting::fitText ("abcdef", false, 2, cellFont()), "...");

    // A long text in a narrow column finds the same prefix as trying every length from the longest.
    const juce::String text = juce::String::repeatedString ("wide text ", 26);
    const int width = 50;
    // Stands if no prefix fits, not even the empty one, which with its dots is this same string.
    juce::String linear = "...";
    // Starts one short of the whole text, because a text shown with dots has lost at least one
    // character. Going down, the first length that fits is the longest.
    for (int k = text.length() - 1; k >= 0; --k)
        if (widthOf (text.substring (0, k) + "...") <= width)
        {
            linear = text.substring (0, k) + "...";
            break;
        }
    EXPECT_EQ (MatrixTextFitting::fitText (text, false, width, cellFont()), linear);
}

TEST (MatrixTextFitting, ColumnNamesAreCutWithTwoDots)
{
    const juce::Font header { 11.0f, juce::Font::italic };
    // The limit has to exceed the measured text by 8 pixels for a name to be shown, so each case
    // adds them to the width of what it expects.
    auto limitFor = [&] (const juce::String& shown) { return header.getStringWidth (shown) + 8; };
    EXPECT_EQ (MatrixTextFitting::shortColumnName ("amplitude", limitFor ("amplitude"), header), "amplitude");
    EXPECT_EQ (MatrixTextFitting::shortColumnName ("amplitude", limitFor ("ampl.."), header), "ampl..");
    // A limit with no room at all still gives the dots, even for "a", which has fewer characters
    // than they do.
    EXPECT_EQ (MatrixTextFitting::shortColumnName ("amplitude", 0, header), "..");
    EXPECT_EQ (MatrixTextFitting::shortColumnName ("a", 0, header), "..");
}

TEST (MatrixTextFitting, HalvingFindsTheLargestHoldingValue)
{
    // Both ends of the range count. At -1 nothing holds and the result is one below the lower end;
    // at 3 it is 3; at 9 everything holds and the result stops at 8. Halving relies on the
    // condition holding up to some value and failing from there on.
    for (int threshold = -1; threshold <= 9; ++threshold)
        EXPECT_EQ (MatrixTextFitting::largestFitting (0, 8, [&] (int k) { return k <= threshold; }),
                   juce::jmin (threshold, 8));
}

TEST (MatrixCellInput, ATextIsANumberOnlyWhenItReadsAsOneToItsEnd)
{
    struct Case
    {
        const char* typed;
        // Integral is about how the text is written, not its value: "5." and "1e3" are whole
        // numbers, yet their point or exponent makes them not integral.
        bool number, integral;
        double value;
    };
    for (auto c : { Case { "12", true, true, 12 }, Case { "-3.5", true, false, -3.5 }, Case { "+5", true, true, 5 },
                    Case { ".5", true, false, 0.5 }, Case { "5.", true, false, 5 }, Case { "1e3", true, false, 1000 },
                    Case { "-2.5E-3", true, false, -0.0025 }, Case { " 7 ", true, true, 7 },
                    Case { "1e999", false, false, 0 }, Case { "-1e999", false, false, 0 },
                    Case { "1,5", false, false, 0 }, Case { "12abc", false, false, 0 }, Case { "1.2.3", false, false, 0 },
                    Case { "-", false, false, 0 }, Case { "+", false, false, 0 }, Case { ".", false, false, 0 },
                    Case { "", false, false, 0 }, Case { "1e", false, false, 0 }, Case { "e3", false, false, 0 },
                    Case { "1e3x", false, false, 0 }, Case { "--1", false, false, 0 }, Case { "1 2", false, false, 0 },
                    Case { "inf", false, false, 0 }, Case { "nan", false, false, 0 }, Case { "0x10", false, false, 0 },
                    Case { "\xd9\xa3", false, false, 0 } })
    {
        double value = -1.0;
        // Starts as the opposite of what is expected, so a call that leaves it unset fails the
        // check below; no case expects the -1 in value either.
        bool integral = ! c.integral;
        // Decoded explicitly because the last case holds bytes outside ASCII, which a juce::String
        // must not be built from directly.
        EXPECT_EQ (MatrixCellInput::readNumber (juce::String::fromUTF8 (c.typed), value, integral), c.number) << c.typed;
        // For a refused text only the return value is checked, not what the call leaves in the two
        // outputs.
        if (c.number)
        {
            EXPECT_DOUBLE_EQ (value, c.value) << c.typed;
            EXPECT_EQ (integral, c.integral) << c.typed;
        }
    }
}

TEST (MatrixCellInput, TypedTextsAreStoredByWhatTheyReadAs)
{
    using In = MatrixCellInput;
    struct Case
    {
        const char* typed;
        bool allFloat;
        In::Kind kind;
        // A double holds every 32-bit integer exactly, so one field serves both number kinds. For
        // texts it is not compared.
        double value;
    };
    // The same text can change kind with allFloat: "12" is an integer without it and a number with
    // it, and 1e39, finite as a double but above the largest float (about 3.4e38), is a number
    // without it and a text with it. 1e999 is beyond a double too, so it is a text even without
    // the flag.
    for (auto c : { Case { "12", false, In::integer, 12 }, Case { "-3.5", false, In::number, -3.5 },
                    Case { "+5", false, In::integer, 5 }, Case { "1e3", false, In::number, 1000 },
                    Case { "1.2.3", false, In::text, 0 }, Case { "-", false, In::text, 0 },
                    Case { "2x", false, In::text, 0 }, Case { "", false, In::text, 0 },
                    Case { "1e999", false, In::text, 0 }, Case { "1e39", false, In::number, 1e39 },
                    Case { "2147483647", false, In::integer, 2147483647.0 },
                    Case { "-2147483648", false, In::integer, -2147483648.0 },
                    // Out of 32 bits: never wrapped, stored as a float.
                    Case { "2147483648", false, In::number, 2147483648.0 },
                    Case { "-99999999999999999999999", false, In::number, -1e23 },
                    // A table of floats takes numbers as floats, and refuses the rest (kept as texts
                    // here), numbers beyond single precision included.
                    Case { "12", true, In::number, 12 }, Case { "0.1", true, In::number, 0.1 },
                    Case { " -.5", true, In::number, -0.5 }, Case { "abc", true, In::text, 0 },
                    Case { "12abc", true, In::text, 0 }, Case { "1,5", true, In::text, 0 }, Case { "", true, In::text, 0 },
                    Case { "1e39", true, In::text, 0 }, Case { "3e38", true, In::number, 3e38 } })
    {
        const auto input = In::read (c.typed, c.allFloat);
        EXPECT_EQ (input.kind, c.kind) << c.typed;
        // Only the member that belongs to the kind is compared. A text has to come back exactly as
        // typed, the empty one included.
        if (c.kind == In::integer)
            EXPECT_EQ (input.intValue, (int) c.value) << c.typed;
        else if (c.kind == In::number)
            EXPECT_DOUBLE_EQ (input.floatValue, c.value) << c.typed;
        else
            EXPECT_EQ (input.textValue, c.typed);
    }
}
} // namespace
