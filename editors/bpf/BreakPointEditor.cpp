/*
 * Manages the view bounds, selection, change handling and position readout of an editor over
 * indexed points. The selection is held as point indices, with the selected points' times recorded
 * beside them and a time range that can be set by dragging. When the object changes, the content
 * is measured again and the recorded times are compared with the data, so that indices which no
 * longer fit are dropped. Code that changes the selection therefore has to record the times again,
 * and finishConstruction has to run after the constructor to set up bounds, tool listener and
 * names.
 */
#include "editors/bpf/BreakPointEditor.h"

#include "framework/PointMarkers.h"

BreakPointEditor::BreakPointEditor (void* o, void* c, VopaEditorListener* l, VopaContainer* cont)
    : VopaEditor (o, c, l, cont)
{
}

BreakPointEditor::~BreakPointEditor() = default;

void BreakPointEditor::finishConstruction()
{
    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);
    move.reset (valueExtent(), domainExtent());

    // The false argument limits the listener to this component's own mouse events, leaving out
    // those of its children.
    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);

    auto* record = getInterface();
    // A missing record or a record without a name gives empty names, as a null pointer must not
    // reach the string.
    typeName = viewName = juce::String (record != nullptr && record->name != nullptr ? record->name : "");
}

bool BreakPointEditor::keyStateChanged (bool)
{
    // Returning false lets the key event travel on to the parent component.
    return false;
}

void BreakPointEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

void BreakPointEditor::objectChanged (VopaTypes::change_type change)
{
    pictures.backgroundDirty = true;
    measureAfterChange (change);
    checkSelectionAgainstData();
}

// The two range arguments are ignored: a partial change is measured and checked like a full one.
void BreakPointEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    objectChanged (change);
}

// Ends everything that refers to points by index or is in the middle of a drag, so that no later
// mouse event acts on an element that has gone.
bool BreakPointEditor::dropHeldElements (VopaTypes::change_type)
{
    editorDeselectAll();
    rangeEdges.release();
    movingPointIndex = -1;
    move.reset (valueExtent(), domainExtent());
    move.finish();
    return true;
}

void BreakPointEditor::setViewBoundsToContent()
{
    VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
}

void BreakPointEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    // The mode is remembered here, whereas setViewBoundsToContent applies the minimum and maximum
    // once and leaves the stored mode alone.
    autoBoundsMode = mode;
    VopaEditor::init_v_range (true, mode);
}

//==================================================================================================
// Selection.

juce::Array<int> BreakPointEditor::getSelection()
{
    return selection;
}

void BreakPointEditor::setSelection (juce::Array<int> indices, bool asRanges)
{
    selection = PointSelection::fromList (indices, asRanges, editedPointCount());
    recordSelectedTimes();
    if (! noRepaint)
        repaint();
}

// Recorded times reveal points that were moved or removed behind the selection's back. If some
// were dropped, the time range is worked out again; otherwise the times are taken afresh.
void BreakPointEditor::checkSelectionAgainstData()
{
    if (selection.isEmpty())
    {
        selectedTimes.clear();
        return;
    }
    bool dropped = false;
    {
        // The lock ends with this block, before the calls below take their own.
        const ScopedRecordLock lock (*this, object);
        dropped = selectedTimes.dropChanged (selection, editedPointCount(),
                                             [this] (int i) { return selectedPointTime (i); });
    }
    if (dropped)
        updateSelectionRect();
    else
        recordSelectedTimes();
}

void BreakPointEditor::recordSelectedTimes()
{
    if (selection.isEmpty())
    {
        selectedTimes.clear();
        return;
    }
    const ScopedRecordLock lock (*this, object);
    selectedTimes.take (selection, editedPointCount(), [this] (int i) { return selectedPointTime (i); });
}

// Points from index on have moved up by one, so their selected indices must follow before the new
// one is added: with 1, 3 and 5 selected, an insertion at 3 gives 1, 4 and 6, then 1, 3, 4 and 6.
void BreakPointEditor::selectInsertedPoint (int index)
{
    for (int k = selection.size(); --k >= 0;)
        if (selection.getUnchecked (k) >= index)
            selection.getReference (k) += 1;
    selection.addUsingDefaultSort (index);
}

