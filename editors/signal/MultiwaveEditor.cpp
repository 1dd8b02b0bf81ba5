/*
 * Edits and measures a signal made of several waves: it maps samples and values to pixels, keeps a
 * pair of value bounds per wave, and turns keys and drags into selection moves and sample edits.
 * The data is reached through the calls of multiwaveInterface; an edit holds the record lock for
 * that call and is reported afterwards. After a data change the zoom cache is renewed before the
 * bounds are measured, since extremes come from its bins where possible. While an inner editor is
 * open on one wave, data changes are passed to it and this editor's own cache and range stay as
 * they are.
 */
#include "editors/signal/MultiwaveEditor.h"

#include "chrome/HostModifiers.h"
#include "framework/ChannelLayout.h"
#include "framework/ColourModes.h"
#include "framework/VopaUtilities.h"
#include "framework/PixelConversion.h"
#include "framework/TextBytes.h"

#include <cmath>
#include <cstring>

namespace
{
// A free function, because the constructor hands these settings to SignalEditor before this
// class's own members exist.
MinMaxZoomCache::Arithmetic multiwaveArithmetic()
{
    MinMaxZoomCache::Arithmetic a;
    a.ratioInFloat = true;
    a.binSizesInFloat = true;
    a.readQuotientInFloat = false;
    a.levelsAtRatioOne = false;
    // A new width builds its cache from the samples again: no blocks are kept for it.
    a.keepsBlocks = false;
    return a;
}
} // namespace

//==================================================================================================
// Per-wave bounds.

void MultiwaveEditor::MinMaxMeanValue::setSize (int n)
{
    // An unchanged count keeps the measured bounds. Any other count clears the bounds of every
    // wave, not just the added ones, so the caller has to measure again afterwards.
    if (n == size)
        return;
    size = juce::jmax (0, n);
    // The starting pair is mirrored, emptyMin and -emptyMin, so that the jmin and jmax in
    // initZoomCache can grow it from the first real data.
    min.assign ((size_t) size, MinMaxZoomCache::emptyMin);
    max.assign ((size_t) size, -MinMaxZoomCache::emptyMin);
    mean.assign ((size_t) size, 0.0);
}

void MultiwaveEditor::MinMaxMeanValue::set (int wave, double low, double high)
{
    // A wave outside the sized range is dropped silently. Code that loops over the record's wave
    // count therefore has to call setSize first, or the added waves get no bounds.
    if (wave < 0 || wave >= size)
        return;
    min[(size_t) wave] = low;
    max[(size_t) wave] = high;
    mean[(size_t) wave] = 0.0;
}

void MultiwaveEditor::MinMaxMeanValue::get (int wave, double& low, double& high) const
{
    // An unknown wave reads as 0 to 0. dragWithCommand sees that as a range of zero and writes
    // nothing.
    const bool inside = wave >= 0 && wave < size;
    low = inside ? min[(size_t) wave] : 0.0;
    high = inside ? max[(size_t) wave] : 0.0;
}

//==================================================================================================
// Construction.

MultiwaveEditor* createMultiwaveEditor (void* object, void* client, _vopaGuiInterfaceMultiwave* record,
                                        VopaContainer* container, VopaEditorListener* listener)
{
    // Only the record and the container are tested, since the editor's methods go on to
    // dereference them without asking again.
    if (record == nullptr || container == nullptr)
        return nullptr;
    return new MultiwaveEditor (object, client, record, container, listener);
}

MultiwaveEditor::MultiwaveEditor (void* o, void* c, _vopaGuiInterfaceMultiwave* record, VopaContainer* cont,
                                  VopaEditorListener* l)
    : SignalEditor (o, c, cont, l, multiwaveArithmetic()), textFont (labelFont), multiwaveInterface (record)
{
    // The count comes from the record, so the bounds can be sized before init_v_range fills them;
    // set would ignore the waves otherwise.
    const int count = getWaveCount();
    shownWaves.set (true, {}, count);
    waveBounds.setSize (count);

    VopaEditor::initOriginalLength (false);
    init_v_range (false, autoBoundsMode);
    initColorMode();

    typeName = record->header.name != nullptr ? record->header.name : "";
    viewName = typeName;

    // Last, because it widens the bounds that init_v_range has just written to cover what the
    // finest bins hold.
    initZoomCache (false, true);
}

MultiwaveEditor::~MultiwaveEditor()
{
    // Done here, while this editor's members still exist, and not left to the base destructors.
    inner.remove();
}

_vopa_guiInterface* MultiwaveEditor::getInterface()
{
    return multiwaveInterface != nullptr ? &multiwaveInterface->header : nullptr;
}

int MultiwaveEditor::sampleCountOf (void* objectToMeasure)
{
    return multiwaveInterface->getSize (objectToMeasure, client);
}

int MultiwaveEditor::getWaveCount()
{
    return multiwaveInterface->getCount (object, client);
}

int MultiwaveEditor::getShownCount()
{
    return shownWaves.size (getWaveCount());
}

