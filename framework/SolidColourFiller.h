#pragma once
// A solid colour blended into ARGB pixels to the bit as JUCE's own filler of an edge table with one
// (RenderingHelpers::EdgeTableFillers::SolidColour<PixelARGB, false>) blends it, with none of its
// calls' dispatch and on vector lanes where the processor has them: a crowded picture blends millions
// of pixels, mostly one at a time, each at a level of its own.
//
// Each of that filler's calls scales the colour by a level and blends the result into its pixels:
// a pixel partly covered by alpha / 256 (PixelARGB::blend (colour, alpha)), a pixel wholly covered
// by 256 / 256 (PixelARGB::blend (colour)), a run of pixels by (alpha + 1) / 256
// (PixelARGB::multiplyAlpha, then blend, or a copy where that comes out opaque, which blending
// writes alike). So a run at one level stands for any of them, and the writer keeps its shapes as
// such runs.
#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

class SolidColourFiller
{
public:
    /** Pixels of one row blended at one level, from an origin's pixel on: what the filler's calls for a
        shape come to, kept so that the shape moved by whole pixels is written without them. */
    struct Span
    {
        /** In bytes from the origin's pixel. */
        int32_t offset;
        /** Eight bytes a span rather than twelve: a crowded picture keeps hundreds of thousands of
            them, each fresh page of which costs the thread writing it a fault. A wider run is kept as
            several. */
        uint16_t width, level;
    };
    static constexpr int widestSpan = 0xffff;
    /** Two pixels blended in one step, each at its own level: spans laid out ahead, so that blending
        them tests nothing. A pair of one pixel names it twice, the second time at level 0, which
        leaves a pixel as it is. */
    struct PixelPair
    {
        /** In bytes from the origin's pixel. */
        int32_t first, second;
        uint16_t firstLevel, secondLevel;
    };
    static_assert (offsetof (PixelPair, secondLevel) == offsetof (PixelPair, firstLevel) + 2,
                   "a pair's levels are read as one word");
    /** The pixels of spans, in turn, as pairs that blend alike: two at a step where they differ. */
    static void pairUp (const Span* first, const Span* end, std::vector<PixelPair>& pairs)
    {
        bool open = false;
        for (auto* span = first; span < end; ++span)
            for (int i = 0; i < span->width; ++i)
            {
                const int32_t offset = span->offset + 4 * i;
                if (open && pairs.back().first != offset)
                {
                    pairs.back().second = offset;
                    pairs.back().secondLevel = span->level;
                    open = false;
                }
                else
                {
                    pairs.push_back ({ offset, offset, span->level, 0 });
                    open = true;
                }
            }
    }
    /** Where a filler keeps its blends as spans rather than writing them, those that meet at one
        level joined (a pixel wholly covered and the run after it, say): from the span at `joinsFrom`
        on, those before being another shape's or another colour's. */
    struct SpanLog
    {
        std::vector<Span>* spans;
        const juce::uint8* origin;
        size_t joinsFrom;
    };

    /** Into the pixels of an ARGB image, a colour premultiplied (no channel above its alpha), as
        Graphics premultiplies its colours; or into `log`, when it has spans. */
    SolidColourFiller (const juce::Image::BitmapData& data, juce::PixelARGB colour, SpanLog log = {})
        : data (&data), colour (colour), log (log)
    {
        jassert (data.pixelFormat == juce::Image::ARGB && data.pixelStride == 4);
        jassert (colour.getRed() <= colour.getAlpha() && colour.getGreen() <= colour.getAlpha()
                 && colour.getBlue() <= colour.getAlpha());
    }
    /** With no picture: only blend with places given (spans, pairs, a first pixel) is to be called. */
    explicit SolidColourFiller (juce::PixelARGB colour) : data (nullptr), colour (colour), log {}
    {
        jassert (colour.getRed() <= colour.getAlpha() && colour.getGreen() <= colour.getAlpha()
                 && colour.getBlue() <= colour.getAlpha());
    }

    /** The level each of the filler's calls scales the colour by, in 256ths. */
    static uint32_t pixelLevel (int alpha) { return (uint32_t) alpha; }
    static constexpr uint32_t fullLevel = 256;
    static uint32_t lineLevel (int alpha) { return (uint32_t) alpha + 1; }

