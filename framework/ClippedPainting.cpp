#include "framework/ClippedPainting.h"

#include <cmath>
#include <type_traits>

namespace ClippedPainting
{
namespace
{
using Point = juce::Point<double>;
using Area = juce::Rectangle<double>;

bool isFinite (Point p)
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}

Area asDouble (juce::Rectangle<float> r)
{
    return { (double) r.getX(), (double) r.getY(), (double) r.getWidth(), (double) r.getHeight() };
}

// Taken apart in double: an int rectangle far out may have a right or bottom edge past the int range.
Area asDouble (juce::Rectangle<int> r)
{
    return { (double) r.getX(), (double) r.getY(), (double) r.getWidth(), (double) r.getHeight() };
}

// A stroke as thick as twice the clip's width and height together, margins included, covers the whole
// clip from anywhere in the drawable area, and shows no more when thicker: past that its outline would
// only cost more to build, flatten and fill.
float drawableThickness (juce::Rectangle<int> clip, float thickness)
{
    const double covering = 2.0 * ((double) clip.getWidth() + clip.getHeight() + 4.0 * margin);
    return (float) juce::jmin ((double) thickness, covering);
}

float drawableThickness (const juce::Graphics& g, float thickness)
{
    return drawableThickness (g.getClipBounds(), thickness);
}

// Cuts line to g's drawable area for a stroke of the thickness, bounded first as above; false when
// none of it is left.
bool cutLine (const juce::Graphics& g, juce::Line<float>& line, float& thickness)
{
    const auto clip = g.getClipBounds();
    thickness = drawableThickness (clip, thickness);
    const auto area = asDouble (clip).expanded (margin + juce::jmax (0.0, (double) thickness));
    juce::Point<double> a = line.getStart().toDouble(), b = line.getEnd().toDouble();
    if (! clipSegment (a, b, area))
        return false;
    line = { a.toFloat(), b.toFloat() };
    return true;
}

bool contains (const Area& area, const Area& r)
{
    return area.getX() <= r.getX() && area.getY() <= r.getY() && r.getRight() <= area.getRight()
           && r.getBottom() <= area.getBottom();
}

// Unlike juce::Rectangle::intersects, true for bounds of no width or height (a straight line's), and
// for bounds that are not finite, whose shape the clip then sorts out.
bool mayOverlap (const Area& area, const Area& r)
{
    return ! (r.getRight() < area.getX() || r.getX() > area.getRight() || r.getBottom() < area.getY()
              || r.getY() > area.getBottom());
}

// A text's box has no shape to cut: it is drawn whole or not at all.
bool textMayShow (const Area& area, const Area& box)
{
    return isFinite (box.getPosition()) && isFinite (box.getBottomRight()) && mayOverlap (area, box);
}

// One pass of the polygon clip: the points on the kept side of one edge, with the crossings added.
template <typename Inside, typename Crossing>
std::vector<Point> keepSide (const std::vector<Point>& in, Inside&& inside, Crossing&& crossing)
{
    std::vector<Point> out;
    if (in.empty())
        return out;
    out.reserve (in.size() + 4);
    Point previous = in.back();
    bool previousInside = inside (previous);
    for (const auto& p : in)
    {
        const bool pInside = inside (p);
        if (pInside != previousInside)
            out.push_back (crossing (previous, p));
        if (pInside)
            out.push_back (p);
        previous = p;
        previousInside = pInside;
    }
    return out;
}

Point atX (Point a, Point b, double x)
{
    return { x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) };
}

Point atY (Point a, Point b, double y)
{
    return { a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y };
}

// Draws r itself when it lies within the area, else its part inside, if any: a rectangle cut at the
// area's edges, which lie outside the clip by the margin, shows the same within the clip.
template <typename Rect, typename Draw>
void withinArea (const Area& area, Rect r, Draw&& draw)
{
    const auto all = asDouble (r);
    if (contains (area, all))
    {
        draw (r);
        return;
    }
    const auto kept = all.getIntersection (area);
    if (kept.isEmpty())
        return;
    if constexpr (std::is_same_v<Rect, juce::Rectangle<int>>)
        draw (kept.getSmallestIntegerContainer());
    else
        draw (kept.toFloat());
}

// A line along one axis, at `at` across it, from `from` to `to` along it, cut to the area's ranges;
// false when it lies beside the area or nothing of it is left.
bool clipAxisLine (int at, float& from, float& to, juce::Range<double> across, juce::Range<double> along)
{
    if (! (at >= across.getStart() && at <= across.getEnd()))
        return false;
    from = (float) juce::jmax ((double) from, along.getStart());
    to = (float) juce::jmin ((double) to, along.getEnd());
    return from < to;
}

