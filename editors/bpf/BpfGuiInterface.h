#pragma once
// The "bpf" GUI-interface record: the common header, then the words of a break-point function. Every
// word but isVector takes the object and the client first; the onset selects the function within
// the object (0 for a plain break-point function).
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopa_guiInterfaceBpf
    {
        _vopa_guiInterface header;
        /** The number of points; 0 or less: no content. */
        int (*getSize) (void* object, void* client);
        /** The time and value of point index (0-based). */
        void (*getPoint) (void* object, void* client, int onset, int index, double* time, double* value);
        /** Non-zero: read the points by index; zero: walk them with getFirstPoint and getNextPoint. */
        int (*isVector)();
        /** Inserts a point in time order; its index, negative when nothing was added. */
        int (*addPoint) (void* object, void* client, int onset, double time, double value);
        void (*setPoint) (void* object, void* client, int onset, int index, double time, double value);
        /** Removes count points from index on. */
        void (*removePoints) (void* object, void* client, int index, int count);
        /** The first point's handle, with its time and value; null for an empty function. */
        void* (*getFirstPoint) (void* object, void* client, int onset, double* time, double* value);
        /** The handle of the point after the given one, with its time and value; null after the last. */
        void* (*getNextPoint) (void* object, void* client, int onset, void* handle, double* time, double* value);
    };
}

static_assert (offsetof (_vopa_guiInterfaceBpf, getSize) == 80, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, getPoint) == 88, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, isVector) == 96, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, addPoint) == 104, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, setPoint) == 112, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, removePoints) == 120, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, getFirstPoint) == 128, "bpf record layout");
static_assert (offsetof (_vopa_guiInterfaceBpf, getNextPoint) == 136, "bpf record layout");
