// Frames of traces: several value traces over time, each trace a group of columns (a value and
// optionally a colour value, a thickness and an id). A float matrix holds them a frame a row, read
// through the layout its column names give (TracesFrames); it is published as the fmat's "traces"
// record and made, changed and printed by the script class "traces".
#pragma once

#include "zyl_script.h"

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

// Offers the fmat's "traces" record (zyl_traces.cpp).
void registerTracesRecords();

// Call once from the library's initialisation, after the signal classes exist. `common` prints what
// is no fmat; the "traces" script edits its objects as the fmat script does.
void initTraces(const ZylScriptOps& common);

}  // namespace zyl
