// SplineEditor's painting: the composed view with its live overlays, the cached data picture, the
// curve and envelope drawers with their point markers and control handles, the previews of moved
// points and of a dragged control point, the readouts, and the value-ruler strip and value grid.
#include "editors/bpf/SplineEditor.h"

#include "editors/bpf/VisibleIndexRange.h"
#include "framework/ClippedPainting.h"
#include "framework/FarEdgePixel.h"
#include "framework/PointMarkers.h"
#include "framework/PointSelection.h"
#include "framework/ValueRulerStrip.h"
#include "framework/VopaUtilities.h"

using namespace BreakPoint;

namespace
{
const juce::PathStrokeType hairline (1.0f);

juce::Point<float> at (juce::Point<int> p)
{
    return p.toFloat();
}

void line (juce::Graphics& g, juce::Point<int> a, juce::Point<int> b)
{
    ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() });
}

/** The curve from a to b through its first control (and its second when cubic) onto the path, as
    drawn: one lying along a far edge of a picture of the given size is moved inside (FarEdgePixel),
    and a sub-path begins where its start is not the path's end. */
void addDrawnCurve (juce::Path& path, juce::Point<int> a, juce::Point<int> c1, juce::Point<int> c2,
                    juce::Point<int> b, bool cubic, int width, int height)
{
    // The points are this function's own copies, so a shift made by drawnLine stays in here:
    // drawSplineView goes on joining later segments from the unshifted pixels it keeps.
    if (cubic)
        FarEdgePixel::drawnLine (width, height, a, c1, c2, b);
    else
        FarEdgePixel::drawnLine (width, height, a, c1, b);
    // A curve starts wherever the path last ended, so a start that was shifted, or that follows a
    // segment whose end was, needs its own sub-path, or the curve would leave from the wrong
    // pixel. The comparison can be exact because both sides were converted from whole pixels.
    // isEmpty is also true for a path that holds a bare start and no curve yet.
    if (path.isEmpty() || path.getCurrentPosition() != at (a))
        path.startNewSubPath (at (a));
    if (cubic)
        path.cubicTo (at (c1), at (c2), at (b));
    else
        path.quadraticTo (at (c1), at (b));
}
} // namespace

//==================================================================================================
// The composed view.

