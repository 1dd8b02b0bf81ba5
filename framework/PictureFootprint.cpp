#include "framework/PictureFootprint.h"

#include <algorithm>
#include <cstring>

void PictureFootprint::reset (int newWidth, int newHeight)
{
    width = std::max (0, newWidth);
    height = std::max (0, newHeight);
    columns = (width + tileSize - 1) / tileSize;
    rows = (height + tileSize - 1) / tileSize;
    // Cleared in one go rather than a tile at a time: a picture 4096 pixels square has 64 K tiles, and
    // each superposed view's footprint is reset whenever it is drawn.
    // Only the tiles kept from before are cleared: those a larger picture adds come cleared, and a view
    // that settles from small to 4096 pixels square would clear its 64 K twice.
    const auto count = (size_t) columns * (size_t) rows, kept = std::min (count, tiles.size());
    if (kept > 0)
        std::memset (tiles.data(), 0, kept * sizeof (tiles[0]));
    tiles.resize (count);
    all = false;
}

void PictureFootprint::mark (juce::Rectangle<int> area)
{
    area = area.getIntersection ({ width, height });
    if (all || area.isEmpty())
        return;
    const int column0 = area.getX() / tileSize, column1 = (area.getRight() - 1) / tileSize + 1;
    for (int row = area.getY() / tileSize, lastRow = (area.getBottom() - 1) / tileSize; row <= lastRow; ++row)
    {
        // The area's rows within this row of tiles.
        const int top = std::max (area.getY(), row * tileSize) - row * tileSize;
        const int bottom = std::min (area.getBottom(), (row + 1) * tileSize) - row * tileSize;
        const auto bits = (std::uint16_t) (((1u << bottom) - 1u) & ~((1u << top) - 1u));
        auto* line = tiles.data() + (size_t) row * (size_t) columns;
        for (int column = column0; column < column1; ++column)
            line[column] |= bits;
    }
}

void PictureFootprint::markRun (int y, int x, int runWidth)
{
    rowMarker (y).run (x, runWidth);
}

void PictureFootprint::clearIn (juce::Image& image) const
{
    if (! image.isValid())
        return;
    if (! isKnownFor (image) || image.getFormat() != juce::Image::ARGB)
    {
        image.clear (image.getBounds(), juce::Colours::transparentWhite);
        return;
    }
    // A clear colour replacing the pixels writes zeros; one context for all the areas, not one each.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    forEachArea (
        [&] (juce::Rectangle<int> area)
        {
            for (int y = area.getY(); y < area.getBottom(); ++y)
                std::memset (pixels.getPixelPointer (area.getX(), y), 0, (size_t) area.getWidth() * (size_t) pixels.pixelStride);
        });
}

bool PictureFootprint::anyTile (int column0, int row0, int column1, int row1) const
{
    if (all)
        return true;
    column0 = std::max (0, column0);
    row0 = std::max (0, row0);
    column1 = std::min (columns, column1);
    row1 = std::min (rows, row1);
    for (int row = row0; row < row1; ++row)
    {
        const auto* line = tiles.data() + (size_t) row * (size_t) columns;
        if (std::any_of (line + column0, line + std::max (column0, column1), [] (std::uint16_t t) { return t != 0; }))
            return true;
    }
    return false;
}
