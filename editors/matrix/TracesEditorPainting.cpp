// TracesEditor's drawing: the pictures, the value-ruler strip, the selection band, and one object drawn
// in each of its three addressings: uniform frames (frame by frame, or reduced per pixel column from 2
// frames a pixel on), frames with times and event lists (both walked alike, runs of frames or events
// narrower than a pixel drawn as one segment).
#include "editors/matrix/TracesColumnReduction.h"
#include "editors/matrix/TracesEditor.h"
#include "framework/ClippedPainting.h"
#include "framework/FramePixelWalk.h"
#include "framework/PixelConversion.h"
#include "framework/ValueColourScale.h"
#include "framework/ValueRulerStrip.h"
#include "framework/VopaUtilities.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
bool finiteAsFloat (double v)
{
    return VopaUtilities::isFiniteAsFloat (v);
}

} // namespace

//==================================================================================================
// The component.

void TracesEditor::paint (juce::Graphics& g)
{
    // A selection drag repaints only the band over the picture as it is.
    drawPictures (g, pictures.backgroundDirty && ! gesture.selecting);
    // An end of exactly -1.0 stands for no selection, so both must be set. The band goes over the
    // pictures but under the foremost frame and the region selection.
    if (selectionStart != -1.0 && selectionEnd != -1.0)
        paintTracesSelection (g);
    drawForemostFrame (g);
    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void TracesEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

void TracesEditor::paintEditorBackground (juce::Graphics& g)
{
    // In a superposed layout the fill has alpha 0. As fillAll blends with what is already there,
    // it then changes no pixel and whatever lies beneath stays visible.
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
}

void TracesEditor::drawInfoBackground (juce::Graphics& g)
{
    ValueRulerStrip::paint (g, *this, {}, false, 0.0);

    // The strip's edge facing the view: a darker line, then a brighter one just past it.
    const auto area = g.getClipBounds();
    const int w = area.getWidth(), h = area.getHeight();
    const bool vertical = isVerticalOrientation();
    const std::pair<int, juce::Colour> edges[] = { { (vertical ? h : w) - 1, darkerBackgroundColor },
                                                   { vertical ? h : w, brighterBackgroundColor } };
    for (const auto& [at, colour] : edges)
    {
        g.setColour (colour);
        if (vertical)
            g.drawHorizontalLine (at, 0.0f, (float) w);
        else
            g.drawVerticalLine (at, 0.0f, (float) h);
    }
}

void TracesEditor::paintTracesSelection (juce::Graphics& g)
{
    int a = 0, b = 0;
    // The selection ends are domain values for an object with times and frame indices for the
    // others, so each kind needs its own conversion to pixels.
    if (isTimeTaggedObject (object))
    {
        a = domainPixel (selectionStart);
        b = domainPixel (selectionEnd);
    }
    else
    {
        // The end frame lies inside the band.
        a = editorGetXFromIndex (PixelConversion::toPixel (selectionStart));
        // Adding 1 moves to the start of the following frame: a selection of frame 3 alone spans 3
        // to 4 instead of having no width.
        b = editorGetXFromIndex (PixelConversion::toPixel (selectionEnd) + 1.0);
    }
    // The order matters: setOpacity changes the colour already set, so a setColour after it would
    // make the band opaque again and hide the traces.
    g.setColour (contrastColour);
    g.setOpacity (0.3f);
    ClippedPainting::fillRect (g, screenRectBetween (a, b, 0, valueExtent()));
}

//==================================================================================================
// Colours and segments.

juce::Colour TracesEditor::traces_valuecolor (double c)
{
    ValueColourScale::Parameters scale;
    // An index other than 1 or 2 falls back to the rainbow.
    scale.mode = colorModeIndex == 1   ? ValueColourScale::Mode::foregroundFade
                 : colorModeIndex == 2 ? ValueColourScale::Mode::fadingRainbow
                                       : ValueColourScale::Mode::rainbow;
    scale.low = depthLow();
    scale.high = depthHigh();
    // The callers limit the value to the depth.
    scale.clampToRange = false;
    scale.alpha = 0.9f;
    scale.foreground = foregroundColour;
    return ValueColourScale (scale).colourFor (c);
}

void TracesEditor::draw_steps_trace (juce::Graphics& g, double t0, double t1, double value, double color,
                                     double thickness)
{
    const auto k = traces_valuecolor (clampToDepth (color));
    const int a = domainPixel (t0);
    int b = domainPixel (t1);
    // A step narrower than a pixel is widened to one, so that it does not vanish.
    if (a == b)
        b += 1;
    auto levelColour = k;
    // The band reaches half the thickness to either side: value 5 with thickness 2 fills 4 to 6,
    // with the level line at 5. Without a positive thickness just the line is drawn.
    if (thickness > 0.0)
    {
        const int upper = valuePixel (value + thickness / 2.0), lower = valuePixel (value - thickness / 2.0);
        g.setColour (k.brighter (0.3f));
        ClippedPainting::fillRect (g, screenRectBetween (a, b, upper, lower));
        // A thin band keeps its level line in the band's colour.
        if (std::abs (upper - lower) < 5)
            levelColour = k.brighter (0.3f);
    }
    g.setColour (levelColour);
    // The ends are put in order because widening and the pixel conversion do not by themselves
    // promise that a is the smaller.
    drawLineAlongDomain (g, valuePixel (value), juce::jmin (a, b), juce::jmax (a, b));
}

void TracesEditor::draw_lines_trace (juce::Graphics& g, double t0, double t1, double value0, double value1,
                                     double color0, double color1, double thickness0, double thickness1)
{
    const auto colourA = traces_valuecolor (clampToDepth (color0));
    const auto colourB = traces_valuecolor (clampToDepth (color1));
    const int a = domainPixel (t0);
    int b = domainPixel (t1);
    if (a == b)
        b += 1;
    const auto p0 = screenPoint (a, valuePixel (value0)).toFloat();
    const auto p1 = screenPoint (b, valuePixel (value1)).toFloat();
    const auto centreLine = [&] { ClippedPainting::drawLine (g, { p0, p1 }); };

    g.setColour (colourA);
    // The thickness at the start alone decides between line and band; a segment starting at 0
    // stays a line even if it ends with a thickness.
    if (thickness0 <= 0.0)
    {
        centreLine();
        return;
    }
    const int upper0 = valuePixel (value0 + thickness0 / 2.0), lower0 = valuePixel (value0 - thickness0 / 2.0);
    const int upper1 = valuePixel (value1 + thickness1 / 2.0), lower1 = valuePixel (value1 - thickness1 / 2.0);
    // When both ends shrink to a single pixel the quadrilateral would have no area and fill
    // nothing, so the centre line stands in for it.
    if (upper0 == lower0 && upper1 == lower1)
    {
        centreLine();
        return;
    }

    const auto u0 = screenPoint (a, upper0).toFloat(), u1 = screenPoint (b, upper1).toFloat();
    const auto l0 = screenPoint (a, lower0).toFloat(), l1 = screenPoint (b, lower1).toFloat();
    juce::Path band;
    // The corners run along the upper edge and back along the lower one; another order would make
    // the outline cross itself.
    band.addQuadrilateral (u0.x, u0.y, u1.x, u1.y, l1.x, l1.y, l0.x, l0.y);
    if (foregroundColorGradient)
    {
        // The gradient runs from the first value's point to the second's and is the one case in
        // which the end colour is used; otherwise the start colour serves the whole segment.
        g.setGradientFill (juce::ColourGradient (colourA, p0, colourB, p1, false));
        ClippedPainting::fillPath (g, band);
        return;
    }
    // The brighter fill comes first so that the centre line and the two edges stay visible on top
    // of it.
    g.setColour (colourA.brighter (0.3f));
    ClippedPainting::fillPath (g, band);
    g.setColour (colourA);
    centreLine();
    ClippedPainting::drawLine (g, { u0, u1 });
    ClippedPainting::drawLine (g, { l0, l1 });
}

void TracesEditor::drawSegment (juce::Graphics& g, double t0, double t1, double value0, double value1, double color0,
                                double color1, double thickness0, double thickness1)
{
    // Lines need both values, steps just the first. With a NaN at frame 5, lines lose the segments
    // 4 to 5 and 5 to 6, while steps lose the one starting at 5.
    if (traceShape != 0)
    {
        if (finiteAsFloat (value0) && finiteAsFloat (value1))
            draw_lines_trace (g, t0, t1, value0, value1, color0, color1, thickness0, thickness1);
    }
    else if (finiteAsFloat (value0))
    {
        draw_steps_trace (g, t0, t1, value0, color0, thickness0);
    }
}

//==================================================================================================
// One object.

void TracesEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    if (getWidth() > 0 && getHeight() > 0)
    {
        switch (addressingOf (objectToPaint))
        {
            case Addressing::uniform:    drawUniformFrames (g, objectToPaint); break;
            case Addressing::timeTagged: drawTimeTaggedFrames (g, objectToPaint); break;
            case Addressing::events:     drawEventList (g, objectToPaint); break;
        }
    }
    // The bounds and the grid are drawn after the object, so they lie over its traces, and they
    // are drawn whatever its addressing.
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
}

