// The view attributes and the inspector: "view_track" chooses the view they read and set, the
// inspector offers the views' names and the chosen view's interfaces, and enables by interface.
#include "host/PropertyView.h"

#include <set>

using namespace hosttest;

namespace
{
// The attributes the inspector enables by interface.
const char* const tableAttributes[] = {
    "view_shape", "view_opacity", "view_foremost", "view_stavecolor", "view_bounds", "view_autobounds",
    "view_colormode", "view_fgcolorgradient", "view_layout", "view_step", "view_visibleindexes", "view_paramcols",
    "view_thickness", "view_depth", "view_showmean", "view_showcolnames", "view_header_visible",
    "view_header_fgcolor", "view_header_bgcolor", "view_header_bordercolor", "view_header_fontstyle",
    "view_grid_visible", "view_scrollbars_visible", "view_toolbar_visible", "view_grid_color",
    "view_highlight_color", "view_fontsize", "view_fontstyle",
};
} // namespace

// Sets and reads the box's attributes through the host's own attribute calls and checks that they
// act on the view chosen by "view_track". The helpers turn the answers into text or a set of
// names, so that a test can compare them whole. Choices and enabling depend on the chosen view and
// are brought up to date by the inspector's queue element, so tests that change views directly set
// that element and drain before they look.
struct HostInspector : HostFixture
{
    zyleditor* x = nullptr;

    void SetUp() override { x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) }); }

    t_object* box() { return &x->header.box.b_ob; }

    std::string get (const char* attribute)
    {
        // No room is offered, so the getter allocates the atoms and this helper has to free them
        // once they are text.
        long argc = 0;
        t_atom* argv = nullptr;
        EXPECT_EQ (object_attr_getvalueof (box(), gensym (attribute), &argc, &argv), MAX_ERR_NONE);
        std::string text = atomsText (argc, argv);
        sysmem_freeptr (argv);
        return text;
    }

    void set (const char* attribute, std::vector<t_atom> atoms)
    {
        // Runs what the setter queued before returning. A test that needs the request still
        // waiting calls object_attr_setvalueof itself.
        object_attr_setvalueof (box(), gensym (attribute), (long) atoms.size(), atoms.data());
        drain();
    }

    std::string choices (const char* attribute)
    {
        long argc = 0;
        t_atom* argv = nullptr;
        // Reads "enumvals", an attribute of the attribute, which holds the words the inspector
        // offers for it.
        object_attr_attr_getvalueof (box(), gensym (attribute), gensym ("enumvals"), &argc, &argv);
        std::string text = atomsText (argc, argv);
        sysmem_freeptr (argv);
        return text;
    }

    std::set<std::string> enabled()
    {
        // A set, so the order of the attribute table has no part in the comparison.
        std::set<std::string> names;
        for (const char* attribute : tableAttributes)
            if (! object_attr_getdisabled (box(), gensym (attribute)))
                names.insert (attribute);
        return names;
    }
};

TEST_F (HostInspector, ABoxWithoutViews)
{
    EXPECT_EQ (choices ("view_track"), "0");
    EXPECT_EQ (choices ("view_interface"), "-");
    EXPECT_TRUE (enabled().empty());
    EXPECT_EQ (get ("view_fgcolor"), "0. 0. 0. 1.");
    EXPECT_EQ (get ("view_bounds"), "0. 1.");
    EXPECT_EQ (get ("view_toolbar_visible"), "2");
    EXPECT_EQ (get ("view_fontsize"), "10");
    EXPECT_EQ (get ("view_colorpattern"), "");
    EXPECT_EQ (get ("view_track"), "0");
    // Setters without a view change nothing.
    set ("view_fgcolor", { symAtom ("red") });
    set ("view_depth_max", { longAtom (5) });
    set ("view_interface", { symAtom ("wave") });
    EXPECT_EQ (get ("view_fgcolor"), "0. 0. 0. 1.");
}

TEST_F (HostInspector, TrackChoicesAreTheViewsNames)
{
    show<PropertyView> (x, makeObject())->setViewName ("a");
    show<PropertyView> (x, makeObject())->setViewName ("b");
    show<PropertyView> (x, makeObject())->setTypeName ("bpf:x");
    // The names were given after the views had been shown, so the choices are rebuilt by hand. The
    // third view has no name of its own and is offered by its type name.
    qelem_set (x->inspector_qelem);
    drain();
    EXPECT_EQ (choices ("view_track"), "a b bpf:x");

    // The index is held between 0 and the number of views, not the last view's index: with three
    // views 7 becomes 3, which chooses no view, so there is no interface and no name to read.
    set ("view_track", { longAtom (7) });
    EXPECT_EQ (x->view_track, 3);
    EXPECT_EQ (choices ("view_interface"), "-");
    EXPECT_EQ (get ("view_name"), "");
    set ("view_track", { longAtom (-2) });
    EXPECT_EQ (x->view_track, 0);
    // A float is cut to a whole number, 1.8 to 1, while a symbol leaves the choice as it was.
    set ("view_track", { floatAtom (1.8) });
    EXPECT_EQ (x->view_track, 1);
    EXPECT_EQ (get ("view_name"), "b");
    set ("view_track", { symAtom ("two") });
    EXPECT_EQ (x->view_track, 1);

    // Views taken away since: the getter keeps it within the count.
    x->view_track = 9;
    EXPECT_EQ (get ("view_track"), "3");
}

