#pragma once
// Paints a view's value scale into its value-ruler strip: the view's lower and upper bounds as labels
// at the strip's ends, labelled ticks at whole steps between them (a label is left out where it would
// touch the end labels; "..." stands for one too wide for the strip), sub-ticks, and the inner edge
// that faces the view. Also the value grid across the view, on the same scale. The families that
// draw such a scale give their own font, colours and the few rules in which they differ.
//
// The strip is R pixels across (the container's range-ruler size) and as long as the view's value
// axis; its ticks stand at its inner edge, at R. Horizontal container: labels run upwards in a strip
// R wide. Vertical container: labels are turned a quarter turn clockwise in a strip R high.
#include "framework/ValueRulerScale.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

class VopaEditor;

class ValueRulerStrip
{
public:
    struct Style
    {
        juce::Font font { 10.0f, juce::Font::italic };
        juce::Colour text { juce::Colours::black };
        /** The inner edge, the last column (row) of the strip. */
        juce::Colour darkEdge;
        /** A second line one pixel further, just outside the strip, for the families that draw one. */
        std::optional<juce::Colour> lightEdge;
        /** Added to a turned label's width before it is placed and tested against the strip. */
        int turnedLabelPad = 2;
        /** Trailing zeros are dropped from the candidate texts while the decimals are probed. */
        bool probeDropsZeros = false;
        /** In the vertical orientation the probe also stops at the view's width. */
        bool probeWithinViewWidth = false;
        /** The lower bound's label never starts left of the strip (horizontal orientation). */
        bool clampMinLabel = true;
    };

    /** Fills the strip with the view's background (no more opaque than the view's opacity); with
        content, draws the scale of the view's bounds, the label walk starting at start (the lower of
        the content's minimum and the view's). Text widths are measured under the message lock. */
    static void paint (juce::Graphics& g, VopaEditor& view, const Style& style, bool hasContent, double start);

    /** The strip's inner edge, from `from` to `to` along the value axis: a line in `dark` on the strip's
        last column (row in the vertical orientation), before `edge` across the strip, and with `light`
        a second line at `edge`, just past the strip. */
    static void paintInnerEdge (juce::Graphics& g, VopaEditor& view, int edge, int from, int to, juce::Colour dark,
                                std::optional<juce::Colour> light = std::nullopt);
    /** The inner edge of a strip that fills g's clip: at the clip's far side, along the whole clip. */
    static void paintInnerEdge (juce::Graphics& g, VopaEditor& view, juce::Colour dark,
                                std::optional<juce::Colour> light = std::nullopt);

    /** The decimals the labels show: as many as the text of a probe value shows within the strip. */
    static int findDecimals (const juce::Font& font, double probe, int stripSize, int margin, const Style& style,
                             bool vertical, int viewWidth);

    /** The decimals the text of a label step shows: labels written with fewer could read alike. */
    static int stepDecimals (double labelStep);

    /** The tick length: 3 pixels in a narrow strip, a fifth of the strip from 15 pixels on. */
    static int tickLength (int stripSize) { return stripSize < 15 ? 3 : stripSize / 5; }

    /** The value grid: when the container shows it and this view draws grids, a line across the view
        at each grid position of the scale, in the grid colour. */
    static void paintGrid (juce::Graphics& g, VopaEditor& view, const ValueRulerScale& scale);

    ValueRulerStrip() = delete;
};
