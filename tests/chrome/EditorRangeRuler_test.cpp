// The range ruler: which view a press picks in each layout, the strips and separator lines it
// composes, and the value scroll and zoom of its drags.
#include "ChromeDoubles.h"
#include "chrome/EditorRangeRuler.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
// Checks how the ruler maps a position to a view, paints strips for the views and turns drags into
// value bounds. The fixture puts a green and a blue stub view into a fake container, so the colour
// of a painted strip tells which view drew it. Tests set layout, bounds and foremost index
// directly in the container, which the ruler consults when it is asked or painted, then call the
// lookup, paint, or send mouse events. The container records the resulting bounds and the listener
// the cursors, actions and property reports.
struct RangeRulerFixture : ::testing::Test
{
    FakeContainer container;
    RecordingListener listener;
    juce::Component holder;
    std::unique_ptr<StubView> first, second;
    // The fixture owns the ruler and both views, while the container's list has plain pointers to
    // them. Declared last, the ruler is destroyed first, while views and container still exist.
    std::unique_ptr<EditorRangeRuler> ruler;

    void SetUp() override
    {
        container.listener = &listener;
        // Mid grey leaves room in both directions, so the brighter and the darker separator lines
        // can both be told from the background.
        container.background = juce::Colour (0xff808080);
        first = std::make_unique<StubView> (container, juce::Colours::green);
        second = std::make_unique<StubView> (container, juce::Colours::blue);
        container.views.add (first.get());
        container.views.add (second.get());
    }

    // May be called before or after the layout is set up. A second call destroys the earlier ruler
    // and with it any reference to it.
    EditorRangeRuler& make (int w, int h)
    {
        ruler.reset (createRangeRuler (&container));
        ruler->setSize (w, h);
        return *ruler;
    }

    // Two views one above the other, 100 high, between x 30 and 230.
    void juxtaposeHorizontally()
    {
        container.layout = VopaTypes::layout_juxtaposed;
        first->setBounds (30, 10, 200, 100);
        second->setBounds (30, 115, 200, 100);
    }
};
} // namespace

TEST_F (RangeRulerFixture, PressPicksTheViewByLayout)
{
    auto& r = make (30, 230);

    container.foremost = 1;
    EXPECT_EQ (r.getEditorByPosition (5, 5), second.get());        // superposed: the foremost anywhere
    // An index beyond the two views gives no view instead of reading past the list.
    container.foremost = 5;
    EXPECT_EQ (r.getEditorByPosition (5, 5), nullptr);

    juxtaposeHorizontally();
    // x 5 is outside the view, which starts at 30; y 150 within 115 to 215 decides.
    EXPECT_EQ (r.getEditorByPosition (5, 150), second.get());     // only the position along the ruler
    EXPECT_EQ (r.getEditorByPosition (5, 50), first.get());
    // 112 falls in the gap between the end of the first view at 110 and the start of the second at
    // 115.
    EXPECT_EQ (r.getEditorByPosition (5, 112), nullptr);

    container.vertical = true;
    first->setBounds (0, 30, 100, 200);
    second->setBounds (105, 30, 100, 200);
    // With a vertical container the roles change: x 150 within 105 to 205 decides, and y 3 is
    // ignored.
    EXPECT_EQ (r.getEditorByPosition (150, 3), second.get());

    container.layout = VopaTypes::layout_mixed_superposed;
    container.foremost = 0;
    container.tabbedHolder = &holder;
    holder.setBounds (0, 0, 100, 40);
    second->setMixedLayoutGroup ("juxtaposed");
    // The stacked views are found through their holder's bounds, 0 to 100 along x, and the
    // foremost of them is the answer. The second view has left the stack through its layout group
    // and is found by its own bounds.
    EXPECT_EQ (r.getEditorByPosition (50, 20), first.get());       // beside the superposed group
    EXPECT_EQ (r.getEditorByPosition (150, 50), second.get());     // beside a juxtaposed view
    EXPECT_EQ (r.getEditorByPosition (50, 300), first.get());      // only the position along the ruler counts
    EXPECT_EQ (r.getEditorByPosition (102, 3), nullptr);           // between them
}

