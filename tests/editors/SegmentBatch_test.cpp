// A batch of segments: within its budget, the path a stroke each would have drawn, cut as strokes are;
// past it, each pixel column filled where its segments' strokes reach, which differs from the path only
// at the strokes' edges, on either side of the budget.
#include "editors/bpf/SegmentBatch.h"
#include "framework/ClippedPainting.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{
struct BatchSegment
{
    juce::Point<int> a, b;
};

std::vector<BatchSegment> randomSegments (int count, juce::Rectangle<int> area, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> x (area.getX(), area.getRight()), y (area.getY(), area.getBottom());
    std::vector<BatchSegment> segments;
    for (int i = 0; i < count; ++i)
        segments.push_back ({ { x (random), y (random) }, { x (random), y (random) } });
    return segments;
}

/** A point given along and across the domain axis, in a view of either orientation. */
auto placeIn (bool vertical)
{
    return [vertical] (int along, int across)
    { return vertical ? juce::Point<int> (across, along) : juce::Point<int> (along, across); };
}

juce::Image blank (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), juce::Colours::white);
    return image;
}

juce::Image drawnByBatch (const std::vector<BatchSegment>& segments, int w, int h, bool vertical, bool* reduced,
                          juce::Colour colour = juce::Colours::black, float thickness = 1.0f,
                          bool intoPicture = false)
{
    auto image = blank (w, h);
    juce::Graphics g (image);
    SegmentBatch batch;
    batch.begin (g, vertical, intoPicture ? &image : nullptr);
    for (const auto& s : segments)
        batch.add (s.a, s.b, thickness);
    *reduced = batch.isReduced();
    batch.fill (g, colour);
    return image;
}
} // namespace

TEST (SegmentBatch, WithinItsBudgetItFillsThePathOfTheCutStrokes)
{
    // Some segments reach far beyond the view, where strokes are cut.
    auto segments = randomSegments (40, { -2000, -500, 4000, 1000 }, 3);
    segments.push_back ({ { -1000000, 20 }, { 1000000, 25 } });
    for (const bool vertical : { false, true })
    {
        bool reduced = true;
        const auto batched = drawnByBatch (segments, 120, 60, vertical, &reduced);
        EXPECT_FALSE (reduced);

        auto expected = blank (120, 60);
        juce::Graphics g (expected);
        juce::Path path;
        for (const auto& s : segments)
        {
            juce::Line<float> line (s.a.toFloat(), s.b.toFloat());
            if (ClippedPainting::clipLine (g, line, 1.0f))
                path.addLineSegment (line, 1.0f);
        }
        g.setColour (juce::Colours::black);
        g.fillPath (path);
        EXPECT_TRUE (testkit::samePixels (batched, expected));
    }
}

