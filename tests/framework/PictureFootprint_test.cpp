// A picture's footprint holds every pixel its drawing wrote, and what is done only within it (the
// picture blended, from its tiles too, stretched) gives the bytes done over the whole picture give.
#include "framework/FootprintRenderer.h"
#include "framework/PictureStretch.h"
#include "framework/PictureTiles.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Drawing = std::function<void (juce::Graphics&)>;

/** A polyline across the picture, as a view draws a function, with dots at its points. */
void function (juce::Graphics& g, int w, int h)
{
    // The points are fractions of the size, so the line spans any picture: at 301 x 203 it runs
    // from (0, 182.7) by way of (75.25, 40.6) and (150.5, 142.1) to (301, 20.3), touching both
    // side edges.
    juce::Path line;
    line.startNewSubPath (0.0f, 0.9f * (float) h);
    line.lineTo (0.25f * (float) w, 0.2f * (float) h);
    line.lineTo (0.5f * (float) w, 0.7f * (float) h);
    line.lineTo ((float) w, 0.1f * (float) h);
    g.setColour (juce::Colours::darkblue);
    g.strokePath (line, juce::PathStrokeType (1.5f));
    g.setColour (juce::Colours::orange.withAlpha (0.6f));
    // The ellipse takes a corner, so half its size of 5 is taken off to centre it on the second
    // point. At 0.6 alpha it blends with the stroke below, which gives translucent pixels as well
    // as opaque ones.
    g.fillEllipse (0.25f * (float) w - 2.5f, 0.2f * (float) h - 2.5f, 5.0f, 5.0f);
}

/** Picture drawn from cleared through the footprint's renderer. */
juce::Image drawnWithFootprint (int w, int h, PictureFootprint& footprint, const Drawing& draw)
{
    // The picture must start cleared, since the footprint tells only what was drawn and
    // footprintHolds takes each pixel that is not zero as written. The Graphics is declared after
    // the renderer it draws through, so it is destroyed first.
    juce::Image picture (juce::Image::ARGB, w, h, true);
    FootprintRenderer context (picture, footprint);
    juce::Graphics g (context);
    draw (g);
    return picture;
}

/** Whether every pixel that is not cleared lies in a marked row of a tile of the footprint. */
bool footprintHolds (const juce::Image& picture, const PictureFootprint& footprint)
{
    // A footprint that covers all holds any pixel, so there is nothing to look up. A caller that
    // wants the marks themselves tested has to expect coversAll to be false as well.
    if (footprint.coversAll())
        return true;
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    constexpr int tile = PictureFootprint::tileSize;
    // Both levels of marks are looked at: the tile must be marked, and so must the bit of the
    // pixel's row within it. With tiles of 16, pixel (75, 40) needs tile (4, 2) and bit 8 of its
    // rows. Only missing marks fail here; a tile marked with nothing drawn in it passes, so tests
    // of tightness count with markedTiles instead.
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getNativeARGB() != 0
                && (! footprint.anyTile (x / tile, y / tile, x / tile + 1, y / tile + 1)
                    || (footprint.rowsOf (x / tile, y / tile) & (1u << (y % tile))) == 0))
                return false;
    return true;
}

// Each tile is asked for as a range one column and one row large, the end being exclusive, so a
// tile counts once however many of its rows are marked.
int markedTiles (const PictureFootprint& footprint)
{
    int count = 0;
    for (int row = 0; row < footprint.getRows(); ++row)
        for (int column = 0; column < footprint.getColumns(); ++column)
            count += footprint.anyTile (column, row, column + 1, row + 1) ? 1 : 0;
    return count;
}
} // namespace

