// BpfEditor: the point selection and the time-range selection, the hit test, adding, moving and
// deleting points with the mouse, and the edit reports.
#include "editors/bpf/BpfEditor.h"

#include "framework/PointSelection.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace BreakPoint;

//==================================================================================================
// Hit test.

int BpfEditor::valuePixelOrMiddle (double v)
{
    // Drawing, hit test and moving all place a value that is not finite at the middle through this
    // function, so such a point can be pressed where it is seen.
    return isFinite (v) ? valuePixel (v) : middlePixel();
}

int BpfEditor::middlePixel()
{
    return valueExtent() / 2;
}

// Returns the index of the point under the pixel, or -1, in which case time and value are left
// alone; either pointer may be null. The record is read without locking here, so the caller holds
// the lock, as clickOnData and startDragging do.
int BpfEditor::bpfGetPointAt (int x, int y, double* time, double* value)
{
    const auto along = axisDelta (x, y);
    const int a = along.x, b = along.y;
    const int count = pointCount (object);
    const int zero = valuePixel (0.0);
    const int tolerance = denseDrawing ? 1 : 4;

    // The span of a bar or block along the value axis, from the zero line to the point.
    auto valueSpanHolds = [&] (double v, int margin)
    {
        // With the zero line at 100, a point at 60 and a margin of 2, low is 60 and length 40, so
        // pixels 58 to 101 count as hits. Taking the minimum and the absolute distance makes bars
        // on either side of the zero line work alike.
        const int q = valuePixelOrMiddle (v);
        const int low = juce::jmin (zero, q);
        const int length = std::abs (q - zero);
        return low - margin <= b && b < low - margin + (int) (length + 2.0 * margin);
    };

    int found = -1;
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    if (count > 0)
        readPoint (object, 0, t, v);
    for (int i = 0; i < count; ++i)
    {
        const bool hasNext = i + 1 < count;
        if (hasNext)
            readPoint (object, i + 1, nextT, nextV);

        const int p = domainPixel (t);
        bool hit = false;
        // A bar is hit across five pixels: for p = 50, those from 48 to 52.
        if (shape == shapePeaks)
            hit = p - 2 <= a && a < p + 3 && valueSpanHolds (v, 2);
        else if (shape == shapeSteps)
            hit = p <= a && a < (hasNext ? domainPixel (nextT) : domainExtent()) && valueSpanHolds (v, 0);
        else
            hit = std::abs (a - p) <= tolerance && std::abs (b - valuePixelOrMiddle (v)) <= tolerance;

        // There is no break: of several points under the pixel the last wins, which is also the
        // one drawn latest.
        if (hit)
        {
            found = i;
            if (time != nullptr)
                *time = t;
            if (value != nullptr)
                *value = v;
        }
        t = nextT;
        v = nextV;
    }
    return found;
}

bool BpfEditor::clickOnData (int x, int y)
{
    const ScopedRecordLock lock (*this, object);
    return bpfGetPointAt (x, y, nullptr, nullptr) >= 0;
}

//==================================================================================================
// Selection.

bool BpfEditor::bpfIsSelected (int index)
{
    // Ascending: a binary search finds what a linear one would.
    return PointSelection::contains (selection, index);
}

bool BpfEditor::bpfIsSelectionEmpty()
{
    return selection.isEmpty();
}

void BpfEditor::bpfSelectPoint (int index)
{
    // Selecting twice must not store the index twice, since bpfDeselectPoint removes a single
    // entry. The sorted insert keeps the order that the binary search in bpfIsSelected relies on.
    if (bpfIsSelected (index))
        return;
    selection.addUsingDefaultSort (index);
    updateSelectionRect();
}

void BpfEditor::bpfDeselectPoint (int index)
{
    selection.removeFirstMatchingValue (index);
    updateSelectionRect();
}

void BpfEditor::bpfSelectPointAndUpdateSelection (int index)
{
    // A new point shifts the indices of those after it. With 3 and 5 selected, an insert at 3
    // makes the old points 4 and 6, while bpfSelectPoint (3) would find 3 already listed and do
    // nothing.
    selectInsertedPoint (index);
    updateSelectionRect();
}

