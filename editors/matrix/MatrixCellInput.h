#pragma once
// What a text typed into a table cell is stored as. Every table reads numbers by one rule
// (readNumber): a text is a number only when it reads as one to its end. A number whose digits
// alone, with their sign, fit 32 bits is an integer (never wrapped: beyond 32 bits a float), any
// other a float; numbers are read in double precision, so what was typed is what is stored. Any
// other text, the empty text included, is a text: a table whose record makes every input a float
// refuses it (as it does a number beyond single precision, which its 32-bit cells would hold as
// infinite), and other tables write it as typed.
#include "editors/matrix/MatrixTableModel.h"

#include <juce_core/juce_core.h>

struct MatrixCellInput
{
    enum Kind
    {
        integer,
        number,
        text
    };

    Kind kind = text;
    int intValue = 0;
    double floatValue = 0.0;
    juce::String textValue;

    static MatrixCellInput read (const juce::String& typed, bool allFloat);
    /** The cell a table shows once the input is stored as it is. */
    static MatrixTableModel::Cell shownAs (const MatrixCellInput& input);

    /** Whether a typed text reads as a number to its end, and its value: blanks around it aside, an
        optional sign, digits with at most one point among or around them, then an optional exponent
        ("12", "-3.5", ".5", "+5", "1e3", "2.5E-3"), its value finite. "1,5", "12abc", "1.2.3", "-",
        "inf", "nan", "0x10" and "1e999" are not numbers. integral tells whether the number is digits
        alone, with their sign. */
    static bool readNumber (const juce::String& typed, double& value, bool& integral);
};
