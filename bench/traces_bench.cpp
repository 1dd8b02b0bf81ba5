// The traces view (800 x 400 pixels) over objects of the zyl stand-in: uniform frames, frames with
// times and event lists (the script class "traces", slowly moving partials), from 10^4 to 10^7 frames
// (10^5 events) and 1 to 50 traces, the whole object shown and a hundredth of it (at its start and at
// its end). Beside each case's time, a plain pass over the visible frames through the record (the
// floor any renderer pays: every visible frame's columns read once, uniform frames through getData,
// frames with times through getSegment, events through getEventTrace), their ratio, and the record
// calls of one render.
//
// Two families: a new view's first render, which reads what it shows (uniform frames of many frames a
// column gather their bins, frames with times and events keep the segments their walk drew), and the
// renders after it, which fold those bins or draw those segments. Aims: with many partials (50 traces,
// a hundredth of 10^4 or 10^5 frames shown, 10^4 events whole) a first render under 16 ms; an object of
// 10^6 frames or more shown whole, the renders after the first under 16 ms and the first within
// twice the floor.
//
// Then what a user meets once the first render is done: a zoom and a scroll of the view (each render over
// a new mapping of the domain), and through a zyl.editor box of the same size, a zoom or a scroll by
// message, an edit of one frame by another object of the patch and a resize of the box, each with the
// poll and the box's paint, at 10^3 to 10^6 frames of 10 traces shown whole (uniform and with times;
// uniform also 10^7 of one), event lists of 10^3 and 10^4 x 50 shown whole, and 10^5 frames x 50 traces
// at 1%. Aim: each under 16 ms.
#include "BackgroundReads.h"
#include "BenchAim.h"
#include "BenchPictures.h"
#include "HostBenchmark.h"
#include "container/EditorContainer.h"
#include "editors/frames/TracesEditor.h"
#include "host/VopaEditorContainer.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "maxhost.h"
#include "qor.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace
{
constexpr int width = 800, height = 400;

//==================================================================================================
// A copy of the record whose words count their calls.

enum Word
{
    lockWord, isMatrixWord, isTimeTaggedWord, traceCountWord, frameCountWord, getDataWord, segmentWord,
    frameTimeWord, eventTraceWord, wordCount
};
std::array<long long, wordCount> calls {};

template <int Slot, typename F>
struct Counted;

template <int Slot, typename R, typename... A>
struct Counted<Slot, R (*) (A...)>
{
    static inline R (*inner) (A...) = nullptr;
    static R call (A... a)
    {
        ++calls[Slot];
        return inner (a...);
    }
};

template <int Slot, typename F>
void count (F& word)
{
    Counted<Slot, F>::inner = word;
    word = &Counted<Slot, F>::call;
}

enum class Kind
{
    uniform,
    timed,
    events
};

// The counted words call the last record wrapped: one record is measured at a time.
_vopa_guiInterfaceTraces countingRecord (qor_class* cls)
{
    zyllib_init();
    auto record = *static_cast<_vopa_guiInterfaceTraces*> (qor_class_gui_interface_get (cls, gensym ("traces")));
    count<lockWord> (record.header.lock);
    count<isMatrixWord> (record.isMatrix);
    count<isTimeTaggedWord> (record.isTimeTagged);
    count<traceCountWord> (record.getTraceCount);
    count<frameCountWord> (record.getFrameCount);
    count<getDataWord> (record.getData);
    count<segmentWord> (record.getSegment);
    count<frameTimeWord> (record.getFrameTime);
    count<eventTraceWord> (record.getEventTrace);
    return record;
}

_vopa_guiInterfaceTraces& record (Kind kind)
{
    static _vopa_guiInterfaceTraces frames {}, events {};
    auto& r = kind == Kind::events ? events : frames;
    r = countingRecord (kind == Kind::events ? track_class : fmat_class);
    return r;
}

//==================================================================================================
// Objects, made once per shape.

qor_object* makeTraces (int frames, int traces, Kind kind)
{
    // The box cases load the external, which brings JUCE's GUI classes up for the views too.
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    loadExternal();
    std::vector<std::string> words { std::to_string (traces) };
    if (kind != Kind::uniform)
        words.push_back (kind == Kind::events ? "events" : "timed");
    for (const auto& w : { std::string ("frames"), std::to_string (frames), std::string ("partials"),
                           std::to_string (std::max (frames / 50, 2)) })
        words.push_back (w);
    std::vector<t_atom> atoms (words.size());
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (words[i].find_first_not_of ("0123456789") == std::string::npos)
            atom_setlong (&atoms[i], std::stol (words[i]));
        else
            atom_setsym (&atoms[i], gensym (words[i].c_str()));
    }
    std::string error;
    auto* object = reinterpret_cast<qor_object*> (
        zyl_script_find_class ("traces")->create ((long) atoms.size(), atoms.data(), error));
    qor_object_retain (object);
    return object;
}

