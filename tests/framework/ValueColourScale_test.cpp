// The colour of a value within a depth range, as the sonogram, pixels and traces views use it.
#include "framework/ValueColourScale.h"

#include "framework/RainbowPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using Mode = ValueColourScale::Mode;

ValueColourScale::Parameters depth (Mode mode, double low, double high)
{
    ValueColourScale::Parameters p;
    p.mode = mode;
    p.low = low;
    p.high = high;
    return p;
}

/** A float between two positive ones, by their bit patterns, which order as the floats do. */
float midway (float a, float b)
{
    std::uint32_t x, y;
    std::memcpy (&x, &a, sizeof x);
    std::memcpy (&y, &b, sizeof y);
    const std::uint32_t m = x + (y - x) / 2;
    float f;
    std::memcpy (&f, &m, sizeof f);
    return f;
}

juce::String rgba (juce::Colour c)
{
    return juce::String (c.getRed()) + " " + juce::String (c.getGreen()) + " " + juce::String (c.getBlue()) + " "
           + juce::String (c.getAlpha());
}
} // namespace

TEST (ValueColourScale, TheRainbowRunsFromVioletAtTheLowEndToRedAtTheHighEnd)
{
    auto p = depth (Mode::rainbow, 0.0, 1.0);
    p.alpha = 0.5f;
    const ValueColourScale scale (p);

    EXPECT_EQ (scale.hueFor (1.0), 0.0f);
    EXPECT_EQ (scale.hueFor (0.0), 0.78f);
    EXPECT_EQ (rgba (scale.colourFor (1.0)), "255 0 0 128");
    EXPECT_EQ (rgba (scale.colourFor (0.0)), "173 0 255 128");
    // Held at the ends.
    EXPECT_EQ (scale.colourFor (2.0), scale.colourFor (1.0));
    EXPECT_EQ (scale.colourFor (-1.0), scale.colourFor (0.0));
    EXPECT_EQ (scale.colourFor (0.5), juce::Colour (0.39f, 1.0f, 1.0f, 0.5f));
}

TEST (ValueColourScale, WithoutHoldingTheHueWrapsRound)
{
    auto p = depth (Mode::rainbow, 0.0, 1.0);
    p.clampToRange = false;
    p.singlePrecision = true;
    p.alpha = 0.9f;
    const ValueColourScale scale (p);

    // Hue -0.39 is hue 0.61.
    EXPECT_EQ (scale.colourFor (1.5), juce::Colour (0.61f, 1.0f, 1.0f, 0.9f));
    EXPECT_EQ (scale.colourFor (1.5).getAlpha(), 230);
    // No hue for an infinity.
    EXPECT_EQ (scale.colourFor (std::numeric_limits<double>::infinity()), juce::Colour());
}

TEST (ValueColourScale, TheGradientTruncatesEachComponentBetweenBackgroundAndForeground)
{
    auto p = depth (Mode::gradient, 0.0, 1.0);
    p.background = juce::Colours::white;
    p.foreground = juce::Colours::black;
    const ValueColourScale scale (p);

    EXPECT_EQ (rgba (scale.colourFor (0.5)), "127 127 127 255");
    EXPECT_EQ (rgba (scale.colourFor (0.0)), "255 255 255 255");
    EXPECT_EQ (rgba (scale.colourFor (1.0)), "0 0 0 255");
    EXPECT_EQ (rgba (scale.colourFor (7.0)), "0 0 0 255");

    p.clampToRange = false; // components beyond 0 and 255 are held there
    p.background = juce::Colour (10, 100, 200);
    p.foreground = juce::Colour (20, 50, 250);
    EXPECT_EQ (rgba (ValueColourScale (p).colourFor (100.0)), "255 0 255 255");
    EXPECT_EQ (rgba (ValueColourScale (p).colourFor (-100.0)), "0 255 0 255");
}

TEST (ValueColourScale, BinaryPicksTheForegroundAboveTheMiddle)
{
    struct Case
    {
        double low, high, value;
        bool foreground;
    };
    const Case cases[] = { { 0, 1, 0.6, true }, { 0, 1, 0.4, false }, { 0, 1, 0.5, false },
                           { 10, 20, 16, true }, { 10, 20, 14, false }, { 3, 3, 3.5, true },
                           { 0, 1, std::nan (""), false } };
    for (const auto& c : cases)
    {
        auto p = depth (Mode::binary, c.low, c.high);
        p.singlePrecision = true;
        p.clampToRange = false;
        p.background = juce::Colours::white;
        p.foreground = juce::Colours::red;
        EXPECT_EQ (ValueColourScale (p).colourFor (c.value), c.foreground ? p.foreground : p.background) << c.value;
    }
}

