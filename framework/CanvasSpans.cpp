#include "framework/CanvasSpans.h"

#include <algorithm>
#include <atomic>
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
    kept.lineStride = data.lineStride;
    keeping = true;
}

void CanvasSpans::drop()
{
    keeping = false;
    canvas = {};
    origin = nullptr;
    kept.clear();
    next.clear();
    drawnBefore.clear();
}

void CanvasSpans::handOver (Shapes& into)
{
    const int lineStride = kept.lineStride;
    std::swap (into.spans, kept.spans);
    std::swap (into.shapes, kept.shapes);
    into.lineStride = lineStride;
    drop();
}

void CanvasSpans::drawingOnCanvas (const juce::Image& image, juce::Rectangle<int> area)
{
    if (! keeping || image.getPixelData() != canvas.getPixelData())
        return;
    if (! kept.shapes.empty())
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
    shape.first = shape.end = kept.spans.size();
    kept.shapes.push_back (shape);
    next.push_back (shape.first);
    return { &kept.spans, origin, kept.spans.size() };
}

void CanvasSpans::endShape (bool inRowOrder)
{
    auto& spans = kept.spans;
    const int lineStride = kept.lineStride;
    auto& shape = kept.shapes.back();
    shape.end = spans.size();
    // A writer that logged them row by row has them as a band takes them: a view's stroke down a tall
    // picture logs tens of thousands, not looked at again.
    if (inRowOrder)
    {
        shape.apart = true;
        return;
    }
    // A filler joins runs that meet, so a shape as wide as the canvas may give one across a row's end:
    // it is cut at each row's end, as a band holds whole rows. And a band walks the spans in order.
    bool crosses = false, ordered = true, apart = true;
    if (shape.end > shape.first)
    {
        // Only a span of two pixels or more may reach past its row's end. The rows' ends are stepped
        // down as the spans go, with no division a span, of which a view down a tall picture would
        // pay thousands.
        const auto firstOffset = spans[shape.first].offset;
        int64_t rowStart = firstOffset - firstOffset % lineStride, rowEnd = rowStart + lineStride;
        int64_t before = -1, beforeEnd = -1;
        for (size_t i = shape.first; i < shape.end; ++i)
        {
            const auto& span = spans[i];
            // Tested without a branch: a view's stroke down a tall picture logs tens of thousands.
            ordered &= before < span.offset;
            apart &= beforeEnd <= span.offset;
            before = span.offset;
            beforeEnd = span.offset + 4 * (int64_t) span.width;
            if (span.width < 2)
                continue;
            // A few rows down are stepped; a span far down or back, found by division.
            if (span.offset < rowStart || span.offset >= rowEnd + 4 * (int64_t) lineStride)
                rowStart = span.offset - span.offset % lineStride, rowEnd = rowStart + lineStride;
            while (span.offset >= rowEnd)
                rowStart = rowEnd, rowEnd += lineStride;
            crosses = crosses || beforeEnd > rowEnd;
        }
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
    // Cut at rows' ends, spans apart stay apart; sorted, they are looked at again.
    shape.apart = ! ordered || apart;
    if (! ordered)
        for (size_t i = shape.first + 1; i < shape.end && shape.apart; ++i)
            shape.apart = spans[i].offset >= spans[i - 1].offset + 4 * (int32_t) spans[i - 1].width;
}

namespace
{
/** Whether two paths are the same to the bit: a signed zero or a NaN apart may round otherwise. */
bool sameBits (const juce::Path& a, const juce::Path& b)
{
    if (a.isUsingNonZeroWinding() != b.isUsingNonZeroWinding())
        return false;
    // The bounds are kept with a path: most paths that differ differ there.
    const auto boundsA = a.getBounds(), boundsB = b.getBounds();
    if (std::memcmp (&boundsA, &boundsB, sizeof (boundsA)) != 0)
        return false;
    juce::Path::Iterator i (a), j (b);
    for (;;)
    {
        const bool more = i.next();
        if (more != j.next())
            return false;
        if (! more)
            return true;
        if (i.elementType != j.elementType)
            return false;
        using E = juce::Path::Iterator::PathElementType;
        const int floats = i.elementType == E::cubicTo ? 6 : i.elementType == E::quadraticTo ? 4 : i.elementType == E::closePath ? 0 : 2;
        const float pointsA[] = { i.x1, i.y1, i.x2, i.y2, i.x3, i.y3 }, pointsB[] = { j.x1, j.y1, j.x2, j.y2, j.x3, j.y3 };
        if (std::memcmp (pointsA, pointsB, sizeof (float) * (size_t) floats) != 0)
            return false;
    }
}
} // namespace

void CanvasSpans::rememberShape (const juce::Path& outline, juce::Rectangle<int> clip)
{
    if (! keeping || kept.shapes.empty())
        return;
    auto& shape = kept.shapes.back();
    auto& slot = remembered[nextRemembered];
    nextRemembered = (nextRemembered + 1) % shapesRemembered;
    slot.outline = outline;
    slot.clip = clip;
    slot.lineStride = kept.lineStride;
    slot.apart = shape.apart;
    slot.spans.assign (kept.spans.begin() + (std::ptrdiff_t) shape.first, kept.spans.begin() + (std::ptrdiff_t) shape.end);
    slot.held = true;
    // Ids told apart across every canvas's shapes: a box may blend pictures kept on another.
    static std::atomic<uint64_t> lastId { 0 };
    slot.id = shape.spansId = ++lastId;
    slot.tiles.clear();
    slot.tilesFound = false;
}

void CanvasSpans::findTiles (Remembered& slot)
{
    // The tiles under each span, as the writer marked them while it logged the spans: found once the
    // shape comes again, as most shapes do not.
    slot.tilesFound = true;
    if (slot.spans.empty())
        return;
    constexpr int tileSize = PictureFootprint::tileSize;
    const int top = slot.spans.front().offset / slot.lineStride;
    int tileRow = top / tileSize, first = std::numeric_limits<int>::max(), last = -1;
    auto& rowsAtHand = tileRowsAtHand;
    const auto flush = [&]
    {
        for (int column = first; column <= last; ++column)
            if (rowsAtHand[(size_t) column] != 0)
            {
                slot.tiles.push_back ({ column, tileRow, rowsAtHand[(size_t) column] });
                rowsAtHand[(size_t) column] = 0;
            }
        first = std::numeric_limits<int>::max(), last = -1;
    };
    kept.forEachPlace (top, slot.spans.data(), slot.spans.data() + slot.spans.size(),
                       [&] (int row, int x, const Span& span)
                       {
                           const int y = top + row;
                           if (y / tileSize != tileRow)
                           {
                               flush();
                               tileRow = y / tileSize;
                           }
                           const int from = x / tileSize, to = (x + span.width - 1) / tileSize;
                           if ((size_t) to >= rowsAtHand.size())
                               rowsAtHand.resize ((size_t) to + 1, 0);
                           first = std::min (first, from);
                           last = std::max (last, to);
                           for (int column = from; column <= to; ++column)
                               rowsAtHand[(size_t) column] |= (std::uint16_t) (1u << (y % tileSize));
                       });
    flush();
}

bool CanvasSpans::repeatShape (const juce::Path& outline, juce::Rectangle<int> clip, juce::PixelARGB colour, PictureFootprint& footprint)
{
    if (! keeping)
        return false;
    const auto found = std::find_if (remembered.begin(), remembered.end(), [&] (const Remembered& r)
                                     { return r.held && r.lineStride == kept.lineStride && r.clip == clip && sameBits (r.outline, outline); });
    if (found == remembered.end())
        return false;
    if (! found->tilesFound)
        findTiles (*found);
    const auto& from = found->spans;
    startShape (colour);
    auto& spans = kept.spans;
    auto& shape = kept.shapes.back();
    spans.insert (spans.end(), from.begin(), from.end());
    shape.end = spans.size();
    shape.apart = found->apart;
    shape.spansId = found->id;
    for (const auto& tile : found->tiles)
        footprint.markTileRows (tile.column, tile.row, tile.rows);
    return true;
}

void CanvasSpans::writeOut()
{
    if (keeping && ! kept.shapes.empty())
    {
        const juce::Image::BitmapData data (canvas, juce::Image::BitmapData::readWrite);
        for (const auto& shape : kept.shapes)
        {
            const SolidColourFiller filler (data, shape.colour);
            filler.blend (data.getLinePointer (0), kept.spans.data() + shape.first, kept.spans.data() + shape.end);
        }
    }
    drop();
}

void CanvasSpans::blendBand (juce::uint8* band, int top, int rows)
{
    if (! keeping)
        return;
    const juce::Image::BitmapData data (canvas, juce::Image::BitmapData::readWrite);
    const int lineStride = kept.lineStride;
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
    kept.blendBand (band, top, rows, next);
}

void CanvasSpans::Shapes::blendBand (juce::uint8* band, int top, int rows, std::vector<size_t>& next) const
{
    const int32_t start = (int32_t) ((int64_t) top * lineStride);
    // The filler's picture is only where its edge table's calls would write: blend is given places.
    forEachShapeInBand (top, rows, next, [&] (const Shape& shape, const Span* first, const Span* end)
                        { SolidColourFiller (shape.colour).blend (band, start, first, end); });
}
