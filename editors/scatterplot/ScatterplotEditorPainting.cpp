// ScatterplotEditor: the paint sequence, the background and foreground passes, and the drawing of the
// model: points as filled and outlined ellipses with markers, connections as styled lines or loops
// with arrow heads, labels at nine placements; the colours derived from the view's own.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "editors/scatterplot/ScatterplotPointSprites.h"
#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

using P = ScatterplotParameters;

namespace
{
/** A label anchored further out than this is out of sight whatever its text. */
constexpr int labelReach = 1000000;
/** Line thicknesses the rasteriser is given, at most. */
constexpr int maxThickness = 1000;

struct MarkerFigure
{
    int count;
    juce::Point<float> points[6];
};

// Chains of one-pixel lines around the marker's centre, y growing downward; [0] horizontal, [1] vertical.
const MarkerFigure diamond[2] = { { 5, { { -3, 0 }, { 0, -4 }, { 3, 0 }, { 0, 4 }, { -3, 0 } } },
                                  { 5, { { -4, 0 }, { 0, -3 }, { 4, 0 }, { 0, 3 }, { -4, 0 } } } };
const MarkerFigure chevronUp { 3, { { -3, 2 }, { 0, -3 }, { 3, 2 } } };
const MarkerFigure chevronDown { 3, { { -3, -2 }, { 0, 3 }, { 3, -2 } } };
const MarkerFigure chevronRight { 3, { { -2, -3 }, { 3, 0 }, { -2, 3 } } };
const MarkerFigure chevronLeft { 3, { { 2, -3 }, { -3, 0 }, { 2, 3 } } };
const MarkerFigure starFive { 6, { { -3, 3 }, { 0, -5 }, { 3, 3 }, { -4, -2 }, { 4, -2 }, { -3, 3 } } };
const MarkerFigure starSixFirst { 4, { { -3, 3 }, { 0, -4 }, { 3, 3 }, { -3, 3 } } };
const MarkerFigure starSixSecond { 4, { { -3, -2 }, { 3, -2 }, { 0, 5 }, { -3, -2 } } };

/** The distinct looks of unrotated points, counted until there are more than there may be sprites. */
class LookCount
{
public:
    using Key = ScatterplotPointSprites::Key;

    /** Whether there are more looks than sprites, with this one. */
    bool add (const Key& key)
    {
        if (many || (last != nullptr && *last == key))
            return many;
        last = &*looks.insert (key).first;
        return many = (int) looks.size() > ScatterplotPointSprites::maxSprites;
    }

    bool isMany() const { return many; }

private:
    std::unordered_set<Key, Key::Hash> looks;
    const Key* last = nullptr;
    bool many = false;
};

void drawFigure (juce::Graphics& g, float cx, float cy, const MarkerFigure& figure)
{
    for (int i = 1; i < figure.count; ++i)
        g.drawLine (cx + figure.points[i - 1].x, cy + figure.points[i - 1].y, cx + figure.points[i].x,
                    cy + figure.points[i].y);
}

} // namespace

//==================================================================================================
// The paint sequence.

void ScatterplotEditor::paint (juce::Graphics& g)
{
    // During a rubber band or a move the last picture stays; only the feedback is drawn over it.
    drawPictures (g, pictures.backgroundDirty && ! gesture.selecting && ! gesture.movingSelection);
    if (! selectedNodes.isEmpty() || ! selectedConnections.isEmpty())
        drawSelection (g);
    if (foremost && ! container->isLayoutSuperposed() && container->isForemostSelectionVisible())
    {
        g.setColour (backgroundColour.contrasting (0.2f));
        g.drawRect (getLocalBounds(), 2);
    }
    if (isHighlighted() && ! container->isHighlightDisplayOptimized())
        drawHighlight (g);
    drawFeedback (g);
    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void ScatterplotEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

void ScatterplotEditor::paintEditorBackground (juce::Graphics& g)
{
    // Every picture of the view begins here.
    pictureFrame = currentFrame();
    // Stacked views show through a transparent background.
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
    drawRangeRulerGrid (g);
}

void ScatterplotEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    if (objectToPaint == object)
    {
        drawScatterplotView (g, sampledPoints != nullptr ? *sampledPoints : own);
        return;
    }
    if (auto found = bufferModels.find (objectToPaint); found != bufferModels.end())
        drawScatterplotView (g, *found->second);
}

