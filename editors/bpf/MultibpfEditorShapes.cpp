// MultibpfEditor's shapes: how the points of one function are rendered inside its band, read by index
// over the visible points (runs of points that fall into one pixel column reduced to one line) or
// walked from the point before the visible domain. Bars and blocks span the value axis from the band's
// zero line to the value; a value that is not finite stands at the band's middle, with its mark.
#include "editors/bpf/MultibpfEditor.h"

#include "editors/bpf/PixelColumnRuns.h"
#include "editors/bpf/VisibleIndexRange.h"
#include "framework/ClippedPainting.h"
#include "framework/FarEdgePixel.h"
#include "framework/PixelConversion.h"
#include "framework/PointMarkers.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace BreakPoint;

namespace
{

/** Calls draw(k, t, v, nextT, nextV) for the points from to of a function (read(i, time, value)),
    each with its successor, among count points. */
template <typename Read, typename Draw>
void forEachPair (int from, int to, int count, Read&& read, Draw&& draw)
{
    double ta = 0.0, va = 0.0, tb = 0.0, vb = 0.0;
    read (from, ta, va);
    for (int k = from; k <= to && k + 1 < count; ++k)
    {
        read (k + 1, tb, vb);
        draw (k, ta, va, tb, vb);
        ta = tb;
        va = vb;
    }
}

/** Whether no two points in a row of a bin, the point before it (at timeBefore) included, share a pixel
    column, given the columns a unit of time spans: then none of them forms a run. Columns truncate
    toward zero, so the one about it spans two columns' width, and times mapped past the pixels' limit
    share one; half a column more spares the mapping's rounding. */
bool formsNoRun (const VopaEditor::AxisPixels& pixels, double columnsPerTime, const FunctionBins::Bin& bin,
                 double timeBefore)
{
    if (! (bin.tStep * columnsPerTime > 2.5))
        return false;
    const int limit = PixelConversion::pixelLimit / 2;
    return std::abs (pixels.domain (std::min (bin.tMin, timeBefore))) < limit
           && std::abs (pixels.domain (std::max (bin.tMax, timeBefore))) < limit;
}
} // namespace

//==================================================================================================
// What every shape reads.

bool MultibpfEditor::isSelectedIn (void* target, int index)
{
    return target == object && bpfIsSelected (index);
}

bool MultibpfEditor::isDense (int pointsAlongView)
{
    return (float) (domainExtent() / juce::jmax (1, pointsAlongView)) < pointSize - 1.0f;
}

void MultibpfEditor::getVisibleInterval (void* target, int function, int& first, int& last)
{
    const int n = pointCountOf (target);
    auto timeAt = [&] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, function, i, t, v);
        return t;
    };
    first = VisibleIndexRange::first (n, domainAt (0.0), timeAt);
    last = VisibleIndexRange::last (n, domainAt (domainExtent()), timeAt);
}

MultibpfEditor::Walk MultibpfEditor::findWalkStart (void* target, int function)
{
    const double tMin = domainAt (0.0);
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    int index = 0;
    for (void* h = firstPoint (target, function, t, v); h != nullptr; ++index)
    {
        void* next = nextPoint (target, function, h, nextT, nextV);
        if (next == nullptr)
            return {};
        if (isFinite (nextT) && nextT >= tMin)
            return { h, t, v, index };
        h = next;
        t = nextT;
        v = nextV;
    }
    return {};
}

int MultibpfEditor::walkedPointsForDensity (void* target, int function, const Walk& walk)
{
    const double tMax = domainAt (domainExtent());
    if (walk.start == nullptr || walk.time >= tMax)
        return 2;
    // The steps to the end point (or the last point), counted no further than the count that makes
    // the drawing dense: a long visible walk needs no second full pass.
    int steps = 0;
    double t = 0.0, v = 0.0;
    for (void* h = nextPoint (target, function, walk.start, t, v); h != nullptr; h = nextPoint (target, function, h, t, v))
    {
        ++steps;
        if (t >= tMax || isDense (steps + 3))
            break;
    }
    return steps + 3;
}

//==================================================================================================
// Marks.

void MultibpfEditor::drawNanOrInfText (juce::Graphics& g, double value, int x, int y, bool vertical)
{
    PointMarkers::drawNonFiniteMark (g, *this, value, x, y, vertical, vertical ? namesFont : coordinatesFont,
                                     foregroundColour);
}

void MultibpfEditor::drawNonFiniteMarkAt (juce::Graphics& g, const Band& band, double value, int domainPix, int away)
{
    // A turned text sets g's colour to its own: the dots after it follow g, as they always did.
    writePendingDots();
    dotWriter.reset();
    if (band.vertical)
        drawNanOrInfText (g, value, band.middle() + 2 + away, domainPix, true);
    else
        drawNanOrInfText (g, value, domainPix, band.middle() - 2 - away, false);
}

