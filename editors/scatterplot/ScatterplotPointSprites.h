#pragma once
// Draws the scatterplot's unrotated points into a layer image: each distinct point (its size and its
// fill and outline colours) is drawn once, filled and outlined one pixel wide as JUCE draws an ellipse,
// into a small image of its own, which is then blended wherever such a point stands. A point's box
// starts on whole pixels, so the sprite holds the pixels JUCE draws there, but for the anti-aliased
// edges, whose coverage JUCE's own drawing varies a little with the position; blending it composites
// fill and outline in one step rather than two. Many distinct points, or large ones, are drawn
// directly instead.
//
// Blends wait in a queue until something is drawn directly (which must come after them) or the end,
// and are then made band by band of the layer, each band small enough to stay in the cache, every
// point in its turn within a band: the same result as blending them one after the other. A sprite's
// row blends in chunks of a few pixels, each one loop of fixed length over its bytes with JUCE's
// arithmetic, which compilers make vector code: crowded points, drawn over one another several times,
// cost a few vector instructions a pixel and no branch along a row.
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

class ScatterplotPointSprites
{
public:
    /** A sprite waiting to be blended with its top left corner at (x, y). */
    struct Blend
    {
        int sprite, x, y;
    };

    /** Room kept from one drawing to the next, so that a drawing of many points allocates nothing. */
    struct Scratch
    {
        std::vector<Blend> queue;
        std::vector<int> order, starts;
    };

    /** Draws into the layer, which must be a software ARGB image and outlive this, as must the scratch. */
    ScatterplotPointSprites (juce::Image& layer, Scratch& scratch);
    ~ScatterplotPointSprites();

    /** The ellipse in (left, top, w, h), filled, then outlined one pixel wide. */
    void draw (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);

    /** For what is drawn into the layer otherwise (rotated points, markers), after every point so far. */
    juce::Graphics& graphics();

    /** Sprites kept at most, and their largest side. */
    static constexpr int maxSprites = 256;
    static constexpr int maxSide = 64;
    /** Rows of the layer blended together, and the fewest blends that are sorted into such bands. */
    static constexpr int bandRows = 32;
    static constexpr int fewBlends = 64;
    /** Transparent pixels around a point in its sprite, for the outline's half pixel and its smoothing. */
    static constexpr int pad = 2;
    /** Pixels blended together along a row. */
    static constexpr int chunkPixels = 8;

private:
    struct Key
    {
        float w, h;
        uint32_t fill, outline;
        bool operator== (const Key& o) const { return w == o.w && h == o.h && fill == o.fill && outline == o.outline; }
    };

    /** A sprite's rows from their first pixel that is not transparent, in whole chunks: each pixel's
        colour and, for each of its bytes, the share of the byte below that stays (256 less the pixel's
        alpha, in 256ths). A transparent pixel keeps all that is below it and an opaque one none, so
        every pixel of a chunk blends alike, and padding past the sprite's edge changes nothing. */
    struct Sprite
    {
        struct Row
        {
            int x, y, chunks;
            size_t first; // the row's first pixel in colours; its first byte's share is at 4 x first in keep
        };
        int height = 0;
        std::vector<Row> rows;
        std::vector<juce::PixelARGB> colours;
        std::vector<uint16_t> keep;
    };

    /** The sprite of a point, made on first use; -1 when no more may be made. */
    int spriteFor (const Key& key);
    /** A sprite's picture as the rows it blends. */
    static Sprite rowsOf (const juce::Image& image);
    void flush();
    /** Blends a sprite's rows that lie within the layer's rows [fromRow, toRow). */
    void blend (const Sprite& sprite, int x, int y, int fromRow, int toRow);

    juce::Image& layer;
    juce::Graphics direct;
    // A software image's pixels are its own memory: written here and by direct alike.
    juce::Image::BitmapData pixels;
    std::vector<std::pair<Key, Sprite>> sprites;
    int last = -1;
    Scratch& scratch;
};
