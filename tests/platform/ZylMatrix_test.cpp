// The tables of the zyl stand-in: the "matrix" record of mat, dict, fmat and the markers word by word
// (typed cells, text buffers within their size, bounds, row edits, cell objects lent and given
// back, when listeners hear), the "summary" and "info" records, and the script operations.
#include "kit/HeardChanges.h"
#include "ScriptAtoms.h"
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_matrix.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs one type of table record over several kinds of object: the same calls read cells and edit
// rows whether the data is a mat, a dict, an fmat or a list of markers. Objects are made and
// edited with script words and read back as cells or printed lines, so the record and the script
// side check each other. cell folds a type code and a value into one string, which keeps both in a
// single comparison. Writes outside a table, or against its rules, are expected to leave it as it
// was. The fixture holds a reference to what make returns until the test ends.
class ZylMatrix : public ::testing::Test {
protected:
    // heard is not part of the fixture, so it is emptied here to keep one test's notices out of
    // the next.
    void SetUp() override
    {
        zyllib_init();
        heard.clear();
    }
    void TearDown() override
    {
        for (qor_object* o : made)
            qor_object_release(o);
    }

    // typedAtoms gives each word its type: 1 arrives as an integer, 2.5 as a float and abc as
    // text, which is where the cell types checked below come from. The retain is matched by the
    // release in TearDown.
    qor_object* make(const char* className, const std::vector<const char*>& words)
    {
        auto atoms = typedAtoms(words);
        std::string error;
        auto* object = reinterpret_cast<qor_object*>(
            zyl_script_find_class(className)->create(long(atoms.size()), atoms.data(), error));
        EXPECT_NE(object, nullptr) << error;
        qor_object_retain(object);
        made.push_back(object);
        return object;
    }

    // The counterpart of make for words that have to be refused: it expects null and returns the
    // message. Nothing goes into made, as there is no object to release.
    std::string makeError(const char* className, const std::vector<const char*>& words)
    {
        auto atoms = typedAtoms(words);
        std::string error;
        auto* object = zyl_script_find_class(className)->create(long(atoms.size()), atoms.data(), error);
        EXPECT_EQ(object, nullptr);
        return error;
    }

    // The reason is copied out on success as well, so a message left from an earlier call does not
    // linger in the caller's string.
    bool edit(qor_object* o, const char* op, const std::vector<const char*>& words, std::string* error = nullptr)
    {
        auto atoms = typedAtoms(words);
        std::string reason;
        const bool ok = zyl_script_find_class(o->cls->name->s_name)
                            ->edit(reinterpret_cast<t_object*>(o), op, long(atoms.size()), atoms.data(), reason);
        if (error)
            *error = reason;
        return ok;
    }

    std::vector<std::string> print(qor_object* o)
    {
        return zyl_script_find_class(o->cls->name->s_name)->print(reinterpret_cast<t_object*>(o));
    }

    // The cast is unchecked, so name has to be one of the tables: matrix, summary or info. The
    // lookup goes by class, so the result also serves other objects of that class.
    static qor_gui_interface_matrix* record(qor_object* o, const char* name)
    {
        return static_cast<qor_gui_interface_matrix*>(qor_class_gui_interface_get(o->cls, gensym(name)));
    }

    /** A cell as "type:text", the text read from wherever the record left it. */
    static std::string cell(qor_gui_interface_matrix* r, qor_object* o, int row, int column)
    {
        // Filled with x so that a stale zero byte cannot end the text by luck; the record has to
        // write the terminator itself.
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        char* text = buffer;
        double f = 0;
        int i = 0;
        // text goes in pointing at the buffer and may come back pointing elsewhere, so it is text
        // that is read below. Type 0 is a float, 1 an integer, 2 a text and 3 an object's name.
        // Other codes stand alone, such as the 4 of a cell outside the table.
        const int type = r->getCell(o, nullptr, row, column, &f, &i, &text);
        switch (type) {
        case 0: return "0:" + scriptText(f);
        case 1: return "1:" + std::to_string(i);
        case 2:
        case 3: return std::to_string(type) + ":" + text;
        default: return std::to_string(type);
        }
    }

