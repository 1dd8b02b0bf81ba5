// A test external registered through the zyl library's Max layer, the way a box of the
// library registers itself: messages with a library-side and a host-side method, typed inlet
// methods, data objects held with references and change listeners, object atoms sent out, box
// arguments, attributes in categories, a clock, a deferred half, and a picture drawn through a
// surface over its own pixels.
//   zyltest      its inlet takes anything (varargs)
//   zyltest.bpf  its inlet takes bpf objects only
#include "zyl.h"

#include "ext_systhread.h"
#include "jgraphics.h"

#include <cmath>
#include <vector>

namespace {

// Registers two box classes that share one implementation and differ only in the type of their
// inlet. Host-side methods check or resolve the incoming atoms and pass them to library-side
// methods, which answer through outlet 0. Up to MAX_HELD data objects are kept in slots, each with
// a reference and a listener. A listener may run on any thread, so it only records the change in
// the slot's atomics and sets a queue element, whose callback sends the output. Teardown must
// therefore remove the listeners before the queue element is freed.
enum { MAX_HELD = 16 };

// Change kinds as the editors number them; 0 is no change.
const char* const kindWords[] = {"none", "append", "add", "remove", "replace", "other"};

// Gives an index into kindWords. It never returns 0, so a recorded change always differs from the
// empty state that outputChanges skips; a null or unknown symbol counts as 5, "other".
int changeKind(t_symbol* change)
{
    if (change == qor_s_append)
        return 1;
    if (change == qor_s_add)
        return 2;
    if (change == qor_s_remove)
        return 3;
    if (change == qor_s_replace)
        return 4;
    return 5;
}

// The library header must stay first and its box is used as the start of the record: the code
// passes the same pointer as a void* record, as a t_object* and as a ZylTest*.
struct ZylTest {
    zylext header;
    void* changed_qelem;
    void* clock;
    // True when the instance was created with a dictionary. It decides whether jbox_new runs, and
    // so whether jbox_free may.
    bool boxed;
    // Attributes, in two categories and one hidden.
    double gain;
    double tint[4];
    t_atom_long shape;
    t_atom_long secret;
    // The picture the box paints, drawn through a surface over these pixels.
    std::vector<uint32_t>* pixels;
    // A slot's object is written by the delivering thread and read by listeners on any
    // thread; the kind and the thread of the last change heard are atomics.
    qor_object* held[MAX_HELD];
    // 0 when nothing waits to be reported, otherwise 1 to 5 for the last change heard. A newer
    // change overwrites one not yet output.
    int32_t change_kind[MAX_HELD];
    int32_t heard_on_main[MAX_HELD];
};

// Acquire here pairs with the release in store: a thread that sees a stored value also sees what
// the storing thread wrote before it.
template <typename T>
T load(T* p)
{
    return __atomic_load_n(p, __ATOMIC_ACQUIRE);
}

template <typename T>
void store(T* p, T value)
{
    __atomic_store_n(p, value, __ATOMIC_RELEASE);
}

ZylTest* self(void* record)
{
    return static_cast<ZylTest*>(record);
}

bool isNumber(const t_atom& a)
{
    // A guard for reading an atom as a number; symbols and object atoms fail it.
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

const char* className(const t_atom* a)
{
    return zylrte_atom_get_class(a)->name->s_name;
}

// Editors name an unnamed object by its identifier.
const char* objectName(qor_object* o)
{
    return o->name ? o->name : qor_object_get_id(o);
}

// A symbol that names a data object stands for it when the record asks for that.
std::vector<t_atom> resolved(void* record, t_symbol* selector, long argc, t_atom* argv)
{
    // Works on a copy, so the host's atoms are never altered. With a selector there is one more
    // atom than argc, selector first: "foo 1 2" gives three atoms, and the selector can be
    // resolved like any other symbol. A symbol that names no object stays a symbol.
    std::vector<t_atom> atoms(selector ? 1 : 0);
    if (selector)
        atom_setsym(&atoms[0], selector);
    atoms.insert(atoms.end(), argv, argv + (argc > 0 ? argc : 0));
    if (self(record)->header.resolve_symbols)
        for (t_atom& a : atoms)
            if (a.a_type == A_SYM)
                if (qor_object* o = qor_object_get_from_symbol(a.a_w.w_sym))
                    qor_atom_setobject(&a, o);
    return atoms;
}

void out(void* record, const char* selector, long argc, t_atom* argv)
{
    zylext_outlet_message(record, 0, gensym(selector), argc, argv);
}

// --- Listener and its queue element -----------------------------------------------------

// Any thread: records the change and leaves the output to the main thread.
void onChange(qor_object* object, void* client, t_symbol*, long argc, t_atom* argv)
{
    ZylTest* x = self(client);
    // The first atom names the change; with no atoms, or a first atom of another type, the kind is
    // "other".
    const int kind = changeKind(argc > 0 && argv[0].a_type == A_SYM ? argv[0].a_w.w_sym : nullptr);
    const int32_t onMain = systhread_ismainthread() ? 1 : 0;
    for (int i = 0; i < MAX_HELD; ++i)
        if (load(&x->held[i]) == object) {
            // The thread is stored before the kind because outputChanges takes the kind first.
            // Once it sees the kind, it is sure to see a thread word at least as new.
            store(&x->heard_on_main[i], onMain);
            store(&x->change_kind[i], int32_t(kind));
        }
    // Setting an element that is already set does nothing more, so a burst of changes leads to one
    // pass over the slots.
    qelem_set(x->changed_qelem);
}

void outputChanges(ZylTest* x)
{
    for (int i = 0; i < MAX_HELD; ++i) {
        // Reads and clears in one step. With a separate read and clear, a change arriving between
        // them would be wiped out; this way it stays in the slot, and the qelem_set that follows
        // it brings another pass. An append and then a remove heard before this runs give a single
        // "changed" with "remove".
        const int32_t kind = __atomic_exchange_n(&x->change_kind[i], 0, __ATOMIC_ACQ_REL);
        qor_object* o = load(&x->held[i]);
        if (!kind || !o)
            continue;
        t_atom a[3];
        atom_setsym(a, gensym(objectName(o)));
        atom_setsym(a + 1, gensym(kindWords[kind]));
        atom_setsym(a + 2, gensym(load(&x->heard_on_main[i]) ? "main" : "other"));
        out(x, "changed", 3, a);
    }
}

// --- Holding ------------------------------------------------------------------------------

void holdOne(ZylTest* x, const t_atom& a)
{
    qor_object* o = nullptr;
    // Liveness is tested before the object is taken from the atom, since an atom can outlast the
    // object it points to. A dead one leaves o null and ends in the invalid reference error below,
    // as does a number.
    if (a.a_type == QOR_ATOM_OBJECT && qor_object_is_live(a.a_w.w_obj))
        o = qor_atom_getobject(&a);
    else if (a.a_type == A_SYM && !(o = qor_object_get_from_symbol(a.a_w.w_sym))) {
        maxext_error(x, "hold: invalid ZYL object identifier: %s", a.a_w.w_sym->s_name);
        return;
    }
    if (!o) {
        maxext_error(x, "hold: invalid ZYL object reference");
        return;
    }
    int free = -1;
    // Counting down leaves free at the lowest empty slot: with 0 and 2 taken it ends at 1. The
    // loop does not stop at an empty slot, because a duplicate may sit in any other.
    for (int i = MAX_HELD - 1; i >= 0; --i) {
        if (x->held[i] == o)
            return;  // one reference and one listener per object
        if (!x->held[i])
            free = i;
    }
    if (free < 0) {
        maxext_error(x, "hold: cannot hold more than %d objects", int(MAX_HELD));
        return;
    }
    // The reference is taken before the object is visible in a slot. The old kind is cleared
    // before the slot is filled, so a change left by an earlier occupant is not reported for this
    // one. The listener comes last, so that its first call already finds the slot.
    OSAtomicAdd32Barrier(1, &o->refcount);
    store(&x->change_kind[free], int32_t(0));
    store(&x->held[free], o);
    qor_object_add_listener(o, x, onChange);
}

// Takes the listener off first: removing waits for a call running on another thread.
void giveBack(ZylTest* x, int i, bool report)
{
    qor_object* o = x->held[i];
    if (!o)
        return;
    qor_object_remove_listener(o, x);
    store(&x->held[i], static_cast<qor_object*>(nullptr));
    store(&x->change_kind[i], int32_t(0));
    // The call returns the count after the subtraction, so left is the number of references other
    // holders still have: 2 becomes 1 and the object lives on, 1 becomes 0 and it is destroyed
    // below.
    const int32_t left = OSAtomicAdd32Barrier(-1, &o->refcount);
    // The message carries the object itself, so it has to go out before the object can be
    // destroyed.
    if (report) {
        t_atom a[2];
        qor_atom_setobject(a, o);
        atom_setlong(a + 1, left);
        out(x, "released", 2, a);
    }
    if (left < 1)
        qor_object_destroy(o);
}

// --- Library-side methods ---------------------------------------------------------------

void zyltest_hold(void* record, long argc, t_atom* argv)
{
    if (argc < 1)
        maxext_error(record, "hold: missing ZYL object reference");
    // Atoms are taken one by one, so a bad one reports its error and the rest are still held.
    for (long i = 0; i < argc; ++i)
        holdOne(self(record), argv[i]);
}

void zyltest_release(void* record, long, t_atom*)
{
    // Sends one "released" message per held object, in slot order, and nothing when no slot is in
    // use.
    for (int i = 0; i < MAX_HELD; ++i)
        giveBack(self(record), i, true);
}

void zyltest_held(void* record, long, t_atom*)
{
    // Has one place per slot, so it cannot overflow. Empty slots are skipped, and with none in use
    // "held" goes out without atoms.
    t_atom a[MAX_HELD];
    long n = 0;
    for (qor_object* o : self(record)->held)
        if (o)
            qor_atom_setobject(a + n++, o);
    out(record, "held", n, a);
}

void zyltest_echo(void* record, long argc, t_atom* argv)
{
    // The atoms leave without a selector word in front, unlike the replies sent through out().
    zylext_outlet_varargs(record, 0, argc, argv);
}

void zyltest_replace(void* record, long argc, t_atom* argv)
{
    if (argc < 1)
        maxext_error(record, "replace: nothing to replace");
    else
        out(record, "replace", argc, argv);
}

void zyltest_level(void* record, long argc, t_atom* argv)
{
    // Says nothing on a bad argument, because the host-side wrapper has already reported it; the
    // test protects calls that come in directly.
    if (argc < 1 || !isNumber(argv[0]))
        return;
    t_atom a;
    atom_setlong(&a, atom_getlong(argv));  // a float is truncated toward zero
    out(record, "level", 1, &a);
}

const char* threadWord()
{
    return systhread_ismainthread() ? "main" : "other";
}

// The clock's callback and the deferred half of "later" report where they ran.
void onClock(ZylTest* x)
{
    t_atom a[2];
    atom_setlong(a, gettime());
    atom_setsym(a + 1, gensym(threadWord()));
    out(x, "tick", 2, a);
}

void zyltest_tick(void* record, long argc, t_atom* argv)
{
    // Unlike "level", this keeps the fraction: 2.5 arms the clock for 2.5 ms.
    if (argc > 0 && isNumber(argv[0]))
        clock_fdelay(self(record)->clock, atom_getfloat(argv));
}

void laterDelayed(ZylTest* x, t_symbol*, short argc, t_atom* argv)
{
    // Starts with one place for the thread word, then appends the deferred atoms, so their number
    // is not limited here.
    std::vector<t_atom> a(1);
    atom_setsym(&a[0], gensym(threadWord()));
    a.insert(a.end(), argv, argv + argc);
    out(x, "deferred", long(a.size()), a.data());
}

// Checks on the delivering thread, then leaves the work to the main thread.
void zyltest_later(void* record, long argc, t_atom* argv)
{
    t_atom where;
    atom_setsym(&where, gensym(threadWord()));
    out(record, "queued", 1, &where);
    // Called after the "queued" output, which therefore comes first. defer_low keeps its own copy
    // of the atoms, which is needed because the vector made by the host-side wrapper is gone once
    // that returns.
    defer_low(record, reinterpret_cast<method>(laterDelayed), nullptr, short(argc), argv);
}

// What the library keeps in the instance header.
void zyltest_header(void* record, long, t_atom*)
{
    const zylext* h = &self(record)->header;
    t_atom a[3];
    atom_setlong(a, h->resolve_symbols != 0);
    atom_setlong(a + 1, h->inlet_count);
    atom_setlong(a + 2, h->persistence);
    out(record, "header", 3, a);
}

// Box arguments: a patching rectangle of four numbers, then a persistence flag.
long zyltest_stdargs(t_dictionary* d, t_symbol*, long argc, t_atom* argv)
{
    // Nothing is written unless the first four are all numbers. With "10 20 30 20 1" the rectangle
    // is 10 20 30 20 and persistence is 1; a fifth argument that is no number is ignored.
    if (!d || argc < 4)
        return 0;
    for (int i = 0; i < 4; ++i)
        if (!isNumber(argv[i]))
            return 0;
    dictionary_appendatoms(d, gensym("patching_rect"), 4, argv);
    if (argc >= 5 && isNumber(argv[4]))
        dictionary_appendlong(d, gensym("persistence"), atom_getlong(argv + 4));
    return 0;
}

// Renders the tint into its own pixels (premultiplied ARGB), shows them through a surface made
// over them without a copy, one pixel in from the corner, and draws a grey border.
void zyltest_paint(ZylTest* x, t_object* view)
{
    auto* g = reinterpret_cast<t_jgraphics*>(patcherview_get_jgraphics(view));
    t_rect r;
    jbox_get_rect_for_view(&x->header.box.b_ob, view, &r);
    // One pixel is left free on each side for the border: a 30 by 20 box gets a picture of 28 by
    // 18. A box no more than two pixels wide or high gets no picture.
    const int w = int(r.width) - 2, h = int(r.height) - 2;
    if (g && w > 0 && h > 0) {
        // Premultiplied means each colour is scaled by the alpha first. Opaque red, 1 0 0 1, packs
        // to 0xFFFF0000; at alpha 0.5 both alpha and red round from 127.5 to 128, giving
        // 0x80800000. Each tint value must lie in 0..1 to fit its eight bits.
        auto channel = [&](int i) { return uint32_t(std::lround(x->tint[i] * x->tint[3] * 255)); };
        const uint32_t pixel = uint32_t(std::lround(x->tint[3] * 255)) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
        x->pixels->assign(size_t(w) * size_t(h), pixel);
        // The surface reads straight from the vector, so the pixels must not be resized while it
        // exists. The null release callback leaves them owned by the instance, which reuses the
        // memory at the next paint. The stride is four bytes a pixel, 112 for a width of 28.
        t_jsurface* surface = jgraphics_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(x->pixels->data()), JGRAPHICS_FORMAT_ARGB32, w, h, w * 4, nullptr, nullptr);
        // Source and destination rectangles have the same size, so the picture is moved by one
        // pixel but not scaled.
        jgraphics_image_surface_draw(g, surface, t_rect{0, 0, r.width, r.height}, t_rect{1, 1, r.width, r.height});
        jgraphics_surface_destroy(surface);
    }
    t_jrgba grey{0.5, 0.5, 0.5, 1};
    jgraphics_set_source_jrgba(g, &grey);
    jgraphics_rectangle(g, 0, 0, r.width, r.height);
    jgraphics_stroke(g);
}

// --- Host-side methods ------------------------------------------------------------------

#define ZYLTEST_VARARGS(name)                                                            \
    void _zyltest_##name##_varargs(void* record, t_symbol*, long argc, t_atom* argv)     \
    {                                                                                    \
        std::vector<t_atom> a = resolved(record, nullptr, argc, argv);                   \
        zyltest_##name(record, long(a.size()), a.data());                                \
    }
// Each wrapper resolves names into a fresh vector and hands that to the library-side method, which
// must not keep the pointer after it returns.
ZYLTEST_VARARGS(hold)
ZYLTEST_VARARGS(echo)
ZYLTEST_VARARGS(replace)
ZYLTEST_VARARGS(later)

bool fromFirstInlet(void* record, t_symbol* selector)
{
    // Tells which inlet the current message came in by; these messages are meant for the first one
    // only, and elsewhere the error names the inlet and the selector.
    const long inlet = proxy_getinlet(static_cast<t_object*>(record));
    if (inlet != 0)
        maxext_error(record, "inlet %ld: doesn't understand message '%s'", inlet, selector->s_name);
    return inlet == 0;
}

// The argument is checked before the inlet, so a wrong argument gives the number error whichever
// inlet it came to. Atoms after the first are passed on but not read by the methods used here.
#define ZYLTEST_NUMBER(name)                                                          \
    void _zyltest_##name##_number(void* record, t_symbol* s, long argc, t_atom* argv) \
    {                                                                                 \
        if (argc < 1 || !isNumber(argv[0]))                                           \
            maxext_error(record, "%s: number argument required", s->s_name);          \
        else if (fromFirstInlet(record, s))                                           \
            zyltest_##name(record, argc, argv);                                       \
    }
ZYLTEST_NUMBER(level)
ZYLTEST_NUMBER(tick)

#define ZYLTEST_VOID(name)                                                         \
    void _zyltest_##name##_void(void* record, t_symbol* s, long argc, t_atom* argv) \
    {                                                                              \
        if (fromFirstInlet(record, s))                                             \
            zyltest_##name(record, argc, argv);                                    \
    }
ZYLTEST_VOID(release)
ZYLTEST_VOID(held)
ZYLTEST_VOID(header)

// --- Typed inlet --------------------------------------------------------------------------

// What reaches an inlet is typed by the class the library keeps for it; what it accepts
// stands for a "replace".
void zyltest_inlet(ZylTest* x, long inlet, long argc, t_atom* argv)
{
    const zylext_class* d = x->header.descr;
    // An inlet beyond the described ones takes the type of the last: with one described inlet,
    // inlet 3 uses index 0. With none described the index is -1 and cls stays null, which below
    // means that an object of whatever class is accepted.
    const long i = inlet < d->inlet_count ? inlet : d->inlet_count - 1;
    qor_class* cls = i >= 0 ? d->inlets[i].cls : nullptr;
    if (cls && cls->inlet_kind == QOR_KIND_VARARGS) {
        zyltest_replace(x, argc, argv);
        return;
    }
    // An inlet typed by something other than a data object, such as a number class, has no
    // handling here and refuses its input.
    if (cls && cls->inlet_kind != QOR_KIND_OBJECT) {
        maxext_error(x, "inlet %ld: doesn't understand %s", inlet, className(argc > 0 ? argv : nullptr));
        return;
    }
    if (argc < 1) {
        maxext_error(x, "inlet %ld: argument missing", inlet);
        return;
    }
    qor_class* given = zylrte_atom_get_class(argv);
    // The class must match exactly when the inlet has one. Only the first atom is passed on, so a
    // list led by a suitable object replaces with that object alone.
    if (argv[0].a_type == QOR_ATOM_OBJECT && given->inlet_kind == QOR_KIND_OBJECT && (!cls || given == cls))
        zyltest_replace(x, 1, argv);
    else
        maxext_error(x, "inlet %ld: doesn't understand %s (%s required)", inlet, given->name->s_name,
                     argv[0].a_type == QOR_ATOM_OBJECT && cls ? cls->name->s_name : "ZYL object");
}

void inletAtom(ZylTest* x, t_atom a)
{
    // Resolving only affects symbols, so numbers pass through unchanged and the three single-atom
    // handlers can share this path.
    std::vector<t_atom> atoms = resolved(x, nullptr, 1, &a);
    zyltest_inlet(x, proxy_getinlet(&x->header.box.b_ob), 1, atoms.data());
}

void _zyltest_inlet_int(ZylTest* x, t_atom_long n)
{
    t_atom a;
    atom_setlong(&a, n);
    inletAtom(x, a);
}

void _zyltest_inlet_float(ZylTest* x, double f)
{
    t_atom a;
    atom_setfloat(&a, f);
    inletAtom(x, a);
}

void _zyltest_inlet_symbol(ZylTest* x, t_symbol* s)
{
    t_atom a;
    atom_setsym(&a, s);
    inletAtom(x, a);
}

void _zyltest_inlet_object(ZylTest* x, t_symbol*, long argc, t_atom* argv)
{
    const long inlet = proxy_getinlet(&x->header.box.b_ob);
    if (argc < 1) {
        maxext_error(x, "inlet %ld: missing ZYL object reference", inlet);
    } else if (argv[0].a_type == A_SYM) {
        t_atom a;
        // This message states that an object is meant, so a symbol is looked up whatever
        // resolve_symbols says, and a name that finds nothing is an error instead of staying a
        // symbol.
        qor_object* o = qor_object_get_from_symbol(argv[0].a_w.w_sym);
        if (!o) {
            maxext_error(x, "inlet %ld: invalid ZYL object identifier: %s", inlet, argv[0].a_w.w_sym->s_name);
            return;
        }
        qor_atom_setobject(&a, o);
        zyltest_inlet(x, inlet, 1, &a);
    } else if (argv[0].a_type == QOR_ATOM_OBJECT) {
        zyltest_inlet(x, inlet, 1, argv);
    } else {
        maxext_error(x, "inlet %ld: invalid ZYL object reference", inlet);
    }
}

void _zyltest_inlet_list(ZylTest* x, t_symbol*, long argc, t_atom* argv)
{
    std::vector<t_atom> atoms = resolved(x, nullptr, argc, argv);
    zyltest_inlet(x, proxy_getinlet(&x->header.box.b_ob), long(atoms.size()), atoms.data());
}

// Any other message: its selector leads the atoms, so a lone name still names its object.
void _zyltest_inlet_anything(void* record, t_symbol* s, long argc, t_atom* argv)
{
    std::vector<t_atom> atoms = resolved(record, s, argc, argv);
    zyltest_inlet(self(record), proxy_getinlet(static_cast<t_object*>(record)), long(atoms.size()), atoms.data());
}

// --- Life ---------------------------------------------------------------------------------

void* zyltest_new(t_symbol* name, long argc, t_atom* argv)
{
    // Both class names share this constructor, so the name it was called by decides which class to
    // allocate from. An unknown class and a failed allocation end in the same error.
    zylext_class* cls = zylext_class_get_by_name(name);
    ZylTest* x = cls ? static_cast<ZylTest*>(object_alloc(maxext_class_get_maxclass(cls))) : nullptr;
    if (!x) {
        object_error(nullptr, "cannot find %s ZYL external", name->s_name);
        return nullptr;
    }
    t_dictionary* d = object_dictionaryarg(argc, argv);
    // The symbol's s_thing gives the patcher in which the object is being made, and d is null when
    // there is no box dictionary.
    maxext_init_raw(x, cls, maxext_sym_hash_P->s_thing, d);
    // Neither this nor the lines below set the held slots, so the code relies on object_alloc
    // returning zeroed memory, as it does for the green and blue of the tint.
    x->changed_qelem = qelem_new(x, reinterpret_cast<method>(outputChanges));
    x->clock = clock_new(x, reinterpret_cast<method>(onClock));
    x->pixels = new std::vector<uint32_t>();
    x->boxed = d != nullptr;
    if (x->boxed) {
        jbox_new(&x->header.box, 0, argc, argv);
        x->header.box.b_firstin = &x->header.box.b_ob;
        // Defaults are set before attr_dictionary_process, so that saved values win over them.
        x->gain = 1;
        x->tint[0] = x->tint[3] = 1;  // opaque red
        attr_dictionary_process(x, d);
    }
    maxext_init_finalize(x, argc, argv);
    // Left until the library has finished its own setup, because the box may be painted once it is
    // ready.
    if (x->boxed)
        jbox_ready(&x->header.box);
    return x;
}

// The listeners come off before the queue element they set goes.
void zyltest_free(ZylTest* x)
{
    maxext_delete(x);
    for (int i = 0; i < MAX_HELD; ++i)
        giveBack(x, i, false);
    // No listener is left by now to set the element again, so a pending run can be cancelled for
    // good before the element is freed. Passing false above keeps the outlet quiet while the
    // instance is being taken apart.
    qelem_unset(x->changed_qelem);
    qelem_free(x->changed_qelem);
    clock_unset(x->clock);
    freeobject(static_cast<t_object*>(x->clock));
    delete x->pixels;
    // Mirrors the constructor: only an instance that went through jbox_new has a box to free.
    if (x->boxed)
        jbox_free(&x->header.box);
}

void registerClass(const char* name, qor_class* inletClass)
{
    zylext_class* cls = maxext_class_init(gensym(name), sizeof(ZylTest), reinterpret_cast<method>(zyltest_new),
                                          reinterpret_cast<method>(zyltest_free));
    t_class* c = maxext_class_get_maxclass(cls);
    // Has the host pass the box's dictionary at creation, which is what sets boxed in the
    // constructor.
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    zylext_class_descr(cls, "Test external", "Holds data objects, hears their changes and echoes atoms.");

    // Each message is registered with its argument class and two methods: the library-side one
    // taking plain atoms, and the host-side one that checks or resolves them first.
    maxext_class_message(cls, "hold", zylext_pseudoclass_varargs, zyltest_hold, _zyltest_hold_varargs,
                         "hold data objects");
    maxext_class_message(cls, "echo", zylext_pseudoclass_varargs, zyltest_echo, _zyltest_echo_varargs, "echo atoms");
    maxext_class_message(cls, "replace", zylext_pseudoclass_varargs, zyltest_replace, _zyltest_replace_varargs,
                         "replace content");
    maxext_class_message(cls, "level", qor_number_class, zyltest_level, _zyltest_level_number, "set level");
    maxext_class_message(cls, "release", qor_void_class, zyltest_release, _zyltest_release_void,
                         "give back the held objects");
    maxext_class_message(cls, "held", qor_void_class, zyltest_held, _zyltest_held_void, "list the held objects");
    maxext_class_message(cls, "tick", qor_number_class, zyltest_tick, _zyltest_tick_number, "arm the clock");
    maxext_class_message(cls, "later", zylext_pseudoclass_varargs, zyltest_later, _zyltest_later_varargs,
                         "defer the atoms");
    maxext_class_message(cls, "header", qor_void_class, zyltest_header, _zyltest_header_void,
                         "show the instance header");

    class_addmethod(c, reinterpret_cast<method>(zyltest_paint), "paint", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(zyltest_stdargs), "stdargs", A_CANT, 0);
    // Left, top, width and height, so a new box is 30 wide and 20 high.
    CLASS_ATTR_DEFAULT(c, "patching_rect", 0, "0. 0. 30. 20.");

    CLASS_STICKY_CATEGORY(c, 0, "01-Globals");
    CLASS_ATTR_DOUBLE(c, "gain", 0, ZylTest, gain);
    CLASS_ATTR_LABEL(c, "gain", 0, "Gain");
    CLASS_ATTR_SAVE(c, "gain", 0);
    CLASS_STICKY_CATEGORY_CLEAR(c);
    CLASS_STICKY_CATEGORY(c, 0, "02-Look");
    CLASS_ATTR_RGBA(c, "tint", 0, ZylTest, tint);
    CLASS_ATTR_SAVE(c, "tint", 0);
    CLASS_ATTR_LONG(c, "shape", 0, ZylTest, shape);
    // Stores an index, 0 for Square and 1 for Round.
    CLASS_ATTR_ENUMINDEX(c, "shape", 0, "Square Round");
    CLASS_ATTR_SAVE(c, "shape", 0);
    CLASS_STICKY_CATEGORY_CLEAR(c);
    CLASS_ATTR_LONG(c, "secret", ATTR_SET_OPAQUE_USER | ATTR_GET_OPAQUE_USER, ZylTest, secret);
    CLASS_ATTR_INVISIBLE(c, "secret", 0);

    class_addmethod(c, reinterpret_cast<method>(_zyltest_inlet_int), "int", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(_zyltest_inlet_float), "float", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(_zyltest_inlet_symbol), "symbol", A_SYM, 0);
    class_addmethod(c, reinterpret_cast<method>(_zyltest_inlet_object), zyl_str_obj, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(_zyltest_inlet_list), "list", A_GIMME, 0);
    // Compares two library values at run time: the catch-all for unknown selectors is installed
    // only when both names stand for the same pseudoclass.
    if (zylext_pseudoclass_varargs == zylext_pseudoclass_anything)
        maxext_class_set_default_method(cls, _zyltest_inlet_anything);

    // This is the class that zyltest_inlet later reads back through the header's descriptor, and
    // the only thing in which the two registrations differ besides their name.
    zylext_class_inlet(cls, 0, inletClass, "");
    zylext_class_outlet(cls, 0, nullptr, "zyltest outlet");
    // Closes the registration, so messages, attributes and inlets are all added before it.
    maxext_class_init_finalize(cls, c);
}

}  // namespace

extern "C" void zyltest_main(void*)
{
    common_symbols_init();
    // Must precede the registrations, which use the library's pseudoclasses and bpf_class.
    zyllib_init();
    registerClass("zyltest", zylext_pseudoclass_varargs);
    registerClass("zyltest.bpf", bpf_class);
}
