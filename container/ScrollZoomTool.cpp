/*
 * Turns drags into scrolling or zooming of the domain, passed on through listener. mouseDown picks
 * the mode: a plain press scrolls, while a Command press or a further touch sets zooming.
 * mouseDrag works in increments, comparing the distance from the drag start with lastDistance, and
 * while zooming it lets fixAxis settle the direction once. mouseUp clears this state, so the next
 * gesture starts from zero.
 */
#include "container/ScrollZoomTool.h"

#include "chrome/HostModifiers.h"
#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

#include <algorithm>
#include <cmath>

ScrollZoomTool::ScrollZoomTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "scrollzoom") {}

EditorTool* createScrollZoomTool (VopaContainer* c, EditorToolListener* l) { return new ScrollZoomTool (c, l); }

ScrollZoomTool::InputSource ScrollZoomTool::sourceOf (const juce::MouseEvent& e)
{
    return { e.source.isTouch(), e.source.getIndex() };
}

void ScrollZoomTool::write (juce::Array<int>& list, int index, int value)
{
    if (index < 0)
        return;
    // setUnchecked needs an existing slot, so the gap is filled with zeros: writing 40 at index 2
    // of an empty list gives 0, 0, 40.
    while (list.size() <= index)
        list.add (0);
    list.setUnchecked (index, value);
}

void ScrollZoomTool::mouseDown (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    front (*view);
    // Every press on a view starts in scroll mode; the branches below switch zooming on again for
    // Command or a further touch.
    zooming = false;

    const auto source = sourceOf (e);
    if (! source.isTouch)
    {
        if (commandHeld (e))
        {
            zooming = true;
            listener->setZooming (true, false);
            // Taken once at the press, so that a whole drag across the axis zooms about the same
            // spot.
            zoomAnchor = alongDomain (e.x, e.y);
        }
        else
        {
            showCursor (e, juce::MouseCursor::DraggingHandCursor, container->getVopaListener());
        }
    }
    else
    {
        write (touchDownX, source.index, e.x);
        write (touchDownY, source.index, e.y);
        // A further touch while one is down makes the gesture a zoom.
        if (touchCount++ >= 1)
        {
            // The test reads the count before adding this touch: the first touch sees 0 and
            // scrolls, the second sees 1 and zooms.
            zooming = true;
            listener->setZooming (true, false);
        }
    }
    result = 1;
}

void ScrollZoomTool::scroll (VopaEditor& view, int distance, int factor)
{
    const int previous = lastDistance;
    // Only the size of the step counts here. The direction comes from comparing distance with
    // previous, which is why the old value is saved before lastDistance is overwritten.
    const double step = std::abs ((double) HostModifiers::dragSteps (previous, distance, factor));
    lastDistance = distance;

    const bool vertical = container->isVertical();
    auto domainAt = [&view, vertical] (double pixel)
    { return vertical ? view.editorGetInvY (pixel) : view.editorGetInvX (pixel); };
    // Subtracting the value at pixel 0 leaves a length in domain units, independent of where the
    // view is scrolled to.
    double width = domainAt (step) - domainAt (0);

    double start;
    if (distance > previous)
    {
        // The hand moves towards larger pixels: earlier domain values come into view, down to the
        // content's start when it lies before 0, and never later than the view already starts.
        const double visibleMin = container->getVisibleMin();
        // With a content start of 0 and a width of 2, a view starting at 5 moves to 3, and one
        // starting at 1 stops at 0. With a content start of -4, the latter moves on to -1.
        start = std::max (visibleMin - width, std::min ({ 0.0, container->getHMin(), visibleMin }));
    }
    else
    {
        // The step is cut so that the visible end stops at the range's end: from 95 with a width
        // of 10 and a range end of 100, only 5 remain.
        if (container->getVisibleMax() + width > container->getRangeMax())
            width = container->getRangeMax() - container->getVisibleMax();
        start = container->getVisibleMin() + width;
    }
    listener->scrollBarMoved (start);
}

bool ScrollZoomTool::fixAxis (int dx, int dy)
{
    // Equal distances, such as 0 and 0 at the start, give no direction yet. Until one is fixed,
    // acrossAxis stays false and the drag counts as running along the axis.
    if (axisFixed || dx == dy)
        return false;
    // In a horizontal container, dx 3 and dy -8 give a drag across the axis. Distances of equal
    // size but opposite sign count as along it.
    acrossAxis = container->isVertical() ? std::abs (dx) > std::abs (dy) : std::abs (dy) > std::abs (dx);
    axisFixed = true;
    return true;
}

