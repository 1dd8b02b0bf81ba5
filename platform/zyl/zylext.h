// The Max layer of the zyl runtime library: externals whose instance records begin with the
// library's extension header, their classes, messages, inlets and outlets.
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"
#include "qor.h"

#ifdef __cplusplus
extern "C" {
#endif

// Library-side and host-side methods of a message.
typedef void (*zylext_method)(void* record, long argc, t_atom* argv);
typedef void (*zylext_host_method)(void* record, t_symbol* selector, long argc, t_atom* argv);

enum { ZYLEXT_MAX_INLETS = 16, ZYLEXT_MAX_OUTLETS = 16 };

typedef struct zylext_inlet {
    qor_class* cls;           // types what reaches the inlet; null: any data object
    const char* description;
} zylext_inlet;

// A class of the library: what it declares about its instances.
typedef struct zylext_class {
    t_symbol* name;
    t_class* maxclass;
    int inlet_count;
    zylext_inlet inlets[ZYLEXT_MAX_INLETS];
    int list_mode;            // 1: a list is spread over the inlets from the one it reached
    int outlet_count;
} zylext_class;

// The extension header that begins every instance record.
typedef struct zylext {
    t_jbox box;               // the host's UI-box header
    long resolve_symbols;     // non-zero: symbol atoms that name data objects stand for them
    zylext_class* descr;
    int inlet_count;          // inlets of this instance
    int persistence;          // written by the host, read by the library
    int interfaces_mode;      // written by the host, read by the library
    int interfaces_start;     // written by the host, read by the library
    struct zylext_instance* instance;  // the library's own part
} zylext;

// Argument classes of messages; varargs and anything are one class, so every input that
// is no registered message reaches the class's default method.
extern qor_class* zylext_pseudoclass_varargs;
extern qor_class* zylext_pseudoclass_anything;
// Selector of messages that carry one data object.
extern const char zyl_str_obj[];
// Bound to the patcher that is making the current instance.
extern t_symbol* maxext_sym_hash_P;

// --- Classes -------------------------------------------------------------------------------

zylext_class* maxext_class_init(t_symbol* name, long recordSize, method mnew, method mfree);
t_class* maxext_class_get_maxclass(zylext_class* cls);
void zylext_class_descr(zylext_class* cls, const char* shortDescription, const char* longDescription);
// Registers a message. The host-side method receives the message from the patcher; the
// library-side method is kept for calls through the library.
void maxext_class_message(zylext_class* cls, const char* selector, qor_class* argumentClass,
                          zylext_method method, zylext_host_method hostMethod, const char* description);
// The method for any message the class does not know.
void maxext_class_set_default_method(zylext_class* cls, zylext_host_method hostMethod);
void zylext_class_inlet(zylext_class* cls, int index, qor_class* type, const char* description);
void zylext_class_outlet(zylext_class* cls, int index, qor_class* type, const char* description);
// Registers the host class as a box class; the class can then be found by name.
t_max_err maxext_class_init_finalize(zylext_class* cls, t_class* hostClass);
zylext_class* zylext_class_get_by_name(t_symbol* name);

typedef struct zylext_message {
    t_symbol* selector;
    qor_class* argument_class;
    zylext_method method;
    zylext_host_method host_method;
    const char* description;
} zylext_message;
// The registered message, or null.
const zylext_message* zylext_class_get_message(zylext_class* cls, t_symbol* selector);
const char* zylext_class_get_description(zylext_class* cls, int longForm);

// --- Instances -----------------------------------------------------------------------------

// Sets up the library's part of a record made with object_alloc: header, inlets, outlets.
void maxext_init_raw(void* record, zylext_class* cls, t_object* patcher, t_dictionary* d);
// Completes it once the host has set up its own part; applies the box's persistence argument.
void maxext_init_finalize(void* record, long argc, t_atom* argv);
// Releases the library's part; the outlets are silent from then on.
void maxext_delete(void* record);
// An error on the console with the record as source.
void maxext_error(void* record, const char* format, ...) __attribute__((format(printf, 2, 3)));
t_object* maxext_get_patcher(void* record);

// The class of an atom's value: number, symbol, pointer, the class of a data object, or
// void for anything else.
qor_class* zylrte_atom_get_class(const t_atom* atom);

// --- Outlets -------------------------------------------------------------------------------

// A message with the selector.
void zylext_outlet_message(void* record, int outlet, t_symbol* selector, long argc, t_atom* argv);
// A list; a list led by a symbol goes out as that message.
void zylext_outlet_varargs(void* record, int outlet, long argc, t_atom* argv);
// One atom: a number, a symbol, or a data object under zyl_str_obj.
void zylext_outlet_any(void* record, int outlet, t_atom* atom);

#ifdef __cplusplus
}
#endif
