// Frames of bins: the "sonogram" and "pixels" records of the float matrix (rows are frames, columns
// bins; for the pixels record, cells of an image), and the frames that tracks and sequences of fmat
// elements hold: events at times, each carrying a float matrix, published through their own
// "sonogram" record and made, changed and printed by script.
#pragma once

#include "qor_internal.h"

#include <string>
#include <vector>

namespace zyl {

// Call once from the library's initialisation, after the signal classes exist.
void registerFrameInterfaces();

// The frames of a track or sequence of fmat elements: TIME MATRIX pairs, MATRIX a symbol bound to an
// fmat. Made from the creation atoms after the element class, freed with their object.
bool framesInit(qor_object* object, long argc, t_atom* argv, std::string& error);
void framesFree(qor_object* object);
bool framesHasOperation(const char* op);
bool framesScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error);
void framesPrint(qor_object* object, std::vector<std::string>& lines);

}  // namespace zyl