//==================================================================================================
// Uniform frames.

void TracesEditor::drawUniformFrames (juce::Graphics& g, void* objectToRead)
{
    const int size = domainExtent();
    const int x0 = PixelConversion::toPixel (editorGetInvXIndex (0.0));
    const int x1 = PixelConversion::toPixel (editorGetInvXIndex (size)) + 1;
    // Both end frames count, hence the 1 taken from x0. If 400 pixels show frames 0 to 800, x0 is
    // 0 and x1 is 801, which gives 802 / 400 = 2.005 and selects the reduced drawing.
    const double framesPerPixel = ((double) x1 - ((double) x0 - 1.0)) / size;

    const auto frames = readFrames (objectToRead);
    const int n = frames.frameCount;
    // One frame before the view is included so that the segment entering from the left is drawn.
    // last never passes n - 1, as it is the end point of the last segment: with x0 = 10, x1 = 21
    // and n = 15 the range is 9 to 14.
    const int first = x0 > 0 ? x0 - 1 : 0;
    const int last = x1 < n ? x1 : n - 1;
    const auto columns = readableColumns (&frames, objectToRead);
    if (columns.value >= 0)
    {
        if (framesPerPixel < 2.0)
            drawUniformFrameByFrame (g, frames, columns, first, last);
        else
            drawUniformColumns (g, frames, columns, first, last, framesPerPixel);
    }
    // Pairs with readFrames above and must be reached on every path, also when there is no
    // readable value column; an early return in between would skip it.
    releaseFrames (objectToRead);
}