void SplineEditor::paint (juce::Graphics& g)
{
    paintPictures (g);

    // The range's opacity stays for the overlays that follow.
    g.setColour (contrastColour);
    PointSelection::paintRange (g, *this, gesture.selecting, selectionStart, selectionEnd, pasteCursor);

    const auto readoutJustification = juce::Justification::centredLeft;
    // Asked before gesture.movingSelection because startDragging sets that flag for a grabbed
    // control point too, after emptying the selection. In the other order the drag of a control
    // would go to the selection preview, which would have nothing to draw.
    if (isControlGrabbed())
    {
        const ScopedRecordLock lock (*this, object);
        drawSplineMovingControlPoint (g, object);
    }
    else if (gesture.movingSelection)
    {
        const ScopedRecordLock lock (*this, object);
        if (! isVerticalOrientation())
            PointMarkers::drawReadout (g, *this, getDraggingCoordinatesString(), infoFont, readoutJustification);
        // The previews set no colour of their own, so this one opacity reaches their markers,
        // handles and curves alike and sets the pending positions apart from the kept picture
        // beneath.
        g.setOpacity (0.5f);
        const bool curved = shape == shapeSpline || shape == shapeEnvelope;
        if (isCubic())
            drawSplineCubicViewSelection (g, object, true, curved);
        else
            drawSplineQuadraticViewSelection (g, object, true, curved);
    }
    else if (changingPosition && ! isVerticalOrientation())
    {
        PointMarkers::drawReadout (g, *this, getMovingCoordinatesString(), infoFont, readoutJustification);
    }

    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

// Picks the drawer by shape and mode; the four named here forward to drawSplineView or
// drawEnvelopeView. The target need not be the edited object: selection rings and grab outlines
// appear only where the two are the same (isSelectedIn, drawKnot).
void SplineEditor::paintEditorForeground (juce::Graphics& g, void* target)
{
    // Changes only the control markers, round when true and square when false (drawControlHandle).
    // The segments are drawn as curves in either case.
    const bool curved = shape != shapeSplineRect && shape != shapeEnvelopeRect;
    const bool envelope = shape == shapeEnvelope || shape == shapeEnvelopeRect;
    if (envelope)
        isCubic() ? drawCubicEnvelopeView (g, target, curved) : drawQuadraticEnvelopeView (g, target, curved);
    else
        isCubic() ? drawCubicSplineView (g, target, curved) : drawQuadraticSplineView (g, target, curved);
}

//==================================================================================================
// The visible part.

SplineEditor::Visible SplineEditor::findVisible (void* target)
{
    Visible visible;
    visible.count = pointCount (target);
    // An empty object leaves denseDrawing as it was. Both callers return on a count below one
    // before they use first and last.
    if (visible.count < 1)
        return visible;

    auto timeAt = [&] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, i, t, v);
        return t;
    };
    visible.first = VisibleIndexRange::first (visible.count, domainAt (0.0), timeAt);
    visible.last = VisibleIndexRange::last (visible.count, domainAt (domainExtent()), timeAt);
    // Dense means less room per visible point than the dot's width less one. With a pointDiameter
    // of 9 and 600 pixels, 100 points get 6 pixels each, under 8, and lose their dots; 50 points
    // get 12 and keep them. The flag is a member because it outlives this pass: splineGetPointAt
    // takes its tolerance from it.
    denseDrawing = domainExtent() / (visible.last - visible.first + 1) < pointDiameter - 1.0;
    // More points than pixels, such as 601 on 600, so some must share a pixel column and
    // forEachPointOrColumn draws them by runs.
    visible.crowded = visible.last - visible.first + 1 > domainExtent();
    return visible;
}

// Feeds the visible points to a drawer. Uncrowded, each goes to single in rising order. Crowded,
// walkColumns gathers them into runs, and column receives a run with the index of its last point
// and has to account for everything from run.first to there. drawSplineView depends on the order,
// since it joins each point to the one taken before it.
void SplineEditor::forEachPointOrColumn (void* target, const Visible& visible, const std::function<void (int)>& single,
                                         const std::function<void (const ColumnRun&, int)>& column)
{
    if (! visible.crowded)
    {
        for (int i = visible.first; i <= visible.last; ++i)
            single (i);
        return;
    }

    // A run of fewer than four points, or one whose values are not all finite, is drawn point by point.
    auto runTo = [&] (const ColumnRun& run, int last)
    {
        // A run that is not pending leaves just the point last to draw. Otherwise pairs is one
        // less than the number of points, so 3 pairs are four points. Values that are not finite
        // would give the column line no pixel to end on.
        if (! run.pending())
            single (last);
        else if (run.pairs >= 3 && isFinite (run.min) && isFinite (run.max))
            column (run, last);
        else
            for (int j = run.first; j <= last; ++j)
                single (j);
    };
    // Set when the walk ends inside a run, because runTo has then already taken visible.last.
    // Without the flag the last point would be drawn twice in that case, or left out in the other.
    bool lastInRun = false;
    double t = 0.0, v = 0.0;
    walkColumns (
        getAxisPixels(), visible.first, visible.last, [&] (int i, double& ti, double& vi) { readPoint (target, i, ti, vi); },
        [&] (const ColumnRun& run, int i, double, double, double, double) { runTo (run, i); },
        [&] (const ColumnRun& run, double, double)
        {
            runTo (run, visible.last);
            lastInRun = true;
        },
        t, v);
    if (! lastInRun)
        single (visible.last);
}

