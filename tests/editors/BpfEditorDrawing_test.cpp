// How a break-point view draws: each shape at chosen pixels, by index and walked, in both
// orientations; the marks of values that are not finite, the dots and rings, dense functions, runs of
// segments in one pixel column, the overlays (band, paste cursor, moving preview, readouts) and the
// value-ruler strip.
#include "BpfFixture.h"

#include <cmath>
#include <limits>

namespace
{
using Points = testkit::FakeBpfObject::Points;


// Runs each test once for every layout in allBpfLayouts(): byIndex chooses between indexed and
// walked drawing, vertical turns the view. Where the layouts are meant to differ, an expectation
// compares with GetParam(). In the horizontal layout a domain unit is 2 pixels and, with values
// from -1 to 1, a value unit is 50, so the point (25, 0.5) lies at pixel (50, 25).
class BpfDrawing : public ::testing::TestWithParam<BpfLayout>
{
protected:
    BpfFixture make (Points points) { return BpfFixture (GetParam().byIndex, std::move (points), GetParam().vertical); }
};
} // namespace

// Whether a pixel within one of the point is dark: antialiased lines spread over two pixels.
bool darkNear (const juce::Image& image, juce::Point<int> p, int radius = 1)
{
    // Scans a square of 2 * radius + 1 pixels a side: 9 pixels for radius 1, the point alone for
    // radius 0.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (isDark (image.getPixelAt (p.x + dx, p.y + dy), 0.6f))
                return true;
    return false;
}

// Pixels towards larger values (up, or right when vertical) and along the domain.
juce::Point<int> offset (BpfFixture& f, int alongDomain, int towardsLarger)
{
    // Screen y grows downwards, so in the horizontal layout larger values need a negative step:
    // offset (f, 0, 2) is two pixels up there and two to the right when vertical.
    return f.editor->screenDelta (alongDomain, f.editor->isVerticalOrientation() ? towardsLarger : -towardsLarger);
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST_P (BpfDrawing, DotsJoinedByLinesAndLinesAlone)
{
    auto f = make ({ { 25.0, 0.5 }, { 75.0, -0.5 } });
    auto image = f.paint();
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (25.0, 0.5).x, f.at (25.0, 0.5).y)));
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (75.0, -0.5).x, f.at (75.0, -0.5).y)));
    EXPECT_TRUE (darkNear (image, f.at (50.0, 0.0))); // the line between them
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (25.0, -0.5).x, f.at (25.0, -0.5).y)));
    const auto besideFirst = f.at (25.0, 0.5) + offset (f, 0, 2); // inside the dot, off the line
    EXPECT_TRUE (isDark (image.getPixelAt (besideFirst.x, besideFirst.y)));
    EXPECT_FALSE (f.editor->denseDrawing);

    f.editor->setShape ("lines");
    // The first picture was painted with dots, so the change is announced before painting again;
    // shapes set ahead of the first paint() go without this.
    f.editor->objectChanged (VopaTypes::change_other);
    image = f.paint();
    EXPECT_TRUE (isWhite (image.getPixelAt (besideFirst.x, besideFirst.y)));
    EXPECT_TRUE (darkNear (image, f.at (50.0, 0.0)));
    f.expectCleanRecordUse();
}

