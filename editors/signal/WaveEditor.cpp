/*
 * Shows and edits one float channel of an object, reached through the calls of waveInterface, on
 * top of the shared signal editor. When the data changes, the length is measured, the zoom cache
 * rebuilt and the value bounds taken, in that order, because the bounds come from the cache's bins
 * where possible. An edit works out a sample range, writes it through the record under a lock and
 * reports it once the lock is gone. For drawing, the shape painter calls back here to turn values
 * into pixels and to get the extremes and mean of a column.
 */
#include "editors/signal/WaveEditor.h"

#include "chrome/HostModifiers.h"
#include "framework/VopaUtilities.h"
#include "framework/PixelConversion.h"

#include <cmath>

namespace
{
MinMaxZoomCache::Arithmetic waveArithmetic()
{
    // These settings go to the base constructor, so they are in place before the constructor body
    // builds the first cache. Only the quotient of a read is taken in single precision.
    MinMaxZoomCache::Arithmetic a;
    a.ratioInFloat = false;
    a.binSizesInFloat = false;
    a.readQuotientInFloat = true;
    a.levelsAtRatioOne = true;
    return a;
}

} // namespace

WaveEditor* createWaveEditor (void* object, void* client, _vopaGuiInterfaceWave* record, VopaContainer* container,
                              VopaEditorListener* listener)
{
    // The constructor reads record->header without a test of its own, so a null record has to be
    // turned away here. The caller must be ready for a null result.
    if (record == nullptr || container == nullptr)
        return nullptr;
    return new WaveEditor (object, client, record, container, listener);
}

WaveEditor::WaveEditor (void* o, void* c, _vopaGuiInterfaceWave* record, VopaContainer* cont, VopaEditorListener* l)
    : SignalEditor (o, c, cont, l, waveArithmetic()), waveInterface (record)
{
    foregroundColorChanged();

    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);
    // The view always shows at least -1 to 1.
    if (viewMin > -1.0)
        viewMin = -1.0;
    if (viewMax < 1.0)
        viewMax = 1.0;
    // The range has to follow the widened ends: bounds of -0.2 and 3 become -1 and 3, and the
    // range 4.
    viewRange = std::abs (viewMax - viewMin);

    initZoomCache (false);

    typeName = record->header.name != nullptr ? record->header.name : "";
    viewName = typeName;
}

WaveEditor::~WaveEditor() = default;

_vopa_guiInterface* WaveEditor::getInterface()
{
    return waveInterface != nullptr ? &waveInterface->header : nullptr;
}

int WaveEditor::sampleCountOf (void* objectToMeasure)
{
    return waveInterface->getSize (objectToMeasure, client);
}

//==================================================================================================
// Mapping.

int WaveEditor::editorGetXFromIndex (double index)
{
    return indexPixel (index);
}

double WaveEditor::editorGetInvXIndex (double pixel)
{
    return indexAtPixel (pixel);
}

//==================================================================================================
// Object and properties.

void WaveEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    object = newObject;
    // The cast goes back from the general header to the whole wave record, so the caller must pass
    // the header of a wave record, and the header must be that record's first member.
    waveInterface = reinterpret_cast<_vopaGuiInterfaceWave*> (record);
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
}

