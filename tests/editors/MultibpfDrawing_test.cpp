// The multi-function view's pictures at chosen pixels: the bands as drawn in both orientations, the
// colour of each function, each shape's renderer by index and walked (with the column reducers), the
// value-ruler strip, the names and the overlays.
#include "MultibpfFixture.h"

#include <cmath>
#include <limits>

namespace
{
using Functions = MultibpfFixture::Functions;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

bool isBlank (juce::Colour c)
{
    return isWhite (c);
}

/** One function over the whole view (a single band 90 pixels high: the value 0 at y 45). */
struct OneFunction : MultibpfFixture
{
    OneFunction (bool byIndex, testkit::FakeMultibpfObject::Points points) : MultibpfFixture (byIndex, { std::move (points) })
    {
    }
};

class MultibpfShapes : public ::testing::TestWithParam<bool> // stored as a vector, or walked
{
};
} // namespace

TEST (MultibpfDrawingBands, JuxtaposedBandsShareTheAxisFractionallyTheOddOnesFramed)
{
    struct Case
    {
        const char* what;
        bool vertical;
        juce::Array<int> visible;
        int framedAt;  // a pixel of the zebra frame's near edge along the value axis
        int insideAt;  // a pixel inside that band, off its frame and zero line
    };
    // 100 pixels across the value axis: bands of 33.33 pixels.
    const Case cases[] = {
        { "horizontal, second band from 33", false, {}, 33, 40 },
        { "vertical, second band from 33 leftward of the first", true, {}, 33, 40 },
        { "a list of two, the second band from 50", false, { 2, 0 }, 50, 60 },
    };
    for (const auto& c : cases)
    {
        MultibpfFixture f (true, { {}, {}, {} }, c.vertical);
        f.setSize (200, 100);
        if (! c.visible.isEmpty())
            f.editor->setVisibleIndexes (false, c.visible);
        const auto image = f.paint();
        auto pixel = [&] (int across) { return c.vertical ? image.getPixelAt (across, 100) : image.getPixelAt (100, across); };
        EXPECT_FALSE (isBlank (pixel (c.framedAt))) << c.what;
        EXPECT_TRUE (isBlank (pixel (c.insideAt))) << c.what;
        EXPECT_TRUE (isBlank (pixel (c.framedAt - 5))) << c.what; // the first band has no frame
    }
}

TEST (MultibpfDrawingBands, TheZeroLineOfEachBandCrossesTheWholeViewWhereverItFalls)
{
    MultibpfFixture f (true, { {}, {}, {} });
    f.editor->setViewBounds (1.0, 2.0); // 0 lies one band below each band's bottom edge
    f.editor->setShape ("peaks");
    const auto image = f.paint();
    EXPECT_FALSE (isBlank (image.getPixelAt (100, 60))); // band 0's line, in band 2
    EXPECT_TRUE (isBlank (image.getPixelAt (100, 44)));

    f.editor->setShape ("bpf"); // through a band image: clipped away
    f.editor->markBackgroundDirty();
    EXPECT_TRUE (isBlank (f.paint().getPixelAt (100, 60)));
}

TEST (MultibpfDrawingMarks, TheDotsPixelsAreTheWholePixelsAroundTheirBoxes)
{
    // Whole diameters take a way of their own: the same pixels as the box's smallest container, for
    // corners either way round, on either side of 0 and far out, and diameters whole or not.
    const juce::Point<int> corners[] = { { 0, 0 }, { 7, -3 }, { -12, 40 }, { 999999990, -999999990 }, { 1 << 30, 5 } };
    const double diameters[] = { 0.0, 1.0, 4.0, 5.0, 2.5, 7.0, 1048576.0 };
    for (const auto from : corners)
        for (const auto to : corners)
            for (const double diameter : diameters)
                for (const int offset : { 0, 2, 3 })
                {
                    if (std::abs ((double) from.x - to.x) > 2.0e9 || std::abs ((double) from.y - to.y) > 2.0e9)
                        continue;
                    const auto low = juce::Point<int> (juce::jmin (from.x, to.x), juce::jmin (from.y, to.y)) - juce::Point<int> (offset, offset);
                    const auto high = juce::Point<int> (juce::jmax (from.x, to.x), juce::jmax (from.y, to.y)) - juce::Point<int> (offset, offset);
                    const auto expected = juce::Rectangle<double> (low.x, low.y, high.x - low.x + diameter, high.y - low.y + diameter)
                                              .getSmallestIntegerContainer();
                    EXPECT_EQ (MultibpfEditor::dotPixels (from, to, diameter, offset), expected)
                        << from.toString() << " " << to.toString() << " " << diameter << " " << offset;
                }
}

