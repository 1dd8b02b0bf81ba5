// The layouts: which views go to the tabs and which to the row, rebuilding a layout, what a tab does
// when it is selected, hidden, soloed or removed, and the appearance the views share.
#include "ContainerFixture.h"
#include "chrome/DeleteTabButton.h"
#include "chrome/EditorTabBarButton.h"

using namespace containertest;

namespace
{
using Layouts = ContainerFixture;

// Raw flag bits for the juce::ModifierKeys constructor. 4 is juce's altModifier on every platform;
// 8 is its commandModifier on Apple platforms, where command is a key apart from ctrl.
constexpr int command = 8, alt = 4;

// Works only in a layout that has tabs and for an existing tab index: neither pointer is checked
// before it is dereferenced. The reference must not be used once that tab is removed.
EditorTabBarButton& tabButton (EditorContainer& c, int tab)
{
    return *c.getTabbedContainer()->getTabbedButtonBar().getTabButton (tab);
}
} // namespace

TEST_F (Layouts, MixedCreationListsTheTabbedViewsFirst)
{
    // Views are named a, b, c in the order of the groups given here. Only b is superposed, so it
    // moves to the front of the list and gets the single tab, while a and c keep their order
    // behind it.
    create (VopaTypes::layout_mixed_juxtaposed, { juxtaposed, superposed, juxtaposed });
    EXPECT_EQ (viewNames(), juce::StringArray ({ "b", "a", "c" }));
    EXPECT_EQ (tabNames(), juce::StringArray ({ "b" }));
    expectEveryViewPlacedOnce();

    // a and c are superposed and get a tab each. b and d share one further tab, which comes after
    // them, so four views make three tabs.
    create (VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, superposed, juxtaposed });
    EXPECT_EQ (viewNames(), juce::StringArray ({ "a", "c", "b", "d" }));
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "c", "[juxtaposed]" }));
    expectEveryViewPlacedOnce();
}

TEST_F (Layouts, AViewOfAnotherGroupIsListedButPlacedNowhere)
{
    for (auto layout : { VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed })
    {
        SCOPED_TRACE (layoutName (layout));
        // The middle view, b, belongs to neither known group. It ends up behind a and c in the
        // list, at index 2, and has no parent component because neither the tabs nor the row takes
        // it.
        create (layout, { superposed, "other", juxtaposed });
        EXPECT_EQ (viewNames(), juce::StringArray ({ "a", "c", "b" }));
        EXPECT_EQ (view (2)->getParentComponent(), nullptr);
        expectEveryViewPlacedOnce();
    }
    // A view without a parent can't be reached through the component tree, so clearing has to go
    // by the list. The check is that no TestView at all stays alive.
    container->clearEditors (false);
    EXPECT_TRUE (TestView::live().empty());
}

// The pairs include each layout turned into itself, so a rebuild must also work when nothing
// changes.
TEST_F (Layouts, EveryLayoutCanBecomeEveryOther)
{
    for (auto from : allLayouts)
        for (auto to : allLayouts)
        {
            SCOPED_TRACE (layoutName (from) + " to " + layoutName (to));
            create (from, { superposed, juxtaposed, superposed, juxtaposed });
            // Hidden before the change, so the new layout has to take over a view that is already
            // invisible. The superposed a comes first in creation order and in tabs-first order
            // alike, so view (0) is the same view throughout.
            view (0)->setShown (false);
            container->setLayout (to, {});
            EXPECT_EQ (container->getLayout(), to);
            EXPECT_EQ (container->getNumViews(), 4);
            expectEveryViewPlacedOnce();

            // The hidden view shows a placeholder only where the row has room for one.
            const bool placeholder = to == VopaTypes::layout_juxtaposed;
            // Being superposed, a sits behind a tab in both mixed layouts; only the plain row
            // places it among the bars.
            EXPECT_EQ (view (0)->placeholder->isVisible(), placeholder);

            if (to == VopaTypes::layout_mixed_superposed)
            {
                EXPECT_EQ (tabNames()[tabNames().size() - 1], "[juxtaposed]");
            }
            if (to == VopaTypes::layout_juxtaposed)
            {
                // The plain row has no tabbed container at all, so callers must expect null here.
                // Four views need three bars between them.
                EXPECT_EQ (container->getTabbedContainer(), nullptr);
                EXPECT_EQ (container->getSplitBars().size(), 3);
            }
        }
}

