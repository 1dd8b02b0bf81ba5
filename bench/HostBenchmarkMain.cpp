// The main of the benchmarks that load the external into the patcher stand-in: Google Benchmark's
// usual run, then the patcher's quit tasks, as the host runs them when it quits. And the box they
// drive.
#include "HostBenchmark.h"

#include "ext.h"
#include "maxhost.h"
#include "qor.h"

#include <benchmark/benchmark.h>

#include <chrono>

void loadExternal()
{
    // The initialiser of a function-local static runs on the first call only, so any benchmark may
    // call this first and later calls cost nothing.
    static const bool loaded = []
    {
        maxhost_init();
        maxhost_patcher();
        maxhost_view_set_rect (100, 100, 1000, 600);
        ext_main (nullptr);
        maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
        return true;
    }();
    (void) loaded;
}

// Unlike HostBox, this neither drains the queue nor paints, and the box is the caller's to free.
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

namespace
{
// The clock covers the step, the work it left queued and the paint. Draining comes before painting
// so that the picture shows the step's result and no queued work leaks into the next measurement.
template <typename Step>
double timed (t_object* box, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    maxhost_drain();
    maxhost_box_paint (box);
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

HostBox::HostBox (long width, long height)
{
    loadExternal();
    t_atom rect[4] = { integer (0), integer (0), integer (width), integer (height) };
    box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, nullptr);
    // Painting here keeps the cost of the first picture out of the first step timed.
    paint();
}

HostBox::~HostBox()
{
    maxhost_free_object (box);
    // Runs what freeing the box queued, so that it does not count towards the next box's times.
    maxhost_drain();
}

double HostBox::send (const char* selector, std::vector<t_atom> atoms)
{
    return timed (box, [&] { typedmess (box, gensym (selector), (long) atoms.size(), atoms.data()); });
}

double HostBox::setView (long index, const char* keyword, std::vector<t_atom> atoms)
{
    // With index 0, keyword "autobounds" and the atom 1, the message sent is "view 0 autobounds
    // 1".
    atoms.insert (atoms.begin(), { integer (index), word (keyword) });
    return send ("view", std::move (atoms));
}

double HostBox::showDomain (double min, double max)
{
    return send ("domain", { word ("bounds"), number (min), number (max) });
}

double HostBox::resize (long width, long height)
{
    return timed (box, [&]
    {
        t_rect r { 0.0, 0.0, (double) width, (double) height };
        jbox_set_patching_rect (box, &r);
    });
}

double HostBox::settle()
{
    // The settling delay is 250 ms, then a poll.
    return timed (box, [] { maxhost_advance (400.0); });
}

double HostBox::poll()
{
    // The update clock's period (its default, 120 ms): the poll fires once.
    return timed (box, [] { maxhost_advance (120.0); });
}

double HostBox::paint()
{
    // The step is empty, but timed still drains the queue, so work left pending before the call
    // counts here.
    return timed (box, [] {});
}

t_atom HostBox::integer (long value)
{
    t_atom a;
    atom_setlong (&a, value);
    return a;
}

t_atom HostBox::number (double value)
{
    t_atom a;
    atom_setfloat (&a, value);
    return a;
}

t_atom HostBox::word (const char* text)
{
    t_atom a;
    atom_setsym (&a, gensym (text));
    return a;
}

t_atom HostBox::data (void* object)
{
    t_atom a;
    // The cast is unchecked: the pointer must be to a qor_object. No reference is taken here, so
    // the caller keeps the object alive.
    qor_atom_setobject (&a, static_cast<qor_object*> (object));
    return a;
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    // Initialize takes out the flags it knows; anything left over ends the run before a benchmark
    // starts.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    maxhost_quit();
    return 0;
}
