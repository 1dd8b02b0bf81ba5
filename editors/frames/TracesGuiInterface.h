#pragma once
// The "traces" GUI-interface record: the common header, then the words of an object whose frames each
// hold the same number of traces, each trace a value with an optional colour value and thickness taken
// from columns of the frame's data. The first two words say how frames are found:
//   isMatrix != 0, isTimeTagged == 0   uniform frames, read and written through getData's pointer;
//   isMatrix != 0, isTimeTagged != 0   frames with their own times, one trace at a time (getSegment,
//                                      setFrameTrace);
//   isMatrix == 0                      an event list walked by handles (and isTimeTagged != 0).
// Every word takes the object and the client first, then its integer and pointer arguments, then its
// floating-point ones. Event handles and id buffers belong to the library; we only pass them back.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopa_guiInterfaceTraces
    {
        _vopa_guiInterface header;
        int (*isMatrix) (void* object, void* client);
        int (*isTimeTagged) (void* object, void* client);
        int (*getTraceCount) (void* object, void* client);
        int (*getFrameCount) (void* object, void* client);
        /** The columns of one trace: the bound of a column given by index. */
        int (*getColumnCount) (void* object, void* client);
        /** Resolves the three names to columns (-1 for none) and gives the id column and the two id
            buffers; all four integers are written. */
        void (*getColumnIndexes) (void* object, void* client, const char* valueName, const char* colorName,
                                  const char* thicknessName, int* value, int* color, int* thickness, int* id,
                                  void** idBuffer1, void** idBuffer2);
        /** The lowest value less half its thickness and the highest plus half, over frames from..to
            (-1 and 0: all of them); nothing written when there is none. */
        void (*getMinMax) (void* object, void* client, int valueColumn, int thicknessColumn, int from, int to,
                           double* min, double* max);
        /** The range of one column; nothing written when there is none. */
        void (*getColumnMinMax) (void* object, void* client, int column, double* min, double* max);
        /** The domain length of frames with times or of an event list. */
        double (*getLength) (void* object, void* client);
        /** Uniform frames: element (f, j, c) is values[row(f) * rowStride + j * traceStride + c], row(f) =
            (ringOnset + f) mod ringSize when all three ring words are above 0, f otherwise. */
        void (*getData) (void* object, void* client, int* rowStride, int* traceStride, float** values,
                         int* ringOnset, int* ringSize, int* ringOn);
        /** Once after every getData, when the pointer is no longer used. */
        void (*releaseData) (void* object, void* client);
        /** One trace of a frame with times, as a segment towards the next frame; non-zero when it exists. */
        int (*getSegment) (void* object, void* client, int frame, int trace, int idColumn, int valueColumn,
                           int colorColumn, int thicknessColumn, double* time0, double* time1, double* value0,
                           double* value1, double* color0, double* color1, double* thickness0,
                           double* thickness1, void* idBuffer1, void* idBuffer2);
        /** [start, end) of a frame with times. */
        void (*getFrameTime) (void* object, void* client, int frame, double* start, double* end);
        /** Writes the trace that the getSegment just before it found in the same frame. */
        void (*setFrameTrace) (void* object, void* client, int frame, int valueColumn, int colorColumn,
                               int thicknessColumn, double time, double value, double color, double thickness);
        /** The event for a time, and its time; null when there is none. */
        void* (*getEventAt) (void* object, void* client, double* eventTime, double time);
        void* reserved;
        void* (*getFirstEvent) (void* object, void* client, double* time);
        void* (*getNextEvent) (void* object, void* client, void* event, double* time);
        void* (*getPreviousEvent) (void* object, void* client, void* event, double* time);
        void (*getEventTrace) (void* object, void* client, void* event, int trace, double* time, double* value,
                               double* color, double* thickness);
        void (*setEventTrace) (void* object, void* client, void* event, int trace, double time, double value,
                               double color, double thickness);
        /** Empties an id buffer. */
        void (*resetIdBuffer) (void* object, void* client, void* idBuffer);
        void (*freeIdBuffer) (void* object, void* client, void* idBuffer);
    };
}

static_assert (offsetof (_vopa_guiInterfaceTraces, isMatrix) == 80, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, isTimeTagged) == 88, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getTraceCount) == 96, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getFrameCount) == 104, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getColumnCount) == 112, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getColumnIndexes) == 120, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getMinMax) == 128, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getColumnMinMax) == 136, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getLength) == 144, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getData) == 152, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, releaseData) == 160, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getSegment) == 168, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getFrameTime) == 176, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, setFrameTrace) == 184, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getEventAt) == 192, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, reserved) == 200, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getFirstEvent) == 208, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getNextEvent) == 216, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getPreviousEvent) == 224, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, getEventTrace) == 232, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, setEventTrace) == 240, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, resetIdBuffer) == 248, "traces record layout");
static_assert (offsetof (_vopa_guiInterfaceTraces, freeIdBuffer) == 256, "traces record layout");
