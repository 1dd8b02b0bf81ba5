/*
 * Merges the changes made between a record's lock and unlock words into one notification. Nesting
 * is counted in depth under the object's lock, while note and noteRows fold each write into the
 * pending change by rank. The leave that closes the outermost bracket takes that change out,
 * releases the lock and notifies after that. A WordLock compares the stored holder id with its own
 * thread to decide whether it has to lock at all.
 */
#include "zyl_record_bracket.h"

#include <algorithm>

namespace zyl {
namespace {

std::thread::id thisThread()
{
    static thread_local const std::thread::id id = std::this_thread::get_id();
    return id;
}

// The more elements a change may have moved, the higher: a merged change tells the higher.
int rank(Change change)
{
    switch (change) {
    case Change::append: return 1;
    case Change::other: return 2;
    case Change::move: return 3;
    case Change::add: return 4;
    case Change::remove: return 5;
    case Change::replace: return 6;
    default: return 0;
    }
}

}  // namespace

t_symbol* changeSymbol(Change change)
{
    switch (change) {
    case Change::append: return qor_s_append;
    case Change::add: return qor_s_add;
    case Change::remove: return qor_s_remove;
    case Change::replace: return qor_s_replace;
    case Change::move: return qor_s_move;
    default: return qor_s_other;
    }
}

void RecordBracket::enter(qor_object* object, int flag)
{
    qor_object_lock(object);
    impl(object)->lastLockFlag = flag;
    if (depth++ == 0)
        holder.store(thisThread(), std::memory_order_relaxed);
}

void RecordBracket::leave(qor_object* object)
{
    Change tell = Change::none;
    long first = -1, last = -1;
    if (depth > 0 && --depth == 0) {
        tell = pending;
        first = firstRow;
        last = lastRow;
        pending = Change::none;
        firstRow = -1;
        // The holder is cleared before the lock is released; cleared afterwards, it could wipe the
        // id that the next thread's enter had just stored, and that thread would lock again inside
        // its own bracket.
        holder.store(std::thread::id{}, std::memory_order_relaxed);
    }
    qor_object_unlock(object);
    if (tell == Change::other && first >= 0)
        qor_object_notify_rows(object, first, last);
    else if (tell != Change::none)
        qor_object_notify(object, changeSymbol(tell));
}

bool RecordBracket::isHeldByThisThread() const
{
    // Only the holder writes its own id here, so another thread never mistakes itself for it.
    return holder.load(std::memory_order_relaxed) == thisThread();
}

Change RecordBracket::note(Change change)
{
    firstRow = -1;
    pending = rank(change) > rank(pending) ? change : pending;
    if (depth > 0)
        return Change::none;
    const Change tell = pending;
    pending = Change::none;
    return tell;
}

void RecordBracket::noteRows(long first, long last)
{
    if (pending == Change::none) {
        firstRow = first;
        lastRow = last;
    } else if (pending == Change::other && firstRow >= 0) {
        // Rows written one after another are told as one span: row 3 and then row 7 become 3 to 7,
        // with the untouched rows between them included.
        firstRow = std::min(firstRow, first);
        lastRow = std::max(lastRow, last);
    } else {
        firstRow = -1;
    }
    pending = rank(Change::other) > rank(pending) ? Change::other : pending;
}

void lockRecord(qor_object* object, RecordBracket* bracket, int flag)
{
    if (bracket) {
        bracket->enter(object, flag);
        return;
    }
    qor_object_lock(object);
    impl(object)->lastLockFlag = flag;
}

void unlockRecord(qor_object* object, RecordBracket* bracket)
{
    if (bracket)
        bracket->leave(object);
    else
        qor_object_unlock(object);
}

WordLock::WordLock(qor_object* o, const RecordBracket* bracket)
    : object(o), taken(!bracket || !bracket->isHeldByThisThread())
{
    // The choice is kept in taken, so the destructor unlocks exactly when the constructor locked.
    if (taken)
        qor_object_lock(object);
}

WordLock::~WordLock()
{
    if (taken)
        qor_object_unlock(object);
}

}  // namespace zyl