TEST (SegmentBatch, PastItsBudgetEachColumnFillsThePixelsItsStrokesReach)
{
    const int w = 90, h = 40;
    // Strokes one and three pixels thick: a row is held from the first column whose stretch of the line
    // comes within half the thickness of it to the last.
    const std::pair<float, bool> cases[] = { { 1.0f, false }, { 1.0f, true }, { 3.0f, false }, { 3.0f, true } };
    for (const auto& [thickness, vertical] : cases)
    {
        const int columns = vertical ? h : w, rows = vertical ? w : h;
        // Crossing the view far more than the budget allows, within rows 5 to 12 and 25 to 35, but for
        // one that reaches row 2 over a few columns: the rows between the two crowds stay open.
        auto segments = randomSegments (2000, { 0, 5, columns, 7 }, 11);
        for (const auto& s : randomSegments (2000, { 0, 25, columns, 10 }, 12))
            segments.push_back (s);
        segments.push_back ({ { 20, 2 }, { 24, 6 } });
        for (auto& s : segments)
            if (vertical)
                s = { { s.a.y, s.a.x }, { s.b.y, s.b.x } };

        bool reduced = false;
        const auto image = drawnByBatch (segments, w, h, vertical, &reduced, juce::Colours::black, thickness);
        EXPECT_TRUE (reduced);

        // Each stroke reaches half its thickness on either side of its centre.
        std::vector<std::vector<bool>> filled ((size_t) columns, std::vector<bool> ((size_t) rows, false));
        for (const auto& s : segments)
        {
            const auto a = vertical ? juce::Point<double> (s.a.y, s.a.x) : s.a.toDouble();
            const auto b = vertical ? juce::Point<double> (s.b.y, s.b.x) : s.b.toDouble();
            const auto left = a.x <= b.x ? a : b, right = a.x <= b.x ? b : a;
            const int from = (int) std::floor (left.x), to = std::max (from, (int) std::ceil (right.x) - 1);
            for (int c = std::max (0, from); c <= std::min (columns - 1, to); ++c)
            {
                auto at = [&] (double x)
                {
                    x = juce::jlimit (left.x, right.x, x);
                    return right.x > left.x ? left.y + (right.y - left.y) * (x - left.x) / (right.x - left.x) : left.y;
                };
                const double y1 = right.x > left.x ? at (c) : left.y, y2 = right.x > left.x ? at (c + 1.0) : right.y;
                const int first = (int) std::floor (std::min (y1, y2) - 0.5 * thickness);
                const int last = (int) std::ceil (std::max (y1, y2) + 0.5 * thickness) - 1;
                for (int r = std::max (0, first); r <= std::min (rows - 1, last); ++r)
                    filled[(size_t) c][(size_t) r] = true;
            }
        }
        int wrong = 0;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
            {
                const auto pixel = vertical ? image.getPixelAt (r, c) : image.getPixelAt (c, r);
                wrong += (pixel == juce::Colours::black) != filled[(size_t) c][(size_t) r] ? 1 : 0;
            }
        EXPECT_EQ (wrong, 0) << (vertical ? "vertical" : "horizontal") << ", thickness " << thickness;
        EXPECT_TRUE (filled[20][1]); // the one stroke beyond the others
        EXPECT_FALSE (filled[30][18]); // between the crowds
    }
}

TEST (SegmentBatch, OnEitherSideOfItsBudgetItDrawsWhatThePathShowsButForTheStrokesEdges)
{
    // Functions of noise points, out of time order, in views of several sizes: a few just within the
    // budget, more just past it, many far past it.
    struct Case
    {
        int w, h, points;
        bool reduced;
    };
    const Case cases[] = { { 200, 100, 150, false }, { 200, 100, 250, true }, { 120, 200, 1000, true },
                           { 400, 60, 420, true } };
    for (const auto& c : cases)
    {
        std::mt19937 random (5);
        std::uniform_int_distribution<int> x (0, c.w - 1), y (c.h / 10, c.h - 1 - c.h / 10);
        std::vector<BatchSegment> segments;
        juce::Point<int> previous { x (random), y (random) };
        for (int i = 1; i < c.points; ++i)
        {
            const juce::Point<int> next { x (random), y (random) };
            segments.push_back ({ previous, next });
            previous = next;
        }
        bool reduced = false;
        const auto batched = drawnByBatch (segments, c.w, c.h, false, &reduced);
        EXPECT_EQ (reduced, c.reduced) << c.points;

        auto exact = blank (c.w, c.h);
        {
            juce::Graphics g (exact);
            juce::Path path;
            for (const auto& s : segments)
                path.addLineSegment ({ s.a.toFloat(), s.b.toFloat() }, 1.0f);
            g.setColour (juce::Colours::black);
            g.fillPath (path);
        }

        // Within one pixel of a pixel the other picture darkens: by a stroke at all, for a pixel the
        // batch fills; by half at least, for a pixel the path covers so much.
        const auto near = [&] (const juce::Image& image, int px, int py, float darkness)
        {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.getBounds().contains (px + dx, py + dy)
                        && 1.0f - image.getPixelAt (px + dx, py + dy).getBrightness() >= darkness)
                        return true;
            return false;
        };
        int strayFills = 0, missedStrokes = 0;
        for (int px = 0; px < c.w; ++px)
            for (int py = 0; py < c.h; ++py)
            {
                if (batched.getPixelAt (px, py) != juce::Colours::white && ! near (exact, px, py, 0.01f))
                    ++strayFills;
                if (1.0f - exact.getPixelAt (px, py).getBrightness() >= 0.5f && ! near (batched, px, py, 0.5f))
                    ++missedStrokes;
            }
        EXPECT_EQ (strayFills, 0) << c.points << (reduced ? " reduced" : "");
        EXPECT_EQ (missedStrokes, 0) << c.points << (reduced ? " reduced" : "");
    }
}