// Each case is drawn twice, through the footprint's renderer and through the plain one. The first
// picture is checked against its footprint and then byte for byte against the second, so keeping a
// footprint may not alter the drawing.
TEST (PictureFootprint, HoldsEveryPixelTheDrawingWrote)
{
    // Neither side is a multiple of the tile size: with tiles of 16 the last column of tiles is 13
    // pixels wide and the last row 11 high, so partial tiles are tested too. Being constants, both
    // can be used in the lambdas below without a capture.
    const int w = 301, h = 203;
    juce::Image stamp (juce::Image::ARGB, 9, 7, true);
    juce::Graphics (stamp).fillAll (juce::Colours::green.withAlpha (0.5f));
    struct Case
    {
        const char* name;
        Drawing draw;
    };
    const Case cases[] = {
        { "a function", [] (juce::Graphics& g) { function (g, w, h); } },
        { "lines", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::red);
              g.drawLine (3.5f, 190.0f, 280.0f, 7.25f);
              g.drawHorizontalLine (100, 0.0f, (float) w);
              g.drawVerticalLine (150, 10.0f, 50.0f);
          } },
        { "rectangles", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::blue.withAlpha (0.3f));
              g.fillRect (17, 40, 30, 12);
              // Fractional edges reach into pixels they cover only in part: this one spans 200.3
              // to 220.5 and 150.6 to 153.9, so columns 200 to 220 and rows 150 to 153 have to be
              // marked. Rounding the edges to the nearest pixel would lose some.
              g.fillRect (juce::Rectangle<float> (200.3f, 150.6f, 20.2f, 3.3f));
              g.drawRect (100, 120, 60, 40, 2);
          } },
        { "text", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::black);
              g.setFont (14.0f);
              // The baseline is 5 pixels above the bottom edge, so the parts of the letters below
              // it come close to the last row of the picture.
              g.drawSingleLineText ("0.25 Wg|", 240, 198);
              g.drawText ("label", 10, 10, 80, 20, juce::Justification::centred);
          } },
        { "an image, moved and scaled", [&] (juce::Graphics& g)
          {
              // The stamp covers columns 280 to 288 and rows 190 to 196, so it straddles the tile
              // edges at 288 and 192 and needs marks in four tiles.
              g.drawImageAt (stamp, 280, 190);
              g.drawImageTransformed (stamp, juce::AffineTransform::scale (3.3f).translated (50.5f, 60.25f));
          } },
        { "from a moved origin, scaled", [] (juce::Graphics& g)
          {
              // The scale is added inside the moved origin, so a point is scaled first and then
              // moved: (75.25, 40.6) lands at (77.625, 60.45). Marks have to be made where the
              // pixels land, not at the coordinates given.
              g.setOrigin (40, 30);
              g.addTransform (juce::AffineTransform::scale (0.5f, 0.75f));
              function (g, w, h);
          } },
        { "in a clip", [] (juce::Graphics& g)
          {
              g.reduceClipRegion (50, 20, 100, 80);
              function (g, w, h);
          } },
        { "in a layer", [] (juce::Graphics& g)
          {
              // What is drawn in the layer reaches the picture only when the layer ends, at half
              // opacity, so the marks must hold for pixels written at that later step too.
              g.beginTransparencyLayer (0.5f);
              g.reduceClipRegion (60, 60, 40, 40);
              function (g, w, h);
              g.endTransparencyLayer();
          } },
        { "a tangle of strokes, translucent", [] (juce::Graphics& g)
          {
              // Thousands of strokes over a small picture: their points counted into pixels.
              juce::Path tangle;
              tangle.startNewSubPath (0.0f, 0.0f);
              // The remainders scatter the points over the whole picture, so successive strokes
              // cross it again and again: i = 9 gives (32.3, 71.7). The fractions keep the points
              // off the pixel edges.
              for (int i = 1; i < 3000; ++i)
                  tangle.lineTo ((float) ((i * 37) % w) + 0.3f, (float) ((i * 53) % h) + 0.7f);
              g.setColour (juce::Colours::purple.withAlpha (0.7f));
              g.strokePath (tangle, juce::PathStrokeType (1.25f));
          } },
        { "curves, even-odd, past the edges", [] (juce::Graphics& g)
          {
              juce::Path shapes;
              // This ellipse runs from -30.5 to 89.5 and from -20.25 to 69.75, so it is cut by the
              // left and top edges. The curves further down pass the bottom and right ones.
              shapes.addEllipse (-30.5f, -20.25f, 120.0f, 90.0f);
              shapes.addEllipse (40.0f, 10.0f, 100.0f, 100.0f);
              shapes.startNewSubPath (150.0f, 250.0f);
              shapes.quadraticTo (200.0f, -40.0f, 330.0f, 120.5f);
              shapes.cubicTo (250.0f, 180.0f, 200.0f, 100.0f, 150.0f, 250.0f);
              shapes.closeSubPath();
              // With the even-odd rule the overlap of the two ellipses is left empty, where the
              // non-zero rule would fill it.
              shapes.setUsingNonZeroWinding (false);
              g.setColour (juce::Colours::teal.withAlpha (0.45f));
              g.fillPath (shapes);
              g.setColour (juce::Colours::black);
              g.fillPath (shapes, juce::AffineTransform::rotation (0.3f, 150.0f, 100.0f));
          } },
        { "in a clip of two rectangles", [] (juce::Graphics& g)
          {
              // The line runs on through the gap between the two rectangles, where nothing may be
              // written, so the clip cannot be treated as its bounding box.
              juce::RectangleList<int> two (juce::Rectangle<int> (10, 10, 100, 50));
              two.add (juce::Rectangle<int> (150, 90, 120, 100));
              g.reduceClipRegion (two);
              function (g, w, h);
          } },
        { "far outside", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::red);
              // The line crosses the picture at a height of about 5.5, although its ends are a
              // billion pixels away. The rectangle's 1.0e30 does not even fit an int, so
              // coordinates have to be limited before they are turned into pixels or tiles.
              g.drawLine (-1.0e9f, 5.0f, 1.0e9f, 6.0f);
              g.fillRect (juce::Rectangle<float> (1.0e30f, 0.0f, 5.0f, 5.0f));
          } },
    };
    for (const auto& c : cases)
    {
        PictureFootprint footprint;
        const auto picture = drawnWithFootprint (w, h, footprint, c.draw);
        // Without this the next check would say nothing, since footprintHolds accepts a footprint
        // that covers all at once.
        EXPECT_FALSE (footprint.coversAll()) << c.name;
        EXPECT_TRUE (footprintHolds (picture, footprint)) << c.name;
        // The renderer draws what it always drew.
        juce::Image plain (juce::Image::ARGB, w, h, true);
        {
            WholePixelRenderer context (plain);
            juce::Graphics g (context);
            c.draw (g);
        }
        EXPECT_TRUE (testkit::sameBytes (picture, plain)) << c.name;
    }
}

