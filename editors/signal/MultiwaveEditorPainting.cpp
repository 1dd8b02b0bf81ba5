// MultiwaveEditor's pictures: the waves laid out in bands or superposed, each wave with its frame, zero
// line and name, and the value-ruler strip.
#include "editors/signal/MultiwaveEditor.h"

#include "framework/ChannelLayout.h"
#include "framework/VopaUtilities.h"
#include "framework/TextBytes.h"

#include <juce_events/juce_events.h>

#include <cstring>

namespace
{
// A shade of a colour: darker over a light colour, brighter over a dark one.
juce::Colour shadeOf (juce::Colour c, float amount, float alpha)
{
    // The given alpha replaces the colour's own, so a shade taken from a fully transparent
    // background still shows.
    return (c.getBrightness() > 0.6f ? c.darker (amount) : c.brighter (amount)).withAlpha (alpha);
}
} // namespace

void MultiwaveEditor::paintEditorBackground (juce::Graphics& g)
{
    // Filling with alpha 0 leaves the target untouched, so superposed editors stay visible through
    // one another.
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    drawViewDomainBounds (g);
    // With an inner editor set, this one paints neither grid nor waves, as paintEditorForeground
    // returns at once under the same condition.
    if (inner.get() == nullptr)
        drawDomainRulerGrid (g);
}

// Chooses the drawing route from the shape. Lines and envelopes are drawn into an image per band,
// the other shapes straight onto the target, and an unknown shape is drawn as lines.
void MultiwaveEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    if (inner.get() != nullptr)
        return;
    switch (shape)
    {
        case shapePoints: drawMultiPointsView (g, objectToPaint); break;
        case shapePeaks: drawMultiPeaksView (g, objectToPaint); break;
        case shapeZeroPeaks: drawMultiZeroPeaksView (g, objectToPaint); break;
        case shapeEnvelope: drawMultiEnvelopeView (g, objectToPaint); break;
        default: drawMultiLinesView (g, objectToPaint); break;
    }
}

// Going through an image cuts a wave off at the edge of its band. The direct route sets no such
// clip of its own.
void MultiwaveEditor::drawMultiLinesView (juce::Graphics& g, void* o) { drawBandsThroughImage (g, o, shapeLines); }
void MultiwaveEditor::drawMultiEnvelopeView (juce::Graphics& g, void* o) { drawBandsThroughImage (g, o, shapeEnvelope); }
void MultiwaveEditor::drawMultiPointsView (juce::Graphics& g, void* o) { drawBandsDirect (g, o, shapePoints); }
void MultiwaveEditor::drawMultiPeaksView (juce::Graphics& g, void* o) { drawBandsDirect (g, o, shapePeaks); }
void MultiwaveEditor::drawMultiZeroPeaksView (juce::Graphics& g, void* o) { drawBandsDirect (g, o, shapeZeroPeaks); }

// This and the four methods after it draw a single wave into a band the caller has worked out.
// Each fixes the shape itself, whatever the editor's own shape is set to.
void MultiwaveEditor::drawLinesView (juce::Graphics& g, void* o, int wave, int band, int bandOffset, int bandSize)
{
    drawWave (g, o, wave, band, bandOffset, bandSize, shapeLines);
}

void MultiwaveEditor::drawEnvelopeView (juce::Graphics& g, void* o, int wave, int band, int bandOffset, int bandSize)
{
    drawWave (g, o, wave, band, bandOffset, bandSize, shapeEnvelope);
}

void MultiwaveEditor::drawPointsView (juce::Graphics& g, void* o, int wave, int band, int bandOffset, int bandSize)
{
    drawWave (g, o, wave, band, bandOffset, bandSize, shapePoints);
}

void MultiwaveEditor::drawPeaksView (juce::Graphics& g, void* o, int wave, int band, int bandOffset, int bandSize)
{
    drawWave (g, o, wave, band, bandOffset, bandSize, shapePeaks);
}

void MultiwaveEditor::drawZeroPeaksView (juce::Graphics& g, void* o, int wave, int band, int bandOffset, int bandSize)
{
    drawWave (g, o, wave, band, bandOffset, bandSize, shapeZeroPeaks);
}

// The position in the returned list decides the band, not the wave number: the list 4, 1 puts wave
// 4 in band 0 and wave 1 in band 1. A chosen list is returned unchecked, so it may name waves the
// object lacks; drawWave leaves those out.
juce::Array<int> MultiwaveEditor::getListedWaves (void* objectToPaint)
{
    if (! shownWaves.all)
        return shownWaves.indexes;
    juce::Array<int> all;
    const int count = multiwaveInterface->getCount (objectToPaint, client);
    for (int w = 0; w < count; ++w)
        all.add (w);
    return all;
}

