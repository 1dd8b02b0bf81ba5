#pragma once
// The tests the box's message handlers and attribute setters make of their atoms.
#include "ext.h"

#include <climits>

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
} // namespace ZylEditorAtoms
