// Dictionaries: ordered symbol keys to atoms.
#pragma once
#include "ext_mess.h"

// Interface to an opaque store that keeps atoms under symbol keys, in the order they were added.
// Callers fill it with the append call for the value's type and read it back with a getter, which
// writes through a pointer and reports success as a t_max_err. Check that code before using the
// value.
ZYL_MAX_BEGIN
typedef struct _dictionary t_dictionary;

t_dictionary* dictionary_new(void);
t_max_err dictionary_appendlong(t_dictionary* d, t_symbol* key, t_atom_long value);
t_max_err dictionary_appendfloat(t_dictionary* d, t_symbol* key, double value);
t_max_err dictionary_appendsym(t_dictionary* d, t_symbol* key, t_symbol* value);
t_max_err dictionary_appendatom(t_dictionary* d, t_symbol* key, t_atom* value);
t_max_err dictionary_appendatoms(t_dictionary* d, t_symbol* key, long argc, t_atom* argv);
t_max_err dictionary_appendobject(t_dictionary* d, t_symbol* key, t_object* value);
// The return value is the error code, not the number stored; the number arrives through value.
t_max_err dictionary_getlong(const t_dictionary* d, t_symbol* key, t_atom_long* value);
t_max_err dictionary_getfloat(const t_dictionary* d, t_symbol* key, double* value);
t_max_err dictionary_getsym(const t_dictionary* d, t_symbol* key, t_symbol** value);
t_max_err dictionary_getatom(const t_dictionary* d, t_symbol* key, t_atom* value);
// The atoms stay owned by the dictionary.
t_max_err dictionary_getatoms(const t_dictionary* d, t_symbol* key, long* argc, t_atom** argv);
long dictionary_hasentry(const t_dictionary* d, t_symbol* key);
t_atom_long dictionary_getentrycount(const t_dictionary* d);
// In insertion order; free with dictionary_freekeys.
t_max_err dictionary_getkeys(const t_dictionary* d, long* numkeys, t_symbol*** keys);
// Pass the same count and array that dictionary_getkeys wrote.
void dictionary_freekeys(t_dictionary* d, long numkeys, t_symbol** keys);
t_max_err dictionary_deleteentry(t_dictionary* d, t_symbol* key);
t_max_err dictionary_clear(t_dictionary* d);
ZYL_MAX_END
