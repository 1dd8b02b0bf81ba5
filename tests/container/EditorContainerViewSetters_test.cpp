// The per-view property setters: which views a view index addresses, what each setter gives them,
// what the container does after it (refresh with or without the range-ruler strips, update, layout,
// repaint), the clamps, and the common value range of aligned views.
#include "SetterFixture.h"
#include "kit/PictureSeam.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace containertest;

namespace
{
using ViewSetters = SetterFixture;

// Compared against in two ways: the addressed view must hold it, and the others must not. It
// therefore has to differ from the colours that views and tabs start with.
const juce::Colour someColour { 0xff336699 };

/** The log without the repaints the views asked for while they took the value. */
juce::StringArray tailOf (juce::StringArray log)
{
    // Strips repaints at the front alone. From repaint, repaint, refresh 2 rulers, repaint it
    // keeps the last two, so a repaint the container itself asks for after the refresh is still
    // compared. The log comes in by value; the probe's own stays whole.
    while (! log.isEmpty() && log[0] == "repaint")
        log.remove (0);
    return log;
}

/** The expected tail with "i" standing for the resolved index. */
juce::StringArray expectedTail (juce::StringArray words, int index)
{
    // With index 2, "refresh i rulers" becomes "refresh 2 rulers". An entry written as "refresh -1
    // rulers" has no placeholder and stays: that is how a case says that a setter refreshes all
    // views even when one was addressed.
    for (auto& w : words)
        w = w.replace ("refresh i", "refresh " + juce::String (index));
    return words;
}

// One row of the table below: a call, the proof that it reached a view, and the log it must leave.
// The proof is run on each of three views and has to be false for those not addressed, so a row
// needs a value that a new view does not already have.
struct SetterCase
{
    const char* name;
    std::function<void (EditorContainer&, int)> set;
    /** Whether the view holds the value given. */
    std::function<bool (SetterView&)> took;
    juce::StringArray tail;
};

// The usual endings: R refreshes with the ruler strips, r without them, and RP adds a repaint
// after the refresh. They must stay above setterCases: globals of one source file are initialised
// in the order they are written, and the table copies these arrays while it is built.
const juce::StringArray R { "refresh i rulers" };
const juce::StringArray r { "refresh i" };
const juce::StringArray RP { "refresh i rulers", "repaint" };
const juce::StringArray nothing {};

// Matches a whole recorded call, arguments included, since contains compares complete strings:
// "grid 1" is not found in a list that holds "grid 10". It serves the setters whose effect is
// checked through the recorded call instead of a value.
bool called (SetterView& v, const char* text) { return v.calls.contains (text); }

// A shape the view turns down ends with nothing, while an accepted one updates and refreshes. The
// min and max rows pin the other bound as well: min -5 with range 6 leaves max at 1, and max 5
// with range 6 leaves min at -1, so both start from [-1, 1]. The centre row puts 2 to either side
// of 10, which is [8, 12]. Rows written with refresh -1 refresh every view whichever index was
// given. A new setter needs a row here to be covered.
const SetterCase setterCases[] = {
    { "fgcolor", [] (EditorContainer& c, int i) { c.setViewForegroundColor (i, someColour); },
      [] (SetterView& v) { return v.getForegroundColour() == someColour; }, R },
    { "bgcolor", [] (EditorContainer& c, int i) { c.setViewBackgroundColor (i, someColour); },
      [] (SetterView& v) { return v.getBackgroundColour() == someColour; }, RP },
    { "stave", [] (EditorContainer& c, int i) { c.setViewStaveColor (i, someColour); },
      [] (SetterView& v) { return v.getStaveColour() == someColour; }, RP },
    { "highlight colour", [] (EditorContainer& c, int i) { c.setViewHighlightColor (i, someColour); },
      [] (SetterView& v) { return v.getHighlightColour() == someColour; }, RP },
    { "highlight mode", [] (EditorContainer& c, int i) { c.setViewHighlightMode (i, "points"); },
      [] (SetterView& v) { return v.highlightMode == 1; }, RP },
    { "colour mode", [] (EditorContainer& c, int i) { c.setViewColorMode (i, { "rainbow" }); },
      [] (SetterView& v) { return v.getColorMode() == juce::StringArray ("rainbow"); }, R },
    { "colour pattern", [] (EditorContainer& c, int i) { c.setViewColorPattern (i, { someColour }, { "a" }); },
      [] (SetterView& v) { return v.colorPattern.size() == 1 && v.getColorPatternNames()[0] == "a"; }, r },
    { "gradient bounds", [] (EditorContainer& c, int i) { c.setViewColorGradientBounds (i, someColour, someColour); },
      [] (SetterView& v) { return v.getGradientLow() == someColour && v.getGradientHigh() == someColour; }, r },
    { "foreground gradient", [] (EditorContainer& c, int i) { c.setViewForegroundColorGradient (i, true); },
      [] (SetterView& v) { return called (v, "gradient 1"); }, r },
    { "opacity", [] (EditorContainer& c, int i) { c.setViewOpacity (i, 0.5f); },
      [] (SetterView& v) { return v.getViewOpacity() == 0.5f; }, r },
    { "view foremost", [] (EditorContainer& c, int i) { c.setViewForemost (i, 3); },
      [] (SetterView& v) { return v.getViewForemost() == 3; }, r },
    { "view layout", [] (EditorContainer& c, int i) { c.setViewLayout (i, "grid"); },
      [] (SetterView& v) { return v.getViewLayout() == "grid"; }, r },
    { "orientation", [] (EditorContainer& c, int i) { c.setViewOrientation (i, (VopaTypes::vieworientation_type) 1); },
      [] (SetterView& v) { return (int) v.viewOrientation == 1; }, r },
    { "shape taken", [] (EditorContainer& c, int i) { c.setViewShape (i, "dots"); },
      [] (SetterView& v) { return called (v, "shape dots"); }, { "update keep", "refresh i" } },
    { "mode taken", [] (EditorContainer& c, int i) { c.setViewMode (i, "fast"); },
      [] (SetterView& v) { return called (v, "mode fast"); }, { "update keep", "refresh i" } },
    { "shape refused", [] (EditorContainer& c, int i) { c.setViewShape (i, "blobs"); },
      [] (SetterView& v) { return called (v, "shape blobs"); }, nothing },
    { "line thickness", [] (EditorContainer& c, int i) { c.setViewLineThickness (i, 3); },
      [] (SetterView& v) { return v.getLineThickness() == 3; }, r },
    { "point diameter", [] (EditorContainer& c, int i) { c.setViewPointDiameter (i, 7.0); },
      [] (SetterView& v) { return v.pointDiameter == 7.0; }, r },
    { "buffers opacity", [] (EditorContainer& c, int i) { c.setViewBuffersOpacity (i, 0.25f); },
      [] (SetterView& v) { return v.buffersOpacity == 0.25f; }, r },
    { "foremost visible buffer", [] (EditorContainer& c, int i) { c.setViewForemostVisibleBuffer (i, 1); },
      [] (SetterView& v) { return v.foremostVisibleBuffer == 1; }, r },
    { "visible buffers", [] (EditorContainer& c, int i) { c.setViewVisibleBufferIndices (i, false, { 2 }); },
      [] (SetterView& v) { return ! v.visibleBuffersAll && v.getVisibleBufferIndices() == juce::Array<int> { 2 }; },
      { "update keep", "refresh i" } },
    { "inactive buffers", [] (EditorContainer& c, int i) { c.setViewInactiveBufferIndices (i, false, { 0, 2 }); },
      [] (SetterView& v) { return v.getInactiveBufferIndices() == juce::Array<int> { 0, 2 }; }, { "update keep", "refresh i" } },
    { "visible indexes", [] (EditorContainer& c, int i) { c.setViewVisibleIndexes (i, false, { 1, 2 }); },
      [] (SetterView& v) { return called (v, "visibleindexes 0 2"); }, r },
    { "weights", [] (EditorContainer& c, int i) { c.setViewWeights (i, { 0.5 }); },
      [] (SetterView& v) { return v.weights == juce::Array<double> { 0.5 }; }, r },
    { "highlighted indexes", [] (EditorContainer& c, int i) { c.setViewHighlightedIndexes (i, { 4 }, 2); },
      [] (SetterView& v) { return called (v, "highlighted 1 2"); }, nothing },
    { "parameter columns", [] (EditorContainer& c, int i) { c.setViewParameterColumnNames (i, { "x", "y" }, { 0, 1 }); },
      [] (SetterView& v) { return called (v, "paramcols x y"); }, { "update keep", "refresh i" } },
    { "parameter column", [] (EditorContainer& c, int i) { c.setViewParameterColumn (i, "x", 2, ""); },
      [] (SetterView& v) { return called (v, "paramcol x 2"); }, { "update", "refresh i" } },
    { "parameter default", [] (EditorContainer& c, int i) { c.setViewParameterDefault (i, "x", 0.5); },
      [] (SetterView& v) { return called (v, "paramdefault x 0.5"); }, { "update keep", "refresh i" } },
    { "data range", [] (EditorContainer& c, int i) { c.setViewParameterDataRange (i, 0, "x", 0.0, 1.0); },
      [] (SetterView& v) { return called (v, "datarange x"); }, { "update keep", "refresh i" } },
    { "display range", [] (EditorContainer& c, int i) { c.setViewParameterDisplayRange (i, 0, "x", 0.0, 1.0); },
      [] (SetterView& v) { return called (v, "displayrange x"); }, { "update keep", "refresh i" } },
    { "auto display range",
      [] (EditorContainer& c, int i) { c.setViewParameterAutoDisplayRange (i, 0, "x", VopaTypes::param_autorange_minmax); },
      [] (SetterView& v) { return called (v, "autorange x"); }, { "update keep", "refresh i" } },
    { "linked index", [] (EditorContainer& c, int i) { c.setViewLinkedViewIndex (i, 2); },
      [] (SetterView& v) { return v.getLinkedViewIndex() == 2; }, r },
    { "linked name", [] (EditorContainer& c, int i) { c.setViewLinkedViewName (i, "other"); },
      [] (SetterView& v) { return v.getLinkedViewName() == "other"; }, r },
    { "selection", [] (EditorContainer& c, int i) { c.setViewSelection (i, { 1, 2 }, true); },
      [] (SetterView& v) { return called (v, "selection 2 1"); }, r },
    { "selection of a kind", [] (EditorContainer& c, int i) { c.setViewSelection (i, { 1 }, false, "rows"); },
      [] (SetterView& v) { return called (v, "selection rows"); }, r },
    { "selection bounds", [] (EditorContainer& c, int i) { c.setViewSelectionBounds (i, 1.0, 2.0); },
      [] (SetterView& v) { return called (v, "selectionbounds 1 2"); }, r },
    { "forced start", [] (EditorContainer& c, int i) { c.setViewForcedOriginalHMin (i, true, 2.5); },
      [] (SetterView& v) { return v.forcedHMinOn && v.forcedHMin == 2.5; }, r },
    { "view min", [] (EditorContainer& c, int i) { c.setViewMin (i, -5.0); },
      [] (SetterView& v) { return v.getViewMin() == -5.0 && v.getViewRange() == 6.0; }, R },
    { "view max", [] (EditorContainer& c, int i) { c.setViewMax (i, 5.0); },
      [] (SetterView& v) { return v.getViewMax() == 5.0 && v.getViewRange() == 6.0; }, R },
    { "bounds", [] (EditorContainer& c, int i) { c.setViewBounds (i, 2.0, 5.0); },
      [] (SetterView& v) { return v.getViewMin() == 2.0 && v.getViewMax() == 5.0; }, R },
    { "bounds to content", [] (EditorContainer& c, int i) { c.setViewBoundsToContent (i); },
      [] (SetterView& v) { return called (v, "tocontent"); }, R },
    { "fit without refresh", [] (EditorContainer& c, int i) { c.viewBoundsToContent (i); },
      [] (SetterView& v) { return called (v, "tocontent"); }, nothing },
    { "default bounds", [] (EditorContainer& c, int i) { c.setViewBoundsDefault (i); },
      [] (SetterView& v) { return called (v, "default"); }, R },
    { "centre", [] (EditorContainer& c, int i) { c.setViewCenter (i, 10.0, 4.0); },
      [] (SetterView& v) { return v.getViewMin() == 8.0 && v.getViewMax() == 12.0; }, R },
    { "auto bounds", [] (EditorContainer& c, int i) { c.setViewAutoBounds (i, VopaTypes::autobounds_minmax); },
      [] (SetterView& v) { return v.getViewAutoBounds() == VopaTypes::autobounds_minmax; }, { "refresh -1 rulers" } },
    { "depth", [] (EditorContainer& c, int i) { c.setViewDepth (i, { 0.0, 9.0 }); },
      [] (SetterView& v) { return v.depthMax == juce::Array<double> { 9.0 }; }, R },
    { "draw mean", [] (EditorContainer& c, int i) { c.setViewDrawMean (i, true); },
      [] (SetterView& v) { return called (v, "mean 1"); }, r },
    { "font size", [] (EditorContainer& c, int i) { c.setViewFontSize (i, 12); },
      [] (SetterView& v) { return v.getFontSize() == 12; }, r },
    { "font style", [] (EditorContainer& c, int i) { c.setViewFontStyle (i, juce::Font::bold); },
      [] (SetterView& v) { return v.fontStyle == juce::Font::bold; }, R },
    { "draw names", [] (EditorContainer& c, int i) { c.setViewDrawNames (i, true); },
      [] (SetterView& v) { return called (v, "names 1"); }, r },
    { "draw view name", [] (EditorContainer& c, int i) { c.setViewDrawViewName (i, true); },
      [] (SetterView& v) { return v.drawViewNameFlag; }, r },
    { "draw domain bounds", [] (EditorContainer& c, int i) { c.setViewDrawDomainBounds (i, true); },
      [] (SetterView& v) { return v.drawViewDomainBoundsFlag; }, r },
    { "draw bounds", [] (EditorContainer& c, int i) { c.setViewDrawBounds (i, true); },
      [] (SetterView& v) { return v.drawViewBoundsFlag; }, r },
    { "header", [] (EditorContainer& c, int i) { c.setViewHeaderVisible (i, VopaTypes::header_columns); },
      [] (SetterView& v) { return called (v, "header 1"); }, R },
    { "header style", [] (EditorContainer& c, int i) { c.setViewHeaderFontStyle (i, juce::Font::bold); },
      [] (SetterView& v) { return called (v, "headerstyle 1"); }, R },
    { "header bg", [] (EditorContainer& c, int i) { c.setViewHeaderBackgroundColor (i, someColour); },
      [] (SetterView& v) { return called (v, "headerbg"); }, R },
    { "header fg", [] (EditorContainer& c, int i) { c.setViewHeaderForegroundColor (i, someColour); },
      [] (SetterView& v) { return called (v, "headerfg"); }, R },
    { "header border", [] (EditorContainer& c, int i) { c.setViewHeaderBorderColor (i, someColour); },
      [] (SetterView& v) { return called (v, "headerborder"); }, R },
    { "grid", [] (EditorContainer& c, int i) { c.setViewGridVisible (i, 1); },
      [] (SetterView& v) { return called (v, "grid 1"); }, R },
    { "grid colour", [] (EditorContainer& c, int i) { c.setViewGridColor (i, someColour); },
      [] (SetterView& v) { return called (v, "gridcolor"); }, R },
    { "all buffers", [] (EditorContainer& c, int i) { c.setViewAllBuffersVisible (i, 1); },
      [] (SetterView& v) { return v.getAllBuffersVisible(); }, { "refresh -1 rulers" } },
    { "domain align group", [] (EditorContainer& c, int i) { c.setViewDomainAlignGroup (i, "pitch"); },
      [] (SetterView& v) { return v.getDomainAlignGroup() == "pitch"; }, { "update relayout", "refresh -1 rulers" } },
    { "hide when not foremost", [] (EditorContainer& c, int i) { c.setViewHideWhenNotForemost (i, 1); },
      [] (SetterView& v) { return v.getHideWhenNotForemost(); }, R },
    { "set values", [] (EditorContainer& c, int i) { c.setViewValues (i, 2, nullptr); },
      [] (SetterView& v) { return called (v, "set 2"); }, R },
    { "add values", [] (EditorContainer& c, int i) { c.addViewValues (i, 2, nullptr); },
      [] (SetterView& v) { return called (v, "add 2"); }, R },
    { "delete values", [] (EditorContainer& c, int i) { c.deleteViewValues (i, 2, nullptr); },
      [] (SetterView& v) { return called (v, "delete 2"); }, R },
    { "scrollbars", [] (EditorContainer& c, int i) { c.setViewScrollbarsVisible (i, true); },
      [] (SetterView& v) { return called (v, "scrollbars 1"); }, nothing },
    { "view toolbar", [] (EditorContainer& c, int i) { c.setViewToolbarVisible (i, VopaTypes::toolbar_retractable); },
      [] (SetterView& v) { return called (v, "toolbar 2"); }, nothing },
};
} // namespace