TEST (MultibpfColours, EachModeGivesEachFunctionItsColour)
{
    MultibpfFixture f (true, Functions (10));
    auto& e = *f.editor;
    auto alphaOf = [&] (int function) { return e.getBpfColor (&f.data, function).getFloatAlpha(); };

    e.setColorMode (juce::StringArray ("rainbow"));
    e.setVisibleIndexes (false, { 0, 1, 2, 3 });
    const float hues[] = { 1.0f, 0.75f, 0.5f, 0.25f };
    for (int k = 0; k < 4; ++k)
    {
        const auto c = e.getBpfColor (&f.data, k);
        EXPECT_EQ (c, juce::Colour (hues[k], 1.0f, 1.0f, 0.9f)) << k;
    }

    e.setVisibleIndexes (true, {});
    e.setColorMode (juce::StringArray ("foreshades"));
    EXPECT_NEAR (alphaOf (0), 1.0f, 0.01f);
    EXPECT_NEAR (alphaOf (9), 0.19f, 0.01f);
    e.setWeights ({ 0.5, 0.01 });
    EXPECT_NEAR (alphaOf (0), 0.5f, 0.01f);
    EXPECT_NEAR (alphaOf (1), 0.03f, 0.01f);
    EXPECT_NEAR (alphaOf (2), 0.03f, 0.01f);

    e.setColorMode (juce::StringArray ("pattern"));
    e.setColorPattern ({ juce::Colours::red, juce::Colours::green, juce::Colours::blue }, {});
    EXPECT_EQ (e.getBpfColor (&f.data, 4), juce::Colours::green);
    e.setColorPattern ({}, {});
    EXPECT_EQ (e.getBpfColor (&f.data, 4), e.getForegroundColour());

    e.setColorMode (juce::StringArray ("gradient"));
    e.setColorGradientBounds (juce::Colours::black, juce::Colours::white);
    EXPECT_EQ (e.getBpfColor (&f.data, 5), juce::Colours::black.interpolatedWith (juce::Colours::white, 0.5f));

    // Behind the foremost function, the others fade by the view's opacity.
    e.setColorMode (juce::StringArray ("fgcolor"));
    e.setViewOpacity (0.5f);
    e.setViewForemost (3);
    EXPECT_FLOAT_EQ (alphaOf (3), 1.0f);
    EXPECT_NEAR (alphaOf (4), 0.5f, 0.01f);
}

TEST_P (MultibpfShapes, BpfDotsRingsAndThickLines)
{
    struct Case
    {
        const char* what;
        const char* shape;
        int thickness;
        bool selected;
        int x, y;
        bool marked;
    };
    // Points at (40, 45) and (160, 45).
    const Case cases[] = {
        { "a dot of 5 from 2 before the point", "bpf", 1, false, 40, 43, true },
        { "no dot beyond it", "bpf", 1, false, 40, 42, false },
        { "no ring when not selected", "bpf", 1, false, 40, 41, false },
        { "a ring of 9 from 4 before the point", "bpf", 1, true, 40, 41, true },
        { "the segment", "bpf", 1, false, 100, 45, true },
        { "lines: no dot", "lines", 1, false, 40, 43, false },
        { "thickness 3: a dot of 7 from 3 before", "bpf", 3, false, 40, 42, true },
        { "thickness 6 without dots: a cap of 6 at the last point", "lines", 6, false, 162, 45, true },
        { "thickness 2 without dots: a cap of 2", "lines", 2, false, 162, 45, false },
    };
    for (const auto& c : cases)
    {
        OneFunction f (GetParam(), { { 20.0, 0.0 }, { 80.0, 0.0 } });
        f.editor->setShape (c.shape);
        f.editor->setLineThickness (c.thickness);
        if (c.selected)
            f.editor->setSelection ({ 0 }, false);
        const auto image = f.paint();
        EXPECT_EQ (isDark (image.getPixelAt (c.x, c.y), 0.8f), c.marked) << c.what;
        f.expectCleanRecordUse();
    }
}

