// TracesEditor's walks over frames with times and over event lists, alike: each item's traces drawn as
// segments to the next item, runs of items narrower than a pixel drawn as one segment a trace (each
// trace of the run's first item followed through it, by id where the frames have ids), and the
// segments of the last walk over the object kept for the next render while the domain's mapping
// stays. What the walks read of the object (frames' segments, events' traces) is kept until it
// changes, so that a zoom, a scroll or a resize reads what it did not read before.
#include "editors/frames/TracesCanvas.h"
#include "editors/frames/TracesEditor.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

//==================================================================================================
// Walks kept from one render to the next.

bool TracesEditor::WalkKey::operator== (const WalkKey& o) const
{
    return std::tie (vertical, extent, domainMin, domainRange, rangeMax)
           == std::tie (o.vertical, o.extent, o.domainMin, o.domainRange, o.rangeMax);
}

TracesEditor::WalkKey TracesEditor::currentWalkKey()
{
    return { isVerticalOrientation(), domainExtent(), container->getDomainMin(), container->getDomainRange(),
             container->getRangeMax() };
}

void TracesEditor::drawWalk (TracesCanvas& canvas, void* objectToRead, const std::function<void (TracesCanvas&)>& walk)
{
    // A shown buffer is walked each time; only the object's changes reach this view.
    if (objectToRead != object)
    {
        walk (canvas);
        return;
    }
    const auto key = currentWalkKey();
    if (walkRecord.valid && walkRecord.key == key)
    {
        for (const auto& s : walkRecord.segments)
            if (! drawnBand || drawnBand->intersects (segmentReach (s)))
                drawSegment (canvas, s.time0, s.time1, s.value0, s.value1, s.color0, s.color1, s.thickness0, s.thickness1);
        return;
    }
    walkRecord.segments.clear();
    walkRecord.full = false;
    // The segments about to be recorded are drawn whole: no kept picture stands to be brought up to date.
    walkRecord.written = false;
    recording = &walkRecord.segments;
    walkSampled = false;
    walk (canvas);
    recording = nullptr;
    walkRecord.key = key;
    // A picture drawn from a sample is drawn again, whole, once the bins land.
    walkRecord.valid = ! walkRecord.full && ! walkSampled;
    if (walkRecord.full)
        std::vector<Segment>().swap (walkRecord.segments);
}

void TracesEditor::recordNothingOfSampledWalk()
{
    // A walk made only to record its segments records them.
    if (walkUndrawn)
    {
        walkSampled = true;
        return;
    }
    // Drawn again once the reads land, a walk drawn from a sample is not kept: its tens of thousands of
    // segments are not recorded, nor their fresh pages written on the message thread.
    walkSampled = true;
    recording = nullptr;
}

//==================================================================================================
// Runs of segments narrower than a pixel, over frames with times and over events alike.

class TracesEditor::SegmentSequence
{
public:
    virtual ~SegmentSequence() = default;
    /** Items 0 .. size() - 1 can be read. */
    virtual int size() const = 0;
    virtual void span (int item, double& start, double& stop) = 0;
    /** Trace `trace` of an item, from its start to its stop; false when there is none. */
    virtual bool segment (int item, int trace, Segment& s) = 0;
    /** The start of that segment alone (time0, value0, color0, thickness0), where it is cheaper to read. */
    virtual bool segmentStart (int item, int trace, Segment& s) { return segment (item, trace, s); }
    /** After an item is drawn on its own, not in a run. */
    virtual void itemDrawn() {}
    /** An item narrower than a pixel given, the item after the ones from it that are known to be as
        narrow without reading them; item + 1 when none is. */
    virtual int narrowUntil (int item, int end)
    {
        juce::ignoreUnused (end);
        return item + 1;
    }
    /** Every trace's start of an item at once, trace j at j, where the items follow their traces by
        position and keep what they read (an item's segment of a trace then runs to the next item's
        start of it); null otherwise. Good until the next read. */
    virtual const EventTraceRead* traceStarts (int item)
    {
        juce::ignoreUnused (item);
        return nullptr;
    }
    /** What names an item across walks while the object is unchanged, where the runs from it may be
        kept reduced; null otherwise. */
    virtual void* runKey (int item)
    {
        juce::ignoreUnused (item);
        return nullptr;
    }
    /** Whether a run's reduction reads only the item after it, the rest of its items read in the
        background for the settled picture. */
    virtual bool samplesRuns() const { return false; }
    /** Whether sumRun sums runs; otherwise each item is read, its traces followed by followTraces. */
    virtual bool sumsRuns() const { return false; }
    /** Items from .. to - 1, each trace by position, into runs[trace]. */
    virtual void sumRun (int from, int to, int traces, std::vector<TracesFrameRun>& runs)
    {
        juce::ignoreUnused (from, to, traces, runs);
    }
    /** For each of the traces of item `from`, the trace of item `to` that goes on from it, -1 for none:
        by position, unless the items match their traces by id. */
    virtual void followTraces (int from, int to, int traces, std::vector<int>& followed)
    {
        juce::ignoreUnused (from, to);
        followed.resize ((size_t) juce::jmax (traces, 0));
        for (int j = 0; j < traces; ++j)
            followed[(size_t) j] = j;
    }
};

// Not the break-point views' column walk (editors/bpf/PixelColumnRuns.h): a run here is of items each
// narrower than a pixel, wherever they fall, and goes on across columns; theirs is of points in one.
void TracesEditor::drawSegmentRuns (TracesCanvas& canvas, SegmentSequence& items, int first, int end, int traces)
{
    int runStart = -1, runLength = 0;
    for (int f = first; f < end; ++f)
    {
        double start = 0.0, stop = 0.0;
        items.span (f, start, stop);
        if (segmentDomainPixel (start) == segmentDomainPixel (stop))
        {
            if (runLength == 0)
                runStart = f;
            const int next = juce::jlimit (f + 1, juce::jmax (f + 1, end), items.narrowUntil (f, end));
            runLength += next - f;
            f = next - 1;
            continue;
        }
        flushNarrowRun (canvas, items, runStart, runLength, traces);
        runLength = 0;
        drawItem (canvas, items, f, traces);
        items.itemDrawn();
    }
    flushNarrowRun (canvas, items, runStart, runLength, traces);
}

void TracesEditor::drawItem (TracesCanvas& canvas, SegmentSequence& items, int item, int traces)
{
    // Read in place where the items keep them: a crowded picture draws tens of thousands of segments.
    if (const auto* ends = traceStartsOfBoth (items, item, item + 1, traces))
    {
        for (int j = 0; j < traces; ++j)
        {
            const auto& a = startsRead[(size_t) j];
            const auto& b = ends[j];
            drawSegment (canvas, a.time, b.time, a.value, b.value, a.colour, b.colour, a.thickness, b.thickness);
        }
        return;
    }
    for (int j = 0; j < traces; ++j)
    {
        Segment s;
        if (items.segment (item, j, s))
            drawSegment (canvas, s.time0, s.time1, s.value0, s.value1, s.color0, s.color1, s.thickness0, s.thickness1);
    }
}

