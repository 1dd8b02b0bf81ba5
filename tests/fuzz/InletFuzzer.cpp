// libFuzzer target on the inlet of one zyl.editor box: every run makes the box and a few data
// objects, plays the steps the input holds (InletInput.h) from the main and the scheduler thread,
// and frees it all again, running the deferred work and the clocks between steps. AddressSanitizer
// and UndefinedBehaviorSanitizer watch; a crash, a report, a leak or a hang is a finding, and so is
// an object that holds other references than its name's once the box is gone, or one that nothing
// in the run edited and that no longer prints as it did when it was made. So is a break of what every
// run keeps, checked step by step: a press, drag or key with the draw or edit tool never moves the
// visible domain, the box reports a write only when the object heard of a change, and every object
// keeps finite times. And replaying the box's edit reports gives the same data: a second box over
// twins of the objects gets every message and change the first gets (the user's events excepted),
// and after each step the first box's `view N set|add|delete` reports, from views that take them
// through the inlet (bpf, spline, multibpf, markers), are sent to it; each object must then print
// as its twin. A report of another view, or a change with none beside such a view (which may write
// unreported), leaves the twins apart until their names are bound anew.
//
// Built by `make build-fuzz` (clang) and run by `make fuzz`. With ZYL_FUZZ_PRINT=1 in the
// environment a run prints itself as a zylhost script, with what the box sent out, so a finding can
// be read and made a test:
//   ZYL_FUZZ_PRINT=1 build-fuzz/tests/fuzz/inlet_fuzz FINDING
#include "InletInput.h"
#include "ScriptWords.h"
#include "ScriptLine.h"
#include "SchedulerThread.h"

#include "ext.h"
#include "container/EditorContainer.h"
#include "host/VopaEditorContainer.h"
#include "host/ZylEditor.h"

#include "maxhost.h"
#include "zyl.h"
#include "zyl_script.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace inletfuzz;

bool printing = false;

/** A write the box reported (view N set|add|delete) and a change an object told, within one step. */
std::atomic<bool> writeReported { false }, changeHeard { false };

void heardChange (qor_object*, void*, t_symbol*, long, t_atom*)
{
    changeHeard = true;
}

/** The first box, whose edit reports the second box is given, and what it said in one step: its
    `view N set|add|delete|interface` reports, and an answer to getview. */
t_object* firstBox = nullptr;
std::mutex reportsLock; // a message from the scheduler thread may report while deferred work reports
std::vector<std::vector<t_atom>> reports;
bool asking = false;
std::string answer;

bool isWord (const t_atom& a, const char* word)
{
    return a.a_type == A_SYM && a.a_w.w_sym != nullptr && std::strcmp (a.a_w.w_sym->s_name, word) == 0;
}

/** What the first box says that the replay needs; true for an answer to getview, which is not shown. */
bool noteReport (t_object* box, t_symbol* s, long argc, const t_atom* argv)
{
    if (box == nullptr || box != firstBox || s == nullptr || std::strcmp (s->s_name, "view") != 0 || argc < 2)
        return false;
    if (asking && isWord (argv[1], "interface"))
    {
        answer = argc > 2 && argv[2].a_type == A_SYM ? argv[2].a_w.w_sym->s_name : "";
        return true;
    }
    if (isWord (argv[1], "set") || isWord (argv[1], "add") || isWord (argv[1], "delete") || isWord (argv[1], "interface"))
    {
        const std::lock_guard<std::mutex> lock (reportsLock);
        reports.emplace_back (argv, argv + argc);
    }
    return false;
}

void noteWrite (t_symbol* s, long argc, const t_atom* argv)
{
    if (s == nullptr || std::strcmp (s->s_name, "view") != 0 || argc < 2 || argv[1].a_type != A_SYM)
        return;
    const char* what = argv[1].a_w.w_sym->s_name;
    if (std::strcmp (what, "set") == 0 || std::strcmp (what, "add") == 0 || std::strcmp (what, "delete") == 0)
        writeReported = true;
}

[[noreturn]] void broken (const std::string& what)
{
    std::fprintf (stderr, "inlet_fuzz: %s\n", what.c_str());
    std::abort();
}

