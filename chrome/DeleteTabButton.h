#pragma once
// The cross shown on a tab while Command and Alt are held over it; a press removes the tab's view.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorTabBarButton;

class DeleteTabButton : public juce::Component
{
public:
    explicit DeleteTabButton (EditorTabBarButton& tab);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    bool isHovered() const { return hovered; }

private:
    EditorTabBarButton& tab;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteTabButton)
};
