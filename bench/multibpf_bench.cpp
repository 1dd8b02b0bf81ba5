// Rendering one multi-function view of 800 x 400 pixels over 16 functions of 100,000 points each (the
// zyl library's fmat read as functions, by index), every point visible, the functions superposed and
// juxtaposed in bands. Beside each render, one plain pass reads every visible point of every function
// through the record, under its lock: the floor that any renderer pays once. Each render reports its
// time, the ratio render / floor and the aim, a render under 16 ms from the second on.
//
// Then functions whose times are noise, out of order, over the whole view: every segment crosses it.
// Their floor reads every point. Their aim is growth: from 10^4 to 10^5 points a render takes about 10
// times as long (under 15), as its reads do, where JUCE filling a path of every segment across the
// view grew with the points times the view.
//
// Then what a user meets through a zyl.editor box of the same size, in time order and out of it, at
// 16 functions of 10^3 to 10^5 points: a zoom and a scroll by message, a point moved by another object
// of the patch (with the poll), a point moved through the inlet (`view 0 set`, with the poll), and a
// resize of the box until it has settled, each from its message to the box painted. Aim: each within a
// frame (16 ms). Then a zoom and a scroll in the looks that draw something of every point: the
// functions translucent (`view 0 opacity 0.5`: all but the foremost), and lines with joints (`view 0
// shape lines`, `view 0 thickness 4`: a dot at each point).
//
// Each case's picture can be written for comparison (BenchPictures.h).
#include "editors/bpf/MultibpfEditor.h"
#include "BenchAim.h"
#include "BenchPictures.h"
#include "HostBenchmark.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "maxhost.h"
#include "qor.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int functionCount = 16;
constexpr int width = 800, height = 400;

qor_object* makeFmat (const std::vector<std::string>& words)
{
    std::vector<t_atom> atoms (words.size());
    for (size_t i = 0; i < words.size(); ++i)
    {
        const bool number = words[i].find_first_not_of ("0123456789") == std::string::npos;
        if (number)
            atom_setlong (&atoms[i], std::stol (words[i]));
        else
            atom_setsym (&atoms[i], gensym (words[i].c_str()));
    }
    auto* object = qor_object_create (fmat_class, (long) atoms.size(), atoms.data());
    qor_object_retain (object);
    return object;
}

// The fmat of 32 columns. Ordered: function f's times (0 to points - 1) in column 2 f, a sine of its
// own period in column 2 f + 1. Unordered: every column noise in -1 to 1, times too.
struct Functions
{
    Functions (int points, bool ordered) : pointCount (points), ordered (ordered)
    {
        // The pictures' fonts, before JUCE starts with the external.
        setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
        loadExternal();
        zyllib_init();
        std::vector<std::string> words { std::to_string (2 * functionCount), "size", std::to_string (points) };
        auto add = [&] (std::initializer_list<std::string> list) { words.insert (words.end(), list); };
        if (! ordered)
            add ({ "noise", "1" });
        for (int f = 0; ordered && f < functionCount; ++f)
        {
            add ({ "column", std::to_string (2 * f), "ramp", "0", std::to_string (points - 1) });
            add ({ "column", std::to_string (2 * f + 1), "sine", std::to_string (1000 + 37 * f) });
        }
        object = makeFmat (words);
        record = static_cast<_vopa_guiInterfaceMultibpf*> (qor_class_gui_interface_get (fmat_class, gensym ("multibpf")));
    }

    double domainMin() const { return ordered ? 0.0 : -1.0; }
    double domainMax() const { return ordered ? pointCount - 1.0 : 1.0; }

    int pointCount;
    bool ordered;
    qor_object* object = nullptr;
    _vopa_guiInterfaceMultibpf* record = nullptr;
};

Functions& functions (int points, bool ordered)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Functions>> made;
    auto& f = made[{ points, ordered }];
    if (f == nullptr)
        f = std::make_unique<Functions> (points, ordered);
    return *f;
}

