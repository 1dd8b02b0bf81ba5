#pragma once
// A score view over a real track or sequence of scoob elements of the zyl stand-in, in a recording
// container, with its reports collected as text. The view reads the record through a copy whose
// lock words count how deep the lock is held and whose writing words count the writes made without
// it, so tests can tell that edits are bracketed.
#include "editors/events/ScoreEditor.h"
#include "framework/VopaUtilities.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TextReportListener.h"
#include "kit/TestKit.h"

#include "qor_ext.h"
#include "zyl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scoretest
{
struct Note
{
    double onset, pitch, duration;
    bool operator== (const Note& o) const { return onset == o.onset && pitch == o.pitch && duration == o.duration; }
};

inline std::ostream& operator<< (std::ostream& out, const Note& n)
{
    return out << "(" << n.onset << ", " << n.pitch << ", " << n.duration << ")";
}

/** The stand-in's own record for an object's class. */
inline _vopaGuiInterfaceScore* realRecord (void* object)
{
    return static_cast<_vopaGuiInterfaceScore*> (
        qor_class_gui_interface_get (static_cast<qor_object*> (object)->cls, gensym ("score")));
}

struct LockWatch
{
    static inline int depth = 0;
    static inline int writesWithoutLock = 0;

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
    static void write()
    {
        if (depth <= 0)
            ++writesWithoutLock;
    }
    static void setOnset (void* o, void* c, void* e, int i, double v)
    {
        write();
        realRecord (o)->setOnset (o, c, e, i, v);
    }
    static void setPitch (void* o, void* c, void* e, int i, double v)
    {
        write();
        realRecord (o)->setPitch (o, c, e, i, v);
    }
    static void setDuration (void* o, void* c, void* e, int i, double v)
    {
        write();
        realRecord (o)->setDuration (o, c, e, i, v);
    }
    static void removeNote (void* o, void* c, void* e, int i)
    {
        write();
        realRecord (o)->removeNote (o, c, e, i);
    }
    static void* addNote (void* o, void* c, int* index, int p, double onset, double pitch, double duration)
    {
        write();
        return realRecord (o)->addNote (o, c, index, p, onset, pitch, duration);
    }

    static _vopaGuiInterfaceScore watched (qor_class* cls)
    {
        auto r = *static_cast<_vopaGuiInterfaceScore*> (qor_class_gui_interface_get (cls, gensym ("score")));
        r.header.lock = lock;
        r.header.unlock = unlock;
        r.setOnset = setOnset;
        r.setPitch = setPitch;
        r.setDuration = setDuration;
        r.removeNote = removeNote;
        r.addNote = addNote;
        return r;
    }
};

/** Reports as text ("set pitch 0 61 1 65"), with the atom count of each message, and the clipboard
    requests. */
class ReportListener : public testkit::TextReportListener
{
public:
    juce::StringArray requests;

    void copyFromView (int view, double start, double length, bool cut) override
    {
        requests.add (juce::String (cut ? "cut " : "copy ") + juce::String (view) + " " + juce::String (start) + " "
                      + juce::String (length));
    }
    void pasteToView (int view, double start, double length, bool shift) override
    {
        requests.add ("paste " + juce::String (view) + " " + juce::String (start) + " " + juce::String (length) + " "
                      + juce::String ((int) shift));
    }
    void pasteAddBuffer() override { requests.add ("pasteAddBuffer"); }
    void pasteAddTrack() override { requests.add ("pasteAddTrack"); }
};

/** Horizontal by default, 1 pixel a time unit over 0 to 1000, 1000 by 400 pixels. */
class ScoreFixture
{
public:
    ScoreFixture()
    {
        zyllib_init();
        LockWatch::depth = 0;
        LockWatch::writesWithoutLock = 0;
        container.rangeMax = 1000.0;
        container.domainMin = 0.0;
        container.domainMax = 1000.0;
        container.vopaListener = &listener;
    }

    ~ScoreFixture()
    {
        editor.reset();
        if (score != nullptr)
            qor_object_destroy (score);
    }

    /** A sequence (indexed) or a track (by event) of the notes, given as onset, pitch, duration. */
    void makeScore (bool indexed, const std::vector<double>& triples)
    {
        std::vector<t_atom> atoms (1);
        atom_setsym (&atoms[0], gensym ("scoob"));
        for (double v : triples)
        {
            t_atom a;
            atom_setfloat (&a, v);
            atoms.push_back (a);
        }
        score = qor_object_create (indexed ? sequence_class : track_class, (long) atoms.size(), atoms.data());
        record = LockWatch::watched (score->cls);
    }

    ScoreEditor& makeEditor (bool indexed, const std::vector<double>& triples, int w = 1000, int h = 400)
    {
        makeScore (indexed, triples);
        editor = std::make_unique<ScoreEditor> (score, &client, &record, &container, &listener);
        container.views.add (editor.get());
        editor->setSize (w, h);
        return *editor;
    }

    std::vector<Note> notes()
    {
        auto* r = realRecord (score);
        std::vector<Note> out;
        for (int i = 0; i < r->getSize (score, nullptr); ++i)
        {
            Note n { 0, 0, 0 };
            r->getNote (score, nullptr, i, &n.onset, &n.pitch, &n.duration);
            out.push_back (n);
        }
        return out;
    }

    std::vector<double> pitches()
    {
        std::vector<double> out;
        for (const auto& n : notes())
            out.push_back (n.pitch);
        return out;
    }

    /** The event at a position, walking from the first. */
    void* eventAt (int position)
    {
        auto* r = realRecord (score);
        double v;
        void* e = r->getFirstEvent (score, nullptr, &v, &v, &v);
        for (int i = 0; i < position && e != nullptr; ++i)
            e = r->getNextEvent (score, nullptr, e, &v, &v, &v);
        return e;
    }

    /** Runs an edit under the record's lock, as the gestures and keys do. */
    template <typename Edit>
    void locked (Edit&& edit)
    {
        record.header.lock (score, &client, 0);
        edit();
        record.header.unlock (score, &client);
    }

    juce::String lastReport() const { return listener.reports.isEmpty() ? juce::String() : listener.reports.strings.getLast(); }

    static juce::KeyPress key (int code, int rawModifiers = 0)
    {
        return juce::KeyPress (code, juce::ModifierKeys (rawModifiers), 0);
    }

    int client = 0;
    qor_object* score = nullptr;
    _vopaGuiInterfaceScore record {};
    testkit::RecordingContainer container;
    ReportListener listener;
    std::unique_ptr<ScoreEditor> editor;
};

/** Tests run in both storages: by index and by event. */
struct ScoreTest : ScoreFixture, ::testing::TestWithParam<bool>
{
    bool indexed() const { return GetParam(); }
};

inline std::string storageName (const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "indexed" : "events";
}

/** The pitch row of the piano roll with the whole range shown. */
inline int rowOf (double pitch)
{
    return ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, pitch, 127.0);
}
} // namespace scoretest
