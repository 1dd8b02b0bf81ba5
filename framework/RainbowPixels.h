#pragma once
// The rainbow's colours looked up by hue, as premultiplied pixels or as the colours themselves: exactly
// what ValueColourScale forms from a hue, without forming each one. A picture coloured value by value
// is hundreds of thousands of conversions, and the rainbow holds only about 1,500 colours, each over a
// run of hues at least 1 / 3060 of the circle long. So the hues from 0 to 1 are cut into 4096 steps,
// and a step holds one colour or changes once, at a hue found when the table is built: below it the
// step's first colour, from it on the next step's first. The table is small enough to stay in the
// cache while a picture streams its frames past it.
//
// Below an alpha of 1, two colours may premultiply to one pixel, so a table of pixels changes at fewer
// hues than one of colours: each is built and compared in its own form. Built once for an alpha and a
// form (about a millisecond) and kept while they hold; the depth plays no part, since the hue already
// carries it.
#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

class RainbowPixels
{
public:
    enum class Form
    {
        /** Premultiplied pixels, as a picture's pixels take them. */
        pixels,
        /** The colours, unpremultiplied, for what brightens them or hands them to Graphics. */
        colours
    };

    explicit RainbowPixels (float alpha, Form form = Form::pixels);

    /** A table for the alpha and form shared by the views of the process: made by the first that asks
        and kept while any holds it or it is among the last few asked for, so that a new view colours
        its first picture without building one (about a millisecond). Safe from any thread. */
    static std::shared_ptr<const RainbowPixels> shared (float alpha, Form form);

    float getAlpha() const { return alpha; }
    Form getForm() const { return form; }

    /** The pixel of a finite hue in the table's form: the colour ValueColourScale gives it at this
        alpha, premultiplied in a table of pixels. */
    juce::PixelARGB at (float hue) const
    {
        if (! (hue >= 0.0f && hue < 1.0f))
            return convert (hue);
        const auto k = (size_t) (hue * (float) steps);
        // The hues of a crowded picture follow no order a branch could learn: the step is picked by index.
        return table[k + (hue < table[k].change ? 0 : 1)].first;
    }

    /** The colour of a finite hue, from a table of colours. */
    juce::Colour colourAt (float hue) const
    {
        jassert (form == Form::colours);
        return juce::Colour (at (hue));
    }

private:
    static constexpr int steps = 4096;

    struct Step
    {
        /** Where the step's colour changes; past the step where it does not. */
        float change;
        /** The colour of the step's first hue (of the last hue below 1, after the last step). */
        juce::PixelARGB first;
    };

    juce::PixelARGB convert (float hue) const;
    /** The first hue from `first` to `last` (whose colours differ) with the colour of `last`. */
    float changeBetween (float first, float last) const;

    float alpha;
    Form form;
    std::vector<Step> table;
};
