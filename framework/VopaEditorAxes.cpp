// VopaEditor's orientation-aware helpers: the domain and the value axis, whichever screen axis each
// runs along, so that views draw and hit-test once for both orientations.
#include "framework/VopaEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"

// The orientation belongs to the container and is asked for on every call, so nothing here has to
// be refreshed when it changes.
bool VopaEditor::isVerticalOrientation()
{
    return container->isVertical();
}

// Time runs down the screen in a vertical view and along x in a horizontal one.
int VopaEditor::domainPixel (double t)
{
    return isVerticalOrientation() ? editorGetY (t) : editorGetX (t);
}

int VopaEditor::valuePixel (double v)
{
    return isVerticalOrientation() ? editorGetX (v) : editorGetY (v);
}

double VopaEditor::domainAt (double pixel)
{
    return isVerticalOrientation() ? editorGetInvY (pixel) : editorGetInvX (pixel);
}

double VopaEditor::valueAt (double pixel)
{
    return isVerticalOrientation() ? editorGetInvX (pixel) : editorGetInvY (pixel);
}

// A length rather than a position, so the domain's start plays no part. With an extent of 400
// pixels and a range of 100, a unit takes 4 pixels and 20 pixels give 5. A view without extent
// yields 0 instead of dividing by zero.
double VopaEditor::domainDistance (int pixels)
{
    const int extent = domainExtent();
    return extent > 0 ? pixels / ((double) extent / PixelConversion::usableRange (container->getDomainRange())) : 0.0;
}

double VopaEditor::valueDistance (int pixels)
{
    // Values grow upwards, against y, in a horizontal view.
    const int extent = valueExtent();
    const double units = extent > 0 ? pixels / ((double) extent / PixelConversion::usableRange (viewRange)) : 0.0;
    return isVerticalOrientation() ? units : -units;
}

// The result is ordered domain first, then value, not x and y. axisDelta has to sort the movement
// by axis before either part is scaled.
juce::Point<double> VopaEditor::dataDistance (int dx, int dy)
{
    const auto along = axisDelta (dx, dy);
    return { domainDistance (along.x), valueDistance (along.y) };
}

// The index becomes domain units through step and offset, is shifted by the transposition, scaled
// to pixels and then zoomed. With zoom 1, transposition 0, step 2, offset 10, extent 400 and range
// 100, index 5 is 20 units, or 80 pixels, and 80.5 goes to toPixel.
int VopaEditor::indexPixel (double index)
{
    const double range = PixelConversion::usableRange (container->getRange());
    return PixelConversion::toPixel (container->getZoom()
                                         * ((container->getTransposition() + index * step + offset) * domainExtent() / range)
                                     + 0.5);
}

// Undoes indexPixel's steps in reverse order, apart from the added half: in that example pixel 80
// gives 20 units, less the offset 10, divided by step 2, so index 5. The result can be fractional,
// negative or past the last index, so callers must round and check it.
double VopaEditor::indexAtPixel (double pixel)
{
    const int extent = domainExtent();
    const double units = extent > 0 ? pixel / ((double) extent / PixelConversion::usableRange (container->getRange())) : 0.0;
    return (units / PixelConversion::usableRange (container->getZoom()) - container->getTransposition() - offset)
           / PixelConversion::usableRange (step);
}

// Positive when b lies further in the direction of growing values, in both orientations: in a
// horizontal view, a at y 150 and b at y 100 give 50.
int VopaEditor::valuePixelDistance (double a, double b)
{
    // Pixels are bounded by the saturating conversion, so the difference fits in an int.
    return isVerticalOrientation() ? editorGetX (b) - editorGetX (a) : editorGetY (a) - editorGetY (b);
}

int VopaEditor::domainExtent()
{
    return isVerticalOrientation() ? getHeight() : getWidth();
}

int VopaEditor::valueExtent()
{
    return isVerticalOrientation() ? getWidth() : getHeight();
}

juce::Point<int> VopaEditor::screenPoint (int domainPix, int valuePix)
{
    return isVerticalOrientation() ? juce::Point<int> (valuePix, domainPix) : juce::Point<int> (domainPix, valuePix);
}

juce::Rectangle<int> VopaEditor::screenRect (int domainPix, int valuePix, int domainSize, int valueSize)
{
    return isVerticalOrientation() ? juce::Rectangle<int> (valuePix, domainPix, valueSize, domainSize)
                                   : juce::Rectangle<int> (domainPix, valuePix, domainSize, valueSize);
}

