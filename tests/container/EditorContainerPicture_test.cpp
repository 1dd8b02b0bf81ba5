// Pictures of a container with three views in each layout and both orientations, checked at chosen
// pixels: each shown view's colour where the layout put it, and its value strip beside it on the ruler.
#include "ContainerFixture.h"
#include "kit/TestKit.h"

using namespace containertest;

namespace
{
using Picture = ContainerFixture;

struct Case
{
    VopaTypes::layout_type layout;
    bool vertical;
    juce::StringArray groups;
    /** The tab made current before the picture is taken, -1 to keep the first. */
    int tab;
    /** The views expected in the picture, by list index. */
    std::vector<int> shown;
};
} // namespace

TEST_F (Picture, ThreeViewsInEveryLayout)
{
    const Case cases[] = {
        { VopaTypes::layout_superposed, false, { superposed, superposed, superposed }, 1, { 1 } },
        { VopaTypes::layout_juxtaposed, false, { juxtaposed, juxtaposed, juxtaposed }, -1, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_juxtaposed, false, { superposed, juxtaposed, juxtaposed }, -1, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_superposed, false, { superposed, juxtaposed, juxtaposed }, 1, { 1, 2 } },
        { VopaTypes::layout_superposed, true, { superposed, superposed, superposed }, 2, { 2 } },
        { VopaTypes::layout_juxtaposed, true, { juxtaposed, juxtaposed, juxtaposed }, -1, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_juxtaposed, true, { superposed, juxtaposed, juxtaposed }, -1, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_superposed, true, { superposed, juxtaposed, juxtaposed }, 1, { 1, 2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (layoutName (c.layout) + (c.vertical ? ", vertical" : ""));
        container = std::make_unique<EditorContainer> (&listener);
        container->setOrientation (c.vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        container->setColorShades (juce::Colour (0xfff0f0f0));
        create (c.layout, c.groups, c.vertical ? 240 : 360, c.vertical ? 360 : 240);
        if (c.tab >= 0)
            container->getTabbedContainer()->setCurrentTabIndex (c.tab);

        const auto image = testkit::paintToImage (*container);
        const auto ruler = container->getRangeRuler()->getBounds();
        for (int i : c.shown)
        {
            auto* v = view (i);
            const auto centre = container->getLocalArea (v, v->getLocalBounds()).getCentre();
            EXPECT_EQ (image.getPixelAt (centre.x, centre.y), v->colour) << "view " << i;

            // The view's strip lies beside it on the range ruler.
            const auto beside = c.vertical ? juce::Point<int> (centre.x, ruler.getY() + ruler.getHeight() / 2)
                                           : juce::Point<int> (ruler.getX() + ruler.getWidth() / 2, centre.y);
            EXPECT_EQ (image.getPixelAt (beside.x, beside.y), v->colour.darker (0.5f)) << "strip of view " << i;
        }

        // The tab bar is drawn where there are tabs.
        if (auto* tabs = container->getTabbedContainer(); tabs != nullptr && tabs->getParentComponent() != nullptr)
        {
            const auto bar = container->getLocalArea (&tabs->getTabbedButtonBar(),
                                                      tabs->getTabbedButtonBar().getLocalBounds());
            EXPECT_GT (testkit::countPixelsDifferentFrom (image, bar, container->getBackgroundColor()), 50);
        }
    }
}

TEST_F (Picture, AnOpaqueBackgroundPaintsEveryPixelInEveryLayout)
{
    // The box does not clear its picture under an opaque container, and the container leaves the tabs'
    // content area to the tabbed container: stale pixels must not show anywhere, under translucent
    // views least of all.
    const VopaTypes::layout_type layouts[] = { VopaTypes::layout_superposed, VopaTypes::layout_juxtaposed,
                                               VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed };
    for (const bool vertical : { false, true })
        for (const auto layout : layouts)
        {
            SCOPED_TRACE (layoutName (layout) + (vertical ? ", vertical" : ""));
            container = std::make_unique<EditorContainer> (&listener);
            container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
            container->setColorShades (juce::Colour (0xfff0f0f0));
            create (layout, { superposed, juxtaposed, juxtaposed }, vertical ? 240 : 360, vertical ? 360 : 240);
            for (int i = 0; i < container->getNumViews(); ++i)
                view (i)->colour = view (i)->colour.withAlpha (0.5f);

            ASSERT_TRUE (container->isOpaque());
            EXPECT_TRUE (testkit::sameBytes (testkit::paintToImage (*container, juce::Colours::magenta),
                                             testkit::paintToImage (*container)));
        }

    // A translucent background leaves the clearing to the box.
    container->setColorShades (juce::Colour (0x80f0f0f0));
    EXPECT_FALSE (container->isOpaque());
    container->setTabsBarBackgroundColor (juce::Colours::white);
    EXPECT_TRUE (container->isOpaque());
}
