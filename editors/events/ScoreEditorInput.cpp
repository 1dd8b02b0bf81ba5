// The score view's answers to the tools' mouse calls and to the keys: selecting notes by press, by
// rubber band and by arrow keys, and starting the edits of a move, a duration drag, a step or a
// deletion.
#include "editors/events/ScoreEditor.h"

#include "chrome/HostModifiers.h"

#include <cstdlib>

//==================================================================================================
// Hit test.

bool ScoreEditor::noteBoxContains (const NoteValues& n, int x, int y)
{
    const auto along = axisDelta (x, y); // x: along the time axis, y: along the pitch axis
    const int pitchAt = pitchPixel (n.pitch);
    // The note's box is widened by 2 pixels on each side, so even a note of no length can be hit.
    // A note drawn from 100 to 140 along time at pitch pixel 60 answers to 98 to 142 and 58 to 62,
    // both ends included.
    return along.x >= timePixel (n.onset) - 2 && along.x <= timePixel (n.onset + n.duration) + 2
           && along.y >= pitchAt - 2 && along.y <= pitchAt + 2;
}

int ScoreEditor::scoreGetIndexAt (void* objectToSearch, int x, int y)
{
    // The scan runs upwards and stops at the first match, so where notes overlap the lowest index
    // wins.
    for (int i = 0; i < getScoreSize (objectToSearch); ++i)
        if (noteBoxContains (readNote (objectToSearch, i), x, y))
            return i;
    return -1;
}

void* ScoreEditor::scoreGetEventAt (void* objectToSearch, int x, int y)
{
    // One set of values is refilled by each step of the walk, so the box test reads those of the
    // event just returned.
    NoteValues n;
    for (void* e = scoreInterface->getFirstEvent (objectToSearch, client, &n.onset, &n.pitch, &n.duration);
         e != nullptr; e = scoreInterface->getNextEvent (objectToSearch, client, e, &n.onset, &n.pitch, &n.duration))
        if (noteBoxContains (n, x, y))
            return e;
    return nullptr;
}

ScoreEditor::NoteRef ScoreEditor::noteAt (int x, int y)
{
    // The half of the reference not in use is set to -1 or null, because the selection methods
    // tell the two addressings apart by whether the event is null.
    if (isIndexed())
        return { scoreGetIndexAt (object, x, y), nullptr };
    return { -1, scoreGetEventAt (object, x, y) };
}

//==================================================================================================
// Gestures.

void ScoreEditor::startDragging (int x, int y, int dx, int dy, bool shift, bool)
{
    {
        // One lock spans the pruning, the hit test and the selection change, so all three see the
        // same score. It is released before the refresh.
        ScopedRecordLock lock (*this, object);
        pruneSelection();
        const auto hit = noteAt (x, y);
        if (! hit.isValid())
        {
            if (! shift)
                editorDeselectAll();
            // No note is selected yet: the band only grows, and endSelecting takes the notes under
            // it. With shift the old selection was kept, so the band adds to it.
            gesture.selecting = true;
            setSelectionRect (x, y, dx, dy);
        }
        else if (isSelected (hit))
        {
            // Shift takes a selected note out of the selection, and no drag starts.
            if (shift)
                deselect (hit);
            else
                gesture.movingSelection = true;
        }
        else
        {
            // A plain press on an unselected note makes it the whole selection; with shift it
            // joins the others and the drag moves them together.
            if (! shift)
                editorDeselectAll();
            select (hit);
            gesture.movingSelection = true;
        }
    }
    parentChainRefresh (false);
}

void ScoreEditor::setSelectionRect (int x, int y, int w, int h)
{
    // A band dragged backwards is turned round, as scoreSelectInRect reads the left and top as the
    // low edges: x 100 with width -30 becomes x 70 with width 30.
    if (w < 0)
    {
        x += w;
        w = -w;
    }
    if (h < 0)
    {
        y += h;
        h = -h;
    }
    selectionRect = { x, y, w, h };
}

void ScoreEditor::dragSelection (int, int, int dx, int dy, bool, bool)
{
    bool alongX;
    if (changingDuration)
    {
        alongX = ! isVerticalOrientation();
    }
    else
    {
        // The first step fixes the axis for the whole drag; equal distances choose y.
        if (! dragAxisChosen)
        {
            // Widened before taking the absolute value, since the lowest int has no positive
            // counterpart. A first step of dx 3, dy -4 stores 0, and x movement is then ignored
            // until the drag ends.
            dragAlongX = std::abs ((long long) dy) < std::abs ((long long) dx) ? 1 : 0;
            dragAxisChosen = true;
        }
        alongX = dragAlongX == 1;
    }
    // The distances replace the previous ones instead of adding to them, and one is always 0, so a
    // move changes either time or pitch.
    dragDeltaX = alongX ? dx : 0;
    dragDeltaY = alongX ? 0 : dy;
}

void ScoreEditor::endSelecting()
{
    {
        ScopedRecordLock lock (*this, object);
        scoreSelectInRect (selectionRect);
    }
    // paint draws the band while this flag is set, so it is cleared before the refresh.
    gesture.selecting = false;
    parentChainRefresh (false);
}

void ScoreEditor::endMovingSelection()
{
    {
        // The record is first written here; during the drag only outlines were drawn. A press
        // without movement leaves both distances 0, and the edit returns at once.
        ScopedRecordLock lock (*this, object);
        if (changingDuration)
            scoreChangeDurationForSelection (isVerticalOrientation() ? dragDeltaY : dragDeltaX);
        else
            scoreMoveSelection (dragDeltaX, dragDeltaY);
    }
    // The drag state is reset only after the edit has read it. A leftover axis or duration mode
    // would carry into the next drag.
    gesture.movingSelection = false;
    dragAxisChosen = false;
    dragAlongX = -1;
    changingDuration = false;
    dragDeltaX = 0;
    dragDeltaY = 0;
    parentChainRefresh (false);
}

void ScoreEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

void ScoreEditor::commandAltInteraction (int x, int y, bool keepSelection)
{
    NoteRef hit;
    {
        // This hit only chooses the branch. The lock is given up before either call, as each takes
        // its own, and startDragging repeats the hit test under it.
        ScopedRecordLock lock (*this, object);
        hit = noteAt (x, y);
    }

    // Set before either branch, so that a drag following straight on from an added note changes
    // its length.
    changingDuration = true;
    if (hit.isValid())
    {
        startDragging (x, y, 0, 0, keepSelection, true);
    }
    else
    {
        addToLocation (x, y, keepSelection);
        updateBackgroundOffscreens();
        parentChainRefresh (false);
    }

    // A press that started no drag (a shift-press that deselected the note, a note the score refused)
    // must not leave the next move drag changing durations.
    if (! gesture.movingSelection)
        changingDuration = false;
}

void ScoreEditor::scoreSelectInRect (juce::Rectangle<int> r)
{
    double start, end, lowest, highest;
    if (isVerticalOrientation())
    {
        // Pitch grows to the right here, so the left edge is the lowest; in the other orientation
        // it grows upwards and the top edge is the highest.
        start = readY (r.getY());
        end = readY (r.getBottom());
        lowest = editorGetInvX ((float) r.getX());
        highest = editorGetInvX ((float) r.getRight());
    }
    else
    {
        start = editorGetInvX ((float) r.getX());
        end = editorGetInvX ((float) r.getRight());
        highest = readY (r.getY());
        lowest = readY (r.getBottom());
    }

    const auto take = [&] (const NoteValues& n, NoteRef ref)
    {
        // Overlap in time is enough: a band from 100 to 200 takes a note at 50 lasting 60, but not
        // one lasting 40.
        if (n.onset <= end && n.onset + n.duration >= start && n.pitch >= lowest && n.pitch <= highest)
            select (ref);
    };
    if (isIndexed())
        forEachVisibleIndex (object, take);
    else
        forEachVisibleEvent (object, take);
}

//==================================================================================================
// Keys.

void ScoreEditor::selectNeighbour (bool next, bool shift)
{
    // From the last selected note forwards or the first backwards; at the score's end the note stays.
    if (isIndexed())
    {
        // The caller has made sure that the selection is not empty. The entry is read before the
        // list may be cleared.
        const int from = next ? selectedIndexes.getLast() : selectedIndexes.getFirst();
        // In a score of 10 notes, stepping on from index 9 gives 10, which is held at 9.
        const int neighbour = juce::jlimit (0, juce::jmax (getScoreSize (object) - 1, 0), from + (next ? 1 : -1));
        if (! shift)
            selectedIndexes.clearQuick();
        // Adding at the end the step came from lets repeated shift-arrows continue from the newest
        // note.
        if (! selectedIndexes.contains (neighbour))
            selectedIndexes.insert (next ? selectedIndexes.size() : 0, neighbour);
        return;
    }

    void* from = next ? selectedEvents.getLast() : selectedEvents.getFirst();
    NoteValues n;
    void* neighbour = next ? scoreInterface->getNextEvent (object, client, from, &n.onset, &n.pitch, &n.duration)
                           : scoreInterface->getPreviousEvent (object, client, from, &n.onset, &n.pitch, &n.duration);
    if (neighbour == nullptr)
    {
        // At the score's end shift leaves the selection whole, while a plain arrow reduces it to
        // the note it started from.
        if (shift)
            return;
        neighbour = from;
    }
    if (! shift)
        selectedEvents.clearQuick();
    scoreSelectInsert (next ? selectedEvents.size() : 0, neighbour);
}

bool ScoreEditor::keyPressed (const juce::KeyPress& key)
{
    const auto& mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        ScopedRecordLock lock (*this, object);
        pruneSelection();
        // The key counts as handled even when there is nothing to delete.
        if (! selectionIsEmpty())
            deleteViewSelection();
        return true;
    }

    const bool left = code == juce::KeyPress::leftKey, right = code == juce::KeyPress::rightKey;
    const bool up = code == juce::KeyPress::upKey, down = code == juce::KeyPress::downKey;
    if (left || right || up || down)
    {
        // Pruned first, so that the test for emptiness counts only notes still in the score.
        pruneSelection();
        if (selectionIsEmpty())
            return true;

        // Along the time axis: left and right, or up and down when the domain runs down the view.
        const bool vertical = isVerticalOrientation();
        const bool timeKey = vertical ? (up || down) : (left || right);
        const bool later = right || down;
        if (command)
        {
            ScopedRecordLock lock (*this, object);
            if (timeKey)
            {
                // Steps along time are pixels at the current zoom, so shift with the left arrow
                // gives -5 pixels, not -5 time units.
                const int step = (later ? 1 : -1) * (shift ? 5 : 1);
                if (alt)
                    scoreIncrementDurationInSelection (step);
                else
                    scoreMoveSelection (vertical ? 0 : step, vertical ? step : 0);
            }
            else
            {
                // Only the pair across the time axis gets here: up and down, or left and right in
                // the vertical orientation.
                const bool higher = up || right;
                scoreIncrementPitchInSelection ((higher ? 1 : -1) * (shift ? 2 : 1));
            }
        }
        else if (timeKey)
        {
            selectNeighbour (later, shift);
        }
        parentChainRefresh (false);
        return true;
    }

    return clipboardKeyPressed (code, command, shift, alt);
}
