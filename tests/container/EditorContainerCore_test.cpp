// The container's core: what a new one holds, the factory by interface name, the foremost view, the
// shared content range, and how data changes and refreshes reach the views.
#include "ContainerFixture.h"
#include "container/EditorFactory.h"
#include "kit/FakeDataObject.h"
#include "kit/PictureSeam.h"

#include <cmath>

using namespace containertest;

namespace
{
using Core = ContainerFixture;
} // namespace

// Pins the defaults that the other tests build on, reading a container on which nothing has been
// called since its construction.
TEST_F (Core, ANewContainerHoldsItsChromeAndNoViews)
{
    auto& c = *container;
    EXPECT_FALSE (c.hasEditors());
    EXPECT_EQ (c.getForemost(), 0);
    EXPECT_EQ (c.getZoom(), 1.0);
    EXPECT_EQ (c.getRangeMax(), 1.0);
    EXPECT_EQ (c.getHMin(), 0.0);
    // The time -1 stands for a cursor that has not been placed; it lies outside the starting
    // domain, which begins at 0.
    EXPECT_EQ (c.getCursorTime(), -1.0);
    EXPECT_EQ (c.getToolInterval(), 200.0);
    EXPECT_EQ (c.getOpacity(), 0.0f);
    EXPECT_FALSE (c.getOpacityProgressive());
    EXPECT_EQ (c.getBackgroundColor(), juce::Colours::white);
    EXPECT_EQ (c.getRegionSelectionColor(), juce::Colours::black);
    EXPECT_TRUE (c.getRegionSelectionVisible());
    EXPECT_TRUE (c.isLayoutSuperposed());
    EXPECT_EQ (c.getOrientation(), "horizontal");
    EXPECT_TRUE (c.isForemostSelectionVisible());
    EXPECT_FALSE (c.isHighlightDisplayOptimized());

    // The chrome: rulers, scrollbar and toolbar shown, the index chooser made but hidden, the tabbed
    // container made but not yet a child.
    EXPECT_EQ (c.getRangeRuler()->getParentComponent(), &c);
    EXPECT_EQ (c.getDomainRuler()->getParentComponent(), &c);
    EXPECT_EQ (c.getDomainScrollbar()->getParentComponent(), &c);
    EXPECT_EQ (c.getToolbar()->getParentComponent(), &c);
    EXPECT_NE (c.getIndexChooser(), nullptr);
    EXPECT_EQ (c.getIndexChooser()->getParentComponent(), nullptr);
    EXPECT_EQ (c.getIndexChooser()->getPosition(), VopaTypes::position_bottom); // the container's side, not its own
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE (c.getTabbedContainer(), nullptr);
    EXPECT_EQ (c.getTabbedContainer()->getParentComponent(), nullptr);
    EXPECT_EQ (c.getTabbedContainer()->getTabBarDepth(), 20);
    EXPECT_TRUE (c.getSplitBars().isEmpty());

    // The six tools in the order they are made, the edit tool current.
    const char* names[] = { "edit", "draw", "scrollzoom", "cursor", "region", "lock" };
    // The loop index is cast to the tool enum, so the names above must follow the enum's order: 0
    // is the edit tool, 5 the lock.
    for (int t = 0; t < 6; ++t)
    {
        auto* tool = c.getTool ((VopaTypes::tool_name) t);
        ASSERT_NE (tool, nullptr);
        EXPECT_EQ (tool->name, names[t]);
        EXPECT_EQ (tool->container, static_cast<VopaContainer*> (&c));
    }
    EXPECT_EQ (c.getCurrentToolListener(), c.getTool (VopaTypes::tool_edit));
    EXPECT_EQ (c.getCurrentToolName(), VopaTypes::tool_edit);
}