TEST (ValueColourScale, TheFadingModesTakeTheValuesShareOfTheRangeAsAlpha)
{
    auto p = depth (Mode::fadingRainbow, 0.0, 4.0);
    EXPECT_EQ (ValueColourScale (p).colourFor (1.0), juce::Colour (0.585f, 1.0f, 1.0f, 0.25f));

    p.mode = Mode::foregroundFade;
    p.foreground = juce::Colours::blue;
    EXPECT_EQ (ValueColourScale (p).colourFor (2.0), juce::Colours::blue.withAlpha (0.5f));
    // The share of a value, not its place in the range: held to 0 below 0.
    p.low = -4.0;
    EXPECT_EQ (ValueColourScale (p).colourFor (-2.0).getAlpha(), 0);
}

TEST (ValueColourScale, AZeroWidthRangeActsAsARangeOfOne)
{
    auto p = depth (Mode::rainbow, 5.0, 5.0);
    p.clampToRange = false;
    EXPECT_EQ (ValueColourScale (p).hueFor (4.0), 0.78f);
    EXPECT_EQ (ValueColourScale (p).hueFor (5.0), 0.0f);

    p.mode = Mode::gradient;
    EXPECT_EQ (rgba (ValueColourScale (p).colourFor (5.5)), "127 127 127 255");
    // Held, every value is the one end there is.
    p.clampToRange = true;
    EXPECT_EQ (rgba (ValueColourScale (p).colourFor (9.0)), "255 255 255 255");
}

TEST (ValueColourScale, NotANumberGivesTheUndefinedColour)
{
    for (auto mode : { Mode::rainbow, Mode::gradient, Mode::fadingRainbow, Mode::foregroundFade })
    {
        auto p = depth (mode, 0.0, 1.0);
        p.undefined = juce::Colours::green;
        EXPECT_EQ (ValueColourScale (p).colourFor (std::nan ("")), juce::Colours::green) << (int) mode;
    }
}

TEST (ValueColourScale, TheRainbowAgreesWithJucesConversionToTheLastBit)
{
    auto p = depth (Mode::rainbow, 0.0, 1.0);
    p.clampToRange = false;
    p.singlePrecision = true;
    p.alpha = 0.9f;
    const ValueColourScale scale (p);
    juce::Random random (42);
    for (int i = 0; i < 100000; ++i)
    {
        const double value = random.nextDouble() * 6.0 - 3.0;
        ASSERT_EQ (scale.colourFor (value), juce::Colour (scale.hueFor (value), 1.0f, 1.0f, 0.9f)) << value;
    }
    // Each sector's edge.
    for (int k = -6; k <= 12; ++k)
    {
        const double value = 1.0 - k / (6.0 * 0.78);
        ASSERT_EQ (scale.colourFor (value), juce::Colour (scale.hueFor (value), 1.0f, 1.0f, 0.9f)) << k;
    }
}

TEST (ValueColourScale, TheRainbowTableGivesTheConvertedPixelOrColourOfEveryHue)
{
    using Form = RainbowPixels::Form;
    const auto converted = [] (float hue, float alpha, Form form)
    {
        const auto c = ValueColourScale::hueColour (hue, alpha);
        return form == Form::pixels ? c.getPixelARGB().getNativeARGB() : c.getARGB();
    };
    // Below an alpha of 1, colours a step apart premultiply to one pixel: a table of colours that
    // changed where its pixels change would miss them.
    for (const auto form : { Form::pixels, Form::colours })
        for (const float alpha : { 1.0f, 0.9f, 0.5f, 0.25f, 0.37f, 0.013f })
        {
            SCOPED_TRACE (juce::String (form == Form::pixels ? "pixels " : "colours ") + juce::String (alpha));
            const RainbowPixels table (alpha, form);
            const auto same = [&] (float hue) { return table.at (hue).getNativeARGB() == converted (hue, alpha, form); };
            // Hues a few thousand apart, far closer than the shortest run of one colour (1 / 3060 of
            // the circle); where two of them differ, the float where the colour changes is found and
            // it and its neighbours are compared.
            constexpr int samples = 1 << 22;
            for (int i = 0; i < samples; ++i)
            {
                const float hue = (float) i / (float) samples, next = (float) (i + 1) / (float) samples;
                ASSERT_TRUE (same (hue)) << hue;
                if (next >= 1.0f || converted (hue, alpha, form) == converted (next, alpha, form))
                    continue;
                float below = hue, from = next;
                while (std::nextafter (below, 1.0f) != from)
                {
                    const float middle = midway (below, from);
                    (converted (middle, alpha, form) == converted (from, alpha, form) ? from : below) = middle;
                }
                float h = from;
                for (int n = 0; n < 3; ++n)
                    h = std::nextafter (h, 0.0f);
                for (int n = 0; n < 7; ++n, h = std::nextafter (h, 1.0f))
                    ASSERT_TRUE (same (h)) << h;
            }
            // Every float near two sector edges and at the ends of the circle, and hues off it, which
            // wrap round.
            for (const float edge : { 1.0f / 6.0f, 0.5f, 0.0f, 1.0f })
            {
                float hue = edge - 0.001f;
                for (int i = 0; i < 40000 && hue < edge + 0.001f; ++i, hue = std::nextafter (hue, 2.0f))
                    ASSERT_TRUE (same (hue)) << hue;
            }
            for (const float hue : { -0.25f, -1.0e-30f, -0.0f, 1.5f, 7.3f, 1.0e6f })
                EXPECT_TRUE (same (hue)) << hue;
        }
}

