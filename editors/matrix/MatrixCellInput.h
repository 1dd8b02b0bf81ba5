#pragma once
// What a text typed into a table cell is stored as. In a table whose record makes every input a
// float, the number the text starts with, and the text itself when it starts with none (such a
// record ignores texts: nothing is written as 0 that the user never typed). Otherwise an integer when the text is
// digits with an optional leading '-' (a lone "-" is 0), a float when it is digits and points (read
// as far as it reads as a number, so "1.2.3" is 1.2), and the text itself for anything else, the
// empty text included. An integer beyond 32 bits never wraps: it is stored as a float. Numbers are
// read in double precision, so what was typed is what is stored.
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
};
