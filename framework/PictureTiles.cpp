#include "framework/PictureTiles.h"

#include "framework/LargePicturePages.h"
#include "framework/PictureStretch.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
/** The pixels of a row that are not all zeros, pixel i at bit i (width at most 32). */
std::uint32_t heldPixels (const juce::PixelARGB* row, int width)
{
    std::uint32_t held = 0;
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    if (width == 16)
    {
        // A whole tile's row: its sixteen tests packed into one mask.
        const auto cleared = [&] (int at) { return _mm_cmpeq_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (row + at)), zero); };
        const auto packed = _mm_packs_epi16 (_mm_packs_epi32 (cleared (0), cleared (4)), _mm_packs_epi32 (cleared (8), cleared (12)));
        return ~(std::uint32_t) _mm_movemask_epi8 (packed) & 0xffffu;
    }
    for (; i + 4 <= width; i += 4)
    {
        const auto cleared = _mm_cmpeq_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (row + i)), zero);
        held |= (std::uint32_t) (~_mm_movemask_ps (_mm_castsi128_ps (cleared)) & 0xf) << i;
    }
#endif
    for (; i < width; ++i)
        if (row[i].getNativeARGB() != 0)
            held |= 1u << i;
    return held;
}

/** count pixels of a row of `within` copied to a place with room for a tile's row: in steps of four
    where the row holds them (a run is a few pixels, a call to memcpy as long as the copy). */
void copyRun (juce::PixelARGB* to, const juce::PixelARGB* from, int count, int within)
{
    if (((count + 3) & ~3) > within)
    {
        std::memcpy (to, from, (size_t) count * sizeof (juce::PixelARGB));
        return;
    }
    for (int i = 0; i < count; i += 4)
        std::memcpy (to + i, from + i, 4 * sizeof (juce::PixelARGB));
}

/** The lowest and the highest bit set (bits not zero). */
int lowestBit (std::uint32_t bits)
{
#if defined(__GNUC__)
    return __builtin_ctz (bits);
#else
    int bit = 0;
    while ((bits & 1u) == 0)
        bits >>= 1, ++bit;
    return bit;
#endif
}

int highestBit (std::uint32_t bits)
{
#if defined(__GNUC__)
    return 31 - __builtin_clz (bits);
#else
    int bit = -1;
    while (bits != 0)
        bits >>= 1, ++bit;
    return bit;
#endif
}
} // namespace

/** The canvases, shared by every picture kept as tiles while any is. */
class PictureTiles::Store
{
public:
    static std::shared_ptr<Store> shared()
    {
        static std::weak_ptr<Store> current;
        auto store = current.lock();
        if (store == nullptr)
        {
            store = std::make_shared<Store>();
            current = store;
        }
        return store;
    }

    /** The drawing canvas (0), the one a picture stretched is laid out on (1) or the one pictures are
        blended on before one stretch (2), cleared. */
    juce::Image canvasOf (int width, int height, int which = 0)
    {
        // Grown only: a smaller picture is a corner of it, whose pages are warm.
        auto& canvas = canvases[which];
        if (canvas.getWidth() < width || canvas.getHeight() < height)
        {
            canvas = juce::Image (juce::Image::ARGB, std::max (width, canvas.getWidth()),
                                  std::max (height, canvas.getHeight()), true);
            LargePicturePages::advise (canvas);
        }
        return canvas.getClippedImage ({ width, height });
    }

    /** Rows of tileSize of lineStride bytes, cleared: a band of the canvas laid out from its shapes. */
    juce::Image bandOf (int lineStride)
    {
        if (band.getWidth() != lineStride / 4)
            band = juce::Image (juce::Image::ARGB, lineStride / 4, tileSize, true);
        return band;
    }

    CanvasSpans shapes;

private:
    juce::Image canvases[3];
    juce::Image band;
};

PictureTiles::~PictureTiles()
{
    clear();
}

juce::Image PictureTiles::canvas (int width, int height)
{
    clear();
    if (store == nullptr)
        store = Store::shared();
    store->shapes.drop();
    return store->canvasOf (width, height);
}

CanvasSpans* PictureTiles::canvasShapes()
{
    if (store == nullptr)
        store = Store::shared();
    return &store->shapes;
}

