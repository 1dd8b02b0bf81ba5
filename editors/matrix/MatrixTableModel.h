#pragma once
// What a table shows, read through its record: the counts, each cell's type and text, the column
// names, and the writes. A light view over the record, the object and the client, made where it is
// needed, so it never outlives an object replaced under the editor.
//
// The texts a record hands back live in a buffer of ours or in the record's own storage, which
// stays valid only while its lock is held: every read that returns one takes the lock (it is
// re-entrant) and copies the text before giving it back.
#include "editors/matrix/MatrixGuiInterface.h"
#include "framework/VopaTypes.h"

#include <juce_core/juce_core.h>

class MatrixTableModel
{
public:
    enum CellType
    {
        floatCell = 0,
        intCell = 1,
        textCell = 2,
        objectCell = 3,
        emptyCell = 4
    };

    struct Cell
    {
        /** Any type outside 0 to 3 reads as empty. */
        int type = emptyCell;
        /** The float as "%.7g", the integer in decimal, the text or the object's name; empty else. */
        juce::String text;
        /** The float or the integer itself. */
        double number = 0.0;
        int integer = 0;
    };

    /** A cell's object with the record to show it with; null pointers when the cell holds none. */
    struct CellObject
    {
        void* object = nullptr;
        _vopa_guiInterface* record = nullptr;
        juce::String name;
    };

    MatrixTableModel (_vopaGuiInterfaceMatrix* record, void* object, void* client);

    void getProperties (int& allFloat, int& firstRowNumber) const;
    void getRowEditing (int& rowsEditable, int& appendOnly) const;
    /** 0 for a negative answer. */
    int getRowCount() const;
    int getColumnCount() const;

    Cell getCell (int row, int column) const;
    /** Whether the column has a name, and the name. */
    bool getColumnName (int column, juce::String& name) const;
    /** The column's name, or its number when it has none. */
    juce::String getColumnLabel (int column) const;

    // Writes, row edits and cell objects; the caller brackets them with lock and unlock.
    void setCellFloat (int row, int column, double value) const;
    void setCellInt (int row, int column, int value) const;
    void setCellText (int row, int column, const juce::String& text) const;
    bool insertRow (int before) const;
    void removeRow (int row) const;
    CellObject getCellObject (int row, int column) const;
    void releaseCellObject (void* cellObject) const;

    void lock() const;
    void unlock() const;

    /** Whether two cells show the same: both numbers, or both not, with the same text. */
    static bool showSame (const Cell& a, const Cell& b);

    /** The text of a float cell. */
    static juce::String floatText (double value);

    /** Whether a change that took the table from one size to another left every cell it kept at its
        row and column. A change never says which rows it touched, so only values written or rows
        appended after the last (or both, merged into one change) vouch for that. */
    static bool cellsStayInPlace (VopaTypes::change_type change, int rowsBefore, int columnsBefore, int rows,
                                  int columns);

private:
    _vopaGuiInterfaceMatrix* record;
    void* object;
    void* client;
};
