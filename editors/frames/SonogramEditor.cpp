// SonogramEditor's record, depth and configuration: the length and bins of the content, the colour
// mode, the depth with its automatic modes (also reached as the "color" parameter), what a change of
// the object re-reads, and the configuration text.
#include "editors/frames/SonogramEditor.h"

#include "framework/ColourModes.h"
#include "framework/RangeStatistics.h"
#include "framework/StridedSamples.h"
#include "framework/VopaUtilities.h"
#include "framework/TextBytes.h"

namespace
{
/** The largest single-precision value: where a record's minimum starts, and its maximum negated. */
constexpr double sonogramStatStart = 3.4028234663852886e38;

const juce::String sonogramColorParameter ("color");

/** The most values a change measures on the message thread (about a millisecond's reading), and the
    values in each piece of a measure in the background. */
constexpr long long valuesMeasuredAtOnce = 1LL << 18;
/** The most a first picture measures on the message thread: a few milliseconds, of the order of its
    drawing, rather than a second picture once the range lands. */
constexpr long long valuesMeasuredForFirstPicture = 1LL << 21;
} // namespace

SonogramEditor* createSonogramEditor (void* object, void* client, _vopa_guiInterfaceSono* record,
                                      VopaContainer* container, VopaEditorListener* listener)
{
    if (record == nullptr || container == nullptr)
        return nullptr;
    return new SonogramEditor (object, client, record, container, listener);
}

SonogramEditor::SonogramEditor (void* o, void* c, _vopa_guiInterfaceSono* r, VopaContainer* cont,
                                VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), stripEdgeColor (backgroundColour.darker (0.2f)), record (r)
{
    contrastColour = foregroundColour.withAlpha (0.6f);
    depthChannelCount = 1;
    opacity = container->getOpacity();
    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);
    init_color_mode();
    init_depth_range (true);
    measuredFrames = frameCountOf (object, true);
    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);
    typeName = TextBytes::text (record->header.name != nullptr ? record->header.name : "");
    viewName = typeName;
}

SonogramEditor::~SonogramEditor() = default;

_vopa_guiInterface* SonogramEditor::getInterface()
{
    return record != nullptr ? &record->header : nullptr;
}

void SonogramEditor::replaceObject (void* newObject, _vopa_guiInterface* newRecord)
{
    // The old object may go once this returns: nothing may read it any more.
    backgroundRange.cancel();
    backgroundDepth.cancel();
    backgroundFrames.cancel();
    framesRead = nullptr;
    object = newObject;
    record = reinterpret_cast<_vopa_guiInterfaceSono*> (newRecord);
    VopaEditor::initOriginalLength (true);
    measuredFrames = -1;
    objectChanged (VopaTypes::change_other);
}

//==================================================================================================
// Record reads.

bool SonogramEditor::objectIsMatrix (void* target)
{
    return record->isMatrix (target, client) != 0;
}

int SonogramEditor::frameCountOf (void* target, bool lock)
{
    if (! lock)
        return record->getFrameCount (target, client);
    ScopedRecordLock locked (*this, target);
    return record->getFrameCount (target, client);
}

void SonogramEditor::initOriginalLength (bool lock, void* target, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, target);
    double measured = record->getLength (target, client);
    if (objectIsMatrix (target))
        measured = measured * step + offset;
    *length = measured;
    *hMin = 0.0;
}

void SonogramEditor::init_v_range (bool lock, void* target, double* min, double* max)
{
    const ScopedRecordLock held (lock, *this, target);
    *min = 0.0;
    *max = record->getBinCount (target, client);
}

void SonogramEditor::setStep (double newStep)
{
    step = newStep;
    VopaEditor::initOriginalLength (false);
}

void SonogramEditor::setOffset (double newOffset)
{
    offset = newOffset;
    VopaEditor::initOriginalLength (false);
}

//==================================================================================================
// Colour mode.

