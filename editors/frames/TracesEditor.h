#pragma once
// The view of an object of frames of traces (the "traces" record): several traces over time, each
// with a value and optionally a colour value and a thickness taken from columns of the frame's data.
// Frames come uniform, with their own times, or as an event list (TracesGuiInterface.h). Each trace is
// drawn from frame to frame as lines or steps, coloured from its colour column through the depth (one
// colour range) and widened into a band by its thickness; uniform frames too many for the pixels are
// reduced per pixel column. The user selects frames (or a time range) and drags the selected traces'
// values, colours or thicknesses; the edits go into the object only, and only selections are reported.
//
// TracesEditor.cpp holds the record, columns, configuration and mappings; TracesEditorPainting.cpp the
// drawing and uniform frames; TracesEditorWalks.cpp the walks over frames with times and event lists;
// TracesEditorEditing.cpp the selection, the look-ups and the mouse edits.
#include "framework/BackgroundRange.h"
#include "framework/SolidShapeWriter.h"
#include "editors/frames/TracesFrameBins.h"
#include "editors/frames/TracesFrameData.h"
#include "editors/frames/TracesGuiInterface.h"
#include "framework/BrighterColours.h"
#include "framework/RainbowPixels.h"
#include "framework/TimeRangeEdges.h"
#include "framework/ValueColourScale.h"
#include "framework/VopaEditor.h"

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TracesCanvas;

