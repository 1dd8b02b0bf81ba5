#pragma once
// A solid colour blended into ARGB pixels to the bit as JUCE's own filler of an edge table with one
// (RenderingHelpers::EdgeTableFillers::SolidColour<PixelARGB, false>) blends it, in a loop the
// compiler keeps tight.
//
// Each of that filler's calls scales the colour by a level and blends the result into its pixels:
// a pixel partly covered by alpha / 256 (PixelARGB::blend (colour, alpha)), a pixel wholly covered
// by 256 / 256 (PixelARGB::blend (colour)), a run of pixels by (alpha + 1) / 256
// (PixelARGB::multiplyAlpha, then blend, or a copy where that comes out opaque, which blending
// writes alike). So a run at one level stands for any of them, and the writer keeps its shapes as
// such runs.
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

class SolidColourFiller
{
public:
    /** Into the pixels of an ARGB image, a colour premultiplied (no channel above its alpha), as
        Graphics premultiplies its colours. */
    SolidColourFiller (const juce::Image::BitmapData& data, juce::PixelARGB colour)
        : data (data), evenBytes (colour.getEvenBytes()), oddBytes (colour.getOddBytes())
    {
        jassert (data.pixelFormat == juce::Image::ARGB && data.pixelStride == 4);
        jassert (colour.getRed() <= colour.getAlpha() && colour.getGreen() <= colour.getAlpha()
                 && colour.getBlue() <= colour.getAlpha());
    }

    /** The level each of the filler's calls scales the colour by, in 256ths. */
    static uint32_t pixelLevel (int alpha) { return (uint32_t) alpha; }
    static constexpr uint32_t fullLevel = 256;
    static uint32_t lineLevel (int alpha) { return (uint32_t) alpha + 1; }

    // The filler's calls, as the edge table makes them; a line is one pixel long or more.
    void setEdgeTableYPos (int y) { line = data.getLinePointer (y); }
    void handleEdgeTablePixel (int x, int alpha) const { blend (line + 4 * x, 1, pixelLevel (alpha)); }
    void handleEdgeTablePixelFull (int x) const { blend (line + 4 * x, 1, fullLevel); }
    void handleEdgeTableLine (int x, int width, int alpha) const { blend (line + 4 * x, width, lineLevel (alpha)); }
    void handleEdgeTableRectangleFull (int x, int y, int width, int height) const
    {
        for (int row = y; row < y + height; ++row)
            blend (pixelAt (x, row), width, fullLevel);
    }

    /** The first pixel of row y, column x. */
    juce::uint8* pixelAt (int x, int y) const { return data.getLinePointer (y) + 4 * x; }

    /** width pixels from `first` on, the colour scaled by level / 256 blended into each. */
    void blend (juce::uint8* first, int width, uint32_t level) const
    {
        // PixelARGB::blend's arithmetic on the pixel's native word, two channels in each half, less
        // its clamp of each channel to 255: a channel of the scaled colour is no more than its alpha,
        // a, and the pixel's channel no more than 255, so that their sum, a + 255 * (256 - a) / 256
        // rounded down, is 255 at most.
        constexpr uint32_t channels = 0x00ff00ff;
        const uint32_t rb = ((evenBytes * level) >> 8) & channels, ag = ((oddBytes * level) >> 8) & channels;
        const uint32_t left = 0x100 - (ag >> 16);
        auto* pixel = reinterpret_cast<uint32_t*> (first);
        for (int i = 0; i < width; ++i)
        {
            const uint32_t d = pixel[i];
            const uint32_t even = rb + ((((d & channels) * left) >> 8) & channels);
            const uint32_t odd = ag + (((((d >> 8) & channels) * left) >> 8) & channels);
            pixel[i] = even | (odd << 8);
        }
    }

private:
    const juce::Image::BitmapData& data;
    juce::uint8* line = nullptr;
    /** The colour's channels spread as PixelARGB::getEvenBytes and getOddBytes spread them. */
    const uint32_t evenBytes, oddBytes;
};
