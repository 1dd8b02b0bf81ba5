/*
 * Declares a component that keeps the tabs' names, colours and buttons, remembers which tab is
 * current and which range is visible, and paints its tabs through overridable methods. Tabs are
 * addressed by position, counted from 0, so an insertion, removal or move can change the numbers
 * of others. The container passes additions, removals and selections on to the bar and keeps its
 * own list of contents in the same order. Drawing, button making and the hooks for a changed
 * selection or a popup click are virtual, so a subclass can replace one without the rest.
 */
#pragma once
// The strip of tabs along one side of the superposed views: one trapezoid tab per view, named in the
// view's foreground colour. A press on a tab selects, hides, solos or removes its view through the
// owner; when the tabs do not fit, two arrows scroll them, repeating while held. The bar draws its
// tabs itself and consults no look-and-feel.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorTabBarButton;
class TabAreaBehindFrontButtonComponent;
class TabBarArrowButton;
class TabbedContainerOwner;

class EditorTabbedButtonBar : public juce::Component,
                              public juce::ChangeBroadcaster,
                              public juce::Button::Listener
{
public:
    /** The side of the content on which the bar sits. */
    enum Orientation
    {
        TabsAtTop = 0,
        TabsAtBottom = 1,
        TabsAtLeft = 2,
        TabsAtRight = 3
    };

    EditorTabbedButtonBar (TabbedContainerOwner* owner, Orientation orientation);
    // Needs a body where the button and arrow types are complete, because the owning members below
    // delete objects that are only forward-declared here.
    ~EditorTabbedButtonBar() override;

    // The index has to mean what it means to the container, where a negative one or one past the
    // last tab appends; otherwise tabs and contents drift apart.
    void addTab (const juce::String& name, juce::Colour colour, int insertIndex);
    void removeTab (int index);
    void setCurrentTabIndex (int index, bool sendChangeMessage);
    // -1 while no tab is current; the container tests for >= 0 before it shows a content.
    int getCurrentTabIndex() const { return currentTabIndex; }
    juce::String getCurrentTabName() const;
    void clearTabs();
    void setTabName (int index, const juce::String& name);
    void moveTab (int from, int to);
    void setTabBackgroundColour (int index, juce::Colour colour);
    // Has to accept -1, since the container's paint passes the current index on unchecked.
    juce::Colour getTabBackgroundColour (int index) const;
    void setOrientation (Orientation newOrientation);
    Orientation getOrientation() const { return orientation; }
    bool isVertical() const { return orientation == TabsAtLeft || orientation == TabsAtRight; }
    void refresh();

    int getNumTabs() const { return tabNames.size(); }
    juce::StringArray getTabNames() const { return tabNames; }
    // StringArray yields an empty string for an index out of range, so no check is needed.
    juce::String getTabName (int index) const { return tabNames[index]; }
    EditorTabBarButton* getTabButton (int index) const;
    int getTabsTotalLength();
    TabbedContainerOwner* getOwner() const { return owner; }

    // First and last both start at 0, which would also describe one visible tab; the count, 0 at
    // first, tells the two apart.
    int getFirstVisibleTabIndex() const { return firstVisibleTab; }
    int getLastVisibleTabIndex() const { return lastVisibleTab; }
    int getNumVisibleTabs() const { return visibleTabCount; }
    // Null while no arrow exists; the bar keeps ownership.
    TabBarArrowButton* getIncrementArrow() const { return incrementArrow.get(); }
    TabBarArrowButton* getDecrementArrow() const { return decrementArrow.get(); }
    juce::Button* getAddTabButton() const { return addTabButton.get(); }
    TabAreaBehindFrontButtonComponent* getAreaBehindFrontTab() const { return behindFrontTab.get(); }

    virtual int getTabButtonOverlap (int depth);
    virtual int getTabButtonSpaceAroundImage();
    virtual void createTabButtonShape (juce::Path& path, int width, int height, int tabIndex,
                                       const juce::String& text, juce::Button& button, Orientation o,
                                       bool isMouseOver, bool isMouseDown, bool isFrontTab);
    virtual void drawTabButton (juce::Graphics& g, int width, int height, juce::Colour colour, int tabIndex,
                                const juce::String& text, juce::Button& button, Orientation o,
                                bool isMouseOver, bool isMouseDown, bool isFrontTab);
    virtual void fillTabButtonShape (juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                     int tabIndex, const juce::String& text, juce::Button& button,
                                     Orientation o, bool isMouseOver, bool isMouseDown, bool isFrontTab);
    virtual void drawTabButtonText (juce::Graphics& g, int x, int y, int width, int height, juce::Colour colour,
                                    int tabIndex, const juce::String& text, juce::Button& button,
                                    Orientation o, bool isMouseOver, bool isMouseDown, bool isFrontTab);
    virtual void currentTabChanged (int newIndex, const juce::String& newName);
    virtual void popupMenuClickOnTab (int tabIndex, const juce::String& tabName);
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button* button) override;
    // Returns a raw pointer. The container's method of the same name makes the button with new, so
    // the receiver has to take ownership.
    virtual EditorTabBarButton* createTabButton (const juce::String& name, int tabIndex);

    void resized() override;

private:
    std::unique_ptr<TabBarArrowButton> createTabBarExtrasButton (bool isIncrement, bool horizontal);
    std::unique_ptr<juce::Button> createAddTabButton();
    void updateToggleStates();

    Orientation orientation;
    // getNumTabs counts these names, so they decide how many tabs callers see.
    juce::StringArray tabNames;
    juce::Array<juce::Colour> tabColours;
    juce::OwnedArray<EditorTabBarButton> tabButtons;
    int currentTabIndex = -1;
    std::unique_ptr<TabAreaBehindFrontButtonComponent> behindFrontTab;
    std::unique_ptr<juce::Button> addTabButton;
    std::unique_ptr<TabBarArrowButton> incrementArrow, decrementArrow;
    int firstVisibleTab = 0, lastVisibleTab = 0, visibleTabCount = 0;
    bool scrollFromFirst = true;
    TabbedContainerOwner* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTabbedButtonBar)
};
