// The table's drawing. The table itself (background, grid, cells, headers) goes into the editor's
// background picture, read afresh from the record at each rendering but only for the visible cells;
// the selection bands and the foremost frame are drawn over that picture at every paint, so a
// selection change needs only a repaint.
#include "editors/matrix/MatrixDisplay.h"

#include "editors/matrix/MatrixTextFitting.h"

namespace
{
// Half transparent, so the background and the grid lines already drawn beneath still show through.
const juce::Colour objectCellFill = juce::Colour (0xffd3d3d3).withAlpha (0.5f);
const juce::Colour objectCellFrame { 0xff808080 };
} // namespace

void MatrixEditor::MatrixDisplay::paint (juce::Graphics& g)
{
    // The picture is reused until it is marked dirty. Code that changes cells, widths or the
    // scroll position must set backgroundDirty, or a repaint shows the old table.
    if (! editor->pictures.backgroundImage.isValid() || editor->pictures.backgroundDirty)
        editor->updateBackgroundOffscreens();
    g.drawImageAt (editor->pictures.backgroundImage, 0, 0);

    if (editor->foremost && ! editor->container->isLayoutSuperposed())
    {
        g.setColour (getForemostFrameColour());
        g.drawRect (getLocalBounds(), 2);
    }

    // While a nested editor is open paintMatrix draws no cells, so there is nothing for the bands
    // to mark.
    if (editor->inner.get() == nullptr && (! editor->selectedRows.isEmpty() || editor->selectedColumn >= 0))
        paintSelection (g);
}

// Starts from the colour the frame is mostly seen against, the header's or, without headers, the
// table's. contrasting darkens a light base and lightens a dark one, so the frame shows on either.
juce::Colour MatrixEditor::MatrixDisplay::getForemostFrameColour()
{
    const auto base = editor->headerVisible == VopaTypes::header_none ? editor->getTableBackground()
                                                                      : editor->headerBackgroundColor;
    return base.contrasting (0.2f);
}

void MatrixEditor::MatrixDisplay::paintMatrix (juce::Graphics& g)
{
    g.fillAll (editor->getTableBackground());
    // Returns before the lock is taken, so this path has nothing to unlock.
    if (editor->inner.get() != nullptr)
        return;

    const auto model = editor->getModel();
    // Every text below is measured, which fonts do only under the message manager.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    model.lock();
    // Taken under the lock, which is held until the headers are done, so that the row and column
    // counts agree with the cells read below. Any return added in between must unlock first.
    const auto geometry = getGeometry();
    if (editor->gridVisible)
        paintGrid (g, geometry);
    paintCels (g, geometry);
    if (editor->headerVisible != VopaTypes::header_none)
        paintHeaders (g, geometry);
    model.unlock();
}

void MatrixEditor::MatrixDisplay::paintGrid (juce::Graphics& g, const MatrixTableGeometry& geometry)
{
    g.setColour (editor->gridColor);
    const double shownRows = geometry.visibleRows();
    const float top = (float) geometry.headerHeight;
    // Stops the vertical lines where the rows end: a header of 20 and 3.5 rows of 20 give a bottom
    // of 90.
    const float bottom = (float) (geometry.headerHeight + geometry.rowHeight * shownRows);

    // Between the visible columns: at the right edge of each but the last.
    int drawn = 0;
    const int lines = geometry.visibleColumns() - 1;
    geometry.forEachVisibleColumn ([&] (int, int left, int w) {
        if (drawn++ < lines)
            g.drawVerticalLine (left + w, top, bottom);
    });

    // Across: one line more than the whole rows shown.
    for (int k = 0;; ++k)
    {
        g.drawHorizontalLine ((int) geometry.bandTop (k), (float) geometry.rowHeaderWidth, (float) geometry.width);
        if (k >= shownRows)
            break;
    }
}

