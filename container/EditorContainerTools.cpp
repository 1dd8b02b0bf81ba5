// The current tool, which every view has as mouse listener, and the toolbar's icons.
#include "container/EditorContainer.h"

void EditorContainer::setTool (VopaTypes::tool_name tool)
{
    if (tool == currentToolName)
        return;

    for (auto* view : views)
        view->removeMouseListener (currentTool);

    currentToolName = tool;
    switch (tool)
    {
        case VopaTypes::tool_draw:       currentTool = drawTool.get(); break;
        case VopaTypes::tool_scrollzoom: currentTool = scrollZoomTool.get(); break;
        case VopaTypes::tool_cursor:     currentTool = cursorTool.get(); break;
        case VopaTypes::tool_region:     currentTool = regionTool.get(); break;
        case VopaTypes::tool_lock:       currentTool = lockTool.get(); break;
        case VopaTypes::tool_edit:
        default:                         currentTool = editTool.get(); break;
    }

    for (auto* view : views)
        view->addMouseListener (currentTool, true);

    notifyEditorContainerListeners();
}

VopaEditor* EditorContainer::getCurrentEditor()
{
    const int f = getForemost();
    if (f < 0 || f >= views.size())
        return nullptr;
    auto* view = views.getUnchecked (f);
    if (auto* inner = view->getInnerEditor())
        return inner;
    return view;
}

juce::Image EditorContainer::getInterfaceImage (VopaTypes::interface_name)
{
    return {};
}

juce::Image EditorContainer::getToolImage (VopaTypes::tool_name)
{
    return {};
}

void EditorContainer::InitToolbarImages()
{
}
