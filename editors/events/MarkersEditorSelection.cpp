// MarkersEditor: the selection of markers (rows or events), the selection range and the paste cursor,
// the selection exchanged with the inspector, and the deletion of the selection.
#include "editors/events/MarkersEditor.h"

#include "framework/EditorReport.h"


#include <algorithm>
#include <unordered_map>

namespace
{
// Where a marker's range starts and ends: its offset before its time, its duration after it.
double rangeStartOf (const MarkersEditor::Values& v)
{
    // Only a negative offset moves the start: a marker at 10 with offset -3 starts at 7, one with
    // offset 3 starts at 10.
    return v.offset < 0.0 ? v.time + v.offset : v.time;
}

double rangeEndOf (const MarkersEditor::Values& v)
{
    // A positive offset doesn't extend this end, although markersSelectInRange does count it.
    return v.duration > 0.0 ? v.time + v.duration : v.time;
}
} // namespace

//==================================================================================================
// Primitives. A change tells the listeners and recomputes the range; no change does neither.

void MarkersEditor::markersSelect (void* event)
{
    markersSelectInsert (selectedEvents.size(), event);
}

// The position matters beyond display order: updateSelectionRect takes the first and last entries
// of the array as the ends of the range, without comparing times. A null or already selected event
// is ignored, so an event enters here once at most.
void MarkersEditor::markersSelectInsert (int position, void* event)
{
    if (event == nullptr || selectedEvents.contains (event))
        return;
    selectedEvents.insert (position, event);
    updateSelectionRect();
    // Sent after the range is recomputed, with the size and the whole selection as they now stand,
    // not just the added event.
    notifySelectionListenersByEvent (selectedEvents.size(), selectedEvents);
}

void MarkersEditor::markerIndexSelect (int index)
{
    markerIndexSelectInsert (selectedIndexes.size(), index);
}

void MarkersEditor::markerIndexSelectInsert (int position, int index)
{
    // A row past the end would reach the record later.
    if (index < 0 || index >= getMarkerCount() || selectedIndexes.contains (index))
        return;
    selectedIndexes.insert (position, index);
    updateSelectionRect();
    notifySelectionListenersByIndex (selectedIndexes.size(), selectedIndexes);
}

void MarkersEditor::markersDeselect (void* event)
{
    if (! selectedEvents.contains (event))
        return;
    selectedEvents.removeFirstMatchingValue (event);
    updateSelectionRect();
    notifySelectionListenersByEvent (selectedEvents.size(), selectedEvents);
}

void MarkersEditor::markerIndexDeselect (int index)
{
    if (! selectedIndexes.contains (index))
        return;
    selectedIndexes.removeFirstMatchingValue (index);
    updateSelectionRect();
    notifySelectionListenersByIndex (selectedIndexes.size(), selectedIndexes);
}

bool MarkersEditor::markersIsSelected (void* event)
{
    return selectedEvents.contains (event);
}

bool MarkersEditor::markerIndexIsSelected (int index)
{
    return selectedIndexes.contains (index);
}

bool MarkersEditor::isLastMarkerSelected()
{
    const int count = getMarkerCount();
    if (count <= 0)
        return false;
    if (isRows())
        return selectedIndexes.contains (count - 1);
    Values v;
    // The marker is fetched by its row and the event returned is looked up in the selection; the
    // values written to v are not used.
    return selectedEvents.contains (markersInterface->getMarker (object, client, count - 1, &v.time, &v.duration,
                                                                 &v.offset, &v.cue, &v.cue2, &v.label, durationColumn,
                                                                 offsetColumn, cueColumn, cue2Column, labelColumn));
}

bool MarkersEditor::markersIsSelectionEmpty()
{
    return markersGetSelectionSize() == 0;
}

int MarkersEditor::markersGetSelectionSize()
{
    return isRows() ? selectedIndexes.size() : selectedEvents.size();
}

void MarkersEditor::markersSetMovingSelection (bool moving)
{
    // While this is set, paint keeps the existing background picture even when it is dirty, unless
    // a redraw is pending.
    gesture.movingSelection = moving;
}

