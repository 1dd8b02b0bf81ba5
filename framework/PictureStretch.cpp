#include "framework/PictureStretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace
{
using Runs = std::vector<std::pair<int, int>>;
/** For each row of a picture, its runs of pixels [start, end) that may hold anything but cleared ones. */
using SourceRuns = std::vector<Runs>;

/** The target pixels along one axis whose weighed source pixels may fall in [start, end): a target
    pixel x weighs the source pixels about (x + 0.5) / scale - 0.5 and the one after, the outermost ones
    standing in past the source's edges; two pixels more each side take up the steps' rounding. */
juce::Range<int> reachOf (int start, int end, int sourceSize, int targetSize)
{
    const double scale = (double) targetSize / (double) sourceSize;
    const int from = start == 0 ? 0 : (int) std::floor ((start - 0.5) * scale - 0.5) - 2;
    const int to = end >= sourceSize ? targetSize : (int) std::ceil ((end + 0.5) * scale - 0.5) + 2;
    return { juce::jlimit (0, targetSize, from), juce::jlimit (0, targetSize, to) };
}
/** One source coordinate stepped along a span of the target, in 256ths of a pixel, as JUCE's
    transformed-image filler steps it: the span's ends mapped back, the difference spread evenly. */
struct StretchSpanStepper
{
    int n = 0, count = 1, step = 0, modulo = 0, remainder = 0;

    void set (int from, int to, int steps, int offset)
    {
        count = steps;
        step = (to - from) / count;
        remainder = modulo = (to - from) % count;
        n = from + offset;
        if (modulo <= 0)
        {
            modulo += count;
            remainder += count;
            --step;
        }
        modulo -= count;
    }

    /** As `steps` calls of next, at once: each adds remainder to modulo and carries at most once. */
    void skip (int steps)
    {
        n += step * steps;
        const auto sum = (long long) modulo + (long long) remainder * steps;
        const auto carries = sum > 0 ? (sum + count - 1) / count : 0;
        n += (int) carries;
        modulo = (int) (sum - carries * count);
    }

    int next()
    {
        const int here = n;
        modulo += remainder;
        n += step;
        if (modulo > 0)
        {
            modulo -= count;
            ++n;
        }
        return here;
    }
};

/** The edge table's callbacks as JUCE's filler of an ARGB picture from an ARGB picture answers them,
    at its default (bilinear) quality, with an opaque colour. */
class StretchFill
{
public:
    /** Only the target pixels whose source pixels `held` may hold anything are drawn, when it is given
        (elsewhere the source gives cleared pixels), and marked in `drawn`. Drawn into the picture `d`,
        or, when it is null, into a cleared row handed to `rows` as each row is done. */
    StretchFill (const juce::Image::BitmapData* d, int targetWidth, const PictureStretch::RowCallback* rows,
                 const juce::Image::BitmapData& s, const juce::AffineTransform& t, const SourceRuns* held,
                 PictureFootprint* drawn)
        : inverse (t.inverted()), dest (d), width (targetWidth), handOn (rows), src (s), maxX (s.width - 1),
          maxY (s.height - 1), sourceRuns (held), marked (drawn)
    {
        jassert ((d == nullptr || d->pixelStride == 4) && s.pixelStride == 4 && (d != nullptr || (rows != nullptr && held != nullptr)));
        if (dest == nullptr)
            row.resize ((size_t) width);
    }

    void setEdgeTableYPos (int y)
    {
        finishRow();
        currentY = y;
        line = dest != nullptr ? reinterpret_cast<juce::PixelARGB*> (dest->getLinePointer (y)) : row.data();
        if (sourceRuns != nullptr)
            findRowRuns();
    }

    /** Hands on the last row's runs written, when rows are handed on. */
    void finishRow()
    {
        if (dest != nullptr || ! written)
            return;
        written = false;
        for (const auto& [start, end] : rowRuns)
        {
            (*handOn) (currentY, row.data(), start, end);
            std::memset (static_cast<void*> (row.data() + start), 0, (size_t) (end - start) * sizeof (juce::PixelARGB));
        }
    }

    void handleEdgeTablePixel (int x, int alphaLevel)
    {
        if (! drawn (x))
            return;
        wrote (x, 1);
        juce::PixelARGB p;
        generate (&p, x, 1);
        line[x].blend (p, (juce::uint32) (alphaLevel * extraAlpha) >> 8);
    }

    void handleEdgeTablePixelFull (int x)
    {
        if (! drawn (x))
            return;
        wrote (x, 1);
        juce::PixelARGB p;
        generate (&p, x, 1);
        line[x].blend (p, (juce::uint32) extraAlpha);
    }

    void handleEdgeTableLine (int x, int width, int alphaLevel)
    {
        if (sourceRuns == nullptr)
            return drawRun (x, width, alphaLevel, x, width);
        // The whole span's steps, taken only over the runs that may weigh anything.
        for (const auto& [start, end] : rowRuns)
        {
            const int from = juce::jmax (x, start), to = juce::jmin (x + width, end);
            if (from < to)
                drawRun (x, width, alphaLevel, from, to - from);
        }
    }

    void handleEdgeTableLineFull (int x, int width) { handleEdgeTableLine (x, width, 255); }

private:
    void wrote (int from, int count)
    {
        if (marked != nullptr)
            marked->markRun (currentY, from, count);
        written = true;
    }

    bool drawn (int x) const
    {
        if (sourceRuns == nullptr)
            return true;
        for (const auto& [start, end] : rowRuns)
            if (x >= start && x < end)
                return true;
        return false;
    }

    /** The runs of this target row whose weighed source pixels may hold anything: a row of a picture
        stretched along the axes weighs the source rows about one row's position, and along them the
        pixels about each target pixel's (reachOf); the rows either side are taken too, for the
        rounding. A span whose row leans (no such stretch) is drawn whole. */
    void findRowRuns()
    {
        rowRuns.clear();
        float x = 0.5f, y = (float) currentY + 0.5f;
        inverse.transformPoint (x, y);
        const int lowY = (((int) (y * 256.0f)) - 128) >> 8;
        const int first = juce::jlimit (0, maxY, lowY - 1), last = juce::jlimit (0, maxY, lowY + 2);
        const int targetWidth = width, sourceWidth = src.width;
        if (inverse.mat10 != 0.0f || inverse.mat01 != 0.0f)
        {
            rowRuns.emplace_back (0, targetWidth);
            return;
        }
        // Each source row is weighed by a few target rows: its reach is worked out once.
        if (reaches.empty())
            reaches.resize (sourceRuns->size());
        for (int row = first; row <= last; ++row)
        {
            auto& reach = reaches[(size_t) row];
            if (! reach)
            {
                reach.emplace();
                for (const auto& [start, end] : (*sourceRuns)[(size_t) row])
                {
                    const auto r = reachOf (start, end, sourceWidth, targetWidth);
                    if (! r.isEmpty())
                        reach->emplace_back (r.getStart(), r.getEnd());
                }
                // The footprint's areas may hand a row's runs on out of order.
                std::sort (reach->begin(), reach->end());
            }
            // Each row's runs in order, merged in.
            const auto before = (std::ptrdiff_t) rowRuns.size();
            rowRuns.insert (rowRuns.end(), reach->begin(), reach->end());
            std::inplace_merge (rowRuns.begin(), rowRuns.begin() + before, rowRuns.end());
        }
        // Overlapping or touching runs as one.
        size_t kept = 0;
        for (size_t i = 0; i < rowRuns.size(); ++i)
            if (kept > 0 && rowRuns[i].first <= rowRuns[kept - 1].second)
                rowRuns[kept - 1].second = std::max (rowRuns[kept - 1].second, rowRuns[i].second);
            else
                rowRuns[kept++] = rowRuns[i];
        rowRuns.resize (kept);
    }

    /** The pixels [from, from + count) of the span [x, x + width), stepped as the whole span steps. */
    void drawRun (int x, int width, int alphaLevel, int from, int count)
    {
        if (span.size() < (size_t) count)
            span.resize ((size_t) count);
        startSpan ((float) x, (float) currentY, width);
        // Spans stepped alike along one source row each, as every row of a picture stretched
        // across, take their steps from one table.
        const int* steps = rowStill && (ys.n & 255) == 0 ? stepsAlong (width) : nullptr;
        auto produce = [&] (juce::PixelARGB* out)
        {
            if (steps != nullptr)
                return generateAlongRow (out, count, juce::jlimit (0, maxY, ys.n >> 8),
                                         [i = steps + (from - x)]() mutable { return *i++; });
            xs.skip (from - x);
            if (! rowStill)
                ys.skip (from - x);
            generate (out, count);
        };
        wrote (from, count);
        auto* d = line + from;
        alphaLevel = (alphaLevel * extraAlpha) >> 8;
        // A row handed on is cleared but for what was drawn on it, and no pixel is drawn twice: a
        // pixel blended whole over a cleared one is that pixel.
        if (dest == nullptr && alphaLevel >= 0xfe)
            return produce (d);
        produce (span.data());
        if (alphaLevel < 0xfe)
        {
            for (int i = 0; i < count; ++i)
                d[i].blend (span[(size_t) i], (juce::uint32) alphaLevel);
            return;
        }
        // A pixel blended over a cleared one is that pixel.
        for (int i = 0; i < count; ++i)
            if (d[i].getNativeARGB() == 0)
                d[i] = span[(size_t) i];
            else
                d[i].blend (span[(size_t) i]);
    }

    // Half a pixel in, then the span's ends mapped back to the source.
    void startSpan (float x, float y, int count)
    {
        x += 0.5f;
        y += 0.5f;
        auto x1 = x, y1 = y;
        x += (float) count;
        inverse.transformPoints (x1, y1, x, y);
        xs.set ((int) (x1 * 256.0f), (int) (x * 256.0f), count, -128);
        ys.set ((int) (y1 * 256.0f), (int) (y * 256.0f), count, -128);
        // A span of a row stretched along the axes stays on one source row: stepping leaves it there.
        rowStill = (int) (y1 * 256.0f) == (int) (y * 256.0f);
    }

    // Inside the source four pixels are weighed, along an edge two, past a corner the corner is taken.
    void generate (juce::PixelARGB* out, int x, int count)
    {
        startSpan ((float) x, (float) currentY, count);
        generate (out, count);
    }

    /** The next count pixels of the span started. */
    void generate (juce::PixelARGB* out, int count)
    {
        // A span on one source row exactly (the height kept) weighs no second row: each pixel is its
        // pair along the row, or the row's edge pixel past its ends, as the general steps give them.
        if (rowStill && (ys.n & 255) == 0)
            return generateAlongRow (out, count, juce::jlimit (0, maxY, ys.n >> 8), [this] { return xs.next(); });
        for (; count > 0; --count, ++out)
        {
            const int hiX = xs.next(), hiY = rowStill ? ys.n : ys.next();
            const int lowX = hiX >> 8, lowY = hiY >> 8;
            const bool insideX = juce::isPositiveAndBelow (lowX, maxX), insideY = juce::isPositiveAndBelow (lowY, maxY);
            if (insideX && insideY)
                average4 (out, lowX, lowY, hiX & 255, hiY & 255);
            else if (insideX)
                average2 (out, src.getPixelPointer (lowX, lowY < 0 ? 0 : maxY), src.pixelStride, hiX & 255);
            else if (insideY)
                average2 (out, src.getPixelPointer (lowX < 0 ? 0 : maxX, lowY), src.lineStride, hiY & 255);
            else
                out->set (*reinterpret_cast<const juce::PixelARGB*> (
                    src.getPixelPointer (juce::jlimit (0, maxX, lowX), juce::jlimit (0, maxY, lowY))));
        }
    }

    /** The source positions of the span just started, each pixel's as next() gives it, worked out
        once for each way of stepping. */
    const int* stepsAlong (int count)
    {
        const auto& s = xs;
        const auto& k = stepsStart;
        if (steps.size() != (size_t) count || s.n != k.n || s.count != k.count || s.step != k.step
            || s.modulo != k.modulo || s.remainder != k.remainder)
        {
            stepsStart = xs;
            auto stepper = xs;
            steps.resize ((size_t) count);
            for (auto& step : steps)
                step = stepper.next();
        }
        return steps.data();
    }

    template <typename Next>
    void generateAlongRow (juce::PixelARGB* out, int count, int y, Next&& next)
    {
        const auto* pixels = reinterpret_cast<const std::uint32_t*> (src.getLinePointer (y));
        for (; count > 0; --count, ++out)
        {
            const int hiX = next(), lowX = hiX >> 8;
            if (juce::isPositiveAndBelow (lowX, maxX))
                averagePair (out, pixels[lowX], pixels[lowX + 1], hiX & 255);
            else
                std::memcpy (static_cast<void*> (out), pixels + (lowX < 0 ? 0 : maxX), 4);
        }
    }

    static void average2 (juce::PixelARGB* out, const juce::uint8* a, int stride, int f)
    {
        const auto* b = a + stride;
        if (std::memcmp (a, b, 4) == 0)
        {
            out->set (*reinterpret_cast<const juce::PixelARGB*> (a));
            return;
        }
        auto* o = reinterpret_cast<juce::uint8*> (out);
        for (int k = 0; k < 4; ++k)
            o[k] = (juce::uint8) ((128u + (juce::uint32) (256 - f) * a[k] + (juce::uint32) f * b[k]) >> 8);
    }

    // (128 + (256 - f) a + f b) >> 8 for each channel: the even channels, and the odd ones, in the two
    // 16-bit lanes of a 32-bit word, whose sums stay under 65536.
    static void averagePair (juce::PixelARGB* out, std::uint32_t a, std::uint32_t b, int f)
    {
        if (a == b)
        {
            std::memcpy (static_cast<void*> (out), &a, 4);
            return;
        }
        constexpr std::uint32_t lanes = 0x00ff00ffu;
        const auto weigh = [f] (std::uint32_t x, std::uint32_t y)
        { return 0x00800080u + (std::uint32_t) (256 - f) * x + (std::uint32_t) f * y; };
        const auto even = weigh (a & lanes, b & lanes), odd = weigh ((a >> 8) & lanes, (b >> 8) & lanes);
        const auto result = ((even >> 8) & lanes) | (odd & ~lanes);
        std::memcpy (static_cast<void*> (out), &result, 4);
    }

    // JUCE's 32768 + the sum of each pixel's channel times its weight, the weights summing to 65536:
    // four pixels of one colour give that colour back, and over most of a view's picture they are one.
    // Otherwise no sum exceeds 25 bits, so two channels share a 64-bit word.
    forcedinline void average4 (juce::PixelARGB* out, int lowX, int lowY, int fx, int fy) const
    {
        const auto* topLeft = src.getPixelPointer (lowX, lowY);
        std::uint32_t p[4];
        std::memcpy (&p[0], topLeft, 4);
        std::memcpy (&p[1], topLeft + 4, 4);
        // A picture stretched along one axis weighs no second row (or column): each weight is 256 times
        // a pair's, and the sum the pair's, to the bit.
        if (fy == 0)
            return averagePair (out, p[0], p[1], fx);
        std::memcpy (&p[3], topLeft + src.lineStride, 4);
        if (fx == 0)
            return averagePair (out, p[0], p[3], fy);
        std::memcpy (&p[2], topLeft + src.lineStride + 4, 4);
        if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3])
        {
            std::memcpy (static_cast<void*> (out), &p[0], 4);
            return;
        }
        // Two rows alike (or two columns): 65536 x (the pair's weighed sum + 128), as two pixels weigh.
        if (p[0] == p[3] && p[1] == p[2])
            return averagePair (out, p[0], p[1], fx);
        if (p[0] == p[1] && p[3] == p[2])
            return averagePair (out, p[0], p[3], fy);
        const auto wx = (std::uint64_t) fx, wy = (std::uint64_t) fy;
        const std::uint64_t weights[4] = { (256 - wx) * (256 - wy), wx * (256 - wy), wx * wy, (256 - wx) * wy };
        // Channels 0 and 2, and 1 and 3, each in the low byte of a 32-bit lane.
        constexpr std::uint64_t lanes = 0x000000ff000000ffull;
        const auto evenOf = [] (std::uint64_t q) { return (q | (q << 16)) & lanes; };
        const auto oddOf = [] (std::uint64_t q) { return ((q >> 8) | (q << 8)) & lanes; };
        constexpr std::uint64_t half = 0x0000800000008000ull;
        const auto even = half + weights[0] * evenOf (p[0]) + weights[1] * evenOf (p[1]) + weights[2] * evenOf (p[2])
                          + weights[3] * evenOf (p[3]);
        const auto odd = half + weights[0] * oddOf (p[0]) + weights[1] * oddOf (p[1]) + weights[2] * oddOf (p[2])
                         + weights[3] * oddOf (p[3]);
        // Each channel >> 16, back where it came from.
        const auto result = (std::uint32_t) ((even >> 16) & 0xffu) | (std::uint32_t) ((odd >> 8) & 0xff00u)
                            | (std::uint32_t) ((even >> 32) & 0xff0000u) | (std::uint32_t) ((odd >> 24) & 0xff000000u);
        std::memcpy (static_cast<void*> (out), &result, 4);
    }

    const juce::AffineTransform inverse;
    const juce::Image::BitmapData* dest;
    const int width;
    const PictureStretch::RowCallback* handOn;
    /** The row being drawn when rows are handed on, and whether any of its runs was written. */
    std::vector<juce::PixelARGB> row;
    bool written = false;
    const juce::Image::BitmapData& src;
    /** The colour's alpha + 1, as JUCE's filler takes it. */
    static constexpr int extraAlpha = 256;
    const int maxX, maxY;
    int currentY = 0;
    juce::PixelARGB* line = nullptr;
    StretchSpanStepper xs, ys;
    bool rowStill = false;
    /** The steps of a span along one source row, and the stepper they were taken from. */
    std::vector<int> steps;
    StretchSpanStepper stepsStart;
    /** The source's runs of pixels that may hold anything, row by row; null when all may. */
    const SourceRuns* sourceRuns = nullptr;
    PictureFootprint* marked = nullptr;
    /** The current row's runs of target pixels drawn, when not all are. */
    Runs rowRuns;
    /** Each source row's runs as the target pixels that weigh them, once worked out. */
    std::vector<std::optional<Runs>> reaches;
    std::vector<juce::PixelARGB> span;
};

