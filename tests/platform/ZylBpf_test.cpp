// The break-point function class of the zyl stand-in: its "bpf" record word by word (bounds, order,
// walks, the re-entrant lock), the change each edit tells its listeners and when, the control points
// every point carries, and its script operations.
#include "LockProbe.h"
#include "editors/bpf/BpfGuiInterface.h"
#include "editors/bpf/SplineGuiInterface.h"
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The editors' view of the record: the layouts must agree.
using BpfRecord = _vopa_guiInterfaceBpf;

struct Change {
    std::string kind;
    bool lockFreeElsewhere;
};
// Listeners run on the thread that changed the object, so two threads may tell at once.
std::mutex changesMutex;
std::vector<Change> changes;

void recordChange(qor_object* object, void*, t_symbol*, long argc, t_atom* argv)
{
    Change change{argc == 1 && argv[0].a_type == A_SYM ? argv[0].a_w.w_sym->s_name : "?",
                  lockFreeForOtherThreads(object)};
    std::lock_guard<std::mutex> lock(changesMutex);
    changes.push_back(change);
}

std::vector<t_atom> numbers(std::initializer_list<double> values)
{
    std::vector<t_atom> atoms;
    for (double v : values) {
        t_atom a;
        if (v == std::trunc(v) && std::abs(v) < 1e9)
            atom_setlong(&a, t_atom_long(v));
        else
            atom_setfloat(&a, v);
        atoms.push_back(a);
    }
    return atoms;
}