    // The filler's calls, as the edge table makes them; a line is one pixel long or more.
    void setEdgeTableYPos (int y) { line = data->getLinePointer (y); }
    void handleEdgeTablePixel (int x, int alpha) const { blend (line + 4 * x, 1, pixelLevel (alpha)); }
    void handleEdgeTablePixelFull (int x) const { blend (line + 4 * x, 1, fullLevel); }
    void handleEdgeTableLine (int x, int width, int alpha) const { blend (line + 4 * x, width, lineLevel (alpha)); }
    void handleEdgeTableLineFull (int x, int width) const { blend (line + 4 * x, width, fullLevel); }
    void handleEdgeTableRectangle (int x, int y, int width, int height, int alpha) const
    {
        for (int row = y; row < y + height; ++row)
            blend (pixelAt (x, row), width, lineLevel (alpha));
    }
    void handleEdgeTableRectangleFull (int x, int y, int width, int height) const
    {
        // An opaque colour blended at the full level is the colour itself, copied (a tall column of
        // pixels is a row each).
        if (colour.getAlpha() == 255 && log.spans == nullptr)
        {
            const uint32_t native = colour.getNativeARGB();
            for (int row = y; row < y + height; ++row)
            {
                auto* first = pixelAt (x, row);
                for (int i = 0; i < width; ++i)
                    std::memcpy (first + 4 * i, &native, 4);
            }
            return;
        }
        for (int row = y; row < y + height; ++row)
            blend (pixelAt (x, row), width, fullLevel);
    }

    /** The first pixel of row y, column x. */
    juce::uint8* pixelAt (int x, int y) const { return data->getLinePointer (y) + 4 * x; }

    /** width pixels from `first` on, the colour scaled by level / 256 blended into each. */
    void blend (juce::uint8* first, int width, uint32_t level) const
    {
        if (log.spans != nullptr)
            keep (first, width, level);
        else
            write (first, width, level);
    }

    /** Spans from `origin`'s pixel blended in turn, as blend blends each. */
    void blend (juce::uint8* origin, const Span* first, const Span* end) const { blend (origin, 0, first, end); }
    /** The same, each span's place `shift` bytes before its offset from `base` (a band of rows laid
        out apart from the picture the spans were logged on). */
    void blend (juce::uint8* base, int32_t shift, const Span* first, const Span* end) const
    {
        juce::uint8* const origin = base;
        const auto at = [origin, shift] (const Span& span) { return origin + (span.offset - shift); };
        if (log.spans != nullptr)
        {
            for (auto* span = first; span < end; ++span)
                keep (at (*span), span->width, span->level);
            return;
        }
#if defined(__SSE2__)
        // Most spans of a thin shape are single pixels, each at its own level: two of them at different
        // pixels are blended together, a pixel to each half of a register, as neither waits on the other.
        for (const auto* span = first; span < end;)
        {
            const auto& a = span[0];
            if (! (span + 1 < end && a.width == 1 && span[1].width == 1 && a.offset != span[1].offset))
            {
                write (at (a), a.width, a.level);
                ++span;
                continue;
            }
            const auto& b = span[1];
            int pixels[2];
            std::memcpy (&pixels[0], at (a), 4);
            std::memcpy (&pixels[1], at (b), 4);
            const auto levels = _mm_unpacklo_epi64 (_mm_set1_epi16 ((short) a.level), _mm_set1_epi16 ((short) b.level));
            const auto sum = blended (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pixels)), levels);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (pixels), sum);
            std::memcpy (at (a), &pixels[0], 4);
            std::memcpy (at (b), &pixels[1], 4);
            span += 2;
        }
#else
        for (auto* span = first; span < end; ++span)
            write (at (*span), span->width, span->level);
#endif
    }

    /** Pairs from `origin`'s pixel blended in turn, as the spans they were made of. */
    void blend (juce::uint8* origin, const PixelPair* first, const PixelPair* end) const
    {
        jassert (log.spans == nullptr);
#if defined(__SSE2__)
        for (const auto* pair = first; pair < end; ++pair)
        {
            int a = 0, b = 0;
            std::memcpy (&a, origin + pair->first, 4);
            std::memcpy (&b, origin + pair->second, 4);
            uint32_t levelWord = 0;
            std::memcpy (&levelWord, &pair->firstLevel, 4);
            // Each level over its pixel's four lanes: a a a a b b b b.
            auto levels = _mm_cvtsi32_si128 ((int) levelWord);
            levels = _mm_unpacklo_epi16 (levels, levels);
            levels = _mm_unpacklo_epi32 (levels, levels);
            const auto sum = blended (_mm_unpacklo_epi32 (_mm_cvtsi32_si128 (a), _mm_cvtsi32_si128 (b)), levels);
            // The second first: a pair of one pixel writes it back as it was, then blended.
            b = _mm_cvtsi128_si32 (_mm_srli_si128 (sum, 4));
            a = _mm_cvtsi128_si32 (sum);
            std::memcpy (origin + pair->second, &b, 4);
            std::memcpy (origin + pair->first, &a, 4);
        }
#else
        for (const auto* pair = first; pair < end; ++pair)
        {
            write (origin + pair->first, 1, pair->firstLevel);
            if (pair->second != pair->first)
                write (origin + pair->second, 1, pair->secondLevel);
        }
#endif
    }

