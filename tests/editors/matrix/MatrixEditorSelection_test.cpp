// The table's selection, row edits through the rows toolbar, and the nested editor on a cell's object.
#include "MatrixFakes.h"

#include <limits>

using namespace matrixtest;

namespace
{
using MatrixSelection = MatrixTest;

// Drives a MatrixEditor over a FakeTable and checks its state through getSelection, the scroll
// bar, the rows toolbar and the table's call log. Each test first prepares the table, then calls
// makeEditor, then acts on the reference it returns. Row edits and cell-object calls go through
// the fake record, which appends " locked" to a logged call when the calling thread holds the
// table's lock, so the expected strings check the locking too. The nested-editor tests count
// objects lent and released, which must balance once the nested editor closes. The helper turns
// JUCE arrays into vectors so that gtest can compare and print them.
std::vector<int> asVector (const juce::Array<int>& a)
{
    return { a.begin(), a.end() };
}

// Single indexes are sorted with duplicates kept, so 5, 2, 5 gives 2, 5, 5. Ranges are first-last
// pairs, both ends included, expanded in the order given: 4-6 then 1-2 gives 4, 5, 6, 1, 2. A
// reversed pair or an index without a partner adds nothing.
TEST_F (MatrixSelection, RowsAreSetInOrderOrByRangesAndTheColumnByItsKinds)
{
    auto& e = makeEditor (300, 400);
    struct Case
    {
        std::vector<int> indexes;
        bool asRanges;
        std::vector<int> rows;
    };
    for (const auto& c : { Case { { 5, 2, 5 }, false, { 2, 5, 5 } }, Case { { 4, 6, 1, 2 }, true, { 4, 5, 6, 1, 2 } },
                           Case { { 3, 1 }, true, {} }, Case { { 7 }, true, {} },
                           // Ranges are taken within the rows: a patch cannot ask for billions of them.
                           Case { { -5, 1, 8, 2000000000 }, true, { 0, 1, 8, 9 } },
                           // Single rows outside the table stay, and lie in no view.
                           Case { { 12, -1 }, false, { -1, 12 } } })
    {
        e.setSelection (juce::Array<int> (c.indexes.data(), (int) c.indexes.size()), c.asRanges);
        EXPECT_EQ (asVector (e.getSelection()), c.rows);
    }

    // The column selection takes the first index of the list and is not held to the table's 3
    // columns, so 9 is kept.
    e.setSelection ({ 9, 4 }, false, "column");
    EXPECT_EQ (e.getSelectedColumn(), 9);
    EXPECT_EQ (asVector (e.getSelection ("cols")), std::vector<int> { 9 });
    EXPECT_EQ (asVector (e.getSelection()), (std::vector<int> { -1, 12 })); // the rows stay
    // An empty list leaves the column as it was. For rows, by contrast, an empty result replaces
    // the selection, as the reversed range above shows.
    e.setSelection ({}, false, "col");
    EXPECT_EQ (e.getSelectedColumn(), 9);
    e.setSelection ({ 2 }, false, "rows");
    EXPECT_EQ (asVector (e.getSelection()), std::vector<int> { 2 });

    // Selecting and deselecting all act on the rows; column 9 outlasts both.
    e.editorSelectAll();
    EXPECT_EQ (e.getSelection().size(), 10);
    e.editorDeselectAll();
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_EQ (asVector (e.getSelection ("columns")), std::vector<int> { 9 });
}

// With 20-pixel rows, the 220-pixel height leaves 200 pixels below the header, which is ten rows.
// A row below the view becomes the last visible one (10 - 9 = 1), a row above it becomes the
// first, and a visible row moves nothing. From 50, rows 20 and 55 scroll to 20: the first selected
// row wins although 55 was in view.
TEST_F (MatrixSelection, ASelectedRowIsScrolledIntoView)
{
    // 100 rows, 10 of them visible under the header band.
    table.resize (100, 2);
    auto& e = makeEditor (300, 220);
    ASSERT_TRUE (e.getVerticalScrollBar()->isVisible());
    struct Case
    {
        double first;
        std::vector<int> rows;
        double scrolled;
    };
    for (const auto& c : { Case { 0, { 10 }, 1 }, Case { 0, { 95 }, 86 }, Case { 0, { 3 }, 0 }, Case { 50, { 3 }, 3 },
                           Case { 50, { 52, 55 }, 50 }, Case { 50, { 20, 55 }, 20 }, Case { 0, { 98, 99 }, 90 } })
    {
        // The bar counts in pixels and getFirstVisibleRow in rows, hence the factor of 20.
        e.getVerticalScrollBar()->setCurrentRangeStart (c.first * 20);
        ASSERT_DOUBLE_EQ (e.getFirstVisibleRow(), c.first);
        e.setSelection (juce::Array<int> (c.rows.data(), (int) c.rows.size()), false);
        EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), c.scrolled) << c.rows.front();
        EXPECT_DOUBLE_EQ (e.getVerticalScrollBar()->getCurrentRangeStart(), c.scrolled * 20);
    }

    // Too small for any row: a row at either end of the int range scrolls as the last or the first
    // row does, with no sum overflowing on the way.
    e.setSize (30, 40);
    ASSERT_TRUE (e.getVerticalScrollBar()->isVisible());
    for (const auto& [row, nearest] : { std::pair { std::numeric_limits<int>::max(), 99 },
                                        std::pair { std::numeric_limits<int>::min(), 0 } })
    {
        // Selecting the nearest real row first records the scroll position that the extreme row
        // then has to match.
        e.setSelection ({ nearest }, false);
        const double scrolled = e.getFirstVisibleRow();
        e.setSelection ({ row }, false);
        EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), scrolled) << row;
    }
    e.setSize (300, 220);

    // Without a vertical bar nothing moves.
    e.setScrollbarsVisible (false);
    // With the bar shown, row 50 would have scrolled the view to 41.
    e.setSelection ({ 50 }, false);
    EXPECT_DOUBLE_EQ (e.getFirstVisibleRow(), 0.0);
}