// The result is not limited to existing waves; getWaveIndexAtPoint compares it with getWaveCount()
// before using it.
int MultiwaveEditor::getWaveAtPosition (int position)
{
    return shownWaves.channelAt (position, getWaveCount());
}

//==================================================================================================
// Mapping.

int MultiwaveEditor::indexToPixel (double index)
{
    // An index becomes a domain position through step and offset, then a pixel. With 500 pixels
    // over a domain of 0 to 10, step 0.1 and offset 0, index 20 lies at 2.0, and 50 * 2.0 + 0.5 =
    // 100.5 goes to toPixel.
    const double range = PixelConversion::usableRange (container->getDomainRange());
    return PixelConversion::toPixel ((double) domainExtent() / range * (index * step + offset - container->getDomainMin())
                                     + 0.5);
}

// The inverse of indexToPixel, without the half pixel and without rounding, so the index can be
// fractional. In the same example pixel 100 gives 2.0 units and index 20. With no extent the pixel
// counts as 0 units, which gives the index at the domain's start.
double MultiwaveEditor::editorGetInvXIndex (double pixel)
{
    const int extent = domainExtent();
    const double units = extent > 0 ? pixel / ((double) extent / PixelConversion::usableRange (container->getDomainRange())) : 0.0;
    return (container->getDomainMin() + units - offset) / PixelConversion::usableRange (step);
}

int MultiwaveEditor::shapeValuePixel (const SignalPass& pass, double value)
{
    // Values grow rightward in a vertical container but upward in a horizontal one, where y grows
    // downward, hence the subtraction from bandSize. For a band of 100 at offset 200, low 0 and
    // range 10, value 3 converts 230.5 when vertical; when horizontal it converts 70.5 and then
    // adds 200.
    const double scale = pass.bandSize / PixelConversion::usableRange (pass.range);
    if (pass.vertical)
        return PixelConversion::toPixel (scale * (value - pass.low) + pass.bandOffset + 0.5);
    return PixelConversion::toPixel (pass.bandSize - scale * (value - pass.low) + 0.5) + pass.bandOffset;
}

//==================================================================================================
// Properties.

void MultiwaveEditor::backgroundColorChanged()
{
    updateBackgroundDerivedColours (backgroundColour);
}

void MultiwaveEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

bool MultiwaveEditor::setShape (juce::String word)
{
    // A word that names no shape selects lines.
    return changeShape (juce::jmax (0, shapeFromWord (word)));
}

void MultiwaveEditor::initColorMode()
{
    setColorMode (juce::StringArray ("fgcolor"));
}

void MultiwaveEditor::setColorMode (juce::StringArray words)
{
    ColourModes::setFromWords (words, colorModeIndex);
}

juce::StringArray MultiwaveEditor::getColorMode()
{
    return juce::StringArray (ColourModes::toWord (colorModeIndex));
}

juce::Colour MultiwaveEditor::getWaveColor (void* objectToPaint, int wave)
{
    const ColourModes::Palette palette { foregroundColour, gradientLow, gradientHigh, colorPattern, weights };

    const int count = shownWaves.size (multiwaveInterface->getCount (objectToPaint, client));
    // Shades are spread over the shown waves and not over all waves: with indexes {4, 7}, wave 7
    // has shade position 1. A wave missing from the list gets -1.
    const int shadePosition = shownWaves.all ? wave : shownWaves.indexes.indexOf (wave);
    auto colour = ColourModes::colourFor (colorModeIndex, palette, wave, count, shadePosition, getShownCount());
    // Only superposed waves cover one another, so the opacity plays no part in the other layout,
    // and the foremost wave keeps its full colour.
    if (waveLayout == superposed && wave != viewForemost)
        colour = colour.withMultipliedAlpha (viewOpacity);
    return colour;
}

void MultiwaveEditor::setViewLayout (juce::String word)
{
    ChannelLayout::setFromWord (word, waveLayout);
    createAndDrawRangeRulerBackground();
}

juce::String MultiwaveEditor::getViewLayout()
{
    return ChannelLayout::toWord (waveLayout);
}

void MultiwaveEditor::setVisibleIndexes (bool all, juce::Array<int> indexes)
{
    shownWaves.set (all, indexes, getWaveCount());
}

juce::String MultiwaveEditor::getVisibleIndexesAsString()
{
    return shownWaves.toString();
}

// A wave that does not exist leaves the foremost wave as it was, without a refresh.
void MultiwaveEditor::setViewForemost (int wave)
{
    if (wave < 0 || wave >= getWaveCount())
        return;
    viewForemost = wave;
    setterRefresh (true);
}

void MultiwaveEditor::setFontStyle (juce::Font::FontStyleFlags style)
{
    if ((int) style == fontStyle)
        return;
    fontStyle = (int) style;
    textFont.setStyleFlags ((int) style);
    setterRefresh (true);
}