class ZylBpf : public ::testing::Test {
protected:
    void SetUp() override
    {
        zyllib_init();
        changes.clear();
        record = static_cast<BpfRecord*>(qor_class_gui_interface_get(bpf_class, gensym("bpf")));
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override
    {
        for (qor_object* o : made)
            qor_object_release(o);
    }

    qor_object* make(std::initializer_list<double> pairs)
    {
        auto atoms = numbers(pairs);
        qor_object* o = qor_object_create(bpf_class, long(atoms.size()), atoms.data());
        EXPECT_NE(o, nullptr);
        qor_object_retain(o);
        qor_object_add_listener(o, &client, recordChange);
        made.push_back(o);
        return o;
    }

    std::vector<std::pair<double, double>> points(qor_object* o)
    {
        std::vector<std::pair<double, double>> result;
        const int n = record->getSize(o, &client);
        for (int i = 0; i < n; ++i) {
            double t = -99, v = -99;
            record->getPoint(o, &client, 0, i, &t, &v);
            result.emplace_back(t, v);
        }
        return result;
    }

    bool edit(qor_object* o, const char* op, std::initializer_list<double> args, std::string* error = nullptr)
    {
        auto atoms = numbers(args);
        std::string e;
        const bool ok = zyl_script_find_class("bpf")->edit(reinterpret_cast<t_object*>(o), op, long(atoms.size()),
                                                            atoms.data(), e);
        if (error)
            *error = e;
        return ok;
    }

    using Points = std::vector<std::pair<double, double>>;

    BpfRecord* record = nullptr;
    int client = 0;
    std::vector<qor_object*> made;
};

TEST_F(ZylBpf, TheClassOffersTheBpfRecordAsItsDefaultThenTheSplineRecord)
{
    EXPECT_STREQ(record->header.name, "bpf");
    EXPECT_EQ(qor_class_gui_interface_default(bpf_class), gensym("bpf"));
    const char* names[4] = {};
    EXPECT_EQ(qor_class_gui_interface_list(bpf_class, 4, names, nullptr), 2);
    EXPECT_STREQ(names[0], "bpf");
    EXPECT_STREQ(names[1], "spline");
    EXPECT_NE(record->isVector(), 0);
}

TEST_F(ZylBpf, NewPutsThePointsInTimeOrder)
{
    qor_object* o = make({10, 1, 0, 0, 5, 0.5, 5, 0.7});
    EXPECT_EQ(points(o), (Points{{0, 0}, {5, 0.5}, {5, 0.7}, {10, 1}})); // equal times keep their order

    auto odd = numbers({1, 2, 3});
    std::string error;
    EXPECT_EQ(qor_object_create_checked(bpf_class, 3, odd.data(), error), nullptr);
    EXPECT_EQ(error, "bpf takes time and value pairs");
}

TEST_F(ZylBpf, WordsCheckEveryIndexAndOnset)
{
    qor_object* o = make({0, 0, 10, 1});
    double t = -1, v = -1;
    for (int index : {-1, 2, 1000}) {
        record->getPoint(o, &client, 0, index, &t, &v);
        EXPECT_EQ(t, -1);
        record->setPoint(o, &client, 0, index, 3, 3);
        record->removePoints(o, &client, index, 1);
    }
    record->getPoint(o, &client, 1, 0, &t, &v); // another onset names no function
    EXPECT_EQ(t, -1);
    EXPECT_EQ(record->addPoint(o, &client, 1, 5, 5), -1);
    EXPECT_EQ(record->getFirstPoint(o, &client, 1, &t, &v), nullptr);
    record->removePoints(o, &client, 0, 0);
    record->removePoints(o, &client, 0, -5);
    EXPECT_EQ(points(o), (Points{{0, 0}, {10, 1}}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ZylBpf, AddInsertsInTimeOrderAndTellsAppendOrAdd)
{
    qor_object* o = make({0, 0, 10, 1});
    EXPECT_EQ(record->addPoint(o, &client, 0, 5, 0.5), 1);
    EXPECT_EQ(record->addPoint(o, &client, 0, 20, 2), 3);
    EXPECT_EQ(record->addPoint(o, &client, 0, 10, 7), 3); // after the equal time
    EXPECT_EQ(record->addPoint(o, &client, 0, std::nan(""), 1), -1);
    EXPECT_EQ(points(o), (Points{{0, 0}, {5, 0.5}, {10, 1}, {10, 7}, {20, 2}}));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].kind, "add");
    EXPECT_EQ(changes[1].kind, "append");
    EXPECT_EQ(changes[2].kind, "add");
    for (const auto& c : changes)
        EXPECT_TRUE(c.lockFreeElsewhere);
}

TEST_F(ZylBpf, SetMovesRemoveClipsItsCount)
{
    qor_object* o = make({0, 0, 1, 1, 2, 2, 3, 3});
    record->setPoint(o, &client, 0, 1, 1.5, -1);
    record->removePoints(o, &client, 2, 100); // to the end
    EXPECT_EQ(points(o), (Points{{0, 0}, {1.5, -1}}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kind, "other");
    EXPECT_EQ(changes[1].kind, "remove");
}

TEST_F(ZylBpf, ChangesInsideABracketAreToldOnceWhenItCloses)
{
    qor_object* o = make({0, 0, 10, 1});
    record->header.lock(o, &client, 0);
    record->header.lock(o, &client, 0); // re-entrant
    record->removePoints(o, &client, 1, 1);
    record->removePoints(o, &client, 0, 1);
    record->header.unlock(o, &client);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(lockFreeForOtherThreads(o));
    record->header.unlock(o, &client);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, "remove");
    EXPECT_TRUE(changes[0].lockFreeElsewhere);

    // Two kinds in one bracket are told as the one that leaves fewer points in place (a point
    // appended and one moved: "other"); a bracket without a change tells nothing.
    record->header.lock(o, &client, 0);
    record->addPoint(o, &client, 0, 1, 1);
    record->setPoint(o, &client, 0, 0, 2, 2);
    record->header.unlock(o, &client);
    record->header.lock(o, &client, 0);
    record->header.unlock(o, &client);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].kind, "other");
}