void SonogramEditor::setColorMode (juce::StringArray modes)
{
    int mode = colorMode;
    if (! modes.isEmpty() && ColourModes::fromWord (modes[0], mode)
        && (mode == ColourModes::rainbow || mode == ColourModes::fgcolor))
        colorMode = mode;
}

juce::StringArray SonogramEditor::getColorMode()
{
    return { colorMode == ColourModes::fgcolor ? "fgcolor" : "rainbow" };
}

void SonogramEditor::init_color_mode()
{
    setColorMode ({ "rainbow" });
}

void SonogramEditor::backgroundColorChanged()
{
    stripEdgeColor = backgroundColour.darker (0.2f);
}

void SonogramEditor::foregroundColorChanged()
{
    contrastColour = foregroundColour.withAlpha (0.6f);
}

//==================================================================================================
// Depth.

void SonogramEditor::setDepthRange (double lo, double hi)
{
    VopaEditor::setDepth ({ lo, hi });
}

void SonogramEditor::setDepth (juce::Array<double> values)
{
    // A depth given is not replaced by one measured before it.
    backgroundDepth.cancel();
    VopaEditor::setDepth (values);
    depthIsDefault = false;
}

void SonogramEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    autoBoundsMode = mode;
    if (mode != VopaTypes::autobounds_off)
        init_depth_range (true);
    else if (depthMode() == VopaTypes::autobounds_off)
        backgroundDepth.cancel();
}

void SonogramEditor::setViewBoundsToContent()
{
    init_depth_range (true);
}

int SonogramEditor::depthMode() const
{
    for (int mode : { VopaTypes::autobounds_minmax, VopaTypes::autobounds_reminmax, VopaTypes::autobounds_meanstddev })
        if (autoBoundsMode == mode || colorAutoRangeMode == mode)
            return mode;
    return VopaTypes::autobounds_off;
}

void SonogramEditor::init_depth_range (bool lock, bool afterChange)
{
    const int mode = depthMode();
    heldFrames = -1;
    if (mode != VopaTypes::autobounds_off
        && measuresInBackground (afterChange ? valuesMeasuredAtOnce : valuesMeasuredForFirstPicture))
    {
        measureDepthInBackground (mode);
        return;
    }
    // Not under the record's lock: the piece being measured may wait for it.
    jassert (lock || ! backgroundDepth.isMeasuring());
    backgroundDepth.cancel();

    const ScopedRecordLock held (lock, *this, object);
    if (mode == VopaTypes::autobounds_minmax)
    {
        double min = sonogramStatStart, max = -sonogramStatStart;
        record->getMinMax (object, client, -1, 0, &min, &max);
        setDepthRange (min, max);
    }
    else if (mode == VopaTypes::autobounds_reminmax)
    {
        double o1 = sonogramStatStart, o2 = -sonogramStatStart, o3 = sonogramStatStart, o4 = -sonogramStatStart, lo = 0.0, hi = 0.0;
        measureHeldStatistics (-1, 0, o1, o2, o3, o4);
        RangeStatistics::combine (o1, o2, o3, o4, lo, hi);
        setDepthRange (lo, hi);
    }
    else if (mode == VopaTypes::autobounds_meanstddev)
    {
        double mean = 0.0, deviation = 0.5;
        record->getMeanStdDev (object, client, &mean, &deviation);
        setDepthRange (mean - 2.0 * deviation, mean + 2.0 * deviation);
    }
    else
    {
        VopaEditor::setDepth ({});
    }
}

