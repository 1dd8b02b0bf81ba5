// BpfEditor's painting: the composed view with its live overlays, the cached data picture, the
// visible part of the function, the "bpf" and "lines" shapes, the moving preview, the readouts, and
// the value-ruler strip and value grid.
#include "editors/bpf/BpfEditor.h"

#include "editors/bpf/VisibleIndexRange.h"
#include "framework/ClippedPainting.h"
#include "framework/MovedPointsPreview.h"
#include "framework/PointMarkers.h"
#include "framework/PointSelection.h"
#include "framework/ValueRulerStrip.h"
#include "framework/VopaUtilities.h"

#include <juce_events/juce_events.h>

using namespace BreakPoint;

//==================================================================================================
// The composed view.

void BpfEditor::paint (juce::Graphics& g)
{
    // The pictures go down first because everything after them is an overlay: painted earlier, the
    // selected range, the preview and the readouts would be covered.
    paintPictures (g);

    g.setColour (contrastColour);
    PointSelection::paintRange (g, *this, gesture.selecting, selectionStart, selectionEnd, pasteCursor);

    // Both readouts use the top left corner, so only one branch runs. During a move
    // paintEditorMovingSelection writes the dragging coordinates there itself; otherwise a
    // changing position is shown, and in both cases only when the editor is not vertical.
    if (gesture.movingSelection)
        paintEditorMovingSelection (g);
    else if (changingPosition && ! isVerticalOrientation())
        PointMarkers::drawReadout (g, *this, getMovingCoordinatesString(), infoFont, juce::Justification::topLeft);

    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void BpfEditor::paintEditorForeground (juce::Graphics& g, void* target)
{
    drawZeroLine (g);
    // A vector record is read by index and any other record is walked from handle to handle, so
    // each shape has two drawing routines. A change to the look of a shape has to be made in both,
    // or the same function would look different depending on how its record is stored.
    const bool byIndex = isVectorRecord();
    switch (shape)
    {
        case shapeLines:
            byIndex ? drawBpfViewAsVector (g, target, false) : drawBpfViewAsPointList (g, target, false);
            break;
        case shapePeaks:
            byIndex ? drawPeeksViewAsVector (g, target) : drawPeeksViewAsPointList (g, target);
            break;
        case shapeSteps:
            byIndex ? drawStepsViewAsVector (g, target) : drawStepsViewAsPointList (g, target);
            break;
        case shapeEnvelope:
        case shapeEnvelopeBpf:
            byIndex ? drawEnvelopeViewAsVector (g, target, shape == shapeEnvelopeBpf)
                    : drawEnvelopeViewAsPointList (g, target, shape == shapeEnvelopeBpf);
            break;
        // This fallback uses the same routines as shapeLines and differs only in the last
        // argument, which asks for dots at the points.
        default:
            byIndex ? drawBpfViewAsVector (g, target, true) : drawBpfViewAsPointList (g, target, true);
            break;
    }
}

// Draws the target as lines through its points whatever shape is set; dots chooses between the
// "bpf" and the "lines" look.
void BpfEditor::drawBpfView (juce::Graphics& g, void* target, bool dots)
{
    drawZeroLine (g);
    isVectorRecord() ? drawBpfViewAsVector (g, target, dots) : drawBpfViewAsPointList (g, target, dots);
}

//==================================================================================================
// The visible part.

bool BpfEditor::isSelectedIn (void* target, int index)
{
    // The selection holds indices into the edited record alone. Without the comparison with
    // object, another target drawn by the same routines would get rings at points that merely
    // share an index.
    return target == object && bpfIsSelected (index);
}

double BpfEditor::visibleStartTime()
{
    return domainAt (0.0);
}

double BpfEditor::visibleEndTime()
{
    return domainAt (domainExtent());
}

bool BpfEditor::isDense (int pointsAlongView)
{
    // Dense means that the points have less room on average than a dot needs. With a diameter of 6
    // and an extent of 400 pixels, 80 points leave 5 pixels each, and 5 > 5 is false; with 81
    // points the room drops below 5 and the dots are left out. The jmax keeps a count of zero from
    // dividing by zero.
    return (int) (bpfPointDiameter - 1.0) > domainExtent() / juce::jmax (1, pointsAlongView);
}

int BpfEditor::getFirstVisibleIndex (void* target)
{
    // The search sees times alone, through a callback that reads one point per call, so it needs
    // to know nothing about how the record stores its points.
    return VisibleIndexRange::first (pointCount (target), visibleStartTime(), [&] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, i, t, v);
        return t;
    });
}

