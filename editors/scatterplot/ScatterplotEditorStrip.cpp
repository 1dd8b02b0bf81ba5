// ScatterplotEditor: the value axis (the value-ruler strip and the grid across the view, on the shared
// value scale), the highlight of chosen points, and the extent of the data on both axes.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "framework/PixelConversion.h"
#include "framework/ValueRulerStrip.h"

#include <cmath>
#include <limits>
#include <unordered_set>

using P = ScatterplotParameters;

//==================================================================================================
// Value strip and grid.

void ScatterplotEditor::drawInfoBackground (juce::Graphics& g)
{
    ValueRulerStrip::Style style;
    style.font = textFont;
    style.text = foregroundColour;
    style.darkEdge = darkerBackgroundColor;
    style.lightEdge = brighterBackgroundColor;
    style.probeDropsZeros = true;
    // The same start value, the smaller of contentMin and viewMin, goes to the grid in
    // drawRangeRulerGrid. Changing it in one place alone would part the grid lines from the
    // labels.
    ValueRulerStrip::paint (g, *this, style, true, juce::jmin (contentMin, viewMin));
}

void ScatterplotEditor::drawRangeRulerGrid (juce::Graphics& g)
{
    if (! container->isRangeRulerGridVisible() || ! drawsGrids())
        return;
    // A line at every labelled step of the strip, anchored to the content like its labels.
    const auto scale = ValueRulerScale::forView (*this, (int) textFont.getHeight());
    g.setColour (getGridLineColour());
    // The next double above viewMax, so that a label position exactly on viewMax still lies below
    // the end.
    const double end = std::nextafter (viewMax, std::numeric_limits<double>::infinity());
    scale.forEachLabelPosition (juce::jmin (contentMin, viewMin), viewMin, end,
                                [&] (double v) { drawLineAcrossDomain (g, valuePixel (v)); });
}

//==================================================================================================
// Highlight.

void ScatterplotEditor::setHighlightedIndexes (juce::Array<int> indexes, int buffer)
{
    if (! indexes.isEmpty())
        finishModel();
    auto* b = getRecordBuffer (buffer);
    // A missing buffer counts as having no rows, so every index is refused below and the highlight
    // ends up empty.
    const int n = b != nullptr ? scatterplotInterface->getSize (b, client) : 0;
    highlightBufferIndex = buffer;
    highlightedIndexes.clearQuick();
    std::unordered_set<int> seen;
    // Out of range and repeated indexes are dropped, the first of each kept in the order given:
    // with n = 10, {3, 12, 3, -1} leaves {3}. A repeat would be painted twice, and the translucent
    // mark would come out denser.
    for (const int e : indexes)
        if (e >= 0 && e < n && seen.insert (e).second)
            highlightedIndexes.add (e);
    // The marks are drawn at every paint: asking for one shows the new highlight now.
    container->refresh();
}

void ScatterplotEditor::drawHighlight (juce::Graphics& g)
{
    drawHighlight (g, 1.0f);
}

