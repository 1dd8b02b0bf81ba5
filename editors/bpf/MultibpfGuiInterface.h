#pragma once
// The "multibpf" GUI-interface record: the common header, then the words of an object that holds
// several break-point functions over one point count (every function has a point at each index, with
// its own time and value). Every word but isVector takes the object and the client first; functions
// and points count from 0.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopa_guiInterfaceMultibpf
    {
        _vopa_guiInterface header;
        /** The number of functions. */
        int (*getCount) (void* object, void* client);
        /** The number of points, the same for every function; 0 or less: no content. */
        int (*getSize) (void* object, void* client);
        void (*getPoint) (void* object, void* client, int function, int index, double* time, double* value);
        /** Non-zero: read the points by index; zero: walk them with getFirstPoint and getNextPoint. */
        int (*isVector)();
        /** Adds a point to one function (the others get one at the same index); its index, negative
            when nothing was added. */
        int (*addPoint) (void* object, void* client, int function, double time, double value);
        void (*setPoint) (void* object, void* client, int function, int index, double time, double value);
        /** Removes count points from index on, in every function. */
        void (*removePoints) (void* object, void* client, int index, int count);
        /** The first point's handle, with its time and value; null for a function without points. */
        void* (*getFirstPoint) (void* object, void* client, int function, double* time, double* value);
        /** The handle of the point after the given one; null after the last. */
        void* (*getNextPoint) (void* object, void* client, int function, void* handle, double* time, double* value);
        /** One function as a data object with a GUI-interface record of its own, and its name. The name
            arrives pointing at a buffer of 256 bytes of the caller's, which the word may fill or point
            elsewhere. */
        void (*getBpfObject) (void* object, void* client, int function, void** functionObject, void** record,
                              char** name);
        /** A function's name; null for none. */
        const char* (*getBpfName) (void* object, void* client, int function);
        /** The value range of one function (-1: all of them); both left as they were when it has none. */
        void (*getMinMax) (void* object, void* client, int function, double* min, double* max);
    };
}

static_assert (offsetof (_vopa_guiInterfaceMultibpf, getCount) == 80, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getSize) == 88, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getPoint) == 96, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, isVector) == 104, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, addPoint) == 112, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, setPoint) == 120, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, removePoints) == 128, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getFirstPoint) == 136, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getNextPoint) == 144, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getBpfObject) == 152, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getBpfName) == 160, "multibpf record layout");
static_assert (offsetof (_vopa_guiInterfaceMultibpf, getMinMax) == 168, "multibpf record layout");
