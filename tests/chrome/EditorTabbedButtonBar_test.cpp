// The tab bar: tab bookkeeping and the current tab, the gestures on a tab, the delete cross, the
// layout with its shrinking and scroll arrows, the arrows' repeat, and the tab pictures.
#include "ChromeDoubles.h"
#include "chrome/DeleteTabButton.h"
#include "chrome/EditorTabBarButton.h"
#include "chrome/EditorTabbedButtonBar.h"
#include "chrome/TabAreaBehindFrontButtonComponent.h"
#include "chrome/TabBarArrowButton.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
// Drives the tab bar through its tabs, arrows and delete cross, and records what it announces.
// RecordingBar notes current-tab callbacks at once and also listens to its own change messages,
// which arrive later through the message loop. TabBarFixture builds such a bar on a fake owner
// whose listener collects actions and view reports; addTabs() sizes and fills it, and click()
// sends a gesture to one tab. The tests then read the bar's indices, bounds and pictures, or what
// the owner and listener recorded.
class RecordingBar : public EditorTabbedButtonBar, private juce::ChangeListener
{
public:
    using EditorTabbedButtonBar::EditorTabbedButtonBar;
    RecordingBar (TabbedContainerOwner* o, Orientation orientation) : EditorTabbedButtonBar (o, orientation)
    {
        addChangeListener (this);
    }
    // The bar is both broadcaster and listener, so it unregisters while both parts still exist;
    // otherwise the broadcaster would be left with a pointer to a destroyed listener.
    ~RecordingBar() override { removeChangeListener (this); }

    juce::StringArray changes; // "index name"
    // Grows when the message loop runs, so a test has to pump messages before reading it; the list
    // above needs no pumping.
    int changeMessages = 0;

    void currentTabChanged (int index, const juce::String& name) override
    {
        changes.add (juce::String (index) + " " + name);
    }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changeMessages; }
};

// The owner and listener are declared before the bar and so outlive it.
struct TabBarFixture : ::testing::Test
{
    FakeContainer owner;
    RecordingListener listener;
    std::unique_ptr<RecordingBar> bar;

    // Some tests call this again to get a fresh bar. That replaces the bar and resets the visible
    // flags, but the owner's and listener's recorded calls stay. The listener is attached before
    // the bar is built because the bar's constructor already depends on it for the add button.
    void SetUp() override
    {
        owner.listener = &listener;
        owner.viewVisible = { true, true, true, true, true, true };
        bar = std::make_unique<RecordingBar> (&owner, EditorTabbedButtonBar::TabsAtTop);
    }

    // Sizes the bar before adding, with a fixed depth of 30; the index -1 appends, so the tabs
    // keep the order of the names.
    void addTabs (juce::StringArray names, int width = 400)
    {
        bar->setSize (width, 30);
        for (auto& n : names)
            bar->addTab (n, juce::Colours::lightblue, -1);
    }

    // Calls the button's handler directly without a mouse event, so the modifiers alone choose the
    // gesture. The tab must exist, as the pointer is not checked.
    void click (int tab, int mods) { bar->getTabButton (tab)->clicked (juce::ModifierKeys (mods)); }
};
} // namespace

TEST_F (TabBarFixture, FirstTabBecomesCurrentAndLaterOnesDoNotChangeIt)
{
    addTabs ({ "A", "", "B" });
    EXPECT_EQ (bar->getNumTabs(), 2);                     // the empty name is not added
    EXPECT_EQ (bar->getCurrentTabIndex(), 0);
    // One entry for two added tabs: the second one leaves the current tab alone.
    EXPECT_EQ (bar->changes, juce::StringArray ({ "0 A" }));
    EXPECT_TRUE (bar->getTabButton (0)->getToggleState());
    EXPECT_FALSE (bar->getTabButton (1)->getToggleState());
    // The change message is posted, not sent directly, so the loop must run before it can be
    // counted.
    testkit::pumpMessages (20);
    EXPECT_EQ (bar->changeMessages, 1);

    // The current index stays 0, which now means C, so the front mark has to move from A to C.
    bar->addTab ("C", juce::Colours::red, 0);             // inserted before: indices move up
    EXPECT_EQ (bar->getTabNames(), juce::StringArray ({ "C", "A", "B" }));
    EXPECT_EQ (bar->getTabButton (1)->getButtonText(), "A");
    EXPECT_EQ (bar->getCurrentTabIndex(), 0);
    EXPECT_TRUE (bar->getTabButton (0)->getToggleState());  // the front mark is on the tab now current
    EXPECT_FALSE (bar->getTabButton (1)->getToggleState());
    EXPECT_EQ (bar->getTabBackgroundColour (0), juce::Colours::red);
    // An index outside the tabs yields a transparent colour.
    EXPECT_EQ (bar->getTabBackgroundColour (7), juce::Colours::transparentBlack);
}

