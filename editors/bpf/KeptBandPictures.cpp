/*
 * Keeps one image per band and decides, band by band, whether a render may show it again or must
 * have it redrawn. Between renders, written() and forget() note what has gone stale; begin() uses
 * up those notes, compares the new look with the last one and settles whether old images may serve
 * at all. The caller then asks picture() for each band, draws where told to, and reports it with
 * drawn(), which makes that image reusable. When a view is too large to keep, every band shares
 * slot 0, so each image must be used before the next band is asked for.
 */
#include "editors/bpf/KeptBandPictures.h"

#include <algorithm>
#include <cstring>

bool KeptBandPictures::Look::operator== (const Look& o) const
{
    return object == o.object && functions == o.functions && points == o.points && bands == o.bands && view == o.view
           && bandArea == o.bandArea && vertical == o.vertical && domainMin == o.domainMin && domainRange == o.domainRange
           && viewMin == o.viewMin && viewRange == o.viewRange && shape == o.shape
           && thickness == o.thickness && pointSize == o.pointSize && background == o.background
           && foreground == o.foreground && contrast == o.contrast && names == o.names && namesFont == o.namesFont
           && coordinatesFont == o.coordinatesFont && selection == o.selection;
}

bool KeptBandPictures::BandLook::operator== (const BandLook& o) const
{
    return function == o.function && start == o.start && size == o.size && colour == o.colour
           && valueMin == o.valueMin && valueRange == o.valueRange;
}

void KeptBandPictures::written (int function, bool changed)
{
    writtenSince = true;
    if (! changed)
        return;
    if (function < 0)
        allStale = true;
    else if (std::find (staleFunctions.begin(), staleFunctions.end(), function) == staleFunctions.end())
        staleFunctions.push_back (function);
}

void KeptBandPictures::forget()
{
    lastDrawn = false;
}

void KeptBandPictures::begin (const Look& look)
{
    const auto& area = look.bandArea;
    // A view of 2048 by 2048 has exactly 4194304 pixels and is still kept; the product is taken in
    // long long so that it cannot overflow an int.
    keeping = (long long) look.view.getWidth() * look.view.getHeight() <= maxPixels;
    // With no write since the last render, the redraw was asked for some other reason, so kept
    // images do not serve even when the looks match.
    serving = keeping && lastDrawn && writtenSince && ! allStale && look == last;
    bands.resize (keeping ? (size_t) std::max (look.bands, 1) : 1);
    for (auto& band : bands)
    {
        if (band.image.getBounds() != area)
            band.image = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        band.kept = band.kept && serving;
    }
    last = look;
    lastDrawn = keeping;
    writtenSince = allStale = false;
    drawnAgain.clear();
    // The list matters only to a serving render; otherwise the loop above has cleared every kept
    // flag and all bands are drawn.
    if (serving)
        drawnAgain.swap (staleFunctions);
    staleFunctions.clear();
}

juce::Image& KeptBandPictures::picture (int k, const BandLook& look, bool& draw)
{
    auto& band = bands[keeping ? (size_t) k : 0];
    const bool stale = std::find (drawnAgain.begin(), drawnAgain.end(), look.function) != drawnAgain.end();
    draw = ! band.kept || stale || ! (band.look == look);
    if (draw)
    {
        // Cleared is all bytes zero: written so, row by row, rather than filled pixel by pixel.
        const juce::Image::BitmapData pixels (band.image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
            std::memset (pixels.getLinePointer (y), 0, (size_t) pixels.width * (size_t) pixels.pixelStride);
        band.look = look;
    }
    return band.image;
}

void KeptBandPictures::drawn (int k, bool dense)
{
    auto& band = bands[keeping ? (size_t) k : 0];
    band.dense = dense;
    band.kept = keeping;
}

bool KeptBandPictures::denseAfter (int k) const
{
    return bands[keeping ? (size_t) k : 0].dense;
}
