// The wave editor over long float vectors of the zyl stand-in (10^6, 10^7 and 10^8 samples: a sine with
// noise, single-sample spikes and a NaN run), in a view of 1000 by 200 pixels.
//
// Printed beside each figure, the floor it is measured against:
// - cache builds against one plain pass that sums the same samples (aim: within 3 times);
// - redraws of the data picture, every shape, zoomed from the whole signal down to half a sample per
//   pixel, at the start, middle and end, against 16 ms; `rebuilds` counts cache rebuilds during the
//   steady-state redraws (aim: 0);
// - our full path (cache build and first paint) against ffmpeg's showwavespic on the same samples;
// - the cache against a brute-force minimum and maximum per column, and what becomes of 2000
//   single-sample spikes: shown in their column, a column off (bins round to the nearest), or lost
//   (aim: 0 at every size and width, the whole signal shown and zoomed in), in views 1000, 1001 and
//   997 pixels wide, whose bins are fractional.
#include "BenchAim.h"
#include "editors/signal/WaveEditor.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"

#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int viewWidth = 1000, viewHeight = 200;
constexpr double budgetMs = 16.0;
constexpr float spikeValue = 2.0f;

using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** One long signal, its editor, and where its spikes are. */
struct Fixture
{
    explicit Fixture (int n) : samples (n)
    {
        // Spikes at scattered indexes, none in the NaN run.
        std::vector<std::string> words { "size", std::to_string (n), "sine", "1000", "0.8", "noise", "0.05", "7",
                                         "nan", std::to_string (n / 3), "1000" };
        unsigned long long state = 12345;
        for (int k = 0; k < 2000; ++k)
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const int at = (int) ((state >> 33) % (unsigned long long) n);
            if (at >= n / 3 && at < n / 3 + 1000)
                continue;
            spikes.push_back (at);
            words.insert (words.end(), { "spike", std::to_string (at), "2" });
        }

        std::vector<t_atom> atoms;
        for (const auto& w : words)
        {
            // Typed as a message box types them: words that start with a digit are numbers.
            t_atom a;
            if (! std::isdigit ((unsigned char) w[0]))
                atom_setsym (&a, gensym (w.c_str()));
            else if (w.find ('.') == std::string::npos)
                atom_setlong (&a, std::atol (w.c_str()));
            else
                atom_setfloat (&a, std::atof (w.c_str()));
            atoms.push_back (a);
        }
        std::string error;
        object = zyl_script_find_class ("fvec")->create ((long) atoms.size(), atoms.data(), error);
        if (object == nullptr)
        {
            std::fprintf (stderr, "cannot make the signal: %s\n", error.c_str());
            std::exit (1);
        }
        record = static_cast<_vopaGuiInterfaceWave*> (
            qor_class_gui_interface_get (fvec_class, gensym ("wave")));

        container.vopaListener = &listener;
        container.opacity = 1.0f;
        showWhole();
        editor.reset (createWaveEditor (object, nullptr, record, &container, &listener));
        editor->setStep (1.0);
        editor->setSize (viewWidth, viewHeight);
        editor->initZoomCache (false);
    }

    ~Fixture()
    {
        editor.reset();
        qor_object_destroy (reinterpret_cast<qor_object*> (object));
    }

    void show (double first, double span)
    {
        container.domainMin = first;
        container.domainMax = first + span;
        container.rangeMax = span;
        container.zoom = 1.0;
    }

    void showWhole() { show (0.0, samples); }

    StridedSamples channel()
    {
        float* values = nullptr;
        StridedSamples s;
        record->getData (object, nullptr, 0, &values, &s.size, &s.stride, &s.ringOnset, &s.ringSize, &s.ringOn);
        s.values = values;
        record->releaseData (object, nullptr);
        return s;
    }

    /** One pass that reads every sample once, as any renderer must: the floor of a build. */
    double plainPassMs()
    {
        double best = 1e300;
        for (int k = 0; k < 3; ++k)
        {
            const auto start = Clock::now();
            const auto s = channel();
            double sum = 0.0;
            for (int i = 0; i < s.size; ++i)
                sum += s.values[(size_t) i * (size_t) s.stride];
            benchmark::DoNotOptimize (sum);
            best = std::min (best, msSince (start));
        }
        return best;
    }

    void paint()
    {
        editor->markBackgroundDirty();
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
    }

    int samples;
    t_object* object = nullptr;
    _vopaGuiInterfaceWave* record = nullptr;
    std::vector<int> spikes;
    testkit::RecordingContainer container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<WaveEditor> editor;
    juce::Image image { juce::Image::ARGB, viewWidth, viewHeight, true };
};

/** Runs the work once per iteration, timing each run; answers the mean in milliseconds. */
template <typename Work>
double timedIterations (benchmark::State& state, Work&& work)
{
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        work();
        const double ms = msSince (start);
        total += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    return total / (double) state.iterations();
}

