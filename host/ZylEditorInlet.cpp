// Typed input: whatever reaches the box's inlet that is no registered message. The library's class
// descriptor types the inlet; what the inlet's class accepts acts as "replace", the rest gets the
// inlet's console text.
#include "host/ZylEditor.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>

namespace
{
using namespace ZylEditorAtoms;

const char* classNameOf (const t_atom* atom)
{
    const qor_class* cls = zylrte_atom_get_class (atom);
    return cls != nullptr && cls->name != nullptr ? cls->name->s_name : "";
}

/** The library-side "replace", as the class registered it. */
void replace (zyleditor* x, long argc, t_atom* argv)
{
    const zylext_message* message =
        zylext_class_get_message (zylext_class_get_by_name (zyleditor_class_name), gensym ("replace"));
    if (message != nullptr && message->method != nullptr)
        message->method (x, argc, argv);
}

void inletAtom (zyleditor* x, const t_atom& atom)
{
    t_atom a = atom;
    zyleditor_inlet (x, proxy_getinlet ((t_object*) x), 1, &a);
}
} // namespace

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

void zyleditor_inlet (zyleditor* x, long inlet, long argc, t_atom* argv)
{
    const zylext_class* d = x->header.descr;
    if (d == nullptr)
        return;
    const long index = inlet < d->inlet_count ? inlet : d->inlet_count - 1;
    qor_class* cls = index >= 0 && index < ZYLEXT_MAX_INLETS ? d->inlets[index].cls : nullptr;
    const t_atom* first = argc > 0 ? argv : nullptr;
    if (cls != nullptr && cls->inlet_kind >= 0 && cls->inlet_kind <= 8)
    {
        switch (cls->inlet_kind)
        {
            case 0:
                maxext_error (x, "inlet %ld: doesn't understand %s", inlet, classNameOf (first));
                return;
            case 2:
            case 3:
            {
                const bool number = cls->inlet_kind == 2;
                if (first == nullptr)
                    maxext_error (x, "inlet %ld: argument missing", inlet);
                else if (number ? isNumber (*first) : first->a_type == A_SYM)
                    replace (x, 1, argv);
                else
                    maxext_error (x, "inlet %ld: doesn't understand %s (%s required)", inlet, classNameOf (first),
                                  number ? "number" : "symbol");
                return;
            }
            case 4:
            case 5:
                return;
            case 6:
                if (first == nullptr)
                    maxext_error (x, "inlet %ld: argument missing", inlet);
                else
                    replace (x, 1, argv);
                return;
            default: // 1, 7, 8
                replace (x, argc, argv);
                return;
        }
    }
    if (first == nullptr)
    {
        maxext_error (x, "inlet %ld: argument missing", inlet);
        return;
    }
    const bool object = first->a_type == QOR_ATOM_OBJECT;
    if (object && (cls == nullptr || zylrte_atom_get_class (first) == cls))
        replace (x, 1, argv);
    else
        maxext_error (x, "inlet %ld: doesn't understand %s (%s required)", inlet, classNameOf (first),
                      object && cls != nullptr && cls->name != nullptr ? cls->name->s_name : "ZYL object");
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

// A symbol that names a data object stands for it, as in the host-side methods.
void _zyleditor_inlet_symbol (zyleditor* x, t_symbol* s)
{
    t_atom a;
    atom_setsym (&a, s);
    inletAtom (x, zyleditor_resolve_symbols (x, 1, &a)[0]);
}

void _zyleditor_inlet_object (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    const long inlet = proxy_getinlet ((t_object*) x);
    if (argc < 1 || argv == nullptr)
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
    else if (argv[0].a_type == QOR_ATOM_OBJECT)
        zyleditor_inlet (x, inlet, 1, argv);
    else
        maxext_error (x, "inlet %ld: invalid ZYL object reference", inlet);
}

void _zyleditor_inlet_list (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    const long inlet = proxy_getinlet ((t_object*) x);
    const zylext_class* d = x->header.descr;
    if (d != nullptr && d->list_mode == 1)
    {
        // Spread over the inlets from this one, the rightmost first.
        const long spread = std::min<long> ((long) atoms.size(), x->header.inlet_count - inlet);
        for (long k = spread - 1; k >= 0; --k)
            zyleditor_inlet (x, inlet + k, 1, &atoms[(size_t) k]);
    }
    else
        zyleditor_inlet (x, inlet, (long) atoms.size(), atoms.data());
}

void _zyleditor_inlet_anything (void* record, t_symbol*, long argc, t_atom* argv)
{
    auto* x = static_cast<zyleditor*> (record);
    std::vector<t_atom> atoms = zyleditor_resolve_symbols (x, argc, argv);
    zyleditor_inlet (x, proxy_getinlet ((t_object*) x), (long) atoms.size(), atoms.data());
}
