// The library's tables as the table view reads them: the "matrix" record of mat (rows of typed
// cells: floats, ints, texts, objects or nothing, with optional column names) and dict (entries of a
// text key and a typed value, shown as two columns), and the fmat's own "matrix" record over its
// samples; the classes' records registered, the "summary" and "info" ones with them.
//
// Every word bounds-checks its row and column: one outside the table reads nothing (an empty cell)
// and changes nothing. Writes take the object's lock and are told to its listeners once the lock is
// released, or once the outermost bracket opened through the record's lock word closes. An object
// cell holds a reference on its object; getCellObject lends another one, given back by
// releaseCellObject.
#include "zyl_table_data.h"

#include "zyl.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

namespace zyl {
namespace {

// --- Records of every table: lock and unlock ---------------------------------------------------

// The fmat locks through its signal words; the mat and dict through their bracket.
void tableLock(void* object, void* client, int flag)
{
    // Only an fmat yields signal data here, so this test picks the locking scheme. tableUnlock
    // repeats the same test, and the two must agree or a bracket opened one way would be closed
    // the other way.
    if (signalDataOf(object)) {
        signalRecordLock(object, client, flag);
        return;
    }
    TableData* t = tableOf(object);
    // An object with no table data still reaches lockRecord, with a null bracket.
    lockRecord(asQor(object), t ? &t->bracket : nullptr, flag);
}

void tableUnlock(void* object, void* client)
{
    if (signalDataOf(object)) {
        signalRecordUnlock(object, client);
        return;
    }
    TableData* t = tableOf(object);
    unlockRecord(asQor(object), t ? &t->bracket : nullptr);
}

// --- Words of an empty, read-only table ----------------------------------------------------------

void noProperties(void*, void*, int* allFloat, int* firstRowNumber)
{
    *allFloat = 0;
    *firstRowNumber = 0;
}

// Fills both the row and the column slot of the empty record, since the two words share a
// signature.
int noCount(void*, void*)
{
    return 0;
}

// The output pointers stay unwritten, so a caller has to look at the returned type before reading
// number, integer or text.
int noCell(void*, void*, int, int, double*, int*, char**)
{
    return cellEmpty;
}

void ignoreFloat(void*, void*, int, int, double) {}
void ignoreInt(void*, void*, int, int, int) {}
void ignoreText(void*, void*, int, int, const char*) {}
void noCellObject(void*, void*, int, int, void**, void**, char**) {}
void noRelease(void*, void*, void*) {}

const char* noColumnName(void*, void*, int)
{
    return nullptr;
}

void rowsFixed(void*, void*, int* rowsEditable, int* appendOnly)
{
    *rowsEditable = 0;
    *appendOnly = 0;
}

int noInsert(void*, void*, int)
{
    return 0;
}

void noRemove(void*, void*, int) {}

// --- The "matrix" record of mat and dict ------------------------------------------------------

void matProperties(void* object, void*, int* allFloat, int* firstRowNumber)
{
    *allFloat = 0;
    *firstRowNumber = 0;
    // The zeros written above stand if the callback does not run, so the caller never reads an
    // unset value.
    readTable(object, [&](TableData& t) { *firstRowNumber = t.firstRow; });
}

int matRowCount(void* object, void*)
{
    int n = 0;
    // The row count is a size_t and the word returns int, so it is clamped before the cast:
    // 3,000,000,000 rows are reported as 2,147,483,647 instead of wrapping negative.
    readTable(object, [&](TableData& t) { n = int(std::min<size_t>(t.rows.size(), INT_MAX)); });
    return n;
}

int matColumnCount(void* object, void*)
{
    int n = 0;
    readTable(object, [&](TableData& t) { n = t.columns; });
    return n;
}

int matCell(void* object, void*, int row, int column, double* number, int* integer, char** text)
{
    int type = cellEmpty;
    readTable(object, [&](TableData& t) {
        // The check has to come before the casts, because row -1 turned into size_t would become a
        // huge index. On a miss type stays cellEmpty and none of the outputs is touched.
        if (inTable(t, row, column))
            type = writeCell(viewOf(t.rows[size_t(row)][size_t(column)]), number, integer, text);
    });
    return type;
}

// A dict's key column takes a new key only when no other entry has it; the key is the value's text.
bool renameKey(TableData& t, int row, const Cell& value)
{
    // The int 7 and the text 7 both become the key "7", so they clash with each other. Whatever is
    // neither text nor int is taken as a float, which holds because the three setters below build
    // only those types.
    std::string key = value.type == cellText ? value.text
                      : value.type == cellInt ? std::to_string(value.integer)
                                              : numberText(value.number);
    if (key.empty())
        return false;
    // The entry's own row is skipped, so writing a key over itself succeeds. With keys a, b, c,
    // renaming row 1 to c meets row 2 and is refused, while renaming it to b passes.
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (r != size_t(row) && t.rows[r][0].text == key)
            return false;
    // Only the text is replaced; the type of the key cell stays as it was.
    t.rows[size_t(row)][0].text = std::move(key);
    return true;
}

void writeCellValue(void* object, int row, int column, Cell value)
{
    // The three mat setters meet here. change is set only after a cell was really written, so a
    // cell outside the table or a refused key leaves it as writeTable passed it in.
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        if (!inTable(t, row, column))
            return;
        // Keys bypass assignCell, which would store the value with its own type and skip the test
        // for duplicates.
        if (t.dict && column == 0) {
            if (renameKey(t, row, value))
                change = Change::other;
            return;
        }
        // The released list goes along because the old cell may hold an object whose reference has
        // to be given up.
        assignCell(t.rows[size_t(row)][size_t(column)], std::move(value), released);
        change = Change::other;
    });
}

