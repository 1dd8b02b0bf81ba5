// MarkersEditor: what the tools' mouse calls do (pressing on a marker or off the markers, dragging a
// range, adding a marker, dragging the selected markers to move them or to stretch their durations
// or offsets, double-clicking), the edits a drag writes when it ends, and the edit reports.
#include "editors/events/MarkersEditor.h"

#include "editors/events/MarkersEditorLock.h"

#include <algorithm>
#include <cmath>

namespace
{
// A report holds at most this many atoms after the view index.
constexpr int maxReportAtoms = 1023;
} // namespace

//==================================================================================================
// Reports.

int MarkersEditor::viewIndex()
{
    return container->getIndexOfView (this);
}

void MarkersEditor::report (const juce::Array<EditorAtom>& leadWords, const juce::Array<EditorAtom>& items,
                            int atomsPerItem)
{
    if (listener == nullptr || items.isEmpty())
        return;

    // A long edit goes out as several reports, each led by the same words, so that none is lost.
    const int perReport = (maxReportAtoms - leadWords.size()) / atomsPerItem * atomsPerItem;
    for (int from = 0; from < items.size(); from += perReport)
    {
        juce::Array<EditorAtom> atoms (leadWords);
        for (int i = from; i < juce::jmin (items.size(), from + perReport); ++i)
            atoms.add (items[i]);
        listener->outputChangedValues (viewIndex(), atoms.size(), atoms.data());
    }
}

//==================================================================================================
// Presses.

void MarkersEditor::startDragging (int x, int y, int, int, bool shift, bool)
{
    const int at = domainCoordinate (x, y);
    bool hit = false;
    {
        Lock lock (*this);
        dropStaleSelection();
        if (isRows())
        {
            const int row = markersGetIndexAt (object, at);
            if ((hit = row >= 0))
            {
                dragReferenceIndex = row;
                if (shift && markerIndexIsSelected (row))
                {
                    markerIndexDeselect (row);
                }
                else
                {
                    if (! shift && ! markerIndexIsSelected (row))
                        editorDeselectAll();
                    markerIndexSelect (row);
                    movingSelection = true;
                }
                backgroundRedrawPending = true;
            }
        }
        else
        {
            void* event = markersGetEventAt (object, at);
            if ((hit = event != nullptr))
            {
                dragReferenceEvent = event;
                if (shift && markersIsSelected (event))
                {
                    markersDeselect (event);
                }
                else
                {
                    if (! shift && ! markersIsSelected (event))
                        editorDeselectAll();
                    markersSelect (event);
                    movingSelection = true;
                }
            }
        }
    }

    if (! hit)
    {
        selecting = true;
        const double t = timeAt (at);
        pasteCursorTime = t;
        if (! shift)
            editorDeselectAll();
        if (! rangeDrag.press (t, shift, selectionBoundsStart, selectionBoundsEnd))
            hidePasteCursor();
    }
    requestRedraw();
}

void MarkersEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    const int pressPixel = domainCoordinate (x, y);
    const int distance = domainCoordinate (dx, dy);
    rangeDrag.drag (distance, timeAt (pressPixel), timeAt (pressPixel + distance), selectionBoundsStart,
                    selectionBoundsEnd);
    hidePasteCursor();
    refreshOutermost();
}

void MarkersEditor::endSelecting()
{
    {
        Lock lock (*this);
        markersSelectInRange (selectionBoundsStart, selectionBoundsEnd);
    }
    selecting = false;
    rangeDrag.release();
    backgroundRedrawPending = false;
    requestRedraw();
}

void MarkersEditor::endSelectingRegion()
{
    selectingRegion = false;
}

bool MarkersEditor::clickOnData (int x, int y)
{
    Lock lock (*this);
    const int at = domainCoordinate (x, y);
    return isRows() ? markersGetIndexAt (object, at) >= 0 : markersGetEventAt (object, at) != nullptr;
}