// The scale enlarges positions and sizes only when the boxes are made; whether a point is in sight
// is decided before that, in unscaled view pixels.
void ScatterplotEditor::drawHighlight (juce::Graphics& g, float scale)
{
    // The editor's own points serve unless all buffers are shown and a model is held for the
    // highlighted one.
    PointList* points = &own;
    if (allBuffersVisible)
    {
        auto* b = getRecordBuffer (highlightBufferIndex);
        auto found = bufferModels.find (b);
        PointList* model = b != nullptr && found != bufferModels.end() ? found->second.get() : nullptr;
        if (model != nullptr)
            points = model;
        if (highlightMode == 1)
        {
            // A veil of background dims everything painted so far, then the highlighted buffer is
            // drawn again on top of it. Both must come before the marks, which the veil would
            // otherwise dim too.
            g.fillAll (backgroundColour.withAlpha (buffersOpacity));
            if (model != nullptr)
                drawScatterplotView (g, *model);
        }
    }

    // The highlight's own alpha decides how far it tints the background; withAlpha then replaces
    // the result's alpha, so the marks are painted at 0.8 whatever the highlight's was.
    g.setColour (backgroundColour.overlaidWith (highlightColour).withAlpha (0.8f));
    const auto at = geometry();
    // Marks are measured from the clip's top left corner, so the clip in force here must begin
    // where the view does.
    const auto origin = g.getClipBounds().getPosition().toFloat();
    const int vw = getWidth(), vh = getHeight();
    for (const int i : highlightedIndexes)
    {
        // Indexes were checked against the row count when they were set, but the model may have
        // changed since, so each is looked up again.
        const auto* q = points->find (i);
        if (q == nullptr || ! q->isFinite())
            continue;
        const auto p = at.position (*q);
        const auto size = drawnSize (at, *q);
        const auto corner = drawnCorner (p, size);
        if (! boxInSight (corner.x, corner.y, PixelConversion::toPixel (size.x), PixelConversion::toPixel (size.y), vw, vh))
            continue;

        // The centre is cut to a whole pixel and half the size is an integer division: a centre at
        // 50.7 with sw = 5 gives sx = 50 and a box from 48 to 53.
        const float sx = std::trunc (origin.x + (float) p.x * scale), sy = std::trunc (origin.y + (float) p.y * scale);
        const int sw = PixelConversion::toPixel (size.x * scale), sh = PixelConversion::toPixel (size.y * scale);
        const juce::Rectangle<float> box (sx - (float) (sw / 2), sy - (float) (sh / 2), (float) sw, (float) sh);
        if (q->angle() == 0.0)
        {
            g.fillEllipse (box);
            // The outline follows an ellipse one pixel outside the box, so at 3 pixels thick it
            // reaches from 0.5 inside the box's edge to 2.5 outside.
            g.drawEllipse (box.expanded (1.0f), 3.0f);
            continue;
        }
        juce::Path ellipse;
        ellipse.addEllipse (box);
        // Fill and outline take the same turn about the point's centre, which keeps them on each
        // other.
        const auto turn = rotationAbout (q->angle(), sx, sy);
        g.fillPath (ellipse, turn);
        g.strokePath (ellipse, juce::PathStrokeType (3.0f), turn);
    }
}

//==================================================================================================
// Extents.

void ScatterplotEditor::measureExtent (bool lock, void* objectToMeasure, bool domainAxis, double* low, double* high)
{
    const bool fixed = domainAxis ? usesFixedWidth : usesFixedHeight;
    const int fixedParam = domainAxis ? P::fixedwidth : P::fixedheight;
    const int sizeParam = fixed ? fixedParam : (domainAxis ? P::width : P::height);
    const auto& codes = parameters.columnCodes;

    // Held across both the row count and the column read, so that the two describe the same state
    // of the object.
    const ScopedRecordLock held (lock, *this, objectToMeasure);
    const int n = scatterplotInterface->getSize (objectToMeasure, client);
    double lo = 0.0, hi = 0.0, sizeLo = 0.0, sizeHi = 0.0;
    auto& kept = keptExtents[domainAxis ? 0 : 1];
    const int positionCode = codes[domainAxis ? P::x : P::y], sizeCode = codes[sizeParam];
    // The kept extent is used only for the same object, row count, columns and size kind. Values
    // changed in place leave all of these equal, so forgetExtents must be called for them to be
    // read again.
    if (n > 0 && kept.known && kept.object == objectToMeasure && kept.rows == n && kept.positionCode == positionCode
        && kept.sizeCode == sizeCode && kept.fixed == fixed)
    {
        lo = kept.lo;
        hi = kept.hi;
        sizeLo = kept.sizeLo;
        sizeHi = kept.sizeHi;
    }
    else if (n > 0)
    {
        scatterplotInterface->getColumnExtent (objectToMeasure, client, &lo, &hi, &sizeLo, &sizeHi, fixed ? 1 : 0,
                                               positionCode, sizeCode);
        // Kept before any widening, because the widening for pixel sizes depends on the view's
        // current extent and has to be worked out anew at each call.
        kept = { objectToMeasure, n, positionCode, sizeCode, fixed, true, lo, hi, sizeLo, sizeHi };
    }

    if (n <= 0)
    {
        *low = 0.0;
        *high = 1.0;
        return;
    }
    if (fixed)
    {
        // Pixel sizes widen the extent at the view's current pixels per unit of the data's extent;
        // a view or an extent of no size has no such scale and is not widened.
        const double pixelsPerUnit = (domainAxis ? domainExtent() : valueExtent()) / (hi - lo);
        if (std::isfinite (pixelsPerUnit) && pixelsPerUnit > 0.0)
        {
            // Half a point's size is turned from pixels into data units: with data from 0 to 10
            // over 500 pixels, there are 50 pixels a unit, and a 20 pixel point at the low end
            // moves lo to -0.2.
            lo -= 0.5 * parameters.mapFixedSize (fixedParam, sizeLo) / pixelsPerUnit;
            hi += 0.5 * parameters.mapFixedSize (fixedParam, sizeHi) / pixelsPerUnit;
        }
    }
    else
    {
        // Here sizes are already in data units, so half of one is taken as it is: lo = 0 with a
        // size of 2 gives -1.
        lo -= 0.5 * sizeLo;
        hi += 0.5 * sizeHi;
    }
    *low = lo;
    *high = hi;
}

