// The tabbed container: contents follow the current tab, the owner learns of a change once the new
// content is shown, marked contents are deleted with their tabs, and the content area's picture.
#include "ChromeDoubles.h"
#include "chrome/EditorTabbedContainer.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
// Builds the container at 200 x 100 against a fake owner that records its calls. The contents a, b
// and c belong to the fixture, so tests add them with the delete flag false.
struct TabbedFixture : ::testing::Test
{
    FakeContainer owner;
    RecordingListener listener;
    std::unique_ptr<EditorTabbedContainer> tabs;
    juce::Component a, b, c;

    void SetUp() override
    {
        owner.listener = &listener;
        owner.viewVisible = { true, true, true };
        tabs = std::make_unique<EditorTabbedContainer> (&owner, EditorTabbedButtonBar::TabsAtTop);
        tabs->setSize (200, 100);
    }

    // Members are destroyed in reverse order, so a, b and c would go before tabs. Resetting here
    // lets the container detach its contents while they still exist.
    void TearDown() override { tabs.reset(); }

    static bool shows (juce::Component& container, juce::Component& content)
    {
        return content.getParentComponent() == &container && content.isVisible();
    }
};
} // namespace

TEST_F (TabbedFixture, FirstTabShowsItsContentBeforeTheOwnerHears)
{
    bool shownWhenTold = false;
    // Runs inside addTab(), at the moment the owner is told, so it catches a notification sent
    // before the content was swapped in. A check after addTab() returns could not see that order.
    owner.onCurrentTabChanged = [&] { shownWhenTold = tabs->getShownContent() == &a && shows (*tabs, a); };

    tabs->addTab ("a", juce::Colours::red, &a, false, -1);
    EXPECT_EQ (owner.currentTabCalls, (std::vector<int> { 0 }));
    EXPECT_TRUE (shownWhenTold);
    EXPECT_TRUE (tabs->isSelected (&a));
    // The bar takes the top 30 of 100 pixels, leaving 200 x 70. One pixel goes at the left, right
    // and bottom: 200 - 2 = 198 wide, 70 - 1 = 69 high.
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (1, 30, 198, 69));   // outline 1 on three sides

    tabs->addTab ("b", juce::Colours::green, &b, false, -1);
    tabs->addTab ("c", juce::Colours::blue, &c, false, 1);               // inserted between
    EXPECT_EQ (tabs->getTabNames(), juce::StringArray ({ "a", "c", "b" }));
    EXPECT_EQ (tabs->getIndexOfTabContentComponent (&b), 2);
    EXPECT_EQ (tabs->getIndexOfTabContentComponent (nullptr), -1);
    EXPECT_EQ (b.getParentComponent(), nullptr);                          // only the current one is a child

    tabs->setCurrentTabIndex (2);
    EXPECT_TRUE (shows (*tabs, b));
    EXPECT_EQ (a.getParentComponent(), nullptr);
    EXPECT_EQ (owner.currentTabCalls.back(), 2);
    EXPECT_EQ (tabs->getCurrentTabName(), "b");
}

TEST_F (TabbedFixture, RemovedContentIsDeletedOnlyWhenMarked)
{
    // The true flag below hands ownership to the container. The SafePointer turns null on
    // deletion, so the test can see it without touching freed memory.
    auto* owned = new juce::Component();
    juce::Component::SafePointer<juce::Component> ownedWatch (owned);

    tabs->addTab ("a", juce::Colours::red, &a, false, -1);
    tabs->addTab ("owned", juce::Colours::green, owned, true, -1);
    tabs->addTab ("c", juce::Colours::blue, &c, false, -1);

    tabs->removeTab (0);                        // shown and unmarked: hidden and detached, not deleted
    EXPECT_EQ (a.getParentComponent(), nullptr);
    EXPECT_TRUE (shows (*tabs, *owned));        // the follower took the index

    tabs->removeTab (0);
    EXPECT_EQ (ownedWatch, nullptr);
    EXPECT_TRUE (shows (*tabs, c));

    tabs->removeTab (7);                        // past the contents: the bar ignores it too
    EXPECT_EQ (tabs->getNumTabs(), 1);
}

TEST_F (TabbedFixture, ClearingDeletesMarkedContentsAndDetachesTheRest)
{
    auto* owned = new juce::Component();
    juce::Component::SafePointer<juce::Component> ownedWatch (owned);
    tabs->addTab ("owned", juce::Colours::green, owned, true, -1);
    tabs->addTab ("a", juce::Colours::red, &a, false, -1);
    // Now the marked content is the hidden one and the unmarked a is on show, so clearing has to
    // delete a component without a parent and detach one that has it.
    tabs->setCurrentTabIndex (1);

    tabs->clearTabs();
    EXPECT_EQ (ownedWatch, nullptr);
    EXPECT_EQ (a.getParentComponent(), nullptr);
    EXPECT_EQ (tabs->getNumTabs(), 0);
    EXPECT_EQ (tabs->getCurrentTabIndex(), -1);
    EXPECT_EQ (tabs->getTabContentComponent (0), nullptr);
}

