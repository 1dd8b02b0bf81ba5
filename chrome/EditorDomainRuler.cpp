/*
 * Draws a time ruler into a cached image and turns drags on it into scrolling or zooming of the
 * owner's domain. Times and positions are converted through one pixel scale, taken live from the
 * owner's domain and the component's length. The work runs in a fixed order: initRuler chooses the
 * labelled step and takes snapshots of the owner's state, initOffscreen paints the picture with
 * that step, and paint merely copies it. Whatever changes the step must therefore run both, in
 * that order. Drags write new bounds to the owner, and containerChanged rebuilds the picture when
 * the owner's state differs from the snapshots.
 */
#include "chrome/EditorDomainRuler.h"

#include "chrome/HostModifiers.h"
#include "chrome/UnboundDrag.h"
#include "framework/EditorDomainRulerOwner.h"
#include "framework/PixelConversion.h"
#include "framework/VopaEditorListener.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float quarterTurn = juce::MathConstants<float>::halfPi;

// Far more labels than any ruler shows; only a degenerate domain (a step below the precision of
// its values, a non-finite end) can reach it.
constexpr int extraLabelBudget = 64;

// The snapshots in initRuler are floats, so a time that is finite as a double may still overflow
// there: 1e39 becomes infinite and is refused.
bool isFiniteFloat (double value)
{
    return std::isfinite ((float) value);
}
} // namespace

EditorDomainRuler* createEditorDomainRuler (EditorDomainRulerOwner* owner)
{
    return new EditorDomainRuler (owner);
}

EditorDomainRuler::EditorDomainRuler (EditorDomainRulerOwner* ownerToUse)
    : owner (ownerToUse)
{
    // The owner is questioned right here and must already be able to answer. While the component
    // has no size, initRuler takes its fallback branch and the step is 1.
    lastOnTop = owner->isDomainRulerOnTop();
    setOpaque (false);
    initRuler();
}

//==============================================================================
void EditorDomainRuler::setDomainRulerForegroundColor (juce::Colour colour)
{
    foregroundColour = colour;
    foregroundColourSet = true;
    initOffscreen();
    repaintUnlessSuppressed();
}

void EditorDomainRuler::setDomainRulerBackgroundColor (juce::Colour colour)
{
    backgroundColour = colour;
    backgroundColourSet = true;
    initOffscreen();
    repaintUnlessSuppressed();
}

void EditorDomainRuler::setDomainRulerTimeUnit (VopaTypes::time_unit_type unit)
{
    // The step depends on the unit, so it is chosen anew before the picture is painted; the other
    // setters leave the step alone.
    timeUnit = unit;
    initRuler();
    initOffscreen();
    repaintUnlessSuppressed();
}

void EditorDomainRuler::setDomainRulerDashesVisible (bool visible)
{
    dashesVisible = visible;
    initOffscreen();
    repaintUnlessSuppressed();
}

void EditorDomainRuler::setTimeUnitVisible (bool visible)
{
    timeUnitVisible = visible;
    initOffscreen();
    repaintUnlessSuppressed();
}

void EditorDomainRuler::setShowJustBounds (bool justBounds)
{
    showJustBounds = justBounds;
    initOffscreen();
    repaintUnlessSuppressed();
}

//==============================================================================
void EditorDomainRuler::containerChanged()
{
    // The snapshots are single precision: compare them widened, exactly, so that any change of the
    // owner's state that shows at that precision rebuilds the picture.
    if ((double) lastRangeMax != owner->getRangeMax()
        || (double) lastZoom != owner->getZoom()
        || (double) lastTransposition != owner->getTransposition()
        || owner->isDomainRulerOnTop() != lastOnTop)
    {
        // Also renews the snapshots compared above; without that, the same difference would be
        // found again at the next notification.
        initRuler();
        initOffscreen();
    }

    repaintUnlessSuppressed();
}

void EditorDomainRuler::containerNoRepaint (bool shouldNotRepaint)
{
    // Holds back the repaint calls, not the rebuilding of the picture. Clearing the flag does not
    // repaint by itself.
    noRepaint = shouldNotRepaint;
}

