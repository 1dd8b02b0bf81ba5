// For the benchmarks that load the external into the patcher stand-in (linked with HostBenchmarkMain).
#pragma once

/** The patcher, its view and the external, once for the process; the quit tasks run at the end of main. */
void loadExternal();
