// Fills written straight into an image give the very pixels a Graphics fill gives: many random
// shapes of every kind the traces view draws, and some it does not (curves, even-odd winding), drawn
// over each other in translucent and opaque colours, inside a clip and across its edges.
#include "framework/PictureFootprint.h"
#include "framework/SolidShapeWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <functional>
#include <utility>
#include <vector>

// Named, and the tests within it: the folder's tests share a unity build.
namespace SolidShapeWriterTests
{
constexpr int width = 120, height = 80;

struct Shape
{
    std::function<void (juce::Graphics&)> viaGraphics;
    std::function<void (SolidShapeWriter&)> viaWriter;
};

/** Draws every shape both ways in its colour, on white pictures of w x h, and counts the pixels that
    differ. */
int differingPixels (const std::vector<std::pair<juce::Colour, Shape>>& shapes, juce::Rectangle<int> clip,
                     int w = width, int h = height)
{
    juce::Image expected (juce::Image::ARGB, w, h, true), written (juce::Image::ARGB, w, h, true);
    for (auto* image : { &expected, &written })
        image->clear (image->getBounds(), juce::Colours::white);
    {
        juce::Graphics g (expected);
        g.reduceClipRegion (clip);
        for (const auto& [colour, shape] : shapes)
        {
            g.setColour (colour);
            shape.viaGraphics (g);
        }
    }
    {
        SolidShapeWriter writer (written, clip);
        for (const auto& [colour, shape] : shapes)
        {
            writer.setColour (colour);
            shape.viaWriter (writer);
        }
    }
    const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly), b (written, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += std::memcmp (a.getPixelPointer (x, y), b.getPixelPointer (x, y), 4) != 0 ? 1 : 0;
    return differing;
}

Shape polygon (std::vector<juce::Point<float>> points)
{
    juce::Path path;
    path.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);
    path.closeSubPath();
    return { [path] (juce::Graphics& g) { g.fillPath (path); },
             [points] (SolidShapeWriter& w) { w.fillPolygon (points.data(), (int) points.size()); } };
}

Shape line (juce::Line<float> l)
{
    return { [l] (juce::Graphics& g) { g.drawLine (l); }, [l] (SolidShapeWriter& w) { w.drawLine (l); } };
}

Shape rectangle (juce::Rectangle<int> r)
{
    return { [r] (juce::Graphics& g) { g.fillRect (r); }, [r] (SolidShapeWriter& w) { w.fillRect (r); } };
}

Shape path (juce::Path p)
{
    return { [p] (juce::Graphics& g) { g.fillPath (p); }, [p] (SolidShapeWriter& w) { w.fillPath (p); } };
}

std::vector<std::pair<juce::Colour, Shape>> randomShapes (juce::Random& random, int count)
{
    // Mostly about the view, some far outside it; on whole pixels and between them.
    const auto coordinate = [&random] (int extent, bool whole)
    {
        const float v = random.nextFloat() * (float) (extent + 60) - 30.0f;
        return whole ? std::floor (v) : v;
    };
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (int i = 0; i < count; ++i)
    {
        const bool whole = random.nextBool();
        const float x = coordinate (width, whole), y = coordinate (height, whole);
        const float dx = (float) random.nextInt ({ -40, 41 }) * (random.nextBool() ? 1.0f : random.nextFloat());
        const float dy = (float) random.nextInt ({ -40, 41 }) * (random.nextBool() ? 1.0f : random.nextFloat());
        const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f,
                                                   random.nextInt (4) == 0 ? 1.0f : random.nextFloat());
        switch (random.nextInt (5))
        {
            case 0: shapes.push_back ({ colour, line ({ x, y, x + dx, y + dy }) }); break;
            case 1: shapes.push_back ({ colour, line ({ x, y, x + dx, y }) }); break;
            case 2:
                shapes.push_back ({ colour, polygon ({ { x, y - 3 }, { x + dx, y + dy - 1 }, { x + dx, y + dy + 2 },
                                                       { x, y + random.nextFloat() * 9 } }) });
                break;
            case 3:
                shapes.push_back ({ colour, rectangle (juce::Rectangle<int> ((int) x, (int) y, (int) dx, (int) dy)) });
                break;
            default:
                shapes.push_back ({ colour, polygon ({ { x, y }, { x + dx, y + dy * 0.1f }, { x + dy, y + dx } }) });
                break;
        }
    }
    return shapes;
}

