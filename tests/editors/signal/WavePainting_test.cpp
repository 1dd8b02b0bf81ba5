// The wave editor's pictures at chosen pixels: each shape in each zoom regime, NaN gaps, thick lines,
// the mean band, the envelope in both orientations, a ring buffer, the selection and the paste cursor.
// A view of 100 by 100 pixels, values -1 to 1: value v lies on row trunc(50.5 - 50 v).
#include "SignalFakes.h"

#include <cstring>

using namespace signaltest;

namespace
{
int inkInColumn (const juce::Image& image, int x)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        n += ink (image, x, y) ? 1 : 0;
    return n;
}

int inkTotal (const juce::Image& image)
{
    int n = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        n += inkInColumn (image, x);
    return n;
}

struct WavePainting : SignalFixture
{
    juce::Image draw (std::vector<float> samples, const char* shape, int thickness = 1, bool vertical = false)
    {
        data.samples = std::move (samples);
        container.vertical = vertical;
        showDomain (0.0, (double) data.rows());
        editor.reset (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record, &container, &listener));
        place (*editor, 100, 100);
        editor->setShape (shape);
        editor->setLineThickness (thickness);
        return paint (*editor);
    }

    static std::vector<float> sine (int n, float amplitude, double period)
    {
        std::vector<float> v ((size_t) n);
        for (int i = 0; i < n; ++i)
            v[(size_t) i] = amplitude * (float) std::sin (6.283185307179586 * i / period);
        return v;
    }

    FakeSignal data;
    std::unique_ptr<WaveEditor> editor;
};
} // namespace

TEST_F (WavePainting, LinesCloseUpJoinSamplesAndLeaveGapsAroundNaN)
{
    // Five samples over 100 pixels: sample i at x = 20 i.
    const auto image = draw ({ 0.5f, NAN, 0.5f, -0.5f, -0.5f }, "lines");
    EXPECT_EQ (inkInColumn (image, 10), 0); // the segments that touch the NaN are left out
    EXPECT_EQ (inkInColumn (image, 30), 0);
    EXPECT_TRUE (ink (image, 50, 50)) << "the segment from 0.5 down to -0.5 crosses the middle";
    EXPECT_TRUE (ink (image, 70, 75));
}

TEST_F (WavePainting, LinesFarOutFillEachColumnsSpan)
{
    // 20000 samples of a fast sine: every column spans -0.5 to 0.5.
    const auto image = draw (sine (20000, 0.5f, 37.0), "lines");
    for (int x : { 10, 50, 90 })
    {
        EXPECT_TRUE (ink (image, x, 27)) << x;
        EXPECT_TRUE (ink (image, x, 73)) << x;
        EXPECT_FALSE (ink (image, x, 15)) << x;
        EXPECT_FALSE (ink (image, x, 85)) << x;
    }
}

TEST_F (WavePainting, TheMeanBandShowsOnlyWithMeansOnAndBoundsAcrossZero)
{
    auto meanPixel = [this] (bool means)
    {
        data.samples = sine (20000, 0.5f, 37.0);
        showDomain (0.0, 20000.0);
        editor.reset (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record, &container, &listener));
        place (*editor, 100, 100);
        editor->setDrawMean (means);
        editor->initZoomCache (false);
        return paint (*editor).getPixelAt (50, 45);
    };
    const auto with = meanPixel (true), without = meanPixel (false);
    EXPECT_EQ (without, juce::Colours::black);
    EXPECT_NE (with, juce::Colours::black); // the root mean square band is drawn in its own colour
    EXPECT_LT (with.getPerceivedBrightness(), 0.75f);
}

TEST_F (WavePainting, ThickLinesAddWidthCloseUpButNotFarOut)
{
    const auto thin = draw (sine (500, 0.8f, 23.0), "lines", 1);
    const auto thick = draw (sine (500, 0.8f, 23.0), "lines", 3);
    EXPECT_GT (inkTotal (thick), inkTotal (thin));

    // Above ten samples a pixel the strips are thin whatever the thickness.
    const auto farThin = draw (sine (5000, 0.8f, 23.0), "lines", 1);
    const auto farThick = draw (sine (5000, 0.8f, 23.0), "lines", 3);
    EXPECT_EQ (inkTotal (farThick), inkTotal (farThin));
}