TEST_F (Layouts, TheForemostViewCarriesItsStateWhicheverLayoutItWasMadeIn)
{
    // Made in the layout, or made superposed and then given the layout, as a box restored from its
    // saved line and one given its layout later: the same view is foremost, and only it.
    for (auto layout : allLayouts)
        for (bool later : { false, true })
            for (const auto& groups : { juce::StringArray { juxtaposed, juxtaposed },
                                        juce::StringArray { juxtaposed, superposed, juxtaposed } })
            {
                // The second set of groups matters for the mixed layouts: b moves ahead of a
                // there, so list order differs from creation order and a foremost index kept from
                // before the reordering would name the wrong view.
                SCOPED_TRACE (layoutName (layout) + (later ? ", given later, " : ", made in it, ")
                              + groups.joinIntoString (" ").toStdString());
                create (later ? VopaTypes::layout_superposed : layout, groups);
                if (later)
                    container->setLayout (layout, {});
                // Compares each view's own flag with the container's index, so a second view still
                // marked foremost fails as well as a wrong one.
                for (int i = 0; i < container->getNumViews(); ++i)
                    EXPECT_EQ (view (i)->isForemost(), i == container->getForemost()) << i;
            }
}

TEST_F (Layouts, RebuiltTabsAreNamedByTheViewName)
{
    // There are no tabs while the name and colour are set, so both must be kept with the views and
    // read again when the tabs are built. b was never renamed and keeps its name on the tab.
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    view (0)->setViewName ("my function");
    view (1)->setBackgroundColor (juce::Colours::yellow);
    container->setLayout (VopaTypes::layout_superposed, {});
    EXPECT_EQ (tabNames(), juce::StringArray ({ "my function", "b" }));
    EXPECT_EQ (container->getTabbedContainer()->getTabBackgroundColour (1), juce::Colours::yellow);
}

TEST_F (Layouts, AllSuperposedStillGetsAnEmptyJuxtaposedTab)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    container->setLayout (VopaTypes::layout_mixed_superposed, {});
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "b", "[juxtaposed]" }));

    // Selecting it: its first view would be foremost; with none, view 0.
    container->getTabbedContainer()->setCurrentTabIndex (2);
    EXPECT_EQ (container->getForemost(), 0);

    // The tabs are a and the shared one, so tab 1 stands for both b and c. Selecting it must give
    // the first of them, b at index 1, in a single report.
    create (VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed });
    listener.clearReports();
    container->getTabbedContainer()->setCurrentTabIndex (1);
    EXPECT_EQ (container->getForemost(), 1);
    EXPECT_EQ (listener.viewIndexes, (std::vector<int> { 1 }));
}

TEST_F (Layouts, TabPressesSelectHideSoloAndRemoveViews)
{
    create (VopaTypes::layout_superposed, { superposed, superposed, superposed });
    // Drops what the creation reported, so that the comparison below covers the press alone.
    listener.clearReports();

    tabButton (*container, 2).clicked (juce::ModifierKeys());
    EXPECT_EQ (container->getForemost(), 2);
    EXPECT_TRUE (container->getTabbedContainer()->isSelected (view (2)));
    EXPECT_EQ (listener.properties, juce::StringArray ({ "-1 foremost" }));

    // A command press toggles: the first hides view 0, the second shows it again.
    tabButton (*container, 0).clicked (juce::ModifierKeys (command));
    EXPECT_FALSE (view (0)->isViewVisible());
    EXPECT_TRUE (listener.atoms.contains ("view 0 visible 0"));
    tabButton (*container, 0).clicked (juce::ModifierKeys (command));
    EXPECT_TRUE (view (0)->isViewVisible());

    // An alt press solos: the pressed view is shown and becomes foremost, and the others are
    // hidden though they keep their tabs.
    tabButton (*container, 1).clicked (juce::ModifierKeys (alt));
    EXPECT_FALSE (view (0)->isViewVisible());
    EXPECT_TRUE (view (1)->isViewVisible());
    EXPECT_FALSE (view (2)->isViewVisible());
    EXPECT_EQ (container->getForemost(), 1);
    EXPECT_EQ (tabNames().size(), 3); // the tabs stay
    EXPECT_TRUE (listener.atoms.contains ("view 1 visible solo"));

    // The delete cross asks the host, which removes the view while the cross is being pressed.
    listener.onRemoveView = [this] (int index)
    {
        // Fetch the pointer before removing: once b is gone, index 1 names c.
        auto* v = container->getView (index);
        container->removeEditor (v, true);
        giveBack (v);
    };
    auto& tab = tabButton (*container, 1);
    tab.setDeleteButtonVisible (true);
    // The removal runs inside this call, on mouse down, with no release needed. Don't use tab
    // after it, since its tab has left the bar.
    tab.getDeleteButton()->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {},
                                                        {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &tab, &tab,
                                                        juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_EQ (listener.removeViewCalls, (std::vector<int> { 1 }));
    EXPECT_EQ (viewNames(), juce::StringArray ({ "a", "c" }));
    EXPECT_EQ (tabNames(), juce::StringArray ({ "a", "c" }));
    expectEveryViewPlacedOnce();
}

TEST_F (Layouts, SelectingAHiddenViewsTabShowsIt)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    container->setViewVisible (1, 0);
    EXPECT_FALSE (view (1)->isViewVisible());
    container->getTabbedContainer()->setCurrentTabIndex (1);
    // The view's own shown state and the juce component flag are separate, and selecting the tab
    // must set both.
    EXPECT_TRUE (view (1)->isViewVisible());
    EXPECT_TRUE (view (1)->isVisible());
}