void ScrollZoomTool::mouseDrag (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;

    const bool vertical = container->isVertical();
    const int dx = e.getDistanceFromDragStartX(), dy = e.getDistanceFromDragStartY();
    const auto source = sourceOf (e);

    if (! zooming)
    {
        scroll (*view, vertical ? dy : dx, shiftHeld (e) ? 10 : 1);
    }
    else if (! source.isTouch)
    {
        // True on a single event per gesture, so the cursor is changed once and not on every step.
        if (fixAxis (dx, dy))
        {
            // Across a horizontal container or along a vertical one, the drag runs up and down.
            const bool upDown = vertical != acrossAxis;
            showCursor (e, upDown ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::LeftRightResizeCursor,
                        container->getVopaListener());
        }
        const int f = shiftHeld (e) ? 10 : 1;
        if (acrossAxis)
        {
            // Up in a horizontal container (left in a vertical one) zooms in.
            const int d = vertical ? dx : dy;
            // The two distances are passed in the opposite order to the branch along the axis,
            // which reverses the sense of the movement.
            const int steps = HostModifiers::dragSteps (d, lastDistance, f);
            lastDistance = d;
            listener->incrementXZoomFixedPoint (steps, zoomAnchor);
        }
        else
        {
            const int d = vertical ? dy : dx;
            const int steps = HostModifiers::dragSteps (lastDistance, d, f);
            lastDistance = d;
            listener->incrementXZoom (steps);
        }
    }
    else
    {
        const int i = source.index;
        // Shift is not consulted for touches; a third touch brings the factor of 10 instead.
        const int f = touchCount > 2 ? 10 : 1;
        write (touchDistanceX, i, dx);
        write (touchDistanceY, i, dy);
        // Any of the touches can fix the axis, not just the newest one.
        fixAxis (read (touchDistanceX, i), read (touchDistanceY, i));

        // Only the newest touch acts; the others only keep their distances.
        if (i == touchCount - 1)
        {
            if (acrossAxis)
            {
                const int d = vertical ? read (touchDistanceX, i) : read (touchDistanceY, i);
                const int steps = HostModifiers::dragSteps (d, lastDistance, f);
                lastDistance = d;
                // The zoom is held about this touch's own press position, as zoomAnchor is set
                // only for a Command press. An index not yet written reads as 0, since juce::Array
                // returns a default value outside its range.
                listener->incrementXZoomFixedPoint (steps, vertical ? read (touchDownY, i) : read (touchDownX, i));
            }
            else
            {
                // Several touches moving along the domain axis scroll, unlike a Command drag in
                // that direction, which zooms.
                scroll (*view, vertical ? read (touchDistanceY, i) : read (touchDistanceX, i), f);
            }
        }
    }

    if (auto* host = container->getVopaListener())
        host->outputRange();
    result = 1;
}

void ScrollZoomTool::mouseUp (const juce::MouseEvent& e)
{
    // The container's zoom state ends with the gesture that started it.
    if (zooming)
        listener->setZooming (false, false);

    // Cleared only after the check above, which needs zooming to know whether the zoom state must
    // be ended. No view is looked up first, so the reset happens wherever the release lands.
    zooming = acrossAxis = axisFixed = false;
    // The next drag measures from its own start, so a leftover lastDistance would make its first
    // step jump.
    lastDistance = zoomAnchor = touchCount = 0;
    touchDownX.clearQuick();
    touchDownY.clearQuick();
    touchDistanceX.clearQuick();
    touchDistanceY.clearQuick();

    container->refresh();
    showCursor (e, juce::MouseCursor::NormalCursor, container->getVopaListener());
    result = 1;
}

void ScrollZoomTool::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto source = sourceOf (e);
    // A plain mouse double click is ignored and leaves result as it was.
    if (! (source.isTouch || commandHeld (e)))
        return;
    result = 0;
    listener->setDefaultZoom (altHeld (e));
    if (auto* host = container->getVopaListener())
        host->outputRange();
    result = 1;
}
