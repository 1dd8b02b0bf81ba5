// The scatterplot view's pictures at chosen pixels: point sizes and rotations in both orientations,
// the markers, connections and loops, labels in their placements, inactive buffers and stacked
// views; the value scale, the highlight and the extents; the selection's highlights, few and crowded.
#include "HighlightPictures.h"
#include "ScatterplotFixture.h"

#include "framework/ValueRulerScale.h"

#include <cmath>
#include <functional>
#include <random>

namespace
{
using namespace scattertest;
using P = ScatterplotParameters;

/** The box of the pixels around a centre that differ from white, within a window. */
juce::Rectangle<int> inkAround (const juce::Image& image, juce::Point<int> centre, int radius,
                                juce::Colour background = juce::Colours::white, int tolerance = 40)
{
    juce::Rectangle<int> ink;
    bool found = false;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
        {
            if (! image.getBounds().contains (x, y) || testkit::coloursClose (image.getPixelAt (x, y), background, tolerance))
                continue;
            const juce::Rectangle<int> pixel (x, y, 1, 1);
            ink = found ? ink.getUnion (pixel) : pixel;
            found = true;
        }
    return ink;
}

bool inked (const juce::Image& image, juce::Rectangle<int> area)
{
    return testkit::countPixelsDifferentFrom (image, area, juce::Colours::white) > 0;
}

struct ScatterplotPainting : ScatterplotFixture
{
    /** Points drawn with no fill and no outline, so that only markers, lines and labels show. */
    void hidePoints()
    {
        editor->setParameterDefault ("fillopacity", 0);
        editor->setParameterDefault ("edgeopacity", 0);
    }
};

TEST_F (ScatterplotPainting, PointSizesWithTheZeroRule)
{
    // Width 0 and height 0.5 (5 pixels); both 0: the fixed sizes' defaults, 4 by 4.
    show ("fmat", "4 values 2 5 0 0.5 7 5 0 0 names x y width height");
    const auto image = picture();
    const auto five = inkAround (image, at (2, 5), 8), four = inkAround (image, at (7, 5), 8);
    EXPECT_EQ (five.getWidth(), five.getHeight());
    EXPECT_EQ (four.getWidth(), four.getHeight());
    EXPECT_EQ (five.getWidth(), four.getWidth() + 1);
}

TEST_F (ScatterplotPainting, RotatedPointsTurnAboutTheirCentre)
{
    // A point 20 by 4 pixels: angle 0 and, with the angle's display range [0, pi / 2], a quarter turn.
    auto& view = show ("fmat", "5 values 2 5 1 0.4 0 7 5 1 0.4 1 names x y width height angle");
    view.setParameterDisplayRange (-1, "angle", 0, juce::MathConstants<double>::halfPi);
    auto image = picture();
    const auto flat = inkAround (image, at (2, 5), 14), turned = inkAround (image, at (7, 5), 14);
    EXPECT_GT (flat.getWidth(), 3 * flat.getHeight());
    EXPECT_GT (turned.getHeight(), 3 * turned.getWidth());

    // Vertical: a turned point turns a further half radian, so it leans; one of angle 0 does not turn,
    // its width in data units running down the screen with x.
    container.vertical = true;
    open().setParameterDisplayRange (-1, "angle", 0, juce::MathConstants<double>::halfPi);
    image = picture();
    const auto leaning = inkAround (image, at (7, 5), 14), level = inkAround (image, at (2, 5), 14);
    EXPECT_GT (leaning.getHeight(), 8);
    EXPECT_GT (leaning.getWidth(), 8);
    EXPECT_GT (level.getHeight(), 3 * level.getWidth());
}

TEST_F (ScatterplotPainting, APointWhoseAngleIsNotANumberIsNotDrawn)
{
    show ("fmat", "3 values 5 5 nan names x y angle");
    EXPECT_TRUE (inkAround (picture(), at (5, 5), 10).isEmpty());
}

TEST_F (ScatterplotPainting, DiamondsAreTallerHorizontallyAndWiderVertically)
{
    for (const bool vertical : { false, true })
    {
        container.vertical = vertical;
        auto& view = show ("fmat", "3 values 5 5 7 names x y type");
        view.setParameterAutoDisplayRange (-1, "type", VopaTypes::param_autorange_minmax);
        hidePoints();
        // Faint pixels count too: the figure's corners are sharp.
        const auto ink = inkAround (picture(), at (5, 5), 8, juce::Colours::white, 8);
        EXPECT_GT (vertical ? ink.getWidth() : ink.getHeight(), vertical ? ink.getHeight() : ink.getWidth());
    }
}

TEST_F (ScatterplotPainting, ChevronsPointTheirWayInEachOrientation)
{
    // Lines are drawn along whole pixel coordinates, so the tip and the open side are tested on the
    // 2 by 2 pixels around a coordinate.
    struct Case
    {
        int type;
        bool vertical;
        juce::Point<int> tip, open; // offsets from the centre
    };
    for (const auto c : { Case { 8, false, { 0, -3 }, { 0, 2 } }, Case { 8, true, { 3, 0 }, { -2, 0 } },
                          Case { 9, false, { 0, 3 }, { 0, -2 } }, Case { 10, false, { 3, 0 }, { -2, 0 } },
                          Case { 10, true, { 0, 3 }, { 0, -2 } }, Case { 11, true, { 0, -3 }, { 0, 2 } } })
    {
        container.vertical = c.vertical;
        auto& view = show ("fmat", "3 values 5 5 " + std::to_string (c.type) + " names x y type");
        view.setParameterAutoDisplayRange (-1, "type", VopaTypes::param_autorange_minmax);
        hidePoints();
        const auto image = picture();
        const auto centre = at (5, 5);
        EXPECT_TRUE (inked (image, { centre.x + c.tip.x - 1, centre.y + c.tip.y - 1, 2, 2 })) << c.type << " " << c.vertical;
        EXPECT_FALSE (inked (image, { centre.x + c.open.x - 1, centre.y + c.open.y - 1, 2, 2 })) << c.type << " " << c.vertical;
    }
}

TEST_F (ScatterplotPainting, SquaresGlyphsAndStarsAreDrawnAroundTheCentre)
{
    for (const int type : { 1, 2, 3, 5, 6, 12, 13 })
    {
        auto& view = show ("fmat", "3 values 5 5 " + std::to_string (type) + " names x y type");
        view.setParameterAutoDisplayRange (-1, "type", VopaTypes::param_autorange_minmax);
        hidePoints();
        const auto ink = inkAround (picture(), at (5, 5), 10);
        EXPECT_FALSE (ink.isEmpty()) << type;
        EXPECT_LE (ink.getWidth(), 12) << type;
    }
    // A code outside 1 to 13 draws nothing.
    auto& view = show ("fmat", "3 values 5 5 14 names x y type");
    view.setParameterAutoDisplayRange (-1, "type", VopaTypes::param_autorange_minmax);
    hidePoints();
    EXPECT_TRUE (inkAround (picture(), at (5, 5), 10).isEmpty());
}

TEST_F (ScatterplotPainting, DashedConnectionsHaveGapsAndSolidOnesNone)
{
    for (const int style : { 0, 1 })
    {
        auto& view = show ("graph", "2 values 1 5 9 5");
        editObject (object, "link", "0 1 " + std::to_string (style) + " 0 1 1 10 1");
        view.setLinkedViewIndex (0);
        view.setParameterAutoDisplayRange (-1, "connectionstyle", VopaTypes::param_autorange_minmax);
        hidePoints();
        const auto image = picture();
        int gaps = 0;
        for (int x = at (2, 5).x; x < at (7, 5).x; ++x)
            gaps += inked (image, { x, at (2, 5).y - 1, 1, 3 }) ? 0 : 1;
        EXPECT_EQ (gaps > 20, style == 1) << gaps;
        EXPECT_EQ (gaps == 0, style == 0) << gaps;
    }
}

TEST_F (ScatterplotPainting, LoopsOfSmallPointsAreFixedAndOfLargeOnesScale)
{
    // 13 pixels wide: a 7 by 7 arc 11.5 pixels up and left; 40 wide: an arc of a quarter of the point.
    for (const double width : { 0.65, 2.0 })
    {
        auto& view = show ("graph", "3 values 5 5 " + juce::String (width).toStdString() + " names x y width link 0 0");
        view.setLinkedViewIndex (0);
        hidePoints();
        const auto image = picture();
        const auto c = at (5, 5);
        const int w = (int) (width * 20);
        if (w < 14)
        {
            EXPECT_TRUE (inked (image, { c.x - 12, c.y - 12, 8, 8 }));
            EXPECT_FALSE (inked (image, { c.x - 30, c.y - 30, 12, 12 }));
        }
        else
        {
            EXPECT_TRUE (inked (image, { c.x - 3 * w / 4, c.y - 3 * w / 4, w / 2, w / 2 }));
            EXPECT_FALSE (inked (image, { c.x + 2, c.y + 2, 10, 10 }));
        }
    }
}

TEST_F (ScatterplotPainting, LabelsInTheirNinePlacements)
{
    // Where the text's middle lies from the point, by sign: -1 before, 0 about level, 1 after.
    struct Case
    {
        int position, dx, dy;
    };
    for (const auto c : { Case { 1, 0, -1 }, Case { 2, 0, 1 }, Case { 3, -1, 0 }, Case { 4, 1, 0 }, Case { 5, -1, -1 },
                          Case { 6, 1, -1 }, Case { 7, -1, 1 }, Case { 8, 1, 1 }, Case { 0, 0, 0 }, Case { 9, 0, 0 } })
    {
        auto& view = show ("graph", "3 values 5 5 " + std::to_string (c.position) + " 0 0 9 names x y labelposition labels M");
        view.setParameterAutoDisplayRange (-1, "labelposition", VopaTypes::param_autorange_minmax);
        hidePoints();
        const auto ink = inkAround (picture(), at (5, 5), 24);
        ASSERT_FALSE (ink.isEmpty()) << c.position;
        const auto middle = ink.getCentre() - at (5, 5);
        auto sign = [] (int d) { return d > 3 ? 1 : d < -3 ? -1 : 0; };
        EXPECT_EQ (sign (middle.x), c.dx) << c.position << " " << ink.toString();
        EXPECT_EQ (sign (middle.y), c.dy) << c.position << " " << ink.toString();
    }
}

TEST_F (ScatterplotPainting, CrowdedLabelsShowOnlyTheTopmostOfEachPlace)
{
    // More labels than the view could show readably: of those anchored about one place only the last,
    // drawn on top, shows; a label alone elsewhere still shows.
    std::string crowded = "2 size 41 column 0 constant 5 spike 0 1 column 1 constant 5 spike 0 1 labels lone";
    for (int i = 1; i <= 40; ++i)
        crowded += " L" + std::to_string (i);
    show ("graph", crowded);
    hidePoints();
    const auto shown = picture();

    show ("graph", "2 values 1 1 5 5 labels lone L40");
    hidePoints();
    EXPECT_TRUE (testkit::samePixels (shown, picture()));
}

TEST_F (ScatterplotPainting, CrowdedPointsLookTheSameWhicheverWayTheyAreDrawn)
{
    // The first picture draws the points in order and finds most of them hidden; the next ones go from
    // the topmost down, in both orientations, of one look and of many.
    for (const bool vertical : { false, true })
        for (const char* looks : { "a b", "width fillcolor" })
        {
            container.vertical = vertical;
            show ("graph", std::string ("4 size 50000 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 "
                                        "column 2 noise 0.5 9 constant 0.5 column 3 noise 1 10 constant 0 names x y ")
                               + looks);
            const auto inOrder = picture();
            for (int again = 0; again < 2; ++again)
            {
                editor->markBackgroundDirty();
                EXPECT_TRUE (testkit::samePixels (inOrder, picture())) << vertical << " " << looks;
            }
        }
}

TEST_F (ScatterplotPainting, VerticalLabelsAreTurned)
{
    container.vertical = true;
    auto& view = show ("graph", "2 values 5 5 labels MMMM");
    hidePoints();
    juce::ignoreUnused (view);
    const auto ink = inkAround (picture(), at (5, 5), 30);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_GT (ink.getHeight(), ink.getWidth());
}

TEST_F (ScatterplotPainting, InactiveBuffersAreDrawnOpaqueAtTheDefaultBuffersOpacity)
{
    auto& view = show ("fmat", "4 values 5 5 1 1 names x y fillopacity edgeopacity");
    view.setParameterDisplayRange (-1, "fillopacity", 0, 0);
    view.setParameterDisplayRange (-1, "edgeopacity", 0, 0);
    auto image = picture();
    EXPECT_TRUE (inkAround (image, at (5, 5), 6).isEmpty()); // transparent points

    view.setInactiveBufferIndices (false, { 0 });
    view.markBackgroundDirty();
    image = picture();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (at (5, 5).x, at (5, 5).y), juce::Colours::black));
}

