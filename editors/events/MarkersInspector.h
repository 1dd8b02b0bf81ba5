#pragma once
// The inspector panel of a markers view: a second editor of the same object (the one the markers
// record's inspector interface selects, usually a table of the markers' parameters) under a thin bar
// that the user drags to resize the panel and double-clicks to hide it. The selections of the markers
// view and of the inspector's editor follow each other.
#include "editors/events/MarkersEditor.h"

class MarkersEditor::MarkersInspector : public juce::Component, public VopaEditorSelectionListener
{
public:
    class InspectorToolbar;

    static constexpr int barHeight = 8;

    /** Takes the inspector's editor, made for the markers view's object. */
    MarkersInspector (VopaEditor* inspectorEditor, MarkersEditor* markersEditor);
    ~MarkersInspector() override;

    void resized() override;
    void selectionByIndexChanged (int count, juce::Array<int> indexes) override;
    void selectionByEventChanged (int count, juce::Array<void*> events) override;

    MarkersEditor* markersEditor;
    std::unique_ptr<VopaEditor> inspectorEditor;
    std::unique_ptr<InspectorToolbar> inspectorToolbar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MarkersInspector)
};

/** The bar above the inspector's editor. Its class name holds "InspectorToolbar", by which the
    container hands it its own mouse events rather than giving them to the current tool. */
class MarkersEditor::MarkersInspector::InspectorToolbar : public juce::Component
{
public:
    explicit InspectorToolbar (MarkersInspector* panel);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    MarkersInspector* inspector;
    /** The y of the press under way in the bar, 0 when none. */
    int pressY = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InspectorToolbar)
};
