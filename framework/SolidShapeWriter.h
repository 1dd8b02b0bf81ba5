#pragma once
// Solid fills written straight into an image's pixels, each pixel as JUCE's software renderer fills it:
// the same edge table of the outline (a 256th of a pixel across, rows cut into the same steps, the
// same winding rule) and the same blending, JUCE's solid-colour filler's to the bit (SolidColourFiller).
//
// What differs is the cost. A Graphics fill builds its edge table over the whole clip, allocating and
// passing every row of it, so that a shape a few pixels high costs as much as one across the view; here
// only the shape's own rows are visited, in buffers kept from shape to shape. That matters to a picture
// of tens of thousands of thin bands and lines, such as crowded traces. Such a picture repeats a few
// shapes down and across its columns: a quadrilateral alike to one written before but for whole rows
// (and columns, where its corners lie on whole pixels) is written with that one's runs of pixels,
// shifted, rather than through its edge table again; so is a band with its three lines, as the traces
// view draws one between two columns, alike to one written before but for whole pixels. A path of
// thousands of strokes, as a tangled function's line gives, has its edge points counted into their
// pixels rather than sorted along each row: only a pixel whose winding may cross its bounds needs
// them in order.
//
// The writer takes the image's clip as a fresh Graphics on it has it: no transform, no clip but the
// given rectangle. Shapes far outside it are the caller's to cut first, as ClippedPainting cuts them.
#include "framework/EdgeTableRows.h"
#include "framework/SolidColourFiller.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class PictureFootprint;

class SolidShapeWriter
{
public:
    /** The shapes a writer keeps to write again. A picture's writer may hand them on to the next
        one's, as a zoom or a scroll meets most of the last picture's shapes once more; a writer into
        rows of another length, or that moves them across otherwise, starts them afresh. */
    class KeptShapes;

    /** Writes into an ARGB image, within clip; the image's pixels stay locked while the writer lives.
        Given `kept`, it keeps its shapes there, for the writers after it. */
    SolidShapeWriter (juce::Image& image, juce::Rectangle<int> clip, KeptShapes* kept = nullptr);
    ~SolidShapeWriter();

    void setColour (juce::Colour c)
    {
        // A segment's lines come in one colour, its band in another between them: each premultiplied
        // once, as Colour::getPixelARGB does, from the channels (Colour's compare and premultiply are
        // calls, tens of thousands a picture).
        const auto given = pixelOf (c);
        if (given.getNativeARGB() == colourGiven.getNativeARGB())
            return;
        std::swap (colourGiven, otherGiven);
        std::swap (colour, otherColour);
        if (given.getNativeARGB() == colourGiven.getNativeARGB())
            return;
        colourGiven = given;
        colour = premultiplied (given);
    }

