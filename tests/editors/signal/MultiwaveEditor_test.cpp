// The multiwave editor's model and editing: words and their settings, colours per wave, visible
// indexes, the wave under a point, drawing into a band, the keys across and along the domain, the
// value range per wave, the inner editor, and a cache that follows a growing wave count.
#include "SignalFakes.h"

#include "framework/ColourModes.h"

using namespace signaltest;

namespace
{
// Modifier bits passed to key() by the command-arrow test; the Ctrl presses further down pass 2.
constexpr int cmd = 8;

/** Rows by columns, column c holding columns[c]. */
std::vector<float> matrix (const std::vector<std::vector<float>>& columns)
{
    // The row count comes from the first column, so the others must be at least as long or the
    // copy reads past their end. An empty list gives zero rows and an empty result.
    const size_t rows = columns.empty() ? 0 : columns[0].size();
    std::vector<float> m (rows * columns.size());
    // The result is interleaved, one row after another: with three columns, row 2 of column 1
    // lands at 2 * 3 + 1 = 7.
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t r = 0; r < rows; ++r)
            m[r * columns.size() + c] = columns[c][r];
    return m;
}

struct MultiwaveTest : SignalFixture
{
    // Refills data with equal ramps and then builds the editor on it. A second call in one test
    // replaces the previous editor, so a reference returned earlier dangles from then on. The jmax
    // keeps the ramp's step finite when rows is zero.
    MultiwaveEditor& make (int waves = 3, int rows = 100, int w = 100, int h = 300)
    {
        std::vector<std::vector<float>> columns;
        for (int c = 0; c < waves; ++c)
            columns.push_back (ramp (rows, -0.5f, 1.0f / (float) juce::jmax (1, rows)));
        // Samples and column count have to be in place before build, which reads data.rows() to
        // set the shown domain.
        data.samples = matrix (columns);
        data.columns = waves;
        data.names.clear();
        for (int c = 0; c < waves; ++c)
            data.names.push_back ("wave" + std::to_string (c));
        return build (w, h);
    }

    // Used directly by tests that fill data themselves. The domain is at least one wide, even for
    // an object without rows. The editor receives pointers to data, container and listener, and
    // unique_ptr owns the editor itself.
    MultiwaveEditor& build (int w, int h)
    {
        showDomain (0.0, (double) juce::jmax (1, data.rows()));
        editor.reset (createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
        place (*editor, w, h);
        return *editor;
    }

    // Picks out the recorded calls with the given word, in call order. The result is a copy, so
    // later edits do not change it, but it covers everything recorded since data.calls was last
    // cleared.
    std::vector<FakeSignal::Call> writes (const char* word) const
    {
        std::vector<FakeSignal::Call> w;
        for (const auto& c : data.calls)
            if (c.word == word)
                w.push_back (c);
        return w;
    }

    // Declared before editor on purpose of lifetime: members are destroyed in reverse order, so
    // the editor goes first while the object it points to still exists.
    FakeSignal data;
    std::unique_ptr<MultiwaveEditor> editor;
};
} // namespace

TEST_F (MultiwaveTest, ANewEditorShowsEveryWaveInTheForegroundColour)
{
    auto& e = make (4);
    EXPECT_EQ (e.getTypeName(), "multiwave");
    EXPECT_EQ (e.getVisibleIndexes(), juce::Array<int> ({ 0, 1, 2, 3 }));
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("fgcolor"));
    EXPECT_EQ (e.getViewLayout(), "juxtaposed");
    // With automatic bounds off, every wave shows the view bounds.
    for (int w = 0; w < 4; ++w)
    {
        double low, high;
        e.waveBounds.get (w, low, high);
        EXPECT_EQ (low, -1.0);
        EXPECT_EQ (high, 1.0);
    }
}

