// The scatterplot view's model and life cycle over real graph and fmat objects: what each point reads
// and how, connections through the linked view, the shown buffers, the configuration text, the
// answers to changes, the parameter columns and defaults, and the ranges with their measured bounds.
#include "ScatterplotFixture.h"
#include "kit/PictureSeam.h"

#include <functional>
#include <limits>

namespace
{
using namespace scattertest;
using P = ScatterplotParameters;

// Adds nothing to the fixture: TEST_F takes the suite's name from the type, so this gives the
// model's tests a name of their own.
struct ScatterplotModel : ScatterplotFixture
{
};

TEST_F (ScatterplotModel, PointsWithOnlyAPositionTakeTheDefaults)
{
    // Two columns and no names, so the four values make the rows (1, 2) and (3, 4). With no third
    // column, everything but the position must come from the defaults.
    auto& view = show ("fmat", "2 values 1 2 3 4");
    ASSERT_EQ (view.getOwnPoints().nodes.size(), 2);
    const auto& n = node (1);
    EXPECT_EQ (std::tuple (n.x(), n.y(), n.width(), n.height(), n.angle(), n.type()), std::tuple (3.0, 4.0, 0.0, 0.0, 0.0, 0));
    EXPECT_EQ (view.getOwnPoints().colours.edge (1), juce::Colours::black);
    EXPECT_EQ (view.getOwnPoints().colours.fill (1), juce::Colours::black);
    EXPECT_TRUE (label (1).isEmpty());
    EXPECT_EQ (look (1).font.getHeight(), 12.0f);
    EXPECT_EQ (look (1).font.getStyleFlags(), (int) juce::Font::plain);
    EXPECT_TRUE (view.getOwnPoints().connectionsFrom (1).isEmpty());
    EXPECT_EQ (n.index(), 1);
    // -1 is the code of a parameter that reads no column, as against a column's index from 0 up.
    EXPECT_EQ (view.getParameterColumnIndexes()[P::width], -1);
}

TEST_F (ScatterplotModel, ANegativeSizeTakesTheOtherOrBothTheirPresets)
{
    // Rows are x, y, width, height. Row 0 has width -1 beside height 5 and becomes 5 by 5; row 2
    // has height -4 beside width 3 and becomes 3 by 3; row 1 has neither and falls to 0 by 0, the
    // preset of both.
    show ("fmat", "4 values 0 0 -1 5 1 1 -1 -1 2 2 3 -4 names x y width height");
    EXPECT_EQ (std::pair (node (0).width(), node (0).height()), std::pair (5.0, 5.0));
    EXPECT_EQ (std::pair (node (1).width(), node (1).height()), std::pair (0.0, 0.0));
    EXPECT_EQ (std::pair (node (2).width(), node (2).height()), std::pair (3.0, 3.0));
}

TEST_F (ScatterplotModel, AFixedWidthColumnStandsInForAMissingWidth)
{
    // The third column is found by its name alone. Each row keeps its own value, so row 1 is 9
    // wide, while the height, with no column of either kind, stays at its default of 0.
    auto& view = show ("fmat", "3 values 0 0 6 1 1 9 names x y fixedwidth");
    EXPECT_TRUE (view.isUsingFixedWidth());
    EXPECT_FALSE (view.isUsingFixedHeight());
    EXPECT_EQ (node (1).width(), 9.0);
    EXPECT_EQ (node (1).height(), 0.0);
}

TEST_F (ScatterplotModel, ConnectionsAreReadOnlyThroughALinkedView)
{
    // A chain over three rows gives two connections, so the empty list below comes from there
    // being no linked view, not from a graph without links.
    auto& view = show ("graph", "2 size 3 chain");
    EXPECT_EQ (WordLog::calls["getConnectionCount"], 0);
    EXPECT_EQ (WordLog::calls["findConnectionColumns"], 0);
    EXPECT_EQ (view.getParameterColumnIndexes()[P::connectionstyle], -1);
    EXPECT_TRUE (view.getOwnPoints().connections.isEmpty());

    // Naming the linked view both resolves its index and reads the connections, with no change of
    // the object needed in between.
    view.setLinkedViewName ("links");
    EXPECT_EQ (view.getLinkedViewIndex(), 0);
    ASSERT_EQ (view.getOwnPoints().connections.size(), 2);
    EXPECT_EQ (view.getParameterColumnIndexes()[P::connectionstyle], 3); // after two numbers and the labels
    EXPECT_EQ (view.getOwnPoints().connectionsFrom (0).getFirst()->to, 1);

    // An empty name only stores the name.
    view.setLinkedViewName ("");
    // The index stays at 0 although the name is now empty, so clearing the name does not unlink
    // the view; that takes an index of -1.
    EXPECT_EQ (view.getLinkedViewIndex(), 0);
    EXPECT_EQ (view.getLinkedViewName(), "");
}

TEST_F (ScatterplotModel, AConnectionWithoutStyleOrThicknessColumnsIsSolidAndOnePixel)
{
    auto& view = show ("graph", "2 size 2 link 0 1");
    // Both defaults are set to values other than the expected ones, so a link that took them would
    // show style 2 and thickness 5 instead of 0 and 1.
    view.setParameterDefault ("connectionstyle", 2);
    view.setParameterDefault ("connectionthickness", 5);
    // Names are taken by position, so the whole list is written out to reach the style at index 20
    // and the thickness at 23. The two odd names match no column, which leaves those parameters
    // without one.
    view.setParameterColumnNames ({ "x", "y", "width", "height", "fixedwidth", "fixedheight", "angle", "edgecolor",
                                    "edgeopacity", "fillcolor", "fillopacity", "type", "labeltext", "labelxoffset",
                                    "labelyoffset", "labelposition", "labelcolor", "labelopacity", "labelfontsize",
                                    "labelfontstyle", "nostyle", "connectioncolor", "connectionopacity", "nothickness" },
                                  {});
    // Linking comes last, so the connections are first read with the names and defaults above in
    // place.
    view.setLinkedViewIndex (0);
    const auto* link = view.getOwnPoints().connections.getFirst();
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (std::tuple (link->style, link->thickness, link->headSize, link->weight), std::tuple (0, 1, 10.0, 1.0));
}

TEST_F (ScatterplotModel, LabelsAndColoursAreReadOnlyWithAColumnOfTheirs)
{
    // Five rows, each with its geometry read once; the zero counts show that neither colours nor
    // labels cost a call a row when no column asks for them.
    show ("fmat", "2 size 5");
    EXPECT_EQ (WordLog::calls["getPointColors"], 0);
    EXPECT_EQ (WordLog::calls["getPointLabel"], 0);
    EXPECT_EQ (WordLog::calls["getPointGeometry"], 5);

    // The counts add up across views, so they are cleared before the next view is made, whose
    // making reads every row.
    WordLog::reset();
    show ("fmat", "3 size 5 names x y fillopacity");
    EXPECT_EQ (WordLog::calls["getPointColors"], 5);
    EXPECT_EQ (WordLog::calls["getPointLabel"], 0);

    WordLog::reset();
    // An offset is enough to have the labels read, even with no column of texts.
    show ("fmat", "3 size 5 names x y labelxoffset");
    EXPECT_EQ (WordLog::calls["getPointLabel"], 5);
}

TEST_F (ScatterplotModel, TheDefaultsLabelsAreThoseAPassOverTheRowsGave)
{
    // Read at once for every row, as the rows read one by one would give them: the defaults' font,
    // colour, position and offsets, no text; and rows read again lose a text their column gave.
    auto& view = show ("graph", "2 values 1 1 2 2 names x y labels a b");
    // The defaults change while the label column is still set, so the rows hold texts that the
    // next change of names has to take away.
    view.setParameterDefault ("labelfontsize", 14);
    view.setParameterDefault ("labelposition", 3);
    view.setParameterDefault ("labelxoffset", 0.5);
    view.setParameterDefault ("labelcolor", 0.5);
    EXPECT_EQ (label (1), "b");
    auto names = view.getParameterColumnNames();
    // A name that matches no column unsets the label text alone; the other names go back as they
    // were.
    names.set (P::labeltext, "nolabels");
    view.setParameterColumnNames (names, {});
    for (const int row : { 0, 1 })
    {
        EXPECT_EQ (label (row), "");
        EXPECT_EQ (look (row).font.getHeight(), 14.0f);
        EXPECT_EQ (look (row).position, 3);
        EXPECT_EQ (look (row).xOffset, 0.5);
        // The default opacity, 1, over the default colour.
        EXPECT_EQ (look (row).colour, view.getParameters().defaultLabelColour.withAlpha (1.0f));
    }
    // The count of labelled rows has to fall with the texts: two rows had one, and none may be
    // left counted.
    EXPECT_EQ (view.getOwnPoints().labels.labelled(), 0);
}

TEST_F (ScatterplotModel, TheExtentsAreReadAgainOnceAChangeIsHeardOrTheBoundsAreFitted)
{
    // The largest x is 8, and the content's length is measured from 0 to it, not from the smallest
    // x.
    auto& view = show ("fmat", "2 values 2 2 8 8 names x y");
    // Measured as the view was made: a resize or the box's alignment asking again reads no row.
    WordLog::reset();
    view.initOriginalLength (true);
    view.init_v_range (true);
    EXPECT_EQ (WordLog::calls["getColumnExtent"], 0);
    EXPECT_EQ (view.getContentLength(), 8.0);

    // A change heard, and each of the answers to one, measures the data again.
    const std::pair<const char*, std::function<void()>> heard[] = {
        { "objectChanged", [&] { view.objectChanged (VopaTypes::change_other); } },
        { "rowsWritten", [&] { view.rowsWritten (1, 1); } },
        { "redrawUnchanged", [&] { view.redrawUnchanged(); } },
    };
    // Starts one past the 8 already measured and grows by one a round, so each answer must find a
    // new extent: 9, then 10, then 11. A length left from the round before would fail the check.
    double x = 9.0;
    for (const auto& [name, tell] : heard)
    {
        // The edit is column, row, value, here x of row 1. It changes the data without telling the
        // view, so what is measured below depends on the answer called next.
        editObject (object, "set", "0 1 " + std::to_string (x));
        tell();
        view.initOriginalLength (true);
        EXPECT_EQ (view.getContentLength(), x) << name;
        x += 1.0;
    }

    // Fitting the bounds to the content measures the data as it is, heard or not.
    editObject (object, "set", "1 1 20");
    // Writes y of row 1 and tells nobody. Fitting must still find 20, so it cannot rely on the
    // extents kept from the last change heard.
    view.setViewBoundsToContent();
    EXPECT_EQ (view.getViewMax(), 20.0);
}

TEST_F (ScatterplotModel, LabelFontStyleFromItsColumn)
{
    // The style column holds 0 and 3, which are its bounds too. Row 0 reads as plain and row 1 as
    // underlined.
    auto& view = show ("graph", "3 values 0 0 0 1 1 3 names x y labelfontstyle labels a b");
    EXPECT_EQ (look (0).font.getStyleFlags(), (int) juce::Font::plain);
    EXPECT_EQ (look (1).font.getStyleFlags(), (int) juce::Font::underlined);
    EXPECT_EQ (label (1), "b");

    // Stretching the display range to 4 maps row 1's value, the top of its bounds, from 3 to 4.
    // That is past the last style, so the font falls back to plain.
    view.setParameterDisplayRange (-1, "labelfontstyle", 0, 4);
    EXPECT_EQ (look (1).font.getStyleFlags(), (int) juce::Font::plain);
}

TEST_F (ScatterplotModel, ARedrawWithNoChangeHeardReadsNoRowUnlessTheRowCountOrBoundsMoved)
{
    auto& view = show ("graph", "2 values 1 2 3 4 names x y");
    WordLog::reset();
    // The row count is still two and the bounds are where they were, so the redraw works from the
    // model it has.
    view.redrawUnchanged();
    EXPECT_EQ (WordLog::calls["getPointGeometry"], 0);

    // A row count the model was not read with is read again.
    editObject (object, "delete", "0 0");
    // The delete removes rows 0 to 0 and is not announced. The count of one against the two read
    // makes the model be read again, and the row left is (3, 4).
    view.redrawUnchanged();
    ASSERT_EQ (view.getOwnPoints().nodes.size(), 1);
    EXPECT_EQ (node (0).y(), 4.0);
}

// The buffers are added by hand, since each must hold a value that tells it apart: buffer i has
// its one point at x = i.
TEST_F (ScatterplotModel, ShownBuffersAreReadWithTheirIndexes)
{
    auto* owner = makeObject ("fmat", "2 values 0 0");
    objects.push_back (owner);
    std::vector<qor_object*> buffers { owner };
    for (int i = 1; i < 5; ++i)
    {
        buffers.push_back (makeObject ("fmat", "2 values " + std::to_string (i) + " 1"));
        objects.push_back (buffers.back());
    }
    // The owner goes in first and so is buffer 0 of its own list, which the last part of the test
    // needs.
    for (auto* b : buffers)
        qor_object_add_buffer (owner, b);
    // The fixture's object and record are set here because show, which the other tests use, is
    // passed over; open comes after them.
    object = owner;
    record = WordLog::watched (fmat_class);
    auto& view = open();

    // The indexes are chosen with a gap between them, so that a place in the list of shown buffers
    // (0 and 1) cannot pass for the buffer's own index (1 and 4).
    view.setVisibleBufferIndices (false, { 1, 4 });
    view.setAllBuffersVisible (true);
    ASSERT_NE (view.getBufferPoints (buffers[1]), nullptr);
    ASSERT_NE (view.getBufferPoints (buffers[4]), nullptr);
    EXPECT_EQ (view.getBufferPoints (buffers[2]), nullptr);
    EXPECT_EQ (view.getBufferPoints (buffers[1])->bufferIndex, 1);
    EXPECT_EQ (view.getBufferPoints (buffers[4])->nodes[0]->x(), 4.0);
    EXPECT_EQ (view.getBufferPoints (buffers[4])->bufferIndex, 4);

    // The object is one of its buffers: read as that buffer and as the own model.
    view.setVisibleBufferIndices (true, {});
    // The change makes the view read its models again under the new choice of buffers. The owner
    // then has two models of one point each, one looked up as a buffer and one as the view's own.
    view.objectChanged (VopaTypes::change_other);
    ASSERT_NE (view.getBufferPoints (owner), nullptr);
    EXPECT_EQ (view.getBufferPoints (owner)->nodes.size(), 1);
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 1);
}