void TracesEditor::flushNarrowRun (TracesCanvas& canvas, SegmentSequence& items, int first, int length, int traces)
{
    if (length <= 0)
        return;
    if (length > 2)
    {
        drawTimeTaggedTracesForInterval (canvas, items, first, length, traces);
        return;
    }
    for (int f = first; f < first + length; ++f)
        drawItem (canvas, items, f, traces);
}

void TracesEditor::drawTimeTaggedTracesForInterval (TracesCanvas& canvas, SegmentSequence& items, int first, int count,
                                                    int traces)
{
    std::vector<RunReduction> runs;
    reduceRun (items, first, count, traces, runs);
    // A run is drawn from its first item's start to the start of the item after it.
    const auto* ends = traceStartsOfBoth (items, first, first + count + 1, traces);
    for (int j = 0; j < traces; ++j)
    {
        const auto& run = runs[(size_t) j];
        if (run.lastTrace < 0 || ! VopaUtilities::isFiniteAsFloat (run.min)
            || ! VopaUtilities::isFiniteAsFloat (run.max) || ! VopaUtilities::isFiniteAsFloat (run.mean))
            continue;
        if (ends != nullptr && run.lastTrace < traces)
        {
            const auto& a = startsRead[(size_t) j];
            const auto& b = ends[run.lastTrace];
            drawSegment (canvas, a.time, b.time, a.value, b.value, run.meanColour, b.colour, a.thickness, b.thickness);
            continue;
        }
        Segment a, b;
        if (items.segmentStart (first, j, a) && items.segment (first + count, run.lastTrace, b))
            drawSegment (canvas, a.time0, b.time1, a.value0, b.value1, run.meanColour, b.color1, a.thickness0,
                         b.thickness1);
    }
}

const TracesEditor::EventTraceRead* TracesEditor::traceStartsOfBoth (SegmentSequence& items, int from, int to,
                                                                     int traces)
{
    if (to >= items.size())
        return nullptr;
    const auto* starts = items.traceStarts (from);
    if (starts == nullptr)
        return nullptr;
    // Reading the second item's may move what the first's read.
    startsRead.assign (starts, starts + traces);
    return items.traceStarts (to);
}

void TracesEditor::reduceRun (SegmentSequence& items, int first, int count, int traces, std::vector<RunReduction>& runs)
{
    void* key = items.runKey (first);
    if (key == nullptr || traces <= 0 || count <= 0)
    {
        getTimeTaggedMinMaxMeanValues (items, first, count, traces, runs);
        return;
    }
    auto& k = eventRunReductions;
    if (k.traces != traces || k.reductions.size() + (size_t) traces > maxKeptRunReductions)
    {
        k.at.clear();
        k.reductions.clear();
        k.traces = traces;
    }
    // A run ends only at an item wider than a pixel, so a walk reduces about a run a pixel at most: room
    // for them at once, rather than the reductions copying themselves (onto fresh pages) as they grow.
    if (k.reductions.empty())
        k.reductions.reserve (juce::jmin ((size_t) juce::jmax (domainExtent() + 2, 0) * (size_t) traces,
                                          maxKeptRunReductions));
    // The run reads up to the items' end: its length as read names it with its first item.
    const std::pair<void*, int> run (key, juce::jmin (count, items.size() - 1 - first));
    if (const auto found = k.at.find (run); found != k.at.end())
    {
        runs.assign (k.reductions.begin() + (std::ptrdiff_t) found->second,
                     k.reductions.begin() + (std::ptrdiff_t) (found->second + (size_t) traces));
        return;
    }
    getTimeTaggedMinMaxMeanValues (items, first, count, traces, runs);
    k.at.emplace (run, k.reductions.size());
    k.reductions.insert (k.reductions.end(), runs.begin(), runs.end());
}

void TracesEditor::getTimeTaggedMinMaxMeanValues (SegmentSequence& items, int first, int count, int traces,
                                                  std::vector<RunReduction>& runs)
{
    runs.assign ((size_t) juce::jmax (traces, 0), {});
    const int n = items.size();
    if (count <= 0 || n <= first)
        return;

    if (items.sumsRuns())
    {
        std::vector<TracesFrameRun> sums;
        items.sumRun (first + 1, juce::jmin (first + count + 1, n), traces, sums);
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            items.segmentStart (first, j, s);
            const double halfWidth = finiteOrNone (s.thickness0) / 2.0;
            TracesFrameRun run;
            run.low = s.value0 - halfWidth;
            run.high = s.value0 + halfWidth;
            run.add (sums[(size_t) j]);
            auto& out = runs[(size_t) j];
            out.min = run.low;
            out.max = run.high;
            out.mean = run.count > 0 ? run.values / (double) run.count : std::nan ("");
            out.meanColour = run.count > 0 ? run.colours / (double) run.count : 0.0;
            out.lastTrace = j;
        }
        return;
    }

    struct Sums
    {
        double high = 0.0, low = 0.0, values = 0.0, colours = 0.0;
        int read = 0;
    };
    const auto addStart = [] (Sums& sum, double value, double colour, double thickness)
    {
        const double halfWidth = finiteOrNone (thickness) / 2.0;
        sum.high = juce::jmax (sum.high, value + halfWidth);
        sum.low = juce::jmin (sum.low, value - halfWidth);
        sum.values += value;
        sum.colours += finiteOrNone (colour);
        ++sum.read;
    };
    std::vector<Sums> sums ((size_t) traces);
    const auto startAt = [&sums] (int j, double value, double thickness)
    {
        const double halfWidth = finiteOrNone (thickness) / 2.0;
        sums[(size_t) j].high = value + halfWidth;
        sums[(size_t) j].low = value - halfWidth;
    };
    // Read in place where the items keep them, rather than a trace at a time.
    if (const auto* starts = items.traceStarts (first))
        for (int j = 0; j < traces; ++j)
            startAt (j, starts[j].value, starts[j].thickness);
    else
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            items.segmentStart (first, j, s);
            startAt (j, s.value0, s.thickness0);
        }

    // Each trace of the run's first item is followed through the run, by id where the items have ids.
    std::vector<int> followed;
    // From a sample, the item after the run, which the next run or item reads anyway.
    const int firstRead = items.samplesRuns() ? first + count : first + 1;
    for (int item = firstRead; item <= first + count && item < n; ++item)
    {
        if (const auto* starts = items.traceStarts (item))
        {
            for (int j = 0; j < traces; ++j)
                addStart (sums[(size_t) j], starts[j].value, starts[j].colour, starts[j].thickness);
            continue;
        }
        items.followTraces (first, item, traces, followed);
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            if (followed[(size_t) j] >= 0 && items.segmentStart (item, followed[(size_t) j], s))
                addStart (sums[(size_t) j], s.value0, s.color0, s.thickness0);
        }
    }
    items.followTraces (first, first + count, traces, followed);

    // The means are over the items read; with none, there is nothing to show.
    for (int j = 0; j < traces; ++j)
    {
        const auto& sum = sums[(size_t) j];
        auto& run = runs[(size_t) j];
        run.min = sum.low;
        run.max = sum.high;
        run.mean = sum.read > 0 ? sum.values / sum.read : std::nan ("");
        run.meanColour = sum.read > 0 ? sum.colours / sum.read : 0.0;
        run.lastTrace = followed[(size_t) j];
    }
}

//==================================================================================================
// Frames with times.