void MarkersEditor::addToLocation (int x, int y, bool keepSelection)
{
    const double t = timeAt (domainCoordinate (x, y));
    if (! keepSelection)
        editorDeselectAll();

    int row = -1;
    void* event = nullptr;
    {
        Lock lock (*this);
        event = markersInterface->addMarker (object, client, "", &row, durationColumn, offsetColumn, cueColumn,
                                             cue2Column, labelColumn, t, 0.0, 0.0, -1.0, -1.0);
    }

    // A marker the object refused is neither selected nor reported.
    const bool rows = isRows();
    if (rows ? row < 0 : event == nullptr)
        return;

    if (rows)
    {
        markerIndexSelect (row);
        dragReferenceIndex = row;
    }
    else
    {
        markersSelect (event);
        dragReferenceEvent = event;
    }
    if (row >= 0 && row == getMarkerCount() - 1)
        updateLengthAndZoomToKeepDomain();
    movingSelection = true;

    report ({ EditorAtom::fromText ("add") }, { EditorAtom::fromFloat (t) }, 1);
    requestRedraw();
}

void MarkersEditor::commandAltInteraction (int x, int y, bool shift)
{
    const int at = domainCoordinate (x, y);
    bool hit = false;
    {
        Lock lock (*this);
        hit = isRows() ? markersGetIndexAt (object, at) >= 0 : markersGetEventAt (object, at) != nullptr;
    }

    if (hit)
    {
        if (! shift)
            changingDuration = true;
        else if (offsetColumn > 0)
            changingOffset = true;
        startDragging (x, y, 0, 0, shift, true);
    }
    else
    {
        addToLocation (x, y, shift);
        changingDuration = true;
        updateBackgroundOffscreens();
        requestRedraw();
    }

    // A press that deselected its marker, or an add the object refused, starts no drag: the next
    // drag must not stretch.
    if (! movingSelection)
        changingDuration = changingOffset = false;
}

void MarkersEditor::doubleClick (int x, int y, bool, bool)
{
    editorDeselectAll();
    const int at = domainCoordinate (x, y);
    if (isRows())
    {
        const int row = markersGetIndexAt (object, at);
        if (row < 0)
        {
            hidePasteCursor();
            return;
        }
        markerIndexSelect (row);
    }
    else
    {
        void* event = markersGetEventAt (object, at);
        if (event == nullptr)
        {
            hidePasteCursor();
            return;
        }
        markersSelect (event);
    }
    showInspector();
    hidePasteCursor();
}

bool MarkersEditor::changePosition (int x, int y, bool show)
{
    changingPosition = show;
    positionX = x;
    positionY = y;
    if (! noRepaint)
        repaint();
    return true;
}

//==================================================================================================
// Dragging the selected markers.

void MarkersEditor::dragSelection (int, int, int dx, int dy, bool, bool)
{
    dragDeltaX = dx;
    dragDeltaY = dy;
    backgroundRedrawPending = false;
}

void MarkersEditor::endMovingSelection()
{
    if (dragDeltaX != 0 || dragDeltaY != 0)
    {
        const bool wasLast = isLastMarkerSelected();
        {
            Lock lock (*this);
            const int d = isVerticalOrientation() ? dragDeltaY : dragDeltaX;
            if (changingDuration)
                markersChangeDurationInSelection (d);
            else if (changingOffset)
                markersChangeOffsetInSelection (d);
            else
                markersMoveSelection (d);
        }
        if (wasLast || isLastMarkerSelected())
            updateLengthAndZoomToKeepDomain();
        updateSelectionRect();
        requestRedraw();
    }

    movingSelection = changingDuration = changingOffset = backgroundRedrawPending = false;
    dragDeltaX = dragDeltaY = 0;
    dragReferenceIndex = -1;
    dragReferenceEvent = nullptr;
}

// The edits of a drag and of the keys. They run inside the caller's lock bracket. A marker whose
// time is not finite has no pixel to move from and is left where it is.

