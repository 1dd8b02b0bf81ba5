#pragma once
// The random numbers of the script fuzzer: splitmix64, so that script N of a seed is the same script
// on every platform and standard library.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zylfuzz
{
class Random
{
public:
    explicit Random (uint64_t seed) : state (seed) {}

    uint64_t next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    size_t below (size_t n) { return n ? static_cast<size_t> (next() % n) : 0; }
    long between (long lo, long hi) { return lo + static_cast<long> (below (static_cast<size_t> (hi - lo + 1))); }
    bool percent (unsigned p) { return below (100) < p; }

    template <typename T>
    const T& pick (const std::vector<T>& v)
    {
        return v[below (v.size())];
    }

private:
    uint64_t state;
};
} // namespace zylfuzz