class TracesEditor::FramesWithTimes final : public SegmentSequence
{
public:
    FramesWithTimes (TracesEditor& e, void* o, const Columns& c, int traces)
        : editor (e), object (o), columns (c), traceCount (traces)
    {
        count = editor.frameCountOf (object);
        // Without ids, a frame's span comes with its first trace's segment, which the walk reads next
        // whether the frame is drawn alone or in a run: one record call a frame rather than two. With
        // ids, segments are read in the order the id buffers follow.
        spanFromFirstTrace = editor.idColumn < 0 && traceCount > 0;
    }

    int size() const override { return count; }

    void span (int frame, double& start, double& stop) override
    {
        if (spanFromFirstTrace)
        {
            if (frame != keptFirst + (int) kept.size())
            {
                kept.clear();
                keptFirst = frame;
            }
            Kept k;
            if (const size_t at = keptAlready (frame); at != notKept)
            {
                k.segment = editor.segmentReads.segments[at];
                k.exists = editor.segmentReads.exists[at] != 0;
            }
            else
            {
                k.exists = editor.readSegment (object, frame, 0, columns, k.segment);
            }
            kept.push_back (k);
            if (k.exists)
            {
                start = k.segment.time0;
                stop = k.segment.time1;
                return;
            }
        }
        editor.record->getFrameTime (object, editor.client, frame, &start, &stop);
    }

    bool segment (int frame, int trace, Segment& s) override
    {
        const int k = frame - keptFirst;
        if (trace == 0 && k >= 0 && k < (int) kept.size())
        {
            s = kept[(size_t) k].segment;
            return kept[(size_t) k].exists;
        }
        if (editor.idColumn >= 0 || trace < 0 || trace >= traceCount)
            return editor.readSegment (object, frame, trace, columns, s);
        const size_t at = keptSegments (frame);
        if (at == notKept)
            return editor.readSegment (object, frame, trace, columns, s);
        s = editor.segmentReads.segments[at + (size_t) trace];
        return editor.segmentReads.exists[at + (size_t) trace] != 0;
    }

    // The ids the drawn frame found become the ones the next frame's traces join to. The frames
    // before it are done with.
    void itemDrawn() override
    {
        kept.clear();
        if (editor.idColumn < 0)
            return;
        std::swap (editor.firstIdBuffer, editor.secondIdBuffer);
        editor.record->resetIdBuffer (object, editor.client, editor.secondIdBuffer);
    }

    // Without ids, frames come in time order, each ending by the next one's start: the frames that
    // start in the pixel column of a narrow one are all as narrow but the last. That last one is found
    // from a guess, the column before's count of frames, its bracket widened by doubling steps, then
    // halved: a few reads a column where halving the rest of the view took a score, the same frame.
    int narrowUntil (int item, int end) override
    {
        if (editor.idColumn >= 0)
            return item + 1;
        const auto column = [&] (int frame)
        {
            double start = 0.0, stop = 0.0;
            editor.record->getFrameTime (object, editor.client, frame, &start, &stop);
            return editor.segmentDomainPixel (start);
        };
        const int here = column (item);
        const auto inColumn = [&] (int frame) { return column (frame) == here; };
        // The frame sought lies in low .. high, and low starts in this column.
        int low = item, high = juce::jmin (end, count) - 1;
        const int guess = juce::jlimit (low, juce::jmax (low, high), item + framesInLastColumn);
        if (guess > low && ! inColumn (guess))
        {
            high = guess - 1;
            for (long long stride = 1; low < high; stride *= 2)
            {
                const int below = (int) juce::jmax ((long long) low, (long long) high - stride + 1);
                if (inColumn (below))
                {
                    low = below;
                    break;
                }
                high = below - 1;
            }
        }
        else
        {
            low = guess;
            for (long long stride = 1; low < high; stride *= 2)
            {
                const int above = (int) juce::jmin ((long long) high, (long long) low + stride);
                if (! inColumn (above))
                {
                    high = above - 1;
                    break;
                }
                low = above;
            }
        }
        while (low < high)
        {
            const int middle = low + (high - low + 1) / 2;
            if (inColumn (middle))
                low = middle;
            else
                high = middle - 1;
        }
        framesInLastColumn = low - item;
        return juce::jmax (item + 1, low);
    }

    bool sumsRuns() const override { return editor.idColumn < 0; }

    /** The runs are summed from a few of their frames: the bins are gathered in the background. */
    bool sampled = false;

    // As the run was summed before, where the editor keeps it.
    void sumRun (int from, int to, int traces, std::vector<TracesFrameRun>& runs) override
    {
        if (sampled)
        {
            sampleRun (from, to, traces, runs);
            return;
        }
        auto& k = editor.runSums;
        if (object != editor.object || traces <= 0)
        {
            sumPieces (from, to, traces, runs);
            return;
        }
        if (k.frames != count || k.traces != traces || k.sums.size() + (size_t) traces > TracesEditor::maxKeptRunSums)
        {
            k.at.clear();
            k.sums.clear();
            k.frames = count;
            k.traces = traces;
        }
        const long long key = ((long long) from << 32) | (unsigned int) to;
        if (const auto found = k.at.find (key); found != k.at.end())
        {
            runs.assign (k.sums.begin() + (std::ptrdiff_t) found->second,
                         k.sums.begin() + (std::ptrdiff_t) (found->second + (size_t) traces));
            return;
        }
        sumPieces (from, to, traces, runs);
        k.at.emplace (key, k.sums.size());
        k.sums.insert (k.sums.end(), runs.begin(), runs.end());
    }

    // The run's last frame alone, which its end is drawn from and so is read whole anyway.
    void sampleRun (int from, int to, int traces, std::vector<TracesFrameRun>& runs)
    {
        runs.assign ((size_t) juce::jmax (traces, 0), {});
        if (const size_t at = keptSegments (to - 1); at != notKept)
        {
            const auto& k = editor.segmentReads;
            for (int j = 0; j < traces; ++j)
                if (const auto& s = k.segments[at + (size_t) j]; k.exists[at + (size_t) j] != 0)
                    runs[(size_t) j].include (s.value0, s.thickness0, s.color0);
        }
        else
        {
            TracesEditor::sumFrames (editor.record, object, editor.client, columns, to - 1, to, traces, runs.data());
        }
        editor.walkSampled = true;
        // The bins the settled walk will read whole, as the run's ends fall inside them.
        constexpr int length = TracesEditor::timeBinLength;
        for (const int end : { from, to })
            if (end % length != 0 && end < count && (endBins.empty() || endBins.back() != end / length))
                endBins.push_back (end / length);
    }

    /** The bins a sampled walk's runs end inside, in order. */
    std::vector<int> endBins;
    /** The frames a sampled walk read every trace of, in order. */
    std::vector<int> framesRead;

