// For the benchmarks that load the external into the patcher stand-in (linked with HostBenchmarkMain).
#pragma once
#include "maxhost.h"

/** The patcher, its view and the external, once for the process; the quit tasks run at the end of main. */
void loadExternal();

/** A new zyl.editor box at the patcher's corner, width by height pixels, showing `data` under the
    interface, as "set DATA INTERFACE" shows it. */
t_object* newEditorBox (long width, long height, void* data, const char* interface);
