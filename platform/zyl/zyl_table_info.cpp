// The "summary" and "info" records of the library's tables (mat, dict) and of the fmat: read-only
// tables of properties of the object, computed from its data at each read. "summary" lists the
// object's class, its name and its size; "info" has one row a column (mat, fmat: a column's name and
// what it holds) or an entry (dict: its key and the type of its value).
#include "zyl_table_data.h"

#include "zyl.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <cmath>

namespace zyl {
namespace {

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

}  // namespace

qor_gui_interface_matrix tableSummaryRecord()
{
    qor_gui_interface_matrix r = tableRecord("summary");
    r.getRowCount = summaryRowCount;
    r.getColumnCount = summaryColumnCount;
    r.getCell = summaryCell;
    r.getColumnName = summaryColumnName;
    return r;
}

qor_gui_interface_matrix tableInfoRecord()
{
    qor_gui_interface_matrix r = tableRecord("info");
    r.getRowCount = infoRowCount;
    r.getColumnCount = infoColumnCount;
    r.getCell = infoCell;
    r.getColumnName = infoColumnName;
    return r;
}

}  // namespace zyl
