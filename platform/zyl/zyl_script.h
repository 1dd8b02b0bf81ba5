// Script support for the simulated patcher: how its `new`, `edit`, `print` and
// `refs` commands reach the zyl data classes.
#pragma once

#include "ext.h"

#include <string>
#include <vector>

struct ZylScriptOps {
    // Makes an object from the `new` arguments; null and a reason on bad arguments.
    t_object* (*create)(long argc, t_atom* argv, std::string& error);
    // Changes the object as another object of the patch would; false and a reason when the
    // operation or its arguments are wrong. Listeners fire on the calling thread.
    bool (*edit)(t_object* object, const char* op, long argc, t_atom* argv, std::string& error);
    // The object's content, one entry per printed line, each the text after "data NAME ".
    std::vector<std::string> (*print)(t_object* object);
};

// Later registrations under the same name replace earlier ones.
void zyl_script_register_class(const char* className, const ZylScriptOps& ops);
const ZylScriptOps* zyl_script_find_class(const char* className);

// Names the object and binds the symbol to it, so the symbol resolves to the object. The name
// holds one reference on the object (the patch's own); binding the symbol to another object
// gives that reference back.
void zyl_script_bind_name(t_object* object, t_symbol* name);
// The name bound with zyl_script_bind_name, or null.
const char* zyl_script_name_of(t_object* object);
long zyl_script_refcount(t_object* object);
// True for a live zyl data object (not yet destroyed).
bool zyl_script_is_zyl_object(void* p);
