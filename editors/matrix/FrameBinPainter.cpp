/*
 * Turns bin values into coloured pixels in an image the caller keeps between paints. The
 * constructor clears or replaces that image and opens its pixels. Bands, group lines and single
 * lines each become a pixel rectangle with a colour and end in fill, which maps domain and across
 * positions to x and y, clips and blends. drawInto comes last and lays the result over the view.
 */
#include "editors/matrix/FrameBinPainter.h"

#include "framework/PixelConversion.h"

#include <algorithm>
#include <cmath>

// With origin 2, scale 2.5 and offset 10, bin 5 gives 10 + 7.5 + 0.5, so 18 goes to toPixel.
int FrameBinEdges::at (double bin) const
{
    return PixelConversion::toPixel (offset + scale * (bin - origin) + 0.5);
}

FrameBinPainter::FrameBinPainter (juce::Image& canvas, int width, int height, bool isVertical,
                                  const ValueColourScale& scale, const FrameBinEdges& binEdges)
    : image (canvas), colours (scale), edges (binEdges), vertical (isVertical), across (isVertical ? width : height),
      along (isVertical ? height : width)
{
    // Without an area pixels stays empty, and fill and drawInto then do nothing.
    if (width <= 0 || height <= 0)
        return;
    // The image is the caller's canvas, held by reference, so one made here lasts to the next
    // paint. It has to be settled before its pixels are opened below.
    if (image.getWidth() != width || image.getHeight() != height)
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    else
        image.clear (image.getBounds());
    pixels.emplace (image, juce::Image::BitmapData::readWrite);
}

const std::vector<FramePixelWalk::BinGroup>& FrameBinPainter::groupsFor (int low, int high, int limit, int lines, int size)
{
    const int key[5] = { low, high, limit, lines, size };
    // The empty check covers the first call, when the zeroed key could match by chance.
    if (groups.empty() || ! std::equal (key, key + 5, groupKey))
    {
        groups = FramePixelWalk::binGroups (low, high, limit, lines, size);
        std::copy (key, key + 5, groupKey);
    }
    return groups;
}

void FrameBinPainter::fill (int d0, int d1, int a0, int a1, juce::Colour colour)
{
    if (! pixels || colour.isTransparent())
        return;

    const int x0 = vertical ? a0 : d0, x1 = vertical ? a1 : d1;
    const int y0 = vertical ? d0 : a0, y1 = vertical ? d1 : a1;
    // The ends may come in either order; the higher one is excluded, so equal ends fill nothing.
    const int left = std::max (std::min (x0, x1), 0), right = std::min (std::max (x0, x1), image.getWidth());
    const int top = std::max (std::min (y0, y1), 0), bottom = std::min (std::max (y0, y1), image.getHeight());

    // Blended as a solid fill blends: a pixel is written by one fill, so laying the image over the
    // view's picture gives what filling the picture itself would.
    const juce::PixelARGB source = colour.getPixelARGB();
    const bool opaque = colour.isOpaque();
    for (int y = top; y < bottom; ++y)
    {
        auto* p = reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (left, y));
        for (int x = left; x < right; ++x, ++p)
        {
            if (opaque)
                *p = source;
            else
                p->blend (source);
        }
    }
}

void FrameBinPainter::drawBands (int p0, int p1, const StridedSamples& bins, int low, int high)
{
    high = std::min (high, bins.size);
    // Band k ends on the edge where band k + 1 starts, so neighbours neither overlap nor leave a
    // gap.
    for (int k = std::max (low, 0); k < high; ++k)
        fill (p0, p1, edges.at (k), edges.at (k + 1.0), colours.colourFor (bins[k]));
}

void FrameBinPainter::drawGroupLines (int p0, int p1, const StridedSamples& bins,
                                      const std::vector<FramePixelWalk::BinGroup>& groups)
{
    for (const auto& group : groups)
    {
        // A group may reach past the frame's bins: with 8 bins, a group of 4 from bin 6 averages
        // bins 6 and 7 and divides by 2.
        const int end = std::min (group.first + group.count, bins.size);
        if (group.first >= end)
            continue;
        double sum = 0.0;
        for (int k = group.first; k < end; ++k)
            sum += bins[k];
        const int at = lineAcross (group.line);
        fill (p0, p1, at, at + 1, colours.colourFor (sum / (end - group.first)));
    }
}

void FrameBinPainter::drawLine (int p0, int p1, int at, double value)
{
    fill (p0, p1, at, at + 1, colours.colourFor (value));
}

void FrameBinPainter::drawInto (juce::Graphics& g) const
{
    if (pixels)
        g.drawImageAt (image, 0, 0);
}
