/*
 * Reduces a run of samples in one pass to its lowest and highest band edge, its mean and its mean
 * colour. A NaN is carried through the edges by lower and higher, and through the mean by the sum,
 * so that isFinite can reject the whole column afterwards.
 */
#include "editors/matrix/TracesColumnReduction.h"

#include "editors/matrix/TracesFrameData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A NaN stays once it is there, so a NaN anywhere in the run shows in the result.
double lower (double edge, double current)
{
    // std::min alone returns edge when current is NaN, which would lose a NaN met earlier in the
    // run.
    if (std::isnan (edge) || std::isnan (current))
        return std::numeric_limits<double>::quiet_NaN();
    return std::min (edge, current);
}

double higher (double edge, double current)
{
    if (std::isnan (edge) || std::isnan (current))
        return std::numeric_limits<double>::quiet_NaN();
    return std::max (edge, current);
}
} // namespace

bool TracesColumnReduction::isFinite() const
{
    return std::isfinite (min) && std::isfinite (max) && std::isfinite (mean);
}

bool TracesColumnReduction::reduce (const StridedSamples& values, const StridedSamples* colours,
                                    const StridedSamples* thicknesses, long long first, double framesPerPixel,
                                    TracesColumnReduction& out)
{
    out = {};
    if (! (framesPerPixel > 0.0) || first < 0 || first >= values.size)
        return false;

    // Limiting by the sample count before the cast keeps a huge or infinite framesPerPixel within
    // long long; 2.7 gives 2 frames and 0.5 gives none.
    const long long wanted = (long long) std::min (framesPerPixel, (double) values.size);
    const long long count = std::min (wanted, values.size - first);
    if (count <= 0)
        return false;
    double low = values[first], high = low, sum = 0.0, colourSum = 0.0;
    for (long long i = first; i < first + count; ++i)
    {
        const double v = values[i];
        const double w = thicknesses != nullptr ? finiteOrNone ((*thicknesses)[i]) : 0.0;
        high = higher (v + w / 2.0, high);
        low = lower (v - w / 2.0, low);
        sum += v;
        colourSum += colours != nullptr ? finiteOrNone ((*colours)[i]) : 0.0;
    }

    out.mean = sum / (double) count;
    out.meanColour = colourSum / (double) count;
    out.min = low;
    out.max = high;
    return true;
}
