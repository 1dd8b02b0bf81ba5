/*
 * Turns the markers view into a picker: a press makes the marker under it the selection and begins
 * a move. startDragging leaves the chosen row or event and the moving state in members inherited
 * from MarkersEditor. During the drag, markersDrawSolidSelection reads that selection and the drag
 * delta, paints the shifted band and asks getLandingTime for the marker under its middle. Rows go
 * by index and events by pointer, so both look-ups branch on isRows.
 */
#include "editors/events/IndexChooserMarkersEditor.h"

#include <cmath>

IndexChooserMarkersEditor* createIndexChooserMarkersEditor (void* object, void* client,
                                                            _vopaGuiInterfaceBufferChooserMarkers* record,
                                                            VopaContainer* container, VopaEditorListener* listener)
{
    auto* editor = new IndexChooserMarkersEditor (object, client, record, container, listener);
    editor->chooserSelectionColour = juce::Colour ((juce::uint8) 200, (juce::uint8) 0, (juce::uint8) 0, 0.2f);
    return editor;
}

IndexChooserMarkersEditor::IndexChooserMarkersEditor (void* o, void* c, _vopaGuiInterfaceBufferChooserMarkers* record,
                                                      VopaContainer* cont, VopaEditorListener* l)
    : MarkersEditor (o, c, record, cont, l)
{
}

void IndexChooserMarkersEditor::addToLocation (int, int, bool) {}
void IndexChooserMarkersEditor::setSelectionRect (int, int, int, int) {}
juce::String IndexChooserMarkersEditor::getDraggingCoordinatesString() { return {}; }
juce::String IndexChooserMarkersEditor::getMovingCoordinatesString() { return {}; }
void IndexChooserMarkersEditor::updateSelectionRect() {}

// The pressed marker becomes the selection (it stays so, without a new notification, when it already
// was) and starts moving; a press beside every marker changes nothing.
void IndexChooserMarkersEditor::startDragging (int x, int y, int, int, bool, bool)
{
    {
        // The inner block releases the lock before parentChainRefresh runs. Stale rows and events
        // are dropped first, so the tests below compare against markers that still exist.
        ScopedRecordLock lock (*this, object);
        dropStaleSelection();
        const int at = domainCoordinate (x, y);
        if (isRows())
        {
            const int row = markersGetIndexAt (object, at);
            if (row >= 0)
            {
                dragReferenceIndex = row;
                if (! markerIndexIsSelected (row))
                    editorDeselectAll();
                markerIndexSelect (row);
                markersSetMovingSelection (true);
                backgroundRedrawPending = true;
            }
        }
        else if (void* event = markersGetEventAt (object, at))
        {
            dragReferenceEvent = event;
            if (! markersIsSelected (event))
                editorDeselectAll();
            markersSelect (event);
            markersSetMovingSelection (true);
        }
    }
    parentChainRefresh (false);
}

bool IndexChooserMarkersEditor::getLandingTime (int probe, bool earlier, double& time)
{
    if (isRows())
    {
        int row = markersGetIndexAt (object, probe);
        // Beside every row, the landing falls back to one end of the list. With no rows this gives
        // 0 or -1, and the range test below answers false for both.
        if (row < 0)
            row = earlier ? 0 : getMarkerCount() - 1;
        if (row < 0 || row >= getMarkerCount())
            return false;
        time = markersInterface->getMarkerTime (object, client, row);
        return std::isfinite (time);
    }

    Values v;
    // A marker under the probe wins; otherwise the first or last one fills v, and null means there
    // is nothing to land on.
    if (void* event = markersGetEventAt (object, probe))
        readTimes (object, event, v);
    else if ((earlier ? markersInterface->getFirstMarker : markersInterface->getLastMarker) (
                 object, client, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label)
             == nullptr)
        return false;
    time = v.time;
    return std::isfinite (time);
}

// Over the picture, while the one chosen marker is dragged: its band where it would go, and a short
// band on the marker it would land on, once in the band's colour and once more in the chooser colour.
void IndexChooserMarkersEditor::markersDrawSolidSelection (juce::Graphics& g)
{
    const juce::Colour colour = isRows() ? foregroundColour.withAlpha (0.3f) : selectedBandColour;
    const int delta = dragDelta();
    if (delta == 0 || markersGetSelectionSize() != 1)
        return;

    forEachMarkerOf (selectedIndexes, [&] (const Values& v)
    {
        // Pixels after the move: with s at 100, a duration reaching 140 and an offset back to 80,
        // the band runs from 80 to 140. A marker with neither has length 0 and is drawn 1 pixel
        // long so that it still shows.
        const int s = pixelOf (v.time) + delta;
        const int durationEnd = v.duration > 0.0 ? pixelOf (v.time + v.duration) + delta : s;
        const int offsetEnd = v.offset != 0.0 ? pixelOf (v.time + v.offset) + delta : s;
        const int from = juce::jmin (s, offsetEnd), to = juce::jmax (durationEnd, offsetEnd);
        const int length = to - from == 0 ? 1 : to - from;
        g.setColour (colour);
        fillAlongTime (g, from, length, true);

        double landing = 0.0;
        // The probe is the middle of the moved band, 110 in that example. Without a landing, only
        // the band itself stays drawn.
        if (! getLandingTime (delta < 0 ? from + length / 2 : to - length / 2, delta < 0, landing))
            return;
        const int c = pixelOf (landing);
        fillAlongTime (g, c - 6, 12, true);
        g.setColour (chooserSelectionColour);
        fillAlongTime (g, c - 6, 12, true);
    });
}
