#pragma once
// The one-shot timer of a signal editor's arrow keys: it clears the selection read-out half a second
// after the last arrow key, through the editor's callback.
#include <juce_events/juce_events.h>

#include <functional>

class ArrowKeysTimer : public juce::Timer
{
public:
    explicit ArrowKeysTimer (std::function<void()> onTimer) : callback (std::move (onTimer)) {}
    ~ArrowKeysTimer() override { stopTimer(); }

    void timerCallback() override { callback(); }

    /** How long the read-out stays after an arrow key. */
    static constexpr int readoutMilliseconds = 500;

private:
    std::function<void()> callback;
};
