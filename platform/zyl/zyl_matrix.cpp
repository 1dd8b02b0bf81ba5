// The library's tables: mat (rows of typed cells: floats, ints, texts, objects or nothing, with
// optional column names) and dict (entries of a text key and a typed value, shown as two columns),
// their "matrix", "summary" and "info" records and their script operations; and the fmat's own
// "matrix", "summary" and "info" records over its samples.
//
// Every word bounds-checks its row and column: one outside the table reads nothing (an empty cell)
// and changes nothing. Writes take the object's lock and are told to its listeners once the lock is
// released, or once the outermost bracket opened through the record's lock word closes. An object
// cell holds a reference on its object; getCellObject lends another one, given back by
// releaseCellObject.
#include "zyl_matrix.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_cells.h"
#include "zyl_record_bracket.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zyl {
namespace {

// At most this many cells in one table, so a script cannot ask for more memory than a test has.
constexpr long long maxCells = 1LL << 22;

struct TableData {
    bool dict = false;
    int columns = 0;
    std::vector<std::vector<Cell>> rows;
    std::vector<std::string> names;
    int firstRow = 0;
    int rowsEditable = 1, appendOnly = 0;
    RecordBracket bracket;
    // References lent to editors by getCellObject and not given back yet.
    std::vector<qor_object*> lent;
};

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

TableData* tableOf(void* object)
{
    qor_object* o = asQor(object);
    if (!o || (o->cls != mat_class && o->cls != dict_class))
        return nullptr;
    return static_cast<TableData*>(qor_object_get_data(o));
}

bool inTable(const TableData& t, int row, int column)
{
    return row >= 0 && size_t(row) < t.rows.size() && column >= 0 && column < t.columns;
}

// A write under the object's lock; the objects the write let go are given back after the lock.
template <typename Write>
void writeTable(void* object, Write&& write)
{
    TableData* t = tableOf(object);
    if (!t)
        return;
    std::vector<qor_object*> released;
    writeAndTell(asQor(object), &t->bracket, [&](Change& change) { write(*t, change, released); });
    releaseAll(released);
}

template <typename Read>
void readTable(void* object, Read&& read)
{
    if (TableData* t = tableOf(object)) {
        const WordLock lock(asQor(object), &t->bracket);
        read(*t);
    }
}

// --- Records of every table: lock and unlock ---------------------------------------------------

// The fmat locks through its signal words; the mat and dict through their bracket.
void tableLock(void* object, void* client, int flag)
{
    if (signalDataOf(object)) {
        signalRecordLock(object, client, flag);
        return;
    }
    TableData* t = tableOf(object);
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

int noCount(void*, void*)
{
    return 0;
}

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
    readTable(object, [&](TableData& t) { *firstRowNumber = t.firstRow; });
}

int matRowCount(void* object, void*)
{
    int n = 0;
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
        if (inTable(t, row, column))
            type = writeCell(viewOf(t.rows[size_t(row)][size_t(column)]), number, integer, text);
    });
    return type;
}

// A dict's key column takes a new key only when no other entry has it; the key is the value's text.
bool renameKey(TableData& t, int row, const Cell& value)
{
    std::string key = value.type == cellText ? value.text
                      : value.type == cellInt ? std::to_string(value.integer)
                                              : numberText(value.number);
    if (key.empty())
        return false;
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (r != size_t(row) && t.rows[r][0].text == key)
            return false;
    t.rows[size_t(row)][0].text = std::move(key);
    return true;
}

void writeCellValue(void* object, int row, int column, Cell value)
{
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        if (!inTable(t, row, column))
            return;
        if (t.dict && column == 0) {
            if (renameKey(t, row, value))
                change = Change::other;
            return;
        }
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
        void* record = qor_class_gui_interface_get(cell.object->cls, qor_class_gui_interface_default(cell.object->cls));
        if (!record)
            return;
        qor_object_retain(cell.object);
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
        auto lent = std::find(t.lent.begin(), t.lent.end(), cellObject);
        if (lent == t.lent.end())
            return;
        t.lent.erase(lent);
        released = asQor(cellObject);
    });
    qor_object_release(released);
}