// Rows go from the highest down because each removal shifts the rows after it; removing 2 first
// would turn 5 into 4. Duplicates are removed once and row 12 is skipped as outside the table. The
// lowest removed index is selected afterwards, held to the last row left: removing 9 of ten rows
// selects 8, and an emptied table selects nothing.
TEST_F (MatrixSelection, TheMinusHalfRemovesTheSelectedRowsFromTheHighestOnce)
{
    // Must be set before the editor is made: a table with fixed rows gets no toolbar, and
    // getRowsToolbar would return null.
    table.rowsEditable = 1;
    auto& e = makeEditor (300, 400);
    auto& bar = *e.getRowsToolbar();
    // The middle of the left half. The y of 2 used for the presses lies within the strip even when
    // it is folded to 5 pixels.
    const int minus = bar.getHalfWidth() / 2;
    struct Case
    {
        std::vector<int> selected;
        int rows;
        std::vector<std::string> calls;
        std::vector<int> left;
    };
    for (const auto& c : { Case { { 2, 5, 9 }, 10, { "removeRow 9 locked", "removeRow 5 locked", "removeRow 2 locked" }, { 2 } },
                           Case { { 9 }, 10, { "removeRow 9 locked" }, { 8 } },
                           Case { { 0 }, 1, { "removeRow 0 locked" }, {} },
                           Case { { 3, 3, 12 }, 10, { "removeRow 3 locked" }, { 3 } } })
    {
        table.resize (c.rows, 3);
        // The log accumulates across cases, so it is emptied before each comparison.
        table.calls.clear();
        e.setSelection (juce::Array<int> (c.selected.data(), (int) c.selected.size()), false);
        bar.mouseDown (testkit::mouseEvent (bar, { minus, 2 }, { minus, 2 }));
        EXPECT_EQ (bar.getPressedHalf(), 0);
        bar.mouseUp (testkit::mouseEvent (bar, { minus, 2 }, { minus, 2 }));
        EXPECT_EQ (table.calls, c.calls);
        EXPECT_EQ (asVector (e.getSelection()), c.left);
    }
    // Each lock taken for a removal has been given back.
    EXPECT_EQ (table.getLock().depth(), 0);
}

