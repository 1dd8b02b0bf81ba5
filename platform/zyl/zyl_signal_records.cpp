// The records and script operations of fvec and fmat. Writes through a record mark the object changed;
// its listeners hear of it when the outermost lock taken through the record is given back, never
// under the lock.
#include "zyl_signal_records.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_pending_removals.h"
#include "zyl_signal.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstring>
#include <thread>

namespace zyl {
namespace {

// --- Objects --------------------------------------------------------------------------------

struct SignalObject {
    explicit SignalObject(int columns) : data(columns) {}

    SignalData data;
    // Guarded by the object's lock. The rows written in place since the outermost lock, when the
    // pending change is such a write (first > last: none known).
    int lockDepth = 0;
    t_symbol* pendingChange = nullptr;
    long pendingFirst = 1, pendingLast = 0;
    // The thread inside the outermost lock, and the row removals it made there that are held until
    // the rows are touched otherwise or the lock is given back.
    std::atomic<std::thread::id> holder{};
    PendingRemovals removals;
    HeldRows held;
    // Whether removals or rows are held: read first by every word, so that the others cost one load.
    std::atomic<bool> holding{false};
};

// Null for a null pointer, for another class, and once freeSignal has cleared the data. The
// pointer must otherwise be a qor object, since its class is read directly.
SignalObject* signalOf(void* object)
{
    auto* o = static_cast<qor_object*>(object);
    if (!o || (o->cls != fvec_class && o->cls != fmat_class))
        return nullptr;
    return static_cast<SignalObject*>(qor_object_get_data(o));
}

// Only the holder has removals held, and only it may apply them: any other thread waits for the lock.
bool heldByThisThread(const SignalObject& s)
{
    // Relaxed order is enough: only this thread ever stores its own id here, so a match cannot
    // come from another thread's write.
    return s.holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void applyRemovals(SignalObject& s)
{
    if (!s.removals.empty())
        s.data.deleteRowSet(s.removals.takeIndices());
}

// Merges the held rows into the samples. places.size() is the row count after the merge: 10 stored
// rows and a size of 13 add 3. From the end down, runs of old rows are moved and the held rows
// written between them.
void applyHeldRows(SignalObject& s)
{
    HeldRows& held = s.held;
    if (!held.places.isActive())
        return;
    if (!held.places.empty()) {
        const int columns = s.data.columns();
        std::string ignored;
        s.data.insertRows(held.places.size() - s.data.rows(), [&](auto&& moveRun) {
            held.places.merge(moveRun, [&](long long id, long long to) {
                // With 3 columns, held row 2 has its values at floats 6 to 8.
                for (int c = 0; c < columns; ++c)
                    s.data.put(c, int(to), held.values[size_t(id) * size_t(columns) + size_t(c)]);
            });
        }, ignored);
    }
    held.places.clear();
    held.values.clear();
    held.function = -1;
}

// signalHoldRowRemoval settles held rows first and signalHeldRows settles held removals first, so
// a removal never has to be read against unmerged rows. Clearing the flag returns later words to
// the single load.
void applyHeld(SignalObject& s)
{
    applyRemovals(s);
    applyHeldRows(s);
    s.holding.store(false, std::memory_order_relaxed);
}

// The path by which the words reach the samples: whatever the calling thread holds is applied
// first, so that row numbers and counts are the final ones. Another thread leaves the held rows
// alone; they belong to the holder.
SignalData* dataOf(void* object)
{
    SignalObject* s = signalOf(object);
    if (!s)
        return nullptr;
    if (s->holding.load(std::memory_order_relaxed) && heldByThisThread(*s))
        applyHeld(*s);
    return &s->data;
}

// Tells the listeners of a change; values written in place come with the rows they took.
void notify(qor_object* object, t_symbol* change, long first, long last)
{
    // first > last means that the rows are not known, and the change is told as a whole.
    if (change == qor_s_other && first <= last)
        qor_object_notify_rows(object, first, last);
    else
        qor_object_notify(object, change);
}

// Values written in place (rows first..last, clipped to the data) are told as such, so that views
// keep what they show and measure only those rows again; a removal under the same lock outweighs
// them.
void markChanged(void* object, t_symbol* change, long first = 1, long last = 0)
{
    SignalObject* s = signalOf(object);
    if (!s)
        return;
    first = std::max(first, 0L);
    last = std::min(last, long(s->data.rows()) - 1);
    // Outside a record lock no unlockWord would tell a pending change later, so it is told at
    // once.
    if (s->lockDepth == 0) {
        notify(static_cast<qor_object*>(object), change, first, last);
        return;
    }
    const bool rows = change == qor_s_other && first <= last;
    // A removal replaces whatever was pending and sets the empty range 1..0, since the old row
    // numbers no longer hold.
    if (!s->pendingChange || change == qor_s_remove) {
        s->pendingChange = change;
        s->pendingFirst = rows ? first : 1;
        s->pendingLast = rows ? last : 0;
        return;
    }
    // The first change stays; its rows widen to another write's, or are lost to a change without any.
    const bool merging = rows && s->pendingChange == qor_s_other && s->pendingFirst <= s->pendingLast;
    // Pending rows 10..20 and a write to 40..50 give 10..50, the gap included. Once the range is
    // lost it stays 1..0 until the lock is given back.
    s->pendingFirst = merging ? std::min(first, s->pendingFirst) : 1;
    s->pendingLast = merging ? std::max(last, s->pendingLast) : 0;
}

// --- Record words ---------------------------------------------------------------------------

void lockWord(void* object, void*, int flag)
{
    auto* o = static_cast<qor_object*>(object);
    qor_object_lock(o);
    impl(o)->lastLockFlag = flag;
    // The depth counts nested locks; only the outermost names the holder, which the matching
    // unlockWord clears. An object without signal data is locked all the same.
    if (SignalObject* s = signalOf(o); s && s->lockDepth++ == 0)
        s->holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void unlockWord(void* object, void*)
{
    auto* o = static_cast<qor_object*>(object);
    t_symbol* change = nullptr;
    long first = 1, last = 0;
    if (SignalObject* s = signalOf(o); s && s->lockDepth > 0 && --s->lockDepth == 0) {
        // Applied while the lock is still held and this thread is still the holder, so that no
        // other thread that takes the lock finds the rows half changed.
        applyHeld(*s);
        s->held.unordered = -1;
        // Cleared before the unlock, or it could wipe out the id of the next thread to take the
        // lock.
        s->holder.store(std::thread::id{}, std::memory_order_relaxed);
        // Copied out under the lock, as another thread may start its own pending change as soon as
        // the lock is free.
        change = s->pendingChange;
        first = s->pendingFirst;
        last = s->pendingLast;
        s->pendingChange = nullptr;
        s->pendingFirst = 1;
        s->pendingLast = 0;
    }
    qor_object_unlock(o);
    if (change)
        notify(o, change, first, last);
}

int getSizeWord(void* object, void*)
{
    SignalData* d = dataOf(object);
    return d ? d->rows() : 0;
}

int getCountWord(void* object, void*)
{
    SignalData* d = dataOf(object);
    return d ? d->columns() : 0;
}

// No copy is made: values points at the channel's cell in the first stored row, and the next row
// is stride floats on. For channel 1 of 3 columns, that is floats 1, 4, 7. With a ring, the reader
// starts at ringOnset and wraps at ringSize. The pointer holds until rows are next added, removed
// or unrolled.
void getDataWord(void* object, void*, int channel, float** values, int* size, int* stride, int* ringOnset,
                 int* ringSize, int* ringOn)
{
    SignalData* d = dataOf(object);
    // Without data only values and size are set; the other outputs keep what the caller put there.
    if (!d || channel < 0 || channel >= d->columns() || d->rows() == 0) {
        *values = nullptr;
        *size = 0;
        return;
    }
    *values = const_cast<float*>(d->data()) + channel;
    *size = d->rows();
    *stride = d->columns();
    *ringOnset = d->ringOnset();
    *ringSize = d->rows();
    *ringOn = d->ringOnset() > 0 ? 1 : 0;
}

// getDataWord lends the samples themselves, so there is nothing to free.
void releaseWord(void*, void*) {}

void getMinMaxWord(void* object, void*, int channel, int from, int to, double* min, double* max)
{
    if (SignalData* d = dataOf(object))
        d->minMax(channel, from, to, *min, *max);
}

// From -1 to 0 asks for the whole channel.
void getRangeStatsWord(void* object, void*, int channel, int from, int to, double* o1, double* o2, double* o3,
                       double* o4)
{
    SignalData* d = dataOf(object);
    if (!d)
        return;
    // Without this, clipping would cut -1..0 down to row 0. INT_MAX is cut to the last row by
    // clipRange.
    if (from == -1 && to == 0) {
        from = 0;
        to = INT_MAX;
    }
    double out[4];
    if (d->rangeStats(channel, from, to, out)) {
        *o1 = out[0];
        *o2 = out[1];
        *o3 = out[2];
        *o4 = out[3];
    }
}

void setRangeLineWord(void* object, void*, int channel, int from, int to, double startValue, double endValue)
{
    if (SignalData* d = dataOf(object)) {
        // The ends go in the order given, since startValue belongs to `from`; the report needs
        // them sorted, because first > last would mean unknown rows.
        d->setLine(channel, from, to, startValue, endValue);
        markChanged(object, qor_s_other, std::min(from, to), std::max(from, to));
    }
}

void addToRangeWord(void* object, void*, int channel, int from, int to, double delta)
{
    if (SignalData* d = dataOf(object)) {
        d->addToRange(channel, from, to, delta);
        markChanged(object, qor_s_other, std::min(from, to), std::max(from, to));
    }
}

// Rows go from every column: a matrix keeps one row count.
void deleteRowsWord(void* object, void*, int from, int to)
{
    if (SignalData* d = dataOf(object)) {
        d->deleteRows(from, to);
        markChanged(object, qor_s_remove);
    }
}

// The channel is ignored: deleting 2..4 of channel 1 takes those rows from the whole matrix.
void deleteChannelRangeWord(void* object, void* client, int, int from, int to)
{
    deleteRowsWord(object, client, from, to);
}

// The order and size of the fields are fixed by the checks below: after the 80-byte header each
// pointer takes 8 bytes, which puts setRangeLine, the sixth, at 80 + 5 * 8 = 120.
struct WaveRecord {
    qor_gui_interface_header header;
    int (*getSize)(void*, void*);
    void (*getData)(void*, void*, int, float**, int*, int*, int*, int*, int*);
    void (*releaseData)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, int, double*, double*, double*, double*);
    void (*setRangeLine)(void*, void*, int, int, int, double, double);
    void (*addToRange)(void*, void*, int, int, int, double);
    void* reserved136;
    void* reserved144;
    void (*deleteRange)(void*, void*, int, int, int);
};
static_assert(offsetof(WaveRecord, getSize) == 80, "wave record layout");
static_assert(offsetof(WaveRecord, setRangeLine) == 120, "wave record layout");
static_assert(offsetof(WaveRecord, deleteRange) == 152, "wave record layout");

// Like the wave record with getCount in front, which moves the shared words 8 bytes on:
// setRangeLine is at 128 here. deleteRange takes no channel.
struct MultiwaveRecord {
    qor_gui_interface_header header;
    int (*getCount)(void*, void*);
    int (*getSize)(void*, void*);
    void (*getWave)(void*, void*, int, float**, int*, int*, int*, int*, int*);
    void (*releaseWaves)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, int, double*, double*, double*, double*);
    void (*setRangeLine)(void*, void*, int, int, int, double, double);
    void (*addToRange)(void*, void*, int, int, int, double);
    void (*getWaveObject)(void*, void*, int, void**, void**, char**);
    const char* (*getWaveName)(void*, void*, int);
    void* reserved160;
    void* reserved168;
    void (*deleteRange)(void*, void*, int, int);
};
static_assert(offsetof(MultiwaveRecord, getCount) == 80, "multiwave record layout");
static_assert(offsetof(MultiwaveRecord, getWaveObject) == 144, "multiwave record layout");
static_assert(offsetof(MultiwaveRecord, deleteRange) == 176, "multiwave record layout");

// Static storage matters: getWaveObjectWord hands out the address of fmatWave, which must stay
// good after the call.
WaveRecord fvecWave;
WaveRecord fmatWave;
MultiwaveRecord fmatMultiwave;

// The wave is shown by the matrix itself through its wave record, the column chosen by the editor's
// data onset: nothing new to hold a reference on.
void getWaveObjectWord(void* object, void*, int wave, void** waveObject, void** record, char** name)
{
    SignalData* d = dataOf(object);
    if (!d || wave < 0 || wave >= d->columns())
        return;
    *waveObject = object;
    *record = &fmatWave;
    // *name must be a buffer of at least 256 characters: up to 255 are copied, and the end is
    // written by hand because strncpy adds none when the name fills the space.
    if (name && *name) {
        std::strncpy(*name, d->name(wave).c_str(), 255);
        (*name)[255] = '\0';
    }
}

const char* getWaveNameWord(void* object, void*, int wave)
{
    // The text belongs to the column's name and is good until that name is changed. Out of range
    // gives an empty string, not null.
    SignalData* d = dataOf(object);
    return d && wave >= 0 && wave < d->columns() ? d->name(wave).c_str() : "";
}

void fillWaveRecord(WaveRecord& r)
{
    qor_gui_interface_header_init(&r.header, "wave");
    r.header.lock = lockWord;
    r.header.unlock = unlockWord;
    r.getSize = getSizeWord;
    r.getData = getDataWord;
    r.releaseData = releaseWord;
    r.getMinMax = getMinMaxWord;
    r.getRangeStats = getRangeStatsWord;
    r.setRangeLine = setRangeLineWord;
    r.addToRange = addToRangeWord;
    r.reserved136 = nullptr;
    r.reserved144 = nullptr;
    r.deleteRange = deleteChannelRangeWord;
}

void fillMultiwaveRecord(MultiwaveRecord& r)
{
    qor_gui_interface_header_init(&r.header, "multiwave");
    r.header.lock = lockWord;
    r.header.unlock = unlockWord;
    r.getCount = getCountWord;
    r.getSize = getSizeWord;
    r.getWave = getDataWord;
    r.releaseWaves = releaseWord;
    r.getMinMax = getMinMaxWord;
    r.getRangeStats = getRangeStatsWord;
    r.setRangeLine = setRangeLineWord;
    r.addToRange = addToRangeWord;
    r.getWaveObject = getWaveObjectWord;
    r.getWaveName = getWaveNameWord;
    r.reserved160 = nullptr;
    r.reserved168 = nullptr;
    r.deleteRange = deleteRowsWord;
}

// --- Creation -------------------------------------------------------------------------------

void freeSignal(qor_object* object)
{
    delete static_cast<SignalObject*>(qor_object_get_data(object));
    qor_object_set_data(object, nullptr);
}

bool initSignal(qor_object* object, int columns, long argc, t_atom* argv, long from, std::string& error)
{
    auto* s = new SignalObject(columns);
    // The object owns the data before the words are read, so that freeSignal can delete it even
    // when they turn out bad.
    qor_object_set_data(object, s);
    return s->data.applyWords(argc, argv, from, error);
}

// fvec [SAMPLES… | WORDS…]: a list that starts with a number is the samples themselves.
bool initFvec(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    std::vector<t_atom> words(argv, argv + argc);
    if (argc > 0 && (argv[0].a_type == A_LONG || argv[0].a_type == A_FLOAT)) {
        // "1 2 3" becomes "values 1 2 3", on a copy, so that applyWords needs no special case.
        words.insert(words.begin(), t_atom{});
        atom_setsym(&words[0], gensym("values"));
    }
    if (!initSignal(object, 1, long(words.size()), words.data(), 0, error)) {
        error = "fvec: " + error;
        return false;
    }
    return true;
}

// fmat [COLUMNS [WORDS…]]: one column unless told otherwise.
bool initFmat(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    long columns = 1;
    // "fmat 3 size 100 sine 20" is taken; "fmat 3 4" is refused, since the atom after the count
    // must be a symbol.
    if (argc > 0) {
        // After the count come words, never bare numbers.
        if (argv[0].a_type != A_LONG || argv[0].a_w.w_long < 0 || argv[0].a_w.w_long > 1 << 20
            || (argc > 1 && argv[1].a_type != A_SYM)) {
            error = "fmat takes one column count from 0 to 1048576";
            return false;
        }
        columns = argv[0].a_w.w_long;
    }
    object->column_count = int32_t(columns);
    if (!initSignal(object, int(columns), argc, argv, argc > 0 ? 1 : 0, error)) {
        error = "fmat: " + error;
        return false;
    }
    return true;
}

// --- Script operations ----------------------------------------------------------------------

ZylScriptOps commonOps;

// The edits another object of the patch makes; a matrix names its column first where the vector
// has one. Each runs under the object's lock and is told to the listeners after it.
bool scriptEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    SignalData* d = dataOf(object);
    const std::string name = op ? op : "";
    if (!d)
        return commonOps.edit(target, op, argc, argv, error);

