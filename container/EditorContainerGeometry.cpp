// Where every child goes: the chrome strips along the edges, then the views of the current layout in
// what is left. Everything is computed in the horizontal frame; the vertical orientation is that frame
// turned a quarter turn clockwise, so that the first juxtaposed view lies at the right.
#include "container/EditorContainer.h"

#include "framework/PixelConversion.h"

#include <vector>

// Turns a rectangle of the horizontal frame into container pixels. When vertical, the frame's y is
// measured leftwards from the right edge and the two sizes swap. With outerWidth 300, the frame
// rectangle { 10, 0, 400, 50 } becomes { 250, 10, 50, 400 }, which touches the right edge.
juce::Rectangle<int> EditorContainer::toContainer (juce::Rectangle<int> frame, int outerWidth) const
{
    if (orientation != VopaTypes::orientation_vertical)
        return frame;
    return { outerWidth - frame.getY() - frame.getHeight(), frame.getX(), frame.getHeight(), frame.getWidth() };
}

// The exact inverse of toContainer for the same outerWidth: { 250, 10, 50, 400 } in a width of 300
// gives back { 10, 0, 400, 50 }. The two must change together, since placeSplitBars reads a view's
// bounds back through this one and places the bar through the other.
juce::Rectangle<int> EditorContainer::toFrame (juce::Rectangle<int> bounds, int outerWidth) const
{
    if (orientation != VopaTypes::orientation_vertical)
        return bounds;
    return { bounds.getY(), outerWidth - bounds.getX() - bounds.getWidth(), bounds.getHeight(), bounds.getWidth() };
}

// The container's extent in the direction in which juxtaposed views follow one another, which is
// its real width when vertical.
float EditorContainer::getStackLength() const
{
    return (float) (orientation == VopaTypes::orientation_vertical ? getWidth() : getHeight());
}

// A view's share of the whole frame height, as a fraction. A slot without an entry gives 0, so a
// view beyond the stored sizes is laid out with no height instead of reading past the array.
float EditorContainer::getSplitSize (int slot) const
{
    return slot >= 0 && slot < splitSizes.size() ? splitSizes.getUnchecked (slot) : 0.0f;
}

// Hidden bars and negative sizes both count as 0, so the layouts can add the gap without asking
// whether bars are shown.
int EditorContainer::getSplitBarThickness() const
{
    return splitVisible ? std::max (0, splitSize) : 0;
}

