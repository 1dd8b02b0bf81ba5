#pragma once
// Random zylhost scripts for the replay check: a box A shows one or two small objects, often the same
// object in two views side by side with one of them a table, and a box B shows twins of them, made
// by the same lines. The user's gestures, wheel turns and keys reach A alone; everything else that
// may change the objects (edits of the data, a track's notes replaced, a remove and an add in one
// poll, the box's own `view N set|add|delete`) is done to both. The objects hold values that are
// not numbers among their own. Each step ends with `echo zylfuzz step`, where the replay check
// (ReplayCheck.h) forwards A's edit reports into B and compares each object with its twin.
//
// The script's first line, a comment to zylhost, names the boxes, the count of A's views and the
// pairs: `# zylfuzz replay A B VIEWS OBJECT TWIN ...`.
#include "FuzzRandom.h"

#include <string>

namespace zylfuzz
{
std::string writeReplayScript (Random& r);
} // namespace zylfuzz
