#include "framework/BackgroundRange.h"

#include <chrono>
#include <thread>

#include <algorithm>

BackgroundRange::BackgroundRange() : juce::Thread ("data range") {}

BackgroundRange::~BackgroundRange()
{
    cancel();
    current->store (-1);
    signalThreadShouldExit();
    wake.signal();
    stopThread (10000);
}

void BackgroundRange::start (int count, int perPiece, Piece piece, Landed landed)
{
    const int generation = current->load() + 1;
    current->store (generation);
    {
        const std::lock_guard<std::mutex> held (jobLock);
        job = { count, std::max (perPiece, 1), generation, std::move (piece), std::move (landed) };
        jobWaiting = true;
    }
    measuring = true;
    if (! isThreadRunning())
        startThread();
    wake.signal();
}

void BackgroundRange::startAfterThisMessage (int count, int perPiece, Piece piece, Landed landed)
{
    const int generation = current->load() + 1;
    current->store (generation);
    measuring = true;
    juce::MessageManager::callAsync (
        [this, token = current, generation, count, perPiece, piece = std::move (piece), landed = std::move (landed)]
        {
            // Cancelled, replaced or gone meanwhile.
            if (token->load() != generation)
                return;
            start (count, perPiece, piece, landed);
        });
}

void BackgroundRange::cancel()
{
    current->store (current->load() + 1);
    measuring = false;
    {
        const std::lock_guard<std::mutex> held (jobLock);
        jobWaiting = false;
        job = {};
    }
    // The thread checks the generation before each piece: once the current one is done, it reads no more.
    const std::lock_guard<std::mutex> waited (pieceLock);
}

void BackgroundRange::run()
{
    while (! threadShouldExit())
    {
        Job taken;
        {
            const std::lock_guard<std::mutex> held (jobLock);
            if (jobWaiting)
            {
                taken = job;
                jobWaiting = false;
            }
        }
        if (taken.piece == nullptr)
        {
            wake.wait (-1);
            continue;
        }

        bool whole = true;
        for (int from = 0; from < taken.count && whole; from += taken.perPiece)
        {
            {
                const std::lock_guard<std::mutex> held (pieceLock);
                whole = ! threadShouldExit() && current->load() == taken.generation;
                if (whole)
                    taken.piece (from, std::min (from + taken.perPiece, taken.count) - 1);
            }
            // A thread that waits for the record's lock wakes only after it was given back: without a
            // pause, the next piece takes it again first, and a paint waits for the whole measure.
            std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
        if (! whole)
            continue;

        // A token still naming this measure on the message thread means this object is still there.
        juce::MessageManager::callAsync (
            [this, token = current, generation = taken.generation, landed = taken.landed]
            {
                if (token->load() != generation)
                    return;
                measuring = false;
                landed();
            });
    }
}
