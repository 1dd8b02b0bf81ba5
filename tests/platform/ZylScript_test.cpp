// Script support of the zyl stand-in, as the simulated patcher uses it.
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tries a whole number first, then a float, and takes the word as a symbol if neither reads it to
// its end. "3" becomes an integer, "0.5" a float and "bounds 0 1" one symbol with its spaces.
// "1e999" stops strtol at the e, and strtod then overflows to infinity, which the tests of refused
// times rely on.
std::vector<t_atom> atoms(const std::vector<const char*>& words)
{
    std::vector<t_atom> out;
    for (const char* w : words) {
        t_atom a;
        char* end = nullptr;
        const long n = std::strtol(w, &end, 10);
        if (*w && !*end) {
            atom_setlong(&a, n);
            out.push_back(a);
            continue;
        }
        const double x = std::strtod(w, &end);
        if (*w && !*end)
            atom_setfloat(&a, x);
        else
            atom_setsym(&a, gensym(w));
        out.push_back(a);
    }
    return out;
}

// Gives null both for an unknown class and for refused arguments, but error is filled in only by
// create, so it stays as it was when the class is unknown.
t_object* make(const char* cls, const std::vector<const char*>& args, std::string& error)
{
    const ZylScriptOps* ops = zyl_script_find_class(cls);
    if (!ops)
        return nullptr;
    std::vector<t_atom> a = atoms(args);
    return ops->create(long(a.size()), a.data(), error);
}