TEST_P (BpfDrawing, ASelectedPointHasARing)
{
    auto f = make ({ { 25.0, 0.5 }, { 75.0, 0.5 } });
    f.editor->setSelection ({ 0 }, false);
    const auto image = f.paint();
    // The ring of diameter 9 passes 4 pixels before the point along the value axis, where the dot
    // (diameter 5) does not reach.
    const auto onRing = f.at (25.0, 0.5) + offset (f, 0, 4);
    const auto onOtherRing = f.at (75.0, 0.5) + offset (f, 0, 4);
    EXPECT_TRUE (darkNear (image, onRing, 0) || ! isWhite (image.getPixelAt (onRing.x, onRing.y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (onOtherRing.x, onOtherRing.y)));
}

TEST_P (BpfDrawing, OnePointIsADotByIndexAndNothingWalked)
{
    auto f = make ({ { 50.0, 0.0 } });
    const auto image = f.paint();
    const auto centre = f.at (50.0, 0.0);
    // One line covers both ways of drawing: by index the dot must be there, walked the pixel must
    // not be dark.
    EXPECT_EQ (isDark (image.getPixelAt (centre.x, centre.y)), GetParam().byIndex);
}

TEST_P (BpfDrawing, AValueThatIsNotFiniteIsMarkedBesideTheMiddle)
{
    auto f = make ({ { 20.0, 0.8 }, { 50.0, notANumber }, { 80.0, 0.8 } });
    const auto image = f.paint();
    // The mark "NaN" beside the middle, the lines before and after it run to the middle.
    const int d = f.editor->domainPixel (50.0);
    const auto markArea = GetParam().vertical ? juce::Rectangle<int> (51, d - 6, 12, 20) : juce::Rectangle<int> (d - 6, 38, 20, 12);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, markArea, juce::Colours::white), 5);
    const auto middle = f.editor->screenPoint (d, 50);
    // Looks five sixths of the way from the neighbour to the middle: horizontally from (40, 10)
    // towards (100, 50), at (90, 43). Multiplying before dividing matters in whole pixels, as 5 /
    // 6 alone would be 0.
    EXPECT_TRUE (darkNear (image, f.at (20.0, 0.8) + (middle - f.at (20.0, 0.8)) * 5 / 6));
    EXPECT_TRUE (darkNear (image, f.at (80.0, 0.8) + (middle - f.at (80.0, 0.8)) * 5 / 6));
}

TEST_P (BpfDrawing, AThickLineGrowsTheDotsDrawnByIndex)
{
    auto f = make ({ { 25.0, 0.4 }, { 75.0, 0.4 } });
    f.editor->setLineThickness (3);
    const auto image = f.paint();
    const auto edge = f.at (25.0, 0.4) + offset (f, 0, 3); // inside a dot of 7, outside one of 5 and the line
    EXPECT_EQ (isDark (image.getPixelAt (edge.x, edge.y), 0.7f), GetParam().byIndex);
    EXPECT_TRUE (darkNear (image, f.at (50.0, 0.4)));
}

TEST_P (BpfDrawing, PointsCloserThanTheDotsAreDrawnWithoutThem)
{
    Points points;
    for (int i = 0; i <= 100; ++i)
        points.emplace_back (i, 0.4); // 2 pixels apart
    auto f = make (points);
    const auto image = f.paint();
    EXPECT_TRUE (f.editor->denseDrawing);
    const auto beside = f.at (50.0, 0.4) + offset (f, 0, 2);
    EXPECT_TRUE (isWhite (image.getPixelAt (beside.x, beside.y)));
    EXPECT_TRUE (darkNear (image, f.at (50.0, 0.4)));

    // Sparse again: the dots are back, and the hit test widens with them.
    f.data.setPoints ({ { 10.0, 0.4 }, { 90.0, 0.4 } });
    f.editor->objectChanged (VopaTypes::change_other);
    f.paint();
    EXPECT_FALSE (f.editor->denseDrawing);
}

TEST_P (BpfDrawing, PeaksAreBarsFromTheZeroLine)
{
    auto f = make ({ { 30.0, -0.4 }, { 70.0, 0.6 } });
    f.editor->setShape ("peaks");
    f.editor->setViewBounds (-1.0, 1.0);
    auto image = f.paint();
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (30.0, -0.2).x, f.at (30.0, -0.2).y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (30.0, 0.2).x, f.at (30.0, 0.2).y)));
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (70.0, 0.3).x, f.at (70.0, 0.3).y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (50.0, 0.3).x, f.at (50.0, 0.3).y)));

    // A value that is not finite: a bar from the zero line to the middle, and its mark.
    f.data.setPoints ({ { 50.0, notANumber }, { 90.0, 0.0 } });
    f.editor->setViewBounds (-1.0, 3.0); // the zero line a quarter in, the middle half way
    f.editor->objectChanged (VopaTypes::change_other);
    image = f.paint();
    // The middle of the view is (-1 + 3) / 2 = 1, so the bar reaches from 0 to 1: 0.5 is inside
    // it, 1.5 beyond.
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (50.0, 0.5).x, f.at (50.0, 0.5).y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (50.0, 1.5).x, f.at (50.0, 1.5).y)));
}

