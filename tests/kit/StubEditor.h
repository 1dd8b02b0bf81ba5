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

    // The base's state, published for tests that fake what a family would measure or wire, or look
    // at what a setter stored where the base has no getter.
    using VopaEditor::object;
    using VopaEditor::contentMin;
    using VopaEditor::contentMax;
    using VopaEditor::depthChannelCount;
    using VopaEditor::depthMin;
    using VopaEditor::depthMax;
    using VopaEditor::useDefaultColours;
    using VopaEditor::backgroundColour;
    using VopaEditor::foregroundColour;
    using VopaEditor::defaultBackgroundColour;
    using VopaEditor::highlightMode;
    using VopaEditor::highlightOverlayColour;
    using VopaEditor::colorPattern;
    using VopaEditor::viewOrientation;
    using VopaEditor::pointDiameter;
    using VopaEditor::buffersOpacity;
    using VopaEditor::foremostVisibleBuffer;
    using VopaEditor::visibleBuffersAll;
    using VopaEditor::weights;
    using VopaEditor::forcedHMinOn;
    using VopaEditor::forcedHMin;
    using VopaEditor::font;
    using VopaEditor::fontStyle;
    using VopaEditor::drawViewNameFlag;
    using VopaEditor::drawViewDomainBoundsFlag;
    using VopaEditor::drawViewBoundsFlag;
    using VopaEditor::autoBoundsListeners;
    using VopaEditor::noRepaint;
    using VopaEditor::placeholder;
    using VopaEditor::replacementNames;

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