void ScatterplotEditor::backgroundColorChanged()
{
    brighterBackgroundColor = backgroundColour.brighter (0.2f);
    darkerBackgroundColor = backgroundColour.darker (0.2f);
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void ScatterplotEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    updateDefaultColors();
    updateColorsInScatterplotModel();
}

//==================================================================================================
// The model.

void ScatterplotEditor::drawScatterplotView (juce::Graphics& g, PointList& list)
{
    if (list.nodes.isEmpty())
        return;
    const auto at = geometry();
    const auto origin = g.getClipBounds().getPosition();
    drawPoints (g, list, at, origin);
    for (auto* link : list.connections)
        drawScatterplotPointLine (g, list, *link, at, origin);
    if (list.labels.labelled() > 0)
        drawLabels (g, list, at, origin);
}

void ScatterplotEditor::drawLabels (juce::Graphics& g, PointList& list, const Geometry& at, juce::Point<int> origin)
{
    // More labels anchored in the view than cells of a few words' size over it could not be read: then
    // only the topmost label anchored in each cell is drawn, and none anchored outside the view.
    const int cellHeight = juce::jmax (4, 2 * (int) labelFont.getHeight()), cellWidth = 3 * cellHeight;
    const int vw = getWidth(), vh = getHeight();
    const int across = vw / cellWidth + 1, down = vh / cellHeight + 1;
    auto anchoredInView = [&] (const Node& node)
    {
        const auto p = at.position (node);
        return list.labels.hasText (node.index()) && node.isFinite() && p.x >= 0 && p.x < vw && p.y >= 0 && p.y < vh;
    };
    int labelled = 0;
    for (auto* node : list.nodes)
        if (anchoredInView (*node) && ++labelled > across * down)
            break;
    if (labelled <= across * down)
    {
        const bool many = list.labels.labelled() > ClippedPainting::arrangementsKept;
        for (auto* node : list.nodes)
            if (list.labels.hasText (node->index()) && node->isFinite())
            {
                const auto p = at.position (*node) + origin;
                drawScatterplotPointLabel (g, at, p.x, p.y, list, node->index(), many);
            }
        return;
    }

    std::vector<char> taken ((size_t) (across * down), 0);
    std::vector<const Node*> shown;
    // Once every cell over the view has its label, no label below can show.
    const int cellsInView = ((vw + cellWidth - 1) / cellWidth) * ((vh + cellHeight - 1) / cellHeight);
    for (int i = list.nodes.size(); --i >= 0 && (int) shown.size() < cellsInView;)
    {
        const auto* node = list.nodes.getUnchecked (i);
        if (! anchoredInView (*node))
            continue;
        const auto p = at.position (*node);
        auto& cell = taken[(size_t) ((p.y / cellHeight) * across + p.x / cellWidth)];
        if (cell == 0)
        {
            cell = 1;
            shown.push_back (node);
        }
    }
    const bool many = (int) shown.size() > ClippedPainting::arrangementsKept;
    for (auto k = shown.rbegin(); k != shown.rend(); ++k)
    {
        const auto p = at.position (**k) + origin;
        drawScatterplotPointLabel (g, at, p.x, p.y, list, (*k)->index(), many);
    }
}

