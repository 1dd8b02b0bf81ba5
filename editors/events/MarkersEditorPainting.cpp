// MarkersEditor: the layers of paint, the background layer, the markers in their two shapes from
// either storage with their texts, and the value-ruler strip. The markers are painted into the
// base's background picture, which is rebuilt only when the view is dirty.
#include "editors/events/MarkersEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "framework/TextBytes.h"

#include <cmath>
#include <unordered_set>

namespace
{
const float dashes[] = { 2.0f, 2.0f };

// Paints the markers of one drawing call: keeps where the texts drawn so far end, so that a later
// marker's texts cover what they overlap of earlier ones.
class MarkerPainter
{
public:
    MarkerPainter (MarkersEditor& view, juce::Graphics& graphics, bool solidShape, bool fromRows)
        : e (view), g (graphics), solid (solidShape), rows (fromRows), vertical (view.isVerticalOrientation()),
          thickness (view.getDrawnLineThickness()), half ((thickness - 1) / 2), across (view.valueExtent()),
          extent (view.domainExtent()), inset (view.drawsFrame() ? MarkersEditor::frameWidth : 0),
          fontHeight ((int) view.markersFont.getHeight())
    {
        g.setFont (e.markersFont);
        e.picturedWithFrame = inset > 0;
    }

    void paint (const MarkersEditor::Values& v, bool selected)
    {
        if (! std::isfinite (v.time))
            return;
        // A span that is no number is drawn as none.
        const double d = std::isfinite (v.duration) ? v.duration : 0.0;
        const double o = std::isfinite (v.offset) ? v.offset : 0.0;
        if (solid)
            paintSolid (v, d, o, selected);
        else
            paintSlight (v, d, o, selected);
    }

private:
    // A rectangle from a start and a length along time, over the whole extent across it or inset by 4.
    juce::Rectangle<int> band (int start, int length, bool inset) const
    {
        return e.screenRect (start, inset ? 4 : 0, length, inset ? across - 8 : across);
    }

    // A line across time at a time position, centred on its pixel.
    juce::Line<float> lineAcross (float at, float from, float to) const
    {
        at += 0.5f;
        return vertical ? juce::Line<float> (from, at, to, at) : juce::Line<float> (at, from, at, to);
    }

    float exactPixel (double t) const { return (float) (vertical ? e.editorGetFY (t) : e.editorGetFX (t)); }

    // Where a marker at a time is drawn: one within the view's bounds that lies on its far edge or under
    // its frame, on the last (or first) pixel inside; others where they are.
    int drawnPixelOf (double t)
    {
        const int x = e.pixelOf (t);
        if (x < 0 || x > extent)
            return x;
        if (x < MarkersEditor::frameWidth || x >= extent - MarkersEditor::frameWidth)
            e.picturedEdgeMarker = true;
        return extent > 2 * inset ? juce::jlimit (inset, extent - 1 - inset, x) : x;
    }

    void paintSlight (const MarkersEditor::Values& v, double d, double o, bool selected)
    {
        const int x = drawnPixelOf (v.time);
        if (d > 0.0)
        {
            g.setColour (selected ? e.selectedBandColour : e.bandColour);
            ClippedPainting::fillRect (g, band (x, e.pixelOf (v.time + d) - x, false));
        }
        if (o != 0.0)
        {
            const int xo = e.pixelOf (v.time + o);
            g.setColour (selected ? e.selectedOffsetBandColour : e.offsetBandColour);
            ClippedPainting::fillRect (g, band (juce::jmin (x, xo), std::abs (x - xo), false));
            g.setColour (e.getForegroundColour());
            ClippedPainting::drawDashedLine (g, lineAcross ((float) xo, 0.0f, (float) across), dashes, 2, 1.0f);
        }

        g.setColour (e.getForegroundColour());
        if (rows && e.getContainer()->isZooming())
            ClippedPainting::drawLine (g, lineAcross (exactPixel (v.time), 0.0f, (float) across), (float) thickness);
        else if (thickness == 1)
            e.drawLineAlongValue (g, x, 0, across);
        else
            ClippedPainting::drawLine (g, lineAcross ((float) x, 0.0f, (float) across), (float) thickness);

        if (selected)
        {
            g.setColour (e.selectedBandColour);
            const auto mark = thickness == 1 ? band (x - 1, 3, false) : band (x - 2 - half, thickness + 3, false);
            ClippedPainting::fillRoundedRectangle (g, mark.toFloat(), 2.0f);
        }
        paintTexts (v, x, thickness != 1 ? half : 0, selected);
    }