TEST (SegmentBatch, CoversOnlyWhereNoStrokeWithinTheBoxCouldAddAPixel)
{
    // Strokes along every row over the columns 0 to 19 of a 40 x 20 view, often enough to reduce the
    // batch: those columns are filled whole, the others empty.
    std::vector<BatchSegment> rows;
    for (int repeat = 0; repeat < 10; ++repeat)
        for (int y = 0; y < 20; ++y)
            rows.push_back ({ { 0, y }, { 20, y } });
    auto drawnWith = [&] (const std::vector<BatchSegment>& more, bool* covered, juce::Point<int> a, juce::Point<int> b)
    {
        auto image = blank (40, 20);
        juce::Graphics g (image);
        SegmentBatch batch;
        batch.begin (g, false);
        for (const auto& s : rows)
            batch.add (s.a, s.b, 1.0f);
        EXPECT_TRUE (batch.isReduced());
        *covered = batch.covers (a, b, 1.0f);
        for (const auto& s : more)
            batch.add (s.a, s.b, 1.0f);
        batch.fill (g, juce::Colours::black);
        return image;
    };

    struct Case
    {
        const char* what;
        juce::Point<int> a, b;
        BatchSegment within;
        bool covered;
    };
    const Case cases[] = {
        { "inside the filled columns", { 2, 5 }, { 15, 8 }, { { 2, 5 }, { 15, 8 } }, true },
        { "up to the last filled column's far edge, where a stroke along it counts for the next",
          { 10, 5 }, { 20, 8 }, { { 20, 5 }, { 20, 8 } }, false },
        { "past the filled columns", { 10, 5 }, { 30, 8 }, { { 10, 5 }, { 30, 8 } }, false },
    };
    bool unused = false;
    const auto plain = drawnWith ({}, &unused, {}, {});
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bool covered = false;
        const auto image = drawnWith ({ c.within }, &covered, c.a, c.b);
        EXPECT_EQ (covered, c.covered);
        // What the batch says it covers, a stroke within leaves as it was.
        if (covered)
            EXPECT_TRUE (testkit::samePixels (image, plain));
        else
            EXPECT_FALSE (testkit::samePixels (image, plain));
    }
}

