// The fmat read as break-point functions: the script class "multibpf" that makes, edits and prints
// them, the "multibpf" record's words with their index checks, the point added to one function and
// mirrored in the others, the "bpf" record of one function, and the changes told once after the lock.
#include "kit/HeardChanges.h"
#include "ScriptAtoms.h"
#include "editors/bpf/BpfGuiInterface.h"
#include "editors/bpf/MultibpfGuiInterface.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The records as the editors read them.
using MultibpfWords = _vopa_guiInterfaceMultibpf;
using BpfWords = _vopa_guiInterfaceBpf;

const ZylScriptOps& ops()
{
    zyllib_init();
    return *zyl_script_find_class("multibpf");
}

struct Made {
    explicit Made(const std::vector<const char*>& words)
    {
        std::vector<t_atom> a = typedAtoms(words);
        object = reinterpret_cast<qor_object*>(ops().create(long(a.size()), a.data(), error));
        if (object)
            qor_object_retain(object);
    }
    ~Made()
    {
        if (object)
            qor_object_release(object);
    }

    bool edit(const char* op, const std::vector<const char*>& words, std::string* reason = nullptr)
    {
        std::string why;
        std::vector<t_atom> a = typedAtoms(words);
        const bool ok = ops().edit(reinterpret_cast<t_object*>(object), op, long(a.size()), a.data(), why);
        if (reason)
            *reason = why;
        return ok;
    }

    std::vector<std::string> print() const { return ops().print(reinterpret_cast<t_object*>(object)); }

    MultibpfWords& words() const
    {
        return *static_cast<MultibpfWords*>(qor_class_gui_interface_get(fmat_class, gensym("multibpf")));
    }

    std::pair<double, double> point(int f, int i) const
    {
        double t = -7.0, v = -7.0;
        words().getPoint(object, nullptr, f, i, &t, &v);
        return {t, v};
    }

    qor_object* object = nullptr;
    std::string error;
};

}  // namespace

TEST(ZylMultibpfTest, AMultibpfIsAnFmatOfTimeAndValueColumnsPrintedAsFunctions)
{
    Made m({"2", "names", "a", "b", "0", "0", "0", "1", "50", "0.5", "40", "2", "100", "1", "100", "nan"});
    ASSERT_NE(m.object, nullptr) << m.error;
    EXPECT_EQ(m.object->cls, fmat_class);
    EXPECT_EQ(m.print(), (std::vector<std::string>{"multibpf functions 2 points 3", "function 0 a", "function 1 b",
                                                   "point 0 0. 0. 0. 1.", "point 1 50. 0.5 40. 2.",
                                                   "point 2 100. 1. 100. nan"}));
    EXPECT_NE(qor_class_gui_interface_get(fmat_class, gensym("multibpf")), nullptr);

    Made none({});
    EXPECT_EQ(none.print(), std::vector<std::string>{"multibpf functions 0 points 0"});
}

TEST(ZylMultibpfTest, BadWordsAreRefusedWithTheirReason)
{
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"-1"}, "multibpf takes a function count from 0 to 524288"},
        {{"x"}, "multibpf takes a function count from 0 to 524288"},
        {{"2", "0", "0", "0"}, "multibpf takes a time and a value a function for each point"},
        {{"1", "nan", "0"}, "multibpf takes a time and a value a function for each point"},
        {{"2", "names", "a"}, "multibpf: names takes one name a function"},
        {{"0", "1", "2"}, "multibpf takes a time and a value a function for each point"},
    };
    for (const auto& [words, reason] : cases) {
        Made m(words);
        EXPECT_EQ(m.object, nullptr) << reason;
        EXPECT_EQ(m.error, reason);
    }
}