// Goes through setViewBounds so that viewRange, and the wave bounds when autobounds is off, follow
// the new limit.
void MultiwaveEditor::setViewMin (double min)
{
    setViewBounds (min, viewMax);
}

void MultiwaveEditor::setViewMax (double max)
{
    setViewBounds (viewMin, max);
}

// The range is absolute, so bounds of 5 and -5 still give 10. The waves take these bounds only
// when autobounds is off; in the measuring modes they keep their own.
void MultiwaveEditor::setViewBounds (double min, double max)
{
    viewMin = min;
    viewMax = max;
    viewRange = std::abs (viewMax - viewMin);
    if (autoBoundsMode == VopaTypes::autobounds_off)
        for (int w = 0; w < getWaveCount(); ++w)
            waveBounds.set (w, viewMin, viewMax);
}

// Sets the waves' own scales and leaves viewMin and viewMax alone. Surplus entries are ignored,
// and waves beyond count keep the bounds they had.
void MultiwaveEditor::setViewBounds (float* mins, float* maxs, int count)
{
    if (mins == nullptr || maxs == nullptr)
        return;
    const int n = juce::jmin (count, getWaveCount());
    for (int w = 0; w < n; ++w)
        waveBounds.set (w, mins[w], maxs[w]);
}

// A setting appears only when it differs from the value tested here, so one that is left out has
// to be read as that value. Changing a default means changing its test too.
juce::String MultiwaveEditor::getConfigAsString()
{
    auto text = configStart ("multiwave");
    if (waveLayout != juxtaposed)
        text << ", layout " << getViewLayout();
    if (viewOpacity != 1.0f)
        text << ", opacity " << juce::String (viewOpacity);
    if (viewForemost != 0)
        text << ", foremost " << viewForemost;
    if (colorModeIndex != ColourModes::fgcolor)
        text << ", colormode " << getColorMode()[0];
    if (drawNames)
        text << ", showcolnames 1";
    if (! shownWaves.all)
        text << ", visibleindices " << getVisibleIndexesAsString();
    if (! drawMean)
        text << ", showmean 0";
    if (fontSize != 10)
        text << ", fontsize " << fontSize;
    if (fontStyle != 0)
        text << ", fontstyle " << fontStyle;
    return text;
}

//==================================================================================================
// Data changes, length and value range.

void MultiwaveEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    object = newObject;
    multiwaveInterface = reinterpret_cast<_vopaGuiInterfaceMultiwave*> (record);
    VopaEditor::initOriginalLength (true);
    // Replaced by a fresh value first, because setSize does nothing when the new object has as
    // many waves as the old one, and the old object's bounds would remain.
    waveBounds = MinMaxMeanValue();
    waveBounds.setSize (getWaveCount());
    objectChanged (VopaTypes::change_other);
    if (! shownWaves.all && shownWaves.indexes.size() > getWaveCount())
        setVisibleIndexes (true, {});
}

