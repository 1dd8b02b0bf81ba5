// The sonogram view's pictures at chosen pixels: the colours of values, frames drawn one by one and
// sampled, a ring of frames, bins as bands and as averaged lines, the events of a track, the
// selection band in both orientations.
#include "FrameFakes.h"

#include <array>

using namespace frametest;

namespace
{
struct SonogramPainting : FrameFixture
{
    /** A view of w by h pixels over all frames of the matrix, its depth given. */
    juce::Image draw (int w, int h, double lo, double hi, const char* mode = "rainbow")
    {
        showDomain (data.matrix ? (double) data.rows : container.rangeMax);
        editor = makeSonogram (w, h);
        editor->setDepth ({ lo, hi });
        editor->setColorMode ({ mode });
        return paint (*editor);
    }

    std::unique_ptr<SonogramEditor> editor;
};

/** Frames of one bin whose values are the frame numbers. */
void framesNumbered (FakeFrames& data, int frames)
{
    data.fill (frames, 1, [] (int r, int) { return r; });
}
} // namespace

TEST_F (SonogramPainting, TheRainbowRunsFromVioletAtTheLowEndToRedAtTheHighHeldAtBoth)
{
    // Four frames of one bin: 1, 0, 2, -1 with the depth 0 to 1.
    data.fill (4, 1, [] (int r, int) { return std::array<double, 4> { 1.0, 0.0, 2.0, -1.0 }[(size_t) r]; });
    const auto image = draw (40, 10, 0.0, 1.0);
    EXPECT_EQ (rgb (at (image, 5, 5)), "255 0 0");
    EXPECT_EQ (rgb (at (image, 15, 5)), "173 0 255");
    EXPECT_EQ (rgb (at (image, 25, 5)), "255 0 0");
    EXPECT_EQ (rgb (at (image, 35, 5)), "173 0 255");

    editor->setViewOpacity (0.25f);
    EXPECT_EQ (editor->sonogram_valuecolor (0.5).getAlpha(), 64);
}

TEST_F (SonogramPainting, TheForegroundGradientGoesFromTheBackground)
{
    framesNumbered (data, 3);
    const auto image = draw (30, 10, 0.0, 2.0, "fgcolor");
    EXPECT_EQ (rgb (at (image, 5, 5)), "255 255 255");
    EXPECT_EQ (rgb (at (image, 15, 5)), "127 127 127");
    EXPECT_EQ (rgb (at (image, 25, 5)), "0 0 0");
}

TEST_F (SonogramPainting, AnEqualDepthStillColoursAsARangeOfOne)
{
    framesNumbered (data, 2);
    const auto image = draw (20, 10, 1.0, 1.0, "fgcolor");
    EXPECT_EQ (rgb (at (image, 5, 5)), "255 255 255");
    EXPECT_EQ (rgb (at (image, 15, 5)), "255 255 255");
}

TEST_F (SonogramPainting, WithNoDepthGivenTheColoursSpanTheDataAndFollowIt)
{
    // Four frames of one bin, 0 to 3, as the record measures them.
    framesNumbered (data, 4);
    data.minMax[0] = 0.0;
    data.minMax[1] = 3.0;
    showDomain (4.0);
    editor = makeSonogram (40, 10);
    auto image = paint (*editor);
    EXPECT_EQ (rgb (at (image, 5, 5)), "173 0 255");
    EXPECT_EQ (rgb (at (image, 35, 5)), "255 0 0");
    EXPECT_NE (at (image, 15, 5), at (image, 25, 5));
    EXPECT_EQ (editor->getDepth(), juce::Array<double> ({ 0.0, 0.0 }));

    // Two frames appended: the span takes in them alone, and frame 3 is no longer the top.
    framesNumbered (data, 6);
    data.minMax[0] = 4.0;
    data.minMax[1] = 5.0;
    data.calls.clear();
    editor->objectChanged (VopaTypes::change_append);
    ASSERT_EQ (data.calls.size(), 1u);
    EXPECT_EQ (data.calls[0], "getMinMax 4 5");
    ValueColourScale::Parameters span;
    span.low = 0.0;
    span.high = 5.0;
    EXPECT_EQ (editor->sonogram_valuecolor (3.0), ValueColourScale (span).colourFor (3.0));

    // A given depth holds.
    editor->setDepth ({ 0.0, 1.0 });
    EXPECT_EQ (rgb (editor->sonogram_valuecolor (3.0)), "255 0 0");
}

