#pragma once
// Script words as atoms, typed as a message box types them: 12 an int, 0.5 a float, anything else (nan
// among them) a symbol.
#include "ext.h"

#include <cstdlib>
#include <cstring>
#include <vector>

inline std::vector<t_atom> typedAtoms (const std::vector<const char*>& words)
{
    std::vector<t_atom> out;
    for (const char* w : words)
    {
        t_atom a;
        char* intEnd = nullptr;
        char* floatEnd = nullptr;
        const long n = std::strtol (w, &intEnd, 10);
        const double f = std::strtod (w, &floatEnd);
        const bool digits = *w && std::strchr ("-0123456789", *w) != nullptr;
        if (digits && ! *intEnd)
            atom_setlong (&a, n);
        else if (digits && ! *floatEnd)
            atom_setfloat (&a, f);
        else
            atom_setsym (&a, gensym (w));
        out.push_back (a);
    }
    return out;
}
