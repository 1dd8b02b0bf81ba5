// The multi-function view's model: what it measures of its functions, its settings and their texts, the
// bands of editing, its reaction to changes and its configuration text.
#include "MultibpfFixture.h"
#include "kit/PictureSeam.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using Functions = MultibpfFixture::Functions;

// Each test of this suite runs once per storage form. The parameter goes to the fixture as its
// first argument, so both ways of reading the object must give the same measurements.
class MultibpfModel : public ::testing::TestWithParam<bool> // stored as a vector, or walked
{
};
} // namespace

TEST_P (MultibpfModel, ANewViewShowsEveryFunctionJuxtaposedInTheForegroundColour)
{
    // The figures tell the functions apart: the lowest value, -2, is in the first and the highest,
    // 4, in the second, so the range has to cover both. The length has to be 80, not the 60 of the
    // second.
    MultibpfFixture f (GetParam(), { { { 0.0, -2.0 }, { 80.0, 1.0 } }, { { 0.0, 4.0 }, { 60.0, 0.0 } } });
    // Opacity and background are set before make(), and the expectations below on the opacity and
    // the two derived colours compare the new view with these values.
    f.container.opacity = 0.6f;
    f.container.background = juce::Colours::darkblue;
    f.make();
    auto& e = *f.editor;
    EXPECT_EQ (e.getTypeName(), "multibpf");
    EXPECT_EQ (e.getViewName(), "multibpf");
    EXPECT_FLOAT_EQ (e.getOpacity(), 0.6f);
    EXPECT_EQ (e.getViewLayout(), "juxtaposed");
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("fgcolor"));
    EXPECT_EQ (e.getShape(), "bpf");
    EXPECT_EQ (e.getVisibleIndexes(), (juce::Array<int> { 0, 1 }));
    EXPECT_TRUE (e.shown.all);
    EXPECT_EQ (e.getViewForemost(), 0);
    EXPECT_EQ (e.pasteCursor, MultibpfEditor::noPasteCursor);
    EXPECT_EQ (e.rangeEdges.edgeState, 4);
    // The length is the first function's; the view's bounds start at the range of all values, while
    // its automatic bounds stay off.
    EXPECT_DOUBLE_EQ (e.getContentLength(), 80.0);
    EXPECT_DOUBLE_EQ (e.getContentMin(), -2.0);
    EXPECT_DOUBLE_EQ (e.getContentMax(), 4.0);
    EXPECT_EQ (e.getViewAutoBounds(), VopaTypes::autobounds_off);
    EXPECT_EQ (e.zeroMarkColour, juce::Colours::darkblue.brighter (0.4f).withAlpha (0.3f));
    EXPECT_EQ (e.infoBackgroundDarker, juce::Colours::darkblue.darker (0.2f));
    f.expectCleanRecordUse();
}

