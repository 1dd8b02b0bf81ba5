#include "editors/matrix/MatrixCellInput.h"

#include "framework/VopaUtilities.h"

#include <limits>

namespace
{
/** The integer a text of digits with an optional leading '-' holds, false when it leaves 32 bits. */
bool readInt32 (const juce::String& digits, int& value)
{
    const bool negative = digits.startsWithChar ('-');
    long long magnitude = 0;
    for (int i = negative ? 1 : 0; i < digits.length(); ++i)
    {
        magnitude = magnitude * 10 + (digits[i] - '0');
        if (magnitude > (long long) std::numeric_limits<int>::max() + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = (int) signedValue;
    return true;
}

/** Whether a number opens the text: a sign, a point, a digit; or a word such as "inf" that reads as one. */
bool startsWithNumber (const juce::String& typed)
{
    const auto text = typed.trimStart();
    int i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (text[i] == '.')
        ++i;
    return juce::CharacterFunctions::isDigit (text[i]) || text.getDoubleValue() != 0.0;
}
} // namespace

MatrixCellInput MatrixCellInput::read (const juce::String& typed, bool allFloat)
{
    MatrixCellInput input;
    if (allFloat && startsWithNumber (typed))
    {
        input.kind = number;
        input.floatValue = typed.getDoubleValue();
        return input;
    }
    if (allFloat)
    {
        input.textValue = typed;
        return input;
    }
    if (VopaUtilities::stringIsInt (typed) && readInt32 (typed, input.intValue))
    {
        input.kind = integer;
        return input;
    }
    if (VopaUtilities::stringIsInt (typed) || VopaUtilities::stringIsFloat (typed))
    {
        input.kind = number;
        input.floatValue = typed.getDoubleValue();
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