void SplineEditor::drawColumnLine (juce::Graphics& g, const ColumnRun& run)
{
    // Ends on a far edge drawn on its last pixel: what the line shows inside the view is otherwise the same.
    const int low = FarEdgePixel::drawnOn (valuePixel (run.min), valueExtent());
    const int high = FarEdgePixel::drawnOn (valuePixel (run.max), valueExtent());
    g.setColour (foregroundColour);
    // The lower value may have the larger pixel, depending on the orientation, hence the ordering.
    // The added pixel keeps a run whose values share one pixel from having no length: 40 and 40
    // give 40 to 41.
    drawLineAlongValue (g, FarEdgePixel::drawnOn (domainPixel (run.firstTime), domainExtent()), juce::jmin (low, high),
                        juce::jmax (low, high) + 1);
}

bool SplineEditor::isSelectedIn (void* target, int index) const
{
    return target == object && isSelected (index);
}

// Scales the foreground's own alpha instead of replacing it, so a translucent foreground gets a
// fainter fill still: an alpha of 0.5 gives 0.3.
juce::Colour SplineEditor::envelopeFill() const
{
    return foregroundColour.withAlpha (foregroundColour.getFloatAlpha() * 0.6f);
}

void SplineEditor::drawEnvelopeColumn (juce::Graphics& g, const ColumnRun& run)
{
    // As a segment's fill: the area from the curve to the value axis' low edge, over the line.
    drawColumnLine (g, run);
    // The highest value is enough, since a fill from there to the low edge also covers the lower
    // ones. In a horizontal view 200 pixels high, a maximum at pixel 50 fills 50 to 200; in a
    // vertical view the fill runs between pixel 0 and the maximum.
    const int high = valuePixel (run.max), lowEdge = isVerticalOrientation() ? 0 : getHeight();
    g.setColour (envelopeFill());
    drawLineAlongValue (g, domainPixel (run.firstTime), juce::jmin (high, lowEdge), juce::jmax (high, lowEdge));
    g.setColour (foregroundColour);
}

//==================================================================================================
// The curve drawers.

void SplineEditor::drawCubicSplineView (juce::Graphics& g, void* target, bool curved)
{
    drawSplineView (g, target, curved, true);
}

void SplineEditor::drawQuadraticSplineView (juce::Graphics& g, void* target, bool curved)
{
    drawSplineView (g, target, curved, false);
}

void SplineEditor::drawCubicEnvelopeView (juce::Graphics& g, void* target, bool curved)
{
    drawEnvelopeView (g, target, curved, true);
}

void SplineEditor::drawQuadraticEnvelopeView (juce::Graphics& g, void* target, bool curved)
{
    drawEnvelopeView (g, target, curved, false);
}

// Reads both controls whatever the mode. A point's first control shapes the segment that leaves it
// and its second the one that arrives, so the cubic segment from i to i + 1 takes the first
// control of i and the second of i + 1.
SplineEditor::Knot SplineEditor::readKnot (void* target, int index)
{
    Knot k;
    readPoint (target, index, k.time, k.value);
    readFirstControl (target, index, k.firstTime, k.firstValue);
    readSecondControl (target, index, k.secondTime, k.secondValue);
    return k;
}

void SplineEditor::drawKnot (juce::Graphics& g, void* target, int index, int count, const Knot& k, bool cubic,
                             bool curved)
{
    // controlPointOwner is an index into the edited object alone; the same index in another target
    // is a different point and must not show as grabbed.
    const bool grabbed = target == object && index == controlPointOwner;
    const bool selected = isSelectedIn (target, index);
    if (cubic)
        drawCubicSplinePoint (g, selected, grabbed && movingFirstControl, grabbed && movingSecondControl, k.time,
                              k.value, k.firstTime, k.firstValue, k.secondTime, k.secondValue, index == 0,
                              index == count - 1, curved);
    else
        drawQuadraticSplinePoint (g, selected, grabbed && movingFirstControl, k.time, k.value, k.firstTime,
                                  k.firstValue, index == 0, index == count - 1, curved);
}

