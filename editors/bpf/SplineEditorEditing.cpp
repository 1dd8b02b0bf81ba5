// SplineEditor: the point selection and the time-range selection, the hit tests (control points
// before points), adding a point with its control points placed among its neighbours', moving points
// and control points with the mouse and the keys, deleting, and the edit reports.
#include "editors/bpf/SplineEditor.h"

#include "chrome/HostModifiers.h"
#include "framework/PointSelection.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

//==================================================================================================
// Hit tests: a square reaching the point diameter in pixels to each side of a candidate (one pixel for
// points drawn dense); the highest index wins.

namespace
{
// Both limits are included: a tolerance of 9 accepts 9 pixels to either side, a square 19 pixels
// wide.
bool within (juce::Point<int> p, int x, int y, int tolerance)
{
    return std::abs (x - p.x) <= tolerance && std::abs (y - p.y) <= tolerance;
}
} // namespace

// Scans to the end instead of stopping at a hit, which is what lets the highest index win. Each
// hit overwrites time and value, so they belong to the index returned; with no hit the result is
// -1 and they are left untouched. Either pointer may be null. The callers hold the record lock.
int SplineEditor::controlPointAt (Control which, int x, int y, double* time, double* value)
{
    const int count = pointCount (object);
    const int tolerance = (int) pointDiameter;
    // The controls that shape a segment: the first ones of points 0 to n - 2, the second ones of
    // points 1 to n - 1.
    const int from = which == Control::first ? 0 : 1;
    const int to = which == Control::first ? count - 1 : count;
    int found = -1;
    for (int i = from; i < to; ++i)
    {
        double t = 0.0, v = 0.0;
        readControl (object, which, i, t, v);
        if (within (pixelOf (t, v), x, y, tolerance))
        {
            found = i;
            if (time != nullptr)
                *time = t;
            if (value != nullptr)
                *value = v;
        }
    }
    return found;
}

int SplineEditor::splineGetFirstControlPointAt (int x, int y, double* time, double* value)
{
    return controlPointAt (Control::first, x, y, time, value);
}

int SplineEditor::splineGetSecondControlPointAt (int x, int y, double* time, double* value)
{
    return controlPointAt (Control::second, x, y, time, value);
}

int SplineEditor::splineGetPointAt (int x, int y, double* time, double* value)
{
    const int count = pointCount (object);
    // denseDrawing is what the last findVisible left, so the reach of a click follows the picture
    // as it was last drawn.
    const int tolerance = denseDrawing ? 1 : (int) pointDiameter;
    int found = -1;
    for (int i = 0; i < count; ++i)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, i, t, v);
        if (within (pixelOf (t, v), x, y, tolerance))
        {
            found = i;
            if (time != nullptr)
                *time = t;
            if (value != nullptr)
                *value = v;
        }
    }
    return found;
}

bool SplineEditor::clickOnData (int x, int y)
{
    const ScopedRecordLock lock (*this, object);
    return splineGetFirstControlPointAt (x, y, nullptr, nullptr) >= 0
           || splineGetSecondControlPointAt (x, y, nullptr, nullptr) >= 0
           || splineGetPointAt (x, y, nullptr, nullptr) >= 0;
}

//==================================================================================================
// Selection.

bool SplineEditor::isSelected (int index) const
{
    return PointSelection::contains (selection, index);
}

void SplineEditor::selectPointsInTimeRange()
{
    splineSelectInRange (selectionStart, selectionEnd);
}

// The range comes from the members selectionStart and selectionEnd, which both callers here pass,
// and its two ends are included. Indexes are added in rising order, and the selection has to stay
// sorted: splineMoveSelection and arrowKeyPressed rely on it. An object without points leaves the
// selection unchanged.
void SplineEditor::splineSelectInRange (double, double)
{
    const int count = pointCount (object);
    if (count <= 0)
        return;
    selection.clearQuick();
    for (int i = 0; i < count; ++i)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, i, t, v);
        if (selectionStart <= t && t <= selectionEnd)
            selection.add (i);
    }
}