struct GeneralPaths
{
    juce::Path curves, evenOdd, beyond;
};

/** Paths the writer fills by its general way: curves, even-odd winding, and a shape reaching past the
    picture on the left and the right. */
GeneralPaths pathsOffTheRowWay()
{
    GeneralPaths paths;
    paths.curves.addEllipse (10.3f, 5.6f, 70.0f, 41.2f);
    paths.curves.addStar ({ 60.0f, 40.0f }, 7, 10.0f, 35.5f, 0.3f);
    paths.evenOdd = paths.curves;
    paths.evenOdd.setUsingNonZeroWinding (false);
    paths.beyond.addRoundedRectangle (-20.5f, 30.25f, 300.0f, 20.0f, 6.0f);
    return paths;
}

TEST (SolidShapeWriterTest, RandomShapesAreWrittenAsGraphicsFillsThem)
{
    juce::Random random (20240611);
    for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (13, 7, 61, 50) })
        for (int round = 0; round < 20; ++round)
            EXPECT_EQ (differingPixels (randomShapes (random, 200), clip), 0) << clip.toString() << " " << round;
}

TEST (SolidShapeWriterTest, CurvesEvenOddWindingAndShapesBeyondTheClipAreWrittenAsGraphicsFillsThem)
{
    auto [curves, evenOdd, ring] = pathsOffTheRowWay();

    const auto red = juce::Colours::red.withAlpha (0.7f), blue = juce::Colours::blue.withAlpha (0.9f);
    const std::vector<std::pair<juce::Colour, Shape>> shapes {
        { red, path (curves) },
        { blue, path (evenOdd) },
        { red, path (ring) },
        // Wholly beyond the clip's right edge: nothing, though its edges would leave a trace.
        { blue, polygon ({ { 122.0f, 40.5f }, { 122.0001f, 39.5f }, { 650.6f, 39.53f }, { 650.6f, 40.53f } }) },
        { blue, line ({ -50.0f, -20.0f, 500.0f, 300.0f }) },
        // Edges so shallow that their rows are cut into 256ths, and about where that starts.
        { red, line ({ 5.0f, 20.3f, 115.0f, 20.6f }) },
        { blue, line ({ 8.0f, 30.5f, 110.4f, 30.9f }) },
        { red, polygon ({ { 2.0f, 44.0f }, { 117.0f, 44.45f }, { 117.0f, 46.0f }, { 2.0f, 45.6f } }) },
        { juce::Colours::transparentBlack, rectangle ({ 0, 0, width, height }) },
        { juce::Colours::green, rectangle ({ 30, -10, 5, 200 }) },
    };
    for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (13, 7, 61, 50) })
        EXPECT_EQ (differingPixels (shapes, clip), 0) << clip.toString();
}

