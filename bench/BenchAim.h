#pragma once
// An aim of the benchmarks. `make bench` ends with one table of every benchmark run that reports one
// (bench_summary reads the runs' JSON), so one look shows where the box stands.
#include <benchmark/benchmark.h>

/** Reports figure against aim: both in milliseconds, or both plain numbers (a ratio, a count) when
    `plain`. The table shows the run's floor_ms beside it where the benchmark has one. */
inline void reportAim (benchmark::State& state, double figure, double aim, bool plain = false)
{
    state.counters["aim"] = aim;
    state.counters["aim_figure"] = figure;
    state.counters["aim_plain"] = plain ? 1 : 0;
    state.counters["aim_met"] = figure <= aim ? 1 : 0;
}