void MultibpfEditor::drawBpfMark (juce::Graphics& g, const Band& band, bool points, bool selected, double time,
                                  double value, int thickness, int jointFrom, bool jointAtNonFinite,
                                  const juce::Point<int>* mapped)
{
    const int half = thickness / 2;
    const bool joint = thickness > 1 && thickness >= jointFrom;
    const bool dot = points && ! denseDrawing;
    // A finite value with neither dot nor joint is not marked, and its pixel not worked out.
    if (isFinite (value) && ! dot && ! (! points && joint))
        return;
    if (! isFinite (value))
    {
        const int d = bandPixels.domain (time);
        drawNonFiniteMarkAt (g, band, value, d, thickness > 1 ? half : 0);
        if (joint && jointAtNonFinite)
            PointMarkers::drawDot (g, screenPoint (d, band.middle()), thickness, half);
        return;
    }

    const auto at = drawnInBand (mapped != nullptr ? *mapped : band.screenPoint (bandPixels.domain (time), band.pixel (value)));
    if (dot)
    {
        const double diameter = dotDiameter (thickness);
        const int offset = (int) (diameter - 1.0) / 2;
        if (! marksNothing (at, diameter, offset))
            drawDotMark (g, at, diameter, offset);
        if (selected)
        {
            writePendingDots();
            PointMarkers::drawRing (g, at, diameter + 4.0, offset + 2);
        }
    }
    else if (! points && joint && ! marksNothing (at, thickness, half))
    {
        drawDotMark (g, at, thickness, half);
    }
}

void MultibpfEditor::openDotWriter (const juce::Graphics& g)
{
    if (bandPicture == nullptr || bandPicture->getFormat() != juce::Image::ARGB)
        return;
    dotWriter.emplace (*bandPicture, g.getClipBounds(), &dotShapes);
    dotWriter->setColour (functionColour);
    dotArea = ClippedPainting::drawableArea (g);
    dotClip = g.getClipBounds();
}

void MultibpfEditor::drawDotMark (juce::Graphics& g, juce::Point<int> at, double diameter, int offset)
{
    // Thousands of dots a band, each through the Graphics an edge table over the whole band: written
    // straight into its picture, the same bytes, they cost their own rows.
    const auto box = juce::Rectangle<int> (at.x - offset, at.y - offset, 0, 0).toFloat().withSize ((float) diameter, (float) diameter);
    if (dotWriter && dotArea.contains (box.toDouble()))
    {
        if (dotsHeldBack && segmentBatch != nullptr && functionColour.isOpaque())
            pendingDots.push_back ({ box, at, diameter, offset });
        else
            dotWriter->fillEllipse (box);
        return;
    }
    writePendingDots();
    PointMarkers::drawDot (g, at, diameter, offset);
}

void MultibpfEditor::writePendingDots()
{
    // Until the batch is reduced (in time order, never) its fill leaves the dots as they are.
    const bool filledOver = segmentBatch != nullptr && segmentBatch->isReduced();
    for (const auto& dot : pendingDots)
        if (! (filledOver && segmentBatch->coversPixels (dotPixels (dot.at, dot.at, dot.diameter, dot.offset))))
            dotWriter->fillEllipse (dot.box);
    pendingDots.clear();
}

double MultibpfEditor::dotDiameter (int thickness) const
{
    // The dot grows with the line: pointSize, then pointSize + thickness - 1.
    return thickness == 1 ? (double) pointSize : (double) (int) (pointSize + thickness - 1);
}

juce::Rectangle<int> MultibpfEditor::dotPixels (juce::Point<int> from, juce::Point<int> to, double diameter, int offset)
{
    // A dot's outline lies within its box; its edge table, within the whole pixels around the box.
    const auto low = juce::Point<int> (juce::jmin (from.x, to.x), juce::jmin (from.y, to.y)) - juce::Point<int> (offset, offset);
    const auto high = juce::Point<int> (juce::jmax (from.x, to.x), juce::jmax (from.y, to.y)) - juce::Point<int> (offset, offset);
    // A whole diameter (a joint's) ends on whole pixels: the same container, asked for every point and
    // bin, without its floors and ceilings.
    const int whole = diameter >= 0.0 && diameter < 1048576.0 ? (int) diameter : -1;
    const auto small = [] (int c) { return c > -(1 << 30) && c < (1 << 30); };
    if (whole == diameter && small (high.x) && small (high.y))
        return juce::Rectangle<int>::leftTopRightBottom (low.x, low.y, high.x + whole, high.y + whole);
    return juce::Rectangle<double> (low.x, low.y, high.x - low.x + diameter, high.y - low.y + diameter)
        .getSmallestIntegerContainer();
}

bool MultibpfEditor::marksNothing (juce::Point<int> p, double diameter, int offset) const
{
    const bool filledOver = segmentBatch != nullptr && functionColour.isOpaque();
    if (! dotWriter && ! filledOver)
        return false;
    const auto pixels = dotPixels (p, p, diameter, offset);
    // Out of order, many points lie beyond the domain shown: each of their marks would otherwise be
    // flattened only to be cut away whole. Nothing is drawn outside the clip, whatever the way.
    if (dotWriter && ! pixels.intersects (dotClip))
        return true;
    // The batch's whole pixels are filled after every mark of the pass: opaque, they replace them.
    return filledOver && segmentBatch->coversPixels (pixels);
}

//==================================================================================================
// "peaks".

void MultibpfEditor::drawPeak (juce::Graphics& g, const Band& band, bool selected, double time, double value)
{
    const int d = domainPixel (time);
    if (! isFinite (value))
    {
        drawNonFiniteMarkAt (g, band, value, d, 0);
        return;
    }
    const int zero = band.pixel (0.0), p = band.pixel (value);
    const int low = juce::jmin (zero, p), length = std::abs (p - zero);
    drawLineAlongValue (g, d, low, low + length);
    if (selected)
    {
        g.setColour (contrastColour);
        ClippedPainting::fillRoundedRectangle (g, screenRect (d - 1, low - 1, 3, length + 2).toFloat(),
                                               highlightCorner);
        g.setColour (functionColour);
    }
}