TEST_P (MultibpfShapes, TheSegmentsAroundAColumnsRunStartWhereTheirPointsLie)
{
    // Into a column at x 100 from the zero line, down the column as one line from 0.9 to -0.9 over
    // five points, then level at -0.9: the segment leaving the column starts at the run's last point,
    // not where the segment into it ended.
    OneFunction f (GetParam(), { { 20.0, 0.0 }, { 50.0, 0.9 }, { 50.0, 0.5 }, { 50.0, 0.0 }, { 50.0, -0.5 },
                                 { 50.0, -0.9 }, { 80.0, -0.9 } });
    f.editor->setShape ("lines");
    f.editor->setViewBounds (-1.0, 1.0);
    f.editor->setLineThickness (2);
    const auto image = f.paint();
    const auto level = f.at (0, 65.0, -0.9), middle = f.at (0, 65.0, 0.0);
    EXPECT_TRUE (isDark (image.getPixelAt (level.x, level.y)));
    EXPECT_FALSE (isDark (image.getPixelAt (middle.x, middle.y)));
}

TEST_P (MultibpfShapes, PeaksRunFromTheZeroLineAndAColumnOfPointsBecomesOneLine)
{
    struct Case
    {
        const char* what;
        std::vector<double> values; // at times 50, 50.01, ...: one pixel column, x 100
        double boundsMin, boundsMax;
        int darkFrom, darkTo; // along y, inclusive
    };
    const Case cases[] = {
        { "one peak of -2 in -5 to 5", { -2.0, 0.0 }, -5.0, 5.0, 45, 62 },
        { "ten values -1 to 8", { -1, 0, 1, 2, 3, 4, 5, 6, 7, 8 }, -10.0, 10.0, 9, 49 },
        { "ten values 1 to 8: from the zero line up", { 1, 2, 3, 4, 5, 6, 7, 8, 8, 8 }, -10.0, 10.0, 9, 44 },
        { "ten values -8 to -1: from the zero line down", { -1, -2, -3, -4, -5, -6, -7, -8, -8, -8 }, -10.0, 10.0,
          45, 80 },
    };
    for (const auto& c : cases)
    {
        testkit::FakeMultibpfObject::Points points;
        for (size_t k = 0; k < c.values.size(); ++k)
            points.emplace_back (c.values.size() == 2 ? 50.0 + 40.0 * (double) k : 50.0 + (double) k * 0.01, c.values[k]);
        OneFunction f (GetParam(), points);
        f.editor->setShape ("peaks");
        f.editor->setViewBounds (c.boundsMin, c.boundsMax);
        const auto image = f.paint();
        const bool walked = ! GetParam();
        if (walked && c.values.size() > 2)
            continue; // walked, every point is its own bar: the same extremes, checked by index only
        EXPECT_TRUE (isDark (image.getPixelAt (100, c.darkFrom))) << c.what;
        EXPECT_TRUE (isDark (image.getPixelAt (100, c.darkTo))) << c.what;
        EXPECT_FALSE (isDark (image.getPixelAt (100, c.darkFrom - 1))) << c.what;
        EXPECT_FALSE (isDark (image.getPixelAt (100, c.darkTo + 1))) << c.what;
    }

    // A selected peak is highlighted in the contrast colour, one pixel past both ends.
    OneFunction f (GetParam(), { { 50.0, -2.0 }, { 90.0, 0.0 } });
    f.editor->setShape ("peaks");
    f.editor->setViewBounds (-5.0, 5.0);
    f.editor->setForegroundColor (juce::Colours::blue);
    f.editor->setSelection ({ 0 }, false);
    const auto image = f.paint();
    EXPECT_EQ (image.getPixelAt (100, 50), f.editor->getContrastColour());
    EXPECT_FALSE (isBlank (image.getPixelAt (100, 44)));
    EXPECT_TRUE (isBlank (image.getPixelAt (100, 42)));
    EXPECT_FALSE (isBlank (image.getPixelAt (100, 63)));
    EXPECT_TRUE (isBlank (image.getPixelAt (100, 65)));
    EXPECT_EQ (image.getPixelAt (180, 40), juce::Colours::white); // the next bar, of 0, has no length
}

TEST_P (MultibpfShapes, StepsHoldEachValueToTheNextPointAndTheLastToTheEdge)
{
    OneFunction f (GetParam(), { { 10.0, 0.5 }, { 40.0, -0.5 }, { 70.0, notANumber } });
    f.editor->setShape ("steps");
    const auto image = f.paint();
    // 0.5 from x 20 to 80, between the zero line (45) and 23.
    EXPECT_TRUE (isDark (image.getPixelAt (50, 30)));
    EXPECT_FALSE (isDark (image.getPixelAt (50, 50)));
    // -0.5 from x 80 to 140, below the zero line.
    EXPECT_TRUE (isDark (image.getPixelAt (110, 60)));
    EXPECT_FALSE (isDark (image.getPixelAt (110, 30)));
    // The last step, not a number, at the band's middle (the zero line here) with its mark 6 pixels in.
    if (GetParam())
    {
        EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 146, 30, 30, 14 }, juce::Colours::white), 5);
    }
}