// The corners may come in either order. Sizes are plain differences, so 10 and 30 give 20, and
// equal pixels give an empty side.
juce::Rectangle<int> VopaEditor::screenRectBetween (int domainA, int domainB, int valueA, int valueB)
{
    // Pixels are bounded by the saturating conversion, so the differences fit in an int.
    const int d0 = juce::jmin (domainA, domainB), v0 = juce::jmin (valueA, valueB);
    return screenRect (d0, v0, juce::jmax (domainA, domainB) - d0, juce::jmax (valueA, valueB) - v0);
}

// Swaps without changing signs; valueDistance handles the upward direction of values.
juce::Point<int> VopaEditor::axisDelta (int dx, int dy)
{
    return isVerticalOrientation() ? juce::Point<int> (dy, dx) : juce::Point<int> (dx, dy);
}

// Swapping has no offset, so the point conversion also suits movements and reverses axisDelta.
juce::Point<int> VopaEditor::screenDelta (int domainDelta, int valueDelta)
{
    return screenPoint (domainDelta, valueDelta);
}

void VopaEditor::drawLineAcrossDomain (juce::Graphics& g, int valuePix)
{
    if (isVerticalOrientation())
        ClippedPainting::drawVerticalLine (g, valuePix, 0.0f, (float) getHeight());
    else
        ClippedPainting::drawHorizontalLine (g, valuePix, 0.0f, (float) getWidth());
}

void VopaEditor::drawLineAlongDomain (juce::Graphics& g, int valuePix, int fromDomainPix, int toDomainPix)
{
    if (isVerticalOrientation())
        ClippedPainting::drawVerticalLine (g, valuePix, (float) fromDomainPix, (float) toDomainPix);
    else
        ClippedPainting::drawHorizontalLine (g, valuePix, (float) fromDomainPix, (float) toDomainPix);
}

void VopaEditor::drawLineAlongValue (juce::Graphics& g, int domainPix, int fromValuePix, int toValuePix)
{
    if (isVerticalOrientation())
        ClippedPainting::drawHorizontalLine (g, domainPix, (float) fromValuePix, (float) toValuePix);
    else
        ClippedPainting::drawVerticalLine (g, domainPix, (float) fromValuePix, (float) toValuePix);
}

// Rotation comes before translation, so the box's top left corner lands on (x, y). The text reads
// downwards, and the box reaches left from x by its height.
void VopaEditor::drawTurnedText (juce::Graphics& g, const juce::String& text, const juce::Font& textFont,
                                 juce::Colour colour, float width, float height, float x, float y)
{
    // A layout narrower than the text would wrap it; the width only places the box.
    const float layoutWidth = juce::jmax (width, textFont.getStringWidthFloat (text) + 1.0f);
    const auto layout = getTextLayout (text, textFont, colour, layoutWidth);
    // A quarter turn in single precision, as the rulers turn their texts.
    ClippedPainting::drawTextLayout (g, layout, { 0.0f, 0.0f, layoutWidth, height },
                                     juce::AffineTransform::rotation (1.5707964f).translated (x, y));
}

juce::Colour VopaEditor::getGridLineColour()
{
    auto* innermost = getInnermostEditor();
    const auto background = innermost->getDrawnBackgroundColour();
    return background.contrasting (0.2f);
}

// Superposed views share one area, so the foremost draws the grid for them all.
bool VopaEditor::drawsGrids()
{
    return ! isLayoutSuperposedLike() || container->getForemost() == container->getIndexOfView (this);
}

// A pixel is the offset plus the scale times the distance from the origin. In a horizontal view
// 200 high, with viewMin 0 and viewRange 50, value 10 lands at 200 - 4 * 10 = 160.
VopaEditor::AxisPixels VopaEditor::getAxisPixels()
{
    AxisPixels pixels;
    const double w = getWidth(), h = getHeight();
    const double domainRange = container->getDomainRange();
    pixels.domainOrigin = container->getDomainMin();
    pixels.valueOrigin = viewMin;
    if (isVerticalOrientation())
    {
        pixels.domainScale = h / PixelConversion::usableRange (domainRange);
        pixels.valueScale = w / PixelConversion::usableRange (viewRange);
    }
    else
    {
        // Tested on the raw range, before usableRange can replace a zero.
        pixels.zeroDomain = domainRange == 0.0;
        pixels.domainScale = w / PixelConversion::usableRange (domainRange);
        pixels.valueOffset = h;
        pixels.valueScale = -(h / PixelConversion::usableRange (viewRange));
    }
    return pixels;
}
