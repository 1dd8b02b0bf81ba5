// The table's mouse and keys: clicks select a cell, a whole row (on its header) or a whole column
// (on its header); a second click on the selected cell, within 300 ms or after them, edits it or
// opens the object it holds; a press on a column's right border in the header drags its width; the
// arrows move the selection and scroll; the wheel scrolls the rows; a pointer resting on a column
// header too narrow for its name shows the name in a tooltip.
#include "editors/matrix/MatrixDisplay.h"

#include "chrome/EditorTextField.h"
#include "chrome/EditorTooltip.h"
#include "chrome/HostModifiers.h"
#include "chrome/ViewScrollBar.h"

//==================================================================================================
// Reports.

void MatrixEditor::MatrixDisplay::reportRows()
{
    if (editor->listener != nullptr)
        editor->listener->outputEditorSelection (editor, { -1.0, -1.0, -1.0, -1.0 }, {});
}

// Makes the same listener call as reportRows, with the same four -1.0 values; the string "col" is
// all that tells a column change from a row change.
void MatrixEditor::MatrixDisplay::reportColumn()
{
    if (editor->listener != nullptr)
        editor->listener->outputEditorSelection (editor, { -1.0, -1.0, -1.0, -1.0 }, "col");
}

// Hands over selectedRows as it stands at the call, so callers change the array first and notify
// afterwards.
void MatrixEditor::MatrixDisplay::notifyRows()
{
    editor->notifySelectionListenersByIndex (editor->selectedRows.size(), editor->selectedRows);
}

//==================================================================================================
// Presses.

void MatrixEditor::MatrixDisplay::mouseDown (const juce::MouseEvent& e)
{
    // A table inside another view (an inspector, a nested table) brings that view forward.
    editor->container->setForemost (editor->container->getIndexOfView (editor->getOutermostEditor()));

    int column = -1, row = -1;
    // The header is tested before the cells, so a press there never reaches getCell or the
    // double-click logic.
    if (clickOnColumnHeader (e.x, e.y, &column))
    {
        pressColumnHeader (e.x, column);
        return;
    }
    getCell (e.x, e.y, &row, &column);
    // Both indices start at -1, so a press for which either one stays negative, as on a row header
    // or in empty space, falls through to pressElsewhere.
    if (row >= 0 && column >= 0)
        pressCell (row, column, HostModifiers::anyHeld (e.mods, HostModifiers::shift));
    else
        pressElsewhere (e.x, e.y);
}

// Starts either a width drag or a column selection. The row selection is dropped in both cases,
// but a press on a border leaves selectedColumn as it was.
void MatrixEditor::MatrixDisplay::pressColumnHeader (int x, int column)
{
    cancelPendingClick();
    auto& rows = editor->selectedRows;
    if (! rows.isEmpty())
    {
        rows.clearQuick();
        reportRows();
    }

    int border = -1;
    if (clickOnResizeColumn (x, &border))
    {
        resizingColumn = true;
        // mouseDrag measures its first step from here; without this the width would jump by the
        // whole pointer position.
        lastDragX = x;
        resizedColumn = border;
        reportRows();
    }
    else
    {
        editor->selectedColumn = column;
        reportColumn();
    }
    repaint();
}

// clickPending decides the meaning of a press. If no click is pending, the press selects the cell
// and starts the timer; if one is, the press edits or opens the cell. Example: cell (3, 2) is
// already selected and is pressed once. clickRow and clickColumn become 3 and 2, and if no second
// press comes, doubleClickTimerCallback opens the field. On a cell not yet selected they stay -1
// and the timer running out opens nothing.
void MatrixEditor::MatrixDisplay::pressCell (int row, int column, bool shift)
{
    auto& rows = editor->selectedRows;
    // Worked out before the selection changes below. It needs exactly one selected row, so after a
    // shift selection such as rows 2 and 5 no cell counts as already selected.
    const bool isSelectedCell = rows.size() == 1 && rows.getFirst() == row && editor->selectedColumn == column;
    const int type = editor->getModel().getCell (row, column).type;

    if (clickPending)
    {
        // The second click of a double click: it acts only on the cell already selected.
        cancelPendingClick();
        if (isSelectedCell && type == MatrixTableModel::objectCell)
            editor->openEditorForObject (row, column);
        else if (isSelectedCell)
            editCell (row, column);
    }
    else
    {
        if (! isSelectedCell)
        {
            if (! shift)
                rows.clearQuick();
            // Keeps the array ascending and free of duplicates: {2, 5} plus a shift press on 3
            // gives {2, 3, 5}. selectRowUp and selectRowDown rely on this when they take the first
            // and last entries as the top and bottom rows.
            rows.addIfNotAlreadyThere (row);
            rows.sort();
            notifyRows();
            editor->selectedColumn = column;
            if (editing)
                disableEditCell();
            reportColumn();
        }
        // Only a click on the cell already selected is the first half of a slow second click.
        clickPending = true;
        clickRow = isSelectedCell ? row : -1;
        clickColumn = isSelectedCell ? column : -1;
        if (doubleClickTimer == nullptr)
            doubleClickTimer = std::make_unique<CallbackTimer> ([this] { doubleClickTimerCallback(); });
        doubleClickTimer->startTimer (clickInterval);
    }
    reportRows();
    repaint();
}

