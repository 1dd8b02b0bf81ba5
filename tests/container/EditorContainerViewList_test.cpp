// The view list in every layout: appending, inserting, replacing, removing and clearing, each leaving
// every listed view in exactly one place and nothing unlisted placed.
#include "ContainerFixture.h"
#include "chrome/EditorTabBarButton.h"

using namespace containertest;

namespace
{
using ViewList = ContainerFixture;

// Each layout with groups that use both of its kinds of place.
const char* groupFor (VopaTypes::layout_type layout, int i)
{
    // In a mixed layout the parity of i picks the group: 0 and 2 give tabs, 1 gives a place in the
    // row, so the three appended views already fill both kinds of place. The plain layouts have
    // one kind, and i makes no difference there.
    if (layout == VopaTypes::layout_mixed_juxtaposed || layout == VopaTypes::layout_mixed_superposed)
        return i % 2 == 0 ? superposed : juxtaposed;
    return layout == VopaTypes::layout_juxtaposed ? juxtaposed : superposed;
}
} // namespace

// One container goes through the whole sequence for a layout, and every expected list builds on
// the step before: an insertion added early shifts the fixed indices used further down. Placement
// is checked again after each group of changes, because the components on screen could be wrong
// while the names still match.
TEST_F (ViewList, AppendInsertReplaceRemoveAndClearInEveryLayout)
{
    for (auto layout : allLayouts)
    {
        SCOPED_TRACE (layoutName (layout));
        create (layout, {});
        for (int i = 0; i < 3; ++i)
            container->appendEditor (makeView ("v" + juce::String (i), juce::Colours::grey, groupFor (layout, i)), true);
        expectEveryViewPlacedOnce();
        EXPECT_EQ (viewNames(), juce::StringArray ({ "v0", "v1", "v2" }));

        // Insert at the front, and with indices that append.
        container->insertEditor (0, makeView ("i0", juce::Colours::grey, groupFor (layout, 0)));
        // Neither index points at an entry: -1 and 99 both append. The four names i0, v0, v1, v2
        // are followed by i-1 and then i99.
        container->insertEditor (-1, makeView ("i-1", juce::Colours::grey, groupFor (layout, 1)));
        container->insertEditor (99, makeView ("i99", juce::Colours::grey, groupFor (layout, 0)));
        EXPECT_EQ (viewNames(), juce::StringArray ({ "i0", "v0", "v1", "v2", "i-1", "i99" }));
        expectEveryViewPlacedOnce();

        // Replace: the old view is given back, placed nowhere; past the end appends; negative does nothing.
        auto* old = container->getView (1);
        // Index 1 holds v0 at this point. The container lets go of a replaced view without
        // deleting it, so the test takes it over through giveBack and can still ask for its
        // parent.
        container->replaceEditor (1, old, makeView ("r1", juce::Colours::grey, groupFor (layout, 1)));
        giveBack (old);
        EXPECT_EQ (old->getParentComponent(), nullptr);
        // There is no view at 50 to give back, hence the null. The list has six entries, so r50
        // lands at index 6, which the removal below counts on.
        container->replaceEditor (50, nullptr, makeView ("r50", juce::Colours::grey, groupFor (layout, 0)));
        auto* refused = makeView ("refused");
        container->replaceEditor (-1, container->getView (0), refused);
        giveBack (refused);
        EXPECT_EQ (refused->getParentComponent(), nullptr);
        EXPECT_EQ (viewNames(), juce::StringArray ({ "i0", "r1", "v1", "v2", "i-1", "i99", "r50" }));
        expectEveryViewPlacedOnce();

        // Remove: given back; a component that is not listed leaves the list as it is.
        // The foremost last view goes: with tabs, the tab that becomes current names the new one.
        container->setForemost (6);
        auto* last = container->getView (6);
        container->removeEditor (last, true);
        giveBack (last);
        // The removed view was the foremost, index 6 of 7, so the foremost index would point past
        // the end if it stayed. In the row layout it returns to 0.
        if (layout == VopaTypes::layout_juxtaposed)
        {
            EXPECT_EQ (container->getForemost(), 0);
        }
        auto* first = container->getView (0);
        container->removeEditor (first, true);
        giveBack (first);
        // old is the v0 replaced earlier: still alive, no longer listed. Asking to remove it must
        // not take out another view by mistake.
        container->removeEditor (old, true);
        EXPECT_EQ (viewNames(), juce::StringArray ({ "r1", "v1", "v2", "i-1", "i99" }));
        expectEveryViewPlacedOnce();

        // Clear all but one, then everything.
        auto* kept = container->getView (2);
        // Index 2 of r1, v1, v2, i-1, i99 is v2. The pointer is compared as well as the name, so
        // another view of the same name would not pass.
        container->clearEditorsExceptedIndex (2, true);
        EXPECT_EQ (viewNames(), juce::StringArray ({ "v2" }));
        EXPECT_EQ (container->getView (0), kept);
        expectEveryViewPlacedOnce();

        container->clearEditors (true);
        EXPECT_EQ (container->getNumViews(), 0);
        // Clearing drops the tab container itself, unlike removing the last tabbed view, which
        // leaves an empty one detached from the container.
        EXPECT_EQ (container->getTabbedContainer(), nullptr);
        EXPECT_TRUE (container->getSplitBars().isEmpty());
        expectEveryViewPlacedOnce();
    }
    container->clearEditors (false);
    // Cleared views are deleted; removed or replaced ones are not. Each pass hands back four: v0,
    // refused, r50 and i0. The number of live views must therefore equal that of givenBack, and a
    // surplus would be a leak.
    EXPECT_EQ (TestView::live().size(), givenBack.size());
}