// Made once per size and kept: a signal of 10^8 samples takes seconds to make.
std::map<int, std::unique_ptr<Fixture>>& fixtures()
{
    static std::map<int, std::unique_ptr<Fixture>> made;
    return made;
}

Fixture& fixtureFor (int n)
{
    auto& f = fixtures()[n];
    if (f == nullptr)
        f = std::make_unique<Fixture> (n);
    return *f;
}

void cacheBuild (benchmark::State& state, int n)
{
    auto& f = fixtureFor (n);
    f.showWhole();
    const double plain = f.plainPassMs();
    const double mean = timedIterations (state, [&] { f.editor->initZoomCache (false); });
    state.counters["build_ms"] = mean;
    state.counters["plain_pass_ms"] = plain;
    state.counters["ratio_to_plain"] = mean / plain;
    reportAim (state, mean / plain, 3.0, true);
    state.counters["levels"] = f.editor->zoomCache.getLevels();
    state.counters["finest_bin"] = f.editor->zoomCache.getSmallestBinSize();
}

enum class Where
{
    start,
    middle,
    end
};

void redraw (benchmark::State& state, int n, const char* shape, int thickness, double samplesPerPixel, Where where)
{
    auto& f = fixtureFor (n);
    f.editor->setShape (shape);
    f.editor->setLineThickness (thickness);
    const double span = samplesPerPixel * viewWidth;
    const double first = where == Where::start ? 0.0 : where == Where::middle ? (n - span) / 2.0 : n - span;
    f.show (first, span);
    f.paint(); // the cache is built; this paint is not counted

    const int builds = f.editor->zoomCache.getBuildCount();
    const double mean = timedIterations (state, [&] { f.paint(); });
    state.counters["redraw_ms"] = mean;
    state.counters["budget_ms"] = budgetMs;
    state.counters["within_budget"] = mean < budgetMs ? 1 : 0;
    reportAim (state, mean, budgetMs);
    state.counters["rebuilds"] = f.editor->zoomCache.getBuildCount() - builds;
    f.editor->setLineThickness (1);
    f.editor->setShape ("lines");
}

void againstFfmpeg (benchmark::State& state, int n)
{
    auto& f = fixtureFor (n);
    f.showWhole();
    f.editor->setShape ("lines");

    // Our full path: the cache built from the record and the first picture painted from it.
    double ours = 0.0, theirs = 0.0;
    const auto raw = std::filesystem::temp_directory_path() / ("signal_bench_" + std::to_string (n) + ".f32");
    const auto png = std::filesystem::temp_directory_path() / ("signal_bench_" + std::to_string (n) + ".png");
    {
        const auto s = f.channel();
        std::FILE* out = std::fopen (raw.c_str(), "wb");
        if (out != nullptr)
        {
            std::fwrite (s.values, sizeof (float), (size_t) s.size, out);
            std::fclose (out);
        }
    }
    const bool haveFfmpeg = std::system ("command -v ffmpeg > /dev/null 2>&1") == 0;
    const std::string command = "ffmpeg -v error -y -f f32le -ar 44100 -ac 1 -i " + raw.string()
                                + " -filter_complex showwavespic=s=" + std::to_string (viewWidth) + "x"
                                + std::to_string (viewHeight) + " -frames:v 1 " + png.string();

    for (auto _ : state)
    {
        auto start = Clock::now();
        f.editor->initZoomCache (false);
        f.paint();
        ours = msSince (start);
        state.SetIterationTime (ours / 1000.0);

        if (haveFfmpeg)
        {
            start = Clock::now();
            if (std::system (command.c_str()) != 0)
                theirs = 0.0;
            else
                theirs = msSince (start);
        }
    }
    std::filesystem::remove (raw);
    std::filesystem::remove (png);

    state.counters["ours_ms"] = ours;
    state.counters["ffmpeg_ms"] = theirs;
    state.counters["ours_to_ffmpeg"] = theirs > 0.0 ? ours / theirs : 0.0;
    if (! haveFfmpeg)
        state.SetLabel ("ffmpeg not installed");
}