void WaveEditor::objectChanged (VopaTypes::change_type change)
{
    pictures.backgroundDirty = true;
    // An append keeps the stored original length; any other change measures it again.
    if (change != VopaTypes::change_append)
        VopaEditor::initOriginalLength (true);
    // This must come before the bounds: init_v_range asks the cache's bins for the extremes first,
    // and would otherwise measure the old samples.
    initZoomCache (true);
    VopaEditor::init_v_range (true, autoBoundsMode);
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

void WaveEditor::objectChanged (VopaTypes::change_type, int from, int to)
{
    pictures.backgroundDirty = true;
    if (to > 1)
    {
        VopaEditor::initOriginalLength (true);
        initZoomCache (true);
    }
    if (autoBoundsMode != VopaTypes::autobounds_off)
    {
        // Only the changed samples are measured and the bounds only widen, so lowering the highest
        // peak leaves the view's upper bound where it was.
        update_v_range (true, from, to);
        createAndDrawRangeRulerBackground();
    }
    if (! noRepaint)
        repaint();
}

void WaveEditor::rowsWritten (int first, int last)
{
    // The bins over the written samples are filled again; the bounds are then those of every finest
    // bin, what the record's minimum and maximum of the whole channel give. What the cache cannot
    // follow, and reminmax's statistics, are measured whole.
    if (allBuffersVisible || autoBoundsMode == VopaTypes::autobounds_reminmax
        || ! refillZoomCache ([this] (auto& channels) { return readCachedChannel (channels); },
                              [this] { releaseChannel (object); }, first, last))
    {
        // Passing change_other makes the length be measured again too. Bounds, ruler and repaint
        // are also dealt with there, hence the return.
        objectChanged (VopaTypes::change_other);
        return;
    }
    measureFromRefilledBins();
}

void WaveEditor::sizeChanged()
{
    // Only the zoom cache depends on the size, and resized() has mostly rebuilt it for this one
    // already; the values, and so the bounds, are what they were.
    const int extent = domainExtent();
    // The far edge is compared as a sample index as well as in pixels, so a changed zoom at an
    // unchanged size also calls for a new cache.
    if (! zoomCache.isPlannedFor (extent, editorGetInvXIndex (extent), getSampleCount(), 1, drawMean))
        resizeZoomCache (true);
    pictures.backgroundDirty = true;
    VopaEditor::initOriginalLength (true);
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

void WaveEditor::backgroundColorChanged()
{
    updateBackgroundDerivedColours (backgroundColour);
}

void WaveEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    // JUCE's contrasting lays black or white over the colour at the given strength, so the outline
    // stands out from the curve's colour more than the fill does.
    meanOutlineColour = foregroundColour.contrasting (0.3f);
    meanFillColour = foregroundColour.contrasting (0.2f);
}

bool WaveEditor::setShape (juce::String word)
{
    // A word that names no shape keeps the current one.
    const int newShape = shapeFromWord (word);
    // The test comes first so that changeShape is not called with the negative number of an
    // unknown word.
    return newShape >= 0 && changeShape (newShape);
}

juce::String WaveEditor::getConfigAsString()
{
    auto text = configStart ("wave");
    // Only the off state is written; with means on, the text does not mention them.
    if (! drawMean)
        text << ", showmeans 0";
    return text;
}

//==================================================================================================
// Value range and length.

void WaveEditor::init_v_range (bool lock, void* objectToMeasure, double* min, double* max)
{
    double low = 0.0, high = 1.0;
    {
        const ScopedRecordLock held (lock, *this, objectToMeasure);
        if (autoBoundsMode == VopaTypes::autobounds_reminmax)
        {
            double o1 = 0.0, o2 = 1.0, o3 = 0.0, o4 = 1.0;
            waveInterface->getRangeStats (objectToMeasure, client, dataOnset, -1, 0, &o1, &o2, &o3, &o4);
            combineRangeStats (o1, o2, o3, o4, low, high);
        }
        else if (! binExtremes (objectToMeasure, 0, low, high))
        {
            // Reached when the bins cannot give the extremes; the record then measures the samples
            // itself. The size is read under the same lock, so it belongs to the data being
            // measured.
            const int n = waveInterface->getSize (objectToMeasure, client);
            waveInterface->getMinMax (objectToMeasure, client, dataOnset, 0, n, &low, &high);
        }
    }

    // Each end is replaced by itself: minus infinity and 5 become -1 and 5. Values too large for a
    // float count as not finite, since the samples and their display are in that range.
    if (! VopaUtilities::isFiniteAsFloat (low))
        low = -1.0;
    if (! VopaUtilities::isFiniteAsFloat (high))
        high = 1.0;

    if (low == high)
    {
        // A constant signal would give a range of zero, which no value scale can divide by. A
        // signal of 0.5 throughout gets the bounds -0.5 and 1.5.
        low -= 1.0;
        high += 1.0;
        provisionalRange = true;
    }
    else
    {
        // -1 and 1 are also what two non-finite ends turn into above, so data that really spans
        // exactly this range counts as provisional too.
        provisionalRange = low == -1.0 && high == 1.0;
    }
    *min = low;
    *max = high;
}

void WaveEditor::update_v_range (bool lock, int from, int to)
{
    double low = 0.0, high = 1.0;
    {
        const ScopedRecordLock held (lock, *this, object);
        if (autoBoundsMode == VopaTypes::autobounds_reminmax)
        {
            double o1 = 0.0, o2 = 1.0, o3 = 0.0, o4 = 1.0;
            waveInterface->getRangeStats (object, client, dataOnset, from, to, &o1, &o2, &o3, &o4);
            combineRangeStats (o1, o2, o3, o4, low, high);
        }
        else
        {
            // meanstddev and mainminmax have no rule of their own here: they measure as minmax does.
            waveInterface->getMinMax (object, client, dataOnset, from, to, &low, &high);
        }
    }
    widenViewBounds (low, high);
}

void WaveEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    // The mode is stored before measuring because the four-argument init_v_range reads it from
    // this member.
    autoBoundsMode = mode;
    VopaEditor::init_v_range (true, mode);
}

