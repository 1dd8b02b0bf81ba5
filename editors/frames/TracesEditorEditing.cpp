// TracesEditor's selection and editing: the selection in frames (uniform) or times, its exchange with
// the host, the hit test and the time look-ups, and the mouse gestures: a press on a trace's band moves
// the selected traces' values, colours or thicknesses; a press elsewhere drags an edge of the selection
// through the shared edge machine.
//
// Frames with times are taken to come in time order, each ending by the next one's start: the look-ups
// halve the frames rather than walk them.
#include "editors/frames/TracesEditor.h"

#include "framework/PixelConversion.h"
#include "framework/VopaUtilities.h"

#include <cmath>

//==================================================================================================
// The selection.

juce::Array<int> TracesEditor::getSelection()
{
    // A press leaves the end unset until the drag: no range yet, reported empty as the other frame
    // views report a press. Uniform frames are selected whole, so equal ends are the one frame they
    // name; equal times are an empty range.
    if (selectionStart == -1.0 || selectionEnd == -1.0)
        return {};
    const bool oneFrame = addressingOf (object) == Addressing::uniform;
    if (selectionStart == selectionEnd && ! oneFrame)
        return {};
    return { PixelConversion::toPixel (selectionStart), PixelConversion::toPixel (selectionEnd) };
}

void TracesEditor::setSelection (juce::Array<int> indices, bool asRange)
{
    if (asRange && indices.size() >= 2)
    {
        selectionStart = indices[0];
        selectionEnd = indices[1];
    }
    else if (! asRange && ! indices.isEmpty())
    {
        selectionStart = indices.getFirst();
        selectionEnd = indices.getLast();
    }
    selectEventsOfSelection();
    if (! noRepaint)
        repaint();
}

juce::Rectangle<double> TracesEditor::getSelectionBounds()
{
    if (addressingOf (object) == Addressing::uniform)
        return { selectionStart * step + offset, 0.0, std::abs (selectionEnd - selectionStart) * step, 0.0 };
    return { selectionStart, 0.0, selectionEnd - selectionStart, 0.0 };
}

void TracesEditor::setSelectionBounds (double start, double length)
{
    const double unit = PixelConversion::usableRange (step);
    selectionStart = PixelConversion::toPixel (std::floor ((start - offset) / unit));
    selectionEnd = PixelConversion::toPixel (std::ceil ((start + length - offset) / unit));
}

void TracesEditor::editorDeselectAll()
{
    selectionStart = selectionEnd = -1.0;
    selectionFirstEvent = selectionEndEvent = nullptr;
}

void TracesEditor::selectEventsOfSelection()
{
    if (addressingOf (object) != Addressing::events)
        return;
    selectionFirstEvent = selectionEndEvent = nullptr;
    if (selectionStart == -1.0 || selectionEnd == -1.0)
        return;
    double time = 0.0, endTime = 0.0, nextTime = 0.0;
    selectionFirstEvent = record->getEventAt (object, client, &time, selectionStart);
    selectionEndEvent = record->getEventAt (object, client, &endTime, selectionEnd);
    // The event at the end is left out, as its span starts there; but the last event's span runs on to
    // the end of the range, so a selection reaching past its time holds it.
    if (selectionEndEvent != nullptr && endTime < selectionEnd
        && record->getNextEvent (object, client, selectionEndEvent, &nextTime) == nullptr)
        selectionEndEvent = nullptr;
}

double TracesEditor::toValue (double pixel)
{
    return addressingOf (object) == Addressing::uniform ? editorGetInvXIndex (pixel) : domainAt (pixel);
}

void TracesEditor::refreshOutermost()
{
    if (auto* outermost = getOutermostEditor(); outermost->getContainer() != nullptr)
        outermost->getContainer()->refresh();
}

//==================================================================================================
// Look-ups.