TEST_P (MultibpfModel, TimeLengthStartAndValueRange)
{
    // The functions are the input; the length, the start and the value range are what the view
    // must measure from them.
    struct Case
    {
        const char* what;
        Functions functions;
        double length, start, min, max;
    };
    // Only the first function gives the length: with values all 3, the second lasts until 20 but
    // the answer is 10. Equal values get a range of 1, here 3 to 4. A time that is not a number is
    // passed over for the length, giving 30, yet that point's value 0 still lowers the minimum.
    // The values 2e8 and 3e8 lie beyond 1e8, so a minimum search that started at 1e8 would wrongly
    // answer 1e8.
    const Case cases[] = {
        { "no point", { {}, {} }, 1.0, 0.0, 0.0, 1.0 },
        { "no function", {}, 1.0, 0.0, 0.0, 1.0 },
        { "all values equal to 3", { { { 0.0, 3.0 }, { 10.0, 3.0 } }, { { 0.0, 3.0 }, { 20.0, 3.0 } } }, 10.0, 0.0, 3.0, 4.0 },
        { "a start before 0", { { { -5.0, 1.0 }, { 10.0, 2.0 } } }, 10.0, -5.0, 1.0, 2.0 },
        { "the last time not a number", { { { 0.0, 1.0 }, { 30.0, 2.0 }, { notANumber, 0.0 } } }, 30.0, 0.0, 0.0, 2.0 },
        { "values far from zero", { { { 0.0, 2e8 }, { 10.0, 3e8 } } }, 10.0, 0.0, 2e8, 3e8 },
        // No finite value: the base's default range, never the inverted 1e8 to -1e8.
        { "no finite value", { { { 0.0, notANumber }, { 10.0, inf } }, { { 0.0, -inf }, { 5.0, notANumber } } },
          10.0, 0.0, 0.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        // A new fixture for each case keeps the bounds and the lock count of one case out of the
        // next.
        MultibpfFixture f (GetParam(), c.functions);
        double length = 0.0, start = 0.0;
        f.editor->initOriginalLength (true, &f.data, &length, &start);
        EXPECT_DOUBLE_EQ (length, c.length) << c.what;
        EXPECT_DOUBLE_EQ (start, c.start) << c.what;
        // The qualified name runs the base class's version of this step, whatever the view
        // declares under the same name. The range it finds is then read through the content
        // bounds.
        f.editor->VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
        EXPECT_DOUBLE_EQ (f.editor->getContentMin(), c.min) << c.what;
        EXPECT_DOUBLE_EQ (f.editor->getContentMax(), c.max) << c.what;
        EXPECT_EQ (f.data.getLock().depth(), 0) << c.what;
    }

    // A domain start forced by the container wins over the first time, but never lies after 0.
    MultibpfFixture f (GetParam(), { { { -5.0, 1.0 }, { 10.0, 2.0 } } });
    // The first time is -5, so an answer of -20 can only come from the forced start.
    f.editor->setForcedDomainStart (true, -20.0);
    double length = 0.0, start = 0.0;
    f.editor->initOriginalLength (false, &f.data, &length, &start);
    EXPECT_DOUBLE_EQ (start, -20.0);
    // A forced start of 7 is brought down to 0. It does not fall back to the first time, -5,
    // either.
    f.editor->setForcedDomainStart (true, 7.0);
    f.editor->initOriginalLength (false, &f.data, &length, &start);
    EXPECT_DOUBLE_EQ (start, 0.0);
}

// Bool() supplies false and true, and the lambda turns them into readable suffixes, so a failure
// names the storage form it happened with.
INSTANTIATE_TEST_SUITE_P (Storages, MultibpfModel, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "ByIndex" : "Walked"; });

TEST (MultibpfSettings, VisibleIndexesKeepValidEntriesInTheirOrderEachOnce)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // With three functions the valid indexes are 0 to 2: 5 and -2 are dropped, the second 1 is a
    // repeat, and 1 0 remains in the order given, not sorted.
    e.setVisibleIndexes (false, { 5, 1, 1, -2, 0 });
    EXPECT_EQ (e.getVisibleIndexes(), (juce::Array<int> { 1, 0 }));
    EXPECT_EQ (e.getVisibleIndexesAsString(), "1 0");
    EXPECT_EQ (e.getShownCount(), 2);
    EXPECT_TRUE (e.getConfigAsString().contains (", visibleindices 1 0"));

    // No valid entry: the list stays, but it is now the one shown and written.
    e.setVisibleIndexes (true, {});
    EXPECT_EQ (e.getVisibleIndexes(), (juce::Array<int> { 0, 1, 2 }));
    e.setVisibleIndexes (false, { 7 });
    EXPECT_EQ (e.getVisibleIndexes(), (juce::Array<int> { 0, 1, 2 }));
    EXPECT_TRUE (e.getConfigAsString().contains (", visibleindices 0 1 2"));
}

