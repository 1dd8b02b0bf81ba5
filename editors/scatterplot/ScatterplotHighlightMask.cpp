/*
 * Gathers the highlights of one drawing into a byte of coverage a pixel, then colours and blends
 * the result in a single image draw. The constructor readies the mask and tile counts in the
 * caller's Scratch, add lays highlights one at a time, and drawInto comes last, over the union of
 * what add touched. Shapes stay in Scratch under their size in quarter pixels, so later drawings
 * in the same colour reuse them. Since the mask itself lives in Scratch, constructing another
 * object over it wipes what was laid before.
 */
#include "editors/scatterplot/ScatterplotHighlightMask.h"

#include "framework/ClippedPainting.h"

#include <cmath>

namespace
{
/** Pixels around a highlight's box in its shape: the ring reaches two and a half out, smoothed. */
constexpr int pad = 4;

/** Where a shape starts relative to its centre along one axis, and how many pixels it spans, for a
    side of quarter pixels: the box starts half the side before the centre, as the exact drawing's does. */
std::pair<int, int> extentOf (int quarters)
{
    // A side of 10 quarters is 2.5 pixels: it starts at -1.25, so the first pixel is -2, and it
    // ends at 1.25, rounded up to 2. With the pad on both sides that gives a start of -6 and a
    // span of 12.
    const double side = 0.25 * quarters, start = -0.5 * side;
    const int first = (int) std::floor (start);
    return { first - pad, (int) std::ceil (start + side) - first + 2 * pad };
}
} // namespace

ScatterplotHighlightMask::ScatterplotHighlightMask (Scratch& s, int w, int h, juce::Colour colour)
    : scratch (s), width (juce::jmax (0, w)), height (juce::jmax (0, h)), tilesAcross ((width + tileSide - 1) / tileSide),
      wordsAcross ((tilesAcross + 63) / 64)
{
    // Shapes hold the alpha of the colour they were drawn in, so another colour makes them stale.
    // A full store is emptied here too, before any index into it is in use by this drawing.
    if (scratch.colour != colour || (int) scratch.shapes.size() >= maxShapes)
    {
        scratch.shapes.clear();
        scratch.shapeIndex.clear();
        scratch.colour = colour;
    }
    scratch.mask.assign ((size_t) width * (size_t) height, 0);
    const int tilesDown = (height + tileSide - 1) / tileSide;
    scratch.tileLeft.resize ((size_t) (tilesAcross * tilesDown));
    scratch.tileOpen.assign ((size_t) (wordsAcross * tilesDown), 0);
    for (int ty = 0; ty < tilesDown; ++ty)
        for (int tx = 0; tx < tilesAcross; ++tx)
        {
            // Tiles at the right and bottom edges count only the pixels inside the view: a width
            // of 20 gives tiles 8, 8 and 4 wide. A whole tile's 64 fits the byte.
            scratch.tileLeft[(size_t) (ty * tilesAcross + tx)] =
                (uint8_t) (juce::jmin (tileSide, width - tx * tileSide) * juce::jmin (tileSide, height - ty * tileSide));
            scratch.tileOpen[(size_t) (ty * wordsAcross + tx / 64)] |= uint64_t (1) << (tx % 64);
        }
}

void ScatterplotHighlightMask::drawOne (juce::Graphics& g, juce::Rectangle<float> box)
{
    ClippedPainting::fillEllipse (g, box);
    ClippedPainting::drawEllipse (g, box.expanded (1.0f), 3.0f);
}

bool ScatterplotHighlightMask::add (juce::Point<int> centre, double w, double h)
{
    // Written as a negation so that a size that is not a number is refused as well. The largest
    // side let through, 248, fills maxSide exactly once padded.
    if (! (w <= maxSide - 2 * pad && h <= maxSide - 2 * pad))
        return false;
    const int qw = juce::jmax (1, juce::roundToInt (4.0 * w)), qh = juce::jmax (1, juce::roundToInt (4.0 * h));
    const auto across = extentOf (qw), down = extentOf (qh);
    const int left = centre.x + across.first, top = centre.y + down.first;
    const auto bounds = juce::Rectangle<int> (left, top, across.second, down.second)
                            .getIntersection ({ 0, 0, width, height });
    // True here means that nothing is left to draw, not that something was laid. Testing before
    // shapeFor avoids making a shape for a highlight that would not show.
    if (bounds.isEmpty() || isCovered (bounds.getX(), bounds.getY(), bounds.getRight(), bounds.getBottom()))
        return true;
    const int index = shapeFor (qw, qh);
    if (index < 0)
        return false;
    touched = touched.isEmpty() ? bounds : touched.getUnion (bounds);
    lay (scratch.shapes[(size_t) index], left, top);
    return true;
}

int ScatterplotHighlightMask::shapeFor (int qw, int qh)
{
    // Width in the high half and height in the low, so 40 by 20 and 20 by 40 stay apart.
    const auto key = ((uint64_t) (uint32_t) qw << 32) | (uint32_t) qh;
    if (const auto found = scratch.shapeIndex.find (key); found != scratch.shapeIndex.end())
        return found->second;
    if ((int) scratch.shapes.size() >= maxShapes)
        return -1;
    scratch.shapes.push_back (shapeOf (qw, qh));
    return scratch.shapeIndex[key] = (int) scratch.shapes.size() - 1;
}

