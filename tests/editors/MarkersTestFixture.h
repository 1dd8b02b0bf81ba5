#pragma once
// A markers view over a sequence of markers of the zyl stand-in, in a recording container 1000 x 100
// pixels showing the domain 0 to 10 (100 pixels a unit), with a listener that keeps the reports.
// Parametrised by storage: the record that reads rows by index, or the one that walks events.
#include "editors/events/MarkersEditor.h"
#include "editors/events/MarkersInspector.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/StubEditor.h"
#include "kit/TestKit.h"

#include "zyl.h"
#include "zyl_markers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace markerstest
{
inline juce::String number (double v)
{
    // Ten significant digits hide rounding noise, so a sum such as 1.01 + 0.05 prints as 1.06, and
    // a whole value prints without a point, 2.0 as 2. The longest result, with sign and exponent,
    // fits well within 32 characters.
    char text[32];
    std::snprintf (text, sizeof text, "%.10g", v);
    return text;
}

/** The flags of every lock taken through the view's record. */
inline std::vector<int>& lockFlags()
{
    // One vector for all the files that include this header, kept from test to test until SetUp
    // clears it.
    static std::vector<int> flags;
    return flags;
}

/** How deep the view is in the record's lock, and how often it wrote outside it. */
inline int lockDepth = 0;
inline int writesWithoutLock = 0;

/** The stand-in's words themselves: what another user of the object calls. */
inline _vopaGuiInterfaceMarkers& standIn()
{
    // This is the row record whichever storage is tested, so callers can name a marker by index
    // and pass a null event. The cast relies on both record types having the same layout.
    return *reinterpret_cast<_vopaGuiInterfaceMarkers*> (zyl::markersRowsRecord());
}

// The view's record: the stand-in's words, watched.
struct Watch
{
    static void lock (void* o, void* c, int flag)
    {
        // The flag is kept and the depth raised around the real lock, so nested locks simply count
        // deeper.
        lockFlags().push_back (flag);
        standIn().header.lock (o, c, flag);
        ++lockDepth;
    }
    static void unlock (void* o, void* c)
    {
        --lockDepth;
        standIn().header.unlock (o, c);
    }
    // Counts instead of failing on the spot; TearDown reports the total. A depth below zero, after
    // one unlock too many, counts as outside too.
    static void write()
    {
        if (lockDepth <= 0)
            ++writesWithoutLock;
    }
    static int moveMarker (void* o, void* c, void* e, int i, int d, int off, int cue, int cue2, int l, double t)
    {
        // Each editing call checks the lock first and then forwards its arguments unchanged, so
        // the object behaves as it would unwatched.
        write();
        return standIn().moveMarker (o, c, e, i, d, off, cue, cue2, l, t);
    }
    static void removeMarker (void* o, void* c, void* e, int i)
    {
        write();
        standIn().removeMarker (o, c, e, i);
    }
    static void* addMarker (void* o, void* c, const char* label, int* index, int d, int off, int cue, int cue2, int l,
                            double t, double duration, double offset, double cueValue, double cue2Value)
    {
        write();
        return standIn().addMarker (o, c, label, index, d, off, cue, cue2, l, t, duration, offset, cueValue, cue2Value);
    }
    static void setLabel (void* o, void* c, void* e, int i, const char* label, int column)
    {
        write();
        standIn().setMarkerLabel (o, c, e, i, label, column);
    }
    // The number setters share one signature. Taking the member as a template argument makes a
    // separate plain function for each, which the record can hold as a function pointer; a lambda
    // capturing the member could not be stored there.
    template <vopa_markersSetNumber_fn _vopaGuiInterfaceMarkers::*word>
    static void setNumber (void* o, void* c, void* e, int i, int column, double value)
    {
        write();
        (standIn().*word) (o, c, e, i, column, value);
    }
};

// Keeps every edit report as text ("set 2 1.5"), and the copy and paste requests.
class ReportingListener : public testkit::RecordingEditorListener
{
public:
    std::vector<std::string> reports;
    // The number of atoms in each report, which the joined text cannot show when a label contains
    // spaces.
    std::vector<int> reportSizes;
    juce::StringArray requests;

    // Float atoms go through number(), integers are written as they are and other atoms give their
    // text, so a move of row 0 reads "set 0 1.01".
    void outputChangedValues (int view, int count, EditorAtom* atoms) override
    {
        juce::StringArray words;
        for (int i = 0; i < count; ++i)
        {
            const auto& a = atoms[i];
            words.add (a.type == EditorAtom::type_float     ? number (a.value)
                       : a.type == EditorAtom::type_integer ? juce::String (a.integer)
                                                            : a.text);
        }
        reports.push_back (words.joinIntoString (" ").toStdString());
        reportSizes.push_back (count);
        lastView = view;
    }
    void copyFromView (int view, double start, double length, bool cut) override
    {
        requests.add ("copy " + juce::String (view) + " " + number (start) + " " + number (length) + " "
                      + juce::String ((int) cut));
    }
    void pasteToView (int view, double start, double length, bool shift) override
    {
        requests.add ("paste " + juce::String (view) + " " + number (start) + " " + number (length) + " "
                      + juce::String ((int) shift));
    }
    void pasteAddBuffer() override { requests.add ("pasteAddBuffer"); }
    void pasteAddTrack() override { requests.add ("pasteAddTrack"); }

    int lastView = -1;
};

// The inspector's editor as the container makes it: records what the markers view asks of it.
class InspectorStub : public testkit::StubEditor
{
public:
    // The base is given no record; the stub keeps the one it was made with and returns it from
    // getInterface.
    InspectorStub (void* o, void* c, VopaContainer* container, _vopa_guiInterface* r)
        : StubEditor (o, c, nullptr, container), record (r)
    {
    }

    using StubEditor::setSelection;

    _vopa_guiInterface* getInterface() override { return record; }
    void setSelection (juce::Array<int> items, bool) override { selection = items; }
    void setToolbarVisible (VopaTypes::toolbar_visibility v) override { toolbar = v; }
    void setHeaderFontStyle (juce::Font::FontStyleFlags style) override { headerStyle = style; }
    void setGridColor (juce::Colour c) override { grid = c; }
    void objectChanged (VopaTypes::change_type change) override { changes.add ((int) change); }
    // The base's object changes but record does not, so replacedWith is where a test sees the new
    // one.
    void replaceObject (void* newObject, _vopa_guiInterface* r) override
    {
        object = newObject;
        replacedWith = r;
    }

    /** What a selection made in the table tells its listeners. */
    void selectRows (juce::Array<int> rows) { notifySelectionListenersByIndex (rows.size(), rows); }

    _vopa_guiInterface* record;
    _vopa_guiInterface* replacedWith = nullptr;
    // No real row is -99, so a test can tell a selection that was never set from one set to empty.
    // The -1 values below mark requests not yet made in the same way.
    juce::Array<int> selection { -99 };
    juce::Array<int> changes;
    int toolbar = -1;
    int headerStyle = -1;
    juce::Colour grid;
};

// Makes inspector editors when asked to.
class Container : public testkit::RecordingContainer
{
public:
    // With makesEditors off the view is offered no inspector. Otherwise the new stub belongs to
    // the caller: made only points to the latest one and never deletes it.
    VopaEditor* createEditor (void* o, void* c, _vopa_guiInterface* r) override
    {
        if (! makesEditors)
            return nullptr;
        made = new InspectorStub (o, c, this, r);
        return made;
    }

    bool makesEditors = true;
    InspectorStub* made = nullptr;
};

struct Marker
{
    // The -1 cues match what the view gives the markers it adds itself, as HostAddAndDeleteLists
    // checks.
    double time, duration = 0.0, offset = 0.0, cue = -1.0, cue2 = -1.0;
    const char* label = "";
};

class MarkersTest : public ::testing::TestWithParam<bool>
{
protected:
    static _vopa_guiInterface* inspectorRecord()
    {
        // Static, so each call returns the same address and tests can compare the record by
        // pointer.
        static _vopa_guiInterface header { "matrix", nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr };
        return &header;
    }

    void SetUp() override
    {
        zyllib_init();
        sequence = newSequence();

        // The stand-in's record, with a table view offered for the inspector.
        auto* standIn = GetParam() ? zyl::markersRowsRecord() : zyl::markersListRecord();
        record = *reinterpret_cast<_vopaGuiInterfaceMarkers*> (standIn);
        record.getInspectorInterface = [] (void*, void*) { return inspectorRecord(); };
        lockFlags().clear();
        lockDepth = writesWithoutLock = 0;
        record.header.lock = Watch::lock;
        record.header.unlock = Watch::unlock;
        record.moveMarker = Watch::moveMarker;
        record.removeMarker = Watch::removeMarker;
        record.addMarker = Watch::addMarker;
        record.setMarkerLabel = Watch::setLabel;
        record.setMarkerCue = Watch::setNumber<&_vopaGuiInterfaceMarkers::setMarkerCue>;
        record.setMarkerCue2 = Watch::setNumber<&_vopaGuiInterfaceMarkers::setMarkerCue2>;
        record.setMarkerDuration = Watch::setNumber<&_vopaGuiInterfaceMarkers::setMarkerDuration>;
        record.setMarkerOffset = Watch::setNumber<&_vopaGuiInterfaceMarkers::setMarkerOffset>;

        container.layout = VopaTypes::layout_juxtaposed;
        container.domainMin = 0.0;
        container.domainMax = 10.0;
        container.rangeMax = 10.0;
        container.vopaListener = &listener;
    }

    void TearDown() override
    {
        // Every edit the view made was bracketed by the record's lock, and every bracket closed.
        EXPECT_EQ (writesWithoutLock, 0);
        // A depth above 0 means a lock was left open, for example by an early return between lock
        // and unlock.
        EXPECT_EQ (lockDepth, 0);
        // The view goes first, since it still points to the sequence released next.
        editor.reset();
        qor_object_release (sequence);
    }

    bool rows() const { return GetParam(); }

    /** An empty sequence of markers, held until released. */
    static qor_object* newSequence()
    {
        t_atom element;
        atom_setsym (&element, gensym ("marker"));
        qor_object* o = qor_object_create (sequence_class, 1, &element);
        // Every caller owes one release for this: TearDown pays it for the fixture's sequence, and
        // a test that makes another object must pay its own.
        qor_object_retain (o);
        return o;
    }

    void add (const Marker& m)
    {
        int index = -1;
        // Added without the lock and past the watched record, so that filling the object never
        // counts as a write by the view. The numbers 0 to 4 are the columns of duration, offset,
        // cue, cue2 and label.
        standIn().addMarker (sequence, nullptr, m.label, &index, 0, 1, 2, 3, 4, m.time, m.duration, m.offset, m.cue,
                             m.cue2);
    }

    void add (std::initializer_list<Marker> markers)
    {
        for (const auto& m : markers)
            add (m);
    }

    // A braced list of plain numbers chooses this overload: add ({ 1.0, 4.0 }) makes two markers,
    // not one at 1.0 lasting 4.0. Spell out Marker to give a duration.
    void add (std::initializer_list<double> times)
    {
        for (double t : times)
            add (Marker { t });
    }

    MarkersEditor& makeEditor (int width = 1000, int height = 100)
    {
        // The previous editor is destroyed here, so references from an earlier call become
        // invalid. The container's list of views is then refilled to hold only the new one.
        editor = std::make_unique<MarkersEditor> (sequence, nullptr, &record, &container, &listener);
        container.views.clear();
        container.views.add (editor.get());
        editor->setSize (width, height);
        return *editor;
    }

    std::vector<double> times()
    {
        // Read by row in the object's own order, so comparing the result also checks that the
        // markers are sorted.
        std::vector<double> t;
        for (int i = 0; i < record.getSize (sequence, nullptr); ++i)
            t.push_back (record.getMarkerTime (sequence, nullptr, i));
        return t;
    }

    MarkersEditor::Values marker (int row)
    {
        MarkersEditor::Values v;
        record.getMarker (sequence, nullptr, row, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label, 0, 1, 2, 3, 4);
        return v;
    }

    std::vector<int> selection()
    {
        // Copied into a std::vector so that it compares with the plain lists in the tests. The
        // editor must have been made first.
        std::vector<int> s;
        for (auto i : editor->getSelection())
            s.push_back (i);
        return s;
    }

    /** The calls that named a marker the object does not have: the view must never make one. */
    long refusedCalls() { return zyl::markersRefusedCalls (sequence); }

    juce::Image picture() { return testkit::paintToImage (*editor, juce::Colours::white); }

    qor_object* sequence = nullptr;
    // The view is given the address of this copy, so it must stay in place as long as the editor
    // lives.
    _vopaGuiInterfaceMarkers record {};
    Container container;
    ReportingListener listener;
    // The last member, so it is destroyed before the record, container and listener it points to,
    // even if TearDown has not reset it.
    std::unique_ptr<MarkersEditor> editor;
};

inline std::string storageName (const ::testing::TestParamInfo<bool>& info)
{
    // The result becomes the end of each test's name, as in
    // Storage/MarkersKeys.HostAddAndDeleteLists/Rows, so the two must differ and hold no spaces.
    return info.param ? "Rows" : "List";
}

inline juce::KeyPress key (int code, int modifiers = 0)
{
    // The text character is left at 0: a test key carries only its code and modifiers.
    return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0);
}
} // namespace markerstest
