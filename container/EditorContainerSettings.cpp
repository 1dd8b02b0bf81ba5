// Settings of the chrome and of the container as a whole, a few small queries, and the lists of the
// properties that differ from their reference values.
//
// Words used below: the juxtaposed re-sizing (resizeJuxtaposedViews) recomputes the views' sizes for
// the room the chrome leaves; the relayout is resized(); "refresh all" is containerRefresh (-1, true,
// true); a repaint is refresh(), which the no-repaint flag suppresses.
#include "container/EditorContainer.h"

#include "container/EditorFactory.h"

// Feeds the stored sizes back in instead of starting from an empty list. Mixed layouts qualify
// only while they have stored sizes. The setters below call this before resized(), so that the
// relayout works with the new sizes.
void EditorContainer::resizeJuxtaposedViews()
{
    if (! views.isEmpty() && (isLayoutJuxtaposed() || ! splitSizes.isEmpty()))
        initJuxtaposedEditorsSizes (splitSizes);
}

//==================================================================================================
// Domain scrollbar and rulers.

void EditorContainer::setDomainScrollbarColor (bool useContainerBackground, juce::Colour colour)
{
    if (domainScrollbar != nullptr)
        domainScrollbar->setScrollbarColor (useContainerBackground, colour);
}

void EditorContainer::setDomainScrollbarVisible (bool shouldBeVisible)
{
    // The flag is stored before the null test, so the choice is kept even while there is no
    // scrollbar. The other visibility setters for the chrome do the same.
    domainScrollbarVisible = shouldBeVisible;
    if (domainScrollbar == nullptr)
        return;

    // In JUCE a z-order of -1 puts the child in front of its siblings.
    if (shouldBeVisible)
        addAndMakeVisible (*domainScrollbar, -1);
    else
        removeChildComponent (domainScrollbar.get());

    resizeJuxtaposedViews();
    // This repaints the ruler directly instead of through refresh(), so the no-repaint flag has to
    // be tested here.
    if (rangeRulerVisible && rangeRuler != nullptr && ! noRepaint)
        rangeRuler->repaint();
    resized();
}

void EditorContainer::setDomainScrollbarSize (int size)
{
    domainScrollbarSize = size;
    resized();
}

void EditorContainer::setRangeRulerVisible (bool shouldBeVisible)
{
    rangeRulerVisible = shouldBeVisible;
    if (rangeRuler == nullptr)
        return;

    if (shouldBeVisible)
        addAndMakeVisible (*rangeRuler, -1);
    else
        removeChildComponent (rangeRuler.get());
    resized();
}

void EditorContainer::setRangeRulerSize (int size)
{
    rangeRulerSize = size;
    resized();
    containerRefresh (-1, true, true);
}

void EditorContainer::setRangeRulerGridVisible (bool shouldBeVisible)
{
    // No component comes or goes with the grid, so the content is refreshed and repainted without
    // a relayout.
    rangeRulerGridVisible = shouldBeVisible;
    containerRefresh (-1, true, true);
    refresh();
}

void EditorContainer::setDomainRulerVisible (bool shouldBeVisible)
{
    domainRulerVisible = shouldBeVisible;
    if (domainRuler == nullptr)
        return;

    // Registering does not look for an earlier entry: a ruler shown twice is told twice until it is
    // hidden, which takes every entry away.
    if (shouldBeVisible)
    {
        addAndMakeVisible (*domainRuler, -1);
        addEditorContainerListener (domainRuler.get());
    }
    else
    {
        removeChildComponent (domainRuler.get());
        // Once hidden, the ruler is no longer told of container changes. Showing it again
        // registers it anew.
        containerListeners.removeAllInstancesOf (domainRuler.get());
    }

    resizeJuxtaposedViews();
    resized();
    containerRefresh (-1, true, true);
}

void EditorContainer::setDomainRulerPosition (bool onTop)
{
    domainRulerOnTop = onTop;
    resizeJuxtaposedViews();
    resized();
    containerRefresh (-1, true, true);
}