TEST (SolidShapeWriterTest, PathsOfManyStrokesAreWrittenAsGraphicsFillsThem)
{
    // Hundreds of strokes across a band, as a tangled function's line gives: rows of thousands of
    // edge points, sorted by counting, and a few strokes, sorted by comparing. Strokes within a few
    // rows lie flat enough that their long edges take a point at each 256th of a row.
    juce::Random random (20261217);
    const std::pair<int, int> tangles[] = { { 3, 45 }, { 40, 45 }, { 600, 45 }, { 600, 3 } };
    for (const auto& [strokes, rowsAcross] : tangles)
        for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (9, 21, 100, 30) })
        {
            juce::Path tangle;
            auto point = [&random, rowsAcross = rowsAcross]
            {
                return juce::Point<float> ((float) random.nextInt ({ -30, width + 30 }),
                                           (float) random.nextInt ({ 15, 15 + rowsAcross }));
            };
            auto previous = point();
            for (int i = 0; i < strokes; ++i)
            {
                const auto next = point();
                tangle.addLineSegment ({ previous, next }, (float) (1 + i % 3) * (i % 5 == 0 ? 0.7f : 1.0f));
                previous = next;
            }
            const auto colour = strokes % 2 == 0 ? juce::Colour (0xc0205080) : juce::Colours::black;
            EXPECT_EQ (differingPixels ({ { colour, path (tangle) } }, clip), 0)
                << strokes << " over " << rowsAcross << " rows " << clip.toString();
        }
}

TEST (SolidShapeWriterTest, StrokesStackedOverAFewPixelsAreWrittenAsGraphicsFillsThem)
{
    // Thousands of short strokes over the same few pixels, and one across them: hundreds of thousands
    // of edge points in a pixel, whose windings reach far past full.
    juce::Path stack;
    for (int i = 0; i < 20000; ++i)
        stack.addLineSegment ({ 50.0f, 40.0f + (float) (i % 3) * 0.25f, 52.5f, 41.0f }, 1.0f);
    stack.addLineSegment ({ 10.0f, 45.0f, 110.0f, 38.0f }, 2.0f);
    EXPECT_EQ (differingPixels ({ { juce::Colour (0xc0205080), path (stack) } }, { 0, 0, width, height }), 0);
}

TEST (SolidShapeWriterTest, EllipsesAreWrittenAsGraphicsFillsThem)
{
    // Dots of every size a view draws and some larger, on whole pixels and between them, across the
    // clip's edges, over each other in opaque and translucent colours.
    juce::Random random (17);
    std::vector<std::pair<juce::Colour, Shape>> dots;
    for (int i = 0; i < 400; ++i)
    {
        const bool whole = i % 2 == 0;
        const float x = (float) random.nextInt ({ -8, width + 2 }) + (whole ? 0.0f : random.nextFloat());
        const float y = (float) random.nextInt ({ -8, height + 2 }) + (whole ? 0.0f : random.nextFloat());
        const float size = i % 5 == 0 ? 1.0f + random.nextFloat() * 30.0f : (float) random.nextInt ({ 1, 12 });
        const juce::Rectangle<float> box (x, y, size, i % 7 == 0 ? size * 0.5f : size);
        dots.push_back ({ i % 3 == 0 ? juce::Colour (0x90306090) : juce::Colours::black,
                          { [box] (juce::Graphics& g) { g.fillEllipse (box); },
                            [box] (SolidShapeWriter& w) { w.fillEllipse (box); } } });
    }
    for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (13, 7, 61, 50) })
        EXPECT_EQ (differingPixels (dots, clip), 0) << clip.toString();
}

TEST (SolidShapeWriterTest, LinesAndRectanglesOnWholePixelsAreWrittenAsGraphicsFillsThem)
{
    // Written without an edge table where they lie within the clip: lines along a row or a column,
    // either way round, one pixel and many long, and rectangles given from either corner; at the
    // clip's edges and across them, where the edge table takes over.
    const juce::Rectangle<int> clip (13, 7, 61, 50);
    const auto red = juce::Colours::red.withAlpha (0.6f), blue = juce::Colours::blue.withAlpha (0.9f);
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (const float at : { 13.0f, 14.0f, 30.0f, 72.0f, 73.0f, 74.0f })
    {
        for (const float across : { 7.0f, 8.0f, 20.0f, 56.0f, 57.0f })
        {
            shapes.push_back ({ red, line ({ at, across, at + 1.0f, across }) });
            shapes.push_back ({ blue, line ({ at + 5.0f, across, at - 3.0f, across }) });
            shapes.push_back ({ red, line ({ at, across, at, across + 1.0f }) });
            shapes.push_back ({ blue, line ({ at, across + 4.0f, at, across - 2.0f }) });
            const auto green = juce::Colours::green;
            shapes.push_back ({ green, polygon ({ { at, across }, { at + 1.0f, across }, { at + 1.0f, across + 3.0f },
                                                  { at, across + 3.0f } }) });
            shapes.push_back ({ red, polygon ({ { at + 4.0f, across + 2.0f }, { at + 4.0f, across - 1.0f },
                                                { at - 2.0f, across - 1.0f }, { at - 2.0f, across + 2.0f } }) });
        }
    }
    EXPECT_EQ (differingPixels (shapes, clip), 0);
    EXPECT_EQ (differingPixels (shapes, { 0, 0, width, height }), 0);
}