    const bool matrix = object->cls == fmat_class;
    const long c0 = matrix ? 1 : 0;  // where the operation's own arguments start
    // ints[0] is the column, and stays 0 for a vector so that both classes share the calls below;
    // ints[1] and ints[2] are rows.
    long long ints[3] = {0, 0, 0};
    double values[2] = {0.0, 0.0};
    auto columnOk = [&]() { return !matrix || (ints[0] >= 0 && ints[0] < d->columns()); };
    const std::string usage = matrix ? "fmat " : "fvec ";
    t_symbol* change = qor_s_other;  // values written in place
    long first = 1, last = 0;        // the rows written, when known

    qor_object_lock(object);
    bool ok = true;
    if (name == "set") {
        ok = (!matrix || readIntAtoms(argc, argv, 0, 1, ints)) && readIntAtoms(argc, argv, c0, 1, ints + 1) && columnOk();
        if (ok) {
            for (long k = c0 + 1; k < argc && ok; ++k) {
                double v;
                ok = readNumberAtoms(argc, argv, k, 1, &v);
                // Rows outside the data are passed over: "set -1 3 4" on a vector writes only the
                // 4, at row 0.
                const long long row = ints[1] + (k - c0 - 1);
                if (ok && row >= 0 && row < d->rows()) {
                    d->put(int(ints[0]), int(row), toFloat(v));
                    // Rows rise with the values: the first written stays the first.
                    if (first > last)
                        first = long(row);
                    last = long(row);
                }
            }
        }
        if (!ok)
            error = usage + (matrix ? "set takes a column, an index and values" : "set takes an index and values");
    } else if (name == "line" || name == "add") {
        const bool line = name == "line";
        // The count must match exactly: a vector's line has 4 arguments and its add 3, a matrix
        // one more for the column. Nothing is written before all checks pass.
        ok = (!matrix || readIntAtoms(argc, argv, 0, 1, ints)) && readIntAtoms(argc, argv, c0, 2, ints + 1)
             && readNumberAtoms(argc, argv, c0 + 2, line ? 2 : 1, values) && argc == c0 + (line ? 4 : 3) && columnOk();
        if (ok && line)
            d->setLine(int(ints[0]), int(ints[1]), int(ints[2]), values[0], values[1]);
        else if (ok)
            d->addToRange(int(ints[0]), int(ints[1]), int(ints[2]), values[0]);
        if (ok) {
            first = long(std::max(std::min(ints[1], ints[2]), 0LL));
            last = long(std::min(std::max(ints[1], ints[2]), (long long) d->rows() - 1));
        } else {
            error = usage + name + (matrix ? " takes a column, " : " takes ")
                    + (line ? "a first and a last index and two values" : "a first and a last index and a value");
        }
    } else if (name == "delete") {
        ok = readIntAtoms(argc, argv, 0, 2, ints + 1) && argc == 2;
        if (ok)
            d->deleteRows(int(ints[1]), int(ints[2]));
        else
            error = usage + "delete takes a first and a last index";
        change = qor_s_remove;
    } else if (name == "append") {
        ok = d->appendRows(argc, argv, 0, error);
        change = qor_s_append;
    } else if (name == "ring" || name == "names") {
        // The operation name goes back in front, so that applyWords can read it as at creation.
        std::vector<t_atom> words(size_t(argc) + 1);
        atom_setsym(&words[0], gensym(name.c_str()));
        std::copy(argv, argv + argc, words.begin() + 1);
        const int onset = d->ringOnset();
        ok = d->applyWords(long(words.size()), words.data(), 0, error);
        // Another first row moves every row to another index.
        change = d->ringOnset() != onset && d->rows() > 1 ? qor_s_move : qor_s_other;
    } else {
        // This edit took the lock itself and gives it back before passing an unknown operation on.
        qor_object_unlock(object);
        return commonOps.edit(target, op, argc, argv, error);
    }
    qor_object_unlock(object);