TEST_F (ScatterplotPainting, AStackedViewBehindTheForemostShowsOnlyItsPoints)
{
    container.layout = VopaTypes::layout_superposed;
    container.background = juce::Colours::yellow;
    show ("fmat", "2 values 5 5");
    const auto image = testkit::paintToImage (*editor);
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (at (5, 5).x, at (5, 5).y).getAlpha(), 200);
}

TEST_F (ScatterplotPainting, ValueStepsForTheViewBounds)
{
    auto& view = show ("fmat", "2 values 5 5");
    struct Case
    {
        double min, max;
        int height;
        double step;
        int labelEvery; // 0: not checked
    };
    for (const auto c : { Case { -1, 1, 200, (double) 0.1f, 1 }, Case { -1, 1, 150, (double) 0.1f, 2 },
                          Case { -1, 1, 60, (double) 0.1f, 4 }, Case { -0.5, 3, 100, 0.2, 0 }, Case { 2, 2, 100, 1, 0 } })
    {
        view.setSize (200, c.height);
        view.setViewBounds (c.min, c.max);
        const auto scale = ValueRulerScale::forView (view, 10);
        EXPECT_DOUBLE_EQ (scale.step, c.step) << c.min << " " << c.max << " " << c.height;
        if (c.labelEvery != 0)
        {
            EXPECT_EQ (scale.labelEvery, c.labelEvery) << c.height;
        }
    }
}