void printOutlet (void*, t_object* box, long, t_symbol* s, long argc, const t_atom* argv)
{
    if (noteReport (box, s, argc, argv))
        return;
    if (box == firstBox)
        noteWrite (s, argc, argv);
    char* text = maxhost_atoms_text (argc, argv);
    std::printf ("out %s %s %s\n", box == firstBox ? "b" : "r", s != nullptr ? s->s_name : "", text != nullptr ? text : "");
    sysmem_freeptr (text);
}

void printConsole (void*, t_object* source, int kind, const char* text)
{
    std::printf ("%s %s %s\n", kind == MAXHOST_ERROR ? "error" : kind == MAXHOST_WARN ? "warn" : "post",
                 source != nullptr && source != firstBox ? "r" : "b", text);
}

void noteOutlet (void*, t_object* box, long, t_symbol* s, long argc, const t_atom* argv)
{
    if (! noteReport (box, s, argc, argv) && box == firstBox)
        noteWrite (s, argc, argv);
}
void ignoreConsole (void*, t_object*, int, const char*) {}

zylhost::SchedulerThread& scheduler()
{
    static zylhost::SchedulerThread thread;
    return thread;
}

/** The data objects of one run, named as objects() names them, with what each printed when it was
    made and whether anything in the run may have changed it since; and the twin of each, which the
    second box shows, and whether it holds what the object holds. */
class Objects
{
public:
    Objects()
    {
        for (size_t i = 0; i < objects().size(); ++i)
        {
            made.push_back (nullptr);
            twins.push_back (nullptr);
            classes.push_back (zyl_script_find_class (objects()[i].cls));
            printed.emplace_back();
            touched.push_back (false);
            shown.push_back (false);
            apart.push_back (true);
            rebind (i);
        }
    }

    /** The names' references go; each object goes with the last reference on it. */
    ~Objects()
    {
        for (auto* list : { &made, &twins })
            for (t_object* o : *list)
                if (o != nullptr)
                    qor_object_release (reinterpret_cast<qor_object*> (o));
    }

    t_object* get (size_t i, bool twin = false) const { return (twin ? twins : made)[i % made.size()]; }
    const ZylScriptOps* opsOf (size_t i) const { return classes[i % classes.size()]; }

    /** The name, and the twin's, are bound to new objects of their class; the objects they named
        give their references back. */
    void rebind (size_t i)
    {
        i %= made.size();
        t_object* o = create (i, objects()[i].name);
        t_object* twin = create (i, twinName (i));
        if (twin != nullptr)
            twins[i] = twin;
        apart[i] = true;
        if (o == nullptr)
            return;
        made[i] = o;
        // Heard until the object goes, with its listeners, wherever it is still shown.
        qor_object_add_listener (reinterpret_cast<qor_object*> (made[i]), &changeHeard, heardChange);
        printed[i] = classes[i]->print (made[i]);
        touched[i] = shown[i] = false;
        apart[i] = twin == nullptr;
    }

    /** What a step may do to the objects: change one itself, or show one to the box. */
    void noteStep (const Step& step)
    {
        if (step.kind == Step::changeObject && step.selector != "changed" && step.selector != "config")
            touched[(size_t) step.object % made.size()] = true;
        for (const Atom& a : step.atoms)
            for (size_t i = 0; i < made.size(); ++i)
                if (((a.kind == Atom::object || a.kind == Atom::objectName) && (size_t) a.integer == i)
                    || (a.kind == Atom::text && a.symbol == objects()[i].name))
                    shown[i] = true;
    }

    /** Once the box that may have edited what it showed is gone. */
    void boxEdited()
    {
        for (size_t i = 0; i < made.size(); ++i)
            if (shown[i])
                touched[i] = true;
    }

    /** A write the replay cannot hand to the second box: no twin holds what its object holds. */
    void setApart() { apart.assign (apart.size(), true); }

    /** The first object its twin followed that prints otherwise than its twin (the twins' names read
        as theirs), and how; empty when none does. */
    std::string twinDifference() const
    {
        for (size_t i = 0; i < made.size(); ++i)
        {
            if (apart[i] || made[i] == nullptr)
                continue;
            const auto a = classes[i]->print (made[i]);
            auto b = classes[i]->print (twins[i]);
            for (auto& line : b)
                for (size_t k = 0; k < objects().size(); ++k)
                    line = renamed (line, twinName (k), objects()[k].name);
            if (a == b)
                continue;
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            return std::string ("the object ") + objects()[i].name + " and its twin differ\n  object: "
                   + (at < a.size() ? a[at].substr (0, 200) : "(no more lines)")
                   + "\n  twin:   " + (at < b.size() ? b[at].substr (0, 200) : "(no more lines)");
        }
        return {};
    }

