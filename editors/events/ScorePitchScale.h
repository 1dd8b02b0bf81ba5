#pragma once
// The score view's pitch axis in its two shapes: the piano roll, 3 pixels a semitone, and the staves,
// 4 pixels a diatonic step (sharps and flats share the step of their natural). Positions are rows
// counted from the top edge as in the horizontal orientation, where higher pitches lie higher; the
// vertical orientation mirrors them from the right edge (x = width - row).
//
// The pitch range is divided into bands: the staves and the gaps between them, or the octaves. The
// automatic bounds widen the notes' pitches to whole bands, and the staves are drawn band by band.

struct ScorePitchScale
{
    enum Shape
    {
        pianoroll = 0,
        staves = 1
    };

    /** 7 times the octave plus the diatonic step of the pitch class; pitches below 0 count as step 0. */
    static double diatonicPosition (double pitch);

    /** How far the staves move up so that a highest pitch below 127 lies 16 pixels from the top: 0 when
        the highest pitch is 127 or more (pitch 127 at row 12, pitch 0 at row 308). */
    static double stavesShift (double viewMax);

    /** The row of a pitch for the highest pitch shown. */
    static int pitchRow (int shape, double pitch, double viewMax);

    /** The pitch read at a row, not clamped: the piano roll's whole semitone; on the staves, the natural
        of the step for the step's two upper pixels, the black key a semitone below for its two lower
        ones (none below C and F). */
    static double pitchAtRow (int shape, float row, double viewMax);

    /** The highest and the lowest pitch of the band that holds the pitch (taken within 0 to 127). */
    static int bandTop (int shape, int pitch);
    static int bandBottom (int shape, int pitch);

    /** The accidental written before a note of the pitch on the staves: for the black keys, C sharp,
        E flat, F sharp, G sharp and B flat; none for negative pitches. */
    enum Accidental
    {
        none,
        sharp,
        flat
    };
    static Accidental accidental (double pitch);

    ScorePitchScale() = delete;
};
