#include "framework/WholePixelRenderer.h"

#include "framework/PixelBlend.h"
#include "framework/PictureStretch.h"
#include "framework/SolidColourFiller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using RectangleListRegion
    = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;

/** A translation JUCE takes as whole pixels is taken here only when it is exactly that, well within
    the range its own rounding works in. */
bool wholePixels (float offset)
{
    return offset == std::floor (offset) && std::abs (offset) < (float) (1 << 20);
}

/** JUCE's blend of a premultiplied source over one pixel, whose result is the source where it is
    opaque and the destination where the source is all zeros. */
void blendPixel (juce::PixelARGB& dest, const juce::PixelARGB& src)
{
    if (src.getAlpha() == 0xff)
        dest = src;
    else if (src.getNativeARGB() != 0)
        dest.blend (src);
}

/** Four pixels at a time: four opaque ones are copied and four empty ones left, at the cost of one
    test, and any others blended together. */
void blendRow (juce::PixelARGB* dest, const juce::PixelARGB* src, int width)
{
    int i = 0;
#if defined(__SSE2__)
    const auto alphas = _mm_set1_epi32 ((int) 0xff000000u), zero = _mm_setzero_si128();
    for (; i + 4 <= width; i += 4)
    {
        const auto four = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_and_si128 (four, alphas), alphas)) == 0xffff)
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), four);
        else if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (four, zero)) != 0xffff)
            PixelBlend::blendFour (reinterpret_cast<uint8_t*> (dest + i), reinterpret_cast<const uint8_t*> (src + i));
    }
    // A run of a few pixels ends in two or three more: blended as four, the rest all zeros, which
    // leave the pixels under them as they are.
    if (width - i >= 2)
    {
        // In copies of fixed sizes, which the compiler writes out as moves.
        const bool three = width - i == 3;
        alignas (16) uint8_t from[16] = {}, to[16] = {};
        std::memcpy (from, src + i, 8);
        std::memcpy (to, dest + i, 8);
        if (three)
        {
            std::memcpy (from + 8, src + i + 2, 4);
            std::memcpy (to + 8, dest + i + 2, 4);
        }
        PixelBlend::blendFour (to, from);
        std::memcpy (dest + i, to, 8);
        if (three)
            std::memcpy (dest + i + 2, to + 8, 4);
        return;
    }
#endif
    for (; i < width; ++i)
        blendPixel (dest[i], src[i]);
}

/** Where a picture's runs land: its area on the target cut to each rectangle of the clip. */
struct RunPlaces
{
    RunPlaces (juce::Point<int> pictureOrigin, juce::Rectangle<int> area, const juce::RectangleList<int>& clip)
        : origin (pictureOrigin)
    {
        for (const auto& rectangle : clip)
        {
            const auto part = rectangle.getIntersection (area);
            if (! part.isEmpty())
                parts.add (part);
        }
    }

    /** Blends a run of the picture's pixels (row y, from x to x + width) into dest within the places. */
    void blend (const juce::Image::BitmapData& dest, int x, int y, const juce::PixelARGB* pixels, int width) const
    {
        const int row = y + origin.y, left = x + origin.x, right = left + width;
        for (const auto& part : parts)
        {
            if (row < part.getY() || row >= part.getBottom())
                continue;
            const int from = std::max (left, part.getX()), to = std::min (right, part.getRight());
            if (from < to)
                blendRow (reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (from, row)), pixels + (from - left), to - from);
        }
    }

    juce::Point<int> origin;
    juce::Array<juce::Rectangle<int>> parts;
};

/** Blends the tiles' runs into dest with their picture's corner at origin, within area and clip: the
    cleared rest of the picture would leave the pixels under it as they are. */
void blendTiles (const juce::Image::BitmapData& dest, const PictureTiles& tiles, juce::Point<int> origin,
                 juce::Rectangle<int> area, const juce::RectangleList<int>& clip)
{
    const RunPlaces places (origin, area, clip);
    tiles.forEachRun ([&] (int x, int y, const juce::PixelARGB* pixels, int width) { places.blend (dest, x, y, pixels, width); });
}

