// The view list: views enter and leave it here, each put in or taken out of its place in the layout.
#include "container/EditorContainer.h"

#include <iterator>

namespace
{
int countSuperposedBefore (const juce::Array<VopaEditor*>& views, int index)
{
    int count = 0;
    for (int i = 0; i < index && i < views.size(); ++i)
        if (views.getUnchecked (i)->getMixedLayoutGroup() == "superposed")
            ++count;
    return count;
}

/** What a view's domain counts: views of one kind map the same time to the same place. 0 is no time
    axis at all (tables, scatterplots). */
int domainKindOf (VopaEditor& view)
{
    static const char* const kinds[][3] = { { "bpf", "spline", "multibpf" }, { "wave", "fvec", "multiwave" },
                                            { "markers", "score", "" },      { "sonogram", "traces", "" },
                                            { "pixels", "", "" } };
    const auto* record = view.getInterface();
    const juce::String name = record != nullptr && record->name != nullptr ? record->name : "";
    for (int k = 0; k < (int) std::size (kinds); ++k)
        for (const char* member : kinds[k])
            if (name.isNotEmpty() && name == member)
                return k + 1;
    return 0;
}
} // namespace

void EditorContainer::rebuildSplitBars (bool recomputeSizes)
{
    removeSplitBars();
    initSplitBars();
    splitSizes.clear();
    if (recomputeSizes)
        initJuxtaposedEditorsSizes ({});
}

void EditorContainer::placeInTabs (VopaEditor* view, int tab, juce::Component* sizeReference)
{
    ensureTabbedContainer();
    if (sizeReference == nullptr)
        sizeReference = tabbedContainer.get();
    const int depth = getTabDepth();
    view->setBounds (0, depth, sizeReference->getWidth(), sizeReference->getHeight() - depth);
    addCreatedTab (view, tab);
    addAndMakeVisible (*tabbedContainer);
}

void EditorContainer::placeInRow (VopaEditor* view)
{
    if (isLayoutMixedSuperposed())
    {
        ensureTabbedContainer();
        ensureJuxtaposedTab();
        juxtaposedGroup->addAndMakeVisible (view);
    }
    else
    {
        addAndMakeVisible (view);
    }
}

//==================================================================================================
void EditorContainer::appendEditor (VopaEditor* view, bool relayout)
{
    if (view == nullptr)
        return;

    views.add (view);

    if (isLayoutJuxtaposed() || (! isLayoutSuperposed() && ! isSuperposedGroup (view)))
    {
        placeInRow (view);
        rebuildSplitBars();
    }
    else
    {
        // Mixed superposed: before the "[juxtaposed]" tab, which stays last.
        int tab = -1;
        if (isLayoutMixedSuperposed())
        {
            ensureTabbedContainer();
            const int groupTab = tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get());
            tab = groupTab <= 0 ? -1 : groupTab;
        }
        placeInTabs (view, tab, this);
        refreshTabbedContainer();
    }

    updateContainer (relayout, false);
}

void EditorContainer::insertEditor (int index, VopaEditor* view)
{
    if (view == nullptr)
        return;

    const int position = (index < 0 || index > views.size()) ? views.size() : index;
    views.insert (position, view);

    if (isLayoutJuxtaposed() || (! isLayoutSuperposed() && ! isSuperposedGroup (view)))
    {
        placeInRow (view);
        rebuildSplitBars();
    }
    else
    {
        placeInTabs (view, isLayoutSuperposed() ? index : countSuperposedBefore (views, position), nullptr);
        setForemost (index);
        refreshTabbedContainer();
    }

    updateContainer (true, false);
}

