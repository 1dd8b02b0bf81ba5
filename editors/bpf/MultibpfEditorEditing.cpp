// MultibpfEditor: which band the pointer is over, the hit test of points, the selection of points and
// of a time range, adding and moving points within their band, the reports of these edits, and the
// previews and readouts of a move.
#include "editors/bpf/MultibpfEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/MovedPointsPreview.h"
#include "framework/PointMarkers.h"
#include "framework/PointSelection.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>

using namespace BreakPoint;

namespace
{
/** A "set" report holds a triple while it has no more atoms than this before it: 340 triples. */
constexpr int setReportRoom = 1021;
} // namespace

//==================================================================================================
// Bands and the hit test.

int MultibpfEditor::getFunctionAtPoint (int x, int y)
{
    if (functionLayout != juxtaposed)
        return -1;
    const bool vertical = isVerticalOrientation();
    const int count = getFunctionCount();
    const int n = shown.size (count);
    const int extent = vertical ? getWidth() : getHeight();
    if (n < 1 || extent < 1)
        return -1;

    // In single precision, as the bands were laid out when editing began.
    const float band = (float) extent / (float) n;
    int p = (int) (vertical ? (float) n - (float) x / band : (float) y / band);
    if (p >= n)
        p = n - 1;
    if (shown.all)
        return p >= 0 ? p : -1;
    return p >= 0 && p < shown.indexes.size() ? shown.indexes.getUnchecked (p) : 0;
}

int MultibpfEditor::multibpfGetPointAt (void* target, int function, int x, int y, int* hitFunction, double* time,
                                       double* value)
{
    const auto along = axisDelta (x, y);
    const int a = along.x, b = along.y;
    const int n = pointCountOf (target);
    const int count = functionCountOf (target);
    const int tolerance = denseDrawing ? 1 : 4;

    // The first point of one function whose zone holds the pointer.
    auto test = [&] (const Band& band) -> int
    {
        const int zero = band.pixel (0.0);
        double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
        if (n > 0)
            readPoint (target, band.function, 0, t, v);
        for (int i = 0; i < n; ++i)
        {
            const bool hasNext = i + 1 < n;
            if (hasNext)
                readPoint (target, band.function, i + 1, nextT, nextV);
            if (isFinite (t))
            {
                const int p = domainPixel (t);
                const int q = isFinite (v) ? band.pixel (v) : band.middle();
                const int low = juce::jmin (zero, q), high = juce::jmax (zero, q);
                bool hit = false;
                if (shape == shapePeaks)
                    hit = p - 2 <= a && a <= p + 2 && low - 2 <= b && b < high + 2;
                else if (shape == shapeSteps)
                    hit = p <= a && a < (hasNext ? domainPixel (nextT) : domainExtent()) && low <= b && b < high;
                else
                    hit = std::abs (a - p) <= tolerance && std::abs (b - q) <= tolerance;
                if (hit)
                {
                    if (time != nullptr)
                        *time = t;
                    if (value != nullptr)
                        *value = v;
                    return i;
                }
            }
            t = nextT;
            v = nextV;
        }
        return -1;
    };

    if (functionLayout == juxtaposed && function >= 0)
        return function < count ? test (getBpfBounds (function)) : -1;

    // Every shown function, each against the band and scale it is drawn with.
    for (int k = 0; k < shown.size (count); ++k)
    {
        const int f = shown.channelAt (k, count);
        const int index = test (getBpfBounds (f));
        if (index >= 0)
        {
            if (hitFunction != nullptr)
                *hitFunction = f;
            return index;
        }
    }
    return -1;
}

bool MultibpfEditor::clickOnData (int x, int y)
{
    const ScopedRecordLock lock (*this, object);
    int hit = -1;
    return isForemostValid() && multibpfGetPointAt (object, viewForemost, x, y, &hit, nullptr, nullptr) >= 0;
}

//==================================================================================================
// Selection.

bool MultibpfEditor::bpfIsSelected (int index)
{
    return PointSelection::contains (selection, index);
}