TEST_F (TabBarFixture, RemovingTabsKeepsACurrentTabWherePossible)
{
    struct Case { int tabs, current, removed; int expectedCurrent; bool expectChange; };
    const Case cases[] = {
        { 3, 2, 2, 1, true },    // the current, last tab: the new last one
        { 3, 1, 0, 1, false },   // a tab before the current: the index number stays
        { 3, 1, 1, 1, true },    // the current one in the middle: its follower
        { 1, 0, 0, -1, true },   // the only tab: none, still announced
        { 3, 0, 5, 0, false },   // outside the tabs: ignored
    };

    for (const auto& c : cases)
    {
        // A new bar for each case, so no tabs or indices carry over from the one before.
        SetUp();
        juce::StringArray names;
        for (int i = 0; i < c.tabs; ++i)
            names.add (juce::String::charToString ((juce::juce_wchar) ('A' + i)));
        addTabs (names);
        bar->setCurrentTabIndex (c.current, true);
        // Drops the announcements made while filling the bar and choosing the tab, leaving those
        // of the removal.
        bar->changes.clear();
        // In the second case B is current at index 1 when A goes. The index stays 1 but now names
        // C, with no announcement, which is why the front marks are checked separately below.
        bar->removeTab (c.removed);
        EXPECT_EQ (bar->getCurrentTabIndex(), c.expectedCurrent) << c.tabs << c.current << c.removed;
        EXPECT_EQ (bar->changes.size(), c.expectChange ? 1 : 0) << c.tabs << c.current << c.removed;
        if (c.expectedCurrent < 0)
        {
            // No tab is announced as index -1 with an empty name, hence the space at the end.
            EXPECT_EQ (bar->changes[0], "-1 ");
        }

        // Exactly the current tab is drawn in front, also when the index stayed and the tab changed.
        for (int i = 0; i < bar->getNumTabs(); ++i)
            EXPECT_EQ (bar->getTabButton (i)->getToggleState(), i == c.expectedCurrent)
                << c.tabs << c.current << c.removed << " tab " << i;
    }
}

TEST_F (TabBarFixture, ClearingKeepsNothingButTheArea)
{
    addTabs ({ "A", "B", "C", "D", "E", "F", "G", "H" }, 150);
    // Eight tabs do not fit 150 px. Stopping here if there are no arrows keeps the later check for
    // their removal meaningful.
    ASSERT_NE (bar->getIncrementArrow(), nullptr);
    bar->clearTabs();
    EXPECT_EQ (bar->getNumTabs(), 0);
    EXPECT_EQ (bar->getCurrentTabIndex(), -1);
    EXPECT_EQ (bar->getIncrementArrow(), nullptr);
    EXPECT_EQ (bar->getTabButton (0), nullptr);
    // The area behind the front tab is part of the bar, not of any tab, and must remain its child.
    EXPECT_EQ (bar->getAreaBehindFrontTab()->getParentComponent(), bar.get());
}

