// The "view" message: the keywords with their argument forms, one view or every view, indexes out of
// range, and a box without views.
#include "host/PropertyView.h"

#include <functional>

using namespace hosttest;

// Fixture for the "view" message, whose box starts without views. add() shows a new object in a
// PropertyView, view() sends the message, and the test then reads from the PropertyView what
// arrived there. A number in front of the keyword picks one view; without it the message goes to
// every view. Most tables here are run row by row on one view, so a row may depend on the state
// left by an earlier one.
struct HostViewProperties : HostFixture
{
    zyleditor* x = nullptr;

    void SetUp() override { x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) }); }

    PropertyView* add() { return show<PropertyView> (x, makeObject()); }
    void view (std::vector<t_atom> atoms) { send (x, "view", std::move (atoms)); }
};

TEST_F (HostViewProperties, ColourForms)
{
    auto* v = add();
    const juce::Colour blue = juce::Colours::blue;
    struct Case
    {
        std::vector<t_atom> atoms;
        juce::Colour foreground; // blue: unchanged
    };
    // 256, 511 and -1 have the low bytes 0, 255 and 255. Among the fractions, 2 gives 510 and so
    // 254, 0.5 gives 127.5 and is cut to 127, and 1e300 ends as 255. An integer alpha is not a
    // part of 255: the 255 in the lime row is limited to 1, fully opaque.
    const Case cases[] = {
        { { symAtom ("fgcolor"), symAtom ("red") }, juce::Colours::red },
        { { symAtom ("fgcolor"), symAtom ("nosuchcolour") }, blue }, // a name of no colour changes nothing
        { { symAtom ("fgcolor"), longAtom (255), longAtom (0), longAtom (0) }, juce::Colours::red },
        { { symAtom ("fgcolor"), floatAtom (1), floatAtom (0), floatAtom (0) }, juce::Colours::red },
        { { symAtom ("fgcolor"), floatAtom (1), floatAtom (0), floatAtom (0), floatAtom (0.5) },
          juce::Colours::red.withAlpha (0.5f) },
        // Integers use their low eight bits; fractions are scaled by 255 first.
        { { symAtom ("fgcolor"), longAtom (256), longAtom (511), longAtom (-1) }, juce::Colour (0, 255, 255) },
        { { symAtom ("fgcolor"), floatAtom (2), floatAtom (0.5), floatAtom (1e300) }, juce::Colour (254, 127, 255) },
        // An alpha beyond 0 to 1 is kept within it.
        { { symAtom ("fgcolor"), longAtom (0), longAtom (255), longAtom (0), longAtom (255) }, juce::Colours::lime },
        { { symAtom ("fgcolor"), floatAtom (1), floatAtom (0) }, blue },
        { { symAtom ("fgcolor"), symAtom ("red"), symAtom ("green") }, blue },
        { { symAtom ("fgcolor"), floatAtom (1), symAtom ("x"), floatAtom (0) }, blue },
        { { symAtom ("fgcolor") }, blue },
    };
    for (const Case& k : cases)
    {
        // Set back to blue before each row, so "unchanged" can be told from a colour left by the
        // row before, and the rows may stand in any order.
        containerOf (x).setViewForegroundColor (0, blue);
        view (k.atoms);
        // Prints the message of the failing row, since the table gives the rows no names.
        EXPECT_EQ (v->getForegroundColour(), k.foreground) << atomsText ((long) k.atoms.size(), k.atoms.data());
    }

    containerOf (x).setViewBackgroundColor (0, blue);
    view ({ symAtom ("bgcolor"), symAtom ("nosuchcolour") });
    EXPECT_EQ (v->getBackgroundColour(), blue);
    // No index is given, so this goes to every view, here the only one.
    view ({ symAtom ("stavecolor"), longAtom (0), longAtom (128), longAtom (0) });
    EXPECT_EQ (v->getStaveColour(), juce::Colour (0, 128, 0));
}

