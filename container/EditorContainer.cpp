/*
 * Holds a set of views on one shared time axis, with the tools, rulers, scrollbar, toolbar, tabs
 * and index chooser around them. A data change enters through objectChanged, is told to the views,
 * and goes on through followViewChanges to alignToLength, which measures the content again and
 * brings range, domain, zoom and transposition into line before the repaint. The index foremost
 * names the front view, and both forms of setForemost move its state from the old view to the new
 * one. currentTool and the entries of containerListeners are plain pointers that own nothing.
 */
#include "container/EditorContainer.h"

#include "container/EditorFactory.h"
#include "framework/VopaUtilities.h"

namespace
{
const char* const unsupportedInterfaceError = "VopaEditor error: this object doesen't support given gui interface";
} // namespace

EditorContainer::EditorContainer (VopaEditorListener* listenerToUse)
    : listener (listenerToUse)
{
    setOpaque (backgroundColour.isOpaque());
    setBufferedToImage (true);
    setCursorColor (juce::Colours::red);
    initRangeRuler();
    initEditorDomainRuler();
    InitTools();
    InitToolbar();
    createDomainScrollbar();
    InitIndexChooser();
    initTabbedContainer();
}

EditorContainer::~EditorContainer()
{
    removeDomainScrollbar();

    // Each view leaves the array before it is deleted, so code that runs during its destruction
    // does not find it among the views.
    while (! views.isEmpty())
        deleteView (views.removeAndReturn (0));

    cursorImage = {};
    highlightImage = {};

    lockTool.reset();
    cursorTool.reset();
    regionTool.reset();
    scrollZoomTool.reset();
    drawTool.reset();
    editTool.reset();
    // currentTool pointed at one of the tools just destroyed.
    currentTool = nullptr;

    for (int i = splitBars.size(); --i >= 0;)
        splitBars.remove (i);

    // The rulers stop listening before they go, and the buffers views the chooser deletes are no
    // longer shown.
    containerListeners.clear();
    dropBuffersViews();
    toolbar.reset();
    tabbedContainer.reset();
    juxtaposedGroup.reset();
    indexChooser.reset();
    domainRuler.reset();
    rangeRuler.reset();
}

//==================================================================================================
// Construction steps.

void EditorContainer::InitContainer()
{
    // The domain starts empty, with both ends and the width at 0. Zoom 1.0 is also what
    // alignEditors sets when the domain spans the whole content.
    cursorTime = -1.0;
    cursorValue = 0.0;
    rangeMax = 1.0;
    hMin = 0.0;
    zoom = 1.0;
    transposition = 0.0;
    noRepaint = false;
    domainRange = 0.0;
    domainMax = 0.0;
    domainMin = 0.0;
}

void EditorContainer::initRangeRuler()
{
    // A ruler made again replaces the old one, which must not be told of changes once it is gone.
    if (rangeRuler != nullptr)
        containerListeners.removeAllInstancesOf (rangeRuler.get());
    rangeRuler.reset (createRangeRuler (this));
    if (rangeRulerVisible)
        addAndMakeVisible (*rangeRuler);
}

// A hidden ruler is made but neither shown nor registered, so containerChanged does not reach it.
void EditorContainer::initEditorDomainRuler()
{
    if (domainRuler != nullptr)
        containerListeners.removeAllInstancesOf (domainRuler.get());
    domainRuler.reset (createEditorDomainRuler (this));
    if (domainRulerVisible)
    {
        addAndMakeVisible (*domainRuler);
        addEditorContainerListener (domainRuler.get());
    }
}

void EditorContainer::InitTools()
{
    // The container is passed twice, once as the container and once as the tools' listener.
    // Calling this again destroys the old tools, and currentTool is then set to the new edit tool.
    editTool.reset (createEditTool (this, this));
    drawTool.reset (createDrawTool (this, this));
    scrollZoomTool.reset (createScrollZoomTool (this, this));
    regionTool.reset (createRegionTool (this, this));
    cursorTool.reset (createCursorTool (this, this));
    lockTool.reset (createLockTool (this, this));
    currentTool = editTool.get();
    currentToolName = VopaTypes::tool_edit;
    toolInterval = 200.0;
}

