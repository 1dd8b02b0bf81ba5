#pragma once
// What a domain ruler needs of its owner: orientation, colours, the domain and its zoom, refreshes and
// listener registration.
#include <juce_graphics/juce_graphics.h>

class EditorContainerListener;
class VopaEditorListener;

class EditorDomainRulerOwner
{
public:
    virtual ~EditorDomainRulerOwner() = default;

    virtual bool isVertical() = 0;
    virtual juce::Colour getBackgroundColor() = 0;
    virtual void containerRefresh (int view, bool dirty, bool rulers) = 0;
    virtual VopaEditorListener* getVopaListener() = 0;
    virtual double getTransposition() = 0;
    virtual double getZoom() = 0;
    virtual void setZoom (double zoom) = 0;
    /** Zooms by steps, keeping the domain value under the pixel in place. */
    virtual void incrementXZoomFixedPoint (int delta, int pixel) = 0;
    virtual double getRange() = 0;
    virtual double getRangeMax() = 0;
    virtual double getHMin() = 0;
    virtual void addEditorContainerListener (EditorContainerListener* listener) = 0;
    virtual bool isDomainRulerOnTop() = 0;
    virtual double getDomainMin() = 0;
    virtual double getDomainMax() = 0;
    virtual double getDomainRange() = 0;
    virtual void setDomainBounds (double min, double max) = 0;
    virtual void refresh() = 0;
    virtual void setZooming (bool zooming, bool valueAxis) = 0;
    virtual void setDefaultZoom (bool alt) = 0;
};
