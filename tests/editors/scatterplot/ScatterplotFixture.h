/*
 * Gives a test a live editor over script-made objects and lets it compare what the view reported
 * with what the object holds. Calls from the view go through a copied record into the functions of
 * WordLog, which note them and pass them on to the class's real record. The tests read results
 * back through the real record, so their own reads are not counted. A test calls show, or fills in
 * object and record itself and calls open, before it uses the editor. The counters are static and
 * start again with each fixture.
 */
#pragma once
// A scatterplot view over a real graph or fmat of the zyl stand-in, in a recording container whose
// domain is 0 to 10, 200 by 100 pixels, with value bounds 0 to 10: data (x, y) lies at pixel
// (20 x, 100 - 10 y) in the horizontal orientation and at (20 y, 10 x) in the vertical one, where the
// view is 100 wide and 200 tall. The view reads the record through a copy whose words count their
// calls and whose writing words note a write made without the lock.
#include "editors/scatterplot/ScatterplotEditor.h"
#include "kit/RecordingContainer.h"
#include "kit/TextReportListener.h"
#include "kit/TestKit.h"

#include "platform/ScriptAtoms.h"
#include "qor_ext.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace scattertest
{
// Looks up the record that the object's class registered, so a call through it goes past the
// counting.
inline _vopa_guiInterfaceScatterplot* realRecord (void* object)
{
    return static_cast<_vopa_guiInterfaceScatterplot*> (
        qor_class_gui_interface_get (static_cast<qor_object*> (object)->cls, gensym ("scatterplot")));
}

/** The words the view calls, counted, and the writes it makes without holding the lock. */
struct WordLog
{
    // Calls by the name of the word. Reading a word that was never called gives 0, as the map adds
    // the missing entry. Words that watched does not replace, such as getSize and getConnection,
    // never appear here.
    static inline std::map<std::string, int> calls;
    // Locks taken and not yet given back, over all objects together, so a lock on one buffer also
    // covers a write to another.
    static inline int depth = 0;
    static inline int writesWithoutLock = 0;
    /** When set, addPoint refuses every point. */
    static inline bool refuseAdds = false;

    // Runs once for each test, from the fixture's constructor. A second show in the same test goes
    // on counting from where the first left off.
    static void reset()
    {
        calls.clear();
        depth = writesWithoutLock = 0;
        refuseAdds = false;
    }
    // Every replaced word that changes the object comes through here first, so the lock is checked
    // before the real write happens.
    static void write (const char* word)
    {
        ++calls[word];
        if (depth <= 0)
            ++writesWithoutLock;
    }

    // The depth rises after the real lock is taken and falls before it is given back, so it is
    // above zero only while the lock is really held.
    static void lock (void* o, void* c, int flag)
    {
        realRecord (o)->header.lock (o, c, flag);
        ++depth;
    }
    static void unlock (void* o, void* c)
    {
        --depth;
        realRecord (o)->header.unlock (o, c);
    }
    static void getPointGeometry (void* o, void* c, int p, double* x, double* y, double* w, double* h, double* a,
                                  double* t, int cx, int cy, int cw, int ch, int ca, int ct)
    {
        ++calls["getPointGeometry"];
        realRecord (o)->getPointGeometry (o, c, p, x, y, w, h, a, t, cx, cy, cw, ch, ca, ct);
    }
    static void getColumnExtent (void* o, void* c, double* lo, double* hi, double* sizeLo, double* sizeHi, int fixed,
                                 int position, int size)
    {
        ++calls["getColumnExtent"];
        realRecord (o)->getColumnExtent (o, c, lo, hi, sizeLo, sizeHi, fixed, position, size);
    }
    static void getPointColors (void* o, void* c, int p, double* a, double* b, double* d, double* e, int ca, int cb,
                                int cd, int ce)
    {
        ++calls["getPointColors"];
        realRecord (o)->getPointColors (o, c, p, a, b, d, e, ca, cb, cd, ce);
    }
    static void getPointLabel (void* o, void* c, int v, int p, const char** t, double* a, double* b, double* d,
                               double* e, double* f, double* g, double* h, int c1, int c2, int c3, int c4, int c5,
                               int c6, int c7, int c8)
    {
        ++calls["getPointLabel"];
        realRecord (o)->getPointLabel (o, c, v, p, t, a, b, d, e, f, g, h, c1, c2, c3, c4, c5, c6, c7, c8);
    }
    static int getConnectionCount (void* o, void* c, int v, int p)
    {
        ++calls["getConnectionCount"];
        return realRecord (o)->getConnectionCount (o, c, v, p);
    }
    static void findConnectionColumns (void* o, void* c, int v, const char* n0, const char* n1, const char* n2,
                                       const char* n3, const char* n4, const char* n5, int* c0, int* c1, int* c2,
                                       int* c3, int* c4, int* c5)
    {
        ++calls["findConnectionColumns"];
        realRecord (o)->findConnectionColumns (o, c, v, n0, n1, n2, n3, n4, n5, c0, c1, c2, c3, c4, c5);
    }
    // A refused point still counts as a call and as a write; the object just does not get it.
    static void addPoint (void* o, void* c, int xc, int yc, double x, double y)
    {
        write ("addPoint");
        if (! refuseAdds)
            realRecord (o)->addPoint (o, c, xc, yc, x, y);
    }
    static void setPointPosition (void* o, void* c, int p, int b, int xc, int yc, double x, double y)
    {
        write ("setPointPosition");
        realRecord (o)->setPointPosition (o, c, p, b, xc, yc, x, y);
    }
    static void setPointValue (void* o, void* c, int p, int b, int code, double v)
    {
        write ("setPointValue");
        realRecord (o)->setPointValue (o, c, p, b, code, v);
    }
    static void removePoints (void* o, void* c, int n, int* rows, int b)
    {
        write ("removePoints");
        realRecord (o)->removePoints (o, c, n, rows, b);
    }
    static void removeConnection (void* o, void* c, int from, int to, int b)
    {
        write ("removeConnection");
        realRecord (o)->removeConnection (o, c, from, to, b);
    }
    static void addConnection (void* o, void* c, int from, int to)
    {
        write ("addConnection");
        realRecord (o)->addConnection (o, c, from, to);
    }

    // Works on a copy by value, so the record that the class shares with everyone else stays as it
    // is. Words that are not replaced keep pointing at the real functions.
    static _vopa_guiInterfaceScatterplot watched (qor_class* cls)
    {
        auto r = *static_cast<_vopa_guiInterfaceScatterplot*> (qor_class_gui_interface_get (cls, gensym ("scatterplot")));
        r.header.lock = lock;
        r.header.unlock = unlock;
        r.getPointGeometry = getPointGeometry;
        r.getColumnExtent = getColumnExtent;
        r.getPointColors = getPointColors;
        r.getPointLabel = getPointLabel;
        r.getConnectionCount = getConnectionCount;
        r.findConnectionColumns = findConnectionColumns;
        r.addPoint = addPoint;
        r.setPointPosition = setPointPosition;
        r.setPointValue = setPointValue;
        r.removePoints = removePoints;
        r.removeConnection = removeConnection;
        r.addConnection = addConnection;
        return r;
    }
};

/** Splits script words at spaces. */
inline std::vector<t_atom> wordsOf (const std::string& text)
{
    std::istringstream in (text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back (w);
    // Static, so that the strings outlive this function and the pointers handed to typedAtoms stay
    // good. The next call replaces them, so use the atoms of one call before making the next.
    static std::vector<std::string> kept;
    kept = words;
    std::vector<const char*> pointers;
    for (auto& w : kept)
        pointers.push_back (w.c_str());
    return typedAtoms (pointers);
}

/** A data object made by a script class from its words ("graph 2 values 1 2 3 4"). */
inline qor_object* makeObject (const std::string& cls, const std::string& words)
{
    zyllib_init();
    auto atoms = wordsOf (words);
    // The message is not passed on; a caller sees a failure only as a null result.
    std::string error;
    auto* made = reinterpret_cast<qor_object*> (
        zyl_script_find_class (cls.c_str())->create ((long) atoms.size(), atoms.data(), error));
    // The caller owns this reference. In a fixture it belongs in the objects list, whose entries
    // are each released once at the end.
    if (made != nullptr)
        qor_object_retain (made);
    return made;
}

// Changes the data behind the view's back and sends no objectChanged; a test that wants a rebuild
// calls that itself. The result is the script's own success flag.
inline bool editObject (qor_object* object, const std::string& op, const std::string& words)
{
    auto atoms = wordsOf (words);
    std::string error;
    return zyl_script_find_class (object->cls->name->s_name)
        ->edit (reinterpret_cast<t_object*> (object), op.c_str(), (long) atoms.size(), atoms.data(), error);
}

// Holds what the editor points to, so these members must stay in place for as long as an editor
// exists.
struct ScatterplotFixture : ::testing::Test
{
    ScatterplotFixture()
    {
        zyllib_init();
        // The counts are static and would otherwise carry over from the test before.
        WordLog::reset();
        container.vopaListener = &listener;
        container.domainMin = 0.0;
        container.domainMax = 10.0;
        container.layout = VopaTypes::layout_juxtaposed;
    }

    ~ScatterplotFixture() override
    {
        // The editor goes first, as it still refers to the objects, the record and the container.
        editor.reset();
        for (auto* o : objects)
            qor_object_release (o);
    }

    /** Shows an object made by the class from its words, with the view's value bounds 0 to 10. */
    ScatterplotEditor& show (const std::string& cls, const std::string& words)
    {
        object = makeObject (cls, words);
        EXPECT_NE (object, nullptr) << cls << " " << words;
        objects.push_back (object);
        // The record is stored in a member because the editor is given its address, not a copy.
        record = WordLog::watched (object->cls);
        return open();
    }

    // Usable on its own once object and record are set, as the tests with several buffers do. Each
    // call replaces the editor, so references returned earlier end here.
    ScatterplotEditor& open()
    {
        editor.reset();
        // The container holds plain pointers, so the one to the old editor has to go as well.
        container.views.clear();
        editor = std::make_unique<ScatterplotEditor> (object, &client, &record, &container, &listener);
        container.views.add (editor.get());
        // The size fixes the scale that at relies on: ten units over 200 pixels are 20 each along
        // the domain, and ten over 100 are 10 each along the values.
        if (container.vertical)
            editor->setSize (100, 200);
        else
            editor->setSize (200, 100);
        // Set by hand, so that the pixel of a value does not depend on the data shown.
        editor->setViewBounds (0.0, 10.0);
        return *editor;
    }

    /** The pixel of a data position. */
    juce::Point<int> at (double x, double y) const
    {
        // Adding a half rounds to the nearest pixel for positions that are not negative. As an
        // example, (2, 3) lies at (40, 70) in the horizontal orientation and at (30, 40) in the
        // vertical one, where values grow to the right and nothing is flipped.
        return container.vertical ? juce::Point<int> ((int) (y * 10.0 + 0.5), (int) (x * 20.0 + 0.5))
                                  : juce::Point<int> ((int) (x * 20.0 + 0.5), (int) (100.0 - y * 10.0 + 0.5));
    }

    /** The node of an own row. */
    const ScatterplotNode& node (int row) const { return *editor->getOwnPoints().nodes[row]; }
    /** The label look and text of an own row. */
    const ScatterplotLabelLook& look (int row) const { return editor->getOwnPoints().labels.look (row); }
    juce::String label (int row) const { return editor->getOwnPoints().labels.text (row); }

    // Painting also brings the view's background up to date, so a test can call this just to start
    // from a clean one.
    juce::Image picture() { return testkit::paintToImage (*editor, juce::Colours::white); }

    // Reads one column of each row from the object itself, so it shows what was really written and
    // not what the view believes.
    std::vector<double> column (int c) const
    {
        std::vector<double> values;
        auto* r = realRecord (object);
        const int n = r->getSize (object, nullptr);
        for (int i = 0; i < n; ++i)
        {
            double v = 0, u = 0;
            // The column is asked for in the place of x, and -1 stands in the other five, whose
            // results all go into one spare variable.
            r->getPointGeometry (object, nullptr, i, &v, &u, &u, &u, &u, &u, c, -1, -1, -1, -1, -1);
            values.push_back (v);
        }
        return values;
    }

    // Only its address is used, to tell the object who is calling.
    static inline char client = 0;
    testkit::RecordingContainer container;
    testkit::TextReportListener listener;
    qor_object* object = nullptr;
    // Each entry stands for one reference that the destructor gives back.
    std::vector<qor_object*> objects;
    _vopa_guiInterfaceScatterplot record {};
    std::unique_ptr<ScatterplotEditor> editor;
};
} // namespace scattertest
