// The fmat read as frames of traces: the layout its column names give, the script class "traces" that
// makes and prints such objects, and the "traces" record's words: columns by name, the frames' data
// and times, segments joined by position or by id through the object's id buffers, writes of the
// trace a segment found, ranges and length.
#include "kit/HeardChanges.h"
#include "ScriptAtoms.h"
#include "editors/frames/TracesGuiInterface.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The library is initialised on every call, before the class is looked up, so a test that runs
// alone or first finds the class as well as one that runs after others.
const ZylScriptOps& tracesOps()
{
    zyllib_init();
    return *zyl_script_find_class("traces");
}

// This is the record registered for fmat_class. The tests of event lists look the same name up on
// track_class instead, since there the frames are stored as a track and not as one matrix.
_vopa_guiInterfaceTraces& tracesWords()
{
    zyllib_init();
    return *static_cast<_vopa_guiInterfaceTraces*>(qor_class_gui_interface_get(fmat_class, gensym("traces")));
}

// The object lives exactly as long as this holder: the constructor takes one reference and the
// destructor gives it back. When the words are refused, object stays null and error holds the
// reason, so tests check object before they use it.
struct MadeTraces {
    explicit MadeTraces(const std::vector<const char*>& words)
    {
        std::vector<t_atom> a = typedAtoms(words);
        object = reinterpret_cast<qor_object*>(tracesOps().create(long(a.size()), a.data(), error));
        if (object)
            qor_object_retain(object);
    }
    ~MadeTraces()
    {
        // A refused creation leaves nothing to release, which is what the test of wrong words
        // relies on.
        if (object)
            qor_object_release(object);
    }

    std::vector<std::string> print() const { return tracesOps().print(reinterpret_cast<t_object*>(object)); }

    // The indexes start at -9 because -1 is a real answer, the one for a column that is not there.
    // A -9 that survives means the word wrote nothing.
    struct Columns {
        int value = -9, color = -9, thickness = -9, id = -9;
        void* first = nullptr;
        void* second = nullptr;
    };
    // The id column has no name to pass: its index comes back beside the three that are asked for
    // by name. The two pointers are the id buffers that segment() hands on when traces are joined
    // by id.
    Columns columns(const char* value = "value", const char* color = "color", const char* thickness = "thickness")
    {
        Columns c;
        w.getColumnIndexes(object, nullptr, value, color, thickness, &c.value, &c.color, &c.thickness, &c.id, &c.first,
                           &c.second);
        return c;
    }

    // The -7 in each number shows an output that getSegment left alone, since no data in these
    // tests holds it.
    struct Segment {
        int exists = 0;
        double t0 = -7, t1 = -7, v0 = -7, v1 = -7, c0 = -7, c1 = -7, w0 = -7, w1 = -7;
    };
    // The id column is passed apart from the other columns so that one Columns can be read both
    // ways: -1 joins a trace to the one at the same place in the next frame, and c.id joins it to
    // the one with the same id.
    Segment segment(int frame, int trace, const Columns& c, int idColumn, void* b1, void* b2)
    {
        Segment s;
        s.exists = w.getSegment(object, nullptr, frame, trace, idColumn, c.value, c.color, c.thickness, &s.t0, &s.t1,
                                &s.v0, &s.v1, &s.c0, &s.c1, &s.w0, &s.w1, b1, b2);
        return s;
    }

    // This initialiser runs before the constructor's body. It is always the fmat record, so a test
    // whose object is a track must fetch its own record and not use this one.
    _vopa_guiInterfaceTraces& w = tracesWords();
    qor_object* object = nullptr;
    std::string error;
};

}  // namespace

