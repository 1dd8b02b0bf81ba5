#pragma once
// The instance record of a zyl.editor box and the host functions its source files share.
//
// The record begins with the zyl library's extension header; the host's own fields follow. The
// record is allocated zeroed by the host; its one C++ object, the image, is constructed and
// destroyed by the box's constructor and destructor. The flags and change kinds written by data
// listeners and clocks on other threads are atomics, read and cleared by the main thread.
//
// Code by concern: ZylEditorMain.cpp (the entry point and class registration),
// ZylEditorAttributes.cpp and ZylEditorMessages.cpp (declarations), ZylEditorViewAttributes.cpp
// (the view attributes' accessors and the inspector), ZylEditorPropertyMessages.cpp ("view" and the
// queries), ZylEditorLife.cpp (constructor,
// destructor, box arguments), ZylEditorDrawing.cpp (rendering, painting, fitting the tree to the
// box), ZylEditorPatcher.cpp (notifications, resize with the window), ZylEditorEvents.cpp (mouse and
// keys), ZylEditorRefresh.cpp (data listener, polling, refreshes), ZylEditorContent.cpp (the
// content list and the references it holds), ZylEditorContentMessages.cpp (the content messages and
// their main-thread halves), ZylEditorInterfaceChange.cpp, ZylEditorInlet.cpp (typed input),
// ZylEditorSettings.cpp (the property setters the attributes and messages share),
// ZylEditorBoxAttributes.cpp (the box attributes' accessors) and ZylEditorSettingMessages.cpp.
#include "ext.h"
#include "ext_critical.h"
#include "ext_linklist.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "zyl.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <vector>

class EditorContainer;
class VopaEditorContainer;

/** The "layout" attribute's values. */
enum ZylEditorLayoutE : long
{
    zyleditor_layout_superposed = 0,
    zyleditor_layout_juxtaposed = 1,
    zyleditor_layout_mixedjuxtaposed = 2,
    zyleditor_layout_mixedsuperposed = 3
};

enum
{
    /** Atoms of the content list: one (object, interface name) pair per view. */
    zyleditor_content_size = 256,
    zyleditor_max_views = zyleditor_content_size / 2,
    /** Entries of change_kind, one per possible view index. */
    zyleditor_change_kinds = 256,
    /** The picture lies this far in from the box's corner, inside its border; mouse points are moved
        by as much, so that a press lands on what is drawn under it. */
    zyleditor_picture_inset = 1
};

struct zyleditor
{
    zylext header;

    VopaEditorContainer* container;
    char box_registered;
    t_linklist* patcher_views;
    t_atom_long windresize;
    /** Right and bottom margins to the window: of the patching, then of the presentation rectangle. */
    int window_margins[4];
    t_atom_long outputvalues;
    t_atom_long outputmouse;
    t_atom_long outputkeys;
    t_atom_long outputselection;
    int content_count;
    t_atom content[zyleditor_content_size];
    void* polling_clock;
    float autoupdate;
    void* rebounds_clock;
    std::atomic<int> refresh_pending;
    std::atomic<int> data_changed;
    /** Per view, the kind of change to tell it at the next poll, merged as PendingChange says. */
    std::atomic<int> change_kind[zyleditor_change_kinds];
    /** Per view, the rows its pending change wrote in place (PendingChange::recordRows). */
    std::atomic<unsigned long long> change_rows[zyleditor_change_kinds];
    /** The box's size settled since the last poll: the views rebuild what depends on their size. */
    std::atomic<int> size_changed;
    /** Per view, the same for the changes the view did not make itself: made by the patch, another
        box or another view, they may have moved the elements it holds. */
    std::atomic<int> others_change_kind[zyleditor_change_kinds];
    /** Per view, the same for the changes its nested editor (an inspector's, an inner one) did not
        make itself. */
    std::atomic<int> nested_others_change_kind[zyleditor_change_kinds];
    /** Set on the main thread while a mouse or key event runs: a change heard meanwhile on that thread
        under an editor's record lock is that editor's own edit. */
    int handling_event;
    float opacity;
    t_atom_long layout;
    t_atom_long orientation;
    double bgcolor[4];
    t_atom_long domainscrollbar_visible;
    t_atom_long domainscrollbar_size;
    double domainscrollbar_color[4];
    double region_color[4];
    float region_begin;
    float region_end;
    t_atom_long domainruler_visible;
    t_atom_long domainruler_size;
    t_atom_long domainruler_position;
    t_atom_long domainruler_grid;
    t_atom_long domainruler_unit;
    double domainruler_bgcolor[4];
    double domainruler_fgcolor[4];
    t_atom_long toolbar_visible;
    t_atom_long toolbar_size;
    t_atom_long toolbar_position;
    double toolbar_bgcolor[4];
    t_atom_long tabs_visible;
    t_atom_long tabs_size;
    t_atom_long tabs_position;
    double tabs_bgcolor[4];
    t_atom_long rangeruler_visible;
    t_atom_long rangeruler_size;
    t_atom_long rangeruler_grid;
    double domain_bounds[2];
    t_atom_long alignviewbounds;
    double cursor_color[4];
    float cursor_position;
    t_atom_long cursor_visible;
    t_atom_long cursor_followmouse;
    t_atom_long cursor_size;
    double split_color[4];
    t_atom_long split_visible;
    t_atom_long split_size;
    /** The "set"s handed to the main thread whose main-thread half has not run yet. */
    std::atomic<int> set_pending;
    /** 1 until the box first shows data: the domain and cursor it holds until then are applied to it. */
    char awaiting_data;
    /** "state" bound two symbols to the record and its container; freeing the box unbinds them. */
    char state_bound;
    t_atom_long view_track;
    /** Storage named by the view attributes' declarations; their accessors never use it. */
    t_atom_long view_scratch[5];
    void* inspector_qelem;
    void* mouse_qelem;
    void* repaint_qelem;
    void* refresh_qelem;
    t_jsurface* surface;
    juce::Image image;
    /** The container was given a new size since its picture was rendered: the next paint renders it
        first. A resize's steps render only those that are painted. */
    char picture_outdated;
    t_critical critical;
};