// Runs every row of the table twice on newly made views, so no value or log entry of one run can
// satisfy the next.
TEST_F (ViewSetters, EachSetterReachesTheAddressedViewsAndThenDoesItsOwnRefresh)
{
    // Index 7 of three views is the last view, -1 every view.
    for (const auto& c : setterCases)
    {
        for (int index : { 7, -1 })
        {
            SCOPED_TRACE (juce::String (c.name) + ", index " + juce::String (index));
            create (VopaTypes::layout_superposed, { superposed, superposed, superposed });
            startLog();

            c.set (*container, index);

            // Index 7 must reach view 2 and leave 0 and 1 as they were; -1 must reach all three.
            // The proof is compared with what is expected for each view, so a setter that spills
            // over to another view fails too.
            for (int v = 0; v < 3; ++v)
                EXPECT_EQ (c.took (sview (v)), index < 0 || v == 2) << "view " << v;
            const int resolved = index < 0 ? -1 : 2;
            EXPECT_EQ (tailOf (probe().log), expectedTail (c.tail, resolved))
                << tailOf (probe().log).joinIntoString (", ").toStdString();
            // Every refresh tells the container's listeners.
            EXPECT_EQ (changes.changed > 0, c.tail.joinIntoString (" ").contains ("refresh")
                                                || c.tail.joinIntoString (" ").contains ("update"));
        }
    }
}