TEST(ZylTracesTest, UniformFramesAreAnFmatOfTraceColumnGroupsPrintedAFrameALine)
{
    // Without a columns word a trace has value, color and thickness, so a frame of two traces
    // takes 2 * 3 = 6 values and the twelve given here make two frames. The nan is a legal value
    // and is printed as such.
    MadeTraces t({"2", "values", "1", "0.5", "0.2", "2", "0.25", "0", "1.5", "1", "0.4", "2.5", "nan", "0"});
    ASSERT_NE(t.object, nullptr) << t.error;
    EXPECT_EQ(t.object->cls, fmat_class);
    EXPECT_EQ(t.print(), (std::vector<std::string>{"traces frames 2 traces 2 columns value color thickness",
                                                   "frame 0 1. 0.5 0.2 2. 0.25 0.",
                                                   "frame 1 1.5 1. 0.4 2.5 nan 0."}));
    EXPECT_EQ(t.w.isMatrix(t.object, nullptr), 1);
    EXPECT_EQ(t.w.isTimeTagged(t.object, nullptr), 0);
    EXPECT_EQ(t.w.getTraceCount(t.object, nullptr), 2);
    EXPECT_EQ(t.w.getFrameCount(t.object, nullptr), 2);
    EXPECT_EQ(t.w.getColumnCount(t.object, nullptr), 3);
}

TEST(ZylTracesTest, TheColumnNamesGiveTheLayout)
{
    struct Case {
        std::vector<const char*> words;
        int traces, columns, timed;
    };
    // The column count is that of one trace, without the times: the second case has two time
    // columns in its matrix as well, yet counts 4. In the third, 0.5 is the duration of a frame
    // and the columns are the usual three.
    const Case cases[] = {
        {{"3", "columns", "value", "id"}, 3, 2, 0},
        {{"2", "timed", "columns", "value", "color", "thickness", "id"}, 2, 4, 1},
        {{"1", "timed", "0.5"}, 1, 3, 1},
    };
    for (const auto& c : cases) {
        MadeTraces t(c.words);
        ASSERT_NE(t.object, nullptr) << t.error;
        EXPECT_EQ(t.w.getTraceCount(t.object, nullptr), c.traces) << c.words[0];
        EXPECT_EQ(t.w.getColumnCount(t.object, nullptr), c.columns);
        EXPECT_EQ(t.w.isTimeTagged(t.object, nullptr), c.timed);
    }

    // A plain matrix is one trace of all its columns, named by their numbers.
    std::string error;
    std::vector<t_atom> a = typedAtoms({"4"});
    auto* plain = reinterpret_cast<qor_object*>(zyl_script_find_class("fmat")->create(1, a.data(), error));
    qor_object_retain(plain);
    auto& w = tracesWords();
    EXPECT_EQ(w.getTraceCount(plain, nullptr), 1);
    EXPECT_EQ(w.getColumnCount(plain, nullptr), 4);
    int value = -9, color = -9, thickness = -9, id = -9;
    void *b1 = nullptr, *b2 = nullptr;
    // The columns of a plain matrix answer to numbers, so "2" is found at index 2 while "value" is
    // not found. A null name and the missing id column give -1 too.
    w.getColumnIndexes(plain, nullptr, "value", "2", nullptr, &value, &color, &thickness, &id, &b1, &b2);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(color, 2);
    EXPECT_EQ(thickness, -1);
    EXPECT_EQ(id, -1);
    qor_object_release(plain);
}

TEST(ZylTracesTest, ColumnIndexesAreFoundByNameAndTheIdBuffersAreTheObjectsOwnPair)
{
    // An index counts inside one trace's group and follows the order of the names given: thickness
    // 0, value 1, id 2. It is the same for both traces, whatever matrix column each of them starts
    // at.
    MadeTraces t({"2", "columns", "thickness", "value", "id", "frames", "3"});
    ASSERT_NE(t.object, nullptr) << t.error;
    const auto c = t.columns("value", "nosuch", "thickness");
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(c.color, -1);
    EXPECT_EQ(c.thickness, 0);
    EXPECT_EQ(c.id, 2);
    ASSERT_NE(c.first, nullptr);
    ASSERT_NE(c.second, nullptr);
    EXPECT_NE(c.first, c.second);
    // Other names are asked for here, yet the same two buffers come back: they depend on the
    // object and not on the columns chosen.
    const auto again = t.columns();
    EXPECT_EQ(again.first, c.first);
    EXPECT_EQ(again.second, c.second);

    MadeTraces other({"1", "frames", "1"});
    EXPECT_NE(other.columns().first, c.first);
}

