/*
 * Draws solid shapes by one of two routes, chosen at construction: the writer when there is an
 * ARGB image, the Graphics otherwise. Bands go through two slots and are written one band late, so
 * whatever is drawn next, or a change of colour, first writes the band that waits; this keeps the
 * order of the calls. On the writer's route, shapes reaching past the drawable area are cut before
 * they are written.
 */
#include "editors/frames/TracesCanvas.h"

#include "framework/ClippedPainting.h"

TracesCanvas::TracesCanvas (juce::Graphics& graphics, juce::Image* image, SolidShapeWriter::KeptShapes* kept)
    : g (graphics), drawable (ClippedPainting::drawableArea (graphics)),
      drawableForLines (ClippedPainting::drawableArea (graphics, 1.0))
{
    if (image != nullptr && image->getFormat() == juce::Image::ARGB)
        writer.emplace (*image, g.getClipBounds(), kept);
}

TracesCanvas::~TracesCanvas()
{
    writePending();
}

void TracesCanvas::writePending()
{
    // heldBack is set only after the writer has prepared a band, so past this test the writer
    // exists.
    if (heldBack < 0)
        return;
    writer->writeBand (pending[(size_t) heldBack]);
    heldBack = -1;
}

void TracesCanvas::setColour (juce::Colour colour)
{
    writePending();
    if (writer)
        writer->setColour (colour);
    else
        g.setColour (colour);
}

void TracesCanvas::fillRect (juce::Rectangle<int> r)
{
    writePending();
    // Cut to the drawable area, a rectangle keeps its pixels within the clip.
    if (writer)
        writer->fillRect (r);
    else
        ClippedPainting::fillRect (g, r);
}

void TracesCanvas::fillQuadrilateral (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                                      juce::Point<float> d)
{
    writePending();
    const juce::Point<float> corners[] = { a, b, c, d };
    const auto bounds = juce::Rectangle<float>::findAreaContainingPoints (corners, 4);
    // Testing the bounds is enough: four corners inside the area need no clipping, and no Path is
    // built.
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
    // The gradient goes through g at once, so a band still waiting would later land on top of it.
    writePending();
    juce::Path outline;
    outline.addQuadrilateral (a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    g.setGradientFill (gradient);
    ClippedPainting::fillPath (g, outline);
}

void TracesCanvas::drawLine (juce::Line<float> line)
{
    writePending();
    if (! writer)
        ClippedPainting::drawLine (g, line);
    else if (drawableForLines.contains (line.getStart().toDouble()) && drawableForLines.contains (line.getEnd().toDouble()))
        writer->drawLine (line);
    else if (ClippedPainting::clipLine (g, line))
        writer->drawLine (line);
}

void TracesCanvas::fillBandWithLines (juce::Colour band, juce::Colour line, const BandOfPixels& b)
{
    if (writer)
    {
        // The slot not in use: 0 gives 1, while 1 or -1 gives 0, so the waiting band is not
        // overwritten.
        const int next = heldBack == 0 ? 1 : 0;
        if (writer->prepareBand (band, line, b, pending[(size_t) next]))
        {
            // With A waiting in slot 0, B is prepared in slot 1, then A is written and B waits.
            writePending();
            heldBack = next;
            return;
        }
        writePending();
        if (writer->writeBandWithLines (band, line, b))
            return;
    }
    const auto corners = SolidShapeWriter::cornersOf (b);
    setColour (band);
    fillQuadrilateral (corners[0], corners[1], corners[2], corners[3]);
    setColour (line);
    drawLine ({ corners[4], corners[5] });
    drawLine ({ corners[0], corners[1] });
    drawLine ({ corners[3], corners[2] });
}

void TracesCanvas::drawLineBetweenPixels (juce::Point<float> a, juce::Point<float> b)
{
    writePending();
    if (writer && writer->holdsWell ({ a, b }))
        writer->drawLineBetweenPixels (a, b);
    else
        drawLine ({ a, b });
}