qor_object* objectFor (int frames, int traces, Kind kind)
{
    static std::map<std::array<int, 3>, qor_object*> made;
    auto& object = made[{ frames, traces, (int) kind }];
    if (object == nullptr)
        object = makeTraces (frames, traces, kind);
    return object;
}

//==================================================================================================
// The view and its floor.

struct View
{
    View (qor_object* o, Kind kind, int frames, double shownStart, double shownLength) : object (o), r (record (kind))
    {
        container.layout = VopaTypes::layout_juxtaposed;
        container.rangeMax = frames;
        container.domainMin = shownStart * frames;
        container.domainMax = (shownStart + shownLength) * frames;
        container.zoom = 1.0 / shownLength;
        editor.reset (createTracesEditor (object, nullptr, &r, &container, nullptr));
        editor->setSize (width, height);
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    /** A first picture drawn from a sample: until the bins gathered in the background land, then the
        picture drawn again, settled. */
    void settle()
    {
        if (! editor->isMeasuringData())
            return;
        waitForMeasures();
        render();
    }

    /** Until what the view measures in the background (a large object's range) has landed. */
    void waitForMeasures()
    {
        while (editor->isMeasuringData())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // Every visible frame's value, colour and thickness, every trace, once.
    double floorPass()
    {
        const double first = container.domainMin, last = container.domainMax;
        double sum = 0.0;
        r.header.lock (object, nullptr, 0);
        const int n = r.getFrameCount (object, nullptr), traces = r.getTraceCount (object, nullptr);
        const int from = std::max (0, (int) first - 1), to = std::min (n - 1, (int) last + 1);
        if (r.isMatrix (object, nullptr) == 0)
            sum = eventsFloor (first, last, traces);
        else if (r.isTimeTagged (object, nullptr) == 0)
            sum = uniformFloor (from, to, traces);
        else
            sum = timedFloor (from, to, traces);
        r.header.unlock (object, nullptr);
        return sum;
    }

    double uniformFloor (int from, int to, int traces)
    {
        int rowStride = 0, traceStride = 0, onset = -1, size = -1, on = 0;
        float* values = nullptr;
        double sum = 0.0;
        r.getData (object, nullptr, &rowStride, &traceStride, &values, &onset, &size, &on);
        for (int f = from; f <= to; ++f)
            for (int j = 0; j < traces; ++j)
                for (int c = 0; c < 3; ++c)
                    sum += values[(size_t) f * (size_t) rowStride + (size_t) (j * traceStride + c)];
        r.releaseData (object, nullptr);
        return sum;
    }

    double timedFloor (int from, int to, int traces)
    {
        double t0, t1, v0, v1, c0, c1, w0, w1, sum = 0.0;
        for (int f = from; f <= to; ++f)
            for (int j = 0; j < traces; ++j)
                if (r.getSegment (object, nullptr, f, j, -1, 0, 1, 2, &t0, &t1, &v0, &v1, &c0, &c1, &w0, &w1, nullptr,
                                  nullptr))
                    sum += v0 + c0 + w0;
        return sum;
    }

    double eventsFloor (double first, double last, int traces)
    {
        double time = 0.0, v = 0.0, c = 0.0, w = 0.0, sum = 0.0;
        for (void* e = r.getEventAt (object, nullptr, &time, first); e != nullptr && time <= last;
             e = r.getNextEvent (object, nullptr, e, &time))
            for (int j = 0; j < traces; ++j)
            {
                r.getEventTrace (object, nullptr, e, j, &time, &v, &c, &w);
                sum += v + c + w;
            }
        return sum;
    }

    qor_object* object;
    _vopa_guiInterfaceTraces& r;
    testkit::RecordingContainer container;
    std::unique_ptr<TracesEditor> editor;
};

/** The page faults the calling thread has taken so far: each a fresh page it wrote, some 10 to 30 µs
    each on a loaded machine, which an instruction count does not show. */
double threadPageFaults()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_minflt + (double) usage.ru_majflt;
}

// With TRACES_BENCH_PICTURES naming a folder, each case leaves its picture there (a zoom or a scroll the
// picture of its last move), so that two builds' pictures can be compared byte for byte.
void keepPicture (TracesEditor& editor, Kind kind, const benchmark::State& state, const char* step = "")
{
    const char* folder = std::getenv ("TRACES_BENCH_PICTURES");
    if (folder == nullptr)
        return;
    juce::Image picture (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (picture);
        editor.paintEntireComponent (g, false);
    }
    const char* kinds[] = { "uniform", "timed", "events" };
    const auto name = juce::String (kinds[(int) kind]) + step + "-" + juce::String (state.range (0)) + "-"
                      + juce::String (state.range (1)) + "-" + juce::String (state.range (2)) + "-"
                      + juce::String (state.range (3)) + ".png";
    const auto file = juce::File (folder).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
}

struct Case
{
    Kind kind;
    int frames, traces;
    double shownStart, shownLength;

