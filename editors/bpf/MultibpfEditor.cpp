// MultibpfEditor: construction, record access, settings, the bands of the functions, the measures of
// the content, changes of the object and the configuration text.
#include "editors/bpf/MultibpfEditor.h"

#include "editors/bpf/BreakPointShapes.h"
#include "framework/ChannelLayout.h"
#include "framework/PixelConversion.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace BreakPoint;

MultibpfEditor* createMultibpfEditor (void* object, void* client, _vopa_guiInterfaceMultibpf* record,
                                      VopaContainer* container, VopaEditorListener* listener)
{
    return new MultibpfEditor (object, client, record, container, listener);
}

MultibpfEditor::MultibpfEditor (void* o, void* c, _vopa_guiInterfaceMultibpf* record, VopaContainer* cont,
                                VopaEditorListener* l)
    : BreakPointEditor (o, c, l, cont), multibpfInterface (record)
{
    // A base constructor cannot reach this override, so the colours derived from the background
    // and foreground are worked out here.
    backgroundColorChanged();
    namesFont = coordinatesFont;
    opacity = container->getOpacity();
    // Needs the record to be stored already: without it getFunctionCount answers 0 and the list
    // would be set up for an object without functions.
    shown.set (true, {}, getFunctionCount());
    init_color_mode();
    // The view's bounds start at the data's range, while its automatic bounds stay off.
    finishConstruction();
}

MultibpfEditor::~MultibpfEditor()
{
    // The inner editor goes while the view is still whole, before its members and base classes are
    // destroyed.
    inner.remove();
}

//==================================================================================================
// Record access.

int MultibpfEditor::functionCountOf (void* target)
{
    if (multibpfInterface == nullptr || multibpfInterface->getCount == nullptr)
        return 0;
    return juce::jmax (0, multibpfInterface->getCount (target, client));
}

// Unlike the function count, the size is passed on as the record gives it, so callers test for n
// <= 0 before they index, as both measures do.
int MultibpfEditor::pointCountOf (void* target)
{
    if (multibpfInterface == nullptr || multibpfInterface->getSize == nullptr)
        return 0;
    return multibpfInterface->getSize (target, client);
}

int MultibpfEditor::getFunctionCount() { return functionCountOf (object); }
int MultibpfEditor::getPointCount() { return pointCountOf (object); }
int MultibpfEditor::editedPointCount() { return getPointCount(); }

double MultibpfEditor::editedPointTime (int index)
{
    double t = 0.0, v = 0.0;
    readPoint (object, viewForemost, index, t, v);
    return t;
}

double MultibpfEditor::selectedPointTime (int index)
{
    double t = 0.0, v = 0.0;
    readPoint (object, 0, index, t, v);
    return t;
}

// Both outputs are overwritten with NaN before the record is asked. Loops here reuse the same two
// variables from point to point, and without this a read that writes nothing would repeat the
// previous point's numbers.
void MultibpfEditor::readPoint (void* target, int function, int index, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (multibpfInterface != nullptr && multibpfInterface->getPoint != nullptr)
        multibpfInterface->getPoint (target, client, function, index, &time, &value);
}

// The handle returned is what nextPoint takes to go on, and null ends the walk. The values that
// come with a null handle are not a point and must not be used.
void* MultibpfEditor::firstPoint (void* target, int function, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (multibpfInterface == nullptr || multibpfInterface->getFirstPoint == nullptr)
        return nullptr;
    return multibpfInterface->getFirstPoint (target, client, function, &time, &value);
}

void* MultibpfEditor::nextPoint (void* target, int function, void* handle, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (multibpfInterface == nullptr || multibpfInterface->getNextPoint == nullptr || handle == nullptr)
        return nullptr;
    return multibpfInterface->getNextPoint (target, client, function, handle, &time, &value);
}

bool MultibpfEditor::isVectorRecord()
{
    return multibpfInterface != nullptr && multibpfInterface->isVector != nullptr && multibpfInterface->isVector() != 0;
}

_vopa_guiInterface* MultibpfEditor::getInterface()
{
    return multibpfInterface != nullptr ? &multibpfInterface->header : nullptr;
}

//==================================================================================================
// Settings.

void MultibpfEditor::setColorMode (juce::StringArray modes)
{
    ColourModes::setFromWords (modes, colorModeIndex);
}

