#pragma once
// The GUI-interface records of signal objects: "wave" (one channel of a float vector or matrix) and
// "multiwave" (every column of a matrix, each a wave). The library fills and owns them; the words
// after the common header are pinned at the byte level below.
//
// Samples are 32-bit floats handed out as a first address, a count, a stride in floats and a ring
// (see StridedSamples). Every getData or getWave is followed by releaseData or releaseWaves.
// Writes (setRangeLine, addToRange, deleteRange) and getWaveObject run between lock and unlock.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    typedef int (*vopa_wave_getSize_fn) (void* object, void* client);
    typedef void (*vopa_wave_getData_fn) (void* object, void* client, int channel, float** values, int* size,
                                          int* stride, int* ringOnset, int* ringSize, int* ringOn);
    typedef void (*vopa_wave_release_fn) (void* object, void* client);
    typedef void (*vopa_wave_getMinMax_fn) (void* object, void* client, int channel, int from, int to, double* min,
                                            double* max);
    typedef void (*vopa_wave_getRangeStats_fn) (void* object, void* client, int channel, int from, int to,
                                                double* o1, double* o2, double* o3, double* o4);
    /** Samples from..to on the straight line from startValue (at from) to endValue (at to). */
    typedef void (*vopa_wave_setRangeLine_fn) (void* object, void* client, int channel, int from, int to,
                                               double startValue, double endValue);
    typedef void (*vopa_wave_addToRange_fn) (void* object, void* client, int channel, int start, int end,
                                             double delta);
    typedef void (*vopa_wave_deleteRange_fn) (void* object, void* client, int channel, int start, int end);

    struct _vopaGuiInterfaceWave
    {
        _vopa_guiInterface header;
        vopa_wave_getSize_fn getSize;
        vopa_wave_getData_fn getData;
        vopa_wave_release_fn releaseData;
        vopa_wave_getMinMax_fn getMinMax;
        vopa_wave_getRangeStats_fn getRangeStats;
        vopa_wave_setRangeLine_fn setRangeLine;
        vopa_wave_addToRange_fn addToRange;
        void* reserved136;
        void* reserved144;
        vopa_wave_deleteRange_fn deleteRange;
    };

    typedef int (*vopa_multiwave_getCount_fn) (void* object, void* client);
    /** A data object for one wave, the record to show it with and its name. name points at a
        256-byte buffer of the caller's on entry and at the name on return. */
    typedef void (*vopa_multiwave_getWaveObject_fn) (void* object, void* client, int wave, void** waveObject,
                                                     void** record, char** name);
    typedef const char* (*vopa_multiwave_getWaveName_fn) (void* object, void* client, int wave);
    /** Deletes the range from every wave. */
    typedef void (*vopa_multiwave_deleteRange_fn) (void* object, void* client, int start, int end);

    struct _vopaGuiInterfaceMultiwave
    {
        _vopa_guiInterface header;
        vopa_multiwave_getCount_fn getCount;
        vopa_wave_getSize_fn getSize;
        vopa_wave_getData_fn getWave;
        vopa_wave_release_fn releaseWaves;
        vopa_wave_getMinMax_fn getMinMax;
        vopa_wave_getRangeStats_fn getRangeStats;
        vopa_wave_setRangeLine_fn setRangeLine;
        vopa_wave_addToRange_fn addToRange;
        vopa_multiwave_getWaveObject_fn getWaveObject;
        vopa_multiwave_getWaveName_fn getWaveName;
        void* reserved160;
        void* reserved168;
        vopa_multiwave_deleteRange_fn deleteRange;
    };
}

static_assert (offsetof (_vopaGuiInterfaceWave, getSize) == 80, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, getData) == 88, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, releaseData) == 96, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, getMinMax) == 104, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, getRangeStats) == 112, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, setRangeLine) == 120, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, addToRange) == 128, "wave record layout");
static_assert (offsetof (_vopaGuiInterfaceWave, deleteRange) == 152, "wave record layout");

static_assert (offsetof (_vopaGuiInterfaceMultiwave, getCount) == 80, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getSize) == 88, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getWave) == 96, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, releaseWaves) == 104, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getMinMax) == 112, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getRangeStats) == 120, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, setRangeLine) == 128, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, addToRange) == 136, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getWaveObject) == 144, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, getWaveName) == 152, "multiwave record layout");
static_assert (offsetof (_vopaGuiInterfaceMultiwave, deleteRange) == 176, "multiwave record layout");
