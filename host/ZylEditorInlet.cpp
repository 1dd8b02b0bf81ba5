// Typed input: numbers, symbols, lists, object references and unknown messages that reach the inlet.
// The library's class descriptor types each inlet; what an inlet accepts is handled as "replace".
#include "host/ZylEditor.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>

using zylatoms::isNumber;

namespace
{
// The class found is dereferenced unchecked, so the lookup must yield one for whatever it is
// given, including the null that inlet kind 0 passes when a message has no atoms.
const char* classNameOf (const t_atom* atom)
{
    return zylrte_atom_get_class (atom)->name->s_name;
}

/** Kinds 2 and 3: one value of the kind that the test accepts. */
void acceptOne (zyleditor* x, long inlet, long argc, t_atom* argv, bool accepted, const char* required)
{
    // Further atoms are ignored: 3 4 5 at a kind 2 inlet replaces with 3 alone.
    if (argc < 1)
        maxext_error (x, "inlet %d: argument missing", (int) inlet);
    else if (accepted)
        zyleditor_replace (x, 1, argv);
    else
        maxext_error (x, "inlet %d: doesn't understand %s (%s required)", (int) inlet, classNameOf (&argv[0]), required);
}

// Wraps a single value as a one-atom message for the inlet it arrived at; the local copy gives
// zyleditor_inlet the mutable atom it takes.
void inletAtom (zyleditor* x, const t_atom& a)
{
    t_atom atom = a;
    zyleditor_inlet (x, proxy_getinlet (&x->header.box.b_ob), 1, &atom);
}
} // namespace

// Works on a copy, so the caller's atoms stay as they were and the count is kept. A symbol that
// names no object remains a symbol, and with resolve_symbols at 0 the copy is returned unchanged.
std::vector<t_atom> zyleditor_resolve_symbols (zyleditor* x, long argc, const t_atom* argv)
{
    std::vector<t_atom> atoms;
    if (argc > 0 && argv != nullptr)
        atoms.assign (argv, argv + argc);
    if (x->header.resolve_symbols != 0)
        for (t_atom& a : atoms)
            if (a.a_type == A_SYM)
                if (qor_object* object = qor_object_get_from_symbol (a.a_w.w_sym))
                    qor_atom_setobject (&a, object);
    return atoms;
}

// The resolved atoms live until the method returns, so it must not keep the pointer. With no atoms
// it is called with a count of 0.
void zyleditor_with_resolved_symbols (zyleditor* x, long argc, t_atom* argv, void (*method) (zyleditor*, long, t_atom*))
{
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    method (x, (long) atoms.size(), atoms.data());
}

void zyleditor_inlet (zyleditor* x, long inlet, long argc, t_atom* argv)
{
    const zylext_class* descr = x->header.descr;
    const long count = descr != nullptr ? descr->inlet_count : 0;
    // Inlets past the last described one share its class: with two described, inlet 5 uses entry
    // 1. Without a descriptor the count is 0 and i is negative, so the range test on the next line
    // stops before descr is read.
    const long i = inlet < count ? inlet : count - 1;
    const qor_class* cls = i >= 0 && i < ZYLEXT_MAX_INLETS ? descr->inlets[i].cls : nullptr;

    // Kinds 0 to 8 are settled by the switch, where 4 and 5 do nothing and report nothing. Other
    // kinds, and inlets without a class, go on to the object check below.
    if (cls != nullptr && cls->inlet_kind >= 0 && cls->inlet_kind <= 8)
    {
        switch (cls->inlet_kind)
        {
            case 0:
                maxext_error (x, "inlet %d: doesn't understand %s", (int) inlet, classNameOf (argc > 0 ? argv : nullptr));
                break;
            case 1:
            case 7:
            case 8:
                zyleditor_replace (x, argc, argv);
                break;
            case 2:
                // The count is tested here too, because argv[0] is read before acceptOne gets to
                // its own check.
                acceptOne (x, inlet, argc, argv, argc > 0 && isNumber (argv[0]), "number");
                break;
            case 3:
                acceptOne (x, inlet, argc, argv, argc > 0 && argv[0].a_type == A_SYM, "symbol");
                break;
            case 6:
                acceptOne (x, inlet, argc, argv, true, "");
                break;
            default:
                break;
        }
        return;
    }

    if (argc < 1)
    {
        maxext_error (x, "inlet %d: argument missing", (int) inlet);
        return;
    }
    const qor_class* given = zylrte_atom_get_class (&argv[0]);
    const bool isObject = qor_atom_getobject (&argv[0]) != nullptr;
    // Without a class any object is accepted. An object that reaches the error branch therefore
    // failed the class comparison, which means cls is not null there and its name can be read.
    if (isObject && (cls == nullptr || given == cls))
        zyleditor_replace (x, 1, argv);
    else
        maxext_error (x, "inlet %d: doesn't understand %s (%s required)", (int) inlet, given->name->s_name,
                      isObject ? cls->name->s_name : "ZYL object");
}

