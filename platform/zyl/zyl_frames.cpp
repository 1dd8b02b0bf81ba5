// Frames of bins. The fmat's "sonogram" record hands out its rows as frames (read as a ring when the
// matrix is one) and its "pixels" record its rows as stored, as the rows of an image; both lock and
// tell as the other fmat records do. A track or sequence of fmat elements holds frames, each a time
// and a float matrix (one column: one frame of bins, its rows; two or more: rows of position and
// amplitude), kept in time order, a frame put at the time of others after them; its "sonogram"
// record walks them as events, each event the address of its frame, stable until it is removed.
//
// Statistics cover the finite values: a matrix's whole cells; a track's frames' bins (their
// amplitudes for rows of position and amplitude). From -1 to 0 asks for everything. The range
// statistics are the minimum, the maximum, and the mean less and plus one standard deviation. An
// output that no value fills is left as the caller set it.
#include "zyl_frames.h"

#include "zyl.h"
#include "zyl_record_bracket.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace zyl {
namespace {

// Running totals from which the mean and deviation are worked out on demand. For the values 1 and
// 3 the sum is 4 and the sum of squares 10, so the mean is 2, the deviation sqrt(5 - 4) = 1, and
// the range statistics come out as 1, 3, 1, 3.
struct ValueStats {
    double min = 0.0, max = 0.0, sum = 0.0, sumSquares = 0.0;
    long long count = 0;

    void add(float v)
    {
        // One NaN or infinity in the sums would spoil the mean and deviation of the whole range,
        // so such a value is not counted either.
        if (!std::isfinite(v))
            return;
        // The first value replaces the initial 0.0, which would otherwise stand as the minimum of
        // positive data or the maximum of negative data.
        min = count == 0 ? v : std::min(min, double(v));
        max = count == 0 ? v : std::max(max, double(v));
        sum += v;
        sumSquares += double(v) * v;
        ++count;
    }
    // Divides by the count, so callers test for zero first, as the write methods below do.
    double mean() const { return sum / double(count); }
    // Rounding can bring the variance of nearly equal values slightly below zero; the clamp keeps
    // the square root from giving NaN.
    double deviation() const { return std::sqrt(std::max(0.0, sumSquares / double(count) - mean() * mean())); }

    void writeMinMax(double* low, double* high) const
    {
        if (count == 0)
            return;
        *low = min;
        *high = max;
    }
    void writeRangeStats(double* o1, double* o2, double* o3, double* o4) const
    {
        if (count == 0)
            return;
        *o1 = min;
        *o2 = max;
        *o3 = mean() - deviation();
        *o4 = mean() + deviation();
    }
    void writeMeanDeviation(double* m, double* d) const
    {
        if (count == 0)
            return;
        *m = mean();
        *d = deviation();
    }
};

// From..to clipped to count items; -1 and 0: all of them. False when none is left.
bool clipItems(int count, int& from, int& to)
{
    // Tested before any clipping, which would turn -1..0 into the first item alone. With a count
    // of 0 this gives 0..-1, which the steps below leave empty, so the answer is false.
    if (from == -1 && to == 0) {
        from = 0;
        to = count - 1;
    }
    // A reversed range is accepted: with 5 items, 7..3 becomes 3..7 and is then clipped to 3..4.
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, count - 1);
    return from <= to;
}

// A table of function pointers read by position, so the order and size of its members are fixed:
// the header fills the first 80 bytes and each pointer takes 8. The first argument of a word is
// the object; the functions here make no use of the second beyond passing it on.
struct SonoRecord {
    qor_gui_interface_header header;
    int (*getFrameCount)(void*, void*);
    int (*getBinCount)(void*, void*);
    double (*getLength)(void*, void*);
    void (*getMatrix)(void*, void*, int*, int*, float**, int*, int*, int*);
    void (*releaseMatrix)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, double*, double*, double*, double*);
    void (*getMeanStdDev)(void*, void*, double*, double*);
    int (*isMatrix)(void*, void*);
    // Left null by both records, but it has to keep its place: without it getEventAt and the words
    // after it would move down by 8 bytes.
    void* reserved;
    void* (*getEventAt)(void*, void*, double*, void**, int*, int*, float**, int*, double);
    void* (*getNextEvent)(void*, void*, void*, double*, void**, int*, int*, float**);
    void* (*getPreviousEvent)(void*, void*, void*, double*, void**, int*, int*, float**);
    void* (*getEndEvent)(void*, void*);
};
static_assert(offsetof(SonoRecord, getFrameCount) == 80, "sonogram record layout");
static_assert(offsetof(SonoRecord, isMatrix) == 144, "sonogram record layout");
static_assert(offsetof(SonoRecord, getEndEvent) == 184, "sonogram record layout");

