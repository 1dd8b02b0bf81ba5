/*
 * Keeps an array of content components in step with the tabs of a bar and shows the one belonging
 * to the current tab. Position i in the array and tab i in the bar belong together, so additions
 * and removals change both. A changed selection enters through changeCallback, where refresh swaps
 * the visible child and lays everything out before the owner is told. Names, tab colours and the
 * current index are stored in the bar alone, and the methods here pass them through.
 */
#include "chrome/EditorTabbedContainer.h"

#include "chrome/EditorTabBarButton.h"
#include "chrome/EditorTabCompButtonBar.h"
#include "framework/TabbedContainerOwner.h"

const juce::Identifier EditorTabbedContainer::deleteComponentId ("deleteByTabComp_");

namespace
{
// Null counts as unmarked, and so does a content without the property, because a missing value
// converts to false.
bool isMarkedForDeletion (juce::Component* content)
{
    return content != nullptr && (bool) content->getProperties()[EditorTabbedContainer::deleteComponentId];
}
} // namespace

EditorTabbedContainer::EditorTabbedContainer (TabbedContainerOwner* ownerToUse,
                                              EditorTabbedButtonBar::Orientation orientation)
    : owner (ownerToUse)
{
    // While the bar is being constructed tabs is still null, so its constructor must not call
    // methods here that use tabs.
    tabs = std::make_unique<EditorTabCompButtonBar> (*this, orientation);
    addAndMakeVisible (*tabs);
}

EditorTabbedContainer::~EditorTabbedContainer()
{
    // Contents are deleted only with their tabs; the shown one is just let go.
    if (auto* content = shownContent.getComponent())
        removeChildComponent (content);
    tabs.reset();
}

EditorTabbedButtonBar& EditorTabbedContainer::getTabbedButtonBar() const
{
    return *tabs;
}

//==============================================================================
void EditorTabbedContainer::addTab (const juce::String& name, juce::Colour colour, juce::Component* content,
                                    bool deleteWhenRemoved, int insertIndex)
{
    // The bar refuses a tab without a name; the contents must stay in step with its tabs.
    if (name.isEmpty())
        return;

    // With three contents, -1 or 3 appends, while 1 moves the second and third up. A null content
    // is stored too, to hold the tab's place.
    if (insertIndex < 0 || insertIndex >= contents.size())
        contents.add (content);
    else
        contents.insert (insertIndex, content);

    if (content != nullptr)
        content->getProperties().set (deleteComponentId, deleteWhenRemoved);

    // Comes last: if the bar selects the new tab and calls back, refresh already finds its
    // content.
    tabs->addTab (name, colour, insertIndex);
}

void EditorTabbedContainer::removeTab (int index)
{
    if (index >= 0 && index < contents.size())
    {
        auto* content = contents[index];
        if (isMarkedForDeletion (content))
        {
            if (shownContent == content)
                shownContent = nullptr;
            delete content;
        }
        // Done before the bar drops its tab, so that a refresh set off by the bar cannot pick up
        // the deleted pointer.
        contents.remove (index);
    }

    tabs->removeTab (index);
}

void EditorTabbedContainer::clearTabs()
{
    if (auto* content = shownContent.getComponent())
    {
        content->setVisible (false);
        removeChildComponent (content);
    }
    shownContent = nullptr;

    // The contents are still alive and listed at this point, so a callback from the bar meets no
    // dangling pointer.
    tabs->clearTabs();

    for (int i = contents.size(); --i >= 0;)
        if (isMarkedForDeletion (contents[i]))
            delete contents[i];

    // Follows the deletions at once, since the array still holds the deleted pointers.
    contents.clear();
}

void EditorTabbedContainer::setTabName (int index, const juce::String& name)
{
    tabs->setTabName (index, name);
}

int EditorTabbedContainer::getNumTabs() const
{
    return tabs->getNumTabs();
}

juce::StringArray EditorTabbedContainer::getTabNames() const
{
    return tabs->getTabNames();
}

juce::Component* EditorTabbedContainer::getTabContentComponent (int index) const
{
    // Array gives null for an index out of range, which looks the same as a tab without a content.
    return contents[index];
}

int EditorTabbedContainer::getIndexOfTabContentComponent (juce::Component* component) const
{
    // A null argument finds the first tab that has no content.
    for (int i = 0; i < tabs->getNumTabs(); ++i)
        if (contents[i] == component)
            return i;
    return -1;
}

juce::Colour EditorTabbedContainer::getTabBackgroundColour (int index) const
{
    return tabs->getTabBackgroundColour (index);
}

void EditorTabbedContainer::setTabBackgroundColour (int index, juce::Colour colour)
{
    tabs->setTabBackgroundColour (index, colour);
    if (index == getCurrentTabIndex())
        repaint();
}

void EditorTabbedContainer::setCurrentTabIndex (int index)
{
    tabs->setCurrentTabIndex (index, true);
}

int EditorTabbedContainer::getCurrentTabIndex() const
{
    return tabs->getCurrentTabIndex();
}

juce::String EditorTabbedContainer::getCurrentTabName() const
{
    return tabs->getCurrentTabName();
}

bool EditorTabbedContainer::isSelected (juce::Component* component) const
{
    // Without the null test, a null argument would count as selected whenever nothing is shown.
    return component != nullptr && shownContent == component;
}

void EditorTabbedContainer::setOrientation (EditorTabbedButtonBar::Orientation orientation)
{
    tabs->setOrientation (orientation);
    // Called by hand because the container's own bounds have not changed, so JUCE would not do it.
    resized();
}

EditorTabbedButtonBar::Orientation EditorTabbedContainer::getOrientation() const
{
    return tabs->getOrientation();
}

