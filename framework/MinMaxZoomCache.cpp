#include "framework/MinMaxZoomCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

// Named, not anonymous: the cache's member templates capture it.
namespace MinMaxZoomCacheRuns
{
// The extremes and the sum of squares of a run's finite samples, and how many were not finite. The
// fast pass is the plain loop: a NaN fails its comparisons, and one that is not finite shows as an
// infinite extreme or sum. Only then is the run read again with each sample checked.
struct Extremes
{
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();
    double squares = 0.0;
    int skipped = 0;

    template <bool withSquares>
    void take (float v)
    {
        min = v < min ? v : min;
        max = v > max ? v : max;
        if constexpr (withSquares)
            squares += (double) v * v;
    }

    // An infinite sample is an extreme no finite one makes; a NaN leaves the extremes alone but not
    // the sum.
    bool metNonFinite (bool withSquares) const
    {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return min == -inf || max == inf || (withSquares && ! std::isfinite (squares));
    }

    void takeFinite (float v)
    {
        if (! std::isfinite (v))
        {
            ++skipped;
            return;
        }
        take<true> (v);
    }

    /** What a run of n samples answers: NaN for each when none was finite. */
    void answer (int n, bool means, double* outMin, double* outMax, double* outMean) const
    {
        if (! (min <= max))
        {
            *outMin = *outMax = *outMean = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        *outMin = min;
        *outMax = max;
        *outMean = means ? std::sqrt (squares / (n - skipped)) : 0.0;
    }
};
} // namespace MinMaxZoomCacheRuns

namespace
{
constexpr float resetMin = std::numeric_limits<float>::max();
constexpr float resetMax = -std::numeric_limits<float>::max();

// A bin count from a product taken in double; too large a level is an allocation that fails.
int binCountFrom (double product)
{
    if (! (product < (double) std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    return (int) product;
}

void zeros (double* min, double* max, double* mean)
{
    *min = 0.0;
    *max = 0.0;
    *mean = 0.0;
}

void noFiniteSample (double* min, double* max, double* mean)
{
    *min = *max = *mean = std::numeric_limits<double>::quiet_NaN();
}

using MinMaxZoomCacheRuns::Extremes;

template <typename Take>
void forEachSample (const StridedSamples& s, int start, int end, Take&& take)
{
    if (s.isRing())
    {
        for (int i = start; i < end; ++i)
            take (s[i]);
        return;
    }
    const float* p = s.values + (std::ptrdiff_t) start * s.stride;
    for (int i = start; i < end; ++i, p += s.stride)
        take (*p);
}

// A fold of bins [first, last): a bin without a finite sample (NaN extremes and mean) is passed over;
// a reset bin adds nothing to the extremes and 0 to the mean.
struct Fold
{
    float min = resetMin, max = resetMax;
    double meanSum = 0.0;
    long long emptyBins = 0;

    bool hasSamples() const { return min <= max; }
};

Fold foldBins (const std::vector<float>& mins, const std::vector<float>& maxs, const std::vector<float>& means,
               size_t base, long long first, long long last)
{
    Fold f;
    for (long long i = first; i < last; ++i)
    {
        const size_t at = base + (size_t) i;
        f.min = mins[at] < f.min ? mins[at] : f.min;
        f.max = maxs[at] > f.max ? maxs[at] : f.max;
        if (std::isnan (means[at]))
            ++f.emptyBins;
        else
            f.meanSum += means[at];
    }
    return f;
}
} // namespace

MinMaxZoomCache::MinMaxZoomCache (Arithmetic a) : arithmetic (a) {}

void MinMaxZoomCache::forgetLevels()
{
    for (auto& size : binSizes)
        size = 1.0;
    smallestBinSize = 1.0;
    levels = 0;
    plannedExtent = -1;
}

double MinMaxZoomCache::reachOf (int sampleCount, double lastIndex)
{
    return juce::jmax ((double) sampleCount, std::isfinite (lastIndex) ? std::trunc (lastIndex) : 0.0);
}

//==================================================================================================
// Rebuilding.

bool MinMaxZoomCache::prepare (int extent, double lastIndex, int sampleCount, int channelCount, bool means)
{
    ++builds;
    forgetLevels();
    cachedSampleCount = sampleCount;
    cachedChannels = juce::jmin (channelCount, maxChannels);
    if (extent <= 0)
        return false;

    const double reach = reachOf (sampleCount, lastIndex);
    plannedExtent = extent;
    plannedReach = reach;
    plannedMeans = means;
    const double ratio = arithmetic.ratioInFloat ? (double) ((float) reach / (float) extent) : reach / extent;
    binSizes[0] = ratio;

    const bool noLevels = arithmetic.levelsAtRatioOne ? ratio < 1.0 : ratio <= 1.0;
    if (cachedChannels == 0 || noLevels || ! std::isfinite (ratio))
    {
        binSizes[0] = 1.0;
        return false;
    }

    plan (ratio);
    if (! growLevels (extent, cachedChannels))
        return false;
    resetBins();
    return sampleCount > 0;
}

void MinMaxZoomCache::build (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels,
                             bool means)
{
    blocks.forget();
    if (! prepare (extent, lastIndex, sampleCount, (int) channels.size(), means))
        return;
    if (! arithmetic.keepsBlocks || sampleCount < SampleBlocks::fewestSamplesKept)
    {
        for (int c = 0; c < cachedChannels; ++c)
            fill (c, channels[(size_t) c], means);
        return;
    }

    blocks.reset (cachedChannels, sampleCount);
    blocksHaveSquares = means;
    for (int c = 0; c < cachedChannels; ++c)
    {
        if (means)
            fillFinestKeepingBlocks<true> (c, channels[(size_t) c]);
        else
            fillFinestKeepingBlocks<false> (c, channels[(size_t) c]);
        foldEveryCoarseLevel (c);
    }
    // The finest bins hold every sample: so do the blocks.
    blocks.complete();
}

bool MinMaxZoomCache::buildForWidth (int extent, double lastIndex, int sampleCount,
                                     const std::vector<StridedSamples>& channels, bool means)
{
    if (! blocks.isValidFor (sampleCount, juce::jmin ((int) channels.size(), maxChannels)) || (means && ! blocksHaveSquares))
        return false;
    if (prepare (extent, lastIndex, sampleCount, (int) channels.size(), means))
        for (int c = 0; c < cachedChannels; ++c)
        {
            fillFinestFromBlocks (c, channels[(size_t) c], means);
            foldEveryCoarseLevel (c);
        }
    return true;
}

void MinMaxZoomCache::plan (double ratio)
{
    const int e = (int) ((std::log (ratio) / 0.6931471805599453 - 6.0 + 0.5) * 0.25);
    const int m = (int) std::ldexp (1.0, juce::jlimit (-1, 30, e));
    decimation = juce::jmax (2, m);

    smallestBinSize = ratio;
    levels = 1;
    while (binSizes[levels - 1] > finestBinLimit && levels < maxLevels)
    {
        const double previous = binSizes[levels - 1];
        binSizes[levels] = arithmetic.binSizesInFloat ? (double) ((float) previous / (float) decimation)
                                                      : previous / decimation;
        smallestBinSize = binSizes[levels];
        ++levels;
    }
}

bool MinMaxZoomCache::growLevels (int extent, int channels)
{
    // A new channel count lays every level out anew.
    if (channels != storageChannels)
    {
        for (auto& level : bins)
            level = Level();
        storageChannels = channels;
    }

    const double d = decimation;
    for (int k = 0; k < levels; ++k)
    {
        try
        {
            // Bins past the data's end would stay empty: a domain far wider than the data asks for no
            // more bins than cover its samples.
            const double covering = std::ceil ((double) cachedSampleCount / binSizes[k]) + 1.0;
            const int wanted = k == 0 ? extent : binCountFrom (std::min (std::pow (d, k) * extent, covering));
            auto& level = bins[k];
            if (level.count < wanted)
            {
                const size_t total = (size_t) wanted * (size_t) channels;
                level.min.resize (total);
                level.max.resize (total);
                level.mean.resize (total);
                level.count = wanted;
            }
        }
        catch (const std::exception&)
        {
            // Fewer levels rather than none: the finer columns are read directly.
            auto& level = bins[k];
            level = Level();
            levels = k;
            if (levels == 0)
            {
                forgetLevels();
                return false;
            }
            smallestBinSize = binSizes[k - 1];
            for (int j = k; j < maxLevels; ++j)
                binSizes[j] = 1.0;
            break;
        }
    }
    return true;
}

void MinMaxZoomCache::resetBins()
{
    for (int k = 0; k < levels; ++k)
    {
        auto& level = bins[k];
        std::fill (level.min.begin(), level.min.end(), resetMin);
        std::fill (level.max.begin(), level.max.end(), resetMax);
        std::fill (level.mean.begin(), level.mean.end(), 0.0f);
    }
}

void MinMaxZoomCache::fill (int channel, const StridedSamples& samples, bool means)
{
    fillFinest (channel, samples, means, 0, (long long) bins[levels - 1].count - 1);
    foldEveryCoarseLevel (channel);
}

void MinMaxZoomCache::foldEveryCoarseLevel (int channel)
{
    for (int m = 0; m < levels - 1; ++m)
        foldCoarse (channel, m, 0, (long long) bins[m].count - 1);
}

long long MinMaxZoomCache::finestEdge (long long j) const
{
    // Finest bin j holds the samples from ceil (j * fineSize) up to the next bin's first: integer
    // edges, so that every sample lies in exactly one bin however fractional the size, and the first
    // sample at or past an edge, as a pixel column starts at the first sample whose time reaches it.
    // The last bin takes what rounding leaves past the others, and a bin of more samples than an int
    // counts reads to the data's end.
    const double e = std::ceil ((double) j * binSizes[levels - 1]);
    return e < (double) cachedSampleCount && j < bins[levels - 1].count ? (long long) e : (long long) cachedSampleCount;
}

long long MinMaxZoomCache::finestBinOf (long long sample) const
{
    const long long count = bins[levels - 1].count;
    const double estimate = std::floor ((double) sample / binSizes[levels - 1]);
    long long j = (long long) juce::jlimit (0.0, (double) (count - 1), estimate);
    while (j > 0 && finestEdge (j) > sample)
        --j;
    while (j + 1 < count && finestEdge (j + 1) <= sample)
        ++j;
    return j;
}

void MinMaxZoomCache::storeFinest (long long bin, int channel, double min, double max, double mean)
{
    auto& fine = bins[levels - 1];
    const size_t at = (size_t) channel * (size_t) fine.count + (size_t) bin;
    fine.min[at] = (float) min;
    fine.max[at] = (float) max;
    fine.mean[at] = (float) mean;
}

void MinMaxZoomCache::fillFinest (int channel, const StridedSamples& samples, bool means, long long firstBin,
                                  long long lastBin)
{
    for (long long j = firstBin; j <= lastBin; ++j)
    {
        const long long from = finestEdge (j), to = finestEdge (j + 1);
        if (from >= cachedSampleCount)
            break;
        double mn, mx, me;
        readDirect (samples, (int) from, (int) (to - from), means, &mn, &mx, &me);
        storeFinest (j, channel, mn, mx, me);
    }
}

template <bool withSquares>
void MinMaxZoomCache::fillFinestKeepingBlocks (int channel, const StridedSamples& samples)
{
    // One pass: each bin's squares summed in order, as readDirect sums them, and beside them each
    // block's, the bin's pieces split at the blocks' edges.
    constexpr long long size = SampleBlocks::blockSize;
    const long long count = bins[levels - 1].count;
    for (long long j = 0; j < count; ++j)
    {
        const long long from = finestEdge (j), to = finestEdge (j + 1);
        if (from >= cachedSampleCount)
            break;
        Extremes bin;
        double binSquares = 0.0;
        for (long long a = from; a < to;)
        {
            const long long block = a / size, b = std::min (to, (block + 1) * size);
            Extremes run;
            forEachSample (samples, (int) a, (int) b, [&] (float v)
            {
                run.take<withSquares> (v);
                if constexpr (withSquares)
                    binSquares += (double) v * v;
            });
            bin.min = run.min < bin.min ? run.min : bin.min;
            bin.max = run.max > bin.max ? run.max : bin.max;
            blocks.take (channel, block, { run.min, run.max, run.squares, ! run.metNonFinite (withSquares) });
            a = b;
        }
        bin.squares = binSquares;

        double mn, mx, me;
        if (to <= from || bin.metNonFinite (withSquares))
            readDirect (samples, (int) from, (int) (to - from), withSquares, &mn, &mx, &me);
        else
            bin.answer ((int) (to - from), withSquares, &mn, &mx, &me);
        storeFinest (j, channel, mn, mx, me);
    }
}

void MinMaxZoomCache::fillFinestFromBlocks (int channel, const StridedSamples& samples, bool means)
{
    // A long signal's bins lie far apart in memory: the samples at the ends of the bins a few ahead
    // are asked for while this one is read, rather than waited for one after the other.
    constexpr long long ahead = 8;
    const long long count = bins[levels - 1].count;
    for (long long j = 0; j < count; ++j)
    {
        const long long from = finestEdge (j), to = finestEdge (j + 1);
        if (from >= cachedSampleCount)
            break;
        if (j + ahead < count)
            SampleBlocks::prefetchAround (samples, finestEdge (j + ahead));
        const int n = (int) (to - from);
        const auto s = blocks.summarise (channel, samples, from, to);
        double mn, mx, me;
        bool exact = n > 0 && s.finite;
        if (exact)
        {
            Extremes e;
            e.min = s.min;
            e.max = s.max;
            e.squares = s.squares;
            e.answer (n, means, &mn, &mx, &me);
            if (means && s.min <= s.max)
            {
                // The mean readDirect gives, when every sum within the rounding bound gives it (the
                // mean grows with the sum); otherwise the bin's samples are read in order.
                const double bound = SampleBlocks::sumBound (n);
                const float low = (float) std::sqrt (s.squares * (1.0 - bound) / n);
                const float high = (float) std::sqrt (s.squares * (1.0 + bound) / n);
                exact = low == high;
                me = low;
            }
        }
        if (! exact)
            readDirect (samples, (int) from, n, means, &mn, &mx, &me);
        storeFinest (j, channel, mn, mx, me);
    }
}

long long MinMaxZoomCache::finestBinsPerBin (int level) const
{
    long long span = 1;
    for (int k = level; k < levels - 1 && span < bins[levels - 1].count; ++k)
        span *= decimation;
    return span;
}

void MinMaxZoomCache::foldCoarse (int channel, int level, long long firstBin, long long lastBin)
{
    // Each coarser bin summarises a whole group of finest bins, so its edges are theirs; its last bin
    // takes every finest bin past the others.
    const int finest = levels - 1;
    const auto& fine = bins[finest];
    const size_t fineBase = (size_t) channel * (size_t) fine.count;
    auto& coarse = bins[level];
    const long long span = finestBinsPerBin (level);
    const double spanSize = std::pow ((double) decimation, finest - level);
    for (long long index = firstBin; index <= lastBin && index < coarse.count && index * span < fine.count; ++index)
    {
        const long long first = index * span;
        const long long last = index + 1 == coarse.count ? fine.count : std::min (first + span, (long long) fine.count);
        const auto f = foldBins (fine.min, fine.max, fine.mean, fineBase, first, last);
        const size_t to = (size_t) channel * (size_t) coarse.count + (size_t) index;
        // Bins past the level count as 0 in the mean, bins without a finite sample not at all.
        const bool empty = f.emptyBins == last - first;
        const double binsHeld = std::max (spanSize, (double) (last - first)) - (double) f.emptyBins;
        coarse.min[to] = empty ? NAN : f.min;
        coarse.max[to] = empty ? NAN : f.max;
        coarse.mean[to] = empty ? NAN : (float) (f.meanSum / binsHeld);
    }
}

bool MinMaxZoomCache::isPlannedFor (int extent, double lastIndex, int sampleCount, int channelCount, bool means) const
{
    return plannedExtent > 0 && extent == plannedExtent && reachOf (sampleCount, lastIndex) == plannedReach
           && means == plannedMeans && sampleCount == cachedSampleCount
           && juce::jmin (channelCount, maxChannels) == cachedChannels;
}

bool MinMaxZoomCache::refill (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels,
                              bool means, int first, int last)
{
    if (! isPlannedFor (extent, lastIndex, sampleCount, (int) channels.size(), means))
        return false;
    first = juce::jmax (first, 0);
    last = juce::jmin (last, sampleCount - 1);
    if (levels == 0 || first > last)
        return true;

    const long long firstFine = finestBinOf (first), lastFine = finestBinOf (last);
    const bool keepsBlocks = blocks.isValidFor (sampleCount, cachedChannels);
    for (int c = 0; c < cachedChannels; ++c)
    {
        if (keepsBlocks)
            blocks.refresh (c, channels[(size_t) c], first / SampleBlocks::blockSize, last / SampleBlocks::blockSize);
        fillFinest (c, channels[(size_t) c], means, firstFine, lastFine);
        for (int m = 0; m < levels - 1; ++m)
        {
            const long long span = finestBinsPerBin (m), lastCoarse = (long long) bins[m].count - 1;
            foldCoarse (c, m, juce::jmin (firstFine / span, lastCoarse), juce::jmin (lastFine / span, lastCoarse));
        }
    }
    return true;
}

void MinMaxZoomCache::release()
{
    for (auto& level : bins)
        level = Level();
    storageChannels = 0;
    blocks.forget();
}

//==================================================================================================
// Reading.

void MinMaxZoomCache::readDirect (const StridedSamples& s, int start, int n, bool means, double* min, double* max,
                                  double* mean)
{
    if (n <= 0 || start >= s.size || start < 0)
    {
        zeros (min, max, mean);
        return;
    }

    const int end = (int) juce::jmin ((long long) start + n, (long long) s.size);
    Extremes e;
    if (means)
        forEachSample (s, start, end, [&e] (float v) { e.take<true> (v); });
    else
        forEachSample (s, start, end, [&e] (float v) { e.take<false> (v); });
    if (e.metNonFinite (means))
    {
        e = {};
        forEachSample (s, start, end, [&e] (float v) { e.takeFinite (v); });
    }

    e.answer (n, means, min, max, mean);
}

bool MinMaxZoomCache::answersFromBins (double samplesPerPixel) const
{
    return levels > 0 && ! (smallestBinSize > samplesPerPixel * widestBinShare);
}

int MinMaxZoomCache::chooseLevel (double samplesPerPixel) const
{
    const double h = std::trunc (samplesPerPixel * widestBinShare);
    if (levels <= 1 || h >= std::trunc (binSizes[0]))
        return 0;
    if (levels == 2 || h > std::trunc (binSizes[1]))
        return 1;
    if (levels == 3 || h > std::trunc (binSizes[2]))
        return 2;
    return 3;
}

bool MinMaxZoomCache::isStale (int size, int start, double samplesPerPixel) const
{
    if (size != cachedSampleCount)
        return true;
    if (levels == 0)
        return false;
    const int level = chooseLevel (samplesPerPixel);
    const double covered = bins[level].count * binSizes[level];
    return start >= covered && covered < size;
}

void MinMaxZoomCache::read (int channel, double samplesPerPixel, int start, int n, double* min, double* max,
                            double* mean)
{
    const juce::ScopedTryLock tryLock (lock);
    if (! tryLock.isLocked() || levels == 0 || channel < 0 || channel >= cachedChannels)
    {
        zeros (min, max, mean);
        return;
    }

    const int level = chooseLevel (samplesPerPixel);
    const double size = binSizes[level];
    const auto& bin = bins[level];
    const int count = bin.count;

    auto index = [&] (double at)
    {
        const double q = arithmetic.readQuotientInFloat ? (double) ((float) at / (float) size) : at / size;
        const double i = std::trunc (q + 0.5);
        return i < (double) std::numeric_limits<int>::max() ? (long long) i : (long long) std::numeric_limits<int>::max();
    };

    const long long i0 = index (start);
    if (i0 < 0 || i0 >= count)
    {
        zeros (min, max, mean);
        return;
    }

    // One bin, or the bins from i0 up to i1; bins past the level count as 0 in the mean.
    const long long i1 = index ((double) start + n);
    const long long last = i1 - 1 > i0 ? i1 : i0 + 1;
    const auto f = foldBins (bin.min, bin.max, bin.mean, (size_t) channel * (size_t) count, i0,
                             juce::jmin (last, (long long) count));
    if (! f.hasSamples())
    {
        noFiniteSample (min, max, mean);
        return;
    }
    *min = f.min;
    *max = f.max;
    *mean = f.meanSum / ((double) (last - i0) - (double) f.emptyBins);
}

bool MinMaxZoomCache::finestBounds (int channel, double* min, double* max) const
{
    if (levels == 0 || channel < 0 || channel >= cachedChannels)
        return false;
    const auto& fine = bins[levels - 1];
    const size_t base = (size_t) channel * (size_t) fine.count;
    float mn = resetMin, mx = resetMax;
    for (size_t i = base; i < base + (size_t) fine.count; ++i)
    {
        mn = juce::jmin (mn, fine.min[i]);
        mx = juce::jmax (mx, fine.max[i]);
    }
    *min = mn;
    *max = mx;
    return true;
}

void MinMaxZoomCache::getBin (int level, int channel, int index, double* min, double* max, double* mean) const
{
    const auto& bin = bins[level];
    const size_t at = (size_t) channel * (size_t) bin.count + (size_t) index;
    *min = bin.min[at];
    *max = bin.max[at];
    *mean = bin.mean[at];
}
