/*
 * Hands one task at a time from the calling thread to a worker thread and dispatches JUCE messages
 * until it finishes. The mutex guards pending and the three flags. wake signals only new work or
 * quitting, while run() polls for completion.
 */
#include "SchedulerThread.h"

#include <juce_events/juce_events.h>

namespace zylhost {

// thread is declared last, so the mutex and flags exist before loop() uses them.
SchedulerThread::SchedulerThread() : thread([this] { loop(); }) {}

SchedulerThread::~SchedulerThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    thread.join();
}

void SchedulerThread::run(const std::function<void()>& task)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = task;
        hasTask = true;
        done = false;
    }
    wake.notify_all();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (done)
                return;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
}

void SchedulerThread::loop()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return hasTask || quit; });
            if (quit)
                return;
            task = std::move(pending);
            hasTask = false;
        }
        // Called unlocked, so run() can keep checking done and dispatching messages meanwhile.
        task();
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
    }
}

}  // namespace zylhost
