// The Max layer: classes of externals, their messages, inlets and outlets, and instances.
#include "zylext.h"

#include "qor_internal.h"
#include "zyl.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Keeps one descriptor for each Max class made here and passes its messages on to Max, while each
// object record points to a separate heap block with its patcher, outlets and inlet proxies. A
// class is created first, then given messages, inlets and outlets, and then registered. The inlet
// and outlet counts are read when a record is initialised, so later declarations do not reach
// existing objects. Output calls find their outlet through the record's instance pointer and send
// nothing when it is null. The mutex guards the list of descriptors, not their contents.
qor_class* zylext_pseudoclass_varargs = nullptr;
qor_class* zylext_pseudoclass_anything = nullptr;
const char zyl_str_obj[] = "zylobject";
t_symbol* maxext_sym_hash_P = nullptr;

struct zylext_instance {
    t_object* patcher = nullptr;
    void* outlets[ZYLEXT_MAX_OUTLETS] = {};
    void* proxies[ZYLEXT_MAX_INLETS] = {};
    // Max writes the number of the receiving inlet here through the address given to each proxy,
    // so the instance must not move while its proxies exist.
    long proxyInlet = 0;
    bool boxPersistence = false;   // the box dictionary named a persistence
    long persistence = 0;
};

namespace zyl {
namespace {

// Owns the text and tables behind the plain zylext_class that callers hold.
struct ClassDescr : zylext_class {
    std::string shortDescription;
    std::string longDescription;
    std::vector<zylext_message> messages;
    qor_class* outletTypes[ZYLEXT_MAX_OUTLETS] = {};
    std::string outletDescriptions[ZYLEXT_MAX_OUTLETS];
    std::string inletDescriptions[ZYLEXT_MAX_INLETS];
};

// Built on first use, so a class may be created during static initialisation.
std::mutex& descrMutex()
{
    static std::mutex m;
    return m;
}

std::vector<ClassDescr*>& descriptors()
{
    // Classes live as long as the process: the list is never destroyed, so that they stay
    // reachable while the process exits.
    static auto* list = new std::vector<ClassDescr*>();
    return *list;
}

// The cast is unchecked: it holds only for classes made by maxext_class_init, which allocates a
// ClassDescr.
ClassDescr* descr(zylext_class* cls)
{
    return static_cast<ClassDescr*>(cls);
}

// The record must begin with its zylext header.
zylext* header(void* record)
{
    return static_cast<zylext*>(record);
}

// The index is checked against the array, not the declared count. With two outlets declared,
// outlet 5 finds a null slot and yields null.
void* outletOf(void* record, int outlet)
{
    if (!record || outlet < 0 || outlet >= ZYLEXT_MAX_OUTLETS)
        return nullptr;
    zylext_instance* instance = header(record)->instance;
    return instance ? instance->outlets[outlet] : nullptr;
}

// Max's outlet calls take a short count, so 40000 atoms are cut to 32767 and a negative count
// becomes 0.
short atomCount(long argc)
{
    return short(argc < 0 ? 0 : (argc > SHRT_MAX ? SHRT_MAX : argc));
}

}  // namespace

void initMaxLayer()
{
    // Both names share one class, so comparing pointers cannot tell varargs from anything.
    zylext_pseudoclass_varargs = newClass("varargs", QOR_KIND_VARARGS, {});
    zylext_pseudoclass_anything = zylext_pseudoclass_varargs;
    maxext_sym_hash_P = gensym("#P");
}

}  // namespace zyl

using namespace zyl;

zylext_class* maxext_class_init(t_symbol* name, long recordSize, method mnew, method mfree)
{
    zyllib_init();
    if (!name)
        return nullptr;
    // A smaller size is raised to that of the header, because maxext_init_raw writes the header's
    // fields.
    const long size = recordSize < long(sizeof(zylext)) ? long(sizeof(zylext)) : recordSize;
    t_class* maxclass = class_new(name->s_name, mnew, mfree, size, nullptr, A_GIMME, 0);
    if (!maxclass)
        return nullptr;
    auto* cls = new ClassDescr();
    cls->name = name;
    cls->maxclass = maxclass;
    cls->inlet_count = 0;
    cls->list_mode = 0;
    cls->outlet_count = 0;
    std::lock_guard<std::mutex> lock(descrMutex());
    descriptors().push_back(cls);
    return cls;
}

