/*
 * Converts between a table's columns and rows and the pixels of its display, from the scroll state
 * held in the struct. Horizontally, columnOffset says how much of the first visible column is
 * scrolled away, and the column walk, the hit tests and columnLeft start from that same edge.
 * Vertically, the fraction of firstRow shifts the row bands. Nothing is cached, so each call
 * reflects the fields as they stand, and column sums are kept in long long until they are turned
 * into pixels.
 */
#include "editors/matrix/MatrixTableGeometry.h"

#include "framework/PixelConversion.h"

#include <cmath>

int MatrixTableGeometry::columnWidth (int column) const
{
    // An index outside the stored widths gives 0 rather than a failure, so the sums below can ask
    // for a column without checking it first.
    if (widths == nullptr || column < 0 || column >= columnCount || column >= widths->size())
        return 0;
    return widths->getUnchecked (column);
}

int MatrixTableGeometry::fittingCount() const
{
    const long long room = (long long) width - rowHeaderWidth;
    if (columnCount <= 0 || room <= 0)
        return 0;
    long long sum = 0;
    int n = 0;
    while (n < columnCount)
    {
        // The column that reaches the edge is counted too: with 100 pixels of room and widths of
        // 60, the sums are 60 and 120, so the answer is 2. A table too narrow to fill the room
        // gives its column count.
        sum += columnWidth (n++);
        if (sum >= room)
            break;
    }
    return n;
}

int MatrixTableGeometry::visibleColumns() const
{
    // From the first visible column on, every one that starts left of the display's right edge:
    // counted from column 0, columns of unequal widths would leave a blank or miss the last one.
    long long left = (long long) rowHeaderWidth - columnOffset();
    int shown = 0;
    // For a width of 100, row headers of 40, an offset of 10 and columns of 50, the left edges are
    // 30, 80 and 130, so two columns show.
    for (int c = juce::jmax (0, firstColumn); c < columnCount && left < width; ++c, ++shown)
        left += columnWidth (c);
    return shown;
}

long long MatrixTableGeometry::columnStart (int column) const
{
    long long start = 0;
    for (int c = 0; c < column && c < columnCount; ++c)
        start += columnWidth (c);
    return start;
}

int MatrixTableGeometry::columnAtScroll (double position) const
{
    long long right = 0;
    for (int c = 0; c < columnCount; ++c)
    {
        right += columnWidth (c);
        // The strict comparison gives a border to the column on its right: with widths of 50,
        // position 50 is column 1. It also passes over a column of zero width there.
        if (right > position)
            return c;
    }
    return juce::jmax (0, columnCount - 1);
}

double MatrixTableGeometry::visibleRows() const
{
    if (rowHeight <= 0)
        return 0.0;
    return juce::jmax (0.0, juce::jmin ((double) rowCount, (double) (height - headerHeight) / rowHeight));
}

int MatrixTableGeometry::columnOffset() const
{
    const double inside = scrollX - (double) columnStart (firstColumn);
    // With columns of 50 and a scroll of 130, first column 2 starts at 100 and the offset is 30.
    // If the first column were 0, 130 would lie outside it, and the fallback below gives 130 - 50
    // * 2 = 30.
    if (inside >= 0.0 && inside < columnWidth (firstColumn))
        return PixelConversion::toPixel (inside);
    const int first = columnWidth (0);
    // A zero width for column 0 must be caught here, before it becomes a divisor.
    if (first == 0)
        return PixelConversion::toPixel (scrollX);
    return PixelConversion::toPixel (scrollX - first * std::trunc (scrollX / first));
}

int MatrixTableGeometry::firstWholeRow() const
{
    return PixelConversion::toPixel (firstRow);
}

double MatrixTableGeometry::bandTop (int band) const
{
    // With firstRow 2.25, a header of 20 and rows of 20, band 0 starts at 20 - 0.25 * 20 = 15,
    // partly under the header.
    const double fraction = firstRow - std::trunc (firstRow);
    return headerHeight + (band - fraction) * rowHeight;
}

void MatrixTableGeometry::forEachVisibleColumn (const std::function<void (int, int, int)>& visit) const
{
    const int shown = visibleColumns();
    long long left = (long long) rowHeaderWidth - columnOffset();
    for (int j = 0; j < shown && firstColumn + j < columnCount; ++j)
    {
        const int column = firstColumn + j;
        const int w = columnWidth (column);
        visit (column, PixelConversion::toPixel ((double) left), w);
        left += w;
    }
}

