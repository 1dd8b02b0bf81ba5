// Where resized() puts the chrome and the views, in every layout and both orientations.
#include "ContainerFixture.h"

using namespace containertest;

namespace
{
using Geometry = ContainerFixture;
using R = juce::Rectangle<int>;

// The horizontal frame's rectangle as it lands in a vertical container `width` wide.
R turned (R frame, int width)
{
    // A quarter turn clockwise, so the frame's top edge becomes the right edge. With a width of
    // 200 the bar { 0, 62, 300, 2 } lands at x = 200 - 62 - 2 = 136, y = 0, and is 2 wide and 300
    // high.
    return { width - frame.getY() - frame.getHeight(), frame.getX(), frame.getHeight(), frame.getWidth() };
}
} // namespace

// The 200 pixels across lose 10 to the scrollbar and 2 to each of the two bars, which leaves 186 /
// 3 = 62 per view. One table serves both orientations because the expected rectangles are turned,
// not listed twice.
TEST_F (Geometry, ThreeJuxtaposedViewsWithOnlyTheScrollbarInBothOrientations)
{
    // In the horizontal frame, 300 along the domain and 200 across.
    const R views[] = { { 0, 0, 300, 62 }, { 0, 64, 300, 62 }, { 0, 128, 300, 62 } };
    const R bars[] = { { 0, 62, 300, 2 }, { 0, 126, 300, 2 } };
    const R scrollbar { 0, 190, 300, 10 };

    for (bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        scrollbarOnly();
        container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        // Width and height trade places with the orientation, so the domain keeps 300 pixels and
        // the other direction 200.
        create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed }, vertical ? 200 : 300,
                vertical ? 300 : 200);
        auto place = [vertical] (R frame) { return vertical ? turned (frame, 200) : frame; };

        for (int i = 0; i < 3; ++i)
        {
            // The split sizes are fractions of the full 200 pixels, scrollbar and bars included,
            // so the three add up to 0.93 and not to 1.
            EXPECT_FLOAT_EQ (container->getSplitSizes()[i], 62.0f / 200.0f);
            EXPECT_EQ (view (i)->getBounds(), place (views[i])) << i;
        }
        // Three views have two bars between them; the loop below indexes that many and must not
        // run if there are fewer.
        ASSERT_EQ (container->getSplitBars().size(), 2);
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ (container->getSplitBars()[b]->getBounds(), place (bars[b])) << b;
        EXPECT_EQ (container->getDomainScrollbar()->getBounds(), place (scrollbar));
    }
}

