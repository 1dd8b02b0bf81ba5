// Frames of bins in the zyl stand-in: the fmat's "sonogram" and "pixels" records (statistics over
// frames, the ring, cells written and told), the chirp generator, and tracks of fmat frames made,
// changed, printed and walked as events through their "sonogram" record.
#include "ScriptAtoms.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Drives two function tables of frame data against small objects built from script words, and
// compares the answers with numbers worked out by hand. The two structs mirror the tables' layout:
// wordsOf casts an untyped pointer to them, so a member added, dropped or reordered here sends
// later calls through the wrong slot. Matrices that a track has to find are made and named by
// framesNamed. Outputs are preset to a value the data does not hold, so a call that writes nothing
// shows. Reference counts are followed from naming, through the tracks, to destruction.
struct SonoWords {
    qor_gui_interface_header header;
    int (*getFrameCount)(void*, void*);
    int (*getBinCount)(void*, void*);
    double (*getLength)(void*, void*);
    void (*getMatrix)(void*, void*, int*, int*, float**, int*, int*, int*);
    void (*releaseMatrix)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, double*, double*, double*, double*);
    void (*getMeanStdDev)(void*, void*, double*, double*);
    int (*isMatrix)(void*, void*);
    void* reserved;
    void* (*getEventAt)(void*, void*, double*, void**, int*, int*, float**, int*, double);
    void* (*getNextEvent)(void*, void*, void*, double*, void**, int*, int*, float**);
    void* (*getPreviousEvent)(void*, void*, void*, double*, void**, int*, int*, float**);
    void* (*getEndEvent)(void*, void*);
};

// The header stays first, since its lock and unlock are called through this struct. Row comes
// before column in getValue and setValue: (1, 2) reads 6 from the rows 1 2 3 and 4 5 6.
struct PixelsWords {
    qor_gui_interface_header header;
    int (*getColumnCount)(void*, void*);
    int (*getRowCount)(void*, void*);
    void (*getData)(void*, void*, float**);
    double (*getValue)(void*, void*, int, int);
    void (*setValue)(void*, void*, int, int, double);
    void (*releaseData)(void*, void*);
    double (*getMaxValue)(void*, void*);
    double (*getMinValue)(void*, void*);
};

// The name holds a reference, as the patch's own.
qor_object* framesNamed(const char* name, const char* cls, const std::vector<const char*>& words)
{
    // The name is bound before the object is returned, because a track's words give matrices by
    // name and take their references while the track is made.
    qor_object* o = scriptMake(cls, words);
    zyl_script_bind_name(reinterpret_cast<t_object*>(o), gensym(name));
    return o;
}

// The cast is unchecked: Words has to be the struct that matches name, and the class of o has to
// answer that name, since the result is dereferenced at once.
template <typename Words>
Words& wordsOf(qor_object* o, const char* name)
{
    return *static_cast<Words*>(qor_class_gui_interface_get(o->cls, gensym(name)));
}

// Exact in a double, so EXPECT_EQ can check without a tolerance that an output was left alone.
constexpr double untouched = -12345.0;

}  // namespace

