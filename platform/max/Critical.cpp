// Critical regions: recursive mutexes; trying to enter never waits.
#include "maxcore.h"

// Each handle owns one mutex and a null handle selects a shared global one; a thread must exit as
// often as it entered.
struct zyl_critical {
    std::recursive_mutex mutex;
};

namespace {
zyl_critical& globalRegion()
{
    // Never deleted, so it stays usable during static destruction.
    static zyl_critical* g = new zyl_critical;
    return *g;
}

zyl_critical& region(t_critical x)
{
    return x ? *x : globalRegion();
}
}  // namespace

extern "C" {

void critical_new(t_critical* x)
{
    if (x)
        *x = new zyl_critical;
}

void critical_enter(t_critical x)
{
    region(x).mutex.lock();
}

void critical_exit(t_critical x)
{
    region(x).mutex.unlock();
}

short critical_tryenter(t_critical x)
{
    // 0 means entered, so an exit is owed; 1 means not entered.
    return region(x).mutex.try_lock() ? 0 : 1;
}

void critical_free(t_critical x)
{
    delete x;
}

}  // extern "C"