// Here the footprint is tested for being tight rather than complete: marks over pixels that were
// not written would pass the test above, but they would make work done within the footprint
// needlessly large.
TEST (PictureFootprint, ALineMarksWhatItCoversAndAClearFillNothing)
{
    PictureFootprint footprint;
    drawnWithFootprint (1024, 1024, footprint,
                        [] (juce::Graphics& g)
                        {
                            // This fill spans the whole picture but changes no pixel. If it marked
                            // what it spans, all 4096 tiles would count, against a limit of 512.
                            g.fillAll (juce::Colours::white.withAlpha (0.0f));
                            function (g, 1024, 1024);
                        });
    // About two tiles a row of tiles for each of the line's three segments, out of 64 a row.
    EXPECT_LT (markedTiles (footprint), footprint.getColumns() * footprint.getRows() / 8);

    // The same footprint is used again on purpose: a count of zero also needs the marks of the
    // larger drawing before to be gone.
    drawnWithFootprint (100, 100, footprint, [] (juce::Graphics& g) { g.fillAll (juce::Colours::transparentBlack); });
    EXPECT_EQ (markedTiles (footprint), 0);
}

// The source is stretched once without its footprint and once with it. The bytes must agree, and
// the footprint made for the target must hold all that the stretch wrote, for it is what later
// blends rely on.
TEST (PictureFootprint, StretchedWithinItGivesTheBytesOfAWholeStretch)
{
    struct Case
    {
        int sourceW, sourceH, targetW, targetH;
    };
    // A box made far larger, smaller, one axis only, a few pixels, and a tile's edge at the picture's.
    const Case cases[] = { { 200, 100, 1024, 1024 }, { 600, 300, 97, 41 }, { 160, 80, 160, 300 },
                           { 200, 100, 204, 100 },  { 64, 48, 31, 250 },  { 50, 50, 50, 50 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sourceW) + "x" + juce::String (c.sourceH) + " to " + juce::String (c.targetW) + "x"
                      + juce::String (c.targetH));
        PictureFootprint sourceFootprint, targetFootprint;
        const auto source = drawnWithFootprint (c.sourceW, c.sourceH, sourceFootprint,
                                                [&] (juce::Graphics& g) { function (g, c.sourceW, c.sourceH); });
        // Both targets start cleared, because a stretch confined to the footprint may leave the
        // pixels outside it as they were.
        juce::Image whole (juce::Image::ARGB, c.targetW, c.targetH, true), within (juce::Image::ARGB, c.targetW, c.targetH, true);
        PictureStretch::draw (source, whole);
        PictureStretch::draw (source, sourceFootprint, within, targetFootprint);
        EXPECT_TRUE (testkit::sameBytes (whole, within));
        EXPECT_TRUE (footprintHolds (within, targetFootprint));

        // A source whose footprint is not known is stretched whole.
        PictureFootprint unknown;
        juce::Image fromUnknown (juce::Image::ARGB, c.targetW, c.targetH, true);
        PictureStretch::draw (source, unknown, fromUnknown, targetFootprint);
        // The target's footprint still has the marks of the stretch before; it must now cover all,
        // since a narrower answer would claim knowledge that the source did not give.
        EXPECT_TRUE (targetFootprint.coversAll());
        EXPECT_TRUE (testkit::sameBytes (whole, fromUnknown));
    }
}

