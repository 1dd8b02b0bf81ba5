// Memory blocks with a size header, so that sysmem_ptrsize and resizing work.
#include "maxcore.h"

#include <cstdlib>
#include <cstring>

namespace {
// The alignment pads the header to 16 bytes, so the data behind it starts on a 16-byte boundary
// whenever the malloc block does.
struct alignas(16) BlockHeader {
    long size;
};

// Valid only for pointers that sysmem_newptr or a resize returned; for others the bytes in front
// are not a header.
BlockHeader* headerOf(void* p)
{
    return static_cast<BlockHeader*>(p) - 1;
}
}  // namespace

extern "C" {

t_ptr sysmem_newptr(long size)
{
    if (size < 0)
        return nullptr;
    auto* h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + static_cast<size_t>(size)));
    if (!h)
        return nullptr;
    h->size = size;
    return reinterpret_cast<t_ptr>(h + 1);
}

t_ptr sysmem_newptrclear(long size)
{
    t_ptr p = sysmem_newptr(size);
    if (p)
        std::memset(p, 0, static_cast<size_t>(size));
    return p;
}

t_ptr sysmem_resizeptr(void* ptr, long newsize)
{
    if (!ptr)
        return sysmem_newptr(newsize);
    if (newsize < 0)
        return nullptr;
    // When realloc fails, the old block is left as it was, so the caller still owns ptr after a
    // null result.
    auto* h = static_cast<BlockHeader*>(std::realloc(headerOf(ptr), sizeof(BlockHeader) + static_cast<size_t>(newsize)));
    if (!h)
        return nullptr;
    h->size = newsize;
    return reinterpret_cast<t_ptr>(h + 1);
}

t_ptr sysmem_resizeptrclear(void* ptr, long newsize)
{
    // Read before resizing, which overwrites the header. Growing from 8 to 24 bytes then clears
    // bytes 8 to 23 only; shrinking clears nothing.
    long old = ptr ? headerOf(ptr)->size : 0;
    t_ptr p = sysmem_resizeptr(ptr, newsize);
    if (p && newsize > old)
        std::memset(p + old, 0, static_cast<size_t>(newsize - old));
    return p;
}

long sysmem_ptrsize(void* ptr)
{
    return ptr ? headerOf(ptr)->size : 0;
}

void sysmem_freeptr(void* ptr)
{
    if (ptr)
        std::free(headerOf(ptr));
}

void sysmem_copyptr(const void* src, void* dst, long bytes)
{
    // memmove, not memcpy, so source and destination may overlap.
    if (src && dst && bytes > 0)
        std::memmove(dst, src, static_cast<size_t>(bytes));
}

char* getbytes(t_getbytes_size size)
{
    return sysmem_newptrclear(static_cast<long>(size));
}

void freebytes(void* b, t_getbytes_size)
{
    sysmem_freeptr(b);
}

}  // extern "C"