int BpfEditor::getLastVisibleIndex (void* target)
{
    return VisibleIndexRange::last (pointCount (target), visibleEndTime(), [&] (int i)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, i, t, v);
        return t;
    });
}

// Finds the visible stretch of a record that can only be walked forwards. With points at times 0,
// 10, 20 and 30 and a view from 15 to 25, the start is the point at 10 (index 1), the end is the
// point at 30, and steps is 2. The start lies before the view so that the line entering from
// outside is drawn too. Start stays null when no point from the second on reaches the visible
// start, so callers must test it.
BpfEditor::VisibleWalk BpfEditor::findVisibleWalk (void* target, bool findEnd)
{
    VisibleWalk walk;
    const double tMin = visibleStartTime(), tMax = visibleEndTime();

    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    void* h = firstPoint (target, t, v);
    int index = 0;
    // The start: the point before the first one, from the second on, that is visible.
    while (h != nullptr)
    {
        void* next = nextPoint (target, h, nextT, nextV);
        if (next == nullptr)
            return walk;
        // The finite test comes first because an infinite time would pass the comparison and be
        // taken for a visible point.
        if (isFinite (nextT) && nextT >= tMin)
        {
            walk.start = h;
            walk.time = t;
            walk.value = v;
            walk.startIndex = index;
            if (! findEnd)
                return walk;
            h = next;
            t = nextT;
            break;
        }
        h = next;
        t = nextT;
        v = nextV;
        ++index;
    }

    // The end: the first point from there on at or after the visible end; h lies steps after the
    // start.
    for (int steps = 1; h != nullptr; ++steps)
    {
        // Stored on each round, so that steps still counts up to the last point when no point
        // reaches the visible end and end stays null.
        walk.steps = steps;
        if (t >= tMax)
        {
            walk.end = h;
            return walk;
        }
        h = nextPoint (target, h, t, v);
    }
    return walk;
}

// The start is exempt because the whole visible stretch may begin beyond tMax; stopping there
// would lose the line that leaves it.
bool BpfEditor::isPastView (const VisibleWalk& walk, void* handle, double time, double tMax)
{
    // The walk ends with the first point after its start at or after the visible end, which the
    // end handle names.
    return handle != walk.start && time >= tMax;
}

// Stopping early cannot change the answer: more points only leave less room for each, so once
// isDense holds for a count it holds for larger ones too.
int BpfEditor::walkedPointsForDensity (void* target, const VisibleWalk& walk)
{
    if (walk.start == nullptr)
        return 2;
    // The steps from the start to the end (or the function's last point), counted no further than
    // the count that makes the drawing dense: a long visible walk needs no second full pass.
    const double tMax = visibleEndTime();
    double t = 0.0, v = 0.0;
    int steps = 0;
    for (void* h = nextPoint (target, walk.start, t, v); h != nullptr; h = nextPoint (target, h, t, v))
    {
        ++steps;
        if (t >= tMax || isDense (steps + 2))
            break;
    }
    return steps + 2;
}

// When there is no start the result is null and time and value keep what the caller put in them,
// so the handle has to be tested before they are used.
void* BpfEditor::getFirstVisiblePoint (void* target, double* time, double* value)
{
    const auto walk = findVisibleWalk (target);
    if (walk.start != nullptr)
    {
        *time = walk.time;
        *value = walk.value;
    }
    return walk.start;
}