void TracesEditor::drawUniformFrameByFrame (juce::Graphics& g, const TracesFrameData& frames, const Columns& columns,
                                            int first, int last)
{
    // A negative index marks a missing column, which reads as 0; a missing thickness thus gives
    // plain lines.
    const auto read = [&] (int frame, int trace, int column)
    { return column >= 0 ? (double) frames.at (frame, trace, column) : 0.0; };

    // last itself is excluded because each pass also reads frame i + 1.
    for (int i = first; i < last; ++i)
    {
        // With step 0.5 and offset 10, frame 4 runs from 12 to 12.5.
        const double t0 = i * step + offset, t1 = (i + 1) * step + offset;
        for (int j = 0; j < frames.traceCount; ++j)
            drawSegment (g, t0, t1, read (i, j, columns.value), read (i + 1, j, columns.value),
                         read (i, j, columns.colour), read (i + 1, j, columns.colour),
                         read (i, j, columns.thickness), read (i + 1, j, columns.thickness));
    }
}

void TracesEditor::drawUniformColumns (juce::Graphics& g, const TracesFrameData& frames, const Columns& columns,
                                       int first, int last, double framesPerPixel)
{
    FramePixelWalk::Sampling walk;
    walk.firstPixel = editorGetXFromIndex (first);
    walk.lastPixel = editorGetXFromIndex (last);
    walk.extent = domainExtent();
    walk.start = first;
    walk.perPixel = framesPerPixel;
    walk.count = frames.frameCount;
    walk.singlePrecision = true;
    // Without frames, last is -1 and first is 0, so the second test returns before anything is
    // sampled.
    if (walk.firstPixel > walk.lastPixel || first >= frames.frameCount)
        return;
    for (const auto& column : FramePixelWalk::sampledColumns (walk))
        draw_traces_interval_for_pixel (g, column.pixel, framesPerPixel, column.source, frames, columns);
}

