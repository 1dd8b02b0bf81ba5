// Classes, prepared symbols, the GUI-interface registry and the library's initialisation.
#include "qor_internal.h"
#include "zyl.h"

#include <algorithm>
#include <cstring>

// Keeps the process-wide list of classes and, on each class, the table of records that editors
// look up by name. zyllib_init fills the prepared symbols and the classes once, and later calls
// find classes and records by comparing symbol pointers, which works because gensym returns one
// symbol per text. One mutex covers the class list and the interface tables. The words near the
// end are the functions that a record header points to; they pass an editor's calls on to the
// object functions.
#define QOR_DEFINE_SYMBOL(word) t_symbol* qor_s_##word = nullptr;
QOR_PREPARED_SYMBOLS(QOR_DEFINE_SYMBOL)
#undef QOR_DEFINE_SYMBOL
t_symbol* qor_s_empty_string = nullptr;

qor_class* bpf_class = nullptr;
qor_class* dict_class = nullptr;
qor_class* fmat_class = nullptr;
qor_class* fvec_class = nullptr;
qor_class* graph_class = nullptr;
qor_class* marker_class = nullptr;
qor_class* mat_class = nullptr;
qor_class* scoob_class = nullptr;
qor_class* sequence_class = nullptr;
qor_class* track_class = nullptr;
qor_class* qor_number_class = nullptr;
qor_class* qor_symbol_class = nullptr;
qor_class* qor_pointer_class = nullptr;
qor_class* qor_void_class = nullptr;

namespace zyl {

// Built on the first call, so it is ready whatever the order of static initialisation. It is not
// recursive: code that holds it must not call a function here that takes it again.
std::mutex& classMutex()
{
    static std::mutex m;
    return m;
}

namespace {

std::vector<ClassImpl*>& classes()
{
    // Classes live as long as the process; the list is never destroyed, so they stay reachable at exit.
    static auto* list = new std::vector<ClassImpl*>();
    return *list;
}

// The caller holds classMutex().
ClassImpl* findClass(t_symbol* name)
{
    for (ClassImpl* c : classes())
        if (c->name == name)
            return c;
    return nullptr;
}

}  // namespace

qor_class* newClass(const char* name, long inletKind, const QorClassMethods& methods)
{
    t_symbol* symbol = gensym(name);
    std::lock_guard<std::mutex> lock(classMutex());
    // An existing class comes back unchanged, and the inlet kind and methods passed in are
    // ignored; qor_class_set_methods is the way to change its methods.
    if (ClassImpl* existing = findClass(symbol))
        return existing;
    auto* c = new ClassImpl();
    c->name = symbol;
    c->inlet_kind = inletKind;
    c->methods = methods;
    // Added only once its fields are filled, so a lookup never finds a half-made class.
    classes().push_back(c);
    return c;
}

void initPreparedSymbols()
{
#define QOR_MAKE_SYMBOL(word) qor_s_##word = gensym(#word);
    QOR_PREPARED_SYMBOLS(QOR_MAKE_SYMBOL)
#undef QOR_MAKE_SYMBOL
    qor_s_empty_string = gensym("");
}

}  // namespace zyl

using namespace zyl;

void zyllib_init(void)
{
    static std::once_flag once;
    // Threads that arrive during the first run wait for it to finish. Code run from here must make
    // classes with newClass: qor_class_new calls zyllib_init, and entering call_once again on the
    // same flag would deadlock.
    std::call_once(once, [] {
        initPreparedSymbols();
        qor_void_class = newClass("void", QOR_KIND_VOID, {});
        qor_number_class = newClass("number", QOR_KIND_NUMBER, {});
        qor_symbol_class = newClass("symbol", QOR_KIND_SYMBOL, {});
        qor_pointer_class = newClass("pointer", QOR_KIND_POINTER, {});
        initMaxLayer();
        initDataClasses();
    });
}

qor_class* qor_class_new(const char* name, const QorClassMethods& methods)
{
    // Runs first so that the built-in names are already taken: asking for "number" returns the
    // value class with QOR_KIND_NUMBER, not a new object class.
    zyllib_init();
    return newClass(name, QOR_KIND_OBJECT, methods);
}

void qor_class_set_methods(qor_class* cls, const QorClassMethods& methods)
{
    if (!cls)
        return;
    std::lock_guard<std::mutex> lock(classMutex());
    impl(cls)->methods = methods;
}

qor_class* qor_class_get_by_name(t_symbol* name)
{
    std::lock_guard<std::mutex> lock(classMutex());
    return findClass(name);
}

void qor_class_gui_interface_register(qor_class* cls, void* record, const char* name, const char* label)
{
    if (!cls || !record)
        return;
    // Reads the first word of the record as its name, so every record must begin with a name
    // pointer, as qor_gui_interface_header does.
    const char* own = *static_cast<const char* const*>(record);
    const char* key = name ? name : own;
    if (!key)
        return;
    // gensym runs before the lock is taken, so classMutex() is held only for the table change.
    InterfaceEntry entry{gensym(key), record, gensym(label ? label : key)};
    std::lock_guard<std::mutex> lock(classMutex());
    auto& list = impl(cls)->interfaces;
    for (auto& e : list)
        if (e.name == entry.name) {
            // Replaced in place, so the entry keeps its position in the registration order that
            // listings follow.
            e = entry;
            return;
        }
    list.push_back(entry);
}

