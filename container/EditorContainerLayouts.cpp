// The four layouts: which component holds each view, the tabs and what selecting, soloing or removing
// one does, and the appearance the views share (opacity, background, split-bar colour, orientation).
#include "container/EditorContainer.h"

namespace
{
// Label of the tab whose content is the juxtaposed group. The code below finds that tab by its
// content component, so this text is for display and nothing is looked up by it.
const char* const juxtaposedTabName = "[juxtaposed]";
} // namespace

//==================================================================================================
// Tabs.

void EditorContainer::ensureTabbedContainer()
{
    // An existing container is kept with its tabs and selection. Code that rebuilds a layout calls
    // initTabbedContainer directly instead.
    if (tabbedContainer == nullptr)
        initTabbedContainer();
}

void EditorContainer::hideAndDeleteTabbedContainer()
{
    if (tabbedContainer == nullptr)
        return;
    // The container is hidden and detached while it still exists, then destroyed. From here on
    // tabbedContainer is null, which the other methods take to mean that there are no tabs.
    tabbedContainer->setVisible (false);
    removeChildComponent (tabbedContainer.get());
    tabbedContainer.reset();
}

void EditorContainer::addCreatedTab (VopaEditor* view, int position)
{
    // A newly created view is labelled with its type name and takes the container's background.
    // addRebuiltTab differs in both, because by then the view can have a name and a drawn colour
    // of its own.
    tabbedContainer->addTab (view->getTypeName(), backgroundColour, view, false, position);
}

void EditorContainer::addRebuiltTab (VopaEditor* view)
{
    // The colour comes from the innermost editor, but the name comes from the view itself. An
    // empty name falls back to the type name, so the tab still gets a label.
    auto* innermost = view->getInnermostEditor();
    const auto colour = innermost->getDrawnBackgroundColour();
    const auto name = view->getViewName();
    tabbedContainer->addTab (name.isNotEmpty() ? name : view->getTypeName(), colour, view, false, -1);
}

void EditorContainer::ensureJuxtaposedTab()
{
    // The group is created even while there are no tabs; the test below then returns before a tab
    // is added.
    if (juxtaposedGroup == nullptr)
        juxtaposedGroup = std::make_unique<juce::Component>();

    // A group that already has a tab is left alone, so repeated calls do not add a second one.
    if (tabbedContainer == nullptr
        || tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get()) >= 0)
        return;

    tabbedContainer->addTab (juxtaposedTabName, backgroundColour, juxtaposedGroup.get(), false, -1);
    if (tabbedContainer->getNumTabs() > 0)
        tabbedContainer->setCurrentTabIndex (0);
    refreshTabbedContainer();
}

bool EditorContainer::groupHoldsViews() const
{
    // Its split bars are children too, and do not count.
    if (juxtaposedGroup != nullptr)
        for (auto* child : juxtaposedGroup->getChildren())
            if (dynamic_cast<VopaEditor*> (child) != nullptr)
                return true;
    // Also the answer when there is no group, or when it holds nothing but split bars.
    return false;
}

void EditorContainer::removeJuxtaposedTabIfEmpty()
{
    if (tabbedContainer == nullptr || juxtaposedGroup == nullptr || groupHoldsViews())
        return;
    // Only the tab is taken away. The group component stays in juxtaposedGroup, so
    // ensureJuxtaposedTab can give it a tab again later.
    const int tab = tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get());
    if (tab >= 0)
    {
        tabbedContainer->removeTab (tab);
        refreshTabbedContainer();
    }
}

