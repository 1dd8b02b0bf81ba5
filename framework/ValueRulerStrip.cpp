/*
 * Paints a view's value scale into the strip beside it and the matching grid across the view.
 * Painting starts with the background and stops there without content. Otherwise the view's bounds
 * and the font height fix a ValueRulerScale, the strip's width and the label step fix the
 * decimals, and the two end labels and the inner edge are drawn. The scale then walks the label
 * positions and hands each to a lambda that draws label, tick and sub-ticks. Nothing is kept
 * between calls, and the orientation is asked for at each paint.
 */
#include "framework/ValueRulerStrip.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <juce_events/juce_events.h>

namespace
{
// The same flag that style.probeDropsZeros passes is fixed to true here, so decimals is an upper
// limit and a label may show fewer.
juce::String labelText (double v, int decimals)
{
    return VopaUtilities::formatDecimalString (VopaUtilities::numberToString (v), decimals, true);
}

int truncated (double v)
{
    return PixelConversion::toPixel (v);
}
} // namespace

// Starts from the width of the probe's whole part and adds decimals while the text stays under
// stripSize - margin - 4. With a strip of 40 and a margin of 8 a text must be narrower than 28: if
// the whole part measures 6 and the candidates 15, 21 and 28, the result is 2. A whole part that
// already fills the room gives 0.
int ValueRulerStrip::findDecimals (const juce::Font& font, double probe, int stripSize, int margin,
                                   const Style& style, bool vertical, int viewWidth)
{
    const auto text = VopaUtilities::numberToString (probe);
    const int point = text.indexOfChar ('.');
    int previousWidth = font.getStringWidth (point < 0 ? text : text.substring (0, point));
    int decimals = 0;

    // Each candidate shows one decimal more; a candidate no wider than the last has run out of
    // digits, which ends the search.
    while (stripSize > previousWidth + margin + 4)
    {
        const auto candidate = VopaUtilities::formatDecimalString (text, decimals + 1, style.probeDropsZeros);
        const int width = font.getStringWidth (candidate);
        if (width <= previousWidth || stripSize <= width + margin + 4)
            break;
        if (vertical && style.probeWithinViewWidth && viewWidth <= width + margin + 4)
            break;
        ++decimals;
        previousWidth = width;
    }
    return decimals;
}

int ValueRulerStrip::stepDecimals (double labelStep)
{
    const auto text = VopaUtilities::numberToString (labelStep);
    const int point = text.indexOfChar ('.');
    if (point < 0)
        return 0;
    const int exponent = text.indexOfAnyOf ("eE", point);
    // Counts the characters between the point and the exponent or the end: "0.25" gives 4 - 1 - 1
    // = 2.
    return (exponent < 0 ? text.length() : exponent) - point - 1;
}

