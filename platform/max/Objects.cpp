// Classes, objects, typed method dispatch, registration and notification.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace maxcore;

namespace {
// One lock covers the object table, the class table and the name counter. Objects are keyed by
// address and their state lives beside them, so an unknown or stale pointer can be looked up
// without reading through it.
struct Registry {
    std::recursive_mutex mutex;
    std::unordered_map<const void*, ObjectState> objects;
    std::unordered_map<t_symbol*, std::unordered_map<t_symbol*, t_class*>> classes;  // namespace -> name -> class
    long anonymousNames = 0;
};

Registry& registry()
{
    static Registry* r = new Registry;  // outlives static destructors of other units
    return *r;
}

// Reads argument types up to A_NOTHING, which is not stored, or until 16 have been read. They are
// read as int because a short or an enum constant passed through an ellipsis arrives as one.
std::vector<short> readTypes(va_list args)
{
    std::vector<short> types;
    for (int i = 0; i < 16; ++i) {
        int t = va_arg(args, int);
        if (t == A_NOTHING)
            break;
        types.push_back(static_cast<short>(t));
    }
    return types;
}

// Method calls pass pointer-sized arguments in integer registers and doubles in floating-point
// registers, in order within each kind (the calling conventions of x86-64 and arm64), so one
// wide call shape serves every method signature made of longs, pointers and doubles.
using WideCall = void* (*)(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                           double, double, double, double, double, double, double, double);

// Spreads the arguments over the wide call shape, with zeros in unused slots. Only the order
// within each kind matters: a method taking (object, long, double, symbol) gets gp = {object,
// long, symbol} and fp = {double}. Pointers past the tenth and doubles past the eighth are
// dropped.
void* callWide(method fn, const std::vector<void*>& gp, const std::vector<double>& fp)
{
    void* g[10] = {};
    double d[8] = {};
    for (size_t i = 0; i < gp.size() && i < 10; ++i)
        g[i] = gp[i];
    for (size_t i = 0; i < fp.size() && i < 8; ++i)
        d[i] = fp[i];
    auto call = reinterpret_cast<WideCall>(reinterpret_cast<void*>(fn));
    return call(g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9],
                d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

void* asPointer(t_atom_long v)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(v));
}

// The result points into the class's own method table and is not a copy. It does not depend on the
// object staying alive, since class_free keeps classes. Null when x is not a live object or its
// class has no such method.
const MethodRecord* findMethod(const void* x, t_symbol* s)
{
    ClassRecord* c = classOf(x);
    if (!c || !s)
        return nullptr;
    auto it = c->methods.find(s);
    return it == c->methods.end() ? nullptr : &it->second;
}

// Without a namespace, "box" is searched before "nobox", so a box class hides a class of the same
// name that is not a box. With a namespace, there is no fallback to another one.
t_class* lookupClass(t_symbol* ns, t_symbol* name)
{
    auto& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto tryNs = [&](t_symbol* n) -> t_class* {
        auto it = r.classes.find(n);
        if (it == r.classes.end())
            return nullptr;
        auto jt = it->second.find(name);
        return jt == it->second.end() ? nullptr : jt->second;
    };
    if (ns)
        return tryNs(ns);
    if (t_class* c = tryNs(gensym("box")))
        return c;
    return tryNs(gensym("nobox"));
}

// Runs the class's constructor. No object exists yet, so callTyped gets a null x and puts no
// leading object argument in the call. Null when the class has no constructor, as with classes
// made by internalClass.
void* callNew(t_class* c, t_symbol* s, long argc, t_atom* argv)
{
    ClassRecord* cr = classRecord(c);
    if (!cr || !cr->mnew)
        return nullptr;
    if (!cr->newTypes.empty() && cr->newTypes[0] == A_GIMME)
        return callWide(cr->mnew, {s, asPointer(argc), argv}, {});
    return callTyped(cr->mnew, nullptr, cr->newTypes, argc, argv, s);
}

// Guards the function and its context as a pair, so a notification can't combine a new function
// with an old context.
std::mutex g_spyMutex;
maxhost_notify_fn g_spy = nullptr;
void* g_spyCtx = nullptr;

struct QuitTask {
    method fn;
    void* arg;
};
std::mutex g_quitMutex;
std::vector<QuitTask> g_quitTasks;
}  // namespace