/** Blends image, cleared outside footprint and stretched to width x height, into target with its
    corner at origin, within clip, row by row as the stretched picture's rows would be blended. */
bool blendStretched (juce::Image& target, const juce::RectangleList<int>& clip, juce::Point<int> origin,
                     const juce::Image& image, const PictureFootprint& footprint, int width, int height)
{
    const auto area = juce::Rectangle<int> (origin.x, origin.y, width, height).getIntersection (target.getBounds());
    const juce::Image::BitmapData dest (target, juce::Image::BitmapData::readWrite);
    return PictureStretch::drawRows (
        image, footprint, width, height,
        [&] (int y, const juce::PixelARGB* pixels, int start, int end)
        {
            const auto run = juce::Rectangle<int> (origin.x + start, origin.y + y, end - start, 1).getIntersection (area);
            if (run.isEmpty())
                return;
            for (const auto& rectangle : clip)
            {
                const auto part = rectangle.getIntersection (run);
                if (! part.isEmpty())
                    blendRow (reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (part.getX(), part.getY())),
                              pixels + (part.getX() - origin.x), part.getWidth());
            }
        });
}

/** Rows of a band where pictures kept as shapes are laid out one at a time, cleared: grown only, as
    the views of a box are drawn one after another. */
std::vector<juce::uint8>& shapesBand (size_t bytes)
{
    static std::vector<juce::uint8> band;
    if (band.size() < bytes)
        band.resize (bytes, 0);
    return band;
}

/** Pixels from which a fill of one colour streams its stores past the caches: 16 MB. */
constexpr int64_t streamedFill = 1 << 22;

/** width pixels from `first` on set to one native colour: four at a store where the processor has
    vector lanes, streamed past the caches where asked. */
void fillRow (juce::uint8* first, int width, juce::uint32 colour, bool streamed)
{
    int i = 0;
#if defined(__SSE2__)
    const auto four = _mm_set1_epi32 ((int) colour);
    if (streamed)
    {
        // Past the caches, stored without reading each line in first: half the memory's traffic.
        for (; i < width && (reinterpret_cast<std::uintptr_t> (first + 4 * i) & 15) != 0; ++i)
            std::memcpy (first + 4 * i, &colour, 4);
        for (; i + 4 <= width; i += 4)
            _mm_stream_si128 (reinterpret_cast<__m128i*> (first + 4 * i), four);
    }
    for (; i + 4 <= width; i += 4)
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (first + 4 * i), four);
#else
    juce::ignoreUnused (streamed);
#endif
    for (; i < width; ++i)
        std::memcpy (first + 4 * i, &colour, 4);
}

/** Blends pictures kept as shapes alone into a target a band of rows at a time. */
struct ShapesBlender
{
    static constexpr int band = PictureTiles::tileSize;

    /** Takes the spans of the band of rows top..top + band of a picture kept as shapes, each shape's
        from next[shape] on, which it moves past them: bands come from the top down. In a stack, a
        shape kept again is stepped over as the last of its id was. */
    void collect (const CanvasSpans::Shapes& shapes, std::vector<size_t>& next, int top, bool inStack = true)
    {
        inBand.clear();
        shapes.forEachShapeInBand (top, band, next,
                                   [&] (const CanvasSpans::Shape& shape, const CanvasSpans::Span* first, const CanvasSpans::Span* end)
                                   { inBand.push_back ({ &shape, first, end }); }, inStack ? &stepped : nullptr);
    }

    /** Whether the band taken holds one shape's spans, none sharing a pixel, of a picture that lies
        within one rectangle of the clip (places; bounds, its place on the target): each span's colour
        may then be blended straight into the target. A pixel of the picture blended over a cleared
        one is that blend's result, which blended in turn over the target gives the bytes of the
        colour blended over it. */
    bool blendsStraight (const RunPlaces& places, juce::Rectangle<int> bounds) const
    {
        return inBand.size() == 1 && inBand[0].shape->apart && places.parts.size() == 1
               && places.parts.getReference (0).contains (bounds);
    }

