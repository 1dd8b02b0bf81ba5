// Frames appended to a float matrix of F frames by 512 bins (F 10^3 and 10^5) that a zyl.editor box of
// 800 x 400 pixels shows as a sonogram whose depth follows its values: 16 frames appended through the
// zyl library, then the poll that hands the change to the box (each view told of its change once, the
// length measured, the domain kept over it). Beside it the floor: the sonogram view told of the same
// append by itself. Aim: the poll within twice the floor at each F, a poll costing what the new frames
// cost, not what the matrix does.
//
// Then a box whose sonogram has no depth given (coloured over the data's own range), at 10^3 to 10^6
// frames: its first picture (from the `set` message), a value written (timed from the poll),
// `forceredraw`, a zoom, a scroll and a resize; and one whose depth follows the data's spread
// (`autobounds 2`): 16 frames appended and a value written (timed from the poll), and the mode set
// (`autobounds` 1 and 2 in turn). Each is timed until the box is painted again, and the measures it
// started in the background are let land before the next. Aim: under 33 ms each (two frames: the
// box renders its whole tree and paints it), whatever F. And the first 16 frames appended to a new box
// with no depth given (aim: its poll within 50 ms).
// Then the whole of it as a user of a live analysis meets it, on matrices of 10^3 to 10^6 frames of 64
// bins: 16 frames appended through the zyl library, the poll and the box painted (HostBox), the median
// of the runs. Aim: within a frame (16 ms) at every length, an append costing the frames it adds.
#include "BenchAim.h"
#include "HostBenchmark.h"
#include "MedianTime.h"
#include "container/EditorContainer.h"
#include "editors/frames/SonogramEditor.h"
#include "host/VopaEditorContainer.h"

#include "jpatcher_api.h"
#include "maxhost.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int bins = 512, appended = 16;

/** How the sonogram's depth is had: none given (coloured over the data's own range), or following
    the data by `autobounds 1` (minmax) or `autobounds 2` (reminmax). */
enum class Depth
{
    none = 0,
    minmax = 1,
    reminmax = 2
};

/** A box showing a new fmat of F frames as a sonogram. */
class Box
{
public:
    explicit Box (int frames, Depth depth = Depth::minmax)
    {
        loadExternal();
        maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
        // "fmat 512 size F noise 1", as a script's `new` gives it.
        const ZylScriptOps* fmat = zyl_script_find_class ("fmat");
        t_atom words[5];
        atom_setlong (&words[0], bins);
        atom_setsym (&words[1], gensym ("size"));
        atom_setlong (&words[2], frames);
        atom_setsym (&words[3], gensym ("noise"));
        atom_setlong (&words[4], 1);
        std::string error;
        matrix = reinterpret_cast<qor_object*> (fmat->create (5, words, error));
        edit = fmat->edit;
        qor_object_retain (matrix);
        make();
        show (depth);
    }

    ~Box()
    {
        close();
        qor_object_release (matrix);
    }