void MultiwaveEditor::drawBandsDirect (juce::Graphics& g, void* objectToPaint, int shapeToDraw)
{
    const int count = multiwaveInterface->getCount (objectToPaint, client);
    if (count < 1)
        return;
    const auto listed = getListedWaves (objectToPaint);
    const bool vertical = container->isVertical();
    const int across = vertical ? getWidth() : getHeight();

    // Outside the juxtaposed layout the waves share the full extent from offset 0, and a later one
    // in the list paints over the earlier ones.
    if (waveLayout != juxtaposed)
    {
        for (int i = 0; i < listed.size(); ++i)
            drawWave (g, objectToPaint, listed[i], i, 0, across, shapeToDraw);
        return;
    }

    // An empty list must leave here, since the band size below divides by its length.
    if (listed.isEmpty())
        return;
    // The band size stays fractional for bandStart and is cut to whole pixels only for drawing:
    // 100 pixels for 3 waves give 33.33, and each wave is drawn 33 pixels thick.
    const float band = (float) across / (float) listed.size();
    for (int i = 0; i < listed.size(); ++i)
    {
        const int offset = (int) ChannelLayout::bandStart (i, band, across, vertical);
        drawWave (g, objectToPaint, listed[i], i, offset, (int) band, shapeToDraw);
    }
}

void MultiwaveEditor::drawBandsThroughImage (juce::Graphics& g, void* objectToPaint, int shapeToDraw)
{
    const int count = multiwaveInterface->getCount (objectToPaint, client);
    if (count <= 0)
        return;
    const auto listed = getListedWaves (objectToPaint);
    const bool vertical = container->isVertical();
    const int w = getWidth(), h = getHeight();

    // Superposed waves need no cutting to a band, so they skip the image and go straight to the
    // target.
    if (waveLayout != juxtaposed)
    {
        for (int u = 0; u < listed.size(); ++u)
            drawWave (g, objectToPaint, listed[u], u, 0, vertical ? w : h, shapeToDraw);
        return;
    }

    // An empty list of visible waves still divides by the wave count, never by 0.
    const int bands = listed.isEmpty() ? count : listed.size();
    const float band = (float) (vertical ? w : h) / (float) bands;
    // Rounding can make the image one pixel thicker than the band drawn into it: a band of 33.67
    // gives an image of 34 and a drawn size of 33. The minimum of 1 keeps the image valid when
    // there are more bands than pixels.
    const int thickness = juce::jmax (1, (int) (band + 0.5));

    // One image a band in size, reused for every band.
    juce::Image image (juce::Image::ARGB, vertical ? thickness : juce::jmax (1, w), vertical ? juce::jmax (1, h) : thickness,
                       true);
    for (int u = 0; u < listed.size(); ++u)
    {
        // Without clearing, the previous wave would show through in this band too.
        image.clear (image.getBounds(), juce::Colours::transparentWhite);
        {
            // The block ends the Graphics object before the image is drawn from, so that all
            // drawing into it is finished by then.
            juce::Graphics bandGraphics (image);
            // The offset is 0 because the image is the band itself; its place in the editor is
            // applied by drawImageAt below. The band number is still passed, as drawWave takes the
            // frame and shading from it.
            drawWave (bandGraphics, objectToPaint, listed[u], u, 0, (int) band, shapeToDraw);
        }
        const int start = (int) ChannelLayout::bandStart (u, band, vertical ? w : h, vertical);
        g.drawImageAt (image, vertical ? start : 0, vertical ? 0 : start);
    }
}

