#pragma once
// What the point views draw at and beside their points, written once: the dot of a point and the ring
// of a selected one, the mark that stands beside the middle of the value axis for a value that is not
// finite ("NaN", "inf", "-inf"), and the coordinate readouts in a view's top-left corner.
#include <juce_graphics/juce_graphics.h>

class VopaEditor;

class PointMarkers
{
public:
    /** A filled circle of the diameter whose box starts offset pixels before the point on both axes. */
    static void drawDot (juce::Graphics& g, juce::Point<int> at, double diameter, int offset);
    /** A one-pixel ring, its box placed the same way. */
    static void drawRing (juce::Graphics& g, juce::Point<int> at, double diameter, int offset);

    /** "inf", "-inf", or "NaN" for any other value (one beyond the float range included). */
    static juce::String nonFiniteText (double value);

    /** The mark of a value that is not finite, at screen (x, y). Flat: single-line text with its
        baseline at y, starting 5 pixels before x (7 for "-inf"), in the current colour. Turned (the
        vertical orientation): reading downwards between x and x + the font height, from y - 5 on
        (y - 7 for "-inf"), in the given colour. */
    static void drawNonFiniteMark (juce::Graphics& g, VopaEditor& view, double value, int x, int y, bool turned,
                                   const juce::Font& font, juce::Colour turnedColour);

    /** The zero line a point view draws under its data: across the view at the value 0, in the
        background made darker by 0.4 (brighter when the background is dark) at 0.3 alpha. */
    static void drawZeroLine (juce::Graphics& g, VopaEditor& view);

    /** "%.7g - %.7g": a time and a value. */
    static juce::String coordinatesText (double time, double value);

    /** A readout in the box at (2, 2), the view's width less 4 wide and 10 high, shortened with an
        ellipsis, in the current colour. */
    static void drawReadout (juce::Graphics& g, VopaEditor& view, const juce::String& text, const juce::Font& font,
                             juce::Justification justification);

    PointMarkers() = delete;
};