ScatterplotHighlightMask::Shape ScatterplotHighlightMask::shapeOf (int qw, int qh) const
{
    const auto across = extentOf (qw), down = extentOf (qh);
    Shape shape;
    shape.left = across.first;
    shape.top = down.first;
    shape.width = across.second;
    shape.height = down.second;
    juce::Image image (juce::Image::ARGB, shape.width, shape.height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (scratch.colour);
        const double w = 0.25 * qw, h = 0.25 * qh;
        // The box is moved so that the centre falls at (-left, -top). For the side of 2.5 it
        // starts at 4.75, leaving the ring room within the 12 pixels.
        drawOne (g, { (float) (-0.5 * w - shape.left), (float) (-0.5 * h - shape.top), (float) w, (float) h });
    }
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    shape.cover.resize ((size_t) (shape.width * shape.height));
    for (int y = 0; y < shape.height; ++y)
    {
        // A row that covers nothing keeps from at the width and to at 0, an empty span that lay
        // passes over.
        int from = shape.width, to = 0;
        for (int x = 0; x < shape.width; ++x)
        {
            const auto a = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha();
            shape.cover[(size_t) (y * shape.width + x)] = a;
            if (a != 0)
            {
                from = juce::jmin (from, x);
                to = x + 1;
            }
        }
        shape.spans.push_back ({ from, to });
    }
    return shape;
}

bool ScatterplotHighlightMask::isCovered (int left, int top, int right, int bottom) const
{
    const int firstTile = left / tileSide, lastTile = (right - 1) / tileSide;
    for (int ty = top / tileSide; ty <= (bottom - 1) / tileSide; ++ty)
        for (int word = firstTile / 64; word <= lastTile / 64; ++word)
        {
            // The bits of the tiles from the first to the last that lie in this word.
            const int from = juce::jmax (firstTile - 64 * word, 0), to = juce::jmin (lastTile - 64 * word, 63);
            // Both ends are inclusive: tiles 3 to 5 give bits 3, 4 and 5, and tiles 60 to 70 give
            // bits 60 to 63 of one word, then 0 to 6 of the next.
            const uint64_t bits = (~uint64_t (0) >> (63 - to)) & (~uint64_t (0) << from);
            if ((scratch.tileOpen[(size_t) (ty * wordsAcross + word)] & bits) != 0)
                return false;
        }
    return true;
}

void ScatterplotHighlightMask::coverPixel (int x, int y)
{
    const int tx = x / tileSide, ty = y / tileSide;
    // Must run once for a pixel, when it first reaches 255; a second call would close the tile
    // while pixels in it are still open.
    if (--scratch.tileLeft[(size_t) (ty * tilesAcross + tx)] == 0)
        scratch.tileOpen[(size_t) (ty * wordsAcross + tx / 64)] &= ~(uint64_t (1) << (tx % 64));
}

void ScatterplotHighlightMask::lay (const Shape& shape, int left, int top)
{
    const int firstRow = juce::jmax (0, -top), lastRow = juce::jmin (shape.height, height - top);
    for (int row = firstRow; row < lastRow; ++row)
    {
        const int y = top + row;
        const auto span = shape.spans[(size_t) row];
        const int from = juce::jmax (left + span.first, 0), to = juce::jmin (left + span.second, width);
        const uint8_t* cover = shape.cover.data() + (size_t) (row * shape.width);
        uint8_t* line = scratch.mask.data() + (size_t) y * (size_t) width;
        for (int x = from; x < to;)
        {
            const int end = juce::jmin (to, (x / tileSide + 1) * tileSide);
            if (scratch.tileLeft[(size_t) ((y / tileSide) * tilesAcross + x / tileSide)] == 0)
            {
                x = end;
                continue;
            }
            for (; x < end; ++x)
            {
                const uint32_t a = cover[x - left], below = line[x];
                // Passing over full pixels also keeps the tile counts right, as coverPixel is then
                // reached once for each.
                if (a == 0 || below == 255)
                    continue;
                // JUCE's blend of a coverage over another: the same sum, the same rounding down.
                const auto laid = (uint8_t) (a + ((below * (256 - a)) >> 8));
                // The sum cannot pass 255, as below is under 256. Coverage 128 laid repeatedly
                // gives 128, 192, 224, 240, 248, 252, 254 and then 255.
                line[x] = laid;
                if (laid == 255)
                    coverPixel (x, y);
            }
        }
    }
}

void ScatterplotHighlightMask::drawInto (juce::Graphics& g)
{
    if (touched.isEmpty())
        return;
    auto& layer = scratch.layer;
    // The layer may be larger than the view and hold an earlier picture; it needs no clearing,
    // since every pixel of touched is written before that part is drawn.
    if (! layer.isValid() || layer.getWidth() < width || layer.getHeight() < height)
        layer = juce::Image (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    juce::PixelARGB tints[256];
    const auto colour = scratch.colour.withAlpha (1.0f);
    for (int a = 0; a < 256; ++a)
    {
        // The colour's own alpha is left out because the mask's coverage already includes it.
        tints[a] = juce::PixelARGB ((uint8_t) a, colour.getRed(), colour.getGreen(), colour.getBlue());
        tints[a].premultiply();
    }
    {
        // The inner scope releases the pixel access before the layer is drawn. Lines and columns
        // of pixels count from touched's corner, while the mask counts from the view's.
        const juce::Image::BitmapData pixels (layer, touched.getX(), touched.getY(), touched.getWidth(),
                                              touched.getHeight(), juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < touched.getHeight(); ++y)
        {
            const uint8_t* cover = scratch.mask.data() + (size_t) (touched.getY() + y) * (size_t) width + touched.getX();
            auto* out = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
            for (int x = 0; x < touched.getWidth(); ++x)
                out[x] = tints[cover[x]];
        }
    }
    // An image is drawn at the context's opacity: the mask holds its own.
    const juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (layer.getClippedImage (touched), touched.getX(), touched.getY());
}