void ScatterplotEditor::forgetExtents()
{
    for (auto& kept : keptExtents)
        kept.known = false;
}

void ScatterplotEditor::initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin)
{
    // An object without points measures [0, 1].
    double lo = 0.0, hi = 1.0;
    // The length handed back is the upper end, not the distance between the ends: data from 2 to 8
    // gives a length of 8 and an hMin of 2. An upper end of zero or below gives 1, while NaN is
    // passed on.
    measureExtent (lock, objectToMeasure, true, &lo, &hi);
    *length = (hi > 0.0 || std::isnan (hi)) ? hi : 1.0;
    *hMin = lo;
}

void ScatterplotEditor::init_v_range (bool lock, void* objectToMeasure, double* min, double* max)
{
    double lo = 0.0, hi = 1.0;
    measureExtent (lock, objectToMeasure, false, &lo, &hi);
    // A single value would leave a range of no height, so 5 to 5 becomes 5 to 6.
    if (lo == hi)
        hi += 1.0;
    *min = lo;
    *max = hi;
}

void ScatterplotEditor::init_v_range (bool lock, VopaTypes::autobounds_mode mode)
{
    // Taken before the base class sets the new bounds, so that the ruler's background is made
    // again only when they moved.
    const double oldMin = viewMin, oldMax = viewMax;
    VopaEditor::init_v_range (lock, mode);
    // A NaN bound compares unequal, so it counts as moved.
    if (! (viewMin == oldMin) || ! (viewMax == oldMax))
        createAndDrawRangeRulerBackground();
}

void ScatterplotEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    // Asked for by the patch: fitted to the data as it is now, heard or not.
    forgetExtents();
    autoBoundsMode = mode;
    init_v_range (true, mode);
}

void ScatterplotEditor::setViewBoundsToContent()
{
    // Without this a kept extent could be fitted instead of the present data. The fit is made
    // once: autoBoundsMode stays as it was.
    forgetExtents();
    VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
}

void ScatterplotEditor::setViewBounds (double min, double max)
{
    // Marks the bounds as given explicitly, before the base class acts on them; setViewMin and
    // setViewMax do the same for a single bound.
    valueBoundsGiven = true;
    VopaEditor::setViewBounds (min, max);
}

void ScatterplotEditor::setViewMin (double min)
{
    valueBoundsGiven = true;
    VopaEditor::setViewMin (min);
}

void ScatterplotEditor::setViewMax (double max)
{
    valueBoundsGiven = true;
    VopaEditor::setViewMax (max);
}
