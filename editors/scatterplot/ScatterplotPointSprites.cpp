#include "editors/scatterplot/ScatterplotPointSprites.h"
#include "framework/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)
 #include <immintrin.h>
#endif

namespace
{
/** Blends a chunk of pixels as juce::PixelARGB::blend blends each; the share is worked out from the
    colours rather than read, which keeps a sprite a third as large in the cache. */
void blendChunk (uint8_t* __restrict dest, const uint8_t* __restrict colours)
{
    for (int i = 0; i < 4 * ScatterplotPointSprites::chunkPixels; i += 16)
        PixelBlend::blendFour (dest + i, colours + i);
}

/** A row of a mask tinted, into the pixels of a sprite's row: the fill at its coverage and
    the outline at its own over it, with JUCE's arithmetic (PixelARGB::multiplyAlpha, then blend). One
    loop over the bytes of the row, which compilers make vector code. */
void tintRow (const uint8_t* __restrict fillCover, const uint8_t* __restrict outlineCover, int count,
              const uint8_t* __restrict fill, const uint8_t* __restrict outline, uint8_t* __restrict colours)
{
    constexpr int alpha = 3; // PixelARGB's bytes in memory: blue, green, red, alpha
    for (int i = 0; i < count; ++i)
    {
        const int f = fillCover[i] + 1, e = outlineCover[i] + 1;
        const int outlineAlpha = (outline[alpha] * e) >> 8;
        for (int c = 0; c < 4; ++c)
        {
            const int under = (fill[c] * f) >> 8, over = (outline[c] * e) >> 8;
            colours[4 * i + c] = (uint8_t) juce::jmin (255, over + ((under * (256 - outlineAlpha)) >> 8));
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
/** blendChunk over a row of whole chunks within the layer's row, four pixels a register, where the
    processor has 256-bit integer vectors: the same arithmetic on the same lanes (unpacking and packing
    keep to each half of a register). */
__attribute__ ((target ("avx2"))) void blendInsideWide (uint8_t* __restrict dest, int chunks,
                                                        const uint8_t* __restrict colours)
{
    static_assert (ScatterplotPointSprites::chunkPixels == 8);
    const auto zero = _mm256_setzero_si256(), whole = _mm256_set1_epi16 (256);
    for (int c = 0; c < chunks; ++c, dest += 32, colours += 32)
    {
        const auto source = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (colours));
        const auto below = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (dest));
        const auto sourceLow = _mm256_unpacklo_epi8 (source, zero), sourceHigh = _mm256_unpackhi_epi8 (source, zero);
        const auto keepLow = _mm256_sub_epi16 (whole, _mm256_shufflehi_epi16 (_mm256_shufflelo_epi16 (sourceLow, 0xff), 0xff));
        const auto keepHigh = _mm256_sub_epi16 (whole, _mm256_shufflehi_epi16 (_mm256_shufflelo_epi16 (sourceHigh, 0xff), 0xff));
        const auto low = _mm256_add_epi16 (sourceLow, _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpacklo_epi8 (below, zero), keepLow), 8));
        const auto high = _mm256_add_epi16 (sourceHigh, _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpackhi_epi8 (below, zero), keepHigh), 8));
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest), _mm256_packus_epi16 (low, high));
    }
}

const bool hasWideVectors = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();
bool wideVectors = hasWideVectors;
#endif

/** blendRow chunk by chunk, those across the layer's edge pixel by pixel. */
void blendRowByChunks (juce::PixelARGB* dest, int width, int left, int chunks, const juce::PixelARGB* colours)
{
    constexpr int chunk = ScatterplotPointSprites::chunkPixels;
    for (int c = 0; c < chunks; ++c, left += chunk, colours += chunk)
    {
        if (left >= 0 && left + chunk <= width)
        {
            blendChunk (reinterpret_cast<uint8_t*> (dest + left), reinterpret_cast<const uint8_t*> (colours));
            continue;
        }
        for (int i = juce::jmax (0, -left); i < chunk && left + i < width; ++i)
            dest[left + i].blend (colours[i]);
    }
}

/** Blends a row of whole chunks whose first pixel goes to left in dest, a row of the layer width wide. */
inline void blendRow (juce::PixelARGB* dest, int width, int left, int chunks, const juce::PixelARGB* colours)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // Most rows lie inside the layer: they go straight to the wide blend.
    if (wideVectors && left >= 0 && left + chunks * ScatterplotPointSprites::chunkPixels <= width)
        return blendInsideWide (reinterpret_cast<uint8_t*> (dest + left), chunks, reinterpret_cast<const uint8_t*> (colours));
#endif
    blendRowByChunks (dest, width, left, chunks, colours);
}

/** The first of count bytes of a that is at least its byte of b; count for none. */
int firstReaching (const uint8_t* a, const uint8_t* b, int count)
{
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    for (; i + 16 <= count; i += 16)
    {
        const auto x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (a + i));
        const auto y = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (b + i));
        if (const int reached = _mm_movemask_epi8 (_mm_cmpeq_epi8 (_mm_max_epu8 (x, y), x)); reached != 0)
            return i + __builtin_ctz ((unsigned) reached);
    }
#endif
    for (; i < count && a[i] < b[i]; ++i) {}
    return i;
}

/** One past the last of count bytes of a that is at least its byte of b; 0 for none. */
int lastReaching (const uint8_t* a, const uint8_t* b, int count)
{
    int i = count;
#if defined(__x86_64__) && defined(__GNUC__)
    for (; i >= 16; i -= 16)
    {
        const auto x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (a + i - 16));
        const auto y = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (b + i - 16));
        if (const int reached = _mm_movemask_epi8 (_mm_cmpeq_epi8 (_mm_max_epu8 (x, y), x)); reached != 0)
            return i - 16 + 32 - __builtin_clz ((unsigned) reached);
    }
#endif
    for (; i > 0 && a[i - 1] < b[i - 1]; --i) {}
    return i;
}

/** The least of count bytes, 255 for none. */
int leastOf (const uint8_t* bytes, int count)
{
    int i = 0, least = 255;
#if defined(__x86_64__) && defined(__GNUC__)
    if (count >= 16)
    {
        auto most = _mm_set1_epi8 ((char) 0xff);
        for (; i + 16 <= count; i += 16)
            most = _mm_min_epu8 (most, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + i)));
        // Halved until the least is in the lowest byte.
        most = _mm_min_epu8 (most, _mm_srli_si128 (most, 8));
        most = _mm_min_epu8 (most, _mm_srli_si128 (most, 4));
        most = _mm_min_epu8 (most, _mm_srli_si128 (most, 2));
        most = _mm_min_epu8 (most, _mm_srli_si128 (most, 1));
        least = _mm_cvtsi128_si32 (most) & 0xff;
    }
#endif
    for (; i < count; ++i)
        least = juce::jmin (least, (int) bytes[i]);
    return least;
}

/** The first of count bytes at most limit; count for none. */
int firstAtMost (const uint8_t* bytes, int count, int limit)
{
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    const auto most = _mm_set1_epi8 ((char) (uint8_t) limit);
    for (; i + 16 <= count; i += 16)
    {
        const auto x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + i));
        if (const int found = _mm_movemask_epi8 (_mm_cmpeq_epi8 (_mm_min_epu8 (x, most), x)); found != 0)
            return i + __builtin_ctz ((unsigned) found);
    }
#endif
    for (; i < count && bytes[i] > limit; ++i) {}
    return i;
}

/** The 64 bits of a line of bits from bit x on (the line padded with a word past its last bit). */
inline uint64_t bitsFrom (const uint64_t* line, int x)
{
    const int word = x / 64, shift = x % 64;
    // Shifted twice, as a shift by 64 would be undefined.
    return (line[word] >> shift) | ((line[word + 1] << 1) << (63 - shift));
}

/** The low count bits set, for count from 1 to 64. */
inline uint64_t lowBits (int count)
{
    return ~(uint64_t) 0 >> (64 - count);
}

/** How many bits each byte of a word has set, in that byte (the processor's count of bits may be
    missing from the instructions the build targets). */
inline uint64_t bitsPerByte (uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
}

/** The first and the last pixel of a row that are shown; false for none. */
template <typename Shown>
bool shownSpan (int width, Shown&& shown, int& first, int& last)
{
    first = 0;
    last = width - 1;
    while (first <= last && ! shown (first))
        ++first;
    while (last >= first && ! shown (last))
        --last;
    return first <= last;
}

/** A size in quarter pixels. */
uint64_t quarters (float side)
{
    return (uint64_t) std::lround (side * 4.0f);
}

/** The runs of a row whose pixels pass. */
template <typename Whole, typename Run>
void wholeRuns (int y, int from, int to, Whole&& whole, std::vector<Run>& runs)
{
    for (int x = from; x < to; ++x)
        if (whole (x))
        {
            int end = x;
            while (end < to && whole (end))
                ++end;
            runs.push_back ({ y, x, end - x });
            x = end;
        }
}
/** The pixels of runs. */
template <typename Run>
int pixelsOf (const std::vector<Run>& runs)
{
    int pixels = 0;
    for (const auto& run : runs)
        pixels += run.length;
    return pixels;
}
} // namespace

size_t ScatterplotPointSprites::Key::Hash::operator() (const Key& k) const
{
    uint32_t w = 0, h = 0;
    std::memcpy (&w, &k.w, sizeof w);
    std::memcpy (&h, &k.h, sizeof h);
    const uint64_t sides = ((uint64_t) w << 32) | h, colours = ((uint64_t) k.fill << 32) | k.outline;
    return std::hash<uint64_t>() ((sides * 0x9E3779B97F4A7C15ull ^ colours) + (k.tinted ? 1 : 0));
}

bool ScatterplotPointSprites::blendWide (bool wide)
{
#if defined(__x86_64__) && defined(__GNUC__)
    const bool was = wideVectors;
    wideVectors = wide && hasWideVectors;
    return was;
#else
    juce::ignoreUnused (wide);
    return false;
#endif
}

ScatterplotPointSprites::ScatterplotPointSprites (juce::Image& target, Scratch& room, bool many)
    : layer (target), layerWidth (target.getWidth()), layerHeight (target.getHeight()), covering (&room.opaqueCover),
      direct (target), pixels (target, juce::Image::BitmapData::readWrite), scratch (room), manyLooks (many)
{
    scratch.queue.clear();
    scratch.settling.active = false;
    keepUsed();
    ++scratch.drawing;
    scratch.spritesUsed = scratch.masksUsed = scratch.tintedMade = 0;
}

