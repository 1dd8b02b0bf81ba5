// The sonogram view's depth with its automatic modes, the "color" parameter, its colour modes, its
// length and its configuration text; what a change or a resize measures.
#include "FrameFakes.h"
#include "container/EditorContainer.h"
#include "kit/PictureSeam.h"

using namespace frametest;

namespace
{
struct SonogramModel : FrameFixture
{
    SonogramModel()
    {
        data.fill (10, 4, [] (int r, int c) { return r + c; });
        showDomain (10.0);
        editor = makeSonogram (100, 40);
    }

    juce::Array<double> depth() { return editor->getDepth(); }

    /** Runs the message loop until a measure in the background has landed and told the box. */
    bool measureLands()
    {
        for (int waited = 0; waited < 10000 && ! listener.actions.contains ("refresh"); waited += 10)
            testkit::pumpMessages (10);
        return listener.actions.contains ("refresh");
    }

    /** A new view of the same data with the automatic mode: its depth measured whole at once. */
    juce::Array<double> freshDepth (int mode)
    {
        auto fresh = makeSonogram (100, 40);
        fresh->setViewAutoBounds ((VopaTypes::autobounds_mode) mode);
        container.views.removeFirstMatchingValue (fresh.get());
        return fresh->getDepth();
    }

    std::unique_ptr<SonogramEditor> editor;
};

using Depth = juce::Array<double>;
} // namespace

TEST_F (SonogramModel, ANewViewShowsAllBinsWithAnEmptyDepth)
{
    EXPECT_EQ (editor->getViewMin(), 0.0);
    EXPECT_EQ (editor->getViewMax(), 4.0);
    EXPECT_EQ (depth(), Depth ({ 0.0, 0.0 }));
    double lo = -1.0, hi = -1.0;
    editor->getParameterDisplayRange (0, "color", &lo, &hi);
    EXPECT_EQ (lo, 0.0);
    EXPECT_EQ (hi, 0.0);
    EXPECT_FALSE (editor->getConfigAsString().contains ("depth"));
    EXPECT_EQ (editor->getTypeName(), "sonogram");
    EXPECT_TRUE (editor->isOpaque());
}

TEST_F (SonogramModel, AutomaticModesTakeTheDepthFromTheRecordLowestModeFirst)
{
    struct Case
    {
        const char* what;
        int autobounds, colourRange;
        Depth expected;
    };
    data.minMax[0] = -3.0;
    data.minMax[1] = 7.0;
    data.rangeStats[0] = 0.0;
    data.rangeStats[1] = 10.0;
    data.rangeStats[2] = 2.0;
    data.rangeStats[3] = 8.0;
    data.meanDeviation[0] = 1.0;
    data.meanDeviation[1] = 0.25;
    const Case cases[] = {
        { "minmax", 1, 0, { -3.0, 7.0 } },
        { "reminmax", 2, 0, { 2.0, 8.0 } },
        { "meanstddev", 3, 0, { 0.5, 1.5 } },
        { "minmax before the colour range's reminmax", 1, 2, { -3.0, 7.0 } },
        { "the colour range's minmax before reminmax", 2, 1, { -3.0, 7.0 } },
        { "the colour range alone", 0, 3, { 0.5, 1.5 } },
        { "mainminmax empties it", 4, 0, { 0.0, 0.0 } },
    };
    for (const auto& c : cases)
    {
        editor->setParameterAutoDisplayRange (0, "color", (VopaTypes::param_autorange_mode) c.colourRange);
        editor->setViewAutoBounds ((VopaTypes::autobounds_mode) c.autobounds);
        if (c.autobounds == 0)
            editor->setParameterAutoDisplayRange (0, "color", (VopaTypes::param_autorange_mode) c.colourRange);
        EXPECT_EQ (depth(), c.expected) << c.what;
        editor->setViewAutoBounds (VopaTypes::autobounds_off);
        editor->setParameterAutoDisplayRange (0, "color", VopaTypes::param_autorange_none);
    }
    // Whole object, under the lock.
    EXPECT_EQ (data.calls.front(), "getMinMax -1 0");
}

