#include "editors/bpf/SegmentBatch.h"

#include "framework/ClippedPainting.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// std::floor and std::ceil of a number an int holds, as whole ints: asked for each stroke, bin and
// pixel row, and without rounding instructions in the target they are library calls.
int floorToInt (double x)
{
    const int i = (int) x;
    return x < i ? i - 1 : i;
}

int ceilToInt (double x)
{
    const int i = (int) x;
    return x > i ? i + 1 : i;
}
} // namespace

void SegmentBatch::begin (const juce::Graphics& g, bool isVertical, juce::Image* target)
{
    graphics = &g;
    picture = target != nullptr && target->getFormat() == juce::Image::ARGB ? target : nullptr;
    vertical = isVertical;
    reduced = false;
    clip = g.getClipBounds();
    areaThickness = -1.0f;
    crossedPixels = 0.0;
    segments.clear();
}

bool SegmentBatch::cut (juce::Point<int> a, juce::Point<int> b, float thickness, juce::Line<float>& line)
{
    if (thickness != areaThickness)
    {
        area = ClippedPainting::drawableArea (*graphics, thickness);
        areaThickness = thickness;
    }
    // Through floats, as a stroke's line goes.
    juce::Point<double> from = a.toFloat().toDouble(), to = b.toFloat().toDouble();
    // Most segments lie inside, where the cut would leave them as they are; out of order, many of the
    // rest have one end beyond the domain shown, cut through that edge alone.
    if (! (area.contains (from) && area.contains (to))
        && ! ClippedPainting::clipSegmentPastOneEdge (from, to, area) && ! ClippedPainting::clipSegment (from, to, area))
        return false;
    line = { from.toFloat(), to.toFloat() };
    return true;
}

void SegmentBatch::add (juce::Point<int> a, juce::Point<int> b, float thickness)
{
    juce::Line<float> line;
    if (! cut (a, b, thickness, line))
        return;

    if (reduced)
    {
        addToSpans (line.getStart(), line.getEnd(), thickness);
        return;
    }
    segments.push_back ({ line, thickness });
    crossedPixels += std::abs (along (line.getEnd()) - along (line.getStart()));
    if (crossedPixels > crossingBudget * std::max (1, vertical ? clip.getHeight() : clip.getWidth()))
        reduce();
}

void SegmentBatch::fill (juce::Graphics& g, juce::Colour colour)
{
    g.setColour (colour);
    std::optional<SolidShapeWriter> writer;
    if (picture != nullptr)
    {
        writer.emplace (*picture, clip, &kept);
        writer->setColour (colour);
    }
    if (! reduced)
    {
        path.clear();
        for (const auto& s : segments)
            path.addLineSegment (s.line, s.thickness);
        // Each segment is cut already: filled as the strokes were, not cut again as an outline.
        if (writer)
            writer->fillPath (path);
        else
            g.fillPath (path);
        return;
    }

    // Every pixel the strokes reach is filled once, whole: a run along a row of pixels is filled as
    // a column each of it would be, a rectangle the same one pixel at a time.
    spans.forEachRun ([&] (int pixel, int first, int last)
    {
        const auto run = vertical ? juce::Rectangle<int> (pixel, first, 1, last - first + 1)
                                  : juce::Rectangle<int> (first, pixel, last - first + 1, 1);
        if (writer)
            writer->fillRect (run + clip.getPosition());
        else
            ClippedPainting::fillRect (g, run + clip.getPosition());
    });
}

bool SegmentBatch::covers (juce::Point<int> a, juce::Point<int> b, float thickness) const
{
    if (! reduced)
        return false;
    const auto box = pixelsOfBox (a, b, thickness);
    return box.isEmpty() || spans.covers (box.getX(), box.getRight() - 1, box.getY(), box.getBottom() - 1);
}