juce::Image PictureTiles::keep (const juce::Image& drawn, const PictureFootprint& drawnFootprint)
{
    clear();
    // Runs held elsewhere (a stack of pictures waiting to be blended) stay as they are.
    if (kept == nullptr || kept.use_count() > 1)
        kept = std::make_shared<Runs>();
    auto& areas = kept->areas;
    areas.clear();
    // Where the drawing is its shapes alone, they are the picture: their spans kept, its runs found
    // only if something reads them (the box blends the spans as it lays them out).
    if (store != nullptr && store->shapes.holdsShapesAlone (drawn) && drawnFootprint.isKnownFor (drawn))
    {
        footprint = drawnFootprint;
        bounds = drawn.getBounds();
        store->shapes.handOver (kept->shapes);
        kept->asShapes = true;
        return {};
    }
    if (drawnFootprint.isKnownFor (drawn) && drawn.getFormat() == juce::Image::ARGB)
        forEachTileArea (drawnFootprint, [&] (juce::Rectangle<int> area) { areas.push_back (area); });
    // The runs' places are counted in 32 bits: a footprint beyond them is kept whole.
    const bool placed = drawnFootprint.isKnownFor (drawn) && drawn.getFormat() == juce::Image::ARGB
                        && areas.size() <= (size_t) std::numeric_limits<std::uint32_t>::max() / (size_t) (tileSize * tileSize);
    if (! placed)
    {
        if (store != nullptr)
            store->shapes.writeOut();
        areas.clear();
        juce::Image whole (juce::Image::ARGB, drawn.getWidth(), drawn.getHeight(), false);
        const juce::Image::BitmapData from (drawn, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData to (whole, juce::Image::BitmapData::writeOnly);
        const auto rowBytes = (size_t) drawn.getWidth() * (size_t) from.pixelStride;
        for (int y = 0; y < drawn.getHeight(); ++y)
        {
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), rowBytes);
            std::memset (from.getLinePointer (y), 0, rowBytes);
        }
        return whole;
    }
    footprint = drawnFootprint;
    bounds = drawn.getBounds();
    if (store == nullptr)
        store = Store::shared();
    takeRuns (*kept, drawn, nullptr);
    store->shapes.drop();
    return {};
}

void PictureTiles::clear()
{
    // The storage stays for the next picture: a view drawn again at its size needs as much.
    if (kept != nullptr && kept.use_count() == 1)
    {
        kept->areas.clear();
        kept->spans.clear();
        kept->pixelsHeld = 0;
        kept->shapes.clear();
        kept->asShapes = false;
    }
    bounds = {};
}

void PictureTiles::use (const std::function<void (const juce::Image&, const PictureFootprint&)>& picture) const
{
    if (! isValid())
        return;
    auto canvasPart = store->canvasOf (bounds.getWidth(), bounds.getHeight());
    copyRunsInto (canvasPart, false);
    picture (canvasPart, footprint);
    copyRunsInto (canvasPart, true);
}

juce::Image PictureTiles::stackCanvas() const
{
    jassert (isValid());
    return store->canvasOf (bounds.getWidth(), bounds.getHeight(), 2);
}