void* BpfEditor::getLastVisiblePoint (void* target, double* time, double* value)
{
    const auto walk = findVisibleWalk (target);
    if (walk.end != nullptr)
    {
        // The end's own time and value: walk there once more.
        double t = walk.time, v = walk.value;
        // The walk records the end only as a handle, and a point's time and value are delivered
        // only while stepping onto it, hence the second pass from the start.
        for (void* h = walk.start; h != nullptr && h != walk.end;)
            h = nextPoint (target, h, t, v);
        *time = t;
        *value = v;
    }
    return walk.end;
}

int BpfEditor::getNumPointsBetween (void* target, void* from, void* to)
{
    // Both ends are counted: equal handles give 1, and a target two steps further on gives 3.
    int count = 1;
    double t = 0.0, v = 0.0;
    for (void* h = from; h != nullptr && h != to; ++count)
        h = nextPoint (target, h, t, v);
    return count;
}

//==================================================================================================
// Marks and the point-and-segment primitive.

class BpfEditor::SegmentPass
{
public:
    // While a pass is alive, drawSegment collects its lines in the editor's batch instead of
    // drawing them one at a time. The batch pointer is shared by the whole editor, so passes must
    // not be nested: the inner one would clear it and the outer one's remaining lines would bypass
    // the batch.
    SegmentPass (BpfEditor& e, juce::Graphics& graphics) : editor (e), g (graphics)
    {
        editor.batch.begin (g, editor.isVerticalOrientation());
        editor.segmentBatch = &editor.batch;
    }

    // The lines reach the picture only here, when the pass goes out of scope, and so after the
    // dots and marks drawn directly during it. The pointer is cleared first so that later segments
    // are drawn at once again.
    ~SegmentPass()
    {
        editor.segmentBatch = nullptr;
        editor.batch.fill (g, editor.foregroundColour);
    }

private:
    BpfEditor& editor;
    juce::Graphics& g;
    JUCE_DECLARE_NON_COPYABLE (SegmentPass)
};

void BpfEditor::drawSegment (juce::Graphics& g, juce::Point<int> a, juce::Point<int> b, int thickness)
{
    FarEdgePixel::drawnLine (getWidth(), getHeight(), a, b);
    if (segmentBatch != nullptr)
        segmentBatch->add (a, b, (float) thickness);
    else
        ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() }, (float) thickness);
}

void BpfEditor::drawNanOrInfText (juce::Graphics& g, double value, int x, int y, bool rotated)
{
    PointMarkers::drawNonFiniteMark (g, *this, value, x, y, rotated, infoFont, foregroundColour);
}

// The mark beside the middle for a value that is not finite, at domain pixel d, pushed further away
// from the middle by `away` pixels.
static void drawMarkBesideMiddle (BpfEditor& editor, juce::Graphics& g, double value, int d, int away)
{
    // In vertical orientation the value axis runs across, so the mark moves right of the middle;
    // otherwise it moves up. With a value extent of 200 and 3 pixels of away, it lands at x = 105
    // or at y = 95.
    const int middle = editor.valueExtent() / 2;
    if (editor.isVerticalOrientation())
        editor.drawNanOrInfText (g, value, middle + 2 + away, d, true);
    else
        editor.drawNanOrInfText (g, value, d, middle - 2 - away, false);
}