TEST_F (HostInspector, LongNamesStayWithinTheChoiceText)
{
    // Each name has 901 characters with its digit. Two and a space make 1803; the third would
    // bring the text to 2705, so it is left out whole, not cut in the middle.
    const juce::String longName = juce::String::repeatedString ("n", 900);
    for (int i = 0; i < 3; ++i)
        show<PropertyView> (x, makeObject())->setViewName (longName + juce::String (i));
    qelem_set (x->inspector_qelem);
    drain();
    const std::string text = choices ("view_track");
    EXPECT_EQ (text, (longName + "0 " + longName + "1").toStdString());
}

TEST_F (HostInspector, AccessorsFollowTheChosenView)
{
    show<PropertyView> (x, makeObject());
    auto* second = show<PropertyView> (x, makeObject());
    // The second view is given values that differ from the first's, so that reading the wrong view
    // would show.
    second->foregroundColour = juce::Colours::red;
    second->depthChannelCount = 1;
    second->setDepth ({ 0.25, 2 });
    set ("view_track", { longAtom (1) });

    EXPECT_EQ (get ("view_fgcolor"), "1. 0. 0. 1.");
    // A single-number attribute takes the first atom and ignores the rest. The first view must
    // keep its size of 10.
    set ("view_fontsize", { longAtom (20), symAtom ("ignored") });
    EXPECT_EQ (second->getFontSize(), 20);
    EXPECT_EQ (containerOf (x).getView (0)->getFontSize(), 10);

    // Each end of the depth is set alone and the other is kept: 0.25 to 2 becomes 0.25 to 5, then
    // 0.5 to 5.
    set ("view_depth_max", { longAtom (5) });
    EXPECT_EQ (second->getDepth(), (juce::Array<double> { 0.25, 5 }));
    set ("view_depth_min", { floatAtom (0.5) });
    EXPECT_EQ (second->getDepth(), (juce::Array<double> { 0.5, 5 }));
    EXPECT_EQ (get ("view_depth_min"), "0.5");
    EXPECT_EQ (get ("view_depth"), "0.5 5.");

    // Four longs for a sub-keyword's colour are passed as floats.
    set ("view_grid_color", { longAtom (1), longAtom (0), longAtom (0), longAtom (1) });
    EXPECT_EQ (second->gridColour, juce::Colours::red);
    set ("view_grid_color", { longAtom (1), longAtom (0), longAtom (0) });
    EXPECT_EQ (second->gridColour, juce::Colours::red);
    set ("view_header_bgcolor", { symAtom ("blue") });
    EXPECT_EQ (get ("view_header_bgcolor"), "0. 0. 1. 1.");
    // The value is stored as a whole number, so 2.5 reads back as 2.
    set ("view_header_visible", { floatAtom (2.5) });
    EXPECT_EQ (get ("view_header_visible"), "2");
    set ("view_toolbar_visible", { longAtom (0) });
    EXPECT_EQ (second->toolbar, VopaTypes::toolbar_invisible);

    set ("view_colormode", { symAtom ("rainbow"), symAtom ("pattern") });
    EXPECT_EQ (get ("view_colormode"), "rainbow pattern");
    set ("view_visibleindexes", { longAtom (3), longAtom (1) });
    EXPECT_EQ (get ("view_visibleindexes"), "3 1");
    set ("view_paramcols", { symAtom ("x"), longAtom (2) });
    EXPECT_EQ (get ("view_paramcols"), "x 2");
    // "view_max" has no value of its own here: it reads the upper end of the bounds just set.
    set ("view_bounds", { floatAtom (-2), floatAtom (3) });
    EXPECT_EQ (get ("view_bounds"), "-2. 3.");
    EXPECT_EQ (get ("view_max"), "3.");
    // Unlike the font size, a name with a second atom is refused as a whole, and the old empty
    // name stays.
    set ("view_name", { symAtom ("second"), symAtom ("extra") });
    EXPECT_EQ (get ("view_name"), "");
    set ("view_name", { symAtom ("second") });
    EXPECT_EQ (get ("view_name"), "second");
    // Three components are too few for a colour, so the red set on the view stays; the same green
    // with its alpha is taken.
    set ("view_fgcolor", { floatAtom (0), floatAtom (1), floatAtom (0) });
    EXPECT_EQ (get ("view_fgcolor"), "1. 0. 0. 1.");
    set ("view_fgcolor", { floatAtom (0), floatAtom (1), floatAtom (0), floatAtom (1) });
    EXPECT_EQ (get ("view_fgcolor"), "0. 1. 0. 1.");
}

