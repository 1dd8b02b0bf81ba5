#include "framework/ValueColourScale.h"

#include "framework/PixelConversion.h"

#include <cmath>

namespace
{
double colourRangeWidth (double width)
{
    return (width == 0.0 || ! std::isfinite (width)) ? 1.0 : width;
}

// A colour component from 0 to 255 as the gradient gives it: held at the ends, else truncated.
juce::uint8 gradientComponent (double c)
{
    if (c > 255.0)
        return 255;
    if (c < 0.0)
        return 0;
    return (juce::uint8) (int) c;
}

// std::floor of a float, without a call: whole from 2^23 on, and NaN and the infinities as they are.
float floorOf (float v)
{
    if (! (std::abs (v) < 8388608.0f))
        return std::floor (v);
    const auto t = (float) (int) v;
    return t > v ? t - 1.0f : t;
}
} // namespace

// Converted step by step as juce::Colour converts a hue, so that the colours agree to the last bit,
// without the general conversion's cost.
juce::Colour ValueColourScale::hueColour (float hue, float alpha)
{
    const float h = ((hue - floorOf (hue)) * 360.0f) / 60.0f;
    const float f = h - floorOf (h);
    const auto rising = (juce::uint8) juce::roundToInt (255.0f * (1.0f - (1.0f * (1.0f - f))));
    const auto falling = (juce::uint8) juce::roundToInt (255.0f * (1.0f - 1.0f * f));
    // Each sixth of the circle gives each channel in full, rising, falling or not at all: looked up, as
    // the hues of a crowded picture follow no order a branch could learn. Past the last sixth (h is 6
    // at most, or NaN), the last.
    const juce::uint8 levels[] = { 255, rising, falling, 0 };
    static constexpr juce::uint8 channels[6][3] = { { 0, 1, 3 }, { 2, 0, 3 }, { 3, 0, 1 },
                                                    { 3, 2, 0 }, { 1, 3, 0 }, { 0, 3, 2 } };
    const auto& c = channels[h < 6.0f ? (int) h : 5];
    return { levels[c[0]], levels[c[1]], levels[c[2]], alpha };
}

ValueColourScale::ValueColourScale (const Parameters& parameters) : params (parameters)
{
    if (params.singlePrecision)
    {
        params.low = PixelConversion::toSingle (params.low);
        params.high = PixelConversion::toSingle (params.high);
        range = colourRangeWidth ((float) params.high - (float) params.low);
        hueFactor = 0.78f / PixelConversion::toSingle (range);
    }
    else
    {
        range = colourRangeWidth (params.high - params.low);
        hueFactor = lowHue / range;
    }
}

juce::Colour ValueColourScale::colourFor (double value) const
{
    switch (params.mode)
    {
        case Mode::binary:
        {
            const double x = held (value);
            const bool above = params.singlePrecision
                                   ? (float) x > (float) params.low + ((float) params.high - (float) params.low) * 0.5f
                                   : x > params.low + (params.high - params.low) * 0.5;
            return above ? params.foreground : params.background;
        }
        case Mode::gradient:       return gradient (value);
        case Mode::fadingRainbow:  return rainbow (value, fade (value));
        case Mode::foregroundFade:
            return std::isnan (value) ? params.undefined : params.foreground.withAlpha (fade (value));
        case Mode::rainbow:
        default:                   return rainbow (value, params.alpha);
    }
}

juce::Colour ValueColourScale::rainbow (double value, float alpha) const
{
    const float hue = hueFor (value);
    // An infinite hue has no place on the circle.
    if (! std::isfinite (hue) || std::isnan (alpha))
        return params.undefined;
    return hueColour (hue, alpha);
}

juce::Colour ValueColourScale::gradient (double value) const
{
    const double x = held (value);
    const auto& b = params.background;
    const auto& f = params.foreground;
    const auto at = [&] (juce::uint8 from, juce::uint8 to) -> double
    {
        if (params.singlePrecision)
            return (float) from + ((float) to - (float) from) / (float) range * ((float) x - (float) params.low);
        return from + (to - from) / range * (x - params.low);
    };
    const double red = at (b.getRed(), f.getRed());
    const double green = at (b.getGreen(), f.getGreen());
    const double blue = at (b.getBlue(), f.getBlue());
    // An infinite value times a zero difference.
    if (std::isnan (red) || std::isnan (green) || std::isnan (blue))
        return params.undefined;
    return juce::Colour (gradientComponent (red), gradientComponent (green), gradientComponent (blue), params.alpha);
}

float ValueColourScale::fade (double value) const
{
    const double a = held (value) / range;
    if (std::isnan (a))
        return std::nanf ("");
    return (float) juce::jlimit (0.0, 1.0, a);
}
