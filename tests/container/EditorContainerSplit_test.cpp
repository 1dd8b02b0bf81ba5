// Split sizes by ratios and by equal shares, and the split bars' drags with their 10-pixel floor and
// their "split" report.
#include "ContainerFixture.h"

#include <limits>

using namespace containertest;

namespace
{
using Split = ContainerFixture;

// Builds the event by hand, with both points relative to the bar. It counts as dragged as soon as
// the position differs from the point where the button went down.
juce::MouseEvent barEvent (EditorResizerBar& bar, juce::Point<int> position, juce::Point<int> down)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), {}, 1.0f, 0.0f,
                             0.0f, 0.0f, 0.0f, &bar, &bar, now, down.toFloat(), now, 1, position != down);
}

// Plays a whole drag as press, one move over the full distance, and release. Upright bars move
// along x and level ones along y; a negative distance goes left or up.
void drag (EditorResizerBar& bar, int distance, bool vertical)
{
    const juce::Point<int> down (1, 1);
    const auto to = vertical ? down + juce::Point<int> (distance, 0) : down + juce::Point<int> (0, distance);
    bar.mouseDown (barEvent (bar, down, down));
    bar.mouseDrag (barEvent (bar, to, down));
    bar.mouseUp (barEvent (bar, to, down));
}
} // namespace

