// BpfEditor's "peaks", "steps", "envelope" and "envelopebpf" shapes, read by index or walked, and the
// moving previews of peaks and steps. Bars and blocks span the value axis from the zero line to the
// point's value (the middle for a value that is not finite), on either side of the zero line.
#include "editors/bpf/BpfEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PointMarkers.h"
#include "framework/VopaUtilities.h"

using namespace BreakPoint;

namespace
{
} // namespace

// The mark of a step's value that is not finite, 6 pixels into the step.
static void drawStepMark (BpfEditor& editor, juce::Graphics& g, double value, int a)
{
    // In the vertical orientation values run along x and the domain along y, so the two
    // coordinates change places: with an extent of 200 and a at 30, the mark goes to (102, 36)
    // vertically and to (36, 98) horizontally.
    const int middle = editor.valueExtent() / 2;
    if (editor.isVerticalOrientation())
        editor.drawNanOrInfText (g, value, middle + 2, a + 6, true);
    else
        editor.drawNanOrInfText (g, value, a + 6, middle - 2, false);
}

// The mark of a bar's or an envelope point's value that is not finite, beside the middle.
static void drawPointMark (BpfEditor& editor, juce::Graphics& g, double value, int d)
{
    const int middle = editor.valueExtent() / 2;
    if (editor.isVerticalOrientation())
        editor.drawNanOrInfText (g, value, middle + 2, d, true);
    else
        editor.drawNanOrInfText (g, value, d, middle - 2, false);
}

//==================================================================================================
// "peaks".

void BpfEditor::drawPeeksView (juce::Graphics& g, void* target)
{
    drawZeroLine (g);
    isVectorRecord() ? drawPeeksViewAsVector (g, target) : drawPeeksViewAsPointList (g, target);
}

// One bar, with its highlight when selected.
static void drawPeak (BpfEditor& editor, juce::Graphics& g, bool selected, double time, double value)
{
    const int d = editor.domainPixel (time);
    const int zero = editor.valuePixel (0.0);
    // A value that is not finite has no pixel of its own, so valuePixel is not asked for one; the
    // bar then runs from the zero line to the middle, with the mark beside it.
    const int p = isFinite (value) ? editor.valuePixel (value) : editor.valueExtent() / 2;
    if (! isFinite (value))
        drawPointMark (editor, g, value, d);

    // Taking the smaller pixel and an absolute length lets one call draw both directions: with
    // zero at pixel 100, a value at 40 gives low 40 and length 60, and a value at 130 gives low
    // 100 and length 30.
    const int low = juce::jmin (zero, p), length = std::abs (p - zero);
    editor.drawLineAlongValue (g, d, low, low + length);
    if (selected)
    {
        g.setColour (editor.getContrastColour());
        ClippedPainting::fillRoundedRectangle (g, editor.screenRect (d - 1, low - 1, 3, length + 2).toFloat(),
                                               highlightCorner);
        // The callers set the foreground colour once, ahead of their loops, so it has to be put
        // back here; otherwise the bars after a selected one would take the contrast colour.
        g.setColour (editor.getForegroundColour());
    }
}

void BpfEditor::drawPeeksViewAsVector (juce::Graphics& g, void* target)
{
    const int count = pointCount (target);
    g.setColour (foregroundColour);
    if (count <= 0)
        return;
    // Both bounds are inclusive, so last is cut to count - 1: with 5 points the loop reads no
    // further than index 4.
    const int first = getFirstVisibleIndex (target), last = juce::jmin (getLastVisibleIndex (target), count - 1);
    for (int i = first; i <= last; ++i)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, i, t, v);
        // A time that is not finite gives no place along the domain, so the point is left out. A
        // value that is not finite still goes to drawPeak, which marks it.
        if (isFinite (t))
            drawPeak (*this, g, isSelectedIn (target, i), t, v);
    }
}

void BpfEditor::drawPeeksViewAsPointList (juce::Graphics& g, void* target)
{
    g.setColour (foregroundColour);
    const auto walk = findVisibleWalk (target, false);
    if (walk.start == nullptr)
        return;
    // To the function's last point: the bars past the view are clipped.
    double t = walk.time, v = walk.value;
    // The selection is kept by index while the walk moves by handle, so the index is counted
    // alongside. It has to advance for skipped points too, or the highlight would land on another
    // bar.
    int index = walk.startIndex;
    // nextPoint overwrites t and v with the following point's time and value, so they belong to h
    // at the start of each pass.
    for (void* h = walk.start; h != nullptr; h = nextPoint (target, h, t, v), ++index)
        if (isFinite (t))
            drawPeak (*this, g, isSelectedIn (target, index), t, v);
}

