// SonogramEditor's pictures: the frames of a matrix (frame by frame, or one sampled frame a pixel
// column when they outnumber the pixels), the events of a track, each frame's bins as bands or as
// averaged lines; the colours of values; the selection band, the paste cursor and the value-ruler
// strip.
#include "editors/frames/SonogramEditor.h"

#include "editors/frames/FrameBinPainter.h"
#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "framework/StridedSamples.h"
#include "framework/ValueRulerStrip.h"

namespace
{
int frameBinInt (double v)
{
    return PixelConversion::toPixel (v);
}
} // namespace

//==================================================================================================
// Mappings.

int SonogramEditor::editorGetXFromIndex (double index)
{
    const double range = PixelConversion::usableRange (container->getRange());
    return frameBinInt (container->getZoom() * (container->getTransposition() + index * step + offset)
                      * (domainExtent() / range)
                  + 0.5);
}

double SonogramEditor::editorGetInvXIndex (double pixel)
{
    const double range = PixelConversion::usableRange (container->getRange());
    const double perUnit = domainExtent() / range;
    if (perUnit == 0.0)
        return 0.0;
    return (pixel / perUnit / PixelConversion::usableRange (container->getZoom()) - container->getTransposition()
            - offset)
           / PixelConversion::usableRange (step);
}

//==================================================================================================
// Colours.

ValueColourScale::Parameters SonogramEditor::colourParameters()
{
    // Held at the depth's ends, in double precision, at the view's opacity.
    ValueColourScale::Parameters p;
    p.mode = colorMode == 1 ? ValueColourScale::Mode::gradient : ValueColourScale::Mode::rainbow;
    shownDepth (p.low, p.high);
    p.clampToRange = true;
    p.alpha = viewOpacity;
    p.background = backgroundColour;
    p.foreground = foregroundColour;
    return p;
}

juce::Colour SonogramEditor::sonogram_valuecolor (double value)
{
    return ValueColourScale (colourParameters()).colourFor (value);
}

//==================================================================================================
// The component.

void SonogramEditor::paint (juce::Graphics& g)
{
    // While a selection is dragged the data picture stays as it is: only the band moves over it.
    const bool redraw = pictures.backgroundDirty && ! gesture.selecting;
    drawPictures (g, redraw && ! readsMovedFramesFirst());
    if (! (selectionStart == selectionEnd))
        paintSonogramSelection (g);
    else if (pasteCursorTime >= 0.0)
        paintPasteCursor (g);
    drawForemostFrame (g);
    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void SonogramEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

void SonogramEditor::paintSonogramSelection (juce::Graphics& g)
{
    // The band reaches over the frame (or one unit past the event) that the selection ends on.
    const bool matrix = objectIsMatrix (object);
    const int s = domainPixel (selectionStart);
    const int e = domainPixel (selectionEnd + (matrix ? step : 1.0));
    g.setColour (contrastColour);
    g.setOpacity (0.3f);
    ClippedPainting::fillRect (g, screenRect (juce::jmin (s, e), 0, std::abs (e - s), valueExtent()));
}

void SonogramEditor::paintPasteCursor (juce::Graphics& g)
{
    g.setColour (contrastColour);
    drawLineAlongValue (g, domainPixel (pasteCursorTime), 0, valueExtent());
}

void SonogramEditor::paintEditorBackground (juce::Graphics& g)
{
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
}

void SonogramEditor::drawInfoBackground (juce::Graphics& g)
{
    // The bins labelled as the other views label their values.
    ValueRulerStrip::Style style;
    style.text = foregroundColour;
    style.darkEdge = stripEdgeColor;
    const bool hasBins = contentMax > 0.0;
    ValueRulerStrip::paint (g, *this, style, hasBins, juce::jmin (contentMin, viewMin));
    if (! hasBins)
        ValueRulerStrip::paintInnerEdge (g, *this, stripEdgeColor);
}

//==================================================================================================
// The data picture.

void SonogramEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    const ValueColourScale colours (colourParameters());

    // The bins' edges across the view follow the shown bins over the content's bins, from the low
    // view bound.
    const int across = valueExtent();
    const double lower = viewMin > 0.0 && viewMin < contentMax ? viewMin : 0.0;
    const double upper = viewMax > 0.0 ? juce::jmin (viewMax, contentMax) : contentMax;
    const double span = upper - lower > 0.0 ? upper - lower : 1.0;
    const double scale = across / span;
    FrameBinEdges edges;
    edges.origin = viewMin;
    edges.scale = isVerticalOrientation() ? scale : -scale;
    edges.offset = isVerticalOrientation() ? 0.0 : across;

    FrameBinPainter painter (framePicture, getWidth(), getHeight(), isVerticalOrientation(), colours, edges);
    if (objectIsMatrix (object))
        drawMatrix (painter, objectToPaint);
    else
        drawTrack (painter, objectToPaint);
    painter.drawInto (g);

    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
}

