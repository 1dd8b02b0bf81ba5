// Classic Max calls: symbols, atoms, outlets, inlets, clocks, queue elements, defer, posts.
#pragma once
#include "ext_mess.h"

ZYL_MAX_BEGIN

t_symbol* gensym(const char* s);

// Atoms
t_max_err atom_setlong(t_atom* a, t_atom_long b);
t_max_err atom_setfloat(t_atom* a, double b);
t_max_err atom_setsym(t_atom* a, const t_symbol* b);
t_max_err atom_setobj(t_atom* a, void* b);
t_atom_long atom_getlong(const t_atom* a);   // floats are truncated
t_atom_float atom_getfloat(const t_atom* a);
t_symbol* atom_getsym(const t_atom* a);      // the empty symbol for a non-symbol
void* atom_getobj(const t_atom* a);
long atom_gettype(const t_atom* a);
t_max_err atom_arg_getlong(t_atom_long* c, long idx, long ac, const t_atom* av);
t_max_err atom_arg_getfloat(float* c, long idx, long ac, const t_atom* av);
t_max_err atom_arg_getdouble(double* c, long idx, long ac, const t_atom* av);
t_max_err atom_arg_getsym(t_symbol** c, long idx, long ac, const t_atom* av);
// Text of the atoms as the console prints them; the caller frees *text with sysmem_freeptr.
t_max_err atom_gettext(long ac, t_atom* av, long* textsize, char** text, long flags);

// Outlets: as in Max, each new outlet goes to the left of the ones made before it.
void* outlet_new(void* x, const char* type);
void* bangout(void* x);
void* intout(void* x);
void* floatout(void* x);
void* listout(void* x);
void* outlet_bang(void* o);
void* outlet_int(void* o, t_atom_long n);
void* outlet_float(void* o, double f);
void* outlet_list(void* o, t_symbol* s, short ac, t_atom* av);
void* outlet_anything(void* o, const t_symbol* s, short ac, const t_atom* av);

// Inlets. Messages arrive on the leftmost inlet in this stand-in; proxy_getinlet says which.
void* inlet_new(void* x, const char* s);
void* intin(void* x, short n);
void* floatin(void* x, short n);
void* proxy_new(void* x, long id, long* stuffloc);
void inlet_delete(void* x);
long proxy_getinlet(t_object* master);

// Clocks run on the host's virtual clock (milliseconds).
typedef void t_clock;
void* clock_new(void* obj, method fn);
void clock_delay(void* x, long n);
void clock_fdelay(void* c, double time);
void clock_unset(void* x);
void clock_set(void* obj, long when);
void clock_fset(void* obj, double when);
#define clock_free(x) freeobject((t_object*)(x))
long gettime(void);
void clock_getftime(double* time);
void setclock_getftime(void* x, double* time);

// Queue elements: run later on the main thread; repeated sets coalesce until it runs.
typedef void t_qelem;
void* qelem_new(void* obj, method fn);
void qelem_set(void* q);
void qelem_unset(void* q);
void qelem_free(void* q);
void qelem_front(void* q);

// Deferred calls on the main thread. defer_low always queues; defer runs at once on the main thread.
void* defer(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv);
void* defer_low(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv);
void* defer_medium(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv);
void* defer_front(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv);

// Console
void post(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void cpost(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void postatom(t_atom* ap);

// Objects (see also ext_obex.h)
void freeobject(t_object* op);
void* newinstance(const t_symbol* s, short argc, const t_atom* argv);
void* typedmess(void* op, t_symbol* msg, short argc, t_atom* argp);
void* getfn(t_object* op, t_symbol* s);
void* egetfn(t_object* op, t_symbol* s);
void* zgetfn(t_object* op, t_symbol* s);

// Host shutdown
void quittask_install(method m, void* a);
void quittask_remove(method m);

ZYL_MAX_END
