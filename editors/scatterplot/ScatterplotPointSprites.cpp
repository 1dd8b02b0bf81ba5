#include "editors/scatterplot/ScatterplotPointSprites.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Blends a chunk of pixels as juce::PixelARGB::blend blends each: every byte keeps its share of the
    byte below and adds the source's, at most 255. Each step fits 16 bits (255 x 256 at most, then
    255 + 255), which lets the loop run on 16-bit vector lanes; the pointers are parameters marked
    as not overlapping, which compilers need to see to make vector code of it where it is inlined. */
void blendChunk (uint8_t* __restrict dest, const uint8_t* __restrict colours, const uint16_t* __restrict keep)
{
    for (int i = 0; i < 4 * ScatterplotPointSprites::chunkPixels; ++i)
    {
        const auto sum = (uint16_t) (colours[i] + ((uint16_t) (dest[i] * keep[i]) >> 8));
        dest[i] = (uint8_t) juce::jmin<uint16_t> (255, sum);
    }
}
} // namespace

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
    sprites.emplace_back (key, rowsOf (image));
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

ScatterplotPointSprites::Sprite ScatterplotPointSprites::rowsOf (const juce::Image& image)
{
    Sprite sprite;
    sprite.height = image.getHeight();
    const int width = image.getWidth();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < sprite.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        auto shown = [&] (int x) { return line[x].getAlpha() != 0; };
        int first = 0, last = width - 1;
        while (first <= last && ! shown (first))
            ++first;
        while (last >= first && ! shown (last))
            --last;
        if (first > last)
            continue;
        const int chunks = (last - first) / chunkPixels + 1;
        sprite.rows.push_back ({ first, y, chunks, sprite.colours.size() });
        for (int x = first; x < first + chunks * chunkPixels; ++x)
        {
            const auto pixel = x < width ? line[x] : juce::PixelARGB (0, 0, 0, 0);
            sprite.colours.push_back (pixel);
            sprite.keep.insert (sprite.keep.end(), 4, (uint16_t) (256 - pixel.getAlpha()));
        }
    }
    return sprite;
}

void ScatterplotPointSprites::blend (const Sprite& sprite, int x, int y, int fromRow, int toRow)
{
    const int width = layer.getWidth();
    fromRow = juce::jmax (fromRow, 0);
    toRow = juce::jmin (toRow, layer.getHeight());
    for (const auto& row : sprite.rows)
    {
        const int line = y + row.y;
        if (line < fromRow || line >= toRow)
            continue;
        auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (line));
        for (int c = 0; c < row.chunks; ++c)
        {
            const int left = x + row.x + c * chunkPixels;
            const size_t at = row.first + (size_t) (c * chunkPixels);
            if (left >= 0 && left + chunkPixels <= width)
            {
                blendChunk (reinterpret_cast<uint8_t*> (dest + left),
                            reinterpret_cast<const uint8_t*> (sprite.colours.data() + at), sprite.keep.data() + 4 * at);
                continue;
            }
            // A chunk across the layer's edge: its pixels inside, one by one.
            for (int i = juce::jmax (0, -left); i < chunkPixels && left + i < width; ++i)
                dest[left + i].blend (sprite.colours[at + (size_t) i]);
        }
    }
}