// The table grows as the test proceeds: ten rows become 11 after the insert at 4 and 12 after the
// append, so the expected indexes depend on the order of the steps.
TEST_F (MatrixSelection, ThePlusHalfInsertsBeforeTheFirstSelectedRowAndSelectsIt)
{
    table.rowsEditable = 1;
    auto& e = makeEditor (300, 400);
    auto& bar = *e.getRowsToolbar();
    const int plus = bar.getHalfWidth() + bar.getHalfWidth() / 2;
    auto pressPlus = [&] {
        bar.mouseDown (testkit::mouseEvent (bar, { plus, 2 }, { plus, 2 }));
        bar.mouseUp (testkit::mouseEvent (bar, { plus, 2 }, { plus, 2 }));
    };

    e.setSelection ({ 4, 7 }, false);
    pressPlus();
    EXPECT_EQ (table.calls.back(), "insertRow 4 locked");
    EXPECT_EQ (asVector (e.getSelection()), std::vector<int> { 4 });

    e.editorDeselectAll();
    pressPlus();
    EXPECT_EQ (table.calls.back(), "insertRow 11 locked"); // after the last of the 11 rows
    EXPECT_EQ (asVector (e.getSelection()), std::vector<int> { 11 });

    // A first selected row outside the table appends; a refused insert changes nothing.
    e.setSelection ({ 40 }, false);
    // The fake logs the call before it refuses, so the attempt still appears in the log while the
    // table stays at 12 rows and row 40 stays selected.
    table.insertAnswers = false;
    pressPlus();
    EXPECT_EQ (table.calls.back(), "insertRow 12 locked");
    EXPECT_EQ (asVector (e.getSelection()), std::vector<int> { 40 });

    // Right of the label nothing happens to the data.
    const auto calls = table.calls;
    // Three half widths lie beyond both halves, and the pressed half then reads 2 instead of 0 for
    // minus or 1 for plus.
    bar.mouseDown (testkit::mouseEvent (bar, { 3 * bar.getHalfWidth(), 2 }, { 3 * bar.getHalfWidth(), 2 }));
    EXPECT_EQ (bar.getPressedHalf(), 2);
    EXPECT_EQ (table.calls, calls);
}

// Row 2 is selected but ignored: the insert index is the row count, 10, and the new row becomes
// the selection.
TEST_F (MatrixSelection, AppendOnlyRowsAlwaysGoAfterTheLast)
{
    table.rowsEditable = 1;
    table.appendOnly = 1;
    auto& e = makeEditor (300, 400);
    e.setSelection ({ 2 }, false);
    e.addRowBeforeSelection();
    EXPECT_EQ (table.calls.back(), "insertRow 10 locked");
    EXPECT_EQ (asVector (e.getSelection()), std::vector<int> { 10 });
}

// The display starts where the strip ends, so its y follows the strip's height: 5 folded, 14 open
// and 0 when hidden.
TEST_F (MatrixSelection, TheRowsToolbarFoldsWithThePointerAndCanBeShownOrHidden)
{
    table.rowsEditable = 1;
    auto& e = makeEditor (300, 400);
    auto& bar = *e.getRowsToolbar();
    EXPECT_EQ (e.getToolbarVisible(), VopaTypes::toolbar_retractable);
    EXPECT_EQ (bar.getHeight(), 5);
    EXPECT_EQ (display().getY(), 5);
    bar.mouseEnter (testkit::mouseEvent (bar, { 5, 2 }, { 5, 2 }));
    EXPECT_EQ (bar.getHeight(), 14);
    EXPECT_EQ (display().getY(), 14);
    bar.mouseExit (testkit::mouseEvent (bar, { 5, 2 }, { 5, 2 }));
    EXPECT_EQ (bar.getHeight(), 5);

    e.setToolbarVisible (VopaTypes::toolbar_invisible);
    EXPECT_FALSE (bar.isVisible());
    EXPECT_EQ (display().getY(), 0);
    e.setToolbarVisible (VopaTypes::toolbar_visible);
    EXPECT_EQ (bar.getHeight(), 14);
    bar.mouseExit (testkit::mouseEvent (bar, { 5, 2 }, { 5, 2 }));
    EXPECT_EQ (bar.getHeight(), 14); // only the retractable strip folds

    // A table whose rows are fixed has no rows toolbar.
    table.rowsEditable = 0;
    // makeEditor replaces the fixture's editor and destroys the previous one, so e and bar must
    // not be used after this.
    auto& fixed = makeEditor (300, 400);
    EXPECT_EQ (fixed.getRowsToolbar(), nullptr);
    // The request is ignored, since there is no strip to show.
    fixed.setToolbarVisible (VopaTypes::toolbar_visible);
    EXPECT_EQ (fixed.getToolbarVisible(), VopaTypes::toolbar_invisible);
}

//==================================================================================================
// The nested editor.

class MatrixNested : public MatrixTest
{
protected:
    // Puts an object in cell 1, 1 and gives it a record named "matrix", the name for which
    // TableContainer makes an editor.
    MatrixNested()
    {
        inner.resize (2, 2);
        table.cells[1][1] = { 3, 0.0, 0, "inner", &inner };
        table.cellRecord = &innerRecord.record.header;
    }