TEST_F (MultiwaveTest, TheConfigurationTextNamesTheItemsThatDiffer)
{
    auto& e = make();
    EXPECT_EQ (e.getConfigAsString(), "interface multiwave, " + e.getBasicConfigAsString());
    // The mean is switched off first but stays the last item in the longer text below, so the
    // order of items is fixed and does not follow the order of the setters.
    e.setDrawMean (false);
    EXPECT_TRUE (e.getConfigAsString().endsWith (", showmean 0"));

    e.setShape ("points");
    e.setViewLayout ("superposed");
    e.setViewForemost (2);
    e.setColorMode ({ "rainbow" });
    e.setDrawNames (true);
    e.setVisibleIndexes (false, { 2, 0 });
    EXPECT_TRUE (e.getConfigAsString().endsWith (", shape points, layout superposed, foremost 2, colormode rainbow, "
                                                 "showcolnames 1, visibleindices 2 0, showmean 0"));
}

TEST_F (MultiwaveTest, AShapeWordThatNamesNoShapeSelectsLines)
{
    auto& e = make();
    EXPECT_TRUE (e.setShape ("points"));
    // The return value tells whether the shape changed. The capital letter keeps this word from
    // matching, so it falls back to lines, which differs from points and returns true. The exact
    // word afterwards finds lines already set and returns false.
    EXPECT_TRUE (e.setShape ("Lines"));
    EXPECT_EQ (e.getShape(), "lines");
    EXPECT_FALSE (e.setShape ("lines"));
}

TEST_F (MultiwaveTest, OnlyTheFirstColourModeWordCounts)
{
    auto& e = make();
    e.setColorMode ({ "foreshades", "rainbow" });
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("foreshades"));
    // An empty list and an unknown word both leave the current mode alone.
    e.setColorMode ({});
    e.setColorMode ({ "plaid" });
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("foreshades"));
    // This word is accepted as another spelling and is reported back as rainbow.
    e.setColorMode ({ "all_colors" });
    EXPECT_EQ (e.getColorMode(), juce::StringArray ("rainbow"));
}

TEST_F (MultiwaveTest, RainbowHuesAndForeshadesAlphasFollowTheWaveCount)
{
    auto& e = make (4);
    e.setColorMode ({ "rainbow" });
    // Wave w of n takes hue 1 - w / n, so four waves step down by 0.25.
    const float hues[] = { 1.0f, 0.75f, 0.5f, 0.25f };
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ (e.getWaveColor (objectPointer (data), w), juce::Colour (hues[w], 1.0f, 1.0f, 0.9f)) << w;

    auto& five = make (5);
    five.setColorMode ({ "foreshades" });
    // Five waves step down by 0.9 / 5 = 0.18, which keeps the last one visible at 0.28. The
    // tolerance covers the colour's 8-bit alpha, whose steps are about 0.004.
    const float alphas[] = { 1.0f, 0.82f, 0.64f, 0.46f, 0.28f };
    for (int w = 0; w < 5; ++w)
        EXPECT_NEAR (five.getWaveColor (objectPointer (data), w).getFloatAlpha(), alphas[w], 0.005f) << w;

    // Weights take the place of the index-based alphas. A weight of zero still leaves 0.03, and
    // wave 4, which has no entry in the list, gets the same.
    five.setWeights ({ 1.0, 0.0, 0.5 });
    EXPECT_NEAR (five.getWaveColor (objectPointer (data), 1).getFloatAlpha(), 0.03f, 0.005f);
    EXPECT_NEAR (five.getWaveColor (objectPointer (data), 2).getFloatAlpha(), 0.5f, 0.005f);
    EXPECT_NEAR (five.getWaveColor (objectPointer (data), 4).getFloatAlpha(), 0.03f, 0.005f);
}

TEST_F (MultiwaveTest, PatternsAndGradientsColourByIndex)
{
    auto& e = make (4);
    e.setColorPattern ({ juce::Colours::red, juce::Colours::green }, {});
    e.setColorMode ({ "pattern" });
    // The pattern repeats: with two colours, wave 3 takes entry 3 % 2 = 1.
    EXPECT_EQ (e.getWaveColor (objectPointer (data), 3), juce::Colours::green);
    e.setColorMode ({ "gradient" });
    EXPECT_EQ (e.getWaveColor (objectPointer (data), 0), e.getGradientLow());
    // The position in the gradient is the index over the count, 2 / 4 = 0.5, not the index over
    // the last index, which would be 2 / 3.
    EXPECT_EQ (e.getWaveColor (objectPointer (data), 2), e.getGradientLow().interpolatedWith (e.getGradientHigh(), 0.5f));
}

