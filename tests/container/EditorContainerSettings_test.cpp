// The chrome and container settings: what each stores and hands the chrome, whether it then lays
// out, refreshes all views or repaints, the re-sizing of the row, the toolbar's fold, the tab bar's
// depth and side, the split bars, the buffers views, no-repaint, and the changed-property lists.
#include "SetterFixture.h"

#include <functional>

using namespace containertest;

namespace
{
using Settings = SetterFixture;

// Has to differ from the colours the chrome starts with, or a setter that did nothing would pass.
const juce::Colour someColour { 0xff336699 };
const juce::StringArray layout { "layout" };
// The logs are compared as whole lists, so the order counts too: the layout comes first, then the
// refresh of all views.
const juce::StringArray layoutAndRefresh { "layout", "refresh -1 rulers" };
const juce::StringArray refreshAndRepaint { "refresh -1 rulers", "repaint" };
const juce::StringArray repaint { "repaint" };
const juce::StringArray nothing {};

// One row of the table: a setter call, a check of what it changed, and the exact steps that must
// follow it.
struct SettingCase
{
    const char* name;
    std::function<void (EditorContainer&)> set;
    // Reads the value back from the container, from the chrome part, or from both, so a value that
    // is stored but never handed on is caught where the part is asked.
    std::function<bool (EditorContainer&)> took;
    juce::StringArray log;
};

// Hidden chrome is taken out of the container rather than just made invisible, so being a direct
// child is the test for being shown. A missing part counts as not shown.
bool isChild (EditorContainer& c, juce::Component* part) { return part != nullptr && part->getParentComponent() == &c; }

// The expected log holds for two superposed views, the layout the test creates for each row. A new
// split size, for instance, logs nothing here because there are no bars to move, while the
// juxtaposed layout answers it with a layout. The sizes can be derived ones: an index chooser of
// 21 has a font height of 17.
const SettingCase settingCases[] = {
    { "scrollbar colour", [] (EditorContainer& c) { c.setDomainScrollbarColor (false, someColour); },
      [] (EditorContainer& c) { return c.getDomainScrollbar()->getScrollbarColor() == someColour; }, nothing },
    { "scrollbar hidden", [] (EditorContainer& c) { c.setDomainScrollbarVisible (false); },
      [] (EditorContainer& c) { return ! c.domainScrollbarVisible && ! isChild (c, c.getDomainScrollbar()); }, layout },
    { "scrollbar size", [] (EditorContainer& c) { c.setDomainScrollbarSize (25); },
      [] (EditorContainer& c) { return c.getDomainScrollbar()->getHeight() == 25; }, layout },
    { "range ruler hidden", [] (EditorContainer& c) { c.setRangeRulerVisible (false); },
      [] (EditorContainer& c) { return ! c.isRangeRulerVisible() && ! isChild (c, c.getRangeRuler()); }, layout },
    { "range ruler size", [] (EditorContainer& c) { c.setRangeRulerSize (40); },
      [] (EditorContainer& c) { return c.getRangeRuler()->getWidth() == 40; }, layoutAndRefresh },
    { "range ruler grid", [] (EditorContainer& c) { c.setRangeRulerGridVisible (true); },
      [] (EditorContainer& c) { return c.isRangeRulerGridVisible(); }, refreshAndRepaint },
    { "domain ruler hidden", [] (EditorContainer& c) { c.setDomainRulerVisible (false); },
      [] (EditorContainer& c) { return ! c.domainRulerVisible && ! isChild (c, c.getDomainRuler()); }, layoutAndRefresh },
    { "domain ruler at the bottom", [] (EditorContainer& c) { c.setDomainRulerPosition (false); },
      [] (EditorContainer& c) { return c.getDomainRuler()->getY() > c.getTabbedContainer()->getY(); }, layoutAndRefresh },
    { "time unit", [] (EditorContainer& c) { c.setDomainRulerTimeUnit (VopaTypes::time_unit_sec); },
      [] (EditorContainer& c)
      {
          // The unit is held twice, by the container and by the ruler that draws it, and the two
          // must agree.
          return c.getDomainRulerTimeUnit() == VopaTypes::time_unit_sec
                 && c.getDomainRuler()->getDomainRulerTimeUnit() == VopaTypes::time_unit_sec;
      },
      refreshAndRepaint },
    { "domain grid", [] (EditorContainer& c) { c.setDomainRulerGridVisible (true); },
      [] (EditorContainer& c) { return c.isDomainRulerGridVisible(); }, refreshAndRepaint },
    { "just bounds", [] (EditorContainer& c) { c.setDomainRulerShowJustBounds (true); },
      [] (EditorContainer& c) { return c.getDomainRuler()->isShowingJustBounds(); }, repaint },
    { "domain ruler size", [] (EditorContainer& c) { c.setDomainRulerSize (22); },
      [] (EditorContainer& c) { return c.getDomainRuler()->getHeight() == 22; }, layout },
    { "domain ruler fg", [] (EditorContainer& c) { c.setDomainRulerForegroundColor (someColour); },
      [] (EditorContainer& c) { return c.getDomainRulerForeground() == someColour; }, nothing },
    { "domain ruler bg", [] (EditorContainer& c) { c.setDomainRulerBackgroundColor (someColour); },
      [] (EditorContainer& c) { return c.getDomainRulerBackground() == someColour; }, nothing },
    { "dashes", [] (EditorContainer& c) { c.setDomainRulerDashesVisible (false); },
      [] (EditorContainer& c) { return ! c.getDomainRuler()->areDashesVisible(); }, nothing },
    { "unit label", [] (EditorContainer& c) { c.setDomainRulerTimeUnitVisible (false); },
      [] (EditorContainer& c) { return ! c.getDomainRuler()->isTimeUnitVisible(); }, nothing },
    { "index chooser shown", [] (EditorContainer& c) { c.setIndexChooserVisible (true); },
      [] (EditorContainer& c) { return isChild (c, c.getIndexChooser()) && c.getIndexChooser()->getHeight() == 15; }, layout },
    { "index chooser side", [] (EditorContainer& c) { c.setIndexChooserPosition (VopaTypes::position_top); },
      [] (EditorContainer& c)
      {
          // Both the container's own value and the chooser's copy are read, since the layout uses
          // a side that the chooser must also know.
          return c.getIndexChooserPosition() == VopaTypes::position_top
                 && c.getIndexChooser()->getPosition() == VopaTypes::position_top;
      },
      layout },
    { "index chooser size", [] (EditorContainer& c) { c.setIndexChooserSize (21); },
      [] (EditorContainer& c) { return c.getIndexChooserSize() == 21 && c.getIndexChooser()->getFontHeight() == 17.0f; },
      layout },
    { "index chooser shape", [] (EditorContainer& c) { c.setIndexChooserShape (VopaTypes::indexchooser_trackshape); },
      [] (EditorContainer& c)
      {
          return c.indexChooserShape == VopaTypes::indexchooser_trackshape
                 && c.getIndexChooser()->getShape() == VopaTypes::indexchooser_trackshape;
      },
      layout },
    { "index chooser fg", [] (EditorContainer& c) { c.setIndexChooserForegroundColor (someColour); },
      [] (EditorContainer& c) { return c.getIndexChooserForeground() == someColour; }, nothing },
    { "index chooser bg", [] (EditorContainer& c) { c.setIndexChooserBackgroundColor (someColour); },
      [] (EditorContainer& c)
      {
          // The line colour is derived from the background, so it must have left the shade that
          // belongs to white, which is white darkened by 0.3.
          return c.getIndexChooserBackground() == someColour
                 && c.getIndexChooser()->getLineColour() != juce::Colours::white.darker (0.3f);
      },
      nothing },
    { "toolbar hidden", [] (EditorContainer& c) { c.setToolbarVisible (VopaTypes::toolbar_invisible); },
      [] (EditorContainer& c) { return ! isChild (c, c.getToolbar()); }, layout },
    { "toolbar side", [] (EditorContainer& c) { c.setToolbarPosition (VopaTypes::position_top); },
      [] (EditorContainer& c) { return c.getToolbar()->getY() == 0; }, layout },
    { "toolbar size", [] (EditorContainer& c) { c.setToolbarSize (24); },
      [] (EditorContainer& c) { return c.getToolbar()->getHeight() == 24; }, layout },
    { "toolbar colour", [] (EditorContainer& c) { c.setToolbarBackgroundColor (someColour); },
      [] (EditorContainer& c) { return c.getToolbarBackgroundColor() == someColour; }, nothing },
    { "tabs background", [] (EditorContainer& c) { c.setTabsBarBackgroundColor (someColour); },
      [] (EditorContainer& c) { return c.getBackgroundColor() == someColour; }, repaint },
    { "tabs hidden", [] (EditorContainer& c) { c.setTabsVisible (false); },
      [] (EditorContainer& c) { return c.getTabbedContainer()->getTabBarDepth() == 0; }, layout },
    { "tabs size", [] (EditorContainer& c) { c.setTabsSize (26); },
      [] (EditorContainer& c) { return c.getTabbedContainer()->getTabBarDepth() == 26; }, layout },
    { "tabs side", [] (EditorContainer& c) { c.setTabsPosition (false); },
      [] (EditorContainer& c) { return c.getTabbedContainer()->getOrientation() == EditorTabbedButtonBar::TabsAtLeft; },
      layout },
    { "split ratios", [] (EditorContainer& c) { c.setSplit ({ 1.0f, 3.0f }); },
      [] (EditorContainer& c) { return c.getSplitSizes().size() == 2; }, layout },
    { "split size", [] (EditorContainer& c) { c.setSplitSize (6); },
      [] (EditorContainer& c) { return c.splitSize == 6; }, nothing },
    { "split highlight", [] (EditorContainer& c) { c.setSplitHighlight (false); },
      [] (EditorContainer&) { return true; }, repaint },
    { "auto domain bounds", [] (EditorContainer& c) { c.setAutoDomainBounds (1); },
      [] (EditorContainer& c) { return c.autoDomainBounds == 1; }, nothing },
};
} // namespace

