/*
 * Keeps one markers view and its ruler in step with the record, the index-chooser listener and the
 * zoom state. A press travels from the edit tool through the view to selectionByIndexChanged and
 * on to the listener; the answer comes back when paint polls it. Zoom, transposition and the
 * domain fields describe one visible stretch, with transposition kept at minus domainMin, and the
 * operations that change them end in refreshSequence. That redraws the children and leads to
 * another paint, hence another poll.
 */
#include "container/IndexChooserMarkersContainer.h"

#include "chrome/EditorDomainRuler.h"
#include "container/EditorTool.h"
#include "editors/events/IndexChooserMarkersEditor.h"
#include "framework/IndexChooserListener.h"
#include "framework/ZoomLimits.h"

#include <cmath>

namespace
{
constexpr int rulerSize = 10;

bool isSide (VopaTypes::position_type p)
{
    return p == VopaTypes::position_left || p == VopaTypes::position_right;
}
} // namespace

IndexChooserMarkersContainer* createIndexChooserMarkersContainer (void* object, void* client,
                                                                  _vopaGuiInterfaceBufferChooserMarkers* record,
                                                                  VopaContainer* outerContainer,
                                                                  VopaEditorListener* listener,
                                                                  IndexChooserListener* indexChooserListener)
{
    return new IndexChooserMarkersContainer (object, client, record, outerContainer, listener, indexChooserListener);
}

// chooserPosition is initialised by listenerPosition(), which reads indexChooserListener, so that
// member must stay declared ahead of it.
IndexChooserMarkersContainer::IndexChooserMarkersContainer (void* o, void* c, _vopaGuiInterfaceBufferChooserMarkers* record,
                                                            VopaContainer* outer, VopaEditorListener* listener,
                                                            IndexChooserListener* chooserListener)
    : outerContainer (outer), object (o), client (c), chooserInterface (record), indexChooserListener (chooserListener),
      chooserPosition (listenerPosition())
{
    rangeMax = readLength();
    markerCount = readMarkerCount();
    // With domainMin at 0 and zoom at 1, the first view spans the whole length.
    domainMax = domainRange = rangeMax;

    // The view registers its container's current tool as its mouse listener while it is made.
    editTool.reset (createEditTool (this, this));
    markersEditor.reset (createIndexChooserMarkersEditor (object, client, record, this, listener));
    markersEditor->setShape ("solid");
    markersEditor->addSelectionListener (this);

    domainRuler.reset (createEditorDomainRuler (this));
    domainRuler->setDomainRulerTimeUnit (VopaTypes::time_unit_sec);

    // Must follow the making of the view, because setCurrentIndex passes the index straight to it.
    setCurrentIndex (listenerCurrentIndex());
    addAndMakeVisible (*markersEditor);
    addAndMakeVisible (*domainRuler);
}

// The order matters: the view drops this listener while both still exist, the children leave the
// component before they are deleted, and the tool goes last because the view has had it as its
// mouse listener.
IndexChooserMarkersContainer::~IndexChooserMarkersContainer()
{
    markersEditor->removeSelectionListener (this);
    removeChildComponent (markersEditor.get());
    removeChildComponent (domainRuler.get());
    domainRuler.reset();
    markersEditor.reset();
    editTool.reset();
}

//==================================================================================================
// The record and the listener. The record is read under its lock like any view's.

int IndexChooserMarkersContainer::readMarkerCount()
{
    // The count is taken into a local so that the lock is released before returning. Each paint
    // passes through here, so the lock is held only for this one call.
    auto& header = chooserInterface->header;
    header.lock (object, client, 0);
    const int count = chooserInterface->getSize (object, client);
    header.unlock (object, client);
    return count;
}

// An infinite or NaN length also becomes 1, because rangeMax serves as the first domain's end and
// feeds the zoom calculations.
double IndexChooserMarkersContainer::readLength()
{
    auto& header = chooserInterface->header;
    header.lock (object, client, 0);
    const double length = chooserInterface->getLength (object, client, -1, -1);
    header.unlock (object, client);
    // An empty object, or one whose markers all lie at 0, still spans a domain.
    return length > 0.0 && std::isfinite (length) ? length : 1.0;
}

// Without a listener the answer is -1, the same value currentIndex starts with, so paint then sees
// no change.
int IndexChooserMarkersContainer::listenerCurrentIndex()
{
    return indexChooserListener != nullptr ? indexChooserListener->getCurrentIndex() : -1;
}

VopaTypes::position_type IndexChooserMarkersContainer::listenerPosition()
{
    return indexChooserListener != nullptr ? indexChooserListener->getIndexChooserPosition() : VopaTypes::position_bottom;
}

// Storing the index along with showing it keeps the next paint from taking it for a change.
void IndexChooserMarkersContainer::setCurrentIndex (int index)
{
    currentIndex = index;
    markersEditor->setSelection ({ index }, false);
}