    /** Once every box is gone: each object and twin holds its name's reference alone, and an object
        nothing changed prints as it did when it was made. Aborts, a finding, otherwise. */
    void check() const
    {
        for (size_t i = 0; i < made.size(); ++i)
        {
            if (made[i] == nullptr)
                continue;
            for (t_object* o : { made[i], twins[i] })
            {
                const long refs = o != nullptr ? zyl_script_refcount (o) : 1;
                if (refs != 1)
                    fail (i, std::string (o == twins[i] ? "'s twin" : "") + " holds " + std::to_string (refs)
                                 + " references once the box is gone, not 1");
            }
            const auto lines = classes[i]->print (made[i]);
            if (! touched[i] && lines != printed[i])
                fail (i, "changed, though nothing in the run edited it");
            for (const auto& line : lines)
                if (! finiteTimes (line))
                    fail (i, "holds a time that is not finite: " + line.substr (0, 200));
        }
    }

private:
    t_object* create (size_t i, const std::string& name)
    {
        std::vector<zylhost::Word> words;
        std::string error;
        zylhost::splitLine (objects()[i].arguments, words, error);
        std::vector<t_atom> atoms;
        for (const auto& w : words)
            atoms.push_back (zylhost::typedAtom (w));
        t_object* o = classes[i] != nullptr ? classes[i]->create ((long) atoms.size(), atoms.data(), error) : nullptr;
        if (o != nullptr)
            zyl_script_bind_name (o, gensym (name.c_str()));
        return o;
    }

    /** The line with each whole word `from` read as `to`. */
    static std::string renamed (const std::string& line, const std::string& from, const std::string& to)
    {
        std::istringstream in (line);
        std::string out;
        // A label that names an object went to the twin under the twin's name, printed quoted.
        const std::string quotedFrom = "\"" + from + "\"";
        for (std::string word; in >> word;)
            out += (out.empty() ? "" : " ") + (word == from ? to : word == quotedFrom ? "\"" + to + "\"" : word);
        return line.find (from) == std::string::npos ? line : out;
    }

    /** A printed point, note, marker or event: its time (each function's, for a point of several). */
    static bool finiteTimes (const std::string& line)
    {
        std::istringstream in (line);
        std::vector<std::string> w;
        for (std::string word; in >> word;)
            w.push_back (word);
        if (w.empty() || ! (w[0] == "point" || w[0] == "note" || w[0] == "marker" || w[0] == "event"))
            return true;
        for (size_t k = 2; k < w.size(); k += w[0] == "point" ? 2 : w.size())
            if (! std::isfinite (std::strtod (w[k].c_str(), nullptr)))
                return false;
        return true;
    }

    [[noreturn]] static void fail (size_t i, const std::string& what)
    {
        std::fprintf (stderr, "inlet_fuzz: the object %s %s\n", objects()[i].name, what.c_str());
        std::abort();
    }

    std::vector<t_object*> made, twins;
    std::vector<const ZylScriptOps*> classes;
    std::vector<std::vector<std::string>> printed;
    std::vector<bool> touched, shown, apart;
};

/** The box's count of views. */
int viewsOf (t_object* box)
{
    return reinterpret_cast<zyleditor*> (box)->content_count / 2;
}

/** A text that names an object names its twin for the second box. */
std::string twinText (const std::string& text)
{
    for (size_t i = 0; i < objects().size(); ++i)
        if (text == objects()[i].name)
            return twinName (i);
    return text;
}

/** The step's atoms as the box gets them; as the second box gets them, with the twins' names and
    references. */
