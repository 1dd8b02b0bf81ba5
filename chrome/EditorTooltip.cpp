/*
 * Paints a label's text on its background, fitted into the box when upright, or laid out as one
 * line and turned to read downwards.
 */
#include "chrome/EditorTooltip.h"

EditorTooltip::EditorTooltip() = default;

void EditorTooltip::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (font);
    const int fontHeight = (int) font.getHeight();

    if (! vertical)
    {
        // As many lines as the height holds, at least one.
        const int lines = fontHeight > 0 && getHeight() / fontHeight >= 2 ? getHeight() / fontHeight : 1;
        g.drawFittedText (text, 3, 1, getWidth() - 6, getHeight() - 2, juce::Justification::left, lines, 0.0f);
        return;
    }

    const float width = (float) font.getStringWidth (text);
    juce::AttributedString attributed (text);
    attributed.setFont (font);
    attributed.setColour (textColour);
    juce::TextLayout layout;
    layout.createLayout (attributed, width + 2.0f);

    juce::Graphics::ScopedSaveState state (g);
    // The clockwise turn about the origin swings the text to the left of it, so it is moved back
    // by its own height: 17 pixels for a font height of 15.
    g.addTransform (juce::AffineTransform::rotation (1.5707964f).translated ((float) (fontHeight + 2), 1.0f));
    layout.draw (g, { 0.0f, 0.0f, width + 2.0f, (float) (fontHeight + 2) });
}
