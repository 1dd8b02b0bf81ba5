// Properties of one view, or of all of them for a negative index, set from outside.
//
// After giving the views their value, each setter brings the container up to date with one of:
// containerRefresh (i, true, true), which also redraws the views' range-ruler strips;
// containerRefresh (i, true, false), which does not; updateContainer; initHighlightOffscreen; the
// alignment of the value bounds (finishViewBounds); or a repaint (refresh).
#include "container/EditorContainer.h"
#include "framework/VopaUtilities.h"

#include <cmath>

namespace
{
/** Gives the change to the addressed views: every view for a negative index, else the view
    min(index, count - 1). Returns the index the refresh after it takes: a negative index unchanged,
    the addressed view's index, or -1 with no views, so that the refresh still repaints the container
    and tells its listeners. */
template <typename Change>
int changeViews (const juce::Array<VopaEditor*>& views, int index, Change&& change)
{
    // A call for every view hands the negative index back as it came, so the refresh that follows
    // covers the whole container too. With no views the loop does nothing and the result is the
    // same.
    if (index < 0)
    {
        for (auto* view : views)
            change (*view);
        return index;
    }
    // This test has to precede the clamp: with no views the last index would be -1, and
    // getUnchecked does no range check of its own.
    if (views.isEmpty())
        return -1;

    // An index past the end means the last view. With three views, 7 becomes 2, and 2 is also what
    // the caller gets back to refresh.
    index = std::min (index, views.size() - 1);
    change (*views.getUnchecked (index));
    return index;
}
} // namespace

//==================================================================================================
// Colours and highlight.

void EditorContainer::setViewForegroundColor (int view, juce::Colour colour)
{
    // The refresh takes the returned index, not the argument: the argument may lie past the last
    // view, while the result names the view that really changed.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setForegroundColor (colour); });
    containerRefresh (i, true, true);
}

// Recomputes the region colour from the container's own background, and leaves it alone when it is
// not set to follow that background. A light background gets a darker region and any other a
// brighter one, so that the two stay apart.
void EditorContainer::deriveRegionColour()
{
    // Brightness runs from 0 to 1. White, at 1.0, takes the darker branch, and so does exactly
    // 0.8; black, at 0.0, takes the brighter one.
    if (regionColourFollowsBackground)
        regionColour = backgroundColour.getBrightness() >= 0.8f ? backgroundColour.darker (0.4f)
                                                                : backgroundColour.brighter (0.4f);
}

// Besides the views, the tabs have to learn of the new colour, so this setter also finds the tab
// that belongs to the changed view before it repaints.
void EditorContainer::setViewBackgroundColor (int view, juce::Colour colour)
{
    // With no views nothing at all happens here, whereas most setters would still refresh the
    // container.
    if (views.isEmpty())
        return;

    // The region follows the container's own background, which a view's colour does not change.
    if (view < 0)
        deriveRegionColour();
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setBackgroundColor (colour); });

    if (tabbedContainer != nullptr)
    {
        // In the superposed layout the view index is passed on as the tab index. In the mixed
        // layouts the tab is looked up by its component instead, since views outside a superposed
        // group shift the numbering. The test for i >= 0 must come before getUnchecked, because a
        // call for every view leaves i negative.
        if (isLayoutSuperposed())
            tabbedContainer->backgroundChanged (i, colour);
        else if ((isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed()) && i >= 0
                 && isSuperposedGroup (views.getUnchecked (i)))
            tabbedContainer->backgroundChanged (tabbedContainer->getIndexOfTabContentComponent (views.getUnchecked (i)),
                                                colour);
    }

    containerRefresh (i, true, true);
    refresh();
}

void EditorContainer::setViewStaveColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setStaveColor (colour); });
    containerRefresh (i, true, true);
    refresh();
}

// The highlight offscreen is initialised after the views hold the new colour and before the
// container is refreshed; the other highlight setters that refresh keep the same order.
void EditorContainer::setViewHighlightColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHighlightColour (colour); });
    initHighlightOffscreen();
    containerRefresh (i, true, true);
    refresh();
}

void EditorContainer::setViewHighlightMode (int view, juce::String mode)
{
    // The comparison is exact and case-sensitive: "index" gives mode 0, and any other word, an
    // empty one or "Index" included, gives mode 1.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHighlightMode (mode == "index" ? 0 : 1); });
    initHighlightOffscreen();
    containerRefresh (i, true, true);
    refresh();
}

