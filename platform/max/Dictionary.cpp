// Dictionaries: symbol keys to atom lists, in insertion order.
#include "maxcore.h"

#include <algorithm>

using namespace maxcore;

namespace {
// Stores each key once with its list of atoms, in a vector searched from the front, so lookup time
// grows with the number of entries. The append calls go through put, which replaces or adds an
// entry; the single-value getters go through first, while dictionary_getatoms exposes the whole
// list. Keys are compared by pointer, which relies on gensym returning one symbol per name. An
// object value is held as a bare pointer: removing its entry or freeing the dictionary does not
// free the object.
struct Entry {
    t_symbol* key;
    std::vector<t_atom> atoms;
};
}  // namespace

struct _dictionary {
    t_object ob;
    // Held by pointer because object_alloc is given only a class and runs no C++ constructor;
    // dictionary_new builds the vector and dictFree deletes it.
    std::vector<Entry>* entries;
};

namespace {
void dictFree(t_dictionary* d)
{
    delete d->entries;
    d->entries = nullptr;
}

t_class* dictClass()
{
    static t_class* c = internalClass("dictionary", sizeof(t_dictionary), reinterpret_cast<method>(dictFree));
    return c;
}

// The result points into the vector, so adding or deleting an entry can invalidate it.
Entry* find(const t_dictionary* d, t_symbol* key)
{
    if (!d || !d->entries)
        return nullptr;
    for (auto& e : *d->entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

t_max_err put(t_dictionary* d, t_symbol* key, const t_atom* argv, long argc)
{
    if (!d || !d->entries || !key)
        return MAX_ERR_INVALID_PTR;
    // The new atoms are copied before the old ones are replaced, so argv may point into this same
    // entry, as dictionary_getatoms returns it. A null argv, or an argc of zero or less, stores
    // the key with an empty list.
    std::vector<t_atom> atoms;
    if (argv && argc > 0)
        atoms.assign(argv, argv + argc);
    if (Entry* e = find(d, key))
        e->atoms = std::move(atoms);  // a key appended again replaces its value
    else
        d->entries->push_back({key, std::move(atoms)});
    return MAX_ERR_NONE;
}

// An absent key and a key without atoms both give null, so the getters return an error and leave
// value untouched. For the list 4 5 6 they read 4.
const t_atom* first(const t_dictionary* d, t_symbol* key)
{
    Entry* e = find(d, key);
    return (e && !e->atoms.empty()) ? &e->atoms[0] : nullptr;
}
}  // namespace

extern "C" {

t_dictionary* dictionary_new(void)
{
    auto* d = static_cast<t_dictionary*>(object_alloc(dictClass()));
    if (d)
        d->entries = new std::vector<Entry>;
    return d;
}

t_max_err dictionary_appendlong(t_dictionary* d, t_symbol* key, t_atom_long value)
{
    t_atom a;
    atom_setlong(&a, value);
    return put(d, key, &a, 1);
}

t_max_err dictionary_appendfloat(t_dictionary* d, t_symbol* key, double value)
{
    t_atom a;
    atom_setfloat(&a, value);
    return put(d, key, &a, 1);
}

t_max_err dictionary_appendsym(t_dictionary* d, t_symbol* key, t_symbol* value)
{
    t_atom a;
    atom_setsym(&a, value);
    return put(d, key, &a, 1);
}

t_max_err dictionary_appendatom(t_dictionary* d, t_symbol* key, t_atom* value)
{
    return put(d, key, value, value ? 1 : 0);
}

t_max_err dictionary_appendatoms(t_dictionary* d, t_symbol* key, long argc, t_atom* argv)
{
    return put(d, key, argv, argc);
}

t_max_err dictionary_appendobject(t_dictionary* d, t_symbol* key, t_object* value)
{
    t_atom a;
    atom_setobj(&a, value);
    return put(d, key, &a, 1);
}

t_max_err dictionary_getlong(const t_dictionary* d, t_symbol* key, t_atom_long* value)
{
    const t_atom* a = first(d, key);
    if (!a || !value)
        return MAX_ERR_GENERIC;
    *value = atom_getlong(a);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getfloat(const t_dictionary* d, t_symbol* key, double* value)
{
    const t_atom* a = first(d, key);
    if (!a || !value)
        return MAX_ERR_GENERIC;
    *value = atom_getfloat(a);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getsym(const t_dictionary* d, t_symbol* key, t_symbol** value)
{
    const t_atom* a = first(d, key);
    if (!a || !value)
        return MAX_ERR_GENERIC;
    *value = atom_getsym(a);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getatom(const t_dictionary* d, t_symbol* key, t_atom* value)
{
    const t_atom* a = first(d, key);
    if (!a || !value)
        return MAX_ERR_GENERIC;
    *value = *a;
    return MAX_ERR_NONE;
}

t_max_err dictionary_getatoms(const t_dictionary* d, t_symbol* key, long* argc, t_atom** argv)
{
    Entry* e = find(d, key);
    // Clearing the outputs first means a failed lookup leaves 0 and null. On success argv borrows
    // the entry's own storage, until that entry is replaced or deleted.
    if (argc)
        *argc = 0;
    if (argv)
        *argv = nullptr;
    if (!e || !argc || !argv)
        return MAX_ERR_GENERIC;
    *argc = static_cast<long>(e->atoms.size());
    *argv = e->atoms.empty() ? nullptr : e->atoms.data();
    return MAX_ERR_NONE;
}

long dictionary_hasentry(const t_dictionary* d, t_symbol* key)
{
    return find(d, key) != nullptr;
}

t_atom_long dictionary_getentrycount(const t_dictionary* d)
{
    return (d && d->entries) ? static_cast<t_atom_long>(d->entries->size()) : 0;
}

// The keys are copied in insertion order into a separate array, released with dictionary_freekeys,
// so entries may be deleted while walking it. One slot more than the count is allocated, which
// keeps the size above zero for an empty dictionary; that slot is not filled.
t_max_err dictionary_getkeys(const t_dictionary* d, long* numkeys, t_symbol*** keys)
{
    if (!d || !d->entries || !numkeys || !keys)
        return MAX_ERR_INVALID_PTR;
    *numkeys = static_cast<long>(d->entries->size());
    *keys = reinterpret_cast<t_symbol**>(sysmem_newptr(static_cast<long>(sizeof(t_symbol*) * (d->entries->size() + 1))));
    for (size_t i = 0; i < d->entries->size(); ++i)
        (*keys)[i] = (*d->entries)[i].key;
    return MAX_ERR_NONE;
}

void dictionary_freekeys(t_dictionary*, long, t_symbol** keys)
{
    sysmem_freeptr(keys);
}

t_max_err dictionary_deleteentry(t_dictionary* d, t_symbol* key)
{
    if (!d || !d->entries)
        return MAX_ERR_INVALID_PTR;
    auto& es = *d->entries;
    auto it = std::find_if(es.begin(), es.end(), [key](const Entry& e) { return e.key == key; });
    if (it == es.end())
        return MAX_ERR_GENERIC;
    es.erase(it);
    return MAX_ERR_NONE;
}

t_max_err dictionary_clear(t_dictionary* d)
{
    if (!d || !d->entries)
        return MAX_ERR_INVALID_PTR;
    d->entries->clear();
    return MAX_ERR_NONE;
}

}  // extern "C"