void ScatterplotEditor::drawPoints (juce::Graphics& g, PointList& list, const Geometry& at, juce::Point<int> origin)
{
    // The points go into a layer over the context's clip (whose origin the positions already carry),
    // which is then drawn at once: alike points are blended from one drawing of each.
    const auto clip = g.getClipBounds();
    if (clip.isEmpty())
        return;
    auto& layer = pointLayer;
    if (! layer.isValid() || layer.getWidth() != clip.getWidth() || layer.getHeight() != clip.getHeight())
        layer = juce::Image (juce::Image::ARGB, clip.getWidth(), clip.getHeight(), true, juce::SoftwareImageType());
    else
        layer.clear (layer.getBounds());
    pointsByCoverage = drawPointsByCoverage (list, at, origin, clip.getPosition());
    if (! pointsByCoverage)
    {
        // Where most points were hidden the last time, they are drawn from the topmost down, which
        // passes by those hidden before working out their looks; otherwise looking for what is hidden
        // costs more than it spares.
        // Large points drawn in order cost their area: once they have covered the layer a few times
        // over, they are drawn from the top too.
        ScatterplotPointSprites sprites (layer, pointScratch);
        int shown = 0;
        const auto from = clip.getPosition();
        if (! (pointsMostlyHidden && drawPointsFromTop (sprites, list, at, origin, from, shown))
            && ! drawPointsInOrder (sprites, list, at, origin, from, shown, ! pointsMostlyHidden))
        {
            layer.clear (layer.getBounds());
            if (! drawPointsFromTop (sprites, list, at, origin, from, shown))
                drawPointsInOrder (sprites, list, at, origin, from, shown, false);
        }
        sprites.finish();
        pointsMostlyHidden = sprites.hiddenCount() > shown / 2;
    }
    g.drawImageAt (layer, clip.getX(), clip.getY());
}

template <typename Visit>
bool ScatterplotEditor::forEachPointInSight (PointList& list, const Geometry& at, juce::Point<int> origin,
                                             juce::Point<int> layerOrigin, bool fromTop, Visit&& visit)
{
    const bool inactive = inactiveBufferIndices.contains (list.bufferIndex);
    const bool dimmedList = inactive || (foremostVisibleBuffer >= 0 && list.bufferIndex != foremostVisibleBuffer);
    const float alpha = 1.0f - buffersOpacity;
    const int vw = getWidth(), vh = getHeight();
    // Neighbouring rows mostly share their size and colours: each is worked out once for a run of them.
    double lastWidth = 0.0, lastHeight = 0.0;
    juce::Point<double> size;
    int w = 0, h = 0;
    bool sized = false;
    uint32_t lastFill = 0, lastEdge = 0;
    juce::Colour fill, edge;
    bool coloured = false;
    const int count = list.nodes.size();
    // The nodes lie side by side, walked in their order or against it: nothing to fetch ahead.
    for (int k = 0; k < count; ++k)
    {
        const auto* node = list.nodes.getUnchecked (fromTop ? count - 1 - k : k);
        if (! node->isFinite())
            continue;
        const auto place = node->place();
        const auto p = at.position (place) + origin;
        if (! sized || place.width != lastWidth || place.height != lastHeight)
        {
            size = drawnSize (at, *node);
            w = PixelConversion::toPixel (size.x);
            h = PixelConversion::toPixel (size.y);
            lastWidth = place.width;
            lastHeight = place.height;
            sized = true;
        }
        const auto corner = drawnCorner (p, size);
        if (! boxInSight (corner.x, corner.y, w, h, vw, vh))
            continue;

        const int row = fromTop ? count - 1 - k : k;
        const auto ownFill = list.colours.fill (row), ownEdge = list.colours.edge (row);
        if (dimmedList)
        {
            fill = inactive && auxiliaryFlag ? auxiliaryColour.withAlpha (alpha) : ownFill.withAlpha (alpha);
            edge = inactive && auxiliaryFlag ? auxiliaryColour.withAlpha (alpha) : ownEdge.withAlpha (alpha);
            coloured = false;
        }
        else if (! coloured || ownFill.getARGB() != lastFill || ownEdge.getARGB() != lastEdge)
        {
            fill = ownFill;
            edge = ownEdge;
            lastFill = fill.getARGB();
            lastEdge = edge.getARGB();
            coloured = true;
        }
        if (! visit (PointDraw { node, p - layerOrigin, corner - layerOrigin, size, fill, edge,
                                 node->angle() != 0.0, node->type(), fromTop ? count - 1 - k : k }))
            return false;
    }
    return true;
}