ScatterplotPointSprites::~ScatterplotPointSprites()
{
    flush();
}

void ScatterplotPointSprites::keepUsed()
{
    auto keep = [this] (auto& table, auto& index)
    {
        size_t kept = 0;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].second.used == scratch.drawing)
            {
                if (kept != i)
                    table[kept] = std::move (table[i]);
                ++kept;
            }
        table.resize (kept);
        index.clear();
        for (size_t i = 0; i < table.size(); ++i)
            index[table[i].first] = (int) i;
    };
    keep (scratch.sprites, scratch.spriteIndex);
    scratch.recentSprites.assign (Scratch::recentSlots, -1);
    scratch.recentMasks.assign (Scratch::recentSlots, -1);
    scratch.tints.assign (Scratch::tintSlots, {});
    keep (scratch.masks, scratch.maskIndex);
}

void ScatterplotPointSprites::draw (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline)
{
    resolve (w, h, fill, outline);
    drawAgain (left, top);
}

void ScatterplotPointSprites::drawAgain (int left, int top)
{
    if (lastDraw.direct)
    {
        drawDirectly (left, top, lastDraw.w, lastDraw.h, lastDraw.fill, lastDraw.outline);
        return;
    }
    auto b = lastDraw.blend;
    b.x = left - pad;
    b.y = top - pad;
    // A blend of the look being settled leaves settled pixels as they are; one of another look may not.
    if (auto& settling = scratch.settling; settling.active)
    {
        if (lastDraw.fill.getARGB() != settling.fill || lastDraw.outline.getARGB() != settling.outline)
            settling.active = false;
        else if ((b.mask || b.tintedFrom >= 0) && maskPassesLayer (b.mask ? b.sprite : b.tintedFrom))
            return;
        else if (blendSettled (b))
            return;
        else if (b.mask || b.tintedFrom >= 0)
        {
            // Made now, after what waits, over the pixels it may change: a sprite tinted from a mask blends
            // as the mask tinted.
            flush();
            if (! b.mask)
                b = { b.tintedFrom, b.x, b.y, true, lastDraw.fillPixel, lastDraw.outlinePixel };
            blendMaskSettling (b);
            return;
        }
    }
    scratch.queue.push_back (b);
}

bool ScatterplotPointSprites::maskPassesLayer (int maskIndex) const
{
    return maskPassesLayer (maskIndex, lastDraw.fillPixel, lastDraw.outlinePixel);
}

bool ScatterplotPointSprites::maskPassesLayer (int maskIndex, juce::PixelARGB fill, juce::PixelARGB outline) const
{
    // As blendMaskSettling would find, with nothing waiting that could change the pixels first: the most
    // alpha of the look through the mask (once worked out) below the least of the whole layer.
    if (! scratch.queue.empty() || scratch.layerLeast <= 0)
        return false;
    const auto& mask = scratch.masks[(size_t) maskIndex].second;
    if (! mask.lookAlphaFound || scratch.layerLeast <= mask.lookAlphaMost)
        return false;
    const auto look = ((uint64_t) fill.getNativeARGB() << 32) | outline.getNativeARGB();
    return mask.lookAlphaOf == look;
}

bool ScatterplotPointSprites::settledForDirect (juce::Colour fill, juce::Colour outline) const
{
    const auto& settling = scratch.settling;
    // Through masks only (a sprite's blend is told apart by its pixels), with nothing waiting: a point
    // drawn directly blends the fill or the outline alone, which change nothing where every pixel is
    // settled for them, or the layer's least (worked out since a pixel was last marked) is past both,
    // as drawSettling finds.
    if (fromTop || ! manyLooks || ! settling.active || fill.getARGB() != settling.fill
        || outline.getARGB() != settling.outline || ! scratch.queue.empty())
        return false;
    const auto& direct = settling.directSame ? scratch.settledCover : scratch.directSettledCover;
    return direct.tilesWhole == (int) direct.tileCovered.size()
           || (scratch.layerLeast > 0 && scratch.layerLeast > juce::jmax (fill.getAlpha(), outline.getAlpha()));
}

bool ScatterplotPointSprites::passesSettled (float w, float h, juce::PixelARGB fill, juce::PixelARGB outline) const
{
    // As resolve chooses: too large for a mask, or past the masks a drawing may use, drawn directly.
    if (! (w <= maxMaskSide && h <= maxMaskSide))
        return true;
    const int index = w == lastMask.w && h == lastMask.h ? lastMask.index : madeMask ((quarters (w) << 32) | quarters (h));
    if (index < 0)
        return scratch.masksUsed >= maxMasks;
    // A sprite tinted from the mask passes by as the mask does.
    return maskPassesLayer (index, fill, outline);
}

void ScatterplotPointSprites::resolve (float w, float h, juce::Colour fill, juce::Colour outline)
{
    // Neighbouring points mostly share their colours: premultiplied once for a run of them.
    const bool sameColours = lastDraw.made && lastDraw.fill == fill && lastDraw.outline == outline;
    const auto fillPixel = sameColours ? lastDraw.fillPixel : fill.getPixelARGB();
    const auto outlinePixel = sameColours ? lastDraw.outlinePixel : outline.getPixelARGB();
    lastDraw = { true, false, {}, w, h, fill, outline, fillPixel, outlinePixel };
    if (! manyLooks)
    {
        const int sprite = spriteFor ({ w, h, fill.getARGB(), outline.getARGB() });
        if (sprite >= 0)
        {
            lastDraw.blend = { sprite, 0, 0 };
            return;
        }
    }
    const int mask = maskFor (w, h);
    if (mask < 0)
        lastDraw.direct = true;
    else
    {
        const auto* tinted = tintedLook (mask, fill, outline);
        // The table holds the masks the last drawing used and those this one adds.
        static_assert (2 * maxMasks <= INT16_MAX);
        lastDraw.blend = tinted != nullptr ? Blend { tinted->sprite, 0, 0, false, {}, {}, (int16_t) mask }
                                           : Blend { mask, 0, 0, true, fillPixel, outlinePixel };
    }
}

void ScatterplotPointSprites::startFromTop (bool many)
{
    scratch.queue.clear();
    manyLooks = many;
    fromTop = true;
    hidden = 0;
    scratch.settling.active = false;
    lastDraw = {};
    scratch.large.clear();
    startCovering();
    // Sides up to maxMaskSide in quarter pixels, 0 included.
    constexpr size_t sides = 4 * maxMaskSide + 1;
    scratch.sizesSeen.assign ((sides * sides + 63) / 64, 0);
    scratch.sizesCounted = 0;
    counted = { -1.0f, -1.0f };
}

bool ScatterplotPointSprites::isHidden (int left, int top, float w, float h)
{
    const int boxWidth = reach (w), boxHeight = reach (h);
    const bool covered = tilesCovered (left - pad, top - pad, boxWidth, boxHeight)
                         || pixelsCovered (left - pad, top - pad, boxWidth, boxHeight);
    hidden += covered ? 1 : 0;
    return covered;
}

bool ScatterplotPointSprites::drawUnder (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline)
{
    // Whole tiles over the box of whatever may draw the point pass it by before its look is worked out.
    if (w != reached.w || h != reached.h)
        reached = { w, h, reach (w), reach (h) };
    if (tilesCovered (left - pad, top - pad, reached.across, reached.down))
    {
        ++hidden;
        return true;
    }
    // Otherwise it is looked at through the rows that draw it. Of many looks, those are its mask's, whose
    // tinted sprite (the same rows) is looked for only once something of the point shows.
    Blend b;
    if (manyLooks)
    {
        const int mask = maskFor (w, h);
        if (mask < 0)
            return drawLargeUnder (left, top, w, h, fill, outline);
        b = { mask, 0, 0, true, fill.getPixelARGB(), outline.getPixelARGB() };
    }
    else
    {
        if (! (lastDraw.made && lastDraw.w == w && lastDraw.h == h && lastDraw.fill == fill && lastDraw.outline == outline))
            resolve (w, h, fill, outline);
        if (lastDraw.direct)
            return drawLargeUnder (left, top, w, h, fill, outline);
        b = lastDraw.blend;
    }
    b.x = left - pad;
    b.y = top - pad;
    scratch.queue.push_back (b);
    const size_t spansBefore = scratch.spans.size();
    // A blend with nothing in sight is not kept.
    if (! findSpansOf ((int) scratch.queue.size() - 1, false))
    {
        scratch.queue.pop_back();
        ++hidden;
    }
    else if (b.mask)
    {
        if (const auto* tinted = tintedLook (b.sprite, fill, outline); tinted != nullptr)
        {
            // The tinted sprite's rows are the mask's, with the colours laid out as tintedFor lays them.
            const auto& rows = scratch.masks[(size_t) b.sprite].second.rows;
            for (size_t k = spansBefore; k < scratch.spans.size(); ++k)
            {
                auto& span = scratch.spans[k];
                const auto& row = rows[(size_t) span.row];
                span.colours = tinted->colours + row.tintedFirst + (span.x - b.x - row.x);
            }
            scratch.queue.back() = { tinted->sprite, b.x, b.y, false, {}, {}, (int16_t) b.sprite };
        }
    }
    return true;
}

bool ScatterplotPointSprites::drawLargeUnder (int left, int top, float w, float h, juce::Colour fill,
                                              juce::Colour outline)
{
    if (ellipseCovered (left, top, w, h))
    {
        ++hidden;
        return true;
    }
    // Translucent points hide nothing, and where their pixels settle, drawn in order they cost what
    // has not settled.
    if (maySettle (fill, outline))
        return false;
    auto& large = scratch.large;
    scratch.largeOpaque.clear();
    if (! large.add ({ layerWidth, layerHeight }, { (float) left, (float) top, w, h }, fill, outline,
                     covering->covered.data(), covering->coverWords, scratch.largeOpaque))
    {
        ++hidden;
        return true;
    }
    // Translucent points hide nothing: past a few layers of them, they are drawn in order.
    if (large.pixels() > (int64_t) largeLayers * layerWidth * layerHeight)
        return false;
    for (const auto& run : scratch.largeOpaque)
        coverRun (run.y, run.x, run.x + run.length);
    // Blended with the spans, in its place among them.
    scratch.spans.push_back ({ nullptr, large.size() - 1, -1, 0, 0, 0 });
    return true;
}