TEST (SolidShapeWriterTest, LinesAcrossOnePixelAreWrittenAsGraphicsFillsThem)
{
    // The joins of the traces view's columns: one pixel across and any number of pixels along, steep,
    // shallow and flat, either way round, at whole pixels and between them, inside the clip and across
    // its edges.
    const juce::Rectangle<int> clip (13, 7, 61, 50);
    const auto red = juce::Colours::red.withAlpha (0.6f), blue = juce::Colours::blue.withAlpha (0.9f);
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (const float along : { 0.0f, 1.0f, 2.0f, 3.0f, 7.0f, 30.0f, 70.0f, 0.25f, 4.5f })
        for (const float sign : { 1.0f, -1.0f })
            for (const juce::Point<float> at : { juce::Point<float> (13.0f, 6.0f), { 40.0f, 40.0f }, { 72.0f, 55.0f },
                                                 { 30.5f, 20.25f } })
            {
                const float d = sign * along;
                shapes.push_back ({ red, line ({ at.x, at.y, at.x + 1.0f, at.y + d }) });
                shapes.push_back ({ blue, line ({ at.x + 1.0f, at.y + d, at.x, at.y }) });
                shapes.push_back ({ red, line ({ at.x, at.y, at.x + d, at.y + 1.0f }) });
                shapes.push_back ({ blue, line ({ at.x + d, at.y - 1.0f, at.x, at.y }) });
            }
    EXPECT_EQ (differingPixels (shapes, clip), 0);
    EXPECT_EQ (differingPixels (shapes, { 0, 0, width, height }), 0);
}

TEST (SolidShapeWriterTest, DotsOnWholePixelsRepeatedAcrossAPictureAreWrittenAsGraphicsFillsThem)
{
    // The few sizes of a view's dots and joints, repeated all over a picture past 2048 pixels wide and
    // 1024 high, so that their boxes meet and straddle each power of two where floats lose a bit, and
    // the clip's edges; over each other, opaque and translucent. (Alike but for whole pixels, a dot is
    // written with the runs of one written before.)
    constexpr int w = 2200, h = 1100;
    const juce::Rectangle<int> clip (3, 5, w - 6, h - 9);
    std::vector<std::pair<juce::Colour, juce::Rectangle<float>>> dots;
    for (const int size : { 2, 3, 4, 5, 6, 9, 12, 33 })
    {
        std::vector<juce::Point<int>> places;
        for (int k = 0; k < 300; ++k)
            places.push_back ({ (k * 37 + size) % (w + 8) - 4, (k * 53 + size) % (h + 8) - 4 });
        for (int power = 1; power <= 2048; power *= 2)
            for (int by = -size - 1; by <= 1; ++by)
                places.push_back ({ power + by, std::min (power, h - 40) + by });
        for (size_t i = 0; i < places.size(); ++i)
            dots.push_back ({ i % 3 == 0 ? juce::Colour (0x90306090) : juce::Colours::black,
                              juce::Rectangle<int> (places[i].x, places[i].y, size, size).toFloat() });
    }
    // Each twice, the second time over the first.
    const auto once = dots;
    dots.insert (dots.end(), once.begin(), once.end());
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (const auto& [colour, box] : dots)
        shapes.push_back ({ colour, { [box = box] (juce::Graphics& g) { g.fillEllipse (box); },
                                      [box = box] (SolidShapeWriter& writer) { writer.fillEllipse (box); } } });
    EXPECT_EQ (differingPixels (shapes, clip, w, h), 0);
}