void MultiwaveEditor::objectChanged (VopaTypes::change_type change)
{
    pictures.backgroundDirty = true;
    // The inner editor takes over the whole update. The background was marked dirty before this
    // return, so that mark is set in either case.
    if (auto* editor = inner.get())
    {
        editor->objectChanged (change);
        return;
    }

    // Appended data leaves the original length as it was; other changes measure it again.
    if (change != VopaTypes::change_append)
        VopaEditor::initOriginalLength (true);
    // Built before init_v_range, which asks waveExtremes for each wave and so can use the new bins
    // instead of scanning the samples.
    initZoomCache (true, true);
    // Waves added since the bounds were sized get theirs now, so that no band lacks a value scale.
    if (waveBounds.size < getWaveCount())
        waveBounds.setSize (getWaveCount());
    init_v_range (true, autoBoundsMode);
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

void MultiwaveEditor::objectChanged (VopaTypes::change_type change, int from, int to)
{
    pictures.backgroundDirty = true;
    if (auto* editor = inner.get())
    {
        // The inner editor is told only the kind of change, not the range of samples.
        editor->objectChanged (change);
        return;
    }

    if (to > 1)
    {
        VopaEditor::initOriginalLength (true);
        // Built without widening: here update_v_range is what adjusts the bounds, and only in the
        // modes that measure.
        initZoomCache (true, false);
    }
    if (autoBoundsMode != VopaTypes::autobounds_off)
    {
        update_v_range (true, from, to);
        createAndDrawRangeRulerBackground();
    }
    if (! noRepaint)
        repaint();
}

void MultiwaveEditor::rowsWritten (int first, int last)
{
    // As the wave view: the bins over the written samples are filled again, and each cached wave's
    // bounds are those of its finest bins, what the record's extremes of the whole wave give. What the
    // cache cannot follow, and reminmax's statistics, are measured whole.
    if (inner.get() != nullptr || allBuffersVisible || autoBoundsMode == VopaTypes::autobounds_reminmax
        || ! refillZoomCache ([this] (auto& channels) { return readCachedWaves (channels); },
                              [this] { multiwaveInterface->releaseWaves (object, client); }, first, last))
    {
        // The conditions are tested in order, so no refill is started while an inner editor is
        // open, and objectChanged then passes the change on to it.
        objectChanged (VopaTypes::change_other);
        return;
    }
    measureFromRefilledBins();
}

// A true result from binExtremes means low and high are already filled. Otherwise the record
// measures the wave from its start over the given number of samples.
void MultiwaveEditor::waveExtremes (void* target, int wave, int samples, double& low, double& high)
{
    if (! binExtremes (target, wave, low, high))
        multiwaveInterface->getMinMax (target, client, wave, 0, samples, &low, &high);
}

// Either asks the record for four statistics and lets combineRangeStats turn them into a low and a
// high, or takes the plain extremes. It does not consult the bins, so it can measure part of a
// wave.
void MultiwaveEditor::measureWave (void* target, int wave, int from, int to, bool fromStats, double& low,
                                   double& high)
{
    if (fromStats)
    {
        double o1 = 0.0, o2 = 1.0, o3 = 0.0, o4 = 1.0;
        multiwaveInterface->getRangeStats (target, client, wave, from, to, &o1, &o2, &o3, &o4);
        combineRangeStats (o1, o2, o3, o4, low, high);
    }
    else
    {
        multiwaveInterface->getMinMax (target, client, wave, from, to, &low, &high);
    }
}

// Measures the whole object into one range for the view and, as a side effect, sets the bounds of
// every wave. The object is a parameter, so size, count and extremes are all asked of
// objectToMeasure and not of the current object.
void MultiwaveEditor::init_v_range (bool lock, void* objectToMeasure, double* min, double* max)
{
    const ScopedRecordLock held (lock, *this, objectToMeasure);

    const int n = multiwaveInterface->getSize (objectToMeasure, client);
    const int count = multiwaveInterface->getCount (objectToMeasure, client);
    double low = -1.0, high = 1.0;

    if (n <= 0 || count <= 0)
    {
        // Without samples or waves the range stays at -1 to 1, the wave bounds are not touched,
        // and the range is marked as provisional.
        provisionalRange = true;
    }
    else
    {
        if (autoBoundsMode == VopaTypes::autobounds_mainminmax)
        {
            // All waves share one range; a later wave's non-finite bound is left out.
            for (int w = 0; w < count; ++w)
            {
                double mn = 0.0, mx = 1.0;
                waveExtremes (objectToMeasure, w, n, mn, mx);
                // The first wave replaces the starting -1 to 1; with a plain jmin, data from 2 to
                // 5 would be shown from -1. Later waves only widen: 2 to 5 followed by 1 to
                // infinity gives 1 to 5.
                if (w == 0)
                {
                    low = VopaUtilities::isFiniteAsFloat (mn) ? mn : -1.0;
                    high = VopaUtilities::isFiniteAsFloat (mx) ? mx : 1.0;
                    continue;
                }
                if (VopaUtilities::isFiniteAsFloat (mn))
                    low = juce::jmin (low, mn);
                if (VopaUtilities::isFiniteAsFloat (mx))
                    high = juce::jmax (high, mx);
            }
            for (int w = 0; w < count; ++w)
                waveBounds.set (w, low, high);
        }
        else
        {
            // Each wave its own range: from its statistics in the "reminmax" mode, else its extremes.
            for (int w = 0; w < count; ++w)
            {
                double mn = 0.0, mx = 1.0;
                if (autoBoundsMode == VopaTypes::autobounds_reminmax)
                    measureWave (objectToMeasure, w, 0, n, true, mn, mx);
                else
                    waveExtremes (objectToMeasure, w, n, mn, mx);
                // A non-finite bound is replaced on its own, so the other bound of the same wave
                // keeps its measured value.
                if (! VopaUtilities::isFiniteAsFloat (mn))
                    mn = -1.0;
                if (! VopaUtilities::isFiniteAsFloat (mx))
                    mx = 1.0;
                waveBounds.set (w, mn, mx);
                low = w == 0 ? mn : juce::jmin (low, mn);
                high = w == 0 ? mx : juce::jmax (high, mx);
            }
        }

        // A constant signal has no height to scale by, so the range is opened by one on each side:
        // 3 to 3 becomes 2 to 4. The wave bounds set above keep the measured value.
        if (low == high)
        {
            low -= 1.0;
            high += 1.0;
            provisionalRange = true;
        }
        else
        {
            provisionalRange = false;
        }
    }

    *min = low;
    *max = high;
}

void MultiwaveEditor::init_v_range (bool lock, VopaTypes::autobounds_mode mode)
{
    // The base runs first, so that the loop copies the viewMin and viewMax it leaves behind.
    VopaEditor::init_v_range (lock, mode);
    if (mode == VopaTypes::autobounds_off)
        for (int w = 0; w < getWaveCount(); ++w)
            waveBounds.set (w, viewMin, viewMax);
}

void MultiwaveEditor::update_v_range (bool lock, int from, int to)
{
    // Only the modes that measure can widen: the others leave the bounds alone.
    const bool minmax = autoBoundsMode == VopaTypes::autobounds_minmax;
    const bool reminmax = autoBoundsMode == VopaTypes::autobounds_reminmax;

    // Starts inverted, so that the first wave's bounds replace both values.
    double low = 2147483647.0, high = -2147483647.0;
    bool measures = false;
    {
        // The surrounding braces release the record before widenViewBounds runs.
        const ScopedRecordLock held (lock, *this, object);
        const int n = getSampleCount();
        const int count = getWaveCount();
        if (waveBounds.size < count)
        {
            waveBounds = MinMaxMeanValue();
            waveBounds.setSize (count);
        }

        measures = n > 0 && count > 0 && (minmax || reminmax);
        if (measures)
        {
            for (int w = 0; w < count; ++w)
            {
                double previousMin, previousMax;
                waveBounds.get (w, previousMin, previousMax);
                double mn = 0.0, mx = 1.0;
                measureWave (object, w, from, to, reminmax, mn, mx);
                // Bounds grow but do not shrink here: -1 to 1 with new samples from -0.5 to 3
                // becomes -1 to 3. A non-finite extreme leaves the previous bound in place.
                const double newMin = VopaUtilities::isFiniteAsFloat (mn) ? juce::jmin (previousMin, mn) : previousMin;
                const double newMax = VopaUtilities::isFiniteAsFloat (mx) ? juce::jmax (previousMax, mx) : previousMax;
                waveBounds.set (w, newMin, newMax);
                low = juce::jmin (low, newMin);
                high = juce::jmax (high, newMax);
            }
        }
    }
    if (measures)
        widenViewBounds (low, high);
}

void MultiwaveEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    if (mode == autoBoundsMode)
        return;
    // Stored before measuring, because the overload that measures reads autoBoundsMode and not the
    // mode it was called for.
    autoBoundsMode = mode;
    init_v_range (true, mode);
}

