// PixelsEditor's mouse: a press inspects the cell under it (and in binary mode toggles it), a drag
// changes the cell's value in steps that follow the depth's width, the release ends the inspection.
// Each cell is read and written under the record's lock.
#include "editors/frames/PixelsEditor.h"

#include "chrome/UnboundDrag.h"
#include "framework/PixelConversion.h"

#include <cmath>

void PixelsEditor::setUnboundedDrag (bool unbounded)
{
    // The view is never on screen: the pointer that may leave it is the host's.
    if (unbounded)
        UnboundDrag::begin (listener);
    else if (listener != nullptr)
        listener->doAction ("infiniteMouseDrag");
}

void PixelsEditor::startDragging (int x, int y, int, int, bool, bool)
{
    // A press outside the matrix, before its first cell included, inspects and writes nothing.
    const auto along = axisDelta (x, y);
    const double column = std::floor (domainAt (along.x)), row = std::floor (valueAt (along.y));

    {
        ScopedRecordLock locked (*this, object);
        const int columns = record->getColumnCount (object, client), rows = record->getRowCount (object, client);
        if (! (column >= 0.0 && column < columns && row >= 0.0 && row < rows))
            return;

        gesture.movingSelection = true;
        lastPointerX = x;
        lastPointerY = y;
        inspectedColumn = (int) column;
        inspectedRow = (int) row;

        if (colorMode == 2)
        {
            const float lo = PixelConversion::toSingle (depthLow()), hi = PixelConversion::toSingle (depthHigh());
            const float v = PixelConversion::toSingle (record->getValue (object, client, inspectedRow, inspectedColumn));
            record->setValue (object, client, inspectedRow, inspectedColumn, v > lo + (hi - lo) * 0.5f ? lo : hi);
        }
    }
    // Outside the record's lock: the host is never called while it is held.
    setUnboundedDrag (true);
}

void PixelsEditor::dragSelection (int x, int y, int dx, int dy, bool shift, bool)
{
    if (inspectedColumn < 0 || inspectedRow < 0)
        return;

    const float lo = PixelConversion::toSingle (depthLow()), hi = PixelConversion::toSingle (depthHigh());
    const float width = hi - lo;
    float step = width < 10.0f ? 0.01f : width < 100.0f ? 0.1f : width < 1000.0f ? 1.0f : 10.0f;
    if (shift)
        step *= 10.0f;

    // Towards larger values raises the value: rightwards when vertical, upwards otherwise.
    int pixels = 0;
    if (isVerticalOrientation())
    {
        const int current = x + dx;
        pixels = current - lastPointerX;
        lastPointerX = current;
        lastPointerY = y;
    }
    else
    {
        const int current = y + dy;
        pixels = lastPointerY - current;
        lastPointerX = x;
        lastPointerY = current;
    }

    // A step across the value axis moves nothing, and a value that is not a number stays as it is.
    ScopedRecordLock locked (*this, object);
    const float v = PixelConversion::toSingle (record->getValue (object, client, inspectedRow, inspectedColumn));
    if (pixels == 0 || ! std::isfinite (v))
        return;
    float changed = v + step * (float) pixels;
    if (changed < lo)
        changed = lo;
    else if (changed > hi)
        changed = hi;
    record->setValue (object, client, inspectedRow, inspectedColumn, changed);
}

void PixelsEditor::endMovingSelection()
{
    const bool inspecting = gesture.movingSelection;
    gesture.movingSelection = false;
    inspectedColumn = inspectedRow = -1;
    if (inspecting)
        setUnboundedDrag (false);
}

bool PixelsEditor::dropHeldElements (VopaTypes::change_type)
{
    endMovingSelection();
    return true;
}
