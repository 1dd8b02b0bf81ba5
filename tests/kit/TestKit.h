#pragma once
// Helpers shared by the unit tests: headless painting, PNG output, pixel reading, message pumping.
#include <juce_gui_basics/juce_gui_basics.h>

namespace testkit
{
/** Paints the component and its children into a new ARGB image of the component's size,
    cleared to `background` first (transparent by default). */
juce::Image paintToImage (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack);

/** Writes the image as PNG to `path` (relative paths land in the test's working folder). */
bool writePng (const juce::Image& image, const juce::String& path);

/** Reads a PNG written by writePng. */
juce::Image readPng (const juce::String& path);

/** Counts the pixels of `area` whose colour differs from `background` by more than `tolerance`
    in any channel: a way to tell that text or lines were drawn without relying on glyph metrics. */
int countPixelsDifferentFrom (const juce::Image& image, juce::Rectangle<int> area,
                              juce::Colour background, int tolerance = 40);

/** True when the two images are as large and every pixel is the same. */
bool samePixels (const juce::Image& a, const juce::Image& b);

/** True when the two images are as large, of one format, and every byte of their pixels, as stored
    (premultiplied), is the same: what a speed-up of the drawing must keep. */
bool sameBytes (const juce::Image& a, const juce::Image& b);

/** True when every channel of the two colours is within `tolerance`. */
bool coloursClose (juce::Colour a, juce::Colour b, int tolerance = 8);

/** A mouse event on target, as the container synthesises one: at position, pressed at downPosition,
    with raw modifier bits and a click count; dragged when the two points differ. */
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<int> position, juce::Point<int> downPosition,
                             int rawModifiers = 0, int clicks = 1);

/** Runs the JUCE message loop (timers, async calls) for `milliseconds` of real time. */
void pumpMessages (int milliseconds);
} // namespace testkit
