#pragma once
// The scatterplot's drawing timer: while the user drags in drawing mode it calls its editor's tick on
// a thread of its own, at the tool interval.
//
// Its owner starts it only when the interval changes, since JUCE restarts the rhythm on every start,
// and never stops or restarts it from within a tick. The tick takes the message-manager lock in the
// form that gives up when this timer's thread is told to exit, which stopTimer does before it waits
// for a tick under way: so a stop from the message thread never waits on a tick that waits for it.
#include <juce_events/juce_events.h>

#include <functional>

class ScatterplotDrawingTimer : public juce::HighResolutionTimer
{
public:
    explicit ScatterplotDrawingTimer (std::function<void()> onTick) : tick (std::move (onTick)) {}
    ~ScatterplotDrawingTimer() override { stopTimer(); }

    /** Starts the timer at the interval unless it already runs at it. */
    void run (int intervalMs)
    {
        if (getTimerInterval() != juce::jmax (1, intervalMs))
            startTimer (intervalMs);
    }

    void hiResTimerCallback() override { tick(); }

private:
    std::function<void()> tick;

    JUCE_DECLARE_NON_COPYABLE (ScatterplotDrawingTimer)
};
