// SonogramEditor's time selection and the walks over a track's events: a press starts or extends a
// range (TimeRangeEdges), each drag step moves one of its edges, the release snaps it outwards to
// frame or event boundaries; the host reads and sets it as frames or events.
#include "editors/frames/SonogramEditor.h"

#include "framework/PixelConversion.h"

#include <cmath>

//==================================================================================================
// The track's events. Every look-up holds the record's lock: the patch may change the track.

bool SonogramEditor::isNoEvent (void* track, void* event)
{
    return event == nullptr || event == record->getEndEvent (track, client);
}

void* SonogramEditor::getFirstVisible (void* track, double* time, void** eventObject, int* rows, int* columns,
                                       float** values)
{
    ScopedRecordLock locked (*this, track);
    double t = 0.0;
    void* o = nullptr;
    int r = 0, c = 0, index = -1;
    float* v = nullptr;
    void* e = record->getEventAt (track, client, &t, &o, &r, &c, &v, &index, domainAt (0.0));
    if (isNoEvent (track, e))
        return e;

    // The event before the one found may still reach into the view.
    double pt = 0.0;
    void* po = nullptr;
    int pr = 0, pc = 0;
    float* pv = nullptr;
    void* p = record->getPreviousEvent (track, client, e, &pt, &po, &pr, &pc, &pv);
    const bool previous = ! isNoEvent (track, p);
    *time = previous ? pt : t;
    *eventObject = previous ? po : o;
    *rows = previous ? pr : r;
    *columns = previous ? pc : c;
    *values = previous ? pv : v;
    return previous ? p : e;
}

void* SonogramEditor::getNextAfterLastVisible (void* track)
{
    ScopedRecordLock locked (*this, track);
    double t = 0.0;
    void* o = nullptr;
    int r = 0, c = 0, index = -1;
    float* v = nullptr;
    void* e = record->getEventAt (track, client, &t, &o, &r, &c, &v, &index, domainAt (domainExtent()));
    if (isNoEvent (track, e))
        return record->getEndEvent (track, client);
    return record->getNextEvent (track, client, e, &t, &o, &r, &c, &v);
}

void* SonogramEditor::trackGetEventAt (void* track, double t, double* time, void** eventObject, int* index)
{
    ScopedRecordLock locked (*this, track);
    double found = -1.0;
    void* o = nullptr;
    int r = 0, c = 0, at = -1;
    float* v = nullptr;
    void* e = record->getEventAt (track, client, &found, &o, &r, &c, &v, &at, t);
    if (isNoEvent (track, e))
        return record->getEndEvent (track, client);

    if (found > t)
    {
        double pt = 0.0;
        void* po = nullptr;
        void* p = record->getPreviousEvent (track, client, e, &pt, &po, &r, &c, &v);
        if (! isNoEvent (track, p))
        {
            *time = pt;
            *eventObject = po;
            *index = at - 1;
            return e;
        }
    }
    *time = found;
    *eventObject = o;
    *index = at;
    return e;
}

double SonogramEditor::getNextEventTime (double t)
{
    if (objectIsMatrix (object))
    {
        const int k = frameAt (t) + 1;
        return k < frameCountOf (object, true) ? k * step + offset : t;
    }

    double time = t;
    void* eventObject = nullptr;
    int index = -1;
    void* e = trackGetEventAt (object, t, &time, &eventObject, &index);
    if (isNoEvent (object, e))
        return t;

    ScopedRecordLock locked (*this, object);
    double next = t;
    int r = 0, c = 0;
    float* v = nullptr;
    record->getNextEvent (object, client, e, &next, &eventObject, &r, &c, &v);
    return next;
}

int SonogramEditor::frameAt (double t)
{
    // A frame's own start, a multiple of the step, may come back a hair below the whole number.
    double frame = (t - offset) / PixelConversion::usableRange (step);
    const double nearest = std::round (frame);
    if (std::abs (frame - nearest) < 1e-9 * juce::jmax (1.0, std::abs (frame)))
        frame = nearest;
    return PixelConversion::toPixel (frame);
}

//==================================================================================================
// The selection as the host reads and sets it.