// One picture is blended in three ways onto equal backgrounds: by the plain image call, within its
// footprint, and from its tiles. The first is the reference. The footprint way must match it in
// every case, the tiles only where they agree to draw.
TEST (PictureFootprint, BlendedWithinItOrFromItsTilesGivesTheBytesOfAWholeBlend)
{
    PictureFootprint footprint;
    const auto picture = drawnWithFootprint (130, 90, footprint, [] (juce::Graphics& g) { function (g, 130, 90); });
    // The same picture kept as its footprint's tiles.
    PictureTiles tiles;
    auto canvas = tiles.canvas (130, 90);
    juce::Graphics (canvas).drawImageAt (picture, 0, 0);
    // An image that is not valid coming back from keep is taken to mean that the picture was kept
    // as tiles. Otherwise the test stops, as the cases below would have no tiles to draw.
    ASSERT_FALSE (tiles.keep (canvas, footprint).isValid());
    struct Case
    {
        Drawing setUp;
        /** Blended on whole pixels: tiles are drawn only so. */
        bool wholePixels;
    };
    // At (-21, 40) the picture hangs over the left and bottom edges of the 150 x 100 target, and
    // the excluded rectangle leaves a hole in the clip. The last two cases need an opacity or a
    // resampling, which the tiles refuse.
    const Case cases[] = {
        { [] (juce::Graphics&) {}, true },
        { [] (juce::Graphics& g) { g.setOrigin (7, 3); }, true },
        { [] (juce::Graphics& g) { g.setOrigin (-21, 40); }, true },
        { [] (juce::Graphics& g) { g.reduceClipRegion (20, 10, 50, 60); }, true },
        { [] (juce::Graphics& g) { g.excludeClipRegion ({ 30, 20, 40, 30 }); }, true },
        { [] (juce::Graphics& g) { g.setOpacity (0.5f); }, false },
        { [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f)); }, false },
    };
    for (const auto& c : cases)
    {
        juce::Image expected (juce::Image::ARGB, 150, 100, true), actual (juce::Image::ARGB, 150, 100, true),
            fromTiles (juce::Image::ARGB, 150, 100, true);
        // On an opaque grey ground, translucent pixels show a wrong blend that a cleared target
        // could hide.
        for (auto* target : { &expected, &actual, &fromTiles })
            juce::Graphics (*target).fillAll (juce::Colours::lightgrey);
        {
            WholePixelRenderer context (expected);
            juce::Graphics g (context);
            c.setUp (g);
            g.drawImageAt (picture, 0, 0);
        }
        {
            WholePixelRenderer context (actual);
            juce::Graphics g (context);
            // The origin, clip and opacity set through the Graphics are kept by the renderer, so
            // they also apply to the calls made on the renderer itself below.
            c.setUp (g);
            context.drawImageAt (picture, footprint);
        }
        EXPECT_TRUE (testkit::sameBytes (expected, actual));
        bool drawn = false;
        {
            WholePixelRenderer context (fromTiles);
            juce::Graphics g (context);
            c.setUp (g);
            drawn = context.drawTilesAt (tiles);
        }
        EXPECT_EQ (drawn, c.wholePixels);
        // When the tiles are refused the target still shows only its grey ground, so there is
        // nothing to compare.
        if (drawn)
        {
            EXPECT_TRUE (testkit::sameBytes (expected, fromTiles));
        }
    }
}

