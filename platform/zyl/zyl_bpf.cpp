// The break-point function class: points (a time and a value, in time order), each with the two
// control points that a spline view shapes its segments with, published through the "bpf" and the
// "spline" records and changed by script operations.
//
// Every record word takes the object's lock itself, so a word called without the caller's bracket
// still sees and leaves a consistent function. Listeners hear of changes after the lock is released:
// a change made inside a bracket opened through the record's lock word is told when the outermost
// bracket closes, once, named after what changed.
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_held_insertions.h"
#include "zyl_pending_removals.h"
#include "zyl_point_words.h"
#include "zyl_record_bracket.h"
#include "zyl_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zyl {
namespace {

struct Point {
    double time, value;
};

// Kept apart from the points, so that reading a long function reads only what it needs.
struct Controls {
    // The first control shapes the segment towards the next point, the second the one from the
    // previous point.
    double firstTime, firstValue, secondTime, secondValue;
    // Added by the operation under way, its controls still to be placed among its final neighbours.
    bool fresh;
};

struct BpfData {
    std::vector<Point> points;
    std::vector<Controls> controls;  // one per point
    RecordBracket bracket;
    // Removals through the record inside the bracket, applied when it closes or the points are read
    // or written otherwise (always by the bracket's holder, under the lock).
    PendingRemovals removals;
    // Points added through the record inside the bracket to a function in time order, merged likewise;
    // the held ones' points and controls by id. `unordered`: found out of order in this bracket.
    HeldInsertions insertions;
    std::vector<Point> heldPoints;
    std::vector<Controls> heldControls;
    bool unordered = false;
};

// Applies the held removals and merges the held points: the function as the record calls made it.
void applyHeld(BpfData& data)
{
    if (!data.removals.empty()) {
        data.removals.applyTo(data.points);
        data.removals.applyTo(data.controls);
        data.removals.clear();
    }
    if (!data.insertions.isActive())
        return;
    data.points.resize(size_t(data.insertions.size()));
    data.controls.resize(size_t(data.insertions.size()));
    data.insertions.merge(
        [&](long long from, long long count, long long to) {
            std::move_backward(data.points.begin() + from, data.points.begin() + from + count,
                               data.points.begin() + to + count);
            std::move_backward(data.controls.begin() + from, data.controls.begin() + from + count,
                               data.controls.begin() + to + count);
        },
        [&](long long id, long long to) {
            data.points[size_t(to)] = data.heldPoints[size_t(id)];
            data.controls[size_t(to)] = data.heldControls[size_t(id)];
        });
    data.heldPoints.clear();
    data.heldControls.clear();
}

// The number of points, with the held removals and additions.
long long pointCount(const BpfData& data)
{
    if (data.insertions.isActive())
        return data.insertions.size();
    return (long long)data.points.size() - data.removals.count();
}

BpfData& dataOf(qor_object* object)
{
    return *static_cast<BpfData*>(impl(object)->data);
}

// --- Points -------------------------------------------------------------------------------------

// A third of the way towards each neighbour; at an end, mirrored from the other side; a lone point
// (or neighbours on top of it) gets controls a third of a time unit away, so that a point and its
// controls never coincide.
void placeControls(const Point& p, const Point* previous, const Point* next, Controls& c)
{
    auto towards = [&p](const Point* n, double& t, double& v) {
        t = p.time + (n->time - p.time) / 3.0;
        v = p.value + (n->value - p.value) / 3.0;
    };
    if (next)
        towards(next, c.firstTime, c.firstValue);
    if (previous)
        towards(previous, c.secondTime, c.secondValue);
    if (!next && previous) {
        c.firstTime = 2.0 * p.time - c.secondTime;
        c.firstValue = 2.0 * p.value - c.secondValue;
    }
    if (!previous && next) {
        c.secondTime = 2.0 * p.time - c.firstTime;
        c.secondValue = 2.0 * p.value - c.firstValue;
    }
    const bool firstOnPoint = !next || (c.firstTime == p.time && c.firstValue == p.value);
    const bool secondOnPoint = !previous || (c.secondTime == p.time && c.secondValue == p.value);
    if ((firstOnPoint && secondOnPoint) || !std::isfinite(c.firstTime) || !std::isfinite(c.secondTime)) {
        c.firstTime = p.time + 1.0 / 3.0;
        c.firstValue = p.value;
        c.secondTime = p.time - 1.0 / 3.0;
        c.secondValue = p.value;
    }
    c.fresh = false;
}

void placeControls(BpfData& data, size_t i)
{
    const auto& points = data.points;
    placeControls(points[i], i > 0 ? &points[i - 1] : nullptr, i + 1 < points.size() ? &points[i + 1] : nullptr,
                  data.controls[i]);
}

// The point, or a held one, that index i of the function names, and its controls.
const Point& pointAt(const BpfData& data, HeldInsertions::Ref ref)
{
    return ref.held ? data.heldPoints[size_t(ref.index)] : data.points[size_t(ref.index)];
}

Controls& controlsAt(BpfData& data, long long i)
{
    if (!data.insertions.isActive())
        return data.controls[size_t(i)];
    const auto ref = data.insertions.at(i);
    return ref.held ? data.heldControls[size_t(ref.index)] : data.controls[size_t(ref.index)];
}

bool inTimeOrder(const std::vector<Point>& points)
{
    for (size_t i = 1; i < points.size(); ++i)
        if (!(points[i - 1].time <= points[i].time))
            return false;
    return true;
}

// Inside the bracket, holds a point added to a function in time order where an insertion would put
// it, its controls placed among its neighbours then, as insertPoint and placeControls do; false when
// it cannot (the caller inserts at once).
bool holdPoint(BpfData& data, double time, double value, int& index, Change& change)
{
    if (!data.bracket.isHeldByThisThread() || std::isnan(time) || !data.removals.empty() || data.unordered)
        return false;
    if (!data.insertions.isActive()) {
        if (!inTimeOrder(data.points)) {
            data.unordered = true;
            return false;
        }
        data.insertions.start((long long)data.points.size());
    }
    if (data.insertions.size() >= INT32_MAX)
        return false;
    const auto& points = data.points;
    const long long slot = std::upper_bound(points.begin(), points.end(), time,
                                            [](double t, const Point& p) { return t < p.time; })
                           - points.begin();
    const long long i = data.insertions.hold(slot, time, [&](long long id) { return data.heldPoints[size_t(id)].time; });
    data.heldPoints.push_back(Point{time, value});
    data.heldControls.push_back(Controls{time, value, time, value, true});
    HeldInsertions::Ref previous{}, next{};
    const bool hasPrevious = data.insertions.previous(i, previous), hasNext = data.insertions.next(i, next);
    placeControls(data.heldPoints.back(), hasPrevious ? &pointAt(data, previous) : nullptr,
                  hasNext ? &pointAt(data, next) : nullptr, data.heldControls.back());
    index = int(i);
    change = i + 1 == data.insertions.size() ? Change::append : Change::add;
    return true;
}

// Inserts after the points of equal time, with its controls still to be placed; answers the index,
// -1 for a time that is not a number.
int insertPoint(BpfData& data, double time, double value, Change& change)
{
    if (std::isnan(time))
        return -1;
    auto& points = data.points;
    auto at = std::upper_bound(points.begin(), points.end(), time,
                               [](double t, const Point& p) { return t < p.time; });
    const size_t index = size_t(at - points.begin());
    points.insert(at, Point{time, value});
    data.controls.insert(data.controls.begin() + long(index), Controls{time, value, time, value, true});
    change = index + 1 == points.size() ? Change::append : Change::add;
    return int(index);
}

// The controls of the points just added, once all of an operation's points are in.
void placeFreshControls(BpfData& data)
{
    for (size_t i = 0; i < data.points.size(); ++i)
        if (data.controls[i].fresh)
            placeControls(data, i);
}

// Moves a point; its controls move along. The function is not re-sorted: whoever moves a point past
// its neighbours breaks the time order knowingly.
void movePoint(BpfData& data, size_t index, double time, double value)
{
    Point& p = data.points[index];
    Controls& c = data.controls[index];
    const double dt = time - p.time, dv = value - p.value;
    p.time = time;
    p.value = value;
    if (std::isfinite(dt) && std::isfinite(dv)) {
        c.firstTime += dt;
        c.firstValue += dv;
        c.secondTime += dt;
        c.secondValue += dv;
    } else {
        placeControls(data, index);
    }
}

bool removeRange(BpfData& data, long index, long count)
{
    const long size = long(data.points.size());
    if (index < 0 || index >= size || count <= 0)
        return false;
    const long end = std::min(size, index + std::min(count, size));
    data.points.erase(data.points.begin() + index, data.points.begin() + end);
    data.controls.erase(data.controls.begin() + index, data.controls.begin() + end);
    return true;
}

// --- Locking and telling ------------------------------------------------------------------------

template <typename Write>
void writeAndTell(qor_object* object, Write&& write)
{
    BpfData& data = dataOf(object);
    zyl::writeAndTell(object, &data.bracket, [&](Change& change) {
        applyHeld(data);
        write(data, change);
    });
}

template <typename Read>
void read(qor_object* object, Read&& reader)
{
    BpfData& data = dataOf(object);
    const WordLock lock(object, &data.bracket);
    applyHeld(data);
    reader(data);
}

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

// --- The record ---------------------------------------------------------------------------------

// Only the one function of a bpf object answers; any other onset names no function.
bool isOwnFunction(int onset)
{
    return onset == 0;
}

void bpfLock(void* object, void*, int flag)
{
    dataOf(asQor(object)).bracket.enter(asQor(object), flag);
}

void bpfUnlock(void* object, void*)
{
    BpfData& data = dataOf(asQor(object));
    if (data.bracket.isHeldByThisThread()) {
        applyHeld(data);
        data.unordered = false;
    }
    data.bracket.leave(asQor(object));
}

// Counts the held removals and additions without applying them: asking between them stays cheap.
int bpfGetSize(void* object, void*)
{
    BpfData& data = dataOf(asQor(object));
    const WordLock lock(asQor(object), &data.bracket);
    return int(std::min<long long>(pointCount(data), INT32_MAX));
}

void bpfGetPoint(void* object, void*, int onset, int index, double* time, double* value)
{
    read(asQor(object), [&](BpfData& data) {
        if (!isOwnFunction(onset) || index < 0 || size_t(index) >= data.points.size())
            return;
        if (time)
            *time = data.points[size_t(index)].time;
        if (value)
            *value = data.points[size_t(index)].value;
    });
}

int bpfIsVector()
{
    return 1;
}

int bpfAddPoint(void* object, void*, int onset, double time, double value)
{
    int index = -1;
    if (!isOwnFunction(onset))
        return index;
    BpfData& data = dataOf(asQor(object));
    zyl::writeAndTell(asQor(object), &data.bracket, [&](Change& change) {
        if (holdPoint(data, time, value, index, change))
            return;
        applyHeld(data);
        index = insertPoint(data, time, value, change);
        if (index >= 0)
            placeControls(data, size_t(index));
    });
    return index;
}

void bpfSetPoint(void* object, void*, int onset, int index, double time, double value)
{
    if (!isOwnFunction(onset))
        return;
    writeAndTell(asQor(object), [&](BpfData& data, Change& change) {
        if (index < 0 || size_t(index) >= data.points.size())
            return;
        movePoint(data, size_t(index), time, value);
        change = Change::other;
    });
}

// Inside the bracket, a removal below every one held is held too: a list removed from the highest
// index down costs one pass.
void bpfRemovePoints(void* object, void*, int index, int count)
{
    BpfData& data = dataOf(asQor(object));
    zyl::writeAndTell(asQor(object), &data.bracket, [&](Change& change) {
        if (data.bracket.isHeldByThisThread() && !data.insertions.isActive()
            && data.removals.hold(index, count, (long long)data.points.size())) {
            change = Change::remove;
            return;
        }
        applyHeld(data);
        if (removeRange(data, index, count))
            change = Change::remove;
    });
}

// A walk's handle is the point's index plus one, so that no point has the null handle; it stays
// valid for as long as the function keeps that many points.
void* handleOf(size_t index)
{
    return reinterpret_cast<void*>(uintptr_t(index) + 1);
}

void* bpfGetFirstPoint(void* object, void* client, int onset, double* time, double* value)
{
    void* handle = nullptr;
    read(asQor(object), [&](BpfData& data) {
        if (isOwnFunction(onset) && !data.points.empty()) {
            bpfGetPoint(object, client, onset, 0, time, value);
            handle = handleOf(0);
        }
    });
    return handle;
}

void* bpfGetNextPoint(void* object, void* client, int onset, void* handle, double* time, double* value)
{
    void* next = nullptr;
    read(asQor(object), [&](BpfData& data) {
        const uintptr_t h = reinterpret_cast<uintptr_t>(handle);
        if (!isOwnFunction(onset) || h == 0 || h >= data.points.size())
            return;
        bpfGetPoint(object, client, onset, int(h), time, value);
        next = handleOf(h);
    });
    return next;
}

BpfRecord& bpfRecord()
{
    static BpfRecord record = [] {
        BpfRecord r{};
        qor_gui_interface_header_init(&r.header, "bpf");
        r.header.lock = bpfLock;
        r.header.unlock = bpfUnlock;
        r.points = {bpfGetSize,  bpfGetPoint,     bpfIsVector,      bpfAddPoint,
                    bpfSetPoint, bpfRemovePoints, bpfGetFirstPoint, bpfGetNextPoint};
        return r;
    }();
    return record;
}

// --- The spline record: the same points, with their control points -----------------------------

// Which control point a word reads or writes.
enum class Control { first, second };

void readControl(void* object, int onset, int index, Control which, double* time, double* value)
{
    read(asQor(object), [&](BpfData& data) {
        if (!isOwnFunction(onset) || index < 0 || size_t(index) >= data.points.size())
            return;
        const Controls& c = data.controls[size_t(index)];
        if (time)
            *time = which == Control::first ? c.firstTime : c.secondTime;
        if (value)
            *value = which == Control::first ? c.firstValue : c.secondValue;
    });
}

void writeControl(void* object, int onset, int index, Control which, double time, double value)
{
    if (!isOwnFunction(onset))
        return;
    // A spline view places the controls of each point it adds: held points keep theirs held.
    BpfData& data = dataOf(asQor(object));
    zyl::writeAndTell(asQor(object), &data.bracket, [&](Change& change) {
        if (!data.insertions.isActive())
            applyHeld(data);
        if (index < 0 || index >= pointCount(data))
            return;
        Controls& c = controlsAt(data, index);
        (which == Control::first ? c.firstTime : c.secondTime) = time;
        (which == Control::first ? c.firstValue : c.secondValue) = value;
        change = Change::other;
    });
}

void splineGetFirstControlPoint(void* object, void*, int onset, int index, double* time, double* value)
{
    readControl(object, onset, index, Control::first, time, value);
}

void splineGetSecondControlPoint(void* object, void*, int onset, int index, double* time, double* value)
{
    readControl(object, onset, index, Control::second, time, value);
}

void splineSetFirstControlPoint(void* object, void*, int onset, int index, double time, double value)
{
    writeControl(object, onset, index, Control::first, time, value);
}

void splineSetSecondControlPoint(void* object, void*, int onset, int index, double time, double value)
{
    writeControl(object, onset, index, Control::second, time, value);
}

// A spline view places the controls itself: moving a point through this record leaves them.
void splineSetPoint(void* object, void*, int onset, int index, double time, double value)
{
    if (!isOwnFunction(onset))
        return;
    writeAndTell(asQor(object), [&](BpfData& data, Change& change) {
        if (index < 0 || size_t(index) >= data.points.size())
            return;
        data.points[size_t(index)] = Point{time, value};
        change = Change::other;
    });
}

struct SplineRecord {
    qor_gui_interface_header header;
    int (*getSize)(void*, void*);
    void (*getPoint)(void*, void*, int, int, double*, double*);
    void (*getFirstControlPoint)(void*, void*, int, int, double*, double*);
    void (*getSecondControlPoint)(void*, void*, int, int, double*, double*);
    int (*addPoint)(void*, void*, int, double, double);
    void (*setPoint)(void*, void*, int, int, double, double);
    void (*setFirstControlPoint)(void*, void*, int, int, double, double);
    void (*setSecondControlPoint)(void*, void*, int, int, double, double);
    void (*removePoints)(void*, void*, int, int);
};

static_assert(offsetof(SplineRecord, getSize) == 80, "spline record layout");
static_assert(offsetof(SplineRecord, getFirstControlPoint) == 96, "spline record layout");
static_assert(offsetof(SplineRecord, addPoint) == 112, "spline record layout");
static_assert(offsetof(SplineRecord, setFirstControlPoint) == 128, "spline record layout");
static_assert(offsetof(SplineRecord, removePoints) == 144, "spline record layout");

SplineRecord& splineRecord()
{
    static SplineRecord record = [] {
        SplineRecord r{};
        qor_gui_interface_header_init(&r.header, "spline");
        r.header.lock = bpfLock;
        r.header.unlock = bpfUnlock;
        r.getSize = bpfGetSize;
        r.getPoint = bpfGetPoint;
        r.getFirstControlPoint = splineGetFirstControlPoint;
        r.getSecondControlPoint = splineGetSecondControlPoint;
        r.addPoint = bpfAddPoint;
        r.setPoint = splineSetPoint;
        r.setFirstControlPoint = splineSetFirstControlPoint;
        r.setSecondControlPoint = splineSetSecondControlPoint;
        r.removePoints = bpfRemovePoints;
        return r;
    }();
    return record;
}

// --- Creation and script operations -------------------------------------------------------------

// Reads TIME VALUE pairs of numbers.
bool readPairs(long argc, t_atom* argv, std::vector<std::pair<double, double>>& pairs)
{
    if (argc % 2 != 0)
        return false;
    for (long i = 0; i < argc; ++i)
        if (argv[i].a_type != A_LONG && argv[i].a_type != A_FLOAT)
            return false;
    for (long i = 0; i < argc; i += 2)
        pairs.emplace_back(atom_getfloat(&argv[i]), atom_getfloat(&argv[i + 1]));
    return true;
}

bool isNumber(const t_atom& atom)
{
    return atom.a_type == A_LONG || atom.a_type == A_FLOAT;
}

// bpf [TIME VALUE]...: the points, put in time order.
bool initBpf(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    std::vector<std::pair<double, double>> pairs;
    if (!readPairs(argc, argv, pairs)) {
        error = "bpf takes time and value pairs";
        return false;
    }
    auto* data = new BpfData();
    for (const auto& p : pairs) {
        Change ignored;
        insertPoint(*data, p.first, p.second, ignored);
    }
    placeFreshControls(*data);
    qor_object_set_data(object, data);
    return true;
}

void freeBpf(qor_object* object)
{
    delete static_cast<BpfData*>(qor_object_get_data(object));
    qor_object_set_data(object, nullptr);
}

qor_object* asObject(t_object* object)
{
    return reinterpret_cast<qor_object*>(object);
}

// append TIME VALUE [TIME VALUE]...: adds points in time order ("append" when all went after the
// last point, else "add"). set INDEX TIME VALUE [...]: moves points ("other"). remove INDEX [COUNT]:
// removes COUNT points (1) from INDEX on ("remove"). replace [TIME VALUE]...: all points anew
// ("replace"). Wrong arguments change nothing.
bool scriptBpfEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    qor_object* object = asObject(target);
    const std::string name = op ? op : "";