    /** Milliseconds from the `set` message of a new box to its first picture painted. */
    double showAgain()
    {
        close();
        make();
        const auto start = std::chrono::steady_clock::now();
        show (Depth::none);
        settle();
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    /** Appends the frames as another object of the patch would: the box's listener records it. */
    void append()
    {
        t_atom count;
        atom_setlong (&count, appended);
        std::string error;
        edit (reinterpret_cast<t_object*> (matrix), "append", 1, &count, error);
    }

    /** Milliseconds of the poll's hand-over of the recorded change to the box. */
    double poll()
    {
        const auto start = std::chrono::steady_clock::now();
        record->container->objectChanged();
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    /** Until the data's range measured in the background for the first picture has landed, so that
        the actions timed after it do not share the core with it. */
    void waitForMeasures()
    {
        auto* view = dynamic_cast<SonogramEditor*> (record->container->getContainer()->getView (0));
        for (int waited = 0; view != nullptr && view->isMeasuringData() && waited < 60000; waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        settle();
    }

    /** Milliseconds of the view told of the append by itself, the change recorded for the box dropped. */
    double viewAlone()
    {
        record->change_kind[0] = 0;
        VopaEditor* view = record->container->getContainer()->getView (0);
        const auto start = std::chrono::steady_clock::now();
        view->objectChanged (VopaTypes::change_append);
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    /** One value written, as `edit s set 500 3 0.5` does (another object of the patch writes it). */
    void writeValue()
    {
        t_atom words[3];
        atom_setlong (&words[0], bins - 12);
        atom_setlong (&words[1], 3);
        atom_setfloat (&words[2], 0.5);
        std::string error;
        edit (reinterpret_cast<t_object*> (matrix), "set", 3, words, error);
    }

    /** A message with a word and numbers, as `domain bounds 0 500` or `forceredraw`. */
    void message (const char* selector, const char* word = nullptr, std::vector<double> numbers = {})
    {
        std::vector<t_atom> atoms;
        if (word != nullptr)
            atom_setsym (&atoms.emplace_back(), gensym (word));
        for (double n : numbers)
            atom_setfloat (&atoms.emplace_back(), n);
        typedmess (box, gensym (selector), (long) atoms.size(), atoms.data());
    }

    /** "view 0 autobounds N". */
    void setDepthMode (Depth depth)
    {
        t_atom autobounds[3];
        atom_setlong (&autobounds[0], 0);
        atom_setsym (&autobounds[1], gensym ("autobounds"));
        atom_setlong (&autobounds[2], (long) depth);
        typedmess (box, gensym ("view"), 3, autobounds);
    }

    /** The box made as tall as given, as a user dragging its corner would, then left to settle. */
    void resize (double height)
    {
        t_rect rect { 0.0, 0.0, 800.0, height };
        jbox_set_patching_rect (box, &rect);
        maxhost_advance (300.0);
    }

    /** The next poll and what it queued run, and the box is painted. */
    void settle()
    {
        maxhost_advance (130.0);
        maxhost_drain();
        maxhost_box_paint (box);
    }

private:
    /** A box of 800 x 400 pixels, painted empty. */
    void make()
    {
        t_atom rect[4];
        const long corners[4] = { 0, 0, 800, 400 };
        for (int i = 0; i < 4; ++i)
            atom_setlong (&rect[i], corners[i]);
        box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, nullptr);
        record = reinterpret_cast<zyleditor*> (box);
        maxhost_drain();
        maxhost_box_paint (box);
    }

    /** "set F sonogram" and "view 0 autobounds N" sent, and the box painted. */
    void show (Depth depth)
    {
        t_atom content[2];
        qor_atom_setobject (&content[0], matrix);
        atom_setsym (&content[1], gensym ("sonogram"));
        typedmess (box, gensym ("set"), 2, content);
        if (depth != Depth::none)
            setDepthMode (depth);
        maxhost_drain();
        maxhost_box_paint (box);
    }

    void close()
    {
        maxhost_free_object (box);
        maxhost_drain();
    }

    qor_object* matrix = nullptr;
    bool (*edit) (t_object*, const char*, long, t_atom*, std::string&) = nullptr;
    t_object* box = nullptr;
    zyleditor* record = nullptr;
};

void appendPoll (benchmark::State& state, int frames)
{
    Box box (frames);
    std::vector<double> polls, floors;
    for (auto _ : state)
    {
        box.append();
        polls.push_back (box.poll());
        state.SetIterationTime (polls.back() / 1000.0);
        box.append();
        floors.push_back (box.viewAlone());
    }
    // Medians: the machine's noise is of the size of these figures.
    const double poll = medianOf (polls), floor = medianOf (floors);
    state.counters["poll_ms"] = poll;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0.0 ? poll / floor : 0.0;
    reportAim (state, state.counters["ratio"], 2.0, true);
}
} // namespace

/** What a user of a box whose sonogram has no depth given meets on each action, until the box is
    painted again: its first picture, a value written, `forceredraw`, a zoom and a scroll (`domain
    bounds`), a resize; and of one whose depth follows the data's spread, frames appended. */
enum class Action
{
    first,
    append,
    write,
    forceredraw,
    zoom,
    scroll,
    resize,
    modeSet
};

void boxAction (benchmark::State& state, int frames, Action action, Depth depth)
{
    Box box (frames, depth);
    box.waitForMeasures();
    int step = 0;
    std::vector<double> times;
    for (auto _ : state)
    {
        const bool odd = (++step & 1) != 0;
        if (action == Action::first)
        {
            times.push_back (box.showAgain());
            state.SetIterationTime (times.back() / 1000.0);
            continue;
        }
        // The write itself is the other object's: the box's part starts at its poll.
        if (action == Action::write)
            box.writeValue();
        if (action == Action::append)
            box.append();
        const auto start = std::chrono::steady_clock::now();
        switch (action)
        {
            case Action::first:
            case Action::append:
            case Action::write: break;
            case Action::forceredraw: box.message ("forceredraw"); break;
            case Action::zoom: box.message ("domain", "bounds", { odd ? frames / 4.0 : 0.0, odd ? frames * 0.75 : (double) frames }); break;
            case Action::scroll: box.message ("domain", "bounds", { odd ? frames / 8.0 : 0.0, odd ? frames * 0.625 : frames / 2.0 }); break;
            case Action::resize: box.resize (odd ? 340.0 : 400.0); break;
            case Action::modeSet: box.setDepthMode (odd ? Depth::minmax : Depth::reminmax); break;
        }
        box.settle();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime (times.back() / 1000.0);
        if (depth != Depth::none)
            box.waitForMeasures();
    }
    state.counters["action_ms"] = medianOf (times);
    // The box renders its whole tree and paints it through its surface: within two frames.
    reportAim (state, state.counters["action_ms"], 33.0);
}

void registerBoxActions()
{
    const std::pair<Action, const char*> actions[] = { { Action::first, "first picture" },
                                                       { Action::write, "one value written" },
                                                       { Action::forceredraw, "forceredraw" },
                                                       { Action::zoom, "zoom" },
                                                       { Action::scroll, "scroll" },
                                                       { Action::resize, "resize" } };
    const std::pair<Action, const char*> followed[] = { { Action::append, "16 frames appended" },
                                                        { Action::write, "one value written" },
                                                        { Action::modeSet, "the mode set" } };
    const auto add = [] (const std::string& name, int frames, Action action, Depth depth)
    {
        benchmark::RegisterBenchmark ((name + ", F=" + std::to_string (frames) + " frames of 512 bins").c_str(),
                                      boxAction, frames, action, depth)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (9)
            ->UseManualTime();
    };
    for (int frames : { 1000, 10000, 100000, 1000000 })
    {
        for (const auto& [action, words] : actions)
            add ("no depth, " + std::string (words), frames, action, Depth::none);
        for (const auto& [action, words] : followed)
            add ("reminmax, " + std::string (words), frames, action, Depth::reminmax);
    }
}

const bool boxActionsRegistered = (registerBoxActions(), true);

/** The first 16 frames appended to a box whose sonogram has no depth given, a new box and matrix each
    run: from the poll on, until the box is painted again. The appends after it are the rows above. */
void firstAppend (benchmark::State& state, int frames)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        Box box (frames, Depth::none);
        box.waitForMeasures();
        box.append();
        const auto start = std::chrono::steady_clock::now();
        box.settle();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime (times.back() / 1000.0);
    }
    state.counters["action_ms"] = medianOf (times);
    reportAim (state, state.counters["action_ms"], 50.0);
}

