// The macOS atomic add with a full barrier, for the reference counts of data objects.
#pragma once

#include <stdint.h>

// Adds amount to *value and returns the new value; sequentially consistent.
static inline int32_t OSAtomicAdd32Barrier(int32_t amount, volatile int32_t* value)
{
    return __atomic_add_fetch(value, amount, __ATOMIC_SEQ_CST);
}
