// The base editor's model: defaults, setters and their refresh along the inner-editor chain, measuring
// the data over the object or its buffers, buffer lists, depth, interface change, replacements,
// selection listeners and the placeholder rule.
#include "TestEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using testkit::FakeDataObject;
using testkit::RecordingContainer;
using testkit::RecordingEditorListener;

namespace
{
// Record words of an object that lost its second buffer after the view listed it.
struct ShrunkObject
{
    // Stands in for the record's buffer getter: it notes the index before handing the call to the
    // real data object, so a test can tell afterwards whether the editor asked at all.
    static void* getBuffer (void* o, void*, int index)
    {
        lastAsked = index;
        return TestEditor::data (o).getBuffer (index);
    }
    // Answers 1 whatever the data object holds, which puts a listed index of 1 just past the end.
    static int getBufferCount (void*, void*) { return 1; }
    // Starts at -1, which is no buffer index, so -1 still standing after a run means getBuffer was
    // not called. It is static and nothing resets it: a further test that uses it must set it back
    // first.
    static inline int lastAsked = -1;
};

// googletest builds a new fixture for each test, so the container's and listener's counts start
// afresh. The editors are locals of the test bodies and are therefore destroyed before the data,
// container and listener they refer to.
struct EditorBase : ::testing::Test
{
    FakeDataObject data { "data" };
    RecordingContainer container;
    RecordingEditorListener listener;
};
} // namespace

// The container's background is set before the editor is built, because the editor takes its own
// background from it during construction. Its default background stays white, which tells the two
// colours apart.
TEST_F (EditorBase, ConstructionGivesTheDocumentedDefaults)
{
    container.background = juce::Colours::lightyellow;
    TestEditor editor (data, container, &listener);

    EXPECT_EQ (editor.getBackgroundColour(), juce::Colours::lightyellow);
    EXPECT_EQ (editor.getForegroundColour(), juce::Colours::black);
    EXPECT_EQ (editor.getContrastColour(), juce::Colour::contrasting (juce::Colours::lightyellow, juce::Colours::black));
    // The low end of the gradient has the foreground's colour and the high end the background's.
    EXPECT_EQ (editor.getGradientLow(), juce::Colours::black);
    EXPECT_EQ (editor.getGradientHigh(), juce::Colours::lightyellow);
    EXPECT_EQ (editor.getDefaultBackgroundColour(), juce::Colours::white);
    EXPECT_EQ (editor.getHighlightColour(), juce::Colours::yellowgreen);
    EXPECT_EQ (editor.font.getHeight(), 10.0f);
    EXPECT_TRUE (editor.font.isItalic());
    EXPECT_EQ (editor.getViewMin(), -1.0);
    EXPECT_EQ (editor.getViewMax(), 1.0);
    // The range is the distance between the bounds: 1 - (-1) = 2.
    EXPECT_EQ (editor.getViewRange(), 2.0);
    EXPECT_EQ (editor.getMixedLayoutGroup(), "superposed");
    EXPECT_EQ (editor.getDomainAlignGroup(), "time");
    EXPECT_EQ (editor.foremostVisibleBuffer, -1);
    EXPECT_EQ (editor.buffersOpacity, 0.0f);
    EXPECT_TRUE (editor.isViewVisible());
    EXPECT_TRUE (editor.visibleBuffersAll);
    // A new editor starts with both pictures marked for redrawing while no background image exists
    // yet.
    EXPECT_TRUE (editor.isBackgroundDirty());
    EXPECT_TRUE (editor.isOpacityDirty());
    EXPECT_FALSE (editor.getBackgroundImage().isValid());
    EXPECT_NE (editor.placeholder, nullptr);
    EXPECT_EQ (editor.getNumChildComponents(), 0); // the placeholder joins only through setPlaceholder
    EXPECT_FALSE (editor.isOpaque());
    EXPECT_TRUE (editor.getWantsKeyboardFocus());
}