void MultibpfEditor::drawPeeksViewForIntervalAsVector (juce::Graphics& g, void*, const Band& band, double min,
                                                       double max, int column)
{
    // Above zero from the zero line up, below zero from it down, across it between the extremes.
    const int zero = band.pixel (0.0);
    int a = band.pixel (min), b = band.pixel (max);
    if (min > 0.0 && max > 0.0)
        a = zero;
    else if (min < 0.0 && max < 0.0)
        b = zero;
    drawLineAlongValue (g, column, juce::jmin (a, b), juce::jmax (a, b));
}

void MultibpfEditor::drawStepViewForIntervalAsVector (juce::Graphics& g, void* target, const Band& band, double min,
                                                      double max, int column)
{
    drawPeeksViewForIntervalAsVector (g, target, band, min, max, column);
}

void MultibpfEditor::drawPeeksViewAsVector (juce::Graphics& g, void* target, const Band& band)
{
    const int n = pointCountOf (target);
    if (n <= 0)
        return;
    int first = 0, last = 0;
    getVisibleInterval (target, band.function, first, last);
    const auto pixels = getAxisPixels();

    ColumnRun run;
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    readPoint (target, band.function, first, t, v);
    for (int i = first; i <= last; ++i)
    {
        const bool hasNext = i + 1 < n;
        if (hasNext)
            readPoint (target, band.function, i + 1, nextT, nextV);
        if (isFinite (t))
        {
            const int column = pixels.domain (t);
            // The last drawn point ends its run: its column would stay empty otherwise.
            const bool shared = hasNext && i < last && isFinite (nextT) && pixels.domain (nextT) == column;
            if (shared)
            {
                if (! run.pending())
                    run.begin (i, t, v);
                run.fold (nextV);
            }
            else if (run.pending())
            {
                drawPeeksViewForIntervalAsVector (g, target, band, run.min, run.max, column);
                run.first = -1;
            }
            else
            {
                drawPeak (g, band, isSelectedIn (target, i), t, v);
            }
        }
        t = nextT;
        v = nextV;
    }
}

void MultibpfEditor::drawPeeksViewAsPointList (juce::Graphics& g, void* target, const Band& band)
{
    const auto walk = findWalkStart (target, band.function);
    double t = walk.time, v = walk.value;
    int index = walk.index;
    // To the function's last point: the bars past the view are clipped.
    for (void* h = walk.start; h != nullptr; h = nextPoint (target, band.function, h, t, v), ++index)
        if (isFinite (t))
            drawPeak (g, band, isSelectedIn (target, index), t, v);
}

//==================================================================================================
// "steps".

void MultibpfEditor::drawStepBlock (juce::Graphics& g, const Band& band, bool selected, int a, int b, double value,
                                    int lineUpTo)
{
    if (! isFinite (value))
        drawNonFiniteMarkAt (g, band, value, a + 6, 0);
    const int zero = band.pixel (0.0), p = isFinite (value) ? band.pixel (value) : band.middle();
    const int low = juce::jmin (zero, p), length = std::abs (p - zero);
    const int width = b - a;
    if (width > lineUpTo)
    {
        const auto block = screenRect (a, low, width, length);
        ClippedPainting::fillRect (g, block);
        if (selected)
        {
            g.setColour (contrastColour);
            ClippedPainting::fillRoundedRectangle (g, block.expanded (1).toFloat(), highlightCorner);
            g.setColour (functionColour);
        }
    }
    else if ((lineUpTo > 0 || width == 0) && length > 0)
    {
        drawLineAlongValue (g, a, low, low + length);
    }
}

void MultibpfEditor::drawBpfStep (juce::Graphics& g, const Band& band, bool selected, double time, double value,
                                  double nextTime, double)
{
    if (isFinite (time) && isFinite (nextTime))
        drawStepBlock (g, band, selected, domainPixel (time), domainPixel (nextTime), value, 1);
}

void MultibpfEditor::drawStepsViewAsVector (juce::Graphics& g, void* target, const Band& band)
{
    const int n = pointCountOf (target);
    if (n <= 0)
        return;
    int first = 0, last = 0;
    getVisibleInterval (target, band.function, first, last);
    const auto pixels = getAxisPixels();
    const bool vertical = band.vertical;

    // The steps of the points from..to, each to the next point, drawn one by one.
    auto read = [&] (int i, double& ti, double& vi) { readPoint (target, band.function, i, ti, vi); };
    auto stepsOneByOne = [&] (int from, int to)
    {
        forEachPair (from, to, n, read, [&] (int k, double ta, double va, double tb, double vb)
                     { drawBpfStep (g, band, isSelectedIn (target, k), ta, va, tb, vb); });
    };

    // A run of three points or fewer one by one (horizontally), more as one line; then the step that
    // leaves the column.
    auto drawRun = [&] (const ColumnRun& run, int to, double t)
    {
        if (! vertical && run.pairs <= 2)
            stepsOneByOne (run.first, to);
        else
            drawStepViewForIntervalAsVector (g, target, band, run.min, run.max, pixels.domain (t));
    };
    double t = 0.0, v = 0.0;
    const auto* bins = binsOf (target, band.function, last - first + 1);
    walkColumns (
        pixels, first, last, read,
        [&] (const ColumnRun& run, int i, double ti, double vi, double nextT, double nextV)
        {
            if (run.pending())
                drawRun (run, i - 1, ti);
            drawBpfStep (g, band, isSelectedIn (target, i), ti, vi, nextT, nextV);
        },
        [&] (const ColumnRun& run, double ti, double) { drawRun (run, last - 1, ti); }, t, v, bins);

    // The last step holds to the view's far edge.
    if (last == n - 1 && isFinite (t))
    {
        const int a = pixels.domain (t), extent = domainExtent();
        drawStepBlock (g, band, false, a, extent, v, 0);
        if (isSelectedIn (target, last))
        {
            const int zero = band.pixel (0.0), p = isFinite (v) ? band.pixel (v) : band.middle();
            g.setColour (contrastColour);
            ClippedPainting::fillRoundedRectangle (
                g, screenRect (a - 1, juce::jmin (zero, p) - 1, extent - a + 1, std::abs (p - zero) + 2).toFloat(),
                highlightCorner);
            g.setColour (functionColour);
        }
    }
}