void* qor_class_gui_interface_get(qor_class* cls, t_symbol* name)
{
    if (!cls || !name)
        return nullptr;
    std::lock_guard<std::mutex> lock(classMutex());
    for (auto& e : impl(cls)->interfaces)
        if (e.name == name)
            return e.record;
    return nullptr;
}

void qor_class_gui_interface_set_default(qor_class* cls, t_symbol* name)
{
    if (!cls)
        return;
    std::lock_guard<std::mutex> lock(classMutex());
    // The name is not checked against the registered interfaces; null clears the choice.
    impl(cls)->defaultInterface = name;
}

t_symbol* qor_class_gui_interface_default(qor_class* cls)
{
    if (!cls)
        return nullptr;
    std::lock_guard<std::mutex> lock(classMutex());
    return impl(cls)->defaultInterface;
}

namespace {

// The class's interfaces, or those that the object's data fills when there is an object, the one it
// opens with first.
int listInterfaces(qor_class* cls, qor_object* object, int max, const char** names, const char** labels)
{
    if (!cls || max <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(classMutex());
    const ClassImpl& c = *impl(cls);
    const auto& list = c.interfaces;
    auto* offers = object ? c.offers : nullptr;
    // offers and leads run with classMutex() held, so neither may call a registry function that
    // locks it. Without an object both are skipped and the whole class is listed.
    t_symbol* first = object && c.leads ? c.leads(object) : nullptr;
    std::vector<const InterfaceEntry*> listed;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        // Another name of a record already listed is no other interface: a toolbar shows one icon
        // for each.
        const auto& e = *entry;
        if (std::any_of(list.begin(), entry, [&e](const InterfaceEntry& earlier) { return earlier.record == e.record; }))
            continue;
        if (offers && !offers(object, e.name))
            continue;
        // With a, b and c registered and b leading, the list grows as a, then b a, then b a c. A
        // null lead matches no entry, which leaves registration order.
        listed.insert(e.name == first ? listed.begin() : listed.end(), &e);
    }
    // Cut after ordering, so the leading interface survives a small max.
    const int n = std::min(max, int(listed.size()));
    for (int i = 0; i < n; ++i) {
        if (names)
            names[i] = listed[size_t(i)]->name->s_name;
        if (labels)
            labels[i] = listed[size_t(i)]->label->s_name;
    }
    return n;
}

}  // namespace

int qor_class_gui_interface_list(qor_class* cls, int max, const char** names, const char** labels)
{
    return listInterfaces(cls, nullptr, max, names, labels);
}

void zyl::setInterfaceFilter(qor_class* cls, bool (*offers)(qor_object*, t_symbol*), t_symbol* (*leads)(qor_object*))
{
    if (!cls)
        return;
    std::lock_guard<std::mutex> lock(classMutex());
    // Both pointers are set together, so leaving out leads also clears an earlier one.
    impl(cls)->offers = offers;
    impl(cls)->leads = leads;
}

// --- The words that every record shares -----------------------------------------------------

namespace {

void listInterfacesWord(void* object, void*, int* count, const char** names, const char** labels)
{
    auto* o = static_cast<qor_object*>(object);
    // The word has no size argument, so non-null arrays need room for QOR_GUI_INTERFACE_MAX
    // entries.
    const int n = o ? listInterfaces(o->cls, o, QOR_GUI_INTERFACE_MAX, names, labels) : 0;
    if (count)
        *count = n;
}

void lockWord(void* object, void*, int flag)
{
    auto* o = static_cast<qor_object*>(object);
    qor_object_lock(o);
    // Stored once the lock is held, so a thread still waiting cannot overwrite the holder's flag.
    impl(o)->lastLockFlag = flag;
}

void unlockWord(void* object, void*)
{
    // The lock is re-entrant by depth, so each lock call needs its own unlock on the same thread.
    qor_object_unlock(static_cast<qor_object*>(object));
}

const char* configStringWord(void* object, void*)
{
    return qor_object_get_config_string(static_cast<qor_object*>(object));
}

int bufferCountWord(void* object, void*)
{
    return qor_object_get_buffer_count(static_cast<qor_object*>(object));
}

void* bufferWord(void* object, void*, int index)
{
    return qor_object_get_buffer(static_cast<qor_object*>(object), index);
}

int currentBufferWord(void* object, void*)
{
    return qor_object_get_current_buffer_index(static_cast<qor_object*>(object));
}

}  // namespace

void qor_gui_interface_header_init(qor_gui_interface_header* header, const char* name)
{
    if (!header)
        return;
    // Clears the reserved words but only the header's own bytes; the words an editor family
    // defines after it are left alone.
    std::memset(header, 0, sizeof(*header));
    // Keeps the pointer, not a copy, so the text must live as long as the record.
    header->name = name;
    header->listInterfaces = listInterfacesWord;
    header->lock = lockWord;
    header->unlock = unlockWord;
    header->getConfigString = configStringWord;
    header->getBufferCount = bufferCountWord;
    header->getBuffer = bufferWord;
    header->getCurrentBufferIndex = currentBufferWord;
}