// Clears the whole selection first, then selects a row if the press was on its header. Shift is
// not passed in, so a row header always replaces the selection rather than extending it.
void MatrixEditor::MatrixDisplay::pressElsewhere (int x, int y)
{
    cancelPendingClick();
    if (editing)
        disableEditCell();
    auto& rows = editor->selectedRows;
    rows.clearQuick();

    const auto geometry = getGeometry();
    // With the row headers hidden their width is 0, and a press at x = 0 would pass the range test
    // without the first condition. The test on y leaves out the corner above the row headers.
    const bool onRowHeaders = geometry.rowHeaderWidth > 0 && x >= 0 && x <= geometry.rowHeaderWidth
                              && y > geometry.headerHeight;
    const int row = onRowHeaders ? getLineByY (y) : -1;
    // The line under the pointer can lie past the last row when the table is shorter than the
    // view; such a press just leaves nothing selected.
    if (row >= 0 && row < geometry.rowCount)
        rows.add (row);
    notifyRows();

    if (editor->selectedColumn >= 0)
    {
        editor->selectedColumn = -1;
        reportColumn();
    }
    reportRows();
    repaint();
}

// Returns the click logic to its idle state. Presses outside the cells, drags and keys all call
// it, so an edit never opens late after the user has moved on to something else.
void MatrixEditor::MatrixDisplay::cancelPendingClick()
{
    clickPending = false;
    clickRow = clickColumn = -1;
    if (doubleClickTimer != nullptr)
        doubleClickTimer->stopTimer();
}

void MatrixEditor::MatrixDisplay::doubleClickTimerCallback()
{
    // Copied first, because cancelPendingClick resets both members to -1.
    const int row = clickRow, column = clickColumn;
    cancelPendingClick();
    // A field already open (a quick second click opened it) is left alone: opening it again would
    // put back the cell's text over what is being typed.
    const auto& rows = editor->selectedRows;
    const auto model = editor->getModel();
    // The table or the selection may have changed while the timer ran, so the cell is checked
    // again against the current counts and selection. A negative row means the press had only
    // selected the cell.
    if (row < 0 || row >= model.getRowCount() || column >= model.getColumnCount() || editing
        || editor->inner.get() != nullptr || rows.size() != 1 || rows.getFirst() != row
        || editor->selectedColumn != column)
        return;
    editCell (row, column);
    if (editor->listener != nullptr)
        editor->listener->doAction ("refresh");
}

//==================================================================================================
// Column resizing and the wheel.

void MatrixEditor::MatrixDisplay::mouseDrag (const juce::MouseEvent& e)
{
    // Done before the resize test, so dragging across a selected cell does not open its field
    // afterwards.
    cancelPendingClick();
    if (! resizingColumn)
        return;

    auto& widths = editor->columnWidths;
    const int c = resizedColumn;
    const auto geometry = getGeometry();
    if (c < 0 || c >= widths.size())
        return;
    // The width before this step, kept so that it can be put back if the last column has no room
    // left to give.
    const int cw = geometry.columnWidth (c);
    const int dx = e.x - lastDragX;
    widths.set (c, juce::jmax (narrowestColumn, cw + dx));

    // The last column takes up what the one before it gives or takes.
    if (c == geometry.columnCount - 2 && c + 1 < widths.size())
    {
        // With widths 100 and 120, dragging right by 30 gives 130 and 90. Dragging by 80 would
        // leave the last column 40, under the minimum of 50, so the dragged column goes back to
        // 100 and the last one is set to 50.
        const int last = geometry.columnWidth (c + 1) - dx;
        if (last <= narrowestColumn - 1)
        {
            widths.set (c, cw);
            widths.set (c + 1, narrowestColumn);
        }
        else
        {
            widths.set (c + 1, last);
        }
    }

    // Each event adds only the distance since the previous one, so the reference point moves along
    // with the pointer.
    lastDragX = e.x;
    editor->initScrollbars (true, true);
    editor->pictures.backgroundDirty = true;
    // Must be set before resized(), which otherwise calls initColumnsWidth and puts every column
    // back to the default width.
    editor->columnsResizedByUser = true;
    editor->resized();
}

