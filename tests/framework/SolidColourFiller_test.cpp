// The filler blends as JUCE's own solid-colour filler does, to the bit: every level each of its calls
// takes, over colours transparent, translucent and opaque, into pixels of every kind (premultiplied
// or not, clear, opaque), through runs of every length the writer makes.
#include "framework/SolidColourFiller.h"

#include <gtest/gtest.h>

#include <cstring>

// Named, and the tests within it: the folder's tests share a unity build.
namespace SolidColourFillerTests
{
using JuceFiller = juce::RenderingHelpers::EdgeTableFillers::SolidColour<juce::PixelARGB, false>;

constexpr int width = 40;

uint32_t randomPixel (juce::Random& random, int kind)
{
    const auto word = (uint32_t) random.nextInt64();
    switch (kind)
    {
        case 0: return 0;
        case 1: return word | 0xff000000u;
        case 2:
        {
            juce::PixelARGB p ((juce::uint8) (word >> 24), (juce::uint8) (word >> 16), (juce::uint8) (word >> 8),
                               (juce::uint8) word);
            p.premultiply();
            return p.getNativeARGB();
        }
        default: return word;
    }
}

/** A picture blended by the reference and one blended by the filler, of a few rows. */
struct TwoPictures
{
    explicit TwoPictures (int rowCount) : rows (rowCount) {}

    /** Both given the same random pixels, all of one random kind. */
    void fillAlike (juce::Random& random)
    {
        const int kind = random.nextInt (4);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint32_t pixel = randomPixel (random, kind);
                std::memcpy (expectedData.getPixelPointer (x, y), &pixel, 4);
                std::memcpy (writtenData.getPixelPointer (x, y), &pixel, 4);
            }
    }

    bool alike() const { return std::memcmp (expectedData.data, writtenData.data, (size_t) (rows * expectedData.lineStride)) == 0; }

    const int rows;
    juce::Image expected { juce::Image::ARGB, width, rows, false }, written { juce::Image::ARGB, width, rows, false };
    const juce::Image::BitmapData expectedData { expected, juce::Image::BitmapData::readWrite };
    const juce::Image::BitmapData writtenData { written, juce::Image::BitmapData::readWrite };
};