std::recursive_mutex& maxcore::registryMutex()
{
    return registry().mutex;
}

// The caller must hold registryMutex and must not use the result after releasing it, because
// object_free erases the entry. Null for an address that is not in the table.
ObjectState* maxcore::stateLocked(const void* x)
{
    auto& objects = registry().objects;
    auto it = objects.find(x);
    return it == objects.end() ? nullptr : &it->second;
}

ClassRecord* maxcore::classRecord(const t_class* c)
{
    return c ? static_cast<ClassRecord*>(c->c_impl) : nullptr;
}

// Null for a null, freed or foreign pointer, because x is only looked up and not read through.
ClassRecord* maxcore::classOf(const void* x)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    return st ? st->cls : nullptr;
}

bool maxcore::isLiveObject(const void* x)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    return x && stateLocked(x) != nullptr;
}

// Turns a list of atoms into the arguments a method declared. With types {A_LONG, A_FLOAT, A_SYM}
// and the atoms 3 and 0.5, gp becomes {x, 3, gensym("")} and fp {0.5}. Atoms beyond the declared
// types are ignored.
void* maxcore::callTyped(method fn, void* x, const std::vector<short>& types, long argc, const t_atom* argv,
                         t_symbol* s)
{
    // Such a method takes the message symbol, the count and the atoms unconverted, so nothing is
    // unpacked for it.
    if (!types.empty() && (types[0] == A_GIMME || types[0] == A_GIMMEBACK)) {
        std::vector<void*> gp;
        if (x)
            gp.push_back(x);
        gp.insert(gp.end(), {s, asPointer(argc), const_cast<t_atom*>(argv)});
        return callWide(fn, gp, {});
    }
    std::vector<void*> gp;
    std::vector<double> fp;
    if (x)
        gp.push_back(x);
    long i = 0;
    for (short t : types) {
        // A missing atom doesn't stop the call: the argument becomes 0, 0.0, the symbol of "" or a
        // null object, according to its type.
        const t_atom* a = (argv && i < argc) ? argv + i : nullptr;
        switch (t) {
        case A_LONG:
        case A_DEFLONG:
            gp.push_back(asPointer(a ? atom_getlong(a) : 0));
            break;
        case A_FLOAT:
        case A_DEFFLOAT:
            fp.push_back(a ? atom_getfloat(a) : 0.0);
            break;
        case A_SYM:
        case A_DEFSYM:
            gp.push_back(a ? atom_getsym(a) : gensym(""));
            break;
        case A_OBJ:
            gp.push_back(a ? atom_getobj(a) : nullptr);
            break;
        default:
            break;
        }
        ++i;
    }
    return callWide(fn, gp, fp);
}

// Returns the "nobox" class of this name, creating it on the first call. It is created without a
// constructor, so its instances come from object_alloc and not from object_new.
t_class* maxcore::internalClass(const char* name, long size, method mfree)
{
    t_class* c = lookupClass(gensym("nobox"), gensym(name));
    if (c)
        return c;
    c = class_new(name, nullptr, mfree, size, nullptr, 0, 0);
    // Set before registration, so that no lookup by name finds the class unmarked and
    // maxhost_external_class doesn't offer it.
    classRecord(c)->internal = true;
    class_register(gensym("nobox"), c);
    return c;
}

// Tells the spy first, then calls the "notify" method of each attached listener with its own
// pointer, the sender's name, the message, the sender and the data. The lists are copied under the
// locks but the calls run without them, so a listener may attach, detach or free objects
// meanwhile.
void maxcore::notifyListeners(void* x, t_symbol* msg, void* data)
{
    maxhost_notify_fn spy;
    void* spyCtx;
    {
        std::lock_guard<std::mutex> lock(g_spyMutex);
        spy = g_spy;
        spyCtx = g_spyCtx;
    }
    if (spy)
        spy(spyCtx, static_cast<t_object*>(x), msg, data);
    std::vector<void*> listeners;
    t_symbol* name = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        ObjectState* st = stateLocked(x);
        if (!st)
            return;
        listeners = st->listeners;
        // A sender without a registered name goes by its class name.
        name = st->registeredName ? st->registeredName : (st->cls ? st->cls->cls->c_sym : nullptr);
    }
    for (void* l : listeners) {
        {
            // A listener may have detached or gone while an earlier one ran.
            std::lock_guard<std::recursive_mutex> lock(registryMutex());
            ObjectState* st = stateLocked(x);
            if (!st || !stateLocked(l) || std::find(st->listeners.begin(), st->listeners.end(), l) == st->listeners.end())
                continue;
        }
        // A listener whose class has no "notify" method stays attached and is passed over.
        const MethodRecord* m = findMethod(l, gensym("notify"));
        if (m && m->fn)
            callWide(m->fn, {l, name, msg, x, data}, {});
    }
}

