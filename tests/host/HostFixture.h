#pragma once
// zyl.editor boxes made in the simulated patcher, as zylhost makes them, for what a script cannot
// reach: the record's fields, views shown without the content messages, listener operations called
// directly. Outlet messages and console lines are recorded as zylhost prints them.
#include "container/EditorContainer.h"
#include "host/PendingChange.h"
#include "host/VopaEditorContainer.h"
#include "kit/StubEditor.h"

#include "maxhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hosttest
{
inline t_atom longAtom (t_atom_long v)
{
    t_atom a;
    atom_setlong (&a, v);
    return a;
}

inline t_atom floatAtom (double v)
{
    t_atom a;
    atom_setfloat (&a, v);
    return a;
}

inline t_atom symAtom (const char* s)
{
    t_atom a;
    atom_setsym (&a, gensym (s));
    return a;
}

inline t_atom objectAtom (qor_object* o)
{
    t_atom a;
    qor_atom_setobject (&a, o);
    return a;
}

/** "out SEL ATOMS...", "post TEXT", "error TEXT", "warn TEXT", in order. */
inline std::vector<std::string>& lines()
{
    static std::vector<std::string> recorded;
    return recorded;
}

inline std::string atomsText (long argc, const t_atom* argv)
{
    char* text = maxhost_atoms_text (argc, argv);
    std::string s = text != nullptr ? text : "";
    sysmem_freeptr (text);
    return s;
}

/** Whether the external was loaded; its quit tasks then run after the last test (HostBox_test.cpp). */
inline bool& externalLoaded()
{
    static bool loaded = false;
    return loaded;
}

/** Sends the outlet messages and console lines to the recorder. */
inline void recordOutput()
{
    maxhost_set_outlet_sink (
        [] (void*, t_object*, long, t_symbol* s, long argc, const t_atom* argv)
        {
            std::string line = std::string ("out ") + (s != nullptr ? s->s_name : "");
            if (argc > 0)
                line += " " + atomsText (argc, argv);
            lines().push_back (line);
        },
        nullptr);
    maxhost_set_console_sink (
        [] (void*, t_object*, int kind, const char* text)
        {
            const char* word = kind == MAXHOST_ERROR ? "error" : kind == MAXHOST_WARN ? "warn" : "post";
            lines().push_back (std::string (word) + " " + text);
        },
        nullptr);
}

/** Loads the external once: the patcher and the entry function. */
inline void loadExternal()
{
    if (externalLoaded())
        return;
    externalLoaded() = true;
    maxhost_init();
    maxhost_patcher();
    ext_main (nullptr);
    maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
    maxhost_add_pointer_atom_type (QOR_ATOM_POINTER);
}

/** The kind of change recorded for a view's next poll, without the mark of who wrote it. */
inline int pendingKind (const zyleditor* x, int view)
{
    return PendingChange::kindOf (x->change_kind[view]);
}

/** A view of one data object that records what the container and the host ask of it. */
class TestView : public testkit::StubEditor
{
public:
    TestView (EditorContainer& c, VopaEditorListener* l, qor_object* shown) : StubEditor (shown, nullptr, l, &c)
    {
        typeName = "bpf:test";
    }

    std::vector<VopaTypes::change_type> changes;
    juce::Array<int> selection;
    bool asRange = false;
    VopaEditor* inner = nullptr;
    int paints = 0;
    int letGo = 0;

    /** The rows of each values change told with them; such a change is in `changes` as well. */
    std::vector<std::pair<int, int>> writtenRows;

    /** The changes told as the view's own writes alone (each is in `changes` as well). */
    int ownChanges = 0;

    void objectChanged (VopaTypes::change_type change) override { changes.push_back (change); }
    void ownChangeHeard (VopaTypes::change_type change, int first, int last) override
    {
        ++ownChanges;
        changeHeard (change, first, last);
    }
    void rowsWritten (int first, int last) override
    {
        writtenRows.push_back ({ first, last });
        changes.push_back (VopaTypes::change_other);
    }
    juce::Array<int> getSelection() override { return selection; }
    bool selectionAsRange() override { return asRange; }
    VopaEditor* getInnerEditor() override { return inner; }
    bool dropHeldElements (VopaTypes::change_type) override
    {
        ++letGo;
        return true;
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::orange);
    }
};