const char* matColumnName(void* object, void*, int column)
{
    const char* name = nullptr;
    readTable(object, [&](TableData& t) {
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
        const bool fits = (long long) (t.rows.size() + 1) * t.columns <= maxCells && t.rows.size() < INT_MAX;
        if (!t.rowsEditable || before < 0 || size_t(before) > t.rows.size() || !fits)
            return;
        t.rows.insert(t.rows.begin() + before, std::vector<Cell>(size_t(t.columns)));
        change = size_t(before) + 1 == t.rows.size() ? Change::append : Change::add;
        inserted = 1;
    });
    return inserted;
}

void removeRows(TableData& t, size_t from, size_t count, std::vector<qor_object*>& released)
{
    for (size_t r = from; r < from + count; ++r)
        for (Cell& cell : t.rows[r])
            if (cell.object)
                released.push_back(cell.object);
    t.rows.erase(t.rows.begin() + long(from), t.rows.begin() + long(from + count));
}

void matRemoveRow(void* object, void*, int row)
{
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        if (!t.rowsEditable || row < 0 || size_t(row) >= t.rows.size())
            return;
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
    SignalData* d = signalDataOf(object);
    if (!d)
        return;
    signalRecordLock(object, nullptr, 0);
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
        return qor_s_replace;
    });
}

void fmatSetInt(void* object, void* client, int row, int column, int value)
{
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
        if (before < 0 || before > d.rows() || !d.insertRow(before, std::vector<float>(size_t(d.columns()), 0.0f), error))
            return nullptr;
        inserted = 1;
        return before + 1 == d.rows() ? qor_s_append : qor_s_add;
    });
    return inserted;
}

void fmatRemoveRow(void* object, void*, int row)
{
    writeSignal(object, [&](SignalData& d) -> t_symbol* {
        if (row < 0 || row >= d.rows())
            return nullptr;
        d.deleteRows(row, row);
        return qor_s_remove;
    });
}

// --- "summary": the object's properties, one a row ---------------------------------------------

const char* const summaryColumns[] = {"property", "value"};

struct Property {
    const char* name;
    CellView value;
};

CellView textValue(const char* text)
{
    CellView v;
    v.type = cellText;
    v.text = text;
    return v;
}

CellView intValue(long long value)
{
    CellView v;
    v.type = value >= INT_MIN && value <= INT_MAX ? cellInt : cellFloat;
    v.integer = int(value);
    v.number = double(value);
    return v;
}

// Read under the object's lock.
std::vector<Property> summaryOf(qor_object* object)
{
    std::vector<Property> rows{{"class", textValue(object->cls->name->s_name)}, {"name", textValue(objectName(object))}};
    if (SignalData* d = signalDataOf(object)) {
        rows.push_back({"rows", intValue(d->rows())});
        rows.push_back({"columns", intValue(d->columns())});
        rows.push_back({"ring", intValue(d->ringOnset())});
    } else if (TableData* t = tableOf(object)) {
        rows.push_back({t->dict ? "entries" : "rows", intValue((long long) t->rows.size())});
        if (!t->dict)
            rows.push_back({"columns", intValue(t->columns)});
    }
    return rows;
}

int summaryRowCount(void* object, void*)
{
    if (!signalDataOf(object) && !tableOf(object))
        return 0;
    qor_object_lock(asQor(object));
    const int n = int(summaryOf(asQor(object)).size());
    qor_object_unlock(asQor(object));
    return n;
}

int summaryColumnCount(void*, void*)
{
    return 2;
}