TEST (SolidShapeWriterTest, ShapesRepeatedRowsApartAreWrittenAsGraphicsFillsThem)
{
    // A crowded picture repeats a few shapes down each column and across columns: the same line or
    // band a whole number of rows and columns apart, and again a fraction of a row apart, whose edges
    // round otherwise. Over the whole picture, so that corners pass where floats lose a bit (2, 4, 8
    // ... 64) and the clip's edges.
    const auto red = juce::Colours::red.withAlpha (0.6f), blue = juce::Colours::blue.withAlpha (0.9f);
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (const float fraction : { 0.0f, 0.5f, 0.37f, 0.999f })
        for (const float d : { 1.0f, -1.0f, 2.0f, 3.0f, -5.0f, 0.5f, 11.3f })
            for (int row = -2; row < height + 2; ++row)
            {
                const float x = (float) ((row * 7) % 78), y = (float) row + fraction;
                shapes.push_back ({ red, line ({ x, y, x + 1.0f, y + d }) });
                shapes.push_back ({ blue, polygon ({ { x + 40.0f, y }, { x + 41.0f, y + d }, { x + 41.0f, y + d + 3.0f },
                                                     { x + 40.0f, y + 2.0f } }) });
            }
    for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (13, 7, 61, 50) })
        EXPECT_EQ (differingPixels (shapes, clip), 0) << clip.toString();
}

TEST (SolidShapeWriterTest, LinesAndBandsBetweenPixelsHeldWellAreWrittenAsGraphicsDrawsThem)
{
    // The traces view's lines between whole pixels, of every slope and length (none, along a row or a
    // column, steep and shallow), and its bands between them (rectangles, flat and slanted, and none
    // high), drawn over each other: those the writer holds well written without testing their reach,
    // the others as drawLine and fillPolygon draw them.
    juce::Random random (20261216);
    const juce::Rectangle<int> clip (13, 7, 61, 50);
    juce::Image probe (juce::Image::ARGB, width, height, true);
    const SolidShapeWriter prober (probe, clip);
    int held = 0;
    std::vector<std::pair<juce::Colour, Shape>> shapes;
    for (int i = 0; i < 3000; ++i)
    {
        const juce::Point<float> a ((float) random.nextInt ({ 8, 80 }), (float) random.nextInt ({ 2, 62 }));
        const int kind = random.nextInt (5);
        const float dx = kind == 1 ? 0.0f : (float) random.nextInt ({ -3, 4 });
        const float dy = kind == 2 ? 0.0f : (float) random.nextInt ({ -25, 26 });
        const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f,
                                                   random.nextInt (4) == 0 ? 1.0f : random.nextFloat());
        if (kind == 4)
        {
            const float high = (float) random.nextInt (4), end = random.nextBool() ? high : (float) random.nextInt (4);
            const std::vector<juce::Point<float>> corners { a, a + juce::Point<float> (dx, dy),
                                                            a + juce::Point<float> (dx, dy + end), a + juce::Point<float> (0, high) };
            const auto bounds = juce::Rectangle<float>::findAreaContainingPoints (corners.data(), 4);
            auto band = polygon (corners);
            if (prober.holdsWell (bounds))
            {
                band.viaWriter = [corners, bounds] (SolidShapeWriter& w) { w.fillQuadrilateralOfPixels (corners.data(), bounds); };
                ++held;
            }
            shapes.push_back ({ colour, band });
            continue;
        }
        const juce::Line<float> l (a, a + juce::Point<float> (dx, dy));
        const juce::Rectangle<float> reach (l.getStart(), l.getEnd());
        const auto written = [l, reach] (SolidShapeWriter& w)
        {
            if (w.holdsWell (reach))
                w.drawLineBetweenPixels (l.getStart(), l.getEnd());
            else
                w.drawLine (l);
        };
        shapes.push_back ({ colour, { [l] (juce::Graphics& g) { g.drawLine (l); }, written } });
        held += prober.holdsWell (reach) ? 1 : 0;
    }
    EXPECT_GT (held, 1000);
    EXPECT_EQ (differingPixels (shapes, clip), 0);
}

