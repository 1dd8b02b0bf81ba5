// The wave editor's model and editing: construction and value range, length, shape words, the
// configuration text, the selection drag, drawing with the mouse, the keys with their read-out timer,
// and what reaches the record and the outlet.
#include "SignalFakes.h"

using namespace signaltest;

namespace
{
// The four values are separate bits, so keys are combined with |: cmd | shift gives 9, and no two
// combinations share a number.
constexpr int cmd = 8, alt = 4, ctrl = 2, shift = 1;

// The editor works on data through a raw pointer, so a test that needs other samples or a vertical
// container sets them before calling make, which measures what is there at that moment.
struct WaveEditorTest : SignalFixture
{
    /** A view of w by h pixels over the samples, one sample per pixel at 100 samples and 100 px. */
    WaveEditor& make (int w = 100, int h = 100)
    {
        // An empty channel still gets a domain one unit long, which keeps pixel-to-time
        // conversions away from a zero width.
        showDomain (0.0, (double) juce::jmax (1, data.rows()));
        editor.reset (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record, &container, &listener));
        place (*editor, w, h);
        return *editor;
    }

    // Picks the calls that change samples out of everything the fake recorded, in the order they
    // came. Measuring calls such as getMinMax stay out, so a count of writes isn't disturbed by
    // painting or range updates.
    std::vector<FakeSignal::Call> writes() const
    {
        std::vector<FakeSignal::Call> w;
        for (const auto& c : data.calls)
            if (c.word == "setRangeLine" || c.word == "addToRange" || c.word == "deleteRange")
                w.push_back (c);
        return w;
    }

    // Sample i holds i / 100, so sample 11 starts at 0.11, and the whole ramp fits in a view from
    // -1 to 1.
    FakeSignal data { ramp (100) };
    // Declared after data and so destroyed before it: the editor goes while the record it points
    // to still exists.
    std::unique_ptr<WaveEditor> editor;
};
} // namespace

//==================================================================================================
// Construction, value range and length.

TEST_F (WaveEditorTest, ANewEditorNamesItselfAndShowsAtLeastMinusOneToOne)
{
    data.samples = std::vector<float> (10, 0.5f);
    auto& e = make();
    EXPECT_EQ (e.getTypeName(), "wave");
    EXPECT_EQ (e.getViewName(), "wave");
    // Equal samples widen to a stand-by range, which the view widens to include -1 and 1.
    EXPECT_EQ (e.getViewMin(), -1.0);
    // The stand-by range reaches one either side of the shared value: 0.5 gives -0.5 to 1.5.
    // Including -1 and 1 then lowers the minimum to -1 and leaves the maximum at 1.5.
    EXPECT_EQ (e.getViewMax(), 1.5);
    EXPECT_TRUE (e.provisionalRange);
    EXPECT_DOUBLE_EQ (SignalEditor::defaultStep, 0.022675737738609314);
}