    void paintSolid (const MarkersEditor::Values& v, double d, double o, bool selected)
    {
        const int a = drawnPixelOf (v.time);
        const int b = d > 0.0 ? e.pixelOf (v.time + d) : a;
        const int end = o != 0.0 ? e.pixelOf (v.time + o) : a;
        const int left = juce::jmin (a, end);
        const int width = juce::jmax (b, end) - left;
        const auto area = band (left, width == 0 ? 1 : width, true).toFloat();

        g.setColour (selected ? e.selectedBandColour : e.bandColour);
        ClippedPainting::fillRoundedRectangle (g, area, 2.0f);
        g.setColour (e.getForegroundColour());
        ClippedPainting::drawRoundedRectangle (g, area, 2.0f, 1.0f);
        if (end > a)
            ClippedPainting::drawDashedLine (g, lineAcross ((float) end, 4.0f, (float) (across - 4)), dashes, 2,
                                             1.0f);
        if (o != 0.0 && end < a)
            ClippedPainting::drawLine (g, lineAcross (exactPixel (v.time), 4.0f, (float) (across - 4)), 1.0f);

        selectedNarrowBand = selected && width <= 1;
        paintTexts (v, a, 0, selected);
    }

    // The label, the cue and the cue2, in rows below each other (columns from the right edge when
    // vertical), each boxed as the overlap and selection rules say. Texts that would begin past the
    // view's last pixel inside (its frame) end at the marker's line instead.
    void paintTexts (const MarkersEditor::Values& v, int x, int s, bool selected)
    {
        juce::StringArray texts;
        bool hasLabel = false;
        // An empty label takes no row in the one case that skips it like a missing one.
        const bool skipEmptyLabel = ! solid && ! rows && ! vertical && thickness == 1;
        if (v.label != nullptr && ! (skipEmptyLabel && *v.label == 0))
        {
            texts.add (TextBytes::text (v.label));
            hasLabel = true;
        }
        if (v.cue >= 0.0)
            texts.add (juce::String (v.cue));
        if (v.cue2 >= 0.0)
            texts.add (juce::String (v.cue2));

        juce::Array<int> widths;
        int widest = 0;
        for (const auto& text : texts)
        {
            widths.add (e.getMarkerTextWidth (text));
            widest = juce::jmax (widest, widths.getLast() + 2);
        }
        if (! texts.isEmpty() && x + 2 + s >= extent - inset)
            x -= widest + 2 * s + 3;

        const bool overlaps = x < textEnd;
        const int firstRow = solid && rows ? 5 : 1;
        for (int k = 0; k < texts.size(); ++k)
        {
            const auto& text = texts[k];
            const int tw = widths[k];
            const bool isLabel = hasLabel && k == 0;
            // Across time: a row below the previous one, or a column left of the previous one.
            const int lane = vertical ? e.getWidth() - (k + 1) * fontHeight - 1 : firstRow + k * fontHeight;

            // The solid shape boxes only a selected narrow band, except the cues of a horizontal list.
            const bool slightRule = ! solid || (! isLabel && ! rows && ! vertical);
            const bool boxed = slightRule ? (overlaps || selected) : selectedNarrowBand;
            if (boxed)
            {
                g.setColour (overlaps ? (selected ? e.getContrastColour() : e.getBackgroundColour()).withAlpha (1.0f)
                                      : e.selectedBandColour);
                g.fillRect (e.screenRect (x + 1 + s, lane, tw + 4, fontHeight));
                const int restFrom = x + 5 + s + tw;
                if (isLabel && overlaps && textEnd > restFrom)
                {
                    g.setColour (e.getBackgroundColour().withAlpha (1.0f));
                    g.fillRect (e.screenRect (restFrom, lane, textEnd - restFrom, fontHeight));
                }
            }

            g.setColour (e.getForegroundColour());
            if (vertical)
                e.drawTurnedText (g, text, e.markersFont, e.getForegroundColour(), (float) (tw + 2), (float) fontHeight,
                                  (float) (lane + fontHeight), (float) (x + 2 + s));
            else
                ClippedPainting::drawText (g, text, { x + 2 + s, lane, tw + 2, fontHeight }, juce::Justification::centredLeft);
        }
        textEnd = juce::jmax (textEnd, x + s + widest);
    }

    MarkersEditor& e;
    juce::Graphics& g;
    const bool solid, rows, vertical;
    const int thickness, half, across, extent, inset, fontHeight;
    int textEnd = 0;
    bool selectedNarrowBand = false;
};
} // namespace

//==================================================================================================
// Layers.