TEST_F (ScatterplotPainting, TheStripShowsTheBoundsAndSkipsFarContentQuickly)
{
    container.rangeRulerVisible = true;
    auto& view = show ("fmat", "2 values 0 -1000000000 1 1");
    view.setViewBounds (0, 1);
    view.createAndDrawRangeRulerBackground();
    ASSERT_TRUE (view.getRangeRulerImage().isValid());
    EXPECT_GT (testkit::countPixelsDifferentFrom (view.getRangeRulerImage(), view.getRangeRulerImage().getBounds(), view.getBackgroundColour()), 10);
}

TEST_F (ScatterplotPainting, HighlightKeepsValidIndexesOnceAndMarksThem)
{
    auto& view = show ("fmat", "2 values 1 1 3 3 5 5 7 7");
    const int refreshes = container.refreshCalls;
    view.setHighlightedIndexes ({ 5, -1, 5, 2 }, 0);
    EXPECT_EQ (view.getHighlightedIndexes(), (juce::Array<int> { 2 }));
    EXPECT_GT (container.refreshCalls, refreshes);
    view.setHighlightColour (juce::Colours::red);
    const auto image = picture();
    const auto mark = image.getPixelAt (at (5, 5).x + 3, at (5, 5).y);
    EXPECT_GT (mark.getRed(), mark.getBlue() + 100);

    view.setHighlightedIndexes ({ 0, 1 }, 7);
    EXPECT_TRUE (view.getHighlightedIndexes().isEmpty());
}