void EditorDomainRuler::resized()
{
    initRuler();
    initOffscreen();
}

void EditorDomainRuler::paint (juce::Graphics& g)
{
    // There is no valid image until the component has had a width and a height above 0.
    if (offscreen.isValid())
        g.drawImageAt (offscreen, 0, 0);
}

//==============================================================================
int EditorDomainRuler::getLength() const
{
    return isVertical() ? getHeight() : getWidth();
}

int EditorDomainRuler::getThickness() const
{
    return isVertical() ? getWidth() : getHeight();
}

bool EditorDomainRuler::isVertical() const
{
    return owner->isVertical();
}

double EditorDomainRuler::getPixelScale()
{
    return (double) getLength() / PixelConversion::usableRange (owner->getDomainRange());
}

int EditorDomainRuler::rulerGetX (double value)
{
    // Half a pixel is added before the conversion: at 0.5 pixels per millisecond and a domain
    // starting at 100, the time 301 gives 100.5 + 0.5 = 101.
    return PixelConversion::toPixel ((value - owner->getDomainMin()) * getPixelScale() + 0.5);
}

double EditorDomainRuler::rulerGetInvX (float pixel)
{
    // A ruler of length 0 has a scale of 0: the result is then NaN, which initRuler expects.
    return (double) pixel / getPixelScale() + owner->getDomainMin();
}

// Finds a multiple of factor steps near the visible start by truncating toward zero: from 1250,
// with a step of 100 and a factor of 2, it yields 6 * 200 = 1200. For negative times the result
// lies after the visible start instead, -250 giving -200; drawRuler starts one step earlier, here
// at -300.
double EditorDomainRuler::getFirstVisibleTimeStep (int factor)
{
    const double v = rulerGetInvX (0.0f);
    if (v == 0.0)
        return 0.0;

    const double step = factor * timeStep;
    const double quotient = v / step;

    // Truncation to 32 bits as long as it fits; far out on the domain it would overflow.
    if (std::abs (quotient) < 2147483647.0)
        return (double) (int) quotient * step;
    return std::trunc (quotient) * step;
}

int EditorDomainRuler::getRulerTextWidth (const juce::String& text)
{
    // Measures with labelFont, whose height drawRuler sets, so the font has to be sized before
    // labels are measured. Text wraps at 256 pixels, and the fraction of the width is cut off.
    juce::AttributedString attributed;
    attributed.append (text, labelFont);
    juce::TextLayout layout;
    layout.createLayout (attributed, 256.0f, 512.0f);
    return (int) layout.getWidth();
}

juce::TextLayout EditorDomainRuler::getRulerTextLayout (const juce::String& text, const juce::Font& font,
                                                        juce::Colour colour, float maxWidth)
{
    // The colour is stored in the layout itself, so it applies whatever colour the graphics
    // context holds.
    juce::AttributedString attributed;
    attributed.append (text, font, colour);
    juce::TextLayout layout;
    layout.createLayout (attributed, maxWidth);
    return layout;
}

//==============================================================================
void EditorDomainRuler::initRuler()
{
    // With a length of 0 both ends are NaN and the comparison below is false, which leads to the
    // fallback branch.
    const double start = rulerGetInvX (0.0f);
    const double end = rulerGetInvX ((float) getLength());

    lastOnTop = owner->isDomainRulerOnTop();

    if (end > start && isFiniteFloat (start) && isFiniteFloat (end))
    {
        lastRangeMax = (float) owner->getRangeMax();
        lastZoom = (float) owner->getZoom();
        lastTransposition = (float) owner->getTransposition();
        timeStep = VopaUtilities::findBestTimeStepWithUnit (end - start, timeUnit);
        // Written as a negation so that NaN is caught as well: the step is a divisor in
        // getFirstVisibleTimeStep and the increment of the label loop, and must be above 0.
        if (! (timeStep > 0.0))
            timeStep = 1.0;
    }
    else
    {
        // Neutral snapshots: an owner whose state differs from them causes a rebuild at the next
        // containerChanged.
        lastRangeMax = 0.0f;
        lastZoom = 1.0f;
        lastTransposition = 0.0f;
        timeStep = 1.0;
    }
}

