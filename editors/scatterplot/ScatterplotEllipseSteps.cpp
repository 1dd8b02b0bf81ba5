#include "editors/scatterplot/ScatterplotEllipseSteps.h"

#include "editors/scatterplot/EllipseFlattening.h"

#include <algorithm>
#include <optional>

/** Where a recorder's steps go when they are made as they come: the layer, and the runs they change,
    joined from firstChanged on. */
struct ScatterplotEllipseSteps::Maker
{
    const juce::Image::BitmapData& layer;
    std::vector<Run>& changed;
    size_t firstChanged;
};

/** Takes an edge table's calls as the solid colour filler would, and keeps those over pixels in sight
    (or makes them at once), split where covered pixels interrupt them: each pixel keeps the call, and so
    the arithmetic, that JUCE gives it. */
class ScatterplotEllipseSteps::Recorder
{
public:
    Recorder (std::vector<Step>& into, const uint64_t* coveredBits, const uint64_t* coveredWholeBits, int lineWords,
              juce::PixelARGB colour, std::vector<Run>* opaqueRuns, Maker* makeNow = nullptr)
        : steps (into), covered (coveredBits), coveredWhole (coveredWholeBits), words (lineWords),
          opaqueWhole (colour.getAlpha() == 255), source (colour), opaque (opaqueRuns), maker (makeNow)
    {
        if (maker != nullptr)
            filler.emplace (maker->layer, colour);
    }

    void setEdgeTableYPos (int y)
    {
        line = y;
        if (filler)
            filler->setEdgeTableYPos (y);
        partRow = covered + (size_t) y * (size_t) words;
        wholeRow = coveredWhole + (size_t) y * (size_t) words;
    }

    void handleEdgeTablePixel (int x, int level) { keep (partRow, x, 1, level, Kind::pixel); }

    void handleEdgeTablePixelFull (int x)
    {
        keep (wholeRow, x, 1, 255, Kind::pixelFull);
        if (opaqueWhole && opaque != nullptr)
            opaque->push_back ({ line, x, 1 });
    }

    void handleEdgeTableLine (int x, int width, int level)
    {
        keep (level == 255 ? wholeRow : partRow, x, width, level, Kind::line);
        if (opaque == nullptr)
            return;
        auto p = source;
        p.multiplyAlpha (level);
        if (p.getAlpha() >= 0xff)
            opaque->push_back ({ line, x, width });
    }

    void handleEdgeTableLineFull (int x, int width) { handleEdgeTableLine (x, width, 255); }

    int64_t pixels = 0;

private:
    void keep (const uint64_t* row, int x, int width, int level, Kind kind)
    {
        // Most steps along an edge are a pixel each.
        if (width == 1)
        {
            if (((row[x / 64] >> (x % 64)) & 1) == 0)
            {
                take ({ line, x, 1, (int16_t) level, kind });
                ++pixels;
            }
            return;
        }
        // The pixels in sight are the clear bits, read a word at a time; a run carries on across words.
        const int to = x + width;
        int start = -1;
        for (int at = x; at < to;)
        {
            const int shift = at % 64, n = juce::jmin (64 - shift, to - at);
            uint64_t open = ~row[at / 64] >> shift;
            if (n < 64)
                open &= ~(uint64_t) 0 >> (64 - n);
            for (int i = 0; i < n;)
            {
                const uint64_t rest = open >> i;
                if ((rest & 1) != 0)
                {
                    if (start < 0)
                        start = at + i;
                    i += ~rest == 0 ? n - i : juce::jmin (n - i, __builtin_ctzll (~rest));
                }
                else
                {
                    close (start, at + i, level, kind);
                    i += rest == 0 ? n - i : juce::jmin (n - i, __builtin_ctzll (rest));
                }
            }
            at += n;
        }
        close (start, to, level, kind);
    }

    void close (int& start, int end, int level, Kind kind)
    {
        if (start < 0)
            return;
        take ({ line, start, end - start, (int16_t) level, kind });
        pixels += end - start;
        start = -1;
    }

    void take (const Step& step)
    {
        if (maker == nullptr)
        {
            steps.push_back (step);
            return;
        }
        makeStep (*filler, step);
        auto& changed = maker->changed;
        if (changed.size() > maker->firstChanged && changed.back().y == step.line
            && changed.back().x + changed.back().length == step.x)
            changed.back().length += step.width;
        else
            changed.push_back ({ step.line, step.x, step.width });
    }