void SplineEditor::drawSplineView (juce::Graphics& g, void* target, bool curved, bool cubic)
{
    // Comes before the points are counted, so an empty object still shows its zero line, and the
    // curve lies over it.
    drawZeroLine (g);
    const auto visible = findVisible (target);
    if (visible.count < 1)
        return;

    // One path through the visible points, stroked over their markers.
    juce::Path path;
    // The pixels of the knot taken last and of its first control: the half of the next segment
    // that is known before the next knot is read.
    juce::Point<int> previous, previousFirst;
    auto joinKnot = [&] (int i, const Knot& k, juce::Point<int> p)
    {
        previous = p;
        previousFirst = pixelOf (k.firstTime, k.firstValue);
        drawKnot (g, target, i, visible.count, k, cubic, curved);
    };
    auto single = [&] (int i)
    {
        const auto k = readKnot (target, i);
        const auto p = pixelOf (k.time, k.value);
        if (i == visible.first)
            path.startNewSubPath (at (p));
        else
            addDrawnCurve (path, previous, previousFirst, pixelOf (k.secondTime, k.secondValue), p, cubic, getWidth(),
                           getHeight());
        joinKnot (i, k, p);
    };
    // A crowded column: one line across the values of its points, and the path goes on from its last.
    auto column = [&] (const ColumnRun& run, int last)
    {
        // The run's first point ends the segment that comes from before the column, and its last
        // starts the one that goes on. For a run of 10 to 17, point 10 is joined to 9 and point 17
        // to 18, while 11 to 16 are shown only by the column line.
        single (run.first);
        drawColumnLine (g, run);
        const auto k = readKnot (target, last);
        const auto p = pixelOf (k.time, k.value);
        path.startNewSubPath (at (p));
        joinKnot (last, k, p);
    };
    forEachPointOrColumn (target, visible, single, column);
    g.setColour (foregroundColour);
    ClippedPainting::strokePath (g, path, hairline);
}

void SplineEditor::drawEnvelopeStep (juce::Graphics& g, void* target, int i, const Visible& visible, bool curved,
                                     bool cubic)
{
    // No segment is drawn from the last visible point, and the return keeps i + 1 from going past
    // it. The knot is skipped too; drawEnvelopeView sees to the object's last one.
    if (i >= visible.last)
        return;
    const auto k = readKnot (target, i), next = readKnot (target, i + 1);
    const auto fill = envelopeFill();
    if (cubic)
        drawCubicEnvelopeForPoint (g, isSelectedIn (target, i), k.time, k.value, k.firstTime, k.firstValue,
                                   next.secondTime, next.secondValue, next.time, next.value, fill);
    else
        drawQuadraticEnvelopeForPoint (g, isSelectedIn (target, i), k.time, k.value, k.firstTime, k.firstValue,
                                       next.time, next.value, fill);
    // After the segment, whose fill would otherwise lie over the marker and the handles.
    drawKnot (g, target, i, visible.count, k, cubic, curved);
}