void EditorDomainRuler::initOffscreen()
{
    const int w = getWidth(), h = getHeight();
    // Without an area there is nothing to paint on; a picture from an earlier size stays in place.
    if (w <= 0 || h <= 0)
        return;

    if (! offscreen.isValid() || offscreen.getWidth() != w || offscreen.getHeight() != h)
        offscreen = juce::Image (juce::Image::ARGB, w, h, true);

    // The image is reused while the size stays the same, so old labels would show through a
    // translucent background if it were not cleared.
    offscreen.clear (offscreen.getBounds(), juce::Colours::transparentWhite);
    juce::Graphics g (offscreen);
    paintRuler (g);
}

juce::Colour EditorDomainRuler::getRulerForeground()
{
    if (foregroundColourSet)
        return foregroundColour;

    // Taken from the owner's colour even when the ruler has a background of its own.
    const auto ownerBackground = owner->getBackgroundColor();
    // White contrasted by half would give a mid grey, so it is paired with black directly.
    if (ownerBackground == juce::Colours::white)
        return juce::Colours::black;
    return ownerBackground.contrasting (0.5f);
}

void EditorDomainRuler::paintRuler (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto background = backgroundColourSet ? backgroundColour : owner->getBackgroundColor();
    g.fillAll (background);

    // The separator lies on the side that faces the views.
    g.setColour (background.contrasting (0.1f));
    // For a vertical ruler, on top means that the separator is at the left, at x = 1; otherwise it
    // is at the right edge.
    const bool onTop = owner->isDomainRulerOnTop();
    if (isVertical())
        g.drawVerticalLine (onTop ? 1 : w - 1, 0.0f, (float) h);
    else
        g.drawHorizontalLine (onTop ? h - 1 : 0, 0.0f, (float) w);

    if (showJustBounds)
        drawRulerBounds (g);
    else
        drawRuler (g);

    // Has to follow the scale: on a horizontal ruler the unit is written in the foreground colour
    // that drawRuler or drawRulerBounds has left in g.
    if (timeUnitVisible)
        drawTimeUnit (g);
}

int EditorDomainRuler::labelDigits (double from, double to, double stepMs) const
{
    // Counted in the unit the labels are written in (minutes need them only past a 64-bit count of
    // milliseconds, where they are written as a number).
    const double unit = timeUnit == VopaTypes::time_unit_min ? 60000.0 : (timeUnit == VopaTypes::time_unit_sec ? 1000.0 : 1.0);
    // With seconds as the unit, labels 500 ms apart between 0 and 10000 ms are judged as 0 to 10
    // in steps of 0.5.
    return VopaUtilities::significantDigitsForStep (from / unit, to / unit, stepMs / unit);
}

