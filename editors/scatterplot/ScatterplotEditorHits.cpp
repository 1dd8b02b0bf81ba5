// ScatterplotEditor: which point or connection lies under a view position, and which the rubber band
// touches. Both read the model only: the own points first, then the shown buffers' while all buffers
// are visible.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "framework/PixelConversion.h"

#include <array>
#include <cmath>

namespace
{
/** A connection or a loop is hit within this many pixels. */
constexpr double reach = 4.0;
/** Nodes lie apart in memory: a walk over all of them asks for the one this far ahead while it tests
    the present one, so that it waits on memory far less. */
constexpr int prefetchAhead = 16;

/** The four edges of a rectangle, in the order they are tried: top, left, right, bottom. */
std::array<juce::Line<float>, 4> edgesOf (juce::Rectangle<int> r)
{
    const auto f = r.toFloat();
    return { juce::Line<float> (f.getTopLeft(), f.getTopRight()), juce::Line<float> (f.getTopLeft(), f.getBottomLeft()),
             juce::Line<float> (f.getTopRight(), f.getBottomRight()),
             juce::Line<float> (f.getBottomLeft(), f.getBottomRight()) };
}

bool pathCrossesEdges (const juce::Path& path, juce::Rectangle<int> r, float tolerance)
{
    // A path flattened lies within the hull of its points, so within their bounds: an edge clear of
    // them (by a pixel, for rounding) crosses nothing, and the path is not flattened against it.
    const auto bounds = path.getBounds().expanded (1.0f);
    for (const auto& edge : edgesOf (r))
    {
        const bool clear = juce::jmax (edge.getStartX(), edge.getEndX()) < bounds.getX()
                           || juce::jmin (edge.getStartX(), edge.getEndX()) > bounds.getRight()
                           || juce::jmax (edge.getStartY(), edge.getEndY()) < bounds.getY()
                           || juce::jmin (edge.getStartY(), edge.getEndY()) > bounds.getBottom();
        if (! clear && path.intersectsLine (edge, tolerance))
            return true;
    }
    return false;
}
} // namespace

template <typename Visit>
bool ScatterplotEditor::forEachHitList (Visit&& visit)
{
    if (visit (own))
        return true;
    if (! allBuffersVisible)
        return false;
    for (auto* buffer : shownBuffers)
    {
        if (buffer == object)
            continue;
        if (auto found = bufferModels.find (buffer); found != bufferModels.end() && visit (*found->second))
            return true;
    }
    return false;
}

//==================================================================================================
// Points.

ScatterplotEditor::Node* ScatterplotEditor::scatterplotGetNodeAt (int x, int y)
{
    finishModel();
    Node* hit = nullptr;
    forEachHitList ([&] (PointList& list) { return (hit = scatterplotGetNodeAtInBuffer (x, y, list)) != nullptr; });
    return hit;
}

ScatterplotEditor::Node* ScatterplotEditor::scatterplotGetNodeAtInBuffer (int x, int y, PointList& list)
{
    const auto at = geometry();
    const juce::Point<float> pointer ((float) x, (float) y);
    // Where the kept points' places hold the view, a point whose pixels do not reach the pointer (its
    // drawing, which covers what it is hit within) is passed by without reading its node.
    const auto* placed = &list == &own && kept.layer.getBounds().contains (x, y) ? keptPlaces() : nullptr;
    // The last point is drawn on top, so it is tried first.
    for (int i = list.nodes.size(); --i >= 0;)
    {
        if (placed != nullptr && ! (*placed)[(size_t) i].reach.contains (x, y))
            continue;
        auto* node = list.nodes.getUnchecked (i);
        if (placed == nullptr && i >= prefetchAhead)
            __builtin_prefetch (list.nodes.getUnchecked (i - prefetchAhead));
        if (! node->isFinite())
            continue;
        // The ellipse as drawn; a point smaller than 4 pixels is hit within 4 about its box's centre.
        const auto outline = drawnOutline (at, *node);
        const auto box = outline.box.withSizeKeepingCentre (juce::jmax (outline.box.getWidth(), 4.0f),
                                                            juce::jmax (outline.box.getHeight(), 4.0f));
        // Nothing further than the ellipse's half diagonal (and the tolerance) from its centre, or from
        // the centre it turns about, can be inside it; the half of its two sides together, never
        // shorter, rules most points out without a root.
        const auto c = outline.centre.toFloat();
        const float w = box.getWidth(), h = box.getHeight(), reachOut = 0.5f * std::hypot (w, h) + 2.0f;
        const float dx = std::abs (pointer.x - c.x), dy = std::abs (pointer.y - c.y), halves = 0.5f * (w + h) + 2.0f;
        if (dx > halves || dy > halves || pointer.getDistanceFrom (c) > reachOut)
            continue;
        juce::Path ellipse;
        ellipse.addEllipse (box);
        ellipse.applyTransform (outline.turn);
        if (ellipse.contains (pointer, 1.0f))
            return node;
    }
    return nullptr;
}

