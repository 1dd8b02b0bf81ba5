// TracesEditor's drawing: the pictures, the value-ruler strip, the selection band, and one object drawn
// in each of its three addressings: uniform frames (frame by frame, or reduced per pixel column from 2
// frames a pixel on), frames with times (runs of frames narrower than a pixel drawn as one segment) and
// event lists.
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
    drawPictures (g, backgroundDirty && ! selecting);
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
    if (isTimeTaggedObject (object))
    {
        a = domainPixel (selectionStart);
        b = domainPixel (selectionEnd);
    }
    else
    {
        // The end frame lies inside the band.
        a = editorGetXFromIndex (PixelConversion::toPixel (selectionStart));
        b = editorGetXFromIndex (PixelConversion::toPixel (selectionEnd) + 1.0);
    }
    g.setColour (contrastColour);
    g.setOpacity (0.3f);
    ClippedPainting::fillRect (g, screenRectBetween (a, b, 0, valueExtent()));
}

//==================================================================================================
// Colours and segments.

juce::Colour TracesEditor::traces_valuecolor (double c)
{
    ValueColourScale::Parameters scale;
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
    if (a == b)
        b += 1;
    auto levelColour = k;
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
    if (thickness0 <= 0.0)
    {
        centreLine();
        return;
    }
    const int upper0 = valuePixel (value0 + thickness0 / 2.0), lower0 = valuePixel (value0 - thickness0 / 2.0);
    const int upper1 = valuePixel (value1 + thickness1 / 2.0), lower1 = valuePixel (value1 - thickness1 / 2.0);
    if (upper0 == lower0 && upper1 == lower1)
    {
        centreLine();
        return;
    }

    const auto u0 = screenPoint (a, upper0).toFloat(), u1 = screenPoint (b, upper1).toFloat();
    const auto l0 = screenPoint (a, lower0).toFloat(), l1 = screenPoint (b, lower1).toFloat();
    juce::Path band;
    band.addQuadrilateral (u0.x, u0.y, u1.x, u1.y, l1.x, l1.y, l0.x, l0.y);
    if (foregroundColorGradient)
    {
        g.setGradientFill (juce::ColourGradient (colourA, p0, colourB, p1, false));
        ClippedPainting::fillPath (g, band);
        return;
    }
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
    const double framesPerPixel = ((double) x1 - ((double) x0 - 1.0)) / size;

    const auto frames = readFrames (objectToRead);
    const int n = frames.frameCount;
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
    releaseFrames (objectToRead);
}

void TracesEditor::drawUniformFrameByFrame (juce::Graphics& g, const TracesFrameData& frames, const Columns& columns,
                                            int first, int last)
{
    const auto read = [&] (int frame, int trace, int column)
    { return column >= 0 ? (double) frames.at (frame, trace, column) : 0.0; };

    for (int i = first; i < last; ++i)
    {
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
    if (! TracesColumnReduction::reduce (values, c, w, frame, framesPerPixel, here) || ! here.isFinite())
        return;

    // The last column, whose next one lies past the frames, joins at its own values.
    auto next = here;
    const double nextFrame = frame + framesPerPixel;
    if (nextFrame < frames.frameCount
        && (! TracesColumnReduction::reduce (values, c, w, (long long) nextFrame, framesPerPixel, next)
            || ! next.isFinite()))
        return;

    const auto k = traces_valuecolor (clampToDepth (here.meanColour));
    const int top = valuePixel (here.max), bottom = valuePixel (here.min), mean = valuePixel (here.mean);
    // The vertical orientation brightens the steps' span more.
    const float brighten = traceShape == 0 && isVerticalOrientation() ? 0.5f : 0.3f;
    g.setColour (k.brighter (brighten));
    drawLineAlongValue (g, pixel, juce::jmin (top, bottom), juce::jmax (top, bottom) + 1);

    g.setColour (k);
    if (traceShape != 0)
    {
        const std::pair<int, double> joins[] = { { mean, next.mean }, { top, next.max }, { bottom, next.min } };
        for (const auto& [from, to] : joins)
            ClippedPainting::drawLine (g, { screenPoint (pixel, from).toFloat(),
                                            screenPoint (pixel + 1, valuePixel (to)).toFloat() });
    }
    else
    {
        for (int at : { mean, top, bottom })
            drawLineAlongDomain (g, at, pixel, pixel + 1);
    }
}

//==================================================================================================
// Frames with times.

bool TracesEditor::readSegment (void* objectToRead, int frame, int trace, const Columns& columns, Segment& s)
{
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
        const ScopedRecordLock lock (*this, objectToRead);
        n = frameCountOf (objectToRead);
        i = lastFrameStartingBefore (objectToRead, domainAt (0.0), false) + 1;
        if (i >= n)
            i = 0;
    }
    const int first = i > 0 ? i - 1 : 0;
    const int lastVisible = getLastVisibleIndex (objectToRead);
    const int end = lastVisible + 1 < n ? lastVisible + 1 : n - 1;

    if (idColumn >= 0)
        for (auto* buffer : { firstIdBuffer, secondIdBuffer })
            record->resetIdBuffer (objectToRead, client, buffer);

    int runStart = -1, runLength = 0;
    for (int f = first; f < end; ++f)
    {
        double start = 0.0, stop = 0.0;
        record->getFrameTime (objectToRead, client, f, &start, &stop);
        if (domainPixel (start) == domainPixel (stop))
        {
            if (runLength == 0)
                runStart = f;
            ++runLength;
            continue;
        }
        flushNarrowRun (g, objectToRead, runStart, runLength, columns);
        runLength = 0;
        drawTimeTaggedFrame (g, objectToRead, f, columns);
        if (idColumn >= 0)
        {
            std::swap (firstIdBuffer, secondIdBuffer);
            record->resetIdBuffer (objectToRead, client, secondIdBuffer);
        }
    }
    flushNarrowRun (g, objectToRead, runStart, runLength, columns);
}

