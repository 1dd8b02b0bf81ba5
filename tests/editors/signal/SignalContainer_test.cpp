// The signal views made by the container's factory over the zyl library's own records: a vector's
// "wave" (also named "fvec") and a matrix's "multiwave", whose inner editor shows one column through
// the matrix's "wave" record; what the views draw reaches the samples and the object's listeners.
#include "container/EditorContainer.h"
#include "editors/signal/MultiwaveEditor.h"
#include "editors/signal/WaveEditor.h"
#include "kit/RecordingEditorListener.h"

#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A word that starts with a digit or a minus sign becomes an integer atom and the rest become
// symbols, so { "3", "size", "50" } gives 3, size, 50. atol drops fractions: "0.5" would arrive as
// 0. The caller owns the object.
qor_object* makeSignal (const char* cls, std::vector<std::string> words)
{
    std::vector<t_atom> atoms;
    for (const auto& w : words)
    {
        t_atom a;
        // isdigit is undefined for negative char values, hence the cast.
        if (std::isdigit ((unsigned char) w[0]) || w[0] == '-')
            atom_setlong (&a, std::atol (w.c_str()));
        else
            atom_setsym (&a, gensym (w.c_str()));
        atoms.push_back (a);
    }
    std::string error;
    return reinterpret_cast<qor_object*> (zyl_script_find_class (cls)->create ((long) atoms.size(), atoms.data(), error));
}

_vopa_guiInterface* recordOf (qor_object* o, const char* name)
{
    return static_cast<_vopa_guiInterface*> (qor_class_gui_interface_get (o->cls, gensym (name)));
}

struct SignalsInTheContainer : ::testing::Test
{
    // The classes must be registered before makeSignal looks one up by name.
    SignalsInTheContainer() { zyllib_init(); }

    ~SignalsInTheContainer() override
    {
        // Views go first, while the objects they show still exist; left to member destruction,
        // they would outlive them.
        views.clear();
        for (auto* o : objects)
            qor_object_destroy (o);
    }

    // Takes over the object, so pass each one only once or it is destroyed twice. The returned
    // view stays owned by the fixture and is null if the factory made none.
    VopaEditor* show (qor_object* o, const char* interfaceName)
    {
        objects.push_back (o);
        views.emplace_back (container.createEditor (o, nullptr, recordOf (o, interfaceName)));
        return views.back().get();
    }

    testkit::RecordingEditorListener listener;
    EditorContainer container { &listener };
    std::vector<qor_object*> objects;
    std::vector<std::unique_ptr<VopaEditor>> views;
};
} // namespace

TEST_F (SignalsInTheContainer, AVectorIsShownByAWaveViewUnderEitherName)
{
    for (const char* name : { "wave", "fvec" })
    {
        auto* view = dynamic_cast<WaveEditor*> (show (makeSignal ("fvec", { "size", "100", "ramp", "-1", "1" }), name));
        ASSERT_NE (view, nullptr) << name;
        EXPECT_EQ (view->getTypeName(), "wave");
        EXPECT_EQ (view->getSampleCount(), 100);
    }
}

TEST_F (SignalsInTheContainer, AMatrixsInnerEditorShowsOneColumnAndDrawingReachesTheSamples)
{
    auto* matrix = makeSignal ("fmat", { "3", "size", "50", "names", "left", "mid", "right" });
    auto* view = dynamic_cast<MultiwaveEditor*> (show (matrix, "multiwave"));
    ASSERT_NE (view, nullptr);
    view->setStep (1.0);
    view->setSize (100, 300);

    // Static storage lets the captureless lambda below reach the list; clearing it drops entries
    // from a repeated run.
    static std::vector<std::string> heard;
    heard.clear();
    qor_object_add_listener (matrix, &heard, [] (qor_object*, void*, t_symbol*, long, t_atom* argv)
                             { heard.push_back (argv[0].a_w.w_sym->s_name); });

    // Draw into the third band (rows 200 to 300): its top is the value 1.
    view->addToLocation (0, 200, false);
    EXPECT_EQ (heard, std::vector<std::string> ({ "other" }));
    // Entry 3 describes column 2. The 34 characters end just after "max 1"; min 0 shows that other
    // samples kept their value.
    EXPECT_EQ (zyl_script_find_class ("fmat")->print (reinterpret_cast<t_object*> (matrix))[3].substr (0, 34),
               "column 2 right size 50 min 0 max 1");
    qor_object_remove_listener (matrix, &heard);

    // Three bands share 300 pixels, so y = 150 falls in the second (100 to 200), which is column
    // 1, "mid".
    view->doubleClick (10, 150, true, false);
    auto* inner = dynamic_cast<WaveEditor*> (view->getInnerEditor());
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->getTypeName(), "mid");
    EXPECT_EQ (inner->getDataOnset(), 1);
    EXPECT_EQ (inner->getInterface(), recordOf (matrix, "wave"));
    EXPECT_EQ (inner->getSampleCount(), 50);
}
