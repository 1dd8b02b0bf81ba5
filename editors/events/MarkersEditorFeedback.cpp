// MarkersEditor: the light feedback that paint draws over the picture of the markers while the user
// works (the selection band or the paste cursor, the coordinate texts, the outlines of the selected
// markers where the drag would put them), and the highlight drawn into the container's image.
#include "editors/events/MarkersEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "framework/PointMarkers.h"

#include <cmath>
#include <cstdio>

namespace
{
// Writes a time with up to seven significant digits: 1234.56789 gives 1234.568, and 12345678
// switches to 1.234568e+07. The longest text this format can give fits in the 32 characters.
juce::String coordinateText (double t)
{
    char text[32];
    std::snprintf (text, sizeof text, "%.7g", t);
    return text;
}
} // namespace

// Gives visit the values of the markers to draw, however they are stored. In row mode it walks the
// given rows; otherwise that list is not read and the selected events are walked instead. The
// time, duration and offset handed on are finite, so the drawing code does not test for that
// again.
void MarkersEditor::forEachMarkerOf (const juce::Array<int>& rows, const std::function<void (const Values&)>& visit)
{
    auto visitFinite = [&visit] (Values v)
    {
        if (! std::isfinite (v.time))
            return;
        // Zero is what the callers read as no duration or no offset, so the marker itself is still
        // drawn.
        if (! std::isfinite (v.duration))
            v.duration = 0.0;
        if (! std::isfinite (v.offset))
            v.offset = 0.0;
        visit (v);
    };

    if (isRows())
    {
        for (auto row : rows)
        {
            Values v;
            if (readRow (object, row, v))
                visitFinite (v);
        }
        return;
    }
    dropStaleSelection();
    for (auto* event : selectedEvents)
    {
        Values v;
        readTimes (object, event, v);
        visitFinite (v);
    }
}

//==================================================================================================
// Over the picture.

void MarkersEditor::drawFeedback (juce::Graphics& g)
{
    const int across = valueExtent();
    // The band goes before the paste cursor, which shows only when no range is being dragged and
    // the bounds are equal. Bounds that are not numbers compare unequal, so they land here too and
    // draw nothing.
    if (gesture.selecting || ! (selectionBoundsStart == selectionBoundsEnd))
    {
        if (std::isfinite (selectionBoundsStart) && std::isfinite (selectionBoundsEnd))
        {
            const int from = pixelOf (selectionBoundsStart), to = pixelOf (selectionBoundsEnd);
            g.setColour (selectionRangeColour.withAlpha (0.3f));
            // A range that rounds to no width is left out: pixels 40 and 100 give a band 60 wide,
            // 40 and 40 give none.
            if (to > from)
                ClippedPainting::fillRect (g, screenRect (from, 0, to - from, across));
        }
    }
    else if (pasteCursorTime > hiddenPasteCursor && std::isfinite (pasteCursorTime))
    {
        g.setColour (selectionRangeColour.brighter (0.4f).withAlpha (0.3f));
        drawLineAlongValue (g, pixelOf (pasteCursorTime), 0, across);
    }

    // The coordinate texts are written in horizontal views only.
    auto drawText = [this, &g] (const juce::String& text)
    {
        g.setColour (contrastColour);
        if (! isVerticalOrientation())
            PointMarkers::drawReadout (g, *this, text, juce::Font (10.0f), juce::Justification::centredLeft);
    };

    if (gesture.movingSelection)
    {
        drawText (getDraggingCoordinatesString());
        // Set after drawText, which leaves the plain contrast colour in g; the outlines need the
        // fainter one.
        g.setColour (contrastColour.withAlpha (0.3f));
        ScopedRecordLock lock (*this, object);
        // Duration is tested before offset, as in endMovingSelection, so the outline shows the
        // same edit that the end of the drag writes.
        if (changingDuration)
            markersDrawSelectedDurationChange (g);
        else if (changingOffset)
            markersDrawSelectedOffsetChange (g);
        else
            markersDrawSelection (g);
    }
    else if (changingPosition)
    {
        drawText (getMovingCoordinatesString());
    }
}

