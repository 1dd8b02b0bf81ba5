// The one patcher with its one view, and the boxes in it.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace maxcore;

namespace {
// The pixels a box's pictures are painted on, kept from size to size and grown only, as a patcher
// window keeps its surface while a box in it is resized: a larger box would otherwise fault in fresh
// pages at each new size. Freed with the box and the last picture over them.
struct PictureStore {
    // The trailing parentheses zero the pixels; without them the array would start with
    // indeterminate bytes.
    explicit PictureStore(size_t size) : bytes(size), data(new unsigned char[size]()) {}
    size_t bytes;
    std::unique_ptr<unsigned char[]> data;
};

// What the host keeps for one box, reached through b_private. jbox_new creates it and jbox_free
// deletes it; in between, its presence is what marks the object as a working box.
struct BoxState {
    std::atomic<bool> redraw{false};
    bool dragDelta = false;  // JBOX_MOUSEDRAGDELTA, switched by jbox_set_mousedragdelta
    bool haveLastMouse = false;
    // Meaningful only once haveLastMouse is set.
    t_pt lastMouse{0, 0};
    // The box's own reference to its latest picture, null until the first successful paint.
    cairo_surface_t* picture = nullptr;
    // Shared with the pictures laid on it, so the pixels last until both the box and those
    // pictures have let go.
    std::shared_ptr<PictureStore> store;
};

// Cairo identifies user data by the key's address; its content doesn't matter.
const cairo_user_data_key_t storeKey{};

// A picture of width x height laid on store's pixels, holding them while it lives.
cairo_surface_t* pictureOver(const std::shared_ptr<PictureStore>& store, int width, int height, int stride)
{
    cairo_surface_t* s = cairo_image_surface_create_for_data(store->data.get(), CAIRO_FORMAT_ARGB32, width, height, stride);
    // Cairo reports failure through an error surface and not a null pointer, so the status has to
    // be tested.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // The surface gets its own heap copy of the shared pointer, which cairo deletes with the last
    // reference to the surface. That is what lets a picture outlive its box.
    cairo_surface_set_user_data(s, &storeKey, new std::shared_ptr<PictureStore>(store),
                                [](void* held) { delete static_cast<std::shared_ptr<PictureStore>*>(held); });
    return s;
}

struct PatcherRecord {
    t_object ob;
};

// The attributes made in viewClass read and write rect, locked and presentation by their offset in
// this record.
struct ViewRecord {
    t_object ob;
    double rect[4];
    long locked;
    long presentation;
    t_jgraphics* graphics;  // set while a box paints
    long cursor;
};

struct HelpRecord {
    t_object ob;
};

PatcherRecord* g_patcher = nullptr;
ViewRecord* g_view = nullptr;
const void* g_pressedBox = nullptr;  // the box the mouse was pressed on, until it is released
std::string g_lastHelp;
bool g_haveHelp = false;

// Runs as the class's free method, so that the host functions see a null g_view instead of a freed
// one.
void viewFree(ViewRecord* v)
{
    if (v == g_view)
        g_view = nullptr;
}

t_class* patcherClass()
{
    static t_class* c = internalClass("jpatcher", sizeof(PatcherRecord), nullptr);
    return c;
}

// Builds the class and its attributes once, at the first call. Having them as attributes lets the
// view's rectangle and lock state be set and read by name, as maxhost_view_set_rect does.
t_class* viewClass()
{
    static t_class* c = [] {
        t_class* k = internalClass("patcherview", sizeof(ViewRecord), reinterpret_cast<method>(viewFree));
        class_addattr(k, attr_offset_array_new("rect", gensym("float64"), 4, 0, nullptr, nullptr, 0,
                                               calcoffset(ViewRecord, rect)));
        class_addattr(k, attr_offset_new("locked", gensym("long"), 0, nullptr, nullptr, calcoffset(ViewRecord, locked)));
        class_addattr(k, attr_offset_new("presentation", gensym("long"), 0, nullptr, nullptr,
                                         calcoffset(ViewRecord, presentation)));
        return k;
    }();
    return c;
}

// Keeps the text of the latest help request for maxhost_last_help. The text built from the atoms
// belongs to this function, so it is copied and then released; a null text is stored as empty.
void* helpRequest(HelpRecord*, t_symbol*, long argc, t_atom* argv)
{
    char* text = maxhost_atoms_text(argc, argv);
    g_lastHelp = text ? text : "";
    g_haveHelp = true;
    sysmem_freeptr(text);
    return nullptr;
}

void* helpNew(t_symbol*, long, t_atom*)
{
    return object_alloc(class_findbyname(gensym("nobox"), gensym("pcontrol")));
}

// The static initialiser runs once, so repeated calls don't register the class again.
void ensureHelpClass()
{
    static bool done = [] {
        t_class* c = class_new("pcontrol", reinterpret_cast<method>(helpNew), nullptr, sizeof(HelpRecord), nullptr,
                               A_GIMME, 0);
        class_addmethod(c, reinterpret_cast<method>(helpRequest), "help", A_GIMME, 0);
        classRecord(c)->internal = true;  // here only to record help requests
        class_register(gensym("nobox"), c);
        return true;
    }();
    (void)done;
}

// The validity test used throughout: null for a null or dead pointer, an object that is not a box,
// or a box before jbox_new and after jbox_free.
BoxState* boxState(const void* box)
{
    if (!maxhost_is_box(static_cast<t_object*>(const_cast<void*>(box))))
        return nullptr;
    return static_cast<BoxState*>(static_cast<const t_jbox*>(box)->b_private);
}

// What the patcher stores for a box's rectangle: a side below 1 pixel, or not finite, is 1; a
// corner that is not finite is 0. No paint or mouse method ever sees another size.
t_rect saneRect(t_rect r)
{
    // Widths of 0.4, -5 and NaN all become 1, while 2.5 stays 2.5, since whole pixels matter only
    // to the picture.
    auto side = [](double v) { return std::isfinite(v) && v >= 1 ? v : 1.0; };
    auto corner = [](double v) { return std::isfinite(v) ? v : 0.0; };
    return {corner(r.x), corner(r.y), side(r.width), side(r.height)};
}

// The picture of a box holds whole pixels; false when it would exceed the limits.
bool pictureSize(const t_rect& rect, int& w, int& h)
{
    t_rect r = saneRect(rect);  // as stored, unless a box wrote its rectangle itself
    // Rounded up so that a fractional edge still has a pixel: 100.2 x 22 gives 101 x 22. The
    // limits are tested on the doubles, because converting a huge value to int first would be
    // undefined.
    double pw = std::ceil(r.width), ph = std::ceil(r.height);
    if (pw > MAXHOST_PICTURE_MAX_SIDE || ph > MAXHOST_PICTURE_MAX_SIDE || pw * ph > MAXHOST_PICTURE_MAX_PIXELS)
        return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Serves both rectangle attributes and picks the field by the attribute's name.
t_max_err rectGetter(t_object* x, t_object* attr, long* argc, t_atom** argv)
{
    t_rect r{0, 0, 0, 0};
    if (attrData(attr)->name == gensym("presentation_rect"))
        jbox_get_presentation_rect(x, &r);
    else
        jbox_get_patching_rect(x, &r);
    // An array with room for four atoms is filled in place. Otherwise a new one is allocated, and
    // the caller releases it with sysmem_freeptr, as jbox_new does.
    if (!*argv || *argc < 4)
        *argv = reinterpret_cast<t_atom*>(sysmem_newptr(4 * sizeof(t_atom)));
    *argc = 4;
    atom_setfloat(*argv, r.x);
    atom_setfloat(*argv + 1, r.y);
    atom_setfloat(*argv + 2, r.width);
    atom_setfloat(*argv + 3, r.height);
    return MAX_ERR_NONE;
}

// Needs four atoms: x, y, width and height. With fewer, the rectangle stays unchanged.
t_max_err rectSetter(t_object* x, t_object* attr, long argc, t_atom* argv)
{
    if (argc < 4 || !argv)
        return MAX_ERR_GENERIC;
    t_rect r = saneRect({atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)});
    auto* b = reinterpret_cast<t_jbox*>(x);
    // Stored without a notification here: the attribute machinery sends "attr_modified".
    if (attrData(attr)->name == gensym("presentation_rect"))
        b->b_presentation_rect = r;
    else
        b->b_patching_rect = r;
    jbox_redraw(b);
    return MAX_ERR_NONE;
}

// Leaves *r untouched on failure, so a caller can preset a default. The values are as read;
// callers pass them through saneRect.
bool readRect(t_dictionary* d, const char* key, t_rect* r)
{
    long ac = 0;
    t_atom* av = nullptr;
    if (!d || dictionary_getatoms(d, gensym(key), &ac, &av) != MAX_ERR_NONE || ac < 4)
        return false;
    *r = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    return true;
}

// The direct way to set a rectangle, without the attribute machinery, so it sends "attr_modified"
// itself. The new value is stored before that, so a listener that reads the rectangle back gets
// the new one.
void setRect(t_object* box, t_rect* pr, bool presentation)
{
    auto* b = reinterpret_cast<t_jbox*>(box);
    if (!boxState(box) || !pr)
        return;
    (presentation ? b->b_presentation_rect : b->b_patching_rect) = saneRect(*pr);
    jbox_redraw(b);
    t_object* attr = class_attr_get(object_class(box), gensym(presentation ? "presentation_rect" : "patching_rect"));
    notifyListeners(box, gensym("attr_modified"), attr);
}

// The signatures behind the casts in the event functions below. A box's methods must match them
// exactly, since nothing checks the registered types there.
typedef void (*MouseFn)(t_object*, t_object*, t_pt, long);
typedef void (*WheelFn)(t_object*, t_object*, t_pt, long, double, double);
typedef long (*KeyFn)(t_object*, t_object*, long, long, long);
}  // namespace