// Brings the visibility, stacking and foremost marks of the tab contents into line with the
// current tab. Call it after adding, removing or selecting tabs; with no container or no tabs it
// does nothing.
void EditorContainer::refreshTabbedContainer()
{
    if (tabbedContainer == nullptr || tabbedContainer->getNumTabs() == 0)
        return;

    const int current = tabbedContainer->getCurrentTabIndex();
    for (int i = 0; i < tabbedContainer->getNumTabs(); ++i)
    {
        auto* content = tabbedContainer->getTabContentComponent (i);
        if (content == nullptr)
            continue;
        // Contents of tabs that are not current have to be children too, since they may show
        // behind the front one. JUCE leaves a component that is already a child where it is, and
        // visibility is decided separately below.
        tabbedContainer->addChildComponent (content);
        auto* view = dynamic_cast<VopaEditor*> (content);
        // Several contents can show at once. With three visible views, tab 1 current and only view
        // 2 set to hide when not foremost, views 0 and 1 show and view 2 does not. The juxtaposed
        // group is shown whichever tab is current.
        const bool show = content == juxtaposedGroup.get()
                          || (view != nullptr && view->isViewVisible()
                              && (! view->getHideWhenNotForemost() || i == current));
        content->setVisible (show);
        // The others lose the mark here, before the front view receives it below, so two tabbed
        // views do not hold it together.
        if (i != current && view != nullptr)
            view->setForemost (false);
    }

    // This can be null when no tab is current. It can also be the juxtaposed group, which is
    // raised like a view but fails the cast below and so gets no foremost mark.
    auto* front = tabbedContainer->getTabContentComponent (current);
    if (front != nullptr)
        front->toFront (false);

    if (auto* view = dynamic_cast<VopaEditor*> (front))
    {
        view->setForemost (true);
        if (! view->isViewVisible())
        {
            // Selecting a hidden view's tab shows it.
            view->setVisible (true);
            view->setShown (true);
            // The placeholder is a child of the view and must go before resized() lays the view
            // out again.
            view->removeChildComponent (view->getPlaceholder());
            view->resized();
        }
    }

    tabbedContainer->refresh();
}

// Turns the selected tab into a view index, makes that view foremost and tells the listener. In
// the superposed layout tab and view indexes agree. In the mixed layouts they need not: with views
// A (superposed), B (juxtaposed) and C (superposed) the tabs are A, C and the group, so tab 1
// means view 2 and the group's tab means view 1.
void EditorContainer::currentTabChanged (int tab)
{
    // While this flag is set a tab change has no effect here: nothing is refreshed, foremost stays
    // and no report goes out.
    if (tabReplaceGuard)
        return;

    if (views.isEmpty())
    {
        // With no views left the index goes back to 0 rather than keep naming a view that is gone.
        foremost = 0;
        containerRefresh (-1, false, false);
        return;
    }

    refreshTabbedContainer();

    auto* content = tabbedContainer != nullptr ? tabbedContainer->getTabContentComponent (tab) : nullptr;
    int chosen = tab;
    if (isLayoutMixedJuxtaposed())
    {
        chosen = getIndexOfView (content);
    }
    else if (isLayoutMixedSuperposed())
    {
        // A tab without content names no view; -1 fails the range test below.
        if (content == nullptr)
            chosen = -1;
        else if (content == juxtaposedGroup.get())
        {
            // The group's first view; split bars are its children too.
            chosen = 0;
            for (auto* child : juxtaposedGroup->getChildren())
                if (const int index = getIndexOfView (child); index >= 0)
                {
                    chosen = index;
                    break;
                }
        }
        else
            chosen = getIndexOfView (content);
    }

    // No tab is current once the last one went (-1), and a tab whose content is no view names none:
    // the foremost view then stays, and nothing is reported.
    if (chosen >= 0 && chosen < views.size())
    {
        // Stored before the reports, so a listener that asks for the foremost view while being
        // told already gets the new one.
        foremost = chosen;
        reportForemost();
        if (listener != nullptr)
            listener->viewIndexChanged (foremost);
    }
    else if (foremost >= views.size())
    {
        // The stored index has run past the end of a shortened list. It is pulled back to the
        // first view without a report.
        foremost = 0;
    }

    containerRefresh (-1, false, false);
}

void EditorContainer::setSoloView (int view)
{
    // An index that names no view would hide them all.
    if (view < 0 || view >= views.size())
        return;

    // Only views whose state has to change are touched: the chosen one if it was hidden, and the
    // others if they were showing.
    for (int i = 0; i < views.size(); ++i)
    {
        auto* v = views.getUnchecked (i);
        if (i == view && ! v->isViewVisible())
        {
            v->setShown (true);
            v->removeChildComponent (v->getPlaceholder());
            v->resized();
        }
        else if (i != view && v->isViewVisible())
        {
            v->setShown (false);
            v->setPlaceholder (false);
            v->resized();
        }
    }

    // The stored sizes belong to the previous set of visible views. Clearing them makes the
    // juxtaposed sizing below start from an empty list.
    splitSizes.clear();
    setForemost (view);

    if (isLayoutJuxtaposed())
    {
        initJuxtaposedEditorsSizes (splitSizes);
        updateContainer (true, false);
    }
    else
    {
        // Where the layout has no tabs this returns at once, and the refresh below does the rest.
        refreshTabbedContainer();
    }

    containerRefresh (-1, true, true);
}

