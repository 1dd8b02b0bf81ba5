#pragma once
// Copy and paste of text for the views and the chrome. JUCE's system clipboard silently does nothing
// without a display, so then the text stays in this process; with a display the system clipboard is
// used and other applications see what was copied. Message thread only.
#include <juce_core/juce_core.h>

class TextClipboard
{
public:
    static void copyText (const juce::String& text);
    static juce::String getText();

    /** Whether the system clipboard is in use (a display exists). */
    static bool usesSystemClipboard();
};