void MultibpfEditor::drawStepsViewAsPointList (juce::Graphics& g, void* target, const Band& band)
{
    const auto walk = findWalkStart (target, band.function);
    const double tMax = domainAt (domainExtent());
    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int index = walk.index;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, band.function, h, nextT, nextV);
        if (isFinite (t) && (next == nullptr || isFinite (nextT)))
        {
            const int a = domainPixel (t), b = next != nullptr ? domainPixel (nextT) : domainExtent();
            drawStepBlock (g, band, isSelectedIn (target, index), a, b, v, 0);
        }
        // To the first point at or past the visible end, inclusive.
        if (t >= tMax)
            break;
        h = next;
        t = nextT;
        v = nextV;
    }
}

//==================================================================================================
// "bpf" and "lines".

void MultibpfEditor::drawSegment (juce::Graphics& g, juce::Point<int> a, juce::Point<int> b, int thickness)
{
    FarEdgePixel::drawnLine (bandEdges.x, bandEdges.y, a, b);
    if (segmentBatch != nullptr)
        segmentBatch->add (a, b, (float) thickness);
    else
        ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() }, (float) thickness);
}

void MultibpfEditor::fillSegmentBatch (juce::Graphics& g)
{
    writePendingDots();
    segmentBatch = nullptr;
    dotWriter.reset();
    batch.fill (g, functionColour);
}

void MultibpfEditor::drawBpfPoint (juce::Graphics& g, const Band& band, bool points, int index, bool selected,
                                   double time, double value, double nextTime, double nextValue)
{
    if (! isFinite (time))
        return;
    const int thickness = getDrawnLineThickness();
    auto at = [&] (double t, double v)
    { return band.screenPoint (bandPixels.domain (t), isFinite (v) ? band.pixel (v) : band.middle()); };
    // A point is mapped once for its mark and both its segments: one segment's end starts the next.
    const auto from = segmentEnd.index == index && segmentEnd.time == time && segmentEnd.value == value
                          ? segmentEnd.point
                          : at (time, value);
    drawBpfMark (g, band, points, selected, time, value, thickness, 4, true, &from);
    if (! isFinite (nextTime))
        return;
    segmentEnd = { index + 1, nextTime, nextValue, at (nextTime, nextValue) };
    drawSegment (g, from, segmentEnd.point, thickness);
}

bool MultibpfEditor::drawJointsApartFromStrokes (juce::Graphics& g, const Band& band, void* target,
                                                 const FunctionBins* kept, double ti, double vi, int from, int to,
                                                 BinBox box)
{
    // A finest bin whose strokes the spans cover, but not the joints at its box's ends (a joint of even
    // thickness reaches columns past its strokes): passed over with those joints drawn as drawing its
    // points one by one draws them, in their order (each asked of the spans as it would be), and its
    // segments worked out only where an end on the box's edge rows may round a pixel past it; joints
    // within the box are filled over. Not where two points in a row share a pixel column: a run draws a
    // line rather than its points' joints, and the walk takes no pass ending inside a column.
    const int thickness = getDrawnLineThickness();
    const auto low = band.screenPoint (box.dLow, box.qLow), high = band.screenPoint (box.dHigh, box.qHigh);
    constexpr int most = FunctionBins::fanOut + 1;
    const int count = to - from + 1;
    if (count > most || count < 2 || ! batch.covers (low, high, (float) thickness))
        return false;
    const auto valuePixel = band.valuePixels();
    double times[most], values[most];
    int ds[most], qs[most];
    times[0] = ti;
    values[0] = vi;
    for (int k = 0; k < count; ++k)
    {
        if (k > 0 && kept != nullptr)
            kept->point (from + k, times[k], values[k]);
        else if (k > 0)
            readPoint (target, band.function, from + k, times[k], values[k]);
        if (! isFinite (times[k]) || ! isFinite (values[k]))
            return false;
        ds[k] = bandPixels.domain (times[k]);
        qs[k] = valuePixel (values[k]);
        if (k > 0 && ds[k] == ds[k - 1])
            return false;
    }
    // A joint's pixels lie from 2 before its point to 1 after along either axis, but where the point
    // lies on a far edge and is drawn a pixel inside.
    const int domainEdge = band.vertical ? bandEdges.y : bandEdges.x;
    const int valueEdge = band.vertical ? bandEdges.x : bandEdges.y;
    for (int k = 0; k + 1 < count; ++k)
        if (ds[k] - 2 < box.dLow || ds[k] + 1 > box.dHigh || ds[k] == domainEdge || qs[k] == valueEdge)
        {
            const auto at = band.screenPoint (ds[k], qs[k]);
            drawBpfMark (g, band, false, isSelectedIn (target, from + k), times[k], values[k], thickness, 4, true, &at);
        }
    // The rows past the box's edges covered too, no segment can round onto an open pixel.
    if (batch.covers (band.screenPoint (box.dLow, box.qLow - 1), band.screenPoint (box.dHigh, box.qHigh + 1),
                      (float) thickness))
        return true;
    // Only a segment with an end on the box's edge rows can round past it.
    const auto covered = batch.coveredBox (low, high, (float) thickness);
    for (int k = 1; k < count; ++k)
        if (qs[k - 1] == box.qLow || qs[k - 1] == box.qHigh || qs[k] == box.qLow || qs[k] == box.qHigh)
        {
            auto a = band.screenPoint (ds[k - 1], qs[k - 1]), b = band.screenPoint (ds[k], qs[k]);
            FarEdgePixel::drawnLine (bandEdges.x, bandEdges.y, a, b);
            batch.addWithinCovered (a, b, covered);
        }
    return true;
}

