// The view scrollbar: its range model, thumb geometry, track paging with its accelerating repeat,
// thumb drags, arrow buttons, keys, wheel and picture.
#include "ChromeDoubles.h"
#include "chrome/ViewScrollBar.h"
#include "chrome/ViewScrollBarButton.h"
#include "framework/ViewScrollBarListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace chrometest;

namespace
{
// Keeps the reported starts in order. The value is stored before onMove runs, so a callback that
// removes this listener still leaves its last report behind.
struct MoveRecorder : ViewScrollBarListener
{
    std::vector<double> starts;
    std::function<void()> onMove;

    void scrollBarMoved (ViewScrollBar*, double newRangeStart) override
    {
        starts.push_back (newRangeStart);
        if (onMove)
            onMove();
    }
};

// Members are destroyed in reverse order, so the bar goes before the view whose raw pointer it was
// given, and the view before its container.
struct ViewScrollBarFixture : ::testing::Test
{
    FakeContainer container;
    RecordingListener host;
    std::unique_ptr<StubView> view;
    std::unique_ptr<ViewScrollBar> bar;
    MoveRecorder moves;

    void SetUp() override
    {
        container.listener = &host;
        view = std::make_unique<StubView> (container, juce::Colours::white);
    }

    // Replaces the previous bar, so references to it, its buttons or its timers are dead after the
    // next call. The recorder is shared and is not cleared here: a test that calls this repeatedly
    // and looks at the reports has to clear them.
    ViewScrollBar& make (int w, int h, bool vertical, bool buttons, double total, double size)
    {
        bar = std::make_unique<ViewScrollBar> (view.get(), vertical, buttons);
        bar->setSize (w, h);
        // The limits come before the current range, which is clamped into them. The recorder is
        // added last, so these first settings do not show up in its list.
        bar->setRangeLimits (0.0, total);
        bar->setCurrentRange (0.0, size);
        bar->addListener (&moves);
        return *bar;
    }
};

// Builds a plain wheel event: not reversed, not smooth and not inertial.
juce::MouseWheelDetails wheel (float dx, float dy)
{
    return { dx, dy, false, false, false };
}
} // namespace

TEST_F (ViewScrollBarFixture, RangeIsClampedIntoTheTotalAndReportedOnlyWhenItChanges)
{
    auto& b = make (200, 10, false, false, 100.0, 10.0);

    struct Case { double start, size, expectedStart, expectedSize; };
    // The cases run one after another on the same bar, so each starts from the range the last one
    // left. For 95 with size 10 the size is kept and the start is pulled back to 100 - 10 = 90.
    const Case cases[] = {
        { 50.0, 10.0, 50.0, 10.0 },
        { 95.0, 10.0, 90.0, 10.0 },    // ends at the maximum
        { -5.0, 10.0, 0.0, 10.0 },
        { 30.0, -4.0, 30.0, 0.0 },     // a negative size is empty
        { 30.0, 500.0, 0.0, 100.0 },   // larger than the total: the total, from the minimum
    };

    for (const auto& c : cases)
    {
        b.setCurrentRange (c.start, c.size);
        EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), c.expectedStart) << c.start << " " << c.size;
        EXPECT_DOUBLE_EQ (b.getCurrentRangeSize(), c.expectedSize) << c.start << " " << c.size;
    }
    // Listeners get the clamped start, not the one asked for: 90 and not 95, 0 and not -5.
    EXPECT_EQ (moves.starts, (std::vector<double> { 50.0, 90.0, 0.0, 30.0, 0.0 }));

    b.setCurrentRange (0.0, 100.0);    // the same range again
    EXPECT_EQ (moves.starts.size(), 5u);
}

TEST_F (ViewScrollBarFixture, BarHidesWhileEverythingIsVisibleUnlessAlwaysShown)
{
    auto& b = make (200, 10, false, false, 100.0, 10.0);
    EXPECT_TRUE (b.isVisible());

    b.setCurrentRange (0.0, 100.0);
    EXPECT_FALSE (b.isVisible());
    // While hidden the bar leaves keys unhandled, even those it would otherwise act on.
    EXPECT_FALSE (b.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));

    // Turning auto-hide off brings the bar back at once, without waiting for a change of range.
    b.setAutoHide (false);
    EXPECT_TRUE (b.isVisible());
    EXPECT_EQ (b.getThumbSize(), b.getThumbAreaSize());  // the thumb fills the track

    b.setCurrentRange (0.0, 0.0);                         // nothing visible, still shown
    EXPECT_TRUE (b.isVisible());
}

