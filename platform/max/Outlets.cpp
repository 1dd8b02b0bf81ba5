// Outlets hand their messages to the host's sink; inlets other than the first are bookkeeping only.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>

using namespace maxcore;

namespace {
// Holds only the owner. The outlet's number is not stored, because it shifts when further outlets
// are added.
struct OutletRecord {
    t_object ob;
    void* owner;
};

std::mutex g_sinkMutex;
maxhost_outlet_fn g_sink = nullptr;
void* g_sinkCtx = nullptr;

t_class* outletClass()
{
    static t_class* c = internalClass("outlet", sizeof(OutletRecord), nullptr);
    return c;
}

t_class* inletClass()
{
    static t_class* c = internalClass("inlet", sizeof(t_object), nullptr);
    return c;
}

// Finds the outlet's current position among its owner's outlets and passes the message to the
// sink. A dead outlet, one whose owner is gone or a missing sink drops the message silently. The
// sink runs with no lock held, so it may call back into the host.
void send(void* o, t_symbol* s, long ac, const t_atom* av)
{
    if (!isLiveObject(o) || object_classname(o) != gensym("outlet"))
        return;
    auto* rec = static_cast<OutletRecord*>(o);
    // Counted from the left: if A is created and then B, the owner's list is {B, A}, so B sends as
    // 0 and A as 1.
    long index = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        if (ObjectState* st = stateLocked(rec->owner)) {
            auto it = std::find(st->outlets.begin(), st->outlets.end(), o);
            if (it != st->outlets.end())
                index = static_cast<long>(it - st->outlets.begin());
        }
    }
    if (index < 0)
        return;
    maxhost_outlet_fn sink;
    void* ctx;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
        ctx = g_sinkCtx;
    }
    if (sink)
        sink(ctx, static_cast<t_object*>(rec->owner), index, s, ac, av);
}
}  // namespace

// The list is swapped out first, so the owner has no outlets left while they are freed, and
// object_free runs outside the lock.
void maxcore::freeOutlets(void* owner)
{
    std::vector<void*> outlets;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        ObjectState* st = stateLocked(owner);
        if (!st)
            return;
        outlets.swap(st->outlets);
    }
    for (void* o : outlets)
        object_free(o);
}

extern "C" {

void maxhost_set_outlet_sink(maxhost_outlet_fn fn, void* ctx)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = fn;
    g_sinkCtx = ctx;
}

// The type name is not used, so the intout, floatout and similar variants create identical
// outlets.
void* outlet_new(void* x, const char*)
{
    if (!isLiveObject(x))
        return nullptr;
    auto* o = static_cast<OutletRecord*>(object_alloc(outletClass()));
    o->owner = x;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    st->outlets.insert(st->outlets.begin(), o);  // each new outlet is left of the earlier ones
    return o;
}

void* bangout(void* x) { return outlet_new(x, "bang"); }
void* intout(void* x) { return outlet_new(x, "int"); }
void* floatout(void* x) { return outlet_new(x, "float"); }
void* listout(void* x) { return outlet_new(x, "list"); }

void* outlet_bang(void* o)
{
    send(o, gensym("bang"), 0, nullptr);
    return nullptr;
}

void* outlet_int(void* o, t_atom_long n)
{
    t_atom a;
    atom_setlong(&a, n);
    send(o, gensym("int"), 1, &a);
    return nullptr;
}

void* outlet_float(void* o, double f)
{
    t_atom a;
    atom_setfloat(&a, f);
    send(o, gensym("float"), 1, &a);
    return nullptr;
}

void* outlet_list(void* o, t_symbol*, short ac, t_atom* av)
{
    send(o, gensym("list"), ac, av);
    return nullptr;
}

// A null selector is sent as the symbol of "", so the sink doesn't get a null symbol from here.
void* outlet_anything(void* o, const t_symbol* s, short ac, const t_atom* av)
{
    send(o, const_cast<t_symbol*>(s ? s : gensym("")), ac, av);
    return nullptr;
}

// The owner must be live, but it is not linked to the inlet.
void* inlet_new(void* x, const char*)
{
    return isLiveObject(x) ? object_alloc(inletClass()) : nullptr;
}

void* intin(void* x, short) { return inlet_new(x, "int"); }
void* floatin(void* x, short) { return inlet_new(x, "float"); }

// Sets the caller's inlet number to 0, the same inlet that proxy_getinlet reports.
void* proxy_new(void* x, long, long* stuffloc)
{
    if (stuffloc)
        *stuffloc = 0;
    return inlet_new(x, nullptr);
}

// The class check makes this ignore null, dead pointers and objects that are not inlets.
void inlet_delete(void* x)
{
    if (object_classname(x) == gensym("inlet"))
        object_free(x);
}

long proxy_getinlet(t_object*)
{
    return 0;  // the patcher delivers every message to the leftmost inlet
}

}  // extern "C"
