// Atom accessors and the console's text form of atoms.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Builds, reads and prints the tagged atoms that carry values between objects. The setters write
// the type tag and the payload together, and the getters look at the tag first and fall back to
// zero, the empty symbol or null when it does not suit. Printing goes from maxhost_atoms_text
// through atomText for each atom. It depends on two pieces of shared state, the object namer and
// the list of added pointer types, so set both before text that needs them is made.
maxhost_objname_fn g_namer = nullptr;
void* g_namerCtx = nullptr;
// Atom types that libraries add for their own object and pointer references; printed like A_OBJ.
std::vector<short> g_pointerTypes;

bool isPointerType(short type)
{
    return type == A_OBJ || std::find(g_pointerTypes.begin(), g_pointerTypes.end(), type) != g_pointerTypes.end();
}

// The trailing point keeps a float apart from a long in print: 3.0 gives "3" from %g and leaves as
// "3.".
std::string floatText(double f)
{
    // Six significant digits, but where they keep no decimal of a value a double still holds to a
    // fraction (100000 up to 10^15) and read back as another value, the fewest that read back as
    // this one (as this float, for a value a float holds): times and positions that differ print
    // apart.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", f);
    const bool noDecimals = std::fabs(f) >= 1.0e5 && std::fabs(f) < 1.0e15;
    // A value that came from a float needs only the digits that find that float again:
    // 123456.7890625 stops at "123456.79" instead of running on to all its decimals.
    const bool single = noDecimals && (double)(float)f == f;
    auto readsBack = [&] {
        const double back = std::strtod(buf, nullptr);
        return back == f || (single && (float)back == (float)f);
    };
    // 17 significant digits identify any double, so the loop ends with a text that reads back.
    // 100000.5 prints as "100000" at six digits, fails the test, and becomes "100000.5" at seven.
    for (int digits = 7; digits <= 17 && noDecimals && !readsBack(); ++digits)
        std::snprintf(buf, sizeof buf, "%.*g", digits, f);
    std::string s = buf;
    if (s.find_first_of(".eni") == std::string::npos)  // no point, exponent, inf or nan
        s += '.';
    return s;
}

std::string symbolText(const t_symbol* s)
{
    std::string text = s ? s->s_name : "";
    // Quotes show that a symbol with a space is one atom and not several words.
    if (text.find(' ') != std::string::npos)
        return "\"" + text + "\"";
    return text;
}

std::string atomText(const t_atom& a)
{
    // Tested before the switch because added types have no case there and would print as nothing.
    if (isPointerType(a.a_type)) {
        const char* name = g_namer ? g_namer(g_namerCtx, a.a_w.w_obj) : nullptr;
        return name ? name : "<ptr>";
    }
    switch (a.a_type) {
    case A_LONG:
        return std::to_string(a.a_w.w_long);
    case A_FLOAT:
        return floatText(a.a_w.w_float);
    case A_SYM:
        return symbolText(a.a_w.w_sym);
    case A_SEMI:
        return ";";
    case A_COMMA:
        return ",";
    default:
        return "";
    }
}
}  // namespace

