// The scatterplot view of 800 x 400 pixels over 10^3, 10^4 and 10^5 random points (the zyl library's
// fmat, two columns of uniform noise over the view): a data change (the column resolution, the bounds,
// the extents and the whole model rebuilt), a render of the picture, and a rubber band over the whole
// view that selects every point. Each render is reported beside its floor, the least any render pays:
// one pass mapping every point of the model to its pixel and writing it into a cleared picture as
// large as the view. Aims: a render of 10^5 points under 16 ms; and for each of the three, the time at
// 10^5 points over the time at 10^4 under 15 (linear growth gives about 10; quadratic 100).
#include "editors/scatterplot/ScatterplotEditor.h"
#include "BenchAim.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "qor.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int width = 800, height = 400;

qor_object* points (int n)
{
    static std::map<int, qor_object*> made;
    auto& object = made[n];
    if (object != nullptr)
        return object;
    zyllib_init();
    // Two columns of noise within 0 to 10, each of its own seed.
    std::vector<t_atom> atoms (11);
    atom_setlong (&atoms[0], 2);
    atom_setsym (&atoms[1], gensym ("size"));
    atom_setlong (&atoms[2], n);
    atom_setsym (&atoms[3], gensym ("noise"));
    atom_setfloat (&atoms[4], 5.0);
    atom_setlong (&atoms[5], 7);
    atom_setsym (&atoms[6], gensym ("constant"));
    atom_setfloat (&atoms[7], 5.0);
    atom_setsym (&atoms[8], gensym ("names"));
    atom_setsym (&atoms[9], gensym ("x"));
    atom_setsym (&atoms[10], gensym ("y"));
    object = qor_object_create (fmat_class, (long) atoms.size(), atoms.data());
    qor_object_retain (object);
    return object;
}

struct View
{
    explicit View (int n)
    {
        auto* object = points (n);
        auto* record = static_cast<_vopa_guiInterfaceScatterplot*> (qor_class_gui_interface_get (fmat_class, gensym ("scatterplot")));
        container.domainMin = 0.0;
        container.domainMax = 10.0;
        container.layout = VopaTypes::layout_juxtaposed;
        editor = std::make_unique<ScatterplotEditor> (object, nullptr, record, &container, nullptr);
        editor->setSize (width, height);
        editor->setViewBounds (0.0, 10.0);
        render();
    }

    void change() { editor->objectChanged (VopaTypes::change_other); }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    /** The floor of a render: every point mapped to its pixel, as the view maps it, and written. */
    int floorPass()
    {
        floorPicture.clear (floorPicture.getBounds());
        const juce::Image::BitmapData pixels (floorPicture, juce::Image::BitmapData::writeOnly);
        const auto axes = editor->getAxisPixels();
        int written = 0;
        for (auto* node : editor->getOwnPoints().nodes)
        {
            const int x = axes.domain (node->x), y = axes.value (node->y);
            if (x >= 0 && x < width && y >= 0 && y < height)
            {
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = juce::PixelARGB (255, 0, 0, 0);
                ++written;
            }
        }
        return written;
    }

    // Pressed off the view, where no point lies, and stretched over all of it.
    void band()
    {
        editor->editorDeselectAll();
        editor->startDragging (-10, -10, 0, 0, false, false);
        editor->setSelectionRect (-10, -10, width + 20, height + 20);
        editor->endSelecting();
    }

    testkit::RecordingContainer container;
    std::unique_ptr<ScatterplotEditor> editor;
    juce::Image floorPicture { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
};

template <typename Pass>
void timed (benchmark::State& state, Pass&& pass)
{
    View view ((int) state.range (0));
    for (auto _ : state)
        pass (view);
    state.counters["points"] = (double) view.editor->getOwnPoints().nodes.size();
}

void objectChanged (benchmark::State& s) { timed (s, [] (View& v) { v.change(); }); }
void rubberBand (benchmark::State& s) { timed (s, [] (View& v) { v.band(); }); }

void render (benchmark::State& state)
{
    const int n = (int) state.range (0);
    View view (n);
    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 9);
    state.counters["points"] = (double) view.editor->getOwnPoints().nodes.size();
    if (n == 100000)
        reportAim (state, state.counters["render_ms"], 16.0);
}

/** The time of a pass over 10^5 points over its time over 10^4, the median of repeats each. */
template <typename Pass>
void growth (benchmark::State& state, Pass pass, int repeats)
{
    View small (10000), large (100000);
    double ratio = 0.0;
    for (auto _ : state)
        ratio = millisecondsPerPass ([&] { pass (large); }, repeats) / millisecondsPerPass ([&] { pass (small); }, repeats);
    state.counters["ratio_1e5_over_1e4"] = ratio;
    reportAim (state, ratio, 15.0, true);
}
} // namespace

BENCHMARK (objectChanged)->Name ("scatterplot objectChanged")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (render)->Name ("scatterplot render 800x400")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (rubberBand)->Name ("scatterplot rubber band selecting all")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, objectChanged, [] (View& v) { v.change(); }, 5)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: objectChanged")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, render, [] (View& v) { v.render(); }, 9)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: render")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, rubberBand, [] (View& v) { v.band(); }, 5)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: rubber band")->Iterations (1)->Unit (benchmark::kMillisecond);