int summaryCell(void* object, void*, int row, int column, double* number, int* integer, char** text)
{
    if (!signalDataOf(object) && !tableOf(object))
        return cellEmpty;
    int type = cellEmpty;
    qor_object_lock(asQor(object));
    const auto rows = summaryOf(asQor(object));
    if (row >= 0 && size_t(row) < rows.size() && column >= 0 && column < 2)
        type = writeCell(column == 0 ? textValue(rows[size_t(row)].name) : rows[size_t(row)].value, number, integer, text);
    qor_object_unlock(asQor(object));
    return type;
}

const char* summaryColumnName(void*, void*, int column)
{
    return column >= 0 && column < 2 ? summaryColumns[column] : nullptr;
}

// --- "info": one row a column (mat, fmat) or an entry (dict) -----------------------------------

const char* const fmatInfoColumns[] = {"name", "min", "max", "nan"};
const char* const matInfoColumns[] = {"name", "floats", "ints", "texts", "objects", "empty"};
const char* const dictInfoColumns[] = {"key", "type"};
const char* const typeWords[] = {"float", "int", "text", "object", "empty"};

template <size_t N>
const char* nameIn(const char* const (&names)[N], int column)
{
    return column >= 0 && size_t(column) < N ? names[column] : nullptr;
}

int infoColumnCount(void* object, void*)
{
    if (signalDataOf(object))
        return 4;
    if (TableData* t = tableOf(object))
        return t->dict ? 2 : 6;
    return 0;
}

const char* infoColumnName(void* object, void*, int column)
{
    if (signalDataOf(object))
        return nameIn(fmatInfoColumns, column);
    if (TableData* t = tableOf(object))
        return t->dict ? nameIn(dictInfoColumns, column) : nameIn(matInfoColumns, column);
    return nullptr;
}

int infoRowCount(void* object, void*)
{
    if (SignalData* d = signalDataOf(object))
        return d->columns();
    int n = 0;
    readTable(object, [&](TableData& t) { n = t.dict ? int(std::min<size_t>(t.rows.size(), INT_MAX)) : t.columns; });
    return n;
}

// A column of samples: its name, its finite minimum and maximum (nothing when it has none) and how
// many samples are not numbers.
CellView fmatInfo(SignalData& d, int row, int column)
{
    if (column == 0)
        return textValue(d.name(row).c_str());
    if (column == 3) {
        long long nans = 0;
        for (int r = 0; r < d.rows(); ++r)
            nans += std::isnan(d.get(row, r)) ? 1 : 0;
        return intValue(nans);
    }
    double min = 0.0, max = 0.0;
    CellView v;
    if (d.rows() > 0 && d.minMax(row, 0, d.rows() - 1, min, max)) {
        v.type = cellFloat;
        v.number = column == 1 ? min : max;
    }
    return v;
}

// A column of cells: its name (its number when it has none), then how many cells of each type.
CellView matInfo(TableData& t, int row, int column)
{
    if (column == 0)
        return size_t(row) < t.names.size() ? textValue(t.names[size_t(row)].c_str()) : intValue(row);
    long long count = 0;
    for (auto& cells : t.rows)
        count += cells[size_t(row)].type == column - 1 ? 1 : 0;
    return intValue(count);
}

int infoCell(void* object, void*, int row, int column, double* number, int* integer, char** text)
{
    int type = cellEmpty;
    if (SignalData* d = signalDataOf(object)) {
        qor_object_lock(asQor(object));
        if (row >= 0 && row < d->columns() && column >= 0 && column < 4)
            type = writeCell(fmatInfo(*d, row, column), number, integer, text);
        qor_object_unlock(asQor(object));
        return type;
    }
    readTable(object, [&](TableData& t) {
        if (t.dict && row >= 0 && size_t(row) < t.rows.size() && column >= 0 && column < 2) {
            const auto& entry = t.rows[size_t(row)];
            type = writeCell(textValue(column == 0 ? entry[0].text.c_str() : typeWords[entry[1].type]), number,
                             integer, text);
        } else if (!t.dict && row >= 0 && row < t.columns && column >= 0 && column < 6) {
            type = writeCell(matInfo(t, row, column), number, integer, text);
        }
    });
    return type;
}

