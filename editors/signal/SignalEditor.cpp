/*
 * Holds the selection, pointer and key handling, view bounds and painting that editors of evenly
 * spaced samples share. Samples are read through callbacks under a record lock and reduced to
 * minimum and maximum bins in zoomCache, from which lookUpColumn answers one pixel column at a
 * time. paint redraws the background picture only when it is missing or dirty, then lays
 * selection, cursor and read-out over it on every call. An index becomes a domain position through
 * step and offset, so a change to either measures the length again. Code that alters sample values
 * has to refill or rebuild the cache as well, because paint by itself rebuilds it only for a
 * missing picture or a changed sample count.
 */
#include "editors/signal/SignalEditor.h"

#include "chrome/HostModifiers.h"
#include "framework/ClippedPainting.h"
#include "framework/VopaUtilities.h"
#include "framework/PixelConversion.h"
#include "framework/RangeSelectionEdges.h"
#include "framework/RangeStatistics.h"

#include <cmath>

namespace
{
// How long the selection read-out stays after the last arrow key.
constexpr int arrowKeysReadoutMilliseconds = 500;
} // namespace

SignalEditor::SignalEditor (void* o, void* c, VopaContainer* cont, VopaEditorListener* l,
                            MinMaxZoomCache::Arithmetic cacheArithmetic)
    : VopaEditor (o, c, l, cont), zoomCache (cacheArithmetic)
{
    updateBackgroundDerivedColours (container->getBackgroundColor());
    opacity = container->getOpacity();
    step = defaultStep;
    // A starting view only: while provisionalRange is set, widenViewBounds replaces it whole
    // instead of merging new values into it.
    viewMin = -1.0;
    viewMax = 1.0;
    viewRange = 2.0;

    // With false the tool hears the events of this component but not of its children. The
    // component keeps a plain pointer, so the tool must outlive the editor or be removed first.
    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);
}

SignalEditor::~SignalEditor()
{
    // The timer goes first, since its callback captures this editor and must not fire while the
    // rest is torn down.
    arrowKeysTimer.reset();
    zoomCache.release();
}