TEST_F (WavePainting, PointsAreDashesCloseUpAndTwoMarksFarOut)
{
    // Ten samples over 100 pixels: dashes 10 pixels long at each sample's value.
    std::vector<float> samples (10, 0.0f);
    samples[3] = 0.6f;
    samples[6] = NAN;
    const auto image = draw (samples, "points");
    EXPECT_TRUE (ink (image, 35, 20)); // 0.6 on row 20
    EXPECT_FALSE (ink (image, 35, 50));
    EXPECT_TRUE (ink (image, 15, 50));
    EXPECT_FALSE (ink (image, 65, 50)) << "a NaN leaves no mark";

    // Far out: a mark at each column's maximum and minimum, nothing between.
    const auto far = draw (sine (10000, 0.5f, 29.0), "points");
    EXPECT_TRUE (ink (far, 50, 25) || ink (far, 50, 26));
    EXPECT_TRUE (ink (far, 50, 75) || ink (far, 50, 76));
    EXPECT_FALSE (ink (far, 50, 50));
}

TEST_F (WavePainting, PeaksRiseFromTheBottomEdge)
{
    std::vector<float> samples (10, -1.0f);
    samples[2] = 0.6f;
    samples[5] = INFINITY;
    const auto image = draw (samples, "peaks");
    EXPECT_TRUE (ink (image, 25, 25));
    EXPECT_TRUE (ink (image, 25, 95));
    EXPECT_FALSE (ink (image, 25, 15));
    EXPECT_EQ (inkInColumn (image, 55), 0) << "a non-finite sample is skipped";

    // One sample fills the whole view from the bottom up to its level.
    const auto one = draw ({ 0.0f }, "peaks");
    EXPECT_TRUE (ink (one, 10, 60));
    EXPECT_TRUE (ink (one, 90, 99));
    EXPECT_FALSE (ink (one, 50, 40));

    // Far out, a line from the bottom to each column's maximum.
    const auto far = draw (sine (10000, 0.5f, 29.0), "peaks");
    EXPECT_TRUE (ink (far, 50, 30));
    EXPECT_TRUE (ink (far, 50, 90));
    EXPECT_FALSE (ink (far, 50, 15));
}

TEST_F (WavePainting, ZeroPeaksRunFromTheZeroLineEitherWay)
{
    std::vector<float> samples (10, 0.0f);
    samples[2] = 0.6f;
    samples[7] = -0.6f;
    const auto image = draw (samples, "zeropeaks");
    EXPECT_TRUE (ink (image, 25, 30));
    EXPECT_FALSE (ink (image, 25, 60));
    EXPECT_TRUE (ink (image, 75, 70));
    EXPECT_FALSE (ink (image, 75, 40));

    // Far out: the extreme of larger magnitude, here the negative one.
    std::vector<float> far (10000, 0.2f);
    for (size_t i = 0; i < far.size(); i += 50)
        far[i] = -0.8f;
    const auto columns = draw (far, "zeropeaks");
    EXPECT_TRUE (ink (columns, 50, 80));
    EXPECT_FALSE (ink (columns, 50, 30));
}

TEST_F (WavePainting, TheEnvelopeFillsDownToTheLowEdgeAtSixTenthsOfTheColour)
{
    const auto image = draw (std::vector<float> (1000, 0.0f), "envelope");
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (50, 75), juce::Colour (102, 102, 102), 3));
    EXPECT_EQ (image.getPixelAt (50, 25), juce::Colours::white);

    // Vertically the fill runs from the curve to the left edge, in both regimes.
    for (int n : { 40, 4000 })
    {
        const auto vertical = draw (std::vector<float> ((size_t) n, 0.0f), "envelope", 1, true);
        EXPECT_TRUE (ink (vertical, 25, 50)) << n;
        EXPECT_EQ (vertical.getPixelAt (75, 50), juce::Colours::white) << n;
    }
}

TEST_F (WavePainting, TheEnvelopeLeavesNoFillUnderNaN)
{
    std::vector<float> samples (10, 0.5f);
    samples[4] = NAN;
    const auto image = draw (samples, "envelope");
    EXPECT_TRUE (ink (image, 15, 60));
    EXPECT_EQ (inkInColumn (image, 35), 0);
    EXPECT_EQ (inkInColumn (image, 45), 0);
}