TEST_F (MultiwaveTest, SuperposedWavesButTheForemostTakeTheViewOpacity)
{
    auto& e = make();
    e.setViewLayout ("superposed");
    e.setViewOpacity (0.5f);
    e.setViewForemost (1);
    EXPECT_EQ (e.getWaveColor (objectPointer (data), 1).getFloatAlpha(), 1.0f);
    EXPECT_NEAR (e.getWaveColor (objectPointer (data), 0).getFloatAlpha(), 0.5f, 0.005f);
}

TEST_F (MultiwaveTest, VisibleIndexesKeepValidEntriesInOrderOnce)
{
    auto& e = make (5);
    // The repeated 3 and the index 99 are dropped, and the rest keep the order given.
    e.setVisibleIndexes (false, { 3, 1, 3, 99 });
    EXPECT_EQ (e.getVisibleIndexes(), juce::Array<int> ({ 3, 1 }));
    EXPECT_EQ (e.getVisibleIndexesAsString(), "3 1");
    // A list with no valid entry is ignored as a whole, so the former choice stays and the view
    // does not fall back to all waves.
    e.setVisibleIndexes (false, { 99 });
    EXPECT_EQ (e.getVisibleIndexes(), juce::Array<int> ({ 3, 1 }));
    EXPECT_FALSE (e.shownWaves.all);
    e.setVisibleIndexes (true, {});
    EXPECT_EQ (e.getShownCount(), 5);
}

TEST_F (MultiwaveTest, TheForemostWaveMustBeOneOfTheObjects)
{
    auto& e = make();
    e.setViewForemost (2);
    // Valid indexes run from 0 to 2 here; one past the end and a negative one both leave the
    // former choice.
    e.setViewForemost (3);
    e.setViewForemost (-1);
    EXPECT_EQ (e.getViewForemost(), 2);
}

TEST_F (MultiwaveTest, TheWaveUnderAPointNeverLiesPastTheCount)
{
    // Three waves in 100 pixels: bands of 33, and a last row that belongs to no band.
    auto& e = make (3, 100, 100, 100);
    // The bands cover rows 0 to 32, 33 to 65 and 66 to 98. Dividing row 99 by 33 would give 3, a
    // wave that does not exist, so it must answer -1.
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 0), 0);
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 65), 1);
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 98), 2);
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 99), -1);

    // Two shown waves make bands of 50 pixels. The band number is a position in the visible list,
    // not a wave index: row 60 is in band 1, which holds wave 0.
    e.setVisibleIndexes (false, { 2, 0 });
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 10), 2);
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 60), 0);

    // Vertically the bands count from the right.
    container.vertical = true;
    e.setVisibleIndexes (true, {});
    EXPECT_EQ (e.getWaveIndexAtPoint (90, 10), 0);
    EXPECT_EQ (e.getWaveIndexAtPoint (10, 10), 2);
}

TEST_F (MultiwaveTest, SuperposedTheWaveWithinFourPixelsOfThePointIsHit)
{
    // Constant waves make the expected rows exact: with bounds of -1 to 1 over 100 pixels, 0.5
    // lies at (1 - 0.5) / 2 * 100 = 25.
    data.samples = matrix ({ std::vector<float> (100, 0.5f), std::vector<float> (100, -0.5f) });
    data.columns = 2;
    auto& e = build (100, 100);
    e.setViewLayout ("superposed");
    // 0.5 lies on row 25, -0.5 on row 75.
    EXPECT_EQ (e.getWaveIndexAtPoint (40, 29), 0);
    // Rows 29 and 71 are exactly four pixels from their waves, so the limit is inclusive. Row 50
    // is 25 pixels from both and hits neither.
    EXPECT_EQ (e.getWaveIndexAtPoint (40, 71), 1);
    EXPECT_EQ (e.getWaveIndexAtPoint (40, 50), -1);
    EXPECT_EQ (data.releaseCalls, 3); // one release after each pass over the waves
}