private:
#if defined(__SSE2__)
    /** Two pixels in the low half of a register blended with the colour scaled by a level each, in the
        16-bit lanes of their channels. */
    __m128i blended (__m128i pixels, __m128i levels) const
    {
        // A channel's product with a level or with what is left of it fits, 255 * 256 at most.
        const auto source = _mm_srli_epi16 (_mm_mullo_epi16 (lanes, levels), 8);
        // The scaled alpha, the fourth lane of each pixel, over all four.
        const auto alphas = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (source, 0xff), 0xff);
        const auto share = _mm_sub_epi16 (_mm_set1_epi16 (0x100), alphas);
        const auto below = _mm_unpacklo_epi8 (pixels, _mm_setzero_si128());
        const auto sum = _mm_add_epi16 (source, _mm_srli_epi16 (_mm_mullo_epi16 (below, share), 8));
        return _mm_packus_epi16 (sum, sum);
    }
#endif

    void write (juce::uint8* first, int width, uint32_t level) const
    {
        // PixelARGB::blend's arithmetic, less its clamp of each channel to 255: a channel of the scaled
        // colour is no more than its alpha, a, and the pixel's channel no more than 255, so that their
        // sum, a + 255 * (256 - a) / 256 rounded down, is 255 at most.
#if defined(__SSE2__)
        // A channel to each 16-bit lane, two pixels a register. A shape's runs are mostly single pixels,
        // each at its own level, so the colour is scaled here too.
        const auto levels = _mm_set1_epi16 ((short) level);
        int i = 0;
        for (; i + 2 <= width; i += 2)
        {
            auto* pair = reinterpret_cast<__m128i*> (first + 4 * i);
            _mm_storel_epi64 (pair, blended (_mm_loadl_epi64 (pair), levels));
        }
        if (i < width)
        {
            int pixel;
            std::memcpy (&pixel, first + 4 * i, 4);
            pixel = _mm_cvtsi128_si32 (blended (_mm_cvtsi32_si128 (pixel), levels));
            std::memcpy (first + 4 * i, &pixel, 4);
        }
#else
        // On the pixel's native word, two channels in each half.
        constexpr uint32_t channels = 0x00ff00ff;
        const uint32_t rb = ((colour.getEvenBytes() * level) >> 8) & channels;
        const uint32_t ag = ((colour.getOddBytes() * level) >> 8) & channels;
        const uint32_t left = 0x100 - (ag >> 16);
        auto* pixel = reinterpret_cast<uint32_t*> (first);
        for (int i = 0; i < width; ++i)
        {
            const uint32_t d = pixel[i];
            const uint32_t even = rb + ((((d & channels) * left) >> 8) & channels);
            const uint32_t odd = ag + (((((d >> 8) & channels) * left) >> 8) & channels);
            pixel[i] = even | (odd << 8);
        }
#endif
    }

    void keep (const juce::uint8* first, int width, uint32_t level) const
    {
        int offset = (int) (first - log.origin);
        auto& spans = *log.spans;
        if (spans.size() > log.joinsFrom && spans.back().level == level && spans.back().offset + 4 * spans.back().width == offset
            && spans.back().width + width <= widestSpan)
        {
            spans.back().width = (uint16_t) (spans.back().width + width);
            return;
        }
        for (; width > widestSpan; width -= widestSpan, offset += 4 * widestSpan)
            spans.push_back ({ offset, (uint16_t) widestSpan, (uint16_t) level });
        spans.push_back ({ offset, (uint16_t) width, (uint16_t) level });
    }

    const juce::Image::BitmapData* const data;
    juce::uint8* line = nullptr;
    const juce::PixelARGB colour;
    const SpanLog log;
#if defined(__SSE2__)
    /** The colour's channels, a 16-bit lane each, twice over. */
    const __m128i lanes = _mm_unpacklo_epi8 (_mm_set1_epi32 ((int) colour.getNativeARGB()), _mm_setzero_si128());
#endif
};
