// The index-chooser markers view and its small container, over a sequence of markers of the zyl
// stand-in read through a buffer-chooser record: a press chooses a marker and nothing else, the move
// shows where the marker lands, and the container lays the view out beside its ruler, keeps its own
// domain and passes the chosen index to the index-chooser listener.
#include "MarkersTestFixture.h"

#include "chrome/EditorDomainRuler.h"
#include "container/IndexChooserMarkersContainer.h"
#include "editors/events/IndexChooserMarkersEditor.h"
#include "kit/RecordingChooserListener.h"

using namespace markerstest;

namespace
{
/** Keeps what the view tells its selection listeners: "index 1 [2]", "event 1". */
class HeardSelection : public VopaEditorSelectionListener
{
public:
    juce::StringArray heard;

    void selectionByIndexChanged (int count, juce::Array<int> indexes) override
    {
        juce::StringArray items;
        for (int i : indexes)
            items.add (juce::String (i));
        heard.add ("index " + juce::String (count) + " [" + items.joinIntoString (" ") + "]");
    }
    // The event pointers are dropped, so an entry tells how many events are selected but not which
    // ones.
    void selectionByEventChanged (int count, juce::Array<void*>) override { heard.add ("event " + juce::String (count)); }
};

/** Reads of the marker count made outside the record's lock. */
int unlockedSizeReads = 0;

// Each test takes one of two routes over the same marker sequence: makeView() builds the bare view
// inside the fixture's container, makeContainer() builds the chooser container, which owns a view
// of its own. Both read markers through chooserRecord, so the lock check hooked into that record
// covers either route.
class ChooserMarkersTest : public MarkersTest
{
protected:
    void SetUp() override
    {
        MarkersTest::SetUp();
        // Only the base part is copied from the fixture's record. The getSize hook below goes into
        // this copy, so calls through the fixture's own record are not counted.
        static_cast<_vopaGuiInterfaceMarkers&> (chooserRecord) = record;
        // The counter lives at namespace scope, where the captureless hook can reach it, and so
        // would carry its count from one test into the next.
        unlockedSizeReads = 0;
        chooserRecord.getSize = [] (void* o, void* c)
        {
            if (lockDepth <= 0)
                ++unlockedSizeReads;
            return standIn().getSize (o, c);
        };
    }

    void TearDown() override
    {
        // Both objects were created with the fixture's sequence, container and listener, so they
        // go before the fixture's own teardown. It also matters for the members: heard and
        // chooserListener are declared after them and would otherwise be destroyed first, while
        // still registered.
        view.reset();
        chooserContainer.reset();
        MarkersTest::TearDown();
    }

    IndexChooserMarkersEditor& makeView()
    {
        // The old view, if there is one, is destroyed only after the new one exists, since reset()
        // takes the finished pointer.
        view.reset (createIndexChooserMarkersEditor (sequence, nullptr, &chooserRecord, &container, &listener));
        view->setShape ("solid");
        view->addSelectionListener (&heard);
        // The outer container must list just this view; an entry left from an earlier call would
        // point to a destroyed one.
        container.views.clear();
        container.views.add (view.get());
        // At this width a time unit takes 100 pixels, so the marker at 2.0 is pressed at x 200.
        view->setSize (1000, 100);
        return *view;
    }

    juce::Array<int> chosen() { return view->getSelection(); }

    juce::Image viewPicture() { return testkit::paintToImage (*view, juce::Colours::white); }

    // Red must lead both other channels by more than 20, which white, black and every grey fail:
    // white would need 255 > 275. A pale tint such as 255, 200, 200 passes.
    static bool reddish (juce::Colour c) { return c.getRed() > c.getGreen() + 20 && c.getRed() > c.getBlue() + 20; }