void MultibpfEditor::drawBpfViewForIntervalAsVector (juce::Graphics& g, void*, const Band& band, double min, double max,
                                                     int column)
{
    writePendingDots();
    // An end that is not finite lies at the band's edge on its side.
    const int highEdge = band.vertical ? band.start + band.size : band.start;
    const int lowEdge = band.vertical ? band.start : band.start + band.size;
    const int a = isFinite (max) ? band.pixel (max) : highEdge;
    const int b = isFinite (min) ? band.pixel (min) : lowEdge;
    drawLineAlongValue (g, column, juce::jmin (a, b), juce::jmax (a, b));
}

void MultibpfEditor::drawBpfViewAsVector (juce::Graphics& g, void* target, const Band& band, bool points)
{
    const int n = pointCountOf (target);
    if (n <= 0)
        return;
    int first = 0, last = 0;
    getVisibleInterval (target, band.function, first, last);
    denseDrawing = isDense (last - first + 1);
    const auto pixels = getAxisPixels();

    // The function's segments, all in its colour, gathered and filled at once.
    segmentEnd.index = -1;
    batch.begin (g, band.vertical, bandPicture);
    segmentBatch = &batch;
    openDotWriter (g);
    const auto* bins = binsOf (target, band.function, last - first + 1);
    const auto* kept = bins != nullptr && bins->holdsPoints() ? bins : nullptr;
    auto read = [&] (int i, double& ti, double& vi)
    {
        if (kept != nullptr)
            kept->point (i, ti, vi);
        else
            readPoint (target, band.function, i, ti, vi);
    };
    auto pointsOneByOne = [&] (int from, int to)
    {
        forEachPair (from, to, n, read, [&] (int k, double ta, double va, double tb, double vb)
                     { drawBpfPoint (g, band, points, k, isSelectedIn (target, k), ta, va, tb, vb); });
    };

    // A run of four points or more as one line over their values, fewer one by one; then the segment
    // that leaves the column.
    auto drawRun = [&] (const ColumnRun& run, int to, double t)
    {
        if (run.pairs <= 2)
            pointsOneByOne (run.first, to);
        else
            drawBpfViewForIntervalAsVector (g, target, band, run.min, run.max, pixels.domain (t));
    };
    // Once the strokes fill the columns as whole pixels, the points of a bin whose box they already
    // cover draw nothing new, where each point's dot or joint lies within what they fill too: the
    // opaque fill, after every mark and run's line, replaces them. In a translucent colour, a mark or
    // a run's line drawn before the strokes are filled would show through them: a bin is passed over
    // only where points draw no mark of their own and none of its points forms a run.
    const int thickness = getDrawnLineThickness();
    const bool dots = points && ! denseDrawing;
    const bool marksEachPoint = dots || (! points && thickness >= 4);
    const double markDiameter = dots ? dotDiameter (thickness) : (double) thickness;
    const int markOffset = dots ? (int) (markDiameter - 1.0) / 2 : thickness / 2;
    const bool jointsHoldStrokes = ! dots && thickness % 2 == 0;
    const bool opaque = functionColour.isOpaque();
    const bool passesCovered = opaque || ! marksEachPoint;
    const double domainRange = std::abs (container->getDomainRange());
    const double columnsPerTime = domainRange > 0.0 && std::isfinite (domainRange) ? domainExtent() / domainRange : 0.0;
    // A segment lying on a far edge is drawn on the last pixel inside: the box reaches that pixel too.
    const int domainEdge = band.vertical ? bandEdges.y : bandEdges.x;
    const int valueEdge = band.vertical ? bandEdges.x : bandEdges.y;
    // Whether a later time lies further along the domain axis (1) or nearer (-1), where two times
    // apart tell it: the mapping is monotonic. 0 where they do not.
    int laterFurther = 0;
    {
        const double tA = domainAt (0.0), tB = domainAt (domainExtent());
        const double early = tA < tB ? tA : tB, late = tA < tB ? tB : tA;
        if (early < late)
        {
            const int dEarly = pixels.domain (early), dLate = pixels.domain (late);
            laterFurther = dEarly < dLate ? 1 : dEarly > dLate ? -1 : 0;
        }
    }
    // The least and greatest values on a row of the band (or a few past it), found once a band by
    // halving between a value on the row and one off it (the mapping is monotonic): the values
    // between lie on the row, and none outside them does. False where the row is not kept or its
    // middle value does not map onto it.
    const int rowsFrom = band.start - 8, rowsCount = juce::jmax (0, band.size) + 17;
    std::vector<double> leastOnRow ((size_t) rowsCount, std::numeric_limits<double>::quiet_NaN()),
        greatestOnRow ((size_t) rowsCount, std::numeric_limits<double>::quiet_NaN());
    auto valuesOnRow = [&] (int row, double& least, double& greatest)
    {
        const int slot = row - rowsFrom;
        if (slot < 0 || slot >= rowsCount)
            return false;
        auto& keptLeast = leastOnRow[(size_t) slot];
        auto& keptGreatest = greatestOnRow[(size_t) slot];
        if (std::isnan (keptLeast))
        {
            const double middle = band.valueAt (row), step = std::abs (band.distance (1));
            auto extreme = [&] (double off)
            {
                double on = middle;
                if (! std::isfinite (off) || band.pixel (off) == row)
                    return std::numeric_limits<double>::quiet_NaN();
                for (int halving = 0; halving < 2100; ++halving)
                {
                    const double between = on + (off - on) * 0.5;
                    if (between == on || between == off)
                        return on;
                    (band.pixel (between) == row ? on : off) = between;
                }
                return std::numeric_limits<double>::quiet_NaN();
            };
            if (! std::isfinite (middle) || band.pixel (middle) != row)
                return false;
            const double low = extreme (middle - 2.0 * step), high = extreme (middle + 2.0 * step);
            if (std::isnan (low) || std::isnan (high))
                return false;
            keptLeast = low;
            keptGreatest = high;
        }
        least = keptLeast;
        greatest = keptGreatest;
        return true;
    };
    const auto valuePixel = band.valuePixels();
    struct
    {
        int qLow = std::numeric_limits<int>::min(), qHigh = 0;
        SegmentBatch::CoveredBox box {};
        double inLow = 1.0, inHigh = 0.0;
        bool byValue = false;
    } edgeRows;
    auto covered = [&] (const FunctionBins::Bin& bin, double ti, double vi, int from, int to)
    {
        if (! passesCovered || ! batch.isReduced() || ! isFinite (vi))
            return false;
        if (! opaque && ! formsNoRun (pixels, columnsPerTime, bin, ti))
            return false;
        const int d = pixels.domain (ti), q = valuePixel (vi);
        const int d1 = pixels.domain (bin.tMin), d2 = pixels.domain (bin.tMax);
        const int q1 = valuePixel (bin.vMin), q2 = valuePixel (bin.vMax);
        const int dLow = FarEdgePixel::drawnOn (juce::jmin (d, d1, d2), domainEdge);
        const int qLow = FarEdgePixel::drawnOn (juce::jmin (q, q1, q2), valueEdge);
        const int dHigh = juce::jmax (d, d1, d2), qHigh = juce::jmax (q, q1, q2);
        const auto low = band.screenPoint (dLow, qLow), high = band.screenPoint (dHigh, qHigh);
        // A stroke of even thickness can reach a pixel past its box across the values, where the
        // interpolation of its far end rounds past a whole pixel: with no mark around the points to
        // answer for it, the box is asked that pixel larger.
        if (! marksEachPoint)
            return thickness % 2 != 0 ? batch.covers (low, high, (float) thickness)
                                      : batch.covers (band.screenPoint (dLow, qLow - 1), band.screenPoint (dHigh, qHigh + 1),
                                                      (float) thickness);
        // Where the marks' pixels hold those of the strokes, the marks' answers below tell the strokes'
        // too. A joint of even thickness spans the very rows its strokes reach from a whole pixel, and
        // the columns around: it holds them, with nothing to ask.
        const auto marks = dotPixels (low, high, markDiameter, markOffset);
        if (! (jointsHoldStrokes || batch.asksWithin (low, high, (float) thickness, marks))
            && ! batch.covers (low, high, (float) thickness))
            return false;
        // The marks' box a pixel larger all round covers too what a stroke of even thickness may reach
        // past the box, where the rounding of its far end takes it: asked with the box, the ring alone.
        bool around = false;
        if (! batch.coversPixelsAround (marks, around))
            return jointsHoldStrokes && to - from == FunctionBins::binSize (0)
                   && drawJointsApartFromStrokes (g, band, target, kept, ti, vi, from, to, { dLow, qLow, dHigh, qHigh });
        if (around)
            return true;
        // Where that pixel is not covered, as beyond the outermost strokes of a band, the points of a
        // bin whose marks are covered are read for their segments only, which costs less than asking
        // its finer bins: one is worked out where it reaches past. (A selected point's ring reaches
        // past its dot.)
        if (dots)
            for (int k = from + 1; k <= to; ++k)
                if (isSelectedIn (target, k))
                    return false;
        // A band's boxes whose strokes reach past the runs are much alike, most between its outermost
        // rows: what the last one's rows gave is kept.
        if (edgeRows.qLow != qLow || edgeRows.qHigh != qHigh)
        {
            edgeRows.qLow = qLow;
            edgeRows.qHigh = qHigh;
            edgeRows.box = batch.coveredBox (low, high, (float) thickness);
            const auto& box = edgeRows.box;
            // Only a segment with an end on the box's edge can round past it. Values within inLow..inHigh
            // lie on rows strictly inside the box (and off the far edge, which moves a line lying on it):
            // a segment between two of them is passed without its pixels worked out.
            double inLow = 1.0, inHigh = 0.0;
            // Whether inLow..inHigh are all the values on those rows, so that a value outside lies on an edge row.
            bool edgeRowsByValue = false;
            {
                const int rowA = box.low + 1, rowB = juce::jmin (box.high - 1, valueEdge - 1);
                const double a = band.valueAt (rowA), b = band.valueAt (rowB);
                auto within = [&] (double value)
                {
                    const int p = band.pixel (value);
                    return rowA <= p && p <= rowB;
                };
                double leastA = 0.0, leastB = 0.0, greatestA = 0.0, greatestB = 0.0;
                if (rowA <= rowB && valuesOnRow (rowA, leastA, greatestA) && valuesOnRow (rowB, leastB, greatestB))
                {
                    inLow = juce::jmin (leastA, leastB);
                    inHigh = juce::jmax (greatestA, greatestB);
                    edgeRowsByValue = rowB == box.high - 1;
                }
                else if (rowA <= rowB && within (a) && within (b))
                {
                    inLow = juce::jmin (a, b);
                    inHigh = juce::jmax (a, b);
                }
            }
            edgeRows.inLow = inLow;
            edgeRows.inHigh = inHigh;
            edgeRows.byValue = edgeRowsByValue;
        }
        const auto box = edgeRows.box;
        const double inLow = edgeRows.inLow, inHigh = edgeRows.inHigh;
        const bool edgeRowsByValue = edgeRows.byValue;
        auto outside = [&] (double value) { return ! ((inLow <= value) & (value <= inHigh)); };
        // Point by point: the band's orientation rather than the view's, asked of its container.
        auto pointOf = [&] (double time, double value) { return band.screenPoint (pixels.domain (time), valuePixel (value)); };
        double tBefore = ti, vBefore = vi;
        auto before = pointOf (ti, vi);
        bool beforeKnown = true, beforeOutside = outside (vi);
        // A segment whose end further along lies on the box's inner rows is passed by addWithinCovered:
        // told by the times and the values, its pixels are not worked out.
        const bool farInsidePassed = batch.passesFarInside (box) && laterFurther != 0;
        constexpr int size = FunctionBins::binSize (0);
        // The segments into up to a finest bin's points from the point before. Out of order, whether a
        // point lies outside and which end is further are random: they are all worked out first, as bits
        // without a branch each, and only the segments they leave are walked.
        auto segmentsTo = [&] (int start, int count)
        {
            double ts[size + 1], vs[size + 1];
            ts[0] = tBefore;
            vs[0] = vBefore;
            unsigned out = beforeOutside ? 1u : 0u, rises = 0, falls = 0;
            auto take = [&] (int j)
            {
                out |= (unsigned) ! ((inLow <= vs[j]) & (vs[j] <= inHigh)) << j;
                rises |= (unsigned) (ts[j] > ts[j - 1]) << j;
                falls |= (unsigned) (ts[j] < ts[j - 1]) << j;
            };
            if (kept != nullptr)
                for (int j = 1; j <= count; ++j)
                {
                    kept->point (start + j - 1, ts[j], vs[j]);
                    take (j);
                }
            else
                for (int j = 1; j <= count; ++j)
                {
                    readPoint (target, band.function, start + j - 1, ts[j], vs[j]);
                    take (j);
                }
            const unsigned laterBeyond = laterFurther > 0 ? rises : falls, earlierBeyond = laterFurther > 0 ? falls : rises;
            // Bit j: the segment from j - 1 to j. Only one end can lie inside where it is passed: the
            // other, on the box's edge, must be the nearer.
            const unsigned all = (2u << count) - 2u, outBefore = out << 1;
            const unsigned eitherOut = (out | outBefore) & all, bothOut = out & outBefore;
            const unsigned passed = farInsidePassed ? ~bothOut & ((outBefore & laterBeyond) | (~outBefore & earlierBeyond))
                                                    : 0u;
            unsigned drawn = eitherOut & ~passed;
            for (int last = -1; drawn != 0; drawn &= drawn - 1)
            {
                const int j = __builtin_ctz (drawn);
                if (last != j - 1 && (j > 1 || ! beforeKnown))
                    before = pointOf (ts[j - 1], vs[j - 1]);
                const auto at = pointOf (ts[j], vs[j]);
                auto a = before, b = at;
                FarEdgePixel::drawnLine (bandEdges.x, bandEdges.y, a, b);
                batch.addWithinCovered (a, b, box);
                before = at;
                last = j;
            }
            beforeKnown = ((eitherOut & ~passed) >> count) & 1u;
            tBefore = ts[count];
            vBefore = vs[count];
            beforeOutside = (out >> count) & 1u;
        };
        // A finest bin whose values all lie inside is read only for the segment into it from a point
        // read before it.
        auto across = [&] (double value) { return valuePixel (value); };
        int known = from;
        for (int start = from + 1; start <= to; start += size)
        {
            const auto& finest = bins->bin (0, start / size);
            bool onEdge = outside (finest.vMin) | outside (finest.vMax);
            if (onEdge && ! edgeRowsByValue)
            {
                const int a = across (finest.vMin), b = across (finest.vMax);
                onEdge = ! (box.low < juce::jmin (a, b) && juce::jmax (a, b) < box.high);
            }
            if (! onEdge && known != start - 1)
                continue;
            if (known != start - 1)
            {
                read (start - 1, tBefore, vBefore);
                beforeKnown = false;
                beforeOutside = outside (vBefore);
            }
            known = onEdge ? juce::jmin (start + size - 1, to) : start;
            segmentsTo (start, known - start + 1);
        }
        return true;
    };

    double t = 0.0, v = 0.0;
    walkColumns (
        pixels, first, last, read,
        [&] (const ColumnRun& run, int i, double ti, double vi, double nextT, double nextV)
        {
            if (run.pending())
                drawRun (run, i - 1, ti);
            drawBpfPoint (g, band, points, i, isSelectedIn (target, i), ti, vi, nextT, nextV);
        },
        [&] (const ColumnRun& run, double ti, double) { drawRun (run, last - 1, ti); }, t, v, bins, covered);

    fillSegmentBatch (g);

    // The last point of the data has no segment: its mark, or a cap.
    if (last == n - 1 && isFinite (t))
        drawBpfMark (g, band, points, isSelectedIn (target, last), t, v, getDrawnLineThickness(), 2, false);
}