void addPolygon (juce::Path& path, const std::vector<Point>& polygon, const Area& area)
{
    const auto kept = clipPolygon (polygon, area);
    if (kept.size() < 3)
        return;
    path.startNewSubPath (kept.front().toFloat());
    for (size_t i = 1; i < kept.size(); ++i)
        path.lineTo (kept[i].toFloat());
    path.closeSubPath();
}

// JUCE 7 fills a path through an edge table with a line for every row of its clip, so a fill a few
// pixels high costs as much as one over the view. With the clip reduced to the rows of the shape's
// bounds first, the table covers the shape alone, and the pixels stay the same: the table is cut to
// the clip in any case. The reduced clip keeps a pixel around the shape, as JUCE moves an edge that
// lies on the clip's right side inside it. Under a turn JUCE reduces the clip through a path instead,
// which draws the same at no saving; the views turn their texts only.
template <typename Draw>
void drawWithin (juce::Graphics& g, juce::Rectangle<float> bounds, Draw&& draw)
{
    const auto reach = bounds.getSmallestIntegerContainer().expanded (1);
    const auto clip = g.getClipBounds();
    if (reach.getY() <= clip.getY() && reach.getBottom() >= clip.getBottom())
    {
        draw();
        return;
    }
    juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (reach))
        draw();
}

void fillWithin (juce::Graphics& g, const juce::Path& path)
{
    drawWithin (g, path.getBounds(), [&] { g.fillPath (path); });
}

// As juce::Graphics::strokePath strokes, the outline filled within its bounds.
void strokeWithin (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    juce::Path outline;
    stroke.createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillWithin (g, outline);
}

// As juce::Graphics::drawLine draws a line.
void lineWithin (juce::Graphics& g, juce::Line<float> line, float thickness)
{
    juce::Path p;
    p.addLineSegment (line, thickness);
    fillWithin (g, p);
}
} // namespace

juce::Rectangle<double> drawableArea (const juce::Graphics& g, double reach)
{
    return asDouble (g.getClipBounds()).expanded (margin + juce::jmax (0.0, reach));
}

//==================================================================================================
// Geometry.

bool clipSegment (juce::Point<double>& a, juce::Point<double>& b, const juce::Rectangle<double>& area)
{
    if (! isFinite (a) || ! isFinite (b))
        return false;

    // Liang-Barsky: the segment is a + t (b - a) for t in [t0, t1], narrowed by each edge p t <= q.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    auto edge = [&] (double p, double q)
    {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0)
        {
            if (r > t1)
                return false;
            t0 = juce::jmax (t0, r);
        }
        else
        {
            if (r < t0)
                return false;
            t1 = juce::jmin (t1, r);
        }
        return true;
    };
    if (! edge (-dx, a.x - area.getX()) || ! edge (dx, area.getRight() - a.x) || ! edge (-dy, a.y - area.getY())
        || ! edge (dy, area.getBottom() - a.y))
        return false;

    const Point start = a;
    if (t1 < 1.0)
        b = { start.x + t1 * dx, start.y + t1 * dy };
    if (t0 > 0.0)
        a = { start.x + t0 * dx, start.y + t0 * dy };
    return true;
}

bool clipSegmentPastOneEdge (juce::Point<double>& a, juce::Point<double>& b, const juce::Rectangle<double>& area)
{
    const double left = area.getX(), right = area.getRight(), top = area.getY(), bottom = area.getBottom();
    const auto within = [] (double v, double low, double high) { return low <= v && v <= high; };
    const bool aInside = within (a.x, left, right) && within (a.y, top, bottom);
    const bool bInside = within (b.x, left, right) && within (b.y, top, bottom);
    if (aInside == bInside)
        return false;
    const auto& outside = aInside ? b : a;
    if (! isFinite (outside))
        return false;
    // The edge the outside end lies past, as clipSegment takes it (p t <= q). With the other end
    // inside, the three other edges leave its t0 and t1 as they are, their rounded ratios included:
    // each lies at 0 or below, or at 1 or above.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double p = 0.0, q = 0.0;
    if (within (outside.y, top, bottom))
    {
        if (outside.x < left)
            p = -dx, q = a.x - left;
        else
            p = dx, q = right - a.x;
    }
    else if (within (outside.x, left, right))
    {
        if (outside.y < top)
            p = -dy, q = a.y - top;
        else
            p = dy, q = bottom - a.y;
    }
    else
    {
        return false;
    }
    clipSegmentThroughEdge (a, b, p, q);
    return true;
}

