// MarkersEditor: the keys, the lists of values the host sends ("set", "add", "delete"), and keeping the
// container's domain in step with the data length after an edit.
#include "editors/events/MarkersEditor.h"

#include "chrome/HostModifiers.h"
#include "editors/events/MarkersInspector.h"

#include <cmath>
#include <set>

namespace
{
bool isArrow (int code)
{
    return code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey
           || code == juce::KeyPress::downKey;
}
} // namespace

//==================================================================================================
// Keys.

bool MarkersEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);

    // While the inspector is shown it takes the keys, and none of the selection keys below run.
    // JUCE reads the false as a key not used, so the key is offered further up the parent chain.
    if (markersInspector != nullptr && markersInspector->isVisible())
    {
        if (code == juce::KeyPress::spaceKey)
            setInspectorVisible (false);
        else
            markersInspector->keyPressed (key);
        return false;
    }

    dropStaleSelection();
    const bool empty = markersIsSelectionEmpty();
    const bool vertical = isVerticalOrientation();

    if (code == juce::KeyPress::spaceKey)
    {
        if (markersGetSelectionSize() == 1)
            showInspector();
        return true;
    }
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        if (! empty)
        {
            ScopedRecordLock lock (*this, object);
            deleteViewSelection();
        }
        return true;
    }
    if (isArrow (code))
    {
        const bool alongTime = vertical ? (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
                                        : (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey);
        // Arrows across time are taken but change nothing.
        if (! empty && alongTime)
        {
            if (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey)
                decrementSelectionWithKey (key);
            else
                incrementSelectionWithKey (key);
            parentChainRefresh (false);
        }
        return true;
    }

    // The letters arrive in either case.
    const int letter = (int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code);
    const bool used = clipboardKeyPressed (letter, command, shift, alt, [this] { return getMarkerCount(); },
                                           [this] { updateLengthAndZoomToKeepDomain(); });
    if (used && command && letter == 'v')
        parentChainRefresh (false);
    return used;
}

// Steps the selection toward earlier times or, with command held, edits the selected markers by -1
// pixel, or -5 with shift. Those edits turn the pixels into time through domainDistance. Alt
// stretches the durations instead of moving the markers.
void MarkersEditor::decrementSelectionWithKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);

    if (HostModifiers::anyHeld (mods, HostModifiers::command))
    {
        ScopedRecordLock lock (*this, object, 1);
        if (HostModifiers::anyHeld (mods, HostModifiers::alt))
            markersChangeDurationInSelection (shift ? -5 : -1);
        else
            markersMoveSelection (shift ? -5 : -1);
    }
    else if (isRows())
    {
        // Read before editorDeselectAll, since the step starts from the first row that was
        // selected.
        const int first = selectedIndexes.isEmpty() ? 0 : selectedIndexes.getFirst();
        if (! shift)
        {
            editorDeselectAll();
            markerIndexSelect (first > 0 ? first - 1 : 0);
        }
        else if (first > 0)
        {
            // Put at the front, so the next press with shift reads it as the first and goes on
            // from there: 3, 4 becomes 2, 3, 4 and then 1, 2, 3, 4.
            markerIndexSelectInsert (0, first - 1);
        }
    }
    else if (! selectedEvents.isEmpty())
    {
        void* first = selectedEvents.getFirst();
        Values v;
        void* previous = previousEvent (object, first, v);
        if (! shift)
        {
            editorDeselectAll();
            // With no earlier event the one it started from is selected again, so the selection
            // does not end up empty.
            markersSelect (previous != nullptr ? previous : first);
        }
        else if (previous != nullptr)
        {
            markersSelectInsert (0, previous);
        }
    }
    updateSelectionRect();
}