// A positive count with an empty list is reported as index 0. currentIndex is left alone here: it
// follows at a later paint, once the listener answers with a new index.
void IndexChooserMarkersContainer::selectionByIndexChanged (int count, juce::Array<int> indexes)
{
    if (count > 0 && indexChooserListener != nullptr)
        indexChooserListener->indexChosen (indexes.isEmpty() ? 0 : indexes.getFirst());
}

//==================================================================================================
// Layout and change polling.

void IndexChooserMarkersContainer::paint (juce::Graphics&)
{
    const int count = readMarkerCount();
    if (count != markerCount)
    {
        // The domain stays where it is; only its end is measured again.
        rangeMax = readLength();
        // Stored before the children are told, so the same change isn't handled again at the next
        // paint.
        markerCount = count;
        setCurrentIndex (listenerCurrentIndex());
        domainRuler->containerChanged();
        markersEditor->objectChanged (VopaTypes::change_replace);
    }
    // Asked afresh even when the count is unchanged, since the listener's index can change on its
    // own.
    const int current = listenerCurrentIndex();
    if (current != currentIndex)
        setCurrentIndex (current);
}

void IndexChooserMarkersContainer::resized()
{
    // Read again at each layout, and isVertical() uses this stored value, so a new position takes
    // effect with the next resize.
    chooserPosition = listenerPosition();
    const int w = getWidth(), h = getHeight();
    // Clamped at 0, so a component smaller than the ruler gives the view an empty area and not a
    // negative one.
    const int rest = juce::jmax (0, w - rulerSize), restHigh = juce::jmax (0, h - rulerSize);
    auto place = [this] (juce::Rectangle<int> ruler, juce::Rectangle<int> view)
    {
        domainRuler->setBounds (ruler);
        markersEditor->setBounds (view);
    };

    // A vertical outer container overrides the chooser position: the ruler always stands at the
    // left edge.
    if (outerContainer != nullptr && outerContainer->isVertical())
    {
        place ({ 0, 0, rulerSize, h }, { rulerSize, 0, rest, h });
        return;
    }
    switch (chooserPosition)
    {
        case VopaTypes::position_top:    place ({ 0, 0, w, rulerSize }, { 0, rulerSize, w, restHigh }); break;
        // At 300 by 50 pixels the view gets the upper 40 rows and the ruler starts at y 40.
        case VopaTypes::position_bottom: place ({ 0, h - rulerSize, w, rulerSize }, { 0, 0, w, restHigh }); break;
        case VopaTypes::position_left:   place ({ 0, 0, rulerSize, h }, { rulerSize, 0, rest, h }); break;
        case VopaTypes::position_right:  place ({ w - rulerSize, 0, rulerSize, h }, { 0, 0, rest, h }); break;
        // Any other position leaves the bounds as they were.
        default: break;
    }
}

//==================================================================================================
// What the outer container decides.

bool IndexChooserMarkersContainer::isVertical()
{
    const bool outerVertical = outerContainer != nullptr && outerContainer->isVertical();
    // Acts as an exclusive or: a side position turns the outer orientation round. Left within a
    // horizontal container gives true, top within the same container gives false.
    return outerVertical != isSide (chooserPosition);
}

juce::Colour IndexChooserMarkersContainer::getBackgroundColor()
{
    return outerContainer != nullptr ? outerContainer->getBackgroundColor() : juce::Colours::white;
}

VopaEditorListener* IndexChooserMarkersContainer::getVopaListener()
{
    // Null without an outer container; EditorTool's report and hideCursor test for that.
    return outerContainer != nullptr ? outerContainer->getVopaListener() : nullptr;
}

juce::MouseListener* IndexChooserMarkersContainer::getCurrentToolListener()
{
    return editTool.get();
}

bool IndexChooserMarkersContainer::isRangeRulerVisible()
{
    return outerContainer != nullptr && outerContainer->isRangeRulerVisible();
}

int IndexChooserMarkersContainer::getRangeRulerSize()
{
    return outerContainer != nullptr ? outerContainer->getRangeRulerSize() : 0;
}

// The outer container is updated first, so the redraw here already works with its new state. The
// flags concern only the outer container.
void IndexChooserMarkersContainer::updateContainer (bool relayout, bool keepDomain)
{
    if (outerContainer != nullptr)
        outerContainer->updateContainer (relayout, keepDomain);
    refreshSequence();
}

void IndexChooserMarkersContainer::containerRefresh (int view, bool dirty, bool rulers)
{
    if (outerContainer != nullptr)
        outerContainer->containerRefresh (view, dirty, rulers);
    refreshSequence();
}

void IndexChooserMarkersContainer::refresh()
{
    repaint();
}

