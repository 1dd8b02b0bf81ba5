/*
 * Draws one channel of samples in one of five shapes, for both orientations and for both the wave
 * and the multiwave view. draw() picks the shape; the drawing method works out the sample range in
 * view and the number of samples per pixel. At a low density each sample gets its own mark; above
 * that, columnStart() cuts the samples into one run per pixel column, and the extremes that
 * lookUp() gives for each run are drawn. Curve columns are joined through state carried from
 * column to column, while marks stand alone. Dense thin lines go through a writer straight into
 * the picture, the rest through Graphics, so a colour has to be set on both.
 */
#include "editors/signal/SignalShapePainter.h"

#include "framework/ClippedPainting.h"
#include "framework/PictureFootprint.h"
#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <array>
#include <cmath>
#include <limits>

namespace
{
// A column pass draws about one column per pixel of the view; the bound only guards odd mappings.
constexpr int spareColumns = 16;

bool finite (float v)
{
    return std::isfinite (v);
}
} // namespace

// The view is taken from the pass's host, so the host must be set before a painter is made.
SignalShapePainter::SignalShapePainter (juce::Graphics& graphics, const SignalPass& p)
    : g (graphics), view (p.host->shapeView()), pass (p)
{
}

juce::Point<float> SignalShapePainter::point (float d, float v)
{
    // Both coordinates are cut to whole pixels toward zero before the view maps them to the
    // screen, so 12.9 and 12.0 give the same point.
    return view.screenPoint ((int) d, (int) v).toFloat();
}

void SignalShapePainter::setColour (juce::Colour colour)
{
    // Graphics gets the colour even while the writer is active, because some strokes, such as the
    // outline of the mean band, still go through it.
    g.setColour (colour);
    if (writer)
        writer->setColour (colour);
    opaque = colour.isOpaque();
    // The covered flag says that an opaque mark of the current colour already fills the whole
    // clip, so more lines and dots of that colour would change nothing. A new colour would show
    // again, so the flag must fall here.
    covered = false;
}

void SignalShapePainter::markWritten (juce::Rectangle<float> bounds)
{
    // Bounds may have no width or height, as those of a level line do. Growing them by a pixel
    // keeps such a line in the footprint and takes in anti-aliased edges: a line from (10, 20) to
    // (11, 20) marks x 9 to 12 and y 19 to 21.
    if (pass.footprint != nullptr)
        pass.footprint->mark (bounds.getIntersection (drawable.toFloat()).getSmallestIntegerContainer().expanded (1));
}

void SignalShapePainter::fillQuad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    // The writer exists only while curveColumns() draws thin line columns into a picture; at other
    // times the quad goes through Graphics.
    if (! writer)
    {
        ClippedPainting::fillPath (g, quad (a, b, c, d));
        return;
    }
    // What lies within the drawable area is filled as it is, the rest cut to it first.
    const juce::Point<float> corners[] = { a, b, c, d };
    const auto bounds = juce::Rectangle<float>::findAreaContainingPoints (corners, 4);
    if (drawable.contains (bounds.toDouble()))
        writer->fillPolygon (corners, 4, bounds);
    else
        writer->fillPath (ClippedPainting::clipOutline (quad (a, b, c, d), drawable));
    markWritten (bounds);
}

void SignalShapePainter::thinLine (float d0, float v0, float d1, float v1)
{
    // Without a writer this is an ordinary line(), which makes its own test of the covered flag.
    if (! writer)
    {
        line (d0, v0, d1, v1);
        return;
    }
    if (covered)
        return;
    juce::Line<float> segment { point (d0, v0), point (d1, v1) };
    // With both ends inside, the clipping call is skipped, which matters when hundreds of columns
    // are drawn. Otherwise clipLine() decides whether anything is drawn at all.
    const bool within = drawableForLines.contains (segment.getStart().toDouble())
                        && drawableForLines.contains (segment.getEnd().toDouble());
    if (within || ClippedPainting::clipLine (g, segment))
    {
        writer->drawLine (segment);
        markWritten (juce::Rectangle<float> (segment.getStart(), segment.getEnd()));
    }
}

