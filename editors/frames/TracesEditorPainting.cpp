// TracesEditor's drawing: the pictures, the value-ruler strip, the selection band, one segment of a
// trace as lines or steps, and uniform frames, drawn frame by frame or reduced per pixel column from 2
// frames a pixel on, through the kept bins where a column holds a whole one. Bands and lines go
// through a TracesCanvas, which writes them straight into the picture the base has the view paint.
// The walks over frames with times and event lists are in TracesEditorWalks.cpp.
#include "editors/frames/TracesCanvas.h"
#include "editors/frames/TracesEditor.h"
#include "framework/ClippedPainting.h"
#include "framework/FramePixelWalk.h"
#include "framework/PixelConversion.h"
#include "framework/ValueColourScale.h"
#include "framework/ValueRulerStrip.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <tuple>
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
    ValueRulerStrip::paintInnerEdge (g, *this, darkerBackgroundColor, brighterBackgroundColor);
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
    const auto mode = colorModeIndex == 1   ? ValueColourScale::Mode::foregroundFade
                      : colorModeIndex == 2 ? ValueColourScale::Mode::fadingRainbow
                                            : ValueColourScale::Mode::rainbow;
    const double low = depthLow(), high = depthHigh();
    // Made again only when what it depends on changed: a crowded picture asks for tens of thousands
    // of colours.
    if (colourScale)
    {
        const auto& kept = colourScale->getParameters();
        if (kept.mode == mode && kept.low == low && kept.high == high && kept.foreground == foregroundColour)
            return colourScale->colourFor (c, rainbowColours.get());
    }
    ValueColourScale::Parameters scale;
    scale.mode = mode;
    scale.low = low;
    scale.high = high;
    // The callers limit the value to the depth.
    scale.clampToRange = false;
    scale.alpha = 0.9f;
    scale.foreground = foregroundColour;
    colourScale.emplace (scale);
    // A crowded picture asks for tens of thousands of rainbow colours: looked up, not formed.
    if (mode == ValueColourScale::Mode::rainbow
        && (rainbowColours == nullptr || rainbowColours->getAlpha() != scale.alpha))
        rainbowColours = RainbowPixels::shared (scale.alpha, RainbowPixels::Form::colours);
    return colourScale->colourFor (c, rainbowColours.get());
}

juce::Colour TracesEditor::segmentColour (double c)
{
    if (! segmentPixels)
        return traces_valuecolor (clampToDepth (c));
    // As clampToDepth limits it.
    const double lo = segmentPixels->depthLow, hi = segmentPixels->depthHigh;
    return colourScale->colourFor (c > hi ? hi : c < lo ? lo : c, rainbowColours.get());
}

void TracesEditor::draw_steps_trace (TracesCanvas& canvas, double t0, double t1, double value, double color,
                                     double thickness)
{
    const auto k = segmentColour (color);
    const int a = segmentDomainPixel (t0);
    int b = segmentDomainPixel (t1);
    if (a == b)
        b += 1;
    auto levelColour = k;
    if (thickness > 0.0)
    {
        const int upper = segmentValuePixel (value + thickness / 2.0);
        const int lower = segmentValuePixel (value - thickness / 2.0);
        canvas.setColour (bandColours.of (k));
        canvas.fillRect (screenRectBetween (a, b, upper, lower));
        // A thin band keeps its level line in the band's colour.
        if (std::abs (upper - lower) < 5)
            levelColour = bandColours.of (k);
    }
    canvas.setColour (levelColour);
    const int level = segmentValuePixel (value);
    canvas.fillRect (screenRectBetween (juce::jmin (a, b), juce::jmax (a, b), level, level + 1));
}

void TracesEditor::draw_lines_trace (TracesCanvas& canvas, double t0, double t1, double value0, double value1,
                                     double color0, double color1, double thickness0, double thickness1)
{
    const auto colourA = segmentColour (color0);
    auto [a, b] = segmentDomainPixels (t0, t1);
    if (a == b)
        b += 1;
    const int middle0 = segmentValuePixel (value0), middle1 = segmentValuePixel (value1);
    const auto at = [this] (int domainPix, int valuePix) { return segmentPoint (domainPix, valuePix).toFloat(); };

    if (thickness0 <= 0.0)
    {
        canvas.setColour (colourA);
        canvas.drawLineBetweenPixels (at (a, middle0), at (b, middle1));
        return;
    }
    const int upper0 = segmentValuePixel (value0 + thickness0 / 2.0);
    const int lower0 = segmentValuePixel (value0 - thickness0 / 2.0);
    const int upper1 = segmentValuePixel (value1 + thickness1 / 2.0);
    const int lower1 = segmentValuePixel (value1 - thickness1 / 2.0);
    if (upper0 == lower0 && upper1 == lower1)
    {
        canvas.setColour (colourA);
        canvas.drawLineBetweenPixels (at (a, middle0), at (b, middle1));
        return;
    }

    if (foregroundColorGradient)
    {
        const auto colourB = segmentColour (color1);
        canvas.setColour (colourA);
        canvas.fillQuadrilateral (juce::ColourGradient (colourA, at (a, middle0), colourB, at (b, middle1), false),
                                  at (a, upper0), at (b, upper1), at (b, lower1), at (a, lower0));
        return;
    }
    canvas.fillBandWithLines (bandColours.of (colourA), colourA,
                              { a, b, upper0, lower0, middle0, upper1, lower1, middle1, segmentVertical() });
}

