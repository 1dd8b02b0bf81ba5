#include "framework/PointSelection.h"

#include "framework/ClippedPainting.h"
#include "framework/TimeRangeEdges.h"
#include "framework/VopaEditor.h"

juce::Array<int> PointSelection::fromList (const juce::Array<int>& indices, bool asRanges, int count)
{
    juce::Array<int> selection;
    auto add = [&] (int index)
    {
        if (index >= 0 && index < count && ! contains (selection, index))
            selection.addUsingDefaultSort (index);
    };

    if (asRanges)
    {
        for (int i = 0; i + 1 < indices.size(); i += 2)
        {
            const int last = juce::jmin (count - 1, indices.getUnchecked (i + 1));
            for (int index = juce::jmax (0, indices.getUnchecked (i)); index <= last; ++index)
                add (index);
        }
    }
    else
    {
        for (const int index : indices)
            add (index);
    }
    return selection;
}

void PointSelection::paintRange (juce::Graphics& g, VopaEditor& view, bool selecting, double start, double end,
                                 double pasteCursor)
{
    if (selecting || start != end)
    {
        g.setOpacity (0.3f);
        const int from = view.domainPixel (start), to = view.domainPixel (end);
        if (to > from)
            ClippedPainting::fillRect (g, view.screenRect (from, 0, to - from, view.valueExtent()));
    }
    else if (pasteCursor > TimeRangeEdges::noPasteCursor)
    {
        view.drawLineAlongValue (g, view.domainPixel (pasteCursor), 0, view.valueExtent());
    }
}