TEST (MultibpfSettings, WordsOfColourModesShapesAndLayouts)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // The order of the rows matters. An unknown word leaves the mode alone, so "blue" answers
    // fgcolor only because "fore_color" was set just before it. Moved after "gradient", it would
    // answer gradient.
    const std::pair<const char*, const char*> modes[] = {
        { "all_colors", "rainbow" }, { "rainbow", "rainbow" }, { "pattern", "pattern" }, { "gradient", "gradient" },
        { "foreshades", "foreshades" }, { "fore_color", "fgcolor" }, { "blue", "fgcolor" },
    };
    for (const auto& [word, answer] : modes)
    {
        e.setColorMode (juce::StringArray (word));
        EXPECT_EQ (e.getColorMode(), juce::StringArray (answer)) << word;
    }
    // From a mode other than the default, neither an empty list nor an unknown word may change
    // anything, which rules out a silent return to fgcolor.
    e.setColorMode (juce::StringArray ("gradient"));
    e.setColorMode ({});
    e.setColorMode (juce::StringArray ("blue"));
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("gradient"));

    // The result tells whether the shape changed: false for an unknown word, which keeps the old
    // shape, and false again when the current shape is set a second time.
    EXPECT_FALSE (e.setShape ("spline"));
    EXPECT_EQ (e.getShape(), "bpf");
    EXPECT_TRUE (e.setShape ("lines"));
    EXPECT_FALSE (e.setShape ("lines"));
    for (const char* s : { "bpf", "peaks", "steps", "envelope", "envelopebpf" })
    {
        e.setShape (s);
        EXPECT_EQ (e.getShape(), s);
    }

    e.setViewLayout ("superposed");
    EXPECT_EQ (e.getViewLayout(), "superposed");
    e.setViewLayout ("sideways");
    EXPECT_EQ (e.getViewLayout(), "superposed");

    // Indexes just outside either end, -1 and 3 for three functions, are ignored rather than
    // clamped; clamping -1 would have left 0 in front.
    e.setViewForemost (2);
    e.setViewForemost (-1);
    e.setViewForemost (3);
    EXPECT_EQ (e.getViewForemost(), 2);

    // The style applies to the font of the names alone; the coordinates keep theirs.
    e.setFontStyle (juce::Font::bold);
    EXPECT_TRUE (e.namesFont.isBold());
    EXPECT_FALSE (e.coordinatesFont.isBold());
}

TEST (MultibpfSettings, TheConfigurationTextWritesWhatDiffersFromTheDefaults)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    const auto plain = e.getConfigAsString();
    EXPECT_TRUE (plain.startsWith ("interface multibpf, ")) << plain;
    EXPECT_FALSE (plain.contains (", layout")) << plain;
    EXPECT_FALSE (plain.contains (", colormode")) << plain;
    // Two commas in a row would mean that a setting left at its default still wrote an empty
    // entry.
    EXPECT_FALSE (plain.contains (",,")) << plain;

    e.setViewLayout ("superposed");
    e.setColorMode (juce::StringArray ("rainbow"));
    e.setVisibleIndexes (false, { 2, 0 });
    e.setShape ("steps");
    e.setLineThickness (3);
    e.setViewOpacity (0.5f);
    e.setViewForemost (1);
    e.setDrawNames (true);
    e.setFontStyle (juce::Font::bold);
    const auto text = e.getConfigAsString();
    // Comparing the end of the text fixes the order of the entries as well as their values, and
    // proves that nothing follows them. The order is the writer's own: shape comes first here
    // although the layout was set first above.
    EXPECT_TRUE (text.endsWith (", shape steps, thickness 3, layout superposed, opacity 0.5, foremost 1, "
                                "colormode rainbow, showcolnames 1, visibleindices 2 0, fontstyle 1"))
        << text;
}

