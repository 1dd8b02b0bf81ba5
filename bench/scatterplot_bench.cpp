// The scatterplot view of 800 x 400 pixels over 10^3, 10^4 and 10^5 random points (the zyl library's
// fmat, two columns of uniform noise over the view): a data change (the column resolution, the bounds,
// the extents and the whole model rebuilt), a render of the picture, and a rubber band over the whole
// view that selects every point. Each render is reported beside its floor, the least any render pays:
// one pass mapping every point of the model to its pixel and writing it into a cleared picture as
// large as the view. Aims: a render of 10^5 points under 16 ms; and for each of the three, the time at
// 10^5 points over the time at 10^4 under 15 (linear growth gives about 10; quadratic 100).
//
// Then points that take their looks from columns (the stand-in's graph of 10^3 to 10^6 rows): plain,
// a width column spanning 0 to 1 (up to 80 pixels), a fill colour column, a label on every row, and
// all three; each rendered by the view alone and through a zyl.editor box of the same size (a change
// of the visible domain, drawn and painted), and a rubber band and a drag of one point through the
// box, each action (a band, the click that clears it; a step right, the step back) timed until the
// box is painted. Aims: every render and every action within 16 ms up to 10^5 rows and within 100 ms
// at 10^6.
//
// Then crowded large points as a user meets them: the zyl library's fmat of 10^3 to 10^6 rows of noise
// within -1 to 1, its columns named x, y and width (points up to half the view wide, covering it many
// times over), and x, y, width, fillcolor and labeltext, shown by a box of 800 x 400 pixels with its
// defaults: its first show, a new object each time (from `set` to the picture painted, through the
// polls that read the data again once the box's size has settled; and to the settled picture, once
// the rows read in the background have landed) and `forceredraw`, each until the box is painted.
// Aims: the first show within 100 ms at every size; `forceredraw` as above.
//
// Then the same crowded points translucent: x, y and width as above and a fill opacity column (and an
// edge opacity column) holding 0.3 on every row but the first two, 0 and 1, which set its bounds, so
// that the points share one translucent look; `forceredraw` through the box, aims as above.
#include "editors/scatterplot/ScatterplotEditor.h"
#include "BackgroundReads.h"
#include "BenchAim.h"
#include "BenchPictures.h"
#include "HostBenchmark.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "ext.h"
#include "maxhost.h"
#include "qor.h"
#include "zyl.h"
#include "zyl_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int width = 800, height = 400;

void start()
{
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    loadExternal();
    maxhost_add_pointer_atom_type (QOR_ATOM_OBJECT);
    zyllib_init();
}

qor_object* points (int n)
{
    static std::map<int, qor_object*> made;
    auto& object = made[n];
    if (object != nullptr)
        return object;
    start();
    // Two columns of noise within 0 to 10, each of its own seed.
    std::vector<t_atom> atoms (11);
    atom_setlong (&atoms[0], 2);
    atom_setsym (&atoms[1], gensym ("size"));
    atom_setlong (&atoms[2], n);
    atom_setsym (&atoms[3], gensym ("noise"));
    atom_setfloat (&atoms[4], 5.0);
    atom_setlong (&atoms[5], 7);
    atom_setsym (&atoms[6], gensym ("constant"));
    atom_setfloat (&atoms[7], 5.0);
    atom_setsym (&atoms[8], gensym ("names"));
    atom_setsym (&atoms[9], gensym ("x"));
    atom_setsym (&atoms[10], gensym ("y"));
    object = qor_object_create (fmat_class, (long) atoms.size(), atoms.data());
    qor_object_retain (object);
    return object;
}

/** What drives the points besides their position. */
enum Looks
{
    plain,
    sized,
    filled,
    labelled,
    everything,
    looksCount
};
const char* const looksNames[looksCount] = { "plain", "width", "fillcolor", "labels", "all three" };

/** The words of an object's making, said one by one. */
struct Words
{
    std::vector<t_atom> atoms;
    void word (const char* w) { atom_setsym (&atoms.emplace_back(), gensym (w)); }
    void number (double v) { atom_setfloat (&atoms.emplace_back(), v); }
    void integer (long v) { atom_setlong (&atoms.emplace_back(), v); }
};

