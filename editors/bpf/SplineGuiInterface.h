#pragma once
// The "spline" GUI-interface record: the common header, then the words of a spline. Every word takes
// the object and the client first; the onset selects the function within the object (0 for a plain
// break-point function). Each point carries two control points: the first shapes the segment that
// leaves the point, the second the segment that arrives at it. The points are always read by index.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopa_guiInterfaceSpline
    {
        _vopa_guiInterface header;
        /** The number of points; 0 or less: no content. */
        int (*getSize) (void* object, void* client);
        /** The time and value of point index (0-based). */
        void (*getPoint) (void* object, void* client, int onset, int index, double* time, double* value);
        /** The control of the segment index -> index + 1. */
        void (*getFirstControlPoint) (void* object, void* client, int onset, int index, double* time, double* value);
        /** The control of the segment index - 1 -> index. */
        void (*getSecondControlPoint) (void* object, void* client, int onset, int index, double* time, double* value);
        /** Inserts a point in time order; its index, negative when nothing was added. */
        int (*addPoint) (void* object, void* client, int onset, double time, double value);
        void (*setPoint) (void* object, void* client, int onset, int index, double time, double value);
        void (*setFirstControlPoint) (void* object, void* client, int onset, int index, double time, double value);
        void (*setSecondControlPoint) (void* object, void* client, int onset, int index, double time, double value);
        /** Removes count points from index on. */
        void (*removePoints) (void* object, void* client, int index, int count);
    };
}

static_assert (offsetof (_vopa_guiInterfaceSpline, getSize) == 80, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, getPoint) == 88, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, getFirstControlPoint) == 96, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, getSecondControlPoint) == 104, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, addPoint) == 112, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, setPoint) == 120, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, setFirstControlPoint) == 128, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, setSecondControlPoint) == 136, "spline record layout");
static_assert (offsetof (_vopa_guiInterfaceSpline, removePoints) == 144, "spline record layout");