bool SegmentBatch::asksWithin (juce::Point<int> a, juce::Point<int> b, float thickness, juce::Rectangle<int> area) const
{
    const auto box = pixelsOfBox (a, b, thickness);
    if (box.isEmpty())
        return true;
    const auto corner = clip.getPosition();
    const auto asked = vertical ? juce::Rectangle<int> (box.getY(), box.getX(), box.getHeight(), box.getWidth()) : box;
    return area.contains (asked + corner);
}

juce::Rectangle<int> SegmentBatch::pixelsOfBox (juce::Point<int> a, juce::Point<int> b, float thickness) const
{
    // What a stroke between the corners reaches, as ColumnSpans::add counts it (a stroke along a
    // column's edge counts for the column after it), within the view: the fill shows nothing outside it.
    const auto corner = clip.getPosition().toFloat();
    const auto p = a.toFloat() - corner, q = b.toFloat() - corner;
    const double alongLow = std::min (along (p), along (q)), alongHigh = std::max (along (p), along (q));
    const int columns = vertical ? clip.getHeight() : clip.getWidth(), pixels = vertical ? clip.getWidth() : clip.getHeight();
    const int from = std::max (0, floorToInt (heldNear (alongLow, columns)));
    const int to = std::min (columns - 1, floorToInt (heldNear (alongHigh, columns)));
    int first = 0, last = 0;
    rowsOfBox (p, q, thickness, first, last);
    first = std::max (0, first);
    last = std::min (pixels - 1, last);
    if (from > to || first > last)
        return {};
    return { from, first, to - from + 1, last - first + 1 };
}

double SegmentBatch::heldNear (double x, int count)
{
    // Held a little outside the view, the ends round as ints and are cut to it all the same.
    return std::clamp (x, -2.0, count + 2.0);
}

void SegmentBatch::rowsOfBox (juce::Point<float> p, juce::Point<float> q, float thickness, int& first, int& last) const
{
    const int pixels = vertical ? clip.getWidth() : clip.getHeight();
    const double acrossLow = std::min (across (p), across (q)), acrossHigh = std::max (across (p), across (q));
    const double half = 0.5 * thickness;
    first = floorToInt (heldNear (acrossLow - half, pixels));
    last = ceilToInt (heldNear (acrossHigh + half, pixels)) - 1;
}

SegmentBatch::CoveredBox SegmentBatch::coveredBox (juce::Point<int> low, juce::Point<int> high, float thickness) const
{
    CoveredBox box { vertical ? low.x : low.y, vertical ? high.x : high.y, 0, 0, thickness, false };
    const auto corner = clip.getPosition().toFloat();
    const auto p = low.toFloat() - corner, q = high.toFloat() - corner;
    rowsOfBox (p, q, thickness, box.first, box.last);
    const int pixels = vertical ? clip.getWidth() : clip.getHeight();
    const double half = 0.5 * thickness;
    const double acrossLow = std::min (across (p), across (q)), acrossHigh = std::max (across (p), across (q));
    box.rowsExact = heldNear (acrossLow - half, pixels) == acrossLow - half
                    && heldNear (acrossHigh + half, pixels) == acrossHigh + half;
    return box;
}