class TracesEditor : public VopaEditor
{
public:
    TracesEditor (void* object, void* client, _vopa_guiInterfaceTraces* record, VopaContainer* container,
                  VopaEditorListener* listener);
    ~TracesEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    //==============================================================================================
    // juce::Component.

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================================
    // VopaEditor.

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* newRecord) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int from, int to) override;
    /** Frames written in place: what renders and measures keep is read again for those frames alone. */
    void rowsWritten (int first, int last) override;
    /** Nothing the view keeps of its data depends on its size: none of it is read again. */
    void sizeChanged() override;
    /** The selected frames and the drag under way. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    juce::String getConfigAsString() override;
    void drawInfoBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void paintEditorBackground (juce::Graphics& g) override;
    /** After values written into frames with times or events (rowsWritten), with all else as the kept
        picture was drawn: the walk made again without drawing, and only the pixels along the domain
        that its changed segments reach drawn again (TracesEditorPictureUpdate.cpp). */
    bool updatePictureInPlace (juce::Image& picture) override;
    bool updatesPictureInPlace() const override { return true; }
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    void setColorMode (juce::StringArray modes) override;
    juce::StringArray getColorMode() override;
    void setForegroundColorGradient (bool gradient) override;
    bool getForegroundColorGradient() override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setDepth (juce::Array<double> values) override;
    bool setShape (juce::String shape) override;
    juce::String getShape() override;
    void setStep (double newStep) override;
    void setOffset (double newOffset) override;
    void setParameterColumnNames (juce::StringArray names, juce::Array<int> indexes) override;
    void setParameterColumn (juce::String parameter, int index, juce::String column) override;
    juce::Array<int> getParameterColumnIndexes() override;
    juce::StringArray getParameterColumnNames() override;
    void setParameterDisplayRange (int index, juce::String name, double lo, double hi) override;
    void getParameterDisplayRange (int index, juce::String name, double* lo, double* hi) override;
    bool hasParameterDisplayRange (int index, juce::String name) override;
    int getNumParametersWithDisplayRange() override { return 1; }
    juce::Array<int> getSelection() override;
    void setSelection (juce::Array<int> indices, bool asRange) override;
    bool selectionAsRange() override { return true; }
    juce::Rectangle<double> getSelectionBounds() override;
    void setSelectionBounds (double start, double length) override;
    void editorDeselectAll() override;
    double editorGetInvXIndex (double pixel) override;
    void commandAltInteraction (int x, int y, bool shift) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endSelecting() override;
    void endSelectingRegion() override;
    void endMovingSelection() override;
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    //==============================================================================================
    // Columns and configuration (TracesEditor.cpp).

    /** Resolves the column names through the record (with lock, inside its lock) and takes the id
        column and the id buffers. A column given by index ("-") keeps its index. */
    void init_column_indexes (bool lock);
    void init_color_mode();
    /** The three column names joined by spaces. */
    juce::String getParameterColumnNamesAsString();

    //==============================================================================================
    // Drawing (TracesEditorPainting.cpp; the visible items of the walks in TracesEditorWalks.cpp).

    void paintTracesSelection (juce::Graphics& g);
    /** The domain pixel of a fractional frame index. */
    int editorGetXFromIndex (double index);
    /** Frames with times: the frame after the last one that starts before the view's end. */
    int getLastVisibleIndex (void* objectToRead);
    /** Event list: the event before the one at the view's start (or that one), and its time. */
    void* getFirstVisible (void* objectToRead, double* time);
    /** Event list: the event after the one at the view's end; null when that one is the last. */
    void* getNextAfterLastVisible (void* objectToRead);
    /** The colour of a colour value already limited to the depth. */
    juce::Colour traces_valuecolor (double c);
    void draw_steps_trace (TracesCanvas& canvas, double t0, double t1, double value, double color, double thickness);
    void draw_lines_trace (TracesCanvas& canvas, double t0, double t1, double value0, double value1, double color0,
                           double color1, double thickness0, double thickness1);
    /** domainPixel, valuePixel and screenPoint for a segment: through the mappings taken for the paint
        under way, when there is one. Inline: a crowded picture asks them hundreds of thousands of times. */
    int segmentDomainPixel (double t) { return segmentPixels ? segmentPixels->axes.domain (t) : domainPixel (t); }
    int segmentValuePixel (double v) { return segmentPixels ? segmentPixels->axes.value (v) : valuePixel (v); }
    /** segmentDomainPixel of a segment's start and end, each converted again only when it changed. */
    std::pair<int, int> segmentDomainPixels (double t0, double t1)
    {
        if (! segmentPixels)
            return { domainPixel (t0), domainPixel (t1) };
        auto& p = *segmentPixels;
        // NaN, never equal, is converted each time.
        if (! (t0 == p.startTime))
            p.startPixel = p.axes.domain (p.startTime = t0);
        if (! (t1 == p.endTime))
            p.endPixel = p.axes.domain (p.endTime = t1);
        return { p.startPixel, p.endPixel };
    }
    bool segmentVertical() { return segmentPixels ? segmentPixels->vertical : isVerticalOrientation(); }
    juce::Point<int> segmentPoint (int domainPix, int valuePix)
    {
        if (! segmentPixels)
            return screenPoint (domainPix, valuePix);
        return segmentPixels->vertical ? juce::Point<int> (valuePix, domainPix)
                                       : juce::Point<int> (domainPix, valuePix);
    }
    /** traces_valuecolor of a colour value limited to the depth: through the depth and scale taken for
        the paint under way, when there is one. */
    juce::Colour segmentColour (double c);

    //==============================================================================================
    // Selection and look-ups (TracesEditorEditing.cpp).

    /** Whether the value range and depth are measured, the bins of frames with times gathered or an
        event list's traces read in the background, for those that wait for the settled picture. */
    bool isMeasuringData() const { return binGathering.isMeasuring() || chunkMeasure.isMeasuring(); }
    /** How many frames' traces a measure or a render may read on the message thread before it takes
        a sample and reads the rest in the background (framesReadAtOnceByDefault unless set). */
    void setFramesReadAtOnce (long long traceReads) { framesReadAtOnce = traceReads; }

    /** The frame (or event position) whose trace band holds the point, its span into start and end; -1
        and nothing written when no band does. */
    int getTraceAt (void* objectToRead, int x, int y, double* start, double* end);
    /** The frame that holds time t (an event list: the position of the event at exactly t); -1 for none. */
    int getIndexByTime (void* objectToRead, double t);
    /** The start and the end of the frame (or event span) that strictly holds t; t when none does. */
    double getPreviousTraceTime (double t);
    double getNextTraceTime (double t);