std::vector<t_atom> toAtoms (const std::vector<Atom>& atoms, const Objects& made, int views, bool twins)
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
            case Atom::text:       atom_setsym (&t, gensym (twins ? twinText (a.symbol).c_str() : a.symbol.c_str())); break;
            case Atom::objectName:
                atom_setsym (&t, gensym (twins ? twinName ((size_t) a.integer).c_str() : objects()[(size_t) a.integer].name));
                break;
            case Atom::edgeIndex:  atom_setlong (&t, edgeIndex ((size_t) a.integer, views)); break;
            case Atom::interface:  atom_setsym (&t, gensym (interfaceNames()[(size_t) a.integer].c_str())); break;
            case Atom::object:
                if (t_object* o = made.get ((size_t) a.integer, twins))
                    qor_atom_setobject (&t, reinterpret_cast<qor_object*> (o));
                else
                    atom_setlong (&t, 0);
                break;
            case Atom::kinds:      break;
        }
    }
    return out;
}

t_object* newBox()
{
    t_atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setlong (&rect[i], boxRect[i]);
    t_dictionary* saved = dictionary_new();
    t_object* box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, saved);
    object_free (saved);
    if (box != nullptr)
        maxhost_box_paint (box);
    return box;
}

/** A patcher event, on the main thread as the patcher view sends it; whether it may edit. */
bool playEvent (const Step& step, t_object* box)
{
    switch (step.kind)
    {
        case Step::mouse: maxhost_box_mouse (box, mouseKinds()[(size_t) step.code].c_str(), step.x, step.y, step.modifiers); return true;
        case Step::wheel: maxhost_box_wheel (box, step.x, step.y, step.dx, step.dy, step.modifiers); return true;
        case Step::key:   maxhost_box_key (box, step.code, step.modifiers, step.character); return true;
        default:          return false;
    }
}

/** The box goes, with what it may have edited, and a new one comes. */
t_object* replaceBox (t_object* box, Objects& made, bool& editing)
{
    maxhost_free_object (box);
    maxhost_drain();
    if (editing)
        made.boxEdited();
    editing = false;
    return newBox();
}

/** The visible domain around a press, drag or key with the draw or edit tool, which may not move it.
    Changes waiting for the poll are handed over first, as a poll just before would: they may move it. */
class DomainWatch
{
public:
    void before (const Step& step, t_object* box)
    {
        checking = false;
        auto* x = reinterpret_cast<zyleditor*> (box);
        EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr;
        const bool pointer = step.kind == Step::mouse, key = step.kind == Step::key;
        const std::string& kind = pointer ? mouseKinds()[(size_t) step.code] : std::string();
        if (c == nullptr || ! (key || kind == "down" || kind == "drag" || kind == "up"))
            return;
        // A domain the patch asked for during a gesture is applied as it ends, at the release or the
        // next press: the patch's move, not the pointer's.
        if ((kind == "down" || kind == "up") && std::exchange (domainHeld, false))
            return;
        x->refresh_pending = 1;
        zyleditor_refresh (x);
        maxhost_drain();
        const juce::MessageManagerLock lock;
        const auto tool = c->getCurrentToolName();
        if (tool != VopaTypes::tool_draw && tool != VopaTypes::tool_edit)
            return;
        pressing = kind == "down";
        checking = pressing || (key ? pressedView : c->isGestureUnderWay());
        min = c->getDomainMin();
        max = c->getDomainMax();
    }

    void after (const Step& step, t_object* box)
    {
        auto* x = reinterpret_cast<zyleditor*> (box);
        EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr;
        if (c == nullptr)
            return;
        const juce::MessageManagerLock lock;
        if (step.kind == Step::mouse && mouseKinds()[(size_t) step.code] == "down")
            pressedView = c->isGestureUnderWay();
        if (! checking || (pressing && ! pressedView))
            return;
        if (c->getDomainMin() != min || c->getDomainMax() != max)
            broken ("a press, drag or key with the draw or edit tool moved the visible domain from "
                    + std::to_string (min) + " " + std::to_string (max) + " to " + std::to_string (c->getDomainMin())
                    + " " + std::to_string (c->getDomainMax()));
    }

    /** A `domain` message or `domain_bounds` attribute: held by the box while a gesture is under way. */
    void asked (const Step& step, t_object* box)
    {
        if ((step.selector != "domain" && step.selector != "domain_bounds")
            || ! (step.kind == Step::send || step.kind == Step::callLibrary || step.kind == Step::setAttribute))
            return;
        auto* x = reinterpret_cast<zyleditor*> (box);
        EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr;
        const juce::MessageManagerLock lock;
        domainHeld = domainHeld || (c != nullptr && c->isGestureUnderWay());
    }