TEST (SegmentBatch, CoversAnyPixelsEveryColumnHoldsHoweverItsStrokesLie)
{
    // Rows 2 to 4 and 8 to 17 stroked over the columns 0 to 259 of a 300 x 20 view (words of columns
    // whole and in part), often enough to reduce the batch: a box within either band of rows is
    // covered, a box reaching the open rows between them or the columns past 259 is not.
    const int w = 300, h = 20;
    auto image = blank (w, h);
    juce::Graphics g (image);
    SegmentBatch batch;
    batch.begin (g, false);
    for (int repeat = 0; repeat < 80; ++repeat)
        for (const int y : { 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 })
            batch.add ({ 0, y }, { 260, y }, 1.0f);
    ASSERT_TRUE (batch.isReduced());

    struct Case
    {
        const char* what;
        juce::Point<int> a, b;
        bool covered;
    };
    const Case cases[] = {
        { "within the narrower band", { 3, 2 }, { 250, 3 }, true },
        { "within the wider band", { 70, 9 }, { 200, 16 }, true },
        { "within a word of columns", { 130, 10 }, { 140, 11 }, true },
        { "over the open rows between the bands", { 3, 3 }, { 250, 9 }, false },
        { "past the stroked columns", { 3, 10 }, { 270, 11 }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (batch.covers (c.a, c.b, 1.0f), c.covered);
    }
}

TEST (SegmentBatch, ABoxFoundOpenIsCoveredOnceLaterStrokesFillWhatItMissed)
{
    // Rows 2 to 17 of a 300 x 20 view stroked over the columns 0 to 259, reduced; a box reaching past
    // them is open, then the strokes reach the last column and it is covered.
    auto image = blank (300, 20);
    juce::Graphics g (image);
    SegmentBatch batch;
    batch.begin (g, false);
    for (int repeat = 0; repeat < 80; ++repeat)
        for (int y = 2; y <= 17; ++y)
            batch.add ({ 0, y }, { 260, y }, 1.0f);
    ASSERT_TRUE (batch.isReduced());
    const juce::Rectangle<int> box (100, 4, 180, 10);
    EXPECT_TRUE (batch.coversPixels (box.withWidth (100)));
    EXPECT_FALSE (batch.coversPixels (box));
    for (int y = 2; y <= 17; ++y)
        batch.add ({ 250, y }, { 300, y }, 1.0f);
    EXPECT_TRUE (batch.coversPixels (box));
}

TEST (SegmentBatch, AnAreaHoldingWhatCoversAsksAnswersForIt)
{
    // A view whose rows are stroked in part, reduced: for boxes and areas about its covered edges, an
    // area that holds every pixel covers asks of a box and is covered means the box is, and the
    // fixture meets areas that hold the box and areas that do not, covered or not.
    for (const bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        const auto place = placeIn (vertical);
        auto image = blank (vertical ? 20 : 100, vertical ? 100 : 20);
        juce::Graphics g (image);
        SegmentBatch batch;
        batch.begin (g, vertical);
        for (int repeat = 0; repeat < 80; ++repeat)
            for (int q = 5; q <= 14; ++q)
                batch.add (place (q, q), place (90 - q, q), 4.0f);
        ASSERT_TRUE (batch.isReduced());
        std::mt19937 random (11);
        std::uniform_int_distribution<int> along (-3, 103), across (-3, 23), size (0, 8);
        int held[2][2] = {};
        for (int i = 0; i < 4000; ++i)
        {
            const auto a = place (along (random), across (random)), b = place (along (random), across (random));
            const auto corner = juce::Point<int> (juce::jmin (a.x, b.x), juce::jmin (a.y, b.y)) - juce::Point<int> (size (random), size (random));
            const juce::Rectangle<int> area (corner.x, corner.y, std::abs (a.x - b.x) + size (random) + 1, std::abs (a.y - b.y) + size (random) + 1);
            const bool within = batch.asksWithin (a, b, 4.0f, area), covered = batch.coversPixels (area);
            if (within && covered)
            {
                EXPECT_TRUE (batch.covers (a, b, 4.0f)) << a.toString() << " " << b.toString() << " " << area.toString();
            }
            ++held[within][covered];
        }
        for (const auto& row : held)
            for (const int count : row)
                EXPECT_GT (count, 0);
    }
}

TEST (SegmentBatch, CoversPixelsAnswersWhatItsFillShows)
{
    // Strokes out of order that never reach the view's first and last columns, as noise times seldom
    // do: rows stay incomplete while the columns between fill, in runs that grow and join. For boxes
    // anywhere, coversPixels says yes exactly where every pixel of the box in the view ends filled, and
    // coversPixelsAround the same, and whether the pixels around the box do too.
    const int w = 150, h = 40;
    struct Case
    {
        int strokes;
        float thickness;
        bool vertical;
    };
    const Case cases[] = { { 300, 1.0f, false }, { 1200, 1.0f, true }, { 600, 4.0f, false }, { 5000, 4.0f, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.strokes) + (c.vertical ? " vertical" : " horizontal"));
        const int columns = c.vertical ? h : w, rows = c.vertical ? w : h;
        auto segments = randomSegments (c.strokes, { 3, 6, columns - 7, rows - 12 }, (unsigned) c.strokes);
        for (auto& s : segments)
            if (c.vertical)
                s = { { s.a.y, s.a.x }, { s.b.y, s.b.x } };
        auto image = blank (w, h);
        juce::Graphics g (image);
        SegmentBatch batch;
        batch.begin (g, c.vertical, &image);
        for (const auto& s : segments)
            batch.add (s.a, s.b, c.thickness);
        ASSERT_TRUE (batch.isReduced());
        std::mt19937 random (7);
        std::uniform_int_distribution<int> x (-4, w + 4), y (-4, h + 4), size (0, 140);
        struct Asked
        {
            juce::Rectangle<int> area;
            bool covered, coveredWithRing, ring;
        };
        std::vector<Asked> asked;
        for (int i = 0; i < 3000; ++i)
        {
            const juce::Rectangle<int> area (x (random), y (random), size (random) % (c.vertical ? 12 : w), size (random) % (c.vertical ? h : 12));
            Asked a { area, batch.coversPixels (area), false, false };
            a.coveredWithRing = batch.coversPixelsAround (area, a.ring);
            asked.push_back (a);
        }
        batch.fill (g, juce::Colours::black);
        auto filled = [&] (juce::Rectangle<int> area)
        {
            const auto within = area.getIntersection (image.getBounds());
            for (int px = within.getX(); px < within.getRight(); ++px)
                for (int py = within.getY(); py < within.getBottom(); ++py)
                    if (image.getPixelAt (px, py) != juce::Colours::black)
                        return false;
            return true;
        };
        int said[2] = {}, openAround = 0;
        for (const auto& a : asked)
        {
            const bool boxFilled = filled (a.area);
            EXPECT_EQ (a.covered, boxFilled) << a.area.toString();
            EXPECT_EQ (a.coveredWithRing, boxFilled) << a.area.toString();
            EXPECT_EQ (a.ring, boxFilled && filled (a.area.expanded (1))) << a.area.toString();
            ++said[a.covered];
            openAround += a.covered && ! a.ring;
        }
        EXPECT_GT (said[0], 0);
        EXPECT_GT (said[1], 0);
        EXPECT_GT (openAround, 0);
    }
}