void SignalShapePainter::lineAlongValue (int domainPix, int fromValuePix, int toValuePix)
{
    if (! writer)
    {
        view.drawLineAlongValue (g, domainPix, fromValuePix, toValuePix);
        return;
    }
    // As ClippedPainting cuts a line along an axis to the drawable area; on whole pixels, the line is
    // the rectangle a pixel across that Graphics fills for it.
    const auto across = pass.vertical ? drawable.getVerticalRange() : drawable.getHorizontalRange();
    const auto along = pass.vertical ? drawable.getHorizontalRange() : drawable.getVerticalRange();
    if (! (domainPix >= across.getStart() && domainPix <= across.getEnd()))
        return;
    // The span is half open: 10 to 14 fills pixels 10 to 13. An empty or reversed span, or one
    // wholly outside the drawable area, ends with from >= to and draws nothing.
    const int from = (int) juce::jmax ((double) fromValuePix, along.getStart());
    const int to = (int) juce::jmin ((double) toValuePix, along.getEnd());
    if (from >= to)
        return;
    const auto r = view.screenRect (domainPix, from, 1, to - from);
    writer->fillRect (r);
    markWritten (r.toFloat());
}

// Whether every corner of the clip lies within reach of the mark, less a pixel for its anti-aliased
// edge: then every pixel of the clip is wholly inside it.
template <typename Distance>
static bool coversClip (const juce::Graphics& g, float reach, Distance&& distance)
{
    const auto clip = g.getClipBounds().toFloat();
    // Four corners are enough because the marks tested, a disc and a straight band, are convex.
    // The negated comparison makes a NaN distance count as not covered.
    for (auto corner : { clip.getTopLeft(), clip.getTopRight(), clip.getBottomLeft(), clip.getBottomRight() })
        if (! (distance (corner) <= reach - 1.0f))
            return false;
    return true;
}

void SignalShapePainter::line (float d0, float v0, float d1, float v1, float width)
{
    if (covered)
        return;
    const juce::Line<float> segment { point (d0, v0), point (d1, v1) };
    ClippedPainting::drawLine (g, segment, width);
    // JUCE strokes a line as a rectangle along it, with square ends at its points.
    const float length = segment.getLength();
    // The test takes a pixel off each end and each side, so a short or thin line could never pass
    // it. A line of width 10 covers the clip only if each corner is within 4 pixels of its axis
    // and at least a pixel inside both ends.
    if (opaque && width > 1.0f && length > 2.0f)
        covered = coversClip (g, 0.5f * width, [&] (juce::Point<float> p)
        {
            const auto along = segment.getEnd() - segment.getStart();
            // t is how far along the segment the corner projects, in pixels from its start, and
            // across is its distance from the axis. A corner beyond the ends gets an infinite
            // distance, so it fails whatever the width.
            const float t = (p - segment.getStart()).getDotProduct (along) / length;
            const float across = std::abs (along.x * (p.y - segment.getStartY()) - along.y * (p.x - segment.getStartX())) / length;
            return t >= 1.0f && t <= length - 1.0f ? across : std::numeric_limits<float>::infinity();
        });
}

// A length of zero or less draws nothing. The peak bars rely on this: a value beyond their base
// line gives a negative length and leaves no bar.
void SignalShapePainter::fillSpan (int d, int dLength, int v, int vLength)
{
    if (dLength > 0 && vLength > 0)
        ClippedPainting::fillRect (g, view.screenRect (d, v, dLength, vLength));
}

// The corners must follow one another round the outline, or the sides would cross.
juce::Path SignalShapePainter::quad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    juce::Path path;
    path.startNewSubPath (a);
    path.lineTo (b);
    path.lineTo (c);
    path.lineTo (d);
    path.closeSubPath();
    return path;
}

