#pragma once
// A mouse tool: what a gesture on a view means. The container makes one of each kind, keeps one
// current and registers it as mouse listener of every view; after each handled event the tool leaves
// in `result` the code the container passes back to the host (0 nothing, 1 feedback, 2 edit,
// 3 cursor). A tool changes no data itself: it calls the view's interaction operations, the
// container's cursor, region, zoom and scroll operations, and reports to the host listener.
//
// Events whose component is not a view are ignored, so a click on a child of a view does nothing.
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorToolListener;
class VopaContainer;
class VopaEditor;
class VopaEditorListener;

class EditorTool : public juce::MouseListener
{
public:
    EditorTool (VopaContainer* container, EditorToolListener* listener, const juce::String& name);
    ~EditorTool() override = default;

    /** The container, through its tool face: cursor, region, zoom and scroll. Not owned. */
    EditorToolListener* listener;
    /** "edit", "draw", "scrollzoom", "cursor", "region" or "lock": reported as the current tool. */
    juce::String name;
    /** The container, through its view face. Not owned. */
    VopaContainer* container;
    int result = 0;

protected:
    /** A domain value and a value. */
    struct DomainPoint
    {
        double time = 0.0, value = 0.0;
    };

    /** The event's component as a view, or null. */
    static VopaEditor* viewOf (const juce::MouseEvent& e);
    /** The domain value and the value at a pixel of the view, in either orientation. */
    DomainPoint pointAt (VopaEditor& view, int x, int y) const;
    DomainPoint pointerOf (VopaEditor& view, const juce::MouseEvent& e) const { return pointAt (view, e.x, e.y); }
    DomainPoint pressOf (VopaEditor& view, const juce::MouseEvent& e) const
    {
        return pointAt (view, e.getMouseDownX(), e.getMouseDownY());
    }
    /** The pixel along the domain axis. */
    int alongDomain (int x, int y) const;
    /** Makes the view the container's foremost one. */
    void front (VopaEditor& view);
    /** Reports the gesture to the host (outputMouse). */
    void report (VopaTypes::mouse_interaction kind, DomainPoint at);
    /** Sets the mouse cursor of the event's component and tells the host. */
    void showCursor (const juce::MouseEvent& e, juce::MouseCursor::StandardCursorType type, VopaEditorListener* to);
    /** Hides the container's cursor and reports "cursor" "visible" 0. */
    void hideCursor();
    /** Keys follow the pressed component; a component that is not on screen cannot take the focus. */
    static void takeKeyboardFocus (const juce::MouseEvent& e);

    static bool shiftHeld (const juce::MouseEvent& e);
    static bool altHeld (const juce::MouseEvent& e);
    static bool commandHeld (const juce::MouseEvent& e);
    /** The right button or control. */
    static bool isPopup (const juce::MouseEvent& e);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTool)
};

// Each returns a new tool that the caller owns; container and listener are the same editor container.
EditorTool* createEditTool (VopaContainer* container, EditorToolListener* listener);
EditorTool* createDrawTool (VopaContainer* container, EditorToolListener* listener);
EditorTool* createScrollZoomTool (VopaContainer* container, EditorToolListener* listener);
EditorTool* createCursorTool (VopaContainer* container, EditorToolListener* listener);
EditorTool* createRegionTool (VopaContainer* container, EditorToolListener* listener);
EditorTool* createLockTool (VopaContainer* container, EditorToolListener* listener);