    explicit Case (const benchmark::State& state, Kind k)
        : kind (k), frames ((int) state.range (0)), traces ((int) state.range (1)), shownStart (state.range (2) / 100.0),
          shownLength (state.range (3) / 100.0)
    {
    }

    bool whole() const { return shownLength >= 1.0; }
    /** Many partials: 50 traces, a hundredth of 10^4 or 10^5 frames shown, or 10^4 events whole. */
    bool crowdedWithPartials() const
    {
        return traces == 50 && (kind == Kind::events ? whole() : ! whole() && frames <= 100000);
    }
    /** A large object shown whole. */
    bool large() const { return whole() && frames >= 1000000; }
};

void countCalls (benchmark::State& state, const std::array<long long, wordCount>& perRender)
{
    state.counters["getData"] = (double) perRender[getDataWord];
    state.counters["getSegment"] = (double) perRender[segmentWord];
    state.counters["getFrameTime"] = (double) perRender[frameTimeWord];
    state.counters["getEventTrace"] = (double) perRender[eventTraceWord];
    state.counters["lock"] = (double) perRender[lockWord];
}

// Renders after the first: uniform frames fold the bins gathered by the first, frames with times and
// events draw what the first walk kept. Aim: a large object shown whole under 16 ms.
void renderBenchmark (benchmark::State& state, Kind kind)
{
    const Case c (state, kind);
    View view (objectFor (c.frames, c.traces, kind), kind, c.frames, c.shownStart, c.shownLength);
    view.render();
    view.settle();

    calls = {};
    view.render();
    const auto perRender = calls;

    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 5);
    countCalls (state, perRender);
    if (c.large())
        reportAim (state, state.counters["render_ms"], 16.0);
    keepPicture (*view.editor, kind, state);
}

