// The queries: every box-wide property and view keyword answered on the outlet, the questions that
// get no answer, the view a query addresses, and answers cut at 128 atoms.
#include "host/PropertyView.h"

using namespace hosttest;

// Each test starts with a box of its own, sends it one message at a time and compares the text of
// what the outlet sent back. Setters are called on the container or the view directly, so a wrong
// answer points at the query and not at the message that would have set the value.
struct HostQueries : HostFixture
{
    zyleditor* x = nullptr;

    // The last two atoms are the width and height, 300 by 150. The box has no view yet and is not
    // painted here; a test that needs either does it itself.
    void SetUp() override { x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) }); }

    EditorContainer& c() { return containerOf (x); }

    /** The lines the message sends. */
    std::vector<std::string> ask (const char* selector, std::vector<t_atom> atoms = {})
    {
        // Drops what earlier steps of the test sent, so the returned lines belong to this message
        // alone.
        lines().clear();
        send (x, selector, std::move (atoms));
        return lines();
    }

    // Folds the outcome into one string to compare. With no line or several it returns the count,
    // such as "(0 lines)", so a silent query shows up as a readable mismatch and out[0] is never
    // read from an empty vector.
    std::string answer (const char* selector, std::vector<t_atom> atoms = {})
    {
        auto out = ask (selector, std::move (atoms));
        return out.size() == 1 ? out[0] : "(" + std::to_string (out.size()) + " lines)";
    }
};

TEST_F (HostQueries, BoxWideProperties)
{
    show<PropertyView> (x, makeObject());
    // Four of the domain answers below follow from these bounds: min 0, max 1000, range 1000 - 0 =
    // 1000 and center (0 + 1000) / 2 = 500.
    c().setDomainBounds (0, 1000);
    c().moveCursor (250);
    struct Case
    {
        std::vector<t_atom> atoms; // of "get"
        const char* expected;
    };
    // In the expected text a number with a point is a float atom and one without is an integer, so
    // the rows pin the type as well as the value. The answer repeats the property name as it was
    // asked, dscroll or domainscrollbar. An atom after the property that is no keyword can be
    // ignored: "cursor 3" answers the position, "layout whatever" the layout.
    const Case cases[] = {
        { { symAtom ("cursor") }, "out cursor 250." },
        { { symAtom ("cursor"), longAtom (3) }, "out cursor 250." },
        { { symAtom ("cursor"), symAtom ("color") }, "out cursor color 255 0 0" },
        { { symAtom ("cursor"), symAtom ("size") }, "out cursor size 3" },
        { { symAtom ("cursor"), symAtom ("visible") }, "out cursor visible 1" },
        { { symAtom ("domain"), symAtom ("bounds") }, "out domain bounds 0. 1000." },
        { { symAtom ("domain"), symAtom ("min") }, "out domain min 0." },
        { { symAtom ("domain"), symAtom ("max") }, "out domain max 1000." },
        { { symAtom ("domain"), symAtom ("range") }, "out domain range 1000." },
        { { symAtom ("domain"), symAtom ("center") }, "out domain center 500." },
        { { symAtom ("dscroll"), symAtom ("color") }, "out dscroll color 255 255 255" },
        { { symAtom ("domainscrollbar"), symAtom ("size") }, "out domainscrollbar size 10" },
        { { symAtom ("dscroll"), symAtom ("visible") }, "out dscroll visible 1" },
        { { symAtom ("ruler"), symAtom ("fgcolor") }, "out ruler fgcolor 0 0 0" },
        { { symAtom ("ruler"), symAtom ("size") }, "out ruler size 15" },
        { { symAtom ("domainruler"), symAtom ("visible") }, "out domainruler visible 0" },
        { { symAtom ("ruler"), symAtom ("grid") }, "out ruler grid 0" },
        { { symAtom ("ruler"), symAtom ("position") }, "out ruler position top" },
        { { symAtom ("ruler"), symAtom ("unit") }, "out ruler unit milliseconds" },
        { { symAtom ("toolbar"), symAtom ("bgcolor") }, "out toolbar bgcolor 255 255 255 1." },
        { { symAtom ("toolbar"), symAtom ("size") }, "out toolbar size 30" },
        { { symAtom ("toolbar"), symAtom ("visible") }, "out toolbar visible 1" },
        { { symAtom ("toolbar"), symAtom ("position") }, "out toolbar position bottom" },
        { { symAtom ("tabs"), symAtom ("size") }, "out tabs size 20" },
        { { symAtom ("tabs"), symAtom ("visible") }, "out tabs visible 1" },
        { { symAtom ("infopanel"), symAtom ("grid") }, "out infopanel grid 0" },
        { { symAtom ("rangeruler"), symAtom ("size") }, "out rangeruler size 30" },
        { { symAtom ("rangeruler"), symAtom ("visible") }, "out rangeruler visible 0" },
        { { symAtom ("region") }, "out region 0. 0." },
        { { symAtom ("region"), symAtom ("color") }, "out region color 204 178 178" },
        { { symAtom ("region"), symAtom ("visible") }, "out region visible 0" },
        { { symAtom ("layout"), symAtom ("whatever") }, "out layout superposed" },
        { { symAtom ("orientation") }, "out orientation horizontal" },
        { { symAtom ("opacity") }, "out opacity 0." },
        { { symAtom ("bgcolor") }, "out bgcolor 255 255 255" },
        { { symAtom ("tool") }, "out tool edit" },
    };
    // The cases share one EXPECT line, so the atoms asked are printed with a failure to tell which
    // row it was.
    for (const Case& k : cases)
        EXPECT_EQ (answer ("get", k.atoms), k.expected) << atomsText ((long) k.atoms.size(), k.atoms.data());
}