t_class* maxext_class_get_maxclass(zylext_class* cls)
{
    return cls ? cls->maxclass : nullptr;
}

void zylext_class_descr(zylext_class* cls, const char* shortDescription, const char* longDescription)
{
    if (!cls)
        return;
    descr(cls)->shortDescription = shortDescription ? shortDescription : "";
    descr(cls)->longDescription = longDescription ? longDescription : "";
}

// The pointer refers to the descriptor's own string and holds only until zylext_class_descr
// changes it.
const char* zylext_class_get_description(zylext_class* cls, int longForm)
{
    if (!cls)
        return "";
    return longForm ? descr(cls)->longDescription.c_str() : descr(cls)->shortDescription.c_str();
}

// Keeps one entry per selector, the latest replacing the earlier in place. Without a host method
// the message is only listed in the descriptor and Max is not told of it.
void maxext_class_message(zylext_class* cls, const char* selector, qor_class* argumentClass,
                          zylext_method method, zylext_host_method hostMethod, const char* description)
{
    if (!cls || !selector)
        return;
    zylext_message m{gensym(selector), argumentClass, method, hostMethod, description ? description : ""};
    auto& messages = descr(cls)->messages;
    bool replaced = false;
    for (auto& existing : messages)
        if (existing.selector == m.selector) {
            existing = m;
            replaced = true;
        }
    if (!replaced)
        messages.push_back(m);
    if (hostMethod)
        class_addmethod(cls->maxclass, reinterpret_cast<::method>(hostMethod), selector, A_GIMME, 0);
}

// The result points into the message vector, so adding another message can invalidate it.
const zylext_message* zylext_class_get_message(zylext_class* cls, t_symbol* selector)
{
    if (!cls)
        return nullptr;
    for (auto& m : descr(cls)->messages)
        if (m.selector == selector)
            return &m;
    return nullptr;
}

// Max calls the "anything" method for messages that have no method of their own.
void maxext_class_set_default_method(zylext_class* cls, zylext_host_method hostMethod)
{
    if (cls && hostMethod)
        class_addmethod(cls->maxclass, reinterpret_cast<::method>(hostMethod), "anything", A_GIMME, 0);
}

void zylext_class_inlet(zylext_class* cls, int index, qor_class* type, const char* description)
{
    if (!cls || index < 0 || index >= ZYLEXT_MAX_INLETS)
        return;
    ClassDescr* d = descr(cls);
    d->inletDescriptions[index] = description ? description : "";
    d->inlets[index].cls = type;
    // Taken after the string is assigned, since assignment may move its characters.
    d->inlets[index].description = d->inletDescriptions[index].c_str();
    // The count is the highest index plus one: declaring only inlet 3 gives four inlets.
    if (index >= cls->inlet_count)
        cls->inlet_count = index + 1;
}

void zylext_class_outlet(zylext_class* cls, int index, qor_class* type, const char* description)
{
    if (!cls || index < 0 || index >= ZYLEXT_MAX_OUTLETS)
        return;
    ClassDescr* d = descr(cls);
    d->outletTypes[index] = type;
    d->outletDescriptions[index] = description ? description : "";
    if (index >= cls->outlet_count)
        cls->outlet_count = index + 1;
}

t_max_err maxext_class_init_finalize(zylext_class* cls, t_class* hostClass)
{
    if (!cls || !hostClass)
        return MAX_ERR_INVALID_PTR;
    cls->maxclass = hostClass;
    return class_register(CLASS_BOX, hostClass);
}

// Symbols are unique per name, so comparing pointers is enough; among classes of equal name the
// first created is found.
zylext_class* zylext_class_get_by_name(t_symbol* name)
{
    std::lock_guard<std::mutex> lock(descrMutex());
    for (ClassDescr* d : descriptors())
        if (d->name == name)
            return d;
    return nullptr;
}

