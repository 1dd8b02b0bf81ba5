#pragma once
// Where a drawn element on a view's far bounds goes. The mapping puts the right and bottom bounds one
// past the last pixel, outside the view; a point lying exactly there, and a line lying along such an
// edge, are drawn on the last pixel inside instead, so that nothing within the bounds is invisible.
// Fills, hit tests and lines that cross the view keep the mapping.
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

/** The ends of a line, moved inside where both lie on the right or both on the bottom edge. */
inline void drawnLine (juce::Point<int>& a, juce::Point<int>& b, int width, int height)
{
    if (a.x == width && b.x == width)
        a.x = b.x = drawnOn (width, width);
    if (a.y == height && b.y == height)
        a.y = b.y = drawnOn (height, height);
}
} // namespace FarEdgePixel