    /** As Graphics::fillRect. */
    void fillRect (juce::Rectangle<int> r);
    /** A closed polygon, as Graphics::fillPath fills one sub-path through these points. */
    void fillPolygon (const juce::Point<float>* points, int count);
    /** The same, its bounds (findAreaContainingPoints of the points) known. */
    void fillPolygon (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds);
    /** As Graphics::fillPath. */
    void fillPath (const juce::Path& path);
    /** As fillPath, marking in `written` (the footprint of a picture of the image's size) the runs of
        pixels it writes, as they are written: a view's picture drawn from cleared keeps its footprint
        without walking the shape a second time. Whether the blends, if logged, came row by row, in
        order along each row, none sharing a pixel or joined across a row's end. */
    bool fillPath (const juce::Path& path, PictureFootprint& written);
    /** The blends of what is filled next logged into `log` rather than written (CanvasSpans keeps a
        canvas's shapes so); an empty log writes them again. */
    void logInto (SolidColourFiller::SpanLog log) { writeLog = log; }
    /** As Graphics::fillEllipse: a dot costs its own rows, its outline's points placed row by row. A
        dot on whole pixels alike to one written before but for whole pixels is written with that
        one's runs of pixels, shifted. */
    void fillEllipse (juce::Rectangle<float> box);
    /** As Graphics::drawLine: one pixel wide, its ends cut square. */
    void drawLine (juce::Line<float> line);
    /** Whether `area`, its edges on whole pixels, lies two pixels or more inside the clip (its right and
        bottom edges three), where drawLineBetweenPixels may draw. */
    bool holdsWell (juce::Rectangle<float> area) const;
    /** As drawLine, from one whole pixel to another within an area that holdsWell: drawLine's tests of
        its reach are spared, a crowded picture drawing tens of thousands of such lines. */
    void drawLineBetweenPixels (juce::Point<float> a, juce::Point<float> b);
    /** As fillPolygon of a quadrilateral of its bounds, its corners on whole pixels within an area that
        holdsWell. */
    void fillQuadrilateralOfPixels (const juce::Point<float>* corners, juce::Rectangle<float> bounds);
    /** A band from one column of whole pixels to another (one row to another, across rows): where the
        columns lie, and along each the band's edges and its middle line's point. */
    struct BandOfPixels
    {
        int from, to;
        int upper0, lower0, middle0, upper1, lower1, middle1;
        bool acrossRows;
    };
    /** The band's corners (upper0, upper1, lower1, lower0), then its middle line's ends. */
    static std::array<juce::Point<float>, 6> cornersOf (const BandOfPixels& b);
    /** Where the band and its lines lie in an area that holdsWell, or a pixel inside the clip and
        alike to a band kept: its quadrilateral filled in `band`, then the lines from its middle0 to
        middle1, upper0 to upper1 and lower0 to lower1 in `line`, as fillQuadrilateralOfPixels and
        drawLineBetweenPixels (or drawLine) write them, the writer's colour then `line`; true.
        Otherwise false, nothing written. */
    bool writeBandWithLines (juce::Colour band, juce::Colour line, const BandOfPixels& b);
    /** A band writeBandWithLines would write and keep, its kept shape looked for ahead, to be written
        by writeBand after the shapes before it. */
    struct PendingBand;
    /** Where the band is held well and is kept: `pending` made ready for writeBand, its kept shape's
        slot asked of the memory meanwhile; true. Otherwise false, nothing done. */
    bool prepareBand (juce::Colour band, juce::Colour line, const BandOfPixels& b, PendingBand& pending);
    /** As writeBandWithLines of a band prepared. */
    void writeBand (const PendingBand& pending);

private:
    using Filler = SolidColourFiller;
    static juce::PixelARGB pixelOf (juce::Colour c) { return { c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue() }; }
    static juce::PixelARGB premultiplied (juce::PixelARGB p)
    {
        p.premultiply();
        return p;
    }
    /** A filler of the colour, writing the pixels or, while a drawing is being kept, its log. */
    Filler filler() const { return { *pixels, colour, writeLog }; }
    juce::uint8* pixelAt (int x, int y) const { return pixels->getLinePointer (y) + 4 * x; }

    using EdgePoint = EdgeTableRows::Point;

