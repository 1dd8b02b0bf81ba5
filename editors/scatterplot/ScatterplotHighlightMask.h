#pragma once
// The highlights of a large selection, composed into one coverage mask and blended over the picture
// once. A highlight is a half-transparent ellipse with a ring around it, all in one colour; JUCE
// draws it once for each size, rounded to a quarter pixel, into a shape of its own, and the shape's
// coverage is laid over the mask as JUCE lays one blend over another (a + below x (256 - a) / 256),
// so highlights over one another darken as if drawn one by one. The mask is kept in tiles; once a
// tile is covered whole, nothing later changes it and later highlights skip it: crowded highlights
// cost what is left to cover. The picture differs from each highlight drawn by JUCE at the edges of
// the highlights only (where the quarter pixel moves them) and by JUCE's rounding.
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class ScatterplotHighlightMask
{
    /** A highlight's coverage, one byte a pixel, with its top left corner relative to its centre. */
    struct Shape
    {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> cover;
        /** Each row's pixels [from, to) that cover anything. */
        std::vector<std::pair<int, int>> spans;
    };

public:
    /** A highlight in sight: its centre's pixel, its size and its turn. */
    struct Highlight
    {
        juce::Point<int> centre;
        juce::Point<double> size;
        double angle;
    };

    /** Kept from one drawing to the next: the shapes made, the mask and the picture it becomes, and
        the highlights in sight, whose room a large selection would otherwise allocate at each paint. */
    struct Scratch
    {
        std::vector<Highlight> shown;
        std::vector<Shape> shapes;
        std::unordered_map<uint64_t, int> shapeIndex;
        juce::Colour colour;
        std::vector<uint8_t> mask, tileLeft;
        /** A bit a tile, a row of words a row of tiles: whether the tile has pixels left to cover. */
        std::vector<uint64_t> tileOpen;
        juce::Image layer;
    };

    /** A mask over a view of the given size, for highlights of the colour. */
    ScatterplotHighlightMask (Scratch& scratch, int width, int height, juce::Colour colour);

    /** Lays the highlight of an unrotated point centred on the pixel, of size w by h: false when it is too
        large for a shape (or no more shapes may be made), to be drawn one by one instead. */
    bool add (juce::Point<int> centre, double w, double h);

    /** Blends the mask into the context, in the colour, with its corner at the context's origin. */
    void drawInto (juce::Graphics& g);

    /** One highlight drawn by JUCE, in the context's colour, as a selection of few points is drawn. */
    static void drawOne (juce::Graphics& g, juce::Rectangle<float> box);

    /** Highlights in sight past which a selection is drawn through a mask. */
    static constexpr int crowded = 1000;
    /** A shape's largest side, and the shapes kept at most. */
    static constexpr int maxSide = 256;
    static constexpr int maxShapes = 4096;
    /** The side of the tiles whose pixels left to cover are counted. */
    static constexpr int tileSide = 8;

private:
    /** The shape of a size in quarter pixels, made on first use; -1 when no more may be made. */
    int shapeFor (int quarterWidth, int quarterHeight);
    Shape shapeOf (int quarterWidth, int quarterHeight) const;
    /** Whether every tile the rectangle touches is covered whole. */
    bool isCovered (int left, int top, int right, int bottom) const;
    void lay (const Shape& shape, int left, int top);
    /** Counts a pixel of the tile at (x, y) covered whole. */
    void coverPixel (int x, int y);

    Scratch& scratch;
    int width, height, tilesAcross, wordsAcross;
    juce::Rectangle<int> touched;
};
