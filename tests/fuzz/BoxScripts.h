#pragma once
// Random zylhost scripts centred on zyl.editor boxes: data objects of realistic sizes shown in one or
// two boxes, then every message of the box with good and hostile arguments, press-drag-release
// gestures in every tool over every view kind with interface changes, scheduler-thread edits,
// rebound names and freed boxes in the middle of them, keys and wheel turns, and edits of the data.
// Every line is one that runs, so a script reaches its end; there every box is freed and the data
// objects are asked for their references and, where nothing may have edited them, their contents,
// which checkBoxScript compares with what they showed when they were made.
//
// View kinds are not listed here: a probe script asks a box in zylhost to show an object of each data
// kind under each interface of its toolbar, and keeps the ones it shows, so views that land are
// fuzzed without a change here.
#include "FuzzRandom.h"

#include <string>
#include <vector>

namespace zylfuzz
{
/** The interface names a view of each data kind offers. */
class ViewKinds
{
public:
    /** The script that makes one small object of each kind and asks a box to show it under each
        interface of the toolbar, and which it shows. */
    static std::string probeScript();
    /** Reads zylhost's output of the probe script. A kind it finds no interface for is still given
        to boxes, which show it with their default, if any. */
    void read (const std::string& output);

    /** Interfaces offered by the kind; may be empty. */
    const std::vector<std::string>& of (size_t kind) const;
    /** Every interface name offered by some kind. */
    const std::vector<std::string>& all() const { return every; }
    std::string describe() const;

private:
    std::vector<std::vector<std::string>> byKind;
    std::vector<std::string> every;
};

std::string writeBoxScript (Random& r, const ViewKinds& kinds);

/** What every box script keeps, checked on its output as it goes: a press, drag or key with the
    draw or edit tool never moves the visible domain, a write is reported only when the object heard
    of it, every object keeps finite times. Then what the end shows against the start: each data
    object's references once the boxes are gone, and the contents of those nothing may have edited
    (not checked when the script did not reach its end). Empty when all holds, else what broke. */
std::string checkBoxScript (const std::string& output);
} // namespace zylfuzz
