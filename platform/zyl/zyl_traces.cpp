// The fmat's "traces" record: frames of traces, a frame a row (TracesFrames), uniform or with their
// own times.
//
// Traces of consecutive frames are joined by position, or, when the editor names an id column, by id:
// trace j of frame f goes on as the trace of frame f + 1 with the same id, and holds its values to the
// end of its frame when there is none. The two id buffers that getColumnIndexes hands out belong to the
// object (the same pair every time) and cache which trace holds which id in a frame; every answer is
// checked against the data, so a stale or foreign buffer costs time, never a wrong join. Freeing a
// buffer only empties it: it lives as long as its object.
#include "zyl_traces.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace zyl {

// --- The layout -------------------------------------------------------------------------------

TracesFrames::TracesFrames(const SignalData& d) : data(d)
{
    const int n = d.columns();
    // Both names must match, in this order and at the very front. A matrix that opens with "start"
    // alone is read as untimed, and "start" becomes the first trace column.
    if (n >= 2 && d.name(0) == "start" && d.name(1) == "end")
        timeColumns = 2;
    // With no column left for traces, perTrace and traceCount stay 0. Returning here also keeps
    // the division below from dividing by zero.
    if (n <= timeColumns)
        return;
    const std::string& first = d.name(timeColumns);
    perTrace = n - timeColumns;
    // Columns start, end, value, id, value, id give n = 6 and timeColumns = 2. The name "value"
    // comes again at c = 4, so perTrace = 2 and traceCount = 4 / 2 = 2.
    for (int c = timeColumns + 1; c < n; ++c)
        if (d.name(c) == first) {
            perTrace = c - timeColumns;
            break;
        }
    // Integer division drops an incomplete last group: value, id, value gives 3 / 2 = 1 trace.
    traceCount = (n - timeColumns) / perTrace;
}

int TracesFrames::frames() const
{
    // Without a trace there are no frames either, however many rows the matrix has. isFrame then
    // refuses every index, and loops over the frames do nothing.
    return traceCount > 0 ? data.rows() : 0;
}

int TracesFrames::columnNamed(const char* name) const
{
    if (!name)
        return -1;
    // Only the first group's names are searched, and the index found is used for every trace.
    // Later groups are therefore taken to have their columns in the same order. Of two equal names
    // the first wins.
    for (int c = 0; c < perTrace; ++c)
        if (data.name(timeColumns + c) == name)
            return c;
    return -1;
}

const std::string& TracesFrames::columnName(int column) const
{
    return data.name(timeColumns + column);
}

float TracesFrames::get(int frame, int trace, int column) const
{
    // SignalData takes the column before the row, the reverse of this method's frame-first order.
    return data.get(matrixColumn(trace, column), frame);
}

double TracesFrames::start(int frame) const
{
    // Without time columns, frame f lasts one unit, from f to f + 1, so each frame starts where
    // the one before it ends.
    return timed() ? double(data.get(0, frame)) : double(frame);
}

double TracesFrames::end(int frame) const
{
    return timed() ? double(data.get(1, frame)) : double(frame) + 1.0;
}

namespace {

// --- What the record keeps for an object --------------------------------------------------------

// Which trace holds which id in one frame.
struct IdBuffer {
    // -1 means empty. No valid frame has that number, so an empty buffer never passes for a filled
    // one.
    int frame = -1;
    std::unordered_map<float, int> traceOfId;

    void reset()
    {
        frame = -1;
        traceOfId.clear();
    }
};

// Kept with the object between calls, since the record's words are plain functions with no memory
// of their own. Read and change it only while the object is locked.
struct TracesState {
    IdBuffer buffers[2];
    // The trace the last getSegment found, which setFrameTrace writes.
    int segmentFrame = -1, segmentTrace = -1;

