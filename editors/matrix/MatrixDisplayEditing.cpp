// Editing one cell: the chrome's text field laid over it with the cell's full text, and the text
// written back when the edit ends with a change, typed by MatrixCellInput, and reported as "set",
// the row, the column and the value stored (in the forms of the view a table is shown inside).
#include "editors/matrix/MatrixDisplay.h"

#include "chrome/EditorTextField.h"
#include "editors/matrix/MatrixCellInput.h"
#include "framework/VopaUtilities.h"

void MatrixEditor::MatrixDisplay::editCell (int row, int column)
{
    const auto model = editor->getModel();
    const int rows = model.getRowCount(), columns = model.getColumnCount();
    // A selection that a change left past the last row has no cell to edit.
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return;

    int type = MatrixTableModel::emptyCell;
    originalText = getTextForCell (row, column, getGeometry().columnWidth (column) - 2, editor->cellFont, &type, false);
    editing = true;
    // A notice of an earlier field's typing may still arrive: only what is typed from now on counts.
    textChanged = false;
    editedColumn = column;
    editedRow = row;
    editedRowCount = rows;
    editedColumnCount = columns;

    placeTextField();
    textField->setColour (EditorTextField::backgroundColourId, editor->getTableBackground());
    textField->setColour (EditorTextField::textColourId, editor->getTableForeground());
    textField->setText (originalText, false);
    // The text kept from an earlier field keeps its font unless told: the cells' font, whatever it was.
    textField->applyFontToAllText (editor->cellFont);
    textField->setVisible (true);
    textField->focusGained (juce::Component::focusChangedDirectly);
}

void MatrixEditor::MatrixDisplay::placeTextField()
{
    if (! editing)
        return;
    const auto geometry = getGeometry();
    textField->setBounds (geometry.columnLeft (editedColumn), geometry.rowTop (editedRow),
                          geometry.columnWidth (editedColumn), geometry.rowHeight);
    // The view's font size or style changed while the field was open.
    if (textField->getFont() != editor->cellFont)
        textField->applyFontToAllText (editor->cellFont);
}

void MatrixEditor::MatrixDisplay::disableEditCell()
{
    // A change whose notice is still on its way counts too: the text itself tells.
    const auto text = textField->getText();
    if (editing && (textChanged || text != originalText))
        setNewText (text);
    closeEditCell();
}

void MatrixEditor::MatrixDisplay::closeEditCell()
{
    cancelPendingClick();
    editedRow = editedColumn = -1;
    textField->setVisible (false);
    textField->focusLost (juce::Component::focusChangedDirectly);
    editing = false;
    repaint();
}

void MatrixEditor::MatrixDisplay::dropEditCell()
{
    if (editing && (textChanged || textField->getText() != originalText) && editor->listener != nullptr)
        editor->listener->postError ("table: the typed text was dropped, the table changed under its cell");
    closeEditCell();
}

void MatrixEditor::MatrixDisplay::tableChanged (VopaTypes::change_type change)
{
    if (! editing && ! clickPending)
        return;
    // The change does not say which rows moved: a pending click no longer holds its cell, and the
    // text is dropped rather than written over whatever cell now stands where the edited one stood.
    const auto model = editor->getModel();
    const int rows = model.getRowCount(), columns = model.getColumnCount();
    if (! MatrixTableModel::cellsStayInPlace (change, (int) editor->lastRowCount, (int) editor->lastColumnCount, rows,
                                              columns))
        cancelPendingClick();
    if (! editing)
        return;
    if (! MatrixTableModel::cellsStayInPlace (change, editedRowCount, editedColumnCount, rows, columns))
    {
        dropEditCell();
        return;
    }
    editedRowCount = rows;
}

void MatrixEditor::MatrixDisplay::setNewText (const juce::String& text)
{
    const int row = editedRow, column = editedColumn;
    editedRow = editedColumn = -1;
    textChanged = false;

    // The cell may have gone while the text field was open: nothing is written then.
    const auto model = editor->getModel();
    if (row < 0 || column < 0 || row >= model.getRowCount() || column >= model.getColumnCount())
        return;

    const bool allFloat = editor->allFloat != 0;
    const auto input = MatrixCellInput::read (text, allFloat);
    auto refuse = [this, &text]
    {
        if (editor->listener != nullptr)
            editor->listener->postError ("Error: '" + text + "' is not a float");
    };
    // A table of floats takes numbers only: anything else would be stored as what it starts with,
    // or as 0.
    if (allFloat && input.kind == MatrixCellInput::text)
    {
        refuse();
        return;
    }
    MatrixTableModel::Cell before, stored;
    bool written = false;
    {
        ScopedRecordLock lock (*editor, editor->object);
        try
        {
            before = model.getCell (row, column);
            if (input.kind == MatrixCellInput::integer)
                model.setCellInt (row, column, input.intValue);
            else if (input.kind == MatrixCellInput::number)
                model.setCellFloat (row, column, input.floatValue);
            else
                model.setCellText (row, column, input.textValue);
            stored = model.getCell (row, column);
            written = true;
        }
        catch (const std::exception&)
        {
            if (editor->listener != nullptr)
                editor->listener->postError (allFloat ? "Error: is not a float" : "Error: wrong typed value");
        }
    }
    if (! written)
        return;

    // Only what the object stored is reported. It may refuse the value (a key another entry has, a
    // read-only table, a text where numbers go: the cell stays as it was), or store it otherwise
    // than typed: a number as a label's text, a text as the number it reads as, a number at its
    // cells' precision. A number written may also move its element away (a marker's new time,
    // which another marker's then stands in for): that write is reported as typed.
    auto value = input.kind == MatrixCellInput::integer ? EditorAtom::fromInteger (input.intValue)
                 : input.kind == MatrixCellInput::number ? EditorAtom::fromFloat (input.floatValue)
                                                         : EditorAtom::fromText (input.textValue);
    if (! MatrixTableModel::showSame (stored, MatrixCellInput::shownAs (input)))
    {
        if (MatrixTableModel::showSame (stored, before))
        {
            if (input.kind == MatrixCellInput::text && before.type == MatrixTableModel::floatCell)
                refuse();
            else if (editor->listener != nullptr)
                editor->listener->postError ("Error: the object kept the cell's value");
            return;
        }
        const bool movedAway = input.kind != MatrixCellInput::text && stored.type == MatrixTableModel::floatCell
                               && stored.number != (double) VopaUtilities::toSingle (value.number());
        if (stored.type == MatrixTableModel::textCell)
            value = EditorAtom::fromText (stored.text);
        else if (stored.type == MatrixTableModel::intCell)
            value = EditorAtom::fromInteger (stored.integer);
        else if (stored.type == MatrixTableModel::floatCell && ! movedAway)
            value = EditorAtom::fromFloat (stored.number);
    }

    // A table shown inside another view reports in that view's own forms; the base's form is the
    // table's own.
    juce::String name;
    model.getColumnName (column, name);
    auto* parent = editor->getParentEditor();
    (parent != nullptr ? parent : editor)->reportInnerCell (row, column, name, value);
}

void MatrixEditor::MatrixDisplay::textEditorTextChanged (EditorTextField&)
{
    textChanged = true;
}

void MatrixEditor::MatrixDisplay::textEditorReturnKeyPressed (EditorTextField&)
{
    disableEditCell();
    if (editor->listener != nullptr)
        editor->listener->doAction ("refresh");
}

void MatrixEditor::MatrixDisplay::textEditorFocusLost (EditorTextField&)
{
    disableEditCell();
}