// --- The records ---------------------------------------------------------------------------------

qor_gui_interface_matrix tableRecord(const char* name)
{
    qor_gui_interface_matrix r = emptyMatrixRecord(name);
    r.header.lock = tableLock;
    r.header.unlock = tableUnlock;
    return r;
}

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

qor_gui_interface_matrix summaryRecord()
{
    qor_gui_interface_matrix r = tableRecord("summary");
    r.getRowCount = summaryRowCount;
    r.getColumnCount = summaryColumnCount;
    r.getCell = summaryCell;
    r.getColumnName = summaryColumnName;
    return r;
}

qor_gui_interface_matrix infoRecord()
{
    qor_gui_interface_matrix r = tableRecord("info");
    r.getRowCount = infoRowCount;
    r.getColumnCount = infoColumnCount;
    r.getCell = infoCell;
    r.getColumnName = infoColumnName;
    return r;
}

qor_gui_interface_matrix matRecord = {};
qor_gui_interface_matrix fmatRecord = {};
qor_gui_interface_matrix summary = {};
qor_gui_interface_matrix info = {};

// --- Creation ------------------------------------------------------------------------------------

void freeTable(qor_object* object)
{
    auto* t = static_cast<TableData*>(qor_object_get_data(object));
    qor_object_set_data(object, nullptr);
    if (!t)
        return;
    std::vector<qor_object*> released;
    removeRows(*t, 0, t->rows.size(), released);
    // References still lent can no longer be given back through this table.
    released.insert(released.end(), t->lent.begin(), t->lent.end());
    delete t;
    releaseAll(released);
}

bool isInt(const t_atom& a)
{
    return a.a_type == A_LONG;
}

std::string word(const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : "";
}

bool fits(const TableData& t, long long rows)
{
    return rows <= INT_MAX && rows * std::max(t.columns, 1) <= maxCells;
}

// A cell from "object … NAME": the object bound to the name, never the table itself.
bool objectCell(qor_object* table, const t_atom& name, Cell& cell, std::string& error)
{
    qor_object* object = name.a_type == A_SYM ? qor_object_get_from_symbol(name.a_w.w_sym) : nullptr;
    if (!object || object == table) {
        error = "object: no object " + word(name);
        return false;
    }
    qor_object_retain(object);
    cell = Cell();
    cell.type = cellObject;
    cell.object = object;
    return true;
}

// The cell "OP ROW COLUMN …" names; false and "OP takes …" or "OP: no cell R C" when none.
bool cellAt(TableData& t, long argc, t_atom* argv, long at, const std::string& op, int& row, int& column,
            std::string& error)
{
    if (at + 2 > argc || !isInt(argv[at]) || !isInt(argv[at + 1])) {
        error = op + " takes a row and a column";
        return false;
    }
    const long long r = argv[at].a_w.w_long, c = argv[at + 1].a_w.w_long;
    if (r < 0 || r >= (long long) t.rows.size() || c < 0 || c >= t.columns) {
        error = op + ": no cell " + std::to_string(r) + " " + std::to_string(c);
        return false;
    }
    row = int(r);
    column = int(c);
    return true;
}

// The columns' names from argv[from] on, at most one a column.
void setNames(TableData& t, long argc, t_atom* argv, long from)
{
    t.names.clear();
    for (long k = from; k < argc && long(t.names.size()) < t.columns; ++k)
        t.names.push_back(argv[k].a_type == A_SYM ? word(argv[k]) : cellPrintText(cellFromAtom(argv[k])));
}