TEST_F (ViewList, SuperposedTabsFollowTheListAndAnInsertedViewIsForemost)
{
    create (VopaTypes::layout_superposed, {});
    container->appendEditor (makeView ("bpf"), true);
    container->appendEditor (makeView ("wave"), true);
    EXPECT_EQ (tabNames(), juce::StringArray ({ "bpf", "wave" }));
    listener.clearReports();

    container->insertEditor (0, makeView ("score"));
    EXPECT_EQ (tabNames(), juce::StringArray ({ "score", "bpf", "wave" }));
    EXPECT_EQ (container->getForemost(), 0);
    auto* tabs = container->getTabbedContainer();
    EXPECT_EQ (tabs->getCurrentTabIndex(), 0);
    EXPECT_TRUE (tabs->isSelected (view (0)));
    EXPECT_TRUE (tabs->getTabbedButtonBar().getTabButton (0)->getToggleState()); // drawn in front
    EXPECT_FALSE (tabs->getTabbedButtonBar().getTabButton (1)->getToggleState());
    EXPECT_TRUE (view (0)->isForemost());
    EXPECT_FALSE (view (1)->isForemost());
}

TEST_F (ViewList, ReplacingATabKeepsTheForemostViewAndReportsNoTabChange)
{
    create (VopaTypes::layout_superposed, { superposed, superposed, superposed });
    container->setForemost (1);
    // Drops what setForemost reported, so that the empty properties below speak for the
    // replacement alone.
    listener.clearReports();

    auto* old = container->getView (1);
    container->replaceEditor (1, old, makeView ("new"));
    giveBack (old);
    EXPECT_EQ (container->getForemost(), 1);
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "new", "c" }));
    EXPECT_EQ (container->getTabbedContainer()->getCurrentTabIndex(), 1);
    EXPECT_TRUE (listener.properties.isEmpty());
    EXPECT_TRUE (view (1)->isForemost());
    expectEveryViewPlacedOnce();

    // Across groups in a mixed layout: a tab for a row view and back.
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed });
    old = container->getView (1);
    // The new view's group decides its place, not that of the view it replaces: index 1 was in the
    // row, and its successor becomes the second tab.
    container->replaceEditor (1, old, makeView ("tabbed", juce::Colours::grey, superposed));
    giveBack (old);
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "tabbed" }));
    old = container->getView (0);
    container->replaceEditor (0, old, makeView ("row", juce::Colours::grey, juxtaposed));
    giveBack (old);
    EXPECT_EQ (tabNames(), juce::StringArray ({ "tabbed" }));
    expectEveryViewPlacedOnce();
}

TEST_F (ViewList, TheJuxtaposedTabHoldsTheGroupUntilItsLastViewLeaves)
{
    create (VopaTypes::layout_mixed_superposed, { superposed });
    container->appendEditor (makeView ("j1", juce::Colours::grey, juxtaposed), true);
    container->appendEditor (makeView ("j2", juce::Colours::grey, juxtaposed), true);
    container->appendEditor (makeView ("s2"), true);
    // The whole row group is one tab, and it stays last: s2 was appended after j1 and j2 and still
    // comes before it.
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "s2", "[juxtaposed]" }));
    EXPECT_EQ (container->getJuxtaposedGroup()->getNumChildComponents(), 3); // two views and their bar
    expectEveryViewPlacedOnce();

    for (auto* name : { "j1", "j2" })
    {
        // The index is looked up by name on each pass, because taking out j1 moves the views
        // behind it.
        auto* v = container->getView (viewNames().indexOf (name));
        container->removeEditor (v, true);
        giveBack (v);
    }
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "s2" }));
    expectEveryViewPlacedOnce();
}

