// The solid shapes drawn on the shared canvas and kept as spans give a picture kept in tiles the bytes
// of the same drawing written on a picture of its own, whatever else is drawn before or after them,
// and leave the canvas cleared.
#include "framework/CanvasSpans.h"
#include "framework/FootprintRenderer.h"
#include "framework/PictureTiles.h"
#include "framework/WholePixelRenderer.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Drawing = std::function<void (juce::Graphics&, float w, float h)>;

void strokes (juce::Graphics& g, float w, float h)
{
    juce::Path line;
    line.startNewSubPath (0.0f, 0.9f * h);
    line.lineTo (0.3f * w, 0.05f * h);
    line.lineTo (w, 0.6f * h);
    g.setColour (juce::Colours::darkblue);
    g.strokePath (line, juce::PathStrokeType (3.5f));
    // Over the line, translucent, and a dot of another colour over both.
    g.setColour (juce::Colours::red.withAlpha (0.4f));
    g.strokePath (line, juce::PathStrokeType (7.0f));
    g.setColour (juce::Colours::orange.withAlpha (0.8f));
    g.fillEllipse (0.3f * w - 4.0f, 0.05f * h - 4.0f, 8.0f, 8.0f);
}

/** Draws through a renderer whose canvas keeps its shapes as spans when given them. */
void draw (const juce::Image& picture, PictureFootprint& footprint, CanvasSpans* shapes, const Drawing& drawing)
{
    FootprintRenderer context (picture, footprint, shapes);
    juce::Graphics g (context);
    drawing (g, (float) picture.getWidth(), (float) picture.getHeight());
}

juce::Image drawnAlone (int w, int h, const Drawing& drawing)
{
    juce::Image picture (juce::Image::ARGB, w, h, true);
    PictureFootprint footprint;
    draw (picture, footprint, nullptr, drawing);
    return picture;
}

/** The canvas of w x h as shapes lay it out, a band of rows at a time. */
juce::Image laidOutInBands (CanvasSpans& shapes, int w, int h)
{
    constexpr int band = 16;
    juce::Image rows (juce::Image::ARGB, w, band, true);
    juce::Image laidOut (juce::Image::ARGB, w, h, true);
    const juce::Image::BitmapData from (rows, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData to (laidOut, juce::Image::BitmapData::writeOnly);
    if (from.lineStride != shapes.getLineStride())
        return {};
    for (int top = 0; top < h; top += band)
    {
        shapes.blendBand (from.getLinePointer (0), top, band);
        for (int y = top; y < std::min (h, top + band); ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y - top), (size_t) w * 4);
        std::memset (from.getLinePointer (0), 0, (size_t) from.lineStride * band);
    }
    return laidOut;
}

struct Case
{
    const char* name;
    Drawing drawing;
};

const Case cases[] = {
    { "shapes alone", strokes },
    { "a line across before them",
      [] (juce::Graphics& g, float w, float h)
      {
          g.setColour (juce::Colours::grey.withAlpha (0.3f));
          g.drawHorizontalLine ((int) (0.3f * h), 0.0f, w);
          g.fillRect (juce::Rectangle<float> (0.2f * w, 0.1f * h, 0.25f * w, 0.5f * h));
          strokes (g, w, h);
      } },
    { "a rectangle after them",
      [] (juce::Graphics& g, float w, float h)
      {
          strokes (g, w, h);
          g.setColour (juce::Colours::green.withAlpha (0.5f));
          g.fillRect (juce::Rectangle<int> (2, 3, (int) (0.5f * w), (int) (0.5f * h)));
          g.setColour (juce::Colours::black);
          g.fillEllipse (0.5f * w, 0.5f * h, 9.0f, 9.0f);
      } },
    { "a line and text between them",
      [] (juce::Graphics& g, float w, float h)
      {
          strokes (g, w, h);
          g.setColour (juce::Colours::purple);
          g.drawLine (0.0f, 0.0f, w, h, 1.0f);
          g.drawText ("ab", juce::Rectangle<float> (0.0f, 0.0f, 40.0f, 14.0f), juce::Justification::left);
          strokes (g, w, h);
      } },
    { "a layer before them",
      [] (juce::Graphics& g, float w, float h)
      {
          g.beginTransparencyLayer (0.5f);
          g.setColour (juce::Colours::cyan);
          g.fillEllipse (0.0f, 0.0f, 0.5f * w, 0.5f * h);
          g.endTransparencyLayer();
          strokes (g, w, h);
      } },
    { "every row as wide as the picture",
      [] (juce::Graphics& g, float w, float h)
      {
          juce::Path whole;
          whole.addRectangle (0.0f, 0.0f, w, h);
          g.setColour (juce::Colours::yellow.withAlpha (0.5f));
          g.fillPath (whole);
          strokes (g, w, h);
      } },
};
} // namespace

