// The host's scheduler thread: runs a task off the main thread while the main thread keeps
// JUCE's message loop going (a task may wait for the MessageManagerLock).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zylhost {
class SchedulerThread {
public:
    SchedulerThread();
    ~SchedulerThread();

    // Runs the task on the scheduler thread and returns when it returned.
    void run(const std::function<void()>& task);

private:
    void loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> pending;
    bool hasTask = false;
    bool done = false;
    bool quit = false;
    std::thread thread;
};
}  // namespace zylhost
