#pragma once
// The view of a matrix of float values as a grid of coloured cells: columns along the shared domain
// (column i from i to i + 1), rows up the value axis. Each value becomes a colour through the depth
// (the object's own minimum and maximum unless given) in rainbow, foreground-gradient or binary mode.
// A press on a cell inspects it: the rest of the view is dimmed and the cell's value written over it;
// in binary mode the press also toggles the cell between the depth's ends, and a drag changes its
// value in steps that follow the depth's width. Edits go into the object only; nothing is reported.
#include "editors/frames/FrameBinPainter.h"
#include "editors/frames/PixelsGuiInterface.h"
#include "framework/ValueColourScale.h"
#include "framework/VopaEditor.h"

class PixelsEditor : public VopaEditor
{
public:
    PixelsEditor (void* object, void* client, _vopa_guiInterfacePixels* record, VopaContainer* container,
                  VopaEditorListener* listener);
    ~PixelsEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    //==============================================================================================
    // Record, depth and configuration (PixelsEditor.cpp).

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* newRecord) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int from, int to) override;
    /** The pressed cell: the drag under way writes no more. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    juce::String getConfigAsString() override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    void setColorMode (juce::StringArray modes) override;
    juce::StringArray getColorMode() override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setDepth (juce::Array<double> values) override;
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    void init_color_mode();
    /** The depth from the record's minimum and maximum value. */
    void init_depth (bool lock);

    //==============================================================================================
    // Drawing (PixelsEditorPainting.cpp).

    void paint (juce::Graphics& g) override;
    void resized() override;
    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void drawInfoBackground (juce::Graphics& g) override;
    juce::Colour pixels_valuecolor (float value);

    //==============================================================================================
    // The mouse (PixelsEditorInput.cpp).

    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endMovingSelection() override;

    void setSelectingRegion (bool) override {}

    /** The inspected value as text: to 2 decimals, else 1, else none, else "...", whichever first fits
        the cell's extent along the domain. */
    juce::String fittedValueText (double value, int extent);

    /** The inspected cell, -1 and -1 while none is. */
    int getInspectedColumn() const { return inspectedColumn; }
    int getInspectedRow() const { return inspectedRow; }

private:
    ValueColourScale::Parameters colourParameters() const;

    void drawColumns (FrameBinPainter& painter, void* target, int columns, int rows, const float* values);
    void pixels_draw_column (FrameBinPainter& painter, int p0, int p1, int column, int columns, int rows,
                             const float* values);
    void paintInspection (juce::Graphics& g);
    /** Asks the host for a drag that may leave the view, or ends it. */
    void setUnboundedDrag (bool unbounded);

    juce::Colour stripLightColor, stripEdgeColor;
    _vopa_guiInterfacePixels* record = nullptr;
    bool depthIsDefault = true;
    int colorMode = 0;
    int inspectedColumn = -1, inspectedRow = -1;
    int lastPointerX = -1, lastPointerY = -1;
    juce::Font valueFont { 12.0f, juce::Font::plain };

    /** What the frame painter fills and colours by, kept from paint to paint. */
    FrameBinCanvas framePicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PixelsEditor)
};

/** A new pixels editor, owned by the caller. */
PixelsEditor* createPixelsEditor (void* object, void* client, _vopa_guiInterfacePixels* record,
                                  VopaContainer* container, VopaEditorListener* listener);
