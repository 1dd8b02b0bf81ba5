#pragma once
// The view of the "spline" interface: a break-point function drawn as a smooth curve through its
// points, each point carrying two control points (the first shapes the segment that leaves it, the
// second the segment that arrives at it), read and written only through the object's spline record.
// It draws the curve as a line or an envelope, with round or square control handles, in quadratic or
// cubic segments; in the locked modes a control point stays between its point's neighbours (and in
// the cubic locked mode the two controls of a point mirror each other). The user selects, adds, moves
// and deletes points and moves control points with the mouse and the keys; point edits are written
// under the record's lock and reported to the host ("add", "set", "delete"); the host's own edit
// lists are applied without a report.
//
// What it shares with the break-point view is in FunctionEditor.
//
// Sources: SplineEditor.cpp (construction, settings, host edits, sampling),
// SplineEditorEditing.cpp (selection, hit tests, adding, moving, deleting, keys),
// SplineEditorDrawing.cpp (paint, the curve and envelope drawers, previews, value ruler).
#include "editors/bpf/FunctionEditor.h"
#include "editors/bpf/PixelColumnRuns.h"
#include "editors/bpf/SplineGuiInterface.h"

#include <functional>
#include <vector>

class SplineEditor : public FunctionEditor
{
public:
    SplineEditor (void* object, void* client, _vopa_guiInterfaceSpline* record, VopaContainer* container,
                  VopaEditorListener* listener);
    ~SplineEditor() override;

    using BreakPointEditor::getSelection;
    using BreakPointEditor::objectChanged;
    using BreakPointEditor::setSelection;
    using FunctionEditor::init_v_range;
    using FunctionEditor::initOriginalLength;
    using VopaEditor::getSamples;

    enum Shape
    {
        shapeSpline = 0,
        shapeEnvelope = 1,
        shapeSplineRect = 2,
        shapeEnvelopeRect = 3
    };

    enum Mode
    {
        modeQuadratic = 0,
        modeCubic = 1,
        modeQuadraticLocked = 2,
        modeCubicLocked = 3
    };

    //==============================================================================================
    // Fields.

    /** The foreground at half its alpha: the control handles. */
    juce::Colour foregroundHalf;
    /** Not owned. */
    _vopa_guiInterfaceSpline* splineInterface = nullptr;
    /** The point whose control point is grabbed, -1 for none. */
    int controlPointOwner = -1;
    /** The square control handle's side (rectangular shapes) and the round one's diameter. */
    double controlSquareSize = 7.0, controlDotSize = 5.0;
    /** The first or the second control point of controlPointOwner is grabbed. */
    bool movingFirstControl = false, movingSecondControl = false;
    int shape = shapeSpline;
    int mode = modeQuadratic;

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
    void foregroundColorChanged() override;
    bool setShape (juce::String name) override;
    juce::String getShape() override;
    bool setMode (juce::String name) override;
    juce::String getMode() override;
    juce::Array<float> getSamples (int count, bool withTimes) override;
    juce::Array<float> getSamples (int count, bool withTimes, double from, double to) override;
    void deleteViewSelection() override;
    void editorDeselectAll() override;
    void addViewValues (int count, EditorAtom* atoms) override;
    void addToLocation (int x, int y, bool keepSelection) override;
    bool clickOnData (int x, int y) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endMovingSelection() override;

    //==============================================================================================
    // Model (SplineEditor.cpp).

    bool isCubic() const { return mode == modeCubic || mode == modeCubicLocked; }
    bool isLocked() const { return mode == modeQuadraticLocked || mode == modeCubicLocked; }
    /** Where the line first crosses the path, flattened: true and the point, or false. */
    static bool getIntersection (juce::Path path, const juce::Line<float>& line, juce::Point<float>* point);

    //==============================================================================================
    // Editing (SplineEditorEditing.cpp).

