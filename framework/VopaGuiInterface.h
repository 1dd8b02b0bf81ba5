#pragma once
// The common header of every GUI-interface record that a data class of the zyl runtime library
// publishes. The library fills and owns the records; we only read them. The layout is shared at the
// byte level with the library, so it is pinned below; each record kind appends its own words from
// byte 80 on.
//
// Calling convention: every function word takes the object (the shown object, one of its buffers or
// a sub-object an earlier call returned) and then the client (the host's instance record) first, then
// its integer and pointer arguments, then its floating-point arguments. Reads and writes of an
// object's data are bracketed by lock and unlock; the lock is re-entrant for the holding thread and
// excludes other threads.
#include <cstddef>

extern "C"
{
    /** Fills the count, names and display labels of the interfaces that can show the object. The
        caller passes two arrays of 256 entries. */
    typedef void (*vopa_listInterfaces_fn) (void* object, void* client, int* count, const char** names,
                                            const char** labels);
    /** Begins reads or writes; flag is 0 everywhere but one caller. */
    typedef void (*vopa_lock_fn) (void* object, void* client, int flag);
    typedef void (*vopa_unlock_fn) (void* object, void* client);
    /** The configuration text kept with the object; empty or null when there is none. */
    typedef const char* (*vopa_getConfigString_fn) (void* object, void* client);
    typedef int (*vopa_getBufferCount_fn) (void* object, void* client);
    /** The buffer at a 0-based index; may be the object itself; null when there is none. */
    typedef void* (*vopa_getBuffer_fn) (void* object, void* client, int index);
    /** The index the object's own content has among its buffers. */
    typedef int (*vopa_getCurrentBufferIndex_fn) (void* object, void* client);

    struct _vopa_guiInterface
    {
        const char* name; // "bpf", "wave", "matrix", ...: selects the editor
        void* reserved1;
        vopa_listInterfaces_fn listInterfaces;
        vopa_lock_fn lock;
        vopa_unlock_fn unlock;
        vopa_getConfigString_fn getConfigString;
        vopa_getBufferCount_fn getBufferCount;
        vopa_getBuffer_fn getBuffer;
        vopa_getCurrentBufferIndex_fn getCurrentBufferIndex;
        void* reserved2;
    };

    // The record kinds. Each begins with the header above; its own words, from byte 80 on, are
    // defined by the editor family that reads it, as a struct of the same name.
    struct _vopa_guiInterfaceBpf;                 // "bpf"
    struct _vopa_guiInterfaceSpline;              // "spline"
    struct _vopa_guiInterfaceMultibpf;            // "multibpf"
    struct _vopaGuiInterfaceMarkers;              // "markers"
    struct _vopaGuiInterfaceBufferChooserMarkers; // no name word
    struct _vopaGuiInterfaceScore;                // "score"
    struct _vopaGuiInterfaceWave;                 // "wave", "fvec"
    struct _vopaGuiInterfaceMultiwave;            // "multiwave"
    struct _vopa_guiInterfacePixels;              // "pixels"
    struct _vopa_guiInterfaceSono;                // "sonogram"
    struct _vopa_guiInterfaceTraces;              // "traces"
    struct _vopaGuiInterfaceMatrix;               // "matrix"
    struct _vopaGuiInterfaceSummary;              // "summary", laid out as the matrix record
    struct _vopaGuiInterfaceInfo;                 // "info", laid out as the matrix record
    struct _vopaGuiInterfaceBuffersSummary;       // no name word
    struct _vopaGuiInterfaceBuffersInfo;          // no name word
    struct _vopa_guiInterfaceScatterplot;         // "scatterplot"
}

static_assert (sizeof (void*) == 8, "the record layout is shared with the library for 64-bit pointers");
static_assert (offsetof (_vopa_guiInterface, name) == 0, "record header layout");
static_assert (offsetof (_vopa_guiInterface, reserved1) == 8, "record header layout");
static_assert (offsetof (_vopa_guiInterface, listInterfaces) == 16, "record header layout");
static_assert (offsetof (_vopa_guiInterface, lock) == 24, "record header layout");
static_assert (offsetof (_vopa_guiInterface, unlock) == 32, "record header layout");
static_assert (offsetof (_vopa_guiInterface, getConfigString) == 40, "record header layout");
static_assert (offsetof (_vopa_guiInterface, getBufferCount) == 48, "record header layout");
static_assert (offsetof (_vopa_guiInterface, getBuffer) == 56, "record header layout");
static_assert (offsetof (_vopa_guiInterface, getCurrentBufferIndex) == 64, "record header layout");
static_assert (offsetof (_vopa_guiInterface, reserved2) == 72, "record header layout");
static_assert (sizeof (_vopa_guiInterface) == 80, "the kinds' words start at byte 80");
