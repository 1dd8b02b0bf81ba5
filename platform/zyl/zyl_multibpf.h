// The float matrix read as break-point functions: its columns in pairs, the times of function f in
// column 2f and its values in column 2f + 1, every function with a point at each row. Published as
// the fmat's "multibpf" record (with a "bpf" record for one function, chosen by the onset), and made,
// changed and printed by the script class "multibpf", which makes fmat objects.
#pragma once

#include "zyl_script.h"

namespace zyl {

// Call once from the library's initialisation, after the signal classes exist. `common` handles what
// every class's script understands (changed, config).
void initMultibpf(const ZylScriptOps& common);

}  // namespace zyl
