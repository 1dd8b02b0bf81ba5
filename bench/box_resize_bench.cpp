// A zyl.editor box of 800 x 400 pixels showing many break-point views superposed (each a function of
// five points), made larger with `rect` as a user drags its corner: the step of the message itself,
// and the box left until its size settles (its views told, their pictures drawn anew at the new
// size), each until the box is painted; then made small again. Aim: each within 100 ms, a step bounded
// by the box's pixels, not by the views' count. A box keeps at most 128 views: a patch sending 300
// gets 128, the largest case here. Then six large views juxtaposed, laid out superposed, and a chrome
// size set back, aim 100 ms each.
#include "BenchAim.h"
#include "HostBenchmark.h"
#include "MedianTime.h"

#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
void* function()
{
    loadExternal();
    const double points[] = { 0, 0.1, 250, 0.8, 500, 0.3, 750, 0.9, 1000, 0.2 };
    std::vector<t_atom> words;
    for (double p : points)
        words.push_back (HostBox::number (p));
    std::string error;
    auto* object = zyl_script_find_class ("bpf")->create ((long) words.size(), words.data(), error);
    qor_object_retain (reinterpret_cast<qor_object*> (object));
    return object;
}

/** `rect` to side x side, then until the size settles; `settled` picks which of the two is reported. */
void superposed (benchmark::State& state, int views, long side, bool settled)
{
    void* data = function();
    {
        HostBox box (800, 400);
        std::vector<t_atom> words (views, HostBox::data (data));
        box.send ("set", words);
        box.poll();
        std::vector<double> times;
        for (auto _ : state)
        {
            const double step = box.resize (side, side);
            const double settling = box.settle();
            times.push_back (settled ? settling : step);
            state.SetIterationTime (times.back() / 1000.0);
            box.resize (800, 400);
            box.settle();
        }
        state.counters["step_ms"] = medianOf (times);
        reportAim (state, state.counters["step_ms"], 100.0);
    }
    qor_object_release (reinterpret_cast<qor_object*> (data));
}

qor_object* made (const char* className, const std::vector<t_atom>& words)
{
    std::string error;
    auto* object = reinterpret_cast<qor_object*> (
        zyl_script_find_class (className)->create ((long) words.size(), const_cast<t_atom*> (words.data()), error));
    qor_object_retain (object);
    return object;
}

/** Six views juxtaposed on a box of 800 x 400: a wave of 10^6 samples, a multibpf of 16 functions x 10^5
    points, traces of 10^5 frames x 10 and three small functions. `superposed`: `layout superposed`
    (back to juxtaposed between runs); otherwise the toolbar set back to its 30 pixels from the
    largest size a patch may give it. */
void sixViews (benchmark::State& state, bool superposed)
{
    loadExternal();
    using W = std::vector<t_atom>;
    qor_object* data[] = {
        made ("fvec", W { HostBox::word ("size"), HostBox::integer (1000000), HostBox::word ("sine"), HostBox::integer (5000),
                          HostBox::word ("noise"), HostBox::number (0.1) }),
        made ("fmat", W { HostBox::integer (32), HostBox::word ("size"), HostBox::integer (100000), HostBox::word ("noise"),
                          HostBox::integer (1) }),
        made ("traces", W { HostBox::integer (10), HostBox::word ("frames"), HostBox::integer (100000),
                            HostBox::word ("partials"), HostBox::integer (2000) }),
        reinterpret_cast<qor_object*> (function()), reinterpret_cast<qor_object*> (function()),
        reinterpret_cast<qor_object*> (function())
    };
    {
        HostBox box (800, 400);
        box.send ("set", { HostBox::data (data[0]), HostBox::word ("wave"), HostBox::data (data[1]), HostBox::word ("multibpf"),
                           HostBox::data (data[2]), HostBox::word ("traces"), HostBox::data (data[3]), HostBox::data (data[4]),
                           HostBox::data (data[5]) });
        box.send ("layout", { HostBox::word ("juxtaposed") });
        box.poll();
        std::vector<double> times;
        for (auto _ : state)
        {
            if (superposed)
            {
                times.push_back (box.send ("layout", { HostBox::word ("superposed") }));
                box.send ("layout", { HostBox::word ("juxtaposed") });
            }
            else
            {
                box.send ("toolbar", { HostBox::word ("size"), HostBox::integer (2147483647) });
                times.push_back (box.send ("toolbar", { HostBox::word ("size"), HostBox::integer (30) }));
            }
            state.SetIterationTime (times.back() / 1000.0);
            box.poll();
        }
        state.counters["step_ms"] = medianOf (times);
        reportAim (state, state.counters["step_ms"], 100.0);
    }
    for (auto* object : data)
        qor_object_release (object);
}

void registerAll()
{
    const std::pair<int, long> cases[] = { { 30, 1024 }, { 30, 2048 }, { 128, 1024 }, { 128, 4096 } };
    for (const auto& [views, side] : cases)
        for (bool settled : { false, true })
            benchmark::RegisterBenchmark (("box of " + std::to_string (views) + " superposed bpf views, rect to "
                                           + std::to_string (side) + "x" + std::to_string (side)
                                           + (settled ? ": until the size settles" : ": the message"))
                                              .c_str(),
                                          superposed, views, side, settled)
                ->Unit (benchmark::kMillisecond)
                ->Iterations (3)
                ->UseManualTime();
    for (bool superposed : { true, false })
        benchmark::RegisterBenchmark (superposed ? "six large views juxtaposed: layout superposed"
                                                 : "six large views juxtaposed: toolbar size back from 2147483647",
                                      sixViews, superposed)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (5)
            ->UseManualTime();
}

const bool registered = (registerAll(), true);
} // namespace
