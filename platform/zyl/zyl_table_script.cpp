// The script words of the library's tables: a mat made from a column count and words (rows of
// empty cells, values row by row, numbered cells, single cells, objects, names, the first row's
// number, the rows' editing mode), a dict from key and value pairs; their edit operations and their
// print lines.
#include "zyl_table_data.h"

#include "zyl.h"

namespace zyl {
namespace {

// --- Creation ------------------------------------------------------------------------------------

void freeTable(qor_object* object)
{
    auto* t = static_cast<TableData*>(qor_object_get_data(object));
    // The table is detached before anything is given back, so from here on tableOf answers null
    // for this object and readTable and writeTable leave it alone.
    qor_object_set_data(object, nullptr);
    if (!t)
        return;
    std::vector<qor_object*> released;
    removeRows(*t, 0, t->rows.size(), released);
    // References still lent can no longer be given back through this table.
    released.insert(released.end(), t->lent.begin(), t->lent.end());
    // The references were gathered in a separate list first, so they can be given back last, when
    // no cell points at them any more.
    delete t;
    releaseAll(released);
}

// A float does not pass, so 2.0 is refused wherever a row, a column or a count is expected.
bool isInt(const t_atom& a)
{
    return a.a_type == A_LONG;
}

// A number or a null symbol gives empty text, which matches none of the words compared against, so
// callers need no separate type check.
std::string word(const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : "";
}

// A cell from "object … NAME": the object bound to the name, never the table itself.
bool objectCell(qor_object* table, const t_atom& name, Cell& cell, std::string& error)
{
    // On failure the cell is left as it was and no reference has been taken, so the caller has
    // nothing to give back.
    qor_object* object = name.a_type == A_SYM ? qor_object_get_from_symbol(name.a_w.w_sym) : nullptr;
    if (!object || object == table) {
        error = "object: no object " + word(name);
        return false;
    }
    // The cell owns this reference. The caller must either move the cell into the table or release
    // the object itself.
    qor_object_retain(object);
    // Clears what the caller put there: cellWord and dictEdit pass a cell already made from the
    // name's atom.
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
    // The range is checked at full width before narrowing to int; otherwise a row such as
    // 4294967296 would wrap to 0 and name a real cell.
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
    // The old names are replaced as a whole. With three columns, "names a b" leaves the last one
    // unnamed and "names a b c d" drops d; no names at all clears the list.
    t.names.clear();
    for (long k = from; k < argc && long(t.names.size()) < t.columns; ++k)
        t.names.push_back(argv[k].a_type == A_SYM ? word(argv[k]) : cellPrintText(cellFromAtom(argv[k])));
}

// "size N", "values V…" and "count": rows of cells. Answers the index after the word's arguments, or
// -1; 0 when the word is none of these.
long rowsWord(TableData& t, long argc, t_atom* argv, long i, std::string& error, std::vector<qor_object*>& released)
{
    const std::string w = word(argv[i]);
    // A missing, non-integer or negative count does not match here, so the word falls through to 0
    // and matWord reports it as unknown.
    if (w == "size" && i + 1 < argc && isInt(argv[i + 1]) && argv[i + 1].a_w.w_long >= 0) {
        if (!fits(t, (long long) t.rows.size() + argv[i + 1].a_w.w_long)) {
            error = "at most " + std::to_string(maxTableCells) + " cells";
            return -1;
        }
        // The new rows go below those already there: "mat 3 size 2 size 1" ends with three rows of
        // three empty cells.
        t.rows.resize(t.rows.size() + size_t(argv[i + 1].a_w.w_long), std::vector<Cell>(size_t(t.columns)));
        return i + 2;
    }
    if (w == "values") {
        // Everything left on the line counts as a value, so this must be the last word. In "mat 2
        // values 1 2 3 4" argc is 6 and i is 1, so n is 4 and two rows are added.
        const long n = argc - i - 1;
        // The test for zero columns must come first, since the remainder and the division that
        // follow would divide by zero.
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
        // Numbers only the rows present so far, so "size" has to come before "count". "mat 3 size
        // 2 count" gives 0 1 2 and 3 4 5.
        for (size_t r = 0; r < t.rows.size(); ++r)
            for (size_t c = 0; c < size_t(t.columns); ++c) {
                Cell number;
                number.type = cellInt;
                number.integer = int(r * size_t(t.columns) + c);
                assignCell(t.rows[r][c], std::move(number), released);
            }
        return i + 1;
    }
    // Zero cannot be mistaken for an index, because a handled word answers a position past itself
    // and so at least 1.
    return 0;
}

// "cell ROW COLUMN VALUE" and "object ROW COLUMN NAME"; 0 when the word is neither.
long cellWord(qor_object* object, TableData& t, long argc, t_atom* argv, long i, std::string& error,
              std::vector<qor_object*>& released)
{
    const std::string w = word(argv[i]);
    if (w != "cell" && w != "object")
        return 0;
    // Guarantees that argv[i + 3] exists before it is read below; cellAt only checks the row and
    // the column.
    if (i + 3 >= argc) {
        error = w + " takes a row, a column and a " + (w == "cell" ? "value" : "name");
        return -1;
    }
    int row = 0, column = 0;
    // The cell is checked before objectCell takes a reference, so a bad row or column leaves no
    // reference behind. The row must already exist through an earlier "size" or "values".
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
    // The bounds are tested before the cast to int. A value outside them leaves the word unhandled
    // instead of storing a wrapped number.
    if (w == "firstrow" && hasValue && isInt(argv[i + 1]) && argv[i + 1].a_w.w_long >= INT_MIN
        && argv[i + 1].a_w.w_long <= INT_MAX) {
        t.firstRow = int(argv[i + 1].a_w.w_long);
        return i + 2;
    }
    const std::string mode = hasValue ? word(argv[i + 1]) : "";
    if (w == "rows" && (mode == "fixed" || mode == "append" || mode == "editable")) {
        // The two flags together encode the mode: fixed is 0 and 0, append is 1 and 1, editable is
        // 1 and 0.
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
    // Each group of words is tried in turn and 0 passes the word on. An answer of -1 stops the
    // search at once, with the error already written by the group that recognised the word.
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
    // Attached before the arguments are checked, so that when creation fails freeTable still finds
    // the table and the objects its cells hold.
    qor_object_set_data(object, t);
    // The first argument, when there is one, must be the column count, so words cannot follow
    // "mat" directly. Without arguments the table has one column; zero columns are allowed.
    if (argc > 0 && (!isInt(argv[0]) || argv[0].a_w.w_long < 0 || argv[0].a_w.w_long > 65536)) {
        error = "mat takes a column count from 0 to 65536";
        return false;
    }
    t->columns = argc > 0 ? int(argv[0].a_w.w_long) : 1;
    std::vector<qor_object*> released;
    // matWord answers the index of the next word, and its -1 ends the loop at the first error.
    // Rows and cells made by earlier words stay in the table.
    for (long i = argc > 0 ? 1 : 0; i < argc && i >= 0;)
        i = matWord(object, *t, argc, argv, i, error, released);
    // Holds objects displaced during creation, for instance when two "object" words name the same
    // cell. They are given back on failure too.
    releaseAll(released);
    if (!error.empty())
        error = "mat: " + error;
    return error.empty();
}

// Keys are compared as text, so the integer 1 and the symbol "1" are the same key.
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
    // A linear search, run once for each pair by initDict, so creating a dict takes time that
    // grows with the square of its entries.
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r][0].text == key)
            return long(r);
    return -1;
}