/** The class name, kept for the constructor's class look-up. */
extern t_symbol* zyleditor_class_name;

// Registration (ZylEditorMain.cpp, ZylEditorAttributes.cpp, ZylEditorMessages.cpp). The class's
// texts, attributes and messages are tables, read back here for its reference documents.
/** What the class registers about itself and its one inlet and one outlet. */
struct ZylEditorClassTexts
{
    const char* name;
    const char* digest;
    const char* description;
    const char* inlet;
    const char* outlet;
};
extern const ZylEditorClassTexts zyleditor_class_texts;

void zyleditor_declare_attributes (t_class* c);
/** An attribute as the class declares it. A name declared twice is listed once, where it was first
    declared, with the later declaration's values, as the class keeps them. */
struct ZylEditorAttribute
{
    const char* name;
    /** The Max type name: "long", "float32", "float64", "symbol" or "atom". */
    const char* type;
    /** 1, or the array's length (its greatest length when variable). */
    long size;
    /** Null for a hidden attribute. */
    const char* label;
    const char* category;
    const char* style;
    /** The items of an enumerated style, as declared (the view ones before any view is chosen). */
    const char* choices;
    /** For the reference: what a number counts, and the least value stored; null when nothing to say. */
    const char* unit;
    const char* floor;
    bool gettable;
    bool settable;
    /** Served by the shared view accessors: a property of the view "view_track" chooses. */
    bool ofView;
    /** For the reference, where no message or view property of the same name describes it. */
    const char* description;
};
std::vector<ZylEditorAttribute> zyleditor_attributes();

/** What a message takes, as registered. */
enum class ZylEditorArguments
{
    any,
    number,
    none
};
struct ZylEditorMessage
{
    const char* selector;
    ZylEditorArguments arguments;
    const char* description;
};
/** The messages the class registers, in registration order. */
std::vector<ZylEditorMessage> zyleditor_messages();
/** A Max method of typed input: its selector, the type of its argument, what it does; the last is the
    class's default method, "anything". */
struct ZylEditorTypedInput
{
    const char* selector;
    const char* argumentType;
    const char* description;
};
std::vector<ZylEditorTypedInput> zyleditor_typed_inputs();
void zyleditor_register_messages (zylext_class* cls);
/** The quit task: JUCE's GUI support ends with the host. */
void zyleditor_quit (void*);