void SignalShapePainter::dot (float d, float v, int diameter)
{
    if (covered)
        return;
    const auto p = point (d, v);
    // The halving is in whole numbers, so an odd diameter centres the dot on the middle of the
    // pixel: with 5 the box runs from p - 2 to p + 3, centred at p + 0.5. An even diameter centres
    // it on p itself.
    const int half = diameter / 2;
    const juce::Rectangle<float> box { p.x - (float) half, p.y - (float) half, (float) diameter, (float) diameter };
    ClippedPainting::fillEllipse (g, box);
    if (opaque)
        covered = coversClip (g, 0.5f * (float) diameter, [&] (juce::Point<float> q) { return q.getDistanceFrom (box.getCentre()); });
}

void SignalShapePainter::draw (int shape)
{
    switch (shape)
    {
        case SignalShapes::points: drawPoints(); break;
        case SignalShapes::peaks: drawPeaks(); break;
        case SignalShapes::zeroPeaks: drawZeroPeaks(); break;
        case SignalShapes::envelope: drawEnvelope(); break;
        // A number that names no shape is drawn as lines.
        default: drawLines(); break;
    }
}

//==================================================================================================
// Lines and envelope.

bool SignalShapePainter::setUpCurve()
{
    // Sets first, last, ratio and start for the two curve shapes; when it returns false there is
    // nothing to draw and they must not be used.
    const int size = pass.samples.size;
    if (size <= 0 || pass.samples.values == nullptr)
        return false;

    // One sample more is taken on each side of the view, so that the curve runs to the edges
    // instead of starting at the first sample inside.
    first = juce::jmax (0.0, I (0.0) - 1.0);
    last = I (pass.extent()) + 1.0;
    // The last sample there is: a far end a hair below the size still reads no sample past it.
    if (last > size - 1)
        last = size - 1;
    if (last < 0.0)
        last = 0.0;
    // A view scrolled wholly past the data leaves first above last and ends here.
    if (! std::isfinite (first) || ! std::isfinite (last) || first > last)
        return false;

    int pixels = std::abs (P (last) - P (first));
    if (pixels == 0)
        pixels = 1;
    // Samples per pixel. The pixel count was raised to at least 1 above, so this cannot divide by
    // zero; it is 0 when first and last are the same index.
    ratio = std::abs ((last - first) / pixels);

    // Column boundaries fall on multiples of the ratio, whatever the scroll position. A view of one
    // sample index has no ratio to align on.
    start = ratio > 0.0 ? first - std::trunc (first - std::trunc (first / ratio) * ratio) : first;
    return true;
}

void SignalShapePainter::drawLines()
{
    if (! setUpCurve())
        return;
    setColour (pass.line);
    // Up to two samples per pixel each segment is drawn by itself; above that a column stands for
    // its whole run of samples.
    if (ratio > 2.0)
    {
        curveColumns (false);
        return;
    }

    const auto& s = pass.samples;
    const int t = pass.thickness;
    bool drew = false;
    int endD = 0, endV = 0;
    // last is at most size - 1, so an i below it always has a sample i + 1 to read.
    for (auto i = (long long) start; (double) i < last; ++i)
    {
        const float a = s[i], b = s[i + 1];
        if (! finite (a) || ! finite (b))
            continue; // a segment needs both ends
        const int d0 = P ((double) i), v0 = V (a), d1 = P ((double) (i + 1)), v1 = V (b);
        if (t == 1)
        {
            line ((float) d0, (float) v0, (float) d1, (float) v1);
        }
        else
        {
            line ((float) d0, (float) v0, (float) d1, (float) v1, (float) t);
            // The dot rounds the joint between two thick segments, whose square ends would leave a
            // notch at a bend.
            dot ((float) d0, (float) v0, t);
        }
        drew = true;
        endD = d1;
        endV = v1;
    }

    // The wave view carries the curve on to the next sample, or a pixel step past the last one.
    if (drew && ! pass.multiwave && ! pass.vertical && t == 1)
    {
        if (last < s.size - 1)
        {
            // last is below size - 1 here, so last + 1 cut to a whole index is still inside the
            // data.
            const float next = s[(long long) (last + 1.0)];
            if (finite (next))
                line ((float) endD, (float) endV, (float) P (last + 1.0), (float) V (next));
        }
        else
        {
            line ((float) endD, (float) endV, (float) (int) (ratio + endD), (float) endV);
        }
    }
}

