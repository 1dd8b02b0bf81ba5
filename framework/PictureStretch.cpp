#include "framework/PictureStretch.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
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
    /** Only the tiles of `within` are drawn, when it is given: elsewhere the source gives cleared pixels. */
    StretchFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s, const juce::AffineTransform& t,
                 const PictureFootprint* within)
        : inverse (t.inverted()), dest (d), src (s), maxX (s.width - 1), maxY (s.height - 1), shown (within)
    {
        jassert (d.pixelStride == 4 && s.pixelStride == 4);
        if (shown == nullptr)
            return;
        runs.resize ((size_t) shown->getRows());
        shown->forEachArea ([this] (juce::Rectangle<int> area)
                            { runs[(size_t) (area.getY() / PictureFootprint::tileSize)].emplace_back (area.getX(), area.getRight()); });
    }

    void setEdgeTableYPos (int y)
    {
        currentY = y;
        line = reinterpret_cast<juce::PixelARGB*> (dest.getLinePointer (y));
    }

    void handleEdgeTablePixel (int x, int alphaLevel)
    {
        if (! drawn (x))
            return;
        juce::PixelARGB p;
        generate (&p, x, 1);
        line[x].blend (p, (juce::uint32) (alphaLevel * extraAlpha) >> 8);
    }

    void handleEdgeTablePixelFull (int x)
    {
        if (! drawn (x))
            return;
        juce::PixelARGB p;
        generate (&p, x, 1);
        line[x].blend (p, (juce::uint32) extraAlpha);
    }

    void handleEdgeTableLine (int x, int width, int alphaLevel)
    {
        if (shown == nullptr)
            return drawRun (x, width, alphaLevel, x, width);
        // The whole span's steps, taken only over the runs of tiles drawn.
        for (const auto& [start, end] : runsOf (currentY))
        {
            const int from = juce::jmax (x, start), to = juce::jmin (x + width, end);
            if (from < to)
                drawRun (x, width, alphaLevel, from, to - from);
        }
    }

    void handleEdgeTableLineFull (int x, int width) { handleEdgeTableLine (x, width, 255); }

private:
    using Runs = std::vector<std::pair<int, int>>;

    const Runs& runsOf (int y) const
    {
        static const Runs none;
        const auto row = (size_t) (y / PictureFootprint::tileSize);
        return row < runs.size() ? runs[row] : none;
    }

    bool drawn (int x) const
    {
        if (shown == nullptr)
            return true;
        for (const auto& [start, end] : runsOf (currentY))
            if (x >= start && x < end)
                return true;
        return false;
    }

    /** The pixels [from, from + count) of the span [x, x + width), stepped as the whole span steps. */
    void drawRun (int x, int width, int alphaLevel, int from, int count)
    {
        if (span.size() < (size_t) count)
            span.resize ((size_t) count);
        startSpan ((float) x, (float) currentY, width);
        xs.skip (from - x);
        if (! rowStill)
            ys.skip (from - x);
        generate (span.data(), count);
        auto* d = line + from;
        alphaLevel = (alphaLevel * extraAlpha) >> 8;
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
    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    /** The colour's alpha + 1, as JUCE's filler takes it. */
    static constexpr int extraAlpha = 256;
    const int maxX, maxY;
    int currentY = 0;
    juce::PixelARGB* line = nullptr;
    StretchSpanStepper xs, ys;
    bool rowStill = false;
    const PictureFootprint* shown = nullptr;
    /** The runs of drawn pixels along each row of tiles, when only some are drawn. */
    std::vector<Runs> runs;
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
/** Stretches source over target through StretchFill, drawing only within `within` when given; false,
    having drawn nothing, where JUCE's own drawing is needed. */
bool stretch (const juce::Image& source, juce::Image& target, const PictureFootprint* within)
{
    const int w = target.getWidth(), h = target.getHeight(), sw = source.getWidth(), sh = source.getHeight();
    const auto t = juce::AffineTransform::scale ((float) w / (float) sw, (float) h / (float) sh);
    if (source.getFormat() != juce::Image::ARGB || target.getFormat() != juce::Image::ARGB || movesOnly (t)
        || t.isSingularity() || source.getPixelData() == target.getPixelData())
        return false;
    // The fresh Graphics' clip, the whole target, cut to the source's outline mapped onto it.
    juce::Path outline;
    outline.addRectangle (source.getBounds());
    juce::EdgeTable covered (juce::RectangleList<int> (target.getBounds()));
    covered.clipToEdgeTable (juce::EdgeTable (covered.getMaximumBounds(), outline, t));
    if (covered.isEmpty())
        return true;
    const juce::Image::BitmapData destData (target, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData srcData (source, juce::Image::BitmapData::readOnly);
    StretchFill fill (destData, srcData, t, within);
    covered.iterate (fill);
    return true;
}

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
} // namespace

void PictureStretch::draw (const juce::Image& source, juce::Image& target)
{
    if (! source.isValid() || ! target.isValid())
        return;
    if (! stretch (source, target, nullptr))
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
    if (! sourceFootprint.isKnownFor (source))
        targetFootprint.markAll();
    else
        sourceFootprint.forEachArea (
            [&] (juce::Rectangle<int> area)
            {
                const auto xs = reachOf (area.getX(), area.getRight(), source.getWidth(), target.getWidth());
                const auto ys = reachOf (area.getY(), area.getBottom(), source.getHeight(), target.getHeight());
                targetFootprint.mark ({ xs.getStart(), ys.getStart(), xs.getLength(), ys.getLength() });
            });
    if (! stretch (source, target, targetFootprint.coversAll() ? nullptr : &targetFootprint))
    {
        targetFootprint.markAll();
        draw (source, target);
    }
}
