// The GUI-interface records that zyl classes offer, and the words every record shares.
#include "qor_ext.h"
#include "zyl.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A record of some kind: the common header and one word of the kind after it.
struct KindRecord {
    // The header has to stay the first member: the tests compare the address a lookup returns with
    // the address of the whole record, and cast that same address to qor_gui_interface_header. A
    // member placed before it would break the cast.
    qor_gui_interface_header header;
    void* firstKindWord;
};

// Fills a record through the library's own initialiser, so the function pointers the tests call,
// such as listInterfaces and lock, come from the library and not from the test. The record is
// returned by value, so a class must be given the address of the caller's copy.
KindRecord makeRecord(const char* name)
{
    KindRecord r;
    qor_gui_interface_header_init(&r.header, name);
    r.firstKindWord = nullptr;
    return r;
}

class QorGuiInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { zyllib_init(); }
};

TEST_F(QorGuiInterfaceTest, ClassOffersItsRecordsByExactName)
{
    // The class hands back the very address it was given, so a registered record must live as long
    // as the class can be asked for it. Static storage keeps it valid after the test body returns.
    static KindRecord bpf = makeRecord("bpf");
    static KindRecord spline = makeRecord("spline");
    qor_class* cls = qor_class_new("guitest_exact", {});
    qor_class_gui_interface_register(cls, &bpf, nullptr, "Break-point function");
    qor_class_gui_interface_register(cls, &spline, nullptr, nullptr);

    // Lookup goes by symbol and respects case: "Bpf" finds nothing although "bpf" is there. An
    // unknown kind, a null symbol, a null class and a class with no records each give null.
    EXPECT_EQ(qor_class_gui_interface_get(cls, gensym("bpf")), &bpf);
    EXPECT_EQ(qor_class_gui_interface_get(cls, gensym("spline")), &spline);
    EXPECT_EQ(qor_class_gui_interface_get(cls, gensym("Bpf")), nullptr);
    EXPECT_EQ(qor_class_gui_interface_get(cls, gensym("wave")), nullptr);
    EXPECT_EQ(qor_class_gui_interface_get(cls, nullptr), nullptr);
    EXPECT_EQ(qor_class_gui_interface_get(nullptr, gensym("bpf")), nullptr);
    EXPECT_EQ(qor_class_gui_interface_get(qor_class_new("guitest_none", {}), gensym("bpf")), nullptr);

    auto* found = static_cast<qor_gui_interface_header*>(qor_class_gui_interface_get(cls, gensym("bpf")));
    EXPECT_STREQ(found->name, "bpf");
}

TEST_F(QorGuiInterfaceTest, RecordMayBeOfferedUnderAnotherName)
{
    static KindRecord wave = makeRecord("wave");
    qor_class* cls = qor_class_new("guitest_alias", {});
    qor_class_gui_interface_register(cls, &wave, nullptr, nullptr);
    // The third argument is the name to offer the record under; null, as in the call before, means
    // the name in its header.
    qor_class_gui_interface_register(cls, &wave, "fvec", nullptr);
    auto* asFvec = static_cast<qor_gui_interface_header*>(qor_class_gui_interface_get(cls, gensym("fvec")));
    ASSERT_EQ(asFvec, &wave.header);
    EXPECT_STREQ(asFvec->name, "wave");  // the record keeps its own name

    // One interface under two names: listed once, under its first name, so a toolbar shows one icon.
    static KindRecord matrix = makeRecord("matrix");
    qor_class_gui_interface_register(cls, &matrix, nullptr, nullptr);
    const char* names[4] = {};
    // Three registrations of two records give 2. The labels array may be null when only the names
    // are wanted.
    ASSERT_EQ(qor_class_gui_interface_list(cls, 4, names, nullptr), 2);
    EXPECT_STREQ(names[0], "wave");
    EXPECT_STREQ(names[1], "matrix");
}

TEST_F(QorGuiInterfaceTest, ListInterfacesGivesNamesAndLabelsInOrder)
{
    static KindRecord matrix = makeRecord("matrix");
    static KindRecord summary = makeRecord("summary");
    static KindRecord replacement = makeRecord("matrix");
    qor_class* cls = qor_class_new("guitest_list", {});
    qor_class_gui_interface_register(cls, &matrix, nullptr, "Matrix");
    qor_class_gui_interface_register(cls, &summary, nullptr, "Summary");
    qor_class_gui_interface_register(cls, &replacement, nullptr, "Matrix table");  // replaces in place

    qor_object* object = qor_object_create(cls, 0, nullptr);
    const char* names[256] = {};
    const char* labels[256] = {};
    // Starts at -1 so that a listing that leaves the count untouched can't pass.
    int count = -1;
    // The listing follows the object's class, not the record it is called through: matrix has been
    // replaced by now, yet its function reports the replacement's label in slot 0.
    matrix.header.listInterfaces(object, nullptr, &count, names, labels);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "matrix");
    EXPECT_STREQ(labels[0], "Matrix table");
    EXPECT_STREQ(names[1], "summary");
    EXPECT_STREQ(labels[1], "Summary");
    EXPECT_EQ(qor_class_gui_interface_get(cls, gensym("matrix")), &replacement);
    qor_object_destroy(object);
}

