// A batch of segments: within its budget, the path a stroke each would have drawn, cut as strokes are;
// past it, each pixel column filled from the first to the last pixel that its segments' strokes reach.
#include "editors/bpf/SegmentBatch.h"
#include "framework/ClippedPainting.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
struct BatchSegment
{
    juce::Point<int> a, b;
};

std::vector<BatchSegment> randomSegments (int count, juce::Rectangle<int> area, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> x (area.getX(), area.getRight()), y (area.getY(), area.getBottom());
    std::vector<BatchSegment> segments;
    for (int i = 0; i < count; ++i)
        segments.push_back ({ { x (random), y (random) }, { x (random), y (random) } });
    return segments;
}

juce::Image blank (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), juce::Colours::white);
    return image;
}

juce::Image drawnByBatch (const std::vector<BatchSegment>& segments, int w, int h, bool vertical, bool* reduced)
{
    auto image = blank (w, h);
    juce::Graphics g (image);
    SegmentBatch batch;
    batch.begin (g, vertical);
    for (const auto& s : segments)
        batch.add (s.a, s.b, 1.0f);
    *reduced = batch.isReduced();
    g.setColour (juce::Colours::black);
    batch.fill (g);
    return image;
}
} // namespace

TEST (SegmentBatch, WithinItsBudgetItFillsThePathOfTheCutStrokes)
{
    // Some segments reach far beyond the view, where strokes are cut.
    auto segments = randomSegments (40, { -2000, -500, 4000, 1000 }, 3);
    segments.push_back ({ { -1000000, 20 }, { 1000000, 25 } });
    for (const bool vertical : { false, true })
    {
        bool reduced = true;
        const auto batched = drawnByBatch (segments, 120, 60, vertical, &reduced);
        EXPECT_FALSE (reduced);

        auto expected = blank (120, 60);
        juce::Graphics g (expected);
        juce::Path path;
        for (const auto& s : segments)
        {
            juce::Line<float> line (s.a.toFloat(), s.b.toFloat());
            if (ClippedPainting::clipLine (g, line, 1.0f))
                path.addLineSegment (line, 1.0f);
        }
        g.setColour (juce::Colours::black);
        g.fillPath (path);
        EXPECT_TRUE (testkit::samePixels (batched, expected));
    }
}

TEST (SegmentBatch, PastItsBudgetEachColumnFillsTheSpanItsStrokesReach)
{
    const int w = 90, h = 40;
    for (const bool vertical : { false, true })
    {
        const int columns = vertical ? h : w, rows = vertical ? w : h;
        // Crossing the view far more than the budget allows, within rows 5 to 30 but for one that
        // reaches row 2 over a few columns.
        auto segments = randomSegments (4000, { 0, 5, columns, 25 }, 11);
        segments.push_back ({ { 20, 2 }, { 24, 6 } });
        for (auto& s : segments)
            if (vertical)
                s = { { s.a.y, s.a.x }, { s.b.y, s.b.x } };

        bool reduced = false;
        const auto image = drawnByBatch (segments, w, h, vertical, &reduced);
        EXPECT_TRUE (reduced);

        // Each stroke is a line of one pixel across: half a pixel on either side of its centre.
        std::vector<int> first ((size_t) columns, rows), last ((size_t) columns, -1);
        for (const auto& s : segments)
        {
            const auto a = vertical ? juce::Point<double> (s.a.y, s.a.x) : s.a.toDouble();
            const auto b = vertical ? juce::Point<double> (s.b.y, s.b.x) : s.b.toDouble();
            const auto left = a.x <= b.x ? a : b, right = a.x <= b.x ? b : a;
            const int from = (int) std::floor (left.x), to = std::max (from, (int) std::ceil (right.x) - 1);
            for (int c = std::max (0, from); c <= std::min (columns - 1, to); ++c)
            {
                auto at = [&] (double x)
                {
                    x = juce::jlimit (left.x, right.x, x);
                    return right.x > left.x ? left.y + (right.y - left.y) * (x - left.x) / (right.x - left.x) : left.y;
                };
                const double y1 = right.x > left.x ? at (c) : left.y, y2 = right.x > left.x ? at (c + 1.0) : right.y;
                first[(size_t) c] = std::min (first[(size_t) c], (int) std::floor (std::min (y1, y2) - 0.5));
                last[(size_t) c] = std::max (last[(size_t) c], (int) std::ceil (std::max (y1, y2) + 0.5) - 1);
            }
        }
        int wrong = 0;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
            {
                const bool filled = r >= first[(size_t) c] && r <= last[(size_t) c];
                const auto pixel = vertical ? image.getPixelAt (r, c) : image.getPixelAt (c, r);
                wrong += (pixel == juce::Colours::black) != filled ? 1 : 0;
            }
        EXPECT_EQ (wrong, 0) << (vertical ? "vertical" : "horizontal");
        EXPECT_EQ (first[20], 1); // the one stroke beyond the others
    }
}
