// Pictures of a spline view at chosen pixels: the curve between its points in each mode and both
// orientations, the envelope fill, round and square control handles and their grab outlines, the
// dense rule that drops the point markers, an empty spline, the previews of moved points and
// control points, and the value-ruler strip.
#include "SplineFixture.h"

namespace
{
using Point = SplineFixture::Point;
using Points = SplineFixture::Points;

/** The darkest perceived brightness in the square of the radius around a pixel (1 where none). */
float darkest (const juce::Image& image, juce::Point<int> centre, int radius)
{
    float result = 1.0f;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
            if (image.getBounds().contains (x, y))
                result = juce::jmin (result, image.getPixelAt (x, y).getPerceivedBrightness());
    return result;
}

bool drawnAt (const juce::Image& image, juce::Point<int> p, int radius = 0)
{
    return darkest (image, p, radius) < 0.9f;
}

/** Two points at value 0, t 10 and 90, whose inner controls both lie at (50, 0.8): the quadratic
    curve peaks at 0.4 there, the cubic one at 0.6. */
Points arch()
{
    return { { 10.0, 0.0, 50.0, 0.8, -10.0, 0.0 }, { 90.0, 0.0, 110.0, 0.0, 50.0, 0.8 } };
}

struct Orientation : ::testing::TestWithParam<bool>
{
};

/** The control points a drawing reads, counted on their way to the fake spline's record. */
struct CountedControls
{
    static inline int reads = 0;
    static inline _vopa_guiInterfaceSpline* inner = nullptr;

    static void first (void* o, void* c, int onset, int i, double* t, double* v)
    {
        ++reads;
        inner->getFirstControlPoint (o, c, onset, i, t, v);
    }

    static void second (void* o, void* c, int onset, int i, double* t, double* v)
    {
        ++reads;
        inner->getSecondControlPoint (o, c, onset, i, t, v);
    }
};
} // namespace

TEST_P (Orientation, TheCurveRunsThroughItsControlPointsQuadraticallyOrCubically)
{
    struct Case
    {
        const char* shape;
        const char* mode;
        double peak;
        bool filled;
    };
    const Case cases[] = {
        { "spline", "quadratic", 0.4, false },        { "spline", "cubic", 0.6, false },
        { "splinerect", "quadraticlocked", 0.4, false }, { "splinerect", "cubiclocked", 0.6, false },
        { "envelope", "quadratic", 0.4, true },       { "envelope", "cubiclocked", 0.6, true },
        { "enveloperect", "quadraticlocked", 0.4, true }, { "enveloperect", "cubic", 0.6, true },
    };
    for (const auto& c : cases)
    {
        SplineFixture fx (arch(), GetParam());
        fx.editor->setShape (c.shape);
        fx.editor->setMode (c.mode);
        const auto image = fx.paint();
        const auto what = juce::String (c.shape) + " " + c.mode;

        // The curve passes its peak and nothing is drawn just above it; below it, down to the value
        // axis' low edge, an envelope is filled and a spline is not.
        EXPECT_LT (darkest (image, fx.at (50.0, c.peak), 1), 0.75f) << what;
        EXPECT_FALSE (drawnAt (image, fx.at (50.0, c.peak + 0.08), 1)) << what;
        const auto below = fx.at (50.0, c.peak - 0.3);
        if (c.filled)
        {
            EXPECT_NEAR (image.getPixelAt (below.x, below.y).getPerceivedBrightness(), 0.4f, 0.05f) << what;
        }
        else
        {
            EXPECT_FALSE (drawnAt (image, below, 1)) << what;
            // The quadratic curve stays below the cubic one's peak.
            if (c.peak < 0.5)
            {
                EXPECT_FALSE (drawnAt (image, fx.at (50.0, 0.6), 1)) << what;
            }
        }
        // The points' markers.
        EXPECT_TRUE (isDark (image.getPixelAt (fx.at (10.0, 0.0).x, fx.at (10.0, 0.0).y))) << what;
    }
}

