// Small shapes drawn into a picture of 800 x 400 pixels, through JUCE's plain calls and through
// ClippedPainting, which reduces the clip to the shape first: JUCE 7 fills through an edge table with
// a line for every row of its clip, so its plain call costs as much for a fill of a few pixels as for
// one over the view. Each benchmark draws a grid of shapes through the helper (helper_ms, one pass over
// the grid), then the same shapes through JUCE's plain call (plain_ms) and, where each shape fits in
// its cell of the grid, the plain call's own time with the clip already reduced to the cell (floor_ms:
// what the shapes themselves cost). Aim: the helper within 1.5 times the floor.
#include "framework/ClippedPainting.h"
#include "BenchAim.h"
#include "MedianTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace
{
constexpr int width = 800, height = 400;

using G = juce::Graphics;
using Draw = std::function<void (G&, float x, float y)>;
using Clock = std::chrono::steady_clock;

// One kind of shape: how many of it over the picture, drawn through the helper and through JUCE, and
// whether each fits in its cell of the grid.
struct Shape
{
    int columns, rows;
    Draw helper, plain;
    bool fitsItsCell = true;
};

// Every cell of the grid with the place of its shape: the cell's corner, a little further along each
// row than in the row above, so that the shapes' edges fall on different fractions of a pixel.
template <typename Each>
void forEachCell (const Shape& shape, Each&& each)
{
    const int w = width / shape.columns, h = height / shape.rows;
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c)
        {
            const juce::Rectangle<int> cell (c * w, r * h, w, h);
            each (cell, (float) cell.getX() + 0.25f * (float) r, (float) cell.getY() + 0.5f);
        }
}

void drawGrid (juce::Image& image, const Shape& shape, const Draw& draw)
{
    G g (image);
    g.setColour (juce::Colours::black);
    forEachCell (shape, [&] (juce::Rectangle<int>, float x, float y) { draw (g, x, y); });
}

// The plain calls' own time in one pass, each into a clip reduced to its cell before the clock starts.
double floorOfOnePass (juce::Image& image, const Shape& shape)
{
    G g (image);
    g.setColour (juce::Colours::black);
    Clock::duration drawing {};
    forEachCell (shape, [&] (juce::Rectangle<int> cell, float x, float y)
    {
        G::ScopedSaveState state (g);
        g.reduceClipRegion (cell);
        const auto start = Clock::now();
        shape.plain (g, x, y);
        drawing += Clock::now() - start;
    });
    return std::chrono::duration<double, std::milli> (drawing).count();
}

double medianFloor (juce::Image& image, const Shape& shape, int passes)
{
    std::vector<double> floors;
    for (int p = 0; p < passes; ++p)
        floors.push_back (floorOfOnePass (image, shape));
    std::sort (floors.begin(), floors.end());
    return floors[floors.size() / 2];
}

void compare (benchmark::State& state, const Shape& shape)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    std::vector<double> helper;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        drawGrid (image, shape, shape.helper);
        helper.push_back (std::chrono::duration<double, std::milli> (Clock::now() - start).count());
    }
    std::sort (helper.begin(), helper.end());
    const double helperMs = helper[helper.size() / 2];
    const double plainMs = millisecondsPerPass ([&] { drawGrid (image, shape, shape.plain); }, 31);
    state.counters["helper_ms"] = helperMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["helper_over_plain"] = helperMs / plainMs;
    if (! shape.fitsItsCell)
        return;
    const double floorMs = medianFloor (image, shape, 31);
    state.counters["floor_ms"] = floorMs;
    reportAim (state, helperMs, 1.5 * floorMs);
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

static void BM_Shape (benchmark::State& state, const Shape& shape)
{
    compare (state, shape);
}

namespace C = ClippedPainting;

BENCHMARK_CAPTURE (BM_Shape, few_pixel_fill,
                   Shape { 40, 20, [] (G& g, float x, float y) { C::fillPath (g, fewPixels (x, y)); },
                           [] (G& g, float x, float y) { g.fillPath (fewPixels (x, y)); } });
BENCHMARK_CAPTURE (BM_Shape, line,
                   Shape { 40, 20, [] (G& g, float x, float y) { C::drawLine (g, shortLine (x, y)); },
                           [] (G& g, float x, float y) { g.drawLine (shortLine (x, y), 1.0f); } });
BENCHMARK_CAPTURE (BM_Shape, rectangle_path,
                   Shape { 40, 20, [] (G& g, float x, float y) { C::fillPath (g, thinRectangle (x, y)); },
                           [] (G& g, float x, float y) { g.fillPath (thinRectangle (x, y)); } });
BENCHMARK_CAPTURE (BM_Shape, dashed_line_across,
                   Shape { 40, 1, [] (G& g, float x, float) { C::drawDashedLine (g, lineAcross (x), dashes, 2); },
                           [] (G& g, float x, float) { g.drawDashedLine (lineAcross (x), dashes, 2); }, false });