// The first render of a new view, which reads every frame it shows, gathering or keeping as it goes.
// Aims: with many partials under 16 ms; a large object shown whole within twice the floor.
void firstRenderBenchmark (benchmark::State& state, Kind kind)
{
    const Case c (state, kind);
    auto* object = objectFor (c.frames, c.traces, kind);
    std::vector<double> times, faults;
    std::array<long long, wordCount> perRender {};
    double floor = 0.0;
    bool pictureKept = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        View view (object, kind, c.frames, c.shownStart, c.shownLength);
        // The render alone: the range of a large object lands first.
        view.waitForMeasures();
        calls = {};
        state.ResumeTiming();
        faults.push_back (-threadPageFaults());
        times.push_back (millisecondsPerPass ([&] { view.render(); }, 1));
        faults.back() += threadPageFaults();
        state.PauseTiming();
        perRender = calls;
        // The first picture as it is, drawn from a sample where it is, before anything lands.
        if (! pictureKept)
            keepPicture (*view.editor, kind, state, "-first");
        pictureKept = true;
        if (floor == 0.0)
            floor = millisecondsPerPass ([&] { benchmark::DoNotOptimize (view.floorPass()); }, 5);
        state.ResumeTiming();
    }
    std::sort (times.begin(), times.end());
    const double first = times[times.size() / 2];
    state.counters["first_ms"] = first;
    // The first iteration's: the later ones may reuse pages the views before them freed.
    state.counters["first_faults"] = faults.front();
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0.0 ? first / floor : 0.0;
    countCalls (state, perRender);
    if (c.crowdedWithPartials())
        reportAim (state, first, 16.0);
    else if (c.large())
        reportAim (state, first, 2.0 * floor);
}

// A zoom (the whole object and 95% of it in turn) or a scroll (half of it, moved by 4 pixels and back)
// of the view: every render over a mapping of the domain that the one before did not have.
void moveBenchmark (benchmark::State& state, Kind kind, bool scroll)
{
    const Case c (state, kind);
    const double n = c.frames, shown = scroll ? 0.5 : 1.0;
    View view (objectFor (c.frames, c.traces, kind), kind, c.frames, c.shownStart, c.shownLength * shown);
    view.render();
    view.settle();
    bool turn = false;
    const auto move = [&]
    {
        turn = ! turn;
        const double start = c.shownStart * n, length = c.shownLength * n * shown;
        const double by = scroll ? (turn ? 4.0 * length / width : 0.0) : (turn ? 0.025 * length : 0.0);
        view.container.domainMin = start + by;
        view.container.domainMax = start + length + (scroll ? by : -by);
        view.container.zoom = n / (view.container.domainMax - view.container.domainMin);
        view.render();
    };
    reportRenderAgainstFloor (state, move, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 3);
    reportAim (state, state.counters["render_ms"], 16.0);
    keepPicture (*view.editor, kind, state, scroll ? "-scroll" : "-zoom");
}

//==================================================================================================
// Through the box.

/** A zyl.editor box of the view's size showing an object under "traces". */
class Box
{
public:
    Box (qor_object* o, Kind kind, int frames, double shownStart, double shownLength)
        : object (o), valueColumn (kind == Kind::timed ? 2 : 0)
    {
        box = newEditorBox (width, height, object, "traces");
        show (shownStart * frames, (shownStart + shownLength) * frames);
        // The steps are timed from the settled picture on.
        settleBackgroundReads (box, &TracesEditor::isMeasuringData);
    }

    ~Box()
    {
        maxhost_free_object (box);
        maxhost_drain();
    }

    /** "domain bounds FROM TO", then the box painted. */
    void show (double from, double to)
    {
        t_atom words[3];
        atom_setsym (&words[0], gensym ("bounds"));
        atom_setfloat (&words[1], from);
        atom_setfloat (&words[2], to);
        typedmess (box, gensym ("domain"), 3, words);
        settle();
    }

    /** The box a few pixels wider or back, as a user drags its corner, until the resize has settled
        (the views told of their new size) and the box is painted. */
    void resize (bool wider)
    {
        t_rect r { 0.0, 0.0, (double) width + (wider ? 4.0 : 0.0), (double) height };
        jbox_set_patching_rect (box, &r);
        maxhost_drain();
        // Past the box's settling delay (250 ms), then a poll.
        maxhost_advance (400.0);
        maxhost_box_paint (box);
    }

