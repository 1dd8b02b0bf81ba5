#pragma once
// The "sonogram" GUI-interface record: frames of bins, from one matrix (rows are frames, columns are
// bins, possibly a ring of frames) or from a track whose events each carry a small matrix. The
// library fills and owns it; the words after the common header are pinned at the byte level below.
//
// Every getMatrix is followed by releaseMatrix. The statistics take frames from..to, with -1 and 0
// meaning the whole object, and leave an output they cannot fill as the caller set it. Event handles
// are compared by identity; getEndEvent gives the marker that ends a walk, and a null handle means
// none as well.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    typedef int (*vopa_sono_getCount_fn) (void* object, void* client);
    typedef double (*vopa_sono_getLength_fn) (void* object, void* client);
    typedef void (*vopa_sono_getMatrix_fn) (void* object, void* client, int* rows, int* columns, float** values,
                                            int* ringOnset, int* ringSize, int* ringOn);
    typedef void (*vopa_sono_release_fn) (void* object, void* client);
    typedef void (*vopa_sono_getMinMax_fn) (void* object, void* client, int from, int to, double* min, double* max);
    typedef void (*vopa_sono_getRangeStats_fn) (void* object, void* client, int from, int to, double* o1, double* o2,
                                                double* o3, double* o4);
    typedef void (*vopa_sono_getMeanStdDev_fn) (void* object, void* client, double* mean, double* stddev);
    typedef int (*vopa_sono_isMatrix_fn) (void* object, void* client);
    /** The event found for a time, with its time, its matrix object and data and its index; null
        with a negative index for none. */
    typedef void* (*vopa_sono_getEventAt_fn) (void* object, void* client, double* eventTime, void** eventObject,
                                              int* rows, int* columns, float** values, int* index, double time);
    /** The event after (or before) the given one, with its data. */
    typedef void* (*vopa_sono_getAdjacentEvent_fn) (void* object, void* client, void* event, double* time,
                                                    void** eventObject, int* rows, int* columns, float** values);
    typedef void* (*vopa_sono_getEndEvent_fn) (void* object, void* client);

    struct _vopa_guiInterfaceSono
    {
        _vopa_guiInterface header;
        vopa_sono_getCount_fn getFrameCount;
        vopa_sono_getCount_fn getBinCount;
        vopa_sono_getLength_fn getLength;
        vopa_sono_getMatrix_fn getMatrix;
        vopa_sono_release_fn releaseMatrix;
        vopa_sono_getMinMax_fn getMinMax;
        vopa_sono_getRangeStats_fn getRangeStats;
        vopa_sono_getMeanStdDev_fn getMeanStdDev;
        vopa_sono_isMatrix_fn isMatrix;
        void* reserved;
        vopa_sono_getEventAt_fn getEventAt;
        vopa_sono_getAdjacentEvent_fn getNextEvent;
        vopa_sono_getAdjacentEvent_fn getPreviousEvent;
        vopa_sono_getEndEvent_fn getEndEvent;
    };
}

static_assert (offsetof (_vopa_guiInterfaceSono, getFrameCount) == 80, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getBinCount) == 88, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getLength) == 96, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getMatrix) == 104, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, releaseMatrix) == 112, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getMinMax) == 120, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getRangeStats) == 128, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getMeanStdDev) == 136, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, isMatrix) == 144, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getEventAt) == 160, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getNextEvent) == 168, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getPreviousEvent) == 176, "sonogram record layout");
static_assert (offsetof (_vopa_guiInterfaceSono, getEndEvent) == 184, "sonogram record layout");
