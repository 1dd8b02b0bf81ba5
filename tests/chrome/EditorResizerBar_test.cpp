// The split bar: positions from the press plus the whole drag, cursors, the release and double
// click reports, and its looks.
#include "ChromeDoubles.h"
#include "chrome/EditorResizerBar.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

TEST (EditorResizerBar, DragMovesFromThePressPositionByTheWholeDistance)
{
    FakeContainer listener;
    juce::Component left, right;

    for (bool horizontal : { true, false })
    {
        listener.barPositions.clear();
        listener.barPosition = 100;
        EditorResizerBar bar (&listener, &left, &right, horizontal);
        bar.setSize (horizontal ? 4 : 200, horizontal ? 200 : 4);

        bar.mouseDown (press (bar, 2, 2));
        listener.barPosition = 130;                                   // where the bar is now does not matter
        auto along = [horizontal] (int d) { return horizontal ? juce::Point<int> (2 + d, 2) : juce::Point<int> (2, 2 + d); };
        for (int d : { 30, -40, -90, 0 })
            bar.mouseDrag (mouseEvent (bar, along (d), { 2, 2 }));
        // Across the bar moves nothing.
        bar.mouseDrag (mouseEvent (bar, horizontal ? juce::Point<int> (2, 60) : juce::Point<int> (60, 2), { 2, 2 }));
        bar.mouseUp (press (bar, 2, 2));

        EXPECT_EQ (listener.barPositions, (std::vector<int> { 130, 60, 10, 100, 100 })) << horizontal;
        EXPECT_TRUE (bar.isHovered());                                // a release keeps the hover look
    }
    EXPECT_EQ (listener.endResizingCalls, 2);
}

TEST (EditorResizerBar, EnterAndExitSetTheCursorsAndDoubleClickIsReported)
{
    FakeContainer listener;
    EditorResizerBar bar (&listener, nullptr, nullptr, true);
    bar.setSize (4, 100);
    EXPECT_EQ (bar.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    bar.mouseEnter (press (bar, 1, 1));
    bar.mouseExit (press (bar, 1, 1));
    bar.setOrientation (false);
    bar.mouseEnter (press (bar, 1, 1));
    bar.mouseDoubleClick (mouseEvent (bar, { 1, 1 }, { 1, 1 }, 0, 2));

    EXPECT_EQ (listener.resizerCursors, (std::vector<juce::MouseCursor::StandardCursorType> {
                                            juce::MouseCursor::LeftRightResizeCursor, juce::MouseCursor::NormalCursor,
                                            juce::MouseCursor::UpDownResizeCursor }));
    EXPECT_EQ (bar.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    EXPECT_EQ (listener.doubleClickedBarCalls, 1);
}

TEST (EditorResizerBar, DefaultLookFillsOnlyWhileHoveredAndHighlighted)
{
    FakeContainer listener;
    EditorResizerBar bar (&listener, nullptr, nullptr, true);
    bar.setSize (8, 40);
    bar.setColor (true, juce::Colours::red);                           // the default look ignores it

    auto centre = [&bar] { return testkit::paintToImage (bar).getPixelAt (4, 20); };
    EXPECT_EQ (centre().getAlpha(), 0);

    bar.mouseEnter (press (bar, 1, 1));
    EXPECT_EQ (centre().getARGB(), juce::Colour (0x190000ff).getARGB());

    bar.setHighlight (false);
    EXPECT_EQ (centre().getAlpha(), 0);

    bar.setColor (false, juce::Colours::red);                          // own look: the colour, nearly opaque
    EXPECT_EQ (centre().getAlpha(), juce::Colours::red.withAlpha (0.8f).getAlpha());
    bar.mouseExit (press (bar, 1, 1));
    EXPECT_EQ (centre().getAlpha(), juce::Colours::red.withAlpha (0.95f).getAlpha());

    // Bevel: lighter along the top and left, darker along the right and bottom.
    auto image = testkit::paintToImage (bar);
    EXPECT_GT (image.getPixelAt (0, 20).getBrightness(), image.getPixelAt (7, 20).getBrightness());
}
