// Text from a patch or a data object is read whatever its bytes, never past them.
#include "framework/TextBytes.h"

#include <gtest/gtest.h>

TEST (TextBytes, ValidUtf8AsItIsAndAnyOtherBytesAsLatin1)
{
    struct Case
    {
        const char* bytes;
        int length;
        juce::String expected;
    };
    const Case cases[] = {
        { nullptr, -1, {} },
        { "", -1, {} },
        { "cursor", -1, "cursor" },
        { "caf\xc3\xa9", -1, juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "cursor", 3, "cur" },
        // A lead byte with too few continuations, stray continuations, bytes no UTF-8 has.
        { "\x02\x06\x01\xe0\xe0\x02", -1, juce::String::charToString (2) + juce::String::charToString (6)
                                              + juce::String::charToString (1) + juce::String::charToString (0xe0)
                                              + juce::String::charToString (0xe0) + juce::String::charToString (2) },
        { "a\x80z", -1, juce::String ("a") + juce::String::charToString (0x80) + "z" },
        { "\xff\xf5", -1, juce::String::charToString (0xff) + juce::String::charToString (0xf5) },
        // Cut within a character: its first byte alone is read as Latin-1.
        { "caf\xc3\xa9", 4, juce::String ("caf") + juce::String::charToString (0xc3) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TextBytes::text (c.bytes, c.length), c.expected) << (c.bytes != nullptr ? c.bytes : "(null)");
}
