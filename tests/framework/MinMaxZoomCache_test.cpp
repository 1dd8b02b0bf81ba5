// The min/max zoom cache: its levels and bin sizes for a table of data lengths, the level a column
// folds, the direct reader, the bins against a brute-force pass, staleness near the data's end, many
// channels, and a busy lock.
#include "framework/MinMaxZoomCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace
{
MinMaxZoomCache::Arithmetic waveRules()
{
    return {};
}

MinMaxZoomCache::Arithmetic multiwaveRules()
{
    MinMaxZoomCache::Arithmetic a;
    a.ratioInFloat = true;
    a.binSizesInFloat = true;
    a.readQuotientInFloat = false;
    a.levelsAtRatioOne = false;
    return a;
}

StridedSamples over (const std::vector<float>& v, int stride = 1)
{
    StridedSamples s;
    s.values = v.data();
    s.size = (int) v.size() / stride;
    s.stride = stride;
    return s;
}

std::vector<float> noise (size_t n, unsigned seed = 7)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::vector<float> v (n);
    for (auto& x : v)
        x = u (random);
    return v;
}
} // namespace

TEST (MinMaxZoomCache, LevelsAndBinSizesFollowTheSamplesPerPixel)
{
    struct Case
    {
        int extent, samples;
        bool multiwave;
        int levels, decimation;
        std::vector<double> sizes;
        std::vector<int> counts;
    };
    const Case cases[] = {
        { 500, 400, false, 0, 2, {}, {} },                    // fewer samples than pixels: read directly
        { 100, 10000, false, 1, 2, { 100.0 }, { 100 } },      // one level of 100
        { 500, 500000, false, 3, 2, { 1000, 500, 250 }, { 500, 1000, 2000 } },
        { 100, 2000000, false, 4, 4, { 20000, 5000, 1250, 312.5 }, { 100, 400, 1600, 6400 } },
        { 100, 100, false, 1, 2, { 1.0 }, { 100 } },          // one sample per pixel still gets a level
        { 100, 100, true, 0, 2, {}, {} },                     // not in the multiwave rules
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.extent) + " px, " + juce::String (c.samples) + " samples");
        const auto data = noise ((size_t) c.samples);
        MinMaxZoomCache cache (c.multiwave ? multiwaveRules() : waveRules());
        cache.build (c.extent, c.samples - 1, c.samples, { over (data) }, true);
        ASSERT_EQ (cache.getLevels(), c.levels);
        if (c.levels == 0)
        {
            EXPECT_EQ (cache.getSmallestBinSize(), 1.0);
            continue;
        }
        EXPECT_EQ (cache.getDecimation(), c.decimation);
        for (int k = 0; k < c.levels; ++k)
        {
            EXPECT_DOUBLE_EQ (cache.getBinSize (k), c.sizes[(size_t) k]);
            EXPECT_EQ (cache.getBinCount (k), c.counts[(size_t) k]);
        }
        EXPECT_DOUBLE_EQ (cache.getSmallestBinSize(), c.sizes.back());
    }
}

TEST (MinMaxZoomCache, AColumnFoldsTheCoarsestLevelNotCoarserThanHalfOfIt)
{
    const auto data = noise (500000);
    MinMaxZoomCache cache (waveRules());
    cache.build (500, 499999, 500000, { over (data) }, true); // bins of 1000, 500 and 250

    const std::pair<double, int> cases[] = {
        { 5000.0, 0 }, { 2000.0, 0 }, { 1999.0, 1 }, { 1200.0, 1 }, { 1000.0, 2 }, { 600.0, 2 }, { 500.0, 2 },
    };
    for (auto [samplesPerPixel, level] : cases)
        EXPECT_EQ (cache.chooseLevel (samplesPerPixel), level) << samplesPerPixel;

    EXPECT_TRUE (cache.answersFromBins (500.0));
    EXPECT_FALSE (cache.answersFromBins (499.9));
}

