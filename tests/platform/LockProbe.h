#pragma once
// Whether another thread could take an object's lock now: the probe tries it from a thread of its own.
#include "qor.h"

#include <thread>

inline bool lockFreeForOtherThreads(qor_object* o)
{
    bool taken = false;
    std::thread other([&] {
        taken = qor_object_trylock(o);
        if (taken)
            qor_object_unlock(o);
    });
    other.join();
    return taken;
}