juce::PixelARGB randomColour (juce::Random& random)
{
    const int kind = random.nextInt (4);
    const auto alpha = (juce::uint8) (kind == 0 ? 0 : kind == 1 ? 255 : random.nextInt (256));
    juce::PixelARGB colour (alpha, (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                            (juce::uint8) random.nextInt (256));
    colour.premultiply();
    return colour;
}

TEST (SolidColourFillerTest, EveryCallAtEveryLevelBlendsAsJuceFillerDoes)
{
    juce::Random random (20261216);
    TwoPictures pictures (2);
    for (int round = 0; round < 60; ++round)
    {
        const auto colour = randomColour (random);
        JuceFiller reference (pictures.expectedData, colour);
        SolidColourFiller filler (pictures.writtenData, colour);
        for (int call = 0; call < 4; ++call)
            for (int alpha = 0; alpha < 256; ++alpha)
            {
                pictures.fillAlike (random);
                const int x = random.nextInt (width - 1), y = random.nextInt (2);
                const int run = 1 + random.nextInt (width - x - 1);
                reference.setEdgeTableYPos (y);
                filler.setEdgeTableYPos (y);
                switch (call)
                {
                    case 0:
                        reference.handleEdgeTablePixel (x, alpha);
                        filler.handleEdgeTablePixel (x, alpha);
                        break;
                    case 1:
                        reference.handleEdgeTablePixelFull (x);
                        filler.handleEdgeTablePixelFull (x);
                        break;
                    case 2:
                        reference.handleEdgeTableLine (x, run, alpha);
                        filler.handleEdgeTableLine (x, run, alpha);
                        break;
                    default:
                        reference.handleEdgeTableRectangleFull (x, 0, run, 2);
                        filler.handleEdgeTableRectangleFull (x, 0, run, 2);
                        break;
                }
                ASSERT_TRUE (pictures.alike())
                    << "call " << call << " alpha " << alpha << " colour " << colour.getNativeARGB() << " at " << x
                    << ", " << y << " run " << run;
            }
    }
}

// Spans blended in turn, two single pixels at once where they differ, come out as each blended on its
// own: spans of one pixel and of several, at every level, some on a pixel the span before wrote; so
// do their pixels paired ahead. Kept, they come out where they would have been written.
TEST (SolidColourFillerTest, SpansBlendAsEachDoesAndKeepWhereTheyLie)
{
    juce::Random random (20261217);
    TwoPictures pictures (3);
    const auto& expectedData = pictures.expectedData;
    const auto& writtenData = pictures.writtenData;
    for (int round = 0; round < 400; ++round)
    {
        pictures.fillAlike (random);
        const auto colour = randomColour (random);
        // From the middle row, so that spans reach the rows either side.
        auto* const origin = expectedData.getPixelPointer (width / 2, 1);
        std::vector<SolidColourFiller::Span> spans;
        for (int i = random.nextInt (12); i >= 0; --i)
        {
            const int spanWidth = random.nextInt (3) == 0 ? random.nextInt ({ 2, 6 }) : 1;
            const int offset = random.nextInt (4) == 0 && ! spans.empty()
                                   ? spans.back().offset
                                   : 4 * (random.nextInt ({ -width / 2, width / 2 - 6 }) + expectedData.lineStride / 4 * random.nextInt ({ -1, 2 }));
            spans.push_back ({ offset, (uint16_t) spanWidth, (uint16_t) random.nextInt (257) });
        }
        const SolidColourFiller reference (expectedData, colour);
        auto blendReference = [&]
        {
            for (const auto& span : spans)
                reference.blend (origin + span.offset, span.width, span.level);
        };
        blendReference();
        SolidColourFiller (writtenData, colour)
            .blend (writtenData.getPixelPointer (width / 2, 1), spans.data(), spans.data() + spans.size());
        ASSERT_TRUE (pictures.alike())
            << "round " << round;

        // Paired, the same pixels at the same levels, in the same order where one is blended twice.
        std::vector<SolidColourFiller::PixelPair> pairs;
        SolidColourFiller::pairUp (spans.data(), spans.data() + spans.size(), pairs);
        blendReference();
        SolidColourFiller (writtenData, colour)
            .blend (writtenData.getPixelPointer (width / 2, 1), pairs.data(), pairs.data() + pairs.size());
        ASSERT_TRUE (pictures.alike())
            << "paired, round " << round;

        std::vector<SolidColourFiller::Span> kept;
        const SolidColourFiller keeper (writtenData, colour, { &kept, writtenData.getPixelPointer (0, 0), 0 });
        keeper.blend (writtenData.getPixelPointer (width / 2, 1), spans.data(), spans.data() + spans.size());
        ASSERT_TRUE (pictures.alike())
            << "a kept span was written, round " << round;
        SolidColourFiller (expectedData, colour).blend (expectedData.getPixelPointer (width / 2, 1), spans.data(), spans.data() + spans.size());
        SolidColourFiller (writtenData, colour).blend (writtenData.getPixelPointer (0, 0), kept.data(), kept.data() + kept.size());
        ASSERT_TRUE (pictures.alike())
            << "kept spans, round " << round;
    }
}

// Kept spans are joined within one shape only: a shape whose first span meets the last one kept before
// it, at the same level, is still written with its own colour and from its own origin.
TEST (SolidColourFillerTest, KeptSpansJoinOnlyWithinTheirShape)
{
    juce::Image picture (juce::Image::ARGB, width, 1, true);
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);
    std::vector<SolidColourFiller::Span> kept { { 0, 1, 128 } };
    const SolidColourFiller keeper (data, juce::PixelARGB (255, 255, 0, 0), { &kept, data.getPixelPointer (0, 0), 1 });
    keeper.blend (data.getPixelPointer (1, 0), 1, 128);
    keeper.blend (data.getPixelPointer (2, 0), 2, 128);
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[1].offset, 4);
    EXPECT_EQ (kept[1].width, 3);
}

// A run wider than a span holds is kept as several spans, which write it as the run itself is written;
// a run after it at the same level is not joined past what a span holds.
TEST (SolidColourFillerTest, KeptRunsWiderThanASpanWriteAsTheRun)
{
    constexpr int wide = 150000;
    juce::Image expected (juce::Image::ARGB, wide, 1, true), written (juce::Image::ARGB, wide, 1, true);
    const juce::Image::BitmapData expectedData (expected, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData writtenData (written, juce::Image::BitmapData::readWrite);
    const juce::PixelARGB colour (128, 100, 50, 25);
    const SolidColourFiller reference (expectedData, colour);
    reference.blend (expectedData.getPixelPointer (1, 0), 70000, 200);
    reference.blend (expectedData.getPixelPointer (70001, 0), 79990, 200);
    std::vector<SolidColourFiller::Span> kept;
    const SolidColourFiller keeper (writtenData, colour, { &kept, writtenData.getPixelPointer (0, 0), 0 });
    keeper.blend (writtenData.getPixelPointer (1, 0), 70000, 200);
    keeper.blend (writtenData.getPixelPointer (70001, 0), 79990, 200);
    EXPECT_EQ (kept.size(), 4u);
    SolidColourFiller (writtenData, colour).blend (writtenData.getPixelPointer (0, 0), kept.data(), kept.data() + kept.size());
    EXPECT_EQ (std::memcmp (expectedData.data, writtenData.data, (size_t) expectedData.lineStride), 0);
}
} // namespace SolidColourFillerTests