int TracesEditor::lastFrameStartingBefore (void* objectToRead, double t, bool atOrBefore)
{
    // The frames that start before t (or at it) come first: halve to the first that does not.
    int low = 0, high = juce::jmax (frameCountOf (objectToRead), 0);
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        double start = 0.0, end = 0.0;
        record->getFrameTime (objectToRead, client, middle, &start, &end);
        if (start < t || (atOrBefore && start == t))
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

int TracesEditor::getIndexByTime (void* objectToRead, double t)
{
    if (record->isMatrix (objectToRead, client) != 0)
    {
        const auto holds = [&] (int frame)
        {
            double start = 0.0, end = 0.0;
            record->getFrameTime (objectToRead, client, frame, &start, &end);
            return start <= t && t < end;
        };
        int frame = lastFrameStartingBefore (objectToRead, t, true);
        if (frame < 0 || ! holds (frame))
            return -1;
        // Frames of one start: the first of them.
        while (frame > 0 && holds (frame - 1))
            --frame;
        return frame;
    }

    double time = 0.0;
    int position = 0;
    for (void* event = record->getFirstEvent (objectToRead, client, &time); event != nullptr && time <= t;
         event = record->getNextEvent (objectToRead, client, event, &time), ++position)
        if (time == t)
            return position;
    return -1;
}

bool TracesEditor::spanStrictlyHolding (double t, double& start, double& end)
{
    if (record->isMatrix (object, client) != 0)
    {
        const auto holds = [&] (int frame)
        {
            record->getFrameTime (object, client, frame, &start, &end);
            return start < t && t < end;
        };
        int frame = lastFrameStartingBefore (object, t, false);
        if (frame < 0 || ! holds (frame))
            return false;
        while (frame > 0 && holds (frame - 1))
            --frame;
        return holds (frame);
    }

    // Each event with its successor.
    double time = 0.0, nextTime = 0.0;
    for (void* event = record->getFirstEvent (object, client, &time); event != nullptr; time = nextTime)
    {
        event = record->getNextEvent (object, client, event, &nextTime);
        if (event != nullptr && time < t && t < nextTime)
        {
            start = time;
            end = nextTime;
            return true;
        }
    }
    return false;
}

double TracesEditor::getPreviousTraceTime (double t)
{
    double start = 0.0, end = 0.0;
    return spanStrictlyHolding (t, start, end) ? start : t;
}

double TracesEditor::getNextTraceTime (double t)
{
    double start = 0.0, end = 0.0;
    return spanStrictlyHolding (t, start, end) ? end : t;
}

//==================================================================================================
// The hit test.

bool TracesEditor::hitTraceBand (double value, double thickness, double u) const
{
    const double halfWidth = finiteOrNone (thickness) / 2.0;
    return value - halfWidth < u && u < value + halfWidth;
}

int TracesEditor::getTraceAt (void* objectToRead, int x, int y, double* start, double* end)
{
    const ScopedRecordLock lock (*this, objectToRead);
    const auto along = axisDelta (x, y);
    const double u = valueAt (along.y);
    switch (addressingOf (objectToRead))
    {
        case Addressing::uniform:
        {
            const int frame = PixelConversion::toPixel (editorGetInvXIndex (along.x));
            if (frame < 0 || frame >= frameCountOf (objectToRead) || traceAtUniform (objectToRead, frame, u) < 0)
                return -1;
            *start = *end = frame;
            return frame;
        }
        case Addressing::timeTagged:
        {
            const int frame = getIndexByTime (objectToRead, domainAt (along.x));
            if (frame < 0 || frame >= frameCountOf (objectToRead))
                return -1;
            return traceAtTimeTagged (objectToRead, frame, u, start, end) >= 0 ? frame : -1;
        }
        case Addressing::events:
            return traceAtEvent (objectToRead, domainAt (along.x), u, start, end);
    }
    return -1;
}

int TracesEditor::traceAtUniform (void* objectToRead, int frame, double u)
{
    const auto frames = readFrames (objectToRead);
    const auto columns = readableColumns (&frames, objectToRead);
    int hit = -1;
    for (int j = 0; columns.value >= 0 && hit < 0 && j < frames.traceCount; ++j)
    {
        const double w = columns.thickness >= 0 ? (double) frames.at (frame, j, columns.thickness) : 0.0;
        if (hitTraceBand (frames.at (frame, j, columns.value), w, u))
            hit = j;
    }
    releaseFrames (objectToRead);
    return hit;
}

int TracesEditor::traceAtTimeTagged (void* objectToRead, int frame, double u, double* start, double* end)
{
    const auto columns = readableColumns (nullptr, objectToRead);
    if (columns.value < 0)
        return -1;
    const int traces = traceCountOf (objectToRead);
    for (int j = 0; j < traces; ++j)
    {
        Segment s;
        if (readSegment (objectToRead, frame, j, columns, s) && hitTraceBand (s.value0, s.thickness0, u))
        {
            *start = s.time0;
            *end = s.time1;
            return j;
        }
    }
    return -1;
}

int TracesEditor::traceAtEvent (void* objectToRead, double t, double u, double* start, double* end)
{
    double eventTime = 0.0;
    void* event = record->getEventAt (objectToRead, client, &eventTime, t);
    if (event == nullptr)
        return -1;
    const int traces = traceCountOf (objectToRead);
    for (int j = 0; j < traces; ++j)
    {
        double time = 0.0, value = 0.0, colour = 0.0, thickness = 0.0;
        record->getEventTrace (objectToRead, client, event, j, &time, &value, &colour, &thickness);
        if (! hitTraceBand (value, thickness, u))
            continue;
        // The last event's span runs to the end of the range, as it is drawn.
        double nextTime = container->getRangeMax();
        record->getNextEvent (objectToRead, client, event, &nextTime);
        *start = time;
        *end = nextTime;
        return getIndexByTime (objectToRead, time);
    }
    return -1;
}

//==================================================================================================
// Presses.

void TracesEditor::startDragging (int x, int y, int, int, bool shift, bool)
{
    gesture.selecting = true;
    selectionEdges.extendingSelection = false;
    selectionEdges.lastDragDistance = 0;

    double s0 = -1.0, s1 = -1.0;
    const int hit = getTraceAt (object, x, y, &s0, &s1);
    if (hit >= 0)
    {
        gesture.selecting = false;
        gesture.movingSelection = true;
        lastDragX = x;
        lastDragY = y;
        pressOnTrace (hit, s0, s1, shift);
    }
    else
    {
        pressOffTraces (x, y, shift);
    }
}

void TracesEditor::pressOnTrace (int hit, double s0, double s1, bool shift)
{
    if (shift)
    {
        if (selectionStart == -1.0 || selectionEnd == -1.0)
        {
            selectionStart = s0;
            selectionEnd = s1;
        }
        else if (selectionStart > s0)
        {
            selectionStart = s0;
        }
        else if (s1 > selectionEnd)
        {
            selectionEnd = s1;
        }
    }
    else
    {
        const bool inside = addressingOf (object) == Addressing::uniform
                                ? selectionStart <= hit && hit <= selectionEnd
                                : selectionStart <= s0 && s1 <= selectionEnd;
        if (! inside)
        {
            editorDeselectAll();
            selectionStart = s0;
            selectionEnd = s1;
        }
    }
    selectEventsOfSelection();
}

double TracesEditor::withinData (double t, bool pressed)
{
    // An edge's end frame is selected whole, so it stops at the last frame; a press anywhere in the
    // last frame is in the data.
    const bool uniform = addressingOf (object) == Addressing::uniform;
    const double end = uniform ? frameCountOf (object) - 1.0 : record->getLength (object, client);
    if (uniform && pressed && t < end + 1.0)
        return juce::jmax (t, 0.0);
    return juce::jlimit (0.0, juce::jmax (end, 0.0), t);
}

void TracesEditor::pressOffTraces (int x, int y, bool shift)
{
    // A view longer than the object: a press past its data lands at its end, where a drag stops too.
    const double t = withinData (toValue (axisDelta (x, y).x), true);
    if (! shift)
        editorDeselectAll();
    selectionEdges.press (t, shift, selectionStart, selectionEnd);
}

void TracesEditor::commandAltInteraction (int x, int y, bool shift)
{
    if (shift)
        editColor = true;
    else
        editThickness = true;
    startDragging (x, y, 0, 0, shift, true);
}

//==================================================================================================
// Selection drags.

void TracesEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    const int pressed = axisDelta (x, y).x;
    const int distance = axisDelta (dx, dy).x;
    selectionEdges.drag (distance, toValue (pressed), toValue ((double) pressed + distance), selectionStart,
                         selectionEnd);

    // The edge that moved stays within the data.
    const int edge = selectionEdges.edgeState;
    if (edge == 0 || edge == 1)
        selectionStart = withinData (selectionStart, false);
    if (edge == 2 || edge == 3)
        selectionEnd = withinData (selectionEnd, false);
    refreshOutermost();
}

