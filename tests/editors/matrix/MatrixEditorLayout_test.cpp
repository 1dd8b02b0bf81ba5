// The table view's construction, column widths, layout of its children and scrollbars, and what an
// object change re-reads.
#include "MatrixFakes.h"
#include "kit/PictureSeam.h"

using namespace matrixtest;

namespace
{
using MatrixLayout = MatrixTest;

// All five factories get the same kind of record, cast to each factory's own pointer type, so the
// test also pins that the pointer comes back unchanged as the address of the record's header. The
// type and view names follow the record's name, while the configuration string starts with the
// same words for all of them.
TEST_F (MatrixLayout, TheFiveFactoriesMakeTheSameTableWhateverTheName)
{
    for (auto* name : { "matrix", "summary", "info", "buffers summary", "buffers info" })
    {
        // Declared before the editor, so it is destroyed after it: the record the editor points to
        // outlives the editor in every pass.
        FakeMatrixRecord named (name);
        auto* summaryRecord = reinterpret_cast<_vopaGuiInterfaceSummary*> (&named.record);
        // The name picks the factory; "matrix" matches none of the comparisons and falls through
        // to the last branch.
        std::unique_ptr<MatrixEditor> made (
            juce::String (name) == "summary"
                ? createSummaryEditor (object(), this, summaryRecord, &container, &listener)
            : juce::String (name) == "info"
                ? createInfoEditor (object(), this, reinterpret_cast<_vopaGuiInterfaceInfo*> (&named.record), &container, &listener)
            : juce::String (name) == "buffers summary"
                ? createBuffersSummaryEditor (object(), this, reinterpret_cast<_vopaGuiInterfaceBuffersSummary*> (&named.record),
                                              &container, &listener)
            : juce::String (name) == "buffers info"
                ? createBuffersInfoEditor (object(), this, reinterpret_cast<_vopaGuiInterfaceBuffersInfo*> (&named.record),
                                           &container, &listener)
                : createMatrixEditor (object(), this, &named.record, &container, &listener));
        EXPECT_EQ (made->getTypeName(), name);
        EXPECT_EQ (made->getViewName(), name);
        EXPECT_EQ (made->getInterface(), &named.record.header);
        EXPECT_TRUE (made->getConfigAsString().startsWith ("interface matrix, ")) << name;
        EXPECT_EQ (made->getContentLength(), 0.0);
    }
}

TEST_F (MatrixLayout, ColumnsShareTheWidthButAreNeverNarrowerThanTheirText)
{
    table.resize (5, 3);
    auto& e = makeEditor (330, 200);
    const int textWidth = e.getCellFont().getStringWidth ("ABCDEFGHILMNO");
    // The row headers take 30 of the 330 pixels, which leaves 300 for three columns, or 100 each.
    // The sample text wins if it is wider than that, and 50 is the lower bound.
    const int expected = juce::jmax (100, textWidth, 50);
    EXPECT_EQ (e.getRowHeaderWidth(), 30);
    EXPECT_EQ (e.getColumnWidths(), juce::Array<int> ({ expected, expected, expected }));

    // However narrow the view, a column keeps 50 pixels and its text.
    e.setBounds (0, 0, 40, 200);
    // Here 40 - 30 leaves 10 pixels for three columns, so the share can't decide the width and
    // only the two lower bounds count.
    EXPECT_EQ (e.getDefaultColumnWidth(), juce::jmax (50, textWidth));
}

TEST_F (MatrixLayout, WithoutColumnsThereAreNoWidthsAndNoDivision)
{
    // Sharing the width among zero columns would divide by zero, so this case must yield an empty
    // list and no horizontal bar.
    table.resize (5, 0);
    auto& e = makeEditor (330, 200);
    EXPECT_TRUE (e.getColumnWidths().isEmpty());
    EXPECT_FALSE (e.getHorizontalScrollBar()->isVisible());
}

TEST_F (MatrixLayout, AfterAColumnDragOnlyTheDefaultColumnsFollowTheWidth)
{
    table.resize (5, 3);
    auto& e = makeEditor (330, 200);
    const int before = e.getDefaultColumnWidth();
    // Drag column 0's right border 20 pixels right in the header.
    const int border = 30 + before;
    auto& d = display();
    // The press must hit the border inside the header band, which is 20 high, hence y = 5. The
    // second point stays at the place of the press through all three events, while the first moves
    // on by 20.
    d.mouseDown (testkit::mouseEvent (d, { border, 5 }, { border, 5 }));
    d.mouseDrag (testkit::mouseEvent (d, { border + 20, 5 }, { border, 5 }));
    d.mouseUp (testkit::mouseEvent (d, { border + 20, 5 }, { border, 5 }));
    // Stops here if the drag missed the border, since the widths compared below would then say
    // nothing about a resized column.
    ASSERT_TRUE (e.getColumnsResizedByUser());
    EXPECT_EQ (e.getColumnWidths()[0], before + 20);

    // Widening the view must raise the default width for columns 1 and 2, while column 0 keeps its
    // dragged width.
    e.setBounds (0, 0, 3000, 200);
    const int after = e.getDefaultColumnWidth();
    EXPECT_GT (after, before);
    EXPECT_EQ (e.getColumnWidths(), juce::Array<int> ({ before + 20, after, after }));
}

TEST_F (MatrixLayout, BothScrollbarsMeetAtASmallCorner)
{
    table.resize (50, 20);
    auto& e = makeEditor (400, 300);
    auto* vertical = e.getVerticalScrollBar();
    auto* horizontal = e.getHorizontalScrollBar();
    ASSERT_TRUE (vertical->isVisible());
    ASSERT_TRUE (horizontal->isVisible());
    // The bars are 10 thick but the corner is only 6 wide and high, so each bar stops 6 short of
    // the edge: 300 - 6 = 294 and 400 - 6 = 394. They therefore overlap in a square of 4 pixels,
    // from (390, 290) to (394, 294).
    EXPECT_EQ (vertical->getBounds(), juce::Rectangle<int> (390, 0, 10, 294));
    EXPECT_EQ (horizontal->getBounds(), juce::Rectangle<int> (0, 290, 394, 10));
    EXPECT_TRUE (e.getScrollbarsCorner()->isVisible());
    EXPECT_EQ (e.getScrollbarsCorner()->getBounds(), juce::Rectangle<int> (394, 294, 6, 6));
    EXPECT_EQ (display().getBounds(), juce::Rectangle<int> (0, 0, 390, 290));

    // The rows' room is what lies under the header band and above the horizontal bar.
    EXPECT_DOUBLE_EQ (vertical->getMaximum(), 50 * 20.0);
    EXPECT_DOUBLE_EQ (vertical->getCurrentRangeSize(), 290 - 20);
    // Integer division: the step is 6 whole pixels, not 6.67. The horizontal step below is cut
    // down in the same way.
    EXPECT_DOUBLE_EQ (vertical->getSingleStepSize(), 20 / 3);
    EXPECT_DOUBLE_EQ (horizontal->getCurrentRangeSize(), 390 - e.getRowHeaderWidth());
    EXPECT_DOUBLE_EQ (horizontal->getSingleStepSize(), e.getColumnWidths()[0] / 3);
}

TEST_F (MatrixLayout, TheRowsScrollWhenTheyOverflowTheRoomUnderTheHeaderBandAndAboveTheHorizontalBar)
{
    // Each pair stands on either side of the limit. Ten rows need 10 * 20 + 20 = 220, so 219 must
    // scroll; nine rows with the horizontal bar need 9 * 20 + 20 + 10 = 210, so 209 must scroll.
    struct Case
    {
        int rows, columns, height;
        bool scrolls;
    };
    // Rows of 20 under a header band of 20; thirty columns need the horizontal bar (10 high).
    for (auto c : { Case { 10, 2, 220, false }, Case { 10, 2, 219, true }, Case { 9, 30, 210, false },
                    Case { 9, 30, 209, true } })
    {
        table.resize (c.rows, c.columns);
        auto& e = makeEditor (300, c.height);
        auto* vertical = e.getVerticalScrollBar();
        ASSERT_EQ (vertical->isVisible(), c.scrolls) << c.rows << " rows in " << c.height;
        if (! c.scrolls)
            continue;

        // Scrolled to the end, the last row ends on the display's lower edge.
        const double room = display().getHeight() - 20.0;
        EXPECT_DOUBLE_EQ (vertical->getCurrentRangeSize(), room);
        vertical->scrollToBottom();
        // At height 219 the room is 199, so the first visible row is 10 - 9.95 = 0.05. Row 10
        // would then start at 20 + 200 - 1 = 219, exactly the display's height.
        EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), c.rows - room / 20);
        EXPECT_EQ (display().getGeometry().rowTop (c.rows), display().getHeight());
    }
}