TEST_F (MultiwaveTest, DrawingIntoABandMapsItsEdgesToTheWavesBounds)
{
    // Two waves in 200 pixels: the second band runs from 100 to 200.
    auto& e = make (2, 100, 100, 200);
    // Within the band the value is 1 - 2 * offset / 100. Offset 0 gives 1, offset 99 gives -0.98
    // and offset 50 gives 0, so the last row stops one pixel short of the lower bound.
    e.addToLocation (10, 100, false);
    e.addToLocation (20, 199, false);
    e.addToLocation (30, 150, false);
    const auto w = writes ("setRangeLine");
    ASSERT_EQ (w.size(), 3u);
    EXPECT_EQ (w[0].channel, 1);
    EXPECT_DOUBLE_EQ (w[0].a, 1.0);
    EXPECT_NEAR (w[1].a, -0.98, 1e-9);
    EXPECT_DOUBLE_EQ (w[2].a, 0.0);
    // Drawing into a band also makes its wave the foremost one.
    EXPECT_EQ (e.getViewForemost(), 1);
    // With 100 samples in 100 pixels, x is the sample index, and each step reports its own single
    // sample.
    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 1 10 10", "0 set 1 20 20", "0 set 1 30 30" }));
    EXPECT_TRUE (w[0].locked);
}

TEST_F (MultiwaveTest, ABandWithoutAValueScaleTakesNoValues)
{
    auto& e = make (2, 100, 100, 200);
    e.setViewBounds (0.5, 0.5); // every band's bounds coincide
    // With no span between the bounds a row has no value, so the step must end before both the
    // write and the report.
    e.addToLocation (10, 150, false);
    EXPECT_TRUE (writes ("setRangeLine").empty());
    EXPECT_TRUE (listener.reports.isEmpty());
    for (float v : data.samples)
        EXPECT_FALSE (std::isnan (v));
}

TEST_F (MultiwaveTest, ArrowsAcrossTheDomainStepTheForemostWave)
{
    auto& e = make (3);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 1);
    // From wave 1, two presses reach wave 2 and stay there; the step stops at the last wave and
    // does not wrap round.
    e.keyPressed (key (juce::KeyPress::downKey));
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 2);
    e.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (e.getViewForemost(), 1);
    EXPECT_GT (container.containerRefreshCalls, 0);

    // Steps follow the visible list, not the numbers: down from wave 2 goes to wave 0, which is
    // the end of this list.
    e.setVisibleIndexes (false, { 2, 0 });
    e.setViewForemost (2);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 0);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 0);

    // Vertically, left is the next wave.
    container.vertical = true;
    e.setVisibleIndexes (true, {});
    e.setViewForemost (0);
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getViewForemost(), 1);
}

TEST_F (MultiwaveTest, ArrowsAlongTheDomainMoveAnEdgeByAtLeastOneSample)
{
    // 1000 samples in 100 pixels: one pixel holds ten samples.
    auto& e = make (2, 1000, 100, 100);
    // Without a modifier the end moves, here by one pixel's ten samples, from 200 to 210.
    e.setSelection ({ 100, 200 }, true);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.selectionEnd, 210);
    // 998 + 10 would be 1008, past the data, so the end is held at 999, the last sample, and a
    // further press leaves it there.
    e.setSelection ({ 100, 998 }, true);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.selectionEnd, 999);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.selectionEnd, 999);

    // Ctrl keeps the start below the end.
    e.setSelection ({ 500, 501 }, true);
    // Ctrl moves the start instead. A full step of ten from 500 would pass the end at 501, so the
    // step has to be cut short.
    e.keyPressed (key (juce::KeyPress::rightKey, 2));
    EXPECT_LT (e.selectionStart, e.selectionEnd);
    e.keyPressed (key (juce::KeyPress::leftKey, 2));
    EXPECT_LT (e.selectionStart, e.selectionEnd);
    EXPECT_TRUE (e.arrowKeysActive);
    EXPECT_TRUE (e.isBackgroundDirty());
}

