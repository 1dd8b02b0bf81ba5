// The scatterplot's point sprites against JUCE compositing each point's own picture in turn: the same
// pixels, later points over earlier ones, points at the layer's edges, large points
// drawn directly, and what is drawn directly coming after the blends before it; points of many
// looks drawn through masks of their shapes, tinted; points offered from the topmost down, large
// ones included; and crowded translucent large points drawn in order over what has not settled.
#include "editors/scatterplot/ScatterplotPointSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
struct Dot
{
    int left, top;
    float w, h;
    juce::Colour fill, outline;
};

// JUCE's anti-aliased edges vary a little with where a shape stands, so each point is drawn as the
// sprites draw it, the same distance in from its own picture's corner, and JUCE composites the pictures.
juce::Image composited (const std::vector<Dot>& dots, int width, int height)
{
    constexpr int pad = ScatterplotPointSprites::pad;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    for (const auto& d : dots)
    {
        juce::Image own (juce::Image::ARGB, (int) std::ceil (d.w) + 2 * pad, (int) std::ceil (d.h) + 2 * pad, true,
                         juce::SoftwareImageType());
        {
            juce::Graphics o (own);
            const juce::Rectangle<float> box ((float) pad, (float) pad, d.w, d.h);
            o.setColour (d.fill);
            o.fillEllipse (box);
            o.setColour (d.outline);
            o.drawEllipse (box, 1.0f);
        }
        g.drawImageAt (own, d.left - pad, d.top - pad);
    }
    return image;
}

juce::Image drawnAsSprites (const std::vector<Dot>& dots, int width, int height, bool manyLooks = false)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch, manyLooks);
    for (const auto& d : dots)
        sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
    return image;
}

/** The dots offered from the last to the first, those hidden passed by (asked first, or left to
    drawUnder); false where one would be drawn directly. */
bool drawnFromTop (const std::vector<Dot>& dots, juce::Image& image, bool manyLooks, int& hidden,
                   bool askHiddenFirst = true)
{
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch);
    sprites.startFromTop (manyLooks);
    for (auto d = dots.rbegin(); d != dots.rend(); ++d)
        if (! (askHiddenFirst && sprites.isHidden (d->left, d->top, d->w, d->h))
            && ! sprites.drawUnder (d->left, d->top, d->w, d->h, d->fill, d->outline))
            return false;
    sprites.finish();
    hidden = sprites.hiddenCount();
    return true;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                 p.getAlpha() - q.getAlpha() })
                largest = juce::jmax (largest, std::abs (d));
        }
    return largest;
}

TEST (ScatterplotPointSprites, OverlappingPointsLookAsIfDrawnOneByOne)
{
    // A few blends and many; points on the edges.
    std::mt19937 random (3);
    std::vector<Dot> dots;
    const juce::Colour colours[] = { juce::Colours::red.withAlpha (0.6f), juce::Colours::blue, juce::Colours::black,
                                     juce::Colours::green.withAlpha (0.3f) };
    for (int i = 0; i < 500; ++i)
        dots.push_back ({ (int) (random() % 130) - 10, (int) (random() % 110) - 10, 3.0f + (float) (random() % 3) * 2.5f,
                          4.0f + (float) (random() % 2), colours[random() % 4], colours[random() % 4] });
    for (const size_t count : { (size_t) 32, dots.size() })
    {
        const std::vector<Dot> some (dots.begin(), dots.begin() + (long) count);
        EXPECT_EQ (largestDifference (composited (some, 120, 100), drawnAsSprites (some, 120, 100)), 0) << count;
    }
}