void SignalShapePainter::drawEnvelope()
{
    if (! setUpCurve())
        return;
    if (ratio > 2.0)
    {
        curveColumns (true);
        return;
    }

    const auto fill = pass.line.withAlpha (pass.line.getFloatAlpha() * 0.6f);
    // The fill reaches to value pixel 0 in the vertical orientation and to the bottom of the view
    // otherwise.
    const float edge = pass.vertical ? 0.0f : (float) pass.height;
    const auto& s = pass.samples;
    for (auto i = (long long) start; (double) i < last; ++i)
    {
        const float a = s[i], b = s[i + 1];
        if (! finite (a) || ! finite (b))
            continue;
        const float d0 = (float) P ((double) i), d1 = (float) P ((double) (i + 1));
        const float v0 = (float) V (a), v1 = (float) V (b);
        // The fill comes first, so that the curve lies on top of it in its full colour.
        setColour (fill);
        ClippedPainting::fillPath (g, quad (point (d0, v0), point (d1, v1), point (d1, edge), point (d0, edge)));
        setColour (pass.line);
        line (d0, v0, d1, v1);
    }
}

// Returns 0 to size. Equal results for x and x + 1 mean that column x holds no sample, and size
// means that no sample lies at x or past it.
long long SignalShapePainter::columnStart (int x)
{
    // A sample lies in the pixel column of its time, as every view and ruler maps time, so column x
    // starts at the first sample whose pixel is x or past it. The inverse mapping finds it to within
    // a sample; the pixels of its neighbours settle it.
    const long long size = pass.samples.size;
    const double estimate = std::ceil (I (x - 0.5));
    // Written as a negation so that a NaN estimate also gives 0 and never reaches the cast below.
    if (! (estimate > 0.0))
        return 0;
    if (estimate >= (double) size)
        return size;
    auto i = (long long) estimate;
    // Steps back while the sample before also lies at x or past it, then forward while the current
    // one falls short. Each loop takes at most two steps and stays within 0 to size.
    for (int k = 0; k < 2 && i > 0 && P ((double) (i - 1)) >= x; ++k)
        --i;
    for (int k = 0; k < 2 && i < size && P ((double) i) < x; ++k)
        ++i;
    return i;
}

// Each column's end becomes the next one's start, so no sample is dropped or counted twice. A
// column that is empty or not finite draws nothing and leaves the join state alone, so the next
// one joins the last column used.
void SignalShapePainter::curveColumns (bool envelope)
{
    const int t = pass.thickness;
    const double thinAbove = pass.multiwave && pass.vertical ? 50.0 : 10.0;
    // Thin columns ignore the thickness. The mean band has its own limit: a horizontal multiwave
    // view at 30 samples per pixel and thickness 3 draws thin columns but no band, which starts
    // above 50 there.
    const bool thin = ratio > thinAbove || t == 1;
    const bool meanBand = ! envelope && thin && pass.meanFlag && ratio > (pass.multiwave ? 50.0 : 10.0);

    auto passes = [envelope] (double min, double max, double mean)
    {
        // The envelope draws no mean, so a mean that is not finite does not stop its column. Lines
        // need it even without a band, because seeding the join converts it to a pixel.
        return VopaUtilities::isFiniteAsFloat (min) && VopaUtilities::isFiniteAsFloat (max) && (envelope || VopaUtilities::isFiniteAsFloat (mean));
    };

    // Hundreds of thin columns go straight into the picture, when the pass has one.
    if (thin && ! envelope && pass.picture != nullptr && pass.picture->getFormat() == juce::Image::ARGB)
    {
        writer.emplace (*pass.picture, g.getClipBounds());
        // The caller set the line colour before the writer existed, so the writer has to be given
        // it here.
        writer->setColour (pass.line);
        drawable = ClippedPainting::drawableArea (g);
        drawableForLines = ClippedPainting::drawableArea (g, 1.0);
    }

    // The column before the first seeds the join, when it holds samples; it is not drawn.
    joined = false;
    const int xStart = P (first), xEnd = P (last);
    long long from = columnStart (xStart - 1);
    for (int x = xStart - 1, columns = 0; x <= xEnd && columns < pass.extent() + spareColumns; ++x, ++columns)
    {
        const long long to = columnStart (x + 1);
        double min, max, mean;
        if (to > from)
            lookUp (ratio, (int) from, (int) (to - from), &min, &max, &mean);
        // The size test must come first: for an empty run min, max and mean were never set.
        if (to > from && passes (min, max, mean))
        {
            if (x < xStart)
                seedColumn (min, max, mean);
            else if (envelope)
                envelopeColumn (x, max);
            else
                linesColumn (x, min, max, mean, thin, meanBand);
        }
        from = to;
    }
    // The other drawing methods choose their route by whether a writer exists, so it must not
    // outlast the pass.
    writer.reset();
}

