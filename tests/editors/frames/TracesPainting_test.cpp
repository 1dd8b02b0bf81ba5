// The traces view's pictures at chosen pixels: steps and lines, bands and their level lines, the colour
// modes, the gradient, uniform frames frame by frame below 2 frames a pixel and reduced per column
// above, frames with times (gaps, runs of narrow frames), a ring, columns that cannot be read, the
// selection band, and the vertical orientation.
#include "editors/frames/TracesFixture.h"

using tracestest::overWhite;
using tracestest::TracesView;

namespace
{
// 100 by 60 pixels, values 0 to 6 (V(v) = 60 - 10 v), four frames of 25 pixels: frame 0 a band of
// thickness 1 (10 pixels) at 2, frame 1 a band of 0.3 (3 pixels) at 4, frame 2 a line at 1.
const std::vector<const char*> fourFrames { "1",    "values", "2",   "1", "1", "4", "1", "0.3",
                                            "1",    "0",      "0",   "5", "0", "0" };

bool drawn (const juce::Image& image, int x, int y)
{
    return testkit::countPixelsDifferentFrom (image, { x, y, 1, 1 }, juce::Colours::white, 10) > 0;
}

/** Whether the pixel shows the colours laid over white in turn; the pixel is in the message when not. */
testing::AssertionResult shows (const juce::Image& image, int x, int y, std::initializer_list<juce::Colour> layers)
{
    auto expected = juce::Colours::white;
    for (auto layer : layers)
        expected = expected.overlaidWith (layer);
    const auto pixel = image.getPixelAt (x, y);
    if (testkit::coloursClose (pixel, expected, 3))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << x << " " << y << " is " << pixel.toDisplayString (true)
                                       << ", not " << expected.toDisplayString (true);
}

juce::Colour rainbowAt (float hue)
{
    return juce::Colour (hue, 1.0f, 1.0f, 0.9f);
}
} // namespace

TEST (TracesPaintingTest, TheRainbowRunsFromVioletAtTheLowEndToRedAtTheHighEnd)
{
    TracesView v (fourFrames);
    auto& e = *v.editor;
    e.setDepth ({ 2.0, 4.0 });
    EXPECT_EQ (e.traces_valuecolor (4.0), rainbowAt (0.0f));
    EXPECT_EQ (e.traces_valuecolor (2.0), rainbowAt (0.78f));
    EXPECT_EQ (e.traces_valuecolor (3.0), rainbowAt ((float) (0.78f * 0.5)));
    // An empty depth reads as 0 to 0, a range taken as 1.
    e.setDepth ({});
    EXPECT_EQ (e.traces_valuecolor (0.0), rainbowAt (0.0f));

    struct Case
    {
        const char* mode;
        double value;
        float alpha;
    };
    e.setDepth ({ 1.0, 3.0 });
    for (const auto& c : { Case { "faderainbow", 0.0, 0.0f }, Case { "faderainbow", 1.0, 0.5f },
                           Case { "faderainbow", 2.5, 1.0f }, Case { "fgcolor", -1.0, 0.0f }, Case { "fgcolor", 1.0, 0.5f } })
    {
        e.setColorMode ({ c.mode });
        EXPECT_NEAR (e.traces_valuecolor (c.value).getFloatAlpha(), c.alpha, 0.01) << c.mode << " " << c.value;
    }
    EXPECT_EQ (e.traces_valuecolor (1.0).withAlpha (1.0f), e.getForegroundColour());
}

