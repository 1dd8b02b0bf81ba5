#include "editors/frames/TracesFrameBins.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace
{
constexpr long long binLength = TracesColumnReduction::pieceLength;
constexpr long long blockLength = TracesFrameBins::blockLength;
constexpr long long blocksPerBin = binLength / blockLength;
static_assert (binLength % blockLength == 0, "a bin holds whole blocks");

/** Whether the sums of some floats come out the same in any grouping (see the header), from the
    exponents of those that are not zero: a float's unit in the last place is 2^(max (e, 1) - 150) for
    its exponent field e, and it is below 2^(e - 126). The smallest and largest magnitudes, followed as
    bits without a branch, carry those exponents. They are followed four floats at a time, a lane
    each: every bin a moving view ends its columns in is looked through, some thousand a render. */
class ExactSums
{
public:
    /** The column's floats of frames first .. end - 1, stepping through its rows. A value that is not
        finite makes the sums inexact, unless `noneIfNotFinite` counts it as 0. */
    template <bool noneIfNotFinite>
    void include (const StridedSamples& column, long long first, long long end)
    {
        for (long long i = first; i < end;)
        {
            const long long row = column.isRing() ? (column.ringOnset + i) % column.ringSize : i;
            const long long length = column.isRing() ? std::min (end - i, (long long) column.ringSize - row) : end - i;
            const float* v = column.values + column.offsetOf (i);
            const std::ptrdiff_t s = column.stride;
            long long k = 0;
            for (; k + 4 <= length; k += 4, v += 4 * s)
                include<noneIfNotFinite> (Lanes { bitsOf (v[0]), bitsOf (v[s]), bitsOf (v[2 * s]), bitsOf (v[3 * s]) });
            for (; k < length; ++k, v += s)
                include<noneIfNotFinite> (Lanes { bitsOf (*v), 0u, 0u, 0u });
            i += length;
        }
    }

    /** count times the largest within 2^52 units of the smallest. */
    bool holds (long long count) const
    {
        std::uint32_t smallestLessOne = 0xffffffffu, largest = 0;
        for (int lane = 0; lane < 4; ++lane)
        {
            smallestLessOne = std::min (smallestLessOne, (std::uint32_t) smallestLanes[lane]);
            largest = std::max (largest, (std::uint32_t) largestLanes[lane]);
        }
        if (largest >= infinity)
            return false;
        if (largest == 0)
            return true;
        const int smallestExponent = std::max ((int) ((smallestLessOne + 1u) >> 23), 1);
        const int largestExponent = (int) (largest >> 23);
        int countBits = 0;
        while ((1LL << countBits) < count)
            ++countBits;
        return countBits + largestExponent - 126 <= smallestExponent - 150 + 52;
    }

private:
    using Lanes = std::uint32_t __attribute__ ((vector_size (16)));

    static std::uint32_t bitsOf (float v)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof bits);
        return bits;
    }

    /** a where the mask's lane is set, b elsewhere. */
    static Lanes pick (Lanes mask, Lanes a, Lanes b) { return (a & mask) | (b & ~mask); }

    // A lane of 0 bits, a float of 0, is neither the smallest nor the largest.
    template <bool noneIfNotFinite>
    void include (Lanes bits)
    {
        Lanes magnitude = bits & 0x7fffffffu;
        if (noneIfNotFinite)
            magnitude &= ~(Lanes) (magnitude >= infinity);
        // A zero wraps to the largest, so that it never counts as the smallest.
        const Lanes lessOne = magnitude - 1u;
        smallestLanes = pick ((Lanes) (lessOne < smallestLanes), lessOne, smallestLanes);
        largestLanes = pick ((Lanes) (magnitude > largestLanes), magnitude, largestLanes);
    }

    static constexpr std::uint32_t infinity = 0x7f800000u;
    Lanes smallestLanes = { 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu }, largestLanes = { 0u, 0u, 0u, 0u };
};
} // namespace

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
    newSource = false;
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
        for (long long b = first / binLength; first <= last && b <= last / binLength; ++b)
            ready[(size_t) b] = false;
    }
    else
    {
        from = source;
        binCount = count;
        bins.assign ((size_t) (binCount * frames.traceCount), {});
        const long long blockCount = (n + blockLength - 1) / blockLength;
        const bool withBlocks = blockCount * std::max (frames.traceCount, 0) <= (long long) maxBlocks;
        // Each bin's blocks are made when a moving view first needs them.
        blockStates.assign (withBlocks ? (size_t) binCount : 0, untouched);
        blocks.clear();
        blocks.resize (blockStates.size());
        ready.assign ((size_t) binCount, false);
        gathered = true;
        newSource = true;
        ++gathers;
    }
    staleFirst = 1;
    staleLast = 0;
    return true;
}

bool TracesFrameBins::updateWhenAskedAgain (const TracesFrameData& frames, int value, int colour, int thickness)
{
    const auto source = sourceOf (frames, value, colour, thickness);
    if (! holds (source) && ! (asked && askedFor == source))
    {
        asked = true;
        askedFor = source;
        return false;
    }
    return update (frames, value, colour, thickness);
}