struct View
{
    View (Functions& f, const char* layout) : data (f)
    {
        container.domainMin = data.domainMin();
        container.domainMax = data.domainMax();
        container.rangeMax = data.domainMax();
        container.layout = VopaTypes::layout_juxtaposed;
        editor.reset (createMultibpfEditor (data.object, nullptr, data.record, &container, nullptr));
        editor->setSize (width, height);
        editor->setViewLayout (layout);
        editor->setViewBounds (-1.5, 1.5);
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    // Every visible point of every function through the record: ordered, found by a binary search by
    // index, then each read once; out of order, every point.
    double floorPass()
    {
        const double tMin = editor->domainAt (0.0), tMax = editor->domainAt (width);
        double sum = 0.0, t = 0.0, v = 0.0;
        data.record->header.lock (data.object, nullptr, 0);
        const int n = data.record->getSize (data.object, nullptr);
        for (int f = 0; f < functionCount; ++f)
        {
            int low = 0, high = data.ordered ? n : 0;
            while (low < high)
            {
                const int middle = (low + high) / 2;
                data.record->getPoint (data.object, nullptr, f, middle, &t, &v);
                if (t < tMin)
                    low = middle + 1;
                else
                    high = middle;
            }
            for (int i = std::max (0, low - 1); i < n; ++i)
            {
                data.record->getPoint (data.object, nullptr, f, i, &t, &v);
                sum += v;
                if (data.ordered && t > tMax)
                    break;
            }
        }
        data.record->header.unlock (data.object, nullptr);
        return sum;
    }

    Functions& data;
    testkit::RecordingContainer container;
    std::unique_ptr<MultibpfEditor> editor;
};

void renderBenchmark (benchmark::State& state, int points, bool ordered, const char* layout)
{
    View view (functions (points, ordered), layout);
    view.render(); // the pictures and what they keep exist
    view.render(); // drawn from what the first kept: the picture the measured renders draw
    writeBenchPicture (view.editor->getBackgroundImage(),
                       juce::String (ordered ? "ordered-" : "unordered-") + juce::String (points) + "-" + layout);

    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 9);
    if (ordered)
        reportAim (state, state.counters["render_ms"], 16.0);
}

// Out of order, a render reads every point and spends a few steps on each segment: its time grows
// with the points (about 10 times from 10^4 to 10^5), not with the points times the view.
void unorderedGrowth (benchmark::State& state)
{
    View small (functions (10000, false), "juxtaposed"), large (functions (100000, false), "juxtaposed");
    small.render();
    large.render();
    double ratio = 0.0, largeRender = 0.0;
    for (auto _ : state)
    {
        largeRender = millisecondsPerPass ([&] { large.render(); }, 5);
        ratio = largeRender / millisecondsPerPass ([&] { small.render(); }, 5);
    }
    state.counters["render_1e5_ms"] = largeRender;
    state.counters["render_1e5_over_1e4"] = ratio;
    reportAim (state, ratio, 15.0, true);
}

void superposed (benchmark::State& s) { renderBenchmark (s, 100000, true, "superposed"); }
void juxtaposed (benchmark::State& s) { renderBenchmark (s, 100000, true, "juxtaposed"); }
void unordered10k (benchmark::State& s) { renderBenchmark (s, 10000, false, "juxtaposed"); }
void unordered100k (benchmark::State& s) { renderBenchmark (s, 100000, false, "juxtaposed"); }
//==================================================================================================
// Through the box.

/** How the functions are drawn: as the box shows them first, translucent, or as lines with joints. */
enum class Look
{
    plain,
    translucent,
    joints
};

/** A zyl.editor box of the view's size showing the functions under "multibpf", its bounds the view's. */
class FunctionsBox
{
public:
    FunctionsBox (Functions& f, Look look) : data (f), box (width, height)
    {
        box.send ("set", { HostBox::data (data.object), HostBox::word ("multibpf") });
        box.setView (0, "bounds", { HostBox::number (-1.5), HostBox::number (1.5) });
        if (look == Look::translucent)
            box.setView (0, "opacity", { HostBox::number (0.5) });
        if (look == Look::joints)
        {
            box.setView (0, "shape", { HostBox::word ("lines") });
            box.setView (0, "thickness", { HostBox::integer (4) });
        }
        show (data.domainMin(), data.domainMax());
        settle();
    }

    t_object* object() const { return box.object(); }

    /** "domain bounds FROM TO", the box painted. */
    double show (double from, double to) { return box.showDomain (from, to); }

    /** The middle point of the first function given another value, its time kept, by another object
        of the patch; then the poll and the paint. */
    double edit (double value)
    {
        const int index = data.pointCount / 2;
        t_atom words[] = { HostBox::integer (0), HostBox::integer (index), HostBox::number (timeOf (index)),
                           HostBox::number (value) };
        std::string error;
        zyl_script_find_class ("multibpf")->edit (reinterpret_cast<t_object*> (data.object), "set", 4, words, error);
        return box.poll();
    }

    /** The same through the inlet ("view 0 set 0 INDEX TIME VALUE"), then the poll. */
    double set (double value)
    {
        const int index = data.pointCount / 2;
        const double message = box.setView (0, "set", { HostBox::integer (0), HostBox::integer (index),
                                                        HostBox::number (timeOf (index)), HostBox::number (value) });
        return message + box.poll();
    }

    /** The box a few pixels wider or back, as a user drags its corner, until the resize has settled
        (the views told of their new size a quarter of a second later) and the box is painted. */
    double resize (bool wider) { return box.resize (width + (wider ? 4 : 0), height) + settle(); }

private:
    double timeOf (int index)
    {
        double t = 0.0, v = 0.0;
        data.record->getPoint (data.object, nullptr, 0, index, &t, &v);
        return t;
    }

