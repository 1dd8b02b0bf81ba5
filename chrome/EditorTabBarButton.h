#pragma once
// One tab of the tab bar. The container calls clicked() with the host's modifier keys when a press
// lands on it: a plain press selects the view, Command toggles its visibility, Alt solos it, and
// Command with Alt held over the tab shows a cross that removes it.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DeleteTabButton;
class EditorTabbedButtonBar;

class EditorTabBarButton : public juce::Button
{
public:
    EditorTabBarButton (const juce::String& name, EditorTabbedButtonBar& bar, int tabIndex);
    ~EditorTabBarButton() override;

    virtual int getTabButtonBestWidth (int tabIndex, const juce::String& text, int depth, juce::Button& button);
    virtual int getBestTabLength (int depth);

    void clicked (const juce::ModifierKeys& modifiers) override;
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    bool hitTest (int x, int y) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    juce::Colour getTabBackgroundColor() const;
    bool isForemostTab() const;
    void removeThisTab();
    void setDeleteButtonVisible (bool shouldBeVisible);
    bool isDeleteButtonVisible() const { return deleteButtonVisible; }
    DeleteTabButton* getDeleteButton() const { return deleteButton.get(); }
    void getActiveArea (int& x, int& y, int& w, int& h) const;

    EditorTabbedButtonBar& getTabBar() const { return bar; }
    int getTabIndex() const { return tabIndex; }
    void setTabIndex (int index) { tabIndex = index; }
    int getOverlapPixels() const { return overlapPixels; }
    void setOverlapPixels (int pixels) { overlapPixels = pixels; }

private:
    EditorTabbedButtonBar& bar;
    int tabIndex;
    int overlapPixels = 0;
    bool deleteButtonVisible = false;
    std::unique_ptr<DeleteTabButton> deleteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTabBarButton)
};