TEST_F (ScatterplotModel, ConfigurationText)
{
    auto& view = show ("fmat", "5 size 2");
    const auto basic = "interface scatterplot, " + view.getBasicConfigAsString();
    // With the columns and the link as they start, nothing is added to the basic text; later parts
    // appear as soon as a setting departs from that.
    EXPECT_EQ (view.getConfigAsString(), basic);

    view.setParameterColumn ("y", 3, "");
    // The expected tail is the default names after y, so the text as a whole reads x by name, y by
    // its number 3, and the rest by name again.
    const auto names = P().columnNamesAsText().fromFirstOccurrenceOf (" y ", false, false);
    EXPECT_EQ (view.getConfigAsString(), basic + ", paramcols x 3 " + names);

    // A parameter set to no column is written as a dash, which holds its place so that the names
    // after it keep their positions.
    view.setParameterColumn ("y", -1, "");
    EXPECT_TRUE (view.getConfigAsString().contains ("paramcols x - width"));

    view.setLinkedViewIndex (2);
    EXPECT_TRUE (view.getConfigAsString().endsWith (", linkedviewid 2"));
    // Once there is a name it is written in place of the index.
    view.setLinkedViewName ("links");
    EXPECT_TRUE (view.getConfigAsString().endsWith (", linkedviewid links"));
    view.setLinkedViewName ({});
    // Clearing the name does not reset the index, so both are cleared before the entry leaves the
    // text.
    view.setLinkedViewIndex (-1);
    EXPECT_FALSE (view.getConfigAsString().contains ("linkedviewid"));
}

