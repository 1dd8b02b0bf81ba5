// Drawing cut to the clip bounds plus a margin: the segment and polygon clips, then shapes whose
// coordinates lie millions of pixels away (past what JUCE's edge tables hold), drawn into a small
// picture, where only what crosses the picture shows.
#include "framework/ClippedPainting.h"
#include "framework/VopaUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>

namespace
{
using PointD = juce::Point<double>;

// The edges belong to the area: the segment cases expect cut ends such as (0, 50) and (100, 50),
// which lie on them.
const juce::Rectangle<double> clipArea { 0.0, 0.0, 100.0, 100.0 };

// Half the sum of the cross products of neighbouring corners, the modulo joining the last corner
// to the first. The absolute value makes either winding direction give the same area. For the
// corners (0, 0), (100, 0), (100, 50), (0, 100) the sum is 0 + 5000 + 10000 + 0, so the area is
// 7500. An empty polygon gives 0, the loop body and its modulo never being reached.
double polygonArea (const std::vector<PointD>& p)
{
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i)
    {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs (twice) / 2.0;
}

// GoogleTest builds a new fixture for each TEST_F, so every test starts from a white picture.
// Within one test the drawings add up: a check for no ink has to come before the drawing that
// leaves some, or look only at columns that one leaves alone.
struct ClippedPicture : ::testing::Test
{
    // The temporary Graphics is gone by the end of the statement, before a test makes its own. The
    // image, though declared last, is already constructed when this body runs.
    ClippedPicture() { juce::Graphics (image).fillAll (juce::Colours::white); }

    // Any ink: a line on a pixel boundary covers two pixels half each.
    bool isPainted (int x, int y) const { return image.getPixelAt (x, y).getBrightness() < 0.8f; }

    // Right and bottom are exclusive: { 0, 0, 47, 100 } covers columns 0 to 46. Keep r within the
    // picture, since JUCE's getPixelAt gives transparent black outside it, whose brightness of 0
    // would count as ink.
    int paintedIn (juce::Rectangle<int> r) const
    {
        int n = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                n += isPainted (x, y) ? 1 : 0;
        return n;
    }

    // No alpha channel, so black drawn at partial coverage mixes with the white and shows as a
    // brightness between the two, which is what isPainted measures.
    juce::Image image { juce::Image::RGB, 100, 100, true };
};
} // namespace

// Clips each segment to the 100 x 100 area and compares whether anything is kept, then where the
// two ends land. One with a coordinate that is not a number must be refused, while one of no
// length inside the area is kept.
TEST (ClippedPaintingGeometry, SegmentsAreCutToTheArea)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // ka and kb are the ends expected after the cut; they are not looked at when kept is false.
    struct Case
    {
        PointD a, b;
        bool kept;
        PointD ka, kb;
    };
    // The steep case falls 2e9 pixels over 100 across, so x = 100 * (1e9 - y) / 2e9: 49.999995 at
    // y 100 and 50 at y 0. The corner case runs along x + y = -5, which no point of the area
    // satisfies, although its two ends lie past different edges.
    const Case cases[] = {
        { { 10, 10 }, { 90, 50 }, true, { 10, 10 }, { 90, 50 } },     // inside: unchanged
        { { -50, 50 }, { 150, 50 }, true, { 0, 50 }, { 100, 50 } },   // across
        { { 50, -1e9 }, { 50, 1e9 }, true, { 50, 0 }, { 50, 100 } },  // from far away
        { { 0, 1e9 }, { 100, -1e9 }, true, { 49.999995, 100 }, { 50, 0 } },
        { { 120, 0 }, { 200, 100 }, false, {}, {} },                  // beside
        { { -10, 5 }, { 5, -10 }, false, {}, {} },                    // past a corner
        { { 50, 50 }, { 50, 50 }, true, { 50, 50 }, { 50, 50 } },     // a point inside
        { { nan, 50 }, { 50, 50 }, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        // The clip moves the ends in place, so it works on copies and the case stays whole for the
        // message.
        auto a = c.a, b = c.b;
        ASSERT_EQ (ClippedPainting::clipSegment (a, b, clipArea), c.kept) << c.a.toString() << " " << c.b.toString();
        if (! c.kept)
            continue;
        // The ends keep their order: a is still the start after the cut, even where the segment
        // runs upwards, as in the steep case.
        EXPECT_NEAR (a.x, c.ka.x, 1e-6);
        EXPECT_NEAR (a.y, c.ka.y, 1e-6);
        EXPECT_NEAR (b.x, c.kb.x, 1e-6);
        EXPECT_NEAR (b.y, c.kb.y, 1e-6);
    }
}