TEST (MultibpfBands, EditingLaysTheBandsOutInWholePixels)
{
    struct Case
    {
        const char* what;
        bool vertical, superposed;
        juce::Array<int> visible; // empty: all
        int extent;
        // The function asked about, then the expected first pixel and size of its band across the
        // time axis.
        int function, start, size;
    };
    // Three bands in 100 pixels get 33 each, the fraction dropped. Horizontally they start at 0,
    // 33 and 66, leaving row 99 over. Vertically they are laid from the right, at 67, 34 and 1,
    // leaving column 0 over. A list of two gives 50 each by position in the list, so function 0,
    // second in it, starts at 50. A function not in the list lands one band before the view, at
    // -50.
    const Case cases[] = {
        { "first of three, horizontal", false, false, {}, 100, 0, 0, 33 },
        { "second of three, horizontal", false, false, {}, 100, 1, 33, 33 },
        { "third of three, horizontal: the bottom row in no band", false, false, {}, 100, 2, 66, 33 },
        { "first of three, vertical: at the right edge", true, false, {}, 100, 0, 67, 33 },
        { "second of three, vertical", true, false, {}, 100, 1, 34, 33 },
        { "third of three, vertical", true, false, {}, 100, 2, 1, 33 },
        { "superposed", false, true, {}, 100, 1, 0, 100 },
        { "shown second of the list 2, 0", false, false, { 2, 0 }, 100, 0, 50, 50 },
        { "not shown: outside the view", false, false, { 2, 0 }, 100, 1, -50, 50 },
    };
    for (const auto& c : cases)
    {
        MultibpfFixture f (true, MultibpfFixture::threeFunctions(), c.vertical);
        // The extent is the size across the time axis, which is the height of a horizontal view
        // and the width of a vertical one.
        f.setSize (200, c.extent);
        if (c.superposed)
            f.editor->setViewLayout ("superposed");
        if (! c.visible.isEmpty())
            f.editor->setVisibleIndexes (false, c.visible);
        double min = 0.0, range = 0.0;
        int start = 0, size = 0;
        f.editor->getBpfBounds (&f.data, c.function, &min, &range, &start, &size);
        EXPECT_EQ (start, c.start) << c.what;
        EXPECT_EQ (size, c.size) << c.what;
        // The scale comes from the view bounds, -1 to 1, so it is the same for every case, even
        // for a function that is not shown.
        EXPECT_DOUBLE_EQ (min, -1.0) << c.what;
        EXPECT_DOUBLE_EQ (range, 2.0) << c.what;
    }
}

TEST (MultibpfBands, TheValueScaleIsTheViewsUnlessItsBoundsAreAutomatic)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setViewBounds (3.0, 3.0);
    auto band = e.getBpfBounds (2);
    EXPECT_DOUBLE_EQ (band.valueMin, 3.0);
    EXPECT_DOUBLE_EQ (band.valueRange, 1.0); // equal bounds span 1

    // With automatic bounds each of the two bands asked about is scaled to its own function: -0.25
    // to 0.75 for function 2, -1 to 1 for function 1.
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    band = e.getBpfBounds (2);
    EXPECT_DOUBLE_EQ (band.valueMin, -0.25);
    EXPECT_DOUBLE_EQ (band.valueRange, 1.0);
    band = e.getBpfBounds (1);
    EXPECT_DOUBLE_EQ (band.valueMin, -1.0);
    EXPECT_DOUBLE_EQ (band.valueRange, 2.0);

    // Values to pixels and back within a band: the band's low edge holds its minimum.
    e.setViewAutoBounds (VopaTypes::autobounds_off);
    e.setViewBounds (-1.0, 1.0);
    band = e.getBpfBounds (1);
    // The 90 pixels split into three bands of 30, so band 1 runs from 30 to 60. Pixels grow
    // downwards while values grow upwards: -1 falls on 60, 1 on 30, and 0 halfway on 45, which
    // valueAt turns back into 0.
    EXPECT_EQ (band.pixel (-1.0), 60);
    EXPECT_EQ (band.pixel (1.0), 30);
    EXPECT_EQ (band.pixel (0.0), 45);
    EXPECT_DOUBLE_EQ (band.valueAt (45), 0.0);
    EXPECT_EQ (band.middle(), 45);
}