TEST_F (HostViewProperties, OneViewEveryViewAndIndexesOutOfRange)
{
    PropertyView* views[] = { add(), add(), add() };
    // Reads all three sizes at once, so each check also proves that the views not addressed kept
    // theirs.
    auto sizes = [&] { return std::vector<int> { views[0]->getFontSize(), views[1]->getFontSize(), views[2]->getFontSize() }; };

    view ({ symAtom ("fontsize"), longAtom (12) });
    EXPECT_EQ (sizes(), (std::vector<int> { 12, 12, 12 }));
    view ({ longAtom (1), symAtom ("fontsize"), longAtom (20) });
    EXPECT_EQ (sizes(), (std::vector<int> { 12, 20, 12 }));
    // An index past the end means the last view, here view 2.
    view ({ longAtom (99), symAtom ("fontsize"), longAtom (30) });
    EXPECT_EQ (sizes(), (std::vector<int> { 12, 20, 30 }));
    // A fractional index is cut, not rounded: 0.9 is view 0.
    view ({ floatAtom (0.9), symAtom ("fontsize"), longAtom (16) });
    EXPECT_EQ (sizes(), (std::vector<int> { 16, 20, 30 }));
    // A negative index means every view, the same as leaving the index out.
    view ({ longAtom (-5), symAtom ("fontsize"), longAtom (14) });
    EXPECT_EQ (sizes(), (std::vector<int> { 14, 14, 14 }));

    // A keyword must follow the index; a lone atom is no message.
    view ({ longAtom (0), longAtom (20) });
    // The three refused messages share the check below. It works because none of them carries the
    // current size of 14.
    view ({ symAtom ("fontsize") });
    view ({ longAtom (0), symAtom ("nosuchkeyword"), longAtom (1) });
    EXPECT_EQ (sizes(), (std::vector<int> { 14, 14, 14 }));
}

TEST_F (HostViewProperties, ABoxWithoutViewsIgnoresEveryKeyword)
{
    // The keywords belong to different groups, such as colours, bounds, value lists and matrix
    // properties, so that each way through the message meets a box with nothing to act on.
    for (const char* keyword : { "name", "fgcolor", "colorpattern", "min", "selection", "visible", "set", "highlight",
                                 "interface", "header", "toolbar" })
        view ({ longAtom (0), symAtom (keyword), symAtom ("red"), longAtom (1) });
    EXPECT_FALSE (containerOf (x).hasEditors());
    // Index 0 has no view behind it, and that is not reported as an error either.
    EXPECT_TRUE (lines().empty());
}

TEST_F (HostViewProperties, Bounds)
{
    auto* v = add();
    auto bounds = [v] { return std::pair<double, double> { v->getViewMin(), v->getViewMax() }; };
    // Each step below starts from the bounds the one before left, so the expected pairs only hold
    // in this order.
    v->setViewBounds (0, 10);

    view ({ symAtom ("min"), longAtom (2) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { 2, 10 }));
    // The second number of "min" is a width, not an end: 2 + 3 = 5.
    view ({ symAtom ("min"), longAtom (2), longAtom (3) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { 2, 5 }));
    view ({ symAtom ("max"), floatAtom (9.5) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { 2, 9.5 }));
    view ({ symAtom ("bounds"), longAtom (-1), longAtom (4) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { -1, 4 }));
    // "range" keeps the centre and changes the width. The centre of -1 to 4 is 1.5, and half of 10
    // on each side gives -3.5 to 6.5.
    view ({ symAtom ("range"), longAtom (10) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { -3.5, 6.5 }));
    // Centre 5 with a width of 2 gives 4 to 6.
    view ({ symAtom ("center"), longAtom (5), longAtom (2) });
    EXPECT_EQ (bounds(), (std::pair<double, double> { 4, 6 }));
    // The first number of "min" is taken at single precision.
    view ({ symAtom ("min"), floatAtom (0.1) });
    // 0.1 has no exact binary form, so the float widened to double differs from the double 0.1.
    // Comparing with plain 0.1 would fail.
    EXPECT_EQ (v->getViewMin(), (double) 0.1f);
    // Forms that fit no row.
    view ({ symAtom ("max"), longAtom (1), longAtom (2) });
    view ({ symAtom ("bounds"), longAtom (1) });
    view ({ symAtom ("range"), symAtom ("x") });
    EXPECT_EQ (bounds(), (std::pair<double, double> { (double) 0.1f, 6 }));
}