TEST_F (ScatterplotModel, EveryChangeKindRebuildsAlikeAndNoRepaintStillRebuilds)
{
    auto& view = show ("fmat", "2 values 1 1");
    editObject (object, "append", "1 constant 5");
    view.objectChanged (VopaTypes::change_append);
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 2);
    editObject (object, "delete", "0 0");
    // The range 3 to 9 lies past both rows the model held. The rebuild takes the rows from the
    // object, so a range that fits nothing does no harm to the result: one point.
    view.objectChanged (VopaTypes::change_replace, 3, 9);
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 1);

    // Holding back repaints must not hold back the model: one row and two appended make three
    // points while nothing is drawn.
    view.setViewNoRepaint (true);
    editObject (object, "append", "2");
    view.objectChanged (VopaTypes::change_other);
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 3);

    view.setDataOnset (7);
    EXPECT_EQ (view.getDataOnset(), 7);
}

TEST_F (ScatterplotModel, ColumnNamesByPosition)
{
    auto& view = show ("fmat", "5 size 2 names x y width a b");
    // A dash takes the index at its position, and a name is looked up instead, so y finds column 3
    // and its index of -1 is ignored. Height lies past the end of the names and keeps the one it
    // had.
    view.setParameterColumnNames ({ "-", "a", "-" }, { 7, -1 });
    const auto codes = view.getParameterColumnIndexes();
    const auto names = view.getParameterColumnNames();
    EXPECT_EQ (codes[P::x], 4); // 7 lowered to the last column
    EXPECT_EQ (codes[P::y], 3);
    EXPECT_EQ (codes[P::width], 0); // a "-" past the end of the indexes
    EXPECT_EQ (names[P::height], "height");

    // Too large an index is lowered to the last column, but a negative one is kept as given, so
    // code that reads these must test for below 0 and not for -1 alone.
    view.setParameterColumnNames ({ "-" }, { -3 });
    EXPECT_EQ (view.getParameterColumnIndexes()[P::x], -3);

    // An empty list is not a short one: a short list leaves the parameters past its end alone,
    // while this unsets every one of them.
    view.setParameterColumnNames ({}, {});
    for (int p = 0; p < P::count; ++p)
    {
        EXPECT_EQ (view.getParameterColumnNames()[p], "-");
        EXPECT_EQ (view.getParameterColumnIndexes()[p], -1);
    }
}

