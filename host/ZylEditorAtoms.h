#pragma once
// Reading the atoms of a message or an attribute value: numbers, words and their conversions. A float
// where an integer is needed is truncated toward zero and saturated, so no atom converts undefined.
#include "ext.h"
#include "framework/PixelConversion.h"
#include "framework/TextBytes.h"

#include <juce_core/juce_core.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace zylatoms
{
inline bool isNumber (const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

inline bool isWord (const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym != nullptr;
}

inline bool isWord (const t_atom& a, const char* word)
{
    return isWord (a) && a.a_w.w_sym == gensym (word);
}

/** Whether the symbol is the word. */
inline bool is (const t_symbol* s, const char* word)
{
    return s == gensym (word);
}

/** Whether the symbol is one of the words. */
inline bool is (const t_symbol* s, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (is (s, word))
            return true;
    return false;
}

/** Exactly one atom, a number. */
inline bool oneNumber (long argc, const t_atom* argv)
{
    return argc == 1 && argv != nullptr && isNumber (argv[0]);
}

/** Exactly one atom, a word. */
inline bool oneWord (long argc, const t_atom* argv)
{
    return argc == 1 && argv != nullptr && isWord (argv[0]);
}

/** At least one atom, the first a number. */
inline bool firstIsNumber (long argc, const t_atom* argv)
{
    return argc >= 1 && argv != nullptr && isNumber (argv[0]);
}

/** At least one atom, the first a word. */
inline bool firstIsWord (long argc, const t_atom* argv)
{
    return argc >= 1 && argv != nullptr && isWord (argv[0]);
}

/** A name's text, as Latin-1 where it is no valid UTF-8. */
inline juce::String text (const char* bytes)
{
    return TextBytes::text (bytes);
}

/** A symbol's text, as text of its name. */
inline juce::String text (const t_symbol* s)
{
    return text (s != nullptr ? s->s_name : nullptr);
}

inline juce::String text (const t_atom& a)
{
    return isWord (a) ? text (a.a_w.w_sym) : juce::String();
}

/** Truncated toward zero and saturated at the ends of the long range; NaN gives 0. */
inline t_atom_long truncated (double v)
{
    return (t_atom_long) PixelConversion::truncatedLong (v);
}

/** A long as an int, saturated: the record may hold more than the container takes. */
inline int toInt (t_atom_long v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : (int) v;
}

/** An integer of the int range. */
inline int toInt (const t_atom& a)
{
    return toInt (atom_getlong (&a));
}

/** A size in pixels as the container takes it: no picture is wider than this, and sums of sizes stay
    within an int. */
constexpr int maxPixelSize = 32767;

inline int toPixelSize (t_atom_long v)
{
    return v < -maxPixelSize ? -maxPixelSize : v > maxPixelSize ? maxPixelSize : (int) v;
}

/** A number at single precision; out of its range it becomes an infinity, with no undefined
    conversion. */
inline float single (double v)
{
    return PixelConversion::toSingle (v);
}

inline double single (const t_atom& a)
{
    return single (atom_getfloat (&a));
}
} // namespace zylatoms