    if (ok)
        notify(object, change, first, last);
    return ok;
}

std::vector<std::string> scriptPrint(t_object* target)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    SignalData* d = dataOf(object);
    if (!d)
        return commonOps.print(target);

    qor_object_lock(object);
    std::vector<std::string> lines;
    if (object->cls == fvec_class) {
        lines.push_back("fvec " + d->summary(0));
    } else {
        lines.push_back("fmat columns " + std::to_string(d->columns()) + " rows " + std::to_string(d->rows()));
        for (int c = 0; c < d->columns() && d->rows() > 0; ++c)
            lines.push_back("column " + std::to_string(c) + " " + d->name(c) + " " + d->summary(c));
    }
    // The samples above are already in signal order; this tells at which stored row they start.
    if (d->ringOnset() > 0)
        lines.push_back("ring " + std::to_string(d->ringOnset()));
    qor_object_unlock(object);
    return lines;
}

t_object* createFvec(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(fvec_class, argc, argv, error));
}

t_object* createFmat(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(fmat_class, argc, argv, error));
}

}  // namespace

SignalData* signalDataOf(void* object)
{
    return dataOf(object);
}

// Works only between signalRecordLock and signalRecordUnlock on the same thread; false means that
// the removal was not taken.
bool signalHoldRowRemoval(void* object, long long index, long long count)
{
    SignalObject* s = signalOf(object);
    if (!s || !heldByThisThread(*s))
        return false;
    // Rows being held would shift the index, so they are merged before the removal is noted.
    applyHeldRows(*s);
    if (!s->removals.hold(index, count, s->data.rows()))
        return false;
    s->holding.store(true, std::memory_order_relaxed);
    markChanged(object, qor_s_remove);
    return true;
}

