// Points for the scatterplot view: the script class "graph" (points with labels and connections),
// and the "scatterplot" record of graph and fmat objects: columns found by name, the codes that name
// no column, labels, connections, the edits with their renumbering, and the changes told once after
// the lock.
#include "kit/HeardChanges.h"
#include "ScriptAtoms.h"
#include "editors/scatterplot/ScatterplotGuiInterface.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Holds one script-made object together with its scatterplot record. When the words are refused,
// both pointers stay null, and the other helpers use them without a check, so a test that expects
// success has to be sure of the object first.
struct Table {
    Table(const char* cls, const std::vector<const char*>& words)
    {
        zyllib_init();
        std::vector<t_atom> a = typedAtoms(words);
        std::string error;
        object = reinterpret_cast<qor_object*>(zyl_script_find_class(cls)->create(long(a.size()), a.data(), error));
        if (object) {
            qor_object_retain(object);
            // The record is looked up by the class of the object that was made, so the same helper
            // drives both "graph" and "fmat" tables.
            record = static_cast<_vopa_guiInterfaceScatterplot*>(qor_class_gui_interface_get(object->cls, gensym("scatterplot")));
        }
    }
    // Listeners are removed under this Table's own address, so a test that listens must register
    // with &t as the owner. Removal comes before the release because the release may end the
    // object. A test that stops early at a failed assertion is still cleaned up here.
    ~Table()
    {
        if (object) {
            qor_object_remove_listener(object, this);
            qor_object_release(object);
        }
    }

    // Returns only whether the edit was accepted; the reason for a refusal is dropped. The script
    // class is found again from the object's class name, so the operation goes to the class that
    // made the object.
    bool edit(const char* op, const std::vector<const char*>& words)
    {
        std::string why;
        std::vector<t_atom> a = typedAtoms(words);
        return zyl_script_find_class(object->cls->name->s_name)
            ->edit(reinterpret_cast<t_object*>(object), op, long(a.size()), a.data(), why);
    }

    std::vector<std::string> print() const
    {
        return zyl_script_find_class(object->cls->name->s_name)->print(reinterpret_cast<t_object*>(object));
    }

    // Asks for the same name in every column slot and answers with the last slot's code. The
    // preset -7 differs from the -1 expected for an unknown name, so a code that was never written
    // shows up as a failure.
    int code(const char* name) const
    {
        int codes[20];
        const char* n = name;
        for (int& c : codes)
            c = -7;
        record->findPointColumns(object, nullptr, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, &codes[0],
                                 &codes[1], &codes[2], &codes[3], &codes[4], &codes[5], &codes[6], &codes[7], &codes[8],
                                 &codes[9], &codes[10], &codes[11], &codes[12], &codes[13], &codes[14], &codes[15],
                                 &codes[16], &codes[17], &codes[18], &codes[19]);
        return codes[19];
    }

    // x and y of a row read with the given codes, each preset to -99.
    std::pair<double, double> read(int row, int xCode, int yCode) const
    {
        double x = -99, y = -99, w = -99, h = -99, angle = -99, type = -99;
        record->getPointGeometry(object, nullptr, row, &x, &y, &w, &h, &angle, &type, xCode, yCode, -1, -1, -1, -1);
        return {x, y};
    }

    // The text starts as "unset", which tells a code that writes no label from a row whose label
    // is empty. The numeric outputs all share one throwaway variable, since their codes are -1 and
    // their values are not looked at.
    std::string label(int row, int code) const
    {
        const char* text = "unset";
        double v = 0;
        record->getPointLabel(object, nullptr, 0, row, &text, &v, &v, &v, &v, &v, &v, &v, code, -1, -1, -1, -1, -1, -1, -1);
        return text;
    }

    // Collects the targets of one row in linked view 0, in the order the record gives them. A row
    // without connections gives an empty vector.
    std::vector<int> targets(int row) const
    {
        std::vector<int> out;
        const int n = record->getConnectionCount(object, nullptr, 0, row);
        for (int j = 0; j < n; ++j) {
            int target = -1;
            double v = 0;
            record->getConnection(object, nullptr, 0, row, j, &target, &v, &v, &v, &v, &v, &v, -1, -1, -1, -1, -1, -1);
            out.push_back(target);
        }
        return out;
    }