TEST_F (ScatterplotModel, OneColumnByKeyword)
{
    container.rangeRulerVisible = true;
    auto& view = show ("fmat", "5 values 1 2 3 4 5 names x y");
    // The strip is dropped first so that a valid image below can only mean it was drawn again.
    // Setting x leaves it dropped; setting y, whose range the ruler shows, draws it.
    testkit::forgetRangeRulerStrip (view);
    view.setParameterColumn ("x", 2, "");
    EXPECT_FALSE (view.getRangeRulerImage().isValid());
    // Index 9 is lowered to the last of the five columns, 4, whose value in the one row is 5.
    view.setParameterColumn ("y", 9, "");
    EXPECT_EQ (view.getParameterColumnIndexes()[P::y], 4);
    EXPECT_EQ (view.getParameterColumnNames()[P::y], "-");
    EXPECT_EQ (node (0).y(), 5.0);
    EXPECT_TRUE (view.getRangeRulerImage().isValid());

    WordLog::reset();
    // This keyword belongs to no parameter, yet the call still reads the rows.
    view.setParameterColumn ("size", 0, "");
    EXPECT_EQ (WordLog::calls["getPointGeometry"], 1); // its one row read again, nothing else changed
}

TEST_F (ScatterplotModel, DefaultsByColumnNameOrKeyword)
{
    auto& view = show ("fmat", "2 values 1 1");
    // The name given here, though no column bears it, becomes fillcolor's, so the default set
    // under that name reaches fillcolor.
    view.setParameterColumn ("fillcolor", 0, "class");
    view.setParameterDefault ("class", 0.25);
    EXPECT_EQ (view.getParameters().defaults[P::fillcolor], 0.25);

    view.setParameterDefault ("labelcolor", 0.5);
    // The number is taken as a hue at full saturation and brightness, with an alpha of 0.9.
    EXPECT_EQ (view.getParameters().defaultLabelColour, juce::Colour (0.5f, 1.0f, 1.0f, 0.9f));

    // A position has no default to set: the call is passed over and the value stays 0.
    view.setParameterDefault ("x", 3);
    EXPECT_EQ (view.getParameters().defaults[P::x], 0.0);

    // A fixed size default shows, so rebuilds, only while neither size reads a column.
    WordLog::reset();
    view.setParameterDefault ("fixedwidth", 8);
    EXPECT_EQ (WordLog::calls["getPointGeometry"], 1);
    // Giving the name x at width's position makes the width read column 0. The fixed width is then
    // hidden, and changing its default reads no row.
    view.setParameterColumnNames ({ "x", "y", "x" }, {});
    WordLog::reset();
    view.setParameterDefault ("fixedwidth", 9);
    EXPECT_EQ (WordLog::calls["getPointGeometry"], 0);
}

