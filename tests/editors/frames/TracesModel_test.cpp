// The traces view's model: its columns found by name or given by index, the depth that follows the
// colour column until one is given, colour modes and shapes, length and value range in the three
// addressings, change handling and the configuration text.
#include "editors/frames/TracesFixture.h"
#include "kit/PictureSeam.h"

using tracestest::TracesView;

namespace
{
// One trace, two frames, each written as value, colour, thickness: 0.5, 0.2, 0.1 and then 1, 0.8,
// 0.3. The numbers expected in the tests below derive from these.
const std::vector<const char*> twoFrames { "1", "values", "0.5", "0.2", "0.1", "1", "0.8", "0.3" };

// The start of the configuration text, taken from the view itself, so that a comparison with it
// tests only the words written after it. A view left at its defaults writes nothing more.
juce::String basicPart (TracesEditor& e)
{
    return "interface traces, " + e.getBasicConfigAsString();
}
} // namespace

TEST (TracesModelTest, ANewViewFindsItsColumnsAndTakesItsDepthFromTheColourColumn)
{
    TracesView v (twoFrames);
    auto& e = *v.editor;
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 0, 1, 2 }));
    // Floats, since the comparison is exact and the values are kept in single precision: 0.2f
    // widened to double is not 0.2.
    EXPECT_EQ (e.getDepth(), (juce::Array<double> { 0.2f, 0.8f }));
    EXPECT_EQ (e.getConfigAsString(), basicPart (e));
    EXPECT_EQ (e.getTypeName(), "traces");
    EXPECT_EQ (e.getViewName(), "traces");
    // Length: the frames; value range: the bands, min 0.5 - 0.05, max 1 + 0.15.
    EXPECT_EQ (e.getContentLength(), 2.0);
    EXPECT_NEAR (e.getViewMin(), 0.45, 1e-6);
    EXPECT_NEAR (e.getViewMax(), 1.15, 1e-6);
}

TEST (TracesModelTest, AColourDisplayRangeBecomesTheDepthAndIsWritten)
{
    TracesView v (twoFrames);
    auto& e = *v.editor;
    EXPECT_TRUE (e.hasParameterDisplayRange (-1, "color"));
    EXPECT_FALSE (e.hasParameterDisplayRange (-1, "value"));
    // With an index of -1 the parameter is found by its name, with an empty name by its index: 1
    // is the colour.
    EXPECT_TRUE (e.hasParameterDisplayRange (1, ""));
    EXPECT_EQ (e.getNumParametersWithDisplayRange(), 1);

    e.setParameterDisplayRange (-1, "color", 0.0, 10.0);
    EXPECT_EQ (e.getDepth(), (juce::Array<double> { 0.0, 10.0 }));
    EXPECT_TRUE (e.getConfigAsString().endsWith (", depth 0 10"));

    // A high end below the low one is raised to it, so 5 to 2 becomes 5 to 5.
    e.setParameterDisplayRange (-1, "color", 5.0, 2.0);
    double lo = -1.0, hi = -1.0;
    e.getParameterDisplayRange (-1, "color", &lo, &hi);
    EXPECT_EQ (lo, 5.0);
    EXPECT_EQ (hi, 5.0);

    // Other parameters are left alone; a given depth no longer follows the colour column.
    e.setParameterDisplayRange (0, "", 1.0, 2.0);
    EXPECT_EQ (e.getDepth(), (juce::Array<double> { 5.0, 5.0 }));
    // The colour now reads the thickness column, whose values run from 0.1 to 0.3; a depth still
    // following its column would change to these.
    e.setParameterColumnNames ({ "value", "thickness", "color" }, {});
    EXPECT_EQ (e.getDepth(), (juce::Array<double> { 5.0, 5.0 }));
}

