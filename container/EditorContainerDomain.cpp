// The shared domain axis: the content range the views span, the visible part of it and the zoom.
// The zoom is the content's length over the visible length: 1 shows the whole content.
#include "container/EditorContainer.h"

#include "framework/VopaUtilities.h"
#include "framework/ZoomLimits.h"

#include <cmath>

double EditorContainer::getRangeMin()
{
    return hMin < 0.0 ? hMin : 0.0;
}

double EditorContainer::getRange()
{
    return hMin < 0.0 ? rangeMax - hMin : rangeMax;
}

double EditorContainer::getVisibleMin()
{
    auto* first = views[0];
    if (first == nullptr)
        return 0.0;
    if (getWidth() > 0 && getHeight() > 0 && first->getWidth() > 0 && first->getHeight() > 0)
        return isVertical() ? first->editorGetInvY (0.0) : first->editorGetInvX (0.0);
    return domainMin;
}

double EditorContainer::getVisibleMax()
{
    auto* first = views[0];
    if (first == nullptr)
        return 0.0;
    if (getWidth() > 0 && getHeight() > 0 && first->getWidth() > 0 && first->getHeight() > 0)
        return isVertical() ? first->editorGetInvY ((double) getHeight()) : first->editorGetInvX ((double) getWidth());
    return domainMax;
}

double EditorContainer::getVisibleRange()
{
    return getVisibleMax() - getVisibleMin();
}

juce::Colour EditorContainer::getDomainScrollbarColor()
{
    return domainScrollbar != nullptr ? domainScrollbar->getScrollbarColor() : getBackgroundColor();
}

//==================================================================================================
// Changes.

void EditorContainer::finishDomainChange (int steps)
{
    if ((steps & tailReport) != 0 && listener != nullptr)
        listener->domainChanged (domainMin, domainMax);
    if ((steps & tailScrollbar) != 0)
        refreshDomainScrollbar();
    if ((steps & tailHighlight) != 0)
        initHighlightOffscreen();
    if ((steps & tailCursor) != 0 && cursorVisible)
        initCursorOffscreen();
    if ((steps & tailRefresh) != 0)
        containerRefresh (-1, true, false);
    if ((steps & tailRepaint) != 0)
        refresh();
}

void EditorContainer::refreshDomainScrollbar()
{
    if (domainScrollbar != nullptr && domainScrollbarVisible)
        domainScrollbar->update();
}

double EditorContainer::getZoomCeiling() const
{
    // Both zoom rules divide a content length by the zoom: keep the smaller quotient above the limit.
    return ZoomLimits::zoomCeiling (rangeMax, hMin, domainMin, domainMax);
}

double EditorContainer::limitZoom (double newZoom) const
{
    return std::min (std::max (ZoomLimits::zoomFloor, newZoom), getZoomCeiling());
}

void EditorContainer::zoomToDomain()
{
    // A zero-width domain gives an infinite quotient, which the ceiling bounds.
    zoom = std::min (getRange() / domainRange, getZoomCeiling());
}

void EditorContainer::placeDomain (double min, double max)
{
    domainMin = min;
    domainMax = max;
    domainRange = std::abs (max - min);
}

void EditorContainer::setDomain (double min, double max)
{
    placeDomain (min, max);
    finishDomainChange (tailReport);
}

void EditorContainer::setDomainMin (double min)
{
    if (min == domainMin)
        return;
    // The width stays, and the domain never starts so late that it ends past the content.
    domainMin = std::min (rangeMax - domainRange, min);
    domainMax = domainMin + domainRange;
    transposition = -domainMin;
    finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailRefresh);
}

void EditorContainer::setDomainMax (double max)
{
    if (max == domainMax)
        return;
    placeDomain (domainMin, max);
    zoomToDomain();
    finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailRefresh);
}

void EditorContainer::setDomainBounds (double min, double max)
{
    // The views map time at single precision: bounds beyond it would blank them and map the pointer
    // to infinite times.
    if ((min == domainMin && max == domainMax) || ! VopaUtilities::isFiniteAsFloat (min)
        || ! VopaUtilities::isFiniteAsFloat (max))
        return;
    placeDomain (min, max);
    transposition = -min;
    zoomToDomain();
    finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailCursor | tailRefresh);
}