// Only the bevel follows the argument. The zero axis and contrast colours come from
// backgroundColour and foregroundColour, so this has to run again after either changes.
void SignalEditor::updateBackgroundDerivedColours (juce::Colour bevelBase)
{
    bevelLightColour = bevelBase.brighter (0.2f);
    bevelDarkColour = bevelBase.darker (0.2f);
    zeroAxisColour = (backgroundColour.getBrightness() > 0.6f ? backgroundColour.darker (0.4f)
                                                              : backgroundColour.brighter (0.4f))
                         .withAlpha (0.3f);
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

//==================================================================================================
// Selection.

juce::Array<int> SignalEditor::getSelection()
{
    // Equal ends mean that nothing is selected, whether both are -1 after editorDeselectAll or
    // both name the same sample.
    if (selectionStart == selectionEnd)
        return {};
    return { selectionStart, selectionEnd };
}

// As ranges, only the first pair counts and later ones are ignored. As single indexes, the first
// and last become the ends, so 3, 5, 9 selects 3 to 9 with the gaps filled. A list too short for
// its kind leaves the selection as it was.
void SignalEditor::setSelection (juce::Array<int> indexes, bool asRanges)
{
    if (asRanges && indexes.size() >= 2)
    {
        selectionStart = indexes[0];
        selectionEnd = indexes[1];
    }
    else if (! asRanges && ! indexes.isEmpty())
    {
        selectionStart = indexes.getFirst();
        selectionEnd = indexes.getLast();
    }
    if (! noRepaint)
        repaint();
}

// Turns a stretch of the domain into indexes, rounding outwards so that partly covered steps are
// included: with a usable step of 0.5 and offset 0, a start of 1.2 and duration of 1 give 2 to 5.
// A duration of 0 or less also puts the paste cursor at the start. Nothing is repainted here.
void SignalEditor::setSelectionBounds (double start, double duration)
{
    const double usableStep = PixelConversion::usableRange (step);
    selectionStart = PixelConversion::toPixel (std::floor ((start - offset) / usableStep));
    selectionEnd = PixelConversion::toPixel (std::ceil ((start + duration - offset) / usableStep));
    if (duration <= 0.0)
        pasteCursorIndex = selectionStart;
}

void SignalEditor::editorDeselectAll()
{
    selectionStart = -1;
    selectionEnd = -1;
}

void SignalEditor::editorSelectAll()
{
    // The last index, not one past it: the selection never names a sample the data lacks.
    const int size = getSampleCount();
    if (size < 1)
    {
        editorDeselectAll();
        return;
    }
    selectionStart = 0;
    selectionEnd = size - 1;
}

void SignalEditor::hidePasteCursor()
{
    // Painting shows the cursor only for an index of 0 or more, so a negative value hides it.
    pasteCursorIndex = -2147483647;
}

// Gives the selection as inclusive indexes in ascending order, cut to the existing samples: ends
// of 12 and -3 over 10 samples give 0 and 9. On false, from and to are left untouched and must not
// be used.
bool SignalEditor::selectionWithinData (int& from, int& to)
{
    if (selectionStart == selectionEnd)
        return false;
    const int size = getSampleCount();
    const int low = juce::jmin (selectionStart, selectionEnd), high = juce::jmax (selectionStart, selectionEnd);
    if (size < 1 || high < 0 || low > size - 1)
        return false;
    from = juce::jmax (low, 0);
    to = juce::jmin (high, size - 1);
    return true;
}

//==================================================================================================
// Mouse.

int SignalEditor::indexUnder (double pixel)
{
    return PixelConversion::toPixel (editorGetInvXIndex (pixel));
}

// Only the coordinate along the domain matters, so the same code serves both orientations. The
// cursor goes where press puts it, and setSelectionRect hides it once the drag moves.
void SignalEditor::startDragging (int x, int y, int, int, bool extend, bool)
{
    const int anchor = domainCoordinate (x, y);
    gesture.selecting = true;
    pasteCursorIndex = RangeSelectionEdges::press ({ selectionStart, selectionEnd, dragEdge, lastDragExtent, extendingSelection },
                                                   indexUnder (anchor), anchor, extend);
}

void SignalEditor::setSelectionRect (int x, int y, int dx, int dy)
{
    // The drag is measured along the domain, which runs down the screen in a vertical container,
    // hence dy there and dx otherwise.
    RangeSelectionEdges::drag ({ selectionStart, selectionEnd, dragEdge, lastDragExtent, extendingSelection },
                               domainCoordinate (x, y), container->isVertical() ? dy : dx, getSampleCount(),
                               [this] (int pixel) { return editorGetInvXIndex (pixel); });
    pasteCursorIndex = -1;
    refreshInnermost();
}

void SignalEditor::endSelecting()
{
    gesture.selecting = false;
    // Clears the extent left from this drag, so that the next one does not start from it.
    lastDragExtent = -1;
    refreshInnermost();
}

void SignalEditor::endSelectingRegion()
{
    gesture.selectingRegion = false;
}

// Stores the pointer position for the read-out, which shows it while on is true and neither a
// selection nor a drawing is under way. Passing false ends it.
bool SignalEditor::changePosition (int x, int y, bool on)
{
    changingPosition = on;
    positionX = x;
    positionY = y;
    if (! noRepaint)
        repaint();
    return true;
}

void SignalEditor::addToLocation (int x, int y, bool)
{
    // The point is stored before dragWithCommand runs, so a segment that drawingSegment builds
    // during that call begins and ends here, and a click without movement has a defined start.
    lastDrawX = x;
    lastDrawY = y;
    gesture.drawing = true;
    dragWithCommand (x, y, 0, 0);
}

// Turns the stroke from the previous pointer position to this one into an inclusive sample range
// with a value for each end. The result is usable only on true; on false the outputs may be partly
// written.
bool SignalEditor::drawingSegment (int x, int y, int size, const std::function<double (int, int)>& valueAt, int& from,
                                   int& to, double& firstValue, double& secondValue)
{
    // The point with the smaller domain coordinate comes first; on a tie the previous one.
    const bool previousFirst = domainCoordinate (lastDrawX, lastDrawY) <= domainCoordinate (x, y);
    // Ordering the two points keeps the index range ascending when the pointer moves backwards:
    // from 80 to 50, the point at 50 becomes the first, together with its value.
    const int fx = previousFirst ? lastDrawX : x, fy = previousFirst ? lastDrawY : y;
    const int sx = previousFirst ? x : lastDrawX, sy = previousFirst ? y : lastDrawY;
    const double i0 = editorGetInvXIndex (domainCoordinate (fx, fy));
    const double i1 = editorGetInvXIndex (domainCoordinate (sx, sy));
    firstValue = valueAt (fx, fy);
    secondValue = valueAt (sx, sy);

    // An empty channel has no sample to draw into.
    if (size < 1)
        return false;

    // A stroke that lies wholly outside the data shrinks to the nearest end sample. With 10
    // samples, -5 to -2 becomes 0 to 0, and 12 to 15 becomes 9 to 9. The upper end is cut first,
    // because from is then set to it.
    from = juce::jmax (0, PixelConversion::toPixel (i0));
    to = PixelConversion::toPixel (i1);
    if (to < 0)
        to = from;
    if (to >= size)
        to = size - 1;
    if (from >= size)
        from = to;

    // Infinite values are brought to the edge of the view, but NaN fails both comparisons and
    // passes through, which is why the return still tests for finite values.
    auto clampToView = [this] (double v) { return v > viewMax ? viewMax : (v < viewMin ? viewMin : v); };
    firstValue = clampToView (firstValue);
    secondValue = clampToView (secondValue);
    return std::isfinite (firstValue) && std::isfinite (secondValue);
}

double SignalEditor::valueOfPixels (int n)
{
    // Along the value axis of either orientation: one pixel's worth of value upwards, or n; a nudge
    // and its reverse are opposites.
    return valueDistance (isVerticalOrientation() ? n : -n);
}

void SignalEditor::sendSetReport (juce::Array<int> values)
{
    auto* vopaListener = container->getVopaListener();
    if (vopaListener == nullptr)
        return;
    juce::Array<EditorAtom> atoms;
    atoms.add (EditorAtom::fromText ("set"));
    for (auto v : values)
        atoms.add (EditorAtom::fromInteger (v));
    // The atoms live in a local array, so the pointer is valid only during this call and a
    // listener must copy what it wants to keep.
    vopaListener->outputChangedValues (container->getIndexOfView (this), atoms.size(), atoms.getRawDataPointer());
}

void SignalEditor::refreshInnermost()
{
    if (auto* innermost = getInnermostEditor(); innermost->getContainer() != nullptr)
        innermost->getContainer()->refresh();
}

//==================================================================================================
// Properties.

void SignalEditor::setStep (double newStep)
{
    // A step that is not positive would map every sample to one time, or divide by zero.
    if (! (newStep > 0.0) || ! std::isfinite (newStep))
        return;
    // The length depends on the step, so it is measured again at once: 11 samples drawn as lines
    // at offset 0 reach 10 with a step of 1 and 5 with a step of 0.5. A refused step, NaN
    // included, leaves the old one in place.
    step = newStep;
    initOriginalLength (false);
}

void SignalEditor::setOffset (double newOffset)
{
    offset = newOffset;
    initOriginalLength (false);
}

int SignalEditor::shapeFromWord (const juce::String& word)
{
    // The position in this list is the result, so its order has to match the shape constants.
    // Matching is case-sensitive, and an unknown word gives -1.
    const juce::StringArray words { "lines", "points", "peaks", "zeropeaks", "envelope" };
    return words.indexOf (word);
}

juce::String SignalEditor::getShape()
{
    switch (shape)
    {
        case shapePoints: return "points";
        case shapePeaks: return "peaks";
        case shapeZeroPeaks: return "zeropeaks";
        case shapeEnvelope: return "envelope";
        default: return "lines";
    }
}

//==================================================================================================
// Keys.

bool SignalEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    // Shift makes an arrow key count five times.
    const int n = shift ? 5 : 1;

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::downKey)
    {
        // Arrow keys are reported as handled whatever they did, so they do not travel on to a
        // parent component.
        arrowKeyPressed (code, mods, n);
        return true;
    }

    // The sample count is passed as a function, not a number, so that it can be read afresh after
    // a cut or paste has changed it.
    return clipboardKeyPressed (code, command, shift, alt, [this] { return getSampleCount(); },
                                [this] { updateLengthAndZoomToKeepDomain(); });
}

