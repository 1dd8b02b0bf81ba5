#pragma once
// The software renderer the box's picture and the views' pictures are painted through. JUCE blends
// every pixel of an image it draws, even where the image is opaque or empty: drawing the views'
// pictures and the chrome's caches, mostly one or the other, cost more than a millisecond a view, and
// a layer of scattered points drawn into a view's picture as much again. On whole pixels, with the
// full opacity and a clip of rectangles, this one copies an opaque pixel and leaves an empty one,
// which gives the bytes that blending them gives, and blends the others as JUCE does; anything else
// it leaves to JUCE.
#include "framework/PictureFootprint.h"
#include "framework/PictureTiles.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

class WholePixelRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit WholePixelRenderer (const juce::Image& target);
    /** Draws the stretched pictures still pending (drawTilesStretchedAt). */
    ~WholePixelRenderer() override;

    // Each draws the stretched pictures pending first, so what is drawn keeps its order.
    void fillRect (const juce::Rectangle<int>& area, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>& area) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawLine (const juce::Line<float>& line) override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;
    /** Draws image at the origin, as Graphics::drawImageAt does, where it is cleared outside footprint:
        the cleared rest is left, as blending it leaves the pixels under it. */
    void drawImageAt (const juce::Image& image, const PictureFootprint& footprint);

    /** Draws image, cleared outside footprint, stretched to width x height at the origin, as drawing
        the picture PictureStretch::draw makes of it would, without making that picture; false, having
        drawn nothing, where it cannot. */
    bool drawStretchedAt (const juce::Image& image, const PictureFootprint& footprint, int width, int height);

    /** Draws a picture kept in tiles at the origin, as drawImageAt draws it whole; false, having drawn
        nothing, where it cannot. Pictures drawn so one after another with nothing else drawn between
        them, at one place within one clip (a stack of superposed views), are blended when anything
        else is drawn or the renderer goes, a band of a row of tiles at a time, each picture's runs of
        the band in the order the pictures came: every pixel meets the same pictures in the same order,
        which gives the bytes of the pictures blended one by one, while the band's pixels stay at hand
        for every picture, where a picture at a time would walk the whole target for each. */
    bool drawTilesAt (const PictureTiles& tiles);

    /** Draws a picture kept in tiles stretched to width x height at the origin, as drawStretchedAt
        draws the picture they keep; false, having drawn nothing, where it cannot. Pictures drawn so
        one after another with nothing else drawn between them, all of one size stretched to one size
        at one place within one clip (a stack of superposed views while their box is resized), are
        blended at their own size and the blend stretched once, when anything else is drawn or the
        renderer goes: the cost of one picture stretched, not of each. A picture alone gives
        drawStretchedAt's bytes; a stack, its blend stretched, which differs from the stretched pictures
        blended by the rounding of the weights and blends (a picture shown only until the box's size
        settles). */
    bool drawTilesStretchedAt (const PictureTiles& tiles, int width, int height);

protected:
    /** Draws the pictures pending (stretched or in tiles), before anything else is drawn. */
    void drawPending();

private:
    /** A stack of tiled pictures blended on a canvas of their size, to be drawn stretched. */
    struct PendingStretch
    {
        juce::Image canvas, target;
        PictureFootprint footprint;
        int width = 0, height = 0;
        juce::Point<int> origin;
        juce::RectangleList<int> clip;
    };

    /** A stack of tiled pictures to be blended band by band. */
    struct PendingTiles
    {
        juce::Image target;
        juce::Point<int> origin;
        juce::RectangleList<int> clip;
        /** Each picture's runs, held as they were drawn, its area on the target and its bounds there
            (which may reach past the target). */
        std::vector<std::shared_ptr<const PictureTiles::Runs>> pictures;
        std::vector<juce::Rectangle<int>> areas, bounds;
        int height = 0;
    };

    void drawPendingStretch();
    void drawPendingTiles();
    /** Fills area with the colour where JUCE would set every pixel of it to that colour (clipped to
        rectangles, moved by whole pixels, opaque or replacing); false, having drawn nothing, elsewhere. */
    bool fillWithColourWritten (juce::Rectangle<int> area, bool replaceExistingContents);

    /** The clip's rectangles, and in origin the whole pixels a picture of format is placed at, where
        it may be blended on whole pixels with transform; null where JUCE must draw it. */
    const juce::RectangleList<int>* wholePixelClip (juce::Image::PixelFormat format, const juce::AffineTransform& transform,
                                                    juce::Point<int>& origin) const;
    /** False, having drawn nothing, where the fast way does not apply; only the footprint's areas of
        the image are read when one is given. */
    bool drawOnWholePixels (const juce::Image& image, const juce::AffineTransform& transform,
                            const PictureFootprint* footprint = nullptr);

    PendingStretch pending;
    PendingTiles pendingTiles;
};