void EditorContainer::setViewColorMode (int view, juce::StringArray modes)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setColorMode (modes); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewColorPattern (int view, juce::Array<juce::Colour> colours, juce::StringArray names)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setColorPattern (colours, names); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewColorGradientBounds (int view, juce::Colour first, juce::Colour second)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setColorGradientBounds (first, second); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewForegroundColorGradient (int view, bool gradient)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setForegroundColorGradient (gradient); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewHighlightedIndexes (int view, juce::Array<int> indexes, int value)
{
    // The returned index is dropped because initHighlightOffscreen takes none: it runs once for
    // the container, whichever view was addressed.
    changeViews (views, view, [&] (VopaEditor& v) { v.setHighlightedIndexes (indexes, value); });
    initHighlightOffscreen();
}

//==================================================================================================
// Layout and appearance.

void EditorContainer::setViewOpacity (int view, float newOpacity)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setViewOpacity (newOpacity); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewForemost (int view, int value)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setViewForemost (value); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewLayout (int view, juce::String layoutWord)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setViewLayout (layoutWord); });
    containerRefresh (i, true, false);
}

// Changing a view's group can move it between the row and the tabs, so this does not end in
// containerRefresh but lays the container out again, whether one view or all of them changed.
void EditorContainer::setViewMixedLayoutGroup (int view, juce::String group)
{
    changeViews (views, view, [&] (VopaEditor& v) { v.setMixedLayoutGroup (group); });

    // The groups decide the row and the tabs: both are built anew with equal shares.
    const ForemostReports reports (*this);
    // The split bars come first, then the sizes. splitSizes is emptied before it reaches the
    // layout methods, so shares set under the former grouping do not carry over to the new one.
    initSplitBars();
    splitSizes.clear();
    initJuxtaposedEditorsSizes ({});
    if (isLayoutMixedJuxtaposed())
        setMixedJuxtaposedLayout (splitSizes);
    else if (isLayoutMixedSuperposed())
        setMixedSuperposedLayout (splitSizes);
    // Runs in every layout. Outside the two mixed ones it is the only layout step after the split
    // bars and sizes are reset.
    resized();
}

void EditorContainer::setViewOrientation (int view, VopaTypes::vieworientation_type viewOrientation)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setViewOrientation (viewOrientation); });
    containerRefresh (i, true, false);
}

// The views report whether they took the shape. If none did, the container is neither updated nor
// refreshed; one acceptance among several views is enough for both.
void EditorContainer::setViewShape (int view, juce::String shape)
{
    if (views.isEmpty())
        return;

    bool taken = false;
    // The call stands left of the || on purpose. With taken first, short-circuiting would skip
    // setShape for every view after the first that accepted.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { taken = v.setShape (shape) || taken; });
    if (! taken)
        return;
    // The second argument asks updateContainer to keep the present domain, so a zoomed or shifted
    // display does not jump when the shape changes. The refresh comes after it and so draws from
    // the updated container.
    updateContainer (false, true);
    containerRefresh (i, true, false);
}

// Works as setViewShape does: a mode that no addressed view takes leaves the container untouched.
void EditorContainer::setViewMode (int view, juce::String mode)
{
    if (views.isEmpty())
        return;

    bool taken = false;
    // As with the shape, setMode is called before taken is tested, so that each addressed view
    // gets the mode even after an earlier one accepted it.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { taken = v.setMode (mode) || taken; });
    if (! taken)
        return;
    updateContainer (false, true);
    containerRefresh (i, true, false);
}

void EditorContainer::setViewLineThickness (int view, int thickness)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setLineThickness (thickness); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewPointDiameter (int view, double diameter)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setPointDiameter (diameter); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewDepth (int view, juce::Array<double> values)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDepth (values); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewDrawMean (int view, bool draw)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDrawMean (draw); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewFontSize (int view, int size)
{
    // Sizes below 4, zero and negative ones included, become 4; a size of 12 passes unchanged.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setFontSize (std::max (size, 4)); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewFontStyle (int view, juce::Font::FontStyleFlags style)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setFontStyle (style); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewDrawNames (int view, bool draw)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDrawNames (draw); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewDrawViewName (int view, bool draw)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDrawViewName (draw); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewDrawDomainBounds (int view, bool draw)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDrawViewDomainBounds (draw); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewDrawBounds (int view, bool draw)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setDrawViewBounds (draw); });
    containerRefresh (i, true, false);
}

