// The sonogram view of 800 x 400 pixels over matrices of F frames by B bins (F 10^3, 10^5, 10^6; B 64,
// 512, 4096), zoomed out (every frame in the view) and zoomed in (4 pixels a frame, in the middle).
// Beside each render the floor: one plain pass summing the values the picture needs (one frame a
// pixel column zoomed out, every visible frame zoomed in, every bin of each). Aims: every render under
// 16 ms, and zoomed out over 4096 bins, the costliest picture (a colour for every pixel), under 8 ms;
// zoomed out, the render at F = 10^6 over the one at F = 10^3 for each B under 2 (a render bounded
// by the view, not by F).
//
// Then the view's answer to frames appended to a matrix while its depth follows the values
// (autobounds minmax, and reminmax): the cost per appended frame, beside the cost of measuring the
// whole matrix again, for matrices of 10^3 to 10^6 frames of 512 bins (an append must cost the same
// whatever F; aim for reminmax: 16 frames appended within 1 ms);
// and a poll of a growing analysis through a real container, 100 new frames on 10^5 frames of 512
// bins: the container tells the view of the append and of the length it brought (aim: under 1 ms,
// in proportion to the new frames, not to the matrix).
//
// And a view with no depth given, coloured over the data's own range: what the message thread spends
// on its first picture, a change of values, a zoom, a scroll and a resize, the picture drawn again
// after each, for 10^3 to 10^6 frames of 512 bins (aim: under 16 ms each, whatever F: a large
// matrix's range is measured off the message thread, and only after a change).
//
// A matrix holds at most 16 M floats (64 MB): a larger one is a ring of frames over that many stored
// ones, which renders as the whole matrix would, since only the frames the walk picks are read.
#include "BenchAim.h"
#include "MedianTime.h"
#include "container/EditorContainer.h"
#include "editors/frames/SonogramEditor.h"
#include "kit/FakeDataObject.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int width = 800, height = 400;
constexpr long long storedLimit = 16LL * 1024 * 1024;

/** Frames of bins, some of them stored: frame j is stored row (1 + j) mod stored when that is fewer. */
struct Frames : testkit::FakeDataObject
{
    Frames (int frameCount, int binCount) : frames (frameCount), bins (binCount)
    {
        stored = (int) std::min<long long> (frameCount, storedLimit / binCount);
        values.resize ((size_t) stored * (size_t) bins);
        for (int r = 0; r < stored; ++r)
            for (int b = 0; b < bins; ++b)
                values[(size_t) r * (size_t) bins + (size_t) b] =
                    (float) (std::exp (-0.5 * std::pow ((b - (r % bins)) / 3.0, 2)) + 0.01 * ((r * 7 + b * 13) % 17));
    }

    bool isRing() const { return stored < frames; }
    long long storedRow (long long frame) const { return isRing() ? (1 + frame) % stored : frame; }

    int frames, bins, stored = 0;
    std::vector<float> values;
};

Frames& framesOf (void* o)
{
    return *static_cast<Frames*> (static_cast<testkit::FakeDataObject*> (o));
}

void minMaxOver (void* o, void*, int from, int to, double* min, double* max)
{
    auto& f = framesOf (o);
    if (from == -1 && to == 0)
    {
        from = 0;
        to = f.frames - 1;
    }
    for (long long j = std::max (from, 0); j <= std::min (to, f.frames - 1); ++j)
    {
        const float* row = f.values.data() + f.storedRow (j) * f.bins;
        for (int b = 0; b < f.bins; ++b)
        {
            *min = std::min (*min, (double) row[b]);
            *max = std::max (*max, (double) row[b]);
        }
    }
}

