// The domain scrollbar: its single-precision range model, thumb geometry and picture, thumb drags,
// zoom drags, the wheel and the Command double click.
#include "ChromeDoubles.h"
#include "chrome/EditorDomainScrollbar.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
// Exercises the scrollbar against a fake container that records scroll and zoom calls and a
// listener that counts reports. The tests get their bar from make(), which leaves it showing 250
// to 500 of a 0 to 1000 range; on a 400 px bar that puts a 100 px thumb at 100, the numbers most
// expectations start from. Mouse events then go straight to the bar's handlers, and the outcome is
// read from the bar's range, the fakes' records or a painted image. Changes made directly in the
// container reach the bar through update() or updateToListeners().
struct ScrollbarFixture : ::testing::Test
{
    FakeContainer container;
    RecordingListener listener;
    // Declared last, so it is destroyed before the container it points to and the listener behind
    // that container.
    std::unique_ptr<EditorDomainScrollbar> bar;

    void SetUp() override
    {
        container.listener = &listener;
        container.rangeMax = 1000.0;
        container.setDomain (250.0, 500.0);
    }

    // Replaces the current bar, so a reference from an earlier call dangles; the loops below
    // therefore fetch a new one on each pass. Width and height are passed as they are, so a
    // vertical bar needs them exchanged by the caller.
    EditorDomainScrollbar& make (int w, int h, bool vertical = false)
    {
        bar.reset (createEditorDomainScrollbar (&container, vertical));
        bar->setSize (w, h);
        // A new bar shows the whole range and moves the fake's domain there: set it again.
        container.setDomain (250.0, 500.0);
        // Reads the domain set above back into the bar, which otherwise would still hold the whole
        // range from its creation.
        bar->updateToListeners (true);
        // The real container re-synchronises the bar after each move; the fake just follows.
        container.scrollCalls.clear();
        return *bar;
    }
};
} // namespace

TEST_F (ScrollbarFixture, RangeIsClampedKeptAtSinglePrecisionAndReportedOnlyOnChange)
{
    auto& b = make (400, 10);
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 250.0);
    EXPECT_DOUBLE_EQ (b.getCurrentRangeSize(), 250.0);

    b.setCurrentRange (900.0, 250.0);  // start limited so the range ends at the maximum
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 750.0);
    b.setCurrentRange (-50.0, 5000.0); // size limited to the whole range
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 0.0);
    EXPECT_DOUBLE_EQ (b.getCurrentRangeSize(), 1000.0);
    // The reports carry the limited starts, 1000 - 250 = 750 and 0, not the requested 900 and -50.
    EXPECT_EQ (container.scrollCalls, (std::vector<double> { 750.0, 0.0 }));

    // The same range again: the list keeps its two entries.
    b.setCurrentRange (0.0, 1000.0);
    EXPECT_EQ (container.scrollCalls.size(), 2u);

    b.setCurrentRange (0.1, 100.0);
    // The comparison is exact on purpose: 0.1f widened to double is about 0.1000000015, so a start
    // kept in double precision would fail here.
    EXPECT_EQ (b.getCurrentRangeStart(), (double) 0.1f);
}

TEST_F (ScrollbarFixture, ThumbFollowsTheVisibleRangeAndKeepsAMinimumLength)
{
    auto& b = make (400, 10);
    // 400 x 250 / 1000 = 100 for the length, and (400 - 100) x 250 / (1000 - 250) = 100 for the
    // start.
    EXPECT_EQ (b.getThumbSize(), 100);
    EXPECT_EQ (b.getThumbStart(), 100);

    // One unit of 1000 would give a thumb of 0.4 px, so the minimum length takes over, and the
    // travel shrinks to 380 px with it.
    b.setCurrentRange (990.0, 1.0);
    EXPECT_EQ (b.getThumbSize(), 20);   // twice the breadth
    EXPECT_EQ (b.getThumbStart(), 376); // (400 - 20) x 990 / 999, truncated

    container.rangeMax = 0.0;           // an empty content range fills the whole thumb area
    container.setDomain (0.0, 1.0);
    b.updateToListeners (false);
    EXPECT_EQ (b.getThumbSize(), 400);
}