TEST_F (ScatterplotModel, BoundsOfAConstantColumnAreWidened)
{
    auto& view = show ("fmat", "3 values 0 0 3 1 1 3 names x y angle");
    // Every row holds 3, so half a unit is added on each side, which leaves a span of 1 to map
    // values over instead of one of 0.
    EXPECT_EQ (view.getParameters().boundsOf (P::angle).min, 2.5);
    EXPECT_EQ (view.getParameters().boundsOf (P::angle).max, 3.5);
}

TEST_F (ScatterplotModel, AConstantFontSizeColumnMapsToTheMiddleOfItsDisplayRange)
{
    auto& view = show ("graph", "3 values 0 0 12 1 1 12 names x y labelfontsize");
    EXPECT_EQ (view.getParameters().boundsOf (P::labelfontsize).min, 11.5);
    // Bounds of 11.5 to 12.5 put the value 12 half way, at (12 - 11.5) / 1 = 0.5, so the height is
    // the middle of the display range, 40.
    EXPECT_EQ (look (0).font.getHeight(), 40.0f);

    // Without the column the default is the height, at a font refresh too.
    view.setParameterColumnNames ({ "x", "y", "width", "height", "fixedwidth", "fixedheight", "angle", "edgecolor",
                                    "edgeopacity", "fillcolor", "fillopacity", "type", "labeltext", "labelxoffset",
                                    "labelyoffset", "labelposition", "labelcolor", "labelopacity", "nosize" },
                                  {});
    view.setParameterDefault ("labelfontsize", 20);
    // A range set on the font style makes the fonts anew. The height must then come from the
    // default of 20 again, not from the range the size column was mapped to.
    view.setParameterDataRange (-1, "labelfontstyle", 0, 3);
    EXPECT_EQ (look (1).font.getHeight(), 20.0f);
}

