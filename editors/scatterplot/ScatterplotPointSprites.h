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
// point in its turn within a band: the same result as blending them one after the other.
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

private:
    struct Key
    {
        float w, h;
        uint32_t fill, outline;
        bool operator== (const Key& o) const { return w == o.w && h == o.h && fill == o.fill && outline == o.outline; }
    };

    /** A sprite's pixels that are not transparent, as runs along its rows, each all opaque or all not,
        so that an opaque run is copied and only the others are blended, without a test per pixel. */
    struct Sprite
    {
        struct Run
        {
            int x, y, length;
            size_t first; // into colours
            bool opaque;
        };
        int width = 0, height = 0;
        std::vector<Run> runs;
        std::vector<juce::PixelARGB> colours;
    };

    /** The sprite of a point, made on first use; -1 when no more may be made. */
    int spriteFor (const Key& key);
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
