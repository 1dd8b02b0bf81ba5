// Edits through the inlet that carry many items, on a zyl.editor box of 800 x 400 pixels showing a
// break-point function ("bpf") or functions ("multibpf", 16 of them) of 10^5 points: a selection of
// 32000 indices (`view 0 selection`), a deletion of 32760 (`view 0 delete`, as many as a line of the
// patcher holds) and 16000 points added (`view 0 add`), each from its message to the box painted, the
// poll that hands the object's change to the box included. The object is made again before each
// deletion and addition. Aim: each within 100 ms.
#include "BenchAim.h"
#include "HostBenchmark.h"

#include "maxhost.h"
#include "qor.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int width = 800, height = 400, points = 100000, functions = 16;

enum class Kind
{
    bpf,
    multibpf
};

/** A new object of the kind: points at times 0 to points - 1 with values in -1 to 1, retained. */
qor_object* makeObject (Kind kind)
{
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    loadExternal();
    zyllib_init();
    std::vector<t_atom> words;
    std::string className;
    if (kind == Kind::bpf)
    {
        className = "bpf";
        std::mt19937 random (1);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        for (int i = 0; i < points; ++i)
        {
            words.push_back (HostBox::integer (i));
            words.push_back (HostBox::number (value (random)));
        }
    }
    else
    {
        className = "fmat";
        // The generators add to what a column holds: the times are the ramp alone, so in order.
        words = { HostBox::integer (2 * functions), HostBox::word ("size"), HostBox::integer (points) };
        for (int f = 0; f < functions; ++f)
            for (const auto& atom : { HostBox::word ("column"), HostBox::integer (2 * f), HostBox::word ("ramp"),
                                      HostBox::integer (0), HostBox::integer (points - 1), HostBox::word ("column"),
                                      HostBox::integer (2 * f + 1), HostBox::word ("noise"), HostBox::integer (1),
                                      HostBox::integer (f + 1) })
                words.push_back (atom);
    }
    std::string error;
    auto* object = reinterpret_cast<qor_object*> (
        zyl_script_find_class (className.c_str())->create ((long) words.size(), words.data(), error));
    qor_object_retain (object);
    return object;
}

const char* interfaceOf (Kind kind) { return kind == Kind::bpf ? "bpf" : "multibpf"; }

/** The box showing a new object of the kind, settled. */
struct ListBox
{
    explicit ListBox (Kind kind) : kind (kind), box (width, height) { show(); }
    ~ListBox() { qor_object_release (object); }

    /** A new object of the kind shown, the box settled: untimed. */
    void show()
    {
        if (object != nullptr)
            qor_object_release (object);
        object = makeObject (kind);
        box.send ("set", { HostBox::data (object), HostBox::word (interfaceOf (kind)) });
        maxhost_advance (400.0);
        box.paint();
    }

    /** "view 0 KEYWORD ATOMS", then the poll: the milliseconds to the box painted after both. */
    double edit (const char* keyword, const std::vector<t_atom>& atoms)
    {
        return box.setView (0, keyword, atoms) + box.poll();
    }

    Kind kind;
    qor_object* object = nullptr;
    HostBox box;
};

enum class List
{
    selection,
    deletion,
    addition
};

std::vector<t_atom> itemsOf (List list, Kind kind)
{
    std::vector<t_atom> atoms;
    if (list == List::addition)
    {
        // A function's index first for the functions; then times among the points' and values.
        if (kind == Kind::multibpf)
            atoms.push_back (HostBox::integer (0));
        std::mt19937 random (2);
        std::uniform_real_distribution<double> time (0.0, points - 1.0), value (-1.0, 1.0);
        for (int i = 0; i < 16000; ++i)
        {
            atoms.push_back (HostBox::number (time (random)));
            atoms.push_back (HostBox::number (value (random)));
        }
        return atoms;
    }
    // Every third point.
    const int count = list == List::selection ? 32000 : 32760;
    for (int i = 0; i < count; ++i)
        atoms.push_back (HostBox::integer (3 * i));
    return atoms;
}

void listBenchmark (benchmark::State& state, Kind kind, List list)
{
    ListBox box (kind);
    const auto atoms = itemsOf (list, kind);
    const char* keyword = list == List::selection ? "selection" : list == List::deletion ? "delete" : "add";
    std::vector<double> times;
    for (auto _ : state)
    {
        if (list != List::selection && ! times.empty())
            box.show();
        times.push_back (box.edit (keyword, atoms));
        state.SetIterationTime (times.back() / 1000.0);
    }
    std::sort (times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["step_ms"] = median;
    reportAim (state, median, 100.0);
}

void registerAll()
{
    const std::pair<const char*, List> lists[] = { { "view 0 selection, 32000 indices", List::selection },
                                                   { "view 0 delete, 32760 indices", List::deletion },
                                                   { "view 0 add, 16000 points", List::addition } };
    for (const Kind kind : { Kind::bpf, Kind::multibpf })
        for (const auto& [name, list] : lists)
            benchmark::RegisterBenchmark ((std::string ("edit list, box 800x400, ") + interfaceOf (kind)
                                           + (kind == Kind::bpf ? " of 1e5 points: " : " of 16 x 1e5 points: ") + name)
                                              .c_str(),
                                          [kind = kind, list = list] (benchmark::State& s) { listBenchmark (s, kind, list); })
                ->Unit (benchmark::kMillisecond)
                ->Iterations (5)
                ->UseManualTime();
}

const bool registered = (registerAll(), true);
} // namespace
