// The scatterplot's parameter table and its mapping of column values: the keywords in column-list
// order with their starting codes and defaults, the look-ups, the data and display ranges, the
// rainbow hue, the opacities, the font styles and the fixed sizes, as tables of cases.
#include "editors/scatterplot/ScatterplotParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using P = ScatterplotParameters;

TEST (ScatterplotParameters, StartingTableInColumnListOrder)
{
    const P table;
    // The list is written out by hand and its positions are the parameter numbers. The loop below
    // runs to P::count, so a parameter added to the table needs its keyword here at the same
    // place, or the loop reads past the end.
    const char* const keywords[] = { "x", "y", "width", "height", "fixedwidth", "fixedheight", "angle", "edgecolor",
                                     "edgeopacity", "fillcolor", "fillopacity", "type", "labeltext", "labelxoffset",
                                     "labelyoffset", "labelposition", "labelcolor", "labelopacity", "labelfontsize",
                                     "labelfontstyle", "connectionstyle", "connectioncolor", "connectionopacity",
                                     "connectionthickness", "connectionheadsize", "connectionweight" };
    for (int p = 0; p < P::count; ++p)
    {
        EXPECT_EQ (P::keyword (p), keywords[p]);
        EXPECT_EQ (table.columnNames[p], keywords[p]);
        // Only x and y start with a column, the first and second; -1 stands for none, a code that
        // isSet refuses.
        EXPECT_EQ (table.columnCodes[p], p == P::x ? 0 : p == P::y ? 1 : -1) << keywords[p];
    }
    struct Default
    {
        int p;
        double value;
    };
    // A sample of the defaults, not all of them: edgecolor starts at noHue rather than at a hue,
    // since 0 is itself a valid hue.
    for (const auto d : { Default { P::width, 0 }, Default { P::fixedwidth, 4 }, Default { P::fixedheight, 4 },
                          Default { P::edgecolor, P::noHue }, Default { P::edgeopacity, 1 }, Default { P::labelfontsize, 12 },
                          Default { P::connectionthickness, 1 }, Default { P::labelfontstyle, 0 } })
        EXPECT_EQ (table.defaults[d.p], d.value) << P::keyword (d.p);
    EXPECT_TRUE (table.columnNamesAreDefault());
}

TEST (ScatterplotParameters, RangedOrderGroupsAndStartingDisplayRanges)
{
    const P table;
    struct Case
    {
        int p;
        P::Group group;
        // Whether the display range is on from the start; where it is not, both its ends are
        // expected to be 0.
        bool on;
        double min, max;
    };
    for (const auto c : { Case { P::fixedwidth, P::Group::geometry, false, 0, 0 }, Case { P::angle, P::Group::geometry, true, 0, 2 },
                          Case { P::edgecolor, P::Group::colour, false, 0, 0 }, Case { P::fillopacity, P::Group::colour, true, 0, 1 },
                          Case { P::type, P::Group::geometry, true, 0, 13 }, Case { P::labelfontsize, P::Group::font, true, 8, 72 },
                          Case { P::labelfontstyle, P::Group::font, true, 0, 3 }, Case { P::labelposition, P::Group::geometry, true, 0, 8 },
                          Case { P::connectionstyle, P::Group::geometry, true, 0, 3 },
                          Case { P::connectionthickness, P::Group::geometry, false, 0, 0 } })
    {
        EXPECT_EQ (P::groupOf (c.p), c.group) << P::keyword (c.p);
        EXPECT_EQ (table.range (c.p).hasDisplayRange, c.on) << P::keyword (c.p);
        EXPECT_EQ (table.range (c.p).displayMin, c.min);
        EXPECT_EQ (table.range (c.p).displayMax, c.max);
    }
    EXPECT_EQ (P::rangedIndex (P::x), -1);
    EXPECT_EQ (P::rangedIndex (P::connectionheadsize), -1);
    // An index into the ranged parameters only, so not interchangeable with the parameter's own
    // number: labelposition is parameter 15 but ranged index 12, as x and others before it are
    // left out.
    EXPECT_EQ (P::rangedIndex (P::labelposition), 12);
}

