#pragma once
// An aim of the benchmarks. `make bench` ends with a table of every benchmark run that reports one
// and one of each step run at several sizes, with its growth from 10^4 to 10^6 (bench_summary reads
// the runs' JSON), so one look shows where the box stands. A size in a run's name is what makes the
// family: spelt `1e4`, `10^4` or `10000`, standing alone.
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