//==================================================================================================
// "steps".

void BpfEditor::drawStepsView (juce::Graphics& g, void* target)
{
    drawZeroLine (g);
    isVectorRecord() ? drawStepsViewAsVector (g, target) : drawStepsViewAsPointList (g, target);
}

// A step holds its value until the next point's time, so the next value is not needed. Both times
// must be finite on entry, as they are turned into pixels unchecked, and the caller sets the
// foreground colour beforehand.
void BpfEditor::drawBpfStep (juce::Graphics& g, bool selected, double time, double value, double nextTime, double)
{
    const int a = domainPixel (time), b = domainPixel (nextTime);
    const int w = b - a;
    if (! isFinite (value))
        drawStepMark (*this, g, value, a);

    const int zero = valuePixel (0.0), p = valuePixelOrMiddle (value);
    const int low = juce::jmin (zero, p), length = std::abs (p - zero);
    // With a at 10 and b at 12 the block is 2 pixels wide; with b at 10 or 11 the step becomes a
    // line at a, since a block of width 0 would leave nothing to see.
    if (w > 1)
    {
        const auto block = screenRect (a, low, w, length);
        ClippedPainting::fillRect (g, block);
        if (selected)
        {
            g.setColour (contrastColour);
            ClippedPainting::fillRoundedRectangle (g, block.expanded (1).toFloat(), highlightCorner);
            g.setColour (foregroundColour);
        }
    }
    else
    {
        drawLineAlongValue (g, a, low, low + length);
    }
}

// Draws count points from start as one line in a single pixel column, using just their smallest
// and largest values.
void BpfEditor::drawStepViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel)
{
    const auto run = foldValues (target, start, count);
    // Zero is joined to the range so that the line touches the zero line: values from 2 to 5 are
    // drawn from 0 to 5, and values from -4 to -1 from -4 to 0. The pixels are sorted afterwards
    // because a larger value may have the smaller pixel.
    const int a = valuePixel (juce::jmin (run.min, 0.0)), b = valuePixel (juce::jmax (run.max, 0.0));
    drawLineAlongValue (g, pixel, juce::jmin (a, b), juce::jmax (a, b));
}

// A run of collapsed steps ending at point end (the column's pixel): one run line over the run's
// values and the zero line, or, horizontally for one or two steps, their blocks one by one.
void BpfEditor::drawStepsRun (juce::Graphics& g, void* target, const Run& run, int end, int pixel)
{
    // From three steps on, the single line replaces one drawing call per step in the same column.
    // It carries no highlight and no marks of its own.
    if (run.segments >= 3 || isVerticalOrientation())
    {
        const int a = valuePixel (juce::jmin (run.min, 0.0)), b = valuePixel (juce::jmax (run.max, 0.0));
        drawLineAlongValue (g, pixel, juce::jmin (a, b), juce::jmax (a, b));
        return;
    }
    double ta = 0.0, va = 0.0, tb = 0.0, vb = 0.0;
    readPoint (target, run.start, ta, va);
    // Step j reaches from point j to point j + 1, so end itself starts no step here: a run from 5
    // to 7 draws steps 5 and 6 and reads points 5, 6 and 7. Each end point is carried over as the
    // next start, which saves a second read.
    for (int j = run.start; j < end; ++j)
    {
        readPoint (target, j + 1, tb, vb);
        drawBpfStep (g, isSelectedIn (target, j), ta, va, tb, vb);
        ta = tb;
        va = vb;
    }
}

