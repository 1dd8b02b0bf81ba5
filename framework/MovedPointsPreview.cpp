/*
 * Draws selected points at their dragged positions, with the segments that touch them. Each point
 * is read through the caller's reader, mapped to pixels along the domain and value axes, then
 * shifted by the drag. Nothing is kept between calls.
 */
#include "framework/MovedPointsPreview.h"

#include "framework/ClippedPainting.h"
#include "framework/PointMarkers.h"
#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <optional>

namespace
{
struct Placed
{
    juce::Point<int> at;
    bool valueFinite;
};
} // namespace

void MovedPointsPreview::draw (juce::Graphics& g, VopaEditor& view, int count, const juce::Array<int>& selection,
                               const PointReader& read, juce::Point<int> screenDelta, bool dots,
                               const ValueAxis* valueAxis)
{
    if (count <= 0 || selection.isEmpty())
        return;

    const int middle = valueAxis != nullptr ? valueAxis->middle : view.valueExtent() / 2;
    const auto valuePixel = [&] (double v) { return valueAxis != nullptr ? valueAxis->pixel (v) : view.valuePixel (v); };
    const auto displaced = [&] (juce::Point<int> p, bool valueFinite)
    {
        // A value that is not finite keeps the middle: only its domain part moves.
        const auto along = view.axisDelta (screenDelta.x, screenDelta.y);
        // The drag is split into its domain and value parts so that the value part can be dropped
        // alone, then turned back into screen x and y.
        return p + view.screenDelta (along.x, valueFinite ? along.y : 0);
    };
    const auto place = [&] (int i, bool moved) -> std::optional<Placed>
    {
        double t = 0.0, v = 0.0;
        read (i, t, v);
        // With no domain position there is no pixel to draw at: the loop below skips the point, or
        // the segment to it.
        if (! VopaUtilities::isFiniteAsFloat (t))
            return std::nullopt;
        const bool finite = VopaUtilities::isFiniteAsFloat (v);
        const auto p = view.screenPoint (view.domainPixel (t), finite ? valuePixel (v) : middle);
        return Placed { moved ? displaced (p, finite) : p, finite };
    };
    const auto line = [&] (juce::Point<int> a, juce::Point<int> b)
    { ClippedPainting::drawLine (g, { a.toFloat(), b.toFloat() }); };

    // The selection is ascending: a selected neighbour is the entry before or after.
    for (int k = 0; k < selection.size(); ++k)
    {
        const int c = selection.getUnchecked (k);
        // Keeps read within 0 to count - 1, as the checks before c - 1 and c + 1 do for the
        // neighbours.
        if (c < 0 || c >= count)
            continue;
        const bool previousSelected = k > 0 && selection.getUnchecked (k - 1) == c - 1;
        const bool nextSelected = k + 1 < selection.size() && selection.getUnchecked (k + 1) == c + 1;
        const auto point = place (c, true);
        if (! point)
            continue;

        if (dots && point->valueFinite)
        {
            PointMarkers::drawDot (g, point->at, 5.0, 2);
            PointMarkers::drawRing (g, point->at, 9.0, 4);
        }
        // A selected previous point has already drawn this segment as its own forward one. With 3
        // and 4 selected of 10 finite points, 3 draws 2-3 and 3-4, and 4 draws only 4-5.
        if (c > 0 && point->valueFinite && ! previousSelected)
            if (const auto previous = place (c - 1, false))
                line (previous->at, point->at);
        if (c < count - 1)
        {
            double t = 0.0, v = 0.0;
            read (c + 1, t, v);
            // A neighbour whose value is not finite stays where it is drawn.
            const bool nextMoves = nextSelected && VopaUtilities::isFiniteAsFloat (v);
            if (const auto next = place (c + 1, nextMoves))
                line (point->at, next->at);
        }
    }
}
