// Clocks on the virtual clock, queue elements and deferred calls run on the main thread.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <thread>

using namespace maxcore;

namespace {
// Runs timed callbacks and queued main-thread work against a clock that moves only when the host
// advances it. Arming puts a clock in a map of pending firings, while queue elements and deferred
// calls share one task queue. maxhost_advance_to fires due clocks in time order and calls
// maxhost_drain after each, so work queued by a callback runs before the next clock. One mutex
// guards the time, the map, the queue and the purge hook, and it is released before a callback or
// hook runs, because these may call back in and the mutex is not recursive.
struct ClockRecord {
    t_object ob;
    void* owner;
    method fn;
};

struct QelemRecord {
    t_object ob;
    void* owner;
    method fn;
};

// A queued main-thread task: a queue element or a deferred call with its own copy of the atoms.
struct Task {
    // Set for a queue element, whose function and owner are then read from its record when the
    // task runs; null for a deferred call, which uses the fields below.
    QelemRecord* qelem = nullptr;
    void* owner = nullptr;
    method fn = nullptr;
    t_symbol* sym = nullptr;
    std::vector<t_atom> atoms;
};

// What clocks, queue elements and deferred calls are called as.
using OwnerFn = void (*)(void* owner);
using DeferredFn = void (*)(void* owner, t_symbol* s, short argc, t_atom* argv);

void callDeferred(method fn, void* owner, t_symbol* s, short argc, t_atom* argv)
{
    // With no atoms the callee gets a null argv, whatever pointer an empty vector returned.
    reinterpret_cast<DeferredFn>(fn)(owner, s, argc, argc > 0 ? argv : nullptr);
}

struct PendingClock {
    double due;
    unsigned long long order;  // arming order breaks ties
};

struct Scheduler {
    std::mutex mutex;
    double now = 0;
    unsigned long long armCount = 0;
    // At most one pending firing per clock; a clock that is absent is not armed.
    std::unordered_map<ClockRecord*, PendingClock> clocks;
    std::deque<Task> tasks;
    // Starts as the thread that first touches the scheduler, until maxhost_init names the calling
    // thread instead.
    std::thread::id mainThread = std::this_thread::get_id();
    maxhost_purge_fn purgeHook = nullptr;
};

// Created on first use and never destroyed, so it can still be used while static destructors run.
Scheduler& sched()
{
    static Scheduler* s = new Scheduler;
    return *s;
}

// Cancels the pending firing but does not release the record, which is why clock_unset can use it
// too.
void clockFree(ClockRecord* c)
{
    std::lock_guard<std::mutex> lock(sched().mutex);
    sched().clocks.erase(c);
}

// Takes the element out of the queue so that no task keeps pointing at it. The record itself
// stays, so qelem_unset and qelem_front rely on this as well.
void qelemFree(QelemRecord* q)
{
    auto& s = sched();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(), [q](const Task& t) { return t.qelem == q; }),
                  s.tasks.end());
}

t_class* clockClass()
{
    static t_class* c = internalClass("clock", sizeof(ClockRecord), reinterpret_cast<method>(clockFree));
    return c;
}

t_class* qelemClass()
{
    static t_class* c = internalClass("qelem", sizeof(QelemRecord), reinterpret_cast<method>(qelemFree));
    return c;
}

// Gives null for a null pointer or an object of another class. Comparing pointers is enough
// because gensym returns one record per text.
ClockRecord* asClock(void* c)
{
    return (c && object_classname(c) == gensym("clock")) ? static_cast<ClockRecord*>(c) : nullptr;
}

QelemRecord* asQelem(void* q)
{
    return (q && object_classname(q) == gensym("qelem")) ? static_cast<QelemRecord*>(q) : nullptr;
}

// A time on the virtual clock: not before the start, not past the end, never NaN.
double clampTime(double t)
{
    return std::isnan(t) ? 0 : std::clamp(t, 0.0, MAXHOST_END_OF_TIME);
}