void MultiwaveEditor::setViewBoundsToContent()
{
    // With autobounds off the fit is made as for minmax, while autoBoundsMode itself stays off.
    VopaEditor::init_v_range (true, autoBoundsMode == VopaTypes::autobounds_off ? VopaTypes::autobounds_minmax
                                                                                 : autoBoundsMode);
}

//==================================================================================================
// Selection, keys and edits.

juce::Rectangle<double> MultiwaveEditor::getSelectionBounds()
{
    // The selection in domain units, with no extent across the domain. Samples 10 to 30 with step
    // 0.5 and offset 2 give x 7 and width 10.
    const float length = (float) std::abs ((double) selectionEnd - selectionStart);
    return { selectionStart * step + offset, 0.0, length * step, 0.0 };
}

// The number is written even when the result is false, so callers have to test the result before
// using wave. It can be out of range once the object has fewer waves.
bool MultiwaveEditor::getForemostWave (int& wave)
{
    wave = viewForemost;
    return wave >= 0 && wave < getWaveCount();
}

void MultiwaveEditor::deleteViewSelection()
{
    int from = 0, to = 0;
    if (! selectionWithinData (from, to))
        return;
    {
        // The lock covers only the change itself and is released before reportEdit. The other
        // edits here keep the same order.
        const ScopedRecordLock held (*this, object);
        multiwaveInterface->deleteRange (object, client, from, to);
    }
    reportEdit (from, to);
}

void MultiwaveEditor::incrementSelection (int pixels)
{
    // Negative pixels mean upward, so the sign is turned: the up key passes -n, and the samples
    // rise by the value of n pixels.
    const double delta = valueOfPixels (-pixels);
    int wave = 0, from = 0, to = 0;
    if (! getForemostWave (wave) || ! selectionWithinData (from, to))
        return;
    {
        const ScopedRecordLock held (*this, object);
        multiwaveInterface->addToRange (object, client, wave, from, to, delta);
    }
    refreshInnermost();
    reportEdit (from, to);
}

double MultiwaveEditor::moveSelectionEndToLeft (bool shift)
{
    const int n = shift ? 5 : 1;
    double r;
    // The target stays at least 2 pixels right of the start, and the index at least one sample
    // after it, so the selection cannot collapse or turn over. With the start at pixel 100 and the
    // end at 103, a shift step aims at 102 and not 98.
    const int k = indexStepping (juce::jmax (indexToPixel (selectionEnd) - n, indexToPixel (selectionStart) + 2),
                                 selectionEnd, -1, r);
    selectionEnd = juce::jmax (k, selectionStart + 1);
    return r;
}

double MultiwaveEditor::moveSelectionEndToRight (bool shift)
{
    double r;
    const int k = indexStepping (indexToPixel (selectionEnd) + (shift ? 5 : 1), selectionEnd, 1, r);
    // The end stops at the last sample, whose index is one less than the count.
    selectionEnd = juce::jmin (k, getSampleCount() - 1);
    return r;
}

