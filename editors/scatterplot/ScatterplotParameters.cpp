/*
 * Turns column values into the hues, opacities, sizes and other numbers the scatterplot is drawn
 * with, and finds which parameter a column name or code belongs to. The constructor sets the
 * starting names, codes, defaults and display ranges. A mapping then reads the parameter's Range
 * and Bounds, both stored by its position in rangedOrder, and changes neither. The mapping methods
 * therefore take ranged parameters only, as rangedIndex gives -1 for others, which is no valid
 * array position. Bounds have to be filled in before a scaled result reflects the data.
 */
#include "editors/scatterplot/ScatterplotParameters.h"

#include "framework/PixelConversion.h"

#include <cmath>

using P = ScatterplotParameters;

// This is not Param's order: labelcolor, for one, comes straight after type. The rows of
// rangedStarts and the elements of ranges and bounds follow these positions, so a parameter moved
// here must move in rangedStarts too.
const P::Param P::rangedOrder[P::rangedCount] = {
    fixedwidth,     fixedheight,  angle,         edgecolor,       edgeopacity,     fillcolor,       fillopacity,
    type,           labelcolor,   labelopacity,  labelfontsize,   labelfontstyle,  labelposition,   labelxoffset,
    labelyoffset,   connectionstyle, connectioncolor, connectionopacity, connectionthickness
};

namespace
{
// Indexed by Param, so an entry out of step with the enum would give a parameter another's
// keyword.
const char* const keywords[P::count] = {
    "x",           "y",              "width",         "height",          "fixedwidth",     "fixedheight",
    "angle",       "edgecolor",      "edgeopacity",   "fillcolor",       "fillopacity",    "type",
    "labeltext",   "labelxoffset",   "labelyoffset",  "labelposition",   "labelcolor",     "labelopacity",
    "labelfontsize", "labelfontstyle", "connectionstyle", "connectioncolor", "connectionopacity",
    "connectionthickness", "connectionheadsize", "connectionweight"
};

struct RangedStart
{
    P::Group group;
    // Where this is false the two display values are only fillers: the mappings don't read them.
    bool displayRange;
    double displayMin, displayMax;
};

// In rangedOrder.
const RangedStart rangedStarts[P::rangedCount] = {
    { P::Group::geometry, false, 0, 0 }, { P::Group::geometry, false, 0, 0 }, { P::Group::geometry, true, 0, 2 },
    { P::Group::colour, false, 0, 0 },   { P::Group::colour, true, 0, 1 },    { P::Group::colour, false, 0, 0 },
    { P::Group::colour, true, 0, 1 },    { P::Group::geometry, true, 0, 13 }, { P::Group::colour, false, 0, 0 },
    { P::Group::colour, true, 0, 1 },    { P::Group::font, true, 8, 72 },     { P::Group::font, true, 0, 3 },
    { P::Group::geometry, true, 0, 8 },  { P::Group::geometry, false, 0, 0 }, { P::Group::geometry, false, 0, 0 },
    { P::Group::geometry, true, 0, 3 },  { P::Group::colour, false, 0, 0 },   { P::Group::colour, true, 0, 1 },
    { P::Group::geometry, false, 0, 0 }
};

double span (const P::Bounds& b)
{
    return PixelConversion::usableRange (b.max - b.min);
}
} // namespace

P::ScatterplotParameters()
{
    for (int p = 0; p < count; ++p)
    {
        columnNames[p] = keyword (p);
        // -1 is outside what isSet accepts, so hasColumn is false and the default applies.
        columnCodes[p] = -1;
        defaults[p] = 0.0;
    }
    columnCodes[x] = 0;
    columnCodes[y] = 1;
    defaults[fixedwidth] = defaults[fixedheight] = 4.0;
    defaults[edgecolor] = defaults[fillcolor] = defaults[labelcolor] = defaults[connectioncolor] = noHue;
    defaults[edgeopacity] = defaults[fillopacity] = defaults[labelopacity] = defaults[connectionopacity] = 1.0;
    defaults[labelfontsize] = 12.0;
    defaults[connectionthickness] = 1.0;

    for (int k = 0; k < rangedCount; ++k)
    {
        ranges[k].hasDisplayRange = rangedStarts[k].displayRange;
        ranges[k].displayMin = rangedStarts[k].displayMin;
        ranges[k].displayMax = rangedStarts[k].displayMax;
    }
}

const juce::String& P::keyword (int p)
{
    // Built once on the first call, so the references handed out stay valid; p must be below
    // count.
    static const juce::StringArray names (keywords, count);
    return names.getReference (p);
}

P::Group P::groupOf (int p)
{
    const int k = rangedIndex (p);
    return k < 0 ? Group::geometry : rangedStarts[k].group;
}

int P::rangedIndex (int p)
{
    for (int k = 0; k < rangedCount; ++k)
        if (rangedOrder[k] == p)
            return k;
    return -1;
}

// Both tests are made on one parameter before the next is tried. With x before y in the order, "x"
// finds x by its keyword even if y's column name is "x".
int P::findByName (const juce::String& name, const std::vector<int>& order) const
{
    for (const int p : order)
        if (columnNames[p] == name || keyword (p) == name)
            return p;
    return -1;
}

// A code of -1 matches the first parameter that has no column.
int P::findByCode (int code, const std::vector<int>& order) const
{
    for (const int p : order)
        if (columnCodes[p] == code)
            return p;
    return -1;
}

