// VopaEditor's painting scaffold: the background and opacity pictures and the overlays drawn over a
// view. The editor families call these from their own paint and paintEditorBackground.
#include "framework/VopaEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/FootprintRenderer.h"
#include "framework/PictureStretch.h"
#include "framework/VopaUtilities.h"
#include "framework/WholePixelRenderer.h"

#include <cmath>
#include <memory>

namespace
{
// A quarter turn clockwise, then a move: how the vertical orientation draws its texts.
juce::AffineTransform quarterTurnThenMove (float dx, float dy)
{
    return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi).translated (dx, dy);
}
} // namespace

void VopaEditor::paintEditor (juce::Graphics& g)
{
    paintEditorBackground (g);
    paintEditorForeground (g, object);
    drawViewName (g);
    drawViewBounds (g);
}

void VopaEditor::markPicturesIfResized()
{
    if (hasPicture() && shownPictureBounds() != getLocalBounds())
    {
        pictures.opacityDirty = true;
        pictures.backgroundDirty = true;
    }
}

juce::Rectangle<int> VopaEditor::shownPictureBounds() const
{
    return pictures.standIn.isEmpty() ? pictureBounds() : pictures.standIn;
}

void VopaEditor::makePictureWhole()
{
    if (! pictures.tiles.isValid())
        return;
    pictures.backgroundImage = pictures.tiles.copy();
    pictures.tiles.clear();
}

void VopaEditor::makeStandInPicture()
{
    if (pictures.standIn.isEmpty())
        return;
    const int w = pictures.standIn.getWidth(), h = pictures.standIn.getHeight();
    pictures.standIn = {};
    // Tiles are stretched into tiles: a drag of many jumps makes no picture of the box's size a view.
    if (pictures.tiles.isValid())
    {
        pictures.backgroundImage = pictures.tiles.stretch (w, h, pictures.footprint);
        return;
    }
    juce::Image stretched (juce::Image::ARGB, w, h, true);
    const PictureFootprint standInFootprint = pictures.footprint;
    PictureStretch::draw (pictures.backgroundImage, standInFootprint, stretched, pictures.footprint);
    pictures.backgroundImage = stretched;
}

bool VopaEditor::pictureSizeJumped() const
{
    const auto picture = shownPictureBounds();
    return std::abs (picture.getWidth() - getWidth()) > 2 || std::abs (picture.getHeight() - getHeight()) > 2;
}

void VopaEditor::paintPictures (juce::Graphics& g, bool withOpacityPicture)
{
    drawPictures (g, pictures.backgroundDirty && ! gesture.selecting && ! gesture.movingSelection, withOpacityPicture);
    drawForemostFrame (g);
}

void VopaEditor::drawForemostFrame (juce::Graphics& g)
{
    if (foremost && ! container->isLayoutSuperposed() && container->isForemostSelectionVisible())
    {
        g.setColour (backgroundColour.contrasting (0.2f));
        g.drawRect (getLocalBounds(), 2);
    }
}

void VopaEditor::drawPictures (juce::Graphics& g, bool rebuild, bool withOpacityPicture)
{
    if (! hasPicture() || rebuild)
    {
        const juce::ScopedValueSetter<bool> drawnNext (pictures.drawnIntoBox, true);
        updateBackgroundOffscreens();
    }
    if (pictures.opacityArea.isEmpty() || pictures.opacityDirty)
        updateOpacityOffscreen();

    // Views stacked below show through a view that is not in front.
    if (withOpacityPicture && ! (isLayoutSuperposedLike() && ! container->getOpacityProgressive() && ! foremost))
        drawOpacityPicture (g);
    drawBackgroundPicture (g);
}