// Both places here that add dict rows build them with this, which gives them the two cells that
// findKey, dictEdit and tablePrint index without checking.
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
    // This does not restrict the script operations: dictEdit adds and removes entries without
    // looking at it.
    t->rowsEditable = 0;
    if (argc % 2 != 0) {
        error = "dict takes key and value pairs";
        return false;
    }
    for (long i = 0; i < argc; i += 2) {
        const std::string key = keyText(argv[i]);
        // An empty key is refused along with a repeated one. The loop can read argv[i + 1] because
        // an odd count was turned away above.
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

// The script's handle and the library's object are the same pointer under two types; createMat and
// createDict cast the other way.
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
    // The row is checked inside the write, because the number of rows can only be relied on under
    // the object's lock.
    writeTable(object, [&](TableData& t, Change& change, std::vector<qor_object*>& released) {
        const long long rows = (long long) t.rows.size();
        // Inserting may name the position just past the last row, removing may not. With three
        // rows, "insert 3" appends and "remove 3" fails.
        if (at < 0 || at > rows || (!insert && at == rows)) {
            error = op + ": no row " + std::to_string(at);
        } else if (insert && !fits(t, rows + count)) {
            error = "mat: at most " + std::to_string(maxTableCells) + " cells";
        } else if (insert) {
            t.rows.insert(t.rows.begin() + long(at), size_t(count), std::vector<Cell>(size_t(t.columns)));
            change = at == rows ? Change::append : Change::add;
        } else {
            // A count reaching past the end is cut to the rows that remain: "remove 2 5" on four
            // rows takes out rows 2 and 3.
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
    // A null operation becomes empty text, matches no word and goes on to the common operations.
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
            // Returning early skips the assignment to change at the end, so a refused edit is not
            // marked as a change.
            return;
        } else if (name == "empty") {
            assignCell(t.rows[size_t(row)][size_t(column)], Cell(), released);
        } else if (name == "object") {
            Cell cell;
            // cellAt vouched only for the first two arguments, so the count is checked before
            // argv[2] is read.
            if (argc != 3) {
                error = "object takes a row, a column and a name";
                return;
            }
            if (!objectCell(object, argv[2], cell, error))
                return;
            assignCell(t.rows[size_t(row)][size_t(column)], std::move(cell), released);
        } else {
            // Values run along one row and stop at its last column. With four columns, "set 0 2 7
            // 8 9" writes 7 and 8 and ignores 9.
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
    // The value is built and its object looked up before the lock is taken, so only the key search
    // and the row change happen under it.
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
            // An existing key keeps its row; only its value is replaced, and an object held by the
            // old value goes to the released list.
            assignCell(t.rows[size_t(row)][1], std::move(value), released);
            change = Change::other;
        } else if (key.empty() || !fits(t, (long long) t.rows.size() + 1)) {
            error = "dict: no key " + key;
        } else {
            t.rows.push_back(entry(key, std::move(value)));
            change = Change::append;
        }
    });
    // On the failing paths the value was never moved into a row, so it still owns the reference
    // objectCell took, which must be given back here.
    if (!error.empty() && value.object)
        qor_object_release(value.object);
    return error.empty();
}

std::vector<std::string> tablePrint(t_object* target)
{
    std::vector<std::string> lines;
    // The lines are built as copies under the lock, so they stay valid after the table changes.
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
        // Rows are numbered from 0 whatever "firstrow" set, which matches the row numbers the edit
        // operations take.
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

void initTableScripts(const ZylScriptOps& common)
{
    // Must be set before either class is registered, since matEdit and dictEdit hand every
    // operation they do not know to this copy.
    commonOps = common;

    QorClassMethods matMethods;
    matMethods.init = initMat;
    matMethods.free = freeTable;
    qor_class_set_methods(mat_class, matMethods);
    QorClassMethods dictMethods;
    dictMethods.init = initDict;
    // Both classes share freeTable because a mat and a dict keep their state in the same
    // TableData.
    dictMethods.free = freeTable;
    qor_class_set_methods(dict_class, dictMethods);

    // Registered last, so that by the time a script can name these classes their init and free
    // methods are in place.
    zyl_script_register_class("mat", {createMat, matEdit, tablePrint});
    zyl_script_register_class("dict", {createDict, dictEdit, tablePrint});
}

}  // namespace zyl