bool ScatterplotEditor::drawPointsByCoverage (PointList& list, const Geometry& at, juce::Point<int> origin,
                                              juce::Point<int> layerOrigin)
{
    // Only where translucent points crowd the layer, which blended one after another cost their areas,
    // and where their looks compose in any order: one colour, unrotated, no marker.
    const int width = pointLayer.getWidth(), height = pointLayer.getHeight();
    const int64_t layerArea = (int64_t) width * height, crowded = 4 * layerArea;
    std::optional<uint32_t> colour;
    auto composes = [&] (const PointDraw& d)
    {
        if (d.turned || d.marker != marker_none)
            return false;
        const auto fill = d.fill.getARGB(), edge = d.edge.getARGB();
        const bool filled = (fill >> 24) != 0, edged = (edge >> 24) != 0;
        if (filled && edged && ((fill ^ edge) & 0xffffffu) != 0)
            return false;
        if (! filled && ! edged)
            return true;
        const uint32_t rgb = (filled ? fill : edge) & 0xffffffu;
        if (! colour)
            colour = rgb;
        return *colour == rgb;
    };
    // Walked from the top until they are known to be crowded, or known not to be: mostly opaque, or
    // covering the layer with opaque ones.
    int64_t translucent = 0, opaque = 0;
    int translucentPoints = 0, opaquePoints = 0;
    forEachPointInSight (list, at, origin, layerOrigin, true, [&] (const PointDraw& d)
    {
        if (! composes (d))
            return false;
        const double right = juce::jmin ((double) width, d.corner.x + d.size.x);
        const double bottom = juce::jmin ((double) height, d.corner.y + d.size.y);
        const int64_t area = (int64_t) (juce::jmax (0.0, right - juce::jmax (0, d.corner.x))
                                        * juce::jmax (0.0, bottom - juce::jmax (0, d.corner.y)));
        if (d.fill.getAlpha() < 255)
        {
            translucent += area;
            ++translucentPoints;
        }
        else
        {
            opaque += area;
            ++opaquePoints;
        }
        return translucent < crowded && opaque <= layerArea && opaquePoints <= 2 * translucentPoints + 64;
    });
    if (translucent < crowded)
        return false;

    // What lies below a layer made opaque shows nowhere, whatever it is.
    pointCoverage.start (width, height);
    bool composed = true;
    forEachPointInSight (list, at, origin, layerOrigin, true, [&] (const PointDraw& d)
    {
        composed = composes (d);
        if (composed)
            pointCoverage.add ((float) d.corner.x, (float) d.corner.y, (float) d.size.x, (float) d.size.y,
                               d.fill.getFloatAlpha(), d.edge.getFloatAlpha());
        return composed && ! pointCoverage.opaque();
    });
    if (! composed)
        return false;
    // Points none of which shows leave every pixel clear, whatever the colour.
    pointCoverage.finish (pointLayer, juce::Colour (colour.value_or (0u) | 0xff000000u));
    return true;
}

bool ScatterplotEditor::drawPointsFromTop (ScatterplotPointSprites& sprites, PointList& list, const Geometry& at,
                                           juce::Point<int> origin, juce::Point<int> layerOrigin, int& inSight)
{
    // Drawn as in order, to the byte: through masks when there are more looks than sprites (guessed as
    // the last drawing had them, and drawn again when the guess was wrong), and not at all where the
    // order would choose something (more sizes than masks) or where a point is drawn directly (rotated,
    // with a marker, too large) and not hidden.
    for (const bool many : { pointsHadManyLooks, ! pointsHadManyLooks })
    {
        sprites.startFromTop (many);
        LookCount looks;
        inSight = 0;
        const bool drawn = forEachPointInSight (list, at, origin, layerOrigin, true, [&] (const PointDraw& d)
        {
            ++inSight;
            const float w = (float) d.size.x, h = (float) d.size.y;
            if (d.turned || d.marker != marker_none || ! sprites.countSize (w, h))
                return false;
            if (looks.add ({ w, h, d.fill.getARGB(), d.edge.getARGB() }) && ! many)
                return false;
            return sprites.drawUnder (d.corner.x, d.corner.y, w, h, d.fill, d.edge);
        });
        if (drawn && looks.isMany() == many)
            return true;
        if (looks.isMany() == many)
            break;
        pointsHadManyLooks = ! many;
    }
    return false;
}

namespace
{
bool stopOverSettled = true;
}

bool ScatterplotEditor::stopOverSettledLayer (bool stop)
{
    const bool was = stopOverSettled;
    stopOverSettled = stop;
    return was;
}