TEST_F (ScatterplotPainting, AResizeKeepsThePointsAndMeasuresTheExtentsAgain)
{
    // Ends 40 pixels wide widen the extents at the view's scale, which a resize changes; colours read by column.
    auto& view = show ("graph", "4 values 1 1 40 0.5 5 5 40 0.2 names x y fixedwidth fillcolor");
    const auto* first = &node (0);
    const auto before = picture();

    WordLog::reset();
    view.setSize (400, 200);
    view.sizeChanged();
    EXPECT_EQ (&node (0), first);
    EXPECT_EQ (WordLog::calls.count ("getPointColors"), 0u); // no row read into a point again
    double min = 0, max = 0;
    view.init_v_range (true, object, &min, &max);
    EXPECT_EQ (std::pair (view.getContentMin(), view.getContentMax()), std::pair (min, max));

    view.setSize (200, 100);
    view.sizeChanged();
    EXPECT_EQ (&node (0), first);
    EXPECT_TRUE (testkit::samePixels (before, picture()));
}

TEST_F (ScatterplotPainting, ASettledSizeDrawsAgainOnlyAPictureThatNoLongerShowsTheView)
{
    // A box tells its views their size once it has settled, mostly the size they have already drawn.
    struct Case
    {
        const char* name;
        std::function<void (ScatterplotEditor&)> meanwhile;
        bool drawnAgain, moved;
    };
    const Case cases[] = {
        { "nothing changed", [] (ScatterplotEditor&) {}, false, false },
        { "the domain moved untold", [this] (ScatterplotEditor&) { container.domainMax = 5.0; }, true, true },
        { "the layout changed", [] (ScatterplotEditor& v) { v.markLayoutChanged(); }, true, false },
    };
    for (const auto& c : cases)
    {
        container.domainMin = 0.0;
        container.domainMax = 10.0;
        auto& view = show ("fmat", "2 values 2 5 7 5 4 8 names x y");
        const auto before = picture();
        c.meanwhile (view);
        view.sizeChanged();
        EXPECT_EQ (view.isBackgroundDirty(), c.drawnAgain) << c.name;
        EXPECT_EQ (testkit::samePixels (before, picture()), ! c.moved) << c.name;
    }
}