TEST_F (ViewSetters, TheRefreshOfOneViewRedrawsThatViewAlone)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // Both marks are wiped before every step: the dirty flag and the strip count. Without this,
    // the last step would pass on views still dirty from the first two.
    auto clearMarks = [this]
    {
        for (int v = 0; v < 3; ++v)
        {
            testkit::forgetDirtyPictures (sview (v));
            sview (v).stripsDrawn = 0;
        }
    };

    clearMarks();
    // Index 7 resolves to view 2. The setter refreshes without the strips, so the picture is
    // marked while the strip count stays 0.
    container->setViewLineThickness (7, 3); // no strips
    EXPECT_FALSE (sview (0).isBackgroundDirty());
    EXPECT_FALSE (sview (1).isBackgroundDirty());
    EXPECT_TRUE (sview (2).isBackgroundDirty());
    EXPECT_EQ (sview (2).stripsDrawn, 0);

    clearMarks();
    // The grid is refreshed with the strips, but for view 1 alone: view 0 must not have its strips
    // drawn along with it.
    container->setViewGridVisible (1, 1); // with the strips
    EXPECT_FALSE (sview (0).isBackgroundDirty());
    EXPECT_TRUE (sview (1).isBackgroundDirty());
    EXPECT_EQ (sview (0).stripsDrawn, 0);
    EXPECT_GT (sview (1).stripsDrawn, 0);

    clearMarks();
    container->setViewLineThickness (-1, 5);
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE (sview (v).isBackgroundDirty()) << v;
}

