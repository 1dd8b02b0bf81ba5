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
    void paintEditorForeground (juce::Graphics&, void*) override {}
    void paintEditorBackground (juce::Graphics&) override {}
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