// Holds the one-edge cut to the general one over random segments: it must take exactly the
// segments with one end inside and the other past a single edge, give bit for bit the same ends,
// and leave the ends alone when it declines.
TEST (ClippedPaintingGeometry, ASegmentPastOneEdgeIsCutAsTheGeneralCutCutsIt)
{
    // Ends on whole pixels and between them, on the edges, past one edge or two, far away; areas with
    // whole and fractional edges.
    const juce::Rectangle<double> areas[] = { { -68.0, -68.0, 936.0, 161.0 }, { 0.25, -3.5, 100.0, 40.75 } };
    // A fixed seed repeats the same generator output on every run, and the second area carries on
    // where the first stopped.
    std::mt19937 random (7);
    for (const auto& area : areas)
    {
        // The spreads reach one whole width or height beyond each side, so about a third of the
        // spread values fall within the area's span. For the second area x runs from -99.75 to
        // 200.25 around a span of 0.25 to 100.25.
        const double w = area.getWidth(), h = area.getHeight();
        std::uniform_real_distribution<double> x (area.getX() - w, area.getRight() + w);
        std::uniform_real_distribution<double> y (area.getY() - h, area.getBottom() + h);
        // The exact edges test the inclusive comparisons; the trillions test rounding when the
        // outer end is very far away.
        const double xs[] = { area.getX(), area.getRight(), -1.0e12, 1.0e12 };
        const double ys[] = { area.getY(), area.getBottom(), -1.0e12, 1.0e12 };
        // Of the eight kinds, four give a whole number, two a value as the spread gives it and two
        // one of the special values.
        auto coordinate = [&] (auto& spread, const double (&special)[4])
        {
            const int kind = (int) (random() % 8);
            return kind < 4 ? std::round (spread (random)) : kind < 6 ? spread (random) : special[random() % 4];
        };
        // Counts the segments the one-edge cut took, so that the loop can't pass by having it
        // decline nearly everything.
        int handled = 0;
        for (int i = 0; i < 20000; ++i)
        {
            const PointD a0 { coordinate (x, xs), coordinate (y, ys) }, b0 { coordinate (x, xs), coordinate (y, ys) };
            auto inside = [&] (PointD p)
            { return area.getX() <= p.x && p.x <= area.getRight() && area.getY() <= p.y && p.y <= area.getBottom(); };
            // True when the point lies within one of the two spans but not the other. In the
            // second area, whose y span ends at 37.25, (50, 40) is past the bottom only and
            // qualifies; (200, 40) is past two edges and does not, nor does a point inside, which
            // is within both spans.
            auto pastOneEdge = [&] (PointD p)
            {
                const bool acrossX = area.getX() <= p.x && p.x <= area.getRight();
                const bool acrossY = area.getY() <= p.y && p.y <= area.getBottom();
                return acrossX != acrossY;
            };
            // Either end may be the inside one. With both ends inside the answer is false, as
            // pastOneEdge is false for an inside point: there is nothing to cut.
            const bool expected = inside (a0) ? pastOneEdge (b0) : inside (b0) && pastOneEdge (a0);
            // Two working pairs, one for each cut; a0 and b0 stay as drawn for the untouched check
            // and the messages.
            auto a = a0, b = b0, generalA = a0, generalB = b0;
            const bool fast = ClippedPainting::clipSegmentPastOneEdge (a, b, area);
            ASSERT_EQ (fast, expected) << a0.toString() << " " << b0.toString();
            if (! fast)
            {
                // A declined segment must come back unaltered, so that the same ends can still go
                // to the general cut. Comparing bytes also tells -0.0 from 0.0, which == would
                // not; rounding -0.3 gives such a -0.0.
                EXPECT_TRUE (std::memcmp (&a, &a0, sizeof (a)) == 0 && std::memcmp (&b, &b0, sizeof (b)) == 0);
                continue;
            }
            ++handled;
            // The general cut has to keep the segment as well, since one of its ends is inside the
            // area.
            ASSERT_TRUE (ClippedPainting::clipSegment (generalA, generalB, area));
            ASSERT_TRUE (std::memcmp (&a, &generalA, sizeof (a)) == 0 && std::memcmp (&b, &generalB, sizeof (b)) == 0)
                << a0.toString() << " " << b0.toString() << ": " << a.toString() << " " << b.toString() << " rather than "
                << generalA.toString() << " " << generalB.toString();
        }
        // Out of 20000 segments for each area, more than a thousand must have gone through the
        // byte comparison.
        EXPECT_GT (handled, 1000);
    }
}