// Sizes the font first, because label widths depend on it, then works out from the expected label
// width how many steps lie between labels. The loop at the end draws each label together with the
// ticks up to the next one.
void EditorDomainRuler::drawRuler (juce::Graphics& g)
{
    const bool vertical = isVertical();
    const bool onTop = owner->isDomainRulerOnTop();
    const int length = getLength();
    const int t = getThickness();
    const auto foreground = getRulerForeground();

    const double end = rulerGetInvX ((float) length);
    const double start = rulerGetInvX (0.0f);
    // Labels deep in a long domain carry the digits that tell one tick from the next.
    const int significant = labelDigits (start, end, timeStep);
    const auto endText = VopaUtilities::getFormattedTimeString (end, timeUnit, -1, significant);

    // Visible dashes take 4 pixels from the font: a ruler 20 thick gets a height of 16. The height
    // stays in labelFont and so affects later measurements too.
    labelFont.setHeight ((float) (dashesVisible ? t - 4 : t));
    int endWidth = getRulerTextWidth (endText);
    // Labels written as plain numbers with many digits or an exponent need not be widest at the end
    // ("2e+33" after "1.98e+33"): the one a step before counts too.
    const bool plainNumbers = significant > 6
                              || (timeUnit == VopaTypes::time_unit_min && std::max (std::abs (start), std::abs (end)) >= 9.2e18);
    if (plainNumbers)
        endWidth = std::max (endWidth, getRulerTextWidth (VopaUtilities::getFormattedTimeString (end - timeStep, timeUnit, -1,
                                                                                              significant)));

    // The distance in whole pixels between two neighbouring steps. Ticks between labels are placed
    // by adding multiples of it, while each label is placed from its own time, so rounding errors
    // do not build up past the next label.
    const int stepPx = rulerGetX (start + timeStep) - rulerGetX (start);

    // A step is split into 10, or into 5 when the ticks would stand less than 4 pixels apart: 30
    // pixels would give 3, so they are split into 5 parts of 6. Minutes use 6 or 3 parts, which
    // puts the ticks of a one-minute step on multiples of ten seconds.
    int minorCount = 10;
    double minorPx = stepPx / 10.0;
    if (timeUnit == VopaTypes::time_unit_min)
    {
        minorCount = 6;
        minorPx = stepPx / 6.0;
        if (minorPx < 4.0)
        {
            minorCount = 3;
            minorPx = stepPx / 3.0;
        }
    }
    else if (minorPx < 4.0)
    {
        minorCount = 5;
        minorPx = stepPx / 5.0;
    }

    // Labels as wide as the step would overlap: keep every 2nd, 4th or 6th.
    int every = 1;
    // A label 50 wide on steps of 30 pixels exceeds 28 but not 58, so every 2nd step is labelled.
    // On steps of 10 it exceeds 8, 18 and 38 and ends at 6, the largest spacing used.
    if (endWidth > stepPx - 2)
    {
        every = 2;
        if (endWidth > 2 * stepPx - 2)
        {
            every = 4;
            if (endWidth > 4 * stepPx - 2)
                every = 6;
        }
    }

    const double first = getFirstVisibleTimeStep (every);
    g.setColour (foreground);
    g.setFont (labelFont);
    const int fontHeight = (int) labelFont.getHeight();

    // Thin rulers get a fixed 3 or 4 pixels, thicker ones a fifth of the thickness: 25 gives 5.
    const int minorDepthTop = t < 15 ? 3 : t / 5;
    const int minorDepthBottom = t < 20 ? 4 : t / 5;

    // A tick is a line across the ruler at a position along it, between two depths.
    auto tick = [&g, vertical] (int position, int from, int to)
    {
        if (vertical)
            g.drawHorizontalLine (position, (float) from, (float) to);
        else
            g.drawVerticalLine (position, (float) from, (float) to);
    };

    const double increment = every * timeStep;
    const int labelBudget = length + extraLabelBudget;
    int labelsDrawn = 0;

    // Starts one step before the first multiple so that the stretch at the visible start gets
    // ticks too. The budget counts passes, whether or not their text is drawn.
    for (double v = first - timeStep; v < end && labelsDrawn < labelBudget; ++labelsDrawn)
    {
        const int x = rulerGetX (v);
        const auto text = VopaUtilities::getFormattedTimeString (v, timeUnit, -1, significant);
        const int w = getRulerTextWidth (text);

        if (! vertical)
        {
            // A label that would begin at or before the left edge is left out instead of being
            // cut; its ticks are still drawn.
            if (x - w / 2 > 0)
                g.drawSingleLineText (text, x - w / 2, onTop ? t - t / 3 : t - 2);
        }
        else
        {
            // The rotation must be gone before the ticks, which are drawn in the ruler's own
            // coordinates; the saved state is restored at the end of this block.
            const juce::Graphics::ScopedSaveState saved (g);
            if (onTop)
            {
                auto layout = getRulerTextLayout (text, labelFont, foreground, (float) w);
                // A quarter turn takes (x, y) to (-y, x), so the translation sets the right side
                // of the turned line and its upper end. With a thickness of 20 and visible dashes,
                // the line of 16 pixels reaches from x = 21 back to x = 5, while the ticks begin
                // at the left.
                g.addTransform (juce::AffineTransform::rotation (quarterTurn)
                                    .translated ((float) (t + 1), (float) (x - w / 2)));
                layout.draw (g, { 0.0f, 0.0f, (float) w, (float) fontHeight });
            }
            else
            {
                auto layout = getRulerTextLayout (text, labelFont, foreground, (float) (w + 2));
                // Here the turned line spans x = 0 to fontHeight, and the ticks stand at the
                // right.
                g.addTransform (juce::AffineTransform::rotation (quarterTurn)
                                    .translated ((float) fontHeight, (float) (x - (w + 2) / 2)));
                layout.draw (g, { 0.0f, 0.0f, (float) (w + 2), (float) fontHeight });
            }
        }

        if (dashesVisible)
        {
            // The ticks grow from the separator's side. On a horizontal ruler on top with a
            // thickness of 24, the label's tick covers 17 to 23, a major one 18 to 23 and a minor
            // one 20 to 23.
            int labelFrom, labelTo, majorFrom, majorTo, minorFrom, minorTo;
            if (! vertical && onTop)
            {
                labelFrom = t + 1 - (t - t / 3) / 2;   labelTo = t - 1;
                majorFrom = t - t / 4;                 majorTo = t - 1;
                minorFrom = t - minorDepthTop;         minorTo = t - 1;
            }
            else if (! vertical)
            {
                labelFrom = 1; labelTo = t / 3;
                majorFrom = 1; majorTo = t / 4;
                minorFrom = 1; minorTo = minorDepthBottom;
            }
            else if (onTop)
            {
                labelFrom = 2; labelTo = t / 3 - 1;
                majorFrom = 2; majorTo = t / 4;
                minorFrom = 2; minorTo = minorDepthTop;
            }
            else
            {
                labelFrom = t - t / 3;         labelTo = t - 1;
                majorFrom = t - t / 4;         majorTo = t - 1;
                minorFrom = t - minorDepthTop; minorTo = t - 1;
            }

            tick (x, labelFrom, labelTo);
            // Steps without a label still get their major tick: with every at 2 and steps of 30
            // pixels, these stand at x and x + 30.
            for (int j = 0; j < every; ++j)
            {
                const int major = x + j * stepPx;
                tick (major, majorFrom, majorTo);
                // Starts at 1, since 0 is the major tick itself. Each position is rounded from the
                // exact spacing: at 4.4 pixels the first two ticks lie 4 and 9 pixels after the
                // major one.
                for (int i = 1; i < minorCount; ++i)
                    tick ((int) (major + i * minorPx + 0.5), minorFrom, minorTo);
            }
        }

        // Far from zero the increment can vanish in rounding: 1e17 + 1 is again 1e17. Leaving here
        // avoids drawing the same label until the budget is spent.
        const double next = v + increment;
        if (! (next > v))
            break;
        v = next;
    }
}