/** The object a maker makes for a key, made once for the process. */
template <typename Key, typename Make>
qor_object* madeOnce (const Key& key, Make&& make)
{
    static std::map<Key, qor_object*> made;
    auto& object = made[key];
    if (object == nullptr)
    {
        start();
        object = make();
        qor_object_retain (object);
    }
    return object;
}

/** A graph of n rows: x and y noise over 0 to 10, a third column of noise over 0 to 1 and a fourth
    over -1 to 1, named so that the view reads them as the looks ask; a label on each row where asked. */
qor_object* graph (int n, int looks)
{
    return madeOnce (std::make_pair (n, looks), [&]
    {
        Words w;
        auto word = [&] (const char* text) { w.word (text); };
        auto number = [&] (double v) { w.number (v); };
        auto integer = [&] (long v) { w.integer (v); };
        integer (4);
        word ("size");
        integer (n);
        const double columns[4][3] = { { 5, 7, 5 }, { 5, 8, 5 }, { 0.5, 9, 0.5 }, { 1, 10, 0 } };
        for (int c = 0; c < 4; ++c)
        {
            word ("column");
            integer (c);
            word ("noise");
            number (columns[c][0]);
            integer ((long) columns[c][1]);
            word ("constant");
            number (columns[c][2]);
        }
        word ("names");
        word ("x");
        word ("y");
        word (looks == sized || looks == everything ? "width" : "a");
        word (looks == filled || looks == everything ? "fillcolor" : "b");
        if (looks == labelled || looks == everything)
        {
            word ("labels");
            for (int i = 0; i < n; ++i)
                integer (i);
        }
        std::string error;
        return reinterpret_cast<qor_object*> (zyl_script_find_class ("graph")->create ((long) w.atoms.size(), w.atoms.data(), error));
    });
}

struct View
{
    explicit View (int n) : View (points (n), false) {}

    View (qor_object* object, bool isGraph)
    {
        // Named once the object is made, which starts the library.
        auto* cls = isGraph ? graph_class : fmat_class;
        auto* record = static_cast<_vopa_guiInterfaceScatterplot*> (qor_class_gui_interface_get (cls, gensym ("scatterplot")));
        container.domainMin = 0.0;
        container.domainMax = 10.0;
        container.layout = VopaTypes::layout_juxtaposed;
        editor = std::make_unique<ScatterplotEditor> (object, nullptr, record, &container, nullptr);
        editor->setSize (width, height);
        editor->setViewBounds (0.0, 10.0);
        // Every row read, as a box shows them once its read in the background has landed.
        editor->finishModel();
        render();
    }

    void change() { editor->objectChanged (VopaTypes::change_other); }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    /** The floor of a render: every point mapped to its pixel, as the view maps it, and written. */
    int floorPass()
    {
        floorPicture.clear (floorPicture.getBounds());
        const juce::Image::BitmapData pixels (floorPicture, juce::Image::BitmapData::writeOnly);
        const auto axes = editor->getAxisPixels();
        int written = 0;
        for (auto* node : editor->getOwnPoints().nodes)
        {
            const int x = axes.domain (node->x()), y = axes.value (node->y());
            if (x >= 0 && x < width && y >= 0 && y < height)
            {
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = juce::PixelARGB (255, 0, 0, 0);
                ++written;
            }
        }
        return written;
    }

    // Pressed off the view, where no point lies, and stretched over all of it.
    void band()
    {
        editor->editorDeselectAll();
        editor->startDragging (-10, -10, 0, 0, false, false);
        editor->setSelectionRect (-10, -10, width + 20, height + 20);
        editor->endSelecting();
    }

    testkit::RecordingContainer container;
    std::unique_ptr<ScatterplotEditor> editor;
    juce::Image floorPicture { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
};

template <typename Pass>
void timed (benchmark::State& state, Pass&& pass)
{
    View view ((int) state.range (0));
    for (auto _ : state)
        pass (view);
    state.counters["points"] = (double) view.editor->getOwnPoints().nodes.size();
}

void objectChanged (benchmark::State& s) { timed (s, [] (View& v) { v.change(); }); }
void rubberBand (benchmark::State& s) { timed (s, [] (View& v) { v.band(); }); }

void render (benchmark::State& state)
{
    const int n = (int) state.range (0);
    View view (n);
    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 9);
    state.counters["points"] = (double) view.editor->getOwnPoints().nodes.size();
    if (n == 100000)
        reportAim (state, state.counters["render_ms"], 16.0);
    writeBenchPicture (view.editor->getBackgroundImage(), "scatterplot_noise_" + juce::String (n));
}