void ValueRulerStrip::paint (juce::Graphics& g, VopaEditor& view, const Style& style, bool hasContent, double start)
{
    const auto background = view.getBackgroundColour();
    // The view's opacity is a ceiling: an opaque background in a view of opacity 0.5 is filled at
    // 0.5, one of alpha 0.3 stays as it is.
    g.fillAll (background.getFloatAlpha() > view.getOpacity() ? background.withAlpha (view.getOpacity()) : background);
    if (! hasContent)
        return;

    // Fonts measure only under the message manager, and change handling re-makes the strip too.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    const auto& font = style.font;
    g.setFont (font);
    const int fh = (int) font.getHeight();
    const int R = view.getContainer()->getRangeRulerSize();
    const int m = tickLength (R);
    const bool vertical = view.isVerticalOrientation();
    const int W = view.getWidth(), H = view.getHeight();
    const double viewMin = view.getViewMin(), viewMax = view.getViewMax();

    // For bounds 0 to 100 the step is 10; if that covers 24 pixels and the font is 30 high, every
    // second step is labelled, 20 apart.
    const auto scale = ValueRulerScale::forView (view, fh);
    // The probe may fall on a whole number however fine the step, so the step's own decimals are the
    // fewest shown: neighbouring labels never read alike (one too wide for the strip shows "...").
    const int decimals = juce::jmax (findDecimals (font, start + 2.0 * scale.labelStep(), R, m, style, vertical, W),
                                     stepDecimals (scale.labelStep()));
    const auto minText = labelText (viewMin, decimals);
    const auto maxText = labelText (viewMax, decimals);
    const int minW = font.getStringWidth (minText);
    const int maxW = font.getStringWidth (maxText);
    const auto clip = g.getClipBounds();

    g.setColour (style.text);
    if (vertical)
    {
        view.drawTurnedText (g, minText, font, style.text, (float) minW, (float) fh, (float) (fh + 1),
                             (float) juce::jmax (0, R - m - minW));
        view.drawTurnedText (g, maxText, font, style.text, (float) maxW, (float) fh, (float) (W + 2 - fh / 2),
                             (float) juce::jmax (0, R - m - maxW));
        g.drawVerticalLine (W - 1, (float) (R - m), (float) R);
        g.drawVerticalLine (0, (float) (R - m), (float) R);

        paintInnerEdge (g, view, clip.getBottom(), 0, W, style.darkEdge, style.lightEdge);
    }
    else
    {
        // Without clampMinLabel this may go negative, and the label then loses its beginning while
        // its end stays beside the tick.
        const int minX = truncated (R - m - minW - 2);
        ClippedPainting::drawSingleLineText (g, minText, style.clampMinLabel ? juce::jmax (0, minX) : minX, H);
        g.drawHorizontalLine (H - 1, (float) (R - m), (float) R);
        ClippedPainting::drawSingleLineText (g, maxText, juce::jmax (0, truncated (R - m - maxW - 2)), fh - 2);
        g.drawHorizontalLine (0, (float) (R - m), (float) R);

        paintInnerEdge (g, view, clip.getRight(), 0, H, style.darkEdge, style.lightEdge);
    }

    // paintInnerEdge leaves its own colour set in g, so the text colour must be restored before
    // the ticks and labels.
    g.setColour (style.text);
    const int valueLength = vertical ? W : H;
    const int ellipsisWidth = font.getStringWidth ("...");

    // A tick from the inner edge, m or 2 pixels long, at a value pixel.
    auto tick = [&] (int at, int length)
    {
        if (vertical)
            g.drawVerticalLine (at, (float) (R - length), (float) R);
        else
            g.drawHorizontalLine (at, (float) (R - length), (float) R);
    };

    scale.forEachLabelPosition (start, viewMin, viewMax, [&] (double v)
    {
        // The walk may also visit a position below viewMin, which gets no label or long tick but
        // can still have sub-ticks inside the view.
        if (viewMin <= v && v <= viewMax)
        {
            const int c = view.valuePixel (v);
            // Labels clear the bounds' labels at both ends.
            const bool clear = vertical ? (W - fh > c + fh / 2 && c - fh / 2 > fh)
                                        : (c - fh / 2 > fh && H - fh > c + fh / 2);
            // A label left out keeps its tick. With a font height of 12 and H at 200, labels are
            // drawn for c from 19 to 181.
            if (clear)
            {
                auto text = labelText (v, decimals);
                int tw = font.getStringWidth (text) + (vertical ? style.turnedLabelPad : 0);
                // With R at 40 and m at 8, a text up to 32 pixels wide is kept, the pad included
                // when turned.
                if (tw + m > R)
                {
                    text = "...";
                    tw = ellipsisWidth;
                }
                if (vertical)
                    view.drawTurnedText (g, text, font, style.text, (float) tw, (float) fh, (float) (c + fh / 2),
                                         (float) juce::jmax (0, truncated (R - m - tw)));
                else
                    ClippedPainting::drawSingleLineText (g, text, juce::jmax (0, truncated (R - m - tw - 2)),
                                                         truncated (c + fh / 2 - 2));
            }
            tick (c, m);
        }

        if (v + scale.labelStep() + scale.subCount * scale.subStep > viewMin && scale.labelEvery > 0)
        {
            for (int i = 0; i < scale.labelEvery; ++i)
            {
                // The last sub-tick of a step shares its value with the first of the next: 2 steps
                // of 5 sub-divisions draw 12 ticks at 11 values.
                for (int j = 0; j <= scale.subCount; ++j)
                {
                    const int p = view.valuePixel (v + i * scale.step + j * scale.subStep);
                    if (p >= -1 && p <= valueLength + 1) // the others fall outside the strip
                        tick (p, 2);
                }
            }
        }
    });
}

void ValueRulerStrip::paintInnerEdge (juce::Graphics& g, VopaEditor& view, int edge, int from, int to,
                                      juce::Colour dark, std::optional<juce::Colour> light)
{
    g.setColour (dark);
    view.drawLineAlongValue (g, edge - 1, from, to);
    if (light)
    {
        g.setColour (*light);
        view.drawLineAlongValue (g, edge, from, to);
    }
}

void ValueRulerStrip::paintInnerEdge (juce::Graphics& g, VopaEditor& view, juce::Colour dark,
                                      std::optional<juce::Colour> light)
{
    // The domain axis runs across the strip: the clip's far corner, as (domain, value), gives the edge
    // and the length.
    const auto far = view.axisDelta (g.getClipBounds().getRight(), g.getClipBounds().getBottom());
    paintInnerEdge (g, view, far.x, 0, far.y, dark, light);
}

void ValueRulerStrip::paintGrid (juce::Graphics& g, VopaEditor& view, const ValueRulerScale& scale)
{
    if (! view.getContainer()->isRangeRulerGridVisible() || ! view.drawsGrids())
        return;

    g.setColour (view.getGridLineColour());
    // Lines start one step above the lower bound, unsnapped: from 3, with a step of 10 and every
    // second one labelled, they stand at 13, 33 and 53.
    scale.forEachGridLine (view.getViewMin(), view.getViewMax(),
                           [&] (double v) { view.drawLineAcrossDomain (g, view.valuePixel (v)); });
}
