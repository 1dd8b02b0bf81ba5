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
} // namespace

MatrixCellInput MatrixCellInput::read (const juce::String& typed, bool allFloat)
{
    MatrixCellInput input;
    if (allFloat)
    {
        input.kind = number;
        input.floatValue = typed.getDoubleValue();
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