// The order matters: the strips are sized first, the view area is what they leave, the split sizes
// are settled before the views are placed, and the placeholders follow because they read the
// views' new bounds. Strips that are shown but do not exist yet are created on the way.
void EditorContainer::resized()
{
    const bool vertical = isVertical();
    // The real width in both orientations, as the quarter turn is measured from the container's
    // right edge.
    const int outer = getWidth();
    // W and H are the frame's sizes, swapped when vertical: a container of 300 by 400 then has W
    // 400 and H 300. From here on the code can reason as if it were horizontal.
    const int W = vertical ? getHeight() : getWidth();
    const int H = vertical ? getWidth() : getHeight();
    auto place = [this, outer] (juce::Component& c, juce::Rectangle<int> frame) { c.setBounds (toContainer (frame, outer)); };

    // The sizes are stored as given; no strip is thicker than the container, so the sums below stay
    // within an int.
    const int limit = std::max (0, std::max (W, H));
    // With W 400 and H 300 the limit is 400, so a stored size of 1000 counts as 400, one of -5 as
    // 0, and a hidden strip as 0 whatever its size.
    auto thickness = [limit] (bool shown, int size) { return shown ? juce::jlimit (0, limit, size) : 0; };
    const int I = thickness (indexChooserVisible, indexChooserSize);
    // Gives the chooser's thickness for the side it is on and 0 for the others, so the sums below
    // can subtract every side without branching. toolbarOn works the same way.
    auto chooserOn = [this, I] (VopaTypes::position_type side) { return indexChooserPosition == side ? I : 0; };
    const bool toolbarShown = isToolbarShown();
    const int T = thickness (toolbarShown, getToolbarThickness());
    auto toolbarOn = [this, T] (VopaTypes::position_type side) { return toolbarPosition == side ? T : 0; };
    const int R = thickness (rangeRulerVisible, rangeRulerSize);
    const int S = thickness (domainScrollbarVisible, domainScrollbarSize);
    const int D = thickness (domainRulerVisible, domainRulerSize);

    // A view resized by a new layout within a box of the same size draws anew at once: its old
    // picture stretched would show the data where a press no longer finds it. Through a box's resize
    // the old pictures stand in until the size settles.
    const bool sameBox = getLocalBounds() == laidOutBounds;
    // Stored only after the comparison above, which needs the bounds of the previous layout.
    laidOutBounds = getLocalBounds();
    // The sizes before this layout, by index in views, to be compared once the views have been
    // placed.
    std::vector<juce::Rectangle<int>> viewSizes;
    for (auto* view : views)
        viewSizes.push_back (view->getLocalBounds());

    const int chooserTop = chooserOn (VopaTypes::position_top), chooserBottom = chooserOn (VopaTypes::position_bottom);
    const int chooserLeft = chooserOn (VopaTypes::position_left), chooserRight = chooserOn (VopaTypes::position_right);
    const int toolbarTop = toolbarOn (VopaTypes::position_top), toolbarBottom = toolbarOn (VopaTypes::position_bottom);
    const int toolbarLeft = toolbarOn (VopaTypes::position_left), toolbarRight = toolbarOn (VopaTypes::position_right);

    if (indexChooserVisible)
    {
        if (indexChooser == nullptr)
            InitIndexChooser();
        // A chooser that sits in another parent, or in none, is brought back here, because its
        // bounds are given in this container's coordinates.
        if (indexChooser->getParentComponent() != this)
            addAndMakeVisible (*indexChooser);
        switch (indexChooserPosition)
        {
            case VopaTypes::position_top:    place (*indexChooser, { 0, 0, W, I }); break;
            case VopaTypes::position_left:   place (*indexChooser, { 0, 0, I, H }); break;
            case VopaTypes::position_right:  place (*indexChooser, { W - I, 0, I, H }); break;
            case VopaTypes::position_bottom:
            default:                         place (*indexChooser, { 0, H - I, W, I }); break;
        }
    }

    // What the chooser leaves. A chooser of 20 at the top of a frame of 400 by 300 leaves { 0, 20,
    // 400, 280 }.
    const juce::Rectangle<int> insideChooser (chooserLeft, chooserTop, W - chooserLeft - chooserRight,
                                              H - chooserTop - chooserBottom);
    // The summary wins when both are shown. Neither is created here, so one that does not exist
    // yet is passed over.
    if (buffersSummaryVisible && buffersSummary != nullptr)
        place (*buffersSummary, insideChooser);
    else if (buffersInfoVisible && buffersInfo != nullptr)
        place (*buffersInfo, vertical ? insideChooser : insideChooser.withTrimmedBottom (1));

    if (toolbarShown)
    {
        if (toolbar == nullptr)
            InitToolbar();
        if (toolbar->getParentComponent() != this)
            addAndMakeVisible (*toolbar);
        switch (toolbarPosition)
        {
            case VopaTypes::position_top:
                // A toolbar at the top or bottom starts to the right of the range ruler, which
                // runs the full height between the choosers. At the left it is the other way
                // round: the toolbar takes the edge and the ruler moves in by toolbarLeft.
                place (*toolbar, { R + chooserLeft, chooserTop, W - R - chooserLeft - chooserRight, T });
                break;
            case VopaTypes::position_left:
                place (*toolbar, { chooserLeft, chooserTop, T, H - chooserTop - chooserBottom });
                break;
            case VopaTypes::position_right:
                place (*toolbar, { W - T - chooserRight, chooserTop, T, H - chooserTop - chooserBottom });
                break;
            case VopaTypes::position_bottom:
            default:
                place (*toolbar, { R + chooserLeft, H - T - chooserBottom, W - R - chooserLeft - chooserRight, T });
                break;
        }
    }

    if (rangeRulerVisible)
    {
        if (rangeRuler == nullptr)
            initRangeRuler();
        place (*rangeRuler, { toolbarLeft + chooserLeft, chooserTop, R, H - chooserTop - chooserBottom });
    }

    // The view area.
    const int x0 = R + toolbarLeft + chooserLeft;
    // The range ruler lies at the left only, so nothing is taken off for it here.
    const int x1 = W - toolbarRight - chooserRight;
    const int y0 = (domainRulerOnTop ? D : 0) + toolbarTop + chooserTop;
    // With H 300, a scrollbar of 15, a domain ruler of 20 on top and no other strips, y0 is 20 and
    // y1 is 285, which leaves 265 for the views.
    const int y1 = H - S - (domainRulerOnTop ? 0 : D) - toolbarBottom - chooserBottom;

    if (domainScrollbarVisible)
    {
        if (domainScrollbar == nullptr)
            createDomainScrollbar();
        // Counted from the bottom edge, the order is chooser, toolbar, scrollbar and then the
        // domain ruler, unless that one is on top. y1 and the ruler's y below rest on the same
        // order.
        place (*domainScrollbar, { x0, H - S - toolbarBottom - chooserBottom, x1 - x0, S });
    }

    if (domainRulerVisible)
    {
        if (domainRuler == nullptr)
            initEditorDomainRuler();
        const int y = domainRulerOnTop ? toolbarTop + chooserTop : H - S - D - toolbarBottom - chooserBottom;
        place (*domainRuler, { x0, y, x1 - x0, D });
    }

    // The range ruler is not in this list: it takes only from the frame's width, while split sizes
    // are shares of its height. The argument is a copy, so changing splitSizes or splitRatios
    // during the call cannot disturb it.
    if (! isLayoutSuperposed()
        && (splitSizes.isEmpty() || domainRulerVisible || toolbarShown || domainScrollbarVisible || indexChooserVisible))
        initJuxtaposedEditorsSizes (juce::Array<float> (splitRatios.isEmpty() ? splitSizes : splitRatios));

    const juce::Rectangle<int> area (x0, y0, x1 - x0, y1 - y0);
    switch (layout)
    {
        // The layouts get H as well as the area because split sizes are fractions of the whole
        // frame height: 0.25 of a frame of 300 is 75, however much the strips take.
        case VopaTypes::layout_juxtaposed:       layOutJuxtaposed (area, H); break;
        case VopaTypes::layout_mixed_juxtaposed: layOutMixedJuxtaposed (area, H); break;
        case VopaTypes::layout_mixed_superposed:
            if (tabbedContainer != nullptr)
            {
                place (*tabbedContainer, area);
                // Called outright because setBounds calls resized only when the size changes, and
                // the tabs may need laying out in an unchanged box. It must also precede
                // layOutMixedSuperposed, which reads the size of the group inside.
                tabbedContainer->resized();
            }
            layOutMixedSuperposed (H);
            break;
        case VopaTypes::layout_superposed:
        default:
            if (tabbedContainer != nullptr)
            {
                place (*tabbedContainer, area);
                tabbedContainer->resized();
            }
            break;
    }

    resizePlaceholders();

    // The second bound keeps k within the sizes recorded above, even if the list of views has
    // grown since.
    if (sameBox)
        for (int k = 0; k < views.size() && k < (int) viewSizes.size(); ++k)
            if (views.getUnchecked (k)->getLocalBounds() != viewSizes[(size_t) k])
                views.getUnchecked (k)->markLayoutChanged();

    initCursorOffscreen();
    initHighlightOffscreen();
    containerRefresh (-1, false, false);
}

