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

// Virtual time, in milliseconds.
double maxhost_now(void);
// Advances the virtual clock by ms, firing due clocks in time order; after each firing the
// main-thread queue is drained. At most 100000 firings at one instant: a clock that keeps
// re-arming itself with no delay fires again on the next advance.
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
long maxhost_view_cursor(void);                // last cursor set with jmouse_setcursor, -1 if none
const char* maxhost_last_help(void);           // last help request, or null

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
void maxhost_box_rect(t_object* box, t_rect* r);
long maxhost_box_redraw_requested(t_object* box, long clear);
// Mouse: kind is one of "down drag up move enter leave dblclick dragdelta".
t_max_err maxhost_box_mouse(t_object* box, const char* kind, double x, double y, long modifiers);
t_max_err maxhost_box_wheel(t_object* box, double x, double y, double dx, double dy, long modifiers);
t_max_err maxhost_box_key(t_object* box, long keycode, long modifiers, long textcharacter);
// Paints the box into a new ARGB32 surface of its rectangle's size; 0 when it has no paint method.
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