    qor_object* object = nullptr;
    _vopa_guiInterfaceScatterplot* record = nullptr;
};

TEST(ZylScatterplot, AGraphIsMadeFromTableWordsLabelsAndConnections)
{
    // The six values fill two columns row by row, making three rows. "chain" links each row to the
    // next, 0 to 1 and 1 to 2, and only two labels are given, so the third row has none in the
    // printout.
    Table g("graph", {"2", "values", "0", "0", "1", "1", "2", "4", "names", "x", "y", "labels", "start", "mid", "chain"});
    ASSERT_NE(g.object, nullptr);
    EXPECT_EQ(qor_class_gui_interface_default(g.object->cls), gensym("scatterplot"));
    const std::vector<std::string> expected{"graph columns 2 rows 3 links 2", "column 0 x size 3 min 0 max 2 samples 0 1 2",
                                            "column 1 y size 3 min 0 max 4 samples 0 1 4", "label 0 start", "label 1 mid",
                                            "link 0 1", "link 1 2"};
    EXPECT_EQ(g.print(), expected);
    EXPECT_EQ(g.record->getSize(g.object, nullptr), 3);
    // Two number columns, one label column and six connection fields make 9.
    EXPECT_EQ(g.record->getColumnCount(g.object, nullptr), 9);  // the label column and the connection fields
    EXPECT_EQ(g.record->hasConnections(g.object, nullptr), 1);
}

TEST(ZylScatterplot, BadWordsMakeNoGraph)
{
    // The refused words are a negative column count, a link to row 9 in a table of three rows, and
    // a link without its target.
    for (const auto& words : std::vector<std::vector<const char*>>{{"-1"}, {"2", "size", "3", "link", "0", "9"}, {"2", "link", "0"}}) {
        Table g("graph", words);
        EXPECT_EQ(g.object, nullptr);
    }
}

TEST(ZylScatterplot, ColumnsAreFoundByNameAndXAndYFallBackToTheFirstTwo)
{
    // The names are out of order on purpose: "x" must be found at 2 and "y" at 1 by name, not by
    // position. The label column's code follows the three number columns, hence 3.
    Table named("graph", {"3", "size", "2", "names", "a", "y", "x"});
    EXPECT_EQ(named.code("x"), 2);
    EXPECT_EQ(named.code("y"), 1);
    EXPECT_EQ(named.code("a"), 0);
    EXPECT_EQ(named.code("labeltext"), 3);
    EXPECT_EQ(named.code("nosuch"), -1);

    // These columns are given no names, so "x" and "y" fall back to columns 0 and 1. There is no
    // label column here, so "labeltext" gives -1.
    Table fmat("fmat", {"2", "size", "2"});
    EXPECT_EQ(fmat.code("x"), 0);
    EXPECT_EQ(fmat.code("y"), 1);
    EXPECT_EQ(fmat.code("labeltext"), -1);
    EXPECT_EQ(fmat.record->hasConnections(fmat.object, nullptr), 0);
    EXPECT_EQ(fmat.record->getColumnCount(fmat.object, nullptr), 2);
}

TEST(ZylScatterplot, CodesThatNameNoColumnReadTheIndexOrLeaveTheOutput)
{
    // The rows are (5, 6), (7, 8) and (9, 10), and the cases read row 1. Code -2 gives the row
    // index, 1, and -3 gives 0.5. The other codes that name no column leave the preset -99, each
    // output on its own: {-7, 1} leaves x but still reads y as 8.
    Table t("fmat", {"2", "values", "5", "6", "7", "8", "9", "10"});
    struct Case {
        int xCode, yCode;
        double x, y;
    };
    for (const Case c : {Case{0, 1, 7, 8}, Case{-2, 0, 1, 7}, Case{-3, -3, 0.5, 0.5}, Case{-1, -4, -99, -99},
                         Case{-6, 2, -99, -99}, Case{-7, 1, -99, 8}}) {
        const auto r = t.read(1, c.xCode, c.yCode);
        EXPECT_EQ(r.first, c.x) << c.xCode;
        EXPECT_EQ(r.second, c.y) << c.yCode;
    }
    EXPECT_EQ(t.read(5, 0, 1), std::make_pair(-99.0, -99.0));  // no such row
}