// A link is stored at both ends, in the subject's listeners and in the listener's subjects. x is
// removed from the far ends first, while its own lists still tell where those are; skipping that
// would leave a dead address in other objects' lists.
void maxcore::detachAll(void* x)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st)
        return;
    for (void* subject : st->subjects)
        if (ObjectState* s = stateLocked(subject))
            s->listeners.erase(std::remove(s->listeners.begin(), s->listeners.end(), x), s->listeners.end());
    for (void* listener : st->listeners)
        if (ObjectState* l = stateLocked(listener))
            l->subjects.erase(std::remove(l->subjects.begin(), l->subjects.end(), x), l->subjects.end());
    st->subjects.clear();
    st->listeners.clear();
}

extern "C" {

// The first argument type is a long, not a short: the arguments that follow are read after it, and
// reading them after a parameter that a call promotes is undefined.
t_class* class_new(const char* name, const method mnew, const method mfree, long size, const method,
                   long type, ...)
{
    auto* c = static_cast<t_class*>(std::calloc(1, sizeof(t_class)));
    auto* rec = new ClassRecord;
    rec->cls = c;
    rec->name = name ? name : "";
    rec->mnew = mnew;
    rec->mfree = mfree;
    // The first type is a named parameter, so readTypes picks up from the second. For (A_GIMME, 0)
    // it reads only the terminator and newTypes is {A_GIMME}. When the first type is A_NOTHING,
    // the variable arguments are not touched, so no terminator is needed.
    if (type != A_NOTHING) {
        rec->newTypes.push_back(static_cast<short>(type));
        va_list args;
        va_start(args, type);
        std::vector<short> more = readTypes(args);
        va_end(args);
        rec->newTypes.insert(rec->newTypes.end(), more.begin(), more.end());
    }
    c->c_sym = gensym(rec->name.c_str());
    c->c_flags = 0;
    // object_alloc writes the t_object fields into every instance, so a smaller size is raised to
    // hold them.
    c->c_size = std::max<long>(size, static_cast<long>(sizeof(t_object)));
    c->c_impl = rec;
    return c;
}

t_max_err class_free(t_class*)
{
    return MAX_ERR_NONE;  // classes live as long as the process
}

// A null namespace means "box". Registering a second class under the same name and namespace
// replaces the first in the table; objects already made keep the class they were allocated with.
t_max_err class_register(t_symbol* name_space, t_class* c)
{
    ClassRecord* rec = classRecord(c);
    if (!rec)
        return MAX_ERR_INVALID_PTR;
    if (!name_space)
        name_space = gensym("box");
    auto& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    rec->nameSpace = name_space;
    r.classes[name_space][c->c_sym] = c;
    c->c_flags |= CLASS_FLAG_REGISTERED;
    if (name_space == gensym("box"))
        c->c_flags |= CLASS_FLAG_BOX;
    return MAX_ERR_NONE;
}

// The type list must end with A_NOTHING unless it holds 16 types. Adding a name again replaces its
// function and types. A null function is stored as it is, which is why the callers test fn as well
// as the record.
t_max_err class_addmethod(t_class* c, const method m, const char* name, ...)
{
    ClassRecord* rec = classRecord(c);
    if (!rec || !name)
        return MAX_ERR_INVALID_PTR;
    va_list args;
    va_start(args, name);
    MethodRecord mr;
    mr.fn = m;
    mr.types = readTypes(args);
    va_end(args);
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    rec->methods[gensym(name)] = mr;
    return MAX_ERR_NONE;
}

t_class* class_findbyname(t_symbol* name_space, t_symbol* classname)
{
    return lookupClass(name_space, classname);
}

// Finds a class that a host user may create. An internal class gives null, as an unknown name
// does.
t_class* maxhost_external_class(t_symbol* classname)
{
    t_class* c = lookupClass(nullptr, classname);
    return c && !classRecord(c)->internal ? c : nullptr;
}

// An exact match wins. Otherwise the classes are scanned without regard to case, and if several
// names differ only in case, the one that the table's iteration order meets first is returned.
t_class* class_findbyname_casefree(t_symbol* name_space, t_symbol* classname)
{
    if (t_class* c = lookupClass(name_space, classname))
        return c;
    auto& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (auto& ns : r.classes) {
        if (name_space && ns.first != name_space)
            continue;
        for (auto& entry : ns.second)
            if (strcasecmp(entry.first->s_name, classname->s_name) == 0)
                return entry.second;
    }
    return nullptr;
}

method class_method(t_class* x, t_symbol* methodname)
{
    ClassRecord* rec = classRecord(x);
    if (!rec)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    auto it = rec->methods.find(methodname);
    return it == rec->methods.end() ? nullptr : it->second.fn;
}

t_symbol* class_nameget(t_class* c)
{
    return c ? c->c_sym : nullptr;
}

t_max_err class_obexoffset_set(t_class*, long)
{
    return MAX_ERR_NONE;  // obex entries are kept beside the object
}

// Returns zeroed memory of the class's size and enters it in the object table. From here on the
// object counts as live, even while its constructor is still running.
void* object_alloc(t_class* c)
{
    ClassRecord* rec = classRecord(c);
    if (!rec)
        return nullptr;
    auto* x = static_cast<t_object*>(std::calloc(1, static_cast<size_t>(c->c_size)));
    if (!x)
        return nullptr;
    x->o_messlist = c;
    x->o_magic = OB_MAGIC;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    registry().objects[x].cls = rec;
    return x;
}

void* object_new_typed(t_symbol* name_space, t_symbol* classname, long ac, t_atom* av)
{
    t_class* c = lookupClass(name_space, classname);
    return c ? callNew(c, classname, ac, av) : nullptr;
}

// A variable argument list carries no count, so the number to read comes from the constructor's
// declared types, at most 8. The caller must pass at least that many, each pointer-sized.
void* object_new(t_symbol* name_space, t_symbol* classname, ...)
{
    t_class* c = lookupClass(name_space, classname);
    ClassRecord* rec = classRecord(c);
    if (!rec || !rec->mnew)
        return nullptr;
    // Arguments are passed as they come, pointer-sized, as object_method does.
    va_list args;
    va_start(args, classname);
    std::vector<void*> gp;
    size_t n = rec->newTypes.empty() ? 0 : std::min<size_t>(rec->newTypes.size(), 8);
    // One declared type, but three arguments: symbol, count and atoms.
    if (!rec->newTypes.empty() && rec->newTypes[0] == A_GIMME)
        n = 3;
    for (size_t i = 0; i < n; ++i)
        gp.push_back(va_arg(args, void*));
    va_end(args);
    return callWide(rec->mnew, gp, {});
}

// Frees in a fixed order: announcement, the class's free method, then what the host keeps for the
// object, and last the memory. The object stays in the table until the end, because the steps
// before look up its state there.
t_max_err object_free(void* x)
{
    ClassRecord* rec;
    bool isBox;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        ObjectState* st = stateLocked(x);
        // The flag makes a nested call harmless to the order: if the free method or a listener
        // frees x again, that call returns an error and the first one carries on.
        if (!st || st->freeing)
            return MAX_ERR_INVALID_PTR;
        st->freeing = true;
        rec = st->cls;
        isBox = rec && rec->isBox;
    }
    if (!isBox)
        notifyListeners(x, gensym("free"), nullptr);  // boxes announce it from jbox_free
    if (rec && rec->mfree)
        callWide(rec->mfree, {x}, {});
    purgeDeferred(x);
    freeOutlets(x);
    detachAll(x);
    {
        // The entry goes before the memory. Once freed, the address could be given to a new object
        // on another thread, and erasing then would remove that object's entry.
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        registry().objects.erase(x);
    }
    static_cast<t_object*>(x)->o_magic = 0;
    std::free(x);
    return MAX_ERR_NONE;
}

