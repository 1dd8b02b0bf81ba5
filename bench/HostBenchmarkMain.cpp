// The main of the benchmarks that load the external into the patcher stand-in: Google Benchmark's
// usual run, then the patcher's quit tasks, as the host runs them when it quits.
#include "HostBenchmark.h"

#include "ext.h"
#include "maxhost.h"

#include <benchmark/benchmark.h>

void loadExternal()
{
    static const bool loaded = []
    {
        maxhost_init();
        maxhost_patcher();
        maxhost_view_set_rect (100, 100, 1000, 600);
        ext_main (nullptr);
        return true;
    }();
    (void) loaded;
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    maxhost_quit();
    return 0;
}
