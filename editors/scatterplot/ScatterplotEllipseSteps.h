#pragma once
// Points too large for the sprites' masks, each filled and then outlined one pixel wide as JUCE's
// software renderer draws it where it stands (Graphics::fillEllipse, then drawEllipse): the steps its
// edge tables hand the solid colour filler, kept only over the pixels that the points above leave in
// sight, and made later, under those points, with the filler's own arithmetic. An edge table costs the
// ellipse's rows and edges, not its area, and a step over a run of pixels stays one step: a point as
// large as the view costs what shows of it. The path is flattened once and each run of lines has its
// rows made from the flat pieces that reach them (EdgeTableRows), in buffers kept from point to point:
// a run costs its lines' points, with no table allocated over them and no path of its pieces made.
#include "framework/EdgeTableRows.h"
#include "framework/SolidColourFiller.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <utility>
#include <vector>

class ScatterplotEllipseSteps
{
public:
    /** Pixels [x, x + length) of line y. */
    struct Run
    {
        int y, x, length;
    };

    /** Keeps what shows of the ellipse in box over the layer's pixels in clip (from 0, 0): those whose bit
        is clear in covered, words a line, each line padded with a word past its last pixel; the fill's
        steps over whole pixels, those clear in coveredInside where given (laid out alike). The runs it
        makes opaque, whatever lies below, are added to opaque. False, keeping nothing, where nothing
        shows. */
    bool add (juce::Rectangle<int> clip, juce::Rectangle<float> box, juce::Colour fill, juce::Colour outline,
              const uint64_t* covered, int words, std::vector<Run>& opaque, const uint64_t* coveredInside = nullptr);

    /** Lines [first, end) of the layer. */
    using Lines = std::pair<int, int>;
    /** As add, over a layer this wide: the fill's steps on its lines alone, the outline's on its own (each
        in order, apart). A line's steps come from the path's lines crossing it alone, so they are those
        of an edge table over the whole layer. */
    bool add (int width, const std::vector<Lines>& fillLines, const std::vector<Lines>& outlineLines,
              juce::Rectangle<float> box, juce::Colour fill, juce::Colour outline, const uint64_t* covered, int words,
              std::vector<Run>& opaque, const uint64_t* coveredInside = nullptr);

    /** Of a line of the layer, the bit telling that the fill's steps on it are wanted, and the outline's. */
    static constexpr uint8_t fillMark = 1, outlineMark = 2;

    /** As add over these lines, but the steps made in the layer at once, in the order draw would make
        them, and nothing kept: the runs of pixels they change (a line's neighbouring ones joined) are
        added to changed. Where lineMarks is given (a byte a line of the layer), a line of a run whose
        mark is clear is passed by: its steps are not wanted. Gives the pixels changed, 0 where nothing shows. */
    int64_t make (int width, const std::vector<Lines>& fillLines, const std::vector<Lines>& outlineLines,
                  juce::Rectangle<float> box, juce::Colour fill, juce::Colour outline, const uint64_t* covered,
                  int words, const juce::Image::BitmapData& layer, std::vector<Run>& changed,
                  const uint64_t* coveredInside = nullptr, const uint8_t* lineMarks = nullptr);

    /** Makes the steps kept for point (counted from 0 in the order added) in the layer. */
    void draw (int point, const juce::Image::BitmapData& layer) const;

    /** The runs of pixels the steps kept for point change (a line's neighbouring ones joined), added to into. */
    void runsOf (int point, std::vector<Run>& into) const;

    /** The points added, and the pixels their steps change. */
    int size() const { return (int) points.size(); }
    int64_t pixels() const { return pixelCount; }

    void clear()
    {
        steps.clear();
        points.clear();
        pixelCount = 0;
    }

private:
    /** One call of the filler: a pixel at a level, a whole pixel, or a run at a level (255 whole). */
    enum class Kind : uint8_t
    {
        pixel,
        pixelFull,
        line
    };

    struct Step
    {
        int line, x, width;
        int16_t level;
        Kind kind;
    };

    struct Point
    {
        size_t first, outlineFirst, end;
        juce::PixelARGB fill, outline;
    };

    class Recorder;
    struct Maker;
    using Filler = SolidColourFiller;

    /** The steps of the fill's lines, then the outline's, kept (opaque runs added to opaque where given)
        or, with maker, made at once; outlineFirst set to where the outline's begin. The pixels they change. */
    int64_t walk (int width, const std::vector<Lines>& fillLines, const std::vector<Lines>& outlineLines,
                  juce::Rectangle<float> box, juce::Colour fill, juce::Colour outline, const uint64_t* covered,
                  int words, std::vector<Run>* opaque, const uint64_t* coveredInside, Maker* maker,
                  size_t& outlineFirst, const uint8_t* lineMarks = nullptr);

    /** A path's flat pieces, as its tables' flattening gives them. */
    struct Piece
    {
        float x1, y1, x2, y2;
    };
    std::vector<Piece> pieces, ordered;
    /** The pieces of Path::addEllipse (area) flattened, but for those of its curves, and of their halves,
        that reach none of the lines: those of its left half, then those of its right, whose first it gives. */
    size_t flattenEllipse (juce::Rectangle<float> area, const std::vector<Lines>& lines);
    /** The same of the cubic curve from x1, y1. */
    void flattenCurve (const std::vector<Lines>& lines, float x1, float y1, float x2, float y2, float x3, float y3,
                       float x4, float y4);
    /** Whether a piece between these heights may add a point to the lines. */
    static bool reaches (const std::vector<Lines>& lines, float top, float bottom);
    /** The steps of JUCE's table of the pieces over lines [from, to) of a layer this wide, handed to sink;
        where marks is given, only on the lines whose mark has this bit. */
    template <typename Sink>
    void makeRows (int width, int from, int to, bool nonZero, Sink& sink, const uint8_t* marks = nullptr,
                   uint8_t bit = 0);
    std::vector<EdgeTableRows::Point> edgePoints, sortedPoints;
    std::vector<size_t> rowStarts;

    /** Makes a step in the layer as the filler, set on its line, would. */
    static void makeStep (const Filler& filler, const Step& step);

    std::vector<Step> steps;
    std::vector<Point> points;
    int64_t pixelCount = 0;
};