    // One of our own buffers, or null: a pointer is compared, never followed, until it is ours.
    IdBuffer* own(void* buffer)
    {
        for (IdBuffer& b : buffers)
            if (buffer == &b)
                return &b;
        return nullptr;
    }
};

// Under the object's lock.
TracesState& stateOf(qor_object* object)
{
    ObjectImpl* o = impl(object);
    // Made at first use and then kept, so the addresses of the two buffers stay the same from call
    // to call.
    if (!o->traces)
        o->traces = std::make_shared<TracesState>();
    return *static_cast<TracesState*>(o->traces.get());
}


// --- Joining traces by id -------------------------------------------------------------------------

int scanForId(const TracesFrames& t, int frame, int idColumn, float id)
{
    // When several traces share an id, the lowest trace number wins. fill keeps the same one, so
    // the cached and the scanned answer agree.
    for (int k = 0; k < t.traces(); ++k)
        if (t.get(frame, k, idColumn) == id)
            return k;
    return -1;
}

void fill(IdBuffer& b, const TracesFrames& t, int frame, int idColumn)
{
    b.reset();
    b.frame = frame;
    for (int k = 0; k < t.traces(); ++k) {
        const float id = t.get(frame, k, idColumn);
        // NaN equals nothing, itself included, so such a key could never be found again. emplace
        // leaves an existing entry alone, which keeps the first trace of a repeated id.
        if (!std::isnan(id))
            b.traceOfId.emplace(id, k);
    }
}

// The trace of `frame` whose id is `id`, -1 for none.
int traceWithId(TracesState& s, const TracesFrames& t, int frame, int idColumn, float id, void* buffer1,
                void* buffer2)
{
    // A trace whose id is NaN has no successor, and no scan is needed to know it.
    if (std::isnan(id))
        return -1;
    IdBuffer* first = s.own(buffer1);
    IdBuffer* second = s.own(buffer2);
    // A buffer that already holds the frame is preferred. Otherwise the second one is chosen for
    // refilling, and the first is left as it is. If the second is not ours either, cache is null
    // and the data is scanned directly.
    IdBuffer* cache = second && second->frame == frame ? second : first && first->frame == frame ? first : second;
    if (!cache)
        return scanForId(t, frame, idColumn, id);
    // Filling costs one pass over the traces. Later lookups in the same frame then take one hash
    // lookup each instead of a scan.
    if (cache->frame != frame)
        fill(*cache, t, frame, idColumn);
    const auto found = cache->traceOfId.find(id);
    // An entry counts only if its trace still exists and still carries the id. The range check
    // comes first because get does not check its indexes.
    if (found != cache->traceOfId.end() && t.isTrace(found->second) && t.get(frame, found->second, idColumn) == id)
        return found->second;
    // Missing, or the data changed since the buffer was filled.
    return scanForId(t, frame, idColumn, id);
}

// --- Record words -----------------------------------------------------------------------------------

SignalData* dataOf(void* object)
{
    return signalDataOf(object);
}

int isMatrixWord(void*, void*)
{
    return 1;
}

int isTimeTaggedWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    // The layout is worked out anew on each call, under the lock, so a change of the column names
    // or count shows in the next answer.
    return d && TracesFrames(*d).timed() ? 1 : 0;
}

int getTraceCountWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    return d ? TracesFrames(*d).traces() : 0;
}

int getFrameCountWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    return d ? TracesFrames(*d).frames() : 0;
}

int getColumnCountWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    return d ? TracesFrames(*d).columns() : 0;
}

void getColumnIndexesWord(void* object, void*, const char* valueName, const char* colorName,
                          const char* thicknessName, int* value, int* color, int* thickness, int* id,
                          void** idBuffer1, void** idBuffer2)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    const char* names[4] = {valueName, colorName, thicknessName, "id"};
    int* out[4] = {value, color, thickness, id};
    // A column that is missing, or whose name is null, gives -1, which isColumn refuses later.
    // That is how the other words learn that a colour, thickness or id is absent.
    for (int k = 0; k < 4; ++k)
        if (out[k])
            *out[k] = d ? TracesFrames(*d).columnNamed(names[k]) : -1;
    // The buffers are handed out even when the object has no signal data, so the caller gets
    // usable pointers either way.
    TracesState& s = stateOf(static_cast<qor_object*>(object));
    if (idBuffer1)
        *idBuffer1 = &s.buffers[0];
    if (idBuffer2)
        *idBuffer2 = &s.buffers[1];
}