TEST(ZylScatterplot, LabelsComeFromTheLabelColumnOrANumber)
{
    // With one number column the label column has code 1. Row 1 has no label and reads as empty
    // text. Code 0 turns the number into text, -2 the row index, and -1 leaves the caller's text
    // as it was.
    Table g("graph", {"1", "values", "2.5", "3", "labels", "first"});
    EXPECT_EQ(g.label(0, 1), "first");
    EXPECT_EQ(g.label(1, 1), "");
    EXPECT_EQ(g.label(0, 0), "2.5");
    EXPECT_EQ(g.label(1, -2), "1");
    EXPECT_EQ(g.label(0, -1), "unset");
}

TEST(ZylScatterplot, NumberLabelsReadAsPrintfPrintsThem)
{
    // Six significant digits, the exponent where "%g" takes one, no trailing zeros.
    const std::vector<const char*> values = {"0.1", "-2.5", "123456", "1234567", "0.00001", "-0.000123456", "1e30",
                                             "100000", "999999.5", "0", "3.14159265", "1e-40"};
    std::vector<const char*> words = {"1", "values"};
    words.insert(words.end(), values.begin(), values.end());
    Table t("graph", words);
    for (int row = 0; row < int(values.size()); ++row) {
        char printed[32];
        // The expected text is printed from the value rounded to float first. That matters for
        // 1e-40, which as a float prints as 9.99995e-41.
        std::snprintf(printed, sizeof(printed), "%g", double(float(std::atof(values[size_t(row)]))));
        EXPECT_EQ(t.label(row, 0), printed) << values[size_t(row)];
    }
}

TEST(ZylScatterplot, ConnectionsBelongToTheLinkedViewNamedLinks)
{
    // Row 0 links to row 2 and then to itself; a self link is kept, and the targets come back in
    // the order they were added.
    Table g("graph", {"2", "size", "3", "link", "0", "2", "link", "0", "0"});
    EXPECT_EQ(g.record->getLinkedViewIndex(g.object, nullptr, "links"), 0);
    EXPECT_EQ(g.record->getLinkedViewIndex(g.object, nullptr, "other"), -1);
    EXPECT_EQ(g.targets(0), (std::vector<int>{2, 0}));
    EXPECT_EQ(g.record->getConnectionCount(g.object, nullptr, 1, 0), 0);

    int codes[6] = {-7, -7, -7, -7, -7, -7};
    g.record->findConnectionColumns(g.object, nullptr, 0, "connectionweight", "connectionstyle", "nosuch", "connectioncolor",
                                    "connectionheadsize", "connectionopacity", &codes[0], &codes[1], &codes[2], &codes[3],
                                    &codes[4], &codes[5]);
    // After the two numbers and the labels.
    EXPECT_EQ(std::vector<int>(codes, codes + 6), (std::vector<int>{8, 3, -1, 4, 7, 5}));

    // After the two rows, the words follow the order of the column codes 3 to 8: style 3, colour
    // 0.25, opacity 0.5, thickness 2, head size 12, weight 7. The getConnection call below takes
    // thickness before colour, so its codes run 3, 6, 4, 5, 7, 8.
    ASSERT_TRUE(g.edit("link", {"1", "2", "3", "0.25", "0.5", "2", "12", "7"}));
    int target = -1;
    double style = 0, thickness = 0, colour = 0, opacity = 0, head = 0, weight = 0;
    g.record->getConnection(g.object, nullptr, 0, 1, 0, &target, &style, &thickness, &colour, &opacity, &head, &weight, 3, 6, 4,
                            5, 7, 8);
    EXPECT_EQ(target, 2);
    EXPECT_EQ(std::vector<double>({style, thickness, colour, opacity, head, weight}),
              std::vector<double>({3, 2, 0.25, 0.5, 12, 7}));
    double min = 0, max = 0;
    // Code 3 is the connection style, so the range runs over the connections and not the rows: the
    // two links made without a style count as 0, the new one as 3.
    g.record->getColumnMinMax(g.object, nullptr, -1, &min, &max, 3);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(0.0, 3.0));
}