TEST (ScatterplotPointSprites, TranslucentPointsOfEveryOpacityBlendAsJuceBlendsThem)
{
    // Points of all colours over one another, many times over, with rows several chunks long, placed
    // across both sides of the layer and at every column near them. As many kinds of point as there
    // may be sprites, so that every point is blended.
    std::mt19937 random (11);
    std::vector<Dot> kinds;
    for (int i = 0; i < ScatterplotPointSprites::maxSprites - 1; ++i)
    {
        const float side = 1.0f + (float) (random() % 40) * 0.5f;
        kinds.push_back ({ 0, 0, side, side + (float) (random() % 3), juce::Colour ((juce::uint32) random()),
                           juce::Colour ((juce::uint32) random()) });
    }
    std::vector<Dot> dots;
    for (int i = 0; i < 2000; ++i)
    {
        auto dot = kinds[random() % kinds.size()];
        dot.left = (int) (random() % 90) - 15;
        dot.top = (int) (random() % 80) - 10;
        dots.push_back (dot);
    }
    EXPECT_EQ (largestDifference (composited (dots, 64, 60), drawnAsSprites (dots, 64, 60)), 0);
}

TEST (ScatterplotPointSprites, RowsBlendAsJuceBlendsThemWithoutTheWideVectorsToo)
{
    // Crowded translucent points of as many kinds as there may be sprites, rows of one chunk and of
    // several, across the layer's sides; and points of many looks, tinted: to the byte as blended wide.
    std::mt19937 random (5);
    std::vector<Dot> kinds, dots;
    for (int i = 0; i < ScatterplotPointSprites::maxSprites - 1; ++i)
    {
        const float side = 1.0f + (float) (random() % 40) * 0.5f;
        kinds.push_back ({ 0, 0, side, side, juce::Colour ((juce::uint32) random()), juce::Colour ((juce::uint32) random()) });
    }
    for (int i = 0; i < 1000; ++i)
    {
        auto dot = kinds[random() % kinds.size()];
        dot.left = (int) (random() % 90) - 15;
        dot.top = (int) (random() % 80) - 10;
        dots.push_back (dot);
    }
    const bool wide = ScatterplotPointSprites::blendWide (false);
    const auto narrow = drawnAsSprites (dots, 64, 60), narrowTinted = drawnAsSprites (dots, 64, 60, true);
    ScatterplotPointSprites::blendWide (wide);
    EXPECT_EQ (largestDifference (composited (dots, 64, 60), narrow), 0);
    EXPECT_EQ (largestDifference (narrowTinted, drawnAsSprites (dots, 64, 60, true)), 0);
}

TEST (ScatterplotPointSprites, ManyLooksAreTintedShapesThatLookAsJuceDrawsThem)
{
    // Points of every size up to past the sprites' side and of every colour and opacity, crowded and at
    // the edges, each size on a quarter pixel as the masks keep them: the masks tinted as they blend
    // differ from each point's own picture by JUCE's rounding only.
    std::mt19937 random (5);
    std::vector<Dot> dots;
    for (int i = 0; i < 1500; ++i)
    {
        const float side = 0.25f * (float) (1 + random() % 320);
        dots.push_back ({ (int) (random() % 140) - 20, (int) (random() % 120) - 20, side,
                          random() % 2 == 0 ? side : 0.25f * (float) (1 + random() % 80),
                          juce::Colour ((juce::uint32) random()), juce::Colour ((juce::uint32) random()) });
    }
    EXPECT_LE (largestDifference (composited (dots, 120, 100), drawnAsSprites (dots, 120, 100, true)), 3);
}

TEST (ScatterplotPointSprites, NeighboursSharingOneColourKeepTheirOwnOther)
{
    // Points one after another with the fill alike and the outline not, or the other way round, through
    // masks too large to be tinted: each blends its own colours.
    const auto a = juce::Colour (0xc0208040), b = juce::Colour (0x90e01060);
    const struct
    {
        juce::Colour fill1, outline1, fill2, outline2;
    } cases[] = { { a, a, a, b }, { a, b, a, a }, { a, b, b, b }, { b, b, a, b } };
    std::vector<Dot> dots;
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i)
        {
            const float side = 20.25f + 7.5f * (float) i;
            dots.push_back ({ 10 * i, 5 * i, side, side, c.fill1, c.outline1 });
            dots.push_back ({ 10 * i + 30, 5 * i + 20, side, side, c.fill2, c.outline2 });
        }
    for (const bool many : { false, true })
        EXPECT_LE (largestDifference (composited (dots, 120, 100), drawnAsSprites (dots, 120, 100, many)), 3) << many;
}