//==================================================================================================
// Tables: header, grid, scrollbars and toolbar.

void EditorContainer::setViewHeaderVisible (int view, VopaTypes::header_visibility visibility)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHeaderVisible (visibility); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewHeaderFontStyle (int view, juce::Font::FontStyleFlags style)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHeaderFontStyle (style); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewHeaderBackgroundColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHeaderBackgroundColor (colour); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewHeaderForegroundColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHeaderForegroundColor (colour); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewHeaderBorderColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHeaderBorderColor (colour); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewGridVisible (int view, int visibleValue)
{
    // Only the value 1 shows the grid. Any other number hides it, 2 and -1 included, unlike the
    // flags elsewhere that take every non-zero value as true.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setGridVisible (visibleValue == 1); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewGridColor (int view, juce::Colour colour)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setGridColor (colour); });
    containerRefresh (i, true, true);
}

void EditorContainer::setViewScrollbarsVisible (int view, bool shouldBeVisible)
{
    changeViews (views, view, [&] (VopaEditor& v) { v.setScrollbarsVisible (shouldBeVisible); });
}

void EditorContainer::setViewToolbarVisible (int view, VopaTypes::toolbar_visibility visibility)
{
    changeViews (views, view, [&] (VopaEditor& v) { v.setToolbarVisible (visibility); });
}

//==================================================================================================
// Buffers.

void EditorContainer::setViewBuffersOpacity (int view, float buffersOpacity)
{
    // Not a number counts as below 0.
    const float opacityInRange = buffersOpacity >= 0.0f ? std::min (buffersOpacity, 1.0f) : 0.0f;
    // The value is clamped once, before the loop, so all addressed views get the same one: 1.7
    // arrives as 1.0 and -0.2 as 0.0.
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setBuffersOpacity (opacityInRange); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewForemostVisibleBuffer (int view, int buffer)
{
    // The limit is worked out inside the loop because each view has its own number of buffers; one
    // request can therefore settle on different buffers in different views.
    const int i = changeViews (views, view, [&] (VopaEditor& v)
    {
        const int count = v.getRecordBufferCount();
        // The lowest value accepted is -1. With three buffers, 5 becomes 2 and -4 becomes -1. With
        // none, both limits are -1 and every request ends there; the inner max keeps the upper
        // limit from falling below the lower one, which jlimit does not allow.
        v.setForemostVisibleBuffer (juce::jlimit (-1, std::max (count - 1, -1), buffer));
        // Each view is refreshed by itself here, after its new buffer is set and before the
        // container's refresh below.
        v.setterRefresh (true);
    });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewVisibleBufferIndices (int view, bool all, juce::Array<int> indices)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setVisibleBufferIndices (all, indices); });
    // Which buffers are visible can change what the container has to cover, so it is updated
    // before the refresh, with the domain kept as it stands.
    updateContainer (false, true);
    containerRefresh (i, true, false);
}

void EditorContainer::setViewInactiveBufferIndices (int view, bool all, juce::Array<int> indices)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setInactiveBufferIndices (all, indices); });
    updateContainer (false, true);
    containerRefresh (i, true, false);
}

void EditorContainer::setViewAllBuffersVisible (int view, int visibleValue)
{
    // Any non-zero value counts as true here.
    changeViews (views, view, [&] (VopaEditor& v) { v.setAllBuffersVisible (visibleValue != 0); });
    // The refresh covers all views with -1, even when only one of them was changed.
    containerRefresh (-1, true, true);
}

//==================================================================================================
// Indexes, weights, parameters and links.

void EditorContainer::setViewVisibleIndexes (int view, bool all, juce::Array<int> indexes)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setVisibleIndexes (all, indexes); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewWeights (int view, juce::Array<double> weights)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setWeights (weights); });
    containerRefresh (i, true, false);
}

// Decides between keeping the present domain and letting the container fit it anew, and for this
// has to know how the domain stood before the columns changed. That is why domainFitsContent is
// asked first: after the change it would compare the domain with the new content.
void EditorContainer::setViewParameterColumnNames (int view, juce::StringArray names, juce::Array<int> columns)
{
    // Columns that place the elements along the domain show them whole along it, as other data is
    // shown, unless the patch or the user narrowed or moved the domain, which then stays.
    const bool fitted = domainFitsContent();
    bool placed = false;
    const int i = changeViews (views, view, [&] (VopaEditor& v)
    {
        placed = placed || v.columnsPlaceDomain();
        v.setParameterColumnNames (names, columns);
    });
    // The second argument is false, which lets the domain move, only when fitted and placed are
    // both true. If either is false, the domain stays.
    updateContainer (false, ! (fitted && placed));
    initHighlightOffscreen();
    containerRefresh (i, true, false);
}