// Frames from..to, inclusive and clipped; -1 and 0 ask for all of them. False when none is left.
bool clipFrames(const TracesFrames& t, int& from, int& to)
{
    // Only this exact pair means all frames: 0 and 0 is the first frame alone, and -1 and 5 is
    // clipped to 0 to 5.
    if (from == -1 && to == 0) {
        from = 0;
        to = t.frames() - 1;
    }
    // With 10 frames, 8 to 20 becomes 8 to 9, while 12 to 20 becomes 12 to 9 and is reported as
    // empty. With no frames the upper bound is -1, which is empty too.
    from = std::max(from, 0);
    to = std::min(to, t.frames() - 1);
    return from <= to;
}

void getMinMaxWord(void* object, void*, int valueColumn, int thicknessColumn, int from, int to, double* min,
                   double* max)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d || !min || !max)
        return;
    const TracesFrames t(*d);
    // On any early return, and when no finite value turns up, min and max keep what the caller put
    // there.
    if (!t.isColumn(valueColumn) || !clipFrames(t, from, to))
        return;
    bool found = false;
    double low = 0.0, high = 0.0;
    for (int f = from; f <= to; ++f)
        for (int j = 0; j < t.traces(); ++j) {
            const double v = t.get(f, j, valueColumn);
            const double w = t.isColumn(thicknessColumn) ? double(t.get(f, j, thicknessColumn)) : 0.0;
            // The thickness is centred on the value: value 5 with thickness 2 covers 4 to 6.
            // Without a thickness column both edges are the value itself.
            const double a = v - w / 2.0, b = v + w / 2.0;
            // One NaN or infinite thickness is enough to leave the point out, even if its value is
            // finite.
            if (!std::isfinite(a) || !std::isfinite(b))
                continue;
            // Both edges go into both extremes because a negative thickness swaps them: value 5
            // with thickness -2 gives a = 6 and b = 4.
            low = found ? std::min({low, a, b}) : std::min(a, b);
            high = found ? std::max({high, a, b}) : std::max(a, b);
            found = true;
        }
    if (found) {
        *min = low;
        *max = high;
    }
}

void getColumnMinMaxWord(void* object, void*, int column, double* min, double* max)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d || !min || !max)
        return;
    const TracesFrames t(*d);
    if (!t.isColumn(column))
        return;
    // The raw range of one column over all frames, without thickness. found lets the first finite
    // value set both limits, so the starting 0.0 never enters the result.
    bool found = false;
    double low = 0.0, high = 0.0;
    for (int f = 0; f < t.frames(); ++f)
        for (int j = 0; j < t.traces(); ++j) {
            const double v = t.get(f, j, column);
            if (!std::isfinite(v))
                continue;
            low = found ? std::min(low, v) : v;
            high = found ? std::max(high, v) : v;
            found = true;
        }
    if (found) {
        *min = low;
        *max = high;
    }
}

// The latest end of a frame with times; the frame count for uniform frames.
double getLengthWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d)
        return 0.0;
    const TracesFrames t(*d);
    // Uniform frame f ends at f + 1, so the last end equals the number of frames.
    if (!t.timed())
        return t.frames();
    // All rows are searched because the latest end need not be in the last one. Starting from 0
    // means that ends below zero give a length of 0.
    double length = 0.0;
    for (int f = 0; f < t.frames(); ++f)
        if (std::isfinite(t.end(f)))
            length = std::max(length, t.end(f));
    return length;
}