void _zyleditor_inlet_int (zyleditor* x, t_atom_long value)
{
    t_atom a;
    atom_setlong (&a, value);
    inletAtom (x, a);
}

void _zyleditor_inlet_float (zyleditor* x, double value)
{
    t_atom a;
    atom_setfloat (&a, value);
    inletAtom (x, a);
}

/** A symbol stands for the object it names, as it does in a list; one that names none is refused. */
void _zyleditor_inlet_symbol (zyleditor* x, t_symbol* s)
{
    t_atom a;
    atom_setsym (&a, s);
    _zyleditor_inlet_object (x, s, 1, &a);
}

// Looks a symbol up whatever resolve_symbols says, unlike the list path, and uses the first atom
// alone.
void _zyleditor_inlet_object (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    const long inlet = proxy_getinlet (&x->header.box.b_ob);
    if (argc < 1)
        maxext_error (x, "inlet %ld: missing ZYL object reference", inlet);
    else if (argv[0].a_type == A_SYM)
    {
        qor_object* object = qor_object_get_from_symbol (argv[0].a_w.w_sym);
        if (object == nullptr)
        {
            maxext_error (x, "inlet %ld: invalid ZYL object identifier: %s", inlet, argv[0].a_w.w_sym->s_name);
            return;
        }
        t_atom a;
        qor_atom_setobject (&a, object);
        zyleditor_inlet (x, inlet, 1, &a);
    }
    else if (qor_atom_getobject (&argv[0]) != nullptr)
        zyleditor_inlet (x, inlet, 1, argv);
    else
        maxext_error (x, "inlet %ld: invalid ZYL object reference", inlet);
}

void _zyleditor_inlet_list (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    const long inlet = proxy_getinlet (&x->header.box.b_ob);
    const zylext_class* descr = x->header.descr;
    if (descr != nullptr && descr->list_mode == 1)
    {
        // Spread over the inlets from this one on, the rightmost first.
        const long m = std::min ((long) atoms.size(), (long) x->header.inlet_count - inlet);
        // With three inlets, a list of four arriving at inlet 1 gives m = 2: the second atom goes
        // to inlet 2, then the first to inlet 1, and the other two are dropped. An empty list
        // sends nothing.
        for (long k = m - 1; k >= 0; --k)
            zyleditor_inlet (x, inlet + k, 1, &atoms[(size_t) k]);
    }
    else
        zyleditor_inlet (x, inlet, (long) atoms.size(), atoms.data());
}

// The message's name is dropped and its arguments alone go on: foo 1 2 arrives as 1 2, and foo by
// itself as an empty message.
void _zyleditor_inlet_anything (void* record, t_symbol*, long argc, t_atom* argv)
{
    auto* x = static_cast<zyleditor*> (record);
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    zyleditor_inlet (x, proxy_getinlet (&x->header.box.b_ob), (long) atoms.size(), atoms.data());
}
