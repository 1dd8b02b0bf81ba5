// Memory blocks.
#pragma once
#include "ext_mess.h"

// Allocates, resizes, measures, copies and frees raw memory blocks.
ZYL_MAX_BEGIN
t_ptr sysmem_newptr(long size);
t_ptr sysmem_newptrclear(long size);
t_ptr sysmem_resizeptr(void* ptr, long newsize);
t_ptr sysmem_resizeptrclear(void* ptr, long newsize);
long sysmem_ptrsize(void* ptr);
void sysmem_freeptr(void* ptr);
// The source comes first, the reverse of memcpy; bytes counts bytes, not elements.
void sysmem_copyptr(const void* src, void* dst, long bytes);
char* getbytes(t_getbytes_size size);
void freebytes(void* b, t_getbytes_size size);
ZYL_MAX_END