juce::StringArray MultibpfEditor::getColorMode()
{
    return juce::StringArray (ColourModes::toWord (colorModeIndex));
}

void MultibpfEditor::init_color_mode()
{
    setColorMode (juce::StringArray ("fgcolor"));
}

void MultibpfEditor::setViewLayout (juce::String layout)
{
    ChannelLayout::setFromWord (layout, functionLayout);
    // The strip is laid out by bands, so its background is made again once the layout is known.
    createAndDrawRangeRulerBackground();
}

juce::String MultibpfEditor::getViewLayout()
{
    return ChannelLayout::toWord (functionLayout);
}

bool MultibpfEditor::setShape (juce::String name)
{
    return BreakPointShapes::set (shape, name);
}

juce::String MultibpfEditor::getShape()
{
    return BreakPointShapes::toWord (shape);
}

void MultibpfEditor::setDrawNames (bool draw) { drawNames = draw; }
bool MultibpfEditor::getDrawNames() { return drawNames; }

// An index the object does not have is ignored and the old foremost function stays: with 3
// functions, -1 and 3 change nothing. Shrinking objects are handled separately, in
// recheckFunctions.
void MultibpfEditor::setViewForemost (int function)
{
    if (function >= 0 && function < getFunctionCount())
        viewForemost = function;
}

// The base's setter is reached only when the mode really changes; setting the current mode again
// has no effect.
void MultibpfEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    if (mode != autoBoundsMode)
        BreakPointEditor::setViewAutoBounds (mode);
}

void MultibpfEditor::setVisibleIndexes (bool all, juce::Array<int> indexes)
{
    shown.set (all, indexes, getFunctionCount());
}

juce::Array<int> MultibpfEditor::getVisibleIndexes()
{
    return shown.indexes;
}

juce::String MultibpfEditor::getVisibleIndexesAsString()
{
    return shown.toString();
}

// The style reaches namesFont alone; coordinatesFont is left as it is. The number is kept beside
// the font so that an unchanged style can return before the refresh and so that the configuration
// text can write it.
void MultibpfEditor::setFontStyle (juce::Font::FontStyleFlags style)
{
    if ((int) style == fontStyle)
        return;
    fontStyle = (int) style;
    namesFont.setStyleFlags ((int) style);
    setterRefresh (true);
}

void MultibpfEditor::backgroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    infoBackgroundBrighter = backgroundColour.brighter (0.2f);
    infoBackgroundDarker = backgroundColour.darker (0.2f);
    // Brightness decides the direction: above 0.6 the mark is darker than the background,
    // otherwise brighter. The alpha of 0.3 then lets what lies under it show through.
    zeroMarkColour = (backgroundColour.getBrightness() > 0.6f ? backgroundColour.darker (0.4f)
                                                              : backgroundColour.brighter (0.4f))
                         .withAlpha (0.3f);
}

