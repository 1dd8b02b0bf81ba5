#pragma once
// Frames of bins as colours, for the sonogram and pixels views: one frame (a sonogram frame, a
// matrix column of cells) spans a run of pixels along the domain; across it each bin is a band
// between its two edges, or, where the bins outnumber the pixels, each one-pixel line shows the mean
// of the bins that start in it (FramePixelWalk::binLines) or of a group of bins
// (FramePixelWalk::binGroups). The views work out which frame goes where; the
// painter only fills.
//
// A picture of many frames is hundreds of thousands of one-pixel fills, too many for Graphics calls
// to stay within a frame's time, so the painter fills its own image of the view pixel by pixel,
// blending as a solid fill does, and lays that over the view's picture at the end. Every fill is
// clipped to the view first. A colour per pixel is as costly: rainbow colours come from a table of
// the rainbow's pixels, which the view keeps with the image.
#include "framework/FramePixelWalk.h"
#include "framework/RainbowPixels.h"
#include "framework/StridedSamples.h"
#include "framework/ValueColourScale.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

/** What a view keeps for its frame painter from paint to paint: the image the painter fills, and the
    rainbow's pixels for the view's alpha. */
struct FrameBinCanvas
{
    juce::Image image;
    std::unique_ptr<RainbowPixels> rainbow;
};

/** Where the edge of bin k lies across the view: offset + scale * (k - origin), rounded half up. */
struct FrameBinEdges
{
    double origin = 0.0;
    double scale = 1.0;
    double offset = 0.0;

    int at (double bin) const;
};

class FrameBinPainter
{
public:
    /** Fills the canvas's image: it is cleared, or made anew when it does not have the view's size;
        the rainbow's pixels are made anew when the scale's alpha is not theirs. */
    FrameBinPainter (FrameBinCanvas& canvas, int width, int height, bool vertical, const ValueColourScale& colours,
                     const FrameBinEdges& edges);

    /** Bins low .. high - 1 of a frame, each a band between its edges, along the domain from p0 to p1. */
    void drawBands (int p0, int p1, const StridedSamples& bins, int low, int high);
    /** One line a group, in the colour of the mean of its bins, along the domain from p0 to p1. */
    void drawGroupLines (int p0, int p1, const StridedSamples& bins, const std::vector<FramePixelWalk::BinGroup>& groups);
    /** FramePixelWalk::binGroups, kept while the frames of a paint ask for the same groups. */
    const std::vector<FramePixelWalk::BinGroup>& groupsFor (int low, int high, int limit, int lines, int size);
    /** FramePixelWalk::binLines of bins low .. high - 1 (cut at limit) by where the edges place them,
        kept while the frames of a paint ask for the same bins. */
    const std::vector<FramePixelWalk::BinGroup>& linesFor (int low, int high, int limit);
    /** The pixels a bin spans across the view. */
    double pixelsPerBin() const { return std::abs (edges.scale); }
    /** Whether anything drawn from p0 to p1 along the domain would reach the view. */
    bool spanShows (int p0, int p1) const { return p0 != p1 && juce::jmax (p0, p1) > 0 && juce::jmin (p0, p1) < along; }
    /** A one-pixel line in the colour of a value at a pixel across the view, from p0 to p1. */
    void drawLine (int p0, int p1, int across, double value);

    /** Lays what was filled over the view's picture. */
    void drawInto (juce::Graphics& g) const;

    /** The pixel across the view of line n of the group lines: from the edge of the lowest bins. */
    int lineAcross (int n) const { return vertical ? n : across - 1 - n; }
    int extentAcross() const { return across; }

private:
    /** The area between two domain pixels and two pixels across, either way round. */
    void fill (int d0, int d1, int a0, int a1, juce::PixelARGB source);
    /** The one pixel at a domain pixel and a pixel across: most fills of a picture of many frames. */
    void plot (int d, int a, juce::PixelARGB source)
    {
        if (pixels && d >= 0 && d < along && a >= 0 && a < across)
            put (vertical ? *pixelAt (a, d) : *pixelAt (d, a), source);
    }
    juce::PixelARGB* pixelAt (int x, int y) const
    {
        return reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (x, y));
    }
    /** Blended as a solid fill blends: a pixel is written by one fill, so laying the image over the
        view's picture gives what filling the picture itself would. */
    static void put (juce::PixelARGB& pixel, juce::PixelARGB source)
    {
        if (source.getAlpha() == 0xff)
            pixel = source;
        else if (source.getAlpha() != 0)
            pixel.blend (source);
    }
    juce::PixelARGB pixelFor (double value) const { return colours.pixelFor (value, rainbow); }

    juce::Image& image;
    /** None for a view without pixels. */
    std::optional<juce::Image::BitmapData> pixels;
    const ValueColourScale& colours;
    const RainbowPixels* rainbow = nullptr;
    FrameBinEdges edges;
    bool vertical;
    int across, along;
    std::vector<FramePixelWalk::BinGroup> groups;
    int groupKey[5] {};
    std::vector<FramePixelWalk::BinGroup> lines;
    int lineKey[3] {};
};