bool SonogramEditor::shownFrameSpan (int rows, int columns, int& start, int& end, double& framesPerPixel)
{
    const int extent = domainExtent();
    const int first = frameBinInt (editorGetInvXIndex (0));
    const int lastVisible = frameBinInt (editorGetInvXIndex (extent)) + 1;
    start = first > 0 ? first - 1 : 0;
    end = lastVisible < rows ? lastVisible : rows - 1;
    if (extent <= 0 || rows <= 0 || columns <= 0 || end < start)
        return false;
    framesPerPixel = (end - start + 1.0) / extent;
    return true;
}

std::vector<FramePixelWalk::Column> SonogramEditor::sampledColumns (int start, int end, double framesPerPixel, int rows)
{
    auto walk = FramePixelWalk::span (editorGetXFromIndex (start), editorGetXFromIndex (end), domainExtent(), start,
                                      framesPerPixel, rows);
    // Each pixel column shows the last frame inside its span.
    walk.rounding = FramePixelWalk::Rounding::lastInSpan;
    if (walk.firstPixel > walk.lastPixel || start >= rows)
        return {};
    return FramePixelWalk::sampledColumns (walk);
}

void SonogramEditor::drawMatrix (FrameBinPainter& painter, void* target)
{
    // The frames are the matrix's rows: a frame is a sample whose stride is the row.
    StridedSamples frames;
    int columns = 0;
    float* values = nullptr;
    record->getMatrix (target, client, &frames.size, &columns, &values, &frames.ringOnset, &frames.ringSize,
                       &frames.ringOn);
    frames.values = values;
    frames.stride = columns;
    if (target == object)
        framesRead = values;

    int start = 0, end = 0;
    double framesPerPixel = 1.0;
    if (values != nullptr && shownFrameSpan (frames.size, columns, start, end, framesPerPixel))
    {
        if (framesPerPixel <= 1.5)
            drawMatrixFrames (painter, start, end, frames);
        else
            drawSampledFrames (painter, start, end, framesPerPixel, frames);
    }
    record->releaseMatrix (target, client);
}

namespace
{
/** Where frame j's first bin lies, or -1 when a ring longer than the matrix puts it past the last row. */
long long firstBinOfFrame (const StridedSamples& frames, long long j)
{
    const long long first = frames.offsetOf (j);
    return first < (long long) frames.size * frames.stride ? first : -1;
}
} // namespace

void SonogramEditor::drawMatrixFrames (FrameBinPainter& painter, int start, int end, const StridedSamples& frames)
{
    const long long total = (long long) frames.size * frames.stride;
    for (int i = start; i <= end; ++i)
    {
        // A frame narrower than a pixel, or outside the view, draws nothing.
        const int p0 = editorGetXFromIndex (i), p1 = editorGetXFromIndex (i + 1.0);
        const long long first = firstBinOfFrame (frames, i);
        if (first >= 0 && painter.spanShows (p0, p1))
            spectro_draw_monodimensional_fmat (painter, p0, p1, first, frames.stride, total, frames.values);
    }
}