void MarkersEditor::getFirstSelectedMarker (double* time, double* cue, double* cue2, char** label)
{
    // Static, because its address can be handed out through label and must outlive this call.
    static char emptyLabel[] = "";
    Values v;
    v.label = emptyLabel;

    ScopedRecordLock lock (*this, object);
    dropStaleSelection();
    // Stays -1 when nothing is selected, or when dropping stale entries has emptied the selection.
    int row = -1;
    if (isRows() && ! selectedIndexes.isEmpty())
        row = selectedIndexes.getFirst();
    else if (! isRows() && ! selectedEvents.isEmpty())
        row = getIndexOf (object, selectedEvents.getFirst());
    if (! readRow (object, row, v))
        v.time = 0.0;

    *time = v.time;
    *cue = v.cue;
    *cue2 = v.cue2;
    *label = v.label;
}

//==================================================================================================
// The range.

void MarkersEditor::updateSelectionRect()
{
    if (markersIsSelectionEmpty())
    {
        selectionBoundsStart = selectionBoundsEnd = 0.0;
        return;
    }

    double start = 0.0, end = 0.0;
    {
        ScopedRecordLock lock (*this, object);
        // This can empty the selection after the test above has passed, so both branches below
        // test for emptiness again.
        dropStaleSelection();
        const int count = getMarkerCount();
        if (isRows())
        {
            // With no rows left, both ends fall back to count, one past the last row; if readRow
            // finds nothing there, the range stays 0 to 0.
            const int b = selectedIndexes.isEmpty() ? count : selectedIndexes.getFirst();
            const int c = selectedIndexes.isEmpty() ? count : selectedIndexes.getLast();
            Values first;
            if (readRow (object, b, first))
            {
                // A single selected row gives a range without length: time 10 and duration 2 give
                // 10 to 10, where list storage gives 10 to 12. With a second row at 20 and
                // duration 5, the range becomes 10 to 25.
                start = end = rangeStartOf (first);
                Values last;
                if (c != b && readRow (object, c, last))
                    end = rangeEndOf (last);
            }
        }
        else if (! selectedEvents.isEmpty())
        {
            Values first, last;
            readTimes (object, selectedEvents.getFirst(), first);
            readTimes (object, selectedEvents.getLast(), last);
            start = rangeStartOf (first);
            // With a single marker as well: the range covers the marker's duration.
            end = rangeEndOf (last);
        }
    }
    selectionBoundsStart = start;
    selectionBoundsEnd = end;
}

void MarkersEditor::markersSelectInRange (double start, double end)
{
    // An overlap test with both ends included. A marker at 10 with duration 2 and offset -3 covers
    // 7 to 12, so a range of 12 to 20 selects it and 13 to 20 doesn't.
    auto qualifies = [start, end] (const Values& v)
    { return start <= v.time + juce::jmax (v.duration, v.offset) && end >= v.time + juce::jmin (v.offset, 0.0); };

    if (isRows())
    {
        // Matches are added to what is already selected; nothing is deselected, and neither the
        // range nor the listeners are updated here.
        for (int i = 0; i < getMarkerCount(); ++i)
        {
            Values v;
            readRow (object, i, v);
            if (qualifies (v))
                selectedIndexes.addIfNotAlreadyThere (i);
        }
        return;
    }

    Values v;
    void* event = getFirstVisibleEvent (object, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label);
    void* stop = getNextAfterLastVisibleEvent (object);
    // The step limit ends the walk even if the links never reach null or stop: with 3 markers, at
    // most 4 events are tested.
    for (int steps = 0, count = getMarkerCount(); event != nullptr && event != stop && steps <= count; ++steps)
    {
        if (qualifies (v))
            selectedEvents.addIfNotAlreadyThere (event);
        // Starts from fresh values, so that nothing of the previous marker remains in a field the
        // next step doesn't write.
        v = Values();
        event = nextEvent (object, event, v);
    }
}

juce::Rectangle<double> MarkersEditor::getSelectionBounds()
{
    return TimeRangeEdges::bounds (selectionBoundsStart, selectionBoundsEnd, pasteCursorTime);
}

void MarkersEditor::setSelectionBounds (double start, double length)
{
    if (TimeRangeEdges::setBounds (start, length, selectionBoundsStart, selectionBoundsEnd, pasteCursorTime))
    {
        ScopedRecordLock lock (*this, object);
        // Uses the members as setBounds left them, not the start and length passed in. The lock
        // covers the walk over the markers.
        markersSelectInRange (selectionBoundsStart, selectionBoundsEnd);
    }
}

