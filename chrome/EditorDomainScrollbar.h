#pragma once
// The scrollbar over the shared domain axis: a bar without buttons whose thumb shows the visible part
// of the content range. Dragging the thumb or turning the wheel scrolls the domain; dragging with
// Command zooms it (with Alt too: the value axis as well); a Command double click restores the
// default zoom. Range values are kept at single precision and pixel values truncated.
#include "framework/VopaComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorToolListener;
class ScrollZoomListener;
class VopaContainer;

class EditorDomainScrollbar : public VopaComponent
{
public:
    /** The three interfaces are normally one object, the editor container: it is asked for its
        ranges, switched into zoom drags and is the first listener of the scrollbar's moves. */
    EditorDomainScrollbar (VopaContainer* container, EditorToolListener* zoomTarget,
                           ScrollZoomListener* firstListener, bool vertical);
    ~EditorDomainScrollbar() override = default;

    /** Limits and thumb follow the container without telling it, so that data changes leave the
        domain where it is, even partly past the content. */
    void setRangeLimits (double newMin, double newMax);
    /** A move of the thumb, told to the listeners when it changed anything. */
    void setCurrentRange (double start, double size);
    void setCurrentRangeStart (double start);
    void setSingleStepSize (double step);
    void moveScrollbarInSteps (int steps);
    void moveScrollbarInPages (int pages);
    /** After a move of the domain: a domain reaching past the content is brought back within it, and
        the listeners told. */
    void updateCurrentRange();
    void update();
    /** After a change of the content: follows the container without telling it. */
    void updateToListeners (bool visibleRange);

    void addListener (ScrollZoomListener* listener);
    void removeListener (ScrollZoomListener* listener);
    void clearListeners();

    int getMinimumThumbSize() const;
    void setOrientation (bool shouldBeVertical);
    bool isVertical() const { return vertical; }

    juce::Colour getScrollbarColor();
    void setScrollbarColor (bool useContainerBackground, juce::Colour colour);
    bool isScrollbarColorSet() const { return colourSet; }

    double getRangeMinimum() const { return rangeMin; }
    double getRangeMaximum() const { return rangeMax; }
    double getCurrentRangeStart() const { return rangeStart; }
    double getCurrentRangeSize() const { return rangeSize; }
    int getThumbStart() const { return thumbStart; }
    int getThumbSize() const { return thumbSize; }
    int getThumbAreaStart() const { return thumbAreaStart; }
    int getThumbAreaSize() const { return thumbAreaSize; }

    void updateThumbPosition();
    void resized() override;
    void paint (juce::Graphics& g) override;
    static void drawEditorScrollbar (juce::Graphics& g, EditorDomainScrollbar& bar, int x, int y, int width,
                                     int height, bool isScrollbarVertical, int thumbStartPosition,
                                     int thumbLength, bool isMouseDown);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    double getContainerRangeMin();
    double getContainerVisibleRange();
    int getPositionAlong (const juce::MouseEvent& e) const;
    bool placeThumb (double start, double size);
    void reportRange();

    VopaContainer* container;
    EditorToolListener* zoomTarget;
    double rangeMin = 0.0, rangeMax = 1.0;
    double rangeStart = 0.0, rangeSize = 0.0;
    double singleStepSize = 0.1;
    int thumbAreaStart = 0, thumbAreaSize = 0;
    int thumbStart = 0, thumbSize = 0;
    bool vertical;
    juce::Array<ScrollZoomListener*> listeners;
    juce::Colour scrollbarColour;
    bool useContainerColour = false;
    bool colourSet = false;
    bool draggingThumb = false;
    double dragStartRange = 0.0;
    int mouseDownPosition = 0;
    bool zoomDragging = false;
    bool zoomAcross = false, zoomDirectionChosen = false;
    int lastZoomDistance = 0;
    // Events reach the bar from the host, not from a mouse source JUCE knows about.
    bool mouseIsDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorDomainScrollbar)
};

/** A new scrollbar over the container's domain; the caller owns it. The container is anything that is
    at once a VopaContainer, an EditorToolListener and a ScrollZoomListener: the editor container. */
template <typename Container>
EditorDomainScrollbar* createEditorDomainScrollbar (Container* container, bool vertical)
{
    return new EditorDomainScrollbar (container, container, container, vertical);
}