TEST_F (TabbedFixture, EmptyNameAddsNeitherTabNorContent)
{
    tabs->addTab ("", juce::Colours::red, &a, false, -1);
    tabs->addTab ("b", juce::Colours::red, &b, false, -1);
    // Had the rejected tab still stored its content, a would sit at index 0 and b would be one off
    // from its tab.
    EXPECT_EQ (tabs->getTabContentComponent (0), &b);
    EXPECT_TRUE (shows (*tabs, b));
}

TEST_F (TabbedFixture, ContentAreaIsFilledWithTheTabColourAndOutlinedOnThreeSides)
{
    tabs->addTab ("none", juce::Colours::orange, nullptr, false, -1);   // a null content: just the fill
    tabs->setOutline (juce::Colours::black, 1);
    // White is neither the fill nor the outline colour, so a pixel left unpainted cannot pass for
    // either.
    auto image = testkit::paintToImage (*tabs, juce::Colours::white);

    EXPECT_EQ (image.getPixelAt (100, 60), juce::Colours::orange);
    EXPECT_EQ (image.getPixelAt (0, 60), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (199, 60), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (100, 99), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (100, 30), juce::Colours::orange);      // the side along the bar is clipped

    // Given -1, the new colour is expected on the current tab 0. The outline goes too, so the edge
    // pixel at x = 0, black before, now shows the fill, and the owner gets a single call with 0
    // and 1.0f.
    tabs->backgroundChanged (-1, juce::Colours::purple);
    EXPECT_EQ (tabs->getOutlineThickness(), 0);
    EXPECT_EQ (owner.opacityCalls, (std::vector<std::pair<int, float>> { { 0, 1.0f } }));
    auto after = testkit::paintToImage (*tabs, juce::Colours::white);
    EXPECT_EQ (after.getPixelAt (0, 60), juce::Colours::purple);
    EXPECT_EQ (tabs->getTabBackgroundColour (0), juce::Colours::purple);
}

TEST_F (TabbedFixture, BarSideAndDepthPlaceTheContent)
{
    tabs->addTab ("a", juce::Colours::red, &a, false, -1);
    tabs->setOrientation (EditorTabbedButtonBar::TabsAtRight);
    EXPECT_EQ (tabs->getTabbedButtonBar().getBounds(), juce::Rectangle<int> (170, 0, 30, 100));
    // The bar starts at 200 - 30 = 170. The outline now lies at the left, top and bottom: width
    // 170 - 1 = 169, height 100 - 2 = 98.
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (1, 1, 169, 98));

    tabs->setTabBarDepth (0);                     // hidden tabs
    tabs->setOutline (juce::Colours::grey, 0);
    tabs->resized();
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
}

TEST_F (TabbedFixture, OpaqueAreaIsTheContentAreaFilledWithAnOpaqueTabColour)
{
    // No tab: nothing is filled.
    EXPECT_TRUE (tabs->getOpaqueArea().isEmpty());

    // The expected area includes the outline: 200 x 70 beside a horizontal bar, 170 x 100 beside a
    // vertical one. An alpha of 0.99 already gives an empty area, because whatever lies behind
    // could show through.
    struct Case
    {
        EditorTabbedButtonBar::Orientation side;
        juce::Colour colour;
        juce::Rectangle<int> opaque;
    };
    const Case cases[] = {
        { EditorTabbedButtonBar::TabsAtTop, juce::Colours::red, { 0, 30, 200, 70 } },
        { EditorTabbedButtonBar::TabsAtBottom, juce::Colours::red, { 0, 0, 200, 70 } },
        { EditorTabbedButtonBar::TabsAtLeft, juce::Colours::red, { 30, 0, 170, 100 } },
        { EditorTabbedButtonBar::TabsAtRight, juce::Colours::red, { 0, 0, 170, 100 } },
        { EditorTabbedButtonBar::TabsAtTop, juce::Colours::red.withAlpha (0.99f), {} },
        { EditorTabbedButtonBar::TabsAtTop, juce::Colours::transparentBlack, {} },
    };
    tabs->addTab ("a", juce::Colours::red, &a, false, -1);
    for (const auto& c : cases)
    {
        tabs->setOrientation (c.side);
        tabs->setTabBackgroundColour (0, c.colour);
        EXPECT_EQ (tabs->getOpaqueArea(), c.opaque) << c.side << " " << c.colour.toString();

        // Every pixel of it is painted opaque (the fill, the outline over its edges).
        const auto image = testkit::paintToImage (*tabs, juce::Colours::magenta.withAlpha (0.5f));
        // The ground is half transparent, so a pixel the container leaves out stays non-opaque and
        // fails. For an empty area the loops do not run, and the comparison above is the whole
        // check.
        for (int y = c.opaque.getY(); y < c.opaque.getBottom(); ++y)
            for (int x = c.opaque.getX(); x < c.opaque.getRight(); ++x)
                ASSERT_TRUE (image.getPixelAt (x, y).isOpaque()) << x << ", " << y;
    }
}
