// What the traces view keeps from one render to the next (uniform frames gathered in bins, the
// segments of a walk over frames with times or events) never shows stale data: after a change of the
// object, of its columns, of the colour mode, depth, shape, value range or domain, the view draws what
// a new view given the same settings draws.
#include "editors/frames/TracesFixture.h"

#include <atomic>
#include <functional>
#include <memory>

using tracestest::TracesView;

namespace
{
using Settings = std::function<void (TracesEditor&)>;

/** A view of 100 by 60 pixels over the whole of a crowded object: 100,000 uniform frames, 20,000
    frames with times or 4,000 events, of two traces. */
struct CrowdedView
{
    /** With `frames`, that many instead. */
    explicit CrowdedView (const char* kind, int frames = 0)
        : length (frames > 0                            ? frames
                  : std::string (kind) == "uniform" ? 100000
                  : std::string (kind) == "timed"   ? 20000
                                                    : 4000),
          view (words (kind, length))
    {
        view.showDomain (0.0, length);
        view.setValueBounds (0.0, 3.5);
    }

    static std::vector<const char*> words (const std::string& kind, int frames)
    {
        static std::vector<std::string> kept;
        kept = { "2", "frames", std::to_string (frames), "partials", std::to_string (frames / 40) };
        if (kind != "uniform")
            kept.insert (kept.begin() + 1, kind);
        std::vector<const char*> out;
        for (const auto& w : kept)
            out.push_back (w.c_str());
        return out;
    }

    /** A second view of the same object, as this one's container shows it, with these settings. */
    juce::Image freshPicture (const Settings& settings)
    {
        testkit::RecordingContainer container;
        container.layout = VopaTypes::layout_juxtaposed;
        container.views.add (nullptr);
        container.domainMin = view.container.domainMin;
        container.domainMax = view.container.domainMax;
        container.rangeMax = view.container.rangeMax;
        container.zoom = view.container.zoom;
        std::unique_ptr<TracesEditor> editor (
            createTracesEditor (view.data.object, nullptr, view.record, &container, &view.listener));
        container.views.set (0, editor.get());
        editor->setSize (100, 60);
        settings (*editor);
        // The value range as this view's is now, which a change of data may have widened.
        editor->setViewBounds (view.editor->getViewMin(), view.editor->getViewMax());
        editor->editorDeselectAll();
        return testkit::paintToImage (*editor, juce::Colours::white);
    }