TEST (MultibpfBands, NoShownFunctionGivesOneEmptyBandAndNoDivisionByZero)
{
    MultibpfFixture f (true, {});
    auto& e = *f.editor;
    // With no function to share the height, the single band takes all 90 pixels, while a hit test
    // still answers -1 rather than function 0.
    const auto band = e.getBpfBounds (0);
    EXPECT_EQ (band.start, 0);
    EXPECT_EQ (band.size, 90);
    EXPECT_EQ (e.getFunctionAtPoint (10, 10), -1);
    EXPECT_TRUE (std::isfinite ((double) band.pixel (0.5)));
    f.paint(); // nothing to draw, nothing to divide
    // The ruler is made visible before its background is drawn, so that this drawing also meets a
    // view without functions.
    f.container.rangeRulerVisible = true;
    e.createAndDrawRangeRulerBackground();
    f.expectCleanRecordUse();
}

TEST (MultibpfBands, AViewWithoutExtentAcrossItsValuesEditsFiniteValues)
{
    for (const bool superposed : { false, true })
    {
        MultibpfFixture f;
        auto& e = *f.editor;
        if (superposed)
            e.setViewLayout ("superposed");
        f.setSize (200, 0); // bands of no pixel
        EXPECT_EQ (e.getBpfBounds (1).size, 0);
        // Pixel 50 of 200 over a domain of 0 to 100 is time 25, before the point at 50, so the new
        // point becomes index 1 of the foremost function, 0. Its value has to be found from a band
        // of no height.
        e.addToLocation (50, 0, false);
        e.endMovingSelection();
        // This one is an ASSERT because the lines below read the added point.
        ASSERT_EQ (f.data.size(), 4) << superposed;
        EXPECT_TRUE (std::isfinite (f.data.getFunction (0)[1].second)) << superposed;
        e.keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys (8), 0));
        EXPECT_TRUE (std::isfinite (f.data.getFunction (0)[1].second)) << superposed;

        juce::Image strip (juce::Image::ARGB, 30, 1, true);
        juce::Graphics g (strip);
        e.drawInfoBackground (g);
        f.expectCleanRecordUse();
    }
}

TEST (MultibpfChanges, AnObjectThatLosesFunctionsKeepsOnlyTheShownOnesItHas)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setVisibleIndexes (false, { 2, 0 });
    e.setViewForemost (2);
    // Only function 0 is left, so index 2 goes from the list and the foremost function, which was
    // also 2, has to move to one that exists.
    f.data.setFunctions ({ MultibpfFixture::threeFunctions()[0] });
    e.objectChanged (VopaTypes::change_other);
    EXPECT_EQ (e.getVisibleIndexes(), juce::Array<int> { 0 });
    EXPECT_EQ (e.getViewForemost(), 0);
    f.paint();
    // With a single function shown there is no next one to step to, so the foremost stays.
    e.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 0);
    f.expectCleanRecordUse();

    // All shown: the list follows the count.
    e.setVisibleIndexes (true, {});
    f.data.setFunctions (MultibpfFixture::threeFunctions());
    e.objectChanged (VopaTypes::change_replace);
    EXPECT_EQ (e.getVisibleIndexes(), (juce::Array<int> { 0, 1, 2 }));
}

TEST (MultibpfChanges, AReplacedObjectIsMeasuredAndRepainted)
{
    MultibpfFixture f;
    testkit::FakeMultibpfObject other (false, { { { 0.0, 5.0 }, { 400.0, 9.0 } } });
    // The pictures are marked as up to date first, so the dirty background found below must come
    // from the replacement.
    testkit::forgetDirtyPictures (*f.editor);
    f.editor->replaceObject (&other, &other.getRecord()->header);
    EXPECT_EQ (f.editor->getObject(), &other);
    EXPECT_EQ (f.editor->getInterface(), &other.getRecord()->header);
    EXPECT_DOUBLE_EQ (f.editor->getContentLength(), 400.0);
    EXPECT_TRUE (f.editor->isBackgroundDirty());
    EXPECT_EQ (f.editor->getVisibleIndexes(), juce::Array<int> { 0 });
}
