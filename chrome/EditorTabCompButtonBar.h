#pragma once
// The tab bar of a tabbed container: a tab change first shows the new content, then tells the owner.
#include "chrome/EditorTabbedButtonBar.h"

class EditorTabbedContainer;

class EditorTabCompButtonBar : public EditorTabbedButtonBar
{
public:
    EditorTabCompButtonBar (EditorTabbedContainer& container, Orientation orientation);

    void currentTabChanged (int newIndex, const juce::String& newName) override;
    void popupMenuClickOnTab (int tabIndex, const juce::String& tabName) override;
    EditorTabBarButton* createTabButton (const juce::String& name, int tabIndex) override;

private:
    EditorTabbedContainer& container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTabCompButtonBar)
};
