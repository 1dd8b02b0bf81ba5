// The externals this zylhost is built with: each entry function runs once at start-up,
// as the host runs a bundle's entry when it loads it.
#pragma once

namespace zylhost {
struct External {
    const char* name;
    int (*entry)();
};

// The table, ended by an entry with a null name.
extern const External externals[];
}  // namespace zylhost