void SonogramEditor::update_depth_range (bool lock, int from, int to)
{
    // The measure under way takes in the frames appended since it started when it lands.
    if (backgroundDepth.isMeasuring())
        return;
    const int mode = depthMode();
    const double curLo = depthLow(), curHi = depthHigh();

    if (mode == VopaTypes::autobounds_minmax)
    {
        heldFrames = -1;
        double min = sonogramStatStart, max = -sonogramStatStart;
        {
            const ScopedRecordLock held (lock, *this, object);
            record->getMinMax (object, client, from, to, &min, &max);
        }
        const double lo = juce::jmin (min, curLo), hi = juce::jmax (max, curHi);
        if (lo != curLo || hi != curHi)
            setDepthRange (lo, hi);
    }
    else if (mode == VopaTypes::autobounds_reminmax)
    {
        // The second pair leaves out stray values of the whole data: the range of the new frames
        // alone cannot widen it, and the depth is the one the mode gives for the data held,
        // whenever the frames came. A small matrix is measured whole again; a large one's frames
        // appended after those held are measured alone and their statistics merged with the held
        // ones'. A measure with no ordered range keeps the depth.
        double o1 = sonogramStatStart, o2 = -sonogramStatStart, o3 = sonogramStatStart, o4 = -sonogramStatStart, lo = 0.0, hi = 0.0;
        {
            const ScopedRecordLock held (lock, *this, object);
            measureHeldStatistics (from, to, o1, o2, o3, o4);
        }
        RangeStatistics::combine (o1, o2, o3, o4, lo, hi);
        if (hi > lo)
            setDepthRange (lo, hi);
    }
    else
    {
        init_depth_range (lock, true);
    }
}

void SonogramEditor::measureHeldStatistics (int from, int to, double& o1, double& o2, double& o3, double& o4)
{
    // Each run of frames weighs by all its values: the records leave values that are not numbers out
    // of their statistics without saying how many.
    const int bins = record->getBinCount (object, client);
    if (from >= 0 && from == heldFrames && to >= from && isLargeMatrix (valuesMeasuredAtOnce))
    {
        record->getRangeStats (object, client, from, to, &o1, &o2, &o3, &o4);
        heldStatistics = heldStatistics.merged (RangeStatistics::Summary::of ((to - from + 1.0) * bins, o1, o2, o3, o4));
        heldFrames = to + 1;
        heldStatistics.statistics (o1, o2, o3, o4);
        return;
    }
    record->getRangeStats (object, client, -1, 0, &o1, &o2, &o3, &o4);
    heldFrames = objectIsMatrix (object) ? record->getFrameCount (object, client) : -1;
    heldStatistics = RangeStatistics::Summary::of ((double) heldFrames * bins, o1, o2, o3, o4);
}

void SonogramEditor::shownDepth (double& low, double& high)
{
    low = depthLow();
    high = depthHigh();
    if (! depthMin.isEmpty())
        return;
    if (! dataRangeKnown)
    {
        // No value at all: nothing is drawn, whatever the span.
        dataLow = dataHigh = 0.0;
        if (measuresInBackground (valuesMeasuredForFirstPicture))
        {
            // A large matrix's first picture is not held up by a whole read: its colours span frames
            // sampled across it until the whole is measured in the background.
            measureSampledFrames();
            measureDataInBackground();
        }
        else
        {
            measureDataRange (-1, 0);
        }
        dataRangeKnown = true;
    }
    low = dataLow;
    high = dataHigh;
}

void SonogramEditor::dataChanged (DepthMeasure depth, int from, int to)
{
    if (depth == DepthMeasure::whole)
    {
        if (dataRangeKnown && depthMin.isEmpty() && measuresInBackground (valuesMeasuredAtOnce))
        {
            measureDataInBackground();
            return;
        }
        backgroundRange.cancel();
        dataRangeKnown = false;
    }
    else if (depth == DepthMeasure::frames && dataRangeKnown)
    {
        measureDataRange (from, to);
    }
}

bool SonogramEditor::isLargeMatrix (long long values)
{
    return objectIsMatrix (object)
           && (long long) record->getFrameCount (object, client) * record->getBinCount (object, client) > values;
}

bool SonogramEditor::measuresInBackground (long long values)
{
    const ScopedRecordLock locked (*this, object);
    return isLargeMatrix (values);
}

