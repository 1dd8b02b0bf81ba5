#pragma once
// One channel of float samples as a data record hands it out: a first address, a count, the distance
// between samples in floats, and an optional ring. Logical sample i lies at
// values[((ringOnset + i) mod ringSize) * stride] when all three ring words are positive, and at
// values[i * stride] otherwise.
#include <cstddef>

struct StridedSamples
{
    const float* values = nullptr;
    int size = 0;
    int stride = 0;
    int ringOnset = -1;
    int ringSize = -1;
    int ringOn = 0;

    bool isRing() const { return ringOnset > 0 && ringSize > 0 && ringOn > 0; }

    /** Where logical sample i lies, in floats from values; the caller keeps i within 0 .. size - 1. */
    std::ptrdiff_t offsetOf (long long i) const
    {
        const long long at = isRing() ? (ringOnset + i) % ringSize : i;
        return (std::ptrdiff_t) at * stride;
    }

    /** The caller keeps i within 0 .. size - 1. */
    float operator[] (long long i) const { return values[offsetOf (i)]; }
};
