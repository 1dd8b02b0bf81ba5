// The cursor: its settings, the band and the cross drawn over the views in both orientations, and the
// zone that grabs it.
#include "InputFixture.h"
#include "kit/TestKit.h"

using namespace containertest;

namespace
{
using Cursor = InputFixture;
const juce::Colour grey = juce::Colours::grey, red = juce::Colours::red;
const juce::Colour dark = red.darker (0.6f), light = red.brighter (0.4f);
} // namespace

TEST_F (Cursor, Settings)
{
    create();
    auto& k = *container;
    EXPECT_TRUE (k.isCursorVisible());
    k.setCursorVisible (2);
    EXPECT_FALSE (k.isCursorVisible());
    k.setCursorVisible (1);
    EXPECT_TRUE (k.isCursorVisible());
    EXPECT_EQ (takeLog(), "hidden | shown");

    k.setCursorSize (0);
    EXPECT_EQ (k.getCursorSize(), 1);
    k.setCursorSize (7);
    EXPECT_EQ (k.getCursorSize(), 7);

    k.setCursorFollowMouse (2);
    EXPECT_FALSE (k.getCursorFollowMouse());
    k.setCursorFollowMouse (1);
    EXPECT_TRUE (k.getCursorFollowMouse());

    k.moveCursor (4.0, 0.5);
    k.moveCursor (6.0);
    EXPECT_EQ (k.getCursorTime(), 6.0);
    EXPECT_EQ (k.getCursorValue(), 0.5);
    EXPECT_TRUE (k.getCursorOffscreen().isNull());
    EXPECT_TRUE (k.getHighlightOffscreen().isNull());
}

TEST_F (Cursor, TheBandIsDrawnOverTheViewsInBothOrientations)
{
    struct Probe
    {
        int x, y;
        juce::Colour colour;
    };
    struct Case
    {
        bool vertical, selected;
        std::vector<Probe> probes;
    };
    // Time 5 is pixel 50 of a view 100 pixels long; the band is 3 pixels wide with a line in its
    // middle. Horizontal: the view lies below the tab bar (rows 20 on); vertical: left of it.
    const Case cases[] = {
        { false, false, { { 49, 60, red }, { 50, 60, dark }, { 51, 60, red }, { 48, 60, grey }, { 52, 60, grey },
                          { 50, 21, dark }, { 50, 119, dark } } },
        { false, true, { { 49, 60, light }, { 50, 60, red }, { 51, 60, light } } },
        { true, false, { { 60, 49, red }, { 60, 50, dark }, { 60, 51, red }, { 60, 48, grey }, { 60, 52, grey },
                         { 0, 50, dark }, { 99, 50, dark } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.vertical ? "vertical" : "horizontal") + (c.selected ? ", selected" : ""));
        container = std::make_unique<EditorContainer> (&listener);
        if (c.vertical)
            container->setOrientation (VopaTypes::orientation_vertical);
        create (1, VopaTypes::layout_superposed, c.vertical ? 120 : 100, c.vertical ? 100 : 120);
        container->moveCursor (5.0);
        container->setCursorSelected (c.selected);

        const auto image = testkit::paintToImage (*container);
        for (const auto& p : c.probes)
            EXPECT_EQ (image.getPixelAt (p.x, p.y), p.colour) << p.x << ", " << p.y;

        // Not over the tab bar, and nothing once hidden.
        const auto tabPixel = c.vertical ? juce::Point<int> (110, 50) : juce::Point<int> (50, 10);
        EXPECT_NE (image.getPixelAt (tabPixel.x, tabPixel.y), dark);
        container->setCursorVisible (0);
        const auto hidden = testkit::paintToImage (*container);
        EXPECT_EQ (hidden.getPixelAt (c.vertical ? 60 : 50, c.vertical ? 50 : 60), grey);
    }
}

