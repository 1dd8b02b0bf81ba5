// Internals shared by the Max API stand-in's sources. Not part of the API.
#pragma once

#include "ext_obex.h"
#include "jgraphics.h"

#include <cairo.h>

#include <cstdarg>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace maxcore {

struct MethodRecord {
    method fn = nullptr;
    std::vector<short> types;   // argument types, A_NOTHING-terminated list without the terminator
    bool isPrivate() const { return !types.empty() && types[0] == A_CANT; }
    bool isGimme() const { return !types.empty() && (types[0] == A_GIMME || types[0] == A_GIMMEBACK); }
};

struct ClassRecord {
    t_class* cls = nullptr;
    std::string name;
    method mnew = nullptr;
    method mfree = nullptr;
    std::vector<short> newTypes;
    t_symbol* nameSpace = nullptr;
    std::unordered_map<t_symbol*, MethodRecord> methods;
    std::vector<t_object*> attributes;                        // in declaration order
    std::vector<std::pair<t_symbol*, t_object*>> stickies;    // sticky attribute-attributes
    long boxFlags = 0;
    bool isBox = false;
    bool internal = false;  // the stand-in's own class, not an external's
};

ClassRecord* classRecord(const t_class* c);
ClassRecord* classOf(const void* x);            // null for an object without a known class
bool isLiveObject(const void* x);
bool isSymbol(const void* p);

// Calls fn with the typed atoms converted to C arguments (longs, doubles, symbols).
void* callTyped(method fn, void* x, const std::vector<short>& types, long argc, const t_atom* argv, t_symbol* s);

// Internal classes use a header plus a pointer to their C++ state; the patcher makes none of them.
t_class* internalClass(const char* name, long size, method mfree);

// Attribute records (Attributes.cpp)
struct AttrAttr {
    t_symbol* name;
    t_symbol* type;
    std::vector<t_atom> value;
};
struct AttrData {
    t_symbol* name = nullptr;
    t_symbol* type = nullptr;
    long flags = 0;
    method get = nullptr;
    method set = nullptr;
    long offset = 0;
    long countOffset = 0;
    long size = 1;
    bool isArray = false;
    bool isOffset = false;
    std::vector<t_atom> value;                 // a plain attribute's own value
    std::vector<AttrAttr> attrattrs;           // in declaration order
    const AttrAttr* find(t_symbol* n) const;
    void setAttrAttr(t_symbol* n, t_symbol* type, std::vector<t_atom> v);
};
struct AttrObject {
    t_object ob;
    AttrData* data;
};
bool isAttribute(const void* p);
AttrData* attrData(const void* p);
t_object* findAttribute(const void* x, t_symbol* name);
t_max_err setAttribute(void* x, t_object* attr, long argc, t_atom* argv, bool notify);
t_max_err getAttribute(void* x, t_object* attr, long* argc, t_atom** argv);

// Drawing (JGraphics.cpp)
cairo_surface_t* cairoSurface(t_jsurface* s);

// Scheduler (Scheduler.cpp)
void purgeDeferred(void* owner);

// Console (Console.cpp)
void postLine(t_object* source, int kind, const std::string& text);
std::string vformat(const char* fmt, va_list args);

// Outlet delivery (Outlets.cpp)
void freeOutlets(void* owner);

// Objects (Objects.cpp). The registry mutex guards every ObjectState; never call out while holding it.
struct InstanceAttr {
    bool disabled = false;
    std::vector<AttrAttr> attrattrs;
};
struct ObjectState {
    ClassRecord* cls = nullptr;
    std::vector<void*> listeners;   // objects attached to this one
    std::vector<void*> subjects;    // objects this one is attached to
    std::unordered_map<t_symbol*, t_object*> obex;
    t_symbol* registeredName = nullptr;
    std::unordered_map<t_symbol*, InstanceAttr> attrs;
    std::vector<void*> outlets;     // leftmost first
    bool freeing = false;
};
std::recursive_mutex& registryMutex();
ObjectState* stateLocked(const void* x);   // registry mutex held by the caller
void notifyListeners(void* x, t_symbol* msg, void* data);
void detachAll(void* x);

}  // namespace maxcore
