#pragma once
// The replay check of a replay script (ReplayScripts.h), made while zylhost runs it: at the end of
// each step, box A's edit reports (`view N set|add|delete ...`) from views that take them back
// through the inlet (bpf, spline, multibpf, markers: the reference promises that a report reads as
// the view's own `view N` edit forms) are sent to box B, which shows twins of A's objects, with A's
// changes of interface among them, and each object must then print as its twin does. A report of a view that takes no edits through the inlet,
// or one holding a value no script can type (NaN), leaves the twins apart for good: the check stops
// there, finding nothing; so does an object that changed in a step that reported nothing beside such
// a view, which may have written it unreported. Reports print their floats to six digits, so two numbers that differ by
// at most one unit in the sixth are the same (and a little more, where a function's value is read
// off its line at a reported time: see sameWord).
#include <map>
#include <string>
#include <vector>

namespace zylfuzz
{
class ReplayCheck
{
public:
    /** Reads the script's first line, `# zylfuzz replay A B VIEWS OBJECT TWIN ...`. */
    explicit ReplayCheck (const std::string& script);

    bool isReplayScript() const { return ! boxA.empty(); }
    /** The step that ended with this line: the check begins after it. */
    static bool endsStep (const std::string& line) { return line == "echo zylfuzz step"; }

    /** The lines that follow a step's end: the interfaces of A's views asked for, then a mark;
        empty once the check has stopped. */
    std::string afterStep();
    /** The line zylhost prints once the output the check waits for is complete. */
    const std::string& mark() const { return waitedMark; }
    /** Given zylhost's output since the last mark, the lines to run next, which end with a new mark;
        empty once the step is checked. */
    std::string onOutput (const std::string& output);

    /** What broke, empty while all holds. */
    const std::string& problem() const { return broken; }

private:
    std::string replay (const std::string& output);
    void compare (const std::string& output);

    std::string boxA, boxB;
    int views = 0;
    std::vector<std::pair<std::string, std::string>> twins;
    /** The interface of each of A's views, as A last told it, which B shows too. */
    std::map<std::string, std::string> interfaces;
    enum class Phase { idle, replaying, comparing } phase = Phase::idle;
    long step = 0;
    std::string waitedMark, replayed, broken;
    /** Why the twins went apart for good: a report no script can replay. */
    std::string apart;
};
} // namespace zylfuzz