TEST_P (BpfDrawing, StepsHoldEachValueToTheNextPointAndTheLastToTheViewsEnd)
{
    auto f = make ({ { 20.0, 0.5 }, { 60.0, -0.5 } });
    f.editor->setShape ("steps");
    const auto image = f.paint();
    // A step is a filled block between its value and the zero line: the first covers domain 20 to
    // 60 and values 0 to 0.5, so only the first of these three pixels is inside.
    EXPECT_TRUE (isDark (image.getPixelAt (f.at (40.0, 0.25).x, f.at (40.0, 0.25).y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (40.0, -0.25).x, f.at (40.0, -0.25).y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (f.at (10.0, 0.25).x, f.at (10.0, 0.25).y)));
    // The last point has no next one to end its block, so the very last domain pixel is tested,
    // half way between zero and -0.5.
    const auto end = f.editor->screenPoint (f.editor->domainExtent() - 1, f.editor->valuePixel (-0.25));
    EXPECT_TRUE (isDark (image.getPixelAt (end.x, end.y)));
}

TEST_P (BpfDrawing, StepsLessThanTwoPixelsLongAreLinesWithoutHighlight)
{
    // 20.0 and 20.2 are 0.4 pixels apart, below the limit of two. The step is selected, yet its
    // line must be dark instead of highlighted, and the pixel just before it stays white.
    auto f = make ({ { 20.0, 0.5 }, { 20.2, -0.5 }, { 60.0, 0.5 } });
    f.editor->setShape ("steps");
    f.editor->setSelection ({ 0 }, false);
    const auto image = f.paint();
    const auto line = f.at (20.0, 0.25);
    EXPECT_TRUE (isDark (image.getPixelAt (line.x, line.y)));
    const auto before = line + offset (f, -1, 0);
    EXPECT_TRUE (isWhite (image.getPixelAt (before.x, before.y)));
}

TEST_P (BpfDrawing, ASelectedStepIsHighlighted)
{
    auto f = make ({ { 20.0, 0.5 }, { 60.0, 0.5 } });
    // The new background goes in before f.make(), the shape and the selection after it, so they
    // apply to the editor that is painted.
    f.container.background = juce::Colours::grey;
    f.make();
    f.editor->setShape ("steps");
    f.editor->setSelection ({ 0 }, false);
    const auto image = f.paint();
    const auto inside = f.at (40.0, 0.25);
    // By index in the contrast colour, walked in the lighter background.
    const auto expected = GetParam().byIndex ? f.editor->getContrastColour() : f.editor->backgroundLight;
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (inside.x, inside.y), expected, 3));
    const auto unselected = f.at (80.0, 0.25);
    EXPECT_TRUE (isDark (image.getPixelAt (unselected.x, unselected.y)));
}

TEST_P (BpfDrawing, TheEnvelopeFillsDownToTheLowEdgeOfTheView)
{
    auto f = make ({ { 20.0, -0.5 }, { 80.0, -0.5 } });
    f.editor->setShape ("envelope");
    const auto image = f.paint();
    const auto belowLine = f.at (50.0, -0.8);
    const auto aboveLine = f.at (50.0, -0.2);
    const auto fill = image.getPixelAt (belowLine.x, belowLine.y);
    EXPECT_FALSE (isWhite (fill));
    EXPECT_GT (fill.getPerceivedBrightness(), 0.2f); // translucent, lighter than the line
    EXPECT_TRUE (isWhite (image.getPixelAt (aboveLine.x, aboveLine.y)));
    const auto edge = f.editor->screenPoint (f.editor->domainPixel (50.0), GetParam().vertical ? 0 : 99);
    EXPECT_FALSE (isWhite (image.getPixelAt (edge.x, edge.y)));
    // No dots for "envelope", dots for "envelopebpf".
    const auto beside = f.at (20.0, -0.5) + offset (f, -1, 2);
    // One pixel before the point and two towards larger values is 2.24 pixels away: outside the
    // fill, which starts at the point, but within the radius of 2.5 of a dot.
    EXPECT_TRUE (isWhite (image.getPixelAt (beside.x, beside.y)));
    f.editor->setShape ("envelopebpf");
    f.editor->objectChanged (VopaTypes::change_other);
    const auto withDots = f.paint();
    EXPECT_TRUE (isDark (withDots.getPixelAt (beside.x, beside.y), 0.7f));
}

TEST_P (BpfDrawing, ADenseEnvelopeBpfHasNoDots)
{
    Points points;
    for (int i = 0; i <= 100; ++i)
        points.emplace_back (i, 0.4);
    auto f = make (points);
    f.editor->setShape ("envelopebpf");
    f.paint();
    EXPECT_TRUE (f.editor->denseDrawing);
}