void registerFirstAppends()
{
    for (int frames : { 1000, 10000, 100000, 1000000 })
        benchmark::RegisterBenchmark (("no depth, the first 16 frames appended, F=" + std::to_string (frames) + " frames of 512 bins").c_str(),
                                      firstAppend, frames)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (frames >= 1000000 ? 3 : 5)
            ->UseManualTime();
}

const bool firstAppendsRegistered = (registerFirstAppends(), true);

// The time reported is the poll's alone: the appends around it (which copy the matrix) are not counted.
namespace
{
void appendThroughBox (benchmark::State& state, long frames)
{
    loadExternal();
    t_atom words[] = { HostBox::integer (64), HostBox::word ("size"), HostBox::integer (frames), HostBox::word ("noise") };
    std::string error;
    const ZylScriptOps* fmat = zyl_script_find_class ("fmat");
    auto* matrix = fmat->create (4, words, error);
    qor_object_retain (reinterpret_cast<qor_object*> (matrix));
    {
        HostBox box (800, 400);
        box.send ("set", { HostBox::data (matrix), HostBox::word ("sonogram") });
        box.setView (0, "autobounds", { HostBox::integer (1) });
        box.poll();
        std::vector<double> times;
        for (auto _ : state)
        {
            t_atom count = HostBox::integer (appended);
            const auto start = std::chrono::steady_clock::now();
            fmat->edit (matrix, "append", 1, &count, error);
            const double append = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
            times.push_back (append + box.poll());
            state.SetIterationTime (times.back() / 1000.0);
        }
        const double figure = medianOf (times);
        state.counters["append_poll_ms"] = figure;
        reportAim (state, figure, 16.0);
    }
    qor_object_release (reinterpret_cast<qor_object*> (matrix));
}
} // namespace

BENCHMARK_CAPTURE (appendThroughBox, F=1e3, 1000)->Name ("box: 16 frames appended, the poll, F=1e3 frames of 64 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (21)->UseManualTime();
BENCHMARK_CAPTURE (appendThroughBox, F=1e4, 10000)->Name ("box: 16 frames appended, the poll, F=1e4 frames of 64 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (21)->UseManualTime();
BENCHMARK_CAPTURE (appendThroughBox, F=1e5, 100000)->Name ("box: 16 frames appended, the poll, F=1e5 frames of 64 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (21)->UseManualTime();
BENCHMARK_CAPTURE (appendThroughBox, F=1e6, 1000000)->Name ("box: 16 frames appended, the poll, F=1e6 frames of 64 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (21)->UseManualTime();

BENCHMARK_CAPTURE (appendPoll, F=1e3, 1000)->Name ("append then poll, F=1e3 frames of 512 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (21)->UseManualTime();
BENCHMARK_CAPTURE (appendPoll, F=1e5, 100000)->Name ("append then poll, F=1e5 frames of 512 bins")
    ->Unit (benchmark::kMillisecond)->Iterations (7)->UseManualTime();
