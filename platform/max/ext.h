// Entry header of the Max API stand-in.
#pragma once

#include "ext_mess.h"
#include "ext_common.h"
#include "ext_sysmem.h"
#include "ext_proto.h"
#include "ext_critical.h"
#include "ext_systhread.h"
