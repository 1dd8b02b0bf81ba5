// How the data classes whose records edit their data tell their listeners: a write under the object's
// lock notes what changed, and the listeners hear of it once the lock is released; a change made
// inside a bracket opened through the record's lock word is told when the outermost bracket closes,
// once, named after what changed (two kinds in one bracket as "other").
#pragma once

#include "qor_internal.h"
#include "zyl.h"

namespace zyl {

enum class Change { none, append, add, remove, other, replace };

inline t_symbol* changeSymbol(Change change)
{
    switch (change) {
    case Change::append: return qor_s_append;
    case Change::add: return qor_s_add;
    case Change::remove: return qor_s_remove;
    case Change::replace: return qor_s_replace;
    default: return qor_s_other;
    }
}

// Kept with a class's data, guarded by the object's lock.
struct ChangeBracket {
    // How deep the holder has entered through the record's lock word.
    int depth = 0;
    // What to tell when it leaves.
    Change pending = Change::none;

    // Notes a change; answers what to tell now: nothing inside a bracket.
    Change note(Change change)
    {
        if (change == Change::none)
            return Change::none;
        pending = (pending == Change::none || pending == change) ? change : Change::other;
        return depth == 0 ? take() : Change::none;
    }

    // Leaves a bracket; answers what to tell when it was the outermost.
    Change leave() { return depth > 0 && --depth == 0 ? take() : Change::none; }

    Change take()
    {
        const Change told = pending;
        pending = Change::none;
        return told;
    }
};

// A write to the object's data (a Data with a ChangeBracket named changes) under its lock; nothing
// for an object that holds no such data.
template <typename Data, typename Write>
void writeAndTell(qor_object* object, Data* (*dataOf)(qor_object*), Write&& write)
{
    qor_object_lock(object);
    Change tell = Change::none;
    if (Data* data = dataOf(object)) {
        Change change = Change::none;
        write(*data, change);
        tell = data->changes.note(change);
    }
    qor_object_unlock(object);
    if (tell != Change::none)
        qor_object_notify(object, changeSymbol(tell));
}

template <typename Data, typename Read>
void readUnderLock(qor_object* object, Data* (*dataOf)(qor_object*), Read&& reader)
{
    qor_object_lock(object);
    if (Data* data = dataOf(object))
        reader(*data);
    qor_object_unlock(object);
}

// The lock and unlock words of such a record.
template <typename Data, Data* (*dataOf)(qor_object*)>
void bracketLock(void* object, void*, int flag)
{
    auto* o = static_cast<qor_object*>(object);
    qor_object_lock(o);
    impl(o)->lastLockFlag = flag;
    if (Data* data = dataOf(o))
        ++data->changes.depth;
}

template <typename Data, Data* (*dataOf)(qor_object*)>
void bracketUnlock(void* object, void*)
{
    auto* o = static_cast<qor_object*>(object);
    Data* data = dataOf(o);
    const Change tell = data ? data->changes.leave() : Change::none;
    qor_object_unlock(o);
    if (tell != Change::none)
        qor_object_notify(o, changeSymbol(tell));
}

}  // namespace zyl
