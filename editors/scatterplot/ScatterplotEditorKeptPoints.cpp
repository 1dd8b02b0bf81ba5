// ScatterplotEditor: the points' layer kept from one full drawing to the next picture. A drag writes
// one row; drawing every point again for it costs the whole view, while only the pixels the row's
// point left and those it took can change. Those are cleared in the kept layer and filled again from
// every point that reaches them, drawn as a full drawing draws them (in order, or from the topmost
// down past those hidden; in the same way, sprites or masks, since the rows kept their looks; and how
// a sprite or a mask draws a point does not depend on where it stands), so the layer is the one a full
// drawing would make, to the byte. The picture is then drawn as a full drawing ends it: the
// background, the layer, the labels (thinned over the whole view, so drawn whole), the view's name and
// bounds. Each point's place in the layer, kept beside it, also lets a press or a band pass by the
// points far from it without reading their nodes.
//
// The kept layer stands for the picture only while nothing else changed: the picture's dirty mark,
// which every other change sets, is cleared once the rows are drawn into the layer, and the picture
// is dropped so that the next paint makes it again; a paint that finds the mark set, or the view
// mapped otherwise, draws everything.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "framework/PixelConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/** Rows written at once that are drawn again in the kept layer, at most; more are drawn whole. */
constexpr int maxKeptRows = 64;
/** Pixels around a point's box that its drawing may reach: the sprites' padding and a mask's side
    rounded up, with the rounding of the box's corner. */
constexpr double pointMargin = 6.0;
/** Pixels around a point's centre that its marker may reach, glyphs included. */
constexpr double markerReach = 14.0;
/** Nodes lie apart in memory: the walk asks for the one this far ahead. */
constexpr int walkAhead = 16;
} // namespace

ScatterplotEditor::Frame ScatterplotEditor::currentFrame()
{
    return { getWidth(), getHeight(), isVerticalOrientation(), container->getDomainMin(), container->getDomainRange(),
             viewMin, viewRange };
}

juce::Rectangle<int> ScatterplotEditor::pointReach (juce::Point<double> p, juce::Point<double> size, const Node& node)
{
    double rx = 0.5 * size.x + pointMargin, ry = 0.5 * size.y + pointMargin;
    // A turned point lies within the circle about its box.
    if (node.angle() != 0.0)
        rx = ry = 0.5 * std::hypot (size.x, size.y) + pointMargin;
    if (node.type() != marker_none)
    {
        rx = juce::jmax (rx, markerReach);
        ry = juce::jmax (ry, markerReach);
    }
    const juce::Rectangle<double> reach (p.x - rx, p.y - ry, 2.0 * rx, 2.0 * ry);
    return reach.getIntersection (kept.layer.getBounds().toDouble()).getSmallestIntegerContainer();
}

void ScatterplotEditor::paintEditor (juce::Graphics& g)
{
    const bool fromKept = kept.pending && kept.valid && ! pictures.backgroundDirty && kept.frame == currentFrame()
                          && g.getClipBounds() == kept.layer.getBounds();
    kept.pending = false;
    if (fromKept)
    {
        ++kept.pictures;
        drawPictureOverKeptPoints (g);
        return;
    }
    VopaEditor::paintEditor (g);
    keepPoints (g.getClipBounds());
}

void ScatterplotEditor::keepPoints (juce::Rectangle<int> drawn)
{
    kept.valid = false;
    // Kept where the points' layer holds the object's own points alone, in their own colours, no size
    // left without a mask by the order the points came in.
    if (allBuffersVisible || pointsByCoverage || own.nodes.isEmpty() || ! own.connections.isEmpty() || drawn.isEmpty()
        || pointLayer.getBounds() != drawn || pointScratch.masksUsed >= ScatterplotPointSprites::maxMasks)
        return;
    const int buffer = own.bufferIndex;
    if (inactiveBufferIndices.contains (buffer) || (foremostVisibleBuffer >= 0 && buffer != foremostVisibleBuffer))
        return;
    // The layer the next drawing clears is the one kept before.
    std::swap (kept.layer, pointLayer);
    kept.placed.clear();
    kept.frame = currentFrame();
    kept.manyLooks = pointsHadManyLooks;
    kept.valid = true;
}