extern "C" {

// Creates the patcher and its view on the first call. Later calls don't make another view, so a
// closed view stays closed and g_view stays null.
t_object* maxhost_patcher(void)
{
    if (!g_patcher) {
        g_patcher = static_cast<PatcherRecord*>(object_alloc(patcherClass()));
        g_view = static_cast<ViewRecord*>(object_alloc(viewClass()));
        g_view->rect[0] = 100;
        g_view->rect[1] = 100;
        g_view->rect[2] = 640;
        g_view->rect[3] = 480;
        g_view->cursor = JMOUSE_CURSOR_ARROW;  // a patcher shows the arrow until a box shapes the pointer
        object_register(gensym("nobox"), nullptr, g_view);
        // Binds the patcher to the symbol "#P", through which code can find it by name.
        gensym("#P")->s_thing = &g_patcher->ob;
        ensureHelpClass();
    }
    return &g_patcher->ob;
}

// Creates the pair first if needed, so null here means that the view was closed.
t_object* maxhost_patcher_view(void)
{
    maxhost_patcher();
    return g_view ? &g_view->ob : nullptr;
}

void maxhost_view_set_rect(double x, double y, double w, double h)
{
    t_object* v = maxhost_patcher_view();
    if (!v)
        return;
    t_atom a[4];
    atom_setfloat(a, x);
    atom_setfloat(a + 1, y);
    atom_setfloat(a + 2, w);
    atom_setfloat(a + 3, h);
    // Set through the attribute and not by writing the field, so that objects attached to the view
    // learn of the change.
    object_attr_setvalueof(v, gensym("rect"), 4, a);
}

void maxhost_view_set_locked(long locked)
{
    if (t_object* v = maxhost_patcher_view())
        object_attr_setlong(v, gensym("locked"), locked != 0);
}

// Freeing the view also runs viewFree, so g_view is null afterwards and a second call does
// nothing.
void maxhost_view_close(void)
{
    if (t_object* v = maxhost_patcher_view())
        object_free(v);  // announces "free" to the objects attached to it
}

// Returns -1 while there is no view, either before the patcher exists or after the view was
// closed.
long maxhost_view_cursor(void)
{
    return g_view ? g_view->cursor : -1;
}

const char* maxhost_last_help(void)
{
    return g_haveHelp ? g_lastHelp.c_str() : nullptr;
}

// The view is given only for the host's own patcher; any other pointer has none.
t_object* jpatcher_get_firstview(t_object* p)
{
    return (p && p == maxhost_patcher() && g_view) ? &g_view->ob : nullptr;
}

t_object* patcherview_get_nextview(t_object*)
{
    return nullptr;
}

t_object* patcherview_get_patcher(t_object* pv)
{
    return (pv && g_view && pv == &g_view->ob) ? maxhost_patcher() : nullptr;
}

char patcherview_get_locked(t_object* pv)
{
    return (pv && g_view && pv == &g_view->ob) ? static_cast<char>(g_view->locked != 0) : 0;
}

t_max_err patcherview_set_locked(t_object* pv, char locked)
{
    if (!pv || !g_view || pv != &g_view->ob)
        return MAX_ERR_INVALID_PTR;
    maxhost_view_set_locked(locked);
    return MAX_ERR_NONE;
}

char patcherview_get_presentation(t_object* pv)
{
    return (pv && g_view && pv == &g_view->ob) ? static_cast<char>(g_view->presentation != 0) : 0;
}

// Null except during a box's paint method, since maxhost_box_paint sets the context just before
// the call and clears it after.
t_object* patcherview_get_jgraphics(t_object* pv)
{
    return (pv && g_view && pv == &g_view->ob) ? reinterpret_cast<t_object*>(g_view->graphics) : nullptr;
}

void jmouse_setcursor(t_object* patcherview, t_object*, t_jmouse_cursortype type)
{
    if (patcherview && g_view && patcherview == &g_view->ob)
        g_view->cursor = type;
}

// Turns an ordinary class into a box class; jbox_new refuses objects whose class has not been
// through here. Both rectangles become attributes of four doubles.
void jbox_initclass(t_class* c, long flags)
{
    ClassRecord* rec = classRecord(c);
    if (!rec)
        return;
    rec->isBox = true;
    rec->boxFlags = flags;
    c->c_flags |= CLASS_FLAG_UIOBJECT;
    for (const char* name : {"patching_rect", "presentation_rect"}) {
        // The offset is 0 because the accessors reach the t_jbox fields themselves.
        t_object* a = attr_offset_array_new(name, gensym("float64"), 4, ATTR_IS_JBOXATTR,
                                            reinterpret_cast<method>(rectGetter), reinterpret_cast<method>(rectSetter),
                                            0, 0);
        class_addattr(c, a);
    }
    class_attr_addattr_parse(c, "patching_rect", "save", gensym("long"), 0, "1");
    class_attr_addattr_parse(c, "patching_rect", "invisible", gensym("long"), 0, "1");
    class_attr_addattr_parse(c, "presentation_rect", "invisible", gensym("long"), 0, "1");
}

// Sets up the box part of an object already allocated. The patching rectangle comes from the box
// dictionary, else from the attribute's "default", else it is 100 x 22 at the origin. The
// presentation rectangle comes from the dictionary, else it copies the patching one.
t_max_err jbox_new(t_jbox* b, long flags, long argc, t_atom* argv)
{
    if (!b || !classOf(b) || !classOf(b)->isBox)
        return MAX_ERR_INVALID_PTR;
    auto* st = new BoxState;
    st->dragDelta = (flags & JBOX_MOUSEDRAGDELTA) != 0;
    // Set early, because boxState and the rectangle getter built on it don't recognise the box
    // until b_private is filled.
    b->b_private = st;
    b->b_flags = flags;
    b->b_patcher = maxhost_patcher();
    object_obex_store(b, gensym("#P"), b->b_patcher);
    t_dictionary* d = object_dictionaryarg(argc, argv);
    t_rect r{0, 0, 100, 22};
    if (!readRect(d, "patching_rect", &r)) {
        long ac = 0;
        t_atom* av = nullptr;
        if (object_attr_attr_getvalueof(&b->b_ob, gensym("patching_rect"), gensym("default"), &ac, &av) == MAX_ERR_NONE
            && ac >= 4)
            r = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
        // The default's atoms were allocated for this call. If none were, av is still null, which
        // sysmem_freeptr accepts.
        sysmem_freeptr(av);
    }
    b->b_patching_rect = saneRect(r);
    if (!readRect(d, "presentation_rect", &r))
        b->b_presentation_rect = b->b_patching_rect;
    else
        b->b_presentation_rect = saneRect(r);
    return MAX_ERR_NONE;
}

void jbox_ready(t_jbox* b)
{
    if (BoxState* st = boxState(b))
        st->redraw = true;
}

// Takes down what jbox_new built. Listeners hear "free" while the state still exists, so they can
// still read the box's rectangle. A second call finds no state and does nothing.
void jbox_free(t_jbox* b)
{
    BoxState* st = boxState(b);
    if (!st)
        return;
    notifyListeners(b, gensym("free"), nullptr);
    detachAll(b);
    // Otherwise a later box at the same address could pass for the pressed one.
    if (g_pressedBox == b)
        g_pressedBox = nullptr;
    // Drops only the box's reference; a picture that someone else holds keeps its pixels.
    if (st->picture)
        cairo_surface_destroy(st->picture);
    delete st;
    b->b_private = nullptr;
}

void jbox_redraw(t_jbox* b)
{
    if (BoxState* st = boxState(b))
        st->redraw = true;
}

t_max_err jbox_notify(t_jbox*, t_symbol*, t_symbol*, void*, void*)
{
    return MAX_ERR_NONE;
}

// Uses the presentation rectangle only if this is the host's open view and it is in presentation
// mode. A null or foreign view gives the patching rectangle.
t_max_err jbox_get_rect_for_view(t_object* box, t_object* patcherview, t_rect* rect)
{
    if (patcherview_get_presentation(patcherview))
        return jbox_get_presentation_rect(box, rect);
    return jbox_get_patching_rect(box, rect);
}

t_max_err jbox_set_rect_for_view(t_object* box, t_object* patcherview, t_rect* rect)
{
    if (patcherview_get_presentation(patcherview))
        return jbox_set_presentation_rect(box, rect);
    return jbox_set_patching_rect(box, rect);
}

t_max_err jbox_get_patching_rect(t_object* box, t_rect* pr)
{
    if (!boxState(box) || !pr)
        return MAX_ERR_INVALID_PTR;
    *pr = reinterpret_cast<t_jbox*>(box)->b_patching_rect;
    return MAX_ERR_NONE;
}

t_max_err jbox_set_patching_rect(t_object* box, t_rect* pr)
{
    setRect(box, pr, false);
    return boxState(box) ? MAX_ERR_NONE : MAX_ERR_INVALID_PTR;
}

t_max_err jbox_get_presentation_rect(t_object* box, t_rect* pr)
{
    if (!boxState(box) || !pr)
        return MAX_ERR_INVALID_PTR;
    *pr = reinterpret_cast<t_jbox*>(box)->b_presentation_rect;
    return MAX_ERR_NONE;
}

t_max_err jbox_set_presentation_rect(t_object* box, t_rect* pr)
{
    setRect(box, pr, true);
    return boxState(box) ? MAX_ERR_NONE : MAX_ERR_INVALID_PTR;
}

void jbox_set_mousedragdelta(t_object* box, long flag)
{
    if (BoxState* st = boxState(box))
        st->dragDelta = flag != 0;
}

t_object* jbox_get_patcher(t_object* box)
{
    return boxState(box) ? reinterpret_cast<t_jbox*>(box)->b_patcher : nullptr;
}

long maxhost_box_flags(t_object* box)
{
    return boxState(box) ? reinterpret_cast<t_jbox*>(box)->b_flags : 0;
}

long maxhost_class_box_flags(t_class* c)
{
    ClassRecord* rec = classRecord(c);
    return rec && rec->isBox ? rec->boxFlags : 0;
}

// The pointer counts as hidden while the mouse is held on a box that takes drag deltas, as on a
// dial that turns without limit. Releasing the button or switching deltas off shows it again.
long maxhost_view_pointer_hidden(void)
{
    BoxState* st = g_view && g_pressedBox ? boxState(g_pressedBox) : nullptr;
    return st && st->dragDelta ? 1 : 0;
}

// The class must be a box class and jbox_new must have run. classOf comes first, so b_private is
// read only from a live object of a box class.
long maxhost_is_box(t_object* x)
{
    ClassRecord* c = classOf(x);
    return c && c->isBox && reinterpret_cast<t_jbox*>(x)->b_private;
}

void maxhost_box_rect(t_object* box, t_rect* r)
{
    jbox_get_patching_rect(box, r);
}

long maxhost_box_redraw_requested(t_object* box, long clear)
{
    BoxState* st = boxState(box);
    if (!st)
        return 0;
    // The exchange reads and clears in one step, so a redraw requested from another thread is not
    // lost between the two.
    return clear ? st->redraw.exchange(false) : st->redraw.load();
}

// Creates an object as the patcher would, handing the attributes over in the form the class
// expects: inside one dictionary if it has CLASS_FLAG_NEWDICTIONARY, otherwise as "@name value"
// arguments after the plain ones. Null for unknown and internal classes.
t_object* maxhost_new_object(t_symbol* classname, long argc, t_atom* argv, t_dictionary* attrs)
{
    t_object* patcher = maxhost_patcher();
    t_class* c = maxhost_external_class(classname);
    if (!c)
        return nullptr;
    // Bound before the constructor runs, so that the constructor can already find its patcher.
    gensym("#P")->s_thing = patcher;
    void* x;
    if (c->c_flags & CLASS_FLAG_NEWDICTIONARY) {
        t_dictionary* d = dictionary_new();
        // The class translates its plain arguments into the dictionary first; the attributes are
        // added after that.
        if (method stdargs = class_method(c, gensym("stdargs")))
            reinterpret_cast<long (*)(t_dictionary*, t_symbol*, long, t_atom*)>(stdargs)(d, classname, argc, argv);
        long n = 0;
        t_symbol** keys = nullptr;
        if (attrs && dictionary_getkeys(attrs, &n, &keys) == MAX_ERR_NONE) {
            for (long i = 0; i < n; ++i) {
                long ac = 0;
                t_atom* av = nullptr;
                dictionary_getatoms(attrs, keys[i], &ac, &av);
                dictionary_appendatoms(d, keys[i], ac, av);
            }
            dictionary_freekeys(attrs, n, keys);
        }
        t_atom da;
        atom_setobj(&da, d);
        x = object_new_typed(nullptr, classname, 1, &da);
        // The dictionary lives only for the constructor call, so a constructor must copy what it
        // wants to keep.
        object_free(d);
    } else {
        std::vector<t_atom> args(argv, argv + argc);
        long n = 0;
        t_symbol** keys = nullptr;
        if (attrs && dictionary_getkeys(attrs, &n, &keys) == MAX_ERR_NONE) {
            for (long i = 0; i < n; ++i) {
                t_atom name;
                // An attribute size with the values 3 and 4 is appended as the three atoms @size,
                // 3, 4.
                atom_setsym(&name, gensym((std::string("@") + keys[i]->s_name).c_str()));
                args.push_back(name);
                long ac = 0;
                t_atom* av = nullptr;
                dictionary_getatoms(attrs, keys[i], &ac, &av);
                args.insert(args.end(), av, av + ac);
            }
            dictionary_freekeys(attrs, n, keys);
        }
        x = object_new_typed(nullptr, classname, static_cast<long>(args.size()), args.data());
    }
    if (x && isLiveObject(x)) {
        t_object* p = nullptr;
        // A box had its patcher stored by jbox_new; other objects get it here.
        if (object_obex_lookup(x, gensym("#P"), &p) != MAX_ERR_NONE)
            object_obex_store(x, gensym("#P"), patcher);
        // Makes sure a new box asks for its first paint, even if its constructor didn't call
        // jbox_ready.
        if (maxhost_is_box(static_cast<t_object*>(x)))
            jbox_redraw(static_cast<t_jbox*>(x));
    }
    return static_cast<t_object*>(x);
}

void maxhost_free_object(t_object* x)
{
    object_free(x);
}

// Translates a host event into the box's mouse method. An unknown kind is an error, but a box
// without the matching method is not: the event is simply not delivered.
t_max_err maxhost_box_mouse(t_object* box, const char* kind, double x, double y, long modifiers)
{
    BoxState* st = boxState(box);
    if (!st || !kind || !g_view)
        return MAX_ERR_INVALID_PTR;
    static const struct {
        const char* kind;
        const char* selector;
    } kinds[] = {{"down", "mousedown"},   {"drag", "mousedrag"},   {"up", "mouseup"},
                 {"move", "mousemove"},   {"enter", "mouseenter"}, {"leave", "mouseleave"},
                 {"dblclick", "mousedoubleclick"}, {"dragdelta", "mousedragdelta"}};
    const char* selector = nullptr;
    for (auto& k : kinds)
        if (std::strcmp(k.kind, kind) == 0)
            selector = k.selector;
    if (!selector)
        return MAX_ERR_GENERIC;
    t_pt pt{x, y};
    if (std::strcmp(kind, "drag") == 0 && st->dragDelta) {
        // While drag deltas are on, a drag reports its movement since the last mouse event.
        selector = "mousedragdelta";
        // With the last event at (10, 10), a drag to (13, 9) reports (3, -1). Without an earlier
        // event there is nothing to measure from, so the movement is zero.
        pt = st->haveLastMouse ? t_pt{x - st->lastMouse.x, y - st->lastMouse.y} : t_pt{0, 0};
    }
    // A "dragdelta" event already carries a movement and not a position, so storing it would spoil
    // the next difference.
    if (std::strcmp(kind, "dragdelta") != 0) {
        st->lastMouse = {x, y};
        st->haveLastMouse = true;
    }
    // Recorded before the method is called, so the method sees the current press state.
    if (std::strcmp(kind, "down") == 0)
        g_pressedBox = box;
    else if (std::strcmp(kind, "up") == 0)
        g_pressedBox = nullptr;
    method m = object_getmethod(box, gensym(selector));
    if (m)
        reinterpret_cast<MouseFn>(m)(box, maxhost_patcher_view(), pt, modifiers);
    return MAX_ERR_NONE;
}

t_max_err maxhost_box_wheel(t_object* box, double x, double y, double dx, double dy, long modifiers)
{
    if (!boxState(box) || !g_view)
        return MAX_ERR_INVALID_PTR;
    // The wheel method takes the modifiers before the two scroll amounts, unlike this function's
    // own parameters.
    if (method m = object_getmethod(box, gensym("mousewheel")))
        reinterpret_cast<WheelFn>(m)(box, maxhost_patcher_view(), t_pt{x, y}, modifiers, dx, dy);
    return MAX_ERR_NONE;
}

t_max_err maxhost_box_key(t_object* box, long keycode, long modifiers, long textcharacter)
{
    if (!boxState(box) || !g_view)
        return MAX_ERR_INVALID_PTR;
    if (method m = object_getmethod(box, gensym("key")))
        reinterpret_cast<KeyFn>(m)(box, maxhost_patcher_view(), keycode, modifiers, textcharacter);
    return MAX_ERR_NONE;
}

// Paints the box into pixels kept in its store and leaves the result in st->picture. Returns 0 if
// the object is not a box, the view is closed, there is no paint method, the size exceeds the
// limits or no surface could be made.
long maxhost_box_paint(t_object* box)
{
    BoxState* st = boxState(box);
    t_object* view = maxhost_patcher_view();
    method paint = object_getmethod(box, gensym("paint"));
    if (!st || !view || !paint)
        return 0;
    t_rect r{0, 0, 0, 0};
    jbox_get_rect_for_view(box, view, &r);
    int w = 0, h = 0;
    if (!pictureSize(r, w, h))
        return 0;
    // A patcher window keeps its surface from paint to paint: the last picture's pixels are painted
    // over again when nobody else holds it, rather than fresh pages faulted in each paint.
    cairo_surface_t* kept = st->picture;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(h);
    // The pixels are painted over only if they are large enough and the box holds the sole
    // reference to the last picture; a picture held elsewhere must not change under its holder. A
    // 101 x 22 box needs a stride of 404 and so 8888 bytes.
    const bool reuse = st->store && st->store->bytes >= bytes && (!kept || cairo_surface_get_reference_count(kept) == 1);
    // Cairo requires a flush before a surface's pixels are changed from outside it, and here
    // another surface is about to draw on them.
    if (kept)
        cairo_surface_flush(kept);
    // The old pixels survive for as long as a picture on them does, since each picture shares
    // ownership of its store.
    if (!reuse)
        st->store = std::make_shared<PictureStore>(bytes);
    t_jsurface* surface = jgraphics_image_surface_create_for_data(st->store->data.get(), JGRAPHICS_FORMAT_ARGB32, w, h,
                                                                   stride, nullptr, nullptr);
    if (!surface)
        return 0;
    t_jgraphics* g = jgraphics_create(surface);
    // The fill also covers what an earlier paint left in the reused pixels.
    jgraphics_set_source_rgba(g, 1, 1, 1, 1);  // the patcher's background
    jgraphics_paint(g);
    g_view->graphics = g;
    reinterpret_cast<void (*)(t_object*, t_object*)>(paint)(box, view);
    // Tested again because the paint method may have closed the view.
    if (g_view)
        g_view->graphics = nullptr;
    jgraphics_destroy(g);
    // Pending drawing must reach the pixels before the picture, a separate surface on the same
    // memory, is read.
    cairo_surface_flush(cairoSurface(surface));
    // True when the existing picture already lies on these pixels at this size. It then only has
    // to be told that they changed; otherwise a new picture is laid on the store.
    const bool same = kept && cairo_image_surface_get_data(kept) == st->store->data.get()
                      && cairo_image_surface_get_width(kept) == w && cairo_image_surface_get_height(kept) == h;
    if (same) {
        cairo_surface_mark_dirty(kept);
    } else if (cairo_surface_t* picture = pictureOver(st->store, w, h, stride)) {
        // The old picture is released only once its successor exists, so a failure leaves the box
        // with the one it had.
        if (kept)
            cairo_surface_destroy(kept);
        st->picture = picture;
    }
    jgraphics_surface_destroy(surface);
    return 1;
}

// Applies the same size test as maxhost_box_paint without painting, so a host can tell a box that
// is too large from one that failed to paint for another reason.
long maxhost_box_fits_picture(t_object* box)
{
    t_rect r{0, 0, 0, 0};
    int w, h;
    t_object* view = maxhost_patcher_view();
    return boxState(box) && view && jbox_get_rect_for_view(box, view, &r) == MAX_ERR_NONE && pictureSize(r, w, h);
}

// The box keeps ownership. A caller that wants the picture beyond the next paint must take its own
// cairo reference, which also makes that paint use fresh pixels.
cairo_surface_t* maxhost_box_picture(t_object* box)
{
    BoxState* st = boxState(box);
    return st ? st->picture : nullptr;
}

}  // extern "C"