TEST (ValueColourScale, PixelsAndColoursThroughTheRainbowTablesAreTheScalesColours)
{
    // Over the depth, at and past its ends and for values that are not finite; held or wrapping, in
    // double or single precision; a table of another alpha or form, and the other modes, are not used.
    using Form = RainbowPixels::Form;
    struct Case
    {
        Mode mode;
        bool clamp, single;
        float alpha, tableAlpha;
    };
    const Case cases[] = {
        { Mode::rainbow, true, false, 1.0f, 1.0f },   { Mode::rainbow, false, true, 0.9f, 0.9f },
        { Mode::rainbow, false, false, 0.9f, 0.9f },  { Mode::rainbow, true, false, 0.5f, 0.5f },
        { Mode::rainbow, true, true, 0.37f, 0.37f },  { Mode::rainbow, true, false, 1.0f, 0.5f },
        { Mode::fadingRainbow, true, false, 0.9f, 0.9f }, { Mode::gradient, true, false, 1.0f, 1.0f },
        { Mode::binary, true, true, 1.0f, 1.0f },
    };
    const double special[] = { -3.0, 7.0, -3.0000000001, 7.0000000001, -1e300, 1e300,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::nan (""), 0.0, -0.0 };
    juce::Random random (2718);
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.mode);
        SCOPED_TRACE (c.alpha);
        auto p = depth (c.mode, -3.0, 7.0);
        p.clampToRange = c.clamp;
        p.singlePrecision = c.single;
        p.alpha = c.alpha;
        p.undefined = juce::Colours::green;
        const ValueColourScale scale (p);
        const RainbowPixels pixels (c.tableAlpha, Form::pixels), colours (c.tableAlpha, Form::colours);
        const auto same = [&] (double v)
        {
            const auto colour = scale.colourFor (v);
            const auto pixel = colour.getPixelARGB().getNativeARGB();
            return scale.pixelFor (v, &pixels).getNativeARGB() == pixel
                   && scale.pixelFor (v, &colours).getNativeARGB() == pixel && scale.colourFor (v, &colours) == colour
                   && scale.colourFor (v, &pixels) == colour;
        };
        for (int i = 0; i <= 200000; ++i)
        {
            const double v = -4.0 + 12.0 * i / 200000.0;
            ASSERT_TRUE (same (v)) << v;
        }
        for (int i = 0; i < 100000; ++i)
        {
            const double v = -30.0 + 70.0 * random.nextDouble();
            ASSERT_TRUE (same (v)) << v;
        }
        for (const double v : special)
            EXPECT_TRUE (same (v)) << v;
    }
}

TEST (ValueColourScale, HueColoursAreJuceColoursOfThatHue)
{
    // Each sixth of the circle and its edges, hues below it and far past it (whole from 2^23 on), and
    // the signed zeros.
    juce::Random random (1612);
    std::vector<float> hues { 0.0f, -0.0f, 1.0f, -1.0f, 6.0f, -1.0e-30f, 8388607.5f, 8388608.0f, 1.0e7f, -3.0e9f, 1.0e30f };
    for (int k = -12; k <= 12; ++k)
    {
        float hue = std::nextafter ((float) k / 6.0f, -10.0f);
        for (int n = 0; n < 8; ++n, hue = std::nextafter (hue, 10.0f))
            hues.push_back (hue);
    }
    for (int i = 0; i < 20000; ++i)
        hues.push_back ((random.nextFloat() - 0.5f) * (i % 2 == 0 ? 8.0f : 2.0e5f));
    for (const float alpha : { 1.0f, 0.9f })
        for (const float hue : hues)
            ASSERT_EQ (ValueColourScale::hueColour (hue, alpha), juce::Colour (hue, 1.0f, 1.0f, alpha)) << hue;
}

TEST (ValueColourScale, ASharedRainbowTableIsOfTheAlphaAndFormAskedAndOneWhileKept)
{
    using Form = RainbowPixels::Form;
    const auto table = RainbowPixels::shared (0.9f, Form::colours);
    EXPECT_EQ (table->getAlpha(), 0.9f);
    EXPECT_EQ (table->getForm(), Form::colours);
    // Another alpha or form is a table of its own, and the first is still the one handed out.
    const auto pixels = RainbowPixels::shared (0.9f, Form::pixels);
    const auto fainter = RainbowPixels::shared (0.5f, Form::colours);
    EXPECT_EQ (pixels->getForm(), Form::pixels);
    EXPECT_EQ (fainter->getAlpha(), 0.5f);
    EXPECT_EQ (RainbowPixels::shared (0.9f, Form::colours), table);
    EXPECT_EQ (table->at (0.3f).getNativeARGB(), RainbowPixels (0.9f, Form::colours).at (0.3f).getNativeARGB());
}
