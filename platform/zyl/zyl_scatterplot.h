// Points for the scatterplot view: the rows of an fmat as points, its columns found by name; and the
// graph class, a table of points that also keeps a label for each point and connections between them.
// Published as the fmat's and the graph's "scatterplot" records, and made, changed and printed by the
// script class "graph".
#pragma once

#include "zyl_script.h"

namespace zyl {

// Call once from the library's initialisation, after the signal classes exist. `common` handles what
// every class's script understands (changed, config).
void initScatterplot(const ZylScriptOps& common);

}  // namespace zyl