INSTANTIATE_TEST_SUITE_P (SplineDrawing, Orientation, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

TEST (SplineDrawing, ControlHandlesAreRoundOrSquareAndAGrabbedOneIsOutlined)
{
    for (const char* shape : { "spline", "splinerect" })
    {
        const bool square = juce::String (shape) == "splinerect";
        SplineFixture fx (arch());
        fx.editor->setShape (shape);
        const auto c = fx.at (50.0, 0.8); // point 0's first control point, up and to the right of it
        ASSERT_EQ (c, juce::Point<int> (100, 10));

        auto image = fx.paint();
        EXPECT_TRUE (drawnAt (image, c)) << shape;
        EXPECT_EQ (drawnAt (image, c + juce::Point<int> (3, -3)), square) << shape; // a corner of the square
        EXPECT_FALSE (drawnAt (image, c + juce::Point<int> (5, -5))) << shape;
        EXPECT_FALSE (drawnAt (image, c + juce::Point<int> (5, 0))) << shape;
        // Half the foreground.
        EXPECT_NEAR (image.getPixelAt (c.x + 1, c.y + 1).getPerceivedBrightness(), 0.5f, 0.05f) << shape;

        // Grabbed: an 11-pixel square outline, or a 9-pixel ring.
        fx.editor->startDragging (c.x, c.y, 0, 0, false, false);
        fx.editor->endMovingSelection();
        ASSERT_TRUE (fx.editor->movingFirstControl);
        image = fx.paint();
        EXPECT_EQ (drawnAt (image, c + juce::Point<int> (5, -5)), square) << shape;
        EXPECT_TRUE (drawnAt (image, c + juce::Point<int> (square ? 5 : 4, 0))) << shape;
        EXPECT_FALSE (drawnAt (image, c + juce::Point<int> (7, 0))) << shape;
    }
}

TEST (SplineDrawing, PointsTooCloseForTheirMarkersAreDrawnWithoutThemButTheEnvelopesLastOne)
{
    // Points every 1.25 time units (2.5 pixels) from 0 to 80; their controls far above the view, so
    // that below the points only their markers are drawn.
    auto make = [] (double step)
    {
        Points points;
        for (double t = 0.0; t <= 80.0; t += step)
            points.push_back ({ t, 0.0, t + 1.0, 5.0, t - 1.0, 5.0 });
        return points;
    };

    SplineFixture sparse (make (10.0));
    auto image = sparse.paint();
    EXPECT_FALSE (sparse.editor->denseDrawing);
    EXPECT_TRUE (drawnAt (image, sparse.at (40.0, 0.0) + juce::Point<int> (0, 2)));

    SplineFixture dense (make (1.25));
    image = dense.paint();
    EXPECT_TRUE (dense.editor->denseDrawing);
    EXPECT_FALSE (drawnAt (image, dense.at (40.0, 0.0) + juce::Point<int> (0, 2)));
    EXPECT_FALSE (drawnAt (image, dense.at (80.0, 0.0) + juce::Point<int> (2, 2)));

    dense.editor->setShape ("envelope");
    dense.editor->markBackgroundDirty();
    image = dense.paint();
    const auto last = dense.at (80.0, 0.0);
    EXPECT_TRUE (drawnAt (image, last + juce::Point<int> (2, 2))); // beyond the fill, which ends at it
    EXPECT_NEAR (image.getPixelAt (last.x + 1, last.y + 1).getPerceivedBrightness(), 0.2f, 0.1f);
}

TEST (SplineDrawing, PointsThatOutnumberThePixelsAreDrawnAColumnAtATime)
{
    // 20000 points over the 200 pixels, a hundred a column, their values swinging from 0.5 to -0.5
    // and back, each control point on its point.
    Points points;
    for (int i = 0; i < 20000; ++i)
    {
        const double t = i * 0.005, v = i % 2 == 0 ? 0.5 : -0.5;
        points.push_back ({ t, v, t, v, t, v });
    }
    for (const char* shape : { "spline", "envelope" })
    {
        SplineFixture fx (points);
        auto counted = *fx.data.getRecord();
        CountedControls::inner = fx.data.getRecord();
        counted.getFirstControlPoint = CountedControls::first;
        counted.getSecondControlPoint = CountedControls::second;
        fx.show (createSplineEditor (&fx.data, &fx.client, &counted, &fx.container, &fx.listener), 200, 100);
        fx.editor->setShape (shape);
        CountedControls::reads = 0;
        const auto image = fx.paint();

        // Whole knots are read for a few points a column, not for every point.
        EXPECT_LT (CountedControls::reads, 10 * 200) << shape;
        // A column in the middle spans its points' values, and nothing beyond them; an envelope fills
        // the area below.
        for (const double v : { 0.45, 0.0, -0.45 })
            EXPECT_TRUE (drawnAt (image, fx.at (50.2, v))) << shape << " " << v;
        EXPECT_FALSE (drawnAt (image, fx.at (50.2, 0.7))) << shape;
        EXPECT_EQ (drawnAt (image, fx.at (50.2, -0.8)), juce::String (shape) == "envelope") << shape;
        fx.expectCleanRecordUse();
    }
}

TEST (SplineDrawing, AnEmptySplineShowsOnlyItsZeroLineAndABareStrip)
{
    SplineFixture fx;
    fx.container.rangeRulerVisible = true;
    const auto image = fx.paint();
    int outside = 0, onZeroLine = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            (y == 50 ? onZeroLine : outside) += isWhite (image.getPixelAt (x, y)) ? 0 : 1;
    EXPECT_EQ (outside, 0);
    EXPECT_EQ (onZeroLine, 200);

    ASSERT_TRUE (fx.editor->getRangeRulerImage().isValid());
    const auto& strip = fx.editor->getRangeRulerImage();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (strip, strip.getBounds(), juce::Colours::white, 1), 0);
}

