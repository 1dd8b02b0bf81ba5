// The whole-pixel renderer (the box's picture, the views' pictures) draws images to the bytes JUCE's own software renderer gives, wherever it takes
// its fast way and wherever it leaves the drawing to JUCE.
#include "framework/WholePixelRenderer.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** Opaque, empty, translucent pixels, and an empty one whose colour bytes are not zero (no JUCE
    drawing makes one, but a view writing its pixels might). */
juce::Image mixedPicture()
{
    // The last argument clears the image, so pixels the two shapes below miss stay empty. The
    // width of 23 is no multiple of 4 or 8, so a row doesn't divide into whole groups of either
    // size.
    juce::Image image (juce::Image::ARGB, 23, 17, true);
    {
        // The block ends this Graphics before the pixels are opened for direct writing.
        juce::Graphics g (image);
        g.setColour (juce::Colours::orange);
        g.fillRect (2, 2, 12, 8);
        // The ellipse overlaps the orange rectangle, where pixels stay opaque, and reaches past
        // it, where they become translucent.
        g.setColour (juce::Colours::teal.withAlpha (0.45f));
        g.fillEllipse (6.5f, 4.2f, 14.0f, 11.0f);
    }
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // Column 20, row 1 lies right of the rectangle and above the ellipse, so this pixel is still
    // empty. Writing it raw keeps the colour bytes that drawing at zero alpha would never leave.
    reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (20, 1))->setARGB (0, 40, 50, 60);
    return image;
}

// Lays down the background, then runs the draw on it. The context must already draw into target.
// The returned image is a handle to the same pixels, not a copy of them.
juce::Image drawnThrough (juce::LowLevelGraphicsContext& context, const juce::Image& target,
                          const std::function<void (juce::Graphics&)>& draw)
{
    // Origin, clip and opacity set by the draw stay in the context afterwards, so each call needs
    // a new renderer.
    juce::Graphics g (context);
    // Under pixels of every alpha.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00ff0000), 0, 0, juce::Colour (0xff2040ff), 60, 40, false));
    g.fillAll();
    // Replaces the gradient as the current fill, so images are drawn at full opacity unless the
    // draw sets another.
    g.setColour (juce::Colours::black);
    draw (g);
    return target;
}
} // namespace

// Each case runs twice on equal backgrounds, once through each renderer, and the finished images
// must agree byte for byte.
TEST (WholePixelRenderer, DrawsImagesToTheBytesOfJucesRenderer)
{
    const auto picture = mixedPicture();
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
    };
    // The draws hold the picture by reference, so it must outlive this table.
    const Case cases[] = {
        { "at the corner", [&] (juce::Graphics& g) { g.drawImageAt (picture, 0, 0); } },
        { "moved", [&] (juce::Graphics& g) { g.drawImageAt (picture, 9, 13); } },
        { "partly outside", [&] (juce::Graphics& g) { g.drawImageAt (picture, -6, 30); } },
        { "from a moved origin", [&] (juce::Graphics& g) { g.setOrigin (7, 3); g.drawImageAt (picture, 2, 1); } },
        { "in a reduced clip", [&] (juce::Graphics& g) { g.reduceClipRegion (5, 4, 11, 9); g.drawImageAt (picture, 3, 2); } },
        { "around a hole", [&] (juce::Graphics& g) { g.excludeClipRegion ({ 8, 6, 5, 4 }); g.drawImageAt (picture, 3, 2); } },
        { "at half opacity", [&] (juce::Graphics& g) { g.setOpacity (0.5f); g.drawImageAt (picture, 3, 2); } },
        { "between pixels", [&] (juce::Graphics& g)
          { g.drawImageTransformed (picture, juce::AffineTransform::translation (3.5f, 2.25f)); } },
        { "scaled", [&] (juce::Graphics& g) { g.drawImageTransformed (picture, juce::AffineTransform::scale (1.5f)); } },
        { "in a scaled context", [&] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); g.drawImageAt (picture, 1, 1); } },
        { "in a round clip", [&] (juce::Graphics& g)
          {
              juce::Path round;
              round.addEllipse (2.0f, 1.0f, 30.0f, 20.0f);
              // A path clip covers pixels at its edge only in part, unlike the clips made of whole
              // rectangles above.
              g.reduceClipRegion (round);
              // The picture spans columns 3 to 25 and rows 2 to 18, so the ellipse cuts off its
              // corners.
              g.drawImageAt (picture, 3, 2);
          } },
    };
    for (const auto& c : cases)
    {
        juce::Image expected (juce::Image::ARGB, 60, 40, true), actual (juce::Image::ARGB, 60, 40, true);
        juce::LowLevelGraphicsSoftwareRenderer juce (expected);
        WholePixelRenderer box (actual);
        // EXPECT lets the remaining cases run after a mismatch, and the name tells which one
        // differed.
        EXPECT_TRUE (testkit::sameBytes (drawnThrough (box, actual, c.draw), drawnThrough (juce, expected, c.draw))) << c.name;
    }
}

