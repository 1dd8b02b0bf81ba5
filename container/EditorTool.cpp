#include "container/EditorTool.h"

EditorTool::EditorTool (VopaContainer* containerToUse, EditorToolListener* listenerToUse, const juce::String& toolName)
    : listener (listenerToUse), name (toolName), container (containerToUse)
{
}

// The gestures of each tool come with the input routing; until then a tool is its name.
EditorTool* createEditTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "edit"); }
EditorTool* createDrawTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "draw"); }
EditorTool* createScrollZoomTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "scrollzoom"); }
EditorTool* createCursorTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "cursor"); }
EditorTool* createRegionTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "region"); }
EditorTool* createLockTool (VopaContainer* c, EditorToolListener* l) { return new EditorTool (c, l, "lock"); }
