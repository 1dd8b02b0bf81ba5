// Script support for the simulated patcher.
#include "zyl_script.h"

#include "qor_ext.h"
#include "zyl.h"

#include <map>
#include <mutex>

namespace {

// Built on first use, so a class can be registered from another file's static initialiser before
// this file's own statics would be ready.
std::mutex& scriptMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, ZylScriptOps>& scriptClasses()
{
    static std::map<std::string, ZylScriptOps> classes;
    return classes;
}

qor_object* liveObject(void* p)
{
    return qor_object_is_live(p) ? static_cast<qor_object*>(p) : nullptr;
}

}  // namespace

void zyl_script_register_class(const char* className, const ZylScriptOps& ops)
{
    if (!className)
        return;
    std::lock_guard<std::mutex> lock(scriptMutex());
    scriptClasses()[className] = ops;
}

const ZylScriptOps* zyl_script_find_class(const char* className)
{
    // Called before the lock is taken, since zyl_script_register_class needs the same mutex, and a
    // std::mutex cannot be taken twice by one thread.
    zyllib_init();
    if (!className)
        return nullptr;
    std::lock_guard<std::mutex> lock(scriptMutex());
    auto it = scriptClasses().find(className);
    // A std::map element keeps its address when others are added, so the pointer outlasts the
    // lock; registering the name again changes what it points to.
    return it == scriptClasses().end() ? nullptr : &it->second;
}

void zyl_script_bind_name(t_object* object, t_symbol* name)
{
    if (qor_object* o = liveObject(object))
        qor_object_bind_name(o, name);
}

const char* zyl_script_name_of(t_object* object)
{
    qor_object* o = liveObject(object);
    return o ? o->name : nullptr;
}

long zyl_script_refcount(t_object* object)
{
    qor_object* o = liveObject(object);
    return o ? __atomic_load_n(&o->refcount, __ATOMIC_SEQ_CST) : 0;
}

bool zyl_script_is_zyl_object(void* p)
{
    return qor_object_is_live(p) != 0;
}
