#pragma once
// A message-thread timer that calls a function on each tick: the repeat of a held button, a delayed
// tooltip, a read-out that clears itself, kept beside an object's other work without that object
// deriving from juce::Timer. It stops before its function goes, so no tick reaches what the function
// captured once its owner is being destroyed.
#include <juce_events/juce_events.h>

#include <functional>

class CallbackTimer : public juce::Timer
{
public:
    explicit CallbackTimer (std::function<void()> onTick) : callback (std::move (onTick)) {}
    ~CallbackTimer() override { stopTimer(); }

    void timerCallback() override { callback(); }

private:
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE (CallbackTimer)
};