TEST(ZylMultibpfTest, TheRecordReadsEachFunctionByIndexAndWalkedAndChecksEveryIndex)
{
    Made m({"2", "0", "1", "0", "-1", "10", "2", "20", "-2"});
    ASSERT_NE(m.object, nullptr) << m.error;
    auto& w = m.words();
    EXPECT_STREQ(w.header.name, "multibpf");
    EXPECT_EQ(w.getCount(m.object, nullptr), 2);
    EXPECT_EQ(w.getSize(m.object, nullptr), 2);
    EXPECT_EQ(w.isVector(), 1);
    EXPECT_EQ(m.point(1, 1), std::make_pair(20.0, -2.0));
    EXPECT_EQ(m.point(2, 0), std::make_pair(-7.0, -7.0)); // no function 2: nothing written
    EXPECT_EQ(m.point(0, 2), std::make_pair(-7.0, -7.0));
    EXPECT_EQ(m.point(-1, 0), std::make_pair(-7.0, -7.0));

    double t = 0.0, v = 0.0;
    void* h = w.getFirstPoint(m.object, nullptr, 1, &t, &v);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(v, -1.0);
    h = w.getNextPoint(m.object, nullptr, 1, h, &t, &v);
    EXPECT_EQ(v, -2.0);
    EXPECT_EQ(w.getNextPoint(m.object, nullptr, 1, h, &t, &v), nullptr);
    EXPECT_EQ(w.getFirstPoint(m.object, nullptr, 5, &t, &v), nullptr);

    double min = -99.0, max = 99.0;
    w.getMinMax(m.object, nullptr, 0, &min, &max);
    EXPECT_EQ(min, 1.0);
    EXPECT_EQ(max, 2.0);
    w.getMinMax(m.object, nullptr, -1, &min, &max);
    EXPECT_EQ(min, -2.0);
    EXPECT_EQ(max, 2.0);
    min = -99.0;
    w.getMinMax(m.object, nullptr, 2, &min, &max);
    EXPECT_EQ(min, -99.0);

    EXPECT_STREQ(w.getBpfName(m.object, nullptr, 1), "1");
    EXPECT_EQ(w.getBpfName(m.object, nullptr, 2), nullptr);

    w.setPoint(m.object, nullptr, 1, 0, 5.0, 0.5);
    w.setPoint(m.object, nullptr, 1, 7, 5.0, 0.5);
    w.removePoints(m.object, nullptr, 9, 1);
    w.removePoints(m.object, nullptr, 0, 0);
    EXPECT_EQ(m.point(1, 0), std::make_pair(5.0, 0.5));
    EXPECT_EQ(w.getSize(m.object, nullptr), 2);
    w.removePoints(m.object, nullptr, 1, 2147483647);
    EXPECT_EQ(w.getSize(m.object, nullptr), 1);
}

TEST(ZylMultibpfTest, APointAddedToOneFunctionIsMirroredInTheOthersWithoutChangingTheirShape)
{
    // Function 1 shares function 0's times; function 2 has times of its own.
    Made m({"3", "0", "0", "0", "10", "5", "0", "100", "1", "100", "20", "45", "4"});
    ASSERT_NE(m.object, nullptr) << m.error;
    auto& w = m.words();
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, 25.0, 3.0), 1);
    EXPECT_EQ(m.point(0, 1), std::make_pair(25.0, 3.0));
    EXPECT_EQ(m.point(1, 1), std::make_pair(25.0, 12.5)); // on its line at time 25
    EXPECT_EQ(m.point(2, 1), std::make_pair(25.0, 2.0));  // on its line between its times 5 and 45
    EXPECT_EQ(m.point(2, 2), std::make_pair(45.0, 4.0));

    // Before the first and after the last point: the neighbour's value.
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, -10.0, 1.0), 0);
    EXPECT_EQ(m.point(2, 0), std::make_pair(-10.0, 0.0));

    // A time past the other function's next point is held at it, so that its times stay in order.
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, 60.0, 1.0), 3);
    EXPECT_EQ(m.point(2, 3), std::make_pair(45.0, 4.0));
    w.removePoints(m.object, nullptr, 3, 1);
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, 200.0, 1.0), 4);
    EXPECT_EQ(m.point(1, 4), std::make_pair(200.0, 20.0));

    // After the points of equal time; refused for a time that is not a number or a missing function.
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, 25.0, 7.0), 3);
    EXPECT_EQ(w.addPoint(m.object, nullptr, 0, NAN, 7.0), -1);
    EXPECT_EQ(w.addPoint(m.object, nullptr, 3, 1.0, 7.0), -1);
    EXPECT_EQ(w.getSize(m.object, nullptr), 6);

    Made empty({"2"});
    EXPECT_EQ(empty.words().addPoint(empty.object, nullptr, 1, 4.0, 9.0), 0);
    EXPECT_EQ(empty.point(0, 0), std::make_pair(4.0, 9.0)); // a function without points takes the point
}