// Steps whose two ends fall on the same pixel are collected in run and drawn together once a wider
// step or the end of the loop closes it. If points 5 to 8 lie at pixels 40, 40, 40 and 47, steps 5
// and 6 form the run; step 7 first has it drawn with end 7 at pixel 40, then draws itself.
void BpfEditor::drawStepsViewAsVector (juce::Graphics& g, void* target)
{
    const int count = pointCount (target);
    g.setColour (foregroundColour);
    if (count <= 0)
        return;

    const int first = getFirstVisibleIndex (target), last = getLastVisibleIndex (target);
    const bool vertical = isVerticalOrientation();
    Run run;
    forEachSegment (target, first, last, [&] (const Segment& s)
    {
        if (! s.timed)
        {
            run.start = -1;
            return;
        }
        // A vertical run is drawn as one line without marks, so a collapsed step's mark has to be
        // drawn here, before the step disappears into the run.
        if (vertical && ! isFinite (s.va))
            drawStepMark (*this, g, s.va, s.da);
        if (s.da == s.db)
        {
            // A negative start means that no run is open. Just the first collapsed step opens one;
            // the following ones extend it.
            if (run.start < 0)
                run.begin (s.index, s.ta, s.va);
            // The run began with its first point's value, so folding each step's end value covers
            // the points up to and including the run's last.
            run.fold (s.vb);
            ++run.segments;
            return;
        }
        // The run's last point is this step's first, which is why this step's index and pixel
        // close it.
        if (run.start >= 0)
            drawStepsRun (g, target, run, s.index, s.da);
        drawBpfStep (g, isSelectedIn (target, s.index), s.ta, s.va, s.tb, s.vb);
        run.start = -1;
    });
    double ta = 0.0, va = 0.0;
    readPoint (target, last, ta, va);
    // A run that reaches the last drawn point is drawn too, or that column would stay empty.
    if (run.start >= 0)
        drawStepsRun (g, target, run, last, domainPixel (ta));

    // The last step holds to the view's end.
    if (last == count - 1 && isFinite (ta))
    {
        const int a = domainPixel (ta);
        if (! isFinite (va))
            drawStepMark (*this, g, va, a);
        const int zero = valuePixel (0.0), p = valuePixelOrMiddle (va);
        const int low = juce::jmin (zero, p), length = std::abs (p - zero);
        const int extent = domainExtent();
        ClippedPainting::fillRect (g, screenRect (a, low, extent - a, length));
        if (isSelectedIn (target, last))
        {
            g.setColour (contrastColour);
            // The vertical highlight reaches one pixel further along the domain and one less across.
            const auto highlight = vertical ? screenRect (a - 1, low - 1, extent - a + 2, length + 1)
                                            : screenRect (a - 1, low - 1, extent - a + 1, length + 2);
            ClippedPainting::fillRoundedRectangle (g, highlight.toFloat(), highlightCorner);
            g.setColour (foregroundColour);
        }
    }
}

// Walks by handle with the current and the next point held side by side, since a step's end is
// known only once the next point has been read.
void BpfEditor::drawStepsViewAsPointList (juce::Graphics& g, void* target)
{
    g.setColour (foregroundColour);
    const auto walk = findVisibleWalk (target, false);
    if (walk.start == nullptr)
        return;
    const double tMax = visibleEndTime();

    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int index = walk.startIndex;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, h, nextT, nextV);
        if (isFinite (t))
        {
            const int a = domainPixel (t);
            // Without a next point the step runs to the end of the view.
            const int b = next != nullptr ? domainPixel (nextT) : domainExtent();
            if (! isFinite (v))
                drawStepMark (*this, g, v, a);
            // A next time that is not finite leaves the step without an end, so nothing is filled;
            // a mark drawn above stays.
            if (next == nullptr || isFinite (nextT))
            {
                const int zero = valuePixel (0.0), p = valuePixelOrMiddle (v);
                const int low = juce::jmin (zero, p), length = std::abs (p - zero);
                if (a != b)
                {
                    const auto block = screenRect (a, low, b - a, length);
                    ClippedPainting::fillRect (g, block);
                    if (isSelectedIn (target, index))
                    {
                        g.setColour (backgroundLight);
                        ClippedPainting::fillRoundedRectangle (g, block.expanded (1).toFloat(), highlightCorner);
                        g.setColour (foregroundColour);
                    }
                }
                else
                {
                    // Both ends share a pixel, so a block would have width 0; the line keeps the
                    // step visible.
                    drawLineAlongValue (g, a, low, low + length);
                }
            }
        }
        // Tested after drawing, so the step at which the walk stops is still shown.
        if (isPastView (walk, h, t, tMax))
            break;
        h = next;
        t = nextT;
        v = nextV;
    }
}

//==================================================================================================
// "envelope" and "envelopebpf".

void BpfEditor::drawEnvelopeView (juce::Graphics& g, void* target, bool dots)
{
    drawZeroLine (g);
    isVectorRecord() ? drawEnvelopeViewAsVector (g, target, dots) : drawEnvelopeViewAsPointList (g, target, dots);
}

// Fills the area belonging to one segment in the colour the caller has set. A value that is not
// finite is placed at the middle, while a time that is not finite drops the segment's fill.
void BpfEditor::drawEnvelopeForPoint (juce::Graphics& g, bool, double time, double value, double nextTime,
                                      double nextValue)
{
    if (! isFinite (time) || ! isFinite (nextTime))
        return;
    const int a = domainPixel (time), b = domainPixel (nextTime);
    fillAreaUnderSegment (g, a, valuePixelOrMiddle (value), b, valuePixelOrMiddle (nextValue));
}