void WaveEditor::setViewBoundsToContent()
{
    VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
}

//==================================================================================================
// Selection and edits.

juce::Rectangle<double> WaveEditor::getSelectionBounds()
{
    // The rectangle has an extent along the domain only. With step 2 and offset -10, samples 20 to
    // 30 give a start of 30 and a length of 20. The cast makes the subtraction run in double,
    // where it cannot overflow an int.
    return { selectionStart * step + offset, 0.0, std::abs ((double) selectionEnd - selectionStart) * step, 0.0 };
}

void WaveEditor::deleteViewSelection()
{
    int from = 0, to = 0;
    if (! selectionWithinData (from, to))
        return;
    {
        const ScopedRecordLock held (*this, object);
        waveInterface->deleteRange (object, client, dataOnset, from, to);
    }
    // Sent after the block has released the lock, so a listener that reads the object in response
    // does not meet a lock still held here.
    reportEdit (from, to);
}

void WaveEditor::dragWithCommand (int x, int y, int dx, int dy)
{
    const int px = x + dx, py = y + dy;
    int from = 0, to = 0;
    double first = 0.0, second = 0.0;
    // The lambda puts the pointer's position onto the domain and value axes first, so a vertical
    // view draws by the same rule. The call fills in the sample range and the values at its two
    // ends.
    const bool write = drawingSegment (px, py, getSampleCount(),
                                       [this] (int vx, int vy) { return valueAt (axisDelta (vx, vy).y); },
                                       from, to, first, second);
    // Kept even when nothing is written, so the next step of the drag continues from the pointer's
    // latest position.
    lastDrawX = px;
    lastDrawY = py;
    if (! write)
        return;

    {
        const ScopedRecordLock held (*this, object);
        // A straight line over the whole range leaves no gaps when a fast drag skips samples
        // between two mouse events.
        waveInterface->setRangeLine (object, client, dataOnset, from, to, first, second);
    }
    reportEdit (from, to);
}

void WaveEditor::doubleClick (int, int, bool, bool)
{
    editorDeselectAll();
    pasteCursorIndex = -1;
}

void WaveEditor::nudgeSelection (double delta)
{
    int from = 0, to = 0;
    if (! selectionWithinData (from, to))
        return;
    {
        const ScopedRecordLock held (*this, object);
        waveInterface->addToRange (object, client, dataOnset, from, to, delta);
    }
    setterRefresh (false);
    reportEdit (from, to);
}

