#pragma once
// The solid shapes drawn on a cleared canvas, kept as the spans of pixels their fills blend (a level
// each, SolidColourFiller::Span) rather than written, until anything else is drawn there. A stack of
// superposed views draws each view's lines on one large shared canvas, then reads back the rows they
// crossed: a line down a picture 4096 pixels square writes, reads and clears a cache line on each of
// its rows, far apart, most of the time spent waiting on memory. The spans come in order and lie
// packed; replayed a band of rows at a time into a band of the canvas's width, which stays in the
// cache, they give each pixel the same blends in the same order, so the same bytes.
// Message thread only.
#include "framework/PictureFootprint.h"
#include "framework/SolidColourFiller.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CanvasSpans
{
public:
    using Span = SolidColourFiller::Span;
    struct Shape
    {
        juce::PixelARGB colour;
        size_t first = 0, end = 0;
        /** No two of its spans share a pixel (as an edge table's calls never do). */
        bool apart = true;
        /** Shapes of one id other than 0 have the same spans: one kept again (repeatShape). */
        uint64_t spansId = 0;
    };

    /** The shapes as kept: each one's spans in the order of their places, bytes from the canvas's first
        pixel along rows of lineStride bytes, none across a row's end. */
    struct Shapes
    {
        std::vector<Span> spans;
        std::vector<Shape> shapes;
        int lineStride = 0;

        void clear()
        {
            spans.clear();
            shapes.clear();
        }
        /** Blends into band (rows of lineStride bytes standing for the canvas's from row top on) the
            spans of those rows, each shape's from next[shape] on, which it moves past them: bands come
            from the top down, next from zeros. */
        void blendBand (juce::uint8* band, int top, int rows, std::vector<size_t>& next) const;

        /** How a shape kept again was stepped over last: its id, the band's top, and the cursor from
            its first span, as it came, at the band's first span and past its last. Another shape of
            that id (the same spans) stepped from the same place over the same band steps alike. One
            for each shape's place among a picture's: views of one function draw theirs in one order. */
        struct Stepped
        {
            uint64_t id = 0;
            int top = -1;
            size_t from = 0, first = 0, end = 0;
        };

        /** Calls shapeSpans (shape, first, end) for each shape with spans in rows top..top+rows, those
            from next[shape] on, which it moves past them, as blendBand walks them. Given stepped, a
            shape kept again steps as the last of its id in its place did, where it may. */
        template <typename Callback>
        void forEachShapeInBand (int top, int rows, std::vector<size_t>& next, Callback&& shapeSpans,
                                 std::vector<Stepped>* stepped = nullptr) const
        {
            const int64_t start = (int64_t) top * lineStride, end = start + (int64_t) rows * lineStride;
            next.resize (shapes.size(), 0);
            if (stepped != nullptr && stepped->size() < shapes.size())
                stepped->resize (shapes.size());
            for (size_t s = 0; s < shapes.size(); ++s)
            {
                const auto& shape = shapes[s];
                auto& from = next[s];
                from = std::max (from, shape.first);
                size_t first = from;
                auto* alike = stepped != nullptr && shape.spansId != 0 ? &(*stepped)[s] : nullptr;
                if (alike != nullptr && alike->id == shape.spansId && alike->top == top && alike->from == from - shape.first)
                {
                    first = shape.first + alike->first;
                    from = shape.first + alike->end;
                }
                else
                {
                    const auto came = from - shape.first;
                    while (from < shape.end && spans[from].offset < start)
                        ++from;
                    first = from;
                    while (from < shape.end && spans[from].offset < end)
                        ++from;
                    if (alike != nullptr)
                        *alike = { shape.spansId, top, came, first - shape.first, from - shape.first };
                }
                if (from > first)
                    shapeSpans (shape, spans.data() + first, spans.data() + from);
            }
        }

        /** Calls span (row, x, span) for each of spans, which lie in order from row top on: its row
            within the band, its first pixel's column. */
        template <typename Callback>
        void forEachPlace (int top, const Span* first, const Span* end, Callback&& span) const
        {
            // The spans go down the rows in order: each one's row found by stepping, with no division.
            int row = 0;
            int64_t rowStart = (int64_t) top * lineStride, rowEnd = rowStart + lineStride;
            for (auto* at = first; at < end; ++at)
            {
                while (at->offset >= rowEnd)
                    ++row, rowStart = rowEnd, rowEnd += lineStride;
                span (row, (int) ((at->offset - rowStart) / 4), *at);
            }
        }
    };

    /** Keeps the shapes drawn next on canvas, which is cleared; drops any kept before. A canvas too
        large for the spans' places keeps none. */
    void begin (const juce::Image& canvas);
    /** Keeps nothing and drops what was kept. */
    void drop();

    /** Whether shapes drawn on image are being kept: it is the canvas and nothing else was drawn on it. */
    bool keepsShapesOn (const juce::Image& image) const;
    /** Whether the canvas's drawing so far is held here, none of it written (begin, and no writeOut). */
    bool holds (const juce::Image& image) const { return keepsShapesOn (image); }
    /** Whether it is held here and is the shapes alone, nothing drawn on the canvas before them. */
    bool holdsShapesAlone (const juce::Image& image) const { return holds (image) && drawnBefore.empty(); }
    /** Hands the shapes held over to into (its storage taken in exchange) and keeps none. */
    void handOver (Shapes& into);

    /** Before anything else is drawn on image within area: while no shape is kept, the canvas holds it
        and the area is read back under the shapes; after one, the shapes are written out first. */
    void drawingOnCanvas (const juce::Image& image, juce::Rectangle<int> area);

    /** Where a writer logs the next shape's blends, in colour (premultiplied); endShape after it,
        told whether they came row by row, in order along each row, none sharing a pixel or joined
        across a row's end. */
    SolidColourFiller::SpanLog startShape (juce::PixelARGB colour);
    void endShape (bool inRowOrder = false);

    /** Remembers the shape just ended as outline filled within clip. */
    void rememberShape (const juce::Path& outline, juce::Rectangle<int> clip);
    /** Where outline within clip is a shape remembered (the same outline to the bit, clip and canvas
        rows), keeps it again in colour (premultiplied) with that one's spans, their tiles
        marked in footprint, and answers true: a stack of views of one function fills one stroke in
        each view's colour, down thousands of rows. Otherwise false, nothing kept. */
    bool repeatShape (const juce::Path& outline, juce::Rectangle<int> clip, juce::PixelARGB colour, PictureFootprint& footprint);

    /** Writes the shapes kept onto the canvas in the order they came, and keeps no more: what is
        drawn from now on is drawn on the canvas itself. */
    void writeOut();

    /** Lays the canvas's pixels of those rows drawn before the shapes (clearing them there), then
        blends the kept shapes' pixels over them, into band: rows with the canvas's stride from its
        row top on, cleared where those reach. Bands come from the top down. */
    void blendBand (juce::uint8* band, int top, int rows);
    /** Bytes from one of the canvas's rows to the next. */
    int getLineStride() const { return kept.lineStride; }

private:
    juce::Image canvas;
    const juce::uint8* origin = nullptr;
    bool keeping = false;
    Shapes kept;
    /** Each shape's first span not yet blended band by band. */
    std::vector<size_t> next;
    /** Where the canvas was drawn on before the shapes came. */
    std::vector<juce::Rectangle<int>> drawnBefore;

    /** A shape remembered: what it was made from, and its spans as endShape left them. Kept across
        canvases: the spans' places depend on the rows' length alone. */
    struct Remembered
    {
        juce::Path outline;
        juce::Rectangle<int> clip;
        int lineStride = 0;
        bool held = false, apart = true;
        uint64_t id = 0;
        std::vector<Span> spans;
        /** The footprint's tiles under the spans and the rows marked in each, a row of tiles at a
            time: far fewer than the spans. */
        struct TileRows
        {
            int column, row;
            std::uint16_t rows;
        };
        std::vector<TileRows> tiles;
        bool tilesFound = false;
    };
    void findTiles (Remembered& shape);
    /** The shapes remembered last, the oldest replaced: a view draws its line and a few dots, each
        view of the stack the same ones, and a stack may go through a few functions in turn. */
    static constexpr size_t shapesRemembered = 32;
    std::array<Remembered, shapesRemembered> remembered;
    size_t nextRemembered = 0;
    /** The rows marked in each tile of the row of tiles at hand, while a shape is remembered. */
    std::vector<std::uint16_t> tileRowsAtHand;
};
