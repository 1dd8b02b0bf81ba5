#pragma once
// The median time of a pass run several times, in milliseconds: the floors the render benchmarks
// compare against; and a render benchmark's report of its mean time beside such a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

/** The median of times; 0 for none. */
inline double medianOf (std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

template <typename Pass>
double millisecondsPerPass (Pass&& pass, int repeats)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        pass();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}

/** Times render over the benchmark's iterations and reports its mean (render_ms) beside the median of
    floorRepeats runs of floorPass (floor_ms), and their ratio. */
template <typename Render, typename Floor>
void reportRenderAgainstFloor (benchmark::State& state, Render&& render, Floor&& floorPass, int floorRepeats)
{
    double rendered = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        render();
        rendered += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        ++runs;
    }

    const double floor = millisecondsPerPass (floorPass, floorRepeats);
    const double mean = rendered / std::max (1, runs);
    state.counters["render_ms"] = mean;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0.0 ? mean / floor : 0.0;
}
