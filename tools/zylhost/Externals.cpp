#include "Externals.h"

#include "ext.h"

extern "C" void echotest_main(void* r);
extern "C" void zyltest_main(void* r);

namespace zylhost {
// Add an external by declaring its entry point above and listing it here. The program has one table
// of common symbols, so the product loads first: were its ext_main to skip common_symbols_init(),
// it would crash here as it would in the patcher.
const External externals[] = {
    {"zyl.editor", ext_main},
    {"echotest", echotest_main},
    {"zyltest", zyltest_main},
    {nullptr, nullptr},
};
}  // namespace zylhost