TEST_F (WaveEditorTest, APartialChangeReplacesAStandByRangeAndThenOnlyWidens)
{
    data.samples = std::vector<float> (10, 0.5f);
    auto& e = make();
    // The minmax mode drops the widening to -1 and 1, which leaves the bare stand-by range.
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    EXPECT_EQ (e.getViewMin(), -0.5);
    EXPECT_EQ (e.getViewMax(), 1.5);
    EXPECT_TRUE (e.provisionalRange);

    data.samples = { 0.5f, 0.5f, 0.2f, 0.5f, 0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    // Both row numbers are inclusive, so rows 2 to 4 measure 0.2, 0.5 and 0.9. Merely widening
    // would have kept -0.5 to 1.5; the stand-by range has to be dropped, since no sample ever
    // produced it.
    e.objectChanged (VopaTypes::change_replace, 2, 4);
    // Compared as floats, because 0.2f and 0.9f held in a double are not the doubles 0.2 and 0.9.
    // The later check against 3.0 can be exact, as 3 has an exact float form.
    EXPECT_FLOAT_EQ ((float) e.getViewMin(), 0.2f);
    EXPECT_FLOAT_EQ ((float) e.getViewMax(), 0.9f);
    EXPECT_FALSE (e.provisionalRange);

    // A change inside the bounds leaves them, and the content bounds, as they are.
    const double contentMin = e.getContentMin(), contentMax = e.getContentMax();
    data.samples[3] = 0.6f;
    e.objectChanged (VopaTypes::change_replace, 3, 3);
    EXPECT_FLOAT_EQ ((float) e.getViewMin(), 0.2f);
    EXPECT_FLOAT_EQ ((float) e.getViewMax(), 0.9f);
    EXPECT_EQ (e.getContentMin(), contentMin);
    EXPECT_EQ (e.getContentMax(), contentMax);

    data.samples[6] = 3.0f;
    // The changed row alone measures 3 to 3. It raises the maximum, but the minimum stays at 0.2:
    // a partial change can't tell whether the old minimum is still somewhere in the other rows.
    e.objectChanged (VopaTypes::change_replace, 6, 6);
    EXPECT_FLOAT_EQ ((float) e.getViewMin(), 0.2f);
    EXPECT_EQ (e.getViewMax(), 3.0);
    EXPECT_EQ (e.getContentMax(), 3.0);
}

TEST_F (WaveEditorTest, NonFiniteMeasuresNeverBecomeBounds)
{
    data.samples = { 0.0f, 0.5f, INFINITY };
    auto& e = make();
    // The reminmax mode takes its bounds from these four numbers rather than from the samples, so
    // infinities are placed here as well as in the data.
    data.stats[0] = 0.0;
    data.stats[1] = INFINITY;
    data.stats[2] = 0.0;
    data.stats[3] = INFINITY;
    for (auto mode : { VopaTypes::autobounds_minmax, VopaTypes::autobounds_reminmax, VopaTypes::autobounds_meanstddev })
    {
        e.setViewAutoBounds (mode);
        EXPECT_TRUE (std::isfinite (e.getViewMax())) << (int) mode;
        // A bound could be finite and still absurd, such as the largest double, so it is also held
        // to the ordinary maximum of 1.
        EXPECT_LE (e.getViewMax(), 1.0);
    }

    // And a partial change that measures an infinity changes nothing.
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    const double before = e.getViewMax();
    // Row 2 is the infinite sample, and it is the only row measured here.
    e.objectChanged (VopaTypes::change_replace, 2, 2);
    EXPECT_EQ (e.getViewMax(), before);
}

TEST_F (WaveEditorTest, ReminmaxCombinesTheRecordsFourStatistics)
{
    auto& e = make();
    // o1..o4: a spread (o1, o2) and a second pair; each bound of the pair is taken unless it lies
    // farther from the spread's ends than the spread is wide.
    data.stats[0] = -10.0;
    // The spread is 20 wide. The second pair, -1 and 2, lies at most 12 from either end, so both
    // of its values are accepted as the bounds.
    data.stats[1] = 10.0;
    data.stats[2] = -1.0;
    data.stats[3] = 2.0;
    e.setViewAutoBounds (VopaTypes::autobounds_reminmax);
    EXPECT_EQ (e.getViewMin(), -1.0);
    EXPECT_EQ (e.getViewMax(), 2.0);

    // Now 50 is 40 and 60 away from the ends, and -40 is 30 and 50 away. All exceed the width of
    // 20, so each bound falls back to its end of the spread.
    data.stats[2] = 50.0;
    data.stats[3] = -40.0;
    e.setViewAutoBounds (VopaTypes::autobounds_reminmax);
    EXPECT_EQ (e.getViewMin(), -10.0);
    EXPECT_EQ (e.getViewMax(), 10.0);
    // Measured over the whole channel: from -1 to 0.
    EXPECT_EQ (data.calls.back().from, -1);
    EXPECT_EQ (data.calls.back().to, 0);
}

TEST_F (WaveEditorTest, LengthReachesTheLastSampleAndPeaksOneStepFurther)
{
    data.samples = ramp (10);
    auto& e = make();
    // Ten samples at step 1 have nine intervals, so the last one sits at time 9. A peak is a bar
    // one step wide, which is why that shape needs room up to 10.
    EXPECT_EQ (e.getContentLength(), 9.0);
    EXPECT_TRUE (e.setShape ("peaks"));
    EXPECT_EQ (e.getContentLength(), 10.0);
    EXPECT_TRUE (e.setShape ("lines"));
    EXPECT_EQ (e.getContentLength(), 9.0);

    data.samples.clear();
    e.objectChanged (VopaTypes::change_remove);
    // With no samples the interval count would be -1; the length is held at 1 instead, so the view
    // keeps a usable extent.
    EXPECT_EQ (e.getContentLength(), 1.0);
}

TEST_F (WaveEditorTest, ShapeWordsAreExactAndOnlyAChangeAnswersTrue)
{
    auto& e = make();
    EXPECT_FALSE (e.setShape ("Lines"));
    EXPECT_EQ (e.getShape(), "lines");
    EXPECT_TRUE (e.setShape ("points"));
    // False stands for two outcomes, a word that is already set and a word that is unknown. A
    // caller that must tell them apart has to compare getShape afterwards.
    EXPECT_FALSE (e.setShape ("points"));
    EXPECT_TRUE (e.setShape ("envelope"));
    EXPECT_EQ (e.getShape(), "envelope");
    EXPECT_FALSE (e.setShape ("spline"));
    EXPECT_EQ (e.getShape(), "envelope");
}

TEST_F (WaveEditorTest, TheConfigurationTextAddsOnlyWhatDiffersFromTheDefaults)
{
    auto& e = make();
    EXPECT_EQ (e.getConfigAsString(), "interface wave, " + e.getBasicConfigAsString());
    EXPECT_FALSE (e.getConfigAsString().contains ("shape"));

    e.setShape ("peaks");
    e.setLineThickness (2);
    e.setDrawMean (false);
    // One endsWith over the three settings fixes their order as well as their spelling, and shows
    // that they follow the basic configuration rather than being mixed into it.
    EXPECT_TRUE (e.getConfigAsString().endsWith (", shape peaks, thickness 2, showmeans 0"));
}

TEST_F (WaveEditorTest, StepsThatAreNotPositiveAndFiniteAreRefused)
{
    auto& e = make();
    for (double bad : { 0.0, -1.0, std::nan (""), (double) INFINITY })
    {
        // Each refused value leaves the previous step in force. A zero or non-finite step would
        // make the conversion from time to index divide by zero or yield no index.
        e.setStep (bad);
        EXPECT_EQ (e.getStep(), 1.0);
    }
    e.setStep (2.0);
    EXPECT_EQ (e.getStep(), 2.0);
    // 100 samples have 99 intervals, now 2 long each: 99 * 2 = 198. The length follows the step
    // without a separate call.
    EXPECT_EQ (e.getContentLength(), 198.0);
}

//==================================================================================================
// Selection.

TEST_F (WaveEditorTest, APressPutsThePasteCursorUnderThePointer)
{
    auto& e = make();
    e.startDragging (37, 50, 0, 0, false, false);
    EXPECT_EQ (e.selectionStart, 37);
    EXPECT_EQ (e.selectionEnd, 37);
    EXPECT_EQ (e.pasteCursorIndex, 37);
    // A selection whose start equals its end counts as empty, even though both indexes are 37 and
    // not -1. The position lives on as the paste cursor.
    EXPECT_TRUE (e.getSelection().isEmpty());
    e.endSelecting();
    EXPECT_FALSE (e.isSelecting());
}

TEST_F (WaveEditorTest, AShiftPressMovesTheNearerEdgeAndATieGoesToTheEnd)
{
    auto& e = make();
    e.setSelection ({ 20, 40 }, true);
    // Pixel 25 is 5 from the start at 20 and 15 from the end at 40, so the start is taken. At 30,
    // below, both distances are 10 and the end wins.
    e.startDragging (25, 0, 0, 0, true, false);
    EXPECT_EQ (e.selectionStart, 25);
    EXPECT_EQ (e.dragEdge, 0);
    e.setSelection ({ 20, 40 }, true);
    e.startDragging (30, 0, 0, 0, true, false); // midway
    EXPECT_EQ (e.selectionStart, 20);
    EXPECT_EQ (e.selectionEnd, 30);
    EXPECT_EQ (e.dragEdge, 2);
}

TEST_F (WaveEditorTest, DraggingPastTheEndClampsWhileGrowingAndMovingBackDoesNot)
{
    auto& e = make();
    e.startDragging (5, 0, 0, 0, false, false);
    // The third argument is the distance from the press: 5 + 100 = 105 is cut to the last sample,
    // 99. Once the drag spans a range, the paste cursor is withdrawn.
    e.setSelectionRect (5, 0, 100, 0);
    EXPECT_EQ (e.selectionStart, 5);
    EXPECT_EQ (e.selectionEnd, 99);
    EXPECT_EQ (e.pasteCursorIndex, -1);
    // 98 is shorter than the previous 100, so the pointer is moving back and the end is taken as
    // it comes: 5 + 98 = 103. Code that uses selectionEnd as an index must therefore limit it
    // first.
    e.setSelectionRect (5, 0, 98, 0);
    EXPECT_EQ (e.selectionEnd, 103);

    // The record never sees the index past the data.
    e.keyPressed (key (juce::KeyPress::upKey, cmd));
    ASSERT_EQ (writes().size(), 1u);
    EXPECT_EQ (writes()[0].to, 99);
    EXPECT_EQ (listener.reports[0], "0 set 5 99");
}

TEST_F (WaveEditorTest, TheFirstDragStepComparesTheDistanceWithThePressCoordinate)
{
    auto& e = make();
    e.startDragging (50, 0, 0, 0, false, false);
    e.setSelectionRect (50, 0, 10, 0); // 10 is shorter than 50: the end is unclamped
    EXPECT_EQ (e.dragEdge, 3);
    // 20 is longer than the previous 10, so the drag counts as growing and the edge changes from
    // 3, the unclamped end, to 2, the clamped one: 50 + 20 = 70.
    e.setSelectionRect (50, 0, 20, 0);
    EXPECT_EQ (e.dragEdge, 2);
    EXPECT_EQ (e.selectionEnd, 70);

    // Back across the press: the end collapses onto it, then the start follows the pointer.
    e.setSelectionRect (50, 0, -30, 0);
    EXPECT_EQ (e.selectionEnd, 50);
    // Crossing the press takes two steps. The one at -30 just collapses the selection to 50
    // although the pointer is already at 20; this one hands the drag to the start, at 50 - 31 =
    // 19.
    e.setSelectionRect (50, 0, -31, 0);
    EXPECT_EQ (e.dragEdge, 1);
    EXPECT_EQ (e.selectionStart, 19);
    EXPECT_EQ (e.selectionEnd, 50);
}

TEST_F (WaveEditorTest, SelectionBoundsMapToTimeAndBack)
{
    auto& e = make();
    e.setStep (0.5);
    e.setOffset (10.0);
    e.setSelection ({ 4, 10 }, true);
    // Time is offset + index * step: index 4 gives 10 + 2 = 12 and index 10 gives 15, hence a
    // width of 3.
    const auto bounds = e.getSelectionBounds();
    EXPECT_EQ (bounds.getX(), 12.0);
    EXPECT_EQ (bounds.getWidth(), 3.0);

    // (12.3 - 10) / 0.5 = 4.6, which goes down to sample 4. A width of zero sets the paste cursor
    // there.
    e.setSelectionBounds (12.3, 0.0);
    EXPECT_EQ (e.selectionStart, 4);
    EXPECT_EQ (e.pasteCursorIndex, 4);
    // The end is converted from its own time, 14.3, which gives 8.6 and goes up to 9. Converting
    // the width and adding it to the start would have given 8.
    e.setSelectionBounds (12.3, 2.0);
    EXPECT_EQ (e.selectionEnd, 9);
}

TEST_F (WaveEditorTest, SelectAllStopsAtTheLastSample)
{
    auto& e = make();
    EXPECT_TRUE (e.keyPressed (key ('a', cmd)));
    EXPECT_EQ (e.selectionStart, 0);
    EXPECT_EQ (e.selectionEnd, 99);
    EXPECT_TRUE (listener.actions.contains ("refresh"));
    EXPECT_TRUE (e.isBackgroundDirty());

    data.samples.clear();
    // An empty channel has no last sample to stop at, so selecting everything must leave an empty
    // selection rather than one that ends at -1.
    e.editorSelectAll();
    EXPECT_TRUE (e.getSelection().isEmpty());
}

//==================================================================================================
// Drawing.

TEST_F (WaveEditorTest, DrawingWritesTheSampleUnderAPressThenStraightSegments)
{
    auto& e = make();
    // Row 25 of 100 in a view from -1 to 1 is 1 - 2 * 25 / 100 = 0.5, and this press writes at
    // once, before any drag.
    e.addToLocation (10, 25, false);
    // The last two arguments are distances from the press, not from the previous step: the pointer
    // is at 20, 75, where the value is -0.5.
    e.dragWithCommand (10, 25, 10, 50);
    e.dragWithCommand (10, 25, 5, 50); // back to the left: the segment runs from 15 to 20
    e.endDrawing();

    const auto w = writes();
    ASSERT_EQ (w.size(), 3u);
    EXPECT_EQ (w[0].from, 10);
    EXPECT_EQ (w[0].to, 10);
    EXPECT_DOUBLE_EQ (w[0].a, 0.5);
    EXPECT_EQ (w[1].from, 10);
    EXPECT_EQ (w[1].to, 20);
    EXPECT_DOUBLE_EQ (w[1].a, 0.5);
    EXPECT_DOUBLE_EQ (w[1].b, -0.5);
    // The pointer moved from 20 to 15, but the ends are put in ascending order before the write,
    // as the range call gets its lower row first.
    EXPECT_EQ (w[2].from, 15);
    EXPECT_EQ (w[2].to, 20);
    for (const auto& c : w)
        EXPECT_TRUE (c.locked);
    // The writes were made under the lock, and a depth of zero shows that each entry was matched
    // by an exit.
    EXPECT_EQ (data.getLock().depth(), 0);

    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 10 10", "0 set 10 20", "0 set 15 20" }));
    // Two steps along the segment that falls by 1 over ten samples: 0.5 - 2 * 0.1 = 0.3.
    EXPECT_FLOAT_EQ (data.samples[12], 0.3f);
    // The second segment alone would have left 0 here; the third write levels rows 15 to 20 at
    // -0.5.
    EXPECT_FLOAT_EQ (data.samples[15], -0.5f);
    EXPECT_FALSE (e.isDrawing());
}

TEST_F (WaveEditorTest, DrawnValuesStayWithinTheViewAndIndexesWithinTheData)
{
    auto& e = make();
    // Row -50 would stand for the value 2, which is limited to 1.
    e.addToLocation (90, -50, false);     // above the view: the view's maximum
    // The pointer reaches 130, beyond row 99, so the segment is cut there and the record gets no
    // index past its data.
    e.dragWithCommand (90, -50, 40, 0);   // past the last sample
    const auto w = writes();
    ASSERT_EQ (w.size(), 2u);
    EXPECT_EQ (w[0].a, 1.0);
    EXPECT_EQ (w[1].from, 90);
    EXPECT_EQ (w[1].to, 99);
}

TEST_F (WaveEditorTest, DrawingIntoAnEmptyChannelWritesAndReportsNothing)
{
    data.samples.clear();
    auto& e = make();
    e.addToLocation (10, 10, false);
    e.dragWithCommand (10, 10, 5, 5);
    EXPECT_TRUE (writes().empty());
    EXPECT_TRUE (listener.reports.isEmpty());
}

TEST_F (WaveEditorTest, TheDrawingReadoutShowsTimeAndValue)
{
    auto& e = make();
    e.addToLocation (25, 50, false);
    // The dash separates time from value and is no minus sign: row 50 is the middle of the view,
    // value 0.
    EXPECT_EQ (e.getDrawingValueString(), "25 - 0");
    e.changePosition (50, 0, true);
    EXPECT_TRUE (e.isChangingPosition());
    EXPECT_EQ (e.getMovingCoordinatesString(), "50 - 1");
}

//==================================================================================================
// Keys.

TEST_F (WaveEditorTest, ArrowsMoveTheEdgesAndAltMovesTheWholeSelection)
{
    auto& e = make();
    struct Case
    {
        int start, end, code, mods, newStart, newEnd;
    };
    // Plain arrows push an edge outward, left the start and right the end. With ctrl the opposite
    // edge moves inward. Shift makes the step five pixels, here five samples. When alt moves the
    // whole selection, the step is shortened so the width survives: 80 to 98 asked for five but
    // moves by one, to 81 to 99.
    const Case cases[] = {
        { 10, 20, juce::KeyPress::leftKey, 0, 9, 20 },
        { 10, 20, juce::KeyPress::leftKey, shift, 5, 20 },
        { 10, 20, juce::KeyPress::rightKey, 0, 10, 21 },
        { 10, 20, juce::KeyPress::leftKey, alt, 9, 19 },
        { 0, 20, juce::KeyPress::leftKey, alt, 0, 20 },     // at index 0 the selection stays
        { 10, 12, juce::KeyPress::leftKey, ctrl, 10, 12 },  // the end stays 2 pixels right of the start
        { 10, 20, juce::KeyPress::leftKey, ctrl, 10, 19 },
        { 10, 20, juce::KeyPress::rightKey, ctrl, 11, 20 },
        { 90, 99, juce::KeyPress::rightKey, alt, 90, 99 },  // at the last sample the selection stays
        { 80, 98, juce::KeyPress::rightKey, alt | shift, 81, 99 },
        { 10, 99, juce::KeyPress::rightKey, 0, 10, 99 },
    };
    for (const auto& c : cases)
    {
        e.setSelection ({ c.start, c.end }, true);
        // The key counts as handled even where the selection can't move, so it isn't passed on to
        // do something else.
        EXPECT_TRUE (e.keyPressed (key (c.code, c.mods)));
        EXPECT_EQ (e.selectionStart, c.newStart) << c.start << " " << c.end << " mods " << c.mods;
        EXPECT_EQ (e.selectionEnd, c.newEnd) << c.start << " " << c.end << " mods " << c.mods;
    }
    EXPECT_TRUE (listener.reports.isEmpty()); // the selection is no edit of the data
}

TEST_F (WaveEditorTest, TheArrowReadoutLastsHalfASecond)
{
    auto& e = make();
    e.setSelection ({ 10, 20 }, true);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_TRUE (e.arrowKeysActive);
    EXPECT_FALSE (listener.actions.contains ("refresh"));

    const auto picture = paint (e);
    EXPECT_GT (testkit::countPixelsDifferentFrom (picture, { 2, 2, 40, 10 }, juce::Colours::white, 80), 0);

    // The view is redrawn as well: a host that paints a buffered picture of it would keep the read-out.
    const int refreshes = container.refreshCalls;
    // The timer needs a running message loop to fire. 700 ms leaves 200 ms of slack beyond the
    // half second.
    testkit::pumpMessages (700);
    EXPECT_FALSE (e.arrowKeysActive);
    EXPECT_TRUE (listener.actions.contains ("refresh"));
    EXPECT_GT (container.refreshCalls, refreshes);
}

TEST_F (WaveEditorTest, CommandUpAndDownNudgeTheSelectionByOneOrFivePixelsOfValue)
{
    auto& e = make (100, 200); // a value range of 2 over 200 pixels: 0.01 a pixel
    e.setSelection ({ 10, 12 }, true);
    e.keyPressed (key (juce::KeyPress::upKey, cmd));
    e.keyPressed (key (juce::KeyPress::downKey, cmd | shift));
    const auto w = writes();
    ASSERT_EQ (w.size(), 2u);
    EXPECT_NEAR (w[0].a, 0.01, 1e-12);
    EXPECT_NEAR (w[1].a, -0.05, 1e-12);
    EXPECT_EQ (w[0].from, 10);
    EXPECT_EQ (w[0].to, 12);
    EXPECT_TRUE (w[0].locked);
    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 10 12", "0 set 10 12" }));
    // Both nudges hit rows 10 to 12 inclusive: 0.11 + 0.01 - 0.05 = 0.07.
    EXPECT_NEAR (data.samples[11], 0.11f - 0.04f, 1e-6);
}

TEST_F (WaveEditorTest, VerticallyTheNudgeIsAPixelOfValueAlongTheValueAxis)
{
    container.vertical = true;
    // The two sides differ on purpose. Dividing the range of 2 by the height would give 0.02 a
    // pixel, so 0.01 shows that the width is used.
    auto& e = make (200, 100); // values run across 200 pixels: 0.01 a pixel
    e.setSelection ({ 10, 12 }, true);
    e.keyPressed (key (juce::KeyPress::upKey, cmd));
    ASSERT_EQ (writes().size(), 1u);
    EXPECT_NEAR (writes()[0].a, 0.01, 1e-12);
}

TEST_F (WaveEditorTest, KeysOnAnEmptySelectionAreConsumedWithoutEffect)
{
    auto& e = make();
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::upKey, cmd)));
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::leftKey)));
    e.deleteViewSelection();
    EXPECT_TRUE (writes().empty());
    EXPECT_TRUE (listener.reports.isEmpty());
    EXPECT_FALSE (e.arrowKeysActive);

    // Letters without command are consumed too; other keys, an upper-case A among them, are not.
    EXPECT_TRUE (e.keyPressed (key ('a')));
    EXPECT_FALSE (e.keyPressed (key ('A', cmd)));
    EXPECT_FALSE (e.keyPressed (key ('z', cmd)));
}

