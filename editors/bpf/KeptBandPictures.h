#pragma once
// The pictures of a multi-function view's juxtaposed bands, each function drawn alone into its band's
// picture, kept across renders: after values of some functions were written in place, a render draws
// again only the bands of those functions and shows the others as they were drawn. A picture serves
// only when everything else its drawing reads is as it was (the look of the whole view and of its band),
// and only after writes: any other reason to draw (a setting, a forced redraw) draws every band.
//
// Kept while the view's pictures hold no more than maxPixels; a larger view draws every band through
// one picture, as it always did.
#include <juce_graphics/juce_graphics.h>

#include <vector>

class KeptBandPictures
{
public:
    static constexpr int maxPixels = 1 << 22;

    /** What the drawing of every band reads besides its function's points and its own look. */
    struct Look
    {
        const void* object = nullptr;
        int functions = 0, points = 0, bands = 0;
        juce::Rectangle<int> view, bandArea;
        bool vertical = false;
        /** The domain shown and the view's bounds, which map times and values to pixels. */
        double domainMin = 0.0, domainRange = 0.0, viewMin = 0.0, viewRange = 0.0;
        int shape = 0, thickness = 0;
        float pointSize = 0.0f;
        juce::Colour background, foreground, contrast;
        bool names = false;
        juce::Font namesFont, coordinatesFont;
        juce::Array<int> selection;

        bool operator== (const Look& other) const;
    };

    /** What the drawing of one band reads of its own. */
    struct BandLook
    {
        int function = -1, start = 0, size = 0;
        juce::Colour colour;
        double valueMin = 0.0, valueRange = 0.0;

        bool operator== (const BandLook& other) const;
    };

    /** Values of a function (every one for -1) were written in place; unchanged when they were as before. */
    void written (int function, bool changed = true);
    /** Every band is drawn again at the next render. */
    void forget();

    /** Starts a render of look.bands bands. */
    void begin (const Look& look);
    /** The picture of band k (of bandArea's size), and in draw whether the band must be drawn into it:
        it is then clear. */
    juce::Image& picture (int k, const BandLook& look, bool& draw);
    /** Band k was drawn, and left the view's density test as given. */
    void drawn (int k, bool dense);
    /** What band k's drawing left the density test as. */
    bool denseAfter (int k) const;

private:
    struct Band
    {
        juce::Image image;
        BandLook look;
        bool dense = false, kept = false;
    };

    std::vector<Band> bands;
    Look last;
    /** Whether the pictures kept were drawn in last's look; whether values were written since. */
    bool lastDrawn = false, writtenSince = false, keeping = false, serving = false;
    /** The functions written since the last render, and those the render under way draws again. */
    std::vector<int> staleFunctions, drawnAgain;
    bool allStale = false;
};
