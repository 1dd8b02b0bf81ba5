#pragma once
// The renderer a view's picture is drawn through: WholePixelRenderer, which also marks in the
// picture's footprint every tile an operation may write, from the operation's own outline (a path's
// edge table, a rectangle, an image's or a glyph's bounds) cut to the clip. An operation that draws
// with a clear colour writes nothing and marks nothing. Given a canvas's CanvasSpans, the solid
// shapes it writes itself are kept there as spans rather than written, until anything else is drawn
// after them.
#include "framework/PictureFootprint.h"
#include "framework/WholePixelRenderer.h"

class CanvasSpans;

class FootprintRenderer : public WholePixelRenderer
{
public:
    /** Draws into target, whose footprint is reset to cleared: target must be cleared. With shapes,
        begun on target, its solid shapes are kept there. */
    FootprintRenderer (const juce::Image& target, PictureFootprint& footprint, CanvasSpans* shapes = nullptr);

    void fillRect (const juce::Rectangle<int>& area, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>& area) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;
    void drawLine (const juce::Line<float>& line) override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;

private:
    bool drawsNothing() const;
    /** An area in the coordinates the drawing is given, as its bounds on the picture, which it answers. */
    juce::Rectangle<int> markUserArea (juce::Rectangle<float> area, float margin);
    /** Before something other than a kept shape is drawn within area, or anywhere (CanvasSpans). */
    void drawingWithin (juce::Rectangle<int> area);
    void drawingAnywhere();
    void markPath (const juce::Path& path, const juce::AffineTransform& transform);

    PictureFootprint& footprint;
    CanvasSpans* const shapes;
    juce::Array<juce::Rectangle<int>> layerBounds;
};