TEST_F (ViewScrollBarFixture, ListenersAreASetAndMayRemoveThemselvesWhileCalled)
{
    auto& b = make (200, 10, false, false, 100.0, 10.0);
    MoveRecorder other;
    b.addListener (&moves);                 // already there
    b.addListener (&other);
    b.addListener (nullptr);
    // The recorder removes itself in the middle of the notification. The walk over the listeners
    // must cope with that and still reach the other one, which is registered after it.
    moves.onMove = [&] { b.removeListener (&moves); };

    b.setCurrentRangeStart (20.0);
    EXPECT_EQ (moves.starts, (std::vector<double> { 20.0 }));
    EXPECT_EQ (other.starts, (std::vector<double> { 20.0 }));

    b.moveScrollbarInSteps (30);            // 30 steps of 0.1
    // The recorder is gone, so its list stays at one entry from here on.
    EXPECT_EQ (moves.starts.size(), 1u);
    EXPECT_DOUBLE_EQ (other.starts.back(), 23.0);
    b.moveScrollbarInPages (-1);
    b.scrollToBottom();
    b.scrollToTop();
    // The reports are 20, 23, then one page of 10 back to 13, the bottom at 100 - 10 = 90, and the
    // top at 0.
    ASSERT_EQ (other.starts.size(), 5u);
    EXPECT_DOUBLE_EQ (other.starts[2], 13.0);
    EXPECT_DOUBLE_EQ (other.starts[3], 90.0);
    EXPECT_DOUBLE_EQ (other.starts[4], 0.0);
}

TEST_F (ViewScrollBarFixture, TrackLeavesRoomForTheButtonsAndThumbKeepsAMinimumLength)
{
    struct Case { int w, h; bool vertical, buttons; int areaStart, areaSize; juce::Rectangle<int> up, down; };
    // A button is as long as the bar's breadth plus 2, so a 200 by 10 bar keeps 200 - 2 * 12 = 176
    // px of track. In the 40 px bar, below 2 * 10 + 32 = 52, the track shrinks to nothing at the
    // middle, 20, and the down button starts there. At 16 px half the length is 8, which cuts the
    // buttons from 12 to 8.
    const Case cases[] = {
        { 200, 10, false, true, 12, 176, { 0, 0, 12, 10 }, { 188, 0, 12, 10 } },
        { 10, 200, true, true, 12, 176, { 0, 0, 10, 12 }, { 0, 188, 10, 12 } },
        { 200, 10, false, false, 0, 200, {}, {} },
        // Shorter than twice the breadth + 32: no track, buttons half the length at most.
        { 40, 10, false, true, 20, 0, { 0, 0, 12, 10 }, { 20, 0, 12, 10 } },
        { 10, 16, true, true, 8, 0, { 0, 0, 10, 8 }, { 0, 8, 10, 8 } },
    };

    for (const auto& c : cases)
    {
        auto& b = make (c.w, c.h, c.vertical, c.buttons, 1.0, 0.1);
        EXPECT_EQ (b.getThumbAreaStart(), c.areaStart) << c.w << "x" << c.h;
        EXPECT_EQ (b.getThumbAreaSize(), c.areaSize) << c.w << "x" << c.h;
        if (c.buttons)
        {
            EXPECT_EQ (b.getUpButton()->getBounds(), c.up) << c.w << "x" << c.h;
            EXPECT_EQ (b.getDownButton()->getBounds(), c.down) << c.w << "x" << c.h;
        }
        else
        {
            EXPECT_EQ (b.getUpButton(), nullptr);
        }
    }

    auto& b = make (200, 10, false, true, 100.0, 10.0);
    EXPECT_EQ (b.getThumbSize(), 20);       // 17.6 is below twice the breadth
    EXPECT_EQ (b.getThumbStart(), 12);
    b.setCurrentRange (45.0, 10.0);
    EXPECT_EQ (b.getThumbStart(), 12 + 78); // 45 of 90 over the 156 px of travel
    b.setCurrentRange (0.0, 50.0);
    // Half of the total is visible, so the thumb takes half of the 176 px track, well above the
    // minimum.
    EXPECT_EQ (b.getThumbSize(), 88);
}

