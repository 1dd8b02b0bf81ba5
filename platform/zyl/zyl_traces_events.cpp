// The "traces" record of tracks and sequences of fmat elements: their frames (zyl_frames.cpp) read as an
// event list of traces. Each frame is an event at its time; row j of its matrix is trace j, its first
// three columns the value, the colour value and the thickness (a missing column reads 0, a missing row
// is no number). Traces of consecutive events are joined by position. Every word runs under the
// track's lock (its frames' bracket), and reads and writes a frame's matrix under the matrix's lock
// too; an event is looked up before it is used, so a removed one reads and writes nothing.
#include "zyl_traces.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_frames.h"
#include "zyl_record_bracket.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace zyl {
namespace {

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

class EventsLock {
public:
    explicit EventsLock(void* object) : lock(asQor(object), framesBracket(object)) {}

private:
    WordLock lock;
};


// The columns of an event's matrix: the value, the colour value and the thickness.
constexpr int eventColumns = 3;

int columnNamed(const char* name)
{
    if (!name)
        return -1;
    const char* names[eventColumns] = {"value", "color", "thickness"};
    for (int c = 0; c < eventColumns; ++c)
        if (std::strcmp(name, names[c]) == 0)
            return c;
    return -1;
}

// One element of a frame's matrix; `missing` for a row or column it lacks. Under the matrix's lock.
double element(const SignalData* d, int row, int column, double missing)
{
    if (!d || row < 0 || row >= d->rows() || column < 0 || column >= d->columns())
        return missing;
    return d->get(column, row);
}

void lockWord(void* object, void*, int flag)
{
    lockRecord(asQor(object), framesBracket(object), flag);
}

void unlockWord(void* object, void*)
{
    unlockRecord(asQor(object), framesBracket(object));
}

int answerZero(void*, void*)
{
    return 0;
}

int answerOne(void*, void*)
{
    return 1;
}

// The most rows any frame has.
int getTraceCountWord(void* object, void*)
{
    const EventsLock lock(object);
    int traces = 0;
    qor_object* m = nullptr;
    for (int i = 0; framesFrameAt(object, i, nullptr, &m); ++i) {
        const ObjectLock matrixLock(m);
        if (const SignalData* d = signalDataOf(m))
            traces = std::max(traces, d->rows());
    }
    return traces;
}

int getFrameCountWord(void* object, void*)
{
    const EventsLock lock(object);
    return framesFrameCount(object);
}

int getColumnCountWord(void*, void*)
{
    return eventColumns;
}

void getColumnIndexesWord(void*, void*, const char* valueName, const char* colorName, const char* thicknessName,
                          int* value, int* color, int* thickness, int* id, void** idBuffer1, void** idBuffer2)
{
    const char* names[3] = {valueName, colorName, thicknessName};
    int* out[3] = {value, color, thickness};
    for (int k = 0; k < 3; ++k)
        if (out[k])
            *out[k] = columnNamed(names[k]);
    if (id)
        *id = -1;
    if (idBuffer1)
        *idBuffer1 = nullptr;
    if (idBuffer2)
        *idBuffer2 = nullptr;
}

// The finite values of a column (with a thickness column, each value less and plus half its
// thickness) over the rows of frames from..to; -1 and 0 ask for all of them.
bool columnRange(void* object, int column, int thicknessCol, int from, int to, double& low, double& high)
{
    const int n = framesFrameCount(object);
    if (from == -1 && to == 0) {
        from = 0;
        to = n - 1;
    }
    bool found = false;
    qor_object* m = nullptr;
    for (int i = std::max(from, 0); i <= std::min(to, n - 1) && framesFrameAt(object, i, nullptr, &m); ++i) {
        const ObjectLock matrixLock(m);
        const SignalData* d = signalDataOf(m);
        for (int row = 0; d && row < d->rows(); ++row) {
            const double v = element(d, row, column, NAN);
            const double w = thicknessCol >= 0 ? element(d, row, thicknessCol, 0.0) : 0.0;
            const double a = v - w / 2.0, b = v + w / 2.0;
            if (!std::isfinite(a) || !std::isfinite(b))
                continue;
            low = found ? std::min({low, a, b}) : std::min(a, b);
            high = found ? std::max({high, a, b}) : std::max(a, b);
            found = true;
        }
    }
    return found;
}

void getMinMaxWord(void* object, void*, int valueCol, int thicknessCol, int from, int to, double* min, double* max)
{
    const EventsLock lock(object);
    double low = 0.0, high = 0.0;
    if (min && max && valueCol >= 0 && columnRange(object, valueCol, thicknessCol, from, to, low, high)) {
        *min = low;
        *max = high;
    }
}

void getColumnMinMaxWord(void* object, void*, int column, double* min, double* max)
{
    getMinMaxWord(object, nullptr, column, -1, -1, 0, min, max);
}

double getLengthWord(void* object, void*)
{
    const EventsLock lock(object);
    return framesEndTime(object);
}

void noData(void*, void*, int*, int*, float**, int*, int*, int*) {}
void noRelease(void*, void*) {}
int noSegment(void*, void*, int, int, int, int, int, int, double*, double*, double*, double*, double*, double*,
              double*, double*, void*, void*)
{
    return 0;
}
void noFrameTime(void*, void*, int, double*, double*) {}
void noFrameTrace(void*, void*, int, int, int, int, double, double, double, double) {}
void noIdBuffer(void*, void*, void*) {}

// The last frame at or before t, the first one when t comes before them all; null without frames.
void* getEventAtWord(void* object, void*, double* eventTime, double t)
{
    const EventsLock lock(object);
    int low = 0, high = framesFrameCount(object);
    if (high == 0)
        return nullptr;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        double time = 0.0;
        framesFrameAt(object, middle, &time, nullptr);
        if (time <= t)
            low = middle + 1;
        else
            high = middle;
    }
    return framesFrameAt(object, std::max(low - 1, 0), eventTime, nullptr);
}

