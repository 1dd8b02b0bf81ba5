#pragma once
// Where a table's parts lie in its display, from the quantities a paint or a click takes once:
// column spans from the first visible column, row bands from the first visible row (which may stand
// between two rows), the header band, and the hit tests that the mouse and the cell editor use. The
// painting and the input read the same positions from here.
//
// Columns: column f_c + j spans from x_j = w_r - x_off + w(f_c) + ... + w(f_c + j - 1) to
// x_j + w(f_c + j), where x_off is how far the scroll position lies inside the first visible column.
// Rows: row t + k (t the first visible row, truncated, and phi its fraction) lies from
// y_k = h + (k - phi) * R to y_k + R.
#include <juce_graphics/juce_graphics.h>

#include <functional>

struct MatrixTableGeometry
{
    int width = 0, height = 0;
    /** R: the height of a row. */
    int rowHeight = 20;
    /** h: the column-header band's height, 0 when hidden. */
    int headerHeight = 0;
    /** w_r: the row-header column's width, 0 when hidden. */
    int rowHeaderWidth = 0;
    int columnCount = 0, rowCount = 0;
    /** The stored widths; a column without one is 0 wide. */
    const juce::Array<int>* widths = nullptr;
    /** f_c, a whole number. */
    int firstColumn = 0;
    /** f_r, which may have a fraction. */
    double firstRow = 0.0;
    /** The horizontal scroll offset, in pixels. */
    double scrollX = 0.0;

    int columnWidth (int column) const;
    /** n: how many columns from column 0 it takes to fill the width right of the row headers. */
    int fittingCount() const;
    /** v_c: how many columns from f_c start left of the display's right edge. */
    int visibleColumns() const;
    /** v_r: min (row count, (height - h) / R), not rounded. */
    double visibleRows() const;
    /** x_off: how far the scroll position lies inside the first visible column. A position outside
        it (a table without its horizontal bar moves by whole columns) counts modulo column 0's
        width. */
    int columnOffset() const;
    /** Where a column starts in the whole table, from column 0's left edge. */
    long long columnStart (int column) const;
    /** The column whose span holds a scroll position; the last one past the table's end. */
    int columnAtScroll (double position) const;
    /** t, the first visible row, and y_k, the top of band k (not rounded). */
    int firstWholeRow() const;
    double bandTop (int band) const;

    /** Calls visit (column, left, columnWidth) for each visible column that exists, left to right. */
    void forEachVisibleColumn (const std::function<void (int column, int left, int columnWidth)>& visit) const;

    /** The row whose band holds y, -1 when none. */
    int rowAt (double y) const;
    /** The cell under a point; -1 for the row or the column where there is none. */
    void cellAt (int x, int y, int& row, int& column) const;
    /** Whether the point lies in the column-header band, and the column under it (-1 when none). */
    bool columnHeaderAt (int x, int y, int& column) const;
    /** Whether x lies within 2 pixels of a visible column's right border, and that column. */
    bool resizeBorderAt (int x, int& column) const;
    /** The left edge of a column in the display, counted from the first visible column (leftwards
        for a column left of it). */
    int columnLeft (int column) const;
    /** The top edge of a row's band, truncated. */
    int rowTop (int row) const;

    /** Where the cells show: right of the row headers and below the header band; empty when the
        headers fill the display. */
    juce::Rectangle<int> cellArea() const;
    /** The selection band across a row, for a row from f_r to below f_r + min (row count,
        (height - h) / R + 1); the band of a visible column, from the header band down. Both are cut
        to the cell area, so a column scrolled behind the row headers, or a display no larger than
        its headers, has an empty band. */
    juce::Rectangle<int> rowBand (int row) const;
    juce::Rectangle<int> columnBand (int column) const;
};