    if (name == "append" || name == "replace") {
        std::vector<std::pair<double, double>> pairs;
        if (!readPairs(argc, argv, pairs) || (name == "append" && pairs.empty())) {
            error = name + " takes time and value pairs";
            return false;
        }
        for (const auto& p : pairs)
            if (!std::isfinite(p.first)) {
                error = name + ": a time must be a number";
                return false;
            }
        writeAndTell(object, [&](BpfData& data, Change& change) {
            if (name == "replace") {
                data.points.clear();
                data.controls.clear();
            }
            bool allAppended = true;
            for (const auto& p : pairs) {
                Change one;
                insertPoint(data, p.first, p.second, one);
                allAppended = allAppended && one == Change::append;
            }
            placeFreshControls(data);
            change = name == "replace" ? Change::replace : allAppended ? Change::append : Change::add;
        });
        return true;
    }

    if (name == "set") {
        if (argc == 0 || argc % 3 != 0) {
            error = "set takes index, time and value triples";
            return false;
        }
        for (long i = 0; i < argc; i += 3)
            if (argv[i].a_type != A_LONG || !isNumber(argv[i + 1]) || !isNumber(argv[i + 2])) {
                error = "set takes index, time and value triples";
                return false;
            } else if (!std::isfinite(atom_getfloat(&argv[i + 1]))) {
                error = "set: a time must be a number";
                return false;
            }
        writeAndTell(object, [&](BpfData& data, Change& change) {
            for (long i = 0; i < argc; i += 3)
                if (argv[i].a_w.w_long < 0 || size_t(argv[i].a_w.w_long) >= data.points.size()) {
                    error = "set: no point " + std::to_string(argv[i].a_w.w_long);
                    return;
                }
            for (long i = 0; i < argc; i += 3)
                movePoint(data, size_t(argv[i].a_w.w_long), atom_getfloat(&argv[i + 1]), atom_getfloat(&argv[i + 2]));
            change = Change::other;
        });
        return error.empty();
    }