// Laid out by position like the sonogram record, with the same 80 byte header. Rows come before
// columns in the arguments of getValue and setValue, while the matrix data's own get and put take
// the column first.
struct PixelsRecord {
    qor_gui_interface_header header;
    int (*getColumnCount)(void*, void*);
    int (*getRowCount)(void*, void*);
    void (*getData)(void*, void*, float**);
    double (*getValue)(void*, void*, int, int);
    void (*setValue)(void*, void*, int, int, double);
    void (*releaseData)(void*, void*);
    double (*getMaxValue)(void*, void*);
    double (*getMinValue)(void*, void*);
};
static_assert(offsetof(PixelsRecord, getColumnCount) == 80, "pixels record layout");
static_assert(offsetof(PixelsRecord, getMinValue) == 136, "pixels record layout");

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

// The words that hand out values lend the matrix's own storage without copying or allocating, so
// there is nothing to give back.
void releaseNothing(void*, void*) {}

// --- The matrix -----------------------------------------------------------------------------

SignalData* matrixOf(void* object)
{
    // The class is checked before the data is fetched, so the matrix words can be called with a
    // null object or one of another class and answer with their empty result.
    return asQor(object) && asQor(object)->cls == fmat_class ? signalDataOf(object) : nullptr;
}

// Every cell of the frames from..to (rows, read as a ring).
template <typename Read>
void readMatrix(void* object, Read&& reader)
{
    // Without matrix data the reader is not run, so the caller's outputs, or the default a word
    // starts from, stay as they were.
    if (!matrixOf(object))
        return;
    qor_object_lock(asQor(object));
    reader(*matrixOf(object));
    qor_object_unlock(asQor(object));
}

// The range is taken by value because clipItems rewrites it. An empty matrix or a range wholly
// outside it gives a count of 0, which the write methods take as nothing to report.
ValueStats frameStats(const SignalData& d, int from, int to)
{
    ValueStats stats;
    if (clipItems(d.rows(), from, to))
        for (int r = from; r <= to; ++r)
            for (int c = 0; c < d.columns(); ++c)
                stats.add(d.get(c, r));
    return stats;
}

int matrixRows(void* object, void*)
{
    SignalData* d = matrixOf(object);
    return d ? d->rows() : 0;
}

int matrixColumns(void* object, void*)
{
    SignalData* d = matrixOf(object);
    return d ? d->columns() : 0;
}

// The rows of a matrix carry no times, so its length is its row count, one unit for each row.
double matrixLength(void* object, void* client)
{
    return matrixRows(object, client);
}

// Lends the storage as it lies and leaves the ring to the reader: logical row r is stored at
// (onset + r) % rows. The ring flag is 1 only when the onset is above 0, since with an onset of 0
// both orders are the same.
void matrixGetMatrix(void* object, void*, int* rows, int* columns, float** values, int* ringOnset, int* ringSize,
                     int* ringOn)
{
    SignalData* d = matrixOf(object);
    if (!d)
        return;
    *rows = d->rows();
    *columns = d->columns();
    *values = d->rows() > 0 ? const_cast<float*>(d->data()) : nullptr;
    *ringOnset = d->ringOnset();
    *ringSize = d->rows();
    *ringOn = d->ringOnset() > 0 ? 1 : 0;
}

void matrixMinMax(void* object, void*, int from, int to, double* min, double* max)
{
    readMatrix(object, [&](SignalData& d) { frameStats(d, from, to).writeMinMax(min, max); });
}

void matrixRangeStats(void* object, void*, int from, int to, double* o1, double* o2, double* o3, double* o4)
{
    readMatrix(object, [&](SignalData& d) { frameStats(d, from, to).writeRangeStats(o1, o2, o3, o4); });
}

void matrixMeanStdDev(void* object, void*, double* mean, double* deviation)
{
    readMatrix(object, [&](SignalData& d) { frameStats(d, -1, 0).writeMeanDeviation(mean, deviation); });
}

int answerOne(void*, void*)
{
    return 1;
}