TEST_F (RangeRulerFixture, MixedLayoutsPickBesideTheGroupAndTheViewsNotUnderThePoint)
{
    // As the container lays them out: the ruler in the strip left of the views, which it never overlaps.
    juce::Component box;
    // A common parent gives ruler, holder and view real relative positions, so the lookup has to
    // convert between their coordinates.
    box.setSize (230, 230);
    auto& r = make (30, 210);
    box.addAndMakeVisible (r);
    // The ruler's own y is now 20 less than the parent's: 50 in the ruler is 70 in the box, inside
    // the holder's 20 to 120.
    r.setTopLeftPosition (0, 20); // below an index chooser at the top
    box.addAndMakeVisible (holder);
    holder.setBounds (30, 20, 200, 100);
    box.addAndMakeVisible (*second);
    second->setBounds (30, 122, 200, 100);
    second->setMixedLayoutGroup ("juxtaposed");
    container.tabbedHolder = &holder;
    container.chooserShown = true;
    container.chooserPosition = VopaTypes::position_top;
    container.chooserSize = 20;

    for (auto layout : { VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed })
    {
        container.layout = layout;
        container.foremost = 0;
        EXPECT_EQ (r.getEditorByPosition (10, 50), first.get());
        EXPECT_EQ (r.getEditorByPosition (10, 150), second.get());
        // 101 in the ruler is 121 in the box, between the holder's end at 120 and the view's start
        // at 122. Taken without the offset, 101 would land in the holder and wrongly give the
        // first view.
        EXPECT_EQ (r.getEditorByPosition (10, 101), nullptr);     // the split bar's gap, as drawn

        // A press where the second view's strip is drawn addresses it, and a drag then acts on it.
        auto image = testkit::paintToImage (r);
        EXPECT_EQ (image.getPixelAt (10, 150), juce::Colours::blue);
        r.mouseDown (press (r, 10, 150));
        EXPECT_EQ (r.getPressedViewIndex(), 1);
        r.mouseUp (press (r, 10, 150));
    }
    // The ruler, holder and view belong to the fixture and outlive this local parent, so they are
    // detached before it goes.
    box.removeAllChildren();
}

TEST_F (RangeRulerFixture, FactoryRegistersTheRulerWithTheContainer)
{
    // Counts registrations in place of the fake's own handling. It is declared before the ruler
    // and so outlives it.
    struct Counting : FakeContainer
    {
        int added = 0;
        void addEditorContainerListener (EditorContainerListener*) override { ++added; }
    } counting;
    std::unique_ptr<EditorRangeRuler> r (createRangeRuler (&counting));
    EXPECT_EQ (counting.added, 1);
}

TEST_F (RangeRulerFixture, JuxtaposedStripsLieBesideTheirViewsBetweenSeparators)
{
    juxtaposeHorizontally();
    auto& r = make (30, 230);
    auto image = testkit::paintToImage (r);
    const auto b = container.background;

    EXPECT_EQ (image.getPixelAt (10, 50), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (10, 150), juce::Colours::blue);
    // The first view starts at 10, so its pair of lines takes rows 8 and 9. The pair below it
    // starts right after its last row, 109.
    EXPECT_EQ (image.getPixelAt (10, 9), b.darker (0.4f));          // above the first view
    EXPECT_EQ (image.getPixelAt (10, 8), b.brighter (0.6f));
    EXPECT_EQ (image.getPixelAt (10, 110), b.brighter (0.6f));      // below each view
    EXPECT_EQ (image.getPixelAt (10, 111), b.darker (0.4f));
    EXPECT_EQ (image.getPixelAt (29, 50), b.darker (0.4f));         // the edge toward the views
    // The second view and its lines end at 216; beyond that the background shows.
    EXPECT_EQ (image.getPixelAt (10, 225), b);

    // A hidden view keeps its lines but shows no strip.
    second->setShown (false);
    r.repaint();
    auto hidden = testkit::paintToImage (r);
    EXPECT_EQ (hidden.getPixelAt (10, 150), b);
    // Row 215 is the first one below the second view, where its line stays although the strip is
    // gone.
    EXPECT_EQ (hidden.getPixelAt (10, 215), b.brighter (0.6f));
}

TEST_F (RangeRulerFixture, SuperposedStripStartsBelowTheTabs)
{
    container.tabbedHolder = &holder;
    holder.setBounds (30, 10, 200, 120);
    container.tabBarShown = true;
    container.tabBarSize = 20;
    container.foremost = 1;
    // These bounds are relative to the holder: 10 + 20 puts the view at 30 in the ruler, just
    // where the tab bar ends.
    second->setBounds (0, 20, 200, 100);

    auto& r = make (30, 140);
    auto image = testkit::paintToImage (r);
    const auto b = container.background;
    EXPECT_EQ (image.getPixelAt (10, 29), b.brighter (0.4f));
    EXPECT_EQ (image.getPixelAt (10, 30), juce::Colours::blue);     // the strip covers the line under the tabs
    EXPECT_EQ (image.getPixelAt (10, 128), juce::Colours::blue);
    // The view would reach to row 129, but here the bright line takes its last row, unlike the
    // juxtaposed layout, where the lines begin below the view.
    EXPECT_EQ (image.getPixelAt (10, 129), b.brighter (0.6f));
    EXPECT_EQ (image.getPixelAt (10, 130), b.darker (0.4f));
}