// Also lets go of a grabbed control point, so startDragging has to call this before it records a
// new grab; called afterwards, it would undo the grab.
void SplineEditor::editorDeselectAll()
{
    BreakPointEditor::editorDeselectAll();
    controlPointOwner = -1;
    movingFirstControl = movingSecondControl = false;
}

//==================================================================================================
// The limits of a move.

void SplineEditor::splineGetMinMaxValuePixInSelection (double* largest, double* smallest)
{
    PointSelection::valuePixelSpan (selection, pointCount (object), valueExtent(), [this] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, i, t, v);
        return valuePixel (v);
    }, largest, smallest);
}

void SplineEditor::splineSelectionGetMinXDistance (double* after, double* before)
{
    PointSelection::domainRoom (selection, pointCount (object), domainExtent(),
                                [this] (int i) { return domainPixel (editedPointTime (i)); }, after, before);
}

// Starts a move of the whole selection, with index as the point whose coordinates the readout
// shows. The room to move is measured here from the selection as it stands, so the callers put the
// point into the selection first.
void SplineEditor::beginPointMove (int index)
{
    gesture.movingSelection = true;
    movingPointIndex = index;
    double largest = 0.0, smallest = 0.0, after = 0.0, before = 0.0;
    splineGetMinMaxValuePixInSelection (&largest, &smallest);
    splineSelectionGetMinXDistance (&after, &before);
    // Note the order: begin takes the smallest value pixel before the largest, the reverse of the
    // query above.
    move.begin (smallest, largest, after, before);
}

//==================================================================================================
// Adding.

void SplineEditor::placeAddedControls (int c, double t, double v)
{
    auto* record = splineInterface;
    // The new point is already counted. If it is the only one, none of the branches below applies
    // and both its controls stay on the point, where addedAt put them.
    const int n = pointCount (object);
    double tp = 0.0, tn = 0.0, ignored = 0.0, ct = 0.0, cv = 0.0, st = 0.0, sv = 0.0;
    // Both controls take the point's own value, so the curve passes through the new point level,
    // and they stand equally far before and after it.
    auto setOwn = [&] (double g)
    {
        record->setFirstControlPoint (object, client, dataOnset, c, t + g, v);
        record->setSecondControlPoint (object, client, dataOnset, c, t - g, v);
    };
    // Re-centres a neighbour's controls at +-e around its time, each keeping its value.
    auto recentre = [&] (int i, double ti, double e)
    {
        readFirstControl (object, i, ct, cv);
        readSecondControl (object, i, st, sv);
        record->setFirstControlPoint (object, client, dataOnset, i, ti + e, cv);
        record->setSecondControlPoint (object, client, dataOnset, i, ti - e, sv);
    };

    if (c > 0 && c < n - 1)
    {
        readPoint (object, c - 1, tp, ignored);
        readPoint (object, c + 1, tn, ignored);
        // Half the nearer gap keeps both controls closer to the new point than to either
        // neighbour's far side. With neighbours at 2 and 10 and the new point at 4, g is 1 and the
        // controls stand at 3 and 5.
        const double g = juce::jmin (t - tp, tn - t) / 2.0;
        setOwn (g);

        // The first point has no segment arriving, so only its first control matters. It moves to
        // the time of the new point's second control and keeps its value.
        if (c == 1)
        {
            readFirstControl (object, 0, ct, cv);
            record->setFirstControlPoint (object, client, dataOnset, 0, t - g, cv);
        }
        else
        {
            // An inner neighbour is touched only when its second control lies further before it
            // than half the new gap. With tp at 2 and t at 4, e is 1: a second control at 0.5
            // brings the pair to 1 and 3, while one at 1.5 leaves both alone.
            const double e = (t - tp) / 2.0;
            readSecondControl (object, c - 1, st, sv);
            if (st < tp - e)
                recentre (c - 1, tp, e);
        }

        // The same on the later side: the last point needs only its second control, and an inner
        // neighbour is re-centred only if its first control reaches further than half the gap.
        if (c + 1 == n - 1)
        {
            readSecondControl (object, c + 1, st, sv);
            record->setSecondControlPoint (object, client, dataOnset, c + 1, t + g, sv);
        }
        else
        {
            const double e = (tn - t) / 2.0;
            readFirstControl (object, c + 1, ct, cv);
            if (ct > tn + e)
                recentre (c + 1, tn, e);
        }
    }
    else if (c == 0 && n > 1)
    {
        // Before the former first point only one gap exists, and g is half of it. With t at 0 and
        // the next point at 8, g is 4, and in an object of two points the facing controls meet at
        // time 4.
        readPoint (object, 1, tn, ignored);
        const double g = (tn - t) / 2.0;
        setOwn (g);
        if (n == 2)
        {
            readSecondControl (object, 1, st, sv);
            record->setSecondControlPoint (object, client, dataOnset, 1, tn - g, sv);
        }
        else
        {
            readFirstControl (object, 1, ct, cv);
            if (ct > tn + g)
                recentre (1, tn, g);
        }
    }
    else if (c == n - 1 && n > 1)
    {
        readPoint (object, c - 1, tp, ignored);
        const double g = (t - tp) / 2.0;
        setOwn (g);
        if (c == 1)
        {
            readFirstControl (object, 0, ct, cv);
            record->setFirstControlPoint (object, client, dataOnset, 0, tp + g, cv);
        }
        else
        {
            readSecondControl (object, c - 1, st, sv);
            if (st < tp - g)
                recentre (c - 1, tp, g);
        }
    }
}

