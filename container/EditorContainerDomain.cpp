// The shared domain axis: the content range the views span, the visible part of it, the zoom, the
// cursor and the region selection.
#include "container/EditorContainer.h"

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

void EditorContainer::initCursorOffscreen()
{
    // The cursor is drawn straight over the views; no offscreen picture of it is kept.
}

void EditorContainer::initHighlightOffscreen()
{
    // The views draw their highlights themselves; no offscreen picture is kept.
}

void EditorContainer::getRegionSelectionBounds (double* start, double* end)
{
    *start = regionStart;
    *end = regionEnd;
}

//==================================================================================================
// Moving and scaling the domain, the cursor and the region come with the tools; until then the
// operations leave everything as it is.

void EditorContainer::setDomainBounds (double, double) {}
void EditorContainer::setZoom (double) {}
void EditorContainer::setZooming (bool, bool) {}
void EditorContainer::setDefaultZoom (bool) {}
void EditorContainer::scrollBarMoved (double) {}
void EditorContainer::ZoomChanged (double) {}
void EditorContainer::incrementXZoom (int) {}
void EditorContainer::incrementXZoomFixedPoint (int, int) {}
void EditorContainer::moveCursor (double) {}
void EditorContainer::moveCursor (double, double) {}
void EditorContainer::setCursorSelected (bool) {}
bool EditorContainer::isMouseOnCursor (int, int, juce::Component*) { return false; }
void EditorContainer::setCursorVisible (int) {}
void EditorContainer::startRegionSelection (double, bool) {}
void EditorContainer::setRegionSelection (double, double) {}
void EditorContainer::endSelectionRegion() {}
void EditorContainer::deselectRegion() {}
bool EditorContainer::doRegionSelection (juce::Component*) { return false; }