// Measures clipped polygons by area rather than by corners, so the corner a result starts from and
// extra points along an edge don't matter, except for the polygon that lies inside, whose points
// must come back exactly.
TEST (ClippedPaintingGeometry, PolygonsKeepTheirAreaInside)
{
    // A triangle half outside: the half inside is kept.
    const std::vector<PointD> triangle { { 0, 0 }, { 200, 0 }, { 0, 100 } };
    // The whole triangle measures 200 * 100 / 2 = 10000. The slanted side is at y 50 where x is
    // 100, so the corner cut off is 100 * 50 / 2 = 2500.
    EXPECT_NEAR (polygonArea (ClippedPainting::clipPolygon (triangle, clipArea)), 10000.0 - 2500.0, 1e-9);

    // Inside: unchanged.
    const std::vector<PointD> inside { { 10, 10 }, { 20, 10 }, { 20, 20 } };
    // Exact equality: the same points, in the same order, from the same start.
    EXPECT_EQ (ClippedPainting::clipPolygon (inside, clipArea), inside);

    // The area under a segment that runs from a billion pixels below to a billion above: the view's
    // right half.
    const std::vector<PointD> under { { 0, 1e9 }, { 100, -1e9 }, { 100, 100 }, { 0, 100 } };
    // The segment meets y 100 at x 49.999995 and y 0 at x 50, so the true area exceeds 5000 by a
    // sliver of 0.00025. The tolerance of 1e-3 leaves room for it.
    EXPECT_NEAR (polygonArea (ClippedPainting::clipPolygon (under, clipArea)), 5000.0, 1e-3);

    // Outside, or not finite: nothing.
    EXPECT_TRUE (ClippedPainting::clipPolygon ({ { 200, 0 }, { 300, 0 }, { 300, 50 } }, clipArea).empty());
    // A single coordinate that is not a number drops the whole polygon, even with its other
    // corners inside or on the area's edge.
    EXPECT_TRUE (ClippedPainting::clipPolygon ({ { 0, 0 }, { NAN, 0 }, { 50, 50 } }, clipArea).empty());
}

// Checks that a line with ends ten million pixels away keeps its place and width inside the
// picture, then that lines wholly to the right add nothing.
TEST_F (ClippedPicture, AFarLinePaintsOnlyWhereItCrosses)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // Nearly upright, crossing the picture at x 50: ten million pixels above and below.
    ClippedPainting::drawLine (g, { 49.0f, -1e7f, 51.0f, 1e7f }, 1.0f);
    // Over the picture's height x changes by only 0.00001, so the line covers about 49.5 to 50.5,
    // half of column 49 and half of column 50. Ink in either is accepted.
    for (int y = 0; y < 100; y += 11)
        EXPECT_TRUE (isPainted (50, y) || isPainted (49, y)) << y;
    // Columns 47 to 52 are left out around the line; everything on both sides of them must be
    // white.
    EXPECT_EQ (paintedIn ({ 0, 0, 47, 100 }), 0);
    EXPECT_EQ (paintedIn ({ 53, 0, 47, 100 }), 0);

    // Wholly outside: nothing.
    ClippedPainting::drawLine (g, { 2e7f, -1e7f, 3e7f, 1e7f }, 3.0f);
    ClippedPainting::drawVerticalLine (g, 1000000000, -1e9f, 1e9f);
    // The first line's ink is still there, so only the same two sides are counted again.
    EXPECT_EQ (paintedIn ({ 0, 0, 47, 100 }) + paintedIn ({ 53, 0, 47, 100 }), 0);
}

// The slanted edge is at x 50 at the top and 49.9995 at the bottom, so the fill takes the right
// half. Columns 49 and 50, next to the edge, are not judged; columns 51 to 99 must have ink in all
// 100 rows, 4900 pixels.
TEST_F (ClippedPicture, TheAreaUnderAFarSegmentFillsItsSide)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    juce::Path under;
    under.startNewSubPath (0.0f, 1e7f);
    under.lineTo (100.0f, -1e7f);
    under.lineTo (100.0f, 100.0f);
    under.lineTo (0.0f, 100.0f);
    under.closeSubPath();
    ClippedPainting::fillPath (g, under);
    EXPECT_EQ (paintedIn ({ 0, 0, 49, 100 }), 0);
    EXPECT_EQ (paintedIn ({ 51, 0, 49, 100 }), 49 * 100);
}

