// Drawing cut to the clip bounds plus a margin: the segment and polygon clips, then shapes whose
// coordinates lie millions of pixels away (past what JUCE's edge tables hold), drawn into a small
// picture, where only what crosses the picture shows.
#include "framework/ClippedPainting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using PointD = juce::Point<double>;

const juce::Rectangle<double> clipArea { 0.0, 0.0, 100.0, 100.0 };

double polygonArea (const std::vector<PointD>& p)
{
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i)
    {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs (twice) / 2.0;
}

struct ClippedPicture : ::testing::Test
{
    ClippedPicture() { juce::Graphics (image).fillAll (juce::Colours::white); }

    // Any ink: a line on a pixel boundary covers two pixels half each.
    bool isPainted (int x, int y) const { return image.getPixelAt (x, y).getBrightness() < 0.8f; }

    int paintedIn (juce::Rectangle<int> r) const
    {
        int n = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                n += isPainted (x, y) ? 1 : 0;
        return n;
    }

    juce::Image image { juce::Image::RGB, 100, 100, true };
};
} // namespace

TEST (ClippedPaintingGeometry, SegmentsAreCutToTheArea)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        PointD a, b;
        bool kept;
        PointD ka, kb;
    };
    const Case cases[] = {
        { { 10, 10 }, { 90, 50 }, true, { 10, 10 }, { 90, 50 } },     // inside: unchanged
        { { -50, 50 }, { 150, 50 }, true, { 0, 50 }, { 100, 50 } },   // across
        { { 50, -1e9 }, { 50, 1e9 }, true, { 50, 0 }, { 50, 100 } },  // from far away
        { { 0, 1e9 }, { 100, -1e9 }, true, { 49.999995, 100 }, { 50, 0 } },
        { { 120, 0 }, { 200, 100 }, false, {}, {} },                  // beside
        { { -10, 5 }, { 5, -10 }, false, {}, {} },                    // past a corner
        { { 50, 50 }, { 50, 50 }, true, { 50, 50 }, { 50, 50 } },     // a point inside
        { { nan, 50 }, { 50, 50 }, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        auto a = c.a, b = c.b;
        ASSERT_EQ (ClippedPainting::clipSegment (a, b, clipArea), c.kept) << c.a.toString() << " " << c.b.toString();
        if (! c.kept)
            continue;
        EXPECT_NEAR (a.x, c.ka.x, 1e-6);
        EXPECT_NEAR (a.y, c.ka.y, 1e-6);
        EXPECT_NEAR (b.x, c.kb.x, 1e-6);
        EXPECT_NEAR (b.y, c.kb.y, 1e-6);
    }
}

TEST (ClippedPaintingGeometry, PolygonsKeepTheirAreaInside)
{
    // A triangle half outside: the half inside is kept.
    const std::vector<PointD> triangle { { 0, 0 }, { 200, 0 }, { 0, 100 } };
    EXPECT_NEAR (polygonArea (ClippedPainting::clipPolygon (triangle, clipArea)), 10000.0 - 2500.0, 1e-9);

    // Inside: unchanged.
    const std::vector<PointD> inside { { 10, 10 }, { 20, 10 }, { 20, 20 } };
    EXPECT_EQ (ClippedPainting::clipPolygon (inside, clipArea), inside);

    // The area under a segment that runs from a billion pixels below to a billion above: the view's
    // right half.
    const std::vector<PointD> under { { 0, 1e9 }, { 100, -1e9 }, { 100, 100 }, { 0, 100 } };
    EXPECT_NEAR (polygonArea (ClippedPainting::clipPolygon (under, clipArea)), 5000.0, 1e-3);

    // Outside, or not finite: nothing.
    EXPECT_TRUE (ClippedPainting::clipPolygon ({ { 200, 0 }, { 300, 0 }, { 300, 50 } }, clipArea).empty());
    EXPECT_TRUE (ClippedPainting::clipPolygon ({ { 0, 0 }, { NAN, 0 }, { 50, 50 } }, clipArea).empty());
}

TEST_F (ClippedPicture, AFarLinePaintsOnlyWhereItCrosses)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // Nearly upright, crossing the picture at x 50: ten million pixels above and below.
    ClippedPainting::drawLine (g, { 49.0f, -1e7f, 51.0f, 1e7f }, 1.0f);
    for (int y = 0; y < 100; y += 11)
        EXPECT_TRUE (isPainted (50, y) || isPainted (49, y)) << y;
    EXPECT_EQ (paintedIn ({ 0, 0, 47, 100 }), 0);
    EXPECT_EQ (paintedIn ({ 53, 0, 47, 100 }), 0);

    // Wholly outside: nothing.
    ClippedPainting::drawLine (g, { 2e7f, -1e7f, 3e7f, 1e7f }, 3.0f);
    ClippedPainting::drawVerticalLine (g, 1000000000, -1e9f, 1e9f);
    EXPECT_EQ (paintedIn ({ 0, 0, 47, 100 }) + paintedIn ({ 53, 0, 47, 100 }), 0);
}

