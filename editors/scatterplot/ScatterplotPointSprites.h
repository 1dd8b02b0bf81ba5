#pragma once
// Draws the scatterplot's unrotated points into a layer image: each distinct point (its size and its
// fill and outline colours) is drawn once, filled and outlined one pixel wide as JUCE draws an ellipse,
// into a small image of its own, which is then blended wherever such a point stands. A point's box
// starts on whole pixels, so the sprite holds the pixels JUCE draws there, but for the anti-aliased
// edges, whose coverage JUCE's own drawing varies a little with the position; blending it composites
// fill and outline in one step rather than two.
//
// A drawing of many looks (more distinct points than there may be sprites, as where columns drive the
// size and the colours) draws every point through a mask of its shape instead: how much of each pixel
// the fill and the outline cover, for its size rounded to a quarter pixel, tinted with the point's
// colours as it is blended (small ones, which many points share, tinted once into sprites that keep
// the mask's rows, and found again through a slot of the colours as given); so are
// points too large for a sprite, and those past the sprites a drawing
// may make. Sprites and masks are kept in the scratch from one drawing to the next, while they are used.
//
// Blends wait in a queue until something is drawn directly (which must come after them) or the end,
// and are then made one after the other. Where they make
// the layer's pixels opaque more than twice over, they are first walked from the last to the first: of
// each row of a blend only the pixels from the first to the last that no later blend makes opaque
// are blended (what a later opaque pixel covers changes nothing that stays), so crowded points cost
// what shows of them. A sprite's row blends in chunks of a few pixels with JUCE's arithmetic, two pixels
// a vector register (four where the processor has 256-bit vectors): crowded points, drawn over one
// another several times, cost a few vector instructions a pixel and no branch along a row.
//
// Points may instead be offered from the topmost down (the last drawn first): each point's spans are
// then found as it comes, against a bit a pixel of what those above it cover, so a point they hide
// whole tiles of is passed by before its look is worked out (a point of many looks is looked at
// through its mask, and its tint looked for only where it shows), and once the whole layer is covered
// nothing below is looked at; the spans are blended at the end, each carrying the colours it blends.
// A point too large for a mask is then looked at through the rows its ellipse could reach, and where
// something of it shows, through the steps JUCE would take to draw it (ScatterplotEllipseSteps), kept
// where it shows: points as large as the view, crowded, cost what shows of them.
//
// Translucent points hide nothing, but every blend a point of one look makes (its fill or outline at
// some coverage, or the one over the other) is a fixed function of a pixel's bytes, and some byte
// values may be left as they are by all of them (for a black look, black made opaque): a pixel there
// has settled, and no later point of the look changes it, in any number or order. Drawn in order,
// points of such a look too large for a sprite are drawn over the pixels not settled (through JUCE's
// steps, or their masks' rows), inside the fill over those its whole coverage could still change, and
// a point over settled pixels only is passed by at once; anything else drawn starts the settling over.
// A point drawn directly blends only the fill or the outline at a time, which may leave pixels that
// their one over the other changes (translucent black, say, near opaque): it passes those by too, and
// its fill and its outline are made apart, each over the lines where a pixel it could reach has a
// least changing alpha its own reaches (the outline's within a few pixels of the edge). A mask, or a
// sprite tinted from one, whose most alpha reaches no block's least is passed by; otherwise each rim
// blends from its first pixel whose least changing alpha its blend reaches to its last.
#include "editors/scatterplot/ScatterplotEllipseSteps.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class ScatterplotPointSprites
{
public:
    /** What a point looks like, all that its sprite depends on; tinted for a sprite made from a mask. */
    struct Key
    {
        float w, h;
        uint32_t fill, outline;
        bool tinted = false;
        bool operator== (const Key& o) const
        {
            return w == o.w && h == o.h && fill == o.fill && outline == o.outline && tinted == o.tinted;
        }
        struct Hash
        {
            size_t operator() (const Key& k) const;
        };
    };

private:
    /** Pixels [x, x + length) of row y that are opaque: whatever was below them is replaced. */
    struct Run
    {
        int y, x, length;
    };

    /** A sprite's rows from their first pixel that is not transparent, in whole chunks of colours
        (premultiplied). A transparent pixel keeps all that is below it and an opaque one none, so
        every pixel of a chunk blends alike, and padding past the sprite's edge changes nothing. */
    struct Sprite
    {
        struct Row
        {
            int x, y, chunks;
            size_t first; // the row's first pixel in colours
            int shown;    // pixels from x to the row's last that is not transparent
        };
        int width = 0, height = 0;
        std::vector<Row> rows;
        std::vector<juce::PixelARGB> colours;
        std::vector<Run> opaque;
        int opaquePixels = 0;
        int used = 0; // the drawing that last used it
    };

    /** A shape's rows from their first pixel that either covers, with the coverage of its fill and of
        its outline there, and the runs each covers whole. */
    struct Mask
    {
        struct Row
        {
            int x, y, shown;
            size_t first;       // the row's first pixel in the coverages
            size_t tintedFirst; // and in the colours of a sprite tinted from the mask
            int inside = 0, insideEnd = 0; // the pixels from x the fill covers whole and the outline not at all
        };
        int width = 0, height = 0;
        std::vector<Row> rows;
        std::vector<uint8_t> fillCover, outlineCover;
        std::vector<Run> fillWhole, outlineWhole;
        int fillWholePixels = 0, outlineWholePixels = 0;
        int used = 0;
        bool insidesFound = false; // each row's inside, found once a drawing settling needs it
        /** The pairs of the fill's and the outline's coverage that no other pixel's pair exceeds in both
            (found with the insides): the most alpha a look blends is at one of them. */
        std::vector<std::pair<uint8_t, uint8_t>> coverFront;
        /** That most alpha for the look of the colours (premultiplied) last settled through the mask, and
            the alpha each of its pixels blends (laid out as the coverages). */
        uint64_t lookAlphaOf = 0;
        int lookAlphaMost = 0;
        std::vector<uint8_t> lookAlphas;
        bool lookAlphaFound = false;
    };

public:
    /** A sprite (or, with mask set, a mask tinted with the colours) to be blended with its top left
        corner at (x, y). */
    struct Blend
    {
        int sprite, x, y;
        bool mask = false;
        juce::PixelARGB fill {}, outline {};
        /** For a sprite tinted from a mask, that mask, whose rows it shares (as few as maxMasks). */
        int16_t tintedFrom = -1;
    };

    /** The pixels of the layer's line that one row of a queued blend (row in its sprite's or mask's
        rows) changes and no later blend makes opaque, widened to the chunk they begin in: count pixels
        from x. A sprite's row carries its colours from there, so that blending reads nothing else. */
    struct Span
    {
        const juce::PixelARGB* colours; // nullptr for a mask's row
        int blend, row, line, x, count;
    };

    /** Room kept from one drawing to the next, so that a drawing of many points allocates nothing,
        and the sprites and masks the last drawing used. */
    struct Scratch
    {
        std::vector<Blend> queue;
        std::vector<Span> spans;
        /** A bit a pixel of the layer, coverWords words a line, with its tiles counted. */
        struct Cover
        {
            std::vector<uint64_t> covered;
            int coverWords = 0;
            /** For each tile of tileSide square, how many of its pixels are covered, and how many it has. */
            std::vector<uint8_t> tileCovered, tilePixels;
            /** The tiles wholly covered: how many, and a bit for each, tileWords words a row of tiles. */
            int tilesWhole = 0;
            std::vector<uint64_t> tileWholeBits;
            int tileWords = 0;
        };
        /** Whether a later blend covers a pixel with an opaque one. */
        Cover opaqueCover;
        /** Drawn in order, the pixels that every blend a point of the look being settled could make
            leaves as they are (settling.look), and how each of a pixel's bytes may be for that. */
        Cover settledCover;
        /** The pixels that every blend of a point of the look drawn directly (its fill or its outline at
            some coverage, never the one over the other) leaves as they are: a superset of the settled
            ones, kept only where the blends one over the other cannot take a pixel out of it. */
        Cover directSettledCover;
        /** The pixels that the fill covering them whole leaves as they are (the settled ones among them). */
        Cover insideSettledCover;
        /** For each pixel of the layer, the least alpha of a blend of the look that may change it (0 where
            not worked out since the settling started): a mask's pixel blending less leaves it. */
        std::vector<uint8_t> changedFrom;
        /** The least of changedFrom over each block of blockLines lines by 64 pixels (or less: lowered as
            its pixels are marked), and whether it is to be worked out again (changedFrom there changed since). */
        std::vector<uint8_t> blockLeast, blockStale;
        /** The least of blockLeast over the layer (-1 while not worked out since a pixel was last marked), and
            how many boxes have been asked about since. */
        int layerLeast = -1, leastAsked = 0;
        struct Settling
        {
            bool active = false;
            uint32_t fill = 0, outline = 0; // as given
            bool known = false, possible = false;
            /** For each byte of a pixel in memory and each value, whether it stays (whole), whether
                the fill covering the pixel whole leaves it (inside), and whether the blends of a point
                drawn directly leave it (direct). */
            static constexpr uint8_t whole = 1, inside = 2, direct = 4;
            uint8_t stays[4][256] {};
            /** For each byte of a pixel in memory and each value, the least alpha of a blend of the
                look that changes it (255 where none does, or one of alpha 255 alone). */
            uint8_t changedFrom[4][256] {};
            /** Both for each byte and value, the least changing alpha above the flags, read at once. */
            uint16_t both[4][256] {};
            /** Whether the direct blends leave the same values as every blend (the settled pixels then
                kept once). */
            bool directSame = false;
            /** The most alpha of any blend of the look. */
            int mostAlpha = 255;
        } settling;
        /** A bit for each size in quarter pixels a mask may have, and how many are set. */
        std::vector<uint64_t> sizesSeen;
        int sizesCounted = 0;
        std::vector<std::pair<Key, Sprite>> sprites;
        std::unordered_map<Key, int, Key::Hash> spriteIndex;
        /** For each slot of a look's hash, the sprite last found there, -1 for none. */
        static constexpr size_t recentSlots = 4096;
        std::vector<int> recentSprites;
        /** For each slot of a mask's size, the mask last found there, -1 for none (as many slots). */
        std::vector<int> recentMasks;
        /** For each slot of a look's hash, the tinted sprite last found there for a mask and two colours
            (as they are given, before they are premultiplied), in this drawing. */
        struct Tint
        {
            uint32_t fill = 0, outline = 0;
            int mask = -1, sprite = -1;
            const juce::PixelARGB* colours = nullptr; // the sprite's
        };
        static constexpr size_t tintSlots = 4096;
        std::vector<Tint> tints;
        std::vector<std::pair<uint64_t, Mask>> masks;
        std::unordered_map<uint64_t, int> maskIndex;
        /** A mask's row tinted, as a sprite's row is kept. */
        std::vector<juce::PixelARGB> tintColours;
        /** What shows of the points too large for masks offered from the top, and the runs one makes opaque. */
        ScatterplotEllipseSteps large;
        /** The lines where a point drawn directly may change something, its fill's and its outline's. */
        std::vector<ScatterplotEllipseSteps::Lines> fillLines, outlineLines;
        /** Of each line of the layer, whether it is one of those (fill or outline, a bit each) rather than
            a line between two of them that shares their edge table; clear but while a point is drawn. */
        std::vector<uint8_t> lineMarks;
        std::vector<ScatterplotEllipseSteps::Run> largeOpaque;
        int drawing = 0, spritesUsed = 0, masksUsed = 0, tintedMade = 0;
    };

    /** Draws into the layer, which must be a software ARGB image and outlive this, as must the scratch;
        with manyLooks, every point through a mask. */
    ScatterplotPointSprites (juce::Image& layer, Scratch& scratch, bool manyLooks = false);
    ~ScatterplotPointSprites();

    /** The ellipse in (left, top, w, h), filled, then outlined one pixel wide. */
    void draw (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);

    /** The ellipse of the last draw again, with its box's corner at (left, top). */
    void drawAgain (int left, int top);

    /** For what is drawn into the layer otherwise (rotated points, markers), after every point so far. */
    juce::Graphics& graphics();

    /** Points offered from the topmost down from now on, with manyLooks as the constructor's. */
    void startFromTop (bool manyLooks);
    /** Whether the points offered so far hide whatever a point of this size, its box's corner at
        (left, top), could draw; such a point counts as hidden. */
    bool isHidden (int left, int top, float w, float h);
    /** A point under those offered so far, passed by where they hide it; false, adding nothing, for one
        not hidden that would be drawn directly (which must come in order). */
    bool drawUnder (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);
    /** Counts a point's size among those its masks could take: false once there are more than maxMasks,
        when the order the points come in chooses which are drawn directly. */
    bool countSize (float w, float h);
    /** Drops what was offered from the top: points are drawn in order again, with manyLooks as the
        constructor's. */
    void startInOrder (bool manyLooks);
    /** Blends what waits, as the destructor does. */
    void finish() { flush(); }
    /** The points found hidden since the drawing started, once finished (in order, only where crowded
        points were looked through). */
    int hiddenCount() const { return hidden; }
    /** The pixels of the boxes of the points drawn directly since the drawing started in order, within
        the layer. */
    int64_t directPixels() const { return directArea; }
    /** The pixels changed by the translucent points drawn in order over the pixels not settled, since
        the drawing started in order (not counted among directPixels: they cost what has not settled). */
    int64_t settlingPixels() const { return settlingArea; }

    /** Drawn in order, whether no point of these colours (as given) could change a pixel of the layer
        now, whatever its size and place: each pixel left as it is by every blend of the look. */
    bool settledFor (juce::Colour fill, juce::Colour outline) const;

    /** Drawn in order through masks with nothing waiting, whether no point of these colours (as given)
        drawn directly could change a pixel of the layer now: then passesSettled tells, size by size,
        which points of the look change nothing. */
    bool settledForDirect (juce::Colour fill, juce::Colour outline) const;
    /** With settledForDirect true for the colours, whether a point of this size and these colours
        (premultiplied) would change nothing now: drawn directly, or through a mask already made and
        blended with the look whose most alpha is below the layer's least (false for a mask not made,
        which is not made here). */
    bool passesSettled (float w, float h, juce::PixelARGB fill, juce::PixelARGB outline) const;

    /** Whether rows blend through the processor's 256-bit vectors where it has them (as they do unless
        told otherwise), or 128 bits at a time; gives the setting before. */
    static bool blendWide (bool wide);

    /** Sprites a drawing uses at most, and their largest side. */
    static constexpr int maxSprites = 256;
    static constexpr int maxSide = 64;
    /** Masks a drawing uses at most, and their largest side: larger points are drawn directly. */
    static constexpr int maxMasks = 2048;
    static constexpr int maxMaskSide = 256;
    /** Small masks, whose looks many points may share, are tinted into sprites: a drawing makes new ones
        of this many pixels at most, so that looks no two points share cost little. */
    static constexpr int tintedPixelsMade = 1 << 18;
    static constexpr int maxTintedSide = 16;
    /** Transparent pixels around a point in its sprite, for the outline's half pixel and its smoothing. */
    static constexpr int pad = 2;
    /** What the points too large for masks offered from the top may leave to blend, in layers of the
        layer's pixels: past it (translucent points, which hide nothing) they are refused. */
    static constexpr int largeLayers = 8;
    /** The side of the tiles whose covered pixels are counted. */
    static constexpr int tileSide = 8;
    /** Pixels blended together along a row. */
    static constexpr int chunkPixels = 8;

private:
    /** The side of the box of whatever draws a point of this side from pad before its corner: a mask's
        side, rounded to a quarter pixel, may reach a pixel further than the sprite's. */
    static int reach (float side) { return (int) std::ceil (side) + 2 * pad + 1; }
    /** The whole chunks a row of this many pixels blends in. */
    static int chunksOf (int pixels) { return (pixels + chunkPixels - 1) / chunkPixels; }
    /** Works out how a point of this look is drawn, for drawAgain. */
    void resolve (float w, float h, juce::Colour fill, juce::Colour outline);
    /** The sprite of a look already made, -1 for none. */
    int findSprite (const Key& key);
    static size_t recentSlot (const Key& key);
    int addSprite (const Key& key, Sprite sprite);
    /** The sprite of a point, made on first use; -1 when no more may be made. */
    int spriteFor (const Key& key);
    /** The mask of a size rounded to a quarter pixel, made on first use; -1 when no more may be made. */
    int maskFor (float w, float h);
    /** The mask already made for a size's key, -1 for none; nothing is made or remembered. */
    int madeMask (uint64_t key) const;
    /** The slot of recentMasks a size's key takes. */
    static size_t recentSlot (uint64_t key) { return (size_t) ((key * 0x9E3779B97F4A7C15ull) >> 52); }
    /** A sprite's picture as the rows it blends. */
    static Sprite rowsOf (const juce::Image& image);
    static Mask maskOf (float w, float h);
    /** The sprite of a small mask tinted, made on first use; -1 for a large mask or when no more may be made. */
    int tintedFor (int mask, juce::PixelARGB fill, juce::PixelARGB outline);
    /** Whether a mask is small enough to be tinted into sprites. */
    bool isTintable (int mask) const
    {
        const auto quarters = scratch.masks[(size_t) mask].first;
        return (quarters >> 32) <= 4 * maxTintedSide && (quarters & 0xffffffffu) <= 4 * maxTintedSide;
    }
    /** tintedFor the colours premultiplied, remembered for the colours as given; nullptr for none. */
    const Scratch::Tint* tintedLook (int mask, juce::Colour fill, juce::Colour outline);
    /** Drops what the last drawing did not use, so that the tables hold what is drawn now. */
    void keepUsed();
    void drawDirectly (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);
    /** Whether points of these colours are translucent and leave some pixels settled. */
    bool maySettle (juce::Colour fill, juce::Colour outline);
    /** Whether a point of these colours drawn in order is drawn through the settled pixels: translucent,
        with pixels that its blends leave as they are (worked out once for the colours). */
    bool settles (juce::Colour fill, juce::Colour outline);
    /** Works out which bytes of a pixel every blend of a point of these colours leaves as they are. */
    static void workOutSettling (Scratch::Settling& settling, juce::Colour fill, juce::Colour outline);
    /** drawDirectly over the pixels not settled, those it leaves settled then marked. */
    void drawSettling (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);
    /** Whether every pixel of the layer a blend could change is settled. */
    bool blendSettled (const Blend& b);
    /** Whether a blend of the look being settled through this mask (or a sprite tinted from it), for the
        colours of the last draw, may change no pixel of the layer whatever its place. */
    bool maskPassesLayer (int maskIndex) const;
    /** The same for the look of these colours premultiplied. */
    bool maskPassesLayer (int maskIndex, juce::PixelARGB fill, juce::PixelARGB outline) const;
    /** A mask's blend of the look being settled, made now over the pixels it may change: inside the
        fill, those not settled inside; elsewhere, those not settled. */
    void blendMaskSettling (const Blend& b);
    static void findInsides (Mask& mask);
    /** Marks which of pixels [from, to) of a line are settled, and tells again which are settled inside. */
    void markSettled (int line, int from, int to);
    /** Whether every pixel of a box within the layer has a least changing alpha past limit. */
    bool leastPast (int left, int top, int right, int bottom, int limit);
    /** A block's least, worked out again where its pixels changed since. */
    int blockLeastOf (size_t block);
    /** Boxes asked about with no pixel marked between them before the layer's least is worked out. */
    static constexpr int layerLeastAfter = 64;
    static constexpr int blockLines = 8;
    int blocksAcross() const { return (layerWidth + 63) / 64; }
    /** markSettled over the pixels a blend may have changed. */
    void markSettledUnder (const Blend& b);
    void flush();
    int heightOf (const Blend& b) const;
    /** Asks for the layer's pixels a blend changes to be brought into the cache. */
    void prefetch (const Blend& b) const;
    /** Whether the queued blends make so many pixels opaque that most of what they draw is hidden
        behind later ones. */
    bool isCrowded() const;
    /** Blends only the spans of the queued blends that no later blend hides. */
    void blendShownSpans();
    /** The spans of the queued blends that later ones do not make opaque, from the last blend to the first. */
    void findShownSpans();
    /** Nothing covered yet, and no spans. */
    void startCovering();
    /** Whether every tile a box touches is wholly covered. */
    bool tilesCovered (int left, int top, int boxWidth, int boxHeight) const;
    /** Whether every pixel of a box within the layer is covered. */
    bool pixelsCovered (int left, int top, int boxWidth, int boxHeight) const;
    /** The spans of queued blend i that the covered pixels leave in sight, its opaque pixels then
        covered; false for none. With testTiles, whole tiles over its box pass it by first. */
    bool findSpansOf (int i, bool testTiles = true);
    /** Blends the spans found, from the first blend to the last. */
    void blendSpans();
    /** Marks the pixels a blend makes opaque as covered. */
    void cover (const Blend& b);
    /** Marks pixels [from, to) of a line as covered (within the layer). */
    void coverRun (int line, int from, int to);
    /** Marks the pixels of a word of a line's bits in a cover (within the layer), counting them in their tiles. */
    void coverWord (Scratch::Cover& cover, int line, int word, uint64_t wanted) const;
    /** drawUnder for a point too large for a mask. */
    bool drawLargeUnder (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline);
    /** Whether every pixel within the layer that an ellipse in the box, outlined, could reach is covered. */
    bool ellipseCovered (int left, int top, float w, float h) const;
    using Lines = ScatterplotEllipseSteps::Lines;
    /** For a point of the look being settled drawn directly, the lines where its fill (of this alpha,
        premultiplied) may change something, and those where its outline may: where a pixel it could
        reach has a least changing alpha within its own, each marked in the scratch's lineMarks, and
        runs of them joined across short gaps. False for none. */
    bool changingLines (int left, int top, float w, float h, int fillAlpha, int outlineAlpha,
                        std::vector<Lines>& fillLines, std::vector<Lines>& outlineLines);
    /** Whether every pixel [from, to) of a line within the layer is set in a cover. */
    static bool coveredIn (const Scratch::Cover& cover, int line, int from, int to);
    /** Blends a sprite's or a tinted mask's rows that lie within the layer's rows [fromRow, toRow). */
    void blend (const Blend& b, int fromRow, int toRow);
    /** Blends count pixels of a row from its pixel skip (a whole number of chunks in) to the layer's line. */
    void blendRowOf (const Blend& b, int row, int line, int skip, int count);
    /** Points the spans from the first given on at the sprite of their blend (all of one blend). */
    void pointSpansAt (size_t first);

    /** What the last draw did, for drawAgain: its blend, or its ellipse drawn directly. */
    struct LastDraw
    {
        bool made = false, direct = false;
        Blend blend {};
        float w = 0.0f, h = 0.0f;
        juce::Colour fill, outline;
        /** The colours premultiplied. */
        juce::PixelARGB fillPixel {}, outlinePixel {};
    };

    juce::Image& layer;
    const int layerWidth, layerHeight;
    /** The pixels the covering functions read and mark: the opaque ones, or the settled ones. */
    Scratch::Cover* covering;
    juce::Graphics direct;
    // A software image's pixels are its own memory: written here and by direct alike.
    juce::Image::BitmapData pixels;
    Scratch& scratch;
    bool manyLooks;
    bool fromTop = false;
    int hidden = 0;
    int64_t directArea = 0, settlingArea = 0;
    int last = -1;
    /** The size countSize counted last, and the mask maskFor gave last (made and used in this drawing). */
    struct
    {
        float w = -1.0f, h = -1.0f;
    } counted;
    struct
    {
        float w = -1.0f, h = -1.0f;
        int index = -1;
    } lastMask;
    /** The size whose reach drawUnder worked out last. */
    struct
    {
        float w = -1.0f, h = -1.0f;
        int across = 0, down = 0;
    } reached;
    LastDraw lastDraw;
};
