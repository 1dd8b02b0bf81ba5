#pragma once
// Drawing in a view's own axes: every coordinate is a domain pixel and a value pixel, and the
// orientation decides which of x and y each one is (horizontal: x is the domain; vertical: y is).
// Lets a drawer be written once for both orientations.
#include <juce_graphics/juce_graphics.h>

class AxisGraphics
{
public:
    AxisGraphics (juce::Graphics& graphics, bool isVertical) : g (graphics), vertical (isVertical) {}

    juce::Graphics& graphics() { return g; }
    bool isVertical() const { return vertical; }

    juce::Point<float> point (float domain, float value) const
    {
        return vertical ? juce::Point<float> (value, domain) : juce::Point<float> (domain, value);
    }

    /** A line of the given width between two points (JUCE centres it on them). */
    void line (float d0, float v0, float d1, float v1, float width = 1.0f)
    {
        g.drawLine (juce::Line<float> (point (d0, v0), point (d1, v1)), width);
    }

    /** A 1-pixel line along the domain at value pixel v, covering domain pixels from up to (not
        including) to; nothing when to does not lie beyond from. */
    void lineAlongDomain (int v, int from, int to)
    {
        if (vertical)
            g.drawVerticalLine (v, (float) from, (float) to);
        else
            g.drawHorizontalLine (v, (float) from, (float) to);
    }

    /** A 1-pixel line across the domain at domain pixel d, covering value pixels from up to (not
        including) to; nothing when to does not lie beyond from. */
    void lineAcross (int d, int from, int to)
    {
        if (vertical)
            g.drawHorizontalLine (d, (float) from, (float) to);
        else
            g.drawVerticalLine (d, (float) from, (float) to);
    }

    /** The rectangle of domain pixels d .. d + dLength and value pixels v .. v + vLength; nothing when
        either length is not positive. */
    void fillSpan (int d, int dLength, int v, int vLength)
    {
        if (dLength <= 0 || vLength <= 0)
            return;
        if (vertical)
            g.fillRect (v, d, vLength, dLength);
        else
            g.fillRect (d, v, dLength, vLength);
    }

    /** The closed four-cornered path through the points, in the order given. */
    juce::Path quad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d) const
    {
        juce::Path path;
        path.startNewSubPath (a);
        path.lineTo (b);
        path.lineTo (c);
        path.lineTo (d);
        path.closeSubPath();
        return path;
    }

    /** A filled circle of the given diameter whose box starts half (truncated) a diameter before the point. */
    void dot (float d, float v, int diameter)
    {
        const auto p = point (d, v);
        const int half = diameter / 2;
        g.fillEllipse (p.x - (float) half, p.y - (float) half, (float) diameter, (float) diameter);
    }

private:
    juce::Graphics& g;
    bool vertical;
};