bool ScatterplotPointSprites::ellipseCovered (int left, int top, float w, float h) const
{
    if (tilesCovered (left - pad, top - pad, reach (w), reach (h)))
        return true;
    // The lines the ellipse could reach, each from its centre out as far as its outline and smoothing
    // could there, widened by a margin for the curves JUCE draws it with: a band of lines as high as a
    // tile at a time, through its tiles where they are wholly covered, else line by line.
    const double cx = left + 0.5 * w, cy = top + 0.5 * h;
    const double a = 0.5 * w * 1.001 + 2.0, b = 0.5 * h * 1.001 + 2.0;
    const int firstLine = juce::jmax (0, (int) std::floor (cy - b));
    const int endLine = juce::jmin (layerHeight, (int) std::ceil (cy + b) + 1);
    auto across = [&] (int from, int to, int& x, int& end)
    {
        // Lines [from, to): the widest of them is the nearest the centre.
        const double dy = juce::jmax (0.0, juce::jmax (from - cy, cy - to));
        if (dy >= b)
            return false;
        const double half = a * std::sqrt (1.0 - (dy / b) * (dy / b));
        x = (int) juce::jmax (0.0, std::floor (cx - half) - 1.0);
        end = (int) juce::jmin ((double) layerWidth, std::ceil (cx + half) + 2.0);
        return x < end;
    };
    for (int band = firstLine; band < endLine;)
    {
        const int bandEnd = juce::jmin (endLine, (band / tileSide + 1) * tileSide);
        int x = 0, end = 0;
        if (across (band, bandEnd, x, end) && ! tilesCovered (x, band, end - x, bandEnd - band))
            for (int line = band; line < bandEnd; ++line)
                if (across (line, line + 1, x, end) && ! pixelsCovered (x, line, end - x, 1))
                    return false;
        band = bandEnd;
    }
    return true;
}

bool ScatterplotPointSprites::changingLines (int left, int top, float w, float h, int fillAlpha, int outlineAlpha,
                                             std::vector<Lines>& fillLines, std::vector<Lines>& outlineLines)
{
    fillLines.clear();
    outlineLines.clear();
    if (tilesCovered (left - pad, top - pad, reach (w), reach (h)))
        return false;
    // The fill's blends have its alpha at most, the outline's its own: a pixel whose least changing alpha
    // is past it stays under them (one of alpha 255 changes any pixel not settled), as does one settled
    // for the blends of a point drawn directly.
    auto mayChange = [&] (int line, int from, int to, int limit)
    {
        from = juce::jmax (from, 0);
        to = juce::jmin (to, layerWidth);
        if (from >= to || coveredIn (*covering, line, from, to))
            return false;
        // Where the direct blends' settled pixels are every blend's, those bits were just read.
        if (limit >= 255)
            return covering == &scratch.settledCover || ! coveredIn (scratch.settledCover, line, from, to);
        const auto* least = scratch.changedFrom.data() + (size_t) line * (size_t) layerWidth;
        return firstAtMost (least + from, to - from, limit) < to - from;
    };
    // The lines the fill could reach, as ellipseCovered finds them.
    const double cx = left + 0.5 * w, cy = top + 0.5 * h;
    const double a = 0.5 * w * 1.001 + 2.0, b = 0.5 * h * 1.001 + 2.0;
    // The outline lies along the ellipse's edge: a pixel it reaches lies within its half pixel outside
    // it and, the curves flattened into chords within 0.6 of them, 1.1 inside; the band keeps a pixel
    // more either side (and a pixel of rounding where it is cut into pixels). The ellipse scaled about its centre by 1 + d over its
    // smaller half side holds the ellipse grown by a disc of d, and scaled by 1 - d over it, lies within
    // the ellipse less the points within d of its edge. A side of less than a pixel (whose outline is
    // still a pixel wide) is taken as a pixel.
    // A circle's ring is two ellipses' flat pieces, no stroke and no joints: its band is kept tight, a
    // quarter pixel of rounding either side and no pixel more. Its four curves dip inside the circle by
    // up to 0.122% of their radius and bulge out by 0.0015%, which its width's share adds.
    const bool circle = w == h;
    const double outward = circle ? 0.75 + 0.0002 * 0.5 * w : 2.0, inward = circle ? 1.35 + 0.0014 * 0.5 * w : 2.5;
    const int slack = circle ? 0 : 1;
    const double halfW = juce::jmax (0.5, 0.5 * w), halfH = juce::jmax (0.5, 0.5 * h);
    const double smaller = juce::jmin (halfW, halfH);
    const double outerA = halfW * (1.0 + outward / smaller), outerB = halfH * (1.0 + outward / smaller);
    const double shrunk = 1.0 - inward / smaller, innerA = halfW * shrunk, innerB = halfH * shrunk;
    const double tallest = juce::jmax (b, outerB);
    const int firstLine = juce::jmax (0, (int) std::floor (cy - tallest));
    const int endLine = juce::jmin (layerHeight, (int) std::ceil (cy + tallest) + 1);
    // Lines apart by fewer than this share an edge table: each run's is made from the flat pieces of
    // the path that reach its lines alone, so that a run costs little more than its lines; the lines
    // between, left unmarked, take no point, so a gap costs only its pieces' walk across it.
    constexpr int joined = 16;
    auto& marks = scratch.lineMarks;
    marks.resize ((size_t) layerHeight);
    auto add = [&marks, &fillLines] (std::vector<Lines>& lines, int line)
    {
        marks[(size_t) line] |= &lines == &fillLines ? ScatterplotEllipseSteps::fillMark
                                                     : ScatterplotEllipseSteps::outlineMark;
        if (! lines.empty() && line - lines.back().second < joined)
            lines.back().second = line + 1;
        else
            lines.push_back ({ line, line + 1 });
    };
    // A band of lines as high as a block at a time: the fill's pixels and the outline's passed by at once
    // where their tiles are settled for the blends of a point drawn directly, or every block the fill's
    // lie over is past its alpha (as they mostly are once the view has settled).
    auto halfWidth = [] (double dy, double halfA, double halfB)
    {
        return dy >= halfB ? -1.0 : halfA * std::sqrt (1.0 - (dy / halfB) * (dy / halfB));
    };
    bool fillPast = false, outlinePast = false;
    for (int line = firstLine; line < endLine; ++line)
    {
        if (line == firstLine || line % blockLines == 0)
        {
            const int bandEnd = juce::jmin (endLine, (line / blockLines + 1) * blockLines), lines = bandEnd - line;
            const double near = juce::jmax (0.0, juce::jmax (line - cy, cy - bandEnd));
            const double far = juce::jmax (std::abs (line - cy), std::abs (bandEnd - cy));
            if (const double half = halfWidth (near, a, b); half < 0.0)
                fillPast = true;
            else
            {
                const int x = (int) std::floor (cx - half) - 1, end = (int) std::ceil (cx + half) + 2;
                fillPast = tilesCovered (x, line, end - x, lines) || leastPast (x, line, end, bandEnd, fillAlpha);
            }
            if (const double half = halfWidth (near, outerA, outerB); half < 0.0)
                outlinePast = true;
            else
            {
                const int x = (int) std::floor (cx - half) - slack, end = (int) std::floor (cx + half) + 1 + slack;
                const double innerHalf = shrunk <= 0.0 ? -1.0 : halfWidth (far, innerA, innerB);
                const int inner = innerHalf < 0.0 ? end : juce::jlimit (x, end, (int) std::ceil (cx - innerHalf));
                const int innerEnd = innerHalf < 0.0 ? end : juce::jlimit (inner, end, (int) std::floor (cx + innerHalf));
                outlinePast = tilesCovered (x, line, inner - x, lines) && tilesCovered (innerEnd, line, end - innerEnd, lines);
            }
            if (fillPast && outlinePast)
            {
                line = bandEnd - 1;
                continue;
            }
        }
        const double near = juce::jmax (0.0, juce::jmax (line - cy, cy - (line + 1)));
        if (const double half = halfWidth (near, a, b); half >= 0.0 && ! fillPast)
        {
            const int x = (int) std::floor (cx - half) - 1, to = (int) std::ceil (cx + half) + 2;
            if (mayChange (line, x, to, fillAlpha))
                add (fillLines, line);
        }
        const double outerHalf = halfWidth (near, outerA, outerB);
        if (outerHalf < 0.0 || outlinePast)
            continue;
        const int x = (int) std::floor (cx - outerHalf) - slack, to = (int) std::floor (cx + outerHalf) + 1 + slack;
        // Of the pixels within the scaled down ellipse, each corner of theirs.
        const double far = juce::jmax (std::abs (line - cy), std::abs (line + 1 - cy));
        const double innerHalf = shrunk <= 0.0 ? -1.0 : halfWidth (far, innerA, innerB);
        bool changes = false;
        if (innerHalf < 0.0)
            changes = mayChange (line, x, to, outlineAlpha);
        else
        {
            const int inner = juce::jlimit (x, to, (int) std::ceil (cx - innerHalf));
            const int innerEnd = juce::jlimit (inner, to, (int) std::floor (cx + innerHalf));
            changes = mayChange (line, x, inner, outlineAlpha) || mayChange (line, innerEnd, to, outlineAlpha);
        }
        if (changes)
            add (outlineLines, line);
    }
    return ! fillLines.empty() || ! outlineLines.empty();
}

bool ScatterplotPointSprites::coveredIn (const Scratch::Cover& cover, int line, int from, int to)
{
    const auto* row = cover.covered.data() + (size_t) line * (size_t) cover.coverWords;
    for (int x = from; x < to; x += 64)
    {
        const auto wanted = lowBits (juce::jmin (64, to - x));
        if ((bitsFrom (row, x) & wanted) != wanted)
            return false;
    }
    return true;
}

bool ScatterplotPointSprites::countSize (float w, float h)
{
    // Neighbouring points mostly share their size.
    if (w == counted.w && h == counted.h)
        return scratch.sizesCounted <= maxMasks;
    counted = { w, h };
    if (! (w <= maxMaskSide && h <= maxMaskSide))
        return true;
    const auto bit = quarters (w) * (4 * maxMaskSide + 1) + quarters (h);
    auto& word = scratch.sizesSeen[(size_t) (bit / 64)];
    const uint64_t mask = (uint64_t) 1 << (bit % 64);
    if ((word & mask) == 0)
    {
        word |= mask;
        ++scratch.sizesCounted;
    }
    return scratch.sizesCounted <= maxMasks;
}