TEST_F (ViewSetters, ASelectionDrawnOverThePicturesLeavesThemAsTheyAre)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed });
    // Views 1 and 2 say that they draw the selection on top of their finished pictures; view 0 is
    // left as created, drawing it into them. That difference decides the last step.
    sview (1).selectionOverPictures = sview (2).selectionOverPictures = true;
    for (int v = 0; v < 3; ++v)
        testkit::forgetDirtyPictures (sview (v));
    startLog();

    container->setViewSelection (2, { 1 }, false);
    container->setViewSelection (1, { 1 }, false, "rows");
    // The word clean marks a refresh that keeps the pictures. The extra parentheses around the
    // expected list keep the macro from splitting it at its comma.
    EXPECT_EQ (tailOf (probe().log), (juce::StringArray { "refresh 2 clean", "refresh 1 clean" }));
    for (int v = 0; v < 3; ++v)
        EXPECT_FALSE (sview (v).isBackgroundDirty()) << v;

    // Any view addressed that draws its selection into its pictures has them drawn again.
    container->setViewSelection (-1, { 1 }, false);
    // One view that draws into its pictures is enough: views 1 and 2 are redrawn with view 0,
    // because the call for -1 ends in a common refresh.
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE (sview (v).isBackgroundDirty()) << v;
}

