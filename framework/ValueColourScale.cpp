#include "framework/ValueColourScale.h"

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

ValueColourScale::ValueColourScale (const Parameters& parameters) : params (parameters)
{
    if (params.singlePrecision)
    {
        params.low = (float) params.low;
        params.high = (float) params.high;
        range = colourRangeWidth ((float) params.high - (float) params.low);
    }
    else
    {
        range = colourRangeWidth (params.high - params.low);
    }
}

double ValueColourScale::held (double value) const
{
    if (params.singlePrecision)
        value = (float) value;
    if (! params.clampToRange)
        return value;
    if (value > params.high)
        return params.high;
    if (value < params.low)
        return params.low;
    return value;
}

float ValueColourScale::hueFor (double value) const
{
    const double x = held (value);
    if (params.singlePrecision)
        return ((float) params.high - (float) x) * (0.78f / (float) range);
    return (float) ((params.high - x) * (lowHue / range));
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
    return juce::Colour (hue, 1.0f, 1.0f, alpha);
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