TEST_F (HostInspector, AGetterGivenTooFewAtomsAllocates)
{
    auto* v = show<PropertyView> (x, makeObject());
    v->foregroundColour = juce::Colours::red;
    t_atom one;
    // Tells the getter that there is room for one atom, while a colour needs four. It has to
    // allocate its own array and point argv to it, as writing into "one" would run past its end.
    long argc = 1;
    t_atom* argv = &one;
    ASSERT_EQ (zyleditor_get_attribute_view (x, object_attr_get (box(), gensym ("view_fgcolor")), &argc, &argv),
               MAX_ERR_NONE);
    ASSERT_NE (argv, &one);
    EXPECT_EQ (atomsText (argc, argv), "1. 0. 0. 1.");
    // The array came from the getter, so the caller frees it. In the second half the caller's four
    // atoms are enough and are filled in place, which leaves nothing to free.
    sysmem_freeptr (argv);

    t_atom four[4];
    argc = 4;
    argv = four;
    ASSERT_EQ (zyleditor_get_attribute_view (x, object_attr_get (box(), gensym ("view_fgcolor")), &argc, &argv),
               MAX_ERR_NONE);
    EXPECT_EQ (argv, four);
    EXPECT_EQ (atomsText (argc, argv), "1. 0. 0. 1.");
}

TEST_F (HostInspector, EnablingByInterface)
{
    // The two views come from the classes' own interface records, since the choices and the
    // enabled attributes are taken from the interface and a plain test view would have none to
    // compare.
    VopaEditor* bpf = showAs (x, makeObject (bpf_class), "bpf");
    VopaEditor* wave = showAs (x, makeObject (fvec_class), "wave");
    ASSERT_NE (bpf, nullptr);
    ASSERT_NE (wave, nullptr);
    qelem_set (x->inspector_qelem);
    drain();

    EXPECT_EQ (choices ("view_interface"), "bpf spline");
    EXPECT_EQ (choices ("view_shape"), "bpf peaks lines steps");
    EXPECT_EQ (enabled(), (std::set<std::string> { "view_shape", "view_bounds", "view_autobounds", "view_thickness" }));
    EXPECT_EQ (get ("view_interface"), "bpf");

    // Choosing the other view is enough to change the shapes offered and the enabled set: the wave
    // view adds "view_step" and "view_showmean" to what the bpf view has.
    set ("view_track", { longAtom (1) });
    EXPECT_EQ (choices ("view_shape"), "lines peaks points zeropeaks");
    EXPECT_EQ (enabled(), (std::set<std::string> { "view_shape", "view_bounds", "view_autobounds", "view_step",
                                                   "view_thickness", "view_showmean" }));
    EXPECT_EQ (get ("view_interface"), "wave");

    // 2 is the number of views, so it is accepted but chooses none: nothing is offered and every
    // table attribute is disabled.
    set ("view_track", { longAtom (2) });
    EXPECT_EQ (choices ("view_shape"), "-");
    EXPECT_TRUE (enabled().empty());
}

TEST_F (HostInspector, AnotherInterfaceThroughTheAttribute)
{
    t_atom columns = longAtom (2);
    qor_object* m = makeObject (fmat_class, 1, &columns);
    ASSERT_NE (showAs (x, m, "multiwave"), nullptr);
    // Served from the queue, which set drains, so the new view is in place when the name is read
    // back. The choices stay those of the object's class.
    set ("view_interface", { symAtom ("wave") });
    EXPECT_EQ (get ("view_interface"), "wave");
    EXPECT_EQ (choices ("view_interface"), "matrix summary info multiwave wave multibpf sonogram pixels traces scatterplot");

    // Asked, and then the views go before the request is served: it finds no view and is dropped.
    object_attr_setvalueof (box(), gensym ("view_interface"), 1, std::vector<t_atom> { symAtom ("multiwave") }.data());
    zyleditor_clear_content (x);
    drain();
    EXPECT_FALSE (containerOf (x).hasEditors());
    // What is left is the test's own reference; the two that showAs took for the box have been
    // given back.
    EXPECT_EQ (refs (m), 1);
}