bool ScatterplotEditor::keptPointsShowRows (int first, int last)
{
    kept.area.clear();
    kept.written.clear();
    if (! kept.valid || pictures.backgroundDirty || ! visible || first < 0 || last < first
        || last - first >= maxKeptRows || last >= own.nodes.size() || ! (kept.frame == currentFrame()))
        return false;
    const auto at = geometry();
    for (int i = first; i <= last; ++i)
    {
        kept.written.push_back (placeOf (at, *own.nodes.getUnchecked (i)));
        kept.area.add (kept.written.back().reach);
    }
    return true;
}

bool ScatterplotEditor::redrawRowsInKeptPoints (int first, int last)
{
    kept.valid = false;
    if (last >= own.nodes.size() || ! own.connections.isEmpty() || ! (kept.frame == currentFrame()))
        return false;
    const auto at = geometry();
    // How the points are drawn (sprites or masks, which sizes get a mask) follows the looks of all
    // those in sight: rows that kept their look and stayed in sight leave it as it was.
    for (int i = first; i <= last; ++i)
    {
        const auto now = placeOf (at, *own.nodes.getUnchecked (i));
        if (! now.looksAlike (kept.written[(size_t) (i - first)]))
            return false;
        kept.area.add (now.reach);
    }
    kept.area.clipTo (kept.layer.getBounds());
    if (kept.area.isEmpty())
        return kept.valid = true;

    // Where each point stands and what it may change, kept while the layer is: other rows do not move
    // meanwhile.
    auto& placed = kept.placed;
    const int count = own.nodes.size();
    if ((int) placed.size() != count)
        placeKeptPoints();
    else
        for (int i = first; i <= last; ++i)
            placed[(size_t) i] = placeOf (at, *own.nodes.getUnchecked (i));
    auto& chosen = kept.chosen;
    chosen.clear();
    const auto bounds = kept.area.getBounds();
    for (int i = 0; i < count; ++i)
    {
        const auto& e = placed[(size_t) i];
        if (e.inSight && e.reach.intersects (bounds) && kept.area.intersectsRectangle (e.reach))
            chosen.push_back (i);
    }

    // From the topmost down every point goes through a sprite or a mask, which blend the same pixels
    // wherever their corner lies: the layer need hold the area alone. Points too large for a mask are
    // placed as a full drawing places them over the whole layer, from the top, or else in order.
    const bool overArea = drawKeptInto (kept.redrawnArea, bounds, at, true);
    const bool large = std::any_of (chosen.begin(), chosen.end(), [&] (int i)
    {
        const auto& e = placed[(size_t) i];
        return ! (e.w <= ScatterplotPointSprites::maxMaskSide && e.h <= ScatterplotPointSprites::maxMaskSide);
    });
    if (! overArea && ! (large && drawKeptInto (kept.redrawn, kept.layer.getBounds(), at, true)))
        drawKeptInto (kept.redrawn, kept.layer.getBounds(), at, false);
    const auto& redrawn = overArea ? kept.redrawnArea : kept.redrawn;
    const auto origin = overArea ? bounds.getPosition() : juce::Point<int>();
    const juce::Image::BitmapData from (redrawn, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (kept.layer, juce::Image::BitmapData::writeOnly);
    for (const auto& r : kept.area)
        for (int y = r.getY(); y < r.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (r.getX(), y), from.getPixelPointer (r.getX() - origin.x, y - origin.y),
                         (size_t) r.getWidth() * (size_t) from.pixelStride);
    return kept.valid = true;
}

ScatterplotEditor::KeptPoints::Placed ScatterplotEditor::placeOf (const Geometry& at, const Node& node)
{
    KeptPoints::Placed e;
    if (! node.isFinite())
        return e;
    // As a drawing places a point and finds it in sight.
    const auto p = at.position (node);
    const auto size = drawnSize (at, node);
    const int w = PixelConversion::toPixel (size.x), h = PixelConversion::toPixel (size.y);
    const auto corner = drawnCorner (p, size);
    e.left = corner.x;
    e.top = corner.y;
    e.inSight = boxInSight (e.left, e.top, w, h, getWidth(), getHeight());
    e.w = (float) size.x;
    e.h = (float) size.y;
    // The kept points are the own list's.
    e.fill = own.colours.fill (node.index()).getARGB();
    e.edge = own.colours.edge (node.index()).getARGB();
    e.direct = node.angle() != 0.0 || node.type() != marker_none;
    // A point drawn smaller than its size (far beyond the view) may be hit or held by a band anywhere.
    const auto raw = pixelSize (at, node);
    e.reach = raw.a > size.x || raw.b > size.y ? kept.layer.getBounds() : pointReach (p.toDouble(), size, node);
    return e;
}

void ScatterplotEditor::placeKeptPoints()
{
    const auto at = geometry();
    auto& placed = kept.placed;
    const int count = own.nodes.size();
    placed.clear();
    placed.reserve ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        if (i + walkAhead < count)
            __builtin_prefetch (own.nodes.getUnchecked (i + walkAhead));
        placed.push_back (placeOf (at, *own.nodes.getUnchecked (i)));
    }
}