void SignalShapePainter::seedColumn (double min, double max, double mean)
{
    // maxPx and minPx hold a column's own extremes, top and bottom the edges as joined with its
    // neighbour. A seeded column has no neighbour, so they start out equal.
    maxPx = top = V (max);
    minPx = bottom = V (min);
    meanPx = meanTop = V (mean);
    negPx = meanBottom = V (-mean);
    joined = true;
}

void SignalShapePainter::linesColumn (int x, double min, double max, double mean, bool thin, bool meanBand)
{
    const int vMax = V (max), vMin = V (min);
    // No column before this one: it joins itself.
    if (! joined)
        seedColumn (min, max, mean);

    // The joined edges combine this column's extremes with those of the column before, so a jump
    // between two columns leaves no gap.
    const int newTop = towardHigh (maxPx, vMax);
    const int newBottom = towardLow (minPx, vMin);
    const auto x0 = (float) (x - 1), x1 = (float) x;

    if (thin)
    {
        // A quad whose two sides both have no height has no area and would fill nothing, so level
        // stretches are drawn as a line.
        if (top == bottom && newTop == newBottom)
            thinLine (x0, (float) newTop, x1, (float) newTop);
        else
            fillQuad (point (x0, (float) top), point (x1, (float) newTop), point (x1, (float) newBottom),
                      point (x0, (float) bottom));

        if (meanBand)
        {
            const int vMean = V (mean), vNeg = V (-mean);
            const int newMeanTop = towardHigh (meanPx, vMean);
            const int newMeanBottom = towardLow (negPx, vNeg);
            setColour (pass.meanFill);
            if (meanTop == meanBottom && newMeanTop == newMeanBottom)
            {
                thinLine (x0, (float) newMeanTop, x1, (float) newMeanTop);
            }
            else if (pass.vertical || pass.multiwave)
            {
                const auto corners = std::array { point (x0, (float) meanTop), point (x1, (float) newMeanTop),
                                                  point (x1, (float) newMeanBottom), point (x0, (float) meanBottom) };
                fillQuad (corners[0], corners[1], corners[2], corners[3]);
                // This stroke goes through Graphics even when the writer did the fill, and relies
                // on setColour() having set both.
                setColour (pass.meanOutline);
                ClippedPainting::strokePath (g, quad (corners[0], corners[1], corners[2], corners[3]),
                                             juce::PathStrokeType (1.0f));
            }
            else
            {
                setColour (pass.meanOutline);
                lineAlongValue (x - 1, meanTop, meanBottom);
                lineAlongValue (x, newMeanTop, newMeanBottom);
            }
            // The next column starts drawing without setting a colour, so the line colour has to
            // be put back.
            setColour (pass.line);
            meanPx = vMean;
            negPx = vNeg;
            meanTop = newMeanTop;
            meanBottom = newMeanBottom;
        }
    }
    else
    {
        const int t = pass.thickness;
        // Which of the two edges has the larger pixel depends on the orientation, so they are
        // sorted. The bar fills the column; the thick lines and dots that follow trace its upper
        // and lower edges.
        view.drawLineAlongValue (g, x, juce::jmin (newTop, newBottom), juce::jmax (newTop, newBottom));
        line (x0, (float) top, x1, (float) newTop, (float) t);
        line (x0, (float) bottom, x1, (float) newBottom, (float) t);
        dot (x0, (float) top, t);
        dot (x0, (float) bottom, t);
    }

    // The column's own pixels are kept, not the joined ones. An extreme therefore reaches one
    // column further and then drops out, instead of spreading over the rest of the curve.
    maxPx = vMax;
    minPx = vMin;
    top = newTop;
    bottom = newBottom;
}