bool ScatterplotEditor::drawPointsInOrder (ScatterplotPointSprites& sprites, PointList& list, const Geometry& at,
                                           juce::Point<int> origin, juce::Point<int> layerOrigin, int& inSight,
                                           bool mayGiveUp)
{
    constexpr int layers = 4;
    const int64_t crowded = layers * (int64_t) pointLayer.getWidth() * pointLayer.getHeight();
    bool gaveUp = false;
    // How many looks the unrotated points have chooses how they are drawn: drawn as they are walked,
    // guessed as the last drawing had them, and drawn again where the guess was wrong.
    for (const bool many : { pointsHadManyLooks, ! pointsHadManyLooks })
    {
        sprites.startInOrder (many);
        LookCount looks;
        inSight = 0;
        PointDraw previous {};
        bool alike = false; // the point before was drawn the same way, and may be blended again
        // Once no blend of the look can change a pixel, the points left, all of that look and drawn as
        // it is, draw nothing: the walk stops, and only its count is finished where it matters.
        bool rest = false;
        int lookAgainFrom = stopOverSettled ? 0 : std::numeric_limits<int>::max();
        bool untilMany = false; // the points left may add looks enough to be many: looked at again once they are
        // The first node from the point's on that could be drawn otherwise than it (turned, with a marker,
        // in other colours, or adding looks until they are many), -1 for none; with sizesPass, also the
        // first whose size the sprites cannot tell passes by.
        auto firstUnlike = [&] (const PointDraw& d, bool sizesPass)
        {
            const auto& colours = list.colours;
            const auto fill = colours.fill (d.position).getARGB(), edge = colours.edge (d.position).getARGB();
            const auto fillPixel = d.fill.getPixelARGB(), edgePixel = d.edge.getPixelARGB();
            // The looks copied only while they are few: once many, no size adds one.
            std::optional<LookCount> more;
            if (! looks.isMany())
                more = looks;
            auto lastWidth = std::numeric_limits<double>::quiet_NaN(), lastHeight = lastWidth;
            for (int i = d.position; i < list.nodes.size(); ++i)
            {
                const auto* node = list.nodes.getUnchecked (i);
                if (! node->isFinite())
                    continue;
                if (node->angle() != 0.0 || node->type() != marker_none || colours.fill (i).getARGB() != fill
                    || colours.edge (i).getARGB() != edge)
                    return i;
                const auto place = node->place();
                const bool newSize = place.width != lastWidth || place.height != lastHeight;
                if (newSize && (sizesPass || (more && ! more->isMany())))
                {
                    lastWidth = place.width;
                    lastHeight = place.height;
                    const auto size = drawnSize (at, *node);
                    if (sizesPass && ! sprites.passesSettled ((float) size.x, (float) size.y, fillPixel, edgePixel))
                        return i;
                    if (more && ! more->isMany() && more->add ({ (float) size.x, (float) size.y, d.fill.getARGB(), d.edge.getARGB() }))
                    {
                        untilMany = true;
                        return std::numeric_limits<int>::max() - 1;
                    }
                }
            }
            return -1;
        };
        const bool walked = forEachPointInSight (list, at, origin, layerOrigin, false, [&] (const PointDraw& d)
        {
            ++inSight;
            if (! d.turned && looks.add ({ (float) d.size.x, (float) d.size.y, d.fill.getARGB(), d.edge.getARGB() })
                && ! many)
                return false;
            if (untilMany && looks.isMany())
            {
                untilMany = false;
                lookAgainFrom = d.position;
            }
            // Asked every few points: a few more drawn over a settled layer cost less than asking at each.
            // Or, where the layer is past what the points drawn directly blend, once each point left is
            // known to change nothing, size by size (its mask's blends past the layer's least).
            const bool asked = (inSight & 63) == 0 && d.position >= lookAgainFrom && ! d.turned && d.marker == marker_none;
            if (const bool settled = asked && sprites.settledFor (d.fill, d.edge);
                settled || (asked && sprites.settledForDirect (d.fill, d.edge)))
            {
                const int unlike = firstUnlike (d, ! settled);
                if (unlike < 0)
                {
                    rest = true;
                    return false;
                }
                lookAgainFrom = unlike + 1;
            }
            if (! d.turned)
            {
                if (alike && d.size == previous.size && d.fill == previous.fill && d.edge == previous.edge)
                    sprites.drawAgain (d.corner.x, d.corner.y);
                else
                    sprites.draw (d.corner.x, d.corner.y, (float) d.size.x, (float) d.size.y, d.fill, d.edge);
                previous = d;
                alike = true;
            }
            else
            {
                drawRotatedPoint (sprites.graphics(), *d.node, d.corner, d.size, d.centre, d.fill, d.edge);
                alike = false;
            }
            if (d.marker != marker_none)
            {
                drawMarkerType (sprites.graphics(), d.centre.x, d.centre.y, d.marker);
                alike = false;
            }
            gaveUp = mayGiveUp && sprites.directPixels() > crowded;
            return ! gaveUp;
        });
        if (gaveUp)
            return false;
        const bool drawn = walked || rest;
        if (rest)
        {
            // The points in sight count only against those found hidden (the points passed by add none).
            sprites.finish();
            if (sprites.hiddenCount() > inSight / 2)
            {
                inSight = 0;
                forEachPointInSight (list, at, origin, layerOrigin, false, [&] (const PointDraw&) { return ++inSight > 0; });
            }
        }
        pointsHadManyLooks = looks.isMany();
        if (drawn && pointsHadManyLooks == many)
            return true;
        pointLayer.clear (pointLayer.getBounds());
    }
    return true;
}

