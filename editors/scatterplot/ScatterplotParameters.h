#pragma once
// The 26 visual parameters of the scatterplot view and how a column value becomes what is drawn.
//
// Each parameter reads one column of the data, named by its column name and resolved by the record
// into a column code, or takes its default. Nineteen are ranged: a value is clamped to an optional
// data range, then scaled from the bounds measured over the shown data onto an optional display
// range; colours take the rainbow hue rule where they have no display range. Lists in and out of the
// view follow the column-list order of Param.
//
// Arithmetic notes: a span of bounds that is zero or not finite divides as 1 (bounds are (0, 0) until
// measured), and a hue or an opacity that is not a number gives 0, so no mapping hands JUCE a NaN.
#include "framework/ValueColourScale.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

class ScatterplotParameters
{
public:
    /** The parameters in column-list order. */
    enum Param : int
    {
        x,
        y,
        width,
        height,
        fixedwidth,
        fixedheight,
        angle,
        edgecolor,
        edgeopacity,
        fillcolor,
        fillopacity,
        type,
        labeltext,
        labelxoffset,
        labelyoffset,
        labelposition,
        labelcolor,
        labelopacity,
        labelfontsize,
        labelfontstyle,
        connectionstyle,
        connectioncolor,
        connectionopacity,
        connectionthickness,
        connectionheadsize,
        connectionweight,
        count
    };

    /** What a change of a ranged parameter's range refreshes. */
    enum class Group
    {
        geometry,
        colour,
        font
    };

    struct Range
    {
        bool hasDataRange = false;
        double dataMin = 0.0, dataMax = 0.0;
        bool hasDisplayRange = false;
        double displayMin = 0.0, displayMax = 0.0;
        /** 0: none; any other mode makes the display range follow the column's bounds. */
        int autoDisplayRangeMode = 0;
    };

    struct Bounds
    {
        double min = 0.0, max = 0.0;
    };

    static constexpr int rangedCount = 19;
    /** The ranged parameters in their own order, which the range operations follow. */
    static const Param rangedOrder[rangedCount];
    /** rangedOrder as a list, for the look-ups. */
    static const std::vector<int>& rangedList();
    /** The default of the colour parameters that makes their colour follow the view's foreground: the
        lowest single-precision value. */
    static constexpr double noHue = -3.4028234663852886e38;
    /** The hue of the lower bound in the rainbow rule: the shared rainbow's low end. */
    static constexpr double rainbowTop = ValueColourScale::lowHue;

    ScatterplotParameters();

    static const juce::String& keyword (int p);
    static Group groupOf (int p);
    /** The position of a parameter in rangedOrder, -1 for one that is not ranged. */
    static int rangedIndex (int p);
    /** A column code is set when it is a column number or one of the record's codes -6 to -2. */
    static bool isSet (int code) { return code >= 0 || (code >= -6 && code <= -2); }

    bool hasColumn (int p) const { return isSet (columnCodes[p]); }
    /** The first of the parameters, in the order given, whose column name and then whose keyword is the
        name; -1 for none. */
    int findByName (const juce::String& name, const std::vector<int>& order) const;
    /** The first of the parameters, in the order given, whose column code is the code; -1 for none. */
    int findByCode (int code, const std::vector<int>& order) const;

    Range& range (int p) { return ranges[rangedIndex (p)]; }
    const Range& range (int p) const { return ranges[rangedIndex (p)]; }
    Bounds& boundsOf (int p) { return bounds[rangedIndex (p)]; }
    const Bounds& boundsOf (int p) const { return bounds[rangedIndex (p)]; }

    /** A ranged parameter's value clamped to its data range, then scaled onto its display range. */
    double map (int p, double v) const;
    /** The hue a colour parameter's value gives: its display range's result, or the rainbow hue of
        the clamped value ((upper bound - v) * 0.78 / span). */
    double hueOf (int p, double v) const;
    /** The colour a colour parameter's value gives: its display range's result as the hue, or the
        rainbow hue of the clamped value; alpha 0.9. */
    juce::Colour mapColour (int p, double v) const;
    /** An opacity parameter's mapped value within 0 to 1. */
    float mapOpacity (int p, double v) const;
    /** A fixed size in pixels: the clamped value made absolute, then scaled onto the display range. */
    double mapFixedSize (int p, double v) const;

    /** A colour parameter's colour with its opacity parameter's alpha, for values read from a row: the
        mapped colour, or the default colour where the colour parameter has no column; the mapped
        opacity, or the opacity's default where it has none. */
    juce::Colour pairColour (int colourParam, double colourValue, int opacityParam, double opacityValue,
                             juce::Colour defaultColour) const;
    /** An opacity within 0 to 1; NaN gives 0. */
    static float alphaOf (double v);

    /** The JUCE style flags of a mapped font style truncated toward zero: 1 bold, 2 italic, 3
        underlined, any other plain. */
    static int fontStyleOf (double mappedStyle);

    /** The colour of a hue at full saturation and brightness, alpha 0.9 (JUCE takes the hue modulo 1). */
    static juce::Colour hueColour (double hue);
    /** The default colour of a colour parameter: its default as a hue, mapped when the parameter has a
        column (no test for the no-hue value). */
    juce::Colour defaultAsColour (int p) const;
    /** The display range of the fixed sizes: never below 0 and never empty. */
    static void fixedSizeDisplayRange (double min, double max, double& displayMin, double& displayMax);

    /** The default colour field of a colour parameter (edgecolor, fillcolor, labelcolor,
        connectioncolor), null for any other. */
    juce::Colour* defaultColourOf (int p);
    /** The opacity parameter that goes with a colour parameter. */
    static int opacityOf (int colourParam) { return colourParam + 1; }

    /** Every column name is its parameter's keyword. */
    bool columnNamesAreDefault() const;
    /** The column names in column-list order, a "-" with a code of 0 or more written as that code. */
    juce::String columnNamesAsText() const;

    juce::String columnNames[count];
    int columnCodes[count];
    /** Unused for x, y, labeltext, connectionheadsize and connectionweight, which have none. */
    double defaults[count];
    juce::Colour defaultEdgeColour, defaultFillColour, defaultLabelColour, defaultConnectionColour;
    Range ranges[rangedCount];
    Bounds bounds[rangedCount];
};