    bool shows (juce::Rectangle<float> bounds) const;
    /** holdsWell of the area from left, top to right, bottom, in whole pixels or not. */
    template <typename Place>
    bool holdsWell (Place left, Place top, Place right, Place bottom) const;
    /** Whether pixels left .. right and rows top .. bottom - 1 lie within the clip, the right edge
        inside it. */
    bool within (int left, int top, int right, int bottom) const;
    /** Whether 4 corners make a rectangle along the axes, from either corner either way round. */
    static bool alongAxes (const juce::Point<float>* corners);
    /** A rectangle of 4 corners on whole pixels within the clip, written directly; false for another. */
    bool writeWholeRectangle (const juce::Point<float>* corners, juce::Rectangle<float> bounds);
    /** The same written, known to be one. */
    void writeRectangle (juce::Rectangle<int> r);
    /** A line along a row or a column between whole pixels within the clip, written directly; false
        for another. */
    bool writeLineAlongPixels (juce::Point<float> a, juce::Point<float> b);
    /** The same written, its pixels (a row either side or a column either side) known within the clip. */
    void writeAxisLine (int ax, int ay, int bx, int by);
    /** drawLine's outline of a line: its corners, as Path::addLineSegment places them. */
    std::array<juce::Point<float>, 4> lineOutline (juce::Point<float> a, juce::Point<float> b);
    /** What the caller knows of an outline's corners. */
    enum class Corners
    {
        any,
        /** The outline of a line between whole pixels. */
        ofLineBetweenPixels,
        onWholePixels
    };
    /** A polygon within bounds that shows, filled through its edge table. */
    void fillOutline (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds,
                      Corners corners = Corners::any);
    /** The edge table's points of one edge, as place (row, x, level) takes them; stops where place
        returns false, and returns false then. */
    template <typename Place>
    bool walkEdge (float x1, float y1, float x2, float y2, Place&& place);
    void addEdge (float x1, float y1, float x2, float y2);
    using Span = Filler::Span;
    /** A polygon of few points a row written through rows of points kept in order as they come, with
        no sort; false, writing nothing, when a row would hold more than fit. */
    bool fillPolygonByRows (const juce::Point<float>* points, int count, juce::Rectangle<float> bounds,
                            Filler::SpanLog log = {});
    /** The same for the edges edges (edge) hands on, each as walkEdge takes one, through a Filler or
        what acts as one: false, writing nothing, when a point lies outside the bounds' rows or a row
        would hold more than fit. */
    template <typename Edges, typename Sink>
    bool fillByRows (juce::Rectangle<float> bounds, Edges&& edges, Sink& filler, bool nonZeroWinding);
    /** A quadrilateral within the kept reach written with the spans of one filled before whose corners
        lay a whole number of rows away (and columns, for corners on whole pixels or the outline of a
        line between whole pixels), all else equal, or else through its rows, its spans kept; false,
        writing nothing, when a row would hold more points than fit. */
    bool fillKeptQuadrilateral (const juce::Point<float>* points, Corners corners);
    /** An ellipse whose box lies on whole pixels, as fillEllipse, through the runs of one alike kept;
        false, writing nothing, where it may not be. */
    bool fillKeptEllipse (juce::Rectangle<float> box);
    /** The outline of an ellipse, flattened as a Graphics fill flattens it: false where its lines do
        not make one closed chain. */
    bool flattenEllipse (const juce::Path& ellipse);
    /** A polygon written through the edge table of all its points. */
    void fillThroughEdgeTable (const juce::Point<float>* points, int count);
    void fillEdges (bool nonZeroWinding);
    /** fillEdges through a Filler or what acts as one. */
    template <typename Sink>
    void fillEdges (Sink& filler, bool nonZeroWinding);
    /** fillEdges of many points under the non-zero rule, a pixel at a time; false, writing nothing,
        where they are too few or too spread for it. */
    template <typename Sink>
    bool fillEdgesByPixel (Sink& filler);
    /** The points sorted by row and along each row, in edgePoints or sortedPoints. */
    const EdgePoint* sortByRow();
    /** One row of sorted points, their levels summed into coverage, through a Filler or what acts as one. */
    template <typename Sink>
    void fillRow (Sink& filler, const EdgePoint* first, const EdgePoint* end, bool nonZeroWinding);