/** Minimum, maximum, and the mean less and plus one deviation, as the zyl library's records give them. */
void statsOver (void* o, void*, int from, int to, double* o1, double* o2, double* o3, double* o4)
{
    auto& f = framesOf (o);
    if (from == -1 && to == 0)
    {
        from = 0;
        to = f.frames - 1;
    }
    double sum = 0.0, squares = 0.0, count = 0.0;
    for (long long j = std::max (from, 0); j <= std::min (to, f.frames - 1); ++j)
    {
        const float* row = f.values.data() + f.storedRow (j) * f.bins;
        for (int b = 0; b < f.bins; ++b)
        {
            *o1 = std::min (*o1, (double) row[b]);
            *o2 = std::max (*o2, (double) row[b]);
            sum += row[b];
            squares += (double) row[b] * row[b];
            ++count;
        }
    }
    if (count == 0.0)
        return;
    const double mean = sum / count, deviation = std::sqrt (std::max (0.0, squares / count - mean * mean));
    *o3 = mean - deviation;
    *o4 = mean + deviation;
}

_vopa_guiInterfaceSono& record()
{
    static _vopa_guiInterfaceSono r = []
    {
        _vopa_guiInterfaceSono s {};
        testkit::fillFakeHeader (s.header, "sonogram");
        s.getFrameCount = [] (void* o, void*) { return framesOf (o).frames; };
        s.getBinCount = [] (void* o, void*) { return framesOf (o).bins; };
        s.getLength = [] (void* o, void*) { return (double) framesOf (o).frames; };
        s.getMatrix = [] (void* o, void*, int* rows, int* columns, float** values, int* onset, int* size, int* on)
        {
            auto& f = framesOf (o);
            *rows = f.frames;
            *columns = f.bins;
            *values = f.values.data();
            *onset = f.isRing() ? 1 : -1;
            *size = f.stored;
            *on = f.isRing() ? 1 : 0;
        };
        s.releaseMatrix = [] (void*, void*) {};
        s.getMinMax = minMaxOver;
        s.getRangeStats = statsOver;
        s.getMeanStdDev = [] (void*, void*, double*, double*) {};
        s.isMatrix = [] (void*, void*) { return 1; };
        s.getEventAt = [] (void*, void*, double*, void**, int*, int*, float**, int* index, double) -> void*
        {
            *index = -1;
            return nullptr;
        };
        s.getNextEvent = [] (void*, void*, void*, double*, void**, int*, int*, float**) -> void* { return nullptr; };
        s.getPreviousEvent = [] (void*, void*, void*, double*, void**, int*, int*, float**) -> void* { return nullptr; };
        s.getEndEvent = [] (void*, void*) -> void* { return nullptr; };
        return s;
    }();
    return r;
}

/** One matrix a size, kept for the run (the largest are a few hundred megabytes at most). */
Frames& framesFor (int frameCount, int binCount)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Frames>> made;
    auto& f = made[{ frameCount, binCount }];
    if (f == nullptr)
        f = std::make_unique<Frames> (frameCount, binCount);
    return *f;
}

struct View
{
    View (Frames& f, bool zoomedIn, bool depthGiven = true) : frames (f)
    {
        container.layout = VopaTypes::layout_juxtaposed;
        container.rangeMax = f.frames;
        container.domainMin = 0.0;
        container.domainMax = f.frames;
        if (zoomedIn)
        {
            // 4 pixels a frame, in the middle.
            container.domainMin = f.frames / 2.0 - width / 8.0;
            container.domainMax = container.domainMin + width / 4.0;
            container.zoom = f.frames / (width / 4.0);
        }
        editor.reset (createSonogramEditor (static_cast<testkit::FakeDataObject*> (&f), nullptr, &record(), &container,
                                            nullptr));
        editor->setSize (width, height);
        if (depthGiven)
            editor->setDepth ({ 0.0, 1.2 });
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    /** Every bin of the frames the picture shows: one a column zoomed out, every visible one in. */
    double floorPass() const
    {
        const double first = container.domainMin, last = container.domainMax;
        const double perColumn = (last - first) / width;
        double sum = 0.0;
        const auto addFrame = [&] (long long j)
        {
            const float* row = frames.values.data() + frames.storedRow (j) * frames.bins;
            for (int b = 0; b < frames.bins; ++b)
                sum += row[b];
        };
        if (perColumn > 1.5)
            for (int x = 0; x < width; ++x)
                addFrame (std::min<long long> (frames.frames - 1, (long long) (first + (x + 1) * perColumn)));
        else
            for (long long j = (long long) first; j < (long long) std::ceil (last); ++j)
                addFrame (j);
        return sum;
    }

    Frames& frames;
    testkit::RecordingContainer container;
    std::unique_ptr<SonogramEditor> editor;
};

/** A render's aim: the zoomed-out pictures of 4096 bins colour every pixel, the rest under a frame. */
double renderAimMs (int binCount, bool zoomedIn)
{
    return ! zoomedIn && binCount == 4096 ? 8.0 : 16.0;
}

void renderBenchmark (benchmark::State& state, int frameCount, int binCount, bool zoomedIn)
{
    View view (framesFor (frameCount, binCount), zoomedIn);
    view.render();
    double floorSum = 0.0;
    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { floorSum += view.floorPass(); }, 9);
    benchmark::DoNotOptimize (floorSum);
    reportAim (state, state.counters["render_ms"], renderAimMs (binCount, zoomedIn));
}