    std::vector<Step>& steps;
    const uint64_t* covered;
    const uint64_t* coveredWhole;
    const uint64_t* partRow = nullptr;
    const uint64_t* wholeRow = nullptr;
    int words, line = 0;
    bool opaqueWhole;
    juce::PixelARGB source;
    std::vector<Run>* opaque;
    Maker* maker;
    std::optional<Filler> filler;
};

bool ScatterplotEllipseSteps::add (juce::Rectangle<int> clip, juce::Rectangle<float> box, juce::Colour fill,
                                   juce::Colour outline, const uint64_t* covered, int words, std::vector<Run>& opaque,
                                   const uint64_t* coveredInside)
{
    // Whatever lies above or left of the layer is left out as the layer's own edge table leaves it.
    jassert (clip.getX() == 0);
    const std::vector<Lines> lines { { clip.getY(), clip.getBottom() } };
    return add (clip.getRight(), lines, lines, box, fill, outline, covered, words, opaque, coveredInside);
}

bool ScatterplotEllipseSteps::add (int width, const std::vector<Lines>& fillLines, const std::vector<Lines>& outlineLines,
                                   juce::Rectangle<float> box, juce::Colour fill, juce::Colour outline,
                                   const uint64_t* covered, int words, std::vector<Run>& opaque,
                                   const uint64_t* coveredInside)
{
    const size_t first = steps.size(), opaqueBefore = opaque.size();
    size_t outlineFirst = first;
    const auto added = walk (width, fillLines, outlineLines, box, fill, outline, covered, words, &opaque, coveredInside,
                             nullptr, outlineFirst);
    if (steps.size() == first)
    {
        opaque.resize (opaqueBefore);
        return false;
    }
    points.push_back ({ first, outlineFirst, steps.size(), fill.getPixelARGB(), outline.getPixelARGB() });
    pixelCount += added;
    return true;
}

int64_t ScatterplotEllipseSteps::make (int width, const std::vector<Lines>& fillLines,
                                       const std::vector<Lines>& outlineLines, juce::Rectangle<float> box,
                                       juce::Colour fill, juce::Colour outline, const uint64_t* covered, int words,
                                       const juce::Image::BitmapData& layer, std::vector<Run>& changed,
                                       const uint64_t* coveredInside, const uint8_t* lineMarks)
{
    // Nothing is kept: the steps read only the bits, which stay as they are until the caller marks the
    // pixels changed, so that made at once they are made as draw would make them after.
    Maker maker { layer, changed, changed.size() };
    size_t outlineFirst = 0;
    return walk (width, fillLines, outlineLines, box, fill, outline, covered, words, nullptr, coveredInside, &maker,
                 outlineFirst, lineMarks);
}

