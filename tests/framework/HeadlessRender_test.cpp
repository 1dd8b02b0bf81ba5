// The ground every picture test stands on: a component tree never put on the desktop paints
// into an image with the pinned font, and the image survives a PNG round trip.
#include "kit/TestKit.h"

#include <gtest/gtest.h>

namespace
{
struct Caption : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 20, 10);
        g.setColour (juce::Colours::black);
        g.setFont (20.0f);
        g.drawText ("Editor 1234", getLocalBounds().withTrimmedTop (10), juce::Justification::centred);
    }
};
} // namespace

TEST (HeadlessRender, TextIsDrawnWithThePinnedFont)
{
    EXPECT_EQ (juce::Font (12.0f).getTypefacePtr()->getName(), "DejaVu Sans");

    Caption caption;
    caption.setSize (160, 50);
    auto image = testkit::paintToImage (caption);

    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (150, 45), juce::Colours::white);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 0, 10, 160, 40 }, juce::Colours::white), 100);
}

TEST (HeadlessRender, PngRoundTripKeepsPixels)
{
    Caption caption;
    caption.setSize (40, 20);
    auto image = testkit::paintToImage (caption);
    ASSERT_TRUE (testkit::writePng (image, "headless-roundtrip.png"));
    auto back = testkit::readPng ("headless-roundtrip.png");
    ASSERT_TRUE (back.isValid());
    EXPECT_EQ (back.getPixelAt (5, 5), juce::Colours::red);
    EXPECT_TRUE (testkit::coloursClose (back.getPixelAt (39, 19), juce::Colours::white));
}

TEST (HeadlessRender, LookAndFeelIsV3)
{
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