TEST_F (WaveEditorTest, DeleteRemovesTheSelectedSamplesAndReportsThem)
{
    auto& e = make();
    e.setSelection ({ 10, 19 }, true);
    e.deleteViewSelection();
    // Both ends belong to the selection, so 10 to 19 is ten samples and 90 remain. The report
    // names the rows as they were numbered before the deletion.
    EXPECT_EQ (data.rows(), 90);
    EXPECT_EQ (listener.reports, juce::StringArray ({ "0 set 10 19" }));
}

TEST_F (WaveEditorTest, ClipboardKeysSendTheSelectionBounds)
{
    auto& e = make();
    e.setSelection ({ 10, 20 }, true);
    e.keyPressed (key ('c', cmd));
    e.keyPressed (key ('x', cmd));
    e.keyPressed (key ('v', cmd | shift));
    e.keyPressed (key ('b', cmd | alt));
    e.keyPressed (key ('t', cmd | alt));
    e.keyPressed (key ('b', cmd)); // needs alt too
    EXPECT_EQ (listener.clipboard, juce::StringArray ({ "copy 0 10 10", "cut 0 10 10", "paste 0 10 10 1", "addbuffer", "addtrack" }));
}

TEST_F (WaveEditorTest, APasteThatChangesTheLengthKeepsTheLastSampleInPlace)
{
    auto& e = make();
    // The paste happens inside the key handling, so the editor can compare the number of samples
    // before and after it. Resizing here plays the part of an outlet that inserts 50 samples.
    listener.onPaste = [this] { data.samples.resize (150, 0.0f); };
    const int updatesBefore = container.updateContainerCalls;
    e.keyPressed (key ('v', cmd));
    EXPECT_EQ (e.getContentLength(), 149.0);
    EXPECT_EQ (container.rangeMax, 149.0);
    EXPECT_EQ (container.updateContainerCalls, updatesBefore + 1);

    // Into a channel that had no samples, nothing is adjusted.
    data.samples.clear();
    listener.onPaste = [this] { data.samples.resize (10, 0.0f); };
    e.keyPressed (key ('v', cmd));
    EXPECT_EQ (container.updateContainerCalls, updatesBefore + 1);
}