void MarkersEditor::markersDrawSelection (juce::Graphics& g)
{
    if (markerShape == 1)
        markersDrawSolidSelection (g);
    else
        markersDrawSlightSelection (g);
}

// Each outline is a rounded rectangle along time between two pixels, over the view's whole extent
// across time, or inset by 4 on both sides for the solid shape.
void MarkersEditor::fillAlongTime (juce::Graphics& g, int start, int length, bool inset)
{
    const int across = valueExtent();
    const auto outline = screenRect (start, inset ? 4 : 0, length, inset ? across - 8 : across);
    ClippedPainting::fillRoundedRectangle (g, outline.toFloat(), 2.0f);
}

int MarkersEditor::dragDelta()
{
    return isVerticalOrientation() ? dragDeltaY : dragDeltaX;
}

void MarkersEditor::markersDrawSlightSelection (juce::Graphics& g)
{
    const int delta = dragDelta();
    forEachMarkerOf (selectedIndexes, [&] (const Values& v)
    {
        // With the marker at pixel 100, its duration ending at 150 and a drag of 20, p is 120: the
        // bar covers 119 to 121 and the band starts at 119 with length 50. The drag shifts both
        // ends, so it cancels out of the length.
        const int a = pixelOf (v.time);
        const int p = a + delta;
        fillAlongTime (g, p - 1, 3, false);
        if (v.duration > 0.0)
            fillAlongTime (g, p - 1, pixelOf (v.time + v.duration) - a, false);
        if (v.offset != 0.0)
        {
            // An offset may point to earlier times, so the band starts at whichever end comes
            // first: p at 120 and q at 100 start it at 99 with length 20.
            const int q = pixelOf (v.time + v.offset) + delta;
            if (q > p)
                fillAlongTime (g, p - 1, q - p, false);
            else
                fillAlongTime (g, q - 1, p - q, false);
        }
    });
}

void MarkersEditor::markersDrawSolidSelection (juce::Graphics& g)
{
    g.setColour (selectedBandColour);
    const int delta = dragDelta();
    // The solid outline appears only once the pointer has moved along time; the slight one is
    // drawn even at zero.
    if (delta == 0)
        return;
    forEachMarkerOf (selectedIndexes, [&] (const Values& v)
    {
        const int s = pixelOf (v.time) + delta;
        const int durationEnd = v.duration > 0.0 ? pixelOf (v.time + v.duration) + delta : s;
        const int offsetEnd = v.offset != 0.0 ? pixelOf (v.time + v.offset) + delta : s;
        // One shape spans the marker, its duration and its offset. With s at 120, the duration
        // ending at 170 and the offset at 100, it runs from 100 with length 70. Only a positive
        // duration counts, so its end need not enter the minimum.
        const int from = juce::jmin (s, offsetEnd);
        const int length = juce::jmax (durationEnd, offsetEnd) - from;
        fillAlongTime (g, from, length == 0 ? 1 : length, true);
    });
}

void MarkersEditor::markersDrawSelectedDurationChange (juce::Graphics& g)
{
    const int delta = dragDelta();
    forEachMarkerOf (selectedIndexes, [&] (const Values& v)
    {
        const int a = pixelOf (v.time);
        // The start stays and the end takes the drag. From 100 to 150, a drag of -60 gives -10 and
        // nothing is drawn, in line with stretchSelection, which stops a duration at zero.
        const int length = pixelOf (v.time + v.duration) - a + delta;
        if (length > 0)
            fillAlongTime (g, a - 1, length, markerShape == 1);
    });
}

void MarkersEditor::markersDrawSelectedOffsetChange (juce::Graphics& g)
{
    const int delta = dragDelta();
    forEachMarkerOf (selectedIndexes, [&] (const Values& v)
    {
        const int a = pixelOf (v.time);
        // Only the far end follows the pointer, and it may cross the marker: with a at 100, the
        // offset at 130 and a drag of -50, q is 80 and the band lies before the marker.
        const int q = pixelOf (v.time + v.offset) + delta;
        if (q > a)
            fillAlongTime (g, a - 1, q - a, markerShape == 1);
        else
            fillAlongTime (g, q - 1, a - q, markerShape == 1);
    });
}