TEST_P (MultibpfShapes, EnvelopesFillUnderTheLineInFadedColours)
{
    OneFunction f (GetParam(), { { 10.0, 0.5 }, { 90.0, 0.5 }, { 100.0, 0.5 } });
    f.editor->setShape ("envelope");
    f.editor->setForegroundColor (juce::Colours::blue);
    const auto image = f.paint();
    const auto under = image.getPixelAt (100, 60);
    EXPECT_FALSE (isBlank (under));
    EXPECT_GT (under.getBlue(), under.getRed());
    EXPECT_LT (under.getRed(), 200); // blue at 0.6 over white
    EXPECT_GT (under.getRed(), 60);
    EXPECT_TRUE (isBlank (image.getPixelAt (100, 15)));
    const auto line = image.getPixelAt (100, 23);
    EXPECT_LT (line.getRed(), under.getRed()); // the line on top, more opaque
}

TEST_P (MultibpfShapes, DotsLeaveOffWhereThePointsCrowd)
{
    for (const int count : { 500, 50 })
    {
        testkit::FakeMultibpfObject::Points points;
        for (int k = 0; k < count; ++k)
            points.emplace_back (k * 100.0 / (count - 1), 0.0);
        OneFunction f (GetParam(), points);
        f.setSize (400, 90);
        f.paint();
        EXPECT_EQ (f.editor->denseDrawing, count == 500) << count;
    }
}

TEST_P (MultibpfShapes, AValueThatIsNotANumberIsMarkedAtTheBandsMiddle)
{
    OneFunction f (GetParam(), { { 10.0, 0.5 }, { 50.0, notANumber }, { 90.0, 0.5 } });
    const auto image = f.paint();
    // "NaN" from 5 before the point, its baseline 2 above the middle.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 95, 33, 25, 10 }, juce::Colours::white), 5);
    // The segments end at the middle: half-way from (20, 23) to (100, 45).
    EXPECT_FALSE (isBlank (image.getPixelAt (60, 34)));
}

INSTANTIATE_TEST_SUITE_P (Storages, MultibpfShapes, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "ByIndex" : "Walked"; });

TEST (MultibpfShapesVertical, TheValueAxisRunsRightwardsAndMarksReadDownwards)
{
    MultibpfFixture f (true, { { { 20.0, 0.5 }, { 80.0, -0.5 } } }, true);
    f.editor->setShape ("peaks");
    const auto image = f.paint();
    // Domain down y (t 20 at y 40), values to the right from the zero line at x 45.
    EXPECT_TRUE (isDark (image.getPixelAt (60, 40)));
    EXPECT_FALSE (isDark (image.getPixelAt (30, 40)));
    EXPECT_TRUE (isDark (image.getPixelAt (30, 160)));
}

TEST (MultibpfValueStrip, EachBandShowsItsRangeTicksZeroMarkAndZebra)
{
    MultibpfFixture f;
    f.container.rangeRulerVisible = true;
    f.setSize (200, 300);
    f.editor->createAndDrawRangeRulerBackground();
    const auto& strip = f.editor->getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 30);
    ASSERT_EQ (strip.getHeight(), 300);
    // Ticks at each band's start; the one at its end lies under the separator drawn after it.
    for (const int y : { 0, 100, 200 })
        EXPECT_TRUE (isDark (strip.getPixelAt (27, y))) << y;
    EXPECT_TRUE (isBlank (strip.getPixelAt (27, 99)));
    EXPECT_EQ (strip.getPixelAt (10, 200), juce::Colours::white.darker (0.4f)); // the separator after band 1
    for (const int y : { 50, 150, 250 })
    {
        EXPECT_FALSE (testkit::coloursClose (strip.getPixelAt (5, y), strip.getPixelAt (5, y - 3), 5)) << y;
        EXPECT_LT (strip.getPixelAt (5, y).getPerceivedBrightness(), strip.getPixelAt (5, y - 3).getPerceivedBrightness());
    }
    EXPECT_FALSE (isBlank (strip.getPixelAt (5, 130))); // the middle band's zebra
    EXPECT_TRUE (isBlank (strip.getPixelAt (5, 30)));
    EXPECT_EQ (strip.getPixelAt (29, 40), f.editor->infoBackgroundDarker); // the bevel
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 75, 28, 24 }, juce::Colours::white), 5); // "-1"

    // Bounds 2 to 5: no zero mark.
    f.editor->setViewBounds (2.0, 5.0);
    f.editor->createAndDrawRangeRulerBackground();
    EXPECT_TRUE (isBlank (f.editor->getRangeRulerImage().getPixelAt (5, 50)));
}