TEST_F (ViewList, RemovingTheOnlyTabbedViewTakesTheTabsOutOfTheContainer)
{
    create (VopaTypes::layout_superposed, { superposed });
    auto* only = container->getView (0);
    container->removeEditor (only, true);
    giveBack (only);
    // The tab container outlives its last tab, but without a parent, so it takes up no room.
    EXPECT_EQ (container->getTabbedContainer()->getParentComponent(), nullptr);
    EXPECT_EQ (container->getTabbedContainer()->getNumTabs(), 0);
    expectEveryViewPlacedOnce();

    // The only superposed view of the mixed row goes: its slot goes with it.
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed });
    auto* tabbed = container->getView (0);
    container->removeEditor (tabbed, true);
    giveBack (tabbed);
    EXPECT_EQ (container->getTabbedContainer()->getParentComponent(), nullptr);
    // The row was tabs, b, c with a bar between neighbours. Two views are left, so one bar is
    // left.
    EXPECT_EQ (container->getSplitBars().size(), 1);
    EXPECT_GT (view (0)->getHeight(), 0);
    EXPECT_GT (view (1)->getHeight(), 0);
    expectEveryViewPlacedOnce();
}

TEST_F (ViewList, AfterClearingANewViewIsForemostAndTheDomainIsNew)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // Length, foremost view and domain are moved off their starting values first; otherwise the
    // checks after clearing could pass without any reset.
    view (0)->length = 50.0;
    container->updateContainer (true, false);
    container->setForemost (2);
    container->clearEditors (true);
    EXPECT_EQ (container->getForemost(), 0);
    EXPECT_EQ (container->getRangeMax(), 1.0);
    EXPECT_EQ (container->getDomainMax(), 0.0);
    EXPECT_EQ (container->getCursorTime(), -1.0);

    container->appendEditor (makeView ("new", juce::Colours::grey, juxtaposed), true);
    EXPECT_EQ (container->getForemost(), 0);
    EXPECT_EQ (container->getView (0)->getTypeName(), "new");
}

TEST_F (ViewList, ClearingAllButAnIndexOutsideTheListClearsEverything)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    container->clearEditorsExceptedIndex (5, false);
    EXPECT_EQ (container->getNumViews(), 0);
    EXPECT_TRUE (TestView::live().empty());
}

TEST_F (ViewList, ClearingTellsTheChromeThatFollowsTheViewsWhetherOrNotItRefreshes)
{
    struct Chrome : EditorContainerListener
    {
        int changes = 0;
        void containerChanged() override { ++changes; }
        void containerNoRepaint (bool) override {}
    } chrome;
    container->addEditorContainerListener (&chrome);
    for (bool refresh : { true, false })
    {
        SCOPED_TRACE (refresh ? "refreshed" : "not refreshed");
        create (VopaTypes::layout_superposed, { superposed, superposed });
        // Zeroed after create so that the count is of clearEditors alone. Exactly one report is
        // expected: none would leave the chrome following deleted views, two would be a doubled
        // notification.
        chrome.changes = 0;
        container->clearEditors (refresh);
        EXPECT_EQ (chrome.changes, 1);
    }
    container.reset(); // before the chrome it tells goes
}

TEST_F (ViewList, DeletingTheViewsLeavesNoTabOrBarPointingAtThem)
{
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, superposed, juxtaposed, juxtaposed });
    container->deleteEditorsAndReplacements();
    EXPECT_EQ (container->getNumViews(), 0);
    EXPECT_TRUE (TestView::live().empty());
    EXPECT_EQ (container->getTabbedContainer()->getNumTabs(), 0);
    EXPECT_TRUE (container->getSplitBars().isEmpty());
    // No expectation follows. Both calls go over the tabs and the layout again, where a pointer
    // kept to a deleted view could be used.
    container->getTabbedContainer()->refresh();
    container->resized();
}

TEST_F (ViewList, RenamingAViewRenamesItsTab)
{
    create (VopaTypes::layout_mixed_juxtaposed, { juxtaposed, superposed, superposed });
    // The list holds the superposed views first: b, c, then a.
    container->changeViewName (1, "renamed");
    EXPECT_EQ (view (1)->getTypeName(), "renamed");
    EXPECT_EQ (view (1)->getViewName(), "renamed");
    EXPECT_EQ (tabNames(), juce::StringArray ({ "b", "renamed" }));

    container->setViewName (2, "row"); // a juxtaposed view has no tab
    EXPECT_EQ (tabNames(), juce::StringArray ({ "b", "renamed" }));
    EXPECT_EQ (view (2)->getViewName(), "row");
    // Index 3 is past the three views and -1 names none. Nothing is checked afterwards: the calls
    // just have to return.
    container->setViewName (3, "none");
    container->changeViewName (-1, "none");
}
