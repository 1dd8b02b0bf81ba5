#pragma once
// An arrow that scrolls the tabs when they do not fit. Held down, it repeats: a first click at the
// press, another 500 ms later, then one every 140 ms until the release.
#include "framework/CallbackTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VopaEditorListener;

class TabBarArrowButton : public juce::ArrowButton
{
public:
    TabBarArrowButton (const juce::String& name, float arrowDirection, juce::Colour arrowColour,
                       VopaEditorListener* listener);
    ~TabBarArrowButton() override;

    /** Called by the container on the press (true) and the release (false) over the arrow. */
    void setMousePressed (bool pressed);
    bool isMousePressed() const { return mousePressed; }

    void clicked() override;
    void scrollButtonTimerCallback();
    CallbackTimer& getScrollButtonTimer();
    int getRepeatInterval() const { return repeatInterval; }

private:
    /** Runs a click now, as a posted click would run it. */
    void performClick();

    std::unique_ptr<CallbackTimer> timer;
    int repeatInterval = 150;
    VopaEditorListener* listener;
    bool mousePressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabBarArrowButton)
};
