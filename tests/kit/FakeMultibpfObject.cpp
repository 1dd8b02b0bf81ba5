/*
 * Plain C callbacks recover the fake from the object pointer and forward to its methods, which
 * check indices, change the point lists and keep the tallies. The constructor puts these callbacks
 * in two records, so a function reached through its own record works on the same lists as the
 * whole object. The lists must stay equally long, because size() measures just the first; add and
 * remove therefore change every list at one index. A write that succeeds ends in noteWrite, which
 * logs it and looks at the lock.
 */
#include "kit/FakeMultibpfObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace testkit
{
namespace
{
FakeMultibpfObject& multi (void* object)
{
    // The pointer goes back through FakeDataObject before the downcast, so the void pointer must
    // have been made from that base; a direct cast to the derived type would skip any base offset.
    return *static_cast<FakeMultibpfObject*> (static_cast<FakeDataObject*> (object));
}

// Handles: the point's index plus one.
void* handleOf (int index)
{
    // The added one keeps the handle of index 0 from being null, which means the end of the walk.
    return reinterpret_cast<void*> ((uintptr_t) index + 1);
}
} // namespace

extern "C"
{
    static int fakeMultiGetCount (void* object, void*) { return multi (object).count(); }
    static int fakeMultiGetSize (void* object, void*) { return multi (object).size(); }

    static void fakeMultiGetPoint (void* object, void*, int f, int index, double* time, double* value)
    {
        double t = 0.0, v = 0.0;
        // A refused read leaves the caller's time and value as they were.
        if (multi (object).read (f, index, t, v))
        {
            *time = t;
            *value = v;
        }
    }

    static int fakeMultiIsVectorTrue() { return 1; }
    static int fakeMultiIsVectorFalse() { return 0; }

    static int fakeMultiAddPoint (void* object, void*, int f, double time, double value)
    {
        return multi (object).add (f, time, value);
    }

    static void fakeMultiSetPoint (void* object, void*, int f, int index, double time, double value)
    {
        multi (object).set (f, index, time, value);
    }

    static void fakeMultiRemovePoints (void* object, void*, int index, int count)
    {
        multi (object).remove (index, count);
    }

    static void* fakeMultiGetNextPoint (void* object, void*, int f, void* handle, double* time, double* value)
    {
        // A handle holds its index plus one, which is already the index of the following point:
        // null gives 0, and the handle of point 0 holds 1 and gives 1.
        const auto index = (int) reinterpret_cast<uintptr_t> (handle);
        auto& o = multi (object);
        // Running past the last point is the normal end of a walk, so it returns null without
        // counting a rejected call.
        if (f < 0 || f >= o.count() || index >= o.size())
            return nullptr;
        const auto& p = o.getFunction (f)[(size_t) index];
        *time = p.first;
        *value = p.second;
        return handleOf (index);
    }

    static void* fakeMultiGetFirstPoint (void* object, void* client, int f, double* time, double* value)
    {
        return fakeMultiGetNextPoint (object, client, f, nullptr, time, value);
    }

    static void fakeMultiGetBpfObject (void* object, void*, int f, void** functionObject, void** record, char** name)
    {
        auto& o = multi (object);
        if (f < 0 || f >= o.count())
        {
            ++o.rejectedCalls;
            return;
        }
        // The outputs stay untouched here, so a caller sees no object only if it cleared them
        // beforehand.
        if (o.noBpfObject)
            return;
        *functionObject = object;
        *record = o.getFunctionRecord();
        // The caller's buffer must hold 256 characters; strncpy writes no terminator when the name
        // fills all 255, hence the explicit one.
        std::strncpy (*name, o.bpfObjectName.c_str(), 255);
        (*name)[255] = '\0';
    }

    static const char* fakeMultiGetBpfName (void* object, void*, int f)
    {
        auto& o = multi (object);
        return f >= 0 && f < (int) o.names.size() ? o.names[(size_t) f].c_str() : nullptr;
    }

    static void fakeMultiGetMinMax (void* object, void*, int f, double* min, double* max)
    {
        multi (object).minMax (f, *min, *max);
    }
}

FakeMultibpfObject::FakeMultibpfObject (bool storedAsVector, std::vector<Points> initial, std::vector<std::string> n)
    : FakeDataObject ("multibpf"), isVector (storedAsVector), names (std::move (n)), functions (std::move (initial))
{
    fillFakeHeader (record.header, "multibpf");
    record.getCount = fakeMultiGetCount;
    record.getSize = fakeMultiGetSize;
    record.getPoint = fakeMultiGetPoint;
    record.isVector = storedAsVector ? fakeMultiIsVectorTrue : fakeMultiIsVectorFalse;
    record.addPoint = fakeMultiAddPoint;
    record.setPoint = fakeMultiSetPoint;
    record.removePoints = fakeMultiRemovePoints;
    record.getFirstPoint = fakeMultiGetFirstPoint;
    record.getNextPoint = fakeMultiGetNextPoint;
    record.getBpfObject = fakeMultiGetBpfObject;
    record.getBpfName = fakeMultiGetBpfName;
    record.getMinMax = fakeMultiGetMinMax;

    // One function as a break-point function: the same words, the onset naming the function.
    fillFakeHeader (functionRecord.header, "bpf");
    // The callbacks are shared because the argument that selects a function in the multibpf record
    // sits where the bpf record passes its onset.
    functionRecord.getSize = fakeMultiGetSize;
    functionRecord.getPoint = fakeMultiGetPoint;
    functionRecord.isVector = record.isVector;
    functionRecord.addPoint = fakeMultiAddPoint;
    functionRecord.setPoint = fakeMultiSetPoint;
    functionRecord.removePoints = fakeMultiRemovePoints;
    functionRecord.getFirstPoint = fakeMultiGetFirstPoint;
    functionRecord.getNextPoint = fakeMultiGetNextPoint;
}

void FakeMultibpfObject::noteWrite (const std::string& what)
{
    writes.push_back (what);
    // The check looks at the calling thread, so a lock held by another thread still counts as an
    // unlocked write.
    if (! getLock().isHeldByCurrentThread())
        ++unlockedWrites;
}

bool FakeMultibpfObject::read (int f, int index, double& time, double& value)
{
    ++pointReads;
    if (! isFunction (f) || index < 0 || index >= size())
    {
        ++rejectedCalls;
        return false;
    }
    time = functions[(size_t) f][(size_t) index].first;
    value = functions[(size_t) f][(size_t) index].second;
    return true;
}

int FakeMultibpfObject::add (int f, double time, double value)
{
    if (! isFunction (f))
    {
        ++rejectedCalls;
        return -1;
    }
    // These refusals are not counted as rejected calls. A NaN time compares false with every point
    // and would otherwise land at the end.
    if (refuseAdds || std::isnan (time))
        return -1;
    auto& own = functions[(size_t) f];
    // The strict comparison puts a new point after those of equal time: with times 0, 10, 10, 20,
    // adding 10 gives index 3. Only the times of function f decide the place.
    const auto at = std::find_if (own.begin(), own.end(), [time] (const auto& p) { return p.first > time; });
    const auto index = (size_t) (at - own.begin());
    for (auto& function : functions)
    {
        // Read before the insertion, from the function being extended: if its values are 1, 2, 3,
        // 4 and the index is 3, it gets 3. At index 0 there is no point before, so it gets 0.
        const double mirrored = index > 0 ? function[index - 1].second : 0.0;
        function.insert (function.begin() + (long) index, { time, &function == &own ? value : mirrored });
    }
    noteWrite ("add " + std::to_string (f) + " " + std::to_string (index));
    return (int) index;
}

void FakeMultibpfObject::set (int f, int index, double time, double value)
{
    if (! isFunction (f) || index < 0 || index >= size())
    {
        ++rejectedCalls;
        return;
    }
    // The point keeps its index whatever its new time, and the other functions keep their own
    // times at that index.
    functions[(size_t) f][(size_t) index] = { time, value };
    noteWrite ("set " + std::to_string (f) + " " + std::to_string (index));
}

void FakeMultibpfObject::remove (int index, int n)
{
    if (index < 0 || index >= size() || n < 1)
    {
        ++rejectedCalls;
        return;
    }
    // A count past the end is cut: index 2 and count 5 in four points erase points 2 and 3, while
    // the log keeps the requested 5.
    const int end = std::min (size(), index + n);
    for (auto& function : functions)
        function.erase (function.begin() + index, function.begin() + end);
    noteWrite ("remove " + std::to_string (index) + " " + std::to_string (n));
}

void FakeMultibpfObject::minMax (int f, double& min, double& max)
{
    ++minMaxCalls;
    // Function -1 stands for all functions together.
    if (f != -1 && ! isFunction (f))
    {
        ++rejectedCalls;
        return;
    }
    bool found = false;
    for (int g = 0; g < count(); ++g)
    {
        if (f != -1 && g != f)
            continue;
        for (const auto& p : functions[(size_t) g])
        {
            if (! std::isfinite (p.second))
                continue;
            // The first finite value replaces whatever the caller passed in, so the old contents
            // never widen the range: NaN, 3, -1 gives -1 and 3. With no finite value both outputs
            // stay unchanged.
            min = found ? std::min (min, p.second) : p.second;
            max = found ? std::max (max, p.second) : p.second;
            found = true;
        }
    }
}
} // namespace testkit