HeldRows* signalHeldRows(void* object)
{
    SignalObject* s = signalOf(object);
    if (!s || !heldByThisThread(*s))
        return nullptr;
    // Removals go first, so that the places of the new rows are counted in what remains.
    applyRemovals(*s);
    // Set before any row is added, because the caller fills the returned struct without coming
    // back here. The next dataOf on this thread merges the rows and empties the struct, so the
    // caller should ask for it again.
    s->holding.store(true, std::memory_order_relaxed);
    return &s->held;
}

// Leaves held removals and rows unapplied, so row numbers here can differ from those the words
// see. Null outside the record lock.
SignalData* signalStoredData(void* object)
{
    SignalObject* s = signalOf(object);
    return s && heldByThisThread(*s) ? &s->data : nullptr;
}

// Must be paired with signalRecordUnlock on the same thread: the outermost unlock applies what is
// held and tells the listeners.
void signalRecordLock(void* object, void* client, int flag)
{
    lockWord(object, client, flag);
}

void signalRecordUnlock(void* object, void* client)
{
    unlockWord(object, client);
}

void signalRecordChanged(void* object, t_symbol* change, long first, long last)
{
    markChanged(object, change, first, last);
}

void initSignalClasses(const ZylScriptOps& common)
{
    // Stored before the classes are registered, since scriptEdit and scriptPrint pass on to it
    // what they do not handle.
    commonOps = common;

    QorClassMethods fvecMethods;
    fvecMethods.init = initFvec;
    fvecMethods.free = freeSignal;
    qor_class_set_methods(fvec_class, fvecMethods);

    QorClassMethods fmatMethods;
    fmatMethods.init = initFmat;
    fmatMethods.free = freeSignal;
    qor_class_set_methods(fmat_class, fmatMethods);

    fillWaveRecord(fvecWave);
    fillWaveRecord(fmatWave);
    fillMultiwaveRecord(fmatMultiwave);
    qor_class_gui_interface_register(fvec_class, &fvecWave, "wave", "wave");
    qor_class_gui_interface_register(fvec_class, &fvecWave, "fvec", "wave");
    // The matrix answers as a whole through multiwave and one column at a time through wave, the
    // record that getWaveObjectWord gives out.
    qor_class_gui_interface_register(fmat_class, &fmatMultiwave, "multiwave", "multiwave");
    qor_class_gui_interface_register(fmat_class, &fmatWave, "wave", "wave");

    // Last, so that a script can find the classes only once their methods and records are in
    // place.
    zyl_script_register_class("fvec", {createFvec, scriptEdit, scriptPrint});
    zyl_script_register_class("fmat", {createFmat, scriptEdit, scriptPrint});
}

}  // namespace zyl
