// A zyl.editor box of 800 x 400 pixels showing the zyl library's fvec of 10^3 to 10^7 samples as a
// wave, measured as its user meets it: a sample written and the poll that shows it, a zoom (the whole
// signal, then a tenth of it), a scroll (a tenth moved by a hundredth), a resize of the box, and the
// view's lines set as thick as an int holds, and a resize until the box's size has settled (also at
// 10^8 samples). Each from its message to the box's picture painted (HostBox), the median of the runs.
// Aim: every step within a frame (16 ms); the summary gives the growth of each from 10^4 to 10^6 samples.
#include "BenchAim.h"
#include "BenchPictures.h"
#include "HostBenchmark.h"
#include "MedianTime.h"

#include "maxhost.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
constexpr double samplesPerMs = 44.1;

/** A new fvec of n samples: a slow sine with a little noise. */
qor_object* signal (long n)
{
    loadExternal();
    t_atom words[] = { HostBox::word ("size"), HostBox::integer (n), HostBox::word ("sine"), HostBox::integer (5000),
                       HostBox::word ("noise"), HostBox::number (0.1) };
    std::string error;
    auto* object = reinterpret_cast<qor_object*> (zyl_script_find_class ("fvec")->create (6, words, error));
    qor_object_retain (object);
    return object;
}

/** The box showing a signal of n samples as a wave. */
struct WaveBox
{
    explicit WaveBox (long n) : samples (n), data (signal (n)), box (800, 400)
    {
        box.send ("set", { HostBox::data (data), HostBox::word ("wave") });
        box.poll();
    }

    ~WaveBox() { qor_object_release (data); }

    /** One sample in the middle written, as another object of the patch writes it. */
    void write (double value)
    {
        t_atom words[] = { HostBox::integer (samples / 2), HostBox::number (value) };
        std::string error;
        zyl_script_find_class ("fvec")->edit (reinterpret_cast<t_object*> (data), "set", 2, words, error);
    }

    double length() const { return (double) samples / samplesPerMs; }

    const long samples;
    qor_object* const data;
    HostBox box;
};

/** Runs step (which returns its milliseconds) over the iterations and reports the median against a
    frame; the box's pictures of the first two (both turns of a step) go to ZYL_BENCH_PICTURES. */
template <typename Step>
void reportSteps (benchmark::State& state, const WaveBox& wave, const char* stepName, Step&& step)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        times.push_back (step (times.size()));
        state.SetIterationTime (times.back() / 1000.0);
        if (times.size() <= 2)
            writeBenchPicture (maxhost_box_picture (wave.box.object()),
                               juce::String ("wave-") + stepName + "-" + juce::String (wave.samples) + "-" + juce::String ((int) times.size()));
    }
    const double figure = medianOf (times);
    state.counters["step_ms"] = figure;
    reportAim (state, figure, 16.0);
}

void change (benchmark::State& state, long n)
{
    WaveBox wave (n);
    reportSteps (state, wave, "change", [&] (size_t k)
    {
        wave.write (k % 2 == 0 ? 0.9 : -0.9);
        return wave.box.poll();
    });
}

void zoom (benchmark::State& state, long n)
{
    WaveBox wave (n);
    const double whole = wave.length();
    reportSteps (state, wave, "zoom", [&] (size_t k)
    {
        return k % 2 == 0 ? wave.box.showDomain (0.45 * whole, 0.55 * whole) : wave.box.showDomain (0.0, whole);
    });
}

void scroll (benchmark::State& state, long n)
{
    WaveBox wave (n);
    const double whole = wave.length(), from = 0.45 * whole, step = 0.01 * whole;
    wave.box.showDomain (from, from + 0.1 * whole);
    reportSteps (state, wave, "scroll", [&] (size_t k)
    {
        const double start = from + (k % 2 == 0 ? step : 0.0);
        return wave.box.showDomain (start, start + 0.1 * whole);
    });
}

void resize (benchmark::State& state, long n)
{
    WaveBox wave (n);
    reportSteps (state, wave, "resize", [&] (size_t k) { return wave.box.resize (k % 2 == 0 ? 810 : 800, 400); });
}

// The new width served from what the zoom cache kept, not from every sample again.
void settledResize (benchmark::State& state, long n)
{
    WaveBox wave (n);
    reportSteps (state, wave, "settled", [&] (size_t k)
    {
        const double resized = wave.box.resize (k % 2 == 0 ? 810 : 800, 400);
        return resized + wave.box.settle();
    });
}

// The largest thickness set, then the box drawn again: what a later repaint pays for it.
void thickest (benchmark::State& state, long n)
{
    WaveBox wave (n);
    wave.box.setView (0, "thickness", { HostBox::integer (INT_MAX) });
    reportSteps (state, wave, "thickest", [&] (size_t k)
    {
        wave.write (k % 2 == 0 ? 0.9 : -0.9);
        return wave.box.poll();
    });
}

void registerAll()
{
    const std::pair<const char*, long> sizes[] = { { "1e3", 1000 }, { "1e4", 10000 }, { "1e5", 100000 },
                                                   { "1e6", 1000000 }, { "1e7", 10000000 } };
    const std::pair<const char*, void (*) (benchmark::State&, long)> steps[] = {
        { "a sample written, then the poll", change }, { "a zoom", zoom }, { "a scroll", scroll },
        { "a resize", resize }, { "thickness 2147483647, a sample written, then the poll", thickest }
    };
    const auto add = [] (const std::string& sizeName, long n, const char* stepName, void (*run) (benchmark::State&, long))
    {
        benchmark::RegisterBenchmark (("wave box 800x400, " + sizeName + " samples: " + stepName).c_str(), run, n)
            ->Unit (benchmark::kMillisecond)->Iterations (11)->UseManualTime();
    };
    for (const auto& [stepName, run] : steps)
        for (const auto& [sizeName, n] : sizes)
            add (sizeName, n, stepName, run);
    for (const auto& [sizeName, n] : sizes)
        add (sizeName, n, "a resize until it settles", settledResize);
    add ("1e8", 100000000, "a resize until it settles", settledResize);
}

const bool registered = (registerAll(), true);
} // namespace
