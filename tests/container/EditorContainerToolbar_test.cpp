// The toolbar in a real container: tool choice with a click, the hover between views and the toolbar
// with the results the host gets, folding, and the strip in the picture.
#include "InputFixture.h"
#include "kit/TestKit.h"

using namespace containertest;

namespace
{
struct ContainerToolbar : InputFixture
{
    /** One view with the toolbar along the bottom, 30 pixels thick. */
    void createWithToolbar (VopaTypes::toolbar_visibility visibility = VopaTypes::toolbar_visible, bool vertical = false)
    {
        if (vertical)
            container->setOrientation (VopaTypes::orientation_vertical);
        create (1, VopaTypes::layout_superposed, vertical ? 150 : 200, vertical ? 200 : 150);
        container->toolbarVisibility = visibility;
        container->toolbarRetracted = visibility == VopaTypes::toolbar_retractable;
        container->resized();
    }

    EditorToolbar& toolbar() { return *container->getToolbar(); }

    /** The middle of tool k's icon, in the container. */
    juce::Point<int> toolAt (int k)
    {
        const auto strip = toolbar().getBounds();
        return container->isVertical() ? juce::Point<int> (strip.getX() + 15, strip.getY() + 3 + 25 * k + 12)
                                       : juce::Point<int> (strip.getX() + 3 + 25 * k + 12, strip.getY() + 15);
    }
};
} // namespace

TEST_F (ContainerToolbar, AClickOnAToolMakesItCurrent)
{
    createWithToolbar();
    auto& k = *container;
    ASSERT_EQ (toolbar().getBounds(), juce::Rectangle<int> (0, 120, 200, 30));

    const auto draw = toolAt (1);
    EXPECT_EQ (k.setMouseMove (draw.x, draw.y, mods()), 1) << "entering the toolbar";
    EXPECT_EQ (k.setMouseMove (draw.x + 1, draw.y, mods()), 0) << "the same icon";
    EXPECT_EQ (k.setMouseDown (draw.x, draw.y, mods()), 1);
    EXPECT_EQ (k.getCurrentToolName(), VopaTypes::tool_draw);
    EXPECT_EQ (takeLog(), "-1 tool");
    EXPECT_EQ (k.setMouseUp (draw.x, draw.y, mods()), 1);

    // The tooltip names it, over the views.
    auto* tip = &toolbar().getTooltipComponent();
    EXPECT_TRUE (tip->isVisible());
    EXPECT_EQ (tip->text, "draw");
    EXPECT_EQ (tip->getParentComponent(), &k);
    EXPECT_EQ (tip->getBottom(), 120);

    // The toolbar shows the interfaces of the current view (the test views list none).
    EXPECT_EQ (toolbar().getShownEditor(), view (0));
}

TEST_F (ContainerToolbar, MovingBetweenAViewAndTheToolbar)
{
    createWithToolbar();
    auto& k = *container;
    view (0)->positionChanges = true;
    k.setTool (VopaTypes::tool_draw);

    EXPECT_EQ (k.setMouseMove (50, 60, mods()), 1);
    takeLog();
    view (0)->calls.clear();

    // Onto the toolbar: it is entered and moved over, then the tool hears the view's exit, with the
    // pointer in the view's coordinates, and its result is the host's.
    const auto edit = toolAt (0);
    EXPECT_EQ (k.setMouseMove (edit.x, edit.y, mods()), 1);
    EXPECT_EQ (view (0)->calls.joinIntoString (" | "), "changePosition 15 115");
    EXPECT_EQ (toolbar().getHoveredIndex(), 0);
    view (0)->positionChanges = false;
    EXPECT_EQ (k.setMouseMove (edit.x, edit.y, mods()), 0);

    // Back onto the view: the toolbar forgets its icon.
    EXPECT_EQ (k.setMouseMove (50, 60, mods()), 1);
    EXPECT_EQ (toolbar().getHoveredIndex(), -1);
    EXPECT_FALSE (toolbar().getTooltipComponent().isVisible());
    EXPECT_EQ (k.setMouseMove (51, 60, mods()), 0);

    // The host's exit from the toolbar is feedback.
    k.setMouseMove (edit.x, edit.y, mods());
    EXPECT_EQ (k.setMouseExit (-1, -1, mods()), 1);
}

TEST_F (ContainerToolbar, ARetractableToolbarUnfoldsAndFolds)
{
    createWithToolbar (VopaTypes::toolbar_retractable);
    auto& k = *container;
    ASSERT_EQ (toolbar().getHeight(), 5);
    const auto strip = toolbar().getBounds();

    EXPECT_EQ (k.setMouseMove (strip.getCentreX(), strip.getCentreY(), mods()), 1);
    EXPECT_FALSE (k.isToolbarRetracted());
    EXPECT_EQ (toolbar().getHeight(), 30);

    // Back on the view: it folds, and the host redraws although the tool saw nothing to show.
    EXPECT_EQ (k.setMouseMove (50, 40, mods()), 1);
    EXPECT_TRUE (k.isToolbarRetracted());
    EXPECT_EQ (toolbar().getHeight(), 5);
}

TEST_F (ContainerToolbar, TheStripInThePicture)
{
    for (const bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        container = std::make_unique<EditorContainer> (&listener);
        createWithToolbar (VopaTypes::toolbar_visible, vertical);
        auto& k = *container;
        k.setTool (VopaTypes::tool_region);
        const auto image = testkit::paintToImage (k, juce::Colours::white);
        const auto strip = toolbar().getBounds();

        // Every tool's icon has drawn something; the current one is lit.
        for (int t = 0; t < 6; ++t)
        {
            const auto at = toolAt (t);
            const auto square = juce::Rectangle<int> (at.x - 11, at.y - 11, 22, 22);
            EXPECT_GT (testkit::countPixelsDifferentFrom (image, square, image.getPixelAt (at.x - 12, at.y - 12), 60), 20)
                << "tool " << t;
        }
        // The strip's outline and the view beside it.
        EXPECT_EQ (image.getPixelAt (strip.getX(), strip.getCentreY()), juce::Colours::grey);
        const auto viewCentre = k.getLocalArea (view (0), view (0)->getLocalBounds()).getCentre();
        EXPECT_EQ (image.getPixelAt (viewCentre.x, viewCentre.y), juce::Colours::grey);
    }
}
