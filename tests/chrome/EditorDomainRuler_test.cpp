// The domain ruler: its picture in the four layouts, the bounds-only mode, degenerate domains, and
// the scroll and zoom arithmetic of its drags.
#include "ChromeDoubles.h"
#include "chrome/EditorDomainRuler.h"
#include "framework/VopaUtilities.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
// Shared set-up for the ruler tests. The container and listener are new for each test, but cases
// looped inside one test share them, so those loops clear the records they compare.
struct RulerFixture : ::testing::Test
{
    FakeContainer owner;
    RecordingListener listener;
    // Declared last and so destroyed first, while the container and listener it works with still
    // exist.
    std::unique_ptr<EditorDomainRuler> ruler;

    void SetUp() override
    {
        owner.listener = &listener;
        owner.background = juce::Colours::white;
    }

    // Builds a new ruler each time, so settings made on the previous one, such as unit or colours,
    // do not carry over. The reference from an earlier call is invalid after the next one. Owner
    // fields are set before the call so that the ruler starts from them.
    EditorDomainRuler& make (int w, int h)
    {
        ruler.reset (createEditorDomainRuler (&owner));
        ruler->setSize (w, h);
        return *ruler;
    }

    // Paints the ruler as it stands now; a setting changed afterwards needs another call.
    juce::Image picture() { return testkit::paintToImage (*ruler); }

    // Counts pixels that are not the container's background, so 0 means the area is blank. It does
    // not know of a background set on the ruler itself.
    int ink (const juce::Image& image, juce::Rectangle<int> area)
    {
        return testkit::countPixelsDifferentFrom (image, area, owner.background);
    }
};
} // namespace

// 1000 ms over 400 px is 2.5 ms per pixel, so 500 ms falls on x 200. T in the notes below is the
// ruler's thickness, here 20.
TEST_F (RulerFixture, HorizontalOnTopShowsTicksLabelsSeparatorAndUnit)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    EXPECT_DOUBLE_EQ (r.getTimeStep(), 100.0); // 40 px per step, 4 px per minor tick
    auto image = picture();

    // Separator along the edge that faces the views.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (200, 19), juce::Colours::white.contrasting (0.1f), 2));
    // The opposite edge keeps the background, which shows that the separator is drawn on one side
    // only.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (200, 0), juce::Colours::white, 2));

    // Major tick at 500 ms (x 200) runs from T - T/4; minor ticks every 4 px run from T - 4.
    EXPECT_EQ (image.getPixelAt (200, 16), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (204, 17), juce::Colours::black);
    // Minor ticks lie at 204 and 208, so 206 is in a gap.
    EXPECT_EQ (image.getPixelAt (206, 17), juce::Colours::white);
    // One row above the start of a minor tick, which is row 16 for a thickness of 20. This bounds
    // its length.
    EXPECT_EQ (image.getPixelAt (204, 15), juce::Colours::white);

    // Labels centred on their ticks, and the unit label at the start.
    EXPECT_GT (ink (image, { 188, 0, 24, 13 }), 10);
    // The "0" label is left out at this edge, so the ink in this corner belongs to the unit label.
    EXPECT_GT (ink (image, { 0, 0, 14, 7 }), 3);
}

TEST_F (RulerFixture, LabelAtTheLeftEdgeIsSkippedButTicksStay)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    // The unit label sits in the same corner and would be counted as ink where the missing "0" is
    // looked for.
    r.setTimeUnitVisible (false);
    auto image = picture();

    EXPECT_EQ (ink (image, { 0, 0, 4, 13 }), 0);   // the "0" label would start left of pixel 0
    EXPECT_GT (ink (image, { 33, 0, 14, 13 }), 5);  // "100" at x 40
    EXPECT_EQ (image.getPixelAt (0, 17), juce::Colours::black);
}