void ScatterplotEditor::drawRotatedPoint (juce::Graphics& g, const Node& node, juce::Point<int> corner,
                                          juce::Point<double> size, juce::Point<int> centre, juce::Colour fill,
                                          juce::Colour edge)
{
    juce::Path ellipse;
    ellipse.addEllipse ((float) corner.x, (float) corner.y, (float) size.x, (float) size.y);
    const auto turn = rotationAbout (node.angle(), (float) centre.x, (float) centre.y);
    g.setColour (fill);
    g.fillPath (ellipse, turn);
    g.setColour (edge);
    g.strokePath (ellipse, juce::PathStrokeType (1.0f), turn);
}

void ScatterplotEditor::drawMarkerType (juce::Graphics& g, double cx, double cy, int type)
{
    static const char* const glyphs[] = { "+", "o", "*", ".", "x" };
    g.setColour (foregroundColour);
    const auto x = (float) cx, y = (float) cy;
    const int turned = isVerticalOrientation() ? 1 : 0;
    switch (type)
    {
        case marker_plus:
        case marker_circle:
        case marker_star:
        case marker_dot:
        case marker_cross:
        {
            // Measured where painting runs: on the message thread, or under its lock.
            const juce::String glyph (glyphs[type - marker_plus]);
            g.setFont (textFont);
            const int sw = textFont.getStringWidth (glyph);
            ClippedPainting::drawSingleLineText (g, glyph, PixelConversion::toPixel (cx - sw / 2),
                                                 PixelConversion::toPixel (cy + 4));
            break;
        }
        case marker_square:
            g.drawRect (PixelConversion::toPixel (cx - 3), PixelConversion::toPixel (cy - 3), 6, 6, 1);
            break;
        case marker_diamond:      drawFigure (g, x, y, diamond[turned]); break;
        // Each chevron points the other way round in the vertical orientation.
        case marker_chevron_up:    drawFigure (g, x, y, turned ? chevronRight : chevronUp); break;
        case marker_chevron_down:  drawFigure (g, x, y, turned ? chevronLeft : chevronDown); break;
        case marker_chevron_right: drawFigure (g, x, y, turned ? chevronDown : chevronRight); break;
        case marker_chevron_left:  drawFigure (g, x, y, turned ? chevronUp : chevronLeft); break;
        case marker_star_five:     drawFigure (g, x, y, starFive); break;
        case marker_star_six:
            drawFigure (g, x, y, starSixFirst);
            drawFigure (g, x, y, starSixSecond);
            break;
        default: break;
    }
}