    double settle()
    {
        const auto start = std::chrono::steady_clock::now();
        maxhost_advance (400.0);
        maxhost_box_paint (box.object());
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    Functions& data;
    HostBox box;
};

/** Each look's prefix to a picture's name. */
const char* const lookNames[] = { "", "translucent-", "joints-" };

enum class BoxStep
{
    zoom,
    scroll,
    edit,
    set,
    resize
};

void boxBenchmark (benchmark::State& state, int points, bool ordered, BoxStep step, Look look = Look::plain)
{
    auto& f = functions (points, ordered);
    FunctionsBox box (f, look);
    // A zoom between the whole and a tenth about the middle; a scroll of that tenth by 4 pixels.
    const double from = f.domainMin(), length = f.domainMax() - f.domainMin();
    const double tenth = from + 0.45 * length, by = 4.0 * 0.1 * length / width;
    if (step == BoxStep::scroll)
        box.show (tenth, tenth + 0.1 * length);
    bool turn = false;
    std::vector<double> times;
    for (auto _ : state)
    {
        turn = ! turn;
        switch (step)
        {
            case BoxStep::zoom:
                times.push_back (turn ? box.show (tenth, tenth + 0.1 * length) : box.show (from, from + length));
                break;
            case BoxStep::scroll:
                times.push_back (box.show (tenth + (turn ? by : 0.0), tenth + (turn ? by : 0.0) + 0.1 * length));
                break;
            case BoxStep::edit: times.push_back (box.edit (turn ? 0.5 : -0.5)); break;
            case BoxStep::set: times.push_back (box.set (turn ? 0.5 : -0.5)); break;
            case BoxStep::resize: times.push_back (box.resize (turn)); break;
        }
        // The pictures of both turns: zoomed and whole, scrolled and back, edited one way and the other.
        if (times.size() <= 2)
            writeBenchPicture (maxhost_box_picture (box.object()),
                               juce::String ("box-") + lookNames[(int) look] + (ordered ? "ordered-" : "unordered-")
                                   + juce::String (points) + "-" + juce::String ((int) step) + "-"
                                   + juce::String ((int) times.size()));
        state.SetIterationTime (times.back() / 1000.0);
    }
    std::sort (times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["step_ms"] = median;
    reportAim (state, median, 16.0);
}

void registerBoxSteps()
{
    const std::pair<const char*, BoxStep> steps[] = {
        { "a zoom", BoxStep::zoom },
        { "a scroll", BoxStep::scroll },
        { "a point moved by another object, then the poll", BoxStep::edit },
        { "a point moved through the inlet, then the poll", BoxStep::set },
        { "a resize, settled", BoxStep::resize }
    };
    const std::pair<const char*, int> sizes[] = { { "1e3", 1000 }, { "1e4", 10000 }, { "1e5", 100000 } };
    for (const bool ordered : { true, false })
        for (const auto& [stepName, step] : steps)
            for (const auto& [sizeName, points] : sizes)
                benchmark::RegisterBenchmark ((std::string ("multibpf box 800x400, 16 x ") + sizeName + " points"
                                               + (ordered ? "" : " out of order") + ": " + stepName)
                                                  .c_str(),
                                              [points = points, ordered, step = step] (benchmark::State& s)
                                              { boxBenchmark (s, points, ordered, step); })
                    ->Unit (benchmark::kMillisecond)
                    ->Iterations (8)
                    ->UseManualTime();

    const std::pair<const char*, Look> looks[] = { { "translucent", Look::translucent },
                                                   { "lines with joints", Look::joints } };
    for (const auto& [lookName, look] : looks)
        for (const bool ordered : { true, false })
            for (const auto& [stepName, step] : { steps[0], steps[1] })
                for (const auto& [sizeName, points] : sizes)
                    benchmark::RegisterBenchmark ((std::string ("multibpf box 800x400, 16 x ") + sizeName + " points"
                                                   + (ordered ? "" : " out of order") + ", " + lookName + ": "
                                                   + stepName)
                                                      .c_str(),
                                                  [points = points, ordered, step = step, look = look] (benchmark::State& s)
                                                  { boxBenchmark (s, points, ordered, step, look); })
                        ->Unit (benchmark::kMillisecond)
                        ->Iterations (8)
                        ->UseManualTime();
}

const bool boxStepsRegistered = (registerBoxSteps(), true);
} // namespace

BENCHMARK (superposed)->Name ("multibpf render 800x400, 16 x 1e5 points, superposed")->Unit (benchmark::kMillisecond);
BENCHMARK (juxtaposed)->Name ("multibpf render 800x400, 16 x 1e5 points, juxtaposed")->Unit (benchmark::kMillisecond);
BENCHMARK (unordered10k)
    ->Name ("multibpf render 800x400, 16 x 1e4 points out of order, juxtaposed")
    ->Unit (benchmark::kMillisecond);
BENCHMARK (unordered100k)
    ->Name ("multibpf render 800x400, 16 x 1e5 points out of order, juxtaposed")
    ->Unit (benchmark::kMillisecond);
BENCHMARK (unorderedGrowth)
    ->Name ("multibpf out of order, growth from 16 x 1e4 to 16 x 1e5 points")
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