void MultibpfEditor::foregroundColorChanged()
{
    // Of the derived colours this is the one that also depends on the foreground; the others
    // follow the background and need no update here.
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void MultibpfEditor::resized()
{
    if (getWidth() < 1 && getHeight() < 1)
        return;
    inner.layOut();
    // The pictures are marked only when one exists and its bounds differ from the present ones, so
    // a resize to the same size keeps them. The inner editor is laid out before this in either
    // case.
    if (hasPicture() && shownPictureBounds() != getLocalBounds())
    {
        markPicturesIfResized();
        createAndDrawRangeRulerBackground();
    }
    setPlaceholder (visible);
}

//==================================================================================================
// Bands.

double MultibpfEditor::Band::valueAt (int p) const
{
    // Undoes pixel() up to rounding. A horizontal band with start 100, size 50 and values 0 to 10
    // gives pixel 150 the value 0, pixel 125 the value 25 * 10 / 50 = 5 and pixel 100 the value
    // 10. An empty band divides by 1 instead of 0.
    const double pixels = vertical ? p - start : start + size - p;
    return valueMin + pixels * valueRange / (size > 0 ? size : 1);
}

double MultibpfEditor::Band::distance (int pixels) const
{
    // Screen y grows downwards while values grow upwards, hence the sign: over 50 pixels holding a
    // range of 10, a move by -10 pixels is a value change of +2. A vertical band keeps the sign.
    return (vertical ? pixels : -pixels) * valueRange / (size > 0 ? size : 1);
}

int MultibpfEditor::getShownCount()
{
    return shown.size (getFunctionCount());
}

// The two outputs are also inputs: the caller fills in its fallback first, and a bound the record
// does not give leaves it standing.
void MultibpfEditor::functionValueRange (void* target, int function, double& min, double& max)
{
    if (multibpfInterface == nullptr || multibpfInterface->getMinMax == nullptr)
        return;
    // The kept ranges are indexed by function alone, so another object's answer must not land
    // among them; it is asked for afresh each time.
    if (target != object || function < 0)
    {
        multibpfInterface->getMinMax (target, client, function, &min, &max);
        return;
    }
    if ((int) keptRanges.size() <= function)
        keptRanges.resize ((size_t) function + 1);
    // Taken after the resize, which may move the entries.
    auto& kept = keptRanges[(size_t) function];
    if (! kept.known)
    {
        // What the word leaves as it was stays NaN: the function has no range.
        kept.min = kept.max = std::numeric_limits<double>::quiet_NaN();
        multibpfInterface->getMinMax (target, client, function, &kept.min, &kept.max);
        kept.known = true;
    }
    // Each bound is judged by itself: with a caller's fallback of 0 to 1 and a kept pair of 0.25
    // and NaN, the answer is 0.25 to 1.
    if (! std::isnan (kept.min))
        min = kept.min;
    if (! std::isnan (kept.max))
        max = kept.max;
}

// The three stores go together, since ranges, bins and pictures all describe the same points. This
// has to happen before anything is measured again, or the measure would be answered from the old
// data.
void MultibpfEditor::forgetKeptData()
{
    keptRanges.clear();
    keptBins.clear();
    keptBands.forget();
}

// Brings the kept data in line with points first to last after a write in place. Bins are refilled
// at once, because comparing them tells whether the band needs drawing; ranges are just marked
// unknown and asked for again when next needed.
void MultibpfEditor::refillKeptData (int function, int first, int last)
{
    const int count = getPointCount();
    const ScopedRecordLock lock (*this, object);
    // Rows written by another object may leave some functions as they were: the bins' prints tell,
    // and only the bands of those that changed are drawn again.
    const int functions = function < 0 ? getFunctionCount() : function + 1;
    // For -1 this covers every function; for 2 the end is 3, so the loop visits function 2 alone.
    for (int f = function < 0 ? 0 : function; f < functions; ++f)
    {
        // Without usable bins there is nothing to compare against, so the function counts as
        // changed and its band is drawn again.
        bool changed = true;
        if (f < (int) keptBins.size())
        {
            auto& bins = keptBins[(size_t) f];
            // Bins built for another point count cannot be refilled over a span of rows; they are
            // dropped and left for a later build.
            if (bins.describes (count))
                changed = bins.refill (first, last, [&] (int i, double& t, double& v) { readPoint (object, f, i, t, v); });
            else
                bins.forget();
        }
        keptBands.written (f, changed);
    }
    for (int f = 0; f < (int) keptRanges.size(); ++f)
        if (function < 0 || f == function)
            keptRanges[(size_t) f].known = false;
}

// Takes the list by value because it sorts it. The gap is measured between neighbours, so a span
// can grow well beyond fanOut; duplicates have a gap of 0 and fall into the same span. Were fanOut
// 16, points 3, 10 and 40 would be refilled as 3 to 10 and 40 to 40. An empty list does nothing.
void MultibpfEditor::refillKeptData (int function, std::vector<int> written)
{
    // Points near each other are filled again in one span: a bin's points are read once.
    std::sort (written.begin(), written.end());
    for (size_t k = 0; k < written.size();)
    {
        size_t end = k + 1;
        while (end < written.size() && written[end] - written[end - 1] <= FunctionBins::fanOut)
            ++end;
        refillKeptData (function, written[k], written[end - 1]);
        k = end;
    }
}

// Whatever a new drawing feature reads for all bands has to be copied here and compared in Look's
// operator==. A value left out would let an old picture pass as current after that value changed.
KeptBandPictures::Look MultibpfEditor::bandsLook (void* target, int shapeDrawn, int bands, juce::Rectangle<int> bandArea)
{
    KeptBandPictures::Look look;
    look.object = target;
    look.functions = functionCountOf (target);
    look.points = pointCountOf (target);
    look.bands = bands;
    look.view = getLocalBounds();
    look.bandArea = bandArea;
    look.vertical = isVerticalOrientation();
    look.domainMin = container->getDomainMin();
    look.domainRange = container->getDomainRange();
    look.viewMin = viewMin;
    look.viewRange = viewRange;
    look.shape = shapeDrawn;
    look.thickness = getDrawnLineThickness();
    look.pointSize = pointSize;
    look.background = backgroundColour;
    look.foreground = foregroundColour;
    look.contrast = contrastColour;
    look.names = drawNames;
    look.namesFont = namesFont;
    look.coordinatesFont = coordinatesFont;
    // The selection belongs to the editor's own object; for another one the list stays empty and
    // does not influence the comparison.
    if (target == object)
        look.selection = selection;
    return look;
}

KeptBandPictures::BandLook MultibpfEditor::bandLook (void* target, int function, int start, int size)
{
    KeptBandPictures::BandLook look;
    look.function = function;
    look.start = start;
    look.size = size;
    // A listed function the object no longer has draws nothing.
    if (function >= 0 && function < functionCountOf (target))
    {
        look.colour = getBpfColor (target, function);
        // Because the scale is part of the look, a changed automatic range makes the band differ
        // from its kept picture, and it is drawn again in the new scale.
        bandScale (target, function, look.valueMin, look.valueRange);
    }
    return look;
}

// Answers null for another object, a negative function or a record read by walking, since the bins
// read points by index. The pointer leads into keptBins: a later call for a higher function may
// enlarge that vector and leave it dangling, so it must be used before then.
const FunctionBins* MultibpfEditor::builtBinsOf (void* target, int function)
{
    if (target != object || function < 0 || ! isVectorRecord())
        return nullptr;
    if ((int) keptBins.size() <= function)
        keptBins.resize ((size_t) function + 1);
    auto& bins = keptBins[(size_t) function];
    const int count = pointCountOf (target);
    if (! bins.describes (count))
        bins.build (count, [&] (int i, double& t, double& v) { readPoint (target, function, i, t, v); });
    return &bins;
}

// The thresholds guard building alone; bins that already fit the point count are used however few
// points are visible. With 10000 points and a domain extent of 800, building needs at least 2500
// visible points for the first test and 3200 for the second, so it starts at 3200.
const FunctionBins* MultibpfEditor::binsOf (void* target, int function, int visiblePoints)
{
    if (target != object || function < 0)
        return nullptr;
    const int count = pointCountOf (target);
    if (function < (int) keptBins.size() && keptBins[(size_t) function].describes (count))
        return &keptBins[(size_t) function];
    // Building reads every point: worth it only when a render reads a good share of them anyway,
    // crowded enough for bins to hold whole runs of a pixel column.
    if (visiblePoints < count / 4 || visiblePoints < 4 * domainExtent())
        return nullptr;
    return builtBinsOf (target, function);
}

void MultibpfEditor::bandScale (void* target, int function, double& valueMin, double& valueRange)
{
    // What the range leaves untouched stays the view's bounds. Asked only when automatic bounds use
    // it: after a write the record reads every point of the function again to answer.
    if (autoBoundsMode != VopaTypes::autobounds_off)
    {
        double min = viewMin, max = viewMax;
        functionValueRange (target, function, min, max);
        valueMin = min;
        // The absolute value keeps the span positive even if the record answers a maximum below
        // its minimum.
        valueRange = std::abs (max - min);
    }
    else
    {
        valueMin = viewMin;
        valueRange = viewRange;
    }
    // A constant function, with both bounds at 0.5, would leave no span to map over; with 1 the
    // band runs from 0.5 to 1.5 and the function lies on its low edge.
    if (valueRange == 0.0)
        valueRange = 1.0;
}

void MultibpfEditor::getBpfBounds (void* target, int function, double* valueMin, double* valueRange, int* bandStart,
                                   int* bandSize)
{
    const bool vertical = isVerticalOrientation();
    const int total = vertical ? getWidth() : getHeight();
    const int count = functionCountOf (target);
    const int n = shown.size (count);
    // With nothing shown there is no band to divide the view into, and the division by n below
    // would fail. The range is given as 0 here, unlike in the other case, so it is not fit for
    // mapping values.
    if (n < 1)
    {
        *valueMin = 0.0;
        *valueRange = 0.0;
        *bandStart = 0;
        *bandSize = total;
        return;
    }

    const int position = shown.positionOf (function, count);
    // Whole pixels: three shown functions in 100 pixels get 33 each, which leaves one over.
    const int size = total / n;
    if (functionLayout == superposed)
    {
        *bandStart = 0;
        *bandSize = total;
    }
    else
    {
        // The pixels the whole band size leaves over belong to no band (left, or at the bottom).
        *bandStart = (int) ChannelLayout::bandStart (position, size, total, vertical);
        *bandSize = size;
    }
    bandScale (target, function, *valueMin, *valueRange);
}

MultibpfEditor::Band MultibpfEditor::getBpfBounds (int function)
{
    Band band;
    band.function = function;
    band.position = shown.positionOf (function, getFunctionCount());
    band.vertical = isVerticalOrientation();
    getBpfBounds (object, function, &band.valueMin, &band.valueRange, &band.start, &band.size);
    return band;
}

//==================================================================================================
// Measures.

void MultibpfEditor::initOriginalLength (bool lock, void* target, double* length, double* domainStart)
{
    // Function 0 alone is measured, so a later function whose times reach further does not
    // lengthen the domain.
    const int n = pointCountOf (target);
    if (n <= 0)
    {
        *length = 1.0;
        *domainStart = 0.0;
        return;
    }

    const ScopedRecordLock held (lock, *this, target);

    // The last finite time of the first function, searching back: a time that is not a number
    // never becomes the length.
    double t = 0.0, v = 0.0;
    // With times 0, 1, 2 and NaN the search steps from index 3 to index 2 and the length is 2. If
    // no time is finite, or the one found is 0 or below, the length is 1.
    int i = n - 1;
    readPoint (target, 0, i, t, v);
    while (! isFinite (t) && i > 0)
        readPoint (target, 0, --i, t, v);
    *length = isFinite (t) && t > 0.0 ? t : 1.0;

    // A record read by walking hands out its first point through its own word; if that time is not
    // finite, the search goes on by index from point 1.
    if (isVectorRecord())
        readPoint (target, 0, 0, t, v);
    else
        firstPoint (target, 0, t, v);
    for (int j = 1; ! isFinite (t) && j < n; ++j)
        readPoint (target, 0, j, t, v);
    const double first = isFinite (t) ? t : 0.0;


    // The start is held at 0 or below, for a forced start as well: a first time of 2 gives 0, one
    // of -3 gives -3.
    const double start = forcedHMinOn ? forcedHMin : first;
    *domainStart = start > 0.0 ? 0.0 : start;
}

void MultibpfEditor::init_v_range (bool lock, void* target, double* min, double* max)
{
    const int n = pointCountOf (target);
    if (n <= 0)
    {
        *min = 0.0;
        *max = 1.0;
        return;
    }

    const ScopedRecordLock held (lock, *this, target);

    // Seeded with the infinities, so that the range fits the values wherever they lie, and an object
    // without a finite value measures as the base's default (0 to 1).
    double low = std::numeric_limits<double>::infinity(), high = -low;
    // Values that are not finite are skipped, since a single infinity would stretch the range
    // beyond anything that can be drawn.
    auto fold = [&] (double value)
    {
        if (! isFinite (value))
            return;
        low = juce::jmin (low, value);
        high = juce::jmax (high, value);
    };

    const int count = functionCountOf (target);
    const bool byIndex = isVectorRecord();
    double t = 0.0, v = 0.0;
    for (int f = 0; f < count; ++f)
    {
        // The object's functions through their bins: built by this pass over the points, and kept,
        // they answer the next measure reading only what was written since.
        const auto* bins = builtBinsOf (target, f);
        // Bins that answer true have folded their function into low and high already. Without
        // bins, or when they answer false, the points are read one after the other below.
        if (bins != nullptr
            && bins->foldFiniteRange (low, high, [&] (int i, double& ti, double& vi) { readPoint (target, f, i, ti, vi); }))
            continue;
        if (byIndex)
        {
            for (int i = 0; i < n; ++i)
            {
                readPoint (target, f, i, t, v);
                fold (v);
            }
        }
        else
        {
            for (void* h = firstPoint (target, f, t, v); h != nullptr; h = nextPoint (target, f, h, t, v))
                fold (v);
        }
    }
    // If every finite value is 3, the range would have no height, so it becomes 3 to 4.
    if (low == high)
        high = low + 1.0;
    *min = low;
    *max = high;

}

//==================================================================================================
// Changes of the object.

void MultibpfEditor::recheckFunctions()
{
    const int count = getFunctionCount();
    shown.recheck (count);
    // With 3 functions left, a foremost index of 4 becomes 2. With none left it becomes 0, which
    // isForemostValid still refuses because 0 is not below a count of 0.
    if (viewForemost >= count)
        viewForemost = juce::jmax (0, count - 1);
}

bool MultibpfEditor::isForemostValid()
{
    return viewForemost >= 0 && viewForemost < getFunctionCount();
}

// Nothing tells here which points changed, so everything kept is dropped, and before followChange,
// whose measures would otherwise find the old data.
void MultibpfEditor::objectChanged (VopaTypes::change_type change)
{
    forgetKeptData();
    followChange (change);
}

void MultibpfEditor::rowsWritten (int first, int last)
{
    // The rows are known but not the function, hence -1. The refill comes first so that the
    // measures after it read current bins and ranges.
    refillKeptData (-1, first, last);
    followChange (VopaTypes::change_other);
}

void MultibpfEditor::ownChangeHeard (VopaTypes::change_type change, int first, int last)
{
    // The inner editor's object is not followed by the view's writes.
    if (inner.get() != nullptr)
    {
        changeHeard (change, first, last);
        return;
    }
    // Each write also marked the picture to be drawn again: one drawn since shows it.
    const bool drawn = ! pictures.backgroundDirty;
    // Noted before followChange, which marks the picture dirty again and may move the bounds or
    // trim the selection. If neither differs afterwards, the picture drawn since the write still
    // holds and the mark is taken back.
    const double min = viewMin, max = viewMax;
    const auto selected = selection;
    followChange (change);
    if (drawn && viewMin == min && viewMax == max && selection == selected)
        pictures.backgroundDirty = false;
}

void MultibpfEditor::sizeChanged()
{
    // Ranges and bins do not depend on pixels. The kept band pictures need no call either: their
    // look holds the view's bounds, so a new size rules them out by itself.
    if (auto* editor = inner.get())
        editor->sizeChanged();
    pictures.backgroundDirty = true;
    if (! noRepaint)
        repaint();
}

void MultibpfEditor::followChange (VopaTypes::change_type change)
{
    pictures.backgroundDirty = true;
    // Function indexes are brought into range first, so that the selection check and the measures
    // after it do not work with a function the object has lost.
    recheckFunctions();
    checkSelectionAgainstData();
    if (auto* editor = inner.get())
    {
        // While an inner editor is open, the change is handed to it and this view's own measures
        // are skipped.
        editor->objectChanged (change);
        return;
    }

    measureAfterChange (change);
}

void MultibpfEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    // The inner editor shows a function of the object that goes.
    inner.remove();
    object = newObject;
    // Goes the opposite way to getInterface, which hands out the address of the header. The cast
    // holds only for a multibpf record whose header is its first member, so the caller must not
    // pass any other kind.
    multibpfInterface = reinterpret_cast<_vopa_guiInterfaceMultibpf*> (record);
    VopaEditor::initOriginalLength (true);
    // Until this call the ranges, bins and band pictures still describe the old object, so it must
    // not be left out or made conditional.
    objectChanged (VopaTypes::change_other);
}

//==================================================================================================
// Configuration text.

juce::String MultibpfEditor::getConfigAsString()
{
    // Settings are added only where they differ from the literals tested here, so a thickness of 3
    // adds ", thickness 3" and one of 1 adds nothing. Whoever changes a field's initial value must
    // change its test too, or the text will leave out a setting that matters.
    auto text = "interface multibpf, " + getBasicConfigAsString();
    if (shape != shapeBpf)
        text << ", shape " << getShape();
    if (lineThickness != 1)
        text << ", thickness " << lineThickness;
    if (functionLayout != juxtaposed)
        text << ", layout " << getViewLayout();
    if (viewOpacity != 1.0f)
        text << ", opacity " << juce::String (viewOpacity);
    if (viewForemost != 0)
        text << ", foremost " << viewForemost;
    if (colorModeIndex != ColourModes::fgcolor)
        text << ", colormode " << getColorMode()[0];
    if (drawNames)
        text << ", showcolnames 1";
    if (! shown.all)
        text << ", visibleindices " << getVisibleIndexesAsString();
    if (fontSize != 10)
        text << ", fontsize " << fontSize;
    if (fontStyle != 0)
        text << ", fontstyle " << fontStyle;
    return text;
}