int answerZero(void*, void*)
{
    return 0;
}

// A matrix holds no events: every look-up finds none, and the end marker only ends walks.
void* matrixNoEvent(void*, void*, double*, void**, int*, int*, float**, int* index, double)
{
    *index = -1;
    return nullptr;
}

void* matrixNoAdjacent(void*, void*, void*, double*, void**, int*, int*, float**)
{
    return nullptr;
}

void* matrixEndEvent(void*, void*)
{
    // Only the address matters: it is not null and belongs to no frame, so a walk can compare
    // against it. All matrices share it, and so does framesEnd for an object without frames.
    static char end;
    return &end;
}

// The pixels record reads the rows as stored; a ring's logical row is found from its stored place.
int logicalRow(const SignalData& d, int stored)
{
    // With 5 rows and an onset of 3, stored row 3 is logical row 0, row 4 is 1, and row 0 is 2: -3
    // % 5 gives -3 in C++, and adding 5 before the second remainder makes it 2.
    const int n = d.rows();
    return d.ringOnset() > 0 && n > 0 ? ((stored - d.ringOnset()) % n + n) % n : stored;
}

// Has to be asked with the stored row before logicalRow is applied, because that wraps an outside
// row into range: in a ring of 5, row 7 would quietly become an existing one.
bool holdsCell(const SignalData& d, int row, int column)
{
    return row >= 0 && row < d.rows() && column >= 0 && column < d.columns();
}

// Lends the rows in stored order, with no word of a ring's onset; getValue and setValue take
// stored rows too, so an index into this block and a row given to them mean the same cell.
void pixelsGetData(void* object, void*, float** values)
{
    SignalData* d = matrixOf(object);
    *values = d && d->rows() > 0 && d->columns() > 0 ? const_cast<float*>(d->data()) : nullptr;
}

double pixelsGetValue(void* object, void*, int row, int column)
{
    // Stays the answer for a cell outside the matrix or an object that is no matrix.
    double value = 0.0;
    readMatrix(object, [&](SignalData& d) {
        if (holdsCell(d, row, column))
            value = d.get(column, logicalRow(d, row));
    });
    return value;
}

void pixelsSetValue(void* object, void*, int row, int column, double value)
{
    // Carried out of the reader so that the change is told after readMatrix has released its lock,
    // and not told at all when the cell lies outside the matrix.
    bool written = false;
    readMatrix(object, [&](SignalData& d) {
        if ((written = holdsCell(d, row, column)))
            d.put(column, logicalRow(d, row), toFloat(value));
    });
    // Told once the record's outermost bracket closes, or now outside one.
    if (written)
        signalRecordChanged(object, qor_s_other);
}

double pixelsMax(void* object, void*)
{
    // The zeros are the answer when the matrix has no finite value, since writeMinMax then leaves
    // both untouched.
    double min = 0.0, max = 0.0;
    readMatrix(object, [&](SignalData& d) { frameStats(d, -1, 0).writeMinMax(&min, &max); });
    return max;
}

double pixelsMin(void* object, void*)
{
    double min = 0.0, max = 0.0;
    readMatrix(object, [&](SignalData& d) { frameStats(d, -1, 0).writeMinMax(&min, &max); });
    return min;
}

// --- The frames of a track or sequence ------------------------------------------------------

struct Frame {
    // Must not be NaN: the binary searches over the frames rely on the times being in order.
    double time;
    qor_object* matrix;  // an fmat, holding a reference
};

// What a track or sequence of fmat elements keeps as its data. The vector holds pointers, so an
// insertion or removal shifts the pointers and leaves the frames where they are, and the events
// already handed out for the remaining frames stay good.
struct FramesData {
    // In time order; a frame is never moved in memory, so its address is its event.
    std::vector<std::unique_ptr<Frame>> frames;
    // The index of each frame by its address. An insertion or removal shifts the frames behind it,
    // so renumber has to follow, and a removed frame's entry has to be erased separately.
    std::unordered_map<const Frame*, size_t> positions;
    // The position last handed out or found: readers ask for one event many times in a row (a trace
    // at a time) or walk to the one after it, so it and the next are tried before the map. Only a
    // guess, checked against the frames themselves, so no change of them has to correct it.
    mutable size_t lastAt = 0;
    // How deep the record's lock is held and what is still to be told, shared by the words that
    // read or lock these frames.
    RecordBracket bracket;
    // Its address is the end event of this object's walks; the value is not read.
    char endMarker = 0;
};