std::vector<juce::Point<double>> clipPolygon (const std::vector<juce::Point<double>>& polygon,
                                              const juce::Rectangle<double>& area)
{
    for (const auto& p : polygon)
        if (! isFinite (p))
            return {};

    // Sutherland-Hodgman, one edge of the (convex) area at a time.
    const double left = area.getX(), right = area.getRight(), top = area.getY(), bottom = area.getBottom();
    auto kept = keepSide (
        polygon, [=] (Point p) { return p.x >= left; }, [=] (Point a, Point b) { return atX (a, b, left); });
    kept = keepSide (
        kept, [=] (Point p) { return p.x <= right; }, [=] (Point a, Point b) { return atX (a, b, right); });
    kept = keepSide (
        kept, [=] (Point p) { return p.y >= top; }, [=] (Point a, Point b) { return atY (a, b, top); });
    kept = keepSide (
        kept, [=] (Point p) { return p.y <= bottom; }, [=] (Point a, Point b) { return atY (a, b, bottom); });
    return kept;
}

juce::Path clipOutline (const juce::Path& path, const juce::Rectangle<double>& area)
{
    juce::Path result;
    result.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
    std::vector<Point> polygon;
    juce::PathFlatteningIterator it (path);
    while (it.next())
    {
        if (it.subPathIndex == 0)
        {
            addPolygon (result, polygon, area);
            polygon.clear();
            polygon.push_back ({ (double) it.x1, (double) it.y1 });
        }
        polygon.push_back ({ (double) it.x2, (double) it.y2 });
    }
    addPolygon (result, polygon, area);
    return result;
}

juce::Path clipStroke (const juce::Path& path, const juce::Rectangle<double>& area)
{
    juce::Path result;
    juce::PathFlatteningIterator it (path);
    bool open = false; // the last line kept ends where the next one may go on
    bool cut = false;  // the current sub-path lost a part
    while (it.next())
    {
        if (it.subPathIndex == 0)
        {
            open = false;
            cut = false;
        }
        Point a { (double) it.x1, (double) it.y1 }, b { (double) it.x2, (double) it.y2 };
        const Point end = b;
        if (! clipSegment (a, b, area))
        {
            open = false;
            cut = true;
            continue;
        }
        if (! open || a != Point { (double) it.x1, (double) it.y1 })
            result.startNewSubPath (a.toFloat());
        result.lineTo (b.toFloat());
        open = b == end;
        cut = cut || ! open;
        if (it.closesSubPath && ! cut)
            result.closeSubPath();
    }
    return result;
}

//==================================================================================================
// Drawing.

bool clipLine (const juce::Graphics& g, juce::Line<float>& line, float thickness)
{
    return cutLine (g, line, thickness);
}

void drawLine (juce::Graphics& g, juce::Line<float> line, float thickness)
{
    if (cutLine (g, line, thickness))
        lineWithin (g, line, thickness);
}

void drawDashedLine (juce::Graphics& g, juce::Line<float> line, const float* dashLengths, int numDashLengths,
                     float thickness)
{
    if (numDashLengths <= 0 || ! cutLine (g, line, thickness))
        return;

    // juce::Graphics::drawDashedLine's steps, in its precision, each dash filled within its own bounds.
    const auto start = line.getStart();
    const auto delta = (line.getEnd() - start).toDouble();
    const double length = delta.getDistanceFromOrigin();
    if (length < 0.1)
        return;
    const double onePixel = 1.0 / length;
    int n = 0;
    for (double along = 0.0; along < 1.0;)
    {
        if (! (dashLengths[n] > 0.0f))
            return;
        const double from = along;
        along += dashLengths[n] * onePixel;
        n = (n + 1) % numDashLengths;
        if ((n & 1) != 0)
            lineWithin (g, { start + (delta * from).toFloat(), start + (delta * juce::jmin (1.0, along)).toFloat() }, thickness);
    }
}

void drawVerticalLine (juce::Graphics& g, int x, float top, float bottom)
{
    const auto area = drawableArea (g);
    if (clipAxisLine (x, top, bottom, area.getHorizontalRange(), area.getVerticalRange()))
        g.drawVerticalLine (x, top, bottom);
}

void drawHorizontalLine (juce::Graphics& g, int y, float left, float right)
{
    const auto area = drawableArea (g);
    if (clipAxisLine (y, left, right, area.getVerticalRange(), area.getHorizontalRange()))
        g.drawHorizontalLine (y, left, right);
}

void fillRect (juce::Graphics& g, juce::Rectangle<int> r)
{
    withinArea (drawableArea (g), r, [&] (auto kept) { g.fillRect (kept); });
}

void fillRect (juce::Graphics& g, juce::Rectangle<float> r)
{
    withinArea (drawableArea (g), r, [&] (auto kept) { g.fillRect (kept); });
}

