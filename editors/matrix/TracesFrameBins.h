#pragma once
// The first trace of uniform frames gathered in bins, kept across renders, so that a pixel column of
// many frames folds the bins it covers whole and reads only the frames at its two ends: a view of ten
// million frames then costs some hundred thousand reads, not ten million. Each bin is one piece of
// TracesColumnReduction's, so that a column comes to what reading its frames gives, to the last bit;
// every frame lies in exactly one bin.
//
// The bins hold data only: colours, shape and value range are applied when a column is drawn from
// them. Their owner forgets them whenever the frames may have changed.
#include "editors/matrix/TracesColumnReduction.h"

#include <vector>

class TracesFrameBins
{
public:
    /** What bins are gathered from: the frames as getData handed them out and the columns read. */
    struct Source
    {
        const float* values = nullptr;
        int rowStride = 0, traceStride = 0, ringOnset = -1, ringSize = -1, ringOn = 0, frameCount = 0;
        int value = -1, colour = -1, thickness = -1;

        bool operator== (const Source& other) const;
    };

    static Source sourceOf (const TracesFrameData& frames, int value, int colour, int thickness);

    /** Gathers the first trace into bins, unless they hold this source already. */
    void update (const TracesFrameData& frames, int value, int colour, int thickness);
    void forget() { gathered = false; }
    bool holds (const Source& source) const { return gathered && source == from; }
    /** How many times bins were gathered, for tests and benchmarks. */
    int getGatherCount() const { return gathers; }

    /** As TracesColumnReduction::reduce over the frames the bins hold. */
    bool reduce (const TracesTraceSamples& samples, long long first, double framesPerPixel,
                 TracesColumnReduction& out) const;

private:
    std::vector<TracesFrameRun> bins;
    Source from;
    bool gathered = false;
    int gathers = 0;
};