// Checks the rule table directly through choose, then checks that names without a usable maker
// come out of createEditor as null.
TEST_F (Core, TheInterfaceNamePicksTheFactoryByTheFirstRuleItMeets)
{
    struct Case
    {
        const char* name;
        const char* factory; // null: no view
    };
    // The later rows fix the order of the rules. Most match a part of the name, so "submatrix"
    // counts as matrix. Matrix is tried before multiwave and multibpf, multiwave before wave, and
    // wave before info. "bpf" must match whole, as "bpf " with a trailing space finds nothing, and
    // capitals do not match.
    const Case cases[] = {
        { "bpf", "createBpfEditor" },           { "fvec", "createWaveEditor" },
        { "wave", "createWaveEditor" },         { "multiwave", "createMultiwaveEditor" },
        { "matrix", "createMatrixEditor" },     { "spline", "createSplineEditor" },
        { "summary", "createSummaryEditor" },   { "info", "createInfoEditor" },
        { "traces", "createTracesEditor" },     { "sonogram", "createSonogramEditor" },
        { "markers", "createMarkersEditor" },   { "multibpf", "createMultibpfEditor" },
        { "pixels", "createPixelsEditor" },     { "scatterplot", "createScatterplotEditor" },
        { "score", "createScoreEditor" },
        { "my wave", "createWaveEditor" },      { "wave info", "createWaveEditor" },
        { "wavelet", "createWaveEditor" },      { "multiwaves", "createMultiwaveEditor" },
        { "a multiwave", "createMultiwaveEditor" },
        { "multiwave matrix", "createMatrixEditor" },
        { "multibpf matrix", "createMatrixEditor" },
        { "submatrix", "createMatrixEditor" },
        { "spectrogram", nullptr },             { "BPF", nullptr },
        { "bpf ", nullptr },                    { "", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto* choice = EditorFactory::choose (c.name);
        // EXPECT_STREQ takes null on either side and treats it as equal only to null, so rows
        // without a factory need no branch of their own.
        EXPECT_STREQ (choice != nullptr ? choice->factoryName : nullptr, c.factory) << c.name;

        // A family not yet part of the build gives no view, and no message. (Built families need
        // their own record kind, which a header-only record is not.)
        if (choice != nullptr && choice->make != nullptr)
            continue;
        testkit::FakeGuiRecord record (c.name);
        testkit::FakeDataObject object;
        EXPECT_EQ (container->createEditor (&object, nullptr, record.get()), nullptr) << c.name;
    }
    // An unknown name is silent, unlike the null record in the next test.
    EXPECT_TRUE (listener.errors.isEmpty());
}

TEST_F (Core, ANullRecordIsReportedOnce)
{
    EXPECT_EQ (container->createEditor (nullptr, nullptr, nullptr), nullptr);
    // The whole text is compared, spelling included, so a change to the container's message has to
    // be made here too. Comparing the full array also proves there was a single report.
    EXPECT_EQ (listener.errors, juce::StringArray ({ "VopaEditor error: this object doesen't support given gui interface" }));
}

TEST_F (Core, ForemostInTheJuxtaposedLayoutIsReportedOnlyWhenItChanges)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // Building the views can itself report a foremost change; clearing here leaves just the
    // reports caused by the calls below.
    listener.clearReports();

    container->setForemost (2);
    EXPECT_EQ (container->getForemost(), 2);
    EXPECT_TRUE (view (2)->isForemost());
    EXPECT_FALSE (view (0)->isForemost());
    // At least one, not exactly one, because this counter is not cleared after create() as the
    // listener is.
    EXPECT_GE (view (0)->deselects, 1);
    EXPECT_EQ (listener.properties, juce::StringArray ({ "-1 foremost" }));
    EXPECT_EQ (listener.viewIndexes, (std::vector<int> { 2 }));

    // Index 2 is already foremost, and 3, -1 and 99 lie outside the valid 0 to 2. None of them may
    // move the foremost view or add a report.
    for (int index : { 2, 3, -1, 99 })
        container->setForemost (index);
    EXPECT_EQ (container->getForemost(), 2);
    EXPECT_EQ (listener.properties.size(), 1);

    // The range ruler's form: by the view itself, without touching tabs.
    container->setForemost (view (1));
    EXPECT_EQ (container->getForemost(), 1);
    container->setForemost ((VopaEditor*) nullptr);
    // The null view left no entry: the reports are 2 from the index form and 1 from the view form.
    EXPECT_EQ (listener.viewIndexes, (std::vector<int> { 2, 1 }));
}

