#pragma once
// The modifier keys as the host reports them, as raw flag bits of juce::ModifierKeys. On Linux JUCE's
// own command bit is the control bit, so the chrome reads these bits and never isCommandDown().
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace HostModifiers
{
constexpr int shift = 1;
constexpr int ctrl = 2;
constexpr int alt = 4;
constexpr int command = 8;
/** A popup-menu click: the right button or control. */
constexpr int popup = 0x22;

inline bool anyHeld (const juce::ModifierKeys& mods, int bits)
{
    return (mods.getRawFlags() & bits) != 0;
}

inline bool allHeld (const juce::ModifierKeys& mods, int bits)
{
    return (mods.getRawFlags() & bits) == bits;
}

/** Shift makes the steps of the ruler drags and of the scrollbar's zoom drag ten times larger. */
inline int dragStepFactor (const juce::ModifierKeys& mods)
{
    return anyHeld (mods, shift) ? 10 : 1;
}

/** The steps of a drag from one distance from its press to another, times the factor. A captured
    pointer reports any distance, so they are taken in 64 bits and saturate within the int range
    (never INT_MIN, so that std::abs takes them). */
inline int dragSteps (int from, int to, int factor)
{
    const int64_t steps = ((int64_t) to - from) * factor;
    return (int) std::clamp<int64_t> (steps, -INT_MAX, INT_MAX);
}
} // namespace HostModifiers