void SignalShapePainter::envelopeColumn (int x, double max)
{
    const int vMax = V (max);
    // Only the maximum is used here, so a first column without a seed sets just the two values
    // that this method reads.
    if (! joined)
    {
        maxPx = top = vMax;
        joined = true;
    }

    const int newTop = towardHigh (maxPx, vMax);
    const float edge = pass.vertical ? 0.0f : (float) pass.height;
    const auto x0 = (float) (x - 1), x1 = (float) x;
    setColour (pass.line.withAlpha (pass.line.getFloatAlpha() * 0.6f));
    ClippedPainting::fillPath (g, quad (point (x0, (float) top), point (x1, (float) newTop), point (x1, edge),
                                        point (x0, edge)));
    setColour (pass.line);
    line (x0, (float) top, x1, (float) newTop);

    maxPx = vMax;
    top = newTop;
}

//==================================================================================================
// Points, peaks and zero-peaks.

void SignalShapePainter::drawPoints() { drawMarks (Shape::points); }
void SignalShapePainter::drawPeaks() { drawMarks (Shape::peaks); }
void SignalShapePainter::drawZeroPeaks() { drawMarks (Shape::zeroPeaks); }

// Unlike the curves, marks do not join, so no column is drawn or seeded ahead of the first one.
void SignalShapePainter::drawMarks (Shape shape)
{
    const auto& s = pass.samples;
    const int size = s.size;
    if (size <= 0 || s.values == nullptr)
        return;

    // Peaks in the vertical orientation start at the first visible sample (both shapes of the kind in
    // the multiwave view); everything else one sample earlier.
    const bool fromFirstVisible = pass.vertical && (shape == Shape::peaks || (pass.multiwave && shape == Shape::zeroPeaks));
    first = juce::jmax (0.0, fromFirstVisible ? I (0.0) : I (0.0) - 1.0);
    last = I (pass.extent());
    if (pass.multiwave && shape == Shape::points && ! pass.vertical)
        last += 1.0;
    if (last >= size)
        last = size - 1;
    last = juce::jmax (0.0, last);
    if (! std::isfinite (first) || ! std::isfinite (last) || first > last)
        return;

    int pixels = std::abs (P (last) - P (first));
    if (pixels == 0)
        pixels = 1;
    // The multiwave view divides in single precision, which can shift a ratio slightly near the
    // limits tested below.
    const double q = pass.multiwave ? (double) ((float) (last - first) / (float) pixels) : (last - first) / pixels;
    const double spp = std::abs (q);
    if (! pass.multiwave && spp > 0.0)
        first = first - std::trunc (first - std::trunc (first / spp) * spp);

    setColour (pass.line);

    // q is 0 when first and last are the same sample. Points are left out, since markSample()
    // draws them at any density.
    if (shape != Shape::points && spp < 1.0 && q == 0.0)
    {
        // One sample index in view: its level fills the whole view.
        const float v = s[(long long) first];
        if (! finite (v))
            return;
        const int vp = V (v);
        if (shape == Shape::peaks)
        {
            // Peaks stand on the edge of their band: its start in the vertical orientation, its
            // far end otherwise.
            const int base = pass.vertical ? pass.bandOffset : pass.bandOffset + pass.bandSize;
            if (pass.vertical)
                fillSpan (0, pass.extent(), base, vp - base);
            else
                fillSpan (0, pass.extent(), vp, base - vp);
        }
        else
        {
            const int z = V (0.0);
            fillSpan (0, pass.extent(), juce::jmin (vp, z), std::abs (vp - z));
        }
        return;
    }

    if (spp <= 1.5)
    {
        // last is included, unlike in the curves, because a mark reads only its own sample; the
        // next index is used only for its position.
        for (auto i = (long long) first; (double) i <= last; ++i)
            markSample (shape, i, spp);
        return;
    }

    // One run of samples per pixel column: the samples whose time lies in it.
    const int cEnd = P (last);
    long long from = columnStart (P (first));
    for (int c = P (first), columns = 0; c <= cEnd && columns < pass.extent() + spareColumns; ++c, ++columns)
    {
        const long long to = columnStart (c + 1);
        if (to > from)
        {
            double min, max, mean;
            lookUp (spp, (int) from, (int) (to - from), &min, &max, &mean);
            markColumn (shape, c, min, max);
        }
        from = to;
    }
}

