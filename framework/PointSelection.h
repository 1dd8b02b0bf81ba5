#pragma once
// The selection of the point views read by index (break-point, spline): point indices in ascending
// order, each once, and the time range from the first selected point to the last. What a patch's
// list makes of it, the range it spans, and the room a move of it has: its value pixels and the free
// domain pixels to its unselected neighbours and the view's ends; and the times that tell, when the
// data changed, which selected indices still name their points. Indices that name no point are
// dropped, so that none reaches a record.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

class VopaEditor;

namespace PointSelection
{
/** The selection a list makes: each listed index once, or with asRanges every index from a to b for
    each pair (a, b) (a trailing single entry is passed over); only indices below count. */
juce::Array<int> fromList (const juce::Array<int>& indices, bool asRanges, int count);

/** Over a view, in the current colour: the selected time range at 0.3 opacity across the whole value
    axis while it is being dragged or not empty (the opacity stays set for what follows), else the
    paste cursor's line when there is one. */
void paintRange (juce::Graphics& g, VopaEditor& view, bool selecting, double start, double end, double pasteCursor);

inline bool contains (const juce::Array<int>& selection, int index)
{
    return std::binary_search (selection.begin(), selection.end(), index);
}

/** The times of the first and the last selected point (the first one's for both when the last is the
    first or names no point); both 0 for an empty selection or a first index past the points. */
template <typename TimeAt>
void timeRange (const juce::Array<int>& selection, int count, TimeAt&& timeAt, double& start, double& end)
{
    start = end = 0.0;
    if (selection.isEmpty())
        return;
    const int first = selection.getFirst(), last = selection.getLast();
    if (first < 0 || first >= count)
        return;
    start = end = timeAt (first);
    if (last != first && last < count)
        end = timeAt (last);
}

/** Over the selected points: the largest value pixel, from 0 up, and the smallest, from the value
    axis' extent down. */
template <typename ValuePixelAt>
void valuePixelSpan (const juce::Array<int>& selection, int count, int valueExtent, ValuePixelAt&& pixelAt,
                     double* largest, double* smallest)
{
    *largest = 0.0;
    *smallest = valueExtent;
    for (const int index : selection)
    {
        if (index < 0 || index >= count)
            continue;
        const int q = pixelAt (index);
        *largest = juce::jmax (*largest, (double) q);
        *smallest = juce::jmin (*smallest, (double) q);
    }
}

/** The free pixels along the domain axis after and before the selected points, both from the axis'
    extent down: to the next and the previous unselected point, and to the view's end and start for
    the last and the first point. A selected neighbour sets no limit. */
template <typename DomainPixelAt>
void domainRoom (const juce::Array<int>& selection, int count, int domainExtent, DomainPixelAt&& pixelAt,
                 double* after, double* before)
{
    *after = *before = domainExtent;
    for (const int index : selection)
    {
        if (index < 0 || index >= count)
            continue;
        const int p = pixelAt (index);
        if (index == 0)
            *before = juce::jmin (*before, (double) p);
        else if (! contains (selection, index - 1))
            *before = juce::jmin (*before, (double) (p - pixelAt (index - 1)));
        if (index == count - 1)
            *after = juce::jmin (*after, (double) (domainExtent - p));
        else if (! contains (selection, index + 1))
            *after = juce::jmin (*after, (double) (pixelAt (index + 1) - p));
    }
}

/** The times the selected points had when the selection last matched the data. A view hears of
    changes only at its next poll, so points removed and others added in between may leave the point
    count as it was: an index that names a point of another time then names another point, and a check
    drops it. Indices selected since the times were taken have none here and stay while they name a
    point. */
class SelectedTimes
{
public:
    template <typename TimeAt>
    void take (const juce::Array<int>& selection, int count, TimeAt&& timeAt)
    {
        times.clear();
        times.reserve ((size_t) selection.size());
        for (const int index : selection)
            if (index >= 0 && index < count)
                times.emplace_back (index, timeAt (index));
    }

    void clear() { times.clear(); }

    /** Drops from the selection the indices past count and those whose point's time is not the one
        taken; true when it dropped any. */
    template <typename TimeAt>
    bool dropChanged (juce::Array<int>& selection, int count, TimeAt&& timeAt) const
    {
        juce::Array<int> kept;
        kept.ensureStorageAllocated (selection.size());
        // Both ascending: one walk finds each index's time.
        auto taken = times.begin();
        for (const int index : selection)
        {
            if (index < 0 || index >= count)
                continue;
            while (taken != times.end() && taken->first < index)
                ++taken;
            if (taken == times.end() || taken->first != index || sameTime (taken->second, timeAt (index)))
                kept.add (index);
        }
        if (kept.size() == selection.size())
            return false;
        selection.swapWith (kept);
        return true;
    }

private:
    static bool sameTime (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); }

    std::vector<std::pair<int, double>> times;
};
} // namespace PointSelection