TEST_F (TabBarFixture, ARemovedTabLeavesNoTraceInTheBarsPicture)
{
    // The bar keeps its picture, which its parent paints: removing a tab must redraw where it was.
    juce::Component parent;
    parent.setSize (300, 30);
    // Builds a new bar with the given tabs inside the parent and paints it. The old bar leaves the
    // parent when SetUp() destroys it.
    auto pictureInParent = [&] (juce::StringArray names)
    {
        SetUp();
        addTabs (names, 300);
        parent.addAndMakeVisible (*bar);
        return testkit::paintToImage (parent, juce::Colours::white);
    };
    for (bool clear : { false, true })
    {
        SCOPED_TRACE (clear ? "cleared" : "removed");
        // The reference comes from a bar that never had the tab to be removed.
        const auto expected = pictureInParent (clear ? juce::StringArray() : juce::StringArray ({ "A", "B" }));
        // Called for its effect: painting once puts the third tab into the bar's kept picture,
        // which must be renewed by the removal. The returned image is not needed.
        pictureInParent ({ "A", "B", "C" });
        if (clear)
            bar->clearTabs();
        else
            bar->removeTab (2);
        const auto after = testkit::paintToImage (parent, juce::Colours::white);
        int differing = 0;
        // Compares every pixel without tolerance, so even a faint rest of an edge or shadow
        // counts.
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                differing += after.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
    // The bar belongs to the fixture and outlives the local parent.
    parent.removeAllChildren();
}

TEST_F (TabBarFixture, PressesSelectHideShowAndSolo)
{
    addTabs ({ "A", "B", "C" });

    click (2, 0);
    EXPECT_EQ (bar->getCurrentTabIndex(), 2);

    click (1, command);
    click (1, command);
    click (0, command | alt);                              // over the tab, not its cross: toggles
    click (2, alt);
    // Command asks for the opposite of the present state: tab 1 goes off, then on again, and tab 0
    // goes off. The solo press is recorded in a list of its own.
    EXPECT_EQ (owner.visibleCalls, (std::vector<std::pair<int, int>> { { 1, 0 }, { 1, 1 }, { 0, 0 } }));
    EXPECT_EQ (owner.soloCalls, (std::vector<int> { 2 }));
    EXPECT_EQ (listener.viewAtoms, juce::StringArray ({ "1 visible 0", "1 visible 1", "0 visible 0", "2 visible solo" }));

    // A view the owner keeps shown is reported as it is, not as asked.
    owner.viewKeptShown = 2;
    click (2, command);
    // The request is still to hide, 0, but the owner refuses, so the listener below hears 1, the
    // state read back after the call.
    EXPECT_EQ (owner.visibleCalls.back(), std::make_pair (2, 0));
    EXPECT_EQ (listener.viewAtoms[listener.viewAtoms.size() - 1], "2 visible 1");

    // Right button or control: the popup menu, which changes nothing.
    for (int mods : { rightButton, ctrl, ctrl | command })
        click (0, mods);
    // Neither the popup presses nor the earlier toggles and the solo have changed the current tab
    // chosen by the plain click. The four visibility calls are the three toggles and the refused
    // one.
    EXPECT_EQ (bar->getCurrentTabIndex(), 2);
    EXPECT_EQ (owner.visibleCalls.size(), 4u);
}

TEST_F (TabBarFixture, DeleteCrossShowsOnlyWhileCommandAndAltAreHeld)
{
    addTabs ({ "A", "B", "C" });
    auto* tab = bar->getTabButton (1);

    // Command alone is not enough; the cross appears on the next move once Alt is held too,
    // without leaving the tab.
    tab->mouseEnter (press (*tab, 10, 10, command));
    EXPECT_FALSE (tab->isDeleteButtonVisible());
    tab->mouseMove (press (*tab, 10, 10, command | alt));
    EXPECT_TRUE (tab->isDeleteButtonVisible());
    EXPECT_EQ (tab->getDeleteButton()->getParentComponent(), tab);
    EXPECT_TRUE (tab->getDeleteButton()->isVisible());
    // 17 px leave 22 before and 21 after along the 60 px tab, so the cross sits in its middle.
    EXPECT_EQ (tab->getDeleteButton()->getBounds(), juce::Rectangle<int> (22, 9, 17, 17));  // 60 x 30 tab on top

    // While the pointer is over the cross, moves go to the cross and not to the tab. It has to
    // react to the released key itself, or it would stay visible.
    tab->getDeleteButton()->mouseMove (press (*tab->getDeleteButton(), 2, 2, command));
    EXPECT_FALSE (tab->isDeleteButtonVisible());
    // Hiding takes the cross out of the tab altogether instead of just making it invisible.
    EXPECT_EQ (tab->getDeleteButton()->getParentComponent(), nullptr);

    tab->mouseEnter (press (*tab, 10, 10, command | alt));
    EXPECT_TRUE (tab->isDeleteButtonVisible());
    // Leaving the tab hides the cross even with both keys still down.
    tab->mouseExit (press (*tab, 10, 10, command | alt));
    EXPECT_FALSE (tab->isDeleteButtonVisible());
}

TEST_F (TabBarFixture, PressOnTheCrossRemovesTheTabAndItsButton)
{
    addTabs ({ "A", "B", "C" });
    auto* tab = bar->getTabButton (1);
    tab->setDeleteButtonVisible (true);
    // Turns null when the component is deleted, which makes the deletion visible without touching
    // the dead button.
    juce::Component::SafePointer<juce::Component> watch (tab);

    // The owner removes the tab within the press, so the tab's button is destroyed while the
    // cross's handler is still running. The pointer tab must not be used afterwards.
    owner.onRemoveTab = [this] { bar->removeTab (owner.removeTabCalls.back()); };
    tab->getDeleteButton()->mouseDown (press (*tab->getDeleteButton(), 3, 3, command | alt));

    EXPECT_EQ (owner.removeTabCalls, (std::vector<int> { 1 }));
    EXPECT_EQ (watch, nullptr);
    EXPECT_EQ (bar->getTabNames(), juce::StringArray ({ "A", "C" }));
}

TEST_F (TabBarFixture, TabsShrinkToNineTenthsThenScrollWithArrows)
{
    // Four one-letter tabs at depth 30: each 60 long (twice the depth), overlapping by 19.
    const juce::StringArray names { "A", "B", "C", "D" };

    addTabs (names, 183);
    // 4 x 60 - 3 x 19 = 183, which just fits; tab 3 starts at 3 x 41 = 123.
    EXPECT_EQ (bar->getTabsTotalLength(), 183);
    EXPECT_EQ (bar->getIncrementArrow(), nullptr);
    EXPECT_EQ (bar->getTabButton (3)->getBounds(), juce::Rectangle<int> (123, 0, 60, 30));
    EXPECT_EQ (bar->getTabButton (0)->getOverlapPixels(), 9);

    bar->setSize (170, 30);                                 // 170 / 183 is above 0.9: shrink, truncated
    EXPECT_EQ (bar->getIncrementArrow(), nullptr);
    // 60 x 170 / 183 is 55.7, cut to 55. The overlap stays 19, so the second tab starts at 55 - 19
    // = 36.
    EXPECT_EQ (bar->getTabButton (1)->getBounds(), juce::Rectangle<int> (36, 0, 55, 30));
    EXPECT_EQ (bar->getNumVisibleTabs(), 4);

    // Shrinking stops at nine tenths, 164.7 px here, and 150 px is less than that.
    bar->setSize (150, 30);                                 // 183 x 0.9 > 150: arrows
    ASSERT_NE (bar->getIncrementArrow(), nullptr);
    ASSERT_NE (bar->getDecrementArrow(), nullptr);
    EXPECT_EQ (bar->getIncrementArrow()->getName(), "incrTabs");
    EXPECT_EQ (bar->getIncrementArrow()->getBounds(), juce::Rectangle<int> (142, 0, 10, 10));
    EXPECT_EQ (bar->getFirstVisibleTabIndex(), 0);
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 2);
    EXPECT_FALSE (bar->getTabButton (3)->isVisible());

    // Goes to the bar's handler directly, bypassing the arrow's timer. One click moves the visible
    // tabs by one, and tab 1 then takes position 0.
    bar->buttonClicked (bar->getIncrementArrow());
    EXPECT_EQ (bar->getFirstVisibleTabIndex(), 1);
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 3);
    EXPECT_FALSE (bar->getTabButton (0)->isVisible());
    EXPECT_EQ (bar->getTabButton (1)->getX(), 0);

    bar->buttonClicked (bar->getIncrementArrow());          // the last tab shows: nothing more
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 3);

    bar->buttonClicked (bar->getDecrementArrow());
    EXPECT_EQ (bar->getFirstVisibleTabIndex(), 0);
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 2);

    // With room for all tabs again the arrows are removed.
    bar->setSize (400, 30);
    EXPECT_EQ (bar->getIncrementArrow(), nullptr);
}

