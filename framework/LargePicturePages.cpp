/*
 * Finds the whole 2 MB pages inside an image's pixel memory and hands them to madvise on Linux;
 * elsewhere it does nothing.
 */
#include "framework/LargePicturePages.h"

#include <cstdint>

#if defined(__linux__)
 #include <sys/mman.h>
#endif

void LargePicturePages::advise (const juce::Image& image)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (! image.isValid())
        return;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    constexpr std::uintptr_t page = std::uintptr_t (2) << 20;
    // Only whole large pages within the pixels: the advice covers no other allocation.
    const auto start = reinterpret_cast<std::uintptr_t> (pixels.data);
    const auto end = start + (std::uintptr_t) pixels.lineStride * (std::uintptr_t) pixels.height;
    // Start rounds up, end down: pixels from 3 MB to 9 MB give 4 MB to 8 MB, those from 3 to 5
    // nothing.
    const auto first = (start + page - 1) & ~(page - 1), last = end & ~(page - 1);
    if (last > first)
        madvise (reinterpret_cast<void*> (first), last - first, MADV_HUGEPAGE);
#else
    juce::ignoreUnused (image);
#endif
}