struct HostFixture : ::testing::Test
{
    HostFixture()
    {
        loadExternal();
        recordOutput();
        lines().clear();
    }

    ~HostFixture() override
    {
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            maxhost_free_object (&(*it)->header.box.b_ob);
        drain();
        for (qor_object* o : objects)
            zyleditor_release_object (o);
    }

    /** A box with box arguments and saved attributes, as a patch makes it. */
    zyleditor* makeBox (std::vector<t_atom> args = {},
                        std::vector<std::pair<std::string, std::vector<t_atom>>> attrs = {})
    {
        t_dictionary* saved = dictionary_new();
        for (auto& [name, values] : attrs)
            dictionary_appendatoms (saved, gensym (name.c_str()), (long) values.size(), values.data());
        auto* x = reinterpret_cast<zyleditor*> (
            maxhost_new_object (gensym ("zyl.editor"), (long) args.size(), args.data(), saved));
        object_free (saved);
        if (x != nullptr)
            boxes.push_back (x);
        drain();
        return x;
    }

    void freeBox (zyleditor* x)
    {
        boxes.erase (std::remove (boxes.begin(), boxes.end(), x), boxes.end());
        maxhost_free_object (&x->header.box.b_ob);
        drain();
    }

    /** A new break-point function with one reference held by the test. */
    qor_object* makeObject() { return makeObject (bpf_class); }

    /** Shows the object in a new view, with the references, the listener and the content pair that the
        content messages give a shown object. */
    template <typename View = TestView>
    View* show (zyleditor* x, qor_object* object)
    {
        auto* view = new View (containerOf (x), x->container, object);
        addShown (x, object, gensym ("bpf"), view);
        return view;
    }

    /** Shows the object in the view the container makes for the class's record of that name. */
    VopaEditor* showAs (zyleditor* x, qor_object* object, const char* name)
    {
        auto* record = static_cast<_vopa_guiInterface*> (qor_class_gui_interface_get (object->cls, gensym (name)));
        VopaEditor* view = record != nullptr ? containerOf (x).createEditor (object, x, record) : nullptr;
        if (view != nullptr)
            addShown (x, object, gensym (record->name), view);
        return view;
    }

    void addShown (zyleditor* x, qor_object* object, t_symbol* name, VopaEditor* view)
    {
        auto& c = containerOf (x);
        zyleditor_retain_object (object);
        zyleditor_retain_object (object);
        qor_object_add_listener (object, x, editor_callback);
        qor_atom_setobject (&x->content[x->content_count], object);
        atom_setsym (&x->content[x->content_count + 1], name);
        x->content_count += 2;
        x->container->interfaceSymbols.add (name);
        if (c.hasEditors())
            c.appendEditor (view, true);
        else
            c.createMultiEditor ({ view });
        x->container->publishViewObjects();
    }

    /** A new data object of a class, with one reference held by the test. */
    qor_object* makeObject (qor_class* cls, long argc = 0, t_atom* argv = nullptr)
    {
        qor_object* o = qor_object_create (cls, argc, argv);
        zyleditor_retain_object (o);
        objects.push_back (o);
        return o;
    }

    static EditorContainer& containerOf (zyleditor* x) { return *x->container->getContainer(); }
    static int32_t refs (qor_object* o) { return __atomic_load_n (&o->refcount, __ATOMIC_SEQ_CST); }
    /** Runs queue elements and deferred calls. */
    static void drain() { maxhost_drain(); }
    /** Advances the virtual clock, firing due clocks and running what they queue. */
    static void wait (double ms) { maxhost_advance (ms); }
    /** Paints the box as the patcher view does. */
    static bool paint (zyleditor* x) { return maxhost_box_paint (&x->header.box.b_ob) != 0; }
    static bool redrawAsked (zyleditor* x) { return maxhost_box_redraw_requested (&x->header.box.b_ob, 1) != 0; }

    std::vector<zyleditor*> boxes;
    std::vector<qor_object*> objects;
};
} // namespace hosttest