double MultiwaveEditor::moveSelectionStartToRight (bool shift)
{
    const int n = shift ? 5 : 1;
    double r;
    // The mirror of moveSelectionEndToLeft: with the start at pixel 100 and the end at 103, a
    // shift step aims at 101 and not 105.
    const int k = indexStepping (juce::jmin (indexToPixel (selectionStart) + n, indexToPixel (selectionEnd) - 2),
                                 selectionStart, 1, r);
    selectionStart = juce::jmin (k, selectionEnd - 1);
    return r;
}

double MultiwaveEditor::moveSelectionToRight (bool shift)
{
    double r;
    const int k = juce::jmin (indexStepping (indexToPixel (selectionEnd) + (shift ? 5 : 1), selectionEnd, 1, r),
                              getSampleCount() - 1);
    // The start moves by as many samples as the end really moved, after clamping, so the length is
    // kept: 10 to 20 with k = 23 becomes 13 to 23. selectionEnd must still hold its old value
    // here.
    selectionStart += k - selectionEnd;
    selectionEnd = k;
    return r;
}

// Alt moves the whole selection and wins over ctrl; ctrl alone pulls the end back; with neither,
// the start moves out. The first and last step by n pixels, while the ctrl case takes 5 or 1 from
// the shift key.
void MultiwaveEditor::moveSelectionTowardStart (const juce::ModifierKeys& mods, int n)
{
    stopArrowKeysTimer();
    if (HostModifiers::anyHeld (mods, HostModifiers::alt) || ! HostModifiers::anyHeld (mods, HostModifiers::ctrl))
    {
        double r;
        const int s = juce::jmax (0, indexStepping (indexToPixel (selectionStart) - n, selectionStart, -1, r));
        // The end is shifted before selectionStart is overwritten, since the distance is taken
        // from the old start: 10 to 20 with s = 7 becomes 7 to 17.
        if (HostModifiers::anyHeld (mods, HostModifiers::alt))
            selectionEnd += s - selectionStart;
        selectionStart = s;
    }
    else
    {
        moveSelectionEndToLeft (HostModifiers::anyHeld (mods, HostModifiers::shift));
    }
    showArrowKeysReadout (true);
}

// The counterpart with other roles: alt again moves the whole selection, but ctrl pulls the start
// inward and no modifier moves the end outward. The step is 5 pixels with shift, otherwise 1.
void MultiwaveEditor::moveSelectionTowardEnd (const juce::ModifierKeys& mods)
{
    stopArrowKeysTimer();
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    if (HostModifiers::anyHeld (mods, HostModifiers::alt))
        moveSelectionToRight (shift);
    else if (HostModifiers::anyHeld (mods, HostModifiers::ctrl))
        moveSelectionStartToRight (shift);
    else
        moveSelectionEndToRight (shift);
    showArrowKeysReadout (true);
}

// Steps through the shown waves, not through all of them, and sets viewForemost directly, so the
// refresh is requested from the container here.
void MultiwaveEditor::stepForemost (bool next)
{
    const int count = getWaveCount();
    viewForemost = next ? shownWaves.next (viewForemost, count) : shownWaves.previous (viewForemost, count);
    container->containerRefresh (container->getIndexOfView (this), true, true);
}

void MultiwaveEditor::arrowKeyPressed (int code, const juce::ModifierKeys& mods, int n)
{
    const bool vertical = container->isVertical();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const int towardStart = vertical ? juce::KeyPress::upKey : juce::KeyPress::leftKey;
    const int towardEnd = vertical ? juce::KeyPress::downKey : juce::KeyPress::rightKey;

    if (code == towardStart || code == towardEnd)
    {
        // An empty selection has no ends to move, and the command key has no meaning along the
        // domain.
        if (command || selectionStart == selectionEnd)
            return;
        if (code == towardStart)
            moveSelectionTowardStart (mods, n);
        else
            moveSelectionTowardEnd (mods);
        return;
    }

    // Across the domain: the keys toward larger values nudge up or step to the previous wave.
    const bool towardHighValues = vertical ? code == juce::KeyPress::rightKey : code == juce::KeyPress::upKey;
    // Without command the step follows the bands on screen. Position 0 is at the top, so down goes
    // to the next wave; in a vertical container position 0 is at the right, so left does.
    if (command)
        incrementSelection (towardHighValues ? -n : n);
    else
        stepForemost (vertical ? code == juce::KeyPress::leftKey : code == juce::KeyPress::downKey);
}

// The wave under the pointer becomes foremost before the base class handles the click. A point
// that hits no wave leaves the choice alone.
void MultiwaveEditor::addToLocation (int x, int y, bool shift)
{
    const int wave = getWaveIndexAtPoint (x, y);
    if (wave >= 0)
        viewForemost = wave;
    SignalEditor::addToLocation (x, y, shift);
}