TEST(ZylMultibpfTest, OneFunctionIsTheSameObjectThroughABpfRecordWithABoundedName)
{
    Made m({"2", "names", "short", "other", "0", "0", "0", "1", "10", "1", "10", "2"});
    ASSERT_NE(m.object, nullptr) << m.error;
    std::string longName(400, 'x');
    t_atom name;
    atom_setsym(&name, gensym(longName.c_str()));
    t_atom words[2];
    atom_setsym(&words[0], gensym("short"));
    words[1] = name;
    ASSERT_TRUE(ops().edit(reinterpret_cast<t_object*>(m.object), "names", 2, words, m.error));

    char buffer[256 + 8];
    std::memset(buffer, '#', sizeof(buffer));
    char* text = buffer;
    void* object = nullptr;
    void* record = nullptr;
    m.words().getBpfObject(m.object, nullptr, 1, &object, &record, &text);
    EXPECT_EQ(object, m.object);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::strlen(buffer), 255u);
    EXPECT_EQ(buffer[256], '#'); // nothing past the caller's 256 bytes

    auto& bpf = *static_cast<BpfWords*>(record);
    EXPECT_STREQ(bpf.header.name, "bpf");
    double t = 0.0, v = 0.0;
    bpf.getPoint(m.object, nullptr, 1, 1, &t, &v);
    EXPECT_EQ(v, 2.0);
    EXPECT_EQ(bpf.addPoint(m.object, nullptr, 1, 5.0, 1.5), 1); // the onset names the function
    EXPECT_EQ(m.point(0, 1), std::make_pair(5.0, 0.5));

    object = nullptr;
    m.words().getBpfObject(m.object, nullptr, 2, &object, &record, &text);
    EXPECT_EQ(object, nullptr);
}

TEST(ZylMultibpfTest, ChangesThroughTheRecordAreToldOnceAfterTheOutermostUnlock)
{
    Made m({"1", "0", "0", "10", "1"});
    ASSERT_NE(m.object, nullptr) << m.error;
    qor_object_add_listener(m.object, &heard, listen);
    heard.clear();
    auto& w = m.words();
    w.header.lock(m.object, nullptr, 0);
    w.addPoint(m.object, nullptr, 0, 20.0, 2.0);
    w.setPoint(m.object, nullptr, 0, 0, 1.0, 1.0);
    EXPECT_TRUE(heard.empty());
    w.header.unlock(m.object, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"append"});
    w.removePoints(m.object, nullptr, 0, 1);
    EXPECT_EQ(heard.back(), "remove");
    qor_object_remove_listener(m.object, &heard);
}

TEST(ZylMultibpfTest, ScriptEditsAddSetRemoveAndNameAndRefuseWrongArgumentsWhole)
{
    Made m({"2", "0", "0", "0", "1", "100", "1", "100", "0"});
    ASSERT_NE(m.object, nullptr) << m.error;
    qor_object_add_listener(m.object, &heard, listen);
    heard.clear();
    EXPECT_TRUE(m.edit("add", {"1", "150", "2", "200", "3"}));
    EXPECT_TRUE(m.edit("add", {"0", "50", "0.5"}));
    EXPECT_TRUE(m.edit("set", {"1", "0", "5", "0.25"}));
    EXPECT_TRUE(m.edit("remove", {"3", "5"}));
    EXPECT_TRUE(m.edit("names", {"left", "right"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"append", "add", "other 0 0", "remove", "other"}));
    EXPECT_EQ(m.print(), (std::vector<std::string>{"multibpf functions 2 points 3", "function 0 left",
                                                   "function 1 right", "point 0 0. 0. 5. 0.25",
                                                   "point 1 50. 0.5 50. 0.5", "point 2 100. 1. 100. 0."}));

    const std::pair<std::pair<const char*, std::vector<const char*>>, const char*> wrong[] = {
        {{"add", {"2", "1", "1"}}, "multibpf: no function 2"},
        {{"add", {"0", "1"}}, "add takes a function and time and value pairs"},
        {{"add", {"0"}}, "add takes a function and time and value pairs"},
        {{"set", {"0", "0", "1", "1", "9", "1", "1"}}, "set: no point 9"},
        {{"set", {"0", "0", "1"}}, "set takes a function and index, time and value triples"},
        {{"remove", {"3"}}, "remove: no point 3"},
        {{"wobble", {}}, "fmat has no operation wobble"},
    };
    for (const auto& [edit, reason] : wrong) {
        std::string why;
        EXPECT_FALSE(m.edit(edit.first, edit.second, &why)) << reason;
        EXPECT_EQ(why, reason);
    }
    EXPECT_EQ(m.point(0, 0), std::make_pair(0.0, 0.0)); // the refused set changed nothing
    qor_object_remove_listener(m.object, &heard);
}

