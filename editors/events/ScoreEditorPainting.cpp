// The score view's drawing: the staves or the piano-roll lines behind the notes, the range-ruler strip
// (the staves with their clefs, or a keyboard), the notes as 3-pixel bars with their sharps and flats,
// and the feedback of the rubber band and of a move or duration drag.
//
// Pitch positions are drawn as rows, the y of the horizontal orientation; the vertical orientation
// mirrors them from the right edge. A span of rows [a, b) becomes the columns [W - b + 1, W - a + 1),
// so a bar, a key, a glyph or a note covers the mirror of the pixels it covers horizontally. The staff
// bars alone mirror their two ends as points, the lines they join being at x = W - row.
#include "editors/events/ScoreEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"
#include "resources/VopaEditorData.h"

#include <cmath>

namespace
{
juce::Image glyph (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

bool isBlackKey (int pitch)
{
    switch (((pitch % 12) + 12) % 12)
    {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

int row (double position)
{
    return PixelConversion::toPixel (position);
}
} // namespace

//==================================================================================================
// Orientation: rows along the pitch axis, pixels along the time axis.

namespace
{
// The rectangle from `along` for `length` pixels on the time axis and over the rows [from, to).
juce::Rectangle<int> pitchSpan (bool vertical, int width, int along, int length, int from, int to)
{
    if (vertical)
        return { width - to + 1, along, to - from, length };
    return { along, from, length, to - from };
}
} // namespace

void ScoreEditor::drawLineAcrossTime (juce::Graphics& g, int rowAt, int start, int end)
{
    if (isVerticalOrientation())
        ClippedPainting::drawVerticalLine (g, getWidth() - rowAt, (float) start, (float) end);
    else
        ClippedPainting::drawHorizontalLine (g, rowAt, (float) start, (float) end);
}

void ScoreEditor::drawBarAlongPitch (juce::Graphics& g, int at, int row1, int row2)
{
    if (isVerticalOrientation())
    {
        const int x1 = getWidth() - row1, x2 = getWidth() - row2;
        ClippedPainting::drawHorizontalLine (g, at, (float) juce::jmin (x1, x2), (float) juce::jmax (x1, x2));
    }
    else
    {
        ClippedPainting::drawVerticalLine (g, at, (float) juce::jmin (row1, row2), (float) juce::jmax (row1, row2));
    }
}

//==================================================================================================
// The component.

void ScoreEditor::paint (juce::Graphics& g)
{
    // During a rubber band or a drag the picture stays as it was; the feedback is drawn over it.
    paintPictures (g);

    if (gesture.selecting)
    {
        g.setColour (contrastColour);
        g.setOpacity (0.3f);
        ClippedPainting::fillRect (g, selectionRect);
    }
    else if (gesture.movingSelection)
    {
        g.setColour (backgroundColour.contrasting (0.15f));
        g.setOpacity (0.3f);
        ScopedRecordLock lock (*this, object);
        pruneSelection();
        if (changingDuration)
            scoreDrawSelectedDurationChange (g);
        else
            scoreDrawSelection (g);
    }

    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void ScoreEditor::paintEditorBackground (juce::Graphics& g)
{
    if (shape == ScorePitchScale::staves)
    {
        createAndDrawStavesBackgroundImages();
        g.drawImageAt (stavesImage, 0, 0);
    }
    else
    {
        createAndDrawPianorollBackgroundImages();
        g.drawImageAt (pianorollImage, 0, 0);
    }
}

void ScoreEditor::paintEditorForeground (juce::Graphics& g, void* objectToPaint)
{
    if (isIndexed())
        drawScoreAsVector (g, objectToPaint);
    else
        drawScoreAsList (g, objectToPaint);
}

void ScoreEditor::drawInfoBackground (juce::Graphics& g)
{
    if (shape == ScorePitchScale::staves)
        drawStavesInfoBackground (g);
    else
        drawPianorollInfoBackground (g);
}

//==================================================================================================
// Backgrounds.

void ScoreEditor::createAndDrawStavesBackgroundImages()
{
    createAndDrawShapeImage (stavesImage, &ScoreEditor::drawStavesBackground);
}

void ScoreEditor::createAndDrawPianorollBackgroundImages()
{
    createAndDrawShapeImage (pianorollImage, &ScoreEditor::drawPianorollBackground);
}

void ScoreEditor::createAndDrawShapeImage (juce::Image& image, void (ScoreEditor::*drawBackground) (juce::Graphics&))
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    // Kept between calls only to save allocating it; it is drawn anew each time.
    if (! image.isValid() || image.getWidth() != w || image.getHeight() != h)
        image = juce::Image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    {
        juce::Graphics g (image);
        (this->*drawBackground) (g);
    }
    createAndDrawRangeRulerBackground();
}

juce::Colour ScoreEditor::stripBackground()
{
    return backgroundColour.getFloatAlpha() > opacity ? backgroundColour.withAlpha (opacity) : backgroundColour;
}

//==================================================================================================
// Staves.

void ScoreEditor::drawStavesBackground (juce::Graphics& g)
{
    drawDomainRulerGrid (g);
    drawStaffItems (g, 0, domainExtent(), false);
}

void ScoreEditor::drawStavesInfoBackground (juce::Graphics& g)
{
    g.fillAll (stripBackground());
    drawStaffItems (g, 7, container->getRangeRulerSize(), true);
}

// The eleven items in their order, each drawn, while the bounds follow the notes, only when its band
// meets the bounds. Grey staves come first, so that the black staves drawn later cover the lines they
// share.
void ScoreEditor::drawStaffItems (juce::Graphics& g, int start, int end, bool inStrip)
{
    const double shift = ScorePitchScale::stavesShift (viewMax);
    const int low = PixelConversion::toPixel (viewMin), high = PixelConversion::toPixel (viewMax);
    auto shown = [this] (bool bandMeetsBounds) { return ! boundsToContent || bandMeetsBounds; };

    if (shown (high >= 10 && low <= 18))
        drawGrayStaff (g, 5, start, end, shift, inStrip);
    if (shown (low < 10))
        drawBlackStaff (g, 0, start, end, shift, true, inStrip);
    if (shown (high >= 34 && low <= 42))
        drawGrayStaff (g, 12, start, end, shift, inStrip);
    if (shown (high >= 19 && low <= 33))
        drawBlackStaff (g, 7, start, end, shift, true, inStrip);
    if (shown (high >= 58 && low <= 62))
        drawMiddleCLine (g, start, domainExtent(), shift, inStrip);
    if (shown (high >= 43 && low <= 57))
        drawBlackStaff (g, 14, start, end, shift, true, inStrip);
    if (shown (high >= 79 && low <= 86))
        drawGrayStaff (g, 25, start, end, shift, inStrip);
    if (shown (high >= 63 && low <= 78))
        drawBlackStaff (g, 20, start, end, shift, false, inStrip);
    if (shown (high >= 103 && low <= 110))
        drawGrayStaff (g, 32, start, end, shift, inStrip);
    if (shown (high >= 87 && low <= 102))
        drawBlackStaff (g, 27, start, end, shift, false, inStrip);
    if (shown (high > 110))
        drawBlackStaff (g, 34, start, end, shift, false, inStrip);
}

void ScoreEditor::drawGrayStaff (juce::Graphics& g, int k, int start, int end, double shift, bool withBars)
{
    const double bottom = 328.0 - 8.0 * k - shift;
    g.setColour (staveLightColour);
    for (int line = 0; line < 4; ++line)
        drawLineAcrossTime (g, row (bottom - 8.0 * line), start, end);

    if (withBars)
    {
        g.setColour (staveColour);
        drawBarAlongPitch (g, start, row (bottom), row (bottom - 24.0));
        g.setColour (staveLightColour);
        drawBarAlongPitch (g, start + 27, row (bottom), row (bottom - 24.0));
    }
}

void ScoreEditor::drawBlackStaff (juce::Graphics& g, int k, int start, int end, double shift, bool bassClef,
                                  bool withClefAndBars)
{
    const double bottom = 320.0 - 8.0 * k - shift;
    g.setColour (staveColour);
    for (int line = 0; line < 5; ++line)
        drawLineAcrossTime (g, row (bottom - 8.0 * line), start, end);

    if (! withClefAndBars)
        return;

    drawBarAlongPitch (g, start, row (bottom), row (bottom - 32.0));
    g.setColour (staveLightColour);
    drawBarAlongPitch (g, start + 27, row (bottom), row (bottom - 32.0));

    // The images keep their own colours; the context's opacity must not thin them.
    g.setOpacity (1.0f);
    const int lowestLine = row (bottom);
    if (isVerticalOrientation())
    {
        const int x0 = getWidth() - lowestLine;
        if (bassClef)
            g.drawImageAt (glyph (VopaEditorData::bass_h_png, VopaEditorData::bass_h_pngSize), x0 + 6, start + 5);
        else
            g.drawImageAt (glyph (VopaEditorData::violin_h_png, VopaEditorData::violin_h_pngSize), x0 - 12, start + 3);
    }
    else
    {
        if (bassClef)
            g.drawImageAt (glyph (VopaEditorData::bass_v_png, VopaEditorData::bass_v_pngSize), start + 5, lowestLine - 32);
        else
            g.drawImageAt (glyph (VopaEditorData::violin_v_png, VopaEditorData::violin_v_pngSize), start + 4,
                           lowestLine - 43);
    }
}

void ScoreEditor::drawMiddleCLine (juce::Graphics& g, int start, int end, double shift, bool withBars)
{
    g.setColour (staveLightColour);
    drawLineAcrossTime (g, row (168.0 - shift), start, end);
    if (! withBars)
        return;
    g.setColour (staveColour);
    drawBarAlongPitch (g, start, row (160.0 - shift), row (176.0 - shift));
    g.setColour (staveLightColour);
    drawBarAlongPitch (g, start + 27, row (160.0 - shift), row (176.0 - shift));
}

//==================================================================================================
// Piano roll.

namespace
{
// The pitches within [low, high] whose rows lie near a view `extent` pixels high: drawing loops over
// pitches stay bounded whatever bounds the view was given.
void visiblePianorollPitches (double viewMax, int extent, int& low, int& high)
{
    const double lowest = std::floor (viewMax - (extent + 3 - 18) / 3.0) - 1.0;
    const double highest = std::ceil (viewMax + 8.0);
    low = juce::jmax (low, PixelConversion::toPixel (lowest));
    high = juce::jmin (high, PixelConversion::toPixel (highest));
}
} // namespace

void ScoreEditor::drawPianorollBackground (juce::Graphics& g)
{
    const int low = PixelConversion::toPixel (viewMin), high = PixelConversion::toPixel (viewMax);
    int first = low, last = high;
    visiblePianorollPitches (viewMax, valueExtent(), first, last);
    auto rowOf = [this] (double p) { return ScorePitchScale::pitchRow (shape, p, viewMax); };
    const int across = domainExtent();

    drawDomainRulerGrid (g);

    // D sharp, F sharp, A and C of every octave from the one of the lowest pitch.
    g.setColour (staveLightColour);
    int p = 12 * (low / 12) + 3;
    if (p < first)
        p += 3 * ((first - p + 2) / 3);
    for (; p <= last; p += 3)
        drawLineAcrossTime (g, rowOf (p), 0, across);

    g.setColour (staveColour);
    drawLineAcrossTime (g, rowOf (low) + 1, 0, across);
    for (int i = juce::jmax (low / 12, first / 12 - 1); i < high / 12 && 12 * i <= last; ++i)
        drawLineAcrossTime (g, rowOf (12.0 * (i + 1)), 0, across);
    drawLineAcrossTime (g, rowOf (high) - 3, 0, across);
}

void ScoreEditor::drawPianorollInfoBackground (juce::Graphics& g)
{
    g.fillAll (stripBackground());
    const int low = PixelConversion::toPixel (viewMin), high = PixelConversion::toPixel (viewMax);
    int first = low, last = high;
    visiblePianorollPitches (viewMax, valueExtent(), first, last);
    auto rowOf = [this] (double p) { return ScorePitchScale::pitchRow (shape, p, viewMax); };
    const bool vertical = isVerticalOrientation();
    const int w = getWidth();

    for (int c = last; c >= first; --c)
    {
        const bool black = isBlackKey (c);
        g.setColour (black ? staveColour : backgroundColour);
        g.fillRect (pitchSpan (vertical, w, 11, black ? 16 : 24, rowOf (c) - 2, rowOf (c) + 1));
    }

    g.setColour (staveColour);
    drawLineAcrossTime (g, rowOf (high) - 3, 11, 35);
    drawLineAcrossTime (g, rowOf (low) + 1, 11, 35);
    for (int along : { 34, 10 })
        g.fillRect (pitchSpan (vertical, w, along, 1, rowOf (high) - 3, rowOf (low) + 2));
}

//==================================================================================================
// Notes.

int ScoreEditor::getFirstVisibleIndex (void* objectToPaint)
{
    const double start = (float) timeAt (0);
    const int size = getScoreSize (objectToPaint);
    for (int i = 0; i < size - 1; ++i)
        if (readNote (objectToPaint, i).onset >= start)
            return i > 0 ? i - 1 : 0;
    return 0;
}

int ScoreEditor::getLastVisibleIndex (void* objectToPaint)
{
    const double end = (float) timeAt (domainExtent());
    const int size = getScoreSize (objectToPaint);
    for (int i = 0; i < size - 1; ++i)
        if (readNote (objectToPaint, i).onset > end)
            return i + 1;
    return size - 1;
}

void* ScoreEditor::getFirstVisibleEvent (void* objectToPaint, double* onset, double* pitch, double* duration)
{
    const double start = (float) timeAt (0);
    NoteValues current;
    void* event = scoreInterface->getFirstEvent (objectToPaint, client, &current.onset, &current.pitch, &current.duration);
    while (event != nullptr)
    {
        NoteValues next;
        void* successor = scoreInterface->getNextEvent (objectToPaint, client, event, &next.onset, &next.pitch,
                                                        &next.duration);
        if (successor == nullptr || next.onset + next.duration >= start)
            break;
        event = successor;
        current = next;
    }
    *onset = current.onset;
    *pitch = current.pitch;
    *duration = current.duration;
    return event;
}

void* ScoreEditor::getNextAfterLastVisibleEvent (void* objectToPaint)
{
    const double end = (float) timeAt (domainExtent());
    NoteValues n;
    void* event = scoreInterface->getFirstEvent (objectToPaint, client, &n.onset, &n.pitch, &n.duration);
    while (event != nullptr)
    {
        event = scoreInterface->getNextEvent (objectToPaint, client, event, &n.onset, &n.pitch, &n.duration);
        if (event != nullptr && n.onset >= end)
            return event;
    }
    return nullptr;
}

void ScoreEditor::forEachVisibleIndex (void* objectToVisit, const NoteVisitor& visit)
{
    const int last = getLastVisibleIndex (objectToVisit);
    for (int i = getFirstVisibleIndex (objectToVisit); i <= last && i < getScoreSize (objectToVisit); ++i)
        visit (readNote (objectToVisit, i), NoteRef { i, nullptr });
}

void ScoreEditor::forEachVisibleEvent (void* objectToVisit, const NoteVisitor& visit)
{
    NoteValues n;
    void* end = getNextAfterLastVisibleEvent (objectToVisit);
    for (void* e = getFirstVisibleEvent (objectToVisit, &n.onset, &n.pitch, &n.duration); e != nullptr && e != end;
         e = scoreInterface->getNextEvent (objectToVisit, client, e, &n.onset, &n.pitch, &n.duration))
        visit (n, NoteRef { -1, e });
}

void ScoreEditor::drawScoreAsVector (juce::Graphics& g, void* objectToPaint)
{
    forEachVisibleIndex (objectToPaint, [&] (const NoteValues& n, NoteRef ref) { drawNote (g, n, isSelected (ref)); });
}

void ScoreEditor::drawScoreAsList (juce::Graphics& g, void* objectToPaint)
{
    forEachVisibleEvent (objectToPaint, [&] (const NoteValues& n, NoteRef ref) { drawNote (g, n, isSelected (ref)); });
}

void ScoreEditor::drawNote (juce::Graphics& g, const NoteValues& n, bool selected)
{
    const bool vertical = isVerticalOrientation();
    const int w = getWidth();
    const int t1 = timePixel (n.onset), t2 = timePixel (n.onset + n.duration);
    const int at = ScorePitchScale::pitchRow (shape, n.pitch, viewMax);

    g.setColour (selected ? contrastColour : foregroundColour);
    ClippedPainting::fillRect (g, pitchSpan (vertical, w, t1, t2 - t1, at - 1, at + 2));

    if (shape != ScorePitchScale::staves)
        return;
    const auto accidental = ScorePitchScale::accidental (n.pitch);
    if (accidental == ScorePitchScale::none)
        return;

    // Upright images above rows from `top`; lying ones mirrored, both ending just before the onset.
    const bool flat = accidental == ScorePitchScale::flat;
    const int top = at - (flat ? 9 : 6);
    const auto image = vertical ? (flat ? glyph (VopaEditorData::bemol_h_png, VopaEditorData::bemol_h_pngSize)
                                        : glyph (VopaEditorData::diesis_h_png, VopaEditorData::diesis_h_pngSize))
                                : (flat ? glyph (VopaEditorData::bemol_v_png, VopaEditorData::bemol_v_pngSize)
                                        : glyph (VopaEditorData::diesis_v_png, VopaEditorData::diesis_v_pngSize));
    const int rows = vertical ? image.getWidth() : image.getHeight();
    const auto place = pitchSpan (vertical, w, t1 - 8, 8, top, top + rows);
    g.setOpacity (1.0f);
    g.drawImageAt (image, place.getX(), place.getY());
}

//==================================================================================================
// Drag feedback: outlines of the selected notes, in selection order.

void ScoreEditor::scoreDrawSelection (juce::Graphics& g)
{
    const bool vertical = isVerticalOrientation();
    forEachSelected (false, [&] (NoteRef ref)
    {
        const auto n = read (ref);
        const int t1 = timePixel (n.onset), t2 = timePixel (n.onset + n.duration);
        const int at = ScorePitchScale::pitchRow (shape, n.pitch, viewMax);
        // A drag may reach twice the host's clamp: the moved corner is taken in double and saturated.
        const auto outline = pitchSpan (vertical, getWidth(), t1, t2 - t1, at - 2, at + 3);
        const auto moved = outline.withPosition (PixelConversion::toPixel ((double) outline.getX() + dragDeltaX),
                                                 PixelConversion::toPixel ((double) outline.getY() + dragDeltaY));
        ClippedPainting::drawRect (g, moved, 2);
    });
}

void ScoreEditor::scoreDrawSelectedDurationChange (juce::Graphics& g)
{
    const bool vertical = isVerticalOrientation();
    const int delta = vertical ? dragDeltaY : dragDeltaX;
    forEachSelected (false, [&] (NoteRef ref)
    {
        const auto n = read (ref);
        const int t1 = timePixel (n.onset), t2 = timePixel (n.onset + n.duration);
        const int at = ScorePitchScale::pitchRow (shape, n.pitch, viewMax);
        // The end follows the pointer, but no further back than the shortest note the drag leaves.
        const int end = std::max (PixelConversion::toPixel ((double) t2 + delta),
                                  timePixel (n.onset + shortestDraggedDuration));
        const int length = end - t1;
        ClippedPainting::drawRect (g, pitchSpan (vertical, getWidth(), t1, length, at - 2, at + 3), 2);
    });
}