// Sets one column, with a simpler rule for the domain than setViewParameterColumnNames: it is free
// to move only at zoom 1.0 with hMin at 0.0. At zoom 2.0, or with hMin at 3.0, it is kept.
void EditorContainer::setViewParameterColumn (int view, juce::String name, int column, juce::String secondName)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setParameterColumn (name, column, secondName); });
    // A zoomed or shifted domain stays where it is.
    updateContainer (false, zoom != 1.0 || hMin != 0.0);
    initHighlightOffscreen();
    containerRefresh (i, true, false);
}

// Follows the order shared by the parameter setters: give the views the value, update the
// container with its domain kept, set up the highlight offscreen, then refresh.
void EditorContainer::setViewParameterDefault (int view, juce::String name, double value)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setParameterDefault (name, value); });
    updateContainer (false, true);
    initHighlightOffscreen();
    containerRefresh (i, true, false);
}

void EditorContainer::setViewParameterDataRange (int view, int index, juce::String name, double min, double max)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setParameterDataRange (index, name, min, max); });
    updateContainer (false, true);
    initHighlightOffscreen();
    containerRefresh (i, true, false);
}

void EditorContainer::setViewParameterDisplayRange (int view, int index, juce::String name, double min, double max)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setParameterDisplayRange (index, name, min, max); });
    updateContainer (false, true);
    initHighlightOffscreen();
    containerRefresh (i, true, false);
}

void EditorContainer::setViewParameterAutoDisplayRange (int view, int index, juce::String name,
                                                        VopaTypes::param_autorange_mode mode)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setParameterAutoDisplayRange (index, name, mode); });
    updateContainer (false, true);
    containerRefresh (i, true, false);
}

void EditorContainer::setViewLinkedViewIndex (int view, int index)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setLinkedViewIndex (index); });
    containerRefresh (i, true, false);
}

void EditorContainer::setViewLinkedViewName (int view, juce::String name)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setLinkedViewName (name); });
    containerRefresh (i, true, false);
}

//==================================================================================================
// Selection and values.

void EditorContainer::setViewSelection (int view, juce::Array<int> indexes, bool asRanges)
{
    // Collects whether any addressed view has its selection drawn into its pictures and not over
    // them. One such view is enough to pass true to the refresh; if all draw over their pictures,
    // or there are no views, false is passed and the refresh has less to redo.
    bool intoPictures = false;
    const int i = changeViews (views, view, [&] (VopaEditor& v)
    {
        v.setSelection (indexes, asRanges);
        // Asked after setSelection, so the answer reflects the view with its new selection. The
        // order inside the || does no harm here, as the right side is only a query.
        intoPictures = intoPictures || ! v.drawsSelectionOverPictures();
    });
    containerRefresh (i, intoPictures, false);
}

// The same as the overload above, with the kind handed on to each view; the choice of refresh must
// stay alike in both.
void EditorContainer::setViewSelection (int view, juce::Array<int> indexes, bool asRanges, juce::String kind)
{
    bool intoPictures = false;
    const int i = changeViews (views, view, [&] (VopaEditor& v)
    {
        v.setSelection (indexes, asRanges, kind);
        intoPictures = intoPictures || ! v.drawsSelectionOverPictures();
    });
    containerRefresh (i, intoPictures, false);
}

void EditorContainer::setViewSelectionBounds (int view, double start, double end)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setSelectionBounds (start, end); });
    containerRefresh (i, true, false);
}

// The pointer and count go to the views unchanged, and nothing here copies or frees the atoms. For
// a negative index every view is handed the same array in turn, so it has to stay valid for the
// whole call.
void EditorContainer::setViewValues (int view, int count, EditorAtom* atoms)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setViewValues (count, atoms); });
    containerRefresh (i, true, true);
}

void EditorContainer::addViewValues (int view, int count, EditorAtom* atoms)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.addViewValues (count, atoms); });
    containerRefresh (i, true, true);
}

