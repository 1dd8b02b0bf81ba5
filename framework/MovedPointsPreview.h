#pragma once
// The preview of selected points being moved, drawn over a view's unchanged picture while the drag
// lasts: each selected point at its displaced position (with its dot and ring where the shape shows
// dots) and the segments that touch it, each drawn once, following the move; a segment to an
// unselected neighbour runs to that neighbour's own position. A value that is not finite stands at
// the middle of the value axis, undisplaced, without its dot and without the segment from its
// previous neighbour; a point whose time is not finite has no position and is left out.
#include <juce_graphics/juce_graphics.h>

#include <functional>

class VopaEditor;

class MovedPointsPreview
{
public:
    /** Reads point i's time and value. */
    using PointReader = std::function<void (int index, double& time, double& value)>;

    /** The pixels of values along the value axis, and where a value that is not finite stands: a band
        of the view rather than the view's own value bounds. */
    struct ValueAxis
    {
        std::function<int (double value)> pixel;
        int middle = 0;
    };

    /** Draws in the current colour; selection holds ascending indices below count. Values lie where
        valueAxis puts them, by default where the view's value bounds do. */
    static void draw (juce::Graphics& g, VopaEditor& view, int count, const juce::Array<int>& selection,
                      const PointReader& read, juce::Point<int> screenDelta, bool dots,
                      const ValueAxis* valueAxis = nullptr);

    MovedPointsPreview() = delete;
};