// Mirrors decrementSelectionWithKey toward later times, going on from the last selected marker.
// keyPressed calls it only with a selection that is not empty.
void MarkersEditor::incrementSelectionWithKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);

    if (HostModifiers::anyHeld (mods, HostModifiers::command))
    {
        ScopedRecordLock lock (*this, object);
        if (HostModifiers::anyHeld (mods, HostModifiers::alt))
            markersChangeDurationInSelection (shift ? 5 : 1);
        else
            markersMoveSelection (shift ? 5 : 1);
    }
    else if (isRows())
    {
        const int count = getMarkerCount();
        const int last = selectedIndexes.isEmpty() ? 0 : selectedIndexes.getLast();
        if (! shift)
        {
            editorDeselectAll();
            // Stops at the last marker: with 5 rows, 3 goes to 4 and 4 stays at 4.
            markerIndexSelect (last < count - 1 ? last + 1 : count - 1);
        }
        else if (last < count - 1)
        {
            markerIndexSelect (last + 1);
        }
    }
    else if (! selectedEvents.isEmpty())
    {
        void* last = selectedEvents.getLast();
        Values v;
        void* next = nextEvent (object, last, v);
        if (! shift)
        {
            editorDeselectAll();
            markersSelect (next != nullptr ? next : last);
        }
        else if (next != nullptr)
        {
            markersSelect (next);
        }
    }
    updateSelectionRect();
}

//==================================================================================================
// Host lists. Each is applied in one lock bracket; nothing is reported or selected.

void* MarkersEditor::eventAt (int index)
{
    // Null in row mode, where a marker is addressed by its row alone, and callers also allow for
    // null when no event has the index. They test isRows to tell the two apart.
    return isRows() ? nullptr : getEventByIndex (object, index);
}

// Takes pairs of index and value after a word that names the column or, without a word, pairs of
// index and new time. A pair with a wrong type or an index out of range is skipped and the rest
// still apply. The refresh waits until the lock's block has closed.
void MarkersEditor::setViewValues (int count, EditorAtom* atoms)
{
    if (count <= 0 || atoms == nullptr)
        return;
    {
        ScopedRecordLock lock (*this, object);
        // Each pair names its marker as the markers are at that moment: a move may renumber them.
        auto apply = [this] (const EditorAtom& index, const std::function<void (void* event, int row)>& write)
        {
            if (index.type != EditorAtom::type_integer || index.integer < 0 || index.integer >= getMarkerCount())
                return;
            const bool rows = isRows();
            void* event = eventAt (index.integer);
            // The interface is given either a null event with a row, or an event with row -1.
            if (rows || event != nullptr)
                write (event, rows ? index.integer : -1);
        };

        if (atoms[0].type == EditorAtom::type_text)
        {
            const auto& word = atoms[0].text;
            const bool isLabel = word == "label";
            const int column = word == "duration" ? durationColumn
                             : word == "offset"   ? offsetColumn
                             : word == "cue"      ? cueColumn
                             : word == "cue2"     ? cue2Column
                                                  : labelColumn;
            // Null for label and for unknown words alike; the test below lets only label go on.
            // The labelColumn fallback above therefore never serves an unknown word.
            const auto setNumber = word == "duration" ? markersInterface->setMarkerDuration
                                 : word == "offset"   ? markersInterface->setMarkerOffset
                                 : word == "cue"      ? markersInterface->setMarkerCue
                                 : word == "cue2"     ? markersInterface->setMarkerCue2
                                                      : nullptr;
            if (setNumber == nullptr && ! isLabel)
                return;

            // The word sits at 0, so pairs start at 1. A last index without a value is dropped: in
            // "duration 0 1.5 2" only marker 0 is written.
            for (int i = 1; i + 1 < count; i += 2)
            {
                const auto& value = atoms[i + 1];
                if (isLabel ? value.type != EditorAtom::type_text : ! value.isNumber())
                    continue;
                apply (atoms[i], [&] (void* event, int row)
                {
                    if (isLabel)
                        markersInterface->setMarkerLabel (object, client, event, row, value.text.toRawUTF8(), column);
                    else
                        setNumber (object, client, event, row, column, value.number());
                });
            }
        }
        else
        {
            for (int i = 0; i + 1 < count; i += 2)
            {
                const auto& time = atoms[i + 1];
                if (! time.isTime())
                    continue;
                apply (atoms[i], [&] (void* event, int row)
                {
                    markersInterface->moveMarker (object, client, event, row, durationColumn, offsetColumn, cueColumn,
                                                  cue2Column, labelColumn, time.number());
                });
            }
        }
    }
    parentChainRefresh (false);
}