// Sets a colour on the outer of two linked editors and checks which pictures, strip and container
// react. Each editor has its own container, so the refresh counts show where along the chain the
// refresh arrived.
TEST_F (EditorBase, SettersRefreshAlongTheInnerEditorChain)
{
    RecordingContainer innerContainer;
    innerContainer.rangeRulerVisible = true;
    TestEditor outer (data, container), inner (data, innerContainer);
    outer.setInnerEditor (&inner);
    outer.setSize (100, 50);
    inner.setSize (100, 50);
    // New editors start out dirty. The marks are cleared after the sizes are set, so that what is
    // found below comes from the setter alone.
    testkit::forgetDirtyPictures (outer);
    testkit::forgetDirtyPictures (inner);

    outer.setBackgroundColor (juce::Colours::navy);

    EXPECT_EQ (inner.getBackgroundColour(), juce::Colours::navy); // passed on
    EXPECT_EQ (outer.backgroundColourChanges, 1);
    EXPECT_TRUE (outer.isBackgroundDirty());
    EXPECT_TRUE (inner.isBackgroundDirty());
    EXPECT_TRUE (inner.isOpacityDirty());
    // Both backgrounds are marked, but the opacity picture is marked at the inner end of the chain
    // and not on the outer editor.
    EXPECT_FALSE (outer.isOpacityDirty());
    EXPECT_EQ (outer.placeholder->faceColour, juce::Colours::navy);
    // The innermost editor's container refreshes (once per editor of the chain that changed) and its
    // range-ruler strip is redrawn; the outer container is left alone.
    EXPECT_EQ (container.refreshCalls, 0);
    // One refresh comes from the inner editor's own change and one from the outer editor's, and
    // both land on the innermost container.
    EXPECT_EQ (innerContainer.refreshCalls, 2);
    EXPECT_GT (inner.infoBackgroundPaints, 0);
}

// The opposite direction to the inner-editor chain: a refresh that starts at an inner editor
// climbs through the parent editors, and the container of the topmost one is refreshed.
TEST_F (EditorBase, EditsRedrawUpTheParentEditorChain)
{
    // The using-declarations inherit the constructors and make parentChainRefresh callable from
    // the test body.
    struct ChainEditor : TestEditor
    {
        using TestEditor::TestEditor;
        using VopaEditor::parentChainRefresh;
    };
    RecordingContainer outerContainer;
    outerContainer.rangeRulerVisible = true;
    ChainEditor outer (data, outerContainer), inner (data, container);
    outer.setSize (100, 50);
    // Only the parent link is set; the upward walk needs no matching setInnerEditor on the outer
    // editor.
    inner.setParentEditor (&outer);
    testkit::forgetDirtyPictures (outer);
    testkit::forgetDirtyPictures (inner);

    // With false, the backgrounds along the chain are marked and the opacity pictures are left as
    // they were.
    inner.parentChainRefresh (false);
    EXPECT_TRUE (inner.isBackgroundDirty());
    EXPECT_TRUE (outer.isBackgroundDirty());
    EXPECT_FALSE (outer.isOpacityDirty());
    EXPECT_EQ (outerContainer.refreshCalls, 1);
    EXPECT_EQ (container.refreshCalls, 0);

    // With true, the opacity picture is marked as well and the range-ruler strip is repainted.
    inner.parentChainRefresh (true);
    EXPECT_TRUE (outer.isOpacityDirty());
    EXPECT_GT (outer.infoBackgroundPaints, 0);

    // A chain that loops back still ends.
    outer.setParentEditor (&inner);
    // Each editor is now the other's parent. The three calls so far give one container refresh
    // each, and the sum over both containers leaves open at which editor the looped walk stops.
    inner.parentChainRefresh (false);
    EXPECT_EQ (container.refreshCalls + outerContainer.refreshCalls, 3);
}