// Mirror image of the ruler on top: the ticks hang from row 1 and the labels move below them.
TEST_F (RulerFixture, AtTheBottomTheSeparatorAndTicksFaceUp)
{
    owner.rulerOnTop = false;
    owner.setDomain (0.0, 1000.0);
    make (400, 20);
    auto image = picture();

    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (100, 0), juce::Colours::white.contrasting (0.1f), 2));
    EXPECT_EQ (image.getPixelAt (200, 3), juce::Colours::black);  // major: rows 1 to T/4
    EXPECT_EQ (image.getPixelAt (204, 2), juce::Colours::black);  // minor: rows 1 to 4
    EXPECT_EQ (image.getPixelAt (206, 2), juce::Colours::white);
    // The area starts at row 7, below the major tick that ends at row 5, so the tick cannot pass
    // for a label.
    EXPECT_GT (ink (image, { 188, 7, 24, 12 }), 10);               // label on baseline T - 2
}

// The ruler is now 20 wide and 400 tall, so 500 ms falls on row 200. "On top" means right of the
// views here, with the ticks on the ruler's left side.
TEST_F (RulerFixture, VerticalLayoutsTurnLabelsAndTicks)
{
    owner.vertical = true;
    owner.setDomain (0.0, 1000.0);

    for (bool onTop : { true, false })
    {
        owner.rulerOnTop = onTop;
        make (20, 400);
        auto image = picture();
        const int separatorX = onTop ? 1 : 19;
        EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (separatorX, 100), juce::Colours::white.contrasting (0.1f), 2))
            << onTop;

        // Major tick at row 200 lies across the ruler next to the views.
        const int tickX = onTop ? 3 : 17;
        EXPECT_EQ (image.getPixelAt (tickX, 200), juce::Colours::black) << onTop;
        EXPECT_EQ (image.getPixelAt (tickX, 202), juce::Colours::white) << onTop;

        // Turned labels read downward around their ticks.
        const auto labelArea = onTop ? juce::Rectangle<int> (6, 186, 14, 28) : juce::Rectangle<int> (0, 186, 14, 28);
        // Both areas leave out the six columns on the tick side, so only label pixels count.
        EXPECT_GT (ink (image, labelArea), 10) << onTop;
    }
}

// Starting from ten minor ticks per step, or six for minutes, the number is halved when they would
// stand closer than 4 px. At 30 px per step, ten would be 3 px apart, so five are drawn at 6 px.
TEST_F (RulerFixture, MinorTicksHalveWhenCloserThanFourPixels)
{
    // noTickAt is a pixel that a denser division would have marked: x 33 would carry a tick at 3
    // px spacing but not at 6. In the last case the ticks are 20/3 px apart, so the first one
    // rounds to x 7.
    struct Case { VopaTypes::time_unit_type unit; double max; int width; int tickAt, noTickAt; };
    const Case cases[] = {
        { VopaTypes::time_unit_ms,  1000.0,   400, 4, 2 },   // 40 px steps: ten ticks, 4 px apart
        { VopaTypes::time_unit_ms,  1000.0,   300, 36, 33 }, // 30 px steps: five, 6 px apart
        { VopaTypes::time_unit_min, 600000.0, 300, 5, 3 },   // minutes, 30 px steps: six, 5 px apart
        { VopaTypes::time_unit_min, 600000.0, 200, 7, 3 },   // minutes, 20 px steps: three
    };

    for (const auto& c : cases)
    {
        // Comes before setDomain, which divides by it to get the zoom.
        owner.rangeMax = c.max;
        owner.setDomain (0.0, c.max);
        auto& r = make (c.width, 20);
        // Each case has a new ruler, so the unit has to be set again after make.
        r.setDomainRulerTimeUnit (c.unit);
        auto image = picture();
        EXPECT_EQ (image.getPixelAt (c.tickAt, 17), juce::Colours::black) << c.width << " " << c.unit;
        EXPECT_EQ (image.getPixelAt (c.noTickAt, 17), juce::Colours::white) << c.width << " " << c.unit;
    }
}