TEST_F (HostViewProperties, HighlightSelectionAndVisibility)
{
    auto* v = add();
    // The second view is needed for the visibility checks at the end, which hide one view and show
    // the other.
    add();
    view ({ longAtom (0), symAtom ("highlight"), longAtom (3), longAtom (5), longAtom (7) });
    EXPECT_EQ (v->highlighted, (juce::Array<int> { 3, 5, 7 }));
    // Without numbers the list is emptied, not kept.
    view ({ longAtom (0), symAtom ("highlight") });
    EXPECT_TRUE (v->highlighted.isEmpty());
    // The word "color" turns the same keyword into a colour setting, which takes the usual colour
    // forms.
    view ({ longAtom (0), symAtom ("highlight"), symAtom ("color"), symAtom ("blue") });
    EXPECT_EQ (v->getHighlightColour(), juce::Colours::blue);
    view ({ longAtom (0), symAtom ("highlight"), symAtom ("color"), longAtom (0), longAtom (255), longAtom (0) });
    EXPECT_EQ (v->getHighlightColour(), juce::Colour (0, 255, 0));
    // One fraction is no colour, so the green from the message before stays.
    view ({ longAtom (0), symAtom ("highlight"), symAtom ("color"), floatAtom (1) });
    EXPECT_EQ (v->getHighlightColour(), juce::Colour (0, 255, 0));

    // Negative indexes are dropped and the others keep their order: 1, -1, 4 becomes 1, 4.
    view ({ longAtom (0), symAtom ("selection"), longAtom (1), longAtom (-1), longAtom (4) });
    EXPECT_EQ (v->selection, (juce::Array<int> { 1, 4 }));
    EXPECT_TRUE (v->kind.isEmpty());
    // A leading name sets the kind and leaves the selection empty. A leading number makes the
    // atoms a list of indexes, as in the next message.
    view ({ longAtom (0), symAtom ("selection"), symAtom ("notes") });
    EXPECT_TRUE (v->selection.isEmpty());
    EXPECT_EQ (v->kind, "notes");
    // Only integers count in the list. 2.5 is skipped and not cut to 2, and the name after it does
    // not end the list.
    view ({ longAtom (0), symAtom ("selection"), longAtom (2), floatAtom (2.5), symAtom ("x"), longAtom (6) });
    EXPECT_EQ (v->selection, (juce::Array<int> { 2, 6 }));

    // The view of the current tab would show again: hide the other one.
    VopaEditor* second = containerOf (x).getView (1);
    // An extra atom makes the message invalid, so the view stays visible although the first number
    // is 0.
    view ({ longAtom (1), symAtom ("visible"), longAtom (0), longAtom (2) });
    EXPECT_TRUE (second->isViewVisible());
    view ({ longAtom (1), symAtom ("visible"), longAtom (0) });
    EXPECT_FALSE (second->isViewVisible());
    // "solo" shows the addressed view, hidden just before, and hides the other one. The next
    // message does the same the other way round.
    view ({ longAtom (1), symAtom ("visible"), symAtom ("solo") });
    EXPECT_FALSE (v->isViewVisible());
    EXPECT_TRUE (second->isViewVisible());
    view ({ longAtom (0), symAtom ("visible"), symAtom ("solo") });
    EXPECT_TRUE (v->isViewVisible());
    EXPECT_FALSE (second->isViewVisible());
}

TEST_F (HostViewProperties, SelectionOfEveryViewTakesEachViewsRangeFlag)
{
    auto* first = add();
    auto* second = add();
    // The two views differ in this flag while one message serves both. Each still gets the atoms
    // as sent: 1 and 3 are not spelled out as 1, 2, 3.
    second->asRange = true;
    view ({ symAtom ("selection"), longAtom (1), longAtom (3) });
    EXPECT_EQ (first->selection, (juce::Array<int> { 1, 3 }));
    EXPECT_EQ (second->selection, (juce::Array<int> { 1, 3 }));
}