// The container keeps ownership, and a pointer obtained here dies when InitTools runs again. A
// value outside the enumeration gives null.
EditorTool* EditorContainer::getTool (VopaTypes::tool_name tool) const
{
    switch (tool)
    {
        case VopaTypes::tool_edit:       return editTool.get();
        case VopaTypes::tool_draw:       return drawTool.get();
        case VopaTypes::tool_scrollzoom: return scrollZoomTool.get();
        case VopaTypes::tool_cursor:     return cursorTool.get();
        case VopaTypes::tool_region:     return regionTool.get();
        case VopaTypes::tool_lock:       return lockTool.get();
    }
    return nullptr;
}

void EditorContainer::InitToolbar()
{
    // A toolbar made again replaces the old one, which must not be told of changes once it is gone.
    if (toolbar != nullptr)
        containerListeners.removeAllInstancesOf (toolbar.get());
    toolbar.reset (createEditorToolbar (this, true));
    // Relative to this container, as setBoundsRelative would place it once it is a child.
    toolbar->setBounds (0, juce::roundToInt (0.8 * getHeight()), getWidth(), juce::roundToInt (0.2 * getHeight()));
    if (toolbarVisibility != VopaTypes::toolbar_invisible)
        addAndMakeVisible (*toolbar);
}

void EditorContainer::createDomainScrollbar()
{
    domainScrollbar.reset (createEditorDomainScrollbar (this, isVertical()));
    domainScrollbar->updateToListeners (false);
    addAndMakeVisible (*domainScrollbar);
}

void EditorContainer::InitIndexChooser()
{
    // A chooser made again replaces the old one, whose buffers views go with it.
    if (indexChooser != nullptr)
    {
        dropBuffersViews();
        containerListeners.removeAllInstancesOf (indexChooser.get());
    }
    indexChooser.reset (createIndexChooser (this, nullptr));
    // Its own side and thickness start otherwise: it takes the container's, so that its buttons sit
    // where the strip is.
    indexChooser->setPosition (indexChooserPosition);
    indexChooser->setSize (indexChooserSize);
    if (indexChooserVisible)
        addAndMakeVisible (*indexChooser);
}

void EditorContainer::initTabbedContainer()
{
    if (tabbedContainer != nullptr)
    {
        // Tabs go from last to first so that the remaining indices stay valid. The content is
        // fetched before removeTab, because afterwards the index no longer leads to it.
        for (int i = tabbedContainer->getNumTabs(); --i >= 0;)
        {
            auto* content = tabbedContainer->getTabContentComponent (i);
            tabbedContainer->removeTab (i);
            tabbedContainer->removeChildComponent (content);
        }
    }
    else
    {
        tabbedContainer = std::make_unique<EditorTabbedContainer> (
            this, isVertical() ? EditorTabbedButtonBar::TabsAtRight : EditorTabbedButtonBar::TabsAtTop);
    }

    tabbedContainer->setOpaque (false);
    tabbedContainer->setTabBarDepth (getTabDepth());
    tabbedContainer->setIndent (0);
    tabbedContainer->setOutline (backgroundColour, 0);
}

// May be called repeatedly. The pointer ends up null, which updateDomainScrollbar checks for
// before using it.
void EditorContainer::removeDomainScrollbar()
{
    if (domainScrollbar != nullptr)
    {
        removeChildComponent (domainScrollbar.get());
        domainScrollbar.reset();
    }
}

// The dark and light shades are derived here, so the colour should be changed through this method
// or the three would no longer match.
void EditorContainer::setCursorColor (juce::Colour colour)
{
    cursorColour = colour;
    cursorDarkColour = colour.darker (0.6f);
    cursorLightColour = colour.brighter (0.4f);
    redrawShownCursor();
}

//==================================================================================================
// Views and their factory.

VopaEditor* EditorContainer::createEditor (void* object, void* client, _vopa_guiInterface* record)
{
    if (record == nullptr)
    {
        if (listener != nullptr)
            listener->postError (unsupportedInterfaceError);
        return nullptr;
    }

    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return EditorFactory::create (object, client, record, this, listener);
}

// An index outside the array yields null from the JUCE array's operator, so no range check is
// needed. The other lookups written as views[view] rely on this too.
void* EditorContainer::getEditorObject (int view)
{
    auto* v = views[view];
    return v != nullptr ? v->getObject() : nullptr;
}

// Matches the view itself, not a component inside it, and gives -1 for null or a stranger.
// getPressedViewIndex is the one that looks through children.
int EditorContainer::getIndexOfView (juce::Component* view)
{
    if (view == nullptr)
        return -1;
    for (int i = 0; i < views.size(); ++i)
        if (static_cast<juce::Component*> (views.getUnchecked (i)) == view)
            return i;
    return -1;
}

