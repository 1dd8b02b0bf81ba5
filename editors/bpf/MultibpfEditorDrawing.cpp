// MultibpfEditor's painting: the composed view with its live overlays, the cached picture of the
// functions laid out in bands, each band's frame, zero line and name, the colour of each function, and
// the value-ruler strip with the value range of each band.
#include "editors/bpf/MultibpfEditor.h"

#include "framework/ChannelLayout.h"
#include "framework/PixelConversion.h"
#include "framework/PointMarkers.h"
#include "framework/PointSelection.h"
#include "framework/ValueRulerStrip.h"
#include "framework/VopaUtilities.h"
#include "framework/TextBytes.h"

#include <juce_events/juce_events.h>

namespace
{
// A shade of a colour: darker over a light colour, brighter over a dark one.
juce::Colour shadeOf (juce::Colour c, float amount, float alpha)
{
    // withAlpha replaces the colour's own alpha instead of scaling it, so even a fully transparent
    // background gives a shade of the requested strength.
    return (c.getBrightness() > 0.6f ? c.darker (amount) : c.brighter (amount)).withAlpha (alpha);
}

// Band starts and sizes in this file all go through this one conversion, so the view and the ruler
// strip turn the same fraction into the same pixel.
int truncated (double v)
{
    return PixelConversion::toPixel (v);
}
} // namespace

//==================================================================================================
// The composed view.