void WaveEditor::arrowKeyPressed (int code, const juce::ModifierKeys& mods, int n)
{
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const bool ctrl = HostModifiers::anyHeld (mods, HostModifiers::ctrl);

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        // The step is n pixels' worth of value, so how much a key press changes the samples
        // depends on the value zoom. Without the command key, up and down do nothing.
        if (command)
            nudgeSelection (valueOfPixels (code == juce::KeyPress::upKey ? n : -n));
        return;
    }

    if (command || selectionStart == selectionEnd)
        return;

    stopArrowKeysTimer();
    const int size = getSampleCount();
    // A plain key grows the selection on the key's side, ctrl shrinks it from the opposite side
    // and alt moves it whole. Steps are counted in pixels and turned back into indices, so one
    // press covers more samples when zoomed out.
    const int startPixel = editorGetXFromIndex (selectionStart), endPixel = editorGetXFromIndex (selectionEnd);
    if (code == juce::KeyPress::leftKey)
    {
        if (alt)
        {
            const int s = juce::jmax (0, indexUnder (startPixel - n));
            // The end moves by the distance the start really travels, after the clamp at 0, and
            // must do so before the start is overwritten. For 5 to 25 with s at 0, the result is 0
            // to 20, the same length.
            selectionEnd += s - selectionStart;
            selectionStart = s;
        }
        else if (ctrl)
        {
            // The end stops two pixels after the start: with pixels 40 and 43 and n of 5, it goes
            // to 42, not 38.
            selectionEnd = indexUnder (juce::jmax (endPixel - n, startPixel + 2));
        }
        else
        {
            selectionStart = juce::jmax (0, indexUnder (startPixel - n));
        }
    }
    else
    {
        if (alt)
        {
            const int e = juce::jmin (indexUnder (endPixel + n), size - 1);
            // Mirrors the move to the left, limited by the last sample: with 100 samples, 80 to 95
            // pushed to index 103 ends as 84 to 99.
            selectionStart += e - selectionEnd;
            selectionEnd = e;
        }
        else if (ctrl)
        {
            selectionStart = indexUnder (juce::jmin (startPixel + n, endPixel - 2));
        }
        else
        {
            selectionEnd = juce::jmin (indexUnder (endPixel + n), size - 1);
        }
    }
    showArrowKeysReadout (false);
}

//==================================================================================================
// The zoom cache.

StridedSamples WaveEditor::readChannel (void* objectToRead)
{
    float* values = nullptr;
    StridedSamples s;
    waveInterface->getData (objectToRead, client, dataOnset, &values, &s.size, &s.stride, &s.ringOnset, &s.ringSize,
                            &s.ringOn);
    s.values = values;
    // Without values, or with a negative size, the channel counts as empty, so loops over its size
    // touch no memory.
    if (values == nullptr || s.size < 0)
        s.size = 0;
    return s;
}

void WaveEditor::releaseChannel (void* objectToRead)
{
    waveInterface->releaseData (objectToRead, client);
}

int WaveEditor::readCachedChannel (std::vector<StridedSamples>& channels)
{
    channels.push_back (readChannel (object));
    return channels.back().size;
}

void WaveEditor::initZoomCache (bool lock)
{
    // Both lambdas look up the member object when they run, so it must not change between the read
    // and its release.
    buildZoomCache (lock, [this] (auto& channels) { return readCachedChannel (channels); },
                    [this] { releaseChannel (object); });
}

void WaveEditor::resizeZoomCache (bool lock)
{
    // The final true is what sets this apart from initZoomCache: kept blocks are reused, which is
    // right only while the samples are unchanged.
    buildZoomCache (lock, [this] (auto& channels) { return readCachedChannel (channels); },
                    [this] { releaseChannel (object); }, {}, true);
}

void WaveEditor::getMinMaxMeanInRange (void* objectToRead, double samplesPerPixel, const StridedSamples& samples,
                                       int start, int n, double* min, double* max, double* mean)
{
    // The cache holds a single channel, pushed by readCachedChannel, so its index is 0 whatever
    // dataOnset is.
    lookUpColumn (objectToRead, 0, samplesPerPixel, samples, start, n, min, max, mean);
}

void WaveEditor::getMinMaxMeanFromCache (double samplesPerPixel, int start, int n, double* min, double* max,
                                         double* mean)
{
    zoomCache.read (0, samplesPerPixel, start, n, min, max, mean);
}

int WaveEditor::shapeValuePixel (const SignalPass&, double value)
{
    // The pass's scale and band are ignored, because this editor has one value scale for the whole
    // view.
    return valuePixel (value);
}

void WaveEditor::shapeLookUp (const SignalPass& pass, double samplesPerPixel, int start, int n, double* min,
                              double* max, double* mean)
{
    // The object comes from the pass, not from the member, so that a different object being
    // painted is read from its own samples and not from this editor's cache.
    getMinMaxMeanInRange (pass.object, samplesPerPixel, pass.samples, start, n, min, max, mean);
}
