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

void TracesCanvas::fillBandWithLines (juce::Colour band, juce::Colour line, juce::Point<int> u0, juce::Point<int> u1,
                                      juce::Point<int> l1, juce::Point<int> l0, juce::Point<int> p0, juce::Point<int> p1)
{
    // The band's corners, then its middle line's ends.
    const juce::Point<float> corners[] = { u0.toFloat(), u1.toFloat(), l1.toFloat(), l0.toFloat(), p0.toFloat(),
                                           p1.toFloat() };
    // The areas findAreaContainingPoints gives for the corners, found on the ints, which a crowded
    // picture's tens of thousands of bands compare for less: converted in order, their least and
    // greatest are the floats' too.
    const auto area = [] (juce::Point<int> least, juce::Point<int> greatest)
    {
        const auto origin = least.toFloat();
        return juce::Rectangle<float> (origin.x, origin.y, (float) greatest.x - origin.x, (float) greatest.y - origin.y);
    };
    const auto least = [] (juce::Point<int> a, juce::Point<int> b)
    { return juce::Point<int> (juce::jmin (a.x, b.x), juce::jmin (a.y, b.y)); };
    const auto greatest = [] (juce::Point<int> a, juce::Point<int> b)
    { return juce::Point<int> (juce::jmax (a.x, b.x), juce::jmax (a.y, b.y)); };
    const auto low = least (least (u0, u1), least (l1, l0)), high = greatest (greatest (u0, u1), greatest (l1, l0));
    const auto bounds = area (low, high);
    const auto reach = area (least (low, least (p0, p1)), greatest (high, greatest (p0, p1)));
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