void ScatterplotPointSprites::startInOrder (bool many)
{
    scratch.queue.clear();
    scratch.spans.clear();
    manyLooks = many;
    fromTop = false;
    hidden = 0;
    directArea = settlingArea = 0;
    lastDraw = {};
    scratch.large.clear();
    scratch.settling.active = false;
}

void ScatterplotPointSprites::drawDirectly (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline)
{
    if (settles (fill, outline))
    {
        drawSettling (left, top, w, h, fill, outline);
        return;
    }
    const juce::Rectangle<float> box ((float) left, (float) top, w, h);
    const auto reached = box.getSmallestIntegerContainer().getIntersection ({ layerWidth, layerHeight });
    directArea += (int64_t) reached.getWidth() * reached.getHeight();
    auto& g = graphics();
    g.setColour (fill);
    g.fillEllipse (box);
    g.setColour (outline);
    g.drawEllipse (box, 1.0f);
}

juce::Graphics& ScatterplotPointSprites::graphics()
{
    flush();
    // What is drawn through it may unsettle any pixel.
    scratch.settling.active = false;
    return direct;
}

bool ScatterplotPointSprites::settledFor (juce::Colour fill, juce::Colour outline) const
{
    const auto& settling = scratch.settling;
    if (fromTop || ! settling.active || fill.getARGB() != settling.fill || outline.getARGB() != settling.outline)
        return false;
    // Every pixel settled for every blend; or, with nothing waiting that could change them first, every
    // pixel's least changing alpha past the most any blend has (as maskPassesLayer, for every mask).
    const auto& settled = scratch.settledCover;
    return settled.tilesWhole == (int) settled.tileCovered.size()
           || (scratch.queue.empty() && scratch.layerLeast > settling.mostAlpha);
}

bool ScatterplotPointSprites::maySettle (juce::Colour fill, juce::Colour outline)
{
    if (fill.getAlpha() == 255 && outline.getAlpha() == 255)
        return false;
    auto& settling = scratch.settling;
    if (! settling.known || settling.fill != fill.getARGB() || settling.outline != outline.getARGB())
    {
        workOutSettling (settling, fill, outline);
        settling.active = false;
    }
    return settling.possible;
}

bool ScatterplotPointSprites::settles (juce::Colour fill, juce::Colour outline)
{
    if (fromTop || ! maySettle (fill, outline))
        return false;
    auto& settling = scratch.settling;
    if (! settling.active)
    {
        // Whatever the layer holds, no pixel is known settled yet.
        settling.active = true;
        for (auto* cover : { &scratch.settledCover, &scratch.directSettledCover, &scratch.insideSettledCover })
        {
            covering = cover;
            startCovering();
        }
        scratch.changedFrom.assign ((size_t) layerWidth * (size_t) layerHeight, 0);
        const auto blocks = (size_t) blocksAcross() * (size_t) ((layerHeight + blockLines - 1) / blockLines);
        scratch.blockLeast.assign (blocks, 0);
        scratch.blockStale.assign (blocks, 0);
        scratch.layerLeast = -1;
        scratch.leastAsked = 0;
        covering = &scratch.opaqueCover;
    }
    return true;
}

void ScatterplotPointSprites::workOutSettling (Scratch::Settling& settling, juce::Colour fill, juce::Colour outline)
{
    // Every blend a point of these colours makes (drawn directly, through its sprite or through its
    // mask) blends a premultiplied pixel P: a byte x becomes min (255, P + x (256 - P's alpha) / 256),
    // rounded down. P is the fill or the outline at a coverage m of 0 to 256 (each byte m c / 256,
    // rounded down), or the outline at one coverage over the fill at another. A byte stays where it
    // is under every such P, and so under any order of them, and any count.
    settling = {};
    settling.mostAlpha = 0;
    settling.known = true;
    settling.fill = fill.getARGB();
    settling.outline = outline.getARGB();
    constexpr int alpha = 3; // PixelARGB's bytes in memory: blue, green, red, alpha
    const auto f = fill.getPixelARGB(), o = outline.getPixelARGB();
    const auto* fb = reinterpret_cast<const uint8_t*> (&f);
    const auto* ob = reinterpret_cast<const uint8_t*> (&o);
    // For each byte, the pairs (P's byte, P's alpha) that occur, a bit each: of every blend, and of
    // those a point drawn directly makes (the fill or the outline alone).
    std::vector<uint64_t> seen (4 * 65536 / 64, 0), seenDirect (seen.size(), 0);
    auto mark = [&] (const int* p, bool direct = false)
    {
        settling.mostAlpha = juce::jmax (settling.mostAlpha, p[alpha]);
        for (int c = 0; c < 4; ++c)
        {
            const int pair = c * 65536 + p[c] * 256 + p[alpha];
            seen[(size_t) pair / 64] |= (uint64_t) 1 << (pair % 64);
            if (direct)
                seenDirect[(size_t) pair / 64] |= (uint64_t) 1 << (pair % 64);
        }
    };
    int unders[257][4], overs[257][4];
    for (int m = 0; m <= 256; ++m)
        for (int c = 0; c < 4; ++c)
        {
            unders[m][c] = (m * fb[c]) >> 8;
            overs[m][c] = (m * ob[c]) >> 8;
        }
    for (int m = 0; m <= 256; ++m)
    {
        mark (unders[m], true);
        mark (overs[m], true);
        for (int n = 0; n <= 256; ++n)
        {
            int p[4];
            for (int c = 0; c < 4; ++c)
                p[c] = juce::jmin (255, overs[n][c] + ((unders[m][c] * (256 - overs[n][alpha])) >> 8));
            mark (p);
        }
    }
    auto blended = [] (int value, int a, int x) { return juce::jmin (255, value + ((x * (256 - a)) >> 8)); };
    auto pairsOf = [] (const std::vector<uint64_t>& bits, int c)
    {
        std::vector<std::pair<int, int>> pairs;
        for (int pair = 0; pair < 65536; ++pair)
            if ((bits[(size_t) (c * 65536 + pair) / 64] >> ((c * 65536 + pair) % 64) & 1) != 0)
                pairs.push_back ({ pair >> 8, pair & 0xff });
        return pairs;
    };
    auto staysUnder = [&] (const std::vector<std::pair<int, int>>& pairs, int x)
    {
        for (const auto& [value, a] : pairs)
            if (blended (value, a, x) != x)
                return false;
        return true;
    };
    settling.possible = true;
    // Whether no blend takes a byte that the direct ones leave to one they change: only then does a
    // pixel found settled for them stay so, whatever is blended after.
    bool directKept = true;
    for (int c = 0; c < 4; ++c)
    {
        const auto pairs = pairsOf (seen, c), directPairs = pairsOf (seenDirect, c);
        bool any = false;
        for (int x = 0; x < 256; ++x)
        {
            const bool stays = staysUnder (pairs, x), direct = stays || staysUnder (directPairs, x);
            const bool inside = blended (fb[c], fb[alpha], x) == x;
            settling.stays[c][x] = (uint8_t) ((stays ? Scratch::Settling::whole : 0) | (inside ? Scratch::Settling::inside : 0)
                                              | (direct ? Scratch::Settling::direct : 0));
            any = any || stays;
        }
        auto byAlpha = pairs;
        std::sort (byAlpha.begin(), byAlpha.end(), [] (const auto& p, const auto& q) { return p.second < q.second; });
        for (int x = 0; x < 256; ++x)
        {
            int least = 255;
            for (const auto& [value, a] : byAlpha)
                if (a >= least || blended (value, a, x) != x)
                {
                    least = juce::jmin (least, a);
                    break;
                }
            settling.changedFrom[c][x] = (uint8_t) least;
        }
        for (int x = 0; x < 256 && directKept; ++x)
            if ((settling.stays[c][x] & Scratch::Settling::direct) != 0)
                for (const auto& [value, a] : pairs)
                    if ((settling.stays[c][blended (value, a, x)] & Scratch::Settling::direct) == 0)
                    {
                        directKept = false;
                        break;
                    }
        settling.possible = settling.possible && any;
    }
    if (! directKept)
        for (auto& bytes : settling.stays)
            for (auto& b : bytes)
                b = (uint8_t) ((b & Scratch::Settling::whole) != 0 ? b | Scratch::Settling::direct : b & ~Scratch::Settling::direct);
    settling.directSame = true;
    for (int c = 0; c < 4; ++c)
        for (int x = 0; x < 256; ++x)
        {
            settling.both[c][x] = (uint16_t) ((settling.changedFrom[c][x] << 8) | settling.stays[c][x]);
            settling.directSame = settling.directSame
                                  && ((settling.stays[c][x] & Scratch::Settling::whole) != 0)
                                         == ((settling.stays[c][x] & Scratch::Settling::direct) != 0);
        }
}

void ScatterplotPointSprites::drawSettling (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline)
{
    flush();
    // Drawn directly, it makes only the fill's and the outline's own blends.
    covering = scratch.settling.directSame ? &scratch.settledCover : &scratch.directSettledCover;
    auto& large = scratch.large;
    large.clear();
    scratch.largeOpaque.clear();
    // A point whose every pixel is settled changes nothing; otherwise JUCE's steps over the pixels not
    // settled are made, and those then settled marked.
    // JUCE's edge table over the lines where something may change keeps, on each, the steps it takes
    // over the whole layer (each line's steps come from the path's lines crossing it alone).
    auto& fillLines = scratch.fillLines;
    auto& outlineLines = scratch.outlineLines;
    // The steps are made as the tables hand them over, nothing kept: they read only the bits, which
    // stay until the pixels changed are marked.
    // Premultiplied, a colour keeps its alpha. Once every pixel's least changing alpha is past both the
    // fill's and the outline's (neither opaque), their blends change nothing.
    const int fillAlpha = fill.getAlpha(), outlineAlpha = outline.getAlpha();
    if (scratch.layerLeast > juce::jmax (fillAlpha, outlineAlpha))
    {
        covering = &scratch.opaqueCover;
        return;
    }
    if (changingLines (left, top, w, h, fillAlpha, outlineAlpha, fillLines, outlineLines))
    {
        auto& runs = scratch.largeOpaque;
        runs.clear();
        settlingArea += large.make (layerWidth, fillLines, outlineLines, { (float) left, (float) top, w, h }, fill,
                                    outline, covering->covered.data(), covering->coverWords, pixels, runs,
                                    scratch.insideSettledCover.covered.data(), scratch.lineMarks.data());
        for (const auto& run : runs)
            markSettled (run.y, run.x, run.x + run.length);
        for (const auto* lines : { &fillLines, &outlineLines })
            for (const auto& [from, to] : *lines)
                std::fill (scratch.lineMarks.begin() + from, scratch.lineMarks.begin() + to, (uint8_t) 0);
    }
    covering = &scratch.opaqueCover;
}

