#include "editors/frames/TracesFrameBins.h"

#include <algorithm>
#include <tuple>

namespace
{
constexpr long long binLength = TracesColumnReduction::pieceLength;
}

bool TracesFrameBins::Source::operator== (const Source& o) const
{
    return std::tie (values, rowStride, traceStride, ringOnset, ringSize, ringOn, frameCount, traceCount, value, colour,
                     thickness)
           == std::tie (o.values, o.rowStride, o.traceStride, o.ringOnset, o.ringSize, o.ringOn, o.frameCount,
                        o.traceCount, o.value, o.colour, o.thickness);
}

TracesFrameBins::Source TracesFrameBins::sourceOf (const TracesFrameData& frames, int value, int colour, int thickness)
{
    return { frames.values,     frames.rowStride,  frames.traceStride, frames.ringOnset, frames.ringSize, frames.ringOn,
             frames.frameCount, frames.traceCount, value,              colour,           thickness };
}

void TracesFrameBins::markStale (int first, int last)
{
    if (staleFirst > staleLast)
    {
        staleFirst = first;
        staleLast = last;
        return;
    }
    staleFirst = std::min (staleFirst, first);
    staleLast = std::max (staleLast, last);
}

bool TracesFrameBins::update (const TracesFrameData& frames, int value, int colour, int thickness)
{
    const auto source = sourceOf (frames, value, colour, thickness);
    const long long n = frames.frameCount, count = (n + binLength - 1) / binLength;
    if (count * std::max (frames.traceCount, 0) > (long long) maxBins)
    {
        gathered = false;
        return false;
    }
    if (holds (source))
    {
        const long long first = std::max (staleFirst, 0), last = std::min ((long long) staleLast, n - 1);
        if (first <= last)
            gatherBins (frames, first / binLength, last / binLength + 1);
    }
    else
    {
        from = source;
        binCount = count;
        bins.assign ((size_t) (binCount * frames.traceCount), {});
        gatherBins (frames, 0, binCount);
        gathered = true;
        ++gathers;
    }
    staleFirst = 1;
    staleLast = 0;
    return true;
}

void TracesFrameBins::gatherBins (const TracesFrameData& frames, long long firstBin, long long endBin)
{
    // Bin by bin, every trace from one pass over the bin's rows.
    const long long n = frames.frameCount;
    std::vector<TracesTraceSamples> traces;
    for (int j = 0; j < frames.traceCount; ++j)
        traces.push_back (frames.traceSamples (j, from.value, from.colour, from.thickness));
    std::vector<TracesFrameRun> runs (traces.size());
    for (long long b = firstBin; b < endBin; ++b)
    {
        std::fill (runs.begin(), runs.end(), TracesFrameRun());
        TracesFrameRun::gatherTraces (traces, b * binLength, std::min ((b + 1) * binLength, n), runs.data());
        for (size_t j = 0; j < runs.size(); ++j)
            bins[j * (size_t) binCount + (size_t) b] = runs[j];
    }
}

bool TracesFrameBins::reduceTraces (const std::vector<TracesTraceSamples>& traces, long long first, double framesPerPixel,
                                    std::vector<TracesColumnReduction>& out) const
{
    return TracesColumnReduction::reduceTraces (traces, first, framesPerPixel, bins.data(), binCount, out);
}

bool TracesFrameBins::reduce (int trace, const TracesTraceSamples& samples, long long first, double framesPerPixel,
                              TracesColumnReduction& out) const
{
    out = {};
    const long long count = TracesColumnReduction::runLength (samples.values.size, first, framesPerPixel);
    if (count <= 0)
        return false;

    // The pieces of TracesColumnReduction::reduce: a bin where the run covers it whole, else its frames.
    const auto* traceBins = bins.data() + (size_t) trace * (size_t) binCount;
    TracesFrameRun run;
    for (long long at = first, end = first + count; at < end;)
    {
        const long long bin = at / binLength, to = std::min ((bin + 1) * binLength, end);
        if (at == bin * binLength && to == (bin + 1) * binLength && bin < binCount)
        {
            run.add (traceBins[bin]);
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