TEST_F(QorGuiInterfaceTest, ListInterfacesNeverWritesMoreThanTheCallersArrays)
{
    // 300 records are more than the 256 entries a caller's array holds, so the listing has to stop
    // early.
    static KindRecord many[300];
    qor_class* cls = qor_class_new("guitest_many", {});
    for (int i = 0; i < 300; ++i) {
        // The std::string is gone at the end of this statement; s_name belongs to the symbol and
        // stays valid for the header.
        many[i] = makeRecord(gensym(("kind" + std::to_string(i)).c_str())->s_name);
        qor_class_gui_interface_register(cls, &many[i], nullptr, nullptr);
    }
    qor_object* object = qor_object_create(cls, 0, nullptr);
    // The guard sits right behind the 256 entries, so a 257th write would land on it and change
    // the text.
    struct Guarded {
        const char* entries[256];
        const char* guard;
    } names{}, labels{};
    names.guard = labels.guard = "untouched";
    int count = 0;
    many[0].header.listInterfaces(object, nullptr, &count, names.entries, labels.entries);
    // The count is the number of entries written, not the 300 registered. They are the first ones
    // in order of registration, so index 255 holds "kind255".
    EXPECT_EQ(count, 256);
    EXPECT_STREQ(names.guard, "untouched");
    EXPECT_STREQ(labels.guard, "untouched");
    EXPECT_STREQ(names.entries[255], "kind255");
    qor_object_destroy(object);
}

TEST_F(QorGuiInterfaceTest, CommonWordsLockAndReachConfigurationAndBuffers)
{
    KindRecord r = makeRecord("wave");
    qor_object* object = qor_object_create(fvec_class, 0, nullptr);
    qor_object* buffer = qor_object_create(fvec_class, 0, nullptr);
    int client = 0;

    r.header.lock(object, &client, 0);
    r.header.lock(object, &client, 1);  // re-entered on the same thread
    EXPECT_EQ(qor_object_last_lock_flag(object), 1);
    // Starts true, so the later check passes only if the thread really ran and was refused. A try
    // on this thread would succeed, since the lock re-enters.
    bool takenElsewhere = true;
    std::thread other([&] {
        takenElsewhere = qor_object_trylock(object);
        if (takenElsewhere)
            qor_object_unlock(object);
    });
    other.join();
    EXPECT_FALSE(takenElsewhere);
    r.header.unlock(object, &client);
    r.header.unlock(object, &client);

    EXPECT_STREQ(r.header.getConfigString(object, &client), "");
    qor_object_set_config_string(object, "bounds -1 1");
    EXPECT_STREQ(r.header.getConfigString(object, &client), "bounds -1 1");

    // Without added buffers the object counts as its own single buffer at index 0.
    EXPECT_EQ(r.header.getBufferCount(object, &client), 1);
    EXPECT_EQ(r.header.getBuffer(object, &client, 0), object);
    EXPECT_EQ(r.header.getCurrentBufferIndex(object, &client), 0);
    qor_object_add_buffer(object, buffer);
    // Added buffers take the place of that default, so the object must be added to itself to stay
    // in the list: buffer is 0, object is 1, and 2 is out of range.
    qor_object_add_buffer(object, object);
    qor_object_set_current_buffer_index(object, 1);
    EXPECT_EQ(r.header.getBufferCount(object, &client), 2);
    EXPECT_EQ(r.header.getBuffer(object, &client, 0), buffer);
    EXPECT_EQ(r.header.getBuffer(object, &client, 2), nullptr);
    EXPECT_EQ(r.header.getCurrentBufferIndex(object, &client), 1);
    EXPECT_EQ(r.header.reserved1, nullptr);
    EXPECT_EQ(r.header.reserved2, nullptr);
    qor_object_destroy(object);
}

TEST_F(QorGuiInterfaceTest, DataClassesNameTheirOwnDefaultInterface)
{
    // gensym gives one pointer per text, so comparing pointers compares names. A class without a
    // default, like marker_class, gives null, as does a null class.
    EXPECT_EQ(qor_class_gui_interface_default(bpf_class), gensym("bpf"));
    EXPECT_EQ(qor_class_gui_interface_default(fvec_class), gensym("wave"));
    EXPECT_EQ(qor_class_gui_interface_default(fmat_class), gensym("matrix"));
    EXPECT_EQ(qor_class_gui_interface_default(mat_class), gensym("matrix"));
    EXPECT_EQ(qor_class_gui_interface_default(dict_class), gensym("matrix"));
    EXPECT_EQ(qor_class_gui_interface_default(marker_class), nullptr);
    EXPECT_EQ(qor_class_gui_interface_default(nullptr), nullptr);
}

}  // namespace
