#pragma once
// The solid shapes drawn on a cleared canvas, kept as the spans of pixels their fills blend (a level
// each, SolidColourFiller::Span) rather than written, until anything else is drawn there. A stack of
// superposed views draws each view's lines on one large shared canvas, then reads back the rows they
// crossed: a line down a picture 4096 pixels square writes, reads and clears a cache line on each of
// its rows, far apart, most of the time spent waiting on memory. The spans come in order and lie
// packed; replayed a band of rows at a time into a band of the canvas's width, which stays in the
// cache, they give each pixel the same blends in the same order, so the same bytes.
// Message thread only.
#include "framework/SolidColourFiller.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

class CanvasSpans
{
public:
    /** Keeps the shapes drawn next on canvas, which is cleared; drops any kept before. A canvas too
        large for the spans' places keeps none. */
    void begin (const juce::Image& canvas);
    /** Keeps nothing and drops what was kept. */
    void drop();

    /** Whether shapes drawn on image are being kept: it is the canvas and nothing else was drawn on it. */
    bool keepsShapesOn (const juce::Image& image) const;
    /** Whether the canvas's drawing so far is held here, none of it written (begin, and no writeOut). */
    bool holds (const juce::Image& image) const { return keepsShapesOn (image); }

    /** Before anything else is drawn on image within area: while no shape is kept, the canvas holds it
        and the area is read back under the shapes; after one, the shapes are written out first. */
    void drawingOnCanvas (const juce::Image& image, juce::Rectangle<int> area);

    /** Where a writer logs the next shape's blends, in colour (premultiplied); endShape after it. */
    SolidColourFiller::SpanLog startShape (juce::PixelARGB colour);
    void endShape();

    /** Writes the shapes kept onto the canvas in the order they came, and keeps no more: what is
        drawn from now on is drawn on the canvas itself. */
    void writeOut();

    /** Lays the canvas's pixels of those rows drawn before the shapes (clearing them there), then
        blends the kept shapes' pixels over them, into band: rows with the canvas's stride from its
        row top on, cleared where those reach. Bands come from the top down. */
    void blendBand (juce::uint8* band, int top, int rows);
    /** Bytes from one of the canvas's rows to the next. */
    int getLineStride() const { return lineStride; }

private:
    using Span = SolidColourFiller::Span;
    struct Shape
    {
        juce::PixelARGB colour;
        size_t first = 0, end = 0;
        /** The first span not yet blended band by band. */
        size_t next = 0;
    };

    juce::Image canvas;
    const juce::uint8* origin = nullptr;
    int lineStride = 0;
    bool keeping = false;
    std::vector<Span> spans;
    std::vector<Shape> shapes;
    /** Where the canvas was drawn on before the shapes came. */
    std::vector<juce::Rectangle<int>> drawnBefore;
};
