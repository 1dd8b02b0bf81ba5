// The scatterplot view of 800 x 400 pixels over 10^3, 10^4 and 10^5 random points (the zyl library's
// fmat, two columns of uniform noise over the view): a data change (the column resolution, the bounds,
// the extents and the whole model rebuilt), a render of the picture, and a rubber band over the whole
// view that selects every point. The growth benchmark reports the ratio of the 10^5 time to the 10^4
// time of each (linear growth gives about 10; quadratic 100), and whether a render of 10^5 points
// stays under 16 ms.
#include "editors/scatterplot/ScatterplotEditor.h"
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
        editor->backgroundDirty = true;
        editor->updateBackgroundOffscreens();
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
void render (benchmark::State& s) { timed (s, [] (View& v) { v.render(); }); }
void rubberBand (benchmark::State& s) { timed (s, [] (View& v) { v.band(); }); }

void growth (benchmark::State& state)
{
    View small (10000), large (100000);
    double changeRatio = 0.0, renderRatio = 0.0, bandRatio = 0.0, largeRender = 0.0;
    for (auto _ : state)
    {
        changeRatio = millisecondsPerPass ([&] { large.change(); }, 5) / millisecondsPerPass ([&] { small.change(); }, 5);
        largeRender = millisecondsPerPass ([&] { large.render(); }, 9);
        renderRatio = largeRender / millisecondsPerPass ([&] { small.render(); }, 9);
        bandRatio = millisecondsPerPass ([&] { large.band(); }, 5) / millisecondsPerPass ([&] { small.band(); }, 5);
    }
    state.counters["objectChanged_1e5_over_1e4"] = changeRatio;
    state.counters["render_1e5_over_1e4"] = renderRatio;
    state.counters["band_1e5_over_1e4"] = bandRatio;
    state.counters["render_1e5_ms"] = largeRender;
    state.counters["render_1e5_under_16ms"] = largeRender < 16.0 ? 1.0 : 0.0;
}
} // namespace

BENCHMARK (objectChanged)->Name ("scatterplot objectChanged")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (render)->Name ("scatterplot render 800x400")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (rubberBand)->Name ("scatterplot rubber band selecting all")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (growth)->Name ("scatterplot growth from 1e4 to 1e5 points")->Iterations (1)->Unit (benchmark::kMillisecond);