TEST (TracesModelTest, ColumnNamesAndIndexesFollowTheHostsParamcols)
{
    // No column bears the name of a parameter, so each index starts at -1.
    TracesView v ({ "1", "columns", "a", "b", "c", "v", "frames", "2" });
    auto& e = *v.editor;
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { -1, -1, -1 }));

    // The name decides where it is found: "v" is column 3 whatever index comes with it. Parameters
    // past the end of the list become "-" with index -1.
    e.setParameterColumnNames ({ "v" }, { -1 });
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 3, -1, -1 }));
    EXPECT_EQ (e.getParameterColumnNames(), (juce::StringArray { "v", "-", "-" }));
    EXPECT_TRUE (e.getConfigAsString().endsWith (", paramcols v - -"));

    // Indexes given with "-" are kept as they are, even 5 in an object whose last column is 3.
    e.setParameterColumnNames ({ "-", "-" }, { 3, 5 });
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 3, 5, -1 }));
    EXPECT_EQ (e.getParameterColumnNames(), (juce::StringArray { "-", "-", "-" }));

    // A "-" without its index takes column 0; an empty list changes nothing.
    e.setParameterColumnNames ({ "b", "-", "-" }, { -1 });
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 1, 0, 0 }));
    e.setParameterColumnNames ({}, {});
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 1, 0, 0 }));
}

TEST (TracesModelTest, SetParameterColumnLimitsAnIndexToTheRecordsColumns)
{
    TracesView v ({ "1", "columns", "value", "color", "thickness", "x", "frames", "2" });
    auto& e = *v.editor;
    // Limited to 3, the last of the four columns. With an empty name the index decides, and the
    // name reads "-".
    e.setParameterColumn ("color", 9, "");
    EXPECT_EQ (e.getParameterColumnIndexes()[1], 3);
    EXPECT_EQ (e.getParameterColumnNames()[1], "-");
    // A name that is found wins over the index: "x" is column 3, not 0.
    e.setParameterColumn ("thickness", 0, "x");
    EXPECT_EQ (e.getParameterColumnIndexes()[2], 3);
    EXPECT_EQ (e.getParameterColumnNames()[2], "x");
    e.setParameterColumn ("size", 1, "");
    EXPECT_EQ (e.getParameterColumnIndexes(), (juce::Array<int> { 0, 3, 3 }));
}

TEST (TracesModelTest, AnotherParameterChangesNoColumnButMeasuresAgain)
{
    TracesView v (twoFrames);
    auto& e = *v.editor;
    // Without automatic bounds a new measure would leave the view's bounds as they are.
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    // The data grows past the view without being told; asking about another parameter measures again.
    std::string why;
    // Column, frame, value: the value of frame 0 becomes 7. Its thickness is 0.1, so the band's
    // upper edge lies at 7 + 0.05.
    auto atoms = typedAtoms ({ "0", "0", "7" });
    ASSERT_TRUE (zyl_script_find_class ("fmat")->edit (reinterpret_cast<t_object*> (v.data.object), "set",
                                                        (long) atoms.size(), atoms.data(), why));
    e.setParameterColumn ("size", 0, "");
    EXPECT_NEAR (e.getViewMax(), 7.05, 1e-6);
}

TEST (TracesModelTest, ColourModesAndShapesTakeTheirWordsOnly)
{
    TracesView v (twoFrames);
    auto& e = *v.editor;
    const juce::String base = basicPart (e);
    e.setColorMode ({ "pattern" });
    EXPECT_EQ (e.getColorMode(), juce::StringArray { "rainbow" });
    // Another word for a mode is accepted, but the configuration writes the mode's own, "fgcolor".
    e.setColorMode ({ "fore_color" });
    EXPECT_EQ (e.getConfigAsString(), base + ", colormode fgcolor");
    // The first word of the list decides.
    e.setColorMode ({ "faderainbow", "rainbow" });
    EXPECT_EQ (e.getColorMode(), juce::StringArray { "faderainbow" });
    e.setColorMode ({ "all_colors" });
    e.setColorMode ({});
    EXPECT_EQ (e.getColorMode(), juce::StringArray { "rainbow" });

    EXPECT_TRUE (e.setShape ("steps"));
    // The result tells whether the shape changed: false for the shape already set as for an
    // unknown word, which leaves "steps" in place.
    EXPECT_FALSE (e.setShape ("steps"));
    EXPECT_FALSE (e.setShape ("dots"));
    EXPECT_EQ (e.getShape(), "steps");
    e.setForegroundColorGradient (true);
    // The colour mode is back at its default, rainbow, and so is not written.
    EXPECT_EQ (e.getConfigAsString(), base + ", shape steps, fgcolorgradient 1");
}