// The data pointer is untyped, and tracks and sequences of other element classes keep other data
// there, so the element class has to be checked before the cast.
FramesData* framesOf(void* object)
{
    qor_object* o = asQor(object);
    if (!o || (o->cls != track_class && o->cls != sequence_class) || o->element_class != fmat_class)
        return nullptr;
    return static_cast<FramesData*>(impl(o)->data);
}

template <typename Read>
void readFrames(void* object, Read&& reader)
{
    // As with readMatrix, an object without frames leaves the reader unrun and the caller's
    // defaults standing. The lock lasts until the end of the scope, so it covers the whole reader.
    FramesData* data = framesOf(object);
    if (!data)
        return;
    const WordLock lock(asQor(object), &data->bracket);
    reader(*data);
}

// Starts at the first frame whose index changed, as those before it keep theirs: an append
// rewrites one entry, an insertion at the front rewrites them all. It does not drop the entries of
// removed frames.
void renumber(FramesData& data, size_t from)
{
    for (size_t i = from; i < data.frames.size(); ++i)
        data.positions[data.frames[i].get()] = i;
}

bool findFrame(const FramesData& data, void* event, size_t& at)
{
    // After frame 4 was found, asking for it again matches the first guess and asking for frame 5
    // the second. The bound is needed because a removal can leave the remembered place past the
    // end. The event is compared as an address and not read, so a pointer to no frame of this
    // object is simply not found.
    for (size_t guess : {data.lastAt, data.lastAt + 1})
        if (guess < data.frames.size() && data.frames[guess].get() == event) {
            at = data.lastAt = guess;
            return true;
        }
    auto it = data.positions.find(static_cast<const Frame*>(event));
    if (it == data.positions.end())
        return false;
    at = data.lastAt = it->second;
    return true;
}

// The last frame's time plus the gap before it: the last frame lasts as long as the one before.
double framesLength(const FramesData& data)
{
    const size_t n = data.frames.size();
    if (n == 0)
        return 0.0;
    const double last = data.frames[n - 1]->time;
    // Frames at 0, 1 and 2.5 leave a gap of 1.5, so the length is 4. A single frame, or two last
    // frames at the same time, have no gap to go by and count as lasting 1.
    const double gap = n > 1 ? last - data.frames[n - 2]->time : 0.0;
    return last + (gap > 0.0 ? gap : 1.0);
}

// The bins one frame shows: the rows of one column, or up to its highest position.
int frameBins(const Frame& frame)
{
    const SignalData* d = signalDataOf(frame.matrix);
    if (!d)
        return 0;
    // In a matrix of one column each row is a bin, so the row count is the answer and no cell has
    // to be read.
    if (d->columns() <= 1)
        return d->rows();
    int bins = 0;
    for (int r = 0; r < d->rows(); ++r) {
        // Positions 0, 2.7 and 5 need 6 bins, as bins count from 0. NaN, negative and huge
        // positions are passed over; the upper limit also keeps the conversion to int, and the 1
        // added to it, from overflowing.
        const float position = d->get(0, r);
        if (std::isfinite(position) && position >= 0.0f && position < 1e9f)
            bins = std::max(bins, int(position) + 1);
    }
    return bins;
}

// Here the range counts frames, not rows. A frame whose matrix has no data adds nothing.
ValueStats eventStats(const FramesData& data, int from, int to)
{
    ValueStats stats;
    if (!clipItems(int(data.frames.size()), from, to))
        return stats;
    for (int i = from; i <= to; ++i) {
        const SignalData* d = signalDataOf(data.frames[size_t(i)]->matrix);
        if (!d)
            continue;
        // One value is taken from each row: column 0 when it is the only one, else column 1, the
        // amplitude. Column 0 then holds positions, which must not enter the statistics, and
        // columns from 2 on are left out.
        for (int r = 0; r < d->rows(); ++r)
            for (int c = d->columns() <= 1 ? 0 : 1; c < std::min(d->columns(), 2); ++c)
                stats.add(d->get(c, r));
    }
    return stats;
}