TEST (CanvasSpans, KeptShapesGiveThePictureTheirBytesWrittenGive)
{
    const juce::Rectangle<int> sizes[] = { { 130, 90 }, { 333, 47 }, { 61, 250 }, { 17, 33 } };
    for (const auto& size : sizes)
        for (const auto& c : cases)
        {
            PictureTiles tiles;
            auto canvas = tiles.canvas (size.getWidth(), size.getHeight());
            PictureFootprint footprint;
            draw (canvas, footprint, tiles.canvasShapes(), c.drawing);
            ASSERT_FALSE (tiles.keep (canvas, footprint).isValid()) << c.name;
            EXPECT_TRUE (testkit::sameBytes (tiles.copy(), drawnAlone (size.getWidth(), size.getHeight(), c.drawing)))
                << c.name << " " << size.toString();
            EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true)))
                << c.name << " " << size.toString();
        }
}

TEST (CanvasSpans, BandsAndTheShapesWrittenOutGiveTheCanvasDrawnDirectly)
{
    // A picture of its own, its rows end to end: a run may be joined across a row's end.
    for (const auto& c : cases)
    {
        const int w = 75, h = 50;
        const auto expected = drawnAlone (w, h, c.drawing);
        juce::Image canvas (juce::Image::ARGB, w, h, true);
        CanvasSpans shapes;
        PictureFootprint footprint;
        draw (canvas, footprint, &shapes, c.drawing);
        if (! shapes.holds (canvas))
        {
            // Something drawn after the shapes wrote them out.
            EXPECT_TRUE (testkit::sameBytes (canvas, expected)) << c.name;
            continue;
        }
        const auto laidOut = laidOutInBands (shapes, w, h);
        EXPECT_TRUE (testkit::sameBytes (laidOut, expected)) << c.name;
        // What was drawn before the shapes was taken from the canvas as the bands were laid out.
        EXPECT_TRUE (testkit::sameBytes (canvas, juce::Image (juce::Image::ARGB, w, h, true))) << c.name;

        juce::Image again (juce::Image::ARGB, w, h, true);
        PictureFootprint againFootprint;
        draw (again, againFootprint, &shapes, c.drawing);
        shapes.writeOut();
        EXPECT_FALSE (shapes.holds (again));
        EXPECT_TRUE (testkit::sameBytes (again, expected)) << c.name;
    }
}

TEST (CanvasSpans, ARunJoinedAcrossRowsIsLaidOutRowByRow)
{
    // Whole rows of a picture whose rows lie end to end, at one level: the filler joins them into one
    // run across the rows' ends and the bands' edges.
    const int w = 20, h = 40;
    juce::Image canvas (juce::Image::ARGB, w, h, true), expected (juce::Image::ARGB, w, h, true);
    CanvasSpans shapes;
    shapes.begin (canvas);
    const auto colour = juce::Colours::teal.withAlpha (0.7f).getPixelARGB();
    {
        const juce::Image::BitmapData data (canvas, juce::Image::BitmapData::readWrite);
        SolidColourFiller (data, colour, shapes.startShape (colour)).handleEdgeTableRectangleFull (0, 5, w, 30);
        shapes.endShape();
        const juce::Image::BitmapData written (expected, juce::Image::BitmapData::readWrite);
        SolidColourFiller (written, colour).handleEdgeTableRectangleFull (0, 5, w, 30);
    }
    EXPECT_TRUE (testkit::sameBytes (laidOutInBands (shapes, w, h), expected));
}

