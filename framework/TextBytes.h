#pragma once
// Text that comes from a patch or a data object may hold any bytes, and JUCE reads and writes past the
// end of text that is no valid UTF-8: such text is read byte by byte, as Latin-1.
#include <juce_core/juce_core.h>

#include <cstring>

namespace TextBytes
{
/** The text of `length` bytes (up to the first zero where negative); empty for null. */
inline juce::String text (const char* bytes, int length = -1)
{
    if (bytes == nullptr)
        return {};
    if (length < 0)
        length = (int) std::strlen (bytes);
    if (juce::CharPointer_UTF8::isValidString (bytes, length))
        return juce::String::fromUTF8 (bytes, length);
    juce::String latin1;
    latin1.preallocateBytes ((size_t) length * 2);
    for (int i = 0; i < length; ++i)
        latin1 += (juce::juce_wchar) (unsigned char) bytes[i];
    return latin1;
}
} // namespace TextBytes
