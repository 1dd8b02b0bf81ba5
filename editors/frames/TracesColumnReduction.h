#pragma once
// One pixel column of the traces view over uniform frames, when two frames or more fall into it: each
// trace of a run of frames reduced to the lowest band edge (its value less half its thickness),
// the highest (value plus half), the mean value and the mean colour value.
//
// The run is (int) framesPerPixel frames from `first`, cut at the data's end. The lowest and highest
// edges start from the value of the first frame; the means divide by the frames read. A NaN or an
// infinite value in the run leaves a result that is not finite, which the view does not draw. A missing
// colour or thickness column reads as 0, and so does a colour or thickness that is not finite.
//
// A run is gathered in pieces that end where the bins of TracesFrameBins end, and the pieces' sums
// are added in order, so that a column read directly and one folded from the bins come to the same
// means, to the last bit.
#include "editors/frames/TracesFrameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

/** What a run of frames gathers: its lowest and highest band edges (NaN once any edge is), the sums
    of its values and colours, and how many frames it holds. */
struct TracesFrameRun
{
    double low, high, values = 0.0, colours = 0.0;
    long long count = 0;

    TracesFrameRun();
    /** Frames first .. end - 1, summed in one piece. */
    void gather (const TracesTraceSamples& samples, long long first, long long end);
    /** The same for every trace at once, into runs[j] for trace j: the rows read from memory once,
        each trace summed in the order gather sums it. The traces share one ring and have the same
        columns. */
    static void gatherTraces (const std::vector<TracesTraceSamples>& traces, long long first, long long end,
                              TracesFrameRun* runs);
    // Inline: a walk over frames with times calls these for every frame of a run's ends and every bin
    // it folds.
    /** One frame more, its colour and thickness as read. */
    void include (double value, double thickness, double colour)
    {
        const double w = finiteOrNone (thickness);
        high = higher (value + w / 2.0, high);
        low = lower (value - w / 2.0, low);
        values += value;
        colours += finiteOrNone (colour);
        ++count;
    }
    /** A run that follows this one, added on. */
    void add (const TracesFrameRun& later)
    {
        low = lower (later.low, low);
        high = higher (later.high, high);
        values += later.values;
        colours += later.colours;
        count += later.count;
    }

    /** The lower and the higher of an edge and the run's: a NaN stays once it is there, so a NaN
        anywhere in the run shows in the result. */
    static double lower (double edge, double current)
    {
        return std::isnan (edge) || std::isnan (current) ? std::numeric_limits<double>::quiet_NaN()
                                                          : std::min (edge, current);
    }
    static double higher (double edge, double current)
    {
        return std::isnan (edge) || std::isnan (current) ? std::numeric_limits<double>::quiet_NaN()
                                                          : std::max (edge, current);
    }
};

struct TracesColumnReduction
{
    double min = 0.0, max = 0.0, mean = 0.0, meanColour = 0.0;

    /** Frames a piece of a run holds at most, bins start at its multiples. */
    static constexpr long long pieceLength = 256;

    bool isFinite() const;

    /** How many frames the run from `first` holds: 0 when it holds none (framesPerPixel below 1, or
        first outside the frames). */
    static long long runLength (long long size, long long first, double framesPerPixel);

    /** The run from `first` gathered, its first frame's value `seed`. */
    static TracesColumnReduction of (const TracesFrameRun& run, double seed);

    /** False, and all four 0, when the run holds no frame. */
    static bool reduce (const TracesTraceSamples& samples, long long first, double framesPerPixel,
                        TracesColumnReduction& out);

    /** As reduce for every trace at once, into out[j]. */
    static bool reduceTraces (const std::vector<TracesTraceSamples>& traces, long long first, double framesPerPixel,
                              std::vector<TracesColumnReduction>& out);
};
