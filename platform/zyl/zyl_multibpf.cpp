// The fmat's functions: their record words, the point added to one function and mirrored in the
// others, and the script class that makes, changes and prints them.
//
// A point added to function f at time t goes in after f's points of a time up to t; the new row gives
// every other function a point too, at the same time held between that function's neighbours in the
// row (so its times stay in order) and with the value of its line at that time (held beyond its first
// and last point): the other functions keep their shape. A function without a point takes the added
// point itself.
#include "zyl_multibpf.h"

#include "qor_internal.h"
#include "zyl_point_words.h"
#include "zyl.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zyl {
namespace {

// --- The functions of a matrix ----------------------------------------------------------------

int functionCount(const SignalData& d)
{
    return d.columns() / 2;
}

bool isFunction(const SignalData& d, int f)
{
    return f >= 0 && f < functionCount(d);
}

int timeColumn(int f)
{
    return 2 * f;
}

int valueColumn(int f)
{
    return 2 * f + 1;
}

// The time function g gets at a new row for the added time t, and its value there, from the rows
// before and after it (null at an end), each a row of values one a column.
void mirroredPoint(const float* previous, const float* next, int g, float t, float addedValue, float& time,
                   float& value)
{
    const bool hasPrevious = previous != nullptr, hasNext = next != nullptr;
    const float pt = hasPrevious ? previous[timeColumn(g)] : 0.0f;
    const float pv = hasPrevious ? previous[valueColumn(g)] : 0.0f;
    const float nt = hasNext ? next[timeColumn(g)] : 0.0f;
    const float nv = hasNext ? next[valueColumn(g)] : 0.0f;

    time = t;
    if (hasPrevious && time < pt)
        time = pt;
    if (hasNext && time > nt)
        time = nt;

    if (hasPrevious && hasNext && nt > pt)
        value = toFloat(pv + double(nv - pv) * (double(time) - pt) / (double(nt) - pt));
    else if (hasPrevious)
        value = pv;
    else if (hasNext)
        value = nv;
    else
        value = addedValue;
    if (!std::isfinite(value) && (hasPrevious || hasNext))
        value = hasPrevious ? pv : nv;
}

// The new row of a point added to function f between the rows before and after it.
std::vector<float> newRow(int columns, const float* previous, const float* next, int f, float t, float value)
{
    std::vector<float> row(size_t(columns), 0.0f);
    for (int g = 0; g < columns / 2; ++g)
        if (g != f)
            mirroredPoint(previous, next, g, t, value, row[size_t(timeColumn(g))], row[size_t(valueColumn(g))]);
    row[size_t(timeColumn(f))] = t;
    row[size_t(valueColumn(f))] = value;
    return row;
}

// Adds a point to function f; its row, -1 for a time that is not a number or no room left.
int insertPoint(SignalData& d, int f, double time, double value)
{
    if (!isFunction(d, f) || std::isnan(time))
        return -1;
    const float t = toFloat(time);
    const int n = d.rows();
    int at = n;
    for (int i = 0; i < n; ++i)
        if (d.get(timeColumn(f), i) > t) {
            at = i;
            break;
        }

    const auto row = newRow(d.columns(), at > 0 ? d.row(at - 1) : nullptr, at < n ? d.row(at) : nullptr, f, t,
                            toFloat(value));
    std::string ignored;
    return d.insertRow(at, row, ignored) ? at : -1;
}

bool inTimeOrder(const SignalData& d, int f)
{
    for (int i = 1; i < d.rows(); ++i)
        if (!(d.get(timeColumn(f), i - 1) <= d.get(timeColumn(f), i)))
            return false;
    return true;
}

// Inside the bracket, a point added to a function in time order is held where insertPoint would put
// it, its row made from its neighbours then; false when it cannot (the caller inserts at once).
bool holdPoint(void* object, int f, double time, double value, int& index)
{
    HeldRows* held = signalHeldRows(object);
    SignalData* d = held ? signalStoredData(object) : nullptr;
    if (!d || !isFunction(*d, f) || std::isnan(time) || held->unordered == f
        || (held->places.isActive() && held->function != f))
        return false;
    const int n = d->rows(), columns = d->columns();
    if (!held->places.isActive()) {
        if (!inTimeOrder(*d, f)) {
            held->unordered = f;
            return false;
        }
        held->places.start(n);
        held->function = f;
    }
    if ((held->places.size() + 1) * columns > INT_MAX)
        return false;

    const float t = toFloat(time);
    int low = 0, high = n;  // the first row of a later time
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (d->get(timeColumn(f), mid) > t)
            high = mid;
        else
            low = mid + 1;
    }
    const long long at = held->places.hold(low, t, [&](long long id) {
        return held->values[size_t(id) * size_t(columns) + size_t(timeColumn(f))];
    });
    auto rowOf = [&](HeldInsertions::Ref ref) {
        return ref.held ? held->values.data() + size_t(ref.index) * size_t(columns) : d->row(int(ref.index));
    };
    HeldInsertions::Ref previous{}, next{};
    const float* before = held->places.previous(at, previous) ? rowOf(previous) : nullptr;
    const float* after = held->places.next(at, next) ? rowOf(next) : nullptr;
    const auto row = newRow(columns, before, after, f, t, toFloat(value));
    held->values.insert(held->values.end(), row.begin(), row.end());
    index = int(at);
    signalRecordChanged(object, at + 1 == held->places.size() ? qor_s_append : qor_s_add);
    return true;
}

