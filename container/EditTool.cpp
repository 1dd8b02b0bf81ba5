/*
 * Turns mouse events on a view into selecting, moving, adding and cursor dragging. mouseDown picks
 * one gesture from what lies under the press and which modifiers are held, and leaves its mark
 * either in cursorGrabbed or in the view's own state. mouseDrag and mouseUp then read those marks,
 * testing the cursor first, and do not decide again from the press. The cursor and the region
 * belong to the listener, while selections and data edits go to the view.
 */
#include "container/EditTool.h"

#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

EditTool::EditTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "edit") {}

EditorTool* createEditTool (VopaContainer* c, EditorToolListener* l) { return new EditTool (c, l); }

// The view's own position is added to the point: in a view placed at (30, 20), the point (5, 5) is
// tested as (35, 25).
bool EditTool::onCursor (VopaEditor& view, int x, int y)
{
    // The container hit-tests in the coordinates of the view's parent, where it draws the cursor.
    return listener->isMouseOnCursor (x + view.getX(), y + view.getY(), &view);
}

// Does nothing when no listener is set on the container, as getVopaListener may return null.
void EditTool::reportSelection (VopaEditor& view)
{
    if (auto* host = container->getVopaListener())
        host->outputEditorSelection (&view, view.getSelectionBounds(), {});
}

void EditTool::mouseMove (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    bool changed = false;
    // The position shows while Command is held. The first move without Command switches it off,
    // and moves after that leave the view alone, because isChangingPosition no longer holds.
    if (commandHeld (e))
        changed = view->changePosition (e.x, e.y, true);
    else if (view->isChangingPosition())
        changed = view->changePosition (e.x, e.y, false);
    if (changed)
        result = 1;
    report (VopaTypes::mouse_move, pointerOf (*view, e));
}

void EditTool::mouseEnter (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    if (commandHeld (e) && view->changePosition (e.x, e.y, true))
        result = 1;
    report (VopaTypes::mouse_enter, pointerOf (*view, e));
}

void EditTool::mouseExit (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    // An exit event can carry a point still within the view, for instance when a child component
    // takes the pointer. The position is therefore switched off here if the point really lies
    // outside.
    if (view->isChangingPosition() && ! view->getLocalBounds().contains (e.getPosition()))
    {
        if (view->changePosition (e.x, e.y, false))
            result = 1;
    }
    else
    {
        view->mouseExitFromEditor (e.x, e.y, false);
    }
    report (VopaTypes::mouse_exit, pointerOf (*view, e));
}

void EditTool::mouseDown (const juce::MouseEvent& e)
{
    result = 0;
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    front (*view);
    view->beginPress();

    const int x0 = e.getMouseDownX(), y0 = e.getMouseDownY();
    const bool shift = shiftHeld (e), alt = altHeld (e), command = commandHeld (e);
    const auto press = pressOf (*view, e);

    // The order of these tests is the precedence. A press on the cursor grabs it whatever
    // modifiers are held, even where data lies beneath it.
    if (onCursor (*view, x0, y0))
    {
        listener->setCursorSelected (true);
        cursorGrabbed = true;
        if (auto* host = container->getVopaListener())
            host->outputCursor (listener->getCursorTime(), listener->getCursorValue(), VopaTypes::mouse_down);
        // In this tool 3 goes with the cursor, 2 with work on the data, 1 with a region, a
        // selection rectangle or a changed position, and 0 with nothing done.
        result = 3;
    }
    else if (command && alt)
    {
        view->commandAltInteraction (x0, y0, shift);
        result = 2;
    }
    else if (command)
    {
        view->addToLocation (x0, y0, shift);
        result = 2;
    }
    else if (shift || ! alt)
    {
        // Reached without Command by a plain press, by Shift, and by Shift with Alt. Alt alone
        // falls through to the region branch. The old region goes before the new selection is made
        // and reported.
        listener->deselectRegion();
        view->startDragging (x0, y0, e.getDistanceFromDragStartX(), e.getDistanceFromDragStartY(), shift, alt);
        reportSelection (*view);
        result = 2;
    }
    else
    {
        // A region replaces the selection of elements, so that is cleared first.
        // setSelectingRegion is what makes the following drags and the release take their region
        // branches.
        view->editorDeselectAll();
        view->hidePasteCursor();
        listener->startRegionSelection (press.time, shift);
        view->setSelectingRegion (true);
        result = 1;
    }

    container->refresh();
    report (VopaTypes::mouse_down, press);
}

void EditTool::mouseDrag (const juce::MouseEvent& e)
{
    result = 0;
    auto* view = viewOf (e);
    if (view == nullptr)
        return;

    const int x0 = e.getMouseDownX(), y0 = e.getMouseDownY();
    const int dx = e.getDistanceFromDragStartX(), dy = e.getDistanceFromDragStartY();
    const auto pointer = pointerOf (*view, e);

    // A grabbed cursor follows the pointer even when it passes over data, since no hit test is
    // made again during the drag.
    if (cursorGrabbed)
    {
        listener->moveCursor (pointer.time, pointer.value);
        if (auto* host = container->getVopaListener())
            host->outputCursor (pointer.time, pointer.value, VopaTypes::mouse_drag);
        result = 3;
    }
    else if (view->isSelecting())
    {
        view->setSelectionRect (x0, y0, dx, dy);
        result = 1;
    }
    else if (view->isSelectingRegion())
    {
        // The press's domain value first, whichever way the drag goes.
        listener->setRegionSelection (pressOf (*view, e).time, pointer.time);
        result = 1;
    }
    else if (view->isMovingSelection())
    {
        view->dragSelection (x0, y0, dx, dy, shiftHeld (e), altHeld (e));
        result = 2;
    }
    else if (commandHeld (e) && ! view->isPressLetGo())
    {
        view->dragWithCommand (x0, y0, dx, dy);
        result = 2;
    }

    container->refresh();
    report (VopaTypes::mouse_drag, pointer);
}

void EditTool::mouseUp (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;

    // One gesture is ended per release, in the same precedence as in mouseDrag. cursorGrabbed is
    // cleared here so that the next drag does not move the cursor.
    if (cursorGrabbed)
    {
        listener->setCursorSelected (false);
        cursorGrabbed = false;
        if (auto* host = container->getVopaListener())
        {
            // The atoms live on the stack and last no longer than this block.
            EditorAtom atoms[] = { EditorAtom::fromText ("cursor"), EditorAtom::fromFloat (listener->getCursorTime()) };
            host->outputAtoms (2, atoms);
        }
        result = 3;
    }
    else if (view->isSelecting())
    {
        view->endSelecting();
        reportSelection (*view);
        result = 1;
    }
    else if (view->isSelectingRegion())
    {
        listener->endSelectionRegion();
        view->endSelectingRegion();
        result = 1;
    }
    else if (view->isMovingSelection())
    {
        view->endMovingSelection();
        result = 2;
    }
    else if (view->isDrawing())
    {
        view->endDrawing();
        result = 2;
    }

    takeKeyboardFocus (e);
    container->refresh();
    report (VopaTypes::mouse_up, pointerOf (*view, e));
}

void EditTool::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    result = 0;
    if (onCursor (*view, e.x, e.y))
    {
        // The grab is dropped with the cursor hidden, or a later drag would go on moving it.
        cursorGrabbed = false;
        hideCursor();
        result = 3;
    }
    else
    {
        view->doubleClick (e.x, e.y, commandHeld (e), shiftHeld (e));
        result = 2;
    }
    report (VopaTypes::mouse_doubleclick, pointerOf (*view, e));
}