TEST_F (RangeRulerFixture, VerticalStripsLieAlongTheViews)
{
    container.vertical = true;
    container.layout = VopaTypes::layout_juxtaposed;
    first->setBounds (10, 0, 100, 200);
    second->setBounds (115, 0, 100, 200);

    auto& r = make (230, 30);
    auto image = testkit::paintToImage (r);
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (150, 10), juce::Colours::blue);
    // Along x the separator lies on the view's own first column, 10, and not before it as in the
    // horizontal layout.
    EXPECT_EQ (image.getPixelAt (10, 10), container.background.darker (0.4f));
    EXPECT_EQ (image.getPixelAt (50, 29), container.background.darker (0.4f));

    // Mixed: the foremost view's strip where the stacked views lie, then the juxtaposed group's.
    container.layout = VopaTypes::layout_mixed_superposed;
    container.tabbedHolder = &holder;
    holder.setBounds (10, 0, 100, 200);
    second->setMixedLayoutGroup ("juxtaposed");
    r.repaint();
    auto mixed = testkit::paintToImage (r);
    EXPECT_EQ (mixed.getPixelAt (50, 10), juce::Colours::green);
    EXPECT_EQ (mixed.getPixelAt (150, 10), juce::Colours::blue);
    // The dark and the bright line take the first two columns of the juxtaposed view, which starts
    // at 115.
    EXPECT_EQ (mixed.getPixelAt (115, 10), container.background.darker (0.4f));
    EXPECT_EQ (mixed.getPixelAt (116, 10), container.background.brighter (0.6f));
}

TEST_F (RangeRulerFixture, WithoutTabbedContainerTheStackedLayoutsShowNoStrip)
{
    first->setBounds (30, 10, 200, 100);
    for (auto layout : { VopaTypes::layout_superposed, VopaTypes::layout_mixed_superposed })
    {
        container.layout = layout;
        auto& r = make (30, 120);
        auto image = testkit::paintToImage (r);
        EXPECT_EQ (image.getPixelAt (10, 50), container.background);
        // The superposed lookup needs no more than the foremost index, so it works without a
        // holder. The mixed one has to compare the point with the holder's bounds and finds
        // nothing.
        EXPECT_EQ (r.getEditorByPosition (10, 50), layout == VopaTypes::layout_superposed ? first.get() : nullptr);
    }
}

TEST_F (RangeRulerFixture, WithoutViewsOnlyBackgroundAndEdge)
{
    container.views.clear();
    auto& r = make (30, 100);
    auto image = testkit::paintToImage (r);
    EXPECT_EQ (image.getPixelAt (10, 50), container.background);
    // The edge toward the views is painted even when there is none.
    EXPECT_EQ (image.getPixelAt (29, 50), container.background.darker (0.4f));
}