namespace
{
/** The lowest and highest value of the pieces taken in: min above max while there was none. */
struct MeasuredRange
{
    double min = sonogramStatStart, max = -sonogramStatStart;
};

/** Widens the range by the values of frames from..to. */
void takeInMinMax (_vopa_guiInterfaceSono* r, void* o, void* c, int from, int to, MeasuredRange& range)
{
    double lo = sonogramStatStart, hi = -sonogramStatStart;
    r->getMinMax (o, c, from, to, &lo, &hi);
    if (lo <= hi)
    {
        range.min = juce::jmin (range.min, lo);
        range.max = juce::jmax (range.max, hi);
    }
}

/** Merges the statistics of frames from..to (of `bins` values each) into `statistics`. */
void takeInStatistics (_vopa_guiInterfaceSono* r, void* o, void* c, int from, int to, int bins,
                       RangeStatistics::Summary& statistics)
{
    double o1 = sonogramStatStart, o2 = -sonogramStatStart, o3 = sonogramStatStart, o4 = -sonogramStatStart;
    r->getRangeStats (o, c, from, to, &o1, &o2, &o3, &o4);
    statistics = statistics.merged (RangeStatistics::Summary::of ((to - from + 1.0) * bins, o1, o2, o3, o4));
}
} // namespace

int SonogramEditor::measureInBackground (BackgroundRange& measure, std::function<void (int from, int to, int bins)> read,
                                         BackgroundRange::Landed landed)
{
    int frames = 0, bins = 0;
    {
        const ScopedRecordLock locked (*this, object);
        frames = record->getFrameCount (object, client);
        bins = record->getBinCount (object, client);
    }
    auto* r = record;
    void* o = object;
    void* c = client;
    measure.start (
        frames, (int) juce::jmax (1LL, valuesMeasuredAtOnce / juce::jmax (1, bins)),
        [r, o, c, bins, read = std::move (read)] (int from, int to)
        {
            if (r->header.lock != nullptr)
                r->header.lock (o, c, 0);
            read (from, to, bins);
            if (r->header.unlock != nullptr)
                r->header.unlock (o, c);
        },
        std::move (landed));
    return frames;
}

bool SonogramEditor::readsMovedFramesFirst()
{
    // Only a kept picture of the view's size and layout may stand for the new one meanwhile.
    if (! hasPicture() || shownPictureBounds() != getLocalBounds() || pictures.layoutChanged
        || getAllBuffersVisible() || ! visible)
        return false;
    // The frames being read: the kept picture stays until they are.
    if (backgroundFrames.isMeasuring())
        return true;

    StridedSamples frames;
    int columns = 0;
    {
        const ScopedRecordLock locked (*this, object);
        if (! objectIsMatrix (object))
            return false;
        float* values = nullptr;
        record->getMatrix (object, client, &frames.size, &columns, &values, &frames.ringOnset, &frames.ringSize,
                           &frames.ringOn);
        record->releaseMatrix (object, client);
        frames.values = values;
    }
    // A first picture reads memory just written; a small matrix is read at once whatever it costs.
    if (frames.values == nullptr || framesRead == nullptr || frames.values == framesRead
        || (long long) frames.size * columns <= valuesMeasuredForFirstPicture)
        return false;

    int start = 0, end = 0;
    double framesPerPixel = 1.0;
    if (! shownFrameSpan (frames.size, columns, start, end, framesPerPixel))
        return false;
    auto shown = std::make_shared<std::vector<int>>();
    if (framesPerPixel <= 1.5)
        for (int i = start; i <= end; ++i)
            shown->push_back (i);
    else
        for (const auto& column : sampledColumns (start, end, framesPerPixel, frames.size))
            shown->push_back (column.source);

    // Each page of each frame read once, a piece of frames at a time under the record's lock; the
    // memory is taken anew each piece, since the library may move it between them.
    struct Read
    {
        const float* values = nullptr;
        float sum = 0.0f;
    };
    auto read = std::make_shared<Read>();
    constexpr int floatsPerPage = 1024, framesPerPiece = 64;
    backgroundFrames.start (
        (int) shown->size(), framesPerPiece,
        [r = record, o = object, c = client, shown, read] (int from, int to)
        {
            if (r->header.lock != nullptr)
                r->header.lock (o, c, 0);
            StridedSamples now;
            float* values = nullptr;
            r->getMatrix (o, c, &now.size, &now.stride, &values, &now.ringOnset, &now.ringSize, &now.ringOn);
            now.values = values;
            const long long total = (long long) now.size * now.stride;
            for (int k = from; k <= to && values != nullptr; ++k)
            {
                const int frame = (*shown)[(size_t) k];
                const long long first = frame < now.size ? now.offsetOf (frame) : total;
                const long long last = juce::jmin (total, first + now.stride) - 1;
                for (long long i = first; i <= last; i += floatsPerPage)
                    read->sum += values[i];
                if (first <= last)
                    read->sum += values[last];
            }
            read->values = values;
            r->releaseMatrix (o, c);
            if (r->header.unlock != nullptr)
                r->header.unlock (o, c);
        },
        [this, read]
        {
            framesRead = read->values;
            showLandedRead();
        });
    return true;
}

