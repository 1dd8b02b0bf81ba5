#pragma once
// What the break-point views (BpfEditor, SplineEditor, MultibpfEditor) share: the selection of points
// by index, the selected time range with its edge machine and paste cursor, the move in progress and
// the position readout, and the operations on them that read no more of the record than the edited
// points' count and times, which each view answers for itself (the multi-function view for its
// foremost function).
#include "framework/FarEdgePixel.h"
#include "framework/PointMoveConstraint.h"
#include "framework/PointSelection.h"
#include "framework/TimeRangeEdges.h"
#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <vector>

namespace BreakPoint
{
/** Whether a time or value is a number a float holds: the break-point views draw and move no other. */
inline bool isFinite (double v)
{
    return VopaUtilities::isFiniteAsFloat (v);
}

/** The corner radius of the rounded mark of a highlighted point or block. */
constexpr float highlightCorner = 2.0f;
} // namespace BreakPoint

class BreakPointEditor : public VopaEditor
{
public:
    BreakPointEditor (void* object, void* client, VopaEditorListener* listener, VopaContainer* container);
    ~BreakPointEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    /** Any time not above it means: no paste cursor. */
    static constexpr double noPasteCursor = TimeRangeEdges::noPasteCursor;

    //==============================================================================================
    // Fields.

    /** Selected point indices, ascending, each once. */
    juce::Array<int> selection;
    /** The selected time range; none when both are equal. */
    double selectionStart = 0.0, selectionEnd = 0.0;
    /** The edge machine of the time-range drag (edgeState, extendingSelection, lastDragDistance). */
    TimeRangeEdges rangeEdges;
    double pasteCursor = noPasteCursor;
    /** The point that a move of the selection follows, -1 for none. */
    int movingPointIndex = -1;
    /** The move in progress: clipped displacement, limits and axis lock. */
    PointMoveConstraint move;
    /** The position readout is shown, at the last changePosition's point. */
    bool changingPosition = false;
    int mouseX = -1, mouseY = -1;
    /** The points last drawn lie too close for their markers: none drawn, and a 1-pixel hit test. */
    bool denseDrawing = false;

    //==============================================================================================
    // juce::Component and VopaEditor.

    bool keyStateChanged (bool isKeyDown) override;
    void resized() override;
    /** Measures the content again (measureAfterChange), checks the selection against the data
        (checkSelectionAgainstData) and marks the picture for re-rendering. */
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int first, int second) override;
    /** The selection (with the spline's grabbed control point) and the move under way. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    void setViewBoundsToContent() override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    juce::Array<int> getSelection() override;
    /** Indices that name no point are dropped, so that none reaches the record; a range is cut to
        the points. The times of the points it names are taken for the check of the next change. */
    void setSelection (juce::Array<int> indices, bool asRanges) override;
    juce::Rectangle<double> getSelectionBounds() override;
    void setSelectionBounds (double start, double length) override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    void hidePasteCursor() override;
    /** One drag step of the selected time range, which hides the paste cursor. */
    void setSelectionRect (int x, int y, int dx, int dy) override;
    /** Selects the points of the dragged time range. */
    void endSelecting() override;
    void endSelectingRegion() override;
    bool isChangingPosition() override;
    bool changePosition (int x, int y, bool show) override;
    void doubleClick (int x, int y, bool command, bool shift) override;

    //==============================================================================================
    // Shared operations.

    /** The time range from the first to the last selected point; the selection matches the data
        now, and its points' times are taken for the check of the next change. */
    virtual void updateSelectionRect();
    /** After the last point moved or was added: the content length follows it and the zoom keeps
        the visible domain. Takes no lock of its own. */
    virtual void updateLengthAndZoomToKeepDomain();
    /** The readout of the time and the value under the mouse. */
    virtual juce::String getMovingCoordinatesString();

protected:
    /** Where a point's mark is drawn: on a far bound, on the last pixel inside (see FarEdgePixel). */
    juce::Point<int> drawnPoint (juce::Point<int> p) { return FarEdgePixel::drawnPoint (p, getWidth(), getHeight()); }

    /** The number of points of what the view edits, and the time of one of them. */
    virtual int editedPointCount() = 0;
    virtual double editedPointTime (int index) = 0;
    /** Replaces the selection by the edited points inside the selected time range. */
    virtual void selectPointsInTimeRange() = 0;

    /** The last steps of a view's constructor, once its own measures answer: the content's length
        and value range, the move's limits, the current tool's mouse listener and the view's names. */
    void finishConstruction();
    /** A press off the points: starts selecting a time range (pressTimeRange). */
    void pressSelectedRange (int x, int y, bool shift);
    /** Redraws after the selection or the points changed: along the parent chain, so that an inner
        editor's view redraws too. */
    virtual void refreshSelection();
    /** Asks the container of the view that this one is shown in to refresh. */
    void refreshOutermost();
    /** After a change of the data: drops the selected indices past the edited points and those whose
        point's time is no longer the one taken when the selection last matched the data (points
        removed and others added before the view heard of it); the selected time range follows what
        is left. */
    void checkSelectionAgainstData();
    /** The selection matches the data as it is now, after an edit of the view's own or a new
        selection: the times of its points, for the check of the next change. */
    void recordSelectedTimes();
    /** The time that tells whether a selected index still names its point: the edited point's. */
    virtual double selectedPointTime (int index) { return editedPointTime (index); }
    /** Selects a point just inserted while the selection stays: the indices from it on move up. */
    void selectInsertedPoint (int index);
    /** The clipboard keys for a key code; a paste that changes the number of points keeps the
        visible domain. */
    bool pointClipboardKeyPressed (int keyCode, bool command, bool shift, bool alt);
    /** Reports an edit to the host with the index of the view it is shown in: an inner editor's
        outermost editor's. A report of its `leadingWords` alone is an edit that changed nothing, and
        is not sent. */
    void sendReport (std::vector<EditorAtom>& atoms, int leadingWords = 1);

private:
    PointSelection::SelectedTimes selectedTimes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BreakPointEditor)
};