TEST_F (ScrollbarFixture, UpdateRedrawsTheThumbWhenOnlyTheContentRangeChanged)
{
    auto& b = make (400, 10);
    EXPECT_EQ (b.getThumbSize(), 100);

    container.rangeMax = 2000.0;        // longer content, the same visible part
    // The visible range is the same as before, so an update that compared just start and size
    // would leave the old thumb. The new length is 400 x 250 / 2000 = 50.
    b.update();
    EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 250.0);
    EXPECT_EQ (b.getThumbSize(), 50);
    EXPECT_EQ (b.getThumbStart(), 50);  // (400 - 50) x 250 / 1750
}

TEST_F (ScrollbarFixture, ShortBarHasNoThumbAreaAndDrawsNothing)
{
    auto& b = make (51, 10);            // below 2 x 10 + 32
    EXPECT_EQ (b.getThumbAreaSize(), 0);
    auto image = testkit::paintToImage (b);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::transparentBlack, 0), 0);

    // One pixel more reaches the limit of 52, which is inclusive, and the thumb area is then the
    // full length of the bar.
    b.setSize (52, 10);
    EXPECT_EQ (b.getThumbAreaSize(), 52);
}

TEST_F (ScrollbarFixture, PictureShowsTheThumbWhereTheVisibleRangeIs)
{
    container.background = juce::Colours::white;
    for (bool vertical : { false, true })
    {
        auto& b = vertical ? make (10, 400, true) : make (400, 10);
        auto image = testkit::paintToImage (b, juce::Colours::white);
        // Maps a position along and across the bar to x and y, so that one set of coordinates
        // serves both orientations.
        auto at = [&] (int along, int across) { return vertical ? image.getPixelAt (across, along) : image.getPixelAt (along, across); };

        // The thumb covers 100 to 199 along the bar: 150 lies on it, 50 and 300 on the track at
        // either side.
        const auto thumb = at (150, 1), before = at (50, 1), after = at (300, 1);
        EXPECT_FALSE (testkit::coloursClose (thumb, before, 20)) << vertical;
        EXPECT_TRUE (testkit::coloursClose (before, after, 2)) << vertical;
        EXPECT_FALSE (testkit::coloursClose (at (100, 5), before, 20)) << vertical; // outline at the thumb start
        EXPECT_TRUE (testkit::coloursClose (at (99, 1), before, 2)) << vertical;
    }
}

TEST_F (ScrollbarFixture, ThumbDragMovesTheRangeRelativelyWhereverThePressLands)
{
    for (int pressAt : { 150, 30 })     // on the thumb, and beside it
    {
        auto& b = make (400, 10);
        // make() empties the scroll calls but not this counter, which still holds the report of
        // the previous pass.
        listener.outputRangeCalls = 0;
        b.mouseDown (press (b, pressAt, 5));
        // A press at 30 lies outside the thumb, yet the range neither jumps nor pages to it: both
        // presses give 250 + 40 / 300 x 750 = 350.
        b.mouseDrag (dragTo (b, pressAt, 5, pressAt + 40, 5));
        // 40 px of the 300 px travel over the 750 ms that can scroll.
        EXPECT_DOUBLE_EQ (b.getCurrentRangeStart(), 350.0) << pressAt;
        EXPECT_EQ (container.scrollCalls, (std::vector<double> { 350.0 })) << pressAt;
        EXPECT_EQ (listener.outputRangeCalls, 1);
        b.mouseUp (press (b, pressAt + 40, 5));
    }
}

TEST_F (ScrollbarFixture, CommandDragZoomsAlongOrAcrossDecidedByTheFirstClearMovement)
{
    auto& b = make (400, 10);
    // The first flag of the recorded pair is the start or end of zooming; the second is set when
    // Alt is held with Command.
    b.mouseDown (press (b, 120, 5, command));
    EXPECT_EQ (container.zoomingCalls.back(), std::make_pair (true, false));

    b.mouseDrag (dragTo (b, 120, 5, 123, 8, command));      // diagonal: undecided, zooms along
    b.mouseDrag (dragTo (b, 120, 5, 130, 8, command));      // along the bar, decided for the press
    b.mouseDrag (dragTo (b, 120, 5, 130, 30, command));     // across, but the direction holds
    // Amounts are counted from the previous drag event, not from the press: 120 to 123 is 3, 123
    // to 130 is 7, and the last event keeps x at 130, hence 0 despite its 22 px across.
    EXPECT_EQ (container.zoomCalls, (std::vector<int> { 3, 7, 0 }));
    EXPECT_TRUE (container.zoomFixedPointCalls.empty());
    b.mouseUp (press (b, 130, 30));
    EXPECT_EQ (container.zoomingCalls.back(), std::make_pair (false, false));

    container.zoomCalls.clear();
    b.mouseDown (press (b, 120, 5, command | alt));
    EXPECT_EQ (container.zoomingCalls.back(), std::make_pair (true, true));
    // 4 px across against 1 along picks the other zoom, so the direction chosen in the first press
    // does not outlive its release.
    b.mouseDrag (dragTo (b, 120, 5, 121, 9, command | alt | shift));  // across the bar
    ASSERT_EQ (container.zoomFixedPointCalls.size(), 1u);
    // The 4 px downwards become -40 with Alt and Shift held, ten per pixel, while the vertical bar
    // below gets one per pixel with Command alone. The second number is the press position along
    // the bar, which stays the fixed point.
    EXPECT_EQ (container.zoomFixedPointCalls[0], std::make_pair (-40, 120));
    EXPECT_TRUE (container.zoomCalls.empty());
}