void TracesEditor::drawSegment (TracesCanvas& canvas, double t0, double t1, double value0, double value1, double color0,
                                double color1, double thickness0, double thickness1)
{
    if (recording != nullptr)
    {
        // A walk of more segments than this is not kept: its picture costs more than its reads.
        if (recording->size() < maxKeptSegments)
            recording->push_back ({ t0, t1, value0, value1, color0, color1, thickness0, thickness1 });
        else
            walkRecord.full = true;
        if (walkUndrawn)
            return;
    }
    color0 = finiteOrNone (color0);
    color1 = finiteOrNone (color1);
    thickness0 = finiteOrNone (thickness0);
    thickness1 = finiteOrNone (thickness1);
    if (traceShape != 0)
    {
        if (finiteAsFloat (value0) && finiteAsFloat (value1))
            draw_lines_trace (canvas, t0, t1, value0, value1, color0, color1, thickness0, thickness1);
    }
    else if (finiteAsFloat (value0))
    {
        draw_steps_trace (canvas, t0, t1, value0, color0, thickness0);
    }
}

//==================================================================================================
// One object.

void TracesEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    if (getWidth() > 0 && getHeight() > 0)
    {
        TracesCanvas canvas (g, pictures.foregroundImage, &keptShapes);
        // The canvas writes the picture's pixels itself, where no renderer sees them.
        if (pictures.foregroundImage != nullptr)
            pictures.footprint.markAll();
        // The threads reading in the background hold back meanwhile: one waiting for the record's lock
        // would be handed it between the picture's reads.
        const DrawnObject drawn (*drawingObject);
        segmentPixels = SegmentPixels { getAxisPixels(), isVerticalOrientation(), depthLow(), depthHigh() };
        // The colour scale made for the paint, which segmentColour reads without asking again.
        traces_valuecolor (depthLow());
        switch (addressingOf (objectToPaint))
        {
            case Addressing::uniform: drawUniformFrames (canvas, objectToPaint); break;
            case Addressing::timeTagged:
                drawWalk (canvas, objectToPaint, [&] (TracesCanvas& c) { drawTimeTaggedFrames (c, objectToPaint); });
                break;
            case Addressing::events:
                drawWalk (canvas, objectToPaint, [&] (TracesCanvas& c) { drawEventList (c, objectToPaint); });
                break;
        }
        segmentPixels.reset();
        if (objectToPaint == object && pictures.foregroundImage != nullptr)
        {
            if (allBuffersVisible)
                pictureKey.reset();
            else
                pictureKey = currentPictureKey();
        }
    }
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
}

//==================================================================================================
// What renders keep.

void TracesEditor::forgetDrawings()
{
    binGathering.cancel();
    chunkMeasure.cancel();
    writtenInBackground.clear();
    frameBins.forget();
    walkRecord.valid = false;
    walkRecord.written = false;
    timeBins.frames = -1;
    binReads.frames = -1;
    segmentReads.frames = -1;
    runSums.frames = -1;
    eventReads.traces = -1;
    eventRunReductions.traces = -1;
    rangeChunks.frames = -1;
    depthChunks.frames = -1;
    keptLength = {};
    eventTraceCount = -1;
}

//==================================================================================================
// Uniform frames.

void TracesEditor::drawUniformFrames (TracesCanvas& canvas, void* objectToRead)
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
            drawUniformFrameByFrame (canvas, frames, columns, first, last);
        else
            drawUniformColumns (canvas, frames, columns, first, last, framesPerPixel, objectToRead == object);
    }
    releaseFrames (objectToRead);
}

void TracesEditor::drawUniformFrameByFrame (TracesCanvas& canvas, const TracesFrameData& frames, const Columns& columns,
                                            int first, int last)
{
    const auto read = [&] (int frame, int trace, int column)
    { return column >= 0 ? (double) frames.at (frame, trace, column) : 0.0; };

    for (int i = first; i < last; ++i)
    {
        const double t0 = i * step + offset, t1 = (i + 1) * step + offset;
        for (int j = 0; j < frames.traceCount; ++j)
            drawSegment (canvas, t0, t1, read (i, j, columns.value), read (i + 1, j, columns.value),
                         read (i, j, columns.colour), read (i + 1, j, columns.colour),
                         read (i, j, columns.thickness), read (i + 1, j, columns.thickness));
    }
}