void ScatterplotEditor::drawScatterplotPointLine (juce::Graphics& g, PointList& list, const Connection& link,
                                                  const Geometry& at, juce::Point<int> origin)
{
    const auto* start = list.find (link.from);
    const auto* end = list.find (link.to);
    if (start == nullptr || end == nullptr || ! start->isFinite() || ! end->isFinite())
        return;
    const float t = (float) juce::jlimit (0, maxThickness, link.thickness);
    g.setColour (link.color);

    if (start == end)
    {
        const auto c = (at.position (*start) + origin).toDouble();
        const auto size = pixelSize (at, *start);
        const bool zero = size.a == 0.0 && size.b == 0.0;
        const auto drawn = zero ? juce::Point<double> (4.0, 4.0) : drawnSize (at, *start);
        if (drawn.x < 14.0)
        {
            const double r = juce::jmax (8.0, 0.5 * drawn.x + 5.0);
            juce::Path arc;
            arc.addArc ((float) (c.x - r), (float) (c.y - r), 7.0f, 7.0f, juce::MathConstants<float>::pi,
                        2.5f * juce::MathConstants<float>::pi, true);
            ClippedPainting::strokePath (g, arc, juce::PathStrokeType (t));
            return;
        }
        const auto arc = loopArc (c.x, c.y, drawn.x, drawn.y);
        juce::Path outline;
        juce::PathStrokeType (t).createStrokeWithArrowheads (outline, arc, 5.0f, 5.0f, 1.0f, 1.0f);
        ClippedPainting::strokePath (g, outline, juce::PathStrokeType (t));
        return;
    }

    juce::Line<float> line ((at.position (*start) + origin).toFloat(), (at.position (*end) + origin).toFloat());
    // A line cut at the edge of what is drawn keeps its arrow head out of sight there.
    if (! ClippedPainting::clipLine (g, line, t + 10.0f))
        return;
    static const float dashes[3][4] = { { 4, 4 }, { 1, 4 }, { 4, 4, 1, 4 } };
    if (link.style >= 1 && link.style <= 3)
        g.drawDashedLine (line, dashes[link.style - 1], link.style == 3 ? 4 : 2, t);
    else
        g.drawArrow (line, t, 5.0f, 10.0f);

    const float length = line.getLength();
    if (link.style != 0 && length != 0.0f)
        g.drawArrow ({ line.getPointAlongLine (length - 8.0f), line.getEnd() }, t, 5.0f, 10.0f);
}

void ScatterplotEditor::drawScatterplotPointLabel (juce::Graphics& g, const Geometry& at, int x, int y,
                                                   const PointList& list, int row, bool amongMany)
{
    if (! list.labels.hasText (row) || std::abs (x) > labelReach || std::abs (y) > labelReach)
        return;
    const auto text = list.labels.text (row);
    const auto& point = list.labels.look (row);
    const auto& font = point.font;
    g.setColour (point.colour);
    g.setFont (font);
    const int sw = font.getStringWidth (text);
    const int fh = (int) font.getHeight();
    const int lh = fh >= 15 ? fh - fh / 4 : fh;

    const auto offset = at.delta (at.axes.domain (point.xOffset) - at.axes.domain (0.0),
                                  at.axes.value (point.yOffset) - at.axes.value (0.0));

    if (! at.vertical)
    {
        int tx = x - sw / 2, ty = y + lh / 2 - 2;
        switch (point.position)
        {
            case 1: tx = x - sw / 2;  ty = y - 3;          break;
            case 2: tx = x - sw / 2;  ty = y + lh + 2;     break;
            case 3: tx = x - sw - 4;  ty = y + lh / 2 - 3; break;
            case 4: tx = x + 4;       ty = y + lh / 2 - 3; break;
            case 5: tx = x - sw - 2;  ty = y - 2;          break;
            case 6: tx = x + 2;       ty = y - 2;          break;
            case 7: tx = x - sw - 2;  ty = y + lh;         break;
            case 8: tx = x + 2;       ty = y + lh;         break;
            default: break;
        }
        if (amongMany)
            ClippedPainting::drawSingleLineTextOfMany (g, text, tx + offset.x, ty + offset.y);
        else
            ClippedPainting::drawSingleLineText (g, text, tx + offset.x, ty + offset.y);
        return;
    }

    // Turned a quarter clockwise, reading downward.
    int ax = x - lh / 2 + 1, ay = y - sw / 2;
    switch (point.position)
    {
        case 1: ax = x;           ay = y - sw / 2; break;
        case 2: ax = x - lh;      ay = y - sw / 2; break;
        case 3: ax = x - lh / 2;  ay = y - sw - 2; break;
        case 4: ax = x - lh / 2;  ay = y + 2;      break;
        case 5: ax = x - 2;       ay = y - sw - 2; break;
        case 6: ax = x - 2;       ay = y + 2;      break;
        case 7: ax = x + 2 - lh;  ay = y - sw - 2; break;
        case 8: ax = x + 2 - lh;  ay = y + 2;      break;
        default: break;
    }
    drawTurnedText (g, text, font, point.colour, (float) (sw + 2), (float) (lh + 2),
                    (float) (ax + lh + offset.x), (float) (ay + offset.y));
}

