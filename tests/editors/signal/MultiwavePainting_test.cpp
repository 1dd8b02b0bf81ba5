// The multiwave editor's pictures at chosen pixels: bands in both orientations, the frame of odd bands,
// superposed waves drawn in list order, peaks on their band's edge, envelopes clipped to their band,
// wave names, and waves without a value scale.
// Three waves at 0.5, 0 and -0.5 with bounds -1 to 1 in a view of 100 by 100 pixels: bands of 33.33.
#include "SignalFakes.h"

using namespace signaltest;

namespace
{
struct MultiwavePainting : SignalFixture
{
    MultiwaveEditor& make (const char* shape, bool vertical = false, int rows = 50)
    {
        std::vector<float> m;
        for (int r = 0; r < rows; ++r)
            for (float v : { 0.5f, 0.0f, -0.5f })
                m.push_back (v);
        data.samples = m;
        data.columns = 3;
        data.names = { "left", "middle", "right" };
        container.vertical = vertical;
        showDomain (0.0, rows);
        editor.reset (createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
        place (*editor, 100, 100);
        editor->setShape (shape);
        return *editor;
    }

    FakeSignal data;
    std::unique_ptr<MultiwaveEditor> editor;
};
} // namespace

TEST_F (MultiwavePainting, JuxtaposedBandsStackFromTheTopAndFrameTheOddOnes)
{
    auto& e = make ("lines");
    const auto image = paint (e);
    EXPECT_TRUE (ink (image, 50, 8));  // 0.5 in the band at 0
    EXPECT_TRUE (ink (image, 50, 50)); // 0 in the band at 33
    EXPECT_TRUE (ink (image, 50, 91)); // -0.5 in the band at 66
    EXPECT_FALSE (ink (image, 50, 25));

    // The second band's frame: its first row is tinted, the first band's is not.
    EXPECT_NE (image.getPixelAt (5, 33), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (5, 0), juce::Colours::white);
}

TEST_F (MultiwavePainting, VerticalBandsRunFromTheRight)
{
    auto& e = make ("lines", true);
    const auto image = paint (e);
    EXPECT_TRUE (ink (image, 91, 50)); // the first wave in the rightmost band
    EXPECT_TRUE (ink (image, 50, 50));
    EXPECT_TRUE (ink (image, 8, 50));
    EXPECT_FALSE (ink (image, 75, 50));
}

TEST_F (MultiwavePainting, SuperposedWavesAreDrawnInListOrder)
{
    auto& e = make ("lines");
    // Waves 0 and 2 at the same level, in their own colours.
    for (int r = 0; r < data.rows(); ++r)
        data.samples[(size_t) r * 3 + 2] = 0.5f;
    e.setColorPattern ({ juce::Colours::red, juce::Colours::green, juce::Colours::blue }, {});
    e.setColorMode ({ "pattern" });
    e.setViewLayout ("superposed");
    e.setVisibleIndexes (false, { 2, 0 });
    const auto image = paint (e);
    // The line half covers two rows: the later wave's colour dominates the blend.
    const auto c = image.getPixelAt (50, 25);
    EXPECT_GT (c.getRed(), c.getBlue() + 40);

    e.setVisibleIndexes (false, { 0, 2 });
    e.markBackgroundDirty();
    const auto swapped = paint (e).getPixelAt (50, 25);
    EXPECT_GT (swapped.getBlue(), swapped.getRed() + 40);
}

TEST_F (MultiwavePainting, PeaksRiseFromTheirBandsEdge)
{
    auto& e = make ("peaks", false, 10);
    const auto image = paint (e);
    // The second band runs from 33 to 66: its peak from the band's bottom up to 0 at row 50.
    EXPECT_TRUE (ink (image, 55, 60));
    EXPECT_FALSE (ink (image, 55, 45));
    EXPECT_TRUE (ink (image, 55, 95));
    EXPECT_FALSE (ink (image, 55, 80));
}

TEST_F (MultiwavePainting, PointsAndZeroPeaksKeepToTheirBands)
{
    auto& points = make ("points", false, 10);
    auto image = paint (points);
    EXPECT_TRUE (ink (image, 55, 8) || ink (image, 55, 9));
    EXPECT_TRUE (ink (image, 55, 91) || ink (image, 55, 92));

    auto& zero = make ("zeropeaks", false, 10);
    image = paint (zero);
    EXPECT_TRUE (ink (image, 55, 12));  // from 0 (row 17) up to 0.5 (row 8)
    EXPECT_FALSE (ink (image, 55, 22));
    EXPECT_TRUE (ink (image, 55, 88));  // from 0 (row 83) down to -0.5 (row 91)
}

TEST_F (MultiwavePainting, AnEnvelopeIsClippedToItsBand)
{
    auto& e = make ("envelope", false, 1000);
    const auto image = paint (e);
    EXPECT_TRUE (ink (image, 50, 20)); // under 0.5, down to the band's edge at 33
    EXPECT_FALSE (ink (image, 50, 45)); // above 0 in the second band
    EXPECT_TRUE (ink (image, 50, 60));
}

TEST_F (MultiwavePainting, NamesEndEachBand)
{
    auto& e = make ("lines");
    const auto without = paint (e);
    e.setDrawNames (true);
    e.markBackgroundDirty();
    const auto with = paint (e);
    const juce::Rectangle<int> nameArea (2, 56, 40, 10);
    EXPECT_GT (testkit::countPixelsDifferentFrom (with, nameArea, juce::Colours::white, 60),
               testkit::countPixelsDifferentFrom (without, nameArea, juce::Colours::white, 60));
}

TEST_F (MultiwavePainting, AWaveWhoseBoundsCoincideDrawsNothing)
{
    auto& e = make ("lines");
    e.setViewBounds (0.5, 0.5);
    const auto image = paint (e);
    for (int y = 0; y < 100; y += 3)
        EXPECT_FALSE (ink (image, 50, y)) << y;
}

TEST_F (MultiwavePainting, NoWaveAtAllPaintsOnlyTheBackground)
{
    data.columns = 0;
    data.samples.clear();
    showDomain (0.0, 1.0);
    editor.reset (createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
    place (*editor, 100, 100);
    const auto image = paint (*editor);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::white, 10), 0);
    EXPECT_EQ (editor->getWaveIndexAtPoint (10, 10), -1);
}