void ScatterplotPointSprites::markSettled (int line, int from, int to)
{
    from = juce::jmax (from, 0);
    to = juce::jmin (to, layerWidth);
    if (line < 0 || line >= layerHeight || from >= to)
        return;
    scratch.layerLeast = -1;
    scratch.leastAsked = 0;
    const auto* dest = reinterpret_cast<const uint8_t*> (pixels.getLinePointer (line));
    const auto& both = scratch.settling.both;
    auto* least = scratch.changedFrom.data() + (size_t) line * (size_t) layerWidth;
    // Other blends of the look may change a pixel the fill leaves as it is: each is told again.
    auto& inside = scratch.insideSettledCover;
    auto* insideBits = inside.covered.data() + (size_t) line * (size_t) inside.coverWords;
    // A word of pixels at a time, into the bits of each cover; neighbouring pixels are mostly alike,
    // each worked out once for a run of them.
    uint32_t lastValue;
    std::memcpy (&lastValue, dest + 4 * from, sizeof lastValue);
    lastValue = ~lastValue; // so that the first pixel is worked out
    int staying = 0, lastLeast = 0;
    for (int x = from; x < to;)
    {
        const int word = x / 64, wordStart = word * 64, wordEnd = juce::jmin (to, wordStart + 64);
        const auto span = (wordEnd - x == 64 ? ~(uint64_t) 0 : lowBits (wordEnd - x)) << (x % 64);
        // A run of pixels alike at a time: its least, and its bits in each cover at once.
        static_assert (Scratch::Settling::whole == 1 && Scratch::Settling::inside == 2 && Scratch::Settling::direct == 4);
        uint64_t whole = 0, direct = 0, in = 0;
        int wordLeast = 255;
        while (x < wordEnd)
        {
            uint32_t value;
            std::memcpy (&value, dest + 4 * x, sizeof value);
            if (value != lastValue)
            {
                const auto* b = dest + 4 * x;
                const int e0 = both[0][b[0]], e1 = both[1][b[1]], e2 = both[2][b[2]], e3 = both[3][b[3]];
                staying = e0 & e1 & e2 & e3;
                lastLeast = juce::jmin (juce::jmin (e0, e1), juce::jmin (e2, e3)) >> 8;
                lastValue = value;
            }
            least[x] = (uint8_t) lastLeast;
            int end = x + 1;
            for (; end < wordEnd; ++end)
            {
                uint32_t next;
                std::memcpy (&next, dest + 4 * end, sizeof next);
                if (next != value)
                    break;
                least[end] = (uint8_t) lastLeast;
            }
            const auto run = lowBits (end - x) << (x - wordStart);
            whole |= run & (0 - (uint64_t) (staying & 1));
            in |= run & (0 - (uint64_t) ((staying >> 1) & 1));
            direct |= run & (0 - (uint64_t) ((staying >> 2) & 1));
            wordLeast = juce::jmin (wordLeast, lastLeast);
            x = end;
        }
        insideBits[word] = (insideBits[word] & ~span) | in;
        const auto block = (size_t) (line / blockLines * blocksAcross() + word);
        scratch.blockStale[block] = 1;
        scratch.blockLeast[block] = (uint8_t) juce::jmin ((int) scratch.blockLeast[block], wordLeast);
        if (whole != 0)
            coverWord (scratch.settledCover, line, word, whole);
        if (direct != 0 && ! scratch.settling.directSame)
            coverWord (scratch.directSettledCover, line, word, direct);
    }
}

int ScatterplotPointSprites::blockLeastOf (size_t block)
{
    if (scratch.blockStale[block] != 0)
    {
        const int across = blocksAcross(), by = (int) block / across, bx = (int) block % across;
        int least = 255;
        const int x = bx * 64, count = juce::jmin (64, layerWidth - x);
        for (int line = by * blockLines; line < juce::jmin (layerHeight, (by + 1) * blockLines); ++line)
        {
            const auto* row = scratch.changedFrom.data() + (size_t) line * (size_t) layerWidth + x;
            least = juce::jmin (least, leastOf (row, count));
        }
        scratch.blockLeast[block] = (uint8_t) least;
        scratch.blockStale[block] = 0;
    }
    return scratch.blockLeast[block];
}

bool ScatterplotPointSprites::leastPast (int left, int top, int right, int bottom, int limit)
{
    // Once the view has settled, points come one after another that change nothing: the least over the
    // whole layer, worked out once so many boxes have been asked about since a pixel was last marked,
    // passes each by at once while nothing is marked.
    if (scratch.layerLeast < 0 && ++scratch.leastAsked >= layerLeastAfter)
    {
        int least = 255;
        for (size_t block = 0; block < scratch.blockLeast.size(); ++block)
            least = juce::jmin (least, blockLeastOf (block));
        scratch.layerLeast = least;
    }
    if (scratch.layerLeast > limit)
        return true;
    left = juce::jmax (0, left);
    top = juce::jmax (0, top);
    right = juce::jmin (layerWidth, right);
    bottom = juce::jmin (layerHeight, bottom);
    const int across = blocksAcross();
    // A block's least is kept at most its pixels' least (lowered as they are marked): past the limit, it
    // is past; otherwise, where its pixels changed since it was worked out, it is worked out again, once
    // every other block has passed.
    bool stale = false;
    for (int by = top / blockLines; top < bottom && by <= (bottom - 1) / blockLines; ++by)
        for (int bx = left / 64; left < right && bx <= (right - 1) / 64; ++bx)
        {
            const auto block = (size_t) (by * across + bx);
            if (scratch.blockLeast[block] > limit)
                continue;
            if (scratch.blockStale[block] == 0)
                return false;
            stale = true;
        }
    for (int by = top / blockLines; stale && top < bottom && by <= (bottom - 1) / blockLines; ++by)
        for (int bx = left / 64; left < right && bx <= (right - 1) / 64; ++bx)
            if (blockLeastOf ((size_t) (by * across + bx)) <= limit)
                return false;
    return true;
}

void ScatterplotPointSprites::markSettledUnder (const Blend& b)
{
    auto mark = [&] (const auto& rows)
    {
        for (const auto& row : rows)
            markSettled (b.y + row.y, b.x + row.x, b.x + row.x + row.shown);
    };
    if (b.mask)
        mark (scratch.masks[(size_t) b.sprite].second.rows);
    else if (b.tintedFrom >= 0)
        mark (scratch.masks[(size_t) b.tintedFrom].second.rows);
    else
        mark (scratch.sprites[(size_t) b.sprite].second.rows);
}

void ScatterplotPointSprites::findInsides (Mask& mask)
{
    // Each row's longest run that the fill covers whole with no outline.
    for (auto& row : mask.rows)
    {
        const auto* fill = mask.fillCover.data() + row.first;
        const auto* outline = mask.outlineCover.data() + row.first;
        for (int x = 0; x < row.shown; ++x)
        {
            int end = x;
            while (end < row.shown && fill[end] == 255 && outline[end] == 0)
                ++end;
            if (end - x > row.insideEnd - row.inside)
            {
                row.inside = x;
                row.insideEnd = end;
            }
            x = end;
        }
    }
    // The most outline coverage for each fill coverage (inside, the fill's whole and no outline), then
    // those pairs no other exceeds in both.
    int most[256];
    std::fill (std::begin (most), std::end (most), -1);
    for (const auto& row : mask.rows)
    {
        auto take = [&] (int from, int to)
        {
            for (auto i = row.first + (size_t) from; i < row.first + (size_t) to; ++i)
                most[mask.fillCover[i]] = juce::jmax (most[mask.fillCover[i]], (int) mask.outlineCover[i]);
        };
        take (0, row.inside);
        take (row.insideEnd, row.shown);
        if (row.insideEnd > row.inside)
            most[255] = juce::jmax (most[255], 0);
    }
    mask.coverFront.clear();
    for (int f = 255, above = -1; f >= 0; --f)
        if (most[f] > above)
        {
            mask.coverFront.push_back ({ (uint8_t) f, (uint8_t) most[f] });
            above = most[f];
        }
    mask.insidesFound = true;
}