extern "C" {

t_max_err atom_setlong(t_atom* a, t_atom_long b)
{
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_LONG;
    a->a_w.w_long = b;
    return MAX_ERR_NONE;
}

t_max_err atom_setfloat(t_atom* a, double b)
{
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_FLOAT;
    a->a_w.w_float = b;
    return MAX_ERR_NONE;
}

t_max_err atom_setsym(t_atom* a, const t_symbol* b)
{
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_SYM;
    a->a_w.w_sym = const_cast<t_symbol*>(b);
    return MAX_ERR_NONE;
}

t_max_err atom_setobj(t_atom* a, void* b)
{
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_OBJ;
    a->a_w.w_obj = static_cast<t_object*>(b);
    return MAX_ERR_NONE;
}

t_atom_long atom_getlong(const t_atom* a)
{
    if (!a)
        return 0;
    if (a->a_type == A_LONG)
        return a->a_w.w_long;
    if (a->a_type == A_FLOAT) {
        double f = a->a_w.w_float;
        // Truncation toward zero, saturated so that no float is undefined to convert.
        if (!(f == f))
            return 0;
        // The bound is 2^63, since INT64_MAX itself has no exact double; anything from there up
        // would overflow the cast.
        if (f >= 9.2233720368547758e18)
            return INT64_MAX;
        if (f <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<t_atom_long>(f);
    }
    return 0;
}

t_atom_float atom_getfloat(const t_atom* a)
{
    if (!a)
        return 0;
    if (a->a_type == A_FLOAT)
        return a->a_w.w_float;
    if (a->a_type == A_LONG)
        return static_cast<double>(a->a_w.w_long);
    return 0;
}

t_symbol* atom_getsym(const t_atom* a)
{
    // A symbol atom holding null also yields the empty symbol, so callers can read s_name without
    // a test.
    if (a && a->a_type == A_SYM && a->a_w.w_sym)
        return a->a_w.w_sym;
    return gensym("");
}

// Only A_OBJ counts here; an atom of an added pointer type prints like an object but reads as
// null.
void* atom_getobj(const t_atom* a)
{
    if (a && a->a_type == A_OBJ)
        return a->a_w.w_obj;
    return nullptr;
}

long atom_gettype(const t_atom* a)
{
    return a ? a->a_type : static_cast<long>(A_NOTHING);
}

t_max_err atom_arg_getlong(t_atom_long* c, long idx, long ac, const t_atom* av)
{
    // A missing argument leaves *c as it was, so a default set beforehand survives. An atom of the
    // wrong kind still succeeds and stores 0.
    if (!c || !av || idx < 0 || idx >= ac)
        return MAX_ERR_GENERIC;
    *c = atom_getlong(av + idx);
    return MAX_ERR_NONE;
}

t_max_err atom_arg_getfloat(float* c, long idx, long ac, const t_atom* av)
{
    if (!c || !av || idx < 0 || idx >= ac)
        return MAX_ERR_GENERIC;
    *c = static_cast<float>(atom_getfloat(av + idx));
    return MAX_ERR_NONE;
}

t_max_err atom_arg_getdouble(double* c, long idx, long ac, const t_atom* av)
{
    if (!c || !av || idx < 0 || idx >= ac)
        return MAX_ERR_GENERIC;
    *c = atom_getfloat(av + idx);
    return MAX_ERR_NONE;
}

t_max_err atom_arg_getsym(t_symbol** c, long idx, long ac, const t_atom* av)
{
    if (!c || !av || idx < 0 || idx >= ac)
        return MAX_ERR_GENERIC;
    *c = atom_getsym(av + idx);
    return MAX_ERR_NONE;
}

// The caller owns the returned text and releases it with sysmem_freeptr. Null argv gives an empty
// text, and null comes back only when the allocation fails.
char* maxhost_atoms_text(long argc, const t_atom* argv)
{
    std::string text;
    for (long i = 0; argv && i < argc; ++i) {
        if (i)
            text += ' ';
        text += atomText(argv[i]);
    }
    char* out = static_cast<char*>(sysmem_newptr(static_cast<long>(text.size() + 1)));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

t_max_err atom_gettext(long ac, t_atom* av, long* textsize, char** text, long)
{
    if (!text)
        return MAX_ERR_INVALID_PTR;
    *text = maxhost_atoms_text(ac, av);
    // The size counts the terminator: the text "1 2." reports 5.
    if (textsize)
        *textsize = *text ? static_cast<long>(std::strlen(*text) + 1) : 0;
    return *text ? MAX_ERR_NONE : MAX_ERR_OUT_OF_MEM;
}

void maxhost_set_object_namer(maxhost_objname_fn fn, void* ctx)
{
    g_namer = fn;
    g_namerCtx = ctx;
}

void maxhost_add_pointer_atom_type(short type)
{
    if (!isPointerType(type))
        g_pointerTypes.push_back(type);
}

void postatom(t_atom* ap)
{
    char* t = maxhost_atoms_text(1, ap);
    // The text goes in as an argument, because a percent sign inside it would be taken as a
    // format.
    post("%s", t ? t : "");
    sysmem_freeptr(t);
}

}  // extern "C"