TEST_F (SonogramModel, RemminmaxTakesTheSpreadsEndWhenTheOtherLiesFartherThanItsWidth)
{
    data.rangeStats[0] = 0.0;
    data.rangeStats[1] = 10.0;
    data.rangeStats[2] = -20.0;
    data.rangeStats[3] = 8.0;
    editor->setViewAutoBounds (VopaTypes::autobounds_reminmax);
    EXPECT_EQ (depth(), Depth ({ 0.0, 8.0 }));
}

TEST_F (SonogramModel, AutoboundsOffLeavesTheDepthAsItIs)
{
    editor->setDepth ({ 1.0, 2.0 });
    editor->setViewAutoBounds (VopaTypes::autobounds_off);
    EXPECT_EQ (depth(), Depth ({ 1.0, 2.0 }));
    EXPECT_EQ (editor->getViewAutoBounds(), VopaTypes::autobounds_off);
}

TEST_F (SonogramModel, AnUnansweredMinMaxGivesTheInvertedStartValues)
{
    data.answer = false;
    editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    EXPECT_EQ (depth(), Depth ({ 3.4028234663852886e38, -3.4028234663852886e38 }));
    // Still a colour, not a crash.
    EXPECT_NO_THROW (editor->sonogram_valuecolor (1.0));
}

TEST_F (SonogramModel, IncrementalUpdatesWidenOrKeepTheDepth)
{
    editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    editor->setDepth ({ 0.0, 10.0 });
    data.minMax[0] = -5.0;
    data.minMax[1] = 20.0;
    editor->objectChanged (VopaTypes::change_append, 3, 5);
    EXPECT_EQ (depth(), Depth ({ -5.0, 20.0 }));
    EXPECT_EQ (data.calls.back(), "getMinMax 3 5");

    editor->setViewAutoBounds (VopaTypes::autobounds_off);
    editor->setParameterAutoDisplayRange (0, "color", VopaTypes::param_autorange_reminmax);
    editor->setDepth ({ 0.0, 10.0 });
    data.rangeStats[0] = 5.0;
    data.rangeStats[1] = 1.0; // an inverted range changes nothing
    data.rangeStats[2] = 5.0;
    data.rangeStats[3] = 1.0;
    editor->objectChanged (VopaTypes::change_replace, 0, 2);
    EXPECT_EQ (depth(), Depth ({ 0.0, 10.0 }));
}

TEST_F (SonogramModel, AppendedFramesAreMeasuredAloneNotTheWholeMatrix)
{
    editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    data.calls.clear();
    data.fill (14, 4, [] (int r, int c) { return r + c; });
    editor->objectChanged (VopaTypes::change_append);
    ASSERT_EQ (data.calls.size(), 1u);
    EXPECT_EQ (data.calls[0], "getMinMax 10 13");

    // The container calls again once the length has grown: no frame is new, nothing is measured and
    // the depth stays.
    data.calls.clear();
    data.minMax[1] = 99.0;
    editor->objectChanged (VopaTypes::change_append);
    EXPECT_TRUE (data.calls.empty());
    EXPECT_EQ (depth(), Depth ({ 0.0, 1.0 }));
    EXPECT_EQ (editor->getContentLength(), 14.0);

    // Any other change measures the whole matrix again.
    editor->objectChanged (VopaTypes::change_replace);
    EXPECT_EQ (data.calls.back(), "getMinMax -1 0");
}

TEST_F (SonogramModel, TheColourModeWordsAndTheirAnswers)
{
    const std::pair<const char*, const char*> cases[] = { { "fgcolor", "fgcolor" }, { "binary", "fgcolor" },
                                                          { "all_colors", "rainbow" }, { "fore_color", "fgcolor" },
                                                          { "pattern", "fgcolor" }, { "rainbow", "rainbow" } };
    for (const auto& [word, answer] : cases)
    {
        editor->setColorMode ({ word });
        EXPECT_EQ (editor->getColorMode(), juce::StringArray (answer)) << word;
    }
    editor->setColorMode ({});
    EXPECT_EQ (editor->getColorMode(), juce::StringArray ("rainbow"));
}