void* getFirstEventWord(void* object, void*, double* time)
{
    const EventsLock lock(object);
    return framesFrameAt(object, 0, time, nullptr);
}

// The neighbour of an event, null past either end or for an event that is no frame.
void* neighbour(void* object, void* event, int by, double* time)
{
    const EventsLock lock(object);
    const int at = framesPositionOf(object, event);
    return at < 0 ? nullptr : framesFrameAt(object, at + by, time, nullptr);
}

void* getNextEventWord(void* object, void*, void* event, double* time)
{
    return neighbour(object, event, 1, time);
}

void* getPreviousEventWord(void* object, void*, void* event, double* time)
{
    return neighbour(object, event, -1, time);
}

void getEventTraceWord(void* object, void*, void* event, int trace, double* time, double* value, double* color,
                       double* thickness)
{
    // Read as element() reads them, the row checked once for its three columns.
    double at = 0.0, read[eventColumns] = {NAN, 0.0, 0.0};
    if (!framesReadEvent(object, event, trace, eventColumns, at, read))
        return;
    if (time)
        *time = at;
    if (value)
        *value = read[0];
    if (color)
        *color = read[1];
    if (thickness)
        *thickness = read[2];
}

// The time is the frame's, not the trace's: the time passed back changes nothing.
void setEventTraceWord(void* object, void*, void* event, int trace, double, double value, double color,
                       double thickness)
{
    writeAndTell(asQor(object), framesBracket(object), [&](Change& change) {
        qor_object* m = nullptr;
        if (!framesFrameAt(object, framesPositionOf(object, event), nullptr, &m))
            return;
        const ObjectLock matrixLock(m);
        SignalData* d = signalDataOf(m);
        if (!d || trace < 0 || trace >= d->rows())
            return;
        const double values[eventColumns] = {value, color, thickness};
        for (int c = 0; c < std::min(d->columns(), eventColumns); ++c)
            d->put(c, trace, toFloat(values[c]));
        change = Change::other;
    });
}

TracesRecord& eventsRecord()
{
    static TracesRecord record = [] {
        TracesRecord r{};
        qor_gui_interface_header_init(&r.header, "traces");
        r.header.lock = lockWord;
        r.header.unlock = unlockWord;
        r.isMatrix = answerZero;
        r.isTimeTagged = answerOne;
        r.getTraceCount = getTraceCountWord;
        r.getFrameCount = getFrameCountWord;
        r.getColumnCount = getColumnCountWord;
        r.getColumnIndexes = getColumnIndexesWord;
        r.getMinMax = getMinMaxWord;
        r.getColumnMinMax = getColumnMinMaxWord;
        r.getLength = getLengthWord;
        r.getData = noData;
        r.releaseData = noRelease;
        r.getSegment = noSegment;
        r.getFrameTime = noFrameTime;
        r.setFrameTrace = noFrameTrace;
        r.getEventAt = getEventAtWord;
        r.getFirstEvent = getFirstEventWord;
        r.getNextEvent = getNextEventWord;
        r.getPreviousEvent = getPreviousEventWord;
        r.getEventTrace = getEventTraceWord;
        r.setEventTrace = setEventTraceWord;
        r.resetIdBuffer = noIdBuffer;
        r.freeIdBuffer = noIdBuffer;
        return r;
    }();
    return record;
}

}  // namespace

void registerTracesEventRecords()
{
    qor_class_gui_interface_register(track_class, &eventsRecord(), "traces", "traces");
    qor_class_gui_interface_register(sequence_class, &eventsRecord(), "traces", "traces");
}

}  // namespace zyl
