// The traces view's canvas writes a segment's band and lines into the picture as its Graphics draws
// them: bands between two columns (or rows) of whole pixels, slanted, flat, crossed and of no height,
// well inside the view, across its edges and far past it.
#include "editors/frames/TracesCanvas.h"

#include <gtest/gtest.h>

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
juce::Image drawBands (const std::vector<ColouredBand>& bands, bool written)
{
    juce::Image picture (juce::Image::ARGB, canvasWidth, canvasHeight, true);
    picture.clear (picture.getBounds(), juce::Colours::white);
    juce::Graphics g (picture);
    g.reduceClipRegion (canvasView);
    TracesCanvas canvas (g, written ? &picture : nullptr);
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
        const auto expected = drawBands (bands, false), written = drawBands (bands, true);
        int differing = 0;
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
                differing += expected.getPixelAt (x, y) != written.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << (vertical ? "vertical" : "horizontal");
    }
}