/** Zoomed out, the render at 10^6 frames over the one at 10^3, each the median of a few. */
void growthBenchmark (benchmark::State& state, int binCount)
{
    View small (framesFor (1000, binCount), false), large (framesFor (1000000, binCount), false);
    double smallMs = 0.0, largeMs = 0.0;
    for (auto _ : state)
    {
        smallMs = millisecondsPerPass ([&] { small.render(); }, 9);
        largeMs = millisecondsPerPass ([&] { large.render(); }, 9);
    }
    state.counters["render_1k_ms"] = smallMs;
    state.counters["render_1m_ms"] = largeMs;
    reportAim (state, smallMs > 0.0 ? largeMs / smallMs : 0.0, 2.0, true);
}

/** Frames appended to a matrix of F frames while the depth follows the values: 16 at each step. */
void appendBenchmark (benchmark::State& state, int frameCount, VopaTypes::autobounds_mode mode)
{
    constexpr int bins = 512, appended = 16, steps = 100;
    Frames grown (frameCount + appended * steps, bins);
    View view (grown, false);
    grown.frames = frameCount;
    view.editor->setViewAutoBounds (mode);
    view.editor->objectChanged (VopaTypes::change_replace);

    double appendMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        grown.frames += appended;
        const auto start = std::chrono::steady_clock::now();
        view.editor->objectChanged (VopaTypes::change_append);
        appendMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    const double wholeMs = millisecondsPerPass ([&] { view.editor->objectChanged (VopaTypes::change_replace); }, 3);
    state.counters["ms_per_appended_frame"] = appendMs / std::max (1, runs) / appended;
    state.counters["whole_matrix_ms"] = wholeMs;
    if (mode == VopaTypes::autobounds_reminmax)
        reportAim (state, appendMs / std::max (1, runs), 1.0);
}

/** A poll of a growing analysis through a real container: 100 frames appended to 10^5 of 512 bins
    while the depth follows the values. */
void pollBenchmark (benchmark::State& state)
{
    constexpr int frameCount = 100000, bins = 512, appended = 100, steps = 100;
    Frames grown (frameCount + appended * steps, bins);
    grown.frames = frameCount;
    testkit::RecordingEditorListener listener;
    EditorContainer container (&listener);
    container.setSize (width, height);
    container.setLayout (VopaTypes::layout_juxtaposed, {});
    auto* view = container.createEditor (static_cast<testkit::FakeDataObject*> (&grown), nullptr, &record().header);
    container.createMultiEditor ({ view });
    view->setViewAutoBounds (VopaTypes::autobounds_minmax);

    double pollMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        grown.frames += appended;
        const auto start = std::chrono::steady_clock::now();
        container.objectChanged (0, VopaTypes::change_append);
        pollMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    const double wholeMs = millisecondsPerPass ([&] { view->objectChanged (VopaTypes::change_replace); }, 3);
    state.counters["poll_ms"] = pollMs / std::max (1, runs);
    state.counters["whole_matrix_ms"] = wholeMs;
    reportAim (state, state.counters["poll_ms"], 1.0);
}

/** What the message thread spends on an action of a user of a view with no depth given (colours
    over the data's own range), the picture drawn again after it: a change of values, a zoom, a
    scroll, a resize. */
enum class NoDepthAction
{
    first,
    change,
    zoom,
    scroll,
    resize
};

