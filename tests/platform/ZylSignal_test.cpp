// The signal classes of the zyl stand-in: fvec and fmat made from words, their "wave" and "multiwave"
// records (strides, rings, clipped ranges, the name buffer), the change told after the outermost lock,
// and the script's edit operations.
#include "ScriptAtoms.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The records' words after the common header, as the editors read them.
struct WaveWords {
    // The record is reached by casting an untyped pointer, so the order and the signatures of
    // these members must match the real record word for word. A member added, dropped or swapped
    // would make later calls go to the wrong function without a compile error.
    qor_gui_interface_header header;
    int (*getSize)(void*, void*);
    // After the channel come the outputs: the first sample, the size, the stride, then the ring's
    // onset, size and on flag. A call is paired with releaseData, and the samples are read between
    // the two.
    void (*getData)(void*, void*, int, float**, int*, int*, int*, int*, int*);
    void (*releaseData)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, int, double*, double*, double*, double*);
    void (*setRangeLine)(void*, void*, int, int, int, double, double);
    void (*addToRange)(void*, void*, int, int, int, double);
    // Never called, but needed to keep deleteRange at its place in the record.
    void* reserved[2];
    void (*deleteRange)(void*, void*, int, int, int);
};

// The counterpart for all columns of an fmat together, bound by the same rule of matching order.
// Its deleteRange takes one int less than that of the wave record.
struct MultiwaveWords {
    qor_gui_interface_header header;
    int (*getCount)(void*, void*);
    int (*getSize)(void*, void*);
    void (*getWave)(void*, void*, int, float**, int*, int*, int*, int*, int*);
    void (*releaseWaves)(void*, void*);
    void (*getMinMax)(void*, void*, int, int, int, double*, double*);
    void (*getRangeStats)(void*, void*, int, int, int, double*, double*, double*, double*);
    void (*setRangeLine)(void*, void*, int, int, int, double, double);
    void (*addToRange)(void*, void*, int, int, int, double);
    // The last argument goes in as well as out: it points to a buffer of the caller, and the name
    // is written there.
    void (*getWaveObject)(void*, void*, int, void**, void**, char**);
    const char* (*getWaveName)(void*, void*, int);
    void* reserved[2];
    void (*deleteRange)(void*, void*, int, int);
};

// The caller has to pair the type with the right name, as nothing checks it. The result is
// dereferenced at once, so the class must offer a record of that name.
template <typename Words>
Words& recordOf(qor_object* o, const char* name)
{
    return *static_cast<Words*>(qor_class_gui_interface_get(o->cls, gensym(name)));
}

// Copies a channel in its logical order, first to last, whatever the stride and ring of its
// storage. The copy is finished before releaseData, so it stays valid afterwards.
std::vector<float> samplesOf(qor_object* o, int channel = 0)
{
    auto& wave = recordOf<WaveWords>(o, "wave");
    float* values = nullptr;
    int size = 0, stride = 0, ringOnset = -1, ringSize = -1, ringOn = 0;
    wave.getData(o, nullptr, channel, &values, &size, &stride, &ringOnset, &ringSize, &ringOn);
    std::vector<float> out;
    // With ring onset 1, ring size 3 and stride 3, the indexes 0, 1, 2 read rows 1, 2, 0, that is
    // offsets 3, 6, 0. The pointer already starts at the channel, so no channel offset is added.
    // With the onset at 0 the rows are in order and need no wrapping.
    for (int i = 0; i < size; ++i)
        out.push_back(values[(ringOn > 0 && ringOnset > 0 ? (ringOnset + i) % ringSize : i) * stride]);
    wave.releaseData(o, nullptr);
    return out;
}

}  // namespace

TEST(ZylSignalTest, TheClassesOfferTheirRecordsUnderTheirNames)
{
    zyllib_init();
    const char* names[8];
    // The list is limited to the 8 places of names.
    int n = qor_class_gui_interface_list(fvec_class, 8, names, nullptr);
    ASSERT_EQ(n, 1);  // "fvec" names the same record and is not listed again
    EXPECT_STREQ(names[0], "wave");
    EXPECT_EQ(qor_class_gui_interface_get(fvec_class, gensym("wave")), qor_class_gui_interface_get(fvec_class, gensym("fvec")));
    EXPECT_STREQ(static_cast<qor_gui_interface_header*>(qor_class_gui_interface_get(fmat_class, gensym("multiwave")))->name,
                 "multiwave");
    EXPECT_NE(qor_class_gui_interface_get(fmat_class, gensym("wave")), nullptr);
}

