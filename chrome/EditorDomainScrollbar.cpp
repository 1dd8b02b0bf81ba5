/*
 * Shows the visible part of a container's domain as a thumb that can be dragged, and turns drags
 * with Command held into zooming. Range values (limits, start and size) are kept apart from pixel
 * values (thumb area, thumb start and size), and updateThumbPosition derives the thumb's pixels
 * from the range. placeThumb clips and stores a range and reports whether it changed;
 * setCurrentRange builds on it and notifies the listeners only after a change, which ends the
 * round trip between bar and container. User moves go through setCurrentRange, while quiet
 * synchronisation uses placeThumb alone.
 */
#include "chrome/EditorDomainScrollbar.h"

#include "chrome/HostModifiers.h"
#include "framework/EditorToolListener.h"
#include "framework/PixelConversion.h"
#include "framework/ScrollZoomListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditorListener.h"

namespace
{
// Limits without asserting on crossed bounds; NaN falls to the lower bound.
double limited (double value, double lower, double upper)
{
    if (! (value > lower))
        return lower;
    // With crossed bounds the lower one wins: 5 limited to between 3 and 1 gives 3.
    return value < upper ? value : std::max (lower, upper);
}
} // namespace

EditorDomainScrollbar::EditorDomainScrollbar (VopaContainer* containerToUse, EditorToolListener* zoomTargetToUse,
                                              ScrollZoomListener* firstListener, bool isVertical)
    : container (containerToUse), zoomTarget (zoomTargetToUse), vertical (isVertical)
{
    listeners.add (firstListener);
    scrollbarColour = container->getBackgroundColor();
    // The limits have to be set first, since placeThumb clips against them.
    rangeMin = getContainerRangeMin();
    rangeMax = container->getRangeMax();
    setOpaque (false);
    // JUCE now repaints on mouse presses, so mouseDown can set mouseIsDown without a repaint of
    // its own.
    setRepaintsOnMouseActivity (true);
    placeThumb (getContainerRangeMin(), container->getRangeMax());
}

double EditorDomainScrollbar::getContainerRangeMin()
{
    const double hMin = container->getHMin();
    // Zero belongs to the range even when the content starts later: an hMin of 20 gives 0, one of
    // -50 gives -50.
    return hMin < 0.0 ? hMin : 0.0;
}

double EditorDomainScrollbar::getContainerVisibleRange()
{
    return container->getVisibleMax() - container->getVisibleMin();
}

//==============================================================================
void EditorDomainScrollbar::setRangeLimits (double newMin, double newMax)
{
    if (newMin != rangeMin || newMax != rangeMax)
    {
        rangeMin = newMin;
        rangeMax = newMax;
        placeThumb (rangeStart, rangeSize);
        // placeThumb skips this when start and size come through the new limits unchanged, yet the
        // thumb's pixels depend on the limits too.
        updateThumbPosition();
    }
}

bool EditorDomainScrollbar::placeThumb (double start, double size)
{
    // The size is clipped first because the start may go no further than rangeMax - newSize:
    // within 0 to 1000, a size of 300 turns a start of 900 into 700. Differences too small for a
    // float count as no change.
    const double newSize = (float) limited ((float) size, 0.0, rangeMax - rangeMin);
    const double newStart = (float) limited ((float) start, rangeMin, rangeMax - newSize);

    if ((float) newSize == (float) rangeSize && (float) newStart == (float) rangeStart)
        return false;

    rangeSize = newSize;
    rangeStart = newStart;
    updateThumbPosition();
    return true;
}

void EditorDomainScrollbar::setCurrentRange (double start, double size)
{
    if (! placeThumb (start, size))
        return;

    // The container answers by re-synchronising this bar, which then finds nothing to change.
    const auto toNotify = listeners;
    // Runs over a copy, so that a listener may add or remove listeners while it is being told.
    for (auto* listener : toNotify)
        listener->scrollBarMoved (rangeStart);
}

void EditorDomainScrollbar::setCurrentRangeStart (double start)
{
    setCurrentRange (start, rangeSize);
}

void EditorDomainScrollbar::setSingleStepSize (double step)
{
    singleStepSize = step;
}