void armAt(void* c, double due)
{
    ClockRecord* clock = asClock(c);
    if (!clock)
        return;
    auto& s = sched();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Arming again takes a new order number, so a clock moves behind others due at the same time.
    // If A and B are both due at 10 and A is armed again for 10, B fires first.
    s.clocks[clock] = {clampTime(due), ++s.armCount};  // replaces a pending firing
}

// The atoms are copied because the caller's array may be gone by the time the task runs.
void queueDeferred(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv, bool front)
{
    if (!fn)
        return;
    Task t;
    t.owner = ob;
    t.fn = fn;
    t.sym = sym;
    if (argv && argc > 0)
        t.atoms.assign(argv, argv + argc);
    auto& s = sched();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (front)
        s.tasks.push_front(std::move(t));
    else
        s.tasks.push_back(std::move(t));
}

bool onMainThread()
{
    return std::this_thread::get_id() == sched().mainThread;
}
}  // namespace

// Drops the deferred calls waiting for an owner and reports each to the hook. Queue elements are
// passed over; they leave the queue through qelemFree.
void maxcore::purgeDeferred(void* owner)
{
    std::vector<Task> dropped;
    maxhost_purge_fn hook;
    {
        auto& s = sched();
        std::lock_guard<std::mutex> lock(s.mutex);
        hook = s.purgeHook;
        for (auto it = s.tasks.begin(); it != s.tasks.end();) {
            if (!it->qelem && it->owner == owner) {
                dropped.push_back(std::move(*it));
                it = s.tasks.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Runs after the lock is released, so the hook may queue work or read the time.
    if (hook)
        for (auto& t : dropped)
            hook(t.owner, t.fn, t.sym, static_cast<long>(t.atoms.size()), t.atoms.data());
}

extern "C" {

void maxhost_init(void)
{
    sched().mainThread = std::this_thread::get_id();
}

short systhread_ismainthread(void)
{
    return onMainThread() ? 1 : 0;
}

short systhread_istimerthread(void)
{
    return 0;
}

void systhread_sleep(long milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void maxhost_set_defer_purge_hook(maxhost_purge_fn fn)
{
    std::lock_guard<std::mutex> lock(sched().mutex);
    sched().purgeHook = fn;
}

double maxhost_now(void)
{
    std::lock_guard<std::mutex> lock(sched().mutex);
    return sched().now;
}

long gettime(void)
{
    return static_cast<long>(maxhost_now());  // the end of time still fits a long
}

void clock_getftime(double* time)
{
    if (time)
        *time = maxhost_now();
}

void setclock_getftime(void*, double* time)
{
    clock_getftime(time);
}

void* clock_new(void* obj, method fn)
{
    auto* c = static_cast<ClockRecord*>(object_alloc(clockClass()));
    if (c) {
        c->owner = obj;
        c->fn = fn;
    }
    return c;
}

void clock_fdelay(void* c, double time)
{
    // A negative, zero or NaN delay becomes 0: the clock is due now, but fires only on the next
    // advance.
    armAt(c, maxhost_now() + (time > 0 ? time : 0.0));
}

void clock_delay(void* x, long n)
{
    clock_fdelay(x, static_cast<double>(n));
}

void clock_fset(void* obj, double when)
{
    armAt(obj, when);
}

void clock_set(void* obj, long when)
{
    armAt(obj, static_cast<double>(when));
}

void clock_unset(void* x)
{
    ClockRecord* clock = asClock(x);
    if (clock)
        clockFree(clock);
}

void maxhost_advance(double ms)
{
    maxhost_advance_to(maxhost_now() + (ms > 0 ? ms : 0.0), 100000);
}

// Fires clocks due up to and including the target and returns how many fired. From 0 with clocks
// due at 5 and 12, advancing to 10 fires the first with the time at 5, leaves the second pending,
// ends at 10 and returns 1.
long maxhost_advance_to(double time, long budget)
{
    auto& s = sched();
    double target = clampTime(time);
    long fired = 0;
    // The search starts afresh each round because a callback may arm or cancel clocks. One that
    // re-arms itself 3 ms ahead fires at 3, 6 and 9 on the way to 10.
    while (fired < budget) {
        ClockRecord* next = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            const PendingClock* best = nullptr;
            for (auto& entry : s.clocks) {
                const PendingClock& p = entry.second;
                if (p.due > target)
                    continue;
                if (!best || p.due < best->due || (p.due == best->due && p.order < best->order)) {
                    best = &p;
                    next = entry.first;
                }
            }
            if (!next)
                break;
            // A clock set for a past time fires without moving time backwards. This must come
            // before the erase, since best points into the erased entry.
            s.now = std::max(s.now, best->due);
            // Removed before the call, so that a callback can arm its own clock again without
            // losing the new firing.
            s.clocks.erase(next);
        }
        ++fired;
        if (next->fn)
            reinterpret_cast<OwnerFn>(next->fn)(next->owner);
        maxhost_drain();
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.now = std::max(s.now, target);
    return fired;
}

void* qelem_new(void* obj, method fn)
{
    auto* q = static_cast<QelemRecord*>(object_alloc(qelemClass()));
    if (q) {
        q->owner = obj;
        q->fn = fn;
    }
    return q;
}

void qelem_set(void* q)
{
    QelemRecord* qe = asQelem(q);
    if (!qe)
        return;
    auto& s = sched();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& t : s.tasks)
        if (t.qelem == qe)
            return;  // already queued: sets coalesce until it runs
    Task t;
    t.qelem = qe;
    s.tasks.push_back(std::move(t));
}

// An element already waiting is moved to the front instead of being queued twice.
void qelem_front(void* q)
{
    QelemRecord* qe = asQelem(q);
    if (!qe)
        return;
    qelemFree(qe);
    Task t;
    t.qelem = qe;
    std::lock_guard<std::mutex> lock(sched().mutex);
    sched().tasks.push_front(std::move(t));
}

void qelem_unset(void* q)
{
    if (QelemRecord* qe = asQelem(q))
        qelemFree(qe);
}

void qelem_free(void* q)
{
    if (asQelem(q))
        object_free(q);
}

void* defer_low(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv)
{
    queueDeferred(ob, fn, sym, argc, argv, false);
    return nullptr;
}

// Runs at once on the main thread; from other threads it joins the back of the queue, so calls
// keep their order.
void* defer_medium(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv)
{
    if (onMainThread())
        callDeferred(fn, ob, sym, argc, argv);
    else
        queueDeferred(ob, fn, sym, argc, argv, false);
    return nullptr;
}

// Like defer_medium, but other threads queue at the front, so waiting calls run newest first: A
// then B runs as B, A.
void* defer(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv)
{
    if (onMainThread())
        callDeferred(fn, ob, sym, argc, argv);
    else
        queueDeferred(ob, fn, sym, argc, argv, true);
    return nullptr;
}

// Queues even on the main thread, so the call never runs inside the caller.
void* defer_front(void* ob, method fn, t_symbol* sym, short argc, t_atom* argv)
{
    queueDeferred(ob, fn, sym, argc, argv, true);
    return nullptr;
}

// Runs tasks from the front, including ones queued meanwhile, and returns how many ran. On other
// threads it does nothing and returns 0.
long maxhost_drain(void)
{
    if (!onMainThread())
        return 0;
    long ran = 0;
    // Bounded, so that a task that keeps queueing itself cannot hang the host.
    for (long budget = 100000; budget > 0; --budget) {
        Task t;
        {
            auto& s = sched();
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.tasks.empty())
                break;
            t = std::move(s.tasks.front());
            // Taken off before it runs, so an element that sets itself again is queued anew rather
            // than treated as already waiting.
            s.tasks.pop_front();
        }
        if (t.qelem) {
            if (t.qelem->fn)
                reinterpret_cast<OwnerFn>(t.qelem->fn)(t.qelem->owner);
        } else {
            callDeferred(t.fn, t.owner, t.sym, static_cast<short>(t.atoms.size()), t.atoms.data());
        }
        ++ran;
    }
    return ran;
}

}  // extern "C"
