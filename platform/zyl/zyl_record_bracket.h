// How a data class's GUI-interface record writes and tells its listeners, shared by the classes:
// every word runs under the object's lock, which a thread inside a bracket opened through the
// record's lock word does not take again; a change made outside a bracket is told as soon as the lock
// is released, one made inside it once, when the outermost bracket closes, named after what changed
// (two kinds in one bracket as the one that leaves fewer elements in place: replace, remove, add,
// move, other, append).
#pragma once

#include "qor_internal.h"

#include <atomic>
#include <thread>

namespace zyl {

enum class Change { none, append, add, remove, other, move, replace };

t_symbol* changeSymbol(Change change);

// Kept with an object's data; everything but the holder is guarded by the object's lock.
class RecordBracket {
public:
    // The record's lock word: takes the object's lock and enters the bracket.
    void enter(qor_object* object, int flag);
    // The record's unlock word: leaves the bracket, releases the lock, then tells the change made
    // inside when this was the outermost bracket.
    void leave(qor_object* object);
    // Whether the calling thread is inside the bracket.
    bool isHeldByThisThread() const;
    // Notes a change made under the lock; answers the change to tell once the lock is released
    // (none inside a bracket, which tells it when it closes).
    Change note(Change change);
    // Notes values written in place into rows first .. last inside the bracket: told with those rows
    // when it closes, unless another change was noted in it.
    void noteRows(long first, long last);

private:
    int depth = 0;
    Change pending = Change::none;
    // The rows of a pending change that wrote rows alone; firstRow -1 for none told.
    long firstRow = -1, lastRow = -1;
    std::atomic<std::thread::id> holder{};
};

// The record's lock and unlock words for an object that may hold no bracketed data (a null bracket):
// such an object locks as any object does.
void lockRecord(qor_object* object, RecordBracket* bracket, int flag);
void unlockRecord(qor_object* object, RecordBracket* bracket);

// Takes the object's lock unless the calling thread already holds it through the record's bracket.
class WordLock {
public:
    WordLock(qor_object* object, const RecordBracket* bracket);
    ~WordLock();
    WordLock(const WordLock&) = delete;
    WordLock& operator=(const WordLock&) = delete;

private:
    qor_object* object;
    bool taken;
};

// Runs write(change) under the object's lock; the change it names is told as the bracket says.
template <typename Write>
void writeAndTell(qor_object* object, RecordBracket* bracket, Write&& write)
{
    Change tell = Change::none;
    {
        const WordLock lock(object, bracket);
        Change change = Change::none;
        write(change);
        if (bracket && change != Change::none)
            tell = bracket->note(change);
    }
    if (tell != Change::none)
        qor_object_notify(object, changeSymbol(tell));
}

}  // namespace zyl
