#pragma once
// The colour of one value between the two ends of a depth (colour) range, for the views that paint
// values as colours: frames of bins, cells of a matrix, traces coloured by a column. The rainbow
// runs from hue 0.78 (violet) at the low end to hue 0 (red) at the high end; the gradient runs from
// the background to the foreground colour; binary picks one of the two at the middle; the fading
// modes give the value's share of the range as alpha. Each family says how it rounds, whether values
// outside the range are held at its ends (else the rainbow's hue wraps round), and the alpha it
// draws with, through Parameters. A range of zero width acts as a range of 1. A value that is not a
// number gives the `undefined` colour, except in binary, where it is not above the middle.
//
// Not ColourModes: those colour channels by their index, and their mode numbers mean other things.
#include "framework/PixelConversion.h"
#include "framework/RainbowPixels.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <limits>

class ValueColourScale
{
public:
    enum class Mode
    {
        rainbow,        // hue from the value, alpha the Parameters' alpha
        gradient,       // background to foreground, component by component, truncated
        binary,         // the foreground above the middle of the range, else the background
        fadingRainbow,  // the rainbow, with alpha value / range held to 0..1
        foregroundFade  // the foreground, with alpha value / range held to 0..1
    };

    struct Parameters
    {
        Mode mode = Mode::rainbow;
        double low = 0.0, high = 1.0;
        /** Values beyond an end take that end's colour; otherwise they are coloured as they are. */
        bool clampToRange = true;
        /** Every step in single precision, the value first narrowed to a float. */
        bool singlePrecision = false;
        /** The alpha of the rainbow and of the gradient. */
        float alpha = 1.0f;
        juce::Colour background { juce::Colours::white };
        juce::Colour foreground { juce::Colours::black };
        /** For a value that is not a number, or a colour that cannot be formed from it. */
        juce::Colour undefined { juce::Colours::transparentBlack };
    };

    /** 0.78 in single precision, the hue of the low end. */
    static constexpr double lowHue = (double) 0.78f;

    explicit ValueColourScale (const Parameters& parameters);

    juce::Colour colourFor (double value) const;

    /** colourFor's colour as a premultiplied pixel; in the rainbow, looked up in `pixels` when it is a
        table of pixels built for this scale's alpha. Inline: a picture asks it for every pixel. */
    juce::PixelARGB pixelFor (double value, const RainbowPixels* pixels) const
    {
        const float hue = hueIn (pixels, RainbowPixels::Form::pixels, value);
        return std::isfinite (hue) ? pixels->at (hue) : colourFor (value).getPixelARGB();
    }

    /** colourFor's colour; in the rainbow, looked up in `colours` when it is a table of colours built
        for this scale's alpha. Inline: a picture of many segments asks it for every one. */
    juce::Colour colourFor (double value, const RainbowPixels* colours) const
    {
        const float hue = hueIn (colours, RainbowPixels::Form::colours, value);
        return std::isfinite (hue) ? colours->colourAt (hue) : colourFor (value);
    }

    /** The colour of full saturation and brightness of a finite hue (the rainbow's colours). */
    static juce::Colour hueColour (float hue, float alpha);

    /** The rainbow hue of a value: (high - value) * (0.78 / range), narrowed to a float. */
    float hueFor (double value) const
    {
        const double x = held (value);
        if (params.singlePrecision)
            return ((float) params.high - (float) x) * (float) hueFactor;
        return PixelConversion::toSingle ((params.high - x) * hueFactor);
    }

    const Parameters& getParameters() const { return params; }

private:
    /** The hue of a value to look up in `table`, when the scale is the rainbow and the table is of the
        form and this scale's alpha; else NaN. */
    float hueIn (const RainbowPixels* table, RainbowPixels::Form form, double value) const
    {
        if (params.mode == Mode::rainbow && table != nullptr && table->getForm() == form
            && table->getAlpha() == params.alpha)
            return hueFor (value);
        return std::numeric_limits<float>::quiet_NaN();
    }
    double held (double value) const
    {
        if (params.singlePrecision)
            value = PixelConversion::toSingle (value);
        if (! params.clampToRange)
            return value;
        if (value > params.high)
            return params.high;
        if (value < params.low)
            return params.low;
        return value;
    }
    juce::Colour rainbow (double value, float alpha) const;
    juce::Colour gradient (double value) const;
    /** value / range held to 0..1. */
    float fade (double value) const;

    Parameters params;
    double range = 1.0;
    /** 0.78 / range, the hue of one unit of value. */
    double hueFactor = lowHue;
};