// Call once per record, before any output: the instance pointer is overwritten, not freed.
void maxext_init_raw(void* record, zylext_class* cls, t_object* patcher, t_dictionary* d)
{
    if (!record || !cls)
        return;
    zylext* x = header(record);
    x->resolve_symbols = 1;
    x->descr = cls;
    x->inlet_count = cls->inlet_count > 0 ? cls->inlet_count : 1;
    x->persistence = 0;
    x->interfaces_mode = 0;
    x->interfaces_start = 0;

    auto* instance = new zylext_instance();
    instance->patcher = patcher;
    t_atom_long persistence = 0;
    // The flag keeps a stored 0 apart from an absent key; maxext_init_finalize applies the value
    // later.
    if (d && dictionary_getlong(d, gensym("persistence"), &persistence) == MAX_ERR_NONE) {
        instance->boxPersistence = true;
        instance->persistence = persistence;
    }
    // Outlets are made right to left, so outlet 0 ends up leftmost.
    for (int i = cls->outlet_count - 1; i >= 0; --i)
        instance->outlets[i] = outlet_new(record, nullptr);
    // Inlet 0 belongs to the box itself, so three inlets need proxies 2 and 1 only, and slot 0
    // stays null.
    for (int i = x->inlet_count - 1; i >= 1; --i)
        instance->proxies[i] = proxy_new(record, i, &instance->proxyInlet);
    x->instance = instance;
}

// Runs after the header defaults are set, so a persistence named by the box wins over them.
void maxext_init_finalize(void* record, long, t_atom*)
{
    if (!record)
        return;
    zylext* x = header(record);
    if (x->instance && x->instance->boxPersistence)
        x->persistence = x->instance->persistence != 0;
}

void maxext_delete(void* record)
{
    if (!record)
        return;
    zylext* x = header(record);
    zylext_instance* instance = x->instance;
    if (!instance)
        return;
    // Cleared first, so a repeated delete or a late output finds no instance.
    x->instance = nullptr;
    // Proxies go before the instance because they hold the address of its proxyInlet.
    for (void* proxy : instance->proxies)
        if (proxy)
            object_free(proxy);
    delete instance;  // the outlets go with the record
}

t_object* maxext_get_patcher(void* record)
{
    zylext_instance* instance = record ? header(record)->instance : nullptr;
    return instance ? instance->patcher : nullptr;
}

void maxext_error(void* record, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    if (format)
        std::vsnprintf(text, sizeof(text), format, args);
    else
        text[0] = '\0';
    va_end(args);
    // The finished text is passed as an argument, so percent signs in it are not read as formats
    // again. Text beyond 4095 characters is cut.
    object_error(static_cast<t_object*>(record), "%s", text);
}

qor_class* zylrte_atom_get_class(const t_atom* atom)
{
    zyllib_init();
    if (!atom)
        return qor_void_class;
    switch (atom->a_type) {
    case A_LONG:
    case A_FLOAT:
        return qor_number_class;
    case A_SYM:
        return qor_symbol_class;
    case QOR_ATOM_OBJECT: {
        qor_object* object = qor_atom_getobject(atom);
        // The class is read only from a live object; a dead one counts as void.
        return qor_object_is_live(object) ? object->cls : qor_void_class;
    }
    case A_OBJ:
    case QOR_ATOM_POINTER:
        return qor_pointer_class;
    default:
        return qor_void_class;
    }
}

void zylext_outlet_message(void* record, int outlet, t_symbol* selector, long argc, t_atom* argv)
{
    if (void* o = outletOf(record, outlet))
        outlet_anything(o, selector ? selector : gensym(""), atomCount(argc), argv);
}

// A leading symbol becomes the message name: "foo 1 2" goes out as foo with two atoms. A lone
// number goes out as an int or float, and longer runs as a list.
void zylext_outlet_varargs(void* record, int outlet, long argc, t_atom* argv)
{
    void* o = outletOf(record, outlet);
    if (!o || argc < 1 || !argv)
        return;
    if (argv[0].a_type == A_SYM)
        outlet_anything(o, argv[0].a_w.w_sym, atomCount(argc - 1), argv + 1);
    else if (argc == 1)
        zylext_outlet_any(record, outlet, argv);
    else
        outlet_list(o, gensym("list"), atomCount(argc), argv);
}

void zylext_outlet_any(void* record, int outlet, t_atom* atom)
{
    void* o = outletOf(record, outlet);
    if (!o || !atom)
        return;
    switch (atom->a_type) {
    case A_LONG:
        outlet_int(o, atom->a_w.w_long);
        break;
    case A_FLOAT:
        outlet_float(o, atom->a_w.w_float);
        break;
    case A_SYM:
        // The symbol travels as the argument of "symbol", so it is not taken for a message name.
        outlet_anything(o, gensym("symbol"), 1, atom);
        break;
    case QOR_ATOM_OBJECT:
        outlet_anything(o, gensym(zyl_str_obj), 1, atom);
        break;
    default:
        outlet_list(o, gensym("list"), 1, atom);
        break;
    }
}