void MultibpfEditor::drawBpfViewAsPointList (juce::Graphics& g, void* target, const Band& band, bool points)
{
    const auto walk = findWalkStart (target, band.function);
    denseDrawing = isDense (walkedPointsForDensity (target, band.function, walk));
    const double tMax = domainAt (domainExtent());
    const int T = getDrawnLineThickness();

    batch.begin (g, band.vertical, bandPicture);
    segmentBatch = &batch;
    openDotWriter (g);
    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int index = walk.index;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, band.function, h, nextT, nextV);
        if (isFinite (t))
        {
            drawBpfMark (g, band, points, isSelectedIn (target, index), t, v, T, 2, true);
            if (next != nullptr && isFinite (nextT))
            {
                const auto a = screenPoint (domainPixel (t), isFinite (v) ? band.pixel (v) : band.middle());
                const auto b = screenPoint (domainPixel (nextT), isFinite (nextV) ? band.pixel (nextV) : band.middle());
                drawSegment (g, a, b, T);
            }
        }
        if (t >= tMax)
            break;
        h = next;
        t = nextT;
        v = nextV;
    }
    fillSegmentBatch (g);
}

//==================================================================================================
// "envelope" and "envelopebpf": the area under the segments in the function's colour at 0.6 of its
// alpha, the line on top at 0.8.

