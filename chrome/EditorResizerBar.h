#pragma once
// The split bar between two neighbouring juxtaposed views. Its listener decides what a position is,
// where the bar may go and what is reported when a resize ends; the bar only carries its two
// neighbours and turns the mouse into positions.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorResizerListener;

class EditorResizerBar : public juce::Component
{
public:
    EditorResizerBar (EditorResizerListener* listener, juce::Component* before, juce::Component* after,
                      bool horizontalDrag);

    void setOrientation (bool horizontalDrag);
    bool isHorizontalDrag() const { return horizontalDrag; }
    void setColor (bool defaultLook, juce::Colour colour);
    juce::Colour getColor() const { return colour; }
    bool hasDefaultLook() const { return defaultLook; }
    void setHighlight (bool shouldHighlight) { highlight = shouldHighlight; }
    bool isHighlighted() const { return highlight; }
    bool isHovered() const { return hover; }

    juce::Component* getComponentBefore() const { return before; }
    juce::Component* getComponentAfter() const { return after; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::MouseCursor::StandardCursorType getResizeCursor() const;
    void setHover (bool shouldHover);

    EditorResizerListener* listener;
    juce::Component* before;
    juce::Component* after;
    int dragStartPosition = 0;
    bool horizontalDrag;
    bool highlight = true;
    bool defaultLook = true;
    bool hover = false;
    juce::Colour colour { 0x190000ff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorResizerBar)
};