void SplineEditor::addToLocation (int x, int y, bool keepSelection)
{
    if (! keepSelection)
        editorDeselectAll();

    const juce::Point<int> at (x, y);
    const double t = timeAtPixel (at), v = valueAtPixel (at);
    int c = -1;
    {
        // The lock covers the insertion and all that addedAt derives from the new index, so c
        // cannot go stale in between. It ends with this block, before the change notice and the
        // report are sent.
        const ScopedRecordLock lock (*this, object);
        c = splineInterface->addPoint (object, client, dataOnset, t, v);
        if (c >= 0)
            addedAt (c, t, v, keepSelection);
    }
    if (c < 0)
    {
        // Nothing was added: nothing to move and nothing to report.
        container->refresh();
        return;
    }

    move.axisLock = false;
    objectChanged (VopaTypes::change_other);

    std::vector<EditorAtom> report { EditorAtom::fromText ("add"), EditorAtom::fromFloat (t), EditorAtom::fromFloat (v) };
    sendReport (report);
    container->refresh();
}

void SplineEditor::addedAt (int c, double t, double v, bool keepSelection)
{
    // Both controls start on the point itself, which is their final place when there is no
    // neighbour; placeAddedControls then spreads them.
    splineInterface->setFirstControlPoint (object, client, dataOnset, c, t, v);
    splineInterface->setSecondControlPoint (object, client, dataOnset, c, t, v);
    placeAddedControls (c, t, v);

    if (keepSelection)
        selectInsertedPoint (c);
    else if (! isSelected (c))
    {
        selection.addUsingDefaultSort (c);
    }
    updateSelectionRect();

    // True only when the new point is the last, the one case where adding can lengthen the object.
    // It comes before beginPointMove, which measures its limits in pixels and would hold outdated
    // ones if the zoom changed afterwards.
    if (pointCount (object) == c + 1)
        updateLengthAndZoomToKeepDomain();

    // A drag that follows moves the new point.
    beginPointMove (c);
}

//==================================================================================================
// Grabbing and the range drag.