TEST_F (ViewSetters, WithNoViewsTheRefreshStillTellsTheListenersExceptWhereNothingHappens)
{
    // This test makes no views, so create, which takes a size elsewhere, is not there to give the
    // container one.
    container->setSize (300, 200);
    struct Case
    {
        const char* name;
        std::function<void (EditorContainer&)> set;
        juce::StringArray log;
    };
    // With nothing to resolve to, 0 and 5 become -1, but -3 is passed on as it is. The setters for
    // background, shape, mode, alignment group and a single step or offset find no view to change
    // and leave the log empty. A step for every view is not compared with anything first, so it
    // still updates and refreshes.
    const Case cases[] = {
        { "thickness 0", [] (EditorContainer& c) { c.setViewLineThickness (0, 3); }, { "refresh -1" } },
        { "thickness -3", [] (EditorContainer& c) { c.setViewLineThickness (-3, 3); }, { "refresh -3" } },
        { "fgcolor 5", [] (EditorContainer& c) { c.setViewForegroundColor (5, someColour); }, { "refresh -1 rulers" } },
        { "bounds", [] (EditorContainer& c) { c.setViewBounds (0, 1.0, 2.0); }, { "refresh -1 rulers" } },
        { "bgcolor", [] (EditorContainer& c) { c.setViewBackgroundColor (0, someColour); }, {} },
        { "bgcolor all", [] (EditorContainer& c) { c.setViewBackgroundColor (-1, someColour); }, {} },
        { "shape", [] (EditorContainer& c) { c.setViewShape (0, "dots"); }, {} },
        { "mode", [] (EditorContainer& c) { c.setViewMode (-1, "fast"); }, {} },
        { "step", [] (EditorContainer& c) { c.setViewStep (0, 2.0); }, {} },
        { "offset", [] (EditorContainer& c) { c.setViewOffset (3, 2.0); }, {} },
        { "step all", [] (EditorContainer& c) { c.setViewStep (-1, 2.0); }, { "update keep", "refresh -1" } },
        { "align group", [] (EditorContainer& c) { c.setViewDomainAlignGroup (-1, "pitch"); }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startLog();
        c.set (*container);
        EXPECT_EQ (probe().log, c.log) << probe().log.joinIntoString (", ").toStdString();
        EXPECT_EQ (changes.changed > 0, ! c.log.isEmpty());
    }
}

TEST_F (ViewSetters, ValuesAreKeptWithinTheirRanges)
{
    create (VopaTypes::layout_superposed, { superposed });
    struct Case
    {
        const char* name;
        std::function<void()> set;
        // Returns double so that floats, ints and flags fit one field: a recorded call that is
        // found reads as 1. The opacities expected (0, 0.75 and 1) are exact in a float, so
        // comparing for equality holds.
        std::function<double()> read;
        double expected;
    };
    auto& c = *container;
    auto& v = sview (0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases run in order on one view, and the order carries weight: not-a-number follows 0.75,
    // so the 0 it yields cannot be left over. The buffer index is held between -1 and the last
    // buffer, 2 of 3: 7 and 3 become 2, -9 becomes -1. Grid and buffers read numbers differently:
    // 2 turns the grid off, while 2 and -1 both turn all buffers on. The highlight mode wants the
    // exact word index; an empty text or a capital letter gives 1.
    const Case cases[] = {
        { "opacity above 1", [&] { c.setViewBuffersOpacity (0, 1.5f); }, [&] { return v.buffersOpacity; }, 1.0 },
        { "opacity below 0", [&] { c.setViewBuffersOpacity (0, -0.5f); }, [&] { return v.buffersOpacity; }, 0.0 },
        { "opacity inside", [&] { c.setViewBuffersOpacity (0, 0.75f); }, [&] { return v.buffersOpacity; }, 0.75 },
        { "opacity not a number", [&] { c.setViewBuffersOpacity (0, nan); }, [&] { return v.buffersOpacity; }, 0.0 },
        { "font size 2", [&] { c.setViewFontSize (-1, 2); }, [&] { return v.getFontSize(); }, 4 },
        { "font size -30", [&] { c.setViewFontSize (0, -30); }, [&] { return v.getFontSize(); }, 4 },
        { "font size 13", [&] { c.setViewFontSize (0, 13); }, [&] { return v.getFontSize(); }, 13 },
        { "buffer 7 of 3", [&] { c.setViewForemostVisibleBuffer (0, 7); }, [&] { return v.foremostVisibleBuffer; }, 2 },
        { "buffer 3 of 3", [&] { c.setViewForemostVisibleBuffer (0, 3); }, [&] { return v.foremostVisibleBuffer; }, 2 },
        { "buffer 0", [&] { c.setViewForemostVisibleBuffer (0, 0); }, [&] { return v.foremostVisibleBuffer; }, 0 },
        { "buffer -9", [&] { c.setViewForemostVisibleBuffer (0, -9); }, [&] { return v.foremostVisibleBuffer; }, -1 },
        { "grid 2", [&] { c.setViewGridVisible (0, 2); }, [&] { return v.calls.contains ("grid 0"); }, 1 },
        { "grid 1", [&] { c.setViewGridVisible (0, 1); }, [&] { return v.calls.contains ("grid 1"); }, 1 },
        { "all buffers 2", [&] { c.setViewAllBuffersVisible (0, 2); }, [&] { return v.getAllBuffersVisible(); }, 1 },
        { "all buffers -1", [&] { c.setViewAllBuffersVisible (0, -1); }, [&] { return v.getAllBuffersVisible(); }, 1 },
        { "all buffers 0", [&] { c.setViewAllBuffersVisible (0, 0); }, [&] { return v.getAllBuffersVisible(); }, 0 },
        { "highlight index", [&] { c.setViewHighlightMode (0, "index"); }, [&] { return v.highlightMode; }, 0 },
        { "highlight empty", [&] { c.setViewHighlightMode (0, ""); }, [&] { return v.highlightMode; }, 1 },
        { "highlight Index", [&] { c.setViewHighlightMode (0, "Index"); }, [&] { return v.highlightMode; }, 1 },
    };
    for (const auto& k : cases)
    {
        // Forgets earlier calls, so the grid cases see the call they made themselves.
        v.calls.clear();
        k.set();
        EXPECT_EQ (k.read(), k.expected) << k.name;
    }
}

TEST_F (ViewSetters, AViewWithoutBuffersHasNoForemostVisibleBuffer)
{
    create (VopaTypes::layout_superposed, { superposed });
    auto& v = sview (0);
    testkit::FakeDataObject bare;
    // Swaps in a data object without buffers. The upper limit, the number of buffers minus one, is
    // now -1 and meets the lower one, so 7 and 0 end there as well.
    v.object = &bare;
    for (int value : { 7, 0, -1 })
    {
        container->setViewForemostVisibleBuffer (0, value);
        EXPECT_EQ (v.foremostVisibleBuffer, -1) << value;
    }
}

//==================================================================================================
// Value bounds.

TEST_F (ViewSetters, BoundsAreOrderedAndNeverEmpty)
{
    create (VopaTypes::layout_superposed, { superposed });
    struct Case
    {
        double a, b, min, max;
    };
    // 5 and 2 are swapped. An empty range is widened upwards by 1: 3 and 3 become [3, 4]. Minus
    // zero equals zero, so the last pair counts as empty too and gives [0, 1].
    const Case cases[] = { { 5.0, 2.0, 2.0, 5.0 }, { 3.0, 3.0, 3.0, 4.0 }, { -1.0, 4.0, -1.0, 4.0 }, { 0.0, -0.0, 0.0, 1.0 } };
    for (const auto& c : cases)
    {
        container->setViewBounds (0, c.a, c.b);
        EXPECT_EQ (view (0)->getViewMin(), c.min) << c.a << " " << c.b;
        EXPECT_EQ (view (0)->getViewMax(), c.max) << c.a << " " << c.b;
    }
}

TEST_F (ViewSetters, AlignedViewsShareTheUnionOfTheirBounds)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    view (0)->setViewBounds (0.0, 1.0);
    view (1)->setViewBounds (-2.0, 0.5);

    double lower = 0.0, upper = 0.0;
    // The lowest minimum and the highest maximum: -2 from view 1 and 1 from view 0. Neither view
    // has that range itself.
    container->getCurrentMaxViewBounds (&lower, &upper);
    EXPECT_EQ (lower, -2.0);
    EXPECT_EQ (upper, 1.0);
    EXPECT_EQ (view (0)->getViewMax(), 1.0); // the query changes nothing

    // Only 1 aligns; the refresh follows whatever the setting.
    startLog();
    container->setAlignViewBounds (2);
    EXPECT_EQ (view (0)->getViewMin(), 0.0);
    EXPECT_EQ (probe().log, juce::StringArray ("refresh -1 rulers"));

    container->setAlignViewBounds (1);
    // View 0 now reaches up to 4 and view 1 down to -2, so both get [-2, 4], the one not named in
    // the call as well.
    container->setViewMax (0, 4.0);
    for (int v = 0; v < 2; ++v)
    {
        EXPECT_EQ (view (v)->getViewMin(), -2.0) << v;
        EXPECT_EQ (view (v)->getViewMax(), 4.0) << v;
    }

    // Aligned, a change of one view refreshes them all.
    startLog();
    // View 1 asks for [-3, 0] but ends up with the common [-3, 4], since view 0 still holds the 4
    // from the step before. With aligned bounds a narrower range for one view does not shrink the
    // common one, as the other's bounds count in the union.
    container->setViewBounds (1, -3.0, 0.0);
    EXPECT_EQ (view (0)->getViewMin(), -3.0);
    EXPECT_EQ (view (0)->getViewMax(), 4.0);
    EXPECT_EQ (probe().log, juce::StringArray ("refresh -1 rulers"));
}

TEST_F (ViewSetters, WithNoViewsTheCommonRangeIsEmpty)
{
    double lower = 0.0, upper = 0.0;
    container->getCurrentMaxViewBounds (&lower, &upper);
    // The lower bound is the largest 32-bit integer and the upper its negative, values from which
    // a search for minimum and maximum can start. Without views nothing replaces them, and a
    // caller can tell by lower lying above upper.
    EXPECT_EQ (lower, 2147483647.0);
    EXPECT_EQ (upper, -2147483647.0);
    container->setAlignViewBounds (1);
    // Aligned and without views, there is that reversed range but no view to give it to; the call
    // has to return with the setting unchanged.
    container->setViewMin (-1, 0.0);
    EXPECT_EQ (container->alignViewBoundsSetting, 1);
}

TEST_F (ViewSetters, FittingAViewPastTheLastFitsTheLast)
{
    create (VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed });
    // This content belongs to view 1 alone, so the result shows which view was fitted: index 9 of
    // two resolves to 1, and the log names the resolved index as well.
    view (1)->contentMin = -7.0;
    view (1)->contentMax = 7.0;
    startLog();
    container->setViewBoundsToContent (9);
    EXPECT_TRUE (sview (0).calls.isEmpty());
    EXPECT_EQ (view (1)->getViewMin(), -7.0);
    EXPECT_EQ (view (1)->getViewMax(), 7.0);
    EXPECT_EQ (probe().log, juce::StringArray ("refresh 1 rulers"));
}