void BpfEditor::drawEnvelopeSegment (juce::Graphics& g, void* target, int index, double ta, double va, double tb,
                                     double vb, bool dots, juce::Colour fill, juce::Colour line)
{
    // The fill goes down first so that the line and dots lie on top of the translucent area.
    g.setColour (fill);
    drawEnvelopeForPoint (g, false, ta, va, tb, vb);
    g.setColour (line);
    drawBpfPoint (g, dots, isSelectedIn (target, index), ta, va, tb, vb);
}

void BpfEditor::drawEnvelopeViewAsVector (juce::Graphics& g, void* target, bool dots)
{
    const int count = pointCount (target);
    if (count <= 0)
        return;

    // The fill multiplies the foreground's own alpha while the line replaces it: a foreground with
    // alpha 0.5 gives a fill of 0.3 and a line of 0.8.
    const auto fill = foregroundColour.withMultipliedAlpha (0.6f);
    const auto line = foregroundColour.withAlpha (0.8f);
    const int first = getFirstVisibleIndex (target), last = getLastVisibleIndex (target);
    // Both ends count, so first 10 and last 14 make 5 points. The flag has to be set before
    // drawing, as it decides below whether the last point gets a dot.
    denseDrawing = isDense (last - first + 1);

    // A run keeps its first point and the largest value of its segments' first points.
    Run run;
    forEachSegment (target, first, last, [&] (const Segment& s)
    {
        if (! s.timed)
        {
            drawEnvelopeSegment (g, target, s.index, s.ta, s.va, s.tb, s.vb, dots, fill, line);
            run.start = -1;
        }
        else if (s.da == s.db)
        {
            if (run.start < 0)
                run.begin (s.index, s.ta, s.va);
            else
                run.fold (s.va);
            ++run.segments;
        }
        else
        {
            // The run is drawn as one segment inside its column, from its first value to its
            // largest: first points with the values 3, 9 and 4 give a stroke from 3 to 9. It comes
            // before the wider segment that closed it.
            if (run.start >= 0)
                drawEnvelopeSegment (g, target, run.start, run.startTime, run.startValue, s.ta, run.max, dots, fill, line);
            drawEnvelopeSegment (g, target, s.index, s.ta, s.va, s.tb, s.vb, dots, fill, line);
            run.start = -1;
        }
    });
    double ta = 0.0, va = 0.0;
    readPoint (target, last, ta, va);
    // A run that reaches the last drawn point is drawn too, or that column would stay empty.
    if (run.start >= 0)
        drawEnvelopeSegment (g, target, run.start, run.startTime, run.startValue, ta, run.max, dots, fill, line);

    // The function's last point starts no segment, so its mark or dot is drawn separately.
    if (last == count - 1 && isFinite (ta))
    {
        const int d = domainPixel (ta);
        if (! isFinite (va))
            drawPointMark (*this, g, va, d);
        else if (dots && ! denseDrawing)
        {
            const double D = bpfPointDiameter;
            // The cast applies before the division, which is then an integer one: a diameter of
            // 6.0 gives 5 / 2 = 2. The ring's diameter grows by 4 and its offset by 2, which keeps
            // it centred on the dot.
            const int r = (int) (D - 1.0) / 2;
            const auto at = screenPoint (d, valuePixel (va));
            g.setColour (line);
            PointMarkers::drawDot (g, drawnPoint (at), D, r);
            if (isSelectedIn (target, last))
                PointMarkers::drawRing (g, drawnPoint (at), D + 4.0, r + 2);
        }
    }
}