TEST (SplineDrawing, TheValueStripShowsTheScaleWithItsInnerEdge)
{
    SplineFixture fx (arch());
    fx.container.rangeRulerVisible = true;
    fx.paint();
    const auto& strip = fx.editor->getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), fx.container.rangeRulerSize);
    int edge = 0;
    for (int y = 0; y < strip.getHeight(); ++y)
        edge += strip.getPixelAt (strip.getWidth() - 1, y) == fx.editor->backgroundDark ? 1 : 0;
    EXPECT_GT (edge, 10);
    EXPECT_GT (testkit::countPixelsDifferentFrom (strip, { 0, 0, strip.getWidth() - 1, strip.getHeight() },
                                                  juce::Colours::white),
               20); // labels and ticks
}

TEST (SplineDrawing, APreviewOfMovedPointsCarriesTheirControlsOnlyInTheCubicLockedMode)
{
    // Point 0 at (50, 50) with its first control point at (70, 25); dragged 20 pixels up.
    const Points points { { 25.0, 0.0, 35.0, 0.5, 15.0, -0.5 }, { 75.0, 0.0, 85.0, 0.5, 65.0, 0.5 } };
    for (const char* mode : { "cubic", "cubiclocked", "quadratic" })
    {
        SplineFixture fx (points);
        fx.editor->setMode (mode);
        fx.editor->startDragging (50, 50, 0, 0, false, false);
        fx.editor->dragSelection (50, 50, 0, -20, false, false);
        const auto image = fx.paint();
        EXPECT_TRUE (drawnAt (image, { 50, 30 })) << mode; // the moved point
        EXPECT_EQ (drawnAt (image, { 70, 5 }), juce::String (mode) == "cubiclocked") << mode;
        EXPECT_TRUE (fx.data.writes.empty());
    }
}

TEST (SplineDrawing, APreviewOfADraggedControlPointShowsItsSegmentAndInTheCubicLockedModeItsMirror)
{
    // Point 1 at (120, 50): its first control point at (140, 25), dragged 20 pixels up to (140, 5).
    const Points points { { 20.0, 0.0, 30.0, 0.5, 10.0, -0.5 }, { 60.0, 0.0, 70.0, 0.5, 50.0, -0.5 },
                          { 90.0, 0.5, 95.0, 0.5, 85.0, 0.5 } };
    for (const char* mode : { "cubic", "cubiclocked" })
    {
        SplineFixture fx (points);
        fx.editor->setMode (mode);
        fx.editor->startDragging (140, 25, 0, 0, false, false);
        fx.editor->dragSelection (140, 25, 0, -20, false, false);
        const auto image = fx.paint();
        EXPECT_TRUE (drawnAt (image, { 140, 5 })) << mode;
        EXPECT_TRUE (drawnAt (image, { 140 + 4, 5 })) << mode; // its grab ring
        // The mirror through the point, at (100, 95).
        EXPECT_EQ (drawnAt (image, { 100, 95 }), juce::String (mode) == "cubiclocked") << mode;
    }
}

TEST (SplineDrawing, ReadoutsShowTheDraggedPointsOrThePointersCoordinates)
{
    SplineFixture fx ({ { 25.0, 0.0, 35.0, 0.5, 15.0, -0.5 }, { 75.0, 0.0, 85.0, 0.5, 65.0, 0.5 } });
    fx.editor->startDragging (50, 50, 0, 0, false, false);
    fx.editor->dragSelection (50, 50, 20, -25, false, false);
    EXPECT_EQ (fx.editor->getDraggingCoordinatesString(), "35 - 0.5");
    auto image = fx.paint();
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white), 10);
    fx.editor->endMovingSelection();

    fx.editor->changePosition (100, 75, true);
    EXPECT_EQ (fx.editor->getMovingCoordinatesString(), "50 - -0.5");
    image = fx.paint();
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white), 10);

    // None in the vertical orientation.
    SplineFixture vertical ({ { 25.0, 0.0, 35.0, 0.5, 15.0, -0.5 } }, true);
    vertical.editor->changePosition (50, 100, true);
    image = vertical.paint();
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 2, 2, 60, 10 }, juce::Colours::white), 0);
}