void SignalEditor::stopArrowKeysTimer()
{
    if (arrowKeysTimer == nullptr)
        arrowKeysTimer = std::make_unique<CallbackTimer> ([this] { arrowKeysTimerCallback(); });
    arrowKeysTimer->stopTimer();
}

void SignalEditor::startArrowKeysTimer()
{
    if (arrowKeysTimer == nullptr)
        arrowKeysTimer = std::make_unique<CallbackTimer> ([this] { arrowKeysTimerCallback(); });
    arrowKeysTimer->startTimer (arrowKeysReadoutMilliseconds);
}

void SignalEditor::showArrowKeysReadout (bool markDirty)
{
    // The flag is set before the refresh, since paintReadout looks at it to decide whether to show
    // the selection. Starting the timer last gives the read-out its full time after each key.
    arrowKeysActive = true;
    if (markDirty)
        setterRefresh (false);
    else
        refreshInnermost();
    startArrowKeysTimer();
}

void SignalEditor::arrowKeysTimerCallback()
{
    arrowKeysActive = false;
    // The timer is stopped, not destroyed: this code runs inside its callback, and destroying the
    // timer would take the running function with it.
    stopArrowKeysTimer();
    // The box repaints from the container's buffered picture, which keeps the read-out until the
    // view is redrawn.
    refreshInnermost();
    if (listener != nullptr)
        listener->doAction ("refresh");
}

