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

    std::vector<InterfaceChange> interfaceChanges;
    juce::StringArray errors;
    juce::StringArray actions;
    std::vector<std::pair<double, double>> domainChanges;

    void viewIndexChanged (int) override {}
    void outputObject (void*) override {}
    void outputProperty (int, const juce::String&) override {}
    void outputEditorSelection (juce::Component*, juce::Rectangle<double>, const juce::String&) override {}
    void outputChangedValues (int, int, EditorAtom*) override {}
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
    void copyFromView (int, double, double, bool) override {}
    void pasteToView (int, double, double, bool) override {}
    void pasteAddBuffer() override {}
    void pasteAddTrack() override {}
    void domainChanged (double min, double max) override { domainChanges.emplace_back (min, max); }
};
} // namespace testkit
