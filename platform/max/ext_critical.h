// Critical regions: recursive locks. critical_tryenter never waits.
#pragma once
#include "ext_mess.h"

ZYL_MAX_BEGIN
typedef struct zyl_critical* t_critical;

void critical_new(t_critical* x);
void critical_enter(t_critical x);      // a null region is the global one
void critical_exit(t_critical x);
short critical_tryenter(t_critical x);  // 0 when entered, non-zero when busy
void critical_free(t_critical x);
ZYL_MAX_END
