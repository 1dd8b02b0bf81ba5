#include "editors/bpf/FunctionBins.h"

#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

std::uint64_t FunctionBins::stamp (std::uint64_t print, double x)
{
    // Each step is one to one, so a change of one number always changes the print; a change of several
    // leaves it as it was by a chance of one in 2^64.
    std::uint64_t bits = 0;
    std::memcpy (&bits, &x, sizeof bits);
    print = (print ^ bits) * 0xff51afd7ed558ccdULL;
    return print ^ (print >> 33);
}

bool FunctionBins::sameBits (float kept, double given)
{
    // Bit for bit, so that a NaN's sign and payload come back as the record gave them.
    const double back = kept;
    return std::memcmp (&back, &given, sizeof back) == 0;
}

bool FunctionBins::holdsFiniteOnly (const Bin& bin)
{
    // Values that are no numbers are passed over; between two ends a float holds, every value does.
    return std::isnan (bin.vMin)
           || (VopaUtilities::isFiniteAsFloat (bin.vMin) && VopaUtilities::isFiniteAsFloat (bin.vMax));
}

void FunctionBins::foldFinite (double value, double& low, double& high)
{
    if (! VopaUtilities::isFiniteAsFloat (value))
        return;
    low = std::min (low, value);
    high = std::max (high, value);
}

FunctionBins::Bin FunctionBins::emptyBin()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    return { infinity, -infinity, nan, nan, infinity };
}

double FunctionBins::stepBetween (double before, double time)
{
    if (! VopaUtilities::isFiniteAsFloat (before) || ! VopaUtilities::isFiniteAsFloat (time))
        return 0.0;
    return std::abs (time - before);
}

void FunctionBins::include (Bin& bin, double time, double value)
{
    // One time that a float does not hold, and no column can be said to hold the whole bin; one value
    // that is no number, and the bin does not stand for a mark that point draws.
    if (! VopaUtilities::isFiniteAsFloat (time) || std::isnan (value))
        bin.tMin = bin.tMax = std::numeric_limits<double>::quiet_NaN();
    else if (! std::isnan (bin.tMin))
    {
        bin.tMin = std::min (bin.tMin, time);
        bin.tMax = std::max (bin.tMax, time);
    }

    // A drawing's fold passes over values that are not numbers.
    if (std::isnan (value))
        return;
    if (std::isnan (bin.vMin))
        bin.vMin = bin.vMax = value;
    bin.vMin = std::min (bin.vMin, value);
    bin.vMax = std::max (bin.vMax, value);
}

void FunctionBins::merge (Bin& bin, const Bin& part)
{
    bin.tStep = std::min (bin.tStep, part.tStep);
    if (std::isnan (bin.tMin) || std::isnan (part.tMin))
        bin.tMin = bin.tMax = std::numeric_limits<double>::quiet_NaN();
    else
    {
        bin.tMin = std::min (bin.tMin, part.tMin);
        bin.tMax = std::max (bin.tMax, part.tMax);
    }

    if (std::isnan (part.vMin))
        return;
    if (std::isnan (bin.vMin))
    {
        bin.vMin = part.vMin;
        bin.vMax = part.vMax;
    }
    bin.vMin = std::min (bin.vMin, part.vMin);
    bin.vMax = std::max (bin.vMax, part.vMax);
}

void FunctionBins::addCoarserLevel()
{
    levels.emplace_back ((levels.back().size() + fanOut - 1) / fanOut);
    mergeCoarser (getLevels() - 1, 0, binCount (getLevels() - 1) - 1);
}

void FunctionBins::mergeCoarser (int level, int from, int to)
{
    const auto& finer = levels[(size_t) level - 1];
    auto& coarser = levels[(size_t) level];
    for (int b = from; b <= to; ++b)
    {
        Bin bin = emptyBin();
        for (size_t k = (size_t) b * fanOut; k < finer.size() && k < ((size_t) b + 1) * fanOut; ++k)
            merge (bin, finer[k]);
        coarser[(size_t) b] = bin;
    }
}