TEST_F (ClippedPicture, TheAreaUnderAFarSegmentFillsItsSide)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    juce::Path under;
    under.startNewSubPath (0.0f, 1e7f);
    under.lineTo (100.0f, -1e7f);
    under.lineTo (100.0f, 100.0f);
    under.lineTo (0.0f, 100.0f);
    under.closeSubPath();
    ClippedPainting::fillPath (g, under);
    EXPECT_EQ (paintedIn ({ 0, 0, 49, 100 }), 0);
    EXPECT_EQ (paintedIn ({ 51, 0, 49, 100 }), 49 * 100);
}

TEST_F (ClippedPicture, RectanglesDraggedFarAwayDrawNothingAndHugeOnesOnlyTheirVisiblePart)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // A note's outline dragged ten million pixels down: nothing of it shows.
    ClippedPainting::drawRect (g, juce::Rectangle<int> (10, 10, 30, 5).translated (0, 10000000), 2);
    ClippedPainting::fillRoundedRectangle (g, { 10.0f, 1e7f, 30.0f, 5.0f }, 2.0f);
    EXPECT_EQ (paintedIn (image.getBounds()), 0);

    // An outline whose edges lie far outside shows none of them; a fill that large covers the picture.
    ClippedPainting::drawRect (g, { -100000000, -100000000, 200000000, 200000000 }, 2);
    EXPECT_EQ (paintedIn (image.getBounds()), 0);
    ClippedPainting::fillRect (g, juce::Rectangle<int> (-1000000000, 50, 2000000000, 1000000000));
    EXPECT_EQ (paintedIn ({ 0, 0, 100, 50 }), 0);
    EXPECT_EQ (paintedIn ({ 0, 50, 100, 50 }), 100 * 50);
}

TEST_F (ClippedPicture, ACurveThroughFarControlPointsIsStrokedWhereItCrosses)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // From near the left edge's middle to near the right edge's, bowing ten million pixels up and back.
    juce::Path curve;
    curve.startNewSubPath (1.5f, 50.0f);
    curve.cubicTo (1.5f, -1e7f, 98.5f, -1e7f, 98.5f, 50.0f);
    ClippedPainting::strokePath (g, curve, juce::PathStrokeType (1.0f));
    // Its two nearly upright ends, at the picture's sides, and nothing between them.
    EXPECT_GT (paintedIn ({ 0, 0, 3, 51 }), 20);
    EXPECT_GT (paintedIn ({ 97, 0, 3, 51 }), 20);
    EXPECT_EQ (paintedIn ({ 5, 0, 90, 100 }), 0);

    // A point marker far off the picture.
    ClippedPainting::fillEllipse (g, { 50.0f, 5e6f, 7.0f, 7.0f });
    ClippedPainting::drawEllipse (g, { 50.0f, -5e6f, 9.0f, 9.0f }, 1.0f);
    EXPECT_EQ (paintedIn ({ 5, 0, 90, 100 }), 0);
}

TEST_F (ClippedPicture, ShapesInsideAreDrawnAsJuceDrawsThem)
{
    juce::Image direct (juce::Image::RGB, 100, 100, true);
    auto draw = [] (juce::Graphics& g, bool clipped)
    {
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::black);
        juce::Path quad;
        quad.addTriangle (10.0f, 80.0f, 40.0f, 20.5f, 70.0f, 90.0f);
        if (clipped)
        {
            ClippedPainting::drawLine (g, { 3.5f, 3.0f, 96.0f, 40.25f }, 2.0f);
            ClippedPainting::fillPath (g, quad);
            ClippedPainting::drawRect (g, { 60, 10, 30, 20 }, 2);
        }
        else
        {
            g.drawLine ({ 3.5f, 3.0f, 96.0f, 40.25f }, 2.0f);
            g.fillPath (quad);
            g.drawRect (juce::Rectangle<int> { 60, 10, 30, 20 }, 2);
        }
    };
    {
        juce::Graphics g (image);
        draw (g, true);
        juce::Graphics d (direct);
        draw (d, false);
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), direct.getPixelAt (x, y)) << x << " " << y;
}