void TracesEditor::drawUniformColumns (TracesCanvas& canvas, const TracesFrameData& frames, const Columns& columns,
                                       int first, int last, double framesPerPixel, bool ownObject)
{
    auto walk = FramePixelWalk::span (editorGetXFromIndex (first), editorGetXFromIndex (last), domainExtent(), first,
                                      framesPerPixel, frames.frameCount);
    walk.singlePrecision = true;
    if (walk.firstPixel > walk.lastPixel || first >= frames.frameCount)
        return;

    // Columns that can hold a whole bin fold the object's bins rather than read all their frames; so do
    // columns that can hold a block of one where half the frames or more are shown, from their second
    // render on: gathering the bins costs a render little more than reading those frames.
    TracesFrameBins* bins = nullptr;
    if (ownObject && framesPerPixel >= (double) TracesColumnReduction::pieceLength)
    {
        if (frameBins.update (frames, columns.value, columns.colour, columns.thickness))
            bins = &frameBins;
    }
    else if (ownObject && framesPerPixel >= (double) TracesFrameBins::blockLength
             && 2LL * (last - first + 1) >= (long long) frames.frameCount)
    {
        if (frameBins.updateWhenAskedAgain (frames, columns.value, columns.colour, columns.thickness))
            bins = &frameBins;
    }
    // Column by column, each trace over the ones before it, as frames drawn one by one lie.
    std::vector<TracesTraceSamples> traces;
    for (int j = 0; j < frames.traceCount; ++j)
        traces.push_back (frames.traceSamples (j, columns.value, columns.colour, columns.thickness));
    // Every trace's run of a column at once, the frames' rows read from memory once.
    const auto reduce = [&] (long long from, std::vector<TracesColumnReduction>& out)
    {
        return bins != nullptr ? bins->reduceTraces (traces, from, framesPerPixel, out)
                               : TracesColumnReduction::reduceTraces (traces, from, framesPerPixel, out);
    };
    // A column's next run mostly starts where the walk puts the next column: read once, it serves both.
    std::vector<TracesColumnReduction> here, next;
    bool hereRead = false, nextRead = false;
    long long nextStart = -1;
    for (const auto& column : FramePixelWalk::sampledColumns (walk))
    {
        if (column.source == nextStart)
        {
            std::swap (here, next);
            hereRead = nextRead;
        }
        else
        {
            hereRead = reduce (column.source, here);
        }
        nextStart = -1;
        if (! hereRead)
            continue;
        // The last column, whose next one lies past the frames, joins at its own values.
        const double nextFrame = column.source + framesPerPixel;
        const bool lastColumn = nextFrame >= frames.frameCount;
        if (! lastColumn)
        {
            nextStart = (long long) nextFrame;
            nextRead = reduce (nextStart, next);
        }
        // A run that is not finite is not drawn, nor the column before it.
        for (size_t j = 0; j < here.size(); ++j)
            if (here[j].isFinite() && (lastColumn || (nextRead && next[j].isFinite())))
                draw_traces_interval_for_pixel (canvas, column.pixel, here[j], lastColumn ? here[j] : next[j]);
    }
}

void TracesEditor::draw_traces_interval_for_pixel (TracesCanvas& canvas, int pixel, const TracesColumnReduction& here,
                                                   const TracesColumnReduction& next)
{
    const auto k = traces_valuecolor (clampToDepth (here.meanColour));
    const int top = valuePixel (here.max), bottom = valuePixel (here.min), mean = valuePixel (here.mean);
    // The vertical orientation brightens the steps' span more.
    canvas.setColour (traceShape == 0 && isVerticalOrientation() ? k.brighter (0.5f) : bandColours.of (k));
    canvas.fillRect (screenRectBetween (pixel, pixel + 1, juce::jmin (top, bottom), juce::jmax (top, bottom) + 1));

    canvas.setColour (k);
    if (traceShape != 0)
    {
        const std::pair<int, double> joins[] = { { mean, next.mean }, { top, next.max }, { bottom, next.min } };
        for (const auto& [from, to] : joins)
            canvas.drawLineBetweenPixels (screenPoint (pixel, from).toFloat(),
                                          screenPoint (pixel + 1, valuePixel (to)).toFloat());
    }
    else
    {
        for (int at : { mean, top, bottom })
            canvas.fillRect (screenRectBetween (pixel, pixel + 1, at, at + 1));
    }
}