void VopaEditor::drawBackgroundPicture (juce::Graphics& g)
{
    // Only what the picture's drawing touched is blended: a stack of superposed views, each a line
    // across the box, costs what the lines cover.
    auto* renderer = dynamic_cast<WholePixelRenderer*> (&g.getInternalContext());
    if (pictures.tiles.isValid() && pictures.standIn.isEmpty() && renderer != nullptr && renderer->drawTilesAt (pictures.tiles))
        return;
    // A stand-in's tiles are stretched into the box; superposed views stacked so are blended first and
    // stretched once.
    if (pictures.tiles.isValid() && renderer != nullptr && ! pictures.standIn.isEmpty()
        && renderer->drawTilesStretchedAt (pictures.tiles, pictures.standIn.getWidth(), pictures.standIn.getHeight()))
        return;
    // Elsewhere the tiles are laid out on the canvas as the picture they keep.
    if (pictures.tiles.isValid() && renderer != nullptr && pictures.standIn.isEmpty())
    {
        pictures.tiles.use ([&] (const juce::Image& picture, const PictureFootprint& footprint)
                            { renderer->drawImageAt (picture, footprint); });
        return;
    }
    if (! pictures.standIn.isEmpty())
    {
        if (renderer != nullptr
            && renderer->drawStretchedAt (pictures.backgroundImage, pictures.footprint, pictures.standIn.getWidth(),
                                          pictures.standIn.getHeight()))
            return;
        makeStandInPicture();
    }
    makePictureWhole();
    if (renderer != nullptr)
        renderer->drawImageAt (pictures.backgroundImage, pictures.footprint);
    else
        g.drawImageAt (pictures.backgroundImage, 0, 0);
}

void VopaEditor::drawOpacityPicture (juce::Graphics& g)
{
    // The picture is one colour over its whole area: that area filled with the colour blends every
    // pixel as drawing a picture of it would.
    if (pictures.opacityFill.isTransparent())
        return;
    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (pictures.opacityFill);
    g.fillRect (pictures.opacityArea);
}