void BpfEditor::drawEnvelopeViewAsPointList (juce::Graphics& g, void* target, bool dots)
{
    g.setColour (foregroundColour);
    const auto fill = foregroundColour.withAlpha (0.6f);
    const auto walk = findVisibleWalk (target, false);
    // Set ahead of the early return, so an empty walk doesn't leave the flag from an earlier
    // drawing in place.
    denseDrawing = isDense (walkedPointsForDensity (target, walk));
    if (walk.start == nullptr)
        return;
    const double tMax = visibleEndTime();

    const double D = bpfPointDiameter;
    const int r = (int) (D - 1.0) / 2;
    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int index = walk.startIndex;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, h, nextT, nextV);
        if (isFinite (t))
        {
            // The fill and the line both need a next point with a finite time; the point's own dot
            // or mark does not.
            const bool segment = next != nullptr && isFinite (nextT);
            if (segment)
            {
                g.setColour (fill);
                drawEnvelopeForPoint (g, false, t, v, nextT, nextV);
                // The dot and the line below use the full foreground, so the fill colour must not
                // stay set.
                g.setColour (foregroundColour);
            }

            const int d = domainPixel (t);
            const auto at = screenPoint (d, valuePixelOrMiddle (v));
            if (! isFinite (v))
                drawPointMark (*this, g, v, d);
            else if (dots && ! denseDrawing)
            {
                PointMarkers::drawDot (g, drawnPoint (at), D, r);
                if (isSelectedIn (target, index))
                    PointMarkers::drawRing (g, drawnPoint (at), D + 4.0, r + 2);
            }

            if (segment)
            {
                // Values that are not finite take the middle here as in the fill, so the line
                // follows the upper edge of the filled area without a gap.
                auto b = screenPoint (domainPixel (nextT), valuePixelOrMiddle (nextV));
                auto a = at;
                FarEdgePixel::drawnLine (getWidth(), getHeight(), a, b);
                ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() });
            }
        }
        if (isPastView (walk, h, t, tMax))
            break;
        h = next;
        t = nextT;
        v = nextV;
    }
}

// Draws count points from start as one column. The envelope is filled from the low edge of the
// view instead of the zero line, so the largest value is enough: with a height of 200 and that
// value at pixel 50, the horizontal column covers 50 to 200.
void BpfEditor::drawEnvelopeViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel)
{
    const int p = valuePixel (foldValues (target, start, count).max);
    const int lowEdge = isVerticalOrientation() ? 0 : getHeight();
    drawLineAlongValue (g, pixel, juce::jmin (p, lowEdge), juce::jmax (p, lowEdge));
}

//==================================================================================================
// The moving previews of peaks and steps. A point with no position (its time or value not finite)
// shows no preview.

void BpfEditor::drawPeeksViewSelection (juce::Graphics& g)
{
    const int count = pointCount (object);
    // Turns the pending mouse movement into an offset along the domain (x) and along the value
    // axis (y), so the code below is the same for both orientations.
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    const int zero = valuePixel (0.0);
    for (const int index : selection)
    {
        if (index < 0 || index >= count)
            continue;
        double t = 0.0, v = 0.0;
        readPoint (object, index, t, v);
        if (! isFinite (t) || ! isFinite (v))
            continue;
        // The moved end shifts while the zero line stays put: a value at pixel 60 with an offset
        // of -10 goes to 50, and with zero at 100 the preview is 52 pixels long, one more than the
        // bar at each end.
        const int d = domainPixel (t) + along.x, p = valuePixel (v) + along.y;
        const int low = juce::jmin (p, zero);
        ClippedPainting::fillRoundedRectangle (g, screenRect (d - 1, low - 1, 3, std::abs (p - zero) + 2).toFloat(),
                                               highlightCorner);
    }
}

void BpfEditor::drawStepsViewSelection (juce::Graphics& g)
{
    const int count = pointCount (object);
    if (count <= 0)
        return;
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    const int zero = valuePixel (0.0);
    for (int k = 0; k < selection.size(); ++k)
    {
        const int index = selection.getUnchecked (k);
        if (index < 0 || index >= count)
            continue;
        double t = 0.0, v = 0.0;
        readPoint (object, index, t, v);
        if (! isFinite (t) || ! isFinite (v))
            continue;
        const int a = domainPixel (t) + along.x, p = valuePixel (v) + along.y;

        // The last point's step reaches the end of the view, and that end does not move with the
        // drag.
        int b = domainExtent();
        if (index < count - 1)
        {
            double nextT = 0.0, nextV = 0.0;
            readPoint (object, index + 1, nextT, nextV);
            if (! isFinite (nextT))
                continue;
            // Looking at the following entry suffices as long as the selection is in ascending
            // order. With points 2 and 3 at pixels 20 and 40 and an offset of 5, the block covers
            // 25 to 45 when both are selected, and 25 to 40 when just point 2 is.
            const bool nextMoves = k + 1 < selection.size() && selection.getUnchecked (k + 1) == index + 1;
            b = domainPixel (nextT) + (nextMoves ? along.x : 0);
        }
        // A point dragged to or beyond its unmoved successor leaves no width, so it shows no
        // block.
        if (b > a)
            ClippedPainting::fillRect (g, screenRect (a, juce::jmin (p, zero), b - a, std::abs (p - zero)));
    }
}
