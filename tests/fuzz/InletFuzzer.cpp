// libFuzzer target on the inlet of one zyl.editor box: every run makes the box and a few data
// objects, plays the steps the input holds (InletInput.h) from the main and the scheduler thread,
// and frees it all again, running the deferred work and the clocks between steps. AddressSanitizer
// and UndefinedBehaviorSanitizer watch; a crash, a report, a leak or a hang is a finding.
//
// Built by `make build-fuzz` (clang) and run by `make fuzz`. With ZYL_FUZZ_PRINT=1 in the
// environment a run prints itself as a zylhost script, with what the box sent out, so a finding can
// be read and made a test:
//   ZYL_FUZZ_PRINT=1 build-fuzz/tests/fuzz/inlet_fuzz FINDING
#include "InletInput.h"
#include "ScriptLine.h"
#include "SchedulerThread.h"

#include "ext.h"
#include "maxhost.h"
#include "zyl.h"
#include "zyl_script.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
using namespace inletfuzz;

bool printing = false;

void printOutlet (void*, t_object*, long, t_symbol* s, long argc, const t_atom* argv)
{
    char* text = maxhost_atoms_text (argc, argv);
    std::printf ("out b %s %s\n", s != nullptr ? s->s_name : "", text != nullptr ? text : "");
    sysmem_freeptr (text);
}

void printConsole (void*, t_object*, int kind, const char* text)
{
    std::printf ("%s b %s\n", kind == MAXHOST_ERROR ? "error" : kind == MAXHOST_WARN ? "warn" : "post", text);
}

void ignoreOutlet (void*, t_object*, long, t_symbol*, long, const t_atom*) {}
void ignoreConsole (void*, t_object*, int, const char*) {}

zylhost::SchedulerThread& scheduler()
{
    static zylhost::SchedulerThread thread;
    return thread;
}

/** The data objects of one run, named as objects() names them. */
class Objects
{
public:
    Objects()
    {
        for (const ObjectSpec& spec : objects())
        {
            std::vector<zylhost::Word> words;
            std::string error;
            zylhost::splitLine (spec.arguments, words, error);
            std::vector<t_atom> atoms;
            for (const auto& w : words)
                atoms.push_back (zylhost::typedAtom (w));
            const ZylScriptOps* ops = zyl_script_find_class (spec.cls);
            t_object* o = ops != nullptr ? ops->create ((long) atoms.size(), atoms.data(), error) : nullptr;
            if (o != nullptr)
                zyl_script_bind_name (o, gensym (spec.name));
            made.push_back (o);
            classes.push_back (ops);
        }
    }

    /** The names' references go; each object goes with the last reference on it. */
    ~Objects()
    {
        for (t_object* o : made)
            if (o != nullptr)
                qor_object_release (reinterpret_cast<qor_object*> (o));
    }

    t_object* get (size_t i) const { return made[i % made.size()]; }
    const ZylScriptOps* opsOf (size_t i) const { return classes[i % classes.size()]; }

private:
    std::vector<t_object*> made;
    std::vector<const ZylScriptOps*> classes;
};

std::vector<t_atom> toAtoms (const std::vector<Atom>& atoms, const Objects& made)
{
    std::vector<t_atom> out (atoms.size());
    for (size_t i = 0; i < atoms.size(); ++i)
    {
        const Atom& a = atoms[i];
        t_atom& t = out[i];
        switch (a.kind)
        {
            case Atom::smallInt:
            case Atom::wideInt:    atom_setlong (&t, a.integer); break;
            case Atom::edgeFloat:  atom_setfloat (&t, edgeFloats()[(size_t) a.integer]); break;
            case Atom::wideFloat:  atom_setfloat (&t, a.real); break;
            case Atom::word:       atom_setsym (&t, gensym (words()[(size_t) a.integer].c_str())); break;
            case Atom::text:       atom_setsym (&t, gensym (a.symbol.c_str())); break;
            case Atom::objectName: atom_setsym (&t, gensym (objects()[(size_t) a.integer].name)); break;
            case Atom::object:
                if (t_object* o = made.get ((size_t) a.integer))
                    qor_atom_setobject (&t, reinterpret_cast<qor_object*> (o));
                else
                    atom_setlong (&t, 0);
                break;
        }
    }
    return out;
}

void play (const Step& step, t_object* box, const Objects& made)
{
    std::vector<t_atom> atoms = toAtoms (step.atoms, made);
    t_symbol* selector = gensym (step.selector.c_str());
    const short argc = (short) std::min<size_t> (atoms.size(), 32767);
    std::function<void()> task;
    switch (step.kind)
    {
        case Step::send:
            task = [&] { typedmess (box, selector, argc, atoms.data()); };
            break;
        case Step::callLibrary:
            task = [&]
            {
                const zylext_message* m = zylext_class_get_message (zylext_class_get_by_name (gensym ("zyl.editor")), selector);
                if (m != nullptr && m->method != nullptr)
                    m->method (box, argc, atoms.data());
            };
            break;
        case Step::setAttribute:
            object_attr_setvalueof (box, selector, argc, atoms.data());
            break;
        case Step::wait:
            maxhost_advance (step.ms);
            break;
        case Step::paint:
            maxhost_box_paint (box);
            break;
        case Step::changeObject:
            task = [&]
            {
                std::string error;
                if (const ZylScriptOps* ops = made.opsOf ((size_t) step.object))
                    if (t_object* o = made.get ((size_t) step.object))
                        ops->edit (o, step.selector.c_str(), argc, atoms.data(), error);
            };
            break;
        case Step::kinds:
            break;
    }
    if (task)
    {
        if (step.fromScheduler)
            scheduler().run (task);
        else
            task();
    }
    maxhost_drain();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    printing = std::getenv ("ZYL_FUZZ_PRINT") != nullptr;
    if (printing)
        std::setvbuf (stdout, nullptr, _IOLBF, 0); // every line out before a crash ends the run
    maxhost_init();
    // The message loop for the scheduler thread's waits; the product starts its own use of JUCE. JUCE
    // stays up to the end: its statics may go at exit before anything that would shut it down.
    static const auto* const juceSupport = new juce::ScopedJuceInitialiser_GUI();
    (void) juceSupport;
    maxhost_patcher();
    ext_main (nullptr);
    maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
    maxhost_add_pointer_atom_type (QOR_ATOM_POINTER);
    maxhost_set_outlet_sink (printing ? printOutlet : ignoreOutlet, nullptr);
    maxhost_set_console_sink (printing ? printConsole : ignoreConsole, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::vector<Step> steps = read (data, size);
    if (printing)
        std::printf ("%s", script (steps).c_str());
    {
        const Objects made;
        t_atom rect[4];
        for (int i = 0; i < 4; ++i)
            atom_setlong (&rect[i], boxRect[i]);
        t_dictionary* saved = dictionary_new();
        t_object* box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, saved);
        object_free (saved);
        if (box == nullptr)
            return 0;
        maxhost_box_paint (box);
        for (const Step& step : steps)
            play (step, box, made);
        maxhost_free_object (box);
        maxhost_drain();
    }
    maxhost_drain();
    return 0;
}