void SonogramEditor::measureDataInBackground()
{
    if (backgroundRange.isMeasuring())
    {
        measureAgain = true;
        return;
    }
    measureAgain = false;
    appendedLow = sonogramStatStart;
    appendedHigh = -sonogramStatStart;

    auto range = std::make_shared<MeasuredRange>();
    measureInBackground (
        backgroundRange,
        [r = record, o = object, c = client, range] (int from, int to, int) { takeInMinMax (r, o, c, from, to, *range); },
        [this, range] { dataRangeMeasured (range->min, range->max); });
}

void SonogramEditor::measureDepthInBackground (int mode)
{
    // A change while the mode's measure runs has it measured once more after it lands, so that
    // changes coming faster than a measure still show.
    if (backgroundDepth.isMeasuring() && mode == depthModeMeasured)
    {
        depthMeasureAgain = true;
        return;
    }
    depthMeasureAgain = false;
    depthModeMeasured = mode;

    struct Gathered
    {
        MeasuredRange range;
        RangeStatistics::Summary statistics;
    };
    auto gathered = std::make_shared<Gathered>();
    depthFramesMeasured = measureInBackground (
        backgroundDepth,
        [r = record, o = object, c = client, mode, gathered] (int from, int to, int bins)
        {
            if (mode == VopaTypes::autobounds_minmax)
                takeInMinMax (r, o, c, from, to, gathered->range);
            else
                takeInStatistics (r, o, c, from, to, bins, gathered->statistics);
        },
        [this, gathered] { depthMeasured (gathered->range.min, gathered->range.max, gathered->statistics); });
}

