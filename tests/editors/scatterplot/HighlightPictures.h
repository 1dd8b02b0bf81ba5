#pragma once
// Pictures of a selection's highlights compared pixel by pixel: how far two pictures differ, and
// whether they differ anywhere but at an edge of what the first shows.
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

namespace highlighttest
{
/** The highlights' colour, as the view draws them. */
const juce::Colour ghost = juce::Colours::grey.withAlpha (0.5f);
/** What JUCE's rounding of blends one over another leaves, at most, in a channel. */
constexpr int rounding = 6;
/** What a quarter pixel's move of a highlight's edge changes, at most, in a channel. */
constexpr int edgeLargest = 16;

struct Difference
{
    /** The largest difference of a channel. */
    int largest = 0;
    /** Pixels that differ by more than rounding where the first picture is flat around them. */
    int offEdges = 0;
};

inline int channelDifference (juce::Colour p, juce::Colour q)
{
    int largest = 0;
    for (const int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                         p.getAlpha() - q.getAlpha() })
        largest = std::max (largest, std::abs (d));
    return largest;
}

/** Whether every pixel next to (x, y) in the picture is within rounding of it. */
inline bool flatAround (const juce::Image& image, int x, int y)
{
    const auto centre = image.getPixelAt (x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.getWidth() && ny < image.getHeight()
                && channelDifference (centre, image.getPixelAt (nx, ny)) > rounding)
                return false;
        }
    return true;
}

inline Difference compare (const juce::Image& exact, const juce::Image& other)
{
    Difference d;
    for (int y = 0; y < exact.getHeight(); ++y)
        for (int x = 0; x < exact.getWidth(); ++x)
        {
            const int here = channelDifference (exact.getPixelAt (x, y), other.getPixelAt (x, y));
            d.largest = std::max (d.largest, here);
            if (here > rounding && flatAround (exact, x, y))
                ++d.offEdges;
        }
    return d;
}
} // namespace highlighttest
