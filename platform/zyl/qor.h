// The zyl object model: data classes, reference-counted data objects, change listeners,
// prepared symbols and the GUI-interface records that each class offers.
#pragma once

#include "ext.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Atom types of the library, beside Max's own.
enum {
    QOR_ATOM_OBJECT = 75,   // a_w.w_obj is a qor_object*
    QOR_ATOM_POINTER = 76   // a_w.w_obj is any other pointer
};

// How an inlet typed by a class takes the values that reach it.
enum qor_inlet_kind {
    QOR_KIND_VOID = 0,      // takes nothing
    QOR_KIND_VARARGS = 1,   // takes any list of atoms
    QOR_KIND_NUMBER = 2,    // takes one number
    QOR_KIND_SYMBOL = 3,    // takes one symbol
    QOR_KIND_POINTER = 6,   // takes any one atom
    QOR_KIND_OBJECT = 9     // takes a data object of the class
};

typedef struct qor_class {
    t_symbol* name;
    long inlet_kind;        // qor_inlet_kind
} qor_class;

typedef struct qor_object qor_object;

struct qor_object {
    qor_class* cls;
    volatile int32_t refcount;   // changed with OSAtomicAdd32Barrier only
    const char* name;            // the bound name, null for an unnamed object
    qor_class* element_class;    // tracks and sequences: the class of their elements
    int32_t column_count;        // float matrices
    qor_object* held_object;     // tracks: the marker sequence they hold
};

// Change listeners run on the thread that changed the object, never under its lock. The
// selector is qor_s_changed; the one symbol atom names the change (qor_s_append, qor_s_add,
// qor_s_remove, qor_s_replace, qor_s_move for elements reordered with their count kept, or another
// word). Values written in place may come with the first and last row written, as two more atoms.
typedef void (*qor_listener)(qor_object* object, void* client, t_symbol* selector, long argc, t_atom* argv);

// Classes compared by identity. Valid after zyllib_init().
extern qor_class* bpf_class;
extern qor_class* dict_class;
extern qor_class* fmat_class;
extern qor_class* fvec_class;
// A class of this stand-in only: points with labels and connections, for the scatterplot view.
extern qor_class* graph_class;
extern qor_class* marker_class;
extern qor_class* mat_class;
extern qor_class* scoob_class;
extern qor_class* sequence_class;
extern qor_class* track_class;
// Classes of plain values; also the argument classes of messages.
extern qor_class* qor_number_class;
extern qor_class* qor_symbol_class;
extern qor_class* qor_pointer_class;
extern qor_class* qor_void_class;

// Prepared symbols: each holds the word after "qor_s_" (qor_s_empty_string holds "").
#define QOR_PREPARED_SYMBOLS(X) \
    X(append) X(add) X(remove) X(replace) X(changed) X(other) X(move) \
    X(bpf) X(spline) X(multibpf) X(markers) X(score) X(wave) X(fvec) X(multiwave) X(pixels) \
    X(sonogram) X(spectrogram) X(traces) X(matrix) X(summary) X(info) X(scatterplot) \
    X(dict) X(fmat) X(marker) X(mat) X(scoob) X(sequence) X(track) \
    X(number) X(symbol) X(pointer) X(void) X(varargs) X(anything) X(list) X(int) X(float) \
    X(set) X(get) X(clear) X(current) X(interface) X(interfaces) X(view) X(foremost) \
    X(bgcolor) X(fgcolor) X(color) X(domain) X(layout) X(opacity) X(orientation) X(cursor) \
    X(rangeruler) X(domainruler) X(domainscrollbar) X(tabs) X(region) X(toolbar) X(split) \
    X(selection) X(mouse) X(key) X(bounds) X(visible) X(size) X(position) X(unit) X(grid) \
    X(min) X(max) X(center) X(range) X(reset) X(begin) X(end) X(name) X(state)
#define QOR_DECLARE_SYMBOL(word) extern t_symbol* qor_s_##word;
QOR_PREPARED_SYMBOLS(QOR_DECLARE_SYMBOL)
#undef QOR_DECLARE_SYMBOL
extern t_symbol* qor_s_empty_string;

// --- Classes -----------------------------------------------------------------------------

qor_class* qor_class_get_by_name(t_symbol* name);  // null when there is none

// --- Objects -----------------------------------------------------------------------------

// A new object of the class, or null when the class cannot be made from these atoms. Its
// reference count starts at 0: whoever keeps it takes a reference.
qor_object* qor_object_create(qor_class* cls, long argc, t_atom* argv);
// Destroys the object; called when a decrement leaves its count below 1. A track's held
// object stays while its track is held, and takes the track along when nothing holds that.
void qor_object_destroy(qor_object* object);
// +1 / -1 on the count; the release destroys the object when the count falls below 1.
void qor_object_retain(qor_object* object);
void qor_object_release(qor_object* object);