TEST (TracesModelTest, LengthFollowsStepAndOffsetOnlyForUniformFrames)
{
    TracesView uniform (twoFrames);
    uniform.editor->setStep (0.5);
    uniform.editor->setOffset (3.0);
    EXPECT_EQ (uniform.editor->getContentLength(), 2 * 0.5 + 3.0);

    TracesView timed ({ "1", "timed", "2.5", "frames", "4" });
    // Four frames 2.5 apart: 4 * 2.5 = 10, which a step must not alter, as these frames carry
    // their own times.
    EXPECT_EQ (timed.editor->getContentLength(), 10.0);
    timed.editor->setStep (7.0);
    EXPECT_EQ (timed.editor->getContentLength(), 10.0);
}

TEST (TracesModelTest, AChangedRangeWidensTheViewBoundsOnlyWithAutomaticBounds)
{
    TracesView v (twoFrames);
    auto& e = *v.editor;
    e.setViewBounds (0.0, 2.0);
    // Creating the view and setting its bounds may have marked the background dirty; cleared here,
    // the mark checked below can only come from objectChanged.
    testkit::forgetDirtyPictures (e);
    e.objectChanged (VopaTypes::change_replace, 0, 1);
    EXPECT_TRUE (e.isBackgroundDirty());
    EXPECT_EQ (e.getViewMin(), 0.0);
    EXPECT_EQ (e.getViewMax(), 2.0);

    e.setViewAutoBounds (VopaTypes::autobounds_minmax); // measures at once
    // Wider than the bands, which run from 0.45 to 1.15: measuring an unchanged range again must
    // not pull the bounds back in.
    e.setViewBounds (0.0, 2.0);
    e.objectChanged (VopaTypes::change_replace, 0, 1);
    EXPECT_EQ (e.getViewMin(), 0.0);
    EXPECT_EQ (e.getViewMax(), 2.0);

    std::string why;
    auto atoms = typedAtoms ({ "0", "1", "-3" });
    ASSERT_TRUE (zyl_script_find_class ("fmat")->edit (reinterpret_cast<t_object*> (v.data.object), "set",
                                                        (long) atoms.size(), atoms.data(), why));
    e.objectChanged (VopaTypes::change_replace, 1, 1);
    // Frame 1 has a thickness of 0.3, so its band now reaches down to -3 - 0.15. The upper bound
    // stays at 2 although the highest band now ends at 0.55: bounds widen but do not shrink.
    EXPECT_NEAR (e.getViewMin(), -3.15, 1e-6);
    EXPECT_EQ (e.getViewMax(), 2.0);
    EXPECT_EQ (e.getContentMin(), e.getViewMin());
}

TEST (TracesModelTest, ReplacingTheObjectFindsTheColumnsInTheNewOne)
{
    // The new object outlives the view, as the box's objects outlive their editors.
    tracestest::ScriptObject other ("traces", { "2", "columns", "x", "value", "frames", "3" });
    // Declared after the other object, so destroyed before it.
    TracesView v ({ "1", "columns", "value", "color", "frames", "2" });
    v.editor->replaceObject (other.object, &v.record->header);
    // Columns are searched by name again: "value" moves from 0 to 1, and the colour, column 1 in
    // the old object, has none in the new one.
    EXPECT_EQ (v.editor->getParameterColumnIndexes(), (juce::Array<int> { 1, -1, -1 }));
    EXPECT_EQ (v.editor->getContentLength(), 3.0);
    EXPECT_EQ (v.editor->getInterface(), &v.record->header);
}