void SplineEditor::drawEnvelopeView (juce::Graphics& g, void* target, bool curved, bool cubic)
{
    drawZeroLine (g);
    const auto visible = findVisible (target);
    if (visible.count < 1)
        return;

    // Each segment apart, then the point it leaves; a crowded column at once, then the segment that
    // leaves it.
    auto single = [&] (int i) { drawEnvelopeStep (g, target, i, visible, curved, cubic); };
    auto column = [&] (const ColumnRun& run, int last)
    {
        // Only the knot: the step of the point before has already drawn the segment that arrives
        // here. The run's last point then goes through single, which draws the segment leaving the
        // column.
        drawKnot (g, target, run.first, visible.count, readKnot (target, run.first), cubic, curved);
        drawEnvelopeColumn (g, run);
        single (last);
    };
    forEachPointOrColumn (target, visible, single, column);

    // The object's last point has no segment leaving it, so drawEnvelopeStep returned without
    // marking it, and its marker is drawn here.
    if (visible.last != visible.count - 1)
        return;
    const auto k = readKnot (target, visible.last);
    if (cubic)
    {
        drawKnot (g, target, visible.last, visible.count, k, cubic, curved);
    }
    else if (isFinite (k.value))
    {
        // The last point of a quadratic envelope: its marker even where the points lie dense, and no handle.
        const auto p = drawnPoint (pixelOf (k.time, k.value));
        const int r = (int) (pointDiameter - 1.0) / 2;
        g.setColour (foregroundColour.withAlpha (0.8f));
        PointMarkers::drawDot (g, p, pointDiameter, r);
        if (isSelectedIn (target, visible.last))
            PointMarkers::drawRing (g, p, pointDiameter + 4.0, r + 2);
        g.setColour (foregroundColour);
    }
}

//==================================================================================================
// Envelope segments: the curve stroked as drawn, then the area between it and the value axis' low edge
// filled over it.

void SplineEditor::fillEnvelopeSegment (juce::Graphics& g, juce::Path& path, juce::Point<int> a, juce::Point<int> c1,
                                        juce::Point<int> c2, juce::Point<int> b, bool cubic, juce::Colour fill)
{
    // The curve is built twice. This copy may be shifted inside a far edge so that the hairline
    // shows; path keeps the true pixels, so the fills of neighbouring segments meet at the point
    // they share.
    juce::Path drawn;
    addDrawnCurve (drawn, a, c1, c2, b, cubic, getWidth(), getHeight());
    g.setColour (foregroundColour);
    ClippedPainting::strokePath (g, drawn, hairline);

    const int lowEdge = isVerticalOrientation() ? 0 : getHeight();
    // Closes the area along the low edge. axisDelta picks the position on the domain axis out of a
    // screen point, and screenPoint turns it back for either orientation. Horizontally, a at (10,
    // 50), b at (30, 80) and a height of 200 give the corners (30, 200) and (10, 200). The corner
    // of b comes first because the path stands at b; the other order would cross the outline.
    path.lineTo (at (screenPoint (axisDelta (b.x, b.y).x, lowEdge)));
    path.lineTo (at (screenPoint (axisDelta (a.x, a.y).x, lowEdge)));
    path.closeSubPath();
    g.setColour (fill);
    ClippedPainting::fillPath (g, path);
}

// The unnamed flag is the selection state the caller passes: a segment looks the same selected or
// not, and only the knot drawn after it shows a ring.
void SplineEditor::drawCubicEnvelopeForPoint (juce::Graphics& g, bool, double time, double value, double firstTime,
                                              double firstValue, double secondTime, double secondValue,
                                              double nextTime, double nextValue, juce::Colour fill)
{
    // A time that is not finite at either end gives the segment no place on the domain axis, so
    // neither the curve nor the fill is drawn.
    if (! isFinite (time) || ! isFinite (nextTime))
        return;
    const auto a = pixelOf (time, value), b = pixelOf (nextTime, nextValue);
    const auto c1 = pixelOf (firstTime, firstValue), c2 = pixelOf (secondTime, secondValue);
    juce::Path path;
    path.startNewSubPath (at (a));
    path.cubicTo (at (c1), at (c2), at (b));
    fillEnvelopeSegment (g, path, a, c1, c2, b, true, fill);
}

