#pragma once
// One pixel column of the traces view over uniform frames, when two frames or more fall into it: the
// first trace of a run of frames reduced to the lowest band edge (its value less half its thickness),
// the highest (value plus half), the mean value and the mean colour value.
//
// The run is (int) framesPerPixel frames from `first`, cut at the data's end. The lowest and highest
// edges start from the value of the first frame; the means divide by the frames read. A NaN or an
// infinite value in the run leaves a result that is not finite, which the view does not draw. A missing
// colour or thickness column reads as 0, and so does a colour or thickness that is not finite.
#include "framework/StridedSamples.h"

struct TracesColumnReduction
{
    double min = 0.0, max = 0.0, mean = 0.0, meanColour = 0.0;

    bool isFinite() const;

    /** False, and all four 0, when the run holds no frame: framesPerPixel below 1, or first outside the
        frames. */
    static bool reduce (const StridedSamples& values, const StridedSamples* colours, const StridedSamples* thicknesses,
                        long long first, double framesPerPixel, TracesColumnReduction& out);
};
