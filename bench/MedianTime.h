#pragma once
// The median time of a pass run several times, in milliseconds: the floors the render benchmarks
// compare against.
#include <algorithm>
#include <chrono>
#include <vector>

template <typename Pass>
double millisecondsPerPass (Pass&& pass, int repeats)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        pass();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}