TEST (MinMaxZoomCache, ColumnsOfTheWholeDataFoldExactlyTheSamplesOfTheirPixel)
{
    // Pixel x shows the samples whose position, in samples per pixel, rounds to x: its edges lie half
    // a coarsest bin off, where no single level-0 bin answers it. Whole and fractional sizes.
    struct Case
    {
        int extent, samples;
        bool multiwave;
    };
    const Case cases[] = { { 100, 100000, false }, { 997, 1234567, false }, { 300, 1000003, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.samples) + " samples over " + juce::String (c.extent) + " px");
        const auto data = noise ((size_t) c.samples, 3);
        MinMaxZoomCache cache (c.multiwave ? multiwaveRules() : waveRules());
        cache.build (c.extent, c.samples - 1, c.samples, { over (data) }, false);
        ASSERT_GT (cache.getLevels(), 1);
        const double spp = (double) c.samples / c.extent;
        const auto edge = [&] (int x) { return std::min (c.samples, (int) std::max (0.0, std::ceil ((x - 0.5) * spp))); };
        for (int x = 0; x < c.extent; ++x)
        {
            const int from = edge (x), n = edge (x + 1) - from;
            double min, max, mean, bmin, bmax, bmean;
            cache.read (0, spp, from, n, &min, &max, &mean);
            MinMaxZoomCache::readDirect (over (data), from, n, false, &bmin, &bmax, &bmean);
            ASSERT_EQ (min, bmin) << x;
            ASSERT_EQ (max, bmax) << x;
        }
    }
}

TEST (MinMaxZoomCache, TheDirectReaderKeepsTheFiniteSamplesAndDividesTheMeanByTheRun)
{
    double min, max, mean;
    const std::vector<float> pair { 3.0f, 4.0f };
    MinMaxZoomCache::readDirect (over (pair), 0, 2, true, &min, &max, &mean);
    EXPECT_EQ (min, 3.0);
    EXPECT_EQ (max, 4.0);
    EXPECT_DOUBLE_EQ (mean, std::sqrt ((9.0 + 16.0) / 2.0));
    MinMaxZoomCache::readDirect (over (pair), 0, 2, false, &min, &max, &mean);
    EXPECT_EQ (mean, 0.0);

    // A run cut short by the data's end still divides by its length.
    const std::vector<float> tail { 9, 9, 9, 9, 9, 9, 1, -2, 3, 2 };
    MinMaxZoomCache::readDirect (over (tail), 6, 10, true, &min, &max, &mean);
    EXPECT_EQ (min, -2.0);
    EXPECT_EQ (max, 3.0);
    EXPECT_DOUBLE_EQ (mean, std::sqrt ((1.0 + 4.0 + 9.0 + 4.0) / 10.0));

    // Samples that are not finite are passed over, first ones included, and leave the mean's count.
    const std::vector<float> gap { 1.0f, NAN, 5.0f, INFINITY, -INFINITY };
    MinMaxZoomCache::readDirect (over (gap), 0, 5, true, &min, &max, &mean);
    EXPECT_EQ (min, 1.0);
    EXPECT_EQ (max, 5.0);
    EXPECT_DOUBLE_EQ (mean, std::sqrt ((1.0 + 25.0) / 2.0));
    MinMaxZoomCache::readDirect (over (gap), 1, 2, false, &min, &max, &mean);
    EXPECT_EQ (min, 5.0);
    EXPECT_EQ (max, 5.0);
    // None finite: NaN, which the views leave blank.
    MinMaxZoomCache::readDirect (over (gap), 3, 2, true, &min, &max, &mean);
    EXPECT_TRUE (std::isnan (min) && std::isnan (max) && std::isnan (mean));

    // Past the data: zeros.
    MinMaxZoomCache::readDirect (over (pair), 2, 5, true, &min, &max, &mean);
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 0.0);
    EXPECT_EQ (mean, 0.0);
}

TEST (MinMaxZoomCache, TheRingStartsAtItsOnsetAndAStrideSkipsOtherColumns)
{
    // Two columns; the second holds 10, 11, 12, 13 stored from row 2 on as a ring.
    const std::vector<float> matrix { 0, 12, 0, 13, 0, 10, 0, 11 };
    auto s = over (matrix, 2);
    s.values += 1;
    s.ringOnset = 2;
    s.ringSize = 4;
    s.ringOn = 1;
    EXPECT_EQ (s[0], 10.0f);
    EXPECT_EQ (s[3], 13.0f);

    double min, max, mean;
    MinMaxZoomCache::readDirect (s, 1, 2, false, &min, &max, &mean);
    EXPECT_EQ (min, 11.0);
    EXPECT_EQ (max, 12.0);
}