TEST_P (BpfDrawing, TheSelectionBandOrThePasteCursor)
{
    auto f = make ({ { 25.0, 0.5 }, { 75.0, -0.5 } });
    // The second argument is a length counted from the first: 20 and 40 give a band from 20 to 60,
    // which holds domain 50 but not 10. A length of 0, further down, leaves a cursor.
    f.editor->setSelectionBounds (20.0, 40.0);
    auto image = f.paint();
    const auto inBand = f.at (50.0, 0.9), outside = f.at (10.0, 0.9);
    EXPECT_FALSE (isWhite (image.getPixelAt (inBand.x, inBand.y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (outside.x, outside.y)));

    f.editor->editorDeselectAll();
    f.editor->setSelectionBounds (10.0, 0.0); // a paste cursor at 10
    image = f.paint();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (outside.x, outside.y), f.editor->getContrastColour()));
    EXPECT_TRUE (isWhite (image.getPixelAt (inBand.x, inBand.y)));

    // The fields are written directly and hold an absolute start and end, so 60 and 40 make a
    // range that runs backwards.
    f.editor->selectionStart = 60.0; // an end before the start draws nothing, nor the cursor
    f.editor->selectionEnd = 40.0;
    image = f.paint();
    EXPECT_TRUE (isWhite (image.getPixelAt (outside.x, outside.y)));
    EXPECT_TRUE (isWhite (image.getPixelAt (inBand.x, inBand.y)));
}

TEST_P (BpfDrawing, TheMovingPreviewFollowsThePointerOverTheUnchangedPicture)
{
    auto f = make ({ { 25.0, 0.5 }, { 50.0, 0.0 }, { 75.0, 0.5 } });
    auto& e = *f.editor;
    f.paint();
    const auto pressed = f.at (50.0, 0.0);
    e.startDragging (pressed.x, pressed.y, 0, 0, false, false);
    // 30 pixels towards smaller values are 30 / 50 = 0.6, so the point at 0 ends at -0.6.
    const auto step = offset (f, 0, -30);
    e.dragSelection (pressed.x, pressed.y, step.x, step.y, false, false);
    const auto image = f.paint();
    const auto moved = pressed + step;
    EXPECT_FALSE (isWhite (image.getPixelAt (moved.x, moved.y))); // the preview's dot
    const auto unmoved = pressed + offset (f, 1, 0); // the data where it was, beside the paste cursor
    EXPECT_TRUE (isDark (image.getPixelAt (unmoved.x, unmoved.y)));
    // The top left corner holds the position readout, which is drawn horizontally only: it must be
    // blank exactly when the layout is vertical.
    EXPECT_EQ (GetParam().vertical, testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white) == 0);
    // Checked while the drag is still on: painting must have released each lock it took on the
    // data.
    EXPECT_EQ (f.data.getLock().depth(), 0);
    e.endMovingSelection();
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, -0.6);
}

TEST_P (BpfDrawing, ThePositionReadoutIsShownOnlyHorizontally)
{
    auto f = make ({ { 25.0, 0.5 } });
    // Pixel (100, 50) reads as domain 50 and value 0 horizontally; vertically x 100 is the value 1
    // and y 50 the domain 25.
    EXPECT_TRUE (f.editor->changePosition (100, 50, true));
    EXPECT_TRUE (f.editor->isChangingPosition());
    // The x and the y mappings, as the readout only shows horizontally.
    EXPECT_EQ (f.editor->getMovingCoordinatesString(), GetParam().vertical ? "1 - 25" : "50 - 0");
    const auto image = f.paint();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white) > 0, ! GetParam().vertical);
}

TEST_P (BpfDrawing, TheStripHasTheDarkInnerEdgeAndNoScaleWithoutPoints)
{
    auto f = make ({ { 25.0, 0.5 } });
    f.container.rangeRulerVisible = true;
    f.editor->createAndDrawRangeRulerBackground();
    const auto& strip = f.editor->getRangeRulerImage();
    int edgePixels = 0;
    // Counts the pixels along the inner edge, at index 29 across the strip, that have exactly the
    // dark shade. Ticks interrupt the edge, so more than 20 of 200 are enough.
    for (int i = 0; i < 200; ++i)
        edgePixels += (GetParam().vertical ? strip.getPixelAt (i, 29) : strip.getPixelAt (29, i)) == f.editor->backgroundDark;
    EXPECT_GT (edgePixels, 20); // the inner edge between the ticks
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, strip.getBounds(), juce::Colours::white), 50);

    f.data.setPoints ({});
    f.editor->createAndDrawRangeRulerBackground();
    // Tolerance 0: without points not one pixel may differ from white, so the scale drawn before
    // has to be gone as well.
    EXPECT_EQ (testkit::countPixelsDifferentFrom (f.editor->getRangeRulerImage(), strip.getBounds(), juce::Colours::white, 0), 0);
}