// After samples were added or removed, adapts the container's range and zoom so that the samples
// keep their place on screen.
void SignalEditor::updateLengthAndZoomToKeepDomain()
{
    const double old = contentLength;
    const int n = getSampleCount();
    // The last sample's pixel must be taken before the length, range and zoom change, because it
    // records the scale to be kept.
    const int pixel = indexToPixel (n - 1.0);
    const double length = (n - 1.0) * step + offset;
    contentLength = length;

    // The range grows when the data outgrow it. If it was equal to the old length it follows the
    // data in both directions, while a larger range set by something else stays.
    if (length > container->getRangeMax() || container->getRangeMax() == old)
        container->setRangeMax (length);

    // With a range of 20, a pixel of 400, no transposition, a length of 10 and an extent of 200,
    // the zoom is 20 * 400 / (10 * 200) = 4. A length of 0 gives no finite result, and the old
    // zoom is then kept.
    const double zoom = container->getRangeMax() * pixel / ((container->getTransposition() + length) * domainExtent());
    if (std::isfinite (zoom) && zoom > 0.0)
        container->setZoom (zoom);
    container->updateContainer (false, true);
}

//==================================================================================================
// Read-outs.

juce::String SignalEditor::getDrawingValueString()
{
    char text[512];
    std::snprintf (text, sizeof (text), "%.7g - %.7g", editorGetInvX (lastDrawX), editorGetInvY (lastDrawY));
    return text;
}

juce::String SignalEditor::getMovingCoordinatesString()
{
    char text[512];
    std::snprintf (text, sizeof (text), "%.7g - %.7g", editorGetInvX (positionX), editorGetInvY (positionY));
    return text;
}