void EditorDomainScrollbar::moveScrollbarInSteps (int steps)
{
    // Negative counts move back, and placeThumb clips whatever passes a limit.
    setCurrentRange (rangeStart + steps * singleStepSize, rangeSize);
}

void EditorDomainScrollbar::moveScrollbarInPages (int pages)
{
    setCurrentRange (rangeStart + pages * rangeSize, rangeSize);
}

void EditorDomainScrollbar::updateCurrentRange()
{
    // Goes through setCurrentRange, so the listeners hear of a change.
    setCurrentRange (container->getVisibleMin(), std::min (container->getRange(), getContainerVisibleRange()));
}

void EditorDomainScrollbar::update()
{
    rangeMax = container->getRangeMax();
    rangeMin = getContainerRangeMin();
    updateCurrentRange();

    // New limits around an unchanged visible range still move and resize the thumb.
    updateThumbPosition();
}

void EditorDomainScrollbar::updateToListeners (bool visibleRange)
{
    // Neither setRangeLimits nor placeThumb notifies the listeners, so this synchronises the bar
    // quietly. Without visibleRange the thumb covers the whole range.
    setRangeLimits (getContainerRangeMin(), container->getRangeMax());

    if (visibleRange)
        placeThumb (container->getVisibleMin(), getContainerVisibleRange());
    else
        placeThumb (getContainerRangeMin(), std::abs (container->getRangeMax() - getContainerRangeMin()));
}

void EditorDomainScrollbar::addListener (ScrollZoomListener* listener)
{
    listeners.add (listener);
}