TEST_F (Core, ForemostInTheTabbedLayoutsFollowsTheTab)
{
    create (VopaTypes::layout_superposed, { superposed, superposed, superposed });
    listener.clearReports();
    container->setForemost (1);
    EXPECT_EQ (container->getTabbedContainer()->getCurrentTabIndex(), 1);
    EXPECT_EQ (container->getForemost(), 1);
    EXPECT_TRUE (view (1)->isForemost());
    // Choosing a view also switches the tab. One entry shows that the tab change does not report
    // the same move a second time.
    EXPECT_EQ (listener.properties, juce::StringArray ({ "-1 foremost" }));

    // Mixed superposed: a juxtaposed view shows the "[juxtaposed]" tab and stays the one asked for.
    create (VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed });
    // Three views share two tabs here, since views 1 and 2 both sit in the group's tab. The tab
    // index therefore cannot serve as the foremost index, and view 2 must not fall back to view 1.
    container->setForemost (2);
    auto* tabs = container->getTabbedContainer();
    EXPECT_EQ (tabs->getCurrentTabName(), "[juxtaposed]");
    EXPECT_EQ (container->getForemost(), 2);
    EXPECT_TRUE (view (2)->isForemost());
}

// Views 0 and 1 share the default group and view 2 is moved out of it, so its length of 100 must
// not count. The union of 0 to 10 and -5 to 40 is -5 to 40.
TEST_F (Core, AlignEditorsTakesTheContentOfTheForemostViewsGroup)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    view (0)->length = 10.0;
    view (1)->length = 40.0;
    view (1)->start = -5.0;
    view (2)->length = 100.0;
    view (2)->setDomainAlignGroup ("other");
    listener.clearReports();

    // The result tells whether the shared range changed: true here, false for the second call,
    // which finds the same content.
    EXPECT_TRUE (container->alignEditors (false));
    EXPECT_EQ (container->getRangeMax(), 40.0);
    EXPECT_EQ (container->getHMin(), -5.0);
    EXPECT_EQ (container->getDomainMin(), -5.0);
    EXPECT_EQ (container->getDomainMax(), 40.0);
    EXPECT_EQ (container->getDomainRange(), 45.0);
    // The transposition is the negated lower end, so content starting at -5 is shifted by 5 to
    // begin at zero.
    EXPECT_EQ (container->getTransposition(), 5.0);
    EXPECT_EQ (listener.domainChanges, (std::vector<std::pair<double, double>> { { -5.0, 40.0 } }));
    EXPECT_FALSE (container->alignEditors (true));

    // Only shown views of the group count.
    view (1)->setShown (false);
    // With view 1 hidden, view 0 is the one left to measure, and the range shrinks to 0 to 10.
    EXPECT_TRUE (container->alignEditors (true));
    EXPECT_EQ (container->getRangeMax(), 10.0);
    EXPECT_EQ (container->getHMin(), 0.0);

    // An empty group: the foremost view alone, shown or not.
    view (1)->setDomainAlignGroup ({});
    // View 1 is still hidden at this point, yet it sets the range because it is now the foremost
    // view and has no group.
    container->setForemost (1);
    EXPECT_TRUE (container->alignEditors (true));
    EXPECT_EQ (container->getRangeMax(), 40.0);
    EXPECT_EQ (container->getHMin(), -5.0);
}