    // In pieces that end where the bins end, each summed from nothing and added in order: a piece
    // that is a whole bin is folded from the editor's bins where it keeps them, read otherwise.
    void sumPieces (int from, int to, int traces, std::vector<TracesFrameRun>& runs)
    {
        runs.assign ((size_t) juce::jmax (traces, 0), {});
        auto* bins = object == editor.object ? editor.timeBinsFor (count, traces) : nullptr;
        constexpr int length = TracesEditor::timeBinLength;
        std::vector<TracesFrameRun> piece;
        for (int at = from; at < to;)
        {
            const int bin = at / length, binEnd = juce::jmin ((bin + 1) * length, count);
            const int pieceEnd = juce::jmin (binEnd, to);
            const bool wholeBin = at == bin * length && pieceEnd == binEnd;
            if (wholeBin && bins != nullptr)
            {
                if (! bins->gathered[(size_t) bin])
                    gatherBin (*bins, bin, traces, nullptr);
                const auto* sums = &bins->sums[(size_t) bin * (size_t) traces];
                for (int j = 0; j < traces; ++j)
                    runs[(size_t) j].add (sums[j]);
            }
            else
            {
                piece.assign ((size_t) traces, {});
                if (const auto* reads = object == editor.object ? readsOfBin (bin, traces) : nullptr)
                {
                    sumReads (*reads, at - bin * length, pieceEnd - bin * length, traces, piece.data());
                    // The bin's frames are all read now: summed whole as well, a run of a zoom that
                    // covers the bin folds it rather than read its frames again.
                    if (bins != nullptr && ! bins->gathered[(size_t) bin])
                        gatherBin (*bins, bin, traces, reads);
                }
                else
                {
                    readPiece (at, pieceEnd, traces, piece.data());
                }
                for (int j = 0; j < traces; ++j)
                    runs[(size_t) j].add (piece[(size_t) j]);
            }
            at = pieceEnd;
        }
    }

    void followTraces (int from, int to, int traces, std::vector<int>& followed) override
    {
        if (editor.idColumn < 0)
        {
            SegmentSequence::followTraces (from, to, traces, followed);
            return;
        }
        if (from != idsFrame)
        {
            readIds (from, traces, ids);
            idsFrame = from;
        }
        readIds (to, traces, otherIds);
        // Each id's first trace in `to`, found by halving the ids in order; a trace without an id
        // goes on nowhere.
        slotsById.clear();
        for (int k = 0; k < traces; ++k)
            if (! std::isnan (otherIds[(size_t) k]))
                slotsById.push_back ({ otherIds[(size_t) k], k });
        const auto byId = [] (const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort (slotsById.begin(), slotsById.end(), byId);
        followed.assign ((size_t) juce::jmax (traces, 0), -1);
        for (int j = 0; j < traces; ++j)
        {
            const std::pair<double, int> key { ids[(size_t) j], 0 };
            const auto found = std::lower_bound (slotsById.begin(), slotsById.end(), key, byId);
            if (found != slotsById.end() && found->first == key.first)
                followed[(size_t) j] = found->second;
        }
    }

private:
    static constexpr size_t notKept = ~(size_t) 0;
    /** A run reads its first frame, and the frame after it, which it is drawn to and which is drawn
        alone: a walk reads each again a step or two later. */
    static constexpr size_t framesKeptWhileSampled = 8;

    // Where the frame's segments start among the editor's kept ones when they are kept, notKept when not.
    size_t keptAlready (int frame) const
    {
        const auto& k = editor.segmentReads;
        if (object != editor.object || k.frames != count || k.traces != traceCount || traceCount <= 0)
            return notKept;
        const auto found = k.frameAt.find (frame);
        return found != k.frameAt.end() ? found->second : notKept;
    }

    // Where every trace's segment of the frame starts among the editor's kept segments, read when they
    // are not; notKept for a shown buffer or when they are too many to keep.
    size_t keptSegments (int frame)
    {
        auto& k = editor.segmentReads;
        if (object != editor.object || (size_t) traceCount > TracesEditor::maxKeptFrameSegments)
            return notKept;
        const auto forget = [&]
        {
            k.frameAt.clear();
            k.segments.clear();
            k.exists.clear();
            k.frames = count;
            k.traces = traceCount;
        };
        if (k.frames != count || k.traces != traceCount)
            forget();
        if (const auto found = k.frameAt.find (frame); found != k.frameAt.end())
            return found->second;
        // A walk drawn from a sample keeps the few frames it is reading on the same pages over and
        // over: the thread gathering the bins reads the frames it read (`framesRead`) and hands them
        // over for the settled walk.
        if (k.segments.size() + (size_t) traceCount > TracesEditor::maxKeptFrameSegments
            || (sampled && k.frameAt.size() >= framesKeptWhileSampled))
            forget();
        if (sampled)
            framesRead.push_back (frame);
        // A walk keeps the frames at its runs' ends and those drawn alone, a few a pixel column: room
        // for them at once, rather than the reads copying themselves onto fresh pages as they grow.
        if (k.segments.empty())
        {
            const auto room = juce::jmin ((size_t) (2 * juce::jmax (editor.domainExtent(), 0) + 4) * (size_t) traceCount,
                                          TracesEditor::maxKeptFrameSegments);
            k.segments.reserve (room);
            k.exists.reserve (room);
        }
        const size_t at = k.segments.size();
        k.segments.resize (at + (size_t) traceCount);
        k.exists.resize (at + (size_t) traceCount);
        for (int j = 0; j < traceCount; ++j)
        {
            const bool exists = editor.readSegment (object, frame, j, columns, k.segments[at + (size_t) j]);
            k.exists[at + (size_t) j] = exists ? 1 : 0;
        }
        k.frameAt.emplace (frame, at);
        return at;
    }

    // A bin's sums, from its reads where they are kept, its frames read otherwise: the same sums.
    void gatherBin (TimeBins& bins, int bin, int traces, const std::vector<FrameRead>* reads)
    {
        constexpr int length = TracesEditor::timeBinLength;
        const int first = bin * length, end = juce::jmin (first + length, count);
        auto* sums = &bins.sums[(size_t) bin * (size_t) traces];
        std::fill (sums, sums + traces, TracesFrameRun {});
        if (reads != nullptr)
            sumReads (*reads, 0, end - first, traces, sums);
        else
            readPiece (first, end, traces, sums);
        bins.gathered[(size_t) bin] = true;
    }

    // A bin's frames as kept, read when they are not; null when they are too many to keep.
    const std::vector<FrameRead>* readsOfBin (int bin, int traces)
    {
        auto& k = editor.binReads;
        if (k.frames != count || k.traces != traces)
        {
            k.bins.clear();
            k.kept = 0;
            k.frames = count;
            k.traces = traces;
        }
        if (const auto found = k.bins.find (bin); found != k.bins.end())
            return &found->second;
        constexpr int length = TracesEditor::timeBinLength;
        const int from = bin * length, to = juce::jmin (from + length, count);
        const size_t size = (size_t) juce::jmax (to - from, 0) * (size_t) juce::jmax (traces, 0);
        if (size > TracesEditor::maxKeptBinReads)
            return nullptr;
        if (k.kept + size > TracesEditor::maxKeptBinReads)
        {
            k.bins.clear();
            k.kept = 0;
        }
        auto& reads = k.bins[bin];
        reads.resize (size);
        TracesEditor::readFrames (editor.record, object, editor.client, columns, from, to, traces, reads.data());
        k.kept += size;
        return &reads;
    }

    // Frames from .. to - 1 of a bin's reads, summed as readPiece sums them.
    static void sumReads (const std::vector<FrameRead>& reads, int from, int to, int traces, TracesFrameRun* sums)
    {
        for (int f = from; f < to; ++f)
            for (int j = 0; j < traces; ++j)
                if (const auto& r = reads[(size_t) f * (size_t) traces + (size_t) j]; r.exists)
                    sums[j].include (r.value, r.thickness, r.colour);
    }

    void readPiece (int from, int to, int traces, TracesFrameRun* sums)
    {
        TracesEditor::sumFrames (editor.record, object, editor.client, columns, from, to, traces, sums);
    }

    // A frame's ids, read as the value of the id column; NaN for a trace that has none.
    void readIds (int frame, int traces, std::vector<double>& out)
    {
        out.assign ((size_t) juce::jmax (traces, 0), std::nan (""));
        for (int k = 0; k < traces; ++k)
        {
            double t0, t1, v0, v1, c0, c1, w0, w1;
            if (editor.record->getSegment (object, editor.client, frame, k, -1, editor.idColumn, -1, -1, &t0, &t1, &v0,
                                           &v1, &c0, &c1, &w0, &w1, nullptr, nullptr)
                != 0)
                out[(size_t) k] = v0;
        }
    }

    TracesEditor& editor;
    void* object;
    const Columns columns;
    const int traceCount;
    int count = 0;
    bool spanFromFirstTrace = false;
    /** The first trace's segments of the frames whose spans were read since the last frame drawn
        alone, from keptFirst on. */
    struct Kept
    {
        Segment segment;
        bool exists = false;
    };
    std::vector<Kept> kept;
    int keptFirst = -1;
    /** How many frames after its first the last column searched held. */
    int framesInLastColumn = 0;
    int idsFrame = -1;
    std::vector<double> ids, otherIds;
    std::vector<std::pair<double, int>> slotsById;
};

TracesEditor::TimeBins* TracesEditor::timeBinsFor (int frames, int traces)
{
    const size_t bins = (size_t) ((juce::jmax (frames, 0) + timeBinLength - 1) / timeBinLength);
    if (traces <= 0 || bins * (size_t) traces > maxTimeBinSums)
        return nullptr;
    if (timeBins.frames != frames || timeBins.traces != traces)
    {
        timeBins.frames = frames;
        timeBins.traces = traces;
        timeBins.sums.assign (bins * (size_t) traces, {});
        timeBins.gathered.assign (bins, false);
    }
    return &timeBins;
}

bool TracesEditor::drawsFromSample (void* objectToRead, int first, int end, int traces)
{
    if (objectToRead != object || idColumn >= 0 || traces <= 0)
        return false;
    const int frames = frameCountOf (object);
    const int bins = (juce::jmax (frames, 0) + timeBinLength - 1) / timeBinLength;
    if ((size_t) bins * (size_t) traces > maxTimeBinSums)
        return false;
    // Bins not made yet are all missing: made here, their fresh pages would be written on the message
    // thread for a walk that reads none of them.
    const bool made = timeBins.frames == frames && timeBins.traces == traces;
    long long missing = 0;
    for (int b = juce::jmax (first, 0) / timeBinLength; b < bins && b * timeBinLength < end; ++b)
        missing += made && timeBins.gathered[(size_t) b] ? 0 : 1;
    return missing * timeBinLength * traces > framesReadAtOnce;
}

void TracesEditor::sumFrames (_vopa_guiInterfaceTraces* r, void* objectToRead, void* client, const Columns& columns,
                              int from, int to, int traces, TracesFrameRun* sums)
{
    for (int f = from; f < to; ++f)
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            if (r->getSegment (objectToRead, client, f, j, -1, columns.value, columns.colour, columns.thickness, &s.time0,
                               &s.time1, &s.value0, &s.value1, &s.color0, &s.color1, &s.thickness0, &s.thickness1,
                               nullptr, nullptr)
                != 0)
                sums[j].include (s.value0, s.thickness0, s.color0);
        }
}