// Fills the outputs shared by the event words, lending the matrix and its values without taking a
// reference. The outputs must not be null, apart from the index, which the words that step to a
// neighbour do not have.
void describe(const Frame& frame, int index, double* time, void** eventObject, int* rows, int* columns,
              float** values, int* indexOut)
{
    const SignalData* d = signalDataOf(frame.matrix);
    *time = frame.time;
    *eventObject = frame.matrix;
    *rows = d ? d->rows() : 0;
    *columns = d ? d->columns() : 0;
    *values = d && d->rows() > 0 ? const_cast<float*>(d->data()) : nullptr;
    if (indexOut)
        *indexOut = index;
}

void framesLock(void* object, void*, int flag)
{
    FramesData* data = framesOf(object);
    // An object without frames takes the same path with a null bracket, as it does in
    // framesUnlock, so the two words stay a pair.
    lockRecord(asQor(object), data ? &data->bracket : nullptr, flag);
}

void framesUnlock(void* object, void*)
{
    FramesData* data = framesOf(object);
    unlockRecord(asQor(object), data ? &data->bracket : nullptr);
}

int framesCount(void* object, void*)
{
    int n = 0;
    // The count is capped at the largest int, so that a huge one cannot turn negative in the
    // conversion.
    readFrames(object, [&](FramesData& data) { n = int(std::min<size_t>(data.frames.size(), INT32_MAX)); });
    return n;
}

int framesBins(void* object, void*)
{
    // The widest frame decides, and frames of position and amplitude are scanned row by row, so
    // the cost grows with the rows of the whole track.
    int bins = 0;
    readFrames(object, [&](FramesData& data) {
        for (const auto& frame : data.frames)
            bins = std::max(bins, frameBins(*frame));
    });
    return bins;
}

double framesLengthWord(void* object, void*)
{
    double length = 0.0;
    readFrames(object, [&](FramesData& data) { length = framesLength(data); });
    return length;
}

// Frames do not lie in one block of memory, so the outputs are left alone; isMatrix answers 0 in
// the same record to send readers to the event words.
void framesNoMatrix(void*, void*, int*, int*, float**, int*, int*, int*) {}

void framesMinMax(void* object, void*, int from, int to, double* min, double* max)
{
    readFrames(object, [&](FramesData& data) { eventStats(data, from, to).writeMinMax(min, max); });
}

void framesRangeStats(void* object, void*, int from, int to, double* o1, double* o2, double* o3, double* o4)
{
    readFrames(object, [&](FramesData& data) { eventStats(data, from, to).writeRangeStats(o1, o2, o3, o4); });
}

void framesMeanStdDev(void* object, void*, double* mean, double* deviation)
{
    readFrames(object, [&](FramesData& data) { eventStats(data, -1, 0).writeMeanDeviation(mean, deviation); });
}

// The frame that holds t: the last at or before it, or the first when t comes before them all.
void* framesEventAt(void* object, void*, double* time, void** eventObject, int* rows, int* columns, float** values,
                    int* index, double t)
{
    void* event = nullptr;
    *index = -1;
    readFrames(object, [&](FramesData& data) {
        if (data.frames.empty())
            return;
        // Finds the first frame after t, and the one before it is the answer. With frames at 0, 1,
        // 1 and 2, a t of 1 stops at index 3 and gives index 2, the later of the two at that time;
        // a t of -5 stops at the first frame and gives index 0.
        auto after = std::upper_bound(data.frames.begin(), data.frames.end(), t,
                                      [](double at, const std::unique_ptr<Frame>& f) { return at < f->time; });
        const size_t at = after == data.frames.begin() ? 0 : size_t(after - data.frames.begin()) - 1;
        describe(*data.frames[at], int(at), time, eventObject, rows, columns, values, index);
        event = data.frames[at].get();
    });
    return event;
}

// After the last frame comes the end marker, at the track's length.
void* framesNext(void* object, void*, void* event, double* time, void** eventObject, int* rows, int* columns,
                 float** values)
{
    void* next = nullptr;
    readFrames(object, [&](FramesData& data) {
        size_t at;
        // Also the answer for an event that is not found, so a walk ends there instead of going on
        // from a wrong place; the time is then left as it was.
        next = &data.endMarker;
        if (!findFrame(data, event, at))
            return;
        if (at + 1 < data.frames.size()) {
            describe(*data.frames[at + 1], 0, time, eventObject, rows, columns, values, nullptr);
            next = data.frames[at + 1].get();
        } else {
            *time = framesLength(data);
        }
    });
    return next;
}