void MatrixEditor::MatrixDisplay::paintCels (juce::Graphics& g, const MatrixTableGeometry& geometry)
{
    const double shownRows = geometry.visibleRows();
    const int first = geometry.firstWholeRow();
    geometry.forEachVisibleColumn ([&] (int column, int left, int w) {
        // The first bound lets in a row cut off at the bottom: with 10.5 rows shown, k runs from 0
        // to 10. The second stops at the last row when the table is shorter than the view.
        for (int k = 0; k < shownRows && editor->firstVisibleRow + k < geometry.rowCount; ++k)
            paintCell (g, first + k, column, left, (int) geometry.bandTop (k), w);
    });
}

void MatrixEditor::MatrixDisplay::paintCell (juce::Graphics& g, int row, int column, int x, int y, int width)
{
    const auto& font = editor->cellFont;
    const int rowHeight = editor->getRowHeight();
    int type = MatrixTableModel::emptyCell;
    // Asks for text fitted to the cell less 2 pixels, and gets the cell's type back through the
    // pointer in the same read.
    const auto text = getTextForCell (row, column, (int) (width - 2.0), font, &type, true);

    // Comes before the test for empty text, so an object cell without text still shows its fill
    // and frame.
    if (type == MatrixTableModel::objectCell)
    {
        g.setColour (objectCellFill);
        g.fillRect (x, y, width, rowHeight);
        g.setColour (objectCellFrame);
        g.drawRect (x, y, width, rowHeight, 1);
    }
    if (text.isEmpty())
        return;

    const int fontHeight = (int) font.getHeight();
    const int textWidth = font.getStringWidth (text);
    g.setColour (editor->getTableForeground());
    g.setFont (font);
    // JUCE takes y as the baseline, not the top of the text. With a row of 20 and a font of 14 it
    // is y + 3 + 14 - 2, that is y + 15. Across, a text of 40 in a cell of 100 starts at x + 30.
    g.drawSingleLineText (text, (int) (x + (width - textWidth) * 0.5), y + (rowHeight - fontHeight) / 2 + fontHeight - 2);
}

// type must point to a valid int, as it is written on every call. With fit false the text comes
// back whole, and width and font are not used.
juce::String MatrixEditor::MatrixDisplay::getTextForCell (int row, int column, int width, const juce::Font& font,
                                                          int* type, bool fit)
{
    const auto cell = editor->getModel().getCell (row, column);
    *type = cell.type;
    if (! fit)
        return cell.text;
    return formatString (cell.text, cell.type == MatrixTableModel::floatCell, width, font);
}

juce::String MatrixEditor::MatrixDisplay::formatString (const juce::String& text, bool isNumber, int width,
                                                        const juce::Font& font)
{
    return MatrixTextFitting::fitText (text, isNumber, width, font);
}

// Measures in headerFont, the font paintColumnHeaders draws with; another font would give a label
// of the wrong width.
juce::String MatrixEditor::MatrixDisplay::getShortColName (const juce::String& name, int width)
{
    return MatrixTextFitting::shortColumnName (name, width, editor->headerFont);
}

//==================================================================================================
// Headers.

void MatrixEditor::MatrixDisplay::paintHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry)
{
    const auto visibility = editor->headerVisible;
    if (visibility == VopaTypes::header_all || visibility == VopaTypes::header_columns)
        paintColumnHeaders (g, geometry);
    if (visibility == VopaTypes::header_all || visibility == VopaTypes::header_rows)
        paintRowHeaders (g, geometry);

    // The column header band is filled from x = 0, under the corner as well, so the corner is
    // painted last to cover what both header passes left there.
    if (visibility == VopaTypes::header_all)
    {
        const int rowHeaderWidth = geometry.rowHeaderWidth;
        g.setColour (editor->headerBackgroundColor);
        g.fillRect (0, 0, rowHeaderWidth, geometry.rowHeight);
        g.setColour (editor->headerBorderColor);
        g.drawVerticalLine (rowHeaderWidth, 0.0f, (float) geometry.rowHeight);
    }
}

