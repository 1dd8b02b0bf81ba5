#include "editors/bpf/SegmentBatch.h"

#include "framework/ClippedPainting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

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

void SegmentBatch::add (juce::Point<int> a, juce::Point<int> b, float thickness)
{
    // Through floats, as a stroke's line goes.
    juce::Point<double> from = a.toFloat().toDouble(), to = b.toFloat().toDouble();
    if (thickness != areaThickness)
    {
        area = ClippedPainting::drawableArea (*graphics, thickness);
        areaThickness = thickness;
    }
    // Most segments lie inside, where the cut would leave them as they are.
    if (! (area.contains (from) && area.contains (to)) && ! ClippedPainting::clipSegment (from, to, area))
        return;
    const juce::Line<float> line (from.toFloat(), to.toFloat());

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

    const int across = vertical ? clip.getWidth() : clip.getHeight();
    spans.forEachSpan ([&] (int column, int first, int last)
    {
        const int from = std::max (0, first), to = std::min (across - 1, last);
        if (from > to)
            return;
        const auto span = vertical ? juce::Rectangle<int> (from, column, to - from + 1, 1)
                                   : juce::Rectangle<int> (column, from, 1, to - from + 1);
        if (writer)
            writer->fillRect (span + clip.getPosition());
        else
            ClippedPainting::fillRect (g, span + clip.getPosition());
    });
}

bool SegmentBatch::covers (juce::Point<int> a, juce::Point<int> b, float thickness) const
{
    if (! reduced)
        return false;
    // What a stroke between the corners reaches, as ColumnSpans::add counts it (a stroke along a
    // column's edge counts for the column after it), within the view: the fill shows nothing outside it.
    const auto corner = clip.getPosition().toFloat();
    const auto p = a.toFloat() - corner, q = b.toFloat() - corner;
    const double alongLow = std::min (along (p), along (q)), alongHigh = std::max (along (p), along (q));
    const double acrossLow = std::min (across (p), across (q)), acrossHigh = std::max (across (p), across (q));
    const double half = 0.5 * thickness;
    const int columns = vertical ? clip.getHeight() : clip.getWidth(), pixels = vertical ? clip.getWidth() : clip.getHeight();
    const int from = std::max (0, (int) std::floor (alongLow)), to = std::min (columns - 1, (int) std::floor (alongHigh));
    const int first = std::max (0, (int) std::floor (acrossLow - half));
    const int last = std::min (pixels - 1, (int) std::ceil (acrossHigh + half) - 1);
    return from > to || first > last || spans.covers (from, to, first, last);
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

void SegmentBatch::reduce()
{
    reduced = true;
    spans.reset (std::max (0, vertical ? clip.getHeight() : clip.getWidth()));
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

namespace
{
// std::floor and std::ceil of a number an int holds, as whole ints: the span tree asks them at every
// node it visits, and without rounding instructions in the target they are library calls.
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

void SegmentBatch::ColumnSpans::reset (int count)
{
    columns = count;
    // The runs' storage is kept from one batch to the next.
    if (runs.size() < (size_t) columns)
        runs.resize ((size_t) columns);
    for (auto& r : runs)
        r.clear();
    longest.assign ((size_t) columns, { INT_MAX, INT_MIN });
    highestFirst.assign ((size_t) (4 * columns), INT_MAX);
    lowestLast.assign ((size_t) (4 * columns), INT_MIN);
}

void SegmentBatch::ColumnSpans::add (double a1, double b1, double a2, double b2, double half)
{
    if (columns < 1)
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
    const int from = (int) std::floor (d1);
    const int to = std::max (from, (int) std::ceil (d2) - 1);
    if (to < 0 || from >= columns)
        return;
    pixelsWithin (from, to, strokeLow, strokeHigh);
    update (1, 0, columns - 1, std::max (0, from), std::min (columns - 1, to));
}

void SegmentBatch::ColumnSpans::pixelsWithin (int from, int to, int& low, int& high) const
{
    double a = q1, b = q2;
    if (d2 > d1)
    {
        a = q1 + slope * (std::max ((double) from, d1) - d1);
        b = q1 + slope * (std::min ((double) to + 1.0, d2) - d1);
    }
    // The stroke's half thickness on either side, as its edges are drawn; the line was cut to the
    // view and a margin, so its pixels fit an int.
    low = floorToInt (std::min (a, b) - halfThickness);
    high = ceilToInt (std::max (a, b) + halfThickness) - 1;
}

void SegmentBatch::ColumnSpans::update (int node, int low, int high, int from, int to)
{
    if (to < low || high < from)
        return;
    // Within the spans by all the pixels the stroke reaches, and then by those it reaches over these
    // columns: crowded spans are mostly left at the first test.
    if (highestFirst[(size_t) node] <= strokeLow && lowestLast[(size_t) node] >= strokeHigh)
        return;
    int pixelLow = 0, pixelHigh = 0;
    pixelsWithin (std::max (low, from), std::min (high, to), pixelLow, pixelHigh);
    if (highestFirst[(size_t) node] <= pixelLow && lowestLast[(size_t) node] >= pixelHigh)
        return;
    if (low == high)
    {
        const auto run = cover (low, pixelLow, pixelHigh);
        auto& best = longest[(size_t) low];
        if (best.first > best.last || run.last - run.first > best.last - best.first)
            best = run;
        highestFirst[(size_t) node] = best.first;
        lowestLast[(size_t) node] = best.last;
        return;
    }
    const int middle = low + (high - low) / 2;
    update (2 * node, low, middle, from, to);
    update (2 * node + 1, middle + 1, high, from, to);
    highestFirst[(size_t) node] = std::max (highestFirst[(size_t) (2 * node)], highestFirst[(size_t) (2 * node + 1)]);
    lowestLast[(size_t) node] = std::min (lowestLast[(size_t) (2 * node)], lowestLast[(size_t) (2 * node + 1)]);
}

bool SegmentBatch::ColumnSpans::covers (int from, int to, int first, int last) const
{
    if (columns < 1)
        return false;
    int highest = INT_MIN, lowest = INT_MAX;
    longestWithin (1, 0, columns - 1, from, to, highest, lowest);
    return highest <= first && lowest >= last;
}

void SegmentBatch::ColumnSpans::longestWithin (int node, int low, int high, int from, int to, int& first, int& last) const
{
    if (to < low || high < from)
        return;
    // A range the test fails on already needs no further look.
    if (first == INT_MAX)
        return;
    if (from <= low && high <= to)
    {
        first = std::max (first, highestFirst[(size_t) node]);
        last = std::min (last, lowestLast[(size_t) node]);
        return;
    }
    const int middle = low + (high - low) / 2;
    longestWithin (2 * node, low, middle, from, to, first, last);
    longestWithin (2 * node + 1, middle + 1, high, from, to, first, last);
}

SegmentBatch::ColumnSpans::Run SegmentBatch::ColumnSpans::cover (int column, int first, int last)
{
    // The runs that touch first..last, from the first one ending at first - 1 or later, merge with it.
    auto& r = runs[(size_t) column];
    auto from = std::lower_bound (r.begin(), r.end(), first, [] (const Run& run, int p) { return run.last < p - 1; });
    auto to = from;
    Run merged { first, last };
    while (to != r.end() && to->first <= last + 1)
    {
        merged.first = std::min (merged.first, to->first);
        merged.last = std::max (merged.last, to->last);
        ++to;
    }
    if (from == to)
        return *r.insert (from, merged);
    *from = merged;
    r.erase (from + 1, to);
    return merged;
}
