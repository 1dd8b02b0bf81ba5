// Thread queries.
#pragma once
#include "ext_mess.h"

// Tells which thread is running, and can pause it.
ZYL_MAX_BEGIN
typedef void* t_systhread;
short systhread_ismainthread(void);
short systhread_istimerthread(void);
void systhread_sleep(long milliseconds);
ZYL_MAX_END
