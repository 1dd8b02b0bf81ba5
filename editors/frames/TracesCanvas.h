#pragma once
// Where the traces view draws its bands and lines: through the Graphics, cut to its drawable area as
// ClippedPainting cuts them, or, when the view knows the image that Graphics draws into, written
// straight into it (SolidShapeWriter). Both give the same pixels; the second spares a crowded picture
// the cost of a Graphics fill for each of tens of thousands of shapes a few pixels across. Gradient
// fills always go through the Graphics, in their turn.
#include "framework/SolidShapeWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

class TracesCanvas
{
public:
    /** Draws into `image` when given: the image g draws into, untransformed; its writer keeps its
        shapes in `kept`, when given. */
    TracesCanvas (juce::Graphics& g, juce::Image* image, SolidShapeWriter::KeptShapes* kept = nullptr);
    /** Writes the band it holds back, if any. */
    ~TracesCanvas();

    void setColour (juce::Colour colour);
    /** As ClippedPainting::fillRect. */
    void fillRect (juce::Rectangle<int> r);
    /** As ClippedPainting::fillPath of the quadrilateral a, b, c, d. */
    void fillQuadrilateral (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d);
    /** The same quadrilateral filled with a gradient. */
    void fillQuadrilateral (const juce::ColourGradient& gradient, juce::Point<float> a, juce::Point<float> b,
                            juce::Point<float> c, juce::Point<float> d);
    /** As ClippedPainting::drawLine, one pixel wide. */
    void drawLine (juce::Line<float> line);
    /** The same line from one whole pixel to another: where the writer holds it well inside its clip,
        its reach is tested once. */
    void drawLineBetweenPixels (juce::Point<float> a, juce::Point<float> b);
    /** A segment's band and lines from one column of whole pixels to another. */
    using BandOfPixels = SolidShapeWriter::BandOfPixels;
    /** The band's quadrilateral (upper0, upper1, lower1, lower0) filled in `band`, then the lines from
        middle0 to middle1, upper0 to upper1 and lower0 to lower1 in `line`, as the calls above draw
        them. Where the writer holds them all well inside its clip, it writes them itself. */
    void fillBandWithLines (juce::Colour band, juce::Colour line, const BandOfPixels& b);

private:
    /** The band held back written, before anything else is drawn. */
    void writePending();

    juce::Graphics& g;
    std::optional<SolidShapeWriter> writer;
    /** A band the writer keeps is written once the next is prepared: each waits on its kept shape's
        slot in memory, which the next one's preparing asks for meanwhile. */
    /** Prepared in turn into one and the other: the one held back, and the next. */
    std::array<SolidShapeWriter::PendingBand, 2> pending;
    int heldBack = -1;
    /** ClippedPainting's drawable areas of g, for shapes and for one-pixel lines: what lies within
        them is drawn as it is. */
    juce::Rectangle<double> drawable, drawableForLines;
};