TEST(ZylTracesTest, GetDataGivesTheStridesThePastTheTimesAddressAndTheRing)
{
    // A timed row is start, end and then the traces, here 2 + 2 * 2 = 6 numbers, so the 18 values
    // are three rows. The ring word makes row 1 the oldest, which orders the rows as 1, 2, 0.
    MadeTraces t({"2", "timed", "columns", "value", "id", "values", "0", "1", "5", "0", "6", "1", "1", "2", "7", "0",
                  "8", "1", "2", "3", "9", "0", "10", "1", "ring", "1"});
    ASSERT_NE(t.object, nullptr) << t.error;
    int rowStride = 0, traceStride = 0, onset = -1, size = -1, on = 0;
    float* values = nullptr;
    t.w.getData(t.object, nullptr, &rowStride, &traceStride, &values, &onset, &size, &on);
    t.w.releaseData(t.object, nullptr);
    EXPECT_EQ(rowStride, 6);
    EXPECT_EQ(traceStride, 2);
    EXPECT_EQ(onset, 1);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(on, 1);
    ASSERT_NE(values, nullptr);
    // Frame 0 is row 1 of the ring; its second trace's value.
    const int row0 = (onset + 0) % size;
    EXPECT_EQ(values[row0 * rowStride + 1 * traceStride + 0], 8.0f);
    double start = -1, end = -1;
    t.w.getFrameTime(t.object, nullptr, 0, &start, &end);
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 2.0);
    // The length is the latest end and not the end of the last frame: the last frame is row 0,
    // which ends at 1, while row 2 ends at 3.
    EXPECT_EQ(t.w.getLength(t.object, nullptr), 3.0);
}

TEST(ZylTracesTest, SegmentsJoinTracesByPositionOrById)
{
    // Frame 0: ids 0 1 at values 10 20; frame 1: ids 1 0 at values 21 11.
    MadeTraces t({"2", "timed", "columns", "value", "id", "values", "0", "1", "10", "0", "20", "1", "1", "3", "21", "1",
                  "11", "0"});
    ASSERT_NE(t.object, nullptr) << t.error;
    const auto c = t.columns();

    // By position, trace 0 goes from 10 to whatever stands first in frame 1, which is 21, although
    // that value belongs to id 1.
    auto byPosition = t.segment(0, 0, c, -1, c.first, c.second);
    EXPECT_EQ(byPosition.exists, 1);
    EXPECT_EQ(byPosition.v0, 10.0);
    EXPECT_EQ(byPosition.v1, 21.0);
    EXPECT_EQ(byPosition.t0, 0.0);
    EXPECT_EQ(byPosition.t1, 1.0);
    EXPECT_EQ(byPosition.c0, 0.0); // no colour column

    // By id, trace 0 has id 0, which stands second in frame 1, so it goes to 11. Trace 1 has id 1
    // and goes to 21.
    auto byId = t.segment(0, 0, c, c.id, c.first, c.second);
    EXPECT_EQ(byId.v1, 11.0);
    byId = t.segment(0, 1, c, c.id, c.first, c.second);
    EXPECT_EQ(byId.v1, 21.0);

    // Without buffers, with buffers of another object, or after the data changed: the same joins.
    MadeTraces other({"1", "frames", "1"});
    const auto foreign = other.columns();
    // The buffers are a help and not a condition: null ones, or ones that belong to another
    // object, must neither fail nor lend their ids to the join.
    EXPECT_EQ(t.segment(0, 0, c, c.id, nullptr, nullptr).v1, 11.0);
    EXPECT_EQ(t.segment(0, 0, c, c.id, foreign.first, foreign.second).v1, 11.0);
    // Frame 1's ids swapped (matrix columns 3 and 5 hold them): the buffer filled before is stale.
    for (const auto& words : {std::vector<const char*>{"3", "1", "0"}, {"5", "1", "1"}}) {
        std::string why;
        std::vector<t_atom> a = typedAtoms(words);
        ASSERT_TRUE(tracesOps().edit(reinterpret_cast<t_object*>(t.object), "set", long(a.size()), a.data(), why))
            << why;
    }
    EXPECT_EQ(t.segment(0, 0, c, c.id, c.first, c.second).v1, 21.0);

    // The last frame holds its values to its own end; indexes outside the data find nothing.
    const auto last = t.segment(1, 0, c, c.id, c.first, c.second);
    EXPECT_EQ(last.exists, 1);
    EXPECT_EQ(last.v1, last.v0);
    EXPECT_EQ(last.t1, 3.0);
    // Each triple is frame, trace and value column, with one of them out of range: a frame past
    // the last or below 0, a third trace of two, a third column of two, and a missing column.
    for (const auto& bad : {std::vector<int>{2, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, -1}}) {
        MadeTraces::Columns cc = c;
        cc.value = bad[2];
        EXPECT_EQ(t.segment(bad[0], bad[1], cc, -1, c.first, c.second).exists, 0);
    }
}

