// Points added inside one bracket to a function whose times are in order, as a view adds a list of
// points one record call at a time: each is kept beside the data at the place an insertion there
// would have given it (after every point of a time up to its own), and all are merged into the data
// in one pass when the bracket closes or the data is touched otherwise, so that n additions cost one
// pass instead of n. The data's elements are numbered 0 .. size - 1 as stored; the held ones by the
// order they came in (their id); an index without more is one of the function with the held points
// in their places.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace zyl {

class HeldInsertions {
public:
    // What an index of the function names: a held point (its id) or an element of the data.
    struct Ref {
        bool held;
        long long index;
    };

    // Starts holding for data of `size` elements; the held points go before data elements.
    void start(long long size)
    {
        clear();
        dataSize = size;
        before.assign(size_t(size) + 2, 0);
        active = true;
    }
    bool isActive() const { return active; }
    bool empty() const { return count == 0; }
    long long size() const { return dataSize + count; }

    // Holds a new point before data element `slot` (the first of a later time), after the held points
    // there of a time up to `time`; heldTime(id) gives a held point's time. Answers its index in the
    // function; its id is the number of points held before it.
    template <typename HeldTime>
    long long hold(long long slot, double time, HeldTime&& heldTime)
    {
        auto& ids = slots[slot];
        const auto at = std::upper_bound(ids.begin(), ids.end(), time,
                                         [&](double t, long long id) { return t < heldTime(id); });
        const long long offset = at - ids.begin();
        ids.insert(at, count);
        add(slot, 1);
        ++count;
        return slot + heldBefore(slot) + offset;
    }

    // The neighbours of the point just held at `index` (before data element `slot`): what comes before
    // and after it, or false for none.
    bool previous(long long index, Ref& ref) const { return index > 0 && (ref = at(index - 1), true); }
    bool next(long long index, Ref& ref) const { return index + 1 < size() && (ref = at(index + 1), true); }

    // What index i (0 .. size - 1) of the function names.
    Ref at(long long i) const
    {
        // The slot s of the group (held points before data element s, then s) that holds i: the last
        // whose first index s + heldBefore(s) is at most i.
        long long low = 0, high = dataSize;
        while (low < high) {
            const long long mid = (low + high + 1) / 2;
            if (mid + heldBefore(mid) <= i)
                low = mid;
            else
                high = mid - 1;
        }
        const long long offset = i - (low + heldBefore(low));
        const auto found = slots.find(low);
        const long long inSlot = found == slots.end() ? 0 : (long long)found->second.size();
        if (offset < inSlot)
            return {true, found->second[size_t(offset)]};
        return {false, low};
    }

    // Calls moveRun(from, count, to) for the data's runs and place(id, to) for the held points, from
    // the end down, so that data already grown to size() is merged in place; then forgets them.
    template <typename MoveRun, typename Place>
    void merge(MoveRun&& moveRun, Place&& place)
    {
        std::vector<long long> order;
        order.reserve(slots.size());
        for (const auto& s : slots)
            order.push_back(s.first);
        std::sort(order.begin(), order.end());
        long long source = dataSize, target = size();
        for (auto s = order.rbegin(); s != order.rend(); ++s) {
            const long long run = source - *s;
            target -= run;
            moveRun(*s, run, target);
            source = *s;
            const auto& ids = slots.at(*s);
            for (auto id = ids.rbegin(); id != ids.rend(); ++id)
                place(*id, --target);
        }
        clear();
    }

    void clear()
    {
        slots.clear();
        before.clear();
        count = dataSize = 0;
        active = false;
    }

private:
    // The held points before data elements below `slot` (a Fenwick tree over the slots).
    long long heldBefore(long long slot) const
    {
        long long sum = 0;
        for (long long i = slot; i > 0; i -= i & -i)
            sum += before[size_t(i)];
        return sum;
    }
    void add(long long slot, long long n)
    {
        for (long long i = slot + 1; i < (long long)before.size(); i += i & -i)
            before[size_t(i)] += n;
    }

    std::unordered_map<long long, std::vector<long long>> slots; // ids of each slot, in order
    std::vector<long long> before;
    long long count = 0, dataSize = 0;
    bool active = false;
};

}  // namespace zyl
