// Copy and paste without a display stay inside the process.
#include "framework/TextClipboard.h"

#include <gtest/gtest.h>

TEST (TextClipboard, KeepsTheTextInTheProcessWithoutADisplay)
{
    // Stops before the first copy when the system clipboard is in use, so the test cannot
    // overwrite it.
    ASSERT_FALSE (TextClipboard::usesSystemClipboard());
    TextClipboard::copyText ("first");
    EXPECT_EQ (TextClipboard::getText(), "first");
    TextClipboard::copyText (juce::String::fromUTF8 ("d\xc3\xa9j\xc3\xa0\nvu"));
    EXPECT_EQ (TextClipboard::getText(), juce::String::fromUTF8 ("d\xc3\xa9j\xc3\xa0\nvu"));
    // An empty copy must replace the earlier text, not be ignored.
    TextClipboard::copyText ({});
    EXPECT_TRUE (TextClipboard::getText().isEmpty());
}