void TracesEditor::readFrames (_vopa_guiInterfaceTraces* r, void* objectToRead, void* client, const Columns& columns,
                               int from, int to, int traces, FrameRead* out)
{
    for (int f = from; f < to; ++f)
        for (int j = 0; j < traces; ++j)
        {
            Segment s;
            auto& read = out[(size_t) (f - from) * (size_t) traces + (size_t) j];
            read.exists = r->getSegment (objectToRead, client, f, j, -1, columns.value, columns.colour, columns.thickness,
                                         &s.time0, &s.time1, &s.value0, &s.value1, &s.color0, &s.color1, &s.thickness0,
                                         &s.thickness1, nullptr, nullptr)
                          != 0;
            read.value = s.value0;
            read.thickness = s.thickness0;
            read.colour = s.color0;
        }
}

void TracesEditor::gatherBinsInBackground (int frames, int traces, const Columns& columns, std::vector<int> endBins,
                                           std::vector<int> framesRead)
{
    const int bins = (frames + timeBinLength - 1) / timeBinLength;
    struct Gathered
    {
        std::vector<TracesFrameRun> sums;
        std::vector<int> endBins;
        /** Every trace's segment of framesRead[k] at k * traces + trace, as the walk keeps them. */
        std::vector<int> framesRead;
        std::vector<Segment> segments;
        std::vector<char> exists;
        /** The reads of endBins[k] at k. */
        std::vector<std::vector<FrameRead>> endReads;
    };
    // The sums are made on the thread, whose pages it writes anyway.
    auto gathered = std::make_shared<Gathered>();
    std::sort (endBins.begin(), endBins.end());
    endBins.erase (std::unique (endBins.begin(), endBins.end()), endBins.end());
    gathered->endReads.resize (endBins.size());
    gathered->endBins = std::move (endBins);
    std::sort (framesRead.begin(), framesRead.end());
    framesRead.erase (std::unique (framesRead.begin(), framesRead.end()), framesRead.end());
    gathered->framesRead = std::move (framesRead);
    const int binsAPiece = (int) juce::jmax (1LL, readsAPiece / ((long long) timeBinLength * traces));
    binGathering.startAfterThisMessage (
        bins, binsAPiece,
        [r = record, o = object, c = client, columns, frames, traces, bins, gathered, drawing = drawingObject] (int from,
                                                                                                              int to)
        {
            waitWhileDrawn (*drawing);
            auto& g = *gathered;
            if (g.sums.empty())
            {
                g.sums.resize ((size_t) bins * (size_t) traces);
                g.segments.resize (g.framesRead.size() * (size_t) traces);
                g.exists.resize (g.segments.size());
            }
            if (r->header.lock != nullptr)
                r->header.lock (o, c, 0);
            for (int b = from; b <= to; ++b)
            {
                const int first = b * timeBinLength, end = juce::jmin ((b + 1) * timeBinLength, frames);
                auto* sums = g.sums.data() + (size_t) b * (size_t) traces;
                const auto kept = std::lower_bound (g.endBins.begin(), g.endBins.end(), b);
                if (kept == g.endBins.end() || *kept != b)
                {
                    sumFrames (r, o, c, columns, first, end, traces, sums);
                    continue;
                }
                // Read and kept, then summed from the reads in the order sumFrames reads them.
                auto& reads = g.endReads[(size_t) (kept - g.endBins.begin())];
                reads.resize ((size_t) (end - first) * (size_t) traces);
                readFrames (r, o, c, columns, first, end, traces, reads.data());
                for (size_t k = 0; k < reads.size(); ++k)
                    if (reads[k].exists)
                        sums[k % (size_t) traces].include (reads[k].value, reads[k].thickness, reads[k].colour);
            }
            // The frames the walk read that lie in these bins, as readSegment reads them (no ids).
            const auto firstRead = std::lower_bound (g.framesRead.begin(), g.framesRead.end(), from * timeBinLength);
            for (auto f = firstRead; f != g.framesRead.end() && *f < (to + 1) * timeBinLength; ++f)
                for (int j = 0; j < traces; ++j)
                {
                    const size_t at = (size_t) (f - g.framesRead.begin()) * (size_t) traces + (size_t) j;
                    auto& s = g.segments[at];
                    g.exists[at] = r->getSegment (o, c, *f, j, -1, columns.value, columns.colour, columns.thickness,
                                                  &s.time0, &s.time1, &s.value0, &s.value1, &s.color0, &s.color1,
                                                  &s.thickness0, &s.thickness1, nullptr, nullptr)
                                           != 0
                                       ? 1
                                       : 0;
                }
            if (r->header.unlock != nullptr)
                r->header.unlock (o, c);
        },
        [this, frames, traces, bins, gathered]
        {
            const auto unwritten = [this] (int b)
            { return ! writtenSinceStarted (b * timeBinLength, (b + 1) * timeBinLength - 1); };
            if (timeBins.frames < 0)
            {
                // No walk made the bins meanwhile: the thread's are taken whole, rather than copied
                // onto fresh pages here.
                timeBins.frames = frames;
                timeBins.traces = traces;
                timeBins.sums.swap (gathered->sums);
                timeBins.gathered.assign ((size_t) bins, false);
                for (int b = 0; b < bins; ++b)
                    timeBins.gathered[(size_t) b] = unwritten (b);
            }
            else if (timeBins.frames == frames && timeBins.traces == traces)
            {
                for (int b = 0; b < bins; ++b)
                    if (! timeBins.gathered[(size_t) b] && unwritten (b))
                    {
                        std::copy_n (gathered->sums.begin() + (std::ptrdiff_t) b * traces, traces,
                                     timeBins.sums.begin() + (std::ptrdiff_t) b * traces);
                        timeBins.gathered[(size_t) b] = true;
                    }
            }
            else
            {
                return;
            }
            auto& k = binReads;
            if (k.frames != frames || k.traces != traces)
            {
                k.bins.clear();
                k.kept = 0;
                k.frames = frames;
                k.traces = traces;
            }
            for (size_t e = 0; e < gathered->endBins.size(); ++e)
            {
                const int b = gathered->endBins[e];
                auto& reads = gathered->endReads[e];
                if (unwritten (b) && k.bins.count (b) == 0 && k.kept + reads.size() <= maxKeptBinReads)
                {
                    k.kept += reads.size();
                    k.bins.emplace (b, std::move (reads));
                }
            }
            // The segments of the frames the sampled walk read, for the settled walk: the thread's taken
            // whole, those kept since added after them; a frame written meanwhile (or the one after
            // it, which its segments end at) is left to be read again.
            auto& s = segmentReads;
            if (s.frames != frames || s.traces != traces)
            {
                s.frameAt.clear();
                s.segments.clear();
                s.exists.clear();
                s.frames = frames;
                s.traces = traces;
            }
            if (auto& g = *gathered; ! g.framesRead.empty() && g.segments.size() <= maxKeptFrameSegments)
            {
                auto keptAt = std::move (s.frameAt);
                std::vector<Segment> kept;
                std::vector<char> keptExist;
                kept.swap (s.segments);
                keptExist.swap (s.exists);
                s.frameAt.clear();
                s.segments.swap (g.segments);
                s.exists.swap (g.exists);
                for (size_t i = 0; i < g.framesRead.size(); ++i)
                    if (const int f = g.framesRead[i]; ! writtenSinceStarted (f, f + 1))
                        s.frameAt.emplace (f, i * (size_t) traces);
                for (const auto& [f, at] : keptAt)
                    if (s.frameAt.count (f) == 0 && s.segments.size() + (size_t) traces <= maxKeptFrameSegments)
                    {
                        s.frameAt.emplace (f, s.segments.size());
                        s.segments.insert (s.segments.end(), kept.begin() + (std::ptrdiff_t) at,
                                           kept.begin() + (std::ptrdiff_t) (at + (size_t) traces));
                        s.exists.insert (s.exists.end(), keptExist.begin() + (std::ptrdiff_t) at,
                                         keptExist.begin() + (std::ptrdiff_t) (at + (size_t) traces));
                    }
            }
            if (! chunkMeasure.isMeasuring())
                writtenInBackground.clear();
            walkRecord.valid = false;
            showLandedRead();
        });
}