void* framesPrevious(void* object, void*, void* event, double* time, void** eventObject, int* rows, int* columns,
                     float** values)
{
    // Stays null for the first frame and for an event that is no frame. The end marker is one of
    // those, so a backward walk has to start from a frame, such as the one getEventAt gives.
    void* previous = nullptr;
    readFrames(object, [&](FramesData& data) {
        size_t at;
        if (findFrame(data, event, at) && at > 0) {
            describe(*data.frames[at - 1], 0, time, eventObject, rows, columns, values, nullptr);
            previous = data.frames[at - 1].get();
        }
    });
    return previous;
}

void* framesEnd(void* object, void* client)
{
    // Has to be the same address framesNext answers after the last frame, since that is how a walk
    // knows it is done.
    FramesData* data = framesOf(object);
    return data ? &data->endMarker : matrixEndEvent(object, client);
}

// The record is built on the first call and lives as long as the program, so the address given at
// registration stays good. Members not set here are null from the empty initialiser.
SonoRecord& matrixSonoRecord()
{
    static SonoRecord r = [] {
        SonoRecord s{};
        qor_gui_interface_header_init(&s.header, "sonogram");
        s.header.lock = signalRecordLock;
        s.header.unlock = signalRecordUnlock;
        s.getFrameCount = matrixRows;
        s.getBinCount = matrixColumns;
        s.getLength = matrixLength;
        s.getMatrix = matrixGetMatrix;
        s.releaseMatrix = releaseNothing;
        s.getMinMax = matrixMinMax;
        s.getRangeStats = matrixRangeStats;
        s.getMeanStdDev = matrixMeanStdDev;
        // Tells the two sonogram records apart: with 1 the values come from getMatrix and the
        // event words find nothing, while the frames' record answers 0 and works the other way
        // round.
        s.isMatrix = answerOne;
        s.getEventAt = matrixNoEvent;
        s.getNextEvent = matrixNoAdjacent;
        s.getPreviousEvent = matrixNoAdjacent;
        s.getEndEvent = matrixEndEvent;
        return s;
    }();
    return r;
}

SonoRecord& framesSonoRecord()
{
    static SonoRecord r = [] {
        SonoRecord s{};
        qor_gui_interface_header_init(&s.header, "sonogram");
        s.header.lock = framesLock;
        s.header.unlock = framesUnlock;
        s.getFrameCount = framesCount;
        s.getBinCount = framesBins;
        s.getLength = framesLengthWord;
        s.getMatrix = framesNoMatrix;
        s.releaseMatrix = releaseNothing;
        s.getMinMax = framesMinMax;
        s.getRangeStats = framesRangeStats;
        s.getMeanStdDev = framesMeanStdDev;
        s.isMatrix = answerZero;
        s.getEventAt = framesEventAt;
        s.getNextEvent = framesNext;
        s.getPreviousEvent = framesPrevious;
        s.getEndEvent = framesEnd;
        return s;
    }();
    return r;
}

// Uses the same lock and unlock words as the matrix's sonogram record, so a change made through
// setValue inside a bracket waits for the outermost unlock.
PixelsRecord& pixelsRecord()
{
    static PixelsRecord r = [] {
        PixelsRecord p{};
        qor_gui_interface_header_init(&p.header, "pixels");
        p.header.lock = signalRecordLock;
        p.header.unlock = signalRecordUnlock;
        p.getColumnCount = matrixColumns;
        p.getRowCount = matrixRows;
        p.getData = pixelsGetData;
        p.getValue = pixelsGetValue;
        p.setValue = pixelsSetValue;
        p.releaseData = releaseNothing;
        p.getMaxValue = pixelsMax;
        p.getMinValue = pixelsMin;
        return p;
    }();
    return r;
}

// --- Script ---------------------------------------------------------------------------------

bool readFrameAtoms(long argc, t_atom* argv, double& time, qor_object*& matrix)
{
    // Reads the first two atoms and lets more follow, as framesInit passes the whole rest of its
    // list; an odd atom left at the end fails here.
    if (argc < 2 || (argv[0].a_type != A_LONG && argv[0].a_type != A_FLOAT) || argv[1].a_type != A_SYM)
        return false;
    time = atom_getfloat(&argv[0]);
    matrix = qor_object_get_from_symbol(argv[1].a_w.w_sym);
    // A NaN time compares false with everything and would break the order the searches need. The
    // outputs may already be set when the answer is false, so callers use them only on true.
    return !std::isnan(time) && matrix && matrix->cls == fmat_class;
}

