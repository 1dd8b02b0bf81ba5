/*
 * Pitches turn into pixel rows and back, sharing one step count: stavesShift, pitchRow and
 * pitchAtRow all build on diatonicPosition, so a change to its numbering moves drawing and reading
 * together. Bands come from a separate table of tops, and nothing keeps state between calls.
 */
#include "editors/events/ScorePitchScale.h"

#include "framework/PixelConversion.h"

#include <cmath>

namespace
{
// The diatonic step of each pitch class: C and C sharp on C, E flat and E on E, and so on.
constexpr int stepOfClass[12] = { 0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6 };

// The pitch class a step's upper pixels (natural) and lower pixels (the black key below) read as.
constexpr int naturalOfStep[7] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr int lowerOfStep[7] = { 0, 1, 3, 5, 6, 8, 10 };

// Each band's highest pitch, the staves' and the piano roll's.
constexpr int stavesBandTops[] = { 9, 18, 33, 42, 57, 62, 78, 86, 102, 110, 127 };

int withinMidi (int pitch)
{
    return pitch < 0 ? 0 : (pitch > 127 ? 127 : pitch);
}
} // namespace

double ScorePitchScale::diatonicPosition (double pitch)
{
    // Pitch 61 gives octave 5, class 1, step 0, so 35, as for 60. Truncation toward zero leaves -1
    // in octave 0 with class -1, which the range test keeps out of the table.
    const double octave = std::trunc (pitch / 12.0);
    const double pitchClass = std::trunc (pitch - 12.0 * octave);
    const int step = (pitchClass >= 0.0 && pitchClass <= 11.0) ? stepOfClass[(int) pitchClass] : 0;
    return 7.0 * octave + step;
}

double ScorePitchScale::stavesShift (double viewMax)
{
    // A maximum of 77 has position 45 and shift 112, so its own row is 308 - 180 - 112 = 16.
    return viewMax < 127.0 ? 292.0 - 4.0 * diatonicPosition (viewMax) : 0.0;
}

int ScorePitchScale::pitchRow (int shape, double pitch, double viewMax)
{
    if (shape == staves)
        return PixelConversion::toPixel (308.0 - 4.0 * diatonicPosition (pitch) - stavesShift (viewMax));
    return PixelConversion::toPixel (std::trunc ((viewMax - pitch) * 3.0) + 18.0);
}

double ScorePitchScale::pitchAtRow (int shape, float row, double viewMax)
{
    if (shape != staves)
        return std::trunc (viewMax + (row - 18.0f) / -3.0f);

    // 311 is pitchRow's 308 plus 3, making a pitch's own row the top of its step's four pixels.
    // Row 168 under maximum 127 gives 143, position 35, pixel 3: pitch 60.
    const float fromShift = (311.0f - row) - (float) stavesShift (viewMax);
    const int position = PixelConversion::toPixel (fromShift * 0.25f);
    const int pixel = PixelConversion::toPixel (fromShift - 4.0f * (float) position);
    const int octave = position / 7;
    const int step = position - 7 * octave;
    // Rows below pitch 0 can leave a negative step, which must not index the tables.
    const int pitchClass = step < 0 ? 0 : (pixel >= 2 ? naturalOfStep[step] : lowerOfStep[step]);
    return 12.0 * octave + pitchClass;
}

int ScorePitchScale::bandTop (int shape, int pitch)
{
    pitch = withinMidi (pitch);
    if (shape != staves)
        return pitch >= 120 ? 127 : 12 * (pitch / 12) + 11;
    for (int top : stavesBandTops)
        if (pitch <= top)
            return top;
    return 127;
}

int ScorePitchScale::bandBottom (int shape, int pitch)
{
    pitch = withinMidi (pitch);
    if (shape != staves)
        return pitch >= 120 ? 120 : 12 * (pitch / 12);
    // Each band starts one above the previous top: pitch 60 passes 57, so its band is 58 to 62.
    int bottom = 0;
    for (int top : stavesBandTops)
    {
        if (pitch <= top)
            return bottom;
        bottom = top + 1;
    }
    return bottom;
}

ScorePitchScale::Accidental ScorePitchScale::accidental (double pitch)
{
    const int whole = PixelConversion::toPixel (pitch);
    if (whole < 0)
        return none;
    switch (whole % 12)
    {
        case 1:
        case 6:
        case 8:
            return sharp;
        case 3:
        case 10:
            return flat;
        default:
            return none;
    }
}