//==================================================================================================
// The whole selection.

void MarkersEditor::editorDeselectAll()
{
    selectionBoundsStart = selectionBoundsEnd = 0.0;
    if (isRows())
    {
        selectedIndexes.clear();
        // Listeners are told even if nothing was selected, unlike in the single deselections,
        // which return early.
        notifySelectionListenersByIndex (0, {});
    }
    else
    {
        selectedEvents.clear();
        notifySelectionListenersByEvent (0, {});
    }
}

void MarkersEditor::editorSelectAll()
{
    setSelectionBounds (contentHMin, contentLength);
}

void MarkersEditor::hidePasteCursor()
{
    pasteCursorTime = hiddenPasteCursor;
}

juce::Array<int> MarkersEditor::getSelection()
{
    if (isRows())
        return selectedIndexes;

    // List positions, found in one walk.
    std::unordered_map<void*, int> positions;
    const auto events = getAllEvents (object);
    for (int i = 0; i < events.size(); ++i)
        positions[events[i]] = i;

    juce::Array<int> selection;
    for (auto* e : selectedEvents)
        if (auto found = positions.find (e); found != positions.end())
            selection.add (found->second);
    // Events are held in the order they were selected, so their positions are sorted here; rows
    // are returned above in their stored order.
    selection.sort();
    return selection;
}

void MarkersEditor::setSelection (juce::Array<int> items, bool asRanges)
{
    const bool rows = isRows();
    const int count = getMarkerCount();

    // Rows (or list positions) named, in order, each once and within the markers.
    juce::Array<int> named;
    if (asRanges)
    {
        // Items are pairs of first and last, both included. With 9 markers, 2, 4, 7, 9 names 2, 3,
        // 4, 7 and 8; an unpaired last item is ignored.
        for (int i = 0; i + 1 < items.size(); i += 2)
            for (int n = juce::jmax (0, items[i]), last = juce::jmin (items[i + 1], count - 1); n <= last; ++n)
                named.addIfNotAlreadyThere (n);
    }
    else
    {
        for (auto n : items)
            if (n >= 0 && n < count)
                named.addIfNotAlreadyThere (n);
    }

    if (rows)
    {
        selectedIndexes = named;
        if (! asRanges)
            selectedIndexes.sort();
    }
    else
    {
        const auto events = getAllEvents (object);
        selectedEvents.clear();
        for (auto n : named)
            if (n < events.size())
                selectedEvents.add (events[n]);
    }

    // Selected markers are painted into the background picture, so a repaint alone would show the
    // old selection. Listeners are not notified, so a selection received through
    // selectionByIndexChanged isn't sent back.
    pictures.backgroundDirty = true;
    if (! noRepaint)
        repaint();
}

void MarkersEditor::selectionByIndexChanged (int, juce::Array<int> indexes)
{
    setSelection (indexes, false);
    if (! noRepaint)
        repaint();
}

void MarkersEditor::selectionByEventChanged (int, juce::Array<void*>) {}

//==================================================================================================
// Deleting. The caller holds the record's lock.

void MarkersEditor::deleteViewSelection()
{
    dropStaleSelection();
    EditorReport report { "delete" };
    if (isRows())
    {
        auto rows = selectedIndexes;
        rows.sort();
        // Removal runs from the highest row down: with rows 2 and 5, removing 2 first would move 5
        // to 4 and the wrong marker would go.
        for (int i = rows.size(); --i >= 0;)
        {
            markersInterface->removeMarker (object, client, nullptr, rows[i]);
            report.add (rows[i]);
        }
        selectedIndexes.clear();
    }
    else
    {
        // Each named by its place before the first removal, as the inlet's delete reads its indexes.
        for (auto* event : selectedEvents)
            report.add (getIndexOf (object, event));
        for (auto* event : selectedEvents)
            markersInterface->removeMarker (object, client, event, -1);
        selectedEvents.clear();
    }

    // The selection is empty by now, so this only resets the range to 0 and reads none of the
    // removed markers.
    updateSelectionRect();
    parentChainRefresh (false);
    report.send (listener, viewIndex());
}
