/*
 * Gives container tests a real EditorContainer, views that record what reaches them, and an audit
 * of where the listed views sit. A test fills the container with create(), acts on it, then reads
 * the views or the listener, which container and views share, or runs expectEveryViewPlacedOnce.
 * Views enter a static live set on construction and leave it on destruction, so a test can tell
 * which still exist. Views the container has let go of must be passed to giveBack, or nothing
 * deletes them.
 */
#pragma once
// A container with test views and the real chrome, and a check that every listed view has exactly one
// place in the current layout and nothing unlisted has one.
#include "container/EditorContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/StubEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace containertest
{
/** A view filled with one colour, with a strip of a darker one, that records what the container asks
    of it. Its content spans [start, start + length]. */
class TestView : public testkit::StubEditor
{
public:
    TestView (EditorContainer& c, testkit::RecordingEditorListener* l, const juce::String& name, juce::Colour fill,
              const juce::String& group)
        : StubEditor (nullptr, nullptr, l, &c), colour (fill)
    {
        typeName = name;
        mixedLayoutGroup = group;
        live().insert (this);
    }

    ~TestView() override { live().erase (this); }

    // The set belongs to the whole process, not to one fixture, so a view leaked by one test would
    // still be counted in the next.
    static std::set<TestView*>& live()
    {
        static std::set<TestView*> views;
        return views;
    }
    // Looks up the address without dereferencing it, so it can be asked about a view that has been
    // deleted.
    static bool isAlive (const void* view) { return live().count ((TestView*) view) > 0; }

    juce::Colour colour;
    double length = 1.0, start = 0.0;
    std::vector<VopaTypes::change_type> changes;
    int deselects = 0;

    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    void drawInfoBackground (juce::Graphics& g) override { g.fillAll (colour.darker (0.5f)); }
    void objectChanged (VopaTypes::change_type change) override { changes.push_back (change); }
    void editorDeselectAll() override { ++deselects; }
    // The container treats l as the upper end of the content and h as the lower one: length 40
    // with start -5 gives a domain from -5 to 40, 45 long.
    void initOriginalLength (bool, void*, double* l, double* h) override
    {
        *l = length;
        *h = start;
    }
};

const char* const superposed = "superposed";
const char* const juxtaposed = "juxtaposed";

struct ContainerFixture : ::testing::Test
{
    // Declared before the container, so it is destroyed after it and can still take reports while
    // the container is torn down.
    testkit::RecordingEditorListener listener;
    std::unique_ptr<EditorContainer> container;
    /** Views the container gave back (removed or replaced); deleted with the fixture. */
    std::vector<std::unique_ptr<VopaEditor>> givenBack;

    ContainerFixture() { container = std::make_unique<EditorContainer> (&listener); }

    // Members would otherwise go in reverse order, givenBack first. The explicit calls delete the
    // container and the views it still owns before the parked ones.
    ~ContainerFixture() override
    {
        container.reset();
        givenBack.clear();
    }

    // The caller holds a raw pointer until the view is handed to the container or to another view.
    // An override has to repeat the default arguments, since they are taken from the static type
    // of the call.
    virtual TestView* makeView (const juce::String& name, juce::Colour fill = juce::Colours::grey,
                                const juce::String& group = superposed)
    {
        return new TestView (*container, &listener, name, fill, group);
    }

    TestView* view (int index) { return dynamic_cast<TestView*> (container->getView (index)); }

    juce::StringArray viewNames()
    {
        juce::StringArray names;
        for (int i = 0; i < container->getNumViews(); ++i)
            names.add (container->getView (i)->getTypeName());
        return names;
    }

    juce::StringArray tabNames()
    {
        auto* tabs = container->getTabbedContainer();
        return tabs != nullptr ? tabs->getTabNames() : juce::StringArray();
    }

    /** Only the domain scrollbar around the views, as the geometry examples have it. */
    void scrollbarOnly()
    {
        container->rangeRulerVisible = false;
        container->domainRulerVisible = false;
        container->toolbarVisibility = VopaTypes::toolbar_invisible;
    }

    /** Views named a, b, c ... in the given groups, made in the layout by createMultiEditor. */
    void create (VopaTypes::layout_type layout, juce::StringArray groups, int w = 300, int h = 200)
    {
        // Clearing first lets one test call create() several times. Size and layout are set before
        // the views arrive, so createMultiEditor already works with the final ones.
        container->clearEditors (false);
        container->setSize (w, h);
        container->setLayout (layout, {});
        juce::Array<VopaEditor*> views;
        const juce::Colour fills[] = { juce::Colours::red, juce::Colours::green, juce::Colours::blue,
                                       juce::Colours::orange, juce::Colours::purple };
        // Group i goes to view i: index 2 gives a blue view named "c". The colours start again at
        // red with the sixth view.
        for (int i = 0; i < groups.size(); ++i)
            views.add (makeView (juce::String::charToString ((juce::juce_wchar) ('a' + i)), fills[i % 5], groups[i]));
        container->createMultiEditor (views);
    }

    /** Takes back a view the container no longer owns. */
    void giveBack (VopaEditor* v) { givenBack.emplace_back (v); }

    // Checks both directions: from the list to the one expected place, then from tabs, children
    // and split bars back to the list. A null view ends the audit at once but not the calling
    // test.
    void expectEveryViewPlacedOnce()
    {
        auto& c = *container;
        auto* tabs = c.getTabbedContainer();
        auto* group = c.getJuxtaposedGroup();
        std::set<juce::Component*> listed;

        for (int i = 0; i < c.getNumViews(); ++i)
        {
            auto* v = c.getView (i);
            ASSERT_NE (v, nullptr);
            EXPECT_TRUE (listed.insert (v).second) << "listed twice: " << i;
            EXPECT_TRUE (TestView::isAlive (v)) << i;

            const int tab = tabs != nullptr ? tabs->getIndexOfTabContentComponent (v) : -1;
            const auto word = v->getMixedLayoutGroup();
            // The superposed layout gives every view a tab whatever its group; the mixed layouts
            // do so only for views whose group is "superposed".
            const bool tabbed = c.isLayoutSuperposed()
                                || ((c.isLayoutMixedJuxtaposed() || c.isLayoutMixedSuperposed()) && word == superposed);
            if (tabbed)
            {
                // Only the current tab's content is sure to be the tabbed container's child.
                EXPECT_GE (tab, 0) << "view " << i << " has no tab";
                EXPECT_TRUE (v->getParentComponent() == tabs || v->getParentComponent() == nullptr) << i;
                if (tab == tabs->getCurrentTabIndex())
                {
                    EXPECT_EQ (v->getParentComponent(), tabs) << i;
                }
                EXPECT_EQ (tabs->getParentComponent(), &c);
            }
            else
            {
                EXPECT_LT (tab, 0) << "view " << i << " has a tab";
                // A hidden juxtaposed view may be detached. In a mixed layout, a view whose group
                // is neither word is only required to have no tab.
                if (c.isLayoutJuxtaposed() || (c.isLayoutMixedJuxtaposed() && word == juxtaposed))
                {
                    EXPECT_TRUE (v->getParentComponent() == &c || (! v->isViewVisible() && v->getParentComponent() == nullptr)) << i;
                }
                else if (c.isLayoutMixedSuperposed() && word == juxtaposed)
                {
                    EXPECT_EQ (v->getParentComponent(), group) << i;
                    EXPECT_GE (tabs->getIndexOfTabContentComponent (group), 0);
                }
            }
        }

        if (tabs != nullptr)
            for (int t = 0; t < tabs->getNumTabs(); ++t)
            {
                auto* content = tabs->getTabContentComponent (t);
                // The null test matters because group can be null too: an empty tab would
                // otherwise match a missing group and pass.
                EXPECT_TRUE (listed.count (content) > 0 || (content != nullptr && content == group)) << "tab " << t;
            }

        for (auto* parent : { static_cast<juce::Component*> (&c), group, static_cast<juce::Component*> (tabs) })
        {
            if (parent == nullptr)
                continue;
            for (auto* child : parent->getChildren())
            {
                // Rulers, scrollbar and toolbar are children as well, so only editors are held
                // against the list.
                if (dynamic_cast<VopaEditor*> (child) != nullptr)
                {
                    EXPECT_GT (listed.count (child), 0u) << "an unlisted view is placed";
                }
            }
        }

        for (auto* bar : c.getSplitBars())
            for (auto* side : { bar->getComponentBefore(), bar->getComponentAfter() })
                EXPECT_TRUE (listed.count (side) > 0 || side == tabs) << "a split bar joins an unlisted component";

        // No foremost index the host was told of names no view.
        for (int reported : listener.viewIndexes)
            EXPECT_GE (reported, 0);
        for (auto& property : listener.properties)
            EXPECT_TRUE (property == "-1 foremost") << property;

        // An empty container also answers 0, so the index means a view only once the count is
        // known to be above zero.
        if (c.getNumViews() > 0)
        {
            EXPECT_TRUE (c.getForemost() >= 0 && c.getForemost() < c.getNumViews());
        }
        else
        {
            EXPECT_EQ (c.getForemost(), 0);
        }
    }
};

inline const VopaTypes::layout_type allLayouts[] = { VopaTypes::layout_superposed, VopaTypes::layout_juxtaposed,
                                                     VopaTypes::layout_mixed_juxtaposed,
                                                     VopaTypes::layout_mixed_superposed };

// The enum value is the index, so the names must stay in enum order, and a new layout needs its
// name here to keep the index inside the array.
inline std::string layoutName (VopaTypes::layout_type layout)
{
    const char* names[] = { "superposed", "juxtaposed", "mixed juxtaposed", "mixed superposed" };
    return names[(int) layout];
}
} // namespace containertest