//==================================================================================================
// Geometry shared by the drawing, the hit tests and the feedback.

ScatterplotEditor::Geometry ScatterplotEditor::geometry()
{
    return { getAxisPixels(), isVerticalOrientation() };
}

ScatterplotEditor::PixelSize ScatterplotEditor::pixelSize (const Geometry& at, const Node& node) const
{
    // A fixed size is screen pixels, never data units. Where both sizes are fixed the width runs across
    // the screen and the height down it in either orientation; otherwise each size lies along its own
    // axis (a size in data units at that axis's scale), so that in the vertical orientation the width
    // runs down the screen with x and the two never fall on one screen direction.
    const double alongDomain = usesFixedWidth ? parameters.mapFixedSize (P::fixedwidth, node.width())
                                              : std::abs (at.axes.domain (node.width()) - at.axes.domain (0.0));
    const double alongValue = usesFixedHeight ? parameters.mapFixedSize (P::fixedheight, node.height())
                                              : std::abs (at.axes.value (node.height()) - at.axes.value (0.0));
    if (at.vertical && ! (usesFixedWidth && usesFixedHeight))
        return { alongValue, alongDomain };
    return { alongDomain, alongValue };
}

juce::Point<double> ScatterplotEditor::drawnSize (const Geometry& at, const Node& node) const
{
    // Sizes stay within what the rasteriser handles: far beyond the view a point's outline is out of
    // sight anyway.
    constexpr double largest = 1.0e6;
    const auto size = pixelSize (at, node);
    if (size.a == 0.0 && size.b == 0.0)
        return { parameters.defaults[P::fixedwidth], parameters.defaults[P::fixedheight] };
    const double w = size.a != 0.0 ? size.a : size.b;
    const double h = size.b != 0.0 ? size.b : size.a;
    return { juce::jmin (w, largest), juce::jmin (h, largest) };
}

ScatterplotEditor::PointOutline ScatterplotEditor::drawnOutline (const Geometry& at, const Node& node)
{
    const auto centre = at.position (node);
    const auto size = drawnSize (at, node);
    const auto corner = drawnCorner (centre, size);
    return { centre, { (float) corner.x, (float) corner.y, (float) size.x, (float) size.y },
             node.angle() != 0.0 ? rotationAbout (node.angle(), (float) centre.x, (float) centre.y) : juce::AffineTransform() };
}

juce::Point<double> ScatterplotEditor::loopSize (const Geometry& at, const Node& node) const
{
    const double alongDomain = std::abs (at.axes.domain (node.width()) - at.axes.domain (0.0));
    const double alongValue = std::abs (at.axes.value (node.height()) - at.axes.value (0.0));
    return at.vertical ? juce::Point<double> (alongValue, alongDomain) : juce::Point<double> (alongDomain, alongValue);
}

juce::Point<double> ScatterplotEditor::dataPosition (double px, double py)
{
    return isVerticalOrientation() ? juce::Point<double> (editorGetInvY (py), editorGetInvX (px))
                                   : juce::Point<double> (editorGetInvX (px), editorGetInvY (py));
}

juce::AffineTransform ScatterplotEditor::rotationAbout (double angle, float cx, float cy)
{
    // The vertical orientation turns every point a further half radian.
    const double turn = isVerticalOrientation() ? angle + 0.5 : angle;
    return juce::AffineTransform::rotation ((float) -turn, cx, cy);
}

juce::Path ScatterplotEditor::loopArc (double cx, double cy, double w, double h)
{
    juce::Path arc;
    arc.addArc ((float) (cx - 0.75 * w), (float) (cy - 0.75 * h), (float) (0.5 * w), (float) (0.5 * h),
                juce::MathConstants<float>::pi, 2.5f * juce::MathConstants<float>::pi, true);
    return arc;
}