TEST_F (HostViewProperties, MatrixProperties)
{
    auto* v = add();
    // The starting colours are kept for the rows with an unknown colour name, which must change
    // nothing. The "bordercolor" row of that sort has to stay ahead of the row that sets a real
    // border colour.
    const juce::Colour headerForeground = v->headerForeground, headerBorder = v->headerBorder;
    struct Case
    {
        std::vector<t_atom> atoms;
        // Called after the row's message has been sent, so it sees the view as it is then and not
        // as it was when the table was built.
        std::function<bool()> holds;
    };
    // Unknown words do not keep the old value here: "whatever" gives all headers and "sometimes" a
    // retractable toolbar. Each of these rows follows one that set something else, so the fallback
    // is seen to act.
    const Case cases[] = {
        { { symAtom ("header"), symAtom ("visible"), symAtom ("columns") },
          [&] { return v->header == VopaTypes::header_columns; } },
        { { symAtom ("header"), symAtom ("visible"), symAtom ("whatever") },
          [&] { return v->header == VopaTypes::header_all; } },
        { { symAtom ("header"), symAtom ("visible"), longAtom (2) }, [&] { return v->header == VopaTypes::header_rows; } },
        { { symAtom ("header"), symAtom ("fontstyle"), symAtom ("bold") },
          [&] { return v->headerStyle == juce::Font::bold; } },
        { { symAtom ("header"), symAtom ("fontstyle"), longAtom (2) },
          [&] { return v->headerStyle == juce::Font::italic; } },
        { { symAtom ("header"), symAtom ("bgcolor"), symAtom ("red") },
          [&] { return v->headerBackground == juce::Colours::red; } },
        { { symAtom ("header"), symAtom ("fgcolor"), symAtom ("nosuchcolour") },
          [&] { return v->headerForeground == headerForeground; } },
        { { symAtom ("header"), symAtom ("bordercolor"), symAtom ("nosuchcolour") },
          [&] { return v->headerBorder == headerBorder; } },
        { { symAtom ("header"), symAtom ("bordercolor"), floatAtom (0), floatAtom (0), floatAtom (1), floatAtom (0.5) },
          [&] { return v->headerBorder == juce::Colours::blue.withAlpha (0.5f); } },
        { { symAtom ("grid"), symAtom ("visible"), longAtom (0) }, [&] { return ! v->grid; } },
        { { symAtom ("grid"), symAtom ("color"), longAtom (0), longAtom (0), longAtom (255) },
          [&] { return v->gridColour == juce::Colours::blue; } },
        { { symAtom ("scrollbars"), symAtom ("visible"), longAtom (0) }, [&] { return ! v->scrollbars; } },
        { { symAtom ("toolbar"), symAtom ("visible"), symAtom ("invisible") },
          [&] { return v->toolbar == VopaTypes::toolbar_invisible; } },
        { { symAtom ("toolbar"), symAtom ("visible"), symAtom ("visible") },
          [&] { return v->toolbar == VopaTypes::toolbar_visible; } },
        { { symAtom ("toolbar"), symAtom ("visible"), symAtom ("retractable") },
          [&] { return v->toolbar == VopaTypes::toolbar_retractable; } },
        { { symAtom ("toolbar"), symAtom ("visible"), longAtom (0) },
          [&] { return v->toolbar == VopaTypes::toolbar_invisible; } },
        { { symAtom ("toolbar"), symAtom ("visible"), symAtom ("sometimes") },
          [&] { return v->toolbar == VopaTypes::toolbar_retractable; } },
    };
    for (const Case& k : cases)
    {
        view (k.atoms);
        EXPECT_TRUE (k.holds()) << atomsText ((long) k.atoms.size(), k.atoms.data());
    }
}

