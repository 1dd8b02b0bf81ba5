#pragma once
// JUCE's edge table (juce::EdgeTable built from a path's flat lines, sanitised and iterated) taken apart:
// an edge's points placed row by row, and a row's points, in order along it, walked into the calls a
// filler takes. Each row is worked out from its own points alone, so that whoever keeps only the rows
// it needs, in buffers of its own, hands on the calls JUCE's table would over those rows.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace EdgeTableRows
{
/** The table's unit: a 256th of a pixel. */
constexpr int scale = 256;

/** A point of an edge: its row from the table's first, where along it (in 256ths) and its winding. */
struct Point
{
    int row, x, level;
};

/** A point kept in its row: where along it and its winding. */
struct PointInRow
{
    int x, level;
};

/** The table's clip in its units: its top, its height, its left and right. */
struct Limits
{
    int top, height, left, right;

    static Limits of (juce::Rectangle<int> clip)
    {
        return { scale * clip.getY(), scale * clip.getHeight(), scale * clip.getX(), scale * clip.getRight() };
    }
};

/** The rows are cut into steps of scale / (1 + whole pixels across a row) for an edge that crosses that
    many, at least 1: looked up rather than divided for each edge of tens of thousands. */
inline constexpr auto stepSizes = []
{
    std::array<int, scale> sizes {};
    for (int across = 0; across < scale; ++across)
        sizes[(size_t) across] = scale / (1 + across);
    return sizes;
}();

/** The points of one edge from (x1, y1) to (x2, y2), as place (row, x, level) takes them; stops where
    place returns false, and returns false then. */
template <typename Place>
bool walkEdge (const Limits& limits, float x1, float y1, float x2, float y2, Place&& place)
{
    int top = juce::roundToInt (y1 * 256.0f) - limits.top, bottom = juce::roundToInt (y2 * 256.0f) - limits.top;
    if (top == bottom)
        return true;
    const int startY = top;
    int direction = -1;
    if (top > bottom)
    {
        std::swap (top, bottom);
        direction = 1;
    }
    top = std::max (top, 0);
    bottom = std::min (bottom, limits.height);
    if (top >= bottom)
        return true;

    const double startX = 256.0f * x1;
    const double multiplier = (x2 - x1) / (y2 - y1);
    const double steepness = std::abs (multiplier);
    const int stepSize = steepness < (double) scale ? stepSizes[(size_t) (int) steepness] : 1;
    if (stepSize == 1)
    {
        // An edge of a pixel or more across for each 256th of a row, as the long edges of a stroke
        // across a band lie: a point at each 256th, the loop below with its steps all 1.
        for (; top < bottom; ++top)
        {
            const int x = juce::roundToInt (startX + multiplier * (top - startY));
            if (! place ((int) ((unsigned) top / scale), juce::jlimit (limits.left, limits.right - 1, x), direction))
                return false;
        }
        return true;
    }
    if (stepSize == scale)
    {
        // Under a pixel across a row, as most edges of a thin line down a tall picture lie: a point a
        // row, the loop below's steps worked out once for the rows between the ends, each whole.
        const auto at = [&] (int step)
        {
            const int x = juce::roundToInt (startX + multiplier * ((top + (step >> 1)) - startY));
            return place ((int) ((unsigned) top / scale), juce::jlimit (limits.left, limits.right - 1, x), direction * step);
        };
        if ((top & 255) != 0)
        {
            const int step = std::min (scale - (top & 255), bottom - top);
            if (! at (step))
                return false;
            top += step;
        }
        for (; bottom - top >= scale; top += scale)
            if (! at (scale))
                return false;
        return top == bottom || at (bottom - top);
    }
    // A row at a time: its steps stepSize long but for its last, cut at the row's end or the edge's.
    const int half = stepSize >> 1, level = direction * stepSize;
    while (top < bottom)
    {
        const int rowEnd = std::min (bottom, (top | (scale - 1)) + 1), row = top / scale;
        for (; top + stepSize <= rowEnd; top += stepSize)
        {
            const int x = juce::roundToInt (startX + multiplier * ((top + half) - startY));
            if (! place (row, juce::jlimit (limits.left, limits.right - 1, x), level))
                return false;
        }
        if (top < rowEnd)
        {
            const int step = rowEnd - top;
            const int x = juce::roundToInt (startX + multiplier * ((top + (step >> 1)) - startY));
            if (! place (row, juce::jlimit (limits.left, limits.right - 1, x), direction * step))
                return false;
            top = rowEnd;
        }
    }
    return true;
}

/** One row's points (Point or PointInRow), in order along it, their levels summed into coverage, through a filler or what
    acts as one; y is the row's line in the picture. */
template <typename Sink, typename RowPoint>
void fillRow (Sink& filler, int y, const RowPoint* first, const RowPoint* end, bool nonZeroWinding)
{
    // Windings summed from the left into coverage, points at one x merged; between one merged point
    // and the next, the walk of EdgeTable::iterate: a pixel's partial coverage gathered, then runs of
    // whole pixels. The last point's coverage is never used. Places and sums shift down to pixels as the
    // table's walk shifts them: no point lies left of 0, where a division would round otherwise.
    const auto plot = [&filler] (int pixel, int alpha)
    {
        if (alpha >= 255)
            filler.handleEdgeTablePixelFull (pixel);
        else if (alpha > 0)
            filler.handleEdgeTablePixel (pixel, alpha);
    };
    static_assert (scale == 1 << 8);
    const auto coverageOf = [nonZeroWinding] (int level)
    {
        // Never negative: a quotient by scale other than 0 is a coverage of scale or more.
        int coverage = std::abs (level);
        if (coverage >= scale)
        {
            if (nonZeroWinding)
                coverage = 255;
            else if ((coverage &= 511) >= scale)
                coverage = 511 - coverage;
        }
        return coverage;
    };
    // The first merged point opens the row unless it is the only one.
    if (first >= end)
        return;
    const auto* i = first;
    int x = i->x, level = 0;
    do
        level += i->level;
    while (++i < end && i->x == x);
    if (i == end)
        return;
    filler.setEdgeTableYPos (y);
    int coverage = coverageOf (level), accumulated = 0;
    for (;;)
    {
        const int endX = i->x;
        do
            level += i->level;
        while (++i < end && i->x == endX);
        const int pixel = x >> 8, endOfRun = endX >> 8;
        if (endOfRun == pixel)
        {
            accumulated += (endX - x) * coverage;
        }
        else
        {
            accumulated += (0x100 - (x & 0xff)) * coverage;
            plot (pixel, accumulated >> 8);
            if (coverage > 0 && endOfRun > pixel + 1)
                filler.handleEdgeTableLine (pixel + 1, endOfRun - pixel - 1, coverage);
            accumulated = (endX & 0xff) * coverage;
        }
        x = endX;
        if (i == end)
            break;
        coverage = coverageOf (level);
    }
    plot (x >> 8, accumulated >> 8);
}

/** Puts points into their rows, each row's in order along it, as fillRow takes them. rowStarts holds
    rows + 1 places, row r's count (rows from firstRow) at r + 1; after, row r's points end at
    rowStarts[r] in sorted. Points at one x keep no order, as fillRow sums them. */
inline void sortIntoRows (const std::vector<Point>& points, int firstRow, std::vector<size_t>& rowStarts,
                          std::vector<Point>& sorted)
{
    for (size_t r = 1; r < rowStarts.size(); ++r)
        rowStarts[r] += rowStarts[r - 1];
    sorted.resize (points.size());
    for (const auto& p : points)
        sorted[rowStarts[(size_t) (p.row - firstRow)]++] = p;
    const auto alongRow = [] (const Point& a, const Point& b) { return a.x < b.x; };
    for (size_t first = 0, r = 0; r + 1 < rowStarts.size(); ++r)
    {
        auto* begin = sorted.data() + first;
        auto* end = sorted.data() + rowStarts[r];
        // Most rows of a thin shape or a ring hold two to four points; a long one mostly comes in order.
        if (end - begin > 16)
        {
            if (! std::is_sorted (begin, end, alongRow))
                std::sort (begin, end, alongRow);
        }
        else
            for (auto* i = begin + 1; i < end; ++i)
            {
                const auto p = *i;
                auto* k = i;
                for (; k > begin && p.x < (k - 1)->x; --k)
                    *k = *(k - 1);
                *k = p;
            }
        first = rowStarts[r];
    }
}
} // namespace EdgeTableRows
