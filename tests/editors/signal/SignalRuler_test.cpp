// The value scales of the signal editors: the wave editor's strip and grid on the shared value ruler
// (its step, ticks and light outer bevel), and the multiwave editor's strip of one scale per band.
#include "SignalFakes.h"

using namespace signaltest;

namespace
{
struct SignalRuler : SignalFixture
{
    SignalRuler()
    {
        container.rangeRulerVisible = true;
        container.rangeRulerSize = 30;
    }

    WaveEditor& wave (std::vector<float> samples, int h = 100)
    {
        data.samples = std::move (samples);
        showDomain (0.0, (double) juce::jmax (1, data.rows()));
        waveEditor.reset (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record, &container, &listener));
        place (*waveEditor, 100, h);
        return *waveEditor;
    }

    FakeSignal data;
    std::unique_ptr<WaveEditor> waveEditor;
    std::unique_ptr<MultiwaveEditor> multiEditor;
};
} // namespace

TEST_F (SignalRuler, AnEmptyWavesStripIsOnlyFilled)
{
    auto& e = wave ({});
    e.createAndDrawRangeRulerBackground();
    const auto& strip = e.getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 30);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (strip, strip.getBounds(), juce::Colours::white, 0), 0);
}

TEST_F (SignalRuler, TheWaveStripTicksEveryStepOfItsBounds)
{
    auto& e = wave (std::vector<float> (10, 25.0f));
    e.setViewBounds (0.0, 50.0); // a step of 10: ticks at rows 80, 60, 40 and 20
    e.createAndDrawRangeRulerBackground();
    const auto& strip = e.getRangeRulerImage();
    for (int row : { 80, 60, 40, 20 })
        EXPECT_TRUE (ink (strip, 25, row)) << row;
    // Sub-ticks every fifth of a step (four pixels), two pixels long: value 14 on row 72.
    EXPECT_FALSE (ink (strip, 25, 72));
    EXPECT_TRUE (ink (strip, 28, 72));
    // Labels stand left of the ticks.
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 55, 24, 10 }, juce::Colours::white, 80), 0);
}

TEST_F (SignalRuler, TheWaveGridStepsThroughTheWholeRangeFromTheLowerBound)
{
    container.rangeRulerGridVisible = true;
    container.layout = VopaTypes::layout_juxtaposed;
    auto& e = wave (std::vector<float> (10, 0.97f));
    e.setViewBounds (-1.0, 1.0); // a grid step of 0.2: lines at -0.8 ... 0.8, rows 90 ... 10
    auto image = paint (e);
    const auto grid = juce::Colours::white.contrasting (0.2f);
    for (int row : { 10, 20, 30, 40, 60, 70, 80, 90 })
        EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (60, row), grid, 4)) << row;
    EXPECT_EQ (image.getPixelAt (60, 15), juce::Colours::white);

    // Superposed, only the foremost view draws it.
    container.layout = VopaTypes::layout_superposed;
    container.foremost = 1;
    e.markBackgroundDirty();
    image = paint (e);
    EXPECT_EQ (image.getPixelAt (60, 20), juce::Colours::white.withAlpha (1.0f));
}

TEST_F (SignalRuler, TheMultiwaveStripFramesEvenBandsAndSeparatesTheOthers)
{
    std::vector<float> m ((size_t) 4 * 10, 0.0f);
    data.samples = m;
    data.columns = 4;
    showDomain (0.0, 10.0);
    multiEditor.reset (createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
    place (*multiEditor, 100, 200);
    multiEditor->createAndDrawRangeRulerBackground();
    const auto& strip = multiEditor->getRangeRulerImage();
    const auto white = juce::Colours::white;

    // Bands of 50: frames around bands 0 and 2, separators below bands 1, 2 and 3.
    EXPECT_NE (strip.getPixelAt (15, 0), white);
    EXPECT_NE (strip.getPixelAt (15, 49), white);
    EXPECT_NE (strip.getPixelAt (15, 100), white);
    EXPECT_NE (strip.getPixelAt (15, 150), white);
    EXPECT_EQ (strip.getPixelAt (15, 51), white);
    // Each band's zero line, bounds -1 to 1: its middle.
    EXPECT_NE (strip.getPixelAt (15, 25), white);
    EXPECT_NE (strip.getPixelAt (15, 75), white);
    EXPECT_EQ (strip.getPixelAt (15, 65), white);
}

TEST_F (SignalRuler, TheMultiwaveStripShowsTheListedWavesBounds)
{
    data.samples = std::vector<float> ((size_t) 6 * 10, 0.0f);
    data.columns = 6;
    showDomain (0.0, 10.0);
    multiEditor.reset (createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
    place (*multiEditor, 100, 200);
    float mins[6] = { -1, -1, -1, -1, -1, 0 }, maxs[6] = { 1, 1, 1, 1, 1, 2 };
    multiEditor->setViewBounds (mins, maxs, 6);
    multiEditor->setVisibleIndexes (false, { 2, 5 });
    multiEditor->createAndDrawRangeRulerBackground();
    const auto& strip = multiEditor->getRangeRulerImage();
    // Wave 2 in the band at 0 has a zero line at 50; wave 5 in the band at 100 spans 0 to 2, none.
    EXPECT_NE (strip.getPixelAt (15, 50), juce::Colours::white);
    EXPECT_EQ (strip.getPixelAt (15, 150), juce::Colours::white);
}
