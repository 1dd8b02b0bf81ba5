// The table's mouse and keys: selections and their reports, the click timer, column resizing, the
// arrows, cell editing from the click to Return with the record's writes and the "set" report, and
// the column tooltip.
#include "MatrixFakes.h"

#include "chrome/EditorTooltip.h"

using namespace matrixtest;

namespace
{
// The value of JUCE's shift modifier flag, handed to pressCell and key as their modifiers.
constexpr int shiftKey = 1;

// Adds to the shared fixture the steps that most editing tests repeat and turns selections and
// reports into values that compare in one line. Timers are ticked by calling their callbacks, so
// no test here waits for an interval to pass.
class MatrixInput : public MatrixTest
{
protected:
    // The cells are numbered before the test body makes its editor, so a field opens over a known
    // text: the cell at row 1, column 2 reads "102".
    MatrixInput() { numberCells(); }

    // Copied into a vector so that a failure prints the rows. They come in ascending order
    // whatever the order of the clicks: row 5, then row 2 with shift, compares as { 2, 5 }.
    std::vector<int> rows()
    {
        const auto selection = editor->getSelection();
        return { selection.begin(), selection.end() };
    }
    // Joined in order of arrival, so a comparison checks the order of the reports as well as their
    // content. Tests clear listener.selections first when earlier clicks would show up here.
    juce::String reports() { return listener.selections.joinIntoString (", "); }

    /** Selects a cell, opens the field over it with Return and types over its text. */
    void openField (int row, int column, const juce::String& typed)
    {
        // Return opens the field over the selected cell, so both the row and the column have to be
        // set before the key is sent.
        editor->setSelection ({ row }, false);
        editor->setSelection ({ column }, false, "col");
        key (juce::KeyPress::returnKey);
        // The field opens with its whole text highlighted, so the insertion replaces the text.
        // Nothing is committed here: the caller decides whether Return, a scroll or a change of
        // the table comes next.
        display().getTextField().insertTextAtCursor (typed);
    }

    /** Types over the selected text of the open field, then Return, and lets the field's messages
        arrive. */
    void typeAndReturn (const juce::String& text)
    {
        display().getTextField().insertTextAtCursor (text);
        key (juce::KeyPress::returnKey);
        testkit::pumpMessages (20);
    }

