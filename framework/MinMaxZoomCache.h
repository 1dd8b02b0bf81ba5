#pragma once
// A multi-level cache of the minimum, maximum and mean of runs of samples, for views that reduce a long
// signal to one value span per pixel column. Up to four levels of bins: the coarsest holds as many bins
// as the view has pixels along its domain when it shows the whole data, each finer level d times as
// many, until a bin holds at most 256 samples. A pixel column is answered by folding the bins of the
// coarsest level not coarser than half the column; a column less than twice the finest bin reads its
// samples directly. Half, because a column holds the samples whose time lies in its pixel: with the
// whole data in view its edges lie half a coarsest bin off that level's edges, but on the edges of
// every finer level (d is even), so each column folds exactly its own samples. Bin sizes may be
// fractional, but a bin's edges are whole samples (the first at or past each fractional edge, as a
// column's are), so that every sample lies in exactly one bin of each level and no column loses one.
// Minima, maxima and means are those of the finite samples; a run or a bin without any answers NaN,
// and a column of such draws nothing.
//
// The cache is rebuilt whole, by its owner, who reads the record. Its users round some steps in single
// precision and others in double; Arithmetic says which. Bins keep floats: the samples are floats, so
// minima and maxima are exact, and the memory of a many-channel cache is halved.
//
// A long signal's build also keeps SampleBlocks: when only the view's width changed, the levels for the
// new width are filled from them (buildForWidth), giving the bins a build from every sample gives.
//
// The owner enters `lock` only with a try (a busy lock means: no levels, or a read of zeros).
#include "framework/SampleBlocks.h"
#include "framework/StridedSamples.h"

#include <juce_core/juce_core.h>

#include <vector>

class MinMaxZoomCache
{
public:
    /** Where the users of the cache differ in rounding and in when they keep levels. */
    struct Arithmetic
    {
        bool ratioInFloat = false;       // samples per pixel of the whole data
        bool binSizesInFloat = false;    // each finer bin size, divided from the previous one
        bool readQuotientInFloat = true; // the first and last bin of a read
        bool levelsAtRatioOne = true;    // one sample per pixel still gets a level
        bool keepsBlocks = true;         // a long signal's build keeps blocks for buildForWidth
    };

    static constexpr int maxLevels = 4;
    /** Channels past this many are not cached; their owners read them directly. */
    static constexpr int maxChannels = 1024;
    /** A reset bin: the largest single-precision value as its minimum, its negation as its maximum. */
    static constexpr double emptyMin = 3.4028234663852886e38;
    /** A level gets finer bins while its bins hold more samples than this. */
    static constexpr double finestBinLimit = 256.0;
    /** A column folds bins no wider than this share of it. */
    static constexpr double widestBinShare = 0.5;

    explicit MinMaxZoomCache (Arithmetic arithmetic);

    /** Entered by rebuilds and reads with a try only; re-entrant for the thread that holds it. */
    juce::CriticalSection lock;

    //==============================================================================================
    // Rebuilding. The owner forgets the levels, tries the lock, reads its record and calls build.

    /** Every bin size to 1 and no level in use; the storage stays. */
    void forgetLevels();
    /** The samples may have changed: buildForWidth refuses until the next build. */
    void forgetSamples() { blocks.invalidate(); }

    /** Plans the levels for a view of `extent` pixels whose far end shows sample `lastIndex`, grows
        the storage, resets the bins and fills them from the channels (the first maxChannels of them).
        Means are root mean squares when `means` is set, else 0. */
    void build (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels, bool means);

    /** Plans and fills the levels as build does, for samples unchanged since the last build (refills
        included), from the blocks it kept: the same bins, at the cost of the samples at each finest
        bin's ends. False, with nothing done, when no blocks describe these samples (build then). */
    bool buildForWidth (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels,
                        bool means);

    /** Whether build with these arguments would plan the levels the cache holds now. */
    bool isPlannedFor (int extent, double lastIndex, int sampleCount, int channelCount, bool means) const;

    /** Fills again, from the channels, the bins that hold samples first..last, keeping the others: the
        bins build would give when no other sample changed. False, with nothing done, when the bins
        were planned for another view, sample count, channel count or means (build then). */
    bool refill (int extent, double lastIndex, int sampleCount, const std::vector<StridedSamples>& channels,
                 bool means, int first, int last);

    /** Frees every bin. */
    void release();

    //==============================================================================================
    // Reading.