TEST (SolidShapeWriterTest, HoldsWellTwoPixelsInsideTheClipAndThreeFromItsFarEdges)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    const SolidShapeWriter writer (image, { 13, 7, 61, 50 });
    const struct
    {
        juce::Rectangle<float> area;
        bool held;
    } cases[] = {
        { { 15.0f, 9.0f, 56.0f, 45.0f }, true },  // 2 from the left and top, 3 from the right and bottom
        { { 14.0f, 9.0f, 57.0f, 45.0f }, false }, // 1 from the left
        { { 15.0f, 8.0f, 56.0f, 46.0f }, false }, // 1 from the top
        { { 15.0f, 9.0f, 57.0f, 45.0f }, false }, // 2 from the right
        { { 15.0f, 9.0f, 56.0f, 46.0f }, false }, // 2 from the bottom
        { { 40.0f, 30.0f, 0.0f, 0.0f }, true },   // a single pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ (writer.holdsWell (c.area), c.held) << c.area.toString();
    juce::Image nothing (juce::Image::ARGB, width, height, true);
    EXPECT_FALSE (SolidShapeWriter (nothing, { 200, 200, 10, 10 }).holdsWell (juce::Rectangle<float> (40.0f, 30.0f, 1.0f, 1.0f)));
}

TEST (SolidShapeWriterTest, LinesBetweenPixelsRepeatedAcrossColumnsAreWrittenAsGraphicsDrawsThem)
{
    // In a picture as wide as such lines are moved across columns in (1024 pixels), the same few
    // vectors at every place, steep and shallow, drawn over each other: most are written again from
    // one written before at another column and row, in every binade of the corners' floats.
    constexpr int wide = 1024, high = 300;
    juce::Image expected (juce::Image::ARGB, wide, high, true), written (juce::Image::ARGB, wide, high, true);
    for (auto* image : { &expected, &written })
        image->clear (image->getBounds(), juce::Colours::white);
    juce::Random random (161226);
    const juce::Point<float> vectors[] = { { 1, 1 }, { 1, -3 }, { 1, 17 }, { 2, -5 }, { -1, 250 }, { 3, 1 }, { 1, -290 } };
    {
        juce::Graphics g (expected);
        SolidShapeWriter writer (written, written.getBounds());
        for (int i = 0; i < 6000; ++i)
        {
            const auto along = vectors[random.nextInt ((int) std::size (vectors))];
            const juce::Point<float> a ((float) random.nextInt ({ 2, wide - 6 }), (float) random.nextInt ({ 2, high - 3 }));
            const juce::Line<float> l (a, a + along);
            const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f, 0.9f);
            g.setColour (colour);
            g.drawLine (l);
            writer.setColour (colour);
            if (writer.holdsWell (juce::Rectangle<float> (l.getStart(), l.getEnd())))
                writer.drawLineBetweenPixels (l.getStart(), l.getEnd());
            else
                writer.drawLine (l);
        }
    }
    int differing = 0;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            differing += expected.getPixelAt (x, y) != written.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}
