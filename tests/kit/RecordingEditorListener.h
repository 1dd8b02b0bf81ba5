/*
 * Keeps what an editor or container reports in separate lists by kind of call, so a test can
 * compare them with what it expected. Order is kept within a list but not between lists. Atom
 * messages become text through describe, while changed values are kept as atoms. Removing a view
 * can also run a test's hook, which lets the test act in the middle of the call. Some
 * notifications are accepted and leave no record.
 */
#pragma once
// A VopaEditorListener double for editor and container tests: records the reports and requests it
// receives. Atom lists are kept as text: "split 62 62", "view 1 visible 0".
#include "framework/VopaEditorListener.h"

#include <functional>
#include <vector>

namespace testkit
{
class RecordingEditorListener : public VopaEditorListener
{
public:
    // The pointers are kept for comparing identity; nothing here keeps the view, object or client
    // alive.
    struct InterfaceChange
    {
        juce::Component* view;
        void* object;
        void* client;
        juce::String newName, oldName;
    };

    /** An outputChangedValues call: the view index and the atoms. */
    struct Report
    {
        int view;
        std::vector<EditorAtom> atoms;
    };
    /** A copyFromView or pasteToView call. */
    struct ClipboardCall
    {
        int view;
        double start, length;
        // Holds the cut argument for a copy and the shift argument for a paste.
        bool flag;
    };

    std::vector<InterfaceChange> interfaceChanges;
    std::vector<Report> reports;
    std::vector<ClipboardCall> copies, pastes;
    int pasteAddBufferCalls = 0, pasteAddTrackCalls = 0;
    juce::StringArray errors;
    juce::StringArray actions;
    std::vector<std::pair<double, double>> domainChanges;
    /** "view property", e.g. "-1 foremost". */
    juce::StringArray properties;
    // Holds the view index passed with each viewIndexChanged call, repeats included.
    std::vector<int> viewIndexes;
    /** outputAtoms and outputViewAtoms ("view i ..."), in order. */
    juce::StringArray atoms;
    std::vector<juce::MouseCursor::StandardCursorType> cursors;
    std::vector<int> removeViewCalls;
    int appendNewViewCalls = 0;
    /** Runs inside removeView, as the host removes the view there. */
    std::function<void (int)> onRemoveView;

    // Empties just these lists. Value reports, clipboard calls, actions, interface changes,
    // cursors, removals and the counters carry on, so a test that needs them fresh must clear them
    // itself.
    void clearReports()
    {
        properties.clear();
        viewIndexes.clear();
        atoms.clear();
        domainChanges.clear();
        errors.clear();
    }

    // Joins the atoms with single spaces and reads exactly count of them; a count of zero gives
    // empty text. The text alone does not show the type: a text atom "62" and an integer atom 62
    // look the same.
    static juce::String describe (int count, EditorAtom* list)
    {
        juce::StringArray words;
        for (int i = 0; i < count; ++i)
        {
            const auto& a = list[i];
            if (a.type == EditorAtom::type_text)
                words.add (a.text);
            else if (a.type == EditorAtom::type_integer)
                words.add (juce::String ((int) a.integer));
            else if (a.type == EditorAtom::type_float)
                words.add (juce::String (a.value));
            else
                words.add ("?");
        }
        return words.joinIntoString (" ");
    }

    void viewIndexChanged (int view) override { viewIndexes.push_back (view); }
    void outputObject (void*) override {}
    void outputProperty (int view, const juce::String& property) override
    {
        properties.add (juce::String (view) + " " + property);
    }
    void outputEditorSelection (juce::Component*, juce::Rectangle<double>, const juce::String&) override {}
    void outputChangedValues (int view, int count, EditorAtom* list) override
    {
        // The atoms are copied out of the caller's array, so a report can be read after that array
        // is gone.
        reports.push_back ({ view, std::vector<EditorAtom> (list, list + count) });
    }
    // Shares its list with outputViewAtoms, so the relative order of the two kinds of message can
    // be tested.
    void outputAtoms (int count, EditorAtom* list) override { atoms.add (describe (count, list)); }
    void outputViewAtoms (int view, int count, EditorAtom* list) override
    {
        // For view 1 and the atoms "visible" and 0, describe gives "visible 0" and the entry reads
        // "view 1 visible 0". Without atoms the entry ends in a space.
        atoms.add ("view " + juce::String (view) + " " + describe (count, list));
    }
    void outputMouse (VopaTypes::mouse_interaction, double, double) override {}
    void outputRange() override {}
    void outputCursor (double, double, VopaTypes::mouse_interaction) override {}
    void postError (const juce::String& text) override { errors.add (text); }
    void doAction (const juce::String& action) override { actions.add (action); }
    void cursorChanged (juce::MouseCursor::StandardCursorType cursor) override { cursors.push_back (cursor); }
    void setCursorVisible (bool) override {}
    void changeEditorInterface (juce::Component* view, void* object, void* client, const juce::String& newName,
                                const juce::String& oldName) override
    {
        interfaceChanges.push_back ({ view, object, client, newName, oldName });
    }
    void removeView (int view) override
    {
        // Recorded before the hook runs, so the hook already sees this removal in the list.
        removeViewCalls.push_back (view);
        // The hook is optional, and calling an empty std::function would throw.
        if (onRemoveView)
            onRemoveView (view);
    }
    void appendNewView() override { ++appendNewViewCalls; }
    // The answer is fixed, so this double cannot play a host that refuses new views.
    bool canAppendNewView() override { return true; }
    void copyFromView (int view, double start, double length, bool cut) override { copies.push_back ({ view, start, length, cut }); }
    void pasteToView (int view, double start, double length, bool shift) override { pastes.push_back ({ view, start, length, shift }); }
    void pasteAddBuffer() override { ++pasteAddBufferCalls; }
    void pasteAddTrack() override { ++pasteAddTrackCalls; }
    // Each call is kept, even one that repeats the previous bounds.
    void domainChanged (double min, double max) override { domainChanges.emplace_back (min, max); }
};
} // namespace testkit