void SegmentBatch::addWithinCovered (juce::Point<int> a, juce::Point<int> b, const CoveredBox& box)
{
    if (! reduced)
    {
        add (a, b, box.thickness);
        return;
    }
    // Only the column of the far end along the domain axis can round past the box (the near end's
    // value is taken as it is, those between lie inside), and only where that end lies on the box's
    // edge; a far end the cut moves lies past the view's pixels by the cut's margin.
    bool farColumnOnly = false;
    if (box.thickness == areaThickness)
    {
        const int alongA = vertical ? a.y : a.x, alongB = vertical ? b.y : b.x;
        const auto far = alongA < alongB ? b : a;
        const int farAcross = vertical ? far.x : far.y;
        // Out of order each of these is random: told at once rather than by a branch each.
        const auto at = far.toDouble();
        const bool inArea = (at.x >= area.getX()) & (at.y >= area.getY()) & (at.x < area.getRight())
                            & (at.y < area.getBottom());
        if ((alongA == alongB) | ! inArea | ((box.low < farAcross) & (farAcross < box.high)))
            return;
        // Both ends' values within the box and its rows its own: the near end's column lies within the
        // ends' values (its value taken as it is, the next a share of the step from it), so only the far
        // end's column is worked out. A cut near end lies between them too, and the far end, inside, is
        // not moved.
        const auto near = alongA < alongB ? a : b;
        const int nearAcross = vertical ? near.x : near.y;
        farColumnOnly = box.rowsExact && box.low <= nearAcross && nearAcross <= box.high && farAcross <= box.high
                        && box.low <= farAcross;
        if (farColumnOnly && area.contains (near.toDouble()))
        {
            const auto corner = clip.getPosition();
            const auto p = near - corner, q = far - corner;
            const int nearAlong = vertical ? p.y : p.x, farAlong = vertical ? q.y : q.x;
            if (ColumnSpans::farEndReachesPast (nearAlong, vertical ? p.x : p.y, farAlong, vertical ? q.x : q.y,
                                                0.5 * box.thickness, box.first, box.last))
                addToSpans (a.toFloat(), b.toFloat(), box.thickness);
            return;
        }
        if (farColumnOnly)
        {
            // The near end's value lies within the box, inside the area across: the near end lies before
            // the area's near edge along the domain axis, past it alone, and the cut moves it onto that
            // edge (as cut would, the edge found without asking which).
            juce::Point<double> from = a.toFloat().toDouble(), to = b.toFloat().toDouble();
            if (vertical)
                ClippedPainting::clipSegmentThroughEdge (from, to, -(to.y - from.y), from.y - area.getY());
            else
                ClippedPainting::clipSegmentThroughEdge (from, to, -(to.x - from.x), from.x - area.getX());
            addCut ({ from.toFloat(), to.toFloat() }, box, true);
            return;
        }
    }
    juce::Line<float> line;
    if (cut (a, b, box.thickness, line))
        addCut (line, box, false);
}

// Inlined: some tens of thousands of segments a step are cut through the near edge.
forcedinline void SegmentBatch::addCut (const juce::Line<float>& line, const CoveredBox& box, bool farColumnOnly)
{
    const auto corner = clip.getPosition().toFloat();
    const auto p = line.getStart() - corner, q = line.getEnd() - corner;
    const bool forward = along (p) < along (q);
    const auto nearEnd = forward ? p : q, farEnd = forward ? q : p;
    if (farColumnOnly && along (nearEnd) < along (farEnd))
    {
        if (ColumnSpans::farEndReachesPast (along (nearEnd), across (nearEnd), along (farEnd), across (farEnd),
                                            0.5 * box.thickness, box.first, box.last))
            addToSpans (line.getStart(), line.getEnd(), box.thickness);
        return;
    }
    if (ColumnSpans::endsReachPast (along (p), across (p), along (q), across (q), 0.5 * box.thickness, box.first, box.last))
        addToSpans (line.getStart(), line.getEnd(), box.thickness);
}

bool SegmentBatch::coversPixels (juce::Rectangle<int> area) const
{
    if (! reduced)
        return false;
    const auto within = area.getIntersection (clip) - clip.getPosition();
    if (within.isEmpty())
        return true;
    return vertical ? spans.covers (within.getY(), within.getBottom() - 1, within.getX(), within.getRight() - 1)
                    : spans.covers (within.getX(), within.getRight() - 1, within.getY(), within.getBottom() - 1);
}

bool SegmentBatch::coversPixelsAround (juce::Rectangle<int> area, bool& around) const
{
    around = false;
    if (! reduced)
        return false;
    const auto within = area.getIntersection (clip) - clip.getPosition();
    if (within.isEmpty())
    {
        around = coversPixels (area.expanded (1));
        return true;
    }
    const int from = vertical ? within.getY() : within.getX(), to = (vertical ? within.getBottom() : within.getRight()) - 1;
    const int first = vertical ? within.getX() : within.getY(), last = (vertical ? within.getRight() : within.getBottom()) - 1;
    if (! spans.covers (from, to, first, last))
        return false;
    around = spans.holdsRing (from, to, first, last);
    return true;
}