TEST_F (MultiwaveTest, CommandArrowsNudgeTheForemostWaveAndReportIt)
{
    auto& e = make (3, 100, 100, 300);
    e.setViewForemost (2);
    e.setSelection ({ 10, 20 }, true);
    e.keyPressed (key (juce::KeyPress::upKey, cmd));
    const auto w = writes ("addToRange");
    ASSERT_EQ (w.size(), 1u);
    EXPECT_EQ (w[0].channel, 2);
    // The nudge is one pixel of the whole view: the bounds span 2 over 300 pixels, although this
    // wave's band is only 100 pixels tall.
    EXPECT_NEAR (w[0].a, 2.0 / 300.0, 1e-12);
    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 2 10 20" }));
}

TEST_F (MultiwaveTest, DeleteRemovesTheRangeFromEveryWave)
{
    auto& e = make (3, 100);
    e.setViewForemost (1);
    // Both ends belong to the selection, so 5 to 14 is ten rows and 100 become 90. Rows leave all
    // waves together, yet there is a single report and it names the foremost wave.
    e.setSelection ({ 5, 14 }, true);
    e.deleteViewSelection();
    EXPECT_EQ (data.rows(), 90);
    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 1 5 14" }));
}

TEST_F (MultiwaveTest, MainMinMaxSharesOneRangeAndOffGivesEveryWaveTheViewBounds)
{
    data.samples = matrix ({ ramp (10, 0.0f, 0.1f), ramp (10, -2.0f, 0.25f) });
    // The samples are interleaved, so the last row of two waves ends with wave 0 at size - 2 and
    // wave 1 at size - 1.
    data.samples[data.samples.size() - 2] = 1.0f; // wave 0 ends at 1
    data.columns = 2;
    auto& e = build (100, 100);
    // The shared range takes its minimum from wave 1 and its maximum from wave 0, and both waves
    // get the same pair.
    e.setViewAutoBounds (VopaTypes::autobounds_mainminmax);
    EXPECT_EQ (e.getViewMin(), -2.0);
    EXPECT_EQ (e.getViewMax(), 1.0);
    for (int w = 0; w < 2; ++w)
    {
        double low, high;
        e.waveBounds.get (w, low, high);
        EXPECT_EQ (low, -2.0);
        EXPECT_EQ (high, 1.0);
    }

    // In this mode wave 0 keeps its own 0 to 1, untouched by the -2 in wave 1.
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    double low, high;
    e.waveBounds.get (0, low, high);
    EXPECT_EQ (low, 0.0);
    EXPECT_EQ (high, 1.0);

    e.setViewAutoBounds (VopaTypes::autobounds_off);
    e.setViewBounds (-3.0, 3.0);
    e.waveBounds.get (1, low, high);
    EXPECT_EQ (low, -3.0);
    EXPECT_EQ (high, 3.0);
}

TEST_F (MultiwaveTest, APartialChangeWithoutAMeasureLeavesTheBounds)
{
    auto& e = make (2);
    e.setViewAutoBounds (VopaTypes::autobounds_meanstddev);
    e.provisionalRange = true;
    // Read after the mode and the flag are set, so the comparison holds whatever bounds the mode
    // change itself produced.
    const double min = e.getViewMin(), max = e.getViewMax();
    e.update_v_range (true, 0, 5);
    EXPECT_EQ (e.getViewMin(), min);
    EXPECT_EQ (e.getViewMax(), max);
}

TEST_F (MultiwaveTest, FontStylesStartItalicAndZeroChangesNothingAtFirst)
{
    auto& e = make();
    EXPECT_EQ (e.getFontStyle(), 0);
    EXPECT_TRUE (e.textFont.isItalic());
    // Plain is the style already reported, so asking for it has no effect and the italic start
    // remains. After bold the same request is a real change and clears both bold and italic.
    e.setFontStyle (juce::Font::plain);
    EXPECT_TRUE (e.textFont.isItalic());
    e.setFontStyle (juce::Font::bold);
    EXPECT_TRUE (e.textFont.isBold());
    e.setFontStyle (juce::Font::plain);
    EXPECT_FALSE (e.textFont.isBold());
    EXPECT_FALSE (e.textFont.isItalic());
}

