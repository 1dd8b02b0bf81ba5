/*
 * Turns a paint's sampling parameters into lists of pixels with their sources, or lines with their
 * bins, without touching any image or keeping state between calls. For columns, the entry point
 * checks the parameters, reserves the list and picks the float or double version of one walk. For
 * bins, one method cuts groups of equal size while another places each bin by its own start, so
 * its groups vary.
 */
#include "framework/FramePixelWalk.h"

#include "framework/PixelConversion.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
template <typename Position>
Position positionOf (double v)
{
    if constexpr (std::is_same_v<Position, float>)
        return PixelConversion::toSingle (v);
    else
        return v;
}

template <typename Position>
void walkPixels (const FramePixelWalk::Sampling& s, std::vector<FramePixelWalk::Column>& columns)
{
    const Position step = positionOf<Position> (s.perPixel);
    Position position = positionOf<Position> (s.start);
    // With extent 100 and first pixel -500, the walk resumes at pixel -101 with 399 steps added at
    // once.
    int pixel = s.firstPixel;
    // Walking from far before the view would take as many steps as pixels lie before it.
    if (pixel < -s.extent - 1)
    {
        position += step * positionOf<Position> ((double) -s.extent - 1.0 - pixel);
        pixel = -s.extent - 1;
    }
    const int last = std::min (s.lastPixel, s.extent - 1);
    const int back = s.rounding == FramePixelWalk::Rounding::lastInSpan ? 1 : 0;

    for (; pixel <= last; ++pixel)
    {
        // The step comes before the rounding: from start 0 at 2.5 a pixel, the first pixel rounds
        // to 3, or source 2 with lastInSpan.
        position += step;
        const int k = PixelConversion::toPixel ((double) position + 0.5);
        const int source = k - back;
        if (pixel >= 0 && source >= 0 && source < s.count)
            columns.push_back ({ pixel, source });
        // Tested after listing, since with lastInSpan a k equal to count still names the last
        // source.
        if (k >= s.count)
            break;
    }
}
} // namespace

std::vector<FramePixelWalk::Column> FramePixelWalk::sampledColumns (const Sampling& s)
{
    std::vector<Column> columns;
    // Negated so that a NaN step is refused too.
    if (! (s.perPixel > 0.0) || ! std::isfinite (s.perPixel) || ! std::isfinite (s.start) || s.extent <= 0
        || s.count <= 0)
        return columns;

    columns.reserve ((size_t) std::clamp ((long long) s.lastPixel - std::max (s.firstPixel, 0) + 1, 0LL, (long long) s.extent));
    if (s.singlePrecision)
        walkPixels<float> (s, columns);
    else
        walkPixels<double> (s, columns);
    return columns;
}

int FramePixelWalk::groupSize (double pixelsPerBin)
{
    if (! (pixelsPerBin > 0.0))
        return 1;
    return std::max (1, PixelConversion::toPixel (1.0 / pixelsPerBin + 0.5));
}

std::vector<FramePixelWalk::BinGroup> FramePixelWalk::binGroups (int low, int high, int limit, int lines, int size)
{
    std::vector<BinGroup> groups;
    size = std::max (size, 1);
    const int end = std::min (high, limit);
    if (low < 0 || lines <= 0 || end <= low)
        return groups;

    groups.reserve ((size_t) std::min ((long long) lines, ((long long) end - low + size - 1) / size));
    int line = 0;
    // The cut is at limit, not high: bins 0 to 5 high, limit 6, size 4 give counts 4 and 2.
    for (long long first = low; first < end && line < lines; first += size, ++line)
        groups.push_back ({ line, (int) first, (int) std::min<long long> (size, limit - first) });
    return groups;
}

std::vector<FramePixelWalk::BinGroup> FramePixelWalk::binLines (double origin, double linesPerBin, int low, int high,
                                                                int limit, int lines)
{
    std::vector<BinGroup> groups;
    const int end = std::min (high, limit);
    if (lines <= 0 || ! (linesPerBin > 0.0))
        return groups;
    for (int k = std::max (low, 0); k < end; ++k)
    {
        // A start that should fall on a line's edge stays on it despite the rounding of the product.
        const double at = std::floor ((k - origin) * linesPerBin + 1.0e-9);
        if (at < 0.0)
            continue;
        // Starts only grow with k, so no later bin can fit.
        if (at >= lines)
            break;
        const int line = (int) at;
        if (! groups.empty() && groups.back().line == line)
            ++groups.back().count;
        else
            groups.push_back ({ line, k, 1 });
    }
    return groups;
}