TEST_F (ViewSetters, MinusOneCentresOrSpansAsTheViewDoesNow)
{
    for (bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        // Set before create, so that the view is laid out for the orientation in which its value
        // extent is measured.
        container->setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        create (VopaTypes::layout_superposed, { superposed }, 300, 200);
        auto& v = *view (0);
        // The tolerance divides by this extent; with 0 it would be infinite and the comparisons
        // below would prove nothing.
        ASSERT_GT (v.valueExtent(), 0);
        // One pixel of value, the most the middle row can miss the middle by.
        const double pixel = 4.0 / v.valueExtent();

        struct Case
        {
            double centre, extent, fromMin, fromMax, min, max;
        };
        // A -1 means "as it is now", not a coordinate. In the second row [0, 2] has its centre at
        // 1, and 4 to either side gives [-3, 5]; in the third the width 4 of [0, 4] is laid around
        // 10, giving [8, 12].
        const Case cases[] = {
            { 5.0, 2.0, 0.0, 4.0, 4.0, 6.0 },    // both given
            { -1.0, 8.0, 0.0, 2.0, -3.0, 5.0 },  // the centre of [0, 2], 8 wide
            { 10.0, -1.0, 0.0, 4.0, 8.0, 12.0 }, // centred on 10, as wide as [0, 4]
            { -1.0, -1.0, 0.0, 4.0, 0.0, 4.0 },  // nothing changes
        };
        for (const auto& c : cases)
        {
            // Each case starts from its own bounds, because -1 makes the result depend on what the
            // view showed before.
            v.setViewBounds (c.fromMin, c.fromMax);
            container->setViewCenter (0, c.centre, c.extent);
            EXPECT_NEAR (v.getViewMin(), c.min, pixel) << c.centre << " " << c.extent;
            EXPECT_NEAR (v.getViewMax(), c.max, pixel) << c.centre << " " << c.extent;
        }
    }
}

//==================================================================================================
// The domain: step, offset, alignment group.

TEST_F (ViewSetters, AStepOrOffsetAlreadyThereChangesNothing)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    view (0)->setStep (2.0);
    view (1)->setOffset (3.0);

    startLog();
    // Addressed singly, a view's present value counts: view 0 already has step 2, and index 5
    // resolves to view 1, which already has offset 3. Neither call does anything.
    container->setViewStep (0, 2.0);
    container->setViewOffset (5, 3.0);
    EXPECT_TRUE (probe().log.isEmpty());
    EXPECT_EQ (changes.changed, 0);

    // Every view is given the value, compared with none.
    container->setViewStep (-1, 2.0);
    EXPECT_EQ (view (1)->getStep(), 2.0);
    EXPECT_EQ (probe().log, juce::StringArray ({ "update", "refresh -1" }));

    // A domain that no longer shows the whole content stays where it is.
    view (0)->length = 5.0;
    container->alignEditors (true);
    // The longer content moves the end of the range away from the end of the domain. This
    // inequality is what the keep below rests on, so the test stops here if it does not hold.
    ASSERT_NE (container->getDomainMax(), container->getRangeMax());
    startLog();
    container->setViewOffset (0, 1.0);
    EXPECT_EQ (view (0)->getOffset(), 1.0);
    // One view was addressed, yet the refresh is for -1: the views share the container's domain,
    // so a new offset can concern the other view too.
    EXPECT_EQ (probe().log, juce::StringArray ({ "update keep", "refresh -1" }));
}