TEST (SegmentBatch, WrittenIntoItsPictureItGivesTheBytesOfTheGraphicsFill)
{
    // Strokes of a tangle, some far past the view, within the budget and past it, along either axis,
    // opaque and translucent, of several thicknesses: written into the picture or filled through the
    // Graphics, the same bytes.
    struct Case
    {
        int w, h, points;
        float thickness;
        juce::Colour colour;
    };
    const Case cases[] = { { 200, 25, 120, 1.0f, juce::Colours::black },
                           { 200, 25, 300, 2.0f, juce::Colour (0x80c03010) },
                           { 130, 70, 60, 3.0f, juce::Colour (0xff2080f0) },
                           { 300, 40, 2000, 1.0f, juce::Colour (0x40000000) } };
    for (const auto& c : cases)
        for (const bool vertical : { false, true })
        {
            std::mt19937 random ((unsigned) c.points);
            std::uniform_int_distribution<int> x (-c.w / 4, c.w + c.w / 4), y (-4, c.h + 4);
            std::vector<BatchSegment> segments;
            juce::Point<int> previous { x (random), y (random) };
            for (int i = 1; i < c.points; ++i)
            {
                const juce::Point<int> next { x (random), y (random) };
                segments.push_back (vertical ? BatchSegment { { previous.y, previous.x }, { next.y, next.x } }
                                             : BatchSegment { previous, next });
                previous = next;
            }
            segments.push_back ({ { -1000000, 7 }, { 1000000, 9 } });
            const int w = vertical ? c.h : c.w, h = vertical ? c.w : c.h;
            bool reduced = false, reducedToo = false;
            const auto written = drawnByBatch (segments, w, h, vertical, &reduced, c.colour, c.thickness, true);
            const auto filled = drawnByBatch (segments, w, h, vertical, &reducedToo, c.colour, c.thickness);
            EXPECT_EQ (reduced, reducedToo);
            EXPECT_TRUE (testkit::samePixels (written, filled)) << c.points << (vertical ? " vertical" : "");
        }
}