TEST (TracesPaintingTest, TheRainbowsColoursAreTheScalesColoursForEveryValue)
{
    // The view looks its rainbow colours up: they are the scale's to the bit, across and beyond the
    // depth and for values that are not finite, for depths of odd ends and of no width, and after
    // another colour mode.
    TracesView v (fourFrames);
    auto& e = *v.editor;
    const double inf = std::numeric_limits<double>::infinity();
    juce::Random random (31);
    struct Case
    {
        double low, high;
        const char* modeBefore;
    };
    for (const auto& c : { Case { 2.0, 4.0, "rainbow" }, Case { -0.001, 7.3, "rainbow" }, Case { 5.0, 5.0, "rainbow" },
                           Case { 1.0e-9, 3.0e-9, "faderainbow" }, Case { -40.0, 13.0, "fgcolor" } })
    {
        SCOPED_TRACE (juce::String (c.low) + " " + juce::String (c.high) + " " + c.modeBefore);
        e.setDepth ({ c.low, c.high });
        e.setColorMode ({ c.modeBefore });
        e.traces_valuecolor (c.low);
        e.setColorMode ({ "rainbow" });
        ValueColourScale::Parameters p;
        p.low = c.low;
        p.high = c.high;
        p.clampToRange = false;
        p.alpha = 0.9f;
        const ValueColourScale scale (p);
        const double width = c.high - c.low + 1.0;
        std::vector<double> values { c.low, c.high, inf, -inf, std::nan (""), 0.0, -0.0 };
        for (int i = 0; i < 20000; ++i)
            values.push_back (c.low + width * (random.nextDouble() * 3.0 - 1.0));
        for (const double value : values)
        {
            ASSERT_EQ (e.traces_valuecolor (value), scale.colourFor (value)) << value;
            const double held = value > c.high ? c.high : value < c.low ? c.low : value;
            ASSERT_EQ (e.segmentColour (value), scale.colourFor (held)) << value;
        }
    }
}

TEST (TracesPaintingTest, StepsFillTheirBandBrighterAndDrawTheLevelLineInTheTracesColour)
{
    TracesView v (fourFrames);
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    const auto image = v.paint();
    const auto red = rainbowAt (0.0f);

    // Frame 0: a band of 10 pixels (rows 35 to 44), its level line at row 40 in the trace's colour.
    EXPECT_TRUE (shows (image, 10, 37, { red.brighter (0.3f) }));
    EXPECT_TRUE (shows (image, 10, 40, { red.brighter (0.3f), red }));
    EXPECT_FALSE (drawn (image, 10, 33));
    // Frame 1: a band of 3 pixels keeps its level line in the band's colour.
    EXPECT_TRUE (shows (image, 35, 20, { red.brighter (0.3f), red.brighter (0.3f) }));
    // Frame 2 (colour 0, violet), no thickness: the level line alone.
    EXPECT_TRUE (shows (image, 60, 50, { rainbowAt (0.78f) }));
    EXPECT_FALSE (drawn (image, 60, 49));
    // The last frame has no segment of its own.
    EXPECT_FALSE (drawn (image, 90, 10));
}

TEST (TracesPaintingTest, FadedRainbowAndForegroundColourTakeTheirAlphaFromTheColourValue)
{
    TracesView v ({ "1", "values", "1", "0", "0", "1", "1", "0", "1", "0.5", "0", "1", "0", "0" });
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    v.editor->setColorMode ({ "faderainbow" });
    auto image = v.paint();
    EXPECT_FALSE (drawn (image, 10, 50));
    EXPECT_TRUE (shows (image, 35, 50, { juce::Colours::red }));

    v.editor->setColorMode ({ "fgcolor" });
    v.editor->markBackgroundDirty();
    image = v.paint();
    EXPECT_TRUE (shows (image, 60, 50, { juce::Colour (127, 127, 127) }));
}

TEST (TracesPaintingTest, ALineBandWithTheGradientShowsNoEdgeLines)
{
    // Level bands of thickness 1 at 2 in colour 1: a quadrilateral 10 pixels high.
    TracesView v ({ "1", "values", "2", "1", "1", "2", "1", "1", "2", "1", "1" });
    v.showFourUnitsBySix();
    auto image = v.paint();
    EXPECT_NE (image.getPixelAt (10, 37), image.getPixelAt (10, 40));

    v.editor->setForegroundColorGradient (true);
    v.editor->markBackgroundDirty();
    image = v.paint();
    EXPECT_EQ (image.getPixelAt (10, 37), image.getPixelAt (10, 40));
    EXPECT_TRUE (shows (image, 10, 40, { rainbowAt (0.0f) }));
}

TEST (TracesPaintingTest, UniformFramesShowEveryTraceDrawnOneByOneOrReducedPerColumn)
{
    // Two nearly level traces, at 1 and at 2.25: rows 50 and 37. 150 frames in 100 pixels are drawn
    // one by one, 400 reduced per column, 100,000 folded from the kept bins.
    for (const int frames : { 150, 400, 100000 })
    {
        const std::string count = std::to_string (frames);
        TracesView v ({ "2", "columns", "value", "frames", count.c_str(), "partials", "100000000" });
        v.showDomain (0.0, frames);
        v.setValueBounds (0.0, 6.0);
        const auto image = v.paint();
        EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 40, 48, 20, 5 }, juce::Colours::white), 0) << frames;
        EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 40, 35, 20, 5 }, juce::Colours::white), 0) << frames;
        EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 40, 41, 20, 4 }, juce::Colours::white), 0) << frames;
    }
}