void ScatterplotPointSprites::blendMaskSettling (const Blend& b)
{
    auto& mask = scratch.masks[(size_t) b.sprite].second;
    if (! mask.insidesFound)
        findInsides (mask);
    const auto fill = b.fill;
    // The alpha of a pixel's blend, as tintRow works out that of the outline over the fill: it grows
    // with either coverage.
    const int fillAlpha = b.fill.getAlpha(), outlineAlpha = b.outline.getAlpha();
    auto alphaOf = [=] (int fillCover, int outlineCover)
    {
        const int under = (fillAlpha * (fillCover + 1)) >> 8, over = (outlineAlpha * (outlineCover + 1)) >> 8;
        return juce::jmin (255, over + ((under * (256 - over)) >> 8));
    };
    if (const auto look = ((uint64_t) b.fill.getNativeARGB() << 32) | b.outline.getNativeARGB();
        ! mask.lookAlphaFound || mask.lookAlphaOf != look)
    {
        mask.lookAlphaMost = 0;
        for (const auto& [f, e] : mask.coverFront)
            mask.lookAlphaMost = juce::jmax (mask.lookAlphaMost, alphaOf (f, e));
        // Every pixel's, once for the look rather than for each of its points.
        mask.lookAlphas.resize (mask.fillCover.size());
        const uint8_t* __restrict fillCover = mask.fillCover.data();
        const uint8_t* __restrict outlineCover = mask.outlineCover.data();
        uint8_t* __restrict alphas = mask.lookAlphas.data();
        for (size_t i = 0; i < mask.lookAlphas.size(); ++i)
            alphas[i] = (uint8_t) alphaOf (fillCover[i], outlineCover[i]);
        mask.lookAlphaOf = look;
        mask.lookAlphaFound = true;
    }
    // Where every pixel's least changing alpha is past the most this blend has, it changes nothing.
    if (leastPast (b.x, b.y, b.x + mask.width, b.y + mask.height, mask.lookAlphaMost))
        return;
    juce::PixelARGB fillChunk[chunkPixels];
    std::fill (std::begin (fillChunk), std::end (fillChunk), fill);
    // Rows over settled pixels are looked for only once some tile has settled whole: a look whose
    // pixels seldom settle for every blend would pay the test on every row for nothing.
    auto blendRows = [&] (auto someSettled)
    {
        for (size_t r = 0; r < mask.rows.size(); ++r)
        {
            const auto& row = mask.rows[r];
            const int line = b.y + row.y, start = b.x + row.x;
            if (line < 0 || line >= layerHeight)
                continue;
            // A row over pixels settled for every blend of the look only changes nothing: passed by at
            // once, rather than its rim's alphas compared with the pixels' least.
            if constexpr (someSettled)
                if (coveredIn (scratch.settledCover, line, juce::jmax (start, 0),
                               juce::jmin (start + row.shown, layerWidth)))
                    continue;
            const auto* inside = scratch.insideSettledCover.covered.data()
                                 + (size_t) line * (size_t) scratch.insideSettledCover.coverWords;
            auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (line));
            // The first pixel from x before to whose bit is set as wanted, to for none; a word at a time.
            auto next = [] (const uint64_t* bits, int x, int to, bool set)
            {
                while (x < to)
                {
                    const auto word = (set ? bits[x / 64] : ~bits[x / 64]) >> (x % 64);
                    if (word != 0)
                        return juce::jmin (to, x + __builtin_ctzll (word));
                    x = (x / 64 + 1) * 64;
                }
                return to;
            };
            // The rim, where the point blends its tint: from its first pixel whose blend may change it to
            // its last (a settled pixel's least alpha is the most there is).
            auto rim = [&] (int from, int to)
            {
                from = juce::jmax (from, -start);
                to = juce::jmin (to, layerWidth - start);
                const auto* alphas = mask.lookAlphas.data() + row.first;
                const auto* least = scratch.changedFrom.data() + (size_t) line * (size_t) layerWidth + start;
                from += firstReaching (alphas + from, least + from, to - from);
                to = from + lastReaching (alphas + from, least + from, to - from);
                if (from >= to)
                    return;
                blendRowOf (b, (int) r, line, from, to - from);
                markSettled (line, start + from, start + to);
            };
            rim (0, row.inside);
            rim (row.insideEnd, row.shown);
            // The inside, where it blends its fill: the runs not settled inside.
            const int from = juce::jmax (start + row.inside, 0), to = juce::jmin (start + row.insideEnd, layerWidth);
            for (int x = next (inside, from, to, false); x < to; x = next (inside, x, to, false))
            {
                const int end = next (inside, x, to, true);
                int at = x;
                for (; at + chunkPixels <= end; at += chunkPixels)
                    blendChunk (reinterpret_cast<uint8_t*> (dest + at), reinterpret_cast<const uint8_t*> (fillChunk));
                for (; at < end; ++at)
                    dest[at].blend (fill);
                markSettled (line, x, end);
                x = end;
            }
        }
    };
    if (scratch.settledCover.tilesWhole > 0)
        blendRows (std::true_type());
    else
        blendRows (std::false_type());
}

bool ScatterplotPointSprites::blendSettled (const Blend& b)
{
    covering = &scratch.settledCover;
    auto settled = [&] (const auto& shape, const auto& rows)
    {
        if (tilesCovered (b.x, b.y, shape.width, shape.height))
            return true;
        // Its middle row first, the widest and the likeliest not to be settled where the view has not.
        if (! rows.empty())
        {
            const auto& middle = rows[rows.size() / 2];
            if (! pixelsCovered (b.x + middle.x, b.y + middle.y, middle.shown, 1))
                return false;
        }
        for (const auto& row : rows)
            if (! pixelsCovered (b.x + row.x, b.y + row.y, row.shown, 1))
                return false;
        return true;
    };
    bool all = false;
    if (b.mask)
        all = settled (scratch.masks[(size_t) b.sprite].second, scratch.masks[(size_t) b.sprite].second.rows);
    else if (b.tintedFrom >= 0)
        all = settled (scratch.masks[(size_t) b.tintedFrom].second, scratch.masks[(size_t) b.tintedFrom].second.rows);
    else
        all = settled (scratch.sprites[(size_t) b.sprite].second, scratch.sprites[(size_t) b.sprite].second.rows);
    covering = &scratch.opaqueCover;
    return all;
}

size_t ScatterplotPointSprites::recentSlot (const Key& key)
{
    // The hash's top bits once mixed: its low bits alone would set apart only the outline colours.
    static_assert (Scratch::recentSlots == 4096);
    return (size_t) (((uint64_t) Key::Hash() (key) * 0x9E3779B97F4A7C15ull) >> 52);
}

int ScatterplotPointSprites::findSprite (const Key& key)
{
    // Neighbouring points are mostly alike: the last sprite is tried first.
    if (last >= 0 && scratch.sprites[(size_t) last].first == key)
        return last;
    // Points of many looks come in no order: a slot per hash remembers the sprite found there last,
    // which spares most look-ups in the table.
    auto& recent = scratch.recentSprites[recentSlot (key)];
    if (recent >= 0 && scratch.sprites[(size_t) recent].first == key)
        return last = recent;
    const auto found = scratch.spriteIndex.find (key);
    if (found == scratch.spriteIndex.end())
        return -1;
    return last = recent = found->second;
}

int ScatterplotPointSprites::addSprite (const Key& key, Sprite sprite)
{
    scratch.sprites.emplace_back (key, std::move (sprite));
    last = scratch.spriteIndex[key] = (int) scratch.sprites.size() - 1;
    return scratch.recentSprites[recentSlot (key)] = last;
}

int ScatterplotPointSprites::spriteFor (const Key& key)
{
    if (findSprite (key) < 0)
    {
        if (scratch.spritesUsed >= maxSprites || ! (key.w <= maxSide && key.h <= maxSide))
            return -1;
        juce::Image image (juce::Image::ARGB, (int) std::ceil (key.w) + 2 * pad, (int) std::ceil (key.h) + 2 * pad, true,
                           juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            const juce::Rectangle<float> box ((float) pad, (float) pad, key.w, key.h);
            g.setColour (juce::Colour (key.fill));
            g.fillEllipse (box);
            g.setColour (juce::Colour (key.outline));
            g.drawEllipse (box, 1.0f);
        }
        addSprite (key, rowsOf (image));
    }
    auto& sprite = scratch.sprites[(size_t) last].second;
    if (sprite.used != scratch.drawing)
    {
        sprite.used = scratch.drawing;
        ++scratch.spritesUsed;
    }
    return last;
}

int ScatterplotPointSprites::maskFor (float w, float h)
{
    if (! (w <= maxMaskSide && h <= maxMaskSide))
        return -1;
    // Neighbouring points mostly share their size: the last mask is tried first.
    if (w == lastMask.w && h == lastMask.h)
        return lastMask.index;
    const uint64_t key = (quarters (w) << 32) | quarters (h);
    // Sizes that vary from point to point come in no order: a slot per key remembers the mask found
    // there last, which spares most look-ups in the table.
    int index = madeMask (key);
    if (index < 0)
    {
        if (scratch.masksUsed >= maxMasks)
            return -1;
        scratch.masks.emplace_back (key, maskOf ((float) (key >> 32) / 4.0f, (float) (key & 0xffffffffu) / 4.0f));
        index = scratch.maskIndex[key] = (int) scratch.masks.size() - 1;
    }
    scratch.recentMasks[recentSlot (key)] = index;
    auto& mask = scratch.masks[(size_t) index].second;
    if (mask.used != scratch.drawing)
    {
        mask.used = scratch.drawing;
        ++scratch.masksUsed;
    }
    lastMask = { w, h, index };
    return index;
}

int ScatterplotPointSprites::madeMask (uint64_t key) const
{
    if (const int recent = scratch.recentMasks[recentSlot (key)]; recent >= 0 && scratch.masks[(size_t) recent].first == key)
        return recent;
    const auto found = scratch.maskIndex.find (key);
    return found != scratch.maskIndex.end() ? found->second : -1;
}

int ScatterplotPointSprites::tintedFor (int maskIndex, juce::PixelARGB fill, juce::PixelARGB outline)
{
    const auto& mask = scratch.masks[(size_t) maskIndex];
    // Keyed by the mask's size, in quarter pixels, and the colours as they blend.
    if (! isTintable (maskIndex))
        return -1;
    const Key key { (float) (mask.first >> 32), (float) (mask.first & 0xffffffffu), fill.getNativeARGB(),
                    outline.getNativeARGB(), true };
    if (findSprite (key) < 0)
    {
        const auto& shape = mask.second;
        if (scratch.tintedMade >= tintedPixelsMade)
            return -1;
        Sprite sprite;
        sprite.width = shape.width;
        sprite.height = shape.height;
        for (const auto& row : shape.rows)
        {
            const int chunks = chunksOf (row.shown);
            const size_t first = row.tintedFirst;
            jassert (first == sprite.colours.size());
            sprite.rows.push_back ({ row.x, row.y, chunks, first, row.shown });
            sprite.colours.resize (first + (size_t) (chunks * chunkPixels), juce::PixelARGB (0, 0, 0, 0));
            tintRow (shape.fillCover.data() + row.first, shape.outlineCover.data() + row.first, row.shown,
                     reinterpret_cast<const uint8_t*> (&fill), reinterpret_cast<const uint8_t*> (&outline),
                     reinterpret_cast<uint8_t*> (sprite.colours.data() + first));
            wholeRuns (row.y, row.x, row.x + row.shown,
                       [&] (int x) { return sprite.colours[first + (size_t) (x - row.x)].getAlpha() == 255; },
                       sprite.opaque);
        }
        sprite.opaquePixels = pixelsOf (sprite.opaque);
        scratch.tintedMade += (int) sprite.colours.size();
        addSprite (key, std::move (sprite));
    }
    scratch.sprites[(size_t) last].second.used = scratch.drawing;
    return last;
}