TEST_F (SonogramModel, TheColorParameterIsTheDepth)
{
    EXPECT_EQ (editor->getParameterColumnNames(), juce::StringArray ("color"));
    EXPECT_EQ (editor->getParameterColumnIndexes(), juce::Array<int> (-1));
    EXPECT_TRUE (editor->hasParameterDisplayRange (3, "color"));
    EXPECT_FALSE (editor->hasParameterDisplayRange (0, "size"));
    EXPECT_EQ (editor->getNumParametersWithDisplayRange(), 1);

    editor->setParameterDisplayRange (0, "size", 5.0, 6.0);
    EXPECT_EQ (depth(), Depth ({ 0.0, 0.0 }));
    editor->setParameterDisplayRange (0, "color", 1.0, 2.0);
    EXPECT_EQ (depth(), Depth ({ 1.0, 2.0 }));
    double lo = 0.0, hi = 0.0;
    editor->getParameterDisplayRange (0, "size", &lo, &hi);
    EXPECT_EQ (hi, 0.0);

    EXPECT_EQ (editor->getNumParametersWithAutoDisplayRange(), 0);
    editor->setParameterAutoDisplayRange (0, "color", VopaTypes::param_autorange_minmax);
    EXPECT_EQ (editor->getNumParametersWithAutoDisplayRange(), 1);
    EXPECT_TRUE (editor->hasParameterAutoDisplayRange (0, "color"));
}

TEST_F (SonogramModel, TheConfigurationTextCarriesTheModeAndAGivenDepth)
{
    const juce::String start = "interface sonogram, visible 1, autobounds 0";
    EXPECT_TRUE (editor->getConfigAsString().startsWith (start)) << editor->getConfigAsString();
    editor->setParameterDisplayRange (0, "color", 1.0, 2.0);
    EXPECT_TRUE (editor->getConfigAsString().endsWith (", depth 1 2")) << editor->getConfigAsString();
    editor->setColorMode ({ "fgcolor" });
    EXPECT_TRUE (editor->getConfigAsString().endsWith (", colormode fgcolor, depth 1 2"));
    editor->setDepth ({ 1.0e6, 0.000012345678 });
    EXPECT_TRUE (editor->getConfigAsString().endsWith (", depth 1e+06 1.23457e-05")) << editor->getConfigAsString();

    // Fitted to the content with the automatic modes off, the depth is empty again: none is saved,
    // or it would come back as "0 0".
    editor->setViewBoundsToContent();
    EXPECT_TRUE (editor->getConfigAsString().endsWith (", colormode fgcolor")) << editor->getConfigAsString();
}

TEST_F (SonogramModel, TheLengthOfAMatrixFollowsStepAndOffsetButATracksDoesNot)
{
    data.length = 100.0;
    editor->setStep (0.5);
    editor->setOffset (10.0);
    EXPECT_EQ (editor->getContentLength(), 60.0);

    data.matrix = false;
    editor->setStep (2.0);
    EXPECT_EQ (editor->getContentLength(), 100.0);
}

TEST_F (SonogramModel, AChangeRemeasuresAndRedrawsTheStripWhenTheDepthMoved)
{
    editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    data.fill (12, 6, [] (int, int) { return 0.0; });
    data.minMax[1] = 50.0;
    testkit::forgetDirtyPictures (*editor);
    editor->objectChanged (VopaTypes::change_other);
    EXPECT_TRUE (editor->isBackgroundDirty());
    EXPECT_EQ (editor->getViewMax(), 6.0);
    EXPECT_EQ (depth(), Depth ({ 0.0, 50.0 }));
    EXPECT_EQ (editor->getContentLength(), 12.0);
}

TEST_F (SonogramModel, WithNoDepthALargeMatrixIsMeasuredAgainInTheBackgroundItsColoursKeptMeanwhile)
{
    // 2^19 values: more than a change measures on the message thread.
    data.fill (1024, 512, [] (int, int) { return 0.0; });
    data.minMax[0] = 0.0;
    data.minMax[1] = 10.0;
    editor = makeSonogram (100, 40);
    const auto old = editor->sonogram_valuecolor (5.0);
    data.minMax[1] = 20.0;
    data.calls.clear();
    listener.actions.clear();

    editor->objectChanged (VopaTypes::change_other);
    EXPECT_EQ (editor->sonogram_valuecolor (5.0), old);

    for (int waited = 0; waited < 10000 && ! listener.actions.contains ("refresh"); waited += 10)
        testkit::pumpMessages (10);
    ASSERT_TRUE (listener.actions.contains ("refresh"));
    // In pieces of 2^18 values, each under the lock.
    EXPECT_EQ (data.calls, std::vector<std::string> ({ "getMinMax 0 511", "getMinMax 512 1023" }));
    EXPECT_TRUE (editor->isBackgroundDirty());
    ValueColourScale::Parameters span;
    span.low = 0.0;
    span.high = 20.0;
    EXPECT_EQ (editor->sonogram_valuecolor (5.0), ValueColourScale (span).colourFor (5.0));
}

