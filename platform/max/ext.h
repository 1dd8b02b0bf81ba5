// Entry header of the Max API stand-in.
#pragma once

#include "ext_mess.h"
#include "ext_common.h"
#include "ext_sysmem.h"
#include "ext_proto.h"
#include "ext_critical.h"
#include "ext_systhread.h"

ZYL_MAX_BEGIN
// The external's entry point: the patcher calls it once, when it loads the external.
C74_EXPORT void ext_main(void* r);
ZYL_MAX_END