void SegmentBatch::reduce()
{
    reduced = true;
    spans.reset (std::max (0, vertical ? clip.getHeight() : clip.getWidth()), std::max (0, vertical ? clip.getWidth() : clip.getHeight()));
    for (const auto& s : segments)
        addToSpans (s.line.getStart(), s.line.getEnd(), s.thickness);
    segments.clear();
}

void SegmentBatch::addToSpans (juce::Point<float> a, juce::Point<float> b, float thickness)
{
    const auto corner = clip.getPosition().toFloat();
    a -= corner;
    b -= corner;
    spans.add (along (a), across (a), along (b), across (b), 0.5 * thickness);
}

//==================================================================================================


void SegmentBatch::ColumnSpans::reset (int count, int across)
{
    columns = count;
    pixels = across;
    words = std::max (1, (columns + wordBits - 1) / wordBits);
    fullWords = (words + wordBits - 1) / wordBits;
    // The storage is kept from one batch to the next.
    bits.assign ((size_t) (std::max (0, pixels) * words), 0);
    full.assign ((size_t) (std::max (0, pixels) * fullWords), 0);
    incomplete.assign ((size_t) (std::max (0, pixels) + wordBits - 1) / wordBits, ~Word (0));
    if (pixels % wordBits != 0)
        incomplete.back() = bitsTo (pixels % wordBits - 1);
    if (columns % wordBits != 0)
        for (int p = 0; p < pixels; ++p)
            bits[(size_t) (p * words + words - 1)] = ~Word (0) << (columns % wordBits);
    heldLow.assign ((size_t) std::max (0, pixels), 0);
    heldHigh.assign ((size_t) std::max (0, pixels), -1);
    coveredFrom = coveredFirst = 0;
    coveredTo = coveredLast = -1;
    missingPixel = -1;
}

void SegmentBatch::ColumnSpans::widenHeld (int p, const Word* row, int first, int last)
{
    // Bits are only ever set, so a run once held stays held: a run touching the one kept grows it.
    int& low = heldLow[(size_t) p];
    int& high = heldHigh[(size_t) p];
    const bool touches = low <= high && first <= high + 1 && last >= low - 1;
    if (touches)
    {
        first = std::min (first, low);
        last = std::max (last, high);
    }
    // Outward from first and last to the nearest column not held, a word at a time (the bits past
    // the last column are set: the run stops at it).
    for (int w = (first - 1) / wordBits; first > 0; --w)
    {
        const Word missing = ~row[w] & bitsTo (first - 1 - w * wordBits);
        if (missing != 0)
        {
            first = w * wordBits + wordBits - __builtin_clzll (missing);
            break;
        }
        first = w * wordBits;
    }
    for (int w = (last + 1) / wordBits; last < columns - 1; ++w)
    {
        const Word missing = ~row[w] & bitsFrom (last + 1 - w * wordBits);
        if (missing != 0)
        {
            last = w * wordBits + __builtin_ctzll (missing) - 1;
            break;
        }
        last = std::min (columns - 1, w * wordBits + wordBits - 1);
    }
    if (touches || last - first > high - low)
    {
        low = first;
        high = last;
    }
}