void SonogramEditor::depthMeasured (double min, double max, RangeStatistics::Summary statistics)
{
    const int mode = depthModeMeasured, from = depthFramesMeasured;
    // The modes changed meanwhile: a mode set measures again, none keeps the depth.
    if (mode != depthMode())
        return;
    const double lo = depthLow(), hi = depthHigh();
    {
        // Frames appended while the measure ran are taken in now, as an append would take them in.
        const ScopedRecordLock locked (*this, object);
        const int frames = record->getFrameCount (object, client), bins = record->getBinCount (object, client);
        MeasuredRange range { min, max };
        if (frames > from)
        {
            if (mode == VopaTypes::autobounds_minmax)
                takeInMinMax (record, object, client, from, frames - 1, range);
            else
                takeInStatistics (record, object, client, from, frames - 1, bins, statistics);
        }

        double o1 = sonogramStatStart, o2 = -sonogramStatStart, o3 = sonogramStatStart, o4 = -sonogramStatStart;
        statistics.statistics (o1, o2, o3, o4);
        if (mode == VopaTypes::autobounds_minmax)
        {
            setDepthRange (range.min, range.max);
        }
        else if (mode == VopaTypes::autobounds_reminmax)
        {
            double low = 0.0, high = 0.0;
            RangeStatistics::combine (o1, o2, o3, o4, low, high);
            setDepthRange (low, high);
            heldStatistics = statistics;
            heldFrames = juce::jmax (frames, from);
        }
        else
        {
            // The mean and deviation the record answers for the whole: the second pair's middle
            // and half its width.
            const double mean = statistics.count > 0.0 ? statistics.mean : 0.0;
            const double deviation = statistics.count > 0.0 ? std::sqrt (juce::jmax (statistics.variance, 0.0)) : 0.5;
            setDepthRange (mean - 2.0 * deviation, mean + 2.0 * deviation);
        }
    }
    if (depthMeasureAgain)
        measureDepthInBackground (mode);
    if (autoBoundsMode != VopaTypes::autobounds_off && ! (lo == depthLow() && hi == depthHigh()))
        createAndDrawRangeRulerBackground();
    showLandedRead();
}

void SonogramEditor::dataRangeMeasured (double min, double max)
{
    if (appendedLow <= appendedHigh)
    {
        min = juce::jmin (min, appendedLow);
        max = juce::jmax (max, appendedHigh);
    }
    // No value at all: nothing is drawn, whatever the span.
    dataLow = min <= max ? min : 0.0;
    dataHigh = min <= max ? max : 0.0;
    dataRangeKnown = true;
    if (measureAgain)
        measureDataInBackground();
    showLandedRead();
}

void SonogramEditor::measureSampledFrames()
{
    const ScopedRecordLock locked (*this, object);
    const int frames = record->getFrameCount (object, client);
    const int sampled = (int) juce::jlimit (1LL, (long long) juce::jmax (frames, 1),
                                            valuesMeasuredAtOnce / juce::jmax (1, record->getBinCount (object, client)));
    double min = sonogramStatStart, max = -sonogramStatStart;
    for (int i = 0; i < sampled; ++i)
    {
        const int frame = (int) ((long long) i * frames / sampled);
        double lo = sonogramStatStart, hi = -sonogramStatStart;
        record->getMinMax (object, client, frame, frame, &lo, &hi);
        if (lo <= hi)
        {
            min = juce::jmin (min, lo);
            max = juce::jmax (max, hi);
        }
    }
    dataLow = min <= max ? min : 0.0;
    dataHigh = min <= max ? max : 0.0;
}

void SonogramEditor::measureDataRange (int from, int to)
{
    double min = sonogramStatStart, max = -sonogramStatStart;
    {
        const ScopedRecordLock locked (*this, object);
        record->getMinMax (object, client, from, to, &min, &max);
    }
    if (! (min <= max))
        return;
    const bool first = ! dataRangeKnown;
    dataLow = first ? min : juce::jmin (dataLow, min);
    dataHigh = first ? max : juce::jmax (dataHigh, max);
    // Frames appended while the whole is measured in the background are not in its count.
    appendedLow = juce::jmin (appendedLow, min);
    appendedHigh = juce::jmax (appendedHigh, max);
}

//==================================================================================================
// The "color" parameter: the depth by another name.

juce::Array<int> SonogramEditor::getParameterColumnIndexes() { return { -1 }; }
juce::StringArray SonogramEditor::getParameterColumnNames() { return { sonogramColorParameter }; }

void SonogramEditor::setParameterDisplayRange (int, juce::String name, double min, double max)
{
    if (name == sonogramColorParameter)
        setDepth ({ min, max });
}

void SonogramEditor::getParameterDisplayRange (int, juce::String name, double* min, double* max)
{
    if (name != sonogramColorParameter)
        return;
    *min = depthLow();
    *max = depthHigh();
}