void MultibpfEditor::drawEnvelopeForPoint (juce::Graphics& g, const Band& band, bool, double time, double value,
                                           double nextTime, double nextValue)
{
    if (! isFinite (time) || ! isFinite (nextTime))
        return;
    const int a = domainPixel (time), b = domainPixel (nextTime);
    // Down to the view's low-value edge; a band image clips it to the band.
    fillAreaUnderSegment (g, a, isFinite (value) ? band.pixel (value) : band.middle(), b,
                          isFinite (nextValue) ? band.pixel (nextValue) : band.middle());
}

void MultibpfEditor::drawEnvelopeViewAsVector (juce::Graphics& g, void* target, const Band& band, bool points)
{
    const int n = pointCountOf (target);
    if (n <= 0)
        return;
    const auto fill = functionColour.withMultipliedAlpha (0.6f);
    const auto line = functionColour.withMultipliedAlpha (0.8f);
    int first = 0, last = 0;
    getVisibleInterval (target, band.function, first, last);
    denseDrawing = isDense (last - first + 1);
    const auto pixels = getAxisPixels();
    segmentEnd.index = -1;

    auto segment = [&] (int index, double ta, double va, double tb, double vb)
    {
        g.setColour (fill);
        drawEnvelopeForPoint (g, band, false, ta, va, tb, vb);
        g.setColour (line);
        drawBpfPoint (g, band, points, index, isSelectedIn (target, index), ta, va, tb, vb);
    };
    // A run stands for its first point, joined to where the run ends at its largest value (over all
    // its points horizontally, all but its last when vertical).
    auto runSegment = [&] (const ColumnRun& r, double endTime)
    { segment (r.first, r.firstTime, r.firstValue, endTime, band.vertical ? r.maxBeforeLast : r.max); };

    double t = 0.0, v = 0.0;
    const auto* bins = binsOf (target, band.function, last - first + 1);
    walkColumns (
        pixels, first, last, [&] (int i, double& ti, double& vi) { readPoint (target, band.function, i, ti, vi); },
        [&] (const ColumnRun& run, int i, double ti, double vi, double nextT, double nextV)
        {
            // A run's last point is this one: its segment to the next point is the run's.
            if (run.pending())
                runSegment (run, nextT);
            else
                segment (i, ti, vi, nextT, nextV);
        },
        [&] (const ColumnRun& run, double ti, double) { runSegment (run, ti); }, t, v, bins);

    if (last == n - 1 && isFinite (t))
    {
        g.setColour (line);
        drawBpfMark (g, band, points, isSelectedIn (target, last), t, v, 1, 2, false);
    }
}