void matSetFloat(void* object, void*, int row, int column, double value)
{
    Cell cell;
    cell.type = cellFloat;
    cell.number = value;
    writeCellValue(object, row, column, std::move(cell));
}

void matSetInt(void* object, void*, int row, int column, int value)
{
    Cell cell;
    cell.type = cellInt;
    cell.integer = value;
    writeCellValue(object, row, column, std::move(cell));
}

void matSetText(void* object, void*, int row, int column, const char* text)
{
    Cell cell;
    cell.type = cellText;
    // Building a std::string from a null pointer is undefined, so null becomes an empty text. In a
    // dict's key column renameKey then refuses it.
    cell.text = text ? text : "";
    writeCellValue(object, row, column, std::move(cell));
}

// The cell's object shown through its class's own choice of interface.
void matCellObject(void* object, void*, int row, int column, void** objectOut, void** recordOut, char** name)
{
    readTable(object, [&](TableData& t) {
        if (!inTable(t, row, column))
            return;
        const Cell& cell = t.rows[size_t(row)][size_t(column)];
        if (cell.type != cellObject || !cell.object)
            return;
        // The record is looked up before the retain, so every early return leaves the outputs
        // unwritten and no reference to give back.
        void* record = qor_class_gui_interface_get(cell.object->cls, qor_class_gui_interface_default(cell.object->cls));
        if (!record)
            return;
        qor_object_retain(cell.object);
        // One entry is added per call, not per object. An object lent twice stands in the list
        // twice and takes two calls of matReleaseObject to settle.
        t.lent.push_back(cell.object);
        *objectOut = cell.object;
        *recordOut = record;
        writeText(objectName(cell.object), name, 1024);
    });
}

void matReleaseObject(void* object, void*, void* cellObject)
{
    qor_object* released = nullptr;
    readTable(object, [&](TableData& t) {
        // Only a pointer still in the list is accepted, which keeps a stray or repeated release
        // from dropping the reference the cell itself holds.
        auto lent = std::find(t.lent.begin(), t.lent.end(), cellObject);
        if (lent == t.lent.end())
            return;
        // Erases a single entry: with A lent twice, the first release leaves one A behind for the
        // second.
        t.lent.erase(lent);
        released = asQor(cellObject);
    });
    // Done after the read callback has returned, because this may be the last reference and
    // freeing the object should not happen while the table is being read.
    qor_object_release(released);
}

const char* matColumnName(void* object, void*, int column)
{
    const char* name = nullptr;
    readTable(object, [&](TableData& t) {
        // The bound is the list of names, not the column count, so a column beyond the last name
        // gives null.
        if (column >= 0 && size_t(column) < t.names.size())
            name = t.names[size_t(column)].c_str();
    });
    return name;
}