int64_t ScatterplotEllipseSteps::walk (int width, const std::vector<Lines>& fillLines,
                                       const std::vector<Lines>& outlineLines, juce::Rectangle<float> box,
                                       juce::Colour fill, juce::Colour outline, const uint64_t* covered, int words,
                                       std::vector<Run>* opaque, const uint64_t* coveredInside, Maker* maker,
                                       size_t& outlineFirst, const uint8_t* lineMarks)
{
    int64_t added = 0;
    // As the software renderer fills a path: an edge table over the clip, for a path that reaches it;
    // one a run of lines.
    // The path is flattened once, and each run's rows made from the flat pieces that reach its lines
    // alone: a row's points are its pieces' within it, each the same from the same floats, so that its
    // steps are those of JUCE's table over the whole layer. flatten gives the pieces.
    auto record = [&] (const juce::Path& path, auto&& flatten, const std::vector<Lines>& lines, juce::Colour colour,
                       const uint64_t* coveredWhole, uint8_t mark)
    {
        if (path.isEmpty() || lines.empty())
            return;
        const auto reach = path.getBounds().getSmallestIntegerContainer();
        pieces.clear();
        flatten();
        const bool nonZero = path.isUsingNonZeroWinding();
        for (const auto& [from, to] : lines)
        {
            if (! reach.intersects (juce::Rectangle<int> (0, from, width, to - from)))
                continue;
            Recorder recorder (steps, covered, coveredWhole, words, colour.getPixelARGB(), opaque, maker);
            makeRows (width, from, to, nonZero, recorder, lineMarks, mark);
            added += recorder.pixels;
        }
    };
    juce::Path shape;
    shape.addEllipse (box);
    record (shape, [&] { flattenEllipse (box, fillLines); }, fillLines, fill,
            coveredInside != nullptr ? coveredInside : covered, fillMark);
    outlineFirst = steps.size();
    if (! outlineLines.empty())
    {
        // As Graphics::drawEllipse outlines it one pixel wide: a circle as the ring between two, anything
        // else stroked.
        juce::Path ring;
        if (box.getWidth() == box.getHeight())
        {
            ring.addEllipse (box.expanded (0.5f));
            ring.addEllipse (box.reduced (0.5f));
            ring.setUsingNonZeroWinding (false);
            record (
                ring,
                [&]
                {
                    // Each ellipse's left half, then its right; the ring's from left to right.
                    const auto outerRight = flattenEllipse (box.expanded (0.5f), outlineLines);
                    const auto innerLeft = pieces.size();
                    flattenEllipse (box.reduced (0.5f), outlineLines);
                    std::rotate (pieces.begin() + (std::ptrdiff_t) outerRight, pieces.begin() + (std::ptrdiff_t) innerLeft,
                                 pieces.end());
                },
                outlineLines, outline, covered, outlineMark);
        }
        else
        {
            juce::PathStrokeType (1.0f).createStrokedPath (ring, shape, juce::AffineTransform(), 1.0f);
            record (
                ring,
                [&]
                {
                    for (juce::PathFlatteningIterator it (ring); it.next();)
                        pieces.push_back ({ it.x1, it.y1, it.x2, it.y2 });
                },
                outlineLines, outline, covered, outlineMark);
        }
    }
    return added;
}

size_t ScatterplotEllipseSteps::flattenEllipse (juce::Rectangle<float> area, const std::vector<Lines>& lines)
{
    const size_t first = pieces.size();
    const auto ellipse = EllipseFlattening::of (area);
    const auto& curves = ellipse.curves;
    const float startX = ellipse.startX, startY = ellipse.startY;
    float x = startX, y = startY;
    size_t ends[4];
    for (size_t k = 0; k < 4; ++k)
    {
        const auto& c = curves[k];
        flattenCurve (lines, x, y, c[0], c[1], c[2], c[3], c[4], c[5]);
        x = c[4];
        y = c[5];
        ends[k] = pieces.size();
    }
    if ((x != startX || y != startY) && reaches (lines, juce::jmin (y, startY), juce::jmax (y, startY)))
        pieces.push_back ({ x, y, startX, startY });
    // A row's points are put in order along it: they come nearly in order where the pieces that cross a
    // row come from left to right, the left half (the lower curve's from the left side down, then the
    // upper's) before the right (the upper curve's, then the lower's from the bottom up).
    ordered.clear();
    ordered.insert (ordered.end(), pieces.rbegin() + (std::ptrdiff_t) (pieces.size() - ends[2]),
                    pieces.rbegin() + (std::ptrdiff_t) (pieces.size() - ends[1]));
    ordered.insert (ordered.end(), pieces.begin() + (std::ptrdiff_t) ends[2], pieces.begin() + (std::ptrdiff_t) ends[3]);
    const size_t right = first + ordered.size();
    ordered.insert (ordered.end(), pieces.begin() + (std::ptrdiff_t) first, pieces.begin() + (std::ptrdiff_t) ends[0]);
    ordered.insert (ordered.end(), pieces.rbegin() + (std::ptrdiff_t) (pieces.size() - ends[1]),
                    pieces.rbegin() + (std::ptrdiff_t) (pieces.size() - ends[0]));
    ordered.insert (ordered.end(), pieces.begin() + (std::ptrdiff_t) ends[3], pieces.end());
    std::copy (ordered.begin(), ordered.end(), pieces.begin() + (std::ptrdiff_t) first);
    return right;
}

bool ScatterplotEllipseSteps::reaches (const std::vector<Lines>& lines, float top, float bottom)
{
    // A piece further than a line from every run adds nothing to them, however its ends round.
    for (const auto& [from, to] : lines)
        if (bottom >= (float) from - 1.0f && top <= (float) to + 1.0f)
            return true;
    return false;
}

