// Small helpers.
#pragma once

#include <stddef.h>

#ifndef MIN
#define MIN(a, b) ((a) < (b) ? (a) : (b))
#endif
#ifndef MAX
#define MAX(a, b) ((a) > (b) ? (a) : (b))
#endif
#ifndef CLAMP
#define CLAMP(a, lo, hi) ((a) < (lo) ? (lo) : ((a) > (hi) ? (hi) : (a)))
#endif
// A field's offset in its record, without forming a member of a null pointer.
#define calcoffset(x, y) ((t_ptr_int) offsetof(x, y))