// Derives the time range from the selected points, the reverse of setSelectionBounds, which
// derives the points from the range.
void BreakPointEditor::updateSelectionRect()
{
    recordSelectedTimes();
    if (selection.isEmpty())
    {
        selectionStart = selectionEnd = 0.0;
        return;
    }
    const ScopedRecordLock lock (*this, object);
    PointSelection::timeRange (selection, editedPointCount(), [this] (int i) { return editedPointTime (i); },
                               selectionStart, selectionEnd);
}

juce::Rectangle<double> BreakPointEditor::getSelectionBounds()
{
    return TimeRangeEdges::bounds (selectionStart, selectionEnd, pasteCursor);
}

void BreakPointEditor::setSelectionBounds (double start, double length)
{
    if (TimeRangeEdges::setBounds (start, length, selectionStart, selectionEnd, pasteCursor))
    {
        selectPointsInTimeRange();
        recordSelectedTimes();
    }
}

void BreakPointEditor::editorDeselectAll()
{
    selection.clear();
    selectedTimes.clear();
    selectionStart = selectionEnd = 0.0;
}

void BreakPointEditor::editorSelectAll()
{
    // Selects through the time range, so the range and the selected points agree afterwards.
    setSelectionBounds (contentHMin, contentLength);
}

void BreakPointEditor::hidePasteCursor()
{
    pasteCursor = noPasteCursor;
}

void BreakPointEditor::pressSelectedRange (int x, int y, bool shift)
{
    pressTimeRange (rangeEdges, x, y, shift, selectionStart, selectionEnd, pasteCursor, noPasteCursor);
}

void BreakPointEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    dragTimeRange (rangeEdges, x, y, dx, dy, selectionStart, selectionEnd);
    pasteCursor = noPasteCursor;
    refreshOutermost();
}

// The points are chosen once the drag ends; while it lasts, setSelectionRect moves just the range.
void BreakPointEditor::endSelecting()
{
    {
        const ScopedRecordLock lock (*this, object);
        selectPointsInTimeRange();
    }
    recordSelectedTimes();
    gesture.selecting = false;
    rangeEdges.release();
    refreshSelection();
}

void BreakPointEditor::refreshSelection()
{
    parentChainRefresh (false);
}

void BreakPointEditor::refreshOutermost()
{
    if (auto* outermost = getOutermostEditor(); outermost->getContainer() != nullptr)
        outermost->getContainer()->refresh();
}

void BreakPointEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

void BreakPointEditor::doubleClick (int, int, bool, bool)
{
    editorDeselectAll();
    hidePasteCursor();
}

//==================================================================================================
// Keeping the visible domain when the content grows.

void BreakPointEditor::updateLengthAndZoomToKeepDomain()
{
    const int count = editedPointCount();
    if (count < 1)
        return;
    const double t = editedPointTime (count - 1);
    // The last point's time is the new content length, passed on together with the pixel it has
    // under the current zoom.
    keepDomainForNewLength (t, domainPixel (t));
}

void BreakPointEditor::sendReport (std::vector<EditorAtom>& atoms, int leadingWords)
{
    // The first leadingWords atoms are just the report's heading, so a list no longer than that
    // holds no values and is not sent.
    if ((int) atoms.size() <= leadingWords)
        return;
    if (auto* out = container->getVopaListener())
        out->outputChangedValues (container->getIndexOfView (getOutermostEditor()), (int) atoms.size(), atoms.data());
}

bool BreakPointEditor::pointClipboardKeyPressed (int keyCode, bool command, bool shift, bool alt)
{
    // Lower-casing makes the letter the same with and without shift, which is passed on
    // separately.
    const int letter = (int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) keyCode);
    return clipboardKeyPressed (letter, command, shift, alt, [this] { return editedPointCount(); },
                                [this] { updateLengthAndZoomToKeepDomain(); });
}

//==================================================================================================
// The position readout.

juce::String BreakPointEditor::getMovingCoordinatesString()
{
    return PointMarkers::coordinatesText (editorGetInvX (mouseX), editorGetInvY (mouseY));
}

bool BreakPointEditor::isChangingPosition()
{
    return changingPosition;
}

bool BreakPointEditor::changePosition (int x, int y, bool show)
{
    // The position is stored even when noRepaint holds back the drawing, so the next paint shows
    // the latest one.
    changingPosition = show;
    mouseX = x;
    mouseY = y;
    if (! noRepaint)
        repaint();
    return true;
}