TEST (ScatterplotPointSprites, LargePointsAndWhatIsDrawnDirectlyKeepTheirPlaceInTheOrder)
{
    const auto red = juce::Colours::red, blue = juce::Colours::blue;
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    {
        ScatterplotPointSprites::Scratch scratch;
        ScatterplotPointSprites sprites (image, scratch);
        sprites.draw (10, 10, 8, 8, red, red);
        sprites.graphics().setColour (blue);
        sprites.graphics().fillRect (12, 12, 4, 4); // over the red point
        sprites.draw (40, 40, 80, 80, blue, blue);  // too large for a sprite
        sprites.draw (50, 50, 8, 8, red, red);      // over the large point
    }
    EXPECT_EQ (image.getPixelAt (14, 14), blue);
    EXPECT_EQ (image.getPixelAt (54, 54), red);
    EXPECT_EQ (image.getPixelAt (70, 70), blue);
}

TEST (ScatterplotPointSprites, PointsFromTheTopDownLookAsDrawnInOrderToTheByte)
{
    // Crowded points of a few looks and of many, opaque and translucent, across the layer's edges:
    // offered from the last, with what later ones hide passed by, they leave the same bytes. A layer
    // wide enough that a row of its tiles takes more than two words of their bits, and points wider
    // than a word of a line's covered pixels.
    std::mt19937 random (7);
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::blue.withAlpha (0.5f), juce::Colours::black,
                                     juce::Colours::white };
    struct Case
    {
        juce::Point<int> size;
        bool manyLooks;
        int largestSide;
        bool askHiddenFirst;
    };
    for (const auto& c : { Case { { 120, 100 }, false, 12, true }, Case { { 120, 100 }, true, 31, true },
                           Case { { 1100, 40 }, false, 12, true }, Case { { 1100, 40 }, true, 31, true },
                           Case { { 120, 100 }, true, 31, false }, Case { { 1100, 40 }, false, 12, false },
                           Case { { 300, 200 }, true, 150, false } })
    {
        const auto size = c.size;
        const bool manyLooks = c.manyLooks;
        std::vector<Dot> dots;
        for (int i = 0; i < size.x * size.y / (c.largestSide > 64 ? 40 : 2); ++i)
        {
            const float side = manyLooks ? 0.25f * (float) (4 + random() % (unsigned) (4 * c.largestSide - 4))
                                         : 4.0f + (float) (random() % 3) * 4.0f;
            const auto fill = manyLooks ? juce::Colour ((juce::uint32) random() | 0xff000000u) : colours[random() % 4];
            dots.push_back ({ (int) (random() % (unsigned) (size.x + 40)) - 20,
                              (int) (random() % (unsigned) (size.y + 40)) - 20, side, side, fill, colours[random() % 4] });
        }
        juce::Image fromTop (juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        int hidden = 0;
        ASSERT_TRUE (drawnFromTop (dots, fromTop, manyLooks, hidden, c.askHiddenFirst));
        EXPECT_GT (hidden, (int) dots.size() / 2) << size.x << " " << manyLooks;
        EXPECT_EQ (largestDifference (fromTop, drawnAsSprites (dots, size.x, size.y, manyLooks)), 0)
            << size.x << " " << manyLooks << " " << c.largestSide << " " << c.askHiddenFirst;
    }
}

TEST (ScatterplotPointSprites, OnlyWhatIsCoveredHidesAPointFromTheTop)
{
    // The left half of a layer wide enough for three words of tiles a row covered by opaque points:
    // a point there is hidden, one at the same height in the right half is not.
    juce::Image image (juce::Image::ARGB, 1100, 40, true, juce::SoftwareImageType());
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch);
    sprites.startFromTop (false);
    for (int x = -20; x < 550; x += 10)
        for (int y = -20; y < 40; y += 10)
            sprites.drawUnder (x, y, 40, 40, juce::Colours::red, juce::Colours::red);
    for (const int left : { 10, 200, 500 })
        EXPECT_TRUE (sprites.isHidden (left, 16, 8, 8)) << left;
    for (const int left : { 620, 700, 1000, 1090 })
        EXPECT_FALSE (sprites.isHidden (left, 16, 8, 8)) << left;
}