    /** The container beside its ruler, inside the outer container of the fixture. */
    IndexChooserMarkersContainer& makeContainer (int w = 1000, int h = 110, IndexChooserListener* chooser = nullptr)
    {
        // A null chooser means the recording listener here, not no listener at all; a test that
        // wants none has to create the container itself.
        chooserContainer.reset (createIndexChooserMarkersContainer (sequence, nullptr, &chooserRecord, &container, &listener,
                                                                    chooser != nullptr ? chooser : &chooserListener));
        chooserContainer->setSize (w, h);
        return *chooserContainer;
    }

    /** The container's paint: it polls the record and the listener. */
    void paintContainer()
    {
        // The picture is thrown away; only the polling matters. Calling paint() directly also
        // leaves the child components unpainted.
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        chooserContainer->paint (g);
    }

    _vopaGuiInterfaceBufferChooserMarkers chooserRecord {};
    std::unique_ptr<IndexChooserMarkersEditor> view;
    std::unique_ptr<IndexChooserMarkersContainer> chooserContainer;
    HeardSelection heard;
    testkit::RecordingChooserListener chooserListener;
};

// Runs each test once per storage. Where the two differ, the test asks rows() which one it has.
INSTANTIATE_TEST_SUITE_P (Storage, ChooserMarkersTest, ::testing::Bool(), storageName);

//==================================================================================================
// The view.

TEST_P (ChooserMarkersTest, APressChoosesThePressedMarkerAloneAndStartsMovingIt)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& v = makeView();
    v.startDragging (200, 50, 0, 0, false, false);
    EXPECT_EQ (chosen(), juce::Array<int> ({ 1 }));
    EXPECT_TRUE (v.isMovingSelection());
    v.endMovingSelection();

    // Shift neither adds nor toggles.
    v.startDragging (300, 50, 0, 0, true, false);
    EXPECT_EQ (chosen(), juce::Array<int> ({ 2 }));
    v.endMovingSelection();
    // The same marker pressed a second time: if shift toggled, this press would leave nothing
    // selected.
    v.startDragging (300, 50, 0, 0, true, false);
    EXPECT_EQ (chosen(), juce::Array<int> ({ 2 }));
    v.endMovingSelection();

    // Beside every marker: nothing changes, and no range is started.
    v.startDragging (550, 50, 0, 0, false, false);
    EXPECT_EQ (chosen(), juce::Array<int> ({ 2 }));
    EXPECT_FALSE (v.isSelecting());
    // The rectangle runs from x 550 to 750, where no marker lies. Had a range been started, it
    // would have emptied the selection.
    v.setSelectionRect (550, 50, 200, 0);
    EXPECT_EQ (chosen(), juce::Array<int> ({ 2 }));
    // Every press above ended without a drag, so no marker may have moved.
    EXPECT_EQ (times(), (std::vector<double> { 1.0, 2.0, 3.0 }));
    EXPECT_NE (std::find (lockFlags().begin(), lockFlags().end(), 0), lockFlags().end());
}

TEST_P (ChooserMarkersTest, NoMarkerIsAddedAndNoCoordinatesAreShown)
{
    add ({ 1.0 });
    auto& v = makeView();
    v.addToLocation (500, 50, false);
    v.commandAltInteraction (500, 50, false);
    v.startDragging (100, 50, 0, 0, false, false);
    // 30 pixels are 0.3 time units, which takes the marker from 1.0 to 1.3.
    v.dragSelection (100, 50, 30, 0, false, false);
    EXPECT_EQ (v.getDraggingCoordinatesString(), "");
    EXPECT_EQ (v.getMovingCoordinatesString(), "");
    v.endMovingSelection();
    // A single time in the list also shows that neither call at x 500 added a marker.
    EXPECT_EQ (times(), (std::vector<double> { 1.3 }));
    EXPECT_EQ (listener.reports, (std::vector<std::string> { "set 0 1.3" }));
}

