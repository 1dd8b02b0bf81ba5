// The script class "traces": makes fmat objects laid out as frames of traces (TracesFrames), or tracks
// of fmat frames read as event lists of traces, from listed values or a generator; prints them a frame
// or an event a line; edits them as any fmat or track.
#include "zyl_traces.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_frames.h"
#include "zyl_record_bracket.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zyl {
namespace {

ZylScriptOps commonOps;
constexpr double twoPi = 6.283185307179586;
constexpr long maxTraces = 1 << 16;

bool isNumber(const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

std::string wordOf(const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : "";
}

bool isKeyword(const t_atom& a)
{
    const std::string w = wordOf(a);
    return w == "timed" || w == "events" || w == "columns" || w == "frames" || w == "values" || w == "partials"
           || w == "ring";
}

// What the words before the data say: the traces, their columns, and whether frames carry times or are
// the events of a track (made as frames with times first).
struct Layout {
    long traces = 0;
    bool timed = false;
    bool events = false;
    double step = 1.0;
    std::vector<std::string> columns{"value", "color", "thickness"};

    int matrixColumns() const { return (timed ? 2 : 0) + int(traces) * int(columns.size()); }
};

bool readLayout(long argc, t_atom* argv, long& i, Layout& layout, std::string& error)
{
    if (argc < 1 || argv[0].a_type != A_LONG || argv[0].a_w.w_long < 1 || argv[0].a_w.w_long > maxTraces) {
        error = "traces takes a trace count from 1 to " + std::to_string(maxTraces);
        return false;
    }
    layout.traces = long(argv[0].a_w.w_long);
    i = 1;
    if (i < argc && (wordOf(argv[i]) == "timed" || wordOf(argv[i]) == "events")) {
        layout.events = wordOf(argv[i]) == "events";
        layout.timed = true;
        if (++i < argc && isNumber(argv[i]))
            layout.step = atom_getfloat(&argv[i++]);
        if (!(layout.step > 0.0) || !std::isfinite(layout.step)) {
            error = std::string("traces: ") + (layout.events ? "events take" : "timed takes") + " a duration above 0";
            return false;
        }
    }
    if (i < argc && wordOf(argv[i]) == "columns" && layout.events) {
        error = "traces: an event's traces are value, color and thickness";
        return false;
    }
    if (i < argc && wordOf(argv[i]) == "columns") {
        layout.columns.clear();
        for (++i; i < argc && argv[i].a_type == A_SYM && !isKeyword(argv[i]); ++i)
            layout.columns.push_back(wordOf(argv[i]));
        if (layout.columns.empty()) {
            error = "traces: columns takes the names of a trace's columns";
            return false;
        }
    }
    if (double(layout.matrixColumns()) > double(1 << 20)) {
        error = "traces: at most 1048576 columns in all";
        return false;
    }
    return true;
}

// Reads the values after "values", whole frames only, and appends them. An event gives one time, which
// becomes its frame's start and end.
bool appendValues(SignalData& d, const Layout& layout, long argc, t_atom* argv, long& i, std::string& error)
{
    std::vector<float> row;
    std::vector<std::vector<float>> rows;
    for (; i < argc; ++i) {
        double v;
        if (!readValue(argv[i], v))
            break;
        row.push_back(toFloat(v));
        if (layout.events && row.size() == 1)
            row.push_back(row[0]);
        if (row.size() == size_t(d.columns())) {
            rows.push_back(row);
            row.clear();
        }
    }
    if (!row.empty() || rows.empty()) {
        error = std::string("traces: values must fill whole ") + (layout.events ? "events" : "frames");
        return false;
    }
    for (const auto& r : rows)
        if (!d.insertRow(d.rows(), r, error))
            return false;
    return true;
}

bool appendFrames(SignalData& d, const Layout& layout, long long count, std::string& error)
{
    const int before = d.rows();
    t_atom words[2];
    atom_setsym(&words[0], gensym("size"));
    atom_setlong(&words[1], t_atom_long(before + count));
    if (before + count > INT_MAX || !d.applyWords(2, words, 0, error)) {
        if (error.empty())
            error = "traces: too many frames";
        return false;
    }
    if (layout.timed)
        for (int f = before; f < d.rows(); ++f) {
            d.put(0, f, toFloat(f * layout.step));
            d.put(1, f, toFloat((f + 1) * layout.step));
        }
    return true;
}

// Slowly moving partials, trace k around k + 1 (its id k). With an id column the traces move one place
// on at every period, so that only their ids join them across those frames.
void fillPartials(SignalData& d, double period)
{
    const TracesFrames t(d);
    const int value = t.columnNamed("value"), color = t.columnNamed("color");
    const int thickness = t.columnNamed("thickness"), id = t.columnNamed("id");
    const int n = t.traces();
    const long long framesPerTurn = std::max(1LL, static_cast<long long>(period));
    for (int f = 0; f < t.frames(); ++f)
        for (int p = 0; p < n; ++p) {
            const int k = id >= 0 ? int((p + f / framesPerTurn) % n) : p;
            const double phase = twoPi * f / period;
            const double fields[4] = {k + 1.0 + 0.3 * std::sin(phase + k), 0.5 + 0.5 * std::sin(phase / 3.0 + 2.0 * k),
                                      0.2 + 0.15 * std::cos(phase / 2.0 + k), double(k)};
            const int columns[4] = {value, color, thickness, id};
            for (int c = 0; c < 4; ++c)
                if (columns[c] >= 0)
                    d.put(t.matrixColumn(p, columns[c]), f, toFloat(fields[c]));
        }
}

bool readData(SignalData& d, const Layout& layout, long argc, t_atom* argv, long i, std::string& error)
{
    while (i < argc) {
        const std::string w = wordOf(argv[i++]);
        if (w == "values") {
            if (!appendValues(d, layout, argc, argv, i, error))
                return false;
        } else if (w == "frames") {
            if (i >= argc || argv[i].a_type != A_LONG || argv[i].a_w.w_long < 0) {
                error = "traces: frames takes a frame count";
                return false;
            }
            if (!appendFrames(d, layout, argv[i++].a_w.w_long, error))
                return false;
        } else if (w == "partials") {
            const double period = i < argc && isNumber(argv[i]) ? atom_getfloat(&argv[i++]) : 100.0;
            if (!(period > 0.0) || !std::isfinite(period)) {
                error = "traces: partials takes a period in frames";
                return false;
            }
            fillPartials(d, period);
        } else if (w == "ring" && !layout.events) {
            if (i >= argc || argv[i].a_type != A_LONG || argv[i].a_w.w_long < 0) {
                error = "traces: ring takes a frame";
                return false;
            }
            d.setRingOnset(int(std::min<t_atom_long>(argv[i++].a_w.w_long, INT_MAX)));
        } else {
            error = "traces: no word " + (w.empty() ? std::string("for a number") : w);
            return false;
        }
    }
    return true;
}

// A track of fmat frames, one an event: each frame's start its time, its traces the matrix's rows.
qor_object* eventsFrom(const SignalData& d, std::string& error)
{
    t_atom element;
    atom_setsym(&element, gensym("fmat"));
    qor_object* track = qor_object_create_checked(track_class, 1, &element, error);
    if (!track)
        return nullptr;
    const TracesFrames t(d);
    t_atom columns;
    atom_setlong(&columns, t.columns());
    for (int f = 0; f < t.frames(); ++f) {
        qor_object* matrix = qor_object_create_checked(fmat_class, 1, &columns, error);
        if (!matrix) {
            qor_object_destroy(track);
            return nullptr;
        }
        SignalData& m = *signalDataOf(matrix);
        for (int c = 0; c < t.columns(); ++c)
            m.setName(c, t.columnName(c));
        for (int j = 0; j < t.traces(); ++j) {
            std::vector<float> row;
            for (int c = 0; c < t.columns(); ++c)
                row.push_back(t.get(f, j, c));
            m.insertRow(m.rows(), row, error);
        }
        framesAddFrame(track, t.start(f), matrix);
    }
    return track;
}

// traces TRACES [timed [STEP] | events [STEP]] [columns NAME…]
//     [values V… | frames N | partials [PERIOD] | ring ONSET]…
t_object* createTraces(long argc, t_atom* argv, std::string& error)
{
    Layout layout;
    long i = 0;
    if (!readLayout(argc, argv, i, layout, error))
        return nullptr;
    t_atom columns;
    atom_setlong(&columns, layout.matrixColumns());
    qor_object* object = qor_object_create_checked(fmat_class, 1, &columns, error);
    if (!object)
        return nullptr;
    SignalData& d = *signalDataOf(object);
    const int first = layout.timed ? 2 : 0;
    if (layout.timed) {
        d.setName(0, "start");
        d.setName(1, "end");
    }
    for (int j = 0; j < layout.traces; ++j)
        for (size_t c = 0; c < layout.columns.size(); ++c)
            d.setName(first + j * int(layout.columns.size()) + int(c), layout.columns[c]);
    if (!readData(d, layout, argc, argv, i, error)) {
        qor_object_destroy(object);
        return nullptr;
    }
    if (!layout.events)
        return reinterpret_cast<t_object*>(object);
    qor_object* track = eventsFrom(d, error);
    qor_object_destroy(object);
    return reinterpret_cast<t_object*>(track);
}

std::string frameLine(const TracesFrames& t, int f)
{
    std::string line = "frame " + std::to_string(f);
    if (t.timed())
        line += " " + scriptNumberText(t.start(f)) + " " + scriptNumberText(t.end(f));
    for (int j = 0; j < t.traces(); ++j)
        for (int c = 0; c < t.columns(); ++c)
            line += " " + scriptNumberText(t.get(f, j, c));
    return line;
}

// Lines for n items, all of them up to 64, else the first 8, "...", and the last 2.
template <typename Line>
void itemLines(int n, std::vector<std::string>& lines, Line&& line)
{
    for (int k = 0; k < n; ++k) {
        if (n > 64 && k == 8) {
            lines.push_back("...");
            k = n - 3;
            continue;
        }
        lines.push_back(line(k));
    }
}

// "traces events E", then a line an event: its time, then each trace's value, colour and thickness.
std::vector<std::string> eventsPrint(qor_object* track)
{
    const WordLock lock(track, framesBracket(track));
    std::vector<std::string> lines{"traces events " + std::to_string(framesFrameCount(track))};
    itemLines(framesFrameCount(track), lines, [&](int k) {
        double time = 0.0;
        qor_object* matrix = nullptr;
        framesFrameAt(track, k, &time, &matrix);
        std::string line = "event " + std::to_string(k) + " " + scriptNumberText(time);
        qor_object_lock(matrix);
        if (const SignalData* m = signalDataOf(matrix))
            for (int r = 0; r < m->rows(); ++r)
                for (int c = 0; c < m->columns(); ++c)
                    line += " " + scriptNumberText(m->get(c, r));
        qor_object_unlock(matrix);
        return line;
    });
    return lines;
}

// "traces frames F traces T columns NAME…" ("timed" after it for frames with times), then a line a
// frame: its times, then each trace's columns; past 64 frames the first 8, "...", and the last 2.
std::vector<std::string> scriptPrint(t_object* target)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    if (framesBracket(object))
        return eventsPrint(object);
    SignalData* d = signalDataOf(object);
    if (!d)
        return commonOps.print(target);

    qor_object_lock(object);
    const TracesFrames t(*d);
    std::string head = "traces frames " + std::to_string(t.frames()) + " traces " + std::to_string(t.traces())
                       + " columns";
    for (int c = 0; c < t.columns(); ++c)
        head += " " + t.columnName(c);
    if (t.timed())
        head += " timed";
    std::vector<std::string> lines{head};
    itemLines(t.frames(), lines, [&](int f) { return frameLine(t, f); });
    if (d->ringOnset() > 0)
        lines.push_back("ring " + std::to_string(d->ringOnset()));
    qor_object_unlock(object);
    return lines;
}

// The fmat's own operations, columns counted over the whole matrix; a track's for an event list.
bool scriptEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    const bool events = framesBracket(target) != nullptr;
    const ZylScriptOps* ops = zyl_script_find_class(events ? "track" : "fmat");
    return ops ? ops->edit(target, op, argc, argv, error) : commonOps.edit(target, op, argc, argv, error);
}

}  // namespace

void initTraces(const ZylScriptOps& common)
{
    commonOps = common;
    registerTracesRecords();
    registerTracesEventRecords();
    zyl_script_register_class("traces", {createTraces, scriptEdit, scriptPrint});
}

}  // namespace zyl
