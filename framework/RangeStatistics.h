#pragma once
// The "reminmax" rule of automatic ranges: a record hands out a spread (o1, o2), the data's own low
// and high, and a second pair (o3, o4) that leaves out stray values; each end of the range is the
// spread's own unless the second pair's end lies further from it than the spread (weighted by
// `spreadFactor`) is wide.
//
// The records' second pair is the mean less and plus one standard deviation, so the statistics of
// two runs of values merge once their counts are known (`Summary`): frames appended are measured
// alone and merged with those held, rather than the whole data read again.
#include <algorithm>
#include <cmath>

namespace RangeStatistics
{
inline void combine (double o1, double o2, double o3, double o4, double& low, double& high, double spreadFactor = 1.0)
{
    const double spread = spreadFactor * std::abs (o2 - o1);
    low = spread < std::abs (o3 - o1) ? o1 : o3;
    high = spread < std::abs (o4 - o2) ? o2 : o4;
}

/** A record's statistics o1..o4 of `count` values, in a form that merges. */
struct Summary
{
    double count = 0.0, min = 0.0, max = 0.0, mean = 0.0, variance = 0.0;

    /** Statistics a record left unordered (o1 above o2: it found no value) count no value. */
    static Summary of (double count, double o1, double o2, double o3, double o4)
    {
        if (! (o1 <= o2) || ! (count > 0.0))
            return {};
        const double deviation = 0.5 * (o4 - o3);
        return { count, o1, o2, 0.5 * (o3 + o4), deviation * deviation };
    }

    /** The statistics of both runs of values together. */
    Summary merged (const Summary& other) const
    {
        if (other.count == 0.0)
            return *this;
        if (count == 0.0)
            return other;
        const double n = count + other.count, delta = other.mean - mean;
        return { n, std::min (min, other.min), std::max (max, other.max), mean + delta * (other.count / n),
                 (count * variance + other.count * other.variance) / n + delta * delta * (count / n) * (other.count / n) };
    }

    /** o1..o4 again; none written when no value was counted. */
    void statistics (double& o1, double& o2, double& o3, double& o4) const
    {
        if (count == 0.0)
            return;
        const double deviation = std::sqrt (std::max (variance, 0.0));
        o1 = min;
        o2 = max;
        o3 = mean - deviation;
        o4 = mean + deviation;
    }
};
} // namespace RangeStatistics
