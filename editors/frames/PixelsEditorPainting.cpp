// PixelsEditor's pictures: the columns of cells (each by itself, or one sampled column a pixel when
// they outnumber the pixels), each column's rows as cells or as averaged lines; the colours of
// values; the inspection overlay of a pressed cell; the value-ruler strip.
#include "editors/frames/PixelsEditor.h"

#include "editors/frames/FrameBinPainter.h"
#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "framework/VopaUtilities.h"

//==================================================================================================
// Colours.

ValueColourScale::Parameters PixelsEditor::colourParameters() const
{
    // Single precision, not held at the depth's ends: a rainbow hue beyond them wraps round.
    ValueColourScale::Parameters p;
    // These numbers are the ones setColorMode stores: 2 for binary, 1 for the foreground gradient,
    // and 0 falls through to the rainbow.
    p.mode = colorMode == 2   ? ValueColourScale::Mode::binary
             : colorMode == 1 ? ValueColourScale::Mode::gradient
                              : ValueColourScale::Mode::rainbow;
    p.low = depthLow();
    p.high = depthHigh();
    p.clampToRange = false;
    p.singlePrecision = true;
    // Only the gradient takes its alpha from the foreground colour; the other two modes use a
    // fixed 0.9.
    p.alpha = colorMode == 1 ? foregroundColour.getFloatAlpha() : 0.9f;
    p.background = backgroundColour;
    p.foreground = foregroundColour;
    return p;
}

juce::Colour PixelsEditor::pixels_valuecolor (float value)
{
    // Builds a new scale for each call, which suits the single inspected cell;
    // paintEditorForeground builds one and shares it across the whole picture.
    return ValueColourScale (colourParameters()).colourFor (value);
}

//==================================================================================================
// The component.

void PixelsEditor::paint (juce::Graphics& g)
{
    // Re-rendered whenever dirty, so a dragged cell shows its new colour at once.
    drawPictures (g, pictures.backgroundDirty);
    drawForemostFrame (g);
    // Drawn last, over the finished pictures. startDragging sets this flag together with a cell it
    // has checked, so the overlay has a valid row and column to read.
    if (gesture.movingSelection)
        paintInspection (g);
}

void PixelsEditor::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

void PixelsEditor::paintEditorBackground (juce::Graphics& g)
{
    // The opaque background is the opacity picture's.
    g.fillAll (backgroundColour.withAlpha (0.0f));
}

void PixelsEditor::drawInfoBackground (juce::Graphics& g)
{
    paintOpacityBackground (g);
    const auto clip = g.getClipBounds();
    if (container->isVertical())
    {
        // Two lines close the strip at its lower edge: in a clip 40 pixels high, the dark one is
        // at 38 and the light one at 39.
        g.setColour (stripEdgeColor);
        g.drawHorizontalLine (clip.getHeight() - 2, 0.0f, (float) clip.getWidth());
        g.setColour (stripLightColor);
        g.drawHorizontalLine (clip.getHeight() - 1, 0.0f, (float) clip.getWidth());
    }
    else
    {
        g.setColour (stripEdgeColor);
        g.drawVerticalLine (clip.getWidth() - 1, 0.0f, (float) clip.getHeight());
    }
}

//==================================================================================================
// The data picture.

void PixelsEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    const ValueColourScale colours (colourParameters());
    // Cells lie between the value pixels of their rows.
    const int across = valueExtent();
    const double scale = across / PixelConversion::usableRange (viewRange);
    FrameBinEdges edges;
    edges.origin = viewMin;
    // Values grow upwards unless the view is vertical, so the scale is negated and counted from
    // the far edge. With 200 pixels for a view from 0 to 10, the scale is 20 and row 3 starts at
    // 200 - 60 = 140; in a vertical view it starts at 60.
    edges.scale = isVerticalOrientation() ? scale : -scale;
    edges.offset = isVerticalOrientation() ? 0.0 : across;
    FrameBinPainter painter (framePicture, getWidth(), getHeight(), isVerticalOrientation(), colours, edges);

    const int columns = record->getColumnCount (objectToPaint, client);
    const int rows = record->getRowCount (objectToPaint, client);
    // Stays null when the record has no cells, which the test below relies on.
    float* values = nullptr;
    record->getData (objectToPaint, client, &values);
    if (values != nullptr && columns > 0 && rows > 0)
        drawColumns (painter, objectToPaint, columns, rows, values);
    // Outside the test, so that getData is paired with its release even when nothing was drawn.
    record->releaseData (objectToPaint, client);

    painter.drawInto (g);
    drawDomainRulerGrid (g);
}

void PixelsEditor::drawColumns (FrameBinPainter& painter, void*, int columns, int rows, const float* values)
{
    const int extent = domainExtent();
    if (extent <= 0)
        return;
    const int first = PixelConversion::toPixel (domainAt (0.0));
    const int last = PixelConversion::toPixel (domainAt (extent));
    // Stops at the last column when the view reaches past the matrix: with 8 columns and last at
    // 8, end is 7.
    const int end = last < columns ? last : columns - 1;
    // Columns per pixel, as a column is one domain unit wide: a range of 3000 at zoom 1 over 500
    // pixels gives 6.
    const float perPixel = PixelConversion::toSingle (container->getRangeMax() / (container->getZoom() * extent));

    if (perPixel < 1.5f)
    {
        for (int i = juce::jmax (first, 0); i <= end; ++i)
        {
            // A column ends where the next one starts, both through domainPixel, so neighbours
            // meet without a gap.
            const int p0 = domainPixel (i), p1 = domainPixel (i + 1.0);
            if (painter.spanShows (p0, p1))
                pixels_draw_column (painter, p0, p1, i, columns, rows, values);
        }
        return;
    }

    // The matrix lies wholly to one side of the view, so there is nothing to sample.
    if (first >= columns || domainPixel (end) < 0)
        return;
    const auto walk = FramePixelWalk::span (0, domainPixel (end), extent, first, perPixel, columns);
    // Each sampled column fills one pixel with the values of its source column alone; columns
    // between samples are not averaged in.
    for (const auto& column : FramePixelWalk::sampledColumns (walk))
        pixels_draw_column (painter, column.pixel, column.pixel + 1, column.source, columns, rows, values);
}