TEST (ScatterplotPointSprites, LargePointsFromTheTopDownLookAsJuceDrawsThemInOrderToTheByte)
{
    // Points past the masks' side, as large as the layer and far larger, circles and not, opaque and
    // translucent, among small ones and across every edge: offered from the last, those hidden passed
    // by, they leave the bytes JUCE leaves drawing each in turn where it stands.
    std::mt19937 random (17);
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::blue.withAlpha (0.5f), juce::Colours::black,
                                     juce::Colours::white, juce::Colours::green.withAlpha (0.01f) };
    const float large = (float) ScatterplotPointSprites::maxMaskSide;
    for (const int round : { 0, 1, 2, 3 })
    {
        std::vector<Dot> dots;
        for (int i = 0; i < 300; ++i)
        {
            const bool small = random() % 3 == 0;
            const float w = small ? 6.0f : large + 0.37f * (float) (random() % 2000), h = random() % 2 == 0 ? w : w * 0.6f + 3.5f;
            // The last rounds opaque only, so that the points cover the layer and most are hidden.
            const juce::Colour opaque[] = { colours[0], colours[2], colours[3] };
            const auto fill = round < 2 ? colours[random() % 5] : opaque[random() % 3];
            dots.push_back ({ (int) (random() % 700) - 350 - (int) (w / 2), (int) (random() % 500) - 200 - (int) (h / 2) + 100,
                              w, h, fill, colours[random() % 5] });
        }
        juce::Image fromTop (juce::Image::ARGB, 300, 200, true, juce::SoftwareImageType());
        int hidden = 0;
        ASSERT_TRUE (drawnFromTop (dots, fromTop, round % 2 == 1, hidden, false)) << round;
        if (round >= 2)
        {
            EXPECT_GT (hidden, (int) dots.size() / 2) << round;
        }
        EXPECT_EQ (largestDifference (fromTop, drawnAsSprites (dots, 300, 200, round % 2 == 1)), 0) << round;
    }
}

TEST (ScatterplotPointSprites, LargeTranslucentPointsFromTheTopAreRefusedPastAFewLayers)
{
    // Translucent points hide nothing below: what they leave to blend is bounded, then they go in order;
    // those whose pixels settle, which cost less in order, go in order at once.
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch);
    const float large = (float) ScatterplotPointSprites::maxMaskSide + 10.0f;
    const auto unsettling = juce::Colour (0x80336699), settling = juce::Colours::black.withAlpha (0.5f);
    sprites.startFromTop (false);
    int drawn = 0;
    while (drawn < 100 && sprites.drawUnder (-100, -100, large, large, unsettling, unsettling))
        ++drawn;
    EXPECT_GE (drawn, ScatterplotPointSprites::largeLayers / 2);
    EXPECT_LT (drawn, 100);
    sprites.startFromTop (false);
    EXPECT_FALSE (sprites.drawUnder (-100, -100, large, large, settling, settling));
}

TEST (ScatterplotPointSprites, MoreSizesThanMasksAreCounted)
{
    juce::Image image (juce::Image::ARGB, 10, 10, true, juce::SoftwareImageType());
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch);
    sprites.startFromTop (true);
    for (int i = 0; i < ScatterplotPointSprites::maxMasks; ++i)
        ASSERT_TRUE (sprites.countSize (0.25f * (float) (1 + i % 1000), 0.25f * (float) (1 + i / 1000)));
    EXPECT_TRUE (sprites.countSize (0.25f, 0.25f));             // counted already
    EXPECT_TRUE (sprites.countSize (1000.0f, 1000.0f));         // drawn directly, not a mask
    EXPECT_FALSE (sprites.countSize (0.25f * 999.0f, 100.0f));  // one more
}
} // namespace

