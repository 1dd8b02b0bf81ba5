/*
 * Serves a single spline through C callbacks that find the fake behind the object pointer and work
 * on its public point list. Reads and writes of existing points go through at(), which refuses bad
 * indices and counts them, so the callbacks just test for null. Adding and removing have their own
 * checks because they work on positions and ranges. Successful writes finish with noteWrite, which
 * records text and whether the calling thread held the lock.
 */
#include "kit/FakeSplineObject.h"

#include <algorithm>

namespace testkit
{
namespace
{
FakeSplineObject& spline (void* object)
{
    // The callbacks must receive a pointer that was converted from FakeDataObject, since the cast
    // retraces that step before going down to the spline.
    return *static_cast<FakeSplineObject*> (static_cast<FakeDataObject*> (object));
}

// The control pair of a point: the first one's time and value, or the second one's.
double& controlTime (FakeSplineObject::Point& p, bool first) { return first ? p.firstTime : p.secondTime; }
double& controlValue (FakeSplineObject::Point& p, bool first) { return first ? p.firstValue : p.secondValue; }

void readControl (void* object, int onset, int index, bool first, double* time, double* value)
{
    // When at() gives null the outputs keep their previous values, and the refusal has already
    // been counted there.
    if (auto* p = spline (object).at (onset, index))
    {
        *time = controlTime (*p, first);
        *value = controlValue (*p, first);
    }
}

void writeControl (void* object, int onset, int index, bool first, double time, double value)
{
    auto& s = spline (object);
    if (auto* p = s.at (onset, index))
    {
        // The helpers return references into the stored point, so assigning through them changes
        // the spline itself. The point's own time and value and its other control stay put.
        controlTime (*p, first) = time;
        controlValue (*p, first) = value;
        // Logged under the lock check only after a valid index, so moving the first control of
        // point 2 leaves "first 2" and a refused call leaves nothing.
        s.noteWrite ((first ? "first " : "second ") + std::to_string (index));
    }
}
} // namespace

extern "C"
{
    static int fakeSplineGetSize (void* object, void*) { return (int) spline (object).points.size(); }

    static void fakeSplineGetPoint (void* object, void*, int onset, int index, double* time, double* value)
    {
        if (auto* p = spline (object).at (onset, index))
        {
            *time = p->time;
            *value = p->value;
        }
    }

    static void fakeSplineGetFirst (void* object, void*, int onset, int index, double* time, double* value)
    {
        readControl (object, onset, index, true, time, value);
    }

    static void fakeSplineGetSecond (void* object, void*, int onset, int index, double* time, double* value)
    {
        readControl (object, onset, index, false, time, value);
    }

    static int fakeSplineAddPoint (void* object, void*, int onset, double time, double value)
    {
        return spline (object).add (onset, time, value);
    }

    static void fakeSplineSetPoint (void* object, void*, int onset, int index, double time, double value)
    {
        auto& s = spline (object);
        if (auto* p = s.at (onset, index))
        {
            // The controls do not follow: a point moved from 10 to 15 with its first control at 20
            // still has that control at 20.
            p->time = time;
            p->value = value;
            s.noteWrite ("set " + std::to_string (index));
        }
    }

    static void fakeSplineSetFirst (void* object, void*, int onset, int index, double time, double value)
    {
        writeControl (object, onset, index, true, time, value);
    }

    static void fakeSplineSetSecond (void* object, void*, int onset, int index, double time, double value)
    {
        writeControl (object, onset, index, false, time, value);
    }

    static void fakeSplineRemovePoints (void* object, void*, int index, int count)
    {
        spline (object).remove (index, count);
    }
}

FakeSplineObject::Points FakeSplineObject::withControls (const std::vector<std::pair<double, double>>& list,
                                                        double gap)
{
    Points result;
    // The braces fill Point in member order, first control before second. A point at time 50 with
    // gap 10 gets its first control at 60 and its second at 40, both at the point's value.
    for (const auto& p : list)
        result.push_back ({ p.first, p.second, p.first + gap, p.second, p.first - gap, p.second });
    return result;
}

FakeSplineObject::FakeSplineObject (Points initial) : FakeDataObject ("spline"), points (std::move (initial))
{
    fillFakeHeader (record.header, "spline");
    record.getSize = fakeSplineGetSize;
    record.getPoint = fakeSplineGetPoint;
    record.getFirstControlPoint = fakeSplineGetFirst;
    record.getSecondControlPoint = fakeSplineGetSecond;
    record.addPoint = fakeSplineAddPoint;
    record.setPoint = fakeSplineSetPoint;
    record.setFirstControlPoint = fakeSplineSetFirst;
    record.setSecondControlPoint = fakeSplineSetSecond;
    record.removePoints = fakeSplineRemovePoints;
}

void FakeSplineObject::noteWrite (const std::string& what)
{
    // Callers change the points before they come here, so the entry describes a finished write;
    // the entry is kept even when the lock was not held.
    writes.push_back (what);
    if (! getLock().isHeldByCurrentThread())
        ++unlockedWrites;
}

FakeSplineObject::Point* FakeSplineObject::at (int onset, int index)
{
    // Onset 0 is the only one accepted, as the object holds one spline.
    if (onset != 0 || index < 0 || index >= (int) points.size())
    {
        ++rejectedCalls;
        return nullptr;
    }
    // The pointer is good until the point list next grows or shrinks, so use it at once and do not
    // keep it across an add or remove.
    return &points[(size_t) index];
}

int FakeSplineObject::add (int onset, double time, double value)
{
    if (onset != 0)
    {
        ++rejectedCalls;
        return -1;
    }
    // This refusal is chosen by the test, so it counts neither as a rejected call nor as a write.
    if (refuseAdds)
        return -1;
    auto where = std::find_if (points.begin(), points.end(), [time] (const Point& p) { return p.time > time; });
    // Taken before the insertion, which invalidates the iterator. With times 0, 10, 20, adding 10
    // gives index 2, after the equal one.
    const int index = (int) (where - points.begin());
    // Both controls start on the new point itself, unlike those made by withControls, which stand
    // a gap away.
    points.insert (where, { time, value, time, value, time, value });
    noteWrite ("add " + std::to_string (index));
    return index;
}

void FakeSplineObject::remove (int index, int count)
{
    if (index < 0 || index >= (int) points.size() || count < 1)
    {
        ++rejectedCalls;
        return;
    }
    // The range is cut at the last point: index 1 and count 9 in three points erase two, and the
    // log says "remove 1 9".
    const int end = std::min ((int) points.size(), index + count);
    points.erase (points.begin() + index, points.begin() + end);
    noteWrite ("remove " + std::to_string (index) + " " + std::to_string (count));
}
} // namespace testkit