    /** A new box has pressed nothing yet. */
    void reset() { pressedView = domainHeld = false; }

private:
    bool checking = false, pressing = false, pressedView = false, domainHeld = false;
    double min = 0.0, max = 0.0;
};

/** The second box, over the twins: it gets what the first box gets through its inlet, its attributes
    and the patch, and after each step the first box's edit reports. */
class SecondBox
{
public:
    SecondBox() : box (newBox()) {}
    ~SecondBox() { free(); }

    t_object* get() const { return box; }

    /** Goes and comes back with the first box. */
    void renew()
    {
        free();
        box = newBox();
    }

    void free()
    {
        if (box != nullptr)
            maxhost_free_object (box);
        box = nullptr;
    }

    /** Hands the step's edit reports of the first box to this one, in order, with the changes of
        interface that came among them, and checks the twins against their objects. */
    void replay (t_object* first, Objects& made, bool userEvent)
    {
        std::vector<std::vector<t_atom>> heard;
        {
            const std::lock_guard<std::mutex> lock (reportsLock);
            heard.swap (reports);
        }
        std::map<t_atom_long, std::string> shownBy;
        std::string replayed;
        for (auto& report : heard)
        {
            if (box == nullptr || first == nullptr)
                return;
            if (report[0].a_type != A_LONG)
            {
                made.setApart();
                break;
            }
            const t_atom_long view = report[0].a_w.w_long;
            if (isWord (report[1], "interface"))
                shownBy[view] = report.size() > 2 && report[2].a_type == A_SYM ? report[2].a_w.w_sym->s_name : "";
            else if (! zylfuzz::takesInletEdits (shownBy.count (view) ? shownBy[view] : interfaceOf (first, view)))
            {
                made.setApart();
                break;
            }
            char* text = maxhost_atoms_text ((long) report.size(), report.data());
            const std::string line = std::string ("send r view ") + (text != nullptr ? text : "") + "\n";
            sysmem_freeptr (text);
            if (printing)
                std::printf ("%s", line.c_str());
            if (! isWord (report[1], "interface"))
                replayed += "\n    " + line.substr (0, 200);
            typedmess (box, gensym ("view"), (short) report.size(), report.data());
            maxhost_drain();
        }
        // Objects no one changed print as before; their twins change only along with them. But a
        // view that takes no edits through the inlet may write where the data stands, which no
        // listener hears (values dragged in uniform traces frames): a user's event beside one is
        // looked at as a change.
        if (heard.empty() && ! changeHeard && ! (userEvent && showsViewWithoutInletEdits (first)))
            return;
        const std::string difference = made.twinDifference();
        if (difference.empty())
            return;
        // A view that takes no edits through the inlet may write without a report (values drawn
        // into pixels or dragged traces, written where they stand): a change with nothing replayed
        // beside one is its, and out of reach.
        if (replayed.empty() && showsViewWithoutInletEdits (first))
            return made.setApart();
        broken (difference + "\n  once the box's edit reports were replayed into the second box:"
                + (replayed.empty() ? std::string (" nothing") : replayed));
    }

private:

    static bool showsViewWithoutInletEdits (t_object* first)
    {
        for (int k = 0; k < viewsOf (first); ++k)
            if (! zylfuzz::takesInletEdits (interfaceOf (first, k)))
                return true;
        return false;
    }

    static std::string interfaceOf (t_object* first, t_atom_long view)
    {
        t_atom question[2];
        atom_setlong (&question[0], view);
        atom_setsym (&question[1], gensym ("interface"));
        asking = true;
        answer.clear();
        typedmess (first, gensym ("getview"), 2, question);
        maxhost_drain();
        asking = false;
        return answer;
    }

    t_object* box;
};

/** Every object the box shows is heard, those it made itself for "interfaces" among them: a write
    into one of those is stored too. */
void hearShownObjects (t_object* box)
{
    auto* x = reinterpret_cast<zyleditor*> (box);
    for (int i = 0; i + 1 < x->content_count; i += 2)
        qor_object_add_listener (qor_atom_getobject (&x->content[i]), &changeHeard, heardChange);
}

