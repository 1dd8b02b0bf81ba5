#pragma once
// Summaries of a long signal's channels in blocks of a fixed number of samples, whatever the view's
// width: each block's minimum, maximum and sum of squares, and whether all its samples are finite. The
// zoom cache keeps them beside its bins, so that the bins of a new width fold whole blocks and read
// only the samples at each bin's ends, instead of every sample again.
//
// Extremes are exact (though a 0 and a -0 may stand for each other, which no picture tells apart). A
// sum of squares is an estimate: its rounding differs from a sum taken in order by
// at most `sumBound` of it. A reader that needs the in-order sum's exact rounding takes the estimate
// only where every sum within that bound rounds to the same value.
#include "framework/StridedSamples.h"

#include <vector>

class SampleBlocks
{
public:
    static constexpr int blockSize = 64;
    /** Below this many samples a channel is read again whole at little cost: no blocks are kept. */
    static constexpr long long fewestSamplesKept = 1LL << 20;

    /** What a run of samples holds; `finite` false when any sample of it is not finite (the other
        fields then mean nothing). */
    struct Summary
    {
        float min, max;
        double squares;
        bool finite;
    };

    /** The bound, relative to the sum, within which two sums of the same n squares taken in any two
        orders agree: twice the error bound of a sum of n non-negative terms in double precision. */
    static double sumBound (long long n);

    /** Every block of `channels` channels of `sampleCount` samples empty (extremes reset, sums 0),
        none valid until `complete` is called. */
    void reset (int channels, int sampleCount);
    /** The blocks describe the samples from now on. */
    void complete() { valid = true; }
    /** The samples changed: the blocks no longer describe them. */
    void invalidate() { valid = false; }
    void forget();
    bool isValidFor (int sampleCount, int channels) const
    {
        return valid && sampleCount == samples && channels == channelCount;
    }

    /** Takes in a run's summary; the run lies within one block, and runs of a block come in order. */
    void take (int channel, long long block, const Summary& run);

    /** Reads blocks first..last of a channel again from its samples. */
    void refresh (int channel, const StridedSamples& values, long long firstBlock, long long lastBlock);

    /** The summary of samples [from, to) of a channel: its whole blocks folded, the samples at its
        ends read; the blocks' and the ends' sums are added in any order. */
    Summary summarise (int channel, const StridedSamples& values, long long from, long long to) const;

    /** Asks for the adjacent samples of the block around sample `at` to be brought in, as summarise
        reads them at a run's ends; nothing for a ring or strided samples. */
    static void prefetchAround (const StridedSamples& values, long long at);

    /** A run read from the samples, extremes and squares in any order. */
    static Summary read (const StridedSamples& values, long long from, long long to);

private:
    size_t at (int channel, long long block) const { return (size_t) channel * (size_t) blockCount + (size_t) block; }
    void store (size_t k, const Summary& s);
    /** Blocks first..end - 1 of a channel folded. */
    Summary foldBlocks (int channel, long long first, long long end) const;

    std::vector<float> mins, maxs;
    /** Each block's sum of squares (0 when kept without them), or NaN where a sample is not finite:
        a fold of blocks is finite exactly when its sum is. */
    std::vector<double> sums;
    long long blockCount = 0;
    int samples = 0;
    int channelCount = 0;
    bool valid = false;
};