/** The time of a pass over 10^5 points over its time over 10^4, the median of repeats each. */
template <typename Pass>
void growth (benchmark::State& state, Pass pass, int repeats)
{
    View small (10000), large (100000);
    double ratio = 0.0;
    for (auto _ : state)
        ratio = millisecondsPerPass ([&] { pass (large); }, repeats) / millisecondsPerPass ([&] { pass (small); }, repeats);
    state.counters["ratio_1e5_over_1e4"] = ratio;
    reportAim (state, ratio, 15.0, true);
}

/** A render's aim: within a frame up to 10^5 rows, within 100 ms at 10^6 (reported at every size, so
    that the summary shows its growth from 10^4 to 10^6). */
void reportRenderAim (benchmark::State& state, int rows, double milliseconds)
{
    reportAim (state, milliseconds, rows >= 1000000 ? 100.0 : 16.0);
}

/** The view alone over the graph: a render as after any change of the picture. */
void renderLooks (benchmark::State& state)
{
    const int n = (int) state.range (0), looks = (int) state.range (1);
    View view (graph (n, looks), true);
    reportRenderAgainstFloor (
        state, [&] { view.render(); }, [&] { benchmark::DoNotOptimize (view.floorPass()); }, 5);
    state.SetLabel (looksNames[looks]);
    reportRenderAim (state, n, state.counters["render_ms"]);
    writeBenchPicture (view.editor->getBackgroundImage(), "scatterplot_" + juce::String (n) + "_" + juce::String (looks));
}

/** A zyl.editor box of the view's size showing the graph, over the domain and the values 0 to 10. */
class Box
{
public:
    Box (int n, int looks)
    {
        start();
        t_atom rect[4];
        const long corners[4] = { 0, 0, width, height };
        for (int i = 0; i < 4; ++i)
            atom_setlong (&rect[i], corners[i]);
        box = maxhost_new_object (gensym ("zyl.editor"), 4, rect, nullptr);
        for (const char* hidden : { "toolbar_visible", "tabs_visible", "domainscrollbar_visible" })
        {
            t_atom off;
            atom_setlong (&off, 0);
            object_attr_setvalueof (box, gensym (hidden), 1, &off);
        }
        t_atom content[2];
        qor_atom_setobject (&content[0], graph (n, looks));
        atom_setsym (&content[1], gensym ("scatterplot"));
        typedmess (box, gensym ("set"), 2, content);
        message ("view", { 0, "bounds", 0, 10 });
        domain (0.0);
        settle();
        // The box's first paint fits its tree to it, and the views read their data again a quarter of a
        // second later, once the size has settled, at the box's next poll: that happens here, before any
        // action is timed. The settling clock comes due with a poll but after it, so its reading waits
        // for the poll after that (with fewer settles, the first action timed took it).
        for (int i = 0; i < 3; ++i)
            settle();
        settleBackgroundReads (box, &ScatterplotEditor::isReadingModel);
    }

    ~Box()
    {
        maxhost_free_object (box);
        maxhost_drain();
    }

    /** The visible domain moved (to one of two, in turn): every point drawn again and the box painted. */
    void render()
    {
        domain ((turn = ! turn) ? 0.01 : 0.0);
        settle();
    }

    /** The visible domain from the given start, ten wide. */
    void showFrom (double from)
    {
        domain (from);
        settle();
    }

    /** A rubber band over the middle of the view, from a press where no point is hit (a press on a point
        would move it), then a click off every point that selects nothing again. */
    void band()
    {
        mouse ("down", 2, 2);
        mouse ("drag", width / 2, height / 2);
        mouse ("up", width / 2, height / 2);
        settle();
        mouse ("down", 2, 2);
        mouse ("up", 2, 2);
        settle();
    }

