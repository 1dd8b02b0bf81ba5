// The value scale shared by the views' value-ruler strips and value grids: the step and label spacing
// for the view's bounds and size, the bounded label walk, the grid positions, and the strip and grid
// painted in both orientations, checked at chosen pixels.
#include "framework/ValueRulerStrip.h"
#include "framework/VopaEditor.h"
#include "kit/RecordingContainer.h"
#include "kit/StubEditor.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using testkit::RecordingContainer;

namespace
{
// A view whose strip and grid are the shared ones, in black on white with a red inner edge.
class RulerView : public testkit::StubEditor
{
public:
    explicit RulerView (RecordingContainer& c) : StubEditor (nullptr, nullptr, nullptr, &c)
    {
        opacity = 1.0f;
        style.darkEdge = juce::Colours::red;
    }

    void drawInfoBackground (juce::Graphics& g) override { ValueRulerStrip::paint (g, *this, style, hasContent, start); }
    void paintEditorBackground (juce::Graphics& g) override
    {
        g.fillAll (backgroundColour);
        ValueRulerStrip::paintGrid (g, *this, ValueRulerScale::forView (*this, 10));
    }

    ValueRulerStrip::Style style;
    bool hasContent = true;
    double start = 0.0;
};

struct ValueRuler : ::testing::Test
{
    ValueRuler()
    {
        container.rangeRulerVisible = true;
        container.rangeRulerSize = 30;
    }

    RecordingContainer container;
};

bool isDark (juce::Colour c) { return c.getPerceivedBrightness() < 0.5f && c.getRed() < 100; }

std::vector<double> labelPositions (const ValueRulerScale& scale, double start, double min, double max)
{
    std::vector<double> positions;
    scale.forEachLabelPosition (start, min, max, [&] (double v) { positions.push_back (v); });
    return positions;
}
} // namespace

