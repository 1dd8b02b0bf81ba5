#pragma once
// Script words as atoms, typed as a message box types them: 12 an int, 0.5 a float, anything else (nan
// among them) a symbol.
#include "ext.h"
#include "qor.h"
#include "zyl_script.h"

#include <cstdlib>
#include <cstring>
#include <string>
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

/** An object of a script class made from words, as `new` makes it; null and the reason when refused. */
inline qor_object* scriptMake (const char* cls, const std::vector<const char*>& words, std::string* error = nullptr)
{
    std::string reason;
    std::vector<t_atom> a = typedAtoms (words);
    auto* o = reinterpret_cast<qor_object*> (zyl_script_find_class (cls)->create (long (a.size()), a.data(), reason));
    if (error)
        *error = reason;
    return o;
}

/** An `edit` operation on the object; false and the reason when refused. */
inline bool scriptEdit (qor_object* o, const char* op, const std::vector<const char*>& words, std::string* error = nullptr)
{
    std::string reason;
    std::vector<t_atom> a = typedAtoms (words);
    const bool ok = zyl_script_find_class (o->cls->name->s_name)
                        ->edit (reinterpret_cast<t_object*> (o), op, long (a.size()), a.data(), reason);
    if (error)
        *error = reason;
    return ok;
}

/** The object's `print` lines, each the text after "data NAME ". */
inline std::vector<std::string> scriptPrint (qor_object* o)
{
    return zyl_script_find_class (o->cls->name->s_name)->print (reinterpret_cast<t_object*> (o));
}
