/*
 * Paints the small marks that go with plotted points, through static functions that keep no state
 * of their own and can be called in any order. Shapes and flat text go through ClippedPainting,
 * while turned text and the zero line are handed to the view. The functions that set a font or
 * colour on the Graphics leave it set for what follows.
 */
#include "framework/PointMarkers.h"

#include "framework/ClippedPainting.h"
#include "framework/VopaEditor.h"

#include <cmath>
#include <cstdio>

void PointMarkers::drawDot (juce::Graphics& g, juce::Point<int> at, double diameter, int offset)
{
    // The offset comes off in whole pixels, so the box's corner stays on the pixel grid whatever
    // the diameter: x 50 with offset 3 and diameter 7 covers 47 to 54.
    const auto box = juce::Rectangle<int> (at.x - offset, at.y - offset, 0, 0).toFloat();
    ClippedPainting::fillEllipse (g, box.withSize ((float) diameter, (float) diameter));
}

void PointMarkers::drawRing (juce::Graphics& g, juce::Point<int> at, double diameter, int offset)
{
    const auto box = juce::Rectangle<int> (at.x - offset, at.y - offset, 0, 0).toFloat();
    ClippedPainting::drawEllipse (g, box.withSize ((float) diameter, (float) diameter), 1.0f);
}

juce::String PointMarkers::nonFiniteText (double value)
{
    if (std::isinf (value))
        return value > 0.0 ? "inf" : "-inf";
    return "NaN";
}

void PointMarkers::drawNonFiniteMark (juce::Graphics& g, VopaEditor& view, double value, int x, int y, bool turned,
                                      const juce::Font& font, juce::Colour turnedColour)
{
    const auto text = nonFiniteText (value);
    const int back = text == "-inf" ? 7 : 5;
    if (turned)
    {
        const float width = (float) font.getStringWidth (text) + 2.0f;
        view.drawTurnedText (g, text, font, turnedColour, width, font.getHeight(), (float) x + font.getHeight(),
                             (float) (y - back));
    }
    else
    {
        g.setFont (font);
        ClippedPainting::drawSingleLineText (g, text, x - back, y);
    }
}

void PointMarkers::drawZeroLine (juce::Graphics& g, VopaEditor& view)
{
    const auto background = view.getBackgroundColour();
    // A brightness of exactly 0.6 counts as dark and gets the brighter line.
    const auto zero = background.getBrightness() > 0.6f ? background.darker (0.4f) : background.brighter (0.4f);
    g.setColour (zero.withAlpha (0.3f));
    view.drawLineAcrossDomain (g, view.valuePixel (0.0));
}

juce::String PointMarkers::coordinatesText (double time, double value)
{
    char text[64];
    // A number takes at most 14 characters, as in -1.234567e-308, so two with the separator and
    // terminator need 32 bytes.
    std::snprintf (text, sizeof text, "%.7g - %.7g", time, value);
    return text;
}

void PointMarkers::drawReadout (juce::Graphics& g, VopaEditor& view, const juce::String& text, const juce::Font& font,
                                juce::Justification justification)
{
    g.setFont (font);
    ClippedPainting::drawText (g, text, { 2, 2, view.getWidth() - 4, 10 }, justification);
}