void EditorContainer::replaceEditor (int index, VopaEditor* oldView, VopaEditor* newView)
{
    // A negative index changes no list entry, so the new view would be shown without being listed.
    if (index < 0 || newView == nullptr)
        return;

    // The domain stays where it counts what it counted: the same kind of time as the old view, or
    // the time of another view beside it. Otherwise the view is measured anew, as new data is.
    bool sameAxis = oldView == nullptr || domainKindOf (*oldView) == domainKindOf (*newView);
    for (int i = 0; i < views.size(); ++i)
        if (auto* other = views.getUnchecked (i); i != index && other != newView && domainKindOf (*other) != 0)
            sameAxis = true;

    if (index < views.size())
        views.set (index, newView);
    else
        views.add (newView);

    // An old view still listed elsewhere keeps its place.
    if (views.contains (oldView))
        oldView = nullptr;
    if (oldView != nullptr)
        forgetInputWithin (*oldView);

    // In the row the split sizes stay as they are.
    auto placeJuxtaposed = [this, newView]
    {
        placeInRow (newView);
        removeSplitBars();
        initSplitBars();
    };

    if (isLayoutJuxtaposed())
    {
        if (oldView != nullptr)
            removeChildComponent (oldView);
        placeJuxtaposed();
    }
    else if (isLayoutSuperposed())
    {
        tabReplaceGuard = true;
        const int previousForemost = foremost;
        ensureTabbedContainer();
        tabbedContainer->removeTab (index);
        if (oldView != nullptr)
            tabbedContainer->removeChildComponent (oldView);
        placeInTabs (newView, index, nullptr);
        refreshTabbedContainer();
        setForemost (previousForemost);
        tabReplaceGuard = false;
    }
    else
    {
        int tab = -1;
        if (oldView != nullptr && isSuperposedGroup (oldView))
        {
            if (tabbedContainer != nullptr)
            {
                tab = tabbedContainer->getIndexOfTabContentComponent (oldView);
                tabbedContainer->removeTab (tab);
                tabbedContainer->removeChildComponent (oldView);
            }
        }
        else if (oldView != nullptr)
        {
            if (isLayoutMixedJuxtaposed())
            {
                removeChildComponent (oldView);
            }
            else if (juxtaposedGroup != nullptr)
            {
                juxtaposedGroup->removeChildComponent (oldView);
                removeJuxtaposedTabIfEmpty();
            }
        }

        if (isSuperposedGroup (newView))
        {
            placeInTabs (newView, tab >= 0 ? tab : countSuperposedBefore (views, index), nullptr);
            refreshTabbedContainer();
            setForemost (index);
        }
        else
        {
            placeJuxtaposed();
        }
    }

    alignToLength (sameAxis);
    if (alignViewBoundsSetting == 1)
        alignViewBounds();
    resized();

    if (newView->getInnermostEditor()->getContentLength() > 0.0)
        updateDomainScrollbar (true);

    if (buffersSummaryVisible && buffersSummary != nullptr)
        buffersSummary->objectChanged (VopaTypes::change_other);
    else if (buffersInfoVisible && buffersInfo != nullptr)
        buffersInfo->objectChanged (VopaTypes::change_other);

    notifyEditorContainerListeners();
}

void EditorContainer::removeEditor (juce::Component* view, bool relayout)
{
    if (view != nullptr)
        forgetInputWithin (*view);
    const int index = getIndexOfView (view);
    if (index >= 0)
        views.remove (index);

    auto* editor = dynamic_cast<VopaEditor*> (view);

    // Takes the view's tab away; a tabbed container left without tabs leaves the layout.
    auto removeFromTabs = [this, view]
    {
        if (tabbedContainer == nullptr)
            return;
        const int tab = tabbedContainer->getIndexOfTabContentComponent (view);
        if (tab >= 0)
            tabbedContainer->removeTab (tab);
        tabbedContainer->removeChildComponent (view);
        if (tabbedContainer->getNumTabs() == 0)
            removeChildComponent (tabbedContainer.get());
        else
            refreshTabbedContainer();
    };

    if (isLayoutJuxtaposed())
    {
        removeChildComponent (view);
        rebuildSplitBars (! views.isEmpty());
    }
    else if (isLayoutSuperposed())
    {
        removeFromTabs();
    }
    else if (isSuperposedGroup (editor))
    {
        removeFromTabs();
        // The tabbed container is the first neighbour of the mixed-juxtaposed row.
        if (isLayoutMixedJuxtaposed())
            rebuildSplitBars (! views.isEmpty());
    }
    else
    {
        if (isLayoutMixedJuxtaposed())
        {
            removeChildComponent (view);
        }
        else if (juxtaposedGroup != nullptr)
        {
            juxtaposedGroup->removeChildComponent (view);
            removeJuxtaposedTabIfEmpty();
        }
        rebuildSplitBars (! views.isEmpty());
    }

    if (foremost >= views.size())
        foremost = 0;

    updateContainer (relayout, false);
}

