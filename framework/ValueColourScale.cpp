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
} // namespace

// Converted step by step as juce::Colour converts a hue, so that the colours agree to the last bit,
// without the general conversion's cost.
juce::Colour ValueColourScale::hueColour (float hue, float alpha)
{
    const float h = ((hue - std::floor (hue)) * 360.0f) / 60.0f;
    const float f = h - std::floor (h);
    const auto rising = (juce::uint8) juce::roundToInt (255.0f * (1.0f - (1.0f * (1.0f - f))));
    const auto falling = (juce::uint8) juce::roundToInt (255.0f * (1.0f - 1.0f * f));
    if (h < 1.0f)
        return { 255, rising, 0, alpha };
    if (h < 2.0f)
        return { falling, 255, 0, alpha };
    if (h < 3.0f)
        return { 0, 255, rising, alpha };
    if (h < 4.0f)
        return { 0, falling, 255, alpha };
    if (h < 5.0f)
        return { rising, 0, 255, alpha };
    return { 255, 0, falling, alpha };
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
