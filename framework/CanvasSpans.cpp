#include "framework/CanvasSpans.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

void CanvasSpans::begin (const juce::Image& newCanvas)
{
    drop();
    if (! newCanvas.isValid() || newCanvas.getFormat() != juce::Image::ARGB)
        return;
    const juce::Image::BitmapData data (newCanvas, juce::Image::BitmapData::readOnly);
    // A span's place is a byte offset held in 32 bits.
    if ((int64_t) data.lineStride * newCanvas.getHeight() >= (int64_t) std::numeric_limits<int32_t>::max() || data.pixelStride != 4)
        return;
    canvas = newCanvas;
    origin = data.getLinePointer (0);
    lineStride = data.lineStride;
    keeping = true;
}

void CanvasSpans::drop()
{
    keeping = false;
    canvas = {};
    origin = nullptr;
    spans.clear();
    shapes.clear();
    drawnBefore.clear();
}

void CanvasSpans::drawingOnCanvas (const juce::Image& image, juce::Rectangle<int> area)
{
    if (! keeping || image.getPixelData() != canvas.getPixelData())
        return;
    if (! shapes.empty())
    {
        writeOut();
        return;
    }
    area = area.getIntersection (canvas.getBounds());
    if (! area.isEmpty())
        drawnBefore.push_back (area);
}

bool CanvasSpans::keepsShapesOn (const juce::Image& image) const
{
    return keeping && image.getPixelData() == canvas.getPixelData();
}

SolidColourFiller::SpanLog CanvasSpans::startShape (juce::PixelARGB colour)
{
    jassert (keeping);
    Shape shape;
    shape.colour = colour;
    shape.first = shape.end = shape.next = spans.size();
    shapes.push_back (shape);
    return { &spans, origin, spans.size() };
}

void CanvasSpans::endShape()
{
    auto& shape = shapes.back();
    shape.end = spans.size();
    // A filler joins runs that meet, so a shape as wide as the canvas may give one across a row's end:
    // it is cut at each row's end, as a band holds whole rows. And a band walks the spans in order.
    bool crosses = false, ordered = true;
    // The row's ends worked out only where a span leaves the row before it: a row holds several.
    int64_t rowStart = 0, rowEnd = -1;
    for (size_t i = shape.first; i < shape.end; ++i)
    {
        const auto& span = spans[i];
        if (span.offset >= rowEnd || span.offset < rowStart)
        {
            // A shape goes down its rows a row at a time: the next row's ends with no division, of
            // which a view down a tall picture would pay one a row.
            if (rowEnd >= 0 && span.offset >= rowEnd && span.offset < rowEnd + lineStride)
                rowStart = rowEnd;
            else
                rowStart = span.offset - span.offset % lineStride;
            rowEnd = rowStart + lineStride;
        }
        crosses = crosses || span.offset + 4 * (int64_t) span.width > rowEnd;
        ordered = ordered && (i == shape.first || spans[i - 1].offset < span.offset);
    }
    if (crosses)
    {
        std::vector<Span> cut;
        for (size_t i = shape.first; i < shape.end; ++i)
        {
            auto span = spans[i];
            for (;;)
            {
                const int room = (lineStride - span.offset % lineStride) / 4;
                if ((int) span.width <= room)
                    break;
                cut.push_back ({ span.offset, (uint16_t) room, span.level });
                span.offset += 4 * room;
                span.width = (uint16_t) (span.width - room);
            }
            cut.push_back (span);
        }
        spans.resize (shape.first);
        spans.insert (spans.end(), cut.begin(), cut.end());
        shape.end = spans.size();
    }
    if (! ordered)
        std::stable_sort (spans.begin() + (std::ptrdiff_t) shape.first, spans.begin() + (std::ptrdiff_t) shape.end,
                          [] (const Span& a, const Span& b) { return a.offset < b.offset; });
}

void CanvasSpans::writeOut()
{
    if (keeping && ! shapes.empty())
    {
        const juce::Image::BitmapData data (canvas, juce::Image::BitmapData::readWrite);
        for (const auto& shape : shapes)
        {
            const SolidColourFiller filler (data, shape.colour);
            filler.blend (data.getLinePointer (0), spans.data() + shape.first, spans.data() + shape.end);
        }
    }
    drop();
}

void CanvasSpans::blendBand (juce::uint8* band, int top, int rows)
{
    if (! keeping)
        return;
    const int64_t start = (int64_t) top * lineStride, end = start + (int64_t) rows * lineStride;
    const juce::Image::BitmapData data (canvas, juce::Image::BitmapData::readWrite);
    // Areas drawn before may overlap: all are read before any is cleared.
    for (bool clearing : { false, true })
        for (const auto& area : drawnBefore)
            for (int y = std::max (top, area.getY()), last = std::min (top + rows, area.getBottom()); y < last; ++y)
            {
                auto* place = data.getPixelPointer (area.getX(), y);
                const auto bytes = (size_t) area.getWidth() * 4;
                if (clearing)
                    std::memset (place, 0, bytes);
                else
                    std::memcpy (band + (y - top) * lineStride + area.getX() * 4, place, bytes);
            }
    // The filler's picture is only where its edge table's calls would write: blend is given places.
    for (auto& shape : shapes)
    {
        const SolidColourFiller filler (data, shape.colour);
        auto& next = shape.next;
        while (next < shape.end && spans[next].offset < start)
            ++next;
        const auto first = next;
        while (next < shape.end && spans[next].offset < end)
            ++next;
        filler.blend (band, (int32_t) start, spans.data() + first, spans.data() + next);
    }
}