TEST_F (Core, AContentRangeThatIsNoPositiveNumberBecomesOnePointOne)
{
    struct Case
    {
        double length, start;
        double rangeMax, hMin;
    };
    const double nan = std::nan ("");
    // Length and start are judged separately: a bad length becomes 1.1 and a bad start 0, while
    // the other value is kept. Thus 0 with start 2 gives 1.1 and 2. The limit is that of a float,
    // about 3.4e38: 1e39 is rejected and 3e38 passes.
    const Case cases[] = {
        { 0.0, 2.0, 1.1, 2.0 },   { nan, 0.0, 1.1, 0.0 },  { -3.0, 0.0, 1.1, 0.0 },
        { 1e39, 0.0, 1.1, 0.0 },  { 5.0, nan, 5.0, 0.0 },  { 5.0, -1e39, 5.0, 0.0 },
        { 3e38, -3e38, 3e38, -3e38 },
    };

    create (VopaTypes::layout_superposed, { superposed });
    // Without a group the foremost view is measured alone, so each row's numbers reach the check
    // directly.
    view (0)->setDomainAlignGroup ({});
    for (const auto& c : cases)
    {
        view (0)->length = c.length;
        view (0)->start = c.start;
        // The result is ignored because neighbouring rows can end in the same range: NaN and -3
        // both give 1.1 and 0.
        container->alignEditors (false);
        EXPECT_EQ (container->getRangeMax(), c.rangeMax) << c.length << " " << c.start;
        EXPECT_EQ (container->getHMin(), c.hMin) << c.length << " " << c.start;
        EXPECT_EQ (container->getDomainMax(), c.rangeMax);
        // For a lower end of 0 the expected value is -0.0, which compares equal to 0.0.
        EXPECT_EQ (container->getTransposition(), -c.hMin);
        EXPECT_EQ (container->getZoom(), 1.0);
    }
}

// The smallest minimum is -2 from view 1 and the largest maximum 4 from view 2. The gap between 1
// and 3, which no view covers, makes no difference.
TEST_F (Core, AlignedViewBoundsAreTheUnionOfAllViews)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    view (0)->setViewBounds (0.0, 1.0);
    view (1)->setViewBounds (-2.0, 0.5);
    view (2)->setViewBounds (3.0, 4.0);
    // This is a plain field, so nothing moves until updateContainer applies it.
    container->alignViewBoundsSetting = 1;
    container->updateContainer (false, true);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (view (i)->getViewMin(), -2.0) << i;
        EXPECT_EQ (view (i)->getViewMax(), 4.0) << i;
    }
}

TEST_F (Core, DataChangesReachTheShownViews)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    view (1)->setShown (false);
    // Returns a copy of the list, so a result is a snapshot that later changes do not alter.
    auto changesOf = [this] (int i) { return view (i)->changes; };
    auto reset = [this]
    {
        for (int i = 0; i < 3; ++i)
            view (i)->changes.clear();
        listener.clearReports();
    };

    // Every change but a replaced object measures the length again, and each view hears of its change
    // once, whether the length changed or not; the other views are not told.
    double length = 1.0;
    for (auto change : { VopaTypes::change_add, VopaTypes::change_remove, VopaTypes::change_append,
                         VopaTypes::change_other })
    {
        reset();
        // View 0 takes the lengths 2, 3, 4 and 5 in turn while the others stay at 1. It is always
        // the longest, so the range has to follow it after every kind of change.
        view (0)->length = ++length;
        container->objectChanged (0, change);
        EXPECT_EQ (container->getRangeMax(), length);
        EXPECT_EQ (changesOf (0), (std::vector<VopaTypes::change_type> { change }));
        EXPECT_TRUE (changesOf (1).empty());
        EXPECT_TRUE (changesOf (2).empty());
    }

    // Any view: every shown view hears of it.
    reset();
    container->objectChanged (-1, VopaTypes::change_other);
    EXPECT_EQ (changesOf (0), (std::vector<VopaTypes::change_type> { VopaTypes::change_other }));
    EXPECT_TRUE (changesOf (1).empty());
    EXPECT_EQ (changesOf (2), (std::vector<VopaTypes::change_type> { VopaTypes::change_other }));

    // A view that is not shown: nothing at all. An index past the end: the last view.
    reset();
    container->objectChanged (1, VopaTypes::change_other);
    EXPECT_TRUE (changesOf (1).empty());
    container->objectChanged (99, VopaTypes::change_append);
    EXPECT_EQ (changesOf (2), (std::vector<VopaTypes::change_type> { VopaTypes::change_append }));

    // A replaced object: the container is brought up to date, the domain fitted to the content again.
    reset();
    view (0)->length = 9.0;
    container->objectChanged (0, VopaTypes::change_replace);
    // Guards the [0] below, which would read past the end of an empty list.
    ASSERT_FALSE (changesOf (0).empty());
    // Only the first entry is fixed; bringing the container up to date may tell the view more
    // afterwards.
    EXPECT_EQ (changesOf (0)[0], VopaTypes::change_replace);
    EXPECT_EQ (listener.domainChanges, (std::vector<std::pair<double, double>> { { 0.0, 9.0 } }));
}