    if (name == "remove") {
        if (argc < 1 || argc > 2 || argv[0].a_type != A_LONG || (argc == 2 && argv[1].a_type != A_LONG)) {
            error = "remove takes an index and a count";
            return false;
        }
        const long index = long(argv[0].a_w.w_long);
        const long count = argc == 2 ? long(argv[1].a_w.w_long) : 1;
        writeAndTell(object, [&](BpfData& data, Change& change) {
            if (count < 1 || !removeRange(data, index, count))
                error = "remove: no point " + std::to_string(index);
            else
                change = Change::remove;
        });
        return error.empty();
    }

    return commonScriptEdit(target, op, argc, argv, error);
}

// "bpf points N", then "point INDEX TIME VALUE" for each point.
std::vector<std::string> scriptBpfPrint(t_object* target)
{
    std::vector<std::string> lines;
    read(asObject(target), [&](BpfData& data) {
        lines.push_back("bpf points " + std::to_string(data.points.size()));
        for (size_t i = 0; i < data.points.size(); ++i)
            lines.push_back("point " + std::to_string(i) + " " + scriptNumberText(data.points[i].time) + " "
                            + scriptNumberText(data.points[i].value));
    });
    return lines;
}

t_object* scriptBpfCreate(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(bpf_class, argc, argv, error));
}

}  // namespace

bool bpfControlPoints(qor_object* object, int index, double controls[4])
{
    bool found = false;
    read(object, [&](BpfData& data) {
        if (index < 0 || size_t(index) >= data.points.size())
            return;
        const Controls& c = data.controls[size_t(index)];
        controls[0] = c.firstTime;
        controls[1] = c.firstValue;
        controls[2] = c.secondTime;
        controls[3] = c.secondValue;
        found = true;
    });
    return found;
}

qor_class* initBpfClass()
{
    QorClassMethods methods;
    methods.init = initBpf;
    methods.free = freeBpf;
    qor_class* cls = newClass("bpf", QOR_KIND_OBJECT, methods);
    qor_class_gui_interface_register(cls, &bpfRecord(), nullptr, nullptr);
    qor_class_gui_interface_register(cls, &splineRecord(), nullptr, nullptr);
    qor_class_gui_interface_set_default(cls, gensym("bpf"));
    zyl_script_register_class("bpf", {scriptBpfCreate, scriptBpfEdit, scriptBpfPrint});
    return cls;
}

}  // namespace zyl