juce::Image PictureTiles::copy() const
{
    if (! isValid())
        return {};
    juce::Image whole (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    copyRunsInto (whole, false);
    return whole;
}

juce::Image PictureTiles::stretch (int width, int height, PictureFootprint& stretchedFootprint)
{
    jassert (isValid());
    store->shapes.drop();
    auto source = store->canvasOf (bounds.getWidth(), bounds.getHeight(), 1);
    copyRunsInto (source, false);
    auto target = store->canvasOf (width, height);
    PictureStretch::draw (source, footprint, target, stretchedFootprint);
    copyRunsInto (source, true);
    return keep (target, stretchedFootprint);
}

void PictureTiles::layOutShapes() const
{
    if (! isValid() || ! kept->asShapes)
        return;
    // Runs held elsewhere (a stack of pictures waiting to be blended) stay as they are.
    const bool held = kept.use_count() > 1;
    const auto from = kept;
    if (held)
        kept = std::make_shared<Runs>();
    auto& runs = *kept;
    runs.areas.clear();
    forEachTileArea (footprint, [&] (juce::Rectangle<int> area) { runs.areas.push_back (area); });
    takeRuns (runs, {}, &from->shapes);
    runs.asShapes = false;
    runs.shapes.clear();
}

void PictureTiles::takeRuns (Runs& runs, const juce::Image& drawn, const CanvasSpans::Shapes* keptShapes) const
{
    std::optional<juce::Image::BitmapData> canvasPixels;
    if (keptShapes == nullptr)
        canvasPixels.emplace (drawn, juce::Image::BitmapData::readWrite);
    // Kept as spans, the shapes are laid out a band of rows at a time, in a band that stays at hand,
    // and read from there: the canvas's rows they cross are never written, read back and cleared.
    auto& shapes = store->shapes;
    bool fromSpans = keptShapes != nullptr || shapes.holds (drawn);
    const int lineStride = keptShapes != nullptr ? keptShapes->lineStride : shapes.getLineStride();
    juce::Image band;
    std::optional<juce::Image::BitmapData> bandPixels;
    if (fromSpans)
    {
        band = store->bandOf (lineStride);
        bandPixels.emplace (band, juce::Image::BitmapData::readWrite);
        // The spans' places are the canvas's: a band whose rows lie otherwise takes them written out.
        if (bandPixels->lineStride != lineStride)
        {
            // Shapes kept apart from the canvas have no canvas to be written on: none are laid out
            // (a software image's rows are its width apart, as the band's are made).
            jassert (keptShapes == nullptr);
            if (keptShapes != nullptr)
            {
                runs.areas.clear();
                runs.spans.clear();
                return;
            }
            bandPixels.reset();
            shapes.writeOut();
            fromSpans = false;
        }
    }
    std::vector<size_t> next;
    const auto layBand = [&] (int top)
    {
        if (keptShapes != nullptr)
            keptShapes->blendBand (bandPixels->getLinePointer (0), top, tileSize, next);
        else
            shapes.blendBand (bandPixels->getLinePointer (0), top, tileSize);
    };
    int bandTop = -1;
    auto& pixels = runs.pixels;
    auto& used = runs.pixelsHeld;
    used = 0;
    runs.spans.assign (runs.areas.size() * (size_t) tileSize, {});
    auto* span = runs.spans.data();
    // Only the rows the drawing marked are read: the others are cleared. Each tile's are first copied
    // and cleared on the canvas one after another with no test between (their reads overlap), then its
    // runs are found in the copy at hand.
    juce::PixelARGB tile[tileSize * tileSize];
    for (const auto& area : runs.areas)
    {
        const int width = area.getWidth();
        const auto rowBytes = (size_t) width * sizeof (juce::PixelARGB);
        const auto marked = footprint.rowsOf (area.getX() / tileSize, area.getY() / tileSize);
        if (fromSpans && area.getY() != bandTop)
        {
            bandTop = area.getY();
            layBand (bandTop);
        }
        // A run kept: its pixels appended, the store grown by doubling (its pixels written once).
        const auto keepRun = [&] (int row, const juce::PixelARGB* pixelsOfRow)
        {
            const auto held = heldPixels (pixelsOfRow, width);
            if (held == 0)
                return;
            const int start = lowestBit (held), end = highestBit (held) + 1;
            span[row].offset = (std::uint32_t) used;
            span[row].start = (std::uint16_t) start;
            span[row].width = (std::uint16_t) (end - start);
            // Room for a tile's row past the run: copied in steps, its tail is overwritten by the next.
            if (used + (size_t) tileSize > pixels.size())
                pixels.resize (std::max (used + (size_t) tileSize, 2 * pixels.size()));
            copyRun (pixels.data() + used, pixelsOfRow + start, end - start, width - start);
            used += (size_t) (end - start);
        };
        if (fromSpans)
        {
            // The band is at hand: each row read where it is, then cleared.
            for (int row = 0; row < area.getHeight(); ++row)
                if ((marked & (1u << row)) != 0)
                {
                    auto* place = reinterpret_cast<juce::PixelARGB*> (bandPixels->getPixelPointer (area.getX(), row));
                    keepRun (row, place);
                    if (width == tileSize)
                        std::memset (place, 0, tileSize * sizeof (juce::PixelARGB));
                    else
                        std::memset (place, 0, rowBytes);
                }
            span += tileSize;
            continue;
        }
        for (int row = 0; row < area.getHeight(); ++row)
        {
            if ((marked & (1u << row)) == 0)
                continue;
            auto* place = canvasPixels->getPixelPointer (area.getX(), area.getY() + row);
            if (width == tileSize)
            {
                std::memcpy (tile + row * tileSize, place, tileSize * sizeof (juce::PixelARGB));
                std::memset (place, 0, tileSize * sizeof (juce::PixelARGB));
            }
            else
            {
                std::memcpy (tile + row * tileSize, place, rowBytes);
                std::memset (place, 0, rowBytes);
            }
        }
        for (int row = 0; row < area.getHeight(); ++row)
            if ((marked & (1u << row)) != 0)
                keepRun (row, tile + row * tileSize);
        span += tileSize;
    }
}

void PictureTiles::copyRunsInto (const juce::Image& picture, bool clearing) const
{
    const juce::Image::BitmapData to (picture, juce::Image::BitmapData::readWrite);
    forEachRun (
        [&] (int x, int y, const juce::PixelARGB* run, int width)
        {
            auto* place = to.getPixelPointer (x, y);
            if (clearing)
                std::memset (place, 0, (size_t) width * sizeof (juce::PixelARGB));
            else
                std::memcpy (place, run, (size_t) width * sizeof (juce::PixelARGB));
        });
}