TEST_F (ScatterplotPainting, ExtentsOfTheData)
{
    auto& view = show ("fmat", "4 values 1 3 2 0 4 3 0 0 names x y width height");
    double min = 0, max = 0, length = 0, hMin = 0;
    view.init_v_range (true, object, &min, &max);
    EXPECT_EQ (std::pair (min, max), std::pair (3.0, 4.0)); // same y, no height: one unit up from it
    view.initOriginalLength (true, object, &length, &hMin);
    EXPECT_EQ (std::pair (hMin, length), std::pair (0.0, 4.0)); // widened by half the end points' widths

    editObject (object, "delete", "0 1");
    view.init_v_range (true, object, &min, &max);
    EXPECT_EQ (std::pair (min, max), std::pair (0.0, 1.0));
}

TEST_F (ScatterplotPainting, FixedWidthsWidenTheDomainAtTheViewsScale)
{
    // Two points 4 units apart with 40 pixel wide ends, in a view 200 wide: 50 pixels a unit.
    auto& view = show ("fmat", "3 values 1 0 40 5 0 40 names x y fixedwidth");
    double length = 0, hMin = 0;
    view.initOriginalLength (true, object, &length, &hMin);
    EXPECT_DOUBLE_EQ (hMin, 1 - 20.0 / 50.0);
    EXPECT_DOUBLE_EQ (length, 5 + 20.0 / 50.0);
}