void MultibpfEditor::paint (juce::Graphics& g)
{
    paintPictures (g, inner.get() == nullptr);

    // The fill's opacity also holds for the readouts drawn after it.
    g.setColour (contrastColour);
    PointSelection::paintRange (g, *this, gesture.selecting, selectionStart, selectionEnd, pasteCursor);

    const bool vertical = isVerticalOrientation();
    if (gesture.movingSelection)
    {
        // The lock is held to the end of this branch, so both the readout text and the drawing of
        // the moved selection run under it.
        const ScopedRecordLock lock (*this, object);
        if (! vertical)
            PointMarkers::drawReadout (g, *this, getDraggingCoordinatesString(), coordinatesFont,
                                       juce::Justification::centredLeft);
        // Set after the readout, which therefore keeps its own opacity; what follows starts out
        // half transparent.
        g.setOpacity (0.5f);
        // The two envelope shapes have no case here, so a selection moved in them takes the
        // default branch.
        switch (shape)
        {
            case shapeLines: drawBpfViewSelection (g, object, false); break;
            case shapeSteps: drawStepsViewSelection (g, object); break;
            case shapePeaks: drawPeeksViewSelection (g, object); break;
            default: drawBpfViewSelection (g, object, true); break;
        }
    }
    else if (changingPosition && ! vertical)
    {
        PointMarkers::drawReadout (g, *this, getMovingCoordinatesString(), coordinatesFont,
                                   juce::Justification::centredLeft);
    }

    // Comes last so that the region lies over the pictures, the selection and the readouts.
    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void MultibpfEditor::paintEditorBackground (juce::Graphics& g)
{
    // A fill with zero alpha paints nothing, so in a superposed-like layout whatever lies beneath
    // this editor stays visible.
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    drawViewDomainBounds (g);
    if (inner.get() == nullptr)
        drawDomainRulerGrid (g);
}

void MultibpfEditor::paintEditorForeground (juce::Graphics& g, void* target)
{
    // The inner editor draws its function itself.
    if (inner.get() != nullptr)
        return;
    switch (shape)
    {
        case shapeLines: drawMultiBpfView (g, target, false); break;
        case shapePeaks: drawMultiPeeksView (g, target); break;
        case shapeSteps: drawMultiStepsView (g, target); break;
        case shapeEnvelope: drawMultiEnvelopeView (g, target, false); break;
        case shapeEnvelopeBpf: drawMultiEnvelopeView (g, target, true); break;
        default: drawMultiBpfView (g, target, true); break;
    }
}

//==================================================================================================
// The bands as drawn: juxtaposed, each a fractional share of the value axis (the first at the top, or
// at the right edge when vertical); superposed, all over the whole view.

void MultibpfEditor::drawMultiBpfView (juce::Graphics& g, void* target, bool points)
{
    drawBands (g, target, BandRenderer::bpf, points);
}

void MultibpfEditor::drawMultiEnvelopeView (juce::Graphics& g, void* target, bool points)
{
    drawBands (g, target, BandRenderer::envelope, points);
}

void MultibpfEditor::drawMultiPeeksView (juce::Graphics& g, void* target)
{
    drawBands (g, target, BandRenderer::peaks, false);
}

void MultibpfEditor::drawMultiStepsView (juce::Graphics& g, void* target)
{
    drawBands (g, target, BandRenderer::steps, false);
}

// There are three routes. Superposed functions are drawn directly over the whole view; juxtaposed
// peaks and steps go directly into their bands; juxtaposed lines and envelopes go through kept
// pictures. All three end in drawBand, and only the start they pass differs: view coordinates when
// drawing directly, 0 when drawing into a picture.
void MultibpfEditor::drawBands (juce::Graphics& g, void* target, BandRenderer renderer, bool points)
{
    const int count = functionCountOf (target);
    const int n = shown.size (count);
    // With nothing shown there is nothing to draw, and the division of the extent by n below
    // relies on n being at least 1.
    if (n < 1)
        return;
    const bool vertical = isVerticalOrientation();
    const double extent = vertical ? getWidth() : getHeight();

    if (functionLayout == superposed)
    {
        // This route does not use the kept pictures, so they are dropped instead of being held
        // while another layout is on screen.
        keptBands.forget();
        // Functions are drawn in list order, so a later one covers an earlier one where they
        // overlap. The foremost function is not moved to the end; getBpfColor sets it apart by
        // fading the others.
        for (int k = 0; k < n; ++k)
            drawBand (g, target, renderer, points, shown.channelAt (k, count), k, 0, (int) extent);
        return;
    }

    // The share stays fractional: 100 pixels over 3 bands give 33.33. Each start is computed from
    // k and this value, so the lost fractions do not add up from band to band as they would if
    // whole-pixel sizes were summed.
    const double b = extent / n;
    auto startOf = [&] (int k) { return truncated (ChannelLayout::bandStart (k, b, extent, vertical)); };
    if (renderer == BandRenderer::peaks || renderer == BandRenderer::steps)
    {
        // Straight onto the view: bars may spill over their band.
        keptBands.forget();
        for (int k = 0; k < n; ++k)
            drawBand (g, target, renderer, points, shown.channelAt (k, count), k, startOf (k), truncated (b));
        return;
    }

    // Lines and areas through a picture per band, which clips them to the band; a band drawn before
    // whose function and look are as they were is shown as drawn.
    const int across = juce::jmax (1, truncated (b + 0.5));
    // Both sides are kept at 1 or more because a JUCE image needs a size above zero, even when the
    // view is collapsed or there are more bands than pixels.
    const juce::Rectangle<int> bandArea (vertical ? across : juce::jmax (1, getWidth()),
                                         vertical ? juce::jmax (1, getHeight()) : across);
    // Renderer and points flag are packed into one number so that no two combinations share a
    // look: a renderer with value 1 gives 2 without points and 3 with them. Switching either one
    // thus changes the look the pictures are kept under.
    keptBands.begin (bandsLook (target, (int) renderer * 2 + (points ? 1 : 0), n, bandArea));
    for (int k = 0; k < n; ++k)
    {
        const int function = shown.channelAt (k, count);
        bool draw = true;
        auto& image = keptBands.picture (k, bandLook (target, function, startOf (k), truncated (b)), draw);
        if (draw)
        {
            {
                // The inner scope matters: it ends the Graphics on the image and puts bandPicture
                // back to its former value before the picture is marked as drawn and copied to the
                // view.
                juce::Graphics bandGraphics (image);
                const juce::ScopedValueSetter<juce::Image*> into (bandPicture, &image);
                // Inside its picture a band begins at 0; its place in the view is applied only by
                // drawImageAt below. The position k is still passed, so odd bands keep their
                // frame.
                drawBand (bandGraphics, target, renderer, points, function, k, 0, truncated (b));
            }
            // The density is stored with the picture because a later paint may reuse the picture
            // without running drawBand, and the value after the loop must still be available then.
            keptBands.drawn (k, denseDrawing);
        }
        g.drawImageAt (image, vertical ? startOf (k) : 0, vertical ? 0 : startOf (k));
    }
    // Hit tests take the density of the last band drawn.
    denseDrawing = keptBands.denseAfter (n - 1);
}

// Draws a single function into a band the caller has laid out, without kept pictures. The place
// comes from start and size; position does not move the band, but drawBand frames odd positions in
// the juxtaposed layout.
void MultibpfEditor::drawBpfView (juce::Graphics& g, void* target, int function, int position, int start, int size,
                                  bool points)
{
    drawBand (g, target, BandRenderer::bpf, points, function, position, start, size);
}

void MultibpfEditor::drawEnvelopeView (juce::Graphics& g, void* target, int function, int position, int start,
                                       int size, bool points)
{
    drawBand (g, target, BandRenderer::envelope, points, function, position, start, size);
}

void MultibpfEditor::drawPeeksView (juce::Graphics& g, void* target, int function, int position, int start, int size)
{
    drawBand (g, target, BandRenderer::peaks, false, function, position, start, size);
}

void MultibpfEditor::drawStepsView (juce::Graphics& g, void* target, int function, int position, int start, int size)
{
    drawBand (g, target, BandRenderer::steps, false, function, position, start, size);
}

// Gathers the geometry and value scale that the renderers need. bandScale fills valueMin and
// valueRange by reference, and they must be set before the band converts a value to a pixel.
MultibpfEditor::Band MultibpfEditor::drawingBand (void* target, int function, int position, int start, int size)
{
    Band band;
    band.function = function;
    band.position = position;
    band.start = start;
    band.size = size;
    band.vertical = isVerticalOrientation();
    bandScale (target, function, band.valueMin, band.valueRange);
    return band;
}

void MultibpfEditor::drawBand (juce::Graphics& g, void* target, BandRenderer renderer, bool points, int function,
                               int position, int start, int size)
{
    // A listed function the object no longer has is left out.
    if (function < 0 || function >= functionCountOf (target))
        return;

    const auto band = drawingBand (target, function, position, start, size);
    // bandPixels, bandEdges and functionColour are members, so each call overwrites those of the
    // band before and leaves its own behind. They have to be set before a renderer runs.
    bandPixels = getAxisPixels();
    bandEdges = screenPoint (domainExtent(), band.start + band.size);
    functionColour = getBpfColor (target, function);

    // This is the colour the zero line and the name are set off against. It differs from the
    // background only for odd juxtaposed bands; superposed bands share one area, where alternate
    // frames would just coincide.
    auto bandColour = backgroundColour;
    if (position % 2 == 1 && functionLayout == juxtaposed)
    {
        bandColour = shadeOf (backgroundColour, 0.1f, 0.3f);
        g.setColour (bandColour);
        g.drawRect (screenRect (0, start, domainExtent(), size), 1);
    }

    // The zero line runs across the whole view, wherever the band puts it.
    g.setColour (shadeOf (bandColour, 0.4f, 0.3f));
    drawLineAcrossDomain (g, band.pixel (0.0));

    // The zero line has changed the current colour, so the function's colour must be set again
    // before its renderer runs.
    g.setColour (functionColour);
    const bool byIndex = isVectorRecord();
    switch (renderer)
    {
        case BandRenderer::bpf:
            byIndex ? drawBpfViewAsVector (g, target, band, points) : drawBpfViewAsPointList (g, target, band, points);
            break;
        case BandRenderer::envelope:
            byIndex ? drawEnvelopeViewAsVector (g, target, band, points)
                    : drawEnvelopeViewAsPointList (g, target, band, points);
            break;
        case BandRenderer::peaks:
            byIndex ? drawPeeksViewAsVector (g, target, band) : drawPeeksViewAsPointList (g, target, band);
            break;
        case BandRenderer::steps:
            byIndex ? drawStepsViewAsVector (g, target, band) : drawStepsViewAsPointList (g, target, band);
            break;
    }

    // Names follow the function so that they lie on top of it. Superposed bands all have the same
    // start and size, so their names would be written over each other and are left out.
    if (drawNames && functionLayout == juxtaposed)
    {
        // A name may lie across filled bars as well as the band's background, so for peaks and
        // steps it gets a colour that stands out from both.
        const bool bars = renderer == BandRenderer::peaks || renderer == BandRenderer::steps;
        drawBpfNames (g, target, function, bars ? juce::Colour::contrasting (functionColour, bandColour) : functionColour,
                      start, size);
    }
}

//==================================================================================================
// Colours and names.

juce::Colour MultibpfEditor::getBpfColor (void* target, int function)
{
    const ColourModes::Palette palette { foregroundColour, gradientLow, gradientHigh, colorPattern, weights };

    // The hue, the gradient and the shades follow the function's index, not its place.
    const int n = shown.size (functionCountOf (target));
    auto colour = ColourModes::colourFor (colorModeIndex, palette, function, n, function, n);
    // Alpha is multiplied, not replaced, so a colour that is already translucent gets fainter: 0.8
    // with a view opacity of 0.5 becomes 0.4. The foremost function keeps its colour unchanged.
    if (function != viewForemost)
        colour = colour.withMultipliedAlpha (viewOpacity);
    return colour;
}

void MultibpfEditor::drawBpfNames (juce::Graphics& g, void* target, int function, juce::Colour colour, int start,
                                   int size)
{
    // Both the interface and its name callback are optional; without either, or when the callback
    // returns null, the band simply has no name.
    const char* name = multibpfInterface != nullptr && multibpfInterface->getBpfName != nullptr
                           ? multibpfInterface->getBpfName (target, client, function)
                           : nullptr;
    if (name == nullptr)
        return;
    const auto text = TextBytes::text (name);

    auto font = namesFont;
    // The name is shrunk to fit a thin band: a 14 pixel font in a 10 pixel band becomes 10. A size
    // below 1 gives height 1, so the font never gets a zero or negative height.
    if (font.getHeight() > (float) size)
        font.setHeight (size < 1 ? 1.0f : (float) size);
    const int height = (int) font.getHeight();
    // Painting runs on the message thread: text widths need no message-manager lock here.
    const int width = font.getStringWidth (text);

    if (isVerticalOrientation())
    {
        drawTurnedText (g, text, font, colour, (float) (width + 2), (float) height, (float) (start + height + 2), 2.0f);
        return;
    }
    g.setFont (font);
    g.setColour (colour);
    // The name sits in the lower left corner of the band: start 100, size 50 and height 12 put its
    // top at 138 and its bottom at 150.
    g.drawText (text, 2, start + size - height, width, height, juce::Justification::centredLeft, false);
}

//==================================================================================================
// The value-ruler strip: for each band its minimum and maximum as labels, ticks at its edges, the bevel
// along the inner edge, a separator after it, the zebra of the odd bands and the mark of the value 0.

void MultibpfEditor::drawInfoBackground (juce::Graphics& g)
{
    // The opacity is an upper limit: with a limit of 0.8, an opaque background is lowered to 0.8,
    // while one with alpha 0.5 stays as it is.
    g.fillAll (backgroundColour.getFloatAlpha() > opacity ? backgroundColour.withAlpha (opacity) : backgroundColour);
    if (getPointCount() <= 0)
        return;

    const bool vertical = isVerticalOrientation();
    const double extent = vertical ? getWidth() : getHeight();
    const int count = getFunctionCount();
    const int n = shown.size (count);
    // Only the juxtaposed layout divides by n. The superposed one labels a single band over the
    // full extent and can go on with n at 0.
    if (functionLayout == juxtaposed && n < 1)
        return;
    const double b = functionLayout == superposed ? extent : extent / n;

    auto font = namesFont;
    // Each band carries two labels, so the font may take at most half of it: in a 20 pixel band,
    // anything taller than 10 is reduced to 10.
    if (font.getHeight() > 0.5 * b)
        font.setHeight ((float) juce::jmax (1, truncated (0.5 * b)));
    g.setFont (font);

    // Fonts measure only under the message manager, and change handling re-makes the strip too.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const int fontHeight = (int) font.getHeight();
    auto label = [] (double v) { return VopaUtilities::formatDecimalString (VopaUtilities::numberToString (v), 3, true); };
    auto drawStripBand = [&] (int function, int position, int start, int size)
    {
        // The view's limits are the labels unless automatic bounds are on, in which case
        // functionValueRange replaces them with the function's own range.
        double min = viewMin, max = viewMax;
        if (autoBoundsMode != VopaTypes::autobounds_off)
            functionValueRange (object, function, min, max);
        const auto minText = label (min), maxText = label (max);
        drawSingleViewInfoBackground (g, font, function, position, start, size, minText,
                                      font.getStringWidth (minText) + 2, maxText, font.getStringWidth (maxText) + 2,
                                      fontHeight);
    };

    // Superposed, one band labelled, and its zero placed, by the foremost function's range.
    if (functionLayout == superposed)
    {
        drawStripBand (viewForemost, 0, 0, (int) extent);
        return;
    }
    // Starts and sizes are computed just as in drawBands, which keeps the labels and ticks beside
    // the bands they describe. Change both places together.
    for (int k = 0; k < n; ++k)
        drawStripBand (shown.channelAt (k, count), k, truncated (ChannelLayout::bandStart (k, b, extent, vertical)),
                       truncated (b));
}

// The labels come ready-made from the caller, with widths that include a 2 pixel margin, while the
// zero mark is placed by the scale bandScale gives here.
void MultibpfEditor::drawSingleViewInfoBackground (juce::Graphics& g, juce::Font font, int function, int position,
                                                   int start, int size, juce::String minText, int minWidth,
                                                   juce::String maxText, int maxWidth, int fontHeight)
{
    double m = 0.0, r = 1.0;
    bandScale (object, function, m, r);
    const bool vertical = isVerticalOrientation();
    const int R = container->getRangeRulerSize();
    // The strip: as wide as the view and R high when vertical, R wide and as high as the view otherwise.
    const int stripWidth = vertical ? getWidth() : R, stripHeight = vertical ? R : getHeight();

    // Follows the same odd-position rule and shade as drawBand, but fills the band where the view
    // only frames it.
    if (position % 2 == 1 && functionLayout == juxtaposed)
    {
        g.setColour (shadeOf (backgroundColour, 0.1f, 0.3f));
        g.fillRect (vertical ? juce::Rectangle<int> (start, 0, size, stripHeight)
                             : juce::Rectangle<int> (0, start, stripWidth, size));
    }
    if (getPointCount() < 1)
        return;

    const int end = start + size;
    const int tick = ValueRulerStrip::tickLength (R);
    g.setColour (foregroundColour);
    // Zero must lie strictly inside the range: a minimum of -1 with range 3 has a mark, a minimum
    // of 0 has none, as it would fall on the band's edge. The test also implies r is positive, so
    // the divisions by r below cannot divide by zero.
    const bool hasZero = m < 0.0 && m + r > 0.0;

    if (vertical)
    {
        const int boxHeight = (int) (font.getHeight() + 2.0f);
        // When vertical, values grow to the right, so the minimum stands at the band's start and
        // the maximum at its end. The labels are pushed towards the inner edge, and the limit of 0
        // keeps a label longer than the strip from starting outside it.
        drawTurnedText (g, minText, font, foregroundColour, (float) (minWidth + 2), (float) boxHeight,
                        (float) (start + boxHeight - 1), (float) juce::jmax (0, R - minWidth));
        g.drawVerticalLine (end - 1, (float) (R - tick), (float) R);
        drawTurnedText (g, maxText, font, foregroundColour, (float) (maxWidth + 2), (float) boxHeight,
                        (float) (end - fontHeight / 2 + 3), (float) juce::jmax (0, R - maxWidth));
        g.drawVerticalLine (start, (float) (R - tick), (float) R);

        ValueRulerStrip::paintInnerEdge (g, *this, R, start, end, infoBackgroundDarker, infoBackgroundBrighter);

        g.setColour (backgroundColour.darker (0.4f));
        // The separator is a pair of lines, one on the band's last pixel and one just past it,
        // which gives it a raised look.
        g.drawVerticalLine (end - 1, 0.0f, (float) stripHeight);
        g.setColour (backgroundColour.brighter (0.4f));
        g.drawVerticalLine (end, 0.0f, (float) stripHeight);

        if (hasZero)
        {
            g.setColour (zeroMarkColour);
            // For minimum -1, range 4, size 200 and start 100, zero lies a quarter of the way
            // along: 50 + 100 + 0.5 = 150.5 before conversion to a pixel.
            g.drawVerticalLine (truncated (size / r * (0.0 - m) + start + 0.5), 0.0f, (float) stripHeight);
        }
    }
    else
    {
        // Here values grow upwards, so the minimum goes at the bottom and the maximum at the top.
        // The y given is the text's baseline, which is why the upper label is moved down by the
        // font height.
        g.drawSingleLineText (minText, juce::jmax (0, R - minWidth - 2), end - 2);
        g.drawHorizontalLine (end - 1, (float) (R - tick), (float) R);
        g.drawSingleLineText (maxText, juce::jmax (0, R - maxWidth - 2), start + fontHeight);
        g.drawHorizontalLine (start, (float) (R - tick), (float) R);

        ValueRulerStrip::paintInnerEdge (g, *this, R, start, end, infoBackgroundDarker, infoBackgroundBrighter);

        g.setColour (backgroundColour.brighter (0.4f));
        g.drawHorizontalLine (end - 1, 0.0f, (float) stripWidth);
        g.setColour (backgroundColour.darker (0.4f));
        g.drawHorizontalLine (end, 0.0f, (float) stripWidth);

        if (hasZero)
        {
            g.setColour (zeroMarkColour);
            // The distance from the minimum is taken from the size because pixels count downwards.
            // With minimum -1, range 4 and size 200, that is 200 - 50 + 0.5 = 150.5, converted
            // first and then added to start.
            g.drawHorizontalLine (start + truncated (size - size / r * (0.0 - m) + 0.5), 0.0f, (float) stripWidth);
        }
    }
    // Leaves the context in the foreground colour, so the zero mark's colour does not carry over
    // to whatever is drawn next.
    g.setColour (foregroundColour);
}