    /** The band taken blended into dest, the picture's corner at origin, within places. */
    void blendTaken (const juce::Image::BitmapData& dest, juce::Point<int> origin, juce::Rectangle<int> bounds,
                     const RunPlaces& places, const CanvasSpans::Shapes& shapes, int top)
    {
        if (inBand.empty())
            return;
        if (blendsStraight (places, bounds))
        {
            blendStraight (dest, origin, shapes, inBand[0], top, inBand[0].shape->colour);
            return;
        }
        // Elsewhere the band is laid out apart and its pixels blended from there, each once, where the
        // first span over it comes, and cleared: the shapes' spans may overlap, and a cleared pixel
        // blended leaves the one under it.
        auto* rows = shapesBand ((size_t) shapes.lineStride * band).data();
        const int32_t start = (int32_t) ((int64_t) top * shapes.lineStride);
        for (const auto& each : inBand)
            SolidColourFiller (each.shape->colour).blend (rows, start, each.first, each.end);
        for (const auto& each : inBand)
            shapes.forEachPlace (top, each.first, each.end,
                                 [&] (int row, int column, const CanvasSpans::Span& span)
                                 {
                                     auto* pixels = rows + (size_t) row * (size_t) shapes.lineStride + 4 * (size_t) column;
                                     places.blend (dest, column, top + row, reinterpret_cast<const juce::PixelARGB*> (pixels), span.width);
                                     std::memset (pixels, 0, 4 * (size_t) span.width);
                                 });
    }

    /** The band taken, which blends straight and is of a shape kept again (its spans alike to others'
        of its id), held back with the pictures before it in the stack whose bands are alike: blended
        together (blendHeld), each pixel meets their colours in the same order. */
    void hold (const juce::Image::BitmapData& dest, juce::Point<int> origin, const CanvasSpans::Shapes& shapes, int top)
    {
        const auto& taken = inBand[0];
        if (! (held.colours.size() > 0 && held.spans.shape->spansId == taken.shape->spansId
               && held.shapes->lineStride == shapes.lineStride))
        {
            blendHeld (dest, origin, top);
            held.shapes = &shapes;
            held.spans = taken;
        }
        held.colours.push_back (taken.shape->colour);
    }

    /** The bands held blended into dest, the pictures' corner at origin. */
    void blendHeld (const juce::Image::BitmapData& dest, juce::Point<int> origin, int top)
    {
        auto& colours = held.colours;
        if (colours.empty())
            return;
        const auto spans = held.spans;
        if (colours.size() == 1)
        {
            blendStraight (dest, origin, *held.shapes, spans, top, colours[0]);
            colours.clear();
            return;
        }
        // A stack of views of one function puts a pixel under the same level of every colour: what
        // they make of a pixel is found once for each pixel and level (a box's background is mostly
        // one), every colour blended in turn as each picture would blend it.
        const auto same = [] (juce::PixelARGB a, juce::PixelARGB b) { return a.getNativeARGB() == b.getNativeARGB(); };
        if (made == nullptr)
            made = std::make_unique<Making>();
        if (! std::equal (colours.begin(), colours.end(), made->colours.begin(), made->colours.end(), same))
        {
            made->colours = colours;
            made->fillers.clear();
            for (const auto& colour : colours)
                made->fillers.emplace_back (colour);
            for (auto& slot : made->slots)
                slot.made = false;
        }
        const auto blendAll = [&] (juce::uint8* first, const CanvasSpans::Span& span)
        {
            for (int i = 0; i < span.width; ++i)
            {
                uint32_t pixel;
                std::memcpy (&pixel, first + 4 * i, 4);
                // A level is 256 at most: its slots, a few pixels each.
                jassert (span.level <= SolidColourFiller::fullLevel);
                auto& slot = made->slots[(size_t) span.level * Making::pixelsALevel + ((pixel * 0x9e3779b1u) >> 30)];
                if (! (slot.made && slot.pixel == pixel))
                {
                    uint32_t result = pixel;
                    for (const auto& filler : made->fillers)
                        filler.blend (reinterpret_cast<juce::uint8*> (&result), 1, span.level);
                    slot = { pixel, result, true };
                }
                std::memcpy (first + 4 * i, &slot.result, 4);
            }
        };
        forEachSpanOnTarget (dest, origin, *held.shapes, spans, top, blendAll,
                             [&] (juce::uint8* base)
                             {
                                 for (auto* span = spans.first; span < spans.end; ++span)
                                     blendAll (base + span->offset, *span);
                             });
        colours.clear();
    }