TEST(ZylTracesTest, SetFrameTraceWritesTheTraceTheSegmentFoundAndIsToldAfterTheLock)
{
    MadeTraces t({"2", "timed", "values", "0", "1", "1", "0.5", "0.1", "2", "0.6", "0.2"});
    ASSERT_NE(t.object, nullptr) << t.error;
    qor_object_add_listener(t.object, &heard, listen);
    // The list of heard changes is shared between tests, so it is emptied before the part that
    // counts.
    heard.clear();
    const auto c = t.columns();
    t.w.header.lock(t.object, nullptr, 0);
    // This call is needed for its effect and not its result: setFrameTrace has no trace argument
    // and writes to the trace of the last segment found, here trace 1 of frame 0.
    t.segment(0, 1, c, -1, c.first, c.second);
    t.w.setFrameTrace(t.object, nullptr, 0, c.value, c.color, c.thickness, 99.0, 3.0, 0.75, 0.5);
    // Another frame than the segment's writes nothing.
    t.w.setFrameTrace(t.object, nullptr, 1, c.value, -1, -1, 0.0, 7.0, 0.0, 0.0);
    EXPECT_TRUE(heard.empty());
    t.w.header.unlock(t.object, nullptr);
    // Listeners hear one change, and only once the lock is given back, so they never read a trace
    // that is half written. The print below also shows that the time 99 was ignored: the frame
    // keeps 0 to 1.
    EXPECT_EQ(heard, std::vector<std::string>{"other"});
    EXPECT_EQ(t.print(), (std::vector<std::string>{"traces frames 1 traces 2 columns value color thickness timed",
                                                   "frame 0 0. 1. 1. 0.5 0.1 3. 0.75 0.5"}));
    qor_object_remove_listener(t.object, &heard);
}