TEST (SolidShapeWriterTest, PathsMarkingAFootprintAreWrittenAsGraphicsFillsThemMarkedAsTheirEdgeTables)
{
    // A view's strokes give a few points a row, placed in their rows as they come; a row of more
    // points (a star of many strokes), curves, even-odd winding and shapes beyond the clip go the
    // general way or are cut to it. Each is written over a cleared picture and its marks checked,
    // and logged as spans (as on a canvas that keeps its shapes) then blended.
    juce::Path strokes;
    const juce::Point<float> corners[] = { { -3.0f, 70.0f }, { 30.5f, 2.0f }, { 61.0f, 60.25f }, { 90.0f, 10.0f }, { 125.0f, 75.0f } };
    for (size_t i = 1; i < std::size (corners); ++i)
        strokes.addLineSegment ({ corners[i - 1], corners[i] }, 4.5f);
    // A view's line a pixel thick, steep and shallow, down to the picture's last column and row.
    juce::Path line, thin;
    line.startNewSubPath (0.0f, 0.5f);
    line.lineTo (30.25f, 79.5f);
    line.lineTo (31.0f, 3.75f);
    line.lineTo (90.5f, 40.1f);
    line.lineTo ((float) width - 0.5f, (float) height - 0.5f);
    juce::PathStrokeType (1.0f).createStrokedPath (thin, line);
    // Across the picture, its first and last pixels of each row covered alike (254 / 256), so that a
    // row's last span and the next row's first meet at one level.
    juce::Path across;
    across.addRectangle (1.0f / 256.0f, 20.0f, 300.0f, 3.0f);
    juce::Path star;
    for (int i = 0; i < 12; ++i)
        star.addLineSegment ({ 60.0f, 40.0f, 60.0f + 55.0f * std::cos ((float) i * 0.52f), 40.0f + 38.0f * std::sin ((float) i * 0.52f) },
                             2.0f);
    auto [curves, evenOdd, beyond] = pathsOffTheRowWay();
    const juce::Colour colours[] = { juce::Colours::darkblue, juce::Colours::red.withAlpha (0.4f) };
    for (const auto clip : { juce::Rectangle<int> (0, 0, width, height), juce::Rectangle<int> (13, 7, 61, 50) })
        for (const auto* shape : { &strokes, &thin, &across, &star, &curves, &evenOdd, &beyond })
            for (const auto colour : colours)
                for (const bool logged : { false, true })
                {
                    juce::Image expected (juce::Image::ARGB, width, height, true), written (juce::Image::ARGB, width, height, true);
                    {
                        juce::Graphics g (expected);
                        g.reduceClipRegion (clip);
                        g.setColour (colour);
                        g.fillPath (*shape);
                    }
                    PictureFootprint footprint;
                    footprint.reset (width, height);
                    {
                        const juce::Image::BitmapData data (written, juce::Image::BitmapData::readWrite);
                        std::vector<SolidColourFiller::Span> spans;
                        bool inRowOrder = false;
                        {
                            SolidShapeWriter writer (written, clip);
                            writer.setColour (colour);
                            if (logged)
                                writer.logInto ({ &spans, data.getLinePointer (0), 0 });
                            inRowOrder = writer.fillPath (*shape, footprint);
                        }
                        // Told in row order, a canvas takes them as they lie: each within a row, after the last.
                        int64_t before = -1;
                        for (const auto& span : spans)
                        {
                            const auto rowEnd = (span.offset / data.lineStride + 1) * (int64_t) data.lineStride;
                            EXPECT_TRUE (! inRowOrder || (span.offset >= before && span.offset + 4 * span.width <= rowEnd));
                            before = span.offset + 4 * span.width;
                        }
                        SolidColourFiller (colour.getPixelARGB()).blend (data.getLinePointer (0), spans.data(), spans.data() + spans.size());
                    }
                    int differing = 0, unmarked = 0;
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                        {
                            const auto pixel = written.getPixelAt (x, y);
                            differing += expected.getPixelAt (x, y) != pixel ? 1 : 0;
                            const bool marked = (footprint.rowsOf (x / PictureFootprint::tileSize, y / PictureFootprint::tileSize)
                                                 & (1u << (y % PictureFootprint::tileSize))) != 0;
                            unmarked += pixel.getARGB() != 0 && ! marked ? 1 : 0;
                        }
                    EXPECT_EQ (differing, 0) << clip.toString() << (logged ? " logged" : "");
                    EXPECT_EQ (unmarked, 0) << clip.toString() << (logged ? " logged" : "");
                    // No more marked either: the same tiles' rows as the runs of JUCE's edge table.
                    PictureFootprint fromTable;
                    fromTable.reset (width, height);
                    {
                        juce::EdgeTable table (clip, *shape, {});
                        PictureFootprint::EdgeTableMarker marker { fromTable };
                        table.iterate (marker);
                    }
                    int marksApart = 0;
                    constexpr int tile = PictureFootprint::tileSize;
                    for (int row = 0; row * tile < height; ++row)
                        for (int column = 0; column * tile < width; ++column)
                            marksApart += footprint.rowsOf (column, row) != fromTable.rowsOf (column, row) ? 1 : 0;
                    EXPECT_EQ (marksApart, 0) << clip.toString() << (logged ? " logged" : "");
                }
}
// A band prepared ahead and written later, one band on or several, lands as writeBandWithLines writes
// it in its turn: preparing reads nothing that the writes before it change. A few shapes at many
// places, so that most are written from one kept and some share a slot, in translucent colours over
// each other; some a pixel inside the clip's edges, written at once from a kept one (or not at all).
TEST (SolidShapeWriterTest, BandsPreparedAheadAreWrittenAsThoseWrittenInTurn)
{
    const juce::Rectangle<int> clip (3, 3, 90, 70);
    juce::Random random (20261220);
    struct Band
    {
        juce::Colour band, line;
        SolidShapeWriter::BandOfPixels pixels;
    };
    std::vector<std::array<int, 6>> shapes (6);
    for (auto& shape : shapes)
        for (auto& apart : shape)
            apart = random.nextInt ({ 0, 5 });
    std::vector<Band> bands;
    for (int i = 0; i < 1500; ++i)
    {
        const auto& apart = shapes[(size_t) random.nextInt ((int) shapes.size())];
        const int from = random.nextInt ({ 4, 84 }), upper0 = random.nextInt ({ 4, 64 });
        const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f, 0.1f + 0.8f * random.nextFloat());
        bands.push_back ({ colour.brighter (0.3f), colour,
                           { from, from + 1 + apart[0], upper0, upper0 + apart[1], upper0 + apart[2], upper0 + apart[3],
                             upper0 + apart[4], upper0 + apart[5], random.nextInt (3) == 0 } });
    }
    const auto draw = [&] (int ahead)
    {
        juce::Image picture (juce::Image::ARGB, width, height, true);
        picture.clear (picture.getBounds(), juce::Colours::white);
        SolidShapeWriter::KeptShapes kept;
        SolidShapeWriter writer (picture, clip, &kept);
        std::deque<SolidShapeWriter::PendingBand> pending;
        const auto writeFirst = [&]
        {
            writer.writeBand (pending.front());
            pending.pop_front();
        };
        for (const auto& [band, line, b] : bands)
        {
            SolidShapeWriter::PendingBand next;
            if (ahead > 0 && writer.prepareBand (band, line, b, next))
            {
                pending.push_back (next);
                if ((int) pending.size() > ahead)
                    writeFirst();
                continue;
            }
            while (! pending.empty())
                writeFirst();
            writer.writeBandWithLines (band, line, b);
        }
        while (! pending.empty())
            writeFirst();
        return picture;
    };
    const auto inTurn = draw (0);
    for (const int ahead : { 1, 2, 5 })
    {
        const juce::Image::BitmapData a (inTurn, juce::Image::BitmapData::readOnly);
        const auto prepared = draw (ahead);
        const juce::Image::BitmapData b (prepared, juce::Image::BitmapData::readOnly);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            differing += std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) width * 4) != 0 ? 1 : 0;
        EXPECT_EQ (differing, 0) << ahead << " ahead";
    }
}
} // namespace SolidShapeWriterTests