void matRowEditing(void* object, void*, int* rowsEditable, int* appendOnly)
{
    *rowsEditable = 0;
    *appendOnly = 0;
    readTable(object, [&](TableData& t) {
        *rowsEditable = t.rowsEditable;
        *appendOnly = t.appendOnly;
    });
}

int matInsertRow(void* object, void*, int before)
{
    int inserted = 0;
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>&) {
        // The sum is made in long long, so adding one to the row count cannot overflow an int.
        const bool room = fits(t, (long long) t.rows.size() + 1);
        if (!t.rowsEditable || before < 0 || size_t(before) > t.rows.size() || !room)
            return;
        t.rows.insert(t.rows.begin() + before, std::vector<Cell>(size_t(t.columns)));
        // The size already counts the new row here. With 3 rows, inserting before 3 gives 4 == 4,
        // an append; inserting before 1 gives 2 against 4, an add.
        change = size_t(before) + 1 == t.rows.size() ? Change::append : Change::add;
        inserted = 1;
    });
    return inserted;
}

void matRemoveRow(void* object, void*, int row)
{
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        if (!t.rowsEditable || row < 0 || size_t(row) >= t.rows.size())
            return;
        // Takes a first row and a count, and collects the references of the removed object cells
        // in released.
        removeRows(t, size_t(row), 1, released);
        change = Change::remove;
    });
}

// --- The fmat's "matrix" record: every cell a float --------------------------------------------

void fmatProperties(void*, void*, int* allFloat, int* firstRowNumber)
{
    *allFloat = 1;
    *firstRowNumber = 0;
}

int fmatRowCount(void* object, void*)
{
    SignalData* d = signalDataOf(object);
    return d ? d->rows() : 0;
}

int fmatColumnCount(void* object, void*)
{
    SignalData* d = signalDataOf(object);
    return d ? d->columns() : 0;
}

int fmatCell(void* object, void*, int row, int column, double* number, int*, char**)
{
    SignalData* d = signalDataOf(object);
    if (!d)
        return cellEmpty;
    int type = cellEmpty;
    qor_object_lock(asQor(object));
    // The bounds are tested after taking the lock, so the size they are checked against is the one
    // get works on. The signal data takes the column first, then the row, the reverse of the
    // record's words.
    if (row >= 0 && row < d->rows() && column >= 0 && column < d->columns()) {
        *number = d->get(column, row);
        type = cellFloat;
    }
    qor_object_unlock(asQor(object));
    return type;
}

// A write through the signal's own lock words, so it is told as the signal records' writes are.
template <typename Write>
void writeSignal(void* object, Write&& write)
{
    // The write callback returns the symbol that names its change, or null when it changed
    // nothing.
    SignalData* d = signalDataOf(object);
    if (!d)
        return;
    signalRecordLock(object, nullptr, 0);
    // The change is noted while the bracket is still open. The unlock below runs for a refused
    // write too, keeping lock and unlock paired.
    if (t_symbol* change = write(*d))
        signalRecordChanged(object, change);
    signalRecordUnlock(object, nullptr);
}

void fmatSetFloat(void* object, void*, int row, int column, double value)
{
    writeSignal(object, [&](SignalData& d) -> t_symbol* {
        if (row < 0 || row >= d.rows() || column < 0 || column >= d.columns())
            return nullptr;
        d.put(column, row, toFloat(value));
        return qor_s_other;
    });
}

void fmatSetInt(void* object, void* client, int row, int column, int value)
{
    // An int converts to double exactly, and the bounds test and the change notice come with
    // fmatSetFloat.
    fmatSetFloat(object, client, row, column, value);
}

const char* fmatColumnName(void* object, void*, int column)
{
    SignalData* d = signalDataOf(object);
    return d && column >= 0 && column < d->columns() ? d->name(column).c_str() : nullptr;
}

void rowsEditable(void*, void*, int* editable, int* appendOnly)
{
    *editable = 1;
    *appendOnly = 0;
}

int fmatInsertRow(void* object, void*, int before)
{
    int inserted = 0;
    writeSignal(object, [&](SignalData& d) -> t_symbol* {
        std::string error;
        // The insertion is the last operand, so it runs only for a valid position. The new row
        // holds one zero per column; if insertRow fails, its error text is dropped and the caller
        // just gets 0.
        if (before < 0 || before > d.rows() || !d.insertRow(before, std::vector<float>(size_t(d.columns()), 0.0f), error))
            return nullptr;
        inserted = 1;
        // rows() includes the new row by now: inserting before 4 in a 4-row fmat compares 5 with 5
        // and is an append, before 0 it compares 1 with 5 and is an add.
        return before + 1 == d.rows() ? qor_s_append : qor_s_add;
    });
    return inserted;
}

