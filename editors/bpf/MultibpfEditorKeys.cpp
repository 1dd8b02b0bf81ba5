// MultibpfEditor: the keys, the deletion of the selected points, the host's edit lists and the inner
// editor opened on one function.
#include "editors/bpf/MultibpfEditor.h"

#include "chrome/HostModifiers.h"
#include "framework/HostPointLists.h"
#include "framework/TextBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
/** A "delete" report lists at most this many indices after its word. */
constexpr int maxDeleteIndices = 1022;
} // namespace

//==================================================================================================
// Keys.

void MultibpfEditor::moveForemostBy (int step)
{
    const int count = getFunctionCount();
    // Only the sign of step counts: above zero takes the next shown function, anything else the
    // previous one.
    viewForemost = step > 0 ? shown.next (viewForemost, count) : shown.previous (viewForemost, count);
    setterRefresh (false);
}

void MultibpfEditor::moveSelectionAlongDomain (int pixels)
{
    // The report is built while the record is locked and sent after the inner scope has released
    // it. It stays empty when the foremost function is not valid.
    std::vector<EditorAtom> report;
    {
        const ScopedRecordLock lock (*this, object);
        if (isForemostValid())
        {
            // bpfMoveSelection expects a screen delta and turns it back with axisDelta, so the
            // distance along the domain goes through screenDelta first. The value part is 0, which
            // makes movedCoordinates leave the values as they are.
            const auto screen = screenDelta (pixels, 0);
            report = bpfMoveSelection (viewForemost, screen.x, screen.y);
        }
    }
    sendReport (report, 2);
    setterRefresh (false);
    updateSelectionRect();
}

// Moves the selected points of the foremost function by 1 pixel, or 5 with shift, and shortens the
// step at the edge of the band so that the whole selection moves by the same amount and keeps its
// shape.
void MultibpfEditor::moveSelectionAlongValue (bool up, bool shift)
{
    if (! isForemostValid())
        return;
    const int step = shift ? 5 : 1;
    const int size = getBpfBounds (viewForemost).size;
    float max = 0.0f, min = 0.0f;
    // Both are offsets from the start of the band, not screen positions: min is the room left
    // towards its low pixels, size - max the room towards its high ones.
    bpfGetMinMaxValuePixInSelection (&max, &min);

    // Screen pixels along the value axis grow downwards when horizontal, rightwards when vertical:
    // the values move by step pixels without leaving the band.
    const bool towardsLowPixels = up != isVerticalOrientation();
    // With a step of 5 and min at 3, 3 - 5 is below 0 and delta becomes -3; with a size of 100 and
    // max at 98 it becomes 2. The casts drop the fraction, so a shortened step does not overshoot
    // the edge. A selection already at the edge gives 0, for which bpfMoveSelection writes nothing
    // and returns an empty report.
    int delta = 0;
    if (towardsLowPixels)
        delta = min - step < 0.0f ? -(int) min : -step;
    else
        delta = max + step > (float) size ? (int) ((float) size - max) : step;

    std::vector<EditorAtom> report;
    {
        const ScopedRecordLock lock (*this, object);
        const auto screen = screenDelta (0, delta);
        report = bpfMoveSelection (viewForemost, screen.x, screen.y);
    }
    sendReport (report, 2);
    setterRefresh (false);
}

void MultibpfEditor::moveSelectionToUp (bool shift)
{
    moveSelectionAlongValue (true, shift);
}

void MultibpfEditor::moveSelectionToDown (bool shift)
{
    moveSelectionAlongValue (false, shift);
}

// Without shift the selection collapses to the point before its first one, so 3, 4, 5 becomes 2;
// with shift that point is added, giving 2, 3, 4, 5. An empty selection starts from the last
// point.
void MultibpfEditor::changeSelectionToLeft (bool shift)
{
    const int n = getPointCount();
    if (n <= 0)
        return;
    if (selection.isEmpty())
    {
        selection.add (n - 1);
    }
    else
    {
        // Taken before editorDeselectAll empties the selection below. The indices are kept in
        // ascending order, so the first entry is the earliest point.
        const int first = selection.getFirst();
        if (shift)
        {
            // Nothing lies before point 0, so the selection stays as it is and no refresh is
            // needed.
            if (first <= 0)
                return;
            selection.addUsingDefaultSort (first - 1);
        }
        else
        {
            editorDeselectAll();
            // The limit keeps the selection from running off the start: from point 0, first - 1 is
            // -1 and point 0 is selected again.
            selection.add (juce::jlimit (0, n - 1, first - 1));
        }
    }
    updateSelectionRect();
    setterRefresh (false);
}