// A view that hides when not foremost counts as shown only while it is foremost, so moving the
// foremost state can change the answer.
bool EditorContainer::isShown (VopaEditor& view)
{
    return view.isViewVisible() && (! view.getHideWhenNotForemost() || view.isForemost());
}

bool EditorContainer::isSuperposedGroup (VopaEditor* view)
{
    return view != nullptr && view->getMixedLayoutGroup() == "superposed";
}

bool EditorContainer::isJuxtaposedGroup (VopaEditor* view)
{
    return view != nullptr && view->getMixedLayoutGroup() == "juxtaposed";
}

// The replacements are deleted while the view still exists, since it is the view that is asked to
// do it.
void EditorContainer::deleteView (VopaEditor* view)
{
    view->deleteReplacements();
    delete view;
}

bool EditorContainer::isViewVisible (int view)
{
    auto* v = views[view];
    return v != nullptr && v->isViewVisible();
}

// The colour comes from the innermost editor, the one that draws when editors are nested. Black
// stands in for an index with no view.
juce::Colour EditorContainer::getViewForegroundColor (int view)
{
    auto* v = views[view];
    if (v == nullptr)
        return juce::Colours::black;
    auto* innermost = v->getInnermostEditor();
    return innermost->getDrawnForegroundColour();
}

void EditorContainer::outputViewAtoms (int view, int count, EditorAtom* atoms)
{
    if (listener != nullptr)
        listener->outputViewAtoms (view, count, atoms);
}

//==================================================================================================
// The foremost view.

void EditorContainer::moveForemostState (int previous, int index)
{
    if (auto* old = views[previous])
    {
        old->setForemost (false);
        old->editorDeselectAll();
        old->hidePasteCursor();
    }
    views.getUnchecked (index)->setForemost (true);
    reportForemost();
}

void EditorContainer::reportForemost()
{
    if (listener != nullptr && ! foremostReportsHeld)
        listener->outputProperty (-1, "foremost");
}

// While an object of this type lives, reportForemost stays silent. Nested objects leave the flag
// alone, and the outermost one reports once at its end, if foremost differs from what it was at
// the start. Going from view 0 to 2 and back to 0 reports nothing.
EditorContainer::ForemostReports::ForemostReports (EditorContainer& c)
    : container (c), before (c.foremost), outermost (! c.foremostReportsHeld)
{
    container.foremostReportsHeld = true;
}

EditorContainer::ForemostReports::~ForemostReports()
{
    if (! outermost)
        return;
    container.foremostReportsHeld = false;
    if (container.foremost != before)
        container.reportForemost();
}

void EditorContainer::markForemostView()
{
    // Whichever layout the views were made in or moved to, the foremost view alone carries its state
    // (and so its frame), so that a box restored from its saved line draws what it drew when saved.
    for (int i = 0; i < views.size(); ++i)
        views.getUnchecked (i)->setForemost (i == foremost);
}

// Brings a view to the front by index, switching tabs where the layout needs it. An index out of
// range is ignored. Where a tab has to change for the view itself, the method returns early and
// leaves the remaining work to the tab change; otherwise it moves the state, tells the listener
// and refreshes here.
void EditorContainer::setForemost (int index)
{
    if (index < 0 || index >= views.size())
        return;

    // Kept before foremost is overwritten, because both the tests for no change and
    // moveForemostState need the old index.
    const int previous = foremost;
    foremost = index;
    auto* view = views.getUnchecked (index);

    if (isLayoutSuperposed())
    {
        // The tab change does the rest.
        if (tabbedContainer != nullptr)
            tabbedContainer->setCurrentTabIndex (index);
        return;
    }

    if (isLayoutJuxtaposed())
    {
        if (index == previous)
            return;
    }
    else if (isSuperposedGroup (view))
    {
        if (tabbedContainer == nullptr)
            return;
        // If the view's tab is already the current one, no tab change would follow, so the state
        // has to be moved below.
        const int tab = tabbedContainer->getIndexOfTabContentComponent (view);
        if (tab != tabbedContainer->getCurrentTabIndex())
        {
            tabbedContainer->setCurrentTabIndex (tab);
            return;
        }
        if (index == previous)
            return;
    }
    else
    {
        if (index == previous)
            return;
        if (isLayoutMixedSuperposed() && tabbedContainer != nullptr)
        {
            // The juxtaposed views share a single tab, so it is the group's tab that is looked up.
            // The lookup gives a negative index when the group is not among the tabs.
            const int tab = tabbedContainer->getIndexOfTabContentComponent (juxtaposedGroup.get());
            if (tab >= 0 && tab < tabbedContainer->getNumTabs())
            {
                tabbedContainer->setCurrentTabIndex (tab);
                // Showing the group fronts its first view; the view asked for stays foremost.
                foremost = index;
            }
        }
    }

    moveForemostState (previous, index);
    if (listener != nullptr)
        listener->viewIndexChanged (foremost);
    containerRefresh (-1, false, true);
}

