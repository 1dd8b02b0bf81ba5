/*
 * Sorts a typed text into integer, float or plain text. read asks readNumber whether the whole
 * text is a number, then readInt32 whether it fits an int, and otherwise falls back to a float or
 * to the text as typed. shownAs gives the cell to expect, which the cell editing compares with
 * what the object stored.
 */
#include "editors/matrix/MatrixCellInput.h"

#include "framework/VopaUtilities.h"

#include <cmath>
#include <limits>

namespace
{
/** The integer a text of digits with an optional sign holds, false when it leaves 32 bits. */
bool readInt32 (const juce::String& digits, int& value)
{
    // Expects nothing but digits after the sign, which read ensures through readNumber's integral
    // flag.
    const bool negative = digits.startsWithChar ('-');
    const bool signedText = negative || digits.startsWithChar ('+');
    long long magnitude = 0;
    for (int i = signedText ? 1 : 0; i < digits.length(); ++i)
    {
        magnitude = magnitude * 10 + (digits[i] - '0');
        // One above the largest int is let through for -2147483648; without a minus the check
        // after the loop refuses it. Stopping here also keeps a long run of digits from
        // overflowing the sum.
        if (magnitude > (long long) std::numeric_limits<int>::max() + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = (int) signedValue;
    return true;
}

/** Skips the decimal digits from position i; answers how many there were. */
int skipDigits (const juce::String& text, int& i)
{
    const int start = i;
    // At the end of the text the index reads 0, which ends the loop.
    while (text[i] >= '0' && text[i] <= '9')
        ++i;
    return i - start;
}
} // namespace

bool MatrixCellInput::readNumber (const juce::String& typed, double& value, bool& integral)
{
    const auto text = typed.trim();
    int i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    int digits = skipDigits (text, i);
    integral = digits > 0;
    if (text[i] == '.')
    {
        ++i;
        digits += skipDigits (text, i);
        integral = false;
    }
    // "5." and ".5" pass with one digit each; "." has none.
    if (digits == 0)
        return false;
    if (text[i] == 'e' || text[i] == 'E')
    {
        ++i;
        if (text[i] == '-' || text[i] == '+')
            ++i;
        if (skipDigits (text, i) == 0)
            return false;
        integral = false;
    }
    if (i != text.length())
        return false;
    value = text.getDoubleValue();
    return std::isfinite (value);
}

MatrixCellInput MatrixCellInput::read (const juce::String& typed, bool allFloat)
{
    MatrixCellInput input;
    double value = 0.0;
    bool integral = false;
    // In a table of floats 1e39 falls through to text here, and setNewText then refuses it.
    if (readNumber (typed, value, integral) && ! (allFloat && ! VopaUtilities::isFiniteAsFloat (value)))
    {
        if (! allFloat && integral && readInt32 (typed.trim(), input.intValue))
        {
            input.kind = integer;
            return input;
        }
        input.kind = number;
        input.floatValue = value;
        return input;
    }
    input.kind = text;
    input.textValue = typed;
    return input;
}

MatrixTableModel::Cell MatrixCellInput::shownAs (const MatrixCellInput& input)
{
    switch (input.kind)
    {
        case integer: return { MatrixTableModel::intCell, juce::String (input.intValue) };
        case number:  return { MatrixTableModel::floatCell, MatrixTableModel::floatText (input.floatValue) };
        default:      return { MatrixTableModel::textCell, input.textValue };
    }
}