void EditorContainer::deleteViewValues (int view, int count, EditorAtom* atoms)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.deleteViewValues (count, atoms); });
    containerRefresh (i, true, true);
}

//==================================================================================================
// The domain: step, offset, forced start and alignment group.

void EditorContainer::setViewStep (int view, double newStep)
{
    // Step and offset share one path through placeViewsInDomain. The getter and setter passed here
    // must belong to the same property, since the getter decides whether the setter is needed.
    placeViewsInDomain (view, &VopaEditor::getStep, &VopaEditor::setStep, newStep);
}

void EditorContainer::setViewOffset (int view, double newOffset)
{
    placeViewsInDomain (view, &VopaEditor::getOffset, &VopaEditor::setOffset, newOffset);
}

// Sets the step or the offset through member pointers and then updates the container's domain,
// which the views share. It does not use changeViews, because for a single view it returns before
// any update if the value is already there.
void EditorContainer::placeViewsInDomain (int view, double (VopaEditor::* get)() const,
                                          void (VopaEditor::* set) (double), double value)
{
    // Taken before the views change, as the comparison is with the old range. If domainMin equals
    // hMin and domainMax equals rangeMax, the flag is false and the domain may follow the new
    // placement; a difference at either end keeps it.
    const bool keepDomain = domainMin != hMin || domainMax != rangeMax;
    if (view >= 0)
    {
        if (views.isEmpty())
            return;
        // The same clamp as in changeViews: with two views, index 5 addresses the second.
        auto& v = *views.getUnchecked (std::min (view, views.size() - 1));
        // An exact comparison, so a repeated value costs no update or refresh. The branch for all
        // views has no such shortcut and always goes on to both.
        if ((v.*get)() == value)
            return;
        (v.*set) (value);
    }
    else
    {
        for (auto* v : views)
            (v->*set) (value);
    }
    updateContainer (false, keepDomain);
    // All views are refreshed even after a change to one, because the container's domain may have
    // moved under the others.
    containerRefresh (-1, true, false);
}

void EditorContainer::setViewForcedOriginalHMin (int view, bool forced, double hMinValue)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setForcedDomainStart (forced, hMinValue); });
    containerRefresh (i, true, false);
}

// Works through the views first and goes on only if at least one reports a new group. Since a
// group can tie several views together, the refresh then covers all of them.
void EditorContainer::setViewDomainAlignGroup (int view, juce::String group)
{
    if (views.isEmpty())
        return;

    bool changed = false;
    // The setter is on the left of the || so that it runs for every addressed view, whatever the
    // earlier ones returned.
    changeViews (views, view, [&] (VopaEditor& v) { changed = v.setDomainAlignGroup (group) || changed; });
    if (! changed)
        return;
    updateContainer (true, false);
    containerRefresh (-1, true, true);
}

//==================================================================================================
// Value bounds. As for the domain, bounds that the views cannot map at single precision (given, or
// reached by a centre and an extent) change nothing: they would blank the view and its ruler.

void EditorContainer::getCurrentMaxViewBounds (double* min, double* max)
{
    // The start values are reversed so that the first view's bounds normally replace both. Views
    // at 0 to 1 and -5 to 0.5 give -5 and 1. With no views the start values come back as they are,
    // the minimum above the maximum, which a caller can meet and must allow for.
    double lower = 2147483647.0, upper = -2147483647.0;
    for (auto* view : views)
    {
        double viewLower = 0.0, viewUpper = 0.0;
        view->getViewBounds (&viewLower, &viewUpper);
        if (viewLower < lower)
            lower = viewLower;
        if (viewUpper > upper)
            upper = viewUpper;
    }
    *min = lower;
    *max = upper;
}

// The common end of the value-bounds setters. Alignment runs first because it can change the
// bounds again; the highlight and the refresh then work from the final ones.
void EditorContainer::finishViewBounds (int index, bool highlight)
{
    const bool aligned = alignViewBoundsSetting == 1;
    if (aligned)
        alignViewBounds();
    if (highlight)
        initHighlightOffscreen();
    // Alignment can alter views other than the addressed one, so the refresh then takes -1 and not
    // the given index.
    containerRefresh (aligned ? -1 : index, true, true);
}

// Only the setting 1 aligns, at once and after each later call of finishViewBounds. Any other
// value is stored but leaves the bounds as they are; earlier bounds are not restored.
void EditorContainer::setAlignViewBounds (int setting)
{
    alignViewBoundsSetting = setting;
    if (setting == 1)
        alignViewBounds();
    containerRefresh (-1, true, true);
}

