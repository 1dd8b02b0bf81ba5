// The host side of the Max API stand-in: what the simulated patcher uses to drive the world.
// Externals never include this header.
#pragma once

#include "ext_obex.h"
#include "jpatcher_api.h"

#include <cairo.h>

ZYL_MAX_BEGIN

enum maxhost_console_kind { MAXHOST_POST = 0, MAXHOST_ERROR = 1, MAXHOST_WARN = 2 };

// Console lines: source is the object named as source, or null.
typedef void (*maxhost_console_fn)(void* ctx, t_object* source, int kind, const char* text);
void maxhost_set_console_sink(maxhost_console_fn fn, void* ctx);

// Outlet messages: outlet 0 is the leftmost.
typedef void (*maxhost_outlet_fn)(void* ctx, t_object* owner, long outlet, t_symbol* s, long argc,
                                  const t_atom* argv);
void maxhost_set_outlet_sink(maxhost_outlet_fn fn, void* ctx);

// Notifications sent with object_notify, seen before delivery.
typedef void (*maxhost_notify_fn)(void* ctx, t_object* sender, t_symbol* msg, void* data);
void maxhost_set_notify_spy(maxhost_notify_fn fn, void* ctx);

// Marks the calling thread as the main thread (call once, first thing).
void maxhost_init(void);

// Virtual time, in milliseconds, from 0 to the end of time: the largest double below 2^63, so
// that gettime's long holds every time. Later times (a wait or a clock past the end) are the end.
#define MAXHOST_END_OF_TIME 9223372036854774784.0
double maxhost_now(void);
// Advances the virtual clock to time (never back), firing due clocks in time order; after each
// firing the main-thread queue is drained. Fires at most budget clocks and returns how many fired:
// the clocks still due then stay armed, fire on a later advance, and the time still moves on.
long maxhost_advance_to(double time, long budget);
// Advances by ms with a budget of 100000 firings, so a clock that keeps re-arming itself with no
// delay cannot hang the host.
void maxhost_advance(double ms);
// Runs queued queue elements and deferred calls (main thread only); returns how many ran.
long maxhost_drain(void);
// Called for each deferred call dropped because its object was freed.
typedef void (*maxhost_purge_fn)(void* owner, method fn, t_symbol* s, long argc, t_atom* argv);
void maxhost_set_defer_purge_hook(maxhost_purge_fn fn);

// Runs the quit tasks in installation order (once).
void maxhost_quit(void);

// The patcher and its view. The view's class is "patcherview".
t_object* maxhost_patcher(void);
t_object* maxhost_patcher_view(void);          // null once closed
void maxhost_view_set_rect(double x, double y, double w, double h);  // notifies "attr_modified"
void maxhost_view_set_locked(long locked);
void maxhost_view_close(void);                 // notifies "free", then frees the view
long maxhost_view_cursor(void);                // last set with jmouse_setcursor (the arrow before), -1 closed
// True while the pointer is hidden: pressed on a box whose drags arrive as drag deltas.
long maxhost_view_pointer_hidden(void);
const char* maxhost_last_help(void);           // last help request, or null

// The class of that name that an external registered (box classes first), or null: the stand-in's
// own classes (clocks, outlets, the patcher view, the help request object…) are no externals.
t_class* maxhost_external_class(t_symbol* classname);

// Makes an object of the class, as the patcher would for a box with these arguments.
// Box classes with CLASS_FLAG_NEWDICTIONARY get a dictionary built by their "stdargs"
// method from the arguments and holding the saved attributes; other classes get the
// arguments followed by "@name values" groups. Returns null when the class's
// constructor returned null or the class is unknown.
t_object* maxhost_new_object(t_symbol* classname, long argc, t_atom* argv, t_dictionary* attrs);
// Frees an object made by maxhost_new_object (takes it out of the patcher).
void maxhost_free_object(t_object* x);

// Boxes
long maxhost_is_box(t_object* x);
long maxhost_box_flags(t_object* box);      // the flags the box gave jbox_new
long maxhost_class_box_flags(t_class* c);   // the flags the class gave jbox_initclass
void maxhost_box_rect(t_object* box, t_rect* r);
long maxhost_box_redraw_requested(t_object* box, long clear);
// Mouse, wheel and key: kind is one of "down drag up move enter leave dblclick dragdelta". With the
// view closed they reach no box (MAX_ERR_INVALID_PTR): a box gets events only through a view. While
// the box's drag deltas are on (JBOX_MOUSEDRAGDELTA, jbox_set_mousedragdelta), a "drag" reaches it
// as "mousedragdelta" with the movement since its last mouse event.
t_max_err maxhost_box_mouse(t_object* box, const char* kind, double x, double y, long modifiers);
t_max_err maxhost_box_wheel(t_object* box, double x, double y, double dx, double dy, long modifiers);
t_max_err maxhost_box_key(t_object* box, long keycode, long modifiers, long textcharacter);
// A box's picture holds its rectangle in whole pixels (sides rounded up): at most 32767 pixels a
// side (cairo's limit) and 16777216 pixels in all (64 MB), so that no box can exhaust memory.
#define MAXHOST_PICTURE_MAX_SIDE 32767
#define MAXHOST_PICTURE_MAX_PIXELS 16777216.0
// True when the box's picture in the open view would keep within those limits.
long maxhost_box_fits_picture(t_object* box);
// Paints the box into a new ARGB32 surface of its rectangle's size; 0 when it has no paint method,
// the view is closed or the picture would exceed the limits.
long maxhost_box_paint(t_object* box);
// The last painted picture of the box (owned by the stand-in), or null.
cairo_surface_t* maxhost_box_picture(t_object* box);
// Saved attributes of an object: names and values, as the patch would hold them.
t_dictionary* maxhost_saved_attributes(t_object* x);

// True when p is a symbol made by gensym (p is not dereferenced).
long maxhost_is_symbol(const void* p);

// Text of atoms as the console prints them (see atom_gettext); free with sysmem_freeptr.
char* maxhost_atoms_text(long argc, const t_atom* argv);
// Text of an object reference; the default prints "<ptr>".
typedef const char* (*maxhost_objname_fn)(void* ctx, void* object);  // "<NAME>" or null
void maxhost_set_object_namer(maxhost_objname_fn fn, void* ctx);
// Declares a library's own atom type whose word is an object or pointer reference, so that it prints
// as A_OBJ does (through the namer, else "<ptr>").
void maxhost_add_pointer_atom_type(short type);

ZYL_MAX_END
