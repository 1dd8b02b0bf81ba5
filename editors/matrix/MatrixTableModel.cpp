/*
 * Wraps the calls into a table's record, so that the editor gets defaults where the record, or one
 * of its functions, is null. Reads of cells and column names take the lock themselves, copy the
 * text into a juce::String and unlock before returning. Writes, row edits and cell objects go
 * straight through without locking, so the caller must hold the lock around them. No table data is
 * stored here, so each read asks the record again.
 */
#include "editors/matrix/MatrixTableModel.h"
#include "framework/TextBytes.h"

#include <cstdio>

namespace
{
// The texts a record may write into a buffer of ours.
constexpr int cellTextSize = 256;
constexpr int objectNameSize = 1024;

/** A text the record wrote into our buffer (its last byte forced to NUL, whatever it wrote) or
    pointed at in its own storage. */
juce::String readText (const char* text, char* buffer, int size)
{
    // Ending the buffer first bounds the read even if the record filled all its bytes. This does
    // no harm when text points elsewhere, and a pointer set to null reads as empty text.
    buffer[size - 1] = '\0';
    return text != nullptr ? TextBytes::text (text) : juce::String();
}
} // namespace

MatrixTableModel::MatrixTableModel (_vopaGuiInterfaceMatrix* r, void* o, void* c) : record (r), object (o), client (c) {}

juce::String MatrixTableModel::floatText (double value)
{
    char text[64];
    // Seven significant digits: 3.14159265 shows as 3.141593 and 10000000 as 1e+07. The longest
    // result stays well below 64 bytes.
    std::snprintf (text, sizeof text, "%.7g", value);
    return text;
}

bool MatrixTableModel::showSame (const Cell& a, const Cell& b)
{
    // A float 2 and an integer 2 both read "2" and count as the same, while a text cell "2"
    // differs from them.
    const auto isNumber = [] (const Cell& c) { return c.type == floatCell || c.type == intCell; };
    return isNumber (a) == isNumber (b) && a.text == b.text;
}

bool MatrixTableModel::cellsStayInPlace (VopaTypes::change_type change, int rowsBefore, int columnsBefore, int rows,
                                         int columns)
{
    // Values written and rows appended, told apart or merged into one kind, keep every cell; any
    // other kind may have moved them, whatever the sizes say.
    return VopaTypes::keepsElementsInPlace (change) && columns == columnsBefore && rows >= rowsBefore;
}

void MatrixTableModel::lock() const
{
    if (record != nullptr && record->header.lock != nullptr)
        record->header.lock (object, client, 0);
}

void MatrixTableModel::unlock() const
{
    if (record != nullptr && record->header.unlock != nullptr)
        record->header.unlock (object, client);
}

void MatrixTableModel::getProperties (int& allFloat, int& firstRowNumber) const
{
    // Set before the call, so the caller gets zeros when the record has no such function or leaves
    // a value unwritten.
    allFloat = 0;
    firstRowNumber = 0;
    if (record != nullptr && record->getProperties != nullptr)
        record->getProperties (object, client, &allFloat, &firstRowNumber);
}

void MatrixTableModel::getRowEditing (int& rowsEditable, int& appendOnly) const
{
    rowsEditable = 0;
    appendOnly = 0;
    if (record != nullptr && record->getRowEditing != nullptr)
        record->getRowEditing (object, client, &rowsEditable, &appendOnly);
}

int MatrixTableModel::getRowCount() const
{
    if (record == nullptr || record->getRowCount == nullptr)
        return 0;
    return juce::jmax (0, record->getRowCount (object, client));
}

int MatrixTableModel::getColumnCount() const
{
    if (record == nullptr || record->getColumnCount == nullptr)
        return 0;
    return juce::jmax (0, record->getColumnCount (object, client));
}

MatrixTableModel::Cell MatrixTableModel::getCell (int row, int column) const
{
    Cell cell;
    if (record == nullptr || record->getCell == nullptr)
        return cell;

    char buffer[cellTextSize] = {};
    // The record may write through this pointer or redirect it to its own text, so later reads go
    // through text, not buffer.
    char* text = buffer;
    double value = 0.0;
    int integer = 0;
    lock();
    const int type = record->getCell (object, client, row, column, &value, &integer, &text);
    switch (type)
    {
        case floatCell:  cell.text = floatText (value); break;
        case intCell:    cell.text = juce::String (integer); break;
        case textCell:
        case objectCell: cell.text = readText (text, buffer, cellTextSize); break;
        default:         break;
    }
    // Must stay after the switch: the text may belong to the record, and its copy has to be
    // finished while the lock is held.
    unlock();
    cell.type = type >= floatCell && type <= objectCell ? type : (int) emptyCell;
    // Both values are handed on whatever the type, so look at the type before using them: an
    // integer cell has number 0.0 unless the record wrote that too.
    cell.number = value;
    cell.integer = integer;
    return cell;
}

bool MatrixTableModel::getColumnName (int column, juce::String& name) const
{
    if (record == nullptr || record->getColumnName == nullptr)
        return false;
    lock();
    const char* text = record->getColumnName (object, client, column);
    // Without a name the caller's string is left as it was. An empty but non-null name still
    // counts as a name, so getColumnLabel then returns an empty label, not the number.
    if (text != nullptr)
        name = TextBytes::text (text);
    unlock();
    return text != nullptr;
}

juce::String MatrixTableModel::getColumnLabel (int column) const
{
    juce::String name;
    return getColumnName (column, name) ? name : juce::String (column);
}

void MatrixTableModel::setCellFloat (int row, int column, double value) const
{
    if (record != nullptr && record->setCellFloat != nullptr)
        record->setCellFloat (object, client, row, column, value);
}

void MatrixTableModel::setCellInt (int row, int column, int value) const
{
    if (record != nullptr && record->setCellInt != nullptr)
        record->setCellInt (object, client, row, column, value);
}

void MatrixTableModel::setCellText (int row, int column, const juce::String& text) const
{
    // The pointer addresses the string's own storage and is good for the duration of this call; a
    // record that keeps the text has to copy it.
    if (record != nullptr && record->setCellText != nullptr)
        record->setCellText (object, client, row, column, text.toRawUTF8());
}

bool MatrixTableModel::insertRow (int before) const
{
    // The null tests come first, so a record without insertRow reports that nothing was inserted.
    return record != nullptr && record->insertRow != nullptr && record->insertRow (object, client, before) != 0;
}

void MatrixTableModel::removeRow (int row) const
{
    if (record != nullptr && record->removeRow != nullptr)
        record->removeRow (object, client, row);
}

MatrixTableModel::CellObject MatrixTableModel::getCellObject (int row, int column) const
{
    CellObject found;
    if (record == nullptr || record->getCellObject == nullptr)
        return found;

    char buffer[objectNameSize] = {};
    char* name = buffer;
    void* cellRecord = nullptr;
    // No lock is taken here, unlike in getCell. The name may lie in the record's storage and is
    // copied two lines on, so the caller's lock has to span the whole call.
    record->getCellObject (object, client, row, column, &found.object, &cellRecord, &name);
    found.record = static_cast<_vopa_guiInterface*> (cellRecord);
    found.name = readText (name, buffer, objectNameSize);
    return found;
}

void MatrixTableModel::releaseCellObject (void* cellObject) const
{
    // Expects the object pointer that getCellObject handed out, not the cell's record.
    if (record != nullptr && record->releaseCellObject != nullptr)
        record->releaseCellObject (object, client, cellObject);
}