TEST_F(ZylBpf, TheLockExcludesOtherThreadsUntilTheBracketCloses)
{
    qor_object* o = make({0, 0});
    record->header.lock(o, &client, 0);
    EXPECT_EQ(qor_object_last_lock_flag(o), 0);
    int sizeSeen = -1;
    std::thread writer([&] {
        record->addPoint(o, &client, 0, 5, 5); // waits for the bracket
        sizeSeen = record->getSize(o, &client);
    });
    record->addPoint(o, &client, 0, 1, 1);
    EXPECT_EQ(record->getSize(o, &client), 2);
    record->header.unlock(o, &client);
    writer.join();
    EXPECT_EQ(sizeSeen, 3);
}

TEST_F(ZylBpf, AWalkVisitsEveryPointInOrder)
{
    qor_object* o = make({0, 0, 1, 10, 2, 20});
    Points walked;
    double t = 0, v = 0;
    for (void* h = record->getFirstPoint(o, &client, 0, &t, &v); h; h = record->getNextPoint(o, &client, 0, h, &t, &v))
        walked.emplace_back(t, v);
    EXPECT_EQ(walked, points(o));

    qor_object* empty = make({});
    EXPECT_EQ(record->getFirstPoint(empty, &client, 0, &t, &v), nullptr);
    EXPECT_EQ(record->getNextPoint(o, &client, 0, nullptr, &t, &v), nullptr);
}