void EditorContainer::removeTab (int tab)
{
    // The container does not remove the view itself. It passes the request to the listener, and
    // without one nothing happens. appendNewTab hands its request on in the same way.
    if (listener != nullptr)
        listener->removeView (tab);
}

void EditorContainer::appendNewTab()
{
    if (listener != nullptr)
        listener->appendNewView();
}

void EditorContainer::setOpacity (int tab, float newOpacity)
{
    // Index 0 is left out, so the first view keeps its opacity; with three views only 1 and 2 are
    // accepted. The overload without an index sets the first view as well.
    if (tab >= 1 && tab < views.size())
        views.getUnchecked (tab)->setOpacity (newOpacity);
}

//==================================================================================================
// Creating views in the current layout.

void EditorContainer::createMultiEditor (juce::Array<VopaEditor*> newViews)
{
    // Components are added below, which JUCE allows only with the message manager locked. The
    // array is passed by value, so dropping null entries does not alter the caller's copy, and the
    // helpers can use each view without testing it.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    newViews.removeAllInstancesOf (nullptr);
    foremost = 0;

    // The helpers append to views in their own order. A layout value that is not listed is treated
    // as superposed.
    switch (layout)
    {
        case VopaTypes::layout_juxtaposed:       createJuxtaposedMultiEditor (newViews); break;
        case VopaTypes::layout_mixed_juxtaposed: createMixedJuxtaposedMultiEditor (newViews); break;
        case VopaTypes::layout_mixed_superposed: createMixedSuperposedMultiEditor (newViews); break;
        case VopaTypes::layout_superposed:
        default:                                 createSuperposedMultiEditor (newViews); break;
    }

    // A view whose group word places it nowhere is still listed, as the layout rebuilds keep it, so
    // that the views stay in step with the host's content.
    if (isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed())
        for (auto* view : newViews)
            if (! views.contains (view))
                views.add (view);

    // This waits until the list is complete, including the views added just above.
    markForemostView();
    updateContainer (true, false);
}

// Needs an existing tabbed container, so callers run initTabbedContainer first. List and tabs grow
// in the same pass, which keeps tab i and view i the same in the superposed layout, as
// currentTabChanged expects. With superposedGroupOnly the remaining views are skipped and left to
// the caller.
void EditorContainer::listInTabs (const juce::Array<VopaEditor*>& newViews, bool superposedGroupOnly)
{
    for (auto* view : newViews)
        if (! superposedGroupOnly || isSuperposedGroup (view))
        {
            views.add (view);
            addCreatedTab (view, -1);
        }
    if (tabbedContainer->getNumTabs() > 0)
        tabbedContainer->setCurrentTabIndex (0);
    addAndMakeVisible (*tabbedContainer);
    refreshTabbedContainer();
}

void EditorContainer::createSuperposedMultiEditor (juce::Array<VopaEditor*> newViews)
{
    initTabbedContainer();
    listInTabs (newViews, false);
}

void EditorContainer::createJuxtaposedMultiEditor (juce::Array<VopaEditor*> newViews)
{
    for (auto* view : newViews)
    {
        // A hidden view does not become a child here, but it is still listed, so the indexes keep
        // counting it.
        if (view->isViewVisible())
            addAndMakeVisible (view);
        views.add (view);
    }
    initSplitBars();
    splitSizes.clear();
    initJuxtaposedEditorsSizes ({});
}

void EditorContainer::createMixedJuxtaposedMultiEditor (juce::Array<VopaEditor*> newViews)
{
    // An empty list leaves everything as it is; not even an empty tabbed container is made.
    if (newViews.isEmpty())
        return;

    // Tabs exist in this layout only if at least one view belongs in them.
    if (getNumSuperposedEditors (newViews) > 0)
    {
        initTabbedContainer();
        listInTabs (newViews, true);
    }

    for (auto* view : newViews)
        if (isJuxtaposedGroup (view))
        {
            // The juxtaposed views are listed after the superposed ones, so views can differ in
            // order from newViews: juxtaposed, superposed, juxtaposed ends up as the superposed
            // one followed by the two others.
            addAndMakeVisible (view);
            views.add (view);
        }

    initSplitBars();
    splitSizes.clear();
    initJuxtaposedEditorsSizes ({});
}