TEST_F (RulerFixture, LabelsWiderThanTheStepGoOnEverySecondOrFourthStep)
{
    // The end's label "1000" is about 40 px wide.
    struct Case { int width; int labelledX, unlabelledX; };
    // At 25 px per step a label of 40 px needs every second step, and x 75 is 300 ms while x 50 is
    // 200 ms. At 15 px two steps make only 30 px, so every fourth is used: x 45 is 300 ms, and x
    // 75, which is 500 ms, goes without.
    const Case cases[] = {
        { 250, 75, 50 },   // 25 px steps: labels at 100, 300, 500 ...
        { 150, 45, 75 },   // 15 px steps: labels at 300 and 700 only
    };

    owner.setDomain (0.0, 1000.0);
    for (const auto& c : cases)
    {
        auto& r = make (c.width, 20);
        r.setTimeUnitVisible (false);
        auto image = picture();
        // Nine columns around the position and rows 0 to 13, which end above the major ticks at
        // row 15.
        EXPECT_GT (ink (image, { c.labelledX - 4, 0, 9, 14 }), 5) << c.width;
        EXPECT_EQ (ink (image, { c.unlabelledX - 4, 0, 9, 14 }), 0) << c.width;
    }
}

// Paints each case with and without the unit label and compares the corner, so ticks, separator
// and time labels cancel out.
TEST_F (RulerFixture, UnitLabelLiesInsideTheRulerAtItsStart)
{
    struct Case { bool vertical, onTop; VopaTypes::time_unit_type unit; juce::Rectangle<int> corner; bool shown; };
    const Case cases[] = {
        { false, true,  VopaTypes::time_unit_ms,   { 0, 0, 14, 7 },  true },
        { false, false, VopaTypes::time_unit_ms,   { 0, 12, 14, 8 }, true },
        { true,  true,  VopaTypes::time_unit_sec,  { 12, 2, 5, 16 }, true },  // along the outer edge
        { true,  false, VopaTypes::time_unit_sec,  { 0, 2, 6, 16 },  true },
        { false, true,  VopaTypes::time_unit_none, { 0, 0, 14, 7 },  false },
    };

    owner.setDomain (0.0, 1000.0);
    for (const auto& c : cases)
    {
        owner.vertical = c.vertical;
        owner.rulerOnTop = c.onTop;
        auto& r = c.vertical ? make (20, 400) : make (400, 20);
        r.setDomainRulerTimeUnit (c.unit);
        // Relies on a new ruler showing its unit label; nothing switches it on here.
        const auto withUnit = picture();
        r.setTimeUnitVisible (false);
        const auto without = picture();

        // Any difference in colour counts, so antialiased edges of the letters add to the total.
        int changed = 0;
        for (int y = c.corner.getY(); y < c.corner.getBottom(); ++y)
            for (int x = c.corner.getX(); x < c.corner.getRight(); ++x)
                changed += withUnit.getPixelAt (x, y) != without.getPixelAt (x, y) ? 1 : 0;

        // time_unit_none has nothing to write, so switching its visibility must change no pixel at
        // all.
        if (c.shown)
            EXPECT_GT (changed, 8) << c.vertical << c.onTop;
        else
            EXPECT_EQ (changed, 0);
    }
}

TEST_F (RulerFixture, BoundsOnlyModeShowsTheTwoEnds)
{
    owner.setDomain (250.0, 750.0);
    auto& r = make (400, 20);
    r.setShowJustBounds (true);
    r.setTimeUnitVisible (false);
    auto image = picture();

    EXPECT_GT (ink (image, { 0, 0, 40, 19 }), 10);
    EXPECT_GT (ink (image, { 360, 0, 40, 19 }), 10);
    // The middle must hold neither labels nor ticks. The area stops at row 18 to keep the
    // separator on row 19 out of the count.
    EXPECT_EQ (ink (image, { 100, 0, 200, 19 }), 0);
}