TEST_F (WaveEditorTest, ADoubleClickClearsTheSelectionAndThePasteCursor)
{
    auto& e = make();
    e.setSelection ({ 3, 9 }, true);
    e.doubleClick (5, 5, false, false);
    EXPECT_EQ (e.selectionStart, -1);
    EXPECT_EQ (e.selectionEnd, -1);
    EXPECT_EQ (e.pasteCursorIndex, -1);
}

//==================================================================================================
// The cache from the editor's side.

TEST_F (WaveEditorTest, ValuesWrittenInSomeRowsMeasureOnlyThemAndDrawWhatAWholeMeasureDraws)
{
    data.samples = ramp (100000, -1.0f, 0.00002f);
    auto& e = make (200, 50);
    // A second editor on the same record serves as the reference: it measures everything anew
    // after each change, while the first is given just the written rows.
    std::unique_ptr<WaveEditor> whole (createWaveEditor (objectPointer (data), nullptr, &waveRecord().record,
                                                         &container, &listener));
    place (*whole, 200, 50);
    for (auto* view : { &e, whole.get() })
    {
        view->setViewAutoBounds (VopaTypes::autobounds_minmax);
        paint (*view);
    }
    const int builds = e.zoomCache.getBuildCount();

    struct Case
    {
        const char* what;
        int first, last;
        float value;
    };
    // The cases run in order on the same samples. The second overwrites the rows of the first, so
    // the maximum must fall from 3 back to 0.99998; the third removes the top thousand samples,
    // leaving about 0.97998 from row 98999.
    const Case cases[] = {
        { "a new maximum", 500, 520, 3.0f },
        { "the new maximum overwritten: the bounds narrow again", 500, 520, 0.0f },
        { "the last samples, the old maximum among them", 99000, 99999, 0.5f },
        { "a NaN run", 4000, 4100, NAN },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::fill (data.samples.begin() + c.first, data.samples.begin() + c.last + 1, c.value);
        // Cleared before rowsWritten and checked before the reference editor measures, so the
        // record's call list covers the partial update alone.
        data.calls.clear();
        e.rowsWritten (c.first, c.last);
        EXPECT_FALSE (data.wasCalled ("getMinMax"));
        whole->objectChanged (VopaTypes::change_other);
        EXPECT_EQ (e.zoomCache.getBuildCount(), builds);
        EXPECT_EQ (e.getViewMin(), whole->getViewMin());
        EXPECT_EQ (e.getViewMax(), whole->getViewMax());

        EXPECT_TRUE (testkit::samePixels (paint (e), paint (*whole)));
    }
    EXPECT_LT (e.getViewMax(), 0.99) << "the old maximum is gone from the bounds";

    // Rows that do not fit the cache's plan, here after a change of the count, are measured whole.
    data.samples.resize (100001, 0.0f);
    // Row 0 hasn't changed, but the count has, so what the cache holds no longer matches the data
    // and a partial update isn't possible.
    e.rowsWritten (0, 0);
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds + 1);
    EXPECT_EQ (e.zoomCache.getCachedSampleCount(), 100001);
}