TEST_F (ScatterplotModel, DisplayRangesOfTheFixedSizes)
{
    auto& view = show ("fmat", "2 values 0 0");
    // Started at a value that no check expects, so a call that wrote nothing would be noticed.
    double min = -9, max = -9;
    view.setParameterDisplayRange (-1, "fixedwidth", -5, -2);
    view.getParameterDisplayRange (-1, "fixedwidth", &min, &max);
    EXPECT_EQ (std::pair (min, max), std::pair (0.0, 1.0));
    // A maximum below the minimum is raised to it, so 3 and 1 become 3 and 3 and are not swapped.
    view.setParameterDisplayRange (-1, "fixedwidth", 3, 1);
    view.getParameterDisplayRange (-1, "fixedwidth", &min, &max);
    EXPECT_EQ (std::pair (min, max), std::pair (3.0, 3.0));

    // A parameter without a display range still writes both results, as zeros.
    view.getParameterDisplayRange (-1, "edgecolor", &min, &max);
    EXPECT_EQ (std::pair (min, max), std::pair (0.0, 0.0));
}

TEST_F (ScatterplotModel, ARangeByCodeReachesTheFirstParameterReadingTheColumn)
{
    auto& view = show ("fmat", "3 values 0 0 1 1 1 2 names x y shared");
    // The name wins over the index 0 beside it, so all four parameters read column 2.
    view.setParameterColumn ("fillcolor", 0, "shared");
    view.setParameterColumn ("type", 0, "shared");
    view.setParameterColumn ("labelfontsize", 0, "shared");
    view.setParameterColumn ("labelfontstyle", 0, "shared");
    view.setParameterDataRange (2, "", 0, 1);
    EXPECT_TRUE (view.getParameters().range (P::fillcolor).hasDataRange);
    EXPECT_FALSE (view.getParameters().range (P::type).hasDataRange);

    // Fillcolor and type go back to names without a column, which leaves only the two font
    // parameters on column 2.
    view.setParameterColumn ("fillcolor", 0, "fillcolor");
    view.setParameterColumn ("type", 0, "type");
    view.setParameterDataRange (2, "", 0, 1);
    EXPECT_TRUE (view.getParameters().range (P::labelfontstyle).hasDataRange);
    EXPECT_FALSE (view.getParameters().range (P::labelfontsize).hasDataRange);
    // The two kinds of range search in different orders: by the same code, a data range went to
    // the font style, and this display range goes to the font size.
    view.setParameterDisplayRange (2, "", 1, 2);
    EXPECT_EQ (view.getParameters().range (P::labelfontsize).displayMin, 1.0);
}