TEST_F (RulerFixture, DashesOffRemovesEveryTick)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    r.setDomainRulerDashesVisible (false);
    auto image = picture();
    // With the same domain and width this pixel carries a minor tick when dashes are on.
    EXPECT_EQ (image.getPixelAt (204, 17), juce::Colours::white);
}

TEST_F (RulerFixture, ColoursSetOnTheRulerWinAndAreMarked)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    // The colour taken from the container does not count as set; only a call on the ruler raises
    // the mark.
    EXPECT_FALSE (r.isDomainRulerBackgroundColorSet());
    r.setDomainRulerBackgroundColor (juce::Colours::navy);
    r.setDomainRulerForegroundColor (juce::Colours::yellow);
    EXPECT_TRUE (r.isDomainRulerBackgroundColorSet());
    EXPECT_TRUE (r.isDomainRulerForegroundColorSet());
    auto image = picture();
    // x 100 lies between the major ticks at 80 and 120, and row 2 is well above the tick rows, so
    // plain background is expected.
    EXPECT_EQ (image.getPixelAt (100, 2), juce::Colours::navy);
    EXPECT_EQ (image.getPixelAt (200, 16), juce::Colours::yellow);
}

TEST_F (RulerFixture, DegenerateDomainsPaintWithoutHangingOrDividingByZero)
{
    struct Case { double min, max; int w; };
    // Doubles near 1e17 are 16 apart, so adding a smaller step would leave the value unchanged and
    // a loop that counts by adding would not end. At 1e13 a step of 100 has index 1e11, far more
    // than an int can hold.
    const Case cases[] = {
        { 500.0, 500.0, 400 },                  // empty visible range
        { 1.0e17, 1.0e17 + 16.0, 400 },         // steps below the precision of the values
        { 1.0e13, 1.0e13 + 1000.0, 400 },      // first step far beyond 32 bits
        { 0.0, 1000.0, 1 },                     // one pixel long
    };

    for (const auto& c : cases)
    {
        // The fields are written directly because setDomain would divide by the empty range of the
        // first case. zoom keeps its default of 1.
        owner.domainMin = c.min;
        owner.domainMax = c.max;
        auto& r = make (c.w, 20);
        EXPECT_GT (r.getTimeStep(), 0.0);
        // The painting itself is the main check: it has to return for every case.
        auto image = picture();
        EXPECT_TRUE (image.isValid());
    }
}

// Without any length there are no pixels to fit a step to, and the step must still be a positive
// number that others can divide by.
TEST_F (RulerFixture, ZeroLengthRulerFallsBackToNeutralStep)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (0, 20);
    EXPECT_DOUBLE_EQ (r.getTimeStep(), 1.0);
}

TEST_F (RulerFixture, ContainerChangeRebuildsOnlyWhenTheDomainMoved)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    EXPECT_DOUBLE_EQ (r.getTimeStep(), 100.0);

    owner.setDomain (0.0, 100.0);
    // Changing the owner's fields tells the ruler nothing; it takes up the new domain on this
    // call. 100 ms over 400 px then gives steps of 10 ms, again 40 px each.
    r.containerChanged();
    EXPECT_DOUBLE_EQ (r.getTimeStep(), 10.0);

    r.setDomainRulerTimeUnit (VopaTypes::time_unit_sec);
    // Changing the unit refreshes the step without another containerChanged. The expected value
    // comes from the shared helper, given the visible range of 100.
    EXPECT_DOUBLE_EQ (r.getTimeStep(), VopaUtilities::findBestTimeStepWithUnit (100.0, VopaTypes::time_unit_sec));
}

//==============================================================================
TEST_F (RulerFixture, PressAndReleaseSwitchTheHostDragModes)
{
    auto& r = make (400, 20);
    r.mouseDown (press (r, 100, 10));
    r.mouseUp (press (r, 100, 10));
    // One action for each of the two events, in this order; a reversed pair would leave the host
    // in the wrong drag mode after the release.
    EXPECT_EQ (listener.actions, juce::StringArray ({ "unboundMouseDrag", "infiniteMouseDrag" }));
    ASSERT_EQ (listener.cursors.size(), 1u);
    EXPECT_EQ (listener.cursors[0], juce::MouseCursor::NormalCursor);
    ASSERT_FALSE (owner.zoomingCalls.empty());
    // The last report must be zooming off, on the domain axis, even though this press never moved.
    EXPECT_EQ (owner.zoomingCalls.back(), std::make_pair (false, false));
}