void MarkersEditor::paint (juce::Graphics& g)
{
    // While a range or a move is dragged the picture keeps its markers, except from a press on a row
    // up to the first drag step.
    if (picturedEdgeMarker && picturedWithFrame != drawsFrame())
        markBackgroundDirty();
    drawPictures (g, pictures.backgroundDirty && (backgroundRedrawPending || (! gesture.selecting && ! gesture.movingSelection)));

    if (drawsFrame())
    {
        g.setColour (backgroundColour.contrasting (0.2f));
        g.drawRect (getLocalBounds(), frameWidth);
    }

    drawFeedback (g);
    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

bool MarkersEditor::drawsFrame()
{
    return foremost && container->isLayoutSuperposed();
}

void MarkersEditor::paintEditorBackground (juce::Graphics& g)
{
    picturedEdgeMarker = false;
    // Stacked views let the views below show through.
    if (! isLayoutSuperposedLike())
        g.fillAll (backgroundColour);
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
}

void MarkersEditor::drawInfoBackground (juce::Graphics& g)
{
    paintOpacityBackground (g);
    const auto strip = g.getClipBounds();
    g.setColour (rulerShadowColour);
    if (isVerticalOrientation())
        g.drawHorizontalLine (strip.getBottom() - 1, (float) strip.getX(), (float) strip.getRight());
    else
        g.drawVerticalLine (strip.getRight() - 1, (float) strip.getY(), (float) strip.getBottom());
}

//==================================================================================================
// The markers.

void MarkersEditor::paintEditorForeground (juce::Graphics& g, void* from)
{
    if (isRows())
        drawMarkersAsVector (g, from);
    else
        drawMarkersAsList (g, from);
}

void MarkersEditor::drawMarkersAsList (juce::Graphics& g, void* from)
{
    drawMarkers (g, from, markerShape == 1, false);
}

void MarkersEditor::drawMarkersAsVector (juce::Graphics& g, void* from)
{
    drawMarkers (g, from, markerShape == 1, true);
}

void MarkersEditor::drawSlightMarkersAsList (juce::Graphics& g, void* from) { drawMarkers (g, from, false, false); }
void MarkersEditor::drawSolidMarkersAsList (juce::Graphics& g, void* from) { drawMarkers (g, from, true, false); }
void MarkersEditor::drawSlightMarkersAsVector (juce::Graphics& g, void* from) { drawMarkers (g, from, false, true); }
void MarkersEditor::drawSolidMarkersAsVector (juce::Graphics& g, void* from) { drawMarkers (g, from, true, true); }

void MarkersEditor::drawMarkers (juce::Graphics& g, void* from, bool solid, bool rows)
{
    MarkerPainter painter (*this, g, solid, rows);
    // Markers of other buffers never show as selected.
    const bool own = from == object;
    const int count = markersInterface->getSize (from, client);

    if (rows)
    {
        const std::unordered_set<int> selected (own ? selectedIndexes.begin() : nullptr,
                                                own ? selectedIndexes.end() : nullptr);
        double ignored = 0.0;
        const int first = getFirstVisibleIndex (from, &ignored);
        const int last = getLastVisibleIndex (from, &ignored);
        for (int i = first; i <= last && i < count; ++i)
        {
            Values v;
            readRow (from, i, v);
            painter.paint (v, selected.count (i) > 0);
        }
        return;
    }

    const std::unordered_set<void*> selected (own ? selectedEvents.begin() : nullptr,
                                              own ? selectedEvents.end() : nullptr);
    Values v;
    void* event = getFirstVisibleEvent (from, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label);
    void* stop = getNextAfterLastVisibleEvent (from);
    for (int steps = 0; event != nullptr && event != stop && steps < count; ++steps)
    {
        painter.paint (v, selected.count (event) > 0);
        v = Values();
        event = nextEvent (from, event, v);
    }
}

int MarkersEditor::getMarkerTextWidth (const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return markersFont.getStringWidth (text);
}

double MarkersEditor::editorGetFX (double t)
{
    if (isVerticalOrientation())
        return getWidth() / PixelConversion::usableRange (viewRange) * (t - viewMin);
    return getWidth() / PixelConversion::usableRange (container->getRange()) * (t + container->getTransposition())
           * container->getZoom();
}

double MarkersEditor::editorGetFY (double t)
{
    if (isVerticalOrientation())
        return getHeight() / PixelConversion::usableRange (container->getRange())
               * (t + container->getTransposition()) * container->getZoom();
    return getHeight() / PixelConversion::usableRange (viewRange) * (t - viewMin);
}