void TracesEditor::draw_traces_interval_for_pixel (juce::Graphics& g, int pixel, double framesPerPixel, int frame,
                                                   const TracesFrameData& frames, const Columns& columns)
{
    // The first trace only.
    const auto values = frames.samples (0, columns.value);
    const auto colours = frames.samples (0, juce::jmax (columns.colour, 0));
    const auto thicknesses = frames.samples (0, juce::jmax (columns.thickness, 0));
    const auto* c = columns.colour >= 0 ? &colours : nullptr;
    const auto* w = columns.thickness >= 0 ? &thicknesses : nullptr;

    TracesColumnReduction here;
    // A column with no frames or with a NaN or infinite value leaves a gap in the trace.
    if (! TracesColumnReduction::reduce (values, c, w, frame, framesPerPixel, here) || ! here.isFinite())
        return;

    // The last column, whose next one lies past the frames, joins at its own values.
    auto next = here;
    // For frame 10 at 2.5 frames a pixel, this column reduces frames 10 and 11, and the next
    // starts at 12.5 cut to 12. Past the data next remains a copy of here, so the joins run level.
    const double nextFrame = frame + framesPerPixel;
    // If the next column exists but cannot be reduced to finite values, this one is left out
    // entirely, its vertical span included, for lines and steps alike.
    if (nextFrame < frames.frameCount
        && (! TracesColumnReduction::reduce (values, c, w, (long long) nextFrame, framesPerPixel, next)
            || ! next.isFinite()))
        return;

    const auto k = traces_valuecolor (clampToDepth (here.meanColour));
    const int top = valuePixel (here.max), bottom = valuePixel (here.min), mean = valuePixel (here.mean);
    // The vertical orientation brightens the steps' span more.
    const float brighten = traceShape == 0 && isVerticalOrientation() ? 0.5f : 0.3f;
    g.setColour (k.brighter (brighten));
    // The span from lowest to highest edge goes first so that the mean and edge lines drawn next
    // lie over it. The extra 1 gives it a length even when both edges fall on the same pixel.
    drawLineAlongValue (g, pixel, juce::jmin (top, bottom), juce::jmax (top, bottom) + 1);

    g.setColour (k);
    if (traceShape != 0)
    {
        // Mean, top and bottom are each joined to the same quantity of the next column, so
        // neighbouring columns form three continuous lines.
        const std::pair<int, double> joins[] = { { mean, next.mean }, { top, next.max }, { bottom, next.min } };
        for (const auto& [from, to] : joins)
            ClippedPainting::drawLine (g, { screenPoint (pixel, from).toFloat(),
                                            screenPoint (pixel + 1, valuePixel (to)).toFloat() });
    }
    else
    {
        // Steps stay at this column's own levels for one pixel and do not lead over to the next.
        for (int at : { mean, top, bottom })
            drawLineAlongDomain (g, at, pixel, pixel + 1);
    }
}

//==================================================================================================
// Runs of segments narrower than a pixel, over frames with times and over events alike.

class TracesEditor::SegmentSequence
{
public:
    virtual ~SegmentSequence() = default;
    /** Items 0 .. size() - 1 can be read. */
    virtual int size() const = 0;
    // Gives an item's start and stop on the domain; drawSegmentRuns compares their pixels to tell
    // whether the item belongs to a run.
    virtual void span (int item, double& start, double& stop) = 0;
    /** Trace `trace` of an item, from its start to its stop; false when there is none. */
    virtual bool segment (int item, int trace, Segment& s) = 0;
    /** The start of that segment alone (time0, value0, color0, thickness0), where it is cheaper to read. */
    virtual bool segmentStart (int item, int trace, Segment& s) { return segment (item, trace, s); }
    /** After an item is drawn on its own, not in a run. */
    virtual void itemDrawn() {}
};