TEST (TracesPaintingTest, AReducedColumnSpansTheBandsOfItsFramesWithTheMeanMarked)
{
    // 400 frames in 100 pixels, steps: each column spans the lowest and highest band edge.
    std::vector<const char*> words { "1", "values" };
    for (int f = 0; f < 400; ++f)
        for (const char* w : f % 2 == 0 ? std::vector<const char*> { "1", "0", "0" } : std::vector<const char*> { "3", "0", "1" })
            words.push_back (w);
    TracesView v (words);
    v.showDomain (0.0, 400.0);
    v.setValueBounds (0.0, 6.0);
    v.editor->setShape ("steps");
    const auto image = v.paint();
    // From V(3.5) = 25 to V(1) = 50, the mean (2) at 40 in the trace's own colour.
    EXPECT_TRUE (drawn (image, 50, 26));
    EXPECT_TRUE (drawn (image, 50, 49));
    EXPECT_FALSE (drawn (image, 50, 23));
    EXPECT_FALSE (drawn (image, 50, 52));
    EXPECT_NE (image.getPixelAt (50, 40), image.getPixelAt (50, 30));
}

TEST (TracesPaintingTest, OneFrameAndAColumnThatCannotBeReadDrawNothing)
{
    TracesView one ({ "1", "values", "2", "1", "0" });
    one.showDomain (0.0, 1.0);
    one.setValueBounds (0.0, 6.0);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (one.paint(), { 0, 0, 100, 60 }, juce::Colours::white), 0);

    TracesView v (fourFrames);
    v.showFourUnitsBySix();
    v.editor->setParameterColumnNames ({ "-" }, { 50 });
    v.editor->markBackgroundDirty();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (v.paint(), { 0, 0, 100, 60 }, juce::Colours::white), 0);
    EXPECT_EQ (v.editor->getParameterColumnIndexes()[0], 50);

    // A colour or thickness column that cannot be read counts as none.
    v.editor->setParameterColumnNames ({ "value", "-", "-" }, { -1, 7, -3 });
    v.editor->setShape ("steps");
    v.editor->markBackgroundDirty();
    const auto image = v.paint();
    EXPECT_TRUE (shows (image, 10, 40, { rainbowAt (0.78f) }));
    EXPECT_FALSE (drawn (image, 10, 37));
}

TEST (TracesPaintingTest, ARingBufferedObjectDrawsEachFrameFromItsRingRow)
{
    // Stored rows 0 to 3 at values 1 to 4; the ring starts at row 2, so frame 0 shows 3.
    TracesView v ({ "1", "values", "1", "0", "0", "2", "0", "0", "3", "0", "0", "4", "0", "0", "ring", "2" });
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    const auto image = v.paint();
    EXPECT_TRUE (drawn (image, 10, 30));
    EXPECT_TRUE (drawn (image, 35, 20));
    EXPECT_TRUE (drawn (image, 60, 50));
}

TEST (TracesPaintingTest, FramesWithTimesAreDrawnOverTheirSpansAndRunsOfNarrowFramesStillShow)
{
    // Frames [0, 1), [1, 2) and [3, 4) at values 1, 2 and 3, in a view of 0 to 4.
    TracesView v ({ "1", "timed", "values", "0", "1", "1", "0", "0", "1", "2", "2", "0", "0", "3", "4", "3", "0", "0" });
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    auto image = v.paint();
    EXPECT_TRUE (drawn (image, 10, 50));
    EXPECT_TRUE (drawn (image, 35, 40));
    EXPECT_FALSE (drawn (image, 60, 40));

    TracesView narrow ({ "1", "timed", "0.001", "frames", "1000" });
    narrow.showDomain (0.0, 1.0);
    narrow.setValueBounds (-1.0, 1.0);
    image = narrow.paint();
    for (int x : { 5, 50, 95 })
        EXPECT_TRUE (drawn (image, x, 30)) << x;
}

