#pragma once
// What the views of one break-point function (BpfEditor, SplineEditor) share beyond the break-point
// views' base: the data onset, the value-ruler colours and font, the measures of the function, the
// background's value grid and zero line, and the value-ruler strip. Each view reads its points
// through its own record with pointCount and readPoint; a record that is not read by index is walked
// with firstPoint and nextPoint.
#include "editors/bpf/BreakPointEditor.h"
#include "framework/ValueRulerStrip.h"

class FunctionEditor : public BreakPointEditor
{
public:
    FunctionEditor (void* object, void* client, VopaEditorListener* listener, VopaContainer* container);
    ~FunctionEditor() override;

    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;

    /** A report holds at most this many atoms. */
    static constexpr int maxReportAtoms = 1023;

    //==============================================================================================
    // Fields.

    /** The background made brighter and darker by 0.2: zero line, the value ruler's edges. */
    juce::Colour backgroundLight, backgroundDark;
    /** The value ruler's and the readouts' font (the base's font stays the overlay texts'). */
    juce::Font infoFont { 10.0f, juce::Font::italic };
    int dataOnset = 0;

    //==============================================================================================
    // VopaEditor.

    /** Removes the selected points and reports them ("delete"), the highest index first. */
    void deleteViewSelection() override;
    /** The host's lists, applied under the lock without a report. */
    void setViewValues (int count, EditorAtom* atoms) override;
    void deleteViewValues (int count, EditorAtom* atoms) override;
    void setDataOnset (int onset) override;
    int getDataOnset() override;
    void paintEditorBackground (juce::Graphics& g) override;
    /** A function's lines, dots and grids go through the Graphics alone. */
    bool drawsPictureThroughGraphicsAlone() const override { return true; }
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    /** The last finite time, searching back, and the first, searching forward; a function without a
        finite time measures as an empty one. */
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    /** Fits every value, seeded with the infinities; a function without a finite value measures as
        the base's default (0 to 1). */
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    //==============================================================================================
    // Drawing.

    void drawZeroLine (juce::Graphics& g);
    void drawRangeRulerGrid (juce::Graphics& g);
    void getRangeValueSteps (double* step, int* labelEvery, double* subStep, int* subCount);

protected:
    // Record access that tolerates a missing record or word; a read that writes nothing leaves NaN.
    virtual int pointCount (void* target) = 0;
    virtual void readPoint (void* target, int index, double& time, double& value) = 0;
    virtual bool isVectorRecord();
    /** Writes of the editor's object; the caller holds the lock. */
    virtual void writePoint (int index, double time, double value) = 0;
    virtual void removePoint (int index) = 0;
    virtual void* firstPoint (void* target, double& time, double& value);
    virtual void* nextPoint (void* target, void* handle, double& time, double& value);

    int editedPointCount() override;
    double editedPointTime (int index) override;

    /** The selected points' largest and smallest value pixels, and their move by screen pixels,
        written and reported (the caller holds the lock). */
    virtual void getSelectionValuePixels (double* largest, double* smallest) = 0;
    virtual void moveSelectionBy (int dx, int dy) = 0;
    /** A Command-arrow step of the selection by screen pixels: along the value axis it stops where
        the first selected point reaches the view's edge; along the domain axis the move's own limits
        hold it. */
    void stepSelectionWithKey (int dx, int dy);

    /** The value-ruler strip in the view's font, foreground colour and dark edge, over the family's
        own rules in the style. */
    void paintRulerStrip (juce::Graphics& g, ValueRulerStrip::Style style);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FunctionEditor)
};