// For a view that is already reachable on screen: unlike the index form it does not touch the
// tabs. Null, an unknown view and the current foremost view are ignored.
void EditorContainer::setForemost (VopaEditor* view)
{
    const int index = getIndexOfView (view);
    if (index < 0 || index == foremost)
        return;

    moveForemostState (foremost, index);
    foremost = index;
    if (listener != nullptr)
        listener->viewIndexChanged (foremost);
    containerRefresh (-1, false, true);
}

//==================================================================================================
// Change propagation.

bool EditorContainer::alignEditors (bool keepDomain)
{
    auto* front = views[foremost];
    if (front == nullptr)
        return false;

    const auto group = front->getDomainAlignGroup();
    double newRangeMax = 0.0, newHMin = 0.0;

    if (group.isEmpty())
    {
        front->initOriginalLength (true);
        auto* innermost = front->getInnermostEditor();
        newRangeMax = innermost->getContentLength();
        newHMin = innermost->getContentHMin();
    }
    else
    {
        for (auto* view : views)
        {
            if (! isShown (*view) || view->getDomainAlignGroup() != group)
                continue;
            view->initOriginalLength (true);
            auto* innermost = view->getInnermostEditor();
            // Both values started at 0, so within a group rangeMax cannot fall below 0 and hMin
            // cannot rise above it.
            newRangeMax = std::max (newRangeMax, innermost->getContentLength());
            newHMin = std::min (newHMin, innermost->getContentHMin());
        }
    }

    const double oldRangeMax = rangeMax;
    // A length that is zero, negative or not finite would leave no usable axis, so a small
    // positive one takes its place.
    if (! VopaUtilities::isFiniteAsFloat (newRangeMax) || newRangeMax <= 0.0)
        newRangeMax = 1.1;
    if (! VopaUtilities::isFiniteAsFloat (newHMin))
        newHMin = 0.0;
    rangeMax = newRangeMax;
    hMin = newHMin;

    if (! keepDomain)
    {
        placeDomain (hMin, rangeMax);
        if (listener != nullptr)
            listener->domainChanged (hMin, rangeMax);
        // With zoom 1.0 the transposition cancels the lower end: hMin -50 gives 50.
        transposition = -hMin;
        zoom = 1.0;
    }

    return rangeMax != oldRangeMax;
}

// Gives one common pair of value bounds to all views, including those not shown.
void EditorContainer::alignViewBounds()
{
    if (views.isEmpty())
        return;

    double lower = 0.0, upper = 0.0;
    getCurrentMaxViewBounds (&lower, &upper);
    for (auto* view : views)
        view->setViewBounds (lower, upper);
}

// A negative view addresses all of them. An index past the end is clamped to the last view: 7
// among three views becomes 2. When the single view addressed is not shown, the container does not
// follow the change either.
void EditorContainer::objectChanged (int view, VopaTypes::change_type change, ChangesElsewhere elsewhere,
                                     int firstRow, int lastRow)
{
    // A view not shown does not hear the change, but lets go of its elements all the same: shown
    // again, it holds none that may have moved.
    const auto tell = [this, change, elsewhere, firstRow, lastRow] (VopaEditor& v)
    {
        letGoOfElements (v, elsewhere);
        if (! isShown (v))
            return false;
        if (elsewhere.ownWritesOnly)
            v.ownChangeHeard (change, firstRow, lastRow);
        else
            v.changeHeard (change, firstRow, lastRow);
        return true;
    };
    if (view < 0)
    {
        for (auto* v : views)
            tell (*v);
    }
    else
    {
        // With no views there is nothing to clamp to.
        if (views.isEmpty())
            return;
        if (! tell (*views.getUnchecked (std::min (view, views.size() - 1))))
            return;
    }
    followViewChanges (change);
}

