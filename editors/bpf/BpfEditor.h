#pragma once
// The view of the "bpf" interface: one break-point function (points of a time and a value, in time
// order), read and written only through the object's bpf record. It draws the function in one of six
// shapes, its value scale into its value-ruler strip and a value grid across itself, and lets the
// user select, add, move and delete points with the mouse and the keys; every edit is written under
// the record's lock and reported to the host ("add", "set", "delete"); the host's own edit lists are
// applied without a report.
//
// What it shares with the spline view is in FunctionEditor.
//
// Sources: BpfEditor.cpp (construction, measures, settings, host edits, keys), BpfEditorEditing.cpp
// (selection and point editing), BpfEditorDrawing.cpp (paint, "bpf" and "lines", previews, value
// ruler), BpfEditorShapes.cpp ("peaks", "steps", "envelope", "envelopebpf").
#include "editors/bpf/BpfGuiInterface.h"
#include "editors/bpf/FunctionEditor.h"
#include "editors/bpf/SegmentBatch.h"
#include "framework/VopaUtilities.h"

#include <vector>

class BpfEditor : public FunctionEditor
{
public:
    BpfEditor (void* object, void* client, _vopa_guiInterfaceBpf* record, VopaContainer* container,
               VopaEditorListener* listener);
    ~BpfEditor() override;

    using BreakPointEditor::getSelection;
    using BreakPointEditor::objectChanged;
    using BreakPointEditor::setSelection;
    using FunctionEditor::init_v_range;
    using FunctionEditor::initOriginalLength;
    using VopaEditor::setPointDiameter;

    enum Shape
    {
        shapeBpf = 0,
        shapeLines = 1,
        shapePeaks = 2,
        shapeSteps = 3,
        shapeEnvelope = 4,
        shapeEnvelopeBpf = 5
    };

    //==============================================================================================
    // Fields.

    int shape = shapeBpf;
    /** Not owned. */
    _vopa_guiInterfaceBpf* bpfInterface = nullptr;
    /** The dots' diameter (the base's point diameter is not read here). */
    double bpfPointDiameter = 5.0;

    //==============================================================================================
    // juce::Component.

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    //==============================================================================================
    // VopaEditor.

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    juce::String getConfigAsString() override;
    void drawInfoBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    bool setShape (juce::String name) override;
    juce::String getShape() override;
    void addViewValues (int count, EditorAtom* atoms) override;
    void addToLocation (int x, int y, bool keepSelection) override;
    bool clickOnData (int x, int y) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endMovingSelection() override;

    //==============================================================================================
    // Own virtual operations.

    virtual void paintEditorMovingSelection (juce::Graphics& g);
    virtual juce::String getDraggingCoordinatesString();
    virtual void bpfSelectPoint (int index);
    virtual void bpfDeselectPoint (int index);
    virtual bool bpfIsSelected (int index);
    virtual void bpfSelectInRange (double start, double end);
    virtual void bpfSetMovingSelection (bool moving, int index);
    /** Writes the selection displaced by screen pixels and reports it; called with the record locked. */
    virtual void bpfMoveSelection (int dx, int dy);

    //==============================================================================================
    // Selection and point editing (BpfEditorEditing.cpp).

    /** Orders point indices from the highest to the lowest. */
    struct PointComparator
    {
        static int compareElements (int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); }
    };

    /** The point under the pixel (the highest index among those that match), -1 for none. */
    int bpfGetPointAt (int x, int y, double* time, double* value);
    bool bpfIsSelectionEmpty();
    /** Selects a point just inserted while the selection stays: the indices from it on move up. */
    void bpfSelectPointAndUpdateSelection (int index);
    void bpfGetMinMaxValuePixInSelection (double* max, double* min);
    void bpfSelectionGetMinXDistance (double* roomAfter, double* roomBefore);
    void bpfClipMovingDeltaXY (int dx, int dy);
    /** The times of the unselected points around the selection; answers their distance. */
    double findSelectionConstrainedTimeBounds (double& low, double& high);

    //==============================================================================================
    // Drawing (BpfEditorDrawing.cpp, BpfEditorShapes.cpp).

    void drawBpfView (juce::Graphics& g, void* target, bool dots);
    void drawBpfViewAsVector (juce::Graphics& g, void* target, bool dots);
    void drawBpfViewAsPointList (juce::Graphics& g, void* target, bool dots);
    void drawBpfPoint (juce::Graphics& g, bool dot, bool selected, double ta, double va, double tb, double vb);
    void drawBpfViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel);
    void drawNanOrInfText (juce::Graphics& g, double value, int x, int y, bool rotated);
    int getFirstVisibleIndex (void* target);
    int getLastVisibleIndex (void* target);
    void* getFirstVisiblePoint (void* target, double* time, double* value);
    void* getLastVisiblePoint (void* target, double* time, double* value);
    int getNumPointsBetween (void* target, void* from, void* to);
    void drawBpfViewSelection (juce::Graphics& g, void* target, bool dots);

    void drawPeeksView (juce::Graphics& g, void* target);
    void drawPeeksViewAsVector (juce::Graphics& g, void* target);
    void drawPeeksViewAsPointList (juce::Graphics& g, void* target);
    void drawBpfStep (juce::Graphics& g, bool selected, double time, double value, double nextTime, double nextValue);
    void drawStepViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel);
    void drawStepsView (juce::Graphics& g, void* target);
    void drawStepsViewAsVector (juce::Graphics& g, void* target);
    void drawStepsViewAsPointList (juce::Graphics& g, void* target);
    void drawEnvelopeForPoint (juce::Graphics& g, bool selected, double time, double value, double nextTime,
                               double nextValue);
    void drawEnvelopeView (juce::Graphics& g, void* target, bool dots);
    void drawEnvelopeViewAsVector (juce::Graphics& g, void* target, bool dots);
    void drawEnvelopeViewAsPointList (juce::Graphics& g, void* target, bool dots);
    void drawEnvelopeViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel);
    void drawPeeksViewSelection (juce::Graphics& g);
    void drawStepsViewSelection (juce::Graphics& g);

    int getBpfTextWidth (juce::String text);

    //==============================================================================================
    // Measures and settings (BpfEditor.cpp).

    /** The point diameter of the dots: d when above 1, else 1. */
    void setPointDiameter (int diameter);
    /** The smallest, largest and mean value of count points from start on (0, 0, 0 for none). */
    void getBpfMinMaxMeanValues (void* target, int start, int count, double* min, double* max, double* mean);

