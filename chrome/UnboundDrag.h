#pragma once
// While a ruler is dragged the host hides the pointer and reports unbounded movements; these start and
// end that mode the same way on both rulers.
#include "framework/VopaEditorListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace UnboundDrag
{
inline void begin (VopaEditorListener* listener)
{
    if (listener != nullptr)
        listener->doAction ("unboundMouseDrag");
}

/** Ends the mode and gives the pointer back its normal shape, on the ruler and in the host. */
inline void end (juce::Component& ruler, VopaEditorListener* listener)
{
    if (listener != nullptr)
        listener->doAction ("infiniteMouseDrag");

    ruler.setMouseCursor (juce::MouseCursor::NormalCursor);
    if (listener != nullptr)
        listener->cursorChanged (juce::MouseCursor::NormalCursor);
}
} // namespace UnboundDrag