int MatrixTableGeometry::rowAt (double y) const
{
    const double shown = visibleRows();
    // The bound may have a fraction: 4.5 visible rows let k run from 0 to 4, so a band cut off by
    // the display is tested as well.
    for (int k = 0; k < shown; ++k)
    {
        const double top = bandTop (k);
        if (top <= y && y < top + rowHeight)
            return firstWholeRow() + k;
    }
    return -1;
}

void MatrixTableGeometry::cellAt (int x, int y, int& row, int& column) const
{
    column = -1;
    if (x > rowHeaderWidth)
        forEachVisibleColumn ([&] (int c, int left, int w) {
            // Both ends count, so x on a shared border matches two columns; the test for column <
            // 0 keeps the left one.
            if (column < 0 && left <= x && x <= (long long) left + w)
                column = c;
        });

    row = -1;
    if (y > headerHeight)
    {
        const int found = rowAt (y);
        // Bands can run past the table's end when it is scrolled down: with 10 rows, firstRow 8
        // and 5 bands, the last three would be rows 10 to 12, which become -1.
        row = found < rowCount ? found : -1;
    }
}

bool MatrixTableGeometry::columnHeaderAt (int x, int y, int& column) const
{
    column = -1;
    if (headerHeight <= 0 || y < 0 || y > rowHeight)
        return false;
    if (x > rowHeaderWidth)
        forEachVisibleColumn ([&] (int c, int left, int w) {
            // The first right edge beyond x wins, so x exactly on a border goes to the right-hand
            // column, unlike in cellAt. The column stays -1 over the row headers or past the last
            // column, yet the result is still true.
            if (column < 0 && (long long) left + w > x)
                column = c;
        });
    return true;
}

bool MatrixTableGeometry::resizeBorderAt (int x, int& column) const
{
    column = -1;
    if (x < rowHeaderWidth - columnOffset())
        return false;

    // The walk cannot be stopped from inside the callback, so this flag makes it ignore the
    // columns after the answer is known.
    bool decided = false, onBorder = false;
    forEachVisibleColumn ([&] (int c, int left, int w) {
        if (decided)
            return;
        const long long right = (long long) left + w;
        if (right - 3 < x && x < right + 3)
        {
            column = c;
            decided = onBorder = true;
        }
        else if (right > x)
        {
            decided = true;
        }
    });
    return onBorder;
}

int MatrixTableGeometry::columnLeft (int column) const
{
    long long left = (long long) rowHeaderWidth - columnOffset();
    for (int c = firstColumn; c < column && c < columnCount; ++c)
        left += columnWidth (c);
    // At most one of the two loops runs: the first adds widths for a column right of the first
    // visible one, this one subtracts them for a column left of it.
    for (int c = juce::jmax (0, column); c < firstColumn; ++c)
        left -= columnWidth (c);
    return PixelConversion::toPixel ((double) left);
}

int MatrixTableGeometry::rowTop (int row) const
{
    return PixelConversion::toPixel (headerHeight + (row - firstRow) * rowHeight);
}

juce::Rectangle<int> MatrixTableGeometry::cellArea() const
{
    const int w = juce::jmax (0, width - rowHeaderWidth), h = juce::jmax (0, height - headerHeight);
    return { rowHeaderWidth, headerHeight, w, h };
}

juce::Rectangle<int> MatrixTableGeometry::rowBand (int row) const
{
    // The extra 1 admits a row cut by the bottom edge: 90 pixels below the header with rows of 20
    // give 90 / 20 + 1 = 5.
    const int shown = rowHeight > 0 ? juce::jmin (rowCount, (height - headerHeight) / rowHeight + 1) : 0;
    if (row < firstRow || row >= firstRow + shown)
        return {};
    const auto cells = cellArea();
    return cells.getIntersection ({ cells.getX(), rowTop (row), cells.getWidth(), rowHeight });
}

juce::Rectangle<int> MatrixTableGeometry::columnBand (int column) const
{
    if (column < firstColumn || column >= firstColumn + visibleColumns() || column >= columnCount)
        return {};
    const auto cells = cellArea();
    // A column starting at 30 with a width of 50 beside row headers of 40 keeps only the part from
    // 40 to 80.
    return cells.getIntersection ({ columnLeft (column), cells.getY(), columnWidth (column), cells.getHeight() });
}