// Draws the mark of point a and the line from a to b, but no mark for b: that belongs to the next
// segment, or to drawFinalBpfPoint for the last point. Drawing b here as well would paint inner
// points twice.
void BpfEditor::drawBpfPoint (juce::Graphics& g, bool dot, bool selected, double ta, double va, double tb, double vb)
{
    const int T = getDrawnLineThickness();
    const double D = bpfPointDiameter;
    const int r = (int) (D - 1.0) / 2;

    if (! isFinite (ta) || ! isFinite (tb))
    {
        // With one time missing there is no line to draw. The first point still gets its dot or
        // mark if its own time is known, since it has a place along the domain axis.
        if (dot && isFinite (ta) && ! denseDrawing)
        {
            const int da = domainPixel (ta);
            if (! isFinite (va))
                drawMarkBesideMiddle (*this, g, va, da, 0);
            else
            {
                const auto at = screenPoint (da, valuePixel (va));
                PointMarkers::drawDot (g, drawnPoint (at), D, r);
                if (selected)
                    PointMarkers::drawRing (g, drawnPoint (at), D + 4.0, r + 2);
            }
        }
        return;
    }

    const int da = domainPixel (ta), db = domainPixel (tb);
    int pa = middlePixel();
    // A value that is not finite leaves pa at the middle, so the line passes through there. The
    // mark is pushed out by half the line's thickness to stay clear of it: a thickness of 6 adds 3
    // pixels.
    if (isFinite (va))
        pa = valuePixel (va);
    else
        drawMarkBesideMiddle (*this, g, va, da, T > 1 ? T / 2 : 0);

    const auto a = screenPoint (da, pa);
    const bool showDot = isFinite (va) && dot && ! denseDrawing;
    if (T == 1)
    {
        if (showDot)
        {
            PointMarkers::drawDot (g, drawnPoint (a), D, r);
            if (selected)
                PointMarkers::drawRing (g, drawnPoint (a), D + 4.0, r + 2);
        }
    }
    else if (showDot)
    {
        // A thick line would swallow a dot of the normal size, so the dot grows with it. With a
        // diameter of 6 and a thickness of 3, S is 8 and the offset rs is 3; a selected point's
        // ring is then 12 wide with an offset of 5.
        const int S = (int) (D + T - 1.0);
        const int rs = (S - 1) / 2;
        PointMarkers::drawDot (g, drawnPoint (a), S, rs);
        if (selected)
            PointMarkers::drawRing (g, drawnPoint (a), S + 4.0, rs + 2);
    }
    else
    {
        // Without a visible dot, a disc as wide as the line rounds off the corner where two thick
        // segments meet.
        PointMarkers::drawDot (g, drawnPoint (a), T, T / 2);
    }

    drawSegment (g, a, screenPoint (db, valuePixelOrMiddle (vb)), T);
}

//==================================================================================================
// "bpf" and "lines", by index.

void BpfEditor::Run::begin (int index, double time, double value)
{
    // A run is pending while start is not negative; the drawing loops set start to -1 to say there
    // is none. Min and max begin at the first point's value, so each later point only has to be
    // folded in.
    start = index;
    segments = 0;
    startTime = time;
    startValue = min = max = value;
}

void BpfEditor::Run::fold (double value)
{
    // NaN fails both comparisons, so folding it leaves the span unchanged.
    if (value < min)
        min = value;
    if (value > max)
        max = value;
}

// The count is in segments, so one more point than that is read: start 4 and count 3 cover points
// 4 to 7, cut short at the end of the record. A start out of range or a count of zero gives a span
// of 0 to 0. The segments field stays 0, since only min and max are gathered here.
BpfEditor::Run BpfEditor::foldValues (void* target, int start, int count)
{
    Run run;
    run.begin (start, 0.0, 0.0);
    const int size = pointCount (target);
    if (count <= 0 || start < 0 || start >= size)
        return run;
    double t = 0.0, v = 0.0;
    readPoint (target, start, t, v);
    run.begin (start, t, v);
    for (int i = start + 1; i <= start + count && i < size; ++i)
    {
        readPoint (target, i, t, v);
        run.fold (v);
    }
    return run;
}

void BpfEditor::drawBpfViewForIntervalAsVector (juce::Graphics& g, void* target, int start, int count, int pixel)
{
    const auto run = foldValues (target, start, count);
    // The smaller value need not have the smaller pixel, because pixels may run against the
    // values, so the two ends are put in order after the conversion.
    const int a = valuePixel (run.min), b = valuePixel (run.max);
    drawLineAlongValue (g, pixel, juce::jmin (a, b), juce::jmax (a, b));
}