TEST (ValueRulerSteps, StepFitsTheSpanOfTheBounds)
{
    struct Case
    {
        double min, max, step;
    };
    const Case cases[] = {
        { -1.0, 1.0, 0.10000000149011612 }, // span 1
        { -0.25, 0.25, 0.10000000149011612 },
        { 0.0, 0.05, 0.010000000298023226 },
        { -2.0, 8.0, 1.0 },                  // straddles zero: the span is 8, not 10
        { 0.0, 3.0, 0.2 },
        { 0.0, 7.0, 1.0 },
        { 0.0, 10.0, 1.0 },
        { 0.0, 10.5, 2.0 },
        { 0.0, 49.0, 2.0 },
        { 0.0, 50.0, 10.0 },
        { 1000.0, 1300.0, 20.0 },
        { 1000.0, 1600.0, 100.0 },
        { 2.0, 2.0, 1.0 },                   // no span
        { 5.0, 3.0, 1.0 },                   // reversed
        { 0.0, std::numeric_limits<double>::infinity(), 1.0 },
        { 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (ValueRulerScale::stepForBounds (c.min, c.max), c.step) << c.min << " .. " << c.max;

    // The smallest spans still get a step within them.
    const double tiny = ValueRulerScale::stepForBounds (0.0, 1e-320);
    EXPECT_GT (tiny, 0.0);
    EXPECT_LE (tiny, 1e-320);
}

TEST_F (ValueRuler, LabelsAreSpacedForTheFontAndSubTicksStayApart)
{
    RulerView view (container);
    view.setViewBounds (0.0, 10.0); // step 1

    struct Case
    {
        int height, labelEvery, subCount;
    };
    // One step spans height / 10 pixels.
    const Case cases[] = { { 400, 1, 10 }, { 150, 1, 5 }, { 120, 1, 3 }, { 70, 2, 2 }, { 30, 4, 2 }, { 20, 6, 2 } };
    for (const auto& c : cases)
    {
        view.setSize (50, c.height);
        const auto scale = ValueRulerScale::forView (view, 10);
        EXPECT_EQ (scale.labelEvery, c.labelEvery) << c.height;
        EXPECT_EQ (scale.subCount, c.subCount) << c.height;
        EXPECT_DOUBLE_EQ (scale.subStep, 1.0 / c.subCount);
    }

    container.vertical = true; // measured along x now
    view.setSize (120, 20);
    EXPECT_EQ (ValueRulerScale::forView (view, 10).labelEvery, 1);
}

TEST (ValueRulerWalk, PositionsAreSnappedToStepsFromTheStart)
{
    ValueRulerScale scale;
    scale.step = 2.0;
    scale.labelEvery = 1;
    EXPECT_EQ (labelPositions (scale, 0.5, 0.5, 9.0), (std::vector<double> { 0.0, 2.0, 4.0, 6.0, 8.0 }));

    scale.labelEvery = 2; // every other step
    EXPECT_EQ (labelPositions (scale, -3.0, -3.0, 6.0), (std::vector<double> { -2.0, 0.0, 4.0 }));
}

TEST (ValueRulerWalk, TheWalkGoesOnPastZeroToTheMaximum)
{
    // Steps of 0.1 in single precision from -1: the positions on both sides of zero snap to -0 and 0,
    // and the next to 0 again; the walk goes on to the view's maximum all the same.
    ValueRulerScale scale;
    scale.step = ValueRulerScale::stepForBounds (-1.0, 1.0);
    scale.subStep = scale.step / 5;
    scale.subCount = 5;
    for (const int every : { 1, 2 })
    {
        scale.labelEvery = every;
        const auto positions = labelPositions (scale, -1.0, -1.0, 1.0);
        ASSERT_FALSE (positions.empty());
        EXPECT_GT (positions.back(), 0.75) << every;
        EXPECT_LT (positions.back(), 1.0) << every;
        EXPECT_TRUE (std::is_sorted (positions.begin(), positions.end()));
        EXPECT_EQ (std::adjacent_find (positions.begin(), positions.end()), positions.end()) << "a position twice";
        for (double v : positions)
            EXPECT_FALSE (v == 0.0 && std::signbit (v)) << "-0";
    }

    // Bounds 0.5 to 20.5 over a function that dips below zero: the walk starts at its minimum.
    scale.step = ValueRulerScale::stepForBounds (0.5, 20.5);
    scale.labelEvery = 1;
    scale.subStep = scale.step / 2;
    scale.subCount = 2;
    const auto positions = labelPositions (scale, -3.0, 0.5, 20.5);
    ASSERT_FALSE (positions.empty());
    EXPECT_EQ (positions.back(), 20.0);
}

TEST (ValueRulerWalk, AStartFarBelowTheViewBeginsNearIt)
{
    ValueRulerScale scale;
    scale.step = 1.0;
    scale.subStep = 0.5;
    const auto positions = labelPositions (scale, -1e15, 0.0, 10.0);
    ASSERT_FALSE (positions.empty());
    EXPECT_LT (positions.size(), 20u);
    EXPECT_GE (positions.front(), -5.0);
    EXPECT_EQ (positions.back(), 9.0);
    // Every position that can draw is still visited.
    EXPECT_NE (std::find (positions.begin(), positions.end(), 0.0), positions.end());
    EXPECT_NE (std::find (positions.begin(), positions.end(), -1.0), positions.end());
}

TEST (ValueRulerWalk, ALabelStepBelowTheResolutionEnds)
{
    ValueRulerScale scale;
    scale.step = 1e-3;
    scale.subStep = 5e-4;
    const auto positions = labelPositions (scale, 1e17, 1e17, 1e18);
    EXPECT_LE (positions.size(), 1u);

    scale.step = std::numeric_limits<double>::denorm_min();
    EXPECT_LE (labelPositions (scale, 0.0, 0.0, 1.0).size(), (size_t) ValueRulerScale::maxPositions);
}

TEST (ValueRulerWalk, GridLinesLieAStepAboveTheLowerBoundThenEveryLabelStep)
{
    ValueRulerScale scale;
    std::vector<double> lines;
    auto collect = [&] (double v) { lines.push_back (v); };

    scale.step = 1.0;
    scale.forEachGridLine (0.0, 10.0, collect);
    EXPECT_EQ (lines, (std::vector<double> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    lines.clear();
    scale.step = 2.0;
    scale.forEachGridLine (0.5, 20.5, collect);
    EXPECT_EQ (lines, (std::vector<double> { 2.5, 4.5, 6.5, 8.5, 10.5, 12.5, 14.5, 16.5, 18.5 }));
}

TEST_F (ValueRuler, DecimalsAreThoseThatFitTheStrip)
{
    const juce::Font font (10.0f, juce::Font::italic);
    const ValueRulerStrip::Style style;
    // A probe of 0.6 shows one decimal in a 30-pixel strip, none where nothing more fits.
    EXPECT_EQ (ValueRulerStrip::findDecimals (font, 0.6, 30, 6, style, false, 0), 1);
    EXPECT_EQ (ValueRulerStrip::findDecimals (font, 0.6, 12, 3, style, false, 0), 0);
    // A whole number has no decimal to show, however wide the strip.
    EXPECT_EQ (ValueRulerStrip::findDecimals (font, 4.0, 300, 60, style, false, 0), 0);
    // 1.234 shows as many decimals as fit, at most its own.
    EXPECT_EQ (ValueRulerStrip::findDecimals (font, 1.234, 300, 60, style, false, 0), 3);
    // Where asked, the view's width limits them too.
    auto narrow = style;
    narrow.probeWithinViewWidth = true;
    EXPECT_EQ (ValueRulerStrip::findDecimals (font, 1.234, 300, 60, narrow, true, 20), 0);
}

TEST (ValueRulerDecimals, AStepShowsTheDecimalsOfItsText)
{
    struct Case
    {
        double step;
        int decimals;
    };
    const Case cases[] = {
        { 0.10000000149011612, 1 }, // the single-precision tenth reads 0.1
        { 0.4000000059604645, 1 },
        { 0.02, 2 },
        { 0.25, 2 },
        { 2.0, 0 },
        { 1e-7, 0 },                // written with an exponent, which no cut removes
        { 1.5e-7, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ValueRulerStrip::stepDecimals (c.step), c.decimals) << c.step;
}

TEST_F (ValueRuler, NeighbouringLabelsShowTheirOwnValues)
{
    // Each label against the text drawn alone where the strip draws it, right-aligned at its tick.
    struct Case
    {
        double min, max, start, value;
        const char* text;
    };
    const Case cases[] = {
        { -1.0, 1.0, -1.0, -0.8, "-0.8" },
        { -1.0, 1.0, -1.0, 0.6, "0.6" },
        // Steps of 0.2 from 0.6: the decimals probe, 0.6 + 2 x 0.2, is a whole number.
        { 0.6, 1.7, 0.6, 0.8, "0.8" },
        { 0.6, 1.7, 0.6, 1.2, "1.2" },
    };
    const juce::Font font (10.0f, juce::Font::italic);
    const int R = container.rangeRulerSize, m = ValueRulerStrip::tickLength (R);
    for (const auto& c : cases)
    {
        RulerView view (container);
        view.start = c.start;
        view.setSize (100, 217); // no label on a pixel's edge, where rounding could move it
        view.setViewBounds (c.min, c.max);
        view.createAndDrawRangeRulerBackground();
        const int y = view.valuePixel (c.value);
        juce::Image expected (juce::Image::ARGB, R, 217, true);
        {
            juce::Graphics g (expected);
            g.fillAll (juce::Colours::white);
            g.setColour (juce::Colours::black);
            g.setFont (font);
            g.drawSingleLineText (c.text, juce::jmax (0, R - m - font.getStringWidth (c.text) - 2), y + 5 - 2);
        }
        const juce::Rectangle<int> label (0, y - 5, R - m, 9); // clear of the labels above and below
        int differing = 0;
        for (int yy = label.getY(); yy < label.getBottom(); ++yy)
            for (int x = label.getX(); x < label.getRight(); ++x)
                differing += view.getRangeRulerImage().getPixelAt (x, yy) == expected.getPixelAt (x, yy) ? 0 : 1;
        EXPECT_EQ (differing, 0) << c.text << " in " << c.min << " .. " << c.max;
    }
}

TEST_F (ValueRuler, HorizontalStripHasTicksAtTheInnerEdgeAndLabels)
{
    RulerView view (container);
    view.setSize (100, 200);
    view.setViewBounds (0.0, 10.0); // step 1, 20 pixels apart: every step labelled, 5 sub-ticks
    view.createAndDrawRangeRulerBackground();
    const auto& strip = view.getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 30);
    ASSERT_EQ (strip.getHeight(), 200);

    const int m = ValueRulerStrip::tickLength (30); // 6
    const int y5 = view.valuePixel (5.0);
    EXPECT_TRUE (isDark (strip.getPixelAt (30 - m, y5)));  // the tick's first pixel
    EXPECT_TRUE (isDark (strip.getPixelAt (28, y5)));
    EXPECT_FALSE (isDark (strip.getPixelAt (30 - m - 1, y5 - 3)));
    const int ySub = view.valuePixel (5.2); // a sub-tick, two pixels long
    EXPECT_TRUE (isDark (strip.getPixelAt (28, ySub)));
    EXPECT_FALSE (isDark (strip.getPixelAt (27, ySub)));
    EXPECT_EQ (strip.getPixelAt (29, y5 + 3), juce::Colours::red); // the inner edge between ticks
    EXPECT_TRUE (isDark (strip.getPixelAt (25, 199)));             // the lower bound's tick
    EXPECT_TRUE (isDark (strip.getPixelAt (25, 0)));               // the upper bound's tick

    // The label of 5 sits left of its tick, around its pixel; the bounds' labels at the ends.
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, y5 - 6, 30 - m, 10 }, juce::Colours::white), 5);
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 190, 24, 10 }, juce::Colours::white), 5);
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 0, 24, 9 }, juce::Colours::white), 5);
}