    struct ShapeSpans
    {
        const CanvasSpans::Shape* shape;
        const CanvasSpans::Span *first, *end;
    };
    std::vector<ShapeSpans> inBand;

private:
    /** Each of spans blended in colour straight into dest, the picture's corner at origin. */
    static void blendStraight (const juce::Image::BitmapData& dest, juce::Point<int> origin, const CanvasSpans::Shapes& shapes,
                               const ShapeSpans& spans, int top, juce::PixelARGB colour)
    {
        const SolidColourFiller filler (colour);
        forEachSpanOnTarget (dest, origin, shapes, spans, top, [&] (juce::uint8* first, const CanvasSpans::Span& span)
                             { filler.blend (first, span.width, span.level); },
                             [&] (juce::uint8* base) { filler.blend (base, 0, spans.first, spans.end); });
    }

    /** Calls span (first pixel on dest, span) for each of spans; or, where dest's rows lie as far
        apart as the canvas's, all (base) once, a span's first pixel base + its offset. */
    template <typename Span, typename All>
    static void forEachSpanOnTarget (const juce::Image::BitmapData& dest, juce::Point<int> origin, const CanvasSpans::Shapes& shapes,
                                     const ShapeSpans& spans, int top, Span&& span, All&& all)
    {
        // Rows of the target as far apart as the canvas's: a span's place there is its place on
        // the canvas from the picture's corner.
        if (dest.lineStride == shapes.lineStride)
        {
            all (dest.getPixelPointer (origin.x, origin.y));
            return;
        }
        const int x = origin.x, y = origin.y + top;
        shapes.forEachPlace (top, spans.first, spans.end, [&] (int row, int column, const CanvasSpans::Span& s)
                             { span (dest.getPixelPointer (x + column, y + row), s); });
    }

    struct Held
    {
        const CanvasSpans::Shapes* shapes = nullptr;
        ShapeSpans spans {};
        std::vector<juce::PixelARGB> colours;
    };
    Held held;
    /** A stack of views of one function steps over their spans alike, band by band. */
    std::vector<CanvasSpans::Shapes::Stepped> stepped;
    struct Made
    {
        uint32_t pixel = 0, result = 0;
        bool made = false;
    };
    /** What the colours held last make of a pixel at a level, by both. */
    struct Making
    {
        std::vector<juce::PixelARGB> colours;
        std::vector<SolidColourFiller> fillers;
        static constexpr size_t pixelsALevel = 4;
        std::array<Made, (SolidColourFiller::fullLevel + 1) * pixelsALevel> slots {};
    };
    /** Made when first asked for: a stretched stack blends its pictures one at a time. */
    std::unique_ptr<Making> made;
};

bool sameRectangles (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    return a.getNumRectangles() == b.getNumRectangles() && std::equal (a.begin(), a.end(), b.begin());
}
} // namespace

WholePixelRenderer::WholePixelRenderer (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target)
{
}

WholePixelRenderer::~WholePixelRenderer()
{
    drawPending();
}

