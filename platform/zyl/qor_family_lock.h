// The lock an object shares with its family (its buffers, a track's markers).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zyl {

// Re-entrant for the thread that holds it. The records take a lock for every value they read, almost
// always one that no other thread wants: taken and given back uncontended, it costs one atomic
// operation each way and no call into the system's mutex. A thread that finds it held waits for the
// holder to hand it over.
class FamilyLock {
public:
    void lock()
    {
        if (heldByThisThread()) {
            ++depth;
            return;
        }
        // Counts the holder and the threads waiting for it.
        if (claims.fetch_add(1, std::memory_order_acquire) > 0)
            waitForHandOver();
        hold();
    }

    bool try_lock()
    {
        if (heldByThisThread()) {
            ++depth;
            return true;
        }
        int none = 0;
        if (!claims.compare_exchange_strong(none, 1, std::memory_order_acquire))
            return false;
        hold();
        return true;
    }

    void unlock()
    {
        if (--depth > 0)
            return;
        holder.store(std::thread::id{}, std::memory_order_relaxed);
        if (claims.fetch_sub(1, std::memory_order_release) > 1)
            handOver();
    }

private:
    // Only the holder writes its own id here, and clears it before it lets go, so another thread never
    // mistakes itself for the holder.
    bool heldByThisThread() const
    {
        return holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    void hold()
    {
        holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
        depth = 1;
    }

    // A hand-over may come before its waiter sleeps: it is counted, and the waiter takes it when it looks.
    void waitForHandOver()
    {
        std::unique_lock<std::mutex> lock(waiting);
        handedOver.wait(lock, [this] { return handOvers > 0; });
        --handOvers;
    }

    void handOver()
    {
        {
            const std::lock_guard<std::mutex> lock(waiting);
            ++handOvers;
        }
        handedOver.notify_one();
    }

    std::atomic<int> claims{0};
    std::atomic<std::thread::id> holder{};
    // Guarded by the lock itself.
    int depth = 0;
    std::mutex waiting;
    std::condition_variable handedOver;
    // Guarded by `waiting`.
    int handOvers = 0;
};

}  // namespace zyl
