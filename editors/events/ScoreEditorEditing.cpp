// The score view's selection and edits: moving notes in time or pitch, stepping pitches and
// durations, adding and deleting notes, each reported to the host once it is complete.
//
// The selection holds indexes or events of the record's addressing, each note once. The score can
// change behind the view's back, so the selection is pruned before it is used: an event that is no
// longer in the score, or an index past its end, never reaches the record.
#include "editors/events/ScoreEditor.h"

#include "framework/EditorReport.h"
#include "framework/PixelConversion.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace
{
double withinMidi (double pitch)
{
    return pitch < 0.0 ? 0.0 : (pitch > 127.0 ? 127.0 : pitch);
}
} // namespace

//==================================================================================================
// Notes and the selection.

ScoreEditor::NoteValues ScoreEditor::read (NoteRef ref)
{
    return ref.event != nullptr ? readEvent (object, ref.event) : readNote (object, ref.index);
}

bool ScoreEditor::isSelected (NoteRef ref)
{
    return ref.event != nullptr ? selectedEvents.contains (ref.event) : selectedIndexes.contains (ref.index);
}

void ScoreEditor::select (NoteRef ref)
{
    if (ref.event != nullptr)
        scoreSelect (ref.event);
    else if (ref.index >= 0)
        scoreIndexSelect (ref.index);
}

void ScoreEditor::deselect (NoteRef ref)
{
    if (ref.event != nullptr)
        selectedEvents.removeAllInstancesOf (ref.event);
    else
        selectedIndexes.removeAllInstancesOf (ref.index);
}

int ScoreEditor::positionOf (NoteRef ref)
{
    return ref.event != nullptr ? getPositionOfEvent (ref.event) : ref.index;
}

void ScoreEditor::scoreIndexSelect (int index)
{
    selectedIndexes.addIfNotAlreadyThere (index);
}

void ScoreEditor::scoreSelect (void* event)
{
    selectedEvents.addIfNotAlreadyThere (event);
}

void ScoreEditor::scoreSelectInsert (int position, void* event)
{
    if (! selectedEvents.contains (event))
        selectedEvents.insert (position, event);
}

juce::Array<void*> ScoreEditor::getAllEvents()
{
    juce::Array<void*> events;
    NoteValues n;
    for (void* e = scoreInterface->getFirstEvent (object, client, &n.onset, &n.pitch, &n.duration); e != nullptr;
         e = scoreInterface->getNextEvent (object, client, e, &n.onset, &n.pitch, &n.duration))
        events.add (e);
    return events;
}

int ScoreEditor::getPositionOfEvent (void* event)
{
    NoteValues n;
    int position = 0;
    for (void* e = scoreInterface->getFirstEvent (object, client, &n.onset, &n.pitch, &n.duration);
         e != nullptr && e != event; e = scoreInterface->getNextEvent (object, client, e, &n.onset, &n.pitch, &n.duration))
        ++position;
    return position;
}

namespace
{
// Keeps, in order, the first entry of each value that `keep` accepts.
template <typename Value, typename Keep>
void keepFirstOfEach (juce::Array<Value>& values, Keep&& keep)
{
    std::unordered_set<Value> seen;
    juce::Array<Value> kept;
    for (auto v : values)
        if (keep (v) && seen.insert (v).second)
            kept.add (v);
    values.swapWith (kept);
}
} // namespace

void ScoreEditor::pruneSelection()
{
    ScopedRecordLock lock (*this, object);
    if (isIndexed())
    {
        const int size = getScoreSize (object);
        keepFirstOfEach (selectedIndexes, [size] (int i) { return i >= 0 && i < size; });
    }
    else if (! selectedEvents.isEmpty())
    {
        const auto events = getAllEvents();
        const std::unordered_set<void*> live (events.begin(), events.end());
        keepFirstOfEach (selectedEvents, [&live] (void* e) { return live.count (e) > 0; });
    }
}

bool ScoreEditor::selectionIsEmpty()
{
    return isIndexed() ? selectedIndexes.isEmpty() : selectedEvents.isEmpty();
}

void ScoreEditor::forEachSelected (bool lastFirstWhenIndexed, const std::function<void (NoteRef)>& visit)
{
    if (isIndexed())
    {
        const auto indexes = selectedIndexes;
        for (int k = 0; k < indexes.size(); ++k)
            visit (NoteRef { indexes[lastFirstWhenIndexed ? indexes.size() - 1 - k : k], nullptr });
        return;
    }
    for (void* e : juce::Array<void*> (selectedEvents))
        visit (NoteRef { -1, e });
}