// Puts a frame in time order, after those at its time; answers where it went.
size_t insertFrame(FramesData& data, double time, qor_object* matrix)
{
    // The search goes past frames at an equal time: adding 1 to frames at 0, 1 and 2 puts the new
    // one at index 2, behind the older one.
    auto after = std::upper_bound(data.frames.begin(), data.frames.end(), time,
                                  [](double t, const std::unique_ptr<Frame>& f) { return t < f->time; });
    const size_t at = size_t(after - data.frames.begin());
    // Each frame owns one reference, so a matrix used in two frames is held twice. Frame does not
    // give it back when destroyed; whoever removes a frame must release it.
    qor_object_retain(matrix);
    data.frames.insert(after, std::make_unique<Frame>(Frame{time, matrix}));
    renumber(data, at);
    return at;
}

const char* frameObjectName(qor_object* matrix)
{
    return matrix->name ? matrix->name : qor_object_get_id(matrix);
}

}  // namespace

// Needs the classes to exist already, and comes after the tables are set up so that "matrix" stays
// first in the fmat's list. Tracks and sequences share one record, which their interface filter
// offers only for fmat elements.
void registerFrameInterfaces()
{
    qor_class_gui_interface_register(fmat_class, &matrixSonoRecord(), "sonogram", "sonogram");
    qor_class_gui_interface_register(fmat_class, &pixelsRecord(), "pixels", "pixels");
    qor_class_gui_interface_register(track_class, &framesSonoRecord(), "sonogram", "sonogram");
    qor_class_gui_interface_register(sequence_class, &framesSonoRecord(), "sonogram", "sonogram");
}

bool framesInit(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    // Built apart from the object and handed over once the whole list has been read, so a bad pair
    // leaves the object without half-filled data.
    auto data = std::make_unique<FramesData>();
    for (long i = 0; i < argc; i += 2) {
        double time;
        qor_object* matrix;
        if (!readFrameAtoms(argc - i, argv + i, time, matrix)) {
            // The frames themselves go with the local data, but their references have to be given
            // back by hand.
            for (const auto& frame : data->frames)
                qor_object_release(frame->matrix);
            error = std::string(object->cls->name->s_name) + " of fmat takes time and matrix pairs";
            return false;
        }
        insertFrame(*data, time, matrix);
    }
    qor_object_set_data(object, data.release());
    return true;
}

void framesFree(qor_object* object)
{
    FramesData* data = framesOf(object);
    if (!data)
        return;
    // The references go first, while the frames that name them still exist. Clearing the data
    // pointer afterwards makes a second call find nothing to free.
    for (const auto& frame : data->frames)
        qor_object_release(frame->matrix);
    delete data;
    qor_object_set_data(object, nullptr);
}

bool framesHasOperation(const char* op)
{
    const std::string name = op ? op : "";
    return name == "addframe" || name == "removeframe";
}

bool framesScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error)
{
    FramesData* data = framesOf(object);
    if (!data) {
        error = "no frames";
        return false;
    }
    const std::string name = op ? op : "";
    // The edit is made under the lock and noted here; releasing the matrix and telling the
    // listeners wait until the lock is given up.
    Change change = Change::none;
    qor_object* released = nullptr;
    if (name == "addframe") {
        double time;
        qor_object* matrix;
        if (argc != 2 || !readFrameAtoms(argc, argv, time, matrix)) {
            error = "addframe takes a time and a matrix";
            return false;
        }
        qor_object_lock(object);
        change = insertFrame(*data, time, matrix) + 1 == data->frames.size() ? Change::append : Change::add;
        qor_object_unlock(object);
    } else {
        qor_object_lock(object);
        // Arguments of the wrong number or type become -1, which fails the range test just as a
        // negative index does, so a single path reports both errors.
        const long long index = argc == 1 && argv[0].a_type == A_LONG ? atom_getlong(&argv[0]) : -1;
        if (index >= 0 && index < (long long)data->frames.size()) {
            // The pointer is kept because the frame that holds it is about to be destroyed; its
            // reference is now this function's to release.
            released = data->frames[size_t(index)]->matrix;
            // The key is the frame's address, so the entry is erased while the frame still exists.
            // Left behind, it could later answer for a new frame that was given the same address.
            data->positions.erase(data->frames[size_t(index)].get());
            data->frames.erase(data->frames.begin() + long(index));
            renumber(*data, size_t(index));
            change = Change::remove;
        }
        qor_object_unlock(object);
        if (change == Change::none) {
            error = argc == 1 && argv[0].a_type == A_LONG ? "removeframe: no frame " + std::to_string(index)
                                                          : "removeframe takes a frame index";
            return false;
        }
    }
    if (released)
        qor_object_release(released);
    // A failed edit has already returned, so there is a real change to name here.
    qor_object_notify(object, changeSymbol(change));
    return true;
}