namespace
{
/** A shape whose spans share pixels (a run over a pixel of its own row, twice over), kept as its
    blends come, and the same blends written: what no edge table gives, which the box must not take
    for spans apart. */
void sharingPixels (const juce::Image& picture, CanvasSpans* shapes)
{
    const auto colour = juce::Colours::crimson.withAlpha (0.6f).getPixelARGB();
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);
    SolidColourFiller filler (data, colour, shapes != nullptr ? shapes->startShape (colour) : SolidColourFiller::SpanLog {});
    for (int y = 2; y < picture.getHeight() - 2; y += 3)
    {
        filler.setEdgeTableYPos (y);
        filler.handleEdgeTableLine (3, 9, 100);
        filler.handleEdgeTablePixel (5, 200);
        filler.handleEdgeTablePixel (5, 40);
    }
    if (shapes != nullptr)
        shapes->endShape();
}
} // namespace

TEST (CanvasSpans, PicturesKeptAsShapesBlendIntoTheBoxAsTheirPicturesDo)
{
    // Stacked over a box: a shape alone in most bands (blended straight), shapes over one another, a
    // shape whose spans share pixels, rows as wide as the picture, a picture kept as runs between;
    // within the clip, past the box's corner, clipped, with a hole.
    struct Setup
    {
        const char* name;
        std::function<void (juce::Graphics&)> apply;
    };
    const Setup setups[] = {
        { "within", [] (juce::Graphics&) {} },
        { "past the corner", [] (juce::Graphics& g) { g.setOrigin (-9, 150); } },
        { "clipped", [] (juce::Graphics& g) { g.reduceClipRegion (20, 10, 50, 130); } },
        { "a hole", [] (juce::Graphics& g) { g.excludeClipRegion ({ 30, 20, 40, 30 }); } },
    };
    const auto lineIn = [] (juce::Colour colour) -> Drawing
    {
        return [colour] (juce::Graphics& g, float w, float h)
        {
            juce::Path path;
            path.startNewSubPath (0.0f, 0.95f * h);
            path.lineTo (0.4f * w, 0.3f * h);
            path.lineTo (w, 0.7f * h);
            g.setColour (colour);
            g.strokePath (path, juce::PathStrokeType (1.0f));
        };
    };
    const Drawing line = lineIn (juce::Colours::seagreen.withAlpha (0.7f));
    // Views of one function in a row, their line's spans alike (blended together), opaque and not.
    const Drawing drawings[] = { line, strokes, nullptr, cases[5].drawing, cases[1].drawing, line,
                                 lineIn (juce::Colours::red.withAlpha (0.5f)), lineIn (juce::Colours::blue),
                                 lineIn (juce::Colours::gold.withAlpha (0.3f)), strokes, line,
                                 lineIn (juce::Colours::purple.withAlpha (0.8f)) };
    // A picture as wide as the canvas, drawn first, or narrower ones: the spans' rows are the canvas's.
    const juce::Rectangle<int> sizes[] = { { 300, 230 }, { 130, 90 }, { 61, 250 } };
    // A box whose rows are as long as the canvas's, or longer.
    for (const int boxWidth : { 300, 320 })
    for (const auto& size : sizes)
        for (const auto& setup : setups)
        {
            const int w = size.getWidth(), h = size.getHeight();
            PictureTiles widest;
            widest.canvas (300, 250);
            std::vector<std::unique_ptr<PictureTiles>> stack;
            std::vector<juce::Image> pictures;
            for (const auto& drawing : drawings)
            {
                stack.push_back (std::make_unique<PictureTiles>());
                auto canvas = stack.back()->canvas (w, h);
                PictureFootprint footprint;
                juce::Image alone (juce::Image::ARGB, w, h, true);
                if (drawing != nullptr)
                {
                    draw (canvas, footprint, stack.back()->canvasShapes(), drawing);
                    alone = drawnAlone (w, h, drawing);
                }
                else
                {
                    footprint.reset (w, h);
                    footprint.mark ({ w, h });
                    stack.back()->canvasShapes()->begin (canvas);
                    sharingPixels (canvas, stack.back()->canvasShapes());
                    sharingPixels (alone, nullptr);
                }
                ASSERT_FALSE (stack.back()->keep (canvas, footprint).isValid());
                pictures.push_back (alone);
            }
            // A translucent box under the setup's clip and origin, the pictures drawn over it by draw.
            auto box = [&] (const std::function<void (WholePixelRenderer&, juce::Graphics&)>& draw)
            {
                juce::Image target (juce::Image::ARGB, boxWidth, 260, true);
                WholePixelRenderer context (target);
                juce::Graphics g (context);
                g.fillAll (juce::Colours::lightgrey.withAlpha (0.8f));
                // Pixels of many values under the lines.
                {
                    const juce::Graphics::ScopedSaveState kept (g);
                    g.setGradientFill (juce::ColourGradient (juce::Colours::yellow, 0.0f, 0.0f,
                                                             juce::Colours::darkred.withAlpha (0.6f), 300.0f, 260.0f, false));
                    g.fillRect (0, 0, 200, 260);
                }
                setup.apply (g);
                draw (context, g);
                return target;
            };
            const auto expected = box ([&] (WholePixelRenderer&, juce::Graphics& g)
                                       { for (const auto& picture : pictures) g.drawImageAt (picture, 0, 0); });
            const auto stacked = box ([&] (WholePixelRenderer& context, juce::Graphics&)
                                      { for (const auto& tiles : stack) EXPECT_TRUE (context.drawTilesAt (*tiles)); });
            EXPECT_TRUE (testkit::sameBytes (stacked, expected)) << setup.name << " " << size.toString() << " " << boxWidth;

            // Stretched as a stack while the box's size settles, as the same pictures kept as runs.
            std::vector<std::unique_ptr<PictureTiles>> asRuns;
            for (const auto& picture : pictures)
            {
                asRuns.push_back (std::make_unique<PictureTiles>());
                auto canvas = asRuns.back()->canvas (w, h);
                PictureFootprint footprint;
                draw (canvas, footprint, nullptr, [&picture] (juce::Graphics& g, float, float) { g.drawImageAt (picture, 0, 0); });
                ASSERT_FALSE (asRuns.back()->keep (canvas, footprint).isValid());
            }
            auto stretched = [&] (const std::vector<std::unique_ptr<PictureTiles>>& kept)
            {
                return box ([&] (WholePixelRenderer& context, juce::Graphics&)
                            { for (const auto& tiles : kept) EXPECT_TRUE (context.drawTilesStretchedAt (*tiles, w + 37, h - 11)); });
            };
            const auto fromRuns = stretched (asRuns), fromShapes = stretched (stack);
            EXPECT_TRUE (testkit::sameBytes (fromShapes, fromRuns)) << setup.name << " " << size.toString() << " " << boxWidth;
            // The spans read as runs afterwards give the pictures too.
            for (size_t i = 0; i < stack.size(); ++i)
                EXPECT_TRUE (testkit::sameBytes (stack[i]->copy(), pictures[i])) << setup.name << " " << size.toString() << " " << i;
        }
}