void SplineEditor::drawQuadraticEnvelopeForPoint (juce::Graphics& g, bool, double time, double value,
                                                  double firstTime, double firstValue, double nextTime,
                                                  double nextValue, juce::Colour fill)
{
    if (! isFinite (time) || ! isFinite (nextTime))
        return;
    // A value that is not finite stands at the middle of the value axis.
    const int middle = valueExtent() / 2;
    auto place = [&] (double t, double v) { return screenPoint (domainPixel (t), isFinite (v) ? valuePixel (v) : middle); };
    const auto a = place (time, value), b = place (nextTime, nextValue), c = pixelOf (firstTime, firstValue);
    juce::Path path;
    path.startNewSubPath (at (a));
    path.quadraticTo (at (c), at (b));
    // The one control point fills both control slots; with cubic false, addDrawnCurve never reads
    // the second.
    fillEnvelopeSegment (g, path, a, c, c, b, false, fill);
}

//==================================================================================================
// Point markers and control handles.

void SplineEditor::drawControlMarker (juce::Graphics& g, juce::Point<int> c, bool grabbed, bool square)
{
    if (square)
    {
        // An odd size centres exactly: a side of 7 gives an offset of 3, so three pixels lie to
        // each side of c. The grab outline adds two more all round, 11 wide from an offset of 5.
        const int s = (int) controlSquareSize, o = (s - 1) / 2;
        ClippedPainting::fillRect (g, juce::Rectangle<int> (c.x - o, c.y - o, s, s));
        if (grabbed)
            ClippedPainting::drawRect (g, { c.x - o - 2, c.y - o - 2, s + 4, s + 4 });
    }
    else
    {
        const int o = (int) (controlDotSize - 1.0) / 2;
        PointMarkers::drawDot (g, c, controlDotSize, o);
        if (grabbed)
            PointMarkers::drawRing (g, c, controlDotSize + 4.0, o + 2);
    }
}

void SplineEditor::drawControlHandle (juce::Graphics& g, juce::Point<int> point, juce::Point<int> control,
                                      bool grabbed, bool curved)
{
    g.setColour (foregroundHalf);
    // The marker is placed from the control as given, before drawnLine may shift the ends of the
    // line. The two are kept inside the view separately.
    drawControlMarker (g, drawnPoint (control), grabbed, ! curved);
    FarEdgePixel::drawnLine (getWidth(), getHeight(), point, control);
    line (g, point, control);
}

void SplineEditor::drawCubicSplinePoint (juce::Graphics& g, bool selected, bool firstGrabbed, bool secondGrabbed,
                                         double time, double value, double firstTime, double firstValue,
                                         double secondTime, double secondValue, bool isFirst, bool isLast,
                                         bool curved)
{
    const auto p = pixelOf (time, value);
    // Dense points lose the dot and the selection ring but keep their handles. The flag comes from
    // findVisible, which therefore has to run before a view's first knot is drawn.
    if (! denseDrawing)
    {
        const int r = (int) (pointDiameter - 1.0) / 2;
        g.setColour (foregroundColour);
        PointMarkers::drawDot (g, drawnPoint (p), pointDiameter, r);
        if (selected)
            PointMarkers::drawRing (g, drawnPoint (p), pointDiameter + 4.0, r + 2);
    }
    // No segment leaves the last point and none arrives at the first, so these handles would shape
    // nothing. controlPointAt leaves the same two out of its hit test.
    if (! isLast)
        drawControlHandle (g, p, pixelOf (firstTime, firstValue), firstGrabbed, curved);
    if (! isFirst)
        drawControlHandle (g, p, pixelOf (secondTime, secondValue), secondGrabbed, curved);
    g.setColour (foregroundColour);
}

void SplineEditor::drawQuadraticSplinePoint (juce::Graphics& g, bool selected, bool firstGrabbed, double time,
                                             double value, double firstTime, double firstValue, bool,
                                             bool isLast, bool curved)
{
    // The second control point shapes no quadratic segment: first and last alike have no second handle.
    drawCubicSplinePoint (g, selected, firstGrabbed, false, time, value, firstTime, firstValue, 0.0, 0.0, true,
                          isLast, curved);
}

//==================================================================================================
// The value-ruler strip.