void BpfEditor::bpfSelectInRange (double start, double end)
{
    const int count = pointCount (object);
    if (count <= 0)
        return;

    // The range replaces the selection instead of adding to it. Going through the points in index
    // order keeps the array ascending with a plain add.
    selection.clearQuick();
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    readPoint (object, 0, t, v);
    for (int i = 0; i < count; ++i)
    {
        if (i + 1 < count)
            readPoint (object, i + 1, nextT, nextV);
        const bool inRange = start <= t && t <= end;
        // A step holds its value until the next point: the one under the range's start counts.
        const bool stepHoldsStart = shape == shapeSteps && i + 1 < count && t < start && start <= nextT;
        if (inRange || stepHoldsStart)
            selection.add (i);
        t = nextT;
        v = nextV;
    }
}

void BpfEditor::selectPointsInTimeRange()
{
    bpfSelectInRange (selectionStart, selectionEnd);
}

//==================================================================================================
// Mouse.

void BpfEditor::startDragging (int x, int y, int, int, bool shift, bool alt)
{
    move.axisLock = shift && alt;
    {
        // The hit test, the selection and the limits of the move have to refer to the same state
        // of the record, so one lock spans them all. It is released before the refresh.
        const ScopedRecordLock lock (*this, object);
        double t = 0.0, v = 0.0;
        const int hit = bpfGetPointAt (x, y, &t, &v);
        if (hit >= 0)
        {
            if (shift)
            {
                if (bpfIsSelected (hit))
                {
                    // Taking a point out of the selection starts no move, so a drag after this
                    // press does not carry the remaining points along.
                    bpfDeselectPoint (hit);
                }
                else
                {
                    // Every point between the selection and the pressed one joins it.
                    bpfSelectPoint (hit);
                    bpfSetMovingSelection (true, hit);
                    bpfSelectInRange (selectionStart, selectionEnd);
                }
            }
            else
            {
                // Pressing a point that is already selected keeps the others, which lets a whole
                // group be dragged by one of its members; an unselected point replaces the group.
                if (! bpfIsSelected (hit))
                    editorDeselectAll();
                bpfSelectPoint (hit);
                bpfSetMovingSelection (true, hit);
                pasteCursor = t;
            }
        }
        else
        {
            pressSelectedRange (x, y, shift);
        }
    }
    parentChainRefresh (false);
}

void BpfEditor::bpfSetMovingSelection (bool moving, int index)
{
    gesture.movingSelection = moving;
    if (moving)
    {
        movingPointIndex = index;
        double maxPix = 0.0, minPix = 0.0, after = 0.0, before = 0.0;
        // The limits are measured once, at the start of the move, and read the record, so moving =
        // true needs the caller's lock. Ending a move reads no points. Note the order: the helper
        // fills max before min, while begin takes min first.
        bpfGetMinMaxValuePixInSelection (&maxPix, &minPix);
        bpfSelectionGetMinXDistance (&after, &before);
        move.begin (minPix, maxPix, after, before);
    }
    else
    {
        movingPointIndex = -1;
        move.reset (valueExtent(), domainExtent());
    }
}

void BpfEditor::bpfGetMinMaxValuePixInSelection (double* max, double* min)
{
    PointSelection::valuePixelSpan (selection, pointCount (object), valueExtent(), [this] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, i, t, v);
        return valuePixelOrMiddle (v);
    }, max, min);
}

void BpfEditor::bpfSelectionGetMinXDistance (double* roomAfter, double* roomBefore)
{
    PointSelection::domainRoom (selection, pointCount (object), domainExtent(), [this] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, i, t, v);
        return domainPixel (t);
    }, roomAfter, roomBefore);
}

void BpfEditor::bpfClipMovingDeltaXY (int dx, int dy)
{
    move.clip (*this, dx, dy);
}

void BpfEditor::dragSelection (int, int, int dx, int dy, bool shift, bool alt)
{
    // Only the pending move changes here; no point is written before the release.
    move.drag (*this, dx, dy, shift && alt);
    refreshOutermost();
}

void BpfEditor::endMovingSelection()
{
    // A press without any movement must neither write the points nor send a "set" report.
    if (move.pendingDeltaX != 0 || move.pendingDeltaY != 0)
    {
        {
            const ScopedRecordLock lock (*this, object);
            bpfMoveSelection (move.pendingDeltaX, move.pendingDeltaY);
        }
        // If the function's last point moved, its length may have changed, so length and zoom are
        // brought up to date.
        if (bpfIsSelected (pointCount (object) - 1))
            updateLengthAndZoomToKeepDomain();
        updateSelectionRect();
        parentChainRefresh (false);
    }
    // Comes after the move has been applied, because it resets the state that holds the pending
    // deltas.
    bpfSetMovingSelection (false, -1);
    move.finish();
}