void MultiwaveEditor::startDragging (int x, int y, int dx, int dy, bool extend, bool alt)
{
    const int wave = getWaveIndexAtPoint (x, y);
    if (wave >= 0)
        viewForemost = wave;
    SignalEditor::startDragging (x, y, dx, dy, extend, alt);
}

// Draws values into the foremost wave along the pointer's path. It works out the wave's band,
// inverts the value mapping, lets drawingSegment find the samples and the two end values, and
// writes them with one record call.
void MultiwaveEditor::dragWithCommand (int x, int y, int dx, int dy)
{
    const int size = getSampleCount();
    const int shown = getShownCount();
    int wave = 0;
    if (size < 1 || (waveLayout == juxtaposed && shown == 0) || ! getForemostWave (wave))
        return;

    const bool vertical = container->isVertical();
    const int across = vertical ? getWidth() : getHeight();
    const int position = shownWaves.all ? wave : shownWaves.indexes.indexOf (wave);
    double low, high;
    waveBounds.get (wave, low, high);
    const double range = std::abs (high - low);

    int bandSize = across, bandOffset = 0;
    if (waveLayout == juxtaposed)
    {
        // Whole bands, counted from the right when vertical. With 300 pixels and 3 shown waves,
        // position 1 starts at 100; position 0 starts at 0 when horizontal but at 200 when
        // vertical.
        bandSize = across / shown;
        bandOffset = vertical ? (shown - 1 - position) * bandSize : position * bandSize;
    }

    const int px = x + dx, py = y + dy;
    // A band without a value scale (no pixels, or bounds that coincide) takes no values.
    if (bandSize <= 0 || ! (range > 0.0) || ! std::isfinite (range))
    {
        // The pointer is remembered even when nothing is written, so that a later segment does not
        // start from an outdated point.
        lastDrawX = px;
        lastDrawY = py;
        return;
    }

    // The inverse of the band mapping in shapeValuePixel. In a horizontal band of 100 at offset
    // 100 with bounds 0 to 10, y = 130 gives (100 - 130 + 100) / 10 = 7.
    const double perValue = bandSize / range;
    auto valueAt = [&] (int vx, int vy)
    {
        return vertical ? (vx - bandOffset) / perValue + low : (bandSize - vy + bandOffset) / perValue + low;
    };

    int from = 0, to = 0;
    double first = 0.0, second = 0.0;
    // Called while lastDrawX and lastDrawY still hold the previous point; they move on only
    // afterwards, whether or not there is something to write.
    const bool write = drawingSegment (px, py, size, valueAt, from, to, first, second);
    lastDrawX = px;
    lastDrawY = py;
    if (! write)
        return;

    {
        const ScopedRecordLock held (*this, object);
        multiwaveInterface->setRangeLine (object, client, wave, from, to, first, second);
    }
    setterRefresh (false);
    reportEdit (from, to);
}

// Returns -1 when no wave is hit. Juxtaposed waves are found by band alone, wherever the pointer
// is within it; superposed ones only when their sample under the pointer is drawn within 4 pixels
// of it.
int MultiwaveEditor::getWaveIndexAtPoint (int x, int y)
{
    const int shown = getShownCount();
    if (shown <= 0)
        return -1;

    const bool vertical = container->isVertical();
    if (waveLayout == juxtaposed)
    {
        // Rounded down like the band size in dragWithCommand, so that a click and a drawing stroke
        // agree on the band. At height 300 with 3 shown waves, y = 250 is position 2.
        const int bandSize = (vertical ? getWidth() : getHeight()) / shown;
        if (bandSize <= 0)
            return -1;
        // The pixels that the whole band size leaves over past the last band hold no wave.
        const int p = vertical ? shown - 1 - x / bandSize : y / bandSize;
        const int wave = getWaveAtPosition (p);
        return wave < getWaveCount() ? wave : -1;
    }

    const int i = indexUnder (domainCoordinate (x, y));
    const int other = axisDelta (x, y).y;
    int found = -1;
    for (int p = 0; p < shown && found < 0; ++p)
    {
        const int wave = getWaveAtPosition (p);
        if (wave < 0 || wave >= getWaveCount())
            continue;
        // The first match in shown order wins, even if the foremost wave also passes here.
        // Non-finite samples and indexes outside the wave are skipped before a pixel is computed.
        const auto s = readWave (object, wave);
        if (i >= 0 && i < s.size && std::isfinite (s[i]))
        {
            if (std::abs (valuePixel (s[i]) - other) <= 4)
                found = wave;
        }
    }
    // One release answers all the reads of the loop, which is why a match ends the loop through
    // found and does not return from inside it.
    multiwaveInterface->releaseWaves (object, client);
    return found;
}

//==================================================================================================
// The inner editor.

void MultiwaveEditor::doubleClick (int x, int y, bool command, bool)
{
    if (command && waveLayout == juxtaposed)
    {
        const int wave = getWaveIndexAtPoint (x, y);
        if (wave >= 0)
            openEditorForWave (wave);
        // Reached even when no band was hit, so a command double-click in this layout leaves the
        // selection alone.
        setterRefresh (true);
        return;
    }
    pasteCursorIndex = -1;
    editorDeselectAll();
}

