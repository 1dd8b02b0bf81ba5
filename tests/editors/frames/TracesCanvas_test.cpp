// The traces view's canvas writes a segment's band and lines into the picture as its Graphics draws
// them: bands between two columns (or rows) of whole pixels, slanted, flat, crossed and of no height,
// well inside the view, across its edges and far past it.
#include "editors/frames/TracesCanvas.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr int canvasWidth = 120, canvasHeight = 80;
/** The view's area of the picture, which has pixels past it on every side to show a shape that strays. */
const juce::Rectangle<int> canvasView (13, 7, 61, 50);

struct ColouredBand
{
    juce::Colour band, line;
    TracesCanvas::BandOfPixels pixels;
};

/** Many bands drawn over each other: written into the picture by the canvas, or drawn through its
    Graphics shape by shape. */
juce::Image drawBands (const std::vector<ColouredBand>& bands, bool written, juce::Rectangle<int> picturedArea = { canvasWidth, canvasHeight },
                       juce::Rectangle<int> view = canvasView, SolidShapeWriter::KeptShapes* kept = nullptr)
{
    juce::Image picture (juce::Image::ARGB, picturedArea.getWidth(), picturedArea.getHeight(), true);
    picture.clear (picture.getBounds(), juce::Colours::white);
    juce::Graphics g (picture);
    g.reduceClipRegion (view);
    TracesCanvas canvas (g, written ? &picture : nullptr, kept);
    for (const auto& [band, line, b] : bands)
    {
        if (written)
        {
            canvas.fillBandWithLines (band, line, b);
            continue;
        }
        const auto at = [across = b.acrossRows] (int along, int place)
        { return (across ? juce::Point<int> (place, along) : juce::Point<int> (along, place)).toFloat(); };
        canvas.setColour (band);
        canvas.fillQuadrilateral (at (b.from, b.upper0), at (b.to, b.upper1), at (b.to, b.lower1),
                                  at (b.from, b.lower0));
        canvas.setColour (line);
        canvas.drawLine ({ at (b.from, b.middle0), at (b.to, b.middle1) });
        canvas.drawLine ({ at (b.from, b.upper0), at (b.to, b.upper1) });
        canvas.drawLine ({ at (b.from, b.lower0), at (b.to, b.lower1) });
    }
    return picture;
}

int pixelsApart (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}

/** A pixel along the view's extent from `start`: mostly within it, some about its edges, a few far
    past it (as far as a pixel goes). */
int randomPixel (juce::Random& random, int start, int extent)
{
    switch (random.nextInt (10))
    {
        case 0: return start + random.nextInt ({ -6, 6 });
        case 1: return start + extent + random.nextInt ({ -6, 6 });
        case 2: return random.nextBool() ? 1000000000 : -1000000000 + random.nextInt (1000);
        default: return start + random.nextInt (extent);
    }
}
} // namespace

TEST (TracesCanvasTest, BandsWithLinesAreWrittenAsTheGraphicsDrawsThem)
{
    juce::Random random (20261216);
    for (const bool vertical : { false, true })
    {
        const auto domain = vertical ? canvasView.getVerticalRange() : canvasView.getHorizontalRange();
        const auto values = vertical ? canvasView.getHorizontalRange() : canvasView.getVerticalRange();
        std::vector<ColouredBand> bands;
        for (int i = 0; i < 2000; ++i)
        {
            const int a = domain.getStart() + random.nextInt ({ -4, domain.getLength() + 4 });
            // Mostly on towards the domain's end, some back.
            const int b = a + (random.nextInt (4) == 0 ? -1 : 1) * random.nextInt ({ 1, 4 });
            const int middle0 = randomPixel (random, values.getStart(), values.getLength());
            const int middle1 = randomPixel (random, values.getStart(), values.getLength());
            // Edges about the middle, as a thickness gives them, or crossed, or of no height at one end.
            const auto edge = [&random] (int middle) { return middle + random.nextInt ({ -8, 9 }); };
            const int upper0 = edge (middle0), lower0 = edge (middle0);
            const int upper1 = random.nextInt (4) == 0 ? middle1 : edge (middle1);
            const int lower1 = upper1 == middle1 ? middle1 : edge (middle1);
            const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f,
                                                       random.nextInt (4) == 0 ? 1.0f : random.nextFloat());
            bands.push_back ({ colour.brighter (0.3f), colour,
                               { a, b, upper0, lower0, middle0, upper1, lower1, middle1, vertical } });
        }
        EXPECT_EQ (pixelsApart (drawBands (bands, false), drawBands (bands, true)), 0)
            << (vertical ? "vertical" : "horizontal");
    }
}

