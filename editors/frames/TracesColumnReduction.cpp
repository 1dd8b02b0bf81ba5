#include "editors/frames/TracesColumnReduction.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
 #include <immintrin.h>
#endif

namespace
{
/** A trace's columns over rows that follow each other, `stride` floats apart. */
struct TraceRows
{
    const float *values, *colours, *thicknesses;
    std::ptrdiff_t stride;
};

/** Frames k .. length - 1 of one trace added to run, frame by frame. */
template <bool withColours, bool withThicknesses>
void gatherFrames (const TraceRows& rows, long long k, long long length, TracesFrameRun& run)
{
    for (; k < length; ++k)
    {
        const std::ptrdiff_t offset = k * rows.stride;
        const double value = rows.values[offset];
        const double width = withThicknesses ? finiteOrNone (rows.thicknesses[offset]) : 0.0;
        run.high = std::max (value + width / 2.0, run.high);
        run.low = std::min (value - width / 2.0, run.low);
        run.values += value;
        run.colours += withColours ? finiteOrNone (rows.colours[offset]) : 0.0;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
/** Four frames a step, the same run as gatherFrames gives but for the sign of a zero extreme: the edges
    of every fourth frame followed in one lane of a register, max and min taking the lanes as std::max
    and std::min take their arguments; the sums still add frame after frame. A colour or a thickness
    less itself is 0 only where it is finite: a compare makes the mask that drops the others. Returns
    the frames it gathered, a multiple of 4. */
template <bool withColours, bool withThicknesses>
__attribute__ ((target ("avx2"))) long long gatherFours (const TraceRows& rows, long long length, TracesFrameRun& run)
{
    const auto zero = _mm_setzero_ps();
    const auto halfOf = _mm256_set1_pd (0.5);
    auto high = _mm256_set1_pd (run.high), low = _mm256_set1_pd (run.low);
    double values = run.values, colours = run.colours;
    const std::ptrdiff_t s = rows.stride;
    long long k = 0;
    for (; k + 4 <= length; k += 4)
    {
        const std::ptrdiff_t offset = k * s;
        // The rows come from memory faster asked for ahead than as the loads meet them.
        _mm_prefetch (reinterpret_cast<const char*> (rows.values + offset + 64 * s), _MM_HINT_T0);
        const float* v = rows.values + offset;
        const auto value = _mm256_cvtps_pd (_mm_setr_ps (v[0], v[s], v[2 * s], v[3 * s]));
        auto widths = zero;
        if (withThicknesses)
        {
            const float* w = rows.thicknesses + offset;
            widths = _mm_setr_ps (w[0], w[s], w[2 * s], w[3 * s]);
            widths = _mm_and_ps (widths, _mm_cmpeq_ps (_mm_sub_ps (widths, widths), zero));
        }
        const auto half = _mm256_mul_pd (_mm256_cvtps_pd (widths), halfOf);
        high = _mm256_max_pd (high, _mm256_add_pd (value, half));
        low = _mm256_min_pd (low, _mm256_sub_pd (value, half));
        // Each sum written out lane by lane: through one helper for both, the compiler pairs them in a
        // register and takes longer.
        const auto v01 = _mm256_castpd256_pd128 (value), v23 = _mm256_extractf128_pd (value, 1);
        values += _mm_cvtsd_f64 (v01);
        values += _mm_cvtsd_f64 (_mm_unpackhi_pd (v01, v01));
        values += _mm_cvtsd_f64 (v23);
        values += _mm_cvtsd_f64 (_mm_unpackhi_pd (v23, v23));
        if (withColours)
        {
            const float* c = rows.colours + offset;
            auto shades = _mm_setr_ps (c[0], c[s], c[2 * s], c[3 * s]);
            shades = _mm_and_ps (shades, _mm_cmpeq_ps (_mm_sub_ps (shades, shades), zero));
            const auto colour = _mm256_cvtps_pd (shades);
            const auto c01 = _mm256_castpd256_pd128 (colour), c23 = _mm256_extractf128_pd (colour, 1);
            colours += _mm_cvtsd_f64 (c01);
            colours += _mm_cvtsd_f64 (_mm_unpackhi_pd (c01, c01));
            colours += _mm_cvtsd_f64 (c23);
            colours += _mm_cvtsd_f64 (_mm_unpackhi_pd (c23, c23));
        }
    }
    const auto high2 = _mm_max_pd (_mm256_castpd256_pd128 (high), _mm256_extractf128_pd (high, 1));
    const auto low2 = _mm_min_pd (_mm256_castpd256_pd128 (low), _mm256_extractf128_pd (low, 1));
    run.high = std::max (_mm_cvtsd_f64 (_mm_unpackhi_pd (high2, high2)), _mm_cvtsd_f64 (high2));
    run.low = std::min (_mm_cvtsd_f64 (_mm_unpackhi_pd (low2, low2)), _mm_cvtsd_f64 (low2));
    run.values = values;
    run.colours = colours;
    return k;
}

// Checked once: the build targets processors without 256-bit registers too.
const bool hasWideVectors = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();
#endif

// gatherTraces for frames with or without colours and thicknesses, which every trace has alike. An
// edge is NaN only where its value is (a thickness read is finite), so the edges are followed as plain
// extremes, a NaN value marked (4) in marks[j], and made NaN at the end where one was, or where they
// were NaN before: what following them with lower and higher gives. A NaN value makes the trace's sum
// NaN, so the values are looked through for one only where the sum is.
//
// Trace by trace over the rows, each followed in locals: a trace's sums still run frame by frame, and
// the rows of a piece (256 frames at most) stay in the cache from one trace to the next.
template <bool withColours, bool withThicknesses>
void gatherRows (const std::vector<TracesTraceSamples>& traces, long long first, long long end, TracesFrameRun* runs,
                 int* marks)
{
    const auto& ring = traces.front().values;
    for (long long i = first; i < end;)
    {
        const long long row = ring.isRing() ? (ring.ringOnset + i) % ring.ringSize : i;
        const long long length = ring.isRing() ? std::min (end - i, (long long) ring.ringSize - row) : end - i;
        const std::ptrdiff_t at = ring.offsetOf (i), stride = ring.stride;
        for (size_t j = 0; j < traces.size(); ++j)
        {
            const TraceRows rows { traces[j].values.values + at,
                                   withColours ? traces[j].colours.values + at : nullptr,
                                   withThicknesses ? traces[j].thicknesses.values + at : nullptr, stride };
            auto run = runs[j];
            long long k = 0;
#if defined(__x86_64__) && defined(__GNUC__)
            if (hasWideVectors)
                k = gatherFours<withColours, withThicknesses> (rows, length, run);
#endif
            gatherFrames<withColours, withThicknesses> (rows, k, length, run);
            // A NaN value leaves the sum NaN: only then are the values looked through for one.
            const bool settled = (marks[j] & 4) != 0 || (marks[j] & 3) == 3;
            if (std::isnan (run.values) && ! settled)
                for (k = 0; k < length; ++k)
                    if (std::isnan (rows.values[k * stride]))
                    {
                        marks[j] |= 4;
                        break;
                    }
            runs[j] = run;
        }
        i += length;
    }
}
} // namespace

//==================================================================================================
// Runs.

TracesFrameRun::TracesFrameRun()
    : low (std::numeric_limits<double>::infinity()), high (-std::numeric_limits<double>::infinity())
{
}

void TracesFrameRun::gather (const TracesTraceSamples& samples, long long first, long long end)
{
    // The three columns of one trace share the frames' ring: runs of frames whose rows follow each
    // other (a ring wraps once) are read by stepping through the rows.
    const auto& ring = samples.values;
    for (long long i = first; i < end;)
    {
        const long long row = ring.isRing() ? (ring.ringOnset + i) % ring.ringSize : i;
        const long long length = ring.isRing() ? std::min (end - i, (long long) ring.ringSize - row) : end - i;
        const float* v = samples.values.values + samples.values.offsetOf (i);
        const float* c = samples.hasColours ? samples.colours.values + samples.colours.offsetOf (i) : nullptr;
        const float* w = samples.hasThicknesses ? samples.thicknesses.values + samples.thicknesses.offsetOf (i) : nullptr;
        const std::ptrdiff_t vs = ring.stride, cs = samples.colours.stride, ws = samples.thicknesses.stride;
        for (long long k = 0; k < length; ++k)
        {
            const double value = v[k * vs];
            const double width = w != nullptr ? finiteOrNone (w[k * ws]) : 0.0;
            high = higher (value + width / 2.0, high);
            low = lower (value - width / 2.0, low);
            values += value;
            colours += c != nullptr ? finiteOrNone (c[k * cs]) : 0.0;
        }
        i += length;
    }
    count += std::max (end - first, 0LL);
}

void TracesFrameRun::gatherTraces (const std::vector<TracesTraceSamples>& traces, long long first, long long end,
                                   TracesFrameRun* runs)
{
    if (traces.empty() || end <= first)
        return;
    // The rows as gather steps through them; a row's columns of every trace lie together. Each trace's
    // NaN marks: 1 its lowest edge NaN before, 2 its highest, 4 a value NaN among the rows.
    const size_t n = traces.size();
    int few[64];
    std::vector<int> many;
    int* marks = n <= std::size (few) ? few : (many.resize (n), many.data());
    for (size_t j = 0; j < n; ++j)
        marks[j] = (std::isnan (runs[j].low) ? 1 : 0) | (std::isnan (runs[j].high) ? 2 : 0);
    const bool withColours = traces.front().hasColours, withThicknesses = traces.front().hasThicknesses;
    if (withColours && withThicknesses)
        gatherRows<true, true> (traces, first, end, runs, marks);
    else if (withColours)
        gatherRows<true, false> (traces, first, end, runs, marks);
    else if (withThicknesses)
        gatherRows<false, true> (traces, first, end, runs, marks);
    else
        gatherRows<false, false> (traces, first, end, runs, marks);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (size_t j = 0; j < n; ++j)
    {
        runs[j].low = (marks[j] & 5) != 0 ? nan : runs[j].low;
        runs[j].high = (marks[j] & 6) != 0 ? nan : runs[j].high;
        runs[j].count += end - first;
    }
}

//==================================================================================================
// Columns.

bool TracesColumnReduction::isFinite() const
{
    return std::isfinite (min) && std::isfinite (max) && std::isfinite (mean);
}

long long TracesColumnReduction::runLength (long long size, long long first, double framesPerPixel)
{
    if (! (framesPerPixel > 0.0) || first < 0 || first >= size)
        return 0;
    const long long wanted = (long long) std::min (framesPerPixel, (double) size);
    return std::max (std::min (wanted, size - first), 0LL);
}

TracesColumnReduction TracesColumnReduction::of (const TracesFrameRun& run, double seed)
{
    TracesColumnReduction r;
    r.min = TracesFrameRun::lower (run.low, seed);
    r.max = TracesFrameRun::higher (run.high, seed);
    r.mean = run.values / (double) run.count;
    r.meanColour = run.colours / (double) run.count;
    return r;
}

bool TracesColumnReduction::reduce (const TracesTraceSamples& samples, long long first, double framesPerPixel,
                                    TracesColumnReduction& out)
{
    out = {};
    const long long count = runLength (samples.values.size, first, framesPerPixel);
    if (count <= 0)
        return false;

    TracesFrameRun run;
    for (long long from = first, end = first + count; from < end;)
    {
        const long long to = std::min ((from / pieceLength + 1) * pieceLength, end);
        TracesFrameRun piece;
        piece.gather (samples, from, to);
        run.add (piece);
        from = to;
    }
    out = of (run, samples.values[first]);
    return true;
}

bool TracesColumnReduction::reduceTraces (const std::vector<TracesTraceSamples>& traces, long long first,
                                          double framesPerPixel, std::vector<TracesColumnReduction>& out)
{
    out.assign (traces.size(), {});
    if (traces.empty())
        return false;
    const long long count = runLength (traces.front().values.size, first, framesPerPixel);
    if (count <= 0)
        return false;

    // The pieces of reduce, each trace's in its order.
    std::vector<TracesFrameRun> runs (traces.size()), pieces (traces.size());
    for (long long at = first, end = first + count; at < end;)
    {
        const long long to = std::min ((at / pieceLength + 1) * pieceLength, end);
        std::fill (pieces.begin(), pieces.end(), TracesFrameRun());
        TracesFrameRun::gatherTraces (traces, at, to, pieces.data());
        for (size_t j = 0; j < runs.size(); ++j)
            runs[j].add (pieces[j]);
        at = to;
    }
    for (size_t j = 0; j < runs.size(); ++j)
        out[j] = of (runs[j], traces[j].values[first]);
    return true;
}
