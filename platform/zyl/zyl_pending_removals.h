// Removals made from the highest index down inside one bracket, as a view removes a list of points one
// record call at a time: held as ranges and applied in one pass when the bracket closes or anything
// else touches the data, so that a list of n scattered removals costs one pass instead of n. Indices
// below every held range name the same elements before and after the pass, which is what lets each
// removal be held as it comes.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace zyl {

class PendingRemovals {
public:
    // Holds the removal of `count` elements from `index` on (clipped to the data, which holds `size`
    // elements with the held ones) when it lies below every held range; false, and nothing held, for
    // any other removal: the caller then applies the held ones and removes at once.
    bool hold(long long index, long long count, long long size)
    {
        const long long left = size - removed;
        if (index < 0 || index >= left || count < 1)
            return false;
        const long long end = std::min(left, index + count);
        if (!ranges.empty() && end > ranges.back().first)
            return false;
        if (!ranges.empty() && end == ranges.back().first)
            ranges.back().first = index;
        else
            ranges.emplace_back(index, end);
        removed += end - index;
        return true;
    }

    bool empty() const { return ranges.empty(); }
    // How many elements the held ranges remove.
    long long count() const { return removed; }

    // Removes the held ranges from `items` (one element an index) in one pass; they stay held, for
    // the data's other vectors, until `clear`.
    template <typename T>
    void applyTo(std::vector<T>& items) const
    {
        const long long size = (long long)items.size();
        long long at = ranges.empty() ? size : ranges.back().first;
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
            const auto next = std::next(r);
            const long long to = next == ranges.rend() ? size : next->first;
            std::move(items.begin() + r->second, items.begin() + to, items.begin() + at);
            at += to - r->second;
        }
        items.resize(size_t(at));
    }

    // The held indices, in ascending order; forgets them.
    std::vector<int> takeIndices()
    {
        std::vector<int> indices;
        indices.reserve(size_t(removed));
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
            for (long long i = r->first; i < r->second; ++i)
                indices.push_back(int(i));
        clear();
        return indices;
    }

    void clear()
    {
        ranges.clear();
        removed = 0;
    }

private:
    // Ranges [first, end) of the indices as they were held, from the highest down.
    std::vector<std::pair<long long, long long>> ranges;
    long long removed = 0;
};

}  // namespace zyl
