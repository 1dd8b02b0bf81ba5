// The frame painter writes pixels itself, its rainbow through a table: what it lays over a picture must
// be what Graphics fills of the scale's own colours give, over a frame's bins as bands, as averaged
// one-pixel lines and as a line, opaque and see-through, in both orientations.
#include "editors/frames/FrameBinPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct PainterCase
{
    ValueColourScale::Mode mode;
    float alpha;
    bool vertical;
};

/** Domain pixels d0..d1 by pixels a0..a1 across, as a rectangle of the picture. */
juce::Rectangle<int> painterArea (bool vertical, int d0, int d1, int a0, int a1)
{
    const auto r = juce::Rectangle<int>::leftTopRightBottom (juce::jmin (d0, d1), juce::jmin (a0, a1),
                                                             juce::jmax (d0, d1), juce::jmax (a0, a1));
    return vertical ? juce::Rectangle<int> (r.getY(), r.getX(), r.getHeight(), r.getWidth()) : r;
}
} // namespace

TEST (FrameBinPainter, FillsAsGraphicsFillsOfTheScalesColours)
{
    // 24 bins, one of them not a number, over a view 40 pixels across and 30 along.
    std::vector<float> values;
    for (int k = 0; k < 24; ++k)
        values.push_back (k == 5 ? NAN : (float) (k * 0.9 - 2.0));
    const StridedSamples bins { values.data(), (int) values.size(), 1 };

    const PainterCase cases[] = {
        { ValueColourScale::Mode::rainbow, 1.0f, false },  { ValueColourScale::Mode::rainbow, 0.6f, false },
        { ValueColourScale::Mode::rainbow, 1.0f, true },   { ValueColourScale::Mode::gradient, 1.0f, false },
        { ValueColourScale::Mode::gradient, 0.6f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.mode) + " " + juce::String (c.alpha) + (c.vertical ? " vertical" : ""));
        const int across = 40, along = 30;
        const int width = c.vertical ? across : along, height = c.vertical ? along : across;
        ValueColourScale::Parameters p;
        p.mode = c.mode;
        p.low = 0.0;
        p.high = 16.0;
        p.alpha = c.alpha;
        p.background = juce::Colours::yellow;
        p.foreground = juce::Colours::darkblue.withAlpha (c.alpha);
        const ValueColourScale scale (p);
        FrameBinEdges edges;
        edges.scale = (c.vertical ? 1.0 : -1.0) * across / 12.0; // bins 0 .. 11 fill the view as bands
        edges.offset = c.vertical ? 0.0 : across;

        FrameBinCanvas canvas;
        juce::Image painted (juce::Image::ARGB, width, height, true);
        {
            FrameBinPainter painter (canvas, width, height, c.vertical, scale, edges);
            painter.drawBands (2, 9, bins, 0, 12);
            // Groups of three bins, one line each, in one pixel column; then a line over the bands.
            painter.drawGroupLines (12, 13, bins, painter.groupsFor (0, 24, 24, across, 3));
            painter.drawLine (20, 26, 7, 11.5);
            painter.drawLine (4, 7, 20, 3.0);
            juce::Graphics g (painted);
            g.fillAll (juce::Colours::white);
            painter.drawInto (g);
        }

        juce::Image filled (juce::Image::ARGB, width, height, true);
        juce::Graphics g (filled);
        g.fillAll (juce::Colours::white);
        const auto fill = [&] (juce::Rectangle<int> area, double value)
        {
            g.setColour (scale.colourFor (value));
            g.fillRect (area);
        };
        for (int k = 0; k < 12; ++k)
            fill (painterArea (c.vertical, 2, 9, edges.at (k), edges.at (k + 1.0)), values[(size_t) k]);
        for (int line = 0; line < 8; ++line)
        {
            double sum = 0.0;
            for (int k = 3 * line; k < 3 * line + 3; ++k)
                sum += values[(size_t) k];
            const int at = c.vertical ? line : across - 1 - line;
            fill (painterArea (c.vertical, 12, 13, at, at + 1), sum / 3.0);
        }
        fill (painterArea (c.vertical, 20, 26, 7, 8), 11.5);
        fill (painterArea (c.vertical, 4, 7, 20, 21), 3.0);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ (painted.getPixelAt (x, y), filled.getPixelAt (x, y)) << x << ", " << y;
    }
}