void PixelsEditor::pixels_draw_column (FrameBinPainter& painter, int p0, int p1, int column, int columns, int rows,
                                       const float* values)
{
    // The column becomes a pointer offset below, so one out of range would read cells of another
    // row or beyond the matrix.
    if (column < 0 || column >= columns)
        return;
    // Only rows in view are drawn: with 10 rows and a view from 3 to 20, r0 is 3 and r1 is 10. A
    // lower bound outside the matrix falls back to row 0.
    const int r0 = viewMin > 0.0 && viewMin < rows ? PixelConversion::toPixel (viewMin) : 0;
    const int r1 = viewMax > 0.0 ? PixelConversion::toPixel (juce::jmin (viewMax, (double) rows)) : rows;
    if (r1 <= r0)
        return;

    // The matrix is stored row after row, so going up one column means stepping by the column
    // count: with 4 columns, row 2 of column 1 is at 1 + 2 * 4 = 9.
    const StridedSamples cells { values + column, rows, columns };
    // Pixels per row: 300 pixels for 100 rows give 3 and separate bands, while 600 rows give 0.5
    // and grouped lines. Exactly 1 also takes the grouped lines.
    const float ratio = (float) painter.extentAcross() / (float) (r1 - r0);
    if (ratio > 1.0f)
        painter.drawBands (p0, p1, cells, r0, r1);
    else if (painter.extentAcross() > 0)
        // More rows than pixels: each line shows the rows that start in it, as the sonogram's bins.
        painter.drawGroupLines (p0, p1, cells, painter.linesFor (r0, r1, rows));
}

//==================================================================================================
// The inspected cell.

juce::String PixelsEditor::fittedValueText (double value, int extent)
{
    // Rounded to single precision first, the precision of the cells, so the text carries no digits
    // from the wider type.
    const juce::String number = VopaUtilities::numberToString (PixelConversion::toSingle (value));
    const juce::String candidates[] = { VopaUtilities::formatDecimalString (number, 2, true),
                                        VopaUtilities::formatDecimalString (number, 1, true),
                                        VopaUtilities::formatDecimalString (number, 0, true) };
    for (const auto& text : candidates)
        if (valueFont.getStringWidth (text) <= extent)
            return text;
    // Returned without being measured, so in a very narrow cell it may be wider than the extent.
    return "...";
}

void PixelsEditor::paintInspection (juce::Graphics& g)
{
    double value = 0.0;
    {
        // Held for the read alone; the painting below works from the copied value.
        ScopedRecordLock locked (*this, object);
        value = record->getValue (object, client, inspectedRow, inspectedColumn);
    }

    const int a0 = valuePixel (inspectedRow), a1 = valuePixel (inspectedRow + 1.0);
    const int d0 = domainPixel (inspectedColumn), d1 = domainPixel (inspectedColumn + 1.0);
    // Pixels fall as values rise unless the view is vertical, so a1 can be less than a0; the
    // rectangles below need their ends in order.
    const int aLow = juce::jmin (a0, a1), aHigh = juce::jmax (a0, a1);
    const int dLow = juce::jmin (d0, d1), dHigh = juce::jmax (d0, d1);

    // Everything but the cell is dimmed.
    g.setColour (colorMode == 0 ? juce::Colours::white
                                : juce::Colour::contrasting (backgroundColour, foregroundColour).contrasting (1.0f));
    // Has to follow setColour, which would otherwise replace the opacity along with the colour.
    g.setOpacity (isVerticalOrientation() ? 0.5f : 0.6f);
    const auto area = [&] (int da, int db, int va, int vb)
    { ClippedPainting::fillRect (g, screenRect (da, va, db - da, vb - va)); };
    // The first two areas cover the rest of the cell's own column, the last two everything beside
    // it. They do not overlap, as a doubled area would be dimmed twice.
    area (dLow, dHigh, 0, aLow);
    area (dLow, dHigh, aHigh, valueExtent());
    area (0, dLow, 0, valueExtent());
    area (dHigh, domainExtent(), 0, valueExtent());

    const juce::String text = fittedValueText (value, dHigh - dLow);
    const int textWidth = valueFont.getStringWidth (text);
    // Contrasts with the cell's own colour, which stays undimmed beneath the text.
    const auto colour = pixels_valuecolor (PixelConversion::toSingle (value)).contrasting (1.0f);
    const float fontHeight = valueFont.getHeight();
    if (isVerticalOrientation())
    {
        // Centred across the cell: the turned text covers tx - fontHeight to tx.
        const float tx = (float) (a0 + a1) * 0.5f + fontHeight * 0.5f;
        // Centres the text along the domain: a cell from 100 to 160 with text 40 wide starts it at
        // 110.
        const float ty = (float) (d0 + (d1 - d0 - textWidth) / 2);
        drawTurnedText (g, text, valueFont, colour, (float) textWidth + 2.0f, fontHeight, tx, ty);
        return;
    }
    g.setColour (colour);
    g.setFont (valueFont);
    // Sets the baseline half a font height below the cell's middle: a cell from 100 to 120 with a
    // height of 12 gives 116.
    ClippedPainting::drawSingleLineText (g, text, d0 + (d1 - d0 - textWidth) / 2, (int) ((a0 + a1 + fontHeight) / 2.0f));
}