TEST_F (ViewScrollBarFixture, OrientationAndButtonChangesLayTheBarOutAgain)
{
    auto& b = make (200, 10, false, false, 1.0, 0.1);
    // The buttons are added to a bar that already has its size, so the layout has to run without a
    // resize to prompt it.
    b.setButtonVisibility (true);
    EXPECT_EQ (b.getThumbAreaStart(), 12);
    EXPECT_EQ (b.getDownButton()->getBounds(), juce::Rectangle<int> (188, 0, 12, 10));
    EXPECT_EQ (b.getUpButton()->direction, ViewScrollBarButton::left);
    EXPECT_EQ (b.getDownButton()->direction, ViewScrollBarButton::right);

    b.setSize (10, 200);
    // The size was changed while the bar was still horizontal. Changing the orientation must
    // therefore lay it out again by itself, and turn the arrows of the existing buttons too.
    b.setOrientation (true);
    EXPECT_EQ (b.getUpButton()->direction, ViewScrollBarButton::up);
    EXPECT_EQ (b.getDownButton()->direction, ViewScrollBarButton::down);
    EXPECT_EQ (b.getDownButton()->getBounds(), juce::Rectangle<int> (0, 188, 10, 12));
}

TEST_F (ViewScrollBarFixture, PressBesideTheThumbPagesAndOnItDrags)
{
    // Thumb from 100 to 140 of a 200 px track over 0..100, 20 visible from 50.
    struct Case { int x; double expectedStart; };
    // The thumb is 200 * 20 / 100 = 40 px long and starts at 160 * 50 / 80 = 100. Its end is not
    // part of it, so 140 already counts as track. A page is the visible 20.
    const Case cases[] = {
        { 120, 50.0 },    // on the thumb: no move
        { 140, 70.0 },    // exactly at its end: a page forward
        { 90, 30.0 },     // before it: a page back
    };

    for (const auto& c : cases)
    {
        auto& b = make (200, 10, false, false, 100.0, 20.0);
        b.setCurrentRangeStart (50.0);
        ASSERT_EQ (b.getThumbStart(), 100);
        ASSERT_EQ (b.getThumbSize(), 40);
        b.mouseDown (press (b, c.x, 5));
        EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), c.expectedStart) << c.x;
        // Releasing ends the press and its repeat before the next round replaces the bar.
        b.mouseUp (press (b, c.x, 5));
    }

    // A fresh bar at 0 has its thumb from 0 to 40, so the press at 10 takes hold of it.
    auto& b = make (200, 10, false, false, 100.0, 20.0);
    b.mouseDown (press (b, 10, 5));
    b.mouseDrag (dragTo (b, 10, 5, 50, 5));   // 40 of 160 px travel over 80 units
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 20.0);
    // A drag of 490 px would ask for 245 units, so the start stops at its largest value, 100 - 20
    // = 80.
    b.mouseDrag (dragTo (b, 10, 5, 500, 5));
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 80.0);
    b.mouseUp (press (b, 500, 5));
}

TEST_F (ViewScrollBarFixture, ThumbFillingTheTrackDoesNotDrag)
{
    auto& b = make (200, 10, false, false, 100.0, 100.0);
    // Without this the bar would be hidden, since the whole range is visible. The 200 px thumb
    // leaves no travel, so there is no ratio to turn pixels into units and the drag must be
    // ignored.
    b.setAutoHide (false);
    b.mouseDown (press (b, 100, 5));
    b.mouseDrag (dragTo (b, 100, 5, 150, 5));
    EXPECT_TRUE (moves.starts.empty());
}