TEST_F (Settings, EachSettingIsStoredPassedOnAndFollowedByItsOwnStep)
{
    for (const auto& c : settingCases)
    {
        SCOPED_TRACE (c.name);
        // Each row gets its own container, so a setting made by one row cannot hide or cause a
        // step in the next. The change listener belongs to the container and has to be added
        // again.
        container = std::make_unique<ProbedContainer> (&listener);
        container->addEditorContainerListener (&changes);
        create (VopaTypes::layout_superposed, { superposed, superposed });
        // Started only after the views are made, because creating them lays out as well and would
        // put extra entries in front of the setter's own.
        startLog();

        c.set (*container);

        EXPECT_TRUE (c.took (*container));
        // The joined log is added to the message so that a failure shows which steps were really
        // taken.
        EXPECT_EQ (probe().log, c.log) << probe().log.joinIntoString (", ").toStdString();
    }
}

TEST_F (Settings, TheRowIsSharedAnewWhenTheChromeTakesOtherRoom)
{
    // Starts with little chrome, so that the ruler and the toolbar shown below take room the views
    // had before.
    scrollbarOnly();
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    // A copy, not a reference: it must keep the old shares while the container works out new ones.
    const auto before = container->getSplitSizes();
    const int heightBefore = view (0)->getHeight();

    container->setDomainRulerVisible (true);
    // The shares are fractions of the container's whole extent, not of the room left for the
    // views, so they have to be worked out again when a ruler takes some of it.
    EXPECT_NE (container->getSplitSizes(), before);
    EXPECT_LT (view (0)->getHeight(), heightBefore);
    EXPECT_EQ (view (0)->getHeight(), view (1)->getHeight());

    // The size is given before the toolbar is shown, and showing it must then use those 60 pixels.
    container->setToolbarSize (60);
    container->setToolbarVisible (VopaTypes::toolbar_visible);
    // Below the last view lie the toolbar with 60 pixels and the scrollbar with 10. One pixel of
    // slack is allowed because the shares are turned into whole pixels.
    EXPECT_NEAR (view (1)->getBottom() + 60 + 10, container->getHeight(), 1);

    // With no views there is nothing to share, and the layout still follows.
    container->clearEditors (false);
    // Clearing the views may lay out too, so the log starts after it and holds just one layout for
    // each of the two sizes.
    startLog();
    container->setDomainRulerSize (30);
    container->setToolbarSize (20);
    EXPECT_EQ (probe().log, juce::StringArray ({ "layout", "layout" }));
    EXPECT_TRUE (container->getSplitSizes().isEmpty());
}

