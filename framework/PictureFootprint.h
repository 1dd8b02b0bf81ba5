#pragma once
// Where a view's picture may hold anything but cleared pixels, in tiles of 16 x 16. A picture drawn
// from cleared (or stretched from one whose footprint is known) keeps the tiles its drawing touched;
// the cleared rest needs no clearing, blending or stretching, as those leave a cleared pixel's
// neighbours as they are. A line across a large view touches a few tiles a row of tiles, so a stack
// of superposed views costs what their lines cover, not their count times the view's pixels.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class PictureFootprint
{
public:
    static constexpr int tileSize = 16;
    static_assert (tileSize <= 16, "a tile's rows are bits of 16");

    /** A picture of width x height known to be cleared. */
    void reset (int width, int height);
    /** Nothing known: the whole picture may hold anything. */
    void markAll() { all = true; }
    bool coversAll() const { return all; }
    /** Whether the footprint is known and is that of a picture of image's size. */
    bool isKnownFor (const juce::Image& image) const { return isKnownFor (image.getBounds()); }
    bool isKnownFor (juce::Rectangle<int> picture) const
    {
        return ! all && width == picture.getWidth() && height == picture.getHeight();
    }

    /** An area of the picture's pixels written (clipped to the picture). */
    void mark (juce::Rectangle<int> area);
    /** A run of pixels along row y, from x to x + width. */
    void markRun (int y, int x, int width);

    /** Marks runs along one row as markRun does, for the many short runs an edge table gives a row,
        the row's place worked out once. */
    class RowMarker
    {
    public:
        void run (int x, int runWidth)
        {
            const int start = x < 0 ? 0 : x, end = x + runWidth > width ? width : x + runWidth;
            if (line == nullptr || start >= end)
                return;
            // Neither side is negative here: the tiles by shifts.
            for (int tile = (int) ((unsigned) start / tileSize), last = (int) ((unsigned) (end - 1) / tileSize); tile <= last; ++tile)
                line[tile] |= bit;
        }
        /** Marks the tiles first to last of the row (those within the picture), neither negative. */
        void tiles (int first, int last)
        {
            // Mostly a tile or two, of a marker that marks.
            last = std::min (last, lastColumn);
            for (int tile = first; tile <= last; ++tile)
                line[tile] |= bit;
        }

    private:
        friend class PictureFootprint;
        std::uint16_t* line = nullptr;
        std::uint16_t bit = 0;
        int width = 0;
        /** The last tile of the row that tiles marks: none for a marker that marks nothing. */
        int lastColumn = -1;
    };
    /** The marker of row y: one that marks nothing when nothing is known or y lies outside. */
    RowMarker rowMarker (int y)
    {
        // Inline: a stroke down a tall picture asks for one a row.
        RowMarker marker;
        if (all || y < 0 || y >= height)
            return marker;
        marker.line = tiles.data() + (size_t) ((unsigned) y / tileSize) * (size_t) columns;
        marker.bit = (std::uint16_t) (1u << ((unsigned) y % tileSize));
        marker.width = width;
        marker.lastColumn = columns - 1;
        return marker;
    }
    /** Marks rows of the tile at column, row of the grid: row r of the tile at bit r. */
    void markTileRows (int column, int row, std::uint16_t rowBits)
    {
        if (! all && column >= 0 && column < columns && row >= 0 && row < rows)
            tiles[(size_t) row * (size_t) columns + (size_t) column] |= rowBits;
    }

    /** An edge table's runs, each marking the tiles under it: what JUCE's edge table iterates into. */
    struct EdgeTableMarker
    {
        PictureFootprint& footprint;
        RowMarker row {};

        void setEdgeTableYPos (int y) { row = footprint.rowMarker (y); }
        void handleEdgeTablePixel (int x, int) { row.run (x, 1); }
        void handleEdgeTablePixelFull (int x) { row.run (x, 1); }
        void handleEdgeTableLine (int x, int width, int) { row.run (x, width); }
        void handleEdgeTableLineFull (int x, int width) { row.run (x, width); }
    };

    /** The marked tiles as rectangles of the picture, a row of tiles at a time, each run of touching
        tiles one rectangle; the whole of the size last reset when nothing is known. */
    template <typename Callback>
    void forEachArea (Callback&& callback) const
    {
        if (all)
        {
            callback (juce::Rectangle<int> (width, height));
            return;
        }
        const juce::Rectangle<int> bounds (width, height);
        for (int row = 0; row < rows; ++row)
        {
            const auto* line = tiles.data() + (size_t) row * (size_t) columns;
            for (int column = 0; column < columns;)
            {
                // A large picture's grid is mostly empty, and walked for each view drawn: four tiles
                // at a time where they are.
                if (column + 4 <= columns && noneOfFour (line + column))
                {
                    column += 4;
                    continue;
                }
                if (line[column] == 0)
                {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < columns && line[column] != 0)
                    ++column;
                callback (juce::Rectangle<int> (start * tileSize, row * tileSize, (column - start) * tileSize, tileSize)
                              .getIntersection (bounds));
            }
        }
    }

    /** Clears image's pixels within the footprint, all of them when it is not known for image. */
    void clearIn (juce::Image& image) const;

    /** Whether any tile of the rectangle of tiles [column0, column1) x [row0, row1) is marked. */
    bool anyTile (int column0, int row0, int column1, int row1) const;
    /** Which of the tile's rows of pixels were marked, row r of the tile at bit r (all of them when
        nothing is known): a pixel written lies in a marked row of a marked tile. */
    std::uint16_t rowsOf (int column, int row) const
    {
        return all ? (std::uint16_t) 0xffff : tiles[(size_t) row * (size_t) columns + (size_t) column];
    }

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }

private:
    static bool noneOfFour (const std::uint16_t* fourTiles)
    {
        std::uint64_t four;
        std::memcpy (&four, fourTiles, sizeof (four));
        return four == 0;
    }

    int width = 0, height = 0, columns = 0, rows = 0;
    bool all = true;
    /** Each tile's marked rows of pixels, a bit a row: a tile a line crosses in a few of its rows is
        kept and cleared in those rows only. */
    std::vector<std::uint16_t> tiles;
};