void SegmentBatch::ColumnSpans::add (double a1, double b1, double a2, double b2, double half)
{
    if (columns < 1 || pixels < 1)
        return;
    if (a2 < a1)
    {
        std::swap (a1, a2);
        std::swap (b1, b2);
    }
    d1 = a1, q1 = b1, d2 = a2, q2 = b2;
    slope = d2 > d1 ? (q2 - q1) / (d2 - d1) : 0.0;
    halfThickness = half;
    // A line along the edge between two columns counts for the one after it.
    const int from = floorToInt (d1);
    const int to = std::max (from, ceilToInt (d2) - 1);
    if (to < 0 || from >= columns)
        return;
    int low = 0, high = 0;
    pixelsWithin (from, to, low, high);
    const int first = std::max (0, from), last = std::min (columns - 1, to);
    int pFirst = std::max (low, 0), pLast = std::min (high, pixels - 1);
    // Within a box found covered, every pixel the stroke reaches is held already.
    if (coveredFrom <= first && last <= coveredTo && coveredFirst <= pFirst && pLast <= coveredLast)
        return;
    // Once a band is crowded, most strokes lie within the runs their rows hold already over all of
    // their columns: two comparisons a row tell, from either end, before any row's columns are
    // worked out (the loop below would pass such a row).
    const auto heldWhole = [&] (int p) { return heldLow[(size_t) p] <= first && last <= heldHigh[(size_t) p]; };
    while (pFirst <= pLast && heldWhole (pFirst))
        ++pFirst;
    while (pLast > pFirst && heldWhole (pLast))
        --pLast;
    if (pFirst > pLast)
        return;
    const double perPixel = slope != 0.0 ? 1.0 / slope : 0.0;
    const double margin = 0.25 + 1.0e-9 * std::abs (perPixel);
    // A row every column holds, as crowded strokes leave most rows, needs nothing more: only the rows
    // not complete yet are visited, a word of them at a time.
    for (int rowWord = pFirst / wordBits; pFirst <= pLast && rowWord <= pLast / wordBits; ++rowWord)
    {
        Word rows = incomplete[(size_t) rowWord] & bitsFrom (std::max (pFirst - rowWord * wordBits, 0))
                    & bitsTo (std::min (pLast - rowWord * wordBits, wordBits - 1));
        for (; rows != 0; rows &= rows - 1)
        {
            const int p = rowWord * wordBits + __builtin_ctzll (rows);
            // The columns whose stretch of the line comes within the stroke's half thickness of the
            // row (a column holds it when the line over it reaches past both), widened for the
            // rounding of the line's values, which a shallow slope multiplies.
            int c0 = first, c1 = last;
            if (slope != 0.0)
            {
                const double xA = d1 + ((double) p - halfThickness - q1) * perPixel;
                const double xB = d1 + ((double) p + 1.0 + halfThickness - q1) * perPixel;
                const double lo = std::min (xA, xB) - margin, hi = std::max (xA, xB) + margin;
                if (lo > (double) first)
                    c0 = lo >= (double) last ? last : (int) lo;
                if (hi < (double) last)
                    c1 = hi <= (double) first ? first : (int) hi;
            }
            // Only the columns that do not hold the pixel yet are worked out, and of those only the
            // ends: the stroke's pixels in a column rise (or fall) with the column, so the columns
            // that hold the pixel are one interval, found from the first and last missing one inward.
            if (heldLow[(size_t) p] <= c0 && c1 <= heldHigh[(size_t) p])
                continue;
            auto* row = bits.data() + (size_t) p * (size_t) words;
            const int wordFrom = c0 / wordBits, wordTo = c1 / wordBits;
            const Word fromMask = bitsFrom (c0 % wordBits), toMask = bitsTo (c1 % wordBits);
            const auto missingIn = [&] (int w)
            { return ~row[w] & (w == wordFrom ? fromMask : ~Word (0)) & (w == wordTo ? toMask : ~Word (0)); };
            int m0 = -1, m1 = -1;
            for (int w = wordFrom; w <= wordTo && m0 < 0; ++w)
                if (const Word missing = missingIn (w))
                    m0 = w * wordBits + __builtin_ctzll (missing);
            if (m0 < 0)
                continue;
            for (int w = wordTo; m1 < 0; --w)
                if (const Word missing = missingIn (w))
                    m1 = w * wordBits + wordBits - 1 - __builtin_clzll (missing);
            const auto holds = [this, p] (int c)
            {
                int l = 0, h = 0;
                pixelsWithin (c, c, l, h);
                return l <= p && p <= h;
            };
            while (m0 <= m1 && ! holds (m0))
                ++m0;
            while (m1 > m0 && ! holds (m1))
                --m1;
            if (m0 > m1)
                continue;
            auto* rowFull = full.data() + (size_t) p * (size_t) fullWords;
            for (int w = m0 / wordBits; w <= m1 / wordBits; ++w)
            {
                auto& word = row[w];
                const Word added = ~word & bitsFrom (std::max (m0 - w * wordBits, 0)) & bitsTo (std::min (m1 - w * wordBits, wordBits - 1));
                if (added == 0)
                    continue;
                word |= added;
                if (word == ~Word (0))
                {
                    rowFull[w / wordBits] |= Word (1) << (w % wordBits);
                    if (allSet (rowFull, 0, words - 1))
                        incomplete[(size_t) p / wordBits] &= ~(Word (1) << (p % wordBits));
                }
            }
            widenHeld (p, row, m0, m1);
        }
    }
}

