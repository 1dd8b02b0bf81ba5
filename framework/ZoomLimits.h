#pragma once
// The bounds of a domain zoom (the content's length over the visible length), shared by the containers
// that keep one: never below 0.01, as the single-precision value it was made with, and never so high
// that the visible range shrinks to nothing, which equal domain bounds would otherwise ask for.
#include <algorithm>
#include <cmath>

namespace ZoomLimits
{
constexpr double zoomFloor = (double) 0.01f;

/** The highest zoom that still leaves a visible range of a billionth of the domain's magnitude. */
inline double zoomCeiling (double rangeMax, double hMin, double domainMin, double domainMax)
{
    const double magnitude = std::max ({ std::abs (rangeMax), std::abs (hMin), std::abs (domainMin), std::abs (domainMax) });
    const double smallestWidth = 1.0e-9 * (magnitude > 0.0 ? magnitude : 1.0);
    double length = std::min (rangeMax, rangeMax - hMin);
    if (! (length > 0.0))
        length = std::abs (rangeMax) > 0.0 ? std::abs (rangeMax) : 1.0;
    return length / smallestWidth;
}
} // namespace ZoomLimits
