// The highlights of a large selection through one mask against each drawn by JUCE in turn, over a
// picture: sizes on a quarter pixel differ by rounding only; any other size differs only where the
// highlights' edges are, never inside them or between them; and a highlight too large for a shape is
// left to be drawn one by one.
#include "editors/scatterplot/ScatterplotHighlightMask.h"

#include "HighlightPictures.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using namespace highlighttest;

struct Highlight
{
    juce::Point<int> centre;
    double w, h;
};

juce::Image background (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::darkblue);
    g.fillRect (0, 0, width / 3, height);
    return image;
}

juce::Image drawnOneByOne (const std::vector<Highlight>& highlights, int width, int height)
{
    auto image = background (width, height);
    juce::Graphics g (image);
    g.setColour (ghost);
    for (const auto& h : highlights)
        ScatterplotHighlightMask::drawOne (g, { (float) (h.centre.x - 0.5 * h.w), (float) (h.centre.y - 0.5 * h.h),
                                                (float) h.w, (float) h.h });
    return image;
}

juce::Image drawnThroughMask (const std::vector<Highlight>& highlights, int width, int height,
                              ScatterplotHighlightMask::Scratch& scratch)
{
    auto image = background (width, height);
    juce::Graphics g (image);
    // The context's colour is the highlights', as where the view draws them.
    g.setColour (ghost);
    ScatterplotHighlightMask mask (scratch, width, height, ghost);
    for (const auto& h : highlights)
        EXPECT_TRUE (mask.add (h.centre, h.w, h.h));
    mask.drawInto (g);
    return image;
}

TEST (ScatterplotHighlightMask, CrowdedHighlightsDifferFromJuceDrawingThemOneByOneAtTheirEdgesOnly)
{
    constexpr int width = 160, height = 100;
    struct Case
    {
        const char* name;
        int count;
        double step; // sizes are whole multiples of it
        bool onQuarters;
    };
    const Case cases[] = { { "apart, quarter pixels", 60, 0.25, true },
                           { "crowded, quarter pixels", 1500, 0.25, true },
                           { "apart, any size", 60, 0.01, false },
                           { "crowded, any size", 1500, 0.01, false } };
    ScatterplotHighlightMask::Scratch scratch;
    for (const auto& c : cases)
    {
        // Points of many sizes, round and not, over both sides of the picture and past its edges.
        std::mt19937 random (7);
        std::vector<Highlight> highlights;
        for (int i = 0; i < c.count; ++i)
        {
            const double w = c.step * (double) (100 + random() % (unsigned) (30.0 / c.step));
            const double h = random() % 3 == 0 ? c.step * (double) (100 + random() % (unsigned) (10.0 / c.step)) : w;
            highlights.push_back ({ { (int) (random() % (width + 40)) - 20, (int) (random() % (height + 40)) - 20 },
                                    w / 4.0, h / 4.0 });
        }
        const auto exact = drawnOneByOne (highlights, width, height);
        const auto masked = drawnThroughMask (highlights, width, height, scratch);
        const auto diff = compare (exact, masked);
        EXPECT_LE (diff.largest, c.onQuarters ? rounding : edgeLargest) << c.name;
        EXPECT_EQ (diff.offEdges, 0) << c.name;
        EXPECT_GT (compare (background (width, height), masked).largest, 0) << c.name; // drawn at all
    }
}

TEST (ScatterplotHighlightMask, AHighlightTooLargeForAShapeIsLeftToBeDrawnOneByOne)
{
    ScatterplotHighlightMask::Scratch scratch;
    ScatterplotHighlightMask mask (scratch, 100, 100, ghost);
    EXPECT_FALSE (mask.add ({ 50, 50 }, ScatterplotHighlightMask::maxSide, 10.0));
    EXPECT_FALSE (mask.add ({ 50, 50 }, 10.0, 1.0e9));
    EXPECT_TRUE (mask.add ({ 50, 50 }, 10.0, 10.0));
    // Off the picture: nothing to lay, nothing left over.
    EXPECT_TRUE (mask.add ({ -500, 50 }, 10.0, 10.0));
}
} // namespace