// Runs each setter on a new editor and compares three effects with its row: the number of
// container refreshes, the background mark, and the opacity mark together with the strip's
// repaint. A new setter needs a row here that says how much it redraws.
TEST_F (EditorBase, EachSetterRedrawsWhatItChanged)
{
    // strip: the opacity picture is marked and the range-ruler strip redrawn besides the background.
    struct Case
    {
        const char* name;
        std::function<void (TestEditor&)> set;
        // Counted as a difference, since the container is shared by the rows and its count keeps
        // growing.
        int refreshes;
        bool backgroundDirty, strip;
    };
    // Three rows stand out. "all buffers" sets the flag to the value it already has and still
    // refreshes; "weights" marks the background without refreshing the container; "bounds" does
    // neither. The "same ..." rows pass the default values (font size 10, thickness 1, diameter 5)
    // and must have no effect, so they have to change along with those defaults.
    const Case cases[] = {
        { "background", [] (TestEditor& e) { e.setBackgroundColor (juce::Colours::red); }, 1, true, true },
        { "foreground", [] (TestEditor& e) { e.setForegroundColor (juce::Colours::red); }, 1, true, true },
        { "stave", [] (TestEditor& e) { e.setStaveColor (juce::Colours::red); }, 1, true, true },
        { "opacity", [] (TestEditor& e) { e.setOpacity (0.3f); }, 1, true, true },
        { "font size", [] (TestEditor& e) { e.setFontSize (12); }, 1, true, true },
        { "all buffers", [] (TestEditor& e) { e.setAllBuffersVisible (true); }, 1, true, true },
        { "line thickness", [] (TestEditor& e) { e.setLineThickness (4); }, 1, true, false },
        { "point diameter", [] (TestEditor& e) { e.setPointDiameter (7.0); }, 1, true, false },
        { "view name", [] (TestEditor& e) { e.setViewName ("x"); }, 1, true, false },
        { "weights", [] (TestEditor& e) { e.setWeights ({ 1.0 }); }, 0, true, false },
        { "bounds", [] (TestEditor& e) { e.setViewBounds (0.0, 5.0); }, 0, false, false },
        { "same opacity", [] (TestEditor& e) { e.setOpacity (e.getOpacity()); }, 0, false, false },
        { "same font size", [] (TestEditor& e) { e.setFontSize (10); }, 0, false, false },
        { "same thickness", [] (TestEditor& e) { e.setLineThickness (1); }, 0, false, false },
        { "same diameter", [] (TestEditor& e) { e.setPointDiameter (5.0); }, 0, false, false },
    };
    // The strip is switched on for the rows that expect it to be repainted.
    container.rangeRulerVisible = true;
    for (const auto& c : cases)
    {
        TestEditor editor (data, container);
        editor.setSize (100, 50);
        // Must come after setSize and before the setter, or the marks of a new editor would make
        // the rows that expect no change fail.
        testkit::forgetDirtyPictures (editor);
        const int refreshesBefore = container.refreshCalls;

        c.set (editor);
        EXPECT_EQ (container.refreshCalls - refreshesBefore, c.refreshes) << c.name;
        EXPECT_EQ (editor.isBackgroundDirty(), c.backgroundDirty) << c.name;
        EXPECT_EQ (editor.isOpacityDirty(), c.strip) << c.name;
        EXPECT_EQ (editor.infoBackgroundPaints > 0, c.strip) << c.name;
    }
}

