/*
 * Builds the table's component with its hidden text field and tooltip, answers where cells and
 * headers lie, and follows the scrollbars. Positions are worked out from the editor's current
 * state whenever they are asked for, so hit tests and the text field follow a scroll or a new
 * layout. A scrollbar move sets the first visible column or row, closes or moves an open field,
 * and then asks for a redraw.
 */
#include "editors/matrix/MatrixDisplay.h"

#include "chrome/EditorTextField.h"
#include "chrome/EditorTooltip.h"
#include "chrome/ViewScrollBar.h"

MatrixEditor::MatrixDisplay::MatrixDisplay (MatrixEditor* owner) : editor (owner)
{
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::focusContainer);

    textField = std::make_unique<EditorTextField> (editor->listener, juce::String());
    textField->addListener (this);
    textField->setSelectAllWhenFocused (true);
    // Added without being shown: editCell makes the field visible over a cell, and closeEditCell
    // hides it again.
    addChildComponent (textField.get());

    editor->verticalScrollBar->addListener (this);
    editor->horizontalScrollBar->addListener (this);

    tooltip = std::make_unique<EditorTooltip>();
    const auto header = editor->headerBackgroundColor;
    // Sets the tooltip off from the header's colour: a bright header gives a darker shade, any
    // other a brighter one.
    tooltip->backgroundColour = header.getBrightness() > 0.6f ? header.darker (0.4f) : header.brighter (0.4f);
    tooltip->textColour = editor->headerForegroundColor;
    tooltip->font = editor->headerFont;
    addChildComponent (tooltip.get());
    tooltip->setAlwaysOnTop (true);
}

MatrixEditor::MatrixDisplay::~MatrixDisplay()
{
    // The timers go before the components their callbacks use; the members' own order would
    // destroy the tooltip ahead of its timer.
    doubleClickTimer.reset();
    tooltipTimer.reset();
    tooltip.reset();
    textField.reset();
}

void MatrixEditor::MatrixDisplay::resized()
{
    // The clicked cell has moved under the pointer.
    cancelPendingClick();
    editor->updateBackgroundOffscreens();
}

//==================================================================================================
// Geometry.

MatrixTableGeometry MatrixEditor::MatrixDisplay::getGeometry() const
{
    const auto model = editor->getModel();
    MatrixTableGeometry geometry;
    geometry.width = getWidth();
    geometry.height = getHeight();
    geometry.rowHeight = editor->getRowHeight();
    geometry.headerHeight = editor->getHeaderBandHeight();
    geometry.rowHeaderWidth = editor->getShownRowHeaderWidth();
    geometry.columnCount = model.getColumnCount();
    geometry.rowCount = model.getRowCount();
    // Points at the editor's own widths, so a geometry is for use at once, not for keeping.
    geometry.widths = &editor->columnWidths;
    geometry.firstColumn = (int) editor->firstVisibleColumn;
    geometry.firstRow = editor->firstVisibleRow;
    geometry.scrollX = scrollX;
    return geometry;
}

int MatrixEditor::MatrixDisplay::getLineByY (double y) const
{
    return getGeometry().rowAt (y);
}

void MatrixEditor::MatrixDisplay::getCell (int x, int y, int* row, int* column) const
{
    getGeometry().cellAt (x, y, *row, *column);
}

bool MatrixEditor::MatrixDisplay::clickOnColumnHeader (int x, int y, int* column) const
{
    return getGeometry().columnHeaderAt (x, y, *column);
}

bool MatrixEditor::MatrixDisplay::clickOnResizeColumn (int x, int* column) const
{
    return getGeometry().resizeBorderAt (x, *column);
}

//==================================================================================================
// Scrolling.

void MatrixEditor::MatrixDisplay::scrollBarMoved (ViewScrollBar* bar, double start)
{
    cancelPendingClick();
    const auto geometry = getGeometry();
    if (bar == editor->horizontalScrollBar.get())
    {
        scrollX = start;
        editor->firstVisibleColumn = geometry.columnAtScroll (start);
    }
    else if (bar == editor->verticalScrollBar.get())
    {
        // The fraction is kept, so the top row may be partly scrolled off. With 100 rows of 20
        // pixels and 10 shown, a start of 1900 gives 95 and is pulled back to 90. A table with
        // fewer rows than fit would come out negative, which the jmax below turns into 0.
        double first = start / geometry.rowHeight;
        const double shown = geometry.visibleRows();
        if (first + shown >= geometry.rowCount)
            first = geometry.rowCount - shown;
        editor->firstVisibleRow = juce::jmax (0.0, first);
    }

    // A scroll writes the open field and closes it; the ranges a new layout sets are no scroll, and
    // the field follows its cell through them.
    if (editing && ! editor->layingOut)
        disableEditCell();
    // Does nothing once the edit is closed above; during a layout it moves the field that stayed
    // open.
    placeTextField();
    redrawTable();
}

void MatrixEditor::MatrixDisplay::redrawTable()
{
    editor->pictures.backgroundDirty = true;
    repaint();
    if (editor->listener != nullptr)
        editor->listener->doAction ("refresh");
}