//==================================================================================================
// Connections.

ScatterplotEditor::Connection* ScatterplotEditor::scatterplotGetConnectionAt (int x, int y)
{
    finishModel();
    Connection* hit = nullptr;
    forEachHitList ([&] (PointList& list) { return (hit = scatterplotGetConnectionAtInBuffer (x, y, list)) != nullptr; });
    return hit;
}

ScatterplotEditor::Connection* ScatterplotEditor::scatterplotGetConnectionAtInBuffer (int x, int y, PointList& list)
{
    const auto at = geometry();
    for (auto* link : list.connections)
        if (connectionHit (at, x, y, list, *link))
            return link;
    return nullptr;
}

bool ScatterplotEditor::connectionHit (const Geometry& at, int x, int y, PointList& list, const Connection& link)
{
    const auto* start = list.find (link.from);
    const auto* end = list.find (link.to);
    if (start == nullptr || end == nullptr || ! start->isFinite() || ! end->isFinite())
        return false;

    if (start == end)
    {
        const auto c = at.position (*start).toDouble();
        const auto size = loopSize (at, *start);
        juce::Point<float> nearest;
        loopArc (c.x, c.y, size.x, size.y).getNearestPoint ({ (float) x, (float) y }, nearest);
        return nearest.getDistanceFrom ({ (float) x, (float) y }) < reach;
    }

    const auto p1 = at.position (*start).toDouble(), p2 = at.position (*end).toDouble();
    const double mx = x, my = y;
    if (mx < juce::jmin (p1.x, p2.x) - reach || mx > juce::jmax (p1.x, p2.x) + reach
        || my < juce::jmin (p1.y, p2.y) - reach || my > juce::jmax (p1.y, p2.y) + reach)
        return false;
    double d = 0.0;
    if (p1.x == p2.x)
        d = std::abs (mx - p1.x);
    else if (p1.y == p2.y)
        d = std::abs (my - p1.y);
    else
        d = std::abs ((p2.y - p1.y) * mx - (p2.x - p1.x) * my + p2.x * p1.y - p2.y * p1.x) / p1.getDistanceFrom (p2);
    return d < reach;
}

//==================================================================================================
// Rubber band.

void ScatterplotEditor::scatterplotSelectInRect (juce::Rectangle<int> r)
{
    finishModel();
    forEachHitList ([&] (PointList& list)
    {
        scatterplotSelectInRectByBuffer (r, list);
        return false;
    });
}

void ScatterplotEditor::scatterplotSelectInRectByBuffer (juce::Rectangle<int> r, PointList& list)
{
    const auto at = geometry();
    selectedNodes.reserve (selectedNodes.size() + list.nodes.size());
    // A point is held when its outline comes within a pixel of the band: while the band lies in the
    // view, the kept places, cut to the view, still meet that margin for every point held.
    const auto* placed = &list == &own && kept.layer.getBounds().contains (r) ? keptPlaces() : nullptr;
    if (placed != nullptr)
    {
        selectPlacedInRect (at, r, list, *placed);
    }
    else
    {
        const int count = list.nodes.size();
        for (int i = 0; i < count; ++i)
        {
            if (i + prefetchAhead < count)
                __builtin_prefetch (list.nodes.getUnchecked (i + prefetchAhead));
            auto* node = list.nodes.getUnchecked (i);
            if (pointInRect (at, r, *node))
                selectedNodes.add (node);
        }
    }
    for (auto* link : list.connections)
        if (connectionInRect (at, r, list, *link))
            selectedConnections.add (link);
}