void MultiwaveEditor::openEditorForWave (int wave)
{
    char buffer[256] = {};
    // The record may fill this buffer or point name at text of its own; the code below accepts
    // both, as well as null.
    char* name = buffer;
    void* waveObject = nullptr;
    void* waveRecord = nullptr;
    {
        const ScopedRecordLock held (*this, object);
        multiwaveInterface->getWaveObject (object, client, wave, &waveObject, &waveRecord, &name);
    }
    // Both pointers started as null, so a record that supplies no object or no interface for the
    // wave opens nothing.
    if (waveObject == nullptr || waveRecord == nullptr)
        return;
    // The search for the terminator stops after 255 bytes, so a longer name is cut there.
    const auto text = name != nullptr ? TextBytes::text (name, (int) strnlen (name, sizeof (buffer) - 1))
                                      : juce::String();
    inner.open (waveObject, static_cast<_vopa_guiInterface*> (waveRecord), text, wave);
}

void MultiwaveEditor::closeInnerEditor()
{
    inner.close();
}

void MultiwaveEditor::replaceInnerEditor (juce::Component* oldEditor, juce::Component* replacement)
{
    inner.replace (oldEditor, replacement);
}

void MultiwaveEditor::layOutChildren()
{
    inner.layOut();
}

//==================================================================================================
// The zoom cache.

StridedSamples MultiwaveEditor::readWave (void* objectToRead, int wave)
{
    float* values = nullptr;
    StridedSamples s;
    // The samples stay in memory that the record provides, so readers have to call releaseWaves
    // when they are done with them.
    multiwaveInterface->getWave (objectToRead, client, wave, &values, &s.size, &s.stride, &s.ringOnset, &s.ringSize,
                                 &s.ringOn);
    s.values = values;
    // Size 0 makes the bounds check of a reader reject every index, so the null pointer is not
    // followed.
    if (values == nullptr || s.size < 0)
        s.size = 0;
    return s;
}

// Appends to channels without clearing it, and returns the sample count of the whole object. The
// waves are left unreleased; both callers pass releaseWaves along as a separate callback.
int MultiwaveEditor::readCachedWaves (std::vector<StridedSamples>& channels)
{
    // Every wave is read; the cache keeps the first ones.
    for (int w = 0; w < getWaveCount(); ++w)
    {
        const auto s = readWave (object, w);
        if (w < MinMaxZoomCache::maxChannels)
            channels.push_back (s);
    }
    return getSampleCount();
}

void MultiwaveEditor::initZoomCache (bool lock, bool widen)
{
    auto read = [this] (std::vector<StridedSamples>& channels) { return readCachedWaves (channels); };

    // Each cached wave's bounds grow to hold its data.
    auto widenBounds = [this]
    {
        // Without levels there are no bins to widen from, and the bounds stay as they are.
        if (zoomCache.getLevels() == 0)
            return;
        // Clears the bounds only if the number of waves has changed; otherwise they are the base
        // that grows below.
        waveBounds.setSize (getWaveCount());
        for (int w = 0; w < zoomCache.getCachedChannels(); ++w)
        {
            double finestMin, finestMax, low, high;
            if (! zoomCache.finestBounds (w, &finestMin, &finestMax))
                continue;
            // Bounds of 0 to 1 with bins from -0.2 to 0.8 become -0.2 to 1. Waves beyond the
            // cached channels are not reached by this loop.
            waveBounds.get (w, low, high);
            waveBounds.set (w, juce::jmin (low, finestMin), juce::jmax (high, finestMax));
        }
    };

    // An empty function stands for no widening.
    buildZoomCache (lock, read, [this] { multiwaveInterface->releaseWaves (object, client); },
                    widen ? std::function<void()> (widenBounds) : std::function<void()>());
}

void MultiwaveEditor::getMinMaxMeanInRange (void* objectToRead, int wave, double samplesPerPixel,
                                            const StridedSamples& samples, int start, int n, double* min, double* max,
                                            double* mean)
{
    lookUpColumn (objectToRead, wave, samplesPerPixel, samples, start, n, min, max, mean);
}

// Reads the cache alone: it is given no samples and has nothing to fall back on.
void MultiwaveEditor::getMinMaxMeanFromCache (int wave, double samplesPerPixel, int start, int n, double* min,
                                              double* max, double* mean)
{
    zoomCache.read (wave, samplesPerPixel, start, n, min, max, mean);
}

// Takes the object and the samples from the pass, not from this editor, so that a pass over
// another object looks up that object's data.
void MultiwaveEditor::shapeLookUp (const SignalPass& pass, double samplesPerPixel, int start, int n, double* min,
                                   double* max, double* mean)
{
    getMinMaxMeanInRange (pass.object, pass.wave, samplesPerPixel, pass.samples, start, n, min, max, mean);
}