TEST_P (BpfDrawing, TheValueGridAndTheZeroLine)
{
    auto f = make ({ { 25.0, 0.5 } });
    f.container.rangeRulerGridVisible = true;
    f.container.background = juce::Colours::darkgrey;
    f.container.layout = VopaTypes::layout_juxtaposed; // an opaque background
    f.make();
    const auto image = f.paint();
    // Step 0.1, 5 pixels: every second step labelled, lines from -0.9 every 0.2.
    const auto line = f.at (5.0, -0.9), between = f.at (5.0, -0.8);
    // Exact colours can be compared because the background is opaque. Domain 5 keeps clear of the
    // point at 25, so the data cannot tint these pixels.
    EXPECT_EQ (image.getPixelAt (line.x, line.y), juce::Colours::darkgrey.contrasting (0.2f));
    EXPECT_EQ (image.getPixelAt (between.x, between.y), juce::Colours::darkgrey);
    const auto zero = f.at (5.0, 0.0);
    EXPECT_NE (image.getPixelAt (zero.x, zero.y), juce::Colours::darkgrey);
}

TEST_P (BpfDrawing, TheForemostViewIsFramed)
{
    auto f = make ({ { 25.0, 0.5 } });
    f.container.layout = VopaTypes::layout_juxtaposed;
    f.editor->setForemost (true);
    const auto image = f.paint();
    const auto edge = f.editor->screenPoint (0, 30);
    EXPECT_EQ (image.getPixelAt (edge.x, edge.y), juce::Colours::white.contrasting (0.2f));
    f.container.layout = VopaTypes::layout_superposed;
    EXPECT_TRUE (isWhite (f.paint().getPixelAt (edge.x, edge.y)));
}

INSTANTIATE_TEST_SUITE_P (Layouts, BpfDrawing,
                          allBpfLayouts(), bpfLayoutName);

TEST (BpfRuns, SegmentsInOnePixelColumnAreOneLineFromTheSmallestToTheLargestValue)
{
    Points points { { 10.0, 0.0 } };
    // The ten points span 0.0045 of the domain, less than 0.01 pixel, so all fall in column 100
    // while their values swing between rows 10 and 90.
    for (int i = 0; i < 10; ++i)
        points.emplace_back (50.0 + i * 0.0005, i % 2 == 0 ? 0.8 : -0.8);
    points.emplace_back (90.0, 0.0);
    for (const bool byIndex : { true, false })
    {
        BpfFixture f (byIndex, points);
        const auto image = f.paint();
        EXPECT_EQ (image.getPixelAt (100, 30), juce::Colours::black) << byIndex; // one crisp line at the column
        EXPECT_EQ (image.getPixelAt (100, 80), juce::Colours::black) << byIndex;
        EXPECT_TRUE (isWhite (image.getPixelAt (101, 30))) << byIndex;
        EXPECT_TRUE (isWhite (image.getPixelAt (99, 30))) << byIndex;
        // The last of the ten is at -0.8, row 90; the line from there to (180, 50) passes row 70
        // half way, at column 140.
        EXPECT_TRUE (darkNear (image, { 140, 70 })) << byIndex; // the segment that leaves the column
    }
}

TEST (BpfRuns, TwoSegmentsInOneColumnAreDrawnOneByOne)
{
    // Their dots stay: a run of three or more would show none.
    for (const bool byIndex : { true, false })
    {
        // The three middle points make two segments within column 100. The dot at 0.6 is centred
        // on row 20 and 5 wide, so column 102 belongs to it and not to the line.
        BpfFixture f (byIndex, { { 10.0, 0.0 }, { 50.0, 0.6 }, { 50.0001, 0.0 }, { 50.0002, -0.6 }, { 90.0, 0.0 } });
        const auto image = f.paint();
        EXPECT_TRUE (isDark (image.getPixelAt (102, 20))) << byIndex; // the dot of the point at 0.6
    }
}