private:
    /** The columns as the reads may use them: the value column, or -1 when it cannot be read, and the
        colour and thickness columns, -1 for none. */
    struct Columns
    {
        int value = -1, colour = -1, thickness = -1;
    };

    /** How the object finds its frames. */
    enum class Addressing
    {
        uniform,
        timeTagged,
        events
    };

    Addressing addressingOf (void* objectToRead);
    bool isTimeTaggedObject (void* objectToRead);
    int frameCountOf (void* objectToRead);
    int traceCountOf (void* objectToRead);
    /** getData with the outputs preset; releaseData must follow. */
    TracesFrameData readFrames (void* objectToRead);
    void releaseFrames (void* objectToRead);
    /** The columns checked against the frames (uniform) or the record's column count. */
    Columns readableColumns (const TracesFrameData* frames, void* objectToRead);

    /** After the object's frames were written: its length and value range measured again, the
        picture redrawn. */
    void measureAfterWrite();
    void depthFromColourColumn (bool lock);
    /** Whether a parameter call is about the colour parameter. */
    bool isColourParameter (int index, const juce::String& name) const;
    double depthLow() const;
    double depthHigh() const;
    double clampToDepth (double c) const;
    /** The column-setters' common tail: columns resolved again, value range, depth, picture. */
    void columnsChanged();
    /** Frees the held id buffers that differ from the new ones. */
    void keepIdBuffers (void* first, void* second);

    // Drawing (TracesEditorPainting.cpp, the walks in TracesEditorWalks.cpp).
    void drawUniformFrames (TracesCanvas& canvas, void* objectToRead);
    void drawUniformFrameByFrame (TracesCanvas& canvas, const TracesFrameData& frames, const Columns& columns,
                                  int first, int last);
    /** ownObject: the editor's object, whose bins are kept; a shown buffer's frames are read. */
    void drawUniformColumns (TracesCanvas& canvas, const TracesFrameData& frames, const Columns& columns, int first,
                             int last, double framesPerPixel, bool ownObject);
    /** One pixel column of one trace, its run reduced and joined to the next column's. */
    void draw_traces_interval_for_pixel (TracesCanvas& canvas, int pixel, const TracesColumnReduction& here,
                                         const TracesColumnReduction& next);
    void drawTimeTaggedFrames (TracesCanvas& canvas, void* objectToRead);
    void drawEventList (TracesCanvas& canvas, void* objectToRead);
    /** Frames with times or the events of an event list, as consecutive segments along time. */
    class SegmentSequence;
    class FramesWithTimes;
    class EventSegments;
    /** Items first .. end - 1, every trace; runs of more than 2 items narrower than a pixel are drawn as
        one segment, so that a crowded view costs a segment a pixel column, not one an item. */
    void drawSegmentRuns (TracesCanvas& canvas, SegmentSequence& items, int first, int end, int traces);
    /** One item drawn on its own, every trace. */
    void drawItem (TracesCanvas& canvas, SegmentSequence& items, int item, int traces);
    void flushNarrowRun (TracesCanvas& canvas, SegmentSequence& items, int first, int length, int traces);
    void drawTimeTaggedTracesForInterval (TracesCanvas& canvas, SegmentSequence& items, int first, int count,
                                          int traces);
    /** A run's reduction for one trace of its first item, followed through the run: the lowest and
        highest band edges, the mean value and colour, and the trace of the item after the run that
        goes on from it (-1 for none). */
    struct RunReduction
    {
        double min = 0.0, max = 0.0, mean = 0.0, meanColour = 0.0;
        int lastTrace = -1;
    };
    void getTimeTaggedMinMaxMeanValues (SegmentSequence& items, int first, int count, int traces,
                                        std::vector<RunReduction>& runs);
    /** The same, as kept from an earlier walk where the items allow it. */
    void reduceRun (SegmentSequence& items, int first, int count, int traces, std::vector<RunReduction>& runs);
    void drawSegment (TracesCanvas& canvas, double t0, double t1, double value0, double value1, double color0,
                      double color1, double thickness0, double thickness1);
    /** A segment of a frame with times, or of an event to the next: start and end, and value, colour and
        thickness at both ends. */
    struct Segment
    {
        double time0 = 0.0, time1 = 0.0, value0 = 0.0, value1 = 0.0, color0 = 0.0, color1 = 0.0,
               thickness0 = 0.0, thickness1 = 0.0;
    };
    bool readSegment (void* objectToRead, int frame, int trace, const Columns& columns, Segment& s);
    /** Frames from .. to - 1 of frames with times and no ids, every trace summed into sums[trace] in
        frame order, as a run sums them: a bin gathered here or in the background sums the same. */
    static void sumFrames (_vopa_guiInterfaceTraces* record, void* objectToRead, void* client, const Columns& columns,
                           int from, int to, int traces, TracesFrameRun* sums);
    /** What a walk over frames with times or events depends on besides the data: the domain's
        mapping to pixels and the end of the range. */
    struct WalkKey
    {
        bool vertical = false;
        int extent = 0;
        double domainMin = 0.0, domainRange = 0.0, rangeMax = 0.0;

        bool operator== (const WalkKey& other) const;
    };
    /** A walk's segments, kept while the data and the key stay: a render that would walk the same
        frames again draws them instead, so that a crowded view reads its frames once. */
    struct WalkRecord
    {
        WalkKey key;
        bool valid = false, full = false;
        /** Values were written since the kept segments were drawn: they are the picture's still, which
            a walk made again brings up to date where its segments differ. */
        bool written = false;
        std::vector<Segment> segments;
    };
    static constexpr size_t maxKeptSegments = 1 << 18;
    /** Frames with times and no ids, every trace summed in bins of timeBinLength frames as the runs of a
        walk sum them, each bin the first time a run covers it whole: a zoom or a scroll then folds the
        bins rather than read every frame again. A run's sum is the same whether it reads a bin's frames
        or folds the bin, as both sum them in one piece. */
    struct TimeBins
    {
        int frames = -1, traces = 0;
        /** Bin b's sum for trace j at b * traces + j. */
        std::vector<TracesFrameRun> sums;
        std::vector<bool> gathered;
    };
    static constexpr int timeBinLength = 32;
    static constexpr size_t maxTimeBinSums = 1 << 20;
    /** What a run reads of one trace of one frame. */
    struct FrameRead
    {
        double value = 0.0, thickness = 0.0, colour = 0.0;
        bool exists = false;
    };
    /** Frames with times and no ids: the frames of each bin that the end of a run fell into, every trace
        (bin b's frame f trace j at (f - b * timeBinLength) * traces + j), read once and kept: the runs of
        a scroll, or of a zoom back, end in bins read before. */
    struct BinReads
    {
        int frames = -1, traces = 0;
        size_t kept = 0;
        std::unordered_map<int, std::vector<FrameRead>> bins;
    };
    static constexpr size_t maxKeptReads = 1 << 20;
    /** The bins' reads kept at most: every bin the runs of a picture 800 pixels across end inside, at
        50 traces (1.3 million reads), fits, so that a walk does not drop reads it needs again. */
    static constexpr size_t maxKeptBinReads = 1 << 21;
    /** Frames from .. to - 1 of frames with times and no ids, every trace read into out (frame f's trace
        j at (f - from) * traces + j) as a run reads them; summed in that order they sum as sumFrames. */
    static void readFrames (_vopa_guiInterfaceTraces* record, void* objectToRead, void* client, const Columns& columns,
                            int from, int to, int traces, FrameRead* out);
    /** Frames with times and no ids: every trace's segment of each frame a walk read one from (a frame
        drawn on its own, or at either end of a run), read once and kept until the object changes or
        the frame or the one after it is written: a scroll, a zoom or an edit draws them again without
        reading them. Where each frame's segments start among `segments`, trace j at start + j. */
    struct SegmentReads
    {
        int frames = -1, traces = 0;
        std::unordered_map<int, size_t> frameAt;
        std::vector<Segment> segments;
        std::vector<char> exists;
    };
    static constexpr size_t maxKeptFrameSegments = 1 << 18;
    /** Frames with times and no ids: each run's sums as its walk summed them, every trace (the run of
        frames from .. to - 1 at at[{ from, to }] among `sums`, trace j at + j), kept until the object
        changes or a frame of the run is written: a walk made again after a write sums only the runs
        the write reached. */
    struct RunSums
    {
        int frames = -1, traces = 0;
        std::unordered_map<long long, size_t> at;
        std::vector<TracesFrameRun> sums;
    };
    static constexpr size_t maxKeptRunSums = 1 << 16;
    /** Event lists: each run's reductions as a walk made them, every trace, by the run's first event and
        its length, kept until the object changes. A scroll meets the runs of the step before it again,
        moved by whole pixels, and a zoom back those of the zoom before: reducing them again would read
        every event's traces from memory once more. */
    struct EventRunReductions
    {
        int traces = -1;
        std::map<std::pair<void*, int>, size_t> at;
        std::vector<RunReduction> reductions;
    };
    static constexpr size_t maxKeptRunReductions = 1 << 18;
    /** An event list's traces as the walks read them, every trace of each event read, kept until the
        object changes: a scroll or a zoom reads no event it read before. */
    struct EventTraceRead
    {
        double time = 0.0, value = 0.0, colour = 0.0, thickness = 0.0;
    };
    struct EventReads
    {
        int traces = -1;
        /** Where each event's traces start among the reads, which follow each other in the order
            the walks first read them, as the next walks read them again. */
        std::unordered_map<void*, size_t> events;
        std::vector<EventTraceRead> reads;
    };
    /** Where the items keep every trace's start (SegmentSequence::traceStarts), those of item `to`, and
        those of item `from` copied into startsRead; null otherwise, or when `to` is past the items. */
    const EventTraceRead* traceStartsOfBoth (SegmentSequence& items, int from, int to, int traces);
    /** The bins for the object's frames, made ready for this many frames and traces; null when there
        would be too many to keep. */
    TimeBins* timeBinsFor (int frames, int traces);
    /** Trace reads a render makes on the message thread at most before it draws from a sample. */
    static constexpr long long framesReadAtOnceByDefault = 1 << 18;
    /** Trace reads of a piece read in the background under the record's lock: short beside a frame, so
        that a paint waiting for the lock waits little. */
    static constexpr long long readsAPiece = 1 << 12;
    /** Whether the walk over frames first .. end - 1 would gather more bins than a render may read at
        once: it then draws each run from a sample, and every bin is gathered in the background. */
    bool drawsFromSample (void* objectToRead, int first, int end, int traces);
    /** Every bin of the object's frames gathered on a thread of its own, a piece of bins at a time
        under the record's lock; the settled picture drawn once they land. The bins a sampled walk's
        runs end inside (`endBins`, in order) are kept read as well, as the settled walk keeps them
        (BinReads): it then sums the ends of its runs without reading a frame. So are the frames the
        sampled walk read every trace of (`framesRead`), kept as SegmentReads. */
    void gatherBinsInBackground (int frames, int traces, const Columns& columns, std::vector<int> endBins,
                                 std::vector<int> framesRead);
    /** Every trace of the events at these times (a walk's list) read on a thread of its own, a piece
        of events at a time under the record's lock, and kept as the walks keep what they read; the
        settled picture drawn once they land. */
    void readEventsInBackground (std::vector<double> times, int traces);
    WalkKey currentWalkKey();
    /** The walk under way draws from a sample: it is not kept, and a drawn one records nothing. */
    void recordNothingOfSampledWalk();
    /** Walks the object's frames with times or events, or draws what the last walk recorded. */
    void drawWalk (TracesCanvas& canvas, void* objectToRead, const std::function<void (TracesCanvas&)>& walk);
    /** The object's value range in chunks of frames, each as the record's getMinMax measures it (an
        empty chunk low above high), kept across measures; a chunk written since is stale. */
    struct RangeChunks
    {
        int frames = -1, value = -1, thickness = -1;
        std::vector<double> lows, highs;
        std::vector<bool> stale;
    };
    /** Short enough that the chunk an edit measures again costs little beside drawing it; a whole
        measure of 10^7 frames makes some ten thousand record calls. */
    static constexpr int rangeChunkLength = 1024;
    /** The range over the chunks of the object's frames (or a large event list's events) of a value column
        widened by half a thickness column's (-1: none), the chunks measured since kept; false when
        no frame has one. Where the stale chunks hold more trace reads than may be read at once,
        chunks spread evenly across them are measured now and the rest in the background; `sampled`
        then tells so. */
    bool chunkedRange (RangeChunks& r, int value, int thickness, double& low, double& high, bool* sampled = nullptr);
    /** The share of the reads a render may make at once that a sampled range takes: a first picture
        measures two ranges before it draws. */
    static constexpr long long rangeSampleShare = 8;
    /** Whether the object's value range and depth are measured in chunks: frames always, an event list
        only where it holds more traces than may be read at once (it is otherwise measured whole). */
    bool measuresInChunks (void* objectToMeasure);
    /** The stale chunks of the value range and of the depth measured on a thread of its own, a piece
        at a time under the record's lock; the range, depth and picture made again once they land. */
    void measureChunksInBackground();
    /** Whether a frame of the chunk was written since a measure in the background started. */
    bool writtenSinceStarted (int first, int last) const;
    /** The length of the object's frames with times as the record last measured it, and a frame whose
        end is that length: while that frame still ends there, the length after a write is the larger of
        it and the written frames' ends, found without reading every frame again. */
    struct KeptLength
    {
        int frames = -1, witness = -1;
        double length = 0.0;
    };
    /** Frames a write may name for its frames' ends to be read one by one rather than the length
        measured again. */
    static constexpr int maxLengthRowsRead = 4096;
    void keepLength (double length);
    void lengthAfterWrite (int first, int last);

    /** The kept bins, walk and range chunks, after anything that may have changed the object's frames
        or columns. */
    void forgetDrawings();
    /** The kept run sums of the runs that hold a frame from first to last. */
    void forgetRunSums (int first, int last);

    // The picture brought up to date in place (TracesEditorPictureUpdate.cpp).
    /** All a picture shows besides the walk's segments and the domain's mapping (the walk's key): its
        size, mappings, colours, shape and what is drawn over the traces. */
    struct PictureKey
    {
        int width = 0, height = 0, colourMode = 0, shape = 0, timeUnit = 0;
        bool vertical = false, superposedLike = false, drawsGrids = false, gridVisible = false, foremost = false,
             nameShown = false, boundsShown = false, domainBoundsShown = false, gradient = false,
             buffersShown = false;
        double viewMin = 0.0, viewMax = 0.0, viewRange = 0.0, domainMax = 0.0, depthLow = 0.0, depthHigh = 0.0;
        juce::Colour background, foreground, grid;
        juce::Font font;
        juce::String name;

        bool operator== (const PictureKey& other) const;
    };
    PictureKey currentPictureKey();
    /** The pixels along the domain a segment's shapes may touch, their anti-aliased edges included. */
    juce::Range<int> segmentReach (const Segment& s);
    /** Where two walks' segments differ, from the first that differs to the last: the pixels along the
        domain that the differing segments of either reach. */
    juce::Range<int> changedReach (const std::vector<Segment>& before, const std::vector<Segment>& after);
    /** The picture's pixels within the band along the domain, drawn again. */
    void redrawBand (juce::Image& picture, juce::Range<int> band);

    // Editing (TracesEditorEditing.cpp).
    /** A pixel along the domain axis in selection units: a fractional frame index for uniform frames,
        a time otherwise. */
    double toValue (double pixel);
    void selectEventsOfSelection();
    bool hitTraceBand (double value, double thickness, double u) const;
    int traceAtUniform (void* objectToRead, int frame, double u);
    int traceAtTimeTagged (void* objectToRead, int frame, double u, double* start, double* end);
    int traceAtEvent (void* objectToRead, double t, double u, double* start, double* end);
    void pressOnTrace (int hit, double s0, double s1, bool shift);
    void pressOffTraces (int x, int y, bool shift);
    /** A time or frame index held to the data: 0 .. the last frame (uniform) or the object's length;
        a press (pressed) keeps a fractional index within the last frame. */
    double withinData (double t, bool pressed);
    /** The frame range a move edits, inclusive; false when there is none. */
    bool timeTaggedMoveRange (int& first, int& last);
    double colourStep() const;
    /** One drag step along the value axis: its pixels, the value units they span and the colour step. */
    struct MoveStep
    {
        int pixels = 0;
        double units = 0.0, colourStepSize = 0.0;
    };
    /** What one move step does to a trace's value, colour and thickness; false, changing nothing, for a
        trace whose value is not finite: it is drawn nowhere, so the user cannot have moved it. */
    bool editTrace (const MoveStep& step, double& value, double& colour, double& thickness) const;
    void moveUniform (const MoveStep& step);
    void moveTimeTagged (const MoveStep& step);
    void moveEvents (const MoveStep& step);
    /** Frames with times: the last frame that starts before t (or at it, with atOrBefore), found by
        halving; -1 for none. */
    int lastFrameStartingBefore (void* objectToRead, double t, bool atOrBefore);
    /** The span of the first frame (or event to its successor) that strictly holds t, into start and
        end; false when none does. */
    bool spanStrictlyHolding (double t, double& start, double& end);
    void refreshOutermost();

    //==============================================================================================
    // Fields.

    juce::Colour brighterBackgroundColor;
    juce::Colour darkerBackgroundColor;
    _vopa_guiInterfaceTraces* record = nullptr;
    /** 0 rainbow, 1 "fgcolor", 2 "faderainbow"; the base's colorMode texts are not used here. */
    int colorModeIndex = 0;
    /** 1 lines, 0 steps. */
    int traceShape = 1;
    /** The depth follows the colour column's range until one is given. */
    bool depthIsDefault = true;
    bool foregroundColorGradient = false;
    int valueColumn = 0;
    int colorColumn = -1;
    int thicknessColumn = -1;
    int idColumn = -1;
    juce::String valueColumnName { "value" };
    juce::String colorColumnName { "color" };
    juce::String thicknessColumnName { "thickness" };
    const juce::String valueParameterName { "value" };
    const juce::String colorParameterName { "color" };
    const juce::String thicknessParameterName { "thickness" };
    void* firstIdBuffer = nullptr;
    void* secondIdBuffer = nullptr;
    /** Fractional frame indices for uniform frames, domain times otherwise; -1 for none. */
    double selectionStart = -1.0, selectionEnd = -1.0;
    /** Event list: the first event a move edits and the one it stops before (null: the list's end). */
    void* selectionFirstEvent = nullptr;
    void* selectionEndEvent = nullptr;
    /** Which edge a selection drag moves, the previous drag distance and whether it extends: the shared
        edge machine. */
    TimeRangeEdges selectionEdges;
    /** The pointer at the previous step of a move; -1 outside moves. */
    int lastDragX = -1, lastDragY = -1;
    bool editColor = false, editThickness = false;
    /** The object's uniform frames gathered for columns of many frames. */
    TracesFrameBins frameBins;
    /** The segments the last walk over the object's frames with times or events drew. */
    WalkRecord walkRecord;
    /** The object's frames with times summed in bins. */
    TimeBins timeBins;
    BinReads binReads;
    SegmentReads segmentReads;
    RunSums runSums;
    EventReads eventReads;
    EventRunReductions eventRunReductions;
    RangeChunks rangeChunks;
    /** The colour column's range in chunks, as the value range's: the depth while none is given. */
    RangeChunks depthChunks;
    /** Set while the object's traces are drawn, for the threads reading in the background. */
    std::shared_ptr<std::atomic<bool>> drawingObject = std::make_shared<std::atomic<bool>> (false);
    struct DrawnObject
    {
        explicit DrawnObject (std::atomic<bool>& d) : drawing (d) { drawing = true; }
        ~DrawnObject() { drawing = false; }
        std::atomic<bool>& drawing;
    };
    /** A piece read in the background first waits, a little at most, for the picture being drawn. */
    static void waitWhileDrawn (const std::atomic<bool>& drawing);
    /** The depth was taken from a sample of the colour column: the whole column's range replaces it. */
    bool depthFromSample = false;
    KeptLength keptLength;
    /** The trace count of the object, an event list, as the record last counted it; -1 until it has. */
    int eventTraceCount = -1;
    /** The shapes the pictures' writers keep, handed from each picture to the next. */
    SolidShapeWriter::KeptShapes keptShapes;
    /** The colour scale traces_valuecolor last made. */
    std::optional<ValueColourScale> colourScale;
    /** The rainbow's colours for the scale's alpha, taken with the first rainbow scale: shared with
        the process's other views, so that a new view's first picture builds none. */
    std::shared_ptr<const RainbowPixels> rainbowColours;
    /** The brighter colour of the bands about a trace. */
    const BrighterColours bandColours { 0.3f };
    /** traceStartsOfBoth's copy of its first item's trace starts. */
    std::vector<EventTraceRead> startsRead;
    /** Where drawSegment keeps what it draws while a walk is recorded; null otherwise. */
    std::vector<Segment>* recording = nullptr;
    /** A walk made again only to record its segments: drawSegment draws nothing. */
    bool walkUndrawn = false;
    /** The walk under way drew a run from a sample: its segments are not the settled picture's. */
    bool walkSampled = false;
    long long framesReadAtOnce = framesReadAtOnceByDefault;
    /** Frames written while a measure runs in the background, first and last: what it read of them
        is left to be read again. */
    std::vector<std::pair<int, int>> writtenInBackground;
    /** While set, the kept walk draws only the segments that reach into this band along the domain. */
    std::optional<juce::Range<int>> drawnBand;
    /** What the kept picture shows besides its segments, as it was last drawn whole; none when it was
        drawn with other buffers or not into the picture. */
    std::optional<PictureKey> pictureKey;
    /** Where a band is drawn again before it is copied into the picture: as large as the picture, so
        that every shape meets the clip's edges where it met them in the whole picture. */
    juce::Image bandPicture;
    /** The view's mappings and orientation while the foreground is painted: they hold for the paint,
        and the tens of thousands of segments of a crowded picture need not ask the container each. */
    struct SegmentPixels
    {
        AxisPixels axes;
        bool vertical = false;
        /** The depth; colourScale is made for it before the paint and holds through it. */
        double depthLow = 0.0, depthHigh = 0.0;
        /** The times of the last segment's ends and their domain pixels: the segments of an item's
            traces, or of a run's, share their times. */
        double startTime = std::numeric_limits<double>::quiet_NaN(), endTime = startTime;
        int startPixel = 0, endPixel = 0;
    };
    std::optional<SegmentPixels> segmentPixels;
    /** Last: gone first, so that no piece reads the object once the editor goes. */
    BackgroundRange binGathering, chunkMeasure;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TracesEditor)
};

/** A new traces editor, owned by the caller; null without a record or a container. */
TracesEditor* createTracesEditor (void* object, void* client, _vopa_guiInterfaceTraces* record,
                                  VopaContainer* container, VopaEditorListener* listener);