void SegmentBatch::ColumnSpans::pixelsWithin (int from, int to, int& low, int& high) const
{
    pixelsWithin (d1, q1, d2, q2, slope, halfThickness, from, to, low, high);
}

void SegmentBatch::ColumnSpans::pixelsWithin (double d1, double q1, double d2, double q2, double slope, double half,
                                              int from, int to, int& low, int& high)
{
    double a = q1, b = q2;
    if (d2 > d1)
    {
        a = q1 + slope * (std::max ((double) from, d1) - d1);
        b = q1 + slope * (std::min ((double) to + 1.0, d2) - d1);
    }
    // The stroke's half thickness on either side, as its edges are drawn; the line was cut to the
    // view and a margin, so its pixels fit an int.
    low = floorToInt (std::min (a, b) - half);
    high = ceilToInt (std::max (a, b) + half) - 1;
}

bool SegmentBatch::ColumnSpans::endsReachPast (double a1, double b1, double a2, double b2, double half, int first,
                                               int last)
{
    // As add walks it. Between its end columns the line lies strictly within its ends' values, by a
    // share of a pixel at least, far more than any rounding.
    if (a2 < a1)
    {
        std::swap (a1, a2);
        std::swap (b1, b2);
    }
    const double slope = a2 > a1 ? (b2 - b1) / (a2 - a1) : 0.0;
    const int from = floorToInt (a1);
    const int to = std::max (from, ceilToInt (a2) - 1);
    for (const int c : { from, to })
    {
        int low = 0, high = 0;
        pixelsWithin (a1, b1, a2, b2, slope, half, c, c, low, high);
        if (low < first || high > last)
            return true;
    }
    return false;
}

bool SegmentBatch::ColumnSpans::allSet (const Word* w, int from, int to)
{
    const int first = from / wordBits, last = to / wordBits;
    const Word low = bitsFrom (from - first * wordBits), high = bitsTo (to - last * wordBits);
    if (first == last)
        return (w[first] & (low & high)) == (low & high);
    if ((w[first] & low) != low || (w[last] & high) != high)
        return false;
    for (int k = first + 1; k < last; ++k)
        if (w[k] != ~Word (0))
            return false;
    return true;
}