// View attributes and the inspector (ZylEditorViewAttributes.cpp).
/** The accessors shared by the view attributes: they act on the view that "view_track" chooses. */
t_max_err zyleditor_get_attribute_view (zyleditor* x, t_object* attr, long* argc, t_atom** argv);
t_max_err zyleditor_set_attribute_view (zyleditor* x, t_object* attr, long argc, t_atom* argv);
/** "view_track": kept within 0 and the view count; the count itself chooses no view. */
t_max_err zyleditor_view_track_get (zyleditor* x, t_object* attr, long* argc, t_atom** argv);
t_max_err zyleditor_view_track_set (zyleditor* x, t_object* attr, long argc, t_atom* argv);
/** The inspector update, queued by inspector_qelem. */
void zyleditor_init_inspector (zyleditor* x);
/** The "view_interface" choices, the enabled view attributes and the shape and colour-mode choices,
    by the chosen view's interface. */
void zyleditor_init_view_attributes (zyleditor* x);

// The property messages: "view", "get" and the queries (ZylEditorPropertyMessages.cpp).
/** Their library-side and host-side methods; false for another selector. */
bool zyleditor_property_message_handlers (const char* selector, zylext_method* method,
                                          zylext_host_method* hostMethod);

// Life (ZylEditorLife.cpp).
zyleditor* zyleditor_module_init (t_symbol* name, long argc, t_atom* argv);
void zyleditor_module_delete (zyleditor* x);
long zyleditor_stdargs (t_dictionary* d, t_symbol* s, long argc, t_atom* argv);

// The content list (ZylEditorContent.cpp).
/** A reference taken or given back on a data object; the last one given back destroys it. */
void zyleditor_retain_object (qor_object* object);
void zyleditor_release_object (qor_object* object);
/** Gives back the references of the content list and empties it. */
void zyleditor_release_content (zyleditor* x);
/** Takes one pair out of the content list, giving its reference back; the pairs after it move down. */
void zyleditor_remove_content_pair (zyleditor* x, int pair);
/** The steps of "clear": the views and the content list go, the box repaints. */
void zyleditor_clear_content (zyleditor* x);
/** Appends one pair, taking the content list's reference on its object. */
void zyleditor_append_content_pair (zyleditor* x, qor_object* object, t_symbol* name);
/** Inserts one pair at a view's place (past the last one: at the end), with its reference. */
void zyleditor_insert_content_pair (zyleditor* x, int pair, qor_object* object, t_symbol* name);
/** Puts another object in one pair: the new one's reference is taken, the old one's given back. */
void zyleditor_set_content_object (zyleditor* x, int pair, qor_object* object);
/** The record under which an object is shown when no interface is named, or null. */
qor_gui_interface_header* zyleditor_get_default_interface (qor_object* object);
/** An interface name as the patch gives it: "spectrogram" is read as "sonogram". */
t_symbol* zyleditor_read_interface_name (t_symbol* name);
/** The name a view of the object shows: "class:name", or the object's identifier when it has no name. */
juce::String zyleditor_view_name (qor_object* object);
/** Deferred: puts an editor of another interface in a view's place (five atoms: view, object,
    client, new name, current name). */
void zyleditor_change_interface_delayed (zyleditor* x, t_symbol* s, short argc, t_atom* argv);