TEST (ScatterplotParameters, SetCodes)
{
    // A negative code is not always an unset one: -2 and -6 count as set while -1 and -7 do not,
    // so a test for code >= 0 would not do in place of isSet.
    for (const int code : { 0, 7, -2, -6 })
        EXPECT_TRUE (P::isSet (code)) << code;
    for (const int code : { -1, -7, -100 })
        EXPECT_FALSE (P::isSet (code)) << code;
}

TEST (ScatterplotParameters, LookUpByColumnNameThenKeyword)
{
    P table;
    table.columnNames[P::fillcolor] = "class";
    // Makes the name ambiguous: "fillcolor" is now the column of edgecolor and still the keyword
    // of fillcolor.
    table.columnNames[P::edgecolor] = "fillcolor";
    EXPECT_EQ (table.findByName ("class", { P::edgecolor, P::fillcolor }), P::fillcolor);
    // Each parameter in turn, by its column name and then by its keyword.
    EXPECT_EQ (table.findByName ("fillcolor", { P::edgecolor, P::fillcolor }), P::edgecolor);
    EXPECT_EQ (table.findByName ("nosuch", P::rangedList()), -1);

    // Two parameters may share a column; the look-up then gives the one that comes first, here
    // fillcolor before type.
    table.columnCodes[P::fillcolor] = table.columnCodes[P::type] = 3;
    EXPECT_EQ (table.findByCode (3, P::rangedList()), P::fillcolor);
}

TEST (ScatterplotParameters, DisplayRangeScalesTheBoundsOntoIt)
{
    P table;
    table.boundsOf (P::type) = { 2, 6 };
    // The value's share of the bounds is taken of the display range: 4 lies (4 - 2) / (6 - 2) =
    // 0.5 of the way, and half of 0 to 13 is 6.5.
    for (const auto& [v, mapped] : { std::pair { 4.0, 6.5 }, std::pair { 2.0, 0.0 }, std::pair { 6.0, 13.0 } })
        EXPECT_DOUBLE_EQ (table.map (P::type, v), mapped) << v;

    // A data range clamps first.
    auto& angle = table.range (P::angle);
    // Both ranges on, data 0 to 1 and display 0 to 2: 5 is first held to 1 and so gives 2, where
    // unclamped it would give 10.
    angle = { true, 0, 1, true, 0, 2, 0 };
    table.boundsOf (P::angle) = { 0, 1 };
    EXPECT_DOUBLE_EQ (table.map (P::angle, 5), 2);
    EXPECT_DOUBLE_EQ (table.map (P::angle, -5), 0);

    // Bounds not measured yet, (0, 0), divide as a span of 1.
    table.boundsOf (P::labelposition) = {};
    // So 0.5 / 1 of the display range 0 to 8 is 4, where the real span of 0 would divide by zero.
    EXPECT_DOUBLE_EQ (table.map (P::labelposition, 0.5), 4);
}

TEST (ScatterplotParameters, RainbowHueWithoutDisplayRange)
{
    P table;
    table.boundsOf (P::fillcolor) = { 0, 10 };
    // The hue runs downwards, from about 0.78 at the lower bound to 0 at the upper.
    EXPECT_NEAR (table.mapColour (P::fillcolor, 0).getHue(), 0.78f, 0.01f);
    EXPECT_NEAR (table.mapColour (P::fillcolor, 10).getHue(), 0.0f, 0.01f);
    // Compared with the alpha of another colour and not with 0.9f itself, as juce::Colour keeps
    // alpha in eight bits and gives back a rounded value.
    EXPECT_EQ (table.mapColour (P::fillcolor, 10).getFloatAlpha(), juce::Colour (0.0f, 1.0f, 1.0f, 0.9f).getFloatAlpha());

    // Values that are not numbers give a hue all the same, never NaN.
    for (const double v : { std::nan (""), HUGE_VAL, -HUGE_VAL })
        EXPECT_EQ (table.mapColour (P::fillcolor, v), P::hueColour (0.0)) << v;
    // Hues past 1 wrap round by their fraction instead of stopping at the end.
    EXPECT_EQ (P::hueColour (1.25), P::hueColour (0.25));
}