// Integer rectangles here stay within what an int holds even at their far sides: the largest
// reaches x 1000000000 and y 1000000050. The order matters, as the fill at the end leaves ink that
// would spoil the two checks for none.
TEST_F (ClippedPicture, RectanglesDraggedFarAwayDrawNothingAndHugeOnesOnlyTheirVisiblePart)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // A note's outline dragged ten million pixels down: nothing of it shows.
    ClippedPainting::drawRect (g, juce::Rectangle<int> (10, 10, 30, 5).translated (0, 10000000), 2);
    ClippedPainting::fillRoundedRectangle (g, { 10.0f, 1e7f, 30.0f, 5.0f }, 2.0f);
    EXPECT_EQ (paintedIn (image.getBounds()), 0);

    // An outline whose edges lie far outside shows none of them; a fill that large covers the picture.
    ClippedPainting::drawRect (g, { -100000000, -100000000, 200000000, 200000000 }, 2);
    // The rectangle runs from -100000000 to 100000000 both ways, so the picture is deep in its
    // unpainted inside.
    EXPECT_EQ (paintedIn (image.getBounds()), 0);
    ClippedPainting::fillRect (g, juce::Rectangle<int> (-1000000000, 50, 2000000000, 1000000000));
    EXPECT_EQ (paintedIn ({ 0, 0, 100, 50 }), 0);
    // The fill starts at y 50 and passes the other three sides, so exactly rows 50 to 99 are
    // covered.
    EXPECT_EQ (paintedIn ({ 0, 50, 100, 50 }), 100 * 50);
}

// As a float the largest int rounds up to 2147483648, one more than an int holds, so the thickness
// can't be cast back to int. Each way of stroking must still turn the short line into the same
// solid band.
TEST (ClippedPaintingThickness, StrokesAsThickAsAnIntHoldsFillTheirBandAcrossThePicture)
{
    // A patch may set lines as thick as an int holds: a stroke is drawn as the thickest the picture can
    // show, its band across the whole picture, not as an outline billions of pixels wide. Here a
    // stroke along x from 40 to 60, through the middle.
    const float thickest = (float) std::numeric_limits<int>::max();
    // Twenty pixels long. The strokes end flat at the line's ends, so the band is columns 40 to 59
    // and does not spread sideways however thick it is.
    const juce::Line<float> along { 40.0f, 50.0f, 60.0f, 50.0f };
    const std::pair<const char*, std::function<void (juce::Graphics&)>> strokes[] = {
        { "line", [&] (juce::Graphics& g) { ClippedPainting::drawLine (g, along, thickest); } },
        { "dashed line", [&] (juce::Graphics& g)
          {
              // The first dash is longer than the 20-pixel line, so the line is one unbroken dash
              // and must give the same band as the plain line.
              const float dashes[] = { 200.0f, 1.0f };
              ClippedPainting::drawDashedLine (g, along, dashes, 2, thickest);
          } },
        { "path", [&] (juce::Graphics& g)
          {
              // The path is left open: closing it would add a second segment and a joint at each
              // end. PathStrokeType's default flat ends keep the band between x 40 and 60.
              juce::Path open;
              open.startNewSubPath (along.getStart());
              open.lineTo (along.getEnd());
              ClippedPainting::strokePath (g, open, juce::PathStrokeType (thickest));
          } },
    };
    for (const auto& [name, stroke] : strokes)
    {
        // A new picture for each stroke, so one stroke's band can't stand in for another's.
        juce::Image image (juce::Image::RGB, 100, 100, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::black);
        stroke (g);
        int inBand = 0, outside = 0;
        // Only pure black counts, so a pixel of the band that is merely part covered makes the
        // first count fall short of 2000.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                (x >= 40 && x < 60 ? inBand : outside) += image.getPixelAt (x, y) == juce::Colours::black ? 1 : 0;
        EXPECT_EQ (inBand, 20 * 100) << name;
        EXPECT_EQ (outside, 0) << name;
    }
}