// heardChange is asked by index for shown views and decides between a full change and a plain
// redraw. The container follows once, after the loop.
void EditorContainer::redrawViews (const std::function<bool (int view)>& heardChange)
{
    // As objectChanged (-1, other): nothing changed elsewhere, so no view lets go of what it holds.
    for (int i = 0; i < views.size(); ++i)
    {
        auto& v = *views.getUnchecked (i);
        if (! isShown (v))
            continue;
        if (heardChange (i))
            v.objectChanged (VopaTypes::change_other);
        else
            v.redrawUnchanged();
    }
    followViewChanges (VopaTypes::change_other);
}

void EditorContainer::letGoOfElements (VopaEditor& view, ChangesElsewhere elsewhere)
{
    // Kind 0 means that nothing changed elsewhere. Otherwise elements are let go unless the change
    // type is known to keep them in place.
    const auto mayMove = [] (int kind)
    { return kind != 0 && ! VopaTypes::keepsElementsInPlace ((VopaTypes::change_type) kind); };
    auto* nested = view.getNestedEditor();
    if (! mayMove (elsewhere.view) && (nested == nullptr || ! mayMove (elsewhere.nested)))
        return;
    // The host hears every change of a selection: one made by letting go too, once for the view.
    // Counted first: reading a selection drops the events the data no longer has.
    const int heldBefore = view.getHeldSelectionCount();
    const int nestedHeldBefore = nested != nullptr ? nested->getHeldSelectionCount() : 0;
    const auto before = view.getSelection();
    const auto nestedBefore = nested != nullptr ? nested->getSelection() : juce::Array<int>();
    // The view and its nested editor are judged separately, since a change may concern one and not
    // the other.
    if (mayMove (elsewhere.view))
        view.letGoOfOwnElements ((VopaTypes::change_type) elsewhere.view);
    if (nested != nullptr && mayMove (elsewhere.nested))
        nested->letGoOfElements ((VopaTypes::change_type) elsewhere.nested);
    auto* host = getVopaListener();
    if (host == nullptr)
        return;
    // Compared by what the view held too: events the change freed are no longer found among the data.
    if (view.getSelection() != before || view.getHeldSelectionCount() != heldBefore)
        host->outputEditorSelection (&view, view.getSelectionBounds(), {});
    else if (nested != nullptr
             && (nested->getSelection() != nestedBefore || nested->getHeldSelectionCount() != nestedHeldBefore))
        host->outputEditorSelection (nested, nested->getSelectionBounds(), {});
}

// Sizes are marked settled before sizeChanged runs. Views not shown are skipped.
void EditorContainer::viewsResized()
{
    for (auto* v : views)
        if (isShown (*v))
        {
            v->markSizeSettled();
            v->sizeChanged();
        }
    followViewChanges (VopaTypes::change_other);
}

void EditorContainer::followViewChanges (VopaTypes::change_type change)
{
    // Each view hears of its change once: a new length is the container's own business (domain,
    // scrollbar, rulers), which re-measuring the views again would only repeat.
    if (change == VopaTypes::change_replace)
    {
        // Replaced content gets a fresh layout and a domain over its whole range, where the other
        // changes keep the domain being looked at.
        updateContainer (true, false);
    }
    else
    {
        alignToLength (true);
        updateDomainScrollbar (true);
        if (autoDomainBounds == 1)
            setDefaultZoom (false);
    }

    refresh();

    if (alignViewBoundsSetting == 1)
        alignViewBounds();
}

// Gives the view that is, or contains, the pressed component, and -1 when nothing is pressed or
// the component lies outside the views.
int EditorContainer::getPressedViewIndex()
{
    if (auto* pressed = pressedComponent.get())
        for (int i = 0; i < views.size(); ++i)
            if (views.getUnchecked (i) == pressed || views.getUnchecked (i)->isParentOf (pressed))
                return i;
    return -1;
}