// The reference goes in two steps, stretching into a picture of the box's size and blending that
// within its footprint. The straight way skips the picture between and must give the same bytes,
// or return false so that the caller can choose another way.
TEST (PictureFootprint, StretchedStraightIntoTheBoxGivesTheBytesOfItsStretchedPicture)
{
    PictureFootprint footprint, stretchedFootprint;
    const auto picture = drawnWithFootprint (130, 90, footprint, [] (juce::Graphics& g) { function (g, 130, 90); });
    struct Case
    {
        int width, height;
        Drawing setUp;
        bool drawsStraight;
    };
    // Larger, smaller and one axis only; moved, clipped, with a hole; and a blend only JUCE draws.
    const Case cases[] = {
        { 300, 200, [] (juce::Graphics&) {}, true },
        { 61, 47, [] (juce::Graphics& g) { g.setOrigin (7, 3); }, true },
        { 130, 250, [] (juce::Graphics& g) { g.reduceClipRegion (20, 10, 50, 60); }, true },
        { 280, 150, [] (juce::Graphics& g) { g.excludeClipRegion ({ 30, 20, 40, 30 }); }, true },
        { 200, 120, [] (juce::Graphics& g) { g.setOpacity (0.5f); }, false },
    };
    for (const auto& c : cases)
    {
        juce::Image stretched (juce::Image::ARGB, c.width, c.height, true);
        // The one stretchedFootprint serves each case in turn, so every stretch must set it anew
        // for its own size, also when going from 300 x 200 to 61 x 47.
        PictureStretch::draw (picture, footprint, stretched, stretchedFootprint);
        EXPECT_TRUE (footprintHolds (stretched, stretchedFootprint));
        // The target has room for the widest box, 300, and the tallest, 250, so without a clip no
        // part of a box is cut off.
        juce::Image expected (juce::Image::ARGB, 320, 260, true), actual (juce::Image::ARGB, 320, 260, true);
        for (auto* target : { &expected, &actual })
            juce::Graphics (*target).fillAll (juce::Colours::lightgrey);
        {
            WholePixelRenderer context (expected);
            juce::Graphics g (context);
            c.setUp (g);
            context.drawImageAt (stretched, stretchedFootprint);
        }
        bool drawn = false;
        {
            WholePixelRenderer context (actual);
            juce::Graphics g (context);
            c.setUp (g);
            drawn = context.drawStretchedAt (picture, footprint, c.width, c.height);
        }
        EXPECT_EQ (drawn, c.drawsStraight);
        if (drawn)
        {
            EXPECT_TRUE (testkit::sameBytes (expected, actual)) << c.width << "x" << c.height;
        }
    }
}

// The limit is 128 x 128 / 12, that is 1365 tiles, or between 10 and 11 a row for three segments.
// A source tile of 16 grows to about 41 x 82 pixels here, so marking carelessly by whole stretched
// tiles soon adds up.
TEST (PictureFootprint, AStretchedLineMarksAboutWhatItCovers)
{
    PictureFootprint footprint, stretchedFootprint;
    const auto picture = drawnWithFootprint (800, 400, footprint, [] (juce::Graphics& g) { function (g, 800, 400); });
    juce::Image stretched (juce::Image::ARGB, 2048, 2048, true);
    PictureStretch::draw (picture, footprint, stretched, stretchedFootprint);
    // The line's tiles at the new size, a few a row of tiles for each segment, out of 128 a row.
    EXPECT_LT (markedTiles (stretchedFootprint), stretchedFootprint.getColumns() * stretchedFootprint.getRows() / 12);
}