TEST_F (Split, SizesByEqualSharesAndByRatios)
{
    struct Case
    {
        const char* what;
        juce::Array<float> ratios;
        bool placeholders;
        int hidden; // -1 for none
        std::vector<float> expected;
    };
    // Of 200 pixels the scrollbar takes 10, the two bars 4 and the hidden view's placeholder 10,
    // leaving 176. Ratios 1 and 2 split that into thirds, and dividing by 200 turns the pixels
    // into a share.
    const float third = 176.0f / 3.0f / 200.0f;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // With all three views shown, 200 - 10 - 4 = 186 pixels are shared: 62 each, or 0.31, and for
    // ratios 1 1 2 a quarter is 46.5, or 0.2325. Without a placeholder the hidden view's bar goes
    // too, so 200 - 10 - 2 = 188 pixels are left.
    const Case cases[] = {
        { "equal shares", {}, true, -1, { 0.31f, 0.31f, 0.31f } },
        { "ratios 1 1 2", { 1, 1, 2 }, true, -1, { 0.2325f, 0.2325f, 0.465f } },
        { "a hidden view keeps its placeholder", { 1, 1, 2 }, true, 1, { third, 0.05f, 2 * third } },
        { "a hidden view without placeholder", { 1, 1, 2 }, false, 1, { 188.0f / 3 / 200, 0.0f, 2 * 188.0f / 3 / 200 } },
        { "ratios that sum to nothing share equally", { 0, 0, 0 }, true, -1, { 0.31f, 0.31f, 0.31f } },
        { "too few ratios keep the sizes there are", { 5 }, true, -1, { 0.31f, 0.31f, 0.31f } },
        { "a negative ratio counts as 0", { -1, 1, 3 }, true, -1, { 0.0f, 0.2325f, 0.6975f } },
        { "a non-finite ratio counts as 0", { inf, 1, 3 }, true, -1, { 0.0f, 0.2325f, 0.6975f } },
        { "and a NaN", { nan, 1, 3 }, true, -1, { 0.0f, 0.2325f, 0.6975f } },
        { "no positive ratio shares equally", { -inf, -1, 0 }, true, -1, { 0.31f, 0.31f, 0.31f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        scrollbarOnly();
        // The container is kept from case to case, so this is set each time and before the views
        // are made.
        container->usePlaceholders = c.placeholders;
        create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
        // Hidden before the ratios are given, so they are shared out with the view already gone.
        // The placeholder's 10 of 200 pixels is the expected 0.05.
        if (c.hidden >= 0)
            container->setViewVisible (c.hidden, 0);
        container->setLayout (VopaTypes::layout_juxtaposed, c.ratios);

        const auto& sizes = container->getSplitSizes();
        ASSERT_EQ (sizes.size(), (int) c.expected.size());
        for (int i = 0; i < sizes.size(); ++i)
            EXPECT_NEAR (sizes[i], c.expected[(size_t) i], 1e-5) << i;
    }

    // Ratios 1 1 2 give views of 46, 46 and 93 pixels.
    EXPECT_EQ (view (0)->getHeight(), 62);
    container->setLayout (VopaTypes::layout_juxtaposed, { 1, 1, 2 });
    EXPECT_EQ (view (0)->getHeight(), 46);
    EXPECT_EQ (view (2)->getHeight(), 93);
}

TEST_F (Split, TheMixedRowCountsANegativeOrNonFiniteRatioAs0)
{
    // The tabbed slot first, then the two juxtaposed views.
    const float inf = std::numeric_limits<float>::infinity();
    for (const juce::Array<float>& ratios : { juce::Array<float> { -2, 1, 3 }, juce::Array<float> { inf, 1, 3 } })
    {
        scrollbarOnly();
        create (VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed });
        container->setLayout (VopaTypes::layout_mixed_juxtaposed, ratios);
        const auto& sizes = container->getSplitSizes();
        ASSERT_EQ (sizes.size(), 3);
        EXPECT_EQ (sizes[0], 0.0f);
        EXPECT_GT (sizes[1], 0.0f);
        // The first slot counts as 0, so the other two split the room 1 to 3 as if it had not been
        // named.
        EXPECT_FLOAT_EQ (sizes[2], 3 * sizes[1]);
    }
}

TEST_F (Split, RatiosGivenBeforeTheContainerHasASizeWaitForIt)
{
    scrollbarOnly();
    container->setLayout (VopaTypes::layout_juxtaposed, {});
    container->appendEditor (makeView ("a", juce::Colours::grey, juxtaposed), false);
    container->appendEditor (makeView ("b", juce::Colours::grey, juxtaposed), false);
    container->initJuxtaposedEditorsSizes ({ 1, 2 });
    // With no extent there is nothing to take shares of, so the ratios are only remembered until
    // the container gets its size.
    EXPECT_TRUE (container->getSplitSizes().isEmpty());

    container->setSize (300, 200);
    ASSERT_EQ (container->getSplitSizes().size(), 2);
    EXPECT_NEAR (container->getSplitSizes()[0], 188.0f / 3 / 200, 1e-6);
    EXPECT_NEAR (container->getSplitSizes()[1], 2 * 188.0f / 3 / 200, 1e-6);
}

TEST_F (Split, TheMixedRowSharesWithTheTabsSlot)
{
    scrollbarOnly();
    create (VopaTypes::layout_mixed_juxtaposed, { superposed, superposed, juxtaposed, juxtaposed, juxtaposed });
    // The two superposed views share one tabbed slot, which with the three juxtaposed ones makes
    // four.
    EXPECT_EQ (container->getSplitSizes().size(), 4);

    // Ratios name the tabs' slot first, then the juxtaposed views.
    container->setLayout (VopaTypes::layout_mixed_superposed, {});
    container->setLayout (VopaTypes::layout_mixed_juxtaposed, { 2, 1, 1, 0 });
    const auto& sizes = container->getSplitSizes();
    ASSERT_EQ (sizes.size(), 4);
    // Four slots have three bars of 2 pixels, and the scrollbar takes 10: 184 of 200, or 0.92.
    // Ratios 2 1 1 0 then give 0.46, 0.23, 0.23 and 0.
    const float a = (200.0f - 6 - 10) / 200;
    EXPECT_NEAR (sizes[0], 2 * a / 4, 1e-6);
    EXPECT_NEAR (sizes[1], a / 4, 1e-6);
    EXPECT_NEAR (sizes[3], 0.0f, 1e-6);
}

TEST_F (Split, ADragStopsTenPixelsShortOfANeighbourAndReportsTheExtents)
{
    for (bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        scrollbarOnly();
        container->domainScrollbarVisible = false;
        container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        // Without the scrollbar the 152 pixels hold just one bar of 2 and the views. The other 150
        // split 2 to 1 into 100 and 50, so the drags can be checked in whole pixels.
        create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed }, vertical ? 152 : 300, vertical ? 300 : 152);
        container->setLayout (VopaTypes::layout_juxtaposed, { 2, 1 });
        auto extent = [vertical] (juce::Component& c) { return vertical ? c.getWidth() : c.getHeight(); };
        ASSERT_EQ (extent (*view (0)), 100);
        ASSERT_EQ (extent (*view (1)), 50);
        listener.clearReports();

        // Towards the second view (down, or left in the vertical orientation) by 45: stops at 40.
        auto& bar = *container->getSplitBars()[0];
        // Moving by 45 would leave the second view 5 pixels, so the bar stops after 40: 140 and
        // 10. In the vertical orientation the second view lies to the left, hence the minus sign.
        drag (bar, vertical ? -45 : 45, vertical);
        EXPECT_EQ (extent (*view (0)), 140);
        EXPECT_EQ (extent (*view (1)), 10);
        // The bar must come to rest against the second view, or a gap or an overlap would be left
        // between them.
        EXPECT_EQ (vertical ? bar.getX() : bar.getBottom(), vertical ? view (1)->getRight() : view (1)->getY());
        EXPECT_EQ (listener.atoms, juce::StringArray ({ "split 140 10" }));
        // The shares follow the drag, so that a later layout keeps the dragged sizes instead of
        // going back to 2 to 1.
        EXPECT_NEAR (container->getSplitSizes()[1], 10.0f / 152, 1e-6);
        EXPECT_EQ (view (0)->changes.back(), VopaTypes::change_other);

        // And back past the first view.
        drag (bar, vertical ? 500 : -500, vertical);
        // Far beyond the container's edge, so the stop must come from the 10-pixel floor and not
        // from the distance asked for.
        EXPECT_EQ (extent (*view (0)), 10);
        EXPECT_EQ (extent (*view (1)), 140);

        // A double click changes nothing.
        const auto before = view (0)->getBounds();
        bar.mouseDoubleClick (barEvent (bar, { 1, 1 }, { 1, 1 }));
        EXPECT_EQ (view (0)->getBounds(), before);

        container->setOrientation (VopaTypes::orientation_horizontal);
    }
}