// The object bound to the symbol, or null when it is bound to nothing or to something that
// is not a live data object.
qor_object* qor_object_get_from_symbol(t_symbol* symbol);
// A text that identifies the object for as long as it lives ("bpf-3").
const char* qor_object_get_id(qor_object* object);
int qor_object_is_live(const void* p);

// One lock per object family (an object and its buffers): re-entrant for the thread that
// holds it, exclusive across threads.
void qor_object_lock(qor_object* object);
int qor_object_trylock(qor_object* object);  // 1 when taken
void qor_object_unlock(qor_object* object);
// Puts the member under the owner's lock; only before the member is shared.
void qor_object_join_family(qor_object* member, qor_object* owner);

// One listener per client: adding again replaces the callback. Removing waits for calls to
// that client running on other threads, so a callback must never wait for the thread that
// removes it.
void qor_object_add_listener(qor_object* object, void* client, qor_listener callback);
void qor_object_remove_listener(qor_object* object, void* client);
int qor_object_listener_count(qor_object* object);
// Tells every listener of the object about a change. Never call it under the object's lock.
void qor_object_notify(qor_object* object, t_symbol* change);
// The same for values written in rows first..last (inclusive), every row kept where it stood.
void qor_object_notify_rows(qor_object* object, t_symbol* change, long first, long last);

// Configuration text kept with the object for its editors; never null.
const char* qor_object_get_config_string(qor_object* object);
void qor_object_set_config_string(qor_object* object, const char* text);

// Buffers: with none added, the object is its own only buffer, at index 0.
void qor_object_add_buffer(qor_object* object, qor_object* buffer);  // joins the family, holds a reference
int qor_object_get_buffer_count(qor_object* object);
qor_object* qor_object_get_buffer(qor_object* object, int index);   // null out of range
int qor_object_get_current_buffer_index(qor_object* object);
void qor_object_set_current_buffer_index(qor_object* object, int index);

// The flag of the last lock taken through a GUI-interface record (its meaning is open; it
// locks like 0).
int qor_object_last_lock_flag(qor_object* object);

// Atoms holding objects.
void qor_atom_setobject(t_atom* atom, qor_object* object);
void qor_atom_setpointer(t_atom* atom, void* pointer);
qor_object* qor_atom_getobject(const t_atom* atom);  // null unless the atom holds an object

// --- GUI-interface records ----------------------------------------------------------------
// Records are tables of pointer-sized words owned by the library for the life of the process;
// they begin with qor_gui_interface_header. The editor families define the words after it.

#define QOR_GUI_INTERFACE_MAX 256

typedef struct qor_gui_interface_header {
    const char* name;
    void* reserved1;
    void (*listInterfaces)(void* object, void* client, int* count, const char** names, const char** labels);
    void (*lock)(void* object, void* client, int flag);
    void (*unlock)(void* object, void* client);
    const char* (*getConfigString)(void* object, void* client);
    int (*getBufferCount)(void* object, void* client);
    void* (*getBuffer)(void* object, void* client, int index);
    int (*getCurrentBufferIndex)(void* object, void* client);
    void* reserved2;
} qor_gui_interface_header;

// The header is fixed at the byte level with the editors that read it (64-bit words).
#ifdef __cplusplus
#define QOR_STATIC_ASSERT(c) static_assert(c, "GUI-interface record header layout")
#else
#define QOR_STATIC_ASSERT(c) _Static_assert(c, "GUI-interface record header layout")
#endif
QOR_STATIC_ASSERT(sizeof(void*) == 8);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, listInterfaces) == 16);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, lock) == 24);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, unlock) == 32);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, getConfigString) == 40);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, getBufferCount) == 48);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, getBuffer) == 56);
QOR_STATIC_ASSERT(offsetof(qor_gui_interface_header, getCurrentBufferIndex) == 64);
QOR_STATIC_ASSERT(sizeof(qor_gui_interface_header) == 80);
#undef QOR_STATIC_ASSERT

// Fills the header with the library's common words and the given name.
void qor_gui_interface_header_init(qor_gui_interface_header* header, const char* name);

// Offers the record under a name (the record's own name when null), with a display label
// (the name when null). A later registration under the same name replaces the earlier one.
void qor_class_gui_interface_register(qor_class* cls, void* record, const char* name, const char* label);
// The record that the class offers under the name (exact match), or null.
void* qor_class_gui_interface_get(qor_class* cls, t_symbol* name);
// The class's own choice of interface, or null.
void qor_class_gui_interface_set_default(qor_class* cls, t_symbol* name);
t_symbol* qor_class_gui_interface_default(qor_class* cls);
// Names and labels of the class's interfaces in registration order, a record offered under
// several names once, under its first; returns how many were written (at most max).
int qor_class_gui_interface_list(qor_class* cls, int max, const char** names, const char** labels);

#ifdef __cplusplus
}
#endif