TEST (MinMaxZoomCache, BinsAgreeWithABruteForcePassOverAlignedColumns)
{
    // 1024 samples per pixel: every bin size is whole, so aligned columns see every sample.
    const int extent = 64, samples = 64 * 1024;
    const auto data = noise ((size_t) samples);
    MinMaxZoomCache cache (waveRules());
    cache.build (extent, samples - 1, samples, { over (data) }, true);
    ASSERT_EQ (cache.getLevels(), 3); // 1024, 512, 256

    for (int level = 0; level < cache.getLevels(); ++level)
    {
        const int width = (int) cache.getBinSize (level);
        for (int start = 0; start + width <= samples; start += width * 7)
        {
            double min, max, mean, bmin, bmax, bmean;
            cache.read (0, width, start, width, &min, &max, &mean);
            MinMaxZoomCache::readDirect (over (data), start, width, true, &bmin, &bmax, &bmean);
            ASSERT_EQ (min, bmin) << "level " << level << " start " << start;
            ASSERT_EQ (max, bmax);
        }
    }

    // A finest bin keeps the root mean square of its samples.
    double min, max, mean, bmin, bmax, bmean;
    cache.read (0, 256.0, 256 * 5, 256, &min, &max, &mean);
    MinMaxZoomCache::readDirect (over (data), 256 * 5, 256, true, &bmin, &bmax, &bmean);
    EXPECT_NEAR (mean, bmean, 1e-6);

    // A coarse bin is the fold of its finer ones.
    double a0, a1, am, b0, b1, bm, c0, c1, cm;
    cache.getBin (0, 0, 3, &a0, &a1, &am);
    cache.getBin (1, 0, 6, &b0, &b1, &bm);
    cache.getBin (1, 0, 7, &c0, &c1, &cm);
    EXPECT_EQ (a0, std::min (b0, c0));
    EXPECT_EQ (a1, std::max (b1, c1));
    EXPECT_NEAR (am, (bm + cm) / 2.0, 1e-6);
}

TEST (MinMaxZoomCache, FractionalBinsHoldEverySampleOnce)
{
    // Fractional bin sizes at every level (999.000999 samples a pixel over 1001 pixels, then halves).
    // Over a ramp, each bin's minimum and maximum are its first and last sample: at each level the
    // bins follow one another with no sample skipped or read twice, from the first to the last.
    struct Case
    {
        int extent, samples;
        bool multiwave;
    };
    const Case cases[] = { { 1001, 1000000, false }, { 1001, 1000000, true }, { 997, 1234567, false }, { 300, 1000003, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.samples) + " samples over " + juce::String (c.extent) + " px");
        std::vector<float> ramp ((size_t) c.samples);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = (float) i;
        MinMaxZoomCache cache (c.multiwave ? multiwaveRules() : waveRules());
        cache.build (c.extent, c.samples - 1, c.samples, { over (ramp) }, false);
        ASSERT_GT (cache.getLevels(), 1);
        ASSERT_NE (cache.getSmallestBinSize(), std::floor (cache.getSmallestBinSize()));

        for (int level = 0; level < cache.getLevels(); ++level)
        {
            double next = 0.0;
            for (int i = 0; i < cache.getBinCount (level) && next < c.samples; ++i)
            {
                double mn, mx, me;
                cache.getBin (level, 0, i, &mn, &mx, &me);
                ASSERT_EQ (mn, next) << "level " << level << ", bin " << i;
                ASSERT_GE (mx, mn);
                next = mx + 1.0;
            }
            EXPECT_EQ (next, (double) c.samples) << "level " << level;
        }
    }
}