// Stacks the views down the frame. y gathers the unrounded heights and is converted only when a
// view is placed, so rounding does not add up: without bars, heights of 33.5 start at 0, 33.5 and
// 67 before conversion.
void EditorContainer::layOutJuxtaposed (juce::Rectangle<int> area, int frameHeight)
{
    const bool vertical = isVertical();
    const int outer = getWidth();
    const float B = (float) getSplitBarThickness();
    float y = (float) area.getY();

    for (int k = 0; k < views.size(); ++k)
    {
        auto* view = views.getUnchecked (k);
        const float h = getSplitSize (k) * (float) frameHeight;
        const int oldHeight = view->getHeight();
        view->setBounds (toContainer ({ area.getX(), PixelConversion::toPixel (y), area.getWidth(), PixelConversion::toPixel (h) }, outer));

        // The views learn of a new height at once; nothing tells them of a new width.
        if (! vertical && (float) oldHeight != h)
        {
            // Only in the horizontal orientation is the component's height the view's extent along
            // the stack; when vertical it is the frame's width, so the comparison would mean
            // nothing.
            view->markLayoutChanged();
            view->sizeChanged();
        }

        // A view without room takes no bar gap either.
        if (h > 0.0f)
            y += h + B;
    }

    // Comes after the loop because each bar is placed from the bounds its view has just been
    // given.
    placeSplitBars (area.getX(), area.getWidth(), false);
}