TEST_F (ViewScrollBarFixture, HeldTrackPagesAfter400MsThenFasterByPagesPerTick)
{
    // Pages per tick: 1 up to 10 pages, a tenth of them up to 100, a hundredth below 1000, then a
    // thousandth.
    struct Case { double total; double perTick; };
    // With a visible size of 1 the total is also the number of pages: 5 pages go one at a time, 25
    // go by 25 / 10 = 2.5 and 2000 by 2000 / 1000 = 2.
    const Case cases[] = { { 5.0, 1.0 }, { 25.0, 2.5 }, { 2000.0, 2.0 } };

    for (const auto& c : cases)
    {
        moves.starts.clear();
        auto& b = make (400, 10, false, false, c.total, 1.0);
        auto& repeat = b.getPageRepeatTimer();
        // The last pixel of the 400 px track lies beyond the thumb throughout the test, so the
        // ticks never stop under the pointer.
        b.mouseDown (press (b, 399, 5));
        ASSERT_EQ (moves.starts, (std::vector<double> { 1.0 })) << c.total;
        EXPECT_TRUE (repeat.isTimerRunning()) << c.total;
        EXPECT_EQ (repeat.getTimerInterval(), ViewScrollBar::firstRepeatDelay) << c.total;

        // Ticks are called by hand, so the test needs neither a message loop nor real waiting, and
        // the interval can be read after each of them.
        repeat.timerCallback();
        ASSERT_EQ (moves.starts.size(), 2u) << c.total;
        // The first page moved the start to 1 and its largest value is total - 1, which leaves
        // total - 2 as the room for this tick. A tick moves by its pages or by that room,
        // whichever is less.
        EXPECT_NEAR (moves.starts[1] - moves.starts[0], std::min (c.perTick, c.total - 2.0), 1e-9) << c.total;
        EXPECT_EQ (repeat.getTimerInterval(), 98) << c.total;
        repeat.timerCallback();
        ASSERT_EQ (moves.starts.size(), 3u) << c.total;
        EXPECT_NEAR (moves.starts[2] - moves.starts[1], std::min (c.perTick, c.total - 1.0 - moves.starts[1]), 1e-9) << c.total;
        // The first tick replaces the long delay with 98 ms, and each of these ticks takes off
        // another 2.
        EXPECT_EQ (repeat.getTimerInterval(), 96) << c.total;

        b.mouseUp (press (b, 399, 5));
        // Releasing puts the interval back to 100, so the next press does not start at the speed
        // this one reached.
        EXPECT_EQ (b.getPageRepeatInterval(), 100);
        EXPECT_FALSE (repeat.isTimerRunning()) << c.total;
        const auto count = moves.starts.size();
        repeat.timerCallback();                      // a tick already under way
        EXPECT_EQ (moves.starts.size(), count) << c.total;
    }
}

TEST_F (ViewScrollBarFixture, HeldTrackStopsUnderThePointerAndFollowsADrag)
{
    auto& b = make (400, 10, false, false, 100.0, 10.0);
    auto& repeat = b.getPageRepeatTimer();
    b.mouseDown (press (b, 399, 5));
    // The press began on the track, so dragging moves the point that the repeat aims at and not
    // the thumb. After the first page the start is 10, which puts the thumb at 360 * 10 / 90 = 40.
    b.mouseDrag (dragTo (b, 399, 5, 60, 5));      // now over the thumb (40 to 80)
    for (int tick = 0; tick < 3; ++tick)
        repeat.timerCallback();
    EXPECT_EQ (moves.starts, (std::vector<double> { 10.0 }));
    EXPECT_LT (b.getPageRepeatInterval(), 100);   // the repeat goes on
    EXPECT_TRUE (repeat.isTimerRunning());
    b.mouseDrag (dragTo (b, 399, 5, 0, 5));       // before it: pages back
    // The direction is chosen anew at each tick from the pointer's place: 0 is now before the
    // thumb, so one page of 10 leads from 10 back to 0.
    repeat.timerCallback();
    EXPECT_EQ (moves.starts.size(), 2u);
    EXPECT_DOUBLE_EQ (moves.starts.back(), 0.0);
    b.mouseUp (press (b, 0, 5));
}

TEST_F (ViewScrollBarFixture, HeldTrackWithNothingVisibleDoesNotPage)
{
    auto& b = make (400, 10, false, false, 100.0, 0.0);
    b.setAutoHide (false);
    // A page has no length here, and the page count of 100 / 0 is not finite. Neither the press
    // nor a tick may turn that into a move.
    b.mouseDown (press (b, 399, 5));
    for (int tick = 0; tick < 3; ++tick)
        b.getPageRepeatTimer().timerCallback();
    b.mouseUp (press (b, 399, 5));
    EXPECT_TRUE (moves.starts.empty());
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 0.0);
}