TEST_F (Geometry, ChromeStripsAlongTheEdges)
{
    struct Case
    {
        const char* what;
        std::function<void (EditorContainer&)> set;
        R toolbar, rangeRuler, domainRuler, scrollbar, views;
    };
    // An empty rectangle marks the cases with the domain ruler switched off, whose bounds are then
    // not compared.
    const R none;
    // All rectangles are in the horizontal frame of 300 by 200. In the first case the range ruler
    // takes the left 30 pixels over the whole height, the toolbar starts beside it at 170, and the
    // scrollbar of 10 above that leaves 160 for the views.
    const Case cases[] = {
        { "toolbar at the bottom beside the range ruler",
          [] (EditorContainer& c) { c.domainRulerVisible = false; },
          { 30, 170, 270, 30 }, { 0, 0, 30, 200 }, none, { 30, 160, 270, 10 }, { 30, 0, 270, 160 } },
        { "a folded toolbar takes 5 pixels",
          [] (EditorContainer& c)
          {
              c.domainRulerVisible = false;
              // Folding takes both this mode and the retracted flag. The toolbar shrinks from 30
              // to 5 pixels, and the views gain those 25, growing from 160 to 185.
              c.toolbarVisibility = VopaTypes::toolbar_retractable;
              c.toolbarRetracted = true;
          },
          { 30, 195, 270, 5 }, { 0, 0, 30, 200 }, none, { 30, 185, 270, 10 }, { 30, 0, 270, 185 } },
        { "toolbar on top, domain ruler at the bottom above the scrollbar",
          [] (EditorContainer& c)
          {
              // From top to bottom the strips add up to the full height: toolbar 30, views 145,
              // domain ruler 15, scrollbar 10.
              c.toolbarPosition = VopaTypes::position_top;
              c.domainRulerOnTop = false;
          },
          { 30, 0, 270, 30 }, { 0, 0, 30, 200 }, { 30, 175, 270, 15 }, { 30, 190, 270, 10 }, { 30, 30, 270, 145 } },
        { "toolbar at the left runs the whole height, the ruler right of it",
          [] (EditorContainer& c) { c.toolbarPosition = VopaTypes::position_left; },
          { 0, 0, 30, 200 }, { 30, 0, 30, 200 }, { 60, 0, 240, 15 }, { 60, 190, 240, 10 }, { 60, 15, 240, 175 } },
        { "index chooser at the top, toolbar at the right",
          [] (EditorContainer& c)
          {
              // The chooser takes 15 pixels across the whole width before anything else is placed,
              // so toolbar and range ruler both start at y = 15 and are 185 high.
              c.indexChooserVisible = true;
              c.indexChooserPosition = VopaTypes::position_top;
              c.toolbarPosition = VopaTypes::position_right;
          },
          { 270, 15, 30, 185 }, { 0, 15, 30, 185 }, { 30, 15, 240, 15 }, { 30, 190, 240, 10 }, { 30, 30, 240, 160 } },
        { "index chooser at the bottom below the toolbar",
          [] (EditorContainer& c) { c.indexChooserVisible = true; },
          { 30, 155, 270, 30 }, { 0, 0, 30, 185 }, { 30, 0, 270, 15 }, { 30, 145, 270, 10 }, { 30, 15, 270, 130 } },
    };

    for (bool vertical : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.what) + (vertical ? ", vertical" : ""));
            // The settings are plain fields that would carry over into the next case, hence a new
            // container each time.
            container = std::make_unique<EditorContainer> (&listener);
            // Applied before create(), so that the layout made there already sees the settings.
            c.set (*container);
            container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
            create (VopaTypes::layout_superposed, { superposed }, vertical ? 200 : 300, vertical ? 300 : 200);
            auto place = [vertical] (R frame) { return vertical ? turned (frame, 200) : frame; };

            EXPECT_EQ (container->getToolbar()->getBounds(), place (c.toolbar));
            EXPECT_EQ (container->getRangeRuler()->getBounds(), place (c.rangeRuler));
            if (! c.domainRuler.isEmpty())
            {
                EXPECT_EQ (container->getDomainRuler()->getBounds(), place (c.domainRuler));
            }
            EXPECT_EQ (container->getDomainScrollbar()->getBounds(), place (c.scrollbar));
            EXPECT_EQ (container->getTabbedContainer()->getBounds(), place (c.views));
            if (container->indexChooserVisible)
            {
                // The chooser belongs to the container itself and not to the tabs, wherever it is
                // placed.
                EXPECT_EQ (container->getIndexChooser()->getParentComponent(), container.get());
            }
        }
}

TEST_F (Geometry, TheVerticalExampleOfTheToolbarAndTheRangeRuler)
{
    container->domainRulerVisible = false;
    container->domainScrollbarVisible = false;
    container->setOrientation (VopaTypes::orientation_vertical);
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed }, 200, 300);
    // In the horizontal frame this toolbar is { 30, 170, 270, 30 }. Turned, its x is 200 - 170 -
    // 30 = 0 and its y is 30, so it stands at the left below the range ruler.
    EXPECT_EQ (container->getToolbar()->getBounds(), R (0, 30, 30, 270));
    EXPECT_EQ (container->getRangeRuler()->getBounds(), R (0, 0, 200, 30));
    // The first view at the right edge, the next one left of it.
    EXPECT_EQ (view (0)->getRight(), 200);
    // Strictly less, because the split bar lies between the two views.
    EXPECT_LT (view (1)->getRight(), view (0)->getX());
    // The last view reaches down to the toolbar's 30 pixels, leaving no unused strip.
    EXPECT_EQ (view (1)->getX(), 30);
}

