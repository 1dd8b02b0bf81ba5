// Data objects: life, names, locks, listeners, configuration text and buffers.
#include "qor_internal.h"
#include "zyl.h"

#include <libkern/OSAtomic.h>

#include <algorithm>
#include <unordered_set>

namespace zyl {
namespace {

// Guards the set below. Both are function-local statics, built on first use, so they work even
// when called while other static objects are being constructed.
std::mutex& liveMutex()
{
    static std::mutex m;
    return m;
}

// Addresses of the objects created and not yet destroyed. Membership is by address alone, so a
// pointer can be tested without being read.
std::unordered_set<const void*>& liveObjects()
{
    static std::unordered_set<const void*> objects;
    return objects;
}

// The erase answers 1 to a single caller, so when two destroy the same object, one goes on and the
// other stops.
bool forgetLive(qor_object* object)
{
    std::lock_guard<std::mutex> lock(liveMutex());
    return liveObjects().erase(object) > 0;
}

// The listeners this thread is calling now, so that a listener may remove itself.
thread_local std::vector<const Listener*> callingNow;

// A callback that notifies again can put the same listener here twice; the count is then 2.
int callsOnThisThread(const Listener* listener)
{
    return int(std::count(callingNow.begin(), callingNow.end(), listener));
}

}  // namespace
}  // namespace zyl

using namespace zyl;

// The new object has a reference count of 0: the caller owns no reference until it retains. On
// failure the answer is null and error says why.
qor_object* qor_object_create_checked(qor_class* cls, long argc, t_atom* argv, std::string& error)
{
    if (!cls) {
        error = "no class";
        return nullptr;
    }
    if (cls->inlet_kind != QOR_KIND_OBJECT) {
        error = std::string(cls->name->s_name) + " is no data class";
        return nullptr;
    }
    ClassImpl* c = impl(cls);
    QorClassMethods methods;
    {
        // The methods are copied under the class lock and called after it is released, so init may
        // itself use functions that take that lock.
        std::lock_guard<std::mutex> lock(classMutex());
        methods = c->methods;
    }
    auto* object = new ObjectImpl();
    object->cls = cls;
    object->refcount = 0;
    object->name = nullptr;
    object->element_class = nullptr;
    object->column_count = 0;
    object->held_object = nullptr;
    // The serial is raised first: a class "bpf" whose serial stands at 4 names its next object
    // "bpf-5".
    object->id = std::string(cls->name->s_name) + "-" + std::to_string(++c->serial);
    {
        std::lock_guard<std::mutex> lock(liveMutex());
        // Must come before init: the failure paths below call destroy, which ignores an object
        // that is not in this set.
        liveObjects().insert(object);
    }
    if (methods.init) {
        if (!methods.init(object, argc < 0 ? 0 : argc, argv, error)) {
            // This also runs the class's free method, which therefore has to cope with an object
            // whose init stopped halfway.
            qor_object_destroy(object);
            return nullptr;
        }
    } else if (argc > 0) {
        error = std::string(cls->name->s_name) + " takes no arguments";
        qor_object_destroy(object);
        return nullptr;
    }
    return object;
}

qor_object* qor_object_create(qor_class* cls, long argc, t_atom* argv)
{
    std::string error;
    return qor_object_create_checked(cls, argc, argv, error);
}

void qor_object_destroy(qor_object* object)
{
    if (!qor_object_is_live(object))
        return;
    ObjectImpl* o = impl(object);
    // A held object goes with its track while the track is held.
    if (o->owner && __atomic_load_n(&o->owner->refcount, __ATOMIC_SEQ_CST) >= 1)
        return;
    // From here on the object counts as dead, so a destroy reached again through the free method
    // or the links below returns at once.
    if (!forgetLive(object))
        return;
    // The symbol may have been bound to another object since; only a binding that still points
    // here is cleared.
    if (o->boundName && o->boundName->s_thing == reinterpret_cast<t_object*>(object))
        o->boundName->s_thing = nullptr;
    void (*freeData)(qor_object*) = nullptr;
    {
        std::lock_guard<std::mutex> lock(classMutex());
        freeData = impl(object->cls)->methods.free;
    }
    // Runs without the class lock and before the buffers are released, so the free method can
    // still reach them.
    if (freeData)
        freeData(object);

    std::vector<qor_object*> buffers;
    {
        std::lock_guard<std::mutex> lock(o->state);
        // Taken out under the lock but released after it, because a release may destroy a buffer
        // and run its class's code.
        buffers.swap(o->buffers);
        o->listeners.clear();
    }
    // An object listed as its own buffer was never retained for it, so releasing it here would
    // unbalance the count.
    for (qor_object* buffer : buffers)
        if (buffer != object)
            qor_object_release(buffer);

    // A held object that someone still holds outlives its track; a track that nobody holds
    // goes with its held object.
    if (qor_object* held = object->held_object) {
        // Both directions of the link are cut before the other side is destroyed, so its own
        // destroy does not come back here. With a count of 1 or more it lives on unlinked.
        object->held_object = nullptr;
        impl(held)->owner = nullptr;
        if (__atomic_load_n(&held->refcount, __ATOMIC_SEQ_CST) < 1)
            qor_object_destroy(held);
    }
    if (qor_object* owner = o->owner) {
        o->owner = nullptr;
        owner->held_object = nullptr;
        if (__atomic_load_n(&owner->refcount, __ATOMIC_SEQ_CST) < 1)
            qor_object_destroy(owner);
    }
    delete o;
}