    // %g drops trailing zeros and keeps six significant digits, so 300.0 gives 300 and 2.5 stays
    // 2.5. Expected strings have to be written that way.
    static std::string scriptText(double f)
    {
        char t[64];
        std::snprintf(t, sizeof t, "%g", f);
        return t;
    }

    // One reference for each entry, taken in make.
    std::vector<qor_object*> made;
};

TEST_F(ZylMatrix, MatCellsAreTypedAndBoundsChecked)
{
    qor_object* m = make("mat", {"3", "values", "1", "2.5", "abc", "4", "5", "6"});
    // Two names for three columns: the third column has none and gives null, the same answer as
    // for column 9, which does not exist.
    EXPECT_TRUE(edit(m, "names", {"a", "b"}));
    auto* r = record(m, "matrix");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getRowCount(m, nullptr), 2);
    EXPECT_EQ(r->getColumnCount(m, nullptr), 3);
    EXPECT_EQ(cell(r, m, 0, 0), "1:1");
    EXPECT_EQ(cell(r, m, 0, 1), "0:2.5");
    EXPECT_EQ(cell(r, m, 0, 2), "2:abc");
    // One step outside on each side: the rows are 0 and 1, the columns 0 to 2.
    for (auto [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 3}, {0, -1}})
        EXPECT_EQ(cell(r, m, row, column), "4");
    EXPECT_STREQ(r->getColumnName(m, nullptr, 1), "b");
    EXPECT_EQ(r->getColumnName(m, nullptr, 2), nullptr);
    EXPECT_EQ(r->getColumnName(m, nullptr, 9), nullptr);

    qor_object_add_listener(m, this, listen);
    r->setCellText(m, nullptr, 1, 2, "new");
    r->setCellInt(m, nullptr, 5, 0, 9);   // outside: nothing
    // Three writes but two notices, as row 5 does not exist. This one also changes the cell's
    // type: the integer 4 becomes the float 0.5.
    r->setCellFloat(m, nullptr, 1, 0, 0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "other"}));
    EXPECT_EQ(print(m), (std::vector<std::string>{"mat columns 3 rows 2", "names a b", "row 0 1 2.5 \"abc\"",
                                                  "row 1 0.5 5 \"new\""}));
    qor_object_remove_listener(m, this);
}