protected:
    void selectPointsInTimeRange() override;
    void getSelectionValuePixels (double* largest, double* smallest) override;
    void moveSelectionBy (int dx, int dy) override;
    int pointCount (void* target) override;
    void readPoint (void* target, int index, double& time, double& value) override;
    bool isVectorRecord() override;
    void writePoint (int index, double time, double value) override;
    void removePoint (int index) override;
    void* firstPoint (void* target, double& time, double& value) override;
    void* nextPoint (void* target, void* handle, double& time, double& value) override;

private:

    /** A point of the drawn object counts as selected only for the editor's own object. */
    bool isSelectedIn (void* target, int index);
    /** The value pixel of a value, the middle of the value axis for one that is not finite. */
    int valuePixelOrMiddle (double v);
    int middlePixel();
    /** The visible time range along the domain axis. */
    double visibleStartTime();
    double visibleEndTime();

    /** The first point from index 1 of a walk: its start (the point before the first visible one),
        its index, and the end (the first point at or after the visible end, null for none), with the
        walk steps between them. */
    struct VisibleWalk
    {
        void* start = nullptr;
        double time = 0.0, value = 0.0;
        int startIndex = 0;
        void* end = nullptr;
        int steps = 0;
    };
    VisibleWalk findVisibleWalk (void* target, bool findEnd = true);
    /** Whether a walk from its start is past the view at this point (its end handle). */
    static bool isPastView (const VisibleWalk& walk, void* handle, double time, double tMax);
    /** The k of the density test of a walked drawing: 2 without a start, else the steps to the end
        plus 2, counted only as far as the answer needs. */
    int walkedPointsForDensity (void* target, const VisibleWalk& walk);
    /** (D - 1) > extent div k: whether k points along the view leave no room for the dots. */
    bool isDense (int pointsAlongView);

    // The run of segments that share one pixel column (by index drawings).
    struct Run
    {
        int start = -1, segments = 0;
        double min = 0.0, max = 0.0, startTime = 0.0, startValue = 0.0;
        void begin (int index, double time, double value);
        void fold (double value);
    };
    /** One segment of a by-index drawing: its two points and their domain pixels. */
    struct Segment
    {
        int index;
        double ta, va, tb, vb;
        int da, db;
        /** Both times are finite. */
        bool timed;
    };
    /** Calls visit(segment) for the segments first to last - 1, reading each point once. */
    template <typename Visit>
    void forEachSegment (void* target, int first, int last, Visit&& visit)
    {
        const auto pixels = getAxisPixels();
        Segment s {};
        readPoint (target, first, s.ta, s.va);
        s.da = pixels.domain (s.ta);
        for (s.index = first; s.index < last; ++s.index)
        {
            readPoint (target, s.index + 1, s.tb, s.vb);
            s.db = pixels.domain (s.tb);
            s.timed = VopaUtilities::isFiniteAsFloat (s.ta) && VopaUtilities::isFiniteAsFloat (s.tb);
            visit (s);
            s.ta = s.tb;
            s.va = s.vb;
            s.da = s.db;
        }
    }
    /** The smallest and largest value of points start to start + count (cut at the last point; a
        NaN after the first changes neither); both 0 for no point. */
    Run foldValues (void* target, int start, int count);
    void drawBpfRun (juce::Graphics& g, void* target, const Run& run, int end, bool dots);
    /** A segment between two screen points: into the pass's batch while one is open, else drawn. */
    void drawSegment (juce::Graphics& g, juce::Point<int> a, juce::Point<int> b, int thickness);
    /** The segments of one "bpf" or "lines" pass, all in the foreground colour, gathered and filled
        at once when the pass ends: the same lines as drawn one by one, far fewer fills. */
    class SegmentPass;
    SegmentBatch batch;
    SegmentBatch* segmentBatch = nullptr;
    void drawStepsRun (juce::Graphics& g, void* target, const Run& run, int end, int pixel);
    void drawEnvelopeSegment (juce::Graphics& g, void* target, int index, double ta, double va, double tb, double vb,
                              bool dots, juce::Colour fill, juce::Colour line);
    void drawFinalBpfPoint (juce::Graphics& g, bool dots, bool selected, double time, double value);
    /** Moves a point by whole pixels along each axis, inside [low, high] in time. */
    void movedCoordinates (double time, double value, int domainDelta, int valueDelta, double low, double high,
                           double& newTime, double& newValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BpfEditor)
};

/** The factory through which the container makes a view of a "bpf" record; the caller owns it. */
BpfEditor* createBpfEditor (void* object, void* client, _vopa_guiInterfaceBpf* record, VopaContainer* container,
                            VopaEditorListener* listener);
