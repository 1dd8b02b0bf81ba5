#include "framework/FootprintRenderer.h"

#include "framework/CanvasSpans.h"
#include "framework/SolidShapeWriter.h"

#include <cmath>

namespace
{
/** The writer's buffers, grown to the largest path filled so far: the views' pictures of a box are
    drawn one after another, each through a renderer of its own. */
SolidShapeWriter::KeptShapes& keptShapes()
{
    static thread_local SolidShapeWriter::KeptShapes kept;
    return kept;
}
} // namespace

FootprintRenderer::FootprintRenderer (const juce::Image& target, PictureFootprint& footprintToMark, CanvasSpans* keptShapes)
    : WholePixelRenderer (target), footprint (footprintToMark), shapes (keptShapes)
{
    footprint.reset (target.getWidth(), target.getHeight());
    if (shapes != nullptr)
        shapes->begin (target);
}

void FootprintRenderer::drawingWithin (juce::Rectangle<int> area)
{
    if (shapes != nullptr)
        shapes->drawingOnCanvas (stack->image, area);
}

void FootprintRenderer::drawingAnywhere()
{
    if (shapes != nullptr)
        shapes->writeOut();
}

bool FootprintRenderer::drawsNothing() const
{
    return stack->clip == nullptr || (stack->fillType.isColour() && stack->fillType.colour.isTransparent());
}

juce::Rectangle<int> FootprintRenderer::markUserArea (juce::Rectangle<float> area, float margin)
{
    if (stack->clip == nullptr)
        return {};
    const auto onPicture = area.transformedBy (stack->transform.getTransform()).expanded (margin);
    const auto clip = stack->clip->getClipBounds();
    if (! std::isfinite (onPicture.getX()) || ! std::isfinite (onPicture.getY()) || ! std::isfinite (onPicture.getRight())
        || ! std::isfinite (onPicture.getBottom()))
    {
        footprint.mark (clip);
        return clip;
    }
    // Far outside any picture, the conversion to pixels would overflow: the clip bounds it first.
    const auto marked = onPicture.getIntersection (clip.toFloat()).getSmallestIntegerContainer().getIntersection (clip);
    footprint.mark (marked);
    return marked;
}

void FootprintRenderer::markPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    if (drawsNothing())
        return;
    const juce::EdgeTable covered (stack->clip->getClipBounds(), path, stack->transform.getTransformWith (transform));
    PictureFootprint::EdgeTableMarker marker { footprint };
    covered.iterate (marker);
}

void FootprintRenderer::fillRect (const juce::Rectangle<int>& area, bool replaceExistingContents)
{
    if (replaceExistingContents || ! drawsNothing())
        drawingWithin (markUserArea (area.toFloat(), 1.0f));
    WholePixelRenderer::fillRect (area, replaceExistingContents);
}

void FootprintRenderer::fillRect (const juce::Rectangle<float>& area)
{
    if (! drawsNothing())
        drawingWithin (markUserArea (area, 1.0f));
    WholePixelRenderer::fillRect (area);
}

void FootprintRenderer::fillRectList (const juce::RectangleList<float>& list)
{
    if (! drawsNothing())
        for (const auto& area : list)
            drawingWithin (markUserArea (area, 1.0f));
    WholePixelRenderer::fillRectList (list);
}

