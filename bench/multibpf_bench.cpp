// Rendering one multi-function view of 800 x 400 pixels over 16 functions of 100,000 points each (the
// zyl library's fmat read as functions, by index), every point visible, the functions superposed and
// juxtaposed in bands. Beside each render, one plain pass reads every visible point of every function
// through the record, under its lock: the floor that any renderer pays once. Each render reports its
// time, the ratio render / floor and the aim, a render under 16 ms from the second on.
//
// Then functions whose times are noise, out of order, over the whole view: every segment crosses it.
// Their floor reads every point; their aim is a render within a few times the floor at 10^4 and 10^5
// points alike: no longer the time of JUCE filling a path of every segment across the view.
//
// With ZYL_BENCH_PICTURES set to a folder, each case writes its picture there after its first render,
// so that pictures before and after a change of the drawing can be compared byte for byte.
#include "editors/bpf/MultibpfEditor.h"
#include "BenchAim.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "qor.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int functionCount = 16;
constexpr int width = 800, height = 400;
// Out of order every point is read and each segment costs a few steps more: a render within this many
// times the floor, whatever the view or the number of points.
constexpr double unorderedRatioAim = 8.0;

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
        editor->backgroundDirty = true;
        editor->updateBackgroundOffscreens();
    }

    void writePicture (const std::string& name)
    {
        const char* folder = std::getenv ("ZYL_BENCH_PICTURES");
        if (folder == nullptr)
            return;
        const juce::File file (juce::File (folder).getChildFile (juce::String (name) + ".png"));
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (editor->backgroundImage, out);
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
    view.writePicture (std::string (ordered ? "ordered-" : "unordered-") + std::to_string (points) + "-" + layout);

    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 9);
    if (ordered)
        reportAim (state, state.counters["render_ms"], 16.0);
    else
        reportAim (state, state.counters["ratio"], unorderedRatioAim, true);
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