// Ring 1 makes stored row 1 the first frame: frame f is row (1 + f) % 4, so frames 0 to 3 are rows
// 1, 2, 3 and 0.
TEST(ZylFramesTest, TheMatrixHandsOutItsRowsAsFramesAndItsCellsStatistics)
{
    zyllib_init();
    // Frame r holds r and 10 r.
    qor_object* m = scriptMake("fmat", {"2", "values", "0", "0", "1", "10", "2", "20", "3", "nan", "ring", "1"});
    auto& sono = wordsOf<SonoWords>(m, "sonogram");
    EXPECT_STREQ(sono.header.name, "sonogram");
    EXPECT_EQ(sono.getFrameCount(m, nullptr), 4);
    EXPECT_EQ(sono.getBinCount(m, nullptr), 2);
    EXPECT_EQ(sono.getLength(m, nullptr), 4.0);
    EXPECT_EQ(sono.isMatrix(m, nullptr), 1);

    int rows = 0, columns = 0, onset = -1, size = 0, on = 0;
    float* values = nullptr;
    sono.getMatrix(m, nullptr, &rows, &columns, &values, &onset, &size, &on);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 2);
    // getMatrix gives the rows as stored plus the onset, and the caller does the wrapping: (1 + 0)
    // % 4 * 2 + 1 is index 3, the second value of row 1.
    EXPECT_EQ(values[(1 + 0) % 4 * 2 + 1], 10.0f) << "the ring's frame 0 is row 1";
    EXPECT_EQ(onset, 1);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(on, 1);
    sono.releaseMatrix(m, nullptr);

    // Frames are the ring's: frame 0 is row 1, frame 3 row 0. NaN is left out.
    double low = untouched, high = untouched;
    sono.getMinMax(m, nullptr, 0, 1, &low, &high);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 20.0);
    // A start of -1 takes in the whole matrix: frame 0 alone would give 1 and 10.
    sono.getMinMax(m, nullptr, -1, 0, &low, &high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 20.0);
    double o[4] = {untouched, untouched, untouched, untouched};
    // Frame 3 wraps to row (1 + 3) % 4 = 0, which holds two zeros.
    sono.getRangeStats(m, nullptr, 3, 3, &o[0], &o[1], &o[2], &o[3]);
    EXPECT_EQ(o[0], 0.0);
    EXPECT_EQ(o[1], 0.0);
    double mean = untouched, deviation = untouched;
    sono.getMeanStdDev(m, nullptr, &mean, &deviation);
    // Seven cells count without the nan: 0 + 0 + 1 + 10 + 2 + 20 + 3 = 36.
    EXPECT_DOUBLE_EQ(mean, 36.0 / 7.0);

    // Out of the frames: nothing to say, the outputs stay.
    low = high = untouched;
    sono.getMinMax(m, nullptr, 7, 9, &low, &high);
    EXPECT_EQ(low, untouched);
    int index = 5;
    // A matrix has no events to find, so the lookup gives null and -1, yet its end event is not
    // null.
    EXPECT_EQ(sono.getEventAt(m, nullptr, &low, nullptr, nullptr, nullptr, nullptr, &index, 1.0), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_NE(sono.getEndEvent(m, nullptr), nullptr);
    qor_object_destroy(m);
}

TEST(ZylFramesTest, ThePixelsRecordReadsAndWritesStoredRowsAndTellsAtTheOutermostUnlock)
{
    qor_object* m = scriptMake("fmat", {"3", "values", "1", "2", "3", "4", "5", "6", "ring", "1"});
    auto& pixels = wordsOf<PixelsWords>(m, "pixels");
    EXPECT_EQ(pixels.getColumnCount(m, nullptr), 3);
    EXPECT_EQ(pixels.getRowCount(m, nullptr), 2);
    EXPECT_EQ(pixels.getMinValue(m, nullptr), 1.0);
    EXPECT_EQ(pixels.getMaxValue(m, nullptr), 6.0);
    float* values = nullptr;
    // The data runs row by row: row 1, column 2 lies at 1 * 3 + 2 = 5.
    pixels.getData(m, nullptr, &values);
    // The rows as stored, whatever the ring: getValue agrees with the data.
    EXPECT_EQ(values[3 + 2], 6.0f);
    EXPECT_EQ(pixels.getValue(m, nullptr, 1, 2), 6.0);
    pixels.releaseData(m, nullptr);
    EXPECT_EQ(pixels.getValue(m, nullptr, 2, 0), 0.0) << "no such row";
    EXPECT_EQ(pixels.getValue(m, nullptr, 0, -1), 0.0) << "no such column";

    // A static can be named in the lambda without a capture, which leaves the lambda convertible
    // to a plain function pointer. It outlives the test body, so it is cleared for a repeated run.
    static std::vector<std::string> heard;
    heard.clear();
    // The address of heard is also what the removal below is given. A notice of another shape is
    // noted as a question mark, so it cannot pass for the expected one.
    qor_object_add_listener(m, &heard, [](qor_object*, void*, t_symbol*, long argc, t_atom* argv) {
        heard.push_back(argc == 1 ? argv[0].a_w.w_sym->s_name : "?");
    });
    pixels.header.lock(m, nullptr, 0);
    pixels.setValue(m, nullptr, 0, 1, 9.5);
    pixels.setValue(m, nullptr, 5, 1, 1.0);  // no such cell: nothing written
    EXPECT_TRUE(heard.empty());
    pixels.header.unlock(m, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"other"}));
    EXPECT_EQ(pixels.getValue(m, nullptr, 0, 1), 9.5);
    // The maximum follows the write: 9.5 replaced the 2 in row 0 and passes the former 6.
    EXPECT_EQ(pixels.getMaxValue(m, nullptr), 9.5);
    qor_object_remove_listener(m, &heard);
    qor_object_destroy(m);
}