void EditorDomainRuler::drawRulerBounds (juce::Graphics& g)
{
    const int t = getThickness();
    const int size = t > 15 ? 15 : t;

    g.setColour (getRulerForeground());
    const auto font = g.getCurrentFont().withHeight ((float) size);
    g.setFont (font);

    const double min = owner->getDomainMin(), max = owner->getDomainMax();
    // The distance between the bounds serves as the step, so the texts carry the digits that tell
    // the two ends apart.
    const int significant = labelDigits (min, max, max - min);
    const auto minText = VopaUtilities::getFormattedTimeString (min, timeUnit, -1, significant);
    const auto maxText = VopaUtilities::getFormattedTimeString (max, timeUnit, -1, significant);
    const int maxWidth = font.getStringWidth (maxText);

    if (isVertical())
    {
        // Turned a quarter, the texts read downward from the two ends of the ruler.
        const juce::Graphics::ScopedSaveState saved (g);
        // With no translation, (x, y) lands at (-y, x): the baseline y = 1 falls just outside the
        // left edge, the letters rise from it into the ruler, and x runs downward.
        g.addTransform (juce::AffineTransform::rotation (quarterTurn));
        g.drawSingleLineText (minText, 2, 1);
        g.drawSingleLineText (maxText, getLength() - 2 - maxWidth, 1);
    }
    else
    {
        const int h = getHeight();
        // Half the spare height stays below the text, plus a margin of 2: a height of 20 with a
        // font of 15 gives 15.5, cut to 15.
        const int baseline = (int) (h - 2 - (h - size) / 2.0);
        g.drawSingleLineText (minText, 1, baseline);
        g.drawSingleLineText (maxText, getWidth() - 2 - maxWidth, baseline);
    }
}