double BpfEditor::findSelectionConstrainedTimeBounds (double& low, double& high)
{
    if (selection.isEmpty())
    {
        low = high = 0.0;
        return 0.0;
    }

    // With no point before the selection it may go as far back as times go.
    const int count = pointCount (object);
    // The ascending order makes the first and last entries the outermost points, so their outer
    // neighbours bound the move. With times 0, 10, 20, 30 and the points at 10 and 20 selected,
    // low is 0, high is 30 and the result is 30.
    const int first = selection.getFirst(), last = selection.getLast();
    double v = 0.0;
    // The negated max is the lowest double; min() would be the smallest positive one and would
    // keep times from going below zero.
    low = -std::numeric_limits<double>::max();
    high = std::numeric_limits<double>::max();
    if (first > 0 && first - 1 < count)
        readPoint (object, first - 1, low, v);
    if (last + 1 < count)
        readPoint (object, last + 1, high, v);
    return high - low;
}

void BpfEditor::movedCoordinates (double time, double value, int domainDelta, int valueDelta, double low,
                                  double high, double& newTime, double& newValue)
{
    // Each coordinate moves by the pointer's distance along its axis, so one that did not move keeps
    // its value. A time that is not finite has no place to move from; a value that is not finite moves
    // only when the move has a value part, from the middle, where it is drawn.
    newTime = time;
    if (isFinite (time) && domainDelta != 0)
    {
        // With a time of 10, a distance of 4 and high at 12, the result is 12: the point stops at
        // its neighbour's time and the order of the points holds.
        newTime = time + domainDistance (domainDelta);
        if (newTime < low)
            newTime = low;
        if (newTime > high)
            newTime = high;
    }
    newValue = value;
    if (valueDelta != 0)
        newValue = isFinite (value) ? value + valueDistance (valueDelta) : valueAt (valuePixelOrMiddle (value) + valueDelta);
}

void BpfEditor::bpfMoveSelection (int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;

    double low = 0.0, high = 0.0;
    findSelectionConstrainedTimeBounds (low, high);
    const auto along = axisDelta (dx, dy);
    const int count = pointCount (object);

    std::vector<EditorAtom> report;
    report.reserve (maxReportAtoms);
    report.push_back (EditorAtom::fromText ("set"));

    // Moving later, the last point goes first, so that none passes one not yet moved.
    const bool forward = along.x >= 0;
    for (int k = 0; k < selection.size(); ++k)
    {
        // For a selection of 2, 3 and 5 moving later, the order is 5, 3, 2; moving earlier it is
        // 2, 3, 5.
        const int index = selection.getUnchecked (forward ? selection.size() - 1 - k : k);
        if (index < 0 || index >= count)
            continue;
        double t = 0.0, v = 0.0, newT = 0.0, newV = 0.0;
        readPoint (object, index, t, v);
        movedCoordinates (t, v, along.x, along.y, low, high, newT, newV);
        bpfInterface->setPoint (object, client, dataOnset, index, newT, newV);
        // The report takes whole triples of index, time and value or nothing. Points beyond its
        // limit are still moved, only not listed.
        if ((int) report.size() + 3 <= maxReportAtoms)
        {
            report.push_back (EditorAtom::fromInteger (index));
            report.push_back (EditorAtom::fromFloat (newT));
            report.push_back (EditorAtom::fromFloat (newV));
        }
    }
    sendReport (report);
}

void BpfEditor::addToLocation (int x, int y, bool keepSelection)
{
    if (! keepSelection)
        editorDeselectAll();

    const auto along = axisDelta (x, y);
    const double t = domainAt (along.x), v = valueAt (along.y);
    {
        const ScopedRecordLock lock (*this, object);
        const int index = bpfInterface->addPoint (object, client, dataOnset, t, v);
        // A negative index means that no point was added, so there is nothing to select and the
        // length stays as it is.
        if (index >= 0)
        {
            if (keepSelection)
                bpfSelectPointAndUpdateSelection (index);
            else
                bpfSelectPoint (index);
            // A new last point may extend the function, so only then are length and zoom updated.
            if (index == pointCount (object) - 1)
                updateLengthAndZoomToKeepDomain();
        }
        // A drag that follows moves the new point.
        bpfSetMovingSelection (true, index);
    }
    move.axisLock = false;

    objectChanged (VopaTypes::change_other);
    std::vector<EditorAtom> report { EditorAtom::fromText ("add"), EditorAtom::fromFloat (t), EditorAtom::fromFloat (v) };
    sendReport (report);
    container->refresh();
}