// A run of segments in one pixel column ending at point end: 3 or more as one line over the run's
// values, fewer one by one.
void BpfEditor::drawBpfRun (juce::Graphics& g, void* target, const Run& run, int end, bool dots)
{
    if (run.segments >= 3)
    {
        // The end point is read only for its time; the whole run lies in one pixel column, so its
        // pixel stands for all of them.
        double t = 0.0, v = 0.0;
        readPoint (target, end, t, v);
        const int a = valuePixel (run.min), b = valuePixel (run.max);
        drawLineAlongValue (g, domainPixel (t), juce::jmin (a, b), juce::jmax (a, b));
        return;
    }
    double ta = 0.0, va = 0.0, tb = 0.0, vb = 0.0;
    readPoint (target, run.start, ta, va);
    // The end of one segment becomes the beginning of the next, so each point is read once. The
    // point at end gets no mark here; the caller's next segment or final point supplies it.
    for (int j = run.start; j < end; ++j)
    {
        readPoint (target, j + 1, tb, vb);
        drawBpfPoint (g, dots, isSelectedIn (target, j), ta, va, tb, vb);
        ta = tb;
        va = vb;
    }
}

// The last point begins no segment, so its mark has to be drawn separately. The dot and ring sizes
// repeat those of drawBpfPoint and must be changed together with them, or the last point would
// stand out from the others.
void BpfEditor::drawFinalBpfPoint (juce::Graphics& g, bool dots, bool selected, double time, double value)
{
    if (! isFinite (time))
        return;
    const int T = getDrawnLineThickness();
    const double D = bpfPointDiameter;
    const int d = domainPixel (time);
    const bool finite = isFinite (value);

    if (T == 1)
    {
        if (! finite)
            drawMarkBesideMiddle (*this, g, value, d, 0);
        else if (dots && ! denseDrawing)
        {
            const int r = (int) (D - 1.0) / 2;
            const auto at = screenPoint (d, valuePixel (value));
            PointMarkers::drawDot (g, drawnPoint (at), D, r);
            if (selected)
                PointMarkers::drawRing (g, drawnPoint (at), D + 4.0, r + 2);
        }
    }
    else if (dots)
    {
        if (denseDrawing)
            return;
        if (! finite)
            drawMarkBesideMiddle (*this, g, value, d, T / 2);
        else
        {
            const int S = (int) (D + T - 1.0);
            const int rs = (S - 1) / 2;
            const auto at = screenPoint (d, valuePixel (value));
            PointMarkers::drawDot (g, drawnPoint (at), S, rs);
            if (selected)
                PointMarkers::drawRing (g, drawnPoint (at), S + 4.0, rs + 2);
        }
    }
    else if (finite)
    {
        PointMarkers::drawDot (g, drawnPoint (screenPoint (d, valuePixel (value))), T, T / 2);
    }
}

void BpfEditor::drawBpfViewAsVector (juce::Graphics& g, void* target, bool dots)
{
    const int count = pointCount (target);
    if (count <= 0)
        return;

    const int first = getFirstVisibleIndex (target), last = getLastVisibleIndex (target);
    // The flag outlives the painting: bpfGetPointAt reads it to choose its tolerance, so the hit
    // test follows the density of the latest drawing.
    denseDrawing = isDense (last - first + 1);
    g.setColour (foregroundColour);

    // Has to stay in scope until the final point is done, because its destructor paints the
    // collected lines.
    const SegmentPass pass (*this, g);
    Run run;
    forEachSegment (target, first, last, [&] (const Segment& s)
    {
        if (! s.timed)
        {
            drawBpfPoint (g, dots, isSelectedIn (target, s.index), s.ta, s.va, s.tb, s.vb);
            run.start = -1;
        }
        else if (s.da == s.db)
        {
            // Segments within one column only widen the run. For columns 5, 5, 5, 5, 9 the first
            // three are gathered, and the fourth, leaving for column 9, first has them drawn as a
            // single line in column 5 and is then drawn itself.
            if (run.start < 0)
                run.begin (s.index, s.ta, s.va);
            run.fold (s.vb);
            ++run.segments;
        }
        else
        {
            // The pending run, then the segment that leaves its column.
            if (run.start >= 0)
                drawBpfRun (g, target, run, s.index, dots);
            drawBpfPoint (g, dots, isSelectedIn (target, s.index), s.ta, s.va, s.tb, s.vb);
            run.start = -1;
        }
    });
    // A run that reaches the last drawn point is drawn too, or that column would stay empty.
    if (run.start >= 0)
        drawBpfRun (g, target, run, last, dots);

    // If the visible part stops before the function does, the last visible point is not the
    // function's end and needs no closing mark.
    if (last == count - 1)
    {
        double t = 0.0, v = 0.0;
        readPoint (target, last, t, v);
        drawFinalBpfPoint (g, dots, isSelectedIn (target, last), t, v);
    }
}