void freeobject(t_object* op)
{
    if (op)
        object_free(op);
}

// Calls a method with untyped, pointer-sized arguments, at most 8 after the object. The declared
// types are not consulted, so the caller must match the signature itself. Private methods can be
// called this way, unlike through typedmess.
void* object_method_imp(long nargs, void* x, t_symbol* s, ...)
{
    const MethodRecord* m = findMethod(x, s);
    if (!m || !m->fn)
        return nullptr;
    method fn = m->fn;
    std::vector<void*> gp{x};
    va_list args;
    va_start(args, s);
    for (long i = 0; i < nargs && i < 8; ++i)
        gp.push_back(va_arg(args, void*));
    va_end(args);
    return callWide(fn, gp, {});
}

method object_getmethod(void* x, t_symbol* s)
{
    const MethodRecord* m = findMethod(x, s);
    return m ? m->fn : nullptr;
}

// Posts an error when the method is missing; zgetfn does the same lookup silently.
void* getfn(t_object* op, t_symbol* s)
{
    method m = object_getmethod(op, s);
    if (!m)
        object_error(op, "doesn't understand \"%s\"", s ? s->s_name : "");
    return reinterpret_cast<void*>(m);
}

void* egetfn(t_object* op, t_symbol* s)
{
    return getfn(op, s);
}