void noDepthBenchmark (benchmark::State& state, int frameCount, NoDepthAction action)
{
    auto view = std::make_unique<View> (framesFor (frameCount, 512), false, false);
    // The first picture measures the data's range (or samples it, while the whole is measured).
    view->render();
    auto& c = view->container;
    const double whole = frameCount;
    int step = 0;
    const auto act = [&]
    {
        const bool odd = (++step & 1) != 0;
        switch (action)
        {
            case NoDepthAction::first:
                view.reset();
                view = std::make_unique<View> (framesFor (frameCount, 512), false, false);
                break;
            case NoDepthAction::change:
                view->editor->objectChanged (VopaTypes::change_other);
                break;
            case NoDepthAction::zoom:
                c.domainMin = odd ? whole / 4.0 : 0.0;
                c.domainMax = odd ? whole * 3.0 / 4.0 : whole;
                c.zoom = odd ? 2.0 : 1.0;
                break;
            case NoDepthAction::scroll:
                c.domainMin = odd ? whole / 8.0 : 0.0;
                c.domainMax = c.domainMin + whole / 2.0;
                c.zoom = 2.0;
                break;
            case NoDepthAction::resize:
                view->editor->setSize (width, odd ? height - 60 : height);
                view->editor->sizeChanged();
                break;
        }
        view->render();
    };
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        act();
        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }
    // The median: a busy machine's stalls are of the size of these figures.
    std::sort (times.begin(), times.end());
    state.counters["action_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    reportAim (state, state.counters["action_ms"], 16.0);
}

void registerAll()
{
    for (int frameCount : { 1000, 100000, 1000000 })
        for (int binCount : { 64, 512, 4096 })
            for (bool zoomedIn : { false, true })
            {
                const auto name = std::string ("render/F=") + std::to_string (frameCount) + "/B=" + std::to_string (binCount)
                                  + (zoomedIn ? "/zoomed in" : "/zoomed out");
                benchmark::RegisterBenchmark (name.c_str(), renderBenchmark, frameCount, binCount, zoomedIn)
                    ->Unit (benchmark::kMillisecond)
                    ->MinTime (0.2);
            }
    for (int binCount : { 64, 512, 4096 })
        benchmark::RegisterBenchmark (("growth/F=10^6 over 10^3/B=" + std::to_string (binCount)).c_str(),
                                      growthBenchmark, binCount)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (1);
    for (int frameCount : { 1000, 100000, 1000000 })
        benchmark::RegisterBenchmark (("append/F=" + std::to_string (frameCount) + "/B=512").c_str(), appendBenchmark,
                                      frameCount, VopaTypes::autobounds_minmax)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (100);
    for (int frameCount : { 1000, 10000, 100000, 1000000 })
        benchmark::RegisterBenchmark (("append/reminmax/F=" + std::to_string (frameCount) + "/B=512").c_str(),
                                      appendBenchmark, frameCount, VopaTypes::autobounds_reminmax)
            ->Unit (benchmark::kMillisecond)
            ->Iterations (100);
    const std::pair<NoDepthAction, const char*> actions[] = { { NoDepthAction::first, "first picture" },
                                                              { NoDepthAction::change, "change" },
                                                              { NoDepthAction::zoom, "zoom" },
                                                              { NoDepthAction::scroll, "scroll" },
                                                              { NoDepthAction::resize, "resize" } };
    for (int frameCount : { 1000, 10000, 100000, 1000000 })
        for (const auto& [action, word] : actions)
            benchmark::RegisterBenchmark (
                ("no depth/" + std::string (word) + "/F=" + std::to_string (frameCount) + "/B=512").c_str(),
                noDepthBenchmark, frameCount, action)
                ->Unit (benchmark::kMillisecond)
                ->Iterations (20);
    benchmark::RegisterBenchmark ("poll through the container/F=100000/B=512/100 new frames", pollBenchmark)
        ->Unit (benchmark::kMillisecond)
        ->Iterations (100);
}
} // namespace

int main (int argc, char** argv)
{
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    juce::ScopedJuceInitialiser_GUI juce;
    registerAll();
    ::benchmark::Initialize (&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