TEST_F (HostQueries, QuestionsWithoutAnswers)
{
    // With a view in the box, the two "view" questions below are silent because of their form: one
    // has no keyword, the other has the keyword before the index.
    show<PropertyView> (x, makeObject());
    // The ways to get silence: nothing asked, a number where the property belongs, an unknown
    // property, a property that needs a keyword and has none (domain, toolbar), and a keyword that
    // this property does not have, even if another one does. Position is known to the toolbar but
    // not to the tabs.
    const std::vector<t_atom> silent[] = {
        {},
        { longAtom (1) },
        { symAtom ("nosuchproperty") },
        { symAtom ("domain") },
        { symAtom ("cursor"), symAtom ("nosuchkeyword") },
        { symAtom ("region"), symAtom ("bounds") },
        { symAtom ("toolbar") },
        { symAtom ("tabs"), symAtom ("position") },
        { symAtom ("ruler"), symAtom ("color") },
        { symAtom ("view"), longAtom (0) },
        { symAtom ("view"), symAtom ("bounds"), longAtom (0) },
        // Bytes that are no valid UTF-8, which JUCE's conversion would write past its text.
        { symAtom ("nott\xe1\x02\xff\xff\xff\xf5") },
        { symAtom ("cursor"), symAtom ("\x02\x06\x01\xe0\xe0\x02\x06\x02\xe0\xe0\x02") },
    };
    // Uses ask and not answer, because the point is that the outlet stays quiet: no error line and
    // no bare property name.
    for (const auto& atoms : silent)
        EXPECT_TRUE (ask ("get", atoms).empty()) << atomsText ((long) atoms.size(), atoms.data());
}