TEST_F (HostViewProperties, ViewKeywords)
{
    auto* v = add();
    // Orange is named in no row, so finding it in the pattern proves that it came from the view's
    // foreground.
    v->foregroundColour = juce::Colours::orange;
    v->depthChannelCount = 1;
    struct Case
    {
        std::vector<t_atom> atoms;
        std::function<bool()> holds;
    };
    // In lists, atoms of the wrong type are mostly skipped: "colormode" drops the 3 and
    // "colorpattern" the 5. Numbers are often cut to integers, as 2.7 to 2 in "visibleindexes" and
    // 3.9 to 3 in "thickness", while "step" keeps its 0.5. The "drawmean" 0.5 is cut to 0 and so
    // switches off what "showmean" switched on one row before.
    const Case cases[] = {
        { { symAtom ("colormode"), symAtom ("rainbow"), longAtom (3), symAtom ("fgcolor") },
          [&] { return v->getColorMode() == juce::StringArray { "rainbow", "fgcolor" }; } },
        // Unknown colour names take the view's foreground colour.
        { { symAtom ("colorpattern"), symAtom ("red"), longAtom (5), symAtom ("nosuchcolour") },
          [&]
          {
              // The names keep the unknown word while the colours hold its replacement, so both
              // lists have the same length and an entry in one matches the entry in the other.
              return v->getColorPatternNames() == juce::StringArray { "red", "nosuchcolour" }
                     && v->colorPattern == juce::Array<juce::Colour> { juce::Colours::red, juce::Colours::orange };
          } },
        { { symAtom ("fgcolorgradient"), longAtom (1) }, [&] { return v->getForegroundColorGradient(); } },
        { { symAtom ("opacity"), floatAtom (0.25), symAtom ("x") }, [&] { return v->getViewOpacity() == 0.25f; } },
        { { symAtom ("layout"), symAtom ("juxtaposed") }, [&] { return v->getViewLayout() == "juxtaposed"; } },
        { { symAtom ("mixedlayout"), symAtom ("juxtaposed"), longAtom (1) },
          [&] { return v->getMixedLayoutGroup() == "juxtaposed"; } },
        { { symAtom ("visibleindexes"), longAtom (1), floatAtom (2.7), symAtom ("x"), longAtom (3) },
          [&] { return ! v->allIndexes && v->visibleIndexes == juce::Array<int> { 1, 2, 3 }; } },
        { { symAtom ("visibleindexes"), symAtom ("all") },
          [&] { return v->allIndexes && v->visibleIndexes.isEmpty(); } },
        { { symAtom ("paramcols"), symAtom ("x"), longAtom (3), symAtom ("y") },
          [&]
          {
              // Nothing is skipped here: a name gets the column -1, and a number gets the name
              // "-". The position of each atom is therefore the same in both lists.
              return v->columnNames == juce::StringArray { "x", "-", "y" } && v->columns == juce::Array<int> { -1, 3, -1 };
          } },
        { { symAtom ("showmean"), longAtom (1) }, [&] { return v->drawMean; } },
        { { symAtom ("drawmean"), floatAtom (0.5) }, [&] { return ! v->drawMean; } },
        { { symAtom ("showcolnames"), longAtom (1) }, [&] { return v->drawNames; } },
        { { symAtom ("showname"), longAtom (1) }, [&] { return v->drawViewNameFlag; } },
        { { symAtom ("shape"), symAtom ("peaks") }, [&] { return v->shape == "peaks"; } },
        { { symAtom ("thickness"), floatAtom (3.9) }, [&] { return v->getLineThickness() == 3; } },
        { { symAtom ("step"), floatAtom (0.5) }, [&] { return v->getStep() == 0.5; } },
        { { symAtom ("autobounds"), longAtom (2) }, [&] { return v->getViewAutoBounds() == VopaTypes::autobounds_reminmax; } },
        { { symAtom ("depth"), floatAtom (0.25), symAtom ("x"), longAtom (2) },
          [&] { return v->getDepth() == juce::Array<double> { 0.25, 2 }; } },
        { { symAtom ("fontsize"), longAtom (18) }, [&] { return v->getFontSize() == 18; } },
        { { symAtom ("fontstyle"), symAtom ("italic") }, [&] { return v->fontStyle == juce::Font::italic; } },
        { { symAtom ("fontstyle"), symAtom ("heavy") }, [&] { return v->fontStyle == juce::Font::plain; } },
        { { symAtom ("fontstyle"), longAtom (4) }, [&] { return v->fontStyle == juce::Font::underlined; } },
    };
    for (const Case& k : cases)
    {
        // The rows leave out the index, and 0 is put in front of each. This matters for
        // "colorpattern", whose fallback colour differs when every view is addressed.
        std::vector<t_atom> atoms { longAtom (0) };
        atoms.insert (atoms.end(), k.atoms.begin(), k.atoms.end());
        view (atoms);
        EXPECT_TRUE (k.holds()) << atomsText ((long) k.atoms.size(), k.atoms.data());
    }
}