//==================================================================================================
// Painting: the data lives in the background picture; the overlays are drawn at every paint.

void SignalEditor::paint (juce::Graphics& g)
{
    // A dirty picture is left as it is during a selection drag, which changes only overlays; it is
    // brought up to date at a later paint. A missing picture is made in any case.
    if (! pictures.backgroundImage.isValid() || (pictures.backgroundDirty && ! isSelecting()))
    {
        // A dirty picture with an unchanged sample count is drawn from the cache as it stands,
        // which saves reading all samples again.
        if (! pictures.backgroundImage.isValid() || getSampleCount() != zoomCache.getCachedSampleCount())
            rebuildCacheForPaint();
        updateBackgroundOffscreens();
    }

    if (pictures.opacityArea.isEmpty() || pictures.opacityDirty)
    {
        updateOpacityOffscreen();
        pictures.opacityDirty = false;
    }

    // In a superposed layout an editor that is not foremost leaves out its opacity picture, unless
    // the container's opacity is progressive.
    const bool dimmed = isLayoutSuperposedLike() && ! container->getOpacityProgressive() && ! foremost;
    if (! dimmed && paintsOpacityPicture() && ! pictures.opacityArea.isEmpty())
        drawOpacityPicture (g);
    if (pictures.backgroundImage.isValid())
        drawBackgroundPicture (g);

    // From here on the order decides what covers what: selection or cursor, then the foremost
    // frame, the read-out, and a region selection on top.
    paintSelectionAndCursor (g);

    if (foremost && ! container->isLayoutSuperposed() && container->isForemostSelectionVisible())
    {
        g.setColour (backgroundColour.contrasting (0.2f));
        g.drawRect (getLocalBounds(), 2);
    }

    paintReadout (g);

    if (container->doRegionSelection (this))
        drawRegionSelection (g);
}

void SignalEditor::paintSelectionAndCursor (juce::Graphics& g)
{
    const int across = valueExtent();
    if (selectionStart != selectionEnd)
    {
        g.setColour (contrastColour.withAlpha (0.3f));
        // The end index belongs to the selection, so the rectangle runs to the start of the next
        // sample: 3 to 5 covers three steps, up to 6. Reversed ends, or ends on the same pixel,
        // draw nothing.
        const int a = indexToPixel (selectionStart), b = indexToPixel (selectionEnd + 1.0);
        if (b > a)
            ClippedPainting::fillRect (g, screenRect (a, 0, b - a, across));
    }
    else if (pasteCursorIndex >= 0)
    {
        g.setColour (contrastColour);
        drawLineAlongValue (g, indexToPixel (pasteCursorIndex), 0, across);
    }
}

void SignalEditor::paintReadout (juce::Graphics& g)
{
    if (container->isVertical())
        return;

    juce::String text;
    // The order sets the priority: selecting and arrow keys come before drawing, and drawing
    // before the moving position. The selection is given as sample indexes, the other two as
    // domain position and value.
    if (isSelecting() || arrowKeysActive)
        text = juce::String (selectionStart) + " - " + juce::String (selectionEnd);
    else if (isDrawing())
        text = getDrawingValueString();
    else if (changingPosition)
        text = getMovingCoordinatesString();
    else
        return;

    g.setFont (labelFont);
    g.setColour (foregroundColour);
    ClippedPainting::drawText (g, text, { 2, 2, getWidth() - 4, 10 }, juce::Justification::centredLeft);
}

//==================================================================================================
// What both editors do with their own record calls.

void SignalEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    if (w < 1 && h < 1)
        return;
    layOutChildren();
    // A picture of another size has to be redrawn, and its bins no longer match the pixel columns.
    // Without a picture there is nothing to mark, as the first paint builds both.
    if (pictures.backgroundImage.isValid() && (pictures.backgroundImage.getWidth() != w || pictures.backgroundImage.getHeight() != h))
    {
        pictures.opacityDirty = true;
        pictures.backgroundDirty = true;
        rebuildCacheForSize();
    }
    setPlaceholder (visible);
}