// The delta is positive toward the views, whichever side the ruler is on, and shift multiplies it
// by ten: 5 px become 50. The second value is the press position along the ruler, the point that
// stays fixed while zooming.
TEST_F (RulerFixture, FirstMovementAcrossZoomsTowardTheSeparator)
{
    struct Case { bool vertical, onTop; int dx, dy, mods; int expectedDelta, expectedPixel; };
    const Case cases[] = {
        { false, true,  0,  5, 0,     5, 100 },  // top ruler: down, toward the separator
        { false, true,  0, -5, 0,    -5, 100 },
        { false, false, 0, -5, 0,     5, 100 },  // bottom ruler: up
        { false, true,  0,  5, shift, 50, 100 },
        { false, true,  3,  3, 0,     3, 100 },  // exactly diagonal zooms
        { true,  true,  -5, 0, 0,     5,  60 },  // vertical, on the right: toward the left
        { true,  false,  5, 0, 0,     5,  60 },  // vertical, on the left: toward the right
    };

    for (const auto& c : cases)
    {
        owner.vertical = c.vertical;
        owner.rulerOnTop = c.onTop;
        owner.zoomFixedPointCalls.clear();
        owner.zoomingCalls.clear();
        auto& r = c.vertical ? make (20, 400) : make (400, 20);
        // The press is in the middle of the ruler's thickness, and its position along the ruler,
        // 100 or 60, is what comes back as expectedPixel.
        const int x = c.vertical ? 10 : 100, y = c.vertical ? 60 : 10;
        r.mouseDown (press (r, x, y));
        r.mouseDrag (dragTo (r, x, y, x + c.dx, y + c.dy, c.mods));
        ASSERT_EQ (owner.zoomFixedPointCalls.size(), 1u);
        EXPECT_EQ (owner.zoomFixedPointCalls[0].first, c.expectedDelta) << c.vertical << c.onTop << c.dx << c.dy;
        EXPECT_EQ (owner.zoomFixedPointCalls[0].second, c.expectedPixel);
        EXPECT_EQ (owner.zoomingCalls.front(), std::make_pair (true, false));
        // A zoom goes through the fixed-point call alone and must not also set the bounds.
        EXPECT_TRUE (owner.domainBoundsCalls.empty());
    }
}

// At 200 ms over 400 px a pixel is 0.5 ms, so 10 px to the right lower both bounds by 5, or by 50
// with shift. From 2 the same drag would reach -3 and is held at 0 with the length kept. In the
// zoomed-out case a pixel is 5 ms; -1070 to 930 would lose the end at 1000, so it stops at -1000
// to 1000.
TEST_F (RulerFixture, ScrollDragMovesTheDomainByPixels)
{
    struct Case { double rangeMax, min, max; int dx, mods; double expectedMin, expectedMax; };
    const Case cases[] = {
        { 1000.0,   200.0, 400.0,  10, 0,      195.0,  395.0 },  // content follows the pointer
        { 1000.0,   200.0, 400.0, -10, 0,      205.0,  405.0 },
        { 1000.0,   200.0, 400.0,  10, shift,  150.0,  350.0 },
        { 1000.0,     2.0, 202.0,  10, 0,        0.0,  200.0 },  // zoomed in: stops at the start
        { 1000.0,   798.0, 998.0, -10, 0,      800.0, 1000.0 },  // and at the end
        { 1000.0, -1020.0, 980.0,  10, 0,    -1000.0, 1000.0 },  // zoomed out: the end stays in view
    };

    for (const auto& c : cases)
    {
        owner.rangeMax = c.rangeMax;
        owner.setDomain (c.min, c.max);
        owner.domainBoundsCalls.clear();
        listener.outputRangeCalls = 0;
        auto& r = make (400, 20);
        r.mouseDown (press (r, 100, 10));
        r.mouseDrag (dragTo (r, 100, 10, 100 + c.dx, 10, c.mods));
        ASSERT_EQ (owner.domainBoundsCalls.size(), 1u) << c.min;
        EXPECT_NEAR (owner.domainBoundsCalls[0].first, c.expectedMin, 1e-3) << c.min << " " << c.dx;
        EXPECT_NEAR (owner.domainBoundsCalls[0].second, c.expectedMax, 1e-3) << c.min << " " << c.dx;
        // The range is reported once for each drag event, also when the movement was cut short by
        // a limit.
        EXPECT_EQ (listener.outputRangeCalls, 1);
        EXPECT_TRUE (owner.zoomFixedPointCalls.empty());
    }
}