// A "get" answers under the name it was given, while the messages of their own answer under one
// fixed name. So getruler and getdomainruler both say domainruler, and getscrollbar says
// domainscrollbar. A patch that routes on the answer depends on this difference.
TEST_F (HostQueries, QueryMessagesAnswerUnderTheirPropertyName)
{
    show<PropertyView> (x, makeObject());
    c().setDomainBounds (0, 1000);
    // The unit, the toolbar position and the region are moved away from what BoxWideProperties
    // finds on a new box (milliseconds, bottom, 0 to 0), so these answers can only come from the
    // current state.
    c().setDomainRulerTimeUnit (VopaTypes::time_unit_none);
    c().setToolbarPosition (VopaTypes::position_left);
    c().setRegionSelectionBounds (10, 20);
    EXPECT_EQ (answer ("get", { symAtom ("ruler"), symAtom ("unit") }), "out ruler unit none");
    EXPECT_EQ (answer ("get", { symAtom ("domainruler"), symAtom ("unit") }), "out domainruler unit none");
    EXPECT_EQ (answer ("getruler", { symAtom ("unit") }), "out domainruler unit none");
    EXPECT_EQ (answer ("getdomainruler", { symAtom ("unit") }), "out domainruler unit none");
    EXPECT_EQ (answer ("getscrollbar", { symAtom ("size") }), "out domainscrollbar size 10");
    EXPECT_EQ (answer ("getdomainscrollbar", { symAtom ("visible") }), "out domainscrollbar visible 1");
    EXPECT_EQ (answer ("getrangeruler", { symAtom ("size") }), "out rangeruler size 30");
    EXPECT_EQ (answer ("getbgcolor"), "out bgcolor 255 255 255");
    EXPECT_EQ (answer ("getdomain", { symAtom ("center") }), "out domain center 500.");
    EXPECT_EQ (answer ("getlayout"), "out layout superposed");
    EXPECT_EQ (answer ("getopacity"), "out opacity 0.");
    EXPECT_EQ (answer ("getorientation"), "out orientation horizontal");
    EXPECT_EQ (answer ("getcursor", { symAtom ("size") }), "out cursor size 3");
    EXPECT_EQ (answer ("gettabs", { symAtom ("size") }), "out tabs size 20");
    EXPECT_EQ (answer ("getregion"), "out region 10. 20.");
    EXPECT_EQ (answer ("gettoolbar", { symAtom ("position") }), "out toolbar position left");
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("visible") }), "out view 0 visible 1");
    // Leaving out the keyword is as silent here as in the "get" form of the same question.
    EXPECT_TRUE (ask ("getview", { longAtom (0) }).empty());
    EXPECT_TRUE (ask ("getdomain").empty());
}

TEST_F (HostQueries, LayoutAnswersItsSplitSizes)
{
    // Two views, one for each of the two shares given to setLayout.
    show<PropertyView> (x, makeObject());
    show<PropertyView> (x, makeObject());
    paint (x);
    c().setLayout (VopaTypes::layout_juxtaposed, { 0.25f, 0.75f });
    // The expected text is built from the sizes the container reports, not from 0.25 and 0.75, so
    // the test asks only that the answer and the container agree, in the same order and number
    // format.
    std::string expected = "out layout juxtaposed";
    for (float size : c().getSplitSizes())
        expected += " " + atomsText (1, std::vector<t_atom> { floatAtom (size) }.data());
    // With no sizes the expected text would shrink to "out layout juxtaposed" and the comparison
    // could pass without having checked a single size.
    EXPECT_FALSE (c().getSplitSizes().isEmpty());
    EXPECT_EQ (answer ("get", { symAtom ("layout") }), expected);
}

TEST_F (HostQueries, ForemostAnswersItsObjectOnlyWhenThereIsOne)
{
    // Without a view the answer is still sent, with index 0 and nothing after it.
    EXPECT_EQ (answer ("getforemost"), "out foremost 0");
    qor_object* o = makeObject();
    show<PropertyView> (x, o);
    // Taken after the view is shown, so the references the view holds are already counted and only
    // the query can change the number.
    const int32_t before = refs (o);
    auto out = ask ("getforemost");
    ASSERT_EQ (out.size(), 1u);
    // rfind with position 0 tests for a prefix. What follows the "<" differs from object to object
    // and is left out of the comparison.
    EXPECT_EQ (out[0].rfind ("out foremost 0 <", 0), 0u) << out[0];
    // A reference left behind by the answer would keep the object alive after its last owner let
    // go.
    EXPECT_EQ (refs (o), before);
}