    /** The last row's point dragged 20 pixels right and back: two edits, each written and shown. */
    void drag (const ScatterplotEditor::Node& last)
    {
        const double x = 1 + last.x() * (width - 2) / 10.0, y = height - 1 - last.y() * (height - 2) / 10.0;
        for (const double by : { 20.0, -20.0 })
        {
            mouse ("down", x, y);
            mouse ("drag", x + by, y);
            mouse ("up", x + by, y);
            settle();
        }
    }

private:
    struct Word
    {
        Word (int v) : number (v) {}
        Word (const char* w) : text (w) {}
        double number = 0.0;
        const char* text = nullptr;
    };

    void message (const char* selector, std::vector<Word> words)
    {
        std::vector<t_atom> atoms (words.size());
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i].text != nullptr)
                atom_setsym (&atoms[i], gensym (words[i].text));
            else
                atom_setfloat (&atoms[i], words[i].number);
        typedmess (box, gensym (selector), (long) atoms.size(), atoms.data());
    }

    void domain (double from)
    {
        t_atom atoms[3];
        atom_setsym (&atoms[0], gensym ("bounds"));
        atom_setfloat (&atoms[1], from);
        atom_setfloat (&atoms[2], 10.0 + from);
        typedmess (box, gensym ("domain"), 3, atoms);
    }

    void mouse (const char* kind, double x, double y) { maxhost_box_mouse (box, kind, x, y, 0); }

    /** What the patcher does next: the deferred work, the poll of the changes, the box painted. */
    void settle()
    {
        maxhost_drain();
        maxhost_advance (150.0);
        maxhost_box_paint (box);
    }

    t_object* box = nullptr;
    bool turn = false;
};

/** The mean time of one of the actions a pass makes, each shown before the next (ms), as a user waits
    for each. */
template <typename Pass>
double boxMilliseconds (benchmark::State& state, Box& box, int actions, Pass&& pass)
{
    double total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto begin = std::chrono::steady_clock::now();
        pass (box);
        total += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - begin).count();
        runs += actions;
    }
    const double mean = total / std::max (1, runs);
    state.counters["ms"] = mean;
    return mean;
}

void boxRender (benchmark::State& state)
{
    const int n = (int) state.range (0), looks = (int) state.range (1);
    Box box (n, looks);
    const double ms = boxMilliseconds (state, box, 1, [] (Box& b) { b.render(); });
    state.SetLabel (looksNames[looks]);
    reportRenderAim (state, n, ms);
}

void boxBand (benchmark::State& state)
{
    const int n = (int) state.range (0);
    Box box (n, everything);
    // The domain from -2 leaves the view's first 120 pixels clear of every point (centres from 160
    // pixels on, radii up to 40), so that the press at (2, 2) starts a band: over the domain 0 to 10
    // it lands on a point from 10^4 rows on, and would move it.
    box.showFrom (-2.0);
    reportRenderAim (state, n, boxMilliseconds (state, box, 2, [] (Box& b) { b.band(); }));
}

void boxDrag (benchmark::State& state)
{
    const int n = (int) state.range (0);
    // Where the last row lies, as the view reads it.
    View view (graph (n, everything), true);
    const auto& last = *view.editor->getOwnPoints().nodes.getLast();
    Box box (n, everything);
    reportRenderAim (state, n, boxMilliseconds (state, box, 2, [&] (Box& b) { b.drag (last); }));
}

/** The zyl library's fmat of n rows of noise within -1 to 1: x, y and width, and with every look, fill
    colour and label too; a new one. */
qor_object* newCrowded (int n, bool everyLook)
{
    start();
    std::vector<t_atom> atoms;
    atom_setlong (&atoms.emplace_back(), everyLook ? 5 : 3);
    atom_setsym (&atoms.emplace_back(), gensym ("size"));
    atom_setlong (&atoms.emplace_back(), n);
    atom_setsym (&atoms.emplace_back(), gensym ("noise"));
    atom_setfloat (&atoms.emplace_back(), 1.0);
    atom_setsym (&atoms.emplace_back(), gensym ("names"));
    const char* const names[] = { "x", "y", "width", "fillcolor", "labeltext" };
    for (int c = 0; c < (everyLook ? 5 : 3); ++c)
        atom_setsym (&atoms.emplace_back(), gensym (names[c]));
    auto* object = qor_object_create (fmat_class, (long) atoms.size(), atoms.data());
    qor_object_retain (object);
    return object;
}