TEST_F (SonogramPainting, FramesOutnumberingPixelsShowTheLaterFrameOfEachSpan)
{
    // 1000 frames in 500 pixels: alternately 0 and 1, so each column shows a 1 (black), not a mean.
    data.fill (1000, 1, [] (int r, int) { return r % 2; });
    const auto image = draw (500, 10, 0.0, 1.0, "fgcolor");
    for (int x : { 0, 1, 250, 498 })
        EXPECT_EQ (rgb (at (image, x, 5)), "0 0 0") << x;
}

TEST_F (SonogramPainting, FewFramesAreBandsOfTheirOwnRows)
{
    // 100 frames in 500 pixels: five pixels each.
    framesNumbered (data, 100);
    const auto image = draw (500, 10, 0.0, 99.0, "fgcolor");
    EXPECT_EQ (rgb (at (image, 2, 5)), "255 255 255");
    EXPECT_EQ (at (image, 7, 5), editor->sonogram_valuecolor (1.0));
    EXPECT_EQ (rgb (at (image, 497, 5)), "0 0 0");
}

TEST_F (SonogramPainting, ARingOfFramesStartsAtItsOnset)
{
    framesNumbered (data, 100);
    data.ringOnset = 30;
    data.ringSize = 100;
    data.ringOn = 1;
    const auto image = draw (100, 10, 0.0, 99.0, "fgcolor");
    EXPECT_EQ (at (image, 0, 5), editor->sonogram_valuecolor (30.0));
    EXPECT_EQ (at (image, 69, 5), editor->sonogram_valuecolor (99.0));
    EXPECT_EQ (at (image, 70, 5), editor->sonogram_valuecolor (0.0));
}

TEST_F (SonogramPainting, ARingLargerThanTheMatrixNeverReadsPastIt)
{
    // Rows 10 to 49 of the ring do not exist: those frames are left blank.
    framesNumbered (data, 10);
    data.ringOnset = 5;
    data.ringSize = 50;
    data.ringOn = 1;
    const auto image = draw (100, 10, 0.0, 9.0, "fgcolor");
    EXPECT_EQ (at (image, 5, 5), editor->sonogram_valuecolor (5.0));
    EXPECT_EQ (rgb (at (image, 55, 5)), "255 255 255");
}

TEST_F (SonogramPainting, ManyBinsFillTheViewEachLineShowingTheBinsThatStartInIt)
{
    // Bin k starts (k - lower bound) * rows / shown bins rows up from the bottom; a row shows the mean
    // of the bins that start in it, so the bins fill the view where its bounds (and its ruler) put them.
    struct Case
    {
        const char* what;
        int bins, rows;
        double lowerBound;
        int row;
        double mean;
    };
    const Case cases[] = {
        { "two bins a row: the groups of two", 512, 256, 0.0, 255, 0.5 },
        { "two bins a row, at the top", 512, 256, 0.0, 0, 510.5 },
        { "1.5 bins a row: the top row holds the last bin", 512, 338, 0.0, 0, 511.0 },
        { "1.5 bins a row: bin 400 where the bounds put it", 512, 338, 0.0, 73, 400.5 },
        { "5.12 bins a row, at the bottom", 1024, 200, 0.0, 199, 2.5 },
        { "5.12 bins a row, at the top", 1024, 200, 0.0, 0, 1021.0 },
        { "from a lower bound", 1024, 100, 512.0, 99, 514.5 },
    };
    for (const auto& c : cases)
    {
        data.fill (1, c.bins, [] (int, int b) { return b; });
        showDomain (1.0);
        editor = makeSonogram (10, c.rows);
        editor->setDepth ({ 0.0, c.bins - 1.0 });
        editor->setViewBounds (c.lowerBound, c.bins);
        const auto image = paint (*editor);
        EXPECT_EQ (at (image, 5, c.row), editor->sonogram_valuecolor (c.mean)) << c.what;
    }
}