TEST_F (Settings, AToolbarKeepsItsFoldUnlessTold)
{
    container->setSize (300, 200);
    struct Step
    {
        // The raw number behind the enum, cast at the call, so that values can be tried without
        // naming them.
        int visibility;
        // Whether the toolbar is in the container and whether it is folded are separate: it can be
        // taken out and still remember its fold.
        bool child, retracted;
    };
    // The steps build on each other, so their order matters. 2 shows it folded, 0 takes it out
    // with the fold kept, and 3 shows it again as it was, still folded. 1 unfolds it, so the next
    // 3 shows it unfolded, and -1 takes it out without folding it. The last 2 folds it again for
    // the height check after the loop.
    const Step steps[] = {
        { 2, true, true }, { 0, false, true }, { 3, true, true }, { 1, true, false },
        { 3, true, false }, { -1, false, false }, { 2, true, true },
    };
    for (const auto& s : steps)
    {
        container->setToolbarVisible ((VopaTypes::toolbar_visibility) s.visibility);
        EXPECT_EQ (container->getToolbar()->getParentComponent() == container.get(), s.child) << s.visibility;
        EXPECT_EQ (container->toolbarRetracted, s.retracted) << s.visibility;
    }
    // Folded, it takes 5 pixels.
    EXPECT_EQ (container->getToolbar()->getHeight(), 5);
}