TEST_F (ScrollbarFixture, VerticalBarZoomsAcrossAlongX)
{
    auto& b = make (10, 400, true);
    b.mouseDown (press (b, 5, 200, command));
    // The drag goes 20 px left, past the bar's edge to a negative x, against 3 px along it. Moving
    // left gives a positive amount, and y 200 of the press is the fixed point.
    b.mouseDrag (dragTo (b, 5, 200, -15, 203, command));
    ASSERT_EQ (container.zoomFixedPointCalls.size(), 1u);
    EXPECT_EQ (container.zoomFixedPointCalls[0], std::make_pair (20, 200));
}

TEST_F (ScrollbarFixture, WheelStepsByTenthsAndAlwaysReports)
{
    struct Case { float deltaY; double expectedStart; };
    // A positive delta moves the start back. 0.05 still moves a whole tenth, and a zero delta
    // moves nothing but is reported like the rest.
    const Case cases[] = { { -0.3f, 250.3 }, { 0.05f, 249.9 }, { 0.0f, 250.0 }, { 1.0f, 249.0 } };

    for (const auto& c : cases)
    {
        auto& b = make (400, 10);
        listener.outputRangeCalls = 0;
        // The horizontal delta of 0.7 has no influence: the expected starts follow from the
        // vertical one alone.
        juce::MouseWheelDetails wheel { 0.7f, c.deltaY, false, false, false };
        b.mouseWheelMove (press (b, 100, 5), wheel);
        // The tolerance covers the single-precision start, which cannot hold 250.3 exactly.
        EXPECT_NEAR (b.getCurrentRangeStart(), c.expectedStart, 1e-3) << c.deltaY;
        EXPECT_EQ (listener.outputRangeCalls, 1);
    }
}

TEST_F (ScrollbarFixture, DoubleClickNeedsCommandAndSurvivesTheBarsDeletion)
{
    auto& b = make (400, 10);
    b.mouseDoubleClick (mouseEvent (b, { 100, 5 }, { 100, 5 }, 0, 2));
    EXPECT_TRUE (container.defaultZoomCalls.empty());
    EXPECT_EQ (listener.outputRangeCalls, 0);

    // A container left without views deletes the bar while it handles the click.
    container.onUpdateContainer = [this] { bar.reset(); };
    // The reference b is dead once this returns, so the checks below read just the fakes and the
    // pointer. The report to the listener must still arrive although the bar is gone.
    b.mouseDoubleClick (mouseEvent (b, { 100, 5 }, { 100, 5 }, command | alt, 2));
    EXPECT_EQ (container.defaultZoomCalls, (std::vector<bool> { true }));
    EXPECT_EQ (container.updateContainerCalls, 1);
    EXPECT_EQ (listener.outputRangeCalls, 1);
    EXPECT_EQ (bar, nullptr);
}

TEST_F (ScrollbarFixture, ColourFollowsTheContainerOnlyWhenAsked)
{
    container.background = juce::Colours::orange;
    auto& b = make (400, 10);
    EXPECT_FALSE (b.isScrollbarColorSet());
    b.setScrollbarColor (false, juce::Colours::green);
    EXPECT_TRUE (b.isScrollbarColorSet());
    EXPECT_EQ (b.getScrollbarColor(), juce::Colours::green);
    // With true the colour argument is ignored and the container is asked at each call, so the
    // pink set afterwards is returned.
    b.setScrollbarColor (true, juce::Colours::green);
    container.background = juce::Colours::pink;
    EXPECT_EQ (b.getScrollbarColor(), juce::Colours::pink);
}