// JUCE draws an image that a transform moves only (within its tolerance) as a plain copy.
bool movesOnly (const juce::AffineTransform& t)
{
    constexpr float tolerance = 0.002f;
    return std::abs (t.mat01) < tolerance && std::abs (t.mat10) < tolerance && std::abs (t.mat00 - 1.0f) < tolerance
           && std::abs (t.mat11 - 1.0f) < tolerance;
}
} // namespace

namespace
{
/** The runs of pixels of source, within footprint, that are not cleared, row by row; runs a few
    pixels apart are taken as one, as stepping across the gap costs less than starting again. */
SourceRuns heldRuns (const juce::Image::BitmapData& source, const PictureFootprint& footprint)
{
    constexpr int gap = 4;
    SourceRuns runs ((size_t) source.height);
    footprint.forEachArea (
        [&] (juce::Rectangle<int> area)
        {
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto* pixels = reinterpret_cast<const std::uint32_t*> (source.getLinePointer (y));
                auto& row = runs[(size_t) y];
                // Run by run: the pixels not cleared from `start` to x, then the cleared ones after them.
                for (int x = area.getX(), right = area.getRight(); x < right;)
                {
                    while (x < right && pixels[x] == 0)
                        ++x;
                    if (x == right)
                        break;
                    const int start = x;
                    while (x < right && pixels[x] != 0)
                        ++x;
                    if (! row.empty() && row.back().second + gap >= start)
                        row.back().second = x;
                    else
                        row.emplace_back (start, x);
                }
            }
        });
    return runs;
}