TEST_F (Settings, TheTabBarTakesItsSizeEvenWhileHidden)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    auto* tabs = container->getTabbedContainer();
    container->setTabsVisible (false);
    // Giving a size sets the depth at once, although the bar was hidden just before. Hiding it
    // again brings the depth to 0, and showing it restores the 25 from the stored size.
    container->setTabsSize (25);
    EXPECT_EQ (tabs->getTabBarDepth(), 25);
    container->setTabsVisible (false);
    EXPECT_EQ (tabs->getTabBarDepth(), 0);
    container->setTabsVisible (true);
    EXPECT_EQ (tabs->getTabBarDepth(), 25);

    // A negative size is kept for the inspector but gives no depth.
    container->setTabsSize (-40);
    EXPECT_EQ (container->getTabBarSize(), -40);
    EXPECT_EQ (tabs->getTabBarDepth(), 0);
    // With a depth of -40 the content would start above the container's top edge or run past its
    // bottom, so the view's bounds are checked as well as the depth.
    EXPECT_GE (view (0)->getY(), 0);
    EXPECT_LE (view (0)->getBottom(), container->getHeight());
}

TEST_F (Settings, TheTabBarsSideFollowsTheFlagAndTheOrientation)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    struct Case
    {
        VopaTypes::orientation_type orientation;
        bool flag;
        EditorTabbedButtonBar::Orientation side;
    };
    // The flag alone does not name a side. True is the top in the horizontal orientation and the
    // right in the vertical one; false is the left and then the top.
    const Case cases[] = {
        { VopaTypes::orientation_horizontal, true, EditorTabbedButtonBar::TabsAtTop },
        { VopaTypes::orientation_horizontal, false, EditorTabbedButtonBar::TabsAtLeft },
        { VopaTypes::orientation_vertical, true, EditorTabbedButtonBar::TabsAtRight },
        { VopaTypes::orientation_vertical, false, EditorTabbedButtonBar::TabsAtTop },
    };
    for (const auto& c : cases)
    {
        // The orientation is set before the flag in each round, so the side that is checked is the
        // one the flag gives under the new orientation.
        container->setOrientation (c.orientation);
        container->setTabsPosition (c.flag);
        EXPECT_EQ (container->getTabbedContainer()->getOrientation(), c.side) << c.orientation << " " << c.flag;
    }
}