TEST_F (Layouts, RemovingTheLastTabOfTheMixedRowNamesNoView)
{
    // The only superposed view goes through its delete cross: no tab is current any more, which
    // names no view, so the foremost one stays valid and nothing is reported for it.
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed });
    // c is foremost at index 2. After the removal only indexes 0 and 1 exist, so the old index
    // can't simply be kept.
    container->setForemost (2);
    listener.onRemoveView = [this] (int index)
    {
        auto* v = container->getView (index);
        container->removeEditor (v, true);
        giveBack (v);
    };
    listener.clearReports();
    container->removeTab (0);
    EXPECT_EQ (viewNames(), juce::StringArray ({ "b", "c" }));
    for (int v : listener.viewIndexes)
        EXPECT_TRUE (v >= 0 && v < 2) << v;
    // -1 is what juce reports when no tab is current, and 7 lies beyond the tabs. Neither may push
    // the foremost index out of range.
    container->currentTabChanged (-1);
    container->currentTabChanged (7);
    EXPECT_TRUE (container->getForemost() >= 0 && container->getForemost() < 2);
    expectEveryViewPlacedOnce();
}

TEST_F (Layouts, SoloShowsOneViewAndMakesItForemost)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // Solo works without tabs too, and moves the foremost view along with the visibility.
    container->setSoloView (1);
    EXPECT_EQ (container->getEditorsVisibleSize(), 1);
    EXPECT_TRUE (view (1)->isViewVisible());
    EXPECT_EQ (container->getForemost(), 1);
    // The hidden views keep a placeholder bar's room; the shown one takes the rest.
    EXPECT_EQ (view (0)->getHeight(), 10);
    EXPECT_GT (view (1)->getHeight(), 100);

    container->setSoloView (5); // no such view: nothing is hidden
    container->setSoloView (-1);
    EXPECT_TRUE (view (1)->isViewVisible());
}

TEST_F (Layouts, OpacityReachesTheViewsThroughTheContainerAndNotViewZeroThroughATab)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    // The indexed form is the one a tab uses. It leaves view 0 at 0.0, sets view 1, and must
    // tolerate index 2, one past the last view.
    container->setOpacity (0, 0.5f);
    EXPECT_EQ (view (0)->getOpacity(), 0.0f);
    container->setOpacity (1, 0.5f);
    EXPECT_EQ (view (1)->getOpacity(), 0.5f);
    container->setOpacity (2, 0.5f);

    // Negative values are clamped to 0. Unlike the indexed form, this one reaches every view, so
    // view 1 drops from 0.5 to 0.
    container->setOpacity (-0.5f);
    EXPECT_EQ (container->getOpacity(), 0.0f);
    EXPECT_EQ (view (1)->getOpacity(), 0.0f);

    container->setOpacity (0.75f);
    EXPECT_EQ (view (0)->getOpacity(), 0.75f);
    // Changing a view directly leaves the container's stored 0.75 as it was, so repeating 0.75
    // counts as no change and the view keeps 0.25.
    view (0)->setOpacity (0.25f);
    container->setOpacity (0.75f); // the stored value: nothing
    EXPECT_EQ (view (0)->getOpacity(), 0.25f);
}

