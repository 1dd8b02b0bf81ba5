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
// A picture known to be cleared but for its footprint stretches only the target pixels that weigh a
// source pixel not cleared (found within the footprint, row by row), still stepping along whole spans,
// so the bytes stay the same: a line stretched costs about its stretched length, not its tiles'.
#include "framework/PictureFootprint.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace PictureStretch
{
/** Draws source over all of target. Pictures other than ARGB, a scale JUCE draws as a plain copy and
    a source that is the target itself go through juce::Graphics. */
void draw (const juce::Image& source, juce::Image& target);
/** Draws source, cleared outside sourceFootprint, over all of target, which must be cleared; marks in
    targetFootprint (reset to the target's size) the tiles it wrote. */
void draw (const juce::Image& source, const PictureFootprint& sourceFootprint, juce::Image& target,
           PictureFootprint& targetFootprint);
/** Pixels [start, end) of row y of a stretched picture, pixels[x] being pixel x; the rest of the row
    is cleared. */
using RowCallback = std::function<void (int y, const juce::PixelARGB* pixels, int start, int end)>;
/** Hands on, row by row, what draw (source, sourceFootprint, target, ...) leaves in a cleared target of
    width x height, without making that picture: a row none of whose pixels would be written is not
    handed on. False, having handed on nothing, where that picture must be drawn (the source's
    footprint not known, or a stretch JUCE draws as a copy). */
bool drawRows (const juce::Image& source, const PictureFootprint& sourceFootprint, int width, int height,
               const RowCallback& rows);
/** Whether drawRows hands on the rows of an ARGB picture of source's size, its footprint known,
    stretched to width x height (not a stretch JUCE draws as a copy). */
bool drawsRows (juce::Rectangle<int> source, int width, int height);
} // namespace PictureStretch