void VopaEditor::updateBackgroundOffscreens()
{
    if (! visible)
        return;

    const int w = getWidth(), h = getHeight();
    if (w > 0 && h > 0)
    {
        const auto shown = shownPictureBounds();
        const bool sizeChanged = pictureSizeJumped();
        const bool oldEmpty = shown.isEmpty();
        // A picture up to 2 pixels larger than the view is kept, so small shrinks allocate nothing; one
        // smaller would cut the view's last rows or columns off.
        const bool tooSmall = shown.getWidth() < w || shown.getHeight() < h;
        // A picture standing in stretched was drawn at another size: no view brings it up to date in place.
        const bool inPlace = ! oldEmpty && ! sizeChanged && ! tooSmall && ! pictures.layoutChanged && ! allBuffersVisible
                             && pictures.standIn.isEmpty();
        const bool drawnAnew = oldEmpty || ! sizeChanged || pictures.layoutChanged || pictures.sizeSettled;
        // A superposed view drawn into the box keeps its picture in tiles: the box blends every such view.
        const bool tiled = pictures.drawnIntoBox && isLayoutSuperposedLike();
        // A stand-in's picture is made where it is stretched again; drawn anew from cleared, it is a
        // cleared picture of its size.
        if (! pictures.standIn.isEmpty() && ! drawnAnew)
            makeStandInPicture();
        else if (! pictures.standIn.isEmpty())
        {
            if (tiled)
                pictures.tiles.clear();
            else if (! tooSmall && ! sizeChanged)
            {
                pictures.backgroundImage = juce::Image (juce::Image::ARGB, shown.getWidth(), shown.getHeight(), true);
                pictures.footprint.reset (shown.getWidth(), shown.getHeight());
            }
            pictures.standIn = {};
        }
        // While the size jumps the old picture stands in, stretched; the next paint renders anew. A
        // superposed view about to be drawn into the box has it stretched there, no picture made.
        if (! drawnAnew && tiled && pictures.footprint.isKnownFor (pictureBounds()))
        {
            pictures.standIn = { w, h };
            pictures.backgroundDirty = true;
            createAndDrawRangeRulerBackground();
            return;
        }
        const bool patchable = inPlace && updatesPictureInPlace();
        if (patchable || ! drawnAnew)
            makePictureWhole();
        const juce::Image oldPicture = pictures.backgroundImage;
        // Only a picture stretched reads the old footprint: a view drawn anew at 4096 pixels square
        // would copy its 64 K tiles for nothing.
        const PictureFootprint oldFootprint = drawnAnew ? PictureFootprint() : pictures.footprint;

        if (patchable && updatePictureInPlace (pictures.backgroundImage))
        {
            pictures.footprint.markAll();
            pictures.backgroundDirty = false;
            createAndDrawRangeRulerBackground();
            return;
        }
        // A new picture comes cleared; only one kept is cleared here. Tiles are drawn on the shared
        // canvas, cleared, at the size the picture would have.
        if (tiled)
        {
            const auto size = ! oldEmpty && ! sizeChanged && ! tooSmall ? shown : juce::Rectangle<int> (w, h);
            pictures.backgroundImage = pictures.tiles.canvas (size.getWidth(), size.getHeight());
        }
        else if (! pictures.backgroundImage.isValid() || sizeChanged || tooSmall)
        {
            pictures.tiles.clear();
            pictures.backgroundImage = juce::Image (juce::Image::ARGB, w, h, true);
        }
        else
            pictures.footprint.clearIn (pictures.backgroundImage);
        // Layers a view draws into its picture (the points of a scatterplot) are composited at memory speed.
        // A superposed view's picture keeps its footprint, as the box blends every such view whole; the
        // footprint costs each path a second edge table, which a view side by side would not repay.
        std::unique_ptr<WholePixelRenderer> context;
        if (isLayoutSuperposedLike())
            context = std::make_unique<FootprintRenderer> (
                pictures.backgroundImage, pictures.footprint,
                tiled && drawnAnew && drawsPictureThroughGraphicsAlone() ? pictures.tiles.canvasShapes() : nullptr);
        else
        {
            context = std::make_unique<WholePixelRenderer> (pictures.backgroundImage);
            pictures.footprint.markAll();
        }
        juce::Graphics g (*context);
        const juce::ScopedValueSetter<juce::Image*> target (pictures.foregroundImage, &pictures.backgroundImage);

        if (drawnAnew)
        {
            if (allBuffersVisible)
            {
                // Painting a buffer may change the foreground; the object is painted in the view's own.
                const auto ownForeground = foregroundColour;
                juce::Image scratch (juce::Image::ARGB, w, h, true);
                paintEditorBackground (g);

                for (auto index : getShownBufferIndices())
                {
                    auto* buffer = getRecordBuffer (index);
                    if (buffer == nullptr || buffer == object)
                        continue;
                    scratch.clear (scratch.getBounds(), juce::Colours::transparentBlack);
                    {
                        juce::Graphics scratchGraphics (scratch);
                        const juce::ScopedValueSetter<juce::Image*> scratchTarget (pictures.foregroundImage, &scratch);
                        const ScopedRecordLock held (*this, buffer);
                        paintEditorForeground (scratchGraphics, buffer);
                    }
                    g.drawImageAt (scratch, 0, 0);
                }

                foregroundColour = ownForeground;
                const ScopedRecordLock held (*this, object);
                paintEditorForeground (g, object);
            }
            else
            {
                const ScopedRecordLock held (*this, object);
                paintEditor (g);
            }
            pictures.backgroundDirty = false;
            pictures.layoutChanged = false;
            pictures.sizeSettled = false;
        }
        else
        {
            // While the size jumps the old picture stands in, stretched; the next paint renders anew.
            PictureStretch::draw (oldPicture, oldFootprint, pictures.backgroundImage, pictures.footprint);
            pictures.backgroundDirty = true;
        }
        if (tiled)
            pictures.backgroundImage = pictures.tiles.keep (pictures.backgroundImage, pictures.footprint);
    }

    createAndDrawRangeRulerBackground();
}