void SplineEditor::startDragging (int x, int y, int, int, bool shift, bool alt)
{
    move.axisLock = shift && alt;
    {
        const ScopedRecordLock lock (*this, object);
        double t = 0.0, v = 0.0;
        // A control point wins over a point under the same pixel, and a first control over a
        // second. Each later search is skipped once an earlier one has hit, so at most one of the
        // three results is not negative.
        const int first = splineGetFirstControlPointAt (x, y, nullptr, nullptr);
        const int second = first < 0 ? splineGetSecondControlPointAt (x, y, nullptr, nullptr) : -1;
        const int point = first < 0 && second < 0 ? splineGetPointAt (x, y, &t, &v) : -1;

        if (first >= 0 || second >= 0)
        {
            editorDeselectAll();
            controlPointOwner = first >= 0 ? first : second;
            movingFirstControl = first >= 0;
            movingSecondControl = first < 0;
            gesture.movingSelection = true;
        }
        else if (point >= 0)
        {
            if (shift)
            {
                // Shift on a selected point takes it out of the selection and starts no move; on
                // any other point it extends the selection.
                if (isSelected (point))
                {
                    selection.removeAllInstancesOf (point);
                    updateSelectionRect();
                }
                else
                {
                    // Every point between the selection and the pressed one joins it.
                    selection.addUsingDefaultSort (point);
                    // splineSelectInRange reads selectionStart and selectionEnd, so the range has
                    // to take in the pressed point first. With point 2 selected and 5 pressed, the
                    // result is 2, 3, 4 and 5.
                    updateSelectionRect();
                    beginPointMove (point);
                    splineSelectInRange (selectionStart, selectionEnd);
                }
            }
            else
            {
                // Pressing a point that is already selected keeps the whole selection, so that
                // several points can be dragged by one of them.
                if (! isSelected (point))
                {
                    editorDeselectAll();
                    selection.addUsingDefaultSort (point);
                    updateSelectionRect();
                }
                beginPointMove (point);
                pasteCursor = t;
            }
        }
        else
        {
            pressSelectedRange (x, y, shift);
        }
    }
    setterRefresh (false);
}

//==================================================================================================
// Moving.

void SplineEditor::dragSelection (int, int, int dx, int dy, bool shift, bool alt)
{
    // Only the pending deltas change during a drag of a control point; paint previews them, and
    // endMovingSelection writes the data.
    if (isControlGrabbed())
    {
        if (isLocked())
            splineClipMovingControlDeltaXY (dx, dy);
        else
        {
            move.pendingDeltaX = dx;
            move.pendingDeltaY = dy;
        }
        return;
    }
    move.drag (*this, dx, dy, shift && alt);
}

void SplineEditor::splineClipMovingDeltaXY (int dx, int dy)
{
    move.clip (*this, dx, dy);
}

void SplineEditor::splineClipMovingControlDeltaXY (int dx, int dy)
{
    // Along the domain axis, in either orientation: a first control point stays between its point
    // and the next one, a second control point between the previous point and its own.
    const ScopedRecordLock lock (*this, object);
    const int k = controlPointOwner;
    const int count = pointCount (object);
    auto along = axisDelta (dx, dy);
    if (k >= 0 && k < count)
    {
        const bool first = movingFirstControl;
        double t = 0.0, v = 0.0, ct = 0.0, cv = 0.0;
        readPoint (object, k, t, v);
        const int own = domainPixel (t);
        readControl (object, grabbedControl(), k, ct, cv);
        const int c = domainPixel (ct);

        // The side without a neighbour stays open. For a first control at pixel 120, with its
        // point at 100 and the next at 160, a drag of 70 would reach 190 and is cut to 40. The
        // extreme integers can never be passed, so the subtractions below are not made with them.
        // The value axis is not limited here.
        int low = first ? own : std::numeric_limits<int>::min();
        int high = first ? std::numeric_limits<int>::max() : own;
        const int neighbour = first ? k + 1 : k - 1;
        if (neighbour >= 0 && neighbour < count)
        {
            readPoint (object, neighbour, t, v);
            (first ? high : low) = domainPixel (t);
        }
        if (c + along.x < low)
            along.x = low - c;
        else if (c + along.x > high)
            along.x = high - c;
    }
    const auto screen = screenDelta (along.x, along.y);
    move.pendingDeltaX = screen.x;
    move.pendingDeltaY = screen.y;
}

