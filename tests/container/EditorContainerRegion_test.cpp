// The region selection: drags edge by edge with a "region" report per step, Shift taking the nearer
// edge, the start stopping at 0, deselection, and which views draw the region.
#include "InputFixture.h"

using namespace containertest;

namespace
{
using Region = InputFixture;

// Reads both edges through out-pointers and joins them as "start end", the same text that follows
// "region " in the log, so one expected string checks both the state and the report.
juce::String regionOf (EditorContainer& c)
{
    double s = 0.0, e = 0.0;
    c.getRegionSelectionBounds (&s, &e);
    return juce::String (s) + " " + juce::String (e);
}
} // namespace

TEST_F (Region, DragStepsMoveOneEdgeAndReportEachStep)
{
    struct Case
    {
        const char* name;
        double press;
        bool extend;
        std::pair<double, double> before; // a region selected before the press, or (0, 0)
        std::vector<double> steps;
        // Indexed by the step number, so it needs at least as many entries as steps; a shorter
        // list would be read past its end.
        std::vector<const char*> regions; // after each step
    };
    // In the first case the last step jumps from 4 to 6 without touching the press at 5. Only the
    // end moves, so the start stays at 4 and the region is "4 6", not "5 6".
    const Case cases[] = {
        { "back and forth across the press", 5, false, { 0, 0 }, { 6, 7, 8, 7, 5, 4, 3, 4, 6 },
          { "5 6", "5 7", "5 8", "5 7", "5 5", "4 5", "3 5", "4 5", "4 6" } },
        // A jump across the press keeps the start where the last step on the left put it.
        { "leftwards first", 5, false, { 0, 0 }, { 4, 2, 3, 6 }, { "4 5", "2 5", "3 5", "3 6" } },
        { "the start stops at 0", 2, false, { 0, 0 }, { 1, -3, -4 }, { "1 2", "0 2", "0 2" } },
        { "shift extends the end", 6, true, { 2, 8 }, { 7, 9, 10 }, { "2 7", "2 9", "2 10" } },
        { "shift extends the start", 4, true, { 2, 8 }, { 3, 1 }, { "3 8", "1 8" } },
        { "shift press outside moves the nearest end", 9, true, { 2, 8 }, { 10 }, { "2 10" } },
        { "shift on an empty region starts one", 3, true, { 4, 4 }, { 5 }, { "3 5" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new container for each case, so that no region is left over from the case before.
        container = std::make_unique<EditorContainer> (&listener);
        create();
        auto& k = *container;
        // The pair (0, 0) stands for no earlier region, which is why the case for an empty region
        // uses 4, 4.
        if (c.before != std::make_pair (0.0, 0.0))
            k.setRegionSelectionBounds (c.before.first, c.before.second);
        listener.log.clear();

        k.startRegionSelection (c.press, c.extend);
        EXPECT_TRUE (k.isRegionSelected());
        EXPECT_EQ (takeLog(), "") << "a press reports nothing";
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            // The press goes along with each step, even after Shift, where it need not be an edge:
            // pressing at 6 on "2 8" and stepping to 7 gives "2 7".
            k.setRegionSelection (c.press, c.steps[i]);
            EXPECT_EQ (regionOf (k), c.regions[i]) << "step " << i;
            EXPECT_EQ (takeLog(), juce::String ("region ") + c.regions[i]) << "step " << i;
        }
    }
}

TEST_F (Region, ShiftMovesTheNearerEdgeOfTheRegion)
{
    struct Case
    {
        double press;
        const char* region;
    };
    // Distances in whole units; a tie goes to the end.
    const Case cases[] = { { 6, "2 6" }, { 4, "4 8" }, { 5, "2 5" }, { 5.9, "2 5.9" }, { 1, "1 8" }, { 9, "2 9" } };
    // From 2 to 8, a press at 4 is 2 from the start and 4 from the end, so the start moves: "4 8".
    // A press at 5 is 3 from both and moves the end: "2 5".
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.press);
        create();
        container->setRegionSelectionBounds (2, 8);
        container->startRegionSelection (c.press, true);
        EXPECT_EQ (regionOf (*container), c.region);
    }
}

TEST_F (Region, APressWithoutShiftReplacesTheRegion)
{
    create();
    auto& k = *container;
    k.startRegionSelection (3, false);
    k.setRegionSelection (3, 5);
    listener.log.clear();

    k.startRegionSelection (7, false);
    // The one report is for the old region going away. The new, zero-width region at 7 is selected
    // but stays unreported until a step.
    EXPECT_EQ (takeLog(), "region 0 0");
    EXPECT_EQ (regionOf (k), "7 7");
}

TEST_F (Region, DeselectingReportsOnlyASelectedRegion)
{
    create();
    auto& k = *container;
    k.deselectRegion();
    EXPECT_EQ (takeLog(), "");

    k.setRegionSelectionBounds (1, 2);
    EXPECT_EQ (takeLog(), "") << "setting the bounds reports nothing";
    k.deselectRegion();
    EXPECT_EQ (takeLog(), "region 0 0");
    EXPECT_FALSE (k.isRegionSelected());
    // Nothing is selected any more, so a second call must stay silent.
    k.deselectRegion();
    EXPECT_EQ (takeLog(), "");
}

TEST_F (Region, OnlyTheCurrentTabDrawsTheRegion)
{
    create (2);
    auto& k = *container;
    EXPECT_FALSE (k.doRegionSelection (view (0)));
    k.setRegionSelectionBounds (1, 2);
    EXPECT_TRUE (k.doRegionSelection (view (0)));
    EXPECT_FALSE (k.doRegionSelection (view (1)));

    // The region outlives the new layout. Juxtaposed views are all on screen, so both draw it.
    create (2, VopaTypes::layout_juxtaposed, 100, 120, juxtaposed);
    EXPECT_TRUE (k.doRegionSelection (view (0)));
    EXPECT_TRUE (k.doRegionSelection (view (1)));
}

TEST_F (Region, VisibilityAndColour)
{
    auto& k = *container;
    k.setRegionSelectionVisible (0);
    EXPECT_FALSE (k.getRegionSelectionVisible());
    k.setRegionSelectionVisible (2);
    EXPECT_TRUE (k.getRegionSelectionVisible());
    k.setRegionSelectionColor (false, juce::Colours::blue);
    EXPECT_EQ (k.getRegionSelectionColor(), juce::Colours::blue);
}