void EditorContainer::createMixedSuperposedMultiEditor (juce::Array<VopaEditor*> newViews)
{
    const int superposedCount = getNumSuperposedEditors (newViews);

    if (juxtaposedGroup == nullptr)
        juxtaposedGroup = std::make_unique<juce::Component>();
    // The group is reused between layouts, so children from an earlier use are detached first.
    // This does not delete them.
    juxtaposedGroup->removeAllChildren();

    initTabbedContainer();

    if (superposedCount > 0)
        listInTabs (newViews, true);

    // At least one view is not superposed, so the group gets a tab behind those of the views. If
    // all are superposed, or the list is empty, no group tab is made.
    if (superposedCount < newViews.size())
    {
        for (auto* view : newViews)
            if (isJuxtaposedGroup (view))
            {
                juxtaposedGroup->addAndMakeVisible (view);
                views.add (view);
            }
        initSplitBars();
        splitSizes.clear();
        initJuxtaposedEditorsSizes ({});
        tabbedContainer->addTab (juxtaposedTabName, backgroundColour, juxtaposedGroup.get(), false, -1);
        if (tabbedContainer->getNumTabs() > 0)
            tabbedContainer->setCurrentTabIndex (0);
        refreshTabbedContainer();
    }
}

//==================================================================================================
// Changing the layout of the views there are.

void EditorContainer::setLayout (VopaTypes::layout_type newLayout, juce::Array<float> ratios)
{
    // For an unchanged layout only new ratios count, and only when juxtaposed. Otherwise nothing
    // is rebuilt and just the notification at the end goes out.
    if (newLayout == layout)
    {
        if (isLayoutJuxtaposed() && ! ratios.isEmpty())
        {
            initJuxtaposedEditorsSizes (ratios);
            resized();
            containerRefresh (-1, true, true);
        }
    }
    else
    {
        // This must stay a named object: it lives to the end of the branch and so spans the
        // rebuild and its tab selections, whereas a temporary would be gone after this statement.
        const ForemostReports reports (*this);
        const auto oldLayout = layout;
        // The new value is set before the rebuild because code reached from there asks for the
        // current layout, currentTabChanged among them. With no views this is all that changes,
        // and createMultiEditor later builds for it.
        layout = newLayout;
        splitSizes.clear();

        if (! views.isEmpty())
        {
            if (oldLayout == VopaTypes::layout_mixed_superposed && tabbedContainer != nullptr)
            {
                // The group's tab belongs to the old layout. The group must also be detached by
                // hand, since refreshTabbedContainer may have made it a child of the tabbed
                // container.
                const int tab = tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get());
                if (tab >= 0)
                {
                    tabbedContainer->removeTab (tab);
                    tabbedContainer->removeChildComponent (juxtaposedGroup.get());
                }
            }

            switch (layout)
            {
                case VopaTypes::layout_mixed_superposed:
                    setMixedSuperposedLayout (ratios);
                    break;

                case VopaTypes::layout_mixed_juxtaposed:
                    setMixedJuxtaposedLayout (ratios);
                    break;

                case VopaTypes::layout_juxtaposed:
                    hideAndDeleteTabbedContainer();
                    for (auto* view : views)
                        addAndMakeVisible (view);
                    initSplitBars();
                    initJuxtaposedEditorsSizes (ratios);
                    break;

                case VopaTypes::layout_superposed:
                default:
                    initTabbedContainer();
                    clearSplitBars();
                    for (auto* view : views)
                    {
                        removeChildComponent (view);
                        addRebuiltTab (view);
                    }
                    addAndMakeVisible (*tabbedContainer);
                    refreshTabbedContainer();
                    // All views were given tabs in list order, so here the view index serves
                    // directly as the tab index.
                    tabbedContainer->setCurrentTabIndex (foremost);
                    break;
            }

            markForemostView();
            resized();
            containerRefresh (-1, true, true);
        }
    }

    // Runs on both paths, so the views are told even when the layout did not change.
    for (auto* view : views)
        view->layoutChanged (layout);
}

