#include "editors/scatterplot/ScatterplotPointSprites.h"

#include <algorithm>
#include <cmath>

ScatterplotPointSprites::ScatterplotPointSprites (juce::Image& target, Scratch& room)
    : layer (target), direct (target), pixels (target, juce::Image::BitmapData::readWrite), scratch (room)
{
    scratch.queue.clear();
}

ScatterplotPointSprites::~ScatterplotPointSprites()
{
    flush();
}

void ScatterplotPointSprites::draw (int left, int top, float w, float h, juce::Colour fill, juce::Colour outline)
{
    const int sprite = spriteFor ({ w, h, fill.getARGB(), outline.getARGB() });
    if (sprite >= 0)
    {
        scratch.queue.push_back ({ sprite, left - pad, top - pad });
        return;
    }
    const juce::Rectangle<float> box ((float) left, (float) top, w, h);
    auto& g = graphics();
    g.setColour (fill);
    g.fillEllipse (box);
    g.setColour (outline);
    g.drawEllipse (box, 1.0f);
}

juce::Graphics& ScatterplotPointSprites::graphics()
{
    flush();
    return direct;
}

int ScatterplotPointSprites::spriteFor (const Key& key)
{
    // Neighbouring points are mostly alike: the last sprite is tried first.
    if (last >= 0 && sprites[(size_t) last].first == key)
        return last;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].first == key)
            return last = (int) i;
    if (sprites.size() >= (size_t) maxSprites || ! (key.w <= maxSide && key.h <= maxSide))
        return -1;

    juce::Image image (juce::Image::ARGB, (int) std::ceil (key.w) + 2 * pad, (int) std::ceil (key.h) + 2 * pad, true,
                       juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        const juce::Rectangle<float> box ((float) pad, (float) pad, key.w, key.h);
        g.setColour (juce::Colour (key.fill));
        g.fillEllipse (box);
        g.setColour (juce::Colour (key.outline));
        g.drawEllipse (box, 1.0f);
    }
    Sprite sprite;
    sprite.width = image.getWidth();
    sprite.height = image.getHeight();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
        {
            const auto pixel = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            if (pixel.getAlpha() == 0)
                continue;
            auto& runs = sprite.runs;
            const bool opaque = pixel.getAlpha() == 255;
            if (runs.empty() || runs.back().y != y || runs.back().x + runs.back().length != x || runs.back().opaque != opaque)
                runs.push_back ({ x, y, 0, sprite.colours.size(), opaque });
            ++runs.back().length;
            sprite.colours.push_back (pixel);
        }
    sprites.emplace_back (key, std::move (sprite));
    return last = (int) sprites.size() - 1;
}

void ScatterplotPointSprites::flush()
{
    auto& queue = scratch.queue;
    if (queue.empty())
        return;
    // A few blends (between markers drawn point by point) are not worth sorting into bands.
    if (queue.size() < (size_t) fewBlends)
    {
        for (const auto& b : queue)
            blend (sprites[(size_t) b.sprite].second, b.x, b.y, 0, layer.getHeight());
        queue.clear();
        return;
    }

    // The blends of each band in queue order, by counting: starts[b] is where band b's begin.
    const int height = layer.getHeight();
    const int bandCount = (height + bandRows - 1) / bandRows;
    auto& starts = scratch.starts;
    starts.assign ((size_t) bandCount + 1, 0);
    auto bandsOf = [&] (const Blend& b, auto&& visit)
    {
        const int top = juce::jmax (0, b.y), bottom = juce::jmin (height, b.y + sprites[(size_t) b.sprite].second.height);
        for (int band = top / bandRows; band * bandRows < bottom; ++band)
            visit (band);
    };
    for (const auto& b : queue)
        bandsOf (b, [&] (int band) { ++starts[(size_t) band + 1]; });
    for (int band = 0; band < bandCount; ++band)
        starts[(size_t) band + 1] += starts[(size_t) band];
    auto& order = scratch.order;
    order.resize ((size_t) starts.back());
    std::vector<int> next (starts.begin(), starts.end() - 1);
    for (int i = 0; i < (int) queue.size(); ++i)
        bandsOf (queue[(size_t) i], [&] (int band) { order[(size_t) next[(size_t) band]++] = i; });

    for (int band = 0; band < bandCount; ++band)
        for (int k = starts[(size_t) band]; k < starts[(size_t) band + 1]; ++k)
        {
            const auto& b = queue[(size_t) order[(size_t) k]];
            blend (sprites[(size_t) b.sprite].second, b.x, b.y, band * bandRows, (band + 1) * bandRows);
        }
    queue.clear();
}

void ScatterplotPointSprites::blend (const Sprite& sprite, int x, int y, int fromRow, int toRow)
{
    const int width = layer.getWidth();
    fromRow = juce::jmax (fromRow, 0);
    toRow = juce::jmin (toRow, layer.getHeight());
    for (const auto& run : sprite.runs)
    {
        const int row = y + run.y;
        const int from = juce::jmax (0, x + run.x), to = juce::jmin (width, x + run.x + run.length);
        if (row < fromRow || row >= toRow || from >= to)
            continue;
        auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (row)) + from;
        const auto* source = sprite.colours.data() + run.first + (from - x - run.x);
        // An opaque pixel covers what is below it: the blend's result, without reading it.
        if (run.opaque)
            std::copy (source, source + (to - from), dest);
        else
            for (int i = 0; i < to - from; ++i)
                dest[i].blend (source[i]);
    }
}
