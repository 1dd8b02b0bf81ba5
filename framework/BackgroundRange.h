#pragma once
// A measure of a large object (its range, its statistics), taken on a thread of its own a piece at a
// time, so that a change does not stop the message thread while the whole is read. Each piece is
// measured under the record's lock, given back between pieces, so the view paints and the data is
// written meanwhile. What the pieces gathered reaches the message thread once the last is measured,
// unless another measure was started or the measure was cancelled first.
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class BackgroundRange : private juce::Thread
{
public:
    /** Takes in items from..to (inclusive) into what the measure gathers. Runs on the thread. */
    using Piece = std::function<void (int from, int to)>;
    /** Runs on the message thread once every piece was taken in: it may read what they gathered. */
    using Landed = std::function<void()>;

    BackgroundRange();
    /** Waits for the piece being measured; nothing lands after. */
    ~BackgroundRange() override;

    /** Measures items 0 .. count - 1, `perPiece` at a time, in place of any measure under way. */
    void start (int count, int perPiece, Piece piece, Landed landed);
    /** As start, once the message thread is done with the message under way (measuring already): a
        thread waiting for the record's lock is handed it at every give-back, so a step that takes the
        lock often would wait for a piece at each. */
    void startAfterThisMessage (int count, int perPiece, Piece piece, Landed landed);
    /** Drops the measure under way and waits for its current piece: the object it reads may go. */
    void cancel();
    /** A measure was started and has neither landed nor been cancelled (message thread). */
    bool isMeasuring() const { return measuring; }

private:
    void run() override;

    struct Job
    {
        int count = 0, perPiece = 1, generation = 0;
        Piece piece;
        Landed landed;
    };

    std::mutex jobLock;
    Job job;
    bool jobWaiting = false;
    /** Held by the thread while it measures a piece, so that cancel can wait for it. */
    std::mutex pieceLock;
    /** The measure that may land: shared with the calls posted to the message thread, which check
        it there, so one posted by a measure since replaced, or after this is gone, does nothing. */
    std::shared_ptr<std::atomic<int>> current = std::make_shared<std::atomic<int>> (0);
    juce::WaitableEvent wake;
    bool measuring = false;

    JUCE_DECLARE_NON_COPYABLE (BackgroundRange)
};
