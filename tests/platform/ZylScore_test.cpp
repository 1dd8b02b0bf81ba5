// The notes of tracks and sequences of scoob elements: the two "score" records (by index on a
// sequence, by event on a track), their checks, the telling of changes, and the script forms.
#include "editors/events/ScoreGuiInterface.h"
#include "qor_ext.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A note as the score record hands it back, so that a whole score can be compared with a written
// list in one expectation. The comparison is exact, with no tolerance, so a note whose field is
// nan equals nothing, not even itself.
struct Note {
    double onset, pitch, duration;
    bool operator==(const Note& o) const { return onset == o.onset && pitch == o.pitch && duration == o.duration; }
};

// Makes float atoms of all values, whole ones too: 60 becomes 60.0 and not an integer atom, unlike
// in words() further down.
std::vector<t_atom> numbers(const std::vector<double>& values)
{
    std::vector<t_atom> out(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&out[i], values[i]);
    return out;
}

// Keeps the objects a test makes and gives them back after it. SetUp runs before each test of the
// fixture, so zyllib_init is called many times in one process and must bear being repeated.
struct ZylScoreTest : ::testing::Test {
    void SetUp() override { zyllib_init(); }

    // Destroys what is in made, so a test must not destroy an object from make() itself, and must
    // take its listeners off before it ends.
    void TearDown() override
    {
        for (qor_object* o : made)
            qor_object_destroy(o);
    }