TEST(ZylTracesTest, RangesCoverTheBandsAndSkipValuesThatAreNotFinite)
{
    MadeTraces t({"2", "values", "1", "0", "2", "5", "0.5", "nan", "3", "1", "0", "inf", "0", "0"});
    ASSERT_NE(t.object, nullptr) << t.error;
    const auto c = t.columns();
    double min = -7, max = -7;
    // A trace covers its value plus and minus half its thickness. 1 with thickness 2 gives 0 to 2,
    // and 3 with thickness 0 gives 3. The 5 is skipped because its thickness is nan, and inf is
    // skipped itself, so the range is 0 to 3.
    t.w.getMinMax(t.object, nullptr, c.value, c.thickness, -1, 0, &min, &max);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 3.0);
    min = max = -7;
    // Here the range is confined to frame 1, which holds 3 and inf. Without a thickness column the
    // value alone counts.
    t.w.getMinMax(t.object, nullptr, c.value, -1, 1, 1, &min, &max);
    EXPECT_EQ(min, 3.0);
    EXPECT_EQ(max, 3.0);
    min = max = -7;
    // Column 3 lies past the three columns, so nothing is found and the caller's numbers stay as
    // they were.
    t.w.getMinMax(t.object, nullptr, 3, c.thickness, -1, 0, &min, &max);
    EXPECT_EQ(min, -7.0);
    t.w.getColumnMinMax(t.object, nullptr, c.color, &min, &max);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 1.0);
}

TEST(ZylTracesTest, PartialsWithAnIdColumnChangePlacesButKeepTheirIds)
{
    // A period of one frame: level partials that move on at every frame.
    MadeTraces t({"3", "columns", "value", "id", "frames", "4", "partials", "1"});
    ASSERT_NE(t.object, nullptr) << t.error;
    const auto c = t.columns();
    // The loop stops before the fourth frame, which has no next one: it would hold its value under
    // both joins and the inequality below would fail.
    for (int f = 0; f < 3; ++f)
        for (int j = 0; j < 3; ++j) {
            // Partials lie about 1 apart, so a tolerance of 0.5 accepts the same partial in the
            // next frame and refuses its neighbour. The join by position must land elsewhere,
            // which proves that the places really changed.
            const auto s = t.segment(f, j, c, c.id, c.first, c.second);
            // Partial k lies around k + 1 whichever place it takes.
            EXPECT_NEAR(s.v0, s.v1, 0.5) << f << " " << j;
            EXPECT_NE(t.segment(f, j, c, -1, c.first, c.second).v1, s.v1);
        }
}

TEST(ZylTracesTest, WrongWordsStopTheScriptWithTheReason)
{
    // The whole message is compared, so the wording is part of what scripts may rely on. Two
    // traces need 6 values a frame, so 2 are refused. An event of one trace needs a time and 3
    // values, so 3 numbers are refused, and ring is a word for frames but not for events.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{}, "traces takes a trace count from 1 to 65536"},
        {{"0"}, "traces takes a trace count from 1 to 65536"},
        {{"2", "values", "1", "2"}, "traces: values must fill whole frames"},
        {{"1", "frames", "-2"}, "traces: frames takes a frame count"},
        {{"1", "timed", "0"}, "traces: timed takes a duration above 0"},
        {{"1", "events", "columns", "value"}, "traces: an event's traces are value, color and thickness"},
        {{"1", "events", "values", "0", "1", "2"}, "traces: values must fill whole events"},
        {{"1", "events", "ring", "1"}, "traces: no word ring"},
        {{"1", "columns"}, "traces: columns takes the names of a trace's columns"},
        {{"1", "bogus"}, "traces: no word bogus"},
        {{"1", "frames", "2", "partials", "-1"}, "traces: partials takes a period in frames"},
    };
    for (const auto& [words, reason] : cases) {
        MadeTraces t(words);
        EXPECT_EQ(t.object, nullptr);
        EXPECT_EQ(t.error, reason);
    }
}