// Inlined: a step asks some tens of thousands of boxes, most answered at once.
forcedinline bool SegmentBatch::ColumnSpans::covers (int from, int to, int first, int last) const
{
    if (columns < 1)
        return false;
    first = std::max (first, 0);
    last = std::min (last, pixels - 1);
    from = std::max (from, 0);
    to = std::min (to, columns - 1);
    if (from > to || first > last)
        return true;
    if (coveredFrom <= from && to <= coveredTo && coveredFirst <= first && last <= coveredLast)
        return true;
    if (first <= missingPixel && missingPixel <= last && from <= missingColumn && missingColumn <= to
        && ! holds (missingPixel, missingColumn))
        return false;
    // Each row's end words by their bits, the words between by the bits that tell they are all set.
    const int wordFrom = from / wordBits, wordTo = to / wordBits;
    Word low = bitsFrom (from - wordFrom * wordBits), high = bitsTo (to - wordTo * wordBits);
    if (wordFrom == wordTo)
        low = high = low & high;
    const bool between = wordTo - wordFrom > 1;
    const Word fullBetween = between && fullWords == 1 ? bitsFrom (wordFrom + 1) & bitsTo (wordTo - 1) : 0;
    for (int p = first; p <= last; ++p)
    {
        // Most rows of a crowded band are held by every column, or by every column between the view's
        // first and last few; a complete row's run is all its columns.
        if (heldLow[(size_t) p] <= from && to <= heldHigh[(size_t) p])
            continue;
        const auto* row = bits.data() + (size_t) p * (size_t) words;
        const auto* rowFull = full.data() + (size_t) p * (size_t) fullWords;
        if ((row[wordFrom] & low) != low || (row[wordTo] & high) != high
            || (between
                && (fullWords == 1 ? (rowFull[0] & fullBetween) != fullBetween : ! allSet (rowFull, wordFrom + 1, wordTo - 1))))
        {
            rememberMissing (p, from, to);
            return false;
        }
    }
    keepCovered (from, to, first, last);
    return true;
}

void SegmentBatch::ColumnSpans::keepCovered (int from, int to, int first, int last) const
{
    if ((double) (to - from + 1) * (last - first + 1)
        > (double) (coveredTo - coveredFrom + 1) * std::max (0, coveredLast - coveredFirst + 1))
    {
        coveredFrom = from;
        coveredTo = to;
        coveredFirst = first;
        coveredLast = last;
    }
}

// Inlined: asked once, of the box covers has just answered.
forcedinline bool SegmentBatch::ColumnSpans::holdsRing (int from, int to, int first, int last) const
{
    const int ringFrom = std::max (0, from - 1), ringTo = std::min (columns - 1, to + 1);
    const int ringFirst = std::max (0, first - 1), ringLast = std::min (pixels - 1, last + 1);
    if (coveredFrom <= ringFrom && ringTo <= coveredTo && coveredFirst <= ringFirst && ringLast <= coveredLast)
        return true;
    if (ringFirst <= missingPixel && missingPixel <= ringLast && ringFrom <= missingColumn && missingColumn <= ringTo
        && ! holds (missingPixel, missingColumn))
        return false;
    const auto heldOver = [this] (int p, int c0, int c1) { return heldLow[(size_t) p] <= c0 && c1 <= heldHigh[(size_t) p]; };
    // The rows before and after the box, over its columns and one more either side.
    for (const int p : { ringFirst, ringLast })
        if ((p < first || p > last) && ! heldOver (p, ringFrom, ringTo)
            && ! allSet (bits.data() + (size_t) p * (size_t) words, ringFrom, ringTo))
        {
            rememberMissing (p, ringFrom, ringTo);
            return false;
        }
    // The columns before and after it, over its rows.
    if (ringFrom < from || ringTo > to)
        for (int p = first; p <= last; ++p)
            if (! heldOver (p, ringFrom, ringTo))
                for (const int c : { ringFrom, ringTo })
                    if ((c < from || c > to) && ! holds (p, c))
                    {
                        missingPixel = p;
                        missingColumn = c;
                        return false;
                    }
    keepCovered (ringFrom, ringTo, ringFirst, ringLast);
    return true;
}

void SegmentBatch::ColumnSpans::rememberMissing (int p, int from, int to) const
{
    if (from < 0 || from > to)
        return;
    // The first word's mask taken before the walk, the last's in it.
    const auto* row = bits.data() + (size_t) p * (size_t) words;
    const int last = to / wordBits;
    int w = from / wordBits;
    for (Word missing = ~row[w] & bitsFrom (from % wordBits);; missing = ~row[++w])
    {
        if (w == last)
            missing &= bitsTo (to % wordBits);
        if (missing != 0)
        {
            missingPixel = p;
            missingColumn = w * wordBits + __builtin_ctzll (missing);
            return;
        }
        if (w == last)
            return;
    }
}
