#pragma once
// How the domain scrollbar scrolls and zooms the container.

class ScrollZoomListener
{
public:
    virtual ~ScrollZoomListener() = default;

    /** Scrolls the visible domain to a start. */
    virtual void scrollBarMoved (double start) = 0;
    virtual void ZoomChanged (double zoom) = 0;
    /** Zooms by steps. */
    virtual void incrementXZoom (int delta) = 0;
    /** Zooms by steps about a pixel. */
    virtual void incrementXZoomFixedPoint (int delta, int pixel) = 0;
    /** Back to the default zoom. */
    virtual void setDefaultZoom (bool alt) = 0;
};