/** Stretches source over a target of width x height through StretchFill: into `target` when given,
    else each row handed to `rows`; only what the source's `held` runs may reach is drawn and marked in
    `drawn`, when given. False, having drawn nothing, where JUCE's own drawing is needed. */
juce::AffineTransform stretchOf (juce::Rectangle<int> source, int width, int height)
{
    return juce::AffineTransform::scale ((float) width / (float) source.getWidth(), (float) height / (float) source.getHeight());
}

bool stretch (const juce::Image& source, int width, int height, juce::Image* target,
              const PictureStretch::RowCallback* rows, const PictureFootprint* held, PictureFootprint* drawn)
{
    const auto t = stretchOf (source.getBounds(), width, height);
    if (source.getFormat() != juce::Image::ARGB || (target != nullptr && target->getFormat() != juce::Image::ARGB)
        || movesOnly (t) || t.isSingularity() || (target != nullptr && source.getPixelData() == target->getPixelData()))
        return false;
    // The fresh Graphics' clip, the whole target, cut to the source's outline mapped onto it.
    juce::Path outline;
    outline.addRectangle (source.getBounds());
    juce::EdgeTable covered (juce::RectangleList<int> (juce::Rectangle<int> (width, height)));
    covered.clipToEdgeTable (juce::EdgeTable (covered.getMaximumBounds(), outline, t));
    if (covered.isEmpty())
        return true;
    std::optional<juce::Image::BitmapData> destData;
    if (target != nullptr)
        destData.emplace (*target, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData srcData (source, juce::Image::BitmapData::readOnly);
    const auto runs = held != nullptr ? heldRuns (srcData, *held) : SourceRuns();
    StretchFill fill (destData ? &*destData : nullptr, width, rows, srcData, t, held != nullptr ? &runs : nullptr, drawn);
    covered.iterate (fill);
    fill.finishRow();
    return true;
}
} // namespace

