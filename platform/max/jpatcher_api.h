// Boxes, patchers and patcher views.
#pragma once
#include "ext_obex.h"
#include "jgraphics.h"

ZYL_MAX_BEGIN

// The header of a user-interface object. The rectangles are kept current by the patcher;
// change them with jbox_set_patching_rect and jbox_set_presentation_rect.
typedef struct _jbox {
    t_object b_ob;
    t_object* b_firstin;
    t_rect b_patching_rect;
    t_rect b_presentation_rect;
    t_object* b_patcher;
    long b_flags;
    void* b_private;
} t_jbox;

// Box flags, given to jbox_new (how the box draws and takes the mouse) and to jbox_initclass (which
// box attributes the class gets).
enum {
    JBOX_DRAWFIRSTIN = 1 << 0,
    JBOX_NODRAWBOX = 1 << 1,
    JBOX_DRAWINLAST = 1 << 2,
    JBOX_TRANSPARENT = 1 << 3,
    JBOX_NOGROW = 1 << 4,
    JBOX_GROWY = 1 << 5,
    JBOX_GROWBOTH = 1 << 6,
    JBOX_IGNORELOCKCLICK = 1 << 7,
    JBOX_HILITE = 1 << 8,
    JBOX_BACKGROUND = 1 << 9,
    JBOX_NOFLOATINSPECTOR = 1 << 10,
    JBOX_TEXTFIELD = 1 << 11,
    JBOX_MOUSEDRAGDELTA = 1 << 12,  // drags arrive as "mousedragdelta" (see jbox_set_mousedragdelta)
    JBOX_COLOR = 1 << 13,
    JBOX_BINBUF = 1 << 14,
    JBOX_DRAWIOLOCKED = 1 << 15,
    JBOX_DRAWBACKGROUND = 1 << 16,
    JBOX_NOINSPECTFIRSTIN = 1 << 17,
    JBOX_FONTATTR = 1 << 18,
    JBOX_FIXWIDTH = 1 << 19,
    JBOX_FOCUS = 1 << 20,
    JBOX_TEXTJUSTIFICATIONATTR = 1 << 21,
    JBOX_LEGACYCOLOR = 1 << 22,
    JBOX_BOXVIEW = 1 << 23
};

typedef enum _jmouse_cursortype {
    JMOUSE_CURSOR_NONE,
    JMOUSE_CURSOR_ARROW,
    JMOUSE_CURSOR_WAIT,
    JMOUSE_CURSOR_IBEAM,
    JMOUSE_CURSOR_CROSSHAIR,
    JMOUSE_CURSOR_COPYING,
    JMOUSE_CURSOR_POINTINGHAND,
    JMOUSE_CURSOR_DRAGGINGHAND,
    JMOUSE_CURSOR_RESIZE_LEFTRIGHT,
    JMOUSE_CURSOR_RESIZE_UPDOWN,
    JMOUSE_CURSOR_RESIZE_FOURWAY,
    JMOUSE_CURSOR_RESIZE_TOPEDGE,
    JMOUSE_CURSOR_RESIZE_BOTTOMEDGE,
    JMOUSE_CURSOR_RESIZE_LEFTEDGE,
    JMOUSE_CURSOR_RESIZE_RIGHTEDGE,
    JMOUSE_CURSOR_RESIZE_TOPLEFTCORNER,
    JMOUSE_CURSOR_RESIZE_TOPRIGHTCORNER,
    JMOUSE_CURSOR_RESIZE_BOTTOMLEFTCORNER,
    JMOUSE_CURSOR_RESIZE_BOTTOMRIGHTCORNER
} t_jmouse_cursortype;

enum e_max_modifiers {
    eCommandKey = 1,
    eShiftKey = 2,
    eControlKey = 4,
    eAltKey = 8,
    eLeftButton = 16,
    eRightButton = 32,
    eMiddleButton = 64,
    ePopupMenu = 128,
    eCapsLock = 256,
    eAutoRepeat = 512
};

// Boxes
void jbox_initclass(t_class* c, long flags);
t_max_err jbox_new(t_jbox* b, long flags, long argc, t_atom* argv);
void jbox_ready(t_jbox* b);
void jbox_free(t_jbox* b);
void jbox_redraw(t_jbox* b);
t_max_err jbox_notify(t_jbox* b, t_symbol* s, t_symbol* msg, void* sender, void* data);
t_max_err jbox_get_rect_for_view(t_object* box, t_object* patcherview, t_rect* rect);
t_max_err jbox_set_rect_for_view(t_object* box, t_object* patcherview, t_rect* rect);
t_max_err jbox_get_patching_rect(t_object* box, t_rect* pr);
t_max_err jbox_set_patching_rect(t_object* box, t_rect* pr);
t_max_err jbox_get_presentation_rect(t_object* box, t_rect* pr);
t_max_err jbox_set_presentation_rect(t_object* box, t_rect* pr);
// While on, the box's drags arrive as "mousedragdelta" with the movement since the last mouse event,
// and the pointer is hidden while it is pressed.
void jbox_set_mousedragdelta(t_object* box, long flag);
t_object* jbox_get_patcher(t_object* box);

// Patchers and views
t_object* jpatcher_get_firstview(t_object* p);
t_object* patcherview_get_nextview(t_object* pv);
t_object* patcherview_get_patcher(t_object* pv);
char patcherview_get_locked(t_object* pv);
t_max_err patcherview_set_locked(t_object* pv, char locked);
char patcherview_get_presentation(t_object* pv);
t_object* patcherview_get_jgraphics(t_object* pv);  // a t_jgraphics*
void jmouse_setcursor(t_object* patcherview, t_object* box, t_jmouse_cursortype type);

ZYL_MAX_END