TEST_F (WavePainting, ARingIsDrawnFromItsOnset)
{
    // Stored 0.8, -0.8, 0, 0 with the ring starting at the third: logically 0, 0, 0.8, -0.8.
    data.ringOnset = 2;
    const auto image = draw ({ 0.8f, -0.8f, 0.0f, 0.0f }, "peaks");
    EXPECT_FALSE (ink (image, 10, 30));
    EXPECT_TRUE (ink (image, 60, 30));
}

TEST_F (WavePainting, TheSelectionIsABandAndThePasteCursorALine)
{
    draw (std::vector<float> (100, -0.9f), "lines");
    editor->setSelection ({ 20, 39 }, true);
    auto image = paint (*editor);
    EXPECT_NE (image.getPixelAt (30, 10), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::white);

    editor->editorDeselectAll();
    editor->pasteCursorIndex = 60;
    image = paint (*editor);
    EXPECT_TRUE (ink (image, 60, 10));
    EXPECT_EQ (image.getPixelAt (30, 10), juce::Colours::white);
}

TEST_F (WavePainting, VerticalLinesRunDownTheView)
{
    // Vertically the domain runs down and values to the right: 0.5 lies at column 75.
    std::vector<float> samples (10, 0.5f);
    samples.front() = 1.0f;
    samples.back() = -1.0f;
    const auto image = draw (samples, "lines", 1, true);
    for (int y : { 30, 50, 70 })
    {
        EXPECT_TRUE (ink (image, 74, y) || ink (image, 75, y)) << y;
        EXPECT_FALSE (ink (image, 25, y)) << y;
    }
}

TEST_F (WavePainting, CrowdedColumnsWrittenIntoThePictureAreThoseTheGraphicsDraws)
{
    // The picture's columns are written straight into its pixels; painted again through a Graphics on
    // a fresh image, every byte must agree: the mean band's outlines, flat runs (a line rather than a
    // quadrilateral), values far past the view (shapes cut first), NaN runs, a translucent colour and
    // the vertical orientation.
    auto flatThenSine = sine (20000, 0.5f, 37.0);
    std::fill (flatThenSine.begin(), flatThenSine.begin() + 6000, 0.25f);
    auto gaps = sine (20000, 0.9f, 5000.0);
    std::fill (gaps.begin() + 4000, gaps.begin() + 9000, NAN);
    struct Case
    {
        const char* what;
        std::vector<float> samples;
        bool means, vertical;
        juce::Colour colour;
    };
    const Case cases[] = {
        { "a fast sine with its mean band", sine (20000, 0.5f, 37.0), true, false, juce::Colours::black },
        { "without means", sine (20000, 0.5f, 37.0), false, false, juce::Colours::black },
        { "flat, then a sine", flatThenSine, true, false, juce::Colours::black },
        { "far past the view's bounds", sine (20000, 7.0f, 4000.0), true, false, juce::Colours::black },
        { "a slow sine with NaN runs", gaps, true, false, juce::Colours::darkblue },
        { "translucent", sine (20000, 0.8f, 3000.0), true, false, juce::Colour (0x80c02040) },
        { "vertical", sine (20000, 0.6f, 2500.0), true, true, juce::Colours::black },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        data.samples = c.samples;
        container.vertical = c.vertical;
        showDomain (0.0, 20000.0);
        editor.reset (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record, &container, &listener));
        place (*editor, 100, 100);
        editor->setDrawMean (c.means);
        editor->setForegroundColor (c.colour);
        editor->initZoomCache (false);
        paint (*editor);
        const auto written = editor->getBackgroundImage();

        juce::Image drawn (juce::Image::ARGB, written.getWidth(), written.getHeight(), true);
        {
            juce::Graphics g (drawn);
            editor->paintEditor (g);
        }
        const juce::Image::BitmapData a (written, juce::Image::BitmapData::readOnly),
            b (drawn, juce::Image::BitmapData::readOnly);
        int differingRows = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            differingRows += std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) a.width * 4) != 0 ? 1 : 0;
        EXPECT_EQ (differingRows, 0);
        EXPECT_GT (inkTotal (written), 500);
    }
}
