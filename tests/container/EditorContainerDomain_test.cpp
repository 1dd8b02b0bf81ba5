// The shared domain: zoom steps and their bounds, zooming about a pixel, scrolling, the domain setters
// and the default zoom, on a container whose views span [0, 10] over 100 pixels.
#include "InputFixture.h"
#include "kit/PictureSeam.h"

#include <cfloat>
#include <cmath>

using namespace containertest;

namespace
{
using Domain = InputFixture;
// The float 0.01f widened to double differs slightly from the double literal 0.01, and the floor
// is compared exactly further down, so it has to be written through float here too.
const double zoomFloor = (double) 0.01f;
} // namespace

// Every case expects a start at zoom 1 and exactly one report, so it leans on create() putting the
// fixture back to a fresh state in each pass.
TEST_F (Domain, ZoomStepsScaleByAFifthOfAPercentWithAFloor)
{
    // The factor is 1 + steps * 0.002: 500 steps give 2, 250 give 1.5. With -499 it would be
    // 0.002, with -500 zero and with -1000 minus one, so all three land on the floor instead of on
    // a tiny, zero or negative zoom.
    struct Case
    {
        int steps;
        double zoom;
    };
    const Case cases[] = {
        { 1, 1.002 }, { -1, 0.998 }, { 500, 2.0 }, { 250, 1.5 }, { -499, zoomFloor },
        { -500, zoomFloor }, { -1000, zoomFloor },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.steps);
        create();
        auto& k = *container;
        k.incrementXZoom (c.steps);
        EXPECT_DOUBLE_EQ (k.getZoom(), c.zoom);
        EXPECT_EQ (k.getDomainMin(), 0.0);
        // This zoom holds the start of the domain and moves the end: 500 steps turn [0, 10] into
        // [0, 5], while the floor gives an end near 1000, far past the content.
        EXPECT_DOUBLE_EQ (k.getDomainMax(), 10.0 / c.zoom);
        EXPECT_DOUBLE_EQ (k.getDomainRange(), 10.0 / c.zoom);
        // The fatal form stops the test before the next line would index an empty list.
        ASSERT_EQ (listener.domainChanges.size(), 1u);
        EXPECT_DOUBLE_EQ (listener.domainChanges[0].second, 10.0 / c.zoom);
    }
}

// If each call multiplies the zoom by 1 + 100000 * 0.002 = 201, then 200 calls ask for about
// 1e460, well past the largest double of about 1.8e308. Unbounded, the zoom would become infinite
// and the range 10 / inf = 0.
TEST_F (Domain, ZoomingInWithoutEndKeepsAVisibleRange)
{
    create();
    auto& k = *container;
    for (int i = 0; i < 200; ++i)
        k.incrementXZoom (100000);
    EXPECT_TRUE (std::isfinite (k.getZoom()));
    EXPECT_GT (k.getDomainRange(), 0.0);
    // A positive range alone is not enough: a tiny width added to a larger start can be lost to
    // rounding, leaving both bounds equal.
    EXPECT_GT (k.getDomainMax(), k.getDomainMin());
    // The view has to follow as well, with the two ends of the domain still falling on different
    // pixels.
    EXPECT_GT (view (0)->editorGetX (k.getDomainMax()), view (0)->editorGetX (k.getDomainMin()));

    // This loop starts from the extreme zoom the first one left behind, so shifting the domain
    // back under pixel 50 is tried on an already tiny range.
    for (int i = 0; i < 200; ++i)
        k.incrementXZoomFixedPoint (100000, 50);
    EXPECT_TRUE (std::isfinite (k.getZoom()));
    EXPECT_GT (k.getDomainRange(), 0.0);

    // Equal bounds would make the zoom infinite.
    k.setDomainBounds (5.0, 5.0);
    // The test asks for a finite zoom and leaves open whether equal bounds are refused or widened.
    EXPECT_TRUE (std::isfinite (k.getZoom()));
    k.setZoom (1.0e300);
    // The width is worked out from the zoom because setZoom leaves the stored domain alone. An
    // infinite zoom would make it 0 and a zoom of zero would make it infinite; both fail here.
    EXPECT_TRUE (std::isfinite (10.0 / k.getZoom()) && 10.0 / k.getZoom() > 0.0);
}