TEST(ZylFramesTest, TheChirpMovesAPeakAcrossTheColumnsDownTheRows)
{
    // The peak goes from column 2 to column 12 over three rows with width 1 and amplitude 2. Row r
    // is centred at 2 + 10 * r / 2, which gives columns 2, 7 and 12.
    qor_object* m = scriptMake("fmat", {"16", "size", "3", "chirp", "2", "12", "1", "2"});
    auto& pixels = wordsOf<PixelsWords>(m, "pixels");
    EXPECT_DOUBLE_EQ(pixels.getValue(m, nullptr, 0, 2), 2.0);
    EXPECT_DOUBLE_EQ(pixels.getValue(m, nullptr, 1, 7), 2.0);
    EXPECT_DOUBLE_EQ(pixels.getValue(m, nullptr, 2, 12), 2.0);
    EXPECT_LT(pixels.getValue(m, nullptr, 1, 8), 2.0);
    EXPECT_EQ(pixels.getValue(m, nullptr, 0, 12), 0.0) << "beyond four widths the peak adds nothing";

    std::string error;
    EXPECT_EQ(scriptMake("fmat", {"4", "size", "2", "chirp", "1"}, &error), nullptr);
    EXPECT_EQ(error, "fmat: chirp takes a first and a last column, then a width and an amplitude");
    qor_object_destroy(m);
}