// Collects consecutive items whose start and stop share a pixel, and draws the others singly. A
// run ends at a wider item or at end, not at a change of pixel: spans on pixels 5-5, 5-5, 6-6 and
// 6-8 give a run of three, then the fourth on its own.
void TracesEditor::drawSegmentRuns (juce::Graphics& g, SegmentSequence& items, int first, int end, int traces)
{
    int runStart = -1, runLength = 0;
    for (int f = first; f < end; ++f)
    {
        double start = 0.0, stop = 0.0;
        items.span (f, start, stop);
        if (domainPixel (start) == domainPixel (stop))
        {
            if (runLength == 0)
                runStart = f;
            ++runLength;
            continue;
        }
        // The pending run is drawn before the wider item that ended it, which keeps the drawing in
        // item order.
        flushNarrowRun (g, items, runStart, runLength, traces);
        runLength = 0;
        drawItem (g, items, f, traces);
        items.itemDrawn();
    }
    // Items collected up to the end of the walk have no wider item after them to draw them.
    flushNarrowRun (g, items, runStart, runLength, traces);
}

void TracesEditor::drawItem (juce::Graphics& g, SegmentSequence& items, int item, int traces)
{
    for (int j = 0; j < traces; ++j)
    {
        Segment s;
        if (items.segment (item, j, s))
            drawSegment (g, s.time0, s.time1, s.value0, s.value1, s.color0, s.color1, s.thickness0, s.thickness1);
    }
}

// Draws one or two narrow items singly and merges three or more into one segment per trace. A
// length of 0 does nothing, so drawSegmentRuns can call it without checking.
void TracesEditor::flushNarrowRun (juce::Graphics& g, SegmentSequence& items, int first, int length, int traces)
{
    if (length <= 0)
        return;
    if (length > 2)
    {
        drawTimeTaggedTracesForInterval (g, items, first, length, traces);
        return;
    }
    for (int f = first; f < first + length; ++f)
        drawItem (g, items, f, traces);
}

void TracesEditor::drawTimeTaggedTracesForInterval (juce::Graphics& g, SegmentSequence& items, int first, int count,
                                                    int traces)
{
    for (int j = 0; j < traces; ++j)
    {
        Segment a, b;
        // The merged segment ends with the item after the run, so first + count must be readable;
        // both walks stop before the last item to ensure this. A trace missing from either item is
        // skipped.
        if (! items.segment (first, j, a) || ! items.segment (first + count, j, b))
            continue;
        double min = 0.0, max = 0.0, mean = 0.0, meanColor = 0.0;
        getTimeTaggedMinMaxMeanValues (items, first, count, j, &min, &max, &mean, &meanColor);
        // The mean is NaN when no item could be read, so this also drops empty runs. Minimum,
        // maximum and mean serve just for this test; the segment drawn below takes its ends from a
        // and b.
        if (! finiteAsFloat (min) || ! finiteAsFloat (max) || ! finiteAsFloat (mean))
            continue;
        drawSegment (g, a.time0, b.time1, a.value0, b.value1, meanColor, b.color1, a.thickness0, b.thickness1);
    }
}

void TracesEditor::getTimeTaggedMinMaxMeanValues (SegmentSequence& items, int first, int count, int trace,
                                                  double* min, double* max, double* mean, double* meanColor)
{
    *min = *max = *mean = *meanColor = 0.0;
    const int n = items.size();
    if (count <= 0 || n <= first)
        return;

    Segment s;
    // The first item sets the starting edges, and the loop goes on from the item after it. For
    // first = 4 and count = 3 the edges cover items 4 to 7 and the means items 5 to 7.
    items.segmentStart (first, trace, s);
    double high = s.value0 + s.thickness0 / 2.0, low = s.value0 - s.thickness0 / 2.0;
    double sum = 0.0, colourSum = 0.0;
    int read = 0;
    for (int k = 0; k < count && first + 1 + k < n; ++k)
    {
        if (! items.segmentStart (first + 1 + k, trace, s))
            continue;
        high = juce::jmax (high, s.value0 + s.thickness0 / 2.0);
        low = juce::jmin (low, s.value0 - s.thickness0 / 2.0);
        sum += s.value0;
        colourSum += s.color0;
        ++read;
    }
    // The means are over the items read; with none, there is nothing to show.
    *min = low;
    *max = high;
    *mean = read > 0 ? sum / read : std::nan ("");
    *meanColor = read > 0 ? colourSum / read : 0.0;
}