void MultibpfEditor::updateSelectionRect()
{
    if (isForemostValid())
        BreakPointEditor::updateSelectionRect();
    else
        selectionStart = selectionEnd = 0.0;
}

void MultibpfEditor::bpfSelectInRange (int function, double start, double end)
{
    const int n = getPointCount();
    if (n <= 0)
        return;
    selection.clearQuick();
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    readPoint (object, function, 0, t, v);
    for (int i = 0; i < n; ++i)
    {
        const bool hasNext = i + 1 < n;
        if (hasNext)
            readPoint (object, function, i + 1, nextT, nextV);
        // A step holds its value until the next point: the one under the range's start counts.
        const bool stepHoldsStart = shape == shapeSteps && hasNext && t < start && start <= nextT;
        if ((start <= t && t <= end) || stepHoldsStart)
            selection.add (i);
        t = nextT;
        v = nextV;
    }
}

void MultibpfEditor::selectPointsInTimeRange()
{
    bpfSelectInRange (viewForemost, selectionStart, selectionEnd);
}

//==================================================================================================
// Pressing and dragging.

void MultibpfEditor::startDragging (int x, int y, int, int, bool shift, bool alt)
{
    const int under = getFunctionAtPoint (x, y);
    if (under >= 0)
        setViewForemost (under);
    move.axisLock = shift && alt;

    {
        const ScopedRecordLock lock (*this, object);
        int hitFunction = -1;
        double t = 0.0, v = 0.0;
        const int index = isForemostValid() ? multibpfGetPointAt (object, viewForemost, x, y, &hitFunction, &t, &v) : -1;
        if (hitFunction >= 0)
            viewForemost = hitFunction;

        auto beginMove = [&]
        {
            gesture.movingSelection = true;
            movingPointIndex = index;
            float max = 0.0f, min = 0.0f, after = 0.0f, before = 0.0f;
            bpfGetMinMaxValuePixInSelection (&max, &min);
            bpfSelectionGetMinXDistance (&after, &before);
            move.begin (min, max, after, before, getBpfBounds (viewForemost).size);
        };

        if (index >= 0 && bpfIsSelected (index))
        {
            if (shift)
                selection.removeFirstMatchingValue (index);
            updateSelectionRect();
            if (! shift)
            {
                beginMove();
                pasteCursor = t;
            }
        }
        else if (index >= 0)
        {
            if (! shift)
                editorDeselectAll();
            selection.addUsingDefaultSort (index);
            updateSelectionRect();
            beginMove();
            if (shift)
                bpfSelectInRange (viewForemost, selectionStart, selectionEnd);
            else
                pasteCursor = t;
        }
        else
        {
            pressSelectedRange (x, y, shift);
        }
    }
    setterRefresh (false);
}

void MultibpfEditor::refreshSelection()
{
    setterRefresh (false);
}

//==================================================================================================
// Moving the selected points.

void MultibpfEditor::bpfGetMinMaxValuePixInSelection (float* max, float* min)
{
    // Offsets inside the foremost function's band, from 0 up and from its size down.
    const auto band = getBpfBounds (viewForemost);
    double largest = 0.0, smallest = 0.0;
    PointSelection::valuePixelSpan (selection, getPointCount(), band.size, [&] (int index)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, viewForemost, index, t, v);
        return (isFinite (v) ? band.pixel (v) : band.middle()) - band.start;
    }, &largest, &smallest);
    *max = (float) largest;
    *min = (float) smallest;
}

void MultibpfEditor::bpfSelectionGetMinXDistance (float* forward, float* backward)
{
    double after = 0.0, before = 0.0;
    PointSelection::domainRoom (selection, getPointCount(), domainExtent(), [&] (int index)
    {
        double t = 0.0, v = 0.0;
        readPoint (object, viewForemost, index, t, v);
        return domainPixel (t);
    }, &after, &before);
    *forward = (float) after;
    *backward = (float) before;
}

void MultibpfEditor::bpfClipMovingDeltaXY (int dx, int dy)
{
    move.clip (*this, dx, dy);
}