void TracesEditor::endSelecting()
{
    gesture.selecting = false;
    selectionEdges.release();
    editColor = editThickness = false;
    if (isTimeTaggedObject (object) && selectionStart != selectionEnd)
    {
        selectionStart = getPreviousTraceTime (selectionStart);
        selectionEnd = getNextTraceTime (selectionEnd);
    }
    selectEventsOfSelection();
    refreshOutermost();
}

void TracesEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

//==================================================================================================
// Moves.

double TracesEditor::colourStep() const
{
    const double r = depthHigh() - depthLow();
    if (r < 10.0)
        return 0.01f;
    if (r < 100.0)
        return 0.1f;
    if (r < 1000.0)
        return 1.0;
    return 10.0;
}

bool TracesEditor::editTrace (const MoveStep& step, double& value, double& colour, double& thickness) const
{
    // Each edit adds the step's amount to what it changes, so a colour or thickness that is not a
    // number stays as it was, as does a step of no pixels.
    if (! std::isfinite (value))
        return false;
    if (editColor)
        colour -= step.pixels * step.colourStepSize;
    else if (editThickness)
        thickness += 2.0 * step.units; // the band widens as the pointer rises
    else
        value += step.units;
    return true;
}

void TracesEditor::dragSelection (int x, int y, int dx, int dy, bool, bool)
{
    const int px = x + dx, py = y + dy;
    MoveStep step;
    step.pixels = axisDelta (px - lastDragX, py - lastDragY).y;
    step.units = valueDistance (step.pixels);
    step.colourStepSize = colourStep();
    {
        const ScopedRecordLock lock (*this, object);
        switch (addressingOf (object))
        {
            case Addressing::uniform:    moveUniform (step); break;
            case Addressing::timeTagged: moveTimeTagged (step); break;
            case Addressing::events:     moveEvents (step); break;
        }
    }
    // The moves wrote into the frames the kept drawings came from.
    forgetDrawings();
    pictures.backgroundDirty = true;
    lastDragX = px;
    lastDragY = py;
}