void EditorContainer::clearEditors (bool refreshAfter)
{
    clearEditorsExceptedIndex (-1, refreshAfter);
}

void EditorContainer::clearEditorsExceptedIndex (int index, bool refreshAfter)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    // An index outside the list keeps no view: everything is cleared.
    auto* kept = views[index];
    const bool keepsOne = kept != nullptr;

    auto isGone = [kept] (VopaEditor* v) { return v != kept; };

    if (isLayoutJuxtaposed() || views.size() == 1)
    {
        for (int i = views.size(); --i >= 0;)
            if (isGone (views.getUnchecked (i)))
                removeChildComponent (views.getUnchecked (i));
    }
    else if (isLayoutMixedJuxtaposed())
    {
        for (int i = views.size(); --i >= 0;)
            if (isGone (views.getUnchecked (i)) && isJuxtaposedGroup (views.getUnchecked (i)))
                removeChildComponent (views.getUnchecked (i));
    }
    else if (isLayoutMixedSuperposed() && juxtaposedGroup != nullptr)
    {
        for (int i = views.size(); --i >= 0;)
            if (isGone (views.getUnchecked (i)) && isJuxtaposedGroup (views.getUnchecked (i)))
                juxtaposedGroup->removeChildComponent (views.getUnchecked (i));

        if (tabbedContainer != nullptr && (! keepsOne || ! groupHoldsViews()))
        {
            const int tab = tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get());
            if (tab >= 0)
            {
                tabbedContainer->removeTab (tab);
                tabbedContainer->removeChildComponent (juxtaposedGroup.get());
            }
        }
    }

    if (keepsOne)
    {
        // A deleted view must not stay a tab's content: the tab bar would reach it later.
        if (tabbedContainer != nullptr)
        {
            const juce::ScopedValueSetter<bool> quiet (tabReplaceGuard, true);
            for (int i = views.size(); --i >= 0;)
            {
                auto* v = views.getUnchecked (i);
                const int tab = tabbedContainer->getIndexOfTabContentComponent (v);
                if (v != kept && tab >= 0)
                {
                    tabbedContainer->removeTab (tab);
                    tabbedContainer->removeChildComponent (v);
                }
            }
        }

        for (int i = views.size(); --i >= 0;)
            if (views.getUnchecked (i) != kept)
                deleteView (views.removeAndReturn (i));

        refreshTabbedContainer();
    }
    else
    {
        hideAndDeleteTabbedContainer();
        while (! views.isEmpty())
            deleteView (views.removeAndReturn (0));
    }

    clearSplitBars();
    InitContainer();
    foremost = 0;

    // The chrome that follows the views (the toolbar's icons) hears of it even when the caller
    // refreshes later, or never: a box cleared of its views shows no icons of the ones gone.
    if (refreshAfter)
        containerRefresh (-1, false, false);
    else
        notifyEditorContainerListeners();
}

void EditorContainer::deleteEditorsAndReplacements()
{
    // The layout lets go of each view before it is deleted: no tab, split bar or list keeps it.
    const juce::ScopedValueSetter<bool> quiet (tabReplaceGuard, true);
    clearSplitBars();
    while (! views.isEmpty())
    {
        auto* view = views.removeAndReturn (0);
        if (tabbedContainer != nullptr)
        {
            const int tab = tabbedContainer->getIndexOfTabContentComponent (view);
            if (tab >= 0)
                tabbedContainer->removeTab (tab);
        }
        deleteView (view);
    }
    foremost = 0;
}

void EditorContainer::repaintAllEditors()
{
    for (auto* view : views)
        view->repaint();
}

void EditorContainer::changeViewName (int view, juce::String name)
{
    auto* v = views[view];
    if (v == nullptr)
        return;
    v->setTypeName (name);
    v->setViewName (name);
    setViewName (view, name);
}

void EditorContainer::setViewName (int view, juce::String name)
{
    auto* v = views[view];
    if (v == nullptr)
        return;

    if (tabbedContainer != nullptr)
    {
        if (isLayoutSuperposed() || isLayoutJuxtaposed())
            tabbedContainer->setTabName (view, name);
        else if (isSuperposedGroup (v))
            tabbedContainer->setTabName (tabbedContainer->getIndexOfTabContentComponent (v), name);
    }

    v->setViewName (name);
    containerRefresh (view, true, true);
}