/** Plays one step on the box, which a step may free and make anew. */
void play (const Step& step, t_object*& box, SecondBox& second, Objects& made, bool& editing, DomainWatch& domain)
{
    hearShownObjects (box);
    domain.asked (step, box);
    const int views = viewsOf (box);
    if (printing)
        std::printf ("%s%s", scriptLine (step, views).c_str(), scriptLine (step, views, true).c_str());
    std::vector<t_atom> atoms = toAtoms (step.atoms, made, views, false);
    std::vector<t_atom> twinAtoms = toAtoms (step.atoms, made, views, true);
    t_object* const other = second.get();
    t_symbol* selector = gensym (step.selector.c_str());
    const short argc = (short) std::min<size_t> (atoms.size(), 32767);
    made.noteStep (step);
    editing = editing || step.selector == "view" || step.selector.compare (0, 5, "view_") == 0;
    std::function<void()> task;
    switch (step.kind)
    {
        case Step::send:
            task = [&]
            {
                typedmess (box, selector, argc, atoms.data());
                if (other != nullptr)
                    typedmess (other, selector, argc, twinAtoms.data());
            };
            break;
        case Step::callLibrary:
            task = [&]
            {
                const zylext_message* m = zylext_class_get_message (zylext_class_get_by_name (gensym ("zyl.editor")), selector);
                if (m == nullptr || m->method == nullptr)
                    return;
                m->method (box, argc, atoms.data());
                if (other != nullptr)
                    m->method (other, argc, twinAtoms.data());
            };
            break;
        case Step::setAttribute:
            object_attr_setvalueof (box, selector, argc, atoms.data());
            if (other != nullptr)
                object_attr_setvalueof (other, selector, argc, twinAtoms.data());
            break;
        case Step::wait:    maxhost_advance (step.ms); break;
        case Step::paint:   maxhost_box_paint (box); break;
        case Step::rebind:  made.rebind ((size_t) step.object); break;
        case Step::freeBox:
            box = firstBox = replaceBox (box, made, editing);
            second.renew();
            domain.reset();
            break;
        case Step::changeObject:
            // A count of many millions makes the patch's own object that large (an fvec of 250 million
            // samples and its twin): a finding of the fuzzer's memory limit, not of the box.
            if (std::any_of (atoms.begin(), atoms.end(),
                             [] (const t_atom& a) { return atom_gettype (&a) == A_LONG && std::abs (atom_getlong (&a)) > (1 << 22); }))
                break;
            task = [&]
            {
                std::string error;
                if (const ZylScriptOps* ops = made.opsOf ((size_t) step.object))
                    for (const bool twin : { false, true })
                        if (t_object* o = made.get ((size_t) step.object, twin))
                            ops->edit (o, step.selector.c_str(), argc, (twin ? twinAtoms : atoms).data(), error);
            };
            break;
        case Step::mouse:
        case Step::wheel:
        case Step::key:
            domain.before (step, box);
            editing = playEvent (step, box) || editing;
            maxhost_drain();
            domain.after (step, box);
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
    if (writeReported && ! changeHeard)
        broken ("the box reported a write though no object heard of a change");
    second.replay (box, made, step.kind == Step::mouse || step.kind == Step::wheel || step.kind == Step::key);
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
    maxhost_set_outlet_sink (printing ? printOutlet : noteOutlet, nullptr);
    maxhost_set_console_sink (printing ? printConsole : ignoreConsole, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::vector<Step> steps = read (data, size);
    if (printing)
        std::printf ("%s", scriptHeader().c_str());
    {
        Objects made;
        t_object* box = firstBox = newBox();
        if (box == nullptr)
            return 0;
        SecondBox second;
        bool editing = false;
        DomainWatch domain;
        for (const Step& step : steps)
            if (box != nullptr)
            {
                writeReported = changeHeard = false;
                reports.clear();
                play (step, box, second, made, editing, domain);
            }
        if (box != nullptr)
            maxhost_free_object (box);
        second.free();
        firstBox = nullptr;
        maxhost_drain();
        if (editing)
            made.boxEdited();
        made.check();
    }
    maxhost_drain();
    return 0;
}
