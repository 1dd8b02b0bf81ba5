// Where the table's columns and rows lie and what lies under a point, without painting.
#include "editors/matrix/MatrixTableGeometry.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
/** Four columns of 100, 60, 80 and 50 pixels, ten rows of 20, row headers 30 wide, a header band. */
struct GeometryTest : public ::testing::Test
{
    GeometryTest()
    {
        g.width = 300;
        g.height = 220;
        g.rowHeight = 20;
        g.headerHeight = 20;
        g.rowHeaderWidth = 30;
        g.columnCount = 4;
        g.rowCount = 10;
        g.widths = &widths;
    }

    juce::Array<int> widths { 100, 60, 80, 50 };
    MatrixTableGeometry g;
};

TEST_F (GeometryTest, ColumnsAreCountedFromColumnZeroUntilTheyFillTheWidth)
{
    struct Case
    {
        int width, rowHeaderWidth, fitting, visible;
    };
    // The room right of the row headers: 270 takes 100 + 60 + 80 + 50 (the sum reaches it at the last).
    // The visible ones are those that start left of the right edge.
    for (auto c : { Case { 300, 30, 4, 4 }, Case { 190, 30, 2, 2 }, Case { 191, 30, 3, 3 }, Case { 130, 30, 1, 1 },
                    Case { 30, 30, 0, 0 }, Case { 10, 30, 0, 0 }, Case { 1000, 0, 4, 4 } })
    {
        g.width = c.width;
        g.rowHeaderWidth = c.rowHeaderWidth;
        EXPECT_EQ (g.fittingCount(), c.fitting) << c.width;
        EXPECT_EQ (g.visibleColumns(), c.visible) << c.width;
    }
    g.columnCount = 0;
    EXPECT_EQ (g.fittingCount(), 0);
    EXPECT_EQ (g.visibleColumns(), 0);
}

TEST_F (GeometryTest, ColumnsSpanFromTheFirstVisibleOneLessTheOffsetInsideIt)
{
    g.firstColumn = 1;
    g.scrollX = 130.0; // 30 into the second stretch of column 0's width
    EXPECT_EQ (g.columnOffset(), 30);
    std::vector<std::tuple<int, int, int>> seen;
    g.forEachVisibleColumn ([&] (int column, int left, int w) { seen.emplace_back (column, left, w); });
    // Three visible (n + 1 = 4, but only columns 1 to 3 exist from column 1).
    ASSERT_EQ (seen.size(), 3u);
    EXPECT_EQ (seen[0], std::make_tuple (1, 0, 60));
    EXPECT_EQ (seen[1], std::make_tuple (2, 60, 80));
    EXPECT_EQ (seen[2], std::make_tuple (3, 140, 50));
    EXPECT_EQ (g.columnLeft (3), 140);
    EXPECT_EQ (g.columnLeft (0), -100); // left of the first visible: as far left as it is wide

    // Column 0 without a width: the offset is the scroll position itself, and no division happens.
    widths.set (0, 0);
    EXPECT_EQ (g.columnOffset(), 130);
}

TEST_F (GeometryTest, ColumnsOfUnequalWidthsFillTheViewWhereverTheyAreScrolled)
{
    // Widths as a column drag leaves them: a wide one first, a wide one last, or one in the middle.
    for (auto set : { juce::Array<int> { 100, 60, 80, 50 }, juce::Array<int> { 300, 50, 50, 50, 50, 50 },
                      juce::Array<int> { 50, 50, 50, 50, 300 }, juce::Array<int> { 60, 60, 400, 60, 60 } })
    {
        widths = set;
        g.columnCount = set.size();
        const long long total = g.columnStart (g.columnCount);
        const int room = g.width - g.rowHeaderWidth;
        for (double start = 0.0; start <= (double) (total - room); start += 7.0)
        {
            g.scrollX = start;
            g.firstColumn = g.columnAtScroll (start);
            EXPECT_EQ (g.columnLeft (g.firstColumn), g.rowHeaderWidth - (int) (start - g.columnStart (g.firstColumn)));
            int left = 0, right = 0;
            bool first = true;
            g.forEachVisibleColumn ([&] (int, int l, int w) {
                if (std::exchange (first, false))
                    left = l;
                EXPECT_EQ (l, right == 0 ? left : right) << "columns drawn side by side";
                right = l + w;
            });
            EXPECT_LE (left, g.rowHeaderWidth) << set[0] << " at " << start;
            EXPECT_GE (right, g.width) << set[0] << " at " << start;
        }

        // Scrolled to the end, the last column ends on the right edge.
        g.scrollX = (double) (total - room);
        g.firstColumn = g.columnAtScroll (g.scrollX);
        EXPECT_EQ (g.columnLeft (g.columnCount - 1) + set.getLast(), g.width) << set[0];
    }
}

