#pragma once
// A small editor container of its own for choosing a buffer of an object by its marker: one
// index-chooser markers view with a 10-pixel domain ruler in seconds beside it, driven by an edit
// tool of its own, inside an outer container whose listener, background, orientation and range-ruler
// settings it passes on. A press on a marker chooses that buffer: the chosen index goes to the
// index-chooser listener, and the current index the listener answers is shown as the selection.
//
// It plays, for its one view, the roles the editor container plays for the views of a box: the view's
// container, the ruler's owner, the tool's listener, and a listener of the view's selection. The
// markers count and the listener's current index are polled when it paints.
#include "framework/EditorDomainRulerOwner.h"
#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditorSelectionListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorDomainRuler;
class EditorTool;
class IndexChooserListener;
class IndexChooserMarkersEditor;
struct _vopaGuiInterfaceBufferChooserMarkers;

class IndexChooserMarkersContainer : public juce::Component,
                                     public EditorDomainRulerOwner,
                                     public VopaContainer,
                                     public EditorToolListener,
                                     public VopaEditorSelectionListener
{
public:
    /** The listener goes to the markers view; neither it nor the other pointers are owned, and the
        outer container and the index-chooser listener may be null. */
    IndexChooserMarkersContainer (void* object, void* client, _vopaGuiInterfaceBufferChooserMarkers* record,
                                  VopaContainer* outerContainer, VopaEditorListener* listener,
                                  IndexChooserListener* indexChooserListener);
    ~IndexChooserMarkersContainer() override;

    /** Shows the index as the view's selection, without choosing it. */
    void setCurrentIndex (int index);

    /** Draws nothing itself: it checks for a new marker count and a new current index. */
    void paint (juce::Graphics& g) override;
    void resized() override;

    IndexChooserMarkersEditor* getMarkersEditor() const { return markersEditor.get(); }
    EditorDomainRuler* getDomainRuler() const { return domainRuler.get(); }
    int getCurrentIndex() const { return currentIndex; }
    VopaTypes::position_type getChooserPosition() const { return chooserPosition; }

    //==============================================================================================
    // As the view's container and the ruler's owner.

    bool isVertical() override;
    bool isLayoutSuperposed() override { return true; }
    bool isLayoutJuxtaposed() override { return false; }
    bool isLayoutMixedJuxtaposed() override { return false; }
    bool isLayoutMixedSuperposed() override { return false; }
    bool getUsePlaceholders() override { return false; }
    juce::Colour getBackgroundColor() override;
    float getOpacity() override { return 1.0f; }
    bool getOpacityProgressive() override { return false; }
    int getForemost() override { return -1; }
    void setForemost (int) override {}
    void setViewVisible (int, int) override {}
    void setViewAllBuffersVisible (int, int) override {}
    int getIndexOfView (juce::Component*) override { return 0; }
    void updateContainer (bool relayout, bool keepDomain) override;
    void setDomainBounds (double min, double max) override;
    void containerRefresh (int view, bool dirty, bool rulers) override;
    void refresh() override;
    VopaEditorListener* getVopaListener() override;
    juce::MouseListener* getCurrentToolListener() override;
    double getToolInterval() override { return 0.0; }
    bool getCursorFollowMouse() override { return false; }
    /** No view can be added here. */
    VopaEditor* createEditor (void*, void*, _vopa_guiInterface*) override { return nullptr; }
    bool isRangeRulerGridVisible() override { return false; }
    bool isRangeRulerVisible() override;
    int getRangeRulerSize() override;
    bool isDomainRulerGridVisible() override { return false; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() override { return VopaTypes::time_unit_sec; }
    void getRegionSelectionBounds (double*, double*) override {}
    juce::Colour getRegionSelectionColor() override { return juce::Colours::white; }
    bool getRegionSelectionVisible() override { return false; }
    bool doRegionSelection (juce::Component*) override { return false; }
    double getTransposition() override { return transposition; }
    double getZoom() override { return zoom; }
    /** The zoom alone: the visible domain stays. */
    void setZoom (double newZoom) override;
    bool isZooming() override { return zooming; }
    double getRange() override { return rangeMax; }
    double getRangeMax() override { return rangeMax; }
    void setRangeMax (double newRangeMax) override { rangeMax = newRangeMax; }
    double getVisibleMin() override;
    double getVisibleMax() override;
    double getDomainMax() override { return domainMax; }
    double getDomainMin() override { return domainMin; }
    double getDomainRange() override { return domainRange; }
    double getHMin() override { return 0.0; }

    void addEditorContainerListener (EditorContainerListener*) override {}
    bool isDomainRulerOnTop() override { return false; }

    //==============================================================================================
    // As the tool's listener: the tool never grabs a cursor nor selects a region here.

    void moveCursor (double) override {}
    void moveCursor (double, double) override {}
    void setCursorSelected (bool) override {}
    double getCursorTime() override { return -1.0; }
    double getCursorValue() override { return -1.0; }
    bool isMouseOnCursor (int, int, juce::Component*) override { return false; }
    void setCursorVisible (int) override {}
    void startRegionSelection (double, bool) override {}
    void setRegionSelection (double, double) override {}
    void endSelectionRegion() override {}
    void deselectRegion() override {}
    void setZooming (bool isZooming, bool valueAxis) override;
    void scrollBarMoved (double start) override;
    void ZoomChanged (double) override;
    void incrementXZoom (int delta) override;
    void incrementXZoomFixedPoint (int delta, int pixel) override;
    void setDefaultZoom (bool alt) override;

    //==============================================================================================
    // As the view's selection listener: a press that selects a row chooses its index.

    void selectionByIndexChanged (int count, juce::Array<int> indexes) override;
    void selectionByEventChanged (int, juce::Array<void*>) override {}

private:
    /** The view, its strip and the ruler redrawn, then this component. */
    void refreshSequence();
    /** The time at a pixel along this container's time axis, as the view maps it. */
    double timeAt (double pixel);
    /** This component's extent along the time axis. */
    int getExtent();
    /** Between the zoom floor and the ceiling that keeps the visible range above nothing. */
    double limitZoom (double newZoom);
    /** The record's marker count and length, under its lock; a length that is not above 0 is 1. */
    int readMarkerCount();
    double readLength();
    int listenerCurrentIndex();
    VopaTypes::position_type listenerPosition();

    VopaContainer* outerContainer;
    void* object;
    void* client;
    _vopaGuiInterfaceBufferChooserMarkers* chooserInterface;
    IndexChooserListener* indexChooserListener;
    VopaTypes::position_type chooserPosition;
    double zoom = 1.0, transposition = 0.0;
    double rangeMax = 1.0;
    double domainMin = 0.0, domainMax = 1.0, domainRange = 1.0;
    bool zooming = false;
    int markerCount = 0;
    int currentIndex = -1;
    std::unique_ptr<EditorTool> editTool;
    std::unique_ptr<IndexChooserMarkersEditor> markersEditor;
    std::unique_ptr<EditorDomainRuler> domainRuler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndexChooserMarkersContainer)
};

/** A new container; the caller owns it. */
IndexChooserMarkersContainer* createIndexChooserMarkersContainer (void* object, void* client,
                                                                  _vopaGuiInterfaceBufferChooserMarkers* record,
                                                                  VopaContainer* outerContainer,
                                                                  VopaEditorListener* listener,
                                                                  IndexChooserListener* indexChooserListener);