void TracesEditor::drawTimeTaggedFrame (juce::Graphics& g, void* objectToRead, int frame, const Columns& columns)
{
    const int traces = traceCountOf (objectToRead);
    for (int j = 0; j < traces; ++j)
    {
        Segment s;
        if (readSegment (objectToRead, frame, j, columns, s))
            drawSegment (g, s.time0, s.time1, s.value0, s.value1, s.color0, s.color1, s.thickness0, s.thickness1);
    }
}

void TracesEditor::flushNarrowRun (juce::Graphics& g, void* objectToRead, int first, int length,
                                   const Columns& columns)
{
    if (length <= 0)
        return;
    if (length > 2)
    {
        drawTimeTaggedTracesForInterval (g, objectToRead, first, length, columns);
        return;
    }
    for (int f = first; f < first + length; ++f)
        drawTimeTaggedFrame (g, objectToRead, f, columns);
}

void TracesEditor::drawTimeTaggedTracesForInterval (juce::Graphics& g, void* objectToRead, int first, int count,
                                                    const Columns& columns)
{
    const int traces = traceCountOf (objectToRead);
    for (int j = 0; j < traces; ++j)
    {
        Segment a, b;
        if (! readSegment (objectToRead, first, j, columns, a) || ! readSegment (objectToRead, first + count, j, columns, b))
            continue;
        double min = 0.0, max = 0.0, mean = 0.0, meanColor = 0.0;
        getTimeTaggedMinMaxMeanValues (objectToRead, first, count, j, columns, &min, &max, &mean, &meanColor);
        if (! finiteAsFloat (min) || ! finiteAsFloat (max) || ! finiteAsFloat (mean))
            continue;
        drawSegment (g, a.time0, b.time1, a.value0, b.value1, meanColor, b.color1, a.thickness0, b.thickness1);
    }
}

void TracesEditor::getTimeTaggedMinMaxMeanValues (void* objectToRead, int first, int count, int trace,
                                                  const Columns& columns, double* min, double* max, double* mean,
                                                  double* meanColor)
{
    *min = *max = *mean = *meanColor = 0.0;
    const int n = frameCountOf (objectToRead);
    if (count <= 0 || n <= first)
        return;

    Segment s;
    readSegment (objectToRead, first, trace, columns, s);
    double high = s.value0 + s.thickness0 / 2.0, low = s.value0 - s.thickness0 / 2.0;
    double sum = 0.0, colourSum = 0.0;
    int read = 0;
    for (int k = 0; k < count && first + 1 + k < n; ++k)
    {
        if (! readSegment (objectToRead, first + 1 + k, trace, columns, s))
            continue;
        high = juce::jmax (high, s.value0 + s.thickness0 / 2.0);
        low = juce::jmin (low, s.value0 - s.thickness0 / 2.0);
        sum += s.value0;
        colourSum += s.color0;
        ++read;
    }
    // The means are over the frames read; with none, there is nothing to show.
    *min = low;
    *max = high;
    *mean = read > 0 ? sum / read : std::nan ("");
    *meanColor = read > 0 ? colourSum / read : 0.0;
}

//==================================================================================================
// Event lists.

void* TracesEditor::getFirstVisible (void* objectToRead, double* time)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, before = 0.0;
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (0.0));
    if (event == nullptr)
        return nullptr;
    void* previous = record->getPreviousEvent (objectToRead, client, event, &before);
    if (time != nullptr)
        *time = previous != nullptr ? before : at;
    return previous != nullptr ? previous : event;
}

void* TracesEditor::getNextAfterLastVisible (void* objectToRead)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, after = 0.0;
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (domainExtent()));
    if (event == nullptr)
        return nullptr;
    // With the last event in view there is nothing after it: the walk runs to the end of the list, so
    // that the last event is drawn too, up to the end of the range.
    return record->getNextEvent (objectToRead, client, event, &after);
}

void TracesEditor::drawEventList (juce::Graphics& g, void* objectToRead)
{
    double time = 0.0;
    void* event = getFirstVisible (objectToRead, &time);
    void* stop = getNextAfterLastVisible (objectToRead);
    const int traces = traceCountOf (objectToRead);
    while (event != nullptr && event != stop)
    {
        double nextTime = 0.0;
        void* next = record->getNextEvent (objectToRead, client, event, &nextTime);
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            record->getEventTrace (objectToRead, client, event, j, &s.time0, &s.value0, &s.color0, &s.thickness0);
            if (next != nullptr)
            {
                record->getEventTrace (objectToRead, client, next, j, &s.time1, &s.value1, &s.color1, &s.thickness1);
            }
            else
            {
                // The last event holds its values to the end of the range.
                s.time1 = container->getRangeMax();
                s.value1 = s.value0;
                s.color1 = s.color0;
                s.thickness1 = s.thickness0;
            }
            drawSegment (g, s.time0, s.time1, s.value0, s.value1, s.color0, s.color1, s.thickness0, s.thickness1);
        }
        event = next;
    }
}