    /** The point, or the point whose first or second control point, under the pixel (the highest
        index among those that match), -1 for none; its time and value into the outputs. */
    int splineGetPointAt (int x, int y, double* time, double* value);
    int splineGetFirstControlPointAt (int x, int y, double* time, double* value);
    int splineGetSecondControlPointAt (int x, int y, double* time, double* value);
    /** Selects the points of the selected time range (the arguments are not read). */
    void splineSelectInRange (double start, double end);
    /** Writes the selected points displaced by screen pixels and reports them ("set"); the caller
        holds the lock. */
    void splineMoveSelection (int dx, int dy);
    /** Writes the grabbed control point displaced by screen pixels (the caller holds the lock). */
    void splineMoveSelectedControlPoint (int dx, int dy);
    void splineClipMovingDeltaXY (int dx, int dy);
    /** Holds a grabbed control point between its point and that point's neighbour along the domain
        axis, into the pending delta. */
    void splineClipMovingControlDeltaXY (int dx, int dy);
    void splineGetMinMaxValuePixInSelection (double* largest, double* smallest);
    void splineSelectionGetMinXDistance (double* after, double* before);
    bool isSelected (int index) const;
    bool isControlGrabbed() const { return movingFirstControl || movingSecondControl; }

    //==============================================================================================
    // Drawing (SplineEditorDrawing.cpp).

    void drawCubicSplineView (juce::Graphics& g, void* target, bool curved);
    void drawQuadraticSplineView (juce::Graphics& g, void* target, bool curved);
    void drawCubicEnvelopeView (juce::Graphics& g, void* target, bool curved);
    void drawQuadraticEnvelopeView (juce::Graphics& g, void* target, bool curved);
    void drawCubicSplinePoint (juce::Graphics& g, bool selected, bool firstGrabbed, bool secondGrabbed, double time,
                               double value, double firstTime, double firstValue, double secondTime,
                               double secondValue, bool isFirst, bool isLast, bool curved);
    void drawQuadraticSplinePoint (juce::Graphics& g, bool selected, bool firstGrabbed, double time, double value,
                                   double firstTime, double firstValue, bool isFirst, bool isLast, bool curved);
    void drawCubicEnvelopeForPoint (juce::Graphics& g, bool selected, double time, double value, double firstTime,
                                    double firstValue, double secondTime, double secondValue, double nextTime,
                                    double nextValue, juce::Colour fill);
    void drawQuadraticEnvelopeForPoint (juce::Graphics& g, bool selected, double time, double value,
                                        double firstTime, double firstValue, double nextTime, double nextValue,
                                        juce::Colour fill);
    void drawSplineQuadraticViewSelection (juce::Graphics& g, void* target, bool markers, bool curved);
    void drawSplineCubicViewSelection (juce::Graphics& g, void* target, bool markers, bool curved);
    void drawSplineMovingControlPoint (juce::Graphics& g, void* target);
    juce::String getDraggingCoordinatesString();

protected:
    void selectPointsInTimeRange() override;
    void getSelectionValuePixels (double* largest, double* smallest) override;
    void moveSelectionBy (int dx, int dy) override;
    int pointCount (void* target) override;
    void readPoint (void* target, int index, double& time, double& value) override;
    void writePoint (int index, double time, double value) override;
    void removePoint (int index) override;

private:
    void readFirstControl (void* target, int index, double& time, double& value);
    void readSecondControl (void* target, int index, double& time, double& value);

    /** Which of a point's control points a call means. */
    enum class Control
    {
        first,
        second
    };

    /** The screen pixel of a time and a value, and back; the pixel of a point, or of one of its
        control points. */
    juce::Point<int> pixelOf (double time, double value);
    double timeAtPixel (juce::Point<int> p);
    double valueAtPixel (juce::Point<int> p);
    juce::Point<int> pointPixelOf (void* target, int index);
    juce::Point<int> controlPixelOf (void* target, Control which, int index);
    void readControl (void* target, Control which, int index, double& time, double& value);
    /** Writes one of the object's control points. */
    void writeControl (Control which, int index, double time, double value);
    /** Moves one of them by a distance in data units (time, value); answers where it went. */
    juce::Point<double> moveControl (Control which, int index, juce::Point<double> distance);
    /** The grabbed control point's kind. */
    Control grabbedControl() const { return movingFirstControl ? Control::first : Control::second; }
    /** The point whose control point lies under the pixel, for the candidates of that kind. */
    int controlPointAt (Control which, int x, int y, double* time, double* value);

