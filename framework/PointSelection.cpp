/*
 * Builds a selection from a list of indices and paints the selected range or the paste cursor. The
 * ascending, duplicate-free result of fromList is what the binary search in contains and the
 * single walk in dropChanged rely on.
 */
#include "framework/PointSelection.h"

#include "framework/ClippedPainting.h"
#include "framework/TimeRangeEdges.h"
#include "framework/VopaEditor.h"

#include <algorithm>
#include <utility>
#include <vector>

juce::Array<int> PointSelection::fromList (const juce::Array<int>& indices, bool asRanges, int count)
{
    // Gathered, then sorted once: a list of many indices costs its sort, not an insertion each; ranges
    // are merged before their indices are written, so overlapping ones cost their union.
    std::vector<int> gathered;
    if (asRanges)
    {
        std::vector<std::pair<int, int>> ranges;
        for (int i = 0; i + 1 < indices.size(); i += 2)
        {
            // With count 10, the pair (-3, 4) becomes 0 to 4 and (8, 20) becomes 8 to 9, while a
            // reversed pair such as (6, 2) adds nothing.
            const int first = juce::jmax (0, indices.getUnchecked (i));
            const int last = juce::jmin (count - 1, indices.getUnchecked (i + 1));
            if (first <= last)
                ranges.emplace_back (first, last);
        }
        std::sort (ranges.begin(), ranges.end());
        int next = 0;
        for (const auto& [first, last] : ranges)
        {
            // next is the first index not yet passed: after (2, 6) it is 7, so (4, 9) adds only 7
            // to 9. An enclosed range adds nothing, and the jmax below keeps next from falling
            // back.
            for (int index = juce::jmax (first, next); index <= last; ++index)
                gathered.push_back (index);
            next = juce::jmax (next, last + 1);
        }
    }
    else
    {
        for (const int index : indices)
            if (index >= 0 && index < count)
                gathered.push_back (index);
        std::sort (gathered.begin(), gathered.end());
        // unique removes only adjacent duplicates, so the sort must come first.
        gathered.erase (std::unique (gathered.begin(), gathered.end()), gathered.end());
    }
    return juce::Array<int> (gathered.data(), (int) gathered.size());
}

void PointSelection::paintRange (juce::Graphics& g, VopaEditor& view, bool selecting, double start, double end,
                                 double pasteCursor)
{
    if (selecting || start != end)
    {
        g.setOpacity (0.3f);
        const int from = view.domainPixel (start), to = view.domainPixel (end);
        // A range that is reversed or falls within one pixel paints nothing.
        if (to > from)
            ClippedPainting::fillRect (g, view.screenRect (from, 0, to - from, view.valueExtent()));
    }
    else if (pasteCursor > TimeRangeEdges::noPasteCursor)
    {
        view.drawLineAlongValue (g, view.domainPixel (pasteCursor), 0, view.valueExtent());
    }
}