// Updates the bins for a changed stretch of samples instead of building them anew. False means
// that the cache was not refilled, for want of an extent, because its lock was taken, or because
// refill declined; the caller must then rebuild.
bool SignalEditor::refillZoomCache (const std::function<int (std::vector<StridedSamples>&)>& read,
                                    const std::function<void()>& release, int first, int last)
{
    const int extent = domainExtent();
    // A try-lock gives up at once when another thread holds the cache, so the calling thread never
    // waits here.
    const juce::ScopedTryLock guard (zoomCache.lock);
    if (extent <= 0 || ! guard.isLocked())
        return false;

    const ScopedRecordLock held (true, *this, object);
    std::vector<StridedSamples> channels;
    const int size = read (channels);
    const bool refilled = zoomCache.refill (extent, editorGetInvXIndex (extent), size, channels, drawMean, first, last);
    // The release has to follow the refill, which reads the samples through channels.
    release();
    return refilled;
}

// Measures length and bounds after a successful refill without going through the samples again.
// boundsFromBins is on only around init_v_range, so that binExtremes answers for that one
// measurement and others read the samples.
void SignalEditor::measureFromRefilledBins()
{
    pictures.backgroundDirty = true;
    VopaEditor::initOriginalLength (true);
    boundsFromBins = true;
    init_v_range (true, autoBoundsMode);
    boundsFromBins = false;
    // The range ruler depends on the view bounds, which can have moved only if automatic bounds
    // are on.
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

// False tells the caller to measure the samples itself. The bins describe this editor's own object
// only, and the last comparison also refuses NaN. Low and high may have been written even then.
bool SignalEditor::binExtremes (void* objectToMeasure, int channel, double& low, double& high) const
{
    return boundsFromBins && objectToMeasure == object && zoomCache.finestBounds (channel, &low, &high) && low <= high;
}

// Builds the bins for the current extent. valuesKept says that the samples are the same and only
// the width has changed, which allows the shorter buildForWidth; if that returns false, a full
// build follows.
void SignalEditor::buildZoomCache (bool lock, const std::function<int (std::vector<StridedSamples>&)>& read,
                                   const std::function<void()>& release, const std::function<void()>& afterBuild,
                                   bool valuesKept)
{
    const int extent = domainExtent();
    if (! valuesKept)
        zoomCache.forgetSamples();
    if (extent <= 0)
        return;
    // Levels made for the old width are dropped before the lock is tried, so a build that gives up
    // does not leave them in use.
    zoomCache.forgetLevels();

    const juce::ScopedTryLock guard (zoomCache.lock);
    if (! guard.isLocked())
        return;

    const ScopedRecordLock held (lock, *this, object);
    std::vector<StridedSamples> channels;
    const int size = read (channels);
    const double lastIndex = editorGetInvXIndex (extent);
    if (! (valuesKept && zoomCache.buildForWidth (extent, lastIndex, size, channels, drawMean)))
        zoomCache.build (extent, lastIndex, size, channels, drawMean);
    // This runs with the samples still held, so it may read them; release must stay after it.
    if (afterBuild)
        afterBuild();
    release();
}

void SignalEditor::lookUpColumn (void* objectToRead, int channel, double samplesPerPixel, const StridedSamples& samples,
                                 int start, int n, double* min, double* max, double* mean)
{
    // Only this editor's object is cached, so another object's samples are read directly, as they
    // are when the zoom is too close for the bins.
    if (objectToRead == object && channel < MinMaxZoomCache::maxChannels && zoomCache.answersFromBins (samplesPerPixel))
    {
        // A rebuild may fail to get its lock or leave fewer channels, so the cache is asked again
        // below before it is read.
        if (zoomCache.isStale (samples.size, start, samplesPerPixel))
            rebuildCacheForLookUp();
        // Channels past the cached ones are read directly.
        if (zoomCache.answersFromBins (samplesPerPixel) && channel < zoomCache.getCachedChannels())
        {
            zoomCache.read (channel, samplesPerPixel, start, n, min, max, mean);
            return;
        }
    }
    MinMaxZoomCache::readDirect (samples, start, n, drawMean, min, max, mean);
}

void SignalEditor::initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, objectToMeasure);
    const int n = sampleCountOf (objectToMeasure);
    *length = lengthOfSamples (n, lengthFloorsAtZero());
    *hMin = 0.0;
}

