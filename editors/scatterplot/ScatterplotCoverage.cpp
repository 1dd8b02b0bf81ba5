#include "editors/scatterplot/ScatterplotCoverage.h"

#include "editors/scatterplot/EllipseFlattening.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int tileSide = 8;
/** A pixel this deep rounds to alpha 255: 255 exp (-depth) < 0.5. */
constexpr float opaqueDepth = 6.2345f;
/** Levels of alpha x cover between 0 and 1 that a depth is looked up at. */
constexpr int coverLevels = 4096;

/** -ln (1 - k / coverLevels), and past opaque at k = coverLevels. */
const std::array<float, coverLevels + 1> depthTable = []
{
    std::array<float, coverLevels + 1> t {};
    for (int k = 0; k < coverLevels; ++k)
        t[(size_t) k] = (float) -std::log1p (-(double) k / coverLevels);
    t[coverLevels] = 4.0f * opaqueDepth;
    return t;
}();

float depthOfCover (double alphaTimesCover)
{
    const double x = std::clamp (alphaTimesCover, 0.0, 1.0);
    return depthTable[(size_t) (int) (x * coverLevels + 0.5)];
}

/** The antiderivative of u clamped to 0..1, without a branch: where a rim crosses a pixel is no
    guess the processor could make. */
double rampIntegral (double u)
{
    const double inside = std::clamp (u, 0.0, 1.0);
    return 0.5 * inside * inside + std::max (u - 1.0, 0.0);
}

/** Pixel bounds of a place in or near the layer (further ones clamped, which changes no pixel of it). */
int floorOf (double x)
{
    x = std::clamp (x, -4.0, 1.0e8);
    const int i = (int) x;
    return i - (x < i ? 1 : 0);
}

int ceilOf (double x)
{
    x = std::clamp (x, -4.0, 1.0e8);
    const int i = (int) x;
    return i + (x > i ? 1 : 0);
}
} // namespace

int ScatterplotCoverage::alphaOf (float d)
{
    // bounds[k]: the least depth whose alpha rounds to k.
    static const auto bounds = []
    {
        std::array<float, 256> b {};
        for (int k = 1; k < 256; ++k)
            b[(size_t) k] = (float) -std::log1p (-(k - 0.5) / 255.0);
        return b;
    }();
    if (d >= opaqueDepth)
        return 255;
    if (d < bounds[1])
        return 0;
    int low = 1, high = 255;
    while (high - low > 1)
    {
        const int mid = (low + high) / 2;
        (d >= bounds[(size_t) mid] ? low : high) = mid;
    }
    return low;
}

void ScatterplotCoverage::start (int w, int h)
{
    width = w;
    height = h;
    depth.assign ((size_t) w * (size_t) h, 0.0f);
    steps.assign ((size_t) (w + 1) * (size_t) h, 0.0f);
    for (int e = 0; e < 3; ++e)
    {
        cover[e].assign ((size_t) w + 1, 0.0f);
        coverSteps[e].assign ((size_t) w + 1, 0.0f);
    }
    tilesAcross = (w + tileSide - 1) / tileSide;
    const int tilesDown = (h + tileSide - 1) / tileSide;
    tileDepth.assign ((size_t) tilesAcross * (size_t) tilesDown, 0.0f);
    opaqueTiles = 0;
    wordsAcross = (tilesAcross + 63) / 64;
    open.assign ((size_t) wordsAcross * (size_t) tilesDown, 0);
    for (int r = 0; r < tilesDown; ++r)
        for (int c = 0; c < tilesAcross; ++c)
            open[(size_t) (r * wordsAcross + c / 64)] |= uint64_t { 1 } << (c % 64);
}

