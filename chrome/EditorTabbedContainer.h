#pragma once
// Holds the superposed views: one content component per tab, the tab bar along one side and a
// content area in which only the current tab's content is shown. Contents belong to the caller
// unless a tab was added with deleteWhenRemoved.
#include "chrome/EditorTabbedButtonBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorTabCompButtonBar;
class TabbedContainerOwner;

class EditorTabbedContainer : public juce::Component
{
public:
    EditorTabbedContainer (TabbedContainerOwner* owner, EditorTabbedButtonBar::Orientation orientation);
    ~EditorTabbedContainer() override;

    /** Names the boolean property of a content that the container deletes with its tab. */
    static const juce::Identifier deleteComponentId;

    void addTab (const juce::String& name, juce::Colour colour, juce::Component* content, bool deleteWhenRemoved,
                 int insertIndex);
    void removeTab (int index);
    void clearTabs();
    void setTabName (int index, const juce::String& name);
    int getNumTabs() const;
    juce::StringArray getTabNames() const;
    juce::Component* getTabContentComponent (int index) const;
    int getIndexOfTabContentComponent (juce::Component* component) const;
    juce::Colour getTabBackgroundColour (int index) const;
    void setTabBackgroundColour (int index, juce::Colour colour);
    void setCurrentTabIndex (int index);
    int getCurrentTabIndex() const;
    juce::String getCurrentTabName() const;
    bool isSelected (juce::Component* component) const;
    void setOrientation (EditorTabbedButtonBar::Orientation orientation);
    EditorTabbedButtonBar::Orientation getOrientation() const;
    void setTabBarDepth (int depth);
    int getTabBarDepth() const { return tabBarDepth; }
    void setIndent (int indent);
    void setOutline (juce::Colour colour, int thickness);
    juce::Colour getOutlineColour() const { return outlineColour; }
    int getOutlineThickness() const { return outlineThickness; }
    void backgroundChanged (int tab, juce::Colour colour);
    void opacityChanged();
    void refresh();
    void changeCallback (int index, const juce::String& name);
    TabbedContainerOwner* getTabbedContainerOwner() const { return owner; }
    EditorTabbedButtonBar& getTabbedButtonBar() const;
    juce::Component* getShownContent() const { return shownContent.getComponent(); }

    virtual void currentTabChanged (int index, const juce::String& name);
    virtual void popupMenuClickOnTab (int index, const juce::String& name);
    virtual EditorTabBarButton* createTabButton (const juce::String& name, int index);

    /** The part of its bounds paint covers with opaque pixels: the content area, when the current
        tab's colour is opaque. */
    juce::Rectangle<int> getOpaqueArea() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** The bounds without the tab bar. */
    juce::Rectangle<int> getContentArea() const;

    std::unique_ptr<EditorTabCompButtonBar> tabs;
    juce::Array<juce::Component*> contents;
    juce::Component::SafePointer<juce::Component> shownContent;
    int tabBarDepth = 30;
    juce::Colour outlineColour { juce::Colours::grey };
    int outlineThickness = 1;
    int indent = 0;
    TabbedContainerOwner* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTabbedContainer)
};
