/*
 * Turns mouse events on a view into cursor moves. Each handler first finds the view of the event
 * and does nothing without one; place then moves the cursor, redraws and tells the host, while
 * report passes on the mouse event itself. Both work on domain points, not pixels.
 */
#include "container/CursorTool.h"

#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

CursorTool::CursorTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "cursor") {}

EditorTool* createCursorTool (VopaContainer* c, EditorToolListener* l) { return new CursorTool (c, l); }

void CursorTool::place (DomainPoint at, VopaTypes::mouse_interaction kind)
{
    listener->moveCursor (at.time, at.value);
    // The host is optional, so the cursor moves and the container is refreshed with or without
    // one.
    container->refresh();
    if (auto* host = container->getVopaListener())
        host->outputCursor (at.time, at.value, kind);
    result = 3;
}

void CursorTool::hover (const juce::MouseEvent& e, VopaTypes::mouse_interaction kind)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    // Cleared before place, which sets it to 3, so it stays 0 when the cursor does not follow the
    // mouse.
    result = 0;
    const auto at = pointerOf (*view, e);
    if (container->getCursorFollowMouse())
        place (at, VopaTypes::mouse_drag);
    report (kind, at);
}

void CursorTool::mouseMove (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_move); }
void CursorTool::mouseEnter (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_enter); }
void CursorTool::mouseExit (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_exit); }

void CursorTool::mouseDown (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    front (*view);
    place (pressOf (*view, e), VopaTypes::mouse_down);
    report (VopaTypes::mouse_down, pointerOf (*view, e));
}

// Places the cursor without a report; the press and the release send theirs.
void CursorTool::mouseDrag (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr || isPopup (e))
        return;
    place (pointerOf (*view, e), VopaTypes::mouse_drag);
}

void CursorTool::mouseUp (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr || isPopup (e))
        return;
    const auto at = pointerOf (*view, e);
    place (at, VopaTypes::mouse_up);
    report (VopaTypes::mouse_up, at);
}

void CursorTool::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    // JUCE delivers the double click after the second release, so this hides the cursor that the
    // clicks have just placed.
    hideCursor();
    container->refresh();
    result = 3;
    report (VopaTypes::mouse_doubleclick, pointerOf (*view, e));
}