TEST_F (Domain, ZoomingAboutAPixelKeepsTheValueUnderIt)
{
    for (const bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        // The orientation has to be set before create() builds the views, so each pass starts from
        // a new container.
        container = std::make_unique<EditorContainer> (&listener);
        if (vertical)
            container->setOrientation (VopaTypes::orientation_vertical);
        // The sizes are swapped along with the orientation so that the domain gets 100 pixels in
        // both passes: the width when horizontal, the height when vertical.
        create (1, VopaTypes::layout_superposed, vertical ? 120 : 100, vertical ? 100 : 120);
        auto& k = *container;
        auto* v = view (0);
        // In a vertical container the domain runs along y, so the value under a pixel comes from
        // the inverse y mapping.
        auto at = [&] (int pixel) { return vertical ? v->editorGetInvY (pixel) : v->editorGetInvX (pixel); };
        // Pixel 30 of 100 on [0, 10] is 30 / 100 * 10 = 3, which shows that the mapping is linear
        // from the start before any zooming.
        ASSERT_NEAR (at (30), 3.0, 1e-9);

        // The factors are 1.2, 1.5, 0.84 and 0.4, which covers zooming in as well as out, each
        // step starting from the domain the previous one left.
        for (const int steps : { 100, 250, -80, -300 })
        {
            // Read again before each step, so rounding left by earlier steps does not eat into the
            // tolerance of this one.
            const double before = at (30);
            k.incrementXZoomFixedPoint (steps, 30);
            EXPECT_NEAR (at (30), before, 1e-9) << steps;
            // The transposition is the negated domain start; the two must match exactly after
            // every step or the views would be drawn shifted.
            EXPECT_EQ (k.getTransposition(), -k.getDomainMin());
        }
        // Each step reports the domain twice: once widened about the middle, once shifted back.
        EXPECT_EQ (listener.domainChanges.size(), 8u);
    }
}

TEST_F (Domain, ZoomingAboutAPixelWithoutViewsDoesNothing)
{
    // With no create() there is no view to turn pixel 10 into a domain value, so the zoom keeps
    // its initial 1 and nothing is reported.
    container->incrementXZoomFixedPoint (100, 10);
    EXPECT_EQ (container->getZoom(), 1.0);
    EXPECT_TRUE (listener.domainChanges.empty());
}

TEST_F (Domain, TheValueAxisFollowsAZoomAboutAPixelWhenAsked)
{
    // From [0, 10] a zoom of 1.2 about the middle gives [5/6, 55/6], where pixel 30 shows 10/3
    // instead of 3; the domain moves back by that 1/3 to [1/2, 53/6], and each value bound moves by
    // it outwards.
    create();
    auto& k = *container;
    k.setZooming (true, true);
    k.incrementXZoomFixedPoint (100, 30);
    // The width is 10 / 1.2 = 25/3, so the middle 5 gives 5 - 25/6 = 5/6, and moving back by 1/3
    // gives 1/2. Thirds have no exact binary form, hence the tolerance.
    EXPECT_NEAR (k.getDomainMin(), 0.5, 1e-12);
    EXPECT_NEAR (k.getDomainMax(), 53.0 / 6.0, 1e-12);
    double min = 0.0, max = 0.0;
    view (0)->getViewBounds (&min, &max);
    // The shift is measured in domain units but applied to the value bounds as it is: [-1, 1]
    // becomes [-4/3, 4/3], a wider value range although the domain became narrower.
    EXPECT_NEAR (min, -1.0 - 1.0 / 3.0, 1e-12);
    EXPECT_NEAR (max, 1.0 + 1.0 / 3.0, 1e-12);

    // Not for a view whose bounds follow its data.
    view (0)->setViewBounds (-1.0, 1.0);
    // The bounds are put back to [-1, 1] before the automatic mode is switched on, so the exact
    // comparisons below show that the zoom did not touch them.
    view (0)->setViewAutoBounds (VopaTypes::autobounds_minmax);
    k.incrementXZoomFixedPoint (100, 30);
    view (0)->getViewBounds (&min, &max);
    EXPECT_EQ (min, -1.0);
    EXPECT_EQ (max, 1.0);
}

TEST_F (Domain, ScrollingMovesTheWindowAndKeepsItsWidth)
{
    create();
    auto& k = *container;
    k.incrementXZoom (500); // [0, 5]

    // The zoom above has already reported once, and the counts below concern scrolling alone.
    listener.domainChanges.clear();
    k.scrollBarMoved (0.0); // already there
    EXPECT_TRUE (listener.domainChanges.empty());

    // The argument is the new start of the window. The width of 5 is kept, so the end follows to
    // 7.5.
    k.scrollBarMoved (2.5);
    EXPECT_EQ (k.getDomainMin(), 2.5);
    EXPECT_EQ (k.getDomainMax(), 7.5);
    EXPECT_EQ (k.getDomainRange(), 5.0);
    EXPECT_EQ (k.getTransposition(), -2.5);
    EXPECT_EQ (listener.domainChanges.size(), 1u);

    // Asking for the start the window already has adds no second report.
    k.scrollBarMoved (2.5);
    EXPECT_EQ (listener.domainChanges.size(), 1u);
}