//==================================================================================================
// "bpf" and "lines", walked.

void BpfEditor::drawBpfViewAsPointList (juce::Graphics& g, void* target, bool dots)
{
    g.setColour (foregroundColour);
    // Passing false skips the search for the end, which could run through a long visible stretch.
    // The density count stops early by itself, and the loop below notices the end through
    // isPastView.
    const auto walk = findVisibleWalk (target, false);
    denseDrawing = isDense (walkedPointsForDensity (target, walk));
    if (walk.start == nullptr)
        return;
    const SegmentPass pass (*this, g);
    const auto pixels = getAxisPixels();
    const double tMax = visibleEndTime();

    const int T = getDrawnLineThickness();
    const double D = bpfPointDiameter;
    const int r = (int) (D - 1.0) / 2;

    // One point of the walk: its mark or dot, and its line to the next point when that has a time.
    auto drawPoint = [&] (double t, double v, int index, bool hasNext, double nextT, double nextV)
    {
        // Needs a finite t, which is not tested here: the loop below sets aside points without a
        // time before it keeps or draws any.
        const int d = domainPixel (t);
        int p = middlePixel();
        if (isFinite (v))
            p = valuePixel (v);
        else
            drawMarkBesideMiddle (*this, g, v, d, T > 1 ? T / 2 : 0);
        const auto at = screenPoint (d, p);

        if (isFinite (v) && dots && ! denseDrawing)
        {
            PointMarkers::drawDot (g, drawnPoint (at), D, r);
            if (isSelectedIn (target, index))
                PointMarkers::drawRing (g, drawnPoint (at), D + 4.0, r + 2);
        }
        else if (T > 1 && ! dots)
        {
            PointMarkers::drawDot (g, drawnPoint (at), T, T / 2);
        }

        // The line is left out when the next point has no time, as there is no pixel to draw it
        // to; a next value that is not finite only sends it to the middle.
        if (hasNext && isFinite (nextT))
            drawSegment (g, at, screenPoint (domainPixel (nextT), valuePixelOrMiddle (nextV)), T);
    };

    // As by index, segments that stay in one pixel column are gathered: three or more are drawn as
    // one line over their values, fewer point by point. The first two points of a run are kept.
    struct Kept
    {
        // A walked record cannot go back to an earlier index, so points that may still be drawn
        // singly are remembered. Two are enough: a run drawn point by point has at most two
        // segments, and its closing point arrives as lastT and lastV.
        double t, v;
        int index;
    };
    Run run;
    Kept kept[2] {};
    auto drawRun = [&] (int pixel, double lastT, double lastV)
    {
        if (run.segments >= 3)
        {
            const int a = valuePixel (run.min), b = valuePixel (run.max);
            drawLineAlongValue (g, pixel, juce::jmin (a, b), juce::jmax (a, b));
        }
        else
        {
            for (int k = 0; k < run.segments; ++k)
            {
                // For a run over points 7, 8 and 9 this draws 7 to 8 from the kept pair, then 8 to
                // the closing point 9. Point 9 gets its own mark from the caller.
                const bool last = k + 1 == run.segments;
                drawPoint (kept[k].t, kept[k].v, kept[k].index, true, last ? lastT : kept[k + 1].t,
                           last ? lastV : kept[k + 1].v);
            }
        }
        run.start = -1;
    };

    double t = walk.time, v = walk.value, nextT = 0.0, nextV = 0.0;
    int d = pixels.domain (t);
    int index = walk.startIndex;
    for (void* h = walk.start; h != nullptr; ++index)
    {
        void* next = nextPoint (target, h, nextT, nextV);
        const int nextD = pixels.domain (nextT);
        if (! isFinite (t))
        {
            run.start = -1; // a point without a time is skipped, and ends a run unseen
        }
        else if (next != nullptr && isFinite (nextT) && d == nextD)
        {
            if (run.start < 0)
                run.begin (index, t, v);
            if (run.segments < 2)
                kept[run.segments] = { t, v, index };
            run.fold (nextV);
            ++run.segments;
        }
        else
        {
            // The pending run ends at the current point, so it is drawn with this point's column,
            // time and value before the point itself.
            if (run.start >= 0)
                drawRun (d, t, v);
            drawPoint (t, v, index, next != nullptr, nextT, nextV);
        }
        // Tested after drawing, so the point that lies beyond the view still receives the line
        // that leads to it.
        if (isPastView (walk, h, t, tMax))
            break;
        h = next;
        t = nextT;
        v = nextV;
        d = nextD;
    }
    // Only a run interrupted by the break can be pending here. A last point has no next one, so it
    // either has the run drawn above or, without a time, drops it.
    if (run.start >= 0)
        drawRun (d, t, v);
}