TEST (TracesPaintingTest, RunsOfNarrowFramesFollowTheirTracesById)
{
    // 400 frames with times, four a pixel, of two partials around 1 and 2 (rows 34 to 46 and 14 to
    // 26) that trade places every 100 frames: midway between them, on row 30, nothing is drawn.
    for (const char* shape : { "lines", "steps" })
    {
        TracesView v ({ "2", "timed", "0.01", "columns", "value", "id", "frames", "400", "partials", "100" });
        v.showDomain (0.0, 4.0);
        v.setValueBounds (0.0, 3.0);
        v.editor->setShape (shape);
        const auto image = v.paint();
        EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 0, 29, 100, 3 }, juce::Colours::white, 10), 0) << shape;
        EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 0, 34, 100, 13 }, juce::Colours::white, 10), 100)
            << shape;
    }
}

TEST (TracesPaintingTest, FramesWithTimesCrowdedUnevenlyAreDrawnAsWhenEveryFrameIsWalked)
{
    // 3,000 frames of two traces whose spans vary from a thousandth of a pixel to several pixels, so
    // that the columns hold from 0 to hundreds of frames each, in clusters. Without ids the walk skips
    // the frames of a column that it knows to be narrow; with an id column (each trace's id its
    // position) it walks every frame. Values, colours and thicknesses are quarters, whose sums are
    // exact in any order: both draw the same picture.
    const double gaps[] = { 0.001, 0.001, 0.002, 0.05, 0.001, 0.3, 0.004, 0.01, 0.002, 2.5, 0.001, 0.07 };
    std::vector<std::string> words[2];
    for (int withIds = 0; withIds < 2; ++withIds)
    {
        words[withIds] = { "2", "timed", "columns", "value", "color", "thickness" };
        if (withIds == 1)
            words[withIds].push_back ("id");
        words[withIds].push_back ("values");
    }
    double start = 0.0;
    for (int f = 0; f < 3000; ++f)
    {
        const double gap = gaps[(f * 7 + f / 40) % 12] * (f % 500 < 250 ? 1.0 : 0.1);
        for (int withIds = 0; withIds < 2; ++withIds)
        {
            auto& w = words[withIds];
            for (double v : { start, start + gap })
                w.push_back (juce::String (v, 6).toStdString());
            for (int j = 0; j < 2; ++j)
            {
                for (double v : { 1.0 + 2.0 * j + 0.25 * (f % 7), 0.25 * ((f + j) % 5), 0.25 * (f % 3) })
                    w.push_back (juce::String (v).toStdString());
                if (withIds == 1)
                    w.push_back (std::to_string (j));
            }
        }
        start += gap;
    }
    std::vector<juce::Image> pictures;
    for (const auto& w : words)
    {
        std::vector<const char*> pointers;
        for (const auto& word : w)
            pointers.push_back (word.c_str());
        TracesView v (pointers);
        v.showDomain (0.0, start);
        v.setValueBounds (0.0, 6.0);
        v.editor->setDepth ({ 0.0, 1.0 });
        pictures.push_back (v.paint());
    }
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            differing += pictures[0].getPixelAt (x, y) != pictures[1].getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
    EXPECT_GT (testkit::countPixelsDifferentFrom (pictures[0], { 0, 0, 100, 60 }, juce::Colours::white, 10), 1000);
}

