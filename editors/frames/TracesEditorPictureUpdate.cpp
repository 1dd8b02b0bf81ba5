// TracesEditor's kept picture brought up to date after values written into frames with times (or
// events): a walk over a crowded view draws tens of thousands of shapes, while a write changes a few
// of its segments. The walk is made again without drawing; where its segments differ from the kept
// ones, the band of pixels along the domain that either reaches is drawn again.
//
// The band's pixels come out as a whole drawing gives them: it is drawn whole but for the segments
// that reach no pixel of it, into a picture of the kept one's size (so that each shape meets the
// clip's edges where it met them there, and is cut and clamped alike), then copied into the kept
// picture. A pixel outside the band is drawn by the same shapes in the same order in both walks.
#include "editors/frames/TracesCanvas.h"
#include "editors/frames/TracesEditor.h"
#include "framework/WholePixelRenderer.h"

#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

bool TracesEditor::PictureKey::operator== (const PictureKey& o) const
{
    return std::tie (width, height, colourMode, shape, timeUnit, vertical, superposedLike, drawsGrids, gridVisible,
                     foremost, nameShown, boundsShown, domainBoundsShown, gradient, buffersShown, viewMin, viewMax,
                     viewRange, domainMax, depthLow, depthHigh, background, foreground, grid, font, name)
           == std::tie (o.width, o.height, o.colourMode, o.shape, o.timeUnit, o.vertical, o.superposedLike,
                        o.drawsGrids, o.gridVisible, o.foremost, o.nameShown, o.boundsShown, o.domainBoundsShown,
                        o.gradient, o.buffersShown, o.viewMin, o.viewMax, o.viewRange, o.domainMax, o.depthLow,
                        o.depthHigh, o.background, o.foreground, o.grid, o.font, o.name);
}

TracesEditor::PictureKey TracesEditor::currentPictureKey()
{
    PictureKey k;
    k.width = getWidth();
    k.height = getHeight();
    k.colourMode = colorModeIndex;
    k.shape = traceShape;
    k.timeUnit = (int) container->getDomainRulerTimeUnit();
    k.vertical = isVerticalOrientation();
    k.superposedLike = isLayoutSuperposedLike();
    k.drawsGrids = drawsGrids();
    k.gridVisible = container->isDomainRulerGridVisible();
    k.foremost = foremost;
    k.nameShown = drawViewNameFlag;
    k.boundsShown = drawViewBoundsFlag;
    k.domainBoundsShown = drawViewDomainBoundsFlag;
    k.gradient = foregroundColorGradient;
    k.buffersShown = allBuffersVisible;
    k.viewMin = viewMin;
    k.viewMax = viewMax;
    k.viewRange = viewRange;
    k.domainMax = container->getDomainMax();
    k.depthLow = depthLow();
    k.depthHigh = depthHigh();
    k.background = backgroundColour;
    k.foreground = foregroundColour;
    k.grid = getGridLineColour();
    k.font = font;
    k.name = viewName;
    return k;
}

juce::Range<int> TracesEditor::segmentReach (const Segment& s)
{
    // As drawSegment places the segment's ends; a line reaches half a pixel past them, its anti-aliased
    // edge a pixel. Ends far outside are held near the view, where the band is cut to it anyway.
    const int extent = domainExtent();
    const auto near = [extent] (int pixel) { return juce::jlimit (-4, extent + 4, pixel); };
    const int a = near (segmentDomainPixel (s.time0));
    int b = near (segmentDomainPixel (s.time1));
    if (a == b)
        b += 1;
    return { juce::jmin (a, b) - 2, juce::jmax (a, b) + 2 };
}

juce::Range<int> TracesEditor::changedReach (const std::vector<Segment>& before, const std::vector<Segment>& after)
{
    // Alike to the bit, so that a segment of values that are not numbers is alike to itself.
    const auto same = [] (const Segment& x, const Segment& y) { return std::memcmp (&x, &y, sizeof (Segment)) == 0; };
    static_assert (sizeof (Segment) == 8 * sizeof (double), "segments are compared to the byte, with no padding");
    size_t head = 0;
    while (head < before.size() && head < after.size() && same (before[head], after[head]))
        ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && same (before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
        ++tail;
    juce::Range<int> reach;
    const auto include = [&] (const std::vector<Segment>& segments)
    {
        for (size_t i = head; i < segments.size() - tail; ++i)
            reach = reach.isEmpty() ? segmentReach (segments[i]) : reach.getUnionWith (segmentReach (segments[i]));
    };
    include (before);
    include (after);
    return reach;
}

bool TracesEditor::updatePictureInPlace (juce::Image& picture)
{
    const bool written = std::exchange (walkRecord.written, false);
    const ScopedRecordLock held (*this, object);
    const auto addressing = addressingOf (object);
    if (! written || walkRecord.full || addressing == Addressing::uniform || ! pictureKey
        || ! (*pictureKey == currentPictureKey()) || ! (walkRecord.key == currentWalkKey()))
        return false;

    auto before = std::move (walkRecord.segments);
    walkRecord.segments.clear();
    {
        // The canvas draws nothing: drawSegment only records.
        juce::Graphics g (picture);
        TracesCanvas canvas (g, nullptr);
        const juce::ScopedValueSetter<std::vector<Segment>*> recorded (recording, &walkRecord.segments);
        const juce::ScopedValueSetter<bool> undrawn (walkUndrawn, true);
        segmentPixels = SegmentPixels { getAxisPixels(), isVerticalOrientation() };
        walkSampled = false;
        if (addressing == Addressing::timeTagged)
            drawTimeTaggedFrames (canvas, object);
        else
            drawEventList (canvas, object);
    }
    const auto reach = changedReach (before, walkRecord.segments);
    segmentPixels.reset();
    if (walkRecord.full || walkSampled)
    {
        walkRecord.valid = false;
        std::vector<Segment>().swap (walkRecord.segments);
        return false;
    }
    walkRecord.valid = true;
    // The picture may be a pixel or two larger than the view, its shapes drawn there too.
    redrawBand (picture, reach.getIntersectionWith ({ 0, isVerticalOrientation() ? picture.getHeight() : picture.getWidth() }));
    return true;
}

void TracesEditor::redrawBand (juce::Image& picture, juce::Range<int> band)
{
    if (band.isEmpty())
        return;
    const auto area = (isVerticalOrientation() ? juce::Rectangle<int> (0, band.getStart(), picture.getWidth(), band.getLength())
                                               : juce::Rectangle<int> (band.getStart(), 0, band.getLength(), picture.getHeight()))
                          .getIntersection (picture.getBounds());
    if (area.isEmpty())
        return;
    if (! bandPicture.isValid() || bandPicture.getBounds() != picture.getBounds())
        bandPicture = juce::Image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    // As updateBackgroundOffscreens clears the kept picture; outside the band nothing is kept.
    bandPicture.clear (area, juce::Colours::transparentWhite);
    {
        WholePixelRenderer context (bandPicture);
        juce::Graphics g (context);
        const juce::ScopedValueSetter<juce::Image*> target (pictures.foregroundImage, &bandPicture);
        const juce::ScopedValueSetter<std::optional<juce::Range<int>>> only (drawnBand, band);
        paintEditor (g);
    }
    const juce::Image::BitmapData from (bandPicture, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (picture, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) area.getWidth() * (size_t) from.pixelStride);
}