//==================================================================================================
// Frames with times.

class TracesEditor::FramesWithTimes final : public SegmentSequence
{
public:
    FramesWithTimes (TracesEditor& e, void* o, const Columns& c) : editor (e), object (o), columns (c)
    {
        // Read once, so the size stays the same for the whole walk.
        count = editor.frameCountOf (object);
    }

    int size() const override { return count; }

    void span (int frame, double& start, double& stop) override
    {
        editor.record->getFrameTime (object, editor.client, frame, &start, &stop);
    }

    bool segment (int frame, int trace, Segment& s) override
    {
        return editor.readSegment (object, frame, trace, columns, s);
    }

    // The ids the drawn frame found become the ones the next frame's traces join to.
    void itemDrawn() override
    {
        if (editor.idColumn < 0)
            return;
        // The swap must come before the reset: resetting first would wipe the ids just found, and
        // the next frame's traces would have nothing to join to.
        std::swap (editor.firstIdBuffer, editor.secondIdBuffer);
        editor.record->resetIdBuffer (object, editor.client, editor.secondIdBuffer);
    }

private:
    TracesEditor& editor;
    void* object;
    const Columns columns;
    int count = 0;
};

bool TracesEditor::readSegment (void* objectToRead, int frame, int trace, const Columns& columns, Segment& s)
{
    // The id buffers carry state from frame to frame: itemDrawn turns them over after a frame
    // drawn on its own, so frames should be read in ascending order.
    return record->getSegment (objectToRead, client, frame, trace, idColumn, columns.value, columns.colour,
                               columns.thickness, &s.time0, &s.time1, &s.value0, &s.value1, &s.color0, &s.color1,
                               &s.thickness0, &s.thickness1, firstIdBuffer, secondIdBuffer)
           != 0;
}

int TracesEditor::getLastVisibleIndex (void* objectToRead)
{
    const double tEnd = domainAt (domainExtent());
    const ScopedRecordLock lock (*this, objectToRead);
    const int n = frameCountOf (objectToRead);
    // With 10 frames and frame 6 the last to start before the right edge, the result is 7, one
    // past it. If none is found the last frame is taken, and without frames the result is -1.
    int k = lastFrameStartingBefore (objectToRead, tEnd, false);
    if (k < 0)
        k = n - 1;
    return k + 1 < n ? k + 1 : k;
}

void TracesEditor::drawTimeTaggedFrames (juce::Graphics& g, void* objectToRead)
{
    const auto columns = readableColumns (nullptr, objectToRead);
    if (columns.value < 0)
        return;

    int n = 0, i = 0;
    {
        // The lock has its own block so that it is released before getLastVisibleIndex takes one
        // itself.
        const ScopedRecordLock lock (*this, objectToRead);
        n = frameCountOf (objectToRead);
        // If frame 4 is the last to start before the left edge, i is 5 and the walk begins at 4,
        // whose span may reach into the view. If none does, it begins at 0.
        i = lastFrameStartingBefore (objectToRead, domainAt (0.0), false) + 1;
        if (i >= n)
            i = 0;
    }
    const int first = i > 0 ? i - 1 : 0;
    const int lastVisible = getLastVisibleIndex (objectToRead);
    const int end = lastVisible + 1 < n ? lastVisible + 1 : n - 1;

    // Both buffers are emptied before the walk, so that ids left from an earlier paint or another
    // object do not join to this one's traces.
    if (idColumn >= 0)
        for (auto* buffer : { firstIdBuffer, secondIdBuffer })
            record->resetIdBuffer (objectToRead, client, buffer);

    FramesWithTimes frames (*this, objectToRead, columns);
    drawSegmentRuns (g, frames, first, end, traceCountOf (objectToRead));
}

//==================================================================================================
// Event lists.