TEST_F (Split, ABarBesideAHiddenViewDoesNotMove)
{
    scrollbarOnly();
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    container->setViewVisible (1, 0);
    const auto before = view (0)->getBounds();
    // Moving the bar would trade room between its two neighbours, and a hidden one has none to
    // trade, so the call must leave the view alone.
    container->setBarPosition (container->getSplitBars()[0], 20);
    EXPECT_EQ (view (0)->getBounds(), before);
}

TEST_F (Split, TheBarsTellTheHostWhichCursorToShow)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    auto& bar = *container->getSplitBars()[0];
    bar.mouseEnter (barEvent (bar, { 1, 1 }, { 1, 1 }));
    bar.mouseExit (barEvent (bar, { 1, 1 }, { 1, 1 }));
    // These bars lie between views stacked on top of each other, so the cursor points up and down.
    // Leaving the bar must put the normal one back.
    EXPECT_EQ (listener.cursors, (std::vector<juce::MouseCursor::StandardCursorType> {
                                     juce::MouseCursor::UpDownResizeCursor, juce::MouseCursor::NormalCursor }));
}

TEST_F (Split, BarsMadeAnewKeepTheLookLastGiven)
{
    // Given before any bar exists, as a saved colour is, and before each way of making the bars anew.
    container->setSplitColor (false, juce::Colours::red);
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    auto expectBars = [this] (bool defaultLook, juce::Colour colour)
    {
        // An empty list would skip the loop and pass without checking a single bar.
        ASSERT_FALSE (container->getSplitBars().isEmpty());
        for (auto* bar : container->getSplitBars())
        {
            EXPECT_EQ (bar->hasDefaultLook(), defaultLook);
            EXPECT_EQ (bar->getColor(), colour);
        }
    };
    expectBars (false, juce::Colours::red);

    // Another view needs another bar, and the new one must carry the red given earlier, not the
    // default look.
    container->appendEditor (makeView ("c", juce::Colours::grey, juxtaposed), false);
    expectBars (false, juce::Colours::red);
    container->setLayout (VopaTypes::layout_mixed_juxtaposed, {});
    expectBars (false, juce::Colours::red);

    // A new background puts the bars back in the default look, the later ones too.
    container->setColorShades (juce::Colours::yellow);
    container->setLayout (VopaTypes::layout_juxtaposed, {});
    expectBars (true, juce::Colours::yellow);
}