// The tabbed container, standing for all superposed views, comes first and the juxtaposed ones
// follow in the order of views. With five views of which two are superposed there are four slots:
// 0 for the tabs and 1 to 3 for the others.
void EditorContainer::layOutMixedJuxtaposed (juce::Rectangle<int> area, int frameHeight)
{
    const int outer = getWidth();
    const int B = getSplitBarThickness();
    const int juxtaposedCount = views.size() - getNumSuperposedEditors();
    const int superposedSlot = getNumSuperposedEditors() > 0 ? 1 : 0;

    int y = area.getY();
    int slot = 0;
    // The tabbed container takes the first slot only while it holds views; one that the last of them
    // left has no slot in the split sizes either.
    if (tabbedContainer != nullptr && superposedSlot == 1)
    {
        // With no juxtaposed view beside them the tabs fill the area, and the split sizes are not
        // consulted.
        const int height = juxtaposedCount >= 1 ? PixelConversion::toPixel (getSplitSize (0) * (float) frameHeight)
                                                : area.getHeight();
        tabbedContainer->setBounds (toContainer ({ area.getX(), area.getY(), area.getWidth(), height }, outer));
        tabbedContainer->resized();
        y = area.getY() + height + B;
        slot = juxtaposedCount >= 1 ? 1 : 0;
    }

    if (juxtaposedCount >= 1)
    {
        const int slots = juxtaposedCount + superposedSlot;
        for (auto* view : views)
        {
            if (! isJuxtaposedGroup (view))
                continue;
            // Ends the loop should more views count as juxtaposed than there are slots, so that
            // none is given a size that belongs to no slot.
            if (slot >= slots)
                break;
            const int h = PixelConversion::toPixel (getSplitSize (slot) * (float) frameHeight);
            view->setBounds (toContainer ({ area.getX(), y, area.getWidth(), h }, outer));
            // Unlike layOutJuxtaposed, this adds up whole pixels, so each view starts exactly one
            // bar below the end of the one before.
            y += B + h;
            ++slot;
        }
    }

    placeSplitBars (area.getX(), area.getWidth(), false);
}

// Here the juxtaposed views share one group inside the tabs, so slots start at 0 with the first of
// them and the superposed views take none.
void EditorContainer::layOutMixedSuperposed (int frameHeight)
{
    const int juxtaposedCount = views.size() - getNumSuperposedEditors();
    if (juxtaposedCount < 1 || juxtaposedGroup == nullptr)
        return;

    // In the group's own coordinates, its size set by the tabbed container.
    const int outer = juxtaposedGroup->getWidth();
    // The group's extent across the stack, which is its real height when vertical.
    const int groupWidth = isVertical() ? juxtaposedGroup->getHeight() : juxtaposedGroup->getWidth();
    const int B = getSplitBarThickness();
    int y = 0, slot = 0;
    for (auto* view : views)
    {
        if (! isJuxtaposedGroup (view))
            continue;
        if (slot >= juxtaposedCount)
            break;
        const int h = PixelConversion::toPixel (getSplitSize (slot) * (float) frameHeight);
        view->setBounds (toContainer ({ 0, y, groupWidth, h }, outer));
        y += B + h;
        ++slot;
    }

    // True because these bars are placed in the group's coordinates, as the views above are.
    placeSplitBars (0, groupWidth, true);
}

// Puts each bar directly after the view it follows. The views must have their bounds already, and
// inGroup may be true only while juxtaposedGroup exists.
void EditorContainer::placeSplitBars (int x, int width, bool inGroup)
{
    if (! splitVisible)
        return;

    const int outer = inGroup ? juxtaposedGroup->getWidth() : getWidth();
    const int B = getSplitBarThickness();
    // The view's bounds are turned back into the frame to find its end. When vertical with outer
    // 300, a view at { 250, 10, 50, 400 } ends at 50 in the frame, so a bar of 4 with x 10 and
    // width 400 lands at { 246, 10, 4, 400 }, just left of it. A bar with no component before it
    // stays where it is.
    for (auto* bar : splitBars)
        if (auto* first = bar->getComponentBefore())
            bar->setBounds (toContainer ({ x, toFrame (first->getBounds(), outer).getBottom(), width, B }, outer));
}

void EditorContainer::resizePlaceholders()
{
    const bool vertical = isVertical();
    // The bounds are in the view's own coordinates, so a placeholder that currently sits in
    // another parent is left alone. It spans the view's width when horizontal and its height when
    // vertical.
    for (auto* view : views)
        if (auto* bar = view->getPlaceholder(); bar != nullptr && bar->getParentComponent() == view)
            bar->setBounds (0, 0, vertical ? placeholderLength : view->getWidth(),
                            vertical ? view->getHeight() : placeholderLength);
}