namespace
{
/** JUCE's own drawing of a dot: too large for a mask, filled and outlined where it stands; otherwise
    composited from its own picture as the sprites draw it. */
void drawByJuce (juce::Graphics& g, const Dot& d, int width, int height)
{
    if (d.w <= (float) ScatterplotPointSprites::maxMaskSide && d.h <= (float) ScatterplotPointSprites::maxMaskSide)
    {
        g.drawImageAt (composited ({ d }, width, height), 0, 0);
        return;
    }
    const juce::Rectangle<float> box ((float) d.left, (float) d.top, d.w, d.h);
    g.setColour (d.fill);
    g.fillEllipse (box);
    g.setColour (d.outline);
    g.drawEllipse (box, 1.0f);
}
} // namespace

TEST (ScatterplotPointSprites, CrowdedTranslucentLargePointsInOrderLookAsJuceDrawsThemToTheByte)
{
    // Large translucent points crowded over a layer, each blend of their look leaving some pixels as
    // they are: once such a pixel is reached it is passed by, and a point over settled pixels only is
    // not drawn at all. Looks that settle and looks that do not, points of the look among small ones
    // and among points of another look, and what is drawn directly between them.
    const auto black = juce::Colours::black, white = juce::Colours::white;
    struct Case
    {
        const char* name;
        juce::Colour fill, outline;
        int smallEvery = 0;    // every so many points a small one of the look, through a sprite
        int otherEvery = 0;    // every so many points a large one of another look
        int directlyEvery = 0; // every so many points a rectangle drawn directly
        bool settles = true;   // whether most of what the large points would change is passed by
        // Whether JUCE's compositing of the small ones' pictures gives their blends' bytes (not where
        // the outline is translucent): where not, the points drawn with every pixel unsettled in turn
        // are the reference alone.
        bool likeJuce = true;
        bool mediumSmall = false; // the small ones too large for a sprite, through masks
        bool flat = false;        // the large ones flattened to a few pixels high or none, their outline near every pixel
        bool tinted = false;      // drawn as of many looks, the small ones tinted from their masks
    };
    const Case cases[] = {
        { "translucent fill, opaque outline", black.withAlpha (0.3f), black },
        { "both translucent", black.withAlpha (0.3f), black.withAlpha (0.6f) },
        { "both translucent, among masks", black.withAlpha (0.3f), black.withAlpha (0.3f), 2, 0, 0, false, false, true },
        { "faint", black.withAlpha (0.02f), black.withAlpha (0.9f), 0, 0, 0, false },
        { "almost opaque", black.withAlpha (0.996f), black },
        { "both translucent, among tinted masks", black.withAlpha (0.3f), black.withAlpha (0.3f), 2, 0, 0, false, false, false, false, true },
        { "translucent fill, among tinted masks", black.withAlpha (0.3f), black, 2, 0, 0, false, false, false, false, true },
        { "flat, opaque outline", black.withAlpha (0.3f), black, 0, 0, 0, false, true, false, true },
        { "flat, translucent outline", black.withAlpha (0.3f), black.withAlpha (0.6f), 0, 0, 0, false, true, false, true },
        { "among small ones", black.withAlpha (0.3f), black, 3, 0, 0, false },
        { "among another look", black.withAlpha (0.3f), black, 0, 29, 0, false },
        { "with drawings between", black.withAlpha (0.3f), black, 0, 0, 31 },
        { "white, which does not settle", white.withAlpha (0.5f), white, 0, 0, 0, false },
        { "a colour that does not settle", juce::Colour (0x80336699), juce::Colour (0xff336699), 0, 0, 0, false },
    };
    constexpr int width = 300, height = 150;
    for (const auto& c : cases)
    {
        std::mt19937 random (23);
        std::vector<Dot> dots;
        // Against the unsettled drawing, which costs every point its area, fewer points.
        for (int i = 0; i < (c.likeJuce ? 350 : 120); ++i)
        {
            const bool small = c.smallEvery > 0 && i % c.smallEvery == 0;
            const float w = ! small           ? 257.0f + 0.37f * (float) (random() % 600)
                            : c.mediumSmall ? 65.0f + 0.25f * (float) (random() % 700)
                            : c.tinted      ? 0.25f * (float) (12 + random() % 52)
                                            : 0.25f * (float) (20 + random() % 220);
            const float h = c.flat ? 0.37f * (float) (random() % 120) : random() % 2 == 0 ? w : w * 0.7f + 3.5f;
            const bool other = c.otherEvery > 0 && i % c.otherEvery == 0;
            dots.push_back ({ (int) (random() % (width + 100)) - 50 - (int) (w / 2),
                              (int) (random() % (height + 100)) - 50 - (int) (h / 2), w, h,
                              other ? juce::Colours::red.withAlpha (0.4f) : c.fill, other ? juce::Colours::red : c.outline });
        }
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Image expected (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Image unsettled (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        int64_t drawn = 0, whole = 0;
        {
            ScatterplotPointSprites::Scratch scratch;
            ScatterplotPointSprites sprites (image, scratch, c.tinted);
            juce::Graphics g (expected);
            for (size_t i = 0; i < dots.size(); ++i)
            {
                const auto& d = dots[i];
                sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
                drawByJuce (g, d, width, height);
                if (d.w > (float) ScatterplotPointSprites::maxMaskSide)
                    whole += juce::Rectangle<int> (d.left, d.top, (int) d.w + 1, (int) d.h + 1)
                                 .getIntersection ({ width, height })
                                 .getWidth()
                             * (int64_t) juce::Rectangle<int> (d.left, d.top, (int) d.w + 1, (int) d.h + 1)
                                   .getIntersection ({ width, height })
                                   .getHeight();
                if (c.directlyEvery > 0 && i % (size_t) c.directlyEvery == 0)
                {
                    sprites.graphics().setColour (juce::Colours::green.withAlpha (0.5f));
                    sprites.graphics().fillRect ((int) i % 280, 20, 9, 100);
                    g.setColour (juce::Colours::green.withAlpha (0.5f));
                    g.fillRect ((int) i % 280, 20, 9, 100);
                }
            }
            sprites.finish();
            drawn = sprites.directPixels() + sprites.settlingPixels();
        }
        if (! c.likeJuce)
        {
            // Something drawn directly after each point starts the settling over: nothing is passed by.
            ScatterplotPointSprites::Scratch scratch;
            ScatterplotPointSprites sprites (unsettled, scratch, c.tinted);
            for (size_t i = 0; i < dots.size(); ++i)
            {
                const auto& d = dots[i];
                sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
                sprites.graphics().setColour (juce::Colours::green.withAlpha (0.5f));
                if (c.directlyEvery > 0 && i % (size_t) c.directlyEvery == 0)
                    sprites.graphics().fillRect ((int) i % 280, 20, 9, 100);
            }
        }
        EXPECT_EQ (largestDifference (image, c.likeJuce ? expected : unsettled), 0) << c.name;
        if (c.settles)
        {
            EXPECT_LT (drawn, whole / 2) << c.name;
        }
    }
}

TEST (ScatterplotPointSprites, PointsOverASettledLayerArePassedByAsIfEachWereLookedAt)
{
    // Crowded translucent points of one look over a small layer, which settles early: what passes the
    // late ones by, the layer's least changing alpha among them, must pass by only those that change
    // nothing, also once a point drawn directly or through a sprite has changed pixels since. Against
    // the same points drawn with the settling started over after each one, where nothing is passed by.
    const auto black = juce::Colours::black;
    struct Case
    {
        const char* name;
        juce::Colour fill, outline;
        bool manyLooks;
        int largeEvery; // every so many points one too large for a mask, drawn directly
    };
    const Case cases[] = {
        { "both translucent, masks", black.withAlpha (0.3f), black.withAlpha (0.3f), true, 0 },
        { "both translucent, sprites and masks", black.withAlpha (0.3f), black.withAlpha (0.3f), false, 0 },
        { "both translucent, large ones between", black.withAlpha (0.3f), black.withAlpha (0.3f), true, 97 },
        { "faint fill, large ones between", black.withAlpha (0.05f), black.withAlpha (0.25f), false, 61 },
        { "darker outline", black.withAlpha (0.3f), black.withAlpha (0.6f), true, 89 },
        { "translucent fill, opaque outline", black.withAlpha (0.3f), black, true, 89 },
    };
    constexpr int width = 96, height = 64;
    for (const auto& c : cases)
    {
        std::mt19937 random (41);
        std::vector<Dot> dots;
        for (int i = 0; i < 1500; ++i)
        {
            const bool large = c.largeEvery > 0 && i % c.largeEvery == c.largeEvery - 1;
            const float w = large ? 257.0f + 0.5f * (float) (random() % 100) : 0.25f * (float) (8 + random() % 400);
            const float h = random() % 3 == 0 ? w * 0.6f + 1.0f : w;
            dots.push_back ({ (int) (random() % (width + 40)) - 20 - (int) (w / 2),
                              (int) (random() % (height + 40)) - 20 - (int) (h / 2), w, h, c.fill, c.outline });
        }
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Image unsettled (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        for (auto* into : { &image, &unsettled })
        {
            ScatterplotPointSprites::Scratch scratch;
            ScatterplotPointSprites sprites (*into, scratch, c.manyLooks);
            for (const auto& d : dots)
            {
                sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
                if (into == &unsettled)
                    sprites.graphics();
            }
        }
        EXPECT_EQ (largestDifference (image, unsettled), 0) << c.name;
    }
}

TEST (ScatterplotPointSprites, LargePointsOverALayerSettledForTheirFillAloneStillDrawTheirOutline)
{
    // A fill and a darker outline: points as large as the view raise every pixel until the fill
    // changes none of them, points whose outlines lie off the layer then ask about it until its least
    // changing alpha is worked out (past the fill's, below the outline's), and points whose outlines
    // cross it still change it. Against the same points drawn with the settling started over after each.
    const auto fill = juce::Colours::black.withAlpha (0.3f), outline = juce::Colours::black.withAlpha (0.6f);
    constexpr int width = 40, height = 30;
    std::vector<Dot> dots;
    for (int i = 0; i < 120; ++i)
        dots.push_back ({ -130 + i % 3, -135 + i % 2, 300.0f, 300.0f, fill, outline });
    for (int i = 0; i < 8; ++i)
        dots.push_back ({ -281 + 7 * i, -135, 300.0f, 300.0f - (float) i, fill, outline });
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Image unsettled (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (auto* into : { &image, &unsettled })
    {
        ScatterplotPointSprites::Scratch scratch;
        ScatterplotPointSprites sprites (*into, scratch);
        for (const auto& d : dots)
        {
            sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
            if (into == &unsettled)
                sprites.graphics();
        }
    }
    EXPECT_EQ (largestDifference (image, unsettled), 0);
}

TEST (ScatterplotPointSprites, CrowdedLargeCirclesPassByOnlyRowsTheirRingsLeaveAlone)
{
    // A circle's ring is looked for within a tight band about its edge: crowded circles whose rings
    // cross pixels settled and not, just above a mask's side and on a quarter pixel, so large that
    // their curves dip pixels inside the circle, along the layer's borders; against JUCE drawing them.
    struct Case
    {
        const char* name;
        float firstSide, sideStep; // the sides, from the first up by a step of a random count
        int across, down;          // where the ring's leftmost point, or its point at 45 degrees, lands
        bool diagonal;
        juce::Colour outline;
    };
    const auto black = juce::Colours::black, fill = black.withAlpha (0.3f);
    const Case cases[] = {
        { "just past a mask", 257.0f, 0.25f, 90, 50, false, black },
        { "just past a mask, translucent outline", 257.0f, 0.25f, 90, 50, false, black.withAlpha (0.6f) },
        { "huge, at 45 degrees", 20000.0f, 0.37f, 60, 40, true, black },
        { "huge, along the top", 30000.0f, 0.5f, 0, 0, false, black },
        { "on the left border", 300.0f, 0.25f, 0, 40, false, black },
    };
    constexpr int width = 120, height = 80;
    for (const auto& c : cases)
    {
        std::mt19937 random (7);
        std::vector<Dot> dots;
        for (int i = 0; i < 260; ++i)
        {
            const float side = c.firstSide + c.sideStep * (float) (random() % 40);
            const double r = 0.5 * side, offset = c.diagonal ? r / std::sqrt (2.0) : r;
            int left = 0, top = 0;
            if (c.firstSide > 10000.0f && ! c.diagonal)
            {
                // The ring's top across the layer, a few lines from its first.
                left = width / 2 - (int) r + (int) (random() % 9) - 4;
                top = (int) (random() % 12) - 2;
            }
            else
            {
                left = (int) std::lround (c.across - (r - offset)) + (int) (random() % 21) - 10;
                top = (int) std::lround (c.down - (c.diagonal ? r - offset : r)) + (int) (random() % 21) - 10;
            }
            dots.push_back ({ left, top, side, side, fill, c.outline });
        }
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Image expected (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            ScatterplotPointSprites::Scratch scratch;
            ScatterplotPointSprites sprites (image, scratch);
            juce::Graphics g (expected);
            for (const auto& d : dots)
            {
                sprites.draw (d.left, d.top, d.w, d.h, d.fill, d.outline);
                drawByJuce (g, d, width, height);
            }
            sprites.finish();
        }
        EXPECT_EQ (largestDifference (image, expected), 0) << c.name;
    }
}

TEST (ScatterplotPointSprites, SizesSaidToPassOverASettledLayerChangeNothing)
{
    // Points of many looks, translucent fill and outline, crowded over a small layer until their fill
    // and outline alone leave every pixel (some masks blended early, the outline over the fill raising
    // a few pixels past what the fill alone leaves): the layer is then past what a point drawn directly
    // blends, not past every mask. Asked early, midway and then, a size said to pass must draw nothing;
    // by the end some sizes pass and a mask not made yet does not (its blends may change pixels).
    const auto fill = juce::Colours::black.withAlpha (0.3f), outline = fill;
    constexpr int width = 48, height = 32;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    ScatterplotPointSprites::Scratch scratch;
    ScatterplotPointSprites sprites (image, scratch, true);
    struct Size
    {
        float w, h;
    };
    // Drawn directly, through the mask made, through masks not made (small ones tinted; each ask its
    // own, grown by a quarter pixel), past a mask.
    int passed = 0, held = 0, asked = 0;
    auto ask = [&] (const char* when)
    {
        const float grown = 0.25f * (float) asked++;
        const Size sizes[] = { { 300.0f, 300.0f }, { 20.25f, 20.25f }, { 33.75f + grown, 33.75f + grown },
                               { 6.5f + grown, 4.25f }, { 256.0f, 200.0f }, { 256.25f, 40.0f }, { 300.0f, 301.0f } };
        for (const auto& s : sizes)
        {
            const bool passes = sprites.settledForDirect (fill, outline)
                                && sprites.passesSettled (s.w, s.h, fill.getPixelARGB(), outline.getPixelARGB());
            const auto before = image.createCopy();
            sprites.draw (width / 2 - (int) (s.w / 2), height / 2 - (int) (s.h / 2), s.w, s.h, fill, outline);
            sprites.finish();
            if (passes)
            {
                EXPECT_EQ (largestDifference (image, before), 0) << when << ": " << s.w << " x " << s.h;
            }
            (passes ? passed : held) += 1;
        }
    };
    for (int i = 0; i < 24; ++i)
        sprites.draw (-4 + 3 * (i % 12), -3 + 4 * (i / 12), 20.25f, 20.25f, fill, outline);
    sprites.draw (-140, -150, 300.0f, 300.0f, fill, outline);
    ask ("early");
    for (int i = 0; i < 300; ++i)
    {
        sprites.draw (-140 + i % 7, -150 + i % 5, 300.0f + (float) (i % 3), 300.0f, fill, outline);
        if (i == 3)
            ask ("midway");
    }
    passed = held = 0;
    ask ("settled");
    EXPECT_GT (passed, 0);
    EXPECT_GT (held, 0);
}
