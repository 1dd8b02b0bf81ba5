/*
 * Draws a small bevelled strip bearing a view's type name, and asks the container to show that
 * view on a double-click. The colours are read from the editor when the strip is built and kept,
 * so paint works from the stored ones until updateColors runs again. Both pointers are used
 * unchecked and must outlive the strip's use of them.
 */
#include "framework/EditorPlaceholder.h"

namespace
{
// Verdana where it is installed; otherwise the platform's sans-serif, since a family that is not
// installed draws no glyphs at all on some platforms.
juce::String placeholderTypefaceName()
{
    // Being static, the search through the installed fonts runs once, for the first strip built.
    static const juce::String name = juce::Font::findAllTypefaceNames().contains ("Verdana")
                                         ? juce::String ("Verdana")
                                         : juce::Font::getDefaultSansSerifFontName();
    return name;
}
} // namespace

VopaEditor::EditorPlaceholder::EditorPlaceholder (VopaEditor* e, VopaContainer* c)
    : editor (e), container (c), font (placeholderTypefaceName(), 8.0f, juce::Font::plain)
{
    updateColors();
}

void VopaEditor::EditorPlaceholder::updateColors()
{
    auto* source = editor->getInnermostEditor();
    faceColour = source->getDrawnBackgroundColour();
    darkColour = faceColour.darker (0.3f);
    lightColour = faceColour.brighter (0.3f);
    textColour = source->getDrawnForegroundColour();
}

void VopaEditor::EditorPlaceholder::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (faceColour);

    g.setColour (darkColour);
    g.drawRect (1, 1, w - 2, h - 2, 1);
    g.setColour (lightColour);
    g.drawVerticalLine (2, 2.0f, (float) (h - 2));
    g.drawHorizontalLine (2, 2.0f, (float) (w - 2));
    // Drawn after the light lines, so the dark ones win the two corner pixels they share, bottom
    // left and top right.
    g.setColour (darkColour);
    g.drawHorizontalLine (h - 3, 2.0f, (float) (w - 2));
    g.drawVerticalLine (w - 3, 2.0f, (float) (h - 2));

    const auto& name = editor->typeName;
    if (container->isVertical())
    {
        const float textWidth = font.getStringWidthFloat (name);
        const int lineHeight = (int) (font.getHeight() + 2.0f);
        auto layout = editor->getTextLayout (name, font, textColour, textWidth + 2.0f);
        juce::Graphics::ScopedSaveState state (g);
        // The quarter turn sends (x, y) to (-y, x), left of the strip; moving it right by
        // lineHeight brings it back, so the name reads downwards from y = 3.
        g.addTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                            .translated ((float) lineHeight, 3.0f));
        layout.draw (g, { 0.0f, 0.0f, textWidth + 2.0f, (float) lineHeight });
    }
    else
    {
        g.setColour (textColour);
        g.setFont (font);
        g.drawSingleLineText (name, 3, h - 3, juce::Justification::left);
    }
}

void VopaEditor::EditorPlaceholder::mouseDoubleClick (const juce::MouseEvent&)
{
    // The index is looked up at each double-click, not stored, so it follows the container's
    // current order.
    container->setViewVisible (container->getIndexOfView (editor), 1);
}