void FootprintRenderer::fillPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    // As JUCE fills a path, with one edge table marking the footprint too, and that table spans only
    // the path's rows, where JUCE's spans the clip's: each row of an edge table is worked out alone,
    // so the rows the path crosses come out the same, while a short path on a tall picture no longer
    // costs the picture's height, twice.
    drawPending();
    auto& state = *stack;
    if (state.clip == nullptr)
        return;
    const auto placed = state.transform.getTransformWith (transform);
    const auto clip = state.clip->getClipBounds();
    const auto bounds = path.getBoundsTransformed (placed);
    const auto outline = bounds.getSmallestIntegerContainer();
    if (! outline.intersects (clip))
        return;
    // Far outside any picture, the conversion to pixels would overflow: the clip's rows then.
    constexpr float far = 1.0e6f;
    const bool near = bounds.getX() > -far && bounds.getY() > -far && bounds.getRight() < far && bounds.getBottom() < far;
    using Regions = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>;
    // A solid colour within one rectangle, as a view's strokes mostly are, is written straight into
    // the picture, its runs marking the footprint as they are written: the same edge table and blends
    // as JUCE's, with no table of the path's rows built, then walked twice.
    const auto* rectangles = dynamic_cast<const Regions::RectangleListRegion*> (state.clip.get());
    if (near && rectangles != nullptr && rectangles->clip.getNumRectangles() == 1 && placed.isIdentity()
        && state.fillType.isColour() && state.image.getFormat() == juce::Image::ARGB)
    {
        // On a canvas whose shapes are kept, as spans of their blends rather than written; a stroke
        // kept just before in another colour, as superposed views of one function draw theirs, with
        // that one's spans.
        const bool kept = shapes != nullptr && shapes->keepsShapesOn (state.image);
        if (kept && shapes->repeatShape (path, clip, state.fillType.colour.getPixelARGB(), footprint))
            return;
        SolidShapeWriter writer (state.image, clip, &keptShapes());
        writer.setColour (state.fillType.colour);
        if (kept)
            writer.logInto (shapes->startShape (state.fillType.colour.getPixelARGB()));
        const bool inRowOrder = writer.fillPath (path, footprint);
        if (kept)
        {
            shapes->endShape (inRowOrder);
            shapes->rememberShape (path, clip);
        }
        return;
    }
    using Region = Regions::EdgeTableRegion;
    const auto reach = near ? outline.expanded (1).getIntersection (clip) : clip;
    auto* shape = new Region (reach, path, placed);
    if (! drawsNothing())
    {
        drawingWithin (reach);
        PictureFootprint::EdgeTableMarker marker { footprint };
        shape->edgeTable.iterate (marker);
    }
    state.fillShape (*shape, false);
}

void FootprintRenderer::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    // An image is drawn with its colour's opacity: a clear one draws nothing.
    if (! drawsNothing())
        drawingWithin (markUserArea (image.getBounds().toFloat().transformedBy (transform), 2.0f));
    WholePixelRenderer::drawImage (image, transform);
}

void FootprintRenderer::drawLine (const juce::Line<float>& line)
{
    // As the software renderer draws a line: a path one pixel thick.
    juce::Path outline;
    outline.addLineSegment (line, 1.0f);
    if (! drawsNothing())
        drawingAnywhere();
    markPath (outline, {});
    WholePixelRenderer::drawLine (line);
}

void FootprintRenderer::drawGlyph (int glyphNumber, const juce::AffineTransform& transform)
{
    if (! drawsNothing())
    {
        const auto& font = stack->font;
        juce::Path outline;
        if (auto typeface = font.getTypefacePtr())
            typeface->getOutlineForGlyph (glyphNumber, outline);
        // The outline is for a font one unit high; a hinted or cached glyph strays a pixel or so from it.
        const auto scale = juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight());
        const auto bounds = outline.isEmpty() ? juce::Rectangle<float> (-font.getHeight(), -font.getHeight() * 2.0f,
                                                                        font.getHeight() * 4.0f, font.getHeight() * 4.0f)
                                              : outline.getBoundsTransformed (scale);
        drawingWithin (markUserArea (bounds.transformedBy (transform), 3.0f));
    }
    WholePixelRenderer::drawGlyph (glyphNumber, transform);
}

void FootprintRenderer::beginTransparencyLayer (float opacity)
{
    drawingAnywhere();
    layerBounds.add (stack->clip != nullptr ? stack->clip->getClipBounds() : juce::Rectangle<int>());
    WholePixelRenderer::beginTransparencyLayer (opacity);
}

void FootprintRenderer::endTransparencyLayer()
{
    // A layer lands on the picture over the clip it began with.
    drawingAnywhere();
    if (! layerBounds.isEmpty())
        footprint.mark (layerBounds.removeAndReturn (layerBounds.size() - 1));
    WholePixelRenderer::endTransparencyLayer();
}