void ScatterplotCoverage::Outline::flatten (juce::Rectangle<float> area, int rows)
{
    for (int c = 0; c < 2; ++c)
    {
        chains[c].clear();
        at[c] = 0;
    }
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;
    const auto ellipse = EllipseFlattening::of (area);
    // Only the pieces about the layer's rows: a point far larger than the layer would be flattened
    // into pieces by the thousand, out of sight.
    auto nearRows = [rows] (float from, float to) { return to >= -1.0f && from <= (float) rows + 1.0f; };
    auto* chain = &chains[1];
    auto keep = [&chain] (float x0, float y0, float x, float y)
    {
        if (chain->empty() || chain->back().x != x0 || chain->back().y != y0)
            chain->push_back ({ x0, y0, 0.0, 0.0 });
        chain->push_back ({ x, y, 0.0, 0.0 });
    };
    // The first two curves go down the right from the top; the last two up the left from the bottom.
    float x = ellipse.startX, y = ellipse.startY;
    for (int k = 0; k < 4; ++k)
    {
        if (k == 2)
            chain = &chains[0];
        const auto& c = ellipse.curves[k];
        EllipseFlattening::flattenCurve (x, y, c[0], c[1], c[2], c[3], c[4], c[5], nearRows, keep);
        x = c[4];
        y = c[5];
    }
    if (chains[0].size() < 2 || chains[1].size() < 2)
    {
        chains[0].clear();
        chains[1].clear();
        return;
    }
    std::reverse (chains[0].begin(), chains[0].end());
    for (auto& corners : chains)
        for (size_t i = 0; i + 1 < corners.size(); ++i)
        {
            const auto dy = (double) corners[i + 1].y - corners[i].y;
            const auto dx = (double) corners[i + 1].x - corners[i].x;
            corners[i].slope = dy > 0.0 ? dx / dy : 0.0;
            corners[i].inverse = dy > 0.0 && std::abs (dx) > 1.0e-6 ? dy / dx : 0.0;
        }
    top = chains[1].front().y;
    bottom = chains[1].back().y;
}

template <typename Visit>
void ScatterplotCoverage::Outline::piecesIn (int c, int y, Visit&& visit)
{
    const double rowTop = y, rowBottom = y + 1.0;
    const auto& corners = chains[c];
    const size_t count = corners.size();
    auto& k = at[c];
    while (k + 1 < count && corners[k + 1].y <= rowTop)
        ++k;
    if (k + 1 < count && corners[k].y <= rowTop && corners[k + 1].y >= rowBottom)
    {
        // Most rows lie along one piece.
        const auto& corner = corners[k];
        const double x0 = corner.x + corner.slope * (rowTop - corner.y);
        visit (x0, x0 + corner.slope, 1.0, corner.inverse);
        return;
    }
    for (size_t i = k; i + 1 < count && corners[i].y < rowBottom; ++i)
    {
        const auto& corner = corners[i];
        const double from = std::max (rowTop, (double) corner.y), to = std::min (rowBottom, (double) corners[i + 1].y);
        if (to > from)
            visit (corner.x + corner.slope * (from - corner.y), corner.x + corner.slope * (to - corner.y), to - from,
                   corner.inverse);
    }
}

void ScatterplotCoverage::add (float left, float top, float w, float h, float fillAlpha, float outlineAlpha)
{
    if (! (w >= 0.0f && h >= 0.0f && std::isfinite (left) && std::isfinite (top) && std::isfinite (w) && std::isfinite (h))
        || (fillAlpha <= 0.0f && outlineAlpha <= 0.0f))
        return;
    const juce::Rectangle<float> box (left, top, w, h);
    const auto grown = box.expanded (0.5f);
    const int x0 = std::max (0, floorOf (grown.getX())), x1 = std::min (width, ceilOf (grown.getRight()));
    const int first = std::max (0, floorOf (grown.getY())), end = std::min (height, ceilOf (grown.getBottom()));
    if (x0 >= x1 || first >= end)
        return;
    // Rows of tiles that are opaque where the point lies are passed by; so is a row where the
    // ellipse's widest across it (and a pixel more, for the flattening) lies over opaque tiles only.
    // The outlines are flattened for the first row left, if any.
    const float fillDepth = depthOfCover (fillAlpha);
    const double cx = grown.getCentreX(), cy = grown.getCentreY(), a = 0.5 * grown.getWidth(), b = 0.5 * grown.getHeight();
    bool flattened = false;
    for (int y = first; y < end;)
    {
        const int tileEnd = std::min (end, (y / tileSide + 1) * tileSide);
        int from = 0, to = 0;
        if (! openSpan (y, x0, x1, from, to))
        {
            y = tileEnd;
            continue;
        }
        for (; y < tileEnd; ++y)
        {
            const double nearest = std::clamp (cy, (double) y, y + 1.0), d = (nearest - cy) / b;
            const double half = d * d < 1.0 ? a * std::sqrt (1.0 - d * d) + 1.0 : 1.0;
            if (! openSpan (y, std::max (x0, floorOf (cx - half)), std::min (x1, ceilOf (cx + half)), from, to))
                continue;
            if (! flattened)
            {
                centreX = box.getCentreX();
                outlines[0].flatten (grown, height);
                outlines[1].flatten (box, height);
                outlines[2].flatten (box.reduced (0.5f), height);
                flattened = true;
            }
            addRow (y, from, to, fillDepth, fillAlpha, outlineAlpha);
        }
    }
    // Over opaque tiles only, it can make none opaque.
    if (flattened && fillDepth > 0.0f)
        addTiles (box, fillDepth);
}

