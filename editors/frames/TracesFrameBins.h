#pragma once
// Every trace of uniform frames gathered in bins, kept across renders, so that a pixel column of many
// frames folds the bins it covers whole and reads only the frames at its two ends: a view of ten
// million frames then costs some hundred thousand reads, not ten million. Each bin is one piece of
// TracesColumnReduction's, so that a column comes to what reading its frames gives, to the last bit;
// every frame lies in exactly one bin.
//
// A bin that runs end in again and again is also kept as blocks of 16 frames, with whether its sums are
// exact: where every value and colour of a bin is a whole multiple of the unit of the smallest one, and
// all of them summed stay within a double's 53 bits of that unit, every sum of its frames comes out the
// same in any grouping, so that the part of the bin a column ends in folds its blocks and reads a few
// frames, to the same sums. Its extremes are the same too, but for the sign of a zero. The render that
// gathers the bins makes no blocks: a view drawn once would pay two passes over each bin for nothing.
//
// A bin is gathered when a run first reaches it, just before the run reads the part of it that it holds,
// which is then still in the cache: a render that gathered the bins first and then read the parts the
// columns end in would read those from memory twice.
//
// The bins hold data only: colours, shape and value range are applied when a column is drawn from
// them. Their owner forgets them whenever the frames may have changed, or, when it knows which frames
// were written in place, marks those stale: their bins alone are gathered again, when runs reach them.
#include "editors/frames/TracesColumnReduction.h"

#include <vector>

class TracesFrameBins
{
public:
    /** What bins are gathered from: the frames as getData handed them out and the columns read. */
    struct Source
    {
        const float* values = nullptr;
        int rowStride = 0, traceStride = 0, ringOnset = -1, ringSize = -1, ringOn = 0, frameCount = 0, traceCount = 0;
        int value = -1, colour = -1, thickness = -1;

        bool operator== (const Source& other) const;
    };

    static Source sourceOf (const TracesFrameData& frames, int value, int colour, int thickness);

    /** Bins beyond this many, over all traces, are not kept: the columns read their frames. */
    static constexpr size_t maxBins = 1 << 21;
    /** Frames a block holds, and blocks beyond this many over all traces are not kept. */
    static constexpr long long blockLength = 16;
    static constexpr size_t maxBlocks = 1 << 21;

    /** Takes the source's bins, to be gathered as runs reach them, unless they hold this source
        already; then the stale frames' bins are gathered again when reached. False when there would be
        too many bins to keep. */
    bool update (const TracesFrameData& frames, int value, int colour, int thickness);
    /** As update, but false without gathering the first time it is asked for a source the bins do not
        hold: a view that draws such frames once reads them, one that draws them again gathers them. */
    bool updateWhenAskedAgain (const TracesFrameData& frames, int value, int colour, int thickness);
    void forget()
    {
        gathered = false;
        asked = false;
    }
    /** Frames first .. last (at a frame index, not a row of the ring) were written in place: their
        bins are gathered again after the next update. */
    void markStale (int first, int last);
    bool holds (const Source& source) const { return gathered && source == from; }
    /** How many times the bins took a new source, for tests and benchmarks. */
    int getGatherCount() const { return gathers; }

    /** As TracesColumnReduction::reduce over the frames of the trace the bins hold, reading the frames
        of a bin not gathered yet. */
    bool reduce (int trace, const TracesTraceSamples& samples, long long first, double framesPerPixel,
                 TracesColumnReduction& out) const;
    /** The same for every trace at once (TracesColumnReduction::reduceTraces), out[j] for trace j,
        gathering the bins the run reaches; makes the blocks of a bin the second time a run ends in it,
        but not until an update after the one that took a new source. */
    bool reduceTraces (const std::vector<TracesTraceSamples>& traces, long long first, double framesPerPixel,
                       std::vector<TracesColumnReduction>& out);

private:
    /** Bins firstBin .. endBin - 1 of every trace, runs holding one run a trace. */
    void gatherBins (const std::vector<TracesTraceSamples>& traces, long long firstBin, long long endBin,
                     std::vector<TracesFrameRun>& runs);
    /** Every trace's blocks of a bin, and whether its sums are exact for every trace. */
    void makeBlocks (const std::vector<TracesTraceSamples>& traces, long long bin);
    /** Frames first .. end - 1 of a bin whose sums are exact for every trace, from its blocks where
        they are whole, added to pieces[j]. */
    void foldBlocks (const std::vector<TracesTraceSamples>& traces, long long first, long long end,
                     std::vector<TracesFrameRun>& pieces) const;

    /** Trace j's bin b at j * binCount + b. */
    std::vector<TracesFrameRun> bins;
    long long binCount = 0;
    /** Whether each bin holds its frames. */
    std::vector<bool> ready;
    /** Each bin's state, and the blocks of an exact one: trace j's k-th block of the bin at
        j * (the blocks a bin holds) + k, made when first used; none when there would be too many. */
    enum BlockState : char
    {
        untouched,
        touched,
        exactBlocks,
        inexact
    };
    std::vector<std::vector<TracesFrameRun>> blocks;
    std::vector<BlockState> blockStates;
    /** Whether the last update took a new source: its render, which gathers the bins, makes no blocks. */
    bool newSource = false;
    Source from;
    bool gathered = false;
    /** The source updateWhenAskedAgain was last asked for, when asked. */
    Source askedFor;
    bool asked = false;
    int gathers = 0;
    /** The stale frames, first above last for none. */
    int staleFirst = 1, staleLast = 0;
};
