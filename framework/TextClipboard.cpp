/*
 * Routes copied and pasted text to the system clipboard or to a string held here, choosing anew on
 * every call, so text copied without a display is not found once one appears.
 */
#include "framework/TextClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::String& inProcessText()
{
    static juce::String text;
    return text;
}
} // namespace

bool TextClipboard::usesSystemClipboard()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void TextClipboard::copyText (const juce::String& text)
{
    if (usesSystemClipboard())
        juce::SystemClipboard::copyTextToClipboard (text);
    else
        inProcessText() = text;
}

juce::String TextClipboard::getText()
{
    return usesSystemClipboard() ? juce::SystemClipboard::getTextFromClipboard() : inProcessText();
}