    // These members are destroyed before the base fixture's editor, so a nested editor still open
    // at the end of a test would outlive the object it shows.
    FakeTable inner;
    FakeMatrixRecord innerRecord;
};

TEST_F (MatrixNested, ACellsObjectOpensOverTheTableAndClosesWithOneRelease)
{
    auto& e = makeEditor (300, 200);
    e.openEditorForObject (1, 1);
    ASSERT_EQ (container.made, 1);
    auto* nested = e.getInnerEditor();
    ASSERT_NE (nested, nullptr);
    // The object travels as a void pointer to FakeDataObject, so the expected address needs the
    // same cast.
    EXPECT_EQ (nested->getObject(), static_cast<testkit::FakeDataObject*> (&inner));
    EXPECT_EQ (nested->getTypeName(), "cell object");
    EXPECT_EQ (nested->getParentEditor(), &e);
    EXPECT_EQ (nested->getOpacity(), 1.0f);
    // The nested editor leaves a 15-pixel strip free at the top: 200 - 15 = 185.
    EXPECT_EQ (nested->getBounds(), juce::Rectangle<int> (0, 15, 300, 185));
    EXPECT_EQ (table.calls.front(), "getCellObject 1 1 locked");
    EXPECT_EQ (table.lentObjects, 1);

    // Changes and font sizes go to the nested editor.
    e.setFontSize (14);
    EXPECT_EQ (nested->getFontSize(), 14);
    EXPECT_EQ (e.getFontSize(), 10);

    e.closeInnerEditor();
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (table.releasedObjects, 1);
    EXPECT_EQ (table.calls.back(), "releaseCellObject locked");
    // A second close must not release the object again.
    e.closeInnerEditor();
    EXPECT_EQ (table.releasedObjects, 1);
}

TEST_F (MatrixNested, DestroyingTheTableReleasesTheOpenCellsObject)
{
    auto& e = makeEditor (300, 200);
    e.openEditorForObject (1, 1);
    ASSERT_NE (e.getInnerEditor(), nullptr);
    editor.reset();
    EXPECT_EQ (table.releasedObjects, 1);
}

// The release must match the loan. Cell 0, 0 lends nothing, so nothing is released; in the second
// attempt the object is already lent when the container refuses the record's name, so it goes back
// at once.
TEST_F (MatrixNested, NothingOpensWithoutAnObjectARecordOrAnEditorAndWhatWasLentComesBack)
{
    auto& e = makeEditor (300, 200);
    e.openEditorForObject (0, 0); // a cell without an object
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (table.releasedObjects, 0);

    FakeMatrixRecord unknown ("no such view");
    table.cellRecord = &unknown.record.header;
    e.openEditorForObject (1, 1);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (table.lentObjects, 1);
    EXPECT_EQ (table.releasedObjects, 1);
}

// The release has to reach the table that lent the object, so the nested editor closes before the
// new object takes over.
TEST_F (MatrixNested, ANewObjectForTheTableClosesTheNestedEditorThroughTheOldOne)
{
    auto& e = makeEditor (300, 200);
    e.openEditorForObject (1, 1);
    FakeTable other (3, 3);
    e.replaceObject (static_cast<testkit::FakeDataObject*> (&other), &record.record.header);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (table.releasedObjects, 1);
    EXPECT_EQ (other.releasedObjects, 0);
    EXPECT_EQ (e.getModel().getRowCount(), 3);
}

TEST_F (MatrixNested, AReplacedNestedEditorKeepsItsNameAndItsObjectIsReleasedOnce)
{
    auto& e = makeEditor (300, 200);
    e.openEditorForObject (1, 1);
    auto* old = e.getInnerEditor();
    std::unique_ptr<MatrixEditor> replacement (
        createMatrixEditor (&inner, this, &innerRecord.record, &container, &listener));
    // From here the table holds the replacement, and the old editor belongs to the caller.
    e.replaceInnerEditor (old, replacement.get());
    std::unique_ptr<VopaEditor> kept (old); // the host keeps the old one in reserve
    // Gives up the pointer's ownership, because the table's editor now holds the replacement.
    auto* shown = replacement.release();
    EXPECT_EQ (e.getInnerEditor(), shown);
    // The replacement was created without this name, so the swap has to carry it over.
    EXPECT_EQ (shown->getTypeName(), "cell object");
    EXPECT_EQ (shown->getParentEditor(), &e);
    e.closeInnerEditor();
    EXPECT_EQ (table.releasedObjects, 1);
}
} // namespace