void* zgetfn(t_object* op, t_symbol* s)
{
    return reinterpret_cast<void*>(object_getmethod(op, s));
}

// Delivers a message as a patcher would: first to a public method of that name, then to a settable
// attribute, then to "anything", and otherwise it posts an error. The method's return value is
// passed on; setting an attribute gives null.
void* typedmess(void* op, t_symbol* msg, short argc, t_atom* argp)
{
    if (!isLiveObject(op) || !msg)
        return nullptr;
    const MethodRecord* m = findMethod(op, msg);
    if (m && m->fn && !m->isPrivate())
        return callTyped(m->fn, op, m->types, argc, argp, msg);
    // Tried only when there is no method at all. A private method of the same name therefore hides
    // the attribute, and the message goes on to "anything".
    if (!m) {
        t_object* attr = findAttribute(op, msg);
        if (attr && !(attrData(attr)->flags & (ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER))) {
            setAttribute(op, attr, argc, argp, true);
            return nullptr;
        }
    }
    const MethodRecord* any = findMethod(op, gensym("anything"));
    if (any && any->fn && !any->isPrivate())
        return callTyped(any->fn, op, any->types, argc, argp, msg);
    object_error(static_cast<t_object*>(op), "doesn't understand \"%s\"", msg->s_name);
    return nullptr;
}

// The programmatic counterpart of typedmess: it also runs private methods, sets attributes
// whatever their opaque flags, and has no "anything" fallback, so an unknown name returns
// MAX_ERR_GENERIC.
t_max_err object_method_typed(void* x, t_symbol* s, long ac, t_atom* av, t_atom* rv)
{
    if (!isLiveObject(x) || !s)
        return MAX_ERR_INVALID_PTR;
    const MethodRecord* m = findMethod(x, s);
    if (m && m->fn) {
        void* r = callTyped(m->fn, x, m->types, ac, av, s);
        // The raw result is stored as an object atom, whatever the method's real return type is.
        if (rv)
            atom_setobj(rv, r);
        return MAX_ERR_NONE;
    }
    if (t_object* attr = findAttribute(x, s))
        return setAttribute(x, attr, ac, av, true);
    return MAX_ERR_GENERIC;
}

t_symbol* object_classname(void* x)
{
    ClassRecord* c = classOf(x);
    return c ? c->cls->c_sym : gensym("");
}

long object_classname_compare(void* x, t_symbol* name)
{
    return object_classname(x) == name;
}

t_class* object_class(void* x)
{
    ClassRecord* c = classOf(x);
    return c ? c->cls : nullptr;
}

// An object keeps the first name it gets: registering again succeeds without renaming it. With a
// null name one is generated from the counter, "u1" for the first, "u2" for the next.
void* object_register(t_symbol*, t_symbol* s, void* x)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st)
        return nullptr;
    if (!st->registeredName) {
        if (!s)
            s = gensym(("u" + std::to_string(++registry().anonymousNames)).c_str());
        st->registeredName = s;
    }
    return x;
}

t_max_err object_unregister(void* x)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st)
        return MAX_ERR_INVALID_PTR;
    st->registeredName = nullptr;
    return MAX_ERR_NONE;
}