void drawRect (juce::Graphics& g, juce::Rectangle<int> r, int thickness)
{
    thickness = (int) drawableThickness (g, (float) thickness);
    withinArea (drawableArea (g, thickness), r, [&] (auto kept) { g.drawRect (kept, thickness); });
}

// The shapes below are built as juce::Graphics builds them, so that they fill the same pixels.
void fillRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    withinArea (drawableArea (g, corner), r, [&] (auto kept)
    {
        juce::Path p;
        p.addRoundedRectangle (kept, corner);
        fillWithin (g, p);
    });
}

void drawRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness)
{
    thickness = drawableThickness (g, thickness);
    withinArea (drawableArea (g, corner + thickness), r, [&] (auto kept)
    {
        juce::Path p;
        p.addRoundedRectangle (kept, corner);
        strokeWithin (g, p, juce::PathStrokeType (thickness));
    });
}

void fillEllipse (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path ellipse;
    ellipse.addEllipse (r);
    fillPath (g, ellipse);
}

void drawEllipse (juce::Graphics& g, juce::Rectangle<float> r, float thickness)
{
    thickness = drawableThickness (g, thickness);
    if (! contains (drawableArea (g, thickness), asDouble (r)))
    {
        juce::Path ellipse;
        ellipse.addEllipse (r);
        strokePath (g, ellipse, juce::PathStrokeType (thickness));
        return;
    }
    // JUCE draws a circle as a ring and other ellipses as a stroke: either stays within the thickness
    // around r.
    drawWithin (g, r.expanded (thickness), [&] { g.drawEllipse (r, thickness); });
}

void fillPath (juce::Graphics& g, const juce::Path& path)
{
    const auto area = drawableArea (g);
    const auto bounds = asDouble (path.getBounds());
    if (contains (area, bounds))
        fillWithin (g, path);
    else if (mayOverlap (area, bounds))
        fillWithin (g, clipOutline (path, area));
}

void strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    juce::PathStrokeType drawn (stroke);
    drawn.setStrokeThickness (drawableThickness (g, stroke.getStrokeThickness()));
    const auto area = drawableArea (g, drawn.getStrokeThickness());
    const auto bounds = asDouble (path.getBounds());
    if (contains (area, bounds))
        strokeWithin (g, path, drawn);
    else if (mayOverlap (area, bounds))
        strokeWithin (g, clipStroke (path, area), drawn);
}

//==================================================================================================
// Text.

namespace
{
bool singleLineMayShow (juce::Graphics& g, const juce::String& text, int startX, int baselineY)
{
    const auto& font = g.getCurrentFont();
    const double height = font.getHeight();
    const auto area = drawableArea (g, height);
    // Measured only when its start lies outside: a text drawn in view pays one comparison.
    if (area.contains (Point { (double) startX, (double) baselineY }))
        return true;
    // Wide enough for any justification about startX.
    const double width = font.getStringWidthFloat (text);
    return textMayShow (area, { startX - width, baselineY - height, 2.0 * width, 2.0 * height });
}
} // namespace

void drawSingleLineText (juce::Graphics& g, const juce::String& text, int startX, int baselineY,
                         juce::Justification justification)
{
    if (singleLineMayShow (g, text, startX, baselineY))
        g.drawSingleLineText (text, startX, baselineY, justification);
}

void drawSingleLineTextOfMany (juce::Graphics& g, const juce::String& text, int startX, int baselineY)
{
    if (text.isEmpty() || ! singleLineMayShow (g, text, startX, baselineY) || startX > g.getClipBounds().getRight())
        return;
    // Laid out and drawn as juce::Graphics::drawSingleLineText does for a text justified left.
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (g.getCurrentFont(), text, (float) startX, (float) baselineY);
    arrangement.draw (g);
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
               juce::Justification justification, bool useEllipsesIfTooBig)
{
    if (textMayShow (drawableArea (g, g.getCurrentFont().getHeight()), asDouble (box)))
        g.drawText (text, box, justification, useEllipsesIfTooBig);
}

void drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
                     juce::Justification justification, int maximumNumberOfLines, float minimumHorizontalScale)
{
    if (textMayShow (drawableArea (g, g.getCurrentFont().getHeight()), asDouble (box)))
        g.drawFittedText (text, box, justification, maximumNumberOfLines, minimumHorizontalScale);
}

void drawTextLayout (juce::Graphics& g, const juce::TextLayout& layout, juce::Rectangle<float> box,
                     const juce::AffineTransform& placement)
{
    // Wherever the layout's justification puts its lines, within the box or around it.
    const auto reach = box.expanded (layout.getWidth(), layout.getHeight()).transformedBy (placement);
    if (! textMayShow (drawableArea (g), asDouble (reach)))
        return;
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (placement);
    layout.draw (g, box);
}
} // namespace ClippedPainting