/** That fmat, made once for the process. */
qor_object* crowded (int n, bool everyLook)
{
    static std::map<std::pair<int, bool>, qor_object*> made;
    auto& object = made[{ n, everyLook }];
    if (object == nullptr)
        object = newCrowded (n, everyLook);
    return object;
}

const char* const crowdedNames[2] = { "x y width", "x y width fillcolor labeltext" };

/** The polls after a first show that read the data again once the box's size has settled. */
constexpr int settlingPolls = 3;

double firstShow (HostBox& box, qor_object* object)
{
    double ms = box.send ("set", { HostBox::data (object), HostBox::word ("scatterplot") });
    for (int i = 0; i < settlingPolls; ++i)
        ms += box.poll();
    return ms;
}

/** A new fmat shown by a new box each time, as a user meets it: from `set` to the first picture
    painted, through the polls that read the data again once the size has settled (ms, aim as a
    render's; cpu_ms, the message thread's processor time of it); and to the settled picture painted,
    once the rows read in the background have landed (settled_ms). Making the object is not timed. */
void crowdedFirstShow (benchmark::State& state)
{
    const int n = (int) state.range (0);
    std::vector<double> first, cpu, settled;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* object = newCrowded (n, state.range (1) != 0);
        {
            HostBox box (width, height);
            state.ResumeTiming();
            double ms = 0.0;
            cpu.push_back (messageThreadMilliseconds ([&] { ms = firstShow (box, object); }));
            first.push_back (ms);
            settled.push_back (ms + settleBackgroundReads (box.object(), &ScatterplotEditor::isReadingModel));
            state.PauseTiming();
        }
        qor_object_release (object);
        state.ResumeTiming();
    }
    state.counters["ms"] = medianOf (first);
    state.counters["cpu_ms"] = medianOf (cpu);
    state.counters["settled_ms"] = medianOf (settled);
    state.SetLabel (crowdedNames[state.range (1)]);
    // A first show reads the model besides drawing it: within 100 ms at every size.
    reportAim (state, medianOf (first), 100.0);
}

/** The mean time of `forceredraw` through a box once its first show of the object has landed (ms). */
double forceredrawMilliseconds (benchmark::State& state, HostBox& box, qor_object* object)
{
    firstShow (box, object);
    settleBackgroundReads (box.object(), &ScatterplotEditor::isReadingModel);
    double total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        total += box.send ("forceredraw", {});
        ++runs;
    }
    state.counters["ms"] = total / runs;
    return total / runs;
}

void crowdedRedraw (benchmark::State& state)
{
    const int n = (int) state.range (0);
    HostBox box (width, height);
    const double ms = forceredrawMilliseconds (state, box, crowded (n, state.range (1) != 0));
    state.SetLabel (crowdedNames[state.range (1)]);
    reportRenderAim (state, n, ms);
}

/** The fmat of newCrowded's x, y and width with a column of fill opacity, and of edge opacity with
    edgeToo, holding 0.3 on every row but the first two (0 and 1, which set its bounds); made once. */
qor_object* translucent (int n, bool edgeToo)
{
    return madeOnce (std::make_pair (n, edgeToo), [&]
    {
        Words w;
        const int columns = edgeToo ? 5 : 4;
        w.integer (columns);
        w.word ("size");
        w.integer (n);
        // Column by column, noise as newCrowded's (each column's seed is its own either way).
        for (int c = 0; c < columns; ++c)
        {
            w.word ("column");
            w.integer (c);
            if (c < 3)
            {
                w.word ("noise");
                w.number (1.0);
                continue;
            }
            w.word ("constant");
            w.number (0.3);
            for (const int row : { 0, 1 })
            {
                w.word ("spike");
                w.integer (row);
                w.number (row);
            }
        }
        w.word ("names");
        const char* const names[] = { "x", "y", "width", "fillopacity", "edgeopacity" };
        for (int c = 0; c < columns; ++c)
            w.word (names[c]);
        return qor_object_create (fmat_class, (long) w.atoms.size(), w.atoms.data());
    });
}

const char* const translucentNames[2] = { "x y width fillopacity", "x y width fillopacity edgeopacity" };