void EditorTabbedContainer::setTabBarDepth (int depth)
{
    if (depth != tabBarDepth)
    {
        tabBarDepth = depth;
        resized();
    }
}

void EditorTabbedContainer::setIndent (int newIndent)
{
    // Only stored; the contents move at the next resized.
    indent = newIndent;
}

void EditorTabbedContainer::setOutline (juce::Colour colour, int thickness)
{
    outlineColour = colour;
    outlineThickness = thickness;
    repaint();
}

void EditorTabbedContainer::backgroundChanged (int tab, juce::Colour colour)
{
    opacityChanged();

    if (tab < 0)
    {
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            setTabBackgroundColour (i, colour);
    }
    else
    {
        setTabBackgroundColour (tab, colour);
    }

    outlineColour = colour;
    // Turns the outline off in paint until setOutline gives a thickness again; the next resized
    // also drops it from the margins.
    outlineThickness = 0;
    repaint();
}

void EditorTabbedContainer::opacityChanged()
{
    // Sends the owner's present opacity back to it together with the current index.
    owner->setOpacity (getCurrentTabIndex(), owner->getOpacity());
}

void EditorTabbedContainer::refresh()
{
    if (auto* content = shownContent.getComponent())
    {
        content->setVisible (false);
        removeChildComponent (content);
    }
    shownContent = nullptr;

    const int current = getCurrentTabIndex();
    if (current >= 0)
    {
        shownContent = getTabContentComponent (current);
        if (auto* content = shownContent.getComponent())
        {
            // Parented before it learns that it is visible.
            addChildComponent (content);
            content->setVisible (true);
            // The argument asks for keyboard focus as well.
            content->toFront (true);
        }
        repaint();
    }

    tabs->refresh();
    resized();
}

void EditorTabbedContainer::changeCallback (int index, const juce::String& name)
{
    // Done first, so that the new content is already showing when the owner is told.
    refresh();
    currentTabChanged (index, name);
}

void EditorTabbedContainer::currentTabChanged (int index, const juce::String&)
{
    owner->currentTabChanged (index);
}

void EditorTabbedContainer::popupMenuClickOnTab (int, const juce::String&)
{
}

EditorTabBarButton* EditorTabbedContainer::createTabButton (const juce::String& name, int index)
{
    return new EditorTabBarButton (name, *tabs, index);
}

//==============================================================================
juce::Rectangle<int> EditorTabbedContainer::getContentArea() const
{
    // The remove calls shrink area itself. At 400 by 300 with depth 30 and tabs at the top, x 0, y
    // 30, width 400 and height 270 are left.
    auto area = getLocalBounds();
    switch (getOrientation())
    {
        case EditorTabbedButtonBar::TabsAtTop:    area.removeFromTop (tabBarDepth); break;
        case EditorTabbedButtonBar::TabsAtBottom: area.removeFromBottom (tabBarDepth); break;
        case EditorTabbedButtonBar::TabsAtLeft:   area.removeFromLeft (tabBarDepth); break;
        case EditorTabbedButtonBar::TabsAtRight:  area.removeFromRight (tabBarDepth); break;
    }
    return area;
}

juce::Rectangle<int> EditorTabbedContainer::getOpaqueArea() const
{
    return tabs->getTabBackgroundColour (getCurrentTabIndex()).isOpaque() ? getContentArea() : juce::Rectangle<int>();
}

void EditorTabbedContainer::paint (juce::Graphics& g)
{
    auto area = getContentArea();
    const auto o = getOrientation();

    g.reduceClipRegion (area);
    g.fillAll (tabs->getTabBackgroundColour (getCurrentTabIndex()));

    // With depth 30 at the top, the area starts at y 30 and is grown to 29, so a 1-pixel outline
    // has its top line outside the clip.
    if (outlineThickness > 0)
    {
        // Grown toward the bar, so that the clip hides the outline's side along it.
        switch (o)
        {
            case EditorTabbedButtonBar::TabsAtTop:    area.setTop (area.getY() - 1); break;
            case EditorTabbedButtonBar::TabsAtBottom: area.setBottom (area.getBottom() + 1); break;
            case EditorTabbedButtonBar::TabsAtLeft:   area.setLeft (area.getX() - 1); break;
            case EditorTabbedButtonBar::TabsAtRight:  area.setRight (area.getRight() + 1); break;
        }
        g.setColour (outlineColour);
        g.drawRect (area, outlineThickness);
    }
}

void EditorTabbedContainer::resized()
{
    const int w = getWidth(), h = getHeight();
    const int d = tabBarDepth, t = outlineThickness, i = indent;
    // The side with the bar uses its depth in place of the outline thickness. At 400 by 300 with
    // depth 30, thickness 1, indent 0 and tabs at the top, contents get x 1, y 30, width 398 and
    // height 269.
    int left = t + i, top = t + i, right = t + i, bottom = t + i;

    switch (getOrientation())
    {
        case EditorTabbedButtonBar::TabsAtTop:
            tabs->setBounds (0, 0, w, d);
            top = d + i;
            break;
        case EditorTabbedButtonBar::TabsAtBottom:
            tabs->setBounds (0, h - d, w, d);
            bottom = d + i;
            break;
        case EditorTabbedButtonBar::TabsAtLeft:
            tabs->setBounds (0, 0, d, h);
            left = d + i;
            break;
        case EditorTabbedButtonBar::TabsAtRight:
            tabs->setBounds (w - d, 0, d, h);
            right = d + i;
            break;
    }

    for (auto* content : contents)
        if (content != nullptr)
            content->setBounds (left, top, w - left - right, h - top - bottom);
}
