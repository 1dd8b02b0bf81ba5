#pragma once
// The tests the box's message handlers and attribute setters make of their atoms.
#include "ext.h"

#include <juce_core/juce_core.h>

#include <climits>
#include <cstring>

namespace ZylEditorAtoms
{
inline bool isNumber (const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

inline bool isSymbol (const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym != nullptr;
}

/** Exactly one atom, a number. */
inline bool oneNumber (long argc, const t_atom* argv)
{
    return argc == 1 && argv != nullptr && isNumber (argv[0]);
}

/** Exactly one atom, a symbol. */
inline bool oneSymbol (long argc, const t_atom* argv)
{
    return argc == 1 && argv != nullptr && isSymbol (argv[0]);
}

/** At least one atom, the first a number. */
inline bool firstIsNumber (long argc, const t_atom* argv)
{
    return argc >= 1 && argv != nullptr && isNumber (argv[0]);
}

/** A long as an int, saturated: the record may hold more than the container takes. */
inline int toInt (t_atom_long v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : (int) v;
}
/** A size in pixels as the container takes it: no picture is wider than this, and sums of sizes stay
    within an int. */
constexpr int maxPixelSize = 32767;

inline int toPixelSize (t_atom_long v)
{
    return v < -maxPixelSize ? -maxPixelSize : v > maxPixelSize ? maxPixelSize : (int) v;
}

/** A symbol's text. A patch may send any bytes, and JUCE reads past the end of text that is no
    valid UTF-8, so such text is read byte by byte, as Latin-1. */
inline juce::String text (const t_symbol* s)
{
    const char* bytes = s != nullptr && s->s_name != nullptr ? s->s_name : "";
    const int length = (int) std::strlen (bytes);
    if (juce::CharPointer_UTF8::isValidString (bytes, length))
        return juce::String::fromUTF8 (bytes, length);
    juce::String latin1;
    for (int i = 0; i < length; ++i)
        latin1 += (juce::juce_wchar) (unsigned char) bytes[i];
    return latin1;
}
} // namespace ZylEditorAtoms