void MatrixEditor::MatrixDisplay::paintColumnHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry)
{
    const int w = geometry.width, h = geometry.headerHeight;
    const auto& font = editor->headerFont;
    const int fontHeight = (int) font.getHeight(), descent = (int) font.getDescent();
    const auto model = editor->getModel();

    g.setColour (editor->headerBackgroundColor);
    g.fillRect (0, 0, w, h);
    g.setColour (editor->headerBorderColor);
    g.drawHorizontalLine (0, 0.0f, (float) w);
    g.drawHorizontalLine (h, 0.0f, (float) w);
    g.drawVerticalLine (0, 0.0f, (float) h);

    g.setFont (font);
    geometry.forEachVisibleColumn ([&] (int column, int left, int cw) {
        g.setColour (editor->headerBorderColor);
        g.drawVerticalLine (left, 0.0f, (float) h);
        g.drawVerticalLine (left + cw, 0.0f, (float) h);

        auto label = model.getColumnLabel (column);
        int labelWidth = font.getStringWidth (label);
        // Keeps a margin of 8 pixels: in a column of 100, a label of 92 or more is shortened.
        if (labelWidth >= cw - 8)
        {
            label = getShortColName (label, cw);
            // Measured again, because the centring below needs the width of the text really drawn.
            labelWidth = font.getStringWidth (label);
        }
        g.setColour (editor->headerForegroundColor);
        // The baseline for a centred line: a band of 20, a font of 14 and a descent of 3 give 11 +
        // 3 = 14.
        g.drawSingleLineText (label, (int) (left + (cw - labelWidth) * 0.5), fontHeight - descent + (h - fontHeight) / 2);
    });
}

void MatrixEditor::MatrixDisplay::paintRowHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry)
{
    const int rowHeaderWidth = geometry.rowHeaderWidth, rowHeight = geometry.rowHeight;
    const auto& font = editor->headerFont;
    const int fontHeight = (int) font.getHeight();

    g.setColour (editor->headerBackgroundColor);
    g.fillRect (0, geometry.headerHeight, rowHeaderWidth, geometry.height);
    g.setColour (editor->headerBorderColor);
    g.drawRect (0, geometry.headerHeight, rowHeaderWidth, geometry.height, 1);

    // As many labels as bands fit, but none past the last row.
    const int first = geometry.firstWholeRow();
    // A height of 200 with rows of 20 allows 180 / 20 + 3 = 12 labels; with 100 rows and row 95
    // first, only 5 are drawn. If first lies past the end the count is negative and the loop does
    // not run.
    const int labels = juce::jmin (geometry.rowCount - first, (geometry.height - rowHeight) / rowHeight + 3);
    g.setFont (font);
    for (int k = 0; k < labels; ++k)
    {
        // Added in 64 bits, so a large firstRowNumber cannot overflow an int on the way; the
        // result is shown as an unsigned 32-bit number. With firstRowNumber 1, row index 5 is
        // labelled 6.
        const auto number = (juce::uint32) ((long long) editor->firstRowNumber + first + k);
        const juce::String label (number);
        const int top = (int) geometry.bandTop (k);
        g.setColour (editor->headerForegroundColor);
        g.drawSingleLineText (label, (rowHeaderWidth - font.getStringWidth (label)) / 2 - 1,
                              top + (rowHeight - fontHeight) / 2 + fontHeight);
        g.setColour (editor->headerBorderColor);
        g.drawHorizontalLine (top + rowHeight, 0.0f, (float) rowHeaderWidth);
    }
}

//==================================================================================================
// The live layer.

void MatrixEditor::MatrixDisplay::paintSelection (juce::Graphics& g)
{
    // Computed at every paint, so the bands follow scrolling and resizing without being stored.
    const auto geometry = getGeometry();
    g.setColour (editor->selectionColour);
    for (int row : editor->selectedRows)
        g.fillRect (geometry.rowBand (row));
    // selectionColour has an alpha of 0.2, so the table shows through. Where a row band and the
    // column band overlap, the two layers add up to 0.36, which makes the selected cell stand out.
    if (editor->selectedColumn >= 0)
        g.fillRect (geometry.columnBand (editor->selectedColumn));
}
