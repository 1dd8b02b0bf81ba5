// Rendering one multi-function view of 800 x 400 pixels over 16 functions of 100,000 points each (the
// zyl library's fmat read as functions, by index), every point visible, the functions superposed and
// juxtaposed in bands. Beside each render, one plain pass reads every visible point of every function
// through the record, under its lock: the floor that any renderer pays. Each render reports its time
// and the ratio render / floor.
#include "editors/bpf/MultibpfEditor.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "qor.h"
#include "zyl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int functionCount = 16;
constexpr int pointCount = 100000;
constexpr int width = 800, height = 400;

// The fmat of 32 columns: function f's times (0 to 99999) in column 2 f, a sine of its own period in
// column 2 f + 1.
struct Functions
{
    Functions()
    {
        zyllib_init();
        std::vector<std::string> words { std::to_string (2 * functionCount), "size", std::to_string (pointCount) };
        for (int f = 0; f < functionCount; ++f)
        {
            for (const auto& w : { std::string ("column"), std::to_string (2 * f), std::string ("ramp"), std::string ("0"),
                                   std::to_string (pointCount - 1) })
                words.push_back (w);
            for (const auto& w : { std::string ("column"), std::to_string (2 * f + 1), std::string ("sine"),
                                   std::to_string (1000 + 37 * f) })
                words.push_back (w);
        }
        std::vector<t_atom> atoms (words.size());
        for (size_t i = 0; i < words.size(); ++i)
        {
            const bool number = words[i].find_first_not_of ("0123456789") == std::string::npos;
            if (number)
                atom_setlong (&atoms[i], std::stol (words[i]));
            else
                atom_setsym (&atoms[i], gensym (words[i].c_str()));
        }
        object = qor_object_create (fmat_class, (long) atoms.size(), atoms.data());
        qor_object_retain (object);
        record = static_cast<_vopa_guiInterfaceMultibpf*> (qor_class_gui_interface_get (fmat_class, gensym ("multibpf")));
    }
    qor_object* object = nullptr;
    _vopa_guiInterfaceMultibpf* record = nullptr;
};

Functions& functions()
{
    static Functions f;
    return f;
}

struct View
{
    explicit View (const char* layout)
    {
        auto& data = functions();
        container.domainMin = 0.0;
        container.domainMax = pointCount - 1.0;
        container.rangeMax = pointCount - 1.0;
        container.layout = VopaTypes::layout_juxtaposed;
        editor.reset (createMultibpfEditor (data.object, nullptr, data.record, &container, nullptr));
        editor->setSize (width, height);
        editor->setViewLayout (layout);
        editor->setViewBounds (-1.5, 1.5);
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    // Every visible point of every function through the record, found by a binary search by index,
    // then each read once.
    double floorPass()
    {
        auto& data = functions();
        const double tMin = editor->domainAt (0.0), tMax = editor->domainAt (width);
        double sum = 0.0, t = 0.0, v = 0.0;
        data.record->header.lock (data.object, nullptr, 0);
        const int n = data.record->getSize (data.object, nullptr);
        for (int f = 0; f < functionCount; ++f)
        {
            int low = 0, high = n;
            while (low < high)
            {
                const int middle = (low + high) / 2;
                data.record->getPoint (data.object, nullptr, f, middle, &t, &v);
                if (t < tMin)
                    low = middle + 1;
                else
                    high = middle;
            }
            for (int i = std::max (0, low - 1); i < n; ++i)
            {
                data.record->getPoint (data.object, nullptr, f, i, &t, &v);
                sum += v;
                if (t > tMax)
                    break;
            }
        }
        data.record->header.unlock (data.object, nullptr);
        return sum;
    }

    testkit::RecordingContainer container;
    std::unique_ptr<MultibpfEditor> editor;
};

void renderBenchmark (benchmark::State& state, const char* layout)
{
    View view (layout);
    view.render(); // the pictures exist

    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 9);
}

void superposed (benchmark::State& s) { renderBenchmark (s, "superposed"); }
void juxtaposed (benchmark::State& s) { renderBenchmark (s, "juxtaposed"); }
} // namespace

BENCHMARK (superposed)->Name ("multibpf render 800x400, 16 x 1e5 points, superposed")->Unit (benchmark::kMillisecond);
BENCHMARK (juxtaposed)->Name ("multibpf render 800x400, 16 x 1e5 points, juxtaposed")->Unit (benchmark::kMillisecond);