// "size N", "values V…" and "count": rows of cells. Answers the index after the word's arguments, or
// -1; 0 when the word is none of these.
long rowsWord(TableData& t, long argc, t_atom* argv, long i, std::string& error, std::vector<qor_object*>& released)
{
    const std::string w = word(argv[i]);
    if (w == "size" && i + 1 < argc && isInt(argv[i + 1]) && argv[i + 1].a_w.w_long >= 0) {
        if (!fits(t, (long long) t.rows.size() + argv[i + 1].a_w.w_long)) {
            error = "at most " + std::to_string(maxCells) + " cells";
            return -1;
        }
        t.rows.resize(t.rows.size() + size_t(argv[i + 1].a_w.w_long), std::vector<Cell>(size_t(t.columns)));
        return i + 2;
    }
    if (w == "values") {
        const long n = argc - i - 1;
        if (t.columns == 0 || n % t.columns != 0 || !fits(t, (long long) t.rows.size() + n / t.columns)) {
            error = "values must fill whole rows";
            return -1;
        }
        for (long k = 0; k < n; k += t.columns) {
            t.rows.emplace_back();
            for (long c = 0; c < t.columns; ++c)
                t.rows.back().push_back(cellFromAtom(argv[i + 1 + k + c]));
        }
        return argc;
    }
    if (w == "count") {
        for (size_t r = 0; r < t.rows.size(); ++r)
            for (size_t c = 0; c < size_t(t.columns); ++c) {
                Cell number;
                number.type = cellInt;
                number.integer = int(r * size_t(t.columns) + c);
                assignCell(t.rows[r][c], std::move(number), released);
            }
        return i + 1;
    }
    return 0;
}

// "cell ROW COLUMN VALUE" and "object ROW COLUMN NAME"; 0 when the word is neither.
long cellWord(qor_object* object, TableData& t, long argc, t_atom* argv, long i, std::string& error,
              std::vector<qor_object*>& released)
{
    const std::string w = word(argv[i]);
    if (w != "cell" && w != "object")
        return 0;
    if (i + 3 >= argc) {
        error = w + " takes a row, a column and a " + (w == "cell" ? "value" : "name");
        return -1;
    }
    int row = 0, column = 0;
    if (!cellAt(t, argc, argv, i + 1, w, row, column, error))
        return -1;
    Cell cell = cellFromAtom(argv[i + 3]);
    if (w == "object" && !objectCell(object, argv[i + 3], cell, error))
        return -1;
    assignCell(t.rows[size_t(row)][size_t(column)], std::move(cell), released);
    return i + 4;
}

// "names NAME…", "firstrow N" and "rows editable|append|fixed"; 0 when the word is none of these.
long settingWord(TableData& t, long argc, t_atom* argv, long i)
{
    const std::string w = word(argv[i]);
    const bool hasValue = i + 1 < argc;
    if (w == "names") {
        setNames(t, argc, argv, i + 1);
        return argc;
    }
    if (w == "firstrow" && hasValue && isInt(argv[i + 1]) && argv[i + 1].a_w.w_long >= INT_MIN
        && argv[i + 1].a_w.w_long <= INT_MAX) {
        t.firstRow = int(argv[i + 1].a_w.w_long);
        return i + 2;
    }
    const std::string mode = hasValue ? word(argv[i + 1]) : "";
    if (w == "rows" && (mode == "fixed" || mode == "append" || mode == "editable")) {
        t.rowsEditable = mode != "fixed";
        t.appendOnly = mode == "append";
        return i + 2;
    }
    return 0;
}

// One word of `new` and its arguments from argv[i] on; answers the index after them, or -1.
long matWord(qor_object* object, TableData& t, long argc, t_atom* argv, long i, std::string& error,
             std::vector<qor_object*>& released)
{
    long next = rowsWord(t, argc, argv, i, error, released);
    if (next == 0)
        next = cellWord(object, t, argc, argv, i, error, released);
    if (next == 0)
        next = settingWord(t, argc, argv, i);
    if (next == 0) {
        const std::string w = word(argv[i]);
        error = "no word " + (w.empty() ? cellPrintText(cellFromAtom(argv[i])) : w);
        return -1;
    }
    return next;
}

