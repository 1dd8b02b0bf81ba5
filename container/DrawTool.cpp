/*
 * Turns mouse events on a view into drawing: a press grabs data or starts a stroke, drags carry it
 * on, and the release closes whatever the view says is running. The tool keeps no gesture flag of
 * its own and asks the view through isMovingSelection and isDrawing, so mouseDown has to reach the
 * view before a drag can mean anything. Every handler gives up at once when the event belongs to
 * no view.
 */
#include "container/DrawTool.h"

#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

DrawTool::DrawTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "draw") {}

EditorTool* createDrawTool (VopaContainer* c, EditorToolListener* l) { return new DrawTool (c, l); }

// Shared by move, enter and exit, which differ in the inside flag and the kind they report. result
// becomes 1 when changePosition says something changed and 0 when it does not.
void DrawTool::hover (const juce::MouseEvent& e, bool inside, VopaTypes::mouse_interaction kind)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = view->changePosition (e.x, e.y, inside) ? 1 : 0;
    report (kind, pointerOf (*view, e));
}

void DrawTool::mouseMove (const juce::MouseEvent& e) { hover (e, true, VopaTypes::mouse_move); }
void DrawTool::mouseEnter (const juce::MouseEvent& e) { hover (e, true, VopaTypes::mouse_enter); }
void DrawTool::mouseExit (const juce::MouseEvent& e) { hover (e, false, VopaTypes::mouse_exit); }

void DrawTool::mouseDown (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    front (*view);
    view->beginPress();

    const int x0 = e.getMouseDownX(), y0 = e.getMouseDownY();
    // Data under the press wins over Alt: there Alt is handed to startDragging as a modifier, and
    // it leads to commandAltInteraction where clickOnData finds nothing.
    if (view->clickOnData (x0, y0))
        view->startDragging (x0, y0, e.getDistanceFromDragStartX(), e.getDistanceFromDragStartY(), shiftHeld (e), altHeld (e));
    else if (altHeld (e))
        view->commandAltInteraction (x0, y0, shiftHeld (e));
    else
        view->addToLocation (x0, y0, shiftHeld (e));

    result = 2;
    container->refresh();
    report (VopaTypes::mouse_down, pointerOf (*view, e));
}

void DrawTool::mouseDrag (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;

    const int x0 = e.getMouseDownX(), y0 = e.getMouseDownY();
    // Offsets count from the press, not from the previous event: pressed at x 100 and now at 130,
    // x0 stays 100 and dx is 30, so successive drags do not add up.
    const int dx = e.getDistanceFromDragStartX(), dy = e.getDistanceFromDragStartY();
    if (view->isMovingSelection())
        view->dragSelection (x0, y0, dx, dy, shiftHeld (e), altHeld (e));
    else if (! view->isPressLetGo())
        view->dragWithCommand (x0, y0, dx, dy);

    container->refresh();
    report (VopaTypes::mouse_drag, pointerOf (*view, e));
    result = 2;
}

void DrawTool::mouseUp (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    // The two checks are independent, so a view that is both drawing and moving a selection has
    // both ended.
    if (view->isDrawing())
    {
        view->endDrawing();
        result = 2;
    }
    if (view->isMovingSelection())
    {
        view->endMovingSelection();
        result = 2;
    }
    takeKeyboardFocus (e);
    // The readout follows the pointer to where the stroke ended, as a move there would.
    view->changePosition (e.x, e.y, view->getLocalBounds().contains (e.getPosition()));
    container->refresh();
    report (VopaTypes::mouse_up, pointerOf (*view, e));
}

void DrawTool::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    const int x0 = e.getMouseDownX(), y0 = e.getMouseDownY();
    if (view->clickOnData (x0, y0))
    {
        view->doubleClick (x0, y0, commandHeld (e), shiftHeld (e));
        result = 2;
    }
}