TEST_F (MatrixLayout, AGrowingTableKeepsItsFirstVisibleRowAndAShrinkingOneHidesTheBar)
{
    table.resize (50, 2);
    auto& e = makeEditor (300, 220);
    auto* vertical = e.getVerticalScrollBar();
    ASSERT_TRUE (vertical->isVisible());
    vertical->setCurrentRangeStart (5 * 20);
    EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), 5.0);

    // The cells are changed behind the editor's back, so it learns of the new shape through
    // objectChanged. The new rows get two cells each to keep the column count.
    table.cells.resize (100, std::vector<FakeCell> (2));
    e.objectChanged (VopaTypes::change_append);
    EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), 5.0);
    EXPECT_DOUBLE_EQ (vertical->getCurrentRangeStart(), 100.0);
    EXPECT_DOUBLE_EQ (vertical->getMaximum(), 2000.0);

    // Three rows need 60 pixels of the 200 under the header band, so the old start at row 5 can't
    // be kept and must fall back to 0.
    table.cells.resize (3);
    e.objectChanged (VopaTypes::change_remove);
    EXPECT_FALSE (vertical->isVisible());
    EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), 0.0); // the rows left are all in view
    EXPECT_FALSE (e.getScrollbarsCorner()->isVisible());
    EXPECT_EQ (display().getBounds(), juce::Rectangle<int> (0, 0, 300, 220));
}