// A matrix counts one reference for its name and one for each frame that uses it, so framesA goes
// from 2 to 3 and back, and ends at 1 once the track is gone.
TEST(ZylFramesTest, ATrackOfMatricesKeepsItsFramesInTimeOrderAndItsReferences)
{
    qor_object* a = framesNamed("framesA", "fmat", {"1", "values", "1", "2", "3"});
    qor_object* b = framesNamed("framesB", "fmat", {"2", "values", "1", "5", "2.5", "7"});
    // The pairs are given with 20 before 0, so the printed order shows the sorting by time.
    qor_object* t = scriptMake("track", {"fmat", "20", "framesB", "0", "framesA"});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(a->refcount, 2);
    EXPECT_EQ(scriptPrint(t), (std::vector<std::string>{"track element fmat", "frames 2", "frame 0 0. framesA rows 3 columns 1",
                                                           "frame 1 20. framesB rows 2 columns 2", "markers 0"}));

    // A frame at a time already held goes after it.
    EXPECT_TRUE(scriptEdit(t, "addframe", {"20", "framesA"}));
    EXPECT_EQ(scriptPrint(t)[4], "frame 2 20. framesA rows 3 columns 1");
    EXPECT_EQ(a->refcount, 3);
    EXPECT_TRUE(scriptEdit(t, "removeframe", {"2"}));
    EXPECT_EQ(a->refcount, 2);

    // The reference count checked after these cases also shows that none of the refused edits kept
    // hold of framesA.
    const struct {
        const char* op;
        std::vector<const char*> words;
        const char* error;
    } refused[] = {
        {"addframe", {"5"}, "addframe takes a time and a matrix"},
        {"addframe", {"5", "nothing"}, "addframe takes a time and a matrix"},
        {"addframe", {"nan", "framesA"}, "addframe takes a time and a matrix"},
        {"removeframe", {"7"}, "removeframe: no frame 7"},
        {"removeframe", {"x"}, "removeframe takes a frame index"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(scriptEdit(t, c.op, c.words, &error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The pair 1 framesA is complete and the lone 2 is not, so the track is refused as a whole.
    EXPECT_EQ(scriptMake("track", {"fmat", "1", "framesA", "2"}, &error), nullptr);
    EXPECT_EQ(error, "track of fmat takes time and matrix pairs");
    EXPECT_EQ(a->refcount, 2) << "a refused track gives back what it took";

    qor_object_destroy(t);
    EXPECT_EQ(a->refcount, 1);
    EXPECT_EQ(b->refcount, 1);
}

TEST(ZylFramesTest, TheTracksRecordWalksItsFramesAsEvents)
{
    framesNamed("framesC", "fmat", {"1", "values", "0", "4", "2"});
    framesNamed("framesD", "fmat", {"2", "values", "1", "5", "6", "-3"});
    // framesC is one column of three bins. framesD pairs a position with an amplitude: 5 at
    // position 1 and -3 at position 6.
    qor_object* t = scriptMake("sequence", {"fmat", "0", "framesC", "10", "framesD"});
    auto& sono = wordsOf<SonoWords>(t, "sonogram");
    EXPECT_EQ(sono.isMatrix(t, nullptr), 0);
    EXPECT_EQ(sono.getFrameCount(t, nullptr), 2);
    EXPECT_EQ(sono.getBinCount(t, nullptr), 7) << "three rows, or positions up to 6";
    // The last frame starts at 10 and the one before it lasted 10 - 0, so the length is 10 + 10.
    EXPECT_EQ(sono.getLength(t, nullptr), 20.0) << "the last frame lasts as long as the one before";

    // Bins of one-column frames, amplitudes of the others.
    double low = untouched, high = untouched;
    // Both frames count here: 0, 4 and 2, then the amplitudes 5 and -3. The positions stay out, or
    // the highest would be 6.
    sono.getMinMax(t, nullptr, -1, 0, &low, &high);
    EXPECT_EQ(low, -3.0);
    EXPECT_EQ(high, 5.0);
    sono.getMinMax(t, nullptr, 0, 0, &low, &high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 4.0);

    // The index starts at -9, which differs both from a frame's index and from the -1 of a lookup
    // that finds nothing.
    struct Found {
        double time = untouched;
        void* object = nullptr;
        int rows = 0, columns = 0, index = -9;
        float* values = nullptr;
    };
    auto at = [&](double time, Found& f) {
        return sono.getEventAt(t, nullptr, &f.time, &f.object, &f.rows, &f.columns, &f.values, &f.index, time);
    };
    // The frame that holds a time, or the first before them all.
    const std::pair<double, int> cases[] = {{-5.0, 0}, {0.0, 0}, {9.9, 0}, {10.0, 1}, {500.0, 1}};
    for (const auto& [time, index] : cases) {
        Found f;
        at(time, f);
        EXPECT_EQ(f.index, index) << time;
    }

    Found first;
    void* e = at(3.0, first);
    EXPECT_EQ(first.rows, 3);
    EXPECT_EQ(first.values[1], 4.0f);
    Found next;
    void* n = sono.getNextEvent(t, nullptr, e, &next.time, &next.object, &next.rows, &next.columns, &next.values);
    EXPECT_EQ(next.time, 10.0);
    EXPECT_EQ(next.columns, 2);
    Found end;
    // Stepping past the last frame gives the end event, while stepping back from the first gives
    // null, so a loop has to test for a different value in each direction.
    EXPECT_EQ(sono.getNextEvent(t, nullptr, n, &end.time, &end.object, &end.rows, &end.columns, &end.values),
              sono.getEndEvent(t, nullptr));
    EXPECT_EQ(end.time, 20.0) << "the end marker lies at the length";
    Found before;
    EXPECT_EQ(sono.getPreviousEvent(t, nullptr, n, &before.time, &before.object, &before.rows, &before.columns,
                                    &before.values),
              e);
    EXPECT_EQ(sono.getPreviousEvent(t, nullptr, e, &before.time, &before.object, &before.rows, &before.columns,
                                    &before.values),
              nullptr);
    // A handle that names no frame leads to the end.
    EXPECT_EQ(sono.getNextEvent(t, nullptr, &before, &end.time, &end.object, &end.rows, &end.columns, &end.values),
              sono.getEndEvent(t, nullptr));

    Found none;
    // With no frames there is no first one to fall back on, so the lookup gives null and -1. The
    // record is fetched again because this is a track and t is a sequence.
    qor_object* empty = scriptMake("track", {"fmat"});
    EXPECT_EQ(wordsOf<SonoWords>(empty, "sonogram").getEventAt(empty, nullptr, &none.time, &none.object, &none.rows,
                                                                &none.columns, &none.values, &none.index, 0.0),
              nullptr);
    EXPECT_EQ(none.index, -1);
    qor_object_destroy(empty);
    qor_object_destroy(t);
}