void WholePixelRenderer::fillRect (const juce::Rectangle<int>& area, bool replaceExistingContents)
{
    drawPending();
    if (! fillWithColourWritten (area, replaceExistingContents))
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (area, replaceExistingContents);
}

bool WholePixelRenderer::fillWithColourWritten (juce::Rectangle<int> area, bool replaceExistingContents)
{
    // JUCE's filler sets each pixel to the colour where it replaces them or the colour is opaque, a
    // pixel at a time unless its channels are all alike: a box's background is 16 million of them at
    // 4096 x 4096.
    auto& state = *stack;
    const auto* clip = dynamic_cast<const RectangleListRegion*> (state.clip.get());
    if (clip == nullptr || ! state.fillType.isColour() || ! state.transform.isOnlyTranslated
        || state.image.getFormat() != juce::Image::ARGB
        || ! (replaceExistingContents || state.fillType.colour.getAlpha() == 0xff))
        return false;
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != 4)
        return false;
    const auto placed = area.translated (state.transform.offset.x, state.transform.offset.y).getIntersection (state.image.getBounds());
    const auto colour = state.fillType.colour.getPixelARGB().getNativeARGB();
    // A fill far larger than the caches (a box's background at 4096 pixels square, 64 MB) would
    // read each of its lines in before writing it, only to have it evicted: it streams instead.
    int64_t pixels = 0;
    for (const auto& rectangle : clip->clip)
    {
        const auto part = rectangle.getIntersection (placed);
        pixels += (int64_t) part.getWidth() * part.getHeight();
    }
    const bool streamed = pixels >= streamedFill;
    for (const auto& rectangle : clip->clip)
    {
        const auto part = rectangle.getIntersection (placed);
        for (int y = part.getY(); y < part.getBottom(); ++y)
            fillRow (dest.getPixelPointer (part.getX(), y), part.getWidth(), colour, streamed);
    }
#if defined(__SSE2__)
    if (streamed)
        _mm_sfence();
#endif
    return true;
}

void WholePixelRenderer::fillRect (const juce::Rectangle<float>& area)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::fillRect (area);
}

void WholePixelRenderer::fillRectList (const juce::RectangleList<float>& list)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::fillRectList (list);
}

void WholePixelRenderer::fillPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, transform);
}

void WholePixelRenderer::drawLine (const juce::Line<float>& line)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::drawLine (line);
}

void WholePixelRenderer::drawGlyph (int glyphNumber, const juce::AffineTransform& transform)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
}

void WholePixelRenderer::beginTransparencyLayer (float opacity)
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::beginTransparencyLayer (opacity);
}

void WholePixelRenderer::endTransparencyLayer()
{
    drawPending();
    juce::LowLevelGraphicsSoftwareRenderer::endTransparencyLayer();
}

void WholePixelRenderer::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    drawPending();
    if (! drawOnWholePixels (image, transform))
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, transform);
}

void WholePixelRenderer::drawImageAt (const juce::Image& image, const PictureFootprint& footprint)
{
    drawPending();
    if (! image.isValid() || isClipEmpty())
        return;
    if (! drawOnWholePixels (image, {}, footprint.isKnownFor (image) ? &footprint : nullptr))
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, {});
}

const juce::RectangleList<int>* WholePixelRenderer::wholePixelClip (juce::Image::PixelFormat format,
                                                                    const juce::AffineTransform& transform,
                                                                    juce::Point<int>& origin) const
{
    auto& state = *stack;
    const auto* clip = dynamic_cast<const RectangleListRegion*> (state.clip.get());
    if (clip == nullptr || ! state.fillType.isColour()
        || state.fillType.colour.getAlpha() != 0xff || format != juce::Image::ARGB
        || state.image.getFormat() != juce::Image::ARGB)
        return nullptr;
    const auto placed = state.transform.getTransformWith (transform);
    if (! placed.isOnlyTranslation() || ! wholePixels (placed.getTranslationX()) || ! wholePixels (placed.getTranslationY()))
        return nullptr;
    origin = { (int) placed.getTranslationX(), (int) placed.getTranslationY() };
    return &clip->clip;
}