// The curve's middle lies about 7.5 million pixels above the picture, and x has hardly moved by
// the time it leaves the top. What shows is two upright strokes around x 1.5 and 98.5.
TEST_F (ClippedPicture, ACurveThroughFarControlPointsIsStrokedWhereItCrosses)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    // From near the left edge's middle to near the right edge's, bowing ten million pixels up and back.
    juce::Path curve;
    curve.startNewSubPath (1.5f, 50.0f);
    curve.cubicTo (1.5f, -1e7f, 98.5f, -1e7f, 98.5f, 50.0f);
    ClippedPainting::strokePath (g, curve, juce::PathStrokeType (1.0f));
    // Its two nearly upright ends, at the picture's sides, and nothing between them.
    EXPECT_GT (paintedIn ({ 0, 0, 3, 51 }), 20);
    // A stroke one pixel wide at x 98.5 fills column 98 from the top down to about row 49; more
    // than 20 inked pixels shows that the end was drawn without fixing its exact length.
    EXPECT_GT (paintedIn ({ 97, 0, 3, 51 }), 20);
    EXPECT_EQ (paintedIn ({ 5, 0, 90, 100 }), 0);

    // A point marker far off the picture.
    ClippedPainting::fillEllipse (g, { 50.0f, 5e6f, 7.0f, 7.0f });
    ClippedPainting::drawEllipse (g, { 50.0f, -5e6f, 9.0f, 9.0f }, 1.0f);
    // Both markers have x 50, within the columns counted, so one pulled back into view from its
    // far y would show here.
    EXPECT_EQ (paintedIn ({ 5, 0, 90, 100 }), 0);
}

//==================================================================================================
// The helpers against JUCE's own calls, which they stand in for: the same pixels in a small picture.

namespace
{
using Paint = std::function<void (juce::Graphics&)>;

// A picture painted once through the helpers and once through JUCE, in a colour that lets a pixel
// drawn twice show.
struct SamePicture
{
    juce::Image helper { juce::Image::ARGB, 48, 32, true }, plain { juce::Image::ARGB, 48, 32, true };

    // The setup runs for both pictures, so they differ only by the calls being compared. Each call
    // starts afresh, which lets one SamePicture serve a whole loop.
    void paint (const Paint& setUp, const Paint& throughHelper, const Paint& throughJuce)
    {
        paintInto (helper, setUp, throughHelper);
        paintInto (plain, setUp, throughJuce);
    }

    static void paintInto (juce::Image& image, const Paint& setUp, const Paint& draw)
    {
        // Wipes what the last comparison drew. The clip, origin and transform go with the Graphics
        // made next, so none of them carries over either.
        image.clear (image.getBounds(), juce::Colours::white);
        juce::Graphics g (image);
        setUp (g);
        // Set after the setup, so that no placement can alter it. At alpha 0.7 a pixel drawn twice
        // ends up about 0.91 covered (1 - 0.3 * 0.3), which differs from one drawn once.
        g.setColour (juce::Colours::darkblue.withAlpha (0.7f));
        draw (g);
    }

    // The first pixel that differs, or "" when none does.
    std::string firstDifference() const
    {
        // Goes row by row and stops at the first mismatch, giving its x and y and both colours in
        // hex. The comparison is exact, with no tolerance for anti-aliased edges.
        for (int y = 0; y < helper.getHeight(); ++y)
            for (int x = 0; x < helper.getWidth(); ++x)
                if (helper.getPixelAt (x, y) != plain.getPixelAt (x, y))
                    return std::to_string (x) + " " + std::to_string (y) + ": "
                           + helper.getPixelAt (x, y).toString().toStdString() + " against "
                           + plain.getPixelAt (x, y).toString().toStdString();
        return {};
    }

    // Stricter than the fixture's isPainted: the faintest tint counts. It relies on paint having
    // run, since a picture not yet cleared to white is transparent and would count in full.
    static int inkIn (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y) != juce::Colour (juce::Colours::white) ? 1 : 0;
        return n;
    }
};

// The ways the views paint: plainly, from a component's origin, scaled, turned a quarter for their
// texts, and into a clip narrowed around a child.
const std::pair<const char*, Paint> placements[] = {
    { "plain", [] (juce::Graphics&) {} },
    { "origin", [] (juce::Graphics& g) { g.setOrigin (5, -3); } },
    { "scaled",
      [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f, 1.25f).translated (-2.5f, 1.0f)); } },
    { "turned",
      [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::rotation (1.5707964f).translated (40.0f, -3.0f)); } },
    { "narrowed",
      [] (juce::Graphics& g)
      {
          // Leaves x 4 to 39 and y 3 to 26, less a hole at x 14 to 19 and y 9 to 13. The clip's
          // bounds still include the hole, so cutting to them alone would not keep ink out of it.
          g.reduceClipRegion (4, 3, 36, 24);
          g.excludeClipRegion ({ 14, 9, 6, 5 });
      } },
};
} // namespace