TEST_F (HostQueries, ViewKeywords)
{
    auto* v = show<PropertyView> (x, makeObject());
    // Gives min -1, max 2, range 2 - (-1) = 3 and center (-1 + 2) / 2 = 0.5 in the cases below.
    v->setViewBounds (-1, 2);
    v->setColorMode ({ "rainbow", "pattern" });
    v->setColorPattern ({}, { "red", "blue" });
    v->setViewLayout ("juxtaposed");
    v->shape = "peaks";
    // Deliberately out of order: the answer has to be "4 2", as stored and not sorted.
    v->visibleIndexes = { 4, 2 };
    // Read together with the columns on the next line, this covers the four forms of a paramcols
    // entry: a name wins ("x"), without one the column number is given (3), with -1 as the number
    // it is "-", and the fourth, for which the list below gives no number, answers 0.
    v->columnNames = { "x", "-", "-", "-" };
    v->columns = { -1, 3, -1 };
    v->setStep (0.5);
    v->foregroundColour = juce::Colours::orange;
    v->backgroundColour = juce::Colours::blue;
    v->depthChannelCount = 1;
    v->setDepth ({ 0.25, 2 });
    v->setFontSize (12);
    v->header = VopaTypes::header_rows;
    // JUCE keeps alpha in 8 bits, so 0.5 becomes 128 and comes back as 128 / 255 = 0.501961, the
    // number expected below.
    v->headerBackground = juce::Colours::red.withAlpha (0.5f);
    v->gridColour = juce::Colours::lime;
    v->grid = false;
    v->setHighlightColour (juce::Colours::blue);
    v->selection = { 3, 5, 9 };
    struct Case
    {
        std::vector<t_atom> atoms; // of "getview" after the index
        const char* expected;
    };
    // The colours differ in form: fgcolor and bgcolor answer three numbers, while the header, grid
    // and highlight colours add alpha as a fourth. "selection notes" repeats its second keyword
    // before the same indexes.
    const Case cases[] = {
        { { symAtom ("bounds") }, "out view 0 bounds -1. 2." },
        { { symAtom ("autobounds") }, "out view 0 autobounds 0" },
        { { symAtom ("min") }, "out view 0 min -1." },
        { { symAtom ("max") }, "out view 0 max 2." },
        { { symAtom ("range") }, "out view 0 range 3." },
        { { symAtom ("center") }, "out view 0 center 0.5" },
        { { symAtom ("colormode") }, "out view 0 colormode rainbow pattern" },
        { { symAtom ("colorpattern") }, "out view 0 colorpattern red blue" },
        { { symAtom ("layout") }, "out view 0 layout juxtaposed" },
        { { symAtom ("mixedlayout") }, "out view 0 mixedlayout superposed" },
        { { symAtom ("fgcolorgradient") }, "out view 0 fgcolorgradient 0" },
        { { symAtom ("shape") }, "out view 0 shape peaks" },
        { { symAtom ("visibleindexes") }, "out view 0 visibleindexes 4 2" },
        { { symAtom ("paramcols") }, "out view 0 paramcols x 3 - 0" },
        { { symAtom ("step") }, "out view 0 step 0.5" },
        { { symAtom ("fgcolor") }, "out view 0 fgcolor 255 165 0" },
        { { symAtom ("bgcolor") }, "out view 0 bgcolor 0 0 255" },
        { { symAtom ("depth") }, "out view 0 depth 0.25 2." },
        { { symAtom ("visible") }, "out view 0 visible 1" },
        { { symAtom ("fontsize") }, "out view 0 fontsize 12" },
        { { symAtom ("header"), symAtom ("bgcolor") }, "out view 0 header bgcolor 255 0 0 0.501961" },
        { { symAtom ("header"), symAtom ("visible") }, "out view 0 header visible 1" },
        { { symAtom ("grid"), symAtom ("visible") }, "out view 0 grid visible 0" },
        { { symAtom ("grid"), symAtom ("color") }, "out view 0 grid color 0 255 0 1." },
        { { symAtom ("highlight"), symAtom ("color") }, "out view 0 highlight color 0 0 255 1." },
        { { symAtom ("selection") }, "out view 0 selection 3 5 9" },
        { { symAtom ("selection"), symAtom ("notes") }, "out view 0 selection notes 3 5 9" },
    };
    for (const Case& k : cases)
    {
        // The table leaves out the view index, so it is put in front of each question here.
        std::vector<t_atom> atoms { longAtom (0) };
        atoms.insert (atoms.end(), k.atoms.begin(), k.atoms.end());
        EXPECT_EQ (answer ("getview", atoms), k.expected) << atomsText ((long) k.atoms.size(), k.atoms.data());
    }

    // A view drawing with its reference colours answers them.
    v->useDefaultColours = true;
    // The orange and blue set above are still stored in the view; the flag alone switches the
    // answers to black on white.
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("fgcolor") }), "out view 0 fgcolor 0 0 0");
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("bgcolor") }), "out view 0 bgcolor 255 255 255");
    v->header = VopaTypes::header_all;
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("header"), symAtom ("visible") }),
               "out view 0 header visible 0");
    // As a range the selection answers its first two numbers only, so 3 5 9 becomes 3 5.
    v->asRange = true;
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("selection") }), "out view 0 selection 3 5");
    // An empty selection answers -1, so the patch still receives a value after the keyword.
    v->selection.clear();
    EXPECT_EQ (answer ("getview", { longAtom (0), symAtom ("selection") }), "out view 0 selection -1");
}