void qor_object_retain(qor_object* object)
{
    if (object)
        OSAtomicAdd32Barrier(1, &object->refcount);
}

void qor_object_release(qor_object* object)
{
    // The call answers the new count: 2 becomes 1 and the object stays, 1 becomes 0 and it is
    // destroyed. Releasing an object that was never retained gives -1 and destroys it too.
    if (object && OSAtomicAdd32Barrier(-1, &object->refcount) < 1)
        qor_object_destroy(object);
}

int qor_object_is_live(const void* p)
{
    if (!p)
        return 0;
    std::lock_guard<std::mutex> lock(liveMutex());
    return liveObjects().count(p) > 0;
}

// The symbol's s_thing may point to something that is no data object, so it is cast only after its
// address is found in the live set.
qor_object* qor_object_get_from_symbol(t_symbol* symbol)
{
    if (!symbol)
        return nullptr;
    t_object* thing = symbol->s_thing;
    return qor_object_is_live(thing) ? reinterpret_cast<qor_object*>(thing) : nullptr;
}

// The text belongs to the object and is valid only as long as the object is.
const char* qor_object_get_id(qor_object* object)
{
    return object ? impl(object)->id.c_str() : "";
}

// Moves the name to this object. A name holds one reference on its object, taken at the first
// binding and kept through renames: binding to one symbol, then another, retains once.
void qor_object_bind_name(qor_object* object, t_symbol* name)
{
    if (!object || !name)
        return;
    ObjectImpl* o = impl(object);
    qor_object* previous = qor_object_get_from_symbol(name);
    if (previous == object)
        return;
    if (o->boundName && o->boundName->s_thing == reinterpret_cast<t_object*>(object))
        o->boundName->s_thing = nullptr;
    name->s_thing = reinterpret_cast<t_object*>(object);
    o->boundName = name;
    object->name = name->s_name;
    if (!o->nameHoldsReference) {
        o->nameHoldsReference = true;
        qor_object_retain(object);
    }
    // The object that had the name loses it and then its reference. This comes last since the
    // release may destroy it.
    if (previous) {
        ObjectImpl* p = impl(previous);
        p->boundName = nullptr;
        previous->name = nullptr;
        if (p->nameHoldsReference) {
            p->nameHoldsReference = false;
            qor_object_release(previous);
        }
    }
}

// Locks the family's lock, shared by all objects that joined it, so locking a buffer also shuts
// out users of its owner. The object must not be null.
void qor_object_lock(qor_object* object)
{
    impl(object)->family->lock();
}

int qor_object_trylock(qor_object* object)
{
    return impl(object)->family->try_lock() ? 1 : 0;
}

void qor_object_unlock(qor_object* object)
{
    impl(object)->family->unlock();
}

// Lock and unlock look the family up on each call, so a member must not join while locked: its
// unlock would go to the other lock. Objects that joined the member earlier stay in the old
// family.
void qor_object_join_family(qor_object* member, qor_object* owner)
{
    if (member && owner && member != owner)
        impl(member)->family = impl(owner)->family;
}

void qor_object_add_listener(qor_object* object, void* client, qor_listener callback)
{
    if (!object || !callback)
        return;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    for (auto& l : o->listeners)
        if (l->client == client) {
            // One listener per client: adding again swaps the callback, and a notification under
            // way that has not reached it yet uses the new one.
            l->callback = callback;
            return;
        }
    auto listener = std::make_shared<Listener>();
    listener->client = client;
    listener->callback = callback;
    o->listeners.push_back(listener);
}

// Returns once no other thread is calling this listener, so the client may be freed afterwards.
// The caller must not hold a lock that the callback needs, or both wait forever.
void qor_object_remove_listener(qor_object* object, void* client)
{
    if (!object)
        return;
    ObjectImpl* o = impl(object);
    std::unique_lock<std::mutex> lock(o->state);
    auto it = std::find_if(o->listeners.begin(), o->listeners.end(),
                           [client](const std::shared_ptr<Listener>& l) { return l->client == client; });
    if (it == o->listeners.end())
        return;
    std::shared_ptr<Listener> listener = *it;
    o->listeners.erase(it);
    // Erasing is not enough: a running notification has its own copy of the list and checks this
    // flag before calling.
    listener->removed = true;
    const int own = callsOnThisThread(listener.get());
    // A listener removing itself in its callback has active 1 and own 1, so it does not wait for
    // itself. Waiting gives up the state lock, which notifyAtoms needs to lower the count.
    o->listenersIdle.wait(lock, [&] { return listener->active <= own; });
}

int qor_object_listener_count(qor_object* object)
{
    if (!object)
        return 0;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    return int(o->listeners.size());
}