void EditorContainer::setDomainRulerTimeUnit (VopaTypes::time_unit_type unit)
{
    // Container and ruler each hold the unit. The container's copy is set even when there is no
    // ruler.
    domainRulerTimeUnit = unit;
    if (domainRuler != nullptr)
        domainRuler->setDomainRulerTimeUnit (unit);
    containerRefresh (-1, true, true);
    refresh();
}

void EditorContainer::setDomainRulerGridVisible (bool shouldBeVisible)
{
    domainRulerGridVisible = shouldBeVisible;
    containerRefresh (-1, true, true);
    refresh();
}

void EditorContainer::setDomainRulerShowJustBounds (bool justBounds)
{
    // The container keeps no copy of this setting, so without a ruler the call has no effect. The
    // same goes for the ruler's colours, dashes and unit label below.
    if (domainRuler == nullptr)
        return;
    domainRuler->setShowJustBounds (justBounds);
    refresh();
}

void EditorContainer::setDomainRulerSize (int size)
{
    domainRulerSize = size;
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setDomainRulerForegroundColor (juce::Colour colour)
{
    if (domainRuler != nullptr)
        domainRuler->setDomainRulerForegroundColor (colour);
}

void EditorContainer::setDomainRulerBackgroundColor (juce::Colour colour)
{
    if (domainRuler != nullptr)
        domainRuler->setDomainRulerBackgroundColor (colour);
}

void EditorContainer::setDomainRulerDashesVisible (bool shouldBeVisible)
{
    if (domainRuler != nullptr)
        domainRuler->setDomainRulerDashesVisible (shouldBeVisible);
}

void EditorContainer::setDomainRulerTimeUnitVisible (bool shouldBeVisible)
{
    if (domainRuler != nullptr)
        domainRuler->setTimeUnitVisible (shouldBeVisible);
}

juce::Colour EditorContainer::getDomainRulerBackground()
{
    // Without a ruler the container's own background is the answer, so callers get a usable colour
    // in either case. The getters for the index chooser and the toolbar fall back in the same way.
    return domainRuler != nullptr ? domainRuler->getDomainRulerBackgroundColor() : backgroundColour;
}

juce::Colour EditorContainer::getDomainRulerForeground()
{
    return domainRuler != nullptr ? domainRuler->getDomainRulerForegroundColor() : juce::Colours::black;
}

//==================================================================================================
// Index chooser and its buffers views.

void EditorContainer::setIndexChooserVisible (bool shouldBeVisible)
{
    indexChooserVisible = shouldBeVisible;
    if (indexChooser == nullptr)
        return;

    if (shouldBeVisible)
    {
        addAndMakeVisible (*indexChooser, -1);
    }
    else
    {
        // The chooser's open buffers view goes with it; at most one of the two is open.
        if (buffersSummaryVisible)
            indexChooser->setBuffersSummaryVisible (false);
        else if (buffersInfoVisible)
            indexChooser->setBuffersInfoVisible (false);
        removeChildComponent (indexChooser.get());
    }

    // Showing and hiding both change the room left for the views, so the sizes are recomputed on
    // either path before the relayout.
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setIndexChooserListener (IndexChooserListener* chooserListener)
{
    if (indexChooser != nullptr)
        indexChooser->setListener (chooserListener);
}

void EditorContainer::setIndexChooserPosition (VopaTypes::position_type position)
{
    // Kept here as well as in the chooser, so the position is remembered when there is no chooser.
    // Size and shape are handled alike.
    indexChooserPosition = position;
    if (indexChooser != nullptr)
        indexChooser->setPosition (position);
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setIndexChooserSize (int size)
{
    indexChooserSize = size;
    if (indexChooser != nullptr)
        indexChooser->setSize (size);
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setIndexChooserShape (VopaTypes::indexchooser_shape shape)
{
    indexChooserShape = shape;
    if (indexChooser != nullptr)
        indexChooser->setShape (shape);
    resized();
}

void EditorContainer::setIndexChooserRange (int first, int count)
{
    if (indexChooser != nullptr)
        indexChooser->setRange (first, count);
}

void EditorContainer::setIndexChooserForegroundColor (juce::Colour colour)
{
    if (indexChooser != nullptr)
        indexChooser->setIndexChooserForegroundColor (colour);
}

void EditorContainer::setIndexChooserBackgroundColor (juce::Colour colour)
{
    if (indexChooser != nullptr)
        indexChooser->setIndexChooserBackgroundColor (colour);
}

juce::Colour EditorContainer::getIndexChooserBackground()
{
    return indexChooser != nullptr ? indexChooser->getIndexChooserBackground() : backgroundColour;
}

juce::Colour EditorContainer::getIndexChooserForeground()
{
    return indexChooser != nullptr ? indexChooser->getIndexChooserForeground() : juce::Colours::black;
}

// Shared by the summary and info setters. shownView and shownFlag are references to the
// container's members for the view concerned, so writing to them changes the container's state.
void EditorContainer::showBuffersView (VopaEditor*& shownView, bool& shownFlag, juce::Component* view, bool show)
{
    // Only a change of state counts: while a view is shown, a second request to show is ignored
    // even if it brings another component.
    if (show == shownFlag)
        return;
    shownFlag = show;

    if (show)
    {
        // The chooser's buffers views are editors: the container updates them with the content.
        shownView = dynamic_cast<VopaEditor*> (view);
        // A component that is not an editor leaves the pointer null: the flag is set but nothing
        // is added, and hiding it later finds nothing to remove.
        if (shownView != nullptr)
            addAndMakeVisible (*shownView, -1);
    }
    else if (shownView != nullptr)
    {
        // Hiding works on the remembered view, not on the argument. The view is detached and
        // forgotten here, not deleted.
        removeChildComponent (shownView);
        shownView = nullptr;
    }

    resized();
}

void EditorContainer::dropBuffersViews()
{
    // Detaches both views directly, without going through the index chooser and without a
    // relayout. Looping over the addresses of the members lets the loop reset the pointers
    // themselves.
    for (auto* shown : { &buffersSummary, &buffersInfo })
    {
        if (*shown != nullptr)
            removeChildComponent (*shown);
        *shown = nullptr;
    }
    buffersSummaryVisible = buffersInfoVisible = false;
}

void EditorContainer::setBuffersSummaryVisible (juce::Component* summary, bool show)
{
    showBuffersView (buffersSummary, buffersSummaryVisible, summary, show);
}

void EditorContainer::setBuffersInfoVisible (juce::Component* info, bool show)
{
    showBuffersView (buffersInfo, buffersInfoVisible, info, show);
}

VopaEditor* EditorContainer::createBuffersSummaryEditor (void* object, void* client,
                                                         _vopaGuiInterfaceBuffersSummary* record)
{
    // This only creates the editor and hands it to the caller. It becomes visible through
    // setBuffersSummaryVisible, and the info editor likewise through its own setter.
    return EditorFactory::createBuffersSummary (object, client, record, this, listener);
}

VopaEditor* EditorContainer::createBuffersInfoEditor (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record)
{
    return EditorFactory::createBuffersInfo (object, client, record, this, listener);
}

//==================================================================================================
// Toolbar.

void EditorContainer::setToolbarVisible (VopaTypes::toolbar_visibility visibility)
{
    // Stored first, so that isToolbarShown() below answers for the new value.
    toolbarVisibility = visibility;
    if (toolbar == nullptr)
        return;

    if (! isToolbarShown())
    {
        // The fold state is left alone while the toolbar is hidden.
        removeChildComponent (toolbar.get());
    }
    else
    {
        addAndMakeVisible (*toolbar, -1);
        // Values past retractable show the toolbar and leave its fold as it was.
        if (visibility == VopaTypes::toolbar_retractable)
            toolbarRetracted = true;
        else if (visibility == VopaTypes::toolbar_visible)
            toolbarRetracted = false;
    }

    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setToolbarPosition (VopaTypes::position_type position)
{
    // No null test is needed, since only container state changes and the relayout applies it.
    toolbarPosition = position;
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setToolbarSize (int size)
{
    toolbarSize = size;
    resizeJuxtaposedViews();
    resized();
}

void EditorContainer::setToolbarBackgroundColor (juce::Colour colour)
{
    if (toolbar != nullptr)
        toolbar->setToolbarBackgroundColor (colour);
}

juce::Colour EditorContainer::getToolbarBackgroundColor()
{
    return toolbar != nullptr ? toolbar->getToolbarBackgroundColor() : backgroundColour;
}

//==================================================================================================
// Tabs, split bars, container-wide settings.

void EditorContainer::setTabsBarBackgroundColor (juce::Colour colour)
{
    // This changes the background of the whole container, and with it whether the container is
    // opaque. Unlike setColorShades it does not pass the colour on to the views, the tabs or the
    // other chrome.
    setFillColour (colour);
    refresh();
}

void EditorContainer::setTabsVisible (bool shouldBeVisible)
{
    tabsVisible = shouldBeVisible;
    if (tabbedContainer == nullptr)
        return;

    // The depth is asked for after the flag has been stored, so that it reflects the new setting.
    tabbedContainer->setTabBarDepth (getTabDepth());
    resized();
    if (rangeRulerVisible && rangeRuler != nullptr && ! noRepaint)
        rangeRuler->repaint();
}

void EditorContainer::setTabsSize (int size)
{
    // Stored as given; only the depth passed on below is kept from going negative. A size of -5
    // gives a depth of 0, while getChangedTabsProperties still compares -5.
    tabsSize = size;
    if (tabbedContainer == nullptr)
        return;

    // Hidden tabs take the new depth too, until they are hidden again.
    tabbedContainer->setTabBarDepth (std::max (0, size));
    resized();
}

void EditorContainer::setTabsPosition (bool acrossStack)
{
    // Kept even without tabs, because setOrientation reads the flag when it picks the side.
    tabsPositionFlag = acrossStack;
    if (tabbedContainer == nullptr)
        return;

    // The same flag means a different side in each orientation: right instead of top when
    // vertical, top instead of left when horizontal. Change this together with setOrientation.
    if (isVertical())
        tabbedContainer->setOrientation (acrossStack ? EditorTabbedButtonBar::TabsAtRight : EditorTabbedButtonBar::TabsAtTop);
    else
        tabbedContainer->setOrientation (acrossStack ? EditorTabbedButtonBar::TabsAtTop : EditorTabbedButtonBar::TabsAtLeft);
    resized();
}

void EditorContainer::setSplit (juce::Array<float> ratios)
{
    // There is no test for the layout here, unlike in the two split setters that follow.
    initJuxtaposedEditorsSizes (ratios);
    resized();
}

void EditorContainer::setSplitVisible (bool shouldBeVisible)
{
    // Outside the juxtaposed layout the request is dropped, not stored for later. setSplitSize, by
    // contrast, stores its value in any layout.
    if (! isLayoutJuxtaposed() || shouldBeVisible == splitVisible)
        return;

    splitVisible = shouldBeVisible;
    // Hidden bars are only detached and stay in splitBars, so showing them again needs no new
    // ones.
    for (auto* bar : splitBars)
    {
        if (shouldBeVisible)
            addAndMakeVisible (bar, -1);
        else
            removeChildComponent (bar);
    }
    // The stored sizes are run through the sizing again, because the bars no longer take the same
    // room between the views.
    initJuxtaposedEditorsSizes (splitSizes);
    resized();
}

void EditorContainer::setSplitSize (int size)
{
    splitSize = size;
    if (! isLayoutJuxtaposed())
        return;
    initJuxtaposedEditorsSizes (splitSizes);
    resized();
}

void EditorContainer::setSplitHighlight (bool shouldHighlight)
{
    // Reaches only the bars that exist now; the container keeps no copy of the setting in this
    // method.
    for (auto* bar : splitBars)
        bar->setHighlight (shouldHighlight);
    refresh();
}

void EditorContainer::setNoRepaint (bool shouldNotRepaint)
{
    for (auto* view : views)
        view->setViewNoRepaint (shouldNotRepaint);
    // Set before the listeners are told, so one that asks the container back gets the new value.
    // Lifting the flag does not itself trigger a repaint here.
    noRepaint = shouldNotRepaint;
    notifyEditorContainerListenersNoRepaint();
}

void EditorContainer::setAutoDomainBounds (int setting)
{
    autoDomainBounds = setting;
    // Any non-zero setting aligns the views at once. Setting 0 only stores the value and leaves
    // their present bounds as they are.
    if (setting != 0)
        alignEditors (false);
}

//==================================================================================================
// Queries.

int EditorContainer::getContainerTextWidth (juce::String text, juce::Font font)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return font.getStringWidth (text);
}

void EditorContainer::getHorizontalRange (double* min, double* max)
{
    *min = getDomainMin();
    *max = getDomainMax();
}

juce::String EditorContainer::getTabName (int index)
{
    // With fewer than two views the name is reported as empty, even if a tab exists for the single
    // view.
    if (tabbedContainer == nullptr || views.size() < 2)
        return {};
    return tabbedContainer->getTabNames()[index];
}

bool EditorContainer::isForemost (VopaEditor* view)
{
    // Without tabs no view covers another, so any view counts as foremost.
    return tabbedContainer == nullptr || tabbedContainer->isSelected (view);
}

juce::StringArray EditorContainer::getChangedContainerProperties()
{
    // An empty list means that everything is at its reference: horizontal, superposed, white,
    // opacity 0 and foremost 0. The exact comparison of the opacity works because setOpacity
    // stores negative input as exactly 0.
    juce::StringArray names;
    if (orientation != VopaTypes::orientation_horizontal)
        names.add ("orientation");
    if (layout != VopaTypes::layout_superposed)
        names.add ("layout");
    if (backgroundColour != juce::Colours::white)
        names.add ("bgcolor");
    if (opacity != 0.0f)
        names.add ("opacity");
    if (getForemost() != 0)
        names.add ("foremost");
    return names;
}

juce::StringArray EditorContainer::getChangedDomainScrollbarProperties()
{
    juce::StringArray names;
    if (domainScrollbarSize != 10)
        names.add ("size");
    // Here visible is the reference, so the name is listed when the scrollbar is hidden. For the
    // domain ruler it is the other way round.
    if (! domainScrollbarVisible)
        names.add ("visible");
    // The colour has no reference value to compare with; the scrollbar itself says whether one was
    // set. Without a scrollbar it is not listed.
    if (domainScrollbar != nullptr && domainScrollbar->isScrollbarColorSet())
        names.add ("color");
    return names;
}

juce::StringArray EditorContainer::getChangedTabsProperties()
{
    // With a size of 25 and visible tabs the list holds only "size"; hiding the tabs adds
    // "visible".
    juce::StringArray names;
    if (tabsSize != 20)
        names.add ("size");
    if (! tabsVisible)
        names.add ("visible");
    return names;
}

juce::StringArray EditorContainer::getChangedRulerProperties()
{
    // The references are fixed values, not the construction defaults: a ruler that was never hidden
    // is reported as visible.
    juce::StringArray names;
    // A visible ruler on top, of size 15, with no grid and no colours set, gives a list with just
    // "visible".
    if (domainRulerVisible)
        names.add ("visible");
    if (! isDomainRulerOnTop())
        names.add ("position");
    if (domainRulerSize != 15)
        names.add ("size");
    if (isDomainRulerGridVisible())
        names.add ("grid");
    if (domainRuler != nullptr && domainRuler->isDomainRulerForegroundColorSet())
        names.add ("fgcolor");
    if (domainRuler != nullptr && domainRuler->isDomainRulerBackgroundColorSet())
        names.add ("bgcolor");
    return names;
}