void EditorContainer::setDomainCenter (double center, double width)
{
    // The visible domain is what every view maps over its own length along the domain axis, whatever
    // the orientation and whatever room the chrome takes: the container's width would measure the
    // value axis of a vertical container and the range ruler beside a horizontal one.
    const bool hasViews = views[0] != nullptr;
    if (center == -1.0 && hasViews)
        center = domainMin + (domainMax - domainMin) / 2.0;
    if (width == -1.0 && hasViews)
        width = domainRange;
    // A container or view without width measures no width either.
    if (width <= 0.0)
        width = 1.0;
    // As with bounds given apart, a domain that single precision cannot tell from a point changes
    // nothing: far from zero, or narrower than a float's step there, its ends would meet.
    const double min = center - width / 2.0, max = center + width / 2.0;
    if (! (VopaUtilities::toSingle (min) < VopaUtilities::toSingle (max)))
        return;
    setDomainBounds (min, max);
}

void EditorContainer::scrollBarMoved (double start)
{
    if (transposition == -start || views.isEmpty())
        return;
    transposition = -start;
    if (start == domainMin && start + domainRange == domainMax)
        return;
    placeDomain (start, start + domainRange);
    finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailCursor | tailRefresh | tailRepaint);
}

void EditorContainer::incrementXZoom (int steps)
{
    zoom = limitZoom (zoom + steps * zoom / 500.0);
    const double candidate = domainMin + rangeMax / zoom;
    if (! std::isnan (domainMin) && candidate == domainMax)
        return;
    placeDomain (domainMin, candidate);
    finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailCursor | tailRefresh | tailRepaint);
}

void EditorContainer::incrementXZoomFixedPoint (int steps, int pixel)
{
    auto* first = views[0];
    if (first == nullptr)
        return;

    auto domainAtPixel = [this, first, pixel]
    { return isVertical() ? first->editorGetInvY ((double) pixel) : first->editorGetInvX ((double) pixel); };

    const double before = domainAtPixel();
    zoom = limitZoom (zoom + steps * zoom / 500.0);

    const double half = ((rangeMax - hMin) / zoom - domainRange) / 2.0;
    placeDomain (domainMin - half, domainMax + half);
    finishDomainChange (tailReport);

    const double shift = domainAtPixel() - before;
    placeDomain (domainMin - shift, domainMax - shift);
    finishDomainChange (tailReport);

    transposition = -domainMin;
    finishDomainChange (tailScrollbar | tailHighlight | tailCursor | tailRefresh | tailRepaint);

    if (! zoomingValueAxis)
        return;
    auto* front = views[getForemost()];
    if (front == nullptr || ! front->hasValueAxis() || front->getViewAutoBounds() != VopaTypes::autobounds_off)
        return;
    double min = 0.0, max = 1.0;
    front->getViewBounds (&min, &max);
    if (min - shift != min && max + shift != max)
    {
        front->setViewBounds (min - shift, max + shift);
        containerRefresh (-1, true, true);
        refresh();
    }
}

void EditorContainer::setZoom (double newZoom)
{
    if (newZoom == zoom)
        return;
    // The domain is left as it is.
    zoom = limitZoom (newZoom);
    finishDomainChange (tailHighlight | tailCursor | tailRefresh);
}

void EditorContainer::setDefaultZoom (bool alt)
{
    if (zoom != 1.0 || domainMin != hMin || domainMax != rangeMax)
    {
        zoom = 1.0;
        transposition = -hMin;
        placeDomain (hMin, rangeMax);
        finishDomainChange (tailReport | tailScrollbar | tailHighlight | tailCursor | tailRefresh | tailRepaint);
    }

    if (! alt)
        return;
    auto* front = views[getForemost()];
    if (front != nullptr && front->hasValueAxis() && front->getViewAutoBounds() == VopaTypes::autobounds_off)
        front->setViewBoundsToContent();
}

void EditorContainer::setZooming (bool isZooming, bool valueAxis)
{
    zooming = isZooming;
    zoomingValueAxis = valueAxis;
    finishDomainChange (tailRefresh | tailRepaint);
}

void EditorContainer::ZoomChanged (double)
{
    finishDomainChange (tailRefresh);
}