//==================================================================================================
// The inner editor.

TEST_F (MultiwaveTest, ACommandDoubleClickOpensTheWaveOfItsBand)
{
    auto& e = make (4, 100, 100, 200);
    // Two shown waves share 200 pixels, so a click at y = 150 falls in the second band, which
    // holds wave 1.
    e.setVisibleIndexes (false, { 3, 1 });
    e.setSelection ({ 3, 9 }, true);

    e.setViewLayout ("superposed");
    // Superposed waves have no bands to choose from: no inner editor opens, but the double click
    // still empties the selection.
    e.doubleClick (10, 150, true, false);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_TRUE (e.getSelection().isEmpty());

    e.setViewLayout ("juxtaposed");
    e.doubleClick (10, 150, true, false);
    auto* inner = dynamic_cast<WaveEditor*> (e.getInnerEditor());
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->getTypeName(), "wave1");
    // The onset is the wave's index, its offset within each interleaved row.
    EXPECT_EQ (inner->getDataOnset(), 1);
    EXPECT_EQ (inner->getParentEditor(), &e);
    // The bar takes the top 15 pixels, leaving 200 - 15 = 185 for the inner editor.
    EXPECT_EQ (inner->getBounds(), juce::Rectangle<int> (0, 15, 100, 185));
    EXPECT_NE (e.inner.getBar(), nullptr);
    // Opening must leave the object's lock fully released.
    EXPECT_EQ (data.getLock().depth(), 0);

    // Data changes go to the inner editor while it is open.
    data.samples.resize (data.samples.size() / 2);
    // Halving 400 values leaves 50 rows of four waves, hence 49 steps from first to last sample.
    // The length follows the object's new size, not the 0 and 5 passed here.
    e.objectChanged (VopaTypes::change_remove, 0, 5);
    EXPECT_DOUBLE_EQ (inner->getContentLength(), 49.0 * inner->getStep());

    e.closeInnerEditor();
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (e.inner.getBar(), nullptr);
    EXPECT_EQ (e.getNumChildComponents(), 0);
}

TEST_F (MultiwaveTest, TheInnerBarsCrossClosesTheInnerEditor)
{
    auto& e = make (2, 100, 100, 200);
    e.doubleClick (10, 10, true, false);
    ASSERT_NE (e.inner.getBar(), nullptr);
    auto* bar = e.inner.getBar();
    const auto cross = juce::Point<float> ((float) bar->getWidth() - 8.0f, 7.0f);
    const auto now = juce::Time::getCurrentTime();
    // The event is built by hand and given straight to the bar, in the bar's own coordinates.
    // After the press the bar pointer must not be used, because closing the inner editor removes
    // the bar as well.
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), cross, juce::ModifierKeys(),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                  juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                  juce::MouseInputSource::defaultTiltY, bar, bar, now, cross, now, 1, false);
    bar->mouseDown (press);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
}

TEST_F (MultiwaveTest, ReplacingTheObjectWithFewerWavesShowsAllAgain)
{
    auto& e = make (4);
    e.setVisibleIndexes (false, { 3, 2, 1 });
    FakeSignal fewer (matrix ({ ramp (10), ramp (10) }), 2);
    e.replaceObject (objectPointer (fewer), &multiwaveRecord().record.header);
    // Wave 1 would still be valid in the new object, but the old choice is dropped as a whole once
    // some of it no longer exists.
    EXPECT_TRUE (e.shownWaves.all);
    EXPECT_EQ (e.getVisibleIndexes(), juce::Array<int> ({ 0, 1 }));
    EXPECT_EQ (e.waveBounds.size, 2);
}