TEST_F (Domain, ScrollingWithoutViewsDoesNothing)
{
    // The transposition is left at 0 although a start of 3 was asked for, because there is no view
    // to scroll.
    container->scrollBarMoved (3.0);
    EXPECT_EQ (container->getTransposition(), 0.0);
    EXPECT_TRUE (listener.domainChanges.empty());
}

TEST_F (Domain, TheDomainSetters)
{
    create();
    auto& k = *container;

    // New bounds: one report, the zoom follows.
    k.setDomainBounds (2.0, 6.0);
    EXPECT_EQ (k.getDomainRange(), 4.0);
    // The zoom is the content length over the window width: 10 / (6 - 2) = 2.5.
    EXPECT_EQ (k.getZoom(), 2.5);
    EXPECT_EQ (k.getTransposition(), -2.0);
    EXPECT_EQ (listener.domainChanges.size(), 1u);
    k.setDomainBounds (2.0, 6.0);
    EXPECT_EQ (listener.domainChanges.size(), 1u);

    // The start moves, the width stays, and the window never ends past the content.
    k.setDomainMin (3.0);
    EXPECT_EQ (k.getDomainMin(), 3.0);
    EXPECT_EQ (k.getDomainMax(), 7.0);
    // Starting at 9 with a width of 4 would end at 13, past the content's end at 10, so the window
    // is pushed back to [6, 10].
    k.setDomainMin (9.0);
    EXPECT_EQ (k.getDomainMin(), 6.0);
    EXPECT_EQ (k.getDomainMax(), 10.0);
    EXPECT_EQ (k.getTransposition(), -6.0);

    // The end moves; the zoom is measured from the start of the content.
    k.setDomainMax (8.0);
    // The window was [6, 10]; moving the end to 8 leaves the start at 6, so the width shrinks to
    // 2.
    EXPECT_EQ (k.getDomainRange(), 2.0);
    EXPECT_EQ (k.getZoom(), 10.0 / (8.0 - 6.0));

    // setDomain only stores and reports.
    const double zoom = k.getZoom();
    k.setDomain (1.0, 4.0);
    EXPECT_EQ (k.getDomainRange(), 3.0);
    EXPECT_EQ (k.getZoom(), zoom);
    EXPECT_EQ (listener.domainChanges.back(), std::make_pair (1.0, 4.0));
}

TEST_F (Domain, BoundsBeyondSinglePrecisionChangeNothing)
{
    create();
    auto& k = *container;
    k.setDomainBounds (2.0, 6.0);
    // The largest float is about 3.4e38, so 1e39 is an ordinary double that would overflow once
    // narrowed to single precision.
    const double huge = 1e39, inf = HUGE_VAL;
    // Several pairs have one ordinary bound, so each end must be checked by itself. NaN makes
    // every ordering comparison false, so a plain test for min below max needs to be written with
    // that in mind.
    const std::pair<double, double> refused[] = { { -huge, huge }, { 2.0, huge }, { -1e300, 6.0 }, { 0.0, inf },
                                                  { -inf, 1.0 }, { std::nan (""), 4.0 } };
    for (auto [min, max] : refused)
    {
        k.setDomainBounds (min, max);
        EXPECT_EQ (k.getDomainMin(), 2.0) << min << " " << max;
        EXPECT_EQ (k.getDomainMax(), 6.0) << min << " " << max;
    }
    // Centre and width both fit into a float, but the end would be 3e38 + 0.5e38 = 3.5e38 and does
    // not. The check therefore has to look at the resulting bounds, not at the arguments.
    k.setDomainCenter (3e38, 1e38);
    EXPECT_EQ (k.getDomainMax(), 6.0);
    // The single report comes from the first setDomainBounds; refused bounds are not reported
    // either.
    EXPECT_EQ (listener.domainChanges.size(), 1u);

    // The largest float is still a time.
    k.setDomainBounds (0.0, (double) FLT_MAX);
    EXPECT_EQ (k.getDomainMax(), (double) FLT_MAX);
}

