/*
 * Keeps a mutex-guarded list of object references until they are taken, and releases the rest on
 * destruction.
 */
#include "host/PendingReferences.h"

#include "host/ZylEditor.h"

#include <algorithm>

PendingReferences::~PendingReferences()
{
    for (qor_object* object : objects)
        zyleditor_release_object (object);
}

void PendingReferences::add (qor_object* object)
{
    const std::lock_guard<std::mutex> lock (mutex);
    objects.push_back (object);
}

bool PendingReferences::take (qor_object* object)
{
    const std::lock_guard<std::mutex> lock (mutex);
    const auto found = std::find (objects.begin(), objects.end(), object);
    if (found == objects.end())
        return false;
    // Erases one entry only, so an object added twice can be taken twice.
    objects.erase (found);
    return true;
}
