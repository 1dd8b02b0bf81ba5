#include "framework/SolidShapeWriter.h"

#include "framework/PictureFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
using EdgeTableRows::scale;

// Without a call to floor for each coordinate of tens of thousands of lines.
bool whole (float v)
{
    return std::abs (v) < 1.0e9f ? v == (float) (int) v : v == std::floor (v);
}

bool whole (juce::Point<float> p)
{
    return whole (p.x) && whole (p.y);
}

template <typename Value>
uint64_t bitsOf (Value v)
{
    static_assert (sizeof (Value) <= sizeof (uint64_t));
    uint64_t bits = 0;
    std::memcpy (&bits, &v, sizeof (Value));
    return bits;
}

uint64_t mix (uint64_t hash, uint64_t bits)
{
    return (hash ^ bits) * 0x9e3779b97f4a7c15ull;
}

// Every bit of the mixed values spread over the low ones, which pick a slot: the values are floats
// and doubles, alike but for their high bits.
uint64_t finish (uint64_t hash)
{
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

// A shape's words each by a factor of its own, summed, no product waiting on another, then finished.
template <typename Shape, size_t... word>
uint64_t wordsHash (const Shape& shape, std::index_sequence<word...>)
{
    static_assert (sizeof (Shape) == sizeof...(word) * sizeof (uint64_t), "a shape is whole words, with no padding");
    constexpr uint64_t factors[] = { 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                                     0xd6e8feb86659fd93ull, 0xff51afd7ed558ccdull, 0xc4ceb9fe1a85ec53ull };
    uint64_t w[sizeof...(word)];
    std::memcpy (w, &shape, sizeof (w));
    return finish (((w[word] * factors[word]) + ...));
}

template <typename Shape>
uint64_t wordsHash (const Shape& shape)
{
    return wordsHash (shape, std::make_index_sequence<sizeof (Shape) / sizeof (uint64_t)>());
}

uint64_t bitsHash (juce::Point<float> p)
{
    return finish (mix (mix (0, bitsOf (p.x)), bitsOf (p.y)));
}

// findAreaContainingPoints of a quadrilateral, its loop unrolled: tens of thousands of lines a picture.
juce::Rectangle<float> boundsOf (const juce::Point<float>* p)
{
    const auto least = [] (float a, float b) { return juce::jmin (a, b); };
    const auto most = [] (float a, float b) { return juce::jmax (a, b); };
    const float left = least (least (least (p[0].x, p[1].x), p[2].x), p[3].x);
    const float top = least (least (least (p[0].y, p[1].y), p[2].y), p[3].y);
    const float right = most (most (most (p[0].x, p[1].x), p[2].x), p[3].x);
    const float bottom = most (most (most (p[0].y, p[1].y), p[2].y), p[3].y);
    return { left, top, right - left, bottom - top };
}

// Alike to the bit, so that a kept result stands for one made again, signed zeros and all.
bool sameBits (juce::Point<float> a, juce::Point<float> b)
{
    return bitsOf (a.x) == bitsOf (b.x) && bitsOf (a.y) == bitsOf (b.y);
}
} // namespace

SolidShapeWriter::SolidShapeWriter (juce::Image& image, juce::Rectangle<int> area, KeptShapes* kept)
    : clip (area.getIntersection (image.getBounds())), topLimit (scale * clip.getY()),
      heightLimit (scale * clip.getHeight()), leftLimit (scale * clip.getX()), rightLimit (scale * clip.getRight()),
      lineReach (clip.toFloat().expanded (1.0f)), keptReach (clip.toFloat().reduced (1.0f)),
      wholeCornersMoveAcross (clip.getRight() <= 8192 && clip.getBottom() <= 8192),
      linesMoveAcross (clip.getRight() <= 1024 && clip.getBottom() <= 1024),
      ownKept (kept == nullptr ? std::make_unique<KeptShapes>() : nullptr), keptShapes (kept != nullptr ? *kept : *ownKept),
      edgePoints (keptShapes.edgePoints), sortedPoints (keptShapes.sortedPoints), rowStarts (keptShapes.rowStarts),
      pixelStarts (keptShapes.pixelStarts), pointPlaces (keptShapes.pointPlaces), rowLevels (keptShapes.rowLevels),
      rowSlots (keptShapes.rowSlots)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    if (clip.isEmpty())
        return;
    pixels.emplace (image, juce::Image::BitmapData::readWrite);
    auto& k = keptShapes;
    if (k.lineStride != pixels->lineStride || k.wholeCornersMoveAcross != wholeCornersMoveAcross
        || k.linesMoveAcross != linesMoveAcross)
    {
        k.quadrilaterals.reset();
        k.bands.reset();
        k.bandPairs.clear();
        k.ellipses.reset();
    }
    k.lineStride = pixels->lineStride;
    k.wholeCornersMoveAcross = wholeCornersMoveAcross;
    k.linesMoveAcross = linesMoveAcross;
}

SolidShapeWriter::~SolidShapeWriter() = default;

uint64_t SolidShapeWriter::QuadrilateralShape::hash() const
{
    return wordsHash (*this);
}