bool removeRows(SignalData& d, long long index, long long count)
{
    if (index < 0 || index >= d.rows() || count < 1)
        return false;
    d.deleteRows(int(index), int(std::min<long long>(d.rows() - 1, index + count - 1)));
    return true;
}

// --- Locking ----------------------------------------------------------------------------------

// A write through a record: inside the records' bracket, so that its change is told once the
// outermost bracket has released the lock, never under it.
template <typename Write>
void writeThroughRecord(void* object, Write&& write)
{
    signalRecordLock(object, nullptr, 0);
    if (SignalData* d = signalDataOf(object))
        if (t_symbol* change = write(*d))
            signalRecordChanged(object, change);
    signalRecordUnlock(object, nullptr);
}

// --- Record words -----------------------------------------------------------------------------

int getCountWord(void* object, void*)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    return d ? functionCount(*d) : 0;
}

int getSizeWord(void* object, void*)
{
    SignalData* d = signalDataOf(object);
    return d && functionCount(*d) > 0 ? d->rows() : 0;
}

void getPointWord(void* object, void*, int f, int index, double* time, double* value)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    if (!d || !isFunction(*d, f) || index < 0 || index >= d->rows())
        return;
    if (time)
        *time = d->get(timeColumn(f), index);
    if (value)
        *value = d->get(valueColumn(f), index);
}

int isVectorWord()
{
    return 1;
}

// A list added inside the bracket costs one pass.
int addPointWord(void* object, void*, int f, double time, double value)
{
    int index = -1;
    if (holdPoint(object, f, time, value, index))
        return index;
    writeThroughRecord(object, [&](SignalData& d) -> t_symbol* {
        const int before = d.rows();
        index = insertPoint(d, f, time, value);
        if (index < 0)
            return nullptr;
        return index == before ? qor_s_append : qor_s_add;
    });
    return index;
}

// A point written in place is told with its row.
void setPointWord(void* object, void*, int f, int index, double time, double value)
{
    signalRecordLock(object, nullptr, 0);
    SignalData* d = signalDataOf(object);
    if (d && isFunction(*d, f) && index >= 0 && index < d->rows()) {
        d->put(timeColumn(f), index, toFloat(time));
        d->put(valueColumn(f), index, toFloat(value));
        signalRecordChanged(object, qor_s_other, index, index);
    }
    signalRecordUnlock(object, nullptr);
}

// A list removed from the highest row down inside the bracket costs one pass.
void removePointsWord(void* object, void*, int index, int count)
{
    if (signalHoldRowRemoval(object, index, count))
        return;
    writeThroughRecord(object, [&](SignalData& d) { return removeRows(d, index, count) ? qor_s_remove : nullptr; });
}