// Draws one wave from back to front: frame, zero line, shape, name. The check for a missing wave
// comes before readWave, so that early return skips no releaseWaves; a new return further down
// would have to release first.
void MultiwaveEditor::drawWave (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize,
                                int shapeToDraw)
{
    // A listed wave the object no longer has is left out.
    if (wave < 0 || wave >= multiwaveInterface->getCount (objectToPaint, client))
        return;

    const bool vertical = container->isVertical();
    const auto waveColour = getWaveColor (objectToPaint, wave);
    double low, high;
    waveBounds.get (wave, low, high);
    const double range = std::abs (high - low);

    const auto samples = readWave (objectToPaint, wave);

    auto bandColour = backgroundColour;
    // Odd bands are set apart by a faint frame. The shaded colour is kept in bandColour, because
    // the zero line and the name pick their colours against it.
    if (band % 2 == 1 && waveLayout == juxtaposed)
    {
        bandColour = shadeOf (backgroundColour, 0.1f, 0.3f);
        g.setColour (bandColour);
        if (vertical)
            g.drawRect (bandOffset, 0, bandSize, getHeight(), 1);
        else
            g.drawRect (0, bandOffset, getWidth(), bandSize, 1);
    }
    const auto zeroColour = shadeOf (bandColour, 0.4f, 0.3f);

    // A wave whose bounds coincide has no value scale: nothing of it can be placed.
    if (samples.size >= 1 && range > 0.0 && std::isfinite (range))
    {
        // The pass carries all that the shape painter needs. Values are placed on a scale from low
        // to low + range, inside bandOffset and bandSize. When this block is skipped, the frame
        // and the name are still drawn.
        SignalPass pass;
        pass.host = this;
        pass.object = objectToPaint;
        pass.wave = wave;
        pass.samples = samples;
        pass.vertical = vertical;
        pass.width = getWidth();
        pass.height = getHeight();
        pass.low = low;
        pass.range = range;
        pass.bandOffset = bandOffset;
        pass.bandSize = bandSize;
        pass.line = waveColour;
        pass.meanFill = waveColour.contrasting (0.2f);
        pass.meanOutline = waveColour.contrasting (0.3f);
        pass.thickness = getDrawnLineThickness();
        // The mean is drawn only for a wave whose bounds lie on both sides of zero.
        pass.meanFlag = low < 0.0 && drawMean && high > 0.0;
        pass.multiwave = true;

        if (low < 0.0 && low + range > 0.0)
        {
            // The zero line goes first so that the wave lies over it. Bounds of -1 and 3 give one;
            // bounds of 0 and 3 do not, as the line would fall on the band's edge.
            g.setColour (zeroColour);
            drawLineAcrossDomain (g, shapeValuePixel (pass, 0.0));
        }

        SignalShapePainter (g, pass).draw (shapeToDraw);
    }

    // Superposed waves get no names, which would all land in the same corner. The name is fetched
    // before releaseWaves is called.
    if (drawNames && waveLayout == juxtaposed)
        drawWaveNames (g, objectToPaint, wave, waveColour, bandColour, bandOffset, bandSize);
    multiwaveInterface->releaseWaves (objectToPaint, client);
}

void MultiwaveEditor::drawWaveNames (juce::Graphics& g, void* objectToPaint, int wave, juce::Colour waveColour,
                                     juce::Colour bandColour, int bandOffset, int bandSize)
{
    const char* name = multiwaveInterface->getWaveName (objectToPaint, client, wave);
    const auto text = name != nullptr ? TextBytes::text (name) : juce::String();

    // The font is a copy, shrunk to the band's thickness, so textFont keeps its size for the other
    // bands. A band of 0 pixels still gets a height of 1.
    auto font = textFont;
    if (font.getHeight() > (float) bandSize)
        font.setHeight (bandSize > 0 ? (float) bandSize : 1.0f);

    // Painting runs on the message thread, so text widths need no message-manager lock here.
    const float textWidth = font.getStringWidthFloat (text);
    if (container->isVertical())
    {
        const int h = (int) font.getHeight();
        drawTurnedText (g, text, font, waveColour, textWidth + 2.0f, (float) h, (float) (bandOffset + h + 2), 2.0f);
        return;
    }

    const int lineHeight = (int) textFont.getHeight();
    g.setFont (font);
    // On a horizontal band the name takes a colour that stands out from both the wave and the
    // band, since the wave may run behind it. Turned names use the wave's own colour.
    g.setColour (juce::Colour::contrasting (waveColour, bandColour));
    g.drawText (text, 2, bandOffset + bandSize - lineHeight, (int) textWidth, lineHeight,
                juce::Justification::centredLeft, true);
}

void MultiwaveEditor::drawInfoBackground (juce::Graphics& g)
{
    // The background's alpha is capped at opacity, never raised: with an opacity of 0.5, an alpha
    // of 1 becomes 0.5 and one of 0.3 stays.
    g.fillAll (backgroundColour.getFloatAlpha() > opacity ? backgroundColour.withAlpha (opacity) : backgroundColour);
    if (getSampleCount() <= 0)
        return;

    // Superposed waves share one strip, which shows the bounds of the foremost wave only.
    const bool superposedBands = waveLayout == superposed;
    const int bands = superposedBands ? 1 : getShownCount();
    if (bands <= 0)
        return;
    const float bandSize = superposedBands ? (float) valueExtent() : (float) valueExtent() / (float) bands;

    // Each band holds two numbers, its lower and upper bound, so the text may take at most half of
    // it: a band of 18 pixels limits the font to 9.
    auto font = textFont;
    if (font.getHeight() > bandSize / 2.0f)
        font.setHeight ((float) juce::jmax (1, (int) (bandSize / 2.0f)));

    // Fonts measure only under the message manager, and change handling re-makes the strip too.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto boundText = [] (double v) { return VopaUtilities::formatDecimalString (VopaUtilities::numberToString (v), 3, true); };

    for (int band = 0; band < bands; ++band)
    {
        const int wave = superposedBands ? viewForemost : getWaveAtPosition (band);
        double low, high;
        waveBounds.get (wave, low, high);
        const auto minText = boundText (low), maxText = boundText (high);
        const double position =
            superposedBands ? 0.0 : ChannelLayout::bandStart (band, bandSize, getWidth(), isVerticalOrientation());
        // The two spare pixels on each width give the text some room, because drawText shortens a
        // text that does not fit its box.
        drawSingleViewInfoBackground (g, font, wave, band, (int) position, (int) bandSize, minText,
                                      font.getStringWidth (minText) + 2, maxText, font.getStringWidth (maxText) + 2,
                                      (int) font.getHeight());
    }
}