TEST_P (ChooserMarkersTest, RowsAreChosenByIndexAndEventsByEvent)
{
    add ({ 1.0, 2.0 });
    auto& v = makeView();
    v.startDragging (100, 50, 0, 0, false, false);
    v.endMovingSelection();
    heard.heard.clear();
    v.startDragging (100, 50, 0, 0, false, false); // already the chosen one: nothing new
    v.endMovingSelection();
    EXPECT_TRUE (heard.heard.isEmpty());

    v.startDragging (200, 50, 0, 0, false, false);
    v.endMovingSelection();
    // A changed choice is heard as two calls, first the emptied selection, then the new one.
    // Anything that listens must therefore accept a count of 0 in between.
    if (rows())
        EXPECT_EQ (heard.heard, juce::StringArray ({ "index 0 []", "index 1 [1]" }));
    else
        EXPECT_EQ (heard.heard, juce::StringArray ({ "event 0", "event 1" }));
}

TEST_P (ChooserMarkersTest, AMovePastTheLastMarkerHighlightsItAsTheLanding)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& v = makeView();
    viewPicture();
    v.startDragging (100, 50, 0, 0, false, false);
    EXPECT_FALSE (reddish (viewPicture().getPixelAt (297, 50)));

    // The marker goes from x 100 to x 500, time 5.0, past the last one at x 300. The highlight is
    // centred on that last marker, so x 297 and 303 lie inside its 12 pixels and x 310 outside.
    v.dragSelection (100, 50, 400, 0, false, false);
    auto image = viewPicture();
    EXPECT_TRUE (reddish (image.getPixelAt (297, 50)));
    EXPECT_TRUE (reddish (image.getPixelAt (303, 50)));
    EXPECT_FALSE (reddish (image.getPixelAt (297, 2)));   // inset from the edges
    EXPECT_FALSE (reddish (image.getPixelAt (310, 50)));  // 12 pixels long
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (500, 50), juce::Colours::white)); // where it goes

    // Back before the first marker: the first one is the landing.
    v.dragSelection (100, 50, -60, 0, false, false);
    image = viewPicture();
    EXPECT_TRUE (reddish (image.getPixelAt (97, 50)));
    EXPECT_FALSE (reddish (image.getPixelAt (297, 50)));
    v.endMovingSelection();
}

TEST_P (ChooserMarkersTest, WithTwoMarkersSelectedNoMoveIsShown)
{
    add ({ 1.0, 2.0, 3.0 });
    auto& v = makeView();
    v.setSelection ({ 0, 1 }, false);
    viewPicture();
    // A press on a marker that is already part of the selection keeps the whole selection, which
    // is how two can be selected during a move.
    v.startDragging (100, 50, 0, 0, false, false);
    ASSERT_EQ (chosen().size(), 2);
    v.dragSelection (100, 50, 400, 0, false, false);
    const auto image = viewPicture();
    EXPECT_FALSE (reddish (image.getPixelAt (297, 50)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (500, 50), juce::Colours::white));
    v.endMovingSelection();
}

//==================================================================================================
// The container.

TEST_P (ChooserMarkersTest, TheContainerShowsTheListenersIndexAndHandsOnTheChosenOne)
{
    add ({ 1.0, 2.0, 4.0, 8.0 });
    chooserListener.current = 2;
    chooserListener.choiceMakesCurrent = false;
    auto& c = makeContainer();
    auto& v = *c.getMarkersEditor();
    EXPECT_EQ (c.getCurrentIndex(), 2);
    EXPECT_EQ (v.getSelection(), juce::Array<int> ({ 2 }));
    EXPECT_EQ (c.getRangeMax(), 8.0);
    EXPECT_EQ (c.getDomainMax(), 8.0);
    EXPECT_EQ (v.getShape(), "solid");
    EXPECT_EQ (c.getDomainRulerTimeUnit(), VopaTypes::time_unit_sec);

    // A press on a row chooses its index; list storage chooses by event, which names no index.
    v.startDragging (v.editorGetX (2.0), 50, 0, 0, false, false);
    v.endMovingSelection();
    EXPECT_EQ (chooserListener.clicks, rows() ? std::vector<std::string> { "chosen 1" } : std::vector<std::string> {});

    // The listener's own change moves the selection at the next paint, without a report.
    chooserListener.clicks.clear();
    chooserListener.current = 3;
    paintContainer();
    EXPECT_EQ (v.getSelection(), juce::Array<int> ({ 3 }));
    // A report here would hand the listener's own change back to it as if the user had chosen.
    EXPECT_TRUE (chooserListener.clicks.empty());
}