void TracesEditor::forgetRunSums (int first, int last)
{
    auto& k = runSums;
    for (auto i = k.at.begin(); i != k.at.end();)
    {
        const int from = (int) (i->first >> 32), to = (int) (unsigned int) (i->first & 0xffffffff);
        i = from <= last && first < to ? k.at.erase (i) : std::next (i);
    }
}

bool TracesEditor::readSegment (void* objectToRead, int frame, int trace, const Columns& columns, Segment& s)
{
    return record->getSegment (objectToRead, client, frame, trace, idColumn, columns.value, columns.colour,
                               columns.thickness, &s.time0, &s.time1, &s.value0, &s.value1, &s.color0, &s.color1,
                               &s.thickness0, &s.thickness1, firstIdBuffer, secondIdBuffer)
           != 0;
}

int TracesEditor::getLastVisibleIndex (void* objectToRead)
{
    const double tEnd = domainAt (domainExtent());
    const ScopedRecordLock lock (*this, objectToRead);
    const int n = frameCountOf (objectToRead);
    int k = lastFrameStartingBefore (objectToRead, tEnd, false);
    if (k < 0)
        k = n - 1;
    return k + 1 < n ? k + 1 : k;
}

void TracesEditor::drawTimeTaggedFrames (TracesCanvas& canvas, void* objectToRead)
{
    const auto columns = readableColumns (nullptr, objectToRead);
    if (columns.value < 0)
        return;

    int n = 0, i = 0;
    {
        const ScopedRecordLock lock (*this, objectToRead);
        n = frameCountOf (objectToRead);
        i = lastFrameStartingBefore (objectToRead, domainAt (0.0), false) + 1;
        if (i >= n)
            i = 0;
    }
    const int first = i > 0 ? i - 1 : 0;
    const int lastVisible = getLastVisibleIndex (objectToRead);
    const int end = lastVisible + 1 < n ? lastVisible + 1 : n - 1;

    if (idColumn >= 0)
        for (auto* buffer : { firstIdBuffer, secondIdBuffer })
            record->resetIdBuffer (objectToRead, client, buffer);

    const int traces = traceCountOf (objectToRead);
    FramesWithTimes frames (*this, objectToRead, columns, traces);
    frames.sampled = drawsFromSample (objectToRead, first, end, traces);
    if (frames.sampled)
        recordNothingOfSampledWalk();
    drawSegmentRuns (canvas, frames, first, end, traces);
    if (frames.sampled && ! binGathering.isMeasuring())
        gatherBinsInBackground (frameCountOf (object), traces, columns, std::move (frames.endBins),
                                std::move (frames.framesRead));
}

