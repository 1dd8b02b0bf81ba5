// The inner-editor bar: the close cross's area and the bar's picture.
#include "ChromeDoubles.h"
#include "chrome/EditorInnerBar.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

// Presses around the close cross and samples pixels of the painted bar. Both tests stretch a 200
// by 20 bar over two stub views, a parent that records close requests and an inner one.
TEST (EditorInnerBar, OnlyAPressOnTheCrossClosesTheInnerEditor)
{
    FakeContainer container;
    StubView parent (container, juce::Colours::white), inner (container, juce::Colours::white);
    std::unique_ptr<EditorInnerBar> bar (createEditorInnerBar (&parent, &inner));
    bar->setSize (200, 20);                      // the cross spans x 184 to 196, y 4 to 16

    struct Case { int x, y; bool closes; };
    // Both corners of the cross count as inside, 184,4 as well as 196,16, while one pixel beyond
    // any of its four sides does nothing.
    const Case cases[] = { { 190, 10, true }, { 184, 4, true }, { 196, 16, true },
                           { 197, 10, false }, { 183, 10, false }, { 190, 3, false }, { 190, 17, false } };

    for (const auto& c : cases)
    {
        parent.closeCalls = 0;
        bar->mouseDown (press (*bar, c.x, c.y));
        EXPECT_EQ (parent.closeCalls, c.closes ? 1 : 0) << c.x << "," << c.y;
    }

    // Closing deletes the bar inside the call.
    parent.onClose = [&bar] { bar.reset(); };
    // Comes after the table because the bar destroys itself here; the handler must not touch its
    // members after the close call.
    bar->mouseDown (press (*bar, 190, 10));
    EXPECT_EQ (bar, nullptr);
}

TEST (EditorInnerBar, PictureShowsNameCrossAndBevel)
{
    FakeContainer container;
    StubView parent (container, juce::Colours::white), inner (container, juce::Colours::white);
    EditorInnerBar bar (&parent, &inner);
    bar.setSize (200, 20);
    auto image = testkit::paintToImage (bar);

    EXPECT_EQ (image.getPixelAt (100, 10), juce::Colours::lightgrey);
    EXPECT_EQ (image.getPixelAt (1, 10), juce::Colours::darkgrey);
    EXPECT_EQ (image.getPixelAt (2, 10), juce::Colours::lightgrey.brighter (0.3f));
    EXPECT_EQ (image.getPixelAt (197, 10), juce::Colours::lightgrey.darker (0.3f));
    // Counts differing pixels instead of comparing glyphs, so the result does not hang on one
    // font's shapes.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 3, 4, 30, 12 }, juce::Colours::lightgrey), 10);   // "stub"
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (190, 10), juce::Colours::lightgrey, 20));        // cross centre
}