void SplineEditor::endMovingSelection()
{
    // Without a movement nothing is written or reported. A control point that was only clicked
    // then also stays grabbed, and a delete key pressed afterwards still finds its owner.
    if (move.pendingDeltaX != 0 || move.pendingDeltaY != 0)
    {
        if (isControlGrabbed())
        {
            {
                const ScopedRecordLock lock (*this, object);
                splineMoveSelectedControlPoint (move.pendingDeltaX, move.pendingDeltaY);
            }
            movingFirstControl = movingSecondControl = false;
            controlPointOwner = -1;
        }
        else
        {
            {
                const ScopedRecordLock lock (*this, object);
                splineMoveSelection (move.pendingDeltaX, move.pendingDeltaY);
            }
            // Only a move of the last point can change where the object ends. This follows the
            // write, since the new time has to be in the record.
            if (isSelected (pointCount (object) - 1))
                updateLengthAndZoomToKeepDomain();
            updateSelectionRect();
        }
        setterRefresh (false);
    }

    gesture.movingSelection = false;
    movingPointIndex = -1;
    move.reset (valueExtent(), domainExtent());
    move.finish();
}

void SplineEditor::splineMoveSelection (int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;

    // Converted once, so each point moves by the same amount in data units and the spacing within
    // the selection is kept.
    const auto distance = dataDistance (dx, dy);
    const int count = pointCount (object);
    const bool cubicLocked = mode == modeCubicLocked;
    std::vector<EditorAtom> report;
    report.reserve (maxReportAtoms);
    report.push_back (EditorAtom::fromText ("set"));

    // Moving later, the last point goes first, so that none passes one not yet moved.
    const bool forward = axisDelta (dx, dy).x >= 0;
    for (int k = 0; k < selection.size(); ++k)
    {
        // The order protects the points only while the selection is sorted. With 3 and 4 selected,
        // a later move writes 4 first; writing 3 first could carry it past the old place of 4.
        const int index = selection.getUnchecked (forward ? selection.size() - 1 - k : k);
        if (index < 0 || index >= count)
            continue;

        double newT = 0.0, newV = 0.0;
        readPoint (object, index, newT, newV);
        newT += distance.x;
        newV += distance.y;
        splineInterface->setPoint (object, client, dataOnset, index, newT, newV);

        if (cubicLocked)
            for (const auto which : { Control::first, Control::second })
                moveControl (which, index, distance);

        // Each point takes three atoms and is reported whole or not at all. With a limit of 10,
        // the word and three points fill the report; a fourth point is still moved but not listed.
        if ((int) report.size() <= maxReportAtoms - 3)
        {
            report.push_back (EditorAtom::fromInteger (index));
            report.push_back (EditorAtom::fromFloat (newT));
            report.push_back (EditorAtom::fromFloat (newV));
        }
    }
    sendReport (report);
}

void SplineEditor::splineMoveSelectedControlPoint (int dx, int dy)
{
    const int k = controlPointOwner;
    if ((dx == 0 && dy == 0) || k < 0 || k >= pointCount (object))
        return;

    const auto grabbed = grabbedControl();
    const auto moved = moveControl (grabbed, k, dataDistance (dx, dy));

    // The other control point mirrors the moved one through the point.
    if (mode == modeCubicLocked)
    {
        // The point itself does not move, so it is the centre of the mirror. With the point at
        // (10, 1) and the moved control at (12, 3), the other goes to (8, -1).
        double t = 0.0, v = 0.0;
        readPoint (object, k, t, v);
        writeControl (grabbed == Control::first ? Control::second : Control::first, k, 2.0 * t - moved.x,
                      2.0 * v - moved.y);
    }
    setterRefresh (false);
}

