// Markers of the zyl stand-in: the two "markers" records that publish the markers of a sequence of
// `marker` elements (a track holds such a sequence too), and how many calls named no marker. The
// hooks of the sequence and track classes are in qor_internal.h.
#pragma once

#include "qor.h"

extern "C" {

// The "markers" record: the common header, then the words of a track of markers. Every word but
// isVector takes the object and the client first. A word that takes an event and an index reads
// the event in the list record (index -1) and the index in the rows record (event null).
typedef struct qor_gui_interface_markers {
    qor_gui_interface_header header;
    int (*isVector)(void);
    int (*getSize)(void* object, void* client);
    int (*getColumnCount)(void* object, void* client);
    void (*findColumns)(void* object, void* client, const char* durationName, const char* offsetName,
                        const char* cueName, const char* cue2Name, const char* labelName, int* duration,
                        int* offset, int* cue, int* cue2, int* label);
    double (*getLength)(void* object, void* client, int durationColumn, int offsetColumn);
    int (*moveMarker)(void* object, void* client, void* event, int index, int durationColumn, int offsetColumn,
                      int cueColumn, int cue2Column, int labelColumn, double time);
    void (*removeMarker)(void* object, void* client, void* event, int index);
    void* (*getFirstMarker)(void* object, void* client, double* time, double* duration, double* offset, double* cue,
                            double* cue2, char** label);
    void* (*getLastMarker)(void* object, void* client, double* time, double* duration, double* offset, double* cue,
                           double* cue2, char** label);
    void* (*getNextMarker)(void* object, void* client, void* event, double* time, double* duration, double* offset,
                           double* cue, double* cue2, char** label);
    void* (*getPreviousMarker)(void* object, void* client, void* event, double* time, double* duration,
                               double* offset, double* cue, double* cue2, char** label);
    void* reserved;
    void (*getMarkerTimes)(void* object, void* client, void* event, double* time, double* duration, double* offset);
    void* (*getMarker)(void* object, void* client, int index, double* time, double* duration, double* offset,
                       double* cue, double* cue2, char** label, int durationColumn, int offsetColumn, int cueColumn,
                       int cue2Column, int labelColumn);
    double (*getMarkerTime)(void* object, void* client, int index);
    void* (*addMarker)(void* object, void* client, const char* label, int* index, int durationColumn,
                       int offsetColumn, int cueColumn, int cue2Column, int labelColumn, double time,
                       double duration, double offset, double cue, double cue2);
    void (*setMarkerLabel)(void* object, void* client, void* event, int index, const char* label, int labelColumn);
    void (*setMarkerCue)(void* object, void* client, void* event, int index, int cueColumn, double value);
    void (*setMarkerCue2)(void* object, void* client, void* event, int index, int cue2Column, double value);
    void (*setMarkerDuration)(void* object, void* client, void* event, int index, int durationColumn, double value);
    void (*setMarkerOffset)(void* object, void* client, void* event, int index, int offsetColumn, double value);
    void* (*getInspectorInterface)(void* object, void* client);
} qor_gui_interface_markers;

}  // extern "C"

namespace zyl {

// The record that reads rows by index (a sequence's) and the one that walks events (a track's).
qor_gui_interface_markers* markersRowsRecord();
qor_gui_interface_markers* markersListRecord();

// How many record calls named a marker that is not there (an index out of range, an event of
// another object or one already removed): they read and change nothing.
long markersRefusedCalls(void* object);

}  // namespace zyl