TEST_F (Cursor, TheBandSpansTheRowOfJuxtaposedViews)
{
    // Three views side by side along the value axis under a range ruler 30 pixels wide: the band runs
    // down through all of them, from where the first view starts.
    container->rangeRulerVisible = true;
    create (3, VopaTypes::layout_juxtaposed, 130, 120, juxtaposed);
    container->rangeRulerVisible = true;
    container->resized();
    ASSERT_EQ (view (0)->getX(), 30);
    container->moveCursor (5.0);
    const auto image = testkit::paintToImage (*container);
    for (int i = 0; i < 3; ++i)
    {
        const int y = view (i)->getBounds().getCentreY();
        EXPECT_EQ (image.getPixelAt (80, y), dark) << "view " << i;
        EXPECT_EQ (image.getPixelAt (79, y), red) << "view " << i;
    }
}

TEST_F (Cursor, TheCrossMarksTimeAndValueOnTheForemostView)
{
    create();
    auto& k = *container;
    k.setCursorShape (VopaTypes::cursor_shape_cross);
    k.setCursorSize (5);
    k.moveCursor (5.0, 0.0); // pixel (50, 50) of the view, (50, 70) of the container
    const auto image = testkit::paintToImage (k);
    EXPECT_EQ (image.getPixelAt (10, 70), dark) << "the line along the domain";
    EXPECT_EQ (image.getPixelAt (50, 30), dark) << "the line across it";
    EXPECT_EQ (image.getPixelAt (10, 30), grey);
    EXPECT_EQ (image.getPixelAt (49, 71), red) << "the dot";
}

TEST_F (Cursor, TheGrabZoneIsTheBandAndOnePixelMore)
{
    create();
    auto& k = *container;
    k.moveCursor (5.0); // column 50
    auto* v = view (0);
    // In the coordinates of the view's parent (the tabbed container, in which the view starts at 20).
    for (int x = 46; x <= 55; ++x)
        EXPECT_EQ (k.isMouseOnCursor (x, 60, v), x >= 49 && x <= 52) << x;
    k.setCursorSize (1);
    for (int x = 48; x <= 52; ++x)
        EXPECT_EQ (k.isMouseOnCursor (x, 60, v), x == 50 || x == 51) << x;
    EXPECT_FALSE (k.isMouseOnCursor (50, 60, nullptr));

    // A hidden cursor is not there to grab.
    k.setCursorVisible (0);
    EXPECT_FALSE (k.isMouseOnCursor (50, 60, v));
    EXPECT_EQ (k.setMouseDown (50, 80, mods()), 2);
    EXPECT_FALSE (k.isCursorSelected());
    EXPECT_EQ (v->calls.joinIntoString (" | "), "startDragging 50 60 0 0");
}

TEST_F (Cursor, OnlyACursorWithinTheVisibleDomainIsDrawnOrGrabbed)
{
    // The domain 0 to 10 over 100 pixels: -0.04 and 10.04 round to the view's edge pixels, yet lie
    // outside it; -1 is the time of a cursor never set.
    struct Case
    {
        double time;
        int column;
        bool shown;
    };
    const Case cases[] = { { -1.0, 0, false }, { -0.04, 0, false }, { 0.0, 0, true },
                           { 10.0, 99, true }, { 10.04, 99, false } };
    create();
    auto& k = *container;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.time);
        k.moveCursor (c.time);
        const auto image = testkit::paintToImage (k);
        EXPECT_EQ (image.getPixelAt (c.column, 60) != grey, c.shown);
        EXPECT_EQ (k.isMouseOnCursor (c.column, 60, view (0)), c.shown);
    }
}

TEST_F (Cursor, TheGrabZoneInTheVerticalOrientation)
{
    container->setOrientation (VopaTypes::orientation_vertical);
    create (1, VopaTypes::layout_superposed, 120, 100);
    auto& k = *container;
    k.moveCursor (5.0); // row 50
    for (int y = 46; y <= 55; ++y)
        EXPECT_EQ (k.isMouseOnCursor (40, y, view (0)), y >= 49 && y <= 52) << y;
}

TEST_F (Cursor, NoViewsNothingToGrabOrDraw)
{
    container->setSize (100, 100);
    EXPECT_FALSE (container->isMouseOnCursor (0, 0, container.get()));
    const auto image = testkit::paintToImage (*container);
    EXPECT_EQ (image.getPixelAt (0, 50), juce::Colours::white);
}