void MultibpfEditor::drawEnvelopeViewAsPointList (juce::Graphics& g, void* target, const Band& band, bool points)
{
    const auto fill = functionColour.withMultipliedAlpha (0.6f);
    const auto line = functionColour.withMultipliedAlpha (0.8f);
    const auto walk = findWalkStart (target, band.function);
    denseDrawing = isDense (walkedPointsForDensity (target, band.function, walk));
    const double tMax = domainAt (domainExtent());

    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int index = walk.index;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, band.function, h, nextT, nextV);
        if (isFinite (t))
        {
            const bool segment = next != nullptr && isFinite (nextT);
            if (segment)
            {
                g.setColour (fill);
                drawEnvelopeForPoint (g, band, false, t, v, nextT, nextV);
            }
            g.setColour (line);
            drawBpfMark (g, band, points, isSelectedIn (target, index), t, v, 1, 2, false);
            if (segment)
            {
                auto a = screenPoint (domainPixel (t), isFinite (v) ? band.pixel (v) : band.middle());
                auto b = screenPoint (domainPixel (nextT), isFinite (nextV) ? band.pixel (nextV) : band.middle());
                FarEdgePixel::drawnLine (bandEdges.x, bandEdges.y, a, b);
                ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() });
            }
        }
        if (t >= tMax)
            break;
        h = next;
        t = nextT;
        v = nextV;
    }
}