TEST_F (WaveEditorTest, AResizeReadsTheSamplesOnceSettledAndMeasuresNoValues)
{
    data.samples = ramp (100000, -1.0f, 0.00002f);
    auto& e = make (200, 50);
    paint (e);
    const int builds = e.zoomCache.getBuildCount();
    // A step of a resize reads no samples: the old picture stands in, stretched.
    e.setSize (300, 50);
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds);
    // Settled, the cache follows the new width once, and no values are measured.
    data.calls.clear();
    e.sizeChanged();
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds + 1);
    EXPECT_FALSE (data.wasCalled ("getMinMax"));
    // The rebuild belongs to settling, not to painting: this paint finds the cache ready for the
    // new width.
    paint (e);
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds + 1);
}

TEST_F (WaveEditorTest, SteadyPaintsNeverRebuildTheCache)
{
    data.samples = ramp (100000, -1.0f, 0.00002f);
    auto& e = make (200, 50);
    paint (e);
    const int builds = e.zoomCache.getBuildCount();
    // With no levels the cache would be unused, and an unchanged build count would prove nothing.
    ASSERT_GT (e.zoomCache.getLevels(), 0);

    // Scroll and zoom, including the data's end, and repaint the data each time.
    for (double first : { 0.0, 40000.0, 99000.0, 99990.0 })
    {
        // The last two domains run past the data, to 109000 and 109990 with 100000 samples, so the
        // columns beyond the end are covered too.
        showDomain (first, first > 90000.0 ? 10000.0 : 60000.0);
        e.markBackgroundDirty();
        paint (e);
    }
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds);

    // A change of the sample count does.
    data.samples.resize (100001, 0.0f);
    e.markBackgroundDirty();
    // No objectChanged was sent, so it is the paint itself that notices the differing count.
    paint (e);
    EXPECT_EQ (e.zoomCache.getBuildCount(), builds + 1);
}

TEST_F (WaveEditorTest, AnotherBufferIsReadDirectly)
{
    data.samples = ramp (100000);
    auto& e = make (100, 50);
    e.initZoomCache (false);
    ASSERT_GT (e.zoomCache.getLevels(), 0);

    // The same length as the cached record, so the count can't tell the two apart; the lookup has
    // to recognise the buffer. Figures taken from the cache would describe the ramp, not a
    // constant 7.
    FakeSignal other (std::vector<float> (100000, 7.0f));
    float* values = nullptr;
    StridedSamples s;
    fakeGetData (objectPointer (other), nullptr, 0, &values, &s.size, &s.stride, &s.ringOnset, &s.ringSize, &s.ringOn);
    s.values = values;
    double min, max, mean;
    e.getMinMaxMeanInRange (objectPointer (other), 1000.0, s, 0, 1000, &min, &max, &mean);
    EXPECT_EQ (min, 7.0);
    EXPECT_EQ (max, 7.0);
}
