// Crowded points of one colour drawn by their coverage, against JUCE drawing them one after another:
// one point's pixels as JUCE antialiases them, give or take the flattening of its path; a crowded
// stack as the blends compose, give or take their eight-bit rounding; and the drawing stopped once
// the layer is opaque the same as every point drawn.
#include "editors/scatterplot/ScatterplotCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
struct Dot
{
    int left, top;
    float w, h;
    float fillAlpha, outlineAlpha;
};

const auto ink = juce::Colours::black;

juce::Image byJuce (const std::vector<Dot>& dots, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    for (const auto& d : dots)
    {
        const juce::Rectangle<float> box ((float) d.left, (float) d.top, d.w, d.h);
        g.setColour (ink.withAlpha (d.fillAlpha));
        g.fillEllipse (box);
        g.setColour (ink.withAlpha (d.outlineAlpha));
        g.drawEllipse (box, 1.0f);
    }
    return image;
}

/** The dots from the last (the topmost) down, stopped once the layer is opaque unless toTheEnd. */
juce::Image byCoverage (const std::vector<Dot>& dots, int width, int height, bool toTheEnd = false, int* added = nullptr)
{
    ScatterplotCoverage coverage;
    coverage.start (width, height);
    int count = 0;
    for (auto d = dots.rbegin(); d != dots.rend() && (toTheEnd || ! coverage.opaque()); ++d, ++count)
        coverage.add ((float) d->left, (float) d->top, d->w, d->h, d->fillAlpha, d->outlineAlpha);
    if (added != nullptr)
        *added = count;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    coverage.finish (image, ink);
    return image;
}

struct Difference
{
    int most = 0;
    double meanOfAlphas = 0.0, sumA = 0.0, sumB = 0.0;
};

Difference alphaDifference (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const int pa = a.getPixelAt (x, y).getAlpha(), pb = b.getPixelAt (x, y).getAlpha();
            d.most = std::max (d.most, std::abs (pa - pb));
            d.sumA += pa;
            d.sumB += pb;
        }
    d.meanOfAlphas = std::abs (d.sumA - d.sumB) / (a.getWidth() * a.getHeight());
    return d;
}
} // namespace

TEST (ScatterplotCoverage, OnePointCoversThePixelsJuceDrawsItOver)
{
    // JUCE's edge table rounds each rim to 256ths, and an ellipse's outline JUCE strokes rather than
    // rings: a rim pixel may differ by some levels, the pixels together hardly.
    struct Case
    {
        const char* name;
        Dot dot;
    };
    const Case cases[] = {
        { "tiny", { 10, 10, 0.6f, 0.6f, 0.3f, 1.0f } },
        { "small circle", { 10, 10, 7.0f, 7.0f, 0.3f, 1.0f } },
        { "circle", { 10, 10, 41.3f, 41.3f, 0.3f, 0.3f } },
        { "large circle, opaque outline", { 5, 5, 250.7f, 250.7f, 0.3f, 1.0f } },
        { "wide ellipse", { 5, 40, 300.2f, 90.6f, 0.5f, 1.0f } },
        { "tall ellipse", { 40, 5, 20.0f, 250.0f, 0.5f, 0.5f } },
        { "outline only", { 30, 30, 120.0f, 120.0f, 0.0f, 0.8f } },
        { "across the corner", { -100, -60, 200.5f, 150.5f, 0.3f, 1.0f } },
        { "past every edge", { -20, -20, 400.0f, 330.0f, 0.3f, 1.0f } },
        { "far larger than the layer", { -499800, -499900, 1.0e6f, 1.0e6f, 0.3f, 1.0f } },
        { "its rim alone across the layer", { -100, 100, 1.0e5f, 1.0e5f, 0.3f, 1.0f } },
    };
    for (const auto& c : cases)
    {
        const auto d = alphaDifference (byJuce ({ c.dot }, 320, 280), byCoverage ({ c.dot }, 320, 280));
        EXPECT_LE (d.most, 40) << c.name;
        EXPECT_NEAR (d.sumB, d.sumA, 0.03 * d.sumA) << c.name;
    }
}

namespace
{
/** Crowded large points over a small layer, from its corner to past its edges. */
std::vector<Dot> crowd (int count, float fillAlpha, float outlineAlpha, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> x (-60, 200), y (-60, 150);
    std::uniform_real_distribution<float> size (0.5f, 120.0f);
    std::vector<Dot> dots;
    for (int i = 0; i < count; ++i)
    {
        const float w = size (random);
        dots.push_back ({ x (random), y (random), w, i % 3 == 0 ? w : size (random), fillAlpha, outlineAlpha });
    }
    return dots;
}
} // namespace

TEST (ScatterplotCoverage, CrowdedPointsComposeAsJuceBlendsThemOneAfterAnother)
{
    // JUCE rounds each blend down to eight bits: its pixels come out a little lighter than the
    // composition, and where faint points crowd its blends stall short of it.
    struct Case
    {
        const char* name;
        int count;
        float fillAlpha, outlineAlpha;
        double lighter;
    };
    const Case cases[] = {
        { "a few", 12, 0.3f, 1.0f, 1.0 },
        { "translucent fill, opaque outline", 200, 0.3f, 1.0f, 1.0 },
        { "both translucent", 200, 0.3f, 0.3f, 1.5 },
        { "faint", 400, 0.05f, 0.1f, 8.0 },
    };
    for (const auto& c : cases)
    {
        const auto dots = crowd (c.count, c.fillAlpha, c.outlineAlpha, 7);
        const auto d = alphaDifference (byJuce (dots, 200, 150), byCoverage (dots, 200, 150));
        EXPECT_LE (d.most, 30) << c.name;
        EXPECT_GE (d.sumB, d.sumA) << c.name;
        EXPECT_LE (d.meanOfAlphas, c.lighter) << c.name;
    }
}

TEST (ScatterplotCoverage, StoppingOnceTheLayerIsOpaqueChangesNoPixel)
{
    for (const float fillAlpha : { 0.3f, 1.0f })
    {
        const auto dots = crowd (3000, fillAlpha, 1.0f, 11);
        int added = 0;
        const auto stopped = byCoverage (dots, 200, 150, false, &added), whole = byCoverage (dots, 200, 150, true);
        EXPECT_LT (added, (int) dots.size()) << fillAlpha;
        EXPECT_EQ (alphaDifference (stopped, whole).most, 0) << fillAlpha;
    }
}
