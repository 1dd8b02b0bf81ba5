#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** Crowded points of one colour drawn as one. Blends towards one colour compose in any order: a
    pixel ends at that colour with an opacity given by the product of what each blend lets through,
    1 - alpha x cover. So each point adds to a depth per pixel, the sum of -ln (1 - alpha x cover) of
    its fill and of its outline, and each pixel is coloured once at the end: a point costs its rows
    (its inside a run a row, only its rims pixel by pixel), not its area. Walked from the topmost
    point down, the drawing can stop once every pixel is opaque, whatever lies below.

    The picture is the one JUCE makes blending the points one after another but for the eight-bit
    rounding of each blend: each ellipse is the polygon JUCE flattens Path::addEllipse into, a pixel's
    cover the share of it the polygon covers; the outline the ring between the box grown and shrunk
    by half a pixel, as JUCE outlines a circle (an ellipse JUCE strokes, which that comes close to). */
class ScatterplotCoverage
{
public:
    /** Clears the depths of a layer of this size. */
    void start (int width, int height);

    /** Adds an unrotated point as Graphics::fillEllipse (box) and drawEllipse (box, 1) draw it, box
        being (left, top, w, h) in the layer, with these opacities (0 to 1). */
    void add (float left, float top, float w, float h, float fillAlpha, float outlineAlpha);

    /** Every pixel is opaque, whatever is added below. */
    bool opaque() const { return opaqueTiles == (int) tileDepth.size(); }

    /** Writes every pixel of the layer: the colour at the pixel's opacity. */
    void finish (juce::Image& layer, juce::Colour colour) const;

private:
    /** The alpha (0 to 255) of a pixel of this depth. */
    static int alphaOf (float depth);

    /** A corner of a flattened outline, and the slope (x by y) of the piece from it to the next, and
        its inverse (0 where the piece is upright). */
    struct Corner
    {
        float x, y;
        double slope, inverse;
    };
    /** An ellipse's outline as JUCE flattens Path::addEllipse: its left and right chains of corners
        from the top down, and where the rows walked down it have reached along each. */
    struct Outline
    {
        std::vector<Corner> chains[2];
        size_t at[2] = {};
        float top = 0.0f, bottom = 0.0f;

        /** Flattens Path::addEllipse (area), but for the pieces far from a layer this many rows high. */
        void flatten (juce::Rectangle<float> area, int rows);
        /** Visits the pieces of chain c (left 0, right 1) within row y, the rows asked about going
            down: where each crosses the top and the bottom of the part of the row it spans, how high
            that is, and the inverse of its slope. */
        template <typename Visit>
        void piecesIn (int c, int y, Visit&& visit);
        /** Whether the ellipse spans the whole row y. */
        bool spans (int y) const { return ! chains[0].empty() && top <= (float) y && bottom >= (float) (y + 1); }
    };

    /** Row y's pixels [from, to), those the point may reach over tiles not yet opaque. */
    void addRow (int y, int from, int to, float fillDepth, float fillAlpha, float outlineAlpha);
    /** The part of pixels [from, to) of row y from its first tile not yet opaque to its last; false
        where there is none. */
    bool openSpan (int y, int from, int to, int& openFrom, int& openTo) const;
    void addTiles (juce::Rectangle<float> box, float fillDepth);

    int width = 0, height = 0, tilesAcross = 0;
    /** Per pixel, the depth the rims add; per row, width + 1 steps of the depth the insides add. */
    std::vector<float> depth, steps;
    /** Per tile of tileSide x tileSide pixels, the least depth any of its pixels has. */
    std::vector<float> tileDepth;
    int opaqueTiles = 0;
    /** A bit per tile not yet opaque, wordsAcross words a row of tiles. */
    std::vector<uint64_t> open;
    int wordsAcross = 0;
    /** The outer, the filled and the inner outline of the point being added, and their centre. */
    Outline outlines[3];
    double centreX = 0.0;
    /** Of a row, each outline's share of its rims' pixels, and the steps of its share summed along
        the row; all 0 between rows. */
    std::vector<float> cover[3], coverSteps[3];
};