// Runs every shape under every placement, both in view and moved, and asks for identical pixels. A
// cut edge that fell inside the clip, or a different anti-aliasing at a side, would show as a
// difference.
TEST (ClippedPaintingPixels, ShapesAreDrawnAsJuceDrawsThem)
{
    juce::Path curve;
    curve.startNewSubPath (4.0f, 20.0f);
    curve.cubicTo (10.0f, 2.0f, 20.0f, 30.0f, 30.5f, 8.25f);
    curve.lineTo (33.0f, 22.0f); // a sharp joint, mitered
    juce::Path triangle;
    triangle.addTriangle (10.0f, 24.0f, 18.0f, 6.5f, 27.0f, 27.0f);
    juce::Path bar; // its right edge on a pixel's, where JUCE's table moves an edge at the clip's side
    // The right edge is at 5.5 + 10.5 = 16, and at 30 once moved by 14; the left edge and the
    // bottom fall between pixels.
    bar.addRectangle (5.5f, 20.0f, 10.5f, 3.25f);
    const float dashes[] = { 3.0f, 2.0f };
    // Takes the path by value, so moving it leaves the shared shape as it was for the next
    // placement.
    auto moved = [] (juce::Path path, float d)
    {
        path.applyTransform (juce::AffineTransform::translation (d, d));
        return path;
    };
    // The cast loses nothing, because the only offsets used are 0 and 14; integer and float shapes
    // therefore move alike.
    auto at = [] (int x, int y, int w, int h, float d) { return juce::Rectangle<int> (x + (int) d, y + (int) d, w, h); };
    auto line = [] (float x1, float y1, float x2, float y2, float d)
    { return juce::Line<float> (x1 + d, y1 + d, x2 + d, y2 + d); };

    using G = juce::Graphics;
    namespace C = ClippedPainting;
    using Draw = std::function<void (G&, float)>;
    // Each shape through the helper and through JUCE: within the picture, then moved d = 14 pixels
    // right and down, most across the picture's edges.
    const std::tuple<const char*, Draw, Draw> shapes[] = {
        { "fillRect int", [&] (G& g, float d) { C::fillRect (g, at (5, 7, 9, 4, d)); },
          [&] (G& g, float d) { g.fillRect (at (5, 7, 9, 4, d)); } },
        { "fillRect float", [] (G& g, float d) { C::fillRect (g, juce::Rectangle<float> (5.3f + d, 7.6f + d, 9.2f, 3.7f)); },
          [] (G& g, float d) { g.fillRect (juce::Rectangle<float> (5.3f + d, 7.6f + d, 9.2f, 3.7f)); } },
        { "drawRect", [&] (G& g, float d) { C::drawRect (g, at (20, 3, 15, 9, d), 2); },
          [&] (G& g, float d) { g.drawRect (at (20, 3, 15, 9, d), 2); } },
        { "fillPath", [&] (G& g, float d) { C::fillPath (g, moved (triangle, d)); },
          [&] (G& g, float d) { g.fillPath (moved (triangle, d)); } },
        { "fillPath rectangle", [&] (G& g, float d) { C::fillPath (g, moved (bar, d)); },
          [&] (G& g, float d) { g.fillPath (moved (bar, d)); } },
        { "strokePath", [&] (G& g, float d) { C::strokePath (g, moved (curve, d), juce::PathStrokeType (1.5f)); },
          [&] (G& g, float d) { g.strokePath (moved (curve, d), juce::PathStrokeType (1.5f)); } },
        { "drawLine", [&] (G& g, float d) { C::drawLine (g, line (3.5f, 3.0f, 36.0f, 12.25f, d), 1.0f); },
          [&] (G& g, float d) { g.drawLine (line (3.5f, 3.0f, 36.0f, 12.25f, d), 1.0f); } },
        { "drawLine thick", [&] (G& g, float d) { C::drawLine (g, line (6.0f, 28.0f, 30.0f, 4.5f, d), 2.5f); },
          [&] (G& g, float d) { g.drawLine (line (6.0f, 28.0f, 30.0f, 4.5f, d), 2.5f); } },
        { "drawDashedLine", [&] (G& g, float d) { C::drawDashedLine (g, line (2.0f, 30.0f, 38.0f, 4.0f, d), dashes, 2); },
          [&] (G& g, float d) { g.drawDashedLine (line (2.0f, 30.0f, 38.0f, 4.0f, d), dashes, 2); } },
        { "drawDashedLine thick",
          [&] (G& g, float d) { C::drawDashedLine (g, line (12.5f, 2.0f, 12.5f, 29.0f, d), dashes, 2, 2.0f); },
          [&] (G& g, float d) { g.drawDashedLine (line (12.5f, 2.0f, 12.5f, 29.0f, d), dashes, 2, 2.0f); } },
        { "drawVerticalLine", [] (G& g, float d) { C::drawVerticalLine (g, 12 + (int) d, 2.5f + d, 20.25f + d); },
          [] (G& g, float d) { g.drawVerticalLine (12 + (int) d, 2.5f + d, 20.25f + d); } },
        { "drawHorizontalLine", [] (G& g, float d) { C::drawHorizontalLine (g, 17 + (int) d, 1.5f + d, 33.75f + d); },
          [] (G& g, float d) { g.drawHorizontalLine (17 + (int) d, 1.5f + d, 33.75f + d); } },
        { "fillEllipse", [] (G& g, float d) { C::fillEllipse (g, { 10.3f + d, 5.5f + d, 7.0f, 5.0f }); },
          [] (G& g, float d) { g.fillEllipse ({ 10.3f + d, 5.5f + d, 7.0f, 5.0f }); } },
        { "drawEllipse circle", [] (G& g, float d) { C::drawEllipse (g, { 24.5f + d, 12.0f + d, 6.0f, 6.0f }, 1.0f); },
          [] (G& g, float d) { g.drawEllipse ({ 24.5f + d, 12.0f + d, 6.0f, 6.0f }, 1.0f); } },
        { "drawEllipse", [] (G& g, float d) { C::drawEllipse (g, { 4.0f + d, 14.25f + d, 11.0f, 5.0f }, 1.5f); },
          [] (G& g, float d) { g.drawEllipse ({ 4.0f + d, 14.25f + d, 11.0f, 5.0f }, 1.5f); } },
        { "fillRoundedRectangle",
          [] (G& g, float d) { C::fillRoundedRectangle (g, { 8.5f + d, 18.0f + d, 14.0f, 6.5f }, 2.0f); },
          [] (G& g, float d) { g.fillRoundedRectangle ({ 8.5f + d, 18.0f + d, 14.0f, 6.5f }, 2.0f); } },
        { "drawRoundedRectangle",
          [] (G& g, float d) { C::drawRoundedRectangle (g, { 26.0f + d, 5.5f + d, 12.0f, 8.0f }, 3.0f, 1.0f); },
          [] (G& g, float d) { g.drawRoundedRectangle ({ 26.0f + d, 5.5f + d, 12.0f, 8.0f }, 3.0f, 1.0f); } },
    };

    SamePicture picture;
    for (const auto& [placement, setUp] : placements)
        for (const auto& [name, helper, plain] : shapes)
            for (const float d : { 0.0f, 14.0f })
            {
                // The structured bindings are copied into h and p because a C++17 lambda can't
                // capture the bindings themselves.
                picture.paint (setUp, [&, h = helper] (G& g) { h (g, d); }, [&, p = plain] (G& g) { p (g, d); });
                if (d == 0.0f)
                {
                    // Guards against two blank pictures passing as equal. It is asked only of the
                    // unmoved shape: moved by 14, the filled rounded rectangle starts at y 32,
                    // just below a picture 32 rows high.
                    ASSERT_GT (SamePicture::inkIn (picture.plain), 0) << placement << " " << name;
                }
                EXPECT_EQ (picture.firstDifference(), "") << placement << " " << name << " " << d;
            }
}