TEST (WholePixelRenderer, PicturesOfRunsOfEveryKindMatchJucesRendererAtRandom)
{
    // Runs of opaque, empty, translucent pixels and empty ones with colour bytes, of random lengths, so
    // that every mixture falls on every position within a group of pixels the fast way takes at once.
    juce::Random random (20261216);
    // All trials draw from one generator with a fixed seed, so repeating a given trial means
    // running those before it too.
    for (int trial = 0; trial < 200; ++trial)
    {
        juce::Image picture (juce::Image::ARGB, 1 + random.nextInt (37), 1 + random.nextInt (9), true);
        {
            const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readWrite);
            for (int row = 0; row < picture.getHeight(); ++row)
                for (int x = 0; x < picture.getWidth();)
                {
                    // Kind 0 is opaque, 1 empty, 2 of any alpha, and 3 empty with colour bytes. A
                    // run is 1 to 9 pixels, so the outer loop, which has no step of its own, still
                    // moves on.
                    const int kind = random.nextInt (4), run = 1 + random.nextInt (9);
                    // Cuts the run at the row's end: at x 7 in a row of 10, a run of 6 stops at
                    // 10.
                    for (int end = juce::jmin (picture.getWidth(), x + run); x < end; ++x)
                    {
                        auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, row));
                        const auto alpha = (juce::uint8) (kind == 0 ? 0xff : kind == 1 ? 0 : random.nextInt (256));
                        // PixelARGB holds premultiplied colour, so the other kinds keep every
                        // component at or below alpha: alpha 128 allows 0 to 128. A zero alpha
                        // leaves the pixel cleared.
                        if (kind == 3)
                            pixel->setARGB (0, (juce::uint8) random.nextInt (256), 0, (juce::uint8) random.nextInt (256));
                        else if (alpha != 0)
                            pixel->setARGB (alpha, (juce::uint8) random.nextInt (alpha + 1), (juce::uint8) random.nextInt (alpha + 1),
                                            (juce::uint8) random.nextInt (alpha + 1));
                    }
                }
        }
        // x runs from -10 to 39 and y from -5 to 34, so pictures may cross an edge of the 60 by 40
        // target or miss it altogether.
        const int x = random.nextInt (50) - 10, y = random.nextInt (40) - 5;
        // The clip may reach past the target too: left 19 with width 60 ends at 79.
        const juce::Rectangle<int> clip (random.nextInt (20), random.nextInt (15), 1 + random.nextInt (60), 1 + random.nextInt (40));
        // Position and clip are picked before this, not inside it, because it runs once for each
        // renderer and both must get the same values.
        const auto draw = [&] (juce::Graphics& g)
        {
            g.reduceClipRegion (clip);
            g.drawImageAt (picture, x, y);
        };
        juce::Image expected (juce::Image::ARGB, 60, 40, true), actual (juce::Image::ARGB, 60, 40, true);
        juce::LowLevelGraphicsSoftwareRenderer juce (expected);
        WholePixelRenderer box (actual);
        // ASSERT stops at the first mismatch, and the message gives its trial number.
        ASSERT_TRUE (testkit::sameBytes (drawnThrough (box, actual, draw), drawnThrough (juce, expected, draw))) << "trial " << trial;
    }
}