    /** One value of one frame written by another object of the patch, then the poll and the paint. */
    void edit (int frame, double value)
    {
        t_atom words[3];
        // The first trace's value: after the start and end columns of frames with times.
        atom_setlong (&words[0], valueColumn);
        atom_setlong (&words[1], frame);
        atom_setfloat (&words[2], value);
        std::string error;
        zyl_script_find_class ("traces")->edit (reinterpret_cast<t_object*> (object), "set", 3, words, error);
        settle();
    }

private:
    void settle()
    {
        maxhost_drain();
        // The polling clock's period, so that a change reaches the box.
        maxhost_advance (150.0);
        maxhost_box_paint (box);
    }

    qor_object* object;
    int valueColumn;
    t_object* box = nullptr;
};

enum class BoxStep
{
    zoom,
    scroll,
    edit,
    resize,
    firstShow
};

/** "set OBJECT traces" to an empty box, the poll and the box painted: kept a function of its own, not
    inlined, so that a profiler can count it alone (valgrind --toggle-collect=*showObject*). */
__attribute__ ((noinline)) void showObject (t_object* box, qor_object* object)
{
    t_atom content[2];
    qor_atom_setobject (&content[0], object);
    atom_setsym (&content[1], gensym ("traces"));
    typedmess (box, gensym ("set"), 2, content);
    maxhost_drain();
    maxhost_box_paint (box);
    maxhost_advance (150.0);
    maxhost_drain();
    maxhost_box_paint (box);
}

/** A new box of the view's size, painted empty; then "set OBJECT traces", the poll and the box painted,
    as a user meets a first show. Milliseconds from the `set` message to the picture painted; into
    `settled`, to the settled picture painted, where the first was drawn from a sample; into `cpu`, the
    message thread's processor time until the first, and into `faults` the pages it touched fresh. */
double firstShow (qor_object* object, const juce::String& name, double& settled, double& cpu, double& faults)
{
    loadExternal();
    t_atom corners[4];
    for (int i = 0; i < 4; ++i)
        atom_setlong (&corners[i], i == 2 ? width : (i == 3 ? height : 0));
    auto* box = maxhost_new_object (gensym ("zyl.editor"), 4, corners, nullptr);
    maxhost_drain();
    maxhost_box_paint (box);
    double ms = 0.0;
    faults = -threadPageFaults();
    cpu = messageThreadMilliseconds (
        [&]
        {
            ms = millisecondsPerPass ([&] { showObject (box, object); }, 1);
        });
    faults += threadPageFaults();
    writeBenchPicture (maxhost_box_picture (box), name + "-first");
    settled = ms + settleBackgroundReads (box, &TracesEditor::isMeasuringData);
    writeBenchPicture (maxhost_box_picture (box), name + "-settled");
    maxhost_free_object (box);
    maxhost_drain();
    return ms;
}