void MultiwaveEditor::drawSingleViewInfoBackground (juce::Graphics& g, juce::Font font, int wave, int band, int position,
                                                    int bandSize, juce::String minText, int minTextWidth,
                                                    juce::String maxText, int maxTextWidth, int textHeight)
{
    double low, high;
    waveBounds.get (wave, low, high);
    const double range = std::abs (high - low);
    const bool vertical = isVerticalOrientation();
    // The clip's size stands for the length of the strip when texts and lines are placed, which
    // supposes a clip that starts at 0.
    const auto clip = g.getClipBounds();

    // Here the even bands get the frame, while drawWave frames the odd ones.
    if (waveLayout == juxtaposed && band % 2 == 0)
    {
        g.setColour (shadeOf (backgroundColour, 0.1f, 0.3f));
        g.drawRect (screenRect (0, position, vertical ? getHeight() : getWidth(), bandSize), 1);
    }

    g.setFont (font);
    g.setColour (foregroundColour);
    if (vertical)
    {
        const int boxHeight = (int) (font.getHeight() + 2.0f);
        // Puts a text against the far end of the strip: a width of 40 in a clip of 100 starts at
        // 59. One that does not fit starts at 0.
        auto along = [&] (int width) { return clip.getHeight() - width > 0 ? clip.getHeight() - width - 1 : 0; };
        drawTurnedText (g, minText, font, foregroundColour, (float) (minTextWidth + 2), (float) boxHeight,
                        (float) (position + boxHeight - 1), (float) along (minTextWidth));
        drawTurnedText (g, maxText, font, foregroundColour, (float) (maxTextWidth + 2), (float) boxHeight,
                        (float) (position + bandSize - textHeight / 2 + 3), (float) along (maxTextWidth));
    }
    else
    {
        // Values grow upwards here, so the lower bound sits at the bottom of the band and the
        // upper one at the top. For a band at 50 with size 30 and text 10 high, they start at 70
        // and 51.
        g.drawText (minText, juce::jmax (0, clip.getWidth() - minTextWidth), position + bandSize - textHeight, minTextWidth,
                    textHeight, juce::Justification::centredLeft, true);
        g.drawText (maxText, juce::jmax (0, clip.getWidth() - maxTextWidth), position + 1, maxTextWidth, textHeight,
                    juce::Justification::centredLeft, true);
    }

    // The separator after the band: light above dark across the strip, or dark then light from the right.
    const int edge = position + bandSize;
    // In the horizontal orientation band 0 gets no separator. The pair of lines takes the band's
    // last pixel and the one just after it.
    if (vertical || band > 0)
    {
        const auto first = vertical ? backgroundColour.darker (0.4f) : backgroundColour.brighter (0.4f);
        const auto second = vertical ? backgroundColour.brighter (0.4f) : backgroundColour.darker (0.4f);
        g.setColour (first);
        drawLineAlongDomain (g, edge - 1, 0, vertical ? clip.getHeight() : clip.getWidth());
        g.setColour (second);
        drawLineAlongDomain (g, edge, 0, vertical ? clip.getHeight() : clip.getWidth());
    }

    if (low < 0.0 && 0.0 < low + range)
    {
        // The distance of zero from the low end of the band: 100 pixels with a low of -1 and a
        // range of 4 give 25. A vertical strip counts that from the band's start; a horizontal one
        // counts from the top, which gives 75.
        const double zero = bandSize / range * (-low);
        g.setColour (zeroAxisColour);
        const int at = vertical ? (int) (zero + position + 0.5) : (int) (bandSize - zero + 0.5) + position;
        drawLineAlongDomain (g, at, 0, vertical ? clip.getHeight() : clip.getWidth());
    }
}
