#pragma once
// JUCE's blend of a premultiplied pixel over another (juce::PixelARGB::blend), four pixels at a time,
// for the places that blend whole rows of pixels themselves.
#include <juce_core/juce_core.h>

#include <cstdint>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace PixelBlend
{
/** Four source pixels blended over four destination pixels, their bytes in memory order, as
    juce::PixelARGB::blend blends each: every byte keeps its share of the byte below (256 less the
    pixel's alpha, in 256ths) and adds the source's, at most 255. Each step fits 16 bits (255 x 256 at
    most, then 255 + 255), so it runs on 16-bit vector lanes, two pixels a register. */
inline void blendFour (uint8_t* __restrict dest, const uint8_t* __restrict source)
{
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128(), whole = _mm_set1_epi16 (256);
    auto twoPixels = [&] (__m128i from, __m128i below)
    {
        // Each pixel's alpha (its fourth 16-bit lane) spread over its four lanes.
        const auto alphas = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (from, 0xff), 0xff);
        return _mm_add_epi16 (from, _mm_srli_epi16 (_mm_mullo_epi16 (below, _mm_sub_epi16 (whole, alphas)), 8));
    };
    const auto four = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source));
    const auto below = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest));
    const auto low = twoPixels (_mm_unpacklo_epi8 (four, zero), _mm_unpacklo_epi8 (below, zero));
    const auto high = twoPixels (_mm_unpackhi_epi8 (four, zero), _mm_unpackhi_epi8 (below, zero));
    // Packing saturates at 255, as the sum is limited.
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest), _mm_packus_epi16 (low, high));
#else
    constexpr int alpha = 3; // PixelARGB's bytes in memory: blue, green, red, alpha
    for (int p = 0; p < 16; p += 4)
    {
        const int keep = 256 - source[p + alpha];
        for (int c = p; c < p + 4; ++c)
            dest[c] = (uint8_t) juce::jmin (255, source[c] + ((dest[c] * keep) >> 8));
    }
#endif
}
} // namespace PixelBlend
