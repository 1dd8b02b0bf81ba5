#include "framework/MinMaxZoomCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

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
} // namespace

MinMaxZoomCache::MinMaxZoomCache (Arithmetic a) : arithmetic (a) {}

void MinMaxZoomCache::forgetLevels()
{
    for (auto& size : binSizes)
        size = 1.0;
    smallestBinSize = 1.0;
    levels = 0;
}

//==================================================================================================
// Rebuilding.

void MinMaxZoomCache::build (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels,
                             bool means)
{
    ++builds;
    forgetLevels();
    cachedSampleCount = sampleCount;
    cachedChannels = juce::jmin ((int) channels.size(), maxChannels);
    if (extent <= 0)
        return;

    const double reach = juce::jmax ((double) sampleCount, std::isfinite (lastIndex) ? std::trunc (lastIndex) : 0.0);
    const double ratio = arithmetic.ratioInFloat ? (double) ((float) reach / (float) extent) : reach / extent;
    binSizes[0] = ratio;

    const bool noLevels = arithmetic.levelsAtRatioOne ? ratio < 1.0 : ratio <= 1.0;
    if (cachedChannels == 0 || noLevels || ! std::isfinite (ratio))
    {
        binSizes[0] = 1.0;
        return;
    }

    plan (ratio);
    if (! growLevels (extent, cachedChannels))
        return;
    resetBins();

    if (sampleCount <= 0)
        return;
    for (int c = 0; c < cachedChannels; ++c)
        fill (c, channels[(size_t) c], means);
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
        release();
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
    const int finest = levels - 1;
    auto& fine = bins[finest];
    const double fineSize = binSizes[finest];
    // A domain far wider than the data can leave bins of more samples than an int counts.
    const int perBin = fineSize < (double) std::numeric_limits<int>::max() ? (int) fineSize
                                                                           : std::numeric_limits<int>::max();
    const double coarseSize = binSizes[0];

    // Finest bins per bin of a coarser level: a power of the decimation, which passes every integer
    // when the domain is far wider than the data; past the finest level's count it means all of it.
    const long long all = std::max (1, fine.count);
    auto finestPerBin = [&] (int level)
    {
        long long n = 1;
        for (int k = level; k < finest && n < all; ++k)
            n *= decimation;
        return std::min (n, all);
    };
    const long long group = finestPerBin (0);

    const size_t fineBase = (size_t) channel * (size_t) fine.count;
    double position = 0.0;

    for (long long j = 0; j * group < fine.count; ++j)
    {
        const long long first = j * group;
        for (long long k = 0; k < group && first + k < fine.count; ++k)
        {
            const double from = std::trunc ((double) k * fineSize + position);
            const int start = from < (double) std::numeric_limits<int>::max() ? (int) from : std::numeric_limits<int>::max();
            double mn, mx, me;
            readDirect (samples, start, perBin, means, &mn, &mx, &me);
            const size_t at = fineBase + (size_t) (first + k);
            fine.min[at] = (float) mn;
            fine.max[at] = (float) mx;
            fine.mean[at] = (float) me;
        }

        // Each coarser bin summarises a whole group of finest bins.
        for (int m = 0; m < finest; ++m)
        {
            auto& coarse = bins[m];
            const long long span = finestPerBin (m);
            const double spanSize = std::pow ((double) decimation, finest - m);
            for (long long g = first; g < first + group; g += span)
            {
                const long long index = g / span;
                if (index >= coarse.count)
                    break;
                float mn = resetMin, mx = resetMax;
                double sum = 0.0;
                for (long long i = g; i < g + span && i < fine.count; ++i)
                {
                    const size_t at = fineBase + (size_t) i;
                    mn = juce::jmin (mn, fine.min[at]);
                    mx = juce::jmax (mx, fine.max[at]);
                    sum += fine.mean[at];
                }
                const size_t to = (size_t) channel * (size_t) coarse.count + (size_t) index;
                coarse.min[to] = mn;
                coarse.max[to] = mx;
                coarse.mean[to] = (float) (sum / spanSize);
            }
        }

        const double next = arithmetic.positionsInFloat ? (double) ((float) position + (float) coarseSize)
                                                        : position + coarseSize;
        const bool before = arithmetic.positionsInFloat ? (float) next < (float) cachedSampleCount
                                                        : next < (double) cachedSampleCount;
        if (! before)
            break;
        position = next;
    }
}

void MinMaxZoomCache::release()
{
    for (auto& level : bins)
        level = Level();
    storageChannels = 0;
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
    float mn = s[start], mx = mn;
    double squares = (double) mn * mn;

    if (s.isRing())
    {
        for (int i = start + 1; i < end; ++i)
        {
            const float v = s[i];
            mx = v > mx ? v : mx;
            mn = v < mn ? v : mn;
            squares += (double) v * v;
        }
    }
    else
    {
        const float* p = s.values + (std::ptrdiff_t) start * s.stride;
        const std::ptrdiff_t stride = s.stride;
        if (means)
        {
            for (int i = start + 1; i < end; ++i)
            {
                p += stride;
                const float v = *p;
                mx = v > mx ? v : mx;
                mn = v < mn ? v : mn;
                squares += (double) v * v;
            }
        }
        else
        {
            for (int i = start + 1; i < end; ++i)
            {
                p += stride;
                const float v = *p;
                mx = v > mx ? v : mx;
                mn = v < mn ? v : mn;
            }
        }
    }

    *min = mn;
    *max = mx;
    *mean = means ? std::sqrt (squares / n) : 0.0;
}

bool MinMaxZoomCache::answersFromBins (double samplesPerPixel) const
{
    return levels > 0 && ! (smallestBinSize > samplesPerPixel);
}

int MinMaxZoomCache::chooseLevel (double samplesPerPixel) const
{
    const double h = std::trunc (samplesPerPixel);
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

    const size_t base = (size_t) channel * (size_t) count;
    float mn = bin.min[base + (size_t) i0], mx = bin.max[base + (size_t) i0];
    double sum = bin.mean[base + (size_t) i0];
    const long long i1 = index ((double) start + n);
    if (i1 - 1 > i0)
    {
        // Bins past the level count as 0 in the mean.
        const long long end = juce::jmin (i1, (long long) count);
        for (long long i = i0 + 1; i < end; ++i)
        {
            const size_t at = base + (size_t) i;
            mn = juce::jmin (mn, bin.min[at]);
            mx = juce::jmax (mx, bin.max[at]);
            sum += bin.mean[at];
        }
        sum /= (double) (i1 - i0);
    }
    *min = mn;
    *max = mx;
    *mean = sum;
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
