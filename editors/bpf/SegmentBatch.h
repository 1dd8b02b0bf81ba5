#pragma once
// The segments of one function's line drawing, gathered and filled at once in the current colour: JUCE
// fills a path through an edge table over the whole clip, so one fill of every segment costs far less
// than a stroke each. Each segment is cut to what the view can draw (ClippedPainting's area).
//
// Points in time order give segments that cross the view about once in all. Out of order, each segment
// may cross the whole view, and JUCE takes seconds to fill a path of a hundred thousand of them. So
// once the segments cross the view more than `crossingBudget` times over, the batch is reduced: each
// pixel column along the domain axis fills the pixels that its segments' strokes reach across it, run
// by run, so that the gaps between strokes stay open as the path shows them, and a crowded column that
// the strokes cover whole costs a few steps a segment. The reduced picture differs from the path's
// only at the strokes' edges, which it fills whole rather than anti-aliased. Below the budget the path
// is filled as gathered.
//
// Given the picture the Graphics draws into, untransformed and clipped to a rectangle, the batch is
// written straight into its pixels (SolidShapeWriter): the same bytes the Graphics fill gives, at a
// fraction of the cost for a path of thousands of strokes across a band.
//
// The storage of one batch is kept for the next, so a render's batches allocate nothing once the first
// has grown: a large block allocated and freed at every render costs the heap its trims.
#include "framework/SolidShapeWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

class SegmentBatch
{
public:
    /** How many times over the segments may cross the view before the batch is reduced. */
    static constexpr double crossingBudget = 64.0;

    /** Starts gathering segments to fill into g; the domain axis runs along y when vertical. Given
        picture, g is a fresh Graphics on it, with no transform and no clip but a rectangle. */
    void begin (const juce::Graphics& g, bool vertical, juce::Image* picture = nullptr);

    /** A segment between two pixel points, of a stroke's thickness. */
    void add (juce::Point<int> a, juce::Point<int> b, float thickness);

    /** Fills what was gathered in the colour, which g is given too. */
    void fill (juce::Graphics& g, juce::Colour colour);

    /** Whether the batch has been reduced to spans of columns. */
    bool isReduced() const { return reduced; }

    /** Whether strokes of this thickness that lie between the pixel points a and b (the corners of
        their bounding box) would add no pixel to what the batch fills: only once it is reduced, where
        what the strokes reach in each column is known. Conservative: false may still mean nothing
        would be added. */
    bool covers (juce::Point<int> a, juce::Point<int> b, float thickness) const;

    /** Whether every pixel that covers asks of the same box lies within the area (in g's
        coordinates): then coversPixels of the area answering true tells that covers would too. */
    bool asksWithin (juce::Point<int> a, juce::Point<int> b, float thickness, juce::Rectangle<int> area) const;

    /** Whether every pixel of the area (in g's coordinates) that lies in the view is one the batch
        fills whole: only once it is reduced. Filled in an opaque colour, such a pixel ends in that
        colour whatever was drawn on it before the fill. */
    bool coversPixels (juce::Rectangle<int> area) const;

    /** coversPixels of the area, and in around whether coversPixels of the area a pixel larger all round
        would say so too (false where the area is not covered): the ring around it asked alone. */
    bool coversPixelsAround (juce::Rectangle<int> area, bool& around) const;

    /** A box that covers said the batch covers, for addWithinCovered: where it lies across the domain
        axis, and the pixels the strokes within it reach there, from the clip's corner. */
    struct CoveredBox
    {
        int low, high, first, last;
        float thickness;
        /** Whether first and last are the box's own, not held near the view's edges. */
        bool rowsExact;
    };
    CoveredBox coveredBox (juce::Point<int> low, juce::Point<int> high, float thickness) const;

    /** Whether addWithinCovered passes, with nothing worked out, every segment whose end further along
        the domain axis lies on the box's rows strictly inside it (or whose ends share a column). */
    bool passesFarInside (const CoveredBox& box) const { return reduced && box.thickness == areaThickness; }