TEST_F (Settings, WithoutTabsTheTabSettingsOnlyStore)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    // This layout has no tabbed container at all, so the setters below must cope with a null one.
    // The assert ends the test if that ever changes, as the rest would then prove nothing.
    ASSERT_EQ (container->getTabbedContainer(), nullptr);
    startLog();
    container->setTabsPosition (false);
    container->setTabsSize (33);
    container->setTabsVisible (false);
    EXPECT_TRUE (probe().log.isEmpty());
    // The values are kept although there is nothing to apply them to, so they are at hand once a
    // layout with tabs is made.
    EXPECT_FALSE (container->tabsPositionFlag);
    EXPECT_EQ (container->tabsSize, 33);
    EXPECT_FALSE (container->tabsVisible);
}

TEST_F (Settings, SplitBarsComeAndGoOnlyInTheJuxtaposedLayout)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    startLog();
    container->setSplitVisible (false);
    // Unlike the tab settings, this one is not even stored outside the juxtaposed layout: the call
    // is dropped and the flag stays true.
    EXPECT_TRUE (container->splitVisible);
    EXPECT_TRUE (probe().log.isEmpty());

    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // A bar lies between each two neighbours, so three views have two.
    ASSERT_EQ (container->getSplitBars().size(), 2);
    const int firstHeight = view (0)->getHeight();

    startLog();
    container->setSplitVisible (true); // no change: nothing
    EXPECT_TRUE (probe().log.isEmpty());

    container->setSplitVisible (false);
    EXPECT_FALSE (container->splitVisible);
    // The bars stay in the list while hidden and only lose their parent, which is why the same
    // list can be walked again when they come back.
    for (auto* bar : container->getSplitBars())
        EXPECT_EQ (bar->getParentComponent(), nullptr);
    EXPECT_GT (view (0)->getHeight(), firstHeight); // the bars' room goes to the views
    EXPECT_EQ (probe().log, layout);

    container->setSplitVisible (true);
    for (auto* bar : container->getSplitBars())
        EXPECT_EQ (bar->getParentComponent(), container.get());

    startLog();
    // With bars on show the new size lays out at once, and the second view starts exactly 6 pixels
    // below the first.
    container->setSplitSize (6);
    EXPECT_EQ (probe().log, layout);
    EXPECT_EQ (view (1)->getY(), view (0)->getBottom() + 6);

    container->setSplitHighlight (false);
    for (auto* bar : container->getSplitBars())
        EXPECT_FALSE (bar->isHighlighted());
}

