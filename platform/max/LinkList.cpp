// Linked lists of pointers, as objects so that object_free frees the list and its items.
#include "maxcore.h"

using namespace maxcore;

// Keeps pointers in a vector, so indexes run from 0 without gaps and a removal shifts later items
// down. Deleting an index, clearing, and freeing the list also free the items that isLiveObject
// accepts and just drop the others. The chuck calls take pointers out without freeing them. The
// same pointer may be added more than once.
struct _linklist {
    t_object ob;
    std::vector<void*>* items;
};

namespace {
void listFree(t_linklist* x)
{
    if (!x->items)
        return;
    std::vector<void*> items;
    // Detached first, so an item's free routine that calls back into this list finds it invalid
    // rather than half freed.
    items.swap(*x->items);
    delete x->items;
    x->items = nullptr;
    for (void* item : items)
        if (isLiveObject(item))
            object_free(item);
}

t_class* listClass()
{
    static t_class* c = internalClass("linklist", sizeof(t_linklist), reinterpret_cast<method>(listFree));
    return c;
}

bool valid(t_linklist* x)
{
    return x && x->items;
}
}  // namespace

extern "C" {

t_linklist* linklist_new(void)
{
    auto* x = static_cast<t_linklist*>(object_alloc(listClass()));
    if (x)
        x->items = new std::vector<void*>;
    return x;
}

void linklist_chuck(t_linklist* x)
{
    if (!valid(x))
        return;
    // Emptied first, so that freeing the list finds no items to free.
    x->items->clear();
    object_free(x);
}

t_atom_long linklist_append(t_linklist* x, void* o)
{
    if (!valid(x))
        return -1;
    x->items->push_back(o);
    return static_cast<t_atom_long>(x->items->size() - 1);
}

t_atom_long linklist_insertindex(t_linklist* x, void* o, long index)
{
    if (!valid(x))
        return -1;
    // An index outside 0 to size appends: with 3 items, both -1 and 7 become 3, which is returned.
    if (index < 0 || index > static_cast<long>(x->items->size()))
        index = static_cast<long>(x->items->size());
    x->items->insert(x->items->begin() + index, o);
    return index;
}

t_atom_long linklist_getsize(t_linklist* x)
{
    return valid(x) ? static_cast<t_atom_long>(x->items->size()) : 0;
}

void* linklist_getindex(t_linklist* x, long index)
{
    if (!valid(x) || index < 0 || index >= static_cast<long>(x->items->size()))
        return nullptr;
    return (*x->items)[static_cast<size_t>(index)];
}

t_atom_long linklist_objptr2index(t_linklist* x, void* p)
{
    if (!valid(x))
        return -1;
    for (size_t i = 0; i < x->items->size(); ++i)
        if ((*x->items)[i] == p)
            return static_cast<t_atom_long>(i);
    return -1;
}

t_max_err linklist_chuckindex(t_linklist* x, long index)
{
    if (!valid(x) || index < 0 || index >= static_cast<long>(x->items->size()))
        return MAX_ERR_GENERIC;
    x->items->erase(x->items->begin() + index);
    return MAX_ERR_NONE;
}

t_atom_long linklist_deleteindex(t_linklist* x, long index)
{
    // Fetched while the index still refers to it; the slot is then removed before the item's free
    // routine runs.
    void* item = linklist_getindex(x, index);
    if (linklist_chuckindex(x, index) != MAX_ERR_NONE)
        return -1;
    if (isLiveObject(item))
        object_free(item);
    return index;
}

// Only the first match goes: chucking A from A B A leaves B A.
t_max_err linklist_chuckobject(t_linklist* x, void* o)
{
    t_atom_long i = linklist_objptr2index(x, o);
    return i < 0 ? static_cast<t_max_err>(MAX_ERR_GENERIC) : linklist_chuckindex(x, static_cast<long>(i));
}

void linklist_clear(t_linklist* x)
{
    if (!valid(x))
        return;
    std::vector<void*> items;
    // The list stays usable, and items a free routine appends go into the emptied vector, not the
    // one being walked.
    items.swap(*x->items);
    for (void* item : items)
        if (isLiveObject(item))
            object_free(item);
}

}  // extern "C"