    /** Adds a segment whose stroke lies within a covered box, but for where the rounding at either end
        of a stroke of even thickness takes it a pixel past the box: only then is the segment worked
        out, as add would; otherwise it would add no pixel. Before the batch is reduced, add. */
    void addWithinCovered (juce::Point<int> a, juce::Point<int> b, const CoveredBox& box);

private:
    struct Segment
    {
        juce::Line<float> line;
        float thickness;
    };

    /** The pixels across the domain axis that strokes reach in each column along it (those within the
        view: nothing outside it is filled or asked for), kept as a row of bits across the columns for
        each pixel. A stroke crosses each pixel row over an interval of columns, which is tested whole
        before its columns are worked out: once the columns are covered, a segment costs a few steps a
        row, however far it reaches. */
    class ColumnSpans
    {
    public:
        void reset (int columns, int pixels);
        /** A stroke from (d1, q1) to (d2, q2) (along the domain axis, then across it, in pixels from
            the clip's corner), half as thick as given across it. */
        void add (double d1, double q1, double d2, double q2, double halfThickness);
        /** Whether the stroke (as add takes it) reaches, in the column of either of its ends, a pixel
            outside first..last: only there can the rounding of its values take it past its ends'. */
        static bool endsReachPast (double d1, double q1, double d2, double q2, double halfThickness, int first,
                                   int last);
        /** endsReachPast of a stroke from d1 to a whole pixel d2 > d1 whose values q1, q2 lie within
            the rows whose edges give first and last: only the far end's column can then reach past. */
        static bool farEndReachesPast (double d1, double q1, double d2, double q2, double halfThickness, int first,
                                       int last)
        {
            // Where the far end's value comes out as it is, the column lies within the ends' values.
            const double slope = (q2 - q1) / (d2 - d1);
            if (q1 + slope * (d2 - d1) == q2)
                return false;
            int low = 0, high = 0;
            pixelsWithin (d1, q1, d2, q2, slope, halfThickness, (int) d2 - 1, (int) d2 - 1, low, high);
            return low < first || high > last;
        }
        /** Whether each column from..to holds the pixels first..last (within the view). */
        bool covers (int from, int to, int first, int last) const;
        /** Where covers of the box from..to, first..last (within the view) is true: whether the pixels
            around it hold too (those of the view), as covers of the box a pixel larger would say. */
        bool holdsRing (int from, int to, int first, int last) const;
        /** Calls fill(pixel, first, last) for each run of columns from first to last that hold the
            pixel, row after row: every pixel is filled once, in whatever order. */
        template <typename Fill>
        void forEachRun (Fill&& fill) const
        {
            for (int p = 0; p < pixels; ++p)
            {
                const auto* row = bits.data() + (size_t) p * (size_t) words;
                int start = -1;
                for (int w = 0; w < words; ++w)
                {
                    // The bits past the last column are set: a run ends there.
                    Word word = row[w];
                    if (w == words - 1 && columns % wordBits != 0)
                        word &= ~bitsFrom (columns % wordBits);
                    // Each run's ends found a word at a time, the next set bit, then the next clear one.
                    for (int b = 0;;)
                    {
                        const Word ahead = (start < 0 ? word : ~word) & bitsFrom (b);
                        if (ahead == 0)
                            break;
                        b = __builtin_ctzll (ahead);
                        if (start < 0)
                            start = w * wordBits + b;
                        else
                        {
                            fill (p, start, w * wordBits + b - 1);
                            start = -1;
                        }
                    }
                }
                if (start >= 0)
                    fill (p, start, columns - 1);
            }
        }

    private:
        using Word = uint64_t;
        static constexpr int wordBits = 64;