TEST_F (ViewScrollBarFixture, HeldArrowStepsAgainAfter400MsOnEveryPress)
{
    auto& b = make (10, 400, true, true, 1000.0, 10.0);
    // The step is raised from the 0.1 a new bar has, so that the starts are whole numbers. The
    // range of 1000 is long enough that no step is clamped.
    b.setSingleStepSize (1.0);
    auto* down = b.getDownButton();
    auto& repeat = down->getRepeatTimer();

    down->mouseDown (press (*down, 5, 5));
    EXPECT_TRUE (down->isPressed());
    // The first step comes with the press itself, before the timer has run.
    EXPECT_EQ (moves.starts, (std::vector<double> { 1.0 }));
    EXPECT_EQ (repeat.getTimerInterval(), ViewScrollBar::firstRepeatDelay);
    for (int tick = 1; tick <= 4; ++tick)
    {
        repeat.timerCallback();
        EXPECT_EQ (moves.starts.size(), 1u + (size_t) tick);
        EXPECT_EQ (repeat.getTimerInterval(), 100 - 2 * tick);    // 98, 96, 94 ... ms
    }
    // Unlike the track's repeat, the arrow's timer is still running after the release. The next
    // tick sees that the button is up, makes no step and stops the timer.
    down->mouseUp (press (*down, 5, 5));
    EXPECT_FALSE (down->isPressed());
    repeat.timerCallback();                       // the timer stops at its next tick
    EXPECT_EQ (moves.starts.size(), 5u);
    EXPECT_FALSE (repeat.isTimerRunning());

    down->mouseDown (press (*down, 5, 5));        // again from 400 ms
    // The four ticks had brought the interval down to 92. A new press starts from 100 again,
    // behind the long first delay.
    EXPECT_EQ (down->getRepeatInterval(), 100);
    EXPECT_EQ (repeat.getTimerInterval(), ViewScrollBar::firstRepeatDelay);
    EXPECT_EQ (moves.starts.size(), 6u);
    down->mouseUp (press (*down, 5, 5));

    auto* up = b.getUpButton();
    const double before = b.getCurrentRangeStart();
    up->mouseDown (press (*up, 5, 5));
    up->mouseUp (press (*up, 5, 5));
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), before - 1.0);
}

TEST_F (ViewScrollBarFixture, WheelMovesAtLeastOneStepAlongTheBar)
{
    struct Case { bool vertical; float dx, dy; double expectedStart; };
    // The wheel's delta times 10 gives the number of steps, and at least one is taken: 0.05 would
    // be half a step and becomes one, 0.3 gives three. A positive delta lowers the start. In the
    // last case the bar is horizontal, so the -1 moves it ten steps and the vertical 0.5 is
    // ignored.
    const Case cases[] = {
        { true, 0.0f, 0.05f, 49.0 },    // one full step toward the start
        { true, 0.0f, 0.3f, 47.0 },     // three steps
        { true, 0.0f, -0.05f, 51.0 },   // toward the end
        { true, 0.0f, -0.3f, 53.0 },
        { true, 0.7f, 0.0f, 50.0 },     // across the bar: nothing
        { false, 0.3f, 0.0f, 47.0 },
        { false, -1.0f, 0.5f, 60.0 },
    };

    for (const auto& c : cases)
    {
        auto& b = c.vertical ? make (10, 200, true, false, 100.0, 10.0) : make (200, 10, false, false, 100.0, 10.0);
        b.setSingleStepSize (1.0);
        b.setCurrentRangeStart (50.0);
        b.mouseWheelMove (press (b, 5, 5), wheel (c.dx, c.dy));
        // The deltas are floats, and 0.3f is not exactly 0.3 as a double, hence the tolerance.
        EXPECT_NEAR (b.getCurrentRangeStart(), c.expectedStart, 1e-5) << c.vertical << " " << c.dx << " " << c.dy;
    }
}

TEST_F (ViewScrollBarFixture, KeysStepPageAndJumpWhileShown)
{
    struct Case { int key; double expectedStart; };
    // Both arrow pairs work whatever the orientation: the bar below is vertical and still takes
    // left and right. A page is the visible 10, and End stops at 100 - 10 = 90.
    const Case cases[] = {
        { juce::KeyPress::upKey, 49.0 },     { juce::KeyPress::leftKey, 49.0 },
        { juce::KeyPress::downKey, 51.0 },   { juce::KeyPress::rightKey, 51.0 },
        { juce::KeyPress::pageUpKey, 40.0 }, { juce::KeyPress::pageDownKey, 60.0 },
        { juce::KeyPress::homeKey, 0.0 },    { juce::KeyPress::endKey, 90.0 },
    };

    for (const auto& c : cases)
    {
        auto& b = make (10, 200, true, false, 100.0, 10.0);
        b.setSingleStepSize (1.0);
        b.setCurrentRangeStart (50.0);
        EXPECT_TRUE (b.keyPressed (juce::KeyPress (c.key)));
        EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), c.expectedStart) << c.key;
    }

    auto& b = make (10, 200, true, false, 100.0, 10.0);
    // Returning false leaves the key to other components, so typed letters are not swallowed.
    EXPECT_FALSE (b.keyPressed (juce::KeyPress ('a')));
}