// Measures the content and brings the axis into line, stopping early when neither the range nor
// the domain moved so that unchanged pictures are not redrawn. With keepDomain false, alignEditors
// has already placed the domain, zoom and transposition.
void EditorContainer::alignToLength (bool keepDomain)
{
    const double oldRangeMax = rangeMax, oldHMin = hMin, oldMin = domainMin, oldMax = domainMax;
    alignEditors (keepDomain);
    if (rangeMax == oldRangeMax && hMin == oldHMin && domainMin == oldMin && domainMax == oldMax)
        return;
    // One time axis: the views that map through the zoom and the transposition place time where
    // those that map through the domain do, and every picture made for the old axis is redrawn.
    int steps = tailHighlight | tailCursor | tailRefresh;
    if (keepDomain)
    {
        // A domain that shorter content no longer reaches moves back to end with it, as wide as it was.
        if (domainMin >= rangeMax)
        {
            // For a domain from 80 to 100 and content now ending at 50, start is 30 and the domain
            // becomes 30 to 50. If the content is shorter than the domain is wide, start stops at
            // getRangeMin(). A domain that begins before the end of the content stays where it is.
            const double start = std::max (getRangeMin(), rangeMax - domainRange);
            placeDomain (start, start + domainRange);
            steps |= tailReport;
        }
        zoomToDomain();
        transposition = -domainMin;
    }
    // The scrollbar follows without pulling a domain that lies past the content back within it.
    updateDomainScrollbar (true);
    finishDomainChange (steps);
}

void EditorContainer::updateDomainScrollbar (bool visibleRange)
{
    if (views.isEmpty())
        removeDomainScrollbar();
    else if (domainScrollbar != nullptr && domainScrollbarVisible)
        domainScrollbar->updateToListeners (visibleRange);
}

// The axis is aligned before anything is laid out or told, because the layout, the buffers views
// and the listeners come after it and may read the new range.
void EditorContainer::updateContainer (bool relayout, bool keepDomain)
{
    alignToLength (keepDomain);
    if (alignViewBoundsSetting == 1)
        alignViewBounds();
    if (relayout)
        resized();
    if (! keepDomain)
        updateDomainScrollbar (false);

    // At most one of the two buffers views is told, and the summary comes first.
    if (buffersSummaryVisible && buffersSummary != nullptr)
        buffersSummary->objectChanged (VopaTypes::change_other);
    else if (buffersInfoVisible && buffersInfo != nullptr)
        buffersInfo->objectChanged (VopaTypes::change_other);

    if (indexChooserVisible)
        refreshIndexChooser();

    refresh();
    notifyEditorContainerListeners();
}

// A negative view refreshes all shown views. dirty marks the backgrounds for redrawing, and rulers
// redraws the range ruler background as well.
void EditorContainer::containerRefresh (int view, bool dirty, bool rulers)
{
    auto refreshView = [this, dirty, rulers] (VopaEditor& target)
    {
        auto* innermost = target.getInnermostEditor();
        // Marks each editor on the way from the outer view to the innermost, as any of them may
        // have a background. The loop ends on reaching innermost, so the chain of inner editors
        // has to lead there.
        if (dirty)
            for (auto* e = &target;; e = e->getInnerEditor())
            {
                e->markBackgroundDirty();
                if (e == innermost)
                    break;
            }
        // Without a size there is no area to draw the ruler background into.
        if (rulers && getWidth() > 0 && getHeight() > 0)
        {
            innermost->markOpacityDirty();
            innermost->createAndDrawRangeRulerBackground();
        }
        if (innermost->getContainer() != nullptr)
            innermost->getContainer()->refresh();
    };

    if (view < 0)
    {
        for (auto* v : views)
            if (isShown (*v))
                refreshView (*v);
    }
    else if (auto* v = views[view])
    {
        if (isShown (*v))
            refreshView (*v);
    }

    refresh();
    notifyEditorContainerListeners();
}

// Repaint requests made through here are dropped while noRepaint is set.
void EditorContainer::refresh()
{
    if (! noRepaint)
        repaint();
}

void EditorContainer::refreshIndexChooser()
{
    if (indexChooser != nullptr)
        indexChooser->refresh();
}

// The pointer is not owned. Whoever destroys the listener has to take it out of the list first, as
// the ruler and toolbar steps above do.
void EditorContainer::addEditorContainerListener (EditorContainerListener* containerListener)
{
    containerListeners.add (containerListener);
}

void EditorContainer::notifyEditorContainerListeners()
{
    // The size is read again on every pass, so a listener that changes the list from its callback
    // does not cause a read past the end.
    for (int i = 0; i < containerListeners.size(); ++i)
        containerListeners.getUnchecked (i)->containerChanged();
}

// Hands the current value of noRepaint to the listeners, so the flag has to be set before the
// call.
void EditorContainer::notifyEditorContainerListenersNoRepaint()
{
    for (int i = 0; i < containerListeners.size(); ++i)
        containerListeners.getUnchecked (i)->containerNoRepaint (noRepaint);
}