TEST_F (ViewSetters, AnAlignmentGroupAlreadyThereChangesNothing)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    view (1)->setDomainAlignGroup ("pitch");
    startLog();
    container->setViewDomainAlignGroup (1, "pitch");
    EXPECT_TRUE (probe().log.isEmpty());

    // One view of two changes: that is enough.
    container->setViewDomainAlignGroup (-1, "pitch");
    // View 1 already bears the name and view 0 does not, and that one difference brings the full
    // relayout.
    EXPECT_EQ (view (0)->getDomainAlignGroup(), "pitch");
    EXPECT_EQ (probe().log, juce::StringArray ({ "update relayout", "refresh -1 rulers" }));
}

//==================================================================================================
// Background colour and tabs.

TEST_F (ViewSetters, ABackgroundColourReachesTheTabsOfTheViewsItColours)
{
    struct Case
    {
        VopaTypes::layout_type layout;
        juce::StringArray groups;
        int index;
        // One entry per tab, not per view; its length is also the number of tabs the layout must
        // have. Two superposed views and a row view make two tabs in one mixed layout; in the
        // other a superposed view and a row view make two as well, because there the row group has
        // a tab of its own.
        std::vector<bool> tabsChanged;
    };
    // The index counts views, not tabs: 9 of three resolves to 2 and colours the third tab. In the
    // last case view 1 sits inside the group's tab, and that tab keeps its colour.
    const Case cases[] = {
        { VopaTypes::layout_superposed, { superposed, superposed, superposed }, 1, { false, true, false } },
        { VopaTypes::layout_superposed, { superposed, superposed, superposed }, 9, { false, false, true } },
        { VopaTypes::layout_superposed, { superposed, superposed, superposed }, -1, { true, true, true } },
        // Tabs hold views 0 and 1; the row's view has no tab, and a colour for all changes no tab.
        { VopaTypes::layout_mixed_juxtaposed, { superposed, superposed, juxtaposed }, 1, { false, true } },
        { VopaTypes::layout_mixed_juxtaposed, { superposed, superposed, juxtaposed }, 2, { false, false } },
        { VopaTypes::layout_mixed_juxtaposed, { superposed, superposed, juxtaposed }, -1, { false, false } },
        { VopaTypes::layout_mixed_superposed, { superposed, juxtaposed }, 0, { true, false } },
        { VopaTypes::layout_mixed_superposed, { superposed, juxtaposed }, 1, { false, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (layoutName (c.layout) + ", index " + std::to_string (c.index));
        create (c.layout, c.groups);
        auto* tabs = container->getTabbedContainer();
        ASSERT_NE (tabs, nullptr);
        ASSERT_EQ (tabs->getNumTabs(), (int) c.tabsChanged.size());
        std::vector<juce::Colour> before;
        for (int t = 0; t < tabs->getNumTabs(); ++t)
            before.push_back (tabs->getTabBackgroundColour (t));

        startLog();
        container->setViewBackgroundColor (c.index, someColour);
        // The tab's colour is compared with the one it had, not with someColour, so the test does
        // not fix how a tab's colour is derived from the view's.
        for (int t = 0; t < tabs->getNumTabs(); ++t)
            EXPECT_EQ (tabs->getTabBackgroundColour (t) != before[(size_t) t], c.tabsChanged[(size_t) t]) << "tab " << t;
        EXPECT_EQ (probe().log[probe().log.size() - 1], "repaint");
    }
}

TEST_F (ViewSetters, ARegionFollowingTheBackgroundFollowsTheContainersOwn)
{
    create (VopaTypes::layout_superposed, { superposed, superposed });
    const auto dark = juce::Colour (0xff202020);
    container->setTabsBarBackgroundColor (dark);
    const auto before = container->getRegionSelectionColor();

    container->setViewBackgroundColor (0, juce::Colours::white);
    EXPECT_EQ (container->getRegionSelectionColor(), before);

    // The views are given white, but the region takes its colour from the container's own
    // background, dark, brightened by 0.4. The colour for view 0 alone, above, left the region as
    // it was.
    container->setViewBackgroundColor (-1, juce::Colours::white);
    EXPECT_EQ (container->getRegionSelectionColor(), dark.brighter (0.4f));
}

//==================================================================================================
// Visibility, groups, hiding when not foremost.

TEST_F (ViewSetters, AHiddenViewLosesItsComponentOnlyWhereItsRowWouldKeepItsRoom)
{
    // Components per view: 1 shown, 0 hidden, - left to the tabs.
    struct Case
    {
        VopaTypes::layout_type layout;
        juce::StringArray groups;
        bool placeholders;
        int index;
        const char* components;
        juce::StringArray log;
    };
    const juce::StringArray row { "update relayout", "refresh -1 rulers" };
    // In a row a hidden view's component is hidden too, so that it gives up its room; with
    // placeholders the component stays visible, hence 111. Hiding all three in the plain row hides
    // every component, but in the mixed layouts the same -1 leaves the row's components shown
    // although the views count as hidden. With tabs alone nothing is laid out again: the log shows
    // just the refresh of view 2, to which 7 resolves.
    const Case cases[] = {
        { VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed }, false, 1, "101", row },
        { VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed }, true, 1, "111", row },
        { VopaTypes::layout_juxtaposed, { juxtaposed, juxtaposed, juxtaposed }, false, -1, "000", row },
        { VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed }, false, 1, "-01", row },
        { VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed }, false, 2, "-10", row },
        { VopaTypes::layout_mixed_juxtaposed, { superposed, juxtaposed, juxtaposed }, false, -1, "-11", row },
        { VopaTypes::layout_mixed_superposed, { superposed, juxtaposed, juxtaposed }, false, -1, "-11", row },
        { VopaTypes::layout_superposed, { superposed, superposed, superposed }, false, 7, "---", { "refresh 2 rulers" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (layoutName (c.layout) + ", index " + std::to_string (c.index)
                      + (c.placeholders ? ", placeholders" : ""));
        // The container is kept from case to case, so the flag is written every time, also to
        // switch it back off.
        container->usePlaceholders = c.placeholders;
        create (c.layout, c.groups);
        const auto sizesBefore = container->getSplitSizes();

        startLog();
        container->setViewVisible (c.index, 0);
        for (int v = 0; v < 3; ++v)
        {
            const bool addressed = c.index < 0 || v == std::min (c.index, 2);
            // The front tab's view is left out: the tabs show it again at once, so its flag does
            // not tell what was asked for. The plain row has no tabs, and there the foremost view
            // is checked like the others.
            const bool front = c.layout != VopaTypes::layout_juxtaposed && view (v)->isForemost();
            if (! front)
            {
                EXPECT_EQ (view (v)->isViewVisible(), ! addressed) << v;
            }
            if (c.components[v] != '-')
            {
                EXPECT_EQ (view (v)->isVisible(), c.components[v] == '1') << v;
            }
        }
        EXPECT_EQ (tailOf (probe().log), c.log) << probe().log.joinIntoString (", ").toStdString();
        // Left out for -1, where no view remains to share the room. In the two cases that get here
        // view 1 is hidden, and views 0 and 2 must come out equally high.
        if (c.layout == VopaTypes::layout_juxtaposed && c.index >= 0)
        {
            // The shown views share the room anew.
            EXPECT_NE (container->getSplitSizes(), sizesBefore);
            EXPECT_EQ (view (0)->getHeight(), view (2)->getHeight());
        }
        expectEveryViewPlacedOnce();
    }
}