// Neither a valid-looking index nor -1 may reach for a view when the list is empty, and the range
// keeps its starting value of 1.
TEST_F (Core, ADataChangeWithoutViewsDoesNothing)
{
    container->objectChanged (0, VopaTypes::change_other);
    container->objectChanged (-1, VopaTypes::change_replace);
    EXPECT_FALSE (container->hasEditors());
    EXPECT_EQ (container->getRangeMax(), 1.0);
}

TEST_F (Core, RefreshMarksTheShownViewsAndTellsTheChrome)
{
    struct Counting : EditorContainerListener
    {
        int changes = 0;
        bool noRepaint = false;
        void containerChanged() override { ++changes; }
        void containerNoRepaint (bool flag) override { noRepaint = flag; }
    } counting;
    container->addEditorContainerListener (&counting);

    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    view (1)->setHideWhenNotForemost (true);
    // New views can start out dirty. Their flags are cleared so that a dirty background below can
    // come only from the refresh.
    for (int i = 0; i < 2; ++i)
        testkit::forgetDirtyPictures (*view (i));
    // The listener was added before create(), so its count already includes changes from building
    // the views.
    counting.changes = 0;

    container->containerRefresh (-1, true, false);
    EXPECT_TRUE (view (0)->isBackgroundDirty());
    EXPECT_FALSE (view (1)->isBackgroundDirty()); // hidden when not foremost
    EXPECT_EQ (counting.changes, 1);

    container->containerRefresh (7, true, true); // no such view: still a refresh of the container
    EXPECT_EQ (counting.changes, 2);

    // Setting the field tells nobody; the call below passes its current value to the listeners.
    container->noRepaint = true;
    container->notifyEditorContainerListenersNoRepaint();
    EXPECT_TRUE (counting.noRepaint);
}

TEST_F (Core, ViewQueriesOutsideTheListAnswerSafely)
{
    create (VopaTypes::layout_superposed, { superposed });
    view (0)->foregroundColour = juce::Colours::orange;
    EXPECT_EQ (container->getViewForegroundColor (0), juce::Colours::orange);
    // The default colours win over the view's own: the same orange view now answers black, as an
    // index without a view does.
    view (0)->useDefaultColours = true;
    EXPECT_EQ (container->getViewForegroundColor (0), juce::Colours::black);
    EXPECT_EQ (container->getViewForegroundColor (1), juce::Colours::black);
    EXPECT_EQ (container->getViewForegroundColor (-1), juce::Colours::black);
    EXPECT_TRUE (container->isViewVisible (0));
    EXPECT_FALSE (container->isViewVisible (1));
    EXPECT_EQ (container->getEditorObject (3), nullptr);
    EXPECT_EQ (container->getIndexOfView (nullptr), -1);
    // The range ruler is a real component of the container but not a view, so it gets -1 just like
    // null.
    EXPECT_EQ (container->getIndexOfView (container->getRangeRuler()), -1);
}

// The replacement is not in the container's list. Once set it belongs to view 1, so it has to
// disappear along with that view.
TEST_F (Core, TheContainerDeletesItsViewsAndTheirReplacements)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    auto* replacement = makeView ("kept");
    view (1)->setReplacement (replacement, "kept");
    // Two listed views and one replacement. The exact count also relies on earlier tests having
    // left no live view behind.
    EXPECT_EQ (TestView::live().size(), 3u);
    // Deleted here rather than by the fixture, so the live set can still be read; the fixture's
    // own reset then finds nothing to delete.
    container.reset();
    EXPECT_TRUE (TestView::live().empty());
}