namespace
{
// The pixels where two views of 100 x 60 draw apart, their last column along the domain left out;
// the first must draw something.
int pixelsDrawnApart (TracesView& first, TracesView& second, bool vertical)
{
    const auto a = first.paint(), b = second.paint();
    const auto compared = vertical ? juce::Rectangle<int> (0, 0, 60, 99) : juce::Rectangle<int> (0, 0, 99, 60);
    EXPECT_GT (testkit::countPixelsDifferentFrom (a, compared, juce::Colours::white, 10), 200);
    int differing = 0;
    for (int y = compared.getY(); y < compared.getBottom(); ++y)
        for (int x = compared.getX(); x < compared.getRight(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}
} // namespace

TEST (TracesPaintingTest, ACrowdedEventListIsDrawnAsTheSameDataInFramesWithTimes)
{
    // 400 events or frames of 2 traces, four a pixel: both draw a pixel column's run as one segment.
    // The list's last event is drawn on its own as well, in the last column, which is left out.
    for (const char* shape : { "steps", "lines" })
        for (const bool vertical : { false, true })
        {
            TracesView frames ({ "2", "timed", "frames", "400", "partials", "40" }, 100, 60, vertical);
            TracesView events ({ "2", "events", "frames", "400", "partials", "40" }, 100, 60, vertical);
            for (auto* v : { &frames, &events })
            {
                v->showDomain (0.0, 400.0);
                v->setValueBounds (0.0, 3.0);
                v->editor->setDepth ({ 0.0, 1.0 });
                v->editor->setShape (shape);
            }
            EXPECT_EQ (pixelsDrawnApart (frames, events, vertical), 0) << shape << (vertical ? " vertical" : "");
        }
}

TEST (TracesPaintingTest, AnEventListIsDrawnAsTheSameDataInFramesWithTimesAtEveryZoom)
{
    // The events read in place from what the walk keeps of them, the frames through their segments:
    // items several pixels wide, some a pixel wide among narrower ones, and crowded ones. (Past the
    // list's end the two differ: its last event holds to the end of the range.)
    const std::pair<double, double> shown[] = { { 100.0, 125.0 }, { 90.0, 190.0 }, { 10.0, 330.0 } };
    for (const auto& [from, to] : shown)
        for (const bool vertical : { false, true })
        {
            TracesView frames ({ "3", "timed", "frames", "400", "partials", "40" }, 100, 60, vertical);
            TracesView events ({ "3", "events", "frames", "400", "partials", "40" }, 100, 60, vertical);
            for (auto* v : { &frames, &events })
            {
                v->showDomain (from, to);
                v->setValueBounds (0.0, 4.0);
                v->editor->setDepth ({ 0.0, 1.0 });
            }
            EXPECT_EQ (pixelsDrawnApart (frames, events, vertical), 0) << from << " to " << to << (vertical ? " vertical" : "");
        }
}

TEST (TracesPaintingTest, TheSelectionBandHoldsTheEndFrameOfUniformFramesAndEndsAtTheEndTime)
{
    TracesView v (fourFrames);
    v.showFourUnitsBySix();
    v.editor->setSelection ({ 1, 2 }, true);
    auto image = v.paint();
    EXPECT_FALSE (drawn (image, 20, 5));
    EXPECT_TRUE (drawn (image, 30, 5));
    EXPECT_TRUE (drawn (image, 70, 5));
    EXPECT_FALSE (drawn (image, 80, 5));

    TracesView timed ({ "1", "timed", "frames", "4" });
    timed.showFourUnitsBySix();
    timed.editor->setSelection ({ 1, 2 }, true);
    image = timed.paint();
    EXPECT_TRUE (drawn (image, 30, 5));
    EXPECT_FALSE (drawn (image, 55, 5));
}

TEST (TracesPaintingTest, TheVerticalOrientationRunsTheDomainDownAndTheValuesAcross)
{
    TracesView v (fourFrames, 100, 60, true);
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    const auto image = v.paint();
    // V(v) = 10 v across, frame 0 down to row 25.
    const auto red = rainbowAt (0.0f);
    EXPECT_TRUE (shows (image, 20, 10, { red.brighter (0.3f), red }));
    EXPECT_TRUE (shows (image, 17, 10, { red.brighter (0.3f) }));
    EXPECT_FALSE (drawn (image, 27, 10));
    EXPECT_TRUE (shows (image, 10, 60, { rainbowAt (0.78f) }));
}

TEST (TracesPaintingTest, BandsAndLinesFarPastTheViewAreCutToIt)
{
    // A band a billion wide around 3 in frame 0, a line from 1e9 down to -1e9 in frame 1.
    TracesView v ({ "1", "values", "3", "1", "1e9", "1e9", "1", "0", "-1e9", "1", "0", "3", "1", "0" });
    v.showFourUnitsBySix();
    v.editor->setShape ("steps");
    auto image = v.paint();
    for (int y : { 0, 20, 59 })
        EXPECT_TRUE (shows (image, 10, y, { rainbowAt (0.0f).brighter (0.3f) })) << y;

    v.editor->setShape ("lines");
    v.editor->markBackgroundDirty();
    image = v.paint();
    // Frame 0's band narrows from the whole view to a point far above it: across the middle row it
    // reaches half way. Frame 1's line, from far above to far below, crosses the view half way too.
    EXPECT_TRUE (drawn (image, 5, 30));
    EXPECT_FALSE (drawn (image, 20, 30));
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 36, 0, 3, 60 }, juce::Colours::white), 40);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 40, 0, 8, 60 }, juce::Colours::white), 0);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 80, 0, 20, 60 }, juce::Colours::white), 0);
}