    /** Paints, applies a change to this view, and paints again: the second picture must be that of a
        new view given the settings the change leaves (the change's own, unless it is one of the data). */
    testing::AssertionResult drawsAsNewAfter (const Settings& change, bool ofTheData = false)
    {
        view.paint();
        change (*view.editor);
        view.editor->editorDeselectAll();
        view.editor->markBackgroundDirty();
        const auto kept = view.paint();
        const auto fresh = freshPicture (ofTheData ? Settings ([] (TracesEditor&) {}) : change);
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                differing += kept.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
        if (differing == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << differing << " pixels differ";
    }

    /** Raises every value of trace 0 from frame `from` on (up to `to`, exclusive, when given) by `by`,
        through the record as another object of the patch would, and tells the view: of the frames
        written (rowsKnown), or of a change. */
    void raise (TracesEditor& e, int from, int to = -1, double by = 1.0, bool rowsKnown = false)
    {
        const int end = to < 0 ? length : to;
        auto* r = view.record;
        void* o = view.data.object;
        if (r->isMatrix (o, nullptr) == 0)
        {
            double time = 0.0, value = 0.0, colour = 0.0, width = 0.0;
            int k = 0;
            for (void* ev = r->getFirstEvent (o, nullptr, &time); ev != nullptr; ev = r->getNextEvent (o, nullptr, ev, &time))
                if (k >= end)
                    break;
                else if (k++ >= from)
                {
                    r->getEventTrace (o, nullptr, ev, 0, &time, &value, &colour, &width);
                    r->setEventTrace (o, nullptr, ev, 0, time, value + by, colour, width);
                }
        }
        else if (r->isTimeTagged (o, nullptr) != 0)
        {
            for (int f = from; f < end; ++f)
            {
                double t0, t1, v0, v1, c0, c1, w0, w1;
                r->getSegment (o, nullptr, f, 0, -1, 0, 1, 2, &t0, &t1, &v0, &v1, &c0, &c1, &w0, &w1, nullptr, nullptr);
                r->setFrameTrace (o, nullptr, f, 0, 1, 2, t0, v0 + by, c0, w0);
            }
        }
        else
        {
            int rowStride = 0, traceStride = 0, onset = -1, size = -1, on = 0;
            float* values = nullptr;
            r->getData (o, nullptr, &rowStride, &traceStride, &values, &onset, &size, &on);
            for (int f = from; f < end; ++f)
                values[(size_t) f * (size_t) rowStride] += (float) by;
            r->releaseData (o, nullptr);
        }
        if (rowsKnown)
            e.rowsWritten (from, end - 1);
        else
            e.objectChanged (VopaTypes::change_other);
    }

    const int length;
    TracesView view;
};

const char* const kinds[] = { "uniform", "timed", "events" };
} // namespace

TEST (TracesKeptDrawingsTest, ADataChangeIsDrawnAtOnce)
{
    for (const char* kind : kinds)
    {
        CrowdedView v (kind);
        EXPECT_TRUE (v.drawsAsNewAfter ([&] (TracesEditor& e) { v.raise (e, v.length / 2); }, true)) << kind;
    }
}

TEST (TracesKeptDrawingsTest, FramesWrittenInKnownRowsAreDrawnAndMeasuredAsByANewView)
{
    // Spans within one bin, across bins and chunks, at the object's ends; raised above every other
    // value, then back, so that the value range first widens and then narrows again.
    for (const char* kind : kinds)
    {
        CrowdedView v (kind);
        v.view.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
        for (const auto& span : { std::pair { 0, 1 }, std::pair { 300, 5000 }, std::pair { v.length / 2, v.length / 2 + 1 },
                                  std::pair { v.length - 3, v.length } })
            for (const double by : { 3.0, -3.0 })
            {
                const int from = span.first, to = span.second;
                EXPECT_TRUE (v.drawsAsNewAfter ([&] (TracesEditor& e) { v.raise (e, from, to, by, true); }, true))
                    << kind << " " << from << " " << to << " " << by;
                testkit::RecordingContainer container;
                container.views.add (nullptr);
                std::unique_ptr<TracesEditor> fresh (
                    createTracesEditor (v.view.data.object, nullptr, v.view.record, &container, &v.view.listener));
                EXPECT_EQ (v.view.editor->getContentMin(), fresh->getContentMin()) << kind << " " << from << " " << by;
                EXPECT_EQ (v.view.editor->getContentMax(), fresh->getContentMax()) << kind << " " << from << " " << by;
            }
    }
}

TEST (TracesKeptDrawingsTest, ColoursOfFramesWithTimesWrittenInKnownRowsAreDrawnAsByANewView)
{
    // A few frames by the edge of a column (every 200 frames from frame 100 on), where a run starts or
    // ends inside a bin: a run's mean colour sums them from the frames read before, those written read
    // again. Each colour goes to the far end of the colours' range, which stays as it is, and with it
    // the depth.
    CrowdedView v ("timed");
    auto* r = v.view.record;
    void* o = v.view.data.object;
    double low = 0.0, high = 0.0;
    r->getColumnMinMax (o, nullptr, 1, &low, &high);
    for (const int from : { 1090, 7702, 12290, 19990 })
        EXPECT_TRUE (v.drawsAsNewAfter (
            [&] (TracesEditor& e)
            {
                for (int f = from; f < from + 10; ++f)
                {
                    double t0, t1, v0, v1, c0, c1, w0, w1;
                    r->getSegment (o, nullptr, f, 0, -1, 0, 1, 2, &t0, &t1, &v0, &v1, &c0, &c1, &w0, &w1, nullptr, nullptr);
                    r->setFrameTrace (o, nullptr, f, 0, 1, 2, t0, v0, c0 - low < high - c0 ? high : low, w0);
                }
                e.rowsWritten (from, from + 9);
            },
            true))
            << from;
}

TEST (TracesKeptDrawingsTest, AFrameWithTimesWrittenRedrawsTheSegmentThatEndsAtIt)
{
    // 40 frames over 100 pixels, each drawn on its own as lines from its values to the next frame's:
    // a frame written changes the segment before it too.
    CrowdedView v ("timed", 40);
    for (const int frame : { 0, 1, 20, 39 })
        EXPECT_TRUE (v.drawsAsNewAfter ([&] (TracesEditor& e) { v.raise (e, frame, frame + 1, 1.0, true); }, true))
            << frame;
}

TEST (TracesKeptDrawingsTest, EndsOfFramesWithTimesWrittenInKnownRowsGiveTheLengthANewViewMeasures)
{
    // Each end written through the script class, as another object of the patch writes it, in turn:
    // the last frame's end later, then earlier; a middle frame's past every other, then back; an end
    // that is not finite; several frames at once.
    CrowdedView v ("timed");
    const int last = v.length - 1, middle = v.length / 2;
    const struct
    {
        int first, last;
        double end;
    } writes[] = { { last, last, v.length + 10.0 }, { last, last, v.length - 0.5 },      { middle, middle, v.length + 40.0 },
                   { middle, middle, middle + 1.0 }, { last, last, std::nan ("") },     { 10, 19, v.length + 5.0 },
                   { 10, 19, 20.0 },                 { last, last, (double) v.length } };
    for (const auto& w : writes)
    {
        for (int f = w.first; f <= w.last; ++f)
        {
            t_atom words[3];
            atom_setlong (&words[0], 1);
            atom_setlong (&words[1], f);
            atom_setfloat (&words[2], w.end);
            std::string error;
            EXPECT_TRUE (zyl_script_find_class ("traces")->edit (reinterpret_cast<t_object*> (v.view.data.object), "set",
                                                                 3, words, error))
                << error;
        }
        v.view.editor->rowsWritten (w.first, w.last);
        testkit::RecordingContainer container;
        container.views.add (nullptr);
        std::unique_ptr<TracesEditor> fresh (
            createTracesEditor (v.view.data.object, nullptr, v.view.record, &container, &v.view.listener));
        EXPECT_EQ (v.view.editor->getContentLength(), fresh->getContentLength()) << w.first << " " << w.end;
    }
}

TEST (TracesKeptDrawingsTest, ChangesOfColumnsColoursShapeValuesAndDomainAreDrawnAtOnce)
{
    const std::pair<const char*, Settings> changes[] = {
        { "columns", [] (TracesEditor& e) { e.setParameterColumnNames ({ "value", "-", "color" }, { 0, -1, 1 }); } },
        { "colour mode", [] (TracesEditor& e) { e.setColorMode ({ "faderainbow" }); } },
        { "depth", [] (TracesEditor& e) { e.setDepth ({ 0.4, 0.6 }); } },
        { "shape", [] (TracesEditor& e) { e.setShape ("steps"); } },
        { "value range", [] (TracesEditor& e) { e.setViewBounds (0.5, 2.5); } },
    };
    for (const char* kind : kinds)
        for (const auto& [what, change] : changes)
        {
            CrowdedView v (kind);
            EXPECT_TRUE (v.drawsAsNewAfter (change)) << kind << ", " << what;
        }

    // Half the domain, then scrolled by a quarter: the container tells the view nothing, its mapping
    // changed.
    for (const char* kind : kinds)
    {
        CrowdedView v (kind);
        auto& c = v.view.container;
        c.domainMax = v.length * 0.5;
        c.zoom = 2.0;
        v.view.editor->markBackgroundDirty();
        v.view.paint();
        c.domainMin = v.length * 0.25;
        c.domainMax = v.length * 0.75;
        v.view.editor->markBackgroundDirty();
        const auto scrolled = v.view.paint();
        const auto fresh = v.freshPicture ([] (TracesEditor&) {});
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                differing += scrolled.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << kind;
    }
}

TEST (TracesKeptDrawingsTest, AMoveOfTheViewsOwnIsDrawnAtOnce)
{
    // Every frame selected, then dragged 5 pixels up by the first trace's band at the first frame (at
    // 1, rows 40 to 46): the move writes into the frames the view keeps.
    for (const char* kind : kinds)
    {
        CrowdedView v (kind);
        EXPECT_TRUE (v.drawsAsNewAfter ([&] (TracesEditor& e) {
            e.setSelection ({ 0, v.length }, true);
            e.startDragging (0, 43, 0, 0, false, false);
            ASSERT_TRUE (e.isMovingSelection());
            e.dragSelection (0, 43, 0, -5, false, false);
            e.endMovingSelection();
        }, true)) << kind;
    }
}

namespace
{
/** A record word that counts its calls. */
template <typename F>
struct CountedWord;

template <typename R, typename... A>
struct CountedWord<R (*) (A...)>
{
    static inline R (*inner) (A...) = nullptr;
    static inline long long calls = 0;
    static R call (A... a)
    {
        ++calls;
        return inner (a...);
    }
};
} // namespace

/** A crowded view of frames with times over a copy of its record whose getSegment counts its calls,
    painted once; it lets go of its editor before the record goes. */
struct CountedTimedView
{
    using Reads = CountedWord<decltype (_vopa_guiInterfaceTraces::getSegment)>;

