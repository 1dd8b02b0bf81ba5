#pragma once
// Which source (a frame, a matrix column) each pixel column along the domain shows when the sources
// outnumber the pixels, and which groups of bins each one-pixel line across the frame shows when the
// bins outnumber the pixels: worked out once per paint, as a list that the painter then walks.
//
// The pixel walk: a position starts at `start` and grows by `perPixel` at each pixel from
// `firstPixel` on; the position rounded half up (truncated after adding 0.5) names the source, or,
// with Rounding::lastInSpan, the source before it, the last one inside the pixel's span. The walk
// ends after `lastPixel`, or once the position rounds to `count` or beyond (after listing the source
// before it, with lastInSpan). Sources outside 0 .. count - 1 are passed over; pixels outside
// 0 .. extent - 1 are walked but not listed, and a start far before the view is jumped over in one
// step, so the list never outgrows the view.
#include <vector>

class FramePixelWalk
{
public:
    enum class Rounding
    {
        nearest,    // the source the position rounds to
        lastInSpan  // the one before it
    };

    struct Sampling
    {
        int firstPixel = 0, lastPixel = 0;
        /** The view's pixels along the domain. */
        int extent = 0;
        double start = 0.0;
        double perPixel = 1.0;
        int count = 0;
        Rounding rounding = Rounding::nearest;
        /** The position is accumulated as a float. */
        bool singlePrecision = false;
    };

    struct Column
    {
        int pixel;
        int source;
    };

    /** The sampling of count frames from start, perPixel frames a pixel, over the pixels
        firstPixel..lastPixel of a view extent pixels long; rounding and precision as by default. */
    static Sampling span (int firstPixel, int lastPixel, int extent, double start, double perPixel, int count)
    {
        Sampling sampling;
        sampling.firstPixel = firstPixel;
        sampling.lastPixel = lastPixel;
        sampling.extent = extent;
        sampling.start = start;
        sampling.perPixel = perPixel;
        sampling.count = count;
        return sampling;
    }

    static std::vector<Column> sampledColumns (const Sampling& sampling);

    /** How many bins one line shows when `pixelsPerBin` (at most 1) pixels show a bin: the inverse
        rounded half up, at least 1. */
    static int groupSize (double pixelsPerBin);

    struct BinGroup
    {
        /** 0 for the line at the edge of the lowest bins, counting away from it. */
        int line;
        int first;
        int count;
    };

    /** Groups of `size` bins from `low` on while their first bin lies below `high`, each cut at
        `limit` (the bins there are), one per line for at most `lines` lines. */
    static std::vector<BinGroup> binGroups (int low, int high, int limit, int lines, int size);

    /** Bins `low` .. `high` - 1 (cut at `limit`) by the line they start in, where bin k starts
        (k - origin) * linesPerBin lines from the edge of the lowest bins (linesPerBin at most 1):
        the lines follow the value bounds however many bins a line holds, and lines outside
        0 .. lines - 1 show none. */
    static std::vector<BinGroup> binLines (double origin, double linesPerBin, int low, int high, int limit, int lines);

    FramePixelWalk() = delete;
};