TEST (BpfRuns, ARunAtTheEndOfTheFunctionIsDrawnToo)
{
    Points points { { 10.0, 0.0 } };
    // No segment follows that would leave column 180, so the run has to be drawn when the points
    // end. For steps, the last block lies below the zero line, so row 30 can be dark only through
    // the run.
    for (int i = 0; i < 10; ++i)
        points.emplace_back (90.0 + i * 0.0005, i % 2 == 0 ? 0.8 : -0.8);
    for (const char* shape : { "bpf", "steps" })
    {
        BpfFixture f (true, points);
        f.editor->setShape (shape);
        const auto image = f.paint();
        EXPECT_TRUE (isDark (image.getPixelAt (180, 30), 0.7f)) << shape;
    }
}

TEST (BpfRuns, ThreeCollapsedStepsAreOneLineOverTheirValuesAndTheZeroLine)
{
    // The steps of 0.8, -0.8 and 0.3 end in the column where they begin, 100, and become one line
    // from row 10 to row 90. The step of 0.1 runs on to column 160 as a block from row 45 to 50,
    // which is why row 47 is black and row 40 white.
    BpfFixture f (true, { { 50.0, 0.8 }, { 50.001, -0.8 }, { 50.002, 0.3 }, { 50.003, 0.1 }, { 80.0, 0.5 } });
    f.editor->setShape ("steps");
    const auto image = f.paint();
    EXPECT_EQ (image.getPixelAt (100, 20), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (100, 80), juce::Colours::black);
    EXPECT_TRUE (isWhite (image.getPixelAt (99, 20)));
    EXPECT_EQ (image.getPixelAt (130, 47), juce::Colours::black); // the block that leaves the column
    EXPECT_TRUE (isWhite (image.getPixelAt (130, 40)));
}

TEST (BpfMovingPreview, PeaksAndStepsPreviewTheirBarsAndBlocksMoved)
{
    for (const char* shape : { "peaks", "steps" })
    {
        BpfFixture f (true, { { 20.0, 0.5 }, { 60.0, 0.5 } });
        f.editor->setShape (shape);
        f.paint();
        // Point 0 is at pixel (40, 25). Row 30 is below its tip but above the zero line at 50, so
        // the press hits the bar or block itself.
        f.editor->startDragging (40, 30, 0, 0, false, false); // point 0's bar or block
        ASSERT_TRUE (f.editor->isMovingSelection()) << shape;
        f.editor->dragSelection (40, 30, 20, 0, false, false);
        const auto image = f.paint();
        // Displaced by 20 pixels: the bar at x 60, the block from 60 to point 1's 120.
        EXPECT_FALSE (isWhite (image.getPixelAt (60, 35))) << shape;
        EXPECT_EQ (isWhite (image.getPixelAt (100, 35)), std::string (shape) == "peaks") << shape;
        f.editor->endMovingSelection();
        // 20 pixels are 10 domain units, which takes the point from 20 to 30.
        EXPECT_DOUBLE_EQ (f.data.getPoints()[0].first, 30.0);
    }
}

TEST (BpfMovingPreview, TheDataPictureIsNotRedrawnDuringAMove)
{
    BpfFixture f (true, { { 20.0, 0.5 }, { 60.0, 0.5 } });
    f.paint();
    const auto before = f.editor->getBackgroundImage().getPixelAt (40, 25);
    f.editor->startDragging (40, 25, 0, 0, false, false);
    // Replacing the data in the middle of a move shows whether the picture is redrawn: the new
    // point is far from (40, 25), so a redraw would empty that pixel.
    f.data.setPoints ({ { 90.0, -0.5 } }); // changed under the view
    f.editor->objectChanged (VopaTypes::change_other);
    f.paint();
    EXPECT_EQ (f.editor->getBackgroundImage().getPixelAt (40, 25), before);
    f.editor->endMovingSelection();
    f.paint();
    // Once the move has ended the new data is drawn. An empty pixel may be white or transparent;
    // either shows that the old point is gone.
    EXPECT_TRUE (isWhite (f.editor->getBackgroundImage().getPixelAt (40, 25)) || f.editor->getBackgroundImage().getPixelAt (40, 25).isTransparent());
}