// The events from the first whose span reaches into the view up to the last visible one, then the one
// after it when there is one. The base holds the record's lock around the paint, so the handles stay
// good while they are read.
class TracesEditor::EventSegments final : public SegmentSequence
{
public:
    EventSegments (TracesEditor& e, void* o) : editor (e), object (o)
    {
        double time = 0.0;
        void* event = editor.getFirstVisible (object, &time);
        void* stop = editor.getNextAfterLastVisible (object);
        // A null stop lets the walk run to the end of the list.
        while (event != nullptr && event != stop)
        {
            events.push_back ({ event, time });
            event = editor.record->getNextEvent (object, editor.client, event, &time);
        }
        // The walk ends at stop, or past the list's last event.
        listEnds = event == nullptr;
        // The event at stop is kept as a closing item: it supplies the end point of the last
        // visible event's segment.
        if (! listEnds && ! events.empty())
            events.push_back ({ event, time });
    }

    /** Whether the last item is the list's last event, drawn up to the end of the range, rather than the
        one after the last visible. */
    bool endsTheList() const { return listEnds; }

    int size() const override { return (int) events.size(); }

    void span (int item, double& start, double& stop) override
    {
        start = events[(size_t) item].time;
        // following writes stop itself when there is a next event; without one the span reaches to
        // the end of the range.
        if (following (item, stop) == nullptr)
            stop = editor.container->getRangeMax();
    }

    bool segmentStart (int item, int trace, Segment& s) override
    {
        if (item < 0 || item >= size())
            return false;
        editor.record->getEventTrace (object, editor.client, events[(size_t) item].handle, trace, &s.time0,
                                      &s.value0, &s.color0, &s.thickness0);
        return true;
    }

    bool segment (int item, int trace, Segment& s) override
    {
        if (! segmentStart (item, trace, s))
            return false;
        double time = 0.0;
        if (void* next = following (item, time))
        {
            editor.record->getEventTrace (object, editor.client, next, trace, &s.time1, &s.value1, &s.color1,
                                          &s.thickness1);
            return true;
        }
        // The last event holds its values to the end of the range.
        s.time1 = editor.container->getRangeMax();
        s.value1 = s.value0;
        s.color1 = s.color0;
        s.thickness1 = s.thickness0;
        return true;
    }

private:
    struct Event
    {
        void* handle;
        double time;
    };

    void* following (int item, double& time)
    {
        if (item + 1 < size())
        {
            time = events[(size_t) item + 1].time;
            return events[(size_t) item + 1].handle;
        }
        // Reached for the last collected item, whose successor was not stored. A null from the
        // record makes span and segment use the end of the range.
        return editor.record->getNextEvent (object, editor.client, events[(size_t) item].handle, &time);
    }

    TracesEditor& editor;
    void* object;
    std::vector<Event> events;
    bool listEnds = false;
};

void* TracesEditor::getFirstVisible (void* objectToRead, double* time)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, before = 0.0;
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (0.0));
    if (event == nullptr)
        return nullptr;
    // Steps back one event from the one found at the left edge, so that a segment entering the
    // view from the left is included. The time handed out belongs to whichever event is returned.
    void* previous = record->getPreviousEvent (objectToRead, client, event, &before);
    if (time != nullptr)
        *time = previous != nullptr ? before : at;
    return previous != nullptr ? previous : event;
}

void* TracesEditor::getNextAfterLastVisible (void* objectToRead)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, after = 0.0;
    // Null has two causes, no event found at the right edge or none after it, and EventSegments
    // treats them alike by walking to the list's end.
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (domainExtent()));
    if (event == nullptr)
        return nullptr;
    // With the last event in view there is nothing after it: the walk runs to the end of the list, so
    // that the last event is drawn too, up to the end of the range.
    return record->getNextEvent (objectToRead, client, event, &after);
}

void TracesEditor::drawEventList (juce::Graphics& g, void* objectToRead)
{
    EventSegments events (*this, objectToRead);
    const int traces = traceCountOf (objectToRead);
    // A run is drawn up to the item after it, so the walk stops before the last item; the list's last
    // event, which has none after it, is then drawn on its own.
    const int last = events.size() - 1;
    // With A and B in view and C after them, last is 2: A and B are drawn and C just ends B's
    // segment. Without C, last is 1: the walk draws A, and B follows below, up to the end of the
    // range.
    drawSegmentRuns (g, events, 0, last, traces);
    if (last >= 0 && events.endsTheList())
        drawItem (g, events, last, traces);
}