bool ScatterplotCoverage::openSpan (int y, int from, int to, int& openFrom, int& openTo) const
{
    if (from >= to)
        return false;
    const uint64_t* words = open.data() + (size_t) (y / tileSide) * (size_t) wordsAcross;
    const int first = from / tileSide, last = (to - 1) / tileSide;
    int found = -1;
    for (int t = first; t <= last;)
    {
        const uint64_t bits = words[t / 64] >> (t % 64);
        if (bits == 0)
        {
            t = (t / 64 + 1) * 64;
            continue;
        }
        found = t + __builtin_ctzll (bits);
        break;
    }
    if (found < 0 || found > last)
        return false;
    int lastFound = found;
    for (int t = last; t > found;)
    {
        const uint64_t bits = words[t / 64] << (63 - t % 64);
        if (bits == 0)
        {
            t = (t / 64) * 64 - 1;
            continue;
        }
        lastFound = t - __builtin_clzll (bits);
        break;
    }
    openFrom = std::max (from, found * tileSide);
    openTo = std::min (to, (lastFound + 1) * tileSide);
    return true;
}

void ScatterplotCoverage::addRow (int y, int from, int to, float fillDepth, float fillAlpha, float outlineAlpha)
{
    // Each outline's share of a pixel: the share right of its left rim less the share right of its
    // right rim, piece by piece of the rims, each straight within the row; worked out where a rim
    // crosses the pixels, whole right of it (a step, summed along the row).
    double lastLeft = -2.0, firstRight = width + 2.0, leftHeight[3] = {};
    double reachFrom = width + 2.0, reachTo = -2.0;
    for (int e = 0; e < 3; ++e)
        for (int c = 0; c < 2; ++c)
        {
            const double sign = c == 0 ? 1.0 : -1.0;
            float* share = cover[e].data();
            float* stepAt = coverSteps[e].data();
            // A half wholly left of the pixels (the left one left of from) covers each of them all
            // down its part of the row; one wholly right of them (the right one right of to), none.
            if (c == 0 && centreX <= from)
            {
                const auto& outline = outlines[e];
                const double height = outline.chains[0].empty()
                                          ? 0.0
                                          : std::max (0.0, std::min (y + 1.0, (double) outline.bottom) - std::max ((double) y, (double) outline.top));
                stepAt[from] += (float) height;
                leftHeight[e] += height;
                reachFrom = std::min (reachFrom, from - 1.0);
                continue;
            }
            if (c == 1 && centreX >= to)
            {
                reachTo = std::max (reachTo, to + 1.0);
                continue;
            }
            outlines[e].piecesIn (c, y, [&] (double x0, double x1, double height, double inverse)
            {
                const double least = std::min (x0, x1), most = std::max (x0, x1);
                reachFrom = std::min (reachFrom, least);
                reachTo = std::max (reachTo, most);
                if (c == 0)
                {
                    lastLeft = std::max (lastLeft, most);
                    leftHeight[e] += height;
                }
                else
                    firstRight = std::min (firstRight, least);
                const int first = floorOf (least), last = ceilOf (most);
                if (const int whole = std::max (from, last); whole < to)
                    stepAt[whole] += (float) (sign * height);
                int i = std::max (from, first);
                const int rimTo = std::min (to, last);
                if (i >= rimTo)
                    return;
                if (inverse == 0.0)
                {
                    for (; i < rimTo; ++i)
                        share[i] += (float) (sign * height * std::clamp (i + 1 - 0.5 * (x0 + x1), 0.0, 1.0));
                    return;
                }
                // sign x height / (x0 - x1): the slope's inverse, of the sign.
                const double scale = -sign * inverse;
                auto exact = [&] (int k)
                {
                    share[k] += (float) (scale * (rampIntegral (k + 1 - x1) - rampIntegral (k + 1 - x0)));
                };
                if (i == first)
                    exact (i++);
                // Between the pixels its ends lie in, the rim crosses each whole: its share grows by
                // the same each pixel.
                const double rise = sign * std::abs (inverse);
                for (const int middleTo = std::min (rimTo, last - 1); i < middleTo; ++i)
                    share[i] += (float) (rise * (i + 0.5 - least));
                for (; i < rimTo; ++i)
                    exact (i);
            });
        }
    // The sums begin where the rims do: every step lies at or right of the leftmost's first pixel
    // (or at from), and none right of the rightmost's last.
    from = std::max (from, floorOf (reachFrom));
    to = std::min (to, ceilOf (reachTo) + 1);
    if (from >= to)
    {
        // The point lies left of the pixels: the steps its halves left at the first cancel out.
        for (auto& e : coverSteps)
            e[(size_t) std::min (from, width)] = 0.0f;
        return;
    }

    float* row = depth.data() + (size_t) y * (size_t) width;
    double whole[3] = {};
    auto combine = [&] (int a, int b)
    {
        for (int i = a; i < b; ++i)
        {
            double c[3];
            for (int e = 0; e < 3; ++e)
            {
                whole[e] += coverSteps[e][(size_t) i];
                c[e] = cover[e][(size_t) i] + whole[e];
                cover[e][(size_t) i] = coverSteps[e][(size_t) i] = 0.0f;
            }
            row[i] += depthOfCover (fillAlpha * c[1]) + depthOfCover (outlineAlpha * (c[0] - c[2]));
        }
    };
    // Pixels right of every left rim and left of every right one, the inner outline spanning the row,
    // are covered by each outline whole: the fill's depth alone, a run.
    const int insideFrom = std::max (from, ceilOf (lastLeft)), insideTo = std::min (to, floorOf (firstRight));
    if (! outlines[2].spans (y) || insideFrom >= insideTo)
    {
        combine (from, to);
        return;
    }
    combine (from, insideFrom);
    for (int e = 0; e < 3; ++e)
    {
        // Left steps may fall at the run's first pixel, which the sums pass by.
        coverSteps[e][(size_t) insideFrom] = 0.0f;
        whole[e] = leftHeight[e];
    }
    combine (insideTo, to);
    if (fillDepth > 0.0f)
    {
        float* rowSteps = steps.data() + (size_t) y * (size_t) (width + 1);
        rowSteps[insideFrom] += fillDepth;
        rowSteps[insideTo] -= fillDepth;
    }
}

