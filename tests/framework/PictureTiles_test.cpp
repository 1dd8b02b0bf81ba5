// A picture drawn on the shared canvas and kept as its footprint's tiles gives back the bytes of the
// same drawing on a picture of its own, and leaves the canvas cleared for the next picture, whatever
// the sizes drawn before it.
#include "framework/FootprintRenderer.h"
#include "framework/PictureStretch.h"
#include "framework/PictureTiles.h"
#include "framework/WholePixelRenderer.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
/** A function across the picture with a dot, as a view draws it; everywhere, where all is set. */
void draw (juce::Image& picture, PictureFootprint& footprint, bool all)
{
    const float w = (float) picture.getWidth(), h = (float) picture.getHeight();
    FootprintRenderer context (picture, footprint);
    juce::Graphics g (context);
    if (all)
    {
        g.fillAll (juce::Colours::lightgrey.withAlpha (0.5f));
        footprint.markAll();
    }
    juce::Path line;
    line.startNewSubPath (0.0f, 0.9f * h);
    line.lineTo (0.3f * w, 0.15f * h);
    line.lineTo (w, 0.6f * h);
    g.setColour (juce::Colours::darkblue);
    g.strokePath (line, juce::PathStrokeType (1.5f));
    g.setColour (juce::Colours::orange.withAlpha (0.6f));
    g.fillEllipse (0.3f * w - 3.0f, 0.15f * h - 3.0f, 6.0f, 6.0f);
}

juce::Image drawnAlone (int w, int h, bool all)
{
    juce::Image picture (juce::Image::ARGB, w, h, true);
    PictureFootprint footprint;
    draw (picture, footprint, all);
    return picture;
}
} // namespace

TEST (PictureTiles, KeepTheBytesOfAPictureOfItsOwnAndLeaveTheCanvasCleared)
{
    struct Case
    {
        int width, height;
        bool all;
    };
    // Sizes off the tiles' grid, the canvas grown and then used in a corner; a drawing whose footprint
    // is not known is kept whole.
    const Case cases[] = { { 130, 90, false }, { 16, 16, false }, { 333, 47, false }, { 61, 250, false },
                           { 100, 100, true }, { 7, 5, false } };
    std::vector<std::unique_ptr<PictureTiles>> kept;
    for (const auto& c : cases)
    {
        auto tiles = std::make_unique<PictureTiles>();
        auto canvas = tiles->canvas (c.width, c.height);
        ASSERT_EQ (canvas.getBounds(), juce::Rectangle<int> (c.width, c.height));
        EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, c.width, c.height, true)));
        PictureFootprint footprint;
        draw (canvas, footprint, c.all);
        const auto whole = tiles->keep (canvas, footprint);
        const auto expected = drawnAlone (c.width, c.height, c.all);
        EXPECT_EQ (whole.isValid(), c.all);
        EXPECT_EQ (tiles->isValid(), ! c.all);
        EXPECT_TRUE (testkit::sameBytes (c.all ? whole : tiles->copy(), expected)) << c.width << "x" << c.height;
        EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, c.width, c.height, true)));
        kept.push_back (std::move (tiles));
    }
    // Every picture kept is given back whole on the canvas, which is cleared again after.
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (! kept[i]->isValid())
            continue;
        const auto& c = cases[i];
        kept[i]->use (
            [&] (const juce::Image& picture, const PictureFootprint& footprint)
            {
                EXPECT_TRUE (footprint.isKnownFor (picture));
                EXPECT_TRUE (testkit::sameBytes (picture, drawnAlone (c.width, c.height, false)));
            });
        auto canvas = PictureTiles().canvas (333, 250);
        EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, 333, 250, true)));
    }
    kept[0]->clear();
    EXPECT_FALSE (kept[0]->isValid());
    EXPECT_FALSE (kept[0]->copy().isValid());
}