    std::optional<juce::Image::BitmapData> pixels;
    juce::Rectangle<int> clip;
    /** The clip in the edge table's units, as addEdge limits its edges. */
    const int topLimit, heightLimit, leftLimit, rightLimit;
    EdgeTableRows::Limits limits() const { return { topLimit, heightLimit, leftLimit, rightLimit }; }
    /** The clip and a pixel around it, where a line's ends on whole pixels convert to int as they are. */
    const juce::Rectangle<float> lineReach;
    /** The clip less a pixel all round, where a kept quadrilateral may be written again. */
    const juce::Rectangle<float> keptReach;
    /** Whether a kept quadrilateral of corners on whole pixels, or the outline of a line between whole
        pixels, may be written again columns away: the clip bounds the sums their edge tables round. */
    const bool wholeCornersMoveAcross, linesMoveAcross;
    /** The colour given last, as given and premultiplied, and the one given before it. */
    juce::PixelARGB colourGiven { 0, 0, 0, 0 }, colour { 0, 0, 0, 0 };
    juce::PixelARGB otherGiven { 0, 0, 0, 0 }, otherColour { 0, 0, 0, 0 };
    static constexpr int pointsPerRow = 16;
    /** fillEllipse's outline, flattened. */
    std::vector<juce::Point<float>> outline;

    /** A quadrilateral's shape up to a shift by whole rows (and columns, for corners on whole pixels):
        its corners less a whole row and column. Two alike give the same edge table, shifted by the rows
        and columns between them, where neither meets the clip's edges. */
    struct QuadrilateralShape
    {
        std::array<float, 4> x;
        std::array<double, 4> y;
        /** Alike to the bit: no corner is NaN, and a signed zero only misses a kept shape. */
        bool operator== (const QuadrilateralShape& o) const { return std::memcmp (this, &o, sizeof (o)) == 0; }
        /** Every bit of the corners over the low ones, which pick a slot. */
        uint64_t hash() const;
    };
    struct KeptQuadrilateral
    {
        QuadrilateralShape shape;
        bool kept = false;
        std::vector<Span> spans;
    };
    /** The last quadrilateral of each shape's slot: a crowded picture repeats a few shapes down and
        across its columns, which are then written without walking their edges again. A line's
        corners round to floats by where they lie, so that one slope gives a shape for each power of
        two its corners pass: with 512 slots, a picture of tens of thousands of lines walked the
        edges of two and a half times as many. */
    static constexpr size_t keptQuadrilaterals = 4096;
    std::vector<Span> spansMade;

