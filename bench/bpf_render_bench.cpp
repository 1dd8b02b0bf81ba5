// Rendering one break-point view of 800 x 400 pixels over a function of 1,000,000 points, zoomed out
// (every point visible) and zoomed in, for the vector class of the zyl library (read by
// index) and the list class of the test kit (walked). Beside each render, one plain pass reads every
// visible point through the record, under its lock: the floor that any renderer pays. Each render
// reports its time and the ratio render / floor. Zoomed in, a tenth of the points is visible; zoomed
// in deep, 100 points, where clearing and filling the picture costs more than reading the points.
#include "editors/bpf/BpfEditor.h"
#include "kit/FakeBpfObject.h"
#include "BenchPictures.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "qor.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int pointCount = 1000000;
constexpr int width = 800, height = 400;

struct Zoom
{
    const char* name;
    double start, end;
};
constexpr Zoom zoomedOut { "zoomed out", 0.0, pointCount - 1.0 };
constexpr Zoom zoomedIn { "zoomed in", 450000.0, 550000.0 };
constexpr Zoom zoomedDeep { "zoomed in deep", 500000.0, 500100.0 };

double valueAt (int i)
{
    return std::sin (i * 0.001) + 0.3 * std::sin (i * 0.37);
}

// The zyl library's bpf object, kept for the whole run.
struct ZylFunction
{
    ZylFunction()
    {
        zyllib_init();
        object = qor_object_create (bpf_class, 0, nullptr);
        qor_object_retain (object);
        record = static_cast<_vopa_guiInterfaceBpf*> (qor_class_gui_interface_get (bpf_class, gensym ("bpf")));
        for (int i = 0; i < pointCount; ++i)
            record->addPoint (object, nullptr, 0, (double) i, valueAt (i));
    }
    qor_object* object = nullptr;
    _vopa_guiInterfaceBpf* record = nullptr;
};

struct ListFunction
{
    ListFunction() : data (false)
    {
        testkit::FakeBpfObject::Points points;
        points.reserve (pointCount);
        for (int i = 0; i < pointCount; ++i)
            points.emplace_back ((double) i, valueAt (i));
        data.setPoints (points);
    }
    testkit::FakeBpfObject data;
};

ZylFunction& zylFunction()
{
    static ZylFunction f;
    return f;
}

ListFunction& listFunction()
{
    static ListFunction f;
    return f;
}

// A view over one of them in a container showing the zoom's domain.
struct View
{
    View (void* object, _vopa_guiInterfaceBpf* record, const Zoom& zoom)
    {
        container.domainMin = zoom.start;
        container.domainMax = zoom.end;
        container.rangeMax = pointCount - 1.0;
        container.layout = VopaTypes::layout_juxtaposed;
        editor.reset (createBpfEditor (object, nullptr, record, &container, nullptr));
        editor->setSize (width, height);
        editor->setViewBounds (-1.5, 1.5);
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    // Every visible point through the record: found by a binary search by index, or walked to from
    // the first point, then each read once.
    double floorPass (void* object, _vopa_guiInterfaceBpf* record)
    {
        const double tMin = editor->domainAt (0.0), tMax = editor->domainAt (width);
        double sum = 0.0, t = 0.0, v = 0.0;
        record->header.lock (object, nullptr, 0);
        if (record->isVector())
        {
            const int n = record->getSize (object, nullptr);
            int low = 0, high = n;
            while (low < high)
            {
                const int middle = (low + high) / 2;
                record->getPoint (object, nullptr, 0, middle, &t, &v);
                if (t < tMin)
                    low = middle + 1;
                else
                    high = middle;
            }
            for (int i = std::max (0, low - 1); i < n; ++i)
            {
                record->getPoint (object, nullptr, 0, i, &t, &v);
                sum += v;
                if (t > tMax)
                    break;
            }
        }
        else
        {
            for (void* h = record->getFirstPoint (object, nullptr, 0, &t, &v); h != nullptr;
                 h = record->getNextPoint (object, nullptr, 0, h, &t, &v))
            {
                if (t >= tMin)
                    sum += v;
                if (t > tMax)
                    break;
            }
        }
        record->header.unlock (object, nullptr);
        return sum;
    }

    testkit::RecordingContainer container;
    std::unique_ptr<BpfEditor> editor;
};

void renderBenchmark (benchmark::State& state, void* object, _vopa_guiInterfaceBpf* record, const Zoom& zoom)
{
    View view (object, record, zoom);
    view.render(); // the pictures exist
    writeBenchPicture (view.editor->getBackgroundImage(),
                       juce::String (record->isVector() ? "vector " : "walked ") + zoom.name);

    reportRenderAgainstFloor (
        state, [&] { view.render(); },
        [&] { benchmark::DoNotOptimize (view.floorPass (object, record)); }, 15);
}

void vectorZoomedOut (benchmark::State& s) { renderBenchmark (s, zylFunction().object, zylFunction().record, zoomedOut); }
void vectorZoomedIn (benchmark::State& s) { renderBenchmark (s, zylFunction().object, zylFunction().record, zoomedIn); }
void walkedZoomedOut (benchmark::State& s) { renderBenchmark (s, &listFunction().data, listFunction().data.getRecord(), zoomedOut); }
void walkedZoomedIn (benchmark::State& s) { renderBenchmark (s, &listFunction().data, listFunction().data.getRecord(), zoomedIn); }
void vectorZoomedDeep (benchmark::State& s) { renderBenchmark (s, zylFunction().object, zylFunction().record, zoomedDeep); }
void walkedZoomedDeep (benchmark::State& s) { renderBenchmark (s, &listFunction().data, listFunction().data.getRecord(), zoomedDeep); }
} // namespace

BENCHMARK (vectorZoomedOut)->Name ("bpf render 800x400, 1e6 points, vector, zoomed out")->Unit (benchmark::kMillisecond);
BENCHMARK (vectorZoomedIn)->Name ("bpf render 800x400, 1e6 points, vector, zoomed in")->Unit (benchmark::kMillisecond);
BENCHMARK (walkedZoomedOut)->Name ("bpf render 800x400, 1e6 points, walked, zoomed out")->Unit (benchmark::kMillisecond);
BENCHMARK (walkedZoomedIn)->Name ("bpf render 800x400, 1e6 points, walked, zoomed in")->Unit (benchmark::kMillisecond);
BENCHMARK (vectorZoomedDeep)->Name ("bpf render 800x400, 1e6 points, vector, zoomed in deep")->Unit (benchmark::kMillisecond);
BENCHMARK (walkedZoomedDeep)->Name ("bpf render 800x400, 1e6 points, walked, zoomed in deep")->Unit (benchmark::kMillisecond);
