#include "framework/RainbowPixels.h"

#include "framework/ValueColourScale.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

namespace
{
// Positive floats order as their bit patterns do: halving the patterns visits every float between.
std::uint32_t bitsOf (float f)
{
    std::uint32_t u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}

float floatOf (std::uint32_t u)
{
    float f;
    std::memcpy (&f, &u, sizeof f);
    return f;
}
} // namespace

RainbowPixels::RainbowPixels (float a, Form f) : alpha (a), form (f), table ((size_t) steps + 1)
{
    // Hue times a power of two is exact, so step k holds exactly the hues from k / steps up to the
    // float just below (k + 1) / steps.
    const auto first = [] (int k) { return (float) k / (float) steps; };
    table[(size_t) steps] = { 2.0f, convert (std::nextafter (1.0f, 0.0f)) };
    for (int k = 0; k < steps; ++k)
        table[(size_t) k].first = convert (first (k));
    for (int k = 0; k < steps; ++k)
    {
        const float last = std::nextafter (first (k + 1), 0.0f);
        const bool one = table[(size_t) k].first.getNativeARGB() == convert (last).getNativeARGB();
        table[(size_t) k].change = one ? 2.0f : changeBetween (first (k), last);
    }
}

float RainbowPixels::changeBetween (float first, float last) const
{
    const auto after = convert (last).getNativeARGB();
    auto below = bitsOf (first), from = bitsOf (last);
    while (from - below > 1)
    {
        const auto middle = below + (from - below) / 2;
        if (convert (floatOf (middle)).getNativeARGB() == after)
            from = middle;
        else
            below = middle;
    }
    return floatOf (from);
}

juce::PixelARGB RainbowPixels::convert (float hue) const
{
    const auto colour = ValueColourScale::hueColour (hue, alpha);
    if (form == Form::pixels)
        return colour.getPixelARGB();
    return { colour.getAlpha(), colour.getRed(), colour.getGreen(), colour.getBlue() };
}

std::shared_ptr<const RainbowPixels> RainbowPixels::shared (float alpha, Form form)
{
    // A view's alpha rarely changes: the last few tables asked for are kept, the oldest given up first.
    static std::mutex lock;
    static std::array<std::shared_ptr<const RainbowPixels>, 4> kept;
    const std::lock_guard<std::mutex> held (lock);
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != nullptr && kept[i]->getAlpha() == alpha && kept[i]->getForm() == form)
        {
            auto found = kept[i];
            // The most recent first.
            for (; i > 0; --i)
                kept[i] = kept[i - 1];
            kept[0] = found;
            return found;
        }
    auto made = std::make_shared<const RainbowPixels> (alpha, form);
    for (size_t i = kept.size() - 1; i > 0; --i)
        kept[i] = kept[i - 1];
    kept[0] = made;
    return made;
}