// Detaches all views first, then puts the superposed ones in tabs and the juxtaposed ones directly
// in the container. A view in neither group stays listed without being placed.
void EditorContainer::setMixedJuxtaposedLayout (juce::Array<float> ratios)
{
    const int superposedCount = getNumSuperposedEditors();
    for (auto* view : views)
        removeChildComponent (view);

    if (superposedCount > 0)
    {
        initTabbedContainer();
        clearSplitBars();
        for (auto* view : views)
            if (isSuperposedGroup (view))
                addRebuiltTab (view);
        addAndMakeVisible (*tabbedContainer);
        refreshTabbedContainer();

        // JUCE's array returns null for an index out of range, hence the test before use.
        auto* front = views[foremost];
        if (front != nullptr && isSuperposedGroup (front))
        {
            // The view index cannot be used as a tab index here. With one juxtaposed view followed
            // by two superposed ones, foremost view 2 sits in tab 1.
            const int tab = tabbedContainer->getIndexOfTabContentComponent (front);
            if (tab >= 0)
                tabbedContainer->setCurrentTabIndex (tab);
        }
    }
    else
    {
        hideAndDeleteTabbedContainer();
    }

    for (auto* view : views)
        if (isJuxtaposedGroup (view))
            addAndMakeVisible (view);

    initSplitBars();
    initJuxtaposedEditorsSizes (ratios);
}

void EditorContainer::setMixedSuperposedLayout (juce::Array<float> ratios)
{
    const int superposedCount = getNumSuperposedEditors();
    if (juxtaposedGroup == nullptr)
        juxtaposedGroup = std::make_unique<juce::Component>();
    juxtaposedGroup->removeAllChildren();
    for (auto* view : views)
        removeChildComponent (view);

    initTabbedContainer();
    clearSplitBars();

    if (superposedCount > 0)
    {
        for (int i = 0; i < views.size(); ++i)
            if (isSuperposedGroup (views.getUnchecked (i)))
            {
                addRebuiltTab (views.getUnchecked (i));
                foremost = i;
            }
        tabbedContainer->setCurrentTabIndex (0);
    }

    addAndMakeVisible (*tabbedContainer);
    refreshTabbedContainer();

    for (auto* view : views)
        if (isJuxtaposedGroup (view))
            juxtaposedGroup->addAndMakeVisible (view);

    initSplitBars();
    initJuxtaposedEditorsSizes (ratios);

    // The group's tab follows the view tabs and is added whatever the group holds;
    // removeJuxtaposedTabIfEmpty can take it away later.
    tabbedContainer->addTab (juxtaposedTabName, backgroundColour, juxtaposedGroup.get(), false, -1);
    tabbedContainer->setCurrentTabIndex (0);
    refreshTabbedContainer();
}

void EditorContainer::setOrientation (VopaTypes::orientation_type newOrientation)
{
    if (newOrientation == orientation)
        return;

    orientation = newOrientation;
    const bool vertical = isVertical();

    if (domainScrollbar != nullptr)
        domainScrollbar->setOrientation (vertical);

    if (tabbedContainer != nullptr)
    {
        // The side depends on both settings. Vertical gives right with the flag and top without
        // it; horizontal gives top with it and left without. setTabsPosition uses the same
        // mapping, and the two must stay in step.
        const auto side = vertical ? (tabsPositionFlag ? EditorTabbedButtonBar::TabsAtRight : EditorTabbedButtonBar::TabsAtTop)
                                   : (tabsPositionFlag ? EditorTabbedButtonBar::TabsAtTop : EditorTabbedButtonBar::TabsAtLeft);
        tabbedContainer->setOrientation (side);
    }

    for (auto* bar : splitBars)
        bar->setOrientation (vertical);

    if (! views.isEmpty())
    {
        // A copy is passed, so the member can be rewritten while the ratios are being read. Mixed
        // layouts take part only if they have stored sizes.
        if (isLayoutJuxtaposed() || ! splitSizes.isEmpty())
            initJuxtaposedEditorsSizes (juce::Array<float> (splitSizes));
        for (auto* view : views)
        {
            view->createAndDrawRangeRulerBackground();
            view->markLayoutChanged();
        }
    }

    resized();
    containerRefresh (-1, true, true);
}

juce::String EditorContainer::getOrientation()
{
    return orientation != VopaTypes::orientation_horizontal ? "vertical" : "horizontal";
}