// The mirror of changeSelectionToLeft: it works from the last selected point, and an empty
// selection starts from point 0.
void MultibpfEditor::changeSelectionToRight (bool shift)
{
    const int n = getPointCount();
    if (n <= 0)
        return;
    if (selection.isEmpty())
    {
        selection.add (0);
    }
    else
    {
        const int last = selection.getLast();
        if (shift)
        {
            if (last >= n - 1)
                return;
            selection.addUsingDefaultSort (last + 1);
        }
        else
        {
            editorDeselectAll();
            // With 10 points and the last one selected, last + 1 is 10 and is limited to 9, so
            // that point stays selected.
            selection.add (juce::jlimit (0, n - 1, last + 1));
        }
    }
    updateSelectionRect();
    setterRefresh (false);
}

// Tries the delete keys, then the arrows, and leaves the rest to the clipboard keys. Returning
// true tells JUCE that the key is used up, which also holds for a delete or an arrow that found
// nothing to do.
bool MultibpfEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    const bool selected = ! selection.isEmpty();
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        if (selected)
            deleteViewSelection();
        return true;
    }

    // The arrows by the axis they point along: the domain runs along x when horizontal (left back,
    // right on) and down y when vertical (up back, down on); values grow up, or to the right.
    const bool vertical = isVerticalOrientation();
    const bool left = code == juce::KeyPress::leftKey, right = code == juce::KeyPress::rightKey;
    const bool up = code == juce::KeyPress::upKey, down = code == juce::KeyPress::downKey;
    if (left || right || up || down)
    {
        // From here on the orientation is settled: the code below asks for back or on along the
        // domain, not for a particular arrow.
        const bool domainBack = vertical ? up : left, domainOn = vertical ? down : right;
        const int step = shift ? 5 : 1;
        if (domainBack || domainOn)
        {
            // Command moves the selected points themselves; without it the same arrows change
            // which points are selected.
            if (command && selected)
                moveSelectionAlongDomain (domainBack ? -step : step);
            else if (command)
            {
                // The horizontal left arrow alone does nothing here.
                if (domainOn || vertical)
                    updateSelectionRect();
            }
            else if (domainBack)
            {
                changeSelectionToLeft (shift);
                if (vertical)
                    updateSelectionRect();
            }
            else
            {
                changeSelectionToRight (shift);
                updateSelectionRect();
            }
            return true;
        }

        // Along the value axis: values up, or the previous band (above, or to the right).
        const bool valueUp = vertical ? right : up;
        // Command with nothing selected does nothing here; it does not fall through to changing
        // the foremost function.
        if (command && selected)
            valueUp ? moveSelectionToUp (shift) : moveSelectionToDown (shift);
        else if (! command)
            moveForemostBy (valueUp ? -1 : 1);
        return true;
    }

    return pointClipboardKeyPressed (code, command, shift, HostModifiers::anyHeld (mods, HostModifiers::alt));
}

//==================================================================================================
// Deleting the selected points.

void MultibpfEditor::deleteViewSelection()
{
    std::vector<EditorAtom> report { EditorAtom::fromText ("delete") };
    {
        const ScopedRecordLock lock (*this, object);
        const int n = getPointCount();
        // From the highest index down, because a removal shifts the points after it. With 2 and 5
        // selected, removing 5 first leaves 2 in place; the other way round, 5 would by then name
        // the point that had been 6. For the same reason the count read once above is enough.
        for (int k = selection.size(); --k >= 0;)
        {
            const int index = selection.getUnchecked (k);
            if (index < 0 || index >= n)
                continue;
            // The call takes no function: the functions share one point count, and a selected
            // index stands for the same place in each of them.
            multibpfInterface->removePoints (object, client, index, 1);
            // The word already takes one entry, so the last index is added when the size is 1022.
            // Points beyond that are still removed, just not listed.
            if ((int) report.size() <= maxDeleteIndices)
                report.push_back (EditorAtom::fromInteger (index));
        }
    }
    // The old indices would now name other points or none.
    selection.clear();
    sendReport (report);
    objectChanged (VopaTypes::change_other);
    container->refresh();
}

//==================================================================================================
// The host's edit lists: applied under the lock, without a report. A function or a point index that
// the object does not have is skipped, so that none reaches the record.