TEST_P (ChooserMarkersTest, ASelectionOfOneWithoutItsIndexChoosesTheFirst)
{
    add ({ 1.0 });
    // The callback is called directly to reach counts and lists that do not match. A count of 1
    // with no index gives 0, a count of 0 reports nothing, and of several indexes the first in the
    // list is taken, 3 here, not the smallest.
    auto& c = makeContainer();
    c.selectionByIndexChanged (1, {});
    c.selectionByIndexChanged (0, {});
    c.selectionByIndexChanged (2, { 3, 1 });
    EXPECT_EQ (chooserListener.clicks, (std::vector<std::string> { "chosen 0", "chosen 3" }));
}

TEST_P (ChooserMarkersTest, TheRulerLiesOnTheChoosersSideAndTheTimeAxisFollowsIt)
{
    add ({ 1.0 });
    struct Case
    {
        bool outerVertical;
        VopaTypes::position_type side;
        juce::Rectangle<int> ruler, view;
        bool vertical;
    };
    using P = VopaTypes::position_type;
    // The ruler takes a strip 10 pixels thick and the view the rest of 200 by 100. In these cases
    // the time axis is vertical when exactly one of two things holds: the outer container is
    // vertical, or the side is left or right. In the last case the outer container is vertical,
    // and the bottom side turns into the left edge.
    const Case cases[] = {
        { false, P::position_top, { 0, 0, 200, 10 }, { 0, 10, 200, 90 }, false },
        { false, P::position_bottom, { 0, 90, 200, 10 }, { 0, 0, 200, 90 }, false },
        { false, P::position_left, { 0, 0, 10, 100 }, { 10, 0, 190, 100 }, true },
        { false, P::position_right, { 190, 0, 10, 100 }, { 0, 0, 190, 100 }, true },
        { true, P::position_left, { 0, 0, 10, 100 }, { 10, 0, 190, 100 }, false },
        { true, P::position_bottom, { 0, 0, 10, 100 }, { 10, 0, 190, 100 }, true },
    };
    for (const auto& k : cases)
    {
        // Orientation and side are set before the container is made, so they are in place when its
        // size is set and it lays itself out.
        container.vertical = k.outerVertical;
        chooserListener.position = k.side;
        auto& c = makeContainer (200, 100);
        EXPECT_EQ (c.getDomainRuler()->getBounds(), k.ruler) << k.outerVertical << " " << k.side;
        EXPECT_EQ (c.getMarkersEditor()->getBounds(), k.view) << k.outerVertical << " " << k.side;
        EXPECT_EQ (c.isVertical(), k.vertical) << k.outerVertical << " " << k.side;
    }
}

TEST_P (ChooserMarkersTest, DomainBoundsSetTheZoomWhichNeverFallsBelowItsFloorNorBecomesInfinite)
{
    add ({ 1.0, 8.0 });
    auto& c = makeContainer();
    c.setDomainBounds (2.0, 6.0);
    // Zoom is the whole length over the visible range, 8 / (6 - 2) = 2, and the transposition is
    // the negated start of the domain.
    EXPECT_EQ (c.getZoom(), 2.0);
    EXPECT_EQ (c.getTransposition(), -2.0);
    EXPECT_EQ (c.getDomainRange(), 4.0);

    c.setZoom (0.001);
    // This is 0.01 held as a float and widened to double; an exact comparison with the double 0.01
    // would fail.
    EXPECT_EQ (c.getZoom(), 0.009999999776482582);

    // An empty range would divide the length by zero. The paints after it run the drawing with
    // whatever zoom came out.
    c.setDomainBounds (3.0, 3.0);
    EXPECT_TRUE (std::isfinite (c.getZoom()));
    EXPECT_TRUE (std::isfinite (c.getVisibleMax()));
    paintContainer();
    testkit::paintToImage (c, juce::Colours::white);
}