TEST_F (ScatterplotModel, AutomaticDisplayRangesFollowTheBounds)
{
    auto& view = show ("fmat", "3 values 0 0 2 1 1 6 names x y angle");
    view.setParameterAutoDisplayRange (-1, "angle", VopaTypes::param_autorange_meanstddev);
    // For 2 and 6 the mean is 4 and the deviation 2, so the range is 4 - 2 to 4 + 2. With two
    // values that is the values themselves.
    EXPECT_EQ (view.getParameters().range (P::angle).displayMin, 2.0);
    EXPECT_EQ (view.getParameters().range (P::angle).displayMax, 6.0);
    EXPECT_EQ (view.getNumParametersWithAutoDisplayRange(), 1);
    EXPECT_TRUE (view.hasParameterAutoDisplayRange (-1, "angle"));

    // The angles are now 10 and 6, with mean 8 and deviation 2, so the top of the range follows to
    // 10.
    editObject (object, "set", "2 0 10");
    view.objectChanged (VopaTypes::change_replace);
    EXPECT_EQ (view.getParameters().range (P::angle).displayMax, 10.0);

    // Mode 0 keeps the last range.
    view.setParameterAutoDisplayRange (-1, "angle", VopaTypes::param_autorange_none);
    editObject (object, "set", "2 0 20");
    view.objectChanged (VopaTypes::change_replace);
    EXPECT_EQ (view.getParameters().range (P::angle).displayMax, 10.0);
}

TEST_F (ScatterplotModel, DisplayRangesCountOnlyWhereAColumnIsSet)
{
    auto& view = show ("fmat", "2 values 0 0 names x y");
    EXPECT_EQ (view.getNumParametersWithDisplayRange(), 0);
    // By name the column must be set too; no ranged parameter reads column 1.
    EXPECT_FALSE (view.hasParameterDisplayRange (-1, "angle"));
    EXPECT_FALSE (view.hasParameterDisplayRange (1, ""));
}

TEST_F (ScatterplotModel, AMeasurementOfAnUnsetColumnChangesNothing)
{
    auto& view = show ("fmat", "2 values 0 0 names x y");
    // The mode is accepted, but there is no column to measure, so the bounds stay at zero.
    view.setParameterAutoDisplayRange (-1, "angle", VopaTypes::param_autorange_minmax);
    EXPECT_EQ (view.getParameters().boundsOf (P::angle).min, 0.0);
    EXPECT_EQ (view.getParameters().boundsOf (P::angle).max, 0.0);
}