TEST_F(ZylMatrix, TextsFitTheCallersBufferOrPointAtTheTable)
{
    const std::string longText(300, 'y');
    qor_object* m = make("mat", {"1", "values", "short", longText.c_str()});
    auto* r = record(m, "matrix");
    char buffer[256];
    char* text = buffer;
    double f;
    int i;
    // getCell is told no size, so the caller's buffer has to have the 256 bytes the record counts
    // on.
    EXPECT_EQ(r->getCell(m, nullptr, 0, 0, &f, &i, &text), 2);
    EXPECT_EQ(text, buffer);
    EXPECT_STREQ(buffer, "short");

    // Too long for 255 bytes and a NUL: the caller is pointed at the whole text, its buffer untouched.
    std::memset(buffer, 'x', sizeof buffer);
    text = buffer;
    // The text read here belongs to the table, so the lock is held until it has been compared; a
    // change to the cell could replace it.
    r->header.lock(m, nullptr, 0);
    EXPECT_EQ(r->getCell(m, nullptr, 1, 0, &f, &i, &text), 2);
    EXPECT_NE(text, buffer);
    EXPECT_EQ(std::string(text), longText);
    r->header.unlock(m, nullptr);
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(ZylMatrix, RowsAreInsertedAndRemovedWhenEditable)
{
    qor_object* m = make("mat", {"2", "values", "1", "2", "3", "4"});
    auto* r = record(m, "matrix");
    int editable = -1, appendOnly = -1;
    r->getRowEditing(m, nullptr, &editable, &appendOnly);
    EXPECT_EQ(editable, 1);
    EXPECT_EQ(appendOnly, 0);

    qor_object_add_listener(m, this, listen);
    // Row 1 goes between 1 2 and 3 4 and is told as add. There are three rows by then, so row 3 is
    // the end and is told as append.
    EXPECT_EQ(r->insertRow(m, nullptr, 1), 1);
    EXPECT_EQ(r->insertRow(m, nullptr, 3), 1);
    EXPECT_EQ(r->insertRow(m, nullptr, 9), 0);
    EXPECT_EQ(r->insertRow(m, nullptr, -1), 0);
    // Taking away 1 2 leaves an empty row, 3 4 and another empty row. Row 7 does not exist, so it
    // is not told.
    r->removeRow(m, nullptr, 0);
    r->removeRow(m, nullptr, 7);
    EXPECT_EQ(heard, (std::vector<std::string>{"add", "append", "remove"}));
    EXPECT_EQ(print(m), (std::vector<std::string>{"mat columns 2 rows 3", "row 0 - -", "row 1 3 4", "row 2 - -"}));

    // Inside the record's bracket the changes are told once, when it closes.
    heard.clear();
    r->header.lock(m, nullptr, 0);
    // The higher row goes first: removing row 0 before it would turn row 2 into row 1.
    r->removeRow(m, nullptr, 2);
    r->removeRow(m, nullptr, 0);
    EXPECT_TRUE(heard.empty());
    r->header.unlock(m, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"remove"});
    qor_object_remove_listener(m, this);

    qor_object* fixed = make("mat", {"2", "size", "3", "rows", "fixed"});
    record(fixed, "matrix")->getRowEditing(fixed, nullptr, &editable, &appendOnly);
    EXPECT_EQ(editable, 0);
    // Row 0 is within bounds, so the refusal and the count that stays at 3 come from the words
    // rows fixed and not from a range check.
    EXPECT_EQ(r->insertRow(fixed, nullptr, 0), 0);
    r->removeRow(fixed, nullptr, 0);
    EXPECT_EQ(r->getRowCount(fixed, nullptr), 3);
}

TEST_F(ZylMatrix, ACellsObjectIsLentAndGivenBackOnce)
{
    qor_object* f = make("bpf", {"0", "0", "1", "1"});
    // The name has to be bound before the mat is made, because the object word looks it up at that
    // point.
    qor_object_bind_name(f, gensym("zylmatrix_f"));
    qor_object* m = make("mat", {"2", "size", "1", "object", "0", "1", "zylmatrix_f"});
    auto* r = record(m, "matrix");
    EXPECT_EQ(cell(r, m, 0, 1), "3:zylmatrix_f");
    // A baseline, whatever holders it counts: the checks below look at differences, one more while
    // the object is lent and one fewer once the cell lets go.
    const int held = f->refcount;

    void* object = nullptr;
    void* cellRecord = nullptr;
    char buffer[1024];
    char* name = buffer;
    r->getCellObject(m, nullptr, 0, 1, &object, &cellRecord, &name);
    EXPECT_EQ(object, f);
    EXPECT_EQ(cellRecord, qor_class_gui_interface_get(f->cls, gensym("bpf")));
    EXPECT_STREQ(buffer, "zylmatrix_f");
    EXPECT_EQ(f->refcount, held + 1);
    r->releaseCellObject(m, nullptr, object);
    // If this second release went through, it would take away a reference that another holder
    // still relies on.
    r->releaseCellObject(m, nullptr, object); // not lent any more: nothing
    EXPECT_EQ(f->refcount, held);

    // A cell without an object lends nothing; overwriting the cell gives its reference back.
    object = nullptr;
    r->getCellObject(m, nullptr, 0, 0, &object, &cellRecord, &name);
    EXPECT_EQ(object, nullptr);
    r->setCellInt(m, nullptr, 0, 1, 3);
    EXPECT_EQ(f->refcount, held - 1);

    // A table never holds itself.
    EXPECT_EQ(makeError("mat", {"1", "size", "1", "object", "0", "0", "nosuchobject"}), "mat: object: no object nosuchobject");
    std::string error;
    qor_object_bind_name(m, gensym("zylmatrix_m"));
    // The name is bound, so the refusal is about the table itself, though the message reads like
    // that of an unknown name. A table holding itself would keep its own reference count from
    // reaching zero.
    EXPECT_FALSE(edit(m, "object", {"0", "0", "zylmatrix_m"}, &error));
    EXPECT_EQ(error, "object: no object zylmatrix_m");
}