//==================================================================================================
// Event lists.

// The events from the first whose span reaches into the view up to the last visible one, then the one
// after it when there is one. The base holds the record's lock around the paint, so the handles stay
// good while they are read.
class TracesEditor::EventSegments final : public SegmentSequence
{
public:
    EventSegments (TracesEditor& e, void* o, int traceCount)
        : editor (e), object (o), traces (traceCount),
          keepsTraces (object == editor.object && (size_t) traces <= maxKeptReads)
    {
        double time = 0.0;
        void* event = editor.getFirstVisible (object, &time);
        void* stop = editor.getNextAfterLastVisible (object);
        // Room for the list's events at once, as the record counts them: grown step by step, the
        // lists would be copied onto fresh pages again and again (room never written costs no page).
        const auto room = (size_t) juce::jlimit (0, maxEventsReserved, editor.frameCountOf (object)) + 1;
        events.reserve (room);
        times.reserve (room);
        while (event != nullptr && event != stop)
        {
            add (event, time);
            event = editor.record->getNextEvent (object, editor.client, event, &time);
        }
        // The walk ends at stop, or past the list's last event.
        listEnds = event == nullptr;
        if (! listEnds && ! events.empty())
            add (event, time);
    }

    /** Whether the last item is the list's last event, drawn up to the end of the range, rather than the
        one after the last visible. */
    bool endsTheList() const { return listEnds; }

    int size() const override { return (int) events.size(); }

    void span (int item, double& start, double& stop) override
    {
        start = times[(size_t) item];
        if (following (item, stop) == nullptr)
            stop = editor.container->getRangeMax();
    }

    bool segmentStart (int item, int trace, Segment& s) override
    {
        if (item < 0 || item >= size())
            return false;
        readTrace (item, trace, s.time0, s.value0, s.color0, s.thickness0);
        return true;
    }

    void* runKey (int item) override
    {
        return item >= 0 && item < size() && keeps (0) && ! sampled ? events[(size_t) item].handle : nullptr;
    }

    bool samplesRuns() const override { return sampled; }

    /** Where more of the events' traces are unread than a render may read at once and the editor can
        keep them all: the runs are drawn from a sample, and every event read in the background. */
    void sampleWhereTooMany()
    {
        auto& k = editor.eventReads;
        if (! keepsTraces || events.size() * (size_t) traces > maxKeptReads)
            return;
        long long unread = 0;
        for (const auto& e : events)
            unread += k.traces == traces && k.events.count (e.handle) != 0 ? 0 : 1;
        if (unread * traces <= editor.framesReadAtOnce)
            return;
        sampled = true;
    }

    /** Once the walk knows whether it is drawn from a sample. A walk with nothing kept reads every
        event's traces: room for them all at once, rather than the reads growing (and their fresh pages
        faulting in) again and again as they come. One drawn from a sample keeps only the few it is
        reading, and room for those. */
    void makeRoomForReads()
    {
        if (! keepsTraces)
            return;
        auto& k = editor.eventReads;
        if (k.traces != traces)
            forgetReads();
        if (! k.reads.empty())
            return;
        const size_t kept = sampled ? juce::jmin (events.size(), eventsKeptWhileSampled) : events.size();
        k.reads.reserve (juce::jmin (kept * (size_t) traces, maxKeptReads));
        k.events.reserve (kept);
    }

    /** After a walk drawn from a sample: every event of the list read in the background. Not before
        the walk: a thread waiting for the record's lock would be handed it between the walk's reads. */
    void readRestInBackground()
    {
        if (! sampled || editor.binGathering.isMeasuring())
            return;
        // The walk is done with its times: handed over whole rather than copied onto fresh pages.
        editor.readEventsInBackground (std::move (times), traces);
    }

    const EventTraceRead* traceStarts (int item) override
    {
        if (item < 0 || item >= size() || ! keeps (0))
            return nullptr;
        auto& event = events[(size_t) item];
        if (event.reads == unread)
            event.reads = keptTraces (event.handle);
        return editor.eventReads.reads.data() + event.reads;
    }

    bool segment (int item, int trace, Segment& s) override
    {
        if (! segmentStart (item, trace, s))
            return false;
        if (item + 1 < size())
        {
            readTrace (item + 1, trace, s.time1, s.value1, s.color1, s.thickness1);
            return true;
        }
        double time = 0.0;
        if (void* next = editor.record->getNextEvent (object, editor.client, events[(size_t) item].handle, &time))
        {
            readTrace (next, trace, s.time1, s.value1, s.color1, s.thickness1);
            return true;
        }
        // The last event holds its values to the end of the range.
        s.time1 = editor.container->getRangeMax();
        s.value1 = s.value0;
        s.color1 = s.color0;
        s.thickness1 = s.thickness0;
        return true;
    }

private:
    static constexpr size_t unread = ~(size_t) 0;
    /** A run reads the event after it, which it is drawn to and which starts the next: a walk reads
        each again a step or two later. Forgetting costs a pass over the walk's events. */
    static constexpr size_t eventsKeptWhileSampled = 64;

    /** A record's count of events past this is not taken as room to make. */
    static constexpr int maxEventsReserved = 1 << 20;

    struct Event
    {
        void* handle;
        /** Where its traces lie among the editor's reads once found there: a walk asks each event's
            traces many times, and a look-up by handle costs more than the read it finds. */
        size_t reads = unread;
    };

    void add (void* event, double time)
    {
        events.push_back ({ event, unread });
        times.push_back (time);
    }

    void readTrace (int item, int trace, double& time, double& value, double& colour, double& thickness)
    {
        auto& event = events[(size_t) item];
        if (! keeps (trace))
        {
            editor.record->getEventTrace (object, editor.client, event.handle, trace, &time, &value, &colour,
                                          &thickness);
            return;
        }
        if (event.reads == unread)
            event.reads = keptTraces (event.handle);
        copy (editor.eventReads.reads[event.reads + (size_t) trace], time, value, colour, thickness);
    }

    void readTrace (void* event, int trace, double& time, double& value, double& colour, double& thickness)
    {
        if (! keeps (trace))
        {
            editor.record->getEventTrace (object, editor.client, event, trace, &time, &value, &colour, &thickness);
            return;
        }
        const size_t at = keptTraces (event);
        copy (editor.eventReads.reads[at + (size_t) trace], time, value, colour, thickness);
    }

    static void copy (const EventTraceRead& r, double& time, double& value, double& colour, double& thickness)
    {
        time = r.time;
        value = r.value;
        colour = r.colour;
        thickness = r.thickness;
    }

    bool keeps (int trace) const
    {
        return keepsTraces && trace >= 0 && trace < traces;
    }

    // Where every trace of an event starts among the editor's reads of the object's events, which read
    // them all the first time one is asked for.
    size_t keptTraces (void* event)
    {
        auto& k = editor.eventReads;
        if (k.traces != traces)
            forgetReads();
        // Full, the reads start again, unless the event is among them already. A walk drawn from a
        // sample keeps the few events it is reading on the same pages over and over: every event is
        // read in the background and handed over for the settled walk.
        const size_t room = sampled ? eventsKeptWhileSampled * (size_t) traces : maxKeptReads;
        if (k.reads.size() + (size_t) traces > room && k.events.count (event) == 0)
            forgetReads();
        const auto [found, fresh] = k.events.try_emplace (event, k.reads.size());
        const size_t at = found->second;
        if (! fresh)
            return at;
        // A trace the record does not write reads as zeros, as a fresh read does.
        k.reads.resize (at + (size_t) traces);
        for (int j = 0; j < traces; ++j)
        {
            auto& r = k.reads[at + (size_t) j];
            editor.record->getEventTrace (object, editor.client, event, j, &r.time, &r.value, &r.colour, &r.thickness);
        }
        return at;
    }


