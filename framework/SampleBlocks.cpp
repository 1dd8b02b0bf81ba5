#include "framework/SampleBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float resetMin = std::numeric_limits<float>::infinity();
constexpr float resetMax = -std::numeric_limits<float>::infinity();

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
    finites.assign (total, 1);
}

void SampleBlocks::forget()
{
    valid = false;
    samples = channelCount = 0;
    blockCount = 0;
    mins = {};
    maxs = {};
    sums = {};
    finites = {};
}

void SampleBlocks::take (int channel, long long block, const Summary& run)
{
    const size_t k = at (channel, block);
    Summary s { mins[k], maxs[k], sums[k], finites[k] != 0 };
    foldInto (s, run);
    mins[k] = s.min;
    maxs[k] = s.max;
    sums[k] = s.squares;
    finites[k] = s.finite ? 1 : 0;
}

void SampleBlocks::refresh (int channel, const StridedSamples& values, long long firstBlock, long long lastBlock)
{
    firstBlock = std::max (firstBlock, 0LL);
    lastBlock = std::min (lastBlock, blockCount - 1);
    for (long long b = firstBlock; b <= lastBlock; ++b)
    {
        const auto s = read (values, b * blockSize, std::min ((b + 1) * blockSize, (long long) samples));
        const size_t k = at (channel, b);
        mins[k] = s.min;
        maxs[k] = s.max;
        sums[k] = s.squares;
        finites[k] = s.finite ? 1 : 0;
    }
}

SampleBlocks::Summary SampleBlocks::read (const StridedSamples& values, long long from, long long to)
{
    if (values.isRing())
        return readRun (from, to, [&values] (long long i) { return values[i]; });
    const float* p = values.values;
    const std::ptrdiff_t stride = values.stride;
    return readRun (from, to, [p, stride] (long long i) { return p[i * stride]; });
}

SampleBlocks::Summary SampleBlocks::summarise (int channel, const StridedSamples& values, long long from,
                                               long long to) const
{
    const long long firstWhole = (from + blockSize - 1) / blockSize, endWhole = to / blockSize;
    if (firstWhole >= endWhole)
        return read (values, from, to);

    auto s = read (values, from, firstWhole * blockSize);
    for (long long b = firstWhole; b < endWhole; ++b)
    {
        const size_t k = at (channel, b);
        foldInto (s, { mins[k], maxs[k], sums[k], finites[k] != 0 });
    }
    foldInto (s, read (values, endWhole * blockSize, to));
    return s;
}