//==============================================================================
TEST_F (RangeRulerFixture, DragAlongZoomsAndAcrossScrollsTheValueBounds)
{
    // Holds the drag distance and modifiers, the content's and the view's bounds before the drag,
    // and the bounds and first cursor it must lead to.
    struct Case { int dx, dy, mods; double cMin, cMax, vMin, vMax; double expectedMin, expectedMax;
                  juce::MouseCursor::StandardCursorType cursor; };
    // Zooming moves each bound by 1 % of the span per pixel, ten times that with Shift: 10 px of a
    // span of 2 is 0.2 on either side. Scrolling scales by the view's 100 px: 10 px of a span of 1
    // is 0.1. In the sixth case 60 px would give 0.1 to 1.1 and is stopped at the content's 1.0;
    // in the last, 90 px would give -2.8 to -0.8 and is stopped where the content's 0.2 is still
    // in view.
    const Case cases[] = {
        { -10,   0, 0,     -1.0, 1.0, -1.0, 1.0, -1.2, 1.2, juce::MouseCursor::UpDownResizeCursor },      // zoom out
        {  10,   0, 0,     -1.0, 1.0, -1.0, 1.0, -0.8, 0.8, juce::MouseCursor::UpDownResizeCursor },
        {  -1,   0, shift, -1.0, 1.0, -1.0, 1.0, -1.2, 1.2, juce::MouseCursor::UpDownResizeCursor },
        {   0,  10, 0,     -1.0, 1.0, -0.5, 0.5, -0.4, 0.6, juce::MouseCursor::DraggingHandCursor },      // content follows down
        {   5,   5, 0,     -1.0, 1.0, -0.5, 0.5, -0.45, 0.55, juce::MouseCursor::DraggingHandCursor },    // diagonal scrolls
        {   0,  60, 0,     -1.0, 1.0, -0.5, 0.5,  0.0, 1.0, juce::MouseCursor::DraggingHandCursor },      // stops at the content
        {   0, -90, 0,     -0.2, 0.2, -1.0, 1.0, -1.8, 0.2, juce::MouseCursor::DraggingHandCursor },      // content stays in view
    };

    juxtaposeHorizontally();
    auto& r = make (30, 230);
    for (const auto& c : cases)
    {
        container.viewBoundsCalls.clear();
        listener.cursors.clear();
        listener.properties.clear();
        second->contentMin = c.cMin;
        second->contentMax = c.cMax;
        second->setViewBounds (c.vMin, c.vMax);

        r.mouseDown (press (r, 10, 150));
        r.mouseDrag (dragTo (r, 10, 150, 10 + c.dx, 150 + c.dy, c.mods));
        // One drag event must set the bounds once, and this also guards the index accesses below.
        ASSERT_EQ (container.viewBoundsCalls.size(), 1u) << c.dx << " " << c.dy;
        EXPECT_EQ (container.viewBoundsCalls[0].view, 1);
        EXPECT_NEAR (container.viewBoundsCalls[0].min, c.expectedMin, 1e-9) << c.dx << " " << c.dy;
        EXPECT_NEAR (container.viewBoundsCalls[0].max, c.expectedMax, 1e-9) << c.dx << " " << c.dy;
        EXPECT_EQ (listener.properties, juce::StringArray ({ "1 bounds" }));
        ASSERT_FALSE (listener.cursors.empty());
        EXPECT_EQ (listener.cursors[0], c.cursor);
        // Ends the drag, so the next case can choose scroll or zoom anew.
        r.mouseUp (press (r, 10, 150));
    }
}

TEST_F (RangeRulerFixture, PressMakesTheViewForemostAndReleaseEndsTheDrag)
{
    juxtaposeHorizontally();
    auto& r = make (30, 230);
    r.mouseDown (press (r, 10, 150));
    // The press alone brings the view to the front; no drag is needed.
    EXPECT_EQ (container.foremostViews, (std::vector<VopaEditor*> { second.get() }));
    EXPECT_EQ (r.getPressedViewIndex(), 1);
    r.mouseUp (press (r, 10, 150));
    EXPECT_EQ (listener.actions, juce::StringArray ({ "unboundMouseDrag", "infiniteMouseDrag" }));
    EXPECT_EQ (listener.cursors.back(), juce::MouseCursor::NormalCursor);
    EXPECT_EQ (r.getPressedViewIndex(), -1);

    // Between the views: nothing starts, and a drag does nothing.
    listener.actions.clear();
    // y 112 is in the gap between the views. The emptied list shows that not even the drag actions
    // are sent.
    r.mouseDown (press (r, 10, 112));
    r.mouseDrag (dragTo (r, 10, 112, 10, 140));
    EXPECT_TRUE (listener.actions.isEmpty());
    EXPECT_TRUE (container.viewBoundsCalls.empty());
}

TEST_F (RangeRulerFixture, DoubleClickFitsThePressedViewOrEveryViewAfterARelease)
{
    juxtaposeHorizontally();
    auto& r = make (30, 230);

    r.mouseDown (press (r, 10, 150));
    r.mouseDoubleClick (mouseEvent (r, { 10, 150 }, { 10, 150 }, 0, 2));
    r.mouseUp (press (r, 10, 150));
    r.mouseDoubleClick (mouseEvent (r, { 10, 150 }, { 10, 150 }, 0, 2));
    r.mouseDoubleClick (mouseEvent (r, { 10, 112 }, { 10, 112 }, 0, 2));   // no view there: nothing

    // While the button is down the pressed view's index is passed, after the release -1 for all
    // views. The third click adds no entry: even fitting all views needs one under the pointer.
    EXPECT_EQ (container.boundsToContentCalls, (std::vector<int> { 1, -1 }));
    EXPECT_EQ (listener.properties, juce::StringArray ({ "1 bounds", "-1 bounds" }));
}