TEST_F (TabBarFixture, ScrollPositionPastRemovedTabsIsBroughtBack)
{
    addTabs ({ "A", "B", "C", "D", "E", "F" }, 150);
    // More clicks than there are hidden tabs; those past the end have no effect, and the last tab
    // is in view.
    for (int i = 0; i < 5; ++i)
        bar->buttonClicked (bar->getIncrementArrow());
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 5);
    bar->removeTab (5);
    bar->removeTab (4);                                     // four tabs: still too long
    // The first visible index was beyond what four tabs allow. It falls back to 1, so tabs 1 to 3
    // fill the bar instead of leaving a gap after the last one.
    EXPECT_EQ (bar->getFirstVisibleTabIndex(), 1);
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 3);
    EXPECT_EQ (bar->getNumVisibleTabs(), 3);
    EXPECT_TRUE (bar->getTabButton (3)->isVisible());
}

TEST_F (TabBarFixture, VerticalBarsLayTabsDownTheSide)
{
    bar->setOrientation (EditorTabbedButtonBar::TabsAtRight);
    // The depth is now the width, so width and height are exchanged and the tabs step down by 60 -
    // 19 = 41.
    bar->setSize (30, 400);
    for (auto n : { "A", "B" })
        bar->addTab (n, juce::Colours::lightblue, -1);
    EXPECT_EQ (bar->getTabButton (1)->getBounds(), juce::Rectangle<int> (0, 41, 30, 60));

    bar->setSize (30, 100);
    for (auto n : { "C", "D", "E" })
        bar->addTab (n, juce::Colours::lightblue, -1);
    // Five tabs need 60 + 4 x 41 = 224 px, and nine tenths of that is still far over 100. The
    // arrows go to the two ends of the bar, on its right side.
    ASSERT_NE (bar->getIncrementArrow(), nullptr);
    EXPECT_EQ (bar->getIncrementArrow()->getBounds(), juce::Rectangle<int> (22, 91, 10, 10));
    EXPECT_EQ (bar->getDecrementArrow()->getBounds(), juce::Rectangle<int> (22, 0, 10, 10));
}