//==================================================================================================
// Appearance shared by the views.

void EditorContainer::setOpacity (float newOpacity)
{
    // The test compares the raw argument with the stored, clamped value. After -0.5 has been
    // stored as 0, a second -0.5 is not equal to it and goes through again, setting the same 0.
    if (newOpacity == opacity)
        return;
    opacity = std::max (0.0f, newOpacity);
    for (auto* view : views)
        view->setOpacity (opacity);
    containerRefresh (-1, false, true);
}

// Spreads one colour over the container, its views and its chrome. The fill colour has to be set
// first, because the lines after it read backgroundColour.
void EditorContainer::setColorShades (juce::Colour colour)
{
    setFillColour (colour);
    deriveRegionColour();

    for (auto* view : views)
        view->setBackgroundColor (backgroundColour);
    if (tabbedContainer != nullptr)
        tabbedContainer->backgroundChanged (-1, colour);
    if (domainScrollbar != nullptr)
        domainScrollbar->setScrollbarColor (true, colour);
    if (indexChooser != nullptr)
        indexChooser->setIndexChooserBackgroundColor (colour);
    // The look is stored as well as applied, so it is kept even while there are no split bars.
    splitLook = SplitLook { true, backgroundColour };
    for (auto* bar : splitBars)
        bar->setColor (true, backgroundColour);

    refresh();
    containerRefresh (-1, true, true);
    refresh();
}

void EditorContainer::setSplitColor (bool defaultLook, juce::Colour colour)
{
    splitLook = SplitLook { defaultLook, colour };
    for (auto* bar : splitBars)
        bar->setColor (defaultLook, colour);
    refresh();
}

void EditorContainer::setFillColour (juce::Colour colour)
{
    backgroundColour = colour;
    // JUCE does not paint what lies behind an opaque component, so only a fully opaque fill may
    // claim this. A translucent one needs its parent drawn first.
    setOpaque (colour.isOpaque());
}

// The opaque area is in the tabbed container's own coordinates and is shifted by its position into
// ours. That holds only for a direct child without a transform, and full alpha is needed for it to
// cover anything.
void EditorContainer::paint (juce::Graphics& g)
{
    // Where the tabbed container fills its content area with an opaque colour, this fill would only
    // be painted over; JUCE leaves out opaque children on its own, but the tab bar keeps that one
    // from being opaque as a whole.
    if (tabbedContainer != nullptr && tabbedContainer->getParentComponent() == this && tabbedContainer->isVisible()
        && tabbedContainer->getAlpha() == 1.0f && ! tabbedContainer->isTransformed())
        g.excludeClipRegion (tabbedContainer->getOpaqueArea() + tabbedContainer->getPosition());
    g.fillAll (backgroundColour);
}

void EditorContainer::exportAsPostScript (juce::LowLevelGraphicsPostScriptRenderer*)
{
}

void EditorContainer::mouseDown (const juce::MouseEvent&)
{
}

//==================================================================================================
// Counts.

int EditorContainer::getEditorsVisibleSize()
{
    int count = 0;
    for (auto* view : views)
        if (view->isViewVisible())
            ++count;
    return count;
}

int EditorContainer::getNumSuperposedEditors()
{
    return getNumSuperposedEditors (views);
}

int EditorContainer::getNumSuperposedEditors (juce::Array<VopaEditor*> list)
{
    // Takes a list so that new views can be counted before they are added to views.
    int count = 0;
    for (auto* view : list)
        if (isSuperposedGroup (view))
            ++count;
    return count;
}

int EditorContainer::getNumJuxtaposedVisibleEditors()
{
    int count = 0;
    // This asks for the component's own visibility, not isViewVisible() as getEditorsVisibleSize
    // does. The two can differ: refreshTabbedContainer hides the component of a view that counts
    // as visible but is not in front.
    for (auto* view : views)
        if (isJuxtaposedGroup (view) && view->isVisible())
            ++count;
    return count;
}

VopaEditor* EditorContainer::getFirstSuperposedEditor()
{
    // The result is overwritten at each match, so with several superposed views the last one in
    // list order is returned, and null if there is none.
    VopaEditor* last = nullptr;
    for (auto* view : views)
        if (isSuperposedGroup (view))
            last = view;
    return last;
}
