#pragma once
// The scroll-zoom tool: a drag scrolls the domain; a Command drag, or a gesture of two or more
// touches, zooms it: along the domain axis about its start, across it about the press. A Command
// double click (or a double tap) restores the default zoom. It reports the visible domain after every
// step instead of the mouse.
#include "container/EditorTool.h"

class ScrollZoomTool : public EditorTool
{
public:
    ScrollZoomTool (VopaContainer* container, EditorToolListener* listener);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    // The state of one gesture.
    bool zooming = false;
    /** The drag runs across the domain axis; decided once per gesture (axisFixed). */
    bool acrossAxis = false;
    bool axisFixed = false;
    /** The drag distance seen by the previous drag event, in pixels. */
    int lastDistance = 0;
    /** The press along the domain axis, in view pixels. */
    int zoomAnchor = 0;
    int touchCount = 0;

protected:
    struct InputSource
    {
        bool isTouch = false;
        int index = 0;
    };
    /** The event's input source; a seam, since touches cannot be made without a touch screen. */
    virtual InputSource sourceOf (const juce::MouseEvent& e);

private:
    /** Scrolls by the distance moved along the domain axis since the previous step, times f. */
    void scroll (VopaEditor& view, int distance, int factor);
    /** Decides once per gesture whether the drag runs across the domain axis; true when it did now. */
    bool fixAxis (int dx, int dy);
    static int read (const juce::Array<int>& list, int index) { return list[index]; }
    static void write (juce::Array<int>& list, int index, int value);

    // Per touch, by the source's index: the press position and the latest distance from it.
    juce::Array<int> touchDownX, touchDownY, touchDistanceX, touchDistanceY;
};