    /** Places the control points of a point added at index c and of its neighbours. */
    void placeAddedControls (int c, double t, double v);
    /** After a point was added at index c under the lock: its controls, the selection, the length,
        and the move that a drag continues. */
    void addedAt (int c, double t, double v, bool keepSelection);
    /** The move of points that begins: the flag, the point it follows and the limits. */
    void beginPointMove (int index);
    bool arrowKeyPressed (int code, bool command, bool shift);

    /** The points a drawing reads: one before the first visible to one after the last, and whether
        they lie too close for their markers. Nothing for an empty object. Crowded: they outnumber the
        pixels along the domain axis, and each pixel column's run of points is drawn as one. */
    struct Visible
    {
        int count = 0, first = 0, last = -1;
        bool crowded = false;
    };
    Visible findVisible (void* target);
    /** A point with its two control points. */
    struct Knot
    {
        double time = 0.0, value = 0.0, firstTime = 0.0, firstValue = 0.0, secondTime = 0.0, secondValue = 0.0;
    };
    Knot readKnot (void* target, int index);
    /** A point's marker and handles, by the cubic or the quadratic point drawer. */
    void drawKnot (juce::Graphics& g, void* target, int index, int count, const Knot& k, bool cubic, bool curved);
    /** The curve drawers, cubic or quadratic. */
    void drawSplineView (juce::Graphics& g, void* target, bool curved, bool cubic);
    void drawEnvelopeView (juce::Graphics& g, void* target, bool curved, bool cubic);
    /** Calls single (index) for each visible point in order; where they are crowded, calls
        column (run, last) instead for each run of four or more points, from run.first to last, in one
        pixel column. Reads the time and value of each point once. */
    void forEachPointOrColumn (void* target, const Visible& visible, const std::function<void (int)>& single,
                               const std::function<void (const BreakPoint::ColumnRun&, int)>& column);
    /** A crowded column: one line across its points' values. */
    void drawColumnLine (juce::Graphics& g, const BreakPoint::ColumnRun& run);
    /** The envelope's segment from point i to the next, then point i's marker and handles. */
    void drawEnvelopeStep (juce::Graphics& g, void* target, int i, const Visible& visible, bool curved, bool cubic);
    /** A crowded column of an envelope: its line, and the area below it filled. */
    void drawEnvelopeColumn (juce::Graphics& g, const BreakPoint::ColumnRun& run);
    bool isSelectedIn (void* target, int index) const;
    /** A control handle: square (not curved) or round, with its grab outline, and its line from the
        point. */
    void drawControlHandle (juce::Graphics& g, juce::Point<int> point, juce::Point<int> control, bool grabbed,
                            bool curved);
    /** A control point's marker: a square or a disc, with its grab outline when grabbed. */
    void drawControlMarker (juce::Graphics& g, juce::Point<int> control, bool grabbed, bool square);
    /** Strokes the curve from a to b (controls c1 and, when cubic, c2) as drawn, then fills the area
        between the path of that curve and the value axis' low edge. */
    void fillEnvelopeSegment (juce::Graphics& g, juce::Path& path, juce::Point<int> a, juce::Point<int> c1,
                              juce::Point<int> c2, juce::Point<int> b, bool cubic, juce::Colour fill);
    juce::Colour envelopeFill() const;
    /** The path of the whole content in screen pixels, for sampling. */
    juce::Path buildSamplingPath();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplineEditor)
};

/** The factory through which the container makes a view of a "spline" record; the caller owns it. */
SplineEditor* createSplineEditor (void* object, void* client, _vopa_guiInterfaceSpline* record,
                                  VopaContainer* container, VopaEditorListener* listener);