        bool holds (int pixel, int column) const
        {
            return ((bits[(size_t) pixel * (size_t) words + (size_t) (column / wordBits)] >> (column % wordBits)) & 1) != 0;
        }
        /** The bits of a word from low up, and up to high. */
        static Word bitsFrom (int low) { return ~Word (0) << low; }
        static Word bitsTo (int high) { return ~Word (0) >> (wordBits - 1 - high); }
        /** Whether the bits from..to of the words are all set. */
        static bool allSet (const Word* words, int from, int to);
        void pixelsWithin (int from, int to, int& low, int& high) const;
        static void pixelsWithin (double d1, double q1, double d2, double q2, double slope, double halfThickness,
                                  int from, int to, int& low, int& high);

        int columns = 0, pixels = 0, words = 1, fullWords = 1;
        /** Each pixel's row of bits, a bit a column (and set past the last column). */
        std::vector<Word> bits;
        /** For each pixel, a bit for each word of its row that is all set: a test across many columns
            passes over those words at once. */
        std::vector<Word> full;
        /** A bit for each pixel that some column does not hold yet. */
        std::vector<Word> incomplete;
        /** For each pixel, columns heldLow..heldHigh that all hold it (none where low > high): the
            longest such run seen as the row grew, all of them once it is complete. Strokes out of order seldom reach the view's first
            and last columns, so rows stay incomplete there while the columns between fill; a box
            within the run is answered for the row by two comparisons rather than its words. */
        std::vector<int> heldLow, heldHigh;
        /** Keeps heldLow..heldHigh of the pixel the longest run of held columns around first..last. */
        void widenHeld (int pixel, const Word* row, int first, int last);
        /** What covers found before, to answer a box alike at once. Bits are only ever set: a box found
            covered stays covered, and a pixel found missing tells while its bit stays clear. A crowded
            band's bins ask boxes much alike, most within one found covered, or holding the one pixel past
            the outermost strokes found missing. */
        mutable int coveredFrom = 0, coveredTo = -1, coveredFirst = 0, coveredLast = -1;
        mutable int missingPixel = -1, missingColumn = 0;
        /** Remembers the pixel's first column from..to that does not hold it, in a row that has one. */
        void rememberMissing (int pixel, int from, int to) const;
        /** Keeps a box found covered in place of the one kept when it is the larger. */
        void keepCovered (int from, int to, int first, int last) const;
        double d1 = 0.0, q1 = 0.0, d2 = 0.0, q2 = 0.0, slope = 0.0, halfThickness = 0.0;
    };

    void reduce();
    /** The segment cut to what the view can draw, as a stroke's line goes through floats; false where
        nothing of it is left. */
    bool cut (juce::Point<int> a, juce::Point<int> b, float thickness, juce::Line<float>& line);
    /** What addWithinCovered works out of a segment once cut: the far end's column alone where
        farColumnOnly (its ends' values within the box's own rows), or both ends' columns. */
    void addCut (const juce::Line<float>& line, const CoveredBox& box, bool farColumnOnly);
    /** The pixels across the domain axis, from the clip's corner, that covers asks of a box (held
        within a few pixels of the view). */
    void rowsOfBox (juce::Point<float> p, juce::Point<float> q, float thickness, int& first, int& last) const;
    static double heldNear (double x, int count);
    /** The pixels covers asks of a box, along the domain axis then across it from the clip's corner
        (x along), within the view; empty where it asks none. */
    juce::Rectangle<int> pixelsOfBox (juce::Point<int> a, juce::Point<int> b, float thickness) const;
    void addToSpans (juce::Point<float> a, juce::Point<float> b, float thickness);
    float along (juce::Point<float> p) const { return vertical ? p.y : p.x; }
    float across (juce::Point<float> p) const { return vertical ? p.x : p.y; }

    const juce::Graphics* graphics = nullptr;
    juce::Image* picture = nullptr;
    /** What the writer into the picture keeps from one batch to the next. */
    SolidShapeWriter::KeptShapes kept;
    bool vertical = false, reduced = false;
    juce::Rectangle<int> clip;
    juce::Rectangle<double> area;
    float areaThickness = -1.0f;
    double crossedPixels = 0.0;
    std::vector<Segment> segments;
    juce::Path path;
    ColumnSpans spans;
};