TEST (SegmentBatch, CoversPixelsOnlyWhereItsOpaqueFillReplacesWhatWasDrawnBefore)
{
    // Columns 0 to 19 of a 40 x 20 view filled whole, as above; a dot drawn in another colour before
    // the fill is gone after it where the batch says it covers the dot's pixels. (Not reduced, it
    // says no, though the path filled here happens to cover the dot too.)
    auto drawnWith = [] (juce::Rectangle<int> dot, bool* covered, int strokeRepeats)
    {
        auto image = blank (40, 20);
        juce::Graphics g (image);
        SegmentBatch batch;
        batch.begin (g, false, &image);
        for (int repeat = 0; repeat < strokeRepeats; ++repeat)
            for (int y = 0; y < 20; ++y)
                batch.add ({ 0, y }, { 20, y }, 1.0f);
        *covered = batch.coversPixels (dot);
        if (! dot.isEmpty())
        {
            g.setColour (juce::Colours::red);
            g.fillEllipse (dot.toFloat().reduced (0.3f));
        }
        batch.fill (g, juce::Colours::black);
        return image;
    };

    struct Case
    {
        const char* what;
        juce::Rectangle<int> dot;
        int strokeRepeats;
        bool covered, dotShows;
    };
    const Case cases[] = {
        { "inside the filled columns", { 3, 4, 5, 5 }, 10, true, false },
        { "partly past the view, the rest inside the filled columns", { -3, 17, 6, 6 }, 10, true, false },
        { "reaching the first column left open", { 16, 4, 5, 5 }, 10, false, true },
        { "with too few strokes to reduce the batch", { 3, 4, 5, 5 }, 1, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bool covered = false, unused = false;
        const auto image = drawnWith (c.dot, &covered, c.strokeRepeats);
        EXPECT_EQ (covered, c.covered);
        EXPECT_EQ (! testkit::samePixels (image, drawnWith ({}, &unused, c.strokeRepeats)), c.dotShows);
    }
}

TEST (SegmentBatch, WithinACoveredBoxItAddsWhatAddWouldAdd)
{
    // Strokes along the box's rows of a 60 x 40 view, reduced: the pixels low - h to high + h - 1 of
    // every column are held, those past them empty. Segments between points of that box (some ends past
    // the margin the cut leaves around the view, where they are cut), many ending on its edges, where a
    // stroke of even thickness rounds a pixel past the box: added within the covered box or as they
    // are, the same bytes. The
    // box lies inside the view, or past both its edges, where the rows asked of it are held near the view.
    struct Rows
    {
        int low, high;
    };
    for (const auto rows : { Rows { 4, 30 }, Rows { -5, 44 }, Rows { 1, 39 } })
        for (const float thickness : { 2.0f, 3.0f, 4.0f })
            for (const bool vertical : { false, true })
            {
                SCOPED_TRACE (juce::String (rows.low) + " to " + juce::String (rows.high) + ", "
                              + juce::String (thickness) + (vertical ? " vertical" : ""));
                const auto place = placeIn (vertical);
                std::mt19937 random (7);
                std::uniform_int_distribution<int> along (-150, 200), across (rows.low, rows.high), edge (0, 2);
                // Ends far before the view, as out of order most are: long, shallow strokes cut at the near edge.
                std::uniform_int_distribution<int> farBefore (-3000, -70);
                std::vector<BatchSegment> segments;
                for (int i = 0; i < 3000; ++i)
                {
                    auto value = [&]
                    {
                        const int e = edge (random);
                        return e == 0 ? rows.low : e == 1 ? rows.high : across (random);
                    };
                    // Drawn one by one: the order a call's arguments are worked out in is the compiler's.
                    const int a = i % 5 == 1 ? farBefore (random) : along (random);
                    const int aValue = value(), bValue = value();
                    const int b = i % 3 == 0 ? a + edge (random) : along (random);
                    segments.push_back ({ place (a, aValue), place (b, bValue) });
                }
                auto drawn = [&] (int how)
                {
                    auto image = blank (vertical ? 40 : 60, vertical ? 60 : 40);
                    juce::Graphics g (image);
                    SegmentBatch batch;
                    batch.begin (g, vertical);
                    for (int repeat = 0; repeat < 4; ++repeat)
                        for (int q = rows.low; q <= rows.high; ++q)
                            batch.add (place (-5, q), place (65, q), thickness);
                    EXPECT_TRUE (batch.isReduced());
                    const auto low = place (-150, rows.low), high = place (200, rows.high);
                    EXPECT_TRUE (batch.covers (low, high, thickness));
                    const auto box = batch.coveredBox (low, high, thickness);
                    for (const auto& s : segments)
                    {
                        if (how == 1)
                            batch.add (s.a, s.b, thickness);
                        else if (how == 2)
                            batch.addWithinCovered (s.a, s.b, box);
                    }
                    batch.fill (g, juce::Colours::black);
                    return image;
                };
                const auto added = drawn (1);
                EXPECT_TRUE (testkit::samePixels (drawn (2), added));
                // The fixture meets strokes that round past the box.
                if (thickness != 3.0f && rows.low == 4)
                {
                    EXPECT_FALSE (testkit::samePixels (drawn (0), added));
                }
            }
}