void MultibpfEditor::dragSelection (int, int, int dx, int dy, bool shift, bool alt)
{
    move.drag (*this, dx, dy, shift && alt);
    container->refresh();
}

void MultibpfEditor::endMovingSelection()
{
    const bool moved = move.pendingDeltaX != 0 || move.pendingDeltaY != 0;
    if (moved && isForemostValid())
    {
        std::vector<EditorAtom> report;
        {
            const ScopedRecordLock lock (*this, object);
            report = bpfMoveSelection (viewForemost, move.pendingDeltaX, move.pendingDeltaY);
        }
        sendReport (report, 2);
    }
    gesture.movingSelection = false;
    movingPointIndex = -1;
    move.reset (valueExtent(), domainExtent());
    move.finish();
    // Only a move changes the length: a press alone leaves the zoom as it is.
    if (moved && bpfIsSelected (getPointCount() - 1))
        updateLengthAndZoomToKeepDomain();
    updateSelectionRect();
    setterRefresh (false);
}

void MultibpfEditor::movedCoordinates (const Band& band, double time, double value, int domainDelta, int valueDelta,
                                       double& newTime, double& newValue)
{
    // Each coordinate moves by the pointer's distance along its axis, so one that did not move keeps
    // its value. A time that is not finite has no place to move from; a value that is not finite moves
    // only when the move has a value part, from the middle, where it is drawn.
    newTime = isFinite (time) && domainDelta != 0 ? time + domainDistance (domainDelta) : time;
    newValue = value;
    if (valueDelta != 0)
        newValue = isFinite (value) ? value + band.distance (valueDelta) : band.valueAt (band.middle() + valueDelta);
}

std::vector<EditorAtom> MultibpfEditor::bpfMoveSelection (int function, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return {};

    // The function's own band: in the superposed layout too, the points move as far as they are seen
    // to move.
    const auto band = getBpfBounds (function);
    const auto along = axisDelta (dx, dy);
    const int n = getPointCount();
    std::vector<EditorAtom> report { EditorAtom::fromText ("set"), EditorAtom::fromInteger (function) };

    // Moving later, the last point goes first, so that none passes one not yet moved.
    const bool forward = along.x >= 0;
    std::vector<int> written;
    for (int k = 0; k < selection.size(); ++k)
    {
        const int index = selection.getUnchecked (forward ? selection.size() - 1 - k : k);
        if (index < 0 || index >= n)
            continue;
        double t = 0.0, v = 0.0, newT = 0.0, newV = 0.0;
        readPoint (object, function, index, t, v);
        movedCoordinates (band, t, v, along.x, along.y, newT, newV);
        multibpfInterface->setPoint (object, client, function, index, newT, newV);
        written.push_back (index);
        if ((int) report.size() <= setReportRoom)
        {
            report.push_back (EditorAtom::fromInteger (index));
            report.push_back (EditorAtom::fromFloat (newT));
            report.push_back (EditorAtom::fromFloat (newV));
        }
    }
    refillKeptData (function, std::move (written));
    return report;
}

void MultibpfEditor::updateLengthAndZoomToKeepDomain()
{
    if (isForemostValid())
        BreakPointEditor::updateLengthAndZoomToKeepDomain();
}

//==================================================================================================
// Adding.

void MultibpfEditor::addToLocation (int x, int y, bool shift)
{
    const int under = getFunctionAtPoint (x, y);
    if (under >= 0)
        setViewForemost (under);
    if (! isForemostValid())
        return;

    const auto band = getBpfBounds (viewForemost);
    if (! shift)
        editorDeselectAll();

    const auto along = axisDelta (x, y);
    const double t = domainAt (along.x), v = band.valueAt (along.y);
    int index = -1;
    {
        const ScopedRecordLock lock (*this, object);
        index = multibpfInterface->addPoint (object, client, viewForemost, t, v);
        if (index >= 0)
        {
            // The points from the new one on moved up by one: the kept selection follows them.
            if (shift)
                selectInsertedPoint (index);
            else
                selection.addUsingDefaultSort (index);
            updateSelectionRect();
            if (index == getPointCount() - 1)
                updateLengthAndZoomToKeepDomain();
        }
    }

    // An add that added nothing is not reported.
    if (index >= 0)
    {
        std::vector<EditorAtom> report { EditorAtom::fromText ("add"), EditorAtom::fromInteger (viewForemost),
                                         EditorAtom::fromFloat (t), EditorAtom::fromFloat (v) };
        sendReport (report);
    }
    objectChanged (VopaTypes::change_other);
    // A press at the same place: without shift it grabs the new point, so that the drag moves it.
    startDragging (x, y, 0, 0, shift, false);
    container->refresh();
}

