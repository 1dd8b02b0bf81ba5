#pragma once
// A mouse tool: what a gesture on a view means. The container makes one of each kind, keeps one
// current and registers it as mouse listener of every view; after each handled event the tool leaves
// in `result` the code the container passes back to the host (0 nothing, 1 feedback, 2 edit,
// 3 cursor).
#include <juce_gui_basics/juce_gui_basics.h>

class EditorToolListener;
class VopaContainer;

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