TEST_F (ValueRuler, LabelsThatWouldTouchTheBoundsLabelsAreLeftOutTheirTicksKept)
{
    RulerView view (container);
    view.setSize (100, 200);
    view.setViewBounds (0.0, 10.0);
    view.createAndDrawRangeRulerBackground();
    const auto& strip = view.getRangeRulerImage();
    // 9 lies 20 pixels from the top: its label would reach into the maximum's (fh + fh / 2 = 15 is
    // the limit), so 9 is labelled; 9.5 is no label position. At the bottom, 1 lies at 180: labelled.
    const int y1 = view.valuePixel (1.0);
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, y1 - 6, 24, 10 }, juce::Colours::white), 5);

    // With 12 pixels per step every other step is labelled, and a label 12 pixels from the top is not.
    view.setSize (100, 120);
    view.createAndDrawRangeRulerBackground();
    const auto& small = view.getRangeRulerImage();
    const int y8 = view.valuePixel (8.0); // 24 from the top
    const int y9 = view.valuePixel (9.0); // 12 from the top: a tick, no label position
    EXPECT_GT (testkit::countPixelsDifferentFrom (small, { 0, y8 - 5, 24, 8 }, juce::Colours::white), 5);
    EXPECT_TRUE (isDark (small.getPixelAt (28, y9)));
}