// A crowded picture repeats a few band shapes down and across it, which the canvas writes again from
// the first of each: alike wherever they lie, about the powers of two where a line's outline rounds
// differently included, and whatever their colours. The shapes kept from one picture serve the next,
// one of rows of another length and one too wide for lines to move across among them.
TEST (TracesCanvasTest, BandsOfOneShapeAreWrittenAlikeWhereverTheyLie)
{
    const juce::Rectangle<int> picturedArea (560, 540), view (3, 4, 550, 530);
    const juce::Rectangle<int> widerArea (1100, 540), widerView (3, 4, 1090, 530);
    SolidShapeWriter::KeptShapes kept;
    juce::Random random (20261217);
    std::vector<int> places;
    for (int power = 4; power <= 512; power *= 2)
        for (int near = -2; near <= 2; ++near)
            places.push_back (power + near);
    for (const bool vertical : { false, true })
    {
        std::vector<ColouredBand> bands;
        for (int shape = 0; shape < 12; ++shape)
        {
            const int to = (random.nextInt (4) == 0 ? -1 : 1) * random.nextInt ({ 1, 4 });
            int apart[5];
            for (auto& a : apart)
                a = random.nextInt ({ -6, 7 });
            for (int i = 0; i < 60; ++i)
            {
                // About a power of two or anywhere, each place on its own.
                const auto place = [&] { return random.nextBool() ? places[(size_t) random.nextInt ((int) places.size())]
                                                                  : random.nextInt ({ 20, 500 }); };
                const int from = place(), upper0 = place();
                const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f,
                                                           random.nextInt (3) == 0 ? 1.0f : random.nextFloat());
                bands.push_back ({ colour.brighter (0.3f), random.nextInt (10) == 0 ? colour.withAlpha (0.0f) : colour,
                                   { from, from + to, upper0, upper0 + apart[0], upper0 + apart[1], upper0 + apart[2],
                                     upper0 + apart[3], upper0 + apart[4], vertical } });
            }
        }
        const auto expected = drawBands (bands, false, picturedArea, view);
        EXPECT_EQ (pixelsApart (expected, drawBands (bands, true, picturedArea, view)), 0)
            << (vertical ? "vertical" : "horizontal");
        for (const auto& [area, clip] : { std::pair { picturedArea, view }, std::pair { widerArea, view },
                                          std::pair { widerArea, widerView }, std::pair { picturedArea, view },
                                          std::pair { picturedArea, juce::Rectangle<int> (97, 61, 203, 300) } })
            EXPECT_EQ (pixelsApart (drawBands (bands, false, area, clip), drawBands (bands, true, area, clip, &kept)), 0)
                << (vertical ? "vertical " : "horizontal ") << area.toString() << " clip " << clip.toString();
    }
}

// A band kept well inside the view is written again from its pixels nearer the view's edges, where its
// lines' outlines come within half a pixel of them, as the Graphics draws it; on an edge and past it,
// where the Graphics cuts it, it is drawn as the Graphics draws it too. Each shape first well inside,
// then 0 to 3 pixels from each of the four edges, all its places between the same powers of two (64
// and 128), where a kept band may stand for it.
TEST (TracesCanvasTest, BandsKeptWellInsideAreWrittenAlikeNearTheViewsEdges)
{
    const juce::Rectangle<int> picturedArea (140, 140), view (70, 70, 50, 50);
    juce::Random random (20261218);
    for (const bool vertical : { false, true })
    {
        const auto domain = vertical ? view.getVerticalRange() : view.getHorizontalRange();
        const auto values = vertical ? view.getHorizontalRange() : view.getVerticalRange();
        std::vector<ColouredBand> bands;
        for (int shape = 0; shape < 12; ++shape)
        {
            const int to = (random.nextBool() ? 1 : -1) * random.nextInt ({ 1, 4 });
            int apart[5];
            for (auto& a : apart)
                a = random.nextInt ({ -5, 6 });
            const int least = std::min ({ 0, apart[0], apart[1], apart[2], apart[3], apart[4] });
            const int most = std::max ({ 0, apart[0], apart[1], apart[2], apart[3], apart[4] });
            const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f, 0.2f + 0.7f * random.nextFloat());
            const auto add = [&] (int from, int upper0)
            {
                bands.push_back ({ colour.brighter (0.3f), colour,
                                   { from, from + to, upper0, upper0 + apart[0], upper0 + apart[1], upper0 + apart[2],
                                     upper0 + apart[3], upper0 + apart[4], vertical } });
            };
            const int middleFrom = domain.getStart() + domain.getLength() / 2;
            const int middleUpper = values.getStart() + values.getLength() / 2;
            add (middleFrom, middleUpper);
            for (int gap = 0; gap <= 3; ++gap)
            {
                add (domain.getStart() + gap + std::max (0, -to), middleUpper);
                add (domain.getEnd() - gap - std::max (0, to), middleUpper);
                add (middleFrom, values.getStart() + gap - least);
                add (middleFrom, values.getEnd() - gap - most);
            }
        }
        EXPECT_EQ (pixelsApart (drawBands (bands, false, picturedArea, view), drawBands (bands, true, picturedArea, view)), 0)
            << (vertical ? "vertical" : "horizontal");
    }
}

