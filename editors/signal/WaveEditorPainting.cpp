// WaveEditor's pictures: the background with its grid and zero line, the channel in its shape, and the
// value-ruler strip.
#include "editors/signal/WaveEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/ValueRulerStrip.h"

// Paints a signal view in layers. The background pass fills, draws the domain bounds and both
// grids, then the zero line over them. The foreground pass picks a drawing method by the current
// shape, and those methods all end in drawShape, which gathers the view's state into a SignalPass
// and hands it to SignalShapePainter. The ruler strip is painted separately, from the editor's
// fonts and colours.
void WaveEditor::paintEditorBackground (juce::Graphics& g)
{
    // At zero alpha the fill leaves the picture beneath untouched, so superposed views show
    // through one another.
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
    drawRangeRulerGrid (g);

    g.setColour (zeroAxisColour);
    // In a vertical container values run along x, so the zero line stands upright.
    if (container->isVertical())
        ClippedPainting::drawVerticalLine (g, editorGetX (0.0), 0.0f, (float) getHeight());
    else
        ClippedPainting::drawHorizontalLine (g, editorGetY (0.0), 0.0f, (float) getWidth());
}

void WaveEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    g.setColour (foregroundColour);
    switch (shape)
    {
        case shapePoints: drawPointsView (g, objectToPaint); break;
        case shapePeaks: drawPeaksView (g, objectToPaint); break;
        case shapeZeroPeaks: drawZeroPeaksView (g, objectToPaint); break;
        case shapeEnvelope: drawEnvelopeView (g, objectToPaint); break;
        // Lines also serve for a shape value that has no case here.
        default: drawLinesView (g, objectToPaint); break;
    }
}

void WaveEditor::drawLinesView (juce::Graphics& g, void* o) { drawShape (g, o, shapeLines); }
void WaveEditor::drawPointsView (juce::Graphics& g, void* o) { drawShape (g, o, shapePoints); }
void WaveEditor::drawPeaksView (juce::Graphics& g, void* o) { drawShape (g, o, shapePeaks); }
void WaveEditor::drawZeroPeaksView (juce::Graphics& g, void* o) { drawShape (g, o, shapeZeroPeaks); }
void WaveEditor::drawEnvelopeView (juce::Graphics& g, void* o) { drawShape (g, o, shapeEnvelope); }

// The zoom cache is refitted only for the editor's own object, and before the pass is filled.
void WaveEditor::drawShape (juce::Graphics& g, void* objectToPaint, int shapeToDraw)
{
    // Drawing holds the record's lock.
    if (objectToPaint == object && zoomCache.getPlannedExtent() != domainExtent())
        resizeZoomCache (false);

    SignalPass pass;
    pass.host = this;
    pass.object = objectToPaint;
    pass.wave = dataOnset;
    // Paired with releaseChannel after the draw; an early return between them would skip the
    // release.
    pass.samples = readChannel (objectToPaint);
    pass.vertical = container->isVertical();
    pass.width = getWidth();
    pass.height = getHeight();
    pass.low = viewMin;
    pass.range = viewRange;
    pass.bandOffset = 0;
    // The band spans the value axis: the width when vertical, otherwise the height.
    pass.bandSize = pass.vertical ? getWidth() : getHeight();
    pass.line = foregroundColour;
    pass.meanFill = meanFillColour;
    pass.meanOutline = meanOutlineColour;
    pass.thickness = getDrawnLineThickness();
    // Zero must lie strictly inside the bounds: -1 to 1 qualifies, 0 to 1 does not.
    pass.meanFlag = drawMean && viewMin < 0.0 && viewMax > 0.0;
    pass.picture = pictures.foregroundImage;
    // Marks are collected only when the foreground is drawn onto the background's own image.
    if (pictures.foregroundImage == &pictures.backgroundImage)
        pass.footprint = &pictures.footprint;

    SignalShapePainter (g, pass).draw (shapeToDraw);
    releaseChannel (objectToPaint);
}

void WaveEditor::drawRangeRulerGrid (juce::Graphics& g)
{
    // A line every step of the whole value range, the first one step above the lower bound: the
    // grid's step does not halve when the bounds straddle zero, as the strip's does.
    ValueRulerScale scale;
    // Only the size of the range counts: a viewRange of 2 gives bounds 0 and 2, wherever the view
    // lies.
    scale.step = ValueRulerScale::stepForBounds (0.0, viewRange);
    scale.labelEvery = 1;
    ValueRulerStrip::paintGrid (g, *this, scale);
}

void WaveEditor::drawInfoBackground (juce::Graphics& g)
{
    ValueRulerStrip::Style style;
    style.font = labelFont;
    style.text = foregroundColour;
    style.darkEdge = bevelDarkColour;
    style.lightEdge = bevelLightColour;
    style.turnedLabelPad = 0;
    style.clampMinLabel = false;
    // The lower minimum wins: contentMin -3 with viewMin -1 passes -3.
    ValueRulerStrip::paint (g, *this, style, getSampleCount() > 0, juce::jmin (contentMin, viewMin));
}
