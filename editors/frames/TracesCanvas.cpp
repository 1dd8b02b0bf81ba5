#include "editors/frames/TracesCanvas.h"

#include "framework/ClippedPainting.h"

TracesCanvas::TracesCanvas (juce::Graphics& graphics, juce::Image* image)
    : g (graphics), drawable (ClippedPainting::drawableArea (graphics)),
      drawableForLines (ClippedPainting::drawableArea (graphics, 1.0))
{
    if (image != nullptr && image->getFormat() == juce::Image::ARGB)
        writer.emplace (*image, g.getClipBounds());
}

void TracesCanvas::setColour (juce::Colour colour)
{
    if (writer)
        writer->setColour (colour);
    else
        g.setColour (colour);
}

void TracesCanvas::fillRect (juce::Rectangle<int> r)
{
    // Cut to the drawable area, a rectangle keeps its pixels within the clip.
    if (writer)
        writer->fillRect (r);
    else
        ClippedPainting::fillRect (g, r);
}

void TracesCanvas::fillQuadrilateral (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                                      juce::Point<float> d)
{
    const juce::Point<float> corners[] = { a, b, c, d };
    const auto bounds = juce::Rectangle<float>::findAreaContainingPoints (corners, 4);
    if (writer && drawable.contains (bounds.toDouble()))
    {
        writer->fillPolygon (corners, 4, bounds);
        return;
    }
    juce::Path outline;
    outline.addQuadrilateral (a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    if (writer)
        writer->fillPath (ClippedPainting::clipOutline (outline, drawable));
    else
        ClippedPainting::fillPath (g, outline);
}

void TracesCanvas::fillQuadrilateral (const juce::ColourGradient& gradient, juce::Point<float> a, juce::Point<float> b,
                                      juce::Point<float> c, juce::Point<float> d)
{
    juce::Path outline;
    outline.addQuadrilateral (a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    g.setGradientFill (gradient);
    ClippedPainting::fillPath (g, outline);
}

void TracesCanvas::drawLine (juce::Line<float> line)
{
    if (! writer)
        ClippedPainting::drawLine (g, line);
    else if (drawableForLines.contains (line.getStart().toDouble()) && drawableForLines.contains (line.getEnd().toDouble()))
        writer->drawLine (line);
    else if (ClippedPainting::clipLine (g, line))
        writer->drawLine (line);
}

void TracesCanvas::fillBandWithLines (juce::Colour band, juce::Colour line, const BandOfPixels& b)
{
    // Each place converted once, a crowded picture drawing tens of thousands of bands.
    const float from = (float) b.from, to = (float) b.to;
    const float upper0 = (float) b.upper0, lower0 = (float) b.lower0, middle0 = (float) b.middle0;
    const float upper1 = (float) b.upper1, lower1 = (float) b.lower1, middle1 = (float) b.middle1;
    const auto at = [&b] (float along, float across)
    { return b.acrossRows ? juce::Point<float> (across, along) : juce::Point<float> (along, across); };
    // The band's corners, then its middle line's ends.
    const juce::Point<float> corners[] = { at (from, upper0), at (to, upper1),    at (to, lower1),
                                           at (from, lower0), at (from, middle0), at (to, middle1) };
    // The areas findAreaContainingPoints gives for the corners, found on the two columns and the
    // places along them.
    const float start = juce::jmin (from, to), end = juce::jmax (from, to);
    const auto area = [&b, start, end] (float least, float greatest)
    {
        return b.acrossRows ? juce::Rectangle<float> (least, start, greatest - least, end - start)
                            : juce::Rectangle<float> (start, least, end - start, greatest - least);
    };
    const float low = juce::jmin (juce::jmin (upper0, upper1), juce::jmin (lower1, lower0));
    const float high = juce::jmax (juce::jmax (upper0, upper1), juce::jmax (lower1, lower0));
    const auto bounds = area (low, high);
    const auto reach =
        area (juce::jmin (low, juce::jmin (middle0, middle1)), juce::jmax (high, juce::jmax (middle0, middle1)));
    if (! (writer && writer->holdsWell (reach)))
    {
        setColour (band);
        fillQuadrilateral (corners[0], corners[1], corners[2], corners[3]);
        setColour (line);
        drawLine ({ corners[4], corners[5] });
        drawLine ({ corners[0], corners[1] });
        drawLine ({ corners[3], corners[2] });
        return;
    }
    // Within the clip, the quadrilateral lies within the drawable area too.
    writer->setColour (band);
    writer->fillQuadrilateralOfPixels (corners, bounds);
    writer->setColour (line);
    writer->drawLineBetweenPixels (corners[4], corners[5]);
    writer->drawLineBetweenPixels (corners[0], corners[1]);
    writer->drawLineBetweenPixels (corners[3], corners[2]);
}

void TracesCanvas::drawLineBetweenPixels (juce::Point<float> a, juce::Point<float> b)
{
    if (writer && writer->holdsWell ({ a, b }))
        writer->drawLineBetweenPixels (a, b);
    else
        drawLine ({ a, b });
}