const std::vector<ScatterplotEditor::KeptPoints::Placed>* ScatterplotEditor::keptPlaces()
{
    // Only while the model is the one the layer shows: any other change marks the picture.
    if (! kept.valid || pictures.backgroundDirty || own.nodes.isEmpty() || ! (kept.frame == currentFrame()))
        return nullptr;
    if ((int) kept.placed.size() != own.nodes.size())
        placeKeptPoints();
    return &kept.placed;
}

bool ScatterplotEditor::drawKeptInto (juce::Image& layer, juce::Rectangle<int> bounds, const Geometry& at, bool fromTop)
{
    if (layer.getBounds() != bounds.withZeroOrigin())
        layer = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
    else
        layer.clear (layer.getBounds());
    ScatterplotPointSprites sprites (layer, kept.scratch, kept.manyLooks);
    if (fromTop)
    {
        // As drawPointsFromTop: the same pixels as in order, those hidden passed by; points drawn
        // directly, and more sizes than masks, need the order.
        sprites.startFromTop (kept.manyLooks);
        for (auto k = kept.chosen.rbegin(); k != kept.chosen.rend(); ++k)
        {
            const auto& e = kept.placed[(size_t) *k];
            const int left = e.left - bounds.getX(), top = e.top - bounds.getY();
            if (e.direct || ! sprites.countSize (e.w, e.h))
                return false;
            // JUCE's drawing of a point too large for a mask varies with where it stands: only a layer
            // from the view's corner places it as the full drawing does.
            if (! bounds.getPosition().isOrigin()
                && ! (e.w <= ScatterplotPointSprites::maxMaskSide && e.h <= ScatterplotPointSprites::maxMaskSide))
            {
                if (! sprites.isHidden (left, top, e.w, e.h))
                    return false;
                continue;
            }
            // drawUnder passes a hidden point by itself.
            if (! sprites.drawUnder (left, top, e.w, e.h, juce::Colour (e.fill), juce::Colour (e.edge)))
                return false;
        }
        sprites.finish();
        return true;
    }

    // As drawPointsInOrder draws each point.
    for (const int i : kept.chosen)
    {
        const auto& e = kept.placed[(size_t) i];
        const auto fill = juce::Colour (e.fill), edge = juce::Colour (e.edge);
        if (! e.direct)
        {
            sprites.draw (e.left, e.top, e.w, e.h, fill, edge);
            continue;
        }
        const auto& node = *own.nodes.getUnchecked (i);
        const auto p = at.position (node);
        if (node.angle() == 0.0)
            sprites.draw (e.left, e.top, e.w, e.h, fill, edge);
        else
            drawRotatedPoint (sprites.graphics(), node, { e.left, e.top }, drawnSize (at, node), p, fill, edge);
        if (node.type() != marker_none)
            drawMarkerType (sprites.graphics(), p.x, p.y, node.type());
    }
    sprites.finish();
    return true;
}

void ScatterplotEditor::showKeptPoints()
{
    pictures.backgroundDirty = false;
    pictures.backgroundImage = {};
    pictures.tiles.clear();
    pictures.standIn = {};
    kept.pending = true;
}

void ScatterplotEditor::drawPictureOverKeptPoints (juce::Graphics& g)
{
    // The sequence of VopaEditor::paintEditor and drawScatterplotView, the points taken from the layer.
    paintEditorBackground (g);
    const auto clip = g.getClipBounds();
    g.drawImageAt (kept.layer, clip.getX(), clip.getY());
    if (own.labels.labelled() > 0)
        drawLabels (g, own, geometry(), clip.getPosition());
    drawViewName (g);
    drawViewBounds (g);
}