namespace
{
bool sameFootprint (const PictureFootprint& a, const PictureFootprint& b)
{
    if (a.getColumns() != b.getColumns() || a.getRows() != b.getRows() || a.coversAll() != b.coversAll())
        return false;
    for (int row = 0; row < a.getRows(); ++row)
        for (int column = 0; column < a.getColumns(); ++column)
            if (a.rowsOf (column, row) != b.rowsOf (column, row))
                return false;
    return true;
}

/** A band along a function's line, as thick as a view's stroke, its middle points moved down by
    nudge (its bounds stay). */
juce::Path functionLine (float nudge)
{
    juce::Path band;
    band.startNewSubPath (3.0f, 150.0f);
    band.lineTo (60.0f, 10.0f);
    band.lineTo (110.0f, 90.0f + nudge);
    band.lineTo (190.0f, 40.0f);
    band.lineTo (190.0f, 43.0f);
    band.lineTo (110.0f, 93.0f + nudge);
    band.lineTo (60.0f, 13.0f);
    band.lineTo (3.0f, 153.0f);
    band.closeSubPath();
    return band;
}

/** A star whose middle the non-zero rule fills and the even-odd one leaves. */
juce::Path star (bool nonZero)
{
    juce::Path p;
    p.addStar ({ 100.0f, 80.0f }, 5, 20.0f, 70.0f);
    juce::Path crossing;
    for (int i = 0; i < 5; ++i)
    {
        const auto at = juce::Point<float> (100.0f, 80.0f).getPointOnCircumference (70.0f, (float) i * 4.0f * juce::MathConstants<float>::pi / 5.0f);
        i == 0 ? crossing.startNewSubPath (at) : crossing.lineTo (at);
    }
    crossing.closeSubPath();
    crossing.setUsingNonZeroWinding (nonZero);
    return crossing;
}
} // namespace