    CountedTimedView() : counting (*v.view.record)
    {
        Reads::inner = counting.getSegment;
        counting.getSegment = &Reads::call;
        auto& c = v.view.container;
        v.view.editor.reset (createTracesEditor (v.view.data.object, nullptr, &counting, &c, &v.view.listener));
        c.views.set (0, v.view.editor.get());
        v.view.editor->setSize (100, 60);
        v.view.setValueBounds (0.0, 3.5);
        v.view.paint();
        Reads::calls = 0;
    }

    ~CountedTimedView()
    {
        v.view.container.views.set (0, nullptr);
        v.view.editor.reset();
    }

    /** The middle 90% of the frames shown. */
    void zoomIn()
    {
        auto& c = v.view.container;
        c.domainMin = v.length * 0.05;
        c.domainMax = v.length * 0.95;
        c.zoom = 1.0 / 0.9;
    }

    /** The picture painted again, and whether it is a new view's. */
    bool drawsAsNewView()
    {
        v.view.editor->markBackgroundDirty();
        const auto kept = v.view.paint();
        const auto fresh = v.freshPicture ([] (TracesEditor&) {});
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if (kept.getPixelAt (x, y) != fresh.getPixelAt (x, y))
                    return false;
        return true;
    }

    CrowdedView v { "timed" };
    _vopa_guiInterfaceTraces counting;
};

TEST (TracesKeptDrawingsTest, AZoomOverManyFramesWithTimesReadsAFewFramesAColumnAndDrawsAsANewView)
{
    // 20,000 frames of two traces over 100 pixels, then 90% of them: each render draws every column
    // anew, but only the first reads every frame.
    CountedTimedView counted;
    counted.zoomIn();
    EXPECT_TRUE (counted.drawsAsNewView());
    EXPECT_LT (CountedTimedView::Reads::calls, (long long) (0.9 * counted.v.length * 2 / 3));
}

TEST (TracesKeptDrawingsTest, AResizeSettledReadsAFewFramesAColumnAndDrawsAsANewView)
{
    // The box tells its views their size once a resize settles: nothing of the data changed.
    CountedTimedView counted;
    counted.v.view.editor->sizeChanged();
    EXPECT_TRUE (counted.drawsAsNewView());
    EXPECT_LT (CountedTimedView::Reads::calls, (long long) (counted.v.length * 2 / 3));
}

TEST (TracesKeptDrawingsTest, AZoomReadsOnlyTheFramesOfTheBinsItsColumnsEndIn)
{
    // 20,000 frames of two traces over 100 pixels, then 90% of them: the bins the first render read
    // for the ends of its columns are folded whole by the zoom's, not read again. Each column of the
    // zoom ends in one bin (32 frames), whose frames it reads, and draws one frame across its edge.
    CountedTimedView counted;
    counted.zoomIn();
    EXPECT_TRUE (counted.drawsAsNewView());
    EXPECT_LT (CountedTimedView::Reads::calls, 100 * 2 * (32 + 2));
}

//==================================================================================================
// A large object's first picture: drawn at once from a sample, the rest read in the background, then
// drawn again as a view that read every frame at once draws it.

namespace
{
// The record's getSegment, its calls on the message thread counted: what a render reads there.
std::atomic<long long> messageThreadSegmentReads { 0 };

int countedSegment (void* o, void* c, int f, int j, int id, int v, int colour, int w, double* t0, double* t1,
                    double* v0, double* v1, double* c0, double* c1, double* w0, double* w1, void* b1, void* b2)
{
    static const auto uncounted = tracestest::tracesRecord()->getSegment;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        ++messageThreadSegmentReads;
    return uncounted (o, c, f, j, id, v, colour, w, t0, t1, v0, v1, c0, c1, w0, w1, b1, b2);
}

/** The view's first picture drawn from a sample, fewer than `firstReads` reads counted on the message
    thread, then, once what it reads in the background lands, the whole picture, drawn with fewer than
    `settledReads`. */
template <typename View>
void expectSampledThenSettled (View& view, const juce::Image& wholePicture, std::atomic<long long>& reads,
                               long long firstReads, long long settledReads)
{
    reads = 0;
    const auto first = view.paint();
    EXPECT_LT (reads.load(), firstReads);
    EXPECT_TRUE (view.editor->isMeasuringData());
    EXPECT_FALSE (testkit::samePixels (first, wholePicture));

    view.listener.actions.clear();
    ASSERT_TRUE (view.settles());
    EXPECT_TRUE (view.listener.actions.contains ("refresh"));
    reads = 0;
    EXPECT_TRUE (testkit::samePixels (view.paint(), wholePicture));
    EXPECT_LT (reads.load(), settledReads);
}

/** A view of 200 by 60 pixels over the whole of a large object made from `words`, its own or another's,
    through a copy of its class's record, whose words a test may count. */
struct LargeView
{
    LargeView (qor_object* shown, const std::vector<const char*>& words)
    {
        if (shown == nullptr)
            own = std::make_unique<tracestest::ScriptObject> ("traces", words);
        object = shown != nullptr ? shown : own->object;
        record = *tracestest::tracesRecord (object->cls);
    }