const ScatterplotPointSprites::Scratch::Tint* ScatterplotPointSprites::tintedLook (int mask, juce::Colour fill,
                                                                                   juce::Colour outline)
{
    if (! isTintable (mask))
        return nullptr;
    // Points of many looks come in no order: a slot per look remembers its tinted sprite, which spares
    // premultiplying the colours and looking the sprite up for most points.
    const uint32_t f = fill.getARGB(), o = outline.getARGB();
    static_assert (Scratch::tintSlots == 4096);
    const auto hash = ((((uint64_t) f << 32) | o) ^ ((uint64_t) mask * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
    auto& slot = scratch.tints[(size_t) (hash >> 52)];
    if (slot.mask == mask && slot.fill == f && slot.outline == o)
        return &slot;
    const int tinted = tintedFor (mask, fill.getPixelARGB(), outline.getPixelARGB());
    if (tinted < 0)
        return nullptr;
    // A sprite's colours stay where they are while the drawing lasts: the table moves them whole.
    slot = { f, o, mask, tinted, scratch.sprites[(size_t) tinted].second.colours.data() };
    return &slot;
}

void ScatterplotPointSprites::prefetch (const Blend& b) const
{
    auto fetch = [&] (const auto& rows)
    {
        for (const auto& row : rows)
        {
            const int line = b.y + row.y, x = b.x + row.x;
            if (line >= 0 && line < layerHeight && x >= 0 && x < layerWidth)
                __builtin_prefetch (pixels.getPixelPointer (x, line), 1);
        }
    };
    // And a small sprite's colours, which lie apart for each of many looks (a large one's are few, and
    // used again).
    auto fetchColours = [] (const juce::PixelARGB* colours, size_t count)
    {
        constexpr size_t fetched = 256;
        if (count > fetched)
            return;
        const auto* end = reinterpret_cast<const char*> (colours + count);
        for (auto* at = reinterpret_cast<const char*> (colours); at < end; at += 64)
            __builtin_prefetch (at);
    };
    if (b.mask)
    {
        fetch (scratch.masks[(size_t) b.sprite].second.rows);
        return;
    }
    const auto& sprite = scratch.sprites[(size_t) b.sprite].second;
    if (b.tintedFrom >= 0)
        fetch (scratch.masks[(size_t) b.tintedFrom].second.rows);
    else
        fetch (sprite.rows);
    fetchColours (sprite.colours.data(), sprite.colours.size());
}

int ScatterplotPointSprites::heightOf (const Blend& b) const
{
    return b.mask ? scratch.masks[(size_t) b.sprite].second.height : scratch.sprites[(size_t) b.sprite].second.height;
}

void ScatterplotPointSprites::flush()
{
    auto& queue = scratch.queue;
    if (fromTop)
    {
        // The spans were found as the points came.
        blendSpans();
        queue.clear();
        scratch.large.clear();
        return;
    }
    if (queue.empty())
        return;
    // What the blends changed is told to the pixels settling.
    auto tell = [this]
    {
        if (scratch.settling.active)
            for (const auto& b : scratch.queue)
                markSettledUnder (b);
    };
    if (isCrowded())
    {
        blendShownSpans();
        tell();
        queue.clear();
        return;
    }
    // In queue order: sorting the blends into bands of the layer cost more than it spared. The layer's
    // lines a blend a few ahead changes are fetched while this one is made, as they lie far apart.
    constexpr size_t ahead = 4;
    for (size_t k = 0; k < queue.size(); ++k)
    {
        if (k + ahead < queue.size())
            prefetch (queue[k + ahead]);
        blend (queue[k], 0, layerHeight);
    }
    tell();
    queue.clear();
}

bool ScatterplotPointSprites::isCrowded() const
{
    // Only what no later blend makes opaque shows: with the layer's pixels made opaque less than
    // twice over, looking for it costs more than it spares; beyond, it spares most of the blending
    // (measured on random points of every size).
    constexpr int64_t coverings = 2;
    const int64_t enough = coverings * layerWidth * layerHeight;
    int64_t opaque = 0;
    for (const auto& b : scratch.queue)
    {
        if (! b.mask)
            opaque += scratch.sprites[(size_t) b.sprite].second.opaquePixels;
        else
        {
            const auto& mask = scratch.masks[(size_t) b.sprite].second;
            opaque += b.fill.getAlpha() == 255 ? mask.fillWholePixels : 0;
            opaque += b.outline.getAlpha() == 255 ? mask.outlineWholePixels : 0;
        }
        if (opaque >= enough)
            return true;
    }
    return false;
}

void ScatterplotPointSprites::blendShownSpans()
{
    findShownSpans();
    blendSpans();
}

void ScatterplotPointSprites::blendSpans()
{
    // The spans were found from the last blend to the first: read backwards they are in queue order.
    // They lie anywhere in the layer: the pixels of one a few ahead are fetched while this one blends.
    const auto& spans = scratch.spans;
    constexpr size_t ahead = 8;
    for (size_t k = spans.size(); k-- > 0;)
    {
        if (k >= ahead)
        {
            const auto& next = spans[k - ahead];
            __builtin_prefetch (pixels.getPixelPointer (next.x < 0 ? 0 : next.x, next.line), 1);
            if (next.colours != nullptr)
                __builtin_prefetch (next.colours);
        }
        const auto& span = spans[k];
        if (span.row < 0)
        {
            scratch.large.draw (span.blend, pixels);
            continue;
        }
        auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (span.line));
        const int chunks = chunksOf (span.count);
        if (span.colours != nullptr)
            blendRow (dest, layerWidth, span.x, chunks, span.colours);
        else
        {
            const auto& b = scratch.queue[(size_t) span.blend];
            const int start = b.x + scratch.masks[(size_t) b.sprite].second.rows[(size_t) span.row].x;
            blendRowOf (b, span.row, span.line, span.x - start, span.count);
        }
    }
    scratch.spans.clear();
}

void ScatterplotPointSprites::pointSpansAt (size_t first)
{
    auto& spans = scratch.spans;
    for (size_t k = first; k < spans.size(); ++k)
    {
        auto& span = spans[k];
        const auto& b = scratch.queue[(size_t) span.blend];
        if (b.mask)
            continue;
        const auto& sprite = scratch.sprites[(size_t) b.sprite].second;
        const auto& row = sprite.rows[(size_t) span.row];
        span.colours = sprite.colours.data() + row.first + (span.x - b.x - row.x);
    }
}

void ScatterplotPointSprites::findShownSpans()
{
    startCovering();
    for (int i = (int) scratch.queue.size(); --i >= 0;)
        hidden += findSpansOf (i) ? 0 : 1;
}

void ScatterplotPointSprites::startCovering()
{
    const int width = layerWidth, height = layerHeight;
    // A word past each line's last pixel, so that 64 bits can be read from any of its pixels.
    covering->coverWords = width / 64 + 2;
    covering->covered.assign ((size_t) covering->coverWords * (size_t) height, 0);
    const int across = (width + tileSide - 1) / tileSide, down = (height + tileSide - 1) / tileSide;
    covering->tileCovered.assign ((size_t) across * (size_t) down, 0);
    covering->tilePixels.resize (covering->tileCovered.size());
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx)
            covering->tilePixels[(size_t) (ty * across + tx)] =
                (uint8_t) ((juce::jmin (width, (tx + 1) * tileSide) - tx * tileSide)
                           * (juce::jmin (height, (ty + 1) * tileSide) - ty * tileSide));
    covering->tileWords = (across + 63) / 64;
    covering->tileWholeBits.assign ((size_t) (covering->tileWords * down), 0);
    covering->tilesWhole = 0;
    scratch.spans.clear();
}

bool ScatterplotPointSprites::tilesCovered (int left, int top, int boxWidth, int boxHeight) const
{
    const int width = layerWidth, height = layerHeight;
    if (covering->tilesWhole == (int) covering->tileCovered.size())
        return true;
    const int right = juce::jmin (width, left + boxWidth), bottom = juce::jmin (height, top + boxHeight);
    left = juce::jmax (0, left);
    top = juce::jmax (0, top);
    if (left >= right || top >= bottom)
        return true;
    const int firstTile = left / tileSide, lastTile = (right - 1) / tileSide;
    if (firstTile / 64 == lastTile / 64)
    {
        // Most boxes' tiles lie in one word of each row of tiles.
        const auto wanted = lowBits (lastTile - firstTile + 1) << (firstTile % 64);
        const auto* whole = covering->tileWholeBits.data() + firstTile / 64;
        for (int ty = top / tileSide; ty <= (bottom - 1) / tileSide; ++ty)
            if ((whole[ty * covering->tileWords] & wanted) != wanted)
                return false;
        return true;
    }
    for (int ty = top / tileSide; ty <= (bottom - 1) / tileSide; ++ty)
    {
        // The tiles' bits of each word the box's tiles lie in.
        const auto* whole = covering->tileWholeBits.data() + (size_t) (ty * covering->tileWords);
        for (int tx = firstTile; tx <= lastTile;)
        {
            const int bit = tx % 64, bits = juce::jmin (64 - bit, lastTile - tx + 1);
            const uint64_t wanted = lowBits (bits) << bit;
            if ((whole[tx / 64] & wanted) != wanted)
                return false;
            tx += bits;
        }
    }
    return true;
}

bool ScatterplotPointSprites::pixelsCovered (int left, int top, int boxWidth, int boxHeight) const
{
    const int right = juce::jmin (layerWidth, left + boxWidth), bottom = juce::jmin (layerHeight, top + boxHeight);
    left = juce::jmax (0, left);
    top = juce::jmax (0, top);
    for (int line = top; line < bottom; ++line)
    {
        const auto* row = covering->covered.data() + (size_t) line * (size_t) covering->coverWords;
        for (int x = left; x < right; x += 64)
        {
            const auto wanted = lowBits (juce::jmin (64, right - x));
            if ((bitsFrom (row, x) & wanted) != wanted)
                return false;
        }
    }
    return true;
}