void VopaEditor::updateOpacityOffscreen()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    pictures.opacityArea = { w, h };
    pictures.opacityFill = opacityColour();
    pictures.opacityDirty = false;
}

juce::Colour VopaEditor::opacityColour() const
{
    return backgroundColour.getFloatAlpha() > opacity ? backgroundColour.withAlpha (opacity) : backgroundColour;
}

void VopaEditor::paintOpacityBackground (juce::Graphics& g)
{
    g.fillAll (opacityColour());
}

void VopaEditor::fillAreaUnderSegment (juce::Graphics& g, int a, int valueA, int b, int valueB)
{
    const int lowEdge = isVerticalOrientation() ? 0 : getHeight();
    juce::Path area;
    area.startNewSubPath (screenPoint (a, valueA).toFloat());
    area.lineTo (screenPoint (b, valueB).toFloat());
    area.lineTo (screenPoint (b, lowEdge).toFloat());
    area.lineTo (screenPoint (a, lowEdge).toFloat());
    area.closeSubPath();
    ClippedPainting::fillPath (g, area);
}

void VopaEditor::drawRegionSelection (juce::Graphics& g)
{
    if (! container->getRegionSelectionVisible())
        return;

    double start = 0.0, end = 0.0;
    container->getRegionSelectionBounds (&start, &end);
    g.setColour (container->getRegionSelectionColor());
    g.setOpacity (0.3f);

    // Pixels are bounded by the saturating conversion, so their difference fits in an int.
    if (container->isVertical())
    {
        const int y0 = editorGetY (start), y1 = editorGetY (end);
        ClippedPainting::fillRect (g, juce::Rectangle<int> (0, y0, getWidth(), y1 > y0 ? y1 - y0 : 1));
    }
    else
    {
        const int x0 = editorGetX (start), x1 = editorGetX (end);
        ClippedPainting::fillRect (g, juce::Rectangle<int> (x0, 0, x1 > x0 ? x1 - x0 : 1, getHeight()));
    }
}

void VopaEditor::drawViewName (juce::Graphics& g)
{
    if (isLayoutSuperposedLike() || ! drawViewNameFlag)
        return;

    const auto colour = foregroundColour.withAlpha (0.8f);
    if (container->isVertical())
    {
        const int lineHeight = (int) (font.getHeight() + 2.0f);
        const float textWidth = font.getStringWidthFloat (viewName);
        auto layout = getTextLayout (viewName, font, colour, textWidth + 2.0f);
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (quarterTurnThenMove ((float) lineHeight, 2.0f));
        layout.draw (g, { 0.0f, 0.0f, textWidth + 2.0f, (float) lineHeight });
    }
    else
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawSingleLineText (viewName, 2, getHeight() - 2, juce::Justification::left);
    }
}

void VopaEditor::drawViewBounds (juce::Graphics& g)
{
    if (isLayoutSuperposedLike() && ! foremost)
        return;
    if (! drawViewBoundsFlag)
        return;

    const auto minText = VopaUtilities::numberToString (viewMin);
    const auto maxText = VopaUtilities::numberToString (viewMax);
    const auto colour = foregroundColour.withAlpha (0.8f);
    const int lineHeight = (int) font.getHeight();

    if (container->isVertical())
    {
        auto drawTurned = [&] (const juce::String& text, float dx, float dy)
        {
            const float textWidth = font.getStringWidthFloat (text);
            auto layout = getTextLayout (text, font, colour, textWidth + 2.0f);
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (quarterTurnThenMove (dx, dy));
            layout.draw (g, { 0.0f, 0.0f, textWidth + 2.0f, (float) lineHeight });
        };
        drawTurned (minText, (float) lineHeight, 2.0f);
        drawTurned (maxText, (float) (getWidth() - lineHeight - 2), 2.0f);
    }
    else
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawSingleLineText (maxText, 2, lineHeight, juce::Justification::left);
        g.drawSingleLineText (minText, 2, getHeight() - 2, juce::Justification::left);
    }
}