void accuracy (benchmark::State& state, int n, int width, double samplesPerPixel)
{
    auto& f = fixtureFor (n);
    f.editor->setSize (width, viewHeight);
    f.show (0.0, n);
    f.editor->initZoomCache (false);
    f.show (0.0, samplesPerPixel * width);
    const auto s = f.channel();

    // A column's first sample as the lines shape finds it: the first whose pixel is the column or past it.
    const auto columnStart = [&] (int x)
    {
        auto i = (int) juce::jlimit (0.0, (double) s.size, std::ceil ((x - 0.5) * samplesPerPixel));
        while (i > 0 && f.editor->editorGetXFromIndex (i - 1) >= x)
            --i;
        while (i < s.size && f.editor->editorGetXFromIndex (i) < x)
            ++i;
        return i;
    };

    long long columns = 0, differing = 0, spikesInView = 0, shifted = 0, lost = 0;
    for (auto _ : state)
    {
        columns = differing = spikesInView = shifted = lost = 0;
        // The columns as the lines shape walks them (the samples whose time lies in each): their first
        // samples and their cached maxima.
        std::vector<int> starts;
        std::vector<double> maxima;
        for (int x = 0; x < width; ++x)
        {
            const int from = columnStart (x), to = columnStart (x + 1);
            if (to <= from)
                break;
            double min, max, mean, bmin, bmax, bmean;
            f.editor->getMinMaxMeanInRange (f.object, samplesPerPixel, s, from, to - from, &min, &max, &mean);
            MinMaxZoomCache::readDirect (s, from, to - from, false, &bmin, &bmax, &bmean);
            auto same = [] (double a, double b) { return a == b || (std::isnan (a) && std::isnan (b)); };
            differing += same (min, bmin) && same (max, bmax) ? 0 : 1;
            starts.push_back (from);
            maxima.push_back (max);
        }
        columns = (long long) starts.size();
        if (columns == 0)
            continue;
        const int end = columnStart (width);

        // A spike shows in its own column, in a neighbour (the bins round to the nearest), or not at all.
        for (int spike : f.spikes)
        {
            if (spike >= end)
                continue;
            ++spikesInView;
            const auto c = (int) (std::upper_bound (starts.begin(), starts.end(), spike) - starts.begin()) - 1;
            if (maxima[(size_t) c] >= spikeValue)
                continue;
            const bool neighbour = (c > 0 && maxima[(size_t) c - 1] >= spikeValue)
                                   || (c + 1 < (int) columns && maxima[(size_t) c + 1] >= spikeValue);
            shifted += neighbour ? 1 : 0;
            lost += neighbour ? 0 : 1;
        }
    }
    state.counters["columns"] = (double) columns;
    state.counters["columns_differing"] = (double) differing;
    state.counters["spikes"] = (double) spikesInView;
    state.counters["spikes_shifted"] = (double) shifted;
    state.counters["spikes_lost"] = (double) lost;
    reportAim (state, (double) lost, 0.0, true);
    state.counters["finest_bin"] = f.editor->zoomCache.getSmallestBinSize();
    f.editor->setSize (viewWidth, viewHeight);
    f.showWhole();
    f.editor->initZoomCache (false);
}

void registerAll()
{
    struct Shape
    {
        const char* word;
        int thickness;
        bool everywhere;
    };
    const Shape shapes[] = {
        { "lines", 1, true }, { "lines", 3, false }, { "points", 1, false }, { "peaks", 1, false }, { "envelope", 1, false },
    };
    const Where places[] = { Where::start, Where::middle, Where::end };
    const char* placeNames[] = { "start", "middle", "end" };

    for (int n : { 1000000, 10000000, 100000000 })
    {
        const std::string size = "/" + std::to_string (n);
        benchmark::RegisterBenchmark (("CacheBuild" + size).c_str(), cacheBuild, n)
            ->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (0.5);

        const double whole = (double) n / viewWidth;
        std::vector<double> zooms { whole };
        for (double spp : { 10000.0, 1000.0, 100.0, 10.0, 2.0, 0.5 })
            if (spp < whole)
                zooms.push_back (spp);

        for (double spp : zooms)
            for (const auto& shape : shapes)
                for (int p = 0; p < 3; ++p)
                {
                    if (! shape.everywhere && places[p] != Where::middle)
                        continue;
                    const auto name = "Redraw" + size + "/" + shape.word + "_t" + std::to_string (shape.thickness)
                                      + "/spp:" + juce::String (spp).toStdString() + "/" + placeNames[p];
                    benchmark::RegisterBenchmark (name.c_str(), redraw, n, shape.word, shape.thickness, spp, places[p])
                        ->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (0.1);
                }

        benchmark::RegisterBenchmark (("FullPathAgainstFfmpeg" + size).c_str(), againstFfmpeg, n)
            ->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (1);
        for (int width : { viewWidth, 1001, 997 })
        {
            // The whole signal in this width, then the zooms in of at least 100 samples a pixel.
            std::vector<double> widthZooms { (double) n / width };
            for (double spp : zooms)
                if (spp >= 100.0 && spp < widthZooms.front())
                    widthZooms.push_back (spp);
            for (double spp : widthZooms)
                benchmark::RegisterBenchmark (("CacheAccuracy" + size + "/width:" + std::to_string (width) + "/spp:"
                                               + juce::String (spp).toStdString()).c_str(),
                                              accuracy, n, width, spp)
                    ->Iterations (1)->Unit (benchmark::kMillisecond);
        }
    }
}
} // namespace

int main (int argc, char** argv)
{
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    juce::ScopedJuceInitialiser_GUI juce;
    juce::LookAndFeel_V3 look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    zyllib_init();

    benchmark::Initialize (&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures().clear();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return 0;
}