// Text that reaches the picture must match JUCE's pixel for pixel, even when its anchor is
// outside; text ten million pixels away must leave no ink under any placement.
TEST (ClippedPaintingText, TextWithinReachIsDrawnAsJuceDrawsItAndFarTextNotAtAll)
{
    using G = juce::Graphics;
    namespace C = ClippedPainting;
    const juce::Font font (13.0f);
    const juce::String text ("-inf 0.25");
    const juce::String longText ("-inf -inf -inf 0.25 0.25 0.25 0.25 0.25");
    const auto layout = VopaUtilities::makeTextLayout (text, font, juce::Colours::darkblue, 60.0f);
    const juce::Rectangle<float> layoutBox (0.0f, 0.0f, 60.0f, 15.0f);
    // A quarter turn takes (x, y) to (-y, x) before the shift. For (30, -4) the 60 x 15 layout box
    // comes to x 15 to 30 and y -4 to 56, running past the picture's top and bottom.
    auto turnedTo = [] (float x, float y) { return juce::AffineTransform::rotation (1.5707964f).translated (x, y); };
    // x and y are captured by value, as they end with this call while the returned function is
    // used later. The layout and its box are locals of the test and outlive it.
    auto turned = [&] (float x, float y) { return [&, x, y] (G& g) { C::drawTextLayout (g, layout, layoutBox, turnedTo (x, y)); }; };

    // Each text through the helper, and through JUCE where it shows.
    struct Case
    {
        const char* name;
        std::function<void (G&)> helper, plain;
    };
    // The lines from x -25 and the right-justified one at x 150 have their anchors outside the
    // 48-pixel width while part of the text shows, so an anchor off the picture is no ground for
    // dropping a line.
    const Case shown[] = {
        { "line", [&] (G& g) { C::drawSingleLineText (g, text, 3, 20); },
          [&] (G& g) { g.drawSingleLineText (text, 3, 20); } },
        { "line running in from the left", [&] (G& g) { C::drawSingleLineText (g, text, -25, 20); },
          [&] (G& g) { g.drawSingleLineText (text, -25, 20); } },
        { "line of many", [&] (G& g) { C::drawSingleLineTextOfMany (g, text, 3, 20); },
          [&] (G& g) { g.drawSingleLineText (text, 3, 20); } },
        { "line of many running in from the left", [&] (G& g) { C::drawSingleLineTextOfMany (g, text, -25, 20); },
          [&] (G& g) { g.drawSingleLineText (text, -25, 20); } },
        { "long line reaching in from far right",
          [&] (G& g) { C::drawSingleLineText (g, longText, 150, 12, juce::Justification::right); },
          [&] (G& g) { g.drawSingleLineText (longText, 150, 12, juce::Justification::right); } },
        { "box", [&] (G& g) { C::drawText (g, text, { 2, 2, 44, 12 }, juce::Justification::centredLeft); },
          [&] (G& g) { g.drawText (text, juce::Rectangle<int> { 2, 2, 44, 12 }, juce::Justification::centredLeft, true); } },
        { "fitted", [&] (G& g) { C::drawFittedText (g, longText, { 2, 14, 44, 16 }, juce::Justification::centred, 2); },
          [&] (G& g) { g.drawFittedText (longText, { 2, 14, 44, 16 }, juce::Justification::centred, 2); } },
        { "turned", turned (30.0f, -4.0f),
          [&] (G& g)
          {
              G::ScopedSaveState state (g);
              g.addTransform (turnedTo (30.0f, -4.0f));
              layout.draw (g, layoutBox);
          } },
    };
    // These have no JUCE counterpart: plain is left empty, and only the helper's picture is
    // examined.
    const Case far[] = {
        { "line far left", [&] (G& g) { C::drawSingleLineText (g, text, -10000000, 20); }, {} },
        { "line far below", [&] (G& g) { C::drawSingleLineText (g, text, 3, 10000000); }, {} },
        { "line of many far left", [&] (G& g) { C::drawSingleLineTextOfMany (g, text, -10000000, 20); }, {} },
        { "line of many far right", [&] (G& g) { C::drawSingleLineTextOfMany (g, text, 10000000, 20); }, {} },
        { "long line far right",
          [&] (G& g) { C::drawSingleLineText (g, longText, 10000000, 12, juce::Justification::right); }, {} },
        { "box far above", [&] (G& g) { C::drawText (g, text, { 3, -10000000, 44, 12 }, juce::Justification::left); }, {} },
        { "fitted far right",
          [&] (G& g) { C::drawFittedText (g, text, { 10000000, 14, 44, 16 }, juce::Justification::centred, 2); }, {} },
        { "turned far below", turned (30.0f, 1e7f), {} },
        { "turned far left", turned (-1e7f, 2.0f), {} },
    };

    SamePicture picture;
    // Sets the font after the placement and before the text, alike for both sides. The returned
    // function refers to the one passed in, which must outlive it, as those in the case arrays do.
    // An empty one is skipped, since calling an empty std::function throws, and its picture stays
    // white.
    auto inFont = [&] (const std::function<void (G&)>& draw)
    {
        return [&] (G& g)
        {
            g.setFont (font);
            if (draw)
                draw (g);
        };
    };
    for (const auto& [placement, setUp] : placements)
    {
        for (const auto& c : shown)
        {
            picture.paint (setUp, inFont (c.helper), inFont (c.plain));
            if (placement == std::string ("plain"))
            {
                // Only the plain placement has to show ink; under the others the two pictures need
                // only agree, whether or not the text is still in view.
                ASSERT_GT (SamePicture::inkIn (picture.plain), 0) << c.name;
            }
            EXPECT_EQ (picture.firstDifference(), "") << placement << " " << c.name;
        }
        for (const auto& c : far)
        {
            picture.paint (setUp, inFont (c.helper), inFont (c.plain));
            // The placements shift by a few pixels, scale by at most 1.5 or swap the axes, so a
            // text ten million pixels off stays far outside under each of them.
            EXPECT_EQ (SamePicture::inkIn (picture.helper), 0) << placement << " " << c.name;
        }
    }
}
