// The markers of the zyl stand-in: the two "markers" records word by word (order, columns, stable
// events, refused handles and indexes, the re-entrant lock and when listeners hear of changes) and
// the script operations of sequences and tracks.
#include "kit/HeardChanges.h"
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_markers.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {


// Checks marker lists through two function tables that offer the same operations, one used by row
// number and one by event handle, and through script commands that work on the same markers. The
// fixture builds sequences and tracks from atoms, keeps a reference to each and releases them
// after the test. Changes are followed through a shared list of notices, filled while a listener
// is registered. Many checks read the times back in order, since a marker's row follows from its
// time. Outputs start at -9 or null, so one that a call leaves alone can be told from the defaults
// 0 and -1.
struct Values {
    double time = -9, duration = -9, offset = -9, cue = -9, cue2 = -9;
    char* label = nullptr;
};

class ZylMarkers : public ::testing::Test {
protected:
    // The library is set up before the records are fetched. heard lives outside the fixture, so
    // notices from an earlier test would otherwise be counted in this one.
    void SetUp() override
    {
        zyllib_init();
        heard.clear();
        rows = zyl::markersRowsRecord();
        list = zyl::markersListRecord();
    }
    // Gives back the reference that make took. It also runs when an ASSERT ends a test early, so
    // the objects are released then too.
    void TearDown() override
    {
        for (qor_object* o : made)
            qor_object_release(o);
    }

    // Creates the object through its script class and retains it, so it outlasts whatever the test
    // does to other holders. A null result fails the test with the class's own message; where a
    // refusal is expected, create is called directly instead.
    qor_object* make(const char* className, std::vector<t_atom> atoms)
    {
        std::string error;
        auto* object = reinterpret_cast<qor_object*>(
            zyl_script_find_class(className)->create(long(atoms.size()), atoms.data(), error));
        EXPECT_NE(object, nullptr) << error;
        qor_object_retain(object);
        made.push_back(object);
        return object;
    }

    // The first atom names the element type and the rest are times in any order: {3, 1} gives the
    // rows 1 and 3. An empty list gives a sequence that can hold markers and has none yet.
    qor_object* sequenceOf(std::initializer_list<double> times)
    {
        std::vector<t_atom> atoms(1);
        atom_setsym(&atoms[0], gensym("marker"));
        for (double t : times) {
            t_atom a;
            atom_setfloat(&a, t);
            atoms.push_back(a);
        }
        return make("sequence", atoms);
    }

    // Columns 0 to 4 are duration, offset, cue, cue2 and label. After the time come a duration of
    // 0.5, an offset of 0 and both cues at -1. A caller that does not want the row gets a local
    // variable in place of a null index pointer.
    void* add(qor_object* o, double time, int* index = nullptr, const char* label = "")
    {
        int ignored = 0;
        return rows->addMarker(o, nullptr, label, index ? index : &ignored, 0, 1, 2, 3, 4, time, 0.5, 0.0, -1.0,
                               -1.0);
    }

    // Reads through the rows table even after changes made through list, so the two are checked
    // against each other.
    std::vector<double> times(qor_object* o)
    {
        std::vector<double> t;
        for (int i = 0; i < rows->getSize(o, nullptr); ++i)
            t.push_back(rows->getMarkerTime(o, nullptr, i));
        return t;
    }

    // The script class is found by the object's own class name, so the helper serves sequences and
    // tracks alike.
    std::vector<std::string> printed(qor_object* o)
    {
        return zyl_script_find_class(o->cls->name->s_name)->print(reinterpret_cast<t_object*>(o));
    }

    // Returns whether the operation was accepted and leaves its message in error, so the caller
    // can expect either outcome.
    bool edit(qor_object* o, const char* op, std::vector<t_atom> atoms, std::string& error)
    {
        return zyl_script_find_class(o->cls->name->s_name)
            ->edit(reinterpret_cast<t_object*>(o), op, long(atoms.size()), atoms.data(), error);
    }

    // Where a call takes both an event and a row number, the tests give rows a null event and list
    // a row of -1.
    qor_gui_interface_markers* rows = nullptr;
    qor_gui_interface_markers* list = nullptr;
    // One reference for each entry, given back in TearDown, so a test must not release that
    // reference itself.
    std::vector<qor_object*> made;
};

// A whole number becomes an integer atom and other values a float atom: 1.0 goes in as the integer
// 1, 0.5 as a float. The script operations therefore meet both kinds. A whole v has to fit
// t_atom_long.
t_atom num(double v)
{
    t_atom a;
    if (v == std::trunc(v))
        atom_setlong(&a, t_atom_long(v));
    else
        atom_setfloat(&a, v);
    return a;
}

// The text becomes one symbol, blanks included, so a label of two words reaches the script as a
// single argument.
t_atom sym(const char* s)
{
    t_atom a;
    atom_setsym(&a, gensym(s));
    return a;
}

TEST_F(ZylMarkers, SequencesOfMarkersOfferRowsAndTracksTheList)
{
    EXPECT_EQ(qor_class_gui_interface_get(sequence_class, gensym("markers")), rows);
    EXPECT_EQ(qor_class_gui_interface_get(track_class, gensym("markers")), list);
    EXPECT_EQ(rows->isVector(), 1);
    EXPECT_EQ(list->isVector(), 0);
    EXPECT_STREQ(rows->header.name, "markers");
}

TEST_F(ZylMarkers, ObjectsListTheScoreAndMarkersOnlyWhenTheirDataFillsThem)
{
    // What a toolbar offers: notes need scoob elements; markers, as lines or as a table, a sequence of
    // them, or any track; frames of bins and event lists of traces fmat elements. The interface a box
    // opens the object with comes first.
    const struct {
        const char* cls;
        const char* element;
        std::vector<std::string> listed;
    } cases[] = {
        {"sequence", "marker", {"markers", "matrix"}},
        {"sequence", "scoob", {"score"}},
        {"sequence", "fmat", {"sonogram", "traces"}},
        {"track", "scoob", {"score", "markers", "matrix"}},
        {"track", "marker", {"matrix", "markers"}},
        {"track", "fmat", {"sonogram", "markers", "matrix", "traces"}},
    };
    for (const auto& c : cases) {
        qor_object* o = make(c.cls, {sym(c.element)});
        // count starts at -1, so if the call left it alone, max(count, 0) gives an empty range and
        // a failed comparison, where a negative count would give a range that runs backwards.
        const char* names[QOR_GUI_INTERFACE_MAX] = {};
        int count = -1;
        rows->header.listInterfaces(o, nullptr, &count, names, nullptr);
        EXPECT_EQ(std::vector<std::string>(names, names + std::max(count, 0)), c.listed) << c.cls << " of " << c.element;
    }
    // The class still answers every name, whatever its objects hold.
    EXPECT_EQ(qor_class_gui_interface_list(sequence_class, 8, nullptr, nullptr), 5);
}

TEST_F(ZylMarkers, AddKeepsTimeOrderAndWritesTheRow)
{
    qor_object* o = sequenceOf({3.0, 1.0});
    int index = -5;
    // The sequence stands at 1 and 3, so 2 becomes row 1.
    add(o, 2.0, &index);
    EXPECT_EQ(index, 1);
    add(o, 3.0, &index); // after the markers of equal time
    EXPECT_EQ(index, 3);
    EXPECT_EQ(times(o), (std::vector<double>{1.0, 2.0, 3.0, 3.0}));

    // NaN has no place in a time order, so nothing is added: null, row -1 and still four markers.
    EXPECT_EQ(add(o, std::nan(""), &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(rows->getSize(o, nullptr), 4);
}

TEST_F(ZylMarkers, ColumnsAreFoundByNameAndUnknownOnesLeaveOutputsAlone)
{
    qor_object* o = sequenceOf({});
    // No column has the number 9, so each output is shown to be written, the one for the unknown
    // name with -1.
    int d = 9, off = 9, c = 9, c2 = 9, l = 9;
    rows->findColumns(o, nullptr, "duration", "offset", "cue", "nothing", "label", &d, &off, &c, &c2, &l);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(off, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(c2, -1);
    EXPECT_EQ(l, 4);
    EXPECT_EQ(rows->getColumnCount(o, nullptr), 5);

    int index = 0;
    rows->addMarker(o, nullptr, "a", &index, 0, 1, 2, 3, 4, 1.0, 2.0, -0.5, 7.0, 8.0);
    Values v;
    // cue is asked for from column 3 and cue2 from column 2, so the stored 7 and 8 come back the
    // other way round. A column of -1 stands for none.
    EXPECT_NE(rows->getMarker(o, nullptr, 0, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label, 0, -1, 3, 2,
                              -1),
              nullptr);
    EXPECT_EQ(v.time, 1.0);
    EXPECT_EQ(v.duration, 2.0);
    EXPECT_EQ(v.offset, -9); // no column: left as it was
    EXPECT_EQ(v.cue, 8.0);   // cue read from the cue2 column
    EXPECT_EQ(v.cue2, 7.0);
    EXPECT_EQ(v.label, nullptr);

    // Writing through a column given by number.
    rows->setMarkerCue(o, nullptr, nullptr, 0, 0, 4.0); // the cue word writing the duration column
    EXPECT_EQ(rows->getLength(o, nullptr, 0, 1), 5.0);
    rows->setMarkerDuration(o, nullptr, nullptr, 0, 4, 9.0); // the label column holds no number
    EXPECT_EQ(rows->getLength(o, nullptr, 0, 1), 5.0);
}

// A marker ends at its time plus the larger of duration and offset: 1 + max(0.5, 3) = 4, where
// adding both would give 4.5. An infinite duration is dropped but that marker's time of 2 still
// counts, and a marker at minus infinity adds nothing.
TEST_F(ZylMarkers, LengthIsTheLastEndAndLeavesOutWhatIsNotFinite)
{
    qor_object* o = sequenceOf({});
    EXPECT_EQ(rows->getLength(o, nullptr, 0, 1), 0.0);
    int index = 0;
    rows->addMarker(o, nullptr, "", &index, 0, 1, 2, 3, 4, 1.0, 0.5, 3.0, -1, -1);
    rows->addMarker(o, nullptr, "", &index, 0, 1, 2, 3, 4, 2.0, INFINITY, 0.0, -1, -1);
    rows->addMarker(o, nullptr, "", &index, 0, 1, 2, 3, 4, -INFINITY, 100.0, 0.0, -1, -1);
    EXPECT_EQ(rows->getLength(o, nullptr, 0, 1), 4.0);
    // Without offsets the first marker ends at 1.5, so the second one's time of 2 is the latest.
    EXPECT_EQ(rows->getLength(o, nullptr, 0, -1), 2.0); // offsets not counted
}

TEST_F(ZylMarkers, MovesAnswerTheNewRowAndKeepEventsWhereTheyAre)
{
    qor_object* o = sequenceOf({1.0, 2.0, 3.0, 4.0});
    qor_object_add_listener(o, this, listen);
    // With null outputs getMarker just gives the event of row 1, which the moves below follow from
    // place to place.
    void* second = rows->getMarker(o, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 1, 2, 3, 4);

    EXPECT_EQ(rows->moveMarker(o, nullptr, nullptr, 1, 0, 1, 2, 3, 4, 2.5), 1); // still in order: stays
    EXPECT_EQ(rows->moveMarker(o, nullptr, nullptr, 1, 0, 1, 2, 3, 4, 3.5), 2);
    EXPECT_EQ(times(o), (std::vector<double>{1.0, 3.0, 3.5, 4.0}));
    // A move to 4 stops in front of the marker already there, so the row stays 2. An added marker
    // goes behind those of equal time instead.
    EXPECT_EQ(list->moveMarker(o, nullptr, second, -1, 0, 1, 2, 3, 4, 4.0), 2); // before the equal time
    EXPECT_EQ(list->moveMarker(o, nullptr, second, -1, 0, 1, 2, 3, 4, 0.0), 0);
    EXPECT_EQ(rows->getMarker(o, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 1, 2, 3, 4),
              second);
    // NaN leaves the time at 0 and answers the present row. Five moves give five notices, so the
    // last "other" belongs to this call.
    EXPECT_EQ(list->moveMarker(o, nullptr, second, -1, 0, 1, 2, 3, 4, std::nan("")), 0);
    EXPECT_EQ(times(o), (std::vector<double>{0.0, 1.0, 3.0, 4.0}));
    // A marker that changes places is told as a move, one that keeps its place as values written.
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "move", "other", "move", "other"}));
    qor_object_remove_listener(o, this);
}

TEST_F(ZylMarkers, TheListWalksBothWaysAndRefusesEventsThatAreGone)
{
    qor_object* o = sequenceOf({1.0, 2.0, 3.0});
    Values v;
    // The markers were made from times alone, so these are the defaults: duration 0, cue -1 and a
    // label that is empty but not null.
    void* first = list->getFirstMarker(o, nullptr, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label);
    EXPECT_EQ(v.time, 1.0);
    EXPECT_EQ(v.duration, 0.0);
    EXPECT_EQ(v.cue, -1.0);
    ASSERT_NE(v.label, nullptr);
    EXPECT_STREQ(v.label, "");
    void* second = list->getNextMarker(o, nullptr, first, &v.time, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(v.time, 2.0);
    void* last = list->getLastMarker(o, nullptr, &v.time, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(v.time, 3.0);
    EXPECT_EQ(list->getNextMarker(o, nullptr, last, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(list->getPreviousMarker(o, nullptr, second, &v.time, nullptr, nullptr, nullptr, nullptr, nullptr), first);
    EXPECT_EQ(list->getPreviousMarker(o, nullptr, first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);

    // The handle is used again after its marker is gone, so the record has to recognise it as
    // stale instead of following it.
    list->removeMarker(o, nullptr, second, -1);
    // Walking off either end is an ordinary answer of null and does not count as a refusal.
    EXPECT_EQ(zyl::markersRefusedCalls(o), 0);
    v.time = -9;
    list->getMarkerTimes(o, nullptr, second, &v.time, nullptr, nullptr);
    EXPECT_EQ(v.time, -9); // untouched
    list->removeMarker(o, nullptr, second, -1);
    list->setMarkerDuration(o, nullptr, second, -1, 0, 1.0);
    EXPECT_EQ(list->getNextMarker(o, nullptr, second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    rows->removeMarker(o, nullptr, nullptr, 2);
    rows->removeMarker(o, nullptr, nullptr, -1);
    // Four refusals come from the removed event, for its times, removal, duration and next marker.
    // Two come from rows 2 and -1 in a list of two.
    EXPECT_EQ(zyl::markersRefusedCalls(o), 6);
    EXPECT_EQ(times(o), (std::vector<double>{1.0, 3.0}));

    qor_object* other = sequenceOf({5.0});
    // first is still alive in o, so being a live event is not enough: it has to belong to the
    // object it is used with.
    list->removeMarker(other, nullptr, first, -1); // an event of another object
    EXPECT_EQ(rows->getSize(other, nullptr), 1);
}

TEST_F(ZylMarkers, ATrackShowsTheMarkersItHoldsUnderItsOwnLock)
{
    qor_object* track = make("track", {});
    int index = 0;
    list->addMarker(track, nullptr, "cue", &index, 0, 1, 2, 3, 4, 2.0, 0.0, 0.0, -1, -1);
    EXPECT_EQ(list->getSize(track, nullptr), 1);
    // The marker added through the track sits in its held object, so both report a size of 1.
    EXPECT_EQ(list->getSize(track->held_object, nullptr), 1);

    list->header.lock(track, nullptr, 1);
    EXPECT_EQ(qor_object_last_lock_flag(track), 1);
    // The second lock needs its own unlock, given before the track's, to keep the calls paired.
    EXPECT_TRUE(qor_object_trylock(track->held_object)); // one family: the holder may take it again
    qor_object_unlock(track->held_object);
    list->header.unlock(track, nullptr);

    qor_object* numbers = make("sequence", {sym("number")});
    // The table is found by class, so a sequence of numbers has it too, but it shows no markers
    // and takes none.
    EXPECT_EQ(rows->getSize(numbers, nullptr), 0);
    EXPECT_EQ(rows->addMarker(numbers, nullptr, "", &index, 0, 1, 2, 3, 4, 1.0, 0, 0, -1, -1), nullptr);
    // The inspector's table of the markers.
    EXPECT_EQ(rows->getInspectorInterface(track, nullptr), qor_class_gui_interface_get(track_class, gensym("matrix")));
}

TEST_F(ZylMarkers, ListenersHearEachChangeOnceTheBracketCloses)
{
    qor_object* o = sequenceOf({1.0});
    qor_object_add_listener(o, this, listen);

    // 5 goes behind the marker at 1 and is told as append. 0 goes in front and is told as add.
    add(o, 5.0);
    add(o, 0.0);
    rows->setMarkerLabel(o, nullptr, nullptr, 0, "x", 4);
    rows->removeMarker(o, nullptr, nullptr, 0);
    rows->removeMarker(o, nullptr, nullptr, 7); // nothing happened: nothing told
    EXPECT_EQ(heard, (std::vector<std::string>{"append", "add", "other", "remove"}));

    heard.clear();
    // Brackets nest: the inner unlock tells nothing, though a change is waiting. The two removals,
    // which take the markers at 1 and 5, come out as one notice at the outer unlock.
    rows->header.lock(o, nullptr, 0);
    rows->header.lock(o, nullptr, 0);
    rows->removeMarker(o, nullptr, nullptr, 0);
    rows->header.unlock(o, nullptr);
    rows->removeMarker(o, nullptr, nullptr, 0);
    EXPECT_TRUE(heard.empty());
    rows->header.unlock(o, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"remove"}));
    qor_object_remove_listener(o, this);
}

TEST_F(ZylMarkers, ScriptOperationsEditAndPrintTheMarkers)
{
    qor_object* o = sequenceOf({2.0});
    std::string error;
    EXPECT_TRUE(edit(o, "addmarker", {num(1.0), num(0.5), num(-0.25), num(3.0), num(-1.0), sym("two words")}, error))
        << error;
    // Row 1 is the marker at 2. Its new time of 0.5 puts it in row 0, and the label given after
    // the time still lands on it, not on the marker that is then in row 1.
    EXPECT_TRUE(edit(o, "setmarker", {num(1), sym("time"), num(0.5), sym("label"), sym("b")}, error)) << error;
    EXPECT_EQ(printed(o), (std::vector<std::string>{"sequence element marker", "markers 2",
                                                    "marker 0 0.5 0. 0. -1. -1. \"b\"",
                                                    "marker 1 1. 0.5 -0.25 3. -1. \"two words\""}));
    EXPECT_TRUE(edit(o, "removemarker", {num(0)}, error));
    EXPECT_EQ(times(o), (std::vector<double>{1.0}));
    EXPECT_TRUE(edit(o, "clearmarkers", {}, error));
    EXPECT_EQ(rows->getSize(o, nullptr), 0);

    qor_object* track = make("track", {});
    // A time alone is enough; the other fields take the defaults seen in the printed line.
    EXPECT_TRUE(edit(track, "addmarker", {num(4.0)}, error));
    EXPECT_EQ(printed(track), (std::vector<std::string>{"track", "markers 1", "marker 0 4. 0. 0. -1. -1. \"\""}));
}

// The arguments are checked as a whole before anything is written. In the case with time 5 and a
// number for the label, the time is valid by itself, yet the marker is still at 1 afterwards.
TEST_F(ZylMarkers, WrongScriptArgumentsChangeNothing)
{
    qor_object* o = sequenceOf({1.0});
    struct Case {
        const char* op;
        std::vector<t_atom> atoms;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"addmarker", {}, "addmarker takes a time, then a duration, an offset, a cue, a cue2 and a label"},
        {"addmarker", {sym("x")}, "addmarker takes a time, then a duration, an offset, a cue, a cue2 and a label"},
        {"addmarker", {num(1), num(2), num(3), num(4), num(5), num(6)},
         "addmarker takes a time, then a duration, an offset, a cue, a cue2 and a label"},
        {"setmarker", {num(3), sym("time"), num(1)}, "setmarker: no marker 3"},
        {"setmarker", {num(0), sym("colour"), num(1)}, "setmarker takes an index, then fields and values"},
        {"setmarker", {num(0), sym("time"), num(5), sym("label"), num(1)},
         "setmarker takes an index, then fields and values"},
        {"setmarker", {num(0), sym("time")}, "setmarker takes an index, then fields and values"},
        {"removemarker", {num(-1)}, "removemarker: no marker -1"},
        {"clearmarkers", {num(1)}, "clearmarkers takes no arguments"},
    };
    for (auto c : cases) {
        std::string error;
        EXPECT_FALSE(edit(o, c.op, c.atoms, error)) << c.op;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(times(o), (std::vector<double>{1.0}));

    std::string error;
    qor_object* numbers = make("sequence", {sym("number")});
    EXPECT_FALSE(edit(numbers, "addmarker", {num(1)}, error));
    EXPECT_EQ(error, "sequence holds no markers");
    EXPECT_TRUE(edit(numbers, "config", {sym("shape solid")}, error)); // the class's own operations remain

    std::vector<t_atom> atoms = {sym("marker"), sym("x")};
    // create is called directly, because make would fail the test on the null that is expected
    // here.
    EXPECT_EQ(zyl_script_find_class("sequence")->create(2, atoms.data(), error), nullptr);
    EXPECT_EQ(error, "sequence marker takes marker times");
}

}  // namespace