// x is the listener, registeredobject the subject. Both ends of the link are recorded, each at
// most once, so attaching twice still gives one call per notification. Both must be live.
void* object_attach_byptr(void* x, void* registeredobject)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* subject = stateLocked(registeredobject);
    ObjectState* listener = stateLocked(x);
    if (!subject || !listener)
        return nullptr;
    if (std::find(subject->listeners.begin(), subject->listeners.end(), x) == subject->listeners.end())
        subject->listeners.push_back(x);
    if (std::find(listener->subjects.begin(), listener->subjects.end(), registeredobject) == listener->subjects.end())
        listener->subjects.push_back(registeredobject);
    return registeredobject;
}

void* object_attach_byptr_register(void* x, void* object_to_attach, t_symbol* reg_name_space)
{
    if (!object_register(reg_name_space, nullptr, object_to_attach))
        return nullptr;
    return object_attach_byptr(x, object_to_attach);
}

// Either end may already be gone; the other is still cleaned up. The result reports only whether
// the subject is live, not whether x was attached to it.
t_max_err object_detach_byptr(void* x, void* registeredobject)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* subject = stateLocked(registeredobject);
    ObjectState* listener = stateLocked(x);
    if (subject)
        subject->listeners.erase(std::remove(subject->listeners.begin(), subject->listeners.end(), x),
                                 subject->listeners.end());
    if (listener)
        listener->subjects.erase(std::remove(listener->subjects.begin(), listener->subjects.end(), registeredobject),
                                 listener->subjects.end());
    return subject ? MAX_ERR_NONE : MAX_ERR_INVALID_PTR;
}

t_max_err object_notify(void* x, t_symbol* s, void* data)
{
    if (!isLiveObject(x))
        return MAX_ERR_INVALID_PTR;
    notifyListeners(x, s, data);
    return MAX_ERR_NONE;
}

void maxhost_set_notify_spy(maxhost_notify_fn fn, void* ctx)
{
    std::lock_guard<std::mutex> lock(g_spyMutex);
    g_spy = fn;
    g_spyCtx = ctx;
}

// The output is cleared first, so a failed lookup leaves null. A missing key and an unknown object
// give different errors.
t_max_err object_obex_lookup(void* x, t_symbol* key, t_object** val)
{
    if (val)
        *val = nullptr;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st || !val)
        return MAX_ERR_INVALID_PTR;
    auto it = st->obex.find(key);
    if (it == st->obex.end())
        return MAX_ERR_GENERIC;
    *val = it->second;
    return MAX_ERR_NONE;
}

// An earlier value under the key is replaced but not freed.
t_max_err object_obex_store(void* x, t_symbol* key, t_object* val)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st)
        return MAX_ERR_INVALID_PTR;
    st->obex[key] = val;
    return MAX_ERR_NONE;
}

t_dictionary* object_dictionaryarg(long ac, t_atom* av)
{
    // The patcher passes the box dictionary as the last argument.
    if (ac < 1 || !av || av[ac - 1].a_type != A_OBJ)
        return nullptr;
    void* d = av[ac - 1].a_w.w_obj;
    // Checked by class name through the object table, so an atom holding a dead or foreign pointer
    // gives null.
    return object_classname(d) == gensym("dictionary") ? static_cast<t_dictionary*>(d) : nullptr;
}

void* newinstance(const t_symbol* s, short argc, const t_atom* argv)
{
    if (!s)
        return nullptr;
    return object_new_typed(nullptr, const_cast<t_symbol*>(s), argc, const_cast<t_atom*>(argv));
}

void quittask_install(method m, void* a)
{
    std::lock_guard<std::mutex> lock(g_quitMutex);
    g_quitTasks.push_back({m, a});
}

// Removes each task with this function, whatever argument it was installed with.
void quittask_remove(method m)
{
    std::lock_guard<std::mutex> lock(g_quitMutex);
    g_quitTasks.erase(std::remove_if(g_quitTasks.begin(), g_quitTasks.end(), [m](const QuitTask& t) { return t.fn == m; }),
                      g_quitTasks.end());
}

// Takes the whole list under the lock and runs it, in order of installation, without the lock. A
// task may thus install or remove tasks without deadlock, and a second call doesn't run the same
// ones again.
void maxhost_quit(void)
{
    std::vector<QuitTask> tasks;
    {
        std::lock_guard<std::mutex> lock(g_quitMutex);
        tasks.swap(g_quitTasks);
    }
    for (auto& t : tasks)
        if (t.fn)
            t.fn(t.arg);
}

}  // extern "C"
