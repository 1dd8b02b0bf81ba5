#pragma once
// Uniform frames of traces as the "traces" record's getData hands them out: element (frame f, trace j,
// column c) at values[row(f) * rowStride + j * traceStride + c], row(f) following the record's ring as
// StridedSamples reads it. A column is used only when it lies within the row for every trace (fits), so
// an index from a patch or from the record never reaches outside the frame.
#include "framework/StridedSamples.h"

#include <cmath>
#include <cstddef>

/** A colour value or a thickness as the view draws, hit-tests and edits it: one that is not finite
    counts as none, as a missing column reads, so the trace shows plain at its value. */
inline double finiteOrNone (double parameter)
{
    return std::isfinite (parameter) ? parameter : 0.0;
}

/** The frames of one trace as a reduction reads them: its values, and its colours and thicknesses
    where the frames have them. */
struct TracesTraceSamples
{
    StridedSamples values, colours, thicknesses;
    bool hasColours = false, hasThicknesses = false;
};

struct TracesFrameData
{
    float* values = nullptr;
    int rowStride = 0, traceStride = 0;
    int ringOnset = -1, ringSize = -1, ringOn = 0;
    int frameCount = 0, traceCount = 0;

    bool fits (int column) const
    {
        if (values == nullptr || column < 0 || traceCount <= 0 || traceStride < 0 || frameCount <= 0)
            return false;
        return (long long) (traceCount - 1) * traceStride + column < rowStride;
    }

    /** One trace's column over the frames; the caller checks fits (column). */
    StridedSamples samples (int trace, int column) const
    {
        StridedSamples s;
        s.values = values + (std::ptrdiff_t) trace * traceStride + column;
        s.size = frameCount;
        s.stride = rowStride;
        s.ringOnset = ringOnset;
        s.ringSize = ringSize;
        s.ringOn = ringOn;
        return s;
    }

    /** One trace through the value column and, where they are not -1, the colour and thickness
        columns; the caller checks that each fits. */
    TracesTraceSamples traceSamples (int trace, int value, int colour, int thickness) const
    {
        TracesTraceSamples t;
        t.values = samples (trace, value);
        t.hasColours = colour >= 0;
        t.hasThicknesses = thickness >= 0;
        if (t.hasColours)
            t.colours = samples (trace, colour);
        if (t.hasThicknesses)
            t.thicknesses = samples (trace, thickness);
        return t;
    }

    /** The caller checks fits (column) and keeps frame and trace within the data. */
    float& at (int frame, int trace, int column) const
    {
        const auto s = samples (trace, column);
        return values[s.offsetOf (frame) + (std::ptrdiff_t) trace * traceStride + column];
    }
};