TEST_F (Domain, CentringTheDomain)
{
    create();
    auto& k = *container;
    // Half the width goes to each side of the centre: 4 - 1 and 4 + 1.
    k.setDomainCenter (4.0, 2.0);
    EXPECT_EQ (k.getDomainMin(), 3.0);
    EXPECT_EQ (k.getDomainMax(), 5.0);

    // -1 keeps the centre and the width the views show.
    k.setDomainCenter (-1.0, -1.0);
    EXPECT_EQ (k.getDomainMin(), 3.0);
    EXPECT_EQ (k.getDomainMax(), 5.0);
    // A width of -1 stands for the current one, here 2, and is not treated as the zero width
    // below.
    k.setDomainCenter (7.0, -1.0);
    EXPECT_EQ (k.getDomainMin(), 6.0);
    EXPECT_EQ (k.getDomainMax(), 8.0);

    // A width of 0 or less is 1.
    k.setDomainCenter (5.0, 0.0);
    EXPECT_EQ (k.getDomainMin(), 4.5);
    EXPECT_EQ (k.getDomainMax(), 5.5);
}

TEST_F (Domain, CentringKeepsTheMiddleOfTheVisibleDomainWhateverTheChromeOrOrientation)
{
    // A range ruler narrows the view within the container; a vertical container's width runs along
    // the value axis. Neither moves the middle of the domain the views show.
    struct Case
    {
        bool vertical, rangeRuler;
    };
    // The plain horizontal container without a ruler is left out, as the test above covers the
    // centring itself.
    for (const auto& c : { Case { false, true }, Case { true, false }, Case { true, true } })
    {
        SCOPED_TRACE (juce::String (c.vertical ? "vertical" : "horizontal") + (c.rangeRuler ? ", range ruler" : ""));
        container = std::make_unique<EditorContainer> (&listener);
        if (c.vertical)
            container->setOrientation (VopaTypes::orientation_vertical);
        create (1, VopaTypes::layout_superposed, c.vertical ? 120 : 100, c.vertical ? 100 : 120);
        container->rangeRulerVisible = c.rangeRuler;
        // The ruler flag is a plain field, and setting it moves nothing until the layout is run
        // again.
        container->resized();
        auto& k = *container;
        k.setDomainBounds (2.0, 8.0);
        // The middle of [2, 8] is 5, and a width of 4 gives [3, 7]. Taking the middle from the
        // container's own size would read a different value wherever a ruler uses up part of it.
        k.setDomainCenter (-1.0, 4.0);
        EXPECT_EQ (k.getDomainMin(), 3.0);
        EXPECT_EQ (k.getDomainMax(), 7.0);
        k.setDomainCenter (1.0, -1.0);
        // Centring does not hold the window inside the content as setDomainMin does: 1 - 2 = -1
        // lies before its start.
        EXPECT_EQ (k.getDomainMin(), -1.0);
        EXPECT_EQ (k.getDomainMax(), 3.0);
    }
}

TEST_F (Domain, SetZoomLeavesTheDomainAndHasTheFloor)
{
    create();
    auto& k = *container;
    k.setZoom (3.0);
    EXPECT_EQ (k.getZoom(), 3.0);
    // Zoom and domain disagree on purpose here: a zoom of 3 would show 10 / 3, yet the end is
    // still 10.
    EXPECT_EQ (k.getDomainMax(), 10.0);
    k.setZoom (0.0);
    EXPECT_EQ (k.getZoom(), zoomFloor);
    EXPECT_TRUE (listener.domainChanges.empty());
}

TEST_F (Domain, TheDefaultZoomShowsTheWholeContent)
{
    create();
    auto& k = *container;
    // The whole content is already shown, so there is no change to report.
    k.setDefaultZoom (false);
    EXPECT_TRUE (listener.domainChanges.empty());

    k.setDomainBounds (2.0, 3.0);
    k.setDefaultZoom (false);
    EXPECT_EQ (k.getZoom(), 1.0);
    EXPECT_EQ (k.getDomainMin(), 0.0);
    EXPECT_EQ (k.getDomainMax(), 10.0);
    EXPECT_EQ (k.getTransposition(), 0.0);
    EXPECT_EQ (listener.domainChanges.back(), std::make_pair (0.0, 10.0));
}

TEST_F (Domain, TheVisibleDomainIsWhatTheFirstViewShows)
{
    // Without a view there is nothing to read the visible domain from, and both ends are 0.
    EXPECT_EQ (container->getVisibleMin(), 0.0);
    EXPECT_EQ (container->getVisibleMax(), 0.0);
    create();
    auto& k = *container;
    k.setDomainBounds (2.0, 6.0);
    EXPECT_DOUBLE_EQ (k.getVisibleMin(), 2.0);
    EXPECT_DOUBLE_EQ (k.getVisibleMax(), 6.0);
    EXPECT_DOUBLE_EQ (k.getVisibleRange(), 4.0);
}

