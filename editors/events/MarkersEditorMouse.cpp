// MarkersEditor: what the tools' mouse calls do (pressing on a marker or off the markers, dragging a
// range, adding a marker, dragging the selected markers to move them or to stretch their durations
// or offsets, double-clicking), the edits a drag writes when it ends, and the edit reports.
#include "editors/events/MarkersEditor.h"

#include "framework/EditorReport.h"

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <limits>

//==================================================================================================
// Reports.

int MarkersEditor::viewIndex()
{
    return container->getIndexOfView (this);
}

//==================================================================================================
// Presses.

void MarkersEditor::startDragging (int x, int y, int, int, bool shift, bool)
{
    const int at = domainCoordinate (x, y);
    bool hit = false;
    {
        ScopedRecordLock lock (*this, object);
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
                    gesture.movingSelection = true;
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
                    gesture.movingSelection = true;
                }
            }
        }
    }

    if (! hit)
    {
        gesture.selecting = true;
        const double t = timeAt (at);
        pasteCursorTime = t;
        if (! shift)
            editorDeselectAll();
        if (! rangeDrag.press (t, shift, selectionBoundsStart, selectionBoundsEnd))
            hidePasteCursor();
    }
    parentChainRefresh (false);
}

void MarkersEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    const int pressPixel = domainCoordinate (x, y);
    const int distance = domainCoordinate (dx, dy);
    rangeDrag.drag (distance, timeAt (pressPixel), timeAt (pressPixel + distance), selectionBoundsStart,
                    selectionBoundsEnd);
    hidePasteCursor();
    parentChainRefresh (false);
}

void MarkersEditor::endSelecting()
{
    {
        ScopedRecordLock lock (*this, object);
        markersSelectInRange (selectionBoundsStart, selectionBoundsEnd);
    }
    gesture.selecting = false;
    rangeDrag.release();
    backgroundRedrawPending = false;
    parentChainRefresh (false);
}

void MarkersEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

bool MarkersEditor::clickOnData (int x, int y)
{
    ScopedRecordLock lock (*this, object);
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
        ScopedRecordLock lock (*this, object);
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
    gesture.movingSelection = true;

    EditorReport report { "add" };
    report.addGroup ({ EditorAtom::fromFloat (t) });
    report.send (listener, viewIndex());
    parentChainRefresh (false);
}

void MarkersEditor::commandAltInteraction (int x, int y, bool shift)
{
    const int at = domainCoordinate (x, y);
    bool hit = false;
    {
        ScopedRecordLock lock (*this, object);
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
        parentChainRefresh (false);
    }

    // A press that deselected its marker, or an add the object refused, starts no drag: the next
    // drag must not stretch.
    if (! gesture.movingSelection)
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
            ScopedRecordLock lock (*this, object);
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
        parentChainRefresh (false);
    }

    gesture.movingSelection = changingDuration = changingOffset = backgroundRedrawPending = false;
    dragDeltaX = dragDeltaY = 0;
    dragReferenceIndex = -1;
    dragReferenceEvent = nullptr;
}

// The edits of a drag and of the keys. They run inside the caller's lock bracket. Each moves what it
// changes by the pointer's (or the key's) distance in time, so a move and its reverse restore it. A
// marker whose time is not finite has no place to move from and is left where it is.

juce::Array<void*> MarkersEditor::selectedEventsInMoveOrder (int pixels)
{
    // In the rows' order, so that a track and a sequence report one move alike: the later ones first
    // when they move later.
    std::unordered_map<void*, int> positions;
    const auto all = getAllEvents (object);
    for (int i = 0; i < all.size(); ++i)
        positions[all[i]] = i;
    auto events = selectedEvents;
    std::sort (events.begin(), events.end(), [&positions] (void* a, void* b) { return positions[a] < positions[b]; });
    if (pixels > 0)
        std::reverse (events.begin(), events.end());
    return events;
}

void MarkersEditor::markersMoveSelection (int pixels)
{
    if (pixels != 0)
    {
        dropStaleSelection();
        EditorReport report { "set" };
        const double distance = domainDistance (pixels);
        auto moveTo = [distance] (double t) { return t + distance; };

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
                report.add (row, newTime);
            }
            editorDeselectAll();
            for (auto row : newRows)
                markerIndexSelect (row);
        }
        else
        {
            for (auto* event : selectedEventsInMoveOrder (pixels))
            {
                Values v;
                readTimes (object, event, v);
                if (! std::isfinite (v.time))
                    continue;
                // Reported under its index before the move, as "view N set" reads each pair.
                const double newTime = moveTo (v.time);
                const int index = getIndexOf (object, event);
                markersInterface->moveMarker (object, client, event, -1, durationColumn, offsetColumn, cueColumn,
                                              cue2Column, labelColumn, newTime);
                report.add (index, newTime);
            }
        }
        report.send (listener, viewIndex());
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
        EditorReport report { "set", offsets ? "offset" : "duration" };

        // The end that the drag moves follows the pointer; a duration never becomes negative. The span
        // is read from the column written, as the object holds it: a column the object keeps no number
        // in (none found, or its label's) leaves it not a number, and the marker is neither written
        // nor reported.
        const double distance = domainDistance (pixels);
        auto stretch = [&] (void* event, int row)
        {
            Values v;
            v.duration = v.offset = std::numeric_limits<double>::quiet_NaN();
            if (! readRow (object, row, v))
                return;
            const double span = offsets ? v.offset : v.duration;
            if (! std::isfinite (v.time) || ! std::isfinite (span))
                return;
            const double value = offsets ? span + distance : juce::jmax (0.0, span + distance);
            write (object, client, event, event != nullptr ? -1 : row, column, value);
            report.add (row, value);
        };
        if (isRows())
        {
            for (int i = selectedIndexes.size(); --i >= 0;)
                stretch (nullptr, selectedIndexes[i]);
        }
        else
        {
            for (auto* event : selectedEventsInMoveOrder (pixels))
                stretch (event, getIndexOf (object, event));
        }
        report.send (listener, viewIndex());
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