bool WholePixelRenderer::drawOnWholePixels (const juce::Image& image, const juce::AffineTransform& transform,
                                            const PictureFootprint* footprint)
{
    juce::Point<int> origin;
    const auto* clip = wholePixelClip (image.getFormat(), transform, origin);
    if (clip == nullptr)
        return false;
    const int x = origin.x, y = origin.y;
    auto& target = stack->image;
    const auto area = juce::Rectangle<int> (x, y, image.getWidth(), image.getHeight()).getIntersection (target.getBounds());
    const juce::Image::BitmapData dest (target, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    const auto blendArea = [&] (juce::Rectangle<int> part)
    {
        for (int row = part.getY(); row < part.getBottom(); ++row)
            blendRow (reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (part.getX(), row)),
                      reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX() - x, row - y)),
                      part.getWidth());
    };
    for (const auto& rectangle : *clip)
    {
        const auto part = rectangle.getIntersection (area);
        if (part.isEmpty())
            continue;
        if (footprint == nullptr)
            blendArea (part);
        else
            footprint->forEachArea ([&] (juce::Rectangle<int> held) { blendArea (part.getIntersection (held + juce::Point<int> (x, y))); });
    }
    return true;
}

bool WholePixelRenderer::drawStretchedAt (const juce::Image& image, const PictureFootprint& footprint, int width, int height)
{
    drawPending();
    if (! image.isValid())
        return false;
    juce::Point<int> origin;
    const auto* clip = wholePixelClip (image.getFormat(), {}, origin);
    if (clip == nullptr)
        return false;
    if (isClipEmpty())
        return true;
    return blendStretched (stack->image, *clip, origin, image, footprint, width, height);
}

bool WholePixelRenderer::drawTilesAt (const PictureTiles& tiles)
{
    drawPendingStretch();
    if (isClipEmpty())
        return true;
    juce::Point<int> origin;
    const auto* clip = wholePixelClip (juce::Image::ARGB, {}, origin);
    if (clip == nullptr)
    {
        drawPendingTiles();
        return false;
    }
    auto picture = tiles.held();
    if (picture == nullptr)
        return true;
    auto& target = stack->image;
    const bool joins = ! pendingTiles.pictures.empty() && pendingTiles.origin == origin
                       && pendingTiles.target.getPixelData() == target.getPixelData() && sameRectangles (pendingTiles.clip, *clip);
    if (! joins)
    {
        drawPendingTiles();
        pendingTiles.target = target;
        pendingTiles.origin = origin;
        pendingTiles.clip = *clip;
    }
    pendingTiles.pictures.push_back (std::move (picture));
    pendingTiles.bounds.push_back (tiles.getBounds().translated (origin.x, origin.y));
    pendingTiles.areas.push_back (pendingTiles.bounds.back().getIntersection (target.getBounds()));
    pendingTiles.height = std::max (pendingTiles.height, tiles.getBounds().getHeight());
    return true;
}