    // A track or sequence of scoob elements with the notes given as onset, pitch, duration triples.
    qor_object* make(qor_class* cls, const std::vector<double>& triples = {})
    {
        // The element class name has to be the first atom; the note numbers follow it in groups of
        // three.
        std::vector<t_atom> atoms(1);
        atom_setsym(&atoms[0], gensym("scoob"));
        for (const t_atom& a : numbers(triples))
            atoms.push_back(a);
        std::string error;
        qor_object* o = qor_object_create_checked(cls, long(atoms.size()), atoms.data(), error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the object.
        EXPECT_NE(o, nullptr) << error;
        made.push_back(o);
        return o;
    }

    static _vopaGuiInterfaceScore* record(qor_class* cls)
    {
        // The lookup gives an untyped pointer, and the cast keeps a null one null, so a missing
        // record can still be tested for.
        return static_cast<_vopaGuiInterfaceScore*>(qor_class_gui_interface_get(cls, gensym("score")));
    }

    // Reads the score by index from 0 up to getSize. The tests use it for tracks as well, although
    // their record names notes by event.
    static std::vector<Note> notes(qor_object* o)
    {
        auto* r = record(o->cls);
        std::vector<Note> out;
        const int n = r->getSize(o, nullptr);
        for (int i = 0; i < n; ++i) {
            // No test expects -1 in a note, so a field that getNote left unwritten shows up in the
            // comparison.
            Note note{-1, -1, -1};
            r->getNote(o, nullptr, i, &note.onset, &note.pitch, &note.duration);
            out.push_back(note);
        }
        return out;
    }

    std::vector<qor_object*> made;
};

// Shared by hear() and the test that listens, so it must be cleared before each step whose changes
// are compared.
std::vector<std::string> heardChanges;

// A change is expected to come as one symbol. Any other number of arguments is kept as "?", which
// makes the comparison fail instead of passing unnoticed.
void hear(qor_object*, void*, t_symbol*, long argc, t_atom* argv)
{
    heardChanges.push_back(argc == 1 ? atom_getsym(argv)->s_name : "?");
}

TEST_F(ZylScoreTest, SequencesNameNotesByIndexTracksByEvent)
{
    auto* sequenceRecord = record(sequence_class);
    auto* trackRecord = record(track_class);
    // The lookups are asserted first, because the lines below read through both pointers.
    ASSERT_NE(sequenceRecord, nullptr);
    ASSERT_NE(trackRecord, nullptr);
    EXPECT_STREQ(sequenceRecord->header.name, "score");
    EXPECT_STREQ(trackRecord->header.name, "score");
    EXPECT_NE(sequenceRecord->isVector(), 0);
    EXPECT_EQ(trackRecord->isVector(), 0);
}

TEST_F(ZylScoreTest, NotesStayInOnsetOrderAndEqualOnsetsKeepTheirArrival)
{
    // The onsets arrive as 200, 0, 200. Sorting puts 0 first and leaves pitch 60 before 67, since
    // both start at 200 and 60 came first.
    qor_object* s = make(sequence_class, {200, 60, 10, 0, 64, 50, 200, 67, 5});
    EXPECT_EQ(notes(s), (std::vector<Note>{{0, 64, 50}, {200, 60, 10}, {200, 67, 5}}));

    auto* r = record(sequence_class);
    int index = -1;
    // The new note also starts at 200, so it goes behind the two already there and gets index 3.
    // The length is where the last sounding note ends: 200 + 100 = 300.
    void* event = r->addNote(s, nullptr, &index, 72, 200.0, 72.0, 100.0);
    EXPECT_NE(event, nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_DOUBLE_EQ(r->getLength(s, nullptr), 300.0);

    // The note at 0 with duration 50 now starts at 250 and ends at 300, level with the one added
    // above, so the length does not change while the order does.
    r->setOnset(s, nullptr, nullptr, 0, 250.0);  // moves to the end
    EXPECT_EQ(notes(s).back(), (Note{250, 64, 50}));
    EXPECT_DOUBLE_EQ(r->getLength(s, nullptr), 300.0);
}

TEST_F(ZylScoreTest, AnEventKeepsItsAddressAcrossMovesUntilRemoved)
{
    qor_object* t = make(track_class, {0, 60, 10, 100, 62, 10, 200, 64, 10});
    auto* r = record(track_class);
    double onset, pitch, duration;
    void* first = r->getFirstEvent(t, nullptr, &onset, &pitch, &duration);
    ASSERT_NE(first, nullptr);

    // On a track the event pointer names the note and the index is passed as -1. The move from 0
    // to 150 passes the note at 100, and the same pointer must still serve for the next two calls.
    r->setOnset(t, nullptr, first, -1, 150.0);
    r->setPitch(t, nullptr, first, -1, 70.0);
    r->setDuration(t, nullptr, first, -1, 33.0);
    r->getEvent(t, nullptr, first, &onset, &pitch, &duration);
    EXPECT_EQ((Note{onset, pitch, duration}), (Note{150, 70, 33}));

    // Now second in the walk: 100, 150, 200.
    void* e = r->getFirstEvent(t, nullptr, &onset, &pitch, &duration);
    // The walk follows onsets, not the order in which the notes were made: first was made first
    // but now comes after the note at 100.
    EXPECT_EQ(r->getNextEvent(t, nullptr, e, &onset, &pitch, &duration), first);
    EXPECT_EQ(r->getPreviousEvent(t, nullptr, first, &onset, &pitch, &duration), e);
    EXPECT_DOUBLE_EQ(onset, 100.0);

    r->removeNote(t, nullptr, first, -1);
    EXPECT_EQ(r->getSize(t, nullptr), 2);
    // A removed event names no note: it reads nothing, walks nowhere and changes nothing.
    onset = pitch = duration = -7;
    // The outputs hold -7 beforehand, so the check proves that the call wrote none of them.
    r->getEvent(t, nullptr, first, &onset, &pitch, &duration);
    EXPECT_EQ((Note{onset, pitch, duration}), (Note{-7, -7, -7}));
    EXPECT_EQ(r->getNextEvent(t, nullptr, first, &onset, &pitch, &duration), nullptr);
    r->setPitch(t, nullptr, first, -1, 1.0);
    // Removing the same event a second time must not take another note: the two left are the ones
    // at 100 and 200.
    r->removeNote(t, nullptr, first, -1);
    EXPECT_EQ(notes(t), (std::vector<Note>{{100, 62, 10}, {200, 64, 10}}));
}

TEST_F(ZylScoreTest, IndexesWithNoNoteAndValuesThatAreNotNumbersChangeNothing)
{
    qor_object* s = make(sequence_class, {0, 60, 10});
    auto* r = record(sequence_class);
    // One index below the range, one just past the single note and one far outside.
    for (int index : {-1, 1, 1 << 30}) {
        r->setOnset(s, nullptr, nullptr, index, 5.0);
        r->setPitch(s, nullptr, nullptr, index, 5.0);
        r->setDuration(s, nullptr, nullptr, index, 5.0);
        r->removeNote(s, nullptr, nullptr, index);
        double onset = -7;
        // Outputs the caller does not want may be null.
        r->getNote(s, nullptr, index, &onset, nullptr, nullptr);
        EXPECT_EQ(onset, -7);
    }
    r->setOnset(s, nullptr, nullptr, 0, std::nan(""));
    r->setPitch(s, nullptr, nullptr, 0, std::nan(""));
    // Starts at 5, so that the -1 seen afterwards must have been written by the refused call.
    int index = 5;
    EXPECT_EQ(r->addNote(s, nullptr, &index, 60, std::nan(""), 60.0, 100.0), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(notes(s), (std::vector<Note>{{0, 60, 10}}));

    // The integer pitch stands in for a floating one that is not a number.
    r->addNote(s, nullptr, &index, 61, 5.0, std::nan(""), 100.0);
    EXPECT_EQ(notes(s).back(), (Note{5, 61, 100}));
}

TEST_F(ZylScoreTest, OtherTracksReadAsEmptyScoresAndTakeNoNote)
{
    // A track whose elements are markers still offers the score record, because the record belongs
    // to the track class and not to the element class.
    t_atom marker;
    atom_setsym(&marker, gensym("marker"));
    qor_object* t = qor_object_create(track_class, 1, &marker);
    made.push_back(t);
    auto* r = record(track_class);
    int index = 0;
    EXPECT_EQ(r->addNote(t, nullptr, &index, 60, 0.0, 60.0, 100.0), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(r->getSize(t, nullptr), 0);
    EXPECT_EQ(r->getLength(t, nullptr), 0.0);
    double onset;
    EXPECT_EQ(r->getFirstEvent(t, nullptr, &onset, &onset, &onset), nullptr);
}

TEST_F(ZylScoreTest, ChangesInsideARecordBracketAreToldOnceWhenItCloses)
{
    qor_object* s = make(sequence_class, {0, 60, 10});
    auto* r = record(sequence_class);
    int client = 0;
    // The address of client identifies this listener; the same address is needed to take it off
    // again.
    qor_object_add_listener(s, &client, hear);
    heardChanges.clear();

    r->setPitch(s, nullptr, nullptr, 0, 62.0);  // outside a bracket: told at once
    EXPECT_EQ(heardChanges, (std::vector<std::string>{"other"}));

    heardChanges.clear();
    // Brackets nest. The first unlock only closes the inner one and stays silent; the second
    // closes the outer one and tells the change. The note at 500 lands behind the one at 0, hence
    // "append".
    r->header.lock(s, nullptr, 0);
    r->header.lock(s, nullptr, 0);
    int index;
    r->addNote(s, nullptr, &index, 60, 500.0, 60.0, 100.0);
    r->header.unlock(s, nullptr);
    EXPECT_TRUE(heardChanges.empty());
    r->header.unlock(s, nullptr);
    EXPECT_EQ(heardChanges, (std::vector<std::string>{"append"}));

    heardChanges.clear();
    r->header.lock(s, nullptr, 0);
    // The first call alone would be told as "other" and the second as "remove"; only the second is
    // heard.
    r->setDuration(s, nullptr, nullptr, 0, 5.0);
    r->removeNote(s, nullptr, nullptr, 1);
    r->header.unlock(s, nullptr);
    // Two kinds are told as the one that leaves fewer notes in place.
    EXPECT_EQ(heardChanges, (std::vector<std::string>{"remove"}));
    qor_object_remove_listener(s, &client);
}

// --- Script -------------------------------------------------------------------------------------

std::vector<t_atom> words(const std::vector<std::string>& texts)
{
    std::vector<t_atom> out;
    for (const std::string& w : texts) {
        t_atom a;
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (!w.empty() && !*end) {
            if (w.find('.') == std::string::npos)
                atom_setlong(&a, long(v));
            else
                atom_setfloat(&a, v);
        } else {
            atom_setsym(&a, gensym(w.c_str()));
        }
        out.push_back(a);
    }
    return out;
}

TEST(ZylScoreScriptTest, NewEditAndPrint)
{
    const ZylScriptOps* ops = zyl_script_find_class("sequence");
    ASSERT_NE(ops, nullptr);
    std::string error;
    auto args = words({"scoob", "100", "64", "50", "0", "60", "100.5"});
    t_object* s = ops->create(long(args.size()), args.data(), error);
    ASSERT_NE(s, nullptr) << error;
    // The notes were given with 100 before 0 and print in onset order. Whole numbers print with a
    // trailing point.
    EXPECT_EQ(ops->print(s), (std::vector<std::string>{"sequence element scoob", "note 0 0. 60. 100.5",
                                                       "note 1 100. 64. 50."}));

    // The first word of op is the operation and the rest are its arguments. An empty error means
    // that the edit must succeed.
    struct Edit {
        std::vector<std::string> op;
        std::string error;
    };
    // The edits run in order on one object, so the indexes refer to what the earlier ones left.
    // Naming note 0 twice in one remove is refused as a whole: both notes are still there in the
    // print that follows.
    const std::vector<Edit> edits = {
        {{"add", "50", "62", "10"}, ""},
        {{"set", "0", "300", "61", "20"}, ""},
        {{"remove", "1"}, ""},
        {{"add"}, "add takes onset, pitch and duration triples"},
        {{"add", "1", "2"}, "add takes onset, pitch and duration triples"},
        {{"set", "9", "0", "60", "10"}, "set: no note 9"},
        {{"set", "0", "x", "60", "10"}, "set takes index, onset, pitch and duration quadruples"},
        {{"remove", "-1"}, "remove: no note -1"},
        {{"remove", "0", "0"}, "remove: no note 0"},
        {{"frobnicate"}, "sequence has no operation frobnicate"},
    };
    for (const Edit& e : edits) {
        auto a = words(std::vector<std::string>(e.op.begin() + 1, e.op.end()));
        std::string editError;
        EXPECT_EQ(ops->edit(s, e.op[0].c_str(), long(a.size()), a.data(), editError), e.error.empty()) << e.op[0];
        EXPECT_EQ(editError, e.error);
    }
    // add 50 gave 0, 50, 100; set moved note 0 to 300 (50, 100, 300); remove 1 took the one at 100.
    EXPECT_EQ(ops->print(s), (std::vector<std::string>{"sequence element scoob", "note 0 50. 62. 10.",
                                                       "note 1 300. 61. 20."}));
    auto none = words({});
    // Replacing with no atoms empties the sequence, leaving only its class line in the print.
    EXPECT_TRUE(ops->edit(s, "replace", 0, none.data(), error));
    EXPECT_EQ(ops->print(s).size(), 1u);
    EXPECT_TRUE(ops->edit(s, "changed", 0, none.data(), error));  // what every class has still works
    qor_object_destroy(reinterpret_cast<qor_object*>(s));

    // Two numbers after the element name do not make a triple, so nothing is created.
    auto bad = words({"scoob", "1", "2"});
    EXPECT_EQ(ops->create(long(bad.size()), bad.data(), error), nullptr);
    EXPECT_EQ(error, "sequence of scoob takes onset, pitch and duration triples");
    auto numbers = words({"number", "1"});  // elements that hold no data take no atoms
    EXPECT_EQ(ops->create(long(numbers.size()), numbers.data(), error), nullptr);
    EXPECT_EQ(error, "sequence takes one element class name");
}

}  // namespace