void SplineEditor::drawInfoBackground (juce::Graphics& g)
{
    ValueRulerStrip::Style style;
    style.lightEdge = backgroundLight;
    style.probeDropsZeros = true;
    style.probeWithinViewWidth = true;
    paintRulerStrip (g, style);
}

//==================================================================================================
// Previews: what a move would write, over the kept picture, in the current colour.

void SplineEditor::drawSplineQuadraticViewSelection (juce::Graphics& g, void* target, bool markers, bool)
{
    const int count = pointCount (target);
    if (count < 1)
        return;
    const juce::Point<int> delta (move.pendingDeltaX, move.pendingDeltaY);
    const int r = (int) (pointDiameter - 1.0) / 2;
    // A neighbour that is also selected is shifted as well, so a segment between two moving points
    // is previewed with both ends at their new places.
    auto pointPixel = [&] (int i) { return pointPixelOf (target, i) + (isSelected (i) ? delta : juce::Point<int>()); };
    // The controls get no shift here because splineMoveSelection moves them only in the locked
    // cubic mode; the preview has to agree with what the release writes.
    auto firstControlPixel = [&] (int i) { return controlPixelOf (target, Control::first, i); };

    for (const int k : selection)
    {
        if (k < 0 || k >= count)
            continue;
        const auto p = pointPixel (k);
        if (markers)
        {
            PointMarkers::drawDot (g, p, pointDiameter, r);
            PointMarkers::drawRing (g, p, pointDiameter + 4.0, r + 2);
        }
        const auto c = firstControlPixel (k);
        if (k < count - 1)
            line (g, p, c);

        // Previews both segments that meet at the point as one path. The first point has only the
        // one leaving it, the last only the one arriving.
        juce::Path path;
        if (k > 0)
        {
            path.startNewSubPath (at (pointPixel (k - 1)));
            path.quadraticTo (at (firstControlPixel (k - 1)), at (p));
        }
        else
        {
            path.startNewSubPath (at (p));
        }
        if (k < count - 1)
            path.quadraticTo (at (c), at (pointPixel (k + 1)));
        ClippedPainting::strokePath (g, path, hairline);
    }
}

void SplineEditor::drawSplineCubicViewSelection (juce::Graphics& g, void* target, bool markers, bool curved)
{
    const int count = pointCount (target);
    if (count < 1)
        return;
    const juce::Point<int> delta (move.pendingDeltaX, move.pendingDeltaY);
    const bool locked = mode == modeCubicLocked;
    const int r = (int) (pointDiameter - 1.0) / 2;
    auto pointPixel = [&] (int i) { return pointPixelOf (target, i) + (isSelected (i) ? delta : juce::Point<int>()); };
    auto controlPixel = [&] (Control which, int i) { return controlPixelOf (target, which, i); };

    for (const int k : selection)
    {
        if (k < 0 || k >= count)
            continue;
        const auto p = pointPixel (k);
        if (markers)
        {
            PointMarkers::drawDot (g, p, pointDiameter, r);
            PointMarkers::drawRing (g, p, pointDiameter + 4.0, r + 2);
        }

        // In the locked cubic mode a point's controls travel with it.
        const auto ownDelta = locked ? delta : juce::Point<int>();
        const auto c1 = controlPixel (Control::first, k) + ownDelta;
        const auto c2 = controlPixel (Control::second, k) + ownDelta;
        // Controls that are not locked stay where the kept picture already shows them, so only the
        // locked ones need a marker at a new place. The handle lines below are drawn in both
        // modes, since the point's end of them has moved.
        if (locked)
        {
            if (k < count - 1)
                drawControlMarker (g, c1, false, ! curved);
            if (k > 0)
                drawControlMarker (g, c2, false, ! curved);
        }
        if (k < count - 1)
            line (g, p, c1);
        if (k > 0)
            line (g, p, c2);

        juce::Path path;
        if (k > 0)
        {
            path.startNewSubPath (at (pointPixel (k - 1)));
            path.cubicTo (at (controlPixel (Control::first, k - 1)), at (c2), at (p));
        }
        else
        {
            path.startNewSubPath (at (p));
        }
        if (k < count - 1)
            path.cubicTo (at (c1), at (controlPixel (Control::second, k + 1)), at (pointPixel (k + 1)));
        ClippedPainting::strokePath (g, path, hairline);
    }
}