void framesPrint(qor_object* object, std::vector<std::string>& lines)
{
    // Adds nothing for an object without frames; otherwise a count line comes first, then one line
    // a frame, such as "frame 0 1.5 NAME rows 4 columns 1".
    readFrames(object, [&](FramesData& data) {
        lines.push_back("frames " + std::to_string(data.frames.size()));
        for (size_t i = 0; i < data.frames.size(); ++i) {
            const Frame& f = *data.frames[i];
            const SignalData* d = signalDataOf(f.matrix);
            lines.push_back("frame " + std::to_string(i) + " " + scriptNumberText(f.time) + " " + frameObjectName(f.matrix)
                            + " rows " + std::to_string(d ? d->rows() : 0) + " columns "
                            + std::to_string(d ? d->columns() : 0));
        }
    });
}

// The very bracket the sonogram record locks with, so a record that uses it too shares its nesting
// and its pending change. It is null when the object holds no frames.
RecordBracket* framesBracket(void* object)
{
    FramesData* data = framesOf(object);
    return data ? &data->bracket : nullptr;
}

// Unlike framesCount it takes no lock, so the caller should hold the object's; the same goes for
// the look-ups by position and by event below.
int framesFrameCount(void* object)
{
    FramesData* data = framesOf(object);
    return data ? int(std::min<size_t>(data->frames.size(), INT32_MAX)) : 0;
}

void* framesFrameAt(void* object, int position, double* time, qor_object** matrix)
{
    FramesData* data = framesOf(object);
    if (!data || position < 0 || size_t(position) >= data->frames.size())
        return nullptr;
    Frame& frame = *data->frames[size_t(position)];
    // Remembering the place lets a following look-up of this event, or of the next one, succeed on
    // the first guesses. The matrix is handed out without a reference of its own.
    data->lastAt = size_t(position);
    if (time)
        *time = frame.time;
    if (matrix)
        *matrix = frame.matrix;
    return &frame;
}

int framesPositionOf(void* object, void* event)
{
    FramesData* data = framesOf(object);
    size_t at = 0;
    return data && findFrame(*data, event, at) ? int(at) : -1;
}

bool framesReadEvent(void* object, void* event, int row, int columns, double& time, double* cells)
{
    FramesData* data = framesOf(object);
    if (!data)
        return false;
    const WordLock lock(asQor(object), &data->bracket);
    size_t at = 0;
    if (!findFrame(*data, event, at))
        return false;
    const Frame& frame = *data->frames[at];
    time = frame.time;
    // The matrix has a lock of its own, apart from that of the object holding the frame. It is
    // taken second; code that needs both should keep this order, or two threads could wait on each
    // other.
    const ObjectLock matrixLock(frame.matrix);
    const SignalData* d = signalDataOf(frame.matrix);
    if (d && row >= 0 && row < d->rows()) {
        const float* values = d->row(row);
        // Copies what both sides have room for: a matrix of 2 columns asked for 3 cells fills 2
        // and leaves the third as the caller set it. A row outside the matrix fills none, yet the
        // answer is still true and the time is set.
        const int n = std::min(d->columns(), columns);
        for (int c = 0; c < n; ++c)
            cells[c] = values[c];
    }
    return true;
}

double framesEndTime(void* object)
{
    FramesData* data = framesOf(object);
    return data ? framesLength(*data) : 0.0;
}

// Neither locks nor tells the listeners, unlike the addframe operation, so both are left to the
// caller. The time must not be NaN, which the script path checks before it inserts; the reference
// on the matrix is taken by insertFrame.
void framesAddFrame(void* object, double time, qor_object* matrix)
{
    if (FramesData* data = framesOf(object))
        insertFrame(*data, time, matrix);
}

}  // namespace zyl
