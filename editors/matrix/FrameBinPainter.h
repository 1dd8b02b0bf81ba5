#pragma once
// Frames of bins as colours, for the sonogram and pixels views: one frame (a sonogram frame, a
// matrix column of cells) spans a run of pixels along the domain; across it each bin is a band
// between its two edges, or, where the bins outnumber the pixels, each one-pixel line shows the mean
// of a group of bins (FramePixelWalk::binGroups). The views work out which frame goes where; the
// painter only fills.
//
// A picture of many frames is tens of thousands of one-pixel fills, too many for Graphics calls to
// stay within a frame's time, so the painter fills its own image of the view pixel by pixel, blending
// as a solid fill does, and lays that over the view's picture at the end. Every fill is clipped to the
// view first.
#include "framework/FramePixelWalk.h"
#include "framework/StridedSamples.h"
#include "framework/ValueColourScale.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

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
    /** Fills `canvas`, which the view keeps from paint to paint: it is cleared, or made anew when it
        does not have the view's size. */
    FrameBinPainter (juce::Image& canvas, int width, int height, bool vertical, const ValueColourScale& colours,
                     const FrameBinEdges& edges);

    /** Bins low .. high - 1 of a frame, each a band between its edges, along the domain from p0 to p1. */
    void drawBands (int p0, int p1, const StridedSamples& bins, int low, int high);
    /** One line a group, in the colour of the mean of its bins, along the domain from p0 to p1. */
    void drawGroupLines (int p0, int p1, const StridedSamples& bins, const std::vector<FramePixelWalk::BinGroup>& groups);
    /** FramePixelWalk::binGroups, kept while the frames of a paint ask for the same groups. */
    const std::vector<FramePixelWalk::BinGroup>& groupsFor (int low, int high, int limit, int lines, int size);
    /** Whether anything drawn from p0 to p1 along the domain would reach the view. */
    bool spanShows (int p0, int p1) const { return p0 != p1 && juce::jmax (p0, p1) > 0 && juce::jmin (p0, p1) < along; }
    /** A one-pixel line in the colour of a value at a pixel across the view, from p0 to p1. */
    void drawLine (int p0, int p1, int across, double value);
    /** The area between two domain pixels and two pixels across, either way round. */
    void fill (int d0, int d1, int a0, int a1, juce::Colour colour);

    /** Lays what was filled over the view's picture. */
    void drawInto (juce::Graphics& g) const;

    /** The pixel across the view of line n of the group lines: from the edge of the lowest bins. */
    int lineAcross (int n) const { return vertical ? n : across - 1 - n; }
    int extentAcross() const { return across; }

private:
    juce::Image& image;
    /** None for a view without pixels. */
    std::optional<juce::Image::BitmapData> pixels;
    const ValueColourScale& colours;
    FrameBinEdges edges;
    bool vertical;
    int across, along;
    std::vector<FramePixelWalk::BinGroup> groups;
    int groupKey[5] {};
};