void ScatterplotCoverage::addTiles (juce::Rectangle<float> box, float fillDepth)
{
    // A tile wholly inside the fill all down its rows: every pixel of it is at least this much deeper
    // (counted a little short, for the rounding of the pixels' sums). Of the ellipse less a pixel all
    // round, which the flattened outline keeps clear of.
    const float counted = 0.999f * fillDepth;
    const double a = 0.5 * box.getWidth() - 1.0, b = 0.5 * box.getHeight() - 1.0;
    if (a <= 0.0 || b <= 0.0)
        return;
    const double cx = box.getCentreX(), cy = box.getCentreY();
    auto half = [&] (double y)
    {
        const double d = (y - cy) / b;
        return d * d >= 1.0 ? 0.0 : a * std::sqrt (1.0 - d * d);
    };
    const int tilesDown = (int) tileDepth.size() / tilesAcross;
    const int firstRow = std::max (0, floorOf ((cy - b) / tileSide));
    const int endRow = std::min (tilesDown, ceilOf ((cy + b) / tileSide));
    for (int r = firstRow; r < endRow; ++r)
    {
        const int top = r * tileSide, bottom = std::min (top + tileSide, height);
        // The ellipse is convex: across these rows it is narrowest at one of their ends.
        const double least = std::min (half (top), half (bottom));
        if (least <= 0.0)
            continue;
        const double from = cx - least, to = cx + least;
        const int c0 = from <= 0.0 ? 0 : ceilOf (from / tileSide);
        const int c1 = to >= width ? tilesAcross : floorOf (to / tileSide);
        for (int c = c0; c < c1; ++c)
        {
            auto& tile = tileDepth[(size_t) (r * tilesAcross + c)];
            if (tile < opaqueDepth && (tile += counted) >= opaqueDepth)
            {
                ++opaqueTiles;
                open[(size_t) (r * wordsAcross + c / 64)] &= ~(uint64_t { 1 } << (c % 64));
            }
        }
    }
}

void ScatterplotCoverage::finish (juce::Image& layer, juce::Colour colour) const
{
    juce::PixelARGB tints[256];
    for (int a = 0; a < 256; ++a)
        tints[a] = colour.withAlpha ((juce::uint8) a).getPixelARGB();
    const juce::Image::BitmapData data (layer, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < std::min (height, data.height); ++y)
    {
        const float* rim = depth.data() + (size_t) y * (size_t) width;
        const float* rowSteps = steps.data() + (size_t) y * (size_t) (width + 1);
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        float inside = 0.0f;
        for (int x = 0; x < std::min (width, data.width); ++x)
        {
            inside += rowSteps[x];
            line[x] = tints[alphaOf (rim[x] + inside)];
        }
    }
}