bool SolidShapeWriter::shows (juce::Rectangle<float> bounds) const
{
    // Graphics passes over a shape whose bounds, widened to whole pixels, miss the clip; its edge
    // table would leave some coverage there all the same.
    if (! pixels || colour.getAlpha() == 0)
        return false;
    // Well inside the clip and of some size, as the shapes of a crowded picture mostly are.
    if (keptReach.contains (bounds) && bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
        return true;
    const float edges[] = { bounds.getX(), bounds.getY(), bounds.getRight(), bounds.getBottom() };
    for (float v : edges)
        if (! (std::abs (v) < 1.0e9f))
            return bounds.getSmallestIntegerContainer().intersects (clip);
    // The same container, widened without a call to floor or ceil: a thin shape is tested once each,
    // tens of thousands of times a picture.
    const auto floorOf = [] (float v)
    {
        const int t = (int) v;
        return v < (float) t ? t - 1 : t;
    };
    const auto ceilOf = [] (float v)
    {
        const int t = (int) v;
        return v > (float) t ? t + 1 : t;
    };
    const int left = floorOf (edges[0]), top = floorOf (edges[1]), right = ceilOf (edges[2]), bottom = ceilOf (edges[3]);
    return right > clip.getX() && bottom > clip.getY() && left < clip.getRight() && top < clip.getBottom()
           && right > left && bottom > top;
}

void SolidShapeWriter::fillRect (juce::Rectangle<int> r)
{
    const auto kept = r.getIntersection (clip);
    if (! pixels || colour.getAlpha() == 0 || kept.isEmpty())
        return;
    filler().handleEdgeTableRectangleFull (kept.getX(), kept.getY(), kept.getWidth(), kept.getHeight());
}

void SolidShapeWriter::fillPolygon (const juce::Point<float>* points, int count)
{
    if (count >= 2)
        fillPolygon (points, count, juce::Rectangle<float>::findAreaContainingPoints (points, count));
}

void SolidShapeWriter::fillPolygon (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds)
{
    if (count >= 2 && shows (bounds) && ! (count == 4 && writeWholeRectangle (points, bounds)))
        fillOutline (points, count, bounds);
}

void SolidShapeWriter::fillOutline (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds,
                                    Corners corners)
{
    // A row of margin keeps a quadrilateral's edge table off the clip's edges, where it is cut and no
    // longer moves with the shape.
    const bool keepable = count == 4 && keptReach.contains (bounds);
    if (! (keepable ? fillKeptQuadrilateral (points, corners) : fillPolygonByRows (points, count, bounds)))
        fillThroughEdgeTable (points, count);
}

void SolidShapeWriter::fillThroughEdgeTable (const juce::Point<float>* points, int count)
{
    edgePoints.clear();
    for (int i = 0; i < count; ++i)
    {
        const auto a = points[i], b = points[(i + 1) % count];
        addEdge (a.x, a.y, b.x, b.y);
    }
    fillEdges (true);
}

void SolidShapeWriter::fillPath (const juce::Path& path)
{
    if (path.isEmpty() || ! shows (path.getBounds()))
        return;
    edgePoints.clear();
    for (juce::PathFlatteningIterator it (path); it.next();)
        addEdge (it.x1, it.y1, it.x2, it.y2);
    fillEdges (path.isUsingNonZeroWinding());
}

namespace
{
/** A filler whose every run also marks a footprint's rows, as the edge table's runs would. A row's
    runs come in order along it, a few pixels each: those whose tiles touch are marked as one, which
    marks the same tiles. */
struct FootprintMarkingFiller
{
    SolidColourFiller& filler;
    PictureFootprint& footprint;
    PictureFootprint::RowMarker row {};
    int start = 0, end = 0;

    ~FootprintMarkingFiller() { mark(); }

    void mark()
    {
        if (end > start)
            row.run (start, end - start);
        start = end = 0;
    }
    void add (int x, int width)
    {
        constexpr int tile = PictureFootprint::tileSize;
        // Pixels left of the picture mark nothing.
        if (x < 0)
        {
            width += x;
            x = 0;
            if (width <= 0)
                return;
        }
        // Both sides are past the picture's left edge here: their tiles by shifts, not divisions.
        if (end > start && x >= start && (unsigned) x / tile <= (unsigned) (end - 1) / tile + 1)
        {
            end = std::max (end, x + width);
            return;
        }
        mark();
        start = x;
        end = x + width;
    }

    void setEdgeTableYPos (int y)
    {
        mark();
        filler.setEdgeTableYPos (y);
        row = footprint.rowMarker (y);
    }
    void handleEdgeTablePixel (int x, int alpha)
    {
        filler.handleEdgeTablePixel (x, alpha);
        add (x, 1);
    }
    void handleEdgeTablePixelFull (int x)
    {
        filler.handleEdgeTablePixelFull (x);
        add (x, 1);
    }
    void handleEdgeTableLine (int x, int width, int alpha)
    {
        filler.handleEdgeTableLine (x, width, alpha);
        add (x, width);
    }
};

/** The same for a shape whose blends are logged (a view's strokes on the shared canvas), the log kept
    here: a row's calls come in order along it, within the picture, so each span is placed, joined to
    the one before or added, and its tiles marked with few tests. No span is joined across a row's
    end, so the shape's spans lie within rows, in order and apart. */
struct FootprintMarkingLog
{
    using Span = SolidColourFiller::Span;
    std::vector<Span>& spans;
    const juce::Image::BitmapData& data;
    const juce::uint8* const origin;
    PictureFootprint& footprint;
    PictureFootprint::RowMarker row {};
    /** The row's place in bytes from the log's origin, and where its spans start. */
    int32_t line = 0;
    size_t rowFirst = 0;
    /** The run of tiles the row's spans touched so far, not yet marked. */
    int firstTile = 0, lastTile = -2;

    FootprintMarkingLog (const SolidColourFiller::SpanLog& log, const juce::Image::BitmapData& picture, PictureFootprint& f)
        : spans (*log.spans), data (picture), origin (log.origin), footprint (f), rowFirst (log.joinsFrom)
    {
    }
    ~FootprintMarkingLog() { mark(); }

    void mark()
    {
        if (lastTile >= firstTile)
            row.tiles (firstTile, lastTile);
        lastTile = -2;
    }
    void log (int x, int width, uint32_t level)
    {
        constexpr int tileShift = 4;
        static_assert (PictureFootprint::tileSize == 1 << tileShift);
        // Calls come left to right within the picture: a run's tiles by shifts, each run touching or
        // beside the last tile marked joining it.
        const int first = x >> tileShift, last = (x + width - 1) >> tileShift;
        if (first > lastTile + 1)
        {
            mark();
            firstTile = first;
        }
        lastTile = last;
        const int32_t offset = line + 4 * x;
        if (spans.size() > rowFirst)
        {
            auto& back = spans.back();
            if (back.level == level && back.offset + 4 * back.width == offset && back.width + width <= SolidColourFiller::widestSpan)
            {
                back.width = (uint16_t) (back.width + width);
                return;
            }
        }
        if (width > SolidColourFiller::widestSpan)
        {
            int32_t at = offset;
            for (; width > SolidColourFiller::widestSpan; width -= SolidColourFiller::widestSpan, at += 4 * SolidColourFiller::widestSpan)
                spans.push_back ({ at, (uint16_t) SolidColourFiller::widestSpan, (uint16_t) level });
            spans.push_back ({ at, (uint16_t) width, (uint16_t) level });
            return;
        }
        spans.push_back ({ offset, (uint16_t) width, (uint16_t) level });
    }

    void setEdgeTableYPos (int y)
    {
        mark();
        row = footprint.rowMarker (y);
        line = (int32_t) (data.getLinePointer (y) - origin);
        rowFirst = spans.size();
    }
    void handleEdgeTablePixel (int x, int alpha) { log (x, 1, SolidColourFiller::pixelLevel (alpha)); }
    void handleEdgeTablePixelFull (int x) { log (x, 1, SolidColourFiller::fullLevel); }
    void handleEdgeTableLine (int x, int width, int alpha) { log (x, width, SolidColourFiller::lineLevel (alpha)); }
};
} // namespace

bool SolidShapeWriter::fillPath (const juce::Path& path, PictureFootprint& written)
{
    if (path.isEmpty() || ! shows (path.getBounds()))
        return true;
    // A view's strokes give a few points a row, however tall: placed in their rows as they come, with
    // no list of every point sorted after. A row of more goes the general way.
    const auto edges = [&path] (auto&& edge)
    {
        for (juce::PathFlatteningIterator it (path); it.next();)
            if (! edge (it.x1, it.y1, it.x2, it.y2))
                return false;
        return true;
    };
    if (writeLog.spans != nullptr)
    {
        FootprintMarkingLog log { writeLog, *pixels, written };
        if (fillByRows (path.getBounds(), edges, log, path.isUsingNonZeroWinding()))
            return true;
    }
    auto filler = this->filler();
    FootprintMarkingFiller marking { filler, written };
    if (writeLog.spans == nullptr && fillByRows (path.getBounds(), edges, marking, path.isUsingNonZeroWinding()))
        return true;
    edgePoints.clear();
    for (juce::PathFlatteningIterator it (path); it.next();)
        addEdge (it.x1, it.y1, it.x2, it.y2);
    fillEdges (marking, path.isUsingNonZeroWinding());
    return writeLog.spans == nullptr;
}

bool SolidShapeWriter::flattenEllipse (const juce::Path& ellipse)
{
    // A closed chain of flattened lines, each starting where the one before ended and the last ending
    // at the first's start: the polygon of their starts has the very same edges.
    outline.clear();
    juce::Point<float> end;
    bool chained = true;
    for (juce::PathFlatteningIterator it (ellipse); it.next();)
    {
        const juce::Point<float> start (it.x1, it.y1);
        chained = chained && (outline.empty() || start == end);
        outline.push_back (start);
        end = { it.x2, it.y2 };
    }
    return chained && ! outline.empty() && end == outline.front();
}

void SolidShapeWriter::fillEllipse (juce::Rectangle<float> box)
{
    if (fillKeptEllipse (box))
        return;
    juce::Path ellipse;
    ellipse.addEllipse (box);
    if (! shows (ellipse.getBounds()))
        return;
    if (! flattenEllipse (ellipse))
    {
        fillPath (ellipse);
        return;
    }
    if (! fillPolygonByRows (outline.data(), (int) outline.size(), ellipse.getBounds()))
        fillThroughEdgeTable (outline.data(), (int) outline.size());
}

bool SolidShapeWriter::fillKeptEllipse (juce::Rectangle<float> box)
{
    // On whole pixels from 1 on, of a whole size, a pixel inside a clip within 8192 pixels (where the
    // edge table is not limited): see EllipseShape.
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const auto whole = [] (float v) { return v >= 1.0f && v < 8192.0f && v == (float) (int) v; };
    if (! (pixels && wholeCornersMoveAcross && whole (x) && whole (y) && whole (w) && whole (h) && w <= 256.0f
           && h <= 256.0f && keptReach.contains (box)))
        return false;
    const auto place = [] (float from, float size)
    { return std::ilogb (from) == std::ilogb (from + size) ? std::ilogb (from) : -1 - (int) from; };
    const EllipseShape shape { (int) w, (int) h, place (x, w), place (y, h) };
    auto& kept = keptShapes.ellipses;
    if (! kept)
        kept = std::make_unique<std::array<KeptEllipse, keptEllipses>>();
    const auto hash = (uint32_t) ((shape.w * 31 + shape.h) * 977 + shape.along * 131 + shape.across) * 2654435761u;
    auto& slot = (*kept)[(size_t) (hash >> 22) % keptEllipses];
    const int column = (int) x, row = (int) y;
    if (slot.kept && slot.shape == shape && ! slot.moves)
        return false;
    if (! (slot.kept && slot.shape == shape))
    {
        juce::Path ellipse;
        ellipse.addEllipse (box);
        if (! flattenEllipse (ellipse))
            return false;
        // Each x of the edge table rounds 256 times an outline point's x (under 2^21, its lowest bit
        // 2^-15 at least, the point being past 1) plus the edge's slope, a float, times whole steps
        // of rows: exact in a double, so moved by whole pixels alike, where the slope holds no bit
        // below 2^-31. Else the shape is not moved.
        bool moves = true;
        for (size_t i = 0; i < outline.size() && moves; ++i)
        {
            const auto a = outline[i], b = outline[(i + 1) % outline.size()];
            if (juce::roundToInt (a.y * 256.0f) == juce::roundToInt (b.y * 256.0f))
                continue;
            const double slope = (double) ((b.x - a.x) / (b.y - a.y)), scaled = std::ldexp (slope, 31);
            moves = scaled == std::floor (scaled);
        }
        spansMade.clear();
        slot.shape = shape;
        slot.kept = true;
        slot.moves = moves && fillPolygonByRows (outline.data(), (int) outline.size(), ellipse.getBounds(),
                                                 { &spansMade, pixelAt (column, row), 0 });
        if (! slot.moves)
            return false;
        slot.spans.assign (spansMade.begin(), spansMade.end());
    }
    const auto filler = this->filler();
    filler.blend (pixelAt (column, row), slot.spans.data(), slot.spans.data() + slot.spans.size());
    return true;
}

void SolidShapeWriter::drawLine (juce::Line<float> line)
{
    const auto a = line.getStart(), b = line.getEnd();
    const auto along = b - a;
    if ((along.x == 0.0f && along.y == 0.0f) || writeLineAlongPixels (a, b))
        return;
    const auto corners = lineOutline (a, b);
    if (along.x == 0.0f || along.y == 0.0f)
    {
        fillPolygon (corners.data(), 4);
        return;
    }
    // Turned off the axes, the outline is no rectangle on whole pixels.
    const auto bounds = boundsOf (corners.data());
    if (shows (bounds))
        fillOutline (corners.data(), 4, bounds);
}

template <typename Place>
bool SolidShapeWriter::holdsWell (Place left, Place top, Place right, Place bottom) const
{
    // Lines between such pixels reach a pixel and a half around them at most, and every test of
    // drawLine on the way passes.
    return pixels && left >= (Place) (clip.getX() + 2) && top >= (Place) (clip.getY() + 2)
           && right <= (Place) (clip.getRight() - 3) && bottom <= (Place) (clip.getBottom() - 3);
}

bool SolidShapeWriter::holdsWell (juce::Rectangle<float> area) const
{
    return holdsWell (area.getX(), area.getY(), area.getRight(), area.getBottom());
}

void SolidShapeWriter::drawLineBetweenPixels (juce::Point<float> a, juce::Point<float> b)
{
    // drawLine's own path, the outcome of each of its tests known.
    const auto along = b - a;
    if (along.x == 0.0f && along.y == 0.0f)
        return;
    if (along.x == 0.0f || along.y == 0.0f)
    {
        writeAxisLine ((int) a.x, (int) a.y, (int) b.x, (int) b.y);
        return;
    }
    if (colour.getAlpha() == 0)
        return;
    // Held well, the outline lies within the kept reach.
    const auto corners = lineOutline (a, b);
    if (! fillKeptQuadrilateral (corners.data(), Corners::ofLineBetweenPixels))
        fillThroughEdgeTable (corners.data(), 4);
}

void SolidShapeWriter::fillQuadrilateralOfPixels (const juce::Point<float>* corners, juce::Rectangle<float> bounds)
{
    // fillPolygon's own path: well inside the clip and of some size, the shape shows where its colour
    // does; a rectangle lies within the clip, its corners on whole pixels.
    if (! (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f))
        fillPolygon (corners, 4, bounds);
    else if (colour.getAlpha() == 0)
        return;
    else if (alongAxes (corners))
        writeRectangle ({ (int) bounds.getX(), (int) bounds.getY(), (int) bounds.getWidth(), (int) bounds.getHeight() });
    else
        fillOutline (corners, 4, bounds, Corners::onWholePixels);
}

std::array<juce::Point<float>, 6> SolidShapeWriter::cornersOf (const BandOfPixels& b)
{
    const auto at = [&b] (int along, int across)
    {
        return b.acrossRows ? juce::Point<float> ((float) across, (float) along)
                            : juce::Point<float> ((float) along, (float) across);
    };
    return { at (b.from, b.upper0),  at (b.to, b.upper1),    at (b.to, b.lower1),
             at (b.from, b.lower0), at (b.from, b.middle0), at (b.to, b.middle1) };
}

SolidShapeWriter::BandReach SolidShapeWriter::reachOf (const BandOfPixels& b) const
{
    // Pairwise, tens of thousands of bands a picture.
    const int start = std::min (b.from, b.to), end = std::max (b.from, b.to);
    const int least = std::min (std::min (std::min (b.upper0, b.lower0), std::min (b.middle0, b.upper1)),
                                std::min (b.lower1, b.middle1));
    const int most = std::max (std::max (std::max (b.upper0, b.lower0), std::max (b.middle0, b.upper1)),
                               std::max (b.lower1, b.middle1));
    if (b.acrossRows ? holdsWell (least, start, most, end) : holdsWell (start, least, end, most))
        return BandReach::held;
    // A pixel inside the clip, a line's outline (half a pixel about its ends at most) stays inside it:
    // nothing is cut, and a band kept elsewhere is written alike. Only a band held well is written
    // afresh, as it is kept: the lines' tests spared there would not all pass here.
    const auto inside = [this] (int left, int top, int right, int bottom)
    {
        return pixels && left > clip.getX() && top > clip.getY() && right < clip.getRight() && bottom < clip.getBottom();
    };
    return (b.acrossRows ? inside (least, start, most, end) : inside (start, least, end, most)) ? BandReach::inside
                                                                                                : BandReach::cut;
}

bool SolidShapeWriter::keepsBand (juce::Colour band, juce::Colour line) const
{
    // A colour of no alpha writes nothing, so its spans would not stand for another's. Where lines
    // do not move across, their outlines round by where they lie.
    return linesMoveAcross && band.getAlpha() > 0 && line.getAlpha() > 0;
}

bool SolidShapeWriter::writeBandWithLines (juce::Colour band, juce::Colour line, const BandOfPixels& b)
{
    const auto reach = reachOf (b);
    if (reach == BandReach::cut)
        return false;
    if (! keepsBand (band, line))
    {
        if (reach == BandReach::held)
            writeBandAfresh (band, line, b);
        return reach == BandReach::held;
    }
    const auto shape = bandShapeOf (b);
    return writeKeptBand (band, line, b, shape, shape.slot(), reach == BandReach::held);
}

bool SolidShapeWriter::prepareBand (juce::Colour band, juce::Colour line, const BandOfPixels& b, PendingBand& pending)
{
    if (! keepsBand (band, line) || reachOf (b) != BandReach::held)
        return false;
    pending.b = b;
    pending.band = band;
    pending.line = line;
    pending.shape = bandShapeOf (b);
    pending.slot = pending.shape.slot();
    makeRoomForBands();
    const auto* slot = &(*keptShapes.bands)[pending.slot];
    __builtin_prefetch (slot);
    __builtin_prefetch (reinterpret_cast<const char*> (slot + 1) - 1);
    return true;
}

void SolidShapeWriter::writeBand (const PendingBand& pending)
{
    writeKeptBand (pending.band, pending.line, pending.b, pending.shape, pending.slot, true);
}

void SolidShapeWriter::makeRoomForBands()
{
    if (keptShapes.bands)
        return;
    keptShapes.bands = std::make_unique<std::array<KeptBand, keptBands>>();
    // Room for the pairs at once: grown step by step, they would be copied onto fresh pages again
    // and again (room never written costs no page).
    keptShapes.bandPairs.reserve (maxBandPairs);
}

uint32_t SolidShapeWriter::writeBandAfresh (juce::Colour band, juce::Colour line, const BandOfPixels& b)
{
    uint32_t lineFirst = 0;
    const auto corners = cornersOf (b);
    setColour (band);
    fillQuadrilateralOfPixels (corners.data(), boundsOf (corners.data()));
    // Kept, the lines' spans follow the band's, none joined to them.
    if (writeLog.spans != nullptr)
        writeLog.joinsFrom = lineFirst = (uint32_t) writeLog.spans->size();
    setColour (line);
    drawLineBetweenPixels (corners[4], corners[5]);
    drawLineBetweenPixels (corners[0], corners[1]);
    drawLineBetweenPixels (corners[3], corners[2]);
    return lineFirst;
}

bool SolidShapeWriter::writeKeptBand (juce::Colour band, juce::Colour line, const BandOfPixels& b,
                                      const BandShape& shape, size_t slotIndex, bool held)
{
    makeRoomForBands();
    auto& bands = keptShapes.bands;
    auto& bandPairs = keptShapes.bandPairs;
    auto& slot = (*bands)[slotIndex];
    auto* const origin = b.acrossRows ? pixelAt (b.upper0, b.from) : pixelAt (b.from, b.upper0);
    if (! (slot.kept && slot.shape == shape))
    {
        if (! held)
            return false;
        if (bandPairs.size() > maxBandPairs)
        {
            for (auto& k : *bands)
                k.kept = false;
            bandPairs.clear();
        }
        bandSpansMade.clear();
        writeLog = { &bandSpansMade, origin, 0 };
        const auto lineFirst = writeBandAfresh (band, line, b);
        writeLog = {};
        const auto first = (uint32_t) bandPairs.size();
        Filler::pairUp (bandSpansMade.data(), bandSpansMade.data() + lineFirst, bandPairs);
        const auto lines = (uint32_t) bandPairs.size();
        Filler::pairUp (bandSpansMade.data() + lineFirst, bandSpansMade.data() + bandSpansMade.size(), bandPairs);
        slot = { shape, true, first, lines - first, (uint32_t) bandPairs.size() - lines };
    }
    // Each colour premultiplied here: tens of thousands of bands a picture, each of colours of its own.
    const auto* pairs = bandPairs.data() + slot.first;
    const auto lineGiven = pixelOf (line), linePixel = premultiplied (lineGiven);
    Filler (*pixels, premultiplied (pixelOf (band))).blend (origin, pairs, pairs + slot.bandCount);
    Filler (*pixels, linePixel).blend (origin, pairs + slot.bandCount, pairs + slot.bandCount + slot.lineCount);
    colourGiven = lineGiven;
    colour = linePixel;
    return true;
}

SolidShapeWriter::BandShape SolidShapeWriter::bandShapeOf (const BandOfPixels& b)
{
    // A line's outline lies half a pixel about its ends at most: each corner's coordinate, a whole
    // pixel, rounds to the float spacing about it, that of its own exponent, or of the one below from a
    // power of two down. Within a picture of 1024 pixels (where lines move across) the places lie
    // below it and the differences fit.
    static constexpr auto roundings = []
    {
        std::array<uint8_t, 1024> r {};
        for (int v = 1; v < 1024; ++v)
        {
            int exponent = 0;
            while ((2 << exponent) <= v)
                ++exponent;
            r[(size_t) v] = (uint8_t) ((exponent << 1) | ((v & (v - 1)) == 0 ? 1 : 0));
        }
        return r;
    }();
    const auto rounding = [] (int v)
    {
        jassert (v >= 0 && v < 1024);
        return roundings[(size_t) v];
    };
    const auto apart = [] (int v, int shift) { return (uint64_t) (uint16_t) (int16_t) v << shift; };
    const auto rounded = [&rounding] (int v, int shift) { return (uint64_t) rounding (v) << shift; };
    return { { apart (b.to - b.from, 0) | apart (b.lower0 - b.upper0, 16) | apart (b.middle0 - b.upper0, 32)
                   | apart (b.upper1 - b.upper0, 48),
               apart (b.lower1 - b.upper0, 0) | apart (b.middle1 - b.upper0, 16) | rounded (b.from, 32)
                   | rounded (b.to, 40) | rounded (b.upper0, 48) | rounded (b.lower0, 56),
               rounded (b.middle0, 0) | rounded (b.upper1, 8) | rounded (b.lower1, 16) | rounded (b.middle1, 24)
                   | (uint64_t) (b.acrossRows ? 1 : 0) << 32 } };
}

size_t SolidShapeWriter::BandShape::slot() const
{
    return (size_t) (wordsHash (*this) % keptBands);
}

std::array<juce::Point<float>, 4> SolidShapeWriter::lineOutline (juce::Point<float> a, juce::Point<float> b)
{
    // The outline Path::addLineSegment gives, half a pixel either side, its corners placed as
    // Line::getPointAlongLine places them, the line's length found once rather than four times.
    const auto along = b - a, back = a - b;
    // The corners less the line's ends depend on its vector alone, which a crowded picture's lines
    // share in a few values: found once for each.
    auto& kept = lineCorners[bitsHash (along) % keptLineCorners];
    if (! (kept.kept && sameBits (kept.along, along)))
    {
        const double length = juce::juce_hypot ((double) along.x, (double) along.y);
        const auto aside = [length] (juce::Point<float> d, float by)
        {
            return juce::Point<float> ((float) ((d.x * 0.0f - d.y * by) / length),
                                       (float) ((d.y * 0.0f + d.x * by) / length));
        };
        kept = { along, { aside (along, 0.5f), aside (along, -0.5f), aside (back, 0.5f), aside (back, -0.5f) }, true };
    }
    const auto& o = kept.offsets;
    return { a + o[0], a + o[1], b + o[2], b + o[3] };
}

//==================================================================================================
// Shapes on whole pixels, whose edge table is known without building it: the same filler calls
// fillRow makes for them.

bool SolidShapeWriter::within (int left, int top, int right, int bottom) const
{
    // A point on the clip's right edge would be held a 256th inside it, so that edge is excluded.
    return left >= clip.getX() && right < clip.getRight() && top >= clip.getY() && bottom <= clip.getBottom();
}

bool SolidShapeWriter::alongAxes (const juce::Point<float>* p)
{
    const bool rowFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    return rowFirst || (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

bool SolidShapeWriter::writeWholeRectangle (const juce::Point<float>* p, juce::Rectangle<float> bounds)
{
    if (! alongAxes (p) || ! whole (bounds.getTopLeft()) || ! whole (bounds.getBottomRight()) || bounds.isEmpty()
        || ! clip.toFloat().contains (bounds))
        return false;
    const auto r = bounds.toNearestInt();
    if (! within (r.getX(), r.getY(), r.getRight(), r.getBottom()))
        return false;
    writeRectangle (r);
    return true;
}

void SolidShapeWriter::writeRectangle (juce::Rectangle<int> r)
{
    // Every row wholly covered: the first pixel, then the rest as a run at 255, the same level.
    filler().handleEdgeTableRectangleFull (r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

bool SolidShapeWriter::writeLineAlongPixels (juce::Point<float> a, juce::Point<float> b)
{
    if (a.x != b.x && a.y != b.y)
        return false;
    // Within reach, a coordinate is whole when its int is it: tens of thousands of lines a picture.
    if (! lineReach.contains (a) || ! lineReach.contains (b))
        return false;
    const int ax = (int) a.x, ay = (int) a.y, bx = (int) b.x, by = (int) b.y;
    if ((float) ax != a.x || (float) ay != a.y || (float) bx != b.x || (float) by != b.y)
        return false;
    const int x0 = std::min (ax, bx), x1 = std::max (ax, bx);
    const int y0 = std::min (ay, by), y1 = std::max (ay, by);
    if (y0 == y1 ? ! within (x0, y0 - 1, x1, y0 + 1) : ! within (x0 - 1, y0, x0 + 1, y1))
        return false;
    writeAxisLine (ax, ay, bx, by);
    return true;
}

void SolidShapeWriter::writeAxisLine (int ax, int ay, int bx, int by)
{
    const int x0 = std::min (ax, bx), x1 = std::max (ax, bx);
    const int y0 = std::min (ay, by), y1 = std::max (ay, by);
    auto filler = this->filler();
    if (y0 == y1)
    {
        // Half of the row above and half of the row below, a coverage of 128, from x0 to x1.
        for (int y : { y0 - 1, y0 })
        {
            filler.setEdgeTableYPos (y);
            filler.handleEdgeTablePixel (x0, 128);
            if (x1 - x0 > 1)
                filler.handleEdgeTableLine (x0 + 1, x1 - x0 - 1, 128);
        }
        return;
    }
    // Half of the column either side, each row whole (255): 255 * 128 / 256 a pixel.
    for (int y = y0; y < y1; ++y)
        filler.blend (filler.pixelAt (x0 - 1, y), 2, Filler::pixelLevel (127));
}

//==================================================================================================
// The edge table, as juce::EdgeTable builds, sanitises and walks it, for the rows of one shape.

template <typename Place>
bool SolidShapeWriter::walkEdge (float x1, float y1, float x2, float y2, Place&& place)
{
    return EdgeTableRows::walkEdge (limits(), x1, y1, x2, y2, place);
}

void SolidShapeWriter::addEdge (float x1, float y1, float x2, float y2)
{
    walkEdge (x1, y1, x2, y2,
              [this] (int row, int x, int level)
              {
                  edgePoints.push_back ({ row, x, level });
                  return true;
              });
}

bool SolidShapeWriter::fillPolygonByRows (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds,
                                          Filler::SpanLog log)
{
    // Given a log of its own, the shape's spans go there: it is kept rather than written.
    Filler filler (*pixels, colour, log.spans != nullptr ? log : writeLog);
    return fillByRows (
        bounds,
        [points, count] (auto&& edge)
        {
            for (int i = 0; i < count; ++i)
            {
                const auto a = points[i], b = points[(i + 1) % count];
                if (! edge (a.x, a.y, b.x, b.y))
                    return false;
            }
            return true;
        },
        filler, true);
}

template <typename Edges, typename Sink>
bool SolidShapeWriter::fillByRows (juce::Rectangle<float> bounds, Edges&& edges, Sink& filler, bool nonZeroWinding)
{
    // A line a pixel across, as the traces view joins its columns, gives two to four points a row: each
    // goes straight to its row, in order along it, rather than into one list sorted afterwards. The
    // rows a point may land in are those of the bounds, widened a row for the rounding.
    if (! (std::abs (bounds.getY()) < 1.0e6f && std::abs (bounds.getBottom()) < 1.0e6f))
        return false;
    const int firstRow = std::max ((int) std::floor (bounds.getY()) - 1 - clip.getY(), 0);
    const int endRow = std::min ((int) std::ceil (bounds.getBottom()) + 1 - clip.getY(), clip.getHeight());
    if (endRow <= firstRow)
        return false;
    const auto rows = (size_t) (endRow - firstRow);
    // A row's count beside its points, a point its place and level only: a stroke down a tall picture
    // puts a point or two into each of thousands of rows, a cache line each.
    if (rowSlots.size() < rows)
        rowSlots.resize (rows);
    for (size_t r = 0; r < rows; ++r)
        rowSlots[r].count = 0;
    auto* const slotsOfRows = rowSlots.data() - firstRow;
    const auto place = [slotsOfRows] (int row, int x, int level)
    {
        auto& slots = slotsOfRows[row];
        if (slots.count == pointsPerRow)
            return false;
        int k = slots.count++;
        for (; k > 0 && slots.points[k - 1].x > x; --k)
            slots.points[k] = slots.points[k - 1];
        slots.points[k] = { x, level };
        return true;
    };
    const auto limits = this->limits();
    const auto walk = [&limits, &place, firstRow, endRow] (float x1, float y1, float x2, float y2)
    {
        // The rows the edge's points land in, as walkEdge works them out, tested once for the edge
        // rather than at each of its points.
        const int a = juce::roundToInt (y1 * 256.0f) - limits.top, b = juce::roundToInt (y2 * 256.0f) - limits.top;
        const int top = std::max (std::min (a, b), 0), bottom = std::min (std::max (a, b), limits.height);
        if (top < bottom && (top / scale < firstRow || (bottom - 1) / scale >= endRow))
            return false;
        return EdgeTableRows::walkEdge (limits, x1, y1, x2, y2, place);
    };
    if (! edges (walk))
        return false;
    for (size_t r = 0; r < rows; ++r)
        if (rowSlots[r].count > 0)
            EdgeTableRows::fillRow (filler, clip.getY() + firstRow + (int) r, rowSlots[r].points,
                                    rowSlots[r].points + rowSlots[r].count, nonZeroWinding);
    return true;
}

bool SolidShapeWriter::fillKeptQuadrilateral (const juce::Point<float>* points, Corners corners)
{
    static_assert (sizeof (QuadrilateralShape) == 4 * sizeof (float) + 4 * sizeof (double),
                   "shapes are compared to the byte, with no padding between their corners");
    jassert (keptReach.contains (boundsOf (points)));
    // Any whole row serves as the origin: the corners' distances from it are exact in doubles.
    const int origin = (int) points[0].y;
    // Corners on whole pixels move across columns too. Each x of their edge table rounds a sum that
    // doubles hold exactly within 8192 pixels (256 times a corner's x, plus the edge's slope times a
    // whole number of its rows: the sum's bits span under 53), so a shape moved by whole pixels moves
    // each x by 256 times as much. Corners between pixels keep their columns: rounding them to floats
    // depends on where they lie. So do the corners of a line between whole pixels, where a picture of
    // 1024 pixels or less keeps those sums within 53 bits too: the corners' distances from a whole
    // column are exact in floats; each edge's slope, whole pixels across over whole pixels along, is
    // 1 / 1024 or more (the outline's ends turned a quarter), so that its product with the rows holds
    // no bit below 2^-34; and 256 times a corner's x lies below 2^19.
    const auto onWholePixels = [points]
    {
        for (int i = 0; i < 4; ++i)
            if (points[i].x != (float) (int) points[i].x || points[i].y != (float) (int) points[i].y)
                return false;
        return true;
    };
    const bool movesAcross = corners == Corners::ofLineBetweenPixels
                                 ? linesMoveAcross || (wholeCornersMoveAcross && onWholePixels())
                                 : wholeCornersMoveAcross && (corners == Corners::onWholePixels || onWholePixels());
    // Within the kept reach, x lies right of the clip's left edge, which is not left of the image's.
    const int originColumn = movesAcross ? (int) points[0].x : 0;
    QuadrilateralShape shape;
    for (size_t i = 0; i < 4; ++i)
    {
        shape.x[i] = points[i].x - (float) originColumn;
        shape.y[i] = (double) points[i].y - origin;
    }
    auto& kept = keptShapes.quadrilaterals;
    if (! kept)
        kept = std::make_unique<std::array<KeptQuadrilateral, keptQuadrilaterals>>();
    auto& slot = (*kept)[(size_t) (shape.hash() % keptQuadrilaterals)];
    if (! (slot.kept && slot.shape == shape))
    {
        spansMade.clear();
        if (! fillPolygonByRows (points, 4, boundsOf (points), { &spansMade, pixelAt (originColumn, origin), 0 }))
            return false;
        slot.shape = shape;
        slot.kept = true;
        // Copied rather than swapped: a slot kept for the first time would hand back a list without room,
        // to grow again span by span for the next shape.
        slot.spans.assign (spansMade.begin(), spansMade.end());
    }
    const auto filler = this->filler();
    auto* const originPixel = pixelAt (originColumn, origin);
    filler.blend (originPixel, slot.spans.data(), slot.spans.data() + slot.spans.size());
    return true;
}

void SolidShapeWriter::fillEdges (bool nonZeroWinding)
{
    auto filler = this->filler();
    fillEdges (filler, nonZeroWinding);
}

template <typename Sink>
void SolidShapeWriter::fillEdges (Sink& filler, bool nonZeroWinding)
{
    if (edgePoints.empty())
        return;
    if (nonZeroWinding && fillEdgesByPixel (filler))
        return;

    const auto* points = sortByRow();
    for (size_t first = 0, end = 0; first < edgePoints.size(); first = end)
    {
        end = first + 1;
        while (end < edgePoints.size() && points[end].row == points[first].row)
            ++end;
        fillRow (filler, points + first, points + end, nonZeroWinding);
    }
}

template <typename Sink>
bool SolidShapeWriter::fillEdgesByPixel (Sink& filler)
{
    // Thousands of strokes across a band give rows of thousands of points. A pixel's coverage is the
    // winding level's area over it, each level taken as its size up to 255: where every level the
    // pixel's points can reach lies between 0 and 255 (or 0 and -255), that area is a sum over its
    // points in any order, and where none lies within 255 of 0 the pixel is full. So the points are
    // counted into their pixels, not sorted along them, and only a pixel whose levels may cross those
    // bounds has its few points put in order and walked as fillRow walks them: the same coverage,
    // pixel for pixel, and the same runs between them.
    // Every point lies in a row of the clip (walkEdge cuts its edges to it) and within its columns,
    // from leftLimit on: its pixel is an unsigned's shift.
    const auto rows = (size_t) clip.getHeight(), pixelsAcross = (size_t) clip.getWidth();
    const auto places = rows * pixelsAcross;
    if (edgePoints.size() < 4096 || places > 4 * edgePoints.size())
        return false;
    // Each row's levels sum to nothing, as the rows of closed outlines do, or fillRow's walk, which
    // stops at a row's last point, is left to fill it.
    pixelStarts.assign (places + 1, 0);
    rowLevels.assign (rows, 0);
    pointPlaces.resize (edgePoints.size());
    for (size_t k = 0; k < edgePoints.size(); ++k)
    {
        const auto& p = edgePoints[k];
        const auto place = (uint32_t) ((size_t) p.row * pixelsAcross + (uint32_t) (p.x - leftLimit) / scale);
        pointPlaces[k] = place;
        ++pixelStarts[place + 1];
        rowLevels[(size_t) p.row] += p.level;
    }
    for (const int rowLevel : rowLevels)
        if (rowLevel != 0)
            return false;
    for (size_t i = 1; i < pixelStarts.size(); ++i)
        pixelStarts[i] += pixelStarts[i - 1];
    sortedPoints.resize (edgePoints.size());
    // Each pixel's start is left where the pixel before it ends.
    for (size_t k = 0; k < edgePoints.size(); ++k)
        sortedPoints[pixelStarts[pointPlaces[k]]++] = edgePoints[k];

    const auto cover = [] (int level) { return std::min (std::abs (level), 255); };
    // A crowded pixel's level changes at each of its 256ths, left at nothing between pixels.
    std::array<int, scale> withinPixel {};
    for (int row = 0; row < (int) rows; ++row)
    {
        const size_t rowPlace = (size_t) row * pixelsAcross;
        int level = 0, lastPixel = -1;
        for (size_t place = rowPlace; place < rowPlace + pixelsAcross; ++place)
        {
            auto* first = sortedPoints.data() + (place == 0 ? 0 : pixelStarts[place - 1]);
            auto* const end = sortedPoints.data() + pixelStarts[place];
            if (first == end)
                continue;
            const int pixel = (int) (place - rowPlace) + clip.getX();
            if (lastPixel < 0)
                filler.setEdgeTableYPos (clip.getY() + row);
            else if (const int coverage = cover (level); coverage > 0 && pixel > lastPixel + 1)
                filler.handleEdgeTableLine (lastPixel + 1, pixel - lastPixel - 1, coverage);
            lastPixel = pixel;
            // The pixel's area: the level at its start over all of it, then each point's change
            // from where it lies to the pixel's end, while no level leaves its bound.
            const int pixelEnd = (pixel + 1) * scale;
            // Summed wide: a pixel may hold tens of thousands of points.
            int lowest = level, highest = level;
            int64_t linear = (int64_t) level * scale;
            for (const auto* i = first; i < end; ++i)
            {
                (i->level < 0 ? lowest : highest) += i->level;
                linear += (int64_t) i->level * (pixelEnd - i->x);
            }
            const int levelAfter = lowest + highest - level;
            int area = 0;
            if (lowest >= 0 && highest <= 255)
                area = (int) linear;
            else if (highest <= 0 && lowest >= -255)
                area = (int) -linear;
            else if (lowest >= 255 || highest <= -255)
                area = 255 * scale;
            else
            {
                // A few points are put in order where they lie and walked; more are summed into
                // the pixel's 256ths, which are then walked.
                if (end - first <= 24)
                {
                    for (auto* i = first + 1; i < end; ++i)
                    {
                        const auto p = *i;
                        auto* k = i;
                        for (; k > first && p.x < (k - 1)->x; --k)
                            *k = *(k - 1);
                        *k = p;
                    }
                    int x = pixelEnd - scale, at = level;
                    for (const auto* i = first; i < end; ++i)
                    {
                        area += (i->x - x) * cover (at);
                        at += i->level;
                        x = i->x;
                    }
                    area += (pixelEnd - x) * cover (at);
                }
                else
                {
                    for (const auto* i = first; i < end; ++i)
                        withinPixel[(size_t) (i->x & (scale - 1))] += i->level;
                    for (int at = level, k = 0; k < scale; ++k)
                    {
                        at += withinPixel[(size_t) k];
                        area += cover (at);
                    }
                    for (const auto* i = first; i < end; ++i)
                        withinPixel[(size_t) (i->x & (scale - 1))] = 0;
                }
            }
            level = levelAfter;
            const int alpha = area / scale;
            if (alpha >= 255)
                filler.handleEdgeTablePixelFull (pixel);
            else if (alpha > 0)
                filler.handleEdgeTablePixel (pixel, alpha);
        }
    }
    return true;
}

const SolidShapeWriter::EdgePoint* SolidShapeWriter::sortByRow()
{
    // A line or a thin band gives a dozen points or so: sorted where they are, by row and along it.
    const auto before = [] (const EdgePoint& a, const EdgePoint& b)
    { return a.row < b.row || (a.row == b.row && a.x < b.x); };
    const auto insertionSort = [&before] (EdgePoint* first, EdgePoint* end)
    {
        for (auto* i = first + 1; i < end; ++i)
        {
            const auto p = *i;
            auto* k = i;
            for (; k > first && before (p, *(k - 1)); --k)
                *k = *(k - 1);
            *k = p;
        }
    };
    if (edgePoints.size() <= 32)
    {
        insertionSort (edgePoints.data(), edgePoints.data() + edgePoints.size());
        return edgePoints.data();
    }

    int firstRow = edgePoints.front().row, lastRow = firstRow;
    for (const auto& p : edgePoints)
    {
        firstRow = std::min (firstRow, p.row);
        lastRow = std::max (lastRow, p.row);
    }
    // Thousands of strokes across a band give rows of thousands of points: counted rather than
    // compared, by the 256ths within a pixel, then, keeping that order, by row and pixel. Points at
    // one x keep no order, as fillRow sums them.
    const auto pixelsAcross = (size_t) clip.getWidth();
    const auto places = (size_t) (lastRow - firstRow + 1) * pixelsAcross;
    if (edgePoints.size() >= 4096 && places <= 4 * edgePoints.size())
    {
        std::array<uint32_t, scale + 1> withinPixel {};
        pixelStarts.assign (places + 1, 0);
        // x lies within the clip's columns, from leftLimit on: its pixel and its 256th within it are
        // an unsigned's shift and mask.
        const auto placeOf = [&] (const EdgePoint& p)
        { return (size_t) (p.row - firstRow) * pixelsAcross + (uint32_t) (p.x - leftLimit) / scale; };
        const auto within = [&] (const EdgePoint& p) { return (uint32_t) (p.x - leftLimit) % scale; };
        for (const auto& p : edgePoints)
        {
            ++withinPixel[within (p) + 1];
            ++pixelStarts[placeOf (p) + 1];
        }
        for (size_t i = 1; i < withinPixel.size(); ++i)
            withinPixel[i] += withinPixel[i - 1];
        for (size_t i = 1; i < pixelStarts.size(); ++i)
            pixelStarts[i] += pixelStarts[i - 1];
        sortedPoints.resize (edgePoints.size());
        for (const auto& p : edgePoints)
            sortedPoints[withinPixel[within (p)]++] = p;
        for (const auto& p : sortedPoints)
            edgePoints[pixelStarts[placeOf (p)]++] = p;
        return edgePoints.data();
    }

    // Sorted by row, counting them, then along each row: a row holds few points, a tall shape many rows.
    rowStarts.assign ((size_t) (lastRow - firstRow + 2), 0);
    for (const auto& p : edgePoints)
        ++rowStarts[(size_t) (p.row - firstRow + 1)];
    EdgeTableRows::sortIntoRows (edgePoints, firstRow, rowStarts, sortedPoints);
    return sortedPoints.data();
}


template <typename Sink>
void SolidShapeWriter::fillRow (Sink& filler, const EdgePoint* first, const EdgePoint* end, bool nonZeroWinding)
{
    EdgeTableRows::fillRow (filler, clip.getY() + first->row, first, end, nonZeroWinding);
}