void translucentRedraw (benchmark::State& state)
{
    const int n = (int) state.range (0);
    const bool edgeToo = state.range (1) != 0;
    HostBox box (width, height);
    const double ms = forceredrawMilliseconds (state, box, translucent (n, edgeToo));
    writeBenchPicture (maxhost_box_picture (box.object()),
                       "scatterplot_translucent_" + juce::String (n) + "_" + juce::String (edgeToo ? 1 : 0));
    state.SetLabel (translucentNames[edgeToo ? 1 : 0]);
    reportRenderAim (state, n, ms);
}

/** The bytes allocated and not freed: those of the heap and of the blocks large enough to be mapped
    on their own. */
double heapInUse()
{
    const auto info = mallinfo2();
    return (double) info.uordblks + (double) info.hblkhd;
}

/** The heap the view's model takes for the crowded fmat: the heap in use once the view is made (which
    reads every row into its model) less before, a row, beside the data's own bytes a row (its columns
    in single precision). Aim: within twice the data. */
void modelMemory (benchmark::State& state)
{
    const int n = (int) state.range (0);
    const bool everyLook = state.range (1) != 0;
    auto* object = crowded (n, everyLook);
    auto* record = static_cast<_vopa_guiInterfaceScatterplot*> (qor_class_gui_interface_get (fmat_class, gensym ("scatterplot")));
    testkit::RecordingContainer container;
    container.domainMin = -1.0;
    container.domainMax = 1.0;
    double bytes = 0.0;
    for (auto _ : state)
    {
        const auto before = heapInUse();
        auto editor = std::make_unique<ScatterplotEditor> (object, nullptr, record, &container, nullptr);
        editor->finishModel();
        bytes = (double) heapInUse() - (double) before;
    }
    const double dataBytes = (everyLook ? 5.0 : 3.0) * sizeof (float);
    state.counters["bytes_per_row"] = bytes / n;
    state.counters["data_bytes_per_row"] = dataBytes;
    state.counters["model_mb"] = bytes / 1.0e6;
    state.SetLabel (crowdedNames[everyLook ? 1 : 0]);
    reportAim (state, bytes / n / dataBytes, 2.0, true);
}

void crowdedRows (benchmark::internal::Benchmark* b)
{
    for (const int every : { 0, 1 })
        for (const int n : { 1000, 10000, 100000, 1000000 })
            b->Args ({ n, every });
}

void rowsAndLooks (benchmark::internal::Benchmark* b)
{
    for (const int n : { 1000, 10000, 100000, 1000000 })
        for (int looks = 0; looks < looksCount; ++looks)
            b->Args ({ n, looks });
}
} // namespace

BENCHMARK (objectChanged)->Name ("scatterplot objectChanged")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (render)->Name ("scatterplot render 800x400")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (rubberBand)->Name ("scatterplot rubber band selecting all")->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, objectChanged, [] (View& v) { v.change(); }, 5)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: objectChanged")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, render, [] (View& v) { v.render(); }, 9)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: render")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (growth, rubberBand, [] (View& v) { v.band(); }, 5)
    ->Name ("scatterplot growth from 1e4 to 1e5 points: rubber band")->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (renderLooks)->Name ("scatterplot render by columns, view")->Apply (rowsAndLooks)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (boxRender)->Name ("scatterplot render by columns, box")->Apply (rowsAndLooks)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (boxBand)->Name ("scatterplot rubber band, box, all three columns")->Arg (1000)->Arg (10000)->Arg (100000)->Arg (1000000)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (crowdedFirstShow)->Name ("scatterplot crowded large points, box, first show")->Apply (crowdedRows)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (crowdedRedraw)->Name ("scatterplot crowded large points, box, forceredraw")->Apply (crowdedRows)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (translucentRedraw)->Name ("scatterplot crowded translucent large points, box, forceredraw")->Apply (crowdedRows)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (modelMemory)->Name ("scatterplot model memory over the data's, crowded large points")->ArgsProduct ({ { 100000, 1000000 }, { 0, 1 } })->Iterations (1);
BENCHMARK (boxDrag)->Name ("scatterplot drag of one point, box, all three columns")->Arg (1000)->Arg (10000)->Arg (100000)->Arg (1000000)->Unit (benchmark::kMillisecond)->UseRealTime();
