// The simulated patcher: runs a script's commands against the loaded externals and prints
// what the patch would show.
#pragma once

#include "ScriptLine.h"
#include "SchedulerThread.h"

#include "ext_obex.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct ZylScriptOps;

namespace zylhost {
class Host {
public:
    // scriptFolder: where relative file names of `png` land.
    explicit Host(std::string scriptFolder);
    ~Host();

    // Runs one command; false and a reason when the line cannot run.
    bool runCommand(const std::vector<Word>& words, std::string& error);
    // Frees what the script made, then runs the quit tasks.
    void shutdown();

    // Output, one line per event, safe from any thread.
    void printLine(const std::string& line);

private:
    struct DataObject {
        t_object* object;
        const ZylScriptOps* ops;
    };

    using Args = std::vector<Word>;
    // What a command's handler found: done, a failure it explains in its error, or arguments that do
    // not fit the command's usage.
    enum class Outcome { done, failed, usage };
    static constexpr size_t anyCount = static_cast<size_t>(-1);
    struct Command {
        const char* word;
        const char* usage;
        size_t minWords, maxWords;  // on the line, the command's own word included
        Outcome (Host::*run)(const Args&, std::string&);
    };
    static const std::vector<Command>& commands();

    Outcome cmdNew(const Args& a, std::string& error);
    Outcome cmdBox(const Args& a, std::string& error);
    Outcome cmdObj(const Args& a, std::string& error);
    // Makes an object of the class from the words from firstArg on (arguments, then @attributes) and
    // names it a[1].
    bool makeNamed(const Args& a, size_t firstArg, t_symbol* cls, const char* failure, std::string& error);
    Outcome cmdSend(const Args& a, std::string& error);
    Outcome cmdSendt(const Args& a, std::string& error);
    Outcome send(const Args& a, bool fromScheduler, std::string& error);
    Outcome cmdAttr(const Args& a, std::string& error);
    Outcome cmdGetattr(const Args& a, std::string& error);
    Outcome cmdInspect(const Args& a, std::string& error);
    Outcome cmdMouse(const Args& a, std::string& error);
    Outcome cmdWheel(const Args& a, std::string& error);
    Outcome cmdKey(const Args& a, std::string& error);
    Outcome cmdRect(const Args& a, std::string& error);
    Outcome cmdWindow(const Args& a, std::string& error);
    Outcome cmdLockview(const Args& a, std::string& error);
    Outcome cmdCursor(const Args& a, std::string& error);
    Outcome cmdCloseview(const Args& a, std::string& error);
    Outcome cmdFree(const Args& a, std::string& error);
    Outcome cmdEdit(const Args& a, std::string& error);
    Outcome cmdEditt(const Args& a, std::string& error);
    Outcome edit(const Args& a, bool fromScheduler, std::string& error);
    Outcome cmdPrint(const Args& a, std::string& error);
    Outcome cmdRefs(const Args& a, std::string& error);
    Outcome cmdSpy(const Args& a, std::string& error);
    Outcome cmdWait(const Args& a, std::string& error);
    Outcome cmdPng(const Args& a, std::string& error);
    Outcome cmdPixel(const Args& a, std::string& error);
    Outcome cmdSave(const Args& a, std::string& error);
    Outcome cmdEcho(const Args& a, std::string& error);

    // Runs queue elements and deferred calls, and paints the boxes that asked for it.
    void runDue();
    bool checkName(const Word& name, std::string& error) const;
    t_object* findTarget(const Word& name, std::string& error) const;
    t_object* findBox(const Word& name, std::string& error) const;
    // A box that can get mouse and key events: only through an open view.
    t_object* findViewBox(const Word& name, std::string& error) const;
    const DataObject* findData(const Word& name, std::string& error) const;
    std::vector<t_atom> atoms(const Args& a, size_t from) const;
    bool inspectorOffers(t_object* x, t_symbol* name, const std::vector<t_atom>& values, std::string& error) const;

    static void onConsole(void* ctx, t_object* source, int kind, const char* text);
    static void onOutlet(void* ctx, t_object* owner, long outlet, t_symbol* s, long argc, const t_atom* argv);
    static void onNotify(void* ctx, t_object* sender, t_symbol* msg, void* data);
    static const char* nameObject(void* ctx, void* object);
    std::string sourceName(const void* object) const;
    std::string atomsText(long argc, const t_atom* argv) const;

    std::string folder;
    SchedulerThread scheduler;
    mutable std::recursive_mutex namesMutex;
    std::map<std::string, t_object*> targets;     // boxes and other objects, by script name
    std::vector<std::string> creationOrder;
    std::map<std::string, DataObject> data;       // data objects, by script name
    std::set<const void*> spied;
    std::mutex outputMutex;
};
}  // namespace zylhost
