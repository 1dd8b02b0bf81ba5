#pragma once
// How the tools act on the container: cursor, region selection, zoom drags and scrolling.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorToolListener
{
public:
    virtual ~EditorToolListener() = default;

    /** Moves the cursor along the domain. */
    virtual void moveCursor (double time) = 0;
    /** Moves the cursor to a point. */
    virtual void moveCursor (double time, double value) = 0;
    /** The cursor is grabbed (or let go). */
    virtual void setCursorSelected (bool selected) = 0;
    virtual double getCursorTime() = 0;
    virtual double getCursorValue() = 0;
    virtual bool isMouseOnCursor (int x, int y, juce::Component* view) = 0;
    virtual void setCursorVisible (int visible) = 0;
    virtual void startRegionSelection (double at, bool extend) = 0;
    virtual void setRegionSelection (double start, double end) = 0;
    /** Ends a region drag. */
    virtual void endSelectionRegion() = 0;
    virtual void deselectRegion() = 0;
    /** A zoom drag starts or ends. */
    virtual void setZooming (bool zooming, bool valueAxis) = 0;
    virtual void scrollBarMoved (double start) = 0;
    virtual void ZoomChanged (double zoom) = 0;
    virtual void incrementXZoom (int delta) = 0;
    virtual void incrementXZoomFixedPoint (int delta, int pixel) = 0;
    virtual void setDefaultZoom (bool alt) = 0;
};