TEST_F(ZylBpf, ScriptOperationsEditAndTellTheirKind)
{
    qor_object* o = make({0, 0, 10, 1});
    EXPECT_TRUE(edit(o, "append", {20, 2, 30, 3}));
    EXPECT_TRUE(edit(o, "append", {5, 0.5}));
    EXPECT_TRUE(edit(o, "set", {0, -1, -1}));
    EXPECT_TRUE(edit(o, "remove", {1, 2}));
    EXPECT_EQ(points(o), (Points{{-1, -1}, {20, 2}, {30, 3}}));
    EXPECT_TRUE(edit(o, "replace", {4, 4}));
    EXPECT_EQ(points(o), (Points{{4, 4}}));
    const char* kinds[] = {"append", "add", "other", "remove", "replace"};
    ASSERT_EQ(changes.size(), 5u);
    for (size_t i = 0; i < changes.size(); ++i)
        EXPECT_EQ(changes[i].kind, kinds[i]);

    std::string error;
    EXPECT_FALSE(edit(o, "set", {3, 1, 1}, &error));
    EXPECT_EQ(error, "set: no point 3");
    EXPECT_FALSE(edit(o, "remove", {-1}, &error));
    EXPECT_EQ(error, "remove: no point -1");
    EXPECT_FALSE(edit(o, "append", {1}, &error));
    EXPECT_EQ(error, "append takes time and value pairs");
    EXPECT_FALSE(edit(o, "bogus", {}, &error));
    EXPECT_EQ(error, "bpf has no operation bogus");
    EXPECT_TRUE(edit(o, "changed", {})); // the ops every class has
    EXPECT_EQ(points(o), (Points{{4, 4}}));
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(ZylBpf, EveryPointCarriesControlsAThirdOfTheWayTowardsItsNeighbours)
{
    qor_object* o = make({0, 0, 3, 3, 9, 0});
    auto controls = [&](int i) {
        std::vector<double> c(4, -99.0);
        EXPECT_TRUE(zyl::bpfControlPoints(o, i, c.data()));
        return c;
    };
    EXPECT_EQ(controls(1), (std::vector<double>{5, 2, 2, 2}));  // towards 9 0, towards 0 0
    EXPECT_EQ(controls(0), (std::vector<double>{1, 1, -1, -1})); // the missing side mirrored
    EXPECT_EQ(controls(2), (std::vector<double>{11, -1, 7, 1}));

    // Moving a point takes its controls along.
    record->setPoint(o, &client, 0, 1, 4, 4);
    EXPECT_EQ(controls(1), (std::vector<double>{6, 3, 3, 3}));

    // A lone point, or one on top of its neighbours, still has controls apart from it.
    qor_object* lone = make({5, 1});
    const auto c = [&] {
        std::vector<double> v(4);
        zyl::bpfControlPoints(lone, 0, v.data());
        return v;
    }();
    EXPECT_NE(c[0], 5.0);
    EXPECT_NE(c[2], 5.0);
    qor_object* stacked = make({2, 2, 2, 2});
    std::vector<double> s(4);
    ASSERT_TRUE(zyl::bpfControlPoints(stacked, 1, s.data()));
    EXPECT_FALSE(s[0] == 2 && s[1] == 2);
    EXPECT_FALSE(s[2] == 2 && s[3] == 2);
    EXPECT_FALSE(zyl::bpfControlPoints(stacked, 2, s.data()));
}

TEST_F(ZylBpf, TheSplineRecordReadsAndWritesTheControlPointsOfTheSamePoints)
{
    auto* spline = static_cast<_vopa_guiInterfaceSpline*>(qor_class_gui_interface_get(bpf_class, gensym("spline")));
    ASSERT_NE(spline, nullptr);
    EXPECT_STREQ(spline->header.name, "spline");
    qor_object* o = make({0, 0, 3, 3, 9, 0});
    EXPECT_EQ(spline->getSize(o, &client), 3);

    double t = -99, v = -99;
    spline->getFirstControlPoint(o, &client, 0, 1, &t, &v);
    EXPECT_EQ(std::make_pair(t, v), std::make_pair(5.0, 2.0));
    spline->getSecondControlPoint(o, &client, 0, 1, &t, &v);
    EXPECT_EQ(std::make_pair(t, v), std::make_pair(2.0, 2.0));

    changes.clear();
    spline->setFirstControlPoint(o, &client, 0, 1, 6, -1);
    spline->setSecondControlPoint(o, &client, 0, 1, 1, 4);
    std::vector<double> c(4);
    ASSERT_TRUE(zyl::bpfControlPoints(o, 1, c.data()));
    EXPECT_EQ(c, (std::vector<double>{6, -1, 1, 4}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].kind, "other");

    // Moving a point through the spline record leaves its controls where the view put them.
    spline->setPoint(o, &client, 0, 1, 4, 4);
    EXPECT_EQ(points(o)[1], std::make_pair(4.0, 4.0));
    ASSERT_TRUE(zyl::bpfControlPoints(o, 1, c.data()));
    EXPECT_EQ(c, (std::vector<double>{6, -1, 1, 4}));

    // An index or an onset that names no point reads and changes nothing.
    changes.clear();
    for (int index : {-1, 3}) {
        t = v = -99;
        spline->getFirstControlPoint(o, &client, 0, index, &t, &v);
        spline->getSecondControlPoint(o, &client, 0, index, &t, &v);
        EXPECT_EQ(std::make_pair(t, v), std::make_pair(-99.0, -99.0));
        spline->setFirstControlPoint(o, &client, 0, index, 1, 1);
        spline->setSecondControlPoint(o, &client, 0, index, 1, 1);
        spline->setPoint(o, &client, 0, index, 1, 1);
    }
    spline->setFirstControlPoint(o, &client, 1, 0, 1, 1);
    spline->getFirstControlPoint(o, &client, 1, 0, &t, &v);
    EXPECT_EQ(std::make_pair(t, v), std::make_pair(-99.0, -99.0));
    EXPECT_TRUE(changes.empty());

    // Points added and removed through it are the bpf record's.
    EXPECT_EQ(spline->addPoint(o, &client, 0, 5, 1), 2);
    spline->removePoints(o, &client, 0, 1);
    EXPECT_EQ(points(o), (Points{{4, 4}, {5, 1}, {9, 0}}));
}

TEST_F(ZylBpf, PrintShowsEveryPoint)
{
    qor_object* o = make({0, 0, 2.5, -1});
    const auto lines = zyl_script_find_class("bpf")->print(reinterpret_cast<t_object*>(o));
    EXPECT_EQ(lines, (std::vector<std::string>{"bpf points 2", "point 0 0. 0.", "point 1 2.5 -1."}));
}

}  // namespace