void VopaEditor::drawViewDomainBounds (juce::Graphics& g)
{
    if (! drawViewDomainBoundsFlag)
        return;

    const auto unit = container->getDomainRulerTimeUnit();
    const int digits = unit == VopaTypes::time_unit_ms ? 0 : -1;
    const auto minText = VopaUtilities::getFormattedTimeString (container->getDomainMin(), unit, digits);
    const auto maxText = VopaUtilities::getFormattedTimeString (container->getDomainMax(), unit, digits);
    const int maxWidth = font.getStringWidth (maxText);
    const int w = getWidth(), h = getHeight();
    const auto colour = foregroundColour.withAlpha (1.0f);

    if (container->isVertical())
    {
        const int lineHeight = (int) (font.getHeight() + 2.0f);
        auto drawTurned = [&] (const juce::String& text, float dx, float dy)
        {
            const float textWidth = font.getStringWidthFloat (text);
            auto layout = getTextLayout (text, font, colour, textWidth + 2.0f);
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (quarterTurnThenMove (dx, dy));
            layout.draw (g, { 0.0f, 0.0f, textWidth + 2.0f, (float) lineHeight });
        };
        drawTurned (minText, (float) (w - lineHeight), 0.0f);
        drawTurned (maxText, (float) (w - lineHeight), (float) (h - maxWidth - 4));
    }
    else
    {
        const int baseline = (int) (font.getHeight() - 2.0f);
        g.setColour (colour);
        g.setFont (font);
        g.drawSingleLineText (minText, 0, baseline, juce::Justification::left);
        g.drawSingleLineText (maxText, w - maxWidth - 2, baseline, juce::Justification::left);
    }
}

void VopaEditor::drawDomainRulerGrid (juce::Graphics& g)
{
    if (! container->isDomainRulerGridVisible() || ! drawsGrids())
        return;

    const bool vertical = container->isVertical();
    const int w = getWidth(), h = getHeight();
    double start = vertical ? editorGetInvY (0) : editorGetInvX (0);
    const double end = vertical ? editorGetInvY (h) : editorGetInvX (w);
    if (! std::isfinite (start) || ! std::isfinite (end) || end <= 0.0 || start > end)
        return;

    const auto unit = container->getDomainRulerTimeUnit();
    double step = VopaUtilities::findBestTimeStepWithUnit (end - start, unit);
    if (! (step > 0.0))
        step = 1.0;

    auto map = [&] (double v) { return vertical ? editorGetY (v) : editorGetX (v); };

    // Fewer lines when the ruler's labels would crowd.
    const double next = start + step;
    const auto label = VopaUtilities::formatDecimalString (VopaUtilities::numberToString (next),
                                                          VopaUtilities::getNumOfDigits (next), false);
    const int labelWidth = font.getStringWidth (label);
    const int d = map (next) - map (start);
    int factor = 6;
    if (labelWidth <= d - 2)
        factor = 1;
    else if (labelWidth <= 2 * d - 2)
        factor = 2;
    else if (labelWidth <= 4 * d - 2)
        factor = 4;

    const double spacing = step * factor;
    if (start != 0.0)
        start = spacing * std::trunc (start / spacing);

    g.setColour (getGridLineColour());

    // A spacing below the resolution of r would never move it; and a view holds no more lines than
    // pixels along its domain, give or take the few drawn before its start.
    const int maxLines = (vertical ? h : w) + 64;
    double r = start - step;
    for (int lines = 0; end > r && lines < maxLines; ++lines)
    {
        const int at = map (r);
        if (vertical)
            g.drawHorizontalLine (at, 0.0f, (float) w);
        else
            g.drawVerticalLine (at, 0.0f, (float) h);

        const double following = r + spacing;
        if (! (following > r))
            break;
        r = following;
    }
}

juce::TextLayout VopaEditor::getTextLayout (juce::String text, juce::Font textFont, juce::Colour colour, float width)
{
    return VopaUtilities::makeTextLayout (text, textFont, colour, width);
}