void IndexChooserMarkersContainer::refreshSequence()
{
    markersEditor->parentChainRefresh (true);
    static_cast<EditorContainerListener*> (domainRuler.get())->containerChanged();
    repaint();
}

//==================================================================================================
// Domain and zoom.

double IndexChooserMarkersContainer::timeAt (double pixel)
{
    // The view does the mapping, so the result depends on its current size, zoom and
    // transposition.
    return isVertical() ? markersEditor->editorGetInvY (pixel) : markersEditor->editorGetInvX (pixel);
}

int IndexChooserMarkersContainer::getExtent()
{
    return isVertical() ? getHeight() : getWidth();
}

double IndexChooserMarkersContainer::limitZoom (double newZoom)
{
    const double ceiling = ZoomLimits::zoomCeiling (rangeMax, 0.0, domainMin, domainMax);
    // A NaN fails the comparison and so yields the ceiling, as does any zoom at or above it.
    return newZoom < ceiling ? juce::jmax (ZoomLimits::zoomFloor, newZoom) : ceiling;
}

double IndexChooserMarkersContainer::getVisibleMin()
{
    // Before the first layout there are no pixels to map, so the stored bound is the answer.
    if (getWidth() > 0 && getHeight() > 0 && markersEditor->getWidth() > 0 && markersEditor->getHeight() > 0)
        return timeAt (0.0);
    return domainMin;
}

double IndexChooserMarkersContainer::getVisibleMax()
{
    if (getWidth() > 0 && getHeight() > 0 && markersEditor->getWidth() > 0 && markersEditor->getHeight() > 0)
        return timeAt ((double) getExtent());
    return domainMax;
}

void IndexChooserMarkersContainer::setZoom (double newZoom)
{
    // Compares the request before limiting, so one beyond the limits still redraws even when the
    // stored zoom ends up the same.
    if (newZoom == zoom)
        return;
    zoom = limitZoom (newZoom);
    refreshSequence();
}

void IndexChooserMarkersContainer::incrementXZoom (int delta)
{
    // The step grows with the zoom: at zoom 2 a delta of 50 adds 50 * 2 / 500 = 0.2, giving 2.2.
    zoom = limitZoom (zoom + delta * zoom / 500.0);
    refreshSequence();
}

void IndexChooserMarkersContainer::incrementXZoomFixedPoint (int delta, int pixel)
{
    // Has to be read before the zoom changes, as it is the time that should stay under the pixel.
    const double before = timeAt (pixel);
    zoom = limitZoom (zoom + delta * zoom / 500.0);
    const double end = timeAt (getExtent());
    const double after = timeAt (pixel);
    // If the pixel showed 4 before and shows 3 after zooming in, the difference is -1 and
    // domainMin rises by 1, bringing 4 back under the pixel.
    domainMin -= after - before;
    transposition = -domainMin;
    domainMax = end;
    domainRange = std::abs (end - domainMin);
    refreshSequence();
}

void IndexChooserMarkersContainer::setDomainBounds (double min, double max)
{
    domainMin = min;
    domainMax = max;
    domainRange = std::abs (max - min);
    transposition = -min;
    // Equal bounds would make the zoom infinite.
    const double ceiling = ZoomLimits::zoomCeiling (rangeMax, 0.0, domainMin, domainMax);
    // With rangeMax 10 and bounds 2 and 4 the range is 2, so the zoom becomes 5 and the
    // transposition -2.
    const double fitted = rangeMax / domainRange;
    zoom = fitted < ceiling ? fitted : ceiling;
    refreshSequence();
}

void IndexChooserMarkersContainer::setDefaultZoom (bool)
{
    if (zoom == 1.0)
        return;
    zoom = 1.0;
    transposition = 0.0;
    domainMin = 0.0;
    // A length that paint measured again becomes the domain's end here.
    domainMax = rangeMax;
    domainRange = std::abs (rangeMax);
    refreshSequence();
}

void IndexChooserMarkersContainer::scrollBarMoved (double start)
{
    if (transposition == -start)
        return;
    transposition = -start;
    domainMin = start;
    // Read only after transposition and domainMin have moved, so that the end follows the scroll.
    // Without a laid-out view the old end stays and the range is worked out from it.
    if (markersEditor->getWidth() > 0 && markersEditor->getHeight() != 0)
        domainMax = timeAt (getExtent());
    domainRange = std::abs (domainMax - start);
    refreshSequence();
}

// The value is ignored: the zoom itself is set elsewhere, and this only redraws.
void IndexChooserMarkersContainer::ZoomChanged (double)
{
    refreshSequence();
}

void IndexChooserMarkersContainer::setZooming (bool isZoomingNow, bool)
{
    // Stored before the redraw, so whoever asks isZooming() meanwhile gets the new state. The axis
    // flag has no effect here.
    zooming = isZoomingNow;
    refreshSequence();
}