TEST (MinMaxZoomCache, ANanOrAnInfinityLeavesTheColumnItsFiniteSamples)
{
    // One NaN, one infinity and a run of NaN as long as a finest bin in 100000 samples over 100
    // pixels: every column still answers the extremes and the mean of its finite samples; a column
    // with none answers NaN.
    const int extent = 100, samples = 100000;
    auto data = noise ((size_t) samples, 5);
    data[12345] = NAN;
    data[54321] = INFINITY;
    for (int i = 70000; i < 71000; ++i)
        data[(size_t) i] = NAN;
    MinMaxZoomCache cache (waveRules());
    cache.build (extent, samples - 1, samples, { over (data) }, true);
    ASSERT_GT (cache.getLevels(), 1);

    for (const double spp : { 1000.0, 500.0, 250.0 })
    {
        for (int start = 0; start + (int) spp <= samples; start += (int) spp)
        {
            double min, max, mean, bmin, bmax, bmean;
            cache.read (0, spp, start, (int) spp, &min, &max, &mean);
            MinMaxZoomCache::readDirect (over (data), start, (int) spp, true, &bmin, &bmax, &bmean);
            if (start >= 70000 && start + spp <= 71000)
            {
                EXPECT_TRUE (std::isnan (min) && std::isnan (max) && std::isnan (mean)) << start;
                continue;
            }
            ASSERT_TRUE (std::isfinite (min) && std::isfinite (max) && std::isfinite (mean)) << spp << " " << start;
            EXPECT_EQ (min, bmin);
            EXPECT_EQ (max, bmax);
            EXPECT_NEAR (mean, bmean, 0.02);
        }
    }
}

TEST (MinMaxZoomCache, FractionalBinsStayWithinTheTrueExtremes)
{
    const int extent = 300, samples = 1000003;
    const auto data = noise ((size_t) samples, 11);
    MinMaxZoomCache cache (waveRules());
    cache.build (extent, samples - 1, samples, { over (data) }, false);
    ASSERT_GT (cache.getLevels(), 1);

    const double spp = samples / (double) extent;
    for (int column = 0; column < extent; ++column)
    {
        const int start = (int) (column * spp), n = (int) ((column + 1) * spp) - start;
        double min, max, mean, bmin, bmax, bmean;
        cache.read (0, spp, start, n, &min, &max, &mean);
        const int from = std::max (0, start - (int) spp);
        MinMaxZoomCache::readDirect (over (data), from, n + 2 * (int) spp, false, &bmin, &bmax, &bmean);
        // The bins a column folds lie within a bin of the column's own samples.
        ASSERT_GE (min, bmin);
        ASSERT_LE (max, bmax);
    }
}

TEST (MinMaxZoomCache, AColumnNearTheEndIsNotStaleOnceBuilt)
{
    // Bin sizes whose rounding falls short of the true size: the column at the data's end must not
    // ask for a rebuild again and again.
    const int extent = 700, samples = 999999;
    const auto data = noise ((size_t) samples);
    MinMaxZoomCache cache (waveRules());
    cache.build (extent, samples - 1, samples, { over (data) }, true);
    for (int level = 0; level < cache.getLevels(); ++level)
    {
        const double spp = cache.getBinSize (level) + 0.5;
        EXPECT_FALSE (cache.isStale (samples, samples - 1, spp)) << level;
        EXPECT_FALSE (cache.isStale (samples, samples - (int) spp, spp)) << level;
    }
    EXPECT_TRUE (cache.isStale (samples + 1, 0, 5000.0));
}

TEST (MinMaxZoomCache, MoreChannelsRegrowEveryLevelAndPastTheCapReadNothing)
{
    const int extent = 50, samples = 50 * 300;
    std::vector<float> two ((size_t) samples * 2), five ((size_t) samples * 5);
    for (int r = 0; r < samples; ++r)
    {
        for (int c = 0; c < 2; ++c)
            two[(size_t) r * 2 + (size_t) c] = (float) c;
        for (int c = 0; c < 5; ++c)
            five[(size_t) r * 5 + (size_t) c] = (float) (c * 10 + (r % 7));
    }

    auto channels = [&] (const std::vector<float>& v, int columns)
    {
        std::vector<StridedSamples> list;
        for (int c = 0; c < columns; ++c)
        {
            auto s = over (v, columns);
            s.values += c;
            list.push_back (s);
        }
        return list;
    };

    MinMaxZoomCache cache (multiwaveRules());
    cache.build (extent, samples - 1, samples, channels (two, 2), false);
    cache.build (extent, samples - 1, samples, channels (five, 5), false);
    ASSERT_EQ (cache.getCachedChannels(), 5);

    double min, max, mean;
    cache.read (4, 300.0, 600, 300, &min, &max, &mean);
    EXPECT_EQ (min, 40.0);
    EXPECT_EQ (max, 46.0);
    EXPECT_TRUE (cache.finestBounds (3, &min, &max));
    EXPECT_EQ (min, 30.0);
    EXPECT_EQ (max, 36.0);

    cache.read (5, 300.0, 600, 300, &min, &max, &mean);
    EXPECT_EQ (max, 0.0);
    EXPECT_FALSE (cache.finestBounds (5, &min, &max));
}