TEST(ZylScatterplot, RemovedRowsTakeTheirLabelsAndConnectionsAndRenumberTheOthers)
{
    Table g("graph", {"1", "values", "0", "1", "2", "3", "labels", "a", "b", "c", "d", "chain", "link", "3", "0"});
    // Row 1 is named twice, and 9 and -1 are no rows, so exactly one row goes. The old rows 2 and
    // 3 become 1 and 2, which turns the link 2 to 3 into 1 to 2, and 3 to 0 into 2 to 0.
    int rows[] = {1, 1, 9, -1};
    g.record->header.lock(g.object, nullptr, 0);
    g.record->removePoints(g.object, nullptr, 4, rows, -1);
    g.record->header.unlock(g.object, nullptr);
    EXPECT_EQ(g.record->getSize(g.object, nullptr), 3);
    EXPECT_EQ(g.label(1, 1), "c");
    EXPECT_EQ(g.targets(0), std::vector<int>{});  // 0 -> 1 went with row 1
    EXPECT_EQ(g.targets(1), std::vector<int>{2});
    EXPECT_EQ(g.targets(2), std::vector<int>{0});
}

TEST(ZylScatterplot, EditsThroughTheRecordAreToldOnceAfterTheOutermostUnlock)
{
    Table t("fmat", {"2", "values", "1", "2"});
    qor_object_add_listener(t.object, &t, listen);
    heard.clear();
    t.record->header.lock(t.object, nullptr, 0);
    // The x code is 1 and the y code 0, so 10 lands in column 1 and 20 in column 0. Read back with
    // codes 0 and 1, the new row is (20, 10).
    t.record->addPoint(t.object, nullptr, 1, 0, 10, 20);
    t.record->setPointPosition(t.object, nullptr, 0, -1, 0, 1, 5, 6);
    EXPECT_TRUE(heard.empty());
    t.record->header.unlock(t.object, nullptr);
    // The position written after the append adds no message of its own; the bracket tells just the
    // append.
    EXPECT_EQ(heard, std::vector<std::string>{"append"});
    EXPECT_EQ(t.read(1, 0, 1), std::make_pair(20.0, 10.0));
    EXPECT_EQ(t.read(0, 0, 1), std::make_pair(5.0, 6.0));

    // A code that names no column writes nothing and tells nothing.
    heard.clear();
    // Code -2 can be read as the row index but not written, and the next call names a row that
    // does not exist.
    t.record->setPointValue(t.object, nullptr, 0, -1, -2, 9);
    t.record->setPointValue(t.object, nullptr, 7, -1, 0, 9);
    EXPECT_TRUE(heard.empty());
}

// The rows each change was told with, -1 -1 for none.
std::vector<std::pair<long, long>> toldRows;

void listenForRows(qor_object*, void*, t_symbol*, long argc, t_atom* argv)
{
    // Only a message of exactly three atoms is taken to carry rows, its second and third atoms
    // being the first and last row. Any other length is recorded as -1 -1.
    toldRows.emplace_back(argc == 3 ? argv[1].a_w.w_long : -1, argc == 3 ? argv[2].a_w.w_long : -1);
}

TEST(ZylScatterplot, ValuesWrittenIntoRowsAreToldWithThoseRowsUnlessAnotherChangeJoinsThem)
{
    using Rows = std::vector<std::pair<long, long>>;
    for (const char* cls : {"fmat", "graph"}) {
        Table t(cls, {"2", "values", "1", "2", "3", "4", "5", "6", "7", "8"});
        qor_object_add_listener(t.object, &t, listenForRows);

        toldRows.clear();
        // Outside a lock the write is told at once, with row 2 as both first and last.
        t.record->setPointValue(t.object, nullptr, 2, -1, 0, 9);
        EXPECT_EQ(toldRows, (Rows{{2, 2}})) << cls;

        toldRows.clear();
        t.record->header.lock(t.object, nullptr, 0);
        t.record->setPointPosition(t.object, nullptr, 3, -1, 0, 1, 5, 6);
        t.record->setPointValue(t.object, nullptr, 1, -1, 1, 7);
        t.record->header.unlock(t.object, nullptr);
        // Rows 3 and 1 were written, in that order, and are told as one range from the lowest to
        // the highest. Row 2 lies inside it although nothing wrote to it.
        EXPECT_EQ(toldRows, (Rows{{1, 3}})) << cls;

        toldRows.clear();
        t.record->header.lock(t.object, nullptr, 0);
        t.record->setPointValue(t.object, nullptr, 0, -1, 0, 3);
        t.record->addPoint(t.object, nullptr, 0, 1, 10, 20);
        t.record->header.unlock(t.object, nullptr);
        // An added point in the same bracket takes the row range away, so a listener cannot count
        // on the rows alone.
        EXPECT_EQ(toldRows, (Rows{{-1, -1}})) << cls;
    }
}

