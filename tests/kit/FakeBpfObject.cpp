/*
 * Carries calls made through a C record of function pointers to a C++ object that keeps its points
 * in one of two storages. The constructor fills the record; each word casts its object argument
 * back and hands over to a member function, which checks the arguments, branches on the storage
 * and, for a change, logs it. Lock state comes from the base class: a caller is expected to hold
 * the lock around a write, but a write without it is still carried out and only counted. Loading
 * points with setPoints goes past both the log and the lock count.
 */
#include "kit/FakeBpfObject.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace testkit
{
namespace
{
// The cast goes by way of FakeDataObject because the common header words read the same pointer as
// that type. Callers must therefore pass a FakeDataObject pointer as the object, not one to the
// derived class.
FakeBpfObject& bpf (void* object)
{
    return *static_cast<FakeBpfObject*> (static_cast<FakeDataObject*> (object));
}

// Only onset 0 names the function held here; the bodies that take an onset turn away any other.
bool isOwnFunction (int onset)
{
    return onset == 0;
}
} // namespace

extern "C"
{
    static int fakeBpfGetSize (void* object, void*)
    {
        return bpf (object).size();
    }

    static void fakeBpfGetPoint (void* object, void*, int onset, int index, double* time, double* value)
    {
        // The caller's variables are written only after a successful read, so a refused index
        // leaves them as they were.
        double t = 0.0, v = 0.0;
        if (bpf (object).read (onset, index, t, v))
        {
            *time = t;
            *value = v;
        }
    }

    // This word gets no object to ask, so there is one function for each answer and the
    // constructor picks between them.
    static int fakeBpfIsVectorTrue() { return 1; }
    static int fakeBpfIsVectorFalse() { return 0; }

    static int fakeBpfAddPoint (void* object, void*, int onset, double time, double value)
    {
        return bpf (object).add (onset, time, value);
    }

    static void fakeBpfSetPoint (void* object, void*, int onset, int index, double time, double value)
    {
        bpf (object).set (onset, index, time, value);
    }

    static void fakeBpfRemovePoints (void* object, void*, int index, int count)
    {
        bpf (object).remove (index, count);
    }

    static void* fakeBpfGetFirstPoint (void* object, void*, int onset, double* time, double* value)
    {
        // Both output pointers are dereferenced before the body runs, so neither may be null, even
        // for an empty function.
        return bpf (object).first (onset, *time, *value);
    }

    static void* fakeBpfGetNextPoint (void* object, void*, int onset, void* handle, double* time, double* value)
    {
        return bpf (object).next (onset, handle, *time, *value);
    }
}

FakeBpfObject::FakeBpfObject (bool storedAsVector, Points initial) : FakeDataObject ("bpf"), isVector (storedAsVector)
{
    fillFakeHeader (record.header, "bpf");
    record.getSize = fakeBpfGetSize;
    record.getPoint = fakeBpfGetPoint;
    record.isVector = storedAsVector ? fakeBpfIsVectorTrue : fakeBpfIsVectorFalse;
    record.addPoint = fakeBpfAddPoint;
    record.setPoint = fakeBpfSetPoint;
    record.removePoints = fakeBpfRemovePoints;
    record.getFirstPoint = fakeBpfGetFirstPoint;
    record.getNextPoint = fakeBpfGetNextPoint;
    // This relies on isVector, already set in the initialiser list, to choose the storage. The
    // starting points leave no entry in writes.
    setPoints (initial);
}

FakeBpfObject::~FakeBpfObject()
{
    clearList();
}

// Gives null when the index is past the end, but the head for a negative one, so callers check the
// range first.
FakeBpfObject::Node* FakeBpfObject::nodeAt (int index) const
{
    Node* n = head;
    for (int i = 0; i < index && n != nullptr; ++i)
        n = n->next;
    return n;
}

void FakeBpfObject::clearList()
{
    // The head moves on to the next node before the old one is deleted, so no link is read from
    // freed memory.
    while (head != nullptr)
        delete std::exchange (head, head->next);
    listSize = 0;
}

FakeBpfObject::Points FakeBpfObject::getPoints() const
{
    if (isVector)
        return vectorPoints;
    Points points;
    for (Node* n = head; n != nullptr; n = n->next)
        points.emplace_back (n->time, n->value);
    return points;
}

// The points are kept in the order given, without sorting, so a test can also start from points
// out of time order.
void FakeBpfObject::setPoints (const Points& points)
{
    vectorPoints.clear();
    clearList();
    if (isVector)
    {
        vectorPoints = points;
        return;
    }
    // tail points at the link to fill next, at first the head itself, so the first node needs no
    // special case.
    Node** tail = &head;
    for (const auto& p : points)
    {
        *tail = new Node { p.first, p.second, nullptr };
        tail = &(*tail)->next;
        ++listSize;
    }
}

int FakeBpfObject::size() const
{
    return isVector ? (int) vectorPoints.size() : listSize;
}

// Called after a change has been made, so refused calls do not appear in the log.
void FakeBpfObject::noteWrite (const std::string& what)
{
    writes.push_back (what);
    if (! getLock().isHeldByCurrentThread())
        ++unlockedWrites;
}

bool FakeBpfObject::read (int onset, int index, double& time, double& value)
{
    if (! isOwnFunction (onset) || index < 0 || index >= size())
    {
        ++rejectedCalls;
        return false;
    }
    if (isVector)
    {
        time = vectorPoints[(size_t) index].first;
        value = vectorPoints[(size_t) index].second;
    }
    else
    {
        const Node* n = nodeAt (index);
        time = n->time;
        value = n->value;
    }
    return true;
}

int FakeBpfObject::add (int onset, double time, double value)
{
    if (! isOwnFunction (onset))
    {
        ++rejectedCalls;
        return -1;
    }
    // This refusal is one the test asked for, so it does not count among rejectedCalls.
    if (refuseAdds)
        return -1;

    int index = 0;
    if (isVector)
    {
        // The new point goes before the first later one: adding time 1 to times 0, 1, 1, 2 gives
        // index 3. The list branch stops at the same place by passing every time that is not
        // later.
        auto at = std::find_if (vectorPoints.begin(), vectorPoints.end(),
                                [time] (const std::pair<double, double>& p) { return p.first > time; });
        index = (int) (at - vectorPoints.begin());
        vectorPoints.insert (at, { time, value });
    }
    else
    {
        Node** at = &head;
        while (*at != nullptr && (*at)->time <= time)
        {
            at = &(*at)->next;
            ++index;
        }
        *at = new Node { time, value, *at };
        ++listSize;
    }
    noteWrite ("add " + std::to_string (index));
    return index;
}

void FakeBpfObject::set (int onset, int index, double time, double value)
{
    if (! isOwnFunction (onset) || index < 0 || index >= size())
    {
        ++rejectedCalls;
        return;
    }
    if (isVector)
        vectorPoints[(size_t) index] = { time, value };
    else
    {
        Node* n = nodeAt (index);
        n->time = time;
        n->value = value;
    }
    noteWrite ("set " + std::to_string (index));
}

void FakeBpfObject::remove (int index, int count)
{
    if (index < 0 || index >= size() || count < 1)
    {
        ++rejectedCalls;
        return;
    }
    // A count reaching past the end is cut short: with 5 points, index 3 and count 10 remove two.
    // The log still shows the count that was asked for.
    const int end = std::min (size(), index + count);
    if (isVector)
        vectorPoints.erase (vectorPoints.begin() + index, vectorPoints.begin() + end);
    else
    {
        // at is the link leading to the first point to go. It stays in place while each deletion
        // puts the following node into it, so the rest of the list remains joined.
        Node** at = index == 0 ? &head : &nodeAt (index - 1)->next;
        for (int i = index; i < end; ++i)
        {
            delete std::exchange (*at, (*at)->next);
            --listSize;
        }
    }
    noteWrite ("remove " + std::to_string (index) + " " + std::to_string (count));
}

// Handles: the vector's index plus one, or the list's node.
void* FakeBpfObject::first (int onset, double& time, double& value)
{
    // An empty function is a normal end of the walk, not a rejected call.
    if (! isOwnFunction (onset) || size() == 0)
        return nullptr;
    read (onset, 0, time, value);
    // The first index is handed out as 1 because 0 would be a null handle, which means that no
    // point was found.
    return isVector ? reinterpret_cast<void*> ((uintptr_t) 1) : static_cast<void*> (head);
}

void* FakeBpfObject::next (int onset, void* handle, double& time, double& value)
{
    if (! isOwnFunction (onset) || handle == nullptr)
        return nullptr;
    if (isVector)
    {
        // One more than a point's index is also the index of the point after it, so the handle is
        // used as it is. With 3 points, handle 1 reads index 1 and returns 2, handle 2 reads index
        // 2 and returns 3, and handle 3 ends the walk.
        const auto index = (size_t) reinterpret_cast<uintptr_t> (handle);
        if (index >= vectorPoints.size())
            return nullptr;
        time = vectorPoints[index].first;
        value = vectorPoints[index].second;
        return reinterpret_cast<void*> ((uintptr_t) index + 1);
    }
    // The handle is the node itself, so it must not be used once its point has been removed.
    Node* n = static_cast<Node*> (handle)->next;
    if (n == nullptr)
        return nullptr;
    time = n->time;
    value = n->value;
    return n;
}
} // namespace testkit