TEST_F (SonogramModel, ALargeMatrixsFirstPictureSpansSampledFramesUntilTheWholeRangeLands)
{
    // 2^22 values, too many to read on the message thread; frames 1 to 15 of every 16, never sampled,
    // reach 40.
    data.fromValues = true;
    data.fill (8192, 512, [] (int r, int c) { return r % 16 != 0 && c == 7 ? 40.0 : (r + c) % 7; });
    editor = makeSonogram (100, 40);
    data.calls.clear();
    listener.actions.clear();
    const auto coloursOver = [] (double low, double high)
    {
        ValueColourScale::Parameters span;
        span.low = low;
        span.high = high;
        return ValueColourScale (span).colourFor (5.0);
    };

    EXPECT_EQ (editor->sonogram_valuecolor (5.0), coloursOver (0.0, 6.0));
    for (int waited = 0; waited < 10000 && ! listener.actions.contains ("refresh"); waited += 10)
        testkit::pumpMessages (10);
    ASSERT_TRUE (listener.actions.contains ("refresh"));
    EXPECT_EQ (editor->sonogram_valuecolor (5.0), coloursOver (0.0, 40.0));

    // Sampled: as many values as a change measures at once, 512 frames, one in 16, each alone; then
    // the whole in the background, in 16 pieces of 2^18 values.
    ASSERT_EQ (data.calls.size(), 528u);
    EXPECT_EQ (data.calls[1], "getMinMax 16 16");
    EXPECT_EQ (data.calls[511], "getMinMax 8176 8176");
    EXPECT_EQ (data.calls[512], "getMinMax 0 511");
    EXPECT_EQ (data.calls.back(), "getMinMax 7680 8191");
}

TEST_F (SonogramModel, ALargeMatrixsAppendedFramesMergeTheirStatisticsWithThoseHeld)
{
    // 2^19 values whose depth follows their spread; frames appended of other values, one, then a
    // few, then many. The depth is the one a new view of the data measures whole, the poll reading
    // only the frames appended.
    data.fromValues = true;
    const auto value = [] (int r, int c) { return r < 1024 ? (r * 31 + c * 17) % 101 * 0.1 : 20.0 + (r + c) % 13; };
    data.fill (1024, 512, value);
    editor = makeSonogram (100, 40);
    editor->setViewAutoBounds (VopaTypes::autobounds_reminmax);
    int held = 1024;
    for (int frames : { 1025, 1040, 1300 })
    {
        data.fill (frames, 512, value);
        data.calls.clear();
        editor->objectChanged (VopaTypes::change_append);
        EXPECT_EQ (data.calls, std::vector<std::string> ({ "getRangeStats " + std::to_string (held) + " "
                                                           + std::to_string (frames - 1) }));
        held = frames;

        auto fresh = makeSonogram (100, 40);
        fresh->setViewAutoBounds (VopaTypes::autobounds_reminmax);
        ASSERT_EQ (depth().size(), 2);
        EXPECT_NEAR (depth()[0], fresh->getDepth()[0], 1e-9) << frames;
        EXPECT_NEAR (depth()[1], fresh->getDepth()[1], 1e-9) << frames;
        container.views.removeFirstMatchingValue (fresh.get());
    }

    // A change other than an append may have written anywhere: the whole is measured again, in
    // the background.
    data.calls.clear();
    listener.actions.clear();
    editor->objectChanged (VopaTypes::change_other);
    ASSERT_TRUE (measureLands());
    EXPECT_EQ (data.calls, std::vector<std::string> ({ "getRangeStats 0 511", "getRangeStats 512 1023",
                                                       "getRangeStats 1024 1299" }));
}

