// One full refresh of a zyl.editor box of 800 x 400 pixels with four juxtaposed views and its chrome
// (range ruler, domain ruler, domain scrollbar, toolbar strip): every view redrawn, the component tree
// rendered into the box's off-screen image, and the box painted through its surface into the patcher
// view. Beside it, one plain fill of an image of the same size: the floor that any rendering pays.
// The refresh reports its time, the fill's and the ratio refresh / fill. Aim: a refresh under 16 ms.
#include "BenchAim.h"
#include "HostBenchmark.h"
#include "container/EditorContainer.h"
#include "host/VopaEditorContainer.h"
#include "kit/StubEditor.h"

#include "maxhost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
constexpr int width = 800, height = 400;

/** A view that draws as a signal view does: its background, a line through 800 values, a grid. */
class BenchView : public testkit::StubEditor
{
public:
    BenchView (EditorContainer& c, VopaEditorListener* l, float phase) : StubEditor (nullptr, nullptr, l, &c), phase (phase)
    {
        typeName = "wave:bench";
    }

    static inline int paints = 0;

    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::lightgrey);
        for (int x = 0; x < getWidth(); x += 20)
            g.drawVerticalLine (x, 0.0f, (float) getHeight());
        juce::Path line;
        const float h = (float) getHeight();
        for (int i = 0; i < 800; ++i)
        {
            const float x = (float) i * (float) getWidth() / 800.0f;
            const float y = h * (0.5f - 0.4f * std::sin (phase + (float) i * 0.05f));
            if (i == 0)
                line.startNewSubPath (x, y);
            else
                line.lineTo (x, y);
        }
        g.setColour (juce::Colours::black);
        g.strokePath (line, juce::PathStrokeType (1.0f));
    }

private:
    float phase;
};

struct Box
{
    Box()
    {
        loadExternal();
        t_atom args[4];
        for (int i = 0; i < 4; ++i)
            atom_setlong (&args[i], i < 2 ? 0 : (i == 2 ? width : height));
        record = reinterpret_cast<zyleditor*> (maxhost_new_object (gensym ("zyl.editor"), 4, args, nullptr));
        record->rangeruler_visible = 1;
        record->domainruler_visible = 1;
        record->container->setRangeRulerProperty (gensym ("visible"));
        record->container->setDomainRulerProperty (gensym ("visible"));
        EditorContainer& c = *record->container->getContainer();
        juce::Array<VopaEditor*> views;
        for (int i = 0; i < 4; ++i)
            views.add (new BenchView (c, record->container, (float) i));
        record->container->setLayout (zyleditor_layout_juxtaposed, 0, nullptr);
        c.createMultiEditor (views);
        maxhost_box_paint (&record->header.box.b_ob);
        maxhost_drain();
    }

    ~Box()
    {
        maxhost_free_object (&record->header.box.b_ob);
        maxhost_drain();
    }

    /** A data change of every view: what the next refresh draws again. */
    void touch() { record->container->getContainer()->containerRefresh (-1, true, true); }

    void refresh()
    {
        zyleditor_update_offscreen (record);
        maxhost_box_paint (&record->header.box.b_ob);
    }

    zyleditor* record = nullptr;
};

/** Milliseconds of one plain fill of an image as large as the box's tree. */
double plainFillMs()
{
    juce::Image image (juce::Image::ARGB, width - 2, height - 2, true);
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff000000u | (juce::uint32) i));
    }
    benchmark::DoNotOptimize (image.getPixelAt (1, 1));
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count() / rounds;
}

void fullRefresh (benchmark::State& state)
{
    Box box;
    BenchView::paints = 0;
    double total = 0.0;
    for (auto _ : state)
    {
        box.touch();
        const auto start = std::chrono::steady_clock::now();
        box.refresh();
        total += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }
    const double refreshMs = total / (double) state.iterations();
    state.counters["views_drawn"] = benchmark::Counter ((double) BenchView::paints, benchmark::Counter::kAvgIterations);
    BenchView::paints = 0;
    const double fillMs = plainFillMs();
    state.counters["refresh_ms"] = refreshMs;
    state.counters["fill_ms"] = fillMs;
    state.counters["ratio"] = refreshMs / fillMs;
    reportAim (state, refreshMs, 16.0);
}
BENCHMARK (fullRefresh)->Unit (benchmark::kMillisecond)->UseRealTime();

void plainFill (benchmark::State& state)
{
    loadExternal();
    juce::Image image (juce::Image::ARGB, width - 2, height - 2, true);
    int i = 0;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff000000u | (juce::uint32) ++i));
    }
    benchmark::DoNotOptimize (image.getPixelAt (1, 1));
}
BENCHMARK (plainFill)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