bool initMat(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    auto* t = new TableData;
    qor_object_set_data(object, t);
    if (argc > 0 && (!isInt(argv[0]) || argv[0].a_w.w_long < 0 || argv[0].a_w.w_long > 65536)) {
        error = "mat takes a column count from 0 to 65536";
        return false;
    }
    t->columns = argc > 0 ? int(argv[0].a_w.w_long) : 1;
    std::vector<qor_object*> released;
    for (long i = argc > 0 ? 1 : 0; i < argc && i >= 0;)
        i = matWord(object, *t, argc, argv, i, error, released);
    releaseAll(released);
    if (!error.empty())
        error = "mat: " + error;
    return error.empty();
}

std::string keyText(const t_atom& a)
{
    if (a.a_type == A_SYM)
        return word(a);
    const Cell cell = cellFromAtom(a);
    return cell.type == cellInt ? std::to_string(cell.integer) : numberText(cell.number);
}

// The row of a key, -1 when none.
long findKey(const TableData& t, const std::string& key)
{
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r][0].text == key)
            return long(r);
    return -1;
}

std::vector<Cell> entry(const std::string& key, Cell value)
{
    std::vector<Cell> row(2);
    row[0].type = cellText;
    row[0].text = key;
    row[1] = std::move(value);
    return row;
}

bool initDict(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    auto* t = new TableData;
    qor_object_set_data(object, t);
    t->dict = true;
    t->columns = 2;
    t->names = {"key", "value"};
    t->rowsEditable = 0;
    if (argc % 2 != 0) {
        error = "dict takes key and value pairs";
        return false;
    }
    for (long i = 0; i < argc; i += 2) {
        const std::string key = keyText(argv[i]);
        if (key.empty() || findKey(*t, key) >= 0) {
            error = "dict: key " + key + " twice";
            return false;
        }
        t->rows.push_back(entry(key, cellFromAtom(argv[i + 1])));
    }
    return true;
}

// --- Script operations -------------------------------------------------------------------------

ZylScriptOps commonOps;

qor_object* asObject(t_object* object)
{
    return reinterpret_cast<qor_object*>(object);
}

bool matEditRows(qor_object* object, const std::string& op, long argc, t_atom* argv, std::string& error)
{
    const bool insert = op == "insert";
    if (argc < 1 || argc > 2 || !isInt(argv[0]) || (argc == 2 && (!isInt(argv[1]) || argv[1].a_w.w_long < 1))) {
        error = op + " takes a row and a count";
        return false;
    }
    const long long at = argv[0].a_w.w_long, count = argc == 2 ? argv[1].a_w.w_long : 1;
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        const long long rows = (long long) t.rows.size();
        if (at < 0 || at > rows || (!insert && at == rows)) {
            error = op + ": no row " + std::to_string(at);
        } else if (insert && !fits(t, rows + count)) {
            error = "mat: at most " + std::to_string(maxCells) + " cells";
        } else if (insert) {
            t.rows.insert(t.rows.begin() + long(at), size_t(count), std::vector<Cell>(size_t(t.columns)));
            change = at == rows ? Change::append : Change::add;
        } else {
            removeRows(t, size_t(at), size_t(std::min(count, rows - at)), released);
            change = Change::remove;
        }
    });
    return error.empty();
}

// set ROW COLUMN VALUE…, object ROW COLUMN NAME, empty ROW COLUMN, insert ROW [COUNT],
// remove ROW [COUNT], names NAME….
bool matEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    qor_object* object = asObject(target);
    const std::string name = op ? op : "";
    if (name == "insert" || name == "remove")
        return matEditRows(object, name, argc, argv, error);
    if (name != "set" && name != "object" && name != "empty" && name != "names")
        return commonOps.edit(target, op, argc, argv, error);

    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        int row = 0, column = 0;
        if (name == "names") {
            setNames(t, argc, argv, 0);
        } else if (!cellAt(t, argc, argv, 0, name, row, column, error)) {
            return;
        } else if (name == "empty") {
            assignCell(t.rows[size_t(row)][size_t(column)], Cell(), released);
        } else if (name == "object") {
            Cell cell;
            if (argc != 3) {
                error = "object takes a row, a column and a name";
                return;
            }
            if (!objectCell(object, argv[2], cell, error))
                return;
            assignCell(t.rows[size_t(row)][size_t(column)], std::move(cell), released);
        } else {
            for (long k = 2; k < argc && column + (k - 2) < t.columns; ++k)
                assignCell(t.rows[size_t(row)][size_t(column + k - 2)], cellFromAtom(argv[k]), released);
        }
        change = Change::other;
    });
    return error.empty();
}

