#pragma once
// The title bar above an inner editor that an editor opened inside itself: the inner editor's type
// name and a cross that asks the parent editor to close the inner editor.
#include <juce_gui_basics/juce_gui_basics.h>

class VopaEditor;

class EditorInnerBar : public juce::Component
{
public:
    EditorInnerBar (VopaEditor* parentEditor, VopaEditor* innerEditor);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    VopaEditor* getParentEditor() const { return parentEditor; }
    VopaEditor* getInnerEditor() const { return innerEditor; }

private:
    VopaEditor* parentEditor;
    VopaEditor* innerEditor;
    juce::Font font { 10.0f, juce::Font::italic };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorInnerBar)
};

/** The face of the thin bars above inner editors: light grey in a dark frame, with a raised bevel
    inside it. */
void paintRaisedBar (juce::Graphics& g, int width, int height);

/** A new bar for the parent, which owns it and lays it out above the inner editor. */
EditorInnerBar* createEditorInnerBar (VopaEditor* parentEditor, VopaEditor* innerEditor);
