// IndexChooser: the static picture of the strip. Everything is drawn in the strip's own axes (along
// the tabs, across them from the base line) and mapped to the side the strip lies on: a base line
// along the edge that faces the views, the tabs outlined on their three other sides (the current one
// filled and outlined in black), their labels, then the info and summary buttons over the tabs that
// run under them.
#include "chrome/IndexChooser.h"

#include "framework/ClippedPainting.h"
#include "framework/IndexChooserListener.h"

#include <cmath>

namespace
{
/** The blue laid over the info button. */
const juce::Colour infoTint { (juce::uint8) 182, (juce::uint8) 200, (juce::uint8) 218, 0.5f };
} // namespace

void IndexChooser::paintChooser (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (font);
    if (shape != VopaTypes::indexchooser_buttons)
        return;
    // Without a listener there is nothing to choose: the background and the buttons only.
    if (listener != nullptr)
        paintTabs (g, getStrip());
    paintInfoButton (g);
    paintSummaryButton (g);
}

void IndexChooser::paintTabs (juce::Graphics& g, const Strip& strip)
{
    g.setColour (lineColour);
    ClippedPainting::fillRect (g, strip.toScreen (0, 0, strip.length, 1));

    // The tabs end where the buttons begin; turned on the left side, the buttons cover the last ones.
    const bool coveredByButtons = strip.reversed && position == VopaTypes::position_left;
    const int end = coveredByButtons ? strip.length : strip.length - 2 * getButtonSide() - 2;
    int d = (strip.reversed ? -scrollOffset : scrollOffset) + 1;
    for (int i = 0; d < end && i < indexCount; ++i)
    {
        const auto label = getTextByIndex (i);
        const int m = getLabelWidth (label);
        if (d + m >= -3)
            paintTab (g, strip, d, i, label, m);
        d += m + 6;
    }
}

void IndexChooser::paintTab (juce::Graphics& g, const Strip& strip, int d, int index, const juce::String& label, int m)
{
    const int across = strip.thickness;
    const bool current = index == currentIndex;
    // The only arrangement that shows disabled indices: at the bottom, upright.
    const bool struck = position == VopaTypes::position_bottom && ! turned && listener != nullptr
                        && ! listener->isIndexEnabled (index);

    if (current)
    {
        g.setColour (selectionColour);
        ClippedPainting::fillRect (g, strip.toScreen (d, 1, m + 4, across - 2));
    }
    g.setColour (current ? juce::Colours::black : lineColour);
    const int sideStart = current ? 1 : 0;
    ClippedPainting::fillRect (g, strip.toScreen (d, sideStart, 1, across - 2 - sideStart));
    ClippedPainting::fillRect (g, strip.toScreen (d, across - 2, m + 5, 1));
    ClippedPainting::fillRect (g, strip.toScreen (d + m + 4, sideStart, 1, across - 2 - sideStart));

    const auto textColour = current ? foregroundColour : foregroundColour.brighter (0.4f);
    paintLabel (g, strip, d, label, m, textColour);
    if (struck)
    {
        g.setColour (textColour);
        ClippedPainting::fillRect (g, strip.toScreen (d + 2, across - across / 2, m + 3, 1));
    }
}

void IndexChooser::paintLabel (juce::Graphics& g, const Strip& strip, int d, const juce::String& label, int m,
                               juce::Colour colour)
{
    // Upright labels sit on the baseline at three quarters of the strip's thickness; turned ones are
    // centred across the strip, reading from 2 pixels into their tab.
    const auto box = strip.toScreen (d + 2, (strip.thickness - (int) font.getHeight()) / 2, m, (int) font.getHeight());
    if (strip.labelAngle == 0.0f)
    {
        g.setColour (colour);
        g.drawSingleLineText (label, box.getX(), strip.thickness - strip.thickness / 4);
        return;
    }
    drawTurnedText (g, label, colour, (float) m, strip.labelAngle, box);
}

void IndexChooser::drawTurnedText (juce::Graphics& g, const juce::String& text, juce::Colour colour, float width,
                                   float angle, juce::Rectangle<int> target)
{
    // The layout is turned about its origin, then moved so that the turned box lands on the target.
    // A little room past the measured width keeps the layout from breaking the line.
    const auto layout = getTextLayout (text, font, colour, width + 1.0f);
    const juce::Rectangle<float> box (0.0f, 0.0f, width + 1.0f, font.getHeight());
    const auto rotation = juce::AffineTransform::rotation (angle);
    const auto turnedBox = box.transformedBy (rotation);
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (rotation.translated ((float) target.getX() - turnedBox.getX(), (float) target.getY() - turnedBox.getY()));
    layout.draw (g, box);
}

void IndexChooser::paintButtonBase (juce::Graphics& g, const BuffersView& view, bool tinted)
{
    // Buttons side by side along the strip clear to its end (turned: from 2 pixels before them);
    // stacked ones clear down to the bottom.
    const auto& r = view.button;
    g.setColour (backgroundColour);
    if (runsAlongX())
        g.fillRect (turned ? juce::Rectangle<int> (r.getX() - 2, r.getY(), r.getWidth() + 2, r.getHeight())
                           : juce::Rectangle<int> (r.getX(), r.getY(), getWidth() - r.getX(), r.getHeight()));
    else
        g.fillRect (juce::Rectangle<int> (r.getX(), r.getY(), r.getWidth(), getHeight() - r.getY()));

    g.setColour (view.shown ? lineColour.darker (0.3f) : lineColour.brighter (0.4f));
    g.fillRect (r);
    if (tinted)
    {
        g.setColour (infoTint);
        g.fillRect (r);
    }
    g.setColour (lineColour.darker (view.shown ? 0.8f : 0.2f));
    g.drawRect (r, 1);
}

void IndexChooser::paintSummaryButton (juce::Graphics& g)
{
    // Three lines across the button's short side at a quarter, a half and three quarters of its long
    // side, stopping short of its edges.
    const auto& r = summary.button;
    paintButtonBase (g, summary, false);
    const bool wide = r.getWidth() >= r.getHeight();
    const int shortSide = wide ? r.getHeight() : r.getWidth(), longSide = wide ? r.getWidth() : r.getHeight();
    const int q = juce::jmax (2, shortSide / 6);
    for (int k = 1; k <= 3; ++k)
    {
        const int at = longSide * k / 4;
        if (wide)
            g.fillRect (r.getX() + at, r.getY() + q, 1, shortSide - 2 * q);
        else
            g.fillRect (r.getX() + q, r.getY() + at, shortSide - 2 * q, 1);
    }
}

void IndexChooser::paintInfoButton (juce::Graphics& g)
{
    const auto& r = info.button;
    paintButtonBase (g, info, true);

    // The "i", oriented as the labels of this arrangement.
    const float angle = getStrip().labelAngle;
    const int w = font.getStringWidth ("i"), h = (int) font.getHeight();
    if (angle == 0.0f)
    {
        g.setColour (foregroundColour);
        g.drawText ("i", r, juce::Justification::centred, false);
        return;
    }
    const bool quarter = std::abs (std::sin (angle)) > 0.5f;
    const int turnedW = quarter ? h : w, turnedH = quarter ? w : h;
    drawTurnedText (g, "i", foregroundColour, (float) w,
                    angle, { r.getCentreX() - turnedW / 2, r.getCentreY() - turnedH / 2, turnedW, turnedH });
}