TEST_F (GeometryTest, RowBandsStartAtTheFractionOfTheFirstVisibleRow)
{
    g.firstRow = 2.5;
    EXPECT_EQ (g.firstWholeRow(), 2);
    EXPECT_DOUBLE_EQ (g.bandTop (0), 10.0); // 10 pixels above the header band's lower edge
    EXPECT_EQ (g.rowTop (2), 10);
    EXPECT_EQ (g.rowTop (3), 30);
    EXPECT_EQ (g.rowAt (20 + 15), 3); // 15 pixels below the header band
    EXPECT_EQ (g.rowAt (12), 2);
    EXPECT_EQ (g.rowAt (9), -1);
    EXPECT_DOUBLE_EQ (g.visibleRows(), 10.0);
    g.rowCount = 3;
    EXPECT_DOUBLE_EQ (g.visibleRows(), 3.0);
    EXPECT_EQ (g.rowAt (20 + 15 + 60), -1); // past the visible bands
}

TEST_F (GeometryTest, TheCellUnderAPoint)
{
    struct Case
    {
        int x, y, row, column;
    };
    for (auto c : { Case { 31, 21, 0, 0 }, Case { 130, 45, 1, 0 }, Case { 131, 45, 1, 1 }, Case { 30, 45, 1, -1 },
                    Case { 100, 20, -1, 0 }, Case { 299, 219, 9, 3 }, Case { 100, 500, -1, 0 } })
    {
        int row = -2, column = -2;
        g.cellAt (c.x, c.y, row, column);
        EXPECT_EQ (row, c.row) << c.x << " " << c.y;
        EXPECT_EQ (column, c.column) << c.x << " " << c.y;
    }

    // No cell right of the last column.
    g.width = 600;
    int row = -2, column = -2;
    g.cellAt (400, 50, row, column);
    EXPECT_EQ (column, -1);
}

TEST_F (GeometryTest, HeaderBandAndColumnBorders)
{
    int column = -2;
    EXPECT_TRUE (g.columnHeaderAt (140, 10, column));
    EXPECT_EQ (column, 1);
    EXPECT_TRUE (g.columnHeaderAt (10, 10, column)); // the corner
    EXPECT_EQ (column, -1);
    EXPECT_FALSE (g.columnHeaderAt (140, 21, column));
    EXPECT_FALSE (g.columnHeaderAt (140, -1, column));
    g.headerHeight = 0;
    EXPECT_FALSE (g.columnHeaderAt (140, 10, column));
    g.headerHeight = 20;

    struct Case
    {
        int x;
        bool onBorder;
        int column;
    };
    // Column 0's right border is at 130, column 1's at 190: two pixels either side catch it.
    for (auto c : { Case { 128, true, 0 }, Case { 132, true, 0 }, Case { 127, false, -1 }, Case { 133, false, -1 },
                    Case { 190, true, 1 }, Case { 10, false, -1 }, Case { 500, false, -1 } })
    {
        int found = -2;
        EXPECT_EQ (g.resizeBorderAt (c.x, found), c.onBorder) << c.x;
        EXPECT_EQ (found, c.column) << c.x;
    }
}

TEST_F (GeometryTest, SelectionBandsLieWithinTheCells)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* what;
        int width, height, firstColumn;
        double scrollX, firstRow;
        int row;
        R rowBand;
        int column;
        R columnBand;
    };
    // Columns 0 and 1 take 160 pixels, so a scroll of 230 shows column 2 from 70 pixels into it: 10 of
    // its 80 pixels show right of the row headers, and column 3 starts there.
    for (auto c : { Case { "unscrolled", 300, 220, 0, 0.0, 0.0, 1, R (30, 40, 270, 20), 1, R (130, 20, 60, 200) },
                    Case { "a row below the shown ones", 300, 220, 0, 0.0, 0.0, 10, R(), 4, R() },
                    Case { "a part row at the bottom", 300, 110, 0, 0.0, 0.0, 4, R (30, 100, 270, 10), 0,
                           R (30, 20, 100, 90) },
                    Case { "rows and columns scrolled", 300, 220, 2, 230.0, 2.5, 3, R (30, 30, 270, 20), 3,
                           R (40, 20, 50, 200) },
                    Case { "partly behind the row headers", 300, 220, 2, 230.0, 2.5, 2, R(), 2, R (30, 20, 10, 200) },
                    Case { "a column left of the first", 300, 220, 2, 230.0, 0.0, 0, R (30, 20, 270, 20), 1, R() },
                    Case { "narrower than the row headers", 20, 220, 0, 0.0, 0.0, 0, R(), 0, R() },
                    Case { "lower than the header band", 300, 15, 0, 0.0, 0.0, 0, R(), 0, R() } })
    {
        g.width = c.width;
        g.height = c.height;
        g.firstColumn = c.firstColumn;
        g.scrollX = c.scrollX;
        g.firstRow = c.firstRow;
        const auto row = g.rowBand (c.row), column = g.columnBand (c.column);
        EXPECT_TRUE (row == c.rowBand || (row.isEmpty() && c.rowBand.isEmpty())) << c.what << ": " << row.toString();
        EXPECT_TRUE (column == c.columnBand || (column.isEmpty() && c.columnBand.isEmpty()))
            << c.what << ": " << column.toString();
    }
}
} // namespace