TEST_F (Settings, ABuffersViewIsShownOnceAndTakenAwayOnce)
{
    create (VopaTypes::layout_superposed, { superposed });
    // The test owns both buffers views through these pointers. The container only takes them in as
    // children and lets them go, and must not delete them.
    std::unique_ptr<TestView> summary (makeView ("summary", juce::Colours::grey, superposed));
    std::unique_ptr<TestView> info (makeView ("info", juce::Colours::grey, superposed));
    container->setIndexChooserVisible (true);

    startLog();
    container->setBuffersSummaryVisible (summary.get(), true);
    // The second call finds the view already shown and does nothing, so the log holds one layout
    // rather than two.
    container->setBuffersSummaryVisible (summary.get(), true);
    EXPECT_EQ (summary->getParentComponent(), container.get());
    EXPECT_EQ (probe().log, layout);
    EXPECT_FALSE (summary->getBounds().isEmpty());

    // Hiding takes the shown one away whatever is passed.
    startLog();
    container->setBuffersSummaryVisible (nullptr, false);
    // Nothing is shown any more after the call with a null view, so this one adds no second
    // layout.
    container->setBuffersSummaryVisible (summary.get(), false);
    EXPECT_EQ (summary->getParentComponent(), nullptr);
    EXPECT_EQ (probe().log, layout);

    // Hiding the chooser closes its open buffers view.
    container->setBuffersInfoVisible (info.get(), true);
    EXPECT_EQ (info->getParentComponent(), container.get());
    container->setIndexChooserVisible (false);
    // The flag has to fall along with the view; left true, it would claim an open view that is no
    // longer in the container.
    EXPECT_FALSE (container->buffersInfoVisible);
    EXPECT_EQ (info->getParentComponent(), nullptr);
    EXPECT_EQ (container->getIndexChooser()->getParentComponent(), nullptr);
}

//==================================================================================================
// No repaint.

namespace
{
/** Counts the requests to repaint the container, its children's included. */
struct RepaintCounter : juce::CachedComponentImage
{
    int* count;
    explicit RepaintCounter (int* c) : count (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++*count;
        // True lets the request travel on as usual, so counting does not alter what is being
        // counted.
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++*count;
        return true;
    }
    void releaseResources() override {}
};
} // namespace

TEST_F (Settings, NoRepaintSilencesTheWholeBoxButKeepsStoringAndTelling)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    int repaints = 0;
    // The container takes ownership of the image and deletes it, hence the bare new.
    container->setCachedComponentImage (new RepaintCounter (&repaints));
    // JUCE drops repaint requests of an invisible component before they reach the cached image, so
    // without this the count would stay 0 and the silence below would prove nothing.
    container->setVisible (true);

    container->setNoRepaint (true);
    // The flag is handed down to the views, because each one could otherwise ask for a repaint by
    // itself.
    EXPECT_TRUE (view (0)->noRepaint);
    EXPECT_TRUE (view (1)->noRepaint);
    EXPECT_EQ (changes.noRepaints, std::vector<bool> { true });

    // Both counters are cleared after the switch, so that only the four setters below are
    // measured.
    repaints = 0;
    changes.changed = 0;
    container->setRangeRulerGridVisible (true);
    container->setDomainRulerGridVisible (true);
    container->setTabsBarBackgroundColor (someColour);
    container->setViewLineThickness (-1, 3);
    EXPECT_TRUE (container->isRangeRulerGridVisible());
    // Only the drawing is held back. Listeners still hear of the changes, and the values are
    // stored.
    EXPECT_GT (changes.changed, 0);
    EXPECT_EQ (repaints, 0);

    container->setNoRepaint (false);
    EXPECT_FALSE (view (1)->noRepaint);
    EXPECT_EQ (changes.noRepaints, (std::vector<bool> { true, false }));
    // Proves that the counter works and that repaints resume; a count stuck at 0 would have passed
    // the silent part too.
    container->setRangeRulerGridVisible (false);
    EXPECT_GT (repaints, 0);
}

//==================================================================================================
// Queries and changed-property lists.

TEST_F (Settings, TabNamesAndTheForemostTabAreAnsweredFromTheTabs)
{
    create (VopaTypes::layout_superposed, { superposed });
    ASSERT_EQ (tabNames().size(), 1);
    // A single view has a tab in the list, yet its name is answered as empty; names are given from
    // two views on.
    EXPECT_EQ (container->getTabName (0), "");

    create (VopaTypes::layout_superposed, { superposed, superposed });
    EXPECT_EQ (container->getTabName (0), tabNames()[0]);
    EXPECT_EQ (container->getTabName (1), tabNames()[1]);
    // An index past the last tab or below 0 gives an empty name instead of failing.
    EXPECT_EQ (container->getTabName (2), "");
    EXPECT_EQ (container->getTabName (-1), "");
    EXPECT_TRUE (container->isForemost (view (0)));
    EXPECT_FALSE (container->isForemost (view (1)));

    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    EXPECT_EQ (container->getTabName (0), "");
    // Juxtaposed views do not cover each other, so the second one counts as foremost here, though
    // it did not among the tabs.
    EXPECT_TRUE (container->isForemost (view (1)));
}

