// Inner state of classes and objects, shared by the library's source files only.
#pragma once

#include "qor_ext.h"
#include "qor_family_lock.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zyl {

struct InterfaceEntry {
    t_symbol* name;
    void* record;
    t_symbol* label;
};

struct ClassImpl : qor_class {
    QorClassMethods methods;
    std::atomic<int> serial{0};
    // Guarded by classMutex().
    std::vector<InterfaceEntry> interfaces;
    t_symbol* defaultInterface = nullptr;
    // Whether an object's data fills the record of the name, for classes whose objects differ in
    // what they can show; null: every object offers every record.
    bool (*offers)(qor_object*, t_symbol*) = nullptr;
    // The interface an object opens with, listed first, for classes whose objects differ in it; null:
    // the order of registration.
    t_symbol* (*leads)(qor_object*) = nullptr;
};

struct Listener {
    void* client;
    qor_listener callback;
    int active = 0;        // calls in progress
    bool removed = false;
};

struct ObjectImpl : qor_object {
    std::shared_ptr<FamilyLock> family = std::make_shared<FamilyLock>();
    std::string id;
    void* data = nullptr;
    std::atomic<int> lastLockFlag{0};
    t_symbol* boundName = nullptr;   // main thread only
    bool nameHoldsReference = false;
    qor_object* owner = nullptr;     // the track that holds this object

    // Guarded by state.
    std::mutex state;
    std::condition_variable listenersIdle;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::string config;
    std::vector<qor_object*> buffers;
    int currentBuffer = 0;

    // What the "traces" record keeps for the object (its id buffers, zyl_traces.cpp); made under the
    // object's lock on first use, freed with the object.
    std::shared_ptr<void> traces;
};

// Holds an object's lock (re-entrant for the thread that holds it) for as long as it lives.
class ObjectLock {
public:
    explicit ObjectLock(void* o) : object(static_cast<qor_object*>(o)) { qor_object_lock(object); }
    ~ObjectLock() { qor_object_unlock(object); }
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

private:
    qor_object* object;
};

inline ClassImpl* impl(qor_class* cls) { return static_cast<ClassImpl*>(cls); }
inline ObjectImpl* impl(qor_object* object) { return static_cast<ObjectImpl*>(object); }

// Guards every class's interface registry and the class list.
std::mutex& classMutex();
// A class without running the library's initialisation (used by it).
qor_class* newClass(const char* name, long inletKind, const QorClassMethods& methods);
// The records that the list word of an object of the class names: those the predicate accepts, the
// one that `leads` names first.
void setInterfaceFilter(qor_class* cls, bool (*offers)(qor_object*, t_symbol* name),
                        t_symbol* (*leads)(qor_object*) = nullptr);
void initPreparedSymbols();
// The data classes, their records and their script operations.
void initDataClasses();
// The break-point function class, its "bpf" record and its script operations (zyl_bpf.cpp).
qor_class* initBpfClass();
// The control points of a bpf point (first time, first value, second time, second value); false for
// an index outside the points.
bool bpfControlPoints(qor_object* object, int index, double controls[4]);
// A number as the console prints it ("5.", "0.25"), for the script's print lines.
std::string scriptNumberText(double v);
// The script operations every class has ("changed", "config"); a class's own ops fall back to them.
bool commonScriptEdit(t_object* object, const char* op, long argc, t_atom* argv, std::string& error);
// The notes of tracks and sequences of scoob elements (zyl_score.cpp): made from the creation atoms
// after the element class, freed with their object, changed and printed by script; and the "score"
// records, by index on sequences and by event on tracks.
bool scoreInit(qor_object* object, long argc, t_atom* argv, std::string& error);
void scoreFree(qor_object* object);
bool scoreHasOperation(const char* op);
bool scoreScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error);
void scorePrint(qor_object* object, std::vector<std::string>& lines);
void registerScoreInterfaces();
// The markers of sequences of marker elements and of the sequence every track holds (zyl_markers.cpp):
// made from the times after the element class, freed with their sequence, changed and printed by
// script; and the "markers" records, by index on sequences and by event on tracks.
bool markersInit(qor_object* object, long argc, t_atom* argv, std::string& error);
void markersFree(qor_object* object);
bool markersHasOperation(const char* op);
bool markersScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error);
void markersPrint(qor_object* object, std::vector<std::string>& lines);
void registerMarkersInterfaces();
// The argument classes and prepared symbols of the Max layer.
void initMaxLayer();

}  // namespace zyl