void EditorContainer::setViewMin (int view, double min)
{
    // Tested before any view is touched: 1e300 is finite as a double but not as a float, so it is
    // refused, as are infinities and not-a-number. A refused value causes no refresh either.
    if (! VopaUtilities::isFiniteAsFloat (min))
        return;
    finishViewBounds (changeViews (views, view, [&] (VopaEditor& v) { v.setViewMin (min); }), true);
}

void EditorContainer::setViewMax (int view, double max)
{
    if (! VopaUtilities::isFiniteAsFloat (max))
        return;
    finishViewBounds (changeViews (views, view, [&] (VopaEditor& v) { v.setViewMax (max); }), true);
}

void EditorContainer::setViewBounds (int view, double a, double b)
{
    // Both ends have to pass; one that fails leaves the other unused as well.
    if (! VopaUtilities::isFiniteAsFloat (a) || ! VopaUtilities::isFiniteAsFloat (b))
        return;
    // A view never gets an empty or reversed range from here.
    double lower = std::min (a, b), upper = std::max (a, b);
    // Equal ends are widened upwards: 5 and 5 give 5 to 6. Ends in the wrong order have already
    // been sorted above, so 10 and 2 give 2 to 10.
    if (lower == upper)
        upper = lower + 1.0;
    finishViewBounds (changeViews (views, view, [&] (VopaEditor& v) { v.setViewBounds (lower, upper); }), true);
}

void EditorContainer::setViewBoundsToContent (int view)
{
    const int i = changeViews (views, view, [] (VopaEditor& v) { v.setViewBoundsToContent(); });
    initHighlightOffscreen();
    finishViewBounds (i, true);
}

// Fits the bounds and renews the highlight, but does not align the views or refresh the container,
// unlike setViewBoundsToContent. A caller that needs these has to see to them.
void EditorContainer::viewBoundsToContent (int view)
{
    changeViews (views, view, [] (VopaEditor& v) { v.setViewBoundsToContent(); });
    initHighlightOffscreen();
}

void EditorContainer::setViewBoundsDefault (int view)
{
    finishViewBounds (changeViews (views, view, [] (VopaEditor& v) { v.setViewBoundsDefault(); }), false);
}

// Turns a centre and an extent into bounds: centre 5 with extent 4 gives 3 to 7. The value -1.0 in
// either place means "keep what the view has now", so a centre or extent of exactly -1 cannot be
// asked for.
void EditorContainer::setViewCenter (int view, double centre, double extent)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v)
    {
        // The present centre and extent are read through the view's own mapping, over its value
        // axis: the container's height would miss the view's centre wherever the chrome takes room.
        double viewCentre = centre, viewExtent = extent;
        // A length of zero, as in a view without room yet, gives no axis to read from. The stored
        // minimum and maximum then stand in, and the centre is their midpoint.
        const int length = v.valueExtent();
        double lowest = v.getViewMin(), highest = v.getViewMax();
        if (length > 0)
        {
            // The two ends of the axis are read by position, and which one is lowest depends on
            // the orientation: position 0 in a vertical view, the far end otherwise. This keeps
            // highest minus lowest the right way round for the extent.
            const double first = v.valueAt (0.0), last = v.valueAt ((double) length);
            lowest = v.isVerticalOrientation() ? first : last;
            highest = v.isVerticalOrientation() ? last : first;
        }
        // The results go into variables local to the loop body, not into the captured arguments;
        // otherwise the first view's own centre would be imposed on the next ones. The midpoint
        // uses integer division, so a length of 101 is read at 50.
        if (centre == -1.0)
            viewCentre = length > 0 ? v.valueAt ((double) (length / 2)) : (lowest + highest) / 2.0;
        if (extent == -1.0)
            viewExtent = highest - lowest;
        // With the centre kept at 5 and an extent of 4, half the extent on each side gives 3 and
        // 7. The check is made per view, so one that would leave the float range keeps its bounds
        // while the others change.
        const double lower = viewCentre - viewExtent / 2.0, upper = viewCentre + viewExtent / 2.0;
        if (VopaUtilities::isFiniteAsFloat (lower) && VopaUtilities::isFiniteAsFloat (upper))
            v.setViewBounds (lower, upper);
    });
    finishViewBounds (i, false);
}

