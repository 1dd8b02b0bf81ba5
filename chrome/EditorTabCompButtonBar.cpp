/*
 * Passes the tab bar's hooks on to its container, so the container decides what is shown, what a
 * menu press does and which button is made for a tab.
 */
#include "chrome/EditorTabCompButtonBar.h"

#include "chrome/EditorTabbedContainer.h"

// The base class needs the owner at once, so the container must already have it.
EditorTabCompButtonBar::EditorTabCompButtonBar (EditorTabbedContainer& containerToUse, Orientation o)
    : EditorTabbedButtonBar (containerToUse.getTabbedContainerOwner(), o), container (containerToUse)
{
}

void EditorTabCompButtonBar::currentTabChanged (int newIndex, const juce::String& newName)
{
    // The owner is told only once the new content is in place.
    container.refresh();
    container.currentTabChanged (newIndex, newName);
}

void EditorTabCompButtonBar::popupMenuClickOnTab (int tabIndex, const juce::String& tabName)
{
    container.popupMenuClickOnTab (tabIndex, tabName);
}

EditorTabBarButton* EditorTabCompButtonBar::createTabButton (const juce::String& name, int tabIndex)
{
    return container.createTabButton (name, tabIndex);
}