TEST_F (SonogramPainting, TheRangeRulerLabelsTheBins)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 30;
    data.fill (4, 512, [] (int, int b) { return b; });
    draw (40, 100, 0.0, 511.0);
    editor->createAndDrawRangeRulerBackground();
    const auto& strip = editor->getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 30);
    // Text in the foreground's black, left of the ticks, at both ends and between them.
    for (int top : { 0, 40, 88 })
        EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, top, 20, 12 }, juce::Colours::white, 128), 0) << top;
}

TEST_F (SonogramPainting, ShownBinsFillTheViewAsBands)
{
    // 64 bins on 256 rows showing bins 16 to 48: eight rows each, bin 16 at the bottom.
    data.fill (1, 64, [] (int, int c) { return c; });
    showDomain (1.0);
    editor = makeSonogram (10, 256);
    editor->setDepth ({ 0.0, 63.0 });
    editor->setViewBounds (16.0, 48.0);
    const auto image = paint (*editor);
    EXPECT_EQ (at (image, 5, 255), editor->sonogram_valuecolor (16.0));
    EXPECT_EQ (at (image, 5, 248), editor->sonogram_valuecolor (16.0));
    EXPECT_EQ (at (image, 5, 247), editor->sonogram_valuecolor (17.0));
    EXPECT_EQ (at (image, 5, 0), editor->sonogram_valuecolor (47.0));
}

TEST_F (SonogramPainting, TrackEventsAreFramesOrLinesOfPositionAndAmplitude)
{
    data.matrix = false;
    data.length = 100.0;
    // A frame of 4 bins from 0 to 50, then rows of (position, amplitude) from 50 to the end.
    data.events = { { 0.0, 4, 1, { 0.0f, 1.0f, 2.0f, 3.0f } }, { 50.0, 2, 2, { 1.0f, 3.0f, 2.5f, 1.5f } } };
    container.rangeMax = 100.0;
    const auto image = draw (100, 40, 0.0, 3.0, "fgcolor");
    EXPECT_EQ (at (image, 10, 35), editor->sonogram_valuecolor (0.0));
    EXPECT_EQ (at (image, 10, 5), editor->sonogram_valuecolor (3.0));
    // Position 1 lies at row 40 - (10 + 1); position 2.5 at row 40 - (25 + 1); the last event reaches
    // the end of the domain.
    EXPECT_EQ (at (image, 60, 29), editor->sonogram_valuecolor (3.0));
    EXPECT_EQ (at (image, 99, 14), editor->sonogram_valuecolor (1.5));
    EXPECT_EQ (rgb (at (image, 60, 20)), "255 255 255");
}

TEST_F (SonogramPainting, AnEmptyTrackOrViewDrawsNothing)
{
    data.matrix = false;
    data.length = 10.0;
    container.rangeMax = 10.0;
    auto image = draw (20, 10, 0.0, 1.0);
    EXPECT_EQ (rgb (at (image, 10, 5)), "255 255 255");

    data.matrix = true;
    framesNumbered (data, 5);
    editor->setSize (0, 0);
    editor->markBackgroundDirty();
    EXPECT_NO_THROW (editor->updateBackgroundOffscreens());
}

TEST_F (SonogramPainting, TheSelectionBandLiesAcrossTheValueAxis)
{
    for (bool vertical : { false, true })
    {
        container.vertical = vertical;
        framesNumbered (data, 10);
        draw (100, 100, 0.0, 9.0, "fgcolor");
        editor->setSelection ({ 2, 4 }, true);
        const auto image = paint (*editor);
        // Frames 2 to 4, the end widened by a frame: pixels 20 to 49 along the domain.
        const auto inside = vertical ? at (image, 50, 30) : at (image, 30, 50);
        const auto outside = vertical ? at (image, 50, 60) : at (image, 60, 50);
        EXPECT_NE (inside, editor->sonogram_valuecolor (3.0)) << vertical;
        EXPECT_EQ (outside, editor->sonogram_valuecolor (6.0)) << vertical;
    }
}