TEST_F (Domain, ANewLengthKeepsTheDomainAndEveryMappingFollowsIt)
{
    // Two views juxtaposed, each 100 pixels along the domain, measured together; view 0 spans the
    // content and grows or shrinks.
    struct Case
    {
        const char* name;
        double min, max, length;
        int autoDomain;
        double newMin, newMax, zoom;
    };
    const Case cases[] = {
        { "the whole, made longer", 0.0, 10.0, 20.0, 0, 0.0, 10.0, 2.0 },
        { "a part, made longer", 4.0, 6.0, 20.0, 0, 4.0, 6.0, 10.0 },
        { "the whole, made shorter", 0.0, 10.0, 5.0, 0, 0.0, 10.0, 0.5 },
        { "a part the shorter content no longer reaches", 6.0, 8.0, 5.0, 0, 3.0, 5.0, 2.5 },
        { "a part, with the domain fitted after every change", 4.0, 6.0, 20.0, 1, 0.0, 20.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        container = std::make_unique<EditorContainer> (&listener);
        create (2, VopaTypes::layout_juxtaposed, 100, 120, juxtaposed);
        auto& k = *container;
        // Keeps the second view shorter than any length used below, so view 0 alone decides how
        // long the content is.
        view (1)->length = 1.0;
        k.setDomainBounds (c.min, c.max);
        // Switched on after the starting domain is set, so that the fit in the last case is seen
        // as the answer to objectChanged.
        k.autoDomainBounds = c.autoDomain;
        // Drops the reports made while setting up, so the list below holds just what the new
        // length caused.
        listener.clearReports();
        for (int i = 0; i < 2; ++i)
            testkit::forgetDirtyPictures (*view (i));

        // Writing the field tells the container nothing; objectChanged is what makes it measure
        // the content again.
        view (0)->length = c.length;
        k.objectChanged (0, VopaTypes::change_append);

        EXPECT_EQ (k.getRangeMax(), c.length);
        // When the shorter content ends at 5, the window [6, 8] keeps its width of 2 and moves
        // back to [3, 5], with a zoom of 5 / 2 = 2.5. Made longer to 20, [4, 6] stays put and its
        // zoom becomes 20 / 2 = 10.
        EXPECT_EQ (k.getDomainMin(), c.newMin);
        EXPECT_EQ (k.getDomainMax(), c.newMax);
        EXPECT_DOUBLE_EQ (k.getZoom(), c.zoom);
        EXPECT_EQ (k.getTransposition(), -c.newMin);
        EXPECT_EQ (listener.domainChanges.empty(), c.newMin == c.min && c.newMax == c.max)
            << "the domain is reported when it moves";
        for (int i = 0; i < 2; ++i)
        {
            // View 1 has to redraw too: its own data did not change, but the length it is measured
            // with did.
            EXPECT_TRUE (view (i)->isBackgroundDirty()) << i;
            // Start, middle and end are all checked, since two linear mappings with different
            // scales can still agree at one point.
            for (double t : { c.newMin, (c.newMin + c.newMax) / 2.0, c.newMax })
                EXPECT_EQ (view (i)->indexPixel (t), view (i)->domainPixel (t)) << i << " at " << t;
        }
    }
}

TEST_F (Domain, AnInterfaceChangeToALongerViewKeepsTheDomain)
{
    create();
    auto& k = *container;
    k.setDomainBounds (2.0, 4.0);
    auto* old = view (0);
    auto* longer = new TestBpfEditor (k, &listener, "longer", juce::Colours::grey, superposed);
    longer->length = 40.0;
    // The container gives up the old view here without deleting it, which is why the test does so
    // on the next line.
    k.replaceEditor (0, old, longer);
    delete old;

    EXPECT_EQ (k.getRangeMax(), 40.0);
    EXPECT_EQ (k.getDomainMin(), 2.0);
    EXPECT_EQ (k.getDomainMax(), 4.0);
    // The content is now 40 long and the window still 2 wide: 40 / 2 = 20.
    EXPECT_DOUBLE_EQ (k.getZoom(), 20.0);
    for (double t : { 2.0, 3.0, 4.0 })
        EXPECT_EQ (longer->indexPixel (t), longer->domainPixel (t)) << t;

    // The default zoom then shows all of it.
    k.setDefaultZoom (false);
    EXPECT_EQ (k.getDomainMax(), 40.0);
    EXPECT_EQ (k.getZoom(), 1.0);
}
