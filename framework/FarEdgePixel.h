#pragma once
// Where a drawn element on a view's far bounds goes. The mapping puts the right and bottom bounds one
// past the last pixel, outside the view; a point lying exactly there, and a line or curve lying along
// such an edge, are drawn on the last pixel inside instead, so that nothing within the bounds is
// invisible. Fills, hit tests and lines that cross the view keep the mapping.
#include <juce_graphics/juce_graphics.h>

namespace FarEdgePixel
{
/** A pixel one past the last of an axis of the given extent moved onto the last; others unchanged. */
inline int drawnOn (int pixel, int extent)
{
    return pixel == extent && extent > 0 ? extent - 1 : pixel;
}

/** A point of a picture of the given size, moved inside off its right and bottom edges. */
inline juce::Point<int> drawnPoint (juce::Point<int> p, int width, int height)
{
    return { drawnOn (p.x, width), drawnOn (p.y, height) };
}

/** The ends (and control points) of a line or curve, moved inside where all lie on the right or all
    on the bottom edge. */
template <typename... Points>
inline void drawnLine (int width, int height, juce::Point<int>& first, Points&... rest)
{
    if (first.x == width && ((rest.x == width) && ...))
    {
        first.x = drawnOn (width, width);
        ((rest.x = first.x), ...);
    }
    if (first.y == height && ((rest.y == height) && ...))
    {
        first.y = drawnOn (height, height);
        ((rest.y = first.y), ...);
    }
}
} // namespace FarEdgePixel