// The content messages (ZylEditorContentMessages.cpp): the library-side method, the host-side method,
// and for the deferred ones the main-thread half.
void zyleditor_set (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_set_varargs (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_delayed (zyleditor* x, t_symbol* s, short argc, t_atom* argv);
void zyleditor_replace (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_replace_varargs (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_replace_delayed (zyleditor* x, t_symbol* s, short argc, t_atom* argv);
void zyleditor_append (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_append_varargs (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_append_delayed (zyleditor* x, t_symbol* s, short argc, t_atom* argv);
void zyleditor_insert (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_insert_varargs (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_insert_delayed (zyleditor* x, t_symbol* s, short argc, t_atom* argv);
void zyleditor_interfaces (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_interfaces_varargs (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_clear (zyleditor* x, long argc, t_atom* argv);
void _zyleditor_clear_void (zyleditor* x, t_symbol* s, long argc, t_atom* argv);

// Typed input (ZylEditorInlet.cpp): values that are no registered message, handled as "replace".
/** The atoms a host-side method works on: where the record asks for it, each symbol that names a
    data object becomes a reference to that object. */
std::vector<t_atom> zyleditor_resolve_symbols (zyleditor* x, long argc, const t_atom* argv);
/** A host-side method: the library-side one on the atoms with their symbols resolved. */
void zyleditor_with_resolved_symbols (zyleditor* x, long argc, t_atom* argv, void (*method) (zyleditor*, long, t_atom*));
void zyleditor_inlet (zyleditor* x, long inlet, long argc, t_atom* argv);
void _zyleditor_inlet_int (zyleditor* x, t_atom_long value);
void _zyleditor_inlet_float (zyleditor* x, double value);
void _zyleditor_inlet_symbol (zyleditor* x, t_symbol* s);
void _zyleditor_inlet_object (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void _zyleditor_inlet_list (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void _zyleditor_inlet_anything (void* x, t_symbol* s, long argc, t_atom* argv);
/** The record's colour field as a JUCE colour (components times 255, truncated, then the alpha). */
juce::Colour zyleditor_colour (const double rgba[4]);

// The box's property setters, shared by its attributes and its messages (ZylEditorSettings.cpp). Each
// stores the value in the record, then applies it to the container; the property ones take the
// property's name and its atoms (the empty symbol for a bare value).
int zyleditor_set_domain (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
/** Applies the domain messages held while a gesture was under way. */
void zyleditor_release_domain (zyleditor* x);
void zyleditor_set_orientation (zyleditor* x, t_symbol* s);
void zyleditor_set_layout (zyleditor* x, ZylEditorLayoutE layout, long argc, t_atom* argv);
bool zyleditor_set_bgcolor (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_opacity (zyleditor* x, double value);
void zyleditor_set_autoupdate (zyleditor* x, double value);
void zyleditor_set_alignviewbounds (zyleditor* x, t_atom_long value);
void zyleditor_set_autoviewbounds (zyleditor* x, int mode);
void zyleditor_set_outputkeys (zyleditor* x, t_atom_long value);
void zyleditor_set_domainruler_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
/** -1 bad arguments, 0 no such property, 1 applied. */
int zyleditor_set_toolbar_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_domainscrollbar_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_tabs_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_rangeruler_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_region_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
/** -1 bad arguments, 2 "followmouse" applied, 1 otherwise. */
int zyleditor_set_cursor_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
void zyleditor_set_split_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv);
/** Gives the box's custom accessors to its box attributes (ZylEditorBoxAttributes.cpp). */
void zyleditor_set_box_attribute_accessors (t_class* c);
/** The box's editor container, or null while the box has none. */
EditorContainer* zyleditor_container (zyleditor* x);

// The setting messages (ZylEditorSettingMessages.cpp).
struct zyleditor_message_handlers
{
    const char* selector;
    zylext_method method;
    zylext_host_method hostMethod;
};
/** The library-side and host-side methods of a setting message, or null. */
const zyleditor_message_handlers* zyleditor_find_setting_handlers (const char* selector);
/** Takes back the symbols "state" bound to the box, where they still name it. */
void zyleditor_unbind_state (zyleditor* x);

// Drawing (ZylEditorDrawing.cpp).
void zyleditor_update_offscreen (zyleditor* x);
void zyleditor_paint (zyleditor* x, t_object* view);
void zyleditor_rebounds_container (zyleditor* x, t_object* view);
void reboundsClockCallback (zyleditor* x);

// The patcher (ZylEditorPatcher.cpp).
void zyleditor_resize_with_window (zyleditor* x, int on);
t_max_err zyleditor_notify (zyleditor* x, t_symbol* s, t_symbol* msg, void* sender, void* data);

// Mouse and keys (ZylEditorEvents.cpp).
void zyleditor_mousedown (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mousedrag (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mousedragdelta (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mouseenter (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mouseexit (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mousemove (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mouseup (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_dblclick (zyleditor* x, t_object* view, t_pt pt, long modifiers);
void zyleditor_mousewheel (zyleditor* x, t_object* view, t_pt pt, long modifiers, double dx, double dy);
long zyleditor_key (zyleditor* x, t_object* view, long keycode, long modifiers, long textcharacter);

// Data changes, polling and refreshes (ZylEditorRefresh.cpp).
void editor_callback (qor_object* object, void* client, t_symbol* selector, long argc, t_atom* argv);
void zyleditor_polling (zyleditor* x);
void zyleditor_refresh (zyleditor* x);
/** Hands the changes heard since the last refresh to the views, drawing nothing: a user's edit then
    reaches only what still stands where the user pointed, even while autoupdate is off. */
void zyleditor_take_changes (zyleditor* x);
void zyleditor_repaint (zyleditor* x);
void zyleditor_repaint_after_mouse (zyleditor* x);
