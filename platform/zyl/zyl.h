// The zyl runtime library: object model and Max layer.
#pragma once

#include "qor.h"
#include "zylext.h"
#include <libkern/OSAtomic.h>

#ifdef __cplusplus
extern "C" {
#endif

// Makes the classes and prepared symbols; call once before anything else (later calls do
// nothing).
void zyllib_init(void);

#ifdef __cplusplus
}
#endif