TEST_F (RulerFixture, ScrollAtTheWholeRangeChangesNothingButStillReports)
{
    owner.setDomain (0.0, 1000.0);
    auto& r = make (400, 20);
    r.mouseDown (press (r, 100, 10));
    // 50 px to the left would be 125 ms, but the whole range is in view and leaves no room to
    // move.
    r.mouseDrag (dragTo (r, 100, 10, 50, 10));
    EXPECT_TRUE (owner.domainBoundsCalls.empty());
    EXPECT_EQ (listener.outputRangeCalls, 1);
}

// The first movement picks zoom or scroll; after that the mode changes only when the pointer moves
// at least 6 px along the other axis from one event to the next.
TEST_F (RulerFixture, ModeSwitchNeedsSixPixelsOnTheOtherAxis)
{
    owner.setDomain (200.0, 400.0);
    auto& r = make (400, 20);
    r.mouseDown (press (r, 100, 10));
    r.mouseDrag (dragTo (r, 100, 10, 100, 12));      // across: zoom
    r.mouseDrag (dragTo (r, 100, 10, 105, 12));      // 5 along: still zoom
    // The second drag did not move across at all, yet it still counts as a zoom call because the
    // mode holds.
    EXPECT_EQ (owner.zoomFixedPointCalls.size(), 2u);
    EXPECT_TRUE (owner.domainBoundsCalls.empty());

    // From x 105 to 111 is 6 px, just enough. The switch turns zooming off and scrolls within the
    // same event, so no movement is lost.
    r.mouseDrag (dragTo (r, 100, 10, 111, 12));      // 6 along: scroll, and this event scrolls
    EXPECT_EQ (owner.zoomingCalls.back(), std::make_pair (false, false));
    EXPECT_EQ (owner.domainBoundsCalls.size(), 1u);
    EXPECT_EQ (owner.zoomFixedPointCalls.size(), 2u);

    // From y 12 to 18 is again 6 px, with no movement along the ruler.
    r.mouseDrag (dragTo (r, 100, 10, 111, 18));      // 6 across: zoom again
    EXPECT_EQ (owner.zoomingCalls.back(), std::make_pair (true, false));
    EXPECT_EQ (owner.zoomFixedPointCalls.size(), 3u);
}

// The alt state is handed on to the container, which decides what it means.
TEST_F (RulerFixture, DoubleClickRestoresTheDefaultZoom)
{
    owner.setDomain (200.0, 400.0);
    auto& r = make (400, 20);
    r.mouseDoubleClick (mouseEvent (r, { 10, 10 }, { 10, 10 }, alt, 2));
    r.mouseDoubleClick (mouseEvent (r, { 10, 10 }, { 10, 10 }, 0, 2));
    EXPECT_EQ (owner.defaultZoomCalls, (std::vector<bool> { true, false }));
    // The second double click finds the domain already at its full range and is reported all the
    // same.
    EXPECT_EQ (listener.outputRangeCalls, 2);
}
