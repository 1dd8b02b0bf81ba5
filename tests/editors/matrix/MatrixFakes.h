#pragma once
// Test doubles for the table view: a table of typed cells that answers the matrix record and logs its
// writes, row edits and cell-object calls (with whether the lock was held); a container that makes a
// table view for a cell's object; and a fixture that makes an editor of a given size.
#include "editors/matrix/MatrixDisplay.h"
#include "editors/matrix/MatrixRowsToolbar.h"
#include "chrome/EditorTextField.h"
#include "chrome/ViewScrollBar.h"
#include "kit/FakeDataObject.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace matrixtest
{
/** A double with up to 15 significant digits: 1.2, -3.5, 99999999999. */
inline std::string numberText (double v)
{
    char text[64];
    std::snprintf (text, sizeof text, "%.15g", v);
    return text;
}

struct FakeCell
{
    int type = 4;
    double number = 0.0;
    int integer = 0;
    std::string text;
    /** The object of a type-3 cell. */
    testkit::FakeDataObject* object = nullptr;

    static FakeCell of (double v) { return { 0, v, 0, {}, nullptr }; }
    static FakeCell ofInt (int i) { return { 1, 0.0, i, {}, nullptr }; }
    static FakeCell ofText (std::string s) { return { 2, 0.0, 0, std::move (s), nullptr }; }
};

/** A table of rows of typed cells. */
class FakeTable : public testkit::FakeDataObject
{
public:
    explicit FakeTable (int rowCount = 0, int columnCount = 0) : testkit::FakeDataObject ("table")
    {
        resize (rowCount, columnCount);
    }

    /** Empty cells, rows by columns. */
    void resize (int rowCount, int columnCount)
    {
        columns = columnCount;
        cells.assign ((size_t) rowCount, std::vector<FakeCell> ((size_t) columnCount));
    }

    int rows() const { return (int) cells.size(); }
    bool has (int row, int column) const { return row >= 0 && row < rows() && column >= 0 && column < columns; }

    void log (std::string call) { calls.push_back (call + (getLock().isHeldByCurrentThread() ? " locked" : "")); }

    std::vector<std::vector<FakeCell>> cells;
    int columns = 0;
    std::vector<std::string> names;
    int allFloat = 0, firstRowNumber = 0, rowsEditable = 0, appendOnly = 0;
    bool insertAnswers = true;
    /** Its setters log the call and write nothing, as a summary's do. */
    bool readOnly = false;
    /** What the record was asked to do: "setCellInt 1 2 5 locked", "removeRow 9 locked", ... */
    std::vector<std::string> calls;
    /** The record a cell object is shown with; null opens nothing. */
    _vopa_guiInterface* cellRecord = nullptr;
    int lentObjects = 0, releasedObjects = 0;
    /** getCell points the caller at this text instead of filling its buffer, when set. */
    const char* ownText = nullptr;
};

inline FakeTable& tableOf (void* o)
{
    return *static_cast<FakeTable*> (static_cast<testkit::FakeDataObject*> (o));
}

extern "C"
{
    inline void fakeProperties (void* o, void*, int* allFloat, int* firstRow)
    {
        *allFloat = tableOf (o).allFloat;
        *firstRow = tableOf (o).firstRowNumber;
    }
    inline int fakeRowCount (void* o, void*) { return tableOf (o).rows(); }
    inline int fakeColumnCount (void* o, void*) { return tableOf (o).columns; }
    inline int fakeGetCell (void* o, void*, int row, int column, double* f, int* i, char** text)
    {
        auto& t = tableOf (o);
        if (! t.has (row, column))
            return 4;
        const auto& cell = t.cells[(size_t) row][(size_t) column];
        *f = cell.number;
        *i = cell.integer;
        if (t.ownText != nullptr)
            *text = const_cast<char*> (t.ownText);
        else
            std::strncpy (*text, cell.text.c_str(), 256); // fills the whole buffer when the text is long
        return cell.type;
    }
    inline void fakeSetFloat (void* o, void*, int row, int column, double v)
    {
        auto& t = tableOf (o);
        t.log ("setCellFloat " + std::to_string (row) + " " + std::to_string (column) + " " + numberText (v));
        if (t.has (row, column) && ! t.readOnly)
            t.cells[(size_t) row][(size_t) column] = FakeCell::of (v);
    }
    inline void fakeSetInt (void* o, void*, int row, int column, int v)
    {
        auto& t = tableOf (o);
        t.log ("setCellInt " + std::to_string (row) + " " + std::to_string (column) + " " + std::to_string (v));
        if (t.has (row, column) && ! t.readOnly)
            t.cells[(size_t) row][(size_t) column] = FakeCell::ofInt (v);
    }
    inline void fakeSetText (void* o, void*, int row, int column, const char* text)
    {
        auto& t = tableOf (o);
        t.log ("setCellText " + std::to_string (row) + " " + std::to_string (column) + " [" + text + "]");
        // A table of floats ignores a text, as the library's do; so does a read-only one.
        if (t.has (row, column) && t.allFloat == 0 && ! t.readOnly)
            t.cells[(size_t) row][(size_t) column] = FakeCell::ofText (text);
    }
    inline void fakeCellObject (void* o, void*, int row, int column, void** object, void** record, char** name)
    {
        auto& t = tableOf (o);
        t.log ("getCellObject " + std::to_string (row) + " " + std::to_string (column));
        if (! t.has (row, column) || t.cells[(size_t) row][(size_t) column].object == nullptr)
            return;
        *object = t.cells[(size_t) row][(size_t) column].object;
        *record = t.cellRecord;
        std::strcpy (*name, "cell object");
        ++t.lentObjects;
    }
    inline void fakeReleaseObject (void* o, void*, void*)
    {
        auto& t = tableOf (o);
        t.log ("releaseCellObject");
        ++t.releasedObjects;
    }
    inline const char* fakeColumnName (void* o, void*, int column)
    {
        auto& t = tableOf (o);
        return column >= 0 && column < (int) t.names.size() ? t.names[(size_t) column].c_str() : nullptr;
    }
    inline void fakeRowEditing (void* o, void*, int* editable, int* appendOnly)
    {
        *editable = tableOf (o).rowsEditable;
        *appendOnly = tableOf (o).appendOnly;
    }
    inline int fakeInsertRow (void* o, void*, int before)
    {
        auto& t = tableOf (o);
        t.log ("insertRow " + std::to_string (before));
        if (! t.insertAnswers || before < 0 || before > t.rows())
            return 0;
        t.cells.insert (t.cells.begin() + before, std::vector<FakeCell> ((size_t) t.columns));
        return 1;
    }
    inline void fakeRemoveRow (void* o, void*, int row)
    {
        auto& t = tableOf (o);
        t.log ("removeRow " + std::to_string (row));
        if (row >= 0 && row < t.rows())
            t.cells.erase (t.cells.begin() + row);
    }
}

/** The matrix record over FakeTable, under any name. */
struct FakeMatrixRecord
{
    explicit FakeMatrixRecord (const char* name = "matrix")
    {
        testkit::fillFakeHeader (record.header, name);
        record.getProperties = fakeProperties;
        record.getRowCount = fakeRowCount;
        record.getColumnCount = fakeColumnCount;
        record.getCell = fakeGetCell;
        record.setCellFloat = fakeSetFloat;
        record.setCellInt = fakeSetInt;
        record.setCellText = fakeSetText;
        record.getCellObject = fakeCellObject;
        record.releaseCellObject = fakeReleaseObject;
        record.getColumnName = fakeColumnName;
        record.getRowEditing = fakeRowEditing;
        record.insertRow = fakeInsertRow;
        record.removeRow = fakeRemoveRow;
    }

    _vopaGuiInterfaceMatrix record {};
};

/** The listener, keeping the selection reports as the host words them: "selection col 2",
    "selection 1 4", "selection -1". */
class TableListener : public testkit::RecordingEditorListener
{
public:
    void outputEditorSelection (juce::Component* view, juce::Rectangle<double>, const juce::String& kind) override
    {
        auto* e = dynamic_cast<VopaEditor*> (view);
        const auto selection = kind.isNotEmpty() ? e->getSelection (kind) : e->getSelection();
        juce::StringArray words { "selection" };
        if (kind.isNotEmpty())
            words.add (kind);
        if (selection.isEmpty())
            words.add ("-1");
        for (int i : selection)
            words.add (juce::String (i));
        selections.add (words.joinIntoString (" "));
    }

    juce::StringArray selections;
};

/** A container that makes a table view for a record named "matrix", as the factory would. */
class TableContainer : public testkit::RecordingContainer
{
public:
    VopaEditor* createEditor (void* object, void* client, _vopa_guiInterface* record) override
    {
        if (record == nullptr || std::strcmp (record->name, "matrix") != 0)
            return nullptr;
        ++made;
        auto* editor = createMatrixEditor (object, client, reinterpret_cast<_vopaGuiInterfaceMatrix*> (record), this,
                                           vopaListener);
        lastMade = editor;
        return editor;
    }

    int made = 0;
    MatrixEditor* lastMade = nullptr;
};

/** A table of `rows` by `columns` cells, and the editor made for it at a size. */
class MatrixTest : public ::testing::Test
{
protected:
    MatrixTest() { container.vopaListener = &listener; }

    void* object() { return static_cast<testkit::FakeDataObject*> (&table); }

    MatrixEditor& makeEditor (int width, int height)
    {
        editor.reset (createMatrixEditor (object(), this, &record.record, &container, &listener));
        container.views = { editor.get() };
        editor->setBounds (0, 0, width, height);
        return *editor;
    }

    MatrixEditor::MatrixDisplay& display() { return *editor->getDisplay(); }

    /** Fills every cell with its integer row * 100 + column. */
    void numberCells()
    {
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns; ++c)
                table.cells[(size_t) r][(size_t) c] = FakeCell::ofInt (r * 100 + c);
    }

    /** Presses the display at a point, as the container hands it a press. */
    void press (int x, int y, int mods = 0)
    {
        display().mouseDown (testkit::mouseEvent (display(), { x, y }, { x, y }, mods));
        display().mouseUp (testkit::mouseEvent (display(), { x, y }, { x, y }, mods));
    }

    /** The middle of a cell in the display, from its geometry. */
    juce::Point<int> cellCentre (int row, int column)
    {
        const auto g = display().getGeometry();
        return { g.columnLeft (column) + g.columnWidth (column) / 2, g.rowTop (row) + g.rowHeight / 2 };
    }

    void pressCell (int row, int column, int mods = 0)
    {
        const auto p = cellCentre (row, column);
        press (p.x, p.y, mods);
    }

    bool key (int code, int mods = 0, juce::juce_wchar c = 0)
    {
        return display().keyPressed (juce::KeyPress (code, juce::ModifierKeys (mods), c));
    }

    FakeTable table { 10, 3 };
    FakeMatrixRecord record;
    TableContainer container;
    TableListener listener;
    std::unique_ptr<MatrixEditor> editor;
};
} // namespace matrixtest