    /** "0 set 1 2 12": the view index and the atoms of the last edit report. */
    std::string lastReport()
    {
        // An empty result stands for no report at all, which keeps back() from being called on an
        // empty list.
        if (listener.reports.empty())
            return {};
        const auto& r = listener.reports.back();
        std::string text = std::to_string (r.view);
        // Integers and floats can print alike: a 7 written as a float and an integer 7 both give
        // "7". Where the type matters, a test has to look at the atom itself.
        for (const auto& a : r.atoms)
            text += " " + (a.type == EditorAtom::type_text      ? a.text.toStdString()
                           : a.type == EditorAtom::type_integer ? std::to_string (a.integer)
                                                                : numberText (a.value));
        return text;
    }
};

TEST_F (MatrixInput, AClickSelectsACellAndReportsTheColumnThenTheRows)
{
    makeEditor (330, 230);
    juce::Array<int> heard;
    struct Heard : public VopaEditorSelectionListener
    {
        explicit Heard (juce::Array<int>& r) : rowsHeard (r) {}
        // Assigns rather than appends, so heard holds the indexes of the last call alone.
        void selectionByIndexChanged (int, juce::Array<int> indexes) override { rowsHeard = indexes; }
        void selectionByEventChanged (int, juce::Array<void*>) override {}
        juce::Array<int>& rowsHeard;
    } selectionListener (heard);
    editor->addSelectionListener (&selectionListener);

    pressCell (1, 2);
    EXPECT_EQ (rows(), std::vector<int> { 1 });
    EXPECT_EQ (editor->getSelectedColumn(), 2);
    // A cell click reports the column before the rows. The joined string fixes that order.
    EXPECT_EQ (reports(), "selection col 2, selection 1");
    EXPECT_EQ (heard, juce::Array<int> { 1 });
    EXPECT_EQ (container.setForemostCalls, std::vector<int> { 0 });
    EXPECT_FALSE (display().isEditing());
}

TEST_F (MatrixInput, ASecondClickOnTheSelectedCellEditsItAtOnceAndASlowOneAfterTheTimer)
{
    makeEditor (330, 230);
    pressCell (1, 2);
    pressCell (1, 2); // within the interval: the pending click makes it a double click
    ASSERT_TRUE (display().isEditing());
    EXPECT_EQ (display().getTextField().getText(), "102");
    EXPECT_TRUE (display().getTextField().isVisible());
    // The field lies exactly over the cell; 20 is the height of a row at the default font size.
    EXPECT_EQ (display().getTextField().getBounds(), juce::Rectangle<int> (display().getGeometry().columnLeft (2),
                                                                           display().getGeometry().rowTop (1),
                                                                           display().getGeometry().columnWidth (2), 20));
    EXPECT_EQ (display().getTextField().getHighlightedRegion(), juce::Range<int> (0, 3)); // all selected

    // A click elsewhere ends the edit; once the click timer has run, one click on the selected cell
    // opens the field when the timer ticks again.
    pressCell (4, 0);
    EXPECT_FALSE (display().isEditing());
    // The tick ends the wait for a second click. Without it the next press on this cell would
    // count as the second half of a double click and open the field at once.
    display().doubleClickTimerCallback();
    pressCell (4, 0);
    EXPECT_FALSE (display().isEditing());
    display().doubleClickTimerCallback();
    EXPECT_TRUE (display().isEditing());
    EXPECT_TRUE (listener.actions.contains ("refresh"));
}

// A slow click leaves a timer running, and the quick click after it opens the field before that
// timer ticks. The late tick must not open the field anew, which would put the cell's own text
// back over what was typed.
TEST_F (MatrixInput, TheClickTimerLeavesAFieldAlreadyOpenAlone)
{
    makeEditor (330, 230);
    pressCell (1, 2);
    display().doubleClickTimerCallback();
    pressCell (1, 2); // the selected cell: the timer starts for a slow second click
    pressCell (1, 2); // but a quick one opens the field at once
    ASSERT_TRUE (display().isEditing());
    display().getTextField().insertTextAtCursor ("25");
    display().doubleClickTimerCallback();
    EXPECT_EQ (display().getTextField().getText(), "25");
    key (juce::KeyPress::returnKey);
    testkit::pumpMessages (20);
    // Comparing the whole list shows that 25 was written once and that nothing else was written
    // before it.
    EXPECT_EQ (table.calls, std::vector<std::string> { "setCellInt 1 2 25 locked" });
}

TEST_F (MatrixInput, ASlowClickOpensNothingOnceSomethingElseHappenedBeforeItsTick)
{
    // Thirty rows of 20 pixels are taller than the view, so the scroll event has somewhere to go.
    table.resize (30, 3);
    // The lambdas look up display() and editor when they run, so they act on the editor made for
    // their own round. The removal comes last because it leaves the table with 20 rows for
    // whatever would follow.
    const std::vector<std::pair<const char*, std::function<void()>>> events {
        { "a drag", [&] { display().mouseDrag (testkit::mouseEvent (display(), { 60, 70 }, { 60, 60 })); } },
        { "a key", [&] { key ('x', 0, 'x'); } },
        { "a column header click", [&] { press (200, 5); } },
        { "a row header click on the same row", [&] { press (5, cellCentre (1, 2).y); } },
        { "the table resized", [&] { editor->setBounds (0, 0, 300, 200); } },
        { "the rows scrolled", [&] { editor->getVerticalScrollBar()->setCurrentRangeStart (40.0); } },
        { "rows removed", [&] {
             // Twenty rows still hold row 1, so the field stays shut because of the change and not
             // because its cell is missing.
             table.cells.resize (20);
             editor->objectChanged (VopaTypes::change_remove);
         } },
    };
    for (const auto& [what, event] : events)
    {
        makeEditor (330, 230);
        pressCell (1, 2);
        // The tick ends the first click, so the press that follows is a slow click on the selected
        // cell, and its timer is still to tick when the event happens.
        display().doubleClickTimerCallback();
        pressCell (1, 2);
        event();
        // Puts the selection back on the clicked cell. A tick that compared the selection alone
        // would now find it unchanged and open the field, so the event itself must have called the
        // opening off.
        editor->setSelection ({ 2 }, false, "col");
        editor->setSelection ({ 1 }, false);
        display().doubleClickTimerCallback();
        EXPECT_FALSE (display().isEditing()) << what;
    }
}

TEST_F (MatrixInput, ASecondClickOnAnotherCellOnlyEndsThePendingClick)
{
    makeEditor (330, 230);
    pressCell (1, 2);
    listener.selections.clear();
    // No tick came in between, so this press is taken as the second click of the pending pair. It
    // does not move the selection to row 3, and the rows are reported once more as they were.
    pressCell (3, 0);
    EXPECT_EQ (rows(), std::vector<int> { 1 });
    EXPECT_EQ (editor->getSelectedColumn(), 2);
    EXPECT_FALSE (display().isEditing());
    EXPECT_EQ (reports(), "selection 1");
    // The first click's timer finds the selection it started from moved: nothing opens.
    display().doubleClickTimerCallback();
    EXPECT_FALSE (display().isEditing());
}

TEST_F (MatrixInput, AnObjectCellOpensOnASecondClickAndIsEditedOnReturn)
{
    // The held table and its record are locals that the cell and the table point to, set up before
    // makeEditor so that the editor finds them.
    FakeTable held (1, 1);
    FakeMatrixRecord heldRecord;
    table.cells[2][1] = { 3, 0.0, 0, "held", &held };
    table.cellRecord = &heldRecord.record.header;
    makeEditor (330, 230);
    pressCell (2, 1);
    pressCell (2, 1);
    // For a cell that holds an object the second click opens an inner editor in place of the text
    // field, which is why isEditing stays false.
    EXPECT_NE (editor->getInnerEditor(), nullptr);
    EXPECT_FALSE (display().isEditing());
    editor->closeInnerEditor();

    // Return opens the text field over the same cell, still selected, but the key is handed back
    // as not consumed. The arrow keys return true even where they change nothing.
    EXPECT_FALSE (key (juce::KeyPress::returnKey));
    EXPECT_TRUE (display().isEditing());
    EXPECT_EQ (display().getTextField().getText(), "held");
}

TEST_F (MatrixInput, ShiftClicksAddRowsAndMoveTheColumn)
{
    makeEditor (330, 230);
    pressCell (5, 0);
    // Without this tick the next press would be taken as the second click of a pair and would
    // leave the selection alone.
    display().doubleClickTimerCallback();
    pressCell (2, 1, shiftKey);
    EXPECT_EQ (rows(), (std::vector<int> { 2, 5 }));
    EXPECT_EQ (editor->getSelectedColumn(), 1);
    display().doubleClickTimerCallback();
    // Row 5 is selected already. A shift click on it keeps it selected rather than toggling it
    // off, and still moves the column.
    pressCell (5, 2, shiftKey);
    EXPECT_EQ (rows(), (std::vector<int> { 2, 5 }));
    EXPECT_EQ (editor->getSelectedColumn(), 2);
}

TEST_F (MatrixInput, HeaderClicksSelectAColumnOrNoneAndRowHeadersARow)
{
    makeEditor (330, 230);
    pressCell (1, 1);
    display().doubleClickTimerCallback();
    listener.selections.clear();
    const auto g = display().getGeometry();
    // Ten pixels into the column, well clear of its border, where a press would start a resize.
    press (g.columnLeft (2) + 10, 10);
    EXPECT_TRUE (rows().empty());
    EXPECT_EQ (editor->getSelectedColumn(), 2);
    // A column header clears the rows first and then sets the column, the reverse of the order a
    // cell click reports in.
    EXPECT_EQ (reports(), "selection -1, selection col 2");

    listener.selections.clear();
    press (5, 5); // the corner
    EXPECT_EQ (editor->getSelectedColumn(), -1);
    // No rows were selected any more, so the corner has just the column to report. The row header
    // below likewise reports rows alone, the column being none already.
    EXPECT_EQ (reports(), "selection col -1");

    listener.selections.clear();
    press (10, g.rowTop (4) + 5);
    EXPECT_EQ (rows(), std::vector<int> { 4 });
    EXPECT_EQ (editor->getSelectedColumn(), -1);
    EXPECT_EQ (reports(), "selection 4");

    // With the first visible row at 2.5, 15 pixels below the header band is row 3.
    table.resize (100, 3);
    // The editor has to hear of the new rows before the bar is moved: a scrollbar holds its start
    // within the range it was last given.
    editor->objectChanged (VopaTypes::change_append);
    editor->getVerticalScrollBar()->setCurrentRangeStart (50.0);
    // The header band takes the first 20 pixels. Scrolled by 50 pixels the view starts at row 50 /
    // 20 = 2.5, and 15 pixels further is 2.5 + 0.75 = 3.25, which lies in row 3.
    press (10, 20 + 15);
    EXPECT_EQ (rows(), std::vector<int> { 3 });
}

TEST_F (MatrixInput, AClickOffTheCellsClearsTheSelection)
{
    table.resize (3, 2);
    makeEditor (600, 230); // room below the last row
    pressCell (1, 1);
    display().doubleClickTimerCallback();
    listener.selections.clear();
    // Three rows of 20 pixels below the 20 pixel band end at y = 80, so this point is on no row.
    press (300, 200);
    EXPECT_TRUE (rows().empty());
    EXPECT_EQ (editor->getSelectedColumn(), -1);
    EXPECT_EQ (reports(), "selection col -1, selection -1");
}

TEST_F (MatrixInput, DraggingABorderResizesItsColumnButNeverBelowFiftyPixels)
{
    table.resize (5, 4);
    makeEditor (430, 230);
    const int w = editor->getDefaultColumnWidth();
    auto drag = [&] (int column, int dx) {
        // Worked out anew for every drag, since the drags before it have changed the widths.
        const int border = display().getGeometry().columnLeft (column) + display().getGeometry().columnWidth (column);
        auto& d = display();
        // One pixel past the border is still close enough to take hold of it. The second point
        // given to mouseEvent is where the button went down, so the drag's distance is dx.
        d.mouseDown (testkit::mouseEvent (d, { border + 1, 10 }, { border + 1, 10 }));
        EXPECT_TRUE (d.isResizingColumn());
        d.mouseDrag (testkit::mouseEvent (d, { border + 1 + dx, 10 }, { border + 1, 10 }));
        d.mouseUp (testkit::mouseEvent (d, { border + 1 + dx, 10 }, { border + 1, 10 }));
        EXPECT_FALSE (d.isResizingColumn());
    };
    drag (0, -1000);
    EXPECT_EQ (editor->getColumnWidths(), juce::Array<int> ({ 50, w, w, w }));
    // The second-to-last column gives to the last, or takes from it.
    drag (2, 30);
    EXPECT_EQ (editor->getColumnWidths(), juce::Array<int> ({ 50, w, w + 30, w - 30 }));
    // The last column would go from w - 30 to -30 and stops at 50 instead. Column 2 then keeps the
    // w + 30 it had before the drag.
    drag (2, w);
    EXPECT_EQ (editor->getColumnWidths(), juce::Array<int> ({ 50, w, w + 30, 50 }));
    EXPECT_TRUE (editor->getColumnsResizedByUser());
}

TEST_F (MatrixInput, ArrowsMoveTheSelectionAndScroll)
{
    table.resize (100, 3);
    numberCells();
    makeEditor (330, 230);
    pressCell (0, 0);
    display().doubleClickTimerCallback();
    // At the first row the key changes nothing but is still consumed.
    EXPECT_TRUE (key (juce::KeyPress::upKey));
    EXPECT_EQ (rows(), std::vector<int> { 0 });
    EXPECT_TRUE (key (juce::KeyPress::leftKey));
    EXPECT_EQ (editor->getSelectedColumn(), 0);
    EXPECT_TRUE (key (juce::KeyPress::rightKey));
    EXPECT_EQ (editor->getSelectedColumn(), 1);

    // Down past the last visible row scrolls by a row.
    for (int i = 0; i < 10; ++i)
        key (juce::KeyPress::downKey);
    EXPECT_EQ (rows(), std::vector<int> { 10 });
    // Below the header (230 - 20) / 20 = 10.5 rows fit, so rows 0 to 9 show whole. The tenth press
    // reaches row 10 and moves the view on by one row, which is 20 pixels on the scrollbar.
    EXPECT_DOUBLE_EQ (editor->getFirstVisibleRow(), 1.0);
    EXPECT_DOUBLE_EQ (editor->getVerticalScrollBar()->getCurrentRangeStart(), 20.0);
    key (juce::KeyPress::downKey, shiftKey);
    EXPECT_EQ (rows(), (std::vector<int> { 10, 11 }));
    // Without shift the selection becomes a single row again, counted from the lower end: { 10, 11
    // } gives 12, not 11.
    key (juce::KeyPress::downKey);
    EXPECT_EQ (rows(), std::vector<int> { 12 });
    key (juce::KeyPress::upKey, shiftKey);
    EXPECT_EQ (rows(), (std::vector<int> { 11, 12 }));

    editor->setSelection ({ 99 }, false);
    EXPECT_TRUE (key (juce::KeyPress::downKey));
    EXPECT_EQ (rows(), std::vector<int> { 99 });

    editor->editorDeselectAll();
    // The column is a selection of its own and is cleared separately from the rows.
    editor->setSelection ({}, false, "col");
    listener.selections.clear();
    EXPECT_TRUE (key (juce::KeyPress::upKey)); // nothing selected: nothing happens
    EXPECT_EQ (reports(), "");
    EXPECT_FALSE (key ('x'));
}

TEST_F (MatrixInput, TheRightArrowScrollsOneColumnWhenTheNextLiesPastTheView)
{
    table.resize (5, 12);
    makeEditor (330, 230);
    const int w = editor->getDefaultColumnWidth();
    const int fitting = display().getGeometry().fittingCount();
    // Starts on the last column that fits, so one step to the right has to scroll. The columns
    // share the width w, which makes a scroll of one column w pixels.
    editor->setSelection ({ fitting - 1 }, false, "col");
    key (juce::KeyPress::rightKey);
    EXPECT_EQ (editor->getSelectedColumn(), fitting);
    EXPECT_DOUBLE_EQ (editor->getFirstVisibleColumn(), 1.0);
    EXPECT_DOUBLE_EQ (editor->getHorizontalScrollBar()->getCurrentRangeStart(), (double) w);
    key (juce::KeyPress::leftKey);
    key (juce::KeyPress::leftKey);
    EXPECT_EQ (editor->getSelectedColumn(), fitting - 2);
    // Column 0 is out of view after the scroll to the right, so stepping onto it must bring the
    // first visible column back to 0.
    editor->setSelection ({ 1 }, false, "col");
    key (juce::KeyPress::leftKey);
    EXPECT_EQ (editor->getSelectedColumn(), 0);
    EXPECT_DOUBLE_EQ (editor->getFirstVisibleColumn(), 0.0);
}

//==================================================================================================
// Cell editing.

TEST_F (MatrixInput, TypedTextsAreWrittenByTheirTypeAndReported)
{
    makeEditor (330, 230);
    // What is typed, the state of the table, and what should come of it. An empty call or report
    // means that none is expected.
    struct Case
    {
        const char* typed;
        int allFloat;
        const char* call;
        const char* report;
        const char* error = "";
        bool readOnly = false;
    };
    // What the table refuses (a text where floats go, anything in a read-only table) is not
    // reported: the console says why. A table of floats writes no text at all.
    for (auto c : { Case { "12", 0, "setCellInt 1 2 12 locked", "0 set 1 2 12" },
                    Case { "-3.5", 0, "setCellFloat 1 2 -3.5 locked", "0 set 1 2 -3.5" },
                    Case { "1.2.3", 0, "setCellText 1 2 [1.2.3] locked", "0 set 1 2 1.2.3" },
                    Case { ".5", 0, "setCellFloat 1 2 0.5 locked", "0 set 1 2 0.5" },
                    Case { "+5", 0, "setCellInt 1 2 5 locked", "0 set 1 2 5" },
                    Case { "abc", 0, "setCellText 1 2 [abc] locked", "0 set 1 2 abc" },
                    Case { "99999999999", 0, "setCellFloat 1 2 99999999999 locked", "0 set 1 2 99999999999" },
                    Case { "34", 0, "setCellInt 1 2 34 locked", "", "Error: the object kept the cell's value", true },
                    Case { "abc", 1, "", "", "Error: 'abc' is not a float" },
                    Case { "12abc", 1, "", "", "Error: '12abc' is not a float" },
                    Case { "7", 1, "setCellFloat 1 2 7 locked", "0 set 1 2 7" } })
    {
        table.allFloat = c.allFloat;
        table.readOnly = c.readOnly;
        makeEditor (330, 230);
        table.calls.clear();
        listener.errors.clear();
        // The reports are counted instead of cleared, because the checks after the loop read the
        // first and the last of the whole run.
        const auto reportsBefore = listener.reports.size();
        editor->setSelection ({ 1 }, false);
        editor->setSelection ({ 2 }, false, "col");
        key (juce::KeyPress::returnKey);
        ASSERT_TRUE (display().isEditing());
        typeAndReturn (c.typed);
        EXPECT_FALSE (display().isEditing()) << c.typed;
        // A read-only table is still asked: its call is recorded and then refused, so the case has
        // a call but no report. In a table of floats a text is turned down before any call is
        // made.
        EXPECT_EQ (table.calls, *c.call != 0 ? std::vector<std::string> { c.call } : std::vector<std::string>())
            << c.typed;
        if (*c.report != 0)
            EXPECT_EQ (lastReport(), c.report) << c.typed;
        else
            EXPECT_EQ (listener.reports.size(), reportsBefore) << c.typed;
        EXPECT_EQ (listener.errors.joinIntoString ("|"), c.error) << c.typed;
        EXPECT_EQ (display().getEditedRow(), -1);
    }
    table.readOnly = false;
    // The report's value carries its type.
    EXPECT_EQ (listener.reports.back().atoms[3].type, EditorAtom::type_float);
    EXPECT_EQ (listener.reports.front().atoms[3].type, EditorAtom::type_integer);
}

TEST_F (MatrixInput, AnUnchangedOrEmptiedTextAndEscape)
{
    makeEditor (330, 230);
    editor->setSelection ({ 1 }, false);
    editor->setSelection ({ 1 }, false, "col");
    key (juce::KeyPress::returnKey);
    // The second Return closes the field with the text it opened with, which counts as no edit:
    // there is neither a write nor a report.
    key (juce::KeyPress::returnKey);
    testkit::pumpMessages (20);
    EXPECT_FALSE (display().isEditing());
    EXPECT_TRUE (table.calls.empty());
    EXPECT_TRUE (listener.reports.empty());

    key (juce::KeyPress::returnKey);
    key (juce::KeyPress::escapeKey);
    testkit::pumpMessages (20);
    EXPECT_TRUE (display().isEditing()); // Escape leaves the field open with its text
    // An emptied field does count as changed. It is written as an empty text, although the cell
    // held a number.
    display().getTextField().setText ({}, true);
    key (juce::KeyPress::returnKey);
    testkit::pumpMessages (20);
    EXPECT_EQ (table.calls, std::vector<std::string> { "setCellText 1 1 [] locked" });
}

TEST_F (MatrixInput, ScrollingCommitsAndClosesTheField)
{
    table.resize (100, 3);
    numberCells();
    makeEditor (330, 230);
    openField (1, 1, "5");
    // The change's notice has not arrived yet: the text itself tells that it changed.
    juce::MouseWheelDetails wheel {};
    // A negative delta scrolls down, towards the later rows.
    wheel.deltaY = -0.5f;
    display().mouseWheelMove (testkit::mouseEvent (display(), { 50, 50 }, { 50, 50 }), wheel);
    EXPECT_FALSE (display().isEditing());
    // The typed 5 is written without Return, and to the cell the field was opened over, not to the
    // one that the scroll brings under it.
    EXPECT_EQ (table.calls, std::vector<std::string> { "setCellInt 1 1 5 locked" });
    EXPECT_GT (editor->getFirstVisibleRow(), 0.0);
    EXPECT_TRUE (listener.actions.contains ("refresh"));
}

TEST_F (MatrixInput, ACommitIntoACellThatHasGoneWritesNothing)
{
    makeEditor (330, 230);
    editor->setSelection ({ 9 }, false);
    editor->setSelection ({ 2 }, false, "col");
    key (juce::KeyPress::returnKey);
    // The table shrinks first and the editor is told afterwards. Row 9 is then past the five rows
    // left, and typing and Return must not reach the table.
    table.resize (5, 3);
    editor->objectChanged (VopaTypes::change_remove);
    typeAndReturn ("1");
    EXPECT_TRUE (table.calls.empty());
    EXPECT_TRUE (listener.reports.empty());
}

TEST_F (MatrixInput, AChangeThatMayMoveTheEditedCellClosesTheFieldWithoutWriting)
{
    using VT = VopaTypes;
    // The rows and columns are the table's size when the notice arrives, starting from 10 by 3.
    // Neither the kind of change nor the size settles the outcome alone: change_other keeps the
    // field at 10 or 12 rows but closes it at 7 rows, or when the number of columns differs.
    struct Case
    {
        const char* what;
        VT::change_type change;
        int rows, columns;
        bool kept;
    };
    // The change never says where rows went: only values written or rows appended after the last,
    // or both heard in one poll, leave the cell under the field where it was.
    for (auto c : { Case { "rows removed above", VT::change_remove, 7, 3, false },
                    Case { "rows inserted above", VT::change_add, 13, 3, false },
                    Case { "rows removed and as many inserted", VT::change_add, 10, 3, false },
                    Case { "rows removed, then a value set", VT::change_other, 7, 3, false },
                    Case { "a column removed", VT::change_other, 10, 2, false },
                    Case { "a column inserted", VT::change_other, 10, 4, false },
                    Case { "rows appended", VT::change_append, 12, 3, true },
                    Case { "a value set elsewhere", VT::change_other, 10, 3, true },
                    Case { "values replaced", VT::change_replace, 10, 3, false },
                    Case { "rows moved, as many kept", VT::change_move, 10, 3, false },
                    Case { "rows appended and values set in one poll", VT::change_other, 12, 3, true } })
    {
        // Undoes the previous case's size, so that row 5, column 1 exists and the change starts
        // from the same table each time.
        table.resize (10, 3);
        numberCells();
        makeEditor (330, 230);
        table.calls.clear();
        listener.reports.clear();
        openField (5, 1, "77");

        table.resize (c.rows, c.columns);
        numberCells();
        editor->objectChanged (c.change);
        testkit::pumpMessages (20);
        EXPECT_EQ (display().isEditing(), c.kept) << c.what;
        if (c.kept)
        {
            // Return shows that the kept field still holds the typed 77 and still belongs to row
            // 5, column 1.
            key (juce::KeyPress::returnKey);
            testkit::pumpMessages (20);
            EXPECT_EQ (table.calls, std::vector<std::string> { "setCellInt 5 1 77 locked" }) << c.what;
        }
        else
        {
            EXPECT_TRUE (table.calls.empty()) << c.what;
            EXPECT_TRUE (listener.reports.empty()) << c.what;
        }
    }
}

TEST_F (MatrixInput, ATableHiddenOrTakenOutOfTheBoxClosesItsFieldWithoutWriting)
{
    // Outlives the editors made in the loop. Adding a child to a component does not hand over its
    // ownership.
    juce::Component box;
    for (bool takenOut : { false, true })
    {
        makeEditor (330, 230);
        box.addAndMakeVisible (*editor);
        table.calls.clear();
        openField (5, 1, "77");

        if (takenOut)
            box.removeChildComponent (editor.get());
        else
            editor->setVisible (false);
        testkit::pumpMessages (20);
        EXPECT_FALSE (display().isEditing()) << takenOut;
        EXPECT_TRUE (table.calls.empty()) << takenOut;
        // After the hidden round the editor is still a child and leaves the box here, before
        // makeEditor replaces it. After the other round this does nothing.
        box.removeChildComponent (editor.get());
    }
}

TEST_F (MatrixInput, TheOpenFieldFollowsItsCellThroughLayouts)
{
    // Rows enough for the vertical scrollbar, whose range every layout sets again, and columns that
    // share the box's width.
    table.resize (100, 3);
    numberCells();
    makeEditor (330, 230);
    openField (3, 1, "5");

    // Reads the geometry on each call, so the field is compared with where the cell is now and not
    // with where it was.
    auto cellBounds = [this] {
        const auto g = display().getGeometry();
        return juce::Rectangle<int> (g.columnLeft (1), g.rowTop (3), g.columnWidth (1), g.rowHeight);
    };
    const auto before = cellBounds();
    for (auto size : { juce::Point<int> (700, 400), juce::Point<int> (180, 120), juce::Point<int> (330, 230) })
    {
        editor->setSize (size.x, size.y);
        // A scroll by the user commits and closes the field. The scrollbar range that a layout
        // sets must not be taken for one, or resizing the box would end the edit.
        ASSERT_TRUE (display().isEditing()) << size.x;
        EXPECT_EQ (display().getTextField().getBounds(), cellBounds()) << size.x;
    }
    EXPECT_NE (display().getTextField().getWidth(), 0);
    editor->setSize (700, 400);
    // Guards the comparisons above: the cell really does move between these sizes, so a field left
    // in its old place would have failed them.
    EXPECT_NE (display().getTextField().getBounds(), before);
    editor->setFontSize (24);
    EXPECT_EQ (display().getTextField().getBounds(), cellBounds());

    // None of the layouts wrote the unfinished text; the Return that follows makes the one write.
    EXPECT_TRUE (table.calls.empty());
    key (juce::KeyPress::returnKey);
    testkit::pumpMessages (20);
    EXPECT_EQ (table.calls, std::vector<std::string> { "setCellInt 3 1 5 locked" });
}

//==================================================================================================
// The column tooltip.

TEST_F (MatrixInput, ATooLongColumnNameShowsInATooltipAfterThePointerRests)
{
    table.names = { "short", "a column name far too long to fit in its header" };
    makeEditor (330, 230);
    auto& tip = display().getTooltip();
    const auto g = display().getGeometry();
    // A move followed by a tick of the tooltip's timer stands for a pointer that has come to rest.
    auto restAt = [&] (int x, int y) {
        display().mouseMove (testkit::mouseEvent (display(), { x, y }, { x, y }));
        display().tooltipTimerCallback();
    };

    restAt (g.columnLeft (1) + 10, 8);
    EXPECT_TRUE (tip.isVisible());
    EXPECT_EQ (tip.text, "a column name far too long to fit in its header");
    EXPECT_EQ (tip.getY(), 8);
    // Moved left where it would pass the right edge.
    EXPECT_LE (tip.getRight(), display().getWidth());

    // The name "short" fits its header, so resting there takes down the tooltip left from the
    // other column.
    restAt (g.columnLeft (0) + 10, 8);
    EXPECT_FALSE (tip.isVisible());
    restAt (g.columnLeft (1) + 10, 50); // below the header band
    EXPECT_FALSE (tip.isVisible());
    // Shows the tooltip once more, so that the exit has something to hide. Leaving hides it at
    // once, without a tick.
    restAt (g.columnLeft (1) + 10, 8);
    display().mouseExit (testkit::mouseEvent (display(), { 0, 0 }, { 0, 0 }));
    EXPECT_FALSE (tip.isVisible());
}
} // namespace
