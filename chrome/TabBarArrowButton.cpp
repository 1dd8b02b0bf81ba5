/*
 * Turns a held arrow into repeated clicks. The press posts a first click, which starts a timer;
 * each timer callback then clicks at once and starts the timer again. The mousePressed flag, set
 * from outside through setMousePressed, decides whether that chain goes on.
 */
#include "chrome/TabBarArrowButton.h"

#include "chrome/EditorTabbedButtonBar.h"
#include "framework/VopaEditorListener.h"

namespace
{
constexpr int firstRepeatDelay = 500;
constexpr int initialInterval = 150;
constexpr int intervalDecrement = 10;
constexpr int smallestIntervalBeforeDecrement = 21;
} // namespace

TabBarArrowButton::TabBarArrowButton (const juce::String& name, float arrowDirection, juce::Colour arrowColour,
                                      VopaEditorListener* listenerToUse)
    : juce::ArrowButton (name, arrowDirection, arrowColour), listener (listenerToUse)
{
}

TabBarArrowButton::~TabBarArrowButton()
{
    if (timer != nullptr)
        timer->stopTimer();
}

void TabBarArrowButton::setMousePressed (bool pressed)
{
    // Set before the click is posted, since the timer callback reads it later.
    mousePressed = pressed;

    if (pressed)
        triggerClick();
    else if (timer != nullptr && timer->isTimerRunning())
        timer->stopTimer();
}

void TabBarArrowButton::clicked()
{
    // No native window: the host must be asked to show the scrolled tabs.
    if (listener != nullptr)
        listener->doAction ("refresh");

    repeatInterval = initialInterval;
    auto& repeatTimer = getScrollButtonTimer();
    // A timer that is already waiting keeps its time, so another click does not put the repeat
    // off.
    if (! repeatTimer.isTimerRunning())
        repeatTimer.startTimer (firstRepeatDelay);
}

void TabBarArrowButton::scrollButtonTimerCallback()
{
    auto& repeatTimer = getScrollButtonTimer();
    if (repeatTimer.isTimerRunning())
        repeatTimer.stopTimer();

    // The posted first click may run after the release: never repeat once the arrow is let go.
    if (! mousePressed)
        return;

    // The click may delete this button, and the timer with it, so neither is touched afterwards
    // unless the pointer still holds.
    juce::Component::SafePointer<TabBarArrowButton> self (this);
    performClick();
    if (self == nullptr)
        return;

    // performClick went through clicked(), which put the interval back to 150 and started the
    // timer with 500. So 150 becomes 140 here, and the start below replaces the 500.
    if (repeatInterval >= smallestIntervalBeforeDecrement)
        repeatInterval -= intervalDecrement;
    repeatTimer.startTimer (repeatInterval);
}

CallbackTimer& TabBarArrowButton::getScrollButtonTimer()
{
    if (timer == nullptr)
        timer = std::make_unique<CallbackTimer> ([this] { scrollButtonTimerCallback(); });
    return *timer;
}

void TabBarArrowButton::performClick()
{
    juce::Component::SafePointer<TabBarArrowButton> self (this);
    // The base version calls clicked() above; the bar is then told directly.
    juce::Button::clicked (juce::ModifierKeys::currentModifiers);

    if (self != nullptr)
        if (auto* bar = findParentComponentOfClass<EditorTabbedButtonBar>())
            bar->buttonClicked (this);
}