TEST(ZylSignalTest, WordsMakeListedOrGeneratedSamples)
{
    qor_object* listed = scriptMake("fvec", {"0.5", "-1", "2"});
    EXPECT_EQ(samplesOf(listed), (std::vector<float>{0.5f, -1.0f, 2.0f}));

    // The words build on each other: a sine of period 100 and amplitude 0.5, then a spike of 3 at
    // index 10, then four nan samples from index 20 on.
    qor_object* made = scriptMake("fvec", {"size", "1000", "sine", "100", "0.5", "spike", "10", "3", "nan", "20", "4"});
    const auto s = samplesOf(made);
    ASSERT_EQ(s.size(), 1000u);
    EXPECT_EQ(s[0], 0.0f);
    // A quarter of the period, where the sine reaches its amplitude.
    EXPECT_NEAR(s[25], 0.5f, 1e-6);
    EXPECT_EQ(s[10], 3.0f);
    // The first and the last of the four; index 24 is the first number after them.
    EXPECT_TRUE(std::isnan(s[20]) && std::isnan(s[23]));
    EXPECT_FALSE(std::isnan(s[24]));

    // The same words must give the same noise, so that a test using it can be repeated.
    qor_object* noisy = scriptMake("fvec", {"size", "50", "noise", "0.25", "9"});
    qor_object* again = scriptMake("fvec", {"size", "50", "noise", "0.25", "9"});
    EXPECT_EQ(samplesOf(noisy), samplesOf(again));
    for (float v : samplesOf(noisy))
        EXPECT_LE(std::abs(v), 0.25f);

    // The ramp before the word column goes to both columns. After it, constant adds 10 to column 1
    // alone, on top of the ramp already there, which gives 10 to 14 and not five times 10.
    qor_object* m = scriptMake("fmat", {"2", "size", "5", "ramp", "0", "4", "column", "1", "constant", "10", "names", "a", "b"});
    EXPECT_EQ(samplesOf(m, 0), (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(samplesOf(m, 1), (std::vector<float>{10, 11, 12, 13, 14}));
    EXPECT_EQ(scriptPrint(m), (std::vector<std::string>{"fmat columns 2 rows 5", "column 0 a size 5 min 0 max 4 samples 0 1 2 3 4",
                                                  "column 1 b size 5 min 10 max 14 samples 10 11 12 13 14"}));
    for (auto* o : {listed, made, noisy, again, m})
        qor_object_destroy(o);
}

TEST(ZylSignalTest, BadWordsAreRefusedWithTheirReason)
{
    struct Case {
        const char* cls;
        std::vector<const char*> words;
        const char* reason;
    };
    // Some of these sit right at a limit: index 10 is one past the end of 10 samples, and column 2
    // is one past the columns 0 and 1. Three values cannot fill rows of two columns.
    const Case cases[] = {
        {"fvec", {"size", "-3"}, "fvec: size takes a sample count"},
        {"fvec", {"size", "10", "sine"}, "fvec: sine takes a period in samples"},
        {"fvec", {"size", "10", "spike", "10", "1"}, "fvec: spike takes a sample index and a value"},
        {"fvec", {"size", "10", "wobble"}, "fvec: unknown word wobble"},
        {"fmat", {"-1"}, "fmat takes one column count from 0 to 1048576"},
        {"fmat", {"2", "values", "1", "2", "3"}, "fmat: values must fill whole rows"},
        {"fmat", {"2", "size", "3", "column", "2"}, "fmat: column takes a column index"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(scriptMake(c.cls, c.words, &error), nullptr) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(ZylSignalTest, TheWaveRecordHandsOutAColumnByStrideAndRing)
{
    // The values are listed row by row, so column 1 is stored as 10, 11, 12. The ring then makes
    // row 1 the first.
    qor_object* m = scriptMake("fmat", {"3", "values", "0", "10", "20", "1", "11", "21", "2", "12", "22", "ring", "1"});
    auto& wave = recordOf<WaveWords>(m, "wave");
    float* values = nullptr;
    int size = 0, stride = 0, ringOnset = -1, ringSize = -1, ringOn = 0;
    wave.getData(m, nullptr, 1, &values, &size, &stride, &ringOnset, &ringSize, &ringOn);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(stride, 3);
    EXPECT_EQ(ringOnset, 1);
    EXPECT_EQ(ringSize, 3);
    EXPECT_EQ(ringOn, 1);
    wave.releaseData(m, nullptr);
    // The same column unrolled: it begins at row 1 and wraps to row 0 at the end.
    EXPECT_EQ(samplesOf(m, 1), (std::vector<float>{11, 12, 10}));

    // A channel the object lacks hands out nothing.
    values = reinterpret_cast<float*>(&size);
    // values was set to a pointer that is not null and size still holds 3 from the call above, so
    // the null and the 0 must have been written by this call.
    wave.getData(m, nullptr, 3, &values, &size, &stride, &ringOnset, &ringSize, &ringOn);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(size, 0);
    qor_object_destroy(m);
}

TEST(ZylSignalTest, RangesAreInclusiveAndClippedToTheData)
{
    qor_object* v = scriptMake("fvec", {"size", "6"});
    auto& wave = recordOf<WaveWords>(v, "wave");
    // The writes are made inside the record's lock, which also gathers them into one telled
    // change.
    wave.header.lock(v, nullptr, 0);
    wave.setRangeLine(v, nullptr, 0, -2, 2, -2.0, 2.0); // the line runs from -2 at -2 to 2 at 2
    // Only index 5 lies inside the data, so just the last sample gets the 1. Together with the
    // line, of which 0, 1, 2 are left after clipping, this gives the list checked below.
    wave.addToRange(v, nullptr, 0, 5, 99, 1.0);
    wave.setRangeLine(v, nullptr, 0, -1, -1, 9.0, 9.0); // wholly outside: nothing
    wave.header.unlock(v, nullptr);
    EXPECT_EQ(samplesOf(v), (std::vector<float>{0, 1, 2, 0, 0, 1}));

    double min = 0.0, max = 1.0;
    wave.getMinMax(v, nullptr, 0, 0, 6, &min, &max);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 2.0);
    double o[4] = {0, 1, 0, 1};
    wave.getRangeStats(v, nullptr, 0, -1, 0, &o[0], &o[1], &o[2], &o[3]);
    EXPECT_EQ(o[1], 2.0);
    EXPECT_LT(o[2], o[3]);

    wave.header.lock(v, nullptr, 0);
    // Takes out two samples, as both ends count: 0, 1, 2, 0, 0, 1 loses the 1 and the 2 and closes
    // up.
    wave.deleteRange(v, nullptr, 0, 1, 2);
    wave.header.unlock(v, nullptr);
    EXPECT_EQ(samplesOf(v), (std::vector<float>{0, 0, 0, 1}));
    qor_object_destroy(v);
}

TEST(ZylSignalTest, ListenersHearOfRecordWritesWhenTheOutermostLockIsGivenBack)
{
    qor_object* v = scriptMake("fvec", {"size", "4"});
    // Static so that the listener, which cannot capture, can reach it.
    static std::vector<std::string> heard;
    heard.clear();
    qor_object_add_listener(v, &heard, [](qor_object* o, void*, t_symbol*, long argc, t_atom* argv) {
        // Never under the lock: another thread can take it now.
        int taken = 0;
        // The attempt is made on another thread because the lock can be taken repeatedly by the
        // thread that holds it; trying here would succeed even under the lock.
        std::thread other([&] {
            taken = qor_object_trylock(o);
            if (taken)
                qor_object_unlock(o);
        });
        // Must come before taken is read, since the thread writes to this local variable.
        other.join();
        EXPECT_EQ(taken, 1);
        heard.push_back(argc == 1 ? argv[0].a_w.w_sym->s_name : "?");
    });
    auto& wave = recordOf<WaveWords>(v, "wave");
    // Locked twice, so the first unlock below leaves the object locked and nothing is told yet.
    // The line and the deletion are then heard together as a single "remove".
    wave.header.lock(v, nullptr, 0);
    wave.header.lock(v, nullptr, 0);
    wave.setRangeLine(v, nullptr, 0, 0, 1, 1.0, 1.0);
    wave.header.unlock(v, nullptr);
    EXPECT_TRUE(heard.empty());
    wave.deleteRange(v, nullptr, 0, 3, 3);
    wave.header.unlock(v, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"remove"}));
    qor_object_remove_listener(v, &heard);
    qor_object_destroy(v);
}

TEST(ZylSignalTest, TheMultiwaveRecordNamesEachWaveAndShowsItThroughTheWaveRecord)
{
    qor_object* m = scriptMake("fmat", {"2", "size", "3", "names", "left", "right"});
    auto& multi = recordOf<MultiwaveWords>(m, "multiwave");
    EXPECT_EQ(multi.getCount(m, nullptr), 2);
    EXPECT_EQ(multi.getSize(m, nullptr), 3);
    EXPECT_STREQ(multi.getWaveName(m, nullptr, 1), "right");
    // An index past the last column gives an empty name and not null.
    EXPECT_STREQ(multi.getWaveName(m, nullptr, 2), "");

    char buffer[256];
    // Points to the buffer before the call, as the record writes the name to where it points.
    char* name = buffer;
    void* waveObject = nullptr;
    void* record = nullptr;
    multi.getWaveObject(m, nullptr, 1, &waveObject, &record, &name);
    // A column has no object of its own: the fmat itself is handed out together with its wave
    // record, through which the column is reached as a channel.
    EXPECT_EQ(waveObject, m);
    EXPECT_EQ(record, qor_class_gui_interface_get(fmat_class, gensym("wave")));
    EXPECT_STREQ(name, "right");

    // A name longer than the buffer is cut to 255 characters.
    const std::string longName(300, 'n');
    // The first column needs a name too, because names are given in column order.
    scriptEdit(m, "names", {"a", longName.c_str()});
    multi.getWaveObject(m, nullptr, 1, &waveObject, &record, &name);
    // Measured on the buffer itself, which shows that the record wrote there: 255 characters and
    // the terminator fill its 256 bytes.
    EXPECT_EQ(std::strlen(buffer), 255u);

    // Cleared first, as it still holds the fmat from the calls above; an index past the columns
    // must leave it null.
    waveObject = nullptr;
    multi.getWaveObject(m, nullptr, 5, &waveObject, &record, &name);
    EXPECT_EQ(waveObject, nullptr);
    qor_object_destroy(m);
}

TEST(ZylSignalTest, EditOperationsChangeTheSamplesAndTellTheListeners)
{
    qor_object* v = scriptMake("fvec", {"size", "5"});
    static std::vector<std::string> heard;
    heard.clear();
    // Keeps only the kind of change. Rows told after it are ignored here and compared in the next
    // test.
    qor_object_add_listener(v, &heard, [](qor_object*, void*, t_symbol*, long, t_atom* argv) {
        heard.push_back(argv[0].a_w.w_sym->s_name);
    });
    // From five zeros: set gives 0 7 8 0 0, line overwrites the last three with 0 0.5 1, add makes
    // the first 0.5, append puts two 3s at the end, and delete takes the first sample away.
    EXPECT_TRUE(scriptEdit(v, "set", {"1", "7", "8"}));
    EXPECT_TRUE(scriptEdit(v, "line", {"2", "4", "0", "1"}));
    EXPECT_TRUE(scriptEdit(v, "add", {"0", "0", "0.5"}));
    EXPECT_TRUE(scriptEdit(v, "append", {"2", "constant", "3"}));
    EXPECT_TRUE(scriptEdit(v, "delete", {"0", "0"}));
    EXPECT_EQ(samplesOf(v), (std::vector<float>{7, 0, 0.5f, 1, 3, 3}));
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "other", "other", "append", "remove"}));
    EXPECT_EQ(scriptPrint(v), (std::vector<std::string>{"fvec size 6 min 0 max 7 samples 7 0 0.5 1 3 3"}));

    std::string error;
    EXPECT_FALSE(scriptEdit(v, "line", {"2", "4"}, &error));
    EXPECT_EQ(error, "fvec line takes a first and a last index and two values");
    EXPECT_FALSE(scriptEdit(v, "stretch", {}, &error));
    EXPECT_EQ(error, "fvec has no operation stretch");
    EXPECT_TRUE(scriptEdit(v, "changed", {"other"}));
    qor_object_remove_listener(v, &heard);
    qor_object_destroy(v);

    qor_object* m = scriptMake("fmat", {"2", "size", "3"});
    EXPECT_TRUE(scriptEdit(m, "set", {"1", "0", "4", "5", "6", "7"})); // the value past the data is dropped
    // The columns are 0 and 1, so 2 is refused, whereas a value past the rows was merely dropped
    // above.
    EXPECT_FALSE(scriptEdit(m, "add", {"2", "0", "1", "1"}, &error));
    EXPECT_EQ(error, "fmat add takes a column, a first and a last index and a value");
    EXPECT_EQ(samplesOf(m, 1), (std::vector<float>{4, 5, 6}));
    qor_object_destroy(m);
}

