// ScatterplotEditor: the mouse gestures the current tool drives: a press selects and starts a move, a
// resize, a connection drag or a rubber band, or adds a point; the drags step them; the releases end
// them. Drawing adds points at the drawing timer's rhythm while the drag goes on.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "editors/scatterplot/ScatterplotDrawingTimer.h"
#include "framework/PixelConversion.h"

using P = ScatterplotParameters;

void ScatterplotEditor::startDragging (int x, int y, int w, int h, bool shift, bool alt)
{
    finishModel();
    constrainDrag = alt && shift;
    // Connections first: one drawn over a point is hit before the point.
    if (auto* link = scatterplotGetConnectionAt (x, y))
    {
        if (shift && selectedConnections.contains (link))
            selectedConnections.remove (link);
        else if (shift)
            selectedConnections.add (link);
        else if (! selectedConnections.contains (link))
        {
            editorDeselectAll();
            selectedConnections.add (link);
        }
    }
    else if (auto* node = scatterplotGetNodeAt (x, y))
    {
        if (shift && selectedNodes.contains (node))
            selectedNodes.remove (node);
        else if (! shift && alt && hasConnections)
        {
            if (! selectedNodes.contains (node))
                editorDeselectAll();
            selectedNodes.add (node);
            drawingConnection = true;
            connectionSource = refOf (node);
            connectionGrabOffset = juce::Point<int> (x, y).toDouble() - geometry().position (*node).toDouble();
        }
        else
        {
            if (! shift && ! selectedNodes.contains (node))
                editorDeselectAll();
            selectedNodes.add (node);
            gesture.movingSelection = true;
            draggedNode = refOf (node);
        }
    }
    else
    {
        if (! shift)
            editorDeselectAll();
        gesture.selecting = true;
        setSelectionRect (x, y, w, h);
    }
    // Nothing is written before the gesture ends.
    repaintSelection();
}

void ScatterplotEditor::commandAltInteraction (int x, int y, bool)
{
    finishModel();
    auto* node = scatterplotGetNodeAt (x, y);
    const bool sized = parameters.hasColumn (P::width) || parameters.hasColumn (P::height)
                       || parameters.hasColumn (P::fixedwidth) || parameters.hasColumn (P::fixedheight);
    if (node != nullptr && sized)
    {
        resizingSelection = true;
        if (! selectedNodes.contains (node))
            editorDeselectAll();
        selectedNodes.add (node);
        gesture.movingSelection = true;
        draggedNode = refOf (node);
    }
    // Nothing is written before the gesture ends.
    repaintSelection();
}

void ScatterplotEditor::addToLocation (int x, int y, bool shift)
{
    if (! shift)
        editorDeselectAll();
    const auto d = dataPosition (x, y);
    const int xCode = parameters.columnCodes[P::x], yCode = parameters.columnCodes[P::y];
    bool added = false;
    // The report tells what the object kept: it may round what it stores.
    juce::Point<double> stored;
    forgetExtents();
    {
        const ScopedRecordLock lock (*this, object);
        const int before = scatterplotInterface->getSize (object, client);
        scatterplotInterface->addPoint (object, client, xCode, yCode, d.x, d.y);
        const int after = scatterplotInterface->getSize (object, client);
        added = after > before;
        if (added)
            stored = storedPosition (object, after - 1);
    }
    // A point the object refused is neither reported nor selected.
    if (added)
        report ({ EditorAtom::fromText ("add"), EditorAtom::fromFloat (stored.x), EditorAtom::fromFloat (stored.y) });
    objectChanged (VopaTypes::change_other);
    // The added point is selected in the model, which is read whole for it.
    if (added)
        finishModel();
    if (added && ! own.nodes.isEmpty())
        selectedNodes.add (own.nodes.getLast());

    if (container->getToolInterval() <= 0.0)
        startDragging (x, y, 0, 0, shift, false);
    else
        gesture.drawing = true;
    container->refresh();
}

bool ScatterplotEditor::clickOnData (int x, int y)
{
    finishModel();
    const ScopedRecordLock lock (*this, object);
    return scatterplotGetConnectionAt (x, y) != nullptr || scatterplotGetNodeAt (x, y) != nullptr;
}

bool ScatterplotEditor::isMovingSelection()
{
    return gesture.movingSelection || drawingConnection;
}

//==================================================================================================
// Drag steps.

void ScatterplotEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    selectionRect = juce::Rectangle<int> (dx < 0 ? x + dx : x, dy < 0 ? y + dy : y, std::abs (dx), std::abs (dy));
}

void ScatterplotEditor::dragSelection (int, int, int dx, int dy, bool, bool)
{
    if (constrainDrag)
    {
        // The first step chooses the axis, a tie the vertical one.
        if (! constrainAxisChosen)
        {
            constrainHorizontal = std::abs (dy) < std::abs (dx) ? 1 : 0;
            constrainAxisChosen = true;
        }
        if (constrainHorizontal == 1)
            dy = 0;
        else
            dx = 0;
    }
    dragDistance = { dx, dy };
}

void ScatterplotEditor::dragWithCommand (int x, int y, int dx, int dy)
{
    gesture.drawing = true;
    drawPosition = { x + dx, y + dy };
    runDrawingTimer();
}

//==================================================================================================
// Releases.

void ScatterplotEditor::endSelecting()
{
    {
        const ScopedRecordLock lock (*this, object);
        scatterplotSelectInRect (selectionRect);
    }
    gesture.selecting = false;
    repaintSelection();
}

void ScatterplotEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

void ScatterplotEditor::endMovingSelection()
{
    const bool written = scatterplotMoveSelection (dragDistance.x, dragDistance.y);
    gesture.movingSelection = false;
    forgetMove();
    // A click that moved nothing changed only the selection, drawn over the picture that stays. What
    // was written comes back as a change of its rows: till then the kept points stand for it.
    if (written)
    {
        const bool keptCurrent = kept.valid && ! pictures.backgroundDirty && visible && ! allBuffersVisible;
        repaintChain();
        if (keptCurrent)
            showKeptPoints();
    }
    else
    {
        repaintSelection();
    }
}

void ScatterplotEditor::forgetMove()
{
    dragDistance = {};
    constrainDrag = constrainAxisChosen = false;
    resizingSelection = false;
    drawingConnection = false;
    connectionSource = {};
    draggedNode = {};
    connectionGrabOffset = {};
}

bool ScatterplotEditor::dropHeldElements (VopaTypes::change_type)
{
    editorDeselectAll();
    endDrawing();
    selectionRect = {};
    forgetMove();
    return true;
}

void ScatterplotEditor::endDrawing()
{
    gesture.drawing = false;
    // Once this returns no tick runs: the stop waits for one under way, which gives up its wait for
    // the message thread.
    getDrawingTimer().stopTimer();
}

bool ScatterplotEditor::changePosition (int x, int y, bool on)
{
    changingPosition = on;
    pointerPosition = { x, y };
    if (! noRepaint)
        repaint();
    return true;
}

//==================================================================================================
// The drawing timer.

ScatterplotDrawingTimer& ScatterplotEditor::getDrawingTimer()
{
    if (drawingTimer == nullptr)
        drawingTimer = std::make_unique<ScatterplotDrawingTimer> ([this] { drawingTimerCallback(); });
    return *drawingTimer;
}

void ScatterplotEditor::runDrawingTimer()
{
    getDrawingTimer().run (PixelConversion::toPixel (container->getToolInterval()));
}