// Removals inside a bracket are held and applied in one pass; whatever the order, the reads and the
// other edits between them, the points, their controls and the size asked leave the same as removing
// each at once, and the bracket tells one "remove".
TEST_F(ZylBpf, RemovalsInsideABracketLeaveWhatRemovingAtOnceLeaves)
{
    struct Step {
        char word; // 'r' remove index count, 's' size, 'g' get point index, 'a' add time value
        double a, b;
    };
    const std::vector<std::vector<Step>> cases = {
        {{'r', 9, 1}, {'r', 7, 1}, {'r', 6, 1}, {'r', 2, 1}, {'r', 0, 1}},     // scattered, a run, from the top
        {{'r', 8, 5}, {'r', 3, 2}, {'s', 0, 0}, {'r', 1, 1}, {'g', 0, 0}},     // counts past the end, reads
        {{'r', 5, 1}, {'r', 7, 1}, {'r', 1, 1}, {'r', 1, 1}},                  // one above the held ones
        {{'r', 12, 1}, {'r', -1, 1}, {'r', 4, 0}, {'r', 6, 1}, {'r', 6, 1}},   // no such points, again
        {{'r', 6, 2}, {'g', 7, 0}, {'r', 2, 1}, {'a', 3.5, 9}, {'r', 0, 1}},   // a read above, an add
        {{'r', 4, 1}, {'r', 2, 1}, {'s', 0, 0}, {'r', 7, 1}, {'r', 0, 100}},   // then all of them
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        qor_object* held = make({0, 0, 1, 3, 2, -1, 3, 4, 4, 0, 5, 2, 6, 6, 7, -2, 8, 1, 9, 5});
        qor_object* atOnce = make({0, 0, 1, 3, 2, -1, 3, 4, 4, 0, 5, 2, 6, 6, 7, -2, 8, 1, 9, 5});
        changes.clear();
        std::vector<double> readHeld, readAtOnce;
        auto run = [&](qor_object* o, const Step& s, std::vector<double>& reads) {
            double t = -99, v = -99;
            switch (s.word) {
            case 'r': record->removePoints(o, &client, int(s.a), int(s.b)); break;
            case 's': reads.push_back(record->getSize(o, &client)); break;
            case 'g':
                record->getPoint(o, &client, 0, int(s.a), &t, &v);
                reads.insert(reads.end(), {t, v});
                break;
            default: reads.push_back(record->addPoint(o, &client, 0, s.a, s.b));
            }
        };
        record->header.lock(held, &client, 0);
        for (const Step& s : cases[c])
            run(held, s, readHeld);
        EXPECT_TRUE(changes.empty());
        record->header.unlock(held, &client);
        ASSERT_EQ(changes.size(), 1u) << "case " << c;
        EXPECT_EQ(changes[0].kind, "remove") << "case " << c;
        for (const Step& s : cases[c])
            run(atOnce, s, readAtOnce);

        EXPECT_EQ(points(held), points(atOnce)) << "case " << c;
        EXPECT_EQ(readHeld, readAtOnce) << "case " << c;
        for (int i = 0; i < int(points(atOnce).size()); ++i) {
            std::vector<double> h(4), o(4);
            ASSERT_TRUE(zyl::bpfControlPoints(held, i, h.data()));
            ASSERT_TRUE(zyl::bpfControlPoints(atOnce, i, o.data()));
            EXPECT_EQ(h, o) << "case " << c << " point " << i;
        }
    }
}

