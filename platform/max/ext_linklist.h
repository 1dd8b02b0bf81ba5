// Linked lists of pointers (object_free on the list frees its items; linklist_chuck does not).
#pragma once
#include "ext_mess.h"

ZYL_MAX_BEGIN
typedef struct _linklist t_linklist;

t_linklist* linklist_new(void);
void linklist_chuck(t_linklist* x);
t_atom_long linklist_append(t_linklist* x, void* o);
t_atom_long linklist_insertindex(t_linklist* x, void* o, long index);
t_atom_long linklist_getsize(t_linklist* x);
void* linklist_getindex(t_linklist* x, long index);
t_atom_long linklist_objptr2index(t_linklist* x, void* p);
t_atom_long linklist_deleteindex(t_linklist* x, long index);   // frees the item
t_max_err linklist_chuckindex(t_linklist* x, long index);       // does not
t_max_err linklist_chuckobject(t_linklist* x, void* o);         // does not
void linklist_clear(t_linklist* x);                             // frees the items
ZYL_MAX_END