TEST_F (HostQueries, ViewQuestionsWithoutAnswers)
{
    // Asked before there is a view, a well-formed question gets no answer. The fallback to view 0
    // needs a view 0 to exist.
    const std::vector<t_atom> bounds { longAtom (0), symAtom ("bounds") };
    EXPECT_TRUE (ask ("getview", bounds).empty());
    show<PropertyView> (x, makeObject());
    // Now that a view exists, silence comes from the form of the question. An atom too many after
    // "header visible" silences it, unlike the box-wide "cursor 3", which is answered.
    const std::vector<t_atom> silent[] = {
        { longAtom (0), symAtom ("header") },
        { longAtom (0), symAtom ("header"), symAtom ("fontstyle") },
        { longAtom (0), symAtom ("header"), symAtom ("visible"), longAtom (1) },
        { longAtom (0), symAtom ("grid"), longAtom (1) },
        { longAtom (0), symAtom ("highlight") },
        { longAtom (0), symAtom ("nosuchkeyword") },
        { symAtom ("bounds"), longAtom (0) },
        { longAtom (0), longAtom (1) },
        { longAtom (0), symAtom ("\xe1\x02\xff\xf5") },
    };
    for (const auto& atoms : silent)
        EXPECT_TRUE (ask ("getview", atoms).empty()) << atomsText ((long) atoms.size(), atoms.data());
}

TEST_F (HostQueries, IndexesOutsideTheViewsAddressViewZero)
{
    // The two views get different bounds, so the numbers in an answer tell which view was read.
    show<PropertyView> (x, makeObject())->setViewBounds (0, 1);
    show<PropertyView> (x, makeObject())->setViewBounds (5, 6);
    EXPECT_EQ (answer ("getview", { longAtom (1), symAtom ("bounds") }), "out view 1 bounds 5. 6.");
    // The answer names the view that was used, not the index that was asked: -1 and 99 both come
    // back as 0.
    EXPECT_EQ (answer ("getview", { longAtom (-1), symAtom ("bounds") }), "out view 0 bounds 0. 1.");
    EXPECT_EQ (answer ("getview", { longAtom (99), symAtom ("bounds") }), "out view 0 bounds 0. 1.");
    // A float index is cut, not rounded: 1.9 addresses view 1. Rounded to 2 it would lie outside
    // the two views and answer for view 0.
    EXPECT_EQ (answer ("getview", { floatAtom (1.9), symAtom ("bounds") }), "out view 1 bounds 5. 6.");
    EXPECT_EQ (answer ("get", { symAtom ("view"), longAtom (1), symAtom ("bounds") }), "out view 1 bounds 5. 6.");
}

TEST_F (HostQueries, AnswersAreCutAt128Atoms)
{
    auto* v = show<PropertyView> (x, makeObject());
    juce::StringArray names;
    // 300 entries for both keywords, well past the limit of 128, so each answer has to be cut.
    for (int i = 0; i < 300; ++i)
    {
        v->visibleIndexes.add (i);
        names.add ("c" + juce::String (i));
    }
    v->setColorPattern ({}, names);
    for (const char* keyword : { "visibleindexes", "colorpattern" })
    {
        // Starts at -1 so that a query that sends nothing fails, and does not pass on the count of
        // the keyword before it.
        int atoms = -1;
        // Takes the place of the recorder that fills lines() and keeps only the number of atoms.
        // The lambda captures nothing, since it has to convert to a plain function pointer; the
        // counter travels through the void pointer. argc leaves out the selector, which arrives as
        // a symbol of its own.
        maxhost_set_outlet_sink ([] (void* count, t_object*, long, t_symbol*, long argc, const t_atom*)
                                 { *static_cast<int*> (count) = (int) argc; },
                                 &atoms);
        send (x, "getview", { longAtom (0), symAtom (keyword) });
        // Puts the recorder back before atoms goes out of scope; otherwise later output would be
        // counted into a variable that no longer exists.
        recordOutput();
        EXPECT_EQ (atoms, 128) << keyword;
    }
}