TEST (MinMaxZoomCache, BinsOfMoreSamplesThanAnIntCountsReadTheWholeData)
{
    // A domain of 1e40 samples over 200 pixels: even the finest bins hold about 4e10 samples.
    const auto v = noise (64);
    MinMaxZoomCache cache (waveRules());
    cache.build (200, 1e40, (int) v.size(), { over (v) }, false);
    ASSERT_EQ (cache.getLevels(), 4);
    ASSERT_GT (cache.getBinSize (3), 2147483647.0);
    double min = 0, max = 0;
    ASSERT_TRUE (cache.finestBounds (0, &min, &max));
    EXPECT_EQ (min, *std::min_element (v.begin(), v.end()));
    EXPECT_EQ (max, *std::max_element (v.begin(), v.end()));
}

TEST (MinMaxZoomCache, ADomainFarWiderThanTheDataKeepsOnlyTheBinsThatCoverIt)
{
    // 1e9 samples over 100 pixels, of which the data holds 64: four levels, each of a bin or two.
    const auto v = noise (64);
    MinMaxZoomCache cache (waveRules());
    cache.build (100, 1e9, (int) v.size(), { over (v) }, false);
    ASSERT_EQ (cache.getLevels(), 4);
    for (int k = 1; k < 4; ++k)
        EXPECT_LE (cache.getBinCount (k), 2) << k;
    double min = 0, max = 0;
    ASSERT_TRUE (cache.finestBounds (0, &min, &max));
    EXPECT_EQ (min, *std::min_element (v.begin(), v.end()));
    EXPECT_EQ (max, *std::max_element (v.begin(), v.end()));
}

TEST (MinMaxZoomCache, ABusyLockReadsZerosInsteadOfWaiting)
{
    const auto data = noise (100000);
    MinMaxZoomCache cache (waveRules());
    cache.build (100, 99999, 100000, { over (data) }, true);

    std::atomic<bool> held { false }, done { false };
    std::thread holder ([&]
                        {
                            const juce::ScopedLock lock (cache.lock);
                            held = true;
                            while (! done)
                                std::this_thread::yield();
                        });
    while (! held)
        std::this_thread::yield();

    double min = 1.0, max = 1.0, mean = 1.0;
    cache.read (0, 1000.0, 0, 1000, &min, &max, &mean);
    done = true;
    holder.join();
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 0.0);
    EXPECT_EQ (mean, 0.0);
}

namespace
{
/** Every bin of every level and channel of two caches, compared exactly (NaN equal to NaN). */
void expectSameBins (const MinMaxZoomCache& got, const MinMaxZoomCache& want)
{
    ASSERT_EQ (got.getLevels(), want.getLevels());
    auto same = [] (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); };
    for (int level = 0; level < want.getLevels(); ++level)
    {
        ASSERT_EQ (got.getBinCount (level), want.getBinCount (level));
        for (int channel = 0; channel < want.getCachedChannels(); ++channel)
            for (int bin = 0; bin < want.getBinCount (level); ++bin)
            {
                double a[3], b[3];
                got.getBin (level, channel, bin, &a[0], &a[1], &a[2]);
                want.getBin (level, channel, bin, &b[0], &b[1], &b[2]);
                for (int k = 0; k < 3; ++k)
                    ASSERT_TRUE (same (a[k], b[k])) << "level " << level << " channel " << channel << " bin " << bin
                                                    << " field " << k << ": " << a[k] << " against " << b[k];
            }
    }
}
} // namespace