TEST (WholePixelRenderer, FillsRectanglesToTheBytesOfJucesRenderer)
{
    // Opaque or replacing, where the colour is written; translucent or through a transform, where
    // JUCE fills; moved, partly outside, clipped, around a hole, within a layer; and fills larger than
    // the caches, whose stores stream past them, from columns off the stores' alignment.
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        // The size of the target, which only the two large cases override, after their draw.
        int width = 60, height = 40;
    };
    const auto opaque = juce::Colour (0xff3a7bd5), translucent = juce::Colour (0x803a7bd5);
    const Case cases[] = {
        { "opaque", [&] (juce::Graphics& g) { g.setColour (opaque); g.fillRect (3, 4, 20, 11); } },
        { "grey", [&] (juce::Graphics& g) { g.setColour (juce::Colours::grey); g.fillRect (3, 4, 20, 11); } },
        { "partly outside", [&] (juce::Graphics& g) { g.setColour (opaque); g.fillRect (-5, 30, 80, 30); } },
        { "from a moved origin", [&] (juce::Graphics& g) { g.setOrigin (7, 3); g.setColour (opaque); g.fillRect (2, 1, 9, 9); } },
        { "in a reduced clip", [&] (juce::Graphics& g) { g.reduceClipRegion (5, 4, 11, 9); g.setColour (opaque); g.fillAll(); } },
        { "around a hole", [&] (juce::Graphics& g) { g.excludeClipRegion ({ 8, 6, 5, 4 }); g.setColour (opaque); g.fillRect (3, 2, 30, 20); } },
        { "translucent", [&] (juce::Graphics& g) { g.setColour (translucent); g.fillRect (3, 4, 20, 11); } },
        { "replacing, translucent", [&] (juce::Graphics& g)
          {
              g.setColour (translucent);
              // Goes to the context itself because Graphics::fillRect has no replacing flag. With
              // it, the translucent colour overwrites the background instead of blending with it.
              g.getInternalContext().fillRect ({ 3, 4, 20, 11 }, true);
          } },
        { "at half opacity", [&] (juce::Graphics& g) { g.setOpacity (0.5f); g.setColour (opaque); g.fillRect (3, 4, 20, 11); } },
        { "in a scaled context", [&] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); g.setColour (opaque); g.fillRect (1, 1, 9, 7); } },
        { "in a layer", [&] (juce::Graphics& g)
          {
              g.beginTransparencyLayer (0.6f);
              g.setColour (opaque);
              g.fillRect (3, 4, 20, 11);
              // Puts the layer onto the image at 0.6 opacity. Without this call the fill would not
              // reach the target.
              g.endTransparencyLayer();
          } },
        { "larger than the caches, around a hole", [&] (juce::Graphics& g)
          {
              // The hole splits the rows from 900 to 904 into a part on its left and a part on its
              // right.
              g.excludeClipRegion ({ 701, 900, 333, 5 });
              g.setColour (opaque);
              // 2058 by 2050 pixels of 4 bytes are about 16.9 million bytes. Columns 0, 2059 and
              // 2060 stay outside the fill, so a store past either end of a row would show.
              g.fillRect (1, 2, 2058, 2050);
          },
          2061, 2053 },
        { "larger than the caches, replacing", [&] (juce::Graphics& g)
          {
              g.setColour (translucent);
              // Starts at column 3, 12 bytes into the row, where the case above starts 4 bytes in.
              g.getInternalContext().fillRect ({ 3, 1, 2057, 2051 }, true);
          },
          2061, 2053 },
    };
    for (const auto& c : cases)
    {
        // Both images take the case's own size and start cleared.
        juce::Image expected (juce::Image::ARGB, c.width, c.height, true), actual (juce::Image::ARGB, c.width, c.height, true);
        juce::LowLevelGraphicsSoftwareRenderer juce (expected);
        WholePixelRenderer box (actual);
        EXPECT_TRUE (testkit::sameBytes (drawnThrough (box, actual, c.draw), drawnThrough (juce, expected, c.draw))) << c.name;
    }
}