TEST_F(ZylMatrix, ADictIsKeysBesideValuesWithUniqueKeys)
{
    // Three pairs give three rows, the key in column 0 and the value in column 1, in the order of
    // the words.
    qor_object* d = make("dict", {"gain", "0.5", "name", "voice", "count", "3"});
    auto* r = record(d, "matrix");
    EXPECT_EQ(r->getRowCount(d, nullptr), 3);
    EXPECT_EQ(r->getColumnCount(d, nullptr), 2);
    EXPECT_STREQ(r->getColumnName(d, nullptr, 0), "key");
    EXPECT_EQ(cell(r, d, 1, 0), "2:name");
    EXPECT_EQ(cell(r, d, 2, 1), "1:3");
    int editable = -1, appendOnly = -1;
    r->getRowEditing(d, nullptr, &editable, &appendOnly);
    EXPECT_EQ(editable, 0);

    // Row 1 already has the key name, so row 0 cannot take it and stays gain. Column 1 has no such
    // rule, and its cell may change type, as 0.5 does when it becomes a text.
    r->setCellText(d, nullptr, 0, 0, "name");   // taken: refused
    r->setCellText(d, nullptr, 0, 0, "");       // empty: refused
    r->setCellInt(d, nullptr, 2, 0, 12);        // a number becomes its text
    r->setCellText(d, nullptr, 0, 1, "loud");
    EXPECT_EQ(print(d), (std::vector<std::string>{"dict entries 3", "entry gain \"loud\"", "entry name \"voice\"",
                                                  "entry 12 3"}));

    EXPECT_TRUE(edit(d, "set", {"extra", "1"}));
    EXPECT_TRUE(edit(d, "remove", {"gain"}));
    std::string error;
    EXPECT_FALSE(edit(d, "remove", {"gain"}, &error));
    EXPECT_EQ(error, "dict: no key gain");
    // A key given twice refuses the whole dict; the later value does not replace the earlier one.
    EXPECT_EQ(makeError("dict", {"a", "1", "a", "2"}), "dict: key a twice");
}

TEST_F(ZylMatrix, AnFmatIsATableOfFloatsThroughItsOwnWords)
{
    qor_object* f = make("fmat", {"2", "values", "1", "2", "3", "4", "names", "left", "right"});
    auto* r = record(f, "matrix");
    // The default interface comes first in the class's list.
    const char* names[QOR_GUI_INTERFACE_MAX];
    const char* labels[QOR_GUI_INTERFACE_MAX];
    // An ASSERT, because names[0] is read next and the array holds nothing until the call fills
    // it.
    ASSERT_GT(qor_class_gui_interface_list(fmat_class, QOR_GUI_INTERFACE_MAX, names, labels), 0);
    EXPECT_STREQ(names[0], "matrix");

    int allFloat = 0, first = -1;
    r->getProperties(f, nullptr, &allFloat, &first);
    EXPECT_EQ(allFloat, 1);
    EXPECT_EQ(cell(r, f, 1, 0), "0:3");
    EXPECT_EQ(cell(r, f, 2, 0), "4");
    EXPECT_STREQ(r->getColumnName(f, nullptr, 1), "right");

    qor_object_add_listener(f, this, listen);
    r->setCellFloat(f, nullptr, 0, 1, 0.25);
    r->setCellFloat(f, nullptr, 0, 9, 1.0);
    // Row 2 equals the row count, so this appends. Once row 0 is removed, 3 4 is row 0 and the new
    // row is row 1. Its cells are 0.0, where a new row of a mat is empty.
    EXPECT_EQ(r->insertRow(f, nullptr, 2), 1);
    r->removeRow(f, nullptr, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "append", "remove"}));
    qor_object_remove_listener(f, this);
    EXPECT_EQ(cell(r, f, 0, 0), "0:3");
    EXPECT_EQ(cell(r, f, 1, 1), "0:0");
}