bool ScatterplotPointSprites::findSpansOf (int i, bool testTiles)
{
    const int width = layerWidth, height = layerHeight;
    // A span is narrowed to its first and last pixels not covered, 64 pixels at a time: a span of 64
    // pixels at most, as a small point's row is, by one word.
    auto narrowed = [] (const uint64_t* line, int& from, int& to)
    {
        for (;; from += 64)
        {
            if (from >= to)
                return false;
            if (const auto open = ~bitsFrom (line, from) & lowBits (juce::jmin (64, to - from)); open != 0)
            {
                // Within a word, its last pixel not covered ends it.
                if (to - from <= 64)
                    return (to = from + 64 - __builtin_clzll (open)), (from += __builtin_ctzll (open)), true;
                from += __builtin_ctzll (open);
                break;
            }
        }
        // Pixel from is not covered, so the walk from the right stops there at the latest.
        for (;; to -= 64)
        {
            const int start = juce::jmax (from, to - 64);
            if (const auto open = ~bitsFrom (line, start) & lowBits (to - start); open != 0)
                return (to = start + 64 - __builtin_clzll (open)), true;
        }
    };

    const auto& b = scratch.queue[(size_t) i];
    const size_t firstSpan = scratch.spans.size();
    bool shown = false;
    auto visit = [&] (const auto& shape)
    {
        // Every tile a blend's box touches wholly covered is enough to pass it by, and quick to tell.
        if (testTiles && tilesCovered (b.x, b.y, shape.width, shape.height))
            return;
        for (size_t r = 0; r < shape.rows.size(); ++r)
        {
            const auto& row = shape.rows[r];
            const int line = b.y + row.y;
            int from = juce::jmax (0, b.x + row.x), to = juce::jmin (width, b.x + row.x + row.shown);
            if (line < 0 || line >= height || from >= to
                || ! narrowed (covering->covered.data() + (size_t) line * (size_t) covering->coverWords, from, to))
                continue;
            // From the chunk the span begins in: what goes before it is hidden, or off the layer.
            const int start = b.x + row.x, skip = (from - start) / chunkPixels * chunkPixels;
            scratch.spans.push_back ({ nullptr, i, (int) r, line, start + skip, to - start - skip });
            shown = true;
        }
    };
    if (b.mask)
        visit (scratch.masks[(size_t) b.sprite].second);
    else
        visit (scratch.sprites[(size_t) b.sprite].second);
    if (shown)
    {
        cover (b);
        pointSpansAt (firstSpan);
    }
    return shown;
}

void ScatterplotPointSprites::cover (const Blend& b)
{
    auto coverRuns = [&] (const std::vector<Run>& runs)
    {
        for (const auto& run : runs)
            coverRun (b.y + run.y, b.x + run.x, b.x + run.x + run.length);
    };
    if (! b.mask)
    {
        coverRuns (scratch.sprites[(size_t) b.sprite].second.opaque);
        return;
    }
    // An opaque colour over the whole of a pixel makes it opaque, whatever the other adds over it.
    const auto& mask = scratch.masks[(size_t) b.sprite].second;
    if (b.fill.getAlpha() == 255)
        coverRuns (mask.fillWhole);
    if (b.outline.getAlpha() == 255)
        coverRuns (mask.outlineWhole);
}

void ScatterplotPointSprites::coverRun (int line, int from, int to)
{
    from = juce::jmax (0, from);
    to = juce::jmin (layerWidth, to);
    if (line < 0 || line >= layerHeight || from >= to)
        return;
    for (int x = from; x < to;)
    {
        const int shift = x % 64, bits = juce::jmin (64 - shift, to - x);
        coverWord (*covering, line, x / 64, lowBits (bits) << shift);
        x += bits;
    }
}

void ScatterplotPointSprites::coverWord (Scratch::Cover& cover, int line, int word, uint64_t wanted) const
{
    auto& at = cover.covered[(size_t) line * (size_t) cover.coverWords + (size_t) word];
    auto added = wanted & ~at;
    if (added == 0)
        return;
    at |= wanted;
    // Those newly covered are counted in their tiles, a tile's pixels on a line being a byte of a word.
    static_assert (tileSide == 8);
    const int across = (layerWidth + tileSide - 1) / tileSide;
    auto* tiles = cover.tileCovered.data() + (size_t) (line / tileSide) * (size_t) across;
    auto* whole = cover.tileWholeBits.data() + (size_t) ((line / tileSide) * cover.tileWords);
    added = bitsPerByte (added);
    while (added != 0)
    {
        const int byte = __builtin_ctzll (added) / 8;
        const int tile = word * (64 / tileSide) + byte;
        tiles[tile] = (uint8_t) (tiles[tile] + ((added >> (8 * byte)) & 0xff));
        added &= ~((uint64_t) 0xff << (8 * byte));
        if (tiles[tile] == cover.tilePixels[(size_t) (&tiles[tile] - cover.tileCovered.data())])
        {
            ++cover.tilesWhole;
            whole[tile / 64] |= (uint64_t) 1 << (tile % 64);
        }
    }
}

ScatterplotPointSprites::Sprite ScatterplotPointSprites::rowsOf (const juce::Image& image)
{
    Sprite sprite;
    sprite.height = image.getHeight();
    const int width = image.getWidth();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < sprite.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        int first = 0, last = 0;
        if (! shownSpan (width, [&] (int x) { return line[x].getAlpha() != 0; }, first, last))
            continue;
        const int chunks = chunksOf (last - first + 1);
        sprite.rows.push_back ({ first, y, chunks, sprite.colours.size(), last - first + 1 });
        sprite.width = juce::jmax (sprite.width, last + 1);
        wholeRuns (y, first, last + 1, [&] (int x) { return line[x].getAlpha() == 255; }, sprite.opaque);
        for (int x = first; x < first + chunks * chunkPixels; ++x)
        {
            const auto pixel = x < width ? line[x] : juce::PixelARGB (0, 0, 0, 0);
            sprite.colours.push_back (pixel);
        }
    }
    sprite.opaquePixels = pixelsOf (sprite.opaque);
    return sprite;
}

ScatterplotPointSprites::Mask ScatterplotPointSprites::maskOf (float w, float h)
{
    // The fill and the outline drawn apart, opaque: the alpha JUCE gives each pixel is its coverage.
    const int width = (int) std::ceil (w) + 2 * pad, height = (int) std::ceil (h) + 2 * pad;
    const juce::Rectangle<float> box ((float) pad, (float) pad, w, h);
    juce::Image fill (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Image outline (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (fill);
        g.setColour (juce::Colours::white);
        g.fillEllipse (box);
    }
    {
        juce::Graphics g (outline);
        g.setColour (juce::Colours::white);
        g.drawEllipse (box, 1.0f);
    }
    Mask mask;
    mask.height = height;
    const juce::Image::BitmapData fillData (fill, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData outlineData (outline, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* fillLine = reinterpret_cast<const juce::PixelARGB*> (fillData.getLinePointer (y));
        const auto* outlineLine = reinterpret_cast<const juce::PixelARGB*> (outlineData.getLinePointer (y));
        int first = 0, last = 0;
        if (! shownSpan (width, [&] (int x) { return fillLine[x].getAlpha() != 0 || outlineLine[x].getAlpha() != 0; },
                         first, last))
            continue;
        const size_t tintedFirst = mask.rows.empty() ? 0
                                                     : mask.rows.back().tintedFirst
                                                           + (size_t) (chunksOf (mask.rows.back().shown) * chunkPixels);
        mask.rows.push_back ({ first, y, last - first + 1, mask.fillCover.size(), tintedFirst });
        mask.width = juce::jmax (mask.width, last + 1);
        for (int x = first; x <= last; ++x)
        {
            mask.fillCover.push_back (fillLine[x].getAlpha());
            mask.outlineCover.push_back (outlineLine[x].getAlpha());
        }
        wholeRuns (y, first, last + 1, [&] (int x) { return fillLine[x].getAlpha() == 255; }, mask.fillWhole);
        wholeRuns (y, first, last + 1, [&] (int x) { return outlineLine[x].getAlpha() == 255; }, mask.outlineWhole);
    }
    mask.fillWholePixels = pixelsOf (mask.fillWhole);
    mask.outlineWholePixels = pixelsOf (mask.outlineWhole);
    return mask;
}

void ScatterplotPointSprites::blend (const Blend& b, int fromRow, int toRow)
{
    fromRow = juce::jmax (fromRow, 0);
    toRow = juce::jmin (toRow, layerHeight);
    if (b.mask)
    {
        const auto& rows = scratch.masks[(size_t) b.sprite].second.rows;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const int line = b.y + rows[r].y;
            if (line >= fromRow && line < toRow)
                blendRowOf (b, (int) r, line, 0, rows[r].shown);
        }
        return;
    }
    const int width = layerWidth;
    const auto& sprite = scratch.sprites[(size_t) b.sprite].second;
    if (b.tintedFrom >= 0)
    {
        // Its rows are the mask's, read where they were read last, rather than its own.
        for (const auto& row : scratch.masks[(size_t) b.tintedFrom].second.rows)
        {
            const int line = b.y + row.y;
            if (line >= fromRow && line < toRow)
                blendRow (reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (line)), width, b.x + row.x,
                          chunksOf (row.shown), sprite.colours.data() + row.tintedFirst);
        }
        return;
    }
    for (const auto& row : sprite.rows)
    {
        const int line = b.y + row.y;
        if (line >= fromRow && line < toRow)
            blendRow (reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (line)), width, b.x + row.x,
                      row.chunks, sprite.colours.data() + row.first);
    }
}

void ScatterplotPointSprites::blendRowOf (const Blend& b, int r, int line, int skip, int count)
{
    auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (line));
    const int width = layerWidth, chunks = chunksOf (count);
    if (! b.mask)
    {
        const auto& sprite = scratch.sprites[(size_t) b.sprite].second;
        const auto& row = sprite.rows[(size_t) r];
        const size_t first = row.first + (size_t) skip;
        blendRow (dest, width, b.x + row.x + skip, chunks, sprite.colours.data() + first);
        return;
    }
    // Tinted into whole chunks, the padding transparent, then blended as a sprite's row is.
    const auto& mask = scratch.masks[(size_t) b.sprite].second;
    const auto& row = mask.rows[(size_t) r];
    auto& colours = scratch.tintColours;
    const auto padded = (size_t) (chunks * chunkPixels);
    if (colours.size() < padded)
        colours.resize (padded);
    const size_t first = row.first + (size_t) skip;
    tintRow (mask.fillCover.data() + first, mask.outlineCover.data() + first, count,
             reinterpret_cast<const uint8_t*> (&b.fill), reinterpret_cast<const uint8_t*> (&b.outline),
             reinterpret_cast<uint8_t*> (colours.data()));
    std::fill (colours.begin() + count, colours.begin() + (long) padded, juce::PixelARGB (0, 0, 0, 0));
    blendRow (dest, width, b.x + row.x + skip, chunks, colours.data());
}
