// Small shapes drawn into a picture of 800 x 400 pixels, through JUCE's plain call and through
// ClippedPainting, which reduces the clip to the shape first: JUCE 7 fills through an edge table over
// its whole clip, so its plain call costs as much for a fill of a few pixels as for one over the view.
// Each benchmark draws its shapes over the picture through the helper, then times JUCE's plain call on
// the same shapes; it reports both per shape and their ratio (aim: the helper in half the time).
#include "framework/ClippedPainting.h"
#include "BenchAim.h"
#include "MedianTime.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
constexpr int width = 800, height = 400;

using Draw = std::function<void (juce::Graphics&, float x, float y)>;

// A grid of columns by rows of shapes over the picture, each a little further along its row than the
// one above, so that their edges fall on different fractions of a pixel.
void drawGrid (juce::Image& image, int columns, int rows, const Draw& draw)
{
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            draw (g, (float) (c * width / columns) + 0.25f * (float) r, (float) (r * height / rows) + 0.5f);
}

void compare (benchmark::State& state, int columns, int rows, const Draw& helper, const Draw& plain)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    double helperMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        helperMs += millisecondsPerPass ([&] { drawGrid (image, columns, rows, helper); }, 1);
        ++runs;
    }
    const double plainMs = millisecondsPerPass ([&] { drawGrid (image, columns, rows, plain); }, 15);
    const double shapes = columns * rows;
    const double helperUs = 1000.0 * helperMs / juce::jmax (1, runs) / shapes;
    const double plainUs = 1000.0 * plainMs / shapes;
    state.counters["helper_us"] = helperUs;
    state.counters["plain_us"] = plainUs;
    reportAim (state, helperUs / plainUs, 0.5, true);
}

juce::Path fewPixels (float x, float y)
{
    juce::Path p;
    p.addTriangle (x, y + 4.0f, x + 3.0f, y, x + 6.0f, y + 4.0f);
    return p;
}

juce::Path thinRectangle (float x, float y)
{
    juce::Path p;
    p.addRectangle (x, y, 16.0f, 3.0f);
    return p;
}

juce::Line<float> shortLine (float x, float y)
{
    return { x, y, x + 12.0f, y + 5.0f };
}

// A marker's line: across the whole view, in dashes of 2 pixels.
const float dashes[] = { 2.0f, 2.0f };
juce::Line<float> lineAcross (float x)
{
    return { x, 0.0f, x, (float) height };
}
} // namespace

static void BM_FewPixelFill (benchmark::State& state)
{
    compare (
        state, 40, 20, [] (juce::Graphics& g, float x, float y) { ClippedPainting::fillPath (g, fewPixels (x, y)); },
        [] (juce::Graphics& g, float x, float y) { g.fillPath (fewPixels (x, y)); });
}
BENCHMARK (BM_FewPixelFill);

static void BM_Line (benchmark::State& state)
{
    compare (
        state, 40, 20, [] (juce::Graphics& g, float x, float y) { ClippedPainting::drawLine (g, shortLine (x, y), 1.0f); },
        [] (juce::Graphics& g, float x, float y) { g.drawLine (shortLine (x, y), 1.0f); });
}
BENCHMARK (BM_Line);

static void BM_RectanglePath (benchmark::State& state)
{
    compare (
        state, 40, 20, [] (juce::Graphics& g, float x, float y) { ClippedPainting::fillPath (g, thinRectangle (x, y)); },
        [] (juce::Graphics& g, float x, float y) { g.fillPath (thinRectangle (x, y)); });
}
BENCHMARK (BM_RectanglePath);

static void BM_DashedLineAcross (benchmark::State& state)
{
    compare (
        state, 40, 1,
        [] (juce::Graphics& g, float x, float) { ClippedPainting::drawDashedLine (g, lineAcross (x), dashes, 2, 1.0f); },
        [] (juce::Graphics& g, float x, float) { g.drawDashedLine (lineAcross (x), dashes, 2, 1.0f); });
}
BENCHMARK (BM_DashedLineAcross);