namespace {
// Calls a copy of the list, without the state lock, so callbacks may add or remove listeners; one
// added meanwhile is not called this time. The object must stay alive until the loop ends.
void notifyAtoms(qor_object* object, long argc, t_atom* argv)
{
    if (!object)
        return;
    ObjectImpl* o = impl(object);
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        std::lock_guard<std::mutex> lock(o->state);
        snapshot = o->listeners;
        // Counted for the whole copy before the first call, so a removal also waits for calls
        // still to come.
        for (auto& l : snapshot)
            ++l->active;
    }
    for (auto& l : snapshot) {
        qor_listener callback = nullptr;
        {
            std::lock_guard<std::mutex> lock(o->state);
            if (!l->removed)
                callback = l->callback;
        }
        if (callback) {
            callingNow.push_back(l.get());
            callback(object, l->client, qor_s_changed, argc, argv);
            callingNow.pop_back();
        }
        {
            std::lock_guard<std::mutex> lock(o->state);
            // Lowered for skipped listeners too, otherwise a waiting removal would never wake.
            --l->active;
        }
        o->listenersIdle.notify_all();
    }
}
}  // namespace

void qor_object_notify(qor_object* object, t_symbol* change)
{
    t_atom atom;
    atom_setsym(&atom, change ? change : qor_s_other);
    notifyAtoms(object, 1, &atom);
}

// Listeners get three atoms: the change, first and last. They live on this stack, so a callback
// must copy what it wants to keep.
void qor_object_notify_rows(qor_object* object, t_symbol* change, long first, long last)
{
    t_atom atoms[3];
    atom_setsym(&atoms[0], change ? change : qor_s_other);
    atom_setlong(&atoms[1], first);
    atom_setlong(&atoms[2], last);
    notifyAtoms(object, 3, atoms);
}

// The pointer leads into the stored string and is good only until the text is next set or the
// object is destroyed.
const char* qor_object_get_config_string(qor_object* object)
{
    if (!object)
        return "";
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    return o->config.c_str();
}

void qor_object_set_config_string(qor_object* object, const char* text)
{
    if (!object)
        return;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    o->config = text ? text : "";
}

void qor_object_add_buffer(qor_object* object, qor_object* buffer)
{
    if (!object || !buffer)
        return;
    // An object may be its own buffer; it is not retained then, as it would keep itself alive.
    if (buffer != object) {
        qor_object_join_family(buffer, object);
        qor_object_retain(buffer);
    }
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    o->buffers.push_back(buffer);
}

int qor_object_get_buffer_count(qor_object* object)
{
    if (!object)
        return 0;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    // Without a list the object is its own single buffer, which is why the count is 1 and index 0
    // below answers the object itself.
    return o->buffers.empty() ? 1 : int(o->buffers.size());
}

// Adds no reference: a caller that keeps the buffer must retain it.
qor_object* qor_object_get_buffer(qor_object* object, int index)
{
    if (!object || index < 0)
        return nullptr;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    if (o->buffers.empty())
        return index == 0 ? object : nullptr;
    return index < int(o->buffers.size()) ? o->buffers[size_t(index)] : nullptr;
}

int qor_object_get_current_buffer_index(qor_object* object)
{
    if (!object)
        return 0;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    return o->currentBuffer;
}

void qor_object_set_current_buffer_index(qor_object* object, int index)
{
    if (!object)
        return;
    ObjectImpl* o = impl(object);
    std::lock_guard<std::mutex> lock(o->state);
    const int count = o->buffers.empty() ? 1 : int(o->buffers.size());
    // With three buffers, 7 becomes 2 and -1 becomes 0. The count is at least 1, so the upper
    // bound never falls below the lower, as clamp requires.
    o->currentBuffer = std::clamp(index, 0, count - 1);
}

int qor_object_last_lock_flag(qor_object* object)
{
    return object ? impl(object)->lastLockFlag.load() : 0;
}

// Replacing the pointer does not free the old data; that is left to the class, as freeBpf does.
void qor_object_set_data(qor_object* object, void* data)
{
    if (object)
        impl(object)->data = data;
}

void* qor_object_get_data(qor_object* object)
{
    return object ? impl(object)->data : nullptr;
}

// The atom only borrows the object: no reference is taken, so it must not be used after the object
// is gone.
void qor_atom_setobject(t_atom* atom, qor_object* object)
{
    atom->a_type = QOR_ATOM_OBJECT;
    atom->a_w.w_obj = reinterpret_cast<t_object*>(object);
}

void qor_atom_setpointer(t_atom* atom, void* pointer)
{
    atom->a_type = QOR_ATOM_POINTER;
    atom->a_w.w_obj = static_cast<t_object*>(pointer);
}

// Only the type tag is tested, so an atom set by qor_atom_setpointer gives null, but a destroyed
// object's address still comes back.
qor_object* qor_atom_getobject(const t_atom* atom)
{
    if (!atom || atom->a_type != QOR_ATOM_OBJECT)
        return nullptr;
    return reinterpret_cast<qor_object*>(atom->a_w.w_obj);
}