void boxBenchmark (benchmark::State& state, Kind kind, BoxStep step)
{
    const Case c (state, kind);
    if (step == BoxStep::firstShow)
    {
        const char* kinds[] = { "uniform", "timed", "events" };
        const auto name = "traces-first-show-" + juce::String (kinds[(int) kind]) + "-" + juce::String (c.frames) + "-"
                          + juce::String (c.traces);
        std::vector<double> times, settled, cpu, faults;
        for (auto _ : state)
            times.push_back (firstShow (objectFor (c.frames, c.traces, kind), name, settled.emplace_back(),
                                        cpu.emplace_back(), faults.emplace_back()));
        for (auto* figures : { &times, &settled, &cpu, &faults })
            std::sort (figures->begin(), figures->end());
        state.counters["first_show_ms"] = times[times.size() / 2];
        state.counters["settled_ms"] = settled[settled.size() / 2];
        state.counters["message_thread_ms"] = cpu[cpu.size() / 2];
        state.counters["message_thread_faults"] = faults[faults.size() / 2];
        reportAim (state, times[times.size() / 2], 100.0);
        return;
    }
    Box box (objectFor (c.frames, c.traces, kind), kind, c.frames, c.shownStart, c.shownLength);
    const double start = c.shownStart * c.frames, length = c.shownLength * c.frames;
    bool turn = false;
    std::vector<double> times;
    for (auto _ : state)
    {
        turn = ! turn;
        times.push_back (millisecondsPerPass (
            [&]
            {
                switch (step)
                {
                    case BoxStep::zoom:
                        box.show (start + (turn ? 0.025 * length : 0.0), start + length - (turn ? 0.025 * length : 0.0));
                        break;
                    case BoxStep::scroll:
                    {
                        const double by = turn ? 4.0 * length / width : 0.0;
                        box.show (start + by, start + length + by);
                        break;
                    }
                    case BoxStep::edit: box.edit ((int) (start + length / 2), turn ? 3.0 : 2.0); break;
                    case BoxStep::resize: box.resize (turn); break;
                    case BoxStep::firstShow: break;
                }
            },
            1));
    }
    std::sort (times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["step_ms"] = median;
    reportAim (state, median, 16.0);
}

void uniform (benchmark::State& s) { renderBenchmark (s, Kind::uniform); }
void timed (benchmark::State& s) { renderBenchmark (s, Kind::timed); }
void events (benchmark::State& s) { renderBenchmark (s, Kind::events); }
void uniformFirst (benchmark::State& s) { firstRenderBenchmark (s, Kind::uniform); }
void timedFirst (benchmark::State& s) { firstRenderBenchmark (s, Kind::timed); }
void eventsFirst (benchmark::State& s) { firstRenderBenchmark (s, Kind::events); }

// frames, traces, shown start and length in hundredths of the object. An event list is one object of
// the library a frame: at most 10^5 of them, and 50 traces only over 10^4.
void shapes (benchmark::internal::Benchmark* b, Kind kind)
{
    for (const auto& [frames, traces] : std::vector<std::pair<int, int>> {
             { 10000, 1 }, { 10000, 50 }, { 100000, 1 }, { 100000, 50 }, { 1000000, 1 }, { 1000000, 10 },
             { 10000000, 1 } })
        for (const auto& [start, length] : { std::pair { 0, 100 }, std::pair { 0, 1 }, std::pair { 99, 1 } })
            if (kind != Kind::events || (frames <= 100000 && (traces == 1 || frames == 10000)))
                b->Args ({ frames, traces, start, length });
    b->ArgNames ({ "frames", "traces", "from%", "shown%" })->Unit (benchmark::kMillisecond)->Iterations (3);
}
} // namespace