void SplineEditor::drawSplineMovingControlPoint (juce::Graphics& g, void* target)
{
    const int count = pointCount (target);
    const int k = controlPointOwner;
    if (k < 0 || k >= count)
        return;

    const juce::Point<int> delta (move.pendingDeltaX, move.pendingDeltaY);
    auto pointPixel = [&] (int i) { return pointPixelOf (target, i); };
    auto controlPixel = [&] (Control which, int i) { return controlPixelOf (target, which, i); };
    const auto p = pointPixel (k);
    const bool square = shape == shapeSplineRect || shape == shapeEnvelopeRect;
    // A control handle previewed at c: the marker with its grab outline and the line from the point.
    auto handle = [&] (juce::Point<int> c)
    {
        drawControlMarker (g, c, true, square);
        line (g, p, c);
    };
    // The segment leaving the point through c, or arriving at it through c.
    auto leaving = [&] (juce::Point<int> c)
    {
        // Reads point k + 1, so a caller must first make sure that k is not the last point. In the
        // same way arriving reads k - 1 and needs k above zero.
        juce::Path path;
        path.startNewSubPath (at (p));
        path.cubicTo (at (c), at (controlPixel (Control::second, k + 1)), at (pointPixel (k + 1)));
        ClippedPainting::strokePath (g, path, hairline);
        handle (c);
    };
    auto arriving = [&] (juce::Point<int> c)
    {
        juce::Path path;
        path.startNewSubPath (at (pointPixel (k - 1)));
        path.cubicTo (at (controlPixel (Control::first, k - 1)), at (c), at (p));
        ClippedPainting::strokePath (g, path, hairline);
        handle (c);
    };

    if (! isCubic())
    {
        const auto c = controlPixel (Control::first, k) + delta;
        // The last point has no next one; standing in its own place keeps the read within the
        // object.
        const auto next = k < count - 1 ? pointPixel (k + 1) : p;
        juce::Path path;
        path.startNewSubPath (at (p));
        path.quadraticTo (at (c), at (next));
        ClippedPainting::strokePath (g, path, hairline);
        handle (c);
        return;
    }

    const bool locked = mode == modeCubicLocked;
    if (movingFirstControl && k < count - 1)
    {
        const auto c = controlPixel (Control::first, k) + delta;
        leaving (c);
        // In the locked mode the opposite control is mirrored through the point, as
        // splineMoveSelectedControlPoint writes it on release. With p at (100, 80) and c at (120,
        // 70) it lands at (80, 90).
        if (locked && k > 0)
            arriving (p * 2 - c);
    }
    else if (movingSecondControl && k > 0)
    {
        const auto c = controlPixel (Control::second, k) + delta;
        arriving (c);
        if (locked && k < count - 1)
            leaving (p * 2 - c);
    }
}

//==================================================================================================
// Readouts.

juce::String SplineEditor::getDraggingCoordinatesString()
{
    // beginPointMove sets the index and endMovingSelection puts it back to -1, so outside a point
    // move the text is empty. The record lock is the caller's: paint holds it around this call.
    if (movingPointIndex < 0 || movingPointIndex >= pointCount (object))
        return {};
    double t = 0.0, v = 0.0;
    readPoint (object, movingPointIndex, t, v);
    // Where the release will put it.
    const auto distance = dataDistance (move.pendingDeltaX, move.pendingDeltaY);
    return PointMarkers::coordinatesText (t + distance.x, v + distance.y);
}
