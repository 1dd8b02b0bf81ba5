#pragma once
// How an editor, a tool or a placeholder reaches the container of its view: layout and orientation,
// colours and opacity, the shared domain with its zoom and scroll, the cursor and region, refreshes,
// the host listener and editor creation.
#include "framework/VopaGuiInterface.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VopaEditor;
class VopaEditorListener;

class VopaContainer
{
public:
    virtual ~VopaContainer() = default;

    virtual bool isVertical() = 0;
    virtual bool isLayoutSuperposed() = 0;
    virtual bool isLayoutJuxtaposed() = 0;
    virtual bool isLayoutMixedJuxtaposed() = 0;
    virtual bool isLayoutMixedSuperposed() = 0;
    /** Whether invisible views keep a placeholder bar. */
    virtual bool getUsePlaceholders() = 0;
    /** The container's background, also the default background of new views. */
    virtual juce::Colour getBackgroundColor() = 0;
    virtual float getOpacity() = 0;
    virtual bool getOpacityProgressive() = 0;
    virtual int getForemost() = 0;
    virtual void setForemost (int view) = 0;
    virtual void setViewVisible (int view, int visible) = 0;
    virtual void setViewAllBuffersVisible (int view, int visible) = 0;
    virtual int getIndexOfView (juce::Component* view) = 0;
    /** Rebuilds after content changes. */
    virtual void updateContainer (bool relayout, bool keepDomain) = 0;
    virtual void setDomainBounds (double min, double max) = 0;
    /** Repaints one view, or all of them for a negative index. */
    virtual void containerRefresh (int view, bool dirty, bool rulers) = 0;
    virtual void refresh() = 0;
    virtual bool isHighlightDisplayOptimized() { return false; }
    virtual VopaEditorListener* getVopaListener() = 0;
    /** The current tool, which listens to the mouse of every view. */
    virtual juce::MouseListener* getCurrentToolListener() = 0;
    /** Tool repeat interval in milliseconds. */
    virtual double getToolInterval() = 0;
    virtual bool getCursorFollowMouse() = 0;
    /** The editor that the record's interface name selects; null for a name that matches no editor. */
    virtual VopaEditor* createEditor (void* object, void* client, _vopa_guiInterface* record) = 0;
    virtual bool isRangeRulerGridVisible() = 0;
    virtual bool isRangeRulerVisible() = 0;
    /** Range-ruler strip size in pixels. */
    virtual int getRangeRulerSize() = 0;
    virtual bool isDomainRulerGridVisible() = 0;
    virtual VopaTypes::time_unit_type getDomainRulerTimeUnit() = 0;
    virtual void getRegionSelectionBounds (double* start, double* end) = 0;
    virtual juce::Colour getRegionSelectionColor() = 0;
    virtual bool getRegionSelectionVisible() = 0;
    /** Whether this view draws the region: a region is selected and, when tabbed, its tab is current. */
    virtual bool doRegionSelection (juce::Component* view) = 0;
    virtual void setForemostSelectionVisible (bool) {}
    virtual bool isForemostSelectionVisible() { return true; }
    /** Domain offset: minus the domain min. */
    virtual double getTransposition() = 0;
    virtual double getZoom() = 0;
    virtual void setZoom (double zoom) = 0;
    /** A zoom drag is in progress. */
    virtual bool isZooming() = 0;
    virtual double getRange() = 0;
    /** End of the whole domain. */
    virtual double getRangeMax() = 0;
    virtual void setRangeMax (double rangeMax) = 0;
    /** Domain value at the start edge of the first view. */
    virtual double getVisibleMin() = 0;
    /** Domain value at the far edge of the first view. */
    virtual double getVisibleMax() = 0;
    virtual double getDomainMax() = 0;
    virtual double getDomainMin() = 0;
    virtual double getDomainRange() = 0;
    /** Start of the whole domain. */
    virtual double getHMin() = 0;
};
