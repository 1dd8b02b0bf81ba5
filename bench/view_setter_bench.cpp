// A view setter ("view 0 fgcolor …") on a zyl.editor box of 800 x 400 pixels that shows a function of
// 1,000,000 points, the whole function in view: the message, the view's picture drawn again and the
// box painted. The function is shown as "bpf" and as "spline"; the spline's setter reports its time
// beside the bpf's (floor_ms) and their ratio. Aim: the spline within 3 times the bpf.
#include "BenchAim.h"
#include "HostBenchmark.h"
#include "MedianTime.h"
#include "editors/bpf/BpfGuiInterface.h"

#include "maxhost.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int pointCount = 1000000;
constexpr long width = 800, height = 400;

/** The zyl library's bpf object, kept for the whole run. */
qor_object* function()
{
    static qor_object* const object = []
    {
        loadExternal();
        maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
        qor_object* o = qor_object_create (bpf_class, 0, nullptr);
        qor_object_retain (o);
        auto* record = static_cast<_vopa_guiInterfaceBpf*> (qor_class_gui_interface_get (bpf_class, gensym ("bpf")));
        for (int i = 0; i < pointCount; ++i)
            record->addPoint (o, nullptr, 0, (double) i, std::sin (i * 0.001) + 0.3 * std::sin (i * 0.37));
        return o;
    }();
    return object;
}

/** A box that shows the function under the interface. */
class Box
{
public:
    explicit Box (const char* interface)
    {
        box = newEditorBox (width, height, function(), interface);
        maxhost_drain();
        maxhost_box_paint (box);
    }

    ~Box()
    {
        maxhost_free_object (box);
        maxhost_drain();
    }

    /** The foreground colour changes (to one of two, in turn), as a patch sets it. */
    void setForeground()
    {
        t_atom atoms[6];
        atom_setlong (&atoms[0], 0);
        atom_setsym (&atoms[1], gensym ("fgcolor"));
        atom_setfloat (&atoms[2], (turn = ! turn) ? 1.0 : 0.0);
        atom_setfloat (&atoms[3], 0.0);
        atom_setfloat (&atoms[4], 0.0);
        atom_setfloat (&atoms[5], 1.0);
        typedmess (box, gensym ("view"), 6, atoms);
        maxhost_drain();
        maxhost_box_paint (box);
    }

private:
    t_object* box = nullptr;
    bool turn = false;
};

void bpfSetter (benchmark::State& state)
{
    Box box ("bpf");
    for (auto _ : state)
        box.setForeground();
}

void splineSetter (benchmark::State& state)
{
    Box spline ("spline"), bpf ("bpf");
    reportRenderAgainstFloor (state, [&] { spline.setForeground(); }, [&] { bpf.setForeground(); }, 9);
    reportAim (state, state.counters["ratio"], 3.0, true);
}
} // namespace

BENCHMARK (bpfSetter)->Name ("view setter, 1e6 points in view, bpf")->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (splineSetter)->Name ("view setter, 1e6 points in view, spline (floor: bpf)")->Unit (benchmark::kMillisecond)->UseRealTime();
