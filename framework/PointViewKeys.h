#pragma once
// The letter keys of the point views (break-point, spline): select all, and the clipboard requests
// they send to the host, which keeps the clipboard.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VopaEditor;

namespace PointViewKeys
{
/** Command-A calls selectAll; Command-C and Command-X ask the host to copy or cut the selection's
    bounds; Command-V asks it to paste there (with Shift's flag) and, when the point count of an object
    that had points changed, calls afterPaste; Command-Alt-B and Command-Alt-T ask it to paste a buffer
    or a track. Answers whether the key is one of these six letters, which are taken whatever their
    modifiers. */
bool letterPressed (VopaEditor& view, const juce::KeyPress& key, const std::function<void()>& selectAll,
                    const std::function<int()>& pointCount, const std::function<void()>& afterPaste);
} // namespace PointViewKeys