//==================================================================================================
// The previews of a move and the readouts. The domain part of the move shifts the marks of every
// function, the value part only those of the foremost one.

void MultibpfEditor::drawBpfViewSelection (juce::Graphics& g, void* target, bool points)
{
    const int count = functionCountOf (target), n = pointCountOf (target);
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    for (int f = 0; f < count; ++f)
    {
        const auto band = getBpfBounds (f);
        if (band.position < 0)
            continue;
        const MovedPointsPreview::ValueAxis axis { [&band] (double v) { return band.pixel (v); }, band.middle() };
        MovedPointsPreview::draw (
            g, *this, n, selection, [&] (int i, double& t, double& v) { readPoint (target, f, i, t, v); },
            screenDelta (along.x, f == viewForemost ? along.y : 0), points, &axis);
    }
}

void MultibpfEditor::forEachMovedMark (void* target, const MovedMarkVisitor& visit)
{
    const int count = functionCountOf (target), n = pointCountOf (target);
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    for (int f = 0; f < count; ++f)
    {
        const auto band = getBpfBounds (f);
        if (band.position < 0)
            continue;
        for (const int index : selection)
        {
            if (index < 0 || index >= n)
                continue;
            double t = 0.0, v = 0.0;
            readPoint (target, f, index, t, v);
            // A point without a position (its time or value not finite) shows no preview.
            if (isFinite (t) && isFinite (v))
                visit (band, index, domainPixel (t) + along.x, band.pixel (v) + (f == viewForemost ? along.y : 0));
        }
    }
}

void MultibpfEditor::drawStepsViewSelection (juce::Graphics& g, void* target)
{
    const int n = pointCountOf (target);
    const int domainDelta = axisDelta (move.pendingDeltaX, move.pendingDeltaY).x;
    forEachMovedMark (target, [&] (const Band& band, int index, int a, int p)
    {
        int b = domainExtent();
        if (index + 1 < n)
        {
            double nextT = 0.0, nextV = 0.0;
            readPoint (target, band.function, index + 1, nextT, nextV);
            if (! isFinite (nextT))
                return;
            b = domainPixel (nextT) + (bpfIsSelected (index + 1) ? domainDelta : 0);
        }
        const int zero = band.pixel (0.0);
        if (b > a)
            ClippedPainting::fillRect (g, screenRect (a, juce::jmin (p, zero), b - a, std::abs (p - zero)));
    });
}

void MultibpfEditor::drawPeeksViewSelection (juce::Graphics& g, void* target)
{
    forEachMovedMark (target, [&] (const Band& band, int, int d, int p)
    {
        const int zero = band.pixel (0.0);
        const auto bar = screenRect (d - 1, juce::jmin (p, zero) - 1, 3, std::abs (p - zero) + 2);
        ClippedPainting::fillRoundedRectangle (g, bar.toFloat(), highlightCorner);
    });
}

juce::String MultibpfEditor::getDraggingCoordinatesString()
{
    if (movingPointIndex < 0 || movingPointIndex >= getPointCount() || ! isForemostValid())
        return {};
    double t = 0.0, v = 0.0;
    readPoint (object, viewForemost, movingPointIndex, t, v);
    // Where the release will put it.
    double newT = 0.0, newV = 0.0;
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    movedCoordinates (getBpfBounds (viewForemost), t, v, along.x, along.y, newT, newV);
    return PointMarkers::coordinatesText (newT, newV);
}