TEST_F (ScatterplotPainting, FewHighlightsAreDrawnOneByOneAndCrowdedOnesDifferOnlyAtTheirEdges)
{
    // As many rows as a selection drawn one by one may have, and more: each row at a whole pixel with
    // a size of whole pixels, all selected.
    for (const int rows : { 5, ScatterplotHighlightMask::crowded, ScatterplotHighlightMask::crowded + 500 })
    {
        std::mt19937 random ((unsigned) rows);
        struct Row
        {
            int x, y, w, h;
        };
        std::vector<Row> data;
        std::string words = "4 values";
        for (int i = 0; i < rows; ++i)
        {
            const Row r { (int) (random() % 200), (int) (random() % 100), 2 + (int) (random() % 30), 2 + (int) (random() % 15) };
            data.push_back (r);
            words += " " + std::to_string (r.x / 20.0) + " " + std::to_string (r.y / 10.0) + " "
                     + std::to_string (r.w / 20.0) + " " + std::to_string (r.h / 10.0);
        }
        auto& view = show ("fmat", words + " names x y width height");
        auto exact = picture().createCopy();
        view.editorSelectAll();
        ASSERT_EQ (view.getSelection().size(), rows);
        {
            // Over the picture, each highlight as JUCE draws it: filled, and ringed three pixels wide.
            juce::Graphics g (exact);
            g.setColour (highlighttest::ghost);
            for (const auto& r : data)
            {
                const auto c = at (r.x / 20.0, r.y / 10.0);
                const juce::Rectangle<float> box ((float) (c.x - 0.5 * r.w), (float) (c.y - 0.5 * r.h), (float) r.w, (float) r.h);
                g.fillEllipse (box);
                g.drawEllipse (box.expanded (1.0f), 3.0f);
            }
        }
        const auto shown = picture();
        if (rows <= ScatterplotHighlightMask::crowded)
        {
            EXPECT_TRUE (testkit::samePixels (exact, shown)) << rows;
            continue;
        }
        const auto difference = highlighttest::compare (exact, shown);
        EXPECT_FALSE (testkit::samePixels (exact, shown)); // drawn through the mask
        EXPECT_LE (difference.largest, highlighttest::edgeLargest);
        EXPECT_EQ (difference.offEdges, 0);
    }
}
} // namespace

TEST_F (ScatterplotPainting, OnlyCrowdedTranslucentPointsOfOneColourAreDrawnByTheirCoverage)
{
    // Blends towards one colour compose in any order; blends of several, turned shapes or markers
    // do not, and points that cover the view a few times over at most cost little one by one.
    struct Case
    {
        const char* words;
        bool byCoverage;
    };
    const Case cases[] = {
        { "4 size 2000 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 noise 20 9 constant 20 "
          "column 3 noise 0.5 10 constant 0.5 names x y width fillopacity",
          true },
        { "4 size 2000 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 noise 20 9 constant 20 "
          "column 3 noise 0.5 10 constant 0.5 names x y width fillcolor",
          false },
        { "5 size 2000 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 noise 20 9 constant 20 "
          "column 3 noise 0.5 10 constant 0.5 column 4 noise 1 11 names x y width fillopacity angle",
          false },
        { "4 size 2000 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 noise 0.2 9 constant 0.2 "
          "column 3 noise 0.5 10 constant 0.5 names x y width fillopacity",
          false },
    };
    for (const auto& c : cases)
    {
        show ("graph", c.words);
        picture();
        EXPECT_EQ (editor->pointsDrawnByCoverage(), c.byCoverage) << c.words;
    }
}
