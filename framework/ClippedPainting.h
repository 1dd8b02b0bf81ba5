#pragma once
// Drawing that stays within what JUCE's rasteriser can draw. Its edge tables hold coordinates in
// 1/256 pixel in an int, so a shape that reaches a few million pixels from the origin overflows and
// paints garbage (whole columns filled in black, or nothing), and a rectangle that tall allocates a
// table of that many lines. A deep value zoom or a far drag hands such coordinates to a view, so each
// line, rectangle, outline and text a view draws from its data goes through here: it is cut to the
// graphics context's clip bounds grown by a margin (a text is skipped when its box lies wholly beyond
// them), and what lies within the clip is drawn exactly as before.
//
// A fill goes through an edge table as tall as the clip in JUCE 7, so the path fills here reduce the
// clip to the shape first: a few pixels then cost what they cover, not what the view does.
#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ClippedPainting
{
/** Pixels kept around the clip bounds, beyond a stroke's own thickness, so that end caps, joins and
    anti-aliased edges at the cut never show inside the clip. */
constexpr double margin = 64.0;

/** g's clip bounds in its own coordinates, grown by the margin and by `reach` more. */
juce::Rectangle<double> drawableArea (const juce::Graphics& g, double reach = 0.0);

//==================================================================================================
// Geometry.

/** Cuts the segment a-b to the part inside area; false when no part lies inside or an end is not finite. */
bool clipSegment (juce::Point<double>& a, juce::Point<double>& b, const juce::Rectangle<double>& area);

/** clipSegment of a segment with one end inside the area (its edges included) and the other past
    one edge alone, within the two edges across it: the same points to the bit, through that edge
    only; true then. False, both ends untouched, for any other segment. */
bool clipSegmentPastOneEdge (juce::Point<double>& a, juce::Point<double>& b, const juce::Rectangle<double>& area);

/** clipSegmentPastOneEdge of a segment whose end past the area lies past the edge p t <= q alone, as
    clipSegment takes it (p -dx and q a.x - left for the left edge, and so on): its end a moved for
    p < 0, b for p > 0. For a caller that knows the edge already. */
inline void clipSegmentThroughEdge (juce::Point<double>& a, juce::Point<double>& b, double p, double q)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double r = q / p;
    const juce::Point<double> start = a;
    if (p < 0.0)
    {
        const double t0 = juce::jmax (0.0, r);
        if (t0 > 0.0)
            a = { start.x + t0 * dx, start.y + t0 * dy };
    }
    else
    {
        const double t1 = juce::jmin (1.0, r);
        if (t1 < 1.0)
            b = { start.x + t1 * dx, start.y + t1 * dy };
    }
}

/** Cuts a closed polygon to area; inside area it keeps the polygon's winding, so fills are unchanged
    there. Empty when nothing lies inside or a point is not finite. */
std::vector<juce::Point<double>> clipPolygon (const std::vector<juce::Point<double>>& polygon,
                                              const juce::Rectangle<double>& area);

/** A path's outline cut to area, curves flattened, for filling. */
juce::Path clipOutline (const juce::Path& path, const juce::Rectangle<double>& area);

/** A path's lines cut to area, curves flattened, for stroking: a line cut at area's edge starts a new
    sub-path there. */
juce::Path clipStroke (const juce::Path& path, const juce::Rectangle<double>& area);

//==================================================================================================
// Drawing, in g's current colour or fill, as juce::Graphics's functions of the same names.

/** Cuts line to g's drawable area for a stroke of the given thickness; false when none of it is left. */
bool clipLine (const juce::Graphics& g, juce::Line<float>& line, float thickness = 1.0f);

void drawLine (juce::Graphics& g, juce::Line<float> line, float thickness = 1.0f);
/** A line cut at the area's edge starts its dashes there. */
void drawDashedLine (juce::Graphics& g, juce::Line<float> line, const float* dashLengths, int numDashLengths,
                     float thickness = 1.0f);
void drawVerticalLine (juce::Graphics& g, int x, float top, float bottom);
void drawHorizontalLine (juce::Graphics& g, int y, float left, float right);

void fillRect (juce::Graphics& g, juce::Rectangle<int> r);
void fillRect (juce::Graphics& g, juce::Rectangle<float> r);
void drawRect (juce::Graphics& g, juce::Rectangle<int> r, int thickness = 1);
void fillRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> r, float corner);
void drawRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness);
void fillEllipse (juce::Graphics& g, juce::Rectangle<float> r);
void drawEllipse (juce::Graphics& g, juce::Rectangle<float> r, float thickness);

void fillPath (juce::Graphics& g, const juce::Path& path);
void strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke);

//==================================================================================================
// Text, in g's current colour and font (a layout in its own), as juce::Graphics's functions of the same
// names.

void drawSingleLineText (juce::Graphics& g, const juce::String& text, int startX, int baselineY,
                         juce::Justification justification = juce::Justification::left);
/** As drawSingleLineText, justified left, for one of more texts at once than juce::Graphics keeps laid
    out (arrangementsKept): each laid out again rather than looked for there, where it would only push
    out another. */
void drawSingleLineTextOfMany (juce::Graphics& g, const juce::String& text, int startX, int baselineY);
/** How many texts' arrangements juce::Graphics keeps from one drawing to the next. */
constexpr int arrangementsKept = 128;
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
               juce::Justification justification, bool useEllipsesIfTooBig = true);
void drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                     juce::Justification justification, int maximumNumberOfLines, float minimumHorizontalScale = 0.0f);
/** A layout drawn into box in the coordinates that placement maps into g's (a turn and a move for text
    turned a quarter, read downwards). */
void drawTextLayout (juce::Graphics& g, const juce::TextLayout& layout, juce::Rectangle<float> box,
                     const juce::AffineTransform& placement);
} // namespace ClippedPainting