// The first group's first column; a ring as the signal records give it.
void getDataWord(void* object, void*, int* rowStride, int* traceStride, float** values, int* ringOnset,
                 int* ringSize, int* ringOn)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d || !rowStride || !traceStride || !values || !ringOnset || !ringSize || !ringOn)
        return;
    // The caller gets a pointer into the matrix itself, not a copy, with strides counted in
    // floats. For start, end, value, id, value, id the row stride is 6, the trace stride 2, and
    // the pointer starts 2 floats in, past the times.
    const TracesFrames t(*d);
    if (t.frames() == 0)
        return;
    *rowStride = d->columns();
    *traceStride = t.columns();
    *values = const_cast<float*>(d->data()) + t.matrixColumn(0, 0);
    *ringOnset = d->ringOnset();
    *ringSize = d->rows();
    *ringOn = d->ringOnset() > 0 ? 1 : 0;
}

// Nothing to give back, since getDataWord allocates nothing.
void releaseDataWord(void*, void*) {}

struct SegmentEnd {
    double value = 0.0, color = 0.0, thickness = 0.0;
};

// The value column must be checked by the caller. Colour and thickness are optional and read as 0
// when their column is absent.
SegmentEnd readEnd(const TracesFrames& t, int frame, int trace, int valueColumn, int colorColumn,
                   int thicknessColumn)
{
    SegmentEnd e;
    e.value = t.get(frame, trace, valueColumn);
    e.color = t.isColumn(colorColumn) ? double(t.get(frame, trace, colorColumn)) : 0.0;
    e.thickness = t.isColumn(thicknessColumn) ? double(t.get(frame, trace, thicknessColumn)) : 0.0;
    return e;
}

void write(double* out, double v)
{
    // A null output means the caller does not want that number.
    if (out)
        *out = v;
}

int getSegmentWord(void* object, void*, int frame, int trace, int idColumn, int valueColumn, int colorColumn,
                   int thicknessColumn, double* time0, double* time1, double* value0, double* value1,
                   double* color0, double* color1, double* thickness0, double* thickness1, void* idBuffer1,
                   void* idBuffer2)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d)
        return 0;
    const TracesFrames t(*d);
    // Everything below relies on these three checks, as get trusts its indexes. A refused call
    // returns 0, writes no output and leaves the remembered segment alone.
    if (!t.isFrame(frame) || !t.isTrace(trace) || !t.isColumn(valueColumn))
        return 0;
    TracesState& s = stateOf(static_cast<qor_object*>(object));
    // setFrameTraceWord receives a frame but no trace number, so the trace is remembered here for
    // it.
    s.segmentFrame = frame;
    s.segmentTrace = trace;

    const SegmentEnd a = readEnd(t, frame, trace, valueColumn, colorColumn, thicknessColumn);
    int next = -1;
    // Without an id column the trace number carries over. With one, if trace 0 has id 7 here and
    // id 7 sits in trace 2 of the next frame, the segment ends on trace 2's values. The last frame
    // has no successor, so next stays -1.
    if (t.isFrame(frame + 1))
        next = !t.isColumn(idColumn) ? trace
                                     : traceWithId(s, t, frame + 1, idColumn, t.get(frame, trace, idColumn),
                                                   idBuffer1, idBuffer2);
    const SegmentEnd b = next >= 0 ? readEnd(t, frame + 1, next, valueColumn, colorColumn, thicknessColumn) : a;

    write(time0, t.start(frame));
    write(time1, t.end(frame));
    write(value0, a.value);
    write(value1, b.value);
    write(color0, a.color);
    write(color1, b.color);
    write(thickness0, a.thickness);
    write(thickness1, b.thickness);
    return 1;
}

void getFrameTimeWord(void* object, void*, int frame, double* start, double* end)
{
    const ObjectLock lock(object);
    SignalData* d = dataOf(object);
    if (!d)
        return;
    const TracesFrames t(*d);
    // For a frame out of range, both outputs stay untouched.
    if (!t.isFrame(frame))
        return;
    write(start, t.start(frame));
    write(end, t.end(frame));
}