TEST (MinMaxZoomCache, RefillingTheWrittenSamplesGivesTheBinsABuildGives)
{
    struct Case
    {
        const char* what;
        int extent, samples, channels;
        bool multiwave;
        int first, last;
        float value;
    };
    const Case cases[] = {
        { "one sample, whole bins", 64, 64 * 1024, 1, false, 5000, 5000, 3.0f },
        { "a new minimum over fractional bins", 97, 1000003, 1, false, 123456, 123999, -5.0f },
        { "the old extremes overwritten", 100, 200000, 1, false, 0, 199999, 0.25f },
        { "the last samples, whose bin takes the rest", 997, 1000000, 1, false, 999990, 999999, 2.0f },
        { "the first sample", 800, 1000000, 1, false, 0, 0, -2.0f },
        { "a NaN run", 800, 400000, 1, false, 1000, 3000, NAN },
        { "two channels, multiwave rules", 300, 120001, 2, true, 60000, 60500, 1.5f },
        { "a few samples a pixel", 800, 1500, 1, false, 700, 710, 4.0f },
        { "rows past the data", 100, 10000, 1, false, 9990, 20000, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto data = noise ((size_t) c.samples * (size_t) c.channels);
        std::vector<StridedSamples> channels;
        for (int k = 0; k < c.channels; ++k)
        {
            auto s = over (data, c.channels);
            s.values = data.data() + k;
            channels.push_back (s);
        }
        const auto rules = c.multiwave ? multiwaveRules() : waveRules();
        MinMaxZoomCache refilled (rules), built (rules);
        refilled.build (c.extent, c.samples - 1, c.samples, channels, true);

        for (long long i = c.first; i <= std::min (c.last, c.samples - 1); ++i)
            data[(size_t) i * (size_t) c.channels] = c.value;
        ASSERT_TRUE (refilled.refill (c.extent, c.samples - 1, c.samples, channels, true, c.first, c.last));
        built.build (c.extent, c.samples - 1, c.samples, channels, true);
        expectSameBins (refilled, built);
        EXPECT_EQ (refilled.getBuildCount(), 1);
    }
}

TEST (MinMaxZoomCache, RefillRefusesBinsPlannedForAnotherViewOrData)
{
    const auto data = noise (100000);
    const std::vector<StridedSamples> one { over (data) };
    const std::vector<StridedSamples> two { over (data, 2), over (data, 2) };
    MinMaxZoomCache cache (waveRules());
    cache.build (500, 99999, 100000, one, true);
    EXPECT_FALSE (cache.refill (501, 99999, 100000, one, true, 10, 20));  // another width
    EXPECT_FALSE (cache.refill (500, 199999, 100000, one, true, 10, 20)); // a view reaching past the data
    EXPECT_FALSE (cache.refill (500, 99998, 99999, one, true, 10, 20));   // another sample count
    EXPECT_FALSE (cache.refill (500, 99999, 100000, two, true, 10, 20));  // another channel count
    EXPECT_FALSE (cache.refill (500, 99999, 100000, one, false, 10, 20)); // means no longer kept
    EXPECT_TRUE (cache.refill (500, 99999, 100000, one, true, 10, 20));
    cache.forgetLevels();
    EXPECT_FALSE (cache.refill (500, 99999, 100000, one, true, 10, 20)); // nothing planned
}

TEST (MinMaxZoomCache, ANewWidthFilledFromTheBlocksGivesTheBinsABuildGives)
{
    // Long enough for blocks, and not a whole number of them; samples a build reads in order where the
    // blocks' sums cannot give the mean's rounding, or that are not finite.
    const int n = (1 << 20) + 12345;
    auto plain = noise ((size_t) n);
    auto spiky = plain;
    for (int i = 0; i < n; i += 4099)
        spiky[(size_t) i] = i % 3 == 0 ? NAN : (i % 3 == 1 ? INFINITY : -0.0f);
    std::vector<float> constant ((size_t) n, 0.1f), interleaved ((size_t) n * 2);
    for (size_t i = 0; i < (size_t) n; ++i)
        interleaved[2 * i + 1] = plain[i];
    auto second = over (interleaved, 2);
    second.values = interleaved.data() + 1;

    struct Case
    {
        const char* what;
        std::vector<StridedSamples> channels;
        bool means, multiwave;
        int from, to;
    };
    const Case cases[] = {
        { "noise, 10 pixels wider", { over (plain) }, true, false, 800, 810 },
        { "noise, narrower", { over (plain) }, true, false, 1001, 997 },
        { "noise, without means", { over (plain) }, false, false, 800, 333 },
        { "NaN, infinities and -0", { over (spiky) }, true, false, 800, 1000 },
        { "one value everywhere", { over (constant) }, true, false, 640, 1280 },
        { "a strided channel and another", { over (plain), second }, true, true, 700, 701 },
        { "wider than the samples have bins for", { over (plain) }, true, false, 400, 5000000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto rules = c.multiwave ? multiwaveRules() : waveRules();
        // Both with the same history: a cache's storage keeps the most bins it held.
        MinMaxZoomCache resized (rules), built (rules);
        resized.build (c.from, n - 1, n, c.channels, c.means);
        built.build (c.from, n - 1, n, c.channels, c.means);
        ASSERT_TRUE (resized.buildForWidth (c.to, n - 1, n, c.channels, c.means));
        built.build (c.to, n - 1, n, c.channels, c.means);
        expectSameBins (resized, built);
        // And back, from the same blocks.
        ASSERT_TRUE (resized.buildForWidth (c.from, n - 1, n, c.channels, c.means));
        built.build (c.from, n - 1, n, c.channels, c.means);
        expectSameBins (resized, built);
    }
}

TEST (MinMaxZoomCache, ABuildKeepingBlocksGivesEachFinestBinWhatAPassInOrderGives)
{
    // 32768 samples a pixel: finest bins of 512 whole samples, whole blocks each.
    const int extent = 64, samples = 64 * 32768;
    auto data = noise ((size_t) samples);
    for (int i = 0; i < samples; i += 70001)
        data[(size_t) i] = i % 2 == 0 ? NAN : -INFINITY;
    MinMaxZoomCache cache (waveRules());
    cache.build (extent, samples - 1, samples, { over (data) }, true);
    ASSERT_EQ (cache.getLevels(), 4);
    ASSERT_EQ (cache.getBinSize (3), 512.0);
    for (int j = 0; j < cache.getBinCount (3); ++j)
    {
        double got[3], want[3];
        cache.getBin (3, 0, j, &got[0], &got[1], &got[2]);
        MinMaxZoomCache::readDirect (over (data), 512 * j, 512, true, &want[0], &want[1], &want[2]);
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ (got[k], (double) (float) want[k]) << "bin " << j << " field " << k;
    }
}

TEST (MinMaxZoomCache, BlocksFollowARefillAndAreRefusedForOtherSamples)
{
    const int n = 1 << 21;
    auto data = noise ((size_t) n);
    const std::vector<StridedSamples> one { over (data) };
    MinMaxZoomCache cache (waveRules()), built (waveRules());
    cache.build (800, n - 1, n, one, true);

    for (int i = 500000; i < 500300; ++i)
        data[(size_t) i] = 5.0f;
    ASSERT_TRUE (cache.refill (800, n - 1, n, one, true, 500000, 500299));
    ASSERT_TRUE (cache.buildForWidth (801, n - 1, n, one, true));
    built.build (801, n - 1, n, one, true);
    expectSameBins (cache, built);

    EXPECT_FALSE (cache.buildForWidth (800, n - 2, n - 1, one, true)); // another sample count
    cache.build (800, n - 1, n, one, false);
    EXPECT_FALSE (cache.buildForWidth (810, n - 1, n, one, true)); // blocks kept without squares
    cache.build (800, n - 1, n, one, true);
    cache.forgetSamples();
    EXPECT_FALSE (cache.buildForWidth (810, n - 1, n, one, true));

    const auto few = noise (100000);
    cache.build (800, 99999, 100000, { over (few) }, true);
    EXPECT_FALSE (cache.buildForWidth (810, 99999, 100000, { over (few) }, true)); // cheap to read whole
}