void EditorDomainRuler::drawTimeUnit (juce::Graphics& g)
{
    if (timeUnit == VopaTypes::time_unit_none)
        return;

    // A unit that is neither none, minutes nor seconds is written as milliseconds.
    const juce::String text = timeUnit == VopaTypes::time_unit_min   ? "min"
                              : timeUnit == VopaTypes::time_unit_sec ? "sec"
                                                                     : "ms";
    const int w = getRulerTextWidth (text);
    g.setFont (unitFont);
    const int unitHeight = (int) unitFont.getHeight();
    const bool onTop = owner->isDomainRulerOnTop();

    if (! isVertical())
    {
        // The number is a baseline: 6 puts the unit at the top, the height less 2 at the bottom,
        // in both cases opposite the separator.
        g.drawSingleLineText (text, 0, onTop ? 6 : getHeight() - 2);
        return;
    }

    const juce::Graphics::ScopedSaveState saved (g);
    auto layout = getRulerTextLayout (text, unitFont, getRulerForeground(), (float) w);
    if (onTop)
    {
        // Against the outer edge, as the horizontal ruler's unit sits against its top: pushed out
        // by half the font's height it would lie mostly beyond the ruler.
        g.addTransform (juce::AffineTransform::rotation (quarterTurn).translated ((float) getWidth(), 2.0f));
        layout.draw (g, { 0.0f, 0.0f, (float) (w + 2), (float) (unitHeight + 2) });
    }
    else
    {
        // Turned text extends to the left of its translation, so this places the unit at the left
        // edge, opposite the separator.
        g.addTransform (juce::AffineTransform::rotation (quarterTurn)
                            .translated ((float) (unitHeight - 1), 2.0f));
        layout.draw (g, { 0.0f, 0.0f, (float) w, (float) unitHeight });
    }
}

//==============================================================================
void EditorDomainRuler::repaintUnlessSuppressed()
{
    if (! noRepaint)
        repaint();
}

VopaEditorListener* EditorDomainRuler::getListener()
{
    return owner->getVopaListener();
}

void EditorDomainRuler::mouseDown (const juce::MouseEvent& e)
{
    // The press point is kept as the fixed point for zooming. The last drag distances are not
    // cleared here; they start at 0 and mouseUp returns them to 0.
    dragModeChosen = false;
    mouseDownX = e.x;
    mouseDownY = e.y;
    UnboundDrag::begin (getListener());
}

