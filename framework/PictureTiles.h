#pragma once
// A view's picture kept as the 16 x 16 tiles of its footprint. Every such picture is drawn on one
// canvas, shared and kept cleared, and only the tiles its drawing touched are copied out, into tiles
// taken from a pool kept across pictures. A stack of superposed views made larger would otherwise make
// a picture of the box's size each: memory and fresh pages, which the system hands out zeroed one by
// one as the drawing first writes them, in proportion to the box's pixels times the views. The canvas
// and the pool, once touched, are warm; what a view keeps is what its lines cover. A picture
// stretched is laid out on a second canvas and stretched onto the first.
// Message thread only.
#include "framework/PictureFootprint.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <vector>

class PictureTiles
{
public:
    PictureTiles() = default;
    PictureTiles (const PictureTiles&) = delete;
    PictureTiles& operator= (const PictureTiles&) = delete;
    ~PictureTiles();

    /** The shared canvas, cleared, as a picture of width x height to draw on; what is drawn there must
        be taken with keep before the canvas is asked for again. Drops the picture kept. */
    juce::Image canvas (int width, int height);
    /** Takes what was drawn on the canvas: keeps footprint's tiles and answers an invalid image, or,
        where the footprint is not known for drawn, answers a copy of the whole. The canvas is cleared
        again either way. */
    juce::Image keep (const juce::Image& drawn, const PictureFootprint& footprint);
    /** Drops the picture kept; its tiles go back to the pool. */
    void clear();

    bool isValid() const { return ! bounds.isEmpty(); }
    juce::Rectangle<int> getBounds() const { return bounds; }

    /** Lays the kept tiles on the canvas, hands that picture and its footprint to use, and clears them
        again; the canvas is not to be drawn on meanwhile. */
    void use (const std::function<void (const juce::Image&, const PictureFootprint&)>& picture) const;
    /** A canvas of the picture's size, cleared, that neither canvas nor use nor stretch draws on: where
        pictures of one size are blended before one stretch. It must be cleared again after use. */
    juce::Image stackCanvas() const;
    /** The picture as an image of its own. */
    juce::Image copy() const;
    /** The picture stretched over width x height as PictureStretch::draw stretches it, kept as tiles in
        its place, its footprint given in stretchedFootprint; where that is not known, answers the
        stretched picture whole, as keep does. */
    juce::Image stretch (int width, int height, PictureFootprint& stretchedFootprint);

    /** Calls tile (area, pixels) for each tile kept, in the order they are stored: area is its place in
        the picture (cut to the picture), pixels its first row, the rows tileSize pixels apart. */
    template <typename Callback>
    void forEachTile (Callback&& tile) const
    {
        if (! isValid())
            return;
        for (size_t index = 0; index < tiles.size(); ++index)
            tile (areas[index], (const juce::PixelARGB*) tiles[index]);
    }

    static constexpr int tileSize = PictureFootprint::tileSize;

private:
    class Store;
    /** Calls tile (area) for each tile footprint marks, a row of tiles at a time, left to right. */
    template <typename Callback>
    static void forEachTileArea (const PictureFootprint& footprint, Callback&& tile)
    {
        const juce::Rectangle<int> picture (footprint.getWidth(), footprint.getHeight());
        footprint.forEachArea (
            [&] (juce::Rectangle<int> area)
            {
                for (int x = area.getX(); x < area.getRight(); x += tileSize)
                    tile (juce::Rectangle<int> (x, area.getY(), tileSize, tileSize).getIntersection (picture));
            });
    }

    /** How each kept tile goes between its place in a picture and its storage. */
    enum class Copy
    {
        /** Laid out in the picture. */
        in,
        /** Taken from the picture, its place cleared: each row of the canvas cleared as it is copied, while
            it is at hand, rather than over the footprint again. */
        outAndClear,
        /** Only its place in the picture cleared. */
        clear
    };
    void copyTiles (const juce::Image& picture, Copy how) const;

    std::shared_ptr<Store> store;
    PictureFootprint footprint;
    std::vector<juce::PixelARGB*> tiles;
    /** Each kept tile's place in the picture (cut to it), listed once when kept: the footprint's grid of
        a large picture is mostly empty, and walking it again for each use costs its whole size. */
    std::vector<juce::Rectangle<int>> areas;
    juce::Rectangle<int> bounds;
};