TEST(ZylScatterplot, AConnectionAddedThroughTheRecordJoinsTheGraph)
{
    Table g("graph", {"2", "size", "2"});
    g.record->addConnection(g.object, nullptr, 1, 1);
    // There is no row 5, so this connection is not added, while the self link of row 1 above is
    // kept.
    g.record->addConnection(g.object, nullptr, 0, 5);
    EXPECT_EQ(g.targets(1), std::vector<int>{1});
    EXPECT_EQ(g.targets(0), std::vector<int>{});
    g.record->removeConnection(g.object, nullptr, 1, 1, 0);
    EXPECT_EQ(g.targets(1), std::vector<int>{});
}

TEST(ZylScatterplot, ExtentsGiveTheSizesOfTheEndPoints)
{
    // Column 0 holds 4, -2, 9 and nan. The nan is left out of the column's range, but its row
    // still counts for the index range of code -2, which ends at 3.
    Table t("fmat", {"3", "values", "4", "0", "1", "-2", "0", "3", "9", "0", "5", "nan", "0", "7"});
    double min = 0, max = 0;
    t.record->getColumnMinMax(t.object, nullptr, -1, &min, &max, 0);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(-2.0, 9.0));
    t.record->getColumnMinMax(t.object, nullptr, -1, &min, &max, -2);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(0.0, 3.0));

    double sizeAtMin = 0, sizeAtMax = 0;
    // The sizes come from column 2 in the rows where column 0 has its ends: -2 is in row 1 with
    // size 3, and 9 is in row 2 with size 5.
    t.record->getColumnExtent(t.object, nullptr, &min, &max, &sizeAtMin, &sizeAtMax, 0, 0, 2);
    EXPECT_EQ(std::vector<double>({min, max, sizeAtMin, sizeAtMax}), std::vector<double>({-2, 9, 3, 5}));
    // Without a size column both sizes are written as 0, not left at the 3 and 5 of the call
    // before.
    t.record->getColumnExtent(t.object, nullptr, &min, &max, &sizeAtMin, &sizeAtMax, 0, 0, -1);
    EXPECT_EQ(std::make_pair(sizeAtMin, sizeAtMax), std::make_pair(0.0, 0.0));
}

TEST(ZylScatterplot, ScriptEditsOfAGraph)
{
    Table g("graph", {"2", "size", "3"});
    // The words are column, first row, then values running down the rows: column 1 gets 5 in row 0
    // and 6 in row 1. Once row 0 is deleted below, the old row 1 reads as (0, 6) and the label of
    // row 2 is found at row 1.
    EXPECT_TRUE(g.edit("set", {"1", "0", "5", "6"}));
    EXPECT_TRUE(g.edit("label", {"2", "end"}));
    EXPECT_TRUE(g.edit("link", {"0", "2"}));
    EXPECT_TRUE(g.edit("unlink", {"0", "2"}));
    EXPECT_TRUE(g.edit("append", {"2"}));
    EXPECT_TRUE(g.edit("delete", {"0", "0"}));
    EXPECT_EQ(g.read(0, 0, 1), std::make_pair(0.0, 6.0));
    EXPECT_EQ(g.label(1, 2), "end");
    // Three rows, two appended and one deleted leave 4.
    EXPECT_EQ(g.record->getSize(g.object, nullptr), 4);

    EXPECT_FALSE(g.edit("label", {"9", "x"}));
    EXPECT_FALSE(g.edit("link", {"0"}));
    EXPECT_FALSE(g.edit("set", {"5", "0", "1"}));
    EXPECT_FALSE(g.edit("nosuch", {}));
}

}  // namespace
