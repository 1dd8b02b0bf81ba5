// The main of the benchmarks that load the external into the patcher stand-in: Google Benchmark's
// usual run, then the patcher's quit tasks, as the host runs them when it quits.
#include "HostBenchmark.h"

#include "ext.h"
#include "maxhost.h"
#include "qor.h"

#include <benchmark/benchmark.h>

void loadExternal()
{
    static const bool loaded = []
    {
        maxhost_init();
        maxhost_patcher();
        maxhost_view_set_rect (100, 100, 1000, 600);
        ext_main (nullptr);
        return true;
    }();
    (void) loaded;
}

t_object* newEditorBox (long width, long height, void* data, const char* interface)
{
    loadExternal();
    maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
    t_atom rect[4];
    const long corners[4] = { 0, 0, width, height };
    for (int i = 0; i < 4; ++i)
        atom_setlong (&rect[i], corners[i]);
    t_object* box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, nullptr);
    t_atom content[2];
    qor_atom_setobject (&content[0], static_cast<qor_object*> (data));
    atom_setsym (&content[1], gensym (interface));
    typedmess (box, gensym ("set"), 2, content);
    return box;
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    maxhost_quit();
    return 0;
}
