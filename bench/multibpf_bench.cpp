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
// Each case's picture can be written for comparison (BenchPictures.h).
#include "editors/bpf/MultibpfEditor.h"
#include "BenchAim.h"
#include "BenchPictures.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "qor.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