juce::String MarkersEditor::getDraggingCoordinatesString()
{
    Values v;
    if (isRows())
    {
        if (! readRow (object, dragReferenceIndex, v))
            return {};
    }
    else
    {
        dropStaleSelection();
        if (dragReferenceEvent == nullptr)
            return {};
        readTimes (object, dragReferenceEvent, v);
    }
    if (! std::isfinite (v.time))
        return {};
    // Where the reference marker lands, snapped to whole pixels.
    return coordinateText (timeAt (pixelOf (v.time) + dragDelta()));
}

juce::String MarkersEditor::getMovingCoordinatesString()
{
    // The x position is enough because the readout is drawn in horizontal views only, where x runs
    // along time.
    return coordinateText (editorGetInvX (positionX));
}

//==================================================================================================
// Highlight.

void MarkersEditor::drawHighlight (juce::Graphics& g)
{
    drawHighlight (g, 1.0f);
}

void MarkersEditor::drawHighlight (juce::Graphics& g, float scale)
{
    if (markerShape == 1)
        markersDrawSolidHighlight (g, scale);
    else
        markersDrawSlightHighlight (g, scale);
}

void MarkersEditor::markersDrawSlightHighlight (juce::Graphics& g, float scale)
{
    drawHighlightMarks (g, scale, false);
}

void MarkersEditor::markersDrawSolidHighlight (juce::Graphics& g, float scale)
{
    drawHighlightMarks (g, scale, true);
}

void MarkersEditor::drawHighlightMarks (juce::Graphics& g, float scale, bool solid)
{
    // The background overlaid with the (transparent) highlight overlay: the background itself.
    g.setColour (backgroundColour.withAlpha (0.8f));
    // The clip's corner stands for the view's origin, so g must arrive clipped to the area the
    // view takes up in the image.
    const auto clip = g.getClipBounds();
    const bool vertical = isVerticalOrientation();
    const double alongOrigin = vertical ? clip.getY() : clip.getX();
    const double acrossOrigin = vertical ? clip.getX() : clip.getY();
    const double across = valueExtent();
    // The scale applies to the position inside the view and not to the origin: origin 200,
    // position 50 and scale 2 give 300.
    auto scaled = [&] (double origin, double position) { return PixelConversion::toPixel (origin + position * scale); };
    auto fill = [&] (double alongStart, double acrossStart, double alongLength, double acrossLength)
    {
        const auto area = vertical ? juce::Rectangle<double> (acrossStart, alongStart, acrossLength, alongLength)
                                   : juce::Rectangle<double> (alongStart, acrossStart, alongLength, acrossLength);
        ClippedPainting::fillRoundedRectangle (g, area.toFloat(), 2.0f);
    };

    ScopedRecordLock lock (*this, object);
    forEachMarkerOf (highlightedIndexes, [&] (const Values& v)
    {
        const int a = pixelOf (v.time);
        const int durationEnd = v.duration > 0.0 ? pixelOf (v.time + v.duration) : a;
        const int offsetEnd = v.offset != 0.0 ? pixelOf (v.time + v.offset) : a;
        if (solid)
        {
            const int from = juce::jmin (a, offsetEnd);
            const int length = juce::jmax (durationEnd, offsetEnd) - from;
            fill (scaled (alongOrigin, from), scaled (acrossOrigin, 4), (length == 0 ? 1 : length) * scale,
                  (across - 8) * scale);
            return;
        }
        const int p = scaled (alongOrigin, a);
        fill (p - 1, acrossOrigin, 3.0 * scale, across * scale);
        // The width is the difference of two rounded ends rather than a scaled length, so the band
        // ends in step with where that time lands at this scale.
        if (v.duration > 0.0)
            fill (p - 1, acrossOrigin, scaled (alongOrigin, durationEnd) - p, across * scale);
        if (v.offset != 0.0)
        {
            const int q = scaled (alongOrigin, offsetEnd);
            if (q <= p)
                fill (q - 1, acrossOrigin, p - q, across * scale);
            else
                fill (p - 1, acrossOrigin, q - p, across * scale);
        }
    });
}
