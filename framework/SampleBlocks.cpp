#include "framework/SampleBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr float resetMin = std::numeric_limits<float>::infinity();
constexpr float resetMax = -std::numeric_limits<float>::infinity();

// Four lanes' extremes and sums as one run's: lane 0 first, each later one replacing an extreme only
// when strictly beyond it.
SampleBlocks::Summary summaryOfLanes (const float* mn, const float* mx, const double* s)
{
    SampleBlocks::Summary run { mn[0], mx[0], 0.0, true };
    for (int k = 1; k < 4; ++k)
    {
        run.min = mn[k] < run.min ? mn[k] : run.min;
        run.max = mx[k] > run.max ? mx[k] : run.max;
    }
    run.squares = (s[0] + s[1]) + (s[2] + s[3]);
    run.finite = std::isfinite (run.squares);
    return run;
}

// A later value replaces an extreme only when strictly beyond it.
void foldInto (SampleBlocks::Summary& into, const SampleBlocks::Summary& later)
{
    into.min = later.min < into.min ? later.min : into.min;
    into.max = later.max > into.max ? later.max : into.max;
    into.squares += later.squares;
    into.finite = into.finite && later.finite;
}

template <typename Read>
SampleBlocks::Summary readRun (long long from, long long to, Read&& read)
{
    // Four lanes, so that neither the extremes nor the squares wait on each other; a sample that is
    // not finite makes its lane's sum so.
    float mn[4] = { resetMin, resetMin, resetMin, resetMin }, mx[4] = { resetMax, resetMax, resetMax, resetMax };
    double s[4] = { 0.0, 0.0, 0.0, 0.0 };
    long long i = from;
    for (; i + 4 <= to; i += 4)
        for (int k = 0; k < 4; ++k)
        {
            const float v = read (i + k);
            mn[k] = v < mn[k] ? v : mn[k];
            mx[k] = v > mx[k] ? v : mx[k];
            s[k] += (double) v * v;
        }
    for (; i < to; ++i)
    {
        const float v = read (i);
        mn[0] = v < mn[0] ? v : mn[0];
        mx[0] = v > mx[0] ? v : mx[0];
        s[0] += (double) v * v;
    }
    return summaryOfLanes (mn, mx, s);
}

#if defined(__SSE2__)
// Four lanes of extremes and sums, and a tail of fewer than four values, as one run's: the lanes
// folded across the register (a lane holds no NaN, so only a 0 and a -0 may trade places), then the
// tail.
template <typename Tail>
SampleBlocks::Summary summaryOfVectors (__m128 mn, __m128 mx, __m128d low, __m128d high, long long tail, Tail&& at)
{
    mn = _mm_min_ps (mn, _mm_movehl_ps (mn, mn));
    mn = _mm_min_ss (mn, _mm_shuffle_ps (mn, mn, 1));
    mx = _mm_max_ps (mx, _mm_movehl_ps (mx, mx));
    mx = _mm_max_ss (mx, _mm_shuffle_ps (mx, mx, 1));
    const __m128d sum = _mm_add_pd (low, high);
    SampleBlocks::Summary run { _mm_cvtss_f32 (mn), _mm_cvtss_f32 (mx),
                                _mm_cvtsd_f64 (_mm_add_sd (sum, _mm_unpackhi_pd (sum, sum))), true };
    for (long long i = 0; i < tail; ++i)
    {
        const auto [vMin, vMax, squares] = at (i);
        run.min = vMin < run.min ? vMin : run.min;
        run.max = vMax > run.max ? vMax : run.max;
        run.squares += squares;
    }
    run.finite = std::isfinite (run.squares);
    return run;
}

// readRun over adjacent samples, its four lanes those of a vector.
SampleBlocks::Summary readAdjacent (const float* p, long long n)
{
    __m128 mn = _mm_set1_ps (resetMin), mx = _mm_set1_ps (resetMax);
    __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
    long long i = 0;
    for (; i + 4 <= n; i += 4)
    {
        // A lane's minimum is kept unless the sample is below it, as readRun keeps it (a NaN too).
        const __m128 v = _mm_loadu_ps (p + i);
        mn = _mm_min_ps (v, mn);
        mx = _mm_max_ps (v, mx);
        const __m128d a = _mm_cvtps_pd (v), b = _mm_cvtps_pd (_mm_movehl_ps (v, v));
        low = _mm_add_pd (low, _mm_mul_pd (a, a));
        high = _mm_add_pd (high, _mm_mul_pd (b, b));
    }
    const float* tail = p + i;
    return summaryOfVectors (mn, mx, low, high, n - i, [tail] (long long k)
    {
        const float v = tail[k];
        return std::tuple<float, float, double> { v, v, (double) v * v };
    });
}
#endif
} // namespace

double SampleBlocks::sumBound (long long n)
{
    // A sum of n non-negative terms in any order lies within (n - 1) u / (1 - (n - 1) u) of the exact
    // sum (u = 2^-53); two such sums within about twice that of each other. A little more for the
    // products that apply the bound.
    const double u = std::ldexp (1.0, -53);
    const double gamma = (double) (n + 1) * u / (1.0 - (double) (n + 1) * u);
    return 2.0 * gamma + 4.0 * u;
}