TEST (MultibpfValueStrip, SuperposedTheForemostFunctionsRangeAndVerticalMarks)
{
    MultibpfFixture f (true, { { { 0.0, -1.0 }, { 100.0, 3.0 } }, { { 0.0, 2.0 }, { 100.0, 4.0 } } }, true);
    f.container.rangeRulerVisible = true;
    f.editor->setViewLayout ("superposed");
    f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    f.editor->setViewForemost (0);
    f.editor->createAndDrawRangeRulerBackground();
    const auto& strip = f.editor->getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 90);
    ASSERT_EQ (strip.getHeight(), 30);
    // Function 0 spans -1 to 3 over 90 pixels: the zero at x 23, a vertical line.
    EXPECT_FALSE (isBlank (strip.getPixelAt (23, 5)));
    EXPECT_TRUE (isBlank (strip.getPixelAt (30, 5)));

    // Function 1 (2 to 4) has no zero.
    f.editor->setViewForemost (1);
    f.editor->createAndDrawRangeRulerBackground();
    EXPECT_TRUE (isBlank (f.editor->getRangeRulerImage().getPixelAt (23, 5)));
}

TEST (MultibpfValueStrip, AnObjectWithoutPointsOnlyFillsTheStrip)
{
    MultibpfFixture f (true, { {}, {} });
    f.container.rangeRulerVisible = true;
    f.editor->createAndDrawRangeRulerBackground();
    const auto& strip = f.editor->getRangeRulerImage();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (strip, strip.getBounds(), juce::Colours::white, 1), 0);
}

TEST (MultibpfOverlays, NamesRangesCursorsAndReadouts)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setDrawNames (true);
    e.setShape ("peaks");
    auto image = f.paint();
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 50, 30, 10 }, juce::Colours::white), 5); // "second"

    // A time range at 0.3 of the contrast colour; then the paste cursor as a line.
    e.selectionStart = 20.0;
    e.selectionEnd = 40.0;
    image = f.paint();
    EXPECT_FALSE (isBlank (image.getPixelAt (60, 20)));
    EXPECT_TRUE (isBlank (image.getPixelAt (150, 20)));
    e.editorDeselectAll();
    e.pasteCursor = 25.0;
    image = f.paint();
    EXPECT_FALSE (isBlank (image.getPixelAt (50, 20)));
    EXPECT_TRUE (isBlank (image.getPixelAt (52, 20)));

    // The pointer's readout in the horizontal orientation only.
    e.hidePasteCursor();
    e.changePosition (150, 80, true);
    image = f.paint();
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white), 5);

    MultibpfFixture vertical (true, { {} }, true);
    vertical.editor->changePosition (50, 150, true);
    const auto turned = vertical.paint();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (turned, { 2, 2, 60, 10 }, juce::Colours::white), 0);
}

TEST (MultibpfOverlays, AMovedSelectionIsPreviewedInEveryBandOverTheOldPicture)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    const auto p = f.at (1, 50.0, 1.0);
    e.startDragging (p.x, p.y, 0, 0, false, false);
    e.dragSelection (p.x, p.y, 20, 10, false, false);
    const auto image = f.paint();
    // The dragged point's ring 20 pixels later and 10 lower in its band, at (120, 40); the same point
    // of the other functions only 20 pixels later: function 0's at (120, 8).
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 115, 35, 11, 11 }, juce::Colours::white), 10);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 115, 3, 11, 11 }, juce::Colours::white), 10);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 115, 17, 11, 8 }, juce::Colours::white), 0);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 2, 40, 10 }, juce::Colours::white), 5); // the readout
    e.endMovingSelection();
}

TEST (MultibpfOverlays, AnOpenInnerEditorLeavesTheOuterPictureWithoutFunctions)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.openEditorForBpf (1);
    ASSERT_NE (e.getInnerEditor(), nullptr);
    e.markBackgroundDirty();
    e.updateBackgroundOffscreens();
    // Nothing but the background: the inner editor draws the function.
    const auto& picture = e.getBackgroundImage();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (picture, picture.getBounds(), picture.getPixelAt (0, 0), 1), 0);
}
