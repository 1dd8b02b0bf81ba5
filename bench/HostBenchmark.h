// For the benchmarks that load the external into the patcher stand-in (linked with HostBenchmarkMain).
#pragma once
#include "maxhost.h"

#include "ext.h"

#include <vector>

/** The patcher, its view and the external, once for the process; the quit tasks run at the end of main. */
void loadExternal();

/** A new zyl.editor box at the patcher's corner, width by height pixels, showing `data` under the
    interface, as "set DATA INTERFACE" shows it. */
t_object* newEditorBox (long width, long height, void* data, const char* interface);

/** A zyl.editor box in the patcher, driven as a patch and its user drive one. Each step is timed from
    its message to the box's picture painted, as the user waits for it, in milliseconds. */
class HostBox
{
public:
    /** A box of width x height pixels at the patcher's corner, its picture painted once. */
    HostBox (long width, long height);
    ~HostBox();
    HostBox (const HostBox&) = delete;
    HostBox& operator= (const HostBox&) = delete;

    t_object* object() const { return box; }

    /** SELECTOR ATOMS on the inlet, what it made due run, the picture painted. */
    double send (const char* selector, std::vector<t_atom> atoms);
    /** "view INDEX KEYWORD ATOMS". */
    double setView (long index, const char* keyword, std::vector<t_atom> atoms);
    /** The domain shown, from min to max ("domain bounds"): a zoom, or a scroll when its range is kept. */
    double showDomain (double min, double max);
    /** The box's rectangle resized, as a user drags its corner. */
    double resize (long width, long height);
    /** After a resize, the box left until its size settles (its views told, at the poll after the
        settling delay) and painted again. */
    double settle();
    /** The poll after a data change: one period of the box's update clock, the picture painted. */
    double poll();
    /** The picture painted again, nothing changed. */
    double paint();

    static t_atom integer (long value);
    static t_atom number (double value);
    static t_atom word (const char* text);
    static t_atom data (void* object);

private:
    t_object* box = nullptr;
};