void EditorDomainScrollbar::removeListener (ScrollZoomListener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

void EditorDomainScrollbar::clearListeners()
{
    listeners.clear();
}

int EditorDomainScrollbar::getMinimumThumbSize() const
{
    // Twice the thickness: a bar 12 thick has a minimum of 24.
    return 2 * std::min (getWidth(), getHeight());
}

void EditorDomainScrollbar::setOrientation (bool shouldBeVertical)
{
    if (shouldBeVertical != vertical)
    {
        vertical = shouldBeVertical;
        updateThumbPosition();
    }
}

juce::Colour EditorDomainScrollbar::getScrollbarColor()
{
    return useContainerColour ? container->getBackgroundColor() : scrollbarColour;
}

void EditorDomainScrollbar::setScrollbarColor (bool useContainerBackground, juce::Colour colour)
{
    useContainerColour = useContainerBackground;
    scrollbarColour = colour;
    colourSet = true;
}

//==============================================================================
void EditorDomainScrollbar::updateThumbPosition()
{
    // With an area of 400 pixels, limits of 0 and 1000, a visible size of 250 and a start of 500,
    // the thumb is 100 long and starts at 300 * 500 / 750 = 200. An empty range gives a thumb that
    // fills the area.
    const double total = rangeMax - rangeMin;

    int newSize = total > 0.0 ? PixelConversion::toPixel (thumbAreaSize * rangeSize / total) : thumbAreaSize;
    // A thumb raised to the minimum stays at least one pixel shorter than the area, so it can
    // still travel. The clamp that follows turns the -1 of an empty area into 0.
    if (newSize < getMinimumThumbSize())
        newSize = std::min (getMinimumThumbSize(), thumbAreaSize - 1);
    newSize = std::max (0, std::min (newSize, thumbAreaSize));

    // Stays at the start of the area when the whole range is visible; the test below also keeps
    // the divisor above 0.
    int newStart = thumbAreaStart;
    if (total > rangeSize)
        newStart += PixelConversion::toPixel ((thumbAreaSize - newSize) * (rangeStart - rangeMin) / (total - rangeSize));

    if (newStart == thumbStart && newSize == thumbSize)
        return;

    // The strip to repaint covers both the old and the new thumb, so it is worked out before the
    // fields are overwritten. For thumbs between 100 and 220 it starts at 96 and is 132 long.
    const int lo = std::min (thumbStart, newStart);
    const int hi = std::max (thumbStart + thumbSize, newStart + newSize);
    const int from = lo < 4 ? 0 : lo - 4;
    const int length = hi - lo + 12;
    if (vertical)
        repaint (0, from, getWidth(), length);
    else
        repaint (from, 0, length, getHeight());

    thumbStart = newStart;
    thumbSize = newSize;
}

void EditorDomainScrollbar::resized()
{
    const int length = vertical ? getHeight() : getWidth();

    // A bar 12 thick needs 2 * 12 + 32 = 56 pixels of length. A shorter one gets an empty thumb
    // area, for which paint draws nothing.
    if (length >= 2 * std::min (getWidth(), getHeight()) + 32)
    {
        thumbAreaStart = 0;
        thumbAreaSize = length;
    }
    else
    {
        thumbAreaStart = length / 2;
        thumbAreaSize = 0;
    }

    updateThumbPosition();
}

void EditorDomainScrollbar::paint (juce::Graphics& g)
{
    if (thumbAreaSize <= 0)
        return;

    // With a length of 0, drawEditorScrollbar stops after the background.
    const int thumbLength = thumbAreaSize > getMinimumThumbSize() ? thumbSize : 0;

    if (vertical)
        drawEditorScrollbar (g, *this, 0, thumbAreaStart, getWidth(), thumbAreaSize, true, thumbStart,
                             thumbLength, mouseIsDown);
    else
        drawEditorScrollbar (g, *this, thumbAreaStart, 0, thumbAreaSize, getHeight(), false, thumbStart,
                             thumbLength, mouseIsDown);
}

void EditorDomainScrollbar::drawEditorScrollbar (juce::Graphics& g, EditorDomainScrollbar& bar, int x, int y,
                                                 int width, int height, bool isScrollbarVertical,
                                                 int thumbStartPosition, int thumbLength, bool isMouseDown)
{
    const auto base = bar.getScrollbarColor();
    const auto thumbColour = bar.findColour (juce::ScrollBar::thumbColourId);

    g.setColour (base.withAlpha (0.55f));
    g.fillAll();

    g.setColour (thumbColour.withAlpha (isMouseDown ? 0.4f : 0.15f));

    if (thumbLength <= 0)
        return;

    // The groove takes about the middle 30 percent of the thickness: at 20 pixels it starts at 7
    // and is 6 wide.
    const float w = (float) width, h = (float) height;
    if (isScrollbarVertical)
        g.fillRect (x + (int) (0.35f * w + 0.5f), y, (int) (0.3f * w + 0.5f), height);
    else
        g.fillRect (x, y + (int) (0.35f * h + 0.5f), width, (int) (0.3f * h + 0.5f));

    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbLength)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbLength, height);
    g.setColour (thumbColour.withAlpha (isMouseDown ? 0.95f : 0.7f));
    g.fillRect (thumb);
    g.setColour (juce::Colours::black.withAlpha (isMouseDown ? 0.7f : 0.5f));
    g.drawRect (thumb, 1);

    if (thumbLength <= 16)
        return;

    const int centre = thumbStartPosition + thumbLength / 2;
    // Three grip marks 4 pixels apart, each a dark line with a light one a pixel before it.
    for (const int offset : { 4, 0, -4 })
    {
        const float c = (float) (centre + offset);
        if (isScrollbarVertical)
        {
            g.setColour (juce::Colours::black.withAlpha (0.15f));
            g.drawLine ((float) x + 0.2f * w, c, 0.8f * w, c);
            g.setColour (juce::Colours::white.withAlpha (0.15f));
            g.drawLine (0.2f * w, c - 1.0f, 0.8f * w, c - 1.0f);
        }
        else
        {
            g.setColour (juce::Colours::black.withAlpha (0.15f));
            g.drawLine (c, 0.2f * h, c, 0.8f * h);
            g.setColour (juce::Colours::white.withAlpha (0.15f));
            g.drawLine (c - 1.0f, 0.2f * h, c - 1.0f, 0.8f * h);
        }
    }
}

//==============================================================================
int EditorDomainScrollbar::getPositionAlong (const juce::MouseEvent& e) const
{
    return vertical ? e.y : e.x;
}

void EditorDomainScrollbar::reportRange()
{
    if (auto* listener = container->getVopaListener())
        listener->outputRange();
}