void MarkersEditor::markersMoveSelection (int pixels)
{
    if (pixels != 0)
    {
        dropStaleSelection();
        juce::Array<EditorAtom> moved;
        auto moveTo = [this, pixels] (double t) { return timeAt (pixelOf (t) + pixels); };

        if (isRows())
        {
            // Later rows first when moving later, earlier rows first otherwise, so that the rows still
            // to be moved keep their indexes.
            auto rows = selectedIndexes;
            rows.sort();
            if (pixels > 0)
                std::reverse (rows.begin(), rows.end());

            juce::Array<int> newRows;
            for (auto row : rows)
            {
                const double t = markersInterface->getMarkerTime (object, client, row);
                if (! std::isfinite (t))
                    continue;
                const double newTime = moveTo (t);
                newRows.addIfNotAlreadyThere (markersInterface->moveMarker (object, client, nullptr, row, durationColumn,
                                                                            offsetColumn, cueColumn, cue2Column,
                                                                            labelColumn, newTime));
                moved.add (EditorAtom::fromInteger (row));
                moved.add (EditorAtom::fromFloat (newTime));
            }
            editorDeselectAll();
            for (auto row : newRows)
                markerIndexSelect (row);
        }
        else
        {
            for (auto* event : selectedEvents)
            {
                Values v;
                readTimes (object, event, v);
                if (! std::isfinite (v.time))
                    continue;
                const double newTime = moveTo (v.time);
                markersInterface->moveMarker (object, client, event, -1, durationColumn, offsetColumn, cueColumn,
                                              cue2Column, labelColumn, newTime);
                moved.add (EditorAtom::fromInteger (getIndexOf (object, event)));
                moved.add (EditorAtom::fromFloat (newTime));
            }
        }
        report ({ EditorAtom::fromText ("set") }, moved, 2);
    }
    updateSelectionRect();
}

void MarkersEditor::stretchSelection (int pixels, bool offsets)
{
    if (pixels != 0)
    {
        dropStaleSelection();
        const int column = offsets ? offsetColumn : durationColumn;
        const auto write = offsets ? markersInterface->setMarkerOffset : markersInterface->setMarkerDuration;
        juce::Array<EditorAtom> changed;

        // The end that the drag moves follows the pointer; a duration never becomes negative.
        auto stretched = [this, pixels, offsets] (const Values& v, double& value)
        {
            const double span = offsets ? v.offset : v.duration;
            if (! std::isfinite (v.time) || ! std::isfinite (span))
                return false;
            value = timeAt (pixelOf (v.time + span) + pixels) - v.time;
            if (! offsets)
                value = juce::jmax (0.0, value);
            return true;
        };
        auto add = [&changed] (int index, double value)
        {
            changed.add (EditorAtom::fromInteger (index));
            changed.add (EditorAtom::fromFloat (value));
        };

        if (isRows())
        {
            for (int i = selectedIndexes.size(); --i >= 0;)
            {
                const int row = selectedIndexes[i];
                Values v;
                double value = 0.0;
                if (readRow (object, row, v) && stretched (v, value))
                {
                    write (object, client, nullptr, row, column, value);
                    add (row, value);
                }
            }
        }
        else
        {
            for (auto* event : selectedEvents)
            {
                Values v;
                double value = 0.0;
                readTimes (object, event, v);
                if (stretched (v, value))
                {
                    write (object, client, event, -1, column, value);
                    add (getIndexOf (object, event), value);
                }
            }
        }
        report ({ EditorAtom::fromText ("set"), EditorAtom::fromText (offsets ? "offset" : "duration") }, changed, 2);
    }
    updateSelectionRect();
}

void MarkersEditor::markersChangeDurationInSelection (int pixels)
{
    stretchSelection (pixels, false);
}

void MarkersEditor::markersChangeOffsetInSelection (int pixels)
{
    stretchSelection (pixels, true);
}