TEST_F (SonogramModel, ALargeMatrixsAutomaticDepthIsMeasuredAgainInTheBackgroundKeptMeanwhile)
{
    // 2^19 values: a mode set measures them at once, a change in the background, in pieces of 2^18
    // values each under the lock; then the depth is the one a new view of the data measures whole.
    data.fromValues = true;
    const auto value = [] (int r, int c) { return (r * 31 + c * 17) % 101 * 0.1; };
    const std::pair<int, std::string> modes[] = { { VopaTypes::autobounds_minmax, "getMinMax" },
                                                  { VopaTypes::autobounds_reminmax, "getRangeStats" },
                                                  { VopaTypes::autobounds_meanstddev, "getRangeStats" } };
    for (const auto& [mode, word] : modes)
    {
        data.fill (1024, 512, value);
        editor->setViewAutoBounds ((VopaTypes::autobounds_mode) mode);
        const auto old = depth();
        data.fill (1024, 512, [&] (int r, int c) { return r >= 512 && c < 64 ? 50.0 : value (r, c); });
        data.calls.clear();
        listener.actions.clear();

        editor->objectChanged (VopaTypes::change_other);
        EXPECT_EQ (depth(), old) << mode;
        ASSERT_TRUE (measureLands()) << mode;
        EXPECT_EQ (data.calls, std::vector<std::string> ({ word + " 0 511", word + " 512 1023" })) << mode;
        EXPECT_TRUE (editor->isBackgroundDirty());
        const auto whole = freshDepth (mode);
        ASSERT_EQ (depth().size(), 2);
        EXPECT_NE (depth(), old) << mode;
        EXPECT_NEAR (depth()[0], whole[0], 1e-9) << mode;
        EXPECT_NEAR (depth()[1], whole[1], 1e-9) << mode;
    }
}

TEST_F (SonogramModel, AChangeWhileTheDepthIsMeasuredHasItMeasuredOnceMoreAfter)
{
    // 2^19 values with reminmax; a second change comes while the first is measured (the lock held,
    // so that it cannot be through yet): the depth that lands last is the data's latest.
    data.fromValues = true;
    data.fill (1024, 512, [] (int r, int c) { return (r + c) % 7; });
    editor->setViewAutoBounds (VopaTypes::autobounds_reminmax);
    listener.actions.clear();

    data.getLock().lock (0);
    data.fill (1024, 512, [] (int r, int c) { return (r + c) % 11; });
    editor->objectChanged (VopaTypes::change_other);
    data.fill (1024, 512, [] (int r, int c) { return r < 512 ? 40.0 : (r + c) % 11; });
    editor->objectChanged (VopaTypes::change_other);
    data.getLock().unlock();

    for (int waited = 0; waited < 10000 && listener.actions.size() < 2; waited += 10)
        testkit::pumpMessages (10);
    EXPECT_EQ (listener.actions, juce::StringArray ({ "refresh", "refresh" }));
    EXPECT_FALSE (editor->isMeasuringData());
    const auto whole = freshDepth (VopaTypes::autobounds_reminmax);
    ASSERT_EQ (depth().size(), 2);
    EXPECT_NEAR (depth()[0], whole[0], 1e-9);
    EXPECT_NEAR (depth()[1], whole[1], 1e-9);
}

TEST_F (SonogramModel, AModeSetOnAVeryLargeMatrixMeasuresInTheBackgroundTakingInFramesAppendedMeanwhile)
{
    // 2^22 values: more than a mode set measures at once. The depth stays as it was (none) until the
    // measure lands; frames appended meanwhile are measured alone when it lands.
    data.fromValues = true;
    const auto value = [] (int r, int c) { return r < 8192 ? (r * 31 + c * 17) % 101 * 0.1 : 20.0 + (r + c) % 13; };
    data.fill (8192, 512, value);
    container.views.removeFirstMatchingValue (editor.get());
    editor = makeSonogram (100, 40);
    data.calls.clear();
    listener.actions.clear();

    editor->setViewAutoBounds (VopaTypes::autobounds_reminmax);
    EXPECT_EQ (depth(), Depth ({ 0.0, 0.0 }));
    data.getLock().lock (0);
    data.fill (8200, 512, value);
    data.getLock().unlock();
    editor->objectChanged (VopaTypes::change_append);
    EXPECT_EQ (depth(), Depth ({ 0.0, 0.0 }));

    ASSERT_TRUE (measureLands());
    ASSERT_EQ (data.calls.size(), 17u);
    EXPECT_EQ (data.calls[0], "getRangeStats 0 511");
    EXPECT_EQ (data.calls[15], "getRangeStats 7680 8191");
    EXPECT_EQ (data.calls[16], "getRangeStats 8192 8199");
    data.measure (-1, 0);
    double lo = 0.0, hi = 0.0;
    RangeStatistics::combine (data.rangeStats[0], data.rangeStats[1], data.rangeStats[2], data.rangeStats[3], lo, hi);
    ASSERT_EQ (depth().size(), 2);
    EXPECT_NEAR (depth()[0], lo, 1e-9);
    EXPECT_NEAR (depth()[1], hi, 1e-9);

    // Turned off while measuring again: the depth stays as it is.
    data.fill (8200, 512, [] (int, int) { return 1.0; });
    const auto measured = depth();
    listener.actions.clear();
    editor->objectChanged (VopaTypes::change_other);
    editor->setViewAutoBounds (VopaTypes::autobounds_off);
    testkit::pumpMessages (50);
    EXPECT_FALSE (editor->isMeasuringData());
    EXPECT_EQ (depth(), measured);
}