//==================================================================================================
// The moving preview and the readouts.

void BpfEditor::paintEditorMovingSelection (juce::Graphics& g)
{
    // Held for the whole preview, because the readout and the shapes below read points that must
    // not change in between.
    const ScopedRecordLock lock (*this, object);
    if (! isVerticalOrientation())
        PointMarkers::drawReadout (g, *this, getDraggingCoordinatesString(), infoFont, juce::Justification::topLeft);
    // Set after the readout, so the half opacity is meant for the moving points and not for the
    // text.
    g.setOpacity (0.5f);
    switch (shape)
    {
        case shapePeaks: drawPeeksViewSelection (g); break;
        case shapeSteps: drawStepsViewSelection (g); break;
        case shapeLines:
        case shapeEnvelope: drawBpfViewSelection (g, object, false); break;
        default: drawBpfViewSelection (g, object, true); break;
    }
}

void BpfEditor::drawBpfViewSelection (juce::Graphics& g, void* target, bool dots)
{
    // The record is not touched while dragging; the preview is the selected points shifted by the
    // pending deltas, which endMovingSelection later writes.
    MovedPointsPreview::draw (
        g, *this, pointCount (target), selection, [&] (int i, double& t, double& v) { readPoint (target, i, t, v); },
        { move.pendingDeltaX, move.pendingDeltaY }, dots);
}

juce::String BpfEditor::getDraggingCoordinatesString()
{
    // There may be no point to report on: the index is -1 outside a move, and the record may hold
    // fewer points than before.
    if (movingPointIndex < 0 || movingPointIndex >= pointCount (object))
        return {};
    double t = 0.0, v = 0.0;
    readPoint (object, movingPointIndex, t, v);
    // Where the release will put it.
    double low = 0.0, high = 0.0, newT = 0.0, newV = 0.0;
    // Uses the same bounds and the same calculation as bpfMoveSelection, so the text and the
    // stored result agree; changing one means changing the other.
    findSelectionConstrainedTimeBounds (low, high);
    const auto along = axisDelta (move.pendingDeltaX, move.pendingDeltaY);
    movedCoordinates (t, v, along.x, along.y, low, high, newT, newV);
    return PointMarkers::coordinatesText (newT, newV);
}

//==================================================================================================
// The value-ruler strip.

void BpfEditor::drawInfoBackground (juce::Graphics& g)
{
    paintRulerStrip (g, {});
}

int BpfEditor::getBpfTextWidth (juce::String text)
{
    // Font measuring belongs to the message thread or a thread holding its lock; JUCE checks this
    // in debug builds.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return infoFont.getStringWidth (text);
}