TEST_F (ViewScrollBarFixture, PictureShowsTheTrackTheThumbAndTheArrows)
{
    view->backgroundColour = juce::Colours::darkblue;

    for (bool vertical : { false, true })
    {
        auto& b = vertical ? make (16, 300, true, true, 100.0, 20.0) : make (300, 16, false, true, 100.0, 20.0);
        b.setCurrentRangeStart (40.0);  // track 18 to 282, thumb 123 to 175
        auto image = testkit::paintToImage (b, juce::Colours::black);
        // Probes are given along and across the bar, so one set of points checks both
        // orientations. The vertical picture is read with the coordinates swapped.
        auto at = [&] (int along, int across) {
            return vertical ? image.getPixelAt (across, along) : image.getPixelAt (along, across);
        };

        EXPECT_TRUE (testkit::coloursClose (at (150, 5), juce::Colours::white, 6)) << vertical;       // thumb
        // The slot is tested by a brightness range: darker than the white thumb, yet much lighter
        // than the black the image was filled with.
        const auto slot = at (60, 5);                                                                 // track
        EXPECT_GT (slot.getBrightness(), 0.6f) << vertical;
        EXPECT_LT (slot.getBrightness(), 0.95f) << vertical;
        // The slot does not reach the bar's edge, so the fill of the image shows at depth 0.
        EXPECT_TRUE (testkit::coloursClose (at (100, 0), juce::Colours::black, 2)) << vertical;       // outside the slot
        EXPECT_TRUE (testkit::coloursClose (at (1, 1), juce::Colours::darkblue, 2)) << vertical;      // button ground
        EXPECT_TRUE (testkit::coloursClose (at (9, 8), juce::Colours::white, 2)) << vertical;        // arrow
        EXPECT_TRUE (testkit::coloursClose (at (290, 8), juce::Colours::white, 2)) << vertical;
    }

    // Pressed, the arrow is greyed; the ground is that of the editor shown inside the view.
    StubView inner (container, juce::Colours::white);
    // With this flag set, the ground comes from the editor's default background and not from the
    // white it was built with.
    inner.useDefaultColours = true;
    inner.defaultBackgroundColour = juce::Colours::green;
    view->innerEditor = &inner;
    auto& b = make (300, 16, false, true, 100.0, 20.0);
    b.getUpButton()->mouseDown (press (*b.getUpButton(), 5, 5));
    auto image = testkit::paintToImage (b, juce::Colours::black);
    // Released after painting, since the grey arrow is drawn while the button is held.
    b.getUpButton()->mouseUp (press (*b.getUpButton(), 5, 5));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (1, 1), juce::Colours::green, 2));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (8, 8), juce::Colour (204, 204, 204), 3));
    // The view keeps a plain pointer and outlives this local editor, so the pointer is cleared
    // before the editor goes out of scope.
    view->innerEditor = nullptr;
}

TEST_F (ViewScrollBarFixture, ShortTrackOrSmallAreaDrawsNoThumb)
{
    // At 40 px the bar is below 2 * 10 + 32 = 52, so it has no track, and without buttons nothing
    // at all is painted: each pixel stays transparent.
    auto& b = make (40, 10, false, false, 100.0, 20.0);
    auto image = testkit::paintToImage (b);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::transparentBlack, 0), 0);

    // A track of 28 px between two 22 px buttons is not larger than the 40 px minimum thumb: the slot
    // is drawn without a thumb.
    auto& c = make (72, 20, false, true, 100.0, 20.0);
    ASSERT_EQ (c.getThumbAreaSize(), 28);
    auto slotOnly = testkit::paintToImage (c, juce::Colours::black);
    // Pixel 30 lies inside the track, which runs from 22 to 50. A thumb there would be white and
    // push the brightness above the upper bound.
    EXPECT_LT (slotOnly.getPixelAt (30, 8).getBrightness(), 0.95f);
    EXPECT_GT (slotOnly.getPixelAt (30, 8).getBrightness(), 0.6f);
}