void WholePixelRenderer::drawPendingTiles()
{
    auto& p = pendingTiles;
    if (p.pictures.empty())
        return;
    {
        const juce::Image::BitmapData dest (p.target, juce::Image::BitmapData::readWrite);
        // Each picture's tiles come a row of tiles at a time from the top: a cursor each walks them
        // band by band.
        std::vector<size_t> next (p.pictures.size(), 0);
        std::vector<RunPlaces> places;
        places.reserve (p.pictures.size());
        for (const auto& area : p.areas)
            places.emplace_back (p.origin, area, p.clip);
        constexpr int band = PictureTiles::tileSize;
        // A picture kept as shapes is blended a band at a time as it is laid out: its runs are never
        // found and kept.
        std::vector<std::vector<size_t>> shapesNext (p.pictures.size());
        ShapesBlender shapesBlender;
        for (int bandEnd = band; bandEnd - band < p.height; bandEnd += band)
        {
            const int top = bandEnd - band;
            for (size_t i = 0; i < p.pictures.size(); ++i)
            {
                const auto& runs = *p.pictures[i];
                if (const auto* shapes = runs.shapesAlone())
                {
                    shapesBlender.collect (*shapes, shapesNext[i], top);
                    if (shapesBlender.blendsStraight (places[i], p.bounds[i]) && shapesBlender.inBand[0].shape->spansId != 0)
                        shapesBlender.hold (dest, p.origin, *shapes, top);
                    else
                    {
                        shapesBlender.blendHeld (dest, p.origin, top);
                        shapesBlender.blendTaken (dest, p.origin, p.bounds[i], places[i], *shapes, top);
                    }
                    continue;
                }
                shapesBlender.blendHeld (dest, p.origin, top);
                for (auto& tile = next[i]; tile < runs.tiles() && runs.area (tile).getY() < bandEnd; ++tile)
                    runs.forEachRunOf (tile, [&] (int x, int y, const juce::PixelARGB* pixels, int width)
                                       { places[i].blend (dest, x, y, pixels, width); });
            }
            shapesBlender.blendHeld (dest, p.origin, top);
        }
    }
    p.pictures.clear();
    p.areas.clear();
    p.bounds.clear();
    p.height = 0;
    p.target = {};
}

void WholePixelRenderer::drawPending()
{
    drawPendingStretch();
    drawPendingTiles();
}

bool WholePixelRenderer::drawTilesStretchedAt (const PictureTiles& tiles, int width, int height)
{
    drawPendingTiles();
    if (! tiles.isValid() || ! PictureStretch::drawsRows (tiles.getBounds(), width, height))
        return false;
    juce::Point<int> origin;
    const auto* clip = wholePixelClip (juce::Image::ARGB, {}, origin);
    if (clip == nullptr)
    {
        drawPending();
        return false;
    }
    if (isClipEmpty())
        return true;
    const auto size = tiles.getBounds();
    const bool joins = pending.canvas.isValid() && pending.canvas.getBounds() == size && pending.width == width
                       && pending.height == height && pending.origin == origin
                       && pending.target.getPixelData() == stack->image.getPixelData() && sameRectangles (pending.clip, *clip);
    if (! joins)
    {
        drawPending();
        pending.canvas = tiles.stackCanvas();
        pending.target = stack->image;
        pending.footprint.reset (size.getWidth(), size.getHeight());
        pending.width = width;
        pending.height = height;
        pending.origin = origin;
        pending.clip = *clip;
    }
    // Blended over the cleared canvas, the first picture is its tiles as they are.
    const juce::Image::BitmapData canvas (pending.canvas, juce::Image::BitmapData::readWrite);
    // A picture kept as shapes is blended as the box blends it, with no runs found.
    const auto picture = tiles.held();
    if (const auto* shapes = picture != nullptr ? picture->shapesAlone() : nullptr)
    {
        const RunPlaces places ({}, size, juce::RectangleList<int> (size));
        std::vector<size_t> next;
        ShapesBlender blender;
        for (int top = 0; top < size.getHeight(); top += ShapesBlender::band)
        {
            blender.collect (*shapes, next, top, false);
            blender.blendTaken (canvas, {}, size, places, *shapes, top);
        }
    }
    else
        blendTiles (canvas, tiles, {}, size, juce::RectangleList<int> (size));
    tiles.forEachTile ([&] (juce::Rectangle<int> tile) { pending.footprint.mark (tile); });
    return true;
}

void WholePixelRenderer::drawPendingStretch()
{
    if (! pending.canvas.isValid())
        return;
    auto canvas = pending.canvas;
    pending.canvas = {};
    blendStretched (pending.target, pending.clip, pending.origin, canvas, pending.footprint, pending.width, pending.height);
    pending.footprint.clearIn (canvas);
    pending.target = {};
}