TEST(ZylTracesTest, AnEventListIsATrackOfMatricesOneRowATrace)
{
    // An event is one time followed by three numbers for each trace, so 1 + 2 * 3 = 7 values and
    // two events from the fourteen. Unlike a timed frame it has no end of its own.
    MadeTraces t({"2", "events", "values", "0", "1", "0.5", "0.1", "2", "0.5", "0.2", "1.5", "1.5", "1", "0.1", "2.5",
                  "1", "0.2"});
    ASSERT_NE(t.object, nullptr) << t.error;
    EXPECT_EQ(t.object->cls, track_class);
    EXPECT_EQ(t.object->element_class, fmat_class);
    EXPECT_EQ(t.print(), (std::vector<std::string>{"traces events 2", "event 0 0. 1. 0.5 0.1 2. 0.5 0.2",
                                                   "event 1 1.5 1.5 1. 0.1 2.5 1. 0.2"}));
    auto& w = *static_cast<_vopa_guiInterfaceTraces*>(qor_class_gui_interface_get(track_class, gensym("traces")));
    EXPECT_EQ(w.isMatrix(t.object, nullptr), 0);
    EXPECT_EQ(w.isTimeTagged(t.object, nullptr), 1);
    EXPECT_EQ(w.getTraceCount(t.object, nullptr), 2);
    EXPECT_EQ(w.getFrameCount(t.object, nullptr), 2);

    // The event at a time: the last at or before it, the first before them all.
    double time = -1.0;
    // The handles returned here are compared as plain pointers below, so an event has to keep the
    // same handle whichever word leads to it.
    void* first = w.getEventAt(t.object, nullptr, &time, -3.0);
    EXPECT_EQ(time, 0.0);
    EXPECT_EQ(w.getEventAt(t.object, nullptr, &time, 1.2), first);
    void* second = w.getEventAt(t.object, nullptr, &time, 9.0);
    EXPECT_EQ(time, 1.5);
    EXPECT_EQ(w.getNextEvent(t.object, nullptr, first, &time), second);
    EXPECT_EQ(w.getNextEvent(t.object, nullptr, second, &time), nullptr);
    EXPECT_EQ(w.getPreviousEvent(t.object, nullptr, second, &time), first);
    EXPECT_EQ(w.getFirstEvent(t.object, nullptr, &time), first);

    double v = 0, c = 0, th = 0;
    // The expected thickness is written 0.2f because the matrix stores floats: 0.2 as a double
    // would differ from it. The other three numbers are exact in both.
    w.getEventTrace(t.object, nullptr, second, 1, &time, &v, &c, &th);
    EXPECT_EQ((std::vector<double>{time, v, c, th}), (std::vector<double>{1.5, 2.5, 1.0, 0.2f}));
    // The event has traces 0 and 1. Asking for a third gives nan as its value, where an event that
    // is gone leaves the output untouched.
    w.getEventTrace(t.object, nullptr, second, 2, &time, &v, &c, &th);
    EXPECT_TRUE(std::isnan(v));

    double min = -7, max = -7;
    // The lowest band is 1 - 0.1 / 2 = 0.95 and the highest 2.5 + 0.2 / 2 = 2.6. They are compared
    // with a tolerance because the thicknesses are floats.
    w.getMinMax(t.object, nullptr, 0, 2, -1, 0, &min, &max);
    EXPECT_NEAR(min, 0.95, 1e-6);
    EXPECT_NEAR(max, 2.6, 1e-6);
    // The length goes beyond the last onset at 1.5 and comes to that onset plus the gap of 1.5
    // between the two events.
    EXPECT_EQ(w.getLength(t.object, nullptr), 3.0);
}

