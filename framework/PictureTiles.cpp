#include "framework/PictureTiles.h"

#include "framework/PictureStretch.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int tilePixels = PictureTiles::tileSize * PictureTiles::tileSize;
/** Tiles are taken from the system this many at a time. */
constexpr int tilesPerChunk = 256;
constexpr size_t tileRowBytes = (size_t) PictureTiles::tileSize * sizeof (juce::PixelARGB);
} // namespace

/** The canvas and the pool, shared by every picture kept as tiles while any is. */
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
            canvas = juce::Image (juce::Image::ARGB, std::max (width, canvas.getWidth()),
                                  std::max (height, canvas.getHeight()), true);
        return canvas.getClippedImage ({ width, height });
    }

    void take (std::vector<juce::PixelARGB*>& tiles, int count)
    {
        while ((int) spare.size() < count)
        {
            chunks.emplace_back (new juce::PixelARGB[(size_t) tilesPerChunk * tilePixels]);
            for (int i = 0; i < tilesPerChunk; ++i)
                spare.push_back (chunks.back().get() + (size_t) i * tilePixels);
        }
        tiles.assign (spare.end() - count, spare.end());
        spare.resize (spare.size() - (size_t) count);
    }

    void giveBack (std::vector<juce::PixelARGB*>& tiles)
    {
        spare.insert (spare.end(), tiles.begin(), tiles.end());
        tiles.clear();
    }

private:
    juce::Image canvases[3];
    std::vector<std::unique_ptr<juce::PixelARGB[]>> chunks;
    std::vector<juce::PixelARGB*> spare;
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
    return store->canvasOf (width, height);
}

juce::Image PictureTiles::keep (const juce::Image& drawn, const PictureFootprint& drawnFootprint)
{
    clear();
    if (! drawnFootprint.isKnownFor (drawn))
    {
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
    areas.clear();
    forEachTileArea (footprint, [&] (juce::Rectangle<int> area) { areas.push_back (area); });
    if (store == nullptr)
        store = Store::shared();
    store->take (tiles, (int) areas.size());
    copyTiles (drawn, Copy::outAndClear);
    return {};
}

void PictureTiles::clear()
{
    if (store != nullptr)
        store->giveBack (tiles);
    areas.clear();
    bounds = {};
}

void PictureTiles::use (const std::function<void (const juce::Image&, const PictureFootprint&)>& picture) const
{
    if (! isValid())
        return;
    auto canvasPart = store->canvasOf (bounds.getWidth(), bounds.getHeight());
    copyTiles (canvasPart, Copy::in);
    picture (canvasPart, footprint);
    copyTiles (canvasPart, Copy::clear);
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
    copyTiles (whole, Copy::in);
    return whole;
}

juce::Image PictureTiles::stretch (int width, int height, PictureFootprint& stretchedFootprint)
{
    jassert (isValid());
    auto source = store->canvasOf (bounds.getWidth(), bounds.getHeight(), 1);
    copyTiles (source, Copy::in);
    auto target = store->canvasOf (width, height);
    PictureStretch::draw (source, footprint, target, stretchedFootprint);
    copyTiles (source, Copy::clear);
    return keep (target, stretchedFootprint);
}

void PictureTiles::copyTiles (const juce::Image& picture, Copy how) const
{
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readWrite);
    for (size_t index = 0; index < tiles.size(); ++index)
    {
        const auto area = areas[index];
        auto* tile = tiles[index];
        const auto rowBytes = (size_t) area.getWidth() * sizeof (juce::PixelARGB);
        // A whole tile's row, of a size known here, is copied in place rather than through a call.
        const bool whole = area.getWidth() == tileSize;
        for (int row = 0; row < area.getHeight(); ++row)
        {
            auto* place = pixels.getPixelPointer (area.getX(), area.getY() + row);
            auto* stored = tile + row * tileSize;
            switch (how)
            {
                case Copy::in:
                    whole ? std::memcpy (place, stored, tileRowBytes) : std::memcpy (place, stored, rowBytes);
                    break;
                case Copy::outAndClear:
                    whole ? std::memcpy (stored, place, tileRowBytes) : std::memcpy (stored, place, rowBytes);
                    whole ? std::memset (place, 0, tileRowBytes) : std::memset (place, 0, rowBytes);
                    break;
                case Copy::clear:
                    whole ? std::memset (place, 0, tileRowBytes) : std::memset (place, 0, rowBytes);
                    break;
            }
        }
    }
}