void fmatRemoveRow(void* object, void*, int row)
{
    writeSignal(object, [&](SignalData& d) -> t_symbol* {
        if (row < 0 || row >= d.rows())
            return nullptr;
        // The row is given as both first and last of the range, unlike removeRows, which takes a
        // count.
        d.deleteRows(row, row);
        return qor_s_remove;
    });
}

// --- The records ---------------------------------------------------------------------------------

qor_gui_interface_matrix matMatrix()
{
    qor_gui_interface_matrix r = tableRecord("matrix");
    r.getProperties = matProperties;
    r.getRowCount = matRowCount;
    r.getColumnCount = matColumnCount;
    r.getCell = matCell;
    r.setCellFloat = matSetFloat;
    r.setCellInt = matSetInt;
    r.setCellText = matSetText;
    r.getCellObject = matCellObject;
    r.releaseCellObject = matReleaseObject;
    r.getColumnName = matColumnName;
    r.getRowEditing = matRowEditing;
    r.insertRow = matInsertRow;
    r.removeRow = matRemoveRow;
    return r;
}

qor_gui_interface_matrix fmatMatrix()
{
    // The text setter and the two cell object words keep their do-nothing versions, as every cell
    // is a float.
    qor_gui_interface_matrix r = tableRecord("matrix");
    r.getProperties = fmatProperties;
    r.getRowCount = fmatRowCount;
    r.getColumnCount = fmatColumnCount;
    r.getCell = fmatCell;
    r.setCellFloat = fmatSetFloat;
    r.setCellInt = fmatSetInt;
    r.getColumnName = fmatColumnName;
    r.getRowEditing = rowsEditable;
    r.insertRow = fmatInsertRow;
    r.removeRow = fmatRemoveRow;
    return r;
}

// Registration hands out the addresses of these four records, so they live as long as the program.
// They stay zeroed until initTables fills them.
qor_gui_interface_matrix matRecord = {};
qor_gui_interface_matrix fmatRecord = {};
qor_gui_interface_matrix summary = {};
qor_gui_interface_matrix info = {};

}  // namespace

qor_gui_interface_matrix tableRecord(const char* name)
{
    qor_gui_interface_matrix r = emptyMatrixRecord(name);
    // Replaces the header's lock words only; the cell words remain those of an empty table until
    // the caller overrides them.
    r.header.lock = tableLock;
    r.header.unlock = tableUnlock;
    return r;
}

qor_gui_interface_matrix emptyMatrixRecord(const char* name)
{
    // Value-initialised first, so a member not assigned below is null and not garbage.
    qor_gui_interface_matrix r{};
    qor_gui_interface_header_init(&r.header, name);
    r.getProperties = noProperties;
    r.getRowCount = noCount;
    r.getColumnCount = noCount;
    r.getCell = noCell;
    r.setCellFloat = ignoreFloat;
    r.setCellInt = ignoreInt;
    r.setCellText = ignoreText;
    r.getCellObject = noCellObject;
    r.releaseCellObject = noRelease;
    r.getColumnName = noColumnName;
    r.getRowEditing = rowsFixed;
    r.insertRow = noInsert;
    r.removeRow = noRemove;
    return r;
}

void initTables(const ZylScriptOps& common)
{
    // The class pointers are read below, so the three classes must exist before this runs. The
    // records are filled before their addresses are registered.
    matRecord = matMatrix();
    fmatRecord = fmatMatrix();
    summary = tableSummaryRecord();
    info = tableInfoRecord();
    for (qor_class* cls : {mat_class, dict_class, fmat_class}) {
        // mat and dict share one record; what differs for a dict is decided per object, as in
        // writeCellValue.
        qor_class_gui_interface_register(cls, cls == fmat_class ? &fmatRecord : &matRecord, "matrix", "matrix");
        qor_class_gui_interface_register(cls, &summary, "summary", "summary");
        qor_class_gui_interface_register(cls, &info, "info", "info");
    }
    initTableScripts(common);
}

}  // namespace zyl
