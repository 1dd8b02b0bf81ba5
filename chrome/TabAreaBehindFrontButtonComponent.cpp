/*
 * Paints a fading shadow and a one-pixel line along one edge of its area, the edge chosen by the
 * side the tab bar sits on. Orientation and enablement are read from the bar at each paint, so
 * nothing has to be kept in step here. Mouse clicks go through to what lies behind.
 */
#include "chrome/TabAreaBehindFrontButtonComponent.h"

#include "chrome/EditorTabbedButtonBar.h"

TabAreaBehindFrontButtonComponent::TabAreaBehindFrontButtonComponent (EditorTabbedButtonBar& barToUse)
    : bar (barToUse)
{
    setInterceptsMouseClicks (false, false);
}

void TabAreaBehindFrontButtonComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float fw = (float) w, fh = (float) h;
    const auto dark = juce::Colours::black.withAlpha (bar.isEnabled() ? 0.3f : 0.15f);
    const auto clear = juce::Colours::transparentBlack;
    const float shadowSize = 0.2f;

    juce::Rectangle<int> shadow, line;
    juce::ColourGradient gradient;

    switch (bar.getOrientation())
    {
        case EditorTabbedButtonBar::TabsAtLeft:
        {
            // The strip is the fifth nearest the right edge: for a width of 30 it starts at 24 and
            // is 6 wide, and the line is at x = 29.
            const int start = (int) (fw * (1.0f - shadowSize));
            gradient = juce::ColourGradient (dark, fw, 0.0f, clear, fw * (1.0f - shadowSize), 0.0f, false);
            shadow = { start, 0, w - start, h };
            line = { w - 1, 0, 1, h };
            break;
        }
        case EditorTabbedButtonBar::TabsAtRight:
            gradient = juce::ColourGradient (dark, 0.0f, 0.0f, clear, fw * shadowSize, 0.0f, false);
            shadow = { 0, 0, (int) (fw * shadowSize), h };
            line = { 0, 0, 1, h };
            break;

        case EditorTabbedButtonBar::TabsAtBottom:
            gradient = juce::ColourGradient (dark, 0.0f, 0.0f, clear, 0.0f, fh * shadowSize, false);
            shadow = { 0, 0, w, (int) (fh * shadowSize) };
            line = { 0, 0, w, 1 };
            break;

        case EditorTabbedButtonBar::TabsAtTop:
        default:
        {
            const int start = (int) (fh * (1.0f - shadowSize));
            gradient = juce::ColourGradient (dark, 0.0f, fh, clear, 0.0f, fh * (1.0f - shadowSize), false);
            shadow = { 0, start, w, h - start };
            line = { 0, h - 1, w, 1 };
            break;
        }
    }

    g.setGradientFill (gradient);
    // Two more pixels on each side: beyond its two ends the gradient goes on in the end colours,
    // so the inner side stays clear.
    auto grown = shadow.expanded (2);
    g.fillRect (grown.withSize (std::max (0, grown.getWidth()), std::max (0, grown.getHeight())));

    g.setColour (juce::Colour (0x80000000));
    g.fillRect (line);
}

void TabAreaBehindFrontButtonComponent::enablementChanged()
{
    // The shadow has half the strength while the bar is disabled, and paint works that out itself.
    repaint();
}