// Rows removed inside a bracket are held and removed in one pass: in any order, with reads between
// them, every function keeps what removing each at once keeps, and the bracket tells one "remove".
TEST(ZylMultibpfTest, RowsRemovedInsideABracketLeaveWhatRemovingAtOnceLeaves)
{
    const std::vector<const char*> rows = {"2", "0", "0", "0", "9", "1", "1", "1", "8", "2", "2", "2", "7", "3",
                                           "3", "3", "6", "4", "4", "4", "5", "5", "5", "5", "4", "6", "6",
                                           "6", "3", "7", "7", "7", "2"};
    // index, count; a count of 0 reads the size and the point at index of function 1 instead
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{7, 1}, {5, 1}, {4, 1}, {1, 1}},
        {{6, 5}, {2, 2}, {0, 0}, {1, 1}, {0, 0}},
        {{3, 1}, {5, 1}, {0, 1}, {0, 1}},
        {{9, 1}, {-1, 1}, {2, 1}, {2, 1}, {4, 0}, {1, 1}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        Made held(rows), atOnce(rows);
        ASSERT_NE(held.object, nullptr) << held.error;
        qor_object_add_listener(held.object, &heard, listen);
        heard.clear();
        std::vector<double> readHeld, readAtOnce;
        auto run = [](Made& m, std::pair<int, int> step, std::vector<double>& reads) {
            if (step.second == 0) {
                reads.push_back(m.words().getSize(m.object, nullptr));
                const auto p = m.point(1, step.first);
                reads.insert(reads.end(), {p.first, p.second});
            } else {
                m.words().removePoints(m.object, nullptr, step.first, step.second);
            }
        };
        held.words().header.lock(held.object, nullptr, 0);
        for (const auto& step : cases[c])
            run(held, step, readHeld);
        held.words().header.unlock(held.object, nullptr);
        for (const auto& step : cases[c])
            run(atOnce, step, readAtOnce);
        qor_object_remove_listener(held.object, &heard);
        EXPECT_EQ(heard, std::vector<std::string>{"remove"}) << "case " << c;
        EXPECT_EQ(held.print(), atOnce.print()) << "case " << c;
        EXPECT_EQ(readHeld, readAtOnce) << "case " << c;
    }
}

// Points added inside a bracket to a function in time order are held and its rows inserted in one
// pass: at equal times, at the ends, to another function, to a function out of order and with reads
// between them, every function keeps what adding each at once keeps, with the same indices answered.
TEST(ZylMultibpfTest, PointsAddedInsideABracketLeaveWhatAddingAtOnceLeaves)
{
    // Function 1's times are out of order at rows 2 and 3.
    const std::vector<const char*> rows = {"2", "0", "0", "0", "9", "1", "1", "1", "8", "2", "2", "3", "7", "3",
                                           "3", "2", "6", "4", "4", "4", "5"};
    struct Step {
        int function; // -1: read the size and the point of function 1 at index `time`
        double time, value;
    };
    const std::vector<std::vector<Step>> cases = {
        {{0, 2, 9}, {0, 2, 8}, {0, -1, 7}, {0, 9, 6}, {0, 2.5, 5}, {0, 2, 4}},
        {{0, 1.5, 1}, {-1, 2, 0}, {0, 1.5, 2}, {1, 2.5, 3}, {0, 0.5, 4}, {0, std::nan(""), 5}, {0, 3, 6}},
        {{1, 1.5, 1}, {1, 2.5, 2}, {0, 3.5, 3}, {1, 9, 4}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        Made held(rows), atOnce(rows);
        ASSERT_NE(held.object, nullptr) << held.error;
        std::vector<double> readHeld, readAtOnce;
        auto run = [](Made& m, const Step& s, std::vector<double>& reads) {
            if (s.function < 0) {
                reads.push_back(m.words().getSize(m.object, nullptr));
                const auto p = m.point(1, int(s.time));
                reads.insert(reads.end(), {p.first, p.second});
            } else {
                reads.push_back(m.words().addPoint(m.object, nullptr, s.function, s.time, s.value));
            }
        };
        held.words().header.lock(held.object, nullptr, 0);
        for (const auto& s : cases[c])
            run(held, s, readHeld);
        held.words().header.unlock(held.object, nullptr);
        for (const auto& s : cases[c])
            run(atOnce, s, readAtOnce);
        EXPECT_EQ(held.print(), atOnce.print()) << "case " << c;
        EXPECT_EQ(readHeld, readAtOnce) << "case " << c;
    }
}