// Pictures of one size drawn one after another into the same box may be blended first and
// stretched once. The test fixes what that must give for a picture alone, for three in a row, and
// with a fill between them.
TEST (PictureFootprint, StackedStandInsAreBlendedAtTheirSizeAndStretchedOnce)
{
    // Three views' pictures of one size, each kept in tiles: functions of their own colours.
    const int w = 130, h = 90;
    const juce::Colour colours[] = { juce::Colours::darkblue, juce::Colours::red.withAlpha (0.7f), juce::Colours::green };
    std::vector<std::unique_ptr<PictureTiles>> stack;
    std::vector<juce::Image> pictures;
    std::vector<PictureFootprint> footprints;
    for (size_t i = 0; i < 3; ++i)
    {
        PictureFootprint footprint;
        const auto picture = drawnWithFootprint (w, h, footprint,
                                                 [&] (juce::Graphics& g)
                                                 {
                                                     // The move comes on top of the line's own offset:
                                                     // for i = 2 the line starts at 72 + 18 = 90, the
                                                     // bottom edge, and ends at 9 + 14 + 18 = 41.
                                                     g.addTransform (juce::AffineTransform::translation (0.0f, 9.0f * (float) i));
                                                     juce::Path line;
                                                     line.startNewSubPath (0.0f, 0.8f * (float) h);
                                                     line.lineTo ((float) w, 0.1f * (float) h + 7.0f * (float) i);
                                                     g.setColour (colours[i]);
                                                     g.strokePath (line, juce::PathStrokeType (1.5f + (float) i));
                                                 });
        // Held by pointer, the tiles stay at one address while the vector grows.
        auto tiles = std::make_unique<PictureTiles>();
        auto canvas = tiles->canvas (w, h);
        juce::Graphics (canvas).drawImageAt (picture, 0, 0);
        ASSERT_FALSE (tiles->keep (canvas, footprint).isValid());
        stack.push_back (std::move (tiles));
        pictures.push_back (picture);
        footprints.push_back (footprint);
    }
    const auto grey = [] (juce::Image& target) { juce::Graphics (target).fillAll (juce::Colours::lightgrey); };
    const auto blank = [&] { juce::Image target (juce::Image::ARGB, 320, 260, true); grey (target); return target; };
    for (const auto& size : { juce::Rectangle<int> (300, 200), juce::Rectangle<int> (61, 47) })
    {
        // Alone, a picture gives the bytes of its stretched picture blended.
        auto alone = blank(), expectedAlone = blank();
        {
            WholePixelRenderer context (expectedAlone);
            context.drawStretchedAt (pictures[1], footprints[1], size.getWidth(), size.getHeight());
        }
        {
            WholePixelRenderer context (alone);
            EXPECT_TRUE (context.drawTilesStretchedAt (*stack[1], size.getWidth(), size.getHeight()));
        }
        EXPECT_TRUE (testkit::sameBytes (alone, expectedAlone)) << size.toString();

        // Stacked with nothing drawn between, the blend of the three at their size, stretched once.
        juce::Image blend (juce::Image::ARGB, w, h, true);
        PictureFootprint blendFootprint;
        // The reset gives the footprint its size and must come before the marks. This renderer is
        // given no footprint to fill, so the areas of the three are joined by hand below.
        blendFootprint.reset (w, h);
        {
            WholePixelRenderer context (blend);
            for (size_t i = 0; i < 3; ++i)
            {
                context.drawTilesAt (*stack[i]);
                footprints[i].forEachArea ([&] (juce::Rectangle<int> area) { blendFootprint.mark (area); });
            }
        }
        auto stacked = blank(), expectedStacked = blank();
        {
            WholePixelRenderer context (expectedStacked);
            juce::Graphics g (context);
            g.setOrigin (7, 3);
            // Blending first and stretching once rounds differently from stretching each picture
            // and blending the results, so the reference has to be built in this order to match
            // byte for byte.
            context.drawStretchedAt (blend, blendFootprint, size.getWidth(), size.getHeight());
        }
        {
            // The target is compared only after this block has ended the renderer, by which time
            // pictures it may have held back to stack must be drawn.
            WholePixelRenderer context (stacked);
            juce::Graphics g (context);
            g.setOrigin (7, 3);
            for (auto& tiles : stack)
                EXPECT_TRUE (context.drawTilesStretchedAt (*tiles, size.getWidth(), size.getHeight()));
        }
        EXPECT_TRUE (testkit::sameBytes (stacked, expectedStacked)) << size.toString();

        // Anything drawn between keeps its place: the pictures before it are drawn first.
        auto between = blank(), expectedBetween = blank();
        for (auto* target : { &between, &expectedBetween })
        {
            WholePixelRenderer context (*target);
            juce::Graphics g (context);
            const bool straight = target == &expectedBetween;
            const auto drawPicture = [&] (size_t i)
            {
                if (straight)
                    context.drawStretchedAt (pictures[i], footprints[i], size.getWidth(), size.getHeight());
                else
                    context.drawTilesStretchedAt (*stack[i], size.getWidth(), size.getHeight());
            };
            // This picture has to be on the target before the fill is made. Were it still held
            // back, the half-transparent white would end up beneath it instead of over it.
            drawPicture (0);
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.fillRect (10, 10, 100, 60);
            drawPicture (2);
        }
        EXPECT_TRUE (testkit::sameBytes (between, expectedBetween)) << size.toString();
    }
    // The canvas they were blended on is left cleared.
    EXPECT_TRUE (testkit::sameBytes (stack[0]->stackCanvas(), juce::Image (juce::Image::ARGB, w, h, true)));
}