    /** The editor over a domain of this length, once the record's words are set. */
    void open (double length)
    {
        container.layout = VopaTypes::layout_juxtaposed;
        container.views.add (nullptr);
        container.domainMax = container.rangeMax = length;
        editor.reset (createTracesEditor (object, nullptr, &record, &container, &listener));
        container.views.set (0, editor.get());
        editor->setSize (200, 60);
    }

    /** Until what the view measures or reads in the background has landed. */
    bool settles()
    {
        for (int waited = 0; waited < 20000 && editor->isMeasuringData(); waited += 10)
            testkit::pumpMessages (10);
        return ! editor->isMeasuringData();
    }

    juce::Image paint()
    {
        editor->markBackgroundDirty();
        return testkit::paintToImage (*editor, juce::Colours::white);
    }

    std::unique_ptr<tracestest::ScriptObject> own;
    qor_object* object = nullptr;
    _vopa_guiInterfaceTraces record {};
    testkit::RecordingContainer container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<TracesEditor> editor;
};

/** 150,000 frames with times of two traces (300,000 trace reads, more than a render reads at once),
    getSegment counted. */
struct LargeTimedView : LargeView
{
    explicit LargeTimedView (qor_object* shown = nullptr)
        : LargeView (shown, { "2", "timed", "frames", "150000", "partials", "3000" })
    {
        record.getSegment = countedSegment;
        open (150000.0);
    }
};
} // namespace

TEST (TracesFirstPicture, ManyFramesWithTimesAreDrawnFromASampleAtOnceThenAsAWholeReadDrawsThem)
{
    LargeTimedView whole;
    // Reading every frame at once, once its range and depth are measured: the value bounds and depth
    // those of every frame.
    whole.editor->setFramesReadAtOnce (1LL << 40);
    ASSERT_TRUE (whole.settles());
    double low = 0.0, high = 0.0, colourLow = 0.0, colourHigh = 0.0;
    whole.record.getMinMax (whole.object, nullptr, 0, 2, -1, 0, &low, &high);
    whole.record.getColumnMinMax (whole.object, nullptr, 1, &colourLow, &colourHigh);
    EXPECT_EQ (whole.editor->getViewMin(), low);
    EXPECT_EQ (whole.editor->getViewMax(), high);
    double depthLow = 0.0, depthHigh = 0.0;
    whole.editor->getParameterDisplayRange (-1, "color", &depthLow, &depthHigh);
    EXPECT_EQ (depthLow, colourLow);
    EXPECT_EQ (depthHigh, colourHigh);
    const auto wholePicture = whole.paint();

    LargeTimedView view (whole.object);
    // Every trace of every frame would be 300,000. The bins the runs end inside, and the frames the
    // sampled walk read, are read in the background too: the settled picture reads a segment at most,
    // not the frames at the runs' ends (800 reads) nor the 32 frames of every bin a run ends in (12,800).
    expectSampledThenSettled (view, wholePicture, messageThreadSegmentReads, 150000, 2);
}

TEST (TracesFirstPicture, FramesWrittenWhileGatheringAreReadAgain)
{
    LargeTimedView view;
    view.paint();
    ASSERT_TRUE (view.editor->isMeasuringData());
    // Trace 0 of frames the first pieces read, raised through the record as another object of the
    // patch writes.
    for (int f = 100; f < 200; ++f)
    {
        double t0, t1, v0, v1, c0, c1, w0, w1;
        view.record.getSegment (view.object, nullptr, f, 0, -1, 0, 1, 2, &t0, &t1, &v0, &v1, &c0, &c1, &w0, &w1,
                                nullptr, nullptr);
        view.record.setFrameTrace (view.object, nullptr, f, 0, 1, 2, t0, v0 + 2.0, c0, w0);
    }
    view.editor->rowsWritten (100, 199);
    ASSERT_TRUE (view.settles());
    const auto settled = view.paint();

    LargeTimedView fresh (view.object);
    fresh.editor->setFramesReadAtOnce (1LL << 40);
    ASSERT_TRUE (fresh.settles());
    fresh.editor->setViewBounds (view.editor->getViewMin(), view.editor->getViewMax());
    EXPECT_TRUE (testkit::samePixels (settled, fresh.paint()));
}

namespace
{
// The record's getEventTrace, its calls on the message thread counted.
std::atomic<long long> messageThreadEventReads { 0 };

void countedEventTrace (void* o, void* c, void* e, int j, double* t, double* v, double* colour, double* w)
{
    static const auto uncounted = tracestest::tracesRecord (track_class)->getEventTrace;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        ++messageThreadEventReads;
    uncounted (o, c, e, j, t, v, colour, w);
}

/** An event list of 3,000 events of two traces, getEventTrace counted; a render reads 1,000 traces at
    once at most, so that the list is large to it. */
struct LargeEventsView : LargeView
{
    explicit LargeEventsView (qor_object* shown = nullptr)
        : LargeView (shown, { "2", "events", "frames", "3000", "partials", "60" })
    {
        record.getEventTrace = countedEventTrace;
        open (record.getLength (object, nullptr));
        editor->setFramesReadAtOnce (1000);
    }

