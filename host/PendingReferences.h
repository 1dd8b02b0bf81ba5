#pragma once
// References that a message half took for its deferred half. The deferred half takes each one over
// when it runs; a box freed first never runs its deferred halves, so what is left here is given back
// when the box goes. Message halves may run on any thread.
#include "qor.h"

#include <mutex>
#include <vector>

class PendingReferences
{
public:
    PendingReferences() = default;
    ~PendingReferences();

    /** Keeps a reference already taken on the object. */
    void add (qor_object* object);
    /** Hands one kept reference on the object over to the caller; false when none is kept. */
    bool take (qor_object* object);

private:
    std::mutex mutex;
    std::vector<qor_object*> objects;

    PendingReferences (const PendingReferences&) = delete;
    PendingReferences& operator= (const PendingReferences&) = delete;
};
