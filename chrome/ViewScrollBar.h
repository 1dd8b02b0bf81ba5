#pragma once
// The scroll bar an editor places in its own view (the matrix table has one for its rows and one for
// its columns): a visible range within a total range of any unit, a draggable thumb, track presses
// that page with an accelerating repeat, optional arrow buttons, keys and the wheel. Every change of
// the visible range is told to the listeners before the call that made it returns. It draws itself
// with fixed colours; no look-and-feel object is asked.
#include "framework/ViewScrollBarButtonListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VopaEditor;
class ViewScrollBarButton;
class ViewScrollBarListener;

class ViewScrollBar : public juce::Component,
                      private juce::Timer,
                      public ViewScrollBarButtonListener
{
public:
    /** The editor owns the bar and lends its background colour to the arrow buttons; it may be null. */
    ViewScrollBar (VopaEditor* editor, bool vertical, bool buttonsVisible);
    ~ViewScrollBar() override;

    void setRangeLimits (double newMinimum, double newMaximum);
    /** Clamps the range into the total and, when it changed, tells every listener. */
    void setCurrentRange (double newStart, double newSize);
    void setCurrentRangeStart (double newStart);
    void setSingleStepSize (double newStep);
    void moveScrollbarInSteps (int steps);
    void moveScrollbarInPages (int pages);
    void scrollToTop();
    void scrollToBottom();

    double getMinimum() const { return minimum; }
    double getMaximum() const { return maximum; }
    double getCurrentRangeStart() const { return rangeStart; }
    double getCurrentRangeSize() const { return rangeSize; }
    double getSingleStepSize() const { return singleStepSize; }

    void addListener (ViewScrollBarListener* listener);
    void removeListener (ViewScrollBarListener* listener);
    void callListeners();

    void setOrientation (bool shouldBeVertical);
    bool isVertical() const { return vertical; }
    /** Hidden while the whole range is visible, unless autoHide is off. */
    void setAutoHide (bool autoHide);
    void setButtonVisibility (bool buttonsVisible);

    int getMinimumScrollbarThumbSize (ViewScrollBar& bar) const;
    int getScrollbarButtonSize (ViewScrollBar& bar) const;

    VopaEditor* getEditor() const { return editor; }
    ViewScrollBarButton* getUpButton() const { return upButton.get(); }
    ViewScrollBarButton* getDownButton() const { return downButton.get(); }
    int getThumbAreaStart() const { return thumbAreaStart; }
    int getThumbAreaSize() const { return thumbAreaSize; }
    int getThumbStart() const { return thumbStart; }
    int getThumbSize() const { return thumbSize; }
    /** The interval of the track's page repeat, in ms. */
    int getPageRepeatInterval() const { return pageRepeatInterval; }
    /** Lets a test tick the page repeat without waiting on the clock. */
    juce::Timer& getPageRepeatTimer() { return *this; }

    void viewScrollbarButtonClicked (juce::Component* button) override;

    /** The repeat of the track and of the arrow buttons: the first move at the press, the second
        after 400 ms, then every 98 ms, 2 ms faster each time down to 10 ms. */
    static constexpr int firstRepeatDelay = 400;
    static constexpr int initialRepeatInterval = 100;
    static int nextRepeatInterval (int interval) { return std::max (interval - 2, 10); }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void timerCallback() override;
    void updateThumbPosition();
    int positionAlong (const juce::MouseEvent& e) const;
    void drawScrollbar (juce::Graphics& g, juce::Rectangle<int> track, int thumbStartPosition, int thumbLength) const;

    VopaEditor* editor;
    double minimum = 0.0, maximum = 1.0;
    double rangeStart = 0.0, rangeSize = 0.1;
    double singleStepSize = 0.1;
    double dragStartRange = 0.0;
    int thumbAreaStart = 0, thumbAreaSize = 0, thumbStart = 0, thumbSize = 0;
    int dragStartMousePosition = 0, lastMousePosition = 0;
    bool vertical;
    bool draggingThumb = false;
    bool alwaysVisible = false;
    bool pageRepeatOn = false;
    int pageRepeatInterval = 100;
    std::unique_ptr<ViewScrollBarButton> upButton, downButton;
    juce::ListenerList<ViewScrollBarListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewScrollBar)
};
