// The signal classes of the library: fvec (a float vector, one wave) and fmat (a float matrix, each
// column a wave). Gives them their samples, their "wave" and "multiwave" GUI-interface records and
// their script operations.
#pragma once

#include "zyl_script.h"

namespace zyl {

// Call once from the library's initialisation, after the classes exist. `common` handles what every
// class's script understands (changed, config): the signal classes hand it what they do not know.
void initSignalClasses(const ZylScriptOps& common);

}  // namespace zyl