void SonogramEditor::drawSampledFrames (FrameBinPainter& painter, int start, int end, double framesPerPixel,
                                        const StridedSamples& frames)
{
    const long long total = (long long) frames.size * frames.stride;
    for (const auto& column : sampledColumns (start, end, framesPerPixel, frames.size))
    {
        const long long first = firstBinOfFrame (frames, column.source);
        if (first >= 0)
            spectro_draw_monodimensional_fmat (painter, column.pixel, column.pixel + 1, first, frames.stride, total,
                                               frames.values);
    }
}

void SonogramEditor::drawTrack (FrameBinPainter& painter, void* track)
{
    double time = 0.0;
    void* eventObject = nullptr;
    int rows = 0, columns = 0;
    float* values = nullptr;
    void* current = getFirstVisible (track, &time, &eventObject, &rows, &columns, &values);
    void* stop = getNextAfterLastVisible (track);

    while (! isNoEvent (track, current) && current != stop)
    {
        double nextTime = 0.0;
        void* nextObject = nullptr;
        int nextRows = 0, nextColumns = 0;
        float* nextValues = nullptr;
        void* next = record->getNextEvent (track, client, current, &nextTime, &nextObject, &nextRows, &nextColumns,
                                           &nextValues);
        // The last event lasts to the end of the domain.
        const double spanEnd = isNoEvent (track, next) ? container->getRangeMax() : nextTime;
        const int p0 = domainPixel (time), p1 = domainPixel (spanEnd);
        if (rows > 0 && values != nullptr && painter.spanShows (p0, p1))
        {
            if (columns >= 2)
                spectro_draw_bidimensional_fmat (painter, p0, p1, rows, columns, values);
            else
                spectro_draw_monodimensional_fmat (painter, p0, p1, 0, rows, (long long) rows * columns, values);
        }
        current = next;
        time = nextTime;
        rows = nextRows;
        columns = nextColumns;
        values = nextValues;
    }
}

void SonogramEditor::spectro_draw_monodimensional_fmat (FrameBinPainter& painter, int p0, int p1, long long first,
                                                        int bins, long long total, const float* values)
{
    const int available = (int) juce::jlimit (0LL, (long long) juce::jmax (bins, 0), total - first);
    const StridedSamples frame { values + first, available, 1 };
    const int b0 = viewMin > 0.0 && viewMin < bins ? frameBinInt (viewMin) : 0;
    const int b1 = viewMax > 0.0 ? frameBinInt (juce::jmin (viewMax, (double) bins)) : bins;
    const int across = painter.extentAcross();
    const double ratio = across / (b1 - b0 + 1.0);

    if (ratio > 1.0 || painter.pixelsPerBin() > 1.0)
    {
        if (b0 <= b1 && b0 < bins)
            painter.drawBands (p0, p1, frame, b0, b1 + 1);
    }
    else if (across > 0 && b0 < b1)
    {
        // More bins than pixels: each line shows the bins that start in it, so the bins fill the
        // value bounds as the range ruler places them (fixed groups would leave the view's top blank
        // wherever the bins are not a whole multiple of the pixels).
        painter.drawGroupLines (p0, p1, frame, painter.linesFor (b0, b1, available));
    }
}

void SonogramEditor::spectro_draw_bidimensional_fmat (FrameBinPainter& painter, int p0, int p1, int rows, int columns,
                                                      const float* values)
{
    const int across = painter.extentAcross();
    const double scale = across / PixelConversion::usableRange (viewMax - viewMin);
    for (int i = 0; i < rows; ++i)
    {
        const double position = values[(long long) i * columns];
        const double amplitude = values[(long long) i * columns + 1];
        if (! (position >= viewMin && position < viewMax))
            continue;
        // A row one pixel in from its place: at x = n, or y = Q - n.
        const int n = frameBinInt ((position - viewMin) * scale + 0.5) + 1;
        painter.drawLine (p0, p1, isVerticalOrientation() ? n : across - n, amplitude);
    }
}
