#pragma once
// One picture drawn stretched over the whole of another, as a fresh juce::Graphics on the target draws
// it with drawImage (source, 0, 0, w, h, 0, 0, sourceW, sourceH): the same edge table, the same
// source positions stepped along each span, the same bilinear weights and blending, so the same bytes.
//
// What differs is the cost. JUCE weighs the four source pixels of each target pixel channel by
// channel, sixteen products a pixel. Four pixels of one colour weigh to that colour, and over much of a
// view's picture they are one; two rows or two columns alike weigh as two pixels; the rest are weighed
// two channels at a time in a 64-bit word, the same integers as no sum outgrows its lane. A view's
// picture stretched while its box is resized pays this for every pixel: about half JUCE's cost.
// A picture known to be cleared but for its footprint stretches only the target pixels whose source
// pixels the footprint may hold, still stepping along whole spans, so the bytes stay the same.
#include "framework/PictureFootprint.h"

#include <juce_graphics/juce_graphics.h>

namespace PictureStretch
{
/** Draws source over all of target. Pictures other than ARGB, a scale JUCE draws as a plain copy and
    a source that is the target itself go through juce::Graphics. */
void draw (const juce::Image& source, juce::Image& target);
/** Draws source, cleared outside sourceFootprint, over all of target, which must be cleared; marks in
    targetFootprint (reset to the target's size) the tiles that may now hold anything. */
void draw (const juce::Image& source, const PictureFootprint& sourceFootprint, juce::Image& target,
           PictureFootprint& targetFootprint);
} // namespace PictureStretch