TEST_P (ChooserMarkersTest, TheDefaultZoomShowsTheWholeLengthOnlyFromAnotherZoom)
{
    add ({ 1.0, 8.0 });
    auto& c = makeContainer();
    c.scrollBarMoved (2.0);
    EXPECT_EQ (c.getDomainMin(), 2.0);
    // The zoom is still 1 here, so the call does nothing and the scrolled start of 2.0 stays. Only
    // after the zoom becomes 2 does the same call return to 0..8.
    c.setDefaultZoom (false);
    EXPECT_EQ (c.getDomainMin(), 2.0);

    c.incrementXZoom (500);
    EXPECT_EQ (c.getZoom(), 2.0);
    c.setDefaultZoom (false);
    EXPECT_EQ (c.getZoom(), 1.0);
    EXPECT_EQ (c.getDomainMin(), 0.0);
    EXPECT_EQ (c.getDomainMax(), 8.0);
}

TEST_P (ChooserMarkersTest, ZoomingAboutAPixelKeepsItsTime)
{
    add ({ 1.0, 8.0 });
    auto& c = makeContainer (800, 110);
    auto& v = *c.getMarkersEditor();
    const double before = v.editorGetInvX (200.0);
    c.incrementXZoomFixedPoint (500, 200);
    EXPECT_EQ (c.getZoom(), 2.0);
    EXPECT_NEAR (v.editorGetInvX (200.0), before, 1.0e-9);
    // The start of the domain and the transposition describe the same shift, so zooming about a
    // pixel has to change both together.
    EXPECT_NEAR (c.getDomainMin(), -c.getTransposition(), 1.0e-12);
}

TEST_P (ChooserMarkersTest, ANewMarkerCountReadsTheLengthAgainButKeepsTheDomain)
{
    add ({ 1.0, 4.0 });
    chooserListener.current = 0;
    auto& c = makeContainer();
    // Added behind the container's back; it learns of the new marker only by comparing counts at
    // its next paint. The length grows to 6.0 while the visible end stays at 4.0, so the user's
    // view does not jump.
    add ({ 6.0 });
    paintContainer();
    EXPECT_EQ (c.getRangeMax(), 6.0);
    EXPECT_EQ (c.getDomainMax(), 4.0);
    EXPECT_EQ (c.getMarkersEditor()->getSelection(), juce::Array<int> ({ 0 }));

    // The poll itself reads the count under the record's lock.
    unlockedSizeReads = 0;
    paintContainer();
    EXPECT_EQ (unlockedSizeReads, 0);
}

TEST_P (ChooserMarkersTest, WithoutAListenerNothingIsChosenAndNothingBreaks)
{
    add ({ 1.0, 2.0 });
    // Created by hand because makeContainer() would put the recording listener in place of the
    // null one.
    chooserContainer.reset (createIndexChooserMarkersContainer (sequence, nullptr, &chooserRecord, &container, &listener, nullptr));
    auto& c = *chooserContainer;
    c.setSize (300, 110);
    auto& v = *c.getMarkersEditor();
    EXPECT_TRUE (v.getSelection().isEmpty()); // no current index
    v.startDragging (v.editorGetX (2.0), 50, 0, 0, false, false);
    v.endMovingSelection();
    paintContainer();
    // With no listener there is no current index to impose, so the poll in the paint leaves the
    // pressed marker selected.
    EXPECT_EQ (v.getSelection(), juce::Array<int> ({ 1 }));
}
} // namespace
