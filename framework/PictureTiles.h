#pragma once
// A view's picture kept as the 16 x 16 tiles of its footprint. Every such picture is drawn on one
// canvas, shared and kept cleared, and only the tiles its drawing touched are copied out. A stack of
// superposed views made larger would otherwise make a picture of the box's size each: memory and fresh
// pages, which the system hands out zeroed one by one as the drawing first writes them, in proportion
// to the box's pixels times the views. The canvas, once touched, is warm. Of each tile only each row's
// run from its first pixel not cleared to its last is kept, packed: a line crosses a tile in a few
// pixels of some of its rows, and keeping, blending and clearing whole tiles cost the views times the
// tiles' area, several times what the lines cover. A picture stretched is laid out on a second canvas
// and stretched onto the first. The solid shapes drawn on the canvas may be kept as spans instead
// (canvasShapes), which keep lays out a band of rows at a time rather than reading the canvas back.
// Message thread only.
#include "framework/CanvasSpans.h"
#include "framework/PictureFootprint.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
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
    /** Where the shapes drawn on the canvas last asked for may be kept as spans (FootprintRenderer
        begins it on the canvas), for keep to take. */
    CanvasSpans* canvasShapes();
    /** Drops the picture kept (its storage is kept for the next). */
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

    /** What a picture keeps: each tile's place in the picture (cut to it), a row of tiles at a time from
        the top, each row left to right, and of each of its rows the run of pixels from its first not
        cleared to its last. The picture is cleared outside these runs. */
    class Runs
    {
    public:
        /** Where the picture is its solid shapes alone, it may be kept as their spans instead (no tiles
            then), which the box blends a band at a time as they lay it out: the shapes, or null. */
        const CanvasSpans::Shapes* shapesAlone() const { return asShapes ? &shapes : nullptr; }

        size_t tiles() const { return areas.size(); }
        juce::Rectangle<int> area (size_t tile) const { return areas[tile]; }
        /** Calls run (x, y, pixels, width) for each run of the tile, its rows from the top: the pixels
            of the picture's row y from x to x + width. */
        template <typename Callback>
        void forEachRunOf (size_t tile, Callback&& run) const
        {
            const auto place = areas[tile];
            const auto* row = spans.data() + tile * (size_t) tileSize;
            for (int y = place.getY(); y < place.getBottom(); ++y, ++row)
                if (row->width != 0)
                    run (place.getX() + (int) row->start, y, pixels.data() + row->offset, (int) row->width);
        }

    private:
        friend class PictureTiles;
        /** Where one row of a tile keeps its run: from start to start + width within the tile, its
            pixels from offset on. */
        struct Span
        {
            std::uint32_t offset = 0;
            std::uint16_t start = 0, width = 0;
        };
        /** Listed once when kept: the footprint's grid of a large picture is mostly empty, and walking
            it again for each use costs its whole size. */
        std::vector<juce::Rectangle<int>> areas;
        /** tileSize a tile, one a row. */
        std::vector<Span> spans;
        /** The runs' pixels, the first pixelsHeld of them: the rest is room kept for the next picture. */
        std::vector<juce::PixelARGB> pixels;
        size_t pixelsHeld = 0;
        CanvasSpans::Shapes shapes;
        bool asShapes = false;
    };

    /** The runs kept now (null if none), as they are (perhaps as shapes alone): the picture keeping
        others later or dropping these leaves them as they were while the answer is held. */
    std::shared_ptr<const Runs> held() const { return isValid() ? kept : nullptr; }

    /** Calls tile (area) for each tile kept, in the order Runs keeps them. */
    template <typename Callback>
    void forEachTile (Callback&& tile) const
    {
        if (! isValid())
            return;
        // The tiles of a picture kept as shapes are its footprint's, as laying it out would list them.
        if (kept->asShapes)
            forEachTileArea (footprint, tile);
        else
            for (const auto& area : kept->areas)
                tile (area);
    }

    /** Calls run (x, y, pixels, width) for each run kept, tile by tile, as Runs::forEachRunOf. */
    template <typename Callback>
    void forEachRun (Callback&& run) const
    {
        layOutShapes();
        if (isValid())
            for (size_t tile = 0; tile < kept->tiles(); ++tile)
                kept->forEachRunOf (tile, run);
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

    /** Takes each tile's runs into runs from drawn, clearing them there as each row is at hand; or,
        where the canvas's shapes are kept as spans, from each band of rows they and drawn give; or,
        given shapes, from each band of rows they give (drawn is then not read). */
    void takeRuns (Runs& runs, const juce::Image& drawn, const CanvasSpans::Shapes* shapes) const;
    /** A picture kept as shapes alone is kept as runs from then on, for what reads its runs. */
    void layOutShapes() const;
    /** Lays the runs out in picture (cleared outside them), or clears their places there. */
    void copyRunsInto (const juce::Image& picture, bool clearing) const;

    std::shared_ptr<Store> store;
    PictureFootprint footprint;
    /** Kept for the next picture, unless someone holds it. Laid out from shapes when first read. */
    mutable std::shared_ptr<Runs> kept;
    juce::Rectangle<int> bounds;
};