void ScatterplotEditor::selectPlacedInRect (const Geometry& at, juce::Rectangle<int> r, PointList& list,
                                            const std::vector<KeptPoints::Placed>& placed)
{
    // The rows whose pixels come near the band first, so that their nodes can be asked for ahead.
    const auto near = r.expanded (2);
    auto& rows = bandRows;
    rows.clear();
    for (int i = 0; i < (int) placed.size(); ++i)
        if (placed[(size_t) i].reach.intersects (near))
            rows.push_back (i);

    // A place clear of the view's edges was not cut, so it holds the point's centre: inside the band,
    // the point is held without measuring its outline.
    const auto uncut = kept.layer.getBounds().reduced (1);
    for (size_t k = 0; k < rows.size(); ++k)
    {
        if (k + prefetchAhead < rows.size())
        {
            // A node's fields up to its selection mark may straddle two lines; the mark is written.
            const auto* ahead = reinterpret_cast<const char*> (list.nodes.getUnchecked (rows[k + prefetchAhead]));
            __builtin_prefetch (ahead, 1);
            __builtin_prefetch (ahead + 63, 1);
        }
        const auto& reach = placed[(size_t) rows[k]].reach;
        auto* node = list.nodes.getUnchecked (rows[k]);
        if ((r.contains (reach) && uncut.contains (reach)) || pointInRect (at, r, *node))
            selectedNodes.add (node);
    }
}

bool ScatterplotEditor::pointInRect (const Geometry& at, juce::Rectangle<int> r, const Node& node)
{
    if (! node.isFinite())
        return false;
    const auto c = at.position (node);
    if (r.contains (c))
        return true;

    // Otherwise its unrotated outline must cross an edge; an ellipse that holds the whole band does not.
    const auto size = pixelSize (at, node);
    const double w = size.a != 0.0 ? size.a : 4.0, h = size.b != 0.0 ? size.b : 4.0;
    const juce::Rectangle<double> box (c.x - 0.5 * w, c.y - 0.5 * h, w, h);
    if (! box.intersects (r.toDouble().expanded (1.0)))
        return false;
    juce::Path ellipse;
    ellipse.addEllipse (box.toFloat());
    return pathCrossesEdges (ellipse, r, 1.0f);
}

bool ScatterplotEditor::connectionInRect (const Geometry& at, juce::Rectangle<int> r, PointList& list,
                                          const Connection& link)
{
    const auto* start = list.find (link.from);
    const auto* end = list.find (link.to);
    if (start == nullptr || end == nullptr || ! start->isFinite() || ! end->isFinite())
        return false;

    if (start != end)
    {
        const auto p1 = at.position (*start), p2 = at.position (*end);
        auto inClosed = [&] (juce::Point<int> p)
        { return r.getX() <= p.x && p.x <= r.getRight() && r.getY() <= p.y && p.y <= r.getBottom(); };
        if (inClosed (p1) || inClosed (p2))
            return true;
        const juce::Line<float> segment (p1.toFloat(), p2.toFloat());
        for (const auto& edge : edgesOf (r))
            if (segment.intersects (edge))
                return true;
        return false;
    }

    const auto c = at.position (*start).toDouble();
    const auto size = pixelSize (at, *start);
    const double w = size.a, h = size.b;
    const juce::Point<int> corner (PixelConversion::toPixel (c.x - w / 2), PixelConversion::toPixel (c.y - h / 2));
    if (r.contains (corner))
        return true;
    return pathCrossesEdges (loopArc (c.x, c.y, w, h), r, juce::Path::defaultToleranceForTesting);
}
