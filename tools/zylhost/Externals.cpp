#include "Externals.h"

extern "C" int echotest_main();
extern "C" int zyltest_main();
extern "C" int zyleditor_main();

namespace zylhost {
// Add an external by declaring its entry function above and listing it here.
const External externals[] = {
    {"echotest", echotest_main},
    {"zyltest", zyltest_main},
    {"zyl.editor", zyleditor_main},
    {nullptr, nullptr},
};
}  // namespace zylhost