void SampleBlocks::reset (int channels, int sampleCount)
{
    valid = false;
    samples = sampleCount;
    channelCount = channels;
    blockCount = (sampleCount + (long long) blockSize - 1) / blockSize;
    const size_t total = (size_t) channels * (size_t) blockCount;
    mins.assign (total, resetMin);
    maxs.assign (total, resetMax);
    sums.assign (total, 0.0);
}

void SampleBlocks::forget()
{
    valid = false;
    samples = channelCount = 0;
    blockCount = 0;
    mins = {};
    maxs = {};
    sums = {};
}

void SampleBlocks::store (size_t k, const Summary& s)
{
    mins[k] = s.min;
    maxs[k] = s.max;
    // A block with a sample that is not finite keeps a sum that is not either, squares or none.
    sums[k] = s.finite ? s.squares : std::numeric_limits<double>::quiet_NaN();
}

void SampleBlocks::take (int channel, long long block, const Summary& run)
{
    const size_t k = at (channel, block);
    Summary s { mins[k], maxs[k], sums[k], std::isfinite (sums[k]) };
    foldInto (s, run);
    store (k, s);
}

void SampleBlocks::refresh (int channel, const StridedSamples& values, long long firstBlock, long long lastBlock)
{
    firstBlock = std::max (firstBlock, 0LL);
    lastBlock = std::min (lastBlock, blockCount - 1);
    for (long long b = firstBlock; b <= lastBlock; ++b)
        store (at (channel, b), read (values, b * blockSize, std::min ((b + 1) * blockSize, (long long) samples)));
}

SampleBlocks::Summary SampleBlocks::read (const StridedSamples& values, long long from, long long to)
{
    if (values.isRing())
        return readRun (from, to, [&values] (long long i) { return values[i]; });
    const float* p = values.values;
    const std::ptrdiff_t stride = values.stride;
#if defined(__SSE2__)
    if (stride == 1)
        return readAdjacent (p + from, std::max (to - from, 0LL));
#endif
    return readRun (from, to, [p, stride] (long long i) { return p[i * stride]; });
}

void SampleBlocks::prefetchAround (const StridedSamples& values, long long at)
{
    if (values.isRing() || values.stride != 1 || at < 0 || at >= values.size)
        return;
    // The block's cache lines of 64 bytes, four at most.
    const long long first = at / blockSize * blockSize;
    for (long long line = first; line < first + blockSize && line < values.size; line += 16)
        __builtin_prefetch (values.values + line);
}

SampleBlocks::Summary SampleBlocks::foldBlocks (int channel, long long first, long long end) const
{
    // Four lanes of blocks, as readRun reads samples; on vector lanes where the processor has them.
    const float* mn = mins.data() + at (channel, first);
    const float* mx = maxs.data() + at (channel, first);
    const double* s = sums.data() + at (channel, first);
    const long long n = end - first;
    long long i = 0;
#if defined(__SSE2__)
    __m128 vMin = _mm_set1_ps (resetMin), vMax = _mm_set1_ps (resetMax);
    __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
    for (; i + 4 <= n; i += 4)
    {
        vMin = _mm_min_ps (_mm_loadu_ps (mn + i), vMin);
        vMax = _mm_max_ps (_mm_loadu_ps (mx + i), vMax);
        low = _mm_add_pd (low, _mm_loadu_pd (s + i));
        high = _mm_add_pd (high, _mm_loadu_pd (s + i + 2));
    }
    return summaryOfVectors (vMin, vMax, low, high, n - i, [mn, mx, s, i] (long long k)
    {
        return std::tuple<float, float, double> { mn[i + k], mx[i + k], s[i + k] };
    });
#else
    float laneMin[4] = { resetMin, resetMin, resetMin, resetMin }, laneMax[4] = { resetMax, resetMax, resetMax, resetMax };
    double laneSum[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
        {
            laneMin[k] = mn[i + k] < laneMin[k] ? mn[i + k] : laneMin[k];
            laneMax[k] = mx[i + k] > laneMax[k] ? mx[i + k] : laneMax[k];
            laneSum[k] += s[i + k];
        }
    for (; i < n; ++i)
    {
        laneMin[0] = mn[i] < laneMin[0] ? mn[i] : laneMin[0];
        laneMax[0] = mx[i] > laneMax[0] ? mx[i] : laneMax[0];
        laneSum[0] += s[i];
    }
    return summaryOfLanes (laneMin, laneMax, laneSum);
#endif
}

SampleBlocks::Summary SampleBlocks::summarise (int channel, const StridedSamples& values, long long from,
                                               long long to) const
{
    const long long firstWhole = (from + blockSize - 1) / blockSize, endWhole = to / blockSize;
    if (firstWhole >= endWhole)
        return read (values, from, to);

    auto s = read (values, from, firstWhole * blockSize);
    foldInto (s, foldBlocks (channel, firstWhole, endWhole));
    foldInto (s, read (values, endWhole * blockSize, to));
    return s;
}