std::function<int (void*)> ScoreEditor::positionsOfEvents()
{
    auto positions = std::make_shared<std::unordered_map<void*, int>>();
    const auto events = getAllEvents();
    for (int i = 0; i < events.size(); ++i)
        positions->emplace (events[i], i);
    const int count = events.size();
    return [positions, count] (void* e)
    {
        const auto it = positions->find (e);
        return it == positions->end() ? count : it->second;
    };
}

juce::Array<int> ScoreEditor::getSelection()
{
    ScopedRecordLock lock (*this, object);
    pruneSelection();
    if (isIndexed())
        return selectedIndexes;

    const auto positionOfEvent = positionsOfEvents();
    juce::Array<int> result;
    for (void* e : selectedEvents)
        result.add (positionOfEvent (e));
    result.sort();
    return result;
}

void ScoreEditor::setSelection (juce::Array<int> entries, bool asRanges)
{
    // Positions with no note are left out and each note is taken once, so the record never sees an
    // index or an event that names no note.
    const int size = getScoreSize (object);
    std::vector<bool> taken ((size_t) juce::jmax (size, 0), false);
    juce::Array<int> chosen;
    auto take = [&] (int position)
    {
        if (position < 0 || position >= size || taken[(size_t) position])
            return;
        taken[(size_t) position] = true;
        chosen.add (position);
    };

    if (asRanges)
    {
        for (int i = 0; i + 1 < entries.size(); i += 2)
            if (entries[i] <= entries[i + 1])
                for (int p = juce::jmax (entries[i], 0); p <= juce::jmin (entries[i + 1], size - 1); ++p)
                    take (p);
    }
    else
    {
        for (int position : entries)
            take (position);
        chosen.sort();
    }

    if (isIndexed())
    {
        selectedIndexes = chosen;
    }
    else
    {
        const auto events = getAllEvents();
        selectedEvents.clearQuick();
        for (int position : chosen)
            if (position < events.size())
                selectedEvents.add (events[position]);
    }

    // The notes' colours are part of the picture.
    pictures.backgroundDirty = true;
    if (! noRepaint)
        repaint();
}

juce::Rectangle<double> ScoreEditor::getSelectionBounds()
{
    ScopedRecordLock lock (*this, object);
    pruneSelection();
    if (selectionIsEmpty())
        return {};

    NoteRef first, last;
    if (isIndexed())
    {
        first.index = selectedIndexes.getFirst();
        last.index = selectedIndexes.getLast();
    }
    else
    {
        first.event = selectedEvents.getFirst();
        last.event = selectedEvents.getLast();
    }
    const double start = read (first).onset;
    const double end = (last.index == first.index && last.event == first.event) ? start : read (last).onset;
    return { start, 0.0, std::abs (end - start), 0.0 };
}

void ScoreEditor::editorDeselectAll()
{
    if (isIndexed())
        selectedIndexes.clearQuick();
    else
        selectedEvents.clearQuick();
}

void ScoreEditor::editorSelectAll()
{
    if (isIndexed())
    {
        const std::unordered_set<int> had (selectedIndexes.begin(), selectedIndexes.end());
        const int size = getScoreSize (object);
        for (int i = 0; i < size; ++i)
            if (had.count (i) == 0)
                selectedIndexes.add (i);
        return;
    }
    const std::unordered_set<void*> had (selectedEvents.begin(), selectedEvents.end());
    for (void* e : getAllEvents())
        if (had.count (e) == 0)
            selectedEvents.add (e);
}

//==================================================================================================
// Edits. All but addToLocation run with the record's lock held by the gesture or key that starts
// them; their reports go out before it is released.

void ScoreEditor::sendReport (const EditorReport& report)
{
    report.send (container->getVopaListener(), container->getIndexOfView (this));
}

void ScoreEditor::scoreMoveSelection (int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    pruneSelection();

    const bool vertical = isVerticalOrientation();
    const int timeDelta = vertical ? dy : dx;
    const int pitchDelta = vertical ? dx : dy;

    if (timeDelta != 0)
    {
        // Each note moves by the pointer's distance in time, its pitch kept; an event is reported at
        // its place after its own move, which may have put it elsewhere in the score.
        const double distance = timeDistance (timeDelta);
        EditorReport report { "set" };
        forEachSelected (true, [&] (NoteRef ref)
        {
            const double onset = read (ref).onset + distance;
            scoreInterface->setOnset (object, client, ref.event, ref.index, onset);
            report.add (positionOf (ref), onset);
        });
        sendReport (report);
        return;
    }

    // The first note follows the pixel within the view's bounds; the others keep their intervals to it,
    // held within the MIDI range only.
    EditorReport report { "set", "pitch" };
    bool first = true;
    int change = 0;
    forEachSelected (false, [&] (NoteRef ref)
    {
        const double old = read (ref).pitch;
        double pitch;
        if (first)
        {
            pitch = withinMidi (pitchAt (pitchPixel (old) + pitchDelta));
            change = PixelConversion::toPixel (pitch - old);
            first = false;
        }
        else
        {
            pitch = withinMidi (std::trunc (old + change));
        }
        scoreInterface->setPitch (object, client, ref.event, ref.index, pitch);
        report.add (positionOf (ref), pitch);
    });
    sendReport (report);
}