    /** An ellipse on whole pixels up to a shift by whole pixels: its size and, along each axis, the
        power of two its box lies within, or where the box straddles one, its place. Within one such
        power every value its outline is worked out through is the same less the shift (a whole number
        of the floats' smallest steps there, four times over, so that even their sums round alike),
        and so is each point of its edge table, where the sums the table rounds are exact (see
        fillKeptEllipse). */
    struct EllipseShape
    {
        int w = 0, h = 0, along = 0, across = 0;
        bool operator== (const EllipseShape& o) const
        {
            return w == o.w && h == o.h && along == o.along && across == o.across;
        }
    };
    struct KeptEllipse
    {
        EllipseShape shape;
        bool kept = false, moves = false;
        std::vector<Span> spans;
    };
    /** A picture of joints or dots repeats a size or two, in a few dozen places about the powers of two. */
    static constexpr size_t keptEllipses = 1024;
    /** A band with its lines up to a shift by whole pixels: its places less its first corner's, the
        way it lies, and how each place rounds a line's outline about it (the exponent of the float
        it makes, and whether it is a power of two). Two alike write the same spans, shifted, where
        lines move across. */
    struct BandShape
    {
        /** Packed into words as they are worked out, so that the hash and the compares read them as
            they were written: in turn, the six places apart (16 bits each, as signed), the eight
            roundings (a byte each) and the way it lies. */
        std::array<uint64_t, 3> words;
        bool operator== (const BandShape& o) const
        {
            return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2])) == 0;
        }
        /** Its slot among keptBands. */
        size_t slot() const;
    };
    static BandShape bandShapeOf (const BandOfPixels& b);
    enum class BandReach
    {
        /** Held well: written afresh or from a band kept. */
        held,
        /** A pixel inside the clip: written only from a band kept. */
        inside,
        cut
    };
    BandReach reachOf (const BandOfPixels& b) const;
    bool keepsBand (juce::Colour band, juce::Colour line) const;
    void makeRoomForBands();
    /** The band and its lines written through their shapes; where their spans are logged, the first
        of the lines'. */
    uint32_t writeBandAfresh (juce::Colour band, juce::Colour line, const BandOfPixels& b);
    /** A band of the shape written from the one kept in its slot, or where none is and it is held
        well, afresh and kept there; false, nothing written, otherwise. */
    bool writeKeptBand (juce::Colour band, juce::Colour line, const BandOfPixels& b, const BandShape& shape,
                        size_t slot, bool held);
    /** Where a band's pixels lie among bandPairs: those in its band colour, then those in its lines'. */
    struct KeptBand
    {
        BandShape shape;
        bool kept = false;
        uint32_t first = 0, bandCount = 0, lineCount = 0;
    };
    /** A crowded picture draws tens of thousands of bands in a few thousand shapes. */
    static constexpr size_t keptBands = 4096;
    static constexpr size_t maxBandPairs = 1 << 18;
    /** A band's spans as it is written, before they are paired. */
    std::vector<Span> bandSpansMade;
    std::unique_ptr<KeptShapes> ownKept;
    KeptShapes& keptShapes;
    /** The edge table's points as they come, and sorted (kept, at their size, with the shapes). */
    std::vector<EdgePoint>&edgePoints, &sortedPoints;
    /** Where each row's points start among the sorted ones. */
    std::vector<size_t>& rowStarts;
    /** Where the points of each row and pixel start, for a shape of many points; each point's pixel,
        and each row's sum of levels. */
    std::vector<uint32_t>& pixelStarts;
    std::vector<uint32_t>& pointPlaces;
    std::vector<int>& rowLevels;
    /** fillByRows' rows from its first row on, each of pointsPerRow points at most (kept: a view's
        strokes down a tall picture take most of a megabyte, which a writer made for each path would
        have the system hand out afresh, page by page). */
    struct RowSlots
    {
        int count = 0;
        EdgeTableRows::PointInRow points[pointsPerRow];
    };
    std::vector<RowSlots>& rowSlots;
    /** While a band is being kept, where the filler's blends go instead of the pixels. */
    Filler::SpanLog writeLog {};

    /** The outlines of the lines last drawn, as corners less their ends, by the line's vector. */
    struct LineCorners
    {
        juce::Point<float> along;
        std::array<juce::Point<float>, 4> offsets;
        bool kept = false;
    };
    static constexpr size_t keptLineCorners = 64;
    std::array<LineCorners, keptLineCorners> lineCorners;
};

struct SolidShapeWriter::PendingBand
{
    BandOfPixels b;
    juce::Colour band, line;
    BandShape shape;
    size_t slot;
};

class SolidShapeWriter::KeptShapes
{
    friend class SolidShapeWriter;
    /** What the shapes were kept for: their spans lie in bytes along rows of this length. */
    int lineStride = -1;
    bool wholeCornersMoveAcross = false, linesMoveAcross = false;
    std::unique_ptr<std::array<KeptQuadrilateral, keptQuadrilaterals>> quadrilaterals;
    std::unique_ptr<std::array<KeptBand, keptBands>> bands;
    /** Kept bands' pixels, paired: a band's few dozen pixels are mostly single, each at a level of its
        own, and pairs laid out ahead blend with nothing tested between them. */
    std::vector<Filler::PixelPair> bandPairs;
    std::unique_ptr<std::array<KeptEllipse, keptEllipses>> ellipses;
    /** The edge table's buffers: a path of thousands of strokes grows them to a few megabytes, which
        a writer made for each path would grow again. */
    std::vector<EdgePoint> edgePoints, sortedPoints;
    std::vector<size_t> rowStarts;
    std::vector<uint32_t> pixelStarts, pointPlaces;
    std::vector<int> rowLevels;
    std::vector<RowSlots> rowSlots;
};