// Ends a width drag; until a border is pressed again, mouseDrag does no more than cancel a pending
// click.
void MatrixEditor::MatrixDisplay::mouseUp (const juce::MouseEvent&)
{
    resizingColumn = false;
    resizedColumn = -1;
    lastDragX = 0;
}

void MatrixEditor::MatrixDisplay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A hidden bar has no range to move: everything fits, or the scrollbars are switched off.
    auto& bar = *editor->verticalScrollBar;
    if (bar.isVisible())
        bar.mouseWheelMove (e, wheel);
}

//==================================================================================================
// The column tooltip.

void MatrixEditor::MatrixDisplay::mouseMove (const juce::MouseEvent& e)
{
    // Without column headers there is nothing to name, so neither the tooltip nor its timer is
    // touched.
    const auto visibility = editor->headerVisible;
    if (visibility != VopaTypes::header_all && visibility != VopaTypes::header_columns)
        return;
    mouseX = e.x;
    mouseY = e.y;
    tooltip->setVisible (false);
    mouseOverColumnHeader = mouseY < editor->getRowHeight();
    if (tooltipTimer == nullptr)
        tooltipTimer = std::make_unique<CallbackTimer> ([this] { tooltipTimerCallback(); });
    // Each move restarts the delay, so the tooltip comes only once the pointer has rested for the
    // whole of tooltipDelay.
    tooltipTimer->stopTimer();
    if (mouseOverColumnHeader)
        tooltipTimer->startTimer (tooltipDelay);
}

// The timer is stopped as well, or the tooltip would appear after the pointer had left the table.
void MatrixEditor::MatrixDisplay::mouseExit (const juce::MouseEvent&)
{
    tooltip->setVisible (false);
    if (tooltipTimer != nullptr)
        tooltipTimer->stopTimer();
}

void MatrixEditor::MatrixDisplay::tooltipTimerCallback()
{
    tooltipTimer->stopTimer();
    showTooltip();
    repaint();
    if (editor->listener != nullptr)
        editor->listener->doAction ("refresh");
}

// Works from the position stored by the last mouseMove, and hides the tooltip when the pointer is
// off the headers or the name fits its column.
void MatrixEditor::MatrixDisplay::showTooltip()
{
    const auto geometry = getGeometry();
    int row = -1, column = -1;
    // Only the column is wanted here; the row that comes back is not read.
    geometry.cellAt (mouseX, geometry.height, row, column);
    if (geometry.headerHeight <= 0 || ! mouseOverColumnHeader || column < 0)
    {
        tooltip->text = {};
        tooltip->setVisible (false);
        return;
    }

    const auto name = editor->getModel().getColumnLabel (column);
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const int nameWidth = tooltip->font.getStringWidth (name);
    // In a column 100 pixels wide, a name of up to 88 pixels counts as fitting and gets no
    // tooltip.
    if (nameWidth + 4 <= geometry.columnWidth (column) - 8)
    {
        tooltip->text = {};
        tooltip->setVisible (false);
        return;
    }

    const int width = nameWidth + 4;
    // Moves the tooltip left when it would cross the right edge: in a table 400 wide, a tooltip of
    // 120 at x = 350 starts at 280.
    const int x = mouseX + width > geometry.width ? geometry.width - width : mouseX;
    tooltip->text = name;
    tooltip->setBounds (x, mouseY, width, (int) (tooltip->font.getHeight() + 2.0f));
    tooltip->setVisible (true);
    // False keeps the keyboard focus where it is, so the arrows go on working while the tooltip
    // shows.
    tooltip->toFront (false);
}

//==================================================================================================
// Keys.

bool MatrixEditor::MatrixDisplay::keyPressed (const juce::KeyPress& key)
{
    cancelPendingClick();
    // While a field is open it gets every key, so the arrows move its caret rather than the
    // selection.
    if (editing)
        return textField->keyPressed (key);

    const int code = key.getKeyCode();
    const bool shift = HostModifiers::anyHeld (key.getModifiers(), HostModifiers::shift);
    if (code == juce::KeyPress::leftKey)
        return selectColumnLeft();
    if (code == juce::KeyPress::rightKey)
        return selectColumnRight();
    if (code == juce::KeyPress::upKey)
        return selectRowUp (shift);
    if (code == juce::KeyPress::downKey)
        return selectRowDown (shift);
    if (code == juce::KeyPress::returnKey && editor->selectedRows.size() == 1 && editor->selectedColumn >= 0)
        editCell (editor->selectedRows.getFirst(), editor->selectedColumn);
    // JUCE offers a key to the parent components when false is returned. The arrow methods return
    // true even when the selection cannot move, so arrows are not passed on.
    return false;
}