TEST_F (ValueRuler, WithoutContentOnlyTheBackground)
{
    RulerView view (container);
    view.hasContent = false;
    view.setSize (100, 200);
    view.createAndDrawRangeRulerBackground();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (view.getRangeRulerImage(), view.getRangeRulerImage().getBounds(),
                                                  juce::Colours::white, 0),
               0);
}

TEST_F (ValueRuler, VerticalStripTurnsItsLabelsAndTicksPointDown)
{
    container.vertical = true;
    RulerView view (container);
    view.setSize (200, 100);
    view.setViewBounds (0.0, 10.0);
    view.createAndDrawRangeRulerBackground();
    const auto& strip = view.getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 200);
    ASSERT_EQ (strip.getHeight(), 30);

    const int x5 = view.valuePixel (5.0); // 100
    EXPECT_TRUE (isDark (strip.getPixelAt (x5, 24)));
    EXPECT_TRUE (isDark (strip.getPixelAt (x5, 28)));
    EXPECT_EQ (strip.getPixelAt (x5 + 3, 29), juce::Colours::red); // the inner edge, the last row
    EXPECT_TRUE (isDark (strip.getPixelAt (0, 25)));
    EXPECT_TRUE (isDark (strip.getPixelAt (199, 25)));
    // The label of 5 lies left of its pixel, turned: between x5 - 5 and x5 + 5, above the tick.
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { x5 - 6, 0, 12, 24 }, juce::Colours::white), 5);
    // The lower bound's label at the start, the upper bound's at the end.
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 0, 12, 24 }, juce::Colours::white), 5);
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 188, 0, 12, 24 }, juce::Colours::white), 5);
}