// The last sample sits at (n - 1) * step + offset, and a peak there takes up one more step: 5
// samples with a step of 0.5 and offset 0 give 2, or 2.5 for peaks. A result that is not positive,
// as for an empty signal at offset 0, becomes 1, so the length can be divided by.
double SignalEditor::lengthOfSamples (int n, bool floorAtZero)
{
    double length = (floorAtZero ? juce::jmax (n - 1, 0) : n - 1.0) * step + offset;
    if (shape == shapePeaks || shape == shapeZeroPeaks)
        length += step;
    return length > 0.0 ? length : 1.0;
}

// Returns whether the shape changed and leaves repainting to the caller. Going from lines to
// points needs no new length, while a switch to or from either kind of peaks does.
bool SignalEditor::changeShape (int newShape)
{
    if (newShape == shape)
        return false;
    // Peaks and zero-peaks reach one step further along the domain.
    auto reachesFurther = [] (int s) { return s == shapePeaks || s == shapeZeroPeaks; };
    const bool remeasure = reachesFurther (shape) || reachesFurther (newShape);
    shape = newShape;
    if (remeasure)
        VopaEditor::initOriginalLength (true);
    return true;
}

juce::String SignalEditor::configStart (const juce::String& interfaceName)
{
    juce::String text = "interface " + interfaceName + ", " + getBasicConfigAsString();
    // Shape and thickness are written only when they differ from lines and 1, so a configuration
    // without them stands for those values.
    if (shape != shapeLines)
        text << ", shape " << getShape();
    if (lineThickness != 1)
        text << ", thickness " << lineThickness;
    return text;
}

void SignalEditor::combineRangeStats (double o1, double o2, double o3, double o4, double& low, double& high)
{
    RangeStatistics::combine (o1, o2, o3, o4, low, high);
}

// Takes in the bounds of changed values. A view of -1 to 1 given -0.5 to 3 becomes -1 to 3, and
// the listeners are told. Values that do not fit a float are refused, because the listeners
// receive floats.
void SignalEditor::widenViewBounds (double low, double high)
{
    if (! VopaUtilities::isFiniteAsFloat (low) || ! VopaUtilities::isFiniteAsFloat (high))
        return;

    if (provisionalRange)
    {
        // The first real bounds replace the provisional ones, even when narrower. This path leaves
        // contentMin and contentMax alone and does not call the listeners.
        viewMin = low;
        viewMax = high;
        viewRange = std::abs (high - low);
        provisionalRange = false;
        return;
    }

    // A change inside the bounds never narrows them.
    if (low < viewMin || high > viewMax)
    {
        viewMin = juce::jmin (viewMin, low);
        viewMax = juce::jmax (viewMax, high);
        viewRange = std::abs (viewMax - viewMin);
        contentMin = viewMin;
        contentMax = viewMax;
        for (auto* boundsListener : autoBoundsListeners)
            boundsListener->autoBoundsChanged (this, (float) viewMin, (float) viewMax);
    }
}

// Makes a nudge move by at least one sample. Zoomed out, the pixel already lies on another index,
// which is returned; zoomed in, where one sample spans many pixels, index 50 with direction 1
// gives 51. The result is not limited to the data, so the caller has to do that.
int SignalEditor::indexStepping (double pixel, int current, int direction, double& fractional)
{
    fractional = editorGetInvXIndex (pixel);
    const int k = PixelConversion::toPixel (fractional);
    return k == current ? current + direction : k;
}