TEST_F(ZylMatrix, SummaryAndInfoAreReadOnlyTablesOfTheObject)
{
    qor_object* m = make("mat", {"2", "values", "1", "x", "2.5", "y"});
    EXPECT_TRUE(edit(m, "names", {"n"}));
    qor_object_bind_name(m, gensym("zylmatrix_s"));
    auto* summary = record(m, "summary");
    auto* info = record(m, "info");
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(summary->header.name, "summary");
    // Four rows of a label and a value: row 0 gives the class, row 1 the bound name and row 2 the
    // row count. Row 4 is the first one outside.
    EXPECT_EQ(summary->getRowCount(m, nullptr), 4);
    EXPECT_EQ(cell(summary, m, 0, 1), "2:mat");
    EXPECT_EQ(cell(summary, m, 1, 1), "2:zylmatrix_s");
    EXPECT_EQ(cell(summary, m, 2, 0), "2:rows");
    EXPECT_EQ(cell(summary, m, 2, 1), "1:2");
    EXPECT_EQ(cell(summary, m, 4, 1), "4");

    // One row a column: its name or number, then how many cells of each type.
    EXPECT_EQ(info->getRowCount(m, nullptr), 2);
    EXPECT_STREQ(info->getColumnName(m, nullptr, 2), "ints");
    EXPECT_EQ(cell(info, m, 0, 0), "2:n");
    EXPECT_EQ(cell(info, m, 1, 0), "1:1");
    EXPECT_EQ(cell(info, m, 0, 1), "1:1"); // one float in column 0
    EXPECT_EQ(cell(info, m, 1, 3), "1:2"); // two texts in column 1

    // The write is dropped without a sign to the caller: the call returns nothing and the cell
    // still reads mat.
    summary->setCellText(m, nullptr, 0, 1, "changed");
    EXPECT_EQ(cell(summary, m, 0, 1), "2:mat");
    int editable = -1, appendOnly = -1;
    summary->getRowEditing(m, nullptr, &editable, &appendOnly);
    EXPECT_EQ(editable, 0);
    EXPECT_EQ(summary->insertRow(m, nullptr, 0), 0);

    qor_object* f = make("fmat", {"1", "values", "1", "-2", "nan"});
    // The info of an fmat has columns of its own: the lowest value -2 and the highest 1, neither
    // disturbed by the nan, then an integer that is 1 here.
    EXPECT_EQ(cell(record(f, "info"), f, 0, 1), "0:-2");
    EXPECT_EQ(cell(record(f, "info"), f, 0, 2), "0:1");
    EXPECT_EQ(cell(record(f, "info"), f, 0, 3), "1:1");
}