TEST (PictureTiles, StretchedIntoTilesGiveTheBytesOfTheWholePictureStretched)
{
    // Larger, smaller, along one axis; then stretched again from the stretched tiles.
    const juce::Rectangle<int> sizes[] = { { 300, 200 }, { 61, 47 }, { 130, 250 }, { 410, 190 } };
    PictureTiles tiles;
    auto canvas = tiles.canvas (130, 90);
    PictureFootprint footprint;
    draw (canvas, footprint, false);
    ASSERT_FALSE (tiles.keep (canvas, footprint).isValid());
    auto whole = drawnAlone (130, 90, false);
    for (const auto& size : sizes)
    {
        juce::Image expected (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
        PictureFootprint expectedFootprint, stretchedFootprint;
        PictureStretch::draw (whole, PictureFootprint (footprint), expected, expectedFootprint);
        EXPECT_FALSE (tiles.stretch (size.getWidth(), size.getHeight(), stretchedFootprint).isValid());
        EXPECT_EQ (tiles.getBounds(), size);
        EXPECT_TRUE (testkit::sameBytes (tiles.copy(), expected)) << size.toString();
        EXPECT_TRUE (testkit::sameBytes (PictureTiles().canvas (410, 250), juce::Image (juce::Image::ARGB, 410, 250, true)));
        whole = expected;
        footprint = stretchedFootprint;
    }
}

TEST (PictureTiles, KeepEachRowOfATileFromItsFirstPixelNotClearedToItsLast)
{
    // Pixels at a tile's first and last columns, alone in their rows or with cleared pixels between,
    // rows left cleared between them, the last tile narrower than the others, and a pixel whose alpha
    // alone is zero: kept, laid out again and blended into a picture, each gives the bytes of the whole.
    struct Pixel
    {
        int x, y;
        juce::uint32 argb;
    };
    const Pixel pixels[] = { { 0, 0, 0xff102030 },  { 15, 0, 0x80402010 }, { 16, 1, 0x01010101 }, { 31, 1, 0xffffffff },
                             { 5, 3, 0x00000001 },  { 6, 3, 0x7f000000 },  { 36, 4, 0x40404040 }, { 32, 15, 0xff00ff00 },
                             { 17, 16, 0x20202020 }, { 18, 17, 0x30303030 }, { 36, 20, 0xff0000ff } };
    const int width = 37, height = 21;
    PictureTiles tiles;
    auto canvas = tiles.canvas (width, height);
    juce::Image whole (juce::Image::ARGB, width, height, true);
    PictureFootprint footprint;
    footprint.reset (width, height);
    for (auto* picture : { &canvas, &whole })
    {
        const juce::Image::BitmapData data (*picture, juce::Image::BitmapData::readWrite);
        for (const auto& p : pixels)
            std::memcpy (data.getPixelPointer (p.x, p.y), &p.argb, sizeof (p.argb));
    }
    for (const auto& p : pixels)
        footprint.mark ({ p.x, p.y, 1, 1 });
    ASSERT_FALSE (tiles.keep (canvas, footprint).isValid());
    EXPECT_TRUE (testkit::sameBytes (tiles.copy(), whole));
    EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, width, height, true)));
    tiles.use ([&] (const juce::Image& picture, const PictureFootprint&) { EXPECT_TRUE (testkit::sameBytes (picture, whole)); });
    EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, width, height, true)));

    juce::Image expected (juce::Image::ARGB, 45, 30, true), fromTiles (juce::Image::ARGB, 45, 30, true);
    for (auto* target : { &expected, &fromTiles })
        juce::Graphics (*target).fillAll (juce::Colours::lightgrey.withAlpha (0.7f));
    {
        juce::Graphics g (expected);
        g.drawImageAt (whole, 3, 2);
    }
    {
        WholePixelRenderer context (fromTiles);
        juce::Graphics g (context);
        g.setOrigin (3, 2);
        ASSERT_TRUE (context.drawTilesAt (tiles));
    }
    EXPECT_TRUE (testkit::sameBytes (expected, fromTiles));
}