TEST_F (EditorBase, ValueSettersClampAndSkipUnchangedValues)
{
    TestEditor editor (data, container);

    // Thickness has a lower limit of 1, so 0 is raised to it.
    editor.setLineThickness (0);
    EXPECT_EQ (editor.getLineThickness(), 1);
    editor.setLineThickness (3);
    // The count is taken after the real change, so the repeated call with 3 must add nothing to
    // it.
    const int afterThree = container.refreshCalls;
    editor.setLineThickness (3);
    EXPECT_EQ (container.refreshCalls, afterThree);

    // The diameter has a lower limit of 3, so 2.0 becomes 3.0.
    editor.setPointDiameter (2.0);
    EXPECT_EQ (editor.pointDiameter, 3.0);
    // NaN compares false with everything, itself included, so a plain limit or equality check
    // could let it through; the diameter must stay a usable number.
    editor.setPointDiameter (std::nan (""));
    EXPECT_EQ (editor.pointDiameter, 3.0);

    editor.setFontSize (14);
    EXPECT_EQ (editor.font.getHeight(), 14.0f);

    editor.setOpacity (0.5f);
    const int afterOpacity = container.refreshCalls;
    editor.setOpacity (0.5f);
    EXPECT_EQ (container.refreshCalls, afterOpacity);

    // Values outside 0 to 1 are ignored, not clamped. -0.1 shows the difference: clamping would
    // give 0, but the opacity stays at 1.
    for (float ignored : { -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        editor.setViewOpacity (ignored);
        EXPECT_EQ (editor.getViewOpacity(), 1.0f);
    }
    editor.setViewOpacity (0.25f);
    EXPECT_EQ (editor.getViewOpacity(), 0.25f);
}

TEST_F (EditorBase, BoundsSettersKeepTheRangeAndDoNotRefresh)
{
    TestEditor editor (data, container);
    // Reversed bounds are kept as given and the range is the absolute distance. From 5 and 2 it is
    // 3; with the minimum at 7 and the maximum still 2 it is 5. Had the first call swapped the
    // bounds to 2 and 5, the second range would be 2.
    editor.setViewBounds (5.0, 2.0);
    EXPECT_EQ (editor.getViewRange(), 3.0);
    editor.setViewMin (7.0);
    EXPECT_EQ (editor.getViewRange(), 5.0);
    editor.setViewMax (7.0);
    EXPECT_EQ (editor.getViewRange(), 0.0);
    // The caller has to refresh after changing the bounds; none of the three setters does so.
    EXPECT_EQ (container.refreshCalls, 0);
}

// Losing the foremost place clears the selection and refreshes the container, except while the
// editor is marked as selecting. Becoming foremost refreshes nothing.
TEST_F (EditorBase, LosingForemostDeselectsUnlessSelecting)
{
    TestEditor editor (data, container);
    editor.setForemost (true);
    EXPECT_EQ (container.refreshCalls, 0);

    editor.setSelecting (true);
    editor.setForemost (false);
    EXPECT_EQ (editor.deselectAllCalls, 0);
    EXPECT_EQ (container.refreshCalls, 0);

    // The editor is made foremost again before it loses the place, so the last call is a real
    // change from true to false.
    editor.setSelecting (false);
    editor.setForemost (true);
    editor.setForemost (false);
    EXPECT_EQ (editor.deselectAllCalls, 1);
    EXPECT_EQ (container.refreshCalls, 1);
}

TEST_F (EditorBase, MeasuresTheObjectAlone)
{
    data.values = { 3.0, -2.0, 8.0 };
    TestEditor editor (data, container);

    editor.initOriginalLength (false);
    // The length is the number of values, three here, and the domain starts at 0.
    EXPECT_EQ (editor.getContentLength(), 3.0);
    EXPECT_EQ (editor.getContentHMin(), 0.0);

    // The content's extremes are measured in either mode; the mode decides whether they are also
    // copied to the view bounds, as the minmax call below does.
    editor.init_v_range (false, VopaTypes::autobounds_off);
    EXPECT_EQ (editor.getContentMin(), -2.0);
    EXPECT_EQ (editor.getContentMax(), 8.0);
    EXPECT_EQ (editor.getViewMin(), -1.0); // off leaves the view bounds alone
    EXPECT_EQ (editor.getViewMax(), 1.0);

    editor.init_v_range (false, VopaTypes::autobounds_minmax);
    EXPECT_EQ (editor.getViewMin(), -2.0);
    EXPECT_EQ (editor.getViewMax(), 8.0);
    EXPECT_EQ (editor.getViewRange(), 10.0);
}

// The mode is stored on the editor first and then used by the init_v_range call that names none.
// The recorder is declared before the editor, so it outlives the editor that holds its pointer.
TEST_F (EditorBase, AutomaticBoundsTellTheirListeners)
{
    struct Recorder : VopaEditorAutoBoundsListener
    {
        void autoBoundsChanged (VopaEditor* e, float min, float max) override
        {
            editor = e;
            low = min;
            high = max;
        }
        VopaEditor* editor = nullptr;
        float low = 0, high = 0;
    } recorder;

    // Both values are exact in single precision, so the floats handed to the listener can be
    // compared for equality.
    data.values = { 1.5, 4.0 };
    TestEditor editor (data, container);
    editor.addAutoBoundsListener (&recorder);

    editor.setViewAutoBounds (VopaTypes::autobounds_reminmax);
    editor.init_v_range (false);
    EXPECT_EQ (recorder.editor, &editor);
    EXPECT_EQ (recorder.low, 1.5f);
    EXPECT_EQ (recorder.high, 4.0f);
}

TEST_F (EditorBase, LayoutChangesAndPlaceholderColoursFollowTheInnerEditor)
{
    container.layout = VopaTypes::layout_juxtaposed;
    TestEditor outer (data, container), inner (data, container);
    outer.setInnerEditor (&inner);
    // Both views are hidden, so either could show a placeholder; the checks below show that the
    // outer one leaves it to the inner one.
    outer.setShown (false);
    inner.setShown (false);

    outer.layoutChanged (VopaTypes::layout_juxtaposed);
    EXPECT_TRUE (inner.placeholder->isVisible()); // passed on: the inner editor decides
    EXPECT_FALSE (outer.placeholder->isVisible());
    EXPECT_TRUE (inner.hasLayoutChanged());
    EXPECT_TRUE (outer.hasLayoutChanged());

    // The bar of the outer view shows the innermost editor's colours, its reference ones when it uses them.
    inner.backgroundColour = juce::Colours::navy;
    // The fields are assigned directly, past the setters and the refresh they trigger, so
    // updateColors has to fetch the colours itself.
    inner.foregroundColour = juce::Colours::yellow;
    outer.placeholder->updateColors();
    EXPECT_EQ (outer.placeholder->faceColour, juce::Colours::navy);
    EXPECT_EQ (outer.placeholder->textColour, juce::Colours::yellow);
    inner.useDefaultColours = true;
    outer.placeholder->updateColors();
    EXPECT_EQ (outer.placeholder->faceColour, inner.getDefaultBackgroundColour());
    EXPECT_EQ (outer.placeholder->textColour, inner.getDefaultForegroundColour());
}

TEST_F (EditorBase, ValuesOutsideSinglePrecisionFallBackToZeroAndOne)
{
    // The largest float is about 3.4e38, so neither value fits, and the pair 0 and 1 takes the
    // place of both.
    data.values = { -1e300, 1e300 };
    TestEditor editor (data, container);
    editor.init_v_range (false, VopaTypes::autobounds_minmax);
    EXPECT_EQ (editor.getContentMin(), 0.0);
    EXPECT_EQ (editor.getContentMax(), 1.0);

    data.values.clear(); // the object answers nothing
    editor.init_v_range (false, VopaTypes::autobounds_off);
    EXPECT_EQ (editor.getContentMin(), 0.0);
    EXPECT_EQ (editor.getContentMax(), 1.0);
}

// The content is as long as the longest measured buffer, and its extremes run over the measured
// buffers together. The buffers hold 2, 5 and 3 values, so measuring all three gives length 5 and
// the range -5 to 30.
TEST_F (EditorBase, MeasuresAllBuffersOrTheListedOnes)
{
    data.values = { 0.0 };
    data.addBuffer ({ 1.0, 2.0 });
    data.addBuffer ({ -5.0, 0.0, 0.0, 0.0, 3.0 });
    data.addBuffer ({ 10.0, 20.0, 30.0 });
    TestEditor editor (data, container);
    editor.setAllBuffersVisible (true);
    EXPECT_EQ (editor.getVisibleBufferIndices(), juce::Array<int> ({ 0, 1, 2 }));

    editor.initOriginalLength (false);
    editor.init_v_range (false, VopaTypes::autobounds_off);
    EXPECT_EQ (editor.getContentLength(), 5.0);
    EXPECT_EQ (editor.getContentMin(), -5.0);
    EXPECT_EQ (editor.getContentMax(), 30.0);

    // The repeated 2 is dropped and the order of first mention kept. Without buffer 1, the longest
    // is buffer 2 with three values, the minimum is 1.0 from buffer 0 and the maximum 30.0 from
    // buffer 2.
    editor.setVisibleBufferIndices (false, { 2, 0, 2 });
    EXPECT_EQ (editor.getVisibleBufferIndices(), juce::Array<int> ({ 2, 0 }));
    // Changing the list does not stand in for measuring: both init calls are made again before the
    // content is read.
    editor.initOriginalLength (false);
    editor.init_v_range (false, VopaTypes::autobounds_off);
    EXPECT_EQ (editor.getContentLength(), 3.0);
    EXPECT_EQ (editor.getContentMin(), 1.0);
    EXPECT_EQ (editor.getContentMax(), 30.0);
}

// With all buffers chosen and none present, the object's own values 4 and 9 are not used instead.
// The measurements fall back to length 1 from 0 and the range 0 to 1.
TEST_F (EditorBase, AnObjectWithoutBuffersMeasuresAsEmpty)
{
    data.values = { 4.0, 9.0 };
    TestEditor editor (data, container);
    editor.setAllBuffersVisible (true);
    editor.initOriginalLength (false);
    editor.init_v_range (false, VopaTypes::autobounds_minmax);
    EXPECT_EQ (editor.getContentLength(), 1.0);
    EXPECT_EQ (editor.getContentHMin(), 0.0);
    EXPECT_EQ (editor.getContentMin(), 0.0);
    EXPECT_EQ (editor.getContentMax(), 1.0);
}

TEST_F (EditorBase, BuffersThatAnswerNothingNeverGiveAHugeDomainStart)
{
    data.addBuffer ({ 1.0 });
    data.addBuffer ({ 2.0 });
    TestEditor editor (data, container);
    editor.setAllBuffersVisible (true);
    // The record still counts two buffers but hands out null for each, so the search for the
    // smallest start meets no candidate. The start must then be 0, not whatever value the search
    // began with.
    editor.record.header.getBuffer = [] (void*, void*, int) -> void* { return nullptr; };

    editor.initOriginalLength (false);
    EXPECT_EQ (editor.getContentLength(), 1.0);
    EXPECT_EQ (editor.getContentHMin(), 0.0);
}

TEST_F (EditorBase, ListedBuffersThatNoLongerExistAreNotAsked)
{
    data.addBuffer ({ 1.0 });
    data.addBuffer ({ 1.0, 2.0, 3.0, 4.0 });
    TestEditor editor (data, container);
    editor.setAllBuffersVisible (true);
    // Index 1 has to be listed while the object still reports two buffers, since the setter drops
    // indices that do not exist. The record's functions are exchanged afterwards.
    editor.setVisibleBufferIndices (false, { 1 });

    editor.record.header.getBuffer = ShrunkObject::getBuffer;
    editor.record.header.getBufferCount = ShrunkObject::getBufferCount;

    editor.initOriginalLength (false);
    editor.init_v_range (false);
    editor.setSize (50, 50);
    // Painting goes through the buffer list just as measuring does, so both are run before
    // lastAsked is checked.
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (ShrunkObject::lastAsked, -1);
    EXPECT_EQ (editor.getContentLength(), 1.0);
    // With no listed buffer left in range, the object itself is painted once.
    ASSERT_EQ (editor.painted.size(), 1u); // the object alone
    EXPECT_EQ (editor.painted[0].object, &data);
}

// The two lists treat a request without a valid index differently: the visible list keeps its
// former content, while the inactive list becomes empty.
TEST_F (EditorBase, VisibleAndInactiveBufferListsDropInvalidIndices)
{
    data.addBuffer();
    data.addBuffer();
    data.addBuffer();
    TestEditor editor (data, container);
    editor.setVisibleBufferIndices (false, { 1 });
    editor.setInactiveBufferIndices (false, { 2, -1 });

    editor.setVisibleBufferIndices (false, { 7 });
    // The flag still follows the call, although the list that came with it was refused.
    EXPECT_FALSE (editor.visibleBuffersAll);
    EXPECT_EQ (editor.getVisibleBufferIndices(), juce::Array<int> ({ 1 })); // kept

    editor.setInactiveBufferIndices (false, { 7 });
    EXPECT_TRUE (editor.getInactiveBufferIndices().isEmpty()); // emptied

    // With true, the list argument is not used: every index of the three buffers is filled in.
    editor.setInactiveBufferIndices (true, {});
    EXPECT_EQ (editor.getInactiveBufferIndices(), juce::Array<int> ({ 0, 1, 2 }));
}

// Depth is a flat list of minimum and maximum per channel, so its length is twice the channel
// count.
TEST_F (EditorBase, DepthKeepsOnePairPerChannel)
{
    TestEditor editor (data, container);
    editor.depthChannelCount = 1;
    // One channel takes the first pair, 0 and 1, and the three values after it are dropped.
    editor.setDepth ({ 0.0, 1.0, 2.0, 3.0, 4.0 });
    EXPECT_EQ (editor.getDepth(), juce::Array<double> ({ 0.0, 1.0 }));

    editor.depthChannelCount = 2;
    // Two channels need four values. One value is too few, so nothing of it is stored, and
    // getDepth answers zeros for both pairs.
    editor.setDepth ({ 5.0 });
    EXPECT_TRUE (editor.depthMin.isEmpty());
    EXPECT_EQ (editor.getDepth(), juce::Array<double> ({ 0.0, 0.0, 0.0, 0.0 }));
}

TEST_F (EditorBase, ChangeInterfaceAsksTheHostOnlyForAnotherName)
{
    // The last argument is the name of the current interface, against which changeInterface
    // compares the requested one.
    TestEditor editor (data, container, &listener, "bpf");
    editor.changeInterface ("bpf");
    EXPECT_TRUE (listener.interfaceChanges.empty());

    editor.changeInterface ("wave");
    ASSERT_EQ (listener.interfaceChanges.size(), 1u);
    const auto& change = listener.interfaceChanges[0];
    EXPECT_EQ (change.view, &editor);
    EXPECT_EQ (change.object, &data);
    EXPECT_EQ (change.client, editor.getClient());
    EXPECT_EQ (change.newName, "wave");
    EXPECT_EQ (change.oldName, "bpf");
}

// The editor holds its replacements without owning them: deleteReplacements destroys them and
// forgets their names, whereas the editor's destructor leaves them alive.
TEST_F (EditorBase, ReplacementsAreDeletedOnlyOnRequest)
{
    struct Tracked : juce::Component
    {
        // The count is held by reference so that it can still be read after the component is gone.
        explicit Tracked (int& c) : count (c) {}
        ~Tracked() override { ++count; }
        int& count;
    };
    int deleted = 0;
    // Created outside the inner scope because it has to outlive the editor.
    auto* kept = new Tracked (deleted);
    {
        TestEditor editor (data, container);
        editor.setReplacement (new Tracked (deleted), "wave");
        editor.setReplacement (new Tracked (deleted), "matrix");
        editor.deleteReplacements();
        EXPECT_EQ (deleted, 2);
        EXPECT_TRUE (editor.replacementNames.isEmpty());

        editor.setReplacement (kept, "wave");
    }
    EXPECT_EQ (deleted, 2); // the destructor leaves them to their owner
    // Ownership stayed with the test, so it must delete the component itself.
    delete kept;
}

TEST_F (EditorBase, SelectionListenersGetCopiesInOrder)
{
    struct Recorder : VopaEditorSelectionListener
    {
        explicit Recorder (juce::StringArray& l) : log (l) {}
        // The array arrives by value, so clearing it empties this listener's copy alone.
        void selectionByIndexChanged (int index, juce::Array<int> indices) override
        {
            log.add (juce::String (index) + ":" + juce::String (indices.size()));
            indices.clear(); // must not reach the next listener
        }
        void selectionByEventChanged (int index, juce::Array<void*> events) override
        {
            log.add ("e" + juce::String (index) + ":" + juce::String (events.size()));
        }
        juce::StringArray& log;
    };
    juce::StringArray log;
    Recorder first (log), second (log);
    TestEditor editor (data, container);
    editor.addSelectionListener (&first);
    editor.addSelectionListener (&second);

    editor.notifySelectionListenersByIndex (3, { 1, 2 });
    editor.notifySelectionListenersByEvent (4, { nullptr });
    // Each entry is the index, a colon and the number of items. The second 3:2 shows that the
    // first listener's clear did not reach the second, and e4:1 that a null event is passed on and
    // counted.
    EXPECT_EQ (log.joinIntoString (" "), "3:2 3:2 e4:1 e4:1");
}

// A placeholder needs three things at once: placeholders switched on, a hidden view, and a layout
// that sets this view beside others.
TEST_F (EditorBase, PlaceholderStandsInForHiddenViewsWhereTheLayoutUsesOne)
{
    struct Case
    {
        VopaTypes::layout_type layout;
        const char* group;
        bool usePlaceholders;
        bool viewVisible;
        bool shown;
    };
    // Plain juxtaposed layout shows the bar whatever the view's group, as the first row does with
    // "superposed". The mixed juxtaposed layout asks for the group "juxtaposed" too, and the two
    // superposed layouts show none.
    const Case cases[] = {
        { VopaTypes::layout_juxtaposed, "superposed", true, false, true },
        { VopaTypes::layout_juxtaposed, "superposed", true, true, false },
        { VopaTypes::layout_juxtaposed, "superposed", false, false, false },
        { VopaTypes::layout_superposed, "juxtaposed", true, false, false },
        { VopaTypes::layout_mixed_juxtaposed, "juxtaposed", true, false, true },
        { VopaTypes::layout_mixed_juxtaposed, "superposed", true, false, false },
        { VopaTypes::layout_mixed_superposed, "juxtaposed", true, false, false },
    };
    for (const auto& c : cases)
    {
        container.layout = c.layout;
        container.usePlaceholders = c.usePlaceholders;
        TestEditor editor (data, container);
        editor.setSize (120, 60);
        editor.setMixedLayoutGroup (c.group);
        editor.setPlaceholder (c.viewVisible);
        // Shown means that the placeholder has become a child of the editor, as it has no parent
        // until setPlaceholder adds it.
        EXPECT_EQ (editor.placeholder->getParentComponent() == &editor, c.shown)
            << "layout " << (int) c.layout << ", group " << c.group;
    }
}

TEST_F (EditorBase, PlaceholderBarRunsAcrossTheDomainAxis)
{
    container.layout = VopaTypes::layout_juxtaposed;
    TestEditor editor (data, container);
    editor.setSize (120, 60);
    editor.setPlaceholder (false);
    // The bar takes the view's full width of 120 and is 10 pixels high; in a vertical container it
    // is 10 wide and takes the full height of 60.
    EXPECT_EQ (editor.placeholder->getBounds(), juce::Rectangle<int> (0, 0, 120, 10));

    container.vertical = true;
    // A repeated call lays out the bar again, so it follows the container's new direction.
    editor.setPlaceholder (false);
    EXPECT_EQ (editor.placeholder->getBounds(), juce::Rectangle<int> (0, 0, 10, 60));
}

TEST_F (EditorBase, LayoutChangeShowsThePlaceholderOfAHiddenJuxtaposedView)
{
    container.layout = VopaTypes::layout_juxtaposed;
    TestEditor editor (data, container);
    editor.setShown (false);
    editor.layoutChanged (VopaTypes::layout_juxtaposed);
    EXPECT_TRUE (editor.placeholder->isVisible());
    EXPECT_TRUE (editor.hasLayoutChanged());

    // The container's layout and the argument are changed together, so both name the same layout.
    // The view is still hidden, which leaves the superposed layout as the reason why the
    // placeholder goes.
    container.layout = VopaTypes::layout_superposed;
    editor.layoutChanged (VopaTypes::layout_superposed);
    EXPECT_FALSE (editor.placeholder->isVisible());
}