TEST_F (SonogramModel, AResizeMeasuresNothing)
{
    testkit::RecordingEditorListener boxListener;
    EditorContainer box (&boxListener);
    box.setSize (200, 100);
    box.setLayout (VopaTypes::layout_juxtaposed, {});
    auto* view = box.createEditor (objectPointer (data), nullptr, &sonoRecord().record.header);
    box.createMultiEditor ({ view });
    testkit::paintToImage (*view, juce::Colours::white);
    data.calls.clear();

    box.setSize (200, 60);
    box.viewsResized();
    ASSERT_NE (view->getHeight(), 0);
    testkit::paintToImage (*view, juce::Colours::white);
    EXPECT_TRUE (data.calls.empty()) << data.calls.front();
}

TEST_F (SonogramModel, MovedFramesKeepTheirRangeAndStatistics)
{
    for (int mode : { VopaTypes::autobounds_off, VopaTypes::autobounds_minmax, VopaTypes::autobounds_reminmax })
    {
        editor->setViewAutoBounds ((VopaTypes::autobounds_mode) mode);
        editor->sonogram_valuecolor (1.0);
        data.calls.clear();
        data.length = 12.0;
        editor->objectChanged (VopaTypes::change_move);
        editor->sonogram_valuecolor (1.0);
        EXPECT_TRUE (data.calls.empty()) << mode << " " << data.calls.front();
        EXPECT_EQ (editor->getContentLength(), 12.0) << mode;
        data.length = -1.0;
    }
}

TEST_F (SonogramModel, ALargeMatrixMovedInMemoryShowsItsKeptPictureUntilItsShownFramesWereReadInTheBackground)
{
    // 2^22 values, a depth given so that only the frames' reading is in the background. A library's
    // append may move the whole matrix; the first read of moved memory can be slow: the frames the
    // picture shows are read once off the message thread, then drawn as a new view draws them.
    const auto shownWhole = [this]
    {
        showDomain (8192.0);
        editor = makeSonogram (100, 40);
        editor->setDepth ({ 0.0, 40.0 });
    };
    data.fill (8192, 512, [] (int r, int c) { return (r + c) % 7; });
    shownWhole();
    const auto before = testkit::paintToImage (*editor);
    data.calls.clear();
    listener.actions.clear();

    std::vector<float> moved (data.values.size());
    for (size_t i = 0; i < moved.size(); ++i)
        moved[i] = (float) ((i / 512 + i % 512) % 5 * 8);
    data.values.swap (moved);
    editor->objectChanged (VopaTypes::change_other);
    EXPECT_TRUE (testkit::sameBytes (testkit::paintToImage (*editor), before));
    EXPECT_TRUE (editor->isMeasuringData());
    ASSERT_TRUE (measureLands());
    const auto after = testkit::paintToImage (*editor);
    EXPECT_FALSE (testkit::sameBytes (after, before));

    container.views.removeFirstMatchingValue (editor.get());
    shownWhole();
    EXPECT_TRUE (testkit::sameBytes (after, testkit::paintToImage (*editor)));

    // Values written in place, the memory kept: drawn at once.
    std::fill (data.values.begin(), data.values.end(), 8.0f);
    editor->objectChanged (VopaTypes::change_other);
    EXPECT_FALSE (testkit::sameBytes (testkit::paintToImage (*editor), after));
    EXPECT_FALSE (editor->isMeasuringData());
}
