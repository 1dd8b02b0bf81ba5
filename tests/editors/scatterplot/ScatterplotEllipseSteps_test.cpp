// The steps of a large point over runs of lines apart, each run's rows made from the pieces of the path
// that reach it, made at once or kept and made later, against JUCE drawing the point clipped to each
// run: the same bytes over a background that the blends' arithmetic shows, for points of every size,
// off the pixels and cut by each side of the layer.
#include "editors/scatterplot/ScatterplotEllipseSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int width = 150, height = 120;

juce::Image background()
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((uint8_t) (x * 7), (uint8_t) (y * 5), (uint8_t) (x + y), (uint8_t) ((x * y) % 256)));
    return image;
}

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        if (std::memcmp (p.getLinePointer (y), q.getLinePointer (y), (size_t) width * 4) != 0)
            return false;
    return true;
}
} // namespace

TEST (ScatterplotEllipseSteps, RunsOfLinesApartMakeWhatJuceDrawsOverThemToTheByte)
{
    using Lines = ScatterplotEllipseSteps::Lines;
    struct Case
    {
        std::string name;
        juce::Rectangle<float> box;
    };
    std::vector<Case> cases {
        { "circle, a ring of two ellipses", { 20.0f, 10.0f, 91.3f, 91.3f } },
        { "wide and flat, stroked", { 5.0f, 40.0f, 130.7f, 17.2f } },
        { "tall and thin", { 60.0f, 2.0f, 6.4f, 110.5f } },
        { "flatter than a pixel", { 10.0f, 30.3f, 120.0f, 0.4f } },
        { "across every edge", { -30.0f, -25.0f, 205.6f, 170.2f } },
        { "a ring within a pixel", { 70.3f, 20.6f, 0.7f, 0.7f } },
        { "a small ring off the pixels", { 33.37f, 21.81f, 5.13f, 5.13f } },
        { "a ring cut by the left side", { -40.25f, 30.5f, 80.0f, 80.0f } },
        { "a ring cut by the right side", { 110.6f, 20.2f, 80.0f, 80.0f } },
        { "a ring cut by the top", { 40.1f, -50.3f, 70.0f, 70.0f } },
        { "a ring cut by the bottom", { 40.1f, 90.7f, 70.0f, 70.0f } },
        { "a huge ring, its side down the layer", { -3000.5f, -1510.15f, 3140.3f, 3140.3f } },
        { "a huge ring, its top across the layer", { -1500.3f, 60.4f, 3150.0f, 3150.0f } },
        { "a huge ellipse, stroked", { -2000.7f, 30.2f, 4100.0f, 900.3f } },
    };
    // Rings from a pixel across to thousands, their tops across the layer: their curves cut into pieces
    // at every depth, each depth's last cut near the tolerance at some size.
    for (float size = 0.8f; size < 6000.0f; size *= 1.37f)
        cases.push_back ({ "a ring " + std::to_string (size) + " across", { 75.3f - 0.5f * size, 40.6f, size, size } });
    // Runs of one line and more, a line apart and further, reaching the layer's first and last lines.
    const std::vector<Lines> runs { { 0, 1 }, { 2, 9 }, { 10, 11 }, { 14, 40 }, { 41, 43 }, { 60, 61 }, { 70, 119 }, { 119, 120 } };
    const auto fill = juce::Colours::black.withAlpha (0.3f), outline = juce::Colour (0xb0204080);
    const int words = (width + 63) / 64 + 1;
    const std::vector<uint64_t> nothingCovered ((size_t) (words * height), 0);
    // Pixels in sight as a settling view leaves them: none on a line, one, a run at either side or both,
    // a run within.
    auto someCovered = nothingCovered;
    auto isCovered = [] (int x, int y)
    {
        switch (y % 5)
        {
            case 0:  return true;
            case 1:  return x != (y * 7) % width;
            case 2:  return x >= 10 && x < width - 10;
            case 3:  return x >= 30 && x < 120;
            default: return x < y % 97 || x >= y % 97 + 40;
        }
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isCovered (x, y))
                someCovered[(size_t) (y * words + x / 64)] |= (uint64_t) 1 << (x % 64);
    const std::vector<uint64_t>* const covers[] = { &nothingCovered, &someCovered };
    for (const auto& c : cases)
        for (const auto* covered : covers)
        {
            auto expected = background();
            {
                juce::Graphics g (expected);
                for (const auto& [from, to] : runs)
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.reduceClipRegion (0, from, width, to - from);
                    g.setColour (fill);
                    g.fillEllipse (c.box);
                    g.setColour (outline);
                    g.drawEllipse (c.box, 1.0f);
                }
            }
            if (covered == &someCovered)
            {
                // A covered pixel keeps the bytes that lay there.
                const auto under = background();
                const juce::Image::BitmapData from (under, juce::Image::BitmapData::readOnly),
                    to (expected, juce::Image::BitmapData::readWrite);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        if (isCovered (x, y))
                            std::memcpy (to.getPixelPointer (x, y), from.getPixelPointer (x, y), 4);
            }
            auto madeNow = background();
            {
                ScatterplotEllipseSteps steps;
                std::vector<ScatterplotEllipseSteps::Run> changed;
                const juce::Image::BitmapData layer (madeNow, juce::Image::BitmapData::readWrite);
                const auto made = steps.make (width, runs, runs, c.box, fill, outline, covered->data(), words, layer, changed);
                if (covered == &nothingCovered)
                {
                    EXPECT_GT (made, 0) << c.name;
                }
            }
            auto madeLater = background();
            {
                ScatterplotEllipseSteps steps;
                std::vector<ScatterplotEllipseSteps::Run> opaque;
                if (steps.add (width, runs, runs, c.box, fill, outline, covered->data(), words, opaque))
                {
                    const juce::Image::BitmapData layer (madeLater, juce::Image::BitmapData::readWrite);
                    steps.draw (0, layer);
                }
                else
                    EXPECT_NE (covered, &nothingCovered) << c.name;
            }
            const char* cover = covered == &nothingCovered ? ", nothing covered" : ", some covered";
            EXPECT_TRUE (sameBytes (madeNow, expected)) << c.name << cover;
            EXPECT_TRUE (sameBytes (madeLater, expected)) << c.name << cover;

        }
}