BENCHMARK (uniform)->Name ("traces uniform render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::uniform); });
BENCHMARK (timed)->Name ("traces timed render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::timed); });
BENCHMARK (events)->Name ("traces events render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::events); });
BENCHMARK (uniformFirst)->Name ("traces uniform first render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::uniform); });
BENCHMARK (timedFirst)->Name ("traces timed first render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::timed); });
BENCHMARK (eventsFirst)->Name ("traces events first render 800x400")->Apply ([] (auto* b) { shapes (b, Kind::events); });

// What a user meets: the large objects shown whole and the crowded ones at 1%.
void moves (benchmark::internal::Benchmark* b, Kind kind)
{
    if (kind == Kind::events)
        b->Args ({ 10000, 50, 0, 100 });
    else
        b->Args ({ 1000000, 10, 0, 100 })->Args ({ 100000, 50, 0, 1 });
    b->ArgNames ({ "frames", "traces", "from%", "shown%" })->Unit (benchmark::kMillisecond)->Iterations (6);
}

// Every size a user may hand the box: 10^3 to 10^6 frames of 10 traces (uniform also 10^7 of one),
// events 10^3 and 10^4 of 50, shown whole, and 10^5 frames of 50 shown at crowdedShown%.
void sizesThroughTheBox (benchmark::internal::Benchmark* b, Kind kind, int crowdedShown, int iterations)
{
    if (kind == Kind::events)
        for (int frames : { 1000, 10000 })
            b->Args ({ frames, 50, 0, 100 });
    else
    {
        for (int frames : { 1000, 10000, 100000, 1000000 })
            b->Args ({ frames, 10, 0, 100 });
        if (kind == Kind::uniform)
            b->Args ({ 10000000, 1, 0, 100 });
        b->Args ({ 100000, 50, 0, crowdedShown });
    }
    b->ArgNames ({ "frames", "traces", "from%", "shown%" })->Unit (benchmark::kMillisecond)->Iterations (iterations);
}

// Each step through the box, the crowded ones at 1%.
void boxSizes (benchmark::internal::Benchmark* b, Kind kind) { sizesThroughTheBox (b, kind, 1, 6); }

// A first show is of the whole object, which the box shows after `set`.
void firstShowSizes (benchmark::internal::Benchmark* b, Kind kind) { sizesThroughTheBox (b, kind, 100, 3); }

void timedZoom (benchmark::State& s) { moveBenchmark (s, Kind::timed, false); }
void timedScroll (benchmark::State& s) { moveBenchmark (s, Kind::timed, true); }
void eventsZoom (benchmark::State& s) { moveBenchmark (s, Kind::events, false); }
void eventsScroll (benchmark::State& s) { moveBenchmark (s, Kind::events, true); }
void uniformZoom (benchmark::State& s) { moveBenchmark (s, Kind::uniform, false); }
void uniformScroll (benchmark::State& s) { moveBenchmark (s, Kind::uniform, true); }

BENCHMARK (uniformZoom)->Name ("traces uniform zoom 800x400")->Apply ([] (auto* b) { moves (b, Kind::uniform); });
BENCHMARK (uniformScroll)->Name ("traces uniform scroll 800x400")->Apply ([] (auto* b) { moves (b, Kind::uniform); });
BENCHMARK (timedZoom)->Name ("traces timed zoom 800x400")->Apply ([] (auto* b) { moves (b, Kind::timed); });
BENCHMARK (timedScroll)->Name ("traces timed scroll 800x400")->Apply ([] (auto* b) { moves (b, Kind::timed); });
BENCHMARK (eventsZoom)->Name ("traces events zoom 800x400")->Apply ([] (auto* b) { moves (b, Kind::events); });
BENCHMARK (eventsScroll)->Name ("traces events scroll 800x400")->Apply ([] (auto* b) { moves (b, Kind::events); });

// Each kind and step through the box, by a name of its own: "traces timed box edit 800x400".
void registerBoxSteps()
{
    const std::pair<Kind, const char*> kinds[] = { { Kind::uniform, "uniform" }, { Kind::timed, "timed" },
                                                   { Kind::events, "events" } };
    const std::pair<BoxStep, const char*> steps[] = { { BoxStep::zoom, "zoom" }, { BoxStep::scroll, "scroll" },
                                                      { BoxStep::edit, "edit" }, { BoxStep::resize, "resize" },
                                                      { BoxStep::firstShow, "first show" } };
    for (const auto& [kind, kindName] : kinds)
        for (const auto& [step, stepName] : steps)
        {
            // An event list is edited through its events, which no step here writes.
            if (kind == Kind::events && step == BoxStep::edit)
                continue;
            const auto name = std::string ("traces ") + kindName + " box " + stepName + " 800x400";
            auto* b = benchmark::RegisterBenchmark (name.c_str(), [kind = kind, step = step] (benchmark::State& s)
                                                    { boxBenchmark (s, kind, step); });
            if (step == BoxStep::firstShow)
                firstShowSizes (b, kind);
            else
                boxSizes (b, kind);
        }
}

const bool boxStepsRegistered = (registerBoxSteps(), true);