TEST(ZylTracesTest, AnEventsTraceIsWrittenUnderTheLockAndARemovedEventIsLeftAlone)
{
    MadeTraces t({"1", "events", "frames", "3", "partials"});
    ASSERT_NE(t.object, nullptr) << t.error;
    auto& w = *static_cast<_vopa_guiInterfaceTraces*>(qor_class_gui_interface_get(track_class, gensym("traces")));
    qor_object_add_listener(t.object, &heard, listen);
    heard.clear();
    double time = 0.0;
    void* last = w.getEventAt(t.object, nullptr, &time, 2.0);
    w.header.lock(t.object, nullptr, 0);
    // The event and the trace are named outright, so no lookup has to come first, unlike
    // setFrameTrace. The time 99 is ignored again: the event is read back at 2.
    w.setEventTrace(t.object, nullptr, last, 0, 99.0, 5.0, 0.25, 0.5);
    EXPECT_TRUE(heard.empty());
    w.header.unlock(t.object, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"other"});
    double v = 0, c = 0, th = 0;
    w.getEventTrace(t.object, nullptr, last, 0, &time, &v, &c, &th);
    EXPECT_EQ((std::vector<double>{time, v, c, th}), (std::vector<double>{2.0, 5.0, 0.25, 0.5}));

    std::string why;
    std::vector<t_atom> index = typedAtoms({"2"});
    // The event leaves the track while last still holds its handle. From here on each word must
    // recognise the handle as no longer in the track.
    ASSERT_TRUE(tracesOps().edit(reinterpret_cast<t_object*>(t.object), "removeframe", 1, index.data(), why)) << why;
    // Emptied again so that the check below hears the refused write alone and nothing from the
    // removal.
    heard.clear();
    v = -7.0;
    w.getEventTrace(t.object, nullptr, last, 0, &time, &v, &c, &th);
    w.setEventTrace(t.object, nullptr, last, 0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(v, -7.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(w.getNextEvent(t.object, nullptr, last, &time), nullptr);
    qor_object_remove_listener(t.object, &heard);
}

TEST(ZylTracesTest, AnEventIsFoundByItsHandleWhereverARemovalMovesIt)
{
    MadeTraces t({"1", "events", "values", "0", "10", "0", "0", "1", "11", "0", "0", "2", "12", "0", "0"});
    ASSERT_NE(t.object, nullptr) << t.error;
    auto& w = *static_cast<_vopa_guiInterfaceTraces*>(qor_class_gui_interface_get(track_class, gensym("traces")));
    double time = 0.0, v = 0, c = 0, th = 0;
    std::vector<void*> events{w.getFirstEvent(t.object, nullptr, &time)};
    // The walk keeps all three handles before anything is removed. They are what the rest of the
    // test looks events up by.
    while (void* next = w.getNextEvent(t.object, nullptr, events.back(), &time))
        events.push_back(next);
    ASSERT_EQ(events.size(), 3u);
    // The value is reset before each read, so an event that is not found gives -7 and not the
    // value of the read before it.
    const auto valueOf = [&](void* event) {
        v = -7.0;
        w.getEventTrace(t.object, nullptr, event, 0, &time, &v, &c, &th);
        return v;
    };
    // The middle event read last, then the first removed: the middle one moves to where it stood.
    EXPECT_EQ(valueOf(events[1]), 11.0);
    std::string why;
    std::vector<t_atom> index = typedAtoms({"0"});
    ASSERT_TRUE(tracesOps().edit(reinterpret_cast<t_object*>(t.object), "removeframe", 1, index.data(), why)) << why;
    // Index 0 now holds what index 1 held. A place remembered from the earlier read would give 12
    // here, so it has to be checked against the handle.
    EXPECT_EQ(valueOf(events[1]), 11.0);
    EXPECT_EQ(time, 1.0);
    // Reading the other event and then this one again moves any remembered place back and forth,
    // and both answers must stay right.
    EXPECT_EQ(valueOf(events[2]), 12.0);
    EXPECT_EQ(valueOf(events[1]), 11.0);
    EXPECT_EQ(valueOf(events[0]), -7.0);
    EXPECT_EQ(w.getNextEvent(t.object, nullptr, events[1], &time), events[2]);
    EXPECT_EQ(w.getPreviousEvent(t.object, nullptr, events[2], &time), events[1]);
    // The neighbours follow the track as it is now: the middle event has become the first, so
    // nothing comes before it, and the removed one has no next.
    EXPECT_EQ(w.getPreviousEvent(t.object, nullptr, events[1], &time), nullptr);
    EXPECT_EQ(w.getNextEvent(t.object, nullptr, events[0], &time), nullptr);
}
