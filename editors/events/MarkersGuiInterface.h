#pragma once
// The "markers" GUI-interface record: the common header, then the words of a track of markers. Every
// word but isVector takes the object and the client first. A word that takes an event and an index
// is called with a null event and the row in row storage, with the event and -1 in list storage.
// The six outputs are time, duration, offset, cue, cue2 and label; the five columns are the indexes
// of duration, offset, cue, cue2 and label.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    typedef void* (*vopa_markersWalk_fn) (void* object, void* client, double* time, double* duration,
                                          double* offset, double* cue, double* cue2, char** label);
    typedef void* (*vopa_markersStep_fn) (void* object, void* client, void* event, double* time,
                                          double* duration, double* offset, double* cue, double* cue2, char** label);
    typedef void (*vopa_markersSetNumber_fn) (void* object, void* client, void* event, int index, int column,
                                              double value);

    struct _vopaGuiInterfaceMarkers
    {
        _vopa_guiInterface header;
        /** Non-zero: rows addressed by index; zero: events walked as a list. Asked at every use. */
        int (*isVector)();
        int (*getSize) (void* object, void* client);
        int (*getColumnCount) (void* object, void* client);
        /** Writes the column of each of the five names; the result for a name "-" is not used. */
        void (*findColumns) (void* object, void* client, const char* durationName, const char* offsetName,
                             const char* cueName, const char* cue2Name, const char* labelName, int* duration,
                             int* offset, int* cue, int* cue2, int* label);
        /** The end of the data; 0 or less: none. */
        double (*getLength) (void* object, void* client, int durationColumn, int offsetColumn);
        /** The marker's row after the move. */
        int (*moveMarker) (void* object, void* client, void* event, int index, int durationColumn,
                           int offsetColumn, int cueColumn, int cue2Column, int labelColumn, double time);
        void (*removeMarker) (void* object, void* client, void* event, int index);
        /** Null when there is none. */
        vopa_markersWalk_fn getFirstMarker;
        vopa_markersWalk_fn getLastMarker;
        /** Null after the last and before the first. */
        vopa_markersStep_fn getNextMarker;
        vopa_markersStep_fn getPreviousMarker;
        void* reserved;
        void (*getMarkerTimes) (void* object, void* client, void* event, double* time, double* duration,
                                double* offset);
        /** The values of one row; the result is its event. */
        void* (*getMarker) (void* object, void* client, int index, double* time, double* duration, double* offset,
                            double* cue, double* cue2, char** label, int durationColumn, int offsetColumn,
                            int cueColumn, int cue2Column, int labelColumn);
        double (*getMarkerTime) (void* object, void* client, int index);
        /** Writes the new marker's row to index; the result is its event. */
        void* (*addMarker) (void* object, void* client, const char* label, int* index, int durationColumn,
                            int offsetColumn, int cueColumn, int cue2Column, int labelColumn, double time,
                            double duration, double offset, double cue, double cue2);
        void (*setMarkerLabel) (void* object, void* client, void* event, int index, const char* label,
                                int labelColumn);
        vopa_markersSetNumber_fn setMarkerCue;
        vopa_markersSetNumber_fn setMarkerCue2;
        vopa_markersSetNumber_fn setMarkerDuration;
        vopa_markersSetNumber_fn setMarkerOffset;
        /** The record of a second editor of the object, shown in the inspector; null when none. */
        _vopa_guiInterface* (*getInspectorInterface) (void* object, void* client);
    };

    /** The buffer-chooser markers record: one marker per buffer of an object, in the words above. */
    struct _vopaGuiInterfaceBufferChooserMarkers : _vopaGuiInterfaceMarkers
    {
    };
}

static_assert (offsetof (_vopaGuiInterfaceMarkers, isVector) == 80, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getSize) == 88, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getColumnCount) == 96, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, findColumns) == 104, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getLength) == 112, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, moveMarker) == 120, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, removeMarker) == 128, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getFirstMarker) == 136, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getLastMarker) == 144, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getNextMarker) == 152, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getPreviousMarker) == 160, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getMarkerTimes) == 176, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getMarker) == 184, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getMarkerTime) == 192, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, addMarker) == 200, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, setMarkerLabel) == 208, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, setMarkerCue) == 216, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, setMarkerCue2) == 224, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, setMarkerDuration) == 232, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, setMarkerOffset) == 240, "markers record layout");
static_assert (offsetof (_vopaGuiInterfaceMarkers, getInspectorInterface) == 248, "markers record layout");