TEST_F (ScatterplotModel, ARebuildKeepsTheSelectionByIndex)
{
    auto& view = show ("graph", "2 values 0 0 1 1 2 2 chain");
    view.setLinkedViewIndex (0);
    // The rows are given out of order with two that do not exist. 9 and -1 are dropped and the
    // rest come back in rising order.
    view.setSelection ({ 2, 0, 9, -1 }, false);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0, 2 }));

    // Takes in the connections as well as the points, which is what puts the two links of the
    // chain into the selection checked below.
    view.editorSelectAll();
    view.objectChanged (VopaTypes::change_other);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0, 1, 2 }));
    ASSERT_EQ (view.getSelectedConnections().size(), 2);
    // Found again in the new model, not the connections the rebuild released.
    EXPECT_EQ (view.getSelectedConnections()[1], view.getOwnPoints().connections[1]);

    // Points and connections that went leave the selection.
    editObject (object, "delete", "1 2");
    view.objectChanged (VopaTypes::change_remove);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0 }));
    EXPECT_TRUE (view.getSelectedConnections().isEmpty());
}
/** What a list of points holds, a line a point, for comparing two models. */
std::vector<std::string> describe (const ScatterplotPointList& list)
{
    std::vector<std::string> lines;
    for (const auto* n : list.nodes)
    {
        // Looks, texts and colours are kept by row beside the points, so each is fetched by the
        // point's index and not by its place in the list.
        const int row = n->index();
        const auto& look = list.labels.look (row);
        juce::String line;
        line << row << " " << n->x() << " " << n->y() << " " << n->width() << " " << n->height() << " " << n->angle()
             << " " << n->type() << " " << list.colours.edge (row).toString() << " "
             << list.colours.fill (row).toString() << " " << list.labels.text (row) << " " << look.colour.toString()
             << " " << look.position << " " << look.xOffset << " " << look.yOffset << " " << look.font.getHeight()
             << " " << look.font.getStyleFlags() << " " << list.bufferIndex;
        lines.push_back (line.toStdString());
    }
    // The count is kept apart from the texts, so it gets a line of its own: two models could agree
    // on every text and still differ in it.
    lines.push_back ("labelled " + std::to_string (list.labels.labelled()));
    return lines;
}

TEST_F (ScatterplotModel, RowsWrittenAreReadAloneWhereNothingElseMovedAndShowAsANewViewWould)
{
    // Columns x y width fillcolor labelfontsize, a label each.
    const std::string data = "5 values 1 1 0.5 0 10  3 4 1 0.5 12  6 2 1.5 1 14  9 8 0.8 0.2 11 "
                             "names x y width fillcolor labelfontsize labels a b c d";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        // Writes straight to the object through its record, without telling the view, which hears
        // of it from rowsWritten.
        std::function<void (_vopa_guiInterfaceScatterplot&, void*)> write;
        int first, last;
        /** Rows read again: all four where the bounds moved, and after the written one where the font
            the rows after it start from moved. */
        int rowsRead;
    };
    // Positions and widths are not mapped through bounds, so even a point far outside costs one
    // row. The fill colours span 0 to 1 until row 3 writes 4, which shifts how every row maps:
    // four reads. Five reads of four rows mean that some row is read twice.
    const Case cases[] = {
        { "a point moved among the others", [] (auto& r, void* o) { r.setPointPosition (o, nullptr, 1, -1, 0, 1, 4, 5); }, 1, 1, 1 },
        { "a point moved past the extents", [] (auto& r, void* o) { r.setPointPosition (o, nullptr, 2, -1, 0, 1, 30, -4); }, 2, 2, 1 },
        { "two sizes",
          [] (auto& r, void* o)
          {
              r.setPointValue (o, nullptr, 1, -1, 2, 0.7);
              r.setPointValue (o, nullptr, 2, -1, 2, 1.2);
          },
          1, 2, 2 },
        { "a colour past its column's bounds", [] (auto& r, void* o) { r.setPointValue (o, nullptr, 3, -1, 3, 4); }, 3, 3, 4 },
        { "a label size of no number", [nan] (auto& r, void* o) { r.setPointValue (o, nullptr, 1, -1, 4, nan); }, 1, 1, 5 },
    };
    for (const auto& c : cases)
    {
        auto& view = show ("graph", data);
        c.write (*realRecord (object), object);
        // Cleared after the view is made and the object written, so the counts are those of
        // rowsWritten alone.
        WordLog::calls.clear();
        view.rowsWritten (c.first, c.last);
        // With a fillcolor column set, the colours are asked for once for each row read, so their
        // count stands for the rows.
        EXPECT_EQ (WordLog::calls["getPointColors"], c.rowsRead) << c.what;
        const auto model = describe (view.getOwnPoints());
        // The model and the picture are taken before open, after which the fixture's picture is
        // that of the new view.
        const auto shown = picture();

        auto& fresh = open();
        // The new view reads every row from the object, so any value that the partial reading left
        // stale shows up here as a differing line.
        EXPECT_EQ (model, describe (fresh.getOwnPoints())) << c.what;
        EXPECT_TRUE (testkit::samePixels (shown, picture())) << c.what;
    }
}
} // namespace