// A walk's handle is the row plus one, so that no point has the null handle.
void* getNextPointWord(void* object, void* client, int f, void* handle, double* time, double* value)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    const uintptr_t row = reinterpret_cast<uintptr_t>(handle);
    if (!d || !isFunction(*d, f) || row >= uintptr_t(d->rows()))
        return nullptr;
    getPointWord(object, client, f, int(row), time, value);
    return reinterpret_cast<void*>(row + 1);
}

void* getFirstPointWord(void* object, void* client, int f, double* time, double* value)
{
    return getNextPointWord(object, client, f, nullptr, time, value);
}


struct MultibpfRecord {
    qor_gui_interface_header header;
    int (*getCount)(void*, void*);
    PointWords points;
    void (*getBpfObject)(void*, void*, int, void**, void**, char**);
    const char* (*getBpfName)(void*, void*, int);
    void (*getMinMax)(void*, void*, int, double*, double*);
};
static_assert(offsetof(MultibpfRecord, points) == 88, "multibpf record layout");
static_assert(offsetof(MultibpfRecord, getMinMax) == 168, "multibpf record layout");

void fillPointWords(qor_gui_interface_header& header, PointWords& words, const char* name)
{
    qor_gui_interface_header_init(&header, name);
    header.lock = signalRecordLock;
    header.unlock = signalRecordUnlock;
    words = {getSizeWord,     getPointWord,     isVectorWord,      addPointWord,
             setPointWord,    removePointsWord, getFirstPointWord, getNextPointWord};
}

// One function as a break-point function: the matrix itself through its "bpf" record, the function
// chosen by the editor's data onset. Its words are those of the "multibpf" record.
BpfRecord& functionRecord()
{
    static BpfRecord record = [] {
        BpfRecord r{};
        fillPointWords(r.header, r.points, "bpf");
        return r;
    }();
    return record;
}

// The name arrives pointing at the caller's buffer of 256 bytes.
void getBpfObjectWord(void* object, void*, int f, void** functionObject, void** record, char** name)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    if (!d || !isFunction(*d, f))
        return;
    if (functionObject)
        *functionObject = object;
    if (record)
        *record = &functionRecord();
    if (name && *name) {
        std::strncpy(*name, d->name(valueColumn(f)).c_str(), 255);
        (*name)[255] = '\0';
    }
}

const char* getBpfNameWord(void* object, void*, int f)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    return d && isFunction(*d, f) ? d->name(valueColumn(f)).c_str() : nullptr;
}

// The finite range of one function's values, of all of them for -1; untouched without one.
void getMinMaxWord(void* object, void*, int f, double* min, double* max)
{
    const ObjectLock lock(object);
    SignalData* d = signalDataOf(object);
    if (!d || !min || !max || (f != -1 && !isFunction(*d, f)))
        return;
    bool found = false;
    double low = 0.0, high = 0.0;
    for (int g = f == -1 ? 0 : f; g < (f == -1 ? functionCount(*d) : f + 1); ++g) {
        double mn, mx;
        if (!d->minMax(valueColumn(g), 0, d->rows() - 1, mn, mx))
            continue;
        low = found ? std::min(low, mn) : mn;
        high = found ? std::max(high, mx) : mx;
        found = true;
    }
    if (found) {
        *min = low;
        *max = high;
    }
}

MultibpfRecord& multibpfRecord()
{
    static MultibpfRecord record = [] {
        MultibpfRecord r{};
        fillPointWords(r.header, r.points, "multibpf");
        r.getCount = getCountWord;
        r.getBpfObject = getBpfObjectWord;
        r.getBpfName = getBpfNameWord;
        r.getMinMax = getMinMaxWord;
        return r;
    }();
    return record;
}

// --- Script -----------------------------------------------------------------------------------

ZylScriptOps commonOps;
constexpr long maxFunctions = (1 << 20) / 2;