TEST_F (Layouts, TheRegionColourFollowsTheBackground)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    const auto light = juce::Colour (0xffe0e0e0), dark = juce::Colour (0xff202040);
    // A light background gives a darker region colour and a dark one a brighter, both by 0.4, so
    // the region stands out either way.
    container->setColorShades (light);
    EXPECT_EQ (container->getRegionSelectionColor(), light.darker (0.4f));
    container->setColorShades (dark);
    EXPECT_EQ (container->getRegionSelectionColor(), dark.brighter (0.4f));
    // One call hands the background on to the views, the split bars and the index chooser as well.
    EXPECT_EQ (container->getBackgroundColor(), dark);
    EXPECT_EQ (view (0)->getBackgroundColour(), dark);
    EXPECT_EQ (container->getSplitBars()[0]->getColor(), dark);
    EXPECT_EQ (container->getIndexChooserBackground(), dark);

    container->setSplitColor (false, juce::Colours::red);
    EXPECT_FALSE (container->getSplitBars()[0]->hasDefaultLook());
}

TEST_F (Layouts, CountsAndTheLastSuperposedView)
{
    create (VopaTypes::layout_juxtaposed, { superposed, juxtaposed, superposed });
    // With superposed views at 0 and 2, the one returned is view 2, so don't rely on getting the
    // lowest index. Both counts go by the views' groups, even though this layout has no tabs.
    EXPECT_EQ (container->getFirstSuperposedEditor(), view (2));
    EXPECT_EQ (container->getNumSuperposedEditors(), 2);
    EXPECT_EQ (container->getNumJuxtaposedVisibleEditors(), 1);
    // The visible count follows the juce component flag, so hiding b directly is enough to bring
    // it to 0.
    view (1)->setVisible (false);
    EXPECT_EQ (container->getNumJuxtaposedVisibleEditors(), 0);
}

TEST_F (Layouts, TheOrientationTurnsTheTabsAndTheBars)
{
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed });
    container->setOrientation (VopaTypes::orientation_vertical);
    EXPECT_EQ (container->getOrientation(), "vertical");
    EXPECT_EQ (container->getTabbedContainer()->getOrientation(), EditorTabbedButtonBar::TabsAtRight);
    for (auto* bar : container->getSplitBars())
        EXPECT_TRUE (bar->isHorizontalDrag());
    EXPECT_TRUE (container->getDomainScrollbar()->isVertical());

    // Set before the orientation, because the side checked below depends on it: left here, rather
    // than along the top or bottom.
    container->tabsPositionFlag = false;
    container->setOrientation (VopaTypes::orientation_horizontal);
    EXPECT_EQ (container->getTabbedContainer()->getOrientation(), EditorTabbedButtonBar::TabsAtLeft);
    EXPECT_FALSE (container->getSplitBars()[0]->isHorizontalDrag());
}

TEST_F (Layouts, TheRangeRulerAddressesTheViewBesideThePressInTheRealLayout)
{
    for (bool vertical : { false, true })
        for (auto layout : { VopaTypes::layout_juxtaposed, VopaTypes::layout_mixed_juxtaposed,
                             VopaTypes::layout_mixed_superposed })
        {
            SCOPED_TRACE (layoutName (layout) + (vertical ? ", vertical" : ""));
            // A fresh container each round keeps one case's settings out of the next. The chooser
            // and orientation are set before the views are created, so the layout is made with
            // them in place.
            container = std::make_unique<EditorContainer> (&listener);
            container->indexChooserVisible = true;
            container->indexChooserPosition = vertical ? VopaTypes::position_bottom : VopaTypes::position_top;
            container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
            create (layout, { superposed, juxtaposed, juxtaposed }, vertical ? 240 : 360, vertical ? 360 : 240);
            // Brings the shared tab to the front, so that the row's views are the ones beside the
            // ruler.
            if (layout == VopaTypes::layout_mixed_superposed)
                container->setForemost (1);

            auto& ruler = *container->getRangeRuler();
            for (int i = 0; i < container->getNumViews(); ++i)
            {
                auto* v = view (i);
                if (layout == VopaTypes::layout_mixed_superposed && i == 0)
                    continue; // behind the "[juxtaposed]" tab
                // The view and the ruler have different origins, so the centre is converted first.
                // The press then keeps the coordinate along the row and takes 5 pixels into the
                // ruler for the other: (5, centre.y) when horizontal, (centre.x, 5) when vertical.
                const auto centre = ruler.getLocalPoint (v, v->getLocalBounds().getCentre());
                const auto press = vertical ? juce::Point<int> (centre.x, 5) : juce::Point<int> (5, centre.y);
                EXPECT_EQ (ruler.getEditorByPosition (press.x, press.y), v) << i;
            }
        }
}