TEST_F (ValueRuler, ALightEdgeIsDrawnJustOutsideTheStrip)
{
    // A strip that the view paints into a larger picture shows where the second edge goes.
    RulerView view (container);
    view.style.lightEdge = juce::Colours::blue;
    view.setSize (100, 200);
    view.setViewBounds (0.0, 10.0);
    juce::Image picture (juce::Image::ARGB, 40, 200, true);
    {
        juce::Graphics g (picture);
        g.reduceClipRegion (0, 0, 30, 200);
        view.drawInfoBackground (g);
    }
    EXPECT_EQ (picture.getPixelAt (29, 3), juce::Colours::red);
    EXPECT_EQ (picture.getPixelAt (30, 3), juce::Colour()); // clipped: outside the strip
}

TEST_F (ValueRuler, GridLinesAcrossTheViewOnlyWhereTheContainerShowsThem)
{
    RulerView view (container);
    view.setSize (100, 100);
    view.setViewBounds (0.0, 10.0);
    container.views.add (&view);

    auto picture = [&]
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        view.paintEditorBackground (g);
        return image;
    };

    auto none = picture();
    EXPECT_EQ (none.getPixelAt (50, view.valuePixel (1.0)), juce::Colours::white);

    container.rangeRulerGridVisible = true;
    auto grid = picture();
    const auto lineColour = juce::Colours::white.contrasting (0.2f);
    for (int v = 1; v <= 9; ++v)
        EXPECT_EQ (grid.getPixelAt (50, view.valuePixel (v)), lineColour) << v;
    EXPECT_EQ (grid.getPixelAt (50, view.valuePixel (1.5)), juce::Colours::white);

    // Stacked behind another view: no grid.
    container.foremost = 1;
    EXPECT_EQ (picture().getPixelAt (50, view.valuePixel (1.0)), juce::Colours::white);
    container.layout = VopaTypes::layout_juxtaposed;
    EXPECT_EQ (picture().getPixelAt (50, view.valuePixel (1.0)), lineColour);

    container.vertical = true; // lines down the view at the value's x
    auto turned = picture();
    EXPECT_EQ (turned.getPixelAt (view.valuePixel (3.0), 50), lineColour);
}

TEST_F (ValueRuler, ALabelTooWideForTheStripShowsAnEllipsis)
{
    container.rangeRulerSize = 16; // tick length 3
    RulerView view (container);
    view.setSize (100, 200);
    view.setViewBounds (0.0, 1000000.0); // labels of six digits
    view.createAndDrawRangeRulerBackground();

    const juce::Font font (10.0f, juce::Font::italic);
    const int y = view.valuePixel (500000.0);
    juce::Image expected (juce::Image::ARGB, 16, 200, true);
    {
        juce::Graphics g (expected);
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawSingleLineText ("...", juce::jmax (0, 16 - 3 - font.getStringWidth ("...") - 2), y + 5 - 2);
    }
    const juce::Rectangle<int> label (0, y - 8, 13, 13);
    EXPECT_GT (testkit::countPixelsDifferentFrom (expected, label, juce::Colours::white, 10), 0);
    for (int yy = label.getY(); yy < label.getBottom(); ++yy)
        for (int x = label.getX(); x < label.getRight(); ++x)
            ASSERT_EQ (view.getRangeRulerImage().getPixelAt (x, yy), expected.getPixelAt (x, yy)) << x << ", " << yy;
}