TEST_F (Geometry, TheMixedJuxtaposedRowStartsWithTheTabs)
{
    scrollbarOnly();
    container->tabsVisible = false;
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, superposed });
    // With superposed views alone the tabs are the whole row: no bars, and 200 less the
    // scrollbar's 10.
    EXPECT_EQ (container->getTabbedContainer()->getBounds(), R (0, 0, 300, 190));

    create (VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, superposed, juxtaposed });
    // Four slots' worth of room less two bars: (200 - 4 - 10) / 3 = 62 each.
    EXPECT_EQ (container->getTabbedContainer()->getBounds(), R (0, 0, 300, 62));
    // The juxtaposed views were passed second and fourth but are found at indices 2 and 3, behind
    // the superposed ones. Code that keeps an index across create() must not assume the order in
    // which the groups were given.
    EXPECT_EQ (view (2)->getBounds(), R (0, 64, 300, 62));
    EXPECT_EQ (view (3)->getBounds(), R (0, 128, 300, 62));
    ASSERT_EQ (container->getSplitBars().size(), 2);
    // The first bar divides the tabs from the first juxtaposed view, so the tabbed container takes
    // the part of a row member here.
    EXPECT_EQ (container->getSplitBars()[0]->getComponentBefore(), container->getTabbedContainer());
    EXPECT_EQ (container->getSplitBars()[0]->getBounds(), R (0, 62, 300, 2));
    EXPECT_EQ (container->getSplitBars()[1]->getBounds(), R (0, 126, 300, 2));
}

TEST_F (Geometry, TheMixedSuperposedRowLiesInsideItsTab)
{
    scrollbarOnly();
    for (bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        create (VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed }, vertical ? 200 : 300,
                vertical ? 300 : 200);
        auto* group = container->getJuxtaposedGroup();
        auto place = [vertical] (R frame, int width) { return vertical ? turned (frame, width) : frame; };

        // The tab bar takes 20 of the 190: (200 - 2 - 10 - 20) / 2 = 84 for each view.
        EXPECT_EQ (container->getTabbedContainer()->getBounds(), place ({ 0, 0, 300, 190 }, 200));
        // The area is compared because width and height trade places when turned. Its 170 is the
        // 190 of the tabbed container less the tab bar's 20.
        EXPECT_EQ (group->getBounds().getWidth() * group->getBounds().getHeight(), 300 * 170);
        // The views and the bar are children of the group, so they are turned within its width.
        // With a width of 170, view 1 lands at x = 170 - 84 = 86 and view 2 at x = 0.
        const int w = group->getWidth();
        EXPECT_EQ (view (1)->getBounds(), place ({ 0, 0, 300, 84 }, w));
        EXPECT_EQ (view (2)->getBounds(), place ({ 0, 86, 300, 84 }, w));
        ASSERT_EQ (container->getSplitBars().size(), 1);
        EXPECT_EQ (container->getSplitBars()[0]->getParentComponent(), group);
        EXPECT_EQ (container->getSplitBars()[0]->getBounds(), place ({ 0, 84, 300, 2 }, w));
    }
}

TEST_F (Geometry, AHiddenViewWithoutPlaceholderTakesNoRoomAndNoGap)
{
    scrollbarOnly();
    container->usePlaceholders = false;
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    container->setViewVisible (1, 0);
    // The hidden view takes one of the two bars with it, so the remaining neighbours are a single
    // gap of 2 pixels apart.
    EXPECT_EQ (container->getSplitBars().size(), 1);
    EXPECT_EQ (view (1)->getHeight(), 0);
    EXPECT_EQ (view (2)->getY(), view (0)->getBottom() + 2);
    EXPECT_EQ (container->getSplitBars()[0]->getY(), view (0)->getBottom());

    // With placeholders the hidden view keeps a bar of 10 pixels, its placeholder filling it.
    container->usePlaceholders = true;
    // Shown and hidden once more, so that the hiding takes place with the new placeholder setting.
    container->setViewVisible (1, 1);
    container->setViewVisible (1, 0);
    EXPECT_EQ (view (1)->getHeight(), 10);
    EXPECT_EQ (view (1)->placeholder->getParentComponent(), view (1));
    // Relative to the view, so the origin is 0, 0 although the view itself lies further down.
    EXPECT_EQ (view (1)->placeholder->getBounds(), R (0, 0, 300, 10));
}

TEST_F (Geometry, OnlyHorizontalViewsHearOfANewHeight)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    for (bool vertical : { false, true })
    {
        container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        // Creating the views and turning the container may already have logged changes, which must
        // not count here.
        view (0)->changes.clear();
        container->setSize (400, 320);
        // The width is the same in both calls, so this one alters nothing but the height. A
        // vertical view has its value axis along the width and has no use for it.
        container->setSize (400, 260);
        // The expected answer flips with the orientation: an empty log when vertical, at least one
        // entry when horizontal.
        EXPECT_EQ (view (0)->changes.empty(), vertical);
        if (! vertical)
        {
            EXPECT_TRUE (view (0)->hasLayoutChanged());
        }
    }
}