TEST_F (ViewSetters, TheFrontTabsViewCannotBeHidden)
{
    // The tabs show the current tab's view again at once.
    create (VopaTypes::layout_superposed, { superposed, superposed, superposed });
    // View 0 is the current tab after create. The other two take the flag, which shows that the
    // call did go to every view.
    container->setViewVisible (-1, 0);
    EXPECT_TRUE (view (0)->isViewVisible());
    EXPECT_FALSE (view (1)->isViewVisible());
    EXPECT_FALSE (view (2)->isViewVisible());
}

TEST_F (ViewSetters, ANewGroupRebuildsTheMixedLayout)
{
    for (auto layout : { VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed })
    {
        SCOPED_TRACE (layoutName (layout));
        create (layout, { superposed, superposed, juxtaposed });
        // Makes sure view 1 starts as a tab; without that its absence from the tabs below would
        // prove nothing.
        ASSERT_EQ (container->getTabbedContainer()->getIndexOfTabContentComponent (view (1)), 1);

        startLog();
        container->setViewMixedLayoutGroup (1, juxtaposed);
        EXPECT_EQ (view (1)->getMixedLayoutGroup(), juxtaposed);
        // A negative index is the answer for a component that no tab holds. In the row the view
        // joins the one already there, which makes the count of 2 below.
        EXPECT_LT (container->getTabbedContainer()->getIndexOfTabContentComponent (view (1)), 0);
        EXPECT_EQ (container->getNumJuxtaposedVisibleEditors(), 2);
        EXPECT_EQ (probe().log[probe().log.size() - 1], "layout");
        expectEveryViewPlacedOnce();
    }
}

TEST_F (ViewSetters, HidingWhenNotForemostRefreshesOnlyWhereThereAreTabs)
{
    for (auto layout : allLayouts)
    {
        SCOPED_TRACE (layoutName (layout));
        create (layout, { superposed, superposed, juxtaposed });
        startLog();
        // The flag comes in as a number, and 5 counts as on. The view takes it in every layout;
        // the refresh alone depends on there being tabs.
        container->setViewHideWhenNotForemost (1, 5);
        EXPECT_TRUE (view (1)->getHideWhenNotForemost());
        if (layout == VopaTypes::layout_juxtaposed)
        {
            EXPECT_TRUE (probe().log.isEmpty());
        }
        else
        {
            EXPECT_EQ (probe().log, juce::StringArray ("refresh 1 rulers"));
            // Its tab is not the current one: the tabs now hide it.
            EXPECT_FALSE (view (1)->isVisible());
        }
    }
}

TEST_F (ViewSetters, AnAutoBoundsListenerIsRegisteredOncePerView)
{
    struct BoundsListener : VopaEditorAutoBoundsListener
    {
        void autoBoundsChanged (VopaEditor*, float, float) override {}
    } boundsListener;

    create (VopaTypes::layout_superposed, { superposed, superposed });
    container->setViewAutoBounds (1, VopaTypes::autobounds_minmax, &boundsListener);
    // View 1 gets the listener a second time and must still hold it once, or it could be told
    // twice of one change. The null in the next call takes nothing away: it changes the mode and
    // leaves the listeners as they are.
    container->setViewAutoBounds (-1, VopaTypes::autobounds_minmax, &boundsListener);
    container->setViewAutoBounds (-1, VopaTypes::autobounds_reminmax, nullptr);
    EXPECT_EQ (view (0)->autoBoundsListeners, juce::Array<VopaEditorAutoBoundsListener*> { &boundsListener });
    EXPECT_EQ (view (1)->autoBoundsListeners, juce::Array<VopaEditorAutoBoundsListener*> { &boundsListener });
    EXPECT_EQ (view (1)->getViewAutoBounds(), VopaTypes::autobounds_reminmax);
}

TEST_F (ViewSetters, TheBaseEditorTakesTheNumberFormsOfTheTableSettings)
{
    create (VopaTypes::layout_superposed, { superposed });
    // The calls go through the base type, because a derived class that declares a function of the
    // same name hides the base's other forms, and it is the ones taking a number that are tested
    // here.
    VopaEditor& v = sview (0);
    v.setToolbarVisible (0);
    v.setHeaderFontStyle (1);
    // 9 is 8 + 1. JUCE fonts have style flags for 1, 2 and 4, so the 8 is dropped and bold
    // remains, which records the same call as the line before.
    v.setHeaderFontStyle (9); // a bit no font has is dropped
    EXPECT_EQ (sview (0).calls, juce::StringArray ({ "toolbar 0", "headerstyle 1", "headerstyle 1" }));
    EXPECT_EQ (sview (0).highlightOverlayColour, juce::Colours::transparentBlack);
}