    /** The minimum, maximum and mean (root mean square) of the finite samples among n from start,
        read one by one: NaN for each when none is finite, zeros when n <= 0 or the run starts outside
        the data. The mean divides by n less the samples that are not finite, even when the run is
        cut short by the data's end. */
    static void readDirect (const StridedSamples& samples, int start, int n, bool means, double* min, double* max,
                            double* mean);

    /** Whether a column of `samplesPerPixel` samples is answered from the bins (else read directly). */
    bool answersFromBins (double samplesPerPixel) const;

    /** Whether the bins no longer describe data of `size` samples for a column starting at `start`:
        the count changed, or the column lies past what the level covers while the level covers less
        than the data. */
    bool isStale (int size, int start, double samplesPerPixel) const;

    /** The bins' answer for the column; zeros when the lock is busy, the channel is not cached or the
        column starts past the level, NaN when its bins hold no finite sample. */
    void read (int channel, double samplesPerPixel, int start, int n, double* min, double* max, double* mean);

    /** The 0-based level that a column of samplesPerPixel samples folds: the coarsest whose bins are
        not wider than half the column. */
    int chooseLevel (double samplesPerPixel) const;

    /** The smallest minimum and the largest maximum of a cached channel's finest bins. False for a
        channel that is not cached or when there are no levels. */
    bool finestBounds (int channel, double* min, double* max) const;

    //==============================================================================================
    // State, read by the owners and the tests.

    int getLevels() const { return levels; }
    int getDecimation() const { return decimation; }
    double getBinSize (int level) const { return binSizes[level]; }
    double getSmallestBinSize() const { return smallestBinSize; }
    int getBinCount (int level) const { return bins[level].count; }
    int getCachedSampleCount() const { return cachedSampleCount; }
    int getCachedChannels() const { return cachedChannels; }
    /** The view extent the levels were planned for; -1 when none. */
    int getPlannedExtent() const { return plannedExtent; }
    /** How many times build ran; lets benchmarks count rebuilds in a steady state. */
    int getBuildCount() const { return builds; }

    /** One bin of one channel (tests). */
    void getBin (int level, int channel, int index, double* min, double* max, double* mean) const;

private:
    struct Level
    {
        int count = 0;
        std::vector<float> min, max, mean; // channel-major: [channel * count + bin]
    };

    /** Everything build does before filling: false when no bin is to be filled. */
    bool prepare (int extent, double lastIndex, int sampleCount, int channelCount, bool means);
    void plan (double ratio);
    bool growLevels (int extent, int channels);
    void resetBins();
    void fill (int channel, const StridedSamples& samples, bool means);
    /** Where finest bin j starts (the data's end past the last bin), and the bin holding a sample. */
    long long finestEdge (long long j) const;
    long long finestBinOf (long long sample) const;
    void fillFinest (int channel, const StridedSamples& samples, bool means, long long firstBin, long long lastBin);
    /** fillFinest over every finest bin, the blocks filled on the way. */
    template <bool withSquares>
    void fillFinestKeepingBlocks (int channel, const StridedSamples& samples);
    /** fillFinest over every finest bin from the blocks. */
    void fillFinestFromBlocks (int channel, const StridedSamples& samples, bool means);
    void storeFinest (long long bin, int channel, double min, double max, double mean);
    void foldEveryCoarseLevel (int channel);
    /** How many finest bins a bin of the level holds (its last one takes those past the others). */
    long long finestBinsPerBin (int level) const;
    void foldCoarse (int channel, int level, long long firstBin, long long lastBin);
    /** The samples the coarsest level spans: the data, or the far end of a view reaching past it. */
    static double reachOf (int sampleCount, double lastIndex);

    Arithmetic arithmetic;
    Level bins[maxLevels];
    SampleBlocks blocks;
    /** Whether the blocks hold sums of squares (kept by a build with means). */
    bool blocksHaveSquares = false;
    double binSizes[maxLevels] { 1.0, 1.0, 1.0, 1.0 };
    double smallestBinSize = 1.0;
    int levels = 0;
    int decimation = 2;
    int cachedSampleCount = 0;
    int cachedChannels = 0;
    /** The channel count the storage is laid out for. */
    int storageChannels = 0;
    int builds = 0;
    /** What the levels were planned for; -1: no plan that refill may follow. */
    int plannedExtent = -1;
    double plannedReach = 0.0;
    bool plannedMeans = false;

    JUCE_DECLARE_NON_COPYABLE (MinMaxZoomCache)
};