juce::Array<int> SonogramEditor::getSelection()
{
    if (selectionStart == selectionEnd)
        return {};
    if (objectIsMatrix (object))
        return { frameAt (selectionStart), frameAt (selectionEnd) };

    // The events from the one holding the start to the last that begins before the end: the one
    // before the end's, unless the end lies inside an event, past the last one's start.
    double time = 0.0, endTime = selectionEnd;
    void* eventObject = nullptr;
    int first = -1, last = -1;
    trackGetEventAt (object, selectionStart, &time, &eventObject, &first);
    trackGetEventAt (object, selectionEnd, &endTime, &eventObject, &last);
    if (first < 0 || last < 0)
        return {};
    if (! (endTime < selectionEnd))
        --last;
    if (first > last)
        return {};
    return { first, last };
}

void SonogramEditor::setSelection (juce::Array<int> indices, bool asRange)
{
    if (asRange ? indices.size() < 2 : indices.isEmpty())
        return;
    const int first = indices.getFirst();
    const int last = asRange ? indices[1] : indices.getLast();
    // Frames of a matrix become their domain positions.
    const bool matrix = objectIsMatrix (object);
    selectionStart = matrix ? first * step + offset : first;
    selectionEnd = matrix ? last * step + offset : last;
    if (! noRepaint)
        repaint();
}

juce::Rectangle<double> SonogramEditor::getSelectionBounds()
{
    if (objectIsMatrix (object))
        return { selectionStart, 0.0, std::abs (selectionEnd - selectionStart), 0.0 };
    return TimeRangeEdges::bounds (selectionStart, selectionEnd, pasteCursorTime);
}

void SonogramEditor::setSelectionBounds (double start, double length)
{
    if (! objectIsMatrix (object))
    {
        selectionStart = start;
        selectionEnd = start + length;
        return;
    }
    // Outwards to whole frames.
    const double unit = PixelConversion::usableRange (step);
    selectionStart = std::floor ((start - offset) / unit) * unit + offset;
    selectionEnd = std::ceil ((start + length - offset) / unit) * unit + offset;
}

void SonogramEditor::editorSelectAll()
{
    if (objectIsMatrix (object))
        setSelectionBounds (offset, contentLength - offset);
    else
        setSelectionBounds (contentHMin, contentLength);
}

void SonogramEditor::editorDeselectAll()
{
    selectionStart = selectionEnd = -1.0;
}

void SonogramEditor::hidePasteCursor()
{
    pasteCursorTime = hiddenPasteCursor;
}

//==================================================================================================
// The mouse.

void SonogramEditor::startDragging (int x, int y, int dx, int dy, bool shift, bool)
{
    // A Shift-press without a selection starts one but shows no paste cursor.
    pressTimeRange (rangeEdges, x, y, shift, selectionStart, selectionEnd, pasteCursorTime, -1.0);
    rangeEdges.lastDragDistance = axisDelta (dx, dy).x;
}

void SonogramEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    dragTimeRange (rangeEdges, x, y, dx, dy, selectionStart, selectionEnd);
    pasteCursorTime = -1.0;
    refreshOutermost();
}

void SonogramEditor::endSelecting()
{
    gesture.selecting = false;
    rangeEdges.release();
    if (! (selectionStart == selectionEnd))
    {
        if (objectIsMatrix (object))
        {
            selectionStart = frameAt (selectionStart) * step + offset;
        }
        else
        {
            double time = selectionStart;
            void* eventObject = nullptr;
            int index = -1;
            trackGetEventAt (object, selectionStart, &time, &eventObject, &index);
            selectionStart = time;
        }
        selectionEnd = getNextEventTime (selectionEnd);
    }
    refreshOutermost();
}

void SonogramEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

void SonogramEditor::doubleClick (int, int, bool, bool)
{
    editorDeselectAll();
    pasteCursorTime = -1.0;
    // The tools redraw after a press, a drag and a release, not after a double click.
    refreshOutermost();
}

void SonogramEditor::refreshOutermost()
{
    getOutermostEditor()->getContainer()->refresh();
}