void ScatterplotEllipseSteps::flattenCurve (const std::vector<Lines>& lines, float x1, float y1, float x2, float y2,
                                            float x3, float y3, float x4, float y4)
{
    // A curve's pieces lie within its points' bounds (each point of its halves a midpoint of two before
    // it, which a float's rounding keeps between them): a curve that reaches none of the lines is passed by.
    auto reachesLines = [&lines] (float top, float bottom) { return reaches (lines, top, bottom); };
    auto keep = [this] (float ax, float ay, float bx, float by) { pieces.push_back ({ ax, ay, bx, by }); };
    EllipseFlattening::flattenCurve (x1, y1, x2, y2, x3, y3, x4, y4, reachesLines, keep);
}

template <typename Sink>
void ScatterplotEllipseSteps::makeRows (int width, int from, int to, bool nonZero, Sink& sink, const uint8_t* marks,
                                        uint8_t bit)
{
    const EdgeTableRows::Limits limits { EdgeTableRows::scale * from, EdgeTableRows::scale * (to - from), 0,
                                         EdgeTableRows::scale * width };
    edgePoints.clear();
    // Each row's points counted as they come, then put in their rows, then in order along each.
    const auto rows = (size_t) (to - from);
    rowStarts.assign (rows + 1, 0);
    // A piece further than this from the lines adds no point to them, however its ends round.
    const float top = (float) from - 1.0f, bottom = (float) to + 1.0f;
    // A line between two wanted ones, within their run for the pieces they share, takes no point.
    const uint8_t* runMarks = marks != nullptr ? marks + from : nullptr;
    for (const auto& piece : pieces)
    {
        if (juce::jmax (piece.y1, piece.y2) < top || juce::jmin (piece.y1, piece.y2) > bottom)
            continue;
        const auto before = edgePoints.size();
        EdgeTableRows::walkEdge (limits, piece.x1, piece.y1, piece.x2, piece.y2,
                                 [this, runMarks, bit] (int row, int x, int level)
                                 {
                                     if (runMarks != nullptr && (runMarks[row] & bit) == 0)
                                         return true;
                                     edgePoints.push_back ({ row, x, level });
                                     ++rowStarts[(size_t) row + 1];
                                     return true;
                                 });
        // Walked down, a piece leaning left gives each row's points from right to left.
        if ((piece.x2 - piece.x1) * (piece.y2 - piece.y1) < 0.0f)
            std::reverse (edgePoints.begin() + (std::ptrdiff_t) before, edgePoints.end());
    }
    if (edgePoints.empty())
        return;
    EdgeTableRows::sortIntoRows (edgePoints, 0, rowStarts, sortedPoints);
    for (size_t first = 0, r = 0; r < rows; ++r)
    {
        const size_t end = rowStarts[r];
        auto* begin = sortedPoints.data() + first;
        auto* last = sortedPoints.data() + end;
        if (end > first)
            EdgeTableRows::fillRow (sink, from + (int) r, begin, last, nonZero);
        first = end;
    }
}

void ScatterplotEllipseSteps::makeStep (const Filler& filler, const Step& step)
{
    switch (step.kind)
    {
        case Kind::pixel:     filler.handleEdgeTablePixel (step.x, step.level); break;
        case Kind::pixelFull: filler.handleEdgeTablePixelFull (step.x); break;
        case Kind::line:      filler.handleEdgeTableLine (step.x, step.width, step.level); break;
    }
}

void ScatterplotEllipseSteps::draw (int point, const juce::Image::BitmapData& layer) const
{
    const auto& p = points[(size_t) point];
    auto make = [&] (size_t from, size_t to, juce::PixelARGB colour)
    {
        Filler filler (layer, colour);
        for (size_t k = from; k < to; ++k)
        {
            filler.setEdgeTableYPos (steps[k].line);
            makeStep (filler, steps[k]);
        }
    };
    make (p.first, p.outlineFirst, p.fill);
    make (p.outlineFirst, p.end, p.outline);
}

void ScatterplotEllipseSteps::runsOf (int point, std::vector<Run>& into) const
{
    const auto& p = points[(size_t) point];
    // A line's steps come in order along it, each mostly where the last ended: such runs are joined.
    const size_t before = into.size();
    for (size_t k = p.first; k < p.end; ++k)
    {
        const auto& step = steps[k];
        if (into.size() > before && into.back().y == step.line && into.back().x + into.back().length == step.x)
            into.back().length += step.width;
        else
            into.push_back ({ step.line, step.x, step.width });
    }
}