TEST (CanvasSpans, AShapeKeptAgainGivesThePictureAndFootprintOfItsOwnFill)
{
    // Superposed views of one function fill one outline, each in its colour: the spans kept for one
    // are kept again for the next. Whatever differs (a point half a pixel away within the same
    // bounds, the winding rule, the clip, the canvas's rows) is filled anew. In turn, on one store.
    struct View
    {
        const char* name;
        int width;
        juce::Rectangle<int> clip;
        juce::Path outline;
        juce::Colour colour;
    };
    const int h = 170;
    const juce::Rectangle<int> whole (200, h), inner (20, 15, 150, 120);
    const View views[] = {
        { "first", 200, whole, functionLine (0.0f), juce::Colours::darkblue },
        { "again", 200, whole, functionLine (0.0f), juce::Colours::red.withAlpha (0.4f) },
        { "a point moved", 200, whole, functionLine (0.5f), juce::Colours::green },
        { "clipped", 200, inner, functionLine (0.0f), juce::Colours::orange.withAlpha (0.7f) },
        { "a canvas of longer rows", 420, whole, functionLine (0.0f), juce::Colours::purple },
        { "the longer rows again", 420, whole, functionLine (0.0f), juce::Colours::teal.withAlpha (0.5f) },
        { "a star", 200, whole, star (true), juce::Colours::black },
        { "the star even-odd", 200, whole, star (false), juce::Colours::black.withAlpha (0.6f) },
        { "the star again", 200, whole, star (true), juce::Colours::brown },
    };
    std::vector<std::unique_ptr<PictureTiles>> stack;
    for (const auto& view : views)
    {
        const Drawing drawing = [&view] (juce::Graphics& g, float, float)
        {
            g.reduceClipRegion (view.clip);
            g.setColour (view.colour);
            g.fillPath (view.outline);
        };
        stack.push_back (std::make_unique<PictureTiles>());
        auto canvas = stack.back()->canvas (view.width, h);
        PictureFootprint footprint;
        draw (canvas, footprint, stack.back()->canvasShapes(), drawing);
        ASSERT_FALSE (stack.back()->keep (canvas, footprint).isValid()) << view.name;

        juce::Image alone (juce::Image::ARGB, view.width, h, true);
        PictureFootprint aloneFootprint;
        draw (alone, aloneFootprint, nullptr, drawing);
        EXPECT_TRUE (testkit::sameBytes (stack.back()->copy(), alone)) << view.name;
        EXPECT_TRUE (sameFootprint (footprint, aloneFootprint)) << view.name;
    }
}