    void* following (int item, double& time)
    {
        if (item + 1 < size())
        {
            time = times[(size_t) item + 1];
            return events[(size_t) item + 1].handle;
        }
        return editor.record->getNextEvent (object, editor.client, events[(size_t) item].handle, &time);
    }

    void forgetReads()
    {
        auto& k = editor.eventReads;
        k.events.clear();
        k.reads.clear();
        k.traces = traces;
        for (auto& e : events)
            e.reads = unread;
    }

    TracesEditor& editor;
    void* object;
    const int traces;
    /** Whether the object's traces are kept as read: asked for every trace an item gives. */
    const bool keepsTraces;
    std::vector<Event> events;
    /** Each event's time, apart: what the background read takes once the walk is done. */
    std::vector<double> times;
    bool listEnds = false;
    bool sampled = false;
};

void TracesEditor::readEventsInBackground (std::vector<double> times, int traces)
{
    // Each piece finds its first event again from its time under its own lock, since a handle may not
    // outlive the lock it was found under: getEventAt answers the last event at a time, so the piece
    // steps back over the events after its first that share it. A piece that finds other events
    // than the walk listed (the list changed meanwhile) reads those: the reads are kept by handle,
    // and a change of the list forgets them and cancels the read.
    const int count = (int) times.size();
    const int perPiece = (int) juce::jmax (1LL, readsAPiece / juce::jmax (traces, 1));
    std::vector<int> sharingAfter;
    for (int first = 0; first < count; first += perPiece)
    {
        int last = first;
        while (last + 1 < count && times[(size_t) last + 1] == times[(size_t) first])
            ++last;
        sharingAfter.push_back (last - first);
    }
    struct Read
    {
        std::vector<double> times;
        std::vector<int> sharingAfter;
        std::vector<void*> handles;
        std::vector<EventTraceRead> reads;
    };
    // The handles and reads are made on the thread, whose pages it writes anyway.
    auto read = std::make_shared<Read> (Read { std::move (times), std::move (sharingAfter), {}, {} });
    binGathering.startAfterThisMessage (
        count, perPiece,
        [r = record, o = object, c = client, traces, perPiece, read, drawing = drawingObject] (int from, int to)
        {
            waitWhileDrawn (*drawing);
            if (read->handles.empty())
                read->handles.assign (read->times.size(), nullptr);
            if (read->reads.empty())
                read->reads.resize (read->handles.size() * (size_t) traces);
            if (r->header.lock != nullptr)
                r->header.lock (o, c, 0);
            double time = 0.0;
            void* event = r->getEventAt (o, c, &time, read->times[(size_t) from]);
            for (int k = read->sharingAfter[(size_t) (from / perPiece)]; k > 0 && event != nullptr; --k)
                event = r->getPreviousEvent (o, c, event, &time);
            for (int i = from; i <= to && event != nullptr; ++i)
            {
                read->handles[(size_t) i] = event;
                for (int j = 0; j < traces; ++j)
                {
                    auto& t = read->reads[(size_t) i * (size_t) traces + (size_t) j];
                    r->getEventTrace (o, c, event, j, &t.time, &t.value, &t.colour, &t.thickness);
                }
                event = r->getNextEvent (o, c, event, &time);
            }
            if (r->header.unlock != nullptr)
                r->header.unlock (o, c);
        },
        [this, traces, read]
        {
            auto& k = eventReads;
            if (k.traces != traces)
            {
                k.events.clear();
                k.reads.clear();
                k.traces = traces;
            }
            if (read->reads.size() <= maxKeptReads)
            {
                // The thread's reads are taken whole, in the walk's order, rather than copied onto fresh
                // pages here: those kept before are of the same events, read since the list last changed.
                k.events.clear();
                k.reads.swap (read->reads);
                k.events.reserve (read->handles.size());
                for (size_t i = 0; i < read->handles.size(); ++i)
                    if (read->handles[i] != nullptr)
                        k.events.try_emplace (read->handles[i], i * (size_t) traces);
                read->handles.clear();
            }
            for (size_t i = 0; i < read->handles.size(); ++i)
            {
                if (read->handles[i] == nullptr || k.reads.size() + (size_t) traces > maxKeptReads)
                    continue;
                if (k.events.try_emplace (read->handles[i], k.reads.size()).second)
                    k.reads.insert (k.reads.end(), read->reads.begin() + (std::ptrdiff_t) (i * (size_t) traces),
                                    read->reads.begin() + (std::ptrdiff_t) ((i + 1) * (size_t) traces));
            }
            walkRecord.valid = false;
            showLandedRead();
        });
}

void* TracesEditor::getFirstVisible (void* objectToRead, double* time)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, before = 0.0;
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (0.0));
    if (event == nullptr)
        return nullptr;
    void* previous = record->getPreviousEvent (objectToRead, client, event, &before);
    if (time != nullptr)
        *time = previous != nullptr ? before : at;
    return previous != nullptr ? previous : event;
}

void* TracesEditor::getNextAfterLastVisible (void* objectToRead)
{
    const ScopedRecordLock lock (*this, objectToRead);
    double at = 0.0, after = 0.0;
    void* event = record->getEventAt (objectToRead, client, &at, domainAt (domainExtent()));
    if (event == nullptr)
        return nullptr;
    // With the last event in view there is nothing after it: the walk runs to the end of the list, so
    // that the last event is drawn too, up to the end of the range.
    return record->getNextEvent (objectToRead, client, event, &after);
}

void TracesEditor::drawEventList (TracesCanvas& canvas, void* objectToRead)
{
    // An event list may count its traces over every event: the count the kept reads were made for
    // holds until the object changes.
    const int traces =
        objectToRead == object && eventReads.traces >= 0 ? eventReads.traces : traceCountOf (objectToRead);
    EventSegments events (*this, objectToRead, traces);
    // A new walk over the object's own events (not one made again only to record its segments).
    if (recording != nullptr && ! walkUndrawn)
    {
        events.sampleWhereTooMany();
        if (events.samplesRuns())
            recordNothingOfSampledWalk();
    }
    events.makeRoomForReads();
    // A walk records what it draws, rarely more than a segment an event's trace: room for them at once,
    // rather than the record copying itself as it grows (pages of it never written are never faulted in).
    if (recording != nullptr && recording->empty())
        recording->reserve (juce::jmin ((size_t) events.size() * (size_t) juce::jmax (traces, 0), maxKeptSegments));
    // A run is drawn up to the item after it, so the walk stops before the last item; the list's last
    // event, which has none after it, is then drawn on its own.
    const int last = events.size() - 1;
    drawSegmentRuns (canvas, events, 0, last, traces);
    if (last >= 0 && events.endsTheList())
        drawItem (canvas, events, last, traces);
    events.readRestInBackground();
}
