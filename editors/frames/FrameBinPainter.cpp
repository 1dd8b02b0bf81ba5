/*
 * A painter is built for one paint: the constructor readies the canvas image, the draw methods
 * turn bin values into colours and write them through fill or plot, and drawInto lays the result
 * over the view. Positions are given as domain and across pixels, and only fill and plot turn them
 * into x and y. Group lists are cached in the painter, so they last no longer than it does.
 */
#include "editors/frames/FrameBinPainter.h"

#include "framework/PixelConversion.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Bins first .. end - 1 added up in order; a frame of adjacent bins (a sonogram's) is walked by
    address. */
double sumOf (const StridedSamples& bins, int first, int end)
{
    double sum = 0.0;
    // Operator [] handles wrapping and strides; the pointer walk below is valid only for adjacent
    // values.
    if (bins.isRing() || bins.stride != 1)
    {
        for (int k = first; k < end; ++k)
            sum += bins[k];
        return sum;
    }
    // The loop stops on equality, so first must not exceed end; drawGroupLines skips empty groups
    // before calling.
    for (const float *p = bins.values + first, *stop = bins.values + end; p != stop; ++p)
        sum += *p;
    return sum;
}
} // namespace

int FrameBinEdges::at (double bin) const
{
    return PixelConversion::toPixel (offset + scale * (bin - origin) + 0.5);
}

// The image and the colour scale are held by reference and must outlive the painter; the edges are
// copied.
FrameBinPainter::FrameBinPainter (FrameBinCanvas& canvas, int width, int height, bool isVertical,
                                  const ValueColourScale& scale, const FrameBinEdges& binEdges)
    : image (canvas.image), colours (scale), edges (binEdges), vertical (isVertical), across (isVertical ? width : height),
      along (isVertical ? height : width)
{
    const auto& p = scale.getParameters();
    if (p.mode == ValueColourScale::Mode::rainbow)
    {
        if (canvas.rainbow == nullptr || canvas.rainbow->getAlpha() != p.alpha)
            canvas.rainbow = std::make_unique<RainbowPixels> (p.alpha);
        rainbow = canvas.rainbow.get();
    }
    // Without pixels, fill, plot and drawInto do nothing.
    if (width <= 0 || height <= 0)
        return;
    // Fills blend into what is there, so a reused image must start transparent or the last paint
    // would show through. The ARGB format is what lets pixelAt treat the memory as PixelARGB.
    if (image.getWidth() != width || image.getHeight() != height)
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    else
        image.clear (image.getBounds());
    pixels.emplace (image, juce::Image::BitmapData::readWrite);
}

const std::vector<FramePixelWalk::BinGroup>& FrameBinPainter::groupsFor (int low, int high, int limit, int lines, int size)
{
    // The returned reference holds until a call with another key replaces the list.
    const int key[5] = { low, high, limit, lines, size };
    if (groups.empty() || ! std::equal (key, key + 5, groupKey))
    {
        groups = FramePixelWalk::binGroups (low, high, limit, lines, size);
        std::copy (key, key + 5, groupKey);
    }
    return groups;
}

const std::vector<FramePixelWalk::BinGroup>& FrameBinPainter::linesFor (int low, int high, int limit)
{
    // Origin, scale and across also shape the result but stay fixed for the painter's life, so the
    // key omits them.
    const int key[3] = { low, high, limit };
    if (lines.empty() || ! std::equal (key, key + 3, lineKey))
    {
        lines = FramePixelWalk::binLines (edges.origin, pixelsPerBin(), low, high, limit, across);
        std::copy (key, key + 3, lineKey);
    }
    return lines;
}

void FrameBinPainter::fill (int d0, int d1, int a0, int a1, juce::PixelARGB source)
{
    if (! pixels || source.getAlpha() == 0)
        return;

    // The ends may come in either order, as when a negative scale makes edges fall: 88 and 84 fill
    // pixels 84 to 87.
    const int x0 = vertical ? a0 : d0, x1 = vertical ? a1 : d1;
    const int y0 = vertical ? d0 : a0, y1 = vertical ? d1 : a1;
    const int left = std::max (std::min (x0, x1), 0), right = std::min (std::max (x0, x1), image.getWidth());
    const int top = std::max (std::min (y0, y1), 0), bottom = std::min (std::max (y0, y1), image.getHeight());

    for (int y = top; y < bottom; ++y)
    {
        auto* p = pixelAt (left, y);
        for (int x = left; x < right; ++x, ++p)
            put (*p, source);
    }
}

void FrameBinPainter::drawBands (int p0, int p1, const StridedSamples& bins, int low, int high)
{
    high = std::min (high, bins.size);
    // Neighbours share an edge, so bands meet without overlap, and a bin whose edges round to the
    // same pixel draws nothing.
    for (int k = std::max (low, 0); k < high; ++k)
        fill (p0, p1, edges.at (k), edges.at (k + 1.0), pixelFor (bins[k]));
}

void FrameBinPainter::drawGroupLines (int p0, int p1, const StridedSamples& bins,
                                      const std::vector<FramePixelWalk::BinGroup>& groups)
{
    for (const auto& group : groups)
    {
        const int end = std::min (group.first + group.count, bins.size);
        if (group.first >= end)
            continue;
        const int at = lineAcross (group.line);
        // The mean divides by the bins present: a group of 4 from bin 8 in a frame of 10 averages
        // 2.
        const auto pixel = pixelFor (sumOf (bins, group.first, end) / (end - group.first));
        if (p1 - p0 == 1)
            plot (p0, at, pixel);
        else
            fill (p0, p1, at, at + 1, pixel);
    }
}

void FrameBinPainter::drawLine (int p0, int p1, int at, double value)
{
    fill (p0, p1, at, at + 1, pixelFor (value));
}

void FrameBinPainter::drawInto (juce::Graphics& g) const
{
    // Untouched pixels are still transparent, so the view's picture stays visible there.
    if (pixels)
        g.drawImageAt (image, 0, 0);
}
