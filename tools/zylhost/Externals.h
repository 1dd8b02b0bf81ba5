// The externals this zylhost is built with: each entry point runs once at start-up, as the host runs
// a bundle's ext_main when it loads it. The product enters through ext_main itself; the test
// externals, which share this program with it, have entry points of their own names.
#pragma once

namespace zylhost {
struct External {
    const char* name;
    void (*entry)(void* r);
};

// The table, ended by an entry with a null name.
extern const External externals[];
}  // namespace zylhost