// The frame's times are the frame's, not the trace's: the time passed back changes nothing.
void setFrameTraceWord(void* object, void*, int frame, int valueColumn, int colorColumn, int thicknessColumn,
                       double, double value, double color, double thickness)
{
    // This lock is paired with the unlock at the end, so the body nests its conditions instead of
    // returning early. An early return would leave the object locked.
    signalRecordLock(object, nullptr, 0);
    if (SignalData* d = dataOf(object)) {
        TracesState& s = stateOf(static_cast<qor_object*>(object));
        const TracesFrames t(*d);
        // Writes only if the last segment read belongs to this frame; before any getSegment,
        // segmentFrame is -1 and nothing passes. The trace is checked again because the matrix may
        // have changed shape since.
        if (frame == s.segmentFrame && t.isFrame(frame) && t.isTrace(s.segmentTrace)) {
            const int columns[3] = {valueColumn, colorColumn, thicknessColumn};
            const double values[3] = {value, color, thickness};
            // Columns passed as -1 are skipped, so a trace without colour or thickness can still
            // have its value set.
            for (int k = 0; k < 3; ++k)
                if (t.isColumn(columns[k]))
                    d->put(t.matrixColumn(s.segmentTrace, columns[k]), frame, toFloat(values[k]));
            // Announced once, after all the values are in and before the lock is released.
            signalRecordChanged(object, qor_s_other);
        }
    }
    signalRecordUnlock(object, nullptr);
}

// This record has frames but no events, so the event words find nothing and the two event trace
// words below do nothing.
void* noEvent(void*, void*, double*, double)
{
    return nullptr;
}

void* noFirstEvent(void*, void*, double*)
{
    return nullptr;
}

void* noOtherEvent(void*, void*, void*, double*)
{
    return nullptr;
}

void noEventTrace(void*, void*, void*, int, double*, double*, double*, double*) {}

void setNoEventTrace(void*, void*, void*, int, double, double, double, double) {}

void resetIdBufferWord(void* object, void*, void* buffer)
{
    const ObjectLock lock(object);
    // own turns away null and foreign pointers, so only this object's two buffers can be emptied.
    if (IdBuffer* b = stateOf(static_cast<qor_object*>(object)).own(buffer))
        b->reset();
}

TracesRecord& framesRecord()
{
    // Built once, at the first call. Being static, it keeps its address after registration, and
    // r{} clears the fields not set below, such as reserved.
    static TracesRecord record = [] {
        TracesRecord r{};
        qor_gui_interface_header_init(&r.header, "traces");
        r.header.lock = signalRecordLock;
        r.header.unlock = signalRecordUnlock;
        r.isMatrix = isMatrixWord;
        r.isTimeTagged = isTimeTaggedWord;
        r.getTraceCount = getTraceCountWord;
        r.getFrameCount = getFrameCountWord;
        r.getColumnCount = getColumnCountWord;
        r.getColumnIndexes = getColumnIndexesWord;
        r.getMinMax = getMinMaxWord;
        r.getColumnMinMax = getColumnMinMaxWord;
        r.getLength = getLengthWord;
        r.getData = getDataWord;
        r.releaseData = releaseDataWord;
        r.getSegment = getSegmentWord;
        r.getFrameTime = getFrameTimeWord;
        r.setFrameTrace = setFrameTraceWord;
        r.getEventAt = noEvent;
        r.getFirstEvent = noFirstEvent;
        r.getNextEvent = noOtherEvent;
        // Next and previous have the same signature and the same empty answer, so one function
        // serves both.
        r.getPreviousEvent = noOtherEvent;
        r.getEventTrace = noEventTrace;
        r.setEventTrace = setNoEventTrace;
        r.resetIdBuffer = resetIdBufferWord;
        r.freeIdBuffer = resetIdBufferWord;
        return r;
    }();
    return record;
}

}  // namespace

void registerTracesRecords()
{
    qor_class_gui_interface_register(fmat_class, &framesRecord(), "traces", "traces");
}

}  // namespace zyl