double P::map (int p, double v) const
{
    const Range& r = range (p);
    // The lower limit is tested first: were dataMin above dataMax, a value below dataMin would
    // give dataMin and others dataMax.
    if (r.hasDataRange)
        v = v < r.dataMin ? r.dataMin : juce::jmin (r.dataMax, v);
    // With bounds 0 to 10 and a display range of 8 to 72, 5 gives 5 * 64 / 10 + 8 = 40. Nothing
    // holds the result to the display range: 12 gives 84.8.
    if (r.hasDisplayRange)
        v = (v - boundsOf (p).min) * (r.displayMax - r.displayMin) / span (boundsOf (p)) + r.displayMin;
    return v;
}

double P::hueOf (int p, double v) const
{
    const Range& r = range (p);
    // map does its own clamping, so the value is passed on untouched.
    if (r.hasDisplayRange)
        return map (p, v);
    if (r.hasDataRange)
        v = v < r.dataMin ? r.dataMin : juce::jmin (r.dataMax, v);
    // Not ValueColourScale's hue: the bounds are held only by a data range, and the product is
    // divided by the span (not scaled by 0.78 / span), which rounds to other floats.
    return (boundsOf (p).max - v) * rainbowTop / span (boundsOf (p));
}

juce::Colour P::mapColour (int p, double v) const
{
    return hueColour (hueOf (p, v));
}

float P::mapOpacity (int p, double v) const
{
    return alphaOf (map (p, v));
}

float P::alphaOf (double v)
{
    // NaN is caught first because jlimit's comparisons are false for it and would let it through.
    return std::isnan (v) ? 0.0f : (float) juce::jlimit (0.0, 1.0, v);
}

juce::Colour P::pairColour (int colourParam, double colourValue, int opacityParam, double opacityValue,
                            juce::Colour defaultColour) const
{
    const auto colour = hasColumn (colourParam) ? mapColour (colourParam, colourValue) : defaultColour;
    // withAlpha replaces the 0.9 that mapColour gives, as well as any alpha of the default colour.
    return colour.withAlpha (hasColumn (opacityParam) ? mapOpacity (opacityParam, opacityValue)
                                                      : alphaOf (defaults[opacityParam]));
}

double P::mapFixedSize (int p, double v) const
{
    const Range& r = range (p);
    if (r.hasDataRange)
        v = v < r.dataMin ? r.dataMin : juce::jmin (r.dataMax, v);
    // Taken between clamping and scaling, which is why map can't be used here: with a data range
    // of -5 to 5, -8 becomes -5, then 5, and only then is scaled.
    v = std::abs (v);
    if (r.hasDisplayRange)
        v = (v - boundsOf (p).min) * (r.displayMax - r.displayMin) / span (boundsOf (p)) + r.displayMin;
    return v;
}

juce::Colour P::hueColour (double hue)
{
    // The conversion rounds through int, which a NaN or an infinity would overflow.
    if (! std::isfinite (hue))
        hue = 0.0;
    // Wrapped in double before it is narrowed, unlike ValueColourScale's hue: a hue past the circle
    // would otherwise land on a neighbouring float and, now and then, another colour.
    hue -= std::floor (hue);
    // The hue is now within one turn: -0.25 has become 0.75 and 1.25 has become 0.25.
    return ValueColourScale::hueColour ((float) hue, 0.9f);
}

juce::Colour P::defaultAsColour (int p) const
{
    const double v = defaults[p];
    // Without a column, a default still at noHue wraps to hue 0, so callers wanting the foreground
    // colour must test for it beforehand.
    return hueColour (hasColumn (p) ? hueOf (p, v) : v);
}

int P::fontStyleOf (double mappedStyle)
{
    switch (PixelConversion::toPixel (mappedStyle))
    {
        case 1:  return juce::Font::bold;
        case 2:  return juce::Font::italic;
        case 3:  return juce::Font::underlined;
        default: return juce::Font::plain;
    }
}

// The pointer leads into this object, so it must not outlive it. A further colour parameter needs
// a case here and its opacity next to it in Param, as opacityOf adds one.
juce::Colour* P::defaultColourOf (int p)
{
    switch (p)
    {
        case edgecolor:       return &defaultEdgeColour;
        case fillcolor:       return &defaultFillColour;
        case labelcolor:      return &defaultLabelColour;
        case connectioncolor: return &defaultConnectionColour;
        default:              return nullptr;
    }
}

const std::vector<int>& P::rangedList()
{
    static const std::vector<int> list (std::begin (rangedOrder), std::end (rangedOrder));
    return list;
}

void P::fixedSizeDisplayRange (double min, double max, double& displayMin, double& displayMax)
{
    // From -4 and 10 this gives 0 to 10. From -8 and -3 the upper end, -3, falls below the raised
    // lower end, so the result is 0 to 1.
    displayMin = juce::jmax (0.0, min);
    displayMax = juce::jmax (min, max);
    if (displayMax < displayMin)
        displayMax = displayMin + 1.0;
}

bool P::columnNamesAreDefault() const
{
    for (int p = 0; p < count; ++p)
        if (columnNames[p] != keyword (p))
            return false;
    return true;
}

juce::String P::columnNamesAsText() const
{
    juce::StringArray entries;
    // A "-" with code 3 is written as "3", while one with code -1 stays "-".
    for (int p = 0; p < count; ++p)
        entries.add (columnNames[p] == "-" && columnCodes[p] >= 0 ? juce::String (columnCodes[p]) : columnNames[p]);
    return entries.joinIntoString (" ");
}
