/*
 * Keeps the first trace's frames reduced in bins of a fixed length, so that a long run is put
 * together from whole bins and just its ends are read frame by frame. update gathers the bins
 * again when the frames' layout or the chosen columns have changed. reduce does not check this
 * itself, so update must come first, with the same frames and columns.
 */
#include "editors/matrix/TracesFrameBins.h"

#include <algorithm>
#include <tuple>

namespace
{
constexpr long long binLength = TracesColumnReduction::pieceLength;
}

bool TracesFrameBins::Source::operator== (const Source& o) const
{
    return std::tie (values, rowStride, traceStride, ringOnset, ringSize, ringOn, frameCount, value, colour, thickness)
           == std::tie (o.values, o.rowStride, o.traceStride, o.ringOnset, o.ringSize, o.ringOn, o.frameCount, o.value,
                        o.colour, o.thickness);
}

TracesFrameBins::Source TracesFrameBins::sourceOf (const TracesFrameData& frames, int value, int colour, int thickness)
{
    return { frames.values, frames.rowStride, frames.traceStride, frames.ringOnset, frames.ringSize,
             frames.ringOn,  frames.frameCount, value, colour, thickness };
}

void TracesFrameBins::update (const TracesFrameData& frames, int value, int colour, int thickness)
{
    const auto source = sourceOf (frames, value, colour, thickness);
    if (holds (source))
        return;
    const auto samples = frames.traceSamples (0, value, colour, thickness);
    const long long n = frames.frameCount;
    // Rounding up adds a bin for the frames left over; the limit at n keeps that last bin from
    // reading past the data.
    bins.assign ((size_t) ((n + binLength - 1) / binLength), {});
    for (size_t b = 0; b < bins.size(); ++b)
        bins[b].gather (samples, (long long) b * binLength, std::min ((long long) (b + 1) * binLength, n));
    from = source;
    gathered = true;
    ++gathers;
}

bool TracesFrameBins::reduce (const TracesTraceSamples& samples, long long first, double framesPerPixel,
                              TracesColumnReduction& out) const
{
    out = {};
    const long long count = TracesColumnReduction::runLength (samples.values.size, first, framesPerPixel);
    if (count <= 0)
        return false;

    // The pieces of TracesColumnReduction::reduce: a bin where the run covers it whole, else its frames.
    TracesFrameRun run;
    // With bins of 4 frames, a run of frames 3 to 9 adds frame 3, the bin of 4 to 7, then frames 8
    // and 9.
    for (long long at = first, end = first + count; at < end;)
    {
        const long long bin = at / binLength, to = std::min ((bin + 1) * binLength, end);
        if (at == bin * binLength && to == (bin + 1) * binLength && (size_t) bin < bins.size())
        {
            run.add (bins[(size_t) bin]);
        }
        else
        {
            TracesFrameRun piece;
            piece.gather (samples, at, to);
            run.add (piece);
        }
        at = to;
    }
    out = TracesColumnReduction::of (run, samples.values[first]);
    return true;
}
