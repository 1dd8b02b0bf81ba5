// A picture stretched over another gives the bytes JUCE's drawImage gives, growing and shrinking, on
// a cleared picture and over one already drawn, with pixels of every alpha.
#include "framework/PictureStretch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::Image noisePicture (int w, int h, juce::Random& random, bool premultiplied)
{
    juce::Image picture (juce::Image::ARGB, w, h, true);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readWrite);
    const auto at = [&] (int x, int y) { return reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Runs along rows and columns and clear pixels, as a view's picture has them, between noise
            // of every alpha.
            const int kind = random.nextInt (5);
            if (kind == 0 && x > 0)
                *at (x, y) = *at (x - 1, y);
            else if (kind == 1 && y > 0)
                *at (x, y) = *at (x, y - 1);
            else if (kind != 2)
            {
                const auto alpha = (juce::uint8) (kind == 3 ? 255 : random.nextInt (256));
                const auto channel = [&] { return (juce::uint8) random.nextInt (premultiplied ? alpha + 1 : 256); };
                const auto r = channel(), g = channel(), b = channel();
                at (x, y)->setARGB (alpha, r, g, b);
            }
        }
    return picture;
}

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) a.getWidth() * 4) != 0)
            return false;
    return true;
}
} // namespace

TEST (PictureStretch, GivesTheBytesOfJuceDrawImage)
{
    struct Case
    {
        int sourceW, sourceH, targetW, targetH;
    };
    // A box's view a few pixels wider and back, far larger and smaller, one axis only, thin pictures, a
    // single pixel, and a change within JUCE's tolerance for a plain copy; along rows only, pictures
    // one or two pixels wide and one shrunk to two, whose spans run past the row's ends.
    const Case cases[] = { { 800, 400, 804, 400 }, { 804, 400, 800, 400 }, { 120, 60, 37, 91 }, { 30, 20, 300, 200 },
                           { 64, 64, 64, 70 },     { 3, 3, 200, 1 },       { 1, 1, 5, 5 },      { 1, 9, 7, 2 },
                           { 2000, 10, 2001, 10 }, { 97, 41, 98, 45 }, { 1, 9, 7, 9 },      { 2, 5, 9, 5 },
                           { 9, 4, 2, 4 } };
    juce::Random random (7);
    for (const auto& c : cases)
        for (const bool premultiplied : { true, false })
            for (const bool cleared : { true, false })
            {
                SCOPED_TRACE (juce::String (c.sourceW) + "x" + juce::String (c.sourceH) + " to " + juce::String (c.targetW)
                              + "x" + juce::String (c.targetH) + (premultiplied ? " premultiplied" : " any")
                              + (cleared ? " cleared" : " drawn over"));
                const auto source = noisePicture (c.sourceW, c.sourceH, random, premultiplied);
                auto expected = cleared ? juce::Image (juce::Image::ARGB, c.targetW, c.targetH, true)
                                        : noisePicture (c.targetW, c.targetH, random, true);
                auto stretched = expected.createCopy();
                juce::Graphics (expected).drawImage (source, 0, 0, c.targetW, c.targetH, 0, 0, c.sourceW, c.sourceH);
                PictureStretch::draw (source, stretched);
                EXPECT_TRUE (sameBytes (expected, stretched));
            }
}
