#pragma once
// The "reminmax" rule of automatic ranges: a record hands out a spread (o1, o2), the data's own low
// and high, and a second pair (o3, o4) that leaves out stray values; each end of the range is the
// spread's own unless the second pair's end lies further from it than the spread (weighted by
// `spreadFactor`) is wide.
#include <cmath>

namespace RangeStatistics
{
inline void combine (double o1, double o2, double o3, double o4, double& low, double& high, double spreadFactor = 1.0)
{
    const double spread = spreadFactor * std::abs (o2 - o1);
    low = spread < std::abs (o3 - o1) ? o1 : o3;
    high = spread < std::abs (o4 - o2) ? o2 : o4;
}
} // namespace RangeStatistics
