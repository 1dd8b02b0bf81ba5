// Frames of traces: several value traces over time, each trace a group of columns (a value and
// optionally a colour value, a thickness and an id). A float matrix holds them a frame a row, read
// through the layout its column names give (TracesFrames); it is published as the fmat's "traces"
// record and made, changed and printed by the script class "traces".
#pragma once

#include "qor.h"
#include "zyl_script.h"

#include <cstddef>

#include <string>

namespace zyl {

class SignalData;

// An fmat read as frames of traces. The columns named "start" and "end" first make the frames carry
// their own times, [start, end); the columns after them are the traces, each trace the same group of
// columns: the group runs up to where the first trace column's name comes again (all the remaining
// columns when it does not). Columns left over after the last whole group belong to no trace.
class TracesFrames {
public:
    explicit TracesFrames(const SignalData& data);

    bool timed() const { return timeColumns > 0; }
    int frames() const;
    int traces() const { return traceCount; }
    // The columns of one trace.
    int columns() const { return perTrace; }
    bool isColumn(int column) const { return column >= 0 && column < perTrace; }
    bool isFrame(int frame) const { return frame >= 0 && frame < frames(); }
    bool isTrace(int trace) const { return trace >= 0 && trace < traceCount; }
    // The fmat column of a trace's column.
    int matrixColumn(int trace, int column) const { return timeColumns + trace * perTrace + column; }
    // The trace column of a name, -1 for none.
    int columnNamed(const char* name) const;
    const std::string& columnName(int column) const;

    // The caller keeps the indexes valid.
    float get(int frame, int trace, int column) const;
    double start(int frame) const;
    double end(int frame) const;

    const SignalData& data;

private:
    int timeColumns = 0;
    int perTrace = 0;
    int traceCount = 0;
};

// The "traces" record as the library fills it: the header, then its words (the editors' record kind
// names them).
struct TracesRecord {
    qor_gui_interface_header header;
    int (*isMatrix)(void*, void*);
    int (*isTimeTagged)(void*, void*);
    int (*getTraceCount)(void*, void*);
    int (*getFrameCount)(void*, void*);
    int (*getColumnCount)(void*, void*);
    void (*getColumnIndexes)(void*, void*, const char*, const char*, const char*, int*, int*, int*, int*, void**,
                             void**);
    void (*getMinMax)(void*, void*, int, int, int, int, double*, double*);
    void (*getColumnMinMax)(void*, void*, int, double*, double*);
    double (*getLength)(void*, void*);
    void (*getData)(void*, void*, int*, int*, float**, int*, int*, int*);
    void (*releaseData)(void*, void*);
    int (*getSegment)(void*, void*, int, int, int, int, int, int, double*, double*, double*, double*, double*,
                      double*, double*, double*, void*, void*);
    void (*getFrameTime)(void*, void*, int, double*, double*);
    void (*setFrameTrace)(void*, void*, int, int, int, int, double, double, double, double);
    void* (*getEventAt)(void*, void*, double*, double);
    void* reserved;
    void* (*getFirstEvent)(void*, void*, double*);
    void* (*getNextEvent)(void*, void*, void*, double*);
    void* (*getPreviousEvent)(void*, void*, void*, double*);
    void (*getEventTrace)(void*, void*, void*, int, double*, double*, double*, double*);
    void (*setEventTrace)(void*, void*, void*, int, double, double, double, double);
    void (*resetIdBuffer)(void*, void*, void*);
    void (*freeIdBuffer)(void*, void*, void*);
};
static_assert(offsetof(TracesRecord, isMatrix) == 80, "traces record layout");
static_assert(offsetof(TracesRecord, getData) == 152, "traces record layout");
static_assert(offsetof(TracesRecord, getEventAt) == 192, "traces record layout");
static_assert(offsetof(TracesRecord, freeIdBuffer) == 256, "traces record layout");

// Offers the fmat's "traces" record (zyl_traces.cpp), and the one of tracks and sequences of fmat frames
// (zyl_traces_events.cpp).
void registerTracesRecords();
void registerTracesEventRecords();

// Call once from the library's initialisation, after the signal classes exist. `common` prints what
// is no fmat; the "traces" script edits its objects as the fmat script does.
void initTraces(const ZylScriptOps& common);

}  // namespace zyl