bool isNumber(const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

// Reads TIME VALUE pairs (a time a number, never NaN) from argv[from] on.
bool readPairs(long argc, t_atom* argv, long from, std::vector<double>& out, std::string& error,
               const std::string& usage)
{
    if ((argc - from) % 2 != 0) {
        error = usage;
        return false;
    }
    for (long i = from; i < argc; i += 2) {
        double t, v;
        if (!isNumber(argv[i]) || !readValue(argv[i + 1], v)) {
            error = usage;
            return false;
        }
        t = atom_getfloat(&argv[i]);
        if (!std::isfinite(toFloat(t))) {
            error = "multibpf: a time must be a number";
            return false;
        }
        out.push_back(t);
        out.push_back(v);
    }
    return true;
}

std::string nameText(const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : scriptNumberText(atom_getfloat(&a));
}

// multibpf [FUNCTIONS [names NAME…] [TIME VALUE…]…]: each point a row of one time and value pair a
// function, kept in the order given.
t_object* createMultibpf(long argc, t_atom* argv, std::string& error)
{
    long functions = 0;
    if (argc > 0) {
        if (argv[0].a_type != A_LONG || argv[0].a_w.w_long < 0 || argv[0].a_w.w_long > maxFunctions) {
            error = "multibpf takes a function count from 0 to " + std::to_string(maxFunctions);
            return nullptr;
        }
        functions = long(argv[0].a_w.w_long);
    }
    long i = argc > 0 ? 1 : 0;
    std::vector<std::string> names;
    for (long f = 0; f < functions; ++f)
        names.push_back(std::to_string(f));
    if (i < argc && argv[i].a_type == A_SYM && std::string(argv[i].a_w.w_sym->s_name) == "names") {
        if (argc - i - 1 < functions) {
            error = "multibpf: names takes one name a function";
            return nullptr;
        }
        for (long f = 0; f < functions; ++f)
            names[size_t(f)] = nameText(argv[i + 1 + f]);
        i += 1 + functions;
    }
    std::vector<double> pairs;
    const std::string usage = "multibpf takes a time and a value a function for each point";
    if (!readPairs(argc, argv, i, pairs, error, usage))
        return nullptr;
    if (functions == 0 ? !pairs.empty() : pairs.size() % size_t(2 * functions) != 0) {
        error = usage;
        return nullptr;
    }

    t_atom columns;
    atom_setlong(&columns, 2 * functions);
    qor_object* object = qor_object_create_checked(fmat_class, 1, &columns, error);
    if (!object)
        return nullptr;
    SignalData& d = *signalDataOf(object);
    for (size_t row = 0; functions > 0 && row < pairs.size() / size_t(2 * functions); ++row) {
        std::vector<float> values(size_t(2 * functions));
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = toFloat(pairs[row * values.size() + k]);
        if (!d.insertRow(d.rows(), values, error)) {
            qor_object_destroy(object);
            return nullptr;
        }
    }
    for (long f = 0; f < functions; ++f)
        d.setName(valueColumn(int(f)), names[size_t(f)]);
    return reinterpret_cast<t_object*>(object);
}

bool readFunction(SignalData& d, long argc, t_atom* argv, int& f, std::string& error)
{
    if (argc < 1 || argv[0].a_type != A_LONG) {
        error = "multibpf: the function index comes first";
        return false;
    }
    if (argv[0].a_w.w_long < 0 || argv[0].a_w.w_long >= functionCount(d)) {
        error = "multibpf: no function " + std::to_string(argv[0].a_w.w_long);
        return false;
    }
    f = int(argv[0].a_w.w_long);
    return true;
}

// add FUNCTION TIME VALUE [TIME VALUE]…: adds points, mirrored in the other functions ("append" when
// all went after the last row, else "add"). set FUNCTION INDEX TIME VALUE […]: moves points of one
// function, not re-sorted ("other" with the rows set). remove INDEX [COUNT]: removes COUNT rows (1)
// from INDEX on, in every function ("remove"). names NAME…: the functions' names ("other"). Wrong
// arguments change nothing.
bool scriptEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    SignalData* d = signalDataOf(object);
    const std::string name = op ? op : "";
    if (!d || (name != "add" && name != "set" && name != "remove" && name != "names"))
        return commonOps.edit(target, op, argc, argv, error);

    t_symbol* change = nullptr;
    long first = 1, last = 0; // the rows set, when points were
    {
        const ObjectLock lock(object);
        int f = 0;
        if (name == "add") {
            std::vector<double> pairs;
            if (!readFunction(*d, argc, argv, f, error)
                || !readPairs(argc, argv, 1, pairs, error, "add takes a function and time and value pairs"))
                return false;
            if (pairs.empty()) {
                error = "add takes a function and time and value pairs";
                return false;
            }
            bool appended = true;
            for (size_t k = 0; k < pairs.size(); k += 2) {
                const int before = d->rows();
                const int at = insertPoint(*d, f, pairs[k], pairs[k + 1]);
                appended = appended && at == before;
            }
            change = appended ? qor_s_append : qor_s_add;
        } else if (name == "set") {
            if (!readFunction(*d, argc, argv, f, error))
                return false;
            if (argc < 4 || (argc - 1) % 3 != 0) {
                error = "set takes a function and index, time and value triples";
                return false;
            }
            for (long i = 1; i < argc; i += 3) {
                double v;
                if (argv[i].a_type != A_LONG || !isNumber(argv[i + 1]) || !readValue(argv[i + 2], v)) {
                    error = "set takes a function and index, time and value triples";
                    return false;
                }
                if (!std::isfinite(toFloat(atom_getfloat(&argv[i + 1])))) {
                    error = "multibpf: a time must be a number";
                    return false;
                }
                if (argv[i].a_w.w_long < 0 || argv[i].a_w.w_long >= d->rows()) {
                    error = "set: no point " + std::to_string(argv[i].a_w.w_long);
                    return false;
                }
            }
            for (long i = 1; i < argc; i += 3) {
                double v = 0.0;
                readValue(argv[i + 2], v);
                const int row = int(argv[i].a_w.w_long);
                d->put(timeColumn(f), row, toFloat(atom_getfloat(&argv[i + 1])));
                d->put(valueColumn(f), row, toFloat(v));
                first = first <= last ? std::min(first, long(row)) : row;
                last = std::max(last, long(row));
            }
            change = qor_s_other;
        } else if (name == "remove") {
            if (argc < 1 || argc > 2 || argv[0].a_type != A_LONG || (argc == 2 && argv[1].a_type != A_LONG)) {
                error = "remove takes an index and a count";
                return false;
            }
            if (!removeRows(*d, argv[0].a_w.w_long, argc == 2 ? argv[1].a_w.w_long : 1)) {
                error = "remove: no point " + std::to_string(argv[0].a_w.w_long);
                return false;
            }
            change = qor_s_remove;
        } else {
            for (long k = 0; k < argc && k < functionCount(*d); ++k)
                d->setName(valueColumn(int(k)), nameText(argv[k]));
            change = qor_s_other;
        }
    }
    if (first <= last)
        qor_object_notify_rows(object, first, last);
    else
        qor_object_notify(object, change);
    return true;
}

// "multibpf functions F points N", "function F NAME" for each function, then "point I T0 V0 T1 V1…"
// for each row.
std::vector<std::string> scriptPrint(t_object* target)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    SignalData* d = signalDataOf(object);
    if (!d)
        return commonOps.print(target);

    const ObjectLock lock(object);
    const int functions = functionCount(*d);
    const int points = functions > 0 ? d->rows() : 0;
    std::vector<std::string> lines{"multibpf functions " + std::to_string(functions) + " points "
                                   + std::to_string(points)};
    for (int f = 0; f < functions; ++f)
        lines.push_back("function " + std::to_string(f) + " " + d->name(valueColumn(f)));
    for (int row = 0; row < points; ++row) {
        std::string line = "point " + std::to_string(row);
        for (int c = 0; c < 2 * functions; ++c)
            line += " " + scriptNumberText(d->get(c, row));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void initMultibpf(const ZylScriptOps& common)
{
    commonOps = common;
    qor_class_gui_interface_register(fmat_class, &multibpfRecord(), "multibpf", "multibpf");
    zyl_script_register_class("multibpf", {createMultibpf, scriptEdit, scriptPrint});
}

}  // namespace zyl