TEST_F (Settings, TheVisibleDomainAndTextWidthsAreAnswered)
{
    create (VopaTypes::layout_superposed, { superposed });
    // Start values that the call has to overwrite; if it left them alone, the comparison with the
    // domain's ends would show it.
    double min = -1.0, max = -1.0;
    container->getHorizontalRange (&min, &max);
    EXPECT_EQ (min, container->getDomainMin());
    EXPECT_EQ (max, container->getDomainMax());

    const juce::Font font (12.0f);
    EXPECT_EQ (container->getContainerTextWidth ("domain", font), font.getStringWidth ("domain"));
}

TEST_F (Settings, ChangedPropertiesAreListedAgainstFixedReferences)
{
    // Asked before any view is created, so these lists show the container's starting state.
    auto& c = *container;
    EXPECT_EQ (c.getChangedContainerProperties(), juce::StringArray());
    EXPECT_EQ (c.getChangedDomainScrollbarProperties(), juce::StringArray());
    EXPECT_EQ (c.getChangedTabsProperties(), juce::StringArray());
    // The ruler is shown from the start, and shown differs from the reference.
    EXPECT_EQ (c.getChangedRulerProperties(), juce::StringArray ("visible"));

    create (VopaTypes::layout_superposed, { superposed, superposed });
    c.setOrientation (VopaTypes::orientation_vertical);
    c.setLayout (VopaTypes::layout_juxtaposed, {});
    c.setTabsBarBackgroundColor (someColour);
    c.setOpacity (0.5f);
    c.setForemost (1);
    EXPECT_EQ (c.getChangedContainerProperties(),
               juce::StringArray ({ "orientation", "layout", "bgcolor", "opacity", "foremost" }));

    c.setDomainScrollbarSize (11);
    c.setDomainScrollbarVisible (false);
    c.setDomainScrollbarColor (true, someColour);
    EXPECT_EQ (c.getChangedDomainScrollbarProperties(), juce::StringArray ({ "size", "visible", "color" }));
    // The colour goes with the scrollbar, so "color" leaves the list, while the size and the
    // visibility are kept by the container and stay listed.
    c.removeDomainScrollbar();
    EXPECT_EQ (c.getChangedDomainScrollbarProperties(), juce::StringArray ({ "size", "visible" }));

    c.setTabsSize (21);
    c.setTabsVisible (false);
    EXPECT_EQ (c.getChangedTabsProperties(), juce::StringArray ({ "size", "visible" }));

    c.setDomainRulerPosition (false);
    c.setDomainRulerSize (16);
    c.setDomainRulerGridVisible (true);
    c.setDomainRulerForegroundColor (someColour);
    c.setDomainRulerBackgroundColor (someColour);
    EXPECT_EQ (c.getChangedRulerProperties(),
               juce::StringArray ({ "visible", "position", "size", "grid", "fgcolor", "bgcolor" }));
    // Hidden is the reference for the ruler, so hiding it takes "visible" off the list and
    // "position" moves to the front.
    c.setDomainRulerVisible (false);
    EXPECT_EQ (c.getChangedRulerProperties()[0], "position");
}

TEST_F (Settings, WithoutAScrollbarItsSettingsOnlyStore)
{
    create (VopaTypes::layout_superposed, { superposed });
    // Removed before the log starts, so the setters run with no scrollbar to pass a value to. The
    // flag must still be kept, and nothing may be laid out.
    container->removeDomainScrollbar();
    startLog();
    container->setDomainScrollbarVisible (false);
    container->setDomainScrollbarColor (true, someColour);
    EXPECT_TRUE (probe().log.isEmpty());
    EXPECT_FALSE (container->domainScrollbarVisible);
}