TEST(ZylScriptTest, EveryDataClassCanBeMadePrintedAndNamed)
{
    struct Case {
        const char* cls;
        std::vector<const char*> args;
        const char* printed;
    };
    // Covers classes with and without arguments: an fmat made without any has one column, and a
    // track may be made without an element class, in which case its line names none.
    const std::vector<Case> cases = {
        {"bpf", {}, "bpf points 0"},
        {"dict", {}, "dict entries 0"},
        {"fmat", {}, "fmat columns 1 rows 0"},
        {"fmat", {"3"}, "fmat columns 3 rows 0"},
        {"fvec", {}, "fvec size 0"},
        {"marker", {}, "marker"},
        {"mat", {}, "mat columns 1 rows 0"},
        {"scoob", {}, "scoob"},
        {"sequence", {"marker"}, "sequence element marker"},
        {"track", {"scoob"}, "track element scoob"},
        {"track", {}, "track"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string error;
        t_object* o = make(c.cls, c.args, error);
        // Asserted, because the rest of the loop reads through the object.
        ASSERT_NE(o, nullptr) << c.cls << ": " << error;
        EXPECT_TRUE(zyl_script_is_zyl_object(o));
        // A fresh object has a count of 0 and no name. Binding a name raises the count to 1 and
        // lets the symbol lookup find the object.
        EXPECT_EQ(zyl_script_refcount(o), 0);
        EXPECT_EQ(zyl_script_name_of(o), nullptr);
        // The class's line comes first; its content may follow.
        EXPECT_EQ(zyl_script_find_class(c.cls)->print(o).front(), c.printed);

        // The running number gives each object a name of its own, so no case binds a name that an
        // earlier one still holds.
        t_symbol* name = gensym(("scripttest_" + std::to_string(n++)).c_str());
        zyl_script_bind_name(o, name);
        EXPECT_STREQ(zyl_script_name_of(o), name->s_name);
        EXPECT_EQ(zyl_script_refcount(o), 1);
        EXPECT_EQ(reinterpret_cast<t_object*>(qor_object_get_from_symbol(name)), o);
    }
}

TEST(ZylScriptTest, BadArgumentsAndUnknownClassesAreRefused)
{
    EXPECT_EQ(zyl_script_find_class("nosuchclass"), nullptr);
    // A null name is answered like an unknown one.
    EXPECT_EQ(zyl_script_find_class(nullptr), nullptr);
    std::string error;
    // Three numbers leave a time without its value.
    EXPECT_EQ(make("bpf", {"1", "2", "3"}, error), nullptr);
    EXPECT_EQ(error, "bpf takes time and value pairs");
    EXPECT_EQ(make("track", {"nothing"}, error), nullptr);
    EXPECT_EQ(error, "no class nothing");
}

TEST(ZylScriptTest, EditTellsListenersAndKeepsConfiguration)
{
    std::string error;
    t_object* o = make("fvec", {}, error);
    zyl_script_bind_name(o, gensym("scripttest_edit"));
    // Static because the listener below must be a plain function pointer and therefore cannot
    // capture. Its address also identifies the listener for removal.
    static std::string lastChange;
    qor_object_add_listener(reinterpret_cast<qor_object*>(o), &lastChange,
                            [](qor_object*, void*, t_symbol*, long argc, t_atom* argv) {
                                lastChange = argc == 1 ? argv[0].a_w.w_sym->s_name : "?";
                            });
    const ZylScriptOps* ops = zyl_script_find_class("fvec");

    std::vector<t_atom> replace = atoms({"replace"});
    // The operation passes its word on to the listeners as the kind of change; without a word they
    // hear "other".
    EXPECT_TRUE(ops->edit(o, "changed", 1, replace.data(), error));
    EXPECT_EQ(lastChange, "replace");
    EXPECT_TRUE(ops->edit(o, "changed", 0, nullptr, error));
    EXPECT_EQ(lastChange, "other");

    // One atom holding the whole text, as config accepts exactly one.
    std::vector<t_atom> text = atoms({"bounds 0 1"});
    EXPECT_TRUE(ops->edit(o, "config", 1, text.data(), error));
    EXPECT_STREQ(qor_object_get_config_string(reinterpret_cast<qor_object*>(o)), "bounds 0 1");

    EXPECT_FALSE(ops->edit(o, "stretch", 0, nullptr, error));
    EXPECT_EQ(error, "fvec has no operation stretch");
    // Both words would be valid alone; it is their number that is refused.
    std::vector<t_atom> two = atoms({"add", "remove"});
    EXPECT_FALSE(ops->edit(o, "changed", 2, two.data(), error));
    EXPECT_EQ(error, "changed takes one word");
    EXPECT_FALSE(ops->edit(o, "config", 0, nullptr, error));
    EXPECT_EQ(error, "config takes one text");
    qor_object_remove_listener(reinterpret_cast<qor_object*>(o), &lastChange);
}

TEST(ZylScriptTest, EditsThatReorderElementsAreToldAsMoves)
{
    // The words edit an object made from args, and told is the kind its listener must hear.
    struct Case {
        const char* cls;
        std::vector<const char*> args;
        const char* op;
        std::vector<const char*> words;
        const char* told;
    };
    // Whether an edit is a move depends on whether the order changes, not on whether a time does.
    // With markers at 10, 20 and 30, setting the first to 25 passes the one at 20 and is a move,
    // while 15 stays in front of it and is told as "other". The same holds for the notes at 0 and
    // 100. Setting the ring of an fmat to 3 is a move, but setting it to the 3 it already has is
    // not.
    const Case cases[] = {
        {"track", {"marker", "10", "20", "30"}, "setmarker", {"0", "time", "25"}, "move"},
        {"track", {"marker", "10", "20", "30"}, "setmarker", {"0", "time", "15"}, "other"},
        {"track", {"marker", "10", "20", "30"}, "setmarker", {"2", "time", "5", "duration", "1"}, "move"},
        {"sequence", {"scoob", "0", "60", "10", "100", "62", "10"}, "set", {"0", "200", "60", "10"}, "move"},
        {"sequence", {"scoob", "0", "60", "10", "100", "62", "10"}, "set", {"1", "50", "60", "10"}, "other"},
        {"fmat", {"1", "size", "4"}, "ring", {"3"}, "move"},
        {"fmat", {"1", "size", "4", "ring", "3"}, "ring", {"3"}, "other"},
    };
    for (const Case& c : cases) {
        std::string error;
        t_object* o = make(c.cls, c.args, error);
        ASSERT_NE(o, nullptr) << error;
        // One variable serves all cases, so it is cleared before each; otherwise an edit that told
        // nothing could pass on the word of the case before.
        static std::string told;
        told.clear();
        qor_object_add_listener(reinterpret_cast<qor_object*>(o), &told,
                                [](qor_object*, void*, t_symbol*, long argc, t_atom* argv) {
                                    told = argc == 1 ? argv[0].a_w.w_sym->s_name : "?";
                                });
        std::vector<t_atom> words = atoms(c.words);
        EXPECT_TRUE(zyl_script_find_class(c.cls)->edit(o, c.op, long(words.size()), words.data(), error)) << error;
        EXPECT_EQ(told, c.told) << c.cls << " " << c.op << " " << c.words[0] << " " << c.words[1];
        auto* q = reinterpret_cast<qor_object*>(o);
        qor_object_remove_listener(q, &told);
        // A fresh object has a count of 0, so the pair takes it to 1 and back, giving the object
        // up through its count instead of through qor_object_destroy.
        qor_object_retain(q);
        qor_object_release(q);
    }
}

// Another object of the patch can only give a time that is a number, infinities refused as nan is:
// an edit of the box's views could never reach such a point, nor its neighbours' order hold it.
TEST(ZylScriptTest, EditsRefuseTimesThatAreNotFinite)
{
    // A null error means that the edit must be refused but the wording is not compared.
    struct Case {
        const char* cls;
        std::vector<const char*> args;
        const char* op;
        std::vector<const char*> words;
        const char* error;
    };
    // 1e999 is beyond a double and reads as infinity. 2.5e196 and -1e39 are finite doubles, but a
    // float ends near 3.4e38, so they too are refused where times are kept in single precision.
    const Case cases[] = {
        {"bpf", {"0", "0", "1", "1"}, "append", {"2", "0", "1e999", "1"}, "append: a time must be a number"},
        {"bpf", {"0", "0", "1", "1"}, "replace", {"0", "0", "-1e999", "1"}, "replace: a time must be a number"},
        {"bpf", {"0", "0", "1", "1"}, "set", {"1", "-1e999", "0.5"}, "set: a time must be a number"},
        {"multibpf", {"1", "0", "0", "1", "1"}, "add", {"0", "1e999", "0.5"}, "multibpf: a time must be a number"},
        {"multibpf", {"1", "0", "0", "1", "1"}, "set", {"0", "1", "-1e999", "0.5"}, "multibpf: a time must be a number"},
        // A time the fmat's single precision cannot hold is no number there either.
        {"multibpf", {"1", "0", "0", "1", "1"}, "add", {"0", "2.5e196", "0.5"}, "multibpf: a time must be a number"},
        {"multibpf", {"1", "0", "0", "1", "1"}, "set", {"0", "1", "-1e39", "0.5"}, "multibpf: a time must be a number"},
        {"sequence", {"scoob", "0", "60", "10"}, "add", {"1e999", "60", "10"}, nullptr},
        {"sequence", {"scoob", "0", "60", "10"}, "set", {"0", "-1e999", "60", "10"}, nullptr},
        {"track", {"marker", "10", "20"}, "setmarker", {"0", "time", "1e999"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        t_object* o = make(c.cls, c.args, error);
        ASSERT_NE(o, nullptr) << error;
        const ZylScriptOps* ops = zyl_script_find_class(c.cls);
        // The print from before shows that a refused edit changes nothing at all. The append case
        // starts with the good pair 2 and 0, so taking the pairs one at a time until one fails
        // would be caught here.
        const std::vector<std::string> before = ops->print(o);
        std::vector<t_atom> words = atoms(c.words);
        EXPECT_FALSE(ops->edit(o, c.op, long(words.size()), words.data(), error)) << c.cls << " " << c.op;
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(ops->print(o), before) << c.cls << " " << c.op;
        auto* q = reinterpret_cast<qor_object*>(o);
        qor_object_retain(q);
        qor_object_release(q);
    }
}

TEST(ZylScriptTest, OnlyLiveDataObjectsAreZylObjects)
{
    std::string error;
    t_object* o = make("bpf", {}, error);
    EXPECT_TRUE(zyl_script_is_zyl_object(o));
    // The address of a plain int stands for any pointer that was never a zyl object.
    int notAnObject = 0;
    EXPECT_FALSE(zyl_script_is_zyl_object(&notAnObject));
    EXPECT_FALSE(zyl_script_is_zyl_object(nullptr));
    qor_object_destroy(reinterpret_cast<qor_object*>(o));
    // The pointer is stale from here on, yet the three queries must still answer: not an object,
    // count 0, no name.
    EXPECT_FALSE(zyl_script_is_zyl_object(o));
    EXPECT_EQ(zyl_script_refcount(o), 0);
    EXPECT_EQ(zyl_script_name_of(o), nullptr);
}

}  // namespace