    /** Trace 0 of every event raised by `by` through the record, as another object of the patch writes. */
    void raiseEvents (double by)
    {
        double time = 0.0, value = 0.0, colour = 0.0, width = 0.0;
        for (void* e = record.getFirstEvent (object, nullptr, &time); e != nullptr;
             e = record.getNextEvent (object, nullptr, e, &time))
        {
            record.getEventTrace (object, nullptr, e, 0, &time, &value, &colour, &width);
            record.setEventTrace (object, nullptr, e, 0, time, value + by, colour, width);
        }
    }
};
} // namespace

TEST (TracesFirstPicture, ManyEventsAreDrawnFromASampleAtOnceThenAsAWholeReadDrawsThem)
{
    LargeEventsView whole;
    whole.editor->setFramesReadAtOnce (1LL << 40);
    const auto wholePicture = whole.paint();

    LargeEventsView view (whole.object);
    // Every trace of every event would be 6,000; once every event was read in the background, none.
    expectSampledThenSettled (view, wholePicture, messageThreadEventReads, 3000, 1);
}

TEST (TracesFirstPicture, EventsChangedWhileReadInTheBackgroundAreReadAgain)
{
    LargeEventsView view;
    view.paint();
    ASSERT_TRUE (view.editor->isMeasuringData());
    view.raiseEvents (0.5);
    view.editor->objectChanged (VopaTypes::change_other);
    view.paint();
    ASSERT_TRUE (view.settles());
    const auto settled = view.paint();

    LargeEventsView fresh (view.object);
    fresh.editor->setFramesReadAtOnce (1LL << 40);
    fresh.editor->setViewBounds (view.editor->getViewMin(), view.editor->getViewMax());
    EXPECT_TRUE (testkit::samePixels (settled, fresh.paint()));
}