TEST_F (MatrixLayout, AChangeOfSameShapeOnlyRepaints)
{
    numberCells();
    auto& e = makeEditor (300, 220);
    const auto widths = e.getColumnWidths();
    // Clears the flag left by building the editor, so that the dirty background found below comes
    // from objectChanged.
    testkit::forgetDirtyPictures (e);
    table.cells[0][0] = FakeCell::ofText ("changed");
    e.objectChanged (VopaTypes::change_other);
    EXPECT_TRUE (e.isBackgroundDirty());
    EXPECT_EQ (e.getColumnWidths(), widths);
}

TEST_F (MatrixLayout, SwitchedOffScrollbarsStayHiddenWhateverTheSize)
{
    table.resize (100, 30);
    table.rowsEditable = 1;
    auto& e = makeEditor (300, 220);
    e.setToolbarVisible (VopaTypes::toolbar_visible);
    e.setScrollbarsVisible (false);
    EXPECT_FALSE (e.getVerticalScrollBar()->isVisible());
    EXPECT_FALSE (e.getHorizontalScrollBar()->isVisible());
    // The toolbar takes the upper 14 pixels, which leaves 220 - 14 = 206. The hidden bars reserve
    // no room, so the display keeps the full width of 300.
    EXPECT_EQ (display().getBounds(), juce::Rectangle<int> (0, 14, 300, 206));
    table.cells.resize (200, std::vector<FakeCell> (30));
    e.objectChanged (VopaTypes::change_append);
    EXPECT_FALSE (e.getVerticalScrollBar()->isVisible());

    // The bars must return at once, without a further resize or object change.
    e.setScrollbarsVisible (true);
    EXPECT_TRUE (e.getVerticalScrollBar()->isVisible());
    EXPECT_TRUE (e.getHorizontalScrollBar()->isVisible());
}

TEST_F (MatrixLayout, TheRowHeadersAreAsWideAsTheRowCountWritten)
{
    table.resize (0, 2);
    EXPECT_EQ (makeEditor (300, 200).getRowHeaderWidth(), 30);
    table.resize (123456, 0);
    auto& e = makeEditor (300, 200);
    // The width is that of the row count's digits plus 8 pixels, but at least 30, which is what
    // the empty table above gets.
    EXPECT_EQ (e.getRowHeaderWidth(), juce::jmax (30, e.getHeaderFont().getStringWidth ("123456") + 8));
}

TEST_F (MatrixLayout, TheStripOfTheRangeRulerIsTheBackgroundWithTwoEdgeLines)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 20;
    container.background = juce::Colour (100, 100, 100);
    auto& e = makeEditor (300, 200);
    e.setBackgroundColor (juce::Colour (100, 100, 100));
    e.createAndDrawRangeRulerBackground();
    const auto& strip = e.getRangeRulerImage();
    // Pixel 19 is read below as the last one across the strip, so the test stops if the strip has
    // another width.
    ASSERT_EQ (strip.getWidth(), 20);
    EXPECT_EQ (strip.getPixelAt (5, 50), juce::Colour (100, 100, 100));
    EXPECT_EQ (strip.getPixelAt (19, 50), juce::Colour (100, 100, 100).darker (0.2f));

    // The strip turns with the container's orientation: its 20 pixels become the height, and the
    // darker edge line moves from x = 19 to y = 19. It is drawn again first, because the picture
    // made above has the other orientation.
    container.vertical = true;
    e.createAndDrawRangeRulerBackground();
    EXPECT_EQ (e.getRangeRulerImage().getHeight(), 20);
    EXPECT_EQ (e.getRangeRulerImage().getPixelAt (50, 19), juce::Colour (100, 100, 100).darker (0.2f));
}
} // namespace
