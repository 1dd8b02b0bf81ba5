/*
 * Keeps timed events in memory and answers a table of callbacks from them, so a view can be driven
 * without a real data object. The constructor fills the table with captureless lambdas, and those
 * that need the list get it back from the object pointer through self(). Callbacks given a handle
 * look it up through indexOf(), while those that return an event end in answer(), which checks the
 * index and writes the time. The list is public, so a test can change it between two calls of the
 * view.
 */
#pragma once
// An event list of traces for the view's event path: events in time order, each with a value, a colour
// and a thickness per trace. An event's handle is its address, looked up before every use, so a handle
// of a removed event reads and writes nothing (and is counted). getEventAt answers the last event at
// or before a time, the first one before them all. The lock is re-entrant.
#include "editors/frames/TracesGuiInterface.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tracestest
{
class FakeTracesEvents
{
public:
    struct Event
    {
        double time;
        std::vector<std::array<double, 3>> traces; // value, colour, thickness
    };

    FakeTracesEvents()
    {
        record.header.name = "traces";
        record.header.lock = [] (void* o, void*, int) { self (o).lock.enter(); };
        record.header.unlock = [] (void* o, void*) { self (o).lock.exit(); };
        record.isMatrix = [] (void*, void*) { return 0; };
        record.isTimeTagged = [] (void*, void*) { return 1; };
        record.getTraceCount = [] (void* o, void*) { return self (o).traceCount; };
        record.getFrameCount = [] (void* o, void*) { return (int) self (o).events.size(); };
        record.getColumnCount = [] (void*, void*) { return 3; };
        // The indexes match the order of Event's arrays and the column count of 3; -1 stands for
        // no id column.
        record.getColumnIndexes = [] (void*, void*, const char*, const char*, const char*, int* v, int* c, int* t,
                                      int* id, void** b1, void** b2)
        {
            *v = 0, *c = 1, *t = 2, *id = -1;
            *b1 = *b2 = nullptr;
        };
        // Only widens the bounds passed in, so the caller must initialise them, and an empty list
        // leaves them as they were. Half the thickness counts on each side: value 2 with thickness
        // 1 covers 1.5 to 2.5.
        record.getMinMax = [] (void* o, void*, int, int, int, int, double* min, double* max)
        {
            for (const auto& e : self (o).events)
                for (const auto& t : e->traces)
                {
                    *min = std::min (*min, t[0] - t[2] / 2);
                    *max = std::max (*max, t[0] + t[2] / 2);
                }
        };
        record.getColumnMinMax = [] (void*, void*, int, double*, double*) {};
        // The last event gets a length of 1: events at 0, 1 and 3 give 4.
        record.getLength = [] (void* o, void*) { return self (o).events.empty() ? 0.0 : self (o).events.back()->time + 1.0; };
        record.getData = [] (void*, void*, int*, int*, float**, int*, int*, int*) {};
        record.releaseData = [] (void*, void*) {};
        record.getSegment = [] (void*, void*, int, int, int, int, int, int, double*, double*, double*, double*, double*,
                                double*, double*, double*, void*, void*) { return 0; };
        record.getFrameTime = [] (void*, void*, int, double*, double*) {};
        record.setFrameTrace = [] (void*, void*, int, int, int, int, double, double, double, double) {};
        record.getEventAt = [] (void* o, void*, double* time, double t) { return self (o).at (t, time); };
        record.getFirstEvent = [] (void* o, void*, double* time) { return self (o).step (nullptr, 0, time); };
        record.getNextEvent = [] (void* o, void*, void* e, double* time) { return self (o).step (e, 1, time); };
        record.getPreviousEvent = [] (void* o, void*, void* e, double* time) { return self (o).step (e, -1, time); };
        // For an unknown handle or a trace out of range the outputs keep the caller's values.
        record.getEventTrace = [] (void* o, void*, void* e, int j, double* time, double* v, double* c, double* w)
        {
            if (auto* t = self (o).trace (e, j))
                *time = self (o).find (e)->time, *v = (*t)[0], *c = (*t)[1], *w = (*t)[2];
        };
        // The time argument is ignored, so an edit can't break the time order.
        record.setEventTrace = [] (void* o, void*, void* e, int j, double, double v, double c, double w)
        {
            if (auto* t = self (o).trace (e, j))
                *t = { v, c, w };
        };
        record.resetIdBuffer = [] (void*, void*, void*) {};
        record.freeIdBuffer = [] (void*, void*, void*) {};
    }

    void add (double time, std::vector<std::array<double, 3>> traces)
    {
        // Appends without sorting: callers must add in time order, because at() stops at the first
        // later event.
        events.push_back (std::make_unique<Event> (Event { time, std::move (traces) }));
    }

    void remove (int index) { events.erase (events.begin() + index); }

    void* object() { return this; }

    _vopa_guiInterfaceTraces record {};
    // Held by pointer so that an event's address, its handle, survives growth and removals of
    // other events.
    std::vector<std::unique_ptr<Event>> events;
    // Set apart from the events' own trace vectors; a test that adds traces must update both.
    int traceCount = 1;
    juce::CriticalSection lock;
    /** Handles given back that name no event. */
    int unknownHandles = 0;

private:
    static FakeTracesEvents& self (void* o) { return *static_cast<FakeTracesEvents*> (o); }

    int indexOf (void* e)
    {
        // Compares addresses without dereferencing the handle, so one of a removed event can be
        // passed in.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].get() == e)
                return (int) i;
        ++unknownHandles;
        return -1;
    }

    Event* find (void* e)
    {
        const int i = indexOf (e);
        return i < 0 ? nullptr : events[(size_t) i].get();
    }

    std::array<double, 3>* trace (void* e, int j)
    {
        auto* event = find (e);
        return event != nullptr && j >= 0 && j < (int) event->traces.size() ? &event->traces[(size_t) j] : nullptr;
    }

    void* answer (int i, double* time)
    {
        if (i < 0 || i >= (int) events.size())
            return nullptr;
        *time = events[(size_t) i]->time;
        return events[(size_t) i].get();
    }

    void* step (void* e, int by, double* time)
    {
        // A null handle gives the first event, whatever the direction.
        if (e == nullptr)
            return answer (0, time);
        const int i = indexOf (e);
        return i < 0 ? nullptr : answer (i + by, time);
    }

    void* at (double t, double* time)
    {
        int i = 0;
        // With events at 0, 1 and 3, time 2 stops at index 1 and time 3 reaches index 2.
        while (i + 1 < (int) events.size() && events[(size_t) i + 1]->time <= t)
            ++i;
        return answer (i, time);
    }
};
} // namespace tracestest
