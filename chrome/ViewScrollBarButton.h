#pragma once
// An arrow button at one end of a view scroll bar. A press moves the bar one step at once; held, it
// repeats after 400 ms, then every 98 ms, 2 ms faster each time down to 10 ms.
#include <juce_gui_basics/juce_gui_basics.h>

class ViewScrollBar;
class ViewScrollBarButtonListener;

class ViewScrollBarButton : public juce::Component,
                            private juce::Timer
{
public:
    enum Direction { up = 0, right = 1, down = 2, left = 3 };

    ViewScrollBarButton (int direction, ViewScrollBar& owner);
    ~ViewScrollBarButton() override;

    /** Kept for the owner; the button moves its bar itself and calls none of them. */
    void addListener (ViewScrollBarButtonListener* listener);
    void removeListener (ViewScrollBarButtonListener* listener);

    int direction;

    bool isPressed() const { return pressed; }
    int getRepeatInterval() const { return repeatInterval; }
    /** Lets a test tick the repeat without waiting on the clock. */
    juce::Timer& getRepeatTimer() { return *this; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void timerCallback() override;
    void moveBarOneStep();

    bool pressed = false;
    int repeatInterval = 100;
    juce::Array<ViewScrollBarButtonListener*> listeners;
    ViewScrollBar& bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewScrollBarButton)
};