TEST (ScatterplotParameters, OpacitiesStayWithinZeroAndOne)
{
    P table;
    table.boundsOf (P::edgeopacity) = { 0, 1 };
    // NaN compares false with both limits, so it has to be turned to 0 explicitly or by the order
    // of the comparisons.
    for (const auto& [v, alpha] : { std::pair { 1.4, 1.0f }, std::pair { -0.2, 0.0f }, std::pair { 0.5, 0.5f }, std::pair { std::nan (""), 0.0f } })
        EXPECT_EQ (table.mapOpacity (P::edgeopacity, v), alpha) << v;
}

TEST (ScatterplotParameters, FontStyleByTruncatedValue)
{
    // Truncated, not rounded: 2.9 is style 2, italic. Values past the last style, 3, fall back to
    // plain, and NaN must be caught before the cast to int, which is undefined for it.
    for (const auto& [v, style] : { std::pair { 2.9, (int) juce::Font::italic }, std::pair { 3.5, (int) juce::Font::underlined },
                                   std::pair { 4.0, (int) juce::Font::plain }, std::pair { 1.0, (int) juce::Font::bold },
                                   std::pair { -0.5, (int) juce::Font::plain }, std::pair { std::nan (""), (int) juce::Font::plain } })
        EXPECT_EQ (P::fontStyleOf (v), style) << v;
}

TEST (ScatterplotParameters, FixedSizesAreAbsoluteAndTheirDisplayRangeNeverNegative)
{
    P table;
    EXPECT_EQ (table.mapFixedSize (P::fixedwidth, -7), 7);
    double min = 0, max = 0;
    P::fixedSizeDisplayRange (-5, -2, min, max);
    // A range wholly below zero becomes 0 to 1, not an empty one at 0.
    EXPECT_EQ (std::pair (min, max), std::pair (0.0, 1.0));
    P::fixedSizeDisplayRange (3, 1, min, max);
    // A maximum below the minimum is raised to it, so the ends never come out reversed.
    EXPECT_EQ (std::pair (min, max), std::pair (3.0, 3.0));
}

TEST (ScatterplotParameters, DefaultColoursTakeTheDefaultAsAHue)
{
    P table;
    table.defaults[P::labelcolor] = 0.5;
    EXPECT_EQ (table.defaultAsColour (P::labelcolor), juce::Colour (0.5f, 1.0f, 1.0f, 0.9f));
    // With a column, the default is mapped as a value of it would be.
    table.columnCodes[P::labelcolor] = 2;
    table.boundsOf (P::labelcolor) = { 0, 1 };
    // 0.5 is now halfway through the bounds, so it lands halfway along the rainbow, 0.78 / 2 =
    // 0.39, and no longer stands for the hue 0.5.
    EXPECT_NEAR (table.defaultAsColour (P::labelcolor).getHue(), 0.39f, 0.01f);
}

TEST (ScatterplotParameters, ColumnNamesAsText)
{
    P table;
    // "-" stands for a missing name: with a set code the text gives the code instead, here 3, and
    // with none, as for width below, the "-" stays.
    table.columnNames[P::y] = "-";
    table.columnCodes[P::y] = 3;
    table.columnNames[P::width] = "-";
    table.columnCodes[P::width] = -1;
    const auto words = juce::StringArray::fromTokens (table.columnNamesAsText(), " ", "");
    // One word for each parameter, even an unset one, keeps a word's position equal to its
    // parameter's number; the checks below rely on it.
    ASSERT_EQ (words.size(), P::count);
    EXPECT_EQ (words[0], "x");
    EXPECT_EQ (words[1], "3");
    EXPECT_EQ (words[2], "-");
    EXPECT_EQ (words[25], "connectionweight");
    EXPECT_FALSE (table.columnNamesAreDefault());
}
} // namespace