// Points added inside a bracket to a function in time order are held and merged in one pass: at
// equal times, at the ends, with a time that is no number, with reads, moved controls and removals
// between them, and on a function out of order, the indices answered, the points, their controls and
// the changes told are those of adding each at once.
TEST_F(ZylBpf, AdditionsInsideABracketLeaveWhatAddingAtOnceLeaves)
{
    auto* spline = static_cast<_vopa_guiInterfaceSpline*>(qor_class_gui_interface_get(bpf_class, gensym("spline")));
    ASSERT_NE(spline, nullptr);
    struct Step {
        char word; // 'a' add time value, 'c' first control of index a to (b, b), 's' size, 'g' get index, 'r' remove index
        double a, b;
    };
    const double nan = std::nan("");
    const std::vector<std::vector<Step>> cases = {
        {{'a', 2, 9}, {'a', 2, 8}, {'a', -1, 7}, {'a', 9, 6}, {'a', 2.5, 5}, {'a', 2, 4}},
        {{'a', 4, 1}, {'c', 4, 3}, {'a', 4, 2}, {'c', 0, 1}, {'s', 0, 0}, {'g', 5, 0}, {'a', 0, 3}},
        {{'a', 1.5, 1}, {'a', nan, 2}, {'a', 1.5, 3}, {'r', 2, 1}, {'a', 1.5, 4}, {'a', 20, 5}},
        {{'a', 7, 1}, {'g', 0, 0}, {'a', 7, 2}, {'s', 0, 0}},
    };
    for (int unordered = 0; unordered < 2; ++unordered)
        for (size_t c = 0; c < cases.size(); ++c) {
            auto makeOne = [&] {
                qor_object* o = make({0, 0, 1, 3, 2, -1, 3, 4, 4, 0, 5, 2, 6, 6, 7, -2});
                if (unordered)
                    record->setPoint(o, &client, 0, 2, 6.5, -1);
                return o;
            };
            qor_object* held = makeOne();
            qor_object* atOnce = makeOne();
            auto run = [&](qor_object* o, const Step& s, std::vector<double>& reads) {
                double t = -99, v = -99;
                switch (s.word) {
                case 'a': reads.push_back(record->addPoint(o, &client, 0, s.a, s.b)); break;
                case 'c': spline->setFirstControlPoint(o, &client, 0, int(s.a), s.b, s.b); break;
                case 's': reads.push_back(record->getSize(o, &client)); break;
                case 'g':
                    record->getPoint(o, &client, 0, int(s.a), &t, &v);
                    reads.insert(reads.end(), {t, v});
                    break;
                default: record->removePoints(o, &client, int(s.a), 1);
                }
            };
            std::vector<double> readHeld, readAtOnce;
            changes.clear();
            record->header.lock(held, &client, 0);
            for (const Step& s : cases[c])
                run(held, s, readHeld);
            record->header.unlock(held, &client);
            const std::string where = "case " + std::to_string(c) + (unordered ? " out of order" : "");
            ASSERT_EQ(changes.size(), 1u) << where;
            const std::string told = changes[0].kind;
            // Each at once, outside a bracket: what a bracket tells is the kind that moves the most.
            changes.clear();
            for (const Step& s : cases[c])
                run(atOnce, s, readAtOnce);
            const std::vector<std::string> ranks = {"append", "other", "move", "add", "remove", "replace"};
            std::string most = "append";
            for (const auto& change : changes)
                if (std::find(ranks.begin(), ranks.end(), change.kind) > std::find(ranks.begin(), ranks.end(), most))
                    most = change.kind;
            EXPECT_EQ(told, most) << where;

            EXPECT_EQ(readHeld, readAtOnce) << where;
            EXPECT_EQ(points(held), points(atOnce)) << where;
            for (int i = 0; i < int(points(atOnce).size()); ++i) {
                std::vector<double> h(4), o(4);
                ASSERT_TRUE(zyl::bpfControlPoints(held, i, h.data()));
                ASSERT_TRUE(zyl::bpfControlPoints(atOnce, i, o.data()));
                EXPECT_EQ(h, o) << where << " point " << i;
            }
        }
}