void PictureStretch::draw (const juce::Image& source, juce::Image& target)
{
    if (! source.isValid() || ! target.isValid())
        return;
    if (! stretch (source, target.getWidth(), target.getHeight(), &target, nullptr, nullptr, nullptr))
    {
        juce::Graphics g (target);
        g.drawImage (source, 0, 0, target.getWidth(), target.getHeight(), 0, 0, source.getWidth(), source.getHeight());
    }
}

void PictureStretch::draw (const juce::Image& source, const PictureFootprint& sourceFootprint, juce::Image& target,
                           PictureFootprint& targetFootprint)
{
    targetFootprint.reset (target.getWidth(), target.getHeight());
    if (! source.isValid() || ! target.isValid())
        return;
    if (! sourceFootprint.isKnownFor (source)
        || ! stretch (source, target.getWidth(), target.getHeight(), &target, nullptr, &sourceFootprint, &targetFootprint))
    {
        targetFootprint.markAll();
        draw (source, target);
    }
}

bool PictureStretch::drawRows (const juce::Image& source, const PictureFootprint& sourceFootprint, int width, int height,
                               const RowCallback& rows)
{
    if (! source.isValid() || width <= 0 || height <= 0 || ! sourceFootprint.isKnownFor (source))
        return false;
    return stretch (source, width, height, nullptr, &rows, &sourceFootprint, nullptr);
}

bool PictureStretch::drawsRows (juce::Rectangle<int> source, int width, int height)
{
    if (source.isEmpty() || width <= 0 || height <= 0)
        return false;
    const auto t = stretchOf (source, width, height);
    return ! movesOnly (t) && ! t.isSingularity();
}