TEST_F (HostViewProperties, ColourPatternOfEveryViewFallsBackToBlack)
{
    auto* v = add();
    // Set to a colour other than black, so the check shows that the view's foreground is not used
    // when the message names no view.
    v->foregroundColour = juce::Colours::orange;
    view ({ symAtom ("colorpattern"), symAtom ("nosuchcolour") });
    EXPECT_EQ (v->colorPattern, juce::Array<juce::Colour> { juce::Colours::black });
}

TEST_F (HostViewProperties, ValueListsAreTypedAndCut)
{
    auto* v = add();
    qor_object* o = makeObject();
    t_atom object;
    // An object is a type that value lists do not carry. Its entry arrives as unset and is not
    // dropped, so the entries after such an atom would keep their positions.
    qor_atom_setobject (&object, o);
    view ({ symAtom ("add"), longAtom (1), floatAtom (2.5), symAtom ("w"), object });
    EXPECT_EQ (v->valuesOp, "add");
    // Stops the test before the entries are read by index.
    ASSERT_EQ (v->values.size(), 4u);
    EXPECT_EQ (v->values[0].type, EditorAtom::type_integer);
    EXPECT_EQ (v->values[0].integer, 1);
    EXPECT_EQ (v->values[1].type, EditorAtom::type_float);
    EXPECT_EQ (v->values[1].value, 2.5);
    EXPECT_EQ (v->values[2].type, EditorAtom::type_text);
    EXPECT_EQ (v->values[2].text, "w");
    EXPECT_EQ (v->values[3].type, EditorAtom::type_unset);

    std::vector<t_atom> many { symAtom ("set") };
    // More values than the limit of 1024, numbered from 0 so that the last one kept, 1023, shows
    // that the list is cut at its end.
    for (int i = 0; i < 1500; ++i)
        many.push_back (longAtom (i));
    view (many);
    EXPECT_EQ (v->valuesOp, "set");
    ASSERT_EQ (v->values.size(), 1024u);
    EXPECT_EQ (v->values.back().integer, 1023);

    view ({ symAtom ("delete"), longAtom (7) });
    EXPECT_EQ (v->valuesOp, "delete");
    EXPECT_EQ (v->values.size(), 1u);
    // A keyword without values does not reach the view. Had an empty list been passed on, the size
    // would now be 0 instead of the 1 left by the message before.
    view ({ symAtom ("delete") });
    EXPECT_EQ (v->values.size(), 1u);
}

TEST_F (HostViewProperties, NameUpdatesTheInspector)
{
    auto* v = add();
    add();
    view ({ longAtom (0), symAtom ("name"), symAtom ("first") });
    EXPECT_EQ (v->getViewName(), "first");
    long argc = 0;
    t_atom* argv = nullptr;
    // The names offered by the inspector are the "enumvals" of the "view_track" attribute. With a
    // count of 0 and a null pointer the call allocates the list itself, and the test has to free
    // it.
    ASSERT_EQ (object_attr_attr_getvalueof (&x->header.box.b_ob, gensym ("view_track"), gensym ("enumvals"), &argc, &argv),
               MAX_ERR_NONE);
    // Only the first view was named, so the second still appears under its default "bpf:test".
    EXPECT_EQ (atomsText (argc, argv), "first bpf:test");
    sysmem_freeptr (argv);
    // A name is a single atom. Two words are refused whole, not joined or cut to the first.
    view ({ longAtom (0), symAtom ("name"), symAtom ("a"), symAtom ("b") });
    EXPECT_EQ (v->getViewName(), "first");
}