void TracesFrameBins::gatherBins (const std::vector<TracesTraceSamples>& traces, long long firstBin, long long endBin,
                                  std::vector<TracesFrameRun>& runs)
{
    // Bin by bin, every trace from one pass over the bin's rows; their blocks are made again when used.
    const long long n = traces.front().values.size;
    for (long long b = firstBin; b < endBin; ++b)
    {
        ready[(size_t) b] = true;
        std::fill (runs.begin(), runs.end(), TracesFrameRun());
        TracesFrameRun::gatherTraces (traces, b * binLength, std::min ((b + 1) * binLength, n), runs.data());
        for (size_t j = 0; j < runs.size(); ++j)
            bins[j * (size_t) binCount + (size_t) b] = runs[j];
        if (! blockStates.empty())
            blockStates[(size_t) b] = untouched;
    }
}

void TracesFrameBins::makeBlocks (const std::vector<TracesTraceSamples>& traces, long long bin)
{
    const long long first = bin * binLength;
    const long long end = std::min ((bin + 1) * binLength, (long long) traces.front().values.size);
    bool exact = true;
    for (size_t j = 0; j < traces.size() && exact; ++j)
    {
        ExactSums values, colours;
        const auto& t = traces[j];
        values.include<false> (t.values, first, end);
        if (t.hasColours)
            colours.include<true> (t.colours, first, end);
        exact = values.holds (end - first) && colours.holds (end - first);
    }
    blockStates[(size_t) bin] = exact ? exactBlocks : inexact;
    // Only an exact bin's blocks are ever folded.
    if (! exact)
        return;
    auto& made = blocks[(size_t) bin];
    made.assign ((size_t) blocksPerBin * traces.size(), {});
    std::vector<TracesFrameRun> runs (traces.size());
    for (long long k = 0; first + k * blockLength < end; ++k)
    {
        std::fill (runs.begin(), runs.end(), TracesFrameRun());
        const long long from = first + k * blockLength;
        TracesFrameRun::gatherTraces (traces, from, std::min (from + blockLength, end), runs.data());
        for (size_t j = 0; j < runs.size(); ++j)
            made[j * (size_t) blocksPerBin + (size_t) k] = runs[j];
    }
}

void TracesFrameBins::foldBlocks (const std::vector<TracesTraceSamples>& traces, long long first, long long end,
                                  std::vector<TracesFrameRun>& pieces) const
{
    const long long firstWhole = (first + blockLength - 1) / blockLength, endWhole = end / blockLength;
    if (firstWhole >= endWhole)
    {
        TracesFrameRun::gatherTraces (traces, first, end, pieces.data());
        return;
    }
    TracesFrameRun::gatherTraces (traces, first, firstWhole * blockLength, pieces.data());
    // A run never leaves its bin.
    const auto& made = blocks[(size_t) (first / binLength)];
    const long long binFirstBlock = first / binLength * blocksPerBin;
    for (size_t j = 0; j < traces.size(); ++j)
        for (long long k = firstWhole; k < endWhole; ++k)
            pieces[j].add (made[j * (size_t) blocksPerBin + (size_t) (k - binFirstBlock)]);
    TracesFrameRun::gatherTraces (traces, endWhole * blockLength, end, pieces.data());
}

bool TracesFrameBins::reduceTraces (const std::vector<TracesTraceSamples>& traces, long long first,
                                    double framesPerPixel, std::vector<TracesColumnReduction>& out)
{
    out.assign (traces.size(), {});
    if (traces.empty())
        return false;
    const long long count = TracesColumnReduction::runLength (traces.front().values.size, first, framesPerPixel);
    if (count <= 0)
        return false;

    // The pieces of TracesColumnReduction::reduce: a bin where the run covers it whole, else the part
    // of it the run holds, from its blocks where the bin's sums are exact for every trace.
    const size_t n = traces.size();
    std::vector<TracesFrameRun> runs (n), pieces (n);
    // The bins the run reaches, gathered first where they are not yet: the parts of them it reads
    // again are then still in the cache.
    for (long long b = first / binLength, last = std::min ((first + count - 1) / binLength, binCount - 1); b <= last;)
    {
        long long end = b;
        while (end <= last && ! ready[(size_t) end])
            ++end;
        if (end > b)
            gatherBins (traces, b, end, pieces);
        b = end + 1;
    }
    for (long long at = first, end = first + count; at < end;)
    {
        const long long bin = at / binLength, to = std::min ((bin + 1) * binLength, end);
        if (at == bin * binLength && to == (bin + 1) * binLength && bin < binCount)
        {
            for (size_t j = 0; j < n; ++j)
                runs[j].add (bins[j * (size_t) binCount + (size_t) bin]);
        }
        else
        {
            // A bin's blocks are made the second time a run ends in it, though not in the render that
            // gathers the bins: a view that draws once reads its frames, one that moves folds them.
            auto* state = bin < (long long) blockStates.size() ? &blockStates[(size_t) bin] : nullptr;
            if (state != nullptr && *state == touched && ! newSource)
                makeBlocks (traces, bin);
            else if (state != nullptr && *state == untouched)
                *state = touched;
            std::fill (pieces.begin(), pieces.end(), TracesFrameRun());
            if (state != nullptr && *state == exactBlocks)
                foldBlocks (traces, at, to, pieces);
            else
                TracesFrameRun::gatherTraces (traces, at, to, pieces.data());
            for (size_t j = 0; j < n; ++j)
                runs[j].add (pieces[j]);
        }
        at = to;
    }
    for (size_t j = 0; j < n; ++j)
        out[j] = TracesColumnReduction::of (runs[j], traces[j].values[first]);
    return true;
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
        if (at == bin * binLength && to == (bin + 1) * binLength && bin < binCount && ready[(size_t) bin])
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