//==================================================================================================
// Deleting.

void SplineEditor::deleteViewSelection()
{
    if (controlPointOwner < 0)
    {
        FunctionEditor::deleteViewSelection();
        return;
    }

    // A grabbed control point goes with its point.
    std::vector<EditorAtom> report { EditorAtom::fromText ("delete") };
    {
        const ScopedRecordLock lock (*this, object);
        // An owner past the end of the object removes nothing, and the report then carries no
        // index. The index has to be reported before the owner is cleared below.
        if (controlPointOwner < pointCount (object))
        {
            removePoint (controlPointOwner);
            report.push_back (EditorAtom::fromInteger (controlPointOwner));
        }
        controlPointOwner = -1;
        movingFirstControl = movingSecondControl = false;
    }
    // The view's own edit leaves the selection as it was, not to be checked as a change from outside.
    recordSelectedTimes();
    objectChanged (VopaTypes::change_other);
    container->refresh();
    sendReport (report);
}

//==================================================================================================
// Keys.

void SplineEditor::getSelectionValuePixels (double* largest, double* smallest)
{
    splineGetMinMaxValuePixInSelection (largest, smallest);
}

void SplineEditor::moveSelectionBy (int dx, int dy)
{
    splineMoveSelection (dx, dy);
}

bool SplineEditor::arrowKeyPressed (int code, bool command, bool shift)
{
    const bool left = code == juce::KeyPress::leftKey, right = code == juce::KeyPress::rightKey;
    const bool up = code == juce::KeyPress::upKey;
    // The key counts as handled even when there is nothing to act on.
    if (selection.isEmpty())
        return true;

    if (command)
    {
        const int stepSize = shift ? 5 : 1;
        // The steps are in screen pixels, where y grows downward, so up is negative. Down is what
        // remains when neither up nor a sideways key was pressed: with shift, up gives (0, -5) and
        // down (0, 5).
        const int dx = left ? -stepSize : (right ? stepSize : 0);
        const int dy = up ? -stepSize : (dx == 0 ? stepSize : 0);
        // Along the domain axis nothing holds it.
        stepSelectionWithKey (dx, dy);
    }
    else if (left || right)
    {
        // The point a plain arrow selects stays among the points, however the object changed.
        const int count = pointCount (object);
        if (left)
        {
            // Taken before editorDeselectAll empties the selection. From point 3 a plain left
            // arrow selects 2, and from point 0 it stays on 0; with shift, a selection of 3 to 5
            // grows to 2 to 5.
            const int first = selection.getFirst();
            if (! shift)
            {
                editorDeselectAll();
                if (count > 0)
                    selection.add (juce::jlimit (0, count - 1, first - 1));
            }
            else if (first >= 1 && ! isSelected (first - 1))
            {
                selection.addUsingDefaultSort (first - 1);
            }
        }
        else
        {
            // The limit also brings back an index the object no longer has: a last index of 9 in
            // an object of five points selects point 4.
            const int last = selection.getLast();
            if (! shift)
            {
                editorDeselectAll();
                if (count > 0)
                    selection.add (juce::jlimit (0, count - 1, last + 1));
            }
            else if (last < count - 1 && ! isSelected (last + 1))
            {
                selection.addUsingDefaultSort (last + 1);
            }
        }
        updateSelectionRect();
    }
    setterRefresh (false);
    return true;
}

bool SplineEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        // A grabbed control point is enough on its own, since grabbing it emptied the selection;
        // deleteViewSelection then removes the point that owns it.
        if (! selection.isEmpty() || controlPointOwner != -1)
            deleteViewSelection();
        return true;
    }

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::downKey)
        return arrowKeyPressed (code, command, shift);

    return pointClipboardKeyPressed (code, command, shift, alt);
}