TEST_F (MultiwaveTest, TheCacheFollowsAGrowingWaveCount)
{
    auto& e = make (2, 20000, 100, 100);
    // Painting is what fills the cache; 20000 samples in 100 pixels put 200 samples on each pixel.
    paint (e);
    ASSERT_EQ (e.zoomCache.getCachedChannels(), 2);

    std::vector<std::vector<float>> five;
    // Each wave is constant, so wave 4 has 0.4 as minimum and maximum over whatever stretch the
    // cache is asked for below.
    for (int c = 0; c < 5; ++c)
        five.push_back (std::vector<float> (20000, 0.1f * (float) c));
    data.samples = matrix (five);
    data.columns = 5;
    e.objectChanged (VopaTypes::change_other);
    paint (e);
    ASSERT_EQ (e.zoomCache.getCachedChannels(), 5);
    EXPECT_EQ (e.waveBounds.size, 5);

    double min, max, mean;
    e.getMinMaxMeanFromCache (4, 200.0, 1000, 200, &min, &max, &mean);
    EXPECT_FLOAT_EQ ((float) min, 0.4f);
    EXPECT_FLOAT_EQ ((float) max, 0.4f);
}

TEST_F (MultiwaveTest, ValuesWrittenInSomeRowsMeasureOnlyThemAndDrawWhatAWholeMeasureDraws)
{
    struct Case
    {
        const char* what;
        int wave, first, last;
        float value;
    };
    // The cases run in this order on the same data and build on one another: the second overwrites
    // the maximum that the first wrote. The ramps rise, so the old maximum in the third case is
    // the very last sample.
    const Case cases[] = {
        { "a new maximum in one wave", 1, 500, 520, 3.0f },
        { "the new maximum overwritten: its wave's bounds narrow again", 1, 500, 520, 0.0f },
        { "the last samples, a wave's old maximum among them", 2, 99000, 99999, 0.25f },
        { "a NaN run", 0, 4000, 4100, NAN },
    };
    for (auto mode : { VopaTypes::autobounds_minmax, VopaTypes::autobounds_mainminmax })
    {
        SCOPED_TRACE (mode);
        auto& e = make (3, 100000, 200, 150);
        // A second editor on the same data serves as the reference: it is told of a general change
        // each time, while the first is told only which rows were written.
        std::unique_ptr<MultiwaveEditor> whole (
            createMultiwaveEditor (objectPointer (data), nullptr, &multiwaveRecord().record, &container, &listener));
        place (*whole, 200, 150);
        for (auto* view : { &e, whole.get() })
        {
            view->setViewAutoBounds (mode);
            paint (*view);
        }
        // Taken after both views have painted, so any later increase would mean that written rows
        // caused a rebuild of the cache instead of a partial update.
        const int builds = e.zoomCache.getBuildCount();
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            for (int r = c.first; r <= c.last; ++r)
                data.samples[(size_t) r * 3 + (size_t) c.wave] = c.value;
            // The record is cleared just before rowsWritten and checked right after it. Both
            // editors share data, so a check placed after the reference's update could see that
            // editor's calls.
            data.calls.clear();
            e.rowsWritten (c.first, c.last);
            EXPECT_FALSE (data.wasCalled ("getMinMax"));
            whole->objectChanged (VopaTypes::change_other);
            EXPECT_EQ (e.zoomCache.getBuildCount(), builds);
            for (int w = 0; w < 3; ++w)
            {
                double low, high, wholeLow, wholeHigh;
                e.waveBounds.get (w, low, high);
                whole->waveBounds.get (w, wholeLow, wholeHigh);
                EXPECT_EQ (low, wholeLow) << "wave " << w;
                EXPECT_EQ (high, wholeHigh) << "wave " << w;
            }
            EXPECT_EQ (e.getViewMin(), whole->getViewMin());
            EXPECT_EQ (e.getViewMax(), whole->getViewMax());

            // Equal bounds alone do not prove that the cached columns were updated, so the
            // pictures are compared pixel by pixel as well.
            EXPECT_TRUE (testkit::samePixels (paint (e), paint (*whole)));
        }
        // The comparisons above would also pass if both editors kept the same outdated maximum;
        // this checks wave 1 against the data, where the 3.0 has since been overwritten.
        double low, high;
        e.waveBounds.get (1, low, high);
        EXPECT_LT (high, 2.9) << "the written maximum is gone from the bounds";
    }
}