void EditorDomainRuler::mouseDrag (const juce::MouseEvent& e)
{
    // Movement across the ruler zooms, movement along it scrolls. The event gives distances since
    // the press, so the previous ones are passed along to obtain the steps made since the last
    // event.
    const bool vertical = isVertical();
    const int dx = e.getDistanceFromDragStartX();
    const int dy = e.getDistanceFromDragStartY();
    // The factor 1 keeps the modifier keys out of the choice of mode; k is applied to the amount
    // later.
    const int ax = std::abs (HostModifiers::dragSteps (dx, lastDragDistanceX, 1));
    const int ay = std::abs (HostModifiers::dragSteps (dy, lastDragDistanceY, 1));
    const int across = vertical ? ax : ay;
    const int along = vertical ? ay : ax;
    const int k = HostModifiers::dragStepFactor (e.mods);

    if (! dragModeChosen)
    {
        // The first movement decides, and a tie goes to zooming.
        zooming = across >= along;
        if (zooming)
            owner->setZooming (true, false);
        dragModeChosen = true;
    }
    else if (zooming && along >= 6 && along > across)
    {
        // A change of mode takes a single event with at least 6 steps the other way, and more than
        // in the current direction: 7 along and 3 across end the zoom, 5 along do not.
        zooming = false;
        owner->setZooming (false, false);
    }
    else if (! zooming && across >= 6 && across > along)
    {
        zooming = true;
        owner->setZooming (true, false);
    }

    const bool onTop = owner->isDomainRulerOnTop();

    if (zooming)
    {
        // Moving toward the separator's edge always zooms in.
        int delta;
        if (! vertical)
        {
            delta = HostModifiers::dragSteps (dy, lastDragDistanceY, k);
            if (onTop)
                delta = -delta;
        }
        else
        {
            delta = HostModifiers::dragSteps (dx, lastDragDistanceX, k);
            if (! onTop)
                delta = -delta;
        }
        owner->incrementXZoomFixedPoint (delta, vertical ? mouseDownY : mouseDownX);
    }
    else if (getPixelScale() > 0.0)
    {
        const int a = vertical ? HostModifiers::dragSteps (dy, lastDragDistanceY, k)
                               : HostModifiers::dragSteps (dx, lastDragDistanceX, k);
        // Both ends are turned into pixels, shifted by a and turned back into times: at 0.5 pixels
        // per millisecond, 10 steps shift them by 20 ms. The limits below reapply width, so they
        // move the view without zooming it.
        const double p = getPixelScale();
        const double dMin = owner->getDomainMin();
        const double dMax = owner->getDomainMax();
        const int xMin = rulerGetX (dMin);
        const int xMax = rulerGetX (dMax);
        double newMin = owner->getDomainMin() + (float) ((double) xMin + a) / p;
        double newMax = owner->getDomainMin() + (float) ((double) xMax + a) / p;
        const double width = newMax - newMin;
        const double hMin = owner->getHMin();
        const double rMax = owner->getRangeMax();

        if (owner->getZoom() >= 1.0)
        {
            // Zoomed in: the visible part stops at the content's ends.
            if (newMin < hMin && a < 0)
            {
                // A view that already begins before the content keeps its start; otherwise it
                // stops at the content. With hMin at 0 and dMin at 30, a shift of -50 ends at 0
                // instead of -20.
                newMin = dMin <= hMin ? dMin : hMin;
                newMax = newMin + width;
            }
            else if (newMin >= hMin && a > 0 && newMax > rMax)
            {
                // The same at the far end: a view already reaching past the range keeps its end.
                newMax = rMax > dMax ? rMax : dMax;
                newMin = newMax - width;
            }
        }
        else
        {
            // Zoomed out: the content's ends stay in view.
            if (a <= 0 && newMax < rMax)
            {
                // With a range ending at 1000, a shift that would bring the view's end to 990 is
                // held at 1000.
                newMax = rMax;
                newMin = newMax - width;
            }
            else if (a > 0 && newMin > hMin)
            {
                newMin = hMin;
                newMax = newMin + width;
            }
        }

        // A view already held at a limit comes out with an unchanged bound, and the owner is then
        // spared the update.
        if (newMin != dMin && newMax != dMax)
        {
            owner->setDomainBounds (newMin, newMax);
            repaintUnlessSuppressed();
            owner->containerRefresh (-1, true, true);
            owner->refresh();
        }
    }

    // Stored for both axes whatever the mode: after a change of mode, the other axis would
    // otherwise deliver its whole distance in one jump.
    lastDragDistanceX = dx;
    lastDragDistanceY = dy;

    if (auto* listener = getListener())
        listener->outputRange();
}

void EditorDomainRuler::mouseUp (const juce::MouseEvent&)
{
    // Event distances restart at 0 with the next press, so these must as well.
    lastDragDistanceX = 0;
    lastDragDistanceY = 0;
    zooming = false;
    dragModeChosen = false;
    owner->setZooming (false, false);
    mouseDownX = 0;
    mouseDownY = 0;
    owner->refresh();

    UnboundDrag::end (*this, getListener());

    owner->refresh();
}

void EditorDomainRuler::mouseDoubleClick (const juce::MouseEvent& e)
{
    owner->setDefaultZoom (HostModifiers::anyHeld (e.mods, HostModifiers::alt));
    if (auto* listener = getListener())
        listener->outputRange();
}
