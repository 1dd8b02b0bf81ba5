#pragma once
// An editor that answers every operation a family must supply with "nothing happens": the base for
// test views that override only what a test looks at.
#include "framework/VopaEditor.h"

namespace testkit
{
class StubEditor : public VopaEditor
{
public:
    using VopaEditor::VopaEditor;

    using VopaEditor::initOriginalLength;
    using VopaEditor::init_v_range;
    using VopaEditor::setViewBounds;
    using VopaEditor::getSelection;
    using VopaEditor::setSelection;
    using VopaEditor::objectChanged;

    _vopa_guiInterface* getInterface() override { return nullptr; }
    void replaceObject (void*, _vopa_guiInterface*) override {}
    void objectChanged (VopaTypes::change_type) override {}
    void objectChanged (VopaTypes::change_type, int, int) override {}
    void setDataOnset (int) override {}
    int getDataOnset() override { return 0; }
    void drawInfoBackground (juce::Graphics&) override {}
    void paintEditorForeground (juce::Graphics&, void*) override {}
    void paintEditorBackground (juce::Graphics&) override {}
    void backgroundColorChanged() override {}
    void foregroundColorChanged() override {}
    juce::Array<int> getSelection() override { return {}; }
    void setSelection (juce::Array<int>, bool) override {}
    juce::Rectangle<double> getSelectionBounds() override { return {}; }
    void setSelectionBounds (double, double) override {}
    void deleteViewSelection() override {}
    void editorDeselectAll() override {}
    void editorSelectAll() override {}
    void hidePasteCursor() override {}
    void addToLocation (int, int, bool) override {}
    void commandAltInteraction (int, int, bool) override {}
    void startDragging (int, int, int, int, bool, bool) override {}
    void setSelectionRect (int, int, int, int) override {}
    void dragSelection (int, int, int, int, bool, bool) override {}
    void dragWithCommand (int, int, int, int) override {}
    void endSelecting() override {}
    void endSelectingRegion() override {}
    void endMovingSelection() override {}
    bool isChangingPosition() override { return false; }
    void doubleClick (int, int, bool, bool) override {}
    void mouseExitFromEditor (int, int, bool) override {}
    void closeInnerEditor() override {}
    void initOriginalLength (bool, void*, double* length, double* hMin) override
    {
        *length = 1.0;
        *hMin = 0.0;
    }
    void init_v_range (bool, void*, double* min, double* max) override
    {
        *min = contentMin;
        *max = contentMax;
    }
};
} // namespace testkit