void EditorDomainScrollbar::mouseDown (const juce::MouseEvent& e)
{
    zoomDragging = false;
    draggingThumb = false;
    mouseIsDown = true;
    mouseDownPosition = getPositionAlong (e);

    if (HostModifiers::anyHeld (e.mods, HostModifiers::command))
    {
        zoomDragging = true;
        zoomTarget->setZooming (true, HostModifiers::anyHeld (e.mods, HostModifiers::alt));
    }
    else
    {
        // A press beside the thumb drags it too: the bar never pages.
        dragStartRange = rangeStart;
        // A thumb without room to travel is not dragged; mouseDrag then returns without reporting
        // a range.
        draggingThumb = thumbAreaSize > getMinimumThumbSize() && thumbAreaSize > thumbSize;
    }
}

void EditorDomainScrollbar::mouseDrag (const juce::MouseEvent& e)
{
    const int k = HostModifiers::dragStepFactor (e.mods);

    if (zoomDragging)
    {
        const int dx = e.getDistanceFromDragStartX();
        const int dy = e.getDistanceFromDragStartY();

        // Decided once per press, by the first movement that is not exactly diagonal.
        if (dx != dy && ! zoomDirectionChosen)
        {
            // Until a direction is chosen, the branch for zooming along the bar runs. As dx equals
            // dy up to then, the distance it stores is valid for either axis.
            zoomAcross = vertical ? std::abs (dx) > std::abs (dy) : std::abs (dy) > std::abs (dx);
            zoomDirectionChosen = true;
        }

        const auto toNotify = listeners;
        if (zoomAcross)
        {
            // Zooming across the bar passes the pressed position as the point to hold fixed.
            const int d = vertical ? dx : dy;
            for (auto* listener : toNotify)
                listener->incrementXZoomFixedPoint (HostModifiers::dragSteps (d, lastZoomDistance, k), mouseDownPosition);
            lastZoomDistance = d;
        }
        else
        {
            // The two distances are passed in the opposite order to the branch above.
            const int d = vertical ? dy : dx;
            for (auto* listener : toNotify)
                listener->incrementXZoom (HostModifiers::dragSteps (lastZoomDistance, d, k));
            lastZoomDistance = d;
            // The zoom may have changed the visible range, so the thumb is brought into line at
            // once.
            updateCurrentRange();
        }
    }
    else if (draggingThumb)
    {
        // Pixels become range units by the ratio of the hidden range to the thumb's travel: 750
        // over 300 makes 10 pixels worth 25. Counting from the start of the range at the press
        // keeps rounding from adding up over the drag.
        const int travel = thumbAreaSize - thumbSize;
        if (travel > 0)
            setCurrentRange (dragStartRange
                                 + (getPositionAlong (e) - mouseDownPosition) * (rangeMax - rangeMin - rangeSize) / travel,
                             rangeSize);
    }
    else
    {
        return;
    }

    reportRange();
}

void EditorDomainScrollbar::mouseUp (const juce::MouseEvent&)
{
    zoomDragging = false;
    // Sent after a plain thumb drag as well.
    zoomTarget->setZooming (false, false);
    lastZoomDistance = 0;
    draggingThumb = false;
    zoomAcross = false;
    zoomDirectionChosen = false;
    mouseDownPosition = 0;
    mouseIsDown = false;
    repaint();
}

void EditorDomainScrollbar::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! HostModifiers::anyHeld (e.mods, HostModifiers::command))
        return;

    const auto toNotify = listeners;
    for (auto* listener : toNotify)
        listener->setDefaultZoom (HostModifiers::anyHeld (e.mods, HostModifiers::alt));

    // Has to come before updateContainer, after which this bar may be gone.
    updateCurrentRange();

    // A container left without views deletes this bar inside updateContainer: touch nothing of it after.
    auto* owner = container;
    owner->updateContainer (false, false);
    if (auto* listener = owner->getVopaListener())
        listener->outputRange();
}

void EditorDomainScrollbar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Ten steps per unit of wheel travel, but at least one whole step either way: 0.25 gives 2.5
    // and 0.05 gives 1. A positive delta moves toward the start of the range; a delta of 0 moves
    // nothing, though the range is still reported.
    double steps = 10.0 * wheel.deltaY;
    if (steps < 0.0)
        steps = std::min (steps, -1.0);
    else if (steps > 0.0)
        steps = std::max (steps, 1.0);

    setCurrentRange (rangeStart - steps * singleStepSize, rangeSize);
    reportRange();
}