void MultibpfEditor::setViewValues (int count, EditorAtom* atoms)
{
    // The first atom names the function and the point data follows, hence count - 1 and atoms + 1
    // below. The count is tested first, so an empty list is not read.
    if (count < 1 || atoms[0].type != EditorAtom::type_integer)
        return;
    const int function = atoms[0].integer;
    std::vector<int> written;
    {
        const ScopedRecordLock lock (*this, object);
        if (function >= 0 && function < getFunctionCount())
            HostPointLists::forEachSet (count - 1, atoms + 1, getPointCount(), [&] (int index, double t, double v)
                                        {
                                            multibpfInterface->setPoint (object, client, function, index, t, v);
                                            written.push_back (index);
                                        });
    }
    // A set leaves the number and the indices of the points alone, so the written indices are
    // enough to refill from. Adding and deleting shift indices and drop the kept data instead.
    refillKeptData (function, std::move (written));
    recordSelectedTimes();
    container->refresh();
}

void MultibpfEditor::addViewValues (int count, EditorAtom* atoms)
{
    if (count < 1 || atoms[0].type != EditorAtom::type_integer)
        return;
    const int function = atoms[0].integer;
    {
        const ScopedRecordLock lock (*this, object);
        if (function >= 0 && function < getFunctionCount())
            HostPointLists::forEachAdd (count - 1, atoms + 1, [&] (double t, double v)
                                        { multibpfInterface->addPoint (object, client, function, t, v); });
    }
    forgetKeptData();
    recordSelectedTimes();
    container->refresh();
}

// This list has no leading function, unlike the two above: all its atoms go to deletions, since a
// point is removed by index alone.
void MultibpfEditor::deleteViewValues (int count, EditorAtom* atoms)
{
    {
        const ScopedRecordLock lock (*this, object);
        // The loop obtains the list once, before the first removal, so the indices are checked
        // against the count the object had at the start.
        for (const int index : HostPointLists::deletions (count, atoms, getPointCount()))
            multibpfInterface->removePoints (object, client, index, 1);
    }
    forgetKeptData();
    recordSelectedTimes();
    container->refresh();
}

//==================================================================================================
// The inner editor.

void MultibpfEditor::doubleClick (int x, int y, bool command, bool shift)
{
    // Bands can be told apart by position only when juxtaposed; in another layout
    // getFunctionAtPoint gives -1, so the double click goes to the base class even with command
    // held.
    if (command && functionLayout == juxtaposed)
    {
        const int function = getFunctionAtPoint (x, y);
        if (function >= 0)
            openEditorForBpf (function);
        setterRefresh (true);
        return;
    }
    BreakPointEditor::doubleClick (x, y, command, shift);
}

void MultibpfEditor::openEditorForBpf (int function)
{
    // getBpfObject is optional: without it no inner editor can be opened.
    if (multibpfInterface == nullptr || multibpfInterface->getBpfObject == nullptr)
        return;
    char buffer[256] = {};
    char* name = buffer;
    // Both start as null, so a call that fills in neither or just one of them is caught below and
    // opens nothing.
    void* functionObject = nullptr;
    void* record = nullptr;
    {
        const ScopedRecordLock lock (*this, object);
        if (function < 0 || function >= getFunctionCount())
            return;
        // The name is passed by address, so the call can write into the buffer or set the pointer
        // to a text of its own. The buffer starts zeroed, which makes an untouched one read as an
        // empty name.
        multibpfInterface->getBpfObject (object, client, function, &functionObject, &record, &name);
    }
    if (functionObject == nullptr || record == nullptr)
        return;
    // The word may have filled the buffer or pointed elsewhere; the buffer is read no further than it.
    const auto text = name == nullptr ? juce::String()
                      : name == buffer ? TextBytes::text (buffer, (int) strnlen (buffer, sizeof (buffer) - 1))
                                       : TextBytes::text (name);
    // Opened after the lock's scope has ended. The name read from the buffer is at most 255 bytes,
    // as its last byte is left out of the search for the end.
    inner.open (functionObject, static_cast<_vopa_guiInterface*> (record), text, function);
}

void MultibpfEditor::closeInnerEditor()
{
    inner.close();
    // The editor of one function edits the object without this view hearing of it.
    forgetKeptData();
    pictures.backgroundDirty = true;
}

void MultibpfEditor::replaceInnerEditor (juce::Component* oldEditor, juce::Component* replacement)
{
    inner.replace (oldEditor, replacement);
}

VopaEditor* MultibpfEditor::getInnerEditor()
{
    return inner.get();
}