// set KEY VALUE, object KEY NAME, remove KEY.
bool dictEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    qor_object* object = asObject(target);
    const std::string name = op ? op : "";
    const bool remove = name == "remove";
    if (name != "set" && name != "object" && !remove)
        return commonOps.edit(target, op, argc, argv, error);
    if (argc != (remove ? 1 : 2)) {
        error = name + (remove ? " takes a key" : " takes a key and a value");
        return false;
    }
    const std::string key = keyText(argv[0]);
    Cell value = remove ? Cell() : cellFromAtom(argv[1]);
    if (name == "object" && !objectCell(object, argv[1], value, error))
        return false;

    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        const long row = findKey(t, key);
        if (remove && row < 0) {
            error = "dict: no key " + key;
        } else if (remove) {
            removeRows(t, size_t(row), 1, released);
            change = Change::remove;
        } else if (row >= 0) {
            assignCell(t.rows[size_t(row)][1], std::move(value), released);
            change = Change::other;
        } else if (key.empty() || !fits(t, (long long) t.rows.size() + 1)) {
            error = "dict: no key " + key;
        } else {
            t.rows.push_back(entry(key, std::move(value)));
            change = Change::append;
        }
    });
    if (!error.empty() && value.object)
        qor_object_release(value.object);
    return error.empty();
}

std::vector<std::string> tablePrint(t_object* target)
{
    std::vector<std::string> lines;
    readTable(target, [&](TableData& t) {
        if (t.dict) {
            lines.push_back("dict entries " + std::to_string(t.rows.size()));
            for (auto& cells : t.rows)
                lines.push_back("entry " + cells[0].text + " " + cellPrintText(cells[1]));
            return;
        }
        lines.push_back("mat columns " + std::to_string(t.columns) + " rows " + std::to_string(t.rows.size()));
        if (!t.names.empty()) {
            std::string names = "names";
            for (auto& n : t.names)
                names += " " + n;
            lines.push_back(names);
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            std::string line = "row " + std::to_string(r);
            for (auto& cell : t.rows[r])
                line += " " + cellPrintText(cell);
            lines.push_back(line);
        }
    });
    return lines;
}

t_object* createMat(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(mat_class, argc, argv, error));
}

t_object* createDict(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(dict_class, argc, argv, error));
}

}  // namespace

qor_gui_interface_matrix emptyMatrixRecord(const char* name)
{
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
    commonOps = common;
    matRecord = matMatrix();
    fmatRecord = fmatMatrix();
    summary = summaryRecord();
    info = infoRecord();

    QorClassMethods matMethods;
    matMethods.init = initMat;
    matMethods.free = freeTable;
    qor_class_set_methods(mat_class, matMethods);
    QorClassMethods dictMethods;
    dictMethods.init = initDict;
    dictMethods.free = freeTable;
    qor_class_set_methods(dict_class, dictMethods);

    for (qor_class* cls : {mat_class, dict_class, fmat_class}) {
        qor_class_gui_interface_register(cls, cls == fmat_class ? &fmatRecord : &matRecord, "matrix", "matrix");
        qor_class_gui_interface_register(cls, &summary, "summary", "summary");
        qor_class_gui_interface_register(cls, &info, "info", "info");
    }

    zyl_script_register_class("mat", {createMat, matEdit, tablePrint});
    zyl_script_register_class("dict", {createDict, dictEdit, tablePrint});
}

}  // namespace zyl