bool SonogramEditor::hasParameterDisplayRange (int, juce::String name)
{
    return name == sonogramColorParameter;
}

void SonogramEditor::setParameterAutoDisplayRange (int, juce::String name, VopaTypes::param_autorange_mode mode)
{
    if (name != sonogramColorParameter)
        return;
    colorAutoRangeMode = mode;
    if (mode > 0)
        init_depth_range (true);
    else if (depthMode() == VopaTypes::autobounds_off)
        backgroundDepth.cancel();
}

int SonogramEditor::getNumParametersWithAutoDisplayRange()
{
    return colorAutoRangeMode > 0 ? 1 : 0;
}

bool SonogramEditor::hasParameterAutoDisplayRange (int, juce::String name)
{
    return name == sonogramColorParameter && colorAutoRangeMode != 0;
}

//==================================================================================================
// Changes of the object.

void SonogramEditor::objectChanged (VopaTypes::change_type change)
{
    // Elements moved with their count kept: the data's range and statistics are those of the same
    // values, so only the length is read again.
    if (change == VopaTypes::change_move)
    {
        remeasure (DepthMeasure::none, 0, 0);
        return;
    }
    // Frames appended to a matrix: the depth takes in the new frames only, so that a growing
    // recording is not measured whole at every poll. An append with no frame past those measured
    // (the container calls again once the length has grown) has nothing new to measure.
    const int before = measuredFrames;
    if (change == VopaTypes::change_append && before >= 0 && objectIsMatrix (object))
    {
        const int now = frameCountOf (object, true);
        if (now > before)
        {
            objectChanged (change, before, now - 1);
            return;
        }
        if (now == before)
        {
            remeasure (DepthMeasure::none, 0, 0);
            return;
        }
    }
    remeasure (DepthMeasure::whole, 0, 0);
}

void SonogramEditor::objectChanged (VopaTypes::change_type, int from, int to)
{
    remeasure (DepthMeasure::frames, from, to);
}

void SonogramEditor::sizeChanged()
{
    pictures.backgroundDirty = true;
    if (! noRepaint)
        repaint();
}

void SonogramEditor::remeasure (DepthMeasure depth, int from, int to)
{
    const auto measureDepth = [&]
    {
        if (depth == DepthMeasure::frames)
            update_depth_range (true, from, to);
        else if (depth == DepthMeasure::whole)
            init_depth_range (true, true);
    };

    pictures.backgroundDirty = true;
    VopaEditor::initOriginalLength (true);
    dataChanged (depth, from, to);
    if (autoBoundsMode != VopaTypes::autobounds_off)
    {
        const double lo = depthLow(), hi = depthHigh(), min = viewMin, max = viewMax;
        VopaEditor::init_v_range (true, autoBoundsMode);
        measureDepth();
        if (! (lo == depthLow() && hi == depthHigh() && min == viewMin && max == viewMax))
            createAndDrawRangeRulerBackground();
    }
    else if (colorAutoRangeMode > 0)
    {
        measureDepth();
    }
    else if (depth != DepthMeasure::none)
    {
        // Changes no mode measures: the statistics held are no longer the data's.
        heldFrames = -1;
    }
    measuredFrames = frameCountOf (object, true);
    if (! noRepaint)
        repaint();
}

//==================================================================================================
// Configuration text.

juce::String SonogramEditor::getConfigAsString()
{
    juce::String text = "interface sonogram, " + getBasicConfigAsString();
    if (colorMode != 0)
        text << ", colormode " << getColorMode()[0];
    // An emptied depth is none given: saved as "0 0" it would come back as one colour.
    if (! depthIsDefault && ! depthMin.isEmpty())
        text << ", depth " << VopaUtilities::numberToString (depthLow()) << " "
             << VopaUtilities::numberToString (depthHigh());
    return text;
}