// Does nothing when no column is selected (-1) or the first one is. The view scrolls by one
// column, and only if the new column lies left of the first visible one.
bool MatrixEditor::MatrixDisplay::selectColumnLeft()
{
    const int c = editor->selectedColumn;
    if (c <= 0)
        return true;
    editor->selectedColumn = c - 1;
    if (editor->firstVisibleColumn > c - 1)
    {
        editor->firstVisibleColumn -= 1;
        auto& bar = *editor->horizontalScrollBar;
        if (bar.isVisible())
            bar.setCurrentRangeStart ((double) getGeometry().columnStart ((int) editor->firstVisibleColumn));
        else
            scrollX = 0.0;
        editor->pictures.backgroundDirty = true;
    }
    repaint();
    reportColumn();
    return true;
}

bool MatrixEditor::MatrixDisplay::selectColumnRight()
{
    const auto geometry = getGeometry();
    const int c = editor->selectedColumn;
    if (c >= geometry.columnCount - 1)
        return true;
    const int cw = geometry.columnWidth (c);
    editor->selectedColumn = c + 1;

    const int n = geometry.fittingCount();
    // With 4 columns fitting and column 2 first, columns 2 to 5 are in view; selecting 6 makes
    // column 3 the first.
    if (c + 1 > n + editor->firstVisibleColumn - 1)
    {
        editor->firstVisibleColumn += 1;
        auto& bar = *editor->horizontalScrollBar;
        if (bar.isVisible())
            bar.setCurrentRangeStart ((double) geometry.columnStart ((int) editor->firstVisibleColumn));
        else if (n + editor->firstVisibleColumn == geometry.columnCount && (double) (cw + 1) * n > geometry.width)
            scrollX = 2.0 * (cw + 1) * n - geometry.width;
        editor->pictures.backgroundDirty = true;
    }
    repaint();
    reportColumn();
    return true;
}

// Moves from the topmost selected row. From {3, 4}, Up gives {2} and shift-Up gives {2, 3, 4}; at
// row 0 a plain Up shrinks the selection to that row.
bool MatrixEditor::MatrixDisplay::selectRowUp (bool shift)
{
    auto& rows = editor->selectedRows;
    if (rows.isEmpty())
        return true;
    const int first = rows.getFirst();
    const int next = first > 0 ? first - 1 : 0;
    if (! shift)
        rows.clearQuick();
    rows.addIfNotAlreadyThere (next);
    rows.sort();
    notifyRows();
    if (editor->firstVisibleRow > rows.getFirst())
        scrollToFirstRow (editor->firstVisibleRow - 1);
    repaint();
    reportRows();
    return true;
}

// Moves from the bottommost selected row, and changes nothing once that is the table's last row.
bool MatrixEditor::MatrixDisplay::selectRowDown (bool shift)
{
    auto& rows = editor->selectedRows;
    const auto geometry = getGeometry();
    if (rows.isEmpty() || rows.getLast() >= geometry.rowCount - 1)
        return true;
    const int next = rows.getLast() + 1;
    if (! shift)
        rows.clearQuick();
    // No sort is needed, as the new row is greater than every row already selected.
    rows.addIfNotAlreadyThere (next);
    notifyRows();
    const int shown = (int) geometry.visibleRows();
    // The cast drops a partly shown row: with 10.5 rows in view from row 5, selecting row 15
    // scrolls to row 6.
    if (next > shown + editor->firstVisibleRow - 1)
        scrollToFirstRow (editor->firstVisibleRow + 1);
    repaint();
    reportRows();
    return true;
}

// Sets the row itself, since a hidden bar is not moved, then gives a visible bar the same place in
// pixels: row 6 at height 20 is 120. Repainting is left to the callers.
void MatrixEditor::MatrixDisplay::scrollToFirstRow (double row)
{
    editor->firstVisibleRow = row;
    auto& bar = *editor->verticalScrollBar;
    if (bar.isVisible())
        bar.setCurrentRangeStart (editor->getRowHeight() * row);
    editor->pictures.backgroundDirty = true;
}