TEST_F(ZylMatrix, TheMarkersTableShowsTimeColumnsAndLabelAndWritesThem)
{
    qor_object* q = make("sequence", {"marker", "100", "300"});
    auto* r = record(q, "matrix");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getRowCount(q, nullptr), 2);
    // The time comes first and the five marker columns follow, so table column n is marker column
    // n - 1: duration is 1, cue 3 and label 5.
    EXPECT_EQ(r->getColumnCount(q, nullptr), 6);
    EXPECT_STREQ(r->getColumnName(q, nullptr, 0), "time");
    EXPECT_STREQ(r->getColumnName(q, nullptr, 5), "label");
    EXPECT_EQ(cell(r, q, 1, 0), "0:300");
    EXPECT_EQ(cell(r, q, 0, 3), "0:-1");

    r->setCellText(q, nullptr, 0, 5, "intro");
    r->setCellInt(q, nullptr, 0, 1, 40);
    // A text is converted when it reads as a number, so 12.5 is stored, while the next line leaves
    // the cue at -1. The integer 40 written above comes back as a float.
    r->setCellText(q, nullptr, 1, 2, "12.5");
    r->setCellText(q, nullptr, 1, 3, "not a number");
    // Written last because it renumbers the rows: the marker at 100 goes to 500 and becomes row 1,
    // and the one at 300 becomes row 0. The checks below use the new rows.
    r->setCellFloat(q, nullptr, 0, 0, 500.0); // moves it after the other
    EXPECT_EQ(cell(r, q, 1, 5), "2:intro");
    EXPECT_EQ(cell(r, q, 1, 1), "0:40");
    EXPECT_EQ(cell(r, q, 0, 2), "0:12.5");
    EXPECT_EQ(cell(r, q, 0, 3), "0:-1");

    // A track's markers, and no table for a sequence of other elements.
    qor_object* t = make("track", {});
    EXPECT_EQ(record(t, "matrix")->getRowCount(t, nullptr), 0);
    const char* names[QOR_GUI_INTERFACE_MAX];
    const char* labels[QOR_GUI_INTERFACE_MAX];
    qor_object* notes = make("sequence", {"scoob"});
    int count = 0;
    // r was fetched through q, but the answer depends on the object passed in: notes has the same
    // class and other elements.
    r->header.listInterfaces(notes, nullptr, &count, names, labels);
    for (int i = 0; i < count; ++i)
        EXPECT_STRNE(names[i], "matrix");
}

TEST_F(ZylMatrix, ScriptWordsAndTheirErrors)
{
    EXPECT_EQ(makeError("mat", {"-1"}), "mat takes a column count from 0 to 65536");
    // Three values fill one row of two and leave the second row short.
    EXPECT_EQ(makeError("mat", {"2", "values", "1", "2", "3"}), "mat: values must fill whole rows");
    // The limit is on cells, not rows: 2 * 5000000 is 10000000.
    EXPECT_EQ(makeError("mat", {"2", "size", "5000000"}), "mat: at most 4194304 cells");
    EXPECT_EQ(makeError("mat", {"2", "bogus"}), "mat: no word bogus");
    // Size 1 gives row 0 alone, so row 1 is already outside.
    EXPECT_EQ(makeError("mat", {"2", "size", "1", "cell", "1", "0", "5"}), "mat: cell: no cell 1 0");

    // firstrow changes the number that getProperties reports. The script's own indexes still count
    // from 0, as the removal of row 0 below shows.
    qor_object* m = make("mat", {"2", "size", "2", "firstrow", "5", "rows", "append"});
    auto* r = record(m, "matrix");
    int allFloat = -1, first = -1, editable = -1, appendOnly = -1;
    r->getProperties(m, nullptr, &allFloat, &first);
    r->getRowEditing(m, nullptr, &editable, &appendOnly);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(appendOnly, 1);

    std::string error;
    // The words fill cells to the right from row 1, column 0: 7 and text take the two columns, and
    // the third word is dropped while the edit still succeeds.
    EXPECT_TRUE(edit(m, "set", {"1", "0", "7", "text", "dropped"}));
    // Two rows are put in at row 2, the end, which makes four. Removing row 0 leaves three with 7
    // and text on top, so row 3 is just past the last.
    EXPECT_TRUE(edit(m, "insert", {"2", "2"}));
    EXPECT_TRUE(edit(m, "remove", {"0"}));
    EXPECT_FALSE(edit(m, "remove", {"3"}, &error));
    EXPECT_EQ(error, "remove: no row 3");
    EXPECT_FALSE(edit(m, "set", {"9", "0", "1"}, &error));
    EXPECT_EQ(error, "set: no cell 9 0");
    // Clears the 7 but keeps the row and the text beside it.
    EXPECT_TRUE(edit(m, "empty", {"0", "0"}));
    EXPECT_EQ(print(m), (std::vector<std::string>{"mat columns 2 rows 3", "row 0 - \"text\"", "row 1 - -", "row 2 - -"}));
}

}  // namespace