// Unlike the stretched stack, tiles drawn at their own size must give exactly the bytes of the
// pictures blended one by one, whatever their sizes and whatever happens between the calls.
TEST (PictureFootprint, StackedTilesAreBlendedBandByBandWithTheBytesOfEachInTurn)
{
    // Three views' pictures, two of one size and one smaller, lines of their own colours crossing one
    // another, each kept in tiles.
    const juce::Rectangle<int> sizes[] = { { 130, 90 }, { 130, 90 }, { 61, 47 } };
    const juce::Colour colours[] = { juce::Colours::darkblue, juce::Colours::red.withAlpha (0.7f), juce::Colours::green.withAlpha (0.5f) };
    std::vector<std::unique_ptr<PictureTiles>> stack;
    std::vector<juce::Image> pictures;
    std::vector<PictureFootprint> footprints;
    const auto keptAs = [] (PictureTiles& tiles, const juce::Image& picture, const PictureFootprint& footprint)
    {
        auto canvas = tiles.canvas (picture.getWidth(), picture.getHeight());
        juce::Graphics (canvas).drawImageAt (picture, 0, 0);
        return ! tiles.keep (canvas, footprint).isValid();
    };
    for (size_t i = 0; i < 3; ++i)
    {
        const int w = sizes[i].getWidth(), h = sizes[i].getHeight();
        PictureFootprint footprint;
        const auto picture = drawnWithFootprint (w, h, footprint,
                                                 [&] (juce::Graphics& g)
                                                 {
                                                     juce::Path line;
                                                     // The starts rise and the middles sink with i, so
                                                     // the lines cross: the first goes from 72 to 9 over
                                                     // the left half, the second from 45 to 20. At the
                                                     // crossings the order of blending shows, as two of
                                                     // the colours are translucent.
                                                     line.startNewSubPath (0.0f, (0.8f - 0.3f * (float) i) * (float) h);
                                                     line.lineTo (0.5f * (float) w, 0.1f * (float) h + 11.0f * (float) i);
                                                     line.lineTo ((float) w, 0.9f * (float) h);
                                                     g.setColour (colours[i]);
                                                     g.strokePath (line, juce::PathStrokeType (1.5f + (float) i));
                                                 });
        auto tiles = std::make_unique<PictureTiles>();
        ASSERT_TRUE (keptAs (*tiles, picture, footprint));
        stack.push_back (std::move (tiles));
        pictures.push_back (picture);
        footprints.push_back (footprint);
    }
    enum class Between
    {
        nothing,
        /** A fill after the first picture. */
        fill,
        /** The third picture at another place, or within another clip: a stack of its own. */
        origin,
        clip,
        /** The first picture kept anew (a drawing of its own) once drawn: it is shown as drawn. */
        keptAnew
    };
    // The case that keeps the first picture anew has to stay last: it leaves the third picture's
    // drawing in stack[0], while a case after it would still expect pictures[0].
    for (const auto between : { Between::nothing, Between::fill, Between::origin, Between::clip, Between::keptAnew })
    {
        juce::Image expected (juce::Image::ARGB, 170, 120, true), stacked (juce::Image::ARGB, 170, 120, true);
        for (auto* target : { &expected, &stacked })
        {
            juce::Graphics (*target).fillAll (juce::Colours::lightgrey);
            WholePixelRenderer context (*target);
            juce::Graphics g (context);
            // Moved up by 3, the pictures lose their top rows at the edge of the target, so stacks
            // are also tested where they are cut.
            g.setOrigin (5, -3);
            for (size_t i = 0; i < 3; ++i)
            {
                if (i == 1 && between == Between::fill)
                {
                    g.setColour (juce::Colours::white.withAlpha (0.5f));
                    g.fillRect (10, 10, 100, 60);
                    // Images are drawn with the opacity of the current colour. Left at 0.5, it
                    // would make the tiles be refused, as the opacity case of the blending test
                    // shows.
                    g.setColour (juce::Colours::black);
                }
                // An origin is set relative to the one before, so the third picture lands at (5 -
                // 4, -3 + 9) = (1, 6).
                if (i == 2 && between == Between::origin)
                    g.setOrigin (-4, 9);
                if (i == 2 && between == Between::clip)
                    g.reduceClipRegion (20, 15, 40, 200);
                if (target == &expected)
                    context.drawImageAt (pictures[i], footprints[i]);
                else
                    EXPECT_TRUE (context.drawTilesAt (*stack[i]));
                // Only the stacked target draws from the tiles, so only there are they replaced.
                // The new content differs in size and drawing, so reading the tiles late, after
                // this point, would show at once.
                if (i == 0 && between == Between::keptAnew && target == &stacked)
                {
                    ASSERT_TRUE (keptAs (*stack[0], pictures[2], footprints[2]));
                }
            }
        }
        EXPECT_TRUE (testkit::sameBytes (stacked, expected)) << (int) between;
    }
}

