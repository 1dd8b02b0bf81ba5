#pragma once
// Turning data coordinates into pixels. Every double that becomes a pixel coordinate goes through
// toPixel, so a far-away value, an infinity or a NaN never reaches an int conversion, and the
// difference of two pixels (a width, a height) still fits in an int.
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace PixelConversion
{
/** The largest pixel coordinate we produce; twice it still fits in an int. */
constexpr int pixelLimit = 1000000000;

/** Truncates toward zero like a cast, but saturates at +/- pixelLimit; NaN gives 0. */
inline int toPixel (double v)
{
    // Within the limits first, in two comparisons (a NaN fails them): a walk maps millions of values.
    if (v > -(double) pixelLimit && v < (double) pixelLimit)
        return (int) v;
    if (std::isnan (v))
        return 0;
    return v > 0.0 ? pixelLimit : -pixelLimit;
}

/** Truncated toward zero and saturated at the ends of the 64-bit range; NaN gives 0: how the host
    reads a float where it needs an integer. */
inline int64_t truncatedLong (double v)
{
    if (std::isnan (v))
        return 0;
    if (v >= 9.2233720368547758e18)
        return INT64_MAX;
    if (v <= -9.2233720368547758e18)
        return INT64_MIN;
    return (int64_t) v;
}

/** A number at single precision; out of its range it becomes an infinity, with no undefined
    conversion. */
inline float toSingle (double v)
{
    if (std::isfinite (v) && std::abs (v) > (double) FLT_MAX)
        return v > 0.0 ? HUGE_VALF : -HUGE_VALF;
    return (float) v;
}

/** A range to divide by: a zero or non-finite range acts as 1, so flat data or equal bounds still map. */
inline double usableRange (double range)
{
    return (range == 0.0 || ! std::isfinite (range)) ? 1.0 : range;
}
} // namespace PixelConversion