// Adds one marker for each atom that holds a time, with the same other arguments as addToLocation,
// but leaves the domain alone. A null list adds nothing and still refreshes.
void MarkersEditor::addViewValues (int count, EditorAtom* atoms)
{
    {
        ScopedRecordLock lock (*this, object);
        for (int i = 0; i < count && atoms != nullptr; ++i)
        {
            if (! atoms[i].isTime())
                continue;
            int row = -1;
            markersInterface->addMarker (object, client, "", &row, durationColumn, offsetColumn, cueColumn, cue2Column,
                                         labelColumn, atoms[i].number(), 0.0, 0.0, -1.0, -1.0);
        }
    }
    parentChainRefresh (false);
}

void MarkersEditor::deleteViewValues (int count, EditorAtom* atoms)
{
    // The set drops repeats: 2 5 2 removes markers 5 and 2 once each. Kept twice, the second 2
    // would remove the marker that had moved into its place.
    std::set<int> indexes;
    for (int i = 0; i < count && atoms != nullptr; ++i)
        if (atoms[i].type == EditorAtom::type_integer && atoms[i].integer >= 0)
            indexes.insert (atoms[i].integer);
    {
        // From the largest down, so that each index names the marker it named when the list came.
        ScopedRecordLock lock (*this, object, 1);
        for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        {
            if (*i >= getMarkerCount())
                continue;
            if (isRows())
                markersInterface->removeMarker (object, client, nullptr, *i);
            else if (void* event = eventAt (*i))
                markersInterface->removeMarker (object, client, event, -1);
        }
        // Removed events leave the selection; it is otherwise untouched.
        dropStaleSelection();
    }
    parentChainRefresh (false);
}

//==================================================================================================
// The domain after an edit.

void MarkersEditor::updateLengthAndZoomToKeepDomain()
{
    // The aim is to keep the last marker's end at the pixel where it is now while the length
    // becomes that end. The old length is saved because the range test needs it after
    // contentLength is overwritten.
    const double oldLength = contentLength;
    double end = 0.0, first = 0.0;
    {
        ScopedRecordLock lock (*this, object);
        const int count = getMarkerCount();
        Values last;
        // No marker left, or an end that is no number: nothing to keep in view.
        if (! readRow (object, count - 1, last) || ! std::isfinite (last.time + last.duration))
            return;
        end = last.time + last.duration;
        first = getFirstTime (object);
    }

    // Taken before the range and the zoom change, as this is the place to be kept.
    const int pixel = pixelOf (end);
    contentLength = end;
    // A range equal to the old length follows the data both ways, and one too short grows; a
    // longer one stays. With an old length of 10 and a new end of 8, a range of 10 becomes 8 and
    // one of 20 stays 20.
    if (container->getRangeMax() < end || container->getRangeMax() == oldLength)
        container->setRangeMax (end);
    // Zero unless the first marker lies before it: first times of 3 and -2 give 0 and -2.
    contentHMin = std::isfinite (first) ? juce::jmin (0.0, first) : 0.0;

    // Reads the range maximum, so it has to follow setRangeMax; the container is updated once both
    // are in place.
    updateZoomToNewLength (pixel, end);
    container->updateContainer (false, true);
}

void MarkersEditor::updateZoomToNewLength (int pixel, double length)
{
    // Gives the zoom that puts length at pixel. With no transposition, length 10, an extent of
    // 500, a range of 10 and pixel 250, d is 5000 and the zoom is 10 * 250 / 5000 = 0.5; a range
    // of 20 gives 1. If d is zero or not finite, the zoom stays as it was.
    const double d = (container->getTransposition() + length) * domainExtent();
    if (d != 0.0 && std::isfinite (d))
        container->setZoom (container->getRangeMax() * pixel / d);
}
