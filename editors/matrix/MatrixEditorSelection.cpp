// The table's selection (rows, and one column), the row edits of the rows toolbar, and the nested
// editor opened on a cell's object. None of these report on the outlet: the object's own change
// notification brings the edits back through objectChanged.
#include "editors/matrix/MatrixEditor.h"

#include "chrome/ViewScrollBar.h"

namespace
{
bool isColumnKind (const juce::String& kind)
{
    return kind == "col" || kind == "column" || kind == "cols" || kind == "columns";
}
} // namespace

//==================================================================================================
// Selection.

juce::Array<int> MatrixEditor::getSelection()
{
    return selectedRows;
}

juce::Array<int> MatrixEditor::getSelection (juce::String kind)
{
    if (isColumnKind (kind))
        return { selectedColumn };
    return getSelection();
}

void MatrixEditor::setSelection (juce::Array<int> indexes, bool asRanges, juce::String kind)
{
    if (! isColumnKind (kind))
    {
        setSelection (indexes, asRanges);
        return;
    }
    if (! indexes.isEmpty())
        selectedColumn = indexes.getFirst();
}

void MatrixEditor::setSelection (juce::Array<int> indexes, bool asRanges)
{
    selectedRows.clearQuick();
    if (! asRanges)
    {
        selectedRows = indexes;
        selectedRows.sort();
    }
    else
    {
        // A range is taken within the rows, so a patch cannot ask for billions of them.
        const int rows = getModel().getRowCount();
        for (int i = 0; i + 1 < indexes.size(); i += 2)
            for (int r = juce::jmax (0, indexes[i]); r <= indexes[i + 1] && r < rows; ++r)
                selectedRows.add (r);
    }

    if (! selectedRows.isEmpty() && verticalScrollBar->isVisible())
    {
        const int rows = getModel().getRowCount();
        const int n = getVisibleRowCount();
        double first = firstVisibleRow;
        if (selectedRows.size() == 1)
        {
            // A row past either end scrolls as far as the table goes, and no sum of ours overflows.
            const int s = juce::jlimit (0, rows, selectedRows.getFirst());
            if (first > s)
                first = s;
            else if (s >= first + n)
                first = s - n + 1;
            first = juce::jmin (first, (double) (rows - n));
        }
        else if (! allSelectedRowsAreVisible())
        {
            first = juce::jmin (rows - n, selectedRows.getFirst());
        }
        // Never above the first row, whatever the selection held.
        firstVisibleRow = juce::jmax (0.0, first);
        verticalScrollBar->setCurrentRangeStart (getRowHeight() * firstVisibleRow);
    }
    repaint();
}

bool MatrixEditor::allSelectedRowsAreVisible()
{
    const int n = getVisibleRowCount();
    for (int row : selectedRows)
        if (row < firstVisibleRow || row >= firstVisibleRow + n)
            return false;
    return true;
}

void MatrixEditor::editorDeselectAll()
{
    selectedRows.clearQuick();
}

void MatrixEditor::editorSelectAll()
{
    const int rows = getModel().getRowCount();
    selectedRows.clearQuick();
    selectedRows.ensureStorageAllocated (rows);
    for (int r = 0; r < rows; ++r)
        selectedRows.add (r);
}

//==================================================================================================
// Row edits.

void MatrixEditor::deleteViewSelection()
{
    if (selectedRows.isEmpty())
        return;

    const int first = selectedRows.getFirst();
    const auto model = getModel();
    int rows = 0;
    {
        // Each removal leaves the rows still to be removed where they were: highest first, once each.
        ScopedRecordLock lock (*this, object);
        const int before = model.getRowCount();
        auto doomed = selectedRows;
        doomed.removeIf ([before] (int r) { return r < 0 || r >= before; });
        doomed.sort();
        for (int i = doomed.size(); --i >= 0;)
            if (i == doomed.size() - 1 || doomed[i] != doomed[i + 1])
                model.removeRow (doomed[i]);
        rows = model.getRowCount();
    }

    selectedRows.clearQuick();
    const int kept = first < rows ? first : rows - 1;
    if (kept >= 0)
        selectedRows.add (kept);
}

void MatrixEditor::addRowBeforeSelection()
{
    const auto model = getModel();
    const int rows = model.getRowCount();
    const int first = selectedRows.isEmpty() ? rows : selectedRows.getFirst();
    // A first selected row outside the table, set from outside, appends as no selection does.
    const int before = rowsAppendOnly != 0 || first < 0 || first > rows ? rows : first;

    bool inserted = false;
    {
        ScopedRecordLock lock (*this, object);
        inserted = model.insertRow (before);
    }

    if (inserted)
        selectedRows = { before };
}

//==================================================================================================
// The nested editor on a cell's object.

void MatrixEditor::openEditorForObject (int row, int column)
{
    const auto model = getModel();
    MatrixTableModel::CellObject found;
    {
        ScopedRecordLock lock (*this, object);
        found = model.getCellObject (row, column);
    }
    if (found.object == nullptr)
        return;

    if (found.record == nullptr || ! inner.openWhole (found.object, found.record, found.name))
    {
        // Whatever the record handed out comes back, even when nothing opens on it.
        ScopedRecordLock lock (*this, object);
        model.releaseCellObject (found.object);
        return;
    }
    cellObject = found.object;
    setterRefresh (true);
}

void MatrixEditor::releaseCellObject()
{
    if (cellObject == nullptr)
        return;
    ScopedRecordLock lock (*this, object);
    getModel().releaseCellObject (cellObject);
    cellObject = nullptr;
}

void MatrixEditor::closeInnerEditor()
{
    // The editor goes before its object is given back, so that nothing shows a released object.
    inner.close();
    releaseCellObject();
}

void MatrixEditor::removeInnerEditor()
{
    inner.remove();
    releaseCellObject();
}

void MatrixEditor::replaceInnerEditor (juce::Component* oldEditor, juce::Component* newEditor)
{
    // The replacement shows the same cell object, which stays taken until it closes.
    inner.replace (oldEditor, newEditor);
}
