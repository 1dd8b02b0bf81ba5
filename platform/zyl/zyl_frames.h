// Frames of bins: the "sonogram" and "pixels" records of the float matrix (rows are frames, columns
// bins; for the pixels record, cells of an image), and the frames that tracks and sequences of fmat
// elements hold: events at times, each carrying a float matrix, published through their own
// "sonogram" record and made, changed and printed by script.
#pragma once

#include "qor_internal.h"
#include "zyl_record_bracket.h"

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

// The frames as the library's other records over the same objects read them (the "traces" record of
// zyl_traces_events.cpp): the bracket through which they lock, which the caller holds while it uses
// the rest; null, 0 or -1 for an object that holds no frames. An event is a frame's address.
RecordBracket* framesBracket(void* object);
int framesFrameCount(void* object);
// The frame at a position: its event, time and matrix; null outside the frames.
void* framesFrameAt(void* object, int position, double* time, qor_object** matrix);
// The position of an event, -1 for one that is no live frame of the object.
int framesPositionOf(void* object, void* event);
// An event's time, and the cells of one row of its matrix up to `columns` of them (those the matrix
// lacks, or all for a row it lacks, left as they are), read under the track's lock and the matrix's
// in one call: readers ask for every row of every event in turn. False for an event that is no live
// frame of the object.
bool framesReadEvent(void* object, void* event, int row, int columns, double& time, double* cells);
// The end of the last frame, as the frames' own record gives it.
double framesEndTime(void* object);
// Puts a frame of the matrix (holding a reference on it) in time order, after those at its time.
void framesAddFrame(void* object, double time, qor_object* matrix);

}  // namespace zyl