TEST_F (TabBarFixture, HeldArrowRepeatsUntilReleased)
{
    // The repeat's timer is driven by hand: on a busy machine real ticks come late.
    addTabs ({ "A", "B", "C", "D", "E", "F", "G", "H", "I", "J" }, 150);
    // The pointer is used across several scrolls, so scrolling must keep the same arrow object.
    auto* arrow = bar->getIncrementArrow();
    ASSERT_NE (arrow, nullptr);
    auto& repeat = arrow->getScrollButtonTimer();

    arrow->setMousePressed (true);
    testkit::pumpMessages (20);                                         // the posted click
    EXPECT_EQ (listener.actions, juce::StringArray ({ "refresh" }));   // the press itself
    // The first press moves the last visible tab from 2 to 3, then each tick moves it one further.
    EXPECT_EQ (bar->getLastVisibleTabIndex(), 3);
    EXPECT_TRUE (repeat.isTimerRunning());
    // The first repeat waits 500 ms, so a short click scrolls once; after a tick the interval
    // drops to 140.
    EXPECT_EQ (repeat.getTimerInterval(), 500);

    for (int tick = 1; tick <= 2; ++tick)
    {
        // The tick clicks without posting a message, so no pumping is needed between it and the
        // checks.
        repeat.timerCallback();
        EXPECT_EQ (listener.actions.size(), 1 + tick);
        EXPECT_EQ (bar->getLastVisibleTabIndex(), 3 + tick);
        EXPECT_EQ (repeat.getTimerInterval(), 140);
    }

    arrow->setMousePressed (false);
    EXPECT_FALSE (repeat.isTimerRunning());
    // A tick after the release must neither scroll nor start the timer again.
    repeat.timerCallback();                                             // a tick already under way
    EXPECT_EQ (listener.actions.size(), 3);
    EXPECT_FALSE (repeat.isTimerRunning());
}

