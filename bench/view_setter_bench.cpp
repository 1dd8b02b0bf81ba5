// A view setter ("view 0 fgcolor …") on a zyl.editor box of 800 x 400 pixels that shows a function of
// 1,000,000 points, the whole function in view: the message, the view's picture drawn again and the
// box painted. The function is shown as "bpf" and as "spline"; the spline's setter reports its time
// beside the bpf's (floor_ms) and their ratio. Aim: the spline within 3 times the bpf.
// Then the largest values a patch may set, each on a box of 800 x 400 pixels: lines as thick as an int
// holds in every view that draws lines, and a font of 100000 pixels in the table views: the setter and
// a repaint, from the message to the box painted, beside the same for an ordinary size (floor_ms). Aim:
// within twice the ordinary size's time, the view drawing such sizes as the largest it can show.
#include "BenchAim.h"
#include "HostBenchmark.h"
#include "MedianTime.h"
#include "editors/bpf/BpfGuiInterface.h"

#include "maxhost.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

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

/** A new object of a class of the zyl library, as a script's `new` makes it. */
qor_object* made (const char* className, std::vector<t_atom> words)
{
    loadExternal();
    std::string error;
    auto* object = reinterpret_cast<qor_object*> (
        zyl_script_find_class (className)->create ((long) words.size(), words.data(), error));
    qor_object_retain (object);
    return object;
}

/** Milliseconds of the setter of a size (after another, as a setter given the size it holds does
    nothing) and of a repaint after it, summed, on a box showing the object through the interface. */
double setterAndRepaint (HostBox& box, const char* keyword, long before, long size)
{
    box.setView (0, keyword, { HostBox::integer (before) });
    return box.setView (0, keyword, { HostBox::integer (size) }) + box.send ("forceredraw", {});
}

/** The largest size against an ordinary one (floor_ms: thickness 2, font size 12) on the same box. */
void largestSize (benchmark::State& state, const char* className, std::vector<t_atom> words, const char* interface,
                  const char* keyword, long size)
{
    qor_object* object = made (className, std::move (words));
    {
        HostBox box (width, height);
        box.send ("set", { HostBox::data (object), HostBox::word (interface) });
        box.poll();
        const bool thickness = std::string (keyword) == "thickness";
        const long usual = thickness ? 1 : 10, ordinary = thickness ? 2 : 12;
        double largest = 0.0;
        int runs = 0;
        for (auto _ : state)
        {
            largest += setterAndRepaint (box, keyword, usual, size);
            ++runs;
        }
        const double floor = millisecondsPerPass ([&] { setterAndRepaint (box, keyword, usual, ordinary); }, 5);
        state.counters["largest_ms"] = largest / runs;
        state.counters["floor_ms"] = floor;
        reportAim (state, floor > 0.0 ? largest / runs / floor : 0.0, 2.0, true);
    }
    qor_object_release (object);
}

t_atom integer (long v) { return HostBox::integer (v); }
t_atom number (double v) { return HostBox::number (v); }
t_atom word (const char* w) { return HostBox::word (w); }

void registerLargestSizes()
{
    const std::vector<t_atom> wave { word ("size"), integer (100000), word ("sine"), integer (5000) };
    const std::vector<t_atom> waves { integer (4), word ("size"), integer (100000), word ("sine"), integer (5000) };
    const std::vector<t_atom> markers { word ("marker"), integer (100), integer (200), integer (300) };
    const std::vector<t_atom> function { integer (0), integer (0), integer (50), integer (1), integer (100), number (0.5) };
    const std::vector<t_atom> functions { integer (2), integer (0), integer (0), integer (0), integer (1),
                                          integer (100), integer (1), integer (100), integer (0) };
    const std::vector<t_atom> table { integer (8), word ("size"), integer (1000), word ("noise") };
    struct Case { const char* className; std::vector<t_atom> words; const char* interface; const char* keyword; long size; };
    const Case cases[] = {
        { "fvec", wave, "wave", "thickness", INT_MAX },
        { "fmat", waves, "multiwave", "thickness", INT_MAX },
        { "sequence", markers, "markers", "thickness", INT_MAX },
        { "bpf", function, "bpf", "thickness", INT_MAX },
        { "multibpf", functions, "multibpf", "thickness", INT_MAX },
        { "fmat", table, "matrix", "fontsize", 100000 },
        { "fmat", table, "summary", "fontsize", 100000 },
        { "fmat", table, "info", "fontsize", 100000 },
    };
    for (const auto& c : cases)
        benchmark::RegisterBenchmark ((std::string ("view setter, ") + c.interface + " " + c.keyword + " " + std::to_string (c.size)
                                       + ", then a repaint (floor: an ordinary size)").c_str(),
                                      largestSize, c.className, c.words, c.interface, c.keyword, c.size)
            ->Unit (benchmark::kMillisecond)->Iterations (5)->UseRealTime();
}

const bool registered = (registerLargestSizes(), true);
} // namespace

BENCHMARK (bpfSetter)->Name ("view setter, 1e6 points in view, bpf")->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (splineSetter)->Name ("view setter, 1e6 points in view, spline (floor: bpf)")->Unit (benchmark::kMillisecond)->UseRealTime();