void EditorContainer::setViewAutoBounds (int view, VopaTypes::autobounds_mode mode)
{
    changeViews (views, view, [&] (VopaEditor& v) { v.setViewAutoBounds (mode); });
    // Every view is refreshed whichever one was addressed. finishViewBounds is not used, so no
    // alignment happens in this method.
    containerRefresh (-1, true, true);
}

void EditorContainer::setViewAutoBounds (int view, VopaTypes::autobounds_mode mode,
                                         VopaEditorAutoBoundsListener* boundsListener)
{
    changeViews (views, view, [&] (VopaEditor& v)
    {
        // A null listener just sets the mode. Otherwise it is added to each addressed view, so
        // with a negative index the one listener hears from all of them.
        v.setViewAutoBounds (mode);
        if (boundsListener != nullptr)
            v.addAutoBoundsListener (boundsListener);
    });
    containerRefresh (-1, true, true);
}

//==================================================================================================
// Visibility.

bool EditorContainer::isCurrentTabView (VopaEditor& view)
{
    // The tests are ordered so that each guards the next: the tabs must exist and number at least
    // one before the current tab's content is fetched. The match is by address, and in the
    // juxtaposed layout no view counts as a current tab.
    return ! isLayoutJuxtaposed() && tabbedContainer != nullptr && tabbedContainer->getNumTabs() > 0
           && tabbedContainer->getTabContentComponent (tabbedContainer->getCurrentTabIndex()) == &view;
}

// Works in two passes and then lays out again. The first pass changes the views' own shown state,
// the second decides whether each stays a visible component, and the rest rebuilds tabs, split
// bars and sizes to match.
void EditorContainer::setViewVisible (int view, int visibleValue)
{
    const bool shown = visibleValue != 0;
    const bool all = view < 0;
    // The view in the current tab cannot be hidden: both passes leave it as it is, since hiding it
    // would empty the tab in front. Showing a view is never held back.
    auto keptShown = [&] (VopaEditor& v) { return ! shown && isCurrentTabView (v); };
    const int index = changeViews (views, view, [&] (VopaEditor& v)
    {
        // Views already in the wanted state are left out, which spares them a needless resize.
        if (v.isViewVisible() != shown && ! keptShown (v))
        {
            v.setShown (shown);
            v.setPlaceholder (shown);
            v.resized();
        }
    });

    // A hidden view stays a visible component where it shows a placeholder, or where its tab or its
    // row keeps it in place.
    changeViews (views, view, [&] (VopaEditor& v)
    {
        if (keptShown (v))
            return;
        bool component = shown || usePlaceholders;
        if (! component)
        {
            // Reached only when hiding without placeholders. For all views, the components go just
            // in the fully juxtaposed layout. For one view they also go in a mixed layout if the
            // view belongs to the row, while a view held by a tab stays a component.
            if (all)
                component = ! isLayoutJuxtaposed();
            else
                component = ! (isLayoutJuxtaposed()
                               || ((isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed()) && isJuxtaposedGroup (&v)));
        }
        v.setVisible (component);
    });

    // The sizes were shared among the views shown before, so they are dropped and worked out
    // afresh for the new set.
    splitSizes.clear();

    if (isLayoutSuperposed())
    {
        // With every view in a tab there is no row to divide, so this branch rebuilds the tabs,
        // refreshes and leaves before the split bars.
        refreshTabbedContainer();
        containerRefresh (index, true, true);
        return;
    }

    if (! isLayoutJuxtaposed() && tabbedContainer != nullptr)
        refreshTabbedContainer();
    // The bars are set up before the sizes, and both before updateContainer, in the same order as
    // in setViewMixedLayoutGroup.
    initSplitBars();
    initJuxtaposedEditorsSizes (splitSizes);
    updateContainer (true, false);
    // Hiding or showing one view gives its neighbours a different share of the room, so all are
    // refreshed and not just the addressed one.
    containerRefresh (-1, true, true);
}

// The flag is stored in the views in every layout, but it has an immediate effect only where tabs
// exist. In the juxtaposed layout the method stops after storing it, with no refresh.
void EditorContainer::setViewHideWhenNotForemost (int view, int hide)
{
    const int i = changeViews (views, view, [&] (VopaEditor& v) { v.setHideWhenNotForemost (hide != 0); });
    if (isLayoutJuxtaposed())
        return;
    refreshTabbedContainer();
    containerRefresh (i, true, true);
}