TEST_F (TabBarFixture, ReleaseBeforeTheFirstClickRunsStopsTheRepeat)
{
    addTabs ({ "A", "B", "C", "D", "E", "F" }, 150);
    auto* arrow = bar->getIncrementArrow();
    arrow->setMousePressed (true);
    arrow->setMousePressed (false);
    // The posted click still runs once, since the press did happen, but it must not set off
    // repeats for a button no longer held.
    testkit::pumpMessages (20);                                         // the click, posted before the release
    EXPECT_EQ (listener.actions.size(), 1);
    arrow->getScrollButtonTimer().timerCallback();
    EXPECT_EQ (listener.actions.size(), 1);
    EXPECT_FALSE (arrow->getScrollButtonTimer().isTimerRunning());
}

TEST_F (TabBarFixture, AddTabButtonOnlyWhenTheHostAllowsNewViews)
{
    EXPECT_EQ (bar->getAddTabButton(), nullptr);
    // The permission is read when a bar is built, so the fixture's bar stays without the button
    // and a second one is needed.
    listener.canAppend = true;
    RecordingBar withButton (&owner, EditorTabbedButtonBar::TabsAtTop);
    ASSERT_NE (withButton.getAddTabButton(), nullptr);
    withButton.buttonClicked (withButton.getAddTabButton());
    EXPECT_EQ (owner.appendCalls, 1);
}

//==============================================================================
TEST_F (TabBarFixture, FrontTabIsFilledWithItsColourAndHiddenViewsAreStruckThrough)
{
    bar->setSize (300, 30);
    bar->addTab ("A", juce::Colours::red, -1);
    bar->addTab ("B", juce::Colours::blue, -1);
    owner.viewVisible[1] = false;
    bar->setCurrentTabIndex (1, false);

    auto image = testkit::paintToImage (*bar, juce::Colours::white);

    // Tab 1 spans 41 to 101; its active area starts 4 in, its text area 9 further.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (50, 26), juce::Colours::blue, 10));
    // Two points in the same column, five rows apart: the strike line crosses the lower one.
    // Without it the two match, as the last check of this test shows.
    const auto strike = image.getPixelAt (83, 17), above = image.getPixelAt (83, 12);
    EXPECT_FALSE (testkit::coloursClose (strike, above, 20));

    // Tab 0 lies behind, in its colour under the front tab's shadow.
    const auto behind = image.getPixelAt (12, 22);
    // The bounds are loose because the front tab's shadow darkens the red by some amount.
    EXPECT_GT (behind.getRed(), 100);
    EXPECT_LT (behind.getBlue(), 60);

    // A visible view's name is not struck.
    bar->setCurrentTabIndex (0, false);
    // Set after the tab change with no call to the bar: the flag is read when the tab is painted.
    owner.viewVisible[1] = true;
    auto again = testkit::paintToImage (*bar, juce::Colours::white);
    EXPECT_TRUE (testkit::coloursClose (again.getPixelAt (83, 17), again.getPixelAt (83, 12), 20));
}

TEST_F (TabBarFixture, TabNamesAreDrawnInTheViewsForegroundColour)
{
    owner.viewForeground = { juce::Colours::green };
    addTabs ({ "Wide name" });
    auto image = testkit::paintToImage (*bar, juce::Colours::white);
    int greenish = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
        {
            auto c = image.getPixelAt (x, y);
            // Green must lead both other channels by more than 40. The light blue fill has more
            // blue than green and white has equal channels, so just the text's pixels count,
            // including partly covered ones at the glyph edges.
            greenish += (c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40) ? 1 : 0;
        }
    EXPECT_GT (greenish, 20);
}