// The canvas holds a band back until the next is ready, so that its kept shape is found meanwhile:
// whatever is drawn after a band (another band, a line, a quadrilateral, a rectangle, a colour set for
// them) still lands after it, as the Graphics draws them in turn, in a colour of its own or in the one
// the band left set. Translucent shapes over a few pixels, so that every one blends over those before it.
TEST (TracesCanvasTest, WhatIsDrawnAfterABandLandsOverIt)
{
    enum class Step
    {
        band,
        lineBetweenPixels,
        line,
        quadrilateral,
        rectangle
    };
    const juce::Rectangle<int> picturedArea (60, 60), view (5, 5, 50, 50);
    juce::Random random (20261219);
    struct Drawn
    {
        Step step;
        /** Whether a colour of its own is set before it. */
        bool coloured;
        ColouredBand s;
    };
    std::vector<Drawn> steps;
    // A few shapes, each near the view's corner, where a band a pixel from its edges is written only
    // from one kept, and further in.
    std::array<std::array<int, 6>, 4> shapes;
    for (auto& shape : shapes)
        for (auto& apart : shape)
            apart = random.nextInt ({ 0, 4 });
    for (int i = 0; i < 600; ++i)
    {
        const auto step = (Step) (random.nextInt (3) == 0 ? random.nextInt ({ 1, 5 }) : 0);
        const auto& apart = shapes[(size_t) random.nextInt ((int) shapes.size())];
        const int from = random.nextInt ({ 6, 10 }), upper0 = random.nextInt ({ 6, 10 });
        const auto colour = juce::Colour::fromHSV (random.nextFloat(), 1.0f, 1.0f, 0.2f + 0.6f * random.nextFloat());
        steps.push_back ({ step, random.nextBool(), { colour.brighter (0.3f), colour,
                                   { from, from + 1 + apart[0], upper0, upper0 + apart[1], upper0 + apart[2],
                                     upper0 + apart[3], upper0 + apart[4], upper0 + apart[5], random.nextBool() } } });
    }
    const auto draw = [&] (bool written)
    {
        juce::Image picture (juce::Image::ARGB, picturedArea.getWidth(), picturedArea.getHeight(), true);
        picture.clear (picture.getBounds(), juce::Colours::white);
        {
            juce::Graphics g (picture);
            g.reduceClipRegion (view);
            SolidShapeWriter::KeptShapes kept;
            TracesCanvas canvas (g, written ? &picture : nullptr, &kept);
            canvas.setColour (juce::Colours::black);
            for (const auto& [step, coloured, s] : steps)
            {
                const auto& b = s.pixels;
                const auto at = [across = b.acrossRows] (int along, int place)
                { return (across ? juce::Point<int> (place, along) : juce::Point<int> (along, place)).toFloat(); };
                const auto start = at (b.from, b.upper0), end = at (b.to, b.upper1);
                if (coloured && step != Step::band)
                    canvas.setColour (step == Step::quadrilateral ? s.band : s.line);
                switch (step)
                {
                    case Step::band:
                        if (written)
                        {
                            canvas.fillBandWithLines (s.band, s.line, b);
                            break;
                        }
                        canvas.setColour (s.band);
                        canvas.fillQuadrilateral (start, end, at (b.to, b.lower1), at (b.from, b.lower0));
                        canvas.setColour (s.line);
                        canvas.drawLine ({ at (b.from, b.middle0), at (b.to, b.middle1) });
                        canvas.drawLine ({ start, end });
                        canvas.drawLine ({ at (b.from, b.lower0), at (b.to, b.lower1) });
                        break;
                    case Step::lineBetweenPixels:
                        canvas.drawLineBetweenPixels (start, end);
                        break;
                    case Step::line:
                        canvas.drawLine ({ start, end.translated (0.5f, 0.25f) });
                        break;
                    case Step::quadrilateral:
                        canvas.fillQuadrilateral (start, end, at (b.to, b.lower1).translated (0.3f, 0.6f),
                                                  at (b.from, b.lower0));
                        break;
                    case Step::rectangle:
                        canvas.fillRect (juce::Rectangle<int> (b.from, b.upper0, 3, 2));
                        break;
                }
            }
        }
        return picture;
    };
    EXPECT_EQ (pixelsApart (draw (false), draw (true)), 0);
}