void SignalShapePainter::markSample (Shape shape, long long i, double spp)
{
    const float v = pass.samples[i];
    if (! finite (v))
        return;
    const int a = P ((double) i), b = P ((double) (i + 1));
    const int vp = V (v);

    if (shape == Shape::points)
    {
        if (pass.thickness == 1)
            view.drawLineAlongDomain (g, vp, a, b);
        else
            line ((float) a, (float) vp, (float) b, (float) vp, (float) pass.thickness);
        return;
    }

    // Below one sample per pixel a sample is at least about a pixel wide and becomes a bar. From 1
    // to 1.5 two samples can share a pixel, where a bar would have no width, so a line one pixel
    // across is drawn instead.
    const bool bars = spp < 1.0;
    if (shape == Shape::peaks)
    {
        const int base = pass.vertical ? pass.bandOffset : pass.bandOffset + pass.bandSize;
        if (bars)
        {
            if (pass.vertical)
                fillSpan (a, b - a, base, vp - base);
            else
                fillSpan (a, b - a, vp, base - vp);
        }
        else
        {
            if (pass.vertical)
                view.drawLineAlongValue (g, a, base, vp);
            else
                view.drawLineAlongValue (g, a, vp, base);
        }
        return;
    }

    const int z = V (0.0);
    // Zero-peaks run from the zero line to the value on either side of it, hence the smaller pixel
    // as start and the absolute length.
    if (bars)
        fillSpan (a, b - a, juce::jmin (vp, z), std::abs (vp - z));
    else
        view.drawLineAlongValue (g, a, juce::jmin (vp, z), juce::jmax (vp, z));
}

void SignalShapePainter::markColumn (Shape shape, int c, double min, double max)
{
    if (shape == Shape::points)
    {
        // Both extremes of the run get a mark, each tested by itself, so one that is not finite
        // does not hide the other.
        for (const double m : { max, min })
        {
            if (! VopaUtilities::isFiniteAsFloat (m))
                continue;
            const int vp = V (m);
            if (pass.thickness != 1)
                line ((float) c, (float) vp, (float) (c + 1), (float) vp, (float) pass.thickness);
            else if (pass.vertical || pass.multiwave)
                view.drawLineAlongDomain (g, vp, c, c + 1);
            else
                line ((float) c, (float) vp, (float) (c + 1), (float) vp);
        }
        return;
    }

    if (shape == Shape::peaks)
    {
        // Only the maximum matters for peaks: the bar up to it covers the lower samples of the
        // run.
        if (! VopaUtilities::isFiniteAsFloat (max))
            return;
        const int base = pass.vertical ? pass.bandOffset : pass.bandOffset + pass.bandSize;
        const int vp = V (max);
        if (pass.vertical)
            view.drawLineAlongValue (g, c, base, vp);
        else
            view.drawLineAlongValue (g, c, vp, base);
        return;
    }

    // The extreme farther from zero stands for the whole run: max 0.3 and min -0.5 draw the bar to
    // -0.5. On a tie the maximum is taken.
    const double e = std::abs (max) < std::abs (min) ? min : max;
    if (! VopaUtilities::isFiniteAsFloat (e))
        return;
    const int z = V (0.0), vp = V (e);
    view.drawLineAlongValue (g, c, juce::jmin (vp, z), juce::jmax (vp, z));
}