// A footprint is reused for pictures of changing size, and a mark left over would name tiles that
// were not drawn.
TEST (PictureFootprint, AResetToAnySizeKeepsNoMarkFromBefore)
{
    // Each size marked all over before the next: a reset to fewer tiles, as many or more (a view
    // settling small, then large again) holds none of those marks.
    const std::vector<std::pair<int, int>> sizes { { 64, 64 }, { 300, 40 }, { 40, 300 }, { 1000, 700 }, { 16, 16 },
                                                   { 1000, 700 }, { 0, 0 }, { 130, 17 }, { 1000, 700 } };
    PictureFootprint footprint;
    // 300 x 40 and 40 x 300 both take 57 tiles of 16, in another shape, so an equal count may not
    // pass for an equal size. Going from 1000 x 700 to 16 x 16 and back shows whether marks
    // outside the small size outlive it. At 0 x 0 there is no tile to mark.
    for (const auto& [w, h] : sizes)
    {
        footprint.reset (w, h);
        int marked = 0;
        footprint.forEachArea ([&marked] (juce::Rectangle<int>) { ++marked; });
        EXPECT_EQ (marked, 0) << w << " x " << h;
        // The marks are made after the count, so they are what the next size's reset has to
        // remove.
        footprint.mark ({ 0, 0, w, h });
    }
}