void ScoreEditor::scoreChangeDurationForSelection (int delta)
{
    if (delta == 0)
        return;
    pruneSelection();

    // The notes' ends follow the pointer.
    const double distance = timeDistance (delta);
    EditorReport report { "set", "duration" };
    forEachSelected (true, [&] (NoteRef ref)
    {
        // A duration that is not a number has no end to drag.
        const double old = read (ref).duration;
        if (std::isnan (old))
            return;
        double duration = old + distance;
        if (! (duration >= shortestDraggedDuration))
            duration = shortestDraggedDuration;
        scoreInterface->setDuration (object, client, ref.event, ref.index, duration);
        report.add (positionOf (ref), duration);
    });
    sendReport (report);
}

void ScoreEditor::scoreIncrementPitchInSelection (int step)
{
    pruneSelection();

    EditorReport report { "set", "pitch" };
    forEachSelected (false, [&] (NoteRef ref)
    {
        const double pitch = withinViewBounds (read (ref).pitch + step);
        scoreInterface->setPitch (object, client, ref.event, ref.index, pitch);
        report.add (positionOf (ref), pitch);
    });
    sendReport (report);
}

void ScoreEditor::scoreIncrementDurationInSelection (int step)
{
    pruneSelection();

    // The step is in pixels at the current zoom; durations stay whole numbers.
    const double distance = timeDistance (step);
    EditorReport report { "set", "duration" };
    forEachSelected (false, [&] (NoteRef ref)
    {
        const double old = read (ref).duration;
        if (std::isnan (old))
            return;
        double duration = std::trunc (old + distance);
        if (! (duration >= 10.0))
            duration = 10.0;
        scoreInterface->setDuration (object, client, ref.event, ref.index, duration);
        report.add (positionOf (ref), duration);
    });
    sendReport (report);
}

void ScoreEditor::addToLocation (int x, int y, bool keepSelection)
{
    const bool vertical = isVerticalOrientation();
    const int along = vertical ? y : x;
    const double onset = timeAt (along);
    const double pitch = pitchAt (vertical ? x : y);

    double length = 0.0;
    NoteRef added;
    {
        ScopedRecordLock lock (*this, object);
        length = scoreInterface->getLength (object, client);
        if (! keepSelection)
            editorDeselectAll();
        int index = -1;
        void* event = scoreInterface->addNote (object, client, &index, PixelConversion::toPixel (pitch), onset, pitch, 100.0);
        added = isIndexed() ? NoteRef { index, nullptr } : NoteRef { -1, event };
        select (added);
    }
    if (! added.isValid())
    {
        parentChainRefresh (false);
        return;
    }

    if (onset + 100.0 > length)
    {
        contentLength = onset + 100.0;
        if (onset > container->getRangeMax())
            container->setRangeMax (onset + 100.0);
        // The zoom that keeps the pointer over the new note's onset. At the domain's start the
        // onset's offset is 0 and the zoom stays as it is.
        const double offset = (container->getTransposition() + onset) * domainExtent();
        const double zoom = container->getRangeMax() * along / offset;
        if (offset != 0.0 && std::isfinite (zoom) && zoom > 0.0)
            container->setZoom (zoom);
        container->updateContainer (false, true);
    }

    gesture.movingSelection = true;
    parentChainRefresh (false);

    EditorReport report { "add" };
    report.addGroup ({ EditorAtom::fromInteger (positionOf (added)), EditorAtom::fromFloat (onset),
                       EditorAtom::fromFloat (pitch) });
    sendReport (report);
}

void ScoreEditor::deleteViewSelection()
{
    pruneSelection();

    // Indexes from the highest down, so that each removal leaves the ones still to go valid; events
    // are named by the places they had before the first removal.
    EditorReport report { "delete" };
    if (isIndexed())
    {
        auto indexes = selectedIndexes;
        indexes.sort();
        for (int k = indexes.size() - 1; k >= 0; --k)
        {
            scoreInterface->removeNote (object, client, nullptr, indexes[k]);
            report.add (indexes[k]);
        }
    }
    else
    {
        const auto positionOfEvent = positionsOfEvents();
        for (void* e : juce::Array<void*> (selectedEvents))
        {
            report.add (positionOfEvent (e));
            scoreInterface->removeNote (object, client, e, -1);
        }
    }

    editorDeselectAll();
    parentChainRefresh (false);
    sendReport (report);
}
