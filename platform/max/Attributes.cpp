// Attributes (work in progress).
#include "maxcore.h"

using namespace maxcore;

bool maxcore::isAttribute(const void*) { return false; }
AttrData* maxcore::attrData(const void*) { return nullptr; }
t_object* maxcore::findAttribute(const void*, t_symbol*) { return nullptr; }
t_max_err maxcore::setAttribute(void*, t_object*, long, t_atom*, bool) { return MAX_ERR_GENERIC; }
t_max_err maxcore::getAttribute(void*, t_object*, long*, t_atom**) { return MAX_ERR_GENERIC; }