TEST(ZylSignalTest, ValuesWrittenInPlaceAreToldWithTheRowsTheyTook)
{
    static std::vector<std::string> heard;
    heard.clear();
    // Joins the kind and the row numbers that follow it into one text, such as "other 1 2", so a
    // change told with no rows reads as the bare word.
    auto listen = [](qor_object*, void*, t_symbol*, long argc, t_atom* argv) {
        std::string text = argv[0].a_w.w_sym->s_name;
        for (long i = 1; i < argc; ++i)
            text += " " + std::to_string(atom_getlong(&argv[i]));
        heard.push_back(text);
    };
    qor_object* v = scriptMake("fvec", {"size", "10"});
    qor_object_add_listener(v, &heard, listen);
    EXPECT_TRUE(scriptEdit(v, "set", {"1", "7", "8"}));
    // The ends are given backwards, but the rows are told in rising order, as 2 4.
    EXPECT_TRUE(scriptEdit(v, "line", {"4", "2", "0", "1"}));
    EXPECT_TRUE(scriptEdit(v, "add", {"8", "20", "0.5"}));  // clipped to the data
    // The edit still succeeds and is told, but as a bare "other".
    EXPECT_TRUE(scriptEdit(v, "set", {"20", "1"}));         // nothing written: no rows to tell
    auto& wave = recordOf<WaveWords>(v, "wave");
    wave.header.lock(v, nullptr, 0);
    // Rows 1 to 0 and rows 5 to 6 are told as the one span that covers both, 0 6, though rows 2 to
    // 4 were not written.
    wave.setRangeLine(v, nullptr, 0, 1, 0, 1.0, 1.0);
    wave.addToRange(v, nullptr, 0, 5, 6, 1.0);
    wave.header.unlock(v, nullptr);
    wave.header.lock(v, nullptr, 0);
    wave.setRangeLine(v, nullptr, 0, 0, 1, 1.0, 1.0);
    wave.deleteRange(v, nullptr, 0, 3, 3);  // rows move: no rows to tell
    wave.header.unlock(v, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"other 1 2", "other 2 4", "other 8 9", "other", "other 0 6", "remove"}));
    qor_object_remove_listener(v, &heard);
    qor_object_destroy(v);

    heard.clear();
    qor_object* m = scriptMake("fmat", {"2", "size", "3"});
    qor_object_add_listener(m, &heard, listen);
    // Column 1 from row 1 on: only 4 and 5 fit into the three rows. The listener hears the rows
    // and not the column.
    EXPECT_TRUE(scriptEdit(m, "set", {"1", "1", "4", "5", "6"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"other 1 2"}));
    qor_object_remove_listener(m, &heard);
    qor_object_destroy(m);
}

TEST(ZylSignalTest, ALongSignalPrintsASummary)
{
    // The ramp goes up by 1 per sample, so the values equal their indexes. The two nan samples at
    // 50 and 51 are counted separately and do not disturb min and max, and of the samples only the
    // first eight and the last two are printed.
    qor_object* v = scriptMake("fvec", {"size", "100", "ramp", "0", "99", "nan", "50", "2"});
    EXPECT_EQ(scriptPrint(v), (std::vector<std::string>{
                            "fvec size 100 min 0 max 99 nan 2 samples 0 1 2 3 4 5 6 7 ... 98 99"}));
    qor_object_destroy(v);
}
