// Inner state of the library's tables (mat and dict), for the files that give them their records and
// their script operations: rows of typed cells, column names, the rows' editing mode, the record's
// bracket and the cell objects lent to editors. Every read and write goes through readTable and
// writeTable, under the object's lock.
#pragma once

#include "qor_internal.h"
#include "zyl_cells.h"
#include "zyl_matrix.h"
#include "zyl_record_bracket.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace zyl {

// At most this many cells in one table, so a script cannot ask for more memory than a test has.
constexpr long long maxTableCells = 1LL << 22;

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

inline qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

// The table data of a mat or dict, null for any other object.
inline TableData* tableOf(void* object)
{
    qor_object* o = asQor(object);
    if (!o || (o->cls != mat_class && o->cls != dict_class))
        return nullptr;
    return static_cast<TableData*>(qor_object_get_data(o));
}

inline bool inTable(const TableData& t, int row, int column)
{
    return row >= 0 && size_t(row) < t.rows.size() && column >= 0 && column < t.columns;
}

// Whether the table may hold that many rows.
inline bool fits(const TableData& t, long long rows)
{
    return rows <= INT_MAX && rows * std::max(t.columns, 1) <= maxTableCells;
}

// Takes rows out; the objects their cells held go to `released`.
inline void removeRows(TableData& t, size_t from, size_t count, std::vector<qor_object*>& released)
{
    for (size_t r = from; r < from + count; ++r)
        for (Cell& cell : t.rows[r])
            if (cell.object)
                released.push_back(cell.object);
    t.rows.erase(t.rows.begin() + long(from), t.rows.begin() + long(from + count));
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

// A record of the matrix layout for tables: every word answers an empty, read-only table, and the
// lock words are those of the object (an fmat's signal words, a mat's or dict's bracket).
qor_gui_interface_matrix tableRecord(const char* name);

// The "summary" and "info" records of mat, dict and fmat (zyl_table_info.cpp).
qor_gui_interface_matrix tableSummaryRecord();
qor_gui_interface_matrix tableInfoRecord();

// The mat and dict classes' creation and script operations (zyl_table_script.cpp).
void initTableScripts(const ZylScriptOps& common);

}  // namespace zyl
