#pragma once
// A VopaEditorListener double for editor tests: records the reports and requests it receives.
#include "framework/VopaEditorListener.h"

#include <vector>

namespace testkit
{
class RecordingEditorListener : public VopaEditorListener
{
public:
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
        bool flag;
    };

    std::vector<InterfaceChange> interfaceChanges;
    std::vector<Report> reports;
    std::vector<ClipboardCall> copies, pastes;
    int pasteAddBufferCalls = 0, pasteAddTrackCalls = 0;
    juce::StringArray errors;
    juce::StringArray actions;
    std::vector<std::pair<double, double>> domainChanges;

    void viewIndexChanged (int) override {}
    void outputObject (void*) override {}
    void outputProperty (int, const juce::String&) override {}
    void outputEditorSelection (juce::Component*, juce::Rectangle<double>, const juce::String&) override {}
    void outputChangedValues (int view, int count, EditorAtom* atoms) override
    {
        reports.push_back ({ view, std::vector<EditorAtom> (atoms, atoms + count) });
    }
    void outputAtoms (int, EditorAtom*) override {}
    void outputViewAtoms (int, int, EditorAtom*) override {}
    void outputMouse (VopaTypes::mouse_interaction, double, double) override {}
    void outputRange() override {}
    void outputCursor (double, double, VopaTypes::mouse_interaction) override {}
    void postError (const juce::String& text) override { errors.add (text); }
    void doAction (const juce::String& action) override { actions.add (action); }
    void cursorChanged (juce::MouseCursor::StandardCursorType) override {}
    void setCursorVisible (bool) override {}
    void changeEditorInterface (juce::Component* view, void* object, void* client, const juce::String& newName,
                                const juce::String& oldName) override
    {
        interfaceChanges.push_back ({ view, object, client, newName, oldName });
    }
    void removeView (int) override {}
    void appendNewView() override {}
    bool canAppendNewView() override { return true; }
    void copyFromView (int view, double start, double length, bool cut) override { copies.push_back ({ view, start, length, cut }); }
    void pasteToView (int view, double start, double length, bool shift) override { pastes.push_back ({ view, start, length, shift }); }
    void pasteAddBuffer() override { ++pasteAddBufferCalls; }
    void pasteAddTrack() override { ++pasteAddTrackCalls; }
    void domainChanged (double min, double max) override { domainChanges.emplace_back (min, max); }
};
} // namespace testkit