void TracesEditor::moveUniform (const MoveStep& step)
{
    const auto frames = readFrames (object);
    const auto columns = readableColumns (&frames, object);
    // An edit writes only the column it changes, and only a column that can be read.
    const int written = editColor ? columns.colour : editThickness ? columns.thickness : columns.value;
    if (columns.value >= 0 && written >= 0)
    {
        const int first = juce::jmax (PixelConversion::toPixel (selectionStart), 0);
        const int last = juce::jmin (PixelConversion::toPixel (selectionEnd), frames.frameCount - 1);
        for (int f = first; f <= last; ++f)
            for (int j = 0; j < frames.traceCount; ++j)
            {
                double value = frames.at (f, j, columns.value);
                double colour = columns.colour >= 0 ? (double) frames.at (f, j, columns.colour) : 0.0;
                double thickness = columns.thickness >= 0 ? (double) frames.at (f, j, columns.thickness) : 0.0;
                if (! editTrace (step, value, colour, thickness))
                    continue;
                const double edited = editColor ? colour : editThickness ? thickness : value;
                frames.at (f, j, written) = VopaUtilities::toSingle (edited);
            }
    }
    releaseFrames (object);
}

bool TracesEditor::timeTaggedMoveRange (int& first, int& last)
{
    // From the frame that holds the start (or, in a gap, the first one after it) to the frame before the
    // one that holds the end (or, in a gap, the last one that starts before it).
    first = getIndexByTime (object, selectionStart);
    if (first < 0)
        first = lastFrameStartingBefore (object, selectionStart, false) + 1;
    const int endFrame = getIndexByTime (object, selectionEnd);
    last = endFrame >= 0 ? endFrame - 1 : lastFrameStartingBefore (object, selectionEnd, false);
    last = juce::jmin (last, frameCountOf (object) - 1);
    return first <= last;
}

void TracesEditor::moveTimeTagged (const MoveStep& step)
{
    int first = 0, last = -1;
    const auto columns = readableColumns (nullptr, object);
    if (columns.value < 0 || ! timeTaggedMoveRange (first, last))
        return;
    const int traces = traceCountOf (object);
    for (int f = first; f <= last; ++f)
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            if (! readSegment (object, f, j, columns, s) || ! editTrace (step, s.value0, s.color0, s.thickness0))
                continue;
            // Written right after the getSegment that found the trace.
            record->setFrameTrace (object, client, f, columns.value, columns.colour, columns.thickness, s.time0,
                                   s.value0, s.color0, s.thickness0);
        }
}

void TracesEditor::moveEvents (const MoveStep& step)
{
    // The events are found again from the selection's times: ones held from the press may have gone.
    selectEventsOfSelection();
    const int traces = traceCountOf (object);
    for (void* event = selectionFirstEvent; event != nullptr && event != selectionEndEvent;)
    {
        for (int j = 0; j < traces; ++j)
        {
            double time = 0.0, value = 0.0, colour = 0.0, thickness = 0.0;
            record->getEventTrace (object, client, event, j, &time, &value, &colour, &thickness);
            if (editTrace (step, value, colour, thickness))
                record->setEventTrace (object, client, event, j, time, value, colour, thickness);
        }
        double time = 0.0;
        event = record->getNextEvent (object, client, event, &time);
    }
}

void TracesEditor::endMovingSelection()
{
    gesture.movingSelection = false;
    lastDragX = lastDragY = -1;
    editColor = editThickness = false;
}

bool TracesEditor::dropHeldElements (VopaTypes::change_type)
{
    editorDeselectAll();
    selectionEdges.release();
    endMovingSelection();
    return true;
}
