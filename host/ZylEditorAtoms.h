#pragma once
// Reading the atoms of a message or an attribute value: numbers, words and their conversions. A float
// where an integer is needed is truncated toward zero and saturated, so no atom converts undefined.
#include "ext.h"

#include <juce_core/juce_core.h>

#include <cfloat>
#include <climits>
#include <cmath>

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

inline juce::String text (const t_atom& a)
{
    return isWord (a) ? juce::String::fromUTF8 (a.a_w.w_sym->s_name) : juce::String();
}

/** Truncated toward zero and saturated at the ends of the long range; NaN gives 0. */
inline t_atom_long truncated (double v)
{
    if (std::isnan (v))
        return 0;
    if (v >= 9.2233720368547758e18)
        return LONG_MAX;
    if (v <= -9.2233720368547758e18)
        return LONG_MIN;
    return (t_atom_long) v;
}

/** An integer of the int range. */
inline int toInt (const t_atom& a)
{
    return (int) juce::jlimit<t_atom_long> (INT_MIN, INT_MAX, atom_getlong (&a));
}

/** A number at single precision; out of its range it becomes an infinity, as a float would. */
inline double single (const t_atom& a)
{
    const double v = atom_getfloat (&a);
    if (std::isfinite (v) && std::abs (v) > (double) FLT_MAX)
        return std::copysign (HUGE_VAL, v);
    return (double) (float) v;
}
} // namespace zylatoms
